/*
 * Lays out and runs the page for questions 3.11 to 3.13: one sheet of up to five programme lines
 * with a yes/no answer, and two count grids by population group and gender. The two count grids
 * share one design (RegistrationLayout) and one cell-to-code mapping, where the stored grade or
 * level code is the grid row plus 6. The frame loads and saves the NSC and AET counts through the
 * PageTables built here. The programme lines are read and written row by row by
 * LoadLevel5Programmes and SaveLevel5Programmes, which also set the yes/no cell from whether any
 * line exists.
 */
#include "pages/frmOtherProgrammes.h"

#include "pages/PopulationGroupColumns.h"
#include "pages/StoredLines.h"
#include "shell/modules/ModDatabaseConnection.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

namespace Pg = PopulationGroupColumns;

// gridlevel5: the programme lines and their cells.
constexpr int FirstLine = 4, LastLine = 8;
// Columns B to F of a programme line: name, level, institution, male and female counts; column G
// holds their sum.
constexpr int NameCol = 2, LevelCol = 3, InstitutionCol = 4, MaleCol = 5, FemaleCol = 6;
// Cell G1, the 1-or-2 answer to 3.11.
const GridCell YesNo{7, 1};

// gridNSC and gridAET: the first answer row; the code is row + 6.
constexpr int FirstRow = 4, NscLastRow = 6, AetLastRow = 7;
// Row 4 stores code 10 and row 6 stores code 12, so NSC grades 10 to 12 fall on rows 4 to 6 and
// AET codes 10 to 13 on rows 4 to 7.
constexpr int CodeOffset = 6;

// The grid design shared by questions 3.12 and 3.13: `labels` are the
// answer rows' number and name, the totals row follows them.
SheetLayout RegistrationLayout(const QString& number, const QString& title, const QVector<QStringList>& labels)
{
    // NSC has three labels, so lastRow is 6 and the totals row is 7; AET has four, giving 7 and 8.
    // The control-total cells {14,7} and {14,8} in the constructor sit on these totals rows.
    const int lastRow = FirstRow + int(labels.size()) - 1, totalsRow = lastRow + 1;
    SheetLayout L(14, totalsRow);
    L.sheet().locked().back(HeaderGrey);
    L.hideCol(1).colWidth(1, 0);
    L.colWidth(2, 7).colWidth(3, 13).colWidths(4, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}).colWidth(14, 8);

    L.cells("B1:B3").span().text(number).bold();
    L.cells("C1:N1").span().text(title).bold().wrap();
    L.tableCaption(number, title);
    L.cells("C2:C3").span().text(QStringLiteral("Grade"));
    Pg::Captions(L, 2, true);
    for (int row = FirstRow; row <= lastRow; ++row) {
        L.cell(2, row).text(labels.at(row - FirstRow).at(0));
        L.cell(3, row).text(labels.at(row - FirstRow).at(1));
    }
    L.cells(Pg::First, FirstRow, Pg::Last, lastRow).number(0, 9999).locked(false).back(CellWhite);
    // Each answer row is totalled across the count columns D to M.
    L.cells(Pg::Total, FirstRow, Pg::Total, lastRow).formula(QStringLiteral("SUM(D:M)")).number(0, 999999);
    L.cells(2, totalsRow, 3, totalsRow).span().text(QStringLiteral("TOTALS")).bold();
    // The totals row adds up each column over the answer rows, for example "SUM(4:6)" for NSC.
    L.cells(Pg::First, totalsRow, Pg::Total, totalsRow)
        .formula(QStringLiteral("SUM(%1:%2)").arg(FirstRow).arg(lastRow))
        .number(0, 9999999);
    return L;
}

// Turns stored codes back into a cell; any other shape or range gives nothing, so the row is not
// placed. For example, {12, g, s} gives row 6. For AET, code 14 gives row 8, which is past lastRow
// 7, so it returns nothing.
std::optional<GridCell> CellOfCode(const Codes& codes, int lastRow)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int row = codes.at(0) - CodeOffset;
    const std::optional<int> col = Pg::ColumnOf(codes.at(1), codes.at(2));
    if (row < FirstRow || row > lastRow || !col)
        return std::nullopt;
    return GridCell{*col, row};
}

