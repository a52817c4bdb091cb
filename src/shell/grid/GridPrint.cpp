#include "shell/grid/GridPrint.h"

#include "shell/grid/GridModel.h"

#include <QHash>
#include <QImage>
#include <QTextLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A single line of text laid out across the cell (no wrapping, not turned).
bool oneLine(const CellLook& look, const QString& text)
{
    return !look.wordWrap && !look.vertical && !text.contains(QLatin1Char('\n'));
}

// The room a cell's text has across, inside its padding.
double roomAcross(const QRectF& rect, double padding)
{
    return rect.width() - 2 * padding;
}

}  // namespace

bool TextShowsWhole(const QRectF& rect, const CellLook& look, const QString& text, const QFont& font, double padding,
                    const QPaintDevice* device)
{
    if (text.isEmpty() || look.kind == CellKind::Check)
        return true;
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(device));
    if (look.vertical)
        return rect.width() >= fm.height();
    if (oneLine(look, text))
        return fm.horizontalAdvance(text) <= roomAcross(rect, padding) && rect.height() >= fm.height();
    const int wrap = look.wordWrap ? int(Qt::TextWordWrap) : 0;
    const QRectF needed = fm.boundingRect(QRectF(0, 0, roomAcross(rect, padding), 1e7), wrap, text);
    return needed.width() <= roomAcross(rect, padding) + 0.5 && needed.height() <= rect.height();
}

void PaintCell(QPainter* p, const QRectF& rect, const CellLook& look, const QString& text, bool ticked,
               const QFont& font, double padding, const QWidget* widget)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    p->save();
    p->setClipRect(rect, Qt::IntersectClip);
    p->fillRect(rect, colourFromBgr(look.back));
    p->setFont(font);
    p->setPen(Qt::black);
    if (look.kind == CellKind::Check) {
        if (widget) {
            QStyleOptionButton opt;
            const int w = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
            const int h = widget->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
            opt.rect = QRect(int(rect.center().x() - w / 2.0), int(rect.center().y() - h / 2.0), w, h);
            opt.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
            if (look.locked)
                opt.state &= ~QStyle::State_Enabled;
            widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, p, widget);
        } else {
            // On paper: a small box, with the letter X in it when ticked.
            const QFontMetricsF fm(font, p->device());
            const double side = qMin(qMin(rect.width(), rect.height()) - padding, fm.height());
            const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
            p->setPen(QPen(Qt::black, 0));
            p->drawRect(box);
            if (ticked)
                p->drawText(box, Qt::AlignCenter, QStringLiteral("X"));
        }
        p->restore();
        return;
    }
    const QFontMetricsF fm(font, p->device());
    // A row lower than a line of text (a thin separator row) shows none of
    // its text rather than the halves of its letters.
    if (!text.isEmpty() && (look.vertical ? rect.width() : rect.height()) < fm.height()) {
        p->restore();
        return;
    }
    if (!text.isEmpty()) {
        const Qt::Alignment align = GridModel::alignmentOf(look);
        const int wrap = look.wordWrap ? int(Qt::TextWordWrap) : 0;
        if (look.vertical) {
            // Turned a quarter to the left: read from the bottom upwards.
            p->translate(rect.left(), rect.bottom());
            p->rotate(-90);
            const QRectF turned(padding, 0, rect.height() - 2 * padding, rect.width());
            const Qt::Alignment along = (look.alignment & Qt::AlignHCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
            p->drawText(turned, int(along | Qt::AlignVCenter) | wrap, text);
        } else {
            const QRectF inner = rect.adjusted(padding, padding / 2, -padding, -padding / 2);
            p->drawText(inner, int(align) | wrap, text);
        }
    }
    p->restore();
}

namespace GridPrint {
namespace {

// Twips of the unscaled sheet on paper.
constexpr double PaddingAcross = 30;  // each side of a cell's text
constexpr double PaddingDown = 30;    // above and below a cell's text together
// The smallest text paper shows: a font of 7 points, and never below this
// share of the grid's own font.
constexpr double SmallestPoints = 7;
constexpr double SmallestShare = 0.8;

// A device of 1440 dots per inch: texts are measured and broken into lines in twips.
QPaintDevice* twipsDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(56693);
        image.setDotsPerMeterY(56693);
        return image;
    }();
    return &device;
}

