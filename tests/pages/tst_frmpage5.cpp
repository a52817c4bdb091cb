// Tables 3.1 to 3.4, the FTE and N1-N3 headcount page, driven through its
// window: the rule between cells and codes of each grid both ways, codes
// written but not read back, FTE decimals in a comma-decimal locale, the
// N1-N3 rows of the table it shares with frmPage6_1, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage5.h"
#include "pages/frmPage6_1.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

const QString Fte = QStringLiteral("tbl_StudentFTE");
const QString Headcount = QStringLiteral("tbl_StudentPopulationGroup191");

// The rule as the tables read, cell -> {registration type, field code}:
// 3.1 Levels 2-4 (9-11) by field 7-9 on rows 3-5; 3.2 N1-N3 (1-3), field 5;
// 3.3 N4-N6 (4-6) by field 1-6 on rows 3-8; all in columns D to F.
struct FteGrid {
    int index, lastRow;
    int typeOfColumn[3];
    int fieldOfFirstRow;  // 0: the field code is fixed at 5
};
const QList<FteGrid> FteGrids{{1, 5, {9, 10, 11}, 7}, {2, 3, {1, 2, 3}, 0}, {0, 8, {4, 5, 6}, 1}};

int fteField(const FteGrid& g, int row)
{
    return g.fieldOfFirstRow ? g.fieldOfFirstRow + row - 3 : 5;
}

// Table 3.4: rows 4-6 are N1-N3; the population group (column - 2) div 2,
// male in the even column.
int groupOf(int col)
{
    return (col - 2) / 2;
}
int genderOf(int col)
{
    return col % 2 == 0 ? 1 : 2;
}

void insertHeadcount(int type, int field, int group, int gender, int quantity)
{
    InsertSurveyRow(Headcount, {{"ProgrammeRegistrationTypeCD", type}, {"VocationalField191CD", field},
                                {"PopulationGroupCD", group}, {"GenderCD", gender}, {"Quantity", quantity}});
}

void insertFte(int type, int field, const QVariant& quantity)
{
    InsertSurveyRow(Fte, {{"ProgrammeRegistrationTypeCD", type}, {"VocationalFieldFTECD", field}, {"Quantity", quantity}});
}

struct LocaleGuard {
    explicit LocaleGuard(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

class TestFrmPage5 : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Every answer cell typed and saved gives one row with the codes of its
    // cell; editing table 3.4 alone marks the page unsaved.
    void typedCellsStoreTheirCodes()
    {
        frmPage5& page = Forms::show<frmPage5>();
        QCOMPARE(page.gridFTE[1]->index(), 1);
        QCOMPARE(page.gridFTE[2]->index(), 2);
        QCOMPARE(page.gridFTE[0]->index(), 0);
        QCOMPARE(page.gridReport191->index(), 2);
        for (int row = 4; row <= 6; ++row)
            for (int col = 4; col <= 13; ++col)
                TypeIntoCell(page.gridReport191, col, row, QString::number(col * 100 + row));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        for (const FteGrid& g : FteGrids)
            for (int row = 3; row <= g.lastRow; ++row)
                for (int col = 4; col <= 6; ++col)
                    TypeIntoCell(page.gridFTE[g.index], col, row, QString::number(g.index * 1000 + col * 100 + row));
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());

        const QList<QVariantList> fte =
            Rows(QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalFieldFTECD, Quantity FROM tbl_StudentFTE"));
        QCOMPARE(fte.size(), 9 + 3 + 18);
        for (const QVariantList& r : fte) {
            const int q = r.at(2).toInt();
            const FteGrid& g = *std::find_if(FteGrids.begin(), FteGrids.end(),
                                             [q](const FteGrid& f) { return f.index == q / 1000; });
            const int col = q / 100 % 10, row = q % 100;
            QCOMPARE(r.at(0).toInt(), g.typeOfColumn[col - 4]);
            QCOMPARE(r.at(1).toInt(), fteField(g, row));
        }
        const QList<QVariantList> headcount =
            Rows(QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalField191CD, PopulationGroupCD, GenderCD, "
                                "Quantity FROM tbl_StudentPopulationGroup191"));
        QCOMPARE(headcount.size(), 30);
        for (const QVariantList& r : headcount) {
            const int col = r.at(4).toInt() / 100, row = r.at(4).toInt() % 100;
            QCOMPARE(r.at(0).toInt(), row - 3);
            QCOMPARE(r.at(1).toInt(), row - 3);  // the registration type again, not the Engineering code
            QCOMPARE(r.at(2).toInt(), groupOf(col));
            QCOMPARE(r.at(3).toInt(), genderOf(col));
        }
    }

