// Questions 3.11 to 3.13, the other-programmes page: programme lines with
// their texts and the derived yes/no answer, the NSC and AET grids with
// their rule both ways, three control totals, and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmOtherProgrammes.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Both numbers are bound into every inserted row, so the rows belong to the campus the page loads;
// anotherCampus later switches to a different campus under this same college.
constexpr double College = 700400100;
constexpr double Campus = 700400123;

// Type 12 feeds txtL5, 13 feeds txtNSC and 15 feeds txtAET, as controlTotals checks. Any other
// type, such as 14, shows in none of them. Duration and gender are fixed at 1.
void insertRegistration(int type, int quantity)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, GenderCD, SurveyYear, Quantity) "
                                "VALUES (?, ?, ?, 1, 1, 2012, ?)"),
                 {College, Campus, type, quantity});
}

// The table and code column are spliced in with arg because SQL cannot bind identifiers; only the
// values are bound. The code is the raw stored Grade or AETLevel, so callers can plant
// out-of-range rows.
void insertCount(const QString& table, const QString& codeColumn, int code, int group, int gender, int quantity)
{
    Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber, %2, PopulationGroupCD, GenderCD, "
                                "SurveyYear, Quantity) VALUES (?, ?, ?, ?, ?, 2012, ?)")
                     .arg(table, codeColumn),
                 {College, Campus, code, group, gender, quantity});
}

// Level is fixed at 5 and female enrolment at 0, so the only number the page can total is male,
// which defaults to 1.
void insertProgramme(const QString& name, const QString& institution, int male = 1)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_Level5Programmes (CollegeEmisNumber, CampusEmisNumber, ProgrammeName, "
                                "InstitutionHE, ProgrammeLevel, MaleEnrolment, SurveyYear, FemaleEnrolment) "
                                "VALUES (?, ?, ?, ?, 5, ?, 2012, 0)"),
                 {College, Campus, name, institution, male});
}

// Ordering by rowid returns the lines in insertion order, so comparisons also check the order in
// which save wrote them.
QList<QVariantList> programmes()
{
    return Rows(QStringLiteral("SELECT ProgrammeName, InstitutionHE, ProgrammeLevel, MaleEnrolment, FemaleEnrolment "
                               "FROM tbl_Level5Programmes ORDER BY rowid"));
}

// Both cursor moves must happen before CellBackColour, because the colour is read from the cell
// under the cursor.
Bgr colourOf(GridSheet* grid, int col, int row)
{
    grid->CursorCol(col);
    grid->CursorRow(row);
    return grid->CellBackColour();
}

// Types a programme line: name, level, institution, male, female.
void typeLine(GridSheet* grid, int row, const QStringList& cells)
{
    // Cell i goes to column 2 + i, so the name is in 2, level in 3, institution in 4, male in 5
    // and female in 6. Empty strings are skipped, which leaves those cells untouched, so QString()
    // can hold a place.
    for (int i = 0; i < cells.size(); ++i)
        if (!cells.at(i).isEmpty())
            TypeIntoCell(grid, 2 + i, row, cells.at(i));
}

}  // namespace

