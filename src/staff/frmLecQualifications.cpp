/*
 * Builds both pages of question 4.25 from one design. QualificationTypes turns a QualificationPart
 * into the grid's rows, the mapping between check boxes and codes, and the part's slice of
 * tbl_StaffQualificationType. LecQualificationsPage hands these to the page frame, which loads and
 * saves the ticks. The page then makes its own pass over the stored rows: it highlights each
 * stored type's description and, on part 2, reads the trade and workplace experience, which
 * SavePage writes onto every row of the part. ClearAnswers undoes both additions after the frame
 * clears the ticks.
 */
#include "staff/frmLecQualifications.h"

#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/print/Printer.h"
#include "shell/windows/Controls.h"

#include <QPushButton>

namespace {

// These are the columns of gridQual. Part 2's 4.26 answer sits in TextCol and its 4.27 answer in
// CheckCol.
constexpr int CodeCol = 1, TextCol = 2, CheckCol = 3;
constexpr Bgr GroupTint = 0xBCD5FC;
constexpr Bgr OtherGroupTint = 0xC7D5FE;  // part 2's "Other recognised qualifications"

}  // namespace

const QualificationPart& QualificationTypes::Part1()
{
    // Part 1 has 34 rows: its 29 types plus the question and four group headings.
    static const QualificationPart part{1, "frmLecQualifications1", 1, 29, 34};
    return part;
}

const QualificationPart& QualificationTypes::Part2()
{
    // Part 2 has 20 rows: 16 list rows (13 types, the question and two headings), then a spacer,
    // the 4.26 text, its answer row, and 4.27.
    static const QualificationPart part{2, "frmLecQualifications2", 30, 42, 20};
    return part;
}

const QVector<QualificationTypes::Line>& QualificationTypes::Lines(const QualificationPart& part)
{
    // Each line is one grid row in order, so a code's position here must agree with CodesAt and
    // CellFor. Inserting a line shifts every row below it.
    static const QVector<Line> part1{
        {0, "4.25. Indicate all qualification types attained by the staff member. More than one can be selected.\n"
            "The list continues on the NEXT page"},
        {0, "Initial (first) qualifications"},
        {1, "School leaving certificate"},
        {2, "National certificate in Adult Basic Education and Training Practice"},
        {0, "Initial professional teaching qualifications"},
        {3, "Two-year Teacher's Certificate"},
        {4, "Certificate in Adult Education, Training and Development"},
        {5, "National Higher Certificate in Adult Basic Education and Training Practice"},
        {6, "National Diploma in Adult Basic Education and Training Practice"},
        {7, "One-year National Teacher's Diploma"},
        {8, "Three-year Teacher's Diploma"},
        {9, "National Professional Diploma in Education"},
        {10, "Three-year Diploma: Grade R Teaching (new 2012)"},
        {11, "Four-year Higher Diploma in Education"},
        {12, "Four-year Professional Teaching Degree"},
        {13, "One-year Postgraduate Professional teaching qualification"},
        {14, "One-year National Higher Diploma/B Tech"},
        {15, "Diploma in Tertiary Education/Postgraduate Certificate in Higher Education"},
        {0, "First Academic or Occupational qualifications"},
        {16, "Three-year approved Bachelors degree"},
        {17, "Four-year approved Bachelors degree"},
        {18, "Three-year National Diploma"},
        {19, "Other"},
        {0, "Post Initial/Continuing professional development qualifications"},
        {20, "Post professional teacher's certificate"},
        {21, "One-year Higher Diploma in Education"},
        {22, "Diploma in Specialized Education"},
        {23, "Further Diploma in Education"},
        {24, "Advanced Certificate in Education"},
        {25, "Advanced Diploma in Education (new 2012)"},
        {26, "One-year National Higher Diploma"},
        {27, "One-year Bachelor of Technology"},
        {28, "Partially completed first Bachelors Degree"},
        {29, "Completed first Bachelors degree"},
    };
    static const QVector<Line> part2{
        {0, "4.25 Indicate all qualification types attained by the staff member. More than one can be selected"},
        {0, "Postgraduate qualifications"},
        {30, "Postgraduate Diploma"},
        {31, "Postgradaute Diploma in Education"},
        {32, "Honours Degree"},
        {33, "Masters Degree"},
        {34, "Doctors Degree"},
        {0, "Other recognised qualifications"},
        {35, "ABET Practioners Certificate"},
        {36, "ABET Practioners Diploma/Higher Diploma"},
        {37, "National First Degree in Adult Basic Education and Training"},
        {38, "N3 Certificate + Trade Test "},
        {39, "N4 Certificate"},
        {40, "N5/N6 Certificates"},
        {41, "National N Diploma (with or without trade test)"},
        {42, "Other"},
    };
    // Any part whose number is not 1 gets part 2's list.
    return part.number == 1 ? part1 : part2;
}

