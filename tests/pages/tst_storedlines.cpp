// Lines that each show one stored row (4.28 and 4.30 subject lines, 4.24
// course lines, 3.11 programme lines, 3.19 country lines), driven as a user: a line typed and
// not yet saved survives a switch to another window of the program and
// back, and Save stores it; once saved, a removed line does not come back
// and the lines close up.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "pages/frmOtherProgrammes.h"
#include "pages/frmPage13.h"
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
    // The line's cell that shows its stored key (the hidden code of a
    // subject line), its last cell, and its cells the user types figures into.
    int storedKeyCol = 0;
    int lastCol = 0;
    QList<int> figureCols;
    // The user gives the first line another key, and what then shows and is stored.
    std::function<void(PageFrame*)> renameFirst;
    QString renamedStored;
    // What Save says of a line with figures and no key (line 2).
    QString incompleteSecond;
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
    const int figures = table == QLatin1String("tbl_LecturerTeachingSubject") ? 3 : 2;
    for (int i = 0; i < figures; ++i)
        kind.figureCols << SubjectEntry::FirstFigureCol + i;
    kind.storedKeyCol = SubjectEntry::FirstFigureCol + figures;
    kind.lastCol = kind.storedKeyCol;
    kind.renameFirst = [](PageFrame* p) {
        // Line 1 removed and another subject picked into it.
        removeSubjectLine(p);
        auto* subjects = qobject_cast<SubjectPage*>(p);
        QTest::mouseClick(subjects->findChild<QRadioButton*>(QStringLiteral("optNCV")), Qt::LeftButton);
        PickFromList(subjects->entry->cboSubject, QStringLiteral("013 Mathematics Level 3 NC(V)"));
    };
    kind.renamedStored = QStringLiteral("013");
    kind.incompleteSecond = QStringLiteral("Line 2 has figures but no subject; they were not saved.");
    return kind;
}

LineKind kindOf(const QString& name)
{
    if (name == QLatin1String("4.28"))
        return subjectLines(QStringLiteral("frmEducatorTeaching1"), QStringLiteral("tbl_LecturerQualificationSubject"));
    if (name == QLatin1String("4.30"))
        return subjectLines(QStringLiteral("frmEducatorTeaching"), QStringLiteral("tbl_LecturerTeachingSubject"));
    LineKind kind;
    if (name == QLatin1String("3.19")) {
        // The boarders' country lines. The stored line's male count was
        // empty: it was stored as 0 and loads as "0". Emptying the country
        // and the female count leaves a line of zeros, which is no line.
        kind.open = [] {
            frmPage13& page = Forms::show<frmPage13>();
            WaitActive(&page);
            return &page;
        };
        kind.grid = [](PageFrame* p) { return qobject_cast<frmPage13*>(p)->gridPage13_1; };
        kind.firstRow = frmPage13::FirstCountryRow;
        kind.keyCol = frmPage13::CountryCol;
        kind.storeFirst = [] {
            Db().execute(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, "
                                        "Country, MaleEnrolment, FemaleEnrolment, SurveyYear) "
                                        "VALUES (?, ?, 'Lesotho', 0, 4, 2012)"),
                         {College, Campus});
        };
        kind.enterSecond = [](PageFrame* p) {
            GridSheet* grid = qobject_cast<frmPage13*>(p)->gridPage13_1;
            TypeIntoCell(grid, frmPage13::CountryCol, frmPage13::FirstCountryRow + 1, QStringLiteral("Botswana"));
            TypeIntoCell(grid, frmPage13::MaleCol, frmPage13::FirstCountryRow + 1, QStringLiteral("7"));
        };
        kind.removeFirst = [](PageFrame* p) {
            GridSheet* grid = qobject_cast<frmPage13*>(p)->gridPage13_1;
            EmptyCell(grid, frmPage13::CountryCol, frmPage13::FirstCountryRow);
            EmptyCell(grid, frmPage13::FemaleCol, frmPage13::FirstCountryRow);
        };
        kind.table = QStringLiteral("tbl_StudentBoarders");
        kind.keyColumn = QStringLiteral("Country");
        kind.first = QStringLiteral("Lesotho");
        kind.second = QStringLiteral("Botswana");
        kind.lastCol = frmPage13::FemaleCol;
        kind.figureCols = {frmPage13::MaleCol, frmPage13::FemaleCol};
    } else if (name == QLatin1String("4.24")) {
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
        kind.lastCol = 4;
        kind.figureCols = {3, 4};
        kind.renameFirst = [](PageFrame* p) {
            TypeIntoCell(qobject_cast<frmEducatorData*>(p)->gridTraining, 2, frmEducatorData::FirstLine,
                         QStringLiteral("First aid level 2"));
        };
        kind.renamedStored = QStringLiteral("First aid level 2");
        kind.incompleteSecond = QStringLiteral("Line 4.24.2 needs the name of the course; it was not saved.");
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
        kind.lastCol = 6;
        kind.figureCols = {3, 5, 6};  // level, male, female
        kind.renameFirst = [](PageFrame* p) {
            TypeIntoCell(qobject_cast<frmOtherProgrammes*>(p)->gridlevel5, 2, 4, QStringLiteral("Diploma level 5"));
        };
        kind.renamedStored = QStringLiteral("Diploma level 5");
        kind.incompleteSecond = QStringLiteral("Line 3.11.2 needs the name of the programme and of the institution; it "
                                               "was not saved.");
    }
    if (!kind.storedKeyCol)
        kind.storedKeyCol = kind.keyCol;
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

