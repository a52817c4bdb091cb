// The year-of-birth pages (tables 3.16 and 3.17), driven through their
// windows: the rule between cells and codes both ways, the row highlight,
// and the print (3.16 landscape, 3.17 in the orientation the run holds).
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage9_10.h"
#include "pages/frmPage9_10_1.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

// College and campus numbers written into every stored row and used to open the institution
// folder; the campus number must appear in the printed heading.
constexpr double College = 700400100;
constexpr double Campus = 700400123;

// What differs between the two tables, as the questionnaire gives it.
struct Table {
    // Window class name, matched by tableOf and page to pick the table and form.
    const char* page;
    // Database table that holds the page's answers.
    const char* name;
    // Code columns in the order insertRow binds them and storedRows returns them.
    QStringList codeColumns;
    // One-based grid bounds of the answer cells; answer columns start at 2, so 3.16 has 19 columns
    // over 26 rows and 3.17 has 12 columns (6 gender pairs) over 26 rows.
    int lastCol, firstRow, lastRow;
    int firstYear;  // the year label of the first answer row
};
// Year labels run down from firstYear, one per answer row: 1997 to 1972 on 3.16, 1996 to 1971 on
// 3.17.
const Table T316{"frmPage9_10", "tbl_StudentAgeLevel2", {"ProgrammeNCVCD", "Age"}, 20, 3, 28, 1997};
const Table T317{"frmPage9_10_1", "tbl_StudentAgeEnrolment", {"ProgrammeTypeCD", "Age", "GenderCD"}, 13, 4, 29, 1996};

const Table& tableOf(const QString& page)
{
    // Any name other than the 3.16 page selects 3.17.
    return page == QLatin1String(T316.page) ? T316 : T317;
}

// The codes of an answer cell: 3.16 {ProgrammeNCVCD = column - 1, Age = row + 12};
// 3.17 {the type of the column pair, Age = row + 11, GenderCD 1 then 2 in the pair}.
QList<int> codesOf(const Table& t, int col, int row)
{
    // Column pairs map to programme types by (col - 2) / 2: columns 2 and 3 give 6, and columns 12
    // and 13 give 5. For example, E5 gives index 1, so type 7, with GenderCD 2 (odd column) and
    // Age 16.
    static const int pairTypes[] = {6, 7, 2, 4, 3, 5};
    // Compared by address, so only the T316 object itself selects the 3.16 rule.
    if (&t == &T316)
        return {col - 1, row + 12};
    return {pairTypes[(col - 2) / 2], row + 11, col % 2 == 0 ? 1 : 2};
}

YearOfBirthPage& page(const QString& name, bool show)
{
    // With show set, the form is shown through Forms::show; otherwise it is fetched with
    // Forms::get. Either form is returned as its YearOfBirthPage base.
    if (name == QLatin1String(T316.page))
        return show ? static_cast<YearOfBirthPage&>(Forms::show<frmPage9_10>()) : Forms::get<frmPage9_10>();
    return show ? static_cast<YearOfBirthPage&>(Forms::show<frmPage9_10_1>()) : Forms::get<frmPage9_10_1>();
}

void insertRow(const Table& t, const QVariantList& codes, const QVariant& quantity)
{
    // One placeholder each for the two EMIS numbers, the codes, SurveyYear and Quantity.
    QStringList marks(t.codeColumns.size() + 4, QStringLiteral("?"));
    // Values are bound by position in column order; the survey year is always 2012.
    Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber, %2, SurveyYear, Quantity) "
                                "VALUES (%3)")
                     .arg(QString::fromLatin1(t.name), t.codeColumns.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(", "))),
                 QVariantList{College, Campus} + codes + QVariantList{2012, quantity});
}

QList<QVariantList> storedRows(const Table& t)
{
    // Rows come back sorted by Quantity, so each test gives its rows distinct quantities and
    // compares against that order.
    return Rows(QStringLiteral("SELECT %1, Quantity FROM %2 ORDER BY Quantity")
                    .arg(t.codeColumns.join(QStringLiteral(", ")), QString::fromLatin1(t.name)));
}

Bgr backOf(GridSheet* grid, int col, int row)
{
    // Moves the grid's cursor, which leaves it on this cell, before the colour can be read.
    grid->CursorCol(col);
    grid->CursorRow(row);
    return grid->CellBackColour();
}

