// What assistive technology sees of the shell windows: every named control
// found by its accessible name in its window's accessible tree (a drop-down
// list without an edit part by the text it shows, as the platform names it),
// and the windows seen as frames or dialogs.
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmDatabase.h"
#include "shell/windows/frmMainMenu.h"
#include "shell/windows/frmSelectCollege.h"
#include "shell/windows/frmSelectDatabase.h"

#include <QAccessible>
#include <QtTest>

namespace {

// The interfaces under `root` (itself included) named `name`.
QList<QAccessibleInterface*> named(QAccessibleInterface* root, const QString& name, int depth = 0)
{
    QList<QAccessibleInterface*> found;
    if (!root || depth > 12)
        return found;
    if (root->text(QAccessible::Name) == name)
        found << root;
    for (int i = 0; i < root->childCount(); ++i)
        found << named(root->child(i), name, depth + 1);
    return found;
}

QWidget* showWindow(const QString& window)
{
    if (window == QLatin1String("frmSelectDatabase"))
        return &Forms::show<frmSelectDatabase>();
    if (window == QLatin1String("frmDatabase"))
        return &Forms::show<frmDatabase>();
    if (window == QLatin1String("frmSelectCollege"))
        return &Forms::show<frmSelectCollege>();
    if (window == QLatin1String("frmMainMenu"))
        return &Forms::show<frmMainMenu>();
    if (window == QLatin1String("frmAbout"))
        return &Forms::show<frmAbout>();
    return nullptr;
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }

    void everyNamedControl_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        const QList<QPair<const char*, QStringList>> windows = {
            {"frmSelectDatabase",
             {"Image1", "Frame2", "Label3", "Frame1", "chkExisting", "chkNew", "Label1", "Frame5", "lstFiles", "Label2",
              "chNetwork", "cmdBrowse", "txtpath", "cmdContinue", "cmdAbout", "cmdExit"}},
            {"frmDatabase", {"Label1", "txtDatabaseName", "cmdOk", "cmdCancel"}},
            {"frmSelectCollege", {"Label1", "gridcollege", "Label2", "cmdAdd", "cmdContinue", "cmdExit"}},
            {"frmMainMenu",
             {"Image1", "Frame1", "Label3", "optHO", "optCampus", "Label2", "cboProvince", "Label1", "cboCollege",
              "Label6", "cboCampus", "Frame5", "label4", "txtColEmis", "Label5", "txtCamEmis", "cmdContinue", "Frame2",
              "Label7", "Label8", "Frame4", "cmdGeneral", "cmdHostel", "cmdStafffSummary", "cmdStaff",
              "cmdPrintSurvey", "Frame3", "cmdLearner_0", "cmdLearner_7", "cmdLearner_14", "cmdDisclaimer", "cmdList",
              "cmdExit"}},
            {"frmAbout",
             {"Image1", "Picture1", "Label3", "Label1", "Picture2", "Label4", "lblDisclaimer", "cmdOK", "cmdSysInfo"}},
        };
        for (const auto& [window, controls] : windows)
            for (const QString& control : controls)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(window), control)))
                    << QString::fromLatin1(window) << control;
    }
    void everyNamedControl()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        TestFolder folder;
        folder.open(folder.newDatabase(QStringLiteral("Survey")));
        // The menu in edit mode: its boxes show the institution's names.
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                     {700100002});
        gCollegeEmisNumber = 700100001;
        gCampusEmisNumber = 700100002;
        frmMainMenu::EditMode = frmMainMenu::Edit();

        QWidget* shown = showWindow(window);
        QVERIFY(shown);
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(shown);
        QVERIFY(root);
        QCOMPARE(root->role(), qobject_cast<QDialog*>(shown) ? QAccessible::Dialog : QAccessible::Window);
        QString name = control;
        if (auto* box = shown->findChild<PickList*>(control); box && !box->shownText().isEmpty())
            name = box->shownText();
        QList<QAccessibleInterface*> found = named(root, name);
        // The entry of a list goes by its text too.
        found.removeIf([](QAccessibleInterface* i) { return i->role() == QAccessible::ListItem; });
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first()->object());
        QCOMPARE(found.first()->object()->objectName(), control);
    }

    // A drop-down list without an edit part is named by the text it shows,
    // as the platform's own is (the bus carries no other text of a box), and
    // by its accessible name while it shows nothing; its label is its
    // buddy. A box with an edit part keeps its name: its edit part shows the
    // text.
    void boxNames()
    {
        TestFolder folder;
        folder.open(folder.newDatabase(QStringLiteral("Survey")));
        frmMainMenu::EditMode = frmMainMenu::Add();
        frmMainMenu& menu = Forms::show<frmMainMenu>();
        auto* province = menu.findChild<PickList*>(QStringLiteral("cboProvince"));
        QTest::mouseClick(menu.findChild<QWidget*>(QStringLiteral("optCampus")), Qt::LeftButton);
        PickFromList(province, QStringLiteral("Western Cape"));
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(province);
        QCOMPARE(box->role(), QAccessible::ComboBox);
        QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Western Cape"));
        QCOMPARE(box->text(QAccessible::Value), QStringLiteral("Western Cape"));
        QList<QObject*> labels;
        for (const auto& relation : box->relations(QAccessible::Label))
            labels << relation.first->object();
        QVERIFY(labels.contains(menu.findChild<QObject*>(QStringLiteral("Label2"))));
        // Only the box and the list's entry go by that text.
        for (QAccessibleInterface* entry : named(QAccessible::queryAccessibleInterface(&menu), QStringLiteral("Western Cape")))
            QVERIFY(entry == box || entry->role() == QAccessible::ListItem);

        QTest::mouseClick(menu.findChild<QWidget*>(QStringLiteral("optHO")), Qt::LeftButton);
        QCOMPARE(province->shownText(), QString());
        QCOMPARE(box->text(QAccessible::Name), province->accessibleName());
        QCOMPARE(box->text(QAccessible::Value), QString());

        TypeAheadList typeAhead(QStringLiteral("cboSelect"));
        typeAhead.addEntry(QStringLiteral("Welding"), 1);
        typeAhead.setCurrentIndex(0);
        QAccessibleInterface* editable = QAccessible::queryAccessibleInterface(&typeAhead);
        QCOMPARE(editable->text(QAccessible::Value), QStringLiteral("Welding"));
        QCOMPARE(editable->text(QAccessible::Name), QStringLiteral("cboSelect"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