// Each test starts with a new page from Forms::show or Forms::get and checks it through the grids,
// the message-box seam and the rows read back with Rows.
class TestFrmOtherProgrammes : public QObject {
    Q_OBJECT
private slots:
    // Each test gets its own InstitutionFolder for College and Campus; printPage takes its output
    // file from it.
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Both grids store row + 6: NSC rows 4-6 as Grade 10-12, AET rows 4-7
    // as levels 10-13; the columns are the population group by gender pairs.
    void ruleBothWays()
    {
        // Column 4 gives group (4-2)/2 = 1, and the even column gives gender 1; row 5 + 6 = 11.
        // Likewise column 13 gives (13-2)/2 = 5 and gender 2, and row 6 gives 12.
        QCOMPARE(frmOtherProgrammes::CodesAt({4, 5}), (Codes{11, 1, 1}));  // AET Level 2, Black African male
        QCOMPARE(frmOtherProgrammes::CodesAt({13, 6}), (Codes{12, 5, 2}));
        // Ten columns (five groups by two genders) by rows 4-7. Row 7 is level 13, which exists
        // only in AET, so NscCellFor must give nothing there.
        for (int col = 4; col <= 13; ++col)
            for (int row = 4; row <= 7; ++row) {
                const Codes codes = frmOtherProgrammes::CodesAt({col, row});
                QCOMPARE(codes.at(1), (col - 2) / 2);
                QCOMPARE(codes.at(2), col % 2 == 0 ? 1 : 2);
                QCOMPARE(frmOtherProgrammes::AetCellFor(codes), std::optional<GridCell>(GridCell{col, row}));
                QCOMPARE(frmOtherProgrammes::NscCellFor(codes),
                         row <= 6 ? std::optional<GridCell>(GridCell{col, row}) : std::nullopt);
            }
        // Codes below 10 or above 13, groups 0 and 6, genders 0 and 3, and a list with only two
        // codes all map to no cell in either grid.
        for (const Codes& bad : {Codes{9, 1, 1}, Codes{14, 1, 1}, Codes{10, 0, 1}, Codes{10, 6, 1}, Codes{10, 1, 0},
                                 Codes{10, 1, 3}, Codes{1, 1, 1}, Codes{10, 1}}) {
            QVERIFY(!frmOtherProgrammes::AetCellFor(bad));
            QVERIFY(!frmOtherProgrammes::NscCellFor(bad));
        }
        // Level 13 is valid for AET but lies beyond NSC's Grade 12.
        QVERIFY(!frmOtherProgrammes::NscCellFor({13, 1, 1}));
    }

    // "AET Level 2" with 7 Black African males is stored as level 11 and
    // comes back into (4,5); an NSC count likewise. Out-of-range rows (grade
    // 13, population group 6) are not shown and leave the totals alone.
    void countsStoredWithTheirCodes()
    {
        insertCount(QStringLiteral("tbl_StudentPopulationGroupNSC"), QStringLiteral("Grade"), 13, 1, 1, 500);
        insertCount(QStringLiteral("tbl_StudentPopulationGroupNSC"), QStringLiteral("Grade"), 10, 6, 1, 500);
        // Code 2 is outside 10-13 for AET, so this row is not shown either.
        insertCount(QStringLiteral("tbl_StudentPopulationGroupAET"), QStringLiteral("AETLevel"), 2, 1, 1, 500);
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        // Column 14 and the row after the last data row hold each grid's grand total. It stays 0
        // because none of the three planted rows maps to a cell.
        QCOMPARE(page.gridNSC->GetCellText(14, 7), QStringLiteral("0"));
        QCOMPARE(page.gridAET->GetCellText(14, 8), QStringLiteral("0"));
        TypeIntoCell(page.gridAET, 4, 5, QStringLiteral("7"));
        // Column 13, row 7 maps to level 13, group 5, female; the test checks that a typed 0 is
        // kept as a row.
        TypeIntoCell(page.gridAET, 13, 7, QStringLiteral("0"));    // a typed 0 is stored
        // Column 7 gives group (7-2)/2 = 2 and gender 2, and row 6 + 6 = 12.
        TypeIntoCell(page.gridNSC, 7, 6, QStringLiteral("12"));    // Grade 12, Coloured female
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        // Only the two typed AET rows remain: save also dropped the planted out-of-range rows,
        // level 2 included.
        QCOMPARE(Rows(QStringLiteral("SELECT AETLevel, PopulationGroupCD, GenderCD, Quantity "
                                     "FROM tbl_StudentPopulationGroupAET ORDER BY AETLevel")),
                 (QList<QVariantList>{{11, 1, 1, 7}, {13, 5, 2, 0}}));
        // The NSC rows for grade 13 and group 6 are gone as well.
        QCOMPARE(Rows(QStringLiteral("SELECT Grade, PopulationGroupCD, GenderCD, Quantity "
                                     "FROM tbl_StudentPopulationGroupNSC")),
                 (QList<QVariantList>{{12, 2, 2, 12}}));

        // Reopening reads everything back from the database, not from the grid the test typed
        // into.
        page.close();
        frmOtherProgrammes& again = Forms::show<frmOtherProgrammes>();
        QCOMPARE(again.gridAET->GetCellText(4, 5), QStringLiteral("7"));
        QCOMPARE(again.gridAET->GetCellText(13, 7), QStringLiteral("0"));
        QCOMPARE(again.gridNSC->GetCellText(7, 6), QStringLiteral("12"));
        // The AET total adds 7 and the stored 0.
        QCOMPARE(again.gridAET->GetCellText(14, 8), QStringLiteral("7"));
    }

