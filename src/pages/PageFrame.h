#pragma once
// The frame every page of the questionnaire stands on: the window
// furniture (grids on the left, the button panel on the right, the control
// totals and the legend), load, activation, the unsaved flag, save, load,
// the control-total check, Print Page and the print routine, and leaving
// along the questionnaire chain.
//
// A page declares itself in its constructor and adds nothing else unless it
// departs from the frame:
//
//   frmPageX::frmPageX(QWidget* parent) : PageFrame(QStringLiteral("frmPageX"), parent)
//   {
//       gridX = addGrid(QStringLiteral("gridX"), layoutOfX(), 1);          // its grids
//       addControlTotal(gridX, {14, 23}, 9, "txtL2", "Label2", "...");     // compared grids
//       showLegend();                                                       // the legend label
//       setFirstCell(gridX, {4, 4});                                        // FocusCell on activation
//       addTable(tableOfX());                                               // what Save writes, GetPage reads
//       setPrint(QStringLiteral(" Student Information"), {{gridX, 300, 1200}});
//   }
//
// A table (PageTable) is the page's rows of one survey table: the rows of its
// key (college, campus and survey year unless it says otherwise) and of the
// page's own fixed codes, with one row per non-empty answer cell. Each grid
// bound to it gives its answer cells and the rule between a cell and the
// codes of its row, both ways (codesAt and cellFor; cellFor checks every
// code's range). The frame shows a stored row only where cellFor finds an
// answer cell whose codesAt gives back exactly the row's codes, so a row with
// a code out of range never lands in a caption, a total or another answer
// cell. A table other than a count table says so, one line per option:
//
//   table.key = TableKey::StaffYear;                         // the rows of EducatorId and the year
//   table.valueColumn = "tradedescription"; table.value = TableValue::Text;
//   table.value = TableValue::Tick;                          // check boxes stored as codes
//   table.written = {{"SurveyYear", 2012}};                  // a constant that selects nothing
//   grid.unmatchedOnLoad = {"VocationalField191CD"};         // written, never read
//
// A page's own controls (made with NamedButton, NamedLabel ... or plain Qt
// widgets with their objectName set), in the order of the layout:
//
//   addControlsBeside(gridhostels, {cmdAdd, cmdSaveHostel, cmdDelete});  // stacked right of a grid
//   addControls({Label3, cmdStaff});                                        // one row below what came before
//   addToPanel(lblIdNote);                                                  // below the frame's buttons
//   setPanelButtons({cmdSave, cmdPrintPage, cmdForward, cmdNext});          // the panel's buttons, top down
//
// A caption other than PageCaption, and buttons that lead elsewhere (always
// through LeavePageGuard):
//
//   setCaption(QStringLiteral("Hostel Accommodation"));
//   leaveBy(cmdStaff, QStringLiteral("frmSelectEducator"));      // a page's own button, or a frame button re-targeted
//   leaveBy(cmdNext, [this] { Forms::get<frmX>().EducatorId = EducatorId; Forms::show<frmX>(); });
//   leaveBy(cmdPrevious, "frmSelectEducator", [] { return UserQuestion("..."); });  // its own question
//   addUnsavedFlag(cmdSaveHostel);   // a second unsaved flag: leaving asks while it is yellow too
//
// Printing beyond the frame's routine:
//
//   skipFailedPrintSteps();                          // a failing step is passed over, the job still ends
//   setStaffPrintHeader();                           // first line at x 140 with " Staff ID: " and StaffId()
//   setRecordPrint({{gridQual, 300, 1200}}, true);   // PrintRecord(): a whole-record member, page break after
//
// A refused Save (required answers, a pending pick): the page overrides
// CheckBeforeSave and throws SaveRefused("its message"); nothing is written
// and cmdSave keeps its colour. Every Save is refused the same way when
// another program changed the page's stored rows since the page loaded or
// last saved them (while the page holds unsaved edits, since it loaded
// before they began); so a page that writes a table itself still declares it.
// A page holding unsaved edits (cmdSave or another unsaved flag yellow)
// reloads nothing when it is activated again: its cells, its lines and the
// rows the check compares against stay as they were; only the control totals
// and their colours are refreshed. A page whose stored rows could not be
// taken for the check refuses its Save (NotLoadedText) rather than saving
// unchecked.
// A page that catches a failure of its own load reports it with
// ReportLoadFailure: its Save is refused until it is read again. A Save that
// stores the page but a part it cannot store (an incomplete line) calls
// LeftUnsaved("its message") from SavePage: the rest is stored, the message
// is shown after it and cmdSave stays yellow.
//
// A staff-record page returns its staff member from StaffId() (the staff
// keys, the staff print header and re-pointing use it).
//
// Departures: the frame's steps are virtual (ActivatePage,
// ActivateKeepingEdits, ReadsStoredRows, GetPage,
// ClearAnswers, CheckBeforeSave, SavePage, PrintHeader, PrintGrids,
// GridChange); a page that departs replaces the step and says why.
#include "shell/grid/GridSheet.h"
#include "shell/modules/AppError.h"
#include "shell/modules/Colours.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QWidget>
#include <exception>
#include <stdexcept>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// A cell of a grid, (column, row) from 1.
struct GridCell {
    int col = 0;
    int row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The code values of one stored row, in the order of its table's code columns.
using Codes = QVector<int>;

// The answer cells of one grid saved to a table, and the rule between a cell
// and its codes.
struct AnswerGrid {
    GridSheet* grid = nullptr;
    // Every answer cell, in the order Save visits them.
    QVector<GridCell> cells;
    // The codes of a cell (one per code column of the table).
    std::function<Codes(const GridCell&)> codesAt;
    // The cell of a stored row's codes; nothing when a code is out of its range.
    std::function<std::optional<GridCell>(const Codes&)> cellFor;
    // Code columns that Save writes but the load does not match on (table
    // 3.4 never reads VocationalField191CD): the load hands cellFor 0 for
    // them and shows the row whatever they hold; the next Save writes the
    // cell's own codes.
    QStringList unmatchedOnLoad = {};
};

// The answer cells of a block, for each column from col1 to col2 the rows
// from row1 to row2 (the visiting order "for each column, within a column
// for each row").
QVector<GridCell> ColumnsThenRows(int col1, int col2, int row1, int row2);
// For each row from row1 to row2 the columns from col1 to col2.
QVector<GridCell> RowsThenColumns(int row1, int row2, int col1, int col2);

// A cell's number for Save: an empty cell reads 0; a text that is no number
// fails with a type mismatch naming the cell.
double CellNumber(const GridSheet* grid, const GridCell& cell);

// Which key columns select a table's rows. Every row written carries
// CollegeEmisNumber, CampusEmisNumber and SurveyYear (gSurveyYear), and
// IDNumber (StaffId()) on the staff keys, whatever selects it.
enum class TableKey {
    CollegeCampusYear,       // the count tables
    CollegeCampus,           // rows of every survey year (accreditation, occupational lines)
    StaffYear,               // IDNumber and SurveyYear; college and campus select nothing
    CollegeCampusYearStaff,  // college, campus, survey year and IDNumber
    Staff,                   // IDNumber alone: every college, campus and year (the staff details)
};

// What a table's value column holds.
enum class TableValue {
    Number,  // the cell's number, decimals as typed; a text that is no number fails the Save
    Text,    // the cell's text as it stands
    Tick,    // no value column: a ticked check cell ("1") stores a row of its codes and loads as "1"
};

// The rows a page owns in one survey table.
struct PageTable {
    QString name;
    TableKey key = TableKey::CollegeCampusYear;
    // Codes fixed for the whole page (e.g. its registration type): they select
    // the page's rows (equality) and are written into every row.
    QVector<QPair<QString, QVariant>> fixed;
    // A further condition on the page's rows, with '?' for its values
    // (e.g. "ProgrammeRegistrationTypeCD < ?", {4}); empty when none.
    QString condition;
    QVariantList conditionValues;
    // Columns written into every row with a value of their own that select
    // nothing: {"SurveyYear", 2012} where the year is no key but always 2012,
    // or a column the page leaves at a constant. A key column named here is
    // written with this value instead.
    QVector<QPair<QString, QVariant>> written;
    // The columns whose values the rule derives from a cell.
    QStringList codeColumns;
    QString valueColumn = QStringLiteral("Quantity");
    TableValue value = TableValue::Number;
    // The grids saved to the table. A table without grids is written and read
    // by the page's own SavePage and GetPage; the frame only guards its rows
    // against another program's changes (see SavePage).
    QVector<AnswerGrid> grids;
    // A typed 0 is stored; a page that stores only counts above 0 says so.
    bool storesZero = true;
    // The columns the other-user check compares, each distinct set of their
    // values once; empty: every column of every row. A table the page only
    // depends on names what it depends on ({"IDNumber"}: the staff member
    // still has that ID).
    QStringList guardColumns = {};
};

// Thrown to refuse a Save (a required answer missing, a pending pick): the
// message is shown with UserMessage, nothing is written and cmdSave keeps its
// colour. A page throws it from CheckBeforeSave, or from its own SavePage,
// whose statements are then rolled back. A page whose refusal is a box of
// another kind (the staff details page's plain box) shows it itself and throws SaveRefused
// without a message.
class SaveRefused : public std::runtime_error {
public:
    explicit SaveRefused(const QString& message) : std::runtime_error(message.toStdString()), mMessage(message) {}
    const QString& message() const { return mMessage; }

private:
    QString mMessage;
};

// A grid compared with the control table.
struct ControlTotal {
    GridSheet* grid = nullptr;
    GridCell grandTotal;
    int registrationType = 0;
    QLineEdit* box = nullptr;
    QLabel* label = nullptr;
    Bgr plainBack = HeaderGrey;  // the grand total's colour before any check
};

// A grid as the print routine draws it (twips on the printed page).
struct PrintedGrid {
    GridSheet* grid = nullptr;
    int left = 0;
    int top = 0;
};

class PageFrame : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    ~PageFrame() override;

