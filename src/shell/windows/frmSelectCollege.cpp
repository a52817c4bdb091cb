/*
 * Lists the institutions recorded for the survey year in a locked five-column grid, and lets the
 * user continue with one, add a new one or leave the program. The constructor builds the grid,
 * labels and buttons, then sizes the window to fit the grid. Form_Load opens the database
 * connection and fills the grid, which closes the connection once the rows are read. Continue
 * reads the two EMIS numbers from the chosen row and asks Forms to move to that institution before
 * opening the main menu in edit mode; Add opens the menu in add mode. Either way this window
 * closes once the menu is shown.
 */
#include "shell/windows/frmSelectCollege.h"

#include "shell/grid/GridSheet.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/ListWindow.h"
#include "shell/windows/frmMainMenu.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// Grid column count: it matches the five captions, the five widths and the five Institution
// fields.
constexpr int Columns = 5;

// Every cell is locked text, so the list can be picked from but never edited.
SheetLayout institutionLayout(int rows)
{
    SheetLayout layout(Columns, rows);
    layout.tableCaption(QStringLiteral("College/Campus list"));
    layout.sheet().textCell().locked();
    layout.columnCaptions({QStringLiteral("College Name"), QStringLiteral("EMIS Number"), QStringLiteral("Campus Name"),
                           QStringLiteral("EMIS Number"), QStringLiteral("Site Type")});
    // One width per caption, in the same order.
    layout.colWidths(1, {21.37, 10.87, 23.37, 10.75, 10.25});
    return layout;
}

// Fields follow the query's column order, but the grid puts the campus name before the campus EMIS
// number; the cells are set by field name, not by position.
struct Institution {
    QString collegeName, collegeEmis, campusEmis, campusName, siteType;
};

} // namespace

