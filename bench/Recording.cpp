/*
 * Recording is a paint device whose engine does not rasterize anything. Instead it turns each draw
 * call into a DrawnItem stamped with the current page and with the pen, brush and transform last
 * passed in through updateState. replay() sends those items back through a real QPainter, calling
 * newPage to catch up with each item's page number. metric() answers with the values of the `like`
 * device, so code that lays out pages measures them as it would on the printer.
 */
#include "Recording.h"

#include <QPaintEngine>
#include <QPainter>

class Recording::Engine : public QPaintEngine {
public:
    // AllFeatures tells QPainter that every operation is supported, so calls arrive here as they
    // were made rather than emulated.
    explicit Engine(Recording& recording) : QPaintEngine(AllFeatures), mRecording(recording) {}
    // begin and end do nothing and always succeed; items from later painting are appended to the
    // same list.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Only the parts of the state flagged dirty are copied, so each member holds what the next
    // draw call uses.
    void updateState(const QPaintEngineState& state) override
    {
        const DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            mPen = state.pen();
        if (dirty & DirtyBrush)
            mBrush = state.brush();
        if (dirty & DirtyFont)
            mFont = state.font();
        if (dirty & DirtyTransform)
            mTransform = state.transform();
    }

    // The font comes from the text item itself, not from mFont.
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        DrawnItem item = next(DrawnItem::Text);
        item.font = textItem.font();
        item.at = p;
        item.text = textItem.text();
        keep(std::move(item));
    }
    void drawLines(const QLineF* lines, int count) override
    {
        DrawnItem item = next(DrawnItem::Lines);
        item.lines = QVector<QLineF>(lines, lines + count);
        keep(std::move(item));
    }
    void drawRects(const QRectF* rects, int count) override
    {
        DrawnItem item = next(DrawnItem::Rects);
        // White on white paper draws nothing: a frame alone, or nothing.
        if (item.brush.style() == Qt::SolidPattern && item.brush.color() == Qt::white)
            item.brush = Qt::NoBrush;
        if (item.brush.style() == Qt::NoBrush && item.pen.style() == Qt::NoPen)
            return;
        item.rects = QVector<QRectF>(rects, rects + count);
        keep(std::move(item));
    }
    void drawPath(const QPainterPath& path) override
    {
        DrawnItem item = next(DrawnItem::Path);
        item.path = path;
        keep(std::move(item));
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        DrawnItem item = next(DrawnItem::Polygon);
        item.polygon = QPolygonF(QVector<QPointF>(points, points + count));
        // A polyline is never filled, yet replay draws it with drawPolygon, so the brush is
        // cleared to keep it an outline.
        if (mode == PolylineMode)
            item.brush = Qt::NoBrush;
        keep(std::move(item));
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override
    {
        DrawnItem item = next(DrawnItem::Pixmap);
        item.target = target;
        item.pixmap = pixmap;
        item.source = source;
        keep(std::move(item));
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override
    {
        // Images are stored as pixmaps, so replay needs only one picture case.
        drawPixmap(target, QPixmap::fromImage(image, flags), source);
    }

private:
    DrawnItem next(DrawnItem::Kind kind) const
    {
        DrawnItem item;
        item.kind = kind;
        item.page = mRecording.mPage;
        item.transform = mTransform;
        item.pen = mPen;
        item.brush = mBrush;
        return item;
    }
    void keep(DrawnItem&& item) { mRecording.mItems.push_back(std::move(item)); }

    Recording& mRecording;
    QPen mPen;
    QBrush mBrush;
    QFont mFont;
    QTransform mTransform;
};

// The engine keeps a reference to this Recording; the Recording owns it, so the engine cannot
// outlive it.
Recording::Recording(const QPaintDevice& like) : mLike(like), mEngine(std::make_unique<Engine>(*this)) {}

Recording::~Recording() = default;

QPaintEngine* Recording::paintEngine() const
{
    return mEngine.get();
}

int Recording::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth: return mLike.width();
    case PdmHeight: return mLike.height();
    case PdmWidthMM: return mLike.widthMM();
    case PdmHeightMM: return mLike.heightMM();
    case PdmNumColors: return mLike.colorCount();
    case PdmDepth: return mLike.depth();
    case PdmDpiX: return mLike.logicalDpiX();
    case PdmDpiY: return mLike.logicalDpiY();
    case PdmPhysicalDpiX: return mLike.physicalDpiX();
    case PdmPhysicalDpiY: return mLike.physicalDpiY();
    case PdmDevicePixelRatio: return int(mLike.devicePixelRatio());
    // The plain ratio is truncated to an int; the scaled metric keeps fractional ratios such as
    // 1.5 by multiplying by devicePixelRatioFScale().
    case PdmDevicePixelRatioScaled: return int(mLike.devicePixelRatio() * devicePixelRatioFScale());
    default: return QPaintDevice::metric(metric);
    }
}

int Recording::count(DrawnItem::Kind kind) const
{
    int n = 0;
    for (const DrawnItem& item : mItems)
        if (item.kind == kind)
            n += kind == DrawnItem::Lines ? int(item.lines.size()) : kind == DrawnItem::Rects ? int(item.rects.size()) : 1;
    return n;
}

void Recording::replay(QPainter& painter, const std::function<void()>& newPage, const QStringList& from,
                       const QStringList& to) const
{
    int page = 0;
    for (const DrawnItem& item : mItems) {
        // Items are stored in page order. An item on page 2 reached from page 0 triggers two
        // newPage calls.
        for (; page < item.page; ++page)
            newPage();
        // State is set only when it differs, avoiding redundant state changes on the target
        // engine.
        if (painter.transform() != item.transform)
            painter.setTransform(item.transform);
        if (painter.pen() != item.pen)
            painter.setPen(item.pen);
        if (painter.brush() != item.brush)
            painter.setBrush(item.brush);
        switch (item.kind) {
        case DrawnItem::Text: {
            if (painter.font() != item.font)
                painter.setFont(item.font);
            QString text = item.text;
            // from and to are paired by index, and extra entries in the longer list are ignored.
            // Pairs are applied in order, so later pairs see the results of earlier ones.
            for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
                if (text.contains(from.at(i)))
                    text.replace(from.at(i), to.at(i));
            painter.drawText(item.at, text);
            break;
        }
        case DrawnItem::Lines: painter.drawLines(item.lines); break;
        case DrawnItem::Rects: painter.drawRects(item.rects); break;
        case DrawnItem::Path: painter.drawPath(item.path); break;
        case DrawnItem::Polygon: painter.drawPolygon(item.polygon); break;
        case DrawnItem::Pixmap: painter.drawPixmap(item.target, item.pixmap, item.source); break;
        }
    }
    // Trailing pages with no items are still started, so the replayed page count matches pages().
    for (; page < mPage; ++page)
        newPage();
}
