/*
 * Holds a sheet of cells as a Qt table model: rows and columns are 1-based inside and map to Qt's
 * 0-based indices, and every cell sits in one flat vector laid out row after row, with span
 * owners, looks, texts and formula totals. reset() builds it all from a SheetLayout: formats
 * merged by level, then spans, texts, formulas and geometry in twips. User entries pass
 * acceptUserText() and userSetText(), which recalculate totals at once through changed(). Program
 * writes go through programChanged(), which marks totals stale and queues a single recalculation;
 * any read of a total first catches up through calculate(). Row heights follow the shown text
 * unless a height is set, and setRows() grows or shrinks the list, giving new rows the look of the
 * last row.
 */
#include "shell/grid/GridModel.h"

#include "shell/modules/NumberText.h"

#include <QBrush>
#include <QDateTime>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// Width in characters of a column the layout gives no width, or a negative one.
constexpr double DefaultColumnChars = 9;
// Added to every column width and every row height, so a default column is 9 advances of '0' plus
// 60 twips.
constexpr int CellPadding = 60;  // twips, both sides together

// A date the user or the program gave, as yyyy/MM/dd; empty when unreadable.
QString normalisedDate(const QString& input)
{
    // Each format is tried first as a date-time and then as a bare date, and the first reading
    // that works wins. A bare date counts only with a year of at least 1000.
    const QString t = input.trimmed();
    static const char* formats[] = {"yyyy/M/d", "yyyy-M-d", "yyyyMMdd", "yyyy-MM-ddTHH:mm:ss",
                                    "yyyy-MM-dd HH:mm:ss", "yyyy/MM/dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(f));
        if (dt.isValid())
            return GridModel::dateText(dt.date());
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid() && d.year() >= 1000)
            return GridModel::dateText(d);
    }
    return {};
}

// One end of a formula reference: column letters and/or row digits.
bool parseRefEnd(const QString& text, int& col, int& row)
{
    // Letters count in base 26 with no zero digit, so "A" is 1, "Z" is 26 and "AB" is 1*26+2 = 28.
    // Digits after the letters must be a whole row number of at least 1, so "B7" gives col 2 and
    // row 7, "B" gives col 2 and row 0, and "7" gives col 0 and row 7. Only capitals count, which
    // is why parseFormula upper-cases first. Stopping past 100000 keeps the column count from
    // overflowing.
    col = 0;
    row = 0;
    int i = 0;
    while (i < text.size() && text.at(i) >= QLatin1Char('A') && text.at(i) <= QLatin1Char('Z')) {
        col = col * 26 + (text.at(i).unicode() - 'A' + 1);
        if (col > 100000)
            return false;
        ++i;
    }
    if (i < text.size()) {
        bool ok = false;
        row = text.mid(i).toInt(&ok);
        if (!ok || row < 1)
            return false;
    }
    return col > 0 || row > 0;
}

bool isEmptyText(const QString& t) { return t.isEmpty(); }

} // namespace

// Measures against a 1x1 image whose resolution makes one dot a twip, so every advance and height
// comes back in twips whatever the screen. The image is made once and shared by all calls.
QFontMetricsF TwipsMetrics(const QFont& font)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(56693);  // 1440 dots per inch
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return QFontMetricsF(font, &device);
}

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The one font used for measuring and for the FontRole: Arial, falling back to any sans-serif
// face, at the layout's point size.
QFont GridModel::font(bool bold) const
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(mPointSize);
    f.setBold(bold);
    return f;
}

