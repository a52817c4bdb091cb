// The teaching-fields page (4.31-4.32 frmEducatorTeaching2) driven as a user,
// and what the three teaching pages share: the leave question on every
// button that leaves, and their shares of the full staff survey print.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "staff/frmEducatorTeaching.h"
#include "staff/frmEducatorTeaching1.h"
#include "staff/frmEducatorTeaching2.h"
#include "staff/frmLecQualifications.h"
#include "staff/frmSelectEducator.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Campus EMIS numbers written into the rows and checked back from tbl_LecturerTeachingFields;
// OtherCampus differs from Campus so a move between campuses shows in the stored CampusEmisNumber.
constexpr double College = 123456789;
constexpr double Campus = 987654321;
constexpr double OtherCampus = 123456700;
// The ID holds an apostrophe and a space, and must come back exactly as given from every query and
// in the printed header "Staff ID: O'Brien 7".
const QString Id = QStringLiteral("O'Brien 7");

using Fields = frmEducatorTeaching2;

// Opens the fields page for Id through StaffRecord by its form name and waits for it to become
// active. A page that never becomes active only logs a warning and is still returned, and the
// result may be null, so callers that dereference it fail on their next line instead.
frmEducatorTeaching2* openFields()
{
    StaffRecord::Open(QStringLiteral("frmEducatorTeaching2"), Id);
    auto* page = Forms::find<frmEducatorTeaching2>();
    if (page && !WaitActive(page))
        qWarning("the page did not become active");
    return page;
}

// Every stored teaching-fields row, whatever its campus or ID, ordered by field code. Each row
// lists college, campus, year, ID, code, hours, experience and training, the order the expected
// lists in the tests are built in.
QList<QVariantList> storedFields()
{
    return Rows(QStringLiteral("SELECT CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber, OrganisingFieldCD, "
                               "Teachinghours, Teachingexperience, TrainingYears FROM tbl_LecturerTeachingFields "
                               "ORDER BY OrganisingFieldCD"));
}

}  // namespace

