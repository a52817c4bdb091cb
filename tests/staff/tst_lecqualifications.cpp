// The qualification-type pages: the rule between check boxes and codes both
// ways on both parts, and the pages driven as a user: the load that ticks and
// highlights, Save by each part's code range, 4.26 and 4.27 on part 2,
// another staff member, the prints and the ways between the pages.
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "staff/frmEducatorData.h"
#include "staff/frmLecQualifications.h"
#include "staff/frmSelectEducator.h"

#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
constexpr double OtherCampus = 700400124;
const QString StaffA = QStringLiteral("8001015009087");
const QString StaffB = QStringLiteral("O'NEIL-P123");  // a passport number with an apostrophe

// A stored qualification type of a staff member (survey year 2012).
void storeType(const QString& id, int code, const QString& trade = QString(), int experience = 0,
               double campus = Campus)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffQualificationType (CollegeEmisNumber, CampusEmisNumber, "
                                "SurveyYear, IDNumber, qualificationTypeCD, tradedescription, qualificationother, "
                                "workplaceexperience) VALUES (?, ?, 2012, ?, ?, ?, ?, ?)"),
                 {College, campus, id, code, trade, code < 30 ? QStringLiteral("0") : QString(), experience});
}

// The stored rows of a staff member, by code: code, trade, other, experience,
// college, campus.
QList<QVariantList> typesOf(const QString& id)
{
    return Rows(QStringLiteral("SELECT qualificationTypeCD, tradedescription, qualificationother, workplaceexperience, "
                               "CollegeEmisNumber, CampusEmisNumber FROM tbl_StaffQualificationType "
                               "WHERE IDNumber = ? AND SurveyYear = 2012 ORDER BY qualificationTypeCD"),
                {id});
}

QList<int> codesOf(const QString& id)
{
    QList<int> codes;
    for (const QVariantList& row : typesOf(id))
        codes << row.at(0).toInt();
    return codes;
}

// The page of a part opened for a staff member as the staff list opens it.
LecQualificationsPage* openPart(int part, const QString& id)
{
    const QString name = part == 1 ? QStringLiteral("frmLecQualifications1") : QStringLiteral("frmLecQualifications2");
    if (!StaffRecord::Open(name, id))
        return nullptr;
    auto* page = static_cast<LecQualificationsPage*>(StaffRecord::Find(name));
    if (page && !WaitActive(page))
        qWarning("the page did not become active");
    return page;
}

// The codes whose boxes are ticked, and those whose descriptions are highlighted.
QList<int> ticked(LecQualificationsPage* page)
{
    QList<int> codes;
    for (const GridCell& cell : QualificationTypes::CheckCells(page->part()))
        if (page->gridQual->GetCellText(cell.col, cell.row) == QLatin1String("1"))
            codes << QualificationTypes::CodesAt(page->part(), cell).at(0);
    return codes;
}

QList<int> highlighted(LecQualificationsPage* page)
{
    QList<int> codes;
    for (const GridCell& cell : QualificationTypes::CheckCells(page->part())) {
        page->gridQual->CursorCol(2);
        page->gridQual->CursorRow(cell.row);
        if (page->gridQual->CellBackColour() == UnsavedYellow)
            codes << QualificationTypes::CodesAt(page->part(), cell).at(0);
    }
    return codes;
}

void clickType(LecQualificationsPage* page, int code)
{
    const std::optional<GridCell> cell = QualificationTypes::CellFor(page->part(), {code});
    QVERIFY(cell);
    ClickCell(page->gridQual, cell->col, cell->row);
}

QString cellText(LecQualificationsPage* page, GridCell cell)
{
    return page->gridQual->GetCellText(cell.col, cell.row);
}

const QualificationPart& partOf(int number)
{
    return number == 1 ? QualificationTypes::Part1() : QualificationTypes::Part2();
}

}  // namespace