// The three code columns are in the same order as the codes CodesAt builds: grade or level, then
// population group, then gender.
PageTable RegistrationTable(const QString& name, const QString& codeColumn, GridSheet* grid, int lastRow,
                            std::optional<GridCell> (*cellFor)(const Codes&))
{
    PageTable table;
    table.name = name;
    table.codeColumns = {codeColumn, QStringLiteral("PopulationGroupCD"), QStringLiteral("GenderCD")};
    table.grids = {AnswerGrid{grid, ColumnsThenRows(Pg::First, Pg::Last, FirstRow, lastRow),
                              &frmOtherProgrammes::CodesAt, cellFor, {}}};
    return table;
}

}  // namespace

SheetLayout frmOtherProgrammes::Level5Layout()
{
    // Seven columns and nine rows: the heading on rows 1 to 3, programme lines on rows 4 to 8, and
    // the totals on row 9.
    SheetLayout L(7, 9);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 7).colWidth(2, 30).colWidth(3, 6).colWidth(4, 30).colWidths(5, {8, 8, 8});

    const QString title = QStringLiteral("Indicate whether you are offering programmes at level 5 or higher in "
                                         "partnership with Higher Education Institutions (1=yes; 2= no)");
    L.cells("A1").text(QStringLiteral("3.11")).bold();
    L.cells("B1:F1").span().text(title).bold().wrap();
    L.tableCaption(QStringLiteral("3.11"), title);
    // G1 accepts only 1 or 2.
    L.cells("G1").number(1, 2).locked(false).back(CellWhite);
    L.cells("B2:D2").span().text(QStringLiteral("If yes, please complete the details for each programme below"));
    L.cells("E2:G2").span().text(QStringLiteral("Number of students")).bold();
    L.cell(2, 3).text(QStringLiteral("Programme"));
    L.cell(3, 3).text(QStringLiteral("Level"));
    L.cell(4, 3).text(QStringLiteral("Higher Education Institution"));
    L.cell(5, 3).text(QStringLiteral("Male"));
    L.cell(6, 3).text(QStringLiteral("Female"));
    L.cell(7, 3).text(QStringLiteral("TOTAL"));
    for (int row = FirstLine; row <= LastLine; ++row)
        L.cell(1, row).text(QStringLiteral("3.11.%1").arg(row - 3));
    L.cells("B4:B8").textCell(60).locked(false).back(CellWhite);
    L.cells("D4:D8").textCell(60).locked(false).back(CellWhite);
    // Each programme level must be between 5 and 10.
    L.cells("C4:C8").number(5, 10).locked(false).back(CellWhite);
    L.cells("E4:F8").number(0, 9999).locked(false).back(CellWhite);
    L.cells("G4:G8").formula(QStringLiteral("E+F")).number(0, 99999);
    L.cells("A9:C9").span();
    L.cells("D9").text(QStringLiteral("Total")).bold().align(Qt::AlignCenter);
    L.cells("E9:G9").formula(QStringLiteral("SUM(4:8)")).number(0, 99999);
    return L;
}

SheetLayout frmOtherProgrammes::NscLayout()
{
    return RegistrationLayout(
        QStringLiteral("3.12"),
        QStringLiteral("Student Registration in NSC (Grade 10 to 12) subjects by Population Group and Gender."),
        {{QStringLiteral("3.12.1"), QStringLiteral("Grade 10")},
         {QStringLiteral("3.12.2"), QStringLiteral("Grade 11")},
         {QStringLiteral("3.12.3"), QStringLiteral("Grade 12")}});
}

SheetLayout frmOtherProgrammes::AetLayout()
{
    SheetLayout L = RegistrationLayout(
        QStringLiteral("3.13"),
        QStringLiteral("Student Registration in Adult Education and Training by Population Group and Gender."),
        {{QStringLiteral("3.13.1"), QStringLiteral("AET Level 1")},
         {QStringLiteral("3.13.2"), QStringLiteral("AET Level 2")},
         {QStringLiteral("3.13.3"), QStringLiteral("AET Level 3")},
         {QStringLiteral("3.13.4"), QStringLiteral("AET Level 4")}});
    // Only the AET Level 4 row has this wider range, up to 99999 instead of the shared 9999.
    L.cells(Pg::First, AetLastRow, Pg::Last, AetLastRow).number(0, 99999);
    return L;
}

