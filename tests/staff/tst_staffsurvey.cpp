// "Print Full Staff Survey" on the staff list: each staff member's whole
// record as five printed pages in record order, the selected one or every
// listed one, in one print job; open pages asked about and closed first;
// a failure prints nothing.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "staff/frmEducatorData.h"
#include "staff/frmEducatorTeaching1.h"
#include "staff/frmEducatorTeaching2.h"
#include "staff/frmLecQualifications.h"
#include "staff/frmSelectEducator.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

struct Staff {
    QString id;
    QString surname;
    QString subjectQualified;  // 4.28
};
const Staff Alpha{QStringLiteral("8001"), QStringLiteral("ALPHA"), QStringLiteral("5505")};
const Staff Bravo{QStringLiteral("O'NEIL 2"), QStringLiteral("BRAVO"), QStringLiteral("074")};

void store(const Staff& staff)
{
    InsertStaffMember(College, Campus, staff.id, staff.surname);
    InsertSurveyRow(QStringLiteral("tbl_LecturerQualificationSubject"),
                    {{QStringLiteral("IDNumber"), staff.id}, {QStringLiteral("SubjectCode"), staff.subjectQualified}});
}

// The text of the last row of a grid that shows any (its last line).
QString lastRowText(GridSheet* grid)
{
    for (int row = grid->maxRows(); row >= 1; --row)
        for (int col = 1; col <= grid->maxCols(); ++col)
            if (const QString text = grid->GetCellText(col, row).simplified(); !text.isEmpty())
                return text;
    return {};
}

// The last lines of the two grids that share the third printed page of a
// record, as the pages show them for `id`.
QStringList lastLinesOfPageThree(const QString& id)
{
    QStringList lines;
    for (StaffPage* page : {static_cast<StaffPage*>(&Forms::get<frmLecQualifications2>()),
                            static_cast<StaffPage*>(&Forms::get<frmEducatorTeaching1>())}) {
        page->EducatorId = id;
        page->Form_Activate();
        for (GridSheet* grid : page->findChildren<GridSheet*>())
            if (grid->isVisibleTo(page))
                lines << lastRowText(grid);
        page->close();
    }
    QTest::qWait(0);
    return lines;
}

// The last staff page in record order, failing to print the second staff
// member's share.
class FailingPage : public StaffPage {
    Q_OBJECT
public:
    FailingPage() : StaffPage(QStringLiteral("frmEducatorTeaching2"), nullptr) {}
    void PrintWholeRecord() override
    {
        if (EducatorId == Bravo.id)
            throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer ran out of paper."));
        PrintRecord();
    }
};

