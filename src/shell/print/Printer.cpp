#include "shell/print/Printer.h"

#include "shell/modules/AppError.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <optional>

namespace {

constexpr double TwipsPerInch = 1440.0;
constexpr double InvalidPropertyValue = 380;  // a printer property set out of its range
// How far in from each edge of the paper a file's printable area begins at
// least: a printer that prints the file later cannot print within about a
// quarter inch of the edge, so nothing is placed there.
constexpr double FileMarginMm = 6.35;

// A confirming answer of the seam: PDF files numbered per job, or the
// dialog's file printer writing one file on the given paper.
struct SeamAnswer {
    QString pattern;            // a job per file ("%1" numbered), when filePrinter is false
    bool filePrinter = false;
    QString file;
    QPageSize::PageSizeId size = QPageSize::A4;
    double marginMm = 0;
};

// The seam's state: the answers queued for the next dialogs (an empty
// optional is a Cancel), the files of the jobs that ended and the count of
// dialogs shown. pendingPattern hands a confirmed answer to the printer.
struct SeamState {
    bool enabled = false;
    QList<std::optional<SeamAnswer>> answers;
    QStringList files;
    int dialogs = 0;
    std::optional<QString> pendingPattern;
    // After a confirmed dialog every job writes its own PDF file.
    bool target = false;
    QString pattern;
    int jobs = 0;
    // The paper the printer had before a file-printer answer changed it.
    std::optional<QPageLayout> layoutBefore;
    // Where jobs draw in place of the printer's output, and its page break.
    QPaintDevice* drawing = nullptr;
    std::function<void()> drawingNewPage;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

// A new page of the job's output.
bool newOutputPage(QPrinter& printer)
{
    if (SeamState& s = seam(); s.drawing) {
        s.drawingNewPage();
        return true;
    }
    return printer.newPage();
}

QPageLayout::Orientation layoutOrientation(int orientation)
{
    return orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

}  // namespace

struct Printer::Impl {
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;  // the job's painter while a job is active

    QString fontName = QStringLiteral("Times New Roman");
    double fontSize = 12;
    bool fontBold = false;

    int orientation = 1;     // for the next job
    int pendingBreaks = 0;   // page breaks asked for and not yet followed by output
    bool pageHasOutput = false;  // something was printed on the current page
    QString jobFile;         // the file the active job writes, when it writes one

    bool inRun = false;          // a PrintRun exists
    bool runDocument = false;    // the painter is the run's one file, open across its jobs
    bool betweenJobs = false;    // ... and the last job on it has ended

    bool postRoutine = false;

