// Table 3.15, the occupational headcount page, driven through its window:
// the rule between cells and codes both ways, the control total of type 14
// and its colours, a key on Save marking the page unsaved, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/frmPage12_2.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The rule as the questionnaire states it: OrganisingFieldCD = row - 3, the
// population group (column - 2) div 2, male in the even column.
Codes expectedCodes(int col, int row)
{
    return {row - 3, (col - 2) / 2, col % 2 == 0 ? 1 : 2};
}

void insertOcc(const QVariant& field, int group, int gender, int quantity, int year = 2012)
{
    InsertSurveyRow(QStringLiteral("tbl_StudentPopulationGroupOcc"),
                    {{"OrganisingFieldCD", field}, {"PopulationGroupCD", group}, {"GenderCD", gender},
                     {"SurveyYear", year}, {"Quantity", quantity}});
}

void insertRegistration(int type, int gender, int quantity)
{
    InsertSurveyRow(QStringLiteral("tbl_StudentRegistration"),
                    {{"ProgrammeRegistrationTypeCD", type}, {"ProgrammeDurationTypeCD", 1}, {"GenderCD", gender},
                     {"Quantity", quantity}});
}

Bgr colourOf(GridSheet* grid, int col, int row)
{
    grid->CursorCol(col);
    grid->CursorRow(row);
    return grid->CellBackColour();
}

}  // namespace

