#pragma once
// The check every timed job of the benchmark passes before its figure
// counts: a job that showed a box (an error report, a message) or whose
// output lacks the data it was given did not do the work it was timed for.
#include <QString>
#include <QStringList>

// Marks the boxes shown so far (the message-box seam must be on); the
// check looks only at the boxes shown after it.
class JobCheck {
public:
    JobCheck();
    // The text of the printed files (pdftotext), every page.
    static QString PrintedText(const QStringList& files);
    // Empty when the job showed no box since this check was made and
    // `files` (the job's output, none when empty) together hold every text of
    // `expected`; otherwise what went wrong, in a line.
    QString failure(const QStringList& files = {}, const QStringList& expected = {}) const;

private:
    qsizetype mBoxes = 0;
};
