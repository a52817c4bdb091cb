#include "pages/frmPage5.h"

#include "pages/PopulationGroupColumns.h"

namespace {

constexpr int FirstRow = 3;           // the FTE grids' first answer row
constexpr int D = 4, F = 6;           // the FTE grids' answer columns (the levels)
constexpr int N1N3Field = 5;          // VocationalFieldFTECD of table 3.2: Engineering
constexpr int HeadcountFirstRow = 4;  // the headcount grids' first answer row

// An FTE grid: column A hidden, the item number in B over the two caption
// rows, the title over the rest of row 1, the captions of the vocational
// field and of the three levels on row 2, the fields from row 3 on with
// their answers in D to F (three decimals) and row totals in G, and, when
// asked, a totals row below.
SheetLayout fteLayout(const QString& number, const QString& title, const QStringList& levels,
                      const QStringList& fields, bool totalsRow)
{
    const int lastRow = FirstRow + int(fields.size()) - 1;
    SheetLayout L(7, lastRow + (totalsRow ? 1 : 0));
    L.sheet().locked().back(HeaderGrey);
    L.hideCol(1).colWidth(1, 0);
    L.colWidth(2, 7).colWidth(3, 30).colWidths(4, {12, 12, 12, 12});

    L.cells("B1:B2").span().text(number);
    L.cells("C1:G1").span().text(title).wrap();
    L.tableCaption(number, title);
    L.cell(3, 2).text(QStringLiteral("Vocational field"));
    for (int i = 0; i < 3; ++i)
        L.cell(D + i, 2).text(levels.at(i));
    L.cell(7, 2).text(QStringLiteral("TOTAL"));
    for (int i = 0; i < fields.size(); ++i) {
        L.cell(2, FirstRow + i).text(number + QLatin1Char('.') + QString::number(i + 1));
        L.cell(3, FirstRow + i).text(fields.at(i));
    }
    L.cells(D, FirstRow, F, lastRow).number(-9999999.99, 9999999.99, 3).locked(false).back(CellWhite);
    L.cells(7, FirstRow, 7, lastRow).formula(QStringLiteral("SUM(D:F)")).number(0, 99999, 3);
    if (totalsRow) {
        const int totals = lastRow + 1;
        L.cells(2, totals, 3, totals).span().text(QStringLiteral("TOTAL"));
        L.cells(D, totals, F, totals)
            .formula(QStringLiteral("SUM(%1:%2)").arg(FirstRow).arg(lastRow))
            .number(0, 99999, 3);
        L.cell(7, totals).formula(QStringLiteral("SUM(G%1:G%2)").arg(FirstRow).arg(lastRow)).number(0, 99999, 3);
    }
    return L;
}

}  // namespace

const QStringList& frmPage5::Report191Fields()
{
    static const QStringList fields{QStringLiteral("Agriculture"),
                                    QStringLiteral("Art and Music"),
                                    QStringLiteral("Business Studies"),
                                    QStringLiteral("Educare and Social Services"),
                                    QStringLiteral("Engineering"),
                                    QStringLiteral("Utility Studies")};
    return fields;
}

SheetLayout frmPage5::FteLevelsLayout()
{
    return fteLayout(QStringLiteral("3.1"), QStringLiteral("FULL TIME EQUIVALENT (FTE) for NC(V) Levels 2 to 4"),
                     {QStringLiteral("Level 2"), QStringLiteral("Level 3"), QStringLiteral("Level 4")},
                     {QStringLiteral("Engineering"), QStringLiteral("Non-Engineering"), QStringLiteral("Services")},
                     true);
}

