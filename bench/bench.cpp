// Measures the costs that matter to a user and prints them as ratios taken in
// one run, so they compare across machines, with the absolute times beside:
//   ekzbench [folder]
// The survey database is written in a scratch folder inside `folder`, by
// default the program's own folder, on the disk the data folder lives on.
// The commit figures are the disk's: on a folder kept in memory (tmpfs) a
// commit costs next to nothing and those ratios say little.
#include "app/ProgramWindows.h"
#include "pages/CampusPrint.h"
#include "pages/Chain.h"
#include "pages/frmPage8.h"
#include "pages/frmPage9_10.h"
#include "staff/StaffPage.h"
#include "staff/frmSelectEducator.h"
#include "shell/grid/SheetLayout.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/print/Printer.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmMainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QProcess>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Median time of `runs` calls of `work`, in nanoseconds; `prepare` runs
// before each call, untimed.
double timeIt(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {})
{
    QVector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed();
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]);
}

double ms(double ns) { return ns / 1e6; }

// A ratio against its goal: at least `goal` when more is better, at most
// `goal` when less is. `beside` is printed after it (absolute times).
void report(const char* what, double ratio, double goal, bool atLeast, const QString& beside = {})
{
    const bool ok = atLeast ? ratio >= goal : ratio <= goal;
    std::printf("%-58s %8.1fx  (goal %s %gx) %s%s%s\n", what, ratio, atLeast ? ">=" : "<=", goal,
                ok ? "ok" : atLeast ? "BELOW GOAL" : "ABOVE GOAL", beside.isEmpty() ? "" : "  ",
                qPrintable(beside));
}

const QString insertRow = QStringLiteral(
    "INSERT INTO tbl_StudentPopulationGroupNCV (CollegeEmisNumber, CampusEmisNumber, ProgrammeRegistrationTypeCD, "
    "ProgrammeNCVCD, PopulationGroupCD, GenderCD, SurveyYear, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");

void writeRows(int rows, bool oneTransaction)
{
    auto write = [rows] {
        for (int i = 0; i < rows; ++i)
            Db().execute(insertRow, {700400100.0, 700400123.0, 9, i % 19 + 1, i % 5 + 1, i % 2 + 1, 2012, i});
    };
    if (oneTransaction) {
        Transaction transaction(Db());
        write();
        transaction.commit();
    } else {
        write();
    }
}

// One durable commit of one row, the least any save costs on this disk.
double singleRowCommit()
{
    return timeIt(9, [] { Db().execute(insertRow, {1.0, 1.0, 1, 1, 1, 1, 2012, 1}); });
}

QString commitBeside(double commit)
{
    return QStringLiteral("(one single-row commit %1 ms)").arg(ms(commit), 0, 'f', 2);
}