// Everything is rebuilt between beginResetModel and endResetModel, so views see a single reset.
// All signals inside are held back for the same reason.
void GridModel::reset(const SheetLayout& layout)
{
    beginResetModel();
    mCols = layout.maxCols();
    mRows = layout.maxRows();
    mCells = QVector<SheetCell>(mCols * mRows);
    mCaptions = layout.captions();
    mTableNumber = layout.tableNumber();
    mTableTitle = layout.tableTitle();
    mSortable = layout.isSortable();
    mGrows = layout.growsWithRows();
    mLines = layout.lines();
    mPointSize = layout.pointSize();

    // Settings: the sheet, then columns, then rows, then cells; within a
    // level the later block wins.
    QVector<CellFormat> formats(mCols * mRows);
    // Orders blocks from least to most specific. On a 10 by 20 sheet, C1:C20 covers all rows and
    // is level 1 (a column), A5:J5 covers all columns and is level 2 (a row), and B2:C3 is level
    // 3, so a cell block beats a row, which beats a column.
    auto levelOf = [&](const CellRange& r) {
        const bool allCols = r.col1 <= 1 && r.col2 >= mCols;
        const bool allRows = r.row1 <= 1 && r.row2 >= mRows;
        return allCols && allRows ? 0 : allRows ? 1 : allCols ? 2 : 3;
    };
    for (int level = 0; level < 4; ++level) {
        for (const auto& e : layout.entries()) {
            if (levelOf(e.range) != level)
                continue;
            // Blocks are clipped to the sheet, so parts outside it are ignored.
            for (int r = qMax(1, e.range.row1); r <= qMin(mRows, e.range.row2); ++r)
                for (int c = qMax(1, e.range.col1); c <= qMin(mCols, e.range.col2); ++c)
                    formats[at(c, r)].mergeFrom(e.format);
        }
    }
    // Fields no level set fall back to defaults: Text kind, bounds of plus or minus 1e300 (in
    // practice none), no decimals, and maxLength 0, which acceptUserText reads as no limit.
    for (int i = 0; i < formats.size(); ++i) {
        const CellFormat& f = formats.at(i);
        CellLook& l = mCells[i].look;
        l.kind = f.kind.value_or(CellKind::Text);
        l.minimum = f.minimum.value_or(-1e300);
        l.maximum = f.maximum.value_or(1e300);
        l.decimals = f.decimals.value_or(0);
        l.maxLength = f.maxLength.value_or(0);
        l.digitsOnly = f.digitsOnly.value_or(false);
        l.upperCase = f.upperCase.value_or(false);
        l.wordWrap = f.wordWrap.value_or(false);
        l.vertical = f.vertical.value_or(false);
        l.minDate = f.minDate.value_or(QDate());
        l.maxDate = f.maxDate.value_or(QDate());
        l.locked = f.locked.value_or(false);
        l.back = f.back.value_or(CellWhite);
        l.bold = f.bold.value_or(false);
        l.alignment = f.alignment.value_or(Qt::Alignment());
    }

    // Spans: a block that overlaps an earlier span is left out.
    for (const auto& s : layout.spans()) {
        // After clipping, a span that is empty or a single cell is skipped.
        const int c1 = qMax(1, s.range.col1), c2 = qMin(mCols, s.range.col2);
        const int r1 = qMax(1, s.range.row1), r2 = qMin(mRows, s.range.row2);
        if (c1 > c2 || r1 > r2 || (c1 == c2 && r1 == r2))
            continue;
        // A cell is free when it is neither covered by another span nor the first cell of one.
        bool free = true;
        for (int r = r1; r <= r2 && free; ++r)
            for (int c = c1; c <= c2 && free; ++c)
                free = cell(c, r).ownerCol == 0 && cell(c, r).spanCols == 1 && cell(c, r).spanRows == 1;
        if (!free) {
            qWarning("GridSheet: span %s%d:%s%d overlaps another span and is left out",
                     qPrintable(ColumnLetters(c1)), r1, qPrintable(ColumnLetters(c2)), r2);
            continue;
        }
        // Each covered cell points to the top-left cell, and only that cell carries the sizes.
        // B2:C3 gives (2,2) spanCols 2 and spanRows 2, while (3,2), (2,3) and (3,3) get owner
        // (2,2).
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (r != r1 || c != c1) {
                    cellRef(c, r).ownerCol = c1;
                    cellRef(c, r).ownerRow = r1;
                }
        cellRef(c1, r1).spanCols = c2 - c1 + 1;
        cellRef(c1, r1).spanRows = r2 - r1 + 1;
    }

    // Texts are placed after the spans so that cells isCovered reports take none.
    for (const auto& e : layout.entries()) {
        if (!e.hasText)
            continue;
        for (int r = qMax(1, e.range.row1); r <= qMin(mRows, e.range.row2); ++r)
            for (int c = qMax(1, e.range.col1); c <= qMin(mCols, e.range.col2); ++c)
                if (!isCovered(c, r))
                    cellRef(c, r).text = e.text;
    }

    // Each formula cell gets its own parsed terms, because a reference that names only a column or
    // only a row resolves against that cell's position. The mFormulas index is stored in the cell.
    mFormulas.clear();
    for (const auto& f : layout.formulas()) {
        for (int r = qMax(1, f.range.row1); r <= qMin(mRows, f.range.row2); ++r)
            for (int c = qMax(1, f.range.col1); c <= qMin(mCols, f.range.col2); ++c) {
                cellRef(c, r).formula = mFormulas.size();
                cellRef(c, r).text.clear();
                cellRef(c, r).look.kind = CellKind::Number;  // a total: shown as a number
                mFormulas.append(parseFormula(f.text, c, r));
            }
    }

    // Geometry.
    const QFontMetricsF fm = TwipsMetrics(font());
    // The advance of '0' is the unit of column widths. With an advance of w twips, a 9-character
    // column is lround(9w + 60) twips wide.
    mCharWidth = fm.horizontalAdvance(QLatin1Char('0'));
    mDefaultRowHeight = int(std::ceil(fm.lineSpacing())) + CellPadding;
    mWidths = QVector<int>(mCols + 1, 0);
    mHiddenCols = QVector<bool>(mCols + 1, false);
    for (int c = 1; c <= mCols; ++c) {
        // A missing or negative width means the default of 9 characters. Zero gives a column of
        // width 0.
        const double chars = layout.widths().value(c, -1) < 0 ? DefaultColumnChars : layout.widths().value(c);
        mWidths[c] = chars <= 0 ? 0 : int(std::lround(chars * mCharWidth + CellPadding));
        mHiddenCols[c] = layout.hiddenCols().value(c);
    }
    // These vectors hold one extra slot so a 1-based row indexes them directly, and slot 0 is
    // unused. A set height of -1 means the height follows the content.
    mSetHeights = QVector<int>(mRows + 1, -1);
    mHeights = QVector<int>(mRows + 1, 0);
    mHiddenRows = QVector<bool>(mRows + 1, false);
    for (int r = 1; r <= mRows; ++r) {
        mSetHeights[r] = layout.heights().value(r, -1);
        mHiddenRows[r] = layout.hiddenRows().value(r);
    }
    // The last row's looks and set height are kept so that setRows can give them to rows added
    // after the list was emptied.
    mGrowLooks.clear();
    mGrowSetHeight = -1;
    if (mRows >= 1) {
        for (int c = 1; c <= mCols; ++c)
            mGrowLooks.append(cell(c, mRows).look);
        mGrowSetHeight = mSetHeights.at(mRows);
    }
    // Totals come first so that the heights below measure the calculated text.
    recalc(false);
    for (int r = 1; r <= mRows; ++r)
        updateRowHeight(r, false);
    endResetModel();
}

