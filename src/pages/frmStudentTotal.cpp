/*
 * Builds the student totals page: table 2.3, unique enrolments by programme type and gender on a
 * single row, and table 2.4, enrolments by programme type, agreement type and gender. They are
 * saved to tbl_StudentEnrolment and tbl_StudentAgreements. Both grids place male and female column
 * pairs from column 3 on, and the arrays below give each pair's programme type to both the cell
 * and code mappings. Each table saves only its entry cells; totals are formulas.
 */
#include "pages/frmStudentTotal.h"

#include <QLabel>

namespace {

// The programme types (ProgrammeTypeCD) of the column pairs from column 3 on.
// The two tables order them differently, and table 2.4 has no NSC pair.
constexpr int EnrolmentProgrammes[] = {1, 2, 4, 3, 5};   // Report 191, NC(V), NSC, Occupational, Other
// Type 4 has no pair here, so AgreementsCellFor rejects it.
constexpr int AgreementsProgrammes[] = {1, 2, 3, 5};     // Report 191, NC(V), Occupational, Other

template <std::size_t N>
int programmeOf(const int (&programmes)[N], int col)
{
    // Expects col within the pair columns: 3 or 4 gives index 0, 5 or 6 index 1; column 8 in table
    // 2.3 gives index 2, type 4.
    return programmes[(col - 3) / 2];
}

// The male column of a programme type (the female one is the next); 0 when
// the table has no pair for it.
template <std::size_t N>
int maleColumnOf(const int (&programmes)[N], int programme)
{
    for (std::size_t pair = 0; pair < N; ++pair)
        if (programmes[pair] == programme)
            return 3 + 2 * int(pair);
    // Pairs start at column 3, so 0 is never a real column and callers test the result as a flag.
    return 0;
}

// GenderCD 1 in the odd, 2 in the even columns of both tables.
int genderOf(int col)
{
    // Pairs start at the odd column 3, so male falls on the odd column, unlike table 3.17 whose
    // pairs start at column 2.
    return col % 2 == 1 ? 1 : 2;
}

// Row 2: a programme over each pair of columns from column 3, "Male" and
// "Female" below them on row 3.
void programmeCaptions(SheetLayout& L, const QStringList& programmes)
{
    int col = 3;
    for (const QString& programme : programmes) {
        // Captions go in the order given, so each list passed in must follow EnrolmentProgrammes
        // or AgreementsProgrammes.
        L.cells(col, 2, col + 1, 2).span().text(programme).wrap();
        L.cell(col, 3).text(QStringLiteral("Male"));
        L.cell(col + 1, 3).text(QStringLiteral("Female"));
        col += 2;
    }
}

QLabel* note(QLabel* label)
{
    // Unbolds the label's own font and wraps it for the long notes; returns the label so it can
    // wrap the addHeading call.
    QFont font = label->font();
    font.setBold(false);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

}  // namespace

// Every caption cell is locked: an altered caption would print on the signed
// return.
SheetLayout frmStudentTotal::EnrolmentLayout()
{
    // Columns A and B carry captions, C to L the five pairs and M the total; rows 1 to 3 are
    // headings and row 4 is the only entry row.
    SheetLayout L(13, 4);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 6).colWidth(2, 10).colWidths(3, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}).colWidth(13, 10);

    const QString title =
        QStringLiteral("TOTAL Number of unique student enrolments at your college this year by Programme and Gender");
    L.cell(1, 1).text(QStringLiteral("2.3"));
    L.cells(2, 1, 12, 1).span().text(title);
    L.tableCaption(QStringLiteral("2.3"), title);
    L.cells(13, 1, 13, 3).span().text(QStringLiteral("TOTAL"));
    L.cells(1, 2, 2, 3).span();
    programmeCaptions(L, {QStringLiteral("Report 191"), QStringLiteral("NC(V)"), QStringLiteral("NSC (Grade 10 - 12)"),
                          QStringLiteral("Occupational Qualifications"), QStringLiteral("Other")});
    L.cell(2, 4).text(QStringLiteral("Students"));
    // Each entry allows up to 999999; M4, the sum of ten entries, gets a wider limit.
    L.cells(3, 4, 12, 4).number(0, 999999).locked(false).back(CellWhite);
    L.cell(13, 4).formula(QStringLiteral("SUM(C:L)")).number(0, 9999999);
    return L;
}

