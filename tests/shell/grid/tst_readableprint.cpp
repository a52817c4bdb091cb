// Every printed value is readable and whole: printed to a file through the
// printer dialog's file printer with the longest values each place takes,
// every word of every value is on the paper, no word is smaller than 7
// points and nothing lies in the margins; no word is printed over another,
// every word of a grid lies inside its cell, no font is below 7 points, no
// number is broken across lines, the grids below one another. And every
// page of a staff record names this college's staff member.
#include "LongestValues.h"
#include "PrintCheck.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmPage12_1.h"
#include "pages/frmPage13.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "staff/frmEducatorData.h"
#include "staff/frmLecQualifications.h"
#include "staff/StaffPage.h"
#include "staff/frmSelectEducator.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

constexpr double College = 700800100;
constexpr double Campus = 700800123;
constexpr double OtherCollege = 700900100;
// A passport number: the ID cell of a staff member who is not a citizen.
const QString PassportId = QStringLiteral("PASSPORT1234567890");

// The pieces of a text that the paper shows as words: split at blanks, and
// after a hyphen, where a line may break.
QStringList pieces(const QString& text)
{
    QStringList out;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        for (const QString& piece : word.split(QRegularExpression(QStringLiteral("(?<=-)")), Qt::SkipEmptyParts))
            out << piece;
    return out;
}

// What is wrong with the printed file: a value's word missing, a word
// smaller than 7 points, a word in the margins.
QStringList faults(const QString& pdf, const QStringList& values)
{
    QStringList found;
    QSet<QString> printed;
    const QList<PdfWord> words = PdfWords(pdf);
    if (words.isEmpty())
        return {QStringLiteral("nothing printed")};
    for (const PdfWord& word : words) {
        for (const QString& piece : pieces(word.text))
            printed.insert(piece);
        if (word.box.height() < SmallestPrintedPoints)
            found << QStringLiteral("page %1: %2 is %3 pt high").arg(word.page).arg(word.text).arg(word.box.height());
    }
    for (const QString& value : values)
        for (const QString& piece : pieces(value))
            if (!printed.contains(piece))
                found << QStringLiteral("%1 of \"%2\" is not printed").arg(piece, value);
    found << PdfWordsInMargins(pdf, QuarterInchPoints);
    return found;
}

// The numbers, codes and dates the printed grids of `page` show (their
// texts of digits, with points, commas, slashes or a sign): each printed as
// one word, never broken across lines.
QStringList numbersOf(const PageFrame& page)
{
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,/]*$"));
    QStringList numbers;
    for (const PrintedGrid& printed : page.printedGrids()) {
        const GridSheet* grid = printed.grid;
        for (int row = 1; row <= grid->maxRows(); ++row)
            for (int col = 1; col <= grid->maxCols(); ++col) {
                if (grid->isRowHidden(row - 1) || grid->isColumnHidden(col - 1))
                    continue;
                const QString text = grid->model()->index(row - 1, col - 1).data(Qt::DisplayRole).toString();
                if (number.match(text).hasMatch())
                    numbers << text;
            }
    }
    return numbers;
}

// A user prints `print` to a file with the dialog's file printer; the file.
QString printToFile(StaffFolder& folder, const QString& name, QPushButton* print)
{
    PrinterSeam::clear();
    const QString pdf = folder.file(name);
    PrinterSeam::confirmFilePrinter(pdf);
    Click(print);
    return pdf;
}

// Every staff page after the details, for the staff member of the test,
// filled with its longest values and saved; the subject lines hold the
// subjects with the longest names.
void fillStaffRecord()
{
    const QList<QVariantList> longest = Rows(QStringLiteral(
        "SELECT SubjectCode FROM lst_Subject GROUP BY SubjectCode ORDER BY max(length(Description)) DESC LIMIT 30"));
    for (qsizetype i = 0; i < longest.size(); ++i)
        InsertSurveyRow(i < 15 ? QStringLiteral("tbl_LecturerQualificationSubject")
                               : QStringLiteral("tbl_LecturerTeachingSubject"),
                        {{QStringLiteral("IDNumber"), PassportId}, {QStringLiteral("SubjectCode"), longest.at(i).first()}});
    for (const QString& name : StaffRecord::Pages().mid(1)) {
        QVERIFY2(StaffRecord::Open(name, PassportId, StaffPage::EditMode()), qPrintable(name));
        StaffPage* page = StaffRecord::Find(name);
        QVERIFY(WaitActive(page));
        FillLongest(*page);
        page->cmdSave_Click();
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(name + QLatin1Char(' ') + LastShownText()));
        page->close();
    }
    StaffRecord::CloseAll();
}

}  // namespace

