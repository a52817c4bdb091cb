/*
 * Builds a staff page around one SubjectEntry. The constructor hands the entry its page hooks and
 * declares the lines' table. The derived page calls addSubjectEntry once its other controls are
 * placed. The load, save and clear overrides run the frame's own step first, then the entry's.
 */
#include "staff/SubjectPage.h"

#include "shell/grid/GridSheet.h"
#include "shell/windows/Controls.h"
#include "staff/frmAddSubjects.h"

#include <QGroupBox>
#include <QPushButton>

SubjectPage::SubjectPage(const QString& name, const SubjectEntryDesign& design, const QString& next,
                         const QString& previous, QWidget* parent)
    : StaffPage(name, parent)
{
    SubjectEntry::Page page;
    page.window = this;
    page.markUnsaved = [this] { MarkUnsaved(); };
    // The entry opens the subject-list dialog through this hook, modal over this page.
    page.addSubject = [this] { frmAddSubjects::ShowOver(this); };
    entry = new SubjectEntry(design, page, this);

    // The frame guards the lines' rows; GetPage and SavePage read and write them.
    mLines.name = design.table;
    mLines.key = TableKey::CollegeCampusYearStaff;
    addTable(mLines);
    setRoutineLabels(QStringLiteral("Load Routine"), QStringLiteral("Save Routine"));

    cmdForward = NamedButton(QStringLiteral("Next"), QStringLiteral("cmdForward"), this);
    cmdNext->setText(QStringLiteral("Previous"));
    cmdPrevious->setText(QStringLiteral("Staff List"));
    setStaffButtons(cmdForward, cmdNext, cmdPrevious);
    leaveToStaffPage(cmdForward, next);
    leaveToStaffPage(cmdNext, previous);
    leaveToStaffList(cmdPrevious);
}

void SubjectPage::addSubjectEntry()
{
    addControls({entry->frame});
    // The grid is made after the frame is added, so it sits below it, and is bound only now
    // because the entry's handlers write into it.
    gridSubjects = addGrid(QStringLiteral("gridSubjects"), SubjectEntry::Layout(entry->design()));
    entry->bindGrid(gridSubjects);
}

void SubjectPage::GetPage()
{
    StaffPage::GetPage();
    // The unsaved-edits flag is read after the frame's load, so LoadLines can leave typed lines in
    // place.
    entry->LoadLines(ownRows(mLines), ownRowsValues(mLines), HasUnsavedEdits());
}

void SubjectPage::SavePage()
{
    StaffPage::SavePage();
    // Each line SaveLines could not store becomes one unsaved notice of this Save.
    for (const QString& line : entry->SaveLines(ownRows(mLines), ownRowsValues(mLines), EducatorId))
        LeftUnsaved(line);
}

void SubjectPage::ClearAnswers()
{
    StaffPage::ClearAnswers();
    entry->ClearLines();
}
