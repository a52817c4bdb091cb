#pragma once
// Lines of a grid that each show one stored row (the subject lines of the
// staff pages, the course lines of the staff details, the level 5 programme
// lines), and how a load places the stored rows into them.
//
// A page that holds no unsaved edits shows what is stored: its lines are
// emptied and the rows fill them from the first line, so a line removed and
// saved does not come back and the lines close up. A page that holds unsaved
// edits (the user switched to another window of the program and back) keeps
// every line the user typed: a stored row goes into the line that holds the
// same key (its stored values over it, as a stored count goes over its
// cell), otherwise into the first empty line; lines of other keys stay.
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
    int keyCol = 0;    // the cell that names the line's row (a subject code, a course name)
};

class LineLoad {
public:
    // `keepShown`: the page holds unsaved edits (see above); otherwise every
    // line is emptied now.
    LineLoad(const GridLines& lines, bool keepShown);

    // Shows one stored row: its values for the columns firstCol to lastCol.
    // The row of the line used; 0 when no line is left for it.
    int place(const QVector<QVariant>& values);

private:
    bool isEmpty(int row) const;
    QString keyOf(int row) const;

    GridLines mLines;
    bool mKeepShown;
    int mNext;              // the next line when the lines were emptied
    QSet<int> mFilled;      // lines this load has written
};
