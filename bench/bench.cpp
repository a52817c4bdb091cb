// Measures the costs that matter to a user and prints them as ratios taken in
// one run, so they compare across machines, with the absolute times beside:
//   ekzbench [folder]
// Most ratios set the program against a floor measured in the same run (the
// same rows selected, the same cells set, the same pages drawn with plain
// Qt calls). Every timed job is checked (JobCheck): one that showed a box or
// whose output lacks the data it was given fails its figure.
// The survey databases are written in a scratch folder inside `folder`, by
// default the program's own folder, on the disk the data folder lives on.
// The commit figures are the disk's: on a folder kept in memory (tmpfs) a
// commit costs next to nothing and those ratios say little.
#include "JobCheck.h"
#include "Recording.h"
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
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <algorithm>
#include <sys/resource.h>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Median time of `runs` calls of `work`, in nanoseconds; `prepare` runs
// before each call and `after` after it (checking what it did), untimed.
double timeIt(int runs, const std::function<void()>& work, const std::function<void()>& prepare = {},
              const std::function<void()>& after = {})
{
    QVector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed();
        if (after)
            after();
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]);
}

double ms(double ns) { return ns / 1e6; }

// A ratio against its goal: at least `goal` when more is better, at most
// `goal` when less is. `beside` is printed after it (absolute times).
// `failed`, when not empty, says why the job timed did not do its work (a
// box shown, data missing from its output): the figure fails whatever its
// ratio.
void report(const char* what, double ratio, double goal, bool atLeast, const QString& beside = {},
            const QString& failed = {})
{
    const bool ok = atLeast ? ratio >= goal : ratio <= goal;
    const QString verdict = !failed.isEmpty() ? QStringLiteral("FAILED: ") + failed
                            : ok              ? QStringLiteral("ok")
                            : atLeast         ? QStringLiteral("BELOW GOAL")
                                              : QStringLiteral("ABOVE GOAL");
    std::printf("%-58s %8.1fx  (goal %s %gx) %s%s%s\n", what, ratio, atLeast ? ">=" : "<=", goal,
                qPrintable(verdict), beside.isEmpty() ? "" : "  ", qPrintable(beside));
}

// The floor of a print: what `recording` holds drawn `times` times with
// plain QPainter calls into a PDF file of `layout`, record after record on a
// new page, the texts `from` of each replaced by `to(i)`; nanoseconds, the
// file completed.
double drawFloor(const Recording& recording, const QPageLayout& layout, const QString& file, int times,
                 const QStringList& from = {}, const std::function<QStringList(int)>& to = {})
{
    QElapsedTimer timer;
    timer.start();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFullPage(false);
    printer.setPageLayout(layout);
    QPainter painter(&printer);
    const auto newPage = [&printer] { printer.newPage(); };
    for (int i = 0; i < times; ++i) {
        if (i > 0)
            printer.newPage();
        recording.replay(painter, newPage, from, to ? to(i) : QStringList());
    }
    painter.end();
    return double(timer.nsecsElapsed());
}