SheetLayout frmPage5::FteN1N3Layout()
{
    return fteLayout(QStringLiteral("3.2"), QStringLiteral("FULL TIME EQUIVALENT (FTE) for Report 191 for N1 to N3"),
                     {QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")},
                     {QStringLiteral("Engineering")}, false);
}

SheetLayout frmPage5::FteN4N6Layout()
{
    return fteLayout(QStringLiteral("3.3"),
                     QStringLiteral("Full Time Equivalent (FTE) for REPORT 191 (excluding N1, N2, N3)\n"
                                    "students by Vocational Field and Level."),
                     {QStringLiteral("N4"), QStringLiteral("N5"), QStringLiteral("N6")}, Report191Fields(), true);
}

SheetLayout frmPage5::HeadcountLayout(const QString& number, const QString& title, const QStringList& fields)
{
    using namespace PopulationGroupColumns;
    const int lastRow = HeadcountFirstRow + int(fields.size()) - 1, totals = lastRow + 1;
    SheetLayout L(Total, totals);
    L.sheet().locked().back(HeaderGrey);
    L.hideCol(1).colWidth(1, 0);
    L.colWidth(2, 7).colWidth(3, 28).colWidths(First, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}).colWidth(Total, 8);

    L.cells("B1:B3").span().text(number);
    L.cells("C1:N1").span().text(title).wrap();
    L.tableCaption(number, title);
    L.cells("C2:C3").span().text(QStringLiteral("Vocational fields"));
    Captions(L, 2, false);
    for (int i = 0; i < fields.size(); ++i) {
        L.cell(2, HeadcountFirstRow + i).text(number + QLatin1Char('.') + QString::number(i + 1));
        L.cell(3, HeadcountFirstRow + i).text(fields.at(i));
    }
    L.cells(First, HeadcountFirstRow, Last, lastRow).number(0, 9999).locked(false).back(CellWhite);
    L.cells(Total, HeadcountFirstRow, Total, lastRow).formula(QStringLiteral("SUM(D:M)")).number(0, 99999);
    L.cells(2, totals, 3, totals).span().text(QStringLiteral("TOTALS"));
    L.cells(First, totals, Total, totals)
        .formula(QStringLiteral("SUM(%1:%2)").arg(HeadcountFirstRow).arg(lastRow))
        .number(0, 99999);
    return L;
}

SheetLayout frmPage5::Report191Layout()
{
    return HeadcountLayout(QStringLiteral("3.4"),
                           QStringLiteral("Student Registration in N1 to N3 REPORT 191 programmes by Population "
                                          "Group, Gender and Vocational Field "),
                           {QStringLiteral("Engineering N1"), QStringLiteral("Engineering N2"),
                            QStringLiteral("Engineering N3")});
}

// Table 3.1: registration type = column + 5 (NC(V) Levels 2 to 4, 9 to 11),
// VocationalFieldFTECD = row + 4 (7 Engineering, 8 Non-Engineering, 9 Services).
Codes frmPage5::FteLevelsCodesAt(const GridCell& cell)
{
    return {cell.col + 5, cell.row + 4};
}

std::optional<GridCell> frmPage5::FteLevelsCellFor(const Codes& codes)
{
    if (codes.size() != 2)
        return std::nullopt;
    const int type = codes.at(0), field = codes.at(1);
    if (type < 9 || type > 11 || field < 7 || field > 9)
        return std::nullopt;
    return GridCell{type - 5, field - 4};
}

// Table 3.2: registration type = column - 3 (N1 to N3), VocationalFieldFTECD 5.
Codes frmPage5::FteN1N3CodesAt(const GridCell& cell)
{
    return {cell.col - 3, N1N3Field};
}

// The field code of a stored N1 to N3 row is not consulted.
std::optional<GridCell> frmPage5::FteN1N3CellFor(const Codes& codes)
{
    if (codes.size() != 2)
        return std::nullopt;
    const int type = codes.at(0);
    if (type < 1 || type > 3)
        return std::nullopt;
    return GridCell{type + 3, FirstRow};
}

// Table 3.3: registration type = column (N4 to N6), VocationalFieldFTECD =
// row - 2 (1 Agriculture to 6 Utility Studies).
Codes frmPage5::FteN4N6CodesAt(const GridCell& cell)
{
    return {cell.col, cell.row - 2};
}

std::optional<GridCell> frmPage5::FteN4N6CellFor(const Codes& codes)
{
    if (codes.size() != 2)
        return std::nullopt;
    const int type = codes.at(0), field = codes.at(1);
    if (type < 4 || type > 6 || field < 1 || field > 6)
        return std::nullopt;
    return GridCell{type, field + 2};
}