Codes frmOtherProgrammes::CodesAt(const GridCell& cell)
{
    // For example, cell row 5 stores code 11 with the group and gender of its column.
    return {cell.row + CodeOffset, Pg::GroupOf(cell.col), Pg::GenderOf(cell.col)};
}

std::optional<GridCell> frmOtherProgrammes::NscCellFor(const Codes& codes)
{
    return CellOfCode(codes, NscLastRow);
}

std::optional<GridCell> frmOtherProgrammes::AetCellFor(const Codes& codes)
{
    return CellOfCode(codes, AetLastRow);
}

frmOtherProgrammes::frmOtherProgrammes(QWidget* parent) : PageFrame(QStringLiteral("frmOtherProgrammes"), parent)
{
    cmdMenu->setText(QStringLiteral("Main Menu"));
    setRoutineLabels(QStringLiteral("Get Data Routine"), QStringLiteral("Save Data Routine"));

    // Each grid is added before its control-total box, because the box is tied to a cell of that
    // grid.
    gridlevel5 = addGrid(QStringLiteral("gridlevel5"), Level5Layout());
    txtL5 = addControlTotal(gridlevel5, {7, 9}, 12, QStringLiteral("txtL5"), QStringLiteral("Label2"),
                            QStringLiteral("Control Total: Table 2.5.10: Level 5 and higher Programmes"));
    gridNSC = addGrid(QStringLiteral("gridNSC"), NscLayout());
    txtNSC = addControlTotal(gridNSC, {14, 7}, 13, QStringLiteral("txtNSC"), QStringLiteral("Label4"),
                             QStringLiteral("Control Total: Table 2.5.11: NSC"));
    gridAET = addGrid(QStringLiteral("gridAET"), AetLayout());
    txtAET = addControlTotal(gridAET, {14, 8}, 15, QStringLiteral("txtAET"), QStringLiteral("Label5"),
                             QStringLiteral("Control Total: Table 2.5.13: Adult Education and Training"));
    for (QLineEdit* box : {txtL5, txtNSC, txtAET})
        box->setAlignment(Qt::AlignCenter);
    showLegend(QStringLiteral("Label3"));
    // The cursor starts on the first programme name, cell B4.
    setFirstCell(gridlevel5, {2, 4});

    // The programme lines are written by SaveLevel5Programmes; the counts by
    // the frame, NSC before AET.
    mLevel5.name = QStringLiteral("tbl_Level5Programmes");
    // Each grid is given its own CellFor, so stored rows beyond its last answer row are not
    // placed.
    mNsc = RegistrationTable(QStringLiteral("tbl_StudentPopulationGroupNSC"), QStringLiteral("Grade"), gridNSC,
                             NscLastRow, &NscCellFor);
    mAet = RegistrationTable(QStringLiteral("tbl_StudentPopulationGroupAET"), QStringLiteral("AETLevel"), gridAET,
                             AetLastRow, &AetCellFor);
    addTable(mLevel5);
    addTable(mNsc);
    addTable(mAet);

    setPrint(QStringLiteral(" Student Enrolment Information"),
             {{gridlevel5, 300, 1200}, {gridNSC, 300, 5200}, {gridAET, 300, 9200}});
}

// The rows are loaded first; the control totals, the cursor and the check follow.
void frmOtherProgrammes::ActivatePage()
{
    // Loading comes first because the control totals and the check read the cells it fills.
    GetPage();
    FillControlTotals();
    FocusFirstCell();
    CheckControlTotals();
}

// A programme line is no count cell: it is one row with five values, and the
// rows fill the lines in the order they were stored.
void frmOtherProgrammes::GetPage()
{
    // Loading handles AET before NSC, while SavePage writes NSC before AET.
    LoadLevel5Programmes();
    loadTable(mAet);
    loadTable(mNsc);
}

void frmOtherProgrammes::SavePage()
{
    SaveLevel5Programmes();
    saveTable(mNsc);
    saveTable(mAet);
}