// Every answer of every staff page given for `staff`, beyond store(): the
// details, course lines, every qualification type with the trade and
// experience, subjects qualified to teach, every month, subjects taught and
// every teaching field.
void storeFullRecord(const Staff& staff)
{
    store(staff);
    Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET Title = 'MR', persalno = '12345678', sacenumber = '1234567', "
                                "gendercd = 1, dateofbirth = '1980-05-17', populationgroupcd = 1, cellphone = '0825550199', "
                                "hometelephone = '0215550199', homelanguagecd = 2, disabilitycd = 6, "
                                "disabilityother = 'Partial hearing loss', personnelcategorycd = 4, "
                                "appointmentnaturecd = 1, RemunerationCD = 1, durationcd = 1, employeenumber = 'E12345', "
                                "nationality = 'South Africa' WHERE IDNumber = ?"),
                 {staff.id});
    const QPair<QString, QVariant> id{QStringLiteral("IDNumber"), staff.id};
    for (int line = 1; line <= 8; ++line)
        InsertSurveyRow(QStringLiteral("tbl_StaffTraining"),
                        {id, {QStringLiteral("CourseName"), QStringLiteral("Assessor training, module %1").arg(line)},
                         {QStringLiteral("CourseHours"), 40 + line},
                         {QStringLiteral("Serviceprovider"), QStringLiteral("Training provider %1").arg(line)}});
    for (int type = 1; type <= 42; ++type)
        InsertSurveyRow(QStringLiteral("tbl_StaffQualificationType"),
                        {id, {QStringLiteral("qualificationTypeCD"), type},
                         {QStringLiteral("tradedescription"), type >= 30 ? QStringLiteral("Boilermaker") : QString()},
                         {QStringLiteral("qualificationother"), QStringLiteral("0")},
                         {QStringLiteral("workplaceexperience"), type >= 30 ? 2 : 0}});
    const QList<QVariantList> subjects =
        Rows(QStringLiteral("SELECT SubjectCode FROM lst_Subject WHERE SubjectCode <> ? ORDER BY SubjectId LIMIT 20"),
             {staff.subjectQualified});
    for (qsizetype line = 0; line < subjects.size(); ++line) {
        const QVariant code = subjects.at(line).first();
        if (line < 10)
            InsertSurveyRow(QStringLiteral("tbl_LecturerQualificationSubject"),
                            {id, {QStringLiteral("SubjectCode"), code}, {QStringLiteral("TeachingExperience"), line + 1},
                             {QStringLiteral("TrainingYears"), 3}});
        else
            InsertSurveyRow(QStringLiteral("tbl_LecturerTeachingSubject"),
                            {id, {QStringLiteral("SubjectCode"), code}, {QStringLiteral("TeachingHours"), 4},
                             {QStringLiteral("TeachingExperience"), line}, {QStringLiteral("TrainingYears"), 3}});
    }
    for (int month = 1; month <= 12; ++month)
        InsertSurveyRow(QStringLiteral("tbl_LecturerContactMonth"), {id, {QStringLiteral("MonthCD"), month}});
    for (int field = 1; field <= 13; ++field)
        InsertSurveyRow(QStringLiteral("tbl_LecturerTeachingFields"),
                        {id, {QStringLiteral("OrganisingFieldCD"), field}, {QStringLiteral("Teachinghours"), 2},
                         {QStringLiteral("Teachingexperience"), 5}, {QStringLiteral("TrainingYears"), 1}});
}

// Ticks or unticks "Print for all staff" as a user does.
void setAll(frmSelectEducator& list, bool on)
{
    if (list.chAll->isChecked() != on)
        QTest::mouseClick(list.chAll, Qt::LeftButton, Qt::NoModifier, QPoint(4, list.chAll->height() / 2));
}

}  // namespace

