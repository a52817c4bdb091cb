/*
 * Runs a staff member's personnel details page: a locked question grid whose white answer cells
 * hold questions 4.1 to 4.23, and a training grid of course lines for 4.24. The Columns table ties
 * each tbl_StaffDetail column to a grid cell or to a page value, and it drives loading, saving,
 * clearing and cell lookups alike. ActivatePage loads both parts in edit mode; CheckBeforeSave
 * refuses a Save with missing or malformed answers, and SavePage then writes the details row and
 * rewrites the training rows. The two ID cells only show the page's EducatorId, placed by the 4.10
 * answer.
 */
#include "staff/frmEducatorData.h"

#include "pages/StoredLines.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"

#include <QDate>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int G = 7;                          // the code answers stand in column G
// Cells are {column, row}: with G = 7, SaIdCell is B7, PassportCell F7, CitizenCell D6, BirthCell
// B9 and SurnameCell F3 of the general grid.
constexpr GridCell SaIdCell{2, 7}, PassportCell{6, 7}, CitizenCell{4, 6}, BirthCell{2, 9}, SurnameCell{6, 3};
constexpr int StoredYear = 2012;              // the year every staff detail row carries
// The grid's date text; the stored form is StoredDateFormat, so 1980/05/17 is written as
// 1980-05-17.
const QString DateFormat = QStringLiteral("yyyy/MM/dd");
const QString StoredDateFormat = QStringLiteral("yyyy-MM-dd");

const QString DetailsLoadRoutine = QStringLiteral("GetEducatorInformation Routine");
const QString DetailsSaveRoutine = QStringLiteral("SaveEducatorInformation Routine");
const QString TrainingLoadRoutine = QStringLiteral("Load Routine");
const QString TrainingSaveRoutine = QStringLiteral("Save Routine");

QString unsavedQuestion()
{
    return QStringLiteral("You have not yet saved your data changes.\r\n"
                          "Are you sure you want to continue without saving?");
}

}  // namespace

const QVector<frmEducatorData::Column>& frmEducatorData::Columns()
{
    using S = Source;
    // One entry per tbl_StaffDetail column, in the order the UPDATE and INSERT list them. College,
    // Campus, Id and Year come from the page and have no cell; Code, Text and Date entries name
    // the cell that answers them, written {G, n} for column G of row n.
    static const QVector<Column> columns{
        {"CollegeEmisNumber", S::College, {}},   {"CampusEmisNumber", S::Campus, {}},
        {"Sitetype", S::Code, {G, 1}},            {"StaffCategoryCD", S::Code, {G, 2}},
        {"Title", S::Text, {2, 3}},               {"Initials", S::Text, {4, 3}},
        {"Surname", S::Text, SurnameCell},        {"IDNumber", S::Id, {}},
        {"citizenstatusCD", S::Code, CitizenCell}, {"persalno", S::Text, {2, 4}},
        {"sacenumber", S::Text, {2, 5}},          {"gendercd", S::Code, {G, 5}},
        {"dateofbirth", S::Date, BirthCell},      {"populationgroupcd", S::Code, {G, 9}},
        {"cellphone", S::Text, {2, 10}},          {"hometelephone", S::Text, {6, 10}},
        {"homelanguagecd", S::Code, {G, 11}},     {"disabilitycd", S::Code, {G, 12}},
        {"disabilityother", S::Text, {2, 13}},    {"personnelcategorycd", S::Code, {G, 15}},
        {"appointmentnaturecd", S::Code, {G, 16}}, {"RemunerationCD", S::Code, {G, 18}},
        {"durationcd", S::Code, {G, 17}},         {"employeenumber", S::Text, {6, 4}},
        {"nationality", S::Text, {5, 8}},         {"SurveyYear", S::Year, {}},
    };
    return columns;
}

namespace {

bool hasCell(frmEducatorData::Source source)
{
    using S = frmEducatorData::Source;
    // Only these three sources are read from and written to a cell; the others leave their cell at
    // its default and must never be matched through it.
    return source == S::Code || source == S::Text || source == S::Date;
}

}  // namespace

