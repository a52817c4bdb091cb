#pragma once
// Lines of a grid that each show one stored row (the subject lines of the
// staff pages, the course lines of the staff details, the level 5 programme
// lines), how a load places the stored rows into them, and which lines a
// Save cannot store.
//
// A load shows what is stored: the lines are emptied and the rows fill them
// from the first line, so a line removed and saved does not come back and
// the lines close up. A page that holds unsaved edits is not loaded (the
// frame's activation keeps what the user typed); should a load meet one all
// the same, it places no stored row into its lines, so that a line the user
// removed, emptied or renamed never comes back or shows twice.
#include <QSet>
#include <QVariant>
#include <QVector>

class GridSheet;

struct GridLines {
    GridSheet* grid = nullptr;
    int firstRow = 0;  // the first and last line's rows
    int lastRow = 0;
    int firstCol = 0;  // the cells of a line, from firstCol to lastCol
    int lastCol = 0;
};

// True when no cell of the line in `row`, from firstCol to lastCol, holds
// anything: a line with a figure in any one cell, the last included, is a
// line the user typed (a Save that cannot store it says so).
bool LineIsEmpty(const GridLines& lines, int row);

class LineLoad {
public:
    // `keepShown`: the page holds unsaved edits: nothing is placed.
    // Otherwise every line is emptied now.
    LineLoad(const GridLines& lines, bool keepShown);

    // Shows one stored row in the next line: its values for the columns
    // firstCol to lastCol. The row of the line used; 0 when no line is left
    // for it (or the page holds unsaved edits).
    int place(const QVector<QVariant>& values);

private:
    GridLines mLines;
    bool mKeepShown;
    int mNext;  // the next line to fill
};
