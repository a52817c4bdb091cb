// Measures the costs that matter to a user and prints them as ratios taken in
// one run, so they compare across machines:
//   ekzbench            (from the build's bin folder, beside the template)
#include "pages/frmPage8.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/print/Printer.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Median time of `runs` calls of `work`, in nanoseconds.
double timeIt(int runs, const std::function<void()>& work)
{
    QVector<qint64> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << timer.nsecsElapsed();
    }
    std::sort(times.begin(), times.end());
    return double(times[times.size() / 2]);
}

void report(const char* what, double reference, double measured, double goal)
{
    const double ratio = reference / std::max(measured, 1.0);
    std::printf("%-58s %10.1fx  (goal %gx) %s\n", what, ratio, goal, ratio >= goal ? "ok" : "BELOW GOAL");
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

// The largest page of the questionnaire so far, every answer cell filled:
// its activation, Save and Print against plain references of the same run.
void benchPage()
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

    // Save against the same rows, one statement per commit.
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
    std::printf("Page 3.8, %d answer cells:\n", cells);
    report("  Save vs the same rows with one commit per statement", perStatement, save, 50);

    // Activation against a bare select of the same rows plus building the page.
    const double activate = timeIt(9, [&] { page.Form_Activate(); });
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
                "Activation (load)", activate / 1e6, allowed / 1e6, select / 1e6, build / 1e6,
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
                printed / 1e6, printed / std::max(headerOnly, 1.0), headerOnly / 1e6);
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown: the benchmark runs the same with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BoxSeam::setEnabled(true);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    if (!QFile::copy(TemplateDatabasePath(), path)) {
        std::fprintf(stderr, "The template %s is missing: build first.\n", qPrintable(TemplateDatabasePath()));
        return 1;
    }
    SetProgramFolder(QCoreApplication::applicationDirPath());
    gDatabasePath = path;

    // 1. OpenConnection on the open file against a first open.
    const double firstOpen = timeIt(7, [] {
        CloseConnection();
        gConnection.reset();
        Connection probe;  // a cold open of the file, as a first OpenConnection does
        probe.open(gDatabasePath, DatabasePassword());
    });
    OpenConnection();
    const double reopen = timeIt(200, [] { OpenConnection(); });
    report("OpenConnection on the open file vs a first open", firstOpen, reopen, 50);

    // 2. 1,000 rows in one transaction against one commit per statement.
    const double perStatement = timeIt(3, [] {
        Db().execute(QStringLiteral("DELETE FROM tbl_StudentPopulationGroupNCV"));
        writeRows(1000, false);
    });
    const double oneTransaction = timeIt(3, [] {
        Db().execute(QStringLiteral("DELETE FROM tbl_StudentPopulationGroupNCV"));
        writeRows(1000, true);
    });
    report("1,000 rows in one transaction vs one commit per row", perStatement, oneTransaction, 50);

    benchPage();
    return 0;
}
