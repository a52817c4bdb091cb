#pragma once
// Tables 3.5, 3.6 and 3.7: the N4, N5 and N6 headcounts of Report 191
// programmes by vocational field, population group and gender, each the rows
// of its registration type (4, 5, 6) of tbl_StudentPopulationGroup191 (the
// table frmPage5 shares for types 1 to 3), each grand total compared with the
// control total of its type. Previous Page leads to frmPage5, Next Page to
// frmPage8.
#include "pages/PageFrame.h"

class frmPage6_1 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage6_1(QWidget* parent = nullptr);

    // The grid arrays by their index: gridPage6_2[1] table 3.5 (N4),
    // gridPage6_2[0] table 3.6 (N5); grid191 (member 0) table 3.7 (N6).
    GridSheet* gridPage6_2[2] = {};
    GridSheet* grid191;
    // Each box is named one level below the level it shows: txtN3 holds the
    // N4 control total, txtN4 the N5, txtN5 the N6.
    QLineEdit* txtN3;
    QLineEdit* txtN4;
    QLineEdit* txtN5;

    // What differs between the three tables.
    struct Level {
        int registrationType;  // ProgrammeRegistrationTypeCD, 4 to 6
        const char* number;    // "3.5"
        const char* title;
    };
    static const Level Levels[3];
    static SheetLayout Layout(const Level& level);

    // Cell <-> {VocationalField191CD, PopulationGroupCD, GenderCD}, the same in
    // the three grids.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);
};
