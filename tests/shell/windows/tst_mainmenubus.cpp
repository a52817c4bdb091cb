// What a screen reader reads of the main menu's province, college and campus
// boxes on the accessibility bus itself (AT-SPI), after every way the boxes
// change: each box is announced by its label and its shown text, and the
// shown entry is the one selected in its list. Qt's in-process interface
// alone cannot show what the bus carries; this test runs under
// tests/support/with-accessibility-bus.sh.
#include "AccessibilityBus.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/windows/Controls.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"
#include "shell/windows/frmMainMenu.h"

#include <QAccessible>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

namespace {

const char* const kBoxes[] = {"cboProvince", "cboCollege", "cboCampus"};

// The label whose buddy `box` is.
QLabel* labelOf(QWidget* box)
{
    for (QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box)
            return label;
    return nullptr;
}

void clickOption(QWidget* menu, const char* option)
{
    auto* button = menu->findChild<QRadioButton*>(QString::fromLatin1(option));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Picks the last entry of each box in turn, as a user identifies a campus.
void pickEach(QWidget* menu, bool withTheKeyboard)
{
    clickOption(menu, "optCampus");
    for (const char* name : kBoxes) {
        auto* box = menu->findChild<PickList*>(QString::fromLatin1(name));
        QVERIFY(box);
        QVERIFY2(box->count() > 0, name);
        if (withTheKeyboard) {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End);
        } else {
            PickFromList(box, box->itemText(box->count() - 1));
        }
        QCOMPARE(box->shownText(), box->itemText(box->count() - 1));
    }
}

} // namespace

class TestMainMenuBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }

    void boxesOnTheBus_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("way");
        for (const char* way : {"mouse pick", "keyboard pick", "edit mode", "emptied"})
            for (const char* box : kBoxes)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(box), QLatin1String(way))))
                    << QString::fromLatin1(box) << QString::fromLatin1(way);
    }
    void boxesOnTheBus()
    {
        QFETCH(QString, box);
        QFETCH(QString, way);
        TestFolder folder;
        folder.open(folder.newDatabase(QStringLiteral("Survey")));
        if (way == QLatin1String("edit mode")) {
            Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                         {700100002});
            gCollegeEmisNumber = 700100001;
            gCampusEmisNumber = 700100002;
            frmMainMenu::EditMode = frmMainMenu::Edit();
        } else {
            frmMainMenu::EditMode = frmMainMenu::Add();
        }
        frmMainMenu& menu = Forms::show<frmMainMenu>();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        if (way == QLatin1String("mouse pick") || way == QLatin1String("emptied"))
            pickEach(&menu, false);
        else if (way == QLatin1String("keyboard pick"))
            pickEach(&menu, true);
        if (QTest::currentTestFailed())
            return;
        if (way == QLatin1String("emptied"))
            clickOption(&menu, "optHO");  // the other site type empties the boxes

        auto* shown = menu.findChild<PickList*>(box);
        QVERIFY(shown);
        QCOMPARE(shown->shownText().isEmpty(), way == QLatin1String("emptied"));
        // A pick, and the province the program shows in edit mode, is an entry of the list.
        if (way != QLatin1String("emptied") && (way != QLatin1String("edit mode") || box == QLatin1String("cboProvince")))
            QVERIFY(shown->pickedItem().isValid());
        QLabel* label = labelOf(shown);
        QVERIFY(label);
        const QString labelName = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);

        QList<BusComboBox> boxes;
        QString error;
        QVERIFY2(ReadBusComboBoxes(&menu, boxes, error), qPrintable(error));
        QList<BusComboBox> labelled;
        for (const BusComboBox& onBus : boxes)
            if (onBus.labels.contains(labelName))
                labelled << onBus;
        QCOMPARE(labelled.size(), 1);  // announced by its label
        const BusComboBox& onBus = labelled.first();
        // Its value: what it shows (while it shows nothing, its label's words).
        QCOMPARE(onBus.name, shown->shownText().isEmpty() ? LabelText(shown) : shown->shownText());
        QCOMPARE(onBus.entries.size(), shown->count());
        QCOMPARE(onBus.selected,
                 shown->pickedItem().isValid() ? QStringList{shown->shownText()} : QStringList{});
    }
};

QTEST_MAIN(TestMainMenuBus)
#include "tst_mainmenubus.moc"
