/*
 * Builds the three Report 191 headcount grids for N4, N5 and N6, each from the frmPage5 headcount
 * layout, and ties each to the rows of its registration type in tbl_StudentPopulationGroup191. The
 * constructor walks Levels in order, and the local grids array puts each grid in the slot of its
 * Levels entry. Index i therefore ties together grid, control total and saved registration type.
 * CodesAt and CellFor map the same cells in all three grids.
 */
#include "pages/frmPage6_1.h"

#include "pages/PopulationGroupColumns.h"
#include "pages/frmPage5.h"

namespace {
// Rows 4 to 9 hold vocational fields 1 to 6; row 10 is the formula totals row and is left out of
// what is saved.
constexpr int FirstRow = 4, LastRow = 9, TotalsRow = 10;
}  // namespace

const frmPage6_1::Level frmPage6_1::Levels[3] = {
    {4, "3.5",
     "Headcount Student Enrolment in N4 REPORT 191 programmes by Population Group, Gender and Vocational Field "},
    {5, "3.6", "Student Registration in N5 REPORT 191 programmes by Population Group, Gender and Vocational Field "},
    {6, "3.7",
     "Headcount Student Enrolment in N6 REPORT 191 programmes by Population Group, Gender and Vocational Field "},
};

SheetLayout frmPage6_1::Layout(const Level& level)
{
    return frmPage5::HeadcountLayout(QString::fromLatin1(level.number), QString::fromLatin1(level.title),
                                     frmPage5::Report191Fields());
}

// VocationalField191CD = row - 3 (1 Agriculture to 6 Utility Studies);
// population group and gender by the column pairs.
Codes frmPage6_1::CodesAt(const GridCell& cell)
{
    return {cell.row - 3, PopulationGroupColumns::GroupOf(cell.col), PopulationGroupColumns::GenderOf(cell.col)};
}

std::optional<GridCell> frmPage6_1::CellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int field = codes.at(0);
    const std::optional<int> col = PopulationGroupColumns::ColumnOf(codes.at(1), codes.at(2));
    if (field < 1 || field > 6 || !col)
        return std::nullopt;
    // Inverse of CodesAt: field 6 lands on row 9, the last answer row; a group and gender pair
    // with no column in PopulationGroupColumns gives no cell.
    return GridCell{*col, field + 3};
}

frmPage6_1::frmPage6_1(QWidget* parent) : PageFrame(QStringLiteral("frmPage6_1"), parent)
{
    // The member slots do not follow table order: slot 1 gets N4 and slot 0 gets N5, so the code
    // below works through the local grids array, which is ordered as Levels.
    gridPage6_2[1] = addGrid(QStringLiteral("gridPage6_2"), Layout(Levels[0]), 1);
    gridPage6_2[0] = addGrid(QStringLiteral("gridPage6_2"), Layout(Levels[1]), 0);
    grid191 = addGrid(QStringLiteral("grid191"), Layout(Levels[2]), 0);
    GridSheet* const grids[3] = {gridPage6_2[1], gridPage6_2[0], grid191};

    const GridCell grandTotal{PopulationGroupColumns::Total, TotalsRow};
    // The fourth arguments 4, 5 and 6 equal the registration types of the Levels entries whose
    // grids are passed with them; each box is checked against the grid's grand total cell, the
    // Total column of the totals row.
    txtN3 = addControlTotal(grids[0], grandTotal, 4, QStringLiteral("txtN3"), QStringLiteral("lblN3"),
                            QStringLiteral("Control Total:Table 2.5.4:N4"));
    txtN4 = addControlTotal(grids[1], grandTotal, 5, QStringLiteral("txtN4"), QStringLiteral("lblN4"),
                            QStringLiteral("Control Total:Table 2.5.5:N5"));
    txtN5 = addControlTotal(grids[2], grandTotal, 6, QStringLiteral("txtN5"), QStringLiteral("lblN5"),
                            QStringLiteral("Control Total: Table 2.5.6: N6"));
    showLegend(QStringLiteral("Label3"));
    setFirstCell(grids[0], {4, 4});

    // One table per registration type, saved N4, N5, N6.
    for (int i = 0; i < 3; ++i) {
        // The fixed ProgrammeRegistrationTypeCD keeps the three levels apart within one table, and
        // apart from types 1 to 3 that frmPage5 writes; codeColumns follow the order CodesAt
        // returns its codes.
        PageTable table;
        table.name = QStringLiteral("tbl_StudentPopulationGroup191");
        table.fixed = {{QStringLiteral("ProgrammeRegistrationTypeCD"), Levels[i].registrationType}};
        table.codeColumns = {QStringLiteral("VocationalField191CD"), QStringLiteral("PopulationGroupCD"),
                             QStringLiteral("GenderCD")};
        table.grids = {AnswerGrid{grids[i],
                                  ColumnsThenRows(PopulationGroupColumns::First, PopulationGroupColumns::Last,
                                                  FirstRow, LastRow),
                                  &CodesAt, &CellFor}};
        addTable(table);
    }

    setPrint(QStringLiteral(" Student Information"),
             {{grids[0], 300, 1200}, {grids[1], 300, 4500}, {grids[2], 300, 8000}});
}
