#pragma once
// The staff-record pages: one staff member's record, page by page, on the
// page frame, and the one way the staff list (and the full staff survey
// print) reaches them.
//
// A staff page declares itself as an institution page does (its layout, its
// tables keyed by the staff member, its rule, its print) and adds its record
// members:
//
//   frmX::frmX(QWidget* parent) : StaffPage(QStringLiteral("frmX"), parent)
//   {
//       gridX = addGrid(...);
//       PageTable table;  table.key = TableKey::CollegeCampusYearStaff;  ...  addTable(table);
//       setPrint(QStringLiteral(" Lecturer Teaching Details"), {{gridX, 300, 1200}});
//       setRecordPrint({{gridX, 300, 7500}}, true);        // what its whole-record member draws
//       leaveToStaffList(cmdPrevious);                     // "Staff List", with the page's question
//       leaveToStaffPage(cmdNext, QStringLiteral("frmY")); // the next page of the same staff member
//       leaveToStaffPage(cmdBack, QStringLiteral("frmW"), false);  // leaving without a question
//   }
//   void Printall3() { PrintWholeRecord(); }               // the contract's member name
//
// What the layer gives every staff page:
// - EducatorId (the staff member's IDNumber) and FormMode (read by the
//   details page only), set by the caller before the page is shown or
//   activated; the staff keys of its tables select and write EducatorId;
// - the caption PageCaption + "-  ID number: " + EducatorId, set on every
//   activation (a page with another caption sets its own);
// - the staff print header (x 140, " Staff ID: " and EducatorId);
// - re-pointing: the staff list asks the page's leave question first when
//   the page holds unsaved edits, and a Yes drops them at once; the page
//   re-pointed is activated at once (StaffRecord::Open), which empties its
//   answers, its Save flag and its caption before it loads the staff member
//   it now belongs to (the frame's activation for another staff member);
// - the staff list of one campus: a Save stores the staff member only while
//   the run's campus lists them, or while the details page is adding them
//   to it ("Add New Staff Member"); a page of a staff member this program
//   removed from the campus refuses every Save, and says so; when the run
//   moves to another institution the page closes;
// - the other-user check on the staff member's ID: a Save is refused when
//   the details rows of EducatorId are not those the page loaded over (the
//   ID was changed, given to another staff member, or the staff member
//   removed or moved by another program since), rather than storing rows
//   under the old ID or for another person; and a page of a staff member
//   who was stored says so when it is activated after the ID is gone
//   (NoLongerListedText), and refuses every Save until the user opens the
//   page again (StaffRecord::Open) while the ID is stored, or points it at
//   another staff member.
#include "pages/Chain.h"
#include "pages/PageFrame.h"
#include "shell/modules/Database.h"

#include <QStringList>
#include <functional>

class StaffPage : public PageFrame {
    Q_OBJECT
public:
    // The staff member's IDNumber: the page loads, saves and prints this
    // staff member's rows.
    QString EducatorId;
    // "New" (the ID is stored nowhere yet) or "Edit"; only the details page
    // reads it.
    QString FormMode;

    QString StaffId() const override { return EducatorId; }
    // The surname of EducatorId's details row (OwnDetailRow), the staff
    // member the details page shows; empty while none is stored.
    QString StaffSurname() const override;
    // `columns` of the one details row of staff member `id` that the staff
    // pages show and name: this college's row (on this campus, of this survey
    // year first), else the row this campus removed, else any other.
    static Recordset OwnDetailRow(const QString& id, const QString& columns);

    // The frame's activation, then the check that the staff member is still
    // stored under EducatorId.
    void Form_Activate() override;
    // The user opens the page for its staff member again (from the staff
    // list, or another page of the record): a refusal because the staff
    // member was no longer listed lifts at the activation that follows, when
    // the ID is stored by then.
    void OpenedAgain() { mOpenedAgain = true; }
    // The page is open for a staff member the user is adding to this
    // campus ("Add New Staff Member"): its Save stores them here although
    // the campus does not list them (yet). Off when the page is opened
    // otherwise, and when this program removes them from the campus.
    void SetAdding(bool adding) { mAdding = adding; }
    // This program removed the staff member from the campus's staff list:
    // every later Save says so and stores nothing.
    void RemovedFromCampus();
    // A staff page belongs to the staff list of the campus it was opened at:
    // when the run moves to another institution it closes.
    void InstitutionChanged() override;

    // The page's share of the full staff survey print, which its contract
    // member (PrintAll, PrintAll1, ... Printall5) calls: what setRecordPrint
    // declared, drawn onto the job that is open. A share that begins a
    // printed page heads it with RecordHeaderLine(), so that every printed
    // page of a record names its staff member. Errors reach the caller.
    virtual void PrintWholeRecord();
    // The first line of a record's printed pages: " EMIS NUMBER: ", the
    // campus EMIS number and StaffNaming().
    QString RecordHeaderLine() const;

    // What a page of a staff member no longer stored under its ID says when
    // it is activated, and every Save it refuses.
    static QString GoneText(const QString& id);
    // The refusal of a Save of a staff member this program removed from the
    // campus, and of one the campus does not list.
    static QString RemovedText(const QString& id);
    static QString NotListedText(const QString& id);

