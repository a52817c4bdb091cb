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
Expected codesOfCell(int col, int row)
{
    return {row - 3, (col - 2) / 2, col % 2 == 0 ? 1 : 2};
}

void insertNcv(int type, int programme, int group, int gender, const QVariant& quantity, double campus = Campus)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentPopulationGroupNCV (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeNCVCD, PopulationGroupCD, GenderCD, SurveyYear, "
                                "Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {College, campus, type, programme, group, gender, 2012, quantity});
}

void insertRegistration(int type, int duration, int gender, int quantity)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, GenderCD, SurveyYear, Quantity) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {College, Campus, type, duration, gender, 2012, quantity});
}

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
        NcvLevelPage& p = page(name, false);
        QCOMPARE(p.objectName(), name);
        QCOMPARE(p.windowTitle(), QStringLiteral(" EKZ ANNUAL Survey -  Emis Number : 700400123"));
        auto* grid = p.findChild<GridSheet*>(gridName);
        QVERIFY(grid);
        QCOMPARE(grid->index(), 1);
        QCOMPARE(grid->GetCellText(2, 1), number);
        QCOMPARE(grid->GetCellText(2, 22), number + QStringLiteral(".19"));
        auto* box = p.findChild<QLineEdit*>(boxName);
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
        const int otherType = type == 9 ? 10 : 9;
        insertNcv(otherType, 5, 2, 1, 77);
        insertNcv(type, 1, 1, 1, 5, 700400999);  // another campus

        NcvLevelPage& p = page(name, true);
        QVERIFY(WaitActive(&p));
        auto* grid = p.findChild<GridSheet*>(gridName);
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
        for (int row = 1; row <= 23; ++row)
            for (int col = 1; col <= 14; ++col) {
                const bool answer = col >= 4 && col <= 13 && row >= 4 && row <= 22;
                const bool total = col == 14 || row == 23;
                if (!answer && !total)
                    QCOMPARE(after.at((row - 1) * 14 + col - 1), before.at((row - 1) * 14 + col - 1));
            }
        QCOMPARE(grid->GetCellText(14, 23), QString::number(sum));

        Click(p.cmdSave);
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

        TypeIntoCell(grid, 5, 5, QStringLiteral("3"));
        QCOMPARE(grid->GetCellText(14, 23), QStringLiteral("123"));
        QCOMPARE(grandTotalColour(grid), BalancedGreen);  // not while typing
        Click(p.cmdSave);
        QCOMPARE(grandTotalColour(grid), UnbalancedRed);
        QCOMPARE(grandTotalColour(grid, 14, 21), HeaderGrey);  // no other cell is coloured

        EmptyCell(grid, 5, 5);
        QCOMPARE(grandTotalColour(grid), UnbalancedRed);
        Click(p.cmdSave);
        QCOMPARE(grandTotalColour(grid), BalancedGreen);
    }

    void noControlRowsEmptyGridIsGreen_data() { pages(); }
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
    void printedWithoutBeingShown_data() { pages(); }
    void printedWithoutBeingShown()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QString, gridName);
        QFETCH(QString, number);
        QFETCH(QString, printTitle);
        InstitutionFolder folder(College, Campus);
        insertNcv(type, 1, 1, 1, 11);
        insertNcv(type, 19, 5, 2, 4321);  // Primary Health, Other female: the last answer cell
        PrinterSeam::confirmNext(folder.file(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.DialogCancelRaises = true;
        dialog.ShowPrinterDialog();

        NcvLevelPage& p = page(name, false);
        p.Form_Activate();
        QVERIFY(p.Printpage());
        QVERIFY(!p.isVisible());
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList printed = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(printed.size(), 1);
        const QString text = printed.first();
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(printTitle.trimmed()));
        QVERIFY(text.indexOf(QStringLiteral("700400123")) < text.indexOf(printTitle.trimmed()));
        for (int row = 1; row <= 19; ++row) {
            const QString label = number + QLatin1Char('.') + QString::number(row);
            QVERIFY2(text.contains(QRegularExpression(QRegularExpression::escape(label) + QStringLiteral("(?![0-9])"))),
                     qPrintable(label));
        }
        QVERIFY(text.contains(QStringLiteral("Primary Health")));
        const QString totals = text.section(QStringLiteral("TOTALS"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(totals.contains(QStringLiteral("4332")), qPrintable(totals));  // the grand total N23
    }
};

QTEST_MAIN(TestNcvLevelPages)
#include "tst_ncvlevelpages.moc"
