// The NC(V) level pages (tables 3.8 to 3.10), driven through their windows:
// the rule between cells and codes both ways on every answer cell, the
// control total and its colours, and the page printed without being shown.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage8.h"
#include "pages/frmPage9.h"
#include "pages/frmPage9_1.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The page's object name selects the form. With show the form comes from Forms::show, otherwise
// from Forms::get without being shown. Any name other than the first two gives frmPage9_1. The
// casts give the conditional operator one common result type.
NcvLevelPage& page(const QString& name, bool show)
{
    if (name == QLatin1String("frmPage8"))
        return show ? static_cast<NcvLevelPage&>(Forms::show<frmPage8>()) : Forms::get<frmPage8>();
    if (name == QLatin1String("frmPage9"))
        return show ? static_cast<NcvLevelPage&>(Forms::show<frmPage9>()) : Forms::get<frmPage9>();
    return show ? static_cast<NcvLevelPage&>(Forms::show<frmPage9_1>()) : Forms::get<frmPage9_1>();
}

// The rule as the questionnaire states it: ProgrammeNCVCD = row - 3, the
// population group (column - 2) div 2, male in the even column.
struct Expected {
    int programme, group, gender;
};
// For example, I20 is column 9, row 20. That gives programme 17, group (9 - 2) / 2 = 3 and gender
// 2, because the column is odd.
Expected codesOfCell(int col, int row)
{
    return {row - 3, (col - 2) / 2, col % 2 == 0 ? 1 : 2};
}

// This writes straight through Db() with the fixed college and survey year 2012. The campus can be
// overridden to seed another campus's row.
void insertNcv(int type, int programme, int group, int gender, const QVariant& quantity, double campus = Campus)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentPopulationGroupNCV (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeNCVCD, PopulationGroupCD, GenderCD, SurveyYear, "
                                "Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {College, campus, type, programme, group, gender, 2012, quantity});
}

// These rows feed the control total. controlTotalColours shows that it adds up every duration and
// gender of the type: 70 + 50 = 120, then a duration-2 row raises it to 125.
void insertRegistration(int type, int duration, int gender, int quantity)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, GenderCD, SurveyYear, Quantity) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {College, Campus, type, duration, gender, 2012, quantity});
}

// The function moves the grid's cursor to the cell and reads that cell's back colour, leaving the
// cursor there. The default cell is N23 (column 14, row 23), the grand total.
Bgr grandTotalColour(GridSheet* grid, int col = 14, int row = 23)
{
    grid->CursorCol(col);
    grid->CursorRow(row);
    return grid->CellBackColour();
}

} // namespace

class TestNcvLevelPages : public QObject {
    Q_OBJECT

    static void pages()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("boxLabel");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("printTitle");
        QTest::newRow("3.8") << "frmPage8" << 9 << "gridNCV" << "txtL2" << "Control Total: Table 2.5.9: Level 2"
                             << "3.8" << " Student Information";
        QTest::newRow("3.9") << "frmPage9" << 10 << "gridNCV" << "txtL3" << "Control Total: Table 2.5.10: Level 3"
                             << "3.9" << "  Student Information";
        QTest::newRow("3.10") << "frmPage9_1" << 11 << "gridPage8_2" << "txtL4"
                              << "Control Total: Table 2.5.11: Level 4" << "3.10" << "  Student Information";
    }