    // Caption, then the connection.
    void Form_Load() override;
    // Runs on showing, on switching to the page from another window of the
    // program, and when the whole-campus print drives a hidden page. A page
    // activated for another college, campus, survey year or staff member
    // than the one it last loaded (or was captioned for) first empties its
    // answer cells; then it sets its caption and runs ActivatePage, unless
    // it holds unsaved edits: then it only refreshes the control totals.
    void Form_Activate() override;
    // Form_Activate for a print alone (the whole-record print): the page is
    // loaded as on any activation, but its stored rows are not read a second
    // time for the other-user check, which only a later Save needs; the page
    // reads them when the user first edits it or it is next activated.
    void ActivateToPrint();
    // The page as one print job on the printer chosen last. A failure aborts
    // the job, is reported ("Print Routine") and gives false; on a page that
    // skips failed print steps the job goes on and ends, and the first
    // failure is reported after it (false too).
    bool Printpage();
    // The page's share of a whole-record print (the staff pages' PrintAll
    // members): the record grids drawn onto the job that is open, without a
    // header and without ending the job, then a page break when declared.
    // Errors reach the caller.
    void PrintRecord();

    // The furniture (the names are the controls' object names).
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdMenu = nullptr;
    QPushButton* cmdPrintPage = nullptr;
    QLabel* lblTab = nullptr;
    QLabel* lblEnter = nullptr;
    QLabel* legend = nullptr;  // only on pages that show it
    PrinterDialog cd1;

