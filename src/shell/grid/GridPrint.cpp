#include "shell/grid/GridPrint.h"

#include "shell/grid/GridModel.h"

#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <cmath>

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
    // On paper, a line of text longer than its cell is printed smaller so
    // that the whole of it shows; the screen keeps the size and shows the
    // whole text as the cell's tooltip.
    if (!widget && !text.isEmpty() && oneLine(look, text)) {
        const double wide = fm.horizontalAdvance(text), room = roomAcross(rect, padding);
        if (wide > room && room > 0) {
            QFont smaller = font;
            smaller.setPointSizeF(font.pointSizeF() * room / wide * 0.98);
            p->setFont(smaller);
        }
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

struct Plan {
    double scale = 1;
    QVector<int> cols;              // the columns printed
    QVector<QVector<int>> pages;    // the rows of each printed page
    int headerHeight = 0;           // the row of column captions, on every page
};

// whole: every row on one printed page, the sheet scaled down to fit the
// rectangle's height as well as its width.
Plan plan(const GridModel& m, int left, int top, int right, int bottom, bool whole = false)
{
    Plan pl;
    int width = 0;
    for (int c = 1; c <= m.cols(); ++c)
        if (!m.colHidden(c)) {
            pl.cols.append(c);
            width += m.colWidthTwips(c);
        }
    const int availWidth = right - left, availHeight = bottom - top;
    if (width > availWidth && availWidth > 0)
        pl.scale = double(availWidth) / width;
    bool captions = false;
    for (int c : pl.cols)
        captions = captions || !m.caption(c).isEmpty();
    pl.headerHeight = captions ? m.captionHeightTwips() : 0;
    if (whole) {
        QVector<int> rows;
        double height = pl.headerHeight;
        for (int r = 1; r <= m.rows(); ++r)
            if (!m.rowHidden(r)) {
                rows.append(r);
                height += m.rowHeightTwips(r);
            }
        if (height * pl.scale > availHeight && availHeight > 0)
            pl.scale = availHeight / height;
        if (!rows.isEmpty())
            pl.pages.append(rows);
        return pl;
    }
    const double pageHeight = availHeight / pl.scale - pl.headerHeight;

    // Units of rows that a span joins; a unit is kept on one page when it fits.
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
    auto add = [&](int row) {
        const int h = m.rowHeightTwips(row);
        if (!page.isEmpty() && used + h > pageHeight) {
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
            h += m.rowHeightTwips(row);
        if (!page.isEmpty() && used + h > pageHeight && h <= pageHeight) {
            pl.pages.append(page);
            page.clear();
            used = 0;
        }
        for (int row : unit)
            add(row);
    }
    if (!page.isEmpty())
        pl.pages.append(page);
    return pl;
}

} // namespace

int pageCount(const GridModel& model, int left, int top, int right, int bottom)
{
    return plan(model, left, top, right, bottom).pages.size();
}

namespace {

int heightOf(const GridModel& model, const Plan& pl, int page)
{
    if (page < 1 || page > pl.pages.size())
        return 0;
    double height = pl.headerHeight;
    for (int row : pl.pages.at(page - 1))
        height += model.rowHeightTwips(row);
    return int(std::ceil(height * pl.scale));
}

void draw(const GridModel& m, const Plan& pl, QPainter* p, int left, int top, int right, int bottom, int page,
          const std::function<void()>& beforeDrawing)
{
    if (!p || !p->device())
        return;
    if (page < 1 || page > pl.pages.size())
        return;
    if (beforeDrawing)
        beforeDrawing();
    const QVector<int>& rows = pl.pages.at(page - 1);
    const double kx = p->device()->logicalDpiX() / 1440.0, ky = p->device()->logicalDpiY() / 1440.0;
    const double s = pl.scale;

    QHash<int, double> colX, rowY;
    double x = 0;
    for (int c : pl.cols) {
        colX.insert(c, x);
        x += m.colWidthTwips(c);
    }
    double y = pl.headerHeight;
    for (int r : rows) {
        rowY.insert(r, y);
        y += m.rowHeightTwips(r);
    }
    // Twips of the unscaled sheet to device pixels.
    auto device = [&](double tx, double ty, double tw, double th) {
        return QRectF((left + tx * s) * kx, (top + ty * s) * ky, tw * s * kx, th * s * ky);
    };
    const double padding = 30 * s * kx;
    const QPen gridPen(QColor(64, 64, 64), 0);

    p->save();
    p->setClipRect(QRectF(left * kx, top * ky, (right - left) * kx, (bottom - top) * ky));
    if (pl.headerHeight > 0) {
        CellLook look;
        look.back = HeaderGrey;
        look.alignment = Qt::AlignCenter;
        for (int c : pl.cols) {
            const QRectF r = device(colX.value(c), 0, m.colWidthTwips(c), pl.headerHeight);
            QFont f = m.font(false);
            f.setPointSizeF(m.pointSize() * s);
            PaintCell(p, r, look, m.caption(c), false, f, padding);
            p->setPen(gridPen);
            p->drawRect(r);
        }
    }
    QSet<qint64> drawn;
    for (int r : rows) {
        for (int c : pl.cols) {
            int oc = c, orow = r;
            m.owner(oc, orow);
            const qint64 key = qint64(orow) * 100000 + oc;
            if (drawn.contains(key))
                continue;
            drawn.insert(key);
            const SheetCell& cell = m.cell(oc, orow);
            double cx = -1, cw = 0, cy = -1, ch = 0;
            for (int k = oc; k < oc + cell.spanCols; ++k)
                if (colX.contains(k)) {
                    cx = cx < 0 ? colX.value(k) : qMin(cx, colX.value(k));
                    cw += m.colWidthTwips(k);
                }
            for (int k = orow; k < orow + cell.spanRows; ++k)
                if (rowY.contains(k)) {
                    cy = cy < 0 ? rowY.value(k) : qMin(cy, rowY.value(k));
                    ch += m.rowHeightTwips(k);
                }
            if (cx < 0 || cy < 0)
                continue;
            const QRectF rect = device(cx, cy, cw, ch);
            QFont f = m.font(cell.look.bold);
            f.setPointSizeF(m.pointSize() * s);
            PaintCell(p, rect, cell.look, m.displayText(oc, orow), m.text(oc, orow) == QLatin1String("1"), f,
                      padding);
            p->setPen(gridPen);
            p->setBrush(Qt::NoBrush);
            p->drawRect(rect);
        }
    }
    p->restore();
}

} // namespace

int pageHeight(const GridModel& model, int left, int top, int right, int bottom, int page)
{
    return heightOf(model, plan(model, left, top, right, bottom), page);
}

void drawPage(const GridModel& m, QPainter* p, int left, int top, int right, int bottom, int page,
              const std::function<void()>& beforeDrawing)
{
    draw(m, plan(m, left, top, right, bottom), p, left, top, right, bottom, page, beforeDrawing);
}

int wholeHeight(const GridModel& model, int left, int top, int right, int bottom)
{
    return heightOf(model, plan(model, left, top, right, bottom, true), 1);
}

void drawWhole(const GridModel& m, QPainter* p, int left, int top, int right, int bottom,
               const std::function<void()>& beforeDrawing)
{
    draw(m, plan(m, left, top, right, bottom, true), p, left, top, right, bottom, 1, beforeDrawing);
}

} // namespace GridPrint
