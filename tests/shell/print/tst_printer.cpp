// The printer and its printer dialog, printing through the test seam to PDF
// files that are read back with poppler's pdftotext and pdfinfo.
#include "TestSupport.h"
#include "shell/modules/AppError.h"
#include "shell/print/Printer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the program's standard output, or an empty string when it does not finish within 20
// seconds or exits non-zero; the callers' patterns then find no match and they return their own
// failure values.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Reads the page count from pdfinfo's "Pages:" line, giving -1 when pdfinfo fails, so a page-count
// comparison fails instead of passing by accident.
int pdfPages(const QString& file)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(run(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// "portrait" or "landscape" from pdfinfo's page size.
QString pdfOrientation(const QString& file)
{
    // Compares width with height, so A4 at 595 x 842 points gives "portrait"; a square page counts
    // as "landscape".
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)"))
                       .match(run(QStringLiteral("pdfinfo"), {file}));
    if (!m.hasMatch())
        return QString();
    return m.captured(1).toDouble() < m.captured(2).toDouble() ? QStringLiteral("portrait") : QStringLiteral("landscape");
}

// Left and top of a word on the first page, in points.
QPointF wordPosition(const QString& file, const QString& word)
{
    // With -bbox each word carries xMin and yMin attributes; only the first matching word is used,
    // and a missing word gives (-1, -1), which the callers' x() > 0 checks reject.
    const QString html = PdfText(file, QStringLiteral("-bbox"));
    const auto m = QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>%1</word>")
                                          .arg(QRegularExpression::escape(word)))
                       .match(html);
    return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
}

// Queues a confirmation with the output pattern before showing the dialog, so the seam answers it;
// since DialogCancelRaises is set, a dialog that ends cancelled throws AppError rather than
// leaving the test to print with no job set up.
void confirmDialog(const QString& pattern)
{
    PrinterSeam::confirmNext(pattern);
    PrinterDialog cd1;
    cd1.DialogCancelRaises = true;
    cd1.ShowPrinterDialog();
}

// Printer is a single shared instance, so the font settings made here carry into later output;
// bold is switched off at the end for that reason, and the cursor X is set again before the title
// because each printed line returns X to 0.
void header(const QString& number, const QString& title)
{
    Printer& p = Printer::instance();
    p.PrinterFontSize(12);
    p.PrinterFontBold(true);
    p.PrinterFontName(QStringLiteral("Times New Roman"));
    p.PrinterCursorX(500);
    p.PrinterCursorY(130);
    p.PrintTextLine(QStringLiteral(" Campus EMIS NUMBER: ") + number);
    p.PrintTextLine();
    p.PrinterCursorX(500);
    p.PrintTextLine(title);
    p.PrintTextLine();
    p.PrinterFontBold(false);
}

}  // namespace

// Every slot drives the shared Printer; init empties the folder and the seam first, so each test's
// job numbering starts again at job1.pdf.
class TestPrinter : public QObject {
    Q_OBJECT

private:
    QTemporaryDir mDir;
    // %1 in the pattern is filled with the job's number within the current dialog, giving
    // job1.pdf, job2.pdf.
    QString pattern() const { return mDir.filePath(QStringLiteral("job%1.pdf")); }
    QStringList pdfsInDir() const { return QDir(mDir.path()).entryList({QStringLiteral("*.pdf")}); }

private slots:
    void init()
    {
        QVERIFY(mDir.isValid());
        // pdfsInDir checks in later tests rely on the folder starting empty.
        for (const QString& f : pdfsInDir())
            QFile::remove(mDir.filePath(f));
        PrinterSeam::setEnabled(true);
        PrinterSeam::clear();
    }