    QFont font() const
    {
        QFont f(fontName);
        f.setPointSizeF(fontSize);
        f.setBold(fontBold);
        return f;
    }
};

Printer& Printer::instance()
{
    static Printer printer;
    return printer;
}

Printer::Printer() : d(std::make_unique<Impl>()) {}

Printer::~Printer() = default;

QPrinter& Printer::device()
{
    if (!d->printer) {
        d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d->printer->setFullPage(false);
        // The print device must not outlive the application it was made in.
        if (!d->postRoutine && QCoreApplication::instance()) {
            qAddPostRoutine([] {
                Printer& p = Printer::instance();
                p.AbortPrintJob();
                p.d->printer.reset();
                p.d->postRoutine = false;
            });
            d->postRoutine = true;
        }
    }
    return *d->printer;
}

void Printer::PrinterFontName(const QString& name)
{
    d->fontName = name;
}

void Printer::PrinterFontSize(double points)
{
    if (!(points > 0))
        throw AppError(InvalidPropertyValue, QStringLiteral("Invalid property value: a font size must be above 0."));
    d->fontSize = points;
}

void Printer::PrinterFontBold(bool bold)
{
    d->fontBold = bold;
}

void Printer::PrinterCursorX(double twips)
{
    mX = twips;
}

void Printer::PrinterCursorY(double twips)
{
    mY = twips;
}

void Printer::PrintTextLine(const QString& text)
{
    if (text.isEmpty()) {
        // Only moves to the next line; it does not start a job.
        QPaintDevice* dev = d->painter ? d->painter->device() : &device();
        QFontMetricsF fm(d->font(), dev);
        mY += fm.lineSpacing() * TwipsPerInch / dev->logicalDpiY();
        mX = 0;
        return;
    }

    ensureJob();
    QPainter& p = *d->painter;
    QPaintDevice* dev = p.device();
    QFontMetricsF fm(d->font(), dev);
    const double lineTwips = fm.lineSpacing() * TwipsPerInch / dev->logicalDpiY();
    // A line longer than the paper to the right of the cursor is printed
    // smaller, so that it ends inside the printable area and nothing of it
    // is cut off; the lines below stay where they would be.
    QFont font = d->font();
    const double room = dev->width() - mX * dev->logicalDpiX() / TwipsPerInch;
    const double wide = fm.horizontalAdvance(text);
    if (wide > room && room > 0)
        font.setPointSizeF(font.pointSizeF() * room / wide * 0.99);

    // A line that does not fit below the current position goes to the top of
    // a new page, as the printer itself would do, instead of being cut off.
    if (mY > 0 && mY + lineTwips > PrinterPageBottom()) {
        if (!newOutputPage(*d->printer))
            throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer could not start a new page."));
        mY = 0;
    }
    d->pageHasOutput = true;

    p.save();
    p.resetTransform();
    p.setFont(font);
    p.setPen(Qt::black);
    const double x = mX * dev->logicalDpiX() / TwipsPerInch;
    const double y = mY * dev->logicalDpiY() / TwipsPerInch;
    p.drawText(QPointF(x, y + fm.ascent()), text);
    p.restore();

    mY += lineTwips;
    mX = 0;
}

QPainter* Printer::PrinterDeviceContext()
{
    // Handing out the context is no output yet: page breaks wait for BeginOutput.
    startJob();
    d->painter->resetTransform();
    return d->painter.get();
}

void Printer::BeginOutput(const QPainter* dc)
{
    if (dc && d->painter && dc == d->painter.get()) {
        applyPageBreaks();
        d->pageHasOutput = true;
    }
}

QPageLayout Printer::jobLayout() const
{
    QPageLayout layout = const_cast<Printer*>(this)->device().pageLayout();
    layout.setOrientation(layoutOrientation(d->orientation));
    if (writesFile()) {
        layout.setUnits(QPageLayout::Millimeter);
        const QMarginsF m = layout.margins();
        layout.setMargins(QMarginsF(qMax(m.left(), FileMarginMm), qMax(m.top(), FileMarginMm),
                                    qMax(m.right(), FileMarginMm), qMax(m.bottom(), FileMarginMm)));
    }
    return layout;
}

int Printer::PrinterPageRight() const
{
    if (JobActive()) {
        const QPaintDevice* dev = d->painter->device();
        return int(dev->width() * TwipsPerInch / dev->logicalDpiX());
    }
    return int(jobLayout().paintRect(QPageLayout::Inch).width() * TwipsPerInch);
}

int Printer::PrinterPageBottom() const
{
    if (JobActive()) {
        const QPaintDevice* dev = d->painter->device();
        return int(dev->height() * TwipsPerInch / dev->logicalDpiY());
    }
    return int(jobLayout().paintRect(QPageLayout::Inch).height() * TwipsPerInch);
}

void Printer::PrinterOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2)
        throw AppError(InvalidPropertyValue, QStringLiteral("Invalid property value: the orientation is 1 (portrait) or 2 (landscape)."));
    // Applies from the start of the next job; a job keeps the orientation it began with.
    d->orientation = orientation;
}

int Printer::PrinterOrientation() const
{
    return d->orientation;
}

void Printer::StartPrinterPage()
{
    // Before the first output of a job there is no page to end: a job never
    // begins with a blank page.
    if (JobActive())
        ++d->pendingBreaks;
    mX = 0;
    mY = 0;
}

void Printer::EndPrintJob()
{
    d->pendingBreaks = 0;
    mX = 0;
    mY = 0;
    if (!JobActive())
        return;  // no output: nothing to print
    if (d->runDocument) {
        // The run's file stays open: the next job goes on in it.
        d->betweenJobs = true;
        return;
    }
    const QString file = d->jobFile;
    const bool ok = d->painter->end();
    d->painter.reset();
    d->jobFile.clear();
    if (!ok) {
        if (!file.isEmpty())
            QFile::remove(file);
        throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer could not complete the print job."));
    }
    if (!file.isEmpty())
        seam().files << file;
}