// The programme lines and the yes/no answer are cells of the page's own.
void frmOtherProgrammes::ClearAnswers()
{
    PageFrame::ClearAnswers();
    // Only the typed cells, columns B to F, are cleared; column G keeps its E+F formula.
    gridlevel5->ClearCells(NameCol, FirstLine, FemaleCol, LastLine);
    gridlevel5->ClearCells(YesNo.col, YesNo.row, YesNo.col, YesNo.row);
}

void frmOtherProgrammes::LoadLevel5Programmes()
{
    // Without unsaved edits the lines are emptied first: a line left showing
    // would be stored a second time. With them, no stored row is placed over
    // the lines the user typed (LineLoad).
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM ") + mLevel5.name + ownRows(mLevel5)
                                  + QStringLiteral(" ORDER BY rowid"),
                              ownRowsValues(mLevel5));
    // The LineLoad covers columns B to F of rows 4 to 8.
    LineLoad lines({gridlevel5, FirstLine, LastLine, NameCol, FemaleCol}, HasUnsavedEdits());
    while (!rs.eof()) {
        // Of more than five rows the first five show.
        lines.place({rs.field(QStringLiteral("ProgrammeName")), rs.field(QStringLiteral("ProgrammeLevel")),
                     rs.field(QStringLiteral("InstitutionHE")), rs.field(QStringLiteral("MaleEnrolment")),
                     rs.field(QStringLiteral("FemaleEnrolment"))});
        // Any stored row sets the answer to 1. When there are no rows, an empty cell becomes 2
        // below, and a value already in the cell is kept.
        gridlevel5->SetCellText(YesNo.col, YesNo.row, QStringLiteral("1"));
        rs.moveNext();
    }
    rs.close();
    if (gridlevel5->GetCellText(YesNo.col, YesNo.row).isEmpty())
        gridlevel5->SetCellText(YesNo.col, YesNo.row, QStringLiteral("2"));
}

void frmOtherProgrammes::SaveLevel5Programmes()
{
    // All of this campus's stored lines are deleted first, so the lines shown on the sheet become
    // the whole stored set.
    Db().execute(QStringLiteral("DELETE FROM ") + mLevel5.name + ownRows(mLevel5), ownRowsValues(mLevel5));
    for (int row = FirstLine; row <= LastLine; ++row) {
        const QString name = gridlevel5->GetCellText(NameCol, row);
        const QString institution = gridlevel5->GetCellText(InstitutionCol, row);
        // A line is stored only when it has both a programme name and an institution; a line
        // holding only counts or a level is not stored.
        if (name.isEmpty() || institution.isEmpty()) {
            // A line with something in it but without both texts is not
            // stored, and the Save says so rather than drop it without a word.
            if (!LineIsEmpty({gridlevel5, FirstLine, LastLine, NameCol, FemaleCol}, row))
                LeftUnsaved(QStringLiteral("Line %1 needs the name of the programme and of the institution; it was "
                                           "not saved.")
                                .arg(gridlevel5->GetCellText(1, row)));
            continue;
        }
        // The values are listed in the same order as the column names, with SurveyYear seventh,
        // between the male and female counts.
        Db().execute(QStringLiteral("INSERT INTO ") + mLevel5.name
                         + QStringLiteral(" (CollegeEmisNumber, CampusEmisNumber, ProgrammeName, InstitutionHE, "
                                          "ProgrammeLevel, MaleEnrolment, SurveyYear, FemaleEnrolment) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {gCollegeEmisNumber, gCampusEmisNumber, name, institution,
                      CellNumber(gridlevel5, {LevelCol, row}), CellNumber(gridlevel5, {MaleCol, row}),
                      int(gSurveyYear), CellNumber(gridlevel5, {FemaleCol, row})});
        // Storing any line sets the answer to 1.
        gridlevel5->SetCellText(YesNo.col, YesNo.row, QStringLiteral("1"));
    }
    // 2 is written only when the cell is still empty after every line has been tried.
    if (gridlevel5->GetCellText(YesNo.col, YesNo.row).isEmpty())
        gridlevel5->SetCellText(YesNo.col, YesNo.row, QStringLiteral("2"));
}
