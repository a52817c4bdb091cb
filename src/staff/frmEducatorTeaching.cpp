/*
 * Builds the page for questions 4.29 and 4.30 on the shared subject-entry page. A design built
 * once describes the subject list, and a months grid is added beside it. A frame table maps each
 * month check box to a row of tbl_LecturerContactMonth, keyed by college, campus, year and staff
 * member. The page's next page is frmEducatorTeaching2 and its previous page is
 * frmEducatorTeaching1.
 */
#include "staff/frmEducatorTeaching.h"

namespace {

// The grid row of the twelve month check boxes; rows 1 and 2 carry the caption and the month
// headings.
constexpr int MonthRow = 3;
constexpr int January = 2, December = 13;  // their columns
constexpr Bgr MonthHeadGrey = 0xDDDDDD;

}  // namespace

const SubjectEntryDesign& frmEducatorTeaching::Design()
{
    // Built on the first call and shared by every instance. Captions and figureColumns pair by
    // position, so the first caption labels TeachingHours. Each of the four programmes carries
    // true, so choosing any of them empties the search text.
    static const SubjectEntryDesign design = [] {
        SubjectEntryDesign d;
        d.question = QStringLiteral("4.30");
        d.questionText = QStringLiteral("Indicate the subjects that the staff member is teaching in 2012 for Report "
                                        "191, NC(V) and NSC (+ Report 550)\n(a maximum of 15 subjects should be "
                                        "indicated)");
        d.figureCaptions = {QStringLiteral("Number of teaching hours per week"),
                            QStringLiteral("Number of years teaching experience in the subject"),
                            QStringLiteral("Number of years formal training for this subject")};
        d.frameCaption = QStringLiteral("4.30 Teaching Subjects in 2012 for Report 191, NC(V) and NSC ");
        d.programmes = {{QStringLiteral("optReport191"), QStringLiteral("Report 191"), true},
                        {QStringLiteral("optNCV"), QStringLiteral("NC(V)"), true},
                        {QStringLiteral("optNSC"), QStringLiteral("NSC"), true},
                        {QStringLiteral("opt550"), QStringLiteral("Report 550"), true}};
        d.addButtonName = QStringLiteral("cmdSubject");
        d.notes = {QStringLiteral("Only 15 subjects can be selected")};
        d.duplicateMessage =
            QStringLiteral("The subject you have selected has already been assigned as a teaching subject.");
        d.table = QStringLiteral("tbl_LecturerTeachingSubject");
        d.figureColumns = {QStringLiteral("TeachingHours"), QStringLiteral("TeachingExperience"),
                           QStringLiteral("TrainingYears")};
        return d;
    }();
    return design;
}

SheetLayout frmEducatorTeaching::MonthsLayout()
{
    // Thirteen columns by three rows: column 1 holds the question number across all three rows,
    // and columns 2 to 13 hold the months. Only row 3 is unlocked, so its check boxes are the only
    // cells a user can change.
    SheetLayout L(December, MonthRow);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 6).colWidths(January, QVector<double>(12, 7));
    const QString title = QStringLiteral("Indicate each month or part thereof in which the lecturer was engaged in "
                                         "actual teaching time this year");
    L.tableCaption(QStringLiteral("4.29"), title);
    L.cells(1, 1, 1, 3).span().text(QStringLiteral("4.29")).bold();
    L.cells(January, 1, December, 1).span().text(title).bold().wrap();
    const QStringList heads{QStringLiteral("Jan"),  QStringLiteral("Feb"),   QStringLiteral("March"),
                            QStringLiteral("April"), QStringLiteral("May"),  QStringLiteral("June"),
                            QStringLiteral("July"),  QStringLiteral("Aug"),  QStringLiteral("Sept"),
                            QStringLiteral("Oct"),   QStringLiteral("Nov"),  QStringLiteral("Dec")};
    for (int i = 0; i < heads.size(); ++i)
        L.cell(January + i, 2).text(heads.at(i)).bold().back(MonthHeadGrey);
    L.cells(January, MonthRow, December, MonthRow).check().locked(false).back(CellWhite);
    return L;
}

Codes frmEducatorTeaching::MonthAt(const GridCell& cell)
{
    // Column 2 gives {1} and column 13 gives {12}; the row is not looked at.
    return {cell.col - 1};
}

std::optional<GridCell> frmEducatorTeaching::CellForMonth(const Codes& codes)
{
    // Anything but a single code from 1 to 12 has no cell, so a stored 13 or an empty list is not
    // shown; {3} goes to column 4 of row 3.
    if (codes.size() != 1 || codes.at(0) < 1 || codes.at(0) > 12)
        return std::nullopt;
    return GridCell{codes.at(0) + 1, MonthRow};
}

frmEducatorTeaching::frmEducatorTeaching(QWidget* parent)
    : SubjectPage(QStringLiteral("frmEducatorTeaching"), Design(), QStringLiteral("frmEducatorTeaching2"),
                  QStringLiteral("frmEducatorTeaching1"), parent)
{
    gridmonths = addGrid(QStringLiteral("gridmonths"), MonthsLayout());
    addSubjectEntry();

    // The months first: Save writes them, then the subject lines, in one transaction.
    PageTable months;
    months.name = QStringLiteral("tbl_LecturerContactMonth");
    months.key = TableKey::CollegeCampusYearStaff;
    months.value = TableValue::Tick;
    months.codeColumns = {QStringLiteral("MonthCD")};
    // The answer range is row 3, columns 2 to 13 only; MonthAt and CellForMonth turn a ticked cell
    // into its MonthCD and back.
    months.grids = {AnswerGrid{gridmonths, RowsThenColumns(MonthRow, MonthRow, January, December), &MonthAt,
                               &CellForMonth, {}}};
    addTable(months);

    setPrint(QStringLiteral(" Lecturer Teaching Details"), {{gridmonths, 300, 1200}, {gridSubjects, 300, 3000}});
    setRecordPrint(printedGrids(), true);
}
