#pragma once
// Tables 2.3 and 2.4, the student totals: unique student enrolments by
// programme type and gender (tbl_StudentEnrolment), and enrolments under
// learnerships, apprenticeships and artisan training by programme type and
// gender (tbl_StudentAgreements). No control total. Previous Page leads to
// frmPage4, Next Page to frmPage3.
#include "pages/PageFrame.h"

class frmStudentTotal : public PageFrame {
    Q_OBJECT
public:
    explicit frmStudentTotal(QWidget* parent = nullptr);

    GridSheet* gridEnrolment;   // table 2.3
    GridSheet* gridAgreements;  // table 2.4

    static SheetLayout EnrolmentLayout();
    static SheetLayout AgreementsLayout();

    // Table 2.3, row 4, columns 3 to 12: cell <-> {ProgrammeTypeCD, GenderCD}.
    static Codes EnrolmentCodesAt(const GridCell& cell);
    static std::optional<GridCell> EnrolmentCellFor(const Codes& codes);
    // Table 2.4, rows 4 to 6, columns 3 to 10: cell <-> {ProgrammeTypeCD,
    // AgreementTypeCD, GenderCD}.
    static Codes AgreementsCodesAt(const GridCell& cell);
    static std::optional<GridCell> AgreementsCellFor(const Codes& codes);
};