SheetLayout QualificationTypes::Layout(const QualificationPart& part)
{
    SheetLayout L(3, part.rows);
    // Everything is locked but the check boxes (and part 2's two answers).
    L.sheet().locked().back(CellWhite);
    L.colWidth(CodeCol, 5).colWidth(TextCol, 62).colWidth(CheckCol, 6);

    // The caption keeps only the text before the line break, so part 1's "The list continues on
    // the NEXT page" shows in row 1 but not in the caption.
    const QVector<Line>& lines = Lines(part);
    // Its question, the first line of its first heading.
    L.tableCaption(QStringLiteral("Table ") + QString::fromUtf8(lines.first().text).section(QLatin1Char('\n'), 0, 0));
    for (int row = 1; row <= lines.size(); ++row) {
        const Line& line = lines.at(row - 1);
        const QString text = QString::fromUtf8(line.text);
        if (line.code == 0) {
            // A heading across the three columns: the question, or a group of types.
            auto heading = L.cells(CodeCol, row, CheckCol, row).span().text(text).bold().wrap();
            // Row 1, the question, keeps the sheet's white. Group headings are tinted, and part
            // 2's row 8 gets its own tint.
            if (row > 1)
                heading.back(part.number == 2 && row == 8 ? OtherGroupTint : GroupTint);
            continue;
        }
        L.cell(CodeCol, row).text(QString::number(line.code)).back(HeaderGrey).align(Qt::AlignCenter);
        L.cell(TextCol, row).text(text).wrap();
        // Only these cells and part 2's two answer cells are unlocked, so the user can edit
        // nothing else.
        L.cell(CheckCol, row).check().locked(false);
    }

    if (part.number == 2) {
        // Rows 17 to 20 lie past part 2's 16 list rows; Trade and Experience name rows 19 and 20.
        L.rowHeight(17, 120);  // a narrow spacer
        L.cell(CodeCol, 18).text(QStringLiteral("4.26")).bold();
        L.cells("B18:C18")
            .span()
            .text(QStringLiteral("If you have marked number 38 to 40 in Question 4.25, please specify the trade if trade "
                                 "test completed"))
            .wrap();
        L.cell(Trade.col, Trade.row).textCell(100).locked(false);
        L.cell(CodeCol, 20).text(QStringLiteral("4.27")).bold();
        L.cell(TextCol, 20)
            .text(QStringLiteral("If you have marked number 38 to 40 in Question 4.25, please indicate your number of "
                                 "workplace experience years \n(1= < 5 years; 2 = > 5 years)"))
            .wrap();
        // GetPage shows a stored 0 here as an empty cell.
        L.cell(Experience.col, Experience.row).number(1, 2, 0).locked(false);
    }
    return L;
}

QVector<GridCell> QualificationTypes::CheckCells(const QualificationPart& part)
{
    QVector<GridCell> cells;
    // Codes rise with rows in both parts, so the cells come out top to bottom. The dereference
    // holds because every code in the loop is within the part's range.
    for (int code = part.firstCode; code <= part.lastCode; ++code)
        cells.append(*CellFor(part, {code}));
    return cells;
}

Codes QualificationTypes::CodesAt(const QualificationPart& part, const GridCell& cell)
{
    // This subtracts the number of heading rows above the row. For example, part 1 row 20 has four
    // headings above it (rows 1, 2, 5 and 19), so it is code 16. The row is expected to be a
    // type's row, and the column is not read.
    const int row = cell.row;
    if (part.number == 1) {
        if (row <= 4)
            return {row - 2};
        if (row <= 18)
            return {row - 3};
        if (row <= 23)
            return {row - 4};
        return {row - 5};
    }
    return {row <= 7 ? row + 27 : row + 26};
}

