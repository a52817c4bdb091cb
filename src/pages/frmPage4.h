#pragma once
// Tables 2.1 and 2.2, the staff counts: all staff by category and gender
// against remuneration, duration and nature of appointment (tbl_StaffCount),
// and the lecturing staff by highest degree against remuneration and gender
// (tbl_LectureStaff). cmdStaff leads to the individual staff pages, the
// staff list frmSelectEducator.
// Previous Page leads to frmHostels, Next Page to frmStudentTotal.
#include "pages/PageFrame.h"

class QLabel;
class QPushButton;

class frmPage4 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage4(QWidget* parent = nullptr);

    GridSheet* gridPage4_2;       // table 2.1
    GridSheet* gridLectureStaff;  // table 2.2
    QLabel* Label3;               // "Section 4: "
    QPushButton* cmdStaff;        // to the staff list

    static SheetLayout StaffCountLayout();
    static SheetLayout LectureStaffLayout();

    // Table 2.1: cell <-> codes {StaffCategoryCD, GenderCD, RemunerationCD,
    // DurationCD, AppointmentNatureCD}.
    static Codes StaffCountCodesAt(const GridCell& cell);
    static std::optional<GridCell> StaffCountCellFor(const Codes& codes);
    // Table 2.2: cell <-> codes {RemunerationCD, GenderCD, DegreetypeCD}.
    static Codes LectureStaffCodesAt(const GridCell& cell);
    static std::optional<GridCell> LectureStaffCellFor(const Codes& codes);
};
