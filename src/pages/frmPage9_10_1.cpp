/*
 * Lays out table 3.17, where six programme types each take a male and a female column from B to M
 * against age rows 4 to 29, and maps cells to ProgrammeTypeCD, Age and GenderCD. Table317 passes
 * the layout and both mappings to YearOfBirthPage for tbl_StudentAgeEnrolment. The pair captions
 * on row 2 must keep the order of PairTypes, since the column alone decides which type a value is
 * saved under.
 */
#include "pages/frmPage9_10_1.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int FirstRow = 4;   // the row of age 15, year 1996
constexpr int LastCol = 13;   // M: Other, female

const YearOfBirthTable Table317 = {
    .page = "frmPage9_10_1",
    .table = "tbl_StudentAgeEnrolment",
    .codeColumns = {QStringLiteral("ProgrammeTypeCD"), QStringLiteral("Age"), QStringLiteral("GenderCD")},
    .firstRow = FirstRow,
    .lastCol = LastCol,
    .layout = &frmPage9_10_1::Layout,
    .codesAt = &frmPage9_10_1::CodesAt,
    .cellFor = &frmPage9_10_1::CellFor,
    .printOrientation = 0,
};
}  // namespace

SheetLayout frmPage9_10_1::Layout()
{
    SheetLayout L(16, 30);
    L.sheet().locked().back(HeaderGrey);
    L.cells("B4:O30").number(0, 9999999.99);
    L.colWidth(1, 9);
    for (int col = 2; col <= LastCol; ++col)
        L.colWidth(col, 7.5);
    // Columns 14 and 15 (N, O) hold the male and female totals, column 16 (P) the ages.
    L.colWidth(14, 9).colWidth(15, 9).colWidth(16, 7);
    L.rowHeight(2, 1500);  // the programme headings turned, in up to four lines

    L.cells("A1").text(QStringLiteral("3.17"));
    const QString title = QStringLiteral("Student Registration by Programme, Gender and Year of Birth  ");
    L.cells("B1:P1").span().text(title);
    L.tableCaption(QStringLiteral("3.17"), title);
    L.cells("A2:A3").span().text(QStringLiteral("Year of Birth")).wrap();
    L.cells("B2:C2").span().text(QStringLiteral("Report 191\n(N1 - N3)"));
    L.cells("D2:E2").span().text(QStringLiteral("Report 191\n(N4 - N6)"));
    L.cells("F2:G2").span().text(QStringLiteral("NC(V)"));
    L.cells("H2:I2").span().text(QStringLiteral("NSC (Grade 10 to 12)"));
    L.cells("J2:K2").span().text(QStringLiteral("Occupational Qualification"));
    L.cells("L2:M2").span().text(QStringLiteral("Other\n(all other programmes)"));
    L.cells("N2:O2").span().text(QStringLiteral("TOTAL"));
    L.cells("P2:P3").span().text(QStringLiteral("Age in years"));
    L.cells("B2:P2").vertical().wrap();
    // Even columns are Male and odd ones Female, the same rule CodesAt uses for GenderCD.
    for (int col = 2; col <= 15; ++col)
        L.cell(col, 3).text(col % 2 == 0 ? QStringLiteral("Male ") : QStringLiteral("Female"));
    YearAndAgeLabels(L, FirstRow, 1996, 16);

    L.cells("B4:M29").locked(false).back(CellWhite);
    // N sums the male and O the female columns of all six pairs; on row 30 they sum the totals
    // row, giving the grand totals.
    L.cells("N4:N30").formula(QStringLiteral("B+D+F+H+J+L"));
    L.cells("O4:O30").formula(QStringLiteral("C+E+G+I+K+M"));
    L.cells("A30").text(QStringLiteral("TOTALS"));
    L.cells("P30").text(QStringLiteral("TOTALS"));
    L.cells("B30:M30").formula(QStringLiteral("SUM(4:29)"));
    return L;
}

// Columns 2 to 13 in pairs of one programme type (PairTypes), GenderCD 1 on
// the even, 2 on the odd column; Age = row + 11 (40 on the last row: 40 or older).
Codes frmPage9_10_1::CodesAt(const GridCell& cell)
{
    // Example: column 7 gives (7 - 2) / 2 = 2, PairTypes[2] = 2 (NC(V)), and odd 7 gives GenderCD
    // 2.
    return {PairTypes[(cell.col - 2) / 2], AgeOfRow(FirstRow, cell.row), cell.col % 2 == 0 ? 1 : 2};
}

std::optional<GridCell> frmPage9_10_1::CellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int* pair = std::find(std::begin(PairTypes), std::end(PairTypes), codes.at(0));
    const std::optional<int> row = RowOfAge(FirstRow, codes.at(1));
    const int gender = codes.at(2);
    if (pair == std::end(PairTypes) || !row || (gender != 1 && gender != 2))
        return std::nullopt;
    // Example: type 3 is PairTypes[4], so its male column is 2 + 8 = 10 (J) and female 11 (K); a
    // type missing from PairTypes, such as 1, gives no cell.
    return GridCell{2 + 2 * int(pair - std::begin(PairTypes)) + gender - 1, *row};
}

frmPage9_10_1::frmPage9_10_1(QWidget* parent) : YearOfBirthPage(Table317, parent)
{
}
