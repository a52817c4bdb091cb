// What a screen reader meets in every window of the program: each control
// known by the words a person sees (its caption, the label that names it on
// screen, a grid's table caption), never by an internal identifier; windows
// as frames, dialogs and message boxes as dialogs. All of it read through the
// accessibility interfaces, as assistive technology reads it.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "pages/Chain.h"
#include "pages/frmAddQualification.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/grid/GridSheet.h"
#include "shell/windows/Controls.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmDatabase.h"
#include "shell/windows/frmMainMenu.h"
#include "shell/windows/frmSelectCollege.h"
#include "shell/windows/frmSelectDatabase.h"
#include "staff/StaffPage.h"
#include "staff/frmAddSubjects.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

constexpr double College = 700100001;
constexpr double Campus = 700100002;
const QString StaffId = QStringLiteral("8001");

// The interfaces of what is shown under `root` (itself included): widgets
// and, without their cells, the grids.
void shown(QAccessibleInterface* root, QList<QAccessibleInterface*>& found, int depth = 0)
{
    if (!root || depth > 14)
        return;
    auto* widget = qobject_cast<QWidget*>(root->object());
    if (!widget || !widget->isVisible())
        return;
    found << root;
    for (int i = 0; i < root->childCount(); ++i)
        shown(root->child(i), found, depth + 1);
}

// The roles of what a person works: buttons, boxes, lists, grids.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Table:
        return true;
    default:
        return false;
    }
}

// An internal identifier: a control name of the window, or a text made the
// way control names are ("cmdSave", "gridNCV", "Label3").
bool isIdentifier(const QString& text, const QSet<QString>& names)
{
    static const QRegularExpression made(
        QStringLiteral("^((cmd|txt|cbo|opt|chk?|lst|grid|lbl|fra|cd)[A-Z0-9_(]|(Label|label|Frame|Image|Picture)\\d+$)"));
    return names.contains(text) || made.match(text).hasMatch();
}

QString withoutMnemonic(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

// A drop-down list without an edit part that shows an entry: named by the
// text it shows, as the platform's own is (the accessibility bus carries no
// other text of a box), and by its label through its labelled-by relation.
bool namedByLabelledBy(QAccessibleInterface* box, const QLabel* label)
{
    auto* combo = qobject_cast<QComboBox*>(box->object());
    if (!combo || combo->isEditable() || box->text(QAccessible::Value).isEmpty()
        || box->text(QAccessible::Name) != box->text(QAccessible::Value))
        return false;
    for (const auto& relation : box->relations(QAccessible::Label))
        if (relation.first->object() == label)
            return true;
    return false;
}

// What is wrong with the names in `window`, one line per fault.
QStringList faultsIn(QWidget* window)
{
    QStringList faults;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root)
        return {QStringLiteral("no accessible window")};
    const bool dialog = qobject_cast<QDialog*>(window) || window->windowType() == Qt::Dialog;
    if (root->role() != (dialog ? QAccessible::Dialog : QAccessible::Window))
        faults << QStringLiteral("the window's role is %1").arg(int(root->role()));

    QSet<QString> names;
    for (const QObject* child : window->findChildren<QObject*>())
        if (!child->objectName().isEmpty())
            names << child->objectName();
    if (!window->objectName().isEmpty())
        names << window->objectName();

    QList<QAccessibleInterface*> found;
    shown(root, found);
    QSet<QString> tables;
    for (QAccessibleInterface* iface : std::as_const(found)) {
        auto* widget = qobject_cast<QWidget*>(iface->object());
        const QString name = iface->text(QAccessible::Name);
        const QString what = QStringLiteral("%1 (%2)").arg(widget->objectName(), QLatin1String(widget->metaObject()->className()));
        if (isIdentifier(name, names))
            faults << what + QStringLiteral(" is named \"%1\"").arg(name);
        if (isIdentifier(iface->text(QAccessible::Description), names))
            faults << what + QStringLiteral(" is described as \"%1\"").arg(iface->text(QAccessible::Description));
        // A frame by its own title.
        if (auto* frame = qobject_cast<QGroupBox*>(widget); frame && name != withoutMnemonic(frame->title()))
            faults << what + QStringLiteral(" is named \"%1\", not by its title").arg(name);
        if (!isControl(iface->role()))
            continue;
        if (name.trimmed().isEmpty())
            faults << what + QStringLiteral(" has no name");
        // A button goes by its caption, a box by the label that names it.
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && name != withoutMnemonic(button->text()))
            faults << what + QStringLiteral(" is named \"%1\", not by its caption").arg(name);
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == widget && iface->role() != QAccessible::Table && name != withoutMnemonic(label->text())
                && !namedByLabelledBy(iface, label))
                faults << what + QStringLiteral(" is named \"%1\", not by its label").arg(name);
        // Each grid by its own table.
        if (iface->role() == QAccessible::Table) {
            if (tables.contains(name))
                faults << what + QStringLiteral(" shares its name \"%1\" with another grid").arg(name);
            tables << name;
        }
    }
    return faults;
}

