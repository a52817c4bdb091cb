// Lines that each show one stored row (4.28 and 4.30 subject lines, 4.24
// course lines, 3.11 programme lines), driven as a user: a line typed and
// not yet saved survives a switch to another window of the program and
// back, and Save stores it; once saved, a removed line does not come back
// and the lines close up.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "pages/frmOtherProgrammes.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/SharedControls.h"
#include "staff/SubjectPage.h"
#include "staff/frmEducatorData.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <functional>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
const QString Id = QStringLiteral("8001015009087");

// One kind of line: its page opened for the staff member, where its lines
// are, the stored row of a first line, how a user enters a second one and
// empties the first, and the key of each stored line.
struct LineKind {
    std::function<PageFrame*()> open;
    std::function<GridSheet*(PageFrame*)> grid;
    int firstRow = 0;
    int keyCol = 0;
    std::function<void()> storeFirst;
    std::function<void(PageFrame*)> enterSecond;
    std::function<void(PageFrame*)> removeFirst;
    QString table;
    QString keyColumn;
    QString first;   // the key of each line as the grid shows it
    QString second;
    QString firstStored;  // and as it is stored
    QString secondStored;
};

PageFrame* openStaffPage(const QString& name, const QString& mode = QString())
{
    StaffRecord::Open(name, Id, mode);
    StaffPage* page = StaffRecord::Find(name);
    if (page && !WaitActive(page))
        qWarning("the page did not become active");
    return page;
}

void insertSubject(const QString& table, const QString& code)
{
    Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber, SubjectCode) "
                                "VALUES (?, ?, 2012, ?, ?)")
                     .arg(table),
                 {College, Campus, Id, code});
}

void pickSubject(PageFrame* page, const QString& subject)
{
    auto* subjects = qobject_cast<SubjectPage*>(page);
    QTest::mouseClick(subjects->findChild<QRadioButton*>(QStringLiteral("optNCV")), Qt::LeftButton);
    PickFromList(subjects->entry->cboSubject, subject);
    // The user's figure for the line.
    TypeIntoCell(subjects->gridSubjects, SubjectEntry::FirstFigureCol, *SubjectEntry::RowOfLine(2), QStringLiteral("5"));
}

void removeSubjectLine(PageFrame* page)
{
    auto* subjects = qobject_cast<SubjectPage*>(page);
    QTest::keyClicks(subjects->entry->txtRow, QStringLiteral("1"));
    Click(subjects->entry->cmdRemove);
}

LineKind subjectLines(const QString& page, const QString& table)
{
    LineKind kind;
    kind.open = [page] { return openStaffPage(page); };
    kind.grid = [](PageFrame* p) { return qobject_cast<SubjectPage*>(p)->gridSubjects; };
    kind.firstRow = *SubjectEntry::RowOfLine(1);
    kind.keyCol = SubjectEntry::SubjectCol;
    kind.storeFirst = [table] { insertSubject(table, QStringLiteral("012")); };
    kind.enterSecond = [](PageFrame* p) { pickSubject(p, QStringLiteral("013 Mathematics Level 3 NC(V)")); };
    kind.removeFirst = removeSubjectLine;
    kind.table = table;
    kind.keyColumn = QStringLiteral("SubjectCode");
    kind.first = QStringLiteral("012 Mathematics Level 2 NC(V)");
    kind.second = QStringLiteral("013 Mathematics Level 3 NC(V)");
    kind.firstStored = QStringLiteral("012");
    kind.secondStored = QStringLiteral("013");
    return kind;
}