// Changes col and row in place to the span's first cell. Cells outside the sheet or not covered
// stay as they are.
void GridModel::owner(int& col, int& row) const
{
    if (!inSheet(col, row))
        return;
    const SheetCell& c = cell(col, row);
    if (c.ownerCol > 0) {
        col = c.ownerCol;
        row = c.ownerRow;
    }
}

// Returns the first Lines block whose names rows include the row, or null when none does.
const SheetLayout::Lines* GridModel::linesAt(int row) const
{
    for (const SheetLayout::Lines& lines : mLines)
        if (row >= lines.names.row1 && row <= lines.names.row2)
            return &lines;
    return nullptr;
}

// The stored text, or for a formula cell its total as a plain number. calculate() runs first so
// that program writes still waiting in the queue are counted.
QString GridModel::text(int col, int row) const
{
    if (!inSheet(col, row))
        return {};
    const SheetCell& c = cell(col, row);
    if (c.formula < 0)
        return c.text;
    calculate();
    return PlainNumber(c.value);
}

// Only formula cells need calculate(); other cells show their text straight away.
QString GridModel::displayText(int col, int row) const
{
    if (!inSheet(col, row))
        return {};
    const SheetCell& c = cell(col, row);
    if (c.formula >= 0)
        calculate();
    return shownText(c);
}

// A Number cell with decimals is reformatted only when its text reads as a number, so with 2
// decimals "3.5" shows as "3.50" and text that does not read shows unchanged. Check cells show no
// text.
QString GridModel::shownText(const SheetCell& c) const
{
    if (c.formula >= 0)
        return c.look.decimals > 0 ? QString::number(c.value, 'f', c.look.decimals) : PlainNumber(c.value);
    switch (c.look.kind) {
    case CellKind::Check:
        return {};
    case CellKind::Number:
        if (c.look.decimals > 0 && !c.text.isEmpty()) {
            bool ok = false;
            const double v = NumberFromText(c.text, &ok);
            if (ok)
                return QString::number(v, 'f', c.look.decimals);
        }
        return c.text;
    default:
        return c.text;
    }
}

