// Tables 3.5 to 3.7, the N4-N6 headcount page, driven through its window:
// the rule between cells and codes both ways in each grid, the three
// control totals and their colours, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage6_1.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The grids of registration types 4, 5 and 6, and their control-total boxes.
GridSheet* gridOf(frmPage6_1& page, int type)
{
    return type == 4 ? page.gridPage6_2[1] : type == 5 ? page.gridPage6_2[0] : page.grid191;
}
QLineEdit* boxOf(frmPage6_1& page, int type)
{
    return type == 4 ? page.txtN3 : type == 5 ? page.txtN4 : page.txtN5;
}

// Rows 4 to 9 are the fields 1 to 6; the population group (column - 2) div
// 2, male in the even column.
struct Expected {
    int field, group, gender;
};
Expected codesOfCell(int col, int row)
{
    return {row - 3, (col - 2) / 2, col % 2 == 0 ? 1 : 2};
}

void insertHeadcount(int type, int field, int group, int gender, int quantity)
{
    InsertSurveyRow(QStringLiteral("tbl_StudentPopulationGroup191"),
                    {{"ProgrammeRegistrationTypeCD", type}, {"VocationalField191CD", field},
                     {"PopulationGroupCD", group}, {"GenderCD", gender}, {"Quantity", quantity}});
}

void insertRegistration(int type, int quantity)
{
    InsertSurveyRow(QStringLiteral("tbl_StudentRegistration"), {{"ProgrammeRegistrationTypeCD", type},
                                                                {"ProgrammeDurationTypeCD", 2},
                                                                {"GenderCD", 1},
                                                                {"Quantity", quantity}});
}

Bgr grandTotalColour(GridSheet* grid)
{
    grid->CursorCol(14);
    grid->CursorRow(10);
    return grid->CellBackColour();
}

}  // namespace

