// Tables 2.3 and 2.4, the student totals page, driven through its window:
// the rule between cells and codes both ways (the programme pairs stand in
// different orders in the two tables), locked captions, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmStudentTotal.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QPushButton>
#include <QtTest>

namespace {

// The EMIS numbers each test's InstitutionFolder is opened with. Stored rows are checked against
// these same values, and a row under any other campus number has to survive a Save.
constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The programme type of each column pair from column 3, as the tables read:
// 2.3 Report 191, NC(V), NSC, Occupational, Other; 2.4 Report 191, NC(V),
// Occupational, Other.
const QList<int> EnrolmentProgrammes{1, 2, 4, 3, 5};
// Table 2.4 has no NSC pair, so its list holds four programmes and its grid's answers run only
// from column 3 to 10. The same column can therefore mean different programmes in the two tables.
// For example, column 7 is pair (7 - 3) / 2 = 2: programme 4 in table 2.3 but programme 3 in table
// 2.4.
const QList<int> AgreementsProgrammes{1, 2, 3, 5};

// Each programme takes two adjacent columns, starting at column 3. Columns 3 and 4 give index 0,
// columns 5 and 6 give index 1, and so on. The function is only called with answer columns, so the
// index stays within the list.
int programmeOf(const QList<int>& pairs, int col)
{
    return pairs.at((col - 3) / 2);
}
// The odd column of each pair is male (code 1) and the even one female (code 2). For example,
// column 6 gives 2, and column 5 carries the "Male" caption in row 3.
int genderOf(int col)
{
    return col % 2 == 1 ? 1 : 2;
}

const QString Enrolment = QStringLiteral("tbl_StudentEnrolment");
const QString Agreements = QStringLiteral("tbl_StudentAgreements");

}  // namespace

