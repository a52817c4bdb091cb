#include "KeyedFile.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/FileDialog.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmSelectCollege.h"
#include "shell/windows/frmSelectDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

QStringList entries(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

void writeFile(const QString& path, const QByteArray& content = "not a database")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

bool anyProgramWindowVisible()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && dynamic_cast<ProgramWindow*>(top))
            return true;
    return false;
}

void clickEntry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    const QRect rect = list->visualItemRect(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestSelectDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        IsolateUserSettings();
        FileDialogSeam::setEnabled(true);
    }

    void init()
    {
        FileDialogSeam::clear();
        frmSelectDatabase::SetRememberedSetting(QString());
    }

    void captionsAndNames()
    {
        TestFolder folder;
        auto& w = Forms::show<frmSelectDatabase>();
        QCOMPARE(w.windowTitle(), QStringLiteral("EKZ Annual Survey 2012 (Orvanthe)"));
        for (const char* caption : {"Use an Existing Database", "Start a New Database ", "Use database over the network",
                                    "Browse for database", "Continue", "Disclaimer", "Exit "})
            QVERIFY2(ButtonByCaption(&w, QString::fromLatin1(caption)), caption);
        QCOMPARE(child<QListWidget>(&w, "lstFiles")->accessibleName(), QStringLiteral("lstFiles"));
        QVERIFY(child<QLineEdit>(&w, "txtpath")->isReadOnly());
        QVERIFY(!child<QCheckBox>(&w, "chkExisting")->isChecked());
        QVERIFY(!child<QCheckBox>(&w, "chkNew")->isChecked());
        QVERIFY(!child<QCheckBox>(&w, "chNetwork")->isChecked());
        QCOMPARE(child<QLabel>(&w, "Image1")->pixmap().size(), QSize(850, 97));
        QCOMPARE(child<QGroupBox>(&w, "Frame1")->title(), QStringLiteral("Select a database"));
        QCOMPARE(child<QGroupBox>(&w, "Frame5")->title(), QStringLiteral("Select your 2012 College/ Campus Database"));
        QCOMPARE(child<QLabel>(&w, "Label1")->text(),
                 QStringLiteral("Do not start a new database if you have already started a database for 2012"));
        QCOMPARE(child<QLabel>(&w, "Label2")->text(),
                 QStringLiteral("If the database is placed on a network drive and is not in the default path on the local "
                                "computer, then use the option below to browse for the database."));
        QCOMPARE(child<QLabel>(&w, "Label3")->text(),
                 QStringLiteral("This survey capture tool is for the 2012 EKZ ANNUAL SURVEY for public colleges. The survey "
                                "data must be captured for the full year from 1 January to 15 October 2012. Colleges have "
                                "one full month from 16 October to 16 November to complete the survey and return their data."));
    }

    void missingDataFolderIsCreated()
    {
        TestFolder folder;
        QVERIFY(!QDir(DataFolder()).exists());
        auto& w = Forms::show<frmSelectDatabase>();
        QVERIFY(QDir(DataFolder()).exists());
        QCOMPARE(child<QListWidget>(&w, "lstFiles")->count(), 0);
    }

    void emptyDataFolder()
    {
        TestFolder folder;
        QDir().mkpath(DataFolder());
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("You have no existing databases on this computer.")});
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("User Message"));
        QVERIFY(!child<QCheckBox>(&w, "chkExisting")->isChecked());
    }

    void listsLowerCaseMdbByNameBeforeFirstDot()
    {
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Alpha"));
        folder.newDatabase(QStringLiteral("Beta.old"));
        writeFile(QDir(DataFolder()).filePath(QStringLiteral("Gamma.MDB")));
        writeFile(QDir(DataFolder()).filePath(QStringLiteral("notes.txt")));
        QDir(DataFolder()).mkdir(QStringLiteral("Folder.mdb"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        QCOMPARE(entries(child<QListWidget>(&w, "lstFiles")), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        QVERIFY(BoxSeam::shown().isEmpty());
        QVERIFY(child<QListWidget>(&w, "lstFiles")->isVisible());
    }

    void nameWithDotFailsTheProbe()
    {
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Beta.old"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        clickEntry(child<QListWidget>(&w, "lstFiles"), QStringLiteral("Beta"));
        QCOMPARE(gCampusName, QStringLiteral("Beta"));
        QCOMPARE(BackColour(child<QPushButton>(&w, "cmdContinue")), UnsavedYellow);
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(BoxSeam::shown().size(), 2);
        QVERIFY(BoxSeam::shown().at(0).text.contains(QStringLiteral("Procedure: Database Access Error")));
        QCOMPARE(BoxSeam::shown().at(1).text,
                 QStringLiteral("The database you have selected is not an EKZ database or it no longer exists."));
        QVERIFY(gDatabasePath.isEmpty());
        QVERIFY(w.isVisible());
        QVERIFY(!Forms::find<frmSelectCollege>());
        QCOMPARE(BackColour(child<QPushButton>(&w, "cmdContinue")), ButtonFaceColour);
    }

    void continueWithoutADatabase_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing, nothing chosen, empty path box") << "Use an Existing Database" << "Please select a database.";
        QTest::newRow("network, empty path box") << "Use database over the network" << "Please select a database to continue.";
        QTest::newRow("no option") << "" << "Please select a database to continue.";
    }
    void continueWithoutADatabase()
    {
        QFETCH(QString, option);
        QFETCH(QString, message);
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Alpha"));
        auto& w = Forms::show<frmSelectDatabase>();
        if (!option.isEmpty())
            ClickCaption(&w, option);
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts(), QStringList{message});
        QVERIFY(w.isVisible());
        QVERIFY(!Forms::find<frmSelectCollege>());
    }

    // The path box at the next start shows the path-box text that Continue
    // last took; a database from the list or from Browse alone leaves it empty.
    void rememberedPath_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("remembered");
        QTest::newRow("list") << "list" << false;
        QTest::newRow("browse, then existing with no entry") << "browse+existing" << true;
        QTest::newRow("browse alone") << "browse" << false;
        QTest::newRow("network path from the path box") << "network" << true;
    }
    void rememberedPath()
    {
        QFETCH(QString, route);
        QFETCH(bool, remembered);
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Alpha"));
        const QString elsewhere = folder.file(QStringLiteral("share/Other.mdb"));
        QDir().mkpath(QFileInfo(elsewhere).absolutePath());
        QVERIFY(QFile::copy(TemplatePath(), elsewhere));
        frmSelectDatabase::SetRememberedSetting(route == QLatin1String("network") ? elsewhere
                                                                                  : QStringLiteral("/old/choice.mdb"));

        auto& w = Forms::show<frmSelectDatabase>();
        QString expectedPath = elsewhere;
        if (route == QLatin1String("list")) {
            ClickCaption(&w, QStringLiteral("Use an Existing Database"));
            clickEntry(child<QListWidget>(&w, "lstFiles"), QStringLiteral("Alpha"));
            expectedPath = QDir(DataFolder()).filePath(QStringLiteral("Alpha.mdb"));
        } else if (route.startsWith(QLatin1String("browse"))) {
            FileDialogSeam::setNextFileName(elsewhere);
            ClickCaption(&w, QStringLiteral("Browse for database"));
            QCOMPARE(FileDialogSeam::shownFilters(), QStringList{QStringLiteral("Database Files (*.mdb)")});
            QCOMPARE(child<QLineEdit>(&w, "txtpath")->text(), elsewhere);
            if (route.endsWith(QLatin1String("+existing")))
                ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        } else {
            QCOMPARE(child<QLineEdit>(&w, "txtpath")->text(), elsewhere);
            ClickCaption(&w, QStringLiteral("Use database over the network"));
        }
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(gDatabasePath, expectedPath);
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        QVERIFY(!w.isVisible());
        QCOMPARE(frmSelectDatabase::RememberedSetting(), remembered ? elsewhere : QString());

        // The next start.
        Forms::closeAll();
        flushDeletes();
        auto& next = Forms::show<frmSelectDatabase>();
        QCOMPARE(child<QLineEdit>(&next, "txtpath")->text(), remembered ? elsewhere : QString());
    }

    // A file that cannot be opened shows the access report first; one that
    // opens but lacks the survey tables shows only the refusal.
    void browseToAFileThatIsNotASurveyDatabase_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("accessReport");
        QTest::newRow("not a database") << "text" << true;
        QTest::newRow("another password") << "password" << true;
        QTest::newRow("without tbl_SETAAccreditation") << "table" << false;
    }
    void browseToAFileThatIsNotASurveyDatabase()
    {
        QFETCH(QString, kind);
        QFETCH(bool, accessReport);
        TestFolder folder;
        const QString junk = folder.file(QStringLiteral("junk.mdb"));
        if (kind == QLatin1String("text"))
            writeFile(junk);
        else
            QVERIFY(MakeKeyedDatabase(junk, kind == QLatin1String("password") ? QStringLiteral("Other") : DatabasePassword(),
                                      {QStringLiteral("CREATE TABLE tbl_StudentRegistration (Quantity INTEGER)")}));
        auto& w = Forms::show<frmSelectDatabase>();
        FileDialogSeam::setNextFileName(junk);
        ClickCaption(&w, QStringLiteral("Browse for database"));
        QCOMPARE(BoxSeam::shown().size(), accessReport ? 2 : 1);
        if (accessReport)
            QVERIFY(BoxSeam::shown().at(0).text.contains(QStringLiteral("Location: modDatabaseConnection")));
        QCOMPARE(BoxSeam::shown().last().text, QStringLiteral("The database you have selected is not the correct database."));
        QVERIFY(child<QLineEdit>(&w, "txtpath")->text().isEmpty());
        QVERIFY(gDatabasePath.isEmpty());
    }

    void browseCancelKeepsTheDialogsFileName()
    {
        TestFolder folder;
        const QString good = folder.newDatabase(QStringLiteral("Alpha"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Browse for database"));  // cancelled, nothing chosen before
        QVERIFY(child<QLineEdit>(&w, "txtpath")->text().isEmpty());
        FileDialogSeam::setNextFileName(good);
        ClickCaption(&w, QStringLiteral("Browse for database"));
        FileDialogSeam::setNextCancel();
        ClickCaption(&w, QStringLiteral("Browse for database"));
        QCOMPARE(child<QLineEdit>(&w, "txtpath")->text(), good);
        QCOMPARE(gDatabasePath, good);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // Continue's back colour: yellow when the user should press it next.
    void continueColour_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<bool>("yellow");
        const QString existing = QStringLiteral("Use an Existing Database");
        const QString fresh = QStringLiteral("Start a New Database ");
        const QString network = QStringLiteral("Use database over the network");
        QTest::newRow("new") << QStringList{fresh} << true;
        QTest::newRow("network") << QStringList{network} << true;
        QTest::newRow("existing, then new") << QStringList{existing, fresh} << true;
        QTest::newRow("network, then new") << QStringList{network, fresh} << false;
        QTest::newRow("new, then network") << QStringList{fresh, network} << false;
        QTest::newRow("new, then new again") << QStringList{fresh, fresh} << false;
        QTest::newRow("new, then existing") << QStringList{fresh, existing} << false;
    }
    void continueColour()
    {
        QFETCH(QStringList, clicks);
        QFETCH(bool, yellow);
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Alpha"));
        auto& w = Forms::show<frmSelectDatabase>();
        for (const QString& caption : clicks)
            ClickCaption(&w, caption);
        QCOMPARE(BackColour(child<QPushButton>(&w, "cmdContinue")), yellow ? UnsavedYellow : ButtonFaceColour);
        // The options exclude one another.
        int ticked = 0;
        for (QCheckBox* box : w.findChildren<QCheckBox*>())
            ticked += box->isChecked() ? 1 : 0;
        QVERIFY(ticked <= 1);
        // The list is shown only with "Use an Existing Database".
        QCOMPARE(child<QListWidget>(&w, "lstFiles")->isVisible(), child<QCheckBox>(&w, "chkExisting")->isChecked());
    }

    void newDatabaseThroughContinue()
    {
        TestFolder folder;
        frmSelectDatabase::SetRememberedSetting(QStringLiteral("/old/choice.mdb"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Start a New Database "));
        bool startWindowHidden = false;
        WhenModal([&](QWidget* dialog) {
            startWindowHidden = !w.isVisible();
            QCOMPARE(dialog->objectName(), QStringLiteral("frmDatabase"));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtDatabaseName")), QStringLiteral("Lakeside"));
            ClickCaption(dialog, QStringLiteral("OK"));
        });
        ClickCaption(&w, QStringLiteral("Continue"));
        QVERIFY(startWindowHidden);
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(gDatabasePath, QDir(DataFolder()).filePath(QStringLiteral("Lakeside.mdb")));
        QVERIFY(QFile::exists(gDatabasePath));
        QCOMPARE(gCampusName, QStringLiteral("Lakeside"));
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        QVERIFY(!w.isVisible());
        QCOMPARE(frmSelectDatabase::RememberedSetting(), QString());
    }

    void newDatabaseDialogClosedWithTitleBar_data()
    {
        QTest::addColumn<bool>("browsedBefore");
        QTest::newRow("no database chosen") << false;
        QTest::newRow("database browsed before") << true;
    }
    void newDatabaseDialogClosedWithTitleBar()
    {
        QFETCH(bool, browsedBefore);
        TestFolder folder;
        const QString good = folder.newDatabase(QStringLiteral("Alpha"));
        auto& w = Forms::show<frmSelectDatabase>();
        if (browsedBefore) {
            FileDialogSeam::setNextFileName(good);
            ClickCaption(&w, QStringLiteral("Browse for database"));
        }
        ClickCaption(&w, QStringLiteral("Start a New Database "));
        WhenModal([](QWidget* dialog) { dialog->close(); });
        ClickCaption(&w, QStringLiteral("Continue"));
        if (browsedBefore) {
            QCOMPARE(ShownTexts(), QStringList());
            QCOMPARE(gDatabasePath, good);
            QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        } else {
            QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please select a database to continue.")});
            QVERIFY(!Forms::find<frmSelectCollege>());
            QVERIFY(!anyProgramWindowVisible());
        }
    }

    void exitFromTheNewDatabaseDialog()
    {
        TestFolder folder;
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Start a New Database "));
        WhenModal([](QWidget* dialog) { ClickCaption(dialog, QStringLiteral("Exit")); });
        ClickCaption(&w, QStringLiteral("Continue"));
        QVERIFY(BoxSeam::shown().isEmpty());
        QVERIFY(!anyProgramWindowVisible());
        QVERIFY(!Forms::find<frmSelectCollege>());
        QVERIFY(gDatabasePath.isEmpty());
    }

    // Tab visits the controls in the order they are laid out.
    void tabOrderFollowsTheLayout()
    {
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Alpha"));
        auto& w = Forms::show<frmSelectDatabase>();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* existing = child<QCheckBox>(&w, "chkExisting");
        existing->setFocus();
        QTest::keyClick(existing, Qt::Key_Space);
        QVERIFY(existing->isChecked());
        QStringList visited;
        for (int i = 0; i < 9; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, (QStringList{"chkExisting", "chkNew", "lstFiles", "chNetwork", "cmdBrowse", "txtpath",
                                       "cmdContinue", "cmdAbout", "cmdExit"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkExisting"));
    }

    // The whole choice made with the keyboard alone: Space ticks, Tab moves,
    // the arrow keys and Enter pick an entry, Enter presses the focused button.
    void keyboardAlone_data()
    {
        QTest::addColumn<QStringList>("databases");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("Enter on the only entry") << QStringList{"Alpha"}
                                                 << QStringList{"Space", "Tab", "Tab", "Return", "Return"} << "Alpha";
        QTest::newRow("arrow down, then Enter") << QStringList{"Alpha", "Beta"}
                                                << QStringList{"Space", "Tab", "Tab", "Down", "Return", "Return"} << "Beta";
        QTest::newRow("new database") << QStringList{"Alpha"} << QStringList{"Tab", "Space", "Return"} << "Kloofview";
    }
    void keyboardAlone()
    {
        QFETCH(QStringList, databases);
        QFETCH(QStringList, keys);
        QFETCH(QString, chosen);
        TestFolder folder;
        for (const QString& name : databases)
            folder.newDatabase(name);
        auto& w = Forms::show<frmSelectDatabase>();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        child<QCheckBox>(&w, "chkExisting")->setFocus();
        if (!databases.contains(chosen))  // only the new database opens the dialog
            WhenModal([chosen](QWidget* dialog) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtDatabaseName"));
                QTest::keyClicks(name, chosen);
                QTest::keyClick(name, Qt::Key_Return);  // Enter in the name box presses OK
            });
        const QHash<QString, Qt::Key> named = {{"Space", Qt::Key_Space}, {"Tab", Qt::Key_Tab},
                                               {"Return", Qt::Key_Return}, {"Down", Qt::Key_Down}};
        for (const QString& key : keys)
            QTest::keyClick(QApplication::focusWidget(), named.value(key));
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(gDatabasePath, QDir(DataFolder()).filePath(chosen + QStringLiteral(".mdb")));
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
    }

    void exitClosesEveryWindow()
    {
        TestFolder folder;
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Exit "));
        flushDeletes();
        QVERIFY(!Forms::find<frmSelectDatabase>());
        QVERIFY(!anyProgramWindowVisible());
        QVERIFY(BoxSeam::shown().isEmpty());
    }
};

QTEST_MAIN(TestSelectDatabase)
#include "tst_selectdatabase.moc"
