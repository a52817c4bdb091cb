/*
 * Paints the four message-box icons in code at start-up and keeps each one as the pixmap of a
 * child label named after the icon, so other code fetches it by object name. instance() creates
 * the parentless holder window on its first call. The constructor paints every icon once through
 * the drawing helpers and stores it with addPicture, and picture() later finds the label again by
 * that name. The two computer-screen icons share drawScreen, which paints the monitor and then
 * hands the same painter to a callback that draws what appears on the screen.
 */
#include "shell/windows/frmImages.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtMath>
#include <functional>

namespace {

// Every icon starts from a 32 by 32 transparent pixmap, so anything left unpainted shows the
// message box's background.
QPixmap canvas()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A note pad with a writing hand.
QPixmap drawMessage()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 255, 192));
    p.drawRect(4, 5, 18, 24);
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(4, 3, 18, 4);
    p.setPen(QPen(QColor(0, 0, 160), 1));
    for (int y = 11; y <= 25; y += 4)
        p.drawLine(7, y, 18, y);
    // the hand holding a pencil
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(240, 200, 160));
    p.drawEllipse(QRectF(18, 17, 11, 9));
    p.setPen(QPen(QColor(200, 120, 0), 2));
    p.drawLine(QPointF(17, 23), QPointF(26, 13));
    return pixmap;
}

// The monitor is painted first and `onScreen` runs last with the same painter and pen state, so
// whatever it draws lies on top of the frame and may overlap it, as the question bubble does at
// the top edge.
QPixmap drawScreen(const std::function<void(QPainter&)>& onScreen)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(2, 4, 26, 19);
    p.setBrush(QColor(0, 96, 160));
    p.drawRect(5, 7, 20, 13);
    p.setBrush(QColor(160, 160, 160));
    p.drawRect(10, 24, 10, 3);
    p.drawRect(6, 27, 18, 3);
    // The painter is still active here and ends when `p` goes out of scope, after the callback has
    // drawn.
    onScreen(p);
    return pixmap;
}

// A computer screen with a question mark in a speech bubble.
QPixmap drawQuestion()
{
    return drawScreen([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(13, 1, 17, 13));
        QPolygonF tail({QPointF(16, 11), QPointF(13, 17), QPointF(20, 13)});
        p.drawPolygon(tail);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(QColor(0, 0, 192));
        p.drawText(QRectF(13, 1, 17, 13), Qt::AlignCenter, QStringLiteral("?"));
    });
}

// A red starburst with an exclamation mark.
QPixmap drawStop()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    // There are 24 points with radii alternating 15 and 10, at angle steps of pi/12, which gives
    // 12 outer tips around (16,16). For example, i = 0 gives radius 15 at angle 0, which is
    // (31,16), and i = 1 gives radius 10 at 15 degrees, which is about (25.7,18.6).
    for (int i = 0; i < 24; ++i) {
        const double radius = (i % 2) ? 10.0 : 15.0;
        const double angle = i * M_PI / 12.0;
        star << QPointF(16 + radius * qCos(angle), 16 + radius * qSin(angle));
    }
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QColor(230, 0, 0));
    p.drawPolygon(star);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14.5, 7, 3, 12));
    p.drawEllipse(QRectF(14.5, 21, 3, 3));
    return pixmap;
}

// A computer screen with a face sticking out its tongue.
QPixmap drawError()
{
    return drawScreen([](QPainter& p) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(QRectF(9, 7, 12, 12));
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(12, 10, 2, 2));
        p.drawEllipse(QRectF(16, 10, 2, 2));
        p.drawLine(QPointF(12, 15), QPointF(18, 15));
        p.setBrush(QColor(230, 60, 80));
        p.drawEllipse(QRectF(14, 15, 4, 5));
    });
}

} // namespace

frmImages& frmImages::instance()
{
    // QPointer becomes null when the window is destroyed, so a later call builds and paints a new
    // store instead of returning a dangling reference.
    static QPointer<frmImages> store;
    if (!store)
        store = new frmImages;
    return *store;
}

frmImages::frmImages() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmImages"));
    setWindowTitle(QStringLiteral("Images"));
    addPicture(QStringLiteral("picmessage"), drawMessage());
    addPicture(QStringLiteral("picQuestion"), drawQuestion());
    addPicture(QStringLiteral("picStop"), drawStop());
    addPicture(QStringLiteral("picError"), drawError());
}

// The label is a child of this window, so the window owns and deletes it, and the object name is
// the key that picture() searches for.
QLabel* frmImages::addPicture(const QString& name, const QPixmap& pixmap)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    return label;
}

QPixmap frmImages::picture(const QString& name) const
{
    // A name with no label gives a null QPixmap rather than failing.
    const auto* label = findChild<QLabel*>(name);
    return label ? label->pixmap() : QPixmap();
}
