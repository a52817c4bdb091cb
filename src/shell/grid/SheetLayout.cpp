/*
 * Turns layout calls into plain data that the sheet reads back. A1 text or corner numbers become a
 * CellRange, and each Block setter writes one field of the CellFormat in that range's entry in
 * mEntries. Spans and formulas go to their own lists, and sheet-wide calls fill vectors indexed by
 * column or row. A block whose range did not parse passes through the chain but records nothing.
 */
#include "shell/grid/SheetLayout.h"

void CellFormat::mergeFrom(const CellFormat& o)
{
    // Only engaged optionals are copied, so a field unset in o keeps ours. The test is whether a
    // value is present, so an explicit false or 0 in o still overrides.
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(kind, o.kind);
    take(minimum, o.minimum);
    take(maximum, o.maximum);
    take(decimals, o.decimals);
    take(maxLength, o.maxLength);
    take(digitsOnly, o.digitsOnly);
    take(upperCase, o.upperCase);
    take(wordWrap, o.wordWrap);
    take(vertical, o.vertical);
    take(minDate, o.minDate);
    take(maxDate, o.maxDate);
    take(locked, o.locked);
    take(back, o.back);
    take(bold, o.bold);
    take(alignment, o.alignment);
}

namespace {

// One end of a reference: letters then digits, either part may be missing.
bool parseEnd(const QString& text, int& col, int& row)
{
    col = 0;
    row = 0;
    int i = 0;
    // Only ASCII letters count, read as bijective base 26: "AB" gives 1*26+2 = 28. The 100000 cap
    // stops a long run of letters from overflowing col.
    while (i < text.size() && text.at(i).isLetter() && text.at(i).unicode() < 128) {
        col = col * 26 + (text.at(i).toUpper().unicode() - 'A' + 1);
        if (col > 100000)
            return false;
        ++i;
    }
    // What follows the letters must be a positive row in plain digits; the loop rejects anything
    // else that toInt accepted.
    const QString digits = text.mid(i);
    if (!digits.isEmpty()) {
        bool ok = false;
        row = digits.toInt(&ok);
        if (!ok || row < 1)
            return false;
        for (QChar ch : digits)
            if (!ch.isDigit())
                return false;
    }
    return col > 0 || row > 0;
}

} // namespace

CellRange CellRange::parse(const QString& a1, int maxCols, int maxRows)
{
    // col1 = 0 makes valid() false, which is how every failure is reported.
    CellRange bad;
    bad.col1 = 0;
    QString text = a1.trimmed();
    text.remove(QLatin1Char('$'));
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 1 || parts.size() > 2)
        return bad;
    int c1, r1, c2, r2;
    if (!parseEnd(parts.first().trimmed(), c1, r1))
        return bad;
    if (parts.size() == 2) {
        if (!parseEnd(parts.last().trimmed(), c2, r2))
            return bad;
    } else {
        c2 = c1;
        r2 = r1;
    }
    // Both ends must be of the same form: cells, whole columns or whole rows.
    if ((c1 > 0) != (c2 > 0) || (r1 > 0) != (r2 > 0))
        return bad;
    CellRange r;
    // A missing part means the whole extent: "D:J" gives columns 4 to 10 and rows 1 to maxRows.
    // Reversed ends such as "J30:D3" are put in order.
    r.col1 = c1 > 0 ? qMin(c1, c2) : 1;
    r.col2 = c1 > 0 ? qMax(c1, c2) : maxCols;
    r.row1 = r1 > 0 ? qMin(r1, r2) : 1;
    r.row2 = r1 > 0 ? qMax(r1, r2) : maxRows;
    return r;
}

QString ColumnLetters(int col)
{
    QString letters;
    while (col > 0) {
        // This base has no zero digit, hence the -1: 28 gives rem 1 ("B"), then col 1 gives "A",
        // so "AB". Zero or less gives an empty string.
        const int rem = (col - 1) % 26;
        letters.prepend(QChar('A' + rem));
        col = (col - 1) / 26;
    }
    return letters;
}

