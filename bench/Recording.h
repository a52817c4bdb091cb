#pragma once
// What a print job draws, recorded once and drawn again with plain QPainter
// calls: the floor a print is measured against. The recording keeps each
// text with its font and place, each line, each filled or framed rectangle,
// path and picture, page by page, and nothing of how the program got there
// (no saved, clipped or restored painter state); a white fill on white paper
// draws nothing and is left out.
#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <QVector>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;

struct DrawnItem {
    enum Kind { Text, Lines, Rects, Path, Polygon, Pixmap };
    Kind kind = Text;
    int page = 0;
    QTransform transform;
    QPen pen;
    QBrush brush;
    QFont font;
    QPointF at;
    QString text;
    QVector<QLineF> lines;
    QVector<QRectF> rects;
    QPainterPath path;
    QPolygonF polygon;
    QPixmap pixmap;
    QRectF target, source;
};

// A paint device with the metrics of `like` (the printer's page) that keeps
// what is drawn on it. newPage() starts the next page.
class Recording : public QPaintDevice {
public:
    explicit Recording(const QPaintDevice& like);
    ~Recording() override;
    QPaintEngine* paintEngine() const override;
    void newPage() { ++mPage; }
    int pages() const { return mPage + 1; }
    const QVector<DrawnItem>& items() const { return mItems; }
    // Counts for a report: texts, lines, filled rectangles, other items.
    int count(DrawnItem::Kind kind) const;

    // Draws the recorded pages with `painter` (begun on a device like the
    // one recorded for), `first` as page 0, calling `newPage` between pages;
    // in every text `from` is replaced by `to` (a record's own ID and name).
    void replay(QPainter& painter, const std::function<void()>& newPage, const QStringList& from = {},
                const QStringList& to = {}) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    const QPaintDevice& mLike;
    std::unique_ptr<Engine> mEngine;
    QVector<DrawnItem> mItems;
    int mPage = 0;
};