    static QString NewMode() { return QStringLiteral("New"); }
    static QString EditMode() { return QStringLiteral("Edit"); }

protected:
    StaffPage(const QString& name, QWidget* parent);

    // The page's own question before its unsaved edits are dropped (true goes
    // on), asked by its leave buttons and before it is re-pointed; without one
    // the leave-page guard's question is asked.
    void setLeaveQuestion(std::function<bool()> ask) { mLeaveQuestion = std::move(ask); }
    bool AskToDropEdits() override;
    // A Save stores the staff member only while the campus lists them
    // (or the user is adding them).
    void CheckSaveTarget(bool changedSince) override;

    // The panel of every staff page: Save, Print Page, then `next`,
    // `previous` and `staffList` (null where the page has none); the frame's
    // other buttons are hidden.
    void setStaffButtons(QPushButton* next, QPushButton* previous, QPushButton* staffList);

    // `button` leaves for the staff list, with the page's leave question
    // while there are unsaved edits (or, with `asks` false, dropping them).
    void leaveToStaffList(QPushButton* button, bool asks = true);
    // `button` leaves for the staff page named `page`, opened for this staff
    // member, as above; it does nothing while this build has no such page.
    void leaveToStaffPage(QPushButton* button, const QString& page, bool asks = true);

private:
    // The question of a leave button: the page's, or none.
    std::function<bool()> leaveAsking(bool asks);

    // After the activation: a staff member stored before and no longer
    // stored under EducatorId is gone (see above).
    void CheckStillStored();

    std::function<bool()> mLeaveQuestion;
    QString mCheckedId;        // the staff member CheckStillStored last looked for
    bool mWasStored = false;   // stored then, at some activation
    bool mGone = false;        // no longer stored: said once, Save refused
    bool mOpenedAgain = false; // opened again since the last check
    bool mAdding = false;      // opened to add the staff member to this campus
    QString mRemovedId;        // the staff member this program removed from the campus
};

namespace StaffRecord {

// The staff list's window name.
inline QString ListWindow() { return QStringLiteral("frmSelectEducator"); }

// The staff-record pages in record order (the order of the full staff
// survey print), whether this build has them or not.
const QStringList& Pages();

using PageFinder = std::function<StaffPage*()>;
void RegisterPage(const QString& name, PageFinder find, PageFinder get);

// Registers a staff page of this build by its class name (it also becomes a
// window of the registry the menu and the chain open windows from).
template <class W>
void RegisterPage()
{
    Chain::RegisterWindow<W>();
    RegisterPage(
        QString::fromLatin1(W::staticMetaObject.className()), [] { return static_cast<StaffPage*>(Forms::find<W>()); },
        [] { return static_cast<StaffPage*>(&Forms::get<W>()); });
}

bool IsRegistered(const QString& page);
// The loaded instance of a staff page, or null.
StaffPage* Find(const QString& page);
// The instance of a staff page, loaded (hidden) when needed; null when this
// build has no such page.
StaffPage* Get(const QString& page);

// Opens the staff page `page` for the staff member `id` modeless over the
// staff list (with `mode` as its FormMode when given). A page already open
// for another staff member asks its leave question first when it holds
// unsaved edits; No leaves it as it is and gives false, Yes drops them, and
// the page re-pointed shows the staff member at once, whether or not the
// focus moves to it. An ID that differs only in letter case is the same
// staff member: the open page keeps its own. False, and nothing happens,
// when this build has no such page.
bool Open(const QString& page, const QString& id, const QString& mode = QString());
// Opens the details page as Open does, for a staff member the user adds to
// this campus by ID (StaffPage::SetAdding).
bool OpenToAdd(const QString& id, const QString& mode);

// Whether the staff list of the run's campus holds the ID now.
bool IsListed(const QString& id);

// This program removed the staff member `id` from the campus: the pages
// open for them refuse every later Save (StaffPage::RemovedFromCampus).
void RemovedFromCampus(const QString& id);

// "The staff member <id> is no longer in the staff list of this campus: ..."
// (another program changed the ID number or removed the staff member).
QString NoLongerListedText(const QString& id);

// IDNumbers compare without regard to letter case (passport numbers).
bool SameId(const QString& a, const QString& b);

// The staff pages loaded now (shown or hidden), in record order.
QList<StaffPage*> Loaded();

// Asks the leave question of every loaded page that holds unsaved edits, in
// record order; false at the first No (the pages asked before dropped theirs).
bool MayDropAllEdits();
// The same for the loaded pages of the staff member `id`.
bool MayDropEditsOf(const QString& id);

// Closes every loaded staff page, in record order, and releases them at once
// rather than when the event loop next runs: a run that loads and closes the
// pages record after record keeps no more than one record's pages.
void CloseAll();

// One staff member's whole record onto the print job that is open: every
// staff page of this build in record order is pointed at `id` (the details
// page in Edit mode), activated for the print (loaded hidden where it is not
// open) and its whole-record member called. Pages stay loaded; errors reach
// the caller.
void PrintWholeRecord(const QString& id);

}  // namespace StaffRecord
