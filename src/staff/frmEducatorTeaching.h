#pragma once
// Questions 4.29 and 4.30 of a staff record: the months of the survey year in
// which the staff member taught (tbl_LecturerContactMonth, a ticked month
// stored as its code), and the subjects (Report 191, NC(V), NSC and Report
// 550) the staff member teaches this year, at most 15, each with the hours
// per week and the years of teaching experience and of formal training
// (tbl_LecturerTeachingSubject). The second of the three teaching pages.
#include "staff/SubjectPage.h"

class frmEducatorTeaching : public SubjectPage {
    Q_OBJECT
public:
    explicit frmEducatorTeaching(QWidget* parent = nullptr);

    GridSheet* gridmonths = nullptr;

    static const SubjectEntryDesign& Design();
    static SheetLayout MonthsLayout();
    // Check box of row 3 <-> {MonthCD}: column c is month c - 1 (January in
    // column 2, December in column 13).
    static Codes MonthAt(const GridCell& cell);
    static std::optional<GridCell> CellForMonth(const Codes& codes);

    // The page's share of the full staff survey print, then a page break.
    void PrintAll4() { PrintWholeRecord(); }
};
