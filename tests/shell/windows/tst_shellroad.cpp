// The whole road through the shell windows: a new database, an institution
// added, back to the list, found there and opened in edit mode; then the
// next start finds the database in the list.
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/FileDialog.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmMainMenu.h"
#include "shell/windows/frmSelectCollege.h"
#include "shell/windows/frmSelectDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QtTest>

class TestShellRoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        IsolateUserSettings();
        FileDialogSeam::setEnabled(true);
        // A locale that groups digits: EMIS numbers still show as plain digits.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    void newDatabaseToEditMode()
    {
        TestFolder folder;
        frmMainMenu::EditMode.clear();

        // Start-up window: a new database.
        auto* start = &Forms::show<frmSelectDatabase>();
        ClickCaption(start, QStringLiteral("Start a New Database "));
        WhenModal([](QWidget* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtDatabaseName")),
                             QStringLiteral("Riverside Campus"));
            ClickCaption(dialog, QStringLiteral("OK"));
        });
        ClickCaption(start, QStringLiteral("Continue"));
        const QString database = QDir(DataFolder()).filePath(QStringLiteral("Riverside Campus.mdb"));
        QCOMPARE(gDatabasePath, database);

        // The institution list: nothing yet; add one.
        frmSelectCollege* list = Forms::find<frmSelectCollege>();
        QVERIFY(list && list->isVisible());
        ClickCaption(list, QStringLiteral("Add new College or Campus"));

        // The menu in add mode: identify the campus.
        frmMainMenu* menu = Forms::find<frmMainMenu>();
        QVERIFY(menu && menu->isVisible());
        QTest::mouseClick(menu->findChild<QRadioButton*>(QStringLiteral("optCampus")), Qt::LeftButton);
        PickFromList(menu->findChild<QComboBox*>(QStringLiteral("cboProvince")), QStringLiteral("Western Cape"));
        PickFromList(menu->findChild<QComboBox*>(QStringLiteral("cboCollege")), QStringLiteral("Amberfield College"));
        PickFromList(menu->findChild<QComboBox*>(QStringLiteral("cboCampus")), QStringLiteral("Seabreak Campus"));
        ClickCaption(menu, QStringLiteral("Continue"));
        QVERIFY(menu->findChild<QGroupBox*>(QStringLiteral("Frame3"))->isEnabled());

        // Back to the list, where the campus now is. (Windows closed on the
        // way are unloaded when control returns to the event loop.)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClickCaption(menu, QStringLiteral("Return to College/Campus list"));
        list = Forms::find<frmSelectCollege>();
        QVERIFY(list && list->isVisible());
        auto* grid = list->findChild<GridSheet*>(QStringLiteral("gridcollege"));
        const QStringList row1 = {"Amberfield College", "700100001", "Seabreak Campus", "700100004", "Campus"};
        for (int col = 1; col <= 5; ++col)
            QCOMPARE(grid->GetCellText(col, 1), row1.at(col - 1));
        QVERIFY(grid->GetCellText(1, 2).isEmpty());

        // Open it in edit mode.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClickCaption(list, QStringLiteral("Continue"));
        menu = Forms::find<frmMainMenu>();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(frmMainMenu::EditMode, QStringLiteral("Edit"));
        QCOMPARE(menu->findChild<QGroupBox*>(QStringLiteral("Frame1"))->title(), QStringLiteral("Amberfield College"));
        QVERIFY(!menu->findChild<QGroupBox*>(QStringLiteral("Frame1"))->isEnabled());
        QVERIFY(menu->findChild<QGroupBox*>(QStringLiteral("Frame3"))->isEnabled());
        QCOMPARE(menu->CampusEmisText(), QStringLiteral("700100004"));
        QCOMPARE(menu->CollegeEmisText(), QStringLiteral("700100001"));
        QCOMPARE(gCampusEmisNumber, 700100004.0);
        QCOMPARE(gSurveyYear, qint16(2012));
        QCOMPARE(ShownTexts(), QStringList());

        // Exit, and the next start finds the database in the list.
        ClickCaption(menu, QStringLiteral("Exit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetRunState();
        start = &Forms::show<frmSelectDatabase>();
        QVERIFY(start->findChild<QLineEdit*>(QStringLiteral("txtpath"))->text().isEmpty());
        ClickCaption(start, QStringLiteral("Use an Existing Database"));
        auto* files = start->findChild<QListWidget*>(QStringLiteral("lstFiles"));
        QCOMPARE(files->count(), 1);
        QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, files->visualItemRect(files->item(0)).center());
        ClickCaption(start, QStringLiteral("Continue"));
        QCOMPARE(gDatabasePath, database);
        list = Forms::find<frmSelectCollege>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->findChild<GridSheet*>(QStringLiteral("gridcollege"))->GetCellText(3, 1),
                 QStringLiteral("Seabreak Campus"));
        QCOMPARE(ShownTexts(), QStringList());
    }
};

QTEST_MAIN(TestShellRoad)
#include "tst_shellroad.moc"
