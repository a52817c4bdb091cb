// GridSheet on paper: drawn from its data and layout into a PDF and read
// back with pdftotext.
#include "PrintCheck.h"
#include "TestSupport.h"
#include "shell/grid/GridModel.h"
#include "shell/grid/GridSheet.h"
#include "shell/print/Printer.h"

#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Paper {
    int right = 0, bottom = 0;  // twips of the printable area
};

Paper paperOf(QPrinter& printer)
{
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    return {int(area.width() * 1440.0 / printer.logicalDpiX()), int(area.height() * 1440.0 / printer.logicalDpiY())};
}

// Prints `pages` printed pages of the grid (all when 0), one per paper page,
// and returns the text of each paper page. pagesCounted: CountPrinterPages.
QStringList printSheet(const GridSheet& grid, const QString& file, int left, int top, int* pagesCounted = nullptr,
                       QPageSize::PageSizeId size = QPageSize::A4)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(size));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&printer);
    const Paper paper = paperOf(printer);
    const int count = grid.CountPrinterPages(&painter, left, top, paper.right, paper.bottom);
    if (pagesCounted)
        *pagesCounted = count;
    for (int p = 1; p <= count; ++p) {
        if (p > 1)
            printer.newPage();
        grid.DrawSheetToPrinter(&painter, left, top, paper.right, paper.bottom, p);
    }
    painter.end();
    return PdfPages(file);
}

// The NC(V) page grid: 14 columns by 23 rows, column A hidden, totals.
SheetLayout ncvLayout()
{
    SheetLayout L(14, 23);
    L.hideCol(1);
    L.colWidth(1, 0).colWidth(2, 6).colWidth(3, 34);
    for (int c = 4; c <= 14; ++c)
        L.colWidth(c, 7);
    L.sheet().locked().back(HeaderGrey);
    L.cells("B1:B3").span().text("3.8").bold();
    L.cells("C1:N1").span().wrap().bold().text(
        "Student Registration in NC(V) Level 2 programmes by Population Group, Gender and NC(V) programmes.");
    L.cells("C2:C3").span().text("NC (V) Programmes");
    L.cells("N2:N3").span().text("TOTAL").bold();
    L.cells("D4:M22").number(0, 9999).locked(false).back(CellWhite);
    L.cells("N4:N22").formula("SUM(D:M)");
    L.cells("D23:M23").formula("SUM(4:22)");
    L.cell(14, 23).formula("SUM(N4:N22)");
    for (int r = 4; r <= 22; ++r)
        L.cell(3, r).text(QStringLiteral("Programme %1").arg(r - 3));
    return L;
}

// The column width, in characters of the sheet's font, that makes a column
// `twips` wide.
double charsFor(const GridSheet& grid, double twips)
{
    const QFont font = static_cast<const GridModel*>(grid.model())->font();
    return (twips - 60) / TwipsMetrics(font).horizontalAdvance(QLatin1Char('0'));
}

// A sheet of two columns: a text cell between a text above and one below,
// and a neighbour with a text on its right.
SheetLayout textBetween(double width, const QString& text, bool wrap)
{
    SheetLayout L(2, 3);
    L.colWidth(1, width).colWidth(2, 12);
    L.cell(1, 1).text(QStringLiteral("Above"));
    auto middle = L.cell(1, 2).text(text);
    if (wrap)
        middle.wrap();
    L.cell(2, 2).text(QStringLiteral("Neighbour"));
    L.cell(1, 3).text(QStringLiteral("Below"));
    return L;
}

// The cell of the first printed word `word` (the smallest rectangle the
// file strokes around it) and its page; page 0 when there is no such word.
struct PrintedCell {
    int page = 0;
    QRectF box;
};
PrintedCell cellOf(const QString& pdf, const QString& word)
{
    for (const PdfWord& printed : PdfWords(pdf)) {
        if (printed.text != word)
            continue;
        PrintedCell found{printed.page, {}};
        for (const PdfStroke& stroke : PdfStrokes(pdf))
            if (stroke.page == printed.page && stroke.box.contains(printed.box.center())
                && (found.box.isNull() || stroke.box.height() < found.box.height()))
                found.box = stroke.box;
        return found;
    }
    return {};
}

} // namespace

class TestGridPrint : public QObject {
    Q_OBJECT
private:
    QTemporaryDir mDir;

