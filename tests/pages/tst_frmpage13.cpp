// Table 3.19, the boarders page, driven through its window: province and
// country lines in their two row shapes, the load of stored country rows,
// the refusal of counts without a country, another institution's
// activation, and its print (a failing step passed over).
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage13.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"

#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
constexpr int Male = 5, Female = 6, Name = 1;

void insertProvince(const QVariant& province, const QVariant& male, const QVariant& female)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, ProvinceCD, "
                                "MaleEnrolment, FemaleEnrolment, SurveyYear) VALUES (?, ?, ?, ?, ?, 2012)"),
                 {College, Campus, province, male, female});
}

void insertCountry(const QString& country, int male, int female)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, Country, "
                                "MaleEnrolment, FemaleEnrolment, SurveyYear) VALUES (?, ?, ?, ?, ?, 2012)"),
                 {College, Campus, country, male, female});
}

// The stored rows: province, country, male, female.
QList<QVariantList> stored()
{
    return Rows(QStringLiteral("SELECT ProvinceCD, Country, MaleEnrolment, FemaleEnrolment FROM tbl_StudentBoarders "
                               "ORDER BY ProvinceCD, Country"));
}

QStringList countryLines(GridSheet* grid)
{
    QStringList lines;
    for (int row = frmPage13::FirstCountryRow; row <= frmPage13::LastCountryRow; ++row)
        lines << grid->GetCellText(Name, row) + QLatin1Char('|') + grid->GetCellText(Male, row) + QLatin1Char('|')
                     + grid->GetCellText(Female, row);
    return lines;
}

// The boarders page on a printer that refuses one step of the header.
class BoardersWithFailingStep : public frmPage13 {
protected:
    void PrintHeader(Printer& printer) override
    {
        PrintStep([] { throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer refused the font.")); });
        frmPage13::PrintHeader(printer);
    }
};

} // namespace

class TestFrmPage13 : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Province lines store a row when a count is not 0, country lines when
    // they have a name (counts empty: 0); both load back into their lines.
    void provinceAndCountryRows()
    {
        frmPage13* page = &Forms::show<frmPage13>();
        QVERIFY(WaitActive(page));
        GridSheet* grid = page->gridPage13_1;
        QCOMPARE(grid->SelectedCol(), Male);
        QCOMPARE(grid->SelectedRow(), 3);
        TypeIntoCell(grid, Male, 3, QStringLiteral("3"));     // Western Cape, female empty
        TypeIntoCell(grid, Male, 9, QStringLiteral("0"));     // Gauteng
        TypeIntoCell(grid, Female, 9, QStringLiteral("2"));
        TypeIntoCell(grid, Male, 11, QStringLiteral("0"));    // Limpopo 0 and 0
        TypeIntoCell(grid, Female, 11, QStringLiteral("0"));
        TypeIntoCell(grid, Name, 13, QStringLiteral("Cote d'Ivoire"));
        TypeIntoCell(grid, Name, 14, QStringLiteral("Lesotho"));
        TypeIntoCell(grid, Male, 14, QStringLiteral("4"));
        TypeIntoCell(grid, Female, 14, QStringLiteral("5"));
        QCOMPARE(grid->GetCellText(7, 23), QStringLiteral("14"));
        Click(page->cmdSave);
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(stored(), (QList<QVariantList>{{0, "Cote d'Ivoire", 0, 0},
                                                {0, "Lesotho", 4, 5},
                                                {1, "", 3, 0},
                                                {7, "", 0, 2}}));

        page->close();
        page = &Forms::show<frmPage13>();
        grid = page->gridPage13_1;
        QCOMPARE(grid->GetCellText(Male, 3), QStringLiteral("3"));
        QCOMPARE(grid->GetCellText(Female, 3), QStringLiteral("0"));
        QCOMPARE(grid->GetCellText(Female, 9), QStringLiteral("2"));
        QCOMPARE(grid->GetCellText(Male, 11), QString());
        QCOMPARE(countryLines(grid).mid(0, 3),
                 (QStringList{"Cote d'Ivoire|0|0", "Lesotho|4|5", "||"}));
    }

    // Lines typed on rows 13, 15 and 20 load into the first three lines;
    // switching back to the page shows them once, and Save stores them once.
    void countryLinesLoadFromTheTop()
    {
        frmPage13& page = Forms::show<frmPage13>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage13_1;
        TypeIntoCell(grid, Name, 13, QStringLiteral("Namibia"));
        TypeIntoCell(grid, Name, 15, QStringLiteral("Botswana"));
        TypeIntoCell(grid, Male, 15, QStringLiteral("7"));
        TypeIntoCell(grid, Name, 20, QStringLiteral("Zimbabwe"));
        TypeIntoCell(grid, Female, 20, QStringLiteral("9"));
        Click(page.cmdSave);
        for (int activation = 0; activation < 2; ++activation) {
            page.Form_Activate();
            const QStringList lines = countryLines(grid);
            QCOMPARE(lines.mid(0, 3), (QStringList{"Namibia|0|0", "Botswana|7|0", "Zimbabwe|0|9"}));
            QCOMPARE(lines.mid(3), QStringList(7, QStringLiteral("||")));
        }
        QCOMPARE(grid->GetCellText(7, 23), QStringLiteral("16"));
        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentBoarders")), QList<QVariantList>{{3}});
    }