// The smallest scale the grid may be printed at: above 1 for a sheet whose
// own font is smaller than the smallest text, which paper enlarges.
double floorScale(const GridModel& m)
{
    return m.pointSize() > 0 ? qMax(SmallestShare, SmallestPoints / m.pointSize()) : SmallestShare;
}

// The lines `text` takes in a cell `room` twips wide: its own line breaks,
// and a line longer than the room broken between words (within a word only
// where the word alone is longer than the room).
QStringList breakLines(const QString& text, const QFont& font, const QFontMetricsF& fm, double room)
{
    QStringList lines;
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        if (fm.horizontalAdvance(part) <= room) {
            lines << part;
            continue;
        }
        QTextLayout layout(part, font, twipsDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(qMax(1.0, room));
            QString piece = part.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

// The room along a turned text that holds it in at most `lines` lines with
// every word whole: `room` where it does, else the least room that does.
double turnedRoom(const QString& text, const QFont& font, const QFontMetricsF& fm, double room, int lines)
{
    double longestWord = 0, longestLine = 0;
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        longestLine = qMax(longestLine, fm.horizontalAdvance(part));
        for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            longestWord = qMax(longestWord, fm.horizontalAdvance(word));
    }
    auto fits = [&](double r) { return breakLines(text, font, fm, r).size() <= qMax(1, lines); };
    double low = qMax(room, longestWord);
    if (fits(low))
        return low;
    // Every part on a line of its own fits (as many lines as it can take):
    // the least room between.
    double high = qMax(low, longestLine);
    while (high - low > 10) {
        const double middle = (low + high) / 2;
        (fits(middle) ? high : low) = middle;
    }
    return high;
}

// What one cell prints.
struct PrintedCell {
    int col = 0, row = 0;      // its first cell
    double x = 0, width = 0;   // twips of the unscaled sheet, from the grid's left
    QStringList lines;         // its text, line by line (not for check boxes and turned text)
};

struct Plan {
    double scale = 1;
    QVector<int> cols;              // the columns printed
    QVector<double> widths;         // by column: the width printed (unscaled twips)
    QVector<double> heights;        // by row: the height printed (unscaled twips)
    QVector<QVector<int>> pages;    // the rows of each printed page
    QVector<int> tops;              // the top of each printed page
    double headerHeight = 0;        // the row of column captions, on every page
    QVector<QStringList> captions;  // by shown column: the caption's lines
    QHash<qint64, QStringList> lines;  // the lines of each cell with text, by its first cell
    double lineHeight = 0;          // one line of text
};

qint64 keyOf(int col, int row)
{
    return qint64(row) * 100000 + col;
}

bool plainText(const CellLook& look)
{
    return look.kind != CellKind::Check && !look.vertical;
}

// The room, in twips of the unscaled sheet with the padding, that the
// longest word, the longest total and the longest line of each printed
// column take: of its caption and of its cells' texts (those of one column,
// not turned). (The sheet itself widens a column to the longest value its
// cells take; a total's is not bounded.)
struct ColumnTexts {
    QHash<int, double> word, total, line;
};

// `totalsOnly`: the totals alone (what every sheet needs; the rest is
// measured only for a sheet that widens or narrows its columns).
ColumnTexts measureColumns(const GridModel& m, const Plan& pl, bool totalsOnly)
{
    const QFontMetricsF plain(m.font(false), twipsDevice()), bold(m.font(true), twipsDevice());
    ColumnTexts texts;
    for (int c : pl.cols) {
        auto measure = [&](const QString& text, const QFontMetricsF& fm, bool total) {
            for (const QString& line : text.split(QLatin1Char('\n'))) {
                texts.line[c] = qMax(texts.line.value(c), fm.horizontalAdvance(line) + 2 * PaddingAcross);
                for (const QString& w : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    const double width = fm.horizontalAdvance(w) + 2 * PaddingAcross;
                    texts.word[c] = qMax(texts.word.value(c), width);
                    if (total)
                        texts.total[c] = qMax(texts.total.value(c), width);
                }
            }
        };
        if (!totalsOnly)
            measure(m.caption(c), plain, false);
        for (int r = 1; r <= m.rows(); ++r) {
            if (m.rowHidden(r) || m.isCovered(c, r))
                continue;
            const SheetCell& cell = m.cell(c, r);
            if (cell.spanCols > 1 || !plainText(cell.look) || (totalsOnly && cell.formula < 0))
                continue;
            const QString text = m.displayText(c, r);
            if (!text.isEmpty())
                measure(text, cell.look.bold ? bold : plain, cell.formula >= 0);
        }
    }
    return texts;
}

// A list with room to spare on the paper widens its columns to their values:
// first every column to the longest word it holds, then the columns whose
// values are widest, one after the other, to their widest value.
void widenList(Plan& pl, const ColumnTexts& texts, double available)
{
    double used = 0;
    for (int c : pl.cols)
        used += pl.widths[c];
    double spare = available - used;
    if (spare <= 0)
        return;
    const QHash<int, double>&word = texts.word, &whole = texts.line;
    auto give = [&](int c, double wanted) {
        const double more = qMin(spare, wanted - pl.widths[c]);
        if (more > 0) {
            pl.widths[c] += more;
            spare -= more;
        }
    };
    for (int c : pl.cols)
        give(c, word.value(c));
    QVector<int> widest = pl.cols;
    std::stable_sort(widest.begin(), widest.end(), [&](int a, int b) { return whole.value(a) > whole.value(b); });
    for (int c : widest)
        give(c, whole.value(c));
}

// Narrows the printed columns to `room` twips together: where the others
// can give the room, each column keeps that of its longest word (a number
// is not broken across lines) and the others narrow alike; otherwise all
// narrow alike.
void narrowColumns(Plan& pl, const QHash<int, double>& word, double room)
{
    double width = 0;
    for (int c : pl.cols)
        width += pl.widths[c];
    if (width <= room)
        return;
    QSet<int> kept;  // the columns that keep the room of their longest word
    for (;;) {
        double keptWidth = 0, rest = 0;
        for (int c : pl.cols) {
            if (kept.contains(c))
                keptWidth += word.value(c);
            else
                rest += pl.widths[c];
        }
        const double fit = rest > 0 ? (room - keptWidth) / rest : 0;
        if (fit <= 0)
            break;  // the others cannot give that room
        bool more = false;
        for (int c : pl.cols)
            if (!kept.contains(c) && pl.widths[c] * fit < word.value(c)) {
                kept.insert(c);
                more = true;
            }
        if (!more) {
            for (int c : pl.cols)
                pl.widths[c] = kept.contains(c) ? word.value(c) : pl.widths[c] * fit;
            return;
        }
    }
    for (int c : pl.cols)
        pl.widths[c] *= room / width;
}

// The heights rows need on paper for the lines of their texts at the
// printed widths; a row lower than a line of text (a separator) prints no
// text and keeps its height.
void fitRows(const GridModel& m, Plan& pl)
{
    const QFont plainFont = m.font(false), boldFont = m.font(true);
    const QFontMetricsF plain(plainFont, twipsDevice()), bold(boldFont, twipsDevice());
    pl.lineHeight = qMax(plain.lineSpacing(), bold.lineSpacing());
    pl.heights = QVector<double>(m.rows() + 1, 0);
    for (int r = 1; r <= m.rows(); ++r)
        pl.heights[r] = m.rowHidden(r) ? 0 : m.rowHeightTwips(r);
    auto widthOf = [&](int c, int span) {
        double w = 0;
        for (int k = c; k < c + span && k <= m.cols(); ++k)
            w += pl.widths.value(k);
        return w;
    };
    // Each cell with a text of its own, once: on its first row, in its first
    // printed column. fn(col, row, cell, text).
    auto eachText = [&](const std::function<void(int, int, const SheetCell&, const QString&)>& fn) {
        for (int r = 1; r <= m.rows(); ++r) {
            if (m.rowHidden(r))
                continue;
            for (int c : pl.cols) {
                int oc = c, orow = r;
                m.owner(oc, orow);
                if (orow != r || (oc != c && pl.cols.contains(oc)))
                    continue;  // drawn with its first cell
                const SheetCell& cell = m.cell(oc, orow);
                const QString text = m.displayText(oc, orow);
                if (cell.look.kind != CellKind::Check && !text.isEmpty())
                    fn(oc, orow, cell, text);
            }
        }
    };
    struct Tall {
        int row, span;
        double need;
    };
    QVector<Tall> spanning;
    eachText([&](int col, int row, const SheetCell& cell, const QString& text) {
        if (cell.look.vertical)
            return;
        const double room = widthOf(col, cell.spanCols) - 2 * PaddingAcross;
        const QStringList lines =
            breakLines(text, cell.look.bold ? boldFont : plainFont, cell.look.bold ? bold : plain, room);
        pl.lines.insert(keyOf(col, row), lines);
        const double need = lines.size() * pl.lineHeight + PaddingDown;
        if (cell.spanRows > 1)
            spanning.append({row, cell.spanRows, need});
        else if (pl.heights[row] >= pl.lineHeight)
            pl.heights[row] = qMax(pl.heights[row], need);
    });
    // Turned texts: broken into lines along the height of their cells and
    // stacked across their width; where the lines need more than the width,
    // or a word more than the height, the cell's last row grows until they
    // fit. Then their lines at the heights the rows came to.
    for (const bool grow : {true, false})
        eachText([&](int col, int row, const SheetCell& cell, const QString& text) {
            const double across = widthOf(col, cell.spanCols);
            if (!cell.look.vertical || across < pl.lineHeight)
                return;  // too narrow for a line: prints no text
            double along = 0;
            int last = row;
            for (int k = row; k < row + cell.spanRows && k <= m.rows(); ++k)
                if (!m.rowHidden(k)) {
                    along += pl.heights[k];
                    last = k;
                }
            const QFont& font = cell.look.bold ? boldFont : plainFont;
            const QFontMetricsF& fm = cell.look.bold ? bold : plain;
            if (grow) {
                const double room = turnedRoom(text, font, fm, along - 2 * PaddingAcross,
                                               int((across - PaddingDown) / pl.lineHeight));
                pl.heights[last] += qMax(0.0, room + 2 * PaddingAcross - along);
            } else {
                pl.lines.insert(keyOf(col, row), breakLines(text, font, fm, along - 2 * PaddingAcross));
            }
        });
    for (const Tall& t : spanning) {
        double have = 0;
        int last = 0;
        for (int k = t.row; k < t.row + t.span && k <= m.rows(); ++k)
            if (!m.rowHidden(k)) {
                have += pl.heights[k];
                last = k;
            }
        if (last > 0 && have >= pl.lineHeight && have < t.need)
            pl.heights[last] += t.need - have;
    }
    bool captions = false;
    for (int c : pl.cols)
        captions = captions || !m.caption(c).isEmpty();
    pl.headerHeight = 0;
    if (captions) {
        pl.headerHeight = m.captionHeightTwips();
        for (int c : pl.cols) {
            const QStringList lines = breakLines(m.caption(c), plainFont, plain, pl.widths[c] - 2 * PaddingAcross);
            pl.captions << lines;
            pl.headerHeight = qMax(pl.headerHeight, lines.size() * pl.lineHeight + PaddingDown);
        }
    }
}

// Splits the rows into printed pages: `first` twips of the unscaled sheet
// on the first page, `further` on each page after it. Rows that a span
// joins stay on one page where they fit.
void paginate(const GridModel& m, Plan& pl, double first, double further)
{
    QVector<QVector<int>> units;
    for (int r = 1; r <= m.rows();) {
        int end = r;
        for (int k = r; k <= end; ++k)
            for (int c = 1; c <= m.cols(); ++c) {
                int oc = c, orow = k;
                m.owner(oc, orow);
                end = qMax(end, orow + m.cell(oc, orow).spanRows - 1);
            }
        QVector<int> unit;
        for (int k = r; k <= end && k <= m.rows(); ++k)
            if (!m.rowHidden(k))
                unit.append(k);
        if (!unit.isEmpty())
            units.append(unit);
        r = end + 1;
    }
    QVector<int> page;
    double used = 0;
    auto room = [&] { return (pl.pages.isEmpty() ? first : further) - pl.headerHeight; };
    auto add = [&](int row) {
        const double h = pl.heights[row];
        if (!page.isEmpty() && used + h > room()) {
            pl.pages.append(page);
            page.clear();
            used = 0;
        }
        page.append(row);
        used += h;
    };
    for (const QVector<int>& unit : units) {
        double h = 0;
        for (int row : unit)
            h += pl.heights[row];
        if (!page.isEmpty() && used + h > room() && h <= further - pl.headerHeight) {
            pl.pages.append(page);
            page.clear();
            used = 0;
        }
        for (int row : unit)
            add(row);
    }
    if (!page.isEmpty())
        pl.pages.append(page);
}

// whole: the sheet on one printed page, scaled down to fit the rectangle's
// height as well as its width, but never below the smallest text; a sheet
// that would need smaller text continues on the pages after it.
Plan plan(const GridModel& m, int left, int top, int right, int bottom, bool whole = false)
{
    Plan pl;
    pl.widths = QVector<double>(m.cols() + 1, 0);
    for (int c = 1; c <= m.cols(); ++c)
        if (!m.colHidden(c)) {
            pl.cols.append(c);
            pl.widths[c] = m.colWidthTwips(c);
        }
    const double availWidth = right - left, availHeight = bottom - top;
    // A column narrower than a total it shows widens to it.
    const ColumnTexts totals = measureColumns(m, pl, true);
    for (int c : pl.cols)
        pl.widths[c] = qMax(pl.widths[c], totals.total.value(c));
    std::optional<ColumnTexts> texts;
    auto allTexts = [&]() -> const ColumnTexts& {
        if (!texts)
            texts = measureColumns(m, pl, false);
        return *texts;
    };
    if (m.grows() && availWidth > 0)
        widenList(pl, allTexts(), availWidth);
    double width = 0;
    for (int c : pl.cols)
        width += pl.widths[c];
    const double smallest = floorScale(m);
    if (width > availWidth && availWidth > 0)
        pl.scale = availWidth / width;
    if (pl.scale < smallest) {
        // At the smallest text, narrower columns where the sheet would no
        // longer fit the width: the texts take more lines.
        if (availWidth > 0)
            narrowColumns(pl, allTexts().word, availWidth / smallest);
        pl.scale = smallest;
    }
    fitRows(m, pl);
    if (whole) {
        double height = pl.headerHeight;
        for (int r = 1; r <= m.rows(); ++r)
            height += pl.heights[r];
        if (height * pl.scale > availHeight && availHeight > 0 && availHeight / height >= smallest) {
            pl.scale = availHeight / height;
            paginate(m, pl, 1e300, 1e300);
        } else {
            paginate(m, pl, availHeight / pl.scale, (bottom - ContinuedTop) / pl.scale);
        }
    } else {
        paginate(m, pl, availHeight / pl.scale, availHeight / pl.scale);
    }
    for (int i = 0; i < pl.pages.size(); ++i)
        pl.tops.append(i == 0 || !whole ? top : ContinuedTop);
    return pl;
}

// What a plan depends on, cheaply read: a list printed page by page plans
// once, not once a page.
size_t signatureOf(const GridModel& m)
{
    size_t h = qHashMulti(0, m.cols(), m.rows(), m.pointSize(), m.grows());
    for (int c = 1; c <= m.cols(); ++c)
        h = qHashMulti(h, m.colWidthTwips(c), m.colHidden(c), m.caption(c));
    for (int r = 1; r <= m.rows(); ++r) {
        h = qHashMulti(h, m.rowHeightTwips(r), m.rowHidden(r));
        if (m.rowHidden(r))
            continue;
        for (int c = 1; c <= m.cols(); ++c) {
            const SheetCell& cell = m.cell(c, r);
            h = qHashMulti(h, cell.ownerCol, cell.ownerRow, cell.spanCols, cell.spanRows, cell.look.bold,
                           int(cell.look.kind), cell.look.vertical, cell.formula >= 0);
            if (!m.colHidden(c) && cell.ownerCol == 0)
                h = qHashMulti(h, m.displayText(c, r));
        }
    }
    return h;
}

struct CachedPlan {
    const GridModel* model = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool whole = false;
    size_t signature = 0;
    Plan plan;
};

const Plan& cachedPlan(const GridModel& m, int left, int top, int right, int bottom, bool whole = false)
{
    static CachedPlan last;
    const size_t signature = signatureOf(m);
    if (last.model != &m || last.left != left || last.top != top || last.right != right || last.bottom != bottom
        || last.whole != whole || last.signature != signature || !last.model) {
        last.plan = plan(m, left, top, right, bottom, whole);
        last.model = &m;
        last.left = left;
        last.top = top;
        last.right = right;
        last.bottom = bottom;
        last.whole = whole;
        last.signature = signature;
    }
    return last.plan;
}

} // namespace

