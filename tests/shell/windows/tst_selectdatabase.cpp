/*
 * Drives the database selection start-up window end to end, clicking its captions and keys the way
 * a user would, and checks the message boxes, globals, remembered setting and next window that
 * result. Each test builds its files inside a TestFolder, shows the window through Forms, acts
 * through ClickCaption, key clicks and the FileDialogSeam, and then reads the boxes through
 * ShownTexts or BoxSeam. The remembered setting and the dialog seam are reset before every test,
 * so no choice carries over from one test to the next. Data-driven tests pair a `_data` table with
 * its test, one row per case.
 */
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

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QHash>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks a child widget up by its object name; it returns null when no child has that name, so a
// renamed control shows up as a crash or a failed check in the caller.
template <class T>
T* child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Collects the texts of the list's items in display order, so a test can compare the whole list
// with a single QCOMPARE.
QStringList entries(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Creates the parent folders first, so a file can be written into a data folder that does not
// exist yet. A failed open is recorded as a failure and returns from this helper only; the calling
// test goes on.
void writeFile(const QString& path, const QByteArray& content = "not a database")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// True while any visible top-level widget is a ProgramWindow. The exit and cancel tests use it to
// check that nothing of the program is left on screen.
bool anyProgramWindowVisible()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && dynamic_cast<ProgramWindow*>(top))
            return true;
    return false;
}

