/*
 * Runs the general information page, which has two grids. The identification grid holds the EMIS
 * numbers, site type, college and campus names and province. The answers grid holds addresses,
 * contacts, the MIS questions and a printed signature page. Both are filled from one row of
 * tbl_GeneralInformation, keyed by college and campus. GetPage maps that row's columns onto cells
 * through fixed RowCell lists, and CheckBeforeSave requires the physical address, the principal
 * and question 1.14. SavePage writes the answers back with a single UPDATE and refuses the save
 * when no row matched.
 */
#include "pages/frmPage2.h"

#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"

#include <QPushButton>

namespace {
// Twelve nines: the largest number the two EMIS cells accept.
constexpr double EmisNumberMaximum = 999999999999.0;
}  // namespace

SheetLayout frmPage2::IdentificationLayout()
{
    SheetLayout L(12, 6);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 5).colWidths(2, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});

    L.cells("B1:D1").span().text(QStringLiteral("College EMIS Number")).bold();
    // No cell of this grid is given locked(false), so the EMIS numbers are shown but not typed;
    // ActivatePage writes them.
    L.cells("E1:F1").span().number(0, EmisNumberMaximum).back(CellWhite);
    L.cells("G1:I1").span().text(QStringLiteral("Campus EMIS Number")).bold();
    L.cells("J1:L1").span().number(0, EmisNumberMaximum).back(CellWhite);
    L.cells("A2:L2").span().text(QStringLiteral("GENERAL INFORMATION"));
    L.tableCaption(QStringLiteral("GENERAL INFORMATION"));
    L.cells("A3").text(QStringLiteral("1.1"));
    L.cells("B3:J3").span().text(QStringLiteral("Information for (1=Central Office, 2=Campus)"));
    L.cells("K3:L3").span().back(CellWhite);
    L.cells("A4").text(QStringLiteral("1.2"));
    L.cells("B4:D4").span().text(QStringLiteral("Name of EKZ college"));
    L.cells("E4:L4").span().back(CellWhite);
    L.cells("A5").text(QStringLiteral("1.3"));
    L.cells("B5:D5").span().text(QStringLiteral("Name of EKZ college campus"));
    L.cells("E5:L5").span().back(CellWhite);
    L.cells("A6").text(QStringLiteral("1.4"));
    L.cells("B6:K6")
        .span()
        .text(QStringLiteral("Location of college [1=Western Cape; 2=Eastern Cape; 3=Northern Cape; 4=Free State; "
                             "5=KwaZulu Natal; 6=North West; 7=Gauteng; 8=Mpumalanga; 9=Limpopo]"))
        .wrap();
    // L6 holds the province code, limited to 0 to 9 to match the list in B6.
    L.cells("L6").number(0, 9).back(CellWhite);
    return L;
}

