// What a Save never overwrites or loses, over the pages that save: another
// program's Save made since the page loaded (the second Save is refused,
// writes nothing and stays unsaved), rows just outside a page's key, and
// what is stored when the page could not read it; and the window manager's
// close button, another institution or another staff member ask first while
// a page holds unsaved edits.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmHostels.h"
#include "pages/frmPage2.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/frmMainMenu.h"
#include "shell/windows/frmSelectCollege.h"
#include "staff/frmEducatorData.h"
#include "staff/frmLecQualifications.h"
#include "staff/frmSelectEducator.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>
#include <tuple>

namespace {

// A campus of the template's national list, with its general-information row.
constexpr double College = 700100001;
constexpr double Campus = 700100002;
constexpr double OtherCampus = 700100003;  // Kloofview Campus, of the same college
const QString Id = QStringLiteral("8001015009087");

// Every row of a table, as text, in a fixed order.
QStringList dump(const QString& table)
{
    QStringList rows;
    for (const QVariantList& row : Rows(QStringLiteral("SELECT * FROM ") + table)) {
        QStringList values;
        for (const QVariant& value : row)
            values << (value.isValid() ? value.toString() : QStringLiteral("<null>"));
        rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

QStringList dumpAll(const QStringList& tables)
{
    QStringList all;
    for (const QString& table : tables)
        all << table << dump(table);
    return all;
}

// Runs `change` as another program on the same file: its own connection,
// its own copy of the page `page` loaded for the same institution and staff
// member.
void asAnotherProgram(const QString& page, const std::function<void(PageFrame*)>& change)
{
    const std::shared_ptr<Connection> ours = gConnection;
    auto theirs = std::make_shared<Connection>();
    theirs->open(gDatabasePath, DatabasePassword());
    gConnection = theirs;
    {
        std::unique_ptr<PageFrame> other = Chain::LoadHidden(page);
        if (auto* staff = qobject_cast<StaffPage*>(other.get())) {
            staff->EducatorId = Id;
            staff->FormMode = StaffPage::EditMode();
        }
        other->Form_Activate();
        change(other.get());
    }
    gConnection = ours;
}

// A cell edit and Save of the other program's page.
std::function<void(PageFrame*)> theySave(const QString& grid, int col, int row, const QString& text)
{
    return [=](PageFrame* page) {
        page->findChild<GridSheet*>(grid)->SetCellText(col, row, text);
        page->cmdSave_Click();
    };
}

// What the user does on our copy of the page.
std::function<void(PageFrame*)> weType(const QString& grid, int col, int row, const QString& text)
{
    return [=](PageFrame* page) { TypeIntoCell(page->findChild<GridSheet*>(grid), col, row, text); };
}

std::function<void(PageFrame*)> weTick(const QString& grid, int col, int row)
{
    return [=](PageFrame* page) { ClickCell(page->findChild<GridSheet*>(grid), col, row); };
}

// The user ticks the first qualification type of 4.25.
void weTickTheFirstType(PageFrame* page)
{
    const GridCell box = QualificationTypes::CheckCells(QualificationTypes::Part1()).first();
    weTick(QStringLiteral("gridQual"), box.col, box.row)(page);
}

void insertHostel(const QString& name)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_Hostels (CollegeEmisNumber, CampusEmisNumber, SurveyYear, HostelName, "
                                "Physical_Building) VALUES (?, ?, 2012, ?, 'Block A')"),
                 {College, Campus, name});
}

frmHostels* hostels(PageFrame* page)
{
    return qobject_cast<frmHostels*>(page);
}

// One page that saves: what it opens on, the other program's change, the
// user's edit and Save on our page, and the flag that must stay yellow.
struct SaveCase {
    QString page;
    std::function<void()> store = [] {};
    std::function<void(PageFrame*)> ourLoad = [](PageFrame*) {};  // before the other program's change
    std::function<void(PageFrame*)> theirChange;
    std::function<void(PageFrame*)> ourEdit;
    // Null: no flag to check (a delete).
    std::function<QPushButton*(PageFrame*)> flag = [](PageFrame* page) { return page->cmdSave; };
    QStringList tables;
    // The page is activated again after the other program's change, before the user's edit.
    bool awayAndBack = false;
    // A second change of theirs after that, and the page activated again.
    std::function<void()> theirLaterChange;
    // The staff member and mode the page is opened for.
    QString id = Id;
    QString mode = StaffPage::EditMode();
    // What the user is told; empty: the other-user message once.
    QStringList messages;
};

// Every answer the details page requires, typed as a user does.
void typeRequiredDetails(PageFrame* page)
{
    GridSheet* grid = page->findChild<GridSheet*>(QStringLiteral("gridgeneral"));
    for (const auto& [col, row, text] : {std::tuple{7, 1, "2"}, {7, 2, "1"}, {2, 3, "MS"}, {4, 3, "B"},
                                         {6, 3, "OURS"}, {4, 6, "1"}, {2, 9, "1981/02/03"}, {7, 5, "2"},
                                         {7, 12, "7"}, {7, 18, "1"}})
        TypeIntoCell(grid, col, row, QString::fromLatin1(text));
}

// The other program moves the staff member to a new ID in every staff table.
void theyChangeTheId(PageFrame*)
{
    for (const char* table : {"tbl_LecturerContactMonth", "tbl_LecturerQualificationSubject",
                              "tbl_LecturerTeachingFields", "tbl_LecturerTeachingSubject", "tbl_StaffDetail",
                              "tbl_StaffQualificationType", "tbl_StaffTraining"})
        Db().execute(QStringLiteral("UPDATE %1 SET IDNumber = '7001015009088' WHERE IDNumber = ?")
                         .arg(QString::fromLatin1(table)),
                     {Id});
}

// On the institution list, the user picks the campus `campus` and presses
// Continue.
void continueWith(frmSelectCollege& list, double campus)
{
    auto* institutions = list.findChild<GridSheet*>(QStringLiteral("gridcollege"));
    int row = 1;
    while (row < 20 && institutions->GetCellText(4, row) != QString::number(qlonglong(campus)))
        ++row;
    ClickCell(institutions, 4, row);
    ClickCaption(&list, QStringLiteral("Continue"));
}

// The other program then adds a new staff member under the ID that was freed.
void theyReuseTheId()
{
    InsertCompleteStaffMember(College, Campus, Id, QStringLiteral("NEWCOMER"));
}

SaveCase caseOf(const QString& name)
{
    SaveCase c;
    const QString qualifications = QStringLiteral("tbl_StaffQualificationType");
    const QString gone = StaffPage::GoneText(Id);
    if (name.contains(QLatin1String("the staff ID changed then given to a new staff member"))) {
        // What a Save of the page would store under the ID is now another
        // person's; told in between or not, the page refuses it.
        const bool told = name.contains(QLatin1String("told"));
        if (name.startsWith(QLatin1String("staff details"))) {
            c.page = QStringLiteral("frmEducatorData");
            c.ourEdit = weType(QStringLiteral("gridgeneral"), 2, 3, QStringLiteral("dr"));
            c.tables = QStringList{QStringLiteral("tbl_StaffTraining")};
        } else if (name.startsWith(QLatin1String("qualification types"))) {
            c.page = QStringLiteral("frmLecQualifications1");
            const GridCell box = QualificationTypes::CheckCells(QualificationTypes::Part1()).at(1);
            c.ourEdit = weTick(QStringLiteral("gridQual"), box.col, box.row);
            c.tables = QStringList{qualifications};
        } else {
            c.page = QStringLiteral("frmEducatorTeaching2");
            c.ourEdit = weTick(QStringLiteral("gridFields"), 4, 4);
            c.tables = QStringList{QStringLiteral("tbl_LecturerTeachingFields")};
        }
        c.tables << QStringLiteral("tbl_StaffDetail");
        if (told) {
            c.theirChange = theyChangeTheId;
            c.awayAndBack = true;
            c.theirLaterChange = theyReuseTheId;
            c.messages = QStringList{gone, gone};
        } else {
            c.theirChange = [](PageFrame* page) {
                theyChangeTheId(page);
                theyReuseTheId();
            };
        }
    } else if (name == QLatin1String("qualification types 1, printed before it was shown")) {
        // Loaded for the full staff survey print alone; shown, it takes the
        // rows it is checked against with the read that fills it.
        c.page = QStringLiteral("frmLecQualifications1");
        c.store = [] {
            StaffPage* page = StaffRecord::Get(QStringLiteral("frmLecQualifications1"));
            page->EducatorId = Id;
            page->FormMode = StaffPage::EditMode();
            page->ActivateToPrint();
        };
        const QVector<GridCell> boxes = QualificationTypes::CheckCells(QualificationTypes::Part1());
        c.theirChange = theySave(QStringLiteral("gridQual"), boxes.at(0).col, boxes.at(0).row, QStringLiteral("1"));
        c.ourEdit = weTick(QStringLiteral("gridQual"), boxes.at(1).col, boxes.at(1).row);
        c.tables = QStringList{qualifications};
    } else if (name == QLatin1String("staff details")) {
        c.page = QStringLiteral("frmEducatorData");
        c.theirChange = theySave(QStringLiteral("gridgeneral"), 6, 3, QStringLiteral("THEIRS"));
        c.ourEdit = weType(QStringLiteral("gridgeneral"), 2, 3, QStringLiteral("dr"));
        c.tables = QStringList{QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffTraining")};
    } else if (name.startsWith(QLatin1String("staff details, their change in this college's row of"))) {
        // The staff member has a second row at this college (another campus,
        // or 2011) that our Save would write too; the other program changes
        // that row alone.
        const bool otherCampus = name.endsWith(QLatin1String("another campus"));
        c.page = QStringLiteral("frmEducatorData");
        c.store = [otherCampus] {
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, Sitetype, "
                                        "StaffCategoryCD, Title, Initials, Surname, IDNumber, citizenstatusCD, gendercd, "
                                        "dateofbirth, disabilitycd, RemunerationCD, SurveyYear) "
                                        "VALUES (?, ?, 2, 1, 'MR', 'A', 'SMITH', ?, 1, 1, '1980-05-17', 7, 1, ?)"),
                         {College, otherCampus ? Campus + 1 : Campus, Id, otherCampus ? 2012 : 2011});
        };
        c.theirChange = [otherCampus](PageFrame*) {
            Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET Surname = 'THEIRS' WHERE IDNumber = ? AND ")
                             + (otherCampus ? QStringLiteral("CampusEmisNumber = ?") : QStringLiteral("SurveyYear = ?")),
                         {Id, otherCampus ? QVariant(Campus + 1) : QVariant(2011)});
        };
        c.ourEdit = weType(QStringLiteral("gridgeneral"), 2, 3, QStringLiteral("dr"));
        c.tables = QStringList{QStringLiteral("tbl_StaffDetail")};
    } else if (name == QLatin1String("staff details added under the same ID, away and back")) {
        // Both programs add the same new staff member; theirs is saved first.
        c.page = QStringLiteral("frmEducatorData");
        c.id = QStringLiteral("9001015009089");
        c.mode = StaffPage::NewMode();
        c.theirChange = [](PageFrame*) {
            InsertCompleteStaffMember(College, Campus, QStringLiteral("9001015009089"), QStringLiteral("THEIRS"));
        };
        c.awayAndBack = true;
        c.ourEdit = typeRequiredDetails;
        c.tables = QStringList{QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffTraining")};
    } else if (name == QLatin1String("staff details, the staff ID changed, away and back")) {
        c.page = QStringLiteral("frmEducatorData");
        c.theirChange = theyChangeTheId;
        c.awayAndBack = true;
        c.ourEdit = weType(QStringLiteral("gridgeneral"), 2, 3, QStringLiteral("dr"));
        c.tables = QStringList{QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffTraining")};
        c.messages = QStringList{gone, gone};
    } else if (name == QLatin1String("qualification types 1, the staff ID changed, away and back")) {
        c.page = QStringLiteral("frmLecQualifications1");
        const QVector<GridCell> boxes = QualificationTypes::CheckCells(QualificationTypes::Part1());
        c.theirChange = theyChangeTheId;
        c.awayAndBack = true;
        c.ourEdit = weTick(QStringLiteral("gridQual"), boxes.at(1).col, boxes.at(1).row);
        c.tables = QStringList{qualifications, QStringLiteral("tbl_StaffDetail")};
        c.messages = QStringList{gone, gone};
    } else if (name.startsWith(QLatin1String("qualification types"))) {
        const bool partOne = name.endsWith(QLatin1Char('1'));
        c.page = partOne ? QStringLiteral("frmLecQualifications1") : QStringLiteral("frmLecQualifications2");
        const QVector<GridCell> boxes =
            QualificationTypes::CheckCells(partOne ? QualificationTypes::Part1() : QualificationTypes::Part2());
        c.theirChange = theySave(QStringLiteral("gridQual"), boxes.at(0).col, boxes.at(0).row, QStringLiteral("1"));
        c.ourEdit = weTick(QStringLiteral("gridQual"), boxes.at(1).col, boxes.at(1).row);
        c.tables = QStringList{qualifications};
    } else if (name == QLatin1String("subjects qualified to teach")) {
        c.page = QStringLiteral("frmEducatorTeaching1");
        c.store = [] {
            Db().execute(QStringLiteral("INSERT INTO tbl_LecturerQualificationSubject (CollegeEmisNumber, "
                                        "CampusEmisNumber, SurveyYear, IDNumber, SubjectCode, TeachingExperience, "
                                        "TrainingYears) VALUES (?, ?, 2012, ?, '012', 1, 1)"),
                         {College, Campus, Id});
        };
        c.theirChange = theySave(QStringLiteral("gridSubjects"), 3, 2, QStringLiteral("9"));
        c.ourEdit = weType(QStringLiteral("gridSubjects"), 4, 2, QStringLiteral("4"));
        c.tables = QStringList{QStringLiteral("tbl_LecturerQualificationSubject")};
    } else if (name == QLatin1String("teaching months")) {
        c.page = QStringLiteral("frmEducatorTeaching");
        c.theirChange = theySave(QStringLiteral("gridmonths"), 2, 3, QStringLiteral("1"));
        c.ourEdit = weTick(QStringLiteral("gridmonths"), 3, 3);
        c.tables = QStringList{QStringLiteral("tbl_LecturerContactMonth"), QStringLiteral("tbl_LecturerTeachingSubject")};
    } else if (name == QLatin1String("teaching fields")) {
        c.page = QStringLiteral("frmEducatorTeaching2");
        c.theirChange = theySave(QStringLiteral("gridFields"), 4, 3, QStringLiteral("1"));
        c.ourEdit = weTick(QStringLiteral("gridFields"), 4, 4);
        c.tables = QStringList{QStringLiteral("tbl_LecturerTeachingFields")};
    } else if (name.startsWith(QLatin1String("teaching fields, the staff ID changed first"))) {
        // The other program's staff list moved the staff member to a new ID;
        // this page holds no rows of its own that would show it.
        c.page = QStringLiteral("frmEducatorTeaching2");
        c.theirChange = theyChangeTheId;
        c.ourEdit = weTick(QStringLiteral("gridFields"), 4, 4);
        // The edits were made over what the page loaded before the change:
        // activated again meanwhile, the page says the staff member is gone
        // and refuses.
        if (name.endsWith(QLatin1String("and back"))) {
            c.ourEdit = [](PageFrame* page) {
                ClickCell(page->findChild<GridSheet*>(QStringLiteral("gridFields")), 4, 4);
                QVERIFY(SwitchAwayAndBack(page));
            };
            c.messages = QStringList{gone, gone};
        }
        c.tables = QStringList{QStringLiteral("tbl_LecturerTeachingFields"), QStringLiteral("tbl_StaffDetail")};
    } else if (name == QLatin1String("general information")) {
        c.page = QStringLiteral("frmPage2");
        c.theirChange = theySave(QStringLiteral("gridGeneralInfo"), 4, 17, QStringLiteral("Their Manager"));
        c.ourEdit = weType(QStringLiteral("gridGeneralInfo"), 4, 15, QStringLiteral("ours@example.org"));
        c.tables = QStringList{QStringLiteral("tbl_GeneralInformation")};
    } else if (name.startsWith(QLatin1String("hostel"))) {
        c.page = QStringLiteral("frmHostels");
        c.store = [] { insertHostel(QStringLiteral("Acacia")); };
        c.flag = [](PageFrame* page) { return hostels(page)->cmdSaveHostel; };
        c.tables = QStringList{QStringLiteral("tbl_Hostels")};
        if (!name.startsWith(QLatin1String("hostel added under the same name")))
            c.ourLoad = [](PageFrame* page) { ClickCell(hostels(page)->gridhostels, 1, 1); };
        if (name == QLatin1String("hostel edited, then deleted")) {
            c.ourEdit = [](PageFrame* page) {
                BoxSeam::queueAnswer(MsgBox::Yes);
                Click(hostels(page)->cmdDelete);
            };
            c.theirChange = [](PageFrame* page) {
                hostels(page)->gridhostels_Click(1);
                hostels(page)->gridGeneralInfo->SetCellText(4, 8, QStringLiteral("0211234567"));
                hostels(page)->cmdSaveHostel_Click();
            };
            c.flag = nullptr;
            c.messages = QStringList{QStringLiteral("You will not be able to reverse this action. Are you sure you "
                                                    "want to delete Acacia?"),
                                     PageFrame::ChangedByAnotherUserText()};
        } else if (name == QLatin1String("hostel added under the same name, away and back")) {
            // Typed and not saved when the other program saves a hostel of
            // that name; the page is activated again before Save Hostel.
            c.ourLoad = [](PageFrame* page) {
                Click(hostels(page)->cmdAdd);
                TypeIntoCell(hostels(page)->gridGeneralInfo, 4, 2, QStringLiteral("Baobab"));
                TypeIntoCell(hostels(page)->gridGeneralInfo, 4, 4, QStringLiteral("Ours"));
            };
            c.theirChange = [](PageFrame* page) {
                hostels(page)->cmdAdd_Click();
                hostels(page)->gridGeneralInfo->SetCellText(4, 2, QStringLiteral("Baobab"));
                hostels(page)->gridGeneralInfo->SetCellText(4, 4, QStringLiteral("Theirs"));
                hostels(page)->cmdSaveHostel_Click();
            };
            c.awayAndBack = true;
            c.ourEdit = [](PageFrame* page) { Click(hostels(page)->cmdSaveHostel); };
        } else if (name == QLatin1String("hostel edited")) {
            c.ourEdit = [](PageFrame* page) {
                TypeIntoCell(hostels(page)->gridGeneralInfo, 4, 4, QStringLiteral("Block B"));
                Click(hostels(page)->cmdSaveHostel);
            };
            c.theirChange = [](PageFrame* page) {
                hostels(page)->gridhostels_Click(1);
                hostels(page)->gridGeneralInfo->SetCellText(4, 8, QStringLiteral("0211234567"));
                hostels(page)->cmdSaveHostel_Click();
            };
        } else if (name == QLatin1String("hostel deleted")) {
            c.ourEdit = [](PageFrame* page) {
                TypeIntoCell(hostels(page)->gridGeneralInfo, 4, 4, QStringLiteral("Block B"));
                Click(hostels(page)->cmdSaveHostel);
            };
            c.theirChange = [](PageFrame* page) {
                hostels(page)->gridhostels_Click(1);
                BoxSeam::queueAnswer(MsgBox::Yes);
                hostels(page)->cmdDelete_Click();
            };
        } else {  // a new hostel of the same name
            c.ourEdit = [](PageFrame* page) {
                Click(hostels(page)->cmdAdd);
                TypeIntoCell(hostels(page)->gridGeneralInfo, 4, 2, QStringLiteral("Baobab"));
                TypeIntoCell(hostels(page)->gridGeneralInfo, 4, 4, QStringLiteral("Ours"));
                Click(hostels(page)->cmdSaveHostel);
            };
            c.theirChange = [](PageFrame* page) {
                hostels(page)->cmdAdd_Click();
                hostels(page)->gridGeneralInfo->SetCellText(4, 2, QStringLiteral("Baobab"));
                hostels(page)->gridGeneralInfo->SetCellText(4, 4, QStringLiteral("Theirs"));
                hostels(page)->cmdSaveHostel_Click();
            };
        }
    }
    return c;
}

PageFrame* openPage(const QString& name, const QString& id = Id, const QString& mode = StaffPage::EditMode())
{
    PageFrame* page = nullptr;
    if (StaffRecord::IsRegistered(name)) {
        StaffRecord::Open(name, id, mode);
        page = StaffRecord::Find(name);
    } else {
        Chain::Show(name);
        page = qobject_cast<PageFrame*>(ShownWindow(name));
    }
    if (page && !WaitActive(page))
        qWarning("the page did not become active");
    return page;
}

// A table's row just outside a page's key: the key of the run with one
// column changed.
struct Outside {
    QString table;
    QString column;
    QVariant value;
    int declared = -1;  // the page's table it is outside of; -1: the first of that name with grids
};

}  // namespace