    // Stored rows without a province code from 1 to 9 or a country land in
    // no line; more than ten countries fill the ten lines and no more.
    void storedRowsOutOfRange()
    {
        for (const QVariant& province : {QVariant(0), QVariant(10), QVariant(-1), QVariant(2.5), QVariant()})
            insertProvince(province, 55, 66);
        insertProvince(9, 1, 2);
        for (int i = 1; i <= 12; ++i)
            insertCountry(QStringLiteral("Country %1").arg(i), i, 0);
        frmPage13& page = Forms::get<frmPage13>();
        GridSheet* grid = page.gridPage13_1;
        const QStringList before = AllCellTexts(grid);
        page.Form_Activate();
        QVERIFY(BoxSeam::shown().isEmpty());
        for (int row = 3; row <= 10; ++row)
            QCOMPARE(grid->GetCellText(Male, row) + grid->GetCellText(Female, row), QString());
        QCOMPARE(grid->GetCellText(Female, 11), QStringLiteral("2"));
        QCOMPARE(countryLines(grid).last(), QStringLiteral("Country 10|10|0"));
        QCOMPARE(grid->GetCellText(Male, 23), QStringLiteral("56"));  // 1 + (1 + ... + 10)
        const QStringList after = AllCellTexts(grid);
        for (int i = 0; i < 7 * 2; ++i)
            QCOMPARE(after.at(i), before.at(i));
        QCOMPARE(after.mid(11 * 7, 7), before.mid(11 * 7, 7));  // row 12
    }

    // Counts on a country line without a name: Save refuses, names the
    // line, writes nothing and stays unsaved. A line whose counts are 0 or
    // empty is no line: it asks nothing and stores nothing.
    void namelessCountryLineRefused()
    {
        insertProvince(2, 8, 8);
        frmPage13& page = Forms::show<frmPage13>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage13_1;
        TypeIntoCell(grid, Male, 4, QStringLiteral("1"));
        TypeIntoCell(grid, Name, 13, QStringLiteral("Malawi"));
        TypeIntoCell(grid, Female, 17, QStringLiteral("3"));
        TypeIntoCell(grid, Male, 18, QStringLiteral("0"));
        BoxSeam::queueAnswer(MsgBox::Ok);
        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("User Message"));
        QVERIFY2(BoxSeam::shown().first().text.contains(
                     QStringLiteral("Please enter the country of the boarders on line 5.")),
                 qPrintable(BoxSeam::shown().first().text));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(stored(), (QList<QVariantList>{{2, "", 8, 8}}));

        TypeIntoCell(grid, Name, 17, QStringLiteral("Kenya"));
        Click(page.cmdSave);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QCOMPARE(stored(), (QList<QVariantList>{{0, "Kenya", 0, 3}, {0, "Malawi", 0, 0}, {2, "", 1, 8}}));
    }

    // Activated for another campus, the page shows none of the lines of the
    // campus it showed before.
    void anotherCampusEmptiesTheLines()
    {
        insertProvince(3, 4, 5);
        insertCountry(QStringLiteral("Lesotho"), 1, 2);
        frmPage13& page = Forms::show<frmPage13>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage13_1;
        QCOMPARE(grid->GetCellText(7, 23), QStringLiteral("12"));
        TypeIntoCell(grid, Male, 6, QStringLiteral("9"));
        UseInstitution(College, Campus + 1);
        page.Form_Activate();
        QCOMPARE(grid->GetCellText(7, 23), QStringLiteral("0"));
        QCOMPARE(countryLines(grid), QStringList(10, QStringLiteral("||")));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // The grid whole on the page, the TOTAL row included.
    void printed()
    {
        insertProvince(1, 12, 3);
        insertCountry(QStringLiteral("Cote d'Ivoire"), 2, 1);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        frmPage13& page = Forms::show<frmPage13>();
        Click(page.cmdPrintPage);
        const QString text = OnlyPrintedPage();
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.indexOf(QStringLiteral("Student Boarder Information")) < text.indexOf(QStringLiteral("RESIDENT")));
        QVERIFY(text.contains(QStringLiteral("9. Limpopo")));
        QVERIFY(text.contains(QStringLiteral("Cote d'Ivoire")));
        const QString total = text.section(QStringLiteral("TOTAL"), -1).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(total.simplified(), QStringLiteral("14 4 18"));
    }

    // A failing print step is passed over: the rest is printed, the job
    // ends, and the failure is reported after it.
    void failingPrintStepSkipped()
    {
        insertProvince(9, 6, 1);
        BoardersWithFailingStep page;
        page.Form_Load();
        page.Form_Activate();
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        page.cmdPrintPage_Click();
        QVERIFY(!Printer::instance().JobActive());
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmPage13\r\nProcedure: Print Routine")));
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains(QStringLiteral("Student Boarder Information")));
        QCOMPARE(pages.first().section(QStringLiteral("TOTAL"), -1).section(QLatin1Char('\n'), 0, 0).simplified(),
                 QStringLiteral("6 1 7"));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmPage13)
#include "tst_frmpage13.moc"