// The vectors are indexed by 1-based number, so slot 0 is unused and each holds one more slot than
// the maximum. Negative maxima become 0.
SheetLayout::SheetLayout(int maxCols, int maxRows)
    : mMaxCols(qMax(0, maxCols)), mMaxRows(qMax(0, maxRows)),
      mWidths(mMaxCols + 1, -1), mHeights(mMaxRows + 1, -1),
      mHiddenCols(mMaxCols + 1, false), mHiddenRows(mMaxRows + 1, false)
{
}

CellFormat& SheetLayout::formatOf(const CellRange& range)
{
    // Calls chained on one block share an entry; a new block appends one, so
    // that a later setting of the same level wins.
    if (mEntries.isEmpty() || mEntries.last().range.col1 != range.col1 || mEntries.last().range.col2 != range.col2
        || mEntries.last().range.row1 != range.row1 || mEntries.last().range.row2 != range.row2)
        mEntries.append(CellEntry{range, {}, {}, false});
    // Only the last entry is compared, so returning to a range set earlier, after another block,
    // appends a second entry for it.
    return mEntries.last().format;
}

SheetLayout::Block SheetLayout::cells(const QString& a1)
{
    return Block(this, CellRange::parse(a1, mMaxCols, mMaxRows));
}

SheetLayout::Block SheetLayout::cells(int col1, int row1, int col2, int row2)
{
    // Corners may come in either order. They are not checked here, so a zero column or row leaves
    // the block invalid and inert.
    CellRange r;
    r.col1 = qMin(col1, col2);
    r.col2 = qMax(col1, col2);
    r.row1 = qMin(row1, row2);
    r.row2 = qMax(row1, row2);
    return Block(this, r);
}

// Writes into the block's entry only when the range is valid, and returns the block either way so
// calls chain.
#define EKZ_BLOCK_SET(stmt)          \
    if (mRange.valid()) {            \
        CellFormat& f = mLayout->formatOf(mRange); \
        stmt;                        \
    }                                \
    return *this;

SheetLayout::Block& SheetLayout::Block::text(const QString& content)
{
    if (mRange.valid()) {
        // Called for its side effect: it leaves this range's entry last, which the next lines
        // write to.
        mLayout->formatOf(mRange);
        mLayout->mEntries.last().text = content;
        mLayout->mEntries.last().hasText = true;
    }
    return *this;
}

SheetLayout::Block& SheetLayout::Block::span()
{
    // One span is added per call, with no check for repeats; formula() below does the same.
    if (mRange.valid())
        mLayout->mSpans.append(Span{mRange});
    return *this;
}

SheetLayout::Block& SheetLayout::Block::number(double minimum, double maximum, int decimals)
{
    EKZ_BLOCK_SET(f.kind = CellKind::Number; f.minimum = minimum; f.maximum = maximum; f.decimals = qMax(0, decimals))
}

SheetLayout::Block& SheetLayout::Block::textCell(int maxLength)
{
    EKZ_BLOCK_SET(f.kind = CellKind::Text; f.maxLength = qMax(0, maxLength))
}

SheetLayout::Block& SheetLayout::Block::digitsOnly(bool on) { EKZ_BLOCK_SET(f.digitsOnly = on) }
SheetLayout::Block& SheetLayout::Block::upperCase(bool on) { EKZ_BLOCK_SET(f.upperCase = on) }
SheetLayout::Block& SheetLayout::Block::wrap(bool on) { EKZ_BLOCK_SET(f.wordWrap = on) }
SheetLayout::Block& SheetLayout::Block::vertical(bool on) { EKZ_BLOCK_SET(f.vertical = on) }
SheetLayout::Block& SheetLayout::Block::check() { EKZ_BLOCK_SET(f.kind = CellKind::Check) }

