// Tables 2.1 and 2.2, the staff counts page, driven through its window: the
// rule between cells and codes of both grids both ways, stored codes out of
// range, the way to the staff list through the leave guard and from the
// keyboard, and both grids printed on one page.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmPage4.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The codes of each answer cell as the questionnaire lays the tables out.
// Table 2.1, columns D to K and rows 4 to 9:
// {StaffCategoryCD, GenderCD, RemunerationCD, DurationCD, AppointmentNatureCD}.
QList<int> staffCountCodes(int col, int row)
{
    static const int remuneration[] = {1, 1, 1, 1, 2, 2, 2, 2};
    static const int duration[] = {1, 1, 2, 2, 1, 1, 2, 2};
    static const int nature[] = {1, 2, 1, 2, 1, 2, 1, 2};
    static const int category[] = {1, 1, 2, 2, 3, 3};
    static const int gender[] = {1, 2, 1, 2, 1, 2};
    return {category[row - 4], gender[row - 4], remuneration[col - 4], duration[col - 4], nature[col - 4]};
}
// Table 2.2, columns C to F and rows 3 to 6: {RemunerationCD, GenderCD, DegreetypeCD}.
QList<int> lectureStaffCodes(int col, int row)
{
    static const int remuneration[] = {1, 1, 2, 2};
    static const int gender[] = {1, 2, 1, 2};
    return {remuneration[col - 3], gender[col - 3], row - 2};
}

struct Table {
    const char* name;
    QString grid;
    QStringList codeColumns;
    int col1, col2, row1, row2;
    QList<int> (*codes)(int, int);
};
const Table StaffCount{"tbl_StaffCount",
                       QStringLiteral("gridPage4_2"),
                       {"StaffCategoryCD", "GenderCD", "RemunerationCD", "DurationCD", "AppointmentNatureCD"},
                       4, 11, 4, 9, &staffCountCodes};
const Table LectureStaff{"tbl_LectureStaff",
                         QStringLiteral("gridLectureStaff"),
                         {"RemunerationCD", "GenderCD", "DegreetypeCD"},
                         3, 6, 3, 6, &lectureStaffCodes};
const Table& tableNamed(const QString& name)
{
    return name == QLatin1String(StaffCount.name) ? StaffCount : LectureStaff;
}

void insertRow(const Table& table, const QList<QVariant>& codes, const QVariant& quantity)
{
    QStringList marks(table.codeColumns.size() + 4, QStringLiteral("?"));
    QVariantList values{College, Campus};
    for (const QVariant& code : codes)
        values << code;
    values << 2012 << quantity;
    Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber, %2, SurveyYear, Quantity) "
                                "VALUES (%3)")
                     .arg(QString::fromLatin1(table.name), table.codeColumns.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(", "))),
                 values);
}

GridSheet* gridOf(frmPage4& page, const Table& table)
{
    return page.findChild<GridSheet*>(table.grid);
}

} // namespace

class TestFrmPage4 : public QObject {
    Q_OBJECT

    static void tables()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("2.1") << QString::fromLatin1(StaffCount.name);
        QTest::newRow("2.2") << QString::fromLatin1(LectureStaff.name);
    }