class TestLecQualifications : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        // Both listed at the campus: a staff page saves only a listed staff member.
        InsertStaffMember(College, Campus, StaffA, QStringLiteral("ADAMS"));
        InsertStaffMember(College, Campus, StaffB, QStringLiteral("BAKER"));
    }
    void cleanup() { mFolder.reset(); }

    // The first and last code of each block of rows.
    void codeToRow_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        const int table[][3] = {{1, 1, 3},   {1, 2, 4},   {1, 3, 6},   {1, 15, 18}, {1, 16, 20}, {1, 19, 23},
                                {1, 20, 25}, {1, 29, 34}, {2, 30, 3},  {2, 34, 7},  {2, 35, 9},  {2, 42, 16}};
        for (const auto& c : table)
            QTest::addRow("part %d code %d", c[0], c[1]) << c[0] << c[1] << c[2];
    }
    void codeToRow()
    {
        QFETCH(int, part);
        QFETCH(int, code);
        QFETCH(int, row);
        const std::optional<GridCell> cell = QualificationTypes::CellFor(partOf(part), {code});
        QVERIFY(cell);
        QCOMPARE(*cell, (GridCell{3, row}));
        QCOMPARE(QualificationTypes::CodesAt(partOf(part), *cell), Codes{code});
    }

    // Every code of a part has its own check box, on the row whose column A
    // shows that code; every check box of the grid is one of them; codes
    // outside the part have none.
    void bothWays_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("part 1") << 1;
        QTest::newRow("part 2") << 2;
    }
    void bothWays()
    {
        QFETCH(int, part);
        const QualificationPart& p = partOf(part);
        GridSheet grid(QStringLiteral("gridQual"));
        grid.applyLayout(QualificationTypes::Layout(p));
        QCOMPARE(grid.maxRows(), p.rows);

        const QVector<GridCell> checks = QualificationTypes::CheckCells(p);
        QCOMPARE(checks.size(), p.lastCode - p.firstCode + 1);
        for (const GridCell& cell : checks) {
            const Codes codes = QualificationTypes::CodesAt(p, cell);
            QCOMPARE(grid.GetCellText(1, cell.row), QString::number(codes.at(0)));
            QCOMPARE(QualificationTypes::CellFor(p, codes), std::optional<GridCell>(cell));
        }
        for (int code : {-1, 0, p.firstCode - 1, p.lastCode + 1, 99})
            QVERIFY2(!QualificationTypes::CellFor(p, {code}), qPrintable(QString::number(code)));
        QVERIFY(!QualificationTypes::CellFor(p, {p.firstCode, p.firstCode}));

        // The cells that take input: the check boxes, and on part 2 the trade and the experience.
        QVector<GridCell> open;
        for (int row = 1; row <= grid.maxRows(); ++row)
            for (int col = 1; col <= grid.maxCols(); ++col) {
                grid.CursorCol(col);
                grid.CursorRow(row);
                if (!grid.CellLocked())
                    open.append({col, row});
            }
        QVector<GridCell> expected = checks;
        if (part == 2)
            expected << QualificationTypes::Trade << QualificationTypes::Experience;
        QCOMPARE(open, expected);
    }

    // A staff member's stored types 5 and 33 (saved under another campus):
    // each part ticks and highlights its own, part 2 shows the trade and
    // experience; the captions name the staff member.
    void loadTicksAndHighlights()
    {
        storeType(StaffA, 5, QString(), 0, OtherCampus);
        storeType(StaffA, 33, QStringLiteral("Fitter's mate"), 2, OtherCampus);
        LecQualificationsPage* one = openPart(1, StaffA);
        QVERIFY(one);
        QCOMPARE(ticked(one), QList<int>{5});
        QCOMPARE(highlighted(one), QList<int>{5});
        const QString caption = QStringLiteral("Lecturer Qualifications  ID Number:  ") + StaffA;
        QCOMPARE(one->windowTitle(), caption);
        QCOMPARE(BackColour(one->cmdSave), ButtonFaceColour);
        one->close();

        LecQualificationsPage* two = openPart(2, StaffA);
        QVERIFY(two);
        QCOMPARE(ticked(two), QList<int>{33});
        QCOMPARE(highlighted(two), QList<int>{33});
        QCOMPARE(cellText(two, QualificationTypes::Trade), QStringLiteral("Fitter's mate"));
        QCOMPARE(cellText(two, QualificationTypes::Experience), QStringLiteral("2"));
        QCOMPARE(two->windowTitle(), caption);

        // Unticking a stored type and saving removes its row; its
        // description stays highlighted.
        clickType(two, 33);
        QCOMPARE(BackColour(two->cmdSave), UnsavedYellow);
        Click(two->cmdSave);
        QCOMPARE(BackColour(two->cmdSave), ButtonFaceColour);
        QCOMPARE(codesOf(StaffA), QList<int>{5});
        QCOMPARE(highlighted(two), QList<int>{33});
    }

    // Saving one part rewrites its own code range of the staff member and
    // year, and leaves the other part's rows, other staff and other years;
    // each part's range ends where the other's begins (29 | 30).
    void saveKeepsTheOtherPart_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QList<int>>("storedTypes");  // the staff member's, at another campus
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> stored{5, 33, 42};
        QTest::newRow("part 1") << 1 << stored << QList<int>{1, 29, 5} << QList<int>{1, 29, 33, 42};
        QTest::newRow("part 2") << 2 << stored << QList<int>{30, 42, 33} << QList<int>{5, 30};
        QTest::newRow("part 1 keeps part 2's first") << 1 << QList<int>{5, 30} << QList<int>{1} << QList<int>{1, 5, 30};
        QTest::newRow("part 2 keeps part 1's last") << 2 << QList<int>{29, 33} << QList<int>{30} << QList<int>{29, 30, 33};
    }
    void saveKeepsTheOtherPart()
    {
        QFETCH(int, part);
        QFETCH(QList<int>, storedTypes);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, expected);
        for (int code : storedTypes)
            storeType(StaffA, code, code > 29 ? QStringLiteral("Welder") : QString(), code > 29 ? 1 : 0, OtherCampus);
        storeType(StaffB, 7);
        storeType(StaffB, 35);
        Db().execute(QStringLiteral("UPDATE tbl_StaffQualificationType SET SurveyYear = 2011 WHERE IDNumber = ?"), {StaffB});
        const QList<QVariantList> others = Rows(QStringLiteral("SELECT * FROM tbl_StaffQualificationType WHERE IDNumber = ?"), {StaffB});

        LecQualificationsPage* page = openPart(part, StaffA);
        QVERIFY(page);
        for (int code : clicks)
            clickType(page, code);
        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(codesOf(StaffA), expected);
        for (const QVariantList& row : typesOf(StaffA)) {
            const int code = row.at(0).toInt();
            const bool own = part == 1 ? code < 30 : code > 29;
            // Rows written now carry this college and campus and the part's constants.
            QCOMPARE(row.at(5).toDouble(), own ? Campus : OtherCampus);
            if (code < 30)
                QCOMPARE((QVariantList{row.at(1), row.at(2), row.at(3)}), (QVariantList{QString(), QStringLiteral("0"), 0}));
            else if (!own)
                QCOMPARE(row.at(1).toString(), QStringLiteral("Welder"));
        }
        QCOMPARE(Rows(QStringLiteral("SELECT * FROM tbl_StaffQualificationType WHERE IDNumber = ?"), {StaffB}), others);
    }

    // 4.26 and 4.27 are stored on every ticked type of part 2, whichever it
    // is, and nowhere when none is ticked; typing them is an unsaved edit.
    void tradeAndExperience_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QString>("trade");
        QTest::addColumn<QString>("experience");
        QTest::newRow("38 and 40") << QList<int>{38, 40} << "Fitter's mate" << "2";
        QTest::newRow("one type, experience not answered") << QList<int>{30} << "Electrician" << "";
        QTest::newRow("none ticked") << QList<int>{} << "Electrician" << "1";
    }
    void tradeAndExperience()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QString, trade);
        QFETCH(QString, experience);
        LecQualificationsPage* page = openPart(2, StaffB);
        QVERIFY(page);
        TypeIntoCell(page->gridQual, QualificationTypes::Trade.col, QualificationTypes::Trade.row, trade);
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        if (!experience.isEmpty())
            TypeIntoCell(page->gridQual, QualificationTypes::Experience.col, QualificationTypes::Experience.row, experience);
        for (int code : clicks)
            clickType(page, code);
        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        const QList<QVariantList> rows = typesOf(StaffB);
        QCOMPARE(rows.size(), clicks.size());
        for (const QVariantList& row : rows) {
            QVERIFY(clicks.contains(row.at(0).toInt()));
            QCOMPARE((QVariantList{row.at(1), row.at(2), row.at(3)}),
                     (QVariantList{trade, QString(), experience.toInt()}));
        }
        // Opened again: what was stored, and nothing where nothing was.
        page->close();
        page = openPart(2, StaffB);
        QCOMPARE(cellText(page, QualificationTypes::Trade), clicks.isEmpty() ? QString() : trade);
        QCOMPARE(cellText(page, QualificationTypes::Experience), clicks.isEmpty() ? QString() : experience);
    }

    // A page pointed at another staff member shows only that one's answers,
    // names that one, and stores only that one's ticks; also when it said
    // the first was no longer listed (that refusal was the first's).
    void repointedToAnother_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<bool>("firstGone");
        QTest::newRow("part 1") << 1 << false;
        QTest::newRow("part 2") << 2 << false;
        QTest::newRow("part 1, the first no longer listed") << 1 << true;
    }
    void repointedToAnother()
    {
        QFETCH(int, part);
        QFETCH(bool, firstGone);
        const int a1 = part == 1 ? 5 : 33, a2 = part == 1 ? 20 : 38, b = part == 1 ? 7 : 41;
        storeType(StaffA, a1, QStringLiteral("Welder"), 2);
        storeType(StaffA, a2, QStringLiteral("Welder"), 2);
        storeType(StaffB, b);
        LecQualificationsPage* page = openPart(part, StaffA);
        QVERIFY(page);
        QCOMPARE(ticked(page), (QList<int>{a1, a2}));
        if (firstGone) {
            // Another program changes the first one's ID; back on the page,
            // it says so.
            Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET IDNumber = '7001015009088' WHERE IDNumber = ?"),
                         {StaffA});
            QVERIFY(SwitchAwayAndBack(page));
            QCOMPARE(ShownTexts(), QStringList{StaffPage::GoneText(StaffA)});
            BoxSeam::clear();
        }

        // As from the staff list, which is active when it re-points the page.
        QVERIFY(WaitActive(&Forms::show<frmSelectEducator>()));
        QVERIFY(StaffRecord::Open(QString::fromLatin1(page->part().page), StaffB));
        QVERIFY(WaitActive(page));
        QCOMPARE(page->EducatorId, StaffB);
        QCOMPARE(page->windowTitle(), QStringLiteral("Lecturer Qualifications  ID Number:  ") + StaffB);
        QCOMPARE(ticked(page), QList<int>{b});
        QCOMPARE(highlighted(page), QList<int>{b});
        if (part == 2) {
            QCOMPARE(cellText(page, QualificationTypes::Trade), QString());
            QCOMPARE(cellText(page, QualificationTypes::Experience), QString());
        }
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(codesOf(StaffB), QList<int>{b});
        QCOMPARE(codesOf(StaffA), (QList<int>{a1, a2}));
    }

    // A Save that fails is reported, changes nothing and leaves the page unsaved.
    void failedSave()
    {
        storeType(StaffA, 5);
        LecQualificationsPage* page = openPart(1, StaffA);
        QVERIFY(page);
        clickType(page, 6);
        Db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_StaffQualificationType "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Click(page->cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().at(0).text.contains(QStringLiteral("frmLecQualifications1")));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        QCOMPARE(codesOf(StaffA), QList<int>{5});
    }

    // Print Page: the staff member's line and the whole grid on one page.
    // The whole-record members: part 1 ends its page, part 2 does not.
    void print()
    {
        storeType(StaffB, 3);
        storeType(StaffB, 38, QStringLiteral("Boilermaker"), 2);
        LecQualificationsPage* page = openPart(2, StaffB);
        QVERIFY(page);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        Click(page->cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Staff Details: ") + StaffB));
        QVERIFY(!text.contains(QStringLiteral("EMIS")));
        QVERIFY(text.contains(QStringLiteral("Boilermaker")));
        for (const QualificationTypes::Line& line : QualificationTypes::Lines(page->part()))
            QVERIFY2(text.contains(QString::fromUtf8(line.text).section(QLatin1Char('\n'), 0, 0).trimmed().left(30)), line.text);
        page->close();

        PrinterSeam::clear();
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("record-%1.pdf")));
        PrinterDialog cd1;
        cd1.ShowPrinterDialog();
        auto& one = Forms::get<frmLecQualifications1>();
        auto& two = Forms::get<frmLecQualifications2>();
        for (LecQualificationsPage* p : {static_cast<LecQualificationsPage*>(&one), static_cast<LecQualificationsPage*>(&two)}) {
            p->EducatorId = StaffB;
            p->Form_Activate();
        }
        one.PrintAll1();
        two.PrintAll2();
        QVERIFY(Printer::instance().JobActive());
        Printer::instance().EndPrintJob();
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages.at(0).contains(QString::fromUtf8(QualificationTypes::Lines(QualificationTypes::Part1()).last().text)));
        QVERIFY(pages.at(1).contains(QStringLiteral("Boilermaker")));
        QVERIFY(!pages.join(QString()).contains(QStringLiteral("Staff Details")));
    }

    // Next and Previous between the parts for the same staff member, Staff
    // List to the list, each through the leave question while unsaved; the
    // staff list's "Staff Qualifications" and the details page's Next open part 1.
    void waysBetweenPages()
    {
        LecQualificationsPage* one = openPart(1, StaffA);
        QVERIFY(one);
        QVERIFY(!one->cmdPrevious->isVisible());
        QCOMPARE(one->cmdMenu->text(), QStringLiteral("Staff List"));
        clickType(one, 1);
        BoxSeam::queueAnswer(MsgBox::No);
        ClickCaption(one, QStringLiteral("Next"));
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(one->isVisible());
        BoxSeam::queueAnswer(MsgBox::Yes);
        ClickCaption(one, QStringLiteral("Next"));
        QVERIFY(!Forms::find<frmLecQualifications1>());
        auto* two = Forms::find<frmLecQualifications2>();
        QVERIFY(two && two->isVisible());
        QCOMPARE(two->EducatorId, StaffA);
        auto* list = two->findChild<QPushButton*>(QStringLiteral("cmdEducatorList"));
        QVERIFY(list && list->text() == QStringLiteral("Staff List"));

        ClickCaption(two, QStringLiteral("Previous"));
        QVERIFY(Forms::find<frmLecQualifications1>());
        QCOMPARE(Forms::find<frmLecQualifications1>()->EducatorId, StaffA);
        Forms::find<frmLecQualifications1>()->close();
        two = &Forms::show<frmLecQualifications2>();
        Click(two->findChild<QPushButton*>(QStringLiteral("cmdEducatorList")));
        QVERIFY(!Forms::find<frmLecQualifications2>());
        auto* educators = Forms::find<frmSelectEducator>();
        QVERIFY(educators && educators->isVisible());

        QVERIFY(WaitActive(educators));
        const QModelIndex first = educators->gridEducator->model()->index(0, 0);
        QTest::mouseClick(educators->gridEducator->viewport(), Qt::LeftButton, {},
                          educators->gridEducator->visualRect(first).center());
        Click(educators->cmdSpecialisation);
        QVERIFY(Forms::find<frmLecQualifications1>());
        QCOMPARE(Forms::find<frmLecQualifications1>()->EducatorId, StaffA);
        Forms::find<frmLecQualifications1>()->close();

        QVERIFY(StaffRecord::Open(QStringLiteral("frmEducatorData"), StaffA, QStringLiteral("Edit")));
        auto* details = Forms::find<frmEducatorData>();
        QVERIFY(details && WaitActive(details));
        Click(details->cmdNext);
        QVERIFY(Forms::find<frmLecQualifications1>());
        QCOMPARE(Forms::find<frmLecQualifications1>()->EducatorId, StaffA);
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestLecQualifications)
#include "tst_lecqualifications.moc"