SheetLayout::Block& SheetLayout::Block::date(const QDate& minimum, const QDate& maximum)
{
    EKZ_BLOCK_SET(f.kind = CellKind::Date; f.minDate = minimum; f.maxDate = maximum)
}

SheetLayout::Block& SheetLayout::Block::locked(bool on) { EKZ_BLOCK_SET(f.locked = on) }
SheetLayout::Block& SheetLayout::Block::back(Bgr colour) { EKZ_BLOCK_SET(f.back = colour) }
SheetLayout::Block& SheetLayout::Block::bold(bool on) { EKZ_BLOCK_SET(f.bold = on) }
SheetLayout::Block& SheetLayout::Block::align(Qt::Alignment alignment) { EKZ_BLOCK_SET(f.alignment = alignment) }

#undef EKZ_BLOCK_SET

SheetLayout::Block& SheetLayout::Block::formula(const QString& formula)
{
    if (mRange.valid())
        mLayout->mFormulas.append(Formula{mRange, formula});
    return *this;
}

SheetLayout& SheetLayout::colWidth(int col, double characters)
{
    // Columns outside 1..mMaxCols are ignored; a negative width becomes 0.
    if (col >= 1 && col <= mMaxCols)
        mWidths[col] = qMax(0.0, characters);
    return *this;
}

SheetLayout& SheetLayout::colWidths(int firstCol, const QVector<double>& characters)
{
    for (int i = 0; i < characters.size(); ++i)
        colWidth(firstCol + i, characters.at(i));
    return *this;
}

SheetLayout& SheetLayout::rowHeight(int row, int twips)
{
    if (row >= 1 && row <= mMaxRows)
        mHeights[row] = qMax(0, twips);
    return *this;
}

SheetLayout& SheetLayout::rowHeights(int firstRow, int lastRow, int twips)
{
    for (int r = firstRow; r <= lastRow; ++r)
        rowHeight(r, twips);
    return *this;
}

SheetLayout& SheetLayout::hideCol(int col, bool hidden)
{
    if (col >= 1 && col <= mMaxCols)
        mHiddenCols[col] = hidden;
    return *this;
}

SheetLayout& SheetLayout::hideRow(int row, bool hidden)
{
    if (row >= 1 && row <= mMaxRows)
        mHiddenRows[row] = hidden;
    return *this;
}

SheetLayout& SheetLayout::columnCaptions(const QStringList& captions)
{
    mCaptions = captions;
    return *this;
}

SheetLayout& SheetLayout::tableCaption(const QString& caption)
{
    mTableCaption = caption;
    mTableNumber.clear();
    mTableTitle = caption;
    return *this;
}

SheetLayout& SheetLayout::tableCaption(const QString& number, const QString& title)
{
    // The one-argument form sets the caption and clears the number; the number and title are then
    // overwritten. "3.8" with "Staff\nlist" gives the caption "Table 3.8 Staff list", while
    // tableTitle keeps the line break.
    tableCaption(QStringLiteral("Table ") + number + QLatin1Char(' ') + title.simplified());
    mTableNumber = number;
    mTableTitle = title;
    return *this;
}

SheetLayout& SheetLayout::sortable(bool on)
{
    mSortable = on;
    return *this;
}

SheetLayout& SheetLayout::fontSize(double points)
{
    if (points > 0)
        mPointSize = points;
    return *this;
}

SheetLayout& SheetLayout::lines(int nameCol, int firstRow, int lastRow, int numberCol)
{
    const CellRange names{nameCol, firstRow, nameCol, lastRow};
    // numberCol is kept only when it is a sheet column other than nameCol; otherwise it is stored
    // as 0.
    if (names.valid() && nameCol <= mMaxCols && lastRow <= mMaxRows)
        mLines.append({names, numberCol >= 1 && numberCol <= mMaxCols && numberCol != nameCol ? numberCol : 0});
    return *this;
}

SheetLayout& SheetLayout::growsWithRows(bool on)
{
    mGrows = on;
    return *this;
}