// The largest page of the questionnaire so far, every answer cell filled:
// its Save, activation and Print against plain references of the same run.
void benchPage(double commit)
{
    gCollegeEmisNumber = 700400100;
    gCampusEmisNumber = 700400123;
    gSurveyYear = 2012;
    Db().execute(QStringLiteral("DELETE FROM tbl_StudentPopulationGroupNCV"));

    const double build = timeIt(5, [] {
        frmPage8 page;
        page.Form_Load();
    });

    frmPage8 page;
    page.Form_Load();
    GridSheet* grid = page.gridNCV;
    int cells = 0;
    for (int col = NcvLevelPage::FirstCol; col <= NcvLevelPage::LastCol; ++col)
        for (int row = NcvLevelPage::FirstRow; row <= NcvLevelPage::LastRow; ++row, ++cells)
            grid->SetCellText(col, row, QString::number(col * 100 + row));

    // Save against the same rows, one statement per commit, and against one
    // single-row commit: a save should cost about the one durable commit.
    const double save = timeIt(5, [&] { page.cmdSave_Click(); });
    const double perStatement = timeIt(5, [&] {
        Db().execute(QStringLiteral("DELETE FROM tbl_StudentPopulationGroupNCV WHERE ProgrammeRegistrationTypeCD = 9"));
        for (int col = NcvLevelPage::FirstCol; col <= NcvLevelPage::LastCol; ++col)
            for (int row = NcvLevelPage::FirstRow; row <= NcvLevelPage::LastRow; ++row) {
                const Codes codes = NcvLevelPage::CodesAt({col, row});
                Db().execute(insertRow, {gCollegeEmisNumber, gCampusEmisNumber, 9, codes[0], codes[1], codes[2],
                                         2012, grid->GetCellText(col, row).toInt()});
            }
    });
    page.cmdSave_Click();  // the page's rows, as stored by the page
    std::printf("Page 3.8, %d answer cells (Save %.2f ms):\n", cells, ms(save));
    report("  Save vs the same rows with one commit per statement", perStatement / std::max(save, 1.0), 50, true,
           commitBeside(commit));
    report("  Save vs one single-row commit", save / std::max(commit, 1.0), 3, false, commitBeside(commit));

    // Activation of a freshly built page that loads every stored row, against
    // a bare select of the same rows plus building the page.
    std::unique_ptr<frmPage8> fresh;
    const double activate = timeIt(
        9, [&] { fresh->Form_Activate(); },
        [&] {
            fresh.reset();
            fresh = std::make_unique<frmPage8>();
            fresh->Form_Load();
        });
    if (fresh->gridNCV->GetCellText(NcvLevelPage::FirstCol, NcvLevelPage::FirstRow).isEmpty())
        std::printf("  (the fresh page loaded nothing: the activation figure is void)\n");
    fresh.reset();
    const double select = timeIt(9, [] {
        Recordset rs = Db().query(QStringLiteral("SELECT * FROM tbl_StudentPopulationGroupNCV WHERE CollegeEmisNumber = ? "
                                                 "AND CampusEmisNumber = ? AND SurveyYear = ? "
                                                 "AND ProgrammeRegistrationTypeCD = ?"),
                                  {gCollegeEmisNumber, gCampusEmisNumber, 2012, 9});
        while (!rs.eof())
            rs.moveNext();
    });
    const double allowed = 5 * (select + build);
    std::printf("  %-56s %9.2f ms  (goal within %.2f ms: 5 x (select %.2f + build %.2f)) %s\n",
                "Activation of a freshly built page (load)", ms(activate), ms(allowed), ms(select), ms(build),
                activate <= allowed ? "ok" : "ABOVE GOAL");

    // Print to PDF against a job of the header lines alone.
    QTemporaryDir out;
    PrinterSeam::setEnabled(true);
    auto job = [&](const std::function<void()>& print) {
        return timeIt(5, [&] {
            PrinterSeam::confirmNext(out.filePath(QStringLiteral("job-%1.pdf")));
            PrinterDialog dialog;
            dialog.ShowPrinterDialog();
            print();
        });
    };
    const double headerOnly = job([] {
        Printer& printer = Printer::instance();
        printer.PrinterFontName(QStringLiteral("Times New Roman"));
        printer.PrinterFontSize(12);
        printer.PrintTextLine(QStringLiteral(" Campus EMIS NUMBER: 700400123"));
        printer.EndPrintJob();
    });
    const double printed = job([&] { page.Printpage(); });
    std::printf("  %-56s %9.2f ms  (%.1f x a job of the header lines alone, %.2f ms)\n", "Print to PDF",
                ms(printed), printed / std::max(headerOnly, 1.0), ms(headerOnly));
}

