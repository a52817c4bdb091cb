// Table 2.5, the registration control table page, driven through its window:
// open and closed cells, the rule between cells and codes both ways, rows of
// types without a block, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage3.h"
#include "pages/frmPage8.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// EMIS numbers of the college and campus every test works in; insertRegistration writes them into
// each row, and the save test checks them back as 700400100 and 700400123.
constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The blocks as the questionnaire lists them: registration type and open
// columns (D = 4 ... J = 10), two rows each from row 3.
struct ExpectedBlock {
    // Columns are 1-based grid columns, so D is 4 and J is 10, and a block's open cells run from
    // firstOpen to lastOpen inclusive in both of its rows.
    int type, firstOpen, lastOpen;
};
// Fourteen blocks fill rows 3 to 30. Types 7 and 8 have no block, so rows of those types have no
// cell. Blocks 1 to 3 open G to J, blocks 4 to 6 open E to J, types 9 to 13 open only D, and types
// 14 to 16 open D to J.
const QList<ExpectedBlock> Blocks{{1, 7, 10},  {2, 7, 10},  {3, 7, 10},  {4, 5, 10}, {5, 5, 10},
                                  {6, 5, 10},  {9, 4, 4},   {10, 4, 4},  {11, 4, 4}, {12, 4, 4},
                                  {13, 4, 4},  {14, 4, 10}, {15, 4, 10}, {16, 4, 10}};

const ExpectedBlock& blockOfRow(int row)
{
    // Two rows per block from row 3, so row 9 gives (9 - 3) / 2 = 3, the fourth entry, type 4.
    // Only rows 3 to 30 map to an entry.
    return Blocks.at((row - 3) / 2);
}
bool isOpen(int col, int row)
{
    const ExpectedBlock& b = blockOfRow(row);
    // For example, row 15 gives index 6, type 9, open from 4 to 4. So D15 is open and E15 is
    // closed, as the layoutCells rows "D15 open" and "E15 closed" expect.
    return col >= b.firstOpen && col <= b.lastOpen;
}

// Parameters are QVariant so tests can store nulls, codes out of range and non-numeric quantities
// such as "many" in the same way as valid rows. The survey year is always 2012.
void insertRegistration(const QVariant& type, const QVariant& duration, const QVariant& gender,
                        const QVariant& quantity)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, GenderCD, SurveyYear, Quantity) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {College, Campus, type, duration, gender, 2012, quantity});
}

} // namespace

