/*
 * A JobCheck records how many boxes the message-box seam has logged when it is built, and
 * failure() compares against that count later. failure() first reports the earliest box logged
 * since then. When expected texts are given, it extracts the text of the printed files with
 * pdftotext and counts the expected texts that cannot be found in it. Build the check just before
 * the job and call failure() after it.
 */
#include "JobCheck.h"

#include "shell/modules/modExtendedMsgBox.h"

#include <QProcess>

JobCheck::JobCheck() : mBoxes(BoxSeam::shown().size()) {}

QString JobCheck::PrintedText(const QStringList& files)
{
    QString text;
    for (const QString& file : files) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-q"), file, QStringLiteral("-")});
        // The wait is up to 600000 ms. A file that times out or crashes adds no text, so its
        // expected texts count as missing.
        if (pdftotext.waitForFinished(600000) && pdftotext.exitStatus() == QProcess::NormalExit)
            text += QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    return text;
}

QString JobCheck::failure(const QStringList& files, const QStringList& expected) const
{
    const QList<ShownBox>& shown = BoxSeam::shown();
    // Boxes from index mBoxes onward were shown after this check was built; the first of them is
    // quoted, cut to 120 characters.
    if (shown.size() > mBoxes)
        return QStringLiteral("%1 box(es) shown, the first: %2")
            .arg(shown.size() - mBoxes)
            .arg(shown.at(mBoxes).text.simplified().left(120));
    if (expected.isEmpty())
        return {};
    if (files.isEmpty())
        return QStringLiteral("nothing was printed");
    // Both sides are simplified, so line breaks and runs of spaces in the extracted text do not
    // prevent a match.
    const QString text = PrintedText(files).simplified();
    qsizetype missing = 0;
    QString first;
    // The texts are looked for from where the one before was found (a long
    // output lists them in order), and from the start where not found there.
    qsizetype from = 0;
    for (const QString& want : expected) {
        const QString wanted = want.simplified();
        qsizetype at = text.indexOf(wanted, from);
        if (at < 0)
            at = text.indexOf(wanted);
        if (at < 0) {
            if (missing++ == 0)
                first = want;
            continue;
        }
        from = at + wanted.size();
    }
    if (missing > 0)
        return QStringLiteral("the output lacks %1 of the %2 texts it was given, the first: %3")
            .arg(missing)
            .arg(expected.size())
            .arg(first);
    return {};
}
