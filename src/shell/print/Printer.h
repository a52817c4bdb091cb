#pragma once
// The printer of the run and its printer dialog. Positions are in twips
// (1440 to the inch) from the left and top edges of the printable area.
//
// There is one printer object for the run: the printer and settings the user
// confirms in a printer dialog hold for every job after it. A job starts with
// its first output (text or device context) and ends with EndPrintJob; an
// orientation set before the first output applies to the whole job; a new
// page is only started when more output follows, so a job never ends on a
// blank page, and a job with no output produces nothing. AbortPrintJob
// throws the job away, so a failed print routine leaves nothing open.
//
// Several jobs printed as one run (PrintRun) stay jobs of their own on a
// printer; when the printer's output is a file, the run writes them all into
// that one file, each job beginning a new page in its own orientation.
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPaintDevice;
class QPainter;
class QPrinter;

class Printer {
public:
    static Printer& instance();

    void PrinterFontName(const QString& name);
    void PrinterFontSize(double points);
    void PrinterFontBold(bool bold);
    void PrinterCursorX(double twips);
    void PrinterCursorY(double twips);
    double PrinterCursorX() const { return mX; }
    double PrinterCursorY() const { return mY; }
    void PrintTextLine(const QString& text = QString());
    // The painter of the current job (starting it when needed); the grid
    // draws with it in twips converted by the device's resolution. Whoever
    // draws on it calls BeginOutput(dc) first, as the grid does.
    QPainter* PrinterDeviceContext();
    // Output is about to be drawn on dc: when dc is the painter of the
    // current job, the page breaks asked for since the last output take
    // effect now. So a page break followed by nothing drawn leaves no blank
    // page, and a painter fetched once serves every page of a job.
    void BeginOutput(const QPainter* dc);
    int PrinterPageRight() const;
    int PrinterPageBottom() const;
    void PrinterOrientation(int orientation);  // 1 portrait, 2 landscape
    int PrinterOrientation() const;
    void StartPrinterPage();
    void EndPrintJob();
    void AbortPrintJob();
    bool JobActive() const;
    // True while nothing has been printed on the page the next output lands
    // on: before a job's first output and after a page break.
    bool AtPageStart() const;

    QPrinter& device();
    // A printer dialog was confirmed: portrait again, and the output the seam
    // or the dialog chose.
    void dialogConfirmed();

private:
    friend class PrintRun;
    Printer();
    ~Printer();
    void ensureJob();        // starts the job when needed and applies the page breaks
    void startJob();
    void applyPageBreaks();
    bool writesFile() const;  // the output goes to a file the user chose
    // The paper of the next job: the chosen one in the job's orientation,
    // and, for a file, at least a quarter inch of margin on every side.
    QPageLayout jobLayout() const;
    void beginRun();
    void endRun();            // the run's file is complete; throws when it cannot be written
    void abortRun();

    struct Impl;
    std::unique_ptr<Impl> d;
    double mX = 0, mY = 0;
};

// The jobs printed while a PrintRun exists form one run (the whole-campus
// print). Printed to a file, the run is one document: a job ended in the run
// leaves the document open, the next job begins a new page of it in that
// job's orientation, and End() completes the file (the file is thrown away
// when End() is never reached). A job that fails half-way keeps the pages it
// printed, as it would on paper. On a printer every job is sent on its own.
class PrintRun {
public:
    PrintRun();
    ~PrintRun();
    PrintRun(const PrintRun&) = delete;
    PrintRun& operator=(const PrintRun&) = delete;
    // Completes the run; a file that cannot be completed throws AppError.
    void End();

private:
    bool mEnded = false;
};

// The printer-dialog component of a window (cd1).
class PrinterDialog {
public:
    bool DialogCancelRaises = false;
    // Shows the modal printer dialog; returns when the user confirms. On
    // Cancel it throws AppError (ErrorNumber::PrinterCancel) when
    // DialogCancelRaises is true, else returns with Cancelled() true.
    void ShowPrinterDialog();
    bool Cancelled() const { return mCancelled; }

private:
    bool mCancelled = false;
};

// Test seam for printer dialogs: while enabled, no dialog is shown; each
// dialog takes the next queued answer (cancel when none is queued).
namespace PrinterSeam {
void setEnabled(bool on);
bool enabled();
// Confirms the next dialog with PDF output; each job after it writes one
// file, pattern's "%1" replaced by 1, 2, 3 ... (counted per confirmed dialog),
// as a printer receives every job on its own.
void confirmNext(const QString& pdfPattern);
// Confirms the next dialog as a user who picks the dialog's file printer
// (print to a PDF file) with `file` as its output, on paper of `size` with
// margins of `marginMm` millimetres on every side (below 0: the margins the
// dialog offers unchanged): the printer is then set as the real dialog leaves
// it, and every job after it writes that file.
void confirmFilePrinter(const QString& file, QPageSize::PageSizeId size = QPageSize::A4, double marginMm = -1);
void cancelNext();
// Jobs started while a device is set draw on it in place of the printer's
// output, on the printer's paper, and call `newPage` at each page break (a
// benchmark records what a job draws); null gives the output back.
void drawJobsOn(QPaintDevice* device, std::function<void()> newPage = {});
// Files of the jobs that ended since the last clear (a run printed to one
// file: that file, once, when the run ended).
QStringList& jobFiles();
int dialogsShown();
void clear();
}
