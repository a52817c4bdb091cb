#include "staff/frmSelectEducator.h"

#include "pages/Chain.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"
#include "shell/windows/Controls.h"
#include "shell/windows/ListWindow.h"
#include "shell/windows/SharedControls.h"
#include "shell/windows/frmMainMenu.h"
#include "staff/StaffPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace {

const QString Location = QStringLiteral("frmSelectEducator");

// The rows the list shows before it grows: one visible, the rest hidden
// until a load shows them.
constexpr int ListRows = 200;

SheetLayout staffListLayout()
{
    SheetLayout L(4, ListRows);
    L.tableCaption(QStringLiteral("Staff list"));
    L.sheet().textCell(60).locked();
    L.column(1).textCell(255);
    L.columnCaptions({QStringLiteral("Name of Staff Member"), QStringLiteral("ID Number"),
                      QStringLiteral("Persal Number"), QStringLiteral("Employee Number")});
    L.colWidths(1, {20.62, 15, 14.12, 15.62});
    for (int row = 2; row <= ListRows; ++row)
        L.hideRow(row);
    // Every staff member gets a row: the list grows past its 200 rows.
    L.growsWithRows(true);
    return L;
}

// The staff tables in the order the ID change rewrites them; all but the
// details table only in the rows of the survey year.
struct StaffTable {
    const char* name;
    bool yearly;
};
constexpr StaffTable IdTables[] = {
    {"tbl_LecturerContactMonth", true},   {"tbl_LecturerQualificationSubject", true},
    {"tbl_LecturerTeachingFields", true}, {"tbl_LecturerTeachingSubject", true},
    {"tbl_StaffDetail", false},           {"tbl_StaffQualificationType", true},
    {"tbl_StaffTraining", true},
};

}  // namespace

