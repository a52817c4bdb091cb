#include "pages/StoredLines.h"

#include "shell/grid/GridSheet.h"

bool LineIsEmpty(const GridLines& lines, int row)
{
    for (int col = lines.firstCol; col <= lines.lastCol; ++col)
        if (!lines.grid->GetCellText(col, row).isEmpty())
            return false;
    return true;
}

LineLoad::LineLoad(const GridLines& lines, bool keepShown)
    : mLines(lines), mKeepShown(keepShown), mNext(lines.firstRow)
{
    if (!mKeepShown)
        mLines.grid->ClearCells(mLines.firstCol, mLines.firstRow, mLines.lastCol, mLines.lastRow);
}

int LineLoad::place(const QVector<QVariant>& values)
{
    // Over the user's unsaved lines a stored row would bring back a line
    // removed or renamed, or show it twice; Save then would store it again.
    if (mKeepShown || mNext > mLines.lastRow)
        return 0;
    const int row = mNext++;
    for (int col = mLines.firstCol; col <= mLines.lastCol; ++col)
        mLines.grid->SetCellText(col, row, values.value(col - mLines.firstCol));
    return row;
}