    // Under a line "Heading", the sheets whole at left 300, each at its top
    // or below the one before (as the pages print their grids), through the
    // printer of the run, printed to a file on Letter paper with 6.35 mm
    // margins.
    QString printStacked(const QList<QPair<const GridSheet*, int>>& sheets, const QString& name)
    {
        PrinterSeam::setEnabled(true);
        PrinterSeam::clear();
        const QString pdf = mDir.filePath(name);
        PrinterSeam::confirmFilePrinter(pdf, QPageSize::Letter, 6.35);
        PrinterDialog cd1;
        cd1.ShowPrinterDialog();
        Printer& printer = Printer::instance();
        printer.PrinterCursorX(500);
        printer.PrinterCursorY(130);
        printer.PrintTextLine(QStringLiteral("Heading"));
        SheetStack stack;
        for (const auto& [sheet, top] : sheets)
            stack.draw(*sheet, printer.PrinterDeviceContext(), 300, top, printer.PrinterPageRight(),
                       printer.PrinterPageBottom());
        printer.EndPrintJob();
        return pdf;
    }
    // The grid whole at `top`.
    QString printWhole(const GridSheet& grid, const QString& name, int top)
    {
        return printStacked({qMakePair(&grid, top)}, name);
    }

private slots:
    void declaredLayoutPrintsWhole()
    {
        SheetLayout L(6, 6);
        L.colWidths(1, {8, 30, 12, 6, 8, 10});
        L.hideCol(5);
        L.sheet().locked();
        L.cells("A1:F1").span().text("Hostel Accommodation Register").bold().back(HeaderGrey);
        L.cells("A2:A3").span().text("1.15\nvertical").vertical();
        L.cell(2, 2).text("Line one\nLine two");
        L.cell(2, 3).wrap().text("A long caption that wraps over more than one line of its own cell");
        L.cell(3, 2).text("Alpha row");
        L.cell(3, 3).text("Bravo row");
        L.cell(3, 4).text("Charlie row");
        L.cell(4, 2).check().locked(false);
        L.cell(4, 3).check().locked(false);
        L.cell(5, 2).text("SECRETHIDDEN");
        L.cell(6, 4).number(0, 999).back(UnsavedYellow);
        L.rowHeight(5, 60);     // a thin separator row
        L.rowHeight(6, 900);    // a tall signature row
        L.cell(2, 6).text("Signature of Staff Member");
        GridSheet grid(QStringLiteral("gridPrint"));
        grid.applyLayout(L);
        grid.SetCellText(4, 2, "1");
        grid.SetCellText(6, 4, 12345);

        int counted = 0;
        const QStringList pages = printSheet(grid, mDir.filePath("layout.pdf"), 300, 1200, &counted);
        QCOMPARE(counted, 1);
        QCOMPARE(pages.size(), 1);
        const QString text = pages.first();
        for (const char* expected : {"Hostel Accommodation Register", "1.15", "vertical", "Line one", "Line two", "wraps", "Alpha row",
                                     "Bravo row", "Charlie row", "12345", "Signature of Staff Member"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        QVERIFY(!text.contains(QLatin1String("SECRETHIDDEN")));
        // Rows in order.
        QVERIFY(text.indexOf("Alpha row") < text.indexOf("Bravo row"));
        QVERIFY(text.indexOf("Bravo row") < text.indexOf("Charlie row"));
        QVERIFY(text.indexOf("Charlie row") < text.indexOf("Signature"));
        // The ticked check box shows an X, the other none.
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\bX\\b"))), 1);
    }

    void pageGridsFitTheirPage_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("A4") << int(QPageSize::A4);
        QTest::newRow("Letter") << int(QPageSize::Letter);
    }
    void pageGridsFitTheirPage()
    {
        QFETCH(int, size);
        GridSheet grid(QStringLiteral("gridNCV"));
        grid.applyLayout(ncvLayout());
        grid.SetCellText(4, 4, 11);
        grid.SetCellText(13, 22, 22);
        int counted = 0;
        const QStringList pages =
            printSheet(grid, mDir.filePath("ncv.pdf"), 300, 1200, &counted, QPageSize::PageSizeId(size));
        QCOMPARE(counted, 1);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains("Programme 1 "));
        QVERIFY(pages.first().contains("Programme 19"));
        QVERIFY(pages.first().contains("TOTAL"));
        QVERIFY(pages.first().contains("33"));  // the grand total, in the last column

        // A sheet far wider than the paper fits its width: scaled down to the
        // smallest text, its columns narrowed.
        SheetLayout wide(30, 30);
        for (int c = 1; c <= 30; ++c) {
            wide.colWidth(c, 12);
            wide.cell(c, 1).text(QStringLiteral("C%1").arg(c));
        }
        grid.applyLayout(wide);
        const QStringList widePages = printSheet(grid, mDir.filePath("wide.pdf"), 300, 1200, &counted);
        QCOMPARE(counted, 1);
        QVERIFY(widePages.value(0).contains("C1 "));
        QVERIFY(widePages.value(0).contains("C30"));
        for (const PdfWord& word : PdfWords(mDir.filePath("wide.pdf")))
            QVERIFY2(word.box.height() >= SmallestPrintedPoints, qPrintable(word.text));
    }

