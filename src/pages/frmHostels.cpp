#include "pages/frmHostels.h"

#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"
#include "shell/windows/Controls.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The check cells: columns 3, 5, ..., 13, rows 2 to 5, four codes a column.
constexpr int SetaFirstRow = 2, SetaRowsPerColumn = 4, SetaCount = 21;
constexpr GridCell HostelName{4, 2};
// Where the print routine draws the list and the accreditation grid (twips).
constexpr int PrintLeft = 600, ListTop = 1200, SetaTop = 3500;
}  // namespace

SheetLayout frmHostels::DetailsLayout()
{
    QuestionForm form(7, 11, {7, 18, 18, 12, 22, 12});
    SheetLayout& L = form.layout();
    L.cells("A1:G1").span().text(QStringLiteral("The following information must be completed for each hostel.")).bold();
    L.tableCaption(QStringLiteral("1.15"), QStringLiteral("Hostel details"));
    form.question(2, "1.15");
    L.cell(3, 2).text(QStringLiteral("Name of Hostel")).bold();
    form.text("D2:G2", 200);
    L.cells("C3:G3").span().text(QStringLiteral("Physical address")).bold();
    form.question(4, "1.15.1", "Building");
    form.text("D4:G4", 50);
    form.question(5, "1.15.2", "Street Number");
    form.text("D5", 30);
    form.question(6, "1.15.3", "Street Name");
    form.text("D6:G6", 50);
    form.question(7, "1.15.4", "Town or City");
    form.text("D7:E7", 50).upperCase();
    L.cell(6, 7).text(QStringLiteral("1.15.5        Postal Code"));
    form.text("G7", 4).digitsOnly();
    form.question(8, "1.15.6", "Telephone Number");
    form.text("D8", 10).digitsOnly();
    L.cell(6, 8).text(QStringLiteral(" 1.15.7       Fax Number"));
    form.text("G8", 10).digitsOnly();
    L.cells("A9:G9").span().text(QStringLiteral("Please provide GIS Coordinates for the hostel site mentioned ")).bold();
    form.question(10, "1.15.8", "GIS Longitude");
    form.text("D10:G10", 200);
    form.question(11, "1.15.9", "GIS Latitude");
    form.text("D11:G11", 100);
    return L;
}

SheetLayout frmHostels::ListLayout()
{
    SheetLayout L(1, 5);
    L.sheet().locked().back(CellWhite);
    L.colWidth(1, 50);
    L.columnCaptions({QStringLiteral("Name of Hostel")});
    L.tableCaption(QStringLiteral("Hostel list"));
    // Every hostel of the institution has a row: the list grows past its five.
    L.growsWithRows(true);
    return L;
}

const QStringList& frmHostels::Setas()
{
    static const QStringList setas{
        QStringLiteral("AGRISETA"),      QStringLiteral("BANKSETA"),  QStringLiteral("CATHSSET"),
        QStringLiteral("CETA"),          QStringLiteral("CHIETA"),    QStringLiteral("ETDP-SETA"),
        QStringLiteral("EWSETA"),        QStringLiteral("FASSET"),    QStringLiteral("FOODBEV"),
        QStringLiteral("FP&M SETA"),     QStringLiteral("HWSETA"),    QStringLiteral("INSETA"),
        QStringLiteral("LGSETA"),        QStringLiteral("MERSETA"),   QStringLiteral("MICT SETA"),
        QStringLiteral("MQA"),           QStringLiteral("PSETA"),     QStringLiteral("SASSETA"),
        QStringLiteral("SERVICES SETA"), QStringLiteral("TETA"),      QStringLiteral("W&R-SETA"),
    };
    return setas;
}

// Code n has its check cell at column 3 + 2 x ((n - 1) div 4), row
// 2 + ((n - 1) mod 4), and its name in the cell to the left.
std::optional<GridCell> frmHostels::CheckCellOf(int setaid)
{
    if (setaid < 1 || setaid > SetaCount)
        return std::nullopt;
    return GridCell{3 + 2 * ((setaid - 1) / SetaRowsPerColumn), SetaFirstRow + (setaid - 1) % SetaRowsPerColumn};
}

Codes frmHostels::CodesAt(const GridCell& cell)
{
    return {SetaRowsPerColumn * ((cell.col - 3) / 2) + (cell.row - SetaFirstRow) + 1};
}

std::optional<GridCell> frmHostels::CellFor(const Codes& codes)
{
    if (codes.size() != 1)
        return std::nullopt;
    return CheckCellOf(codes.first());
}