// The interfaces under `root` named `name`.
QList<QAccessibleInterface*> named(QWidget* window, const QString& name)
{
    QList<QAccessibleInterface*> found, all;
    shown(QAccessible::queryAccessibleInterface(window), all);
    for (QAccessibleInterface* iface : std::as_const(all))
        if (iface->text(QAccessible::Name) == name)
            found << iface;
    return found;
}

// Shows the window of the program named `window` as a user meets it.
QWidget* showWindow(const QString& window)
{
    if (window == QLatin1String("frmSelectDatabase")) {
        auto& start = Forms::show<frmSelectDatabase>();
        start.findChild<QCheckBox*>(QStringLiteral("chkExisting"))->click();  // the list of databases shows
        return &start;
    }
    if (window == QLatin1String("frmDatabase"))
        return &Forms::show<frmDatabase>();
    if (window == QLatin1String("frmSelectCollege"))
        return &Forms::show<frmSelectCollege>();
    if (window == QLatin1String("frmMainMenu"))
        return &Forms::show<frmMainMenu>();
    if (window == QLatin1String("frmAbout"))
        return &Forms::show<frmAbout>();
    if (window == QLatin1String("frmAddQualification")) {
        auto* dialog = new frmAddQualification;
        dialog->show();
        return dialog;
    }
    if (window == QLatin1String("frmAddSubjects")) {
        auto* dialog = new frmAddSubjects;
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        return dialog;
    }
    return ShowPageFor(window, StaffId);
}

}  // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<StaffFolder> mFolder;