SheetLayout frmPage2::AnswersLayout()
{
    QuestionForm form(7, 36, {7, 30, 22, 9, 21, 12});
    SheetLayout& L = form.layout();
    L.tableCaption(QStringLiteral("Addresses, contacts and MIS (1.5 to 1.14) and SURVEY SIGNATURE PAGE"));

    L.cells("A1:G1")
        .span()
        .text(QStringLiteral("ADDRESS: Enter the postal address in Section 1.5 and the physical address in Section "
                             "1.6\nIf the postal address is the same as the physical address then only complete "
                             "Section 1.6"))
        .wrap();

    // Each answer cell here must match its entry in Answers. For example, 1.5.1 P O Box is typed
    // into D3:E3, which Answers lists as {4, 3}.
    form.question(2, "1.5", "Postal Address");
    form.question(3, "1.5.1", "P O Box");
    form.text("D3:E3", 50);
    form.question(4, "1.5.2", "Private Bag");
    form.text("D4:E4", 40);
    form.question(5, "1.5.3", "Post Office");
    form.text("D5:E5", 50);
    form.question(6, "1.5.4", "Town or City");
    form.text("D6:E6", 50).upperCase();
    L.cells("F6").text(QStringLiteral("1.5.5      Postal Code"));
    form.text("G6", 4).digitsOnly();

    // The physical address is marked compulsory because MissingAnswer refuses the save while D10
    // (street name) or D11 (town) is empty.
    form.question(7, "1.6");
    L.cells("C7:G7").span().text(QStringLiteral("Physical Address (Compulsory)"));
    form.question(8, "1.6.1", "Building");
    form.text("D8:G8", 50);
    form.question(9, "1.6.2", "Street Number");
    form.text("D9", 30);
    form.question(10, "1.6.3", "Street Name");
    form.text("D10:G10", 50);
    form.question(11, "1.6.4", "Town or City");
    form.text("D11:E11", 50).upperCase();
    L.cells("F11").text(QStringLiteral("1.6.5        Postal Code"));
    form.text("G11", 4).digitsOnly();
    form.question(12, "1.7.", "Local Municipality");
    form.text("D12:G12", 50);
    form.question(13, "1.8", "Telephone Number");
    form.text("D13", 10).digitsOnly();
    L.cells("E13").text(QStringLiteral("1.9"));
    L.cells("F13").text(QStringLiteral(" Fax Number"));
    form.text("G13", 10).digitsOnly();
    L.cells("A14:G14").span();

    form.question(15, "1.10", "E-mail Address");
    form.text("D15:G15", 200);
    form.question(16, "1.11", "College Website Address");
    form.text("D16:G16", 100);
    form.question(17, "1.12", "Name of Principal/Campus Manager");
    form.text("D17:G17", 60);
    form.question(18, "1.13");
    L.cells("C18:D18").span().text(QStringLiteral("Cell Phone Number of Principal/Campus Manager")).wrap();
    form.text("E18:F18", 10).digitsOnly();
    form.question(19, "1.14");
    L.cells("C19:F19")
        .span()
        .text(QStringLiteral("Does the campus/site have a computerised Management Information System? [1=yes; 2=no]"))
        .wrap();
    // Question 1.14 in G19 must hold a number other than 0 before the page saves.
    form.code("G19", 2);
    L.cells("A20:A22").span().text(QStringLiteral("1.14.1"));
    L.cells("C20:F20")
        .span()
        .text(QStringLiteral("If the answer to question 1.14 is YES, then please indicate the name of the MIS"))
        .wrap();
    form.code("G20", 5);
    L.cells("C21:G21")
        .span()
        .text(QStringLiteral("(1=COLTECH, 2=DB2000; 3=ITS, 4=THUSANANG; 5 = Other). If other, specify the name of "
                             "the product below"))
        .wrap();
    // The name of another MIS goes in C22:G22, stored as MISProgrammeOther from {3, 22}.
    form.text("C22:G22", 50);
    form.question(23, "1.14.2");
    L.cells("C23:F23")
        .span()
        .text(QStringLiteral("When was the MIS introduced at your campus/college? Please give year"))
        .wrap();
    form.text("G23", 4).digitsOnly();
    form.question(24, "1.14.3");
    L.cells("C24:F24")
        .span()
        .text(QStringLiteral("Do you have a person who is responsible for managing your campus/college MIS? (1=yes; "
                             "2=no)"))
        .wrap();
    form.code("G24", 2);
    form.question(25, "1.14.4");
    L.cells("C25:D25").span().text(QStringLiteral("Name of the MIS manager at the campus/college")).wrap();
    form.text("E25:G25", 60);
    form.question(26, "1.14.5", "Telephone Number");
    form.text("D26", 10);
    L.cells("E26").text(QStringLiteral("1.14.6"));
    L.cells("F26").text(QStringLiteral("Fax Number"));
    form.text("G26", 10);
    form.question(27, "1.14.7", "E-mail Address");
    form.text("D27:G27", 200);
    L.cells("A28:G28").span();

    // The signature page: filled in by hand on the printed page.
    const QString certificate = QStringLiteral(
        "I certify that the information provided on this form is to to the best of my knowledge and belief correct "
        "and complete.");
    // Rows 29 to 36 have no entry in Answers, so nothing on the signature page is loaded, cleared
    // or saved.
    L.cells("A29:G29").span().text(QStringLiteral("SURVEY SIGNATURE PAGE"));
    L.cells("A30").text(QStringLiteral("I,"));
    L.cells("B30:C30").span();
    L.cells("D30:E30").span().text(QStringLiteral("Principal of"));
    L.cells("F30:G30").span();
    L.cells("A31:G31")
        .span()
        .text(QStringLiteral("fully understand the provision made in the Ulmaric Colleges Act no 16 of 2006, regarding "
                             "the duty of colleges to provide quality information."))
        .wrap();
    L.cells("A32:G32")
        .span()
        .text(QStringLiteral("This act provides that every college must supply such information about the college as "
                             "is reasonably required by the Head of the Provincial Education Department."))
        .wrap();
    // The same certificate sentence is printed above each of the two signature lines.
    L.cells("A33:G33").span().text(certificate).wrap();
    L.cells("A34:D34").span().text(QStringLiteral("Campus Manager"));
    L.cells("E34:F34").span().text(QStringLiteral("Signature"));
    L.cells("G34").text(QStringLiteral("Date"));
    L.cells("A35:G35").span().text(certificate).wrap();
    L.cells("A36:D36").span().text(QStringLiteral("College Principal"));
    L.cells("E36:F36").span().text(QStringLiteral("Signature"));
    L.cells("G36").text(QStringLiteral("Date"));
    return L;
}