    // A page's grid far longer than the paper left below its place is
    // printed whole from its place, but with no text smaller than 7 points:
    // it continues on the next page, every row once, in order, inside the
    // margins.
    void longGridContinuesOnNextPage()
    {
        SheetLayout L(3, 120);
        L.colWidths(1, {8, 30, 10});
        for (int r = 1; r <= 120; ++r)
            L.cell(1, r).text(QStringLiteral("Row%1").arg(r, 3, 10, QLatin1Char('0')));
        GridSheet grid(QStringLiteral("gridLong"));
        grid.applyLayout(L);
        const QString pdf = printWhole(grid, QStringLiteral("long.pdf"), 3000);
        const QStringList pages = PdfPages(pdf);
        QVERIFY(pages.size() > 1);
        int next = 1;
        for (auto it = QRegularExpression(QStringLiteral("Row(\\d{3})")).globalMatch(pages.join(QString())); it.hasNext();)
            QCOMPARE(it.next().captured(1).toInt(), next++);
        QCOMPARE(next, 121);
        QVERIFY(PdfWordsInMargins(pdf, QuarterInchPoints).isEmpty());
        for (const PdfWord& word : PdfWords(pdf))
            QVERIFY2(word.box.height() >= SmallestPrintedPoints, qPrintable(word.text));
        QVERIFY(PdfWordAt(pdf, QStringLiteral("Row001")).y() > 3000 / 20.0);  // from its place down
    }

