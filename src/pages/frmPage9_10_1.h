#pragma once
// Table 3.17: student registrations by programme type, gender and year of
// birth (tbl_StudentAgeEnrolment); printed in the orientation the printer
// holds. Previous Page leads to frmPage9_10, Next Page to frmPage14.
#include "pages/YearOfBirthPage.h"

class frmPage9_10_1 : public YearOfBirthPage {
    Q_OBJECT
public:
    explicit frmPage9_10_1(QWidget* parent = nullptr);

    static SheetLayout Layout();
    // ProgrammeTypeCD of the column pairs from column 2 on (male, female).
    static constexpr int PairTypes[] = {6, 7, 2, 4, 3, 5};
    // Cell <-> codes {ProgrammeTypeCD, Age, GenderCD}.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);
};