    // What the page declared.
    QString pageName() const { return objectName(); }
    const QVector<PageTable>& tables() const { return mTables; }
    const QVector<ControlTotal>& controlTotals() const { return mControlTotals; }
    const QVector<PrintedGrid>& printedGrids() const { return mPrintedGrids; }
    const QString& printTitle() const { return mPrintTitle; }
    GridSheet* firstGrid() const { return mFirstGrid; }
    GridCell firstCell() const { return mFirstCell; }

    // The legend text of the pages with control totals.
    static QString LegendText();
    // What a compared grand total says besides its colour, green and red.
    static QString BalancesText();
    static QString DoesNotBalanceText();
    // The message of a Save refused because another program changed the
    // page's stored rows since the page loaded or last saved them.
    static QString ChangedByAnotherUserText();
    // The message of a Save refused because the page's last activation
    // failed: what it shows may be part of what is stored, and saving it
    // would delete the rest.
    static QString NotLoadedText();
    // The messages of a Save refused because the page was loaded for
    // another college or campus, or another staff member, than the one it
    // would save to now.
    static QString OpenedForAnotherInstitutionText();
    static QString OpenedForAnotherStaffMemberText();

    // The staff member a staff-record page works on (its EducatorId); the
    // staff keys select and write it. Empty on the institution pages.
    virtual QString StaffId() const { return {}; }
    // That staff member's surname, which the staff print header names.
    virtual QString StaffSurname() const { return {}; }