// Each test starts with a new StaffFolder and Id listed at College/Campus, and the folder is
// dropped after the test. The print tests write their PDFs into that folder.
class TestTeachingPages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // Made per test so that each test's print files and rows start empty, and released in
        // cleanup().
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        // Listed at the campus: a staff page saves only a listed staff member.
        InsertStaffMember(College, Campus, Id, QStringLiteral("ZULU"));
    }
    void cleanup() { mFolder.reset(); }

    // Rows 3-14 are fields 1-12, row 17 the other courses (13), both ways.
    void fieldRuleBothWays()
    {
        // Rows 0 to 21 cover the caption rows 2 and 16, the gaps 15 and 16 and rows past the last
        // line. Only mapped rows may give a code, and each code must map back to the same row,
        // e.g. row 3 to code 1 to row 3.
        for (int row = 0; row <= 21; ++row) {
            const std::optional<int> code = Fields::FieldOfRow(row);
            QCOMPARE(code.has_value(), (row >= 3 && row <= 14) || row == 17);
            if (code)
                QCOMPARE(Fields::FieldRow(*code), std::optional<int>(row));
        }
        // Codes outside 1-13, both below and above, have no row.
        for (int code : {-1, 0, 14, 15})
            QVERIFY(!Fields::FieldRow(code));
    }

    // Row and code follow row = code + 2 for fields 1-12, so row 13 stores code 11 and row 5 is
    // field 3. An untyped figure is stored as 0. Figures without a tick store nothing on a field
    // line. Row 17 stores a row only when hours are above 0, so 0 or empty hours leave nothing
    // while 5 hours store code 13.
    void fieldCases_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QStringList>("figures");  // hours, experience, training as typed
        QTest::addColumn<QVariantList>("stored");  // code and the three figures; empty: no row
        QTest::newRow("tick with figures") << 13 << true << QStringList{"10", "3", ""} << QVariantList{11, 10, 3, 0};
        QTest::newRow("tick alone") << 3 << true << QStringList{"", "", ""} << QVariantList{1, 0, 0, 0};
        QTest::newRow("figures without tick") << 5 << false << QStringList{"8", "2", "1"} << QVariantList{};
        QTest::newRow("other courses, 0 hours") << 17 << false << QStringList{"0", "4", "2"} << QVariantList{};
        QTest::newRow("other courses, no hours") << 17 << false << QStringList{"", "4", "2"} << QVariantList{};
        QTest::newRow("other courses, 5 hours") << 17 << false << QStringList{"5", "", "1"} << QVariantList{13, 5, 0, 1};
    }
    // What a line stores, and what the page shows of it when opened again.
    void fieldCases()
    {
        QFETCH(int, row);
        QFETCH(bool, tick);
        QFETCH(QStringList, figures);
        QFETCH(QVariantList, stored);
        // A stored field 7 (row 9, one hour) is cleared in every case, so at most the single row
        // of the case remains after Save.
        InsertSurveyRow(QStringLiteral("tbl_LecturerTeachingFields"),
                        {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("OrganisingFieldCD"), 7},
                         {QStringLiteral("Teachinghours"), 1}});
        frmEducatorTeaching2* page = openFields();
        GridSheet* grid = page->gridFields;
        QCOMPARE(grid->GetCellText(Fields::TickCol, 9), QStringLiteral("1"));
        // Unticking field 7 must drop its stored row on Save; every expected table lacks code 7.
        ClickCell(grid, Fields::TickCol, 9);  // unticked: its row goes
        if (tick)
            ClickCell(grid, Fields::TickCol, row);
        const int cols[] = {Fields::HoursCol, Fields::ExperienceCol, Fields::TrainingCol};
        for (int i = 0; i < 3; ++i)
            if (!figures.at(i).isEmpty())
                TypeIntoCell(grid, cols[i], row, figures.at(i));
        // Save must show no message box for any of these cases, including the ones that store
        // nothing.
        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());

        QList<QVariantList> expected;
        if (!stored.isEmpty())
            expected << (QVariantList{College, Campus, 2012, Id} + stored);
        QCOMPARE(storedFields(), expected);

        // Reopening reads the table back. A stored row shows its figures as text, so an untyped
        // figure shows "0". With no row, the cells are empty even where figures were typed before
        // Save.
        page->close();
        page = openFields();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page->gridFields->GetCellText(cols[i], row), stored.isEmpty() ? QString() : stored.at(i + 1).toString());
        QCOMPARE(page->gridFields->GetCellText(Fields::TickCol, row), tick ? QStringLiteral("1") : QString());
        // Field 7, unticked and saved, stays unticked when the page is opened again.
        QCOMPARE(page->gridFields->GetCellText(Fields::TickCol, 9), QString());
    }

    // The rows belong to the ID number and year: another campus opening the
    // same ID (the staff member moved there) shows them and its Save
    // replaces them. Codes of no line (0, 14, -1) land nowhere, the caption
    // rows included.
    void sameIdFromAnotherCampus()
    {
        // Besides fields 4 and 13, codes 0, 14 and -1 are stored to show that a code of no line
        // neither fills a row nor overwrites a caption.
        for (int code : {4, 13, 0, 14, -1})
            InsertSurveyRow(QStringLiteral("tbl_LecturerTeachingFields"),
                            {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("OrganisingFieldCD"), code},
                             {QStringLiteral("Teachinghours"), 6}});
        // The staff member is moved to OtherCampus in the staff details, and the page is opened as
        // that campus, while the field rows still carry Campus.
        Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET CampusEmisNumber = ? WHERE IDNumber = ?"),
                     {OtherCampus, Id});
        UseInstitution(College, OtherCampus);
        frmEducatorTeaching2* page = openFields();
        GridSheet* grid = page->gridFields;
        // Code 4 ticks row 6, and code 13 (other courses) puts its 6 hours on row 17.
        QCOMPARE(grid->GetCellText(Fields::TickCol, 6), QStringLiteral("1"));
        QCOMPARE(grid->GetCellText(Fields::HoursCol, 17), QStringLiteral("6"));
        // The caption rows 2 and 16 keep their captions although codes 0, 14 and -1 were stored.
        QCOMPARE(grid->GetCellText(Fields::HoursCol - 1, 2), QStringLiteral("Number of hours per week"));
        QCOMPARE(grid->GetCellText(Fields::TickCol, 2), QStringLiteral("More than one field may be  marked"));
        QCOMPARE(grid->GetCellText(Fields::HoursCol - 1, 16), QStringLiteral("Number of hours per week"));

        // Save rewrites the rows under OtherCampus. Codes 0, 14 and -1 are gone, code 4 keeps its
        // 6 hours and takes training 9, and code 13 keeps its 6 hours.
        TypeIntoCell(grid, Fields::TrainingCol, 6, QStringLiteral("9"));
        Click(page->cmdSave);
        QCOMPARE(storedFields(), (QList<QVariantList>{{College, OtherCampus, 2012, Id, 4, 6, 0, 9},
                                                      {College, OtherCampus, 2012, Id, 13, 6, 0, 0}}));
    }

    // Each case names the list button, the page it opens, a table and column to seed for A1, and
    // the grid cell with its expected text. Field code 2 of 4.31 lands on row 4 and month 3 of
    // 4.29 on row 3.
    void listOpensAndRepoints_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shows");
        QTest::newRow("4.28") << "cmdStaffteaching" << "frmEducatorTeaching1" << "tbl_LecturerQualificationSubject"
                              << "SubjectCode" << QVariant("012") << "gridSubjects" << 2 << 2
                              << "012 Mathematics Level 2 NC(V)";
        QTest::newRow("4.29") << "cmdLoad" << "frmEducatorTeaching" << "tbl_LecturerContactMonth" << "MonthCD"
                              << QVariant(3) << "gridmonths" << 4 << 3 << "1";
        QTest::newRow("4.31") << "cmdLoad2" << "frmEducatorTeaching2" << "tbl_LecturerTeachingFields"
                              << "OrganisingFieldCD" << QVariant(2) << "gridFields" << 4 << 4 << "1";
    }
    // The staff list's buttons open the pages for the picked staff member;
    // picking another re-points the open page, which then shows nothing of
    // the first.
    void listOpensAndRepoints()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, grid);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, shows);
        // Only A1 gets a stored row, so B2's page must show the cell empty.
        InsertStaffMember(College, Campus, QStringLiteral("A1"), QStringLiteral("ALPHA"));
        InsertStaffMember(College, Campus, QStringLiteral("B2"), QStringLiteral("BRAVO"));
        InsertSurveyRow(table, {{QStringLiteral("IDNumber"), QStringLiteral("A1")}, {column, value}});
        frmSelectEducator& list = Forms::show<frmSelectEducator>();
        QVERIFY(WaitActive(&list));
        // List row 1 is expected to be A1 and row 2 B2, as the EducatorId checks below show.
        PickStaffRow(list, 1);
        Click(list.findChild<QPushButton*>(button));
        StaffPage* opened = StaffRecord::Find(page);
        QVERIFY(opened && WaitActive(opened));
        QCOMPARE(opened->EducatorId, QStringLiteral("A1"));
        QCOMPARE(opened->findChild<GridSheet*>(grid)->GetCellText(col, row), shows);

        QVERIFY(WaitActive(&list));
        PickStaffRow(list, 2);
        Click(list.findChild<QPushButton*>(button));
        // The second pick reuses the open page object instead of opening a new one, and re-points
        // its ID, title and grid to B2.
        QCOMPARE(StaffRecord::Find(page), opened);
        QVERIFY(WaitActive(opened));
        QCOMPARE(opened->EducatorId, QStringLiteral("B2"));
        QVERIFY(opened->windowTitle().endsWith(QStringLiteral("-  ID number: B2")));
        QCOMPARE(opened->findChild<GridSheet*>(grid)->GetCellText(col, row), QString());
    }

    // Six cases, each of the three teaching pages with Next and then with Previous.
    void leaveAsks_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        for (const char* page : {"frmEducatorTeaching1", "frmEducatorTeaching", "frmEducatorTeaching2"})
            for (const char* button : {"cmdNext", "cmdPrevious"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(page), QLatin1String(button))))
                    << QString::fromLatin1(page) << QString::fromLatin1(button);
    }
    // "Previous" and "Staff List" ask before unsaved edits are dropped, as
    // "Next" does; No keeps the page as it was.
    void leaveAsks()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        StaffRecord::Open(page, Id);
        StaffPage* p = StaffRecord::Find(page);
        QVERIFY(p && WaitActive(p));
        // The fields page is edited in its hours column and the other two pages in column 3 of
        // gridSubjects. Row 3 is used on every page, and any typed value makes the page unsaved.
        auto* grid = p->findChild<GridSheet*>(page == QLatin1String("frmEducatorTeaching2") ? QStringLiteral("gridFields")
                                                                                          : QStringLiteral("gridSubjects"));
        TypeIntoCell(grid, page == QLatin1String("frmEducatorTeaching2") ? Fields::HoursCol : 3, 3, QStringLiteral("2"));
        // The No answer is queued before the click, so the leave question the click raises takes
        // it.
        BoxSeam::queueAnswer(MsgBox::No);
        Click(p->findChild<QPushButton*>(button));
        // Exactly one box is shown, the unsaved-data question.
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?")});
        // With No, the same page stays open and visible, and Save stays yellow, still marking the
        // edits as unsaved.
        QCOMPARE(StaffRecord::Find(page), p);
        QVERIFY(p->isVisible());
        QCOMPARE(BackColour(p->cmdSave), UnsavedYellow);
    }

    // The three pages' shares of one staff record: 4.28 below the second
    // qualification-types page on the page they share, then 4.29-4.30, then
    // 4.31-4.32 with the signature line; each grid whole, one job of three
    // pages.
    void recordPrint()
    {
        // One qualification subject and one teaching subject are seeded so that the first two
        // pages have content to print. 4.31-4.32 is printed with no stored rows.
        InsertSurveyRow(QStringLiteral("tbl_LecturerQualificationSubject"),
                        {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("SubjectCode"), QStringLiteral("5505")}});
        InsertSurveyRow(QStringLiteral("tbl_LecturerTeachingSubject"),
                        {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("SubjectCode"), QStringLiteral("074")}});
        // The confirmed file name carries %1, and one file is expected for the whole job below.
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("record-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        // The qualification-types page prints first, so that 4.28 can follow it on the same page.
        auto& qualifications = Forms::get<frmLecQualifications2>();
        qualifications.EducatorId = Id;
        qualifications.Form_Activate();
        qualifications.PrintAll2();
        // Each page is given Id and activated before its print call, and all three print into the
        // one job opened by the dialog, ended by EndPrintJob.
        auto& first = Forms::get<frmEducatorTeaching1>();
        auto& second = Forms::get<frmEducatorTeaching>();
        auto& third = Forms::get<frmEducatorTeaching2>();
        first.EducatorId = second.EducatorId = third.EducatorId = Id;
        first.Form_Activate();
        first.Printall3();
        second.Form_Activate();
        second.PrintAll4();
        third.Form_Activate();
        third.Printall5();
        Printer::instance().EndPrintJob();
        QVERIFY(BoxSeam::shown().isEmpty());

        // Four print calls make one job file of three pages.
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages.at(0).contains(QStringLiteral("5505 History HG Report 550")));
        const QString file = PrinterSeam::jobFiles().first();
        // A larger y is taken as lower on the page, so 4.28 must print under 4.27.
        QVERIFY(PdfWordAt(file, QStringLiteral("4.27")).y() > 0);
        QVERIFY(PdfWordAt(file, QStringLiteral("4.28")).y() > PdfWordAt(file, QStringLiteral("4.27")).y());
        QVERIFY(pages.at(0).contains(QRegularExpression(QStringLiteral("\\b15\\b"))));
        QVERIFY(pages.at(1).contains(QStringLiteral("Sept")));
        QVERIFY(pages.at(1).contains(QStringLiteral("074 Tourism Operations Level 4 NC(V)")));
        QVERIFY(pages.at(1).contains(QRegularExpression(QStringLiteral("\\b15\\b"))));
        QVERIFY(pages.at(2).contains(QStringLiteral("Physical Planning and Construction")));
        QVERIFY(pages.at(2).contains(QStringLiteral("Signature of Staff Member")));
        // Each printed page is headed by the staff member it belongs to, not
        // by the title of Print Page.
        for (const QString& page : pages) {
            QCOMPARE(page.count(QStringLiteral("Staff ID: ") + Id), 1);
            QVERIFY(!page.contains(QStringLiteral("Lecturer Teaching")));
        }
    }

    // Print Page of the fields page: the header, its title, the whole grid.
    void printFieldsPage()
    {
        // Print Page alone makes a one-page job whose text must hold the header with the campus
        // number and ID, the page title and the signature line.
        frmEducatorTeaching2* page = openFields();
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("fields-%1.pdf")));
        Click(page->cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 987654321 Staff ID: O'Brien 7")));
        QVERIFY(text.contains(QStringLiteral("Lecturer Teaching Information")));
        QVERIFY(text.contains(QStringLiteral("Signature of Staff Member")));
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestTeachingPages)
#include "tst_teachingpages.moc"