    // Every valid code combination loads into its cell; a row with a code out
    // of range (an FTE type of 7, 8 or 12, a field outside its type's range, a
    // population group or gender outside its codes) changes no cell.
    void storedRowsLoadIntoTheirCells()
    {
        for (const FteGrid& g : FteGrids)
            for (int row = 3; row <= g.lastRow; ++row)
                for (int col = 4; col <= 6; ++col)
                    insertFte(g.typeOfColumn[col - 4], fteField(g, row), g.index * 1000 + col * 100 + row);
        for (int type = 1; type <= 3; ++type)
            for (int group = 1; group <= 5; ++group)
                for (int gender = 1; gender <= 2; ++gender)
                    insertHeadcount(type, type, group, gender, type * 100 + group * 10 + gender);
        for (const QList<int>& bad : QList<QList<int>>{{7, 5}, {8, 7}, {12, 1}, {0, 5}, {4, 7}, {6, 0}, {9, 1}, {11, 10}})
            insertFte(bad.at(0), bad.at(1), 9999);
        for (const QList<int>& bad : QList<QList<int>>{{0, 1, 1}, {1, 0, 1}, {1, 6, 1}, {2, 1, 0}, {3, 1, 3}})
            insertHeadcount(bad.at(0), bad.at(0), bad.at(1), bad.at(2), 9999);
        insertHeadcount(4, 1, 1, 1, 8888);  // frmPage6_1's

        frmPage5& page = Forms::get<frmPage5>();
        page.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());
        for (const FteGrid& g : FteGrids) {
            GridSheet* grid = page.gridFTE[g.index];
            for (int row = 1; row <= grid->maxRows(); ++row)
                for (int col = 1; col <= 7; ++col) {
                    const bool answer = col >= 4 && col <= 6 && row >= 3 && row <= g.lastRow;
                    if (answer)
                        QCOMPARE(grid->GetCellText(col, row), QString::number(g.index * 1000 + col * 100 + row));
                    else
                        QVERIFY(!grid->GetCellText(col, row).contains(QStringLiteral("9999")));
                }
        }
        for (int row = 4; row <= 6; ++row)
            for (int col = 4; col <= 13; ++col)
                QCOMPARE(page.gridReport191->GetCellText(col, row),
                         QString::number((row - 3) * 100 + groupOf(col) * 10 + genderOf(col)));
        QCOMPARE(page.gridReport191->GetCellText(14, 7), QStringLiteral("6945"));  // the sum of every stored count
    }

    // Table 3.2 never consults the field code and table 3.4 never reads
    // VocationalField191CD: such rows show, and Save writes them back with
    // the page's own codes.
    void codesNotReadBack()
    {
        insertFte(2, 7, 1.5);
        insertHeadcount(3, 5, 4, 2, 12);  // N3, White, Female, field code 5
        frmPage5& page = Forms::get<frmPage5>();
        page.Form_Activate();
        QCOMPARE(page.gridFTE[2]->GetCellText(5, 3), QStringLiteral("1.5"));
        QCOMPARE(page.gridReport191->GetCellText(11, 6), QStringLiteral("12"));
        page.cmdSave_Click();
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalFieldFTECD, Quantity FROM tbl_StudentFTE")),
                 (QList<QVariantList>{{2, 5, 1.5}}));
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalField191CD, PopulationGroupCD, "
                                     "GenderCD, Quantity FROM tbl_StudentPopulationGroup191")),
                 (QList<QVariantList>{{3, 3, 4, 2, 12}}));
    }

    // FTE values keep three decimals and reach the database exactly, with '.'
    // whatever the locale; negative values are accepted.
    void fteDecimals_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("German") << "de_DE";
    }
    void fteDecimals()
    {
        QFETCH(QString, locale);
        LocaleGuard guard{QLocale(locale)};
        frmPage5& page = Forms::show<frmPage5>();
        TypeIntoCell(page.gridFTE[0], 5, 5, QStringLiteral("12.345"));  // 3.3 N5, Business Studies
        TypeIntoCell(page.gridFTE[1], 6, 4, QStringLiteral("1234567.125"));
        TypeIntoCell(page.gridFTE[2], 4, 3, QStringLiteral("-0.5"));
        TypeIntoCell(page.gridFTE[1], 4, 3, QStringLiteral("1.2345"));  // a fourth decimal is refused
        QCOMPARE(page.gridFTE[1]->GetCellText(4, 3), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(page.gridFTE[0]->model()->index(4, 4).data().toString(), QStringLiteral("12.345"));
        QCOMPARE(page.gridFTE[1]->model()->index(3, 5).data().toString(), QStringLiteral("1234567.125"));
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());

        const QList<QVariantList> rows = Rows(QStringLiteral(
            "SELECT ProgrammeRegistrationTypeCD, VocationalFieldFTECD, Quantity, typeof(Quantity) FROM tbl_StudentFTE "
            "ORDER BY ProgrammeRegistrationTypeCD"));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).mid(0, 2), (QVariantList{1, 5}));
        QVERIFY(rows.at(0).at(2).toDouble() == -0.5);
        QCOMPARE(rows.at(1).mid(0, 2), (QVariantList{5, 3}));
        QVERIFY(rows.at(1).at(2).toDouble() == 12.345);
        QCOMPARE(rows.at(1).at(3).toString(), QStringLiteral("real"));
        QCOMPARE(rows.at(2).mid(0, 2), (QVariantList{11, 8}));
        QVERIFY(rows.at(2).at(2).toDouble() == 1234567.125);

        page.close();
        frmPage5& again = Forms::show<frmPage5>();
        QCOMPARE(again.gridFTE[0]->GetCellText(5, 5), QStringLiteral("12.345"));
        QCOMPARE(again.gridFTE[0]->model()->index(4, 4).data().toString(), QStringLiteral("12.345"));
        QCOMPARE(again.gridFTE[1]->GetCellText(6, 4), QStringLiteral("1234567.125"));
        QCOMPARE(again.gridFTE[2]->GetCellText(4, 3), QStringLiteral("-0.5"));
        again.cmdSave_Click();
        QVERIFY(Rows(QStringLiteral("SELECT Quantity FROM tbl_StudentFTE WHERE ProgrammeRegistrationTypeCD = 5"))
                    .first().first().toDouble() == 12.345);
    }

    // The shared table: frmPage5 owns types 1 to 3, frmPage6_1 types 4, 5
    // and 6; saving one never touches the other's rows.
    void sharedTableOwnership()
    {
        insertHeadcount(1, 1, 1, 1, 11);
        insertHeadcount(4, 1, 1, 1, 44);
        insertHeadcount(5, 2, 2, 2, 55);
        insertHeadcount(6, 6, 5, 2, 66);
        insertHeadcount(9, 1, 1, 1, 99);  // no page's
        const QString all = QStringLiteral("SELECT ProgrammeRegistrationTypeCD, Quantity FROM "
                                           "tbl_StudentPopulationGroup191 ORDER BY ProgrammeRegistrationTypeCD");

        frmPage5& page5 = Forms::get<frmPage5>();
        page5.Form_Activate();
        page5.gridReport191->ClearCells(4, 4, 13, 6);
        page5.gridReport191->SetCellText(5, 5, 22);
        page5.cmdSave_Click();
        QCOMPARE(Rows(all), (QList<QVariantList>{{2, 22}, {4, 44}, {5, 55}, {6, 66}, {9, 99}}));

        frmPage6_1& page6 = Forms::get<frmPage6_1>();
        page6.Form_Activate();
        page6.gridPage6_2[0]->ClearCells(4, 4, 13, 9);
        page6.cmdSave_Click();
        QCOMPARE(Rows(all), (QList<QVariantList>{{2, 22}, {4, 44}, {6, 66}, {9, 99}}));
    }

    // One printed upright page with the title and the four grids whole at
    // their positions, table 3.4 from 12000 twips down, also when an earlier
    // print (page 3.16) left the paper turned.
    void printed_data()
    {
        QTest::addColumn<int>("held");
        QTest::newRow("paper as the printer holds it") << 0;
        QTest::newRow("paper left landscape") << 2;
    }
    void printed()
    {
        QFETCH(int, held);
        insertFte(11, 9, 2.5);
        insertHeadcount(3, 3, 5, 2, 4321);
        frmPage5& page = Forms::get<frmPage5>();
        const QString pdf = PrintHidden(page, *mFolder, held);
        QVERIFY(!pdf.isEmpty());
        const QStringList printed = PdfPages(pdf);
        QCOMPARE(printed.size(), 1);
        const QString text = printed.first();
        QVERIFY(text.contains(QStringLiteral("Student Information")));
        for (const char* label : {"3.1.3", "3.2.1", "3.3.6", "3.4.3", "Utility Studies", "Engineering N3"})
            QVERIFY2(text.contains(QLatin1String(label)), label);
        const QString lastLine = text.section(QStringLiteral("Engineering N3"), 1).section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(lastLine.contains(QStringLiteral("TOTALS")) && lastLine.contains(QStringLiteral("4321")),
                 qPrintable(lastLine));  // the totals row of table 3.4
        QVERIFY(text.contains(QStringLiteral("2.500")));

        // Each grid's title (its first row) at its top.
        const double header = PdfWordAt(pdf, QStringLiteral("Campus")).y();
        const QList<std::tuple<QString, int, int>> tops{
            {"FULL", 0, 1200}, {"FULL", 1, 3500}, {"Full", 0, 7000}, {"Registration", 0, 12000}};
        for (const auto& [word, nth, twips] : tops)
            QVERIFY2(qAbs(PdfWordAt(pdf, word, nth).y() - header - (twips - 130) / 20.0) <= 3,
                     qPrintable(QString::number(twips)));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmPage5)
#include "tst_frmpage5.moc"