SheetLayout frmHostels::SetaLayout()
{
    SheetLayout L(13, 5);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 5);
    for (int col = 2; col <= 12; col += 2)
        L.colWidth(col, 15).colWidth(col + 1, 3);

    const QString title = QStringLiteral("Select the SETAS your college is registered or accredited with (More "
                                         "than one can be selected) ");
    L.cells("A1:A5").span().text(QStringLiteral("1.16")).bold();
    L.cells("B1:M1").span().text(title).bold();
    L.tableCaption(QStringLiteral("1.16"), title);
    for (int setaid = 1; setaid <= SetaCount; ++setaid) {
        const GridCell check = *CheckCellOf(setaid);
        L.cell(check.col - 1, check.row).text(Setas().at(setaid - 1));
        L.cell(check.col, check.row).check().locked(false).back(CellWhite);
    }
    L.cells("L3:M5").span();
    return L;
}

const QVector<RowCell>& frmHostels::Details()
{
    static const QVector<RowCell> details{
        {"HostelName", HostelName},
        {"Physical_Building", {4, 4}},
        {"Physical_street", {4, 5}, CellForm::StreetNumber},
        {"Physical_street", {4, 6}, CellForm::StreetName},
        {"Physical_city", {4, 7}},
        {"Physical_Code", {7, 7}},
        {"Telephone", {4, 8}},
        {"Facsimile", {7, 8}},
        {"GISlong", {4, 10}},
        {"GISLat", {4, 11}},
    };
    return details;
}

frmHostels::frmHostels(QWidget* parent) : PageFrame(QStringLiteral("frmHostels"), parent)
{
    addHeading(QStringLiteral("Label3"), QStringLiteral("Hostel Accommodation"));
    QLabel* Label1 = WrappedLabel(
        QStringLiteral("To add a hostel that offers student accommodation for your campus, please click on the button "
                       "ADD HOSTEL INFORMATION to clear the grid. Enter data into the grid and then click on SAVE "
                       "HOSTEL INFORMATION"),
        QStringLiteral("Label1"), this);
    addControls({Label1});
    gridGeneralInfo = addGrid(QStringLiteral("gridGeneralInfo"), DetailsLayout());
    QLabel* Label2 = WrappedLabel(QStringLiteral("To edit or delete a hostel from the system, click on a hostel name "
                                                 "in the grid below to view or edit the hostel details."),
                                  QStringLiteral("Label2"), this);
    addControls({Label2});
    // The instructions read across the width of the details grid.
    for (QLabel* label : {Label1, Label2})
        label->setMinimumWidth(gridGeneralInfo->width());
    gridhostels = addGrid(QStringLiteral("gridhostels"), ListLayout());
    gridhostels->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdAdd = NamedButton(QStringLiteral("Add Hostel Information"), QStringLiteral("cmdAdd"), this);
    cmdSaveHostel = NamedButton(QStringLiteral("Save Hostel Information"), QStringLiteral("cmdSaveHostel"), this);
    cmdDelete = NamedButton(QStringLiteral("Delete Hostel"), QStringLiteral("cmdDelete"), this);
    SetBackColour(cmdSaveHostel, ButtonFaceColour);
    addControlsBeside(gridhostels, {cmdAdd, cmdSaveHostel, cmdDelete});
    // Unsaved hostel details are not dropped silently when the page is left.
    addUnsavedFlag(cmdSaveHostel);
    gridSETA = addGrid(QStringLiteral("gridSETA"), SetaLayout());

    // The ticks: one row per ticked authority, of every survey year of the
    // institution, always written with the year 2012.
    PageTable seta;
    seta.name = QStringLiteral("tbl_SETAAccreditation");
    seta.key = TableKey::CollegeCampus;
    seta.value = TableValue::Tick;
    seta.written = {{QStringLiteral("SurveyYear"), 2012}};
    seta.codeColumns = {QStringLiteral("setaid")};
    QVector<GridCell> boxes;  // in code order: column by column, top to bottom
    for (int setaid = 1; setaid <= SetaCount; ++setaid)
        boxes.append(*CheckCellOf(setaid));
    seta.grids = {AnswerGrid{gridSETA, boxes, &CodesAt, &CellFor}};
    addTable(seta);
    // tbl_Hostels is no table of the page's Save: its own buttons write one
    // hostel at a time, each over what the page last read of that hostel
    // (CheckUnchanged), and a hostel saved or deleted does not refuse the
    // next Save of the ticks as another user's change.

    setCaption(QStringLiteral("Hostel Accommodation"));
    setPrintHeader(QStringLiteral(" EMIS NUMBER: "));
    setPrint(QStringLiteral(" Hostel and SETA Information"),
             {{gridhostels, PrintLeft, ListTop}, {gridSETA, PrintLeft, SetaTop}});

    connect(gridhostels, &GridSheet::GridRowPicked, this, [this](int, int row, int) { gridhostels_Click(row); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmHostels::cmdAdd_Click);
    connect(cmdSaveHostel, &QPushButton::clicked, this, &frmHostels::cmdSaveHostel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmHostels::cmdDelete_Click);
}

// Departs from the frame: the page opens the connection itself, puts no
// cursor, and after the accreditation answers rebuilds the hostel list.
void frmHostels::ActivatePage()
{
    OpenConnection();
    GetPage();
    LoadHostelList();
}

// The details and their flag belong to the institution shown too.
void frmHostels::ClearAnswers()
{
    PageFrame::ClearAnswers();
    ClearRow(Details(), gridGeneralInfo);
    mShown.reset();
}

// Edits of the details mark the hostel unsaved, ticks the page.
void frmHostels::GridChange(GridSheet* grid, int col, int row, int index)
{
    if (grid == gridGeneralInfo)
        SetBackColour(cmdSaveHostel, UnsavedYellow);
    else
        PageFrame::GridChange(grid, col, row, index);
}

// Departs from the frame's fixed positions: the list has a row for every
// hostel, so it continues on further pages when it is longer than one, and
// the accreditation grid goes below its last row when the list reaches past
// the grid's own place (on a new page when it no longer fits).
void frmHostels::PrintGrids(Printer& printer)
{
    QPainter* dc = printer.PrinterDeviceContext();
    const int right = printer.PrinterPageRight(), bottom = printer.PrinterPageBottom();
    const int pages = gridhostels->CountPrinterPages(dc, PrintLeft, ListTop, right, bottom);
    int below = ListTop;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            printer.StartPrinterPage();
        gridhostels->DrawSheetToPrinter(dc, PrintLeft, ListTop, right, bottom, page);
        below = ListTop + gridhostels->PrintedHeight(PrintLeft, ListTop, right, bottom, page);
    }
    SheetStack stack;
    stack.after(below);
    stack.draw(*gridSETA, dc, PrintLeft, SetaTop, right, bottom);
}

