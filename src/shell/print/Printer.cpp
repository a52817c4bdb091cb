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

// The seam's state: the answers queued for the next dialogs (an empty
// optional is a Cancel), the files of the jobs that ended and the count of
// dialogs shown. pendingPattern hands a confirmed answer to the printer.
struct SeamState {
    bool enabled = false;
    QList<std::optional<QString>> answers;
    QStringList files;
    int dialogs = 0;
    std::optional<QString> pendingPattern;
    // After a confirmed dialog every job writes its own PDF file.
    bool target = false;
    QString pattern;
    int jobs = 0;
};

SeamState& seam()
{
    static SeamState state;
    return state;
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
    QString jobFile;         // the file the active job writes, when it writes one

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

void Printer::applyFont()
{
    if (d->painter)
        d->painter->setFont(d->font());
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

    // A line that does not fit below the current position goes to the top of
    // a new page, as the printer itself would do, instead of being cut off.
    if (mY > 0 && mY + lineTwips > PrinterPageBottom()) {
        if (!d->printer->newPage())
            throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer could not start a new page."));
        mY = 0;
    }

    p.save();
    p.resetTransform();
    applyFont();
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
    if (dc && d->painter && dc == d->painter.get())
        applyPageBreaks();
}

int Printer::PrinterPageRight() const
{
    if (d->painter) {
        const QPaintDevice* dev = d->painter->device();
        return int(dev->width() * TwipsPerInch / dev->logicalDpiX());
    }
    QPageLayout layout = const_cast<Printer*>(this)->device().pageLayout();
    layout.setOrientation(layoutOrientation(d->orientation));
    return int(layout.paintRect(QPageLayout::Inch).width() * TwipsPerInch);
}

int Printer::PrinterPageBottom() const
{
    if (d->painter) {
        const QPaintDevice* dev = d->painter->device();
        return int(dev->height() * TwipsPerInch / dev->logicalDpiY());
    }
    QPageLayout layout = const_cast<Printer*>(this)->device().pageLayout();
    layout.setOrientation(layoutOrientation(d->orientation));
    return int(layout.paintRect(QPageLayout::Inch).height() * TwipsPerInch);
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
    if (d->painter)
        ++d->pendingBreaks;
    mX = 0;
    mY = 0;
}

void Printer::EndPrintJob()
{
    d->pendingBreaks = 0;
    mX = 0;
    mY = 0;
    if (!d->painter)
        return;  // no output: nothing to print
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
    return d->painter != nullptr;
}

void Printer::ensureJob()
{
    startJob();
    applyPageBreaks();
}

void Printer::startJob()
{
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
        pr.setPageOrientation(layoutOrientation(d->orientation));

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
        if (!painter->begin(&pr)) {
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
    }
}

void Printer::applyPageBreaks()
{
    if (!d->painter)
        return;
    while (d->pendingBreaks > 0) {
        --d->pendingBreaks;
        if (!d->printer->newPage())
            throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer could not start a new page."));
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
            std::optional<QString> answer = s.answers.takeFirst();
            if (answer) {
                s.pendingPattern = *answer;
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
    seam().answers.append(pdfPattern);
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
    if (s.target) {
        s.target = false;
        s.pattern.clear();
        s.jobs = 0;
        printer.device().setOutputFileName(QString());
    }
}

}  // namespace PrinterSeam
