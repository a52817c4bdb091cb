/*
 * Tests of the message-box wrappers `UserMessage`, `UserQuestion`, `UserWarning`, `ReportError`
 * and `PlainMessage`. Before each slot, `init` turns `BoxSeam` on and clears it. Each wrapper call
 * then records a `ShownBox` and takes any queued answer, and the test reads back the box's title,
 * text, buttons, picture and default button. The last case turns the seam off, opens a real
 * `QMessageBox` and answers it from a timer.
 */
#include "TestSupport.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestMsgBox : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Qt runs `init` before every test slot, so no recorded box or queued answer carries over
        // from one case to the next.
        BoxSeam::setEnabled(true);
        BoxSeam::clear();
    }

    void boxes_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("picture");
        QTest::addColumn<bool>("result");
        // The pictures are stored as plain ints so that they fit an `int` data column. `boxes`
        // converts them back for the comparison.
        const int message = int(BoxPicture::Message), question = int(BoxPicture::Question),
                  stop = int(BoxPicture::Stop);
        QTest::newRow("message") << "message" << 0 << "User Message" << 64 << message << true;
        QTest::newRow("question yes") << "question" << MsgBox::Yes << "User Question?" << 324 << question << true;
        QTest::newRow("question no") << "question" << MsgBox::No << "User Question?" << 324 << question << false;
        // With no answer queued, the question returns false, the same as answering No.
        QTest::newRow("question default") << "question" << 0 << "User Question?" << 324 << question << false;
        QTest::newRow("warning yes") << "warning" << MsgBox::Yes << "User Warning" << 324 << stop << true;
        QTest::newRow("warning no") << "warning" << MsgBox::No << "User Warning" << 324 << stop << false;
    }

    void boxes()
    {
        QFETCH(QString, which);
        QFETCH(int, answer);
        QFETCH(QString, title);
        QFETCH(int, buttons);
        QFETCH(int, picture);
        QFETCH(bool, result);
        if (answer)
            BoxSeam::queueAnswer(answer);
        // `got` starts true because `UserMessage` returns nothing, and the message row expects
        // true.
        bool got = true;
        if (which == QLatin1String("message"))
            UserMessage(QStringLiteral("Please select a database."));
        else if (which == QLatin1String("question"))
            got = UserQuestion(QStringLiteral("Go on?"));
        else
            got = UserWarning(QStringLiteral("Go on?"));
        QCOMPARE(got, result);
        // Each wrapper call must record exactly one box.
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.title, title);
        QCOMPARE(box.buttons, buttons);
        QCOMPARE(int(box.picture), picture);
        // The button codes are compared as raw numbers. A box with code 64 must default to Ok, and
        // every other box to No.
        QCOMPARE(box.defaultButton, buttons == 64 ? MsgBox::Ok : MsgBox::No);
    }

    void reportError_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("title");
        QTest::newRow("ordinary") << "Syntax error" << 3075.0 << "Error : 3075";
        QTest::newRow("empty description") << "" << 5.0 << "Error : 5";
        // A large negative number must appear with its sign and all its digits, with no exponent.
        QTest::newRow("negative") << "Unspecified" << -2147467259.0 << "Error : -2147467259";
    }

    void reportError()
    {
        QFETCH(QString, description);
        QFETCH(double, number);
        QFETCH(QString, title);
        // The description, location and procedure go into the text on separate lines joined by CR
        // LF.
        ReportError(QStringLiteral("frmPage8"), description, QStringLiteral("SavePage Routine"), number);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.title, title);
        QCOMPARE(box.text, QStringLiteral("Error Description: ") + description
                               + QStringLiteral("\r\nLocation: frmPage8\r\nProcedure: SavePage Routine"));
        QCOMPARE(box.buttons, 64);
        QCOMPARE(box.picture, BoxPicture::Error);
    }

    void plainMessage()
    {
        PlainMessage(QStringLiteral("Please enter a Database name."));
        QCOMPARE(BoxSeam::shown().first().title, ApplicationTitle());
        QCOMPARE(BoxSeam::shown().first().picture, BoxPicture::None);
        // A plain message carries the application title, no picture and button code 0.
        QCOMPARE(BoxSeam::shown().first().buttons, 0);
    }

    // Without the seam a real box opens: No is its default button and it
    // carries our own picture.
    void realBoxDefaultsToNo()
    {
        BoxSeam::setEnabled(false);
        bool checked = false;
        // `UserWarning` blocks until its box closes, so the checks run from a zero-delay timer.
        // That timer fires inside the box's own event loop, while the box is the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("User Warning"));
            QVERIFY(!box->iconPixmap().isNull());
            // The mnemonic ampersand is stripped because the button text may carry one.
            QCOMPARE(box->defaultButton()->text().remove(QLatin1Char('&')), QStringLiteral("No"));
            checked = true;
            // Return presses the default button, No, so `UserWarning` must return false. `checked`
            // proves the timer body really ran.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(UserWarning(QStringLiteral("Leave?")), false);
        QVERIFY(checked);
        // The seam is turned back on for any slot that follows; `init` also does this before each
        // slot.
        BoxSeam::setEnabled(true);
    }
};

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