// Page 3.16, every answer cell stored: the activation of a freshly built page
// (its ~500 cells and their totals loaded) against a bare select of the same
// rows plus building the empty page, and its landscape print to PDF.
void benchYearOfBirthPage()
{
    gCollegeEmisNumber = 700400100;
    gCampusEmisNumber = 700400123;
    gSurveyYear = 2012;
    Db().execute(QStringLiteral("DELETE FROM tbl_StudentAgeLevel2"));
    const QVector<GridCell> cells = ColumnsThenRows(2, 20, 3, 28);
    double sum = 0;
    {
        Transaction transaction(Db());
        for (const GridCell& cell : cells) {
            const Codes codes = frmPage9_10::CodesAt(cell);
            const int quantity = cell.col * 100 + cell.row;
            Db().execute(QStringLiteral("INSERT INTO tbl_StudentAgeLevel2 (CollegeEmisNumber, CampusEmisNumber, "
                                        "ProgrammeNCVCD, Age, SurveyYear, Quantity) VALUES (?, ?, ?, ?, ?, ?)"),
                         {gCollegeEmisNumber, gCampusEmisNumber, codes[0], codes[1], 2012, quantity});
            sum += quantity;
        }
        transaction.commit();
    }

    const double build = timeIt(5, [] {
        frmPage9_10 page;
        page.Form_Load();
    });
    // Timed until the totals show: reading the grand total (U29) brings the
    // recalculation that the event loop would otherwise run after the load.
    std::unique_ptr<frmPage9_10> fresh;
    double grand = 0;
    const double activate = timeIt(
        9,
        [&] {
            fresh->Form_Activate();
            grand = NumberFromText(fresh->gridPage9_1->GetCellText(21, 29));
        },
        [&] {
            fresh.reset();
            fresh = std::make_unique<frmPage9_10>();
            fresh->Form_Load();
        });
    if (grand != sum)
        std::printf("  (the fresh page did not load every row: the activation figure is void)\n");
    const double select = timeIt(9, [] {
        Recordset rs = Db().query(QStringLiteral("SELECT * FROM tbl_StudentAgeLevel2 WHERE CollegeEmisNumber = ? "
                                                 "AND CampusEmisNumber = ? AND SurveyYear = ?"),
                                  {gCollegeEmisNumber, gCampusEmisNumber, 2012});
        while (!rs.eof())
            rs.moveNext();
    });
    const double allowed = 5 * (select + build);
    std::printf("Page 3.16, %lld answer cells stored:\n", static_cast<long long>(cells.size()));
    std::printf("  %-56s %9.2f ms  (goal within %.2f ms: 5 x (select %.2f + build %.2f)) %s\n",
                "Activation of a freshly built page (load)", ms(activate), ms(allowed), ms(select), ms(build),
                activate <= allowed ? "ok" : "ABOVE GOAL");

    // Its landscape print to PDF.
    QTemporaryDir out;
    PrinterSeam::setEnabled(true);
    bool printed = true;
    const double print = timeIt(5, [&] {
        PrinterSeam::confirmNext(out.filePath(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        printed = fresh->Printpage() && printed;
    });
    std::printf("  %-56s %9.2f ms%s\n", "Print to PDF (landscape)", ms(print),
                printed && Printer::instance().PrinterOrientation() == 2 ? "" : "  (not printed landscape: void)");
}

// A campus with `staff` staff members in tbl_StaffDetail (and as many again
// at another campus), surnames out of order.
void fillStaff(int staff)
{
    Transaction transaction(Db());
    Db().execute(QStringLiteral("DELETE FROM tbl_StaffDetail"));
    for (int i = 0; i < staff; ++i)
        for (double campus : {700400123.0, 700400124.0})
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, IDNumber, "
                                        "Initials, Surname, PersalNo, employeenumber, SurveyYear) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, 2012)"),
                         {700400100.0, campus, QStringLiteral("%1").arg(8001015000000LL + i),
                          QStringLiteral("AB"), QStringLiteral("SURNAME%1").arg((i * 7919) % staff, 5, 10, QLatin1Char('0')),
                          QString::number(10000000 + i), QStringLiteral("E%1").arg(i)});
    transaction.commit();
}

