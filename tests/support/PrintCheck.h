#pragma once
// The one check of how a printed PDF lays out its words, for every print
// test: the word boxes pdftotext -bbox reads, against the grid lines the
// file strokes and the sizes it sets its text at.
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

// A rectangle (or a line: a rectangle without width or height) that a PDF
// file strokes on page `page` (from 1), in points from the top left corner
// of the paper, as pdftotext -bbox gives the boxes of words.
struct PdfStroke {
    int page = 0;
    QRectF box;
};
QList<PdfStroke> PdfStrokes(const QString& file);

// A run of text that a PDF file sets on page `page` (from 1): where it
// starts (the left end of its base line, in points from the top left corner
// of the paper) and the size in points of its font, as a PDF reader reports
// it (the size the file sets, through its text and page matrices; not the
// height of a word's box, which is the font's line box).
struct PdfTextRun {
    int page = 0;
    QPointF origin;
    double points = 0;
};
QList<PdfTextRun> PdfTextRuns(const QString& file);

// What is wrong with the printed pages of a PDF file, each fault as one line
// naming its page and words:
// - a word set in a font smaller than SmallestPrintedPoints (by the font's
//   size, PdfTextRuns);
// - two words printed over each other;
// - a word of a grid not inside one of the grid's cells (running over a
//   cell's line, out of the grid, or half in it);
// - two grids printed over each other (their cells crossing);
// - a word outside every grid that is not one of `furniture`, the lines a
//   page prints outside its grids (its heading): a word that ran out of its
//   grid altogether, above its title row or below its last. Each furniture
//   word is allowed as often on a page as the furniture lines hold it.
// One fault "nothing printed" when the file shows no word.
QStringList PrintedLayoutFaults(const QString& file, const QStringList& furniture);