    // True while the page holds edits that were not saved (cmdSave, or
    // another unsaved flag of the page, yellow).
    bool HasUnsavedEdits() const;
    // While the page holds unsaved edits, its leave question (AskToDropEdits);
    // false keeps them. The page is about to close: nothing else changes.
    bool MayLeave();
    // The same question for a page that stays (the run moves on under it):
    // on Yes the edits are gone at once, every unsaved flag is plain and the
    // page shows what is stored, read again; nothing of the edits can be
    // saved afterwards.
    bool MayDropEdits() override;
    // The window manager's close button: MayLeave; false keeps it open.
    bool Form_QueryUnload() override { return MayLeave(); }
    // The run moved to another institution: a page on the screen shows the
    // new one at once (a hidden page reads it when it is next activated).
    void InstitutionChanged() override;

public slots:
    void cmdSave_Click();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdMenu_Click();
    void cmdPrintPage_Click();

protected:
    // name: the window's class name, also its location in error reports.
    explicit PageFrame(const QString& name, QWidget* parent = nullptr);

    // --- Declaring the page ---
    // A grid on the left, below what was added before (index: member index
    // in a grid array, 0 when the grid is not in one).
    GridSheet* addGrid(const QString& name, const SheetLayout& layout, int index = 0);
    // A heading label on the left, below what was added before.
    QLabel* addHeading(const QString& name, const QString& text);
    // A control-total box for `grid` (above it, at its right end): read-only,
    // bold, filled on activation with RegistrationTotal(registrationType);
    // the check colours the grid's grandTotal cell against it.
    QLineEdit* addControlTotal(GridSheet* grid, GridCell grandTotal, int registrationType, const QString& boxName,
                               const QString& labelName, const QString& labelText);
    // A page's own controls (buttons, combo boxes, text boxes, option
    // buttons, labels, or a frame holding some) on the left, side by side in
    // one row below what was added before, or stacked at the right of a grid
    // or control already there. In the button panel, below the frame's
    // buttons, one under the other. Assistive technology knows each by the
    // words a person sees (shell/windows/Controls.h); TAB visits the left
    // side in the order it was declared (inside a frame in the order its
    // controls were made), then the panel from the top.
    void addControls(const QList<QWidget*>& row);
    void addControlsBeside(QWidget* beside, const QList<QWidget*>& controls);
    void addToPanel(QWidget* control);
    // The panel's buttons from the top, in this order, each at the next of
    // the panel's slots (a button hidden later leaves no gap either); the
    // frame's buttons not named are hidden. The frame's own order is Save,
    // Next Page, Previous Page, Menu, Print Page.
    void setPanelButtons(const QList<QPushButton*>& buttons);
    // The legend label below the hints.
    void showLegend(const QString& labelName = QStringLiteral("Label3"));
    // The cell the cursor goes to when the page is activated.
    void setFirstCell(GridSheet* grid, GridCell cell);
    void addTable(const PageTable& table);
    // The print title (leading blanks included) and where each grid goes
    // (lower where the grid above it ends lower: SheetStack).
    void setPrint(const QString& title, const QVector<PrintedGrid>& grids);
    // The first header line before the campus EMIS number.
    void setPrintHeader(const QString& header) { mPrintHeader = header; }
    // The staff header: the first line at x 140, the header text, the campus
    // EMIS number and StaffNaming(); the title at x 500 as usual.
    void setStaffPrintHeader(const QString& header = QStringLiteral(" Campus EMIS NUMBER: "))
    {
        mPrintHeader = header;
        mStaffHeader = true;
    }
    // A failing step of the print routine (a font setting, a line, a grid)
    // is passed over and the printing goes on; the job still ends.
    void skipFailedPrintSteps() { mSkipFailedSteps = true; }
    // What PrintRecord draws, and whether it ends with a page break.
    void setRecordPrint(const QVector<PrintedGrid>& grids, bool pageBreakAfter)
    {
        mRecordGrids = grids;
        mRecordPageBreak = pageBreakAfter;
    }
    // 1 portrait, 2 landscape, set before the first output; 0 leaves the printer as it is.
    void setPrintOrientation(int orientation) { mPrintOrientation = orientation; }
    // The window caption, set on load and on every activation; PageCaption()
    // unless the page keeps a fixed caption ("Hostel Accommodation") or makes
    // its own (a staff page's ID number).
    void setCaption(const QString& fixed);
    void setCaption(std::function<QString()> caption);
    // Makes `button` leave the page through LeavePageGuard, for the window
    // named `target` (passed over when this build has none) or by running
    // `show` (which may set the target's members first). On a frame button
    // this replaces its chain target. `ask`, when given, is the page's own
    // question in place of the guard's (asked only while cmdSave is yellow;
    // true leaves).
    void leaveBy(QPushButton* button, const QString& target, std::function<bool()> ask = {});
    void leaveBy(QPushButton* button, std::function<void()> show, std::function<bool()> ask = {});
    // A button of the page whose colour is an unsaved flag of its own (the
    // hostel details' Save Hostel Information): leaving the page asks while
    // it is yellow, as it does while cmdSave is.
    void addUnsavedFlag(QPushButton* flag);
    // The routine labels of the activation's and Save's error reports.
    void setRoutineLabels(const QString& activation, const QString& save)
    {
        mActivationRoutine = activation;
        mSaveRoutine = save;
    }

