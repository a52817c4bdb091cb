/*
 * Builds the staff-count sheets for tables 2.1 and 2.2 and converts each answer cell to and from
 * the code tuple of its row in tbl_StaffCount or tbl_LectureStaff. Each table pairs a layout with
 * a CodesAt/CellFor pair, and the two are inverses over the span the constructor walks: D4:K9 row
 * by row for 2.1, C3:F6 column by column for 2.2. CellFor returns nullopt for a tuple of the wrong
 * length or with a code out of range. The constructor also sends cmdStaff to the staff list.
 */
#include "pages/frmPage4.h"

#include "shell/windows/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The grey of table 2.2's captions and totals, a shade apart from table 2.1's.
constexpr Bgr LectureStaffGrey = 0xDDDDDD;

// Gender, remuneration, duration and nature codes each take only 1 or 2.
bool oneOrTwo(int code)
{
    return code == 1 || code == 2;
}
}  // namespace

SheetLayout frmPage4::StaffCountLayout()
{
    // Twelve columns (A to L) by ten rows: captions on rows 1 to 3, two rows per staff category on
    // rows 4 to 9, and totals on row 10.
    SheetLayout L(12, 10);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 6).colWidth(2, 20).colWidth(3, 7).colWidths(4, {8, 9, 8, 9, 8, 9, 8, 9}).colWidth(12, 8);

    L.cells("A1:B3").span().text(QStringLiteral("2.1 ALL STAFF MEMBERS")).wrap();
    L.tableCaption(QStringLiteral("2.1"), QStringLiteral("ALL STAFF MEMBERS"));
    L.cells("C1:C3").span().text(QStringLiteral("Gender"));
    L.cells("D1:G1").span().text(QStringLiteral("Employees remunerated by PERSAL")).wrap();
    L.cells("H1:K1").span().text(QStringLiteral("Employees remunerated by the COLLEGE")).wrap();
    L.cells("L1:L3").span().text(QStringLiteral("TOTAL"));
    L.cells("D2:E2").span().text(QStringLiteral("Full-Time"));
    L.cells("F2:G2").span().text(QStringLiteral("Part-Time"));
    L.cells("H2:I2").span().text(QStringLiteral("Full-Time"));
    L.cells("J2:K2").span().text(QStringLiteral("Part-Time"));
    // Each full-time or part-time pair starts with its Perm column on an even number (D, F, H, J),
    // which is why StaffCountCodesAt reads nature 1 from even columns.
    for (const char* perm : {"D3", "F3", "H3", "J3"})
        L.cells(QString::fromLatin1(perm)).text(QStringLiteral("Perm"));
    L.cells("E3").text(QStringLiteral("Temp/ Contract")).wrap();
    for (const char* temp : {"G3", "I3", "K3"})
        L.cells(QString::fromLatin1(temp)).text(QStringLiteral("Temp/\nContract"));

    L.cells("A4:A5").span().text(QStringLiteral("2.1.1"));
    L.cells("B4:B5").span().text(QStringLiteral("*Lecturing Staff"));
    L.cells("A6:A7").span().text(QStringLiteral("2.1.2"));
    L.cells("B6:B7").span().text(QStringLiteral("** Management staff"));
    L.cells("A8:A9").span().text(QStringLiteral("2.1.3"));
    L.cells("B8:B9").span().text(QStringLiteral("*** Support staff"));
    // Even rows are male and odd rows female, the same parity StaffCountCodesAt turns into
    // GenderCD.
    for (int row = 4; row <= 9; ++row)
        L.cell(3, row).text(row % 2 == 0 ? QStringLiteral("Male") : QStringLiteral("Female"));

    L.cells("D4:K9").number(0, 9999).locked(false).back(CellWhite);
    L.cells("L4:L9").formula(QStringLiteral("SUM(D:K)")).number(0, 9999);
    L.cells("A10:C10").span().text(QStringLiteral("TOTAL"));
    // Row 10 sums rows 4 to 9 from D to L, so L10, the sum of the row totals, is the grand total.
    L.cells("D10:L10").formula(QStringLiteral("SUM(4:9)")).number(0, 9999);
    return L;
}