// The staff list of a large campus: its load against a bare select of the
// same rows plus building the empty list, and Print Staff List growing
// linearly with the staff.
void benchStaffList()
{
    gCollegeEmisNumber = 700400100;
    gCampusEmisNumber = 700400123;
    gSurveyYear = 2012;
    constexpr int Staff = 2000;
    fillStaff(Staff);

    std::unique_ptr<frmSelectEducator> list;
    const double build = timeIt(9, [&] { list = std::make_unique<frmSelectEducator>(); }, [&] { list.reset(); });
    const double select = timeIt(9, [] {
        Recordset rs = Db().query(QStringLiteral("SELECT IDNumber, Initials, Surname, PersalNo, employeenumber "
                                                 "FROM tbl_StaffDetail WHERE CollegeEmisNumber = ? "
                                                 "AND CampusEmisNumber = ? ORDER BY Surname COLLATE NOCASE"),
                                  {gCollegeEmisNumber, gCampusEmisNumber}, CursorType::Static);
        while (!rs.eof())
            rs.moveNext();
    });
    const double load = timeIt(
        9, [&] { list->LoadStaffList(); },
        [&] {
            list.reset();
            list = std::make_unique<frmSelectEducator>();
        });
    if (list->txtNumber->text() != QString::number(Staff))
        std::printf("(the list did not load %d staff: the figure is void)\n", Staff);
    std::printf("Staff list of %d staff members:\n", Staff);
    report("  Load vs a bare select of the rows plus building the list", load / std::max(select + build, 1.0), 5,
           false, QStringLiteral("(load %1 ms, select %2 ms, build %3 ms)")
                      .arg(ms(load), 0, 'f', 2).arg(ms(select), 0, 'f', 2).arg(ms(build), 0, 'f', 2));

    // Print Staff List to PDF: 2,000 staff against 200.
    QTemporaryDir out;
    PrinterSeam::setEnabled(true);
    auto print = [&](int staff) {
        fillStaff(staff);
        frmSelectEducator printed;
        printed.LoadStaffList();
        return timeIt(3, [&] {
            PrinterSeam::confirmNext(out.filePath(QStringLiteral("list-%1.pdf")));
            printed.cmdPrint->click();
        });
    };
    const double small = print(200);
    const double large = print(Staff);
    report("  Print Staff List, 2,000 staff vs 200", large / std::max(small, 1.0), 12, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(large), 0, 'f', 2).arg(ms(small), 0, 'f', 2));
}

// --- Full staff survey ---------------------------------------------------

constexpr double SurveyCollege = 700400100;
constexpr double TemplateCampus = 1;  // the filled record that every staff member copies

// The seven staff tables.
const QStringList StaffTables{QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffTraining"),
                              QStringLiteral("tbl_StaffQualificationType"),
                              QStringLiteral("tbl_LecturerQualificationSubject"),
                              QStringLiteral("tbl_LecturerContactMonth"), QStringLiteral("tbl_LecturerTeachingSubject"),
                              QStringLiteral("tbl_LecturerTeachingFields")};

void insertInto(const QString& table, const QStringList& columns, const QVariantList& values)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    Db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
}