    // A grid with column captions, a little longer than the paper left
    // below its place, is scaled down to fit on that page with its caption
    // row: its last rows stay above the bottom margin.
    void captionedGridFitsItsPage_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("a few rows") << 6;
        QTest::newRow("many rows") << 40;
    }
    void captionedGridFitsItsPage()
    {
        QFETCH(int, rows);
        SheetLayout L(2, rows);
        L.columnCaptions({"Name of Hostel", "Beds"});
        L.colWidths(1, {30, 10});
        for (int r = 1; r <= rows; ++r)
            L.cell(1, r).text(QStringLiteral("Hostel%1").arg(r, 3, 10, QLatin1Char('0')));
        GridSheet grid(QStringLiteral("gridCaptioned"));
        grid.applyLayout(L);
        PrinterSeam::setEnabled(true);
        PrinterSeam::clear();
        PrinterSeam::confirmFilePrinter(mDir.filePath(QStringLiteral("probe.pdf")), QPageSize::Letter, 6.35);
        PrinterDialog probe;
        probe.ShowPrinterDialog();
        const int bottom = Printer::instance().PrinterPageBottom();
        // Its height at full size, and a place that leaves it a tenth less.
        const int height = grid.WholePrintedHeight(300, 0, Printer::instance().PrinterPageRight(), 1000000);
        const int top = bottom - int(height / 1.1);
        QVERIFY(top > 0);
        const QString pdf = printWhole(grid, QStringLiteral("captioned.pdf"), top);
        const QStringList pages = PdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        int next = 1;
        for (auto it = QRegularExpression(QStringLiteral("Hostel(\\d{3})")).globalMatch(pages.first()); it.hasNext();)
            QCOMPARE(it.next().captured(1).toInt(), next++);
        QCOMPARE(next, rows + 1);
        QVERIFY2(PdfWordsInMargins(pdf, QuarterInchPoints).isEmpty(),
                 qPrintable(PdfWordsInMargins(pdf, QuarterInchPoints).join(QLatin1Char('\n'))));
        const QRectF last = [&] {
            for (const PdfWord& word : PdfWords(pdf))
                if (word.text == QStringLiteral("Hostel%1").arg(rows, 3, 10, QLatin1Char('0')))
                    return word.box;
            return QRectF();
        }();
        QVERIFY(last.isValid());
        QVERIFY2(last.bottom() <= bottom / 20.0 + QuarterInchPoints, qPrintable(QString::number(last.bottom())));
        QVERIFY(PdfWordAt(pdf, QStringLiteral("Name")).y() > top / 20.0);
    }

    void longListContinuesOnNextPages()
    {
        SheetLayout L(4, 1);
        L.sheet().locked();
        L.columnCaptions({"Name of Staff Member", "ID Number", "Persal Number", "Employee Number"});
        L.colWidths(1, {20.62, 15, 14.12, 15.62});
        L.growsWithRows(true);
        GridSheet grid(QStringLiteral("gridEducator"));
        grid.applyLayout(L);
        const int staff = 150;
        for (int i = 1; i <= staff; ++i) {
            grid.SetCellText(1, i, QStringLiteral("Surname%1  AB").arg(i, 3, 10, QLatin1Char('0')));
            grid.SetCellText(2, i, QStringLiteral("80010150%1").arg(i, 5, 10, QLatin1Char('0')));
        }
        QCOMPARE(grid.RowCount(), staff);
        int counted = 0;
        const QStringList pages = printSheet(grid, mDir.filePath("list.pdf"), 300, 1200, &counted);
        QVERIFY(counted > 1);
        QCOMPARE(pages.size(), counted);
        int next = 1;
        for (const QString& page : pages) {
            QVERIFY(page.contains("Name of Staff Member"));  // captions on every page
            for (auto it = QRegularExpression(QStringLiteral("Surname(\\d{3})")).globalMatch(page); it.hasNext();)
                QCOMPARE(it.next().captured(1).toInt(), next++);  // every row once, in order
        }
        QCOMPARE(next, staff + 1);
        // Through the printer of the run, the context fetched once as a list
        // print may do, a page break after every page and one page asked for
        // beyond the sheet's last: every page in its own paper page, no
        // blank page.
        PrinterSeam::setEnabled(true);
        PrinterSeam::clear();
        PrinterSeam::confirmNext(mDir.filePath(QStringLiteral("job%1.pdf")));
        PrinterDialog cd1;
        cd1.ShowPrinterDialog();
        Printer& printer = Printer::instance();
        QPainter* dc = printer.PrinterDeviceContext();
        const int right = printer.PrinterPageRight(), bottom = printer.PrinterPageBottom() - 1000;
        const int jobPages = grid.CountPrinterPages(dc, 300, 800, right, bottom);
        QVERIFY(jobPages > 1);
        printer.PrintTextLine(QStringLiteral("Educator List "));
        for (int p = 1; p <= jobPages + 1; ++p) {
            grid.DrawSheetToPrinter(dc, 300, 800, right, bottom, p);
            printer.StartPrinterPage();
        }
        printer.EndPrintJob();
        const QStringList printed = PdfPages(PrinterSeam::jobFiles().value(0));
        QCOMPARE(printed.size(), jobPages);
        next = 1;
        for (const QString& page : printed) {
            QVERIFY(page.contains("Surname"));
            for (auto it = QRegularExpression(QStringLiteral("Surname(\\d{3})")).globalMatch(page); it.hasNext();)
                QCOMPARE(it.next().captured(1).toInt(), next++);
        }
        QCOMPARE(next, staff + 1);
    }

    // Sheets that make a printed page hard to lay out, printed as the pages
    // print their grids (whole, one below the other, through the printer
    // of the run to a file): no word over another, every word inside its
    // cell, the sheets below one another, and no word below 7 points. A
    // sheet that goes below the one above on the same page starts a row's
    // height (12 points) below its last row.
    void printedLayoutHolds_data()
    {
        QTest::addColumn<QString>("sheets");
        QTest::newRow("a text a little wider than its cell") << QStringLiteral("wider");
        QTest::newRow("a text of several lines in a row of one") << QStringLiteral("lines");
        QTest::newRow("turned headings longer than their cells") << QStringLiteral("turned");
        QTest::newRow("a turned heading with room across for one line") << QStringLiteral("turned one line");
        QTest::newRow("a sheet below one that continues on the next page") << QStringLiteral("continued");
        QTest::newRow("a sheet pushed down past the page's end") << QStringLiteral("pushed");
        QTest::newRow("a sheet placed inside the one above") << QStringLiteral("inside");
        QTest::newRow("a sheet longer than a page pushed below another") << QStringLiteral("long below");
        QTest::newRow("a sheet of a 6 point font") << QStringLiteral("small font");
        QTest::newRow("numbers, codes and dates wider than their columns") << QStringLiteral("numbers");
    }
    void printedLayoutHolds()
    {
        QFETCH(QString, sheets);
        GridSheet first(QStringLiteral("first")), second(QStringLiteral("second"));
        QList<QPair<const GridSheet*, int>> printed;  // each sheet and its top
        if (sheets == QLatin1String("wider")) {
            // 55 twips wider than the room its cell has inside its padding.
            const QString text = QStringLiteral("Mpumalanga Bloemfontein");
            first.applyLayout(textBetween(12, text, false));
            const double wide = TwipsMetrics(static_cast<const GridModel*>(first.model())->font()).horizontalAdvance(text);
            first.applyLayout(textBetween(charsFor(first, wide + 60 - 55), text, false));
            printed << qMakePair(&first, 1200);
        } else if (sheets == QLatin1String("lines")) {
            SheetLayout L = textBetween(10, QStringLiteral("Information Technology and Computer Science Level 4"), true);
            L.rowHeight(2, 240);  // declared for one line
            first.applyLayout(L);
            printed << qMakePair(&first, 1200);
        } else if (sheets == QLatin1String("turned")) {
            // Columns with room across for two lines, a row of a few words'
            // length: the row grows; not for a column too narrow for a line,
            // which shows no text. Below, a wide cell in a row lower than a
            // word: the row grows to keep its words whole.
            SheetLayout L(5, 3);
            L.rowHeight(3, 400);
            L.cells("A3:D3").span().text(QStringLiteral("Occupational Qualification")).vertical();
            L.colWidths(1, {4, 4, 4, 4, 0.5});
            L.rowHeight(1, 600);
            L.cell(5, 1).text(QStringLiteral("Too narrow for a line of this text, shown on the screen only")).vertical();
            L.cell(1, 1).text(QStringLiteral("Information Technology and Computer Science")).vertical().wrap();
            L.cell(2, 1).text(QStringLiteral("Civil Engineering and Building Construction")).vertical().wrap();
            L.cell(3, 1).text(QStringLiteral("Other\n(all other programmes)")).vertical().wrap();
            L.cell(4, 1).text(QStringLiteral("Electrical Infrastructure and Construction")).vertical();
            for (int c = 1; c <= 4; ++c)
                L.cell(c, 2).text(QStringLiteral("9999"));
            first.applyLayout(L);
            printed << qMakePair(&first, 1200);
        } else if (sheets == QLatin1String("turned one line")) {
            // A column with room across for one line of its turned heading,
            // a row lower than the heading: the row grows to the whole line.
            SheetLayout L(2, 2);
            L.colWidths(1, {2.5, 10});
            L.rowHeight(1, 400);
            L.cell(1, 1).text(QStringLiteral("Engineering and Related Design")).vertical().wrap();
            L.cell(1, 2).text(QStringLiteral("99"));
            first.applyLayout(L);
            printed << qMakePair(&first, 1200);
        } else if (sheets == QLatin1String("continued") || sheets == QLatin1String("pushed")
                   || sheets == QLatin1String("inside") || sheets == QLatin1String("long below")) {
            // continued: the first starts low on its page and continues with
            // most of its rows on the next; the second goes below its last
            // row there. pushed: the first ends near the page's end, and the
            // second, pushed below it, starts a page of its own. inside: the
            // second's place is inside the first. long below: the second,
            // longer than a page, is placed inside the first and continues
            // from below it.
            const int firstRows = sheets == QLatin1String("continued") ? 60
                : sheets == QLatin1String("pushed")                    ? 50
                                                                       : 10;
            SheetLayout L(2, firstRows);
            L.colWidths(1, {8, 30});
            for (int r = 1; r <= L.maxRows(); ++r)
                L.cell(1, r).text(QStringLiteral("Row%1").arg(r, 3, 10, QLatin1Char('0')));
            first.applyLayout(L);
            const int secondRows = sheets == QLatin1String("long below") ? 120 : 10;
            SheetLayout M(2, secondRows);
            M.colWidths(1, {20, 20});
            for (int r = 1; r <= secondRows; ++r)
                M.cell(1, r).text(QStringLiteral("Second%1").arg(r, 3, 10, QLatin1Char('0')));
            second.applyLayout(M);
            const int firstTop = sheets == QLatin1String("continued") ? 12500 : 1200;
            const int secondTop = sheets == QLatin1String("continued") ? 1200
                : sheets == QLatin1String("pushed")                    ? 5000
                                                                       : 1400;
            printed << qMakePair(&first, firstTop) << qMakePair(&second, secondTop);
        } else if (sheets == QLatin1String("numbers")) {
            // A number, a total, a code of digits and a date, each in a
            // column narrower than it: printed whole, the column widened.
            SheetLayout L(4, 1);
            L.colWidths(1, {3, 3, 3, 3});
            L.cell(1, 1).number(0, 999999999);
            L.cell(2, 1).formula(QStringLiteral("A+A"));
            L.cell(3, 1).textCell(13).digitsOnly();
            L.cell(4, 1).date(QDate(1900, 1, 1), QDate(2100, 12, 31));
            first.applyLayout(L);
            first.SetCellText(1, 1, 123456789);
            first.SetCellText(3, 1, QStringLiteral("8001015009087"));
            first.SetCellText(4, 1, QStringLiteral("2000/12/28"));
            printed << qMakePair(&first, 1200);
        } else {
            // Wider than the paper: it would be scaled down, but its own
            // font is already below the smallest text.
            SheetLayout L(24, 2);
            L.fontSize(6);
            for (int c = 1; c <= 24; ++c) {
                L.colWidth(c, 6);
                L.cell(c, 1).text(QStringLiteral("C%1").arg(c));
                L.cell(c, 2).text(QString::number(1000 + c));
            }
            first.applyLayout(L);
            printed << qMakePair(&first, 1200);
        }

        const QString pdf = printStacked(printed, sheets + QStringLiteral(".pdf"));
        QStringList faults = PrintedLayoutFaults(pdf, {QStringLiteral("Heading")});
        faults << PdfWordsInMargins(pdf, QuarterInchPoints);
        // (Within the few hundredths of a point that the font's measures on
        // paper and in the file differ by.)
        for (const PdfWord& word : PdfWords(pdf))
            if (word.box.height() < SmallestPrintedPoints - 0.05)
                faults << QStringLiteral("\"%1\" is %2 points high").arg(word.text).arg(word.box.height());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (sheets == QLatin1String("numbers")) {
            QStringList printedWords;
            for (const PdfWord& word : PdfWords(pdf))
                printedWords << word.text;
            for (int c = 1; c <= 4; ++c) {
                const QString shown = first.model()->index(0, c - 1).data().toString();
                QVERIFY2(!shown.isEmpty() && printedWords.contains(shown),
                         qPrintable(shown + QStringLiteral(": ") + printedWords.join(QLatin1Char(' '))));
            }
        }
        if (sheets == QLatin1String("turned")) {
            QStringList printedWords;
            for (const PdfWord& word : PdfWords(pdf))
                printedWords << word.text;
            QVERIFY2(printedWords.contains(QStringLiteral("Occupational"))
                         && printedWords.contains(QStringLiteral("Qualification")),
                     qPrintable(printedWords.join(QLatin1Char(' '))));
            const int height = first.WholePrintedHeight(300, 1200, 11000, 14000);
            first.SetCellText(5, 1, QString());
            QCOMPARE(first.WholePrintedHeight(300, 1200, 11000, 14000), height);
        }
        if (printed.size() > 1) {
            const QStringList pages = PdfPages(pdf);
            const int secondRows = second.maxRows();
            QCOMPARE(pages.join(QString()).count(QStringLiteral("Second")), secondRows);
            if (sheets == QLatin1String("long below")) {
                // It starts on the first page, below the first sheet.
                QVERIFY(pages.size() > 1);
                QVERIFY(pages.first().contains(QStringLiteral("Second001")));
            } else if (sheets == QLatin1String("inside")) {
                QCOMPARE(pages.size(), 1);
            } else {
                // The second whole on the last page, below the first.
                QCOMPARE(pages.size(), 2);
                QCOMPARE(pages.last().count(QStringLiteral("Second")), secondRows);
            }
            // Where the second starts on the page where the first ends: a
            // row's height below its last row.
            const PrintedCell last = cellOf(pdf, QStringLiteral("Row%1").arg(first.maxRows(), 3, 10, QLatin1Char('0')));
            const PrintedCell next = cellOf(pdf, QStringLiteral("Second001"));
            QVERIFY(last.page > 0 && next.page > 0);
            if (next.page == last.page)
                QVERIFY2(next.box.top() - last.box.bottom() >= 12 - 0.5,
                         qPrintable(QString::number(next.box.top() - last.box.bottom())));
        }
    }

    // The print check takes a font's size as a PDF reader reports it: the
    // size the file sets through its text and page matrices, turned text
    // too; it names the words set below 7 points and no other.
    void printCheckReadsFontSizes()
    {
        const QString pdf = mDir.filePath(QStringLiteral("sizes.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter painter(&printer);
        auto draw = [&](const QString& text, double points, double x, double y, bool turned) {
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(points);
            painter.setFont(font);
            painter.save();
            painter.translate(x * printer.logicalDpiX() / 72, y * printer.logicalDpiY() / 72);
            if (turned)
                painter.rotate(-90);
            painter.drawText(QPointF(0, 0), text);
            painter.restore();
        };
        draw(QStringLiteral("Small"), 6.5, 100, 100, false);
        draw(QStringLiteral("Large"), 12, 100, 200, false);
        draw(QStringLiteral("Turned"), 6.5, 100, 400, true);
        painter.end();
        QHash<QString, double> sizes;
        const QList<PdfTextRun> runs = PdfTextRuns(pdf);
        for (const PdfWord& word : PdfWords(pdf))
            for (const PdfTextRun& run : runs)
                if (word.box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(run.origin))
                    sizes.insert(word.text, run.points);
        QCOMPARE(sizes.size(), 3);
        QVERIFY2(qAbs(sizes.value(QStringLiteral("Small")) - 6.5) < 0.05, qPrintable(QString::number(sizes.value("Small"))));
        QVERIFY2(qAbs(sizes.value(QStringLiteral("Large")) - 12) < 0.05, qPrintable(QString::number(sizes.value("Large"))));
        QVERIFY2(qAbs(sizes.value(QStringLiteral("Turned")) - 6.5) < 0.05, qPrintable(QString::number(sizes.value("Turned"))));
        const QStringList faults = PrintedLayoutFaults(pdf, {QStringLiteral("Small Large Turned")});
        QCOMPARE(faults.size(), 2);
        QVERIFY2(faults.filter(QStringLiteral("\"Small\"")).size() == 1 && faults.filter(QStringLiteral("\"Turned\"")).size() == 1,
                 qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A sheet drawn right below another, at the other's printed height,
    // starts below its last row; a page the sheet does not have has none.
    void printedHeightStacksSheets()
    {
        SheetLayout L(1, 5);
        L.columnCaptions({"Name of Hostel"});
        L.growsWithRows(true);
        GridSheet list(QStringLiteral("list"));
        list.applyLayout(L);
        for (int i = 1; i <= 12; ++i)
            list.SetCellText(1, i, QStringLiteral("Hostel%1").arg(i, 2, 10, QLatin1Char('0')));
        SheetLayout M(2, 2);
        M.cell(1, 1).text("Below");
        GridSheet below(QStringLiteral("below"));
        below.applyLayout(M);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(mDir.filePath("stacked.pdf"));
        QPainter painter(&printer);
        const Paper paper = paperOf(printer);
        const int height = list.PrintedHeight(600, 1200, paper.right, paper.bottom, 1);
        QVERIFY(height > 12 * 200);
        QCOMPARE(list.PrintedHeight(600, 1200, paper.right, paper.bottom, 2), 0);
        list.DrawSheetToPrinter(&painter, 600, 1200, paper.right, paper.bottom, 1);
        below.DrawSheetToPrinter(&painter, 600, 1200 + height, paper.right, paper.bottom, 1);
        painter.end();
        auto yOf = [this](const char* word) { return PdfWordAt(mDir.filePath("stacked.pdf"), QString::fromLatin1(word)).y(); };
        QVERIFY(yOf("Hostel12") > 0);
        QVERIFY(yOf("Below") > yOf("Hostel12") + 8);  // a row lower, in points
    }
};

QTEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