void Printer::AbortPrintJob()
{
    d->pendingBreaks = 0;
    mX = 0;
    mY = 0;
    if (!d->painter)
        return;
    if (d->runDocument && d->inRun) {
        // A page of the run's file cannot be taken back: what the job printed
        // stays, as on paper, and the next job begins a new page.
        d->betweenJobs = true;
        return;
    }
    d->runDocument = false;
    d->betweenJobs = false;
    const QString file = d->jobFile;
    // Printers that can cancel a job do so; for the others the job is closed
    // and its output file removed, so nothing of it remains.
    d->printer->abort();
    if (d->painter->isActive())
        d->painter->end();
    d->painter.reset();
    d->jobFile.clear();
    if (!file.isEmpty())
        QFile::remove(file);
}

bool Printer::JobActive() const
{
    return d->painter != nullptr && !d->betweenJobs;
}

bool Printer::AtPageStart() const
{
    return !JobActive() || d->pendingBreaks > 0 || !d->pageHasOutput;
}

bool Printer::writesFile() const
{
    // The seam's numbered files stand for a printer that takes each job alone.
    return d->printer && !seam().target && !d->printer->outputFileName().isEmpty();
}

void Printer::beginRun()
{
    AbortPrintJob();
    d->inRun = true;
}

void Printer::endRun()
{
    d->inRun = false;
    if (!d->runDocument)
        return;
    d->runDocument = false;
    d->betweenJobs = false;
    d->pendingBreaks = 0;
    const QString file = d->jobFile;
    const bool ok = d->painter->end();
    d->painter.reset();
    d->jobFile.clear();
    if (!ok) {
        QFile::remove(file);
        throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer could not complete the file %1.").arg(file));
    }
    seam().files << file;
}

void Printer::abortRun()
{
    d->inRun = false;
    AbortPrintJob();
}

PrintRun::PrintRun()
{
    Printer::instance().beginRun();
}

PrintRun::~PrintRun()
{
    if (!mEnded)
        Printer::instance().abortRun();
}

void PrintRun::End()
{
    mEnded = true;
    Printer::instance().endRun();
}

void Printer::ensureJob()
{
    startJob();
    applyPageBreaks();
}

void Printer::startJob()
{
    if (d->painter && d->betweenJobs) {
        // The next job of a run printed to one file: a new page of it, in
        // the job's own orientation.
        d->betweenJobs = false;
        d->printer->setPageLayout(jobLayout());
        d->pendingBreaks = 1;
        return;
    }
    if (!d->painter) {
        QPrinter& pr = device();
        SeamState& s = seam();
        int seamNumber = 0;
        if (s.target) {
            seamNumber = s.jobs + 1;
            QString name = s.pattern;
            name.replace(QStringLiteral("%1"), QString::number(seamNumber));
            pr.setOutputFormat(QPrinter::PdfFormat);
            pr.setOutputFileName(name);
        }
        pr.setFullPage(false);
        pr.setPageLayout(jobLayout());

        QString file;
        if (pr.outputFormat() == QPrinter::PdfFormat) {
            file = pr.outputFileName();
            // A print device that fails to begin stays unusable, so the
            // output file is checked before the job is begun.
            if (file.isEmpty())
                throw AppError(ErrorNumber::PrintFailed,
                               QStringLiteral("The print job could not be started: no printer is installed and no "
                                              "output file was chosen in the printer dialog."));
            QFile probe(file);
            if (!probe.open(QIODevice::WriteOnly))
                throw AppError(ErrorNumber::PrintFailed,
                               QStringLiteral("The print job could not be started: the file %1 could not be written (%2).")
                                   .arg(QFileInfo(file).absoluteFilePath(), probe.errorString()));
            probe.close();
        }

        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(s.drawing ? s.drawing : static_cast<QPaintDevice*>(&pr))) {
            const QString printerName = pr.outputFormat() == QPrinter::PdfFormat ? file : pr.printerName();
            // The device cannot be used again after a failed start: replace
            // it by a fresh one with the same choices.
            auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
            fresh->setPrinterName(pr.printerName());
            fresh->setOutputFormat(pr.outputFormat());
            if (pr.outputFormat() == QPrinter::PdfFormat)
                fresh->setOutputFileName(pr.outputFileName());
            fresh->setPageLayout(pr.pageLayout());
            fresh->setCopyCount(pr.copyCount());
            fresh->setColorMode(pr.colorMode());
            fresh->setDuplex(pr.duplex());
            fresh->setFullPage(false);
            d->printer = std::move(fresh);
            if (!file.isEmpty())
                QFile::remove(file);
            throw AppError(ErrorNumber::PrintFailed,
                           QStringLiteral("The print job could not be started on the printer %1.").arg(printerName));
        }
        if (s.target)
            s.jobs = seamNumber;
        d->painter = std::move(painter);
        d->jobFile = file;
        d->pendingBreaks = 0;
        d->pageHasOutput = false;
        d->runDocument = d->inRun && writesFile();
        d->betweenJobs = false;
    }
}