// One staff record with every answer of every staff page given: the
// details, eight course lines, every qualification type with the trade and
// experience, fifteen subjects qualified to teach, every month, fifteen
// subjects taught and every teaching field.
void storeTemplateRecord(const QString& id)
{
    const QVariantList key{SurveyCollege, TemplateCampus, 2012, id};
    const QStringList keyColumns{QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber"),
                                 QStringLiteral("SurveyYear"), QStringLiteral("IDNumber")};
    auto row = [&](const QString& table, const QStringList& columns, const QVariantList& values) {
        insertInto(table, keyColumns + columns, key + values);
    };
    row(QStringLiteral("tbl_StaffDetail"),
        {QStringLiteral("Sitetype"), QStringLiteral("StaffCategoryCD"), QStringLiteral("Title"), QStringLiteral("Initials"),
         QStringLiteral("Surname"), QStringLiteral("citizenstatusCD"), QStringLiteral("persalno"),
         QStringLiteral("sacenumber"), QStringLiteral("gendercd"), QStringLiteral("dateofbirth"),
         QStringLiteral("populationgroupcd"), QStringLiteral("cellphone"), QStringLiteral("hometelephone"),
         QStringLiteral("homelanguagecd"), QStringLiteral("disabilitycd"), QStringLiteral("disabilityother"),
         QStringLiteral("personnelcategorycd"), QStringLiteral("appointmentnaturecd"), QStringLiteral("RemunerationCD"),
         QStringLiteral("durationcd"), QStringLiteral("employeenumber"), QStringLiteral("nationality")},
        {2, 1, QStringLiteral("MR"), QStringLiteral("AB"), QStringLiteral("SURNAME"), 1, QStringLiteral("12345678"),
         QStringLiteral("1234567"), 1, QStringLiteral("1980-05-17"), 1, QStringLiteral("0825550199"),
         QStringLiteral("0215550199"), 2, 6, QStringLiteral("Partial hearing loss"), 4, 1, 1, 1,
         QStringLiteral("E12345"), QStringLiteral("South Africa")});
    for (int line = 1; line <= 8; ++line)
        row(QStringLiteral("tbl_StaffTraining"),
            {QStringLiteral("CourseName"), QStringLiteral("CourseHours"), QStringLiteral("Serviceprovider")},
            {QStringLiteral("Assessor training, module %1").arg(line), 40 + line,
             QStringLiteral("Training provider %1").arg(line)});
    for (int type = 1; type <= 42; ++type)
        row(QStringLiteral("tbl_StaffQualificationType"),
            {QStringLiteral("qualificationTypeCD"), QStringLiteral("tradedescription"),
             QStringLiteral("qualificationother"), QStringLiteral("workplaceexperience")},
            {type, type >= 30 ? QStringLiteral("Boilermaker") : QString(), QStringLiteral("0"), type >= 30 ? 2 : 0});
    Recordset subjects = Db().query(QStringLiteral("SELECT SubjectCode FROM lst_Subject ORDER BY SubjectId LIMIT 30"));
    for (int line = 1; !subjects.eof(); ++line, subjects.moveNext()) {
        const QVariant code = subjects.field(QStringLiteral("SubjectCode"));
        if (line <= 15)
            row(QStringLiteral("tbl_LecturerQualificationSubject"),
                {QStringLiteral("SubjectCode"), QStringLiteral("TeachingExperience"), QStringLiteral("TrainingYears")},
                {code, line, 3});
        else
            row(QStringLiteral("tbl_LecturerTeachingSubject"),
                {QStringLiteral("SubjectCode"), QStringLiteral("TeachingHours"), QStringLiteral("TeachingExperience"),
                 QStringLiteral("TrainingYears")},
                {code, 4, line, 3});
    }
    for (int month = 1; month <= 12; ++month)
        row(QStringLiteral("tbl_LecturerContactMonth"), {QStringLiteral("MonthCD")}, {month});
    for (int field = 1; field <= 13; ++field)
        row(QStringLiteral("tbl_LecturerTeachingFields"),
            {QStringLiteral("OrganisingFieldCD"), QStringLiteral("Teachinghours"), QStringLiteral("Teachingexperience"),
             QStringLiteral("TrainingYears")},
            {field, 2, 5, 1});
}

