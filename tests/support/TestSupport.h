#pragma once
// Shared fixture of the tests: a program folder of its own in a temporary
// folder, holding a copy of the built template, with the box, input box and
// printer seams on and the run state empty.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    // The program folder (template copied in, no data folder yet).
    QString path() const { return mDir.path(); }
    // A fresh copy of the template under `name` in the data folder; returns its path.
    QString newDatabase(const QString& name = QStringLiteral("Test"));
    // Opens `path` as the run's database (gDatabasePath + OpenConnection).
    void open(const QString& path);
    // A scratch file path inside the folder.
    QString file(const QString& name) const;

private:
    QTemporaryDir mDir;
};

// The built template database.
QString TemplatePath();

// What pdftotext reads from a PDF file with `option`: "-layout" gives the
// text as laid out on the paper, "-bbox" every word with its box. Empty when
// pdftotext fails.
QString PdfText(const QString& file, const QString& option = QStringLiteral("-layout"));
// The text of each printed page of a PDF file (pdftotext -layout).
QStringList PdfPages(const QString& file);
// Left and top, in points, of the nth (from 0) printed word equal to
// `word`; (-1, -1) when there is none.
QPointF PdfWordAt(const QString& file, const QString& word, int nth = 0);
// The size in points of each page of a PDF file, as pdfinfo reports it.
QList<QSizeF> PdfPageSizes(const QString& file);
// The words of a PDF file (pdftotext -bbox) whose boxes reach closer than
// `margin` points to an edge of their page, each as "page N: word [box]";
// one entry "no pages" when the file has none.
QStringList PdfWordsInMargins(const QString& file, double margin);
// A word of a PDF file as pdftotext -bbox reads it: its page (from 1), its
// text and its box in points.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};
QList<PdfWord> PdfWords(const QString& file);
// The smallest size, in points, of a printed font, and so the smallest
// height a printed value's word box may have.
constexpr double SmallestPrintedPoints = 7;
// The points of 6.35 mm, the margin a printer cannot print within.
constexpr double QuarterInchPoints = 18;

// While alive, the test acts as a user whom the file modes bind: root may
// write whatever the modes say. The files it reaches must let others in.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool mWasRoot;
};