// No bounds check here, so callers must pass a cell inside the sheet. Formula cells never take
// text.
void GridModel::storeText(int col, int row, const QString& text)
{
    SheetCell& c = cellRef(col, row);
    if (c.formula < 0)
        c.text = text;
}

// A date that cannot be read is stored as given. An unchanged value emits nothing.
void GridModel::setProgramText(int col, int row, const QString& text)
{
    if (!inSheet(col, row) || cell(col, row).formula >= 0)
        return;
    QString value = text;
    if (cell(col, row).look.kind == CellKind::Date && !value.isEmpty()) {
        const QString d = normalisedDate(value);
        if (!d.isEmpty())
            value = d;
    }
    if (cell(col, row).text == value)
        return;
    storeText(col, row, value);
    programChanged(col, row, col, row);
}

void GridModel::clear(int col1, int row1, int col2, int row2)
{
    // Corners may come in any order and are clipped to the sheet. On a 4-column sheet, (5,3,2,1)
    // clears columns 2 to 4 and rows 1 to 3. The change is announced even when the cells were
    // already empty.
    const int c1 = qMax(1, qMin(col1, col2)), c2 = qMin(mCols, qMax(col1, col2));
    const int r1 = qMax(1, qMin(row1, row2)), r2 = qMin(mRows, qMax(row1, row2));
    if (c1 > c2 || r1 > r2)
        return;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            storeText(c, r, QString());
    programChanged(c1, r1, c2, r2);
}

// Only ASCII 0 to 9 count, and an empty text passes.
bool GridModel::allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); });
}

// A covered cell, a locked cell and a formula cell all refuse the user.
bool GridModel::userCanEdit(int col, int row) const
{
    if (!inSheet(col, row))
        return false;
    const SheetCell& c = cell(col, row);
    return c.ownerCol == 0 && !c.look.locked && c.formula < 0;
}

// Returns the text to store, an empty string to clear the cell, or nullopt for a refusal.
std::optional<QString> GridModel::acceptUserText(int col, int row, const QString& input) const
{
    if (!userCanEdit(col, row))
        return std::nullopt;
    const CellLook& l = cell(col, row).look;
    switch (l.kind) {
    case CellKind::Text: {
        // Capitals are made before the checks, so the digit and length rules see the upper-cased
        // text.
        const QString t = l.upperCase ? input.toUpper() : input;
        if (l.digitsOnly && !allDigits(t))
            return std::nullopt;
        if (l.maxLength > 0 && t.size() > l.maxLength)
            return std::nullopt;
        return t;
    }
    case CellKind::Number: {
        const QString t = input.trimmed();
        if (t.isEmpty())
            return QString();
        // Allows an optional sign and digits with an optional point, or a point followed by
        // digits; exponents, spaces and thousands separators are refused.
        static const QRegularExpression form(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
        if (!form.match(t).hasMatch())
            return std::nullopt;
        // Trailing zeros of the fraction don't count. With 1 decimal, "1.50" is taken because its
        // fraction is "5", while "1.55" is refused.
        const int dot = t.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            QString fraction = t.mid(dot + 1);
            while (fraction.endsWith(QLatin1Char('0')))
                fraction.chop(1);
            if (fraction.size() > l.decimals)
                return std::nullopt;
        }
        bool ok = false;
        const double v = NumberFromText(t, &ok);
        if (!ok || !std::isfinite(v) || v < l.minimum || v > l.maximum)
            return std::nullopt;
        // Stored as a plain number rather than as typed, so "+007" is stored as PlainNumber(7).
        return PlainNumber(v);
    }
    case CellKind::Check: {
        // Only "1" ticks; empty text or "0" clears, and anything else is refused.
        const QString t = input.trimmed();
        if (t == QLatin1String("1"))
            return t;
        if (t.isEmpty() || t == QLatin1String("0"))
            return QString();
        return std::nullopt;
    }
    case CellKind::Date: {
        if (input.trimmed().isEmpty())
            return QString();
        const QString t = normalisedDate(input);
        if (t.isEmpty())
            return std::nullopt;
        // The date is checked only against the bounds that are valid, so an unset bound is no
        // limit.
        const QDate d = QDate::fromString(t, QStringLiteral("yyyy/MM/dd"));
        if ((l.minDate.isValid() && d < l.minDate) || (l.maxDate.isValid() && d > l.maxDate))
            return std::nullopt;
        return t;
    }
    }
    // Reached only for a kind value outside the listed cases.
    return std::nullopt;
}

