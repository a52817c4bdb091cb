/*
 * Checks the about box: its texts, fonts, buttons and picture, how it closes from the keyboard,
 * how it opens from the start-up window, and what its System Info button does. Each test makes its
 * own TestFolder. WhenModal handlers act on the box while it runs modally. PathOverride controls
 * which System Info tool can be found on PATH. BoxSeam and ShownTexts report the message boxes
 * that were raised.
 */
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmSelectDatabase.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns a "<missing name>" text instead of dereferencing null, so a failed QCOMPARE names the
// absent label rather than crashing the test.
QString labelText(QWidget* window, const char* name)
{
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

// PATH set for the length of a test.
class PathOverride {
public:
    // Saves PATH on construction and restores it in the destructor, so the override lasts exactly
    // as long as the object's scope.
    explicit PathOverride(const QByteArray& path) : mSaved(qgetenv("PATH")) { qputenv("PATH", path); }
    ~PathOverride() { qputenv("PATH", mSaved); }

private:
    QByteArray mSaved;
};

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    // Run once before all tests, so settings from one run of the program never leak into these
    // checks.
    void initTestCase() { IsolateUserSettings(); }

    void texts()
    {
        TestFolder folder;
        frmAbout& about = Forms::show<frmAbout>();
        QCOMPARE(about.windowTitle(), QStringLiteral("About EKZ Annual Survey"));
        QVERIFY(about.isModal());
        QCOMPARE(labelText(&about, "Label3"), QStringLiteral(" Ulmaric (EKZ) Annual Survey Utility 2012 "));
        QCOMPARE(labelText(&about, "Label1"), QStringLiteral("Version 14 October 2012"));
        QCOMPARE(labelText(&about, "Label4"), QStringLiteral("Disclaimer:"));
        const QString disclaimer = labelText(&about, "lblDisclaimer");
        QCOMPARE(disclaimer, frmAbout::DisclaimerText());
        // The double spaces after "kind," and "error free," are checked on their own, so the
        // disclaimer must keep that exact spacing.
        QVERIFY(disclaimer.contains(QStringLiteral("kind,  ")));
        QVERIFY(disclaimer.contains(QStringLiteral("error free,  ")));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label4"))->font().family(), QStringLiteral("Arial"));
        QVERIFY(about.findChild<QLabel*>(QStringLiteral("Label4"))->font().bold());
        // Label4 alone is bold; the other three must be Arial and not bold, and QVERIFY2 reports
        // the label that fails.
        for (const char* name : {"Label3", "Label1", "lblDisclaimer"}) {
            const QFont font = about.findChild<QLabel*>(QString::fromLatin1(name))->font();
            QCOMPARE(font.family(), QStringLiteral("Arial"));
            QVERIFY2(!font.bold(), name);
        }
        QVERIFY(ButtonByCaption(&about, QStringLiteral("OK")));
        QAbstractButton* sysInfo = ButtonByCaption(&about, QStringLiteral("&System Info..."));
        QVERIFY(sysInfo);
        // The "&S" in the caption is what gives the button its Alt+S shortcut.
        QCOMPARE(sysInfo->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
        QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().size(), QSize(424, 314));
    }

    void enterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapeClose()
    {
        QFETCH(int, key);
        TestFolder folder;
        bool wasUp = false;
        // The handler runs while exec() is blocking: it records that the modal window was the
        // about box, then sends the row's key.
        WhenModal([&wasUp, key](QWidget* dialog) {
            wasUp = dialog->objectName() == QLatin1String("frmAbout");
            QTest::keyClick(dialog, Qt::Key(key));
        });
        // A QPointer is used because closing may delete the box, so the check afterwards accepts
        // either a deleted box or a hidden one.
        QPointer<frmAbout> about = &Forms::get<frmAbout>();
        about->exec();
        QVERIFY(wasUp);
        QVERIFY(!about || !about->isVisible());
    }

    // Enter presses the focused button: OK closes the box, System Info starts
    // the tool (here: there is none) and the box stays.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("closes");
        QTest::newRow("OK") << "cmdOK" << true;
        QTest::newRow("System Info") << "cmdSysInfo" << false;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, focus);
        QFETCH(bool, closes);
        TestFolder folder;
        // An empty PATH leaves no System Info tool to find, so that button can only show the
        // unavailable message.
        PathOverride path("");
        bool closed = false;
        WhenModal([focus, &closed](QWidget* dialog) {
            QWidget* target = dialog->findChild<QWidget*>(focus);
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            // Visibility is read right after the key press; a box still up is closed by hand so
            // that exec() returns.
            closed = !dialog->isVisible();
            if (!closed)
                dialog->close();
        });
        Forms::get<frmAbout>().exec();
        QCOMPARE(closed, closes);
        // The OK row expects no message at all, and the System Info row expects exactly the one
        // unavailable message.
        QCOMPARE(ShownTexts(), closes ? QStringList() : QStringList{QStringLiteral("System Information Is Unavailable At This Time")});
    }

    void openedFromTheStartUpWindow()
    {
        TestFolder folder;
        auto& start = Forms::show<frmSelectDatabase>();
        QString title;
        WhenModal([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            // Answering the about box with OK lets the Disclaimer click return, after which the
            // start-up window must still be shown.
            ClickCaption(dialog, QStringLiteral("OK"));
        });
        ClickCaption(&start, QStringLiteral("Disclaimer"));
        QCOMPARE(title, QStringLiteral("About EKZ Annual Survey"));
        QVERIFY(start.isVisible());
    }

    void systemInformationUnavailable()
    {
        TestFolder folder;
        PathOverride path("");
        frmAbout& about = Forms::show<frmAbout>();
        ClickCaption(&about, QStringLiteral("&System Info..."));
        // Exactly one box is recorded, and it must carry the program's title, no picture and an OK
        // button only, while the about box stays open.
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.text, QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(box.title, ApplicationTitle());
        QCOMPARE(int(box.picture), int(BoxPicture::None));
        QCOMPARE(box.buttons, MsgBox::OkOnly);
        QVERIFY(about.isVisible());
    }

    void systemInformationToolIsStarted()
    {
        TestFolder folder;
        QTemporaryDir tools;
        const QString marker = tools.filePath(QStringLiteral("started"));
        // The script takes the name of the last tool in SystemInfoTools and lives in the temporary
        // folder, which becomes the only PATH entry, so the search must return this file.
        const QString tool = tools.filePath(frmAbout::SystemInfoTools().last());
        QFile script(tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho started > '" + marker.toLocal8Bit() + "'\n");
        script.close();
        // Owner execute permission makes the script runnable as a tool.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        PathOverride path(tools.path().toLocal8Bit());
        QCOMPARE(frmAbout::FindSystemInfoTool(), tool);
        frmAbout& about = Forms::show<frmAbout>();
        ClickCaption(&about, QStringLiteral("&System Info..."));
        // No message may appear once a tool is found; the marker file may be written only after
        // the click returns, so QTRY_VERIFY polls for it.
        QVERIFY(BoxSeam::shown().isEmpty());
        QTRY_VERIFY(QFile::exists(marker));
    }
};

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