// Table 3.4: registration type = row - 3 (N1 to N3), and VocationalField191CD
// holds the same value (not the Engineering code); population group and
// gender by the column pairs.
Codes frmPage5::Report191CodesAt(const GridCell& cell)
{
    return {cell.row - 3, cell.row - 3, PopulationGroupColumns::GroupOf(cell.col),
            PopulationGroupColumns::GenderOf(cell.col)};
}

// VocationalField191CD is not read.
std::optional<GridCell> frmPage5::Report191CellFor(const Codes& codes)
{
    if (codes.size() != 4)
        return std::nullopt;
    const int type = codes.at(0);
    const std::optional<int> col = PopulationGroupColumns::ColumnOf(codes.at(2), codes.at(3));
    if (type < 1 || type > 3 || !col)
        return std::nullopt;
    return GridCell{*col, type + 3};
}

frmPage5::frmPage5(QWidget* parent) : PageFrame(QStringLiteral("frmPage5"), parent)
{
    addHeading(QStringLiteral("Label1"), QStringLiteral("FULL TIME EQUIVALENCE"));
    gridFTE[1] = addGrid(QStringLiteral("gridFTE"), FteLevelsLayout(), 1);
    gridFTE[2] = addGrid(QStringLiteral("gridFTE"), FteN1N3Layout(), 2);
    gridFTE[0] = addGrid(QStringLiteral("gridFTE"), FteN4N6Layout(), 0);
    addHeading(QStringLiteral("Label2"), QStringLiteral("HEADCOUNT ENROLMENT"));
    gridReport191 = addGrid(QStringLiteral("gridReport191"), Report191Layout(), 2);
    showLegend(QStringLiteral("Label3"));
    setFirstCell(gridFTE[1], {4, 3});

    // Saved in the order 3.3, 3.2, 3.1, each column by column.
    PageTable fte;
    fte.name = QStringLiteral("tbl_StudentFTE");
    fte.codeColumns = {QStringLiteral("ProgrammeRegistrationTypeCD"), QStringLiteral("VocationalFieldFTECD")};
    // Table 3.2 does not consult the field code of a stored row.
    fte.grids = {AnswerGrid{gridFTE[0], ColumnsThenRows(D, F, 3, 8), &FteN4N6CodesAt, &FteN4N6CellFor},
                 AnswerGrid{gridFTE[2], ColumnsThenRows(D, F, 3, 3), &FteN1N3CodesAt, &FteN1N3CellFor,
                            {QStringLiteral("VocationalFieldFTECD")}},
                 AnswerGrid{gridFTE[1], ColumnsThenRows(D, F, 3, 5), &FteLevelsCodesAt, &FteLevelsCellFor}};
    addTable(fte);

    // The N1 to N3 rows of the shared table; frmPage6_1 owns types 4 to 6.
    PageTable headcount;
    headcount.name = QStringLiteral("tbl_StudentPopulationGroup191");
    headcount.condition = QStringLiteral("ProgrammeRegistrationTypeCD < ?");
    headcount.conditionValues = {4};
    headcount.codeColumns = {QStringLiteral("ProgrammeRegistrationTypeCD"), QStringLiteral("VocationalField191CD"),
                             QStringLiteral("PopulationGroupCD"), QStringLiteral("GenderCD")};
    headcount.grids = {AnswerGrid{gridReport191,
                                  ColumnsThenRows(PopulationGroupColumns::First, PopulationGroupColumns::Last,
                                                  HeadcountFirstRow, HeadcountFirstRow + 2),
                                  &Report191CodesAt, &Report191CellFor, {QStringLiteral("VocationalField191CD")}}};
    addTable(headcount);

    // Upright whatever an earlier job left (page 3.16 turns the paper): table
    // 3.4 starts at 12000 twips, below the foot of a landscape sheet.
    setPrintOrientation(1);
    setPrint(QStringLiteral(" Student Information"), {{gridFTE[1], 300, 1200},
                                                      {gridFTE[2], 300, 3500},
                                                      {gridFTE[0], 300, 7000},
                                                      {gridReport191, 300, 12000}});
}