// What one print job of the program draws, recorded in place of its output:
// `print` runs the job after a confirmed printer dialog.
std::unique_ptr<Recording> recordJob(const QString& folder, const std::function<void()>& print)
{
    auto recording = std::make_unique<Recording>(Printer::instance().device());
    PrinterSeam::drawJobsOn(recording.get(), [&recording] { recording->newPage(); });
    PrinterSeam::confirmNext(QDir(folder).filePath(QStringLiteral("recorded-%1.pdf")));
    print();
    PrinterSeam::drawJobsOn(nullptr);
    for (const QString& file : PrinterSeam::jobFiles())
        QFile::remove(file);
    PrinterSeam::jobFiles().clear();
    return recording;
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
// Activation of a freshly built page that loads the stored rows of `cells`
// (each holding col * 100 + row), against what that load must do: a bare
// `select` of the same rows plus writing the same values into the cells of a
// freshly built page. Both are timed until the totals show: reading the
// grand total at `total` brings the recalculation that the event loop would
// otherwise run after the load. Building the page (`build`) is printed apart.
template <class Page, class GridOf>
void reportFreshActivation(GridOf gridOf, const QVector<GridCell>& cells, GridCell total, const QString& select,
                           const QVariantList& keys, double build)
{
    double stored = 0;
    for (const GridCell& cell : cells)
        stored += cell.col * 100 + cell.row;
    std::unique_ptr<Page> fresh;
    auto freshPage = [&fresh] {
        fresh.reset();
        fresh = std::make_unique<Page>();
        fresh->Form_Load();
    };
    double grand = 0;
    QString failed;
    const double activate = timeIt(
        9,
        [&] {
            const JobCheck check;
            fresh->Form_Activate();
            grand = NumberFromText(gridOf(*fresh)->GetCellText(total.col, total.row));
            if (failed.isEmpty())
                failed = check.failure();
        },
        freshPage);
    if (failed.isEmpty() && grand != stored)
        failed = QStringLiteral("the fresh page did not load every row");
    const double setCells = timeIt(
        9,
        [&] {
            GridSheet* grid = gridOf(*fresh);
            for (const GridCell& cell : cells)
                grid->SetCellText(cell.col, cell.row, QString::number(cell.col * 100 + cell.row));
            grand = NumberFromText(grid->GetCellText(total.col, total.row));
        },
        freshPage);
    fresh.reset();
    const double bare = timeIt(9, [&] {
        Recordset rs = Db().query(select, keys);
        while (!rs.eof())
            rs.moveNext();
    });
    report("  Activation (load) vs a bare select plus setting the cells", activate / std::max(bare + setCells, 1.0), 3,
           false,
           QStringLiteral("(activation %1 ms, select %2 ms, setting the cells %3 ms; building the page %4 ms apart)")
               .arg(ms(activate), 0, 'f', 2)
               .arg(ms(bare), 0, 'f', 2)
               .arg(ms(setCells), 0, 'f', 2)
               .arg(ms(build), 0, 'f', 2),
           failed);
}

// A page's print to PDF, timed for reference: five jobs, each checked for
// boxes, for the page's title and the campus's number, for having printed
// and (`landscape`) for its orientation.
void reportPagePrint(PageFrame& page, const char* label, bool landscape)
{
    QTemporaryDir out;
    PrinterSeam::setEnabled(true);
    bool printed = true;
    QString printFailed;
    std::optional<JobCheck> check;
    const double time = timeIt(
        5,
        [&] {
            PrinterDialog dialog;
            dialog.ShowPrinterDialog();
            printed = page.Printpage() && printed;
        },
        [&] {
            PrinterSeam::clear();
            PrinterSeam::confirmNext(out.filePath(QStringLiteral("job-%1.pdf")));
            check.emplace();
        },
        [&] {
            if (printFailed.isEmpty())
                printFailed = check->failure(PrinterSeam::jobFiles(),
                                             {page.printTitle().trimmed(), PlainNumber(gCampusEmisNumber)});
        });
    if (printFailed.isEmpty() && !printed)
        printFailed = QStringLiteral("not printed");
    if (printFailed.isEmpty() && landscape && Printer::instance().PrinterOrientation() != 2)
        printFailed = QStringLiteral("not printed landscape");
    std::printf("  %-56s %9.2f ms  (no goal)%s\n", label, ms(time),
                printFailed.isEmpty() ? "" : qPrintable(QStringLiteral("  FAILED: ") + printFailed));
}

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
    page.Form_Activate();  // a page saves over what it loaded
    GridSheet* grid = page.gridNCV;
    int cells = 0;
    for (int col = NcvLevelPage::FirstCol; col <= NcvLevelPage::LastCol; ++col)
        for (int row = NcvLevelPage::FirstRow; row <= NcvLevelPage::LastRow; ++row, ++cells)
            grid->SetCellText(col, row, QString::number(col * 100 + row));

    // Save against the same rows, one statement per commit, and against one
    // single-row commit: a save should cost about the one durable commit.
    const int preparedBefore = Connection::PrepareCount();
    QString saveFailed;
    const double save = timeIt(5, [&] {
        const JobCheck check;
        page.cmdSave_Click();
        if (saveFailed.isEmpty())
            saveFailed = check.failure();
    });
    const int prepared = Connection::PrepareCount() - preparedBefore;
    // A Save refused or cut short stores less than the page holds.
    if (saveFailed.isEmpty()) {
        double expected = 0;
        for (int col = NcvLevelPage::FirstCol; col <= NcvLevelPage::LastCol; ++col)
            for (int row = NcvLevelPage::FirstRow; row <= NcvLevelPage::LastRow; ++row)
                expected += col * 100 + row;
        Recordset rs = Db().query(QStringLiteral("SELECT count(*) AS n, sum(Quantity) AS total FROM "
                                                 "tbl_StudentPopulationGroupNCV WHERE ProgrammeRegistrationTypeCD = 9"));
        if (rs.field(QStringLiteral("n")).toInt() != cells || rs.field(QStringLiteral("total")).toDouble() != expected)
            saveFailed = QStringLiteral("the Save did not store every cell");
    }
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
           commitBeside(commit), saveFailed);
    report("  Save vs one single-row commit", save / std::max(commit, 1.0), 3, false, commitBeside(commit), saveFailed);
    // Each distinct statement once (the transaction, the stored-row check,
    // the delete, the insert), however many rows: the first of these Saves
    // prepares them, the later ones none.
    std::printf("  %-56s %8d   (goal <= 8, %d rows each) %s\n", "Statements prepared by 5 Saves", prepared, cells,
                !saveFailed.isEmpty() ? qPrintable(QStringLiteral("FAILED: ") + saveFailed)
                : prepared <= 8       ? "ok"
                                      : "ABOVE GOAL");

    // Activation of a freshly built page that loads every stored row.
    reportFreshActivation<frmPage8>(
        [](frmPage8& p) { return p.gridNCV; },
        ColumnsThenRows(NcvLevelPage::FirstCol, NcvLevelPage::LastCol, NcvLevelPage::FirstRow, NcvLevelPage::LastRow),
        page.controlTotals().first().grandTotal,
        QStringLiteral("SELECT * FROM tbl_StudentPopulationGroupNCV WHERE CollegeEmisNumber = ? "
                       "AND CampusEmisNumber = ? AND SurveyYear = ? AND ProgrammeRegistrationTypeCD = ?"),
        {gCollegeEmisNumber, gCampusEmisNumber, 2012, 9}, build);

    reportPagePrint(page, "Print to PDF", false);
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
    {
        Transaction transaction(Db());
        for (const GridCell& cell : cells) {
            const Codes codes = frmPage9_10::CodesAt(cell);
            const int quantity = cell.col * 100 + cell.row;
            Db().execute(QStringLiteral("INSERT INTO tbl_StudentAgeLevel2 (CollegeEmisNumber, CampusEmisNumber, "
                                        "ProgrammeNCVCD, Age, SurveyYear, Quantity) VALUES (?, ?, ?, ?, ?, ?)"),
                         {gCollegeEmisNumber, gCampusEmisNumber, codes[0], codes[1], 2012, quantity});
        }
        transaction.commit();
    }

    const double build = timeIt(5, [] {
        frmPage9_10 page;
        page.Form_Load();
    });
    std::printf("Page 3.16, %lld answer cells stored:\n", static_cast<long long>(cells.size()));
    reportFreshActivation<frmPage9_10>(
        [](frmPage9_10& p) { return p.gridPage9_1; }, cells, GridCell{21, 29},
        QStringLiteral("SELECT * FROM tbl_StudentAgeLevel2 WHERE CollegeEmisNumber = ? "
                       "AND CampusEmisNumber = ? AND SurveyYear = ?"),
        {gCollegeEmisNumber, gCampusEmisNumber, 2012}, build);

    // Its landscape print to PDF, of the page loaded with every stored row;
    // each job checked.
    frmPage9_10 page;
    page.Form_Load();
    page.Form_Activate();
    reportPagePrint(page, "Print to PDF (landscape)", true);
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
    QString loadFailed;
    {
        const JobCheck check;
        list.reset();
        list = std::make_unique<frmSelectEducator>();
        list->LoadStaffList();
        loadFailed = check.failure();
        if (loadFailed.isEmpty() && list->txtNumber->text() != QString::number(Staff))
            loadFailed = QStringLiteral("the list did not load %1 staff").arg(Staff);
    }
    std::printf("Staff list of %d staff members:\n", Staff);
    report("  Load vs a bare select of the rows plus building the list", load / std::max(select + build, 1.0), 5,
           false, QStringLiteral("(load %1 ms, select %2 ms, build %3 ms)")
                      .arg(ms(load), 0, 'f', 2).arg(ms(select), 0, 'f', 2).arg(ms(build), 0, 'f', 2), loadFailed);

    // Print Staff List to PDF: 2,000 staff against 200, and against its
    // floor: the same pages drawn with plain QPainter calls. Each print
    // checked: no box, every listed surname in its output.
    QTemporaryDir out;
    PrinterSeam::setEnabled(true);
    QString printFailed;
    std::unique_ptr<Recording> recorded;
    auto print = [&](int staff) {
        fillStaff(staff);
        frmSelectEducator printed;
        printed.LoadStaffList();
        QStringList surnames;
        for (int row = 1; row <= printed.gridEducator->maxRows(); ++row)
            if (const QString name = printed.gridEducator->GetCellText(1, row); !name.isEmpty())
                surnames << name.section(QStringLiteral("  "), 0, 0);
        std::optional<JobCheck> check;
        const double time = timeIt(
            3, [&] { printed.cmdPrint->click(); },
            [&] {
                PrinterSeam::clear();
                PrinterSeam::confirmNext(out.filePath(QStringLiteral("list-%1.pdf")));
                check.emplace();
            },
            [&] {
                if (printFailed.isEmpty())
                    printFailed = check->failure(PrinterSeam::jobFiles(), surnames);
            });
        if (printFailed.isEmpty() && surnames.size() != std::min(staff, printed.gridEducator->maxRows()))
            printFailed = QStringLiteral("%1 staff listed, not %2").arg(surnames.size()).arg(staff);
        if (staff == Staff)
            recorded = recordJob(out.path(), [&] { printed.cmdPrint->click(); });
        return time;
    };
    const double small = print(200);
    const double large = print(Staff);
    const QPageLayout layout = Printer::instance().device().pageLayout();
    const double floor = timeIt(3, [&] { drawFloor(*recorded, layout, out.filePath(QStringLiteral("floor.pdf")), 1); });
    report("  Print Staff List, 2,000 staff vs its floor", large / std::max(floor, 1.0), 3, false,
           QStringLiteral("(%1 ms vs %2 ms: the same %3 pages, %4 texts, %5 lines drawn with plain QPainter calls)")
               .arg(ms(large), 0, 'f', 2)
               .arg(ms(floor), 0, 'f', 2)
               .arg(recorded->pages())
               .arg(recorded->count(DrawnItem::Text))
               .arg(recorded->count(DrawnItem::Lines)),
           printFailed);
    report("  Print Staff List, 2,000 staff vs 200", large / std::max(small, 1.0), 12, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(large), 0, 'f', 2).arg(ms(small), 0, 'f', 2), printFailed);
}