// `staff` copies of the template record at `campus`, with IDs and surnames
// of their own.
void copyRecords(const QString& templateId, double campus, int staff)
{
    enum Own { Id, Campus, Surname };
    for (const QString& table : StaffTables) {
        QStringList columns, copied;
        QVector<Own> own;  // the values of its own each copy takes, in order
        Recordset info = Db().query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        for (; !info.eof(); info.moveNext()) {
            const QString column = info.field(QStringLiteral("name")).toString();
            columns << column;
            const auto is = [&column](const char* name) { return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
            if (is("IDNumber") || is("CampusEmisNumber") || is("Surname")) {
                copied << QStringLiteral("?");
                own << (is("IDNumber") ? Id : is("CampusEmisNumber") ? Campus : Surname);
            } else {
                copied << column;
            }
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE IDNumber = ?")
                                .arg(table, columns.join(QStringLiteral(", ")), copied.join(QStringLiteral(", ")));
        for (int i = 0; i < staff; ++i) {
            QVariantList values;
            for (Own value : own)
                values << (value == Id        ? QVariant(QStringLiteral("%1-%2").arg(PlainNumber(campus)).arg(i, 4, 10, QLatin1Char('0')))
                           : value == Campus ? QVariant(campus)
                                             : QVariant(QStringLiteral("SURNAME%1").arg(i, 4, 10, QLatin1Char('0'))));
            Db().execute(sql, values << templateId);
        }
    }
}

// The kilobytes of a line of /proc/self/status ("VmRSS", "VmHWM"); -1 when unknown.
long statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// The number of pages of a PDF file (pdfinfo), or -1.
int pdfPageCount(const QString& file)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(60000))
        return -1;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The child process of one measured run: the staff list of `campus` loaded,
// one record printed first (what any run pays once: fonts, the first pages
// built), then the peak of the resident memory set back to what is in use
// now, and "Print Full Staff Survey" for every listed staff member timed.
// Prints "RESULT <ns> <peak kB> <kB before> <key derivations> <jobs> <peak
// reset> <pages printed>".
int staffSurveyChild(const QString& database, double campus, const QString& folder)
{
    SetProgramFolder(QCoreApplication::applicationDirPath());
    Forms::installActivationWatcher();
    Forms::setEndRunWhenClosed(false);
    gDatabasePath = database;
    gCollegeEmisNumber = SurveyCollege;
    gCampusEmisNumber = campus;
    gSurveyYear = 2012;
    RegisterPages();
    PrinterSeam::setEnabled(true);

    frmSelectEducator& list = Forms::get<frmSelectEducator>();
    list.LoadStaffList();
    {
        PrinterSeam::confirmNext(QDir(folder).filePath(QStringLiteral("warm-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        StaffRecord::PrintWholeRecord(list.gridEducator->GetCellText(2, 1));
        Printer::instance().EndPrintJob();
        StaffRecord::CloseAll();
    }
    // Writing 5 to clear_refs sets the peak (VmHWM) back to the present
    // resident set, so the peak read after the run is the run's own.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const long before = statusKb("VmRSS");

    list.chAll->setChecked(true);
    PrinterSeam::clear();
    PrinterSeam::confirmNext(QDir(folder).filePath(QStringLiteral("survey-%1.pdf")));
    const int opens = Connection::OpenCount();
    QElapsedTimer timer;
    timer.start();
    list.cmdPrintSurvey->click();
    const qint64 elapsed = timer.nsecsElapsed();
    const int derivations = Connection::OpenCount() - opens;
    long peak = statusKb("VmHWM");
    if (!reset || peak < 0) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        peak = usage.ru_maxrss;  // the whole process's peak: start-up included
    }
    const int pages = PrinterSeam::jobFiles().size() == 1 ? pdfPageCount(PrinterSeam::jobFiles().first()) : -1;
    std::printf("RESULT %lld %ld %ld %d %lld %d %d\n", static_cast<long long>(elapsed), peak, before, derivations,
                static_cast<long long>(PrinterSeam::jobFiles().size()), reset ? 1 : 0, pages);
    for (const QString& file : PrinterSeam::jobFiles())
        QFile::remove(file);
    return 0;
}

// "Print Full Staff Survey" with "Print for all staff", every staff page
// filled, to PDF: 50 staff against 500. Each size runs in a child process
// of its own on the same database, so that its peak resident memory is its
// own (a heap grown by an earlier run in the same process would hide or
// inflate it); each child measures from after one warm-up record. The key
// derivations the run pays are counted in the child.
void benchStaffSurvey(const QString& database, const QString& folder)
{
    constexpr double Campus50 = 700400150, Campus500 = 700400151;
    const QString templateId = QStringLiteral("TEMPLATE");
    {
        Transaction transaction(Db());
        for (const QString& table : StaffTables)
            Db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        storeTemplateRecord(templateId);
        copyRecords(templateId, Campus50, 50);
        copyRecords(templateId, Campus500, 500);
        transaction.commit();
    }
    CloseConnection();
    gConnection.reset();  // the children open the file themselves

    struct Run {
        double ns = 0;
        long peak = 0, before = 0;
        int derivations = 0;
        bool reset = false;
        bool ok = false;
    };
    auto run = [&](double campus, int staff) {
        Run result;
        QTemporaryDir out(QDir(folder).filePath(QStringLiteral("survey-XXXXXX")));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--staff-survey-child"), database, PlainNumber(campus), out.path()});
        if (!child.waitForFinished(-1))
            return result;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 8 && parts.at(0) == "RESULT") {
                result.ns = parts.at(1).toDouble();
                result.peak = parts.at(2).toLong();
                result.before = parts.at(3).toLong();
                result.derivations = parts.at(4).toInt();
                result.reset = parts.at(6) == "1";
                // One job of five pages per staff member, or the figures say nothing.
                result.ok = parts.at(5) == "1" && parts.at(7).toInt() == 5 * staff;
            }
        }
        return result;
    };
    const Run small = run(Campus50, 50);
    const Run large = run(Campus500, 500);
    std::printf("Full staff survey, every staff page filled, to PDF (each size in a process of its own):\n");
    if (!small.ok || !large.ok)
        std::printf("  (a run did not print one job of five pages per staff member: the figures are void)\n");
    report("  Time, 500 staff vs 50", large.ns / std::max(small.ns, 1.0), 12, false,
           QStringLiteral("(%1 s vs %2 s)").arg(large.ns / 1e9, 0, 'f', 2).arg(small.ns / 1e9, 0, 'f', 2));
    report("  Peak resident memory of the run, 500 staff vs 50", double(large.peak) / std::max(small.peak, 1L), 1.3,
           false,
           QStringLiteral("(%1 MB vs %2 MB; grown in the run %3 MB vs %4 MB%5)")
               .arg(large.peak / 1024.0, 0, 'f', 1)
               .arg(small.peak / 1024.0, 0, 'f', 1)
               .arg((large.peak - large.before) / 1024.0, 0, 'f', 1)
               .arg((small.peak - small.before) / 1024.0, 0, 'f', 1)
               .arg(small.reset && large.reset ? QString() : QStringLiteral("; peaks include start-up")));
    const int derivations = std::max(small.derivations, large.derivations);
    std::printf("  %-56s %8d   (goal <= 1) %s\n", "Key derivations in one run", derivations,
                derivations <= 1 ? "ok" : "ABOVE GOAL");
    OpenConnection();
}

// "Print Campus Survey" for an institution with every page filled, to PDF,
// against the sum over its pages of a freshly built page activated and
// printed with Print Page alone, in the same run; and the key derivations the
// run pays.
void benchCampusPrint()
{
    // An institution of the template's list: its general-information row is there.
    gCollegeEmisNumber = 700100001;
    gCampusEmisNumber = 700100002;
    gSurveyYear = 2012;
    RegisterPages();
    QStringList pages;
    for (const QString& name : CampusPrint::Pages())
        if (Chain::IsRegistered(name))
            pages << name;

    // Every cell that takes input on every page filled, as the page saves it.
    int filled = 0;
    for (const QString& name : pages) {
        const std::unique_ptr<PageFrame> page = Chain::LoadHidden(name);
        for (GridSheet* grid : page->findChildren<GridSheet*>())
            for (int row = 1; row <= grid->maxRows(); ++row)
                for (int col = 1; col <= grid->maxCols(); ++col) {
                    grid->CursorCol(col);
                    grid->CursorRow(row);
                    if (!grid->CellLocked())
                        grid->SetCellText(col, row, QStringLiteral("7"));
                }
        const qsizetype boxes = BoxSeam::shown().size();
        page->cmdSave_Click();
        if (BoxSeam::shown().size() == boxes)
            ++filled;
    }

    QTemporaryDir out;
    PrinterSeam::setEnabled(true);
    const QString pattern = out.filePath(QStringLiteral("job-%1.pdf"));
    double alone = 0;
    for (const QString& name : pages)
        alone += timeIt(3, [&] {
            const std::unique_ptr<PageFrame> page = Chain::LoadHidden(name);
            page->Form_Activate();
            PrinterSeam::confirmNext(pattern);
            page->cmdPrintPage_Click();
        });

    frmMainMenu::EditMode = frmMainMenu::Edit();
    frmMainMenu& menu = Forms::get<frmMainMenu>();
    menu.Form_Activate();
    auto* print = menu.findChild<QPushButton*>(QStringLiteral("cmdPrintSurvey"));
    qsizetype jobs = 0;
    int derivations = 0;  // the most one run paid
    const double whole = timeIt(
        3,
        [&] {
            const int opens = Connection::OpenCount();
            print->click();
            derivations = std::max(derivations, Connection::OpenCount() - opens);
            jobs = PrinterSeam::jobFiles().size();
        },
        [&] {
            PrinterSeam::clear();
            PrinterSeam::confirmNext(pattern);
        });

    std::printf("Whole-campus print, %lld pages in this build (%d saved with every input cell filled):\n",
                qlonglong(pages.size()), filled);
    if (jobs != pages.size())
        std::printf("  (the run printed %lld jobs, not %lld: the figure is void)\n", qlonglong(jobs),
                    qlonglong(pages.size()));
    report("  Whole run vs the pages printed alone, freshly built", whole / std::max(alone, 1.0), 1.5, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(whole), 0, 'f', 1).arg(ms(alone), 0, 'f', 1));
    std::printf("  %-56s %8d   (goal <= 1) %s\n", "Key derivations in one run", derivations,
                derivations <= 1 ? "ok" : "ABOVE GOAL");
    menu.close();
}