const frmEducatorData::Column* frmEducatorData::ColumnAt(const GridCell& cell)
{
    // Returns the first column whose cell matches, or null for a label cell or a cell no column
    // uses.
    for (const Column& column : Columns())
        if (hasCell(column.source) && column.cell == cell)
            return &column;
    return nullptr;
}

std::optional<GridCell> frmEducatorData::CellFor(const QString& name)
{
    for (const Column& column : Columns())
        if (hasCell(column.source) && name.compare(QLatin1String(column.name), Qt::CaseInsensitive) == 0)
            return column.cell;
    return std::nullopt;
}

const QVector<GridCell>& frmEducatorData::RequiredCells()
{
    // Initials, Surname, Title, 4.10, 4.1, 4.2, date of birth, gender (a text
    // is required), then 4.23 and 4.19 (a code other than 0 is required).
    static const QVector<GridCell> cells{{4, 3}, {6, 3}, {2, 3}, CitizenCell, {G, 1},
                                         {G, 2}, BirthCell, {G, 5}, {G, 18}, {G, 12}};
    return cells;
}

SheetLayout frmEducatorData::GeneralLayout()
{
    // Seven columns, A to G, and eighteen rows; every cell starts locked and grey, and input opens
    // the answer cells.
    SheetLayout L(7, 18);
    L.tableCaption(QStringLiteral("Personnel Details 4.1 to 4.23"));
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 13.87).colWidth(2, 12.25).colWidth(5, 8.75).colWidth(6, 24.37).colWidth(7, 4.75);
    // A block of several cells is one cell, as the layout spans it.
    auto block = [&L](const char* cells) {
        const QString a1 = QString::fromLatin1(cells);
        auto b = L.cells(a1);
        if (a1.contains(QLatin1Char(':')))
            b.span();
        return b;
    };
    auto label = [&block](const char* cells, const char* text) { block(cells).text(QString::fromUtf8(text)).wrap(); };
    // An answer cell is unlocked and white; the calls chained after it set what it accepts.
    auto input = [&block](const char* cells) { return block(cells).locked(false).back(CellWhite); };

    label("A1:F1", "4.1 Indicate if you are a staff member at (1=Central Office; 2 = Campus)");
    input("G1").number(1, 2);
    label("A2:F2", "4.2 Staff member category (1=Lecturing staff; 2=Management staff; 3=Support staff)");
    input("G2").number(1, 3);
    label("A3", "4.3 Title");
    input("B3").textCell(60).upperCase();
    label("C3", "4.4 Initials");
    input("D3").textCell(60).upperCase();
    label("E3", "4.5 Surname");
    input("F3:G3").textCell(60).upperCase();
    label("A4", "4.6 Persal Number");
    input("B4").textCell(60).digitsOnly();
    label("C4:E4", "4.7 College Employee Number");
    input("F4:G4").textCell(15);
    label("A5", "4.8 SACE Number");
    input("B5").textCell(15).digitsOnly();
    label("C5:F5", "4.9 Gender (1=M; 2=F)");
    input("G5").number(1, 2);
    label("A6:C6", "4.10 Are you a South African citizen? (1=yes; 2=no)");
    input("D6").number(1, 2);
    // E6:G6 is spanned without text, the grey space to the right of the 4.10 answer.
    block("E6:G6");
    // The ID is fixed by the staff list: the two ID cells show it, locked.
    label("A7", "4.11 SA ID Number");
    // Both ID cells are locked again after input, so only ShowIdCells writes them.
    input("B7").textCell(13).digitsOnly().locked();
    label("C7:E7", "4.12 Passport number if NOT SA citizen:");
    input("F7:G7").textCell(60).locked();
    label("A8:D8", "4.13 If NOT SA citizen, please provide country of citizenship");
    input("E8:G8").textCell(40);
    label("A9", "4.14 Date of Birth");
    input("B9").date(QDate(1900, 1, 1), QDate(2100, 12, 31));
    label("C9:F9", "4.15 Population group [1=Black African; 2=Coloured; 3=Indian; 4=White; 5=Other]");
    input("G9").number(1, 5);
    label("A10", "4.16 Cellphone");
    input("B10").textCell(10).digitsOnly();
    label("C10:E10", "4.17 Home Telephone");
    input("F10:G10").textCell(10).digitsOnly();
    label("A11:F11", "4.18 Home language [1=Afrikaans; 2=English; 3=ISiNdebele; 4=Sepedi; 5=Siswati; 6=Xitsonga; "
                     "7=Tshivenda; 8=Setswana; 9=ISsiXhosa; 10=IsiZulu; 11=Sesotho; 12=SASL; 13=Other]");
    input("G11").number(1, 13);
    label("A12:F12", "4.19 Disability status [1=Sight; 2=Hearing; 3=Physical; 4=Multiple; 5=Epilepsy; 6=Other; "
                     "7=None]");
    input("G12").number(1, 7);
    label("A13", "Other");
    input("B13:G13").textCell(30);
    label("A14:G14", "4.20 Personnel Category ");
    label("A15:F15", "Management staff [1=Principal; 2=Deputy Principal) \n"
                     "Lecturing staff (3=HOD; 4=Lecturer; 5=Education Specialist)\n"
                     "Support staff (6=Support; 7 = Other)\n\n");
    input("G15").number(1, 7);
    label("A16:F16", "4.21 Nature of appointment [1=Permanent; 2=Temporary/Contract]");
    input("G16").number(1, 2);
    label("A17:F17", "4.22 Type of Contract [1=Full time; 2=Part time]");
    input("G17").number(1, 2);
    label("A18:F18", "4.23 Rumuneration (1= by PERSAL; 2 = by College)");
    input("G18").number(1, 2);
    return L;
}

