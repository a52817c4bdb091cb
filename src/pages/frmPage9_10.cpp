/*
 * Lays out table 3.16, NC(V) Level 2 programmes across columns B to T against 26 age rows, and
 * maps its cells to ProgrammeNCVCD and Age codes. Table316 hands the layout and both mapping
 * functions to YearOfBirthPage, together with tbl_StudentAgeLevel2 and its two code columns in the
 * order CodesAt returns them. Programmes gives the column captions, so its order fixes which code
 * each column saves.
 */
#include "pages/frmPage9_10.h"

namespace {
constexpr int FirstRow = 3;   // the row of age 15, year 1997
constexpr int LastCol = 20;   // T: the 19th programme

const YearOfBirthTable Table316 = {
    .page = "frmPage9_10",
    .table = "tbl_StudentAgeLevel2",
    .codeColumns = {QStringLiteral("ProgrammeNCVCD"), QStringLiteral("Age")},
    .firstRow = FirstRow,
    .lastCol = LastCol,
    .layout = &frmPage9_10::Layout,
    .codesAt = &frmPage9_10::CodesAt,
    .cellFor = &frmPage9_10::CellFor,
    .printOrientation = 2,
};
}  // namespace

const QStringList& frmPage9_10::Programmes()
{
    // ProgrammeNCVCD is the list index plus one, on column index + 2; reordering or inserting
    // names changes the codes the columns save.
    static const QStringList programmes{
        QStringLiteral("Civil Engineering and Building Construction"),
        QStringLiteral("Drawing Office Practice"),
        QStringLiteral("Education and development"),
        QStringLiteral("Electrical Infrastructure and Construction "),
        QStringLiteral("Engineering and Related Design"),
        QStringLiteral("Finance, Economics and Accounting"),
        QStringLiteral("Hospitality"),
        QStringLiteral("Information Technology and Computer Science"),
        QStringLiteral("Management"),
        QStringLiteral("Marketing"),
        QStringLiteral("Mechatronics"),
        QStringLiteral("Office Administration"),
        QStringLiteral("Primary Agriculture"),
        QStringLiteral("Process Instrumentation"),
        QStringLiteral("Process Plant Operations"),
        QStringLiteral("Safety and Society"),
        QStringLiteral("Tourism "),
        QStringLiteral("Transport and Logistics"),
        QStringLiteral("Primary Health"),
    };
    return programmes;
}

SheetLayout frmPage9_10::Layout()
{
    // 22 columns, A to V, and 29 rows: rows 3 to 28 are ages 15 to 40 and row 29 holds the totals.
    SheetLayout L(22, 29);
    L.sheet().locked().back(HeaderGrey);
    L.cells("B3:U29").number(0, 9999999.99);
    L.colWidth(1, 9);
    for (int col = 2; col <= LastCol; ++col)
        L.colWidth(col, 7.5);
    L.colWidth(21, 9).colWidth(22, 7);
    L.rowHeight(2, 1900);  // the programme names turned, in up to three lines

    const QString title = QStringLiteral(
        "Student Registration by Year of Birth in NC(V) Level 2 Programmes (Only NC(V) Level 2 students to be "
        "counted in this table)");
    L.cells("A1").text(QStringLiteral("3.16"));
    L.cells("B1:T1").span().wrap().text(title);
    L.tableCaption(QStringLiteral("3.16"), title);
    L.cells("A2").text(QStringLiteral("Year of Birth")).wrap();
    for (int col = 2; col <= LastCol; ++col)
        L.cell(col, 2).text(Programmes().at(col - 2)).vertical().wrap();
    L.cells("U2").text(QStringLiteral("TOTAL"));
    L.cells("V2").text(QStringLiteral("Age in years")).wrap();
    // Row 3 is labelled with year 1997; 22 is column V, captioned Age in years above.
    YearAndAgeLabels(L, FirstRow, 1997, 22);

    // Only B3:T28 is open for entry; the U totals column and row 29 stay locked as formulas.
    L.cells("B3:T28").locked(false).back(CellWhite);
    // On row 29 this sums the totals row, so U29 holds the grand total.
    L.cells("U3:U29").formula(QStringLiteral("SUM(B:T)"));
    L.cells("A29").text(QStringLiteral("TOTALS"));
    L.cells("V29").text(QStringLiteral("TOTALS"));
    L.cells("B29:T29").formula(QStringLiteral("SUM(3:28)"));
    return L;
}

// ProgrammeNCVCD = column - 1, Age = row + 12 (40 on the last row: 40 or older).
Codes frmPage9_10::CodesAt(const GridCell& cell)
{
    // Example: column 2, row 3 gives {1, 15}, Civil Engineering at age 15.
    return {cell.col - 1, AgeOfRow(FirstRow, cell.row)};
}

std::optional<GridCell> frmPage9_10::CellFor(const Codes& codes)
{
    if (codes.size() != 2)
        return std::nullopt;
    const int programme = codes.at(0);
    const std::optional<int> row = RowOfAge(FirstRow, codes.at(1));
    if (programme < 1 || programme > 19 || !row)
        return std::nullopt;
    // Programme 19 lands on column 20, LastCol; a code outside 1 to 19, or an age RowOfAge gives
    // no row for, gives no cell.
    return GridCell{programme + 1, *row};
}

frmPage9_10::frmPage9_10(QWidget* parent) : YearOfBirthPage(Table316, parent)
{
}