    // --- The frame's steps (a page that departs replaces one) ---
    // FocusCell, control totals, GetPage, CheckControlTotals.
    virtual void ActivatePage();
    // The activation of a page that holds unsaved edits: the control totals
    // and their check only; nothing stored is read into the cells.
    virtual void ActivateKeepingEdits();
    // The load pattern, table by table (the cells are not cleared first).
    virtual void GetPage();
    // Runs first on Save, before anything is checked or written; a page that
    // refuses to save throws SaveRefused.
    virtual void CheckBeforeSave() {}
    // Runs inside the Save's transaction, before the check that the page's
    // stored rows are still those it loaded (`changedSince`: they are not):
    // a page that saves only while what it belongs to still holds (a staff
    // member listed at the campus) refuses here, with words that say why,
    // by throwing SaveRefused. Returning leaves the rest to that check.
    virtual void CheckSaveTarget(bool changedSince) { Q_UNUSED(changedSince); }
    // The question asked before the page's unsaved edits are dropped (true
    // goes on): the leave-page guard's, unless the page has its own.
    virtual bool AskToDropEdits();
    // The save pattern, table by table. Save runs it inside one transaction
    // (all or nothing), after checking there that the page's stored rows in
    // every table it declared are still those it loaded or last saved:
    // another program's change refuses the Save (ChangedByAnotherUserText).
    virtual void SavePage();
    // The header lines of the print routine (font, EMIS number, title).
    virtual void PrintHeader(Printer& printer);
    // The grids of the print routine, in the page's order.
    virtual void PrintGrids(Printer& printer);
    // Runs one step of the print routine: where failed steps are skipped, a
    // failure is kept for the report after the job and the routine goes on.
    // A page's own print steps run through it too.
    void PrintStep(const std::function<void()>& step);
    // The first steps of every print header: 12 point bold Times New Roman,
    // the cursor at `x` on the header's first line.
    void StartPrintHeader(Printer& printer, int x);
    // Whose record a staff page prints: " Staff ID: " and StaffId(), then
    // SurnameNaming().
    QString StaffNaming() const;
    // " Surname: " and StaffSurname(); empty while there is no surname.
    QString SurnameNaming() const;
    // The user changed a cell of one of the page's grids.
    virtual void GridChange(GridSheet* grid, int col, int row, int index);

    // Whether this activation reads the page's stored rows into its cells
    // (true unless the page says otherwise): the rows a Save is checked
    // against are taken only with a read that shows them.
    virtual bool ReadsStoredRows() const { return true; }
    // Every Save is refused with `message` until it is called again with an
    // empty one (what the page shows can no longer be stored as it is).
    void RefuseSaves(const QString& message) { mSaveRefusal = message; }

    // Records the current college, campus, survey year and staff member;
    // true when one of them differs from what was recorded before (the
    // frame's Form_Activate then empties the answers; a page that replaces
    // Form_Activate calls it once per activation).
    bool ActivatedForAnother();
    // What the page last loaded differs from what a Save would now write:
    // the refusal's words, or empty when they are the same.
    QString LoadedForAnother() const;
    QString Caption() const;

    // From SavePage: a part of the page that this Save does not store. The
    // rest is stored; after it `message` is shown and the page stays unsaved
    // (cmdSave yellow), so leaving still asks.
    void LeftUnsaved(const QString& message) { mLeftUnsaved << message; }
    // Reports a failure of the page's load that the page catches itself (the
    // rest of the activation goes on): the page may show part of what is
    // stored, so its Save is refused until it is read again.
    void ReportLoadFailure(const std::exception& error, const QString& routine);

