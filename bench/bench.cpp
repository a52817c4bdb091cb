// Measures the costs that matter to a user and prints them as ratios taken in
// one run, so they compare across machines:
//   ekzbench            (from the build's bin folder, beside the template)
#include "shell/modules/ModDatabaseConnection.h"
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

} // namespace

int main(int argc, char* argv[])
{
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
    return 0;
}