// Clicks the centre of the entry whose text matches exactly, in viewport coordinates, the way a
// mouse would. If there is no match or more than one, it fails with the text as the message and
// does not click.
void clickEntry(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    const QRect rect = list->visualItemRect(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Runs pending deleteLater deletions now, so windows that were closed are destroyed and
// Forms::find stops finding them within the same test.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each private slot is a Qt Test case. initTestCase runs once, init runs before every case, and a
// case ending in _data supplies the rows for the case of the same name.
class TestSelectDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Keeps the settings the window reads and writes apart from the real user's for the whole
        // run. The seam is switched on once here, so Browse never opens a real file dialog.
        IsolateUserSettings();
        FileDialogSeam::setEnabled(true);
    }

    void init()
    {
        // Clearing the seam drops any queued file name or cancel. Emptying the remembered setting
        // keeps a path saved by an earlier case out of the path box.
        FileDialogSeam::clear();
        frmSelectDatabase::SetRememberedSetting(QString());
    }

    void captionsAndNames()
    {
        TestFolder folder;
        auto& w = Forms::show<frmSelectDatabase>();
        // The captions below include their trailing spaces, and every later ClickCaption call uses
        // those exact texts.
        QCOMPARE(w.windowTitle(), QStringLiteral("EKZ Annual Survey 2012 (Orvanthe)"));
        for (const char* caption : {"Use an Existing Database", "Start a New Database ", "Use database over the network",
                                    "Browse for database", "Continue", "Disclaimer", "Exit "})
            QVERIFY2(ButtonByCaption(&w, QString::fromLatin1(caption)), caption);
        // The list goes by its frame's title.
        QCOMPARE(QAccessible::queryAccessibleInterface(child<QListWidget>(&w, "lstFiles"))->text(QAccessible::Name),
                 child<QGroupBox>(&w, "Frame5")->title());
        // The path box is read-only, so its text can only come from Browse or from the remembered
        // setting.
        QVERIFY(child<QLineEdit>(&w, "txtpath")->isReadOnly());
        QVERIFY(!child<QCheckBox>(&w, "chkExisting")->isChecked());
        QVERIFY(!child<QCheckBox>(&w, "chkNew")->isChecked());
        QVERIFY(!child<QCheckBox>(&w, "chNetwork")->isChecked());
        // The banner image is expected at its full 850 by 97 pixel size.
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
        // Right after the TestFolder is made, the data folder is still absent; showing the window
        // is what creates it.
        QVERIFY(!QDir(DataFolder()).exists());
        auto& w = Forms::show<frmSelectDatabase>();
        QVERIFY(QDir(DataFolder()).exists());
        QCOMPARE(child<QListWidget>(&w, "lstFiles")->count(), 0);
    }

    void emptyDataFolder()
    {
        TestFolder folder;
        // The folder exists but is empty, so the "Use an Existing Database" option finds nothing
        // to list. It shows one box, and its tick is taken back.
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
        // Of these entries, only lower-case ".mdb" files are listed, each by the part of its name
        // before the first dot. Alpha.mdb gives "Alpha" and Beta.old.mdb gives "Beta"; the
        // upper-case Gamma.MDB, the text file and the folder named Folder.mdb are all left out.
        writeFile(QDir(DataFolder()).filePath(QStringLiteral("Gamma.MDB")));
        writeFile(QDir(DataFolder()).filePath(QStringLiteral("notes.txt")));
        QDir(DataFolder()).mkdir(QStringLiteral("Folder.mdb"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        QCOMPARE(entries(child<QListWidget>(&w, "lstFiles")), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
        QVERIFY(BoxSeam::shown().isEmpty());
        QVERIFY(child<QListWidget>(&w, "lstFiles")->isVisible());
    }

    void fiveNamesShowBeforeTheListScrolls()
    {
        TestFolder folder;
        // Seven databases are made, which is two more than the five the list must show without
        // scrolling.
        for (const char* name : {"Amberfield", "Brightwater", "Cedar Hollow", "Driftwood", "Elmstead", "Fernhill", "Goldfinch"})
            writeFile(QDir(DataFolder()).filePath(QString::fromLatin1(name) + QStringLiteral(".mdb")));
        auto& w = Forms::show<frmSelectDatabase>();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The size is taken once the window is exposed, so the comparison after the list appears
        // measures the laid-out window and not its first size.
        const QSize before = w.size();
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        auto* list = child<QListWidget>(&w, "lstFiles");
        QCOMPARE(list->count(), 7);
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(w.size(), before);  // the list had its room: nothing moves
        QVERIFY(child<QGroupBox>(&w, "Frame5")->contentsRect().contains(list->geometry()));
        // Each of the first five items must lie wholly inside the viewport; the item's text names
        // the failure.
        for (int i = 0; i < 5; ++i)
            QVERIFY2(list->viewport()->rect().contains(list->visualItemRect(list->item(i))), qPrintable(list->item(i)->text()));
    }

    void nameWithDotFailsTheProbe()
    {
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Beta.old"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        // The list shows "Beta" for Beta.old.mdb. Picking it sets the campus name and turns
        // Continue yellow, but Continue then reports an access error followed by a refusal. After
        // that, no path is set, the window stays open and Continue goes back to the button face
        // colour.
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
        // Each row gives the option ticked before Continue (empty means none) and the one box
        // expected. The two network and no-option rows share a text that differs from the
        // existing-database text.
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
        // Each route is how the database reaches Continue, and remembered says whether Continue
        // stores the path box text. In the "browse+existing" row, Browse fills the box, then the
        // existing option is ticked without choosing an entry, so Continue goes by the box.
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
        // A valid database outside the data folder, copied from the template, so that Browse and
        // the network route have something other than a list entry to choose.
        const QString elsewhere = folder.file(QStringLiteral("share/Other.mdb"));
        QDir().mkpath(QFileInfo(elsewhere).absolutePath());
        QVERIFY(QFile::copy(TemplatePath(), elsewhere));
        // Only the network route starts with the real path remembered, because it reads its file
        // from the path box. Every other route starts with a stale path, which Continue must
        // either overwrite or clear.
        frmSelectDatabase::SetRememberedSetting(route == QLatin1String("network") ? elsewhere
                                                                                  : QStringLiteral("/old/choice.mdb"));

        auto& w = Forms::show<frmSelectDatabase>();
        QString expectedPath = elsewhere;
        if (route == QLatin1String("list")) {
            ClickCaption(&w, QStringLiteral("Use an Existing Database"));
            clickEntry(child<QListWidget>(&w, "lstFiles"), QStringLiteral("Alpha"));
            // A list entry resolves to its ".mdb" file in the data folder, not to anything in the
            // path box.
            expectedPath = QDir(DataFolder()).filePath(QStringLiteral("Alpha.mdb"));
        } else if (route.startsWith(QLatin1String("browse"))) {
            FileDialogSeam::setNextFileName(elsewhere);
            ClickCaption(&w, QStringLiteral("Browse for database"));
            // Browse offers only the one ".mdb" filter.
            QCOMPARE(FileDialogSeam::shownFilters(), QStringList{QStringLiteral("Database Files (*.mdb)")});
            QCOMPARE(child<QLineEdit>(&w, "txtpath")->text(), elsewhere);
            if (route.endsWith(QLatin1String("+existing")))
                ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        } else {
            // At start-up the path box shows the remembered setting; the network route uses
            // exactly that text.
            QCOMPARE(child<QLineEdit>(&w, "txtpath")->text(), elsewhere);
            ClickCaption(&w, QStringLiteral("Use database over the network"));
        }
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(gDatabasePath, expectedPath);
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        QVERIFY(!w.isVisible());
        // The setting holds the shared path where the row says it is remembered, and is empty
        // otherwise; in no row does the stale "/old/choice.mdb" survive.
        QCOMPARE(frmSelectDatabase::RememberedSetting(), remembered ? elsewhere : QString());

        // The next start.
        Forms::closeAll();
        // Closing every form and flushing the deletions gives a fresh window, as the next run of
        // the program would, so the path box below is filled only from the stored setting.
        flushDeletes();
        auto& next = Forms::show<frmSelectDatabase>();
        QCOMPARE(child<QLineEdit>(&next, "txtpath")->text(), remembered ? elsewhere : QString());
    }

    // Files the start-up window refuses or warns about, by every path it
    // takes a file from: each box in order (a text it contains), whether the
    // window goes on to the institution list, and the file left as it was.
    void badFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("goesOn");
        // The refusal that follows a probe box depends on the route. Browse uses the "not the
        // correct database" text, while Continue, from the list or the network box, uses the "not
        // an EKZ database" text.
        const QString browseRefusal = QStringLiteral("The database you have selected is not the correct database.");
        const QString continueRefusal =
            QStringLiteral("The database you have selected is not an EKZ database or it no longer exists.");
        const QString notSurvey = QStringLiteral("is not a survey database, or its password is not the database password");
        const QString damaged = QStringLiteral("is damaged; the database library reports: ");
        const QString templ = QStringLiteral("The database you have selected is the template that new databases are made "
                                             "from; it cannot be used for a survey.");
        const QString readOnly = QStringLiteral("The database you have selected can only be read: you can look at it and "
                                                "print it, but nothing can be saved in it.");
        // Each row gives how the file is spoiled (kind), how it is chosen (route), the parts of
        // each box expected in order, and whether the window still opens the institution list.
        QTest::newRow("zero bytes") << "empty" << "network"
                                    << QStringList{QStringLiteral("is empty: it is not a survey database."), continueRefusal}
                                    << false;
        // Shared by the rows whose size is not a multiple of 1024. For example, 15460 is 15 whole
        // pages plus 100 bytes.
        const QString cut = QStringLiteral("bytes long, which is not a whole number of its 1024-byte pages");
        const QString inUse = QStringLiteral("The database is in use by another program; try again in a moment.");
        // A damaged file, a folder or a lock is said once: no refusal
        // follows that would contradict the diagnosis.
        const QString notSurveyOrDamaged = QStringLiteral("is not a survey database, or is damaged: ");
        // Sizes cut on a page boundary, or grown past one, are reported by the library's own check
        // as damage, with no refusal after it.
        QTest::newRow("truncated") << "truncated" << "network" << QStringList{damaged} << false;
        QTest::newRow("100 bytes added") << "added to" << "network"
                                         << QStringList{damaged + QStringLiteral("the file is ")} << false;
        QTest::newRow("truncated inside a page") << "cut in a page" << "network"
                                                 << QStringList{damaged + QStringLiteral("the file is 15460 ") + cut
                                                                + QStringLiteral(" (it was cut short or added to).")}
                                                 << false;
        // Cut below one page, the file cannot be told apart from a non-database, so the box names
        // both causes and gives the size.
        QTest::newRow("truncated inside page 1") << "cut in page 1" << "network"
                                                 << QStringList{notSurveyOrDamaged + QStringLiteral("the file is 500 ") + cut}
                                                 << false;
        QTest::newRow("text, not whole pages") << "text, not whole pages" << "browse"
                                               << QStringList{notSurveyOrDamaged + QStringLiteral("the file is 7400 ") + cut}
                                               << false;
        QTest::newRow("a folder") << "folder" << "network"
                                  << QStringList{QStringLiteral("is a folder, not a survey database.")} << false;
        QTest::newRow("a damaged page") << "damaged" << "browse" << QStringList{damaged} << false;
        QTest::newRow("page 1 damaged") << "damaged page 1" << "browse"
                                        << QStringList{notSurvey + QStringLiteral(" of this installation, or its first "
                                                                                  "page is damaged."),
                                                       browseRefusal}
                                        << false;
        // Damage in the last page is reported with the library's integrity text for the main
        // database.
        QTest::newRow("the last page damaged") << "damaged last page" << "list"
                                               << QStringList{damaged + QStringLiteral("*** in database main ***\n")}
                                               << false;
        QTest::newRow("an exclusive lock held") << "locked" << "list" << QStringList{inUse} << false;
        QTest::newRow("an exclusive lock held, 100 bytes added") << "locked, added to" << "list" << QStringList{inUse}
                                                                 << false;
        // The same file, chosen again once another program has locked it.
        QTest::newRow("a lock met after the file opened") << "locked after opening" << "browse" << QStringList{inUse}
                                                          << false;
        // A file that opens but lacks a table the window or the institution
        // list reads is no survey database: the refusal alone says so.
        // A locked file first, then one that opens but is no survey database.
        QTest::newRow("without tbl_SETAAccreditation, after a locked file")
            << "table after a locked file" << "browse" << QStringList{inUse, browseRefusal} << false;
        QTest::newRow("text") << "text" << "browse" << QStringList{notSurvey, browseRefusal} << false;
        QTest::newRow("another password") << "password" << "browse" << QStringList{notSurvey, browseRefusal} << false;
        QTest::newRow("without tbl_SETAAccreditation") << "table" << "browse" << QStringList{browseRefusal} << false;
        // A survey database short of one table, chosen from the list and by Browse.
        for (const char* table : {"tbl_SETAAccreditation", "tbl_GeneralInformation", "lst_Province", "lst_college"}) {
            const QString kind = QStringLiteral("no ") + QString::fromLatin1(table);
            QTest::addRow("without %s, from the list", table) << kind << "list" << QStringList{continueRefusal} << false;
            QTest::addRow("without %s, by Browse", table) << kind << "browse" << QStringList{browseRefusal} << false;
        }
        const QString special = QStringLiteral("is a device or a pipe, not a survey database.");
        QTest::newRow("a pipe") << "pipe" << "network" << QStringList{special, continueRefusal} << false;
        QTest::newRow("/dev/null") << "/dev/null" << "browse" << QStringList{special, browseRefusal} << false;
        QTest::newRow("the template by Browse") << "template" << "browse" << QStringList{templ} << false;
        QTest::newRow("the template by the network box") << "template" << "network" << QStringList{templ} << false;
        QTest::newRow("the template under another name") << "template link" << "list" << QStringList{templ} << false;
        // Only the two read-only rows go on. The warning is shown, but the database is still used.
        QTest::newRow("a read-only file") << "read-only file" << "network" << QStringList{readOnly} << true;
        QTest::newRow("a read-only folder") << "read-only folder" << "network" << QStringList{readOnly} << true;
    }
    void badFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, route);
        QFETCH(QStringList, boxes);
        QFETCH(bool, goesOn);
        TestFolder folder;
        // The file under test is kept in a shared folder outside the data folder unless the list
        // route needs it in the list.
        QString path = folder.file(QStringLiteral("share/Return.mdb"));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QDir().mkpath(DataFolder());
        if (kind == QLatin1String("empty")) {
            // Zero bytes, for the "is empty" diagnosis.
            writeFile(path, QByteArray());
        } else if (kind == QLatin1String("text")) {
            // Each line is 16 bytes, so 128 lines make 2048 bytes, exactly two 1024-byte pages of
            // text.
            writeFile(path, QByteArray("not a database.\n").repeated(128));  // whole pages of text
        } else if (kind == QLatin1String("text, not whole pages")) {
            // 462 lines of 16 bytes make 7392 bytes, and 8 more bytes give 7400. That is 7 pages
            // and 232 bytes, which is why the expected box reads "7400".
            writeFile(path, QByteArray("not a database.\n").repeated(462) + "12345678");  // 7,400 bytes
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("password") || kind == QLatin1String("table")
                   || kind == QLatin1String("table after a locked file")) {
            // A database keyed with the survey password (or with "Other" for the password row)
            // that has a single unrelated table. It opens, but it lacks every table the window
            // reads.
            QVERIFY(MakeKeyedDatabase(path, kind == QLatin1String("password") ? QStringLiteral("Other") : DatabasePassword(),
                                      {QStringLiteral("CREATE TABLE tbl_StudentRegistration (Quantity INTEGER)")}));
        } else if (kind == QLatin1String("template")) {
            path = TemplateDatabasePath();
        } else if (kind == QLatin1String("pipe")) {
            // A named pipe made with owner read and write. The snapshot below never reads it, so
            // nothing waits for a writer.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("/dev/null")) {
            // The device file itself is chosen, with no copy.
            path = kind;
        } else if (kind == QLatin1String("template link")) {
            path = QDir(DataFolder()).filePath(QStringLiteral("Return.mdb"));
            // A hard link gives the template's contents a name in the data folder, so it is listed
            // as "Return". The window must still recognise it as the template.
            QCOMPARE(::link(QFile::encodeName(TemplateDatabasePath()).constData(), QFile::encodeName(path).constData()), 0);
        } else {
            if (route == QLatin1String("list"))
                path = QDir(DataFolder()).filePath(QStringLiteral("Return.mdb"));
            QVERIFY(QFile::copy(TemplateDatabasePath(), path));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            if (kind == QLatin1String("truncated")) {
                // Half the size, rounded down to whole pages. A 40960-byte file, for example,
                // becomes 20480 bytes, or 20 pages, so the size alone looks valid and the
                // library's check has to find the loss.
                QVERIFY(file.resize(size / 2 / 1024 * 1024));  // whole pages: the library finds what is missing
            } else if (kind == QLatin1String("added to")) {
                QVERIFY(file.resize(size + 100));
            } else if (kind == QLatin1String("cut in a page")) {
                // 15 pages plus 100 bytes, or 15460 bytes, so the last page is incomplete.
                QVERIFY(file.resize(15 * 1024 + 100));
            } else if (kind == QLatin1String("cut in page 1")) {
                // 500 bytes, which is less than one whole page.
                QVERIFY(file.resize(500));
            } else if (kind.startsWith(QLatin1String("damaged"))) {
                // Every page of a new database is in use: one in the middle,
                // the first (after its salt) or the last.
                const qint64 page = kind == QLatin1String("damaged") ? size / 2 / 1024
                                    : kind == QLatin1String("damaged page 1") ? 0
                                                                              : size / 1024 - 1;
                // Sixteen 'X' bytes are written at offset 100 within the chosen page, over data
                // the page holds.
                QVERIFY(file.seek(page * 1024 + 100));
                file.write(QByteArray(16, 'X'));
            }
        }
        // Another program holds the file locked while the user chooses it.
        std::optional<Connection> holder;
        // The exclusive transaction is held by a second connection kept in holder until the test
        // ends. For "locked, added to", the file also grows by 100 bytes while it is locked, and
        // the lock must still be reported first.
        if (kind == QLatin1String("locked") || kind == QLatin1String("locked, added to")) {
            holder.emplace();
            holder->open(path, DatabasePassword());
            holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            if (kind.endsWith(QLatin1String("added to")))
                QVERIFY(QFile(path).resize(QFileInfo(path).size() + 100));
        }
        if (kind.startsWith(QLatin1String("no "))) {
            Connection maker;
            maker.open(path, DatabasePassword());
            // kind.mid(3) drops the "no " prefix and leaves the table name; "no lst_Province", for
            // example, drops lst_Province.
            maker.execute(QStringLiteral("DROP TABLE ") + kind.mid(3));
        }
        if (kind.startsWith(QLatin1String("read-only"))) {
            // Others may look in: the test below runs as another user when it runs as root.
            QVERIFY(QFile(folder.path()).setPermissions(QFile::permissions(folder.path()) | QFile::ReadGroup
                                                        | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            // Using Qt's permission flags, 0x4444 is read for owner, user, group and other, and
            // 0x6666 adds write to each. 0x5555 gives the folder read and search with no write,
            // and 0x7755 gives full access to owner and user with read and search for the rest. So
            // one row has a file that cannot be written in a writable folder, and the other a
            // writable file in a folder that cannot be written.
            const bool wholeFolder = kind.endsWith(QLatin1String("folder"));
            QVERIFY(QFile(path).setPermissions(wholeFolder ? QFile::Permissions(0x6666) : QFile::Permissions(0x4444)));
            QVERIFY(QFile(QFileInfo(path).absolutePath())
                        .setPermissions(QFile::Permissions(wholeFolder ? 0x5555 : 0x7755)));
        }
        // Records the file's bytes, in Base64, together with the names of the files beside it. An
        // equal snapshot afterwards means the window neither changed the file nor left a new file
        // next to it. A folder or a device contributes no bytes.
        auto snapshot = [](const QString& file) {
            QFile f(file);
            // (A pipe is not read: that would wait for a writer.)
            const QByteArray bytes = QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            return QStringList{QString::fromLatin1(bytes.toBase64())} + QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files);
        };
        const QStringList before = snapshot(path);

        // The network route takes its file from the path box, which the window fills from this
        // setting when it is shown.
        if (route == QLatin1String("network"))
            frmSelectDatabase::SetRememberedSetting(path);
        auto& w = Forms::show<frmSelectDatabase>();
        // First the same file is browsed while it is still open to use, with no box shown. Only
        // then is the lock taken, so the second choice below meets a lock on a file the window has
        // already accepted.
        if (kind == QLatin1String("locked after opening")) {
            FileDialogSeam::setNextFileName(path);
            ClickCaption(&w, QStringLiteral("Browse for database"));
            QVERIFY(ShownTexts().isEmpty());
            holder.emplace();
            holder->open(path, DatabasePassword());
            holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (kind == QLatin1String("table after a locked file")) {
            // A separate locked copy is browsed first and gives the in-use box. The lock is then
            // released with holder.reset() before the keyed database without the needed tables is
            // browsed, so its refusal comes second.
            const QString locked = folder.file(QStringLiteral("elsewhere/Locked.mdb"));
            QVERIFY(QDir().mkpath(QFileInfo(locked).absolutePath()));
            QVERIFY(QFile::copy(TemplateDatabasePath(), locked));
            holder.emplace();
            holder->open(locked, DatabasePassword());
            holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            FileDialogSeam::setNextFileName(locked);
            ClickCaption(&w, QStringLiteral("Browse for database"));
            holder.reset();
        }
        {
            // The user switch lasts only for these clicks inside the block. The checks after the
            // block run with the test's own rights again.
            std::optional<AsOrdinaryUser> user;
            if (kind.startsWith(QLatin1String("read-only")))
                user.emplace();
            if (route == QLatin1String("browse")) {
                FileDialogSeam::setNextFileName(path);
                ClickCaption(&w, QStringLiteral("Browse for database"));
            } else if (route == QLatin1String("network")) {
                ClickCaption(&w, QStringLiteral("Use database over the network"));
                ClickCaption(&w, QStringLiteral("Continue"));
            } else {
                ClickCaption(&w, QStringLiteral("Use an Existing Database"));
                clickEntry(child<QListWidget>(&w, "lstFiles"), QStringLiteral("Return"));
                ClickCaption(&w, QStringLiteral("Continue"));
            }
        }
        const QStringList shown = ShownTexts();
        // The boxes must match in number and in order. Each one only has to contain its expected
        // part, because diagnoses also carry paths and library text.
        QCOMPARE(shown.size(), boxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            QVERIFY2(shown.at(i).contains(boxes.at(i)), qPrintable(shown.at(i)));
            // A diagnosis is said whole, never cut to nothing.
            QVERIFY2(!shown.at(i).contains(QStringLiteral("reports: \r\n")), qPrintable(shown.at(i)));
        }
        // A refused or warned-about file is left byte for byte as it was, and no file is added
        // beside it.
        QCOMPARE(snapshot(path), before);
        if (goesOn) {
            QCOMPARE(gDatabasePath, path);
            QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        } else {
            QVERIFY(gDatabasePath.isEmpty());
            // After a refusal by Browse the path box is left empty; the other routes are not
            // checked here, because the network route filled the box from the setting.
            QVERIFY(child<QLineEdit>(&w, "txtpath")->text().isEmpty() || route != QLatin1String("browse"));
            QVERIFY(w.isVisible());
            QVERIFY(!Forms::find<frmSelectCollege>());
        }
    }

    void browseCancelKeepsTheDialogsFileName()
    {
        TestFolder folder;
        const QString good = folder.newDatabase(QStringLiteral("Alpha"));
        auto& w = Forms::show<frmSelectDatabase>();
        // With no file name queued, the seam's Browse returns nothing.
        ClickCaption(&w, QStringLiteral("Browse for database"));  // cancelled, nothing chosen before
        QVERIFY(child<QLineEdit>(&w, "txtpath")->text().isEmpty());
        FileDialogSeam::setNextFileName(good);
        ClickCaption(&w, QStringLiteral("Browse for database"));
        // A cancel after a successful Browse must keep the earlier choice in both the path box and
        // gDatabasePath, with no box shown.
        FileDialogSeam::setNextCancel();
        ClickCaption(&w, QStringLiteral("Browse for database"));
        QCOMPARE(child<QLineEdit>(&w, "txtpath")->text(), good);
        QCOMPARE(gDatabasePath, good);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // Continue's back colour: yellow when the user should press it next.
    void continueColour_data()
    {
        // Each row is the sequence of option captions clicked, and whether Continue ends yellow.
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
        // A stale remembered path, which making a new database must clear.
        frmSelectDatabase::SetRememberedSetting(QStringLiteral("/old/choice.mdb"));
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Start a New Database "));
        bool startWindowHidden = false;
        // The handler runs when the modal new-database dialog opens. It records whether the start
        // window was already hidden, then types the name and presses OK.
        WhenModal([&](QWidget* dialog) {
            startWindowHidden = !w.isVisible();
            QCOMPARE(dialog->objectName(), QStringLiteral("frmDatabase"));
            QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("txtDatabaseName")), QStringLiteral("Lakeside"));
            ClickCaption(dialog, QStringLiteral("OK"));
        });
        ClickCaption(&w, QStringLiteral("Continue"));
        QVERIFY(startWindowHidden);
        QCOMPARE(ShownTexts(), QStringList());
        // The new database is created in the data folder under the typed name plus ".mdb", and its
        // name becomes the campus name.
        QCOMPARE(gDatabasePath, QDir(DataFolder()).filePath(QStringLiteral("Lakeside.mdb")));
        QVERIFY(QFile::exists(gDatabasePath));
        QCOMPARE(gCampusName, QStringLiteral("Lakeside"));
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        QVERIFY(!w.isVisible());
        QCOMPARE(frmSelectDatabase::RememberedSetting(), QString());
    }

    void newDatabaseDialogClosedWithTitleBar_data()
    {
        // Closing the dialog from its title bar falls back to a database browsed before. With
        // nothing browsed before, the box is shown and no program window stays open.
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
        // Closing the dialog directly is the title-bar close, as opposed to pressing one of its
        // buttons.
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
        // Exit in the dialog ends the program quietly, with no box, no institution list and no
        // database.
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
        // Ticking the existing option shows the list, which only then joins the tab order. That is
        // why lstFiles appears third.
        QTest::keyClick(existing, Qt::Key_Space);
        QVERIFY(existing->isChecked());
        QStringList visited;
        // Nine Tab presses record nine widgets, and the check after the loop shows that focus
        // wraps back to the first one.
        for (int i = 0; i < 9; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited, (QStringList{"chkExisting", "chkNew", "lstFiles", "chNetwork", "cmdBrowse", "txtpath",
                                       "cmdContinue", "cmdAbout", "cmdExit"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("chkExisting"));
    }

    // The whole choice made with the keyboard alone: Space ticks, Tab moves,
    // the arrow keys pick an entry, Enter on an entry continues with it,
    // Enter presses the focused button.
    void keyboardAlone_data()
    {
        QTest::addColumn<QStringList>("databases");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("chosen");
        // Starting from chkExisting, Space ticks it, the first Tab reaches chkNew and the second
        // reaches lstFiles. In the third row, the four Tab presses after Down go through
        // chNetwork, cmdBrowse and txtpath to cmdContinue.
        QTest::newRow("Enter on the only entry") << QStringList{"Alpha"}
                                                 << QStringList{"Space", "Tab", "Tab", "Return"} << "Alpha";
        QTest::newRow("arrow down, then Enter") << QStringList{"Alpha", "Beta"}
                                                << QStringList{"Space", "Tab", "Tab", "Down", "Return"} << "Beta";
        QTest::newRow("arrow down, Tab to Continue, Enter")
            << QStringList{"Alpha", "Beta"}
            << QStringList{"Space", "Tab", "Tab", "Down", "Tab", "Tab", "Tab", "Tab", "Return"} << "Beta";
        // Tab to chkNew and Space to tick it; the name "Kloofview" is typed in the dialog by the
        // handler below.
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
        // A handler is queued only when the chosen name is not an existing database.
        if (!databases.contains(chosen))  // only the new database opens the dialog
            WhenModal([chosen](QWidget* dialog) {
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtDatabaseName"));
                QTest::keyClicks(name, chosen);
                QTest::keyClick(name, Qt::Key_Return);  // Enter in the name box presses OK
            });
        // Maps each key name in the rows to its Qt key. A name missing from this map would send
        // key 0.
        const QHash<QString, Qt::Key> named = {{"Space", Qt::Key_Space}, {"Tab", Qt::Key_Tab},
                                               {"Return", Qt::Key_Return}, {"Down", Qt::Key_Down}};
        // Every key goes to whichever widget has focus at that moment, as real typing would.
        for (const QString& key : keys)
            QTest::keyClick(QApplication::focusWidget(), named.value(key));
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(gDatabasePath, QDir(DataFolder()).filePath(chosen + QStringLiteral(".mdb")));
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
    }

    // Enter or a double-click on an entry of the list does what Continue does
    // with that entry, as on the institution and staff lists.
    void chosenEntryContinues_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void chosenEntryContinues()
    {
        QFETCH(bool, doubleClick);
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Alpha"));
        folder.newDatabase(QStringLiteral("Beta"));
        auto& w = Forms::show<frmSelectDatabase>();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ClickCaption(&w, QStringLiteral("Use an Existing Database"));
        auto* list = child<QListWidget>(&w, "lstFiles");
        const QList<QListWidgetItem*> beta = list->findItems(QStringLiteral("Beta"), Qt::MatchExactly);
        QCOMPARE(beta.size(), 1);
        // The QPointer becomes null if the window is destroyed during the clicks, so the last
        // release is sent only to a window that still exists.
        QPointer<frmSelectDatabase> window(&w);
        if (doubleClick) {
            // A double-click as the mouse gives it: press, release, double-click, release.
            const QPoint at = list->visualItemRect(beta.first()).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
            if (window)
                QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        } else {
            list->setFocus();
            list->setCurrentItem(beta.first());
            QTest::keyClick(list, Qt::Key_Return);
        }
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(gDatabasePath, QDir(DataFolder()).filePath(QStringLiteral("Beta.mdb")));
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        // After the deletions are flushed, the start window is either gone or hidden.
        flushDeletes();
        QVERIFY(!window || !window->isVisible());
    }

    void exitClosesEveryWindow()
    {
        TestFolder folder;
        auto& w = Forms::show<frmSelectDatabase>();
        ClickCaption(&w, QStringLiteral("Exit "));
        // Exit leaves the window to be deleted later, so the deletions are flushed before checking
        // that Forms no longer finds it.
        flushDeletes();
        QVERIFY(!Forms::find<frmSelectDatabase>());
        QVERIFY(!anyProgramWindowVisible());
        QVERIFY(BoxSeam::shown().isEmpty());
    }
};

QTEST_MAIN(TestSelectDatabase)
#include "tst_selectdatabase.moc"