int pageCount(const GridModel& model, int left, int top, int right, int bottom)
{
    return cachedPlan(model, left, top, right, bottom).pages.size();
}

namespace {

int heightOf(const Plan& pl, int page)
{
    if (page < 1 || page > pl.pages.size())
        return 0;
    double height = pl.headerHeight;
    for (int row : pl.pages.at(page - 1))
        height += pl.heights[row];
    return int(std::ceil(height * pl.scale));
}

// The lines of a cell at their place: drawn one by one as they were broken,
// aligned within the cell's room; no clipping, nothing saved and restored.
void drawLines(QPainter* p, const QRectF& rect, const QStringList& lines, Qt::Alignment align, double padX,
               double padY, double line)
{
    const QRectF inner = rect.adjusted(padX, padY, -padX, -padY);
    const double block = lines.size() * line;
    double y = inner.top() + (inner.height() - block) / 2;
    if (align & Qt::AlignTop)
        y = inner.top();
    else if (align & Qt::AlignBottom)
        y = inner.bottom() - block;
    const int across = int(align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextDontClip;
    for (const QString& text : lines) {
        if (!text.isEmpty())
            p->drawText(QRectF(inner.left(), y, inner.width(), line), across, text);
        y += line;
    }
}

void draw(const GridModel& m, const Plan& pl, QPainter* p, int left, int right, int bottom, int page,
          const std::function<void()>& beforeDrawing)
{
    if (!p || !p->device())
        return;
    if (page < 1 || page > pl.pages.size())
        return;
    if (beforeDrawing)
        beforeDrawing();
    const int top = pl.tops.at(page - 1);
    const QVector<int>& rows = pl.pages.at(page - 1);
    const double kx = p->device()->logicalDpiX() / 1440.0, ky = p->device()->logicalDpiY() / 1440.0;
    const double s = pl.scale;

    QHash<int, double> colX, rowY;
    double x = 0;
    for (int c : pl.cols) {
        colX.insert(c, x);
        x += pl.widths[c];
    }
    double y = pl.headerHeight;
    for (int r : rows) {
        rowY.insert(r, y);
        y += pl.heights[r];
    }
    // Twips of the unscaled sheet to device pixels.
    auto device = [&](double tx, double ty, double tw, double th) {
        return QRectF((left + tx * s) * kx, (top + ty * s) * ky, tw * s * kx, th * s * ky);
    };
    const double padX = PaddingAcross * s * kx, padY = PaddingDown / 2 * s * ky, line = pl.lineHeight * s * ky;
    QFont plain = m.font(false), bold = m.font(true);
    plain.setPointSizeF(m.pointSize() * s);
    bold.setPointSizeF(m.pointSize() * s);
    const QPen gridPen(QColor(64, 64, 64), 0), textPen(Qt::black);
    const QColor white = colourFromBgr(CellWhite);
    bool boldSet = false;
    p->setFont(plain);

    p->save();
    p->setClipRect(QRectF(left * kx, top * ky, (right - left) * kx, (bottom - top) * ky));
    p->setBrush(Qt::NoBrush);
    // The backs first, then the texts, then the lines: each drawn once with
    // the painter set up once.
    struct Placed {
        QRectF rect;
        const SheetCell* cell;
        int col, row;
    };
    QVector<Placed> placed;
    placed.reserve(rows.size() * pl.cols.size());
    QSet<qint64> drawn;
    for (int r : rows) {
        for (int c : pl.cols) {
            int oc = c, orow = r;
            m.owner(oc, orow);
            const qint64 key = keyOf(oc, orow);
            if (drawn.contains(key))
                continue;
            drawn.insert(key);
            const SheetCell& cell = m.cell(oc, orow);
            double cx = -1, cw = 0, cy = -1, ch = 0;
            for (int k = oc; k < oc + cell.spanCols; ++k)
                if (colX.contains(k)) {
                    cx = cx < 0 ? colX.value(k) : qMin(cx, colX.value(k));
                    cw += pl.widths[k];
                }
            for (int k = orow; k < orow + cell.spanRows; ++k)
                if (rowY.contains(k)) {
                    cy = cy < 0 ? rowY.value(k) : qMin(cy, rowY.value(k));
                    ch += pl.heights[k];
                }
            if (cx < 0 || cy < 0)
                continue;
            placed.append({device(cx, cy, cw, ch), &cell, oc, orow});
        }
    }
    const QRectF header = device(0, 0, x, pl.headerHeight);
    if (pl.headerHeight > 0)
        p->fillRect(header, colourFromBgr(HeaderGrey));
    for (const Placed& cell : placed) {
        const QColor back = colourFromBgr(cell.cell->look.back);
        if (back != white)
            p->fillRect(cell.rect, back);
    }
    p->setPen(textPen);
    if (pl.headerHeight > 0)
        for (int i = 0; i < pl.cols.size(); ++i) {
            const int c = pl.cols.at(i);
            drawLines(p, device(colX.value(c), 0, pl.widths[c], pl.headerHeight), pl.captions.value(i),
                      Qt::AlignCenter, padX, padY, line);
        }
    for (const Placed& cell : placed) {
        const CellLook& look = cell.cell->look;
        const QRectF& rect = cell.rect;
        if (rect.width() <= 0 || rect.height() <= 0)
            continue;
        if (look.bold != boldSet) {
            p->setFont(look.bold ? bold : plain);
            boldSet = look.bold;
        }
        if (look.kind == CellKind::Check) {
            // A small box, with the letter X in it when ticked.
            const double side = qMin(qMin(rect.width(), rect.height()) - padX, line);
            const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
            p->drawRect(box);
            if (m.text(cell.col, cell.row) == QLatin1String("1"))
                p->drawText(box, Qt::AlignCenter | Qt::TextDontClip, QStringLiteral("X"));
            continue;
        }
        // A row lower than a line of text (a thin separator row) shows none
        // of its text rather than the halves of its letters.
        if ((look.vertical ? rect.width() : rect.height()) < line * 0.999)
            continue;
        const auto lines = pl.lines.constFind(keyOf(cell.col, cell.row));
        if (lines == pl.lines.constEnd())
            continue;
        if (look.vertical) {
            // Turned a quarter to the left, read from the bottom upwards: its
            // lines run along the cell's height.
            p->save();
            p->translate(rect.left(), rect.bottom());
            p->rotate(-90);
            const Qt::Alignment along = (look.alignment & Qt::AlignHCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
            drawLines(p, QRectF(0, 0, rect.height(), rect.width()), *lines, along | Qt::AlignVCenter, padX, padY,
                      line);
            p->restore();
            continue;
        }
        drawLines(p, rect, *lines, GridModel::alignmentOf(look), padX, padY, line);
    }
    p->setPen(gridPen);
    if (pl.headerHeight > 0)
        for (int c : pl.cols)
            p->drawRect(device(colX.value(c), 0, pl.widths[c], pl.headerHeight));
    for (const Placed& cell : placed)
        p->drawRect(cell.rect);
    p->restore();
}

} // namespace

int pageHeight(const GridModel& model, int left, int top, int right, int bottom, int page)
{
    return heightOf(cachedPlan(model, left, top, right, bottom), page);
}

void drawPage(const GridModel& m, QPainter* p, int left, int top, int right, int bottom, int page,
              const std::function<void()>& beforeDrawing)
{
    draw(m, cachedPlan(m, left, top, right, bottom), p, left, right, bottom, page, beforeDrawing);
}

int wholeHeight(const GridModel& model, int left, int top, int right, int bottom)
{
    const Plan& pl = cachedPlan(model, left, top, right, bottom, true);
    return pl.pages.size() > 1 ? heightOf(pl, pl.pages.size()) : heightOf(pl, 1);
}

int wholeBottom(const GridModel& model, int left, int top, int right, int bottom)
{
    const Plan& pl = cachedPlan(model, left, top, right, bottom, true);
    return (pl.tops.isEmpty() ? top : pl.tops.last()) + wholeHeight(model, left, top, right, bottom);
}

int wholePages(const GridModel& model, int left, int top, int right, int bottom)
{
    return cachedPlan(model, left, top, right, bottom, true).pages.size();
}

void drawWhole(const GridModel& m, QPainter* p, int left, int top, int right, int bottom,
               const std::function<void()>& beforeDrawing, const std::function<void()>& newPage)
{
    const Plan pl = cachedPlan(m, left, top, right, bottom, true);
    for (int page = 1; page <= pl.pages.size(); ++page) {
        if (page > 1 && newPage)
            newPage();
        draw(m, pl, p, left, right, bottom, page, beforeDrawing);
    }
}

} // namespace GridPrint
