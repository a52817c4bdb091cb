/*
 * Drives the create-database dialog through its buttons and keys, and checks what each way of
 * ending it leaves behind: the message boxes recorded by BoxSeam, the globals gDatabasePath and
 * gCampusName, and the files under the test folder. Each slot makes its own TestFolder first.
 * Tests that only click show the dialog with Forms::show and drive it at once. Tests that need the
 * dialog's result register their keys with WhenModal before calling exec, because exec does not
 * return until the dialog closes. filesUnder takes a listing before and after a click, so a
 * refused name can be shown to leave the folder exactly as it was.
 */
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmDatabase.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace {

// Looked up by object name on each call, so every test reaches the same txtDatabaseName box
// whether it holds a frmDatabase reference or a plain QWidget pointer.
QLineEdit* nameBox(QWidget* dialog)
{
    return dialog->findChild<QLineEdit*>(QStringLiteral("txtDatabaseName"));
}

// Every file under the program folder, relative to it.
QStringList filesUnder(const QString& folder)
{
    QStringList files;
    // Hidden and system files are counted and every subfolder is walked, so a dot-file or a file
    // written inside 'sub' would also change the listing.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator gives no fixed order; sorting lets two listings of an unchanged tree compare
    // equal.
    files.sort();
    return files;
}

// The dialog as the start-up window opens it, but driven without exec.
frmDatabase& openDialog()
{
    // Showing rather than exec returns at once, so the test can type and click with QTest calls on
    // the same thread.
    frmDatabase& dialog = Forms::show<frmDatabase>();
    return dialog;
}

} // namespace

class TestNewDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }

    void captionsAndLimits()
    {
        TestFolder folder;
        frmDatabase& dialog = openDialog();
        // Captions, title and tooltip are compared as exact strings, so any change of wording in
        // the dialog fails this test.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create New Database"));
        QVERIFY(dialog.isModal());
        QVERIFY(ButtonByCaption(&dialog, QStringLiteral("OK")));
        QVERIFY(ButtonByCaption(&dialog, QStringLiteral("Exit")));
        QCOMPARE(nameBox(&dialog)->toolTip(), QStringLiteral("Enter the database name."));
    }

    void blankName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing") << "";
        // Four blanks must be refused like an empty box, so the name is judged with its blanks
        // removed.
        QTest::newRow("blanks only") << "    ";
    }
    void blankName()
    {
        QFETCH(QString, typed);
        TestFolder folder;
        frmDatabase& dialog = openDialog();
        QTest::keyClicks(nameBox(&dialog), typed);
        ClickCaption(&dialog, QStringLiteral("OK"));
        // Exactly one box: a refused name must not also raise an error report.
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.text, QStringLiteral("Please enter a Database name."));
        QCOMPARE(box.title, ApplicationTitle());
        QCOMPARE(int(box.picture), int(BoxPicture::None));
        QCOMPARE(box.buttons, MsgBox::OkOnly);
        QVERIFY(dialog.isVisible());
        QVERIFY(gDatabasePath.isEmpty());
    }

    void blanksAroundTheName()
    {
        TestFolder folder;
        // Kept in a QPointer so the later check can tell whether accepting the dialog destroyed it
        // before its result is read.
        QPointer<frmDatabase> dialog = &openDialog();
        QTest::keyClicks(nameBox(dialog), QStringLiteral("  Lake side  "));
        ClickCaption(dialog, QStringLiteral("OK"));
        QVERIFY(BoxSeam::shown().isEmpty());
        // The file name is trimmed to 'Lake side.mdb', while gCampusName keeps the two blanks on
        // each side exactly as typed.
        const QString created = QDir(DataFolder()).filePath(QStringLiteral("Lake side.mdb"));
        QVERIFY(QFile::exists(created));
        QCOMPARE(gDatabasePath, created);
        QCOMPARE(gCampusName, QStringLiteral("  Lake side  "));
        QVERIFY(dialog && !dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The copy is a survey database the program can open and write.
        QVERIFY(QFileInfo(created).isWritable());
        // Opening the new copy shows it is a usable database; a failed open would show a box,
        // which the next check rules out.
        OpenConnection();
        QVERIFY(gConnection && gConnection->isOpen());
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    void dataFolderIsCreated()
    {
        TestFolder folder;
        // The data folder does not exist before the click, so OK has to create it before it
        // copies.
        QVERIFY(!QDir(DataFolder()).exists());
        frmDatabase& dialog = openDialog();
        QTest::keyClicks(nameBox(&dialog), QStringLiteral("Kloofview"));
        ClickCaption(&dialog, QStringLiteral("OK"));
        QVERIFY(QFile::exists(QDir(DataFolder()).filePath(QStringLiteral("Kloofview.mdb"))));
    }

    // A name that already exists, and one that cannot be a file name inside
    // the data folder, are refused, each with its own message; no file is
    // created anywhere.
    void refusedNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("message");
        const QString exists = QStringLiteral("This database name already exists. Please supply another name.");
        const QString unusable = QStringLiteral("This name cannot be used for a database. Please supply another name.");
        // 'Lakeside' is made in the test folder by refusedNames, so these three rows show that
        // case and surrounding blanks are ignored when names are matched.
        QTest::newRow("existing name") << "Lakeside" << false << exists;
        QTest::newRow("existing name in capitals") << "LAKESIDE" << false << exists;
        QTest::newRow("existing name in another case, blanks around") << " lakeSide " << false << exists;
        // From here on, each name would climb out of the data folder, name a subfolder, start or
        // contain a dot, use a character reserved in file names, or name a device; all get the
        // same message.
        QTest::newRow("parent folder") << "../Outside" << false << unusable;
        QTest::newRow("two dots") << ".." << false << unusable;
        QTest::newRow("two dots inside") << "a..b" << false << unusable;
        QTest::newRow("slash") << "sub/Name" << false << unusable;
        QTest::newRow("backslash") << "back\\slash" << false << unusable;
        QTest::newRow("leading dot") << ".hidden" << false << unusable;
        QTest::newRow("dot inside") << "St. Mary" << false << unusable;
        QTest::newRow("question mark") << "what?" << false << unusable;
        QTest::newRow("colon") << "C:name" << false << unusable;
        QTest::newRow("device name") << "con" << false << unusable;
        // keyClicks would send Tab and Return as keys, moving focus or pressing OK, so these rows
        // insert the text as a paste.
        QTest::newRow("control character") << QStringLiteral("tab\there") << true << unusable;
        QTest::newRow("line break") << QStringLiteral("two\nlines") << true << unusable;
    }
    void refusedNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, message);
        TestFolder folder;
        folder.newDatabase(QStringLiteral("Lakeside"));
        // The 'sub' folder exists, so 'sub/Name' would point into a real folder if it were
        // accepted.
        QDir(DataFolder()).mkdir(QStringLiteral("sub"));
        // Taken after the setup, so only files the refused click creates would show as a
        // difference.
        const QStringList before = filesUnder(folder.path());
        frmDatabase& dialog = openDialog();
        if (pasted)
            nameBox(&dialog)->insert(typed);
        else
            QTest::keyClicks(nameBox(&dialog), typed);
        ClickCaption(&dialog, QStringLiteral("OK"));
        QCOMPARE(ShownTexts(), QStringList{message});
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("User Message"));
        // After a refusal the name box is cleared for a new name.
        QVERIFY(nameBox(&dialog)->text().isEmpty());
        QVERIFY(dialog.isVisible());
        QVERIFY(gDatabasePath.isEmpty());
        QCOMPARE(filesUnder(folder.path()), before);
        const QString outside = QDir(folder.path()).filePath(QStringLiteral("Outside.mdb"));
        QVERIFY(!QFile::exists(outside));
    }

    void thirtyFirstCharacterCannotBeTyped()
    {
        TestFolder folder;
        frmDatabase& dialog = openDialog();
        // Typing stops at 30 characters: the 34 typed leave the 26 capitals followed by 'abcd'.
        const QString typed = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgh");  // 34 characters
        QTest::keyClicks(nameBox(&dialog), typed);
        QCOMPARE(nameBox(&dialog)->text(), typed.left(30));
        nameBox(&dialog)->selectAll();
        nameBox(&dialog)->insert(typed);  // pasting is cut short the same way
        QCOMPARE(nameBox(&dialog)->text(), typed.left(30));
        ClickCaption(&dialog, QStringLiteral("OK"));
        // The 30-character name is used as typed, with '.mdb' added.
        QVERIFY(QFile::exists(QDir(DataFolder()).filePath(typed.left(30) + QStringLiteral(".mdb"))));
    }

    // A failed copy is reported at once; no path is set and the dialog stays.
    void failedCopy_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("errorTitle");
        QTest::newRow("template missing") << "template" << "Error : 53";
        QTest::newRow("data folder cannot be created") << "folder" << "Error : 75";
    }
    void failedCopy()
    {
        QFETCH(QString, fault);
        QFETCH(QString, errorTitle);
        TestFolder folder;
        if (fault == QLatin1String("template")) {
            // With the template gone, the copy has no source file.
            QVERIFY(QFile::remove(TemplateDatabasePath()));
        } else {
            QFile blocker(DataFolder());  // a file where the folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        frmDatabase& dialog = openDialog();
        QTest::keyClicks(nameBox(&dialog), QStringLiteral("Lakeside"));
        ClickCaption(&dialog, QStringLiteral("OK"));
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.title, errorTitle);
        // The error report names the form in which the copy failed.
        QVERIFY(box.text.contains(QStringLiteral("Location: frmDatabase")));
        QVERIFY(gDatabasePath.isEmpty());
        QVERIFY(dialog.isVisible());
        // A failed copy leaves no partial database behind.
        QVERIFY(!QFile::exists(QDir(DataFolder()).filePath(QStringLiteral("Lakeside.mdb"))));
    }

    void escapeClosesLikeTheTitleBar()
    {
        TestFolder folder;
        int outcome = -1;
        // Registered before exec, which blocks; the lambda gets the dialog once it runs modally.
        WhenModal([](QWidget* dialog) {
            QTest::keyClicks(nameBox(dialog), QStringLiteral("Lakeside"));
            // Escape must reject even after a valid name has been typed, leaving no file.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        outcome = Forms::get<frmDatabase>().exec();
        QCOMPARE(outcome, int(QDialog::Rejected));
        QVERIFY(gDatabasePath.isEmpty());
        QVERIFY(!QFile::exists(QDir(DataFolder()).filePath(QStringLiteral("Lakeside.mdb"))));
    }

    void enterCreates()
    {
        TestFolder folder;
        WhenModal([](QWidget* dialog) {
            QTest::keyClicks(nameBox(dialog), QStringLiteral("Lakeside"));
            // Return is sent to the name box itself, not to a button.
            QTest::keyClick(nameBox(dialog), Qt::Key_Return);
        });
        QCOMPARE(Forms::get<frmDatabase>().exec(), int(QDialog::Accepted));
        QCOMPARE(gDatabasePath, QDir(DataFolder()).filePath(QStringLiteral("Lakeside.mdb")));
    }

    // Enter presses the focused button; in the name box it presses OK.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("outcome");
        QTest::newRow("name box") << "txtDatabaseName" << int(QDialog::Accepted);
        QTest::newRow("OK") << "cmdOk" << int(QDialog::Accepted);
        // Exit ends with frmDatabase::ExitProgram, a result of its own and not Rejected.
        QTest::newRow("Exit") << "cmdCancel" << int(frmDatabase::ExitProgram);
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(int, outcome);
        TestFolder folder;
        WhenModal([focus](QWidget* dialog) {
            QTest::keyClicks(nameBox(dialog), QStringLiteral("Lakeside"));
            // The row's focus value must match a child's object name.
            QWidget* target = dialog->findChild<QWidget*>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
        });
        QCOMPARE(Forms::get<frmDatabase>().exec(), outcome);
        // The database exists exactly when the dialog was accepted, so Exit creates nothing.
        QCOMPARE(QFile::exists(QDir(DataFolder()).filePath(QStringLiteral("Lakeside.mdb"))),
                 outcome == int(QDialog::Accepted));
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    void exitEndsTheProgram()
    {
        TestFolder folder;
        QWidget other;  // not a window of the program: stays
        WhenModal([](QWidget* dialog) { ClickCaption(dialog, QStringLiteral("Exit")); });
        QCOMPARE(Forms::get<frmDatabase>().exec(), int(frmDatabase::ExitProgram));
        // Deferred deletes are flushed so that a form closed with deleteLater is really gone
        // before Forms is asked for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Exit leaves no frmDatabase for Forms to find.
        QVERIFY(!Forms::find<frmDatabase>());
        QVERIFY(BoxSeam::shown().isEmpty());
        QVERIFY(gDatabasePath.isEmpty());
    }
};

QTEST_MAIN(TestNewDatabase)
#include "tst_newdatabase.moc"
