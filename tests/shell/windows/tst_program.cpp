// An error that escapes a routine without a handler of its own: reported
// with the window it happened in, and the program runs on.
#include "shell/modules/AppError.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Program.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        BoxSeam::setEnabled(true);
        BoxSeam::clear();
    }

    // A click whose handler fails, then a call queued for the event loop
    // that fails: each is reported once, and the window still works.
    void escapedErrorsAreReported()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("frmSomeWindow"));
        auto* button = new QPushButton(QStringLiteral("Go"), &window);
        (new QVBoxLayout(&window))->addWidget(button);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, &window, [&clicks] {
            if (++clicks == 1)
                throw AppError(3021, QStringLiteral("No current record."));
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(BoxSeam::shown().size(), 1);
        const QString text = BoxSeam::shown().first().text;
        QVERIFY2(text.contains(QStringLiteral("No current record.")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Location: frmSomeWindow")), qPrintable(text));

        QMetaObject::invokeMethod(
            button, [] { throw std::runtime_error("disk I/O error"); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QCOMPARE(BoxSeam::shown().size(), 2);
        QVERIFY(BoxSeam::shown().last().text.contains(QStringLiteral("disk I/O error")));

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
        QCOMPARE(BoxSeam::shown().size(), 2);
    }
};

int main(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);
    TestProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_program.moc"