std::optional<GridCell> QualificationTypes::CellFor(const QualificationPart& part, const Codes& codes)
{
    // Only a single code maps to a cell. A code of the other part gives no cell, and GetPage
    // relies on this to skip it.
    if (codes.size() != 1)
        return std::nullopt;
    const int code = codes.at(0);
    if (code < part.firstCode || code > part.lastCode)
        return std::nullopt;
    int row;
    if (part.number == 1)
        row = code <= 2 ? code + 2 : code <= 15 ? code + 3 : code <= 19 ? code + 4 : code + 5;
    else
        row = code <= 34 ? code - 27 : code - 26;
    return GridCell{CheckCol, row};
}

PageTable QualificationTypes::Table(const QualificationPart& part)
{
    PageTable table;
    table.name = QStringLiteral("tbl_StaffQualificationType");
    table.key = TableKey::StaffYear;
    // Part 1 owns the codes below 30, part 2 those above 29.
    if (part.number == 1) {
        table.condition = QStringLiteral("qualificationTypeCD < ?");
        table.conditionValues = {30};
    } else {
        table.condition = QStringLiteral("qualificationTypeCD > ?");
        table.conditionValues = {29};
    }
    // Each ticked check box is stored as one row whose qualificationTypeCD is the code CodesAt
    // gives for that cell.
    table.codeColumns = {QStringLiteral("qualificationTypeCD")};
    table.value = TableValue::Tick;
    // Part 2 writes its trade and experience over these after the rows.
    const QString empty = QStringLiteral("");  // an empty text, not a null
    // Part 1 stores "0" as qualificationother, where part 2 stores an empty text.
    table.written = {{QStringLiteral("tradedescription"), empty},
                     {QStringLiteral("qualificationother"), part.number == 1 ? QStringLiteral("0") : empty},
                     {QStringLiteral("workplaceexperience"), 0}};
    return table;
}

// --- The pages ---

LecQualificationsPage::LecQualificationsPage(const QualificationPart& part, QWidget* parent)
    : StaffPage(QString::fromLatin1(part.page), parent), mPart(part)
{
    // The table is built from the part, then given its grid mapping, and only then added to the
    // frame.
    gridQual = addGrid(QStringLiteral("gridQual"), QualificationTypes::Layout(part));
    mTypes = QualificationTypes::Table(part);
    // Only the check cells are listed, so the frame's load, save and clear leave 4.26 and 4.27 to
    // this class. The lambdas and mPart refer to the static parts from Part1 and Part2, which
    // outlive every page.
    mTypes.grids = {AnswerGrid{gridQual, QualificationTypes::CheckCells(part),
                               [&part](const GridCell& cell) { return QualificationTypes::CodesAt(part, cell); },
                               [&part](const Codes& codes) { return QualificationTypes::CellFor(part, codes); },
                               {}}};
    addTable(mTypes);

    // Both parts name the staff member they show, also after the staff list
    // has pointed them at another one.
    setCaption([this] { return QStringLiteral("Lecturer Qualifications") + QStringLiteral("  ID Number:  ") + EducatorId; });
    setPrint(QString(), {{gridQual, 300, 1200}});
    setRecordPrint({{gridQual, 300, 1200}}, part.number == 1);

    cmdMenu->setText(QStringLiteral("Staff List"));
    leaveToStaffList(cmdMenu);
}