    // Names with apostrophes are stored and shown as typed; empty numbers
    // are stored as 0.
    void programmeLineRoundTrips()
    {
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        // Both texts carry apostrophes, so a failure to bind or escape them would break the insert
        // or change the text stored.
        typeLine(page.gridlevel5, 4, {QStringLiteral("Diploma in O'Brien's Craft"), QStringLiteral("6"),
                                      QStringLiteral("St John's College"), QStringLiteral("12"), QStringLiteral("9")});
        typeLine(page.gridlevel5, 5, {QStringLiteral("Higher Certificate"), QString(), QStringLiteral("Uni")});
        QCOMPARE(page.gridlevel5->GetCellText(7, 4), QStringLiteral("21"));
        QCOMPARE(page.gridlevel5->GetCellText(7, 9), QStringLiteral("21"));
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(programmes(), (QList<QVariantList>{{"Diploma in O'Brien's Craft", "St John's College", 6, 12, 9},
                                                    {"Higher Certificate", "Uni", 0, 0, 0}}));
        page.close();
        frmOtherProgrammes& again = Forms::show<frmOtherProgrammes>();
        QCOMPARE(again.gridlevel5->GetCellText(2, 4), QStringLiteral("Diploma in O'Brien's Craft"));
        QCOMPARE(again.gridlevel5->GetCellText(4, 4), QStringLiteral("St John's College"));
        QCOMPARE(again.gridlevel5->GetCellText(3, 5), QStringLiteral("0"));
        // The yes/no answer in (7,1) becomes "1" after reload because a line is stored.
        QCOMPARE(again.gridlevel5->GetCellText(7, 1), QStringLiteral("1"));
    }

