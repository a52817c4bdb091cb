/*
 * Builds table 3.18, a fixed grid of sixteen disabilities down the side by five programme types,
 * each a male and female column pair, stored per cell in tbl_SNEStudentEnrolment. Layout draws the
 * sheet with its row and column totals. CodesAt and CellFor convert between an answer cell and its
 * ProgrammeTypeCD, DisabilityCD and GenderCD, with ProgrammeOfPair giving each pair's programme.
 * The constructor registers the grid, the table and the print job.
 */
#include "pages/frmPage14.h"

namespace {
constexpr int FirstRow = 4, LastRow = 19;
constexpr int FirstCol = 2, LastCol = 11;  // B to K, five programmes in pairs

// ProgrammeTypeCD of each column pair, left to right: Report 191, NC(V), NSC,
// Occupational Qualifications, Other.
constexpr int ProgrammeOfPair[] = {1, 2, 4, 3, 5};
}  // namespace

const QStringList& frmPage14::Disabilities()
{
    static const QStringList disabilities{
        QStringLiteral("Attention deficit disorder"),
        QStringLiteral("Autistic spectrum disorders"),
        QStringLiteral("Behavioural/conduct disorder"),
        QStringLiteral("Blindness"),
        QStringLiteral("Cerebral palsy"),
        QStringLiteral("Deafness"),
        QStringLiteral("Deaf-blindness"),
        QStringLiteral("Epilepsy"),
        QStringLiteral("Hard of hearing"),
        QStringLiteral("Mild to moderate intellectual disability"),
        QStringLiteral("Moderate to severe intellectual disability"),
        QStringLiteral("Partial sightedness / Low vision"),
        QStringLiteral("Physical disability"),
        QStringLiteral("Severely intellectually disabled"),
        QStringLiteral("Specific learning disability"),
        QStringLiteral("Psychiatric disorder"),
    };
    return disabilities;
}

SheetLayout frmPage14::Layout()
{
    SheetLayout L(13, 20);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 36).colWidths(2, {8, 8, 8, 8, 10, 10, 12, 12, 8, 8, 8, 8});

    L.cells("A1").text(QStringLiteral("3.18"));
    const QString title =
        QStringLiteral("Number of Special Needs Education (SNE) students according to PRIMARY disability");
    L.cells("B1:M1").span().text(title).wrap();
    L.tableCaption(QStringLiteral("3.18"), title);
    L.cells("A2:A3").span().text(QStringLiteral("Disability"));
    const QStringList programmes{QStringLiteral("Report 191"), QStringLiteral("NC(V)"),
                                 QStringLiteral("NSC (Grade 10 to 12)"), QStringLiteral("Occupational Qualifications"),
                                 QStringLiteral("Other"), QStringLiteral("TOTAL")};
    // Six heading pairs: the five programmes and TOTAL. Pair i starts at column 2 + 2i, so TOTAL
    // takes L and M.
    for (int i = 0; i < programmes.size(); ++i) {
        const int male = 2 + 2 * i;
        L.cells(male, 2, male + 1, 2).span().text(programmes.at(i)).wrap();
        L.cell(male, 3).text(QStringLiteral("Male "));
        L.cell(male + 1, 3).text(QStringLiteral("Female"));
    }
    for (int row = FirstRow; row <= LastRow; ++row)
        L.cell(1, row).text(Disabilities().at(row - FirstRow));

    L.cells("B4:K19").number(0, 9999999.99).locked(false).back(CellWhite);
    // L adds the male columns of the five pairs and M the female ones; row 20 sums each column
    // over rows 4 to 19.
    L.cells("L4:L19").formula(QStringLiteral("B+D+F+H+J")).number(0, 9999999.99);
    L.cells("M4:M19").formula(QStringLiteral("C+E+G+I+K")).number(0, 9999999.99);
    L.cells("A20").text(QStringLiteral("TOTALS"));
    L.cells("B20:M20").formula(QStringLiteral("SUM(4:19)")).number(0, 9999999.99);
    return L;
}

// The column pair gives the programme type, the even column of a pair male
// and the odd one female; DisabilityCD = row - 3.
Codes frmPage14::CodesAt(const GridCell& cell)
{
    return {ProgrammeOfPair[(cell.col - FirstCol) / 2], cell.row - 3, cell.col % 2 == 0 ? 1 : 2};
}

std::optional<GridCell> frmPage14::CellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int programme = codes.at(0), disability = codes.at(1), gender = codes.at(2);
    // A wrong code count, a disability outside 1 to 16, or a gender other than 1 or 2 is rejected
    // before the programme is looked up.
    if (disability < 1 || disability > 16 || (gender != 1 && gender != 2))
        return std::nullopt;
    // Inverse of CodesAt: programme 3, disability 16 and gender 2 find pair 3, giving column 2 + 6
    // + 1 = 9 (I) on row 19.
    for (int pair = 0; pair < 5; ++pair)
        if (ProgrammeOfPair[pair] == programme)
            return GridCell{FirstCol + 2 * pair + gender - 1, disability + 3};
    return std::nullopt;  // a programme type outside 1 to 5
}

frmPage14::frmPage14(QWidget* parent) : PageFrame(QStringLiteral("frmPage14"), parent)
{
    gridPage9_1 = addGrid(QStringLiteral("gridPage9_1"), Layout());
    setFirstCell(gridPage9_1, {2, 4});

    PageTable table;
    table.name = QStringLiteral("tbl_SNEStudentEnrolment");
    table.codeColumns = {QStringLiteral("ProgrammeTypeCD"), QStringLiteral("DisabilityCD"), QStringLiteral("GenderCD")};
    table.grids = {AnswerGrid{gridPage9_1, ColumnsThenRows(FirstCol, LastCol, FirstRow, LastRow), &CodesAt, &CellFor, {}}};
    table.storesZero = false;  // a count of 0 is not stored
    addTable(table);

    setPrint(QStringLiteral(" Student SNE Information"), {{gridPage9_1, 300, 1200}});
    skipFailedPrintSteps();
}