class TestStaffSurvey : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<StaffFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Two staff members: ten pages, each record from its first page and
    // every page naming its staff member; the third page of each holds both
    // its grids whole; the pages are loaded hidden and closed; nobody is
    // selected and the box is unticked after. Without the tick, the selected
    // staff member's five pages.
    void printsWholeRecords_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("every listed staff member") << true;
        QTest::newRow("the selected one") << false;
    }
    void printsWholeRecords()
    {
        QFETCH(bool, all);
        store(Alpha);
        store(Bravo);
        const QStringList alphaLines = lastLinesOfPageThree(Alpha.id);
        const QStringList bravoLines = lastLinesOfPageThree(Bravo.id);
        QCOMPARE(alphaLines.size(), 2);
        frmSelectEducator& list = ShowStaffList();
        if (all)
            setAll(list, true);
        else
            PickStaffRow(list, 2);  // BRAVO
        // Printed as a user prints to a file: with the printer dialog's file printer.
        PrinterSeam::confirmFilePrinter(mFolder->file(QStringLiteral("survey.pdf")));
        Click(list.cmdPrintSurvey);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());

        QList<QPair<Staff, QStringList>> records;
        if (all)
            records << qMakePair(Alpha, alphaLines);
        records << qMakePair(Bravo, bravoLines);
        QCOMPARE(pages.size(), 5 * records.size());
        for (qsizetype r = 0; r < records.size(); ++r) {
            const auto& [staff, lines] = records.at(r);
            const QStringList record = pages.mid(5 * r, 5);
            QVERIFY(record.at(0).contains(QStringLiteral("Staff ID: ") + staff.id));
            QVERIFY(record.at(0).contains(staff.surname));
            const QString third = record.at(2);
            QVERIFY(third.contains(staff.subjectQualified));
            QVERIFY(third.indexOf(QStringLiteral("4.27")) >= 0);
            QVERIFY(third.indexOf(QStringLiteral("4.28")) > third.indexOf(QStringLiteral("4.27")));
            for (const QString& line : lines)
                QVERIFY2(third.simplified().contains(line), qPrintable(line));
            // Every printed page names its staff member, so that a shuffled
            // pile can be sorted again.
            for (int p = 0; p < 5; ++p) {
                QVERIFY2(record.at(p).contains(QStringLiteral("Staff ID: ") + staff.id + QStringLiteral(" Surname: ")
                                               + staff.surname),
                         qPrintable(QStringLiteral("page %1 of %2").arg(p + 1).arg(staff.id)));
                QCOMPARE(record.at(p).count(QStringLiteral("Staff ID: ")), 1);
            }
        }
        QVERIFY(StaffRecord::Loaded().isEmpty());
        QVERIFY(list.SelectedId().isEmpty());
        QVERIFY(!list.chAll->isChecked());
    }

    // A record printed after another prints as it prints alone, from
    // freshly loaded pages: nothing of the record before it (here one with
    // every answer given) shows on its pages.
    void recordAfterAFullOnePrintsAsAlone()
    {
        storeFullRecord(Alpha);
        store(Bravo);
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 2);  // BRAVO alone
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("alone-%1.pdf")));
        Click(list.cmdPrintSurvey);
        QVERIFY(WaitActive(&list));
        setAll(list, true);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("all-%1.pdf")));
        Click(list.cmdPrintSurvey);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(PrinterSeam::jobFiles().size(), 2);
        const QStringList alone = PdfPages(PrinterSeam::jobFiles().first());
        const QStringList all = PdfPages(PrinterSeam::jobFiles().last());
        QCOMPARE(alone.size(), 5);
        QCOMPARE(all.size(), 10);
        QVERIFY(all.at(0).contains(QStringLiteral("Assessor training, module 8")));
        QVERIFY(all.mid(0, 5).join(QString()).contains(QStringLiteral("Boilermaker")));
        for (int p = 0; p < 5; ++p)
            QCOMPARE(all.at(5 + p), alone.at(p));
        QVERIFY(StaffRecord::Loaded().isEmpty());
    }

    // Runs that print nothing: an empty list with the tick (no box), no
    // selection without it (the message), Cancel in the printer dialog (the
    // report; the tick stays, nobody is selected).
    void printsNothing_data()
    {
        QTest::addColumn<bool>("staff");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty list") << false << true << false << QString();
        QTest::newRow("no selection") << true << false << false << "Please select a staff member to continue";
        QTest::newRow("cancel") << true << true << true << "Location: frmselecteducator\r\nProcedure: Print Routine";
    }
    void printsNothing()
    {
        QFETCH(bool, staff);
        QFETCH(bool, all);
        QFETCH(bool, cancel);
        QFETCH(QString, message);
        if (staff)
            store(Alpha);
        frmSelectEducator& list = ShowStaffList();
        setAll(list, all);
        if (cancel)
            PrinterSeam::cancelNext();
        else
            PrinterSeam::confirmNext(mFolder->file(QStringLiteral("survey-%1.pdf")));
        Click(list.cmdPrintSurvey);
        QCOMPARE(PrinterSeam::dialogsShown(), 1);
        QVERIFY(PrinterSeam::jobFiles().isEmpty());
        QCOMPARE(BoxSeam::shown().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(LastShownText().endsWith(message), qPrintable(LastShownText()));
        QCOMPARE(list.chAll->isChecked(), cancel);
        QVERIFY(StaffRecord::Loaded().isEmpty());
    }

    // A staff member's record is read by the staff key: printing it reads
    // no more rows when the file holds hundreds of other staff members with
    // rows in every staff table, here and at another campus.
    void recordIsReadByItsKey()
    {
        store(Alpha);
        auto printAlpha = [this] {
            PrinterSeam::confirmNext(mFolder->file(QStringLiteral("record-%1.pdf")));
            PrinterDialog dialog;
            dialog.ShowPrinterDialog();
            const qint64 before = Connection::TableScanSteps();
            StaffRecord::PrintWholeRecord(Alpha.id);
            const qint64 read = Connection::TableScanSteps() - before;
            Printer::instance().EndPrintJob();
            StaffRecord::CloseAll();
            return read;
        };
        const qint64 alone = printAlpha();

        for (const QVariantList& table : Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                             "AND name LIKE 'tbl_%'"))) {
            const QString name = table.first().toString();
            bool staff = false;
            for (const QVariantList& column : Rows(QStringLiteral("PRAGMA table_info(%1)").arg(name)))
                staff = staff || column.at(1).toString() == QLatin1String("IDNumber");
            if (!staff)
                continue;
            for (const double campus : {Campus, Campus + 1})
                Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber) "
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150) "
                                            "SELECT ?, ?, 2012, 'OTHER' || i FROM n")
                                 .arg(name),
                             {College, campus});
        }
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StaffDetail")), (QList<QVariantList>{{301}}));
        QCOMPARE(printAlpha(), alone);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(PrinterSeam::jobFiles().size(), 2);
        QCOMPARE(PdfPages(PrinterSeam::jobFiles().last()), PdfPages(PrinterSeam::jobFiles().first()));
    }

    // A page open with unsaved edits asks its question first: No ends the
    // run before anything is printed and leaves the page as it was; Yes
    // closes it and prints the stored record, not the unsaved answer.
    void openPageWithUnsavedEdits()
    {
        store(Alpha);
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        Click(list.cmdEdit);
        auto* page = Forms::find<frmEducatorData>();
        QVERIFY(page && WaitActive(page));
        // An answer over a stored one, and a course line where none is stored.
        TypeIntoCell(page->gridgeneral, 6, 3, QStringLiteral("CHANGED"));
        TypeIntoCell(page->gridTraining, 2, 2, QStringLiteral("WELDING"));
        QVERIFY(WaitActive(&list));

        setAll(list, true);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("no-%1.pdf")));
        BoxSeam::queueAnswer(MsgBox::No);
        Click(list.cmdPrintSurvey);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(PrinterSeam::jobFiles().isEmpty());
        QCOMPARE(Forms::find<frmEducatorData>(), page);
        QCOMPARE(page->gridgeneral->GetCellText(6, 3), QStringLiteral("CHANGED"));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);

        QVERIFY(list.chAll->isChecked());
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("yes-%1.pdf")));
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(list.cmdPrintSurvey);
        QCOMPARE(BoxSeam::shown().size(), 2);
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(pages.size(), 5);
        QVERIFY(pages.first().contains(Alpha.surname));
        QVERIFY(!pages.first().contains(QStringLiteral("CHANGED")));
        QVERIFY(!pages.first().contains(QStringLiteral("WELDING")));
        QVERIFY(StaffRecord::Loaded().isEmpty());
    }

    // A failure inside a page's share ends the run: the job is thrown away
    // (nothing of the record before it is printed), the failure is
    // reported, nobody is selected and the tick stays.
    void failureAbortsTheJob()
    {
        StaffRecord::RegisterPage(
            QStringLiteral("frmEducatorTeaching2"), [] { return static_cast<StaffPage*>(Forms::find<FailingPage>()); },
            [] { return static_cast<StaffPage*>(&Forms::get<FailingPage>()); });
        store(Alpha);
        store(Bravo);
        frmSelectEducator& list = ShowStaffList();
        setAll(list, true);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("survey-%1.pdf")));
        Click(list.cmdPrintSurvey);
        StaffRecord::RegisterPage<frmEducatorTeaching2>();
        QCOMPARE(ShownTexts().size(), 1);
        QVERIFY(LastShownText().startsWith(QStringLiteral("Error Description: The printer ran out of paper.")));
        QVERIFY(LastShownText().endsWith(QStringLiteral("Location: frmselecteducator\r\nProcedure: Print Routine")));
        QVERIFY(PrinterSeam::jobFiles().isEmpty());
        QVERIFY(QDir(mFolder->path()).entryList({QStringLiteral("survey-*")}, QDir::Files).isEmpty());
        QVERIFY(!Printer::instance().JobActive());
        QVERIFY(list.SelectedId().isEmpty());
        QVERIFY(list.chAll->isChecked());
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestStaffSurvey)
#include "tst_staffsurvey.moc"