bool GridModel::userSetText(int col, int row, const QString& input)
{
    // An entry equal to the current text returns true with no signal.
    const auto accepted = acceptUserText(col, row, input);
    if (!accepted)
        return false;
    if (cell(col, row).text != *accepted) {
        // Worked out before storeText, because it compares the old text with the new.
        const bool tickChanged = cell(col, row).look.kind == CellKind::Check
                                 && (cell(col, row).text == QLatin1String("1")) != (*accepted == QLatin1String("1"));
        storeText(col, row, *accepted);
        changed(col, row, col, row);
        // A check box ticked or cleared from the keyboard (a pasted "1") is a tick as a click is.
        if (tickChanged)
            emit checkClicked(col, row);
        emit userChanged(col, row);
    }
    return true;
}

// Flips between "1" and empty, then sends checkClicked and userChanged in that order, as a pasted
// tick does.
bool GridModel::userToggleCheck(int col, int row)
{
    if (!userCanEdit(col, row) || cell(col, row).look.kind != CellKind::Check)
        return false;
    storeText(col, row, cell(col, row).text == QLatin1String("1") ? QString() : QStringLiteral("1"));
    changed(col, row, col, row);
    emit checkClicked(col, row);
    emit userChanged(col, row);
    return true;
}

// Returns false when the cell already holds no text, so nothing is sent.
bool GridModel::userClear(int col, int row)
{
    if (!userCanEdit(col, row) || cell(col, row).text.isEmpty())
        return false;
    const bool untick = cell(col, row).look.kind == CellKind::Check && cell(col, row).text == QLatin1String("1");
    storeText(col, row, QString());
    changed(col, row, col, row);
    if (untick)
        emit checkClicked(col, row);
    emit userChanged(col, row);
    return true;
}

// A spanned cell's change goes to its first cell, and only that index is announced.
void GridModel::setLook(int col, int row, const std::function<void(CellLook&)>& change)
{
    if (!inSheet(col, row))
        return;
    owner(col, row);  // a spanned cell's look is its first cell's
    change(cellRef(col, row).look);
    emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
}

void GridModel::setBack(int col, int row, Bgr colour)
{
    setLook(col, row, [colour](CellLook& look) { look.back = colour; });
}

// Goes to the span's first cell, as looks do, and emits no signal.
void GridModel::setDescription(int col, int row, const QString& words)
{
    if (!inSheet(col, row))
        return;
    owner(col, row);
    cellRef(col, row).description = words;
}

void GridModel::setLocked(int col, int row, bool locked)
{
    setLook(col, row, [locked](CellLook& look) { look.locked = locked; });
}

// Rows outside the sheet are ignored, and no signal is sent.
void GridModel::setRowHidden(int row, bool hidden)
{
    if (row >= 1 && row <= mRows)
        mHiddenRows[row] = hidden;
}

