#pragma once
// Table 3.18: special needs (SNE) students by primary disability, programme
// type and gender, in tbl_SNEStudentEnrolment. No control total; only counts
// other than 0 are stored. Previous Page leads to frmPage9_10_1, Next Page to
// frmPage13.
#include "pages/PageFrame.h"

class frmPage14 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage14(QWidget* parent = nullptr);

    GridSheet* gridPage9_1;

    // DisabilityCD 1 to 16 on rows 4 to 19.
    static const QStringList& Disabilities();
    static SheetLayout Layout();

    // Cell <-> codes {ProgrammeTypeCD, DisabilityCD, GenderCD}.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);
};