SheetLayout frmEducatorData::TrainingLayout()
{
    // Four columns and LastLine rows: row 1 is the caption row, rows FirstLine to LastLine are the
    // course lines.
    SheetLayout L(4, LastLine);
    L.colWidths(1, {6.12, 35.6, 9.62, 28});
    L.row(1).locked().back(HeaderGrey).wrap();
    const QString title = QStringLiteral("Indicate the training and/or skills development that the staff member "
                                         "has undergone during the current year");
    L.tableCaption(QStringLiteral("4.24"), title);
    L.cell(1, 1).text(QStringLiteral("4.24"));
    L.cell(2, 1).text(title + QStringLiteral(" \n\nName of course"));
    L.cell(3, 1).text(QStringLiteral("Number of contact hours on course"));
    L.cell(4, 1).text(QStringLiteral("Name of Service Provider"));
    for (int line = FirstLine; line <= LastLine; ++line)
        L.cell(1, line).text(QStringLiteral("4.24.%1").arg(line - 1)).locked().back(HeaderGrey);
    L.cells(2, FirstLine, 2, LastLine).textCell(60);
    // Contact hours are whole numbers from 0 to 9999.
    L.cells(3, FirstLine, 3, LastLine).number(0, 9999);
    L.cells(4, FirstLine, 4, LastLine).textCell(60);
    return L;
}

frmEducatorData::frmEducatorData(QWidget* parent) : StaffPage(QStringLiteral("frmEducatorData"), parent)
{
    addHeading(QStringLiteral("Label1"),
               QStringLiteral("Please complete this information for every staff member at the college or campus"));
    gridgeneral = addGrid(QStringLiteral("gridgeneral"), GeneralLayout());
    gridTraining = addGrid(QStringLiteral("gridTraining"), TrainingLayout());
    // G1, the answer to 4.1, is set as the page's first cell.
    setFirstCell(gridgeneral, {G, 1});

    // The details and the training lines are written by SavePage; declared
    // so the frame knows the page's rows: the details rows of the staff
    // member at every college (a Save rewrites them whole, or inserts one),
    // the training lines of this college, campus and year.
    PageTable details;
    details.name = QStringLiteral("tbl_StaffDetail");
    details.key = TableKey::Staff;
    addTable(details);
    PageTable training;
    training.name = QStringLiteral("tbl_StaffTraining");
    training.key = TableKey::CollegeCampusYearStaff;
    addTable(training);

    setStaffPrintHeader(QStringLiteral(" EMIS NUMBER: "));
    setPrint(QStringLiteral(" Personnel Details"), {{gridgeneral, 300, 1200}, {gridTraining, 300, 8000}});
    setRecordPrint(printedGrids(), true);

    addToPanel(WrappedLabel(QStringLiteral("ID or Passport number can only be updated from the staff list page"),
                            QStringLiteral("lblIdNote"), this));
    cmdNext->setText(QStringLiteral("Next"));
    cmdPrevious->setText(QStringLiteral("Staff List"));
    setStaffButtons(cmdNext, nullptr, cmdPrevious);
    // Leaving with unsaved changes asks the user first; the answer decides whether the page is
    // left.
    setLeaveQuestion([] { return UserQuestion(unsavedQuestion()); });
    leaveToStaffPage(cmdNext, QStringLiteral("frmLecQualifications1"));
    leaveToStaffList(cmdPrevious);
}

