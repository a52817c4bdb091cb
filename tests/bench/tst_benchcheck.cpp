// The benchmark's check of a timed job: a job that showed an error box, or
// whose output lacks the data it was given, fails its figure.
#include "JobCheck.h"
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "pages/frmPage3.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"

#include <QtTest>

class TestBenchCheck : public QObject {
    Q_OBJECT
private slots:
    void failsAJobThatSkippedItsWork_data()
    {
        QTest::addColumn<bool>("cancel");      // the printer dialog cancelled: the report, nothing printed
        QTest::addColumn<bool>("errorBox");    // printed whole, and an error report shown
        QTest::addColumn<QString>("missing");  // a text the job was given that the output lacks
        QTest::addColumn<QString>("failure");  // what the check says; empty: the job passes
        QTest::newRow("printed whole") << false << false << QString() << QString();
        QTest::newRow("printed, an error box") << false << true << QString() << QStringLiteral("box");
        QTest::newRow("cancelled: the report, no output") << true << false << QString() << QStringLiteral("box");
        QTest::newRow("data missing from the output")
            << false << false << QStringLiteral("SURNAME0999") << QStringLiteral("lacks 1 of the 3 texts");
    }
    void failsAJobThatSkippedItsWork()
    {
        QFETCH(bool, cancel);
        QFETCH(bool, errorBox);
        QFETCH(QString, missing);
        QFETCH(QString, failure);
        InstitutionFolder folder(700400100, 700400123);
        frmPage3& page = Forms::get<frmPage3>();
        page.Form_Activate();
        const JobCheck check;
        if (cancel)
            PrinterSeam::cancelNext();
        else
            PrinterSeam::confirmNext(folder.file(QStringLiteral("page-%1.pdf")));
        page.cmdPrintPage_Click();
        if (errorBox)
            ReportError(QStringLiteral("frmPage3"), QStringLiteral("Disk full"), QStringLiteral("Print Routine"), 61);
        QCOMPARE(PrinterSeam::jobFiles().size(), cancel ? 0 : 1);
        QStringList expected{page.printTitle().trimmed(), QStringLiteral("700400123")};
        if (!missing.isEmpty())
            expected << missing;
        const QString said = check.failure(PrinterSeam::jobFiles(), expected);
        if (failure.isEmpty())
            QVERIFY2(said.isEmpty(), qPrintable(said));
        else
            QVERIFY2(said.contains(failure), qPrintable(said));
        Forms::closeAll();
    }
};

QTEST_MAIN(TestBenchCheck)
#include "tst_benchcheck.moc"