SheetLayout frmPage4::LectureStaffLayout()
{
    // Seven by seven: captions on rows 1 and 2, degrees on rows 3 to 6, totals on row 7.
    SheetLayout L(7, 7);
    L.sheet().locked().back(LectureStaffGrey);
    L.colWidth(1, 6).colWidth(2, 24).colWidths(3, {12, 12, 12, 12}).colWidth(7, 8);

    L.cells("A1:B2").span().text(QStringLiteral("2.2. Highest Degree Obtained for Lecturing Staff Only.")).wrap();
    L.tableCaption(QStringLiteral("2.2"), QStringLiteral("Highest Degree Obtained for Lecturing Staff Only."));
    L.cells("C1:D1").span().text(QStringLiteral("Employees remunerated by PERSAL")).wrap();
    L.cells("E1:F1").span().text(QStringLiteral("Employees remunerated by the COLLEGE")).wrap();
    L.cells("G1:G2").span().text(QStringLiteral("TOTAL"));
    for (const char* male : {"C2", "E2"})
        L.cells(QString::fromLatin1(male)).text(QStringLiteral("Male"));
    for (const char* female : {"D2", "F2"})
        L.cells(QString::fromLatin1(female)).text(QStringLiteral("Female"));
    const QStringList degrees{QStringLiteral("Bachelors Degree"), QStringLiteral("Honours Degree"),
                              QStringLiteral("Masters Degree"), QStringLiteral("Doctoral or higher Degree")};
    for (int row = 3; row <= 6; ++row) {
        // The item number's last digit is row - 2, the same value LectureStaffCodesAt gives as
        // DegreetypeCD.
        L.cell(1, row).text(QStringLiteral("2.2.%1").arg(row - 2));
        L.cell(2, row).text(degrees.at(row - 3));
    }

    L.cells("C3:F6").number(0, 9999.99).locked(false).back(CellWhite);
    L.cells("G3:G6").formula(QStringLiteral("SUM(C:F)")).number(0, 9999.99);
    L.cells("A7:B7").span().text(QStringLiteral("TOTAL"));
    L.cells("C7:G7").formula(QStringLiteral("SUM(3:6)")).number(0, 9999.99);
    return L;
}

// Rows 4 to 9 in pairs per staff category (male, female); columns 4 to 11:
// PERSAL then the college, each full-time then part-time, each permanent
// then temporary or contract.
Codes frmPage4::StaffCountCodesAt(const GridCell& cell)
{
    // Example: J7 (column 10, row 7) gives category (7-2)/2 = 2, gender 2 (odd row), remuneration
    // 2 (column above 7), duration (10-4)/2 % 2 + 1 = 2 and nature 1 (even column), so the codes
    // are {2, 2, 2, 2, 1}.
    const int category = (cell.row - 2) / 2;
    const int gender = cell.row % 2 == 0 ? 1 : 2;
    const int remuneration = cell.col <= 7 ? 1 : 2;
    const int duration = (cell.col - 4) / 2 % 2 + 1;
    const int nature = cell.col % 2 == 0 ? 1 : 2;
    return {category, gender, remuneration, duration, nature};
}

std::optional<GridCell> frmPage4::StaffCountCellFor(const Codes& codes)
{
    if (codes.size() != 5)
        return std::nullopt;
    const int category = codes.at(0), gender = codes.at(1), remuneration = codes.at(2), duration = codes.at(3),
              nature = codes.at(4);
    if (category < 1 || category > 3 || !oneOrTwo(gender) || !oneOrTwo(remuneration) || !oneOrTwo(duration)
        || !oneOrTwo(nature))
        return std::nullopt;
    // Reverse of StaffCountCodesAt: {2, 2, 2, 2, 1} gives column 4+4+2+0 = 10 and row 4+2+1 = 7,
    // which is J7 again.
    return GridCell{4 + 4 * (remuneration - 1) + 2 * (duration - 1) + (nature - 1), 2 * category + gender + 1};
}