void Printer::applyPageBreaks()
{
    if (!d->painter)
        return;
    while (d->pendingBreaks > 0) {
        --d->pendingBreaks;
        if (!newOutputPage(*d->printer))
            throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer could not start a new page."));
        d->pageHasOutput = false;
    }
}

void Printer::dialogConfirmed()
{
    AbortPrintJob();
    QPrinter& pr = device();
    SeamState& s = seam();
    if (s.pendingPattern) {
        s.target = true;
        s.pattern = *s.pendingPattern;
        s.jobs = 0;
        s.pendingPattern.reset();
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setPageSize(QPageSize(QPageSize::A4));
        d->orientation = 1;
    } else {
        // The real dialog opened in portrait; the user may have turned it.
        s.target = false;
        d->orientation = pr.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    }
}

void PrinterDialog::ShowPrinterDialog()
{
    mCancelled = false;
    Printer& printer = Printer::instance();
    // A job that was left open by a failed print routine is thrown away: the
    // settings chosen now apply to the next job only.
    printer.AbortPrintJob();

    SeamState& s = seam();
    ++s.dialogs;
    bool confirmed = false;
    if (s.enabled) {
        if (!s.answers.isEmpty()) {
            const std::optional<SeamAnswer> answer = s.answers.takeFirst();
            if (answer && answer->filePrinter) {
                // What the dialog does when the user picks its file printer.
                QPrinter& pr = printer.device();
                if (!s.layoutBefore)
                    s.layoutBefore = pr.pageLayout();
                pr.setOutputFormat(QPrinter::PdfFormat);
                pr.setOutputFileName(answer->file);
                QPageLayout layout = pr.pageLayout();
                layout.setPageSize(QPageSize(answer->size));
                layout.setOrientation(QPageLayout::Portrait);
                if (const double m = answer->marginMm; m >= 0) {
                    layout.setUnits(QPageLayout::Millimeter);
                    layout.setMargins(QMarginsF(m, m, m, m));
                }
                pr.setPageLayout(layout);
                confirmed = true;
            } else if (answer) {
                s.pendingPattern = answer->pattern;
                confirmed = true;
            }
        }
    } else {
        QPrinter& pr = printer.device();
        pr.setPageOrientation(QPageLayout::Portrait);
        QPrintDialog dialog(&pr, QApplication::activeWindow());
        confirmed = dialog.exec() == QDialog::Accepted;
    }

    if (confirmed) {
        printer.dialogConfirmed();
        return;
    }
    if (DialogCancelRaises)
        throw AppError(ErrorNumber::PrinterCancel, QStringLiteral("Cancel was selected."));
    mCancelled = true;
}

namespace PrinterSeam {

void setEnabled(bool on)
{
    seam().enabled = on;
}

bool enabled()
{
    return seam().enabled;
}

void confirmNext(const QString& pdfPattern)
{
    SeamAnswer answer;
    answer.pattern = pdfPattern;
    seam().answers.append(answer);
}

void confirmFilePrinter(const QString& file, QPageSize::PageSizeId size, double marginMm)
{
    SeamAnswer answer;
    answer.filePrinter = true;
    answer.file = file;
    answer.size = size;
    answer.marginMm = marginMm;
    seam().answers.append(answer);
}

void drawJobsOn(QPaintDevice* device, std::function<void()> newPage)
{
    seam().drawing = device;
    seam().drawingNewPage = std::move(newPage);
}

void cancelNext()
{
    seam().answers.append(std::nullopt);
}

QStringList& jobFiles()
{
    return seam().files;
}

int dialogsShown()
{
    return seam().dialogs;
}

void clear()
{
    SeamState& s = seam();
    s.answers.clear();
    s.files.clear();
    s.dialogs = 0;
    s.pendingPattern.reset();
    // The printer forgets the seam's output and starts a run afresh.
    Printer& printer = Printer::instance();
    printer.AbortPrintJob();
    printer.PrinterOrientation(1);
    if (s.target || s.layoutBefore) {
        s.target = false;
        s.pattern.clear();
        s.jobs = 0;
        printer.device().setOutputFileName(QString());
    }
    if (s.layoutBefore) {
        printer.device().setPageLayout(*s.layoutBefore);
        s.layoutBefore.reset();
    }
}

}  // namespace PrinterSeam