class TestFrmPage12_2 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { RegisterPages(); }
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Both ways over every answer cell; codes out of range address no cell.
    void ruleBothWays()
    {
        for (int col = 4; col <= 13; ++col)
            for (int row = 4; row <= 15; ++row) {
                const GridCell cell{col, row};
                QCOMPARE(frmPage12_2::CodesAt(cell), expectedCodes(col, row));
                QCOMPARE(frmPage12_2::CellFor(expectedCodes(col, row)), std::optional<GridCell>(cell));
            }
        for (const Codes& bad : QList<Codes>{{0, 1, 1}, {13, 1, 1}, {1, 0, 1}, {1, 6, 1}, {1, 1, 0}, {1, 1, 3}, {1, 1}})
            QVERIFY(!frmPage12_2::CellFor(bad));
    }

    // Every answer cell typed through the grid is stored with its codes; a
    // typed 0 (Coloured females in Services) is stored and loads back.
    void typedCellsStoreTheirCodes()
    {
        frmPage12_2& page = Forms::show<frmPage12_2>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_1;
        for (int col = 4; col <= 13; ++col)
            for (int row = 4; row <= 15; ++row)
                TypeIntoCell(grid, col, row, col == 7 && row == 14 ? QStringLiteral("0") : QString::number(col * 100 + row));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        Click(page.cmdSave);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());

        const QList<QVariantList> rows = Rows(QStringLiteral(
            "SELECT OrganisingFieldCD, PopulationGroupCD, GenderCD, Quantity, CollegeEmisNumber, CampusEmisNumber, "
            "SurveyYear FROM tbl_StudentPopulationGroupOcc"));
        QCOMPARE(rows.size(), 120);
        for (const QVariantList& r : rows) {
            const int quantity = r.at(3).toInt();
            const Codes codes{r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt()};
            if (quantity == 0)
                QCOMPARE(codes, (Codes{11, 2, 2}));
            else
                QCOMPARE(codes, expectedCodes(quantity / 100, quantity % 100));
            QCOMPARE(r.mid(4), (QVariantList{700400100LL, 700400123LL, 2012}));
        }

        page.close();
        frmPage12_2& again = Forms::show<frmPage12_2>();
        QCOMPARE(again.gridPage12_1->GetCellText(7, 14), QStringLiteral("0"));
        QCOMPARE(again.gridPage12_1->GetCellText(13, 15), QStringLiteral("1315"));
    }

    // Stored rows land in their cells; rows with a code out of range (or of
    // another year) change no label, total or other cell, and are gone after
    // the next Save.
    void storedRowsLandInTheirCells()
    {
        int sum = 0;
        for (int field = 1; field <= 12; ++field)
            for (int group = 1; group <= 5; ++group)
                for (int gender = 1; gender <= 2; ++gender) {
                    insertOcc(field, group, gender, field * 100 + group * 10 + gender);
                    sum += field * 100 + group * 10 + gender;
                }
        for (const Codes& bad : QList<Codes>{{0, 1, 1}, {13, 1, 1}, {-1, 1, 1}, {1, 0, 1}, {1, 6, 1}, {1, 1, 3}})
            insertOcc(bad.at(0), bad.at(1), bad.at(2), 9999);
        insertOcc(QVariant(), 1, 1, 9999);
        insertOcc(1, 1, 1, 8888, 2011);

        frmPage12_2& page = Forms::get<frmPage12_2>();
        GridSheet* grid = page.gridPage12_1;
        const QStringList before = AllCellTexts(grid);
        page.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());
        const QStringList after = AllCellTexts(grid);
        for (int row = 1; row <= 16; ++row)
            for (int col = 1; col <= 14; ++col) {
                const int at = (row - 1) * 14 + col - 1;
                if (col >= 4 && col <= 13 && row >= 4 && row <= 15) {
                    const Codes c = expectedCodes(col, row);
                    QCOMPARE(after.at(at), QString::number(c.at(0) * 100 + c.at(1) * 10 + c.at(2)));
                } else if (col != 14 && row != 16) {
                    QCOMPARE(after.at(at), before.at(at));
                }
            }
        QCOMPARE(grid->GetCellText(14, 16), QString::number(sum));

        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*), sum(Quantity) FROM tbl_StudentPopulationGroupOcc "
                                     "WHERE SurveyYear = 2012")),
                 (QList<QVariantList>{{120, sum}}));
        QCOMPARE(Rows(QStringLiteral("SELECT Quantity FROM tbl_StudentPopulationGroupOcc WHERE SurveyYear = 2011")),
                 (QList<QVariantList>{{8888}}));
    }

    // The control total of type 14 (occupational qualifications); the grand
    // total (14,16) alone turns green or red, at activation and Save only.
    void controlTotalColours()
    {
        insertRegistration(14, 1, 70);
        insertRegistration(14, 2, 50);
        insertRegistration(13, 1, 999);
        insertOcc(1, 1, 1, 100);
        insertOcc(12, 5, 2, 20);

        frmPage12_2& page = Forms::show<frmPage12_2>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_1;
        QCOMPARE(page.txtOC->text(), QStringLiteral("120"));
        QVERIFY(page.txtOC->isReadOnly());
        QCOMPARE(colourOf(grid, 14, 16), BalancedGreen);

        TypeIntoCell(grid, 5, 5, QStringLiteral("3"));
        QCOMPARE(colourOf(grid, 14, 16), BalancedGreen);  // not while typing
        Click(page.cmdSave);
        QCOMPARE(colourOf(grid, 14, 16), UnbalancedRed);
        QCOMPARE(colourOf(grid, 13, 16), HeaderGrey);
        QCOMPARE(colourOf(grid, 14, 15), HeaderGrey);

        EmptyCell(grid, 5, 5);
        Click(page.cmdSave);
        QCOMPARE(colourOf(grid, 14, 16), BalancedGreen);
    }

    // A key pressed while Save has the focus marks the page unsaved, so
    // leaving asks; TAB only moves on.
    void keyOnSaveMarksUnsaved()
    {
        frmPage12_2& page = Forms::show<frmPage12_2>();
        QVERIFY(WaitActive(&page));
        page.cmdSave->setFocus();
        QTest::keyClick(page.cmdSave, Qt::Key_Tab);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        page.cmdSave->setFocus();
        QTest::keyClick(page.cmdSave, Qt::Key_Down);
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);

        BoxSeam::queueAnswer(MsgBox::No);
        Click(page.cmdMenu);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("Data has NOT been Saved"));
        QVERIFY(page.isVisible());
    }

    // Printed without being shown: the header, the title and the whole grid
    // down to the last field and the grand total.
    void printed()
    {
        insertRegistration(14, 1, 4332);
        insertOcc(1, 1, 1, 11);
        insertOcc(12, 5, 2, 4321);  // the last answer cell (13,15)
        const QString job = PrintHidden(Forms::get<frmPage12_2>(), *mFolder);
        QVERIFY(!job.isEmpty());
        QVERIFY(BoxSeam::shown().isEmpty());
        const QStringList printed = PdfPages(job);
        QCOMPARE(printed.size(), 1);
        const QString text = printed.first();
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.indexOf(QStringLiteral("700400123")) < text.indexOf(QStringLiteral("Student Enrolment Information")));
        QVERIFY(text.indexOf(QStringLiteral("Student Enrolment Information")) < text.indexOf(QStringLiteral("3.15.1 ")));
        const QString last = text.section(QStringLiteral("3.15.12"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(last.contains(QStringLiteral("4321")), qPrintable(last));
        const QString totals = text.section(QStringLiteral("TOTALS"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(totals.contains(QStringLiteral("4332")), qPrintable(totals));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmPage12_2)
#include "tst_frmpage12_2.moc"