    // The job becomes active with the first printed line; the empty lines add no text, leaving
    // exactly two non-empty lines on one page.
    void headerLinesPrintInOrder()
    {
        confirmDialog(pattern());
        header(QStringLiteral("400123456"), QStringLiteral("   2.5 Student enrolment"));
        QVERIFY(Printer::instance().JobActive());
        Printer::instance().EndPrintJob();
        QVERIFY(!Printer::instance().JobActive());

        QCOMPARE(PrinterSeam::jobFiles(), QStringList{mDir.filePath(QStringLiteral("job1.pdf"))});
        QCOMPARE(PrinterSeam::dialogsShown(), 1);
        QStringList lines;
        for (const QString& line : PdfText(PrinterSeam::jobFiles().first()).split('\n'))
            if (!line.trimmed().isEmpty())
                lines << line;
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].trimmed(), QStringLiteral("Campus EMIS NUMBER: 400123456"));
        QCOMPARE(lines[1].trimmed(), QStringLiteral("2.5 Student enrolment"));
        QCOMPARE(pdfPages(PrinterSeam::jobFiles().first()), 1);
    }

    // With nothing queued the seam treats the dialog as cancelled, so both rows of each raises
    // value expect the same outcome.
    void cancelledDialog_data()
    {
        QTest::addColumn<bool>("queueCancel");
        QTest::addColumn<bool>("raises");
        QTest::newRow("cancel raises") << true << true;
        QTest::newRow("cancel sets Cancelled") << true << false;
        QTest::newRow("nothing queued raises") << false << true;
        QTest::newRow("nothing queued sets Cancelled") << false << false;
    }

    void cancelledDialog()
    {
        QFETCH(bool, queueCancel);
        QFETCH(bool, raises);
        if (queueCancel)
            PrinterSeam::cancelNext();
        PrinterDialog cd1;
        cd1.DialogCancelRaises = raises;
        bool thrown = false;
        try {
            cd1.ShowPrinterDialog();
        } catch (const AppError& e) {
            thrown = true;
            QCOMPARE(e.number(), ErrorNumber::PrinterCancel);
            QCOMPARE(e.description(), QStringLiteral("Cancel was selected."));
        }
        QCOMPARE(thrown, raises);
        // Cancelled is set only when the dialog does not raise; either way no print job is
        // started.
        QCOMPARE(cd1.Cancelled(), !raises);
        QCOMPARE(PrinterSeam::dialogsShown(), 1);
        QVERIFY(!Printer::instance().JobActive());
    }

    // The dialog resets orientation to 1 (portrait); a change made before the first output applies
    // to the current job, one made during a job waits for the next job, and one made between jobs
    // is lost at the next dialog, which is why files[2] is portrait.
    void orientationHoldsForTheJob()
    {
        Printer& p = Printer::instance();
        confirmDialog(pattern());
        QCOMPARE(p.PrinterOrientation(), 1);
        const int portraitRight = p.PrinterPageRight();
        p.PrinterOrientation(2);
        QVERIFY(p.PrinterPageRight() > p.PrinterPageBottom());
        p.PrintTextLine(QStringLiteral("first"));
        QVERIFY(p.PrinterPageRight() > portraitRight);
        QVERIFY(p.PrinterPageRight() > p.PrinterPageBottom());
        p.PrinterOrientation(1);  // during the job: applies to the next job
        p.StartPrinterPage();
        p.PrintTextLine(QStringLiteral("second"));
        p.EndPrintJob();
        p.PrintTextLine(QStringLiteral("third"));
        p.EndPrintJob();
        p.PrinterOrientation(2);  // holds until the next dialog
        confirmDialog(mDir.filePath(QStringLiteral("after%1.pdf")));
        p.PrintTextLine(QStringLiteral("fourth"));
        p.EndPrintJob();

        const QStringList files = PrinterSeam::jobFiles();
        QCOMPARE(files.size(), 3);
        QCOMPARE(pdfOrientation(files[0]), QStringLiteral("landscape"));
        // Two pages: "first" on one, then the page break followed by "second" on the next.
        QCOMPARE(pdfPages(files[0]), 2);
        QCOMPARE(pdfOrientation(files[1]), QStringLiteral("portrait"));
        // Each dialog restarts the number in its own pattern, so the first job after it is
        // after1.pdf.
        QCOMPARE(files[2], mDir.filePath(QStringLiteral("after1.pdf")));
        QCOMPARE(pdfOrientation(files[2]), QStringLiteral("portrait"));
    }

    // A page break only adds a page when text follows it: "tb" and "tbe" stay at one page, and the
    // trailing break of "ttbttbttb" adds none, giving three.
    void pageBreaks_data()
    {
        // t: a text line, b: StartPrinterPage, e: an empty PrintTextLine
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("pages");
        QTest::newRow("break at the end") << "tb" << 1;
        QTest::newRow("break then text") << "tbt" << 2;
        QTest::newRow("break before any output") << "bt" << 1;
        QTest::newRow("break then empty line") << "tbe" << 1;
        QTest::newRow("one record per page") << "ttbttbttb" << 3;
    }

    void pageBreaks()
    {
        QFETCH(QString, steps);
        QFETCH(int, pages);
        Printer& p = Printer::instance();
        confirmDialog(pattern());
        int n = 0;
        for (QChar step : steps) {
            if (step == 't')
                p.PrintTextLine(QStringLiteral("line%1").arg(++n));
            else if (step == 'b')
                p.StartPrinterPage();
            else
                p.PrintTextLine();
        }
        p.EndPrintJob();
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        QCOMPARE(pdfPages(PrinterSeam::jobFiles().first()), pages);
        // Every text line appears once in the output, whatever the breaks.
        QCOMPARE(PdfText(PrinterSeam::jobFiles().first()).count(QStringLiteral("line")), n);
    }

    // Empty lines move the cursor down without opening a job, a page break with no job stays
    // inactive, and ending it writes no file at all.
    void jobWithoutOutputWritesNothing()
    {
        Printer& p = Printer::instance();
        confirmDialog(pattern());
        p.PrinterCursorY(100);
        p.PrintTextLine();
        QVERIFY(p.PrinterCursorY() > 100);
        p.StartPrinterPage();
        QVERIFY(!p.JobActive());
        p.EndPrintJob();
        QVERIFY(PrinterSeam::jobFiles().isEmpty());
        QVERIFY(pdfsInDir().isEmpty());
    }

    // Aborting drops every page of the active job without leaving a file; the next output still
    // starts a job under the same dialog, with no second dialog needed.
    void abortLeavesNothing()
    {
        Printer& p = Printer::instance();
        confirmDialog(pattern());
        p.PrintTextLine(QStringLiteral("discarded"));
        p.StartPrinterPage();
        QVERIFY(p.JobActive());
        p.AbortPrintJob();
        QVERIFY(!p.JobActive());
        QVERIFY(pdfsInDir().isEmpty());

        p.PrintTextLine(QStringLiteral("kept"));
        p.EndPrintJob();
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QString file = PrinterSeam::jobFiles().first();
        QCOMPARE(pdfsInDir(), QStringList{QFileInfo(file).fileName()});
        QCOMPARE(PdfText(file).trimmed(), QStringLiteral("kept"));
        QCOMPARE(pdfPages(file), 1);
    }

    // One dialog serves several jobs, each written to its own numbered file.
    void twoJobsAfterOneDialog()
    {
        Printer& p = Printer::instance();
        confirmDialog(pattern());
        p.PrintTextLine(QStringLiteral("frmPage2"));
        p.EndPrintJob();
        p.PrintTextLine(QStringLiteral("frmHostels"));
        p.EndPrintJob();
        QCOMPARE(PrinterSeam::dialogsShown(), 1);
        QCOMPARE(PrinterSeam::jobFiles(),
                 (QStringList{mDir.filePath(QStringLiteral("job1.pdf")), mDir.filePath(QStringLiteral("job2.pdf"))}));
        QCOMPARE(PdfText(PrinterSeam::jobFiles()[0]).trimmed(), QStringLiteral("frmPage2"));
        QCOMPARE(PdfText(PrinterSeam::jobFiles()[1]).trimmed(), QStringLiteral("frmHostels"));
    }

    // Printer positions are in twips, 1440 to the inch, so 1440 is one inch or 72 points.
    void textAndDeviceContextShareTwips()
    {
        Printer& p = Printer::instance();
        confirmDialog(pattern());
        p.PrinterFontName(QStringLiteral("Times New Roman"));
        p.PrinterFontSize(12);
        p.PrinterCursorX(1440);
        p.PrinterCursorY(1440);
        p.PrintTextLine(QStringLiteral("Cursor"));
        QCOMPARE(p.PrinterCursorX(), 0.0);
        const double lineHeight = p.PrinterCursorY() - 1440;
        // A 12-point line is 240 twips before leading; the upper bound of 320 allows for the
        // font's line spacing.
        QVERIFY2(lineHeight > 240 && lineHeight < 320, qPrintable(QString::number(lineHeight)));

        // What a grid does: twips converted by the device's resolution, the
        // origin at the top left of the printable area.
        QPainter* dc = p.PrinterDeviceContext();
        QVERIFY(dc && dc->isActive());
        const double dpiX = dc->device()->logicalDpiX(), dpiY = dc->device()->logicalDpiY();
        // Page right and bottom are the device size in twips, truncated by int: 4800 pixels at 600
        // dpi give 11520 twips.
        QCOMPARE(p.PrinterPageRight(), int(dc->device()->width() * 1440.0 / dpiX));
        QCOMPARE(p.PrinterPageBottom(), int(dc->device()->height() * 1440.0 / dpiY));
        QFont f(QStringLiteral("Times New Roman"));
        f.setPointSize(12);
        dc->setFont(f);
        // The rectangle's origin converts twips to pixels: 1440 twips times dpi over 1440 is one
        // inch, and 2880 twips is two inches, one inch below the cursor text.
        dc->drawText(QRectF(1440 * dpiX / 1440, 2880 * dpiY / 1440, 5000, 1000), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Context"));
        p.EndPrintJob();

        const QString file = PrinterSeam::jobFiles().value(0);
        const QPointF cursor = wordPosition(file, QStringLiteral("Cursor"));
        const QPointF context = wordPosition(file, QStringLiteral("Context"));
        QVERIFY(cursor.x() > 0 && context.x() > 0);
        QVERIFY2(qAbs(cursor.x() - context.x()) < 1.0, qPrintable(QStringLiteral("%1 %2").arg(cursor.x()).arg(context.x())));
        // The two words share their left edge, and "Context" lies 72 points (1440 twips) below
        // "Cursor".
        QVERIFY2(qAbs(context.y() - cursor.y() - 72.0) < 1.0, qPrintable(QStringLiteral("%1 %2").arg(cursor.y()).arg(context.y())));
    }

    // The target file only fails when the first output starts the job, not at the dialog; the
    // error names the expanded file name and leaves no job active.
    void unwritableTargetFailsCleanly()
    {
        Printer& p = Printer::instance();
        confirmDialog(QStringLiteral("/nonexistent-folder/job%1.pdf"));
        try {
            p.PrintTextLine(QStringLiteral("nowhere"));
            QFAIL("no error raised");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), ErrorNumber::PrintFailed);
            QVERIFY(e.description().contains(QStringLiteral("/nonexistent-folder/job1.pdf")));
        }
        QVERIFY(!p.JobActive());

        // The printer is still usable after the next dialog.
        confirmDialog(pattern());
        p.PrintTextLine(QStringLiteral("recovered"));
        p.EndPrintJob();
        QCOMPARE(PdfText(PrinterSeam::jobFiles().value(0)).trimmed(), QStringLiteral("recovered"));
    }
};

QTEST_MAIN(TestPrinter)
#include "tst_printer.moc"