// --- Full staff survey ---------------------------------------------------

constexpr double SurveyCollege = 700400100;
constexpr double SurveyCampus = 700400150;  // the campus of the staff survey's staff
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
// built), and the first staff member's record recorded as the program draws
// it; then the peak of the resident memory set back to what is in use now,
// and "Print Full Staff Survey" for every listed staff member timed; then its
// floor timed: the recorded record drawn with plain QPainter calls for as
// many staff members, each with its own ID and surname, no windows, no
// database. Prints "RESULT <ns> <peak kB> <kB before> <key derivations>
// <jobs> <peak reset> <pages printed> <floor ns> <floor pages>" and "CHECK ok"
// or "CHECK <why the run does not count>" (a box shown, a record missing
// from the output).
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
    const int staff = list.txtNumber->text().toInt();
    QStringList ids, surnames;
    for (int row = 1; row <= staff; ++row) {
        ids << list.gridEducator->GetCellText(2, row);
        surnames << list.gridEducator->GetCellText(1, row).section(QStringLiteral("  "), 0, 0);
    }
    const auto printFirst = [&] {
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        StaffRecord::PrintWholeRecord(ids.value(0));
        Printer::instance().EndPrintJob();
        StaffRecord::CloseAll();
    };
    PrinterSeam::confirmNext(QDir(folder).filePath(QStringLiteral("warm-%1.pdf")));
    printFirst();
    const std::unique_ptr<Recording> record = recordJob(folder, printFirst);
    const QPageLayout layout = Printer::instance().device().pageLayout();
    // Writing 5 to clear_refs sets the peak (VmHWM) back to the present
    // resident set, so the peak read after the run is the run's own.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    const bool reset = clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    clear.close();
    const long before = statusKb("VmRSS");

    list.chAll->setChecked(true);
    PrinterSeam::clear();
    PrinterSeam::confirmNext(QDir(folder).filePath(QStringLiteral("survey-%1.pdf")));
    const JobCheck check;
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

    const QString floorFile = QDir(folder).filePath(QStringLiteral("floor.pdf"));
    const double floor = drawFloor(*record, layout, floorFile, staff, {ids.value(0), surnames.value(0)},
                                   [&](int i) { return QStringList{ids.at(i), surnames.at(i)}; });

    const QStringList files = PrinterSeam::jobFiles();
    const int pages = files.size() == 1 ? pdfPageCount(files.first()) : -1;
    QStringList expected;  // every record names its staff member
    for (int i = 0; i < staff; ++i)
        expected << QStringLiteral("Staff ID: ") + ids.at(i) + QStringLiteral(" Surname: ") + surnames.at(i);
    QString failed = check.failure(files, expected);
    if (failed.isEmpty() && pages != 5 * staff)
        failed = QStringLiteral("%1 pages printed for %2 staff members").arg(pages).arg(staff);
    std::printf("RESULT %lld %ld %ld %d %lld %d %d %.0f %d\n", static_cast<long long>(elapsed), peak, before,
                derivations, static_cast<long long>(files.size()), reset ? 1 : 0, pages, floor,
                pdfPageCount(floorFile));
    std::printf("CHECK %s\n", failed.isEmpty() ? "ok" : qPrintable(failed.simplified()));
    for (const QString& file : files)
        QFile::remove(file);
    QFile::remove(floorFile);
    return 0;
}