    // Lines 4 and 6 filled, a gap between: saved, activated again, saved
    // again, the two programmes are stored once each.
    void gapBetweenLines()
    {
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        typeLine(page.gridlevel5, 4, {QStringLiteral("First"), QString(), QStringLiteral("HEI A")});
        typeLine(page.gridlevel5, 6, {QStringLiteral("Second"), QString(), QStringLiteral("HEI B")});
        Click(page.cmdSave);
        // Activation reloads the stored lines packed together, so "Second" moves up to row 5 and
        // row 6 is left empty.
        page.Form_Activate();
        QCOMPARE(page.gridlevel5->GetCellText(2, 5), QStringLiteral("Second"));
        QCOMPARE(page.gridlevel5->GetCellText(2, 6), QString());
        // A second save of the reloaded lines must replace the stored ones; appending would leave
        // four rows instead of two.
        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeName FROM tbl_Level5Programmes ORDER BY rowid")),
                 (QList<QVariantList>{{"First"}, {"Second"}}));
    }

    // More than five stored rows: the first five show, the totals row stays.
    void moreThanFiveRows()
    {
        // Male enrolment is 1 to 7 across the seven lines, but only grid rows 4-8 hold lines
        // before the totals row 9.
        for (int i = 1; i <= 7; ++i)
            insertProgramme(QStringLiteral("P%1").arg(i), QStringLiteral("HEI"), i);
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        for (int row = 4; row <= 8; ++row)
            QCOMPARE(page.gridlevel5->GetCellText(2, row), QStringLiteral("P%1").arg(row - 3));
        QCOMPARE(page.gridlevel5->GetCellText(4, 9), QStringLiteral("Total"));
        // The total is 1+2+3+4+5 = 15, the sum of the five shown lines, not 28 for all seven.
        QCOMPARE(page.gridlevel5->GetCellText(5, 9), QStringLiteral("15"));
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // The yes/no answer (7,1): "1" when a line is stored, whatever was
    // typed; otherwise what was typed stays, and "2" when it is empty.
    void yesNoDerived_data()
    {
        // Each row gives the answer typed into (7,1), whether a line is entered, and the answer
        // expected right after save.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("line");
        QTest::addColumn<QString>("afterSave");
        QTest::newRow("empty, no line") << "" << false << "2";
        QTest::newRow("empty, a line") << "" << true << "1";
        QTest::newRow("2 typed, a line") << "2" << true << "1";
        QTest::newRow("1 typed, no line") << "1" << false << "1";
    }
    void yesNoDerived()
    {
        QFETCH(QString, typed);
        QFETCH(bool, line);
        QFETCH(QString, afterSave);
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        // A fresh page with nothing stored shows "2".
        QCOMPARE(page.gridlevel5->GetCellText(7, 1), QStringLiteral("2"));  // nothing stored yet
        // The answer is cleared so that the typed value, or nothing, is all the cell holds before
        // save.
        EmptyCell(page.gridlevel5, 7, 1);
        if (!typed.isEmpty())
            TypeIntoCell(page.gridlevel5, 7, 1, typed);
        if (line)
            typeLine(page.gridlevel5, 8, {QStringLiteral("Programme"), QString(), QStringLiteral("HEI")});
        Click(page.cmdSave);
        QCOMPARE(page.gridlevel5->GetCellText(7, 1), afterSave);
        page.close();
        // After reopening, the answer depends only on whether a line is stored, so a typed "1"
        // with no line comes back as "2".
        QCOMPARE(Forms::show<frmOtherProgrammes>().gridlevel5->GetCellText(7, 1),
                 line ? QStringLiteral("1") : QStringLiteral("2"));
    }

    // Activated for another campus, the page shows nothing of the first:
    // neither its programme lines nor its yes/no answer.
    void anotherCampus()
    {
        insertProgramme(QStringLiteral("P"), QStringLiteral("HEI"));
        // get rather than show: the page is activated by hand so the second Form_Activate call
        // reuses the same page object.
        frmOtherProgrammes& page = Forms::get<frmOtherProgrammes>();
        page.Form_Activate();
        QCOMPARE(page.gridlevel5->GetCellText(7, 1), QStringLiteral("1"));
        // Same college, another campus number; the stored line belongs to Campus only.
        UseInstitution(College, 700400124.0);
        page.Form_Activate();
        QCOMPARE(page.gridlevel5->GetCellText(2, 4), QString());
        // Reactivation must clear the old campus's lines and put the answer back to "2".
        QCOMPARE(page.gridlevel5->GetCellText(7, 1), QStringLiteral("2"));
    }

    // A line with something in it but without both texts is not stored;
    // the rest of the page is. Save names the line and the page stays
    // unsaved, so leaving asks; completed, the line is stored too.
    void incompleteLineNotStored()
    {
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        typeLine(page.gridlevel5, 4, {QStringLiteral("Complete"), QString(), QStringLiteral("HEI")});
        // Row 5 has only a name, and row 7 has only a male count; both count as incomplete. Row 6
        // is empty and draws no message.
        typeLine(page.gridlevel5, 5, {QStringLiteral("No institution")});
        typeLine(page.gridlevel5, 7, {QString(), QString(), QString(), QStringLiteral("4")});
        // Cell (4,4) is Grade 10, group 1, male; it must be stored despite the incomplete lines.
        TypeIntoCell(page.gridNSC, 4, 4, QStringLiteral("3"));
        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().text,
                 QStringLiteral("Line 3.11.2 needs the name of the programme and of the institution; it was not saved.\n"
                                "Line 3.11.4 needs the name of the programme and of the institution; it was not saved."));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeName FROM tbl_Level5Programmes")),
                 (QList<QVariantList>{{"Complete"}}));
        QCOMPARE(Rows(QStringLiteral("SELECT Quantity FROM tbl_StudentPopulationGroupNSC")), (QList<QVariantList>{{3}}));
        QCOMPARE(page.gridlevel5->GetCellText(2, 5), QStringLiteral("No institution"));  // still shown

        // A switch to another window and back keeps the line typed.
        QVERIFY(SwitchAwayAndBack(&page));
        QCOMPARE(page.gridlevel5->GetCellText(2, 5), QStringLiteral("No institution"));
        QCOMPARE(page.gridlevel5->GetCellText(5, 7), QStringLiteral("4"));
        BoxSeam::clear();
        // With No queued as the answer to the leave prompt, the close must not go through.
        BoxSeam::queueAnswer(MsgBox::No);
        QVERIFY(!CloseByWindowManager(&page));
        QCOMPARE(BoxSeam::shown().size(), 1);  // leaving asks

        // Adding the institution completes row 5, and emptying the count leaves row 7 blank, so
        // nothing is held back.
        TypeIntoCell(page.gridlevel5, 4, 5, QStringLiteral("HEI"));
        EmptyCell(page.gridlevel5, 5, 7);
        BoxSeam::clear();
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        // "Complete" is still stored once, so this save also replaced the stored lines rather than
        // adding to them.
        QCOMPARE(Rows(QStringLiteral("SELECT ProgrammeName FROM tbl_Level5Programmes ORDER BY rowid")),
                 (QList<QVariantList>{{"Complete"}, {"No institution"}}));
    }

    // The control totals of types 12, 13 and 15, each grand total coloured
    // against its own.
    void controlTotals()
    {
        // Type 14 carries 99 so that counting it by mistake would show in a total.
        insertRegistration(12, 9);
        insertRegistration(13, 4);
        insertRegistration(15, 0);
        insertRegistration(14, 99);
        // The programme's 9 males match txtL5 = 9, giving green. The NSC count of 5 against 4
        // gives red, and AET's 0 against 0 gives green.
        insertProgramme(QStringLiteral("P"), QStringLiteral("HEI"), 9);
        insertCount(QStringLiteral("tbl_StudentPopulationGroupNSC"), QStringLiteral("Grade"), 11, 3, 2, 5);
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        QCOMPARE(page.txtL5->text(), QStringLiteral("9"));
        QCOMPARE(page.txtNSC->text(), QStringLiteral("4"));
        QCOMPARE(page.txtAET->text(), QStringLiteral("0"));
        QCOMPARE(colourOf(page.gridlevel5, 7, 9), BalancedGreen);
        QCOMPARE(colourOf(page.gridNSC, 14, 7), UnbalancedRed);
        QCOMPARE(colourOf(page.gridAET, 14, 8), BalancedGreen);
        // After loading, the selection starts on the first line's name cell.
        QCOMPARE(page.gridlevel5->SelectedCol(), 2);
        QCOMPARE(page.gridlevel5->SelectedRow(), 4);

        // Column 9, row 5 maps to Grade 11, group 3, female, the same cell as the planted 5;
        // typing 4 replaces it, so the NSC total matches 4. AET (5,4) is level 10, group 1,
        // female; 1 against 0 turns red.
        TypeIntoCell(page.gridNSC, 9, 5, QStringLiteral("4"));
        TypeIntoCell(page.gridAET, 5, 4, QStringLiteral("1"));
        Click(page.cmdSave);
        QCOMPARE(colourOf(page.gridNSC, 14, 7), BalancedGreen);
        QCOMPARE(colourOf(page.gridAET, 14, 8), UnbalancedRed);
        QCOMPARE(colourOf(page.gridlevel5, 7, 9), BalancedGreen);
    }

    // Through Print Page: the three grids whole on one page.
    void printPage()
    {
        // Level 13, group 5, female maps to AET column 13, row 7, the cell the comment below names
        // M8.
        insertProgramme(QStringLiteral("Diploma"), QStringLiteral("St John's College"), 321);
        insertCount(QStringLiteral("tbl_StudentPopulationGroupAET"), QStringLiteral("AETLevel"), 13, 5, 2, 4321);
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        // The next print job is confirmed to a file inside this test's folder.
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        Click(page.cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
        QVERIFY(text.contains(QStringLiteral("Student Enrolment Information")));
        // Each label belongs to the last row of a grid, so finding them shows every grid printed
        // whole.
        for (const char* label : {"3.11.5", "St John's College", "3.12.3", "Grade 12", "3.13.4", "AET Level 4"})
            QVERIFY2(text.contains(QLatin1String(label)), label);
        // The programme grid's totals row is labelled "Total", so the two uppercase matches come
        // from the NSC and AET grids.
        QCOMPARE(text.count(QStringLiteral("TOTALS")), 2);
        // Section 2 is the text after the second "TOTALS", and its first line is the AET totals
        // row.
        const QString aetTotals = text.section(QStringLiteral("TOTALS"), 2).section(QLatin1Char('\n'), 0, 0);
        QCOMPARE(aetTotals.count(QStringLiteral("4321")), 2);  // M8 and the grand total N8
        // The grids print in question order: 3.11, then 3.12, then 3.13.
        QVERIFY(text.indexOf(QStringLiteral("3.11.5")) < text.indexOf(QStringLiteral("3.12.1")));
        QVERIFY(text.indexOf(QStringLiteral("Grade 12")) < text.indexOf(QStringLiteral("AET Level 1")));
    }

private:
    // Created in init and released in cleanup, so it lives for exactly one test.
    std::unique_ptr<InstitutionFolder> mFolder;
};

// Supplies main, which runs every private slot above, with init and cleanup around each one.
QTEST_MAIN(TestFrmOtherProgrammes)
#include "tst_frmotherprogrammes.moc"