class TestFrmPage6_1 : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Every answer cell of each grid typed and saved gives one row of its
    // grid's type with the codes of its cell.
    void typedCellsStoreTheirCodes()
    {
        frmPage6_1& page = Forms::show<frmPage6_1>();
        QCOMPARE(page.gridPage6_2[1]->index(), 1);
        QCOMPARE(page.gridPage6_2[0]->index(), 0);
        QCOMPARE(page.grid191->index(), 0);
        for (int type = 4; type <= 6; ++type)
            for (int col = 4; col <= 13; ++col)
                for (int row = 4; row <= 9; ++row)
                    TypeIntoCell(gridOf(page, type), col, row, QString::number((type - 3) * 1000 + col * 10 + row));
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        const QList<QVariantList> rows =
            Rows(QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalField191CD, PopulationGroupCD, GenderCD, "
                                "Quantity FROM tbl_StudentPopulationGroup191"));
        QCOMPARE(rows.size(), 180);
        for (const QVariantList& r : rows) {
            const int q = r.at(4).toInt();
            const Expected e = codesOfCell(q % 1000 / 10, q % 10);
            QCOMPARE(r.at(0).toInt(), q / 1000 + 3);
            QCOMPARE(r.at(1).toInt(), e.field);
            QCOMPARE(r.at(2).toInt(), e.group);
            QCOMPARE(r.at(3).toInt(), e.gender);
        }
    }

    // Every valid code combination loads into its cell of its type's grid;
    // a row with a code out of range changes no cell.
    void storedRowsLoadIntoTheirCells()
    {
        for (int type = 4; type <= 6; ++type)
            for (int field = 1; field <= 6; ++field)
                for (int group = 1; group <= 5; ++group)
                    for (int gender = 1; gender <= 2; ++gender)
                        insertHeadcount(type, field, group, gender, type * 1000 + field * 100 + group * 10 + gender);
        for (const QList<int>& bad : QList<QList<int>>{{0, 1, 1}, {7, 1, 1}, {1, 0, 1}, {1, 6, 1}, {1, 1, 0}, {1, 1, 3}})
            insertHeadcount(5, bad.at(0), bad.at(1), bad.at(2), 99);
        frmPage6_1& page = Forms::get<frmPage6_1>();
        page.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());
        for (int type = 4; type <= 6; ++type) {
            GridSheet* grid = gridOf(page, type);
            for (int col = 4; col <= 13; ++col)
                for (int row = 4; row <= 9; ++row) {
                    const Expected e = codesOfCell(col, row);
                    QCOMPARE(grid->GetCellText(col, row),
                             QString::number(type * 1000 + e.field * 100 + e.group * 10 + e.gender));
                }
            QCOMPARE(grid->GetCellText(3, 9), QStringLiteral("Utility Studies"));
            // 60 cells of type * 1000, each field 10 times, each group 12 times, each gender 30 times.
            QCOMPARE(grid->GetCellText(14, 10), QString::number(60 * type * 1000 + 10 * 2100 + 12 * 150 + 30 * 3));
        }
    }

    // The control totals of types 4, 5 and 6 in txtN3, txtN4 and txtN5, and
    // each grand total (N10) green when it equals its box, red otherwise, at
    // activation and at Save only.
    void controlTotalColours_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("control");  // -1: no registration row
        QTest::addColumn<int>("stored");   // 0: no stored count
        QTest::addColumn<Bgr>("atActivation");
        QTest::addColumn<QString>("typed");  // into the last answer cell, then Save
        QTest::addColumn<Bgr>("afterSave");
        QTest::newRow("N4 equal") << 4 << 30 << 30 << BalancedGreen << "1" << UnbalancedRed;
        QTest::newRow("N5 no control total, empty") << 5 << -1 << 0 << BalancedGreen << "1" << UnbalancedRed;
        QTest::newRow("N5 no control total, zero typed") << 5 << -1 << 0 << BalancedGreen << "0" << BalancedGreen;
        QTest::newRow("N6 unequal") << 6 << 25 << 20 << UnbalancedRed << "5" << BalancedGreen;
    }
    void controlTotalColours()
    {
        QFETCH(int, type);
        QFETCH(int, control);
        QFETCH(int, stored);
        QFETCH(Bgr, atActivation);
        QFETCH(QString, typed);
        QFETCH(Bgr, afterSave);
        if (control >= 0)
            insertRegistration(type, control);
        insertRegistration(type == 4 ? 5 : 4, 777);  // another level's
        if (stored)
            insertHeadcount(type, 2, 3, 1, stored);
        frmPage6_1& page = Forms::show<frmPage6_1>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = gridOf(page, type);
        QCOMPARE(boxOf(page, type)->text(), QString::number(qMax(control, 0)));
        QCOMPARE(grandTotalColour(grid), atActivation);

        TypeIntoCell(grid, 13, 9, typed);
        QCOMPARE(grandTotalColour(grid), atActivation);  // not while typing
        Click(page.cmdSave);
        QCOMPARE(grandTotalColour(grid), afterSave);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentPopulationGroup191 WHERE "
                                     "ProgrammeRegistrationTypeCD = ?"),
                      {type}),
                 QList<QVariantList>{{(stored ? 1 : 0) + 1}});
    }

    // One printed page with the title and the three grids whole at their
    // positions; the control-total boxes are not printed.
    void printed()
    {
        insertRegistration(4, 4321);
        insertHeadcount(4, 6, 5, 2, 4321);
        insertHeadcount(6, 6, 5, 2, 6543);
        frmPage6_1& page = Forms::get<frmPage6_1>();
        const QString pdf = PrintHidden(page, *mFolder);
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(page.txtN3->text(), QStringLiteral("4321"));
        const QStringList printed = PdfPages(pdf);
        QCOMPARE(printed.size(), 1);
        const QString text = printed.first();
        QVERIFY(text.contains(QStringLiteral("Student Information")));
        QVERIFY(!text.contains(QStringLiteral("Control Total")));
        for (const char* label : {"3.5.6", "3.6.6", "3.7.6"})
            QVERIFY2(text.contains(QLatin1String(label)), label);
        QCOMPARE(text.count(QStringLiteral("TOTALS")), 3);
        QVERIFY(text.section(QStringLiteral("3.7.6"), 1).section(QLatin1Char('\n'), 1, 1).contains(QStringLiteral("6543")));

        // Each grid's title (its first row) at its top.
        const double header = PdfWordAt(pdf, QStringLiteral("Campus")).y();
        const QList<std::tuple<QString, int, int>> tops{
            {"Headcount", 0, 1200}, {"Registration", 0, 4500}, {"Headcount", 1, 8000}};
        for (const auto& [word, nth, twips] : tops)
            QVERIFY2(qAbs(PdfWordAt(pdf, word, nth).y() - header - (twips - 130) / 20.0) <= 3,
                     qPrintable(QString::number(twips)));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmPage6_1)
#include "tst_frmpage6_1.moc"