namespace {

// A stored hostel's row as one text: every column, a number kept apart from a
// text and a null.
QString rowText(const Recordset& rs)
{
    QStringList parts;
    for (const QString& column : rs.columns()) {
        const QVariant value = rs.field(column);
        parts << (value.isValid() ? QString::number(value.typeId()) + QLatin1Char(':') + value.toString()
                                  : QStringLiteral("null"));
    }
    return parts.join(QChar(31));
}

QString nameKey(const QString& name)
{
    return name.toLower();
}

}  // namespace

void frmHostels::LoadHostelList()
{
    gridhostels->RowCount(0);
    gridhostels->RowCount(5);
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM tbl_Hostels WHERE CollegeEmisNumber = ? "
                                             "AND CampusEmisNumber = ? ORDER BY HostelName COLLATE NOCASE"),
                              {gCollegeEmisNumber, gCampusEmisNumber});
    // While the details hold unsaved edits, what they are saved over stays
    // what the list held when the edits began: a hostel another program
    // stored since under the name typed is not taken for the one the user
    // meant to overwrite.
    const bool keepListed = BackColour(cmdSaveHostel) == UnsavedYellow;
    if (!keepListed)
        mListed.clear();
    int row = 1;
    while (!rs.eof()) {
        const QString name = TextFromValue(rs.field(QStringLiteral("HostelName")));
        gridhostels->SetCellText(1, row++, name);
        if (!keepListed && !mListed.contains(nameKey(name)))
            mListed.insert(nameKey(name), rowText(rs));
        rs.moveNext();
    }
    rs.close();
    PickShownHostel();
}

void frmHostels::PickShownHostel()
{
    for (int row = 1; mShown && row <= gridhostels->RowCount(); ++row)
        if (nameKey(gridhostels->GetCellText(1, row)) == nameKey(mShown->first)) {
            gridhostels->SelectCell(1, row);  // the focus stays where the user left it
            return;
        }
    gridhostels->setCurrentIndex(QModelIndex());
    gridhostels->clearSelection();
}

frmHostels::HostelRow frmHostels::StoredHostel(const QString& name) const
{
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM tbl_Hostels WHERE CollegeEmisNumber = ? "
                                             "AND CampusEmisNumber = ? AND HostelName = ?"),
                              {gCollegeEmisNumber, gCampusEmisNumber, name});
    if (rs.eof())
        return std::nullopt;
    return rowText(rs);
}

void frmHostels::CheckUnchanged(const QString& name) const
{
    const HostelRow expected = mShown && nameKey(mShown->first) == nameKey(name) ? mShown->second
                                                                                 : mListed.value(nameKey(name));
    if (StoredHostel(name) != expected)
        throw SaveRefused(ChangedByAnotherUserText());
}

void frmHostels::gridhostels_Click(int row)
{
    const QString name = gridhostels->GetCellText(1, row);
    try {
        if (!name.isEmpty() && DropUnsavedDetails())
            LoadHostel(name);
    } catch (const std::exception& error) {
        Report(error, PageRoutine::GetPage);
    }
    // The pick stays on the hostel the details show.
    PickShownHostel();
}