// Each test function gets its own InstitutionFolder, made in init and released in cleanup. printed
// hands it to PrintHidden.
class TestFrmStudentTotal : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Every answer cell typed and saved gives one row with the codes of its
    // column (and row); another campus's rows stay.
    void typedCellsStoreTheirCodes()
    {
        // This row belongs to another campus and goes in before the page opens. The final check
        // expects it unchanged after Save.
        InsertSurveyRow(Enrolment, {{"CampusEmisNumber", 700400999.0}, {"ProgrammeTypeCD", 1}, {"GenderCD", 1},
                                    {"Quantity", 5}});
        frmStudentTotal& page = Forms::show<frmStudentTotal>();
        // Each typed quantity encodes its cell as col * 100 + row, so a stored row can be traced
        // back. For example, column 7, row 4 stores 704, which reads back as column 7. The
        // enrolment grid's only answer row is row 4.
        for (int col = 3; col <= 12; ++col)
            TypeIntoCell(page.gridEnrolment, col, 4, QString::number(col * 100 + 4));
        for (int row = 4; row <= 6; ++row)
            for (int col = 3; col <= 10; ++col)
                TypeIntoCell(page.gridAgreements, col, row, QString::number(col * 100 + row));
        // Yellow means there are unsaved edits. The button returns to the face colour once Save
        // has stored them.
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        Click(page.cmdSave);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());

        // Ten rows are expected, one per answer column from 3 to 12: five programmes times two
        // genders.
        const QList<QVariantList> enrolment =
            Rows(QStringLiteral("SELECT ProgrammeTypeCD, GenderCD, Quantity, CollegeEmisNumber, SurveyYear FROM "
                                "tbl_StudentEnrolment WHERE CampusEmisNumber = ?"),
                 {Campus});
        QCOMPARE(enrolment.size(), 10);
        for (const QVariantList& r : enrolment) {
            const int col = r.at(2).toInt() / 100;
            QCOMPARE(r.at(0).toInt(), programmeOf(EnrolmentProgrammes, col));
            QCOMPARE(r.at(1).toInt(), genderOf(col));
            // The college number and the survey year are not typed. They have to come from the
            // page itself.
            QCOMPARE(r.at(3).toLongLong(), 700400100LL);
            QCOMPARE(r.at(4).toInt(), 2012);
        }
        const QList<QVariantList> agreements =
            Rows(QStringLiteral("SELECT ProgrammeTypeCD, AgreementTypeCD, GenderCD, Quantity FROM "
                                "tbl_StudentAgreements WHERE CampusEmisNumber = ?"),
                 {Campus});
        // There are 24 answer cells: three agreement rows (4 to 6) times eight columns (3 to 10).
        QCOMPARE(agreements.size(), 24);
        QSet<int> seen;
        for (const QVariantList& r : agreements) {
            // Decoding works like this: 1005 gives column 10 and row 5. That means programme
            // AgreementsProgrammes[3] = 5, agreement type 5 - 3 = 2, and female, since the column
            // is even.
            const int col = r.at(3).toInt() / 100, row = r.at(3).toInt() % 100;
            QCOMPARE(r.at(0).toInt(), programmeOf(AgreementsProgrammes, col));
            QCOMPARE(r.at(1).toInt(), row - 3);
            QCOMPARE(r.at(2).toInt(), genderOf(col));
            seen << r.at(3).toInt();
        }
        // Twenty-four distinct quantities mean that no cell was stored twice and none was missed.
        QCOMPARE(seen.size(), 24);
        QCOMPARE(Rows(QStringLiteral("SELECT Quantity FROM tbl_StudentEnrolment WHERE CampusEmisNumber = ?"),
                      {700400999.0}),
                 QList<QVariantList>{{5}});
    }

    // Every valid code combination loads into its cell; rows with a code out
    // of range (table 2.4 has no NSC, type 4) change no cell and are gone
    // after the next Save.
    void storedRowsLoadIntoTheirCells()
    {
        // Each quantity names its codes as programme * 10 + gender. For example, NSC (4) female
        // stores 42. This should land in pair index 2 (columns 7 and 8), in its even column 8.
        for (int programme : EnrolmentProgrammes)
            for (int gender = 1; gender <= 2; ++gender)
                InsertSurveyRow(Enrolment, {{"ProgrammeTypeCD", programme}, {"GenderCD", gender},
                                            {"Quantity", programme * 10 + gender}});
        for (int programme : AgreementsProgrammes)
            for (int agreement = 1; agreement <= 3; ++agreement)
                for (int gender = 1; gender <= 2; ++gender)
                    InsertSurveyRow(Agreements, {{"ProgrammeTypeCD", programme}, {"AgreementTypeCD", agreement},
                                                 {"GenderCD", gender},
                                                 {"Quantity", programme * 100 + agreement * 10 + gender}});
        // These codes are out of range: programmes 0 and 6, and genders 0 and 3.
        for (const QList<int>& bad : QList<QList<int>>{{0, 1}, {6, 1}, {1, 0}, {1, 3}})
            InsertSurveyRow(Enrolment, {{"ProgrammeTypeCD", bad.at(0)}, {"GenderCD", bad.at(1)}, {"Quantity", 999}});
        // The first entry uses programme 4, which exists in table 2.3 but has no column in table
        // 2.4. The other entries are out of range in programme, agreement type or gender.
        for (const QList<int>& bad : QList<QList<int>>{{4, 1, 1}, {0, 1, 1}, {1, 0, 1}, {1, 4, 1}, {1, 1, 3}})
            InsertSurveyRow(Agreements, {{"ProgrammeTypeCD", bad.at(0)}, {"AgreementTypeCD", bad.at(1)},
                                         {"GenderCD", bad.at(2)}, {"Quantity", 999}});

        frmStudentTotal& page = Forms::get<frmStudentTotal>();
        // These are snapshots taken before activation. Every caption cell must read the same
        // afterwards.
        const QStringList enrolmentBefore = AllCellTexts(page.gridEnrolment);
        const QStringList agreementsBefore = AllCellTexts(page.gridAgreements);
        page.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());

        for (int col = 3; col <= 12; ++col)
            QCOMPARE(page.gridEnrolment->GetCellText(col, 4),
                     QString::number(programmeOf(EnrolmentProgrammes, col) * 10 + genderOf(col)));
        for (int row = 4; row <= 6; ++row)
            for (int col = 3; col <= 10; ++col)
                QCOMPARE(page.gridAgreements->GetCellText(col, row),
                         QString::number(programmeOf(AgreementsProgrammes, col) * 100 + (row - 3) * 10 + genderOf(col)));
        // Captions stay; the totals add up the answers only.
        const QStringList enrolmentAfter = AllCellTexts(page.gridEnrolment);
        // The index arithmetic reads the list row by row, 13 cells per row. i / 13 + 1 is the grid
        // row, so i = 39 to 51 is row 4, which holds the answers and their total and is skipped.
        for (int i = 0; i < enrolmentAfter.size(); ++i)
            if (i / 13 + 1 != 4)
                QCOMPARE(enrolmentAfter.at(i), enrolmentBefore.at(i));
        const QStringList agreementsAfter = AllCellTexts(page.gridAgreements);
        // Table 2.4 has 11 cells per row. The check skips the answer block (rows 4 to 6 from
        // column 3 on), the totals row 7 and the TOTAL column 11.
        for (int row = 1; row <= 7; ++row)
            for (int col = 1; col <= 11; ++col)
                if ((row < 4 || row > 6 || col < 3) && row != 7 && col != 11)
                    QCOMPARE(agreementsAfter.at((row - 1) * 11 + col - 1), agreementsBefore.at((row - 1) * 11 + col - 1));
        // The total is the sum of programme * 10 + gender over five programmes and two genders: 10
        // * 15 * 2 + 5 * 3 = 315. None of the 999 rows is counted.
        QCOMPARE(page.gridEnrolment->GetCellText(13, 4), QString::number(10 * (1 + 2 + 3 + 4 + 5) * 2 + 5 * 3));
        // Table 2.4's TOTAL column adds every column of its row, Other's
        // Female column included.
        for (int row = 4; row <= 6; ++row) {
            int total = 0;
            for (int col = 3; col <= 10; ++col)
                total += page.gridAgreements->GetCellText(col, row).toInt();
            QCOMPARE(page.gridAgreements->GetCellText(11, row), QString::number(total));
        }

        // The page was only activated, not shown, so the save slot is called directly instead of
        // through a click.
        page.cmdSave_Click();
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentEnrolment WHERE Quantity = 999")),
                 QList<QVariantList>{{0}});
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentAgreements WHERE Quantity = 999")),
                 QList<QVariantList>{{0}});
        // 24 = 4 programmes times 3 agreement types times 2 genders. Only the valid rows are
        // written back.
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentAgreements")), QList<QVariantList>{{24}});
    }

    // Caption cells take no typing: an altered caption would print on the
    // signed return. A typed 0 is stored; an emptied cell's row goes.
    void captionsLockedZeroStored_data()
    {
        // Grid 0 is gridEnrolment and grid 1 is gridAgreements. col and row name a caption cell in
        // that grid.
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("2.3 title") << 0 << 2 << 1;
        QTest::newRow("2.3 programme") << 0 << 3 << 2;
        QTest::newRow("2.3 Male") << 0 << 5 << 3;
        QTest::newRow("2.3 Students") << 0 << 2 << 4;
        QTest::newRow("2.4 label") << 1 << 2 << 5;
    }
    void captionsLockedZeroStored()
    {
        QFETCH(int, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        // Programme 5 is pair index 3 (columns 9 and 10), female takes column 10, and agreement
        // type 3 takes row 6. So this row loads into column 10, row 6, which is the cell emptied
        // below.
        InsertSurveyRow(Agreements, {{"ProgrammeTypeCD", 5}, {"AgreementTypeCD", 3}, {"GenderCD", 2}, {"Quantity", 7}});
        frmStudentTotal& page = Forms::show<frmStudentTotal>();
        GridSheet* sheet = grid == 0 ? page.gridEnrolment : page.gridAgreements;
        const QString caption = sheet->GetCellText(col, row);
        // Typing into a caption cell must leave its text exactly as it was.
        TypeIntoCell(sheet, col, row, QStringLiteral("12"));
        QCOMPARE(sheet->GetCellText(col, row), caption);

        // Column 6 is pair (6 - 3) / 2 = 1, which is programme 2 in table 2.3, in its even
        // (female) column. Hence the single stored row {2, 2, 0}.
        TypeIntoCell(page.gridEnrolment, 6, 4, QStringLiteral("0"));  // NC(V) female
        QCOMPARE(page.gridAgreements->GetCellText(10, 6), QStringLiteral("7"));
        // Once emptied, the cell has no row, so after Save the agreements table is left with none.
        EmptyCell(page.gridAgreements, 10, 6);
        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeTypeCD, GenderCD, Quantity FROM tbl_StudentEnrolment")),
                 (QList<QVariantList>{{2, 2, 0}}));
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentAgreements")), QList<QVariantList>{{0}});
    }

    // Printed as the whole-campus print does it: the title, both grids
    // whole, table 2.3 from 1200 and table 2.4 from 5000 twips down.
    void printed()
    {
        // 123456 is there to be found anywhere in the print. 4321 is table 2.4's only quantity, so
        // it also appears as that table's total.
        InsertSurveyRow(Enrolment, {{"ProgrammeTypeCD", 5}, {"GenderCD", 2}, {"Quantity", 123456}});
        InsertSurveyRow(Agreements, {{"ProgrammeTypeCD", 5}, {"AgreementTypeCD", 3}, {"GenderCD", 2}, {"Quantity", 4321}});
        frmStudentTotal& page = Forms::get<frmStudentTotal>();
        const QString pdf = PrintHidden(page, *mFolder);
        QVERIFY(!pdf.isEmpty());
        QVERIFY(!page.isVisible());
        const QStringList printed = PdfPages(pdf);
        QCOMPARE(printed.size(), 1);
        const QString text = printed.first();
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(QStringLiteral("Student Enrolment Information")));
        QVERIFY(text.contains(QStringLiteral("123456")));
        QVERIFY(text.contains(QStringLiteral("Students registered in artisan training")));
        // This takes the text after the caption, then its second line, which is the line following
        // the one that carries the caption.
        const QString lastLine = text.section(QStringLiteral("artisan training"), 1).section(QLatin1Char('\n'), 1, 1);
        QVERIFY2(lastLine.contains(QStringLiteral("TOTAL")) && lastLine.contains(QStringLiteral("4321")),
                 qPrintable(lastLine));  // the totals row of table 2.4

        // Offsets are measured from the header word. A grid placed T twips down should start (T -
        // 130) / 20 points below it, to within 3 points. For example, table 2.3 gives (1200 - 130)
        // / 20 = 53.5.
        const double header = PdfWordAt(pdf, QStringLiteral("Campus")).y();
        for (const auto& [number, twips] : QList<QPair<QString, int>>{{"2.3", 1200}, {"2.4", 5000}})
            QVERIFY2(qAbs(PdfWordAt(pdf, number).y() - header - (twips - 130) / 20.0) <= 3, qPrintable(number));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmStudentTotal)
#include "tst_frmstudenttotal.moc"