void LecQualificationsPage::GetPage()
{
    // The frame ticks the stored types. Each stored type's description is
    // highlighted too (marking what was stored when the page was loaded), and
    // part 2 shows the trade and experience stored with its types.
    PageFrame::GetPage();
    const PageTable& table = mTypes;
    // ownRows and ownRowsValues supply the WHERE clause and its values as a pair, so both are
    // built from the same table.
    Recordset rs = Db().query(QStringLiteral("SELECT qualificationTypeCD, tradedescription, workplaceexperience FROM ")
                                  + table.name + ownRows(table),
                              ownRowsValues(table));
    for (; !rs.eof(); rs.moveNext()) {
        bool number = false;
        const double code = rs.field(QStringLiteral("qualificationTypeCD")).toDouble(&number);
        // A code that is not a number, or not a whole number, matches no check box and is skipped.
        if (!number || code != int(code))
            continue;
        const std::optional<GridCell> cell = QualificationTypes::CellFor(mPart, {int(code)});
        if (!cell)
            continue;
        // CellBackColour paints the cell under the cursor, so the column and row are set first.
        gridQual->CursorCol(TextCol);
        gridQual->CursorRow(cell->row);
        gridQual->CellBackColour(UnsavedYellow);
        // The last row read sets both answers. SavePage writes the same two values to every row of
        // the part.
        if (mPart.number == 2) {
            const GridCell trade = QualificationTypes::Trade, experience = QualificationTypes::Experience;
            gridQual->SetCellText(trade.col, trade.row, TextFromValue(rs.field(QStringLiteral("tradedescription"))));
            // 0 is "not answered": the cell (1 or 2) stays empty.
            const QString years = TextFromValue(rs.field(QStringLiteral("workplaceexperience")));
            gridQual->SetCellText(experience.col, experience.row, years == QLatin1String("0") ? QString() : years);
        }
    }
    rs.close();
}

void LecQualificationsPage::SavePage()
{
    // The frame stores the ticks first, so the UPDATE below reaches the rows as they are ticked
    // now.
    PageFrame::SavePage();
    if (mPart.number != 2)
        return;
    // 4.26 and 4.27 go on every ticked type of part 2, whichever they are;
    // with no type ticked they are stored nowhere.
    const PageTable& table = mTypes;
    const GridCell trade = QualificationTypes::Trade, experience = QualificationTypes::Experience;
    // The two SET values come first, followed by the values of the ownRows clause, in the order of
    // their placeholders.
    QVariantList values{gridQual->GetCellText(trade.col, trade.row),
                        gridQual->GetCellInteger(experience.col, experience.row)};
    values << ownRowsValues(table);
    Db().execute(QStringLiteral("UPDATE ") + table.name
                     + QStringLiteral(" SET tradedescription = ?, workplaceexperience = ?") + ownRows(table),
                 values);
}

void LecQualificationsPage::ClearAnswers()
{
    PageFrame::ClearAnswers();
    // This undoes GetPage's highlight on every type row, ticked or not.
    for (const GridCell& cell : QualificationTypes::CheckCells(mPart)) {
        gridQual->CursorCol(TextCol);
        gridQual->CursorRow(cell.row);
        gridQual->CellBackColour(CellWhite);
    }
    // The two answer cells are not among the table's check cells, so the frame does not clear
    // them.
    if (mPart.number == 2)
        for (const GridCell& cell : {QualificationTypes::Trade, QualificationTypes::Experience})
            gridQual->ClearCells(cell.col, cell.row, cell.col, cell.row);
}

void LecQualificationsPage::PrintHeader(Printer& printer)
{
    // The staff member's ID and surname alone: no campus EMIS number and no title.
    StartPrintHeader(printer, 140);
    PrintStep([&] { printer.PrinterCursorX(140); });
    PrintStep([&] { printer.PrintTextLine(QStringLiteral(" Staff Details:  ") + EducatorId + SurnameNaming()); });
    PrintStep([&] { printer.PrinterCursorX(500); });
    PrintStep([&] { printer.PrintTextLine(); });
    PrintStep([&] { printer.PrinterFontBold(false); });
}

frmLecQualifications1::frmLecQualifications1(QWidget* parent)
    : LecQualificationsPage(QualificationTypes::Part1(), parent)
{
    // Part 1 passes cmdNext as its forward button and no back button.
    cmdNext->setText(QStringLiteral("Next"));
    setStaffButtons(cmdNext, nullptr, cmdMenu);
    leaveToStaffPage(cmdNext, QStringLiteral("frmLecQualifications2"));
}

frmLecQualifications2::frmLecQualifications2(QWidget* parent)
    : LecQualificationsPage(QualificationTypes::Part2(), parent)
{
    // Part 2 relabels cmdNext and passes it as the back button, in the place where part 1 passes
    // nullptr.
    cmdNext->setText(QStringLiteral("Previous"));
    setStaffButtons(nullptr, cmdNext, cmdMenu);
    leaveToStaffPage(cmdNext, QStringLiteral("frmLecQualifications1"));
    NameControl(cmdMenu, QStringLiteral("cmdEducatorList"));
}