// --- Fill ---

void frmEducatorData::ActivatePage()
{
    // In edit mode the stored record is loaded; otherwise nothing is read and only the ID cells
    // are filled from EducatorId.
    if (FormMode == EditMode()) {
        // Each load has its own report; the training lines load even when
        // the details could not. Either failure refuses the next Save.
        try {
            GetEducatorInformation();
        } catch (const std::exception& error) {
            ReportLoadFailure(error, DetailsLoadRoutine);
        }
        try {
            LoadTraining();
        } catch (const std::exception& error) {
            ReportLoadFailure(error, TrainingLoadRoutine);
        }
    } else {
        ShowIdCells();
    }
    FocusFirstCell();
}

void frmEducatorData::GetEducatorInformation()
{
    // The ID cells are filled before the read, so they show the ID even when no row is found and
    // the method returns early.
    ShowIdCells();
    // The row the next Save writes, and the one every printed page names.
    Recordset rs = OwnDetailRow(EducatorId, QStringLiteral("*"));
    if (rs.eof())
        return;
    for (const Column& column : Columns()) {
        if (!hasCell(column.source))
            continue;
        const QVariant value = rs.field(QString::fromLatin1(column.name));
        QString text = TextFromValue(value);
        // A code stored as 0 shows as an empty cell, so an unanswered question looks unanswered
        // again; text and date columns show as read.
        if (column.source == Source::Code && NumberFromText(text) == 0)
            text.clear();  // the stored form of an unanswered code
        gridgeneral->SetCellText(column.cell.col, column.cell.row, text);
    }
    // Run again because the loaded 4.10 answer can change which ID cell shows the ID.
    ShowIdCells();
}

void frmEducatorData::LoadTraining()
{
    Recordset rs = Db().query(QStringLiteral("SELECT CourseName, CourseHours, Serviceprovider FROM tbl_StaffTraining "
                                             "WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? "
                                             "AND SurveyYear = ? AND IDNumber = ? ORDER BY rowid"),
                              {gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear), EducatorId});
    // Without unsaved edits the lines are emptied first: the stored lines
    // close up, and a line left showing below them would be stored a second
    // time. With them, no stored row is placed over what the user typed (LineLoad).
    LineLoad lines({gridTraining, FirstLine, LastLine, 2, 4}, HasUnsavedEdits());
    for (; !rs.eof(); rs.moveNext())
        if (!lines.place({rs.field(QStringLiteral("CourseName")), rs.field(QStringLiteral("CourseHours")),
                          rs.field(QStringLiteral("Serviceprovider"))}))
            break;
}

void frmEducatorData::ShowIdCells()
{
    const QString citizen = gridgeneral->GetCellText(CitizenCell.col, CitizenCell.row);
    // A 4.10 answer of 1 shows the ID in B7 and empties F7; 2 does the reverse; an empty cell or
    // any other text shows it in both.
    const QString one = QStringLiteral("1"), two = QStringLiteral("2");
    gridgeneral->SetCellText(SaIdCell.col, SaIdCell.row, citizen == two ? QString() : EducatorId);
    gridgeneral->SetCellText(PassportCell.col, PassportCell.row, citizen == one ? QString() : EducatorId);
}