// Pads the captions with empty ones so a column past the end of the list can take its caption.
void GridModel::setCaption(int col, const QString& text)
{
    if (col < 1 || col > mCols)
        return;
    while (mCaptions.size() < col)
        mCaptions.append(QString());
    mCaptions[col - 1] = text;
    emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

// Totals are recalculated before dataChanged, so a user edit shows up to date totals straight
// away. Row heights follow because a changed text can wrap differently.
void GridModel::changed(int col1, int row1, int col2, int row2)
{
    recalc();
    emit dataChanged(index(row1 - 1, col1 - 1), index(row2 - 1, col2 - 1));
    for (int r = row1; r <= row2; ++r)
        updateRowHeight(r, true);
}

// Any number of program writes in one pass share one queued calculate(), because mFlushQueued
// blocks further queuing until it runs. Reads in the meantime still catch up through calculate().
void GridModel::programChanged(int col1, int row1, int col2, int row2)
{
    if (!mFormulas.isEmpty()) {
        mStale = true;
        if (!mFlushQueued) {
            mFlushQueued = true;
            QMetaObject::invokeMethod(this, [this] {
                mFlushQueued = false;
                calculate();
            }, Qt::QueuedConnection);
        }
    }
    emit dataChanged(index(row1 - 1, col1 - 1), index(row2 - 1, col2 - 1));
    for (int r = row1; r <= row2; ++r)
        updateRowHeight(r, true);
}

void GridModel::calculate() const
{
    // Reading a total is the one place a const read changes the model: the
    // values it shows catch up with the program's writes.
    if (mStale)
        const_cast<GridModel*>(this)->recalc();
}

// The values from before are kept so that, when announcing, only totals that changed send
// dataChanged and have their rows re-measured.
void GridModel::recalc(bool announce)
{
    mStale = false;
    if (mFormulas.isEmpty())
        return;
    ++mRecalculations;
    QVector<double> before(mCells.size());
    for (int i = 0; i < mCells.size(); ++i)
        before[i] = mCells.at(i).value;
    // Per cell: 0 not yet reached, 1 being summed, 2 done. Each total is therefore summed once per
    // recalc, however many totals refer to it.
    QVector<char> state(mCells.size(), 0);
    for (int r = 1; r <= mRows; ++r)
        for (int c = 1; c <= mCols; ++c)
            if (cell(c, r).formula >= 0)
                evaluate(c, r, state);
    if (!announce)
        return;
    for (int r = 1; r <= mRows; ++r)
        for (int c = 1; c <= mCols; ++c) {
            const int i = at(c, r);
            if (mCells.at(i).formula >= 0 && mCells.at(i).value != before.at(i)) {
                emit dataChanged(index(r - 1, c - 1), index(r - 1, c - 1));
                updateRowHeight(r, true);
            }
        }
}

// A non-formula cell counts as its text read as a number.
double GridModel::evaluate(int col, int row, QVector<char>& state)
{
    const int i = at(col, row);
    SheetCell& self = mCells[i];
    if (self.formula < 0)
        return NumberFromText(self.text);
    if (state[i] == 2)
        return self.value;
    // In a loop, the cell met again counts as 0 there, so the recursion ends.
    if (state[i] == 1)
        return 0;  // a formula that refers to itself
    state[i] = 1;
    double sum = 0;
    for (const Term& t : mFormulas.at(self.formula)) {
        sum += t.constant;
        // Ranges are clipped to the sheet. A constant term's range runs from 0 to -1, so it adds
        // only its constant.
        for (int r = qMax(1, t.row1); r <= qMin(mRows, t.row2); ++r)
            for (int c = qMax(1, t.col1); c <= qMin(mCols, t.col2); ++c)
                sum += evaluate(c, r, state);
    }
    mCells[i].value = sum;
    state[i] = 2;
    return sum;
}

QVector<GridModel::Term> GridModel::parseFormula(const QString& formula, int col, int row) const
{
    // Case, a leading '=', '$' signs and spaces are dropped, the text is split at '+', any SUM( )
    // wrapper is taken off, and the rest is split at ','.
    QString s = formula.trimmed().toUpper();
    if (s.startsWith(QLatin1Char('=')))
        s.remove(0, 1);
    s.remove(QLatin1Char('$'));
    s.remove(QLatin1Char(' '));
    QVector<Term> terms;
    for (const QString& part : s.split(QLatin1Char('+'), Qt::SkipEmptyParts)) {
        QString inner = part;
        if (inner.startsWith(QLatin1String("SUM(")) && inner.endsWith(QLatin1Char(')')))
            inner = inner.mid(4, inner.size() - 5);
        for (const QString& piece : inner.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList ends = piece.split(QLatin1Char(':'));
            int c1, r1, c2, r2;
            // A piece that is not a reference counts only if it reads as a number and has a point,
            // so "2.5" is a constant while a bare "5" is read as row 5 of the cell's own column.
            // Anything else is warned of and skipped.
            if (ends.size() > 2 || !parseRefEnd(ends.first(), c1, r1)) {
                bool ok = false;
                const double constant = NumberFromText(piece, &ok);
                if (ok && ends.size() == 1 && piece.contains(QLatin1Char('.')))
                    terms.append(Term{0, 0, -1, -1, constant});
                else
                    qWarning("GridSheet: formula term '%s' not understood", qPrintable(piece));
                continue;
            }
            if (ends.size() == 2) {
                if (!parseRefEnd(ends.last(), c2, r2))
                    continue;
            } else {
                c2 = c1;
                r2 = r1;
            }
            // A reference naming only a column is in the cell's own row, one
            // naming only a row in the cell's own column.
            c1 = c1 > 0 ? c1 : col;
            c2 = c2 > 0 ? c2 : col;
            r1 = r1 > 0 ? r1 : row;
            r2 = r2 > 0 ? r2 : row;
            // In cell C10, "SUM(3:9)" gives column 3 rows 3 to 9, and "A:B" gives columns 1 to 2
            // in row 10. The ends are ordered so that "B3:A1" means A1:B3.
            terms.append(Term{qMin(c1, c2), qMin(r1, r2), qMax(c1, c2), qMax(r1, r2), 0});
        }
    }
    return terms;
}

// Starts from the default height. Covered cells and cells spanning rows are skipped, and only
// wrapped, vertical or multi-line text can make the row taller.
int GridModel::neededHeight(int row) const
{
    int height = mDefaultRowHeight;
    for (int c = 1; c <= mCols; ++c) {
        const SheetCell& sc = cell(c, row);
        if (sc.ownerCol > 0 || sc.spanRows != 1)
            continue;
        const CellLook& l = sc.look;
        // A total as last calculated: a row's height never forces a recalculation,
        // and recalc() sizes the rows whose totals changed.
        const QString t = shownText(sc);
        if (isEmptyText(t) || !(l.wordWrap || l.vertical || t.contains(QLatin1Char('\n'))))
            continue;
        const QFontMetricsF fm = TwipsMetrics(font(l.bold));
        double need;
        // Vertical text needs the advance of its longest line as height.
        if (l.vertical) {
            need = 0;
            for (const QString& line : t.split(QLatin1Char('\n')))
                need = qMax(need, fm.horizontalAdvance(line));
        } else if (l.wordWrap) {
            // The width is that of the visible columns the cell spans, less the padding, and at
            // least 1 twip.
            int width = 0;
            for (int k = c; k < c + sc.spanCols && k <= mCols; ++k)
                if (!colHidden(k))
                    width += mWidths.at(k);
            width = qMax(1, width - CellPadding);
            need = fm.boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, t).height();
        } else {
            need = fm.lineSpacing() * (t.count(QLatin1Char('\n')) + 1);
        }
        height = qMax(height, int(std::ceil(need)) + CellPadding);
    }
    return height;
}

