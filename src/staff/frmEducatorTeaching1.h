#pragma once
// Question 4.28 of a staff record: the subjects (Report 191, NC(V) and NSC)
// the staff member is qualified to teach but is not teaching this year, at
// most 15, each with the years of teaching experience and of formal training
// in it (tbl_LecturerQualificationSubject). The first of the three teaching
// pages: "Previous" leads to the second qualification-types page, "Next" to
// frmEducatorTeaching.
#include "staff/SubjectPage.h"

class frmEducatorTeaching1 : public SubjectPage {
    Q_OBJECT
public:
    explicit frmEducatorTeaching1(QWidget* parent = nullptr);

    static const SubjectEntryDesign& Design();

    // The page's share of the full staff survey print: the lines below the
    // second qualification-types page's grid, then a page break.
    void Printall3() { PrintWholeRecord(); }
};