void frmEducatorData::ClearAnswers()
{
    PageFrame::ClearAnswers();
    // Each answer cell named in Columns is emptied, then the two ID cells, which Columns does not
    // name.
    for (const Column& column : Columns())
        if (hasCell(column.source))
            gridgeneral->ClearCells(column.cell.col, column.cell.row, column.cell.col, column.cell.row);
    gridgeneral->ClearCells(SaIdCell.col, SaIdCell.row, SaIdCell.col, SaIdCell.row);
    gridgeneral->ClearCells(PassportCell.col, PassportCell.row, PassportCell.col, PassportCell.row);
    for (const GridCell& cell : RequiredCells()) {
        // CellBackColour colours the cursor cell, so the cursor is moved onto each required cell
        // first, taking away the yellow a refused Save left.
        gridgeneral->CursorCol(cell.col);
        gridgeneral->CursorRow(cell.row);
        gridgeneral->CellBackColour(CellWhite);
    }
    // Columns 2 to 4 of every course line are emptied; the 4.24.n labels in column 1 stay.
    gridTraining->ClearCells(2, FirstLine, 4, LastLine);
}

void frmEducatorData::GridChange(GridSheet* grid, int col, int row, int index)
{
    PageFrame::GridChange(grid, col, row, index);
    // Only a change to the 4.10 cell of the general grid moves the ID between its two cells, after
    // the frame has handled the change.
    if (grid == gridgeneral && GridCell{col, row} == CitizenCell)
        ShowIdCells();
}

// --- Save ---

bool frmEducatorData::CheckRequiredFields()
{
    bool complete = true;
    // Every required cell is visited even after one is missing, so a single refused Save
    // highlights all the gaps at once.
    for (int i = 0; i < RequiredCells().size(); ++i) {
        const GridCell& cell = RequiredCells().at(i);
        const QString text = gridgeneral->GetCellText(cell.col, cell.row);
        const bool codeRequired = i >= 8;  // 4.23 and 4.19: a code other than 0
        // Text cells count as missing when blank or only spaces; for the code cells, index 8 and
        // 9, anything NumberFromText reads as 0 counts as missing.
        const bool missing = codeRequired ? NumberFromText(text) == 0 : text.trimmed().isEmpty();
        gridgeneral->CursorCol(cell.col);
        gridgeneral->CursorRow(cell.row);
        gridgeneral->CellBackColour(missing ? UnsavedYellow : CellWhite);
        complete = complete && !missing;
    }
    return complete;
}

void frmEducatorData::CheckBeforeSave()
{
    // The staff member is the one the page was opened for; 4.10 only
    // chooses which ID cell shows the ID.
    if (EducatorId.isEmpty())
        throw SaveRefused(QStringLiteral("You must complete the ID number or Passport number to save"));
    if (!CheckRequiredFields()) {
        PlainMessage(QStringLiteral("Please complete the highlighted fields to continue "));
        // The message has already been shown, so the refusal carries an empty text.
        throw SaveRefused(QString());
    }
    const QString birth = gridgeneral->GetCellText(BirthCell.col, BirthCell.row);
    // Needs exactly ten characters in yyyy/MM/dd that form a real date: 1980/05/17 passes,
    // 1980/5/17 has nine characters, and 1980/02/30 is not a valid date.
    if (birth.size() != 10 || !QDate::fromString(birth, DateFormat).isValid())
        throw SaveRefused(QStringLiteral("You must complete the date of birth in the format yyyymmdd to save"));
    // The required check already covers D6 as text; this one also refuses a 4.10 answer that reads
    // as 0.
    if (NumberFromText(gridgeneral->GetCellText(CitizenCell.col, CitizenCell.row)) == 0)
        throw SaveRefused(QStringLiteral("You must answer 4.10 to save"));
}

void frmEducatorData::SavePage()
{
    // The details and the course lines are saved together or not at all;
    // the report names the part that failed.
    setRoutineLabels(PageRoutine::GetPage, DetailsSaveRoutine);
    SaveEducatorInformation();
    setRoutineLabels(PageRoutine::GetPage, TrainingSaveRoutine);
    SaveTraining();
    setRoutineLabels(PageRoutine::GetPage, DetailsSaveRoutine);
    // Once saved, the page is in edit mode, so the next activation loads the stored row.
    FormMode = EditMode();
}

