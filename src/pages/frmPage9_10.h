#pragma once
// Table 3.16: student registrations in NC(V) Level 2 programmes by programme
// and year of birth (tbl_StudentAgeLevel2); printed landscape. Previous Page
// leads to frmPage12_2, Next Page to frmPage9_10_1.
#include "pages/YearOfBirthPage.h"

class frmPage9_10 : public YearOfBirthPage {
    Q_OBJECT
public:
    explicit frmPage9_10(QWidget* parent = nullptr);

    static SheetLayout Layout();
    // The NC(V) programmes as this grid labels them, ProgrammeNCVCD 1 to 19 on columns 2 to 20.
    static const QStringList& Programmes();
    // Cell <-> codes {ProgrammeNCVCD, Age}.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);
};