class TestFrmPage3 : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before and cleanup after every test function, so each test starts with a new
    // InstitutionFolder for the same college and campus.
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, Campus);
    }
    void cleanup() { mFolder.reset(); }

    void layout()
    {
        frmPage3& page = Forms::get<frmPage3>();
        GridSheet* grid = page.gridEnrolment;
        QCOMPARE(grid->objectName(), QStringLiteral("gridEnrolment"));
        // Columns A to K and rows 1 to 30: two caption rows, then fourteen blocks of a male and a
        // female row.
        QCOMPARE(grid->maxCols(), 11);
        QCOMPARE(grid->maxRows(), 30);
        QCOMPARE(grid->GetCellText(1, 1), QStringLiteral("2.5"));
        QCOMPARE(grid->GetCellText(2, 1), QStringLiteral("Student registration per programme and examination block "));
        QCOMPARE(grid->GetCellText(11, 2), QStringLiteral("Total"));
        QCOMPARE(grid->GetCellText(1, 21), QStringLiteral("2.5.10"));
        QCOMPARE(grid->GetCellText(2, 7), QStringLiteral("REPORT 191 N3 Programmes\nENIGNEERING"));
        QCOMPARE(grid->GetCellText(3, 30), QStringLiteral("Female"));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("Label3")) == nullptr);  // no legend: it is the control table
        QVERIFY(page.findChildren<QLineEdit*>().isEmpty());
        QCOMPARE(page.printTitle(), QStringLiteral(" Student Registration"));
        // Every cell is checked by its letter-and-number name, which also tags the failure
        // message.
        for (int row = 1; row <= 30; ++row)  // only A1 and B1 (spanning B1:K1) are bold
            for (int col = 1; col <= 11; ++col)
                QVERIFY2(LookOf(grid, ColumnLetters(col) + QString::number(row)).bold == (row == 1),
                         qPrintable(ColumnLetters(col) + QString::number(row)));
    }

    // The cells as table 2.5 lays them out: text (blanks included), bold,
    // locked, back colour and span (columns x rows).
    void layoutCells_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("back");
        QTest::addColumn<int>("colSpan");
        QTest::addColumn<int>("rowSpan");
        // The expected back colour goes through Bgr before it is compared with what LookOf
        // reports.
        const uint grey = HeaderGrey, white = CellWhite;
        QTest::newRow("A1") << "2.5" << true << true << grey << 1 << 1;
        QTest::newRow("B1") << "Student registration per programme and examination block " << true << true << grey << 10 << 1;
        QTest::newRow("A2") << "" << false << true << grey << 1 << 1;
        QTest::newRow("B2") << "" << false << true << grey << 1 << 1;
        QTest::newRow("C2") << "Gender" << false << true << grey << 1 << 1;
        QTest::newRow("D2") << "Year" << false << true << grey << 1 << 1;
        QTest::newRow("E2") << "Semester 1" << false << true << grey << 1 << 1;
        QTest::newRow("F2") << "Semester 2" << false << true << grey << 1 << 1;
        QTest::newRow("G2") << "Trimester 1" << false << true << grey << 1 << 1;
        QTest::newRow("H2") << "Trimester 2" << false << true << grey << 1 << 1;
        QTest::newRow("I2") << "Trimester 3" << false << true << grey << 1 << 1;
        QTest::newRow("J2") << "Other" << false << true << grey << 1 << 1;
        QTest::newRow("K2") << "Total" << false << true << grey << 1 << 1;
        QTest::newRow("A3") << "2.5.1" << false << true << grey << 1 << 2;
        QTest::newRow("B3") << "REPORT 191 N1 Programmes\nENGINEERING" << false << true << grey << 1 << 2;
        QTest::newRow("B5") << "REPORT 191 N2 Programmes\nENGINEERING" << false << true << grey << 1 << 2;
        QTest::newRow("B9") << "REPORT 191 N4 Programmes\n" << false << true << grey << 1 << 2;
        QTest::newRow("B13") << "REPORT 191 N6 Programmes\n" << false << true << grey << 1 << 2;
        QTest::newRow("A15") << "2.5.7" << false << true << grey << 1 << 2;
        QTest::newRow("B15") << "NC(V) Level 2 Programmes\n(state funded)" << false << true << grey << 1 << 2;
        QTest::newRow("B19") << "NC(V) Level 4 Programmes\n(state funded)" << false << true << grey << 1 << 2;
        QTest::newRow("B21") << "Levels 5 and higher Programmes in partnership with HEI" << false << true << grey << 1 << 2;
        QTest::newRow("B23") << "NSC (Grade 10 to 12)" << false << true << grey << 1 << 2;
        QTest::newRow("B25") << "Occupational Qualifications" << false << true << grey << 1 << 2;
        QTest::newRow("B27") << "Adult Education Training" << false << true << grey << 1 << 2;
        QTest::newRow("A29") << "2.5.14" << false << true << grey << 1 << 2;
        QTest::newRow("B29") << "Other" << false << true << grey << 1 << 2;
        QTest::newRow("C3") << "Male" << false << true << grey << 1 << 1;
        QTest::newRow("C4") << "Female" << false << true << grey << 1 << 1;
        QTest::newRow("C29") << "Male" << false << true << grey << 1 << 1;
        // A data tag may carry a note after a space. layoutCells uses only the first word as the
        // cell name, so "D3 closed" reads cell D3.
        QTest::newRow("D3 closed") << "" << false << true << grey << 1 << 1;
        QTest::newRow("F4 closed") << "" << false << true << grey << 1 << 1;
        QTest::newRow("G3 open") << "" << false << false << white << 1 << 1;
        QTest::newRow("J4 open") << "" << false << false << white << 1 << 1;
        QTest::newRow("D9 closed") << "" << false << true << grey << 1 << 1;
        QTest::newRow("E9 open") << "" << false << false << white << 1 << 1;
        QTest::newRow("D15 open") << "" << false << false << white << 1 << 1;
        QTest::newRow("E15 closed") << "" << false << true << grey << 1 << 1;
        QTest::newRow("J24 closed") << "" << false << true << grey << 1 << 1;
        QTest::newRow("D25 open") << "" << false << false << white << 1 << 1;
        QTest::newRow("J30 open") << "" << false << false << white << 1 << 1;
        // Row totals are locked and show "0" while their row is empty.
        QTest::newRow("K3 row total") << "0" << false << true << grey << 1 << 1;
        QTest::newRow("K30 row total") << "0" << false << true << grey << 1 << 1;
    }
    void layoutCells()
    {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, locked);
        QFETCH(uint, back);
        QFETCH(int, colSpan);
        QFETCH(int, rowSpan);
        frmPage3& page = Forms::get<frmPage3>();
        const CellLook look = LookOf(page.gridEnrolment, QString::fromLatin1(QTest::currentDataTag()).section(' ', 0, 0));
        QCOMPARE(look.text, text);
        QCOMPARE(look.bold, bold);
        QCOMPARE(look.locked, locked);
        QCOMPARE(look.back, Bgr(back));
        QCOMPARE(look.colSpan, colSpan);
        QCOMPARE(look.rowSpan, rowSpan);
    }

    // What a user's typing leaves in an answer cell: whole numbers from 0 to
    // 99999; anything else is refused and stores nothing.
    void typedValues_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("largest") << "G3" << "99999" << "99999";
        QTest::newRow("too large") << "G3" << "100000" << "";
        QTest::newRow("zero") << "D29" << "0" << "0";
        QTest::newRow("no minus") << "J30" << "-7" << "";
        QTest::newRow("no decimals") << "E9" << "1.5" << "";
    }
    void typedValues()
    {
        QFETCH(QString, cell);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frmPage3& page = Forms::show<frmPage3>();
        // The cell name is parsed within the 11 x 30 grid. Only its top-left corner, col1 and
        // row1, is used.
        const CellRange at = CellRange::parse(cell, 11, 30);
        TypeIntoCell(page.gridEnrolment, at.col1, at.row1, typed);
        QCOMPARE(page.gridEnrolment->GetCellText(at.col1, at.row1), shown);
    }

    // Every open cell typed through the grid is stored with the codes of its
    // block, column and row; the row totals add up the row.
    void typedCellsStoreTheirCodes()
    {
        frmPage3& page = Forms::show<frmPage3>();
        QVERIFY(WaitActive(&page));
        // G3 is the first open cell, because block 1 (rows 3 and 4) opens only from column 7.
        QCOMPARE(page.gridEnrolment->SelectedCol(), 7);  // the first open cell
        QCOMPARE(page.gridEnrolment->SelectedRow(), 3);
        int cells = 0;
        for (int row = 3; row <= 30; ++row)
            for (int col = 4; col <= 10; ++col)
                if (isOpen(col, row)) {
                    TypeIntoCell(page.gridEnrolment, col, row, QString::number(col * 100 + row));
                    ++cells;
                }
        // Row 9 is type 4, open in columns 5 to 10, so its total is (5 + 6 + 7 + 8 + 9 + 10) * 100
        // + 6 * 9 = 4554.
        QCOMPARE(page.gridEnrolment->GetCellText(11, 9), QString::number(5 * 100 + 9 + 6 * 100 + 9 + 7 * 100 + 9
                                                                           + 8 * 100 + 9 + 9 * 100 + 9 + 10 * 100 + 9));
        Click(page.cmdSave);
        // After Save the button is back to the plain face colour, so nothing is left waiting to be
        // saved.
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);

        const QList<QVariantList> rows = Rows(QStringLiteral(
            "SELECT CollegeEmisNumber, CampusEmisNumber, ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, "
            "GenderCD, SurveyYear, Quantity FROM tbl_StudentRegistration"));
        // One stored row for each open cell typed. Closed and untouched cells store nothing.
        QCOMPARE(rows.size(), cells);
        for (const QVariantList& r : rows) {
            const int col = r.at(6).toInt() / 100, row = r.at(6).toInt() % 100;
            QCOMPARE(r.at(0).toLongLong(), 700400100LL);
            QCOMPARE(r.at(1).toLongLong(), 700400123LL);
            QCOMPARE(r.at(2).toInt(), blockOfRow(row).type);
            // The duration code is the column less 3, from D = 1 to J = 7. The gender code is 1 on
            // a block's first (odd) row and 2 on its second.
            QCOMPARE(r.at(3).toInt(), col - 3);
            QCOMPARE(r.at(4).toInt(), row % 2 == 1 ? 1 : 2);
            QCOMPARE(r.at(5).toInt(), 2012);
        }
    }

    // Every code combination with a block is shown in its cell, closed cells
    // included, and stored again by the next Save; types 7 and 8 and codes
    // out of range are not shown, touch no cell, and are gone after Save.
    void storedRowsShowInTheirCells()
    {
        // 14 blocks x 7 durations x 2 genders gives 196 rows. Each quantity spells its codes, so
        // type 4, duration 2, male is 421 and lands in E9.
        for (const ExpectedBlock& b : Blocks)
            for (int duration = 1; duration <= 7; ++duration)
                for (int gender = 1; gender <= 2; ++gender)
                    insertRegistration(b.type, duration, gender, b.type * 100 + duration * 10 + gender);
        const QList<QVariantList> bad{{7, 1, 1}, {8, 4, 2}, {17, 1, 1}, {0, 1, 1}, {4, 0, 1},
                                      {4, 8, 1}, {4, 2, 0}, {4, 2, 3}, {QVariant(), 1, 1}};
        for (const QVariantList& b : bad)
            insertRegistration(b.at(0), b.at(1), b.at(2), 99999);
        // Quantities that are no number, in a closed (D3) and an open cell (G4).
        insertRegistration(1, 1, 1, QStringLiteral("many"));
        insertRegistration(1, 4, 2, QVariant());

        frmPage3& page = Forms::get<frmPage3>();
        // Taken before activation, so captions in rows 1 and 2 and columns A to C can be checked
        // afterwards for being left untouched by the stored rows.
        const QStringList before = AllCellTexts(page.gridEnrolment);
        page.Form_Activate();
        // No message box is raised, despite the codes out of range and the quantities that are no
        // number.
        QVERIFY(BoxSeam::shown().isEmpty());
        for (int row = 3; row <= 30; ++row)
            for (int col = 4; col <= 10; ++col)
                QCOMPARE(page.gridEnrolment->GetCellText(col, row),
                         QString::number(blockOfRow(row).type * 100 + (col - 3) * 10 + (row % 2 == 1 ? 1 : 2)));
        const QStringList after = AllCellTexts(page.gridEnrolment);
        // Indexing as (row - 1) * 11 + col - 1 reads AllCellTexts row by row across 11 columns.
        // Column K is skipped because its totals change.
        for (int row = 1; row <= 30; ++row)
            for (int col = 1; col <= 10; ++col)
                if (row < 3 || col < 4)
                    QCOMPARE(after.at((row - 1) * 11 + col - 1), before.at((row - 1) * 11 + col - 1));

        // A stored value in a closed cell (D3, N1 male year) cannot be deleted by the user.
        QVERIFY(WaitActive(&Forms::show<frmPage3>()));
        // D3 is closed, so emptying it keeps 111 and leaves the Save button unmarked.
        EmptyCell(page.gridEnrolment, 4, 3);
        QCOMPARE(page.gridEnrolment->GetCellText(4, 3), QStringLiteral("111"));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);

        Click(page.cmdSave);
        // 196 is exactly the valid combinations written back. The rows without a block and the
        // duplicates are not stored again.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration")), QList<QVariantList>{{196}});
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration WHERE Quantity = 99999")),
                 QList<QVariantList>{{0}});
    }

    void closedCellsTakeNoInput()
    {
        frmPage3& page = Forms::show<frmPage3>();
        QVERIFY(WaitActive(&page));
        int closed = 0;
        for (int row = 3; row <= 30; ++row)
            for (int col = 4; col <= 10; ++col)
                if (!isOpen(col, row)) {
                    TypeIntoCell(page.gridEnrolment, col, row, QStringLiteral("5"));
                    QCOMPARE(page.gridEnrolment->GetCellText(col, row), QString());
                    ++closed;
                }
        // Blocks 1 to 3 close D to F (3 x 2 x 3 = 18), blocks 4 to 6 close D (6), and types 9 to
        // 13 close E to J (6 x 2 x 5 = 60). That gives 84, and types 14 to 16 close nothing.
        QCOMPARE(closed, 3 * 2 * 3 + 3 * 2 * 1 + 5 * 2 * 6);
        for (int row = 3; row <= 30; ++row)
            QCOMPARE(page.gridEnrolment->GetCellText(11, row), QStringLiteral("0"));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    void zeroStoredEmptyRemoved()
    {
        // Type 4 is the fourth block, rows 9 and 10; male is row 9, and duration 2 is column 2 + 3
        // = 5, so the value sits in E9.
        insertRegistration(4, 2, 1, 12);  // N4 male semester 1: E9
        frmPage3& page = Forms::show<frmPage3>();
        QCOMPARE(page.gridEnrolment->GetCellText(5, 9), QStringLiteral("12"));
        // D30 is type 16, duration 1, gender 2. A typed 0 is stored as a row, unlike an empty
        // cell.
        TypeIntoCell(page.gridEnrolment, 4, 30, QStringLiteral("0"));  // Other, female, year
        EmptyCell(page.gridEnrolment, 5, 9);
        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, GenderCD, Quantity "
                                     "FROM tbl_StudentRegistration")),
                 (QList<QVariantList>{{16, 1, 2, 0}}));
        EmptyCell(page.gridEnrolment, 4, 30);
        Click(page.cmdSave);
        // Emptying the zero cell removes its row as well, so nothing is left.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration")), QList<QVariantList>{{0}});
    }

    // The NC(V) Level 2 block is the control total of table 3.8.
    void blockIsTheControlTotalOfItsType()
    {
        frmPage3& page = Forms::show<frmPage3>();
        // D15 and D16 are type 9, year, male and female. Their 70 + 50 is stored under type 9 and
        // read back as the total frmPage8 shows.
        TypeIntoCell(page.gridEnrolment, 4, 15, QStringLiteral("70"));
        TypeIntoCell(page.gridEnrolment, 4, 16, QStringLiteral("50"));
        Click(page.cmdSave);
        QCOMPARE(RegistrationTotal(9), 120);
        QCOMPARE(Forms::show<frmPage8>().txtL2->text(), QStringLiteral("120"));
    }

    // Through Print Page, and as the whole-campus print does it: activated
    // and printed without ever being shown. Every row is on the page.
    void printPage_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("Print Page") << true;
        QTest::newRow("never shown") << false;
    }
    void printPage()
    {
        QFETCH(bool, shown);
        // J30 is the only value in its row, so the row total K30 also shows 4321. The second row
        // puts 15 in G3.
        insertRegistration(16, 7, 2, 4321);  // the last cell: Other, female, other (J30)
        insertRegistration(1, 4, 1, 15);
        // The next print job is confirmed to a PDF in the test folder, so no printer dialog waits
        // for a user.
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        if (shown) {
            frmPage3& page = Forms::show<frmPage3>();
            Click(page.cmdPrintPage);
        } else {
            PrinterDialog dialog;
            dialog.ShowPrinterDialog();
            frmPage3& page = Forms::get<frmPage3>();
            page.Form_Activate();
            QVERIFY(page.Printpage());
            QVERIFY(!page.isVisible());
        }
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(QStringLiteral("Student Registration")));
        for (int block = 1; block <= 14; ++block)
            QVERIFY(text.contains(QStringLiteral("2.5.%1").arg(block)));
        // Each of the 14 blocks has one female row.
        QCOMPARE(text.count(QStringLiteral("Female")), 14);
        const QStringList lines = text.split(QLatin1Char('\n'));
        const QString lastFemale = *std::find_if(lines.rbegin(), lines.rend(),
                                                 [](const QString& l) { return l.contains(QStringLiteral("Female")); });
        QCOMPARE(lastFemale.count(QStringLiteral("4321")), 2);  // J30 and its row total K30
    }

private:
    // Owned here so that init and cleanup can replace it for each test function.
    std::unique_ptr<InstitutionFolder> mFolder;
};

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFrmPage3)
#include "tst_frmpage3.moc"