// Width and height in points of each page of a PDF file.
QList<QSizeF> pageSizes(const QString& file)
{
    QList<QSizeF> sizes;
    // Each <page> element of the bounding-box output yields one size. A file with none yields an
    // empty list.
    const QString boxes = PdfText(file, QStringLiteral("-bbox"));
    auto it = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"")).globalMatch(boxes);
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

} // namespace

// Drives the 3.16 and 3.17 pages in an institution folder made fresh for each test function.
class TestYearOfBirthPages : public QObject {
    Q_OBJECT

    static void pages()
    {
        // Shared data for tests that vary only by page.
        QTest::addColumn<QString>("name");
        QTest::newRow("3.16") << QString::fromLatin1(T316.page);
        QTest::newRow("3.17") << QString::fromLatin1(T317.page);
    }

private slots:
    // Every test starts with an empty institution folder; cleanup drops it, so no rows carry over.
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // The cells at the corners of each table (and one of each column pair
    // of 3.17) typed by the user are stored with their codes, and come back
    // in the same cell on a newly opened page.
    void cornerCodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QVariantList>("codes");
        const QString p16 = QString::fromLatin1(T316.page), p17 = QString::fromLatin1(T317.page);
        QTest::newRow("3.16 B3 Civil, 1997") << p16 << 2 << 3 << QVariantList{1, 15};
        QTest::newRow("3.16 T3 Primary Health, 1997") << p16 << 20 << 3 << QVariantList{19, 15};
        QTest::newRow("3.16 H10 Hospitality, 1990") << p16 << 8 << 10 << QVariantList{7, 22};
        QTest::newRow("3.16 B28 40 or older") << p16 << 2 << 28 << QVariantList{1, 40};
        QTest::newRow("3.16 T28") << p16 << 20 << 28 << QVariantList{19, 40};
        QTest::newRow("3.17 B4 N1-N3 male, 1996") << p17 << 2 << 4 << QVariantList{6, 15, 1};
        QTest::newRow("3.17 E5 N4-N6 female") << p17 << 5 << 5 << QVariantList{7, 16, 2};
        QTest::newRow("3.17 F6 NC(V) male") << p17 << 6 << 6 << QVariantList{2, 17, 1};
        QTest::newRow("3.17 I4 NSC female") << p17 << 9 << 4 << QVariantList{4, 15, 2};
        QTest::newRow("3.17 J20 Occupational male") << p17 << 10 << 20 << QVariantList{3, 31, 1};
        QTest::newRow("3.17 M4 Other female") << p17 << 13 << 4 << QVariantList{5, 15, 2};
        QTest::newRow("3.17 B29 40 or older") << p17 << 2 << 29 << QVariantList{6, 40, 1};
        QTest::newRow("3.17 M29") << p17 << 13 << 29 << QVariantList{5, 40, 2};
    }
    void cornerCodes()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QVariantList, codes);
        const Table& t = tableOf(name);
        YearOfBirthPage* p = &page(name, true);
        QVERIFY(WaitActive(p));
        // A newly shown page puts its selection on the first answer cell: column 2 of the first
        // answer row.
        QCOMPARE(p->gridPage9_1->SelectedCol(), 2);
        QCOMPARE(p->gridPage9_1->SelectedRow(), t.firstRow);
        TypeIntoCell(p->gridPage9_1, col, row, QStringLiteral("12"));
        Click(p->cmdSave);
        // Exactly one row is stored: the cell's codes followed by quantity 12.
        QCOMPARE(storedRows(t), QList<QVariantList>{codes + QVariantList{12}});

        p->close();
        p = &page(name, true);
        const QStringList texts = AllCellTexts(p->gridPage9_1);
        const int cols = p->gridPage9_1->maxCols();
        for (int r = t.firstRow; r <= t.lastRow; ++r)
            for (int c = 2; c <= t.lastCol; ++c)
                QCOMPARE(texts.at((r - 1) * cols + c - 1), (c == col && r == row) ? QStringLiteral("12") : QString());
    }

    // Every stored code combination lands in its cell and is stored again
    // by Save; codes out of their ranges land in no cell, label or total,
    // and the next Save drops them.
    void everyCellBothWays_data() { pages(); }
    void everyCellBothWays()
    {
        QFETCH(QString, name);
        const Table& t = tableOf(name);
        QList<QVariantList> expected;
        for (int col = 2; col <= t.lastCol; ++col)
            for (int row = t.firstRow; row <= t.lastRow; ++row) {
                QVariantList codes;
                for (int code : codesOf(t, col, row))
                    codes << code;
                // The quantity encodes the cell, for example column 8, row 10 gives 810, so a
                // value that lands in the wrong cell shows where it came from.
                insertRow(t, codes, col * 100 + row);
                expected << codes + QVariantList{col * 100 + row};
            }
        // Out-of-range codes: on 3.16, programmes 20 and 0 and null, and ages 41 and 14. On 3.17,
        // types 1 and 8, which no pair has, ages 41 and 14, and genders 3 and 0. All are stored
        // with quantity 9999.
        const QList<QVariantList> bad = &t == &T316
            ? QList<QVariantList>{{20, 20}, {0, 20}, {1, 41}, {1, 14}, {QVariant(), 20}}
            : QList<QVariantList>{{1, 20, 1}, {8, 20, 1}, {2, 41, 1}, {2, 14, 2}, {2, 20, 3}, {2, 20, 0}};
        for (const QVariantList& codes : bad)
            insertRow(t, codes, 9999);

        YearOfBirthPage& p = page(name, false);
        // Captured before Form_Activate loads the rows, so every non-answer, non-total cell can be
        // checked as unchanged by the load.
        const QStringList before = AllCellTexts(p.gridPage9_1);
        p.Form_Activate();
        // Loading the bad rows must raise no message box.
        QVERIFY(BoxSeam::shown().isEmpty());
        const QStringList after = AllCellTexts(p.gridPage9_1);
        const int cols = p.gridPage9_1->maxCols();
        int sum = 0;
        for (int row = 1; row <= p.gridPage9_1->maxRows(); ++row)
            for (int col = 1; col <= cols; ++col) {
                const bool answer = col >= 2 && col <= t.lastCol && row >= t.firstRow && row <= t.lastRow;
                // Row and column totals change with the load, so they are left out of the
                // before/after comparison.
                const bool total = (col > t.lastCol && col < cols) || row == t.lastRow + 1;
                const int at = (row - 1) * cols + col - 1;
                if (answer) {
                    QCOMPARE(after.at(at), QString::number(col * 100 + row));
                    sum += col * 100 + row;
                } else if (!total) {
                    QCOMPARE(after.at(at), before.at(at));
                }
            }
        // The grand total: U29 on 3.16, the male and female totals N30 + O30 on 3.17.
        const int grand = &t == &T316 ? p.gridPage9_1->GetCellText(21, 29).toInt()
                                      : p.gridPage9_1->GetCellText(14, 30).toInt()
                                            + p.gridPage9_1->GetCellText(15, 30).toInt();
        QCOMPARE(grand, sum);

        p.cmdSave_Click();
        // Sorted by quantity to match storedRows; the 9999 rows are absent from expected, so Save
        // must drop them.
        std::sort(expected.begin(), expected.end(),
                  [](const QVariantList& a, const QVariantList& b) { return a.last().toInt() < b.last().toInt(); });
        QList<QVariantList> stored = storedRows(t);
        // Converted so stored values compare as ints whatever type the database returns.
        for (QVariantList& r : stored)
            for (QVariant& v : r)
                v = v.toInt();
        QCOMPARE(stored, expected);
    }

    // A picked cell turns the answer cells of its row yellow and every other
    // answer cell white; a pick outside the answer rows highlights nothing.
    // Nothing is marked unsaved.
    void rowHighlight_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        // The row whose answer cells should turn yellow.
        QTest::addColumn<int>("highlighted");  // 0: none
        const QString p16 = QString::fromLatin1(T316.page), p17 = QString::fromLatin1(T317.page);
        QTest::newRow("3.16 answer cell") << p16 << 8 << 10 << 10;
        QTest::newRow("3.16 year label") << p16 << 1 << 28 << 28;
        QTest::newRow("3.16 row total") << p16 << 21 << 3 << 3;
        QTest::newRow("3.16 TOTALS row") << p16 << 5 << 29 << 0;
        QTest::newRow("3.16 captions") << p16 << 5 << 2 << 0;
        QTest::newRow("3.17 Other female") << p17 << 13 << 5 << 5;
        QTest::newRow("3.17 age label") << p17 << 16 << 29 << 29;
        QTest::newRow("3.17 TOTALS row") << p17 << 14 << 30 << 0;
        QTest::newRow("3.17 Male/Female") << p17 << 3 << 3 << 0;
    }
    void rowHighlight()
    {
        QFETCH(QString, name);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, highlighted);
        const Table& t = tableOf(name);
        YearOfBirthPage& p = page(name, true);
        GridSheet* grid = p.gridPage9_1;
        QVERIFY(WaitActive(&p));
        // Highlights another row first, so the test also checks that the earlier highlight is
        // cleared.
        ClickCell(grid, 6, t.firstRow + 1);  // a row highlighted before
        ClickCell(grid, col, row);
        for (int r = 1; r <= grid->maxRows(); ++r)
            for (int c = 1; c <= grid->maxCols(); ++c) {
                const bool answer = c >= 2 && c <= t.lastCol && r >= t.firstRow && r <= t.lastRow;
                // Cells outside the answer block keep the header grey whatever is picked.
                const Bgr expected = !answer ? HeaderGrey : r == highlighted ? UnsavedYellow : CellWhite;
                QVERIFY2(backOf(grid, c, r) == expected, qPrintable(ColumnLetters(c) + QString::number(r)));
            }
        // Highlighting must not mark the page unsaved, and the Save that follows must store no
        // rows.
        QCOMPARE(BackColour(p.cmdSave), ButtonFaceColour);
        Click(p.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM %1").arg(QString::fromLatin1(t.name))),
                 QList<QVariantList>{{0}});
    }

    // Each page prints its grid whole on one page, every year row and the
    // TOTALS row with the grand total: 3.16 landscape, 3.17 in the
    // orientation the run holds (landscape after 3.16 in the same run).
    void printed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("after316");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("3.16") << QString::fromLatin1(T316.page) << false << true;
        QTest::newRow("3.17") << QString::fromLatin1(T317.page) << false << false;
        QTest::newRow("3.17 after 3.16") << QString::fromLatin1(T317.page) << true << true;
    }
    void printed()
    {
        QFETCH(QString, name);
        QFETCH(bool, after316);
        QFETCH(bool, landscape);
        const Table& t = tableOf(name);
        // 4321 goes in the last answer cell and 1000 in the first, so 3.16's grand total is 5321.
        insertRow(t, &t == &T316 ? QVariantList{19, 40} : QVariantList{5, 40, 2}, 4321);  // the last answer cell
        insertRow(t, &t == &T316 ? QVariantList{1, 15} : QVariantList{6, 15, 1}, 1000);   // the first
        // The next print job is confirmed into a PDF in the institution folder, where jobFiles can
        // find it.
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        // Printing 3.16 first in the same run leaves landscape set, which 3.17 then keeps.
        if (after316) {
            YearOfBirthPage& first = page(QString::fromLatin1(T316.page), false);
            first.Form_Activate();
            QVERIFY(first.Printpage());
        }
        YearOfBirthPage& p = page(name, false);
        p.Form_Activate();
        QVERIFY(p.Printpage());
        QVERIFY(BoxSeam::shown().isEmpty());
        const QString file = PrinterSeam::jobFiles().last();
        const QList<QSizeF> sizes = pageSizes(file);
        // The whole grid must fit on a single page.
        QCOMPARE(sizes.size(), 1);
        // Landscape is taken to mean width greater than height.
        QCOMPARE(sizes.first().width() > sizes.first().height(), landscape);

        const QString text = PdfPages(file).first();
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(QStringLiteral("Student Information")));
        // Every year label, from firstYear down through one per answer row, must be printed.
        for (int i = 0; i <= t.lastRow - t.firstRow; ++i)
            QVERIFY2(text.contains(QString::number(t.firstYear - i)), qPrintable(QString::number(t.firstYear - i)));
        // Only the text after the first TOTALS, up to any next one, is searched, so the totals
        // must come from that row.
        const QString totals = text.section(QStringLiteral("TOTALS"), 1, 1);
        QVERIFY2(totals.contains(QStringLiteral("4321")) && totals.contains(QStringLiteral("1000")), qPrintable(text));
        if (&t == &T316)
            QVERIFY2(totals.contains(QStringLiteral("5321")), qPrintable(text));  // the grand total U29
    }

private:
    // Owns the folder from init to cleanup.
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestYearOfBirthPages)
#include "tst_yearofbirthpages.moc"