    void FocusFirstCell();
    void FillControlTotals();
    void CheckControlTotals();
    void MarkUnsaved();
    // Empties every answer cell, gives the grand totals their plain colour
    // and every unsaved flag its plain one (a page with cells of its own
    // outside its tables extends it).
    virtual void ClearAnswers();
    // What the page shows and read is forgotten: ClearAnswers, and no stored
    // rows to check a Save against until it reads again.
    void ForgetShown();
    // Reports a failure of a handler with this page's name as location.
    void Report(const std::exception& error, const QString& routine) const;
    // Leaves for `target` through LeavePageGuard; an empty target does nothing.
    void LeaveTo(const QString& target);
    // Through LeavePageGuard (with the page's own question, if any), then `show`.
    void LeavePage(const std::function<void()>& show, const std::function<bool()>& ask = {});

    void loadTable(const PageTable& table);
    void saveTable(const PageTable& table);
    // A fingerprint of every stored row the page owns in its tables (those
    // it does not show included), whatever order they come in.
    QByteArray StoredRows() const;
    // The page's rows of a table: " WHERE ..." with its values.
    QString ownRows(const PageTable& table) const;
    QVariantList ownRowsValues(const PageTable& table) const;

    void showEvent(QShowEvent* event) override;

private:
    void buildFurniture();
    void placePanel();
    // The grid as large as its rows and columns; the window grows with it.
    void fitGrid(GridSheet* grid);
    // Each grid is told the width its columns may take in the page area, to
    // show texts they would cut.
    void giveRoomToGrids();
    // What the window needs to show the whole page, within the screen.
    QSize wantedSize() const;
    // A control placed on the left: prepared and put in the TAB order.
    void declared(QWidget* control);
    // Enter presses its buttons.
    static void prepareOwnControl(QWidget* control);
    void orderTabs();
    // The place in the left column of the row holding `control`.
    int leftIndexOf(QWidget* control) const;

    QVBoxLayout* mLeft = nullptr;
    QWidget* mPanel = nullptr;
    QList<QWidget*> mDeclared;       // the left side's controls, in the order declared
    QList<QWidget*> mPanelControls;  // the page's own controls in the panel
    QList<QPushButton*> mPanelButtons;  // the panel's buttons from the top
    QList<QPushButton*> mUnsavedFlags;  // unsaved flags besides cmdSave
    QVector<PageTable> mTables;
    QVector<ControlTotal> mControlTotals;
    QVector<PrintedGrid> mPrintedGrids;
    QString mPrintTitle;
    QString mPrintHeader = QStringLiteral(" Campus EMIS NUMBER: ");
    bool mStaffHeader = false;
    bool mSkipFailedSteps = false;
    std::optional<AppError> mPrintFailure;  // the first step that failed in this job
    QVector<PrintedGrid> mRecordGrids;
    bool mRecordPageBreak = false;
    int mPrintOrientation = 0;
    QString mActivationRoutine;
    QString mSaveRoutine;
    GridSheet* mFirstGrid = nullptr;
    GridCell mFirstCell;

    // The institution and year the cells were last loaded for.
    struct LoadedFor {
        double college = 0;
        double campus = 0;
        int year = 0;
        QString staff;
        friend bool operator==(const LoadedFor&, const LoadedFor&) = default;
    };
    std::function<QString()> mCaption;
    std::optional<LoadedFor> mLoadedFor;
    bool mSized = false;
    bool mGrowing = false;
    QHash<const GridSheet*, QSize> mDeclaredSizes;  // each grid's declared size, as last fitted
    // The page's stored rows as the page last loaded or saved them.
    std::optional<QByteArray> mStoredRows;
    bool mPrintOnly = false;   // the activation under way is for a print alone
    bool mLoadFailed = false;  // the last activation failed
    bool mPartLoadFailed = false;  // a load the page caught itself failed in this activation
    QStringList mLeftUnsaved;      // what the Save under way does not store
    QString mSaveRefusal;          // while not empty, every Save is refused with it
    // Per table, the SQL expression that gives one stored row as one text.
    mutable QHash<QString, QString> mRowTexts;
};

// Routine labels of the error reports.
namespace PageRoutine {
inline const QString GetPage = QStringLiteral("GetPage Routine");
inline const QString SavePage = QStringLiteral("SavePage Routine");
inline const QString Print = QStringLiteral("Print Routine");
}
