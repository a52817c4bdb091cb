#include "TestSupport.h"
#include "shell/windows/Forms.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class WindowA : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    int loads = 0, activations = 0;
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
};

class WindowB : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    int activations = 0;
    void Form_Activate() override { ++activations; }
};

class TestForms : public QObject {
    Q_OBJECT

    static void switchTo(QWidget* window)
    {
        window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }

private slots:
    void singleInstanceLoadedOnce()
    {
        TestFolder folder;
        WindowA& a = Forms::get<WindowA>();
        QCOMPARE(&Forms::get<WindowA>(), &a);
        QCOMPARE(a.loads, 1);
        QCOMPARE(a.activations, 0);  // loading is not activating
        QPointer<WindowA> guard(&a);
        a.close();
        QTRY_VERIFY(!guard);  // closing unloads
        QVERIFY(!Forms::find<WindowA>());
    }

    void activation()
    {
        TestFolder folder;
        WindowA& a = Forms::show<WindowA>();
        QCOMPARE(a.activations, 1);  // shown
        QVERIFY(QTest::qWaitForWindowActive(&a));
        QCOMPARE(a.activations, 1);  // showing and becoming active are one activation

        WindowB& b = Forms::show<WindowB>();
        QVERIFY(QTest::qWaitForWindowActive(&b));
        QCOMPARE(b.activations, 1);

        switchTo(&a);  // from another window of the program
        QCOMPARE(a.activations, 2);

        // A box of its own opens and closes: no activation.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"), QMessageBox::Ok, &a);
        box.exec();
        switchTo(&a);
        QCOMPARE(a.activations, 2);

        switchTo(&b);
        QCOMPARE(b.activations, 2);
    }

    // The run ends when the last visible window is closed, but not under a box
    // that is still up (a message shown on the way out): it ends once the box
    // is answered.
    void runEndsAfterTheLastBoxIsAnswered()
    {
        TestFolder folder;
        QObject scope;  // the timers below die with the test
        Forms::setEndRunWhenClosed(true);
        QPointer<WindowA> last(&Forms::show<WindowA>());
        QPointer<WindowB> hidden(&Forms::get<WindowB>());
        bool boxStayedUp = false, hiddenStayedLoaded = false;
        QTimer::singleShot(0, &scope, [&] {
            last->close();
            QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("t"), QStringLiteral("x"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            QTimer::singleShot(300, &scope, [&, box] {
                boxStayedUp = box && box->isVisible();
                hiddenStayedLoaded = !hidden.isNull();
                if (box)
                    box->accept();
            });
            box->exec();
        });
        QTimer::singleShot(5000, &scope, [] { QCoreApplication::exit(1); });  // never hang
        const int code = QCoreApplication::exec();
        Forms::setEndRunWhenClosed(false);
        QCOMPARE(code, 0);
        QVERIFY(boxStayedUp);
        QVERIFY(hiddenStayedLoaded);
        QTRY_VERIFY(!hidden && !last);
    }

    void closeAllClosesHiddenWindows()
    {
        TestFolder folder;
        QPointer<WindowA> hidden(&Forms::get<WindowA>());
        QPointer<WindowB> shown(&Forms::show<WindowB>());
        Forms::closeAll();
        QTRY_VERIFY(!hidden && !shown);
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
