#include "staff/StaffPage.h"

#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPushButton>
#include <utility>

StaffPage::StaffPage(const QString& name, QWidget* parent) : PageFrame(name, parent)
{
    setCaption([this] { return PageCaption() + QStringLiteral("-  ID number: ") + EducatorId; });
    setStaffPrintHeader();
    // Rows saved under an ID that the staff member no longer has would split
    // one person in two; under an ID given meanwhile to another staff member
    // (a new details row) they would be that person's.
    PageTable staffId;
    staffId.name = QStringLiteral("tbl_StaffDetail");
    staffId.key = TableKey::Staff;
    // Where the staff member is listed belongs to it: another program's
    // removal, or its move to another campus, refuses the Save as well.
    staffId.guardColumns = {QStringLiteral("IDNumber"), QStringLiteral("rowid"), QStringLiteral("CollegeEmisNumber"),
                            QStringLiteral("CampusEmisNumber")};
    addTable(staffId);
}

Recordset StaffPage::OwnDetailRow(const QString& id, const QString& columns)
{
    return Db().query(QStringLiteral("SELECT ") + columns
                          + QStringLiteral(" FROM tbl_StaffDetail WHERE IDNumber = ? ORDER BY "
                                           "CASE WHEN CollegeEmisNumber = ? THEN 0 "
                                           "WHEN CollegeEmisNumber = 0 AND CampusEmisNumber = ? THEN 1 ELSE 2 END, "
                                           "CASE WHEN CampusEmisNumber = ? THEN 0 ELSE 1 END, "
                                           "CASE WHEN SurveyYear = ? THEN 0 ELSE 1 END LIMIT 1"),
                      {id, gCollegeEmisNumber, gCampusEmisNumber, gCampusEmisNumber, int(gSurveyYear)});
}

QString StaffPage::StaffSurname() const
{
    Recordset rs = OwnDetailRow(EducatorId, QStringLiteral("Surname"));
    const QString surname = rs.eof() ? QString() : TextFromValue(rs.field(QStringLiteral("Surname")));
    rs.close();
    return surname;
}

QString StaffPage::RecordHeaderLine() const
{
    return QStringLiteral(" EMIS NUMBER: ") + PlainNumber(gCampusEmisNumber) + StaffNaming();
}

void StaffPage::PrintWholeRecord()
{
    Printer& printer = Printer::instance();
    if (printer.AtPageStart()) {
        StartPrintHeader(printer, 140);
        printer.PrintTextLine(RecordHeaderLine());
        printer.PrinterFontBold(false);
    }
    PrintRecord();
}

void StaffPage::Form_Activate()
{
    PageFrame::Form_Activate();
    try {
        CheckStillStored();
    } catch (const std::exception& error) {
        Report(error, PageRoutine::GetPage);
    }
}

void StaffPage::CheckStillStored()
{
    const bool openedAgain = std::exchange(mOpenedAgain, false);
    if (!StaffRecord::SameId(mCheckedId, EducatorId) || mCheckedId.isEmpty()) {
        // Another staff member: nothing is known of this one yet.
        mCheckedId = EducatorId;
        mWasStored = false;
        mGone = false;
        RefuseSaves(QString());
    }
    if (EducatorId.isEmpty())
        return;
    const bool stored =
        !Db().query(QStringLiteral("SELECT IDNumber FROM tbl_StaffDetail WHERE IDNumber = ? LIMIT 1"), {EducatorId}).eof();
    if (stored) {
        mWasStored = true;
        // Stored again is not enough: another program may have given the ID
        // to someone else. The user who was told opens the page again.
        if (mGone && openedAgain) {
            mGone = false;
            RefuseSaves(QString());
        }
        return;
    }
    if (!mWasStored || mGone)
        return;
    // Another program changed the ID: what the page shows belongs to a staff
    // member who is now stored under another ID, and a Save would store it
    // under this one as a second person. Said once: the box closing
    // activates the page again.
    mGone = true;
    const QString text = GoneText(EducatorId);
    RefuseSaves(text);
    UserMessage(text);
}

QString StaffPage::GoneText(const QString& id)
{
    return StaffRecord::NoLongerListedText(id)
           + QStringLiteral(" What this page shows cannot be saved; go back to the staff list.");
}

QString StaffPage::RemovedText(const QString& id)
{
    return QStringLiteral("The staff member ") + id
           + QStringLiteral(" was removed from the staff list of this campus, so nothing was saved.");
}

QString StaffPage::NotListedText(const QString& id)
{
    return QStringLiteral("The staff member ") + id
           + QStringLiteral(" is not in the staff list of this campus, so nothing was saved. A staff member joins "
                            "the list when their details are saved.");
}

void StaffPage::RemovedFromCampus()
{
    mRemovedId = EducatorId;
    mAdding = false;
}

void StaffPage::InstitutionChanged()
{
    close();
}

void StaffPage::CheckSaveTarget(bool changedSince)
{
    if (mAdding || StaffRecord::IsListed(EducatorId))
        return;
    if (!mRemovedId.isEmpty() && StaffRecord::SameId(mRemovedId, EducatorId))
        throw SaveRefused(RemovedText(EducatorId));
    // Rows that changed since the page loaded them are another program's
    // doing, and the frame says so; unchanged, the campus never listed them.
    if (!changedSince)
        throw SaveRefused(NotListedText(EducatorId));
}

bool StaffPage::AskToDropEdits()
{
    return mLeaveQuestion ? mLeaveQuestion() : PageFrame::AskToDropEdits();
}

