// Every printed value is readable and whole: printed to a file through the
// printer dialog's file printer with the longest values each place takes,
// every word of every value is on the paper, no word is smaller than 7
// points and nothing lies in the margins. And every page of a staff record
// names this college's staff member.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage12_1.h"
#include "pages/frmPage13.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "staff/frmEducatorData.h"
#include "staff/frmLecQualifications.h"
#include "staff/frmSelectEducator.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

constexpr double College = 700800100;
constexpr double Campus = 700800123;
constexpr double OtherCollege = 700900100;

// Words of the country's names and places, run together to `length`
// characters.
QString longText(int length, int seed = 0)
{
    static const QStringList words{
        QStringLiteral("MOKOENA-VAN"), QStringLiteral("DER"),       QStringLiteral("WESTHUIZEN-NDLOVU"),
        QStringLiteral("SCHOEMAN"),    QStringLiteral("PRETORIUS"), QStringLiteral("Mpumalanga"),
        QStringLiteral("Engineering"), QStringLiteral("Management"), QStringLiteral("Hospitality"),
        QStringLiteral("Development"), QStringLiteral("Bloemfontein"), QStringLiteral("Polokwane"),
    };
    QString text;
    for (int i = seed;; ++i) {
        const QString word = words.at(i % words.size());
        const QString next = text.isEmpty() ? word : text + QLatin1Char(' ') + word;
        if (next.size() > length)
            break;
        text = next;
    }
    // Filled up to the length with the letters of a last word.
    const int left = length - text.size() - 1;
    if (left > 0)
        text += QLatin1Char(' ') + QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW").left(left);
    return text;
}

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

struct StaffValues {
    QString id, title, initials, surname, persal, employee, sace, country, other;
};

// A staff member with the longest answers each cell of the details page takes.
StaffValues longestStaff(const QString& id, int seed)
{
    return {id,
            longText(60, seed + 3),
            QStringLiteral("ABCDE"),
            longText(60, seed),
            QString(60, QLatin1Char('7')),
            QStringLiteral("EMP-0000012345X"),
            QString(15, QLatin1Char('9')),
            longText(40, seed + 5),
            longText(30, seed + 7)};
}

void store(double college, const StaffValues& s)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, Sitetype, "
                                "StaffCategoryCD, Title, Initials, Surname, IDNumber, citizenstatusCD, persalno, "
                                "sacenumber, gendercd, dateofbirth, populationgroupcd, cellphone, hometelephone, "
                                "homelanguagecd, disabilitycd, disabilityother, personnelcategorycd, "
                                "appointmentnaturecd, RemunerationCD, durationcd, employeenumber, nationality, "
                                "SurveyYear) VALUES (?, ?, 2, 1, ?, ?, ?, ?, 2, ?, ?, 1, '1980-05-17', 1, "
                                "'0821234567', '0121234567', 13, 6, ?, 5, 2, 2, 2, ?, ?, 2012)"),
                 {college, Campus, s.title, s.initials, s.surname, s.id, s.persal, s.sace, s.other, s.employee,
                  s.country});
}

QStringList valuesOf(const StaffValues& s)
{
    return {s.id, s.title, s.initials, s.surname, s.persal, s.employee, s.sace, s.country, s.other};
}

// Eight course lines of 4.24 with the longest names and providers.
QStringList storeTraining(const QString& id)
{
    QStringList values;
    for (int line = 0; line < 8; ++line) {
        const QString course = longText(60, line), provider = longText(60, line + 4);
        InsertSurveyRow(QStringLiteral("tbl_StaffTraining"), {{QStringLiteral("IDNumber"), id},
                                                              {QStringLiteral("CourseName"), course},
                                                              {QStringLiteral("CourseHours"), 9999},
                                                              {QStringLiteral("Serviceprovider"), provider}});
        values << course << provider << QStringLiteral("9999");
    }
    return values;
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
                StaffValues s = longestStaff(QStringLiteral("PA%1").arg(i, 16, 10, QLatin1Char('0')), i);
                store(College, s);
                values << s.id << s.surname << s.initials << s.persal << s.employee;
            }
            frmSelectEducator& list = ShowStaffList();
            pdf = printToFile(*mFolder, QStringLiteral("list.pdf"), list.cmdPrint);
        } else if (print == QStringLiteral("survey") || print == QStringLiteral("training")) {
            const StaffValues s = longestStaff(QStringLiteral("PASSPORT1234567890"), 0);
            store(College, s);
            values << valuesOf(s) << storeTraining(s.id);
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
                const QString country = longText(60, line);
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
};

QTEST_MAIN(TestReadablePrint)
#include "tst_readableprint.moc"