frmSelectCollege::frmSelectCollege(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelectCollege"));
    setWindowTitle(QStringLiteral("Select college or campus to add data"));

    Label1 = NamedLabel(QStringLiteral("Select a college or campus to add/edit/view data and click on Continue"),
                        QStringLiteral("Label1"), this);
    SetTextColour(Label1, DarkRed);
    gridcollege = new GridSheet(QStringLiteral("gridcollege"), this);
    gridcollege->applyLayout(institutionLayout(VisibleRows));
    gridcollege->setSelectionBehavior(QAbstractItemView::SelectRows);  // a row is picked
    Label1->setBuddy(gridcollege);
    Label2 = NamedLabel(QStringLiteral("Click on Add new college or campus to add a site that is not on the list"),
                        QStringLiteral("Label2"), this);
    SetTextColour(Label2, DarkRed);
    cmdAdd = NamedButton(QStringLiteral("Add new College or Campus"), QStringLiteral("cmdAdd"), this);
    cmdContinue = NamedButton(QStringLiteral("Continue"), QStringLiteral("cmdContinue"), this);
    SetBackColour(cmdContinue, UnsavedYellow);
    cmdExit = NamedButton(QStringLiteral("Exit"), QStringLiteral("cmdExit"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addStretch();
    buttons->addWidget(cmdContinue);
    buttons->addWidget(cmdExit);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Label1);
    page->addWidget(gridcollege, 1);
    page->addWidget(Label2);
    page->addLayout(buttons);
    // This size is only a base: OpenWideEnoughFor may still widen the window.
    fitToGrid();
    // Wider when the names listed need it.
    OpenWideEnoughFor(this, gridcollege);

    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    // Enter or a double-click on a row continues with it.
    connect(gridcollege, &GridSheet::GridRowChosen, this, [this] { cmdContinue_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmSelectCollege::Form_Load()
{
    OpenConnection();
    LoadInstitutionList();
    // Cells are addressed as column, row, counted from 1, so this is the first college name.
    gridcollege->FocusCell(1, 1);
}

void frmSelectCollege::fitToGrid()
{
    // Wide enough for the grid's five columns.
    const int gridWidth = gridcollege->verticalHeader()->sizeHint().width()
                          + gridcollege->horizontalHeader()->length() + 2 * gridcollege->frameWidth()
                          + gridcollege->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    // The window is 24 pixels wider than the grid, with a 560 minimum and a fixed height of 440. A
    // 600-pixel grid gives 624; a 500-pixel grid gives 560.
    resize(qMax(gridWidth + 24, 560), 440);
}

void frmSelectCollege::LoadInstitutionList()
{
    try {
        Recordset rs = Db().query(QStringLiteral("SELECT CollegeName, CollegeEmisNumber, CampusEmisNumber, CampusName, "
                                                 "SiteType FROM tbl_GeneralInformation WHERE SurveyYear = ?"),
                                  {QStringLiteral("2012")});
        // With no institutions, Add turns yellow and Continue plain, pointing the user at adding
        // one.
        if (rs.eof()) {
            SetBackColour(cmdAdd, UnsavedYellow);
            SetBackColour(cmdContinue, ButtonFaceColour);
        }
        // The rows are gathered first, so the grid can be grown once to the full count before any
        // cell is written.
        QVector<Institution> rows;
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant siteType = rs.field(QStringLiteral("SiteType"));
            // Only a SiteType equal to 1 counts as a central office, whether stored as a number or
            // as text "1". A null or any other value shows as a campus.
            const bool centralOffice = siteType.isValid() && siteType.toDouble() == 1;
            rows.append({TextFromValue(rs.field(QStringLiteral("CollegeName"))),
                         TextFromValue(rs.field(QStringLiteral("CollegeEmisNumber"))),
                         TextFromValue(rs.field(QStringLiteral("CampusEmisNumber"))),
                         TextFromValue(rs.field(QStringLiteral("CampusName"))),
                         centralOffice ? QStringLiteral("Central Office") : QStringLiteral("Campus")});
        }
        // Every institution gets its row: the grid grows beyond its fifteen.
        if (rows.size() > gridcollege->RowCount())
            gridcollege->RowCount(int(rows.size()));
        int row = 1;
        for (const Institution& institution : rows) {
            gridcollege->SetCellText(1, row, institution.collegeName);
            gridcollege->SetCellText(2, row, institution.collegeEmis);
            gridcollege->SetCellText(3, row, institution.campusName);
            gridcollege->SetCellText(4, row, institution.campusEmis);
            gridcollege->SetCellText(5, row, institution.siteType);
            ++row;
        }
        // The connection is closed once the grid is filled; Form_Load's open is paired with this
        // close.
        rs.close();
        CloseConnection();
    } catch (const std::exception& error) {
        // The list stays as far as it got. A failure of the open has been
        // reported by it; any other (a file without the institution table,
        // another program's lock) is said here, or the list would look like
        // a return without institutions.
        if (!OpenConnectionFailure())
            ReportError(QStringLiteral("frmSelectCollege"), error, QStringLiteral("Load Institution List"));
    }
}

void frmSelectCollege::cmdContinue_Click()
{
    // Both cells are read before the row is checked. A row below 1, or a blank row with no EMIS
    // numbers, only brings the prompt.
    const int row = gridcollege->SelectedRow();
    const QString college = gridcollege->GetCellText(2, row);
    const QString campus = gridcollege->GetCellText(4, row);
    if (row < 1 || college.isEmpty() || campus.isEmpty()) {
        UserMessage(QStringLiteral("Please select a college or campus to continue"));
        return;
    }
    // Pages still open with unsaved edits of the institution shown before
    // ask first: a No keeps the run, and the list, where they were.
    if (!Forms::moveToInstitution(NumberFromText(college), NumberFromText(campus)))
        return;
    // The mode is set before the menu is shown, and only after the move to the institution has
    // been accepted.
    frmMainMenu::EditMode = frmMainMenu::Edit();
    Forms::show<frmMainMenu>();
    close();
}

void frmSelectCollege::cmdAdd_Click()
{
    // Add skips the grid entirely: no row or move to an institution is needed.
    frmMainMenu::EditMode = frmMainMenu::Add();
    Forms::show<frmMainMenu>();
    close();
}

void frmSelectCollege::cmdExit_Click()
{
    // This closes every program window through Forms, not only this list.
    Forms::closeAll();
}