const QVector<RowCell>& frmPage2::Answers()
{
    // Each entry binds a column of tbl_GeneralInformation to a cell {column, row} of the answers
    // grid. ShowRow, ClearRow and RowValues all walk this list, so a cell left out of it is
    // neither loaded, cleared nor saved. Physical_Street is bound twice, to D9 and D10, and the
    // two are told apart by their CellForm.
    static const QVector<RowCell> answers{
        {"Postal_box", {4, 3}},
        {"Postal_bag", {4, 4}},
        {"Postal_office", {4, 5}},
        {"Postal_city", {4, 6}},
        {"Postal_Code", {7, 6}},
        {"Physical_Building", {4, 8}},
        {"Physical_Street", {4, 9}, CellForm::StreetNumber},
        {"Physical_Street", {4, 10}, CellForm::StreetName},
        {"Physical_City", {4, 11}},
        {"Physical_Code", {7, 11}},
        {"Municipalarea", {4, 12}},
        {"Telephone", {4, 13}},
        {"Facsimile", {7, 13}},
        {"email", {4, 15}},
        {"website", {4, 16}},
        {"Manager", {4, 17}},
        {"Cellphone", {5, 18}},
        {"MISSystem", {7, 19}, CellForm::Code},
        {"MISProgramme", {7, 20}, CellForm::Code},
        {"MISProgrammeOther", {3, 22}},
        {"MISYear", {7, 23}},
        {"MISManagerName", {5, 25}},
        {"MISTelephone", {4, 26}},
        {"MISFacsimile", {7, 26}},
        {"MISEmail", {4, 27}},
    };
    return answers;
}

frmPage2::frmPage2(QWidget* parent) : PageFrame(QStringLiteral("frmPage2"), parent)
{
    gridPage2_1 = addGrid(QStringLiteral("gridPage2_1"), IdentificationLayout());
    gridGeneralInfo = addGrid(QStringLiteral("gridGeneralInfo"), AnswersLayout());
    // The cursor starts on D3, the P O Box answer.
    setFirstCell(gridGeneralInfo, {4, 3});
    // The first page has no Menu: its Previous Page is the way back to the menu.
    cmdMenu->hide();
    cmdPrevious->setText(QStringLiteral("Main Menu"));
    // The row is the page's own to update, never to delete or insert.
    PageTable table;
    table.name = QStringLiteral("tbl_GeneralInformation");
    table.key = TableKey::CollegeCampus;
    addTable(table);
    setPrintHeader(QStringLiteral(" EMIS NUMBER: "));
    // Upright whatever an earlier job left (page 3.16 turns the paper): the
    // answers grid with the signature page runs down the whole sheet.
    setPrintOrientation(1);
    // Both grids print, the identification grid first.
    setPrint(QStringLiteral(" General Information"), {{gridPage2_1, 600, 1200}, {gridGeneralInfo, 600, 3500}});
}

QString frmPage2::MissingAnswer() const
{
    // The street name D10 and the town D11 are required, but the building and street number are
    // not. D17 is the principal's name.
    auto empty = [this](const GridCell& cell) { return gridGeneralInfo->GetCellText(cell.col, cell.row).isEmpty(); };
    if (empty({4, 10}) || empty({4, 11}))
        return QStringLiteral("Please complete the physical address of the college to continue");
    if (empty({4, 17}))
        return QStringLiteral("Please complete the name of the principal or campus manager to continue");
    // An empty or 0 answer to 1.14 counts as missing; any other number passes, even one other than
    // 1 or 2.
    if (NumberFromText(gridGeneralInfo->GetCellText(7, 19)) == 0)
        return QStringLiteral("Please complete question 1.14 to continue");
    return {};
}

QString frmPage2::NoRowMessage()
{
    // SavePage uses this when its UPDATE changes no row.
    return QStringLiteral("The answers could not be saved: the survey database holds no general information row "
                          "for this institution.");
}