Q_DECLARE_METATYPE(Outside)

class TestSaveSafety : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        RegisterPages();
        InsertCompleteStaffMember(College, Campus, Id, QStringLiteral("SMITH"));
        // The answers the general-information page requires.
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET Physical_Street = '1 Main Road', "
                                    "Physical_City = 'Worcester', Manager = 'A Manager', MISSystem = 1, "
                                    "SurveyYear = '2012' WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ?"),
                     {College, Campus});
    }
    void cleanup() { mFolder.reset(); }

    // Both programs load the page and edit it; the other saves first. Our
    // Save is then refused with the other pages' message, writes nothing,
    // and the page stays unsaved.
    void anotherProgramsSaveIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"staff details", "qualification types 1", "qualification types 2",
                                 "subjects qualified to teach", "teaching months", "teaching fields",
                                 "teaching fields, the staff ID changed first",
                                 "teaching fields, the staff ID changed first, away to another window and back",
                                 "general information",
                                 "hostel edited", "hostel deleted", "hostel added under the same name",
                                 "hostel edited, then deleted",
                                 "staff details, their change in this college's row of another campus",
                                 "staff details, their change in this college's row of 2011",
                                 // The other program stores, this page is activated again, then edited.
                                 "staff details added under the same ID, away and back",
                                 "staff details, the staff ID changed, away and back",
                                 "qualification types 1, the staff ID changed, away and back",
                                 "hostel added under the same name, away and back",
                                 "qualification types 1, printed before it was shown",
                                 // The ID changed, then given to someone else: unseen, or after the
                                 // page said the staff member is no longer listed.
                                 "staff details, the staff ID changed then given to a new staff member",
                                 "qualification types 1, the staff ID changed then given to a new staff member",
                                 "teaching fields, the staff ID changed then given to a new staff member",
                                 "staff details, told, the staff ID changed then given to a new staff member",
                                 "qualification types 1, told, the staff ID changed then given to a new staff member",
                                 "teaching fields, told, the staff ID changed then given to a new staff member"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void anotherProgramsSaveIsNotOverwritten()
    {
        QFETCH(QString, name);
        const SaveCase c = caseOf(name);
        c.store();
        PageFrame* page = openPage(c.page, c.id, c.mode);
        QVERIFY(page);
        c.ourLoad(page);
        const QStringList before = dumpAll(c.tables);
        asAnotherProgram(c.page, c.theirChange);
        for (const ShownBox& box : BoxSeam::shown())  // a delete's warning at most
            QCOMPARE(box.title, QStringLiteral("User Warning"));
        BoxSeam::clear();
        QStringList theirs = dumpAll(c.tables);
        QVERIFY(theirs != before);

        if (c.awayAndBack)
            QVERIFY(SwitchAwayAndBack(page));
        if (c.theirLaterChange) {
            c.theirLaterChange();
            theirs = dumpAll(c.tables);
            QVERIFY(SwitchAwayAndBack(page));
        }
        c.ourEdit(page);
        if (c.flag && c.flag(page) == page->cmdSave)
            Click(page->cmdSave);
        QCOMPARE(ShownTexts(), c.messages.isEmpty() ? QStringList{PageFrame::ChangedByAnotherUserText()} : c.messages);
        QCOMPARE(dumpAll(c.tables), theirs);
        if (c.flag)
            QCOMPARE(BackColour(c.flag(page)), UnsavedYellow);
    }

    // A page that said its staff member is no longer listed stays refused
    // when the ID is stored again (for whom, the page cannot tell) until
    // the user opens the staff member from the list again; then its Save
    // goes through.
    // Opening the page again while the ID is still gone lifts nothing then,
    // nor at a later activation.
    void refusedUntilOpenedAgain_data()
    {
        QTest::addColumn<bool>("openedWhileGone");
        QTest::newRow("told") << false;
        QTest::newRow("opened again while the ID was gone") << true;
    }
    void refusedUntilOpenedAgain()
    {
        QFETCH(bool, openedWhileGone);
        const QString page = QStringLiteral("frmLecQualifications1");
        const GridCell box = QualificationTypes::CheckCells(QualificationTypes::Part1()).at(1);
        PageFrame* shown = openPage(page);
        QVERIFY(shown);
        theyChangeTheId(shown);
        QVERIFY(SwitchAwayAndBack(shown));
        if (openedWhileGone) {
            // As the record's other pages open it (their Next and Previous).
            QVERIFY(StaffRecord::Open(page, Id));
            QVERIFY(SwitchAwayAndBack(shown));
        }
        theyReuseTheId();
        QVERIFY(SwitchAwayAndBack(shown));
        weTick(QStringLiteral("gridQual"), box.col, box.row)(shown);
        Click(shown->cmdSave);
        const QString gone = StaffPage::GoneText(Id);
        QCOMPARE(ShownTexts(), (QStringList{gone, gone}));
        const QString stored = QStringLiteral("SELECT count(*) FROM tbl_StaffQualificationType WHERE IDNumber = ?");
        QCOMPARE(Rows(stored, {Id}), (QList<QVariantList>{{0}}));

        BoxSeam::clear();
        frmSelectEducator& list = ShowStaffList();
        QCOMPARE(list.gridEducator->GetCellText(2, 1), Id);  // NEWCOMER, listed first
        PickStaffRow(list, 1);
        Click(list.cmdSpecialisation);
        QVERIFY(WaitActive(shown));
        Click(shown->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(Rows(stored, {Id}), (QList<QVariantList>{{1}}));
    }

    // One table over the places a user types into: a value typed over what
    // is stored, then away to another window and back, still shows, and
    // Save stores it.
    void typedValueSurvivesASwitch_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name : {"3.8 cell", "page 2 answer", "SETA tick", "boarders row", "4.25 tick", "4.28 figure",
                                 "details surname", "training line", "level-5 line", "hostel details"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void typedValueSurvivesASwitch()
    {
        QFETCH(QString, name);
        QString page, grid, typed, stored;  // stored: the statement reading the stored value back
        GridCell cell;
        bool tick = false;
        std::function<void(PageFrame*)> ourLoad = [](PageFrame*) {};
        std::function<QPushButton*(PageFrame*)> save = [](PageFrame* p) { return p->cmdSave; };
        QVariantList key{College, Campus};
        if (name == QLatin1String("3.8 cell") || name == QLatin1String("SETA tick") || name == QLatin1String("4.25 tick")) {
            // The page's first answer cell, stored as the page stores it.
            page = name == QLatin1String("3.8 cell") ? QStringLiteral("frmPage8")
                   : name == QLatin1String("SETA tick") ? QStringLiteral("frmHostels")
                                                        : QStringLiteral("frmLecQualifications1");
            std::unique_ptr<PageFrame> declared = Chain::LoadHidden(page);
            const PageTable* table = nullptr;
            for (const PageTable& t : declared->tables())
                if (!table && !t.grids.isEmpty())
                    table = &t;
            QVERIFY(table);
            const AnswerGrid& answers = table->grids.first();
            cell = answers.cells.first();
            grid = answers.grid->objectName();
            tick = table->value == TableValue::Tick;
            QList<QPair<QString, QVariant>> columns{{QStringLiteral("CollegeEmisNumber"), College},
                                                    {QStringLiteral("CampusEmisNumber"), Campus},
                                                    {QStringLiteral("SurveyYear"), 2012}};
            if (page == QLatin1String("frmLecQualifications1"))
                columns << QPair<QString, QVariant>{QStringLiteral("IDNumber"), Id};
            columns << table->fixed;
            const Codes codes = answers.codesAt(cell);
            for (int i = 0; i < table->codeColumns.size(); ++i)
                columns << QPair<QString, QVariant>{table->codeColumns.at(i), codes.at(i)};
            QStringList names, marks, where;
            QVariantList values;
            for (const auto& column : std::as_const(columns)) {
                names << column.first;
                marks << QStringLiteral("?");
                where << column.first + QStringLiteral(" = ?");
                values << column.second;
            }
            key = values;
            if (!tick) {
                names << table->valueColumn;
                marks << QStringLiteral("?");
            }
            Db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(table->name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         tick ? values : values + QVariantList{5});
            stored = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(tick ? QStringLiteral("count(*)") : table->valueColumn, table->name,
                              where.join(QStringLiteral(" AND ")));
            typed = tick ? QString() : QStringLiteral("7");  // a tick is taken off
        } else if (name == QLatin1String("page 2 answer")) {
            page = QStringLiteral("frmPage2");
            grid = QStringLiteral("gridGeneralInfo");
            cell = {4, 17};
            typed = QStringLiteral("Another Manager");
            stored = QStringLiteral("SELECT Manager FROM tbl_GeneralInformation WHERE CollegeEmisNumber = ? "
                                    "AND CampusEmisNumber = ?");
        } else if (name == QLatin1String("boarders row")) {
            Db().execute(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, "
                                        "ProvinceCD, MaleEnrolment, FemaleEnrolment, SurveyYear) "
                                        "VALUES (?, ?, 1, 5, 2, 2012)"),
                         {College, Campus});
            page = QStringLiteral("frmPage13");
            grid = QStringLiteral("gridPage13_1");
            cell = {5, 3};
            typed = QStringLiteral("7");
            stored = QStringLiteral("SELECT MaleEnrolment FROM tbl_StudentBoarders WHERE CollegeEmisNumber = ? "
                                    "AND CampusEmisNumber = ? AND ProvinceCD = 1");
        } else if (name == QLatin1String("4.28 figure")) {
            Db().execute(QStringLiteral("INSERT INTO tbl_LecturerQualificationSubject (CollegeEmisNumber, "
                                        "CampusEmisNumber, SurveyYear, IDNumber, SubjectCode, TeachingExperience, "
                                        "TrainingYears) VALUES (?, ?, 2012, ?, '012', 1, 1)"),
                         {College, Campus, Id});
            page = QStringLiteral("frmEducatorTeaching1");
            grid = QStringLiteral("gridSubjects");
            cell = {3, 2};
            typed = QStringLiteral("9");
            stored = QStringLiteral("SELECT TeachingExperience FROM tbl_LecturerQualificationSubject "
                                    "WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ?");
        } else if (name == QLatin1String("details surname")) {
            page = QStringLiteral("frmEducatorData");
            grid = QStringLiteral("gridgeneral");
            cell = {6, 3};
            typed = QStringLiteral("JONES");
            stored = QStringLiteral("SELECT Surname FROM tbl_StaffDetail WHERE CollegeEmisNumber = ? "
                                    "AND CampusEmisNumber = ?");
        } else if (name == QLatin1String("training line")) {
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                                        "IDNumber, CourseName, CourseHours, Serviceprovider) "
                                        "VALUES (?, ?, 2012, ?, 'First aid', 8, 'Red Cross')"),
                         {College, Campus, Id});
            page = QStringLiteral("frmEducatorData");
            grid = QStringLiteral("gridTraining");
            cell = {4, 2};
            typed = QStringLiteral("St John");
            stored = QStringLiteral("SELECT Serviceprovider FROM tbl_StaffTraining WHERE CollegeEmisNumber = ? "
                                    "AND CampusEmisNumber = ?");
        } else if (name == QLatin1String("level-5 line")) {
            Db().execute(QStringLiteral("INSERT INTO tbl_Level5Programmes (CollegeEmisNumber, CampusEmisNumber, "
                                        "ProgrammeName, InstitutionHE, ProgrammeLevel, MaleEnrolment, SurveyYear, "
                                        "FemaleEnrolment) VALUES (?, ?, 'Diploma', 'Uni', 5, 3, 2012, 4)"),
                         {College, Campus});
            page = QStringLiteral("frmOtherProgrammes");
            grid = QStringLiteral("gridlevel5");
            cell = {5, 4};
            typed = QStringLiteral("9");
            stored = QStringLiteral("SELECT MaleEnrolment FROM tbl_Level5Programmes WHERE CollegeEmisNumber = ? "
                                    "AND CampusEmisNumber = ?");
        } else {  // hostel details
            insertHostel(QStringLiteral("Acacia"));
            page = QStringLiteral("frmHostels");
            grid = QStringLiteral("gridGeneralInfo");
            cell = {4, 4};
            typed = QStringLiteral("Block B");
            ourLoad = [](PageFrame* p) { ClickCell(hostels(p)->gridhostels, 1, 1); };
            save = [](PageFrame* p) { return hostels(p)->cmdSaveHostel; };
            stored = QStringLiteral("SELECT Physical_Building FROM tbl_Hostels WHERE CollegeEmisNumber = ? "
                                    "AND CampusEmisNumber = ?");
        }

        PageFrame* shown = openPage(page);
        QVERIFY(shown);
        ourLoad(shown);
        GridSheet* sheet = shown->findChild<GridSheet*>(grid);
        QVERIFY(sheet);
        if (tick) {
            QCOMPARE(sheet->GetCellText(cell.col, cell.row), QStringLiteral("1"));
            ClickCell(sheet, cell.col, cell.row);
        } else {
            TypeIntoCell(sheet, cell.col, cell.row, typed);
        }
        QCOMPARE(sheet->GetCellText(cell.col, cell.row), typed);
        QVERIFY(SwitchAwayAndBack(shown));
        QCOMPARE(sheet->GetCellText(cell.col, cell.row), typed);
        QCOMPARE(BackColour(save(shown)), UnsavedYellow);
        Click(save(shown));
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        const QList<QVariantList> rows = Rows(stored, key);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().first().toString(), tick ? QStringLiteral("0") : typed);
    }

    // A Save touches only the page's rows: a row just outside its key
    // (another campus, 2011, another page's registration types) is neither
    // shown nor changed.
    void rowsOutsideTheKeySurvive_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QList<Outside>>("types");  // rows of another page's types
        const QString headcount = QStringLiteral("tbl_StudentPopulationGroup191");
        const QString type = QStringLiteral("ProgrammeRegistrationTypeCD");
        QTest::newRow("student totals") << "frmStudentTotal" << QList<Outside>{};
        QTest::newRow("FTE and N1-N3") << "frmPage5" << QList<Outside>{{headcount, type, 4}, {headcount, type, 6}};
        QTest::newRow("N4-N6") << "frmPage6_1" << QList<Outside>{{headcount, type, 1}, {headcount, type, 3}};
        QTest::newRow("special needs") << "frmPage14" << QList<Outside>{};
        QTest::newRow("other programmes") << "frmOtherProgrammes" << QList<Outside>{};
    }
    void rowsOutsideTheKeySurvive()
    {
        QFETCH(QString, page);
        QFETCH(QList<Outside>, types);
        std::unique_ptr<PageFrame> declared = Chain::LoadHidden(page);
        QVERIFY(declared);
        // For every table: another campus and 2011, each with the codes of
        // the table's first answer cell.
        QList<Outside> outside = types;
        QStringList tables;
        const QVector<PageTable>& declaredTables = declared->tables();
        for (int i = 0; i < declaredTables.size(); ++i) {
            if (!tables.contains(declaredTables.at(i).name))
                tables << declaredTables.at(i).name;
            outside << Outside{declaredTables.at(i).name, QStringLiteral("CampusEmisNumber"), Campus + 1, i}
                    << Outside{declaredTables.at(i).name, QStringLiteral("SurveyYear"), 2011, i};
        }
        QList<QList<QPair<QString, QVariant>>> stored;
        for (const Outside& row : std::as_const(outside)) {
            const PageTable* table = row.declared >= 0 ? &declaredTables.at(row.declared) : nullptr;
            for (const PageTable& t : declaredTables)
                if (!table && t.name == row.table && !t.grids.isEmpty())
                    table = &t;
            QVERIFY(table);
            QList<QPair<QString, QVariant>> columns{{QStringLiteral("CollegeEmisNumber"), College},
                                                    {QStringLiteral("CampusEmisNumber"), Campus},
                                                    {QStringLiteral("SurveyYear"), 2012}};
            for (const auto& fixed : table->fixed)
                columns << fixed;
            if (!table->grids.isEmpty()) {
                const AnswerGrid& grid = table->grids.first();
                const Codes codes = grid.codesAt(grid.cells.first());
                for (int i = 0; i < table->codeColumns.size(); ++i)
                    columns << QPair<QString, QVariant>{table->codeColumns.at(i), codes.at(i)};
                if (table->value != TableValue::Tick)
                    columns << QPair<QString, QVariant>{table->valueColumn, 5};
            }
            for (auto& column : columns)
                if (column.first.compare(row.column, Qt::CaseInsensitive) == 0)
                    column.second = row.value;
            QStringList names, marks;
            QVariantList values;
            for (const auto& column : std::as_const(columns)) {
                names << column.first;
                marks << QStringLiteral("?");
                values << column.second;
            }
            Db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(row.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                         values);
            stored << columns;
        }
        declared.reset();
        QStringList before;
        for (const QString& table : tables)
            before << dump(table);

        // The user types a figure into the page's first answer cell and saves.
        auto* shown = qobject_cast<PageFrame*>(openPage(page));
        QVERIFY(shown);
        const PageTable* first = nullptr;
        for (const PageTable& table : shown->tables())
            if (!first && !table.grids.isEmpty())
                first = &table;
        const AnswerGrid& grid = first->grids.first();
        QCOMPARE(grid.grid->GetCellText(grid.cells.first().col, grid.cells.first().row), QString());  // not shown
        TypeIntoCell(grid.grid, grid.cells.first().col, grid.cells.first().row, QStringLiteral("7"));
        Click(shown->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));

        for (int i = 0; i < stored.size(); ++i) {
            QStringList where;
            QVariantList values;
            for (const auto& column : stored.at(i)) {
                where << column.first + QStringLiteral(" = ?");
                values << column.second;
            }
            QVERIFY2(Rows(QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                              .arg(outside.at(i).table, where.join(QStringLiteral(" AND "))),
                          values)
                         == (QList<QVariantList>{{1}}),
                     qPrintable(outside.at(i).table + QLatin1Char(' ') + outside.at(i).column));
        }
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM %1 WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? "
                                     "AND SurveyYear = ? AND %2 = 7")
                          .arg(first->name, first->valueColumn),
                      {College, Campus, 2012}),
                 (QList<QVariantList>{{1}}));
    }

    // A page whose load failed, where the page catches the failure itself:
    // Save is refused with the frame's message and writes nothing.
    void failedLoadRefusesSave_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");  // dropped, so that the load fails
        QTest::newRow("general information") << "frmPage2" << "tbl_GeneralInformation" << "MISEmail";
        QTest::newRow("staff details") << "frmEducatorData" << "tbl_StaffDetail" << "nationality";
    }
    void failedLoadRefusesSave()
    {
        QFETCH(QString, page);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QStringList kept;
        for (const QVariantList& info : Rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            if (info.at(1).toString().compare(column, Qt::CaseInsensitive) != 0)
                kept << info.at(1).toString();
        Db().execute(QStringLiteral("CREATE TABLE shorter AS SELECT %1 FROM %2").arg(kept.join(QStringLiteral(", ")), table));
        Db().execute(QStringLiteral("DROP TABLE %1").arg(table));
        Db().execute(QStringLiteral("ALTER TABLE shorter RENAME TO %1").arg(table));
        const QStringList before = dump(table);

        PageFrame* shown = openPage(page);
        QVERIFY(shown);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().title.startsWith(QStringLiteral("Error : ")));
        BoxSeam::clear();
        GridSheet* grid = shown->findChild<GridSheet*>(page == QLatin1String("frmPage2") ? QStringLiteral("gridGeneralInfo")
                                                                                        : QStringLiteral("gridgeneral"));
        TypeIntoCell(grid, 4, 3, QStringLiteral("X"));
        Click(shown->cmdSave);
        QCOMPARE(ShownTexts(), QStringList{PageFrame::NotLoadedText()});
        QCOMPARE(dump(table), before);
        QCOMPARE(BackColour(shown->cmdSave), UnsavedYellow);
    }

    // A page holding unsaved edits is pointed at another institution (the
    // institution list's Continue, or the main menu's in add mode) or at
    // another staff member (the staff list) only after its question: No
    // keeps the user where they were, the run's institution, the page's
    // staff member and the edits; Yes goes on, and the page, activated
    // again, shows nothing of them. Nothing is stored either way.
    void rePointingAsksFirst_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        for (const char* page : {"frmEducatorData", "frmLecQualifications1", "frmPage8"})
            for (const char* way : {"institution list", "main menu", "staff list"})
                if (qstrcmp(page, "frmPage8") != 0 || qstrcmp(way, "staff list") != 0)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(page), QLatin1String(way))))
                        << QString::fromLatin1(page) << QString::fromLatin1(way);
    }
    void rePointingAsksFirst()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        const QString other = QStringLiteral("9101015009081");
        InsertCompleteStaffMember(College, Campus, other, QStringLiteral("ZULU"));  // row 2 of the staff list
        if (way == QLatin1String("institution list"))
            Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' "
                                        "WHERE CampusEmisNumber = ?"),
                         {OtherCampus});
        // The user's edit, and where it would be stored.
        QString grid = QStringLiteral("gridNCV"), question = QStringLiteral(
            "You have NOT saved your data. Are you sure you want to exit without saving?");
        GridCell cell{4, 4};
        QString stored = QStringLiteral("SELECT count(*) FROM tbl_StudentPopulationGroupNCV");
        QString button;  // the staff list's button for the page
        if (page == QLatin1String("frmEducatorData")) {
            grid = QStringLiteral("gridgeneral");
            cell = {2, 3};  // the title, MR
            question = QStringLiteral("You have not yet saved your data changes.\r\n"
                                      "Are you sure you want to continue without saving?");
            stored = QStringLiteral("SELECT group_concat(Title) FROM tbl_StaffDetail");
            button = QStringLiteral("cmdEdit");
        } else if (page == QLatin1String("frmLecQualifications1")) {
            grid = QStringLiteral("gridQual");
            cell = QualificationTypes::CheckCells(QualificationTypes::Part1()).first();
            stored = QStringLiteral("SELECT count(*) FROM tbl_StaffQualificationType");
            button = QStringLiteral("cmdSpecialisation");
        }
        const QList<QVariantList> before = Rows(stored);
        PageFrame* shown = openPage(page);
        QVERIFY(shown);
        GridSheet* sheet = shown->findChild<GridSheet*>(grid);
        const QString shownBefore = sheet->GetCellText(cell.col, cell.row);
        if (page == QLatin1String("frmLecQualifications1"))
            ClickCell(sheet, cell.col, cell.row);
        else
            TypeIntoCell(sheet, cell.col, cell.row, page == QLatin1String("frmPage8") ? QStringLiteral("7")
                                                                                      : QStringLiteral("DR"));
        const QString typed = sheet->GetCellText(cell.col, cell.row);
        QVERIFY(typed != shownBefore);

        // Through the way's window to the other institution or staff member.
        QWidget* window = nullptr;
        std::function<void()> goOn;
        if (way == QLatin1String("institution list")) {
            auto& list = Forms::show<frmSelectCollege>();
            window = &list;
            goOn = [&list] {
                QVERIFY(WaitActive(&list));
                continueWith(list, OtherCampus);
            };
        } else if (way == QLatin1String("main menu")) {
            frmMainMenu::EditMode = frmMainMenu::Add();
            auto& menu = Forms::show<frmMainMenu>();
            window = &menu;
            QVERIFY(WaitActive(&menu));
            QTest::mouseClick(menu.findChild<QRadioButton*>(QStringLiteral("optCampus")), Qt::LeftButton);
            PickFromList(menu.findChild<QComboBox*>(QStringLiteral("cboProvince")), QStringLiteral("Western Cape"));
            PickFromList(menu.findChild<QComboBox*>(QStringLiteral("cboCollege")), QStringLiteral("Amberfield College"));
            PickFromList(menu.findChild<QComboBox*>(QStringLiteral("cboCampus")), QStringLiteral("Kloofview Campus"));
            goOn = [&menu] {
                QVERIFY(WaitActive(&menu));
                ClickCaption(&menu, QStringLiteral("Continue"));
            };
        } else {
            frmSelectEducator& list = ShowStaffList();
            window = &list;
            goOn = [&list, button] {
                QVERIFY(WaitActive(&list));
                PickStaffRow(list, 2);
                Click(list.findChild<QPushButton*>(button));
            };
        }

        BoxSeam::queueAnswer(MsgBox::No);
        goOn();
        QCOMPARE(gCampusEmisNumber, Campus);
        QVERIFY(window->isVisible());
        if (way == QLatin1String("main menu"))
            QVERIFY(!window->findChild<QGroupBox*>(QStringLiteral("Frame4"))->isEnabled());
        QVERIFY(WaitActive(shown));  // back on the page, nothing more is said
        QCOMPARE(ShownTexts(), QStringList{question});
        if (auto* staff = qobject_cast<StaffPage*>(shown))
            QCOMPARE(staff->EducatorId, Id);
        QCOMPARE(sheet->GetCellText(cell.col, cell.row), typed);
        QCOMPARE(BackColour(shown->cmdSave), UnsavedYellow);

        BoxSeam::clear();
        BoxSeam::queueAnswer(MsgBox::Yes);
        const QPointer<PageFrame> alive(shown);
        goOn();
        QCOMPARE(ShownTexts(), QStringList{question});
        QCOMPARE(gCampusEmisNumber, way == QLatin1String("staff list") ? Campus : OtherCampus);
        QCOMPARE(Rows(stored), before);
        // A staff page belongs to the staff list of the campus it was opened
        // at: it closes when the run moves to another institution.
        if (qobject_cast<StaffPage*>(shown) && way != QLatin1String("staff list")) {
            QVERIFY(!alive || !alive->isVisible());
            return;
        }
        // The edits are gone at once, before the page is activated again;
        // a page re-pointed shows what it now belongs to.
        for (bool activated : {false, true}) {
            if (activated)
                QVERIFY(WaitActive(shown));
            if (auto* staff = qobject_cast<StaffPage*>(shown))
                QCOMPARE(staff->EducatorId, other);
            else
                QVERIFY(shown->windowTitle().endsWith(QString::number(qlonglong(OtherCampus))));
            QCOMPARE(sheet->GetCellText(cell.col, cell.row), shownBefore);
            QCOMPARE(BackColour(shown->cmdSave), ButtonFaceColour);
            if (!activated) {
                // A Save before the page is activated again stores what it
                // shows, where it now belongs: nothing of the edits.
                BoxSeam::clear();
                Click(shown->cmdSave);
                QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
                QCOMPARE(Rows(stored), before);
            }
        }
        QCOMPARE(Rows(stored), before);
    }

    // A staff page saves only the staff member it shows, while the run's
    // campus lists them: with edits typed and the user's Yes to dropping
    // them, the run moved to another campus, the page re-pointed at another
    // staff member while it was the window last active (the list's button
    // pressed without activating the list), or the staff member removed by
    // this program; then Save, before any activation or after one. Nothing
    // typed is stored under any campus or ID, the staff member moved away
    // from stays listed at the first campus, and a removed one stays removed.
    void savesOnlyWhereItShows_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("activated");
        for (const char* page : {"frmEducatorData", "frmLecQualifications1", "frmEducatorTeaching1"})
            for (const char* way : {"moved to another campus", "re-pointed while last active", "removed by this program"})
                for (bool activated : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, Save %3")
                                                 .arg(QLatin1String(page), QLatin1String(way),
                                                      activated ? QStringLiteral("after an activation")
                                                                : QStringLiteral("before any activation"))))
                        << QString::fromLatin1(page) << QString::fromLatin1(way) << activated;
    }
    void savesOnlyWhereItShows()
    {
        QFETCH(QString, page);
        QFETCH(QString, way);
        QFETCH(bool, activated);
        const QString other = QStringLiteral("9101015009081"), added = QStringLiteral("9202025009082");
        InsertCompleteStaffMember(College, Campus, other, QStringLiteral("ZULU"));  // row 2 of the staff list
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber IN (?, ?)"),
                     {Campus, OtherCampus});
        for (const QString& id : {Id, other})
            Db().execute(QStringLiteral("INSERT INTO tbl_LecturerQualificationSubject (CollegeEmisNumber, "
                                        "CampusEmisNumber, SurveyYear, IDNumber, SubjectCode, TeachingExperience, "
                                        "TrainingYears) VALUES (?, ?, 2012, ?, '012', 1, 1)"),
                         {College, Campus, id});
        const QStringList tables{QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffTraining"),
                                 QStringLiteral("tbl_StaffQualificationType"),
                                 QStringLiteral("tbl_LecturerQualificationSubject")};
        const QStringList before = dumpAll(tables);

        // Opened from the staff list, edited.
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        QString button, question = QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?");
        std::function<void(PageFrame*)> edit;
        std::function<bool(PageFrame*)> showsEdits;
        if (page == QLatin1String("frmEducatorData")) {
            button = QStringLiteral("cmdEdit");
            question = QStringLiteral("You have not yet saved your data changes.\r\nAre you sure you want to continue "
                                      "without saving?");
            edit = [](PageFrame* p) {
                TypeIntoCell(p->findChild<GridSheet*>(QStringLiteral("gridgeneral")), 6, 3, QStringLiteral("TYPED"));
                TypeIntoCell(p->findChild<GridSheet*>(QStringLiteral("gridTraining")), 2, 2, QStringLiteral("COURSE"));
            };
            showsEdits = [](PageFrame* p) {
                return p->findChild<GridSheet*>(QStringLiteral("gridgeneral"))->GetCellText(6, 3) == QLatin1String("TYPED")
                       || p->findChild<GridSheet*>(QStringLiteral("gridTraining"))->GetCellText(2, 2)
                              == QLatin1String("COURSE");
            };
        } else if (page == QLatin1String("frmLecQualifications1")) {
            button = QStringLiteral("cmdSpecialisation");
            const GridCell box = QualificationTypes::CheckCells(QualificationTypes::Part1()).first();
            edit = weTickTheFirstType;
            showsEdits = [box](PageFrame* p) {
                return p->findChild<GridSheet*>(QStringLiteral("gridQual"))->GetCellText(box.col, box.row)
                       == QLatin1String("1");
            };
        } else {
            button = QStringLiteral("cmdStaffteaching");
            edit = [](PageFrame* p) { TypeIntoCell(p->findChild<GridSheet*>(QStringLiteral("gridSubjects")), 3, 2, QStringLiteral("9")); };
            showsEdits = [](PageFrame* p) {
                return p->findChild<GridSheet*>(QStringLiteral("gridSubjects"))->GetCellText(3, 2) == QLatin1String("9");
            };
        }
        Click(list.findChild<QPushButton*>(button));
        PageFrame* shown = StaffRecord::Find(page);
        QVERIFY(shown && WaitActive(shown));
        edit(shown);
        QVERIFY(showsEdits(shown));
        QCOMPARE(BackColour(shown->cmdSave), UnsavedYellow);
        const QPointer<PageFrame> alive(shown);

        QStringList said{question};  // what the user is told, in order
        if (way == QLatin1String("moved to another campus")) {
            // The list left open behind (the staff page closed by its title
            // bar shows the menu, whose button leads to the institution list).
            const QPointer<frmSelectEducator> staffList(&list);
            auto& institutions = Forms::show<frmSelectCollege>();
            QVERIFY(WaitActive(&institutions));
            BoxSeam::queueAnswer(MsgBox::Yes);
            continueWith(institutions, OtherCampus);
            QCOMPARE(gCampusEmisNumber, OtherCampus);
            QVERIFY(!alive || !alive->isVisible());
            QVERIFY(!staffList || !staffList->isVisible());
        } else if (way == QLatin1String("re-pointed while last active")) {
            BoxSeam::queueAnswer(MsgBox::Yes);
            if (page == QLatin1String("frmEducatorData")) {
                InputBoxSeam::setNextAnswer(added);
                QCOMPARE(QApplication::activeWindow(), shown);
                Click(list.cmdAddNew);
            } else {
                PickStaffRow(list, 2);
                QCOMPARE(QApplication::activeWindow(), shown);
                Click(list.findChild<QPushButton*>(button));
            }
            QCOMPARE(qobject_cast<StaffPage*>(shown)->EducatorId, page == QLatin1String("frmEducatorData") ? added : other);
        } else {
            BoxSeam::queueAnswer(MsgBox::Yes);  // remove from this campus?
            BoxSeam::queueAnswer(MsgBox::Yes);  // the page's question
            Click(list.cmdDelete);
            said.prepend(QStringLiteral("Are you sure you want to remove ") + Id + QStringLiteral(" from this campus?"));
            QCOMPARE(Rows(QStringLiteral("SELECT CollegeEmisNumber FROM tbl_StaffDetail WHERE IDNumber = ?"), {Id}),
                     (QList<QVariantList>{{0}}));
        }
        QCOMPARE(ShownTexts(), said);
        const QStringList expected = dumpAll(tables);
        if (way != QLatin1String("removed by this program"))
            QCOMPARE(expected, before);
        if (alive && alive->isVisible()) {
            // The edits went with the Yes, before any activation.
            QVERIFY(!showsEdits(shown));
            QCOMPARE(BackColour(shown->cmdSave), ButtonFaceColour);
            if (activated)
                QVERIFY(SwitchAwayAndBack(shown));
            QVERIFY(!showsEdits(shown));
            BoxSeam::clear();
            edit(shown);  // typed again, over what the page shows now
            Click(shown->cmdSave);
            if (way == QLatin1String("removed by this program"))
                QCOMPARE(ShownTexts(), QStringList{StaffPage::RemovedText(Id)});
            else if (page == QLatin1String("frmEducatorData"))  // a new staff member: the required answers first
                QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please complete the highlighted fields to continue ")});
            if (way == QLatin1String("re-pointed while last active") && page != QLatin1String("frmEducatorData")) {
                // Saved, for the staff member the page now shows.
                QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
                const QString table = page == QLatin1String("frmLecQualifications1")
                                          ? QStringLiteral("tbl_StaffQualificationType")
                                          : QStringLiteral("tbl_LecturerQualificationSubject");
                QVERIFY(Rows(QStringLiteral("SELECT count(*) FROM %1 WHERE IDNumber = ?").arg(table), {other})
                            .first().first().toInt() > 0);
                return;
            }
        }
        QCOMPARE(dumpAll(tables), expected);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StaffDetail WHERE CampusEmisNumber = ?"), {OtherCampus}),
                 (QList<QVariantList>{{0}}));
    }

    // A staff member the campus does not list is saved by no page but the
    // details page of a staff member being added, and the refusal says why:
    // not listed (yet), removed by this program, or another program's doing.
    void notListedRefusals_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("4.25 of a staff member being added, details not saved") << "added, not saved";
        QTest::newRow("4.25, removed by another program") << "removed by them";
        QTest::newRow("4.25, moved to another campus by another program") << "moved by them";
        QTest::newRow("details added and saved, then removed here") << "added, saved, removed here";
    }
    void notListedRefusals()
    {
        QFETCH(QString, way);
        const QString added = QStringLiteral("9202025009082");
        const QStringList tables{QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffQualificationType")};
        frmSelectEducator& list = ShowStaffList();
        PageFrame* page = nullptr;
        QString said;
        if (way.startsWith(QLatin1String("added"))) {
            InputBoxSeam::setNextAnswer(added);
            Click(list.cmdAddNew);
            page = StaffRecord::Find(QStringLiteral("frmEducatorData"));
            QVERIFY(page && WaitActive(page));
            if (way == QLatin1String("added, not saved")) {
                Click(page->findChild<QPushButton*>(QStringLiteral("cmdNext")));
                page = StaffRecord::Find(QStringLiteral("frmLecQualifications1"));
                QVERIFY(page && WaitActive(page));
                weTickTheFirstType(page);
                said = StaffPage::NotListedText(added);
            } else {
                typeRequiredDetails(page);
                Click(page->cmdSave);
                QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
                QVERIFY(StaffRecord::IsListed(added));
                QVERIFY(WaitActive(&list));
                PickStaffRow(list, 1);  // OURS, before SMITH
                QCOMPARE(list.SelectedId(), added);
                BoxSeam::queueAnswer(MsgBox::Yes);
                Click(list.cmdDelete);
                BoxSeam::clear();
                QVERIFY(WaitActive(page));
                TypeIntoCell(page->findChild<GridSheet*>(QStringLiteral("gridgeneral")), 2, 3, QStringLiteral("DR"));
                said = StaffPage::RemovedText(added);
            }
        } else {
            PickStaffRow(list, 1);
            Click(list.cmdSpecialisation);
            page = StaffRecord::Find(QStringLiteral("frmLecQualifications1"));
            QVERIFY(page && WaitActive(page));
            weTickTheFirstType(page);
            Db().execute(way == QLatin1String("removed by them")
                             ? QStringLiteral("UPDATE tbl_StaffDetail SET CollegeEmisNumber = 0 WHERE IDNumber = ?")
                             : QStringLiteral("UPDATE tbl_StaffDetail SET CampusEmisNumber = 700100003 WHERE IDNumber = ?"),
                         {Id});
            said = PageFrame::ChangedByAnotherUserText();
        }
        const QStringList before = dumpAll(tables);
        Click(page->cmdSave);
        QCOMPARE(ShownTexts(), QStringList{said});
        QCOMPARE(dumpAll(tables), before);
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
    }

    // Whatever way a Save is reached, a page saves only to the college,
    // campus and staff member it was loaded for: after the run's institution
    // or the page's staff member changed under it, its Save stores nothing
    // and says why.
    void saveRefusedWhereNotLoaded_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("change");
        QTest::newRow("3.8, another campus") << "frmPage8" << "campus";
        QTest::newRow("4.25, another campus") << "frmLecQualifications1" << "campus";
        QTest::newRow("4.25, another staff member") << "frmLecQualifications1" << "staff member";
    }
    void saveRefusedWhereNotLoaded()
    {
        QFETCH(QString, page);
        QFETCH(QString, change);
        InsertCompleteStaffMember(College, OtherCampus, Id, QStringLiteral("SMITH"));
        InsertCompleteStaffMember(College, Campus, QStringLiteral("9101015009081"), QStringLiteral("ZULU"));
        PageFrame* shown = openPage(page);
        QVERIFY(shown);
        if (page == QLatin1String("frmPage8"))
            TypeIntoCell(shown->findChild<GridSheet*>(QStringLiteral("gridNCV")), 4, 4, QStringLiteral("7"));
        else
            weTickTheFirstType(shown);
        const QStringList tables{QStringLiteral("tbl_StudentPopulationGroupNCV"), QStringLiteral("tbl_StaffQualificationType")};
        const QStringList before = dumpAll(tables);
        if (change == QLatin1String("campus"))
            UseInstitution(College, OtherCampus);
        else
            qobject_cast<StaffPage*>(shown)->EducatorId = QStringLiteral("9101015009081");
        Click(shown->cmdSave);
        QCOMPARE(ShownTexts(), QStringList{change == QLatin1String("campus")
                                               ? PageFrame::OpenedForAnotherInstitutionText()
                                               : PageFrame::OpenedForAnotherStaffMemberText()});
        QCOMPARE(dumpAll(tables), before);
        QCOMPARE(BackColour(shown->cmdSave), UnsavedYellow);
    }

    // Moving to another institution asks the pages holding unsaved edits in
    // the order they were loaded, each brought to the front as it asks; a
    // Yes drops that page's edits at once, even when a later No keeps the
    // run where it was.
    void movingAsksInTheOrderLoaded()
    {
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber IN (?, ?)"),
                     {Campus, OtherCampus});
        PageFrame* counts = openPage(QStringLiteral("frmPage8"));
        QVERIFY(counts);
        GridSheet* ncv = counts->findChild<GridSheet*>(QStringLiteral("gridNCV"));
        TypeIntoCell(ncv, 4, 4, QStringLiteral("7"));
        PageFrame* details = openPage(QStringLiteral("frmEducatorData"));
        QVERIFY(details);
        GridSheet* general = details->findChild<GridSheet*>(QStringLiteral("gridgeneral"));
        TypeIntoCell(general, 2, 3, QStringLiteral("DR"));

        // Which page is brought to the front, in order.
        QStringList raised;
        class Raised : public QObject {
        public:
            explicit Raised(QStringList& log) : mLog(log) {}
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::ZOrderChange)
                    mLog << watched->objectName();
                return false;
            }
            QStringList& mLog;
        } watcher(raised);
        auto& list = Forms::show<frmSelectCollege>();
        QVERIFY(WaitActive(&list));
        counts->installEventFilter(&watcher);
        details->installEventFilter(&watcher);
        BoxSeam::queueAnswer(MsgBox::Yes);
        BoxSeam::queueAnswer(MsgBox::No);
        continueWith(list, OtherCampus);
        counts->removeEventFilter(&watcher);
        details->removeEventFilter(&watcher);
        QCOMPARE(ShownTexts(), (QStringList{QStringLiteral("You have NOT saved your data. Are you sure you want to exit "
                                                          "without saving?"),
                                           QStringLiteral("You have not yet saved your data changes.\r\nAre you sure you "
                                                          "want to continue without saving?")}));
        QCOMPARE(raised, (QStringList{QStringLiteral("frmPage8"), QStringLiteral("frmEducatorData")}));
        QCOMPARE(gCampusEmisNumber, Campus);
        QCOMPARE(ncv->GetCellText(4, 4), QString());
        QCOMPARE(BackColour(counts->cmdSave), ButtonFaceColour);
        QCOMPARE(general->GetCellText(2, 3), QStringLiteral("DR"));
        QCOMPARE(BackColour(details->cmdSave), UnsavedYellow);
    }

    // Continue on the institution list with the institution the run already
    // has asks nothing: the page keeps its edits, still unsaved.
    void sameInstitutionAsksNothing()
    {
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                     {Campus});
        PageFrame* shown = openPage(QStringLiteral("frmPage8"));
        QVERIFY(shown);
        GridSheet* sheet = shown->findChild<GridSheet*>(QStringLiteral("gridNCV"));
        TypeIntoCell(sheet, 4, 4, QStringLiteral("7"));
        auto& list = Forms::show<frmSelectCollege>();
        QVERIFY(WaitActive(&list));
        continueWith(list, Campus);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(gCampusEmisNumber, Campus);
        QVERIFY(WaitActive(shown));
        QCOMPARE(sheet->GetCellText(4, 4), QStringLiteral("7"));
        QCOMPARE(BackColour(shown->cmdSave), UnsavedYellow);
    }

    // The window manager's close button on a page with unsaved edits asks
    // the question of the page's own leave button: No keeps the page and its
    // edits, Yes closes it. Without unsaved edits it closes at once. A page
    // closed so leads where the Menu button leads: the main menu shows, and
    // the run goes on there.
    void closeButtonAsks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");  // empty: none is asked
        const QString guard = QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?");
        const QString details = QStringLiteral("You have not yet saved your data changes.\r\nAre you sure you want to "
                                               "continue without saving?");
        QTest::newRow("institution page, No") << "frmPage2" << true << int(MsgBox::No) << guard;
        QTest::newRow("institution page, Yes") << "frmPage2" << true << int(MsgBox::Yes) << guard;
        QTest::newRow("institution page, saved") << "frmPage2" << false << 0 << "";
        QTest::newRow("count page, saved") << "frmPage8" << false << 0 << "";
        QTest::newRow("staff details, saved") << "frmEducatorData" << false << 0 << "";
        QTest::newRow("staff details, No") << "frmEducatorData" << true << int(MsgBox::No) << details;
        QTest::newRow("hostel details, No") << "frmHostels" << true << int(MsgBox::No) << guard;
    }
    void closeButtonAsks()
    {
        QFETCH(QString, page);
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(QString, question);
        PageFrame* shown = openPage(page);
        QVERIFY(shown);
        if (unsaved) {
            if (page == QLatin1String("frmEducatorData"))
                TypeIntoCell(shown->findChild<GridSheet*>(QStringLiteral("gridgeneral")), 2, 3, QStringLiteral("X"));
            else
                TypeIntoCell(shown->findChild<GridSheet*>(QStringLiteral("gridGeneralInfo")), 4, 4, QStringLiteral("X"));
            BoxSeam::queueAnswer(answer);
        }
        QPointer<PageFrame> guard(shown);
        const bool closed = CloseByWindowManager(shown);
        QCOMPARE(ShownTexts(), question.isEmpty() ? QStringList{} : QStringList{question});
        QCOMPARE(closed, answer != int(MsgBox::No));
        const QString home = QStringLiteral("frmMainMenu");
        if (closed)
            QTRY_VERIFY(ShownWindow(home));
        QCoreApplication::processEvents();
        QCOMPARE(ShownWindow(home) != nullptr, closed);
        if (!closed) {
            QVERIFY(guard && guard->isVisible());
            QVERIFY(Forms::findLoaded(typeid(*guard)) == guard);  // still the page of that name
        }
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestSaveSafety)
#include "tst_savesafety.moc"
