#pragma once
// Tables 3.1 to 3.4: the full-time equivalents (FTE) of NC(V) Levels 2 to 4
// by vocational field (3.1), of Report 191 N1 to N3 Engineering (3.2) and of
// Report 191 N4 to N6 by vocational field (3.3), all in tbl_StudentFTE with
// three decimals; and the N1 to N3 headcounts by population group and gender
// (3.4), the rows of registration types 1 to 3 of the table
// tbl_StudentPopulationGroup191 that frmPage6_1 shares (it owns types 4 to
// 6). Shows the legend but compares nothing. Previous Page leads to frmPage3,
// Next Page to frmPage6_1.
#include "pages/PageFrame.h"

class frmPage5 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage5(QWidget* parent = nullptr);

    // The grid array gridFTE by its index: gridFTE[1] table 3.1, gridFTE[2]
    // table 3.2, gridFTE[0] table 3.3.
    GridSheet* gridFTE[3] = {};
    GridSheet* gridReport191;  // member 2 of its array: table 3.4

    static SheetLayout FteLevelsLayout();  // 3.1
    static SheetLayout FteN1N3Layout();    // 3.2
    static SheetLayout FteN4N6Layout();    // 3.3
    static SheetLayout Report191Layout();  // 3.4

    // The headcount grids of Report 191 (table 3.4 here, tables 3.5 to 3.7 on
    // frmPage6_1): column A hidden, the item number in B, the vocational
    // fields in C from row 4 ("<number>.1" on), the population group by
    // gender columns D to M, the row totals in N and a totals row below.
    static SheetLayout HeadcountLayout(const QString& number, const QString& title, const QStringList& fields);
    // The Report 191 vocational fields, VocationalFieldFTECD and
    // VocationalField191CD 1 (Agriculture) to 6 (Utility Studies).
    static const QStringList& Report191Fields();

    // The FTE grids: cell <-> {ProgrammeRegistrationTypeCD, VocationalFieldFTECD}.
    static Codes FteLevelsCodesAt(const GridCell& cell);
    static std::optional<GridCell> FteLevelsCellFor(const Codes& codes);
    static Codes FteN1N3CodesAt(const GridCell& cell);
    static std::optional<GridCell> FteN1N3CellFor(const Codes& codes);
    static Codes FteN4N6CodesAt(const GridCell& cell);
    static std::optional<GridCell> FteN4N6CellFor(const Codes& codes);
    // Table 3.4: cell <-> {ProgrammeRegistrationTypeCD, VocationalField191CD,
    // PopulationGroupCD, GenderCD}.
    static Codes Report191CodesAt(const GridCell& cell);
    static std::optional<GridCell> Report191CellFor(const Codes& codes);
};