// A survey database of its own in `folder`, made from the template, holding
// `staff` staff members at SurveyCampus, each with the filled record.
QString staffDatabase(const QString& folder, int staff)
{
    const QString path = QDir(folder).filePath(QStringLiteral("staff-%1.mdb").arg(staff));
    if (!QFile::copy(TemplateDatabasePath(), path))
        return {};
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QString kept = gDatabasePath;
    gDatabasePath = path;
    OpenConnection();
    const QString templateId = QStringLiteral("TEMPLATE");
    {
        Transaction transaction(Db());
        storeTemplateRecord(templateId);
        copyRecords(templateId, SurveyCampus, staff);
        for (const QString& table : StaffTables)
            Db().execute(QStringLiteral("DELETE FROM %1 WHERE IDNumber = ?").arg(table), {templateId});
        transaction.commit();
    }
    CloseConnection();
    gConnection.reset();
    gDatabasePath = kept;
    return path;
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// "Print Full Staff Survey" with "Print for all staff", every staff page
// filled, to PDF, for 50, 500 and 1,000 staff, each size on a database of
// its own size and each run in a child process of its own, so that its peak
// resident memory is its own (a heap grown by an earlier run in the same
// process would hide or inflate it); each child measures from after one
// warm-up record. The sizes take turns, round after round, so that a machine
// growing slower or faster meets them alike: a time ratio is the median of
// the ratios of one round's runs, the times and memory beside are medians of
// each size's runs. The key derivations the run pays are counted in the child.
void benchStaffSurvey(const QString& folder)
{
    // The short runs of 50 staff meet a busy machine's bursts the most: more
    // of them.
    const QVector<int> sizes{50, 500, 1000};
    const QVector<int> runs{5, 3, 3};
    QVector<QString> databases;
    for (int staff : sizes)
        databases << staffDatabase(folder, staff);
    CloseConnection();
    gConnection.reset();  // the children open the files themselves

    struct Run {
        double ns = 0, floorNs = 0;
        long peak = 0, before = 0;
        int derivations = 0;
        bool reset = false;
        bool ok = false;
        QString failed = QStringLiteral("the run gave no result");
    };
    auto run = [&](const QString& database, int staff) {
        Run result;
        QTemporaryDir out(QDir(folder).filePath(QStringLiteral("survey-XXXXXX")));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--staff-survey-child"), database, PlainNumber(SurveyCampus), out.path()});
        if (!child.waitForFinished(-1))
            return result;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 10 && parts.at(0) == "RESULT") {
                result.ns = parts.at(1).toDouble();
                result.peak = parts.at(2).toLong();
                result.before = parts.at(3).toLong();
                result.derivations = parts.at(4).toInt();
                result.reset = parts.at(6) == "1";
                result.floorNs = parts.at(8).toDouble();
                // One job of five pages per staff member, and a floor of as
                // many pages, or the figures say nothing.
                result.ok = parts.at(5) == "1" && parts.at(7).toInt() == 5 * staff && parts.at(9).toInt() == 5 * staff;
                if (!result.ok)
                    result.failed = QStringLiteral("not one job of five pages per staff member and a floor as long");
            } else if (line.startsWith("CHECK ") && result.ok) {
                result.failed = line.mid(6) == "ok" ? QString() : QString::fromUtf8(line.mid(6));
                result.ok = result.failed.isEmpty();
            }
        }
        return result;
    };
    struct Size {
        QVector<double> seconds, floorSeconds, peakMb, grownMb;
        int derivations = 0;
        bool ok = true, reset = true;
        QString failed;
    };
    QVector<Size> results(sizes.size());
    for (int round = 0; round < *std::max_element(runs.begin(), runs.end()); ++round)
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            if (round >= runs.at(i))
                continue;
            const Run r = databases.at(i).isEmpty() ? Run{} : run(databases.at(i), sizes.at(i));
            Size& size = results[i];
            size.seconds << r.ns / 1e9;
            size.floorSeconds << r.floorNs / 1e9;
            if (size.failed.isEmpty() && !r.ok)
                size.failed = r.failed;
            size.peakMb << r.peak / 1024.0;
            size.grownMb << (r.peak - r.before) / 1024.0;
            size.derivations = std::max(size.derivations, r.derivations);
            size.ok = size.ok && r.ok;
            size.reset = size.reset && r.reset;
        }
    for (const QString& database : databases)
        QFile::remove(database);

    std::printf("Full staff survey, every staff page filled, to PDF (each size on a database of its own size, in a "
                "process of its own; %d, %d and %d runs taking turns; a ratio to the floor is the median of each "
                "run's, a time ratio between sizes the median of the ratios within a round, times and memory are "
                "medians; every run checked: no box, every record's ID and surname printed):\n",
                runs.at(0), runs.at(1), runs.at(2));
    bool reset = true;
    int derivations = 0;
    QString failed;  // why a run does not count: every figure fails
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const Size& size = results.at(i);
        reset = reset && size.reset;
        derivations = std::max(derivations, size.derivations);
        if (failed.isEmpty() && !size.ok)
            failed = QStringLiteral("%1 staff: %2").arg(sizes.at(i)).arg(size.failed);
    }
    // The run against its floor in the same process, just after it: the
    // same pages with the same texts, lines and fills drawn with plain
    // QPainter calls; the median of each run's ratio.
    auto toFloor = [&](int size) {
        QVector<double> ratios;
        for (qsizetype r = 0; r < results[size].seconds.size(); ++r)
            ratios << results[size].seconds.at(r) / std::max(results[size].floorSeconds.at(r), 1e-9);
        return median(ratios);
    };
    report("  Time, 1,000 staff vs its floor", toFloor(2), 2, false,
           QStringLiteral("(%1 s vs %2 s; 500 staff %3x, 50 staff %4x)")
               .arg(median(results[2].seconds), 0, 'f', 2)
               .arg(median(results[2].floorSeconds), 0, 'f', 2)
               .arg(toFloor(1), 0, 'f', 1)
               .arg(toFloor(0), 0, 'f', 1),
           failed);
    // A ratio pairs the two sizes' runs of one round, which ran one after
    // the other on a machine of the same speed; the median of those ratios.
    auto ratio = [&](int large, int small) {
        QVector<double> ratios;
        for (qsizetype r = 0; r < results[large].seconds.size() && r < results[small].seconds.size(); ++r)
            ratios << results[large].seconds.at(r) / std::max(results[small].seconds.at(r), 1e-9);
        return median(ratios);
    };
    const double s50 = median(results[0].seconds), s500 = median(results[1].seconds),
                 s1000 = median(results[2].seconds);
    report("  Time, 500 staff vs 50", ratio(1, 0), 11, false,
           QStringLiteral("(500 staff %1 s, 50 staff %2 s)").arg(s500, 0, 'f', 2).arg(s50, 0, 'f', 2), failed);
    report("  Time, 1,000 staff vs 500", ratio(2, 1), 2.2, false,
           QStringLiteral("(1,000 staff %1 s)").arg(s1000, 0, 'f', 2), failed);
    auto memory = [&](const char* what, int large, int small) {
        const double peakLarge = median(results[large].peakMb), peakSmall = median(results[small].peakMb);
        report(what, peakLarge / std::max(peakSmall, 1e-9), 1.3, false,
               QStringLiteral("(%1 MB vs %2 MB; grown in the run %3 MB vs %4 MB%5)")
                   .arg(peakLarge, 0, 'f', 1)
                   .arg(peakSmall, 0, 'f', 1)
                   .arg(median(results[large].grownMb), 0, 'f', 1)
                   .arg(median(results[small].grownMb), 0, 'f', 1)
                   .arg(reset ? QString() : QStringLiteral("; peaks include start-up")),
               failed);
    };
    memory("  Peak resident memory of the run, 500 staff vs 50", 1, 0);
    memory("  Peak resident memory of the run, 1,000 staff vs 500", 2, 1);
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
        page->Form_Activate();  // a page saves over what it loaded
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
    // Every run checked: no box, and every page's title in what it printed.
    QStringList titles;
    for (const QString& name : pages)
        titles << Chain::LoadHidden(name)->printTitle().trimmed();
    QString failed;
    qsizetype jobs = 0;
    int derivations = 0;  // the most one run paid
    std::optional<JobCheck> check;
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
            check.emplace();
        },
        [&] {
            if (failed.isEmpty())
                failed = check->failure(PrinterSeam::jobFiles(), titles);
        });

    std::printf("Whole-campus print, %lld pages in this build (%d saved with every input cell filled):\n",
                qlonglong(pages.size()), filled);
    if (failed.isEmpty() && jobs != pages.size())
        failed = QStringLiteral("the run printed %1 jobs, not %2").arg(jobs).arg(pages.size());
    report("  Whole run vs the pages printed alone, freshly built", whole / std::max(alone, 1.0), 1.5, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(whole), 0, 'f', 1).arg(ms(alone), 0, 'f', 1), failed);
    std::printf("  %-56s %8d   (goal <= 1) %s\n", "Key derivations in one run", derivations,
                derivations <= 1 ? "ok" : "ABOVE GOAL");
    menu.close();
}

