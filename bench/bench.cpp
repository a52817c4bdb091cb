// Measures the costs that matter to a user and prints them as ratios taken in
// one run, so they compare across machines, with the absolute times beside:
//   ekzbench [folder]
// The survey database is written in a scratch folder inside `folder`, by
// default the program's own folder, on the disk the data folder lives on.
// The commit figures are the disk's: on a folder kept in memory (tmpfs) a
// commit costs next to nothing and those ratios say little.
#include "pages/CampusPrint.h"
#include "pages/Chain.h"
#include "pages/frmPage8.h"
#include "pages/frmPage9_10.h"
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
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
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

    // 3. A grid load is linear in its cells: 1,520 cells against 190.
    const double small = gridLoad(19);
    const double large = gridLoad(152);
    report("Grid of 1,520 cells loaded vs one of 190", large / std::max(small, 1.0), 10, false,
           QStringLiteral("(%1 ms vs %2 ms)").arg(ms(large), 0, 'f', 2).arg(ms(small), 0, 'f', 2));
    return 0;
}
