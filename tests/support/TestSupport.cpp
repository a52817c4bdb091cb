/*
 * A shared test fixture and readers of PDF output. TestFolder gives each test a temporary program
 * folder holding a copy of the template, turns the box, printer and input-box seams on and empties
 * them, and at its end closes the forms and clears the run state; newDatabase and open then give a
 * test a database to work on. PdfText runs pdftotext and is what PdfPages, PdfWordsInMargins,
 * PdfWords and PdfWordAt parse, while PdfPageSizes runs pdfinfo itself. AsOrdinaryUser drops a
 * root run's effective user id for its scope.
 */
#include "TestSupport.h"

#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <unistd.h>

QString TemplatePath()
{
    // The path is a string macro fixed when the tests are compiled.
    return QStringLiteral(EKZ_TEMPLATE_PATH);
}

TestFolder::TestFolder()
{
    // If the folder is not valid, QVERIFY2 leaves the constructor and the rest of the set-up is
    // skipped.
    QVERIFY2(mDir.isValid(), "temporary folder");
    QFile::copy(TemplatePath(), QDir(mDir.path()).filePath(QStringLiteral("EKZAnnualQAVR2012.mdb")));
    SetProgramFolder(mDir.path());
    // The run state is cleared before the seams are turned on and emptied, so nothing recorded by
    // an earlier test is left over.
    ResetRunState();
    BoxSeam::setEnabled(true);
    BoxSeam::clear();
    PrinterSeam::setEnabled(true);
    PrinterSeam::clear();
    InputBoxSeam::setEnabled(true);
    InputBoxSeam::clear();
    Forms::installActivationWatcher();
    Forms::setEndRunWhenClosed(false);
}

TestFolder::~TestFolder()
{
    Forms::closeAll();
    // Flushes deferred deletes so that the closed forms are really gone before the run state is
    // reset and the program folder unset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetRunState();
    SetProgramFolder(QString());
}

QString TestFolder::newDatabase(const QString& name)
{
    QDir().mkpath(DataFolder());
    const QString target = QDir(DataFolder()).filePath(name + QStringLiteral(".mdb"));
    // Removed first because QFile::copy does not overwrite an existing file.
    QFile::remove(target);
    QFile::copy(TemplatePath(), target);
    // Sets exactly owner read and write, so the copy is writable by its owner whatever modes the
    // template has.
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TestFolder::open(const QString& path)
{
    gDatabasePath = path;
    OpenConnection();
}

QString TestFolder::file(const QString& name) const
{
    return QDir(mDir.path()).filePath(name);
}

QString PdfText(const QString& file, const QString& option)
{
    QProcess pdftotext;
    // "-" sends the text to standard output, where it is read once the process ends.
    pdftotext.start(QStringLiteral("pdftotext"), {option, file, QStringLiteral("-")});
    // A run that fails or takes more than 20 seconds yields an empty text, which the parsers below
    // read as no pages and no words.
    if (!pdftotext.waitForFinished(20000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QStringList PdfPages(const QString& file)
{
    // Each page ends with a form feed, so "a\fb\f" splits into "a", "b", "" and the empty last
    // piece is dropped; an empty output gives no pages.
    QStringList pages = PdfText(file).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QList<QSizeF> PdfPageSizes(const QString& file)
{
    QProcess pdfinfo;
    // Pages 1 to 100000 are asked for so that pdfinfo prints one size line for every page.
    pdfinfo.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("100000"), file});
    if (!pdfinfo.waitForFinished(20000) || pdfinfo.exitCode() != 0)
        return {};
    static const QRegularExpression size(QStringLiteral("^Page +\\d+ size: +([0-9.]+) x ([0-9.]+)"),
                                         QRegularExpression::MultilineOption);
    QList<QSizeF> sizes;
    for (auto it = size.globalMatch(QString::fromUtf8(pdfinfo.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return sizes;
}

QStringList PdfWordsInMargins(const QString& file, double margin)
{
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    static const QRegularExpression wordTag(QStringLiteral(
        "<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    QStringList found;
    int page = 0;
    double width = 0, height = 0;
    for (const QString& line : PdfText(file, QStringLiteral("-bbox")).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = pageTag.match(line); m.hasMatch()) {
            ++page;
            width = m.captured(1).toDouble();
            height = m.captured(2).toDouble();
            continue;
        }
        const QRegularExpressionMatch w = wordTag.match(line);
        if (!w.hasMatch())
            continue;
        const double x1 = w.captured(1).toDouble(), y1 = w.captured(2).toDouble();
        const double x2 = w.captured(3).toDouble(), y2 = w.captured(4).toDouble();
        // For example, with a page width of 595 and a margin of 18, a word whose xMax is 580
        // passes 577 and is reported.
        if (x1 < margin || y1 < margin || x2 > width - margin || y2 > height - margin)
            found << QStringLiteral("page %1: %2 [%3 %4 %5 %6]").arg(page).arg(w.captured(5)).arg(x1).arg(y1).arg(x2).arg(y2);
    }
    // Also the result when pdftotext fails, since no page tag is then read.
    if (page == 0)
        found << QStringLiteral("no pages");
    return found;
}

QList<PdfWord> PdfWords(const QString& file)
{
    // One pattern matches both page tags and words, in document order, so each word takes the
    // count of the last page tag before it.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.-]+)\" yMin=\"([0-9.-]+)\" xMax=\"([0-9.-]+)\" yMax=\"([0-9.-]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(PdfText(file, QStringLiteral("-bbox"))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // In the "<page " alternative the word group does not take part, so it is null; a word
        // with empty text still gives a non-null empty capture.
        if (m.captured(5).isNull() && m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        const double x1 = m.captured(1).toDouble(), y1 = m.captured(2).toDouble();
        const double x2 = m.captured(3).toDouble(), y2 = m.captured(4).toDouble();
        QString text = m.captured(5);
        // The XML entities that pdftotext writes are turned back into the characters they stand
        // for.
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        words.append({page, text, QRectF(QPointF(x1, y1), QPointF(x2, y2))});
    }
    return words;
}

QPointF PdfWordAt(const QString& file, const QString& word, int nth)
{
    // The word is escaped so that its characters match literally, and only a word whose whole text
    // equals it matches.
    const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>")
                                 + QRegularExpression::escape(word) + QStringLiteral("</word>"));
    for (auto it = box.globalMatch(PdfText(file, QStringLiteral("-bbox"))); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Counts down across all pages: nth 0 returns the first match, and the page is not
        // reported.
        if (nth-- == 0)
            return QPointF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return QPointF(-1, -1);
}

// True only when running as root and the switch succeeded; without root, seteuid is never called.
AsOrdinaryUser::AsOrdinaryUser() : mWasRoot(::geteuid() == 0 && ::seteuid(65534) == 0) {}

AsOrdinaryUser::~AsOrdinaryUser()
{
    // Switches back only if it switched; if it cannot become root again, the run aborts.
    if (mWasRoot && ::seteuid(0) != 0)
        qFatal("could not become root again");
}