frmSelectEducator::frmSelectEducator(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelectEducator"));

    auto* lblSelect = NamedLabel(QStringLiteral("CLICK on a name to select the Staff Member"),
                                 QStringLiteral("lblSelect"), this);
    SetBold(lblSelect);
    gridEducator = new GridSheet(QStringLiteral("gridEducator"), this);
    gridEducator->applyLayout(staffListLayout());
    gridEducator->setSelectionBehavior(QAbstractItemView::SelectRows);  // the picked row shows whole
    lblSelect->setBuddy(gridEducator);

    auto* lblNumber = NamedLabel(QStringLiteral("Number of Staff members:"), QStringLiteral("lblNumber"), this);
    txtNumber = NamedTextBox(QStringLiteral("txtNumber"), this);
    txtNumber->setReadOnly(true);
    txtNumber->setFixedWidth(80);
    lblNumber->setBuddy(txtNumber);
    auto* lblGuide = WrappedLabel(
        QStringLiteral("Please add any missing staff members or remove staff that are no longer at your campus. A "
                       "staff member's details can be updated by selecting the staff member and clicking on "
                       "View/Update General Details. Please update each lecturer's teaching details for 2012. "),
        QStringLiteral("lblGuide"), this);
    SetTextColour(lblGuide, DarkRed);

    auto button = [this](const char* caption, const char* name) {
        return NamedButton(QString::fromLatin1(caption), QString::fromLatin1(name), this);
    };
    cmdAddNew = button("Add New Staff Member", "cmdAddNew");
    cmdEdit = button("View/Update General Details", "cmdEdit");
    cmdSpecialisation = button("Staff Qualifications", "cmdSpecialisation");
    cmdStaffteaching = button("Subjects Qualified to Teach 2012", "cmdStaffteaching");
    cmdLoad = button("Lecturer Teaching Details 2012", "cmdLoad");
    cmdLoad2 = button("Teaching Details 2012 cont.", "cmdLoad2");
    cmdUpdateID = button("Update Staff Member ID", "cmdUpdateID");
    cmdDelete = button("Remove Staff Member", "cmdDelete");
    cmdPrint = button("Print Staff List", "cmdPrint");
    cmdPrintSurvey = button("Print Full Staff Survey", "cmdPrintSurvey");
    chAll = NamedCheckBox(QStringLiteral("Print for all staff"), QStringLiteral("chAll"), this);
    cmdMenu = button("Main Menu", "cmdMenu");
    cmdPrevious = button("Previous Section", "cmdPrevious");

    // The list on the left, the buttons at the right edge; TAB follows them
    // in this order.
    auto* left = new QVBoxLayout;
    left->addWidget(lblSelect);
    left->addWidget(gridEducator, 1);
    auto* count = new QHBoxLayout;
    count->addWidget(lblNumber);
    count->addWidget(txtNumber);
    count->addStretch(1);
    left->addLayout(count);
    left->addWidget(lblGuide);
    auto* right = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdAddNew), static_cast<QWidget*>(cmdEdit),
                       static_cast<QWidget*>(cmdSpecialisation), static_cast<QWidget*>(cmdStaffteaching),
                       static_cast<QWidget*>(cmdLoad), static_cast<QWidget*>(cmdLoad2),
                       static_cast<QWidget*>(cmdUpdateID), static_cast<QWidget*>(cmdDelete),
                       static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdPrintSurvey),
                       static_cast<QWidget*>(chAll)})
        right->addWidget(w);
    right->addStretch(1);
    right->addWidget(cmdMenu);
    right->addWidget(cmdPrevious);
    auto* root = new QHBoxLayout(this);
    root->addLayout(left, 1);
    root->addLayout(right, 0);
    const int gridWidth = gridEducator->verticalHeader()->sizeHint().width()
                          + gridEducator->horizontalHeader()->length() + 2 * gridEducator->frameWidth() + 24;
    resize(gridWidth + cmdLoad->sizeHint().width() + 60, 560);
    // Wider when the names and numbers listed need it.
    OpenWideEnoughFor(this, gridEducator);

    connect(gridEducator, &GridSheet::GridRowPicked, this, [this](int col, int row) { gridEducator_Click(col, row); });
    // Enter or a double-click on a row opens the staff member's record at
    // its first page, as "View/Update General Details" does.
    connect(gridEducator, &GridSheet::GridRowChosen, cmdEdit, &QPushButton::click);
    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this,
            [this] { OpenForSelected(QStringLiteral("frmEducatorData"), StaffPage::EditMode()); });
    connect(cmdSpecialisation, &QPushButton::clicked, this,
            [this] { OpenForSelected(QStringLiteral("frmLecQualifications1")); });
    connect(cmdStaffteaching, &QPushButton::clicked, this,
            [this] { OpenForSelected(QStringLiteral("frmEducatorTeaching1")); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { OpenForSelected(QStringLiteral("frmEducatorTeaching")); });
    connect(cmdLoad2, &QPushButton::clicked, this,
            [this] { OpenForSelected(QStringLiteral("frmEducatorTeaching2")); });
    connect(cmdUpdateID, &QPushButton::clicked, this, [this] { cmdUpdateID_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdPrintSurvey, &QPushButton::clicked, this, [this] { cmdPrintSurvey_Click(); });
    connect(cmdMenu, &QPushButton::clicked, this, [this] { cmdMenu_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
}

void frmSelectEducator::Form_Load()
{
    setWindowTitle(PageCaption());
    OpenConnection();
    ClearSelection();
}

void frmSelectEducator::Form_Activate()
{
    LoadStaffList();
    KeepSelection();
}

void frmSelectEducator::KeepSelection()
{
    if (!mSelectedId.isEmpty())
        for (int row = 1; row <= txtNumber->text().toInt(); ++row)
            if (gridEducator->GetCellText(2, row) == mSelectedId) {
                mSelectedName = gridEducator->GetCellText(1, row);
                gridEducator->SelectCell(1, row);  // the picked row shows; the focus stays
                return;
            }
    ClearSelection();
}

void frmSelectEducator::ClearSelection()
{
    mSelectedId.clear();
    mSelectedName.clear();
    // No row shows as picked either.
    gridEducator->setCurrentIndex(QModelIndex());
    gridEducator->clearSelection();
}

void frmSelectEducator::LoadStaffList()
{
    try {
        gridEducator->ClearCells(1, 1, 4, gridEducator->RowCount());
        Recordset rs = Db().query(
            QStringLiteral("SELECT IDNumber, Initials, Surname, PersalNo, employeenumber FROM tbl_StaffDetail "
                           "WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? ORDER BY Surname COLLATE NOCASE"),
            {gCollegeEmisNumber, gCampusEmisNumber}, CursorType::Static);
        txtNumber->setText(QString::number(rs.recordCount()));
        if (rs.recordCount() > gridEducator->RowCount())
            gridEducator->RowCount(rs.recordCount());
        for (int row = 1; !rs.eof(); ++row, rs.moveNext()) {
            gridEducator->SetCellText(1, row, TextFromValue(rs.field(QStringLiteral("Surname"))) + QStringLiteral("  ")
                                                  + TextFromValue(rs.field(QStringLiteral("Initials"))));
            gridEducator->SetCellText(2, row, rs.field(QStringLiteral("IDNumber")));
            gridEducator->SetCellText(3, row, rs.field(QStringLiteral("PersalNo")));
            gridEducator->SetCellText(4, row, rs.field(QStringLiteral("employeenumber")));
            gridEducator->CursorRow(row);
            gridEducator->RowIsHidden(false);
        }
        // Rows shown by an earlier, longer list stay, empty.
        rs.close();
    } catch (const std::exception& error) {
        ReportError(Location, error, QStringLiteral("Load Schools Routine"));
    }
}

bool frmSelectEducator::StaffIdExists(const QString& id)
{
    Recordset rs = Db().query(QStringLiteral("SELECT IDNumber FROM tbl_StaffDetail WHERE IDNumber = ? LIMIT 1"), {id});
    return !rs.eof();
}

void frmSelectEducator::gridEducator_Click(int, int row)
{
    if (row < 1)
        return;
    mSelectedId = gridEducator->GetCellText(2, row);
    mSelectedName = gridEducator->GetCellText(1, row);
    if (mSelectedId.isEmpty())
        mSelectedName.clear();  // an empty row selects nobody
}

void frmSelectEducator::cmdAddNew_Click()
{
    const QString id = InputBox(QStringLiteral("Please enter the ID number of the Staff Member"));
    if (id.trimmed().isEmpty()) {  // blanks alone are no ID either
        UserMessage(QStringLiteral("You must enter an ID number to continue"));
        return;
    }
    QString mode;
    try {
        mode = StaffIdExists(id) ? StaffPage::EditMode() : StaffPage::NewMode();
    } catch (const std::exception& error) {
        ReportError(Location, error, QStringLiteral("Add New Staff Member"));
        return;
    }
    // The ID as typed; the selection of the list stays as it is. The page
    // adds the staff member to this campus, wherever they are stored now.
    StaffRecord::OpenToAdd(id, mode);
}

void frmSelectEducator::OpenForSelected(const QString& page, const QString& mode)
{
    if (!StaffRecord::IsRegistered(page))
        return;  // a page this build does not have yet
    if (mSelectedId.isEmpty()) {
        UserMessage(QStringLiteral("Please select a staff member to continue"));
        return;
    }
    // A row the list shows from before another program changed the ID (or
    // removed the staff member) opens nothing: what a page would save under
    // that ID would make a second staff member of it.
    bool listed = false;
    try {
        listed = StaffRecord::IsListed(mSelectedId);
    } catch (const std::exception& error) {
        ReportError(Location, error, QStringLiteral("Load Schools Routine"));
        return;
    }
    if (!listed) {
        UserMessage(StaffRecord::NoLongerListedText(mSelectedId));
        LoadStaffList();
        KeepSelection();
        return;
    }
    StaffRecord::Open(page, mSelectedId, mode);
}

void frmSelectEducator::cmdDelete_Click()
{
    if (mSelectedId.isEmpty()) {
        UserMessage(QStringLiteral("Please select a staff member to remove from this campus"));
        return;
    }
    if (!UserQuestion(QStringLiteral("Are you sure you want to remove ") + mSelectedId
                      + QStringLiteral(" from this campus?")))
        return;
    // The staff member's open pages drop their unsaved edits first, or the
    // staff member stays.
    if (!StaffRecord::MayDropEditsOf(mSelectedId))
        return;
    int removed = 0;
    try {
        // Only this college's and campus's rows: the staff member's rows at
        // other colleges are theirs.
        Transaction tx(Db());
        removed = Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET CollegeEmisNumber = 0 WHERE IDNumber = ? "
                                              "AND CollegeEmisNumber = ? AND CampusEmisNumber = ?"),
                               {mSelectedId, gCollegeEmisNumber, gCampusEmisNumber});
        tx.commit();
    } catch (const std::exception& error) {
        ReportError(QStringLiteral("Delete Function"), error, QStringLiteral(" cmddelete Educator"));
        return;
    }
    // A row the list shows from before another program changed the ID (or
    // removed the staff member) removes nobody: the user is told, not left
    // to think the staff member under the new ID is gone.
    if (removed == 0)
        UserMessage(StaffRecord::NoLongerListedText(mSelectedId));
    else
        StaffRecord::RemovedFromCampus(mSelectedId);
    ClearSelection();
    LoadStaffList();
}

void frmSelectEducator::cmdUpdateID_Click()
{
    if (mSelectedId.isEmpty())
        UserMessage(QStringLiteral("You must select a staff member to continue."));
    else
        UpdateStaffId(mSelectedId, mSelectedName);
    // Whatever came of it, nobody is selected and the list shows what is stored.
    ClearSelection();
    LoadStaffList();
}

void frmSelectEducator::UpdateStaffId(const QString& oldId, const QString& name)
{
    // Edits not yet saved would later be saved under the old ID.
    for (StaffPage* page : StaffRecord::Loaded())
        if (StaffRecord::SameId(page->EducatorId, oldId) && page->HasUnsavedEdits()) {
            UserMessage(QStringLiteral("Please save the changes on the open pages of this staff member before "
                                       "changing the ID number."));
            return;
        }
    const QString newId = InputBox(QStringLiteral("Enter the correct ID number for ") + name,
                                   QStringLiteral("Staff member: ") + oldId);
    if (newId.trimmed().isEmpty()) {
        UserMessage(QStringLiteral("You have not entered a new ID number for the staff member"));
        return;
    }
    // Another staff member's ID would put two staff members' rows under one:
    // an ID stored in any staff table, or held by an open staff page (a staff
    // member added and not yet saved, whose details would later overwrite
    // this one's).
    const bool sameId = StaffRecord::SameId(newId, oldId);
    bool inUse = false, gone = false;
    for (StaffPage* page : StaffRecord::Loaded())
        inUse = inUse || (!sameId && StaffRecord::SameId(page->EducatorId, newId));
    try {
        // All seven tables or none: a failure part-way would leave the staff
        // member's rows under two IDs.
        Transaction transaction(Db());
        // The row the list showed: another program may have changed the ID
        // or removed the staff member meanwhile.
        gone = !StaffRecord::IsListed(oldId);
        inUse = inUse || (!sameId && !gone && IdInAnyStaffTable(newId));
        if (!inUse && !gone) {
            for (const StaffTable& table : IdTables) {
                const QString tableName = QString::fromLatin1(table.name);
                if (table.yearly)
                    Db().execute(QStringLiteral("UPDATE %1 SET IDNumber = ? WHERE IDNumber = ? AND SurveyYear = ?")
                                     .arg(tableName),
                                 {newId, oldId, gSurveyYear});
                else
                    Db().execute(
                        QStringLiteral("UPDATE %1 SET IDNumber = ?, SurveyYear = ? WHERE IDNumber = ?").arg(tableName),
                        {newId, gSurveyYear, oldId});
            }
            transaction.commit();
        }
    } catch (const std::exception& error) {
        ReportError(Location, error, QStringLiteral("Update Staff Member ID"));
        return;
    }
    if (gone) {
        UserMessage(StaffRecord::NoLongerListedText(oldId) + QStringLiteral(" The ID number was not changed."));
        return;
    }
    if (inUse) {
        UserMessage(QStringLiteral("The ID number ") + newId
                    + QStringLiteral(" is already used by another staff member. The ID number was not changed."));
        return;
    }
    // Pages open for the staff member follow the new ID.
    for (StaffPage* page : StaffRecord::Loaded())
        if (StaffRecord::SameId(page->EducatorId, oldId)) {
            page->EducatorId = newId;
            page->Form_Activate();
        }
}

bool frmSelectEducator::IdInAnyStaffTable(const QString& id)
{
    for (const StaffTable& table : IdTables)
        if (!Db().query(QStringLiteral("SELECT IDNumber FROM %1 WHERE IDNumber = ? LIMIT 1")
                            .arg(QString::fromLatin1(table.name)),
                        {id})
                 .eof())
            return true;
    return false;
}

void frmSelectEducator::cmdPrint_Click()
{
    Printer& printer = Printer::instance();
    try {
        cd1.DialogCancelRaises = true;
        cd1.ShowPrinterDialog();
        printer.PrinterOrientation(1);
        QPainter* dc = printer.PrinterDeviceContext();
        const int right = printer.PrinterPageRight();
        const int bottom = printer.PrinterPageBottom() - PrintBottomMargin;
        // The pages are counted in the rectangle they are drawn in, so the
        // count holds every row and no page is left blank.
        const int pages = gridEducator->CountPrinterPages(dc, PrintLeft, PrintTop, right, bottom);
        printer.PrinterFontSize(12);
        printer.PrinterFontBold(true);
        printer.PrinterFontName(QStringLiteral("Times New Roman"));
        printer.PrinterCursorX(140);
        printer.PrinterCursorY(130);
        printer.PrintTextLine();
        printer.PrinterCursorX(500);
        printer.PrintTextLine(QStringLiteral("Educator List "));
        printer.PrinterCursorX(500);
        printer.PrintTextLine();
        printer.PrinterFontBold(false);
        for (int page = 1; page <= pages; ++page) {
            gridEducator->DrawSheetToPrinter(dc, PrintLeft, PrintTop, right, bottom, page);
            if (page < pages)
                printer.StartPrinterPage();
        }
        printer.EndPrintJob();
    } catch (const std::exception& error) {
        printer.AbortPrintJob();
        ReportError(Location, error, QStringLiteral("Print Routine"));
    }
}

void frmSelectEducator::cmdPrintSurvey_Click()
{
    Printer& printer = Printer::instance();
    try {
        cd1.DialogCancelRaises = true;
        cd1.ShowPrinterDialog();
        QStringList ids;
        if (chAll->isChecked()) {
            const int count = txtNumber->text().toInt();
            for (int row = 1; row <= count; ++row)
                if (const QString id = gridEducator->GetCellText(2, row); !id.isEmpty())
                    ids << id;
        } else if (mSelectedId.isEmpty()) {
            UserMessage(QStringLiteral("Please select a staff member to continue"));
            return;
        } else {
            ids << mSelectedId;
        }
        // Pages open on the screen are closed first, their unsaved edits
        // dropped only when the user agrees. The run then loads the pages
        // once, hidden, and points them at one staff member after the other:
        // a page pointed at another staff member empties every answer before
        // it loads, so each record prints as from freshly loaded pages,
        // without building six windows per record. The pages are closed when
        // the run ends, as if closed after each record.
        if (!StaffRecord::MayDropAllEdits())
            return;
        StaffRecord::CloseAll();
        for (const QString& id : ids) {
            StaffRecord::PrintWholeRecord(id);
            printer.StartPrinterPage();  // the next record on a new page; none after the last
        }
        printer.EndPrintJob();
        StaffRecord::CloseAll();
    } catch (const std::exception& error) {
        // Nothing of a failed run is printed.
        printer.AbortPrintJob();
        ReportError(QStringLiteral("frmselecteducator"), error, QStringLiteral("Print Routine"));
        ClearSelection();
        return;
    }
    ClearSelection();
    chAll->setChecked(false);
}

void frmSelectEducator::cmdMenu_Click()
{
    frmMainMenu::EditMode = frmMainMenu::Edit();
    Forms::show<frmMainMenu>();
    close();
}

void frmSelectEducator::cmdPrevious_Click()
{
    // The boarders page, or the nearest page before it that this build has.
    const QString boarders = QStringLiteral("frmPage13");
    const QString target = Chain::IsRegistered(boarders) ? boarders : Chain::PreviousTarget(boarders);
    if (Chain::Show(target))
        close();
}