private slots:
    void initTestCase() { IsolateUserSettings(); }
    void init()
    {
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        mFolder->newDatabase(QStringLiteral("Second"));  // the start-up window lists it
        PrepareStaffMemberToEdit(College, Campus, StaffId);
    }
    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !ShownWindow(window->objectName()))
                window->close();
        Forms::closeAll();
        mFolder.reset();
    }

    // Every window: no control unnamed or known by an identifier.
    void everyWindow_data()
    {
        QTest::addColumn<QString>("window");
        QStringList windows{QStringLiteral("frmSelectDatabase"), QStringLiteral("frmDatabase"),
                            QStringLiteral("frmSelectCollege"),  QStringLiteral("frmMainMenu"),
                            QStringLiteral("frmAbout"),          QStringLiteral("frmSelectEducator"),
                            QStringLiteral("frmAddQualification"), QStringLiteral("frmAddSubjects")};
        windows << Chain::Pages() << StaffRecord::Pages();
        for (const QString& window : std::as_const(windows))
            QTest::newRow(qPrintable(window)) << window;
    }
    void everyWindow()
    {
        QFETCH(QString, window);
        QWidget* shownWindow = showWindow(window);
        QVERIFY(shownWindow && shownWindow->isVisible());
        const QStringList faults = faultsIn(shownWindow);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A few controls found by the words a person hears.
    void namedAsSeen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("control");
        QTest::newRow("Save") << "frmPage8" << "Save" << "cmdSave";
        QTest::newRow("Continue") << "frmSelectCollege" << "Continue" << "cmdContinue";
        QTest::newRow("staff list") << "frmSelectEducator" << "Staff list" << "gridEducator";
    }
    void namedAsSeen()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, control);
        QWidget* shownWindow = showWindow(window);
        QVERIFY(shownWindow);
        const QList<QAccessibleInterface*> found = named(shownWindow, name);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->object()->objectName(), control);
    }

    // The 3.8 grid goes by its table: the number and the title it shows.
    void gridByItsTable()
    {
        QWidget* page = showWindow(QStringLiteral("frmPage8"));
        auto* grid = page->findChild<GridSheet*>(QStringLiteral("gridNCV"));
        QVERIFY(grid);
        const QString name = QAccessible::queryAccessibleInterface(grid)->text(QAccessible::Name);
        QCOMPARE(name, QStringLiteral("Table ") + grid->GetCellText(2, 1) + QLatin1Char(' ') + grid->GetCellText(3, 1));
    }

    // A box is announced by its label: while it shows nothing by its name,
    // once it shows an entry (on Unix desktops, as the platform's own box, its
    // name carrying what it shows) by its labelled-by relation. A box with an
    // edit part, and the edit part, go by the label's words.
    void boxNames()
    {
        frmMainMenu::EditMode = frmMainMenu::Add();
        frmMainMenu& menu = Forms::show<frmMainMenu>();
        auto* province = menu.findChild<PickList*>(QStringLiteral("cboProvince"));
        const QString label = LabelText(province);
        QVERIFY(!label.isEmpty());
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(province);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), label);

        QTest::mouseClick(menu.findChild<QWidget*>(QStringLiteral("optCampus")), Qt::LeftButton);
        PickFromList(province, QStringLiteral("Western Cape"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Western Cape"));
#ifdef Q_OS_UNIX
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Western Cape"));
#else
        QCOMPARE(box->text(QAccessible::Name), label);
#endif
        QList<QObject*> labels;
        for (const auto& relation : box->relations(QAccessible::Label))
            labels << relation.first->object();
        QVERIFY(labels.contains(menu.findChild<QObject*>(QStringLiteral("Label2"))));

        QTest::mouseClick(menu.findChild<QWidget*>(QStringLiteral("optHO")), Qt::LeftButton);
        QCOMPARE(province->shownText(), QString());
        QCOMPARE(box->text(QAccessible::Name), label);
        QCOMPARE(box->text(QAccessible::Value), QString());

        QWidget holder;
        auto* typeAhead = new TypeAheadList(QStringLiteral("cboSelect"), &holder);
        auto* typeAheadLabel = new QLabel(QStringLiteral("Select Qualification"), &holder);
        typeAheadLabel->setBuddy(typeAhead);
        typeAhead->addEntry(QStringLiteral("Welding"), 1);
        typeAhead->setCurrentIndex(0);
        holder.show();
        QAccessibleInterface* editable = QAccessible::queryAccessibleInterface(typeAhead);
        QCOMPARE(editable->text(QAccessible::Value), QStringLiteral("Welding"));
        QCOMPARE(editable->text(QAccessible::Name), typeAheadLabel->text());
        QCOMPARE(QAccessible::queryAccessibleInterface(typeAhead->lineEdit())->text(QAccessible::Name),
                 typeAheadLabel->text());
    }

    // Message boxes and the input box are dialogs, their buttons and box
    // named as they show.
    void boxesAreDialogs_data()
    {
        QTest::addColumn<bool>("input");
        QTest::newRow("message box") << false;
        QTest::newRow("input box") << true;
    }
    void boxesAreDialogs()
    {
        QFETCH(bool, input);
        Forms::show<frmSelectCollege>();
        BoxSeam::setEnabled(false);
        InputBoxSeam::setEnabled(false);
        QStringList faults{QStringLiteral("no box")};
        WhenModal([&faults](QWidget* box) {
            faults = faultsIn(box);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        if (input)
            InputBox(QStringLiteral("Please enter the ID number of the Staff Member"));
        else
            UserMessage(QStringLiteral("Please select a college or campus to continue"));
        BoxSeam::setEnabled(true);
        InputBoxSeam::setEnabled(true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
