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
