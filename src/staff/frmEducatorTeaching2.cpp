/*
 * Holds questions 4.31 and 4.32: twelve teaching fields, each with a check box and three figures
 * (hours per week, years of experience, years of training), plus one line of figures for other
 * courses. Each stored line is one row of tbl_LecturerTeachingFields. FieldRow and FieldOfRow map
 * an organising-field code to its grid row and back. GetPage fills the grid from the staff
 * member's rows, SavePage deletes those rows and inserts one per stored line, and ClearAnswers
 * empties the same cells. No teaching page follows this one, so its buttons lead back to
 * frmEducatorTeaching and to the staff list.
 */
#include "staff/frmEducatorTeaching2.h"

#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"

#include <QPushButton>
#include <cmath>

namespace {

// Fields 1 to 12 sit on rows 3 to 14; rows 15 to 20 hold the other-courses heading, its line and
// the signature block.
constexpr int FirstFieldRow = 3, LastFieldRow = 14;
constexpr int SeparatorRow = 15, OtherCaptionRow = 16, OtherRow = 17, SignatureSpaceRow = 19, SignatureRow = 20;
constexpr int Cols = 10;
constexpr Bgr SeparatorGrey = 0x808080;

// FigureCols and FigureColumns pair by index: the cell at FigureCols[i] is read from and written
// to the column FigureColumns[i].
const int FigureCols[] = {frmEducatorTeaching2::HoursCol, frmEducatorTeaching2::ExperienceCol,
                          frmEducatorTeaching2::TrainingCol};
const char* const FigureColumns[] = {"Teachinghours", "Teachingexperience", "TrainingYears"};

const char* const FieldNames[] = {
    "Agriculture and Nature Conservation ",
    "Culture and Arts",
    "Business, Commerce and Management Studies",
    "Communication Studies and Language",
    "Education, Training and Development",
    "Manufacturing, Engineering and Technology",
    "Human and Social Studies",
    "Law, Military Science and Security",
    "Health Sciences and Social Services",
    "Physical/Mathematical/Computer & Life Science",
    "Services",
    "Physical Planning and Construction",
};

// A stored code as a whole number; nothing for a null, a text or a fraction.
std::optional<int> wholeCode(const QVariant& value)
{
    bool number = false;
    const double code = value.toDouble(&number);
    if (!value.isValid() || !number || code != std::trunc(code) || std::fabs(code) > 1e9)
        return std::nullopt;
    return int(code);
}

}  // namespace

std::optional<int> frmEducatorTeaching2::FieldRow(int organisingField)
{
    // Code 1 maps to row 3 and code 12 to row 14, and OtherCourses maps to row 17; any other code,
    // such as 0, has no row.
    if (organisingField >= 1 && organisingField <= 12)
        return organisingField + FirstFieldRow - 1;
    if (organisingField == OtherCourses)
        return OtherRow;
    return std::nullopt;
}

std::optional<int> frmEducatorTeaching2::FieldOfRow(int row)
{
    // The inverse of FieldRow: row 3 gives 1 and row 17 gives OtherCourses, while the caption,
    // separator and signature rows give nothing.
    if (row >= FirstFieldRow && row <= LastFieldRow)
        return row - FirstFieldRow + 1;
    if (row == OtherRow)
        return OtherCourses;
    return std::nullopt;
}

SheetLayout frmEducatorTeaching2::Layout()
{
    SheetLayout L(Cols, SignatureRow);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 3).colWidth(2, 7).colWidth(3, 42).colWidth(4, 12);
    L.colWidths(5, {3, 11, 3, 11, 3, 11});
    // The hidden column 1 holds each field's code as text.
    L.hideCol(1);
    L.rowHeight(SeparatorRow, 60).rowHeight(SignatureSpaceRow, 900);

    const QString title = QStringLiteral("Indicate the teaching field that the staff member is teaching in 2012 "
                                         "\nfor Occupational Qualifications");
    L.tableCaption(QStringLiteral("4.31"), title);
    L.cells(2, 1, 2, 2).span().text(QStringLiteral("4.31")).bold();
    L.cells(3, 1, Cols, 1).span().text(title).bold().wrap();
    L.cell(3, 2).text(QStringLiteral("Teaching Field")).bold().wrap();
    L.cell(4, 2).text(QStringLiteral("More than one field may be  marked")).bold().wrap();
    L.cells(5, 2, 6, 2).span().text(QStringLiteral("Number of hours per week")).bold().wrap();
    L.cells(7, 2, 8, 2).span().text(QStringLiteral("Number of years teaching experience in field")).bold().wrap();
    L.cells(9, 2, 10, 2).span().text(QStringLiteral("Number of years formal training in the field")).bold().wrap();

    for (int code = 1; code <= 12; ++code) {
        const int row = *FieldRow(code);
        L.cell(1, row).text(QString::number(code));
        L.cell(2, row).text(QStringLiteral("4.31.%1").arg(code));
        L.cell(3, row).text(QString::fromLatin1(FieldNames[code - 1]));
    }
    // Only the ticks and figures of the field rows and the three figures of the other-courses row
    // are unlocked; every other cell keeps the sheet's lock.
    L.cells(TickCol, FirstFieldRow, TickCol, LastFieldRow).check().locked(false).back(CellWhite);
    for (int col : FigureCols)
        L.cells(col, FirstFieldRow, col, LastFieldRow).number(0, 9999, 0).locked(false).back(CellWhite);

    L.row(SeparatorRow).back(SeparatorGrey);
    L.cell(2, SeparatorRow).text(QStringLiteral("4.32"));
    L.cell(3, SeparatorRow).text(QStringLiteral("Other Courses"));

    L.cell(2, OtherCaptionRow).text(QStringLiteral("4.32")).bold();
    L.cells(3, OtherCaptionRow, 4, OtherCaptionRow)
        .span()
        .text(QStringLiteral("Other Courses being taught in 2012\n(add all short courses together)"))
        .bold()
        .wrap();
    L.cells(5, OtherCaptionRow, 6, OtherCaptionRow).span().text(QStringLiteral("Number of hours per week")).bold().wrap();
    L.cells(7, OtherCaptionRow, 8, OtherCaptionRow)
        .span()
        .text(QStringLiteral("Number of years teaching experience in these courses"))
        .bold()
        .wrap();
    L.cells(9, OtherCaptionRow, 10, OtherCaptionRow)
        .span()
        .text(QStringLiteral("Number of years formal training for these courses"))
        .bold()
        .wrap();
    L.cells(2, OtherRow, 5, OtherRow).span().text(QStringLiteral("Other (Short courses, workshops etc)"));
    for (int col : FigureCols)
        L.cell(col, OtherRow).number(0, 9999999.99, 0).locked(false).back(CellWhite);

    // The space to sign in, and what is signed there.
    L.cells(1, OtherRow + 1, Cols, SignatureSpaceRow).back(CellWhite);
    L.cells(2, SignatureRow, 5, SignatureRow).span().text(QStringLiteral("Signature of Staff Member")).bold();
    L.cells(6, SignatureRow, 10, SignatureRow).span().text(QStringLiteral("Date")).bold();
    return L;
}