QString gridLoadFailed;  // why a grid load figure does not count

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
            // The load did its work: the grand total of every cell shows.
            const double expected = rows * 55.0 + 10.0 * rows * (rows + 1) / 2;
            if (NumberFromText(grid->GetCellText(11, rows + 1)) != expected && gridLoadFailed.isEmpty())
                gridLoadFailed = QStringLiteral("the grand total of %1 rows does not show").arg(rows);
        },
        [&] {
            grid = std::make_unique<GridSheet>(QStringLiteral("gridBench"));
            grid->applyLayout(layout);
        });
}

// The floor of the same load: the same texts set into a plain item model
// of the same size, with the row and column totals summed in plain code and
// set as text.
double gridFloor(int rows)
{
    std::unique_ptr<QStandardItemModel> model;
    return timeIt(
        9,
        [&] {
            QVector<double> columnTotals(11, 0);
            for (int row = 1; row <= rows; ++row) {
                double rowTotal = 0;
                for (int col = 1; col <= 10; ++col) {
                    const QString text = QString::number(row + col);
                    model->setData(model->index(row - 1, col - 1), text);
                    const double value = text.toDouble();
                    rowTotal += value;
                    columnTotals[col - 1] += value;
                }
                model->setData(model->index(row - 1, 10), QString::number(rowTotal));
                columnTotals[10] += rowTotal;
            }
            for (int col = 1; col <= 11; ++col)
                model->setData(model->index(rows, col - 1), QString::number(columnTotals[col - 1]));
        },
        [&] {
            model = std::make_unique<QStandardItemModel>(rows + 1, 11);
            for (int row = 0; row <= rows; ++row)
                for (int col = 0; col < 11; ++col)
                    model->setItem(row, col, new QStandardItem);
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
    benchStaffSurvey(dir.path());

    // 3. A grid load is linear in its cells, 1,520 cells against 190, and
    // near what setting the same texts and totals costs in a plain model.
    const double small = gridLoad(19);
    const double large = gridLoad(152);
    const double floor = gridFloor(152);
    report("Grid of 1,520 cells loaded vs one of 190", large / std::max(small, 1.0), 10, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(large), 0, 'f', 2).arg(ms(small), 0, 'f', 2));
    report("Grid of 1,520 cells loaded vs its floor", large / std::max(floor, 1.0), 4, false,
           QStringLiteral("(%1 ms vs %2 ms: the same texts and totals set in a plain item model)")
               .arg(ms(large), 0, 'f', 2)
               .arg(ms(floor), 0, 'f', 2),
           gridLoadFailed);
    return 0;
}