// Columns 3 to 6: PERSAL male, PERSAL female, college male, college female;
// DegreetypeCD = row - 2.
Codes frmPage4::LectureStaffCodesAt(const GridCell& cell)
{
    // Example: E5 gives remuneration 2 (column above 4), gender 1 (odd column) and degree 5-2 = 3
    // (Masters); the reverse gives column 3+2+0 = 5 and row 3+2 = 5.
    return {cell.col <= 4 ? 1 : 2, cell.col % 2 == 1 ? 1 : 2, cell.row - 2};
}

std::optional<GridCell> frmPage4::LectureStaffCellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int remuneration = codes.at(0), gender = codes.at(1), degree = codes.at(2);
    if (!oneOrTwo(remuneration) || !oneOrTwo(gender) || degree < 1 || degree > 4)
        return std::nullopt;
    return GridCell{3 + 2 * (remuneration - 1) + (gender - 1), degree + 2};
}

frmPage4::frmPage4(QWidget* parent) : PageFrame(QStringLiteral("frmPage4"), parent)
{
    addHeading(QStringLiteral("Label4"), QStringLiteral("STAFF TABLES"));
    addHeading(QStringLiteral("Label1"),
               QStringLiteral("Table 2.1 + Section 4 must be completed by the college central office and each campus"));
    gridPage4_2 = addGrid(QStringLiteral("gridPage4_2"), StaffCountLayout());
    addHeading(QStringLiteral("Label2"), QStringLiteral("Table 2.2 must be completed for all lecturing staff"));
    gridLectureStaff = addGrid(QStringLiteral("gridLectureStaff"), LectureStaffLayout());
    Label3 = NamedLabel(QStringLiteral("Section 4: "), QStringLiteral("Label3"), this);
    cmdStaff = NamedButton(QStringLiteral(" Individual staff pages"), QStringLiteral("cmdStaff"), this);
    addControls({Label3, cmdStaff});
    // Through the leave guard like every other move: unsaved counts are not
    // dropped without the question.
    leaveBy(cmdStaff, QStringLiteral("frmSelectEducator"));
    // The cursor starts at D4, the first answer cell of table 2.1.
    setFirstCell(gridPage4_2, {4, 4});

    PageTable staffCount;
    staffCount.name = QStringLiteral("tbl_StaffCount");
    staffCount.codeColumns = {QStringLiteral("StaffCategoryCD"), QStringLiteral("GenderCD"),
                              QStringLiteral("RemunerationCD"), QStringLiteral("DurationCD"),
                              QStringLiteral("AppointmentNatureCD")};
    // Walks rows 4 to 9, each over columns D to K, exactly the cells StaffCountCellFor can return.
    staffCount.grids = {
        AnswerGrid{gridPage4_2, RowsThenColumns(4, 9, 4, 11), &StaffCountCodesAt, &StaffCountCellFor, {}}};
    addTable(staffCount);

    PageTable lectureStaff;
    lectureStaff.name = QStringLiteral("tbl_LectureStaff");
    lectureStaff.codeColumns = {QStringLiteral("RemunerationCD"), QStringLiteral("GenderCD"),
                                QStringLiteral("DegreetypeCD")};
    // Walks C3:F6 column by column, every cell LectureStaffCellFor can return.
    lectureStaff.grids = {
        AnswerGrid{gridLectureStaff, ColumnsThenRows(3, 6, 3, 6), &LectureStaffCodesAt, &LectureStaffCellFor, {}}};
    addTable(lectureStaff);

    // Both tables print under one title, with table 2.2 placed further down the sheet than table
    // 2.1.
    setPrint(QStringLiteral(" Staff Count Information "), {{gridPage4_2, 300, 3000}, {gridLectureStaff, 300, 8000}});
}