frmEducatorTeaching2::frmEducatorTeaching2(QWidget* parent) : StaffPage(QStringLiteral("frmEducatorTeaching2"), parent)
{
    gridFields = addGrid(QStringLiteral("gridFields"), Layout());
    setFirstCell(gridFields, {TickCol, FirstFieldRow});

    // The frame guards the rows; GetPage and SavePage read and write them.
    mFields.name = QStringLiteral("tbl_LecturerTeachingFields");
    mFields.key = TableKey::StaffYear;
    addTable(mFields);

    setPrint(QStringLiteral("  Lecturer Teaching Information"), {{gridFields, 300, 1200}});
    setRecordPrint(printedGrids(), false);

    // The Next button is relabelled and leads back to frmEducatorTeaching, and the Previous button
    // becomes the way to the staff list.
    cmdNext->setText(QStringLiteral("Previous"));
    cmdPrevious->setText(QStringLiteral("Staff List"));
    setStaffButtons(nullptr, cmdNext, cmdPrevious);
    leaveToStaffPage(cmdNext, QStringLiteral("frmEducatorTeaching"));
    leaveToStaffList(cmdPrevious);
}

void frmEducatorTeaching2::SavePage()
{
    // Deleting first means a field unticked since the last save disappears, and the inserts then
    // write the grid as it stands.
    Db().execute(QStringLiteral("DELETE FROM ") + mFields.name + ownRows(mFields), ownRowsValues(mFields));
    const QString insert = QStringLiteral("INSERT INTO ") + mFields.name
                           + QStringLiteral(" (CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber, "
                                            "OrganisingFieldCD, Teachinghours, Teachingexperience, TrainingYears) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // FieldRow is dereferenced without a check, so every code from 1 to OtherCourses must have a
    // row.
    for (int code = 1; code <= OtherCourses; ++code) {
        const int row = *FieldRow(code);
        // A field is stored when ticked, the other courses when they have hours.
        const bool stored = code == OtherCourses ? gridFields->GetCellInteger(HoursCol, row) != 0
                                                 : gridFields->GetCellText(TickCol, row) == QLatin1String("1");
        if (!stored)
            continue;
        // Values follow the column order of the insert: college, campus, survey year, staff ID,
        // code, then the figures in FigureCols order.
        QVariantList values{gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear), EducatorId, code};
        for (int col : FigureCols)
            values << gridFields->GetCellInteger(col, row);
        Db().execute(insert, values);
    }
}

void frmEducatorTeaching2::GetPage()
{
    // Reads the same rows that SavePage deletes, using the same ownRows condition and values.
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM ") + mFields.name + ownRows(mFields), ownRowsValues(mFields));
    for (; !rs.eof(); rs.moveNext()) {
        const std::optional<int> code = wholeCode(rs.field(QStringLiteral("OrganisingFieldCD")));
        const std::optional<int> row = code ? FieldRow(*code) : std::nullopt;
        if (!row)
            continue;  // a code of no line of the page
        // The other-courses line has no tick to set; only its figures show that it was stored.
        if (*code != OtherCourses)
            gridFields->SetCellText(TickCol, *row, QStringLiteral("1"));
        for (int i = 0; i < 3; ++i)
            gridFields->SetCellText(FigureCols[i], *row, rs.field(QString::fromLatin1(FigureColumns[i])));
    }
    rs.close();
}

void frmEducatorTeaching2::ClearAnswers()
{
    // After the base clears its answers, the tick and the three figure cells of each line from
    // code 1 to OtherCourses are emptied.
    StaffPage::ClearAnswers();
    for (int code = 1; code <= OtherCourses; ++code) {
        const int row = *FieldRow(code);
        gridFields->ClearCells(TickCol, row, TickCol, row);
        for (int col : FigureCols)
            gridFields->ClearCells(col, row, col, row);
    }
}