private slots:
    void furniture_data() { pages(); }
    void furniture()
    {
        QFETCH(QString, name);
        QFETCH(QString, gridName);
        QFETCH(QString, boxName);
        QFETCH(QString, boxLabel);
        QFETCH(QString, number);
        QFETCH(QString, printTitle);
        InstitutionFolder folder(College, Campus);
        // The page is only fetched, not shown. Its title must already carry the folder's campus
        // number.
        NcvLevelPage& p = page(name, false);
        QCOMPARE(p.objectName(), name);
        QCOMPARE(p.windowTitle(), QStringLiteral(" EKZ ANNUAL Survey -  Emis Number : 700400123"));
        auto* grid = p.findChild<GridSheet*>(gridName);
        QVERIFY(grid);
        QCOMPARE(grid->index(), 1);
        QCOMPARE(grid->GetCellText(2, 1), number);
        // Rows 4 to 22 hold the 19 programmes, so the last answer row is labelled .19.
        QCOMPARE(grid->GetCellText(2, 22), number + QStringLiteral(".19"));
        auto* box = p.findChild<QLineEdit*>(boxName);
        // The control-total box must be read-only and bold.
        QVERIFY(box && box->isReadOnly() && box->font().bold());
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("Label2"))->text(), boxLabel);
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("Label3"))->text(), PageFrame::LegendText());
        QCOMPARE(p.printTitle(), printTitle);
        const QList<QPair<QString, QString>> buttons{{"cmdSave", "Save"},
                                                     {"cmdNext", "Next Page"},
                                                     {"cmdPrevious", "Previous Page"},
                                                     {"cmdMenu", "Menu"},
                                                     {"cmdPrintPage", "Print Page"}};
        for (const auto& [object, caption] : buttons)
            QCOMPARE(p.findChild<QPushButton*>(object)->text(), caption);
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lblTab"))->text(),
                 QStringLiteral("TAB button to move between controls"));
        QCOMPARE(p.findChild<QLabel*>(QStringLiteral("lblEnter"))->text(),
                 QStringLiteral("ENTER to move between cells on grids"));
    }

    // The cells as tables 3.8 to 3.10 lay them out: text (blanks included),
    // bold, locked, back colour and span (columns x rows).
    void layoutCells_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<uint>("back");
        QTest::addColumn<int>("colSpan");
        QTest::addColumn<int>("rowSpan");
        // The colours are passed as uint because that is the column's declared type. The test
        // turns them back into Bgr before comparing.
        const uint grey = HeaderGrey, white = CellWhite;
        const QString title = QStringLiteral("Student Registration in NC(V) Level %1 %2 by Population Group, Gender and "
                                             "NC(V) programmes.");
        const QList<std::tuple<const char*, const char*, const char*, QString>> pages{
            {"frmPage8", "gridNCV", "3.8", title.arg(QStringLiteral("2"), QStringLiteral("programmes"))},
            {"frmPage9", "gridNCV", "3.9", title.arg(QStringLiteral("3"), QStringLiteral("programmes"))},
            {"frmPage9_1", "gridPage8_2", "3.10", title.arg(QStringLiteral("4"), QStringLiteral("Programmes"))}};
        // These rows are common to all three pages. Each gets the tag "name cell", for example
        // "frmPage9 B20".
        for (const auto& [name, grid, number, pageTitle] : pages) {
            auto row = [&](const char* cell) -> QTestData& {
                return QTest::addRow("%s %s", name, cell) << QString::fromLatin1(name) << QString::fromLatin1(grid)
                                                          << QString::fromLatin1(cell);
            };
            const QString n = QString::fromLatin1(number);
            // Data values are text, bold, locked, back colour, column span and row span. B1 spans
            // three rows; C1 spans twelve columns.
            row("B1") << n << true << true << grey << 1 << 3;
            row("C1") << pageTitle << true << true << grey << 12 << 1;
            row("B4") << n + QStringLiteral(".1") << false << true << grey << 1 << 1;
            row("B20") << n + QStringLiteral(".17") << false << true << grey << 1 << 1;
            row("B22") << n + QStringLiteral(".19") << false << true << grey << 1 << 1;
        }
        // The remaining cells are checked on frmPage8 only.
        auto row = [](const char* cell) -> QTestData& {
            return QTest::addRow("frmPage8 %s", cell) << QStringLiteral("frmPage8") << QStringLiteral("gridNCV")
                                                      << QString::fromLatin1(cell);
        };
        row("C2") << "NC (V) Programmes" << false << true << grey << 1 << 2;
        row("D2") << "Black African" << false << true << grey << 2 << 1;
        row("F2") << "Coloured" << false << true << grey << 2 << 1;
        row("H2") << "Indian" << false << true << grey << 2 << 1;
        row("J2") << "White" << false << true << grey << 2 << 1;
        row("L2") << "Other" << false << true << grey << 2 << 1;
        row("N2") << "TOTAL" << true << true << grey << 1 << 2;
        row("D3") << "Male" << false << true << grey << 1 << 1;
        row("E3") << "Female" << false << true << grey << 1 << 1;
        row("L3") << "Male" << false << true << grey << 1 << 1;
        row("M3") << "Female" << false << true << grey << 1 << 1;
        row("C4") << "Civil Engineering and Building Construction" << false << true << grey << 1 << 1;
        row("C9") << "Finance, Economics and Accounting" << false << true << grey << 1 << 1;
        row("C11") << "Information Technology and Computer Science" << false << true << grey << 1 << 1;
        row("C20") << "Tourism" << false << true << grey << 1 << 1;
        row("C22") << "Primary Health" << false << true << grey << 1 << 1;
        // The corner answer cells D4 and M22 start empty, unlocked and white. The total cells N4,
        // D23 and M23 start at 0, locked and grey.
        row("D4") << "" << false << false << white << 1 << 1;
        row("M22") << "" << false << false << white << 1 << 1;
        row("N4") << "0" << false << true << grey << 1 << 1;
        row("B23") << "TOTALS" << true << true << grey << 2 << 1;
        row("D23") << "0" << false << true << grey << 1 << 1;
        row("M23") << "0" << false << true << grey << 1 << 1;
    }
    void layoutCells()
    {
        QFETCH(QString, name);
        QFETCH(QString, gridName);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, locked);
        QFETCH(uint, back);
        QFETCH(int, colSpan);
        QFETCH(int, rowSpan);
        // The layout is the page's own from construction on.
        std::unique_ptr<NcvLevelPage> built;
        // The page is built directly instead of through Forms, so what is checked is the layout
        // right after construction, with no activation. It is destroyed when the test ends.
        if (name == QLatin1String("frmPage8"))
            built = std::make_unique<frmPage8>();
        else if (name == QLatin1String("frmPage9"))
            built = std::make_unique<frmPage9>();
        else
            built = std::make_unique<frmPage9_1>();
        auto* grid = built->findChild<GridSheet*>(gridName);
        // Column A is hidden, so the visible layout starts at column B.
        QVERIFY(grid->isColumnHidden(0));  // column A
        const CellLook look = LookOf(grid, cell);
        QCOMPARE(look.text, text);
        QCOMPARE(look.bold, bold);
        QCOMPARE(look.locked, locked);
        QCOMPARE(look.back, Bgr(back));
        QCOMPARE(look.colSpan, colSpan);
        QCOMPARE(look.rowSpan, rowSpan);
    }

    // What a user's typing leaves in a cell: counts from 0 to 9999, the
    // Tourism row (20) up to 99999 on Levels 2 and 3; totals take nothing.
    void typedValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // An allowed value shows as typed. A value one past the limit leaves the cell empty. The
        // 99999 limit applies to row 20 on Levels 2 and 3 only. Row 19 on 3.9 and row 20 on 3.10
        // stop at 9999. Total and caption cells keep their text.
        QTest::newRow("3.8 largest") << "frmPage8" << "gridNCV" << 4 << 4 << "9999" << "9999";
        QTest::newRow("3.8 too large") << "frmPage8" << "gridNCV" << 13 << 22 << "10000" << "";
        QTest::newRow("3.8 Tourism largest") << "frmPage8" << "gridNCV" << 4 << 20 << "99999" << "99999";
        QTest::newRow("3.8 Tourism too large") << "frmPage8" << "gridNCV" << 13 << 20 << "100000" << "";
        QTest::newRow("3.9 Tourism largest") << "frmPage9" << "gridNCV" << 9 << 20 << "99999" << "99999";
        QTest::newRow("3.9 row 19 too large") << "frmPage9" << "gridNCV" << 9 << 19 << "10000" << "";
        QTest::newRow("3.10 Tourism largest") << "frmPage9_1" << "gridPage8_2" << 4 << 20 << "9999" << "9999";
        QTest::newRow("3.10 Tourism too large") << "frmPage9_1" << "gridPage8_2" << 13 << 20 << "10000" << "";
        QTest::newRow("3.10 row total") << "frmPage9_1" << "gridPage8_2" << 14 << 4 << "5" << "0";
        QTest::newRow("3.10 column total") << "frmPage9_1" << "gridPage8_2" << 4 << 23 << "5" << "0";
        QTest::newRow("3.10 caption") << "frmPage9_1" << "gridPage8_2" << 3 << 20 << "5" << "Tourism";
    }
    void typedValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, gridName);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        InstitutionFolder folder(College, Campus);
        NcvLevelPage& p = page(name, true);
        auto* grid = p.findChild<GridSheet*>(gridName);
        TypeIntoCell(grid, col, row, typed);
        QCOMPARE(grid->GetCellText(col, row), shown);
    }

    // Every answer cell typed through the grid is stored with the codes of
    // its row and column, for the page's own type, with the EMIS numbers
    // unchanged; the other levels' rows are left alone.
    void typedCellsStoreTheirCodes_data() { pages(); }
    void typedCellsStoreTheirCodes()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, gridName);
        InstitutionFolder folder(College, Campus);
        // The Level 2 page uses type 10 as the other level, and the other pages use 9. That row's
        // 77 must be unchanged after Save.
        const int otherType = type == 9 ? 10 : 9;
        insertNcv(otherType, 5, 2, 1, 77);
        insertNcv(type, 1, 1, 1, 5, 700400999);  // another campus

        NcvLevelPage& p = page(name, true);
        QVERIFY(WaitActive(&p));
        auto* grid = p.findChild<GridSheet*>(gridName);
        // Each quantity is col * 100 + row, for example 920 for I20. This covers ten columns times
        // nineteen rows, 190 cells in all.
        for (int col = 4; col <= 13; ++col)
            for (int row = 4; row <= 22; ++row)
                TypeIntoCell(grid, col, row, QString::number(col * 100 + row));
        QCOMPARE(BackColour(p.cmdSave), UnsavedYellow);
        Click(p.cmdSave);
        QCOMPARE(BackColour(p.cmdSave), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());

        const QList<QVariantList> rows = Rows(
            QStringLiteral("SELECT CollegeEmisNumber, CampusEmisNumber, ProgrammeNCVCD, PopulationGroupCD, GenderCD, "
                           "SurveyYear, Quantity, typeof(CollegeEmisNumber), typeof(CampusEmisNumber) "
                           "FROM tbl_StudentPopulationGroupNCV WHERE ProgrammeRegistrationTypeCD = ? "
                           "AND CampusEmisNumber = ?"),
            {type, Campus});
        QCOMPARE(rows.size(), 190);
        QSet<int> seen;
        for (const QVariantList& r : rows) {
            const int quantity = r.at(6).toInt();
            const Expected e = codesOfCell(quantity / 100, quantity % 100);
            QCOMPARE(r.at(0).toLongLong(), 700400100LL);
            QCOMPARE(r.at(1).toLongLong(), 700400123LL);
            // The constants are doubles, yet both EMIS columns must hold SQLite integers.
            QCOMPARE(r.at(7).toString(), QStringLiteral("integer"));
            QCOMPARE(r.at(8).toString(), QStringLiteral("integer"));
            QCOMPARE(r.at(2).toInt(), e.programme);
            QCOMPARE(r.at(3).toInt(), e.group);
            QCOMPARE(r.at(4).toInt(), e.gender);
            QCOMPARE(r.at(5).toInt(), 2012);
            seen.insert(quantity);
        }
        QCOMPARE(seen.size(), 190);
        QCOMPARE(Rows(QStringLiteral("SELECT Quantity FROM tbl_StudentPopulationGroupNCV "
                                     "WHERE ProgrammeRegistrationTypeCD = ?"),
                      {otherType}),
                 QList<QVariantList>{{77}});
        QCOMPARE(Rows(QStringLiteral("SELECT Quantity FROM tbl_StudentPopulationGroupNCV WHERE CampusEmisNumber = ?"),
                      {700400999.0}),
                 QList<QVariantList>{{5}});
    }

    // Every code combination lands in its cell; rows with a code out of range
    // land nowhere (no caption, total or other answer changes) and are gone
    // after the next Save.
    void storedRowsShowInTheirCells_data() { pages(); }
    void storedRowsShowInTheirCells()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, gridName);
        InstitutionFolder folder(College, Campus);
        // sum adds up all 190 valid quantities. It is expected in N23 after activation and in the
        // table after Save.
        int sum = 0;
        for (int programme = 1; programme <= 19; ++programme)
            for (int group = 1; group <= 5; ++group)
                for (int gender = 1; gender <= 2; ++gender) {
                    insertNcv(type, programme, group, gender, programme * 100 + group * 10 + gender);
                    sum += programme * 100 + group * 10 + gender;
                }
        // Out of range, after the good rows so that a wrong cell would be overwritten.
        const QList<QList<int>> bad{{0, 1, 1}, {20, 1, 1}, {1, 0, 1}, {1, 6, 1}, {1, 1, 0}, {1, 1, 3}, {-1, 2, 2}};
        for (const QList<int>& b : bad)
            insertNcv(type, b.at(0), b.at(1), b.at(2), 9999);
        Db().execute(QStringLiteral("INSERT INTO tbl_StudentPopulationGroupNCV (CollegeEmisNumber, CampusEmisNumber, "
                                    "ProgrammeRegistrationTypeCD, ProgrammeNCVCD, PopulationGroupCD, GenderCD, "
                                    "SurveyYear, Quantity) VALUES (?, ?, ?, NULL, 1, 1, 2012, 9999)"),
                     {College, Campus, type});
        // This row is for type 10 on the Level 4 page and type 11 otherwise. Its 8888 must still
        // be the only such row after Save.
        insertNcv(type == 11 ? 10 : 11, 1, 1, 1, 8888);  // another level

        NcvLevelPage& p = page(name, false);
        auto* grid = p.findChild<GridSheet*>(gridName);
        const QStringList before = AllCellTexts(grid);
        p.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());
        for (int col = 4; col <= 13; ++col)
            for (int row = 4; row <= 22; ++row) {
                const Expected e = codesOfCell(col, row);
                QCOMPARE(grid->GetCellText(col, row), QString::number(e.programme * 100 + e.group * 10 + e.gender));
            }
        const QStringList after = AllCellTexts(grid);
        // 14 cells per row. Answer cells and total cells are skipped; every other cell must match
        // its snapshot.
        for (int row = 1; row <= 23; ++row)
            for (int col = 1; col <= 14; ++col) {
                const bool answer = col >= 4 && col <= 13 && row >= 4 && row <= 22;
                const bool total = col == 14 || row == 23;
                if (!answer && !total)
                    QCOMPARE(after.at((row - 1) * 14 + col - 1), before.at((row - 1) * 14 + col - 1));
            }
        QCOMPARE(grid->GetCellText(14, 23), QString::number(sum));

        Click(p.cmdSave);
        // After Save only the 190 valid rows remain, with the same sum. Every invalid row,
        // including the NULL one, is gone.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*), sum(Quantity) FROM tbl_StudentPopulationGroupNCV "
                                     "WHERE ProgrammeRegistrationTypeCD = ?"),
                      {type}),
                 (QList<QVariantList>{{190, sum}}));
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentPopulationGroupNCV WHERE Quantity = 8888")),
                 QList<QVariantList>{{1}});
    }

    // A typed 0 is stored; an emptied cell's row is gone after Save.
    void zeroStoredEmptyRemoved_data() { pages(); }
    void zeroStoredEmptyRemoved()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, gridName);
        InstitutionFolder folder(College, Campus);
        // Programme 17, group 3, gender 2 maps to column 9, row 20, as codesOfCell gives.
        insertNcv(type, 17, 3, 2, 40);  // Tourism, Indian female: I20
        NcvLevelPage& p = page(name, true);
        auto* grid = p.findChild<GridSheet*>(gridName);
        QCOMPARE(grid->GetCellText(9, 20), QStringLiteral("40"));
        TypeIntoCell(grid, 4, 4, QStringLiteral("0"));
        EmptyCell(grid, 9, 20);
        Click(p.cmdSave);
        const QString select = QStringLiteral(
            "SELECT ProgrammeNCVCD, PopulationGroupCD, GenderCD, Quantity FROM tbl_StudentPopulationGroupNCV "
            "WHERE ProgrammeRegistrationTypeCD = ?");
        // Only the typed 0 in D4 is left: programme 1, group 1, male.
        QCOMPARE(Rows(select, {type}), (QList<QVariantList>{{1, 1, 1, 0}}));
    }

    // The control total of the page's type, and the grand total's colour set
    // at activation and at Save only.
    void controlTotalColours_data() { pages(); }
    void controlTotalColours()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, gridName);
        QFETCH(QString, boxName);
        InstitutionFolder folder(College, Campus);
        // The control total for this type is 70 + 50 = 120. The 999 row of the other type is not
        // counted. The two headcounts give 100 + 20 = 120, so the grid starts balanced.
        insertRegistration(type, 1, 1, 70);
        insertRegistration(type, 1, 2, 50);
        insertRegistration(type == 9 ? 10 : 9, 1, 1, 999);
        insertNcv(type, 1, 1, 1, 100);
        insertNcv(type, 18, 5, 2, 20);

        NcvLevelPage& p = page(name, true);
        QVERIFY(WaitActive(&p));
        auto* grid = p.findChild<GridSheet*>(gridName);
        QCOMPARE(p.findChild<QLineEdit*>(boxName)->text(), QStringLiteral("120"));
        QCOMPARE(grid->GetCellText(14, 23), QStringLiteral("120"));
        QCOMPARE(grandTotalColour(grid), BalancedGreen);

        // The grand total follows the typing at once (123), but its colour stays until Save.
        TypeIntoCell(grid, 5, 5, QStringLiteral("3"));
        QCOMPARE(grid->GetCellText(14, 23), QStringLiteral("123"));
        QCOMPARE(grandTotalColour(grid), BalancedGreen);  // not while typing
        Click(p.cmdSave);
        QCOMPARE(grandTotalColour(grid), UnbalancedRed);
        // N21 is a row total. Only the grand total's colour is changed.
        QCOMPARE(grandTotalColour(grid, 14, 21), HeaderGrey);  // no other cell is coloured

        // Emptying E5 brings the total back to 120, but the cell stays red until the next Save
        // turns it green.
        EmptyCell(grid, 5, 5);
        QCOMPARE(grandTotalColour(grid), UnbalancedRed);
        Click(p.cmdSave);
        QCOMPARE(grandTotalColour(grid), BalancedGreen);

        // The control table changes while the page holds an edit that keeps
        // its total: back on the page, the new control total no longer
        // balances, in colour and in words.
        TypeIntoCell(grid, 6, 5, QStringLiteral("0"));
        // This duration-2 row raises the control total to 125. The typed 0 leaves the grid at 120.
        insertRegistration(type, 2, 1, 5);
        QVERIFY(SwitchAwayAndBack(&p));
        QCOMPARE(p.findChild<QLineEdit*>(boxName)->text(), QStringLiteral("125"));
        QCOMPARE(grid->GetCellText(6, 5), QStringLiteral("0"));
        QCOMPARE(grandTotalColour(grid), UnbalancedRed);
        QCOMPARE(grid->CellDescription(), PageFrame::DoesNotBalanceText());
    }

    void noControlRowsEmptyGridIsGreen_data() { pages(); }
    // With no registration rows the box shows 0 and an empty grid counts as balanced. One typed
    // count followed by Save turns the grand total red.
    void noControlRowsEmptyGridIsGreen()
    {
        QFETCH(QString, name);
        QFETCH(QString, gridName);
        QFETCH(QString, boxName);
        InstitutionFolder folder(College, Campus);
        NcvLevelPage& p = page(name, true);
        auto* grid = p.findChild<GridSheet*>(gridName);
        QCOMPARE(p.findChild<QLineEdit*>(boxName)->text(), QStringLiteral("0"));
        QCOMPARE(grandTotalColour(grid), BalancedGreen);
        TypeIntoCell(grid, 13, 22, QStringLiteral("1"));
        Click(p.cmdSave);
        QCOMPARE(grandTotalColour(grid), UnbalancedRed);
    }

    // The whole-campus print's way: activated and printed without being
    // shown, every row of the grid on the page.
    // Numbers print as plain digits in every locale (the German one groups
    // thousands with '.').
    void printedWithoutBeingShown_data()
    {
        pages();
        // This repeats the 3.9 row under its own tag. The tag selects the German locale below.
        QTest::newRow("3.9, German") << "frmPage9" << 10 << "gridNCV" << "txtL3" << "Control Total: Table 2.5.10: Level 3"
                                     << "3.9" << "  Student Information";
    }
    void printedWithoutBeingShown()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, gridName);
        QFETCH(QString, boxName);
        QFETCH(QString, number);
        QFETCH(QString, printTitle);
        const QString locale = QTest::currentDataTag() == QByteArray("3.9, German") ? QStringLiteral("de_DE")
                                                                                  : QStringLiteral("C");
        // The guard's destructor puts back the C locale on every exit, including when a failed
        // check returns early.
        struct LocaleGuard {
            ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
        } restore;
        QLocale::setDefault(QLocale(locale));
        InstitutionFolder folder(College, Campus);
        insertRegistration(type, 1, 1, 4332);
        insertNcv(type, 1, 1, 1, 11);
        insertNcv(type, 19, 5, 2, 4321);  // Primary Health, Other female: the last answer cell
        // Print output is sent to a PDF in the folder before the printer dialog is run, ahead of
        // printing the page.
        PrinterSeam::confirmNext(folder.file(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.DialogCancelRaises = true;
        dialog.ShowPrinterDialog();

        NcvLevelPage& p = page(name, false);
        p.Form_Activate();
        // The control total is 4332 = 11 + 4321, which matches the grid, so N23 must already be
        // green before printing.
        QCOMPARE(p.findChild<QLineEdit*>(boxName)->text(), QStringLiteral("4332"));
        QCOMPARE(grandTotalColour(p.findChild<GridSheet*>(gridName)), BalancedGreen);
        QVERIFY(p.Printpage());
        QVERIFY(!p.isVisible());
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(printTitle.trimmed()));
        QVERIFY(text.indexOf(QStringLiteral("700400123")) < text.indexOf(printTitle.trimmed()));
        // Labels .1 to .19 are checked. The lookahead stops a label from matching as the prefix of
        // a longer one, for example 3.9.1 inside 3.9.19.
        for (int row = 1; row <= 19; ++row) {
            const QString label = number + QLatin1Char('.') + QString::number(row);
            QVERIFY2(text.contains(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("(?![0-9])"))),
                     qPrintable(label));
        }
        QVERIFY(text.contains(QStringLiteral("Primary Health")));
        // This is the rest of the first line that starts with TOTALS, the grid's totals row.
        const QString totals = text.section(QStringLiteral("TOTALS"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(totals.contains(QStringLiteral("4332")), qPrintable(totals));  // the grand total N23

        // Positions, in points (20 twips): the header line at 500 across and
        // 130 down, the title below it at 500 across (after its own leading
        // blanks), the grid's first line of text 1200 down.
        const QString boxes = PdfText(PrinterSeam::jobFiles().first(), QStringLiteral("-bbox"));
        // The function reads the bounding-box output for the first word that matches and returns
        // its xMin and yMin. If the word is missing it returns (-1, -1), which the x() > 0 check
        // rejects.
        auto wordAt = [&boxes](const QString& word) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>")
                                   + QRegularExpression::escape(word) + QStringLiteral("</word>"))
                    .match(boxes);
            return m.hasMatch() ? QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QPointF(-1, -1);
        };
        const QPointF header = wordAt(QStringLiteral("Campus"));
        const QPointF title = wordAt(QStringLiteral("Information"));
        const QPointF grid = wordAt(QStringLiteral("Registration"));  // C1, the grid's first row
        QVERIFY(header.x() > 0 && title.x() > 0 && grid.x() > 0);
        // The header has one leading blank, the title one or two (a blank of
        // 12-point Times New Roman is 3 points wide).
        const double titleShift = wordAt(QStringLiteral("Student")).x() - header.x();
        // The shift is three points per leading blank beyond the header's one. For example, "
        // Student Information" has two blanks, so 3 points; the 3.8 title gives 0.
        QVERIFY2(qAbs(titleShift - 3 * (printTitle.size() - printTitle.trimmed().size() - 1)) <= 1,
                 qPrintable(QString::number(titleShift)));
        // The grid's first row should sit (1200 - 130) / 20 = 53.5 points below the header, within
        // 3 points.
        QVERIFY2(qAbs(grid.y() - header.y() - (1200 - 130) / 20.0) <= 3, qPrintable(QString::number(grid.y() - header.y())));
        QVERIFY(title.y() > header.y() && title.y() < grid.y());
    }
};

QTEST_MAIN(TestNcvLevelPages)
#include "tst_ncvlevelpages.moc"