LineKind kindOf(const QString& name)
{
    if (name == QLatin1String("4.28"))
        return subjectLines(QStringLiteral("frmEducatorTeaching1"), QStringLiteral("tbl_LecturerQualificationSubject"));
    if (name == QLatin1String("4.30"))
        return subjectLines(QStringLiteral("frmEducatorTeaching"), QStringLiteral("tbl_LecturerTeachingSubject"));
    LineKind kind;
    if (name == QLatin1String("4.24")) {
        kind.open = [] { return openStaffPage(QStringLiteral("frmEducatorData"), StaffPage::EditMode()); };
        kind.grid = [](PageFrame* p) { return qobject_cast<frmEducatorData*>(p)->gridTraining; };
        kind.firstRow = frmEducatorData::FirstLine;
        kind.keyCol = 2;
        kind.storeFirst = [] {
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                                        "IDNumber, CourseName, CourseHours, Serviceprovider) "
                                        "VALUES (?, ?, 2012, ?, 'First aid', 8, 'Red Cross')"),
                         {College, Campus, Id});
        };
        kind.enterSecond = [](PageFrame* p) {
            GridSheet* grid = qobject_cast<frmEducatorData*>(p)->gridTraining;
            TypeIntoCell(grid, 2, frmEducatorData::FirstLine + 1, QStringLiteral("Welding"));
            TypeIntoCell(grid, 3, frmEducatorData::FirstLine + 1, QStringLiteral("40"));
        };
        kind.removeFirst = [](PageFrame* p) {
            GridSheet* grid = qobject_cast<frmEducatorData*>(p)->gridTraining;
            for (int col = 2; col <= 4; ++col)
                EmptyCell(grid, col, frmEducatorData::FirstLine);
        };
        kind.table = QStringLiteral("tbl_StaffTraining");
        kind.keyColumn = QStringLiteral("CourseName");
        kind.first = QStringLiteral("First aid");
        kind.second = QStringLiteral("Welding");
    } else {
        kind.open = [] {
            frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
            WaitActive(&page);
            return &page;
        };
        kind.grid = [](PageFrame* p) { return qobject_cast<frmOtherProgrammes*>(p)->gridlevel5; };
        kind.firstRow = 4;
        kind.keyCol = 2;
        kind.storeFirst = [] {
            Db().execute(QStringLiteral("INSERT INTO tbl_Level5Programmes (CollegeEmisNumber, CampusEmisNumber, "
                                        "ProgrammeName, InstitutionHE, ProgrammeLevel, MaleEnrolment, SurveyYear, "
                                        "FemaleEnrolment) VALUES (?, ?, 'Diploma', 'Uni', 5, 3, 2012, 4)"),
                         {College, Campus});
        };
        kind.enterSecond = [](PageFrame* p) {
            GridSheet* grid = qobject_cast<frmOtherProgrammes*>(p)->gridlevel5;
            TypeIntoCell(grid, 2, 5, QStringLiteral("Degree"));
            TypeIntoCell(grid, 4, 5, QStringLiteral("Tech"));
        };
        kind.removeFirst = [](PageFrame* p) {
            GridSheet* grid = qobject_cast<frmOtherProgrammes*>(p)->gridlevel5;
            for (int col = 2; col <= 6; ++col)
                EmptyCell(grid, col, 4);
        };
        kind.table = QStringLiteral("tbl_Level5Programmes");
        kind.keyColumn = QStringLiteral("ProgrammeName");
        kind.first = QStringLiteral("Diploma");
        kind.second = QStringLiteral("Degree");
    }
    kind.firstStored = kind.first;
    kind.secondStored = kind.second;
    return kind;
}

QStringList storedKeys(const LineKind& kind)
{
    QStringList keys;
    for (const QVariantList& row : Rows(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(kind.keyColumn, kind.table)))
        keys << row.first().toString();
    return keys;
}

QStringList shownKeys(const LineKind& kind, PageFrame* page)
{
    GridSheet* grid = kind.grid(page);
    return {grid->GetCellText(kind.keyCol, kind.firstRow), grid->GetCellText(kind.keyCol, kind.firstRow + 1)};
}

}  // namespace

class TestStoredLines : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        InsertCompleteStaffMember(College, Campus, Id, QStringLiteral("SMITH"));
    }
    void cleanup() { mFolder.reset(); }

    void typedLineSurvivesAWindowSwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("4.28 subject line") << "4.28";
        QTest::newRow("4.30 subject line") << "4.30";
        QTest::newRow("4.24 course") << "4.24";
        QTest::newRow("3.11 programme line") << "3.11";
    }
    void typedLineSurvivesAWindowSwitch()
    {
        QFETCH(QString, kind);
        const LineKind lines = kindOf(kind);
        lines.storeFirst();
        PageFrame* page = lines.open();
        QVERIFY(page);
        QCOMPARE(shownKeys(lines, page), (QStringList{lines.first, QString()}));

        // Typed, then away to another window and back: the stored line and
        // the typed one both show, and the page is still unsaved.
        lines.enterSecond(page);
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        QVERIFY(SwitchAwayAndBack(page));
        QCOMPARE(shownKeys(lines, page), (QStringList{lines.first, lines.second}));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(storedKeys(lines), (QStringList{lines.firstStored, lines.secondStored}));

        // The first line emptied and saved stays gone after a switch; the
        // lines close up.
        lines.removeFirst(page);
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QVERIFY(SwitchAwayAndBack(page));
        QCOMPARE(shownKeys(lines, page), (QStringList{lines.second, QString()}));
        QCOMPARE(storedKeys(lines), QStringList{lines.secondStored});
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestStoredLines)
#include "tst_storedlines.moc"