SheetLayout frmStudentTotal::AgreementsLayout()
{
    // Columns C to J hold four pairs and K the row totals; rows 4 to 6 are agreement types 1 to 3
    // and row 7 holds the totals.
    SheetLayout L(11, 7);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 6).colWidth(2, 38).colWidths(3, {9, 9, 9, 9, 9, 9, 9, 9}).colWidth(11, 10);

    const QString title = QStringLiteral("Number of student enrolments at your college this year by Programme, "
                                         "Gender and Type of Agreement");
    L.cell(1, 1).text(QStringLiteral("2.4"));
    L.cells(2, 1, 11, 1).span().text(title).wrap();
    L.tableCaption(QStringLiteral("2.4"), title);
    L.cells(1, 2, 2, 3).span();
    programmeCaptions(L, {QStringLiteral("Report 191"), QStringLiteral("NC(V)"),
                          QStringLiteral("Occupational Qualifications"), QStringLiteral("Other")});
    L.cells(11, 2, 11, 3).span().text(QStringLiteral("TOTAL"));
    L.cell(1, 4).text(QStringLiteral("2.4.1"));
    L.cell(2, 4).text(QStringLiteral("Students registered in learnerships"));
    L.cell(1, 5).text(QStringLiteral("2.4.2"));
    L.cell(2, 5).text(QStringLiteral("Students registered in apprenticeships"));
    L.cell(1, 6).text(QStringLiteral("2.4.3"));
    L.cell(2, 6).text(QStringLiteral("Students registered in artisan training"));
    L.cells(3, 4, 10, 6).number(0, 99999).locked(false).back(CellWhite);
    L.cells(11, 4, 11, 6).formula(QStringLiteral("SUM(C:J)")).number(0, 9999999);
    L.cells(1, 7, 2, 7).span().text(QStringLiteral("TOTAL"));
    // Row 7 sums each column over the three agreement rows, and K7 sums those column totals into
    // the grand total.
    L.cells(3, 7, 10, 7).formula(QStringLiteral("SUM(4:6)")).number(0, 9999999);
    L.cell(11, 7).formula(QStringLiteral("SUM(C7:J7)")).number(0, 9999999);
    return L;
}

// Column pairs 3-4, 5-6, 7-8, 9-10, 11-12 give programme types 1, 2, 4, 3, 5.
Codes frmStudentTotal::EnrolmentCodesAt(const GridCell& cell)
{
    // Example: column 7 gives EnrolmentProgrammes[2] = 4 (NSC) and, being odd, GenderCD 1.
    return {programmeOf(EnrolmentProgrammes, cell.col), genderOf(cell.col)};
}

std::optional<GridCell> frmStudentTotal::EnrolmentCellFor(const Codes& codes)
{
    if (codes.size() != 2)
        return std::nullopt;
    const int male = maleColumnOf(EnrolmentProgrammes, codes.at(0)), gender = codes.at(1);
    if (!male || (gender != 1 && gender != 2))
        return std::nullopt;
    // Example: {3, 2} finds type 3 at pair 3, male column 9, so female Occupational is column 10
    // on row 4.
    return GridCell{male + gender - 1, 4};
}

// Column pairs 3-4, 5-6, 7-8, 9-10 give programme types 1, 2, 3, 5;
// AgreementTypeCD = row - 3.
Codes frmStudentTotal::AgreementsCodesAt(const GridCell& cell)
{
    return {programmeOf(AgreementsProgrammes, cell.col), cell.row - 3, genderOf(cell.col)};
}

std::optional<GridCell> frmStudentTotal::AgreementsCellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int male = maleColumnOf(AgreementsProgrammes, codes.at(0)), agreement = codes.at(1), gender = codes.at(2);
    if (!male || agreement < 1 || agreement > 3 || (gender != 1 && gender != 2))
        return std::nullopt;
    // Example: {5, 2, 1} finds type 5 at pair 3, column 9, on row 5 (apprenticeships); type 4 has
    // no pair and gives no cell.
    return GridCell{male + gender - 1, agreement + 3};
}

frmStudentTotal::frmStudentTotal(QWidget* parent) : PageFrame(QStringLiteral("frmStudentTotal"), parent)
{
    addHeading(QStringLiteral("Label4"), QStringLiteral("STUDENT TOTALS"));
    note(addHeading(QStringLiteral("Label1"),
                    QStringLiteral("No supplementary examination students should be counted on this survey.")));
    note(addHeading(QStringLiteral("Label2"),
                    QStringLiteral("In Table 2.3 + 2.4 each student must be counted ONCE only even if they registered "
                                   "for more than one examination block or programme. The total of Table 3.1 must "
                                   "equal the physical number of students on the campus.")));
    note(addHeading(QStringLiteral("Label3"),
                    QStringLiteral("For audit purposes, a college or campus must be able to provide the list of names "
                                   "and ID numbers of students to substantiate the number of students entered into "
                                   "Table 2.3 and Table 2.4")));
    gridEnrolment = addGrid(QStringLiteral("gridEnrolment"), EnrolmentLayout());
    gridAgreements = addGrid(QStringLiteral("gridAgreements"), AgreementsLayout());
    setFirstCell(gridEnrolment, {3, 4});

    PageTable enrolment;
    enrolment.name = QStringLiteral("tbl_StudentEnrolment");
    enrolment.codeColumns = {QStringLiteral("ProgrammeTypeCD"), QStringLiteral("GenderCD")};
    // Covers row 4, columns 3 to 12: the ten entry cells, leaving out the M4 formula.
    enrolment.grids = {AnswerGrid{gridEnrolment, RowsThenColumns(4, 4, 3, 12), &EnrolmentCodesAt, &EnrolmentCellFor}};
    addTable(enrolment);

    PageTable agreements;
    agreements.name = QStringLiteral("tbl_StudentAgreements");
    agreements.codeColumns = {QStringLiteral("ProgrammeTypeCD"), QStringLiteral("AgreementTypeCD"),
                              QStringLiteral("GenderCD")};
    agreements.grids = {
        AnswerGrid{gridAgreements, RowsThenColumns(4, 6, 3, 10), &AgreementsCodesAt, &AgreementsCellFor}};
    addTable(agreements);

    setPrint(QStringLiteral(" Student Enrolment Information "), {{gridEnrolment, 300, 1200}, {gridAgreements, 300, 5000}});
}