private slots:
    // A stand-in for the staff list, counted when cmdStaff shows it.
    void initTestCase()
    {
        RegisterPages();
        Chain::RegisterWindow(QStringLiteral("frmSelectEducator"), [this] { ++mStaffListShown; });
    }
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, Campus);
        mStaffListShown = 0;
    }
    void cleanup() { mFolder.reset(); }

    // Every answer cell typed by the user is stored with the codes of its
    // row and column; a newly opened page shows each row in its cell again.
    void cellsAndCodesBothWays_data() { tables(); }
    void cellsAndCodesBothWays()
    {
        QFETCH(QString, table);
        const Table& t = tableNamed(table);
        frmPage4* page = &Forms::show<frmPage4>();
        QVERIFY(WaitActive(page));
        QCOMPARE(page->gridPage4_2->SelectedCol(), 4);
        QCOMPARE(page->gridPage4_2->SelectedRow(), 4);
        for (int col = t.col1; col <= t.col2; ++col)
            for (int row = t.row1; row <= t.row2; ++row)
                TypeIntoCell(gridOf(*page, t), col, row, QString::number(col * 100 + row));
        Click(page->cmdSave);
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);

        const QList<QVariantList> rows =
            Rows(QStringLiteral("SELECT %1, CollegeEmisNumber, CampusEmisNumber, SurveyYear, Quantity FROM %2")
                     .arg(t.codeColumns.join(QStringLiteral(", ")), QString::fromLatin1(t.name)));
        QCOMPARE(rows.size(), (t.col2 - t.col1 + 1) * (t.row2 - t.row1 + 1));
        for (const QVariantList& r : rows) {
            const int quantity = r.last().toInt();
            QList<int> codes;
            for (int i = 0; i < t.codeColumns.size(); ++i)
                codes << r.at(i).toInt();
            QCOMPARE(codes, t.codes(quantity / 100, quantity % 100));
            QCOMPARE(r.mid(t.codeColumns.size(), 3), (QVariantList{700400100LL, 700400123LL, 2012}));
        }

        page->close();
        page = &Forms::show<frmPage4>();
        for (int col = t.col1; col <= t.col2; ++col)
            for (int row = t.row1; row <= t.row2; ++row)
                QCOMPARE(gridOf(*page, t)->GetCellText(col, row), QString::number(col * 100 + row));
    }

    // Stored codes out of their ranges land in no cell, label or total.
    void codesOutOfRangeNotShown_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariantList>("codes");
        QTest::newRow("2.1 gender 3") << "tbl_StaffCount" << QVariantList{1, 3, 1, 1, 1};
        QTest::newRow("2.1 duration 3") << "tbl_StaffCount" << QVariantList{1, 1, 1, 3, 1};
        QTest::newRow("2.1 category 4") << "tbl_StaffCount" << QVariantList{4, 1, 1, 1, 1};
        QTest::newRow("2.1 category 0") << "tbl_StaffCount" << QVariantList{0, 2, 2, 2, 2};
        QTest::newRow("2.1 remuneration 3") << "tbl_StaffCount" << QVariantList{3, 2, 3, 2, 2};
        QTest::newRow("2.1 nature 0") << "tbl_StaffCount" << QVariantList{2, 2, 2, 1, 0};
        QTest::newRow("2.1 nature null") << "tbl_StaffCount" << QVariantList{2, 2, 2, 1, QVariant()};
        QTest::newRow("2.2 degree 5") << "tbl_LectureStaff" << QVariantList{1, 1, 5};
        QTest::newRow("2.2 degree 0") << "tbl_LectureStaff" << QVariantList{2, 2, 0};
        QTest::newRow("2.2 gender 3") << "tbl_LectureStaff" << QVariantList{1, 3, 1};
        QTest::newRow("2.2 remuneration 0") << "tbl_LectureStaff" << QVariantList{0, 1, 4};
    }
    void codesOutOfRangeNotShown()
    {
        QFETCH(QString, table);
        QFETCH(QVariantList, codes);
        insertRow(tableNamed(table), codes, 77);
        frmPage4& page = Forms::get<frmPage4>();
        const QStringList before = AllCellTexts(page.gridPage4_2) + AllCellTexts(page.gridLectureStaff);
        page.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(AllCellTexts(page.gridPage4_2) + AllCellTexts(page.gridLectureStaff), before);
    }

    // cmdStaff with unsaved counts asks first: No keeps the page and its
    // counts, Yes leaves for the staff list.
    void staffPagesAskWithUnsavedCounts()
    {
        frmPage4* page = &Forms::show<frmPage4>();
        QVERIFY(WaitActive(page));
        QPointer<frmPage4> guard(page);
        TypeIntoCell(page->gridPage4_2, 5, 6, QStringLiteral("7"));
        BoxSeam::queueAnswer(MsgBox::No);
        Click(page->cmdStaff);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("Data has NOT been Saved"));
        QCOMPARE(mStaffListShown, 0);
        QVERIFY(page->isVisible());
        QCOMPARE(page->gridPage4_2->GetCellText(5, 6), QStringLiteral("7"));

        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(page->cmdStaff);
        QCOMPARE(mStaffListShown, 1);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StaffCount")), QList<QVariantList>{{0}});
    }

    // TAB from the first cell reaches cmdStaff after both grids, and Enter
    // on it leads to the staff list (nothing unsaved: no question).
    void keyboardReachesStaffPages()
    {
        frmPage4& page = Forms::show<frmPage4>();
        QVERIFY(WaitActive(&page));
        QStringList visited;
        QWidget* focus = QApplication::focusWidget();
        for (int i = 0; focus && i < 10; ++i) {
            visited << focus->objectName();
            if (visited.last() == QLatin1String("cmdStaff"))
                break;
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
        }
        QCOMPARE(visited, (QStringList{"gridPage4_2", "gridLectureStaff", "cmdStaff"}));
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(mStaffListShown, 1);
    }

    // Both grids whole on one printed page, their totals included, table
    // 2.2 below table 2.1.
    void printedOnOnePage()
    {
        insertRow(StaffCount, {3, 2, 2, 2, 2}, 4321);  // the last cell of table 2.1 (K9)
        insertRow(StaffCount, {1, 1, 1, 1, 1}, 1000);
        insertRow(LectureStaff, {2, 2, 4}, 876);        // the last cell of table 2.2 (F6)
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        frmPage4& page = Forms::show<frmPage4>();
        Click(page.cmdPrintPage);
        const QString printed = OnlyPrintedPage();
        const QStringList lines = printed.split(QLatin1Char('\n'));
        auto lineOf = [&lines](const QString& pattern, int from = 0) {
            for (int i = from; i < lines.size(); ++i)
                if (lines.at(i).contains(QRegularExpression(pattern)))
                    return i;
            return -1;
        };
        const int header = lineOf(QStringLiteral("Campus EMIS NUMBER: 700400123"));
        const int title = lineOf(QStringLiteral("Staff Count Information"));
        const int table21 = lineOf(QStringLiteral("2\\.1 ALL STAFF"));
        const int support = lineOf(QStringLiteral("2\\.1\\.3"));
        const int total21 = lineOf(QStringLiteral("^\\s*TOTAL\\b"), support);
        const int table22 = lineOf(QStringLiteral("2\\.2\\. Highest"));
        const int doctoral = lineOf(QStringLiteral("2\\.2\\.4"));
        const int total22 = lineOf(QStringLiteral("^\\s*TOTAL\\b"), doctoral);
        QVERIFY(header >= 0 && header < title && title < table21);
        QVERIFY2(table21 < support && support < total21 && total21 < table22 && table22 < doctoral
                     && doctoral < total22,
                 qPrintable(printed));
        QVERIFY2(lines.at(total21).contains(QStringLiteral("5321")), qPrintable(lines.at(total21)));
        QVERIFY2(lines.at(total22).contains(QStringLiteral("876")), qPrintable(lines.at(total22)));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
    int mStaffListShown = 0;
};

QTEST_MAIN(TestFrmPage4)
#include "tst_frmpage4.moc"