// The stored key of every line that shows one, from the first line down.
QStringList shownStoredKeys(const LineKind& kind, PageFrame* page)
{
    GridSheet* grid = kind.grid(page);
    QStringList keys;
    for (int row = kind.firstRow; row < kind.firstRow + 5; ++row)
        if (!grid->GetCellText(kind.storedKeyCol, row).isEmpty())
            keys << grid->GetCellText(kind.storedKeyCol, row);
    return keys;
}

// Every row of the kind's table whole, in the order stored.
QList<QVariantList> storedRows(const LineKind& kind)
{
    return Rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(kind.table));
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
        QTest::newRow("3.19: a loaded line cleared to zeros saves as no line") << "3.19";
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
        // lines close up, and the other line is stored as it was.
        const QList<QVariantList> others = storedRows(lines).mid(1);
        lines.removeFirst(page);
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QVERIFY(SwitchAwayAndBack(page));
        QCOMPARE(shownKeys(lines, page), (QStringList{lines.second, QString()}));
        QCOMPARE(storedKeys(lines), QStringList{lines.secondStored});
        QCOMPARE(storedRows(lines), others);
    }

    // A line the user removed or renamed, unsaved, then away to another
    // window and back: the stored line neither comes back nor shows twice,
    // and Save stores what shows. Two stored rows of one key fill two lines
    // (a subject's code shows once).
    void lineEditSurvivesASwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("edit");
        for (const char* kind : {"4.28", "4.24", "3.11"})
            for (const char* edit : {"remove", "rename", "key stored twice"})
                QTest::newRow((QByteArray(kind) + ", " + edit).constData())
                    << QString::fromLatin1(kind) << QString::fromLatin1(edit);
    }
    void lineEditSurvivesASwitch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, edit);
        const LineKind lines = kindOf(kind);
        lines.storeFirst();
        const bool twice = edit == QLatin1String("key stored twice");
        if (twice)
            lines.storeFirst();
        PageFrame* page = lines.open();
        QVERIFY(page);

        QStringList expected{lines.firstStored};
        if (twice && kind != QLatin1String("4.28"))
            expected << lines.firstStored;
        if (edit == QLatin1String("remove")) {
            lines.removeFirst(page);
            expected.clear();
        } else if (edit == QLatin1String("rename")) {
            lines.renameFirst(page);
            expected = QStringList{lines.renamedStored};
        }
        QCOMPARE(shownStoredKeys(lines, page), expected);
        QVERIFY(SwitchAwayAndBack(page));
        QCOMPARE(shownStoredKeys(lines, page), expected);
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(storedKeys(lines), expected);
        QVERIFY(SwitchAwayAndBack(page));
        QCOMPARE(shownStoredKeys(lines, page), expected);
    }

    // A line with a figure in any one of its cells but no key (no course,
    // no subject, no programme and institution) is not stored and not
    // dropped either: Save stores the rest, names the line, and the page
    // stays unsaved with the figure still shown.
    void incompleteLineNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("figure");  // the index of the figure cell typed into
        QTest::newRow("4.24 hours") << "4.24" << 0;
        QTest::newRow("4.24 service provider (the last cell)") << "4.24" << 1;
        QTest::newRow("4.28 experience") << "4.28" << 0;
        QTest::newRow("4.28 training (the last figure)") << "4.28" << 1;
        QTest::newRow("4.30 training (the last figure)") << "4.30" << 2;
        QTest::newRow("3.11 level") << "3.11" << 0;
        QTest::newRow("3.11 male") << "3.11" << 1;
        QTest::newRow("3.11 female (the last cell)") << "3.11" << 2;
    }
    void incompleteLineNamed()
    {
        QFETCH(QString, kind);
        QFETCH(int, figure);
        const LineKind lines = kindOf(kind);
        lines.storeFirst();
        PageFrame* page = lines.open();
        QVERIFY(page);
        GridSheet* grid = lines.grid(page);
        const int col = lines.figureCols.at(figure);
        TypeIntoCell(grid, col, lines.firstRow + 1, QStringLiteral("5"));
        Click(page->cmdSave);
        QCOMPARE(ShownTexts(), QStringList{lines.incompleteSecond});
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        QCOMPARE(storedKeys(lines), QStringList{lines.firstStored});  // the rest is stored
        QCOMPARE(grid->GetCellText(col, lines.firstRow + 1), QStringLiteral("5"));
    }

    // Save without an edit stores every stored line back whole: every
    // column of every row (the service provider, the institution, every
    // figure) is what it was.
    void unchangedSaveKeepsEveryColumn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("4.24 course") << "4.24";
        QTest::newRow("4.28 subject line") << "4.28";
        QTest::newRow("3.11 programme line") << "3.11";
    }
    void unchangedSaveKeepsEveryColumn()
    {
        QFETCH(QString, kind);
        const LineKind lines = kindOf(kind);
        lines.storeFirst();
        if (kind == QLatin1String("4.28"))
            Db().execute(QStringLiteral("UPDATE tbl_LecturerQualificationSubject SET TeachingExperience = 6, "
                                        "TrainingYears = 2"));
        else if (kind == QLatin1String("4.24"))
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, "
                                        "SurveyYear, IDNumber, CourseName, CourseHours, Serviceprovider) "
                                        "VALUES (?, ?, 2012, ?, 'Welding', 40, 'Weld SETA')"),
                         {College, Campus, Id});
        const QList<QVariantList> before = storedRows(lines);
        PageFrame* page = lines.open();
        QVERIFY(page);
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(storedRows(lines), before);
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestStoredLines)
#include "tst_storedlines.moc"
