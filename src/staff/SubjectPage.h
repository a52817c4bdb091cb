#pragma once
// The two subject pages of a staff record, 4.28 (frmEducatorTeaching1) and
// 4.29-4.30 (frmEducatorTeaching): a staff page holding the subject entry,
// whose lines are read and written with the page's other tables, and the
// teaching pages' buttons: "Next" (cmdForward), "Previous" (cmdNext) and
// "Staff List" (cmdPrevious), each through the page's leave question.
#include "staff/StaffPage.h"
#include "staff/SubjectEntry.h"

class SubjectPage : public StaffPage {
    Q_OBJECT
public:
    SubjectEntry* entry = nullptr;
    GridSheet* gridSubjects = nullptr;
    QPushButton* cmdForward = nullptr;

protected:
    // `next` and `previous`: the staff pages "Next" and "Previous" lead to.
    SubjectPage(const QString& name, const SubjectEntryDesign& design, const QString& next, const QString& previous,
                QWidget* parent);
    // Places the entry's frame and gridSubjects below what was added before.
    void addSubjectEntry();

    // The lines are rows of several figures with a text code, which the
    // frame's one-value tables do not hold: they are read and written here,
    // after the frame's own tables (the months), within Save's one
    // transaction.
    void GetPage() override;
    void SavePage() override;
    void ClearAnswers() override;

private:
    PageTable mLines;
};
