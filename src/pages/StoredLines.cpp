#include "pages/StoredLines.h"

#include "shell/grid/GridSheet.h"

LineLoad::LineLoad(const GridLines& lines, bool keepShown)
    : mLines(lines), mKeepShown(keepShown), mNext(lines.firstRow)
{
    if (!mKeepShown)
        mLines.grid->ClearCells(mLines.firstCol, mLines.firstRow, mLines.lastCol, mLines.lastRow);
}

bool LineLoad::isEmpty(int row) const
{
    for (int col = mLines.firstCol; col <= mLines.lastCol; ++col)
        if (!mLines.grid->GetCellText(col, row).isEmpty())
            return false;
    return true;
}

QString LineLoad::keyOf(int row) const
{
    return mLines.grid->GetCellText(mLines.keyCol, row);
}

int LineLoad::place(const QVector<QVariant>& values)
{
    int row = 0;
    if (!mKeepShown) {
        if (mNext <= mLines.lastRow)
            row = mNext++;
    } else {
        const QString key = values.value(mLines.keyCol - mLines.firstCol).toString();
        for (int r = mLines.firstRow; r <= mLines.lastRow && !row; ++r)
            if (!mFilled.contains(r) && !key.isEmpty() && keyOf(r).compare(key, Qt::CaseInsensitive) == 0)
                row = r;
        for (int r = mLines.firstRow; r <= mLines.lastRow && !row; ++r)
            if (!mFilled.contains(r) && isEmpty(r))
                row = r;
    }
    if (!row)
        return 0;
    mFilled.insert(row);
    for (int col = mLines.firstCol; col <= mLines.lastCol; ++col)
        mLines.grid->SetCellText(col, row, values.value(col - mLines.firstCol));
    return row;
}