// A program load of a freshly built grid of `rows` rows of 10 answer cells,
// with a total beside each row and below each column, as on the count
// pages: every cell written, then the grand total read.
double gridLoad(int rows)
{
    SheetLayout layout(11, rows + 1);
    layout.cells(QStringLiteral("A1:J%1").arg(rows)).number(0, 99999);
    layout.cells(QStringLiteral("K1:K%1").arg(rows)).formula(QStringLiteral("SUM(A:J)"));
    layout.cells(QStringLiteral("A%1:K%1").arg(rows + 1)).formula(QStringLiteral("SUM(1:%1)").arg(rows));
    std::unique_ptr<GridSheet> grid;
    return timeIt(
        9,
        [&] {
            for (int row = 1; row <= rows; ++row)
                for (int col = 1; col <= 10; ++col)
                    grid->SetCellText(col, row, QString::number(row + col));
            if (grid->GetCellText(11, rows + 1).isEmpty())
                std::printf("(no grand total)\n");
        },
        [&] {
            grid = std::make_unique<GridSheet>(QStringLiteral("gridBench"));
            grid->applyLayout(layout);
        });
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown: the benchmark runs the same with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BoxSeam::setEnabled(true);
    if (argc == 5 && qstrcmp(argv[1], "--staff-survey-child") == 0)
        return staffSurveyChild(QFile::decodeName(argv[2]), QString::fromLatin1(argv[3]).toDouble(),
                                QFile::decodeName(argv[4]));
    const QString folder = argc > 1 ? QFile::decodeName(argv[1]) : QCoreApplication::applicationDirPath();
    QTemporaryDir dir(QDir(folder).filePath(QStringLiteral("ekzbench-XXXXXX")));
    if (!dir.isValid()) {
        std::fprintf(stderr, "Cannot write in %s: %s\n", qPrintable(folder), qPrintable(dir.errorString()));
        return 1;
    }
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    if (!QFile::copy(TemplateDatabasePath(), path)) {
        std::fprintf(stderr, "The template %s is missing: build first.\n", qPrintable(TemplateDatabasePath()));
        return 1;
    }
    SetProgramFolder(QCoreApplication::applicationDirPath());
    gDatabasePath = path;
    std::printf("Writing in %s (commit figures depend on its disk)\n", qPrintable(QDir::toNativeSeparators(folder)));

    // 1. OpenConnection on the open file against a first open.
    const double firstOpen = timeIt(7, [] {
        CloseConnection();
        gConnection.reset();
        Connection probe;  // a cold open of the file, as a first OpenConnection does
        probe.open(gDatabasePath, DatabasePassword());
    });
    OpenConnection();
    const double reopen = timeIt(200, [] { OpenConnection(); });
    report("OpenConnection on the open file vs a first open", firstOpen / std::max(reopen, 1.0), 50, true,
           QStringLiteral("(first open %1 ms)").arg(ms(firstOpen), 0, 'f', 2));

    // 2. 1,000 rows in one transaction against one commit per statement.
    const double commit = singleRowCommit();
    const double perStatement = timeIt(3, [] {
        Db().execute(QStringLiteral("DELETE FROM tbl_StudentPopulationGroupNCV"));
        writeRows(1000, false);
    });
    const double oneTransaction = timeIt(3, [] {
        Db().execute(QStringLiteral("DELETE FROM tbl_StudentPopulationGroupNCV"));
        writeRows(1000, true);
    });
    report("1,000 rows in one transaction vs one commit per row", perStatement / std::max(oneTransaction, 1.0), 50,
           true, commitBeside(commit));

    benchPage(commit);
    benchYearOfBirthPage();
    benchStaffList();
    benchCampusPrint();
    benchStaffSurvey(path, dir.path());

    // 3. A grid load is linear in its cells: 1,520 cells against 190.
    const double small = gridLoad(19);
    const double large = gridLoad(152);
    report("Grid of 1,520 cells loaded vs one of 190", large / std::max(small, 1.0), 10, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(large), 0, 'f', 2).arg(ms(small), 0, 'f', 2));
    return 0;
}
