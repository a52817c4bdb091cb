/*
 * Sets up question 4.28 on the shared subject-entry page. A design built once names the subject
 * table, its two figure columns and three programmes. The constructor adds the subject entry and
 * its print settings, with frmEducatorTeaching as the next page and frmLecQualifications2 as the
 * previous one.
 */
#include "staff/frmEducatorTeaching1.h"

const SubjectEntryDesign& frmEducatorTeaching1::Design()
{
    static const SubjectEntryDesign design = [] {
        SubjectEntryDesign d;
        d.question = QStringLiteral("4.28");
        d.questionText = QStringLiteral("Indicate the subjects that the staff member is qualified to teach but is not "
                                        "teaching in 2012 for Report 191, NC(V) and NSC");
        // Pairs by position with figureColumns below: the first caption labels TeachingExperience
        // and the second TrainingYears.
        d.figureCaptions = {QStringLiteral("Number of years teaching experience in the subject"),
                            QStringLiteral("Number of years formal training for this subject")};
        d.figureCaptionsBold = true;
        d.frameCaption =
            QStringLiteral("4.28 Subjects that staff member is qualified to teach for Report 191, NC(V) and NSC ");
        // Choosing NC(V) keeps the search text; the other two empty it.
        d.programmes = {{QStringLiteral("optReport191"), QStringLiteral("Report 191"), true},
                        {QStringLiteral("optNCV"), QStringLiteral("NC(V)"), false},
                        {QStringLiteral("optNSC"), QStringLiteral("NSC"), true}};
        d.addButtonName = QStringLiteral("cmdAddSubject");
        d.notes = {QStringLiteral("If the specific level of the subject is not available, select the nearest level as "
                                  "the data is required per subject. A subject only needs to be selected once and not "
                                  "for each level."),
                   QStringLiteral("If the subject is not on the drop down list at all, then please add the subect by "
                                  "clicking on the add subject button"),
                   QStringLiteral("Data is only required for a maximum of 15 subjects")};
        // Shown when the chosen subject already stands in the list, which keeps each subject to
        // one line.
        d.duplicateMessage = QStringLiteral("The subject you have selected has already been assigned as a subject.");
        d.table = QStringLiteral("tbl_LecturerQualificationSubject");
        d.figureColumns = {QStringLiteral("TeachingExperience"), QStringLiteral("TrainingYears")};
        return d;
    }();
    return design;
}

// The two page names after the design are the next page and then the previous page, the same order
// frmEducatorTeaching uses.
frmEducatorTeaching1::frmEducatorTeaching1(QWidget* parent)
    : SubjectPage(QStringLiteral("frmEducatorTeaching1"), Design(), QStringLiteral("frmEducatorTeaching"),
                  QStringLiteral("frmLecQualifications2"), parent)
{
    addSubjectEntry();
    setPrint(QStringLiteral(" Lecturer Teaching Details"), {{gridSubjects, 300, 1200}});
    // The whole-record print takes the subject grid alone, with figures of its own rather than
    // those of the page print.
    setRecordPrint({{gridSubjects, 300, 7500}}, true);
}