std::function<bool()> StaffPage::leaveAsking(bool asks)
{
    if (!asks)
        return [] { return true; };
    return [this] { return MayLeave(); };
}

void StaffPage::setStaffButtons(QPushButton* next, QPushButton* previous, QPushButton* staffList)
{
    QList<QPushButton*> buttons{cmdSave, cmdPrintPage};
    for (QPushButton* button : {next, previous, staffList})
        if (button)
            buttons << button;
    setPanelButtons(buttons);
}

void StaffPage::leaveToStaffList(QPushButton* button, bool asks)
{
    leaveBy(button, StaffRecord::ListWindow(), leaveAsking(asks));
}

void StaffPage::leaveToStaffPage(QPushButton* button, const QString& page, bool asks)
{
    disconnect(button, &QPushButton::clicked, this, nullptr);
    connect(button, &QPushButton::clicked, this, [this, page, ask = leaveAsking(asks)] {
        // A page this build does not have yet: the button does nothing. The
        // ID travels by value: this page is closed by the time it is opened.
        if (StaffRecord::IsRegistered(page))
            LeavePage([id = EducatorId, page] { StaffRecord::Open(page, id); }, ask);
    });
}

namespace StaffRecord {

namespace {

struct Entry {
    PageFinder find;
    PageFinder get;
};

QHash<QString, Entry>& registry()
{
    static QHash<QString, Entry> pages;
    return pages;
}

const Entry* entryOf(const QString& page)
{
    const auto found = registry().constFind(page);
    return found == registry().constEnd() ? nullptr : &found.value();
}

}  // namespace

const QStringList& Pages()
{
    static const QStringList pages{QStringLiteral("frmEducatorData"),      QStringLiteral("frmLecQualifications1"),
                                   QStringLiteral("frmLecQualifications2"), QStringLiteral("frmEducatorTeaching1"),
                                   QStringLiteral("frmEducatorTeaching"),   QStringLiteral("frmEducatorTeaching2")};
    return pages;
}

void RegisterPage(const QString& name, PageFinder find, PageFinder get)
{
    registry().insert(name, Entry{std::move(find), std::move(get)});
}

bool IsRegistered(const QString& page)
{
    return entryOf(page) != nullptr;
}

StaffPage* Find(const QString& page)
{
    const Entry* entry = entryOf(page);
    return entry ? entry->find() : nullptr;
}

StaffPage* Get(const QString& page)
{
    const Entry* entry = entryOf(page);
    return entry ? entry->get() : nullptr;
}

QString NoLongerListedText(const QString& id)
{
    return QStringLiteral("The staff member ") + id
           + QStringLiteral(" is no longer in the staff list of this campus: another user has changed the ID number or "
                            "removed the staff member.");
}

bool SameId(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

bool open(const QString& page, const QString& id, const QString& mode, bool adding)
{
    if (!IsRegistered(page))
        return false;
    StaffPage* open = Find(page);
    const bool another = !open || !SameId(open->EducatorId, id);
    if (open && another && !open->MayDropEdits())
        return false;
    StaffPage* target = Get(page);
    if (another)
        target->EducatorId = id;
    else
        target->OpenedAgain();
    if (!mode.isNull())
        target->FormMode = mode;
    target->SetAdding(adding);
    // A page on the screen shows the staff member it now belongs to at
    // once: the focus may not move to it (it is the window last active, or
    // the list's button was pressed without activating the list).
    if (open && another && open->isVisible())
        Forms::activateNow(open);
    return Chain::Show(page);
}

}  // namespace

bool Open(const QString& page, const QString& id, const QString& mode)
{
    return open(page, id, mode, false);
}

bool OpenToAdd(const QString& id, const QString& mode)
{
    return open(QStringLiteral("frmEducatorData"), id, mode, true);
}

bool IsListed(const QString& id)
{
    return !Db().query(QStringLiteral("SELECT IDNumber FROM tbl_StaffDetail WHERE IDNumber = ? "
                                      "AND CollegeEmisNumber = ? AND CampusEmisNumber = ? LIMIT 1"),
                       {id, gCollegeEmisNumber, gCampusEmisNumber})
                .eof();
}

void RemovedFromCampus(const QString& id)
{
    for (StaffPage* page : Loaded())
        if (SameId(page->EducatorId, id))
            page->RemovedFromCampus();
}

QList<StaffPage*> Loaded()
{
    QList<StaffPage*> pages;
    for (const QString& name : Pages())
        if (StaffPage* page = Find(name))
            pages << page;
    return pages;
}

bool MayDropAllEdits()
{
    for (StaffPage* page : Loaded())
        if (!page->MayDropEdits())
            return false;
    return true;
}

bool MayDropEditsOf(const QString& id)
{
    for (StaffPage* page : Loaded())
        if (SameId(page->EducatorId, id) && !page->MayDropEdits())
            return false;
    return true;
}

void CloseAll()
{
    for (StaffPage* page : Loaded())
        page->close();
    // A closed page deletes itself later; without the event loop in between
    // (a print run) it would wait until the run is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The rest of what waits is delivered as well. Qt trims its queue of
    // posted events only when it delivers all of it; until then each object
    // deleted searches every event the run has posted so far, which makes a
    // long run slower with each record.
    QCoreApplication::sendPostedEvents();
}

void PrintWholeRecord(const QString& id)
{
    for (const QString& name : Pages()) {
        StaffPage* page = Get(name);
        if (!page)
            continue;  // a page this build does not have
        page->EducatorId = id;
        page->FormMode = StaffPage::EditMode();
        page->ActivateToPrint();
        page->PrintWholeRecord();
    }
}

}  // namespace StaffRecord