class TestReadablePrint : public QObject {
    Q_OBJECT

    std::unique_ptr<StaffFolder> mFolder;

private slots:
    void init() { mFolder = std::make_unique<StaffFolder>(College, Campus); }
    void cleanup()
    {
        StaffRecord::CloseAll();
        mFolder.reset();
    }

    void longestValuesPrintReadable_data()
    {
        QTest::addColumn<QString>("print");
        QTest::newRow("staff list") << QStringLiteral("staff list");
        QTest::newRow("full staff survey record") << QStringLiteral("survey");
        QTest::newRow("4.24 training lines") << QStringLiteral("training");
        QTest::newRow("3.14 qualification names") << QStringLiteral("qualifications");
        QTest::newRow("3.19 countries") << QStringLiteral("countries");
    }
    void longestValuesPrintReadable()
    {
        QFETCH(QString, print);
        QStringList values;
        QString pdf;
        if (print == QStringLiteral("staff list")) {
            for (int i = 0; i < 6; ++i) {
                LongestStaff s = LongestStaffMember(QStringLiteral("PA%1").arg(i, 16, 10, QLatin1Char('0')), i);
                StoreStaffMember(College, Campus, s);
                values << s.id << s.surname << s.initials << s.persal << s.employee;
            }
            frmSelectEducator& list = ShowStaffList();
            pdf = printToFile(*mFolder, QStringLiteral("list.pdf"), list.cmdPrint);
        } else if (print == QStringLiteral("survey") || print == QStringLiteral("training")) {
            const LongestStaff s = LongestStaffMember(PassportId, 0);
            StoreStaffMember(College, Campus, s);
            values << s.values() << StoreLongestTraining(s.id);
            frmSelectEducator& list = ShowStaffList();
            if (print == QStringLiteral("survey")) {
                PickStaffRow(list, 1);
                pdf = printToFile(*mFolder, QStringLiteral("survey.pdf"), list.cmdPrintSurvey);
                QCOMPARE(PdfPages(pdf).size(), 5);
            } else {
                PickStaffRow(list, 1);
                Click(list.cmdEdit);
                auto& details = Forms::get<frmEducatorData>();
                QVERIFY(WaitActive(&details));
                pdf = printToFile(*mFolder, QStringLiteral("training.pdf"), details.cmdPrintPage);
            }
        } else if (print == QStringLiteral("qualifications")) {
            const QList<QVariantList> longest = Rows(QStringLiteral(
                "SELECT NQFID, QualificationTitle FROM lst_OccupationalQualification "
                "GROUP BY NQFID ORDER BY max(length(QualificationTitle)) DESC LIMIT 8"));
            QVERIFY(!longest.isEmpty());
            for (const QVariantList& row : longest) {
                InsertSurveyRow(QStringLiteral("tbl_StudentRegistrationOccupational"),
                                {{QStringLiteral("NQFID"), row.at(0)}, {QStringLiteral("Quantity"), 99999}});
                values << row.at(0).toString();
            }
            // The title the page shows for each ID (the first of its rows).
            for (const QVariantList& row : longest)
                values << Rows(QStringLiteral("SELECT QualificationTitle FROM lst_OccupationalQualification "
                                              "WHERE NQFID = ? ORDER BY rowid LIMIT 1"),
                               {row.at(0)})
                              .value(0)
                              .value(0)
                              .toString();
            frmPage12_1& page = Forms::show<frmPage12_1>();
            QVERIFY(WaitActive(&page));
            pdf = printToFile(*mFolder, QStringLiteral("qualifications.pdf"), page.cmdPrintPage);
        } else {
            for (int line = 0; line < 10; ++line) {
                const QString country = LongText(60, line);
                InsertSurveyRow(QStringLiteral("tbl_StudentBoarders"), {{QStringLiteral("Country"), country},
                                                                        {QStringLiteral("MaleEnrolment"), 99999},
                                                                        {QStringLiteral("FemaleEnrolment"), 99999}});
                values << country;
            }
            frmPage13& page = Forms::show<frmPage13>();
            QVERIFY(WaitActive(&page));
            pdf = printToFile(*mFolder, QStringLiteral("countries.pdf"), page.cmdPrintPage);
        }
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        const QStringList wrong = faults(pdf, values);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The Print Page of every page and the whole-record print, with the
    // longest value each cell takes: the print check (PrintedLayoutFaults),
    // and each number the page's grids show printed as one word.
    void wordsStayInTheirCells_data()
    {
        QTest::addColumn<QString>("print");
        RegisterPages();
        for (const QString& name : Chain::Pages() + StaffRecord::Pages())
            QTest::newRow(qPrintable(name + QStringLiteral(" Print Page"))) << name;
        QTest::newRow("full staff survey record") << QStringLiteral("survey");
    }
    void wordsStayInTheirCells()
    {
        QFETCH(QString, print);
        QString pdf;
        QStringList furniture, numbers;
        if (StaffRecord::Pages().contains(print) || print == QLatin1String("survey")) {
            StoreStaffMember(College, Campus, LongestStaffMember(PassportId, 0));
            StoreLongestTraining(PassportId);
        }
        if (print == QLatin1String("survey")) {
            fillStaffRecord();
            // The heading of every page names the staff member; the details
            // page's its title too.
            StaffPage* details = StaffRecord::Get(StaffRecord::Pages().at(0));
            StaffPage* next = StaffRecord::Get(StaffRecord::Pages().at(1));
            next->EducatorId = PassportId;
            furniture << next->RecordHeaderLine() << details->printTitle();
            StaffRecord::CloseAll();
            frmSelectEducator& list = ShowStaffList();
            PickStaffRow(list, 1);
            pdf = printToFile(*mFolder, QStringLiteral("survey.pdf"), list.cmdPrintSurvey);
            QCOMPARE(PdfPages(pdf).size(), 5);
        } else if (StaffRecord::Pages().contains(print)) {
            QVERIFY(StaffRecord::Open(print, PassportId, StaffPage::EditMode()));
            StaffPage* page = StaffRecord::Find(print);
            QVERIFY(WaitActive(page));
            FillLongest(*page);
            numbers = numbersOf(*page);
            // (the qualification pages' first line: " Staff Details: ", the
            // others' " Campus EMIS NUMBER: ", with the staff member's naming)
            furniture << page->RecordHeaderLine() << QStringLiteral("Campus Staff Details:") << page->printTitle();
            pdf = printToFile(*mFolder, print + QStringLiteral(".pdf"), page->cmdPrintPage);
        } else {
            QVERIFY(Chain::Show(print));
            auto* page = qobject_cast<PageFrame*>(ShownWindow(print));
            QVERIFY(page && WaitActive(page));
            FillLongest(*page);
            numbers = numbersOf(*page);
            // (" EMIS NUMBER: " on the pages that print no "Campus")
            furniture << QStringLiteral(" Campus EMIS NUMBER: ") + PlainNumber(Campus) << page->printTitle();
            pdf = printToFile(*mFolder, print + QStringLiteral(".pdf"), page->cmdPrintPage);
        }
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QStringList faults = PrintedLayoutFaults(pdf, furniture);
        QSet<QString> words;
        for (const PdfWord& word : PdfWords(pdf))
            words.insert(word.text);
        // (On the year-of-birth pages, whose columns are as narrow as the
        // paper allows, a total of more than seven digits may break.)
        const bool narrowest = print == QLatin1String("frmPage9_10") || print == QLatin1String("frmPage9_10_1");
        for (const QString& number : std::as_const(numbers))
            if (!words.contains(number) && !(narrowest && number.size() > 7))
                faults << QStringLiteral("%1 is not printed as one word").arg(number);
        QVERIFY2(faults.isEmpty(), qPrintable(pdf + QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
    }

    // One staff ID stored at another college first, at this college, and
    // removed from this campus: every page of the full survey and the header
    // of each Print Page name this college's surname.
    void headersNameThisCollegesStaffMember()
    {
        const QString id = QStringLiteral("7705055009088");
        InsertStaffMember(OtherCollege, Campus, id, QStringLiteral("OTHERCOLLEGE"));
        InsertStaffMember(0, Campus, id, QStringLiteral("OLDNAME"));
        InsertStaffMember(College, Campus, id, QStringLiteral("SMITH"));
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        const QString survey = printToFile(*mFolder, QStringLiteral("record.pdf"), list.cmdPrintSurvey);
        const QStringList pages = PdfPages(survey);
        QCOMPARE(pages.size(), 5);
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages.at(p).contains(QStringLiteral("Surname: SMITH")), qPrintable(QString::number(p + 1)));
            QVERIFY(!pages.at(p).contains(QStringLiteral("OLDNAME")));
            QVERIFY(!pages.at(p).contains(QStringLiteral("OTHERCOLLEGE")));
        }
        for (const QString& name : StaffRecord::Pages()) {
            if (!StaffRecord::Open(name, id, StaffPage::EditMode()))
                continue;
            StaffPage* page = StaffRecord::Find(name);
            QVERIFY(WaitActive(page));
            auto* button = page->findChild<QPushButton*>(QStringLiteral("cmdPrintPage"));
            QVERIFY(button);
            const QString pdf = printToFile(*mFolder, name + QStringLiteral(".pdf"), button);
            const QString first = PdfPages(pdf).value(0);
            QVERIFY2(first.contains(QStringLiteral("Surname: SMITH")), qPrintable(name));
            QVERIFY2(!first.contains(QStringLiteral("OLDNAME")) && !first.contains(QStringLiteral("OTHERCOLLEGE")),
                     qPrintable(name));
            page->close();
        }
    }

    // One ID stored with another surname in each of five rows: this
    // campus's of this year and of last year, another campus's of this
    // college, a row this campus removed and another college's. With the
    // rows before it removed one by one, the details page shows and every
    // printed page of the record names the surname of the row each case
    // expects.
    void headersNameTheStaffMembersOwnRow_data()
    {
        QTest::addColumn<int>("removed");  // of the rows in the order below
        QTest::addColumn<QString>("surname");
        QTest::newRow("this campus this year") << 0 << QStringLiteral("THISYEAR");
        QTest::newRow("this campus last year") << 1 << QStringLiteral("LASTYEAR");
        QTest::newRow("another campus of the college") << 2 << QStringLiteral("OTHERCAMPUS");
        QTest::newRow("removed from this campus") << 3 << QStringLiteral("REMOVED");
        QTest::newRow("another college") << 4 << QStringLiteral("OTHERCOLLEGE");
    }
    void headersNameTheStaffMembersOwnRow()
    {
        QFETCH(int, removed);
        QFETCH(QString, surname);
        const QString id = QStringLiteral("7705055009088");
        struct Row {
            double college, campus;
            int year;
            QString surname;
        };
        // Stored in the reverse order of preference: the row read first is
        // the last one expected.
        const QList<Row> rows{{OtherCollege, Campus + 1, 2012, QStringLiteral("OTHERCOLLEGE")},
                              {0, Campus, 2012, QStringLiteral("REMOVED")},
                              {College, Campus + 1, 2012, QStringLiteral("OTHERCAMPUS")},
                              {College, Campus, 2011, QStringLiteral("LASTYEAR")},
                              {College, Campus, 2012, QStringLiteral("THISYEAR")}};
        for (qsizetype i = 0; i < rows.size() - removed; ++i)
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, IDNumber, "
                                        "Surname, Initials, citizenstatusCD, SurveyYear) VALUES (?, ?, ?, ?, 'A', 1, ?)"),
                         {rows.at(i).college, rows.at(i).campus, id, rows.at(i).surname, rows.at(i).year});

        QVERIFY(StaffRecord::Open(QStringLiteral("frmEducatorData"), id, StaffPage::EditMode()));
        auto& details = Forms::get<frmEducatorData>();
        QVERIFY(WaitActive(&details));
        QCOMPARE(details.gridgeneral->GetCellText(6, 3), surname);
        details.close();

        const QString pdf = mFolder->file(QStringLiteral("record.pdf"));
        PrinterSeam::clear();
        PrinterSeam::confirmFilePrinter(pdf);
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        StaffRecord::PrintWholeRecord(id);
        Printer::instance().EndPrintJob();
        StaffRecord::CloseAll();
        const QStringList pages = PdfPages(pdf);
        QCOMPARE(pages.size(), 5);
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY2(pages.at(p).contains(QStringLiteral("Staff ID: ") + id + QStringLiteral(" Surname: ") + surname
                                          + QLatin1Char('\n')),
                     qPrintable(QStringLiteral("page %1: %2").arg(p + 1).arg(pages.at(p).section(QLatin1Char('\n'), 0, 0))));
    }
};

QTEST_MAIN(TestReadablePrint)
#include "tst_readableprint.moc"