void frmHostels::LoadHostel(const QString& name)
{
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM tbl_Hostels WHERE CollegeEmisNumber = ? "
                                             "AND CampusEmisNumber = ? AND HostelName = ?"),
                              {gCollegeEmisNumber, gCampusEmisNumber, name});
    if (rs.eof())
        return;
    // Nothing of the hostel shown before stays in the cells.
    ClearRow(Details(), gridGeneralInfo);
    ShowRow(Details(), rs, gridGeneralInfo);
    mShown = {TextFromValue(rs.field(QStringLiteral("HostelName"))), rowText(rs)};
    rs.close();
    SetBackColour(cmdSaveHostel, ButtonFaceColour);
}

bool frmHostels::DropUnsavedDetails()
{
    return BackColour(cmdSaveHostel) != UnsavedYellow || AskLeaveWithoutSaving();
}

void frmHostels::cmdAdd_Click()
{
    if (!DropUnsavedDetails())
        return;
    ClearRow(Details(), gridGeneralInfo);
    SetBackColour(cmdSaveHostel, ButtonFaceColour);
    mShown.reset();
    PickShownHostel();
}

void frmHostels::cmdSaveHostel_Click()
{
    try {
        if (!SaveHostel())
            return;
    } catch (const SaveRefused& refused) {
        UserMessage(refused.message());
        return;
    } catch (const std::exception& error) {
        Report(error, PageRoutine::SavePage);
        return;
    }
    ReloadHostelList();
}

// The hostel of the name in the details: its row is updated when the
// institution has a hostel of that name, otherwise a row is inserted. False
// when there is no name to save it under.
bool frmHostels::SaveHostel()
{
    const QString name = gridGeneralInfo->GetCellText(HostelName.col, HostelName.row);
    if (name.isEmpty()) {
        UserMessage(QStringLiteral("You must enter the name of the hostel to save data"));
        return false;
    }
    QStringList columns;
    QVariantList values;
    for (const auto& [column, value] : RowValues(Details(), gridGeneralInfo)) {
        columns << column;
        values << value;
    }

    Transaction tx(Db());
    // Another program's edit, delete or new hostel of that name is not
    // overwritten: the hostel is saved over what this page last read of it.
    CheckUnchanged(name);
    const QVariantList key{gCollegeEmisNumber, gCampusEmisNumber, name};
    Recordset rs = Db().query(QStringLiteral("SELECT HostelName FROM tbl_Hostels WHERE CollegeEmisNumber = ? "
                                             "AND CampusEmisNumber = ? AND HostelName = ?"),
                              key);
    if (!rs.eof()) {
        Db().execute(QStringLiteral("UPDATE tbl_Hostels SET ") + columns.join(QStringLiteral(" = ?, "))
                         + QStringLiteral(" = ? WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? AND HostelName = ?"),
                     values + key);
    } else {
        Db().execute(QStringLiteral("INSERT INTO tbl_Hostels (CollegeEmisNumber, CampusEmisNumber, SurveyYear, ")
                         + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ?, ?")
                         + QStringLiteral(", ?").repeated(columns.size()) + QLatin1Char(')'),
                     QVariantList{gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear)} + values);
    }
    const HostelRow saved = StoredHostel(name);
    tx.commit();
    // The details now show the stored hostel of that name.
    mShown = {name, saved};
    SetBackColour(cmdSaveHostel, ButtonFaceColour);
    return true;
}

// Deletes the hostel the details show, which the list keeps picked.
void frmHostels::cmdDelete_Click()
{
    if (!mShown) {
        UserMessage(QStringLiteral("Please click on a hostel name to delete"));
        return;
    }
    const QString name = mShown->first;
    if (!UserWarning(QStringLiteral("You will not be able to reverse this action. Are you sure you want to delete ")
                     + name + QStringLiteral("?")))
        return;
    try {
        Transaction tx(Db());
        CheckUnchanged(name);
        Db().execute(QStringLiteral("DELETE FROM tbl_Hostels WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? "
                                    "AND HostelName = ?"),
                     {gCollegeEmisNumber, gCampusEmisNumber, name});
        tx.commit();
    } catch (const SaveRefused& refused) {
        UserMessage(refused.message());
        return;
    } catch (const std::exception& error) {
        Report(error, PageRoutine::SavePage);
        return;
    }
    // The details still show it, as no stored hostel: saving them inserts it again.
    mShown.reset();
    mListed.remove(nameKey(name));
    ReloadHostelList();
}

void frmHostels::ReloadHostelList()
{
    try {
        LoadHostelList();
    } catch (const std::exception& error) {
        Report(error, PageRoutine::GetPage);
    }
}
