// Table 3.18, the special-needs page: the rule between cells and codes both
// ways, counts of 0 not stored, the "+" totals, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage14.h"
#include "shell/modules/AppError.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

void insertSne(const QVariant& programme, const QVariant& disability, const QVariant& gender, int quantity)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_SNEStudentEnrolment (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeTypeCD, DisabilityCD, GenderCD, SurveyYear, Quantity) "
                                "VALUES (?, ?, ?, ?, ?, 2012, ?)"),
                 {College, Campus, programme, disability, gender, quantity});
}

QList<QVariantList> sneRows()
{
    return Rows(QStringLiteral("SELECT ProgrammeTypeCD, DisabilityCD, GenderCD, Quantity FROM tbl_SNEStudentEnrolment "
                               "ORDER BY ProgrammeTypeCD, DisabilityCD, GenderCD"));
}

// The page with a print step that fails before its grid is drawn.
class FailingPrintPage : public frmPage14 {
protected:
    void PrintHeader(Printer& printer) override
    {
        frmPage14::PrintHeader(printer);
        PrintStep([] { throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer stopped.")); });
    }
};

}  // namespace

class TestFrmPage14 : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Column pairs B-C, D-E, F-G, H-I, J-K: Report 191, NC(V), NSC,
    // Occupational Qualifications, Other (codes 1, 2, 4, 3, 5).
    void codesOfCells_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("B4") << 2 << 4 << QList<int>{1, 1, 1};
        QTest::newRow("C19") << 3 << 19 << QList<int>{1, 16, 2};
        QTest::newRow("E5") << 5 << 5 << QList<int>{2, 2, 2};
        QTest::newRow("F11 NSC male, Epilepsy") << 6 << 11 << QList<int>{4, 8, 1};
        QTest::newRow("H11 occupational") << 8 << 11 << QList<int>{3, 8, 1};
        QTest::newRow("I12") << 9 << 12 << QList<int>{3, 9, 2};
        QTest::newRow("K19") << 11 << 19 << QList<int>{5, 16, 2};
    }
    void codesOfCells()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QList<int>, codes);
        QCOMPARE(frmPage14::CodesAt({col, row}), Codes(codes));
        QCOMPARE(frmPage14::CellFor(Codes(codes)), std::optional<GridCell>(GridCell{col, row}));
    }

    // Every answer cell and back; every code out of its range has no cell.
    void ruleBothWays()
    {
        QSet<QList<int>> seen;
        for (int col = 2; col <= 11; ++col)
            for (int row = 4; row <= 19; ++row) {
                const Codes codes = frmPage14::CodesAt({col, row});
                QVERIFY(codes.at(0) >= 1 && codes.at(0) <= 5);
                seen.insert(QList<int>(codes.begin(), codes.end()));
                QCOMPARE(frmPage14::CellFor(codes), std::optional<GridCell>(GridCell{col, row}));
            }
        QCOMPARE(seen.size(), 160);
        for (const Codes& bad : {Codes{0, 1, 1}, Codes{6, 1, 1}, Codes{1, 0, 1}, Codes{1, 17, 1}, Codes{1, 1, 0},
                                 Codes{1, 1, 3}, Codes{1, 1}})
            QVERIFY(!frmPage14::CellFor(bad));
    }

    // A typed 0 is not stored and is gone when the page is opened again; the
    // "+" totals add the male and the female columns across the programmes.
    void zeroNotStoredAndTotals()
    {
        insertSne(4, 8, 1, 1);
        insertSne(9, 8, 1, 77);  // a programme type without a column: not shown
        frmPage14& page = Forms::show<frmPage14>();
        GridSheet* grid = page.gridPage9_1;
        QCOMPARE(grid->GetCellText(6, 11), QStringLiteral("1"));
        QCOMPARE(grid->GetCellText(12, 20), QStringLiteral("1"));
        TypeIntoCell(grid, 6, 11, QStringLiteral("3"));  // NSC male, Epilepsy
        TypeIntoCell(grid, 8, 11, QStringLiteral("2"));  // Occupational male
        TypeIntoCell(grid, 3, 11, QStringLiteral("5"));  // Report 191 female
        TypeIntoCell(grid, 11, 4, QStringLiteral("0"));  // Other female, first row
        TypeIntoCell(grid, 10, 19, QStringLiteral("4")); // Other male, last row
        QCOMPARE(grid->GetCellText(12, 11), QStringLiteral("5"));  // L: B + D + F + H + J
        QCOMPARE(grid->GetCellText(13, 11), QStringLiteral("5"));  // M: C + E + G + I + K
        QCOMPARE(grid->GetCellText(12, 20), QStringLiteral("9"));
        QCOMPARE(grid->GetCellText(13, 20), QStringLiteral("5"));
        QCOMPARE(grid->GetCellText(6, 20), QStringLiteral("3"));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QCOMPARE(sneRows(), (QList<QVariantList>{{1, 8, 2, 5}, {3, 8, 1, 2}, {4, 8, 1, 3}, {5, 16, 1, 4}}));

        page.close();
        frmPage14& again = Forms::show<frmPage14>();
        QCOMPARE(again.gridPage9_1->GetCellText(11, 4), QString());
        QCOMPARE(again.gridPage9_1->GetCellText(6, 11), QStringLiteral("3"));

        for (auto [col, row] : {std::pair{3, 11}, {8, 11}, {6, 11}, {10, 19}})
            EmptyCell(again.gridPage9_1, col, row);
        Click(again.cmdSave);
        QVERIFY(sneRows().isEmpty());
    }

    // Activated and printed without being shown: the whole grid on one page.
    void printPage()
    {
        insertSne(5, 16, 2, 4321);  // the last answer cell, K19
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        frmPage14& page = Forms::get<frmPage14>();
        page.Form_Activate();
        QVERIFY(page.Printpage());
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(QStringLiteral("Student SNE Information")));
        for (const QString& disability : frmPage14::Disabilities())
            QVERIFY2(text.contains(disability), qPrintable(disability));
        const QString totals = text.section(QStringLiteral("TOTALS"), 1).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(totals.count(QStringLiteral("4321")), 2);  // K20 and M20
    }

    // A failing step is passed over: the job ends with the grid on it, and
    // the failure is reported after it.
    void failingPrintStepSkipped()
    {
        insertSne(1, 1, 1, 4321);
        FailingPrintPage page;
        page.Form_Load();
        page.Form_Activate();
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        QVERIFY(!page.Printpage());
        QVERIFY(!Printer::instance().JobActive());
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmPage14\r\nProcedure: Print Routine")));
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Student SNE Information")));
        QVERIFY(text.contains(QStringLiteral("Psychiatric disorder")));
        QVERIFY(text.contains(QStringLiteral("4321")));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmPage14)
#include "tst_frmpage14.moc"