void frmEducatorData::SaveEducatorInformation()
{
    QStringList names;
    QVariantList values;
    for (const Column& column : Columns()) {
        // names and values grow in step, one pair per column, so the UPDATE's placeholders line up
        // with values and the key values follow them.
        names << QString::fromLatin1(column.name);
        const QString text = hasCell(column.source) ? gridgeneral->GetCellText(column.cell.col, column.cell.row)
                                                    : QString();
        switch (column.source) {
        case Source::College: values << gCollegeEmisNumber; break;
        case Source::Campus: values << gCampusEmisNumber; break;
        case Source::Id: values << EducatorId; break;
        case Source::Year: values << StoredYear; break;
        case Source::Code: values << NumberFromText(text); break;
        case Source::Text: values << text; break;
        // CheckBeforeSave has already required a valid date, so the text is only reformatted here,
        // for example 1980/05/17 to 1980-05-17.
        case Source::Date: values << QDate::fromString(text, DateFormat).toString(StoredDateFormat); break;
        }
    }

    // This college's rows of the staff member (moved to this campus), else
    // the row this campus removed, else a new row. Another college's row is
    // left to that college.
    QStringList assignments;
    for (const QString& name : names)
        assignments << name + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE tbl_StaffDetail SET ") + assignments.join(QStringLiteral(", "))
                           + QStringLiteral(" WHERE IDNumber = ? AND ");
    // execute returns the number of rows changed; any row updated here ends the save without
    // trying the next case.
    if (Db().execute(update + QStringLiteral("CollegeEmisNumber = ?"), values + QVariantList{EducatorId, gCollegeEmisNumber}) > 0)
        return;
    if (Db().execute(update + QStringLiteral("CollegeEmisNumber = 0 AND CampusEmisNumber = ?"),
                     values + QVariantList{EducatorId, gCampusEmisNumber})
        > 0)
        return;
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    // Reached only when neither update changed a row; the values are inserted in Columns order.
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (") + names.join(QStringLiteral(", "))
                     + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                 values);
}

void frmEducatorData::SaveTraining()
{
    const QVariantList key{gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear), EducatorId};
    // The lines of this college, campus, year and staff member are deleted and every line with a
    // course is inserted again, so a removed or emptied line leaves the table.
    Db().execute(QStringLiteral("DELETE FROM tbl_StaffTraining WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? "
                                "AND SurveyYear = ? AND IDNumber = ?"),
                 key);
    for (int line = FirstLine; line <= LastLine; ++line) {
        const QString course = gridTraining->GetCellText(2, line);
        // A line without a course is never inserted; if it holds hours or a provider, LeftUnsaved
        // names it by its label, such as 4.24.3.
        if (course.isEmpty()) {
            // Hours or a provider without a course cannot be stored: the Save
            // says so rather than drop them without a word.
            if (!LineIsEmpty({gridTraining, FirstLine, LastLine, 2, 4}, line))
                LeftUnsaved(QStringLiteral("Line %1 needs the name of the course; it was not saved.")
                                .arg(gridTraining->GetCellText(1, line)));
            continue;
        }
        Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                                    "IDNumber, CourseName, CourseHours, Serviceprovider) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     key + QVariantList{course, NumberFromText(gridTraining->GetCellText(3, line)),
                                        gridTraining->GetCellText(4, line)});
    }
}

// --- Print ---

void frmEducatorData::PrintHeader(Printer& printer)
{
    // As the frame's staff header, but the title follows the empty line at
    // the left edge, and the empty line after it stands at x 500.
    StartPrintHeader(printer, 140);
    // Each printer call runs through PrintStep, in this order: header line, empty line, title,
    // cursor move, empty line, then bold turned off.
    PrintStep([&] { printer.PrintTextLine(RecordHeaderLine()); });
    PrintStep([&] { printer.PrintTextLine(); });
    PrintStep([&] { printer.PrintTextLine(printTitle()); });
    PrintStep([&] { printer.PrinterCursorX(500); });
    PrintStep([&] { printer.PrintTextLine(); });
    PrintStep([&] { printer.PrinterFontBold(false); });
}

QString frmEducatorData::StaffSurname() const
{
    // Read from the grid, so the surname is the one the page shows, whether typed or loaded.
    return gridgeneral->GetCellText(SurnameCell.col, SurnameCell.row);
}

void frmEducatorData::PrintWholeRecord()
{
    // The header goes to the shared printer before the record itself.
    PrintHeader(Printer::instance());
    PrintRecord();
}