void GridModel::updateRowHeight(int row, bool announce)
{
    if (row < 1 || row > mRows)
        return;
    // A set height always wins over the content.
    const int h = mSetHeights.at(row) >= 0 ? mSetHeights.at(row) : neededHeight(row);
    if (h != mHeights.at(row)) {
        mHeights[row] = h;
        if (announce)
            emit rowHeightChanged(row);
    }
}

void GridModel::setRows(int rows)
{
    rows = qMax(0, rows);
    if (rows == mRows)
        return;
    // Cells are appended row after row in column order, matching the flat layout. Each new row
    // copies the look, set height and height of the last existing row, or the saved ones when the
    // sheet had no rows.
    if (rows > mRows) {
        beginInsertRows(QModelIndex(), mRows, rows - 1);
        const int last = mRows;
        for (int r = mRows + 1; r <= rows; ++r) {
            for (int c = 1; c <= mCols; ++c) {
                SheetCell n;
                if (last >= 1)
                    n.look = cell(c, last).look;
                else if (c - 1 < mGrowLooks.size())
                    n.look = mGrowLooks.at(c - 1);
                mCells.append(n);
            }
            const int setHeight = last >= 1 ? mSetHeights.at(last) : mGrowSetHeight;
            mSetHeights.append(setHeight);
            mHeights.append(last >= 1 ? mHeights.at(last) : setHeight >= 0 ? setHeight : mDefaultRowHeight);
            mHiddenRows.append(false);
        }
        mRows = rows;
        endInsertRows();
    } else {
        if (rows == 0) {
            // An emptied list keeps the settings of its rows for the rows it gets again.
            mGrowLooks.clear();
            for (int c = 1; c <= mCols; ++c)
                mGrowLooks.append(cell(c, mRows).look);
            mGrowSetHeight = mSetHeights.at(mRows);
        }
        // Truncating the flat vector drops whole rows from the end. Spans reaching past the new
        // last row are cut to fit.
        beginRemoveRows(QModelIndex(), rows, mRows - 1);
        mCells.resize(rows * mCols);
        mSetHeights.resize(rows + 1);
        mHeights.resize(rows + 1);
        mHiddenRows.resize(rows + 1);
        mRows = rows;
        for (int r = 1; r <= mRows; ++r)
            for (int c = 1; c <= mCols; ++c) {
                SheetCell& sc = cellRef(c, r);
                if (sc.spanRows > 1 && r + sc.spanRows - 1 > mRows)
                    sc.spanRows = mRows - r + 1;
            }
        endRemoveRows();
        // Totals are recalculated because the rows they summed may be gone.
        recalc();
        emit geometryChanged();
    }
}

