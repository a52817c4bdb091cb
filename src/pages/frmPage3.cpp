/*
 * Lays out table 2.5 as fourteen two-row blocks and maps each answer cell to and from its
 * tbl_StudentRegistration codes. Blocks() drives both. Its order fixes the rows, with block k on
 * rows 3+2k and 4+2k. Its open columns decide which cells Layout unlocks and which IsOpen reports.
 * CodesAt and CellFor are inverses over rows 3 to 30 and columns D to J, and the constructor hands
 * them to the page's table with a walk over that whole span.
 */
#include "pages/frmPage3.h"

namespace {
// Fourteen blocks of two rows fill rows 3 to 30; CodesAt, IsOpen and the constructor's walk all
// rely on this span.
constexpr int FirstRow = 3, LastRow = 30;
constexpr int FirstCol = 4, LastCol = 10;  // D (Year) to J (Other)
// The blocks' open spans: N1 to N3 open G to J only, N4 to N6 open E to J, and the NC(V), HEI and
// NSC blocks open D only.
constexpr int D = 4, E = 5, G = 7, J = 10;
}  // namespace

const QVector<frmPage3::Block>& frmPage3::Blocks()
{
    // The list order sets the rows. Registration types 7 and 8 have no entry, so CellFor finds no
    // cell for them.
    static const QVector<Block> blocks{
        {"2.5.1", "REPORT 191 N1 Programmes\nENGINEERING", 1, G, J},
        {"2.5.2", "REPORT 191 N2 Programmes\nENGINEERING", 2, G, J},
        {"2.5.3", "REPORT 191 N3 Programmes\nENIGNEERING", 3, G, J},
        {"2.5.4", "REPORT 191 N4 Programmes\n", 4, E, J},
        {"2.5.5", "REPORT 191 N5 Programmes\n", 5, E, J},
        {"2.5.6", "REPORT 191 N6 Programmes\n", 6, E, J},
        {"2.5.7", "NC(V) Level 2 Programmes\n(state funded)", 9, D, D},
        {"2.5.8", "NC(V) Level 3 Programmes\n(state funded)", 10, D, D},
        {"2.5.9", "NC(V) Level 4 Programmes\n(state funded)", 11, D, D},
        {"2.5.10", "Levels 5 and higher Programmes in partnership with HEI", 12, D, D},
        {"2.5.11", "NSC (Grade 10 to 12)", 13, D, D},
        {"2.5.12", "Occupational Qualifications", 14, D, J},
        {"2.5.13", "Adult Education Training", 15, D, J},
        {"2.5.14", "Other", 16, D, J},
    };
    return blocks;
}

SheetLayout frmPage3::Layout()
{
    SheetLayout L(11, 30);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 6).colWidth(2, 30).colWidth(3, 7).colWidths(4, {9, 10, 10, 10, 10, 10, 9}).colWidth(11, 8);

    L.cells("A1").text(QStringLiteral("2.5")).bold();
    const QString title = QStringLiteral("Student registration per programme and examination block ");
    L.cells("B1:K1").span().text(title).bold();
    L.tableCaption(QStringLiteral("2.5"), title);
    L.cells("C2").text(QStringLiteral("Gender"));
    const QStringList heads{QStringLiteral("Year"),        QStringLiteral("Semester 1"),  QStringLiteral("Semester 2"),
                            QStringLiteral("Trimester 1"), QStringLiteral("Trimester 2"), QStringLiteral("Trimester 3"),
                            QStringLiteral("Other"),       QStringLiteral("Total")};
    // Eight headings from D on; the last, Total, lands on K above the row sums.
    for (int i = 0; i < heads.size(); ++i)
        L.cell(D + i, 2).text(heads.at(i)).wrap();

    // Answer cells: closed (grey, locked) unless the block's programme has the column.
    L.cells("D3:J30").number(0, 99999);
    int row = FirstRow;
    for (const Block& block : Blocks()) {
        L.cells(1, row, 1, row + 1).span().text(QString::fromLatin1(block.number));
        L.cells(2, row, 2, row + 1).span().text(QString::fromLatin1(block.label)).wrap();
        L.cell(3, row).text(QStringLiteral("Male"));
        L.cell(3, row + 1).text(QStringLiteral("Female"));
        // The number range above covers every answer cell; this step only opens the block's own
        // span, and the rest stay locked grey.
        L.cells(block.firstOpenCol, row, block.lastOpenCol, row + 1).locked(false).back(CellWhite);
        row += 2;
    }
    // Each row sums D to J, closed cells included, so a value loaded into a closed cell counts in
    // the total.
    L.cells("K3:K30").formula(QStringLiteral("SUM(D:J)")).number(0, 999999);
    return L;
}

// Rows 2k+1 and 2k+2 are the k-th block (male, female); ProgrammeDurationTypeCD
// = column - 3 (D Year ... J Other).
Codes frmPage3::CodesAt(const GridCell& cell)
{
    // Expects rows 3 to 30. Example: G8 gives block (8-3)/2 = 2 (2.5.3, type 3), duration 7-3 = 4
    // (Trimester 1) and gender 2 because 8 is even, so the codes are {3, 4, 2}.
    const Block& block = Blocks().at((cell.row - FirstRow) / 2);
    return {block.registrationType, cell.col - 3, cell.row % 2 == 1 ? 1 : 2};
}

std::optional<GridCell> frmPage3::CellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int type = codes.at(0), duration = codes.at(1), gender = codes.at(2);
    if (duration < 1 || duration > 7 || (gender != 1 && gender != 2))
        return std::nullopt;
    // Reverse of CodesAt: {3, 4, 2} finds block 2 and gives column 4+3 = 7 and row 3+4+2-1 = 8,
    // which is G8 again.
    for (int k = 0; k < Blocks().size(); ++k)
        if (Blocks().at(k).registrationType == type)
            return GridCell{duration + 3, FirstRow + 2 * k + gender - 1};
    return std::nullopt;  // 7, 8 and unknown types have no block
}

bool frmPage3::IsOpen(const GridCell& cell)
{
    // Header rows and anything past row 30 are never open; inside the blocks, columns are judged
    // only against the block's span.
    if (cell.row < FirstRow || cell.row > LastRow)
        return false;
    const Block& block = Blocks().at((cell.row - FirstRow) / 2);
    return cell.col >= block.firstOpenCol && cell.col <= block.lastOpenCol;
}

frmPage3::frmPage3(QWidget* parent) : PageFrame(QStringLiteral("frmPage3"), parent)
{
    gridEnrolment = addGrid(QStringLiteral("gridEnrolment"), Layout());
    // The cursor starts at G3, the first open cell of block 2.5.1.
    setFirstCell(gridEnrolment, {7, 3});

    // The closed cells are visited too: a stored row there is shown and kept.
    PageTable table;
    table.name = QStringLiteral("tbl_StudentRegistration");
    // The code columns are in the order CodesAt builds and CellFor reads its triples.
    table.codeColumns = {QStringLiteral("ProgrammeRegistrationTypeCD"), QStringLiteral("ProgrammeDurationTypeCD"),
                         QStringLiteral("GenderCD")};
    table.grids = {AnswerGrid{gridEnrolment, RowsThenColumns(FirstRow, LastRow, FirstCol, LastCol), &CodesAt, &CellFor}};
    addTable(table);

    setPrint(QStringLiteral(" Student Registration"), {{gridEnrolment, 300, 1200}});
}
