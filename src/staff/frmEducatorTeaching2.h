#pragma once
// Questions 4.31 and 4.32 of a staff record: the organising fields of
// occupational qualifications the staff member teaches in this year (more
// than one may be ticked) and the other courses added together, each with
// the hours per week and the years of teaching experience and of formal
// training; below them the lines for the staff member's signature and the
// date. The third of the three teaching pages.
//
// tbl_LecturerTeachingFields holds one row per ticked field and one for the
// other courses when their hours are not 0; it is selected by IDNumber and
// SurveyYear alone (college and campus are written, never read), so the rows
// are the same whichever campus opens the record.
#include "staff/StaffPage.h"

class frmEducatorTeaching2 : public StaffPage {
    Q_OBJECT
public:
    explicit frmEducatorTeaching2(QWidget* parent = nullptr);

    GridSheet* gridFields = nullptr;

    static SheetLayout Layout();
    // Line of the grid <-> OrganisingFieldCD: rows 3 to 14 are fields 1 to 12
    // (row = code + 2), row 17 the other courses (code 13).
    static std::optional<int> FieldRow(int organisingField);
    static std::optional<int> FieldOfRow(int row);

    static constexpr int TickCol = 4;
    static constexpr int HoursCol = 6, ExperienceCol = 8, TrainingCol = 10;
    static constexpr int OtherCourses = 13;

    // The page's share of the full staff survey print; no page break after it.
    void Printall5() { PrintWholeRecord(); }

protected:
    // A row holds three figures besides its code, which the frame's
    // one-value tables do not hold: the page reads and writes it itself.
    void GetPage() override;
    void SavePage() override;
    void ClearAnswers() override;

private:
    PageTable mFields;
};