// Only texts move, while looks, spans and formulas stay in place. Filled rows are ordered stably
// and fully empty rows go last in their old order. Two texts that both read as numbers compare as
// numbers, so "9" comes before "10"; otherwise they compare case-folded in locale order.
void GridModel::sortRows(int col, Qt::SortOrder order)
{
    if (col < 1 || col > mCols || mRows < 2)
        return;
    auto rowEmpty = [&](int r) {
        for (int c = 1; c <= mCols; ++c)
            if (!cell(c, r).text.isEmpty())
                return false;
        return true;
    };
    QVector<int> filled, empty;
    for (int r = 1; r <= mRows; ++r)
        (rowEmpty(r) ? empty : filled).append(r);
    auto less = [&](int a, int b) {
        const QString ta = cell(col, a).text, tb = cell(col, b).text;
        bool oka = false, okb = false;
        const double na = NumberFromText(ta, &oka), nb = NumberFromText(tb, &okb);
        int cmp;
        if (oka && okb)
            cmp = na < nb ? -1 : na > nb ? 1 : 0;
        else
            cmp = QString::localeAwareCompare(ta.toCaseFolded(), tb.toCaseFolded());
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    };
    std::stable_sort(filled.begin(), filled.end(), less);
    const QVector<int> source = filled + empty;
    QVector<QString> texts(mCells.size());
    for (int r = 1; r <= mRows; ++r)
        for (int c = 1; c <= mCols; ++c)
            texts[at(c, r)] = cell(c, source.at(r - 1)).text;
    for (int i = 0; i < mCells.size(); ++i)
        mCells[i].text = texts.at(i);
    recalc();
    emit dataChanged(index(0, 0), index(mRows - 1, mCols - 1));
    for (int r = 1; r <= mRows; ++r)
        updateRowHeight(r, true);
}

// A flat table: any valid parent has no children.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mRows; }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : mCols; }

// Fills in only the parts the look leaves unset: numbers go right, checks centre and others left,
// and vertical placement defaults to centre.
Qt::Alignment GridModel::alignmentOf(const CellLook& look)
{
    Qt::Alignment a = look.alignment;
    if (!(a & Qt::AlignHorizontal_Mask)) {
        switch (look.kind) {
        case CellKind::Number: a |= Qt::AlignRight; break;
        case CellKind::Check: a |= Qt::AlignHCenter; break;
        default: a |= Qt::AlignLeft; break;
        }
    }
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    return a;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // Qt's 0-based index becomes the 1-based cell.
    const int col = index.column() + 1, row = index.row() + 1;
    if (!index.isValid() || !inSheet(col, row))
        return {};
    const SheetCell& c = cell(col, row);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(col, row);
    // Editors and assistive technology get the raw text, while the view shows the formatted one.
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        return text(col, row);
    case Qt::BackgroundRole:
        return QBrush(colourFromBgr(c.look.back));
    case Qt::FontRole:
        return font(c.look.bold);
    case Qt::TextAlignmentRole:
        return int(alignmentOf(c.look));
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Every edit from a view goes through userSetText, so a refused entry returns false and stores
    // nothing.
    return userSetText(index.column() + 1, index.row() + 1, value.toString());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int col = index.column() + 1, row = index.row() + 1;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check cells stay out of editing even when the user may change them; they change through
    // userToggleCheck.
    if (userCanEdit(col, row) && cell(col, row).look.kind != CellKind::Check)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Columns past the end of the caption list show an empty caption, and rows are numbered from
    // 1.
    if (orientation == Qt::Horizontal)
        return mCaptions.value(section);
    return section + 1;
}

void GridModel::setColWidthTwips(int col, int twips)
{
    // Width here is in twips, not characters. Negative or unchanged widths are ignored.
    if (col < 1 || col > mCols || twips < 0 || mWidths.value(col) == twips)
        return;
    mWidths[col] = twips;
    emit geometryChanged();
}