// Departs from the frame's order: the row is loaded first, then the campus
// name is offered, then the cursor is put and the EMIS numbers are shown.
// The load reports its own failure, and the rest of the activation goes on;
// Save is refused until the row is read again.
void frmPage2::ActivatePage()
{
    try {
        GetPage();
    } catch (const std::exception& error) {
        // Only errors derived from std::exception are caught here.
        ReportLoadFailure(error, PageRoutine::GetPage);
    }
    // The campus name of the selected institution fills the cell only when the loaded row left it
    // empty, so a stored name wins.
    if (gridPage2_1->GetCellText(CampusNameCell.col, CampusNameCell.row).isEmpty())
        gridPage2_1->SetCellText(CampusNameCell.col, CampusNameCell.row, gCampusName);
    FocusFirstCell();
    // The EMIS cells always show the selected institution's numbers, overwriting whatever the grid
    // held.
    gridPage2_1->SetCellText(CollegeEmisCell.col, CollegeEmisCell.row, PlainNumber(gCollegeEmisNumber));
    gridPage2_1->SetCellText(CampusEmisCell.col, CampusEmisCell.row, PlainNumber(gCampusEmisNumber));
}

// Replaces the frame's load: the one row of the institution (by college and
// campus, whatever its survey year: the table's key), each column into its
// own cell.
void frmPage2::GetPage()
{
    // The page declares a single table, so first() is tbl_GeneralInformation.
    const PageTable& row = tables().first();
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM ") + row.name + ownRows(row), ownRowsValues(row));
    // With no row, nothing is shown and the cells keep what they held.
    if (rs.eof())
        return;
    static const QVector<RowCell> identification{{"CollegeName", CollegeNameCell},
                                                 {"CampusName", CampusNameCell},
                                                 {"ProvinceCD", ProvinceCell},
                                                 {"SiteType", SiteTypeCell}};
    // The identification columns go to the first grid and the answers to the second.
    ShowRow(identification, rs, gridPage2_1);
    ShowRow(Answers(), rs, gridGeneralInfo);
    // The MisManagerAnswer cell becomes 1 whenever MISManagerName is stored; otherwise it keeps
    // what the lines above left in it.
    if (!TextFromValue(rs.field(QStringLiteral("MISManagerName"))).isEmpty())
        gridGeneralInfo->SetCellText(MisManagerAnswer.col, MisManagerAnswer.row, QStringLiteral("1"));
    rs.close();
}

// The required answers, in the order they are checked.
void frmPage2::CheckBeforeSave()
{
    const QString missing = MissingAnswer();
    if (!missing.isEmpty())
        throw SaveRefused(missing);
}

// The identification and every answer cell belong to the institution shown.
void frmPage2::ClearAnswers()
{
    PageFrame::ClearAnswers();
    // The six identification cells are cleared one at a time, each as a one-cell range.
    for (const GridCell& cell : {CollegeEmisCell, CampusEmisCell, SiteTypeCell, CollegeNameCell, CampusNameCell,
                                 ProvinceCell})
        gridPage2_1->ClearCells(cell.col, cell.row, cell.col, cell.row);
    // ClearRow empties every cell listed in Answers, and the MisManagerAnswer cell is then cleared
    // on its own.
    ClearRow(Answers(), gridGeneralInfo);
    gridGeneralInfo->ClearCells(MisManagerAnswer.col, MisManagerAnswer.row, MisManagerAnswer.col, MisManagerAnswer.row);
}

// Replaces the frame's save: one UPDATE of the institution's row (the row is
// never deleted, and none is ever inserted), every answer column rewritten,
// empty cells as empty texts. SurveyYear is written as the text the
// institution list looks for.
void frmPage2::SavePage()
{
    QStringList sets;
    QVariantList values;
    // Builds the "column = ?" terms and their values in the same order, so the n-th placeholder
    // gets the n-th value.
    for (const auto& [column, value] : RowValues(Answers(), gridGeneralInfo)) {
        sets << column + QStringLiteral(" = ?");
        values << value;
    }
    sets << QStringLiteral("SurveyYear = ?");
    // SurveyYear is always rewritten, and it is the last of the SET values.
    values << QString::number(gSurveyYear);

    const PageTable& row = tables().first();
    // The WHERE values from ownRowsValues follow the SET values, which matches the order of the
    // placeholders in the statement.
    const int changed = Db().execute(QStringLiteral("UPDATE ") + row.name + QStringLiteral(" SET ")
                                         + sets.join(QStringLiteral(", ")) + ownRows(row),
                                     values + ownRowsValues(row));
    // An institution picked from the national list without a row of its own:
    // the answers have nowhere to go, and the page says so and stays unsaved.
    if (changed == 0)
        throw SaveRefused(NoRowMessage());
}
