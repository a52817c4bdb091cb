/*
 * Paints the two shell pictures, each onto a new pixmap of fixed pixel size. One is a horizontal
 * gradient banner with a gold band, a building and two lines of white text. The other is a
 * vertical sky gradient with a sun, a lawn, a larger building and an open book. Both use
 * drawBuilding, which places every part as a fraction of the box it is given.
 */
#include "shell/windows/Pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A stylised college building: steps, columns and a pediment.
void drawBuilding(QPainter& p, const QRectF& box, const QColor& stone, const QColor& shadow)
{
    // The parts stack down the box height: roof 0 to 0.32, beam 0.32 to 0.40, columns 0.40 to
    // 0.84, then steps 0.84 to 0.92 and 0.92 to 1.00, filling the box exactly.
    const double w = box.width(), h = box.height();
    const double x = box.left(), y = box.top();
    p.setPen(QPen(shadow, 1));
    p.setBrush(stone);
    QPainterPath roof;
    roof.moveTo(x, y + h * 0.32);
    roof.lineTo(x + w / 2, y);
    roof.lineTo(x + w, y + h * 0.32);
    roof.closeSubpath();
    p.drawPath(roof);
    p.drawRect(QRectF(x + w * 0.04, y + h * 0.32, w * 0.92, h * 0.08));
    const int columns = 5;
    // Five column centres run from 0.08 to 0.92 of the width, so gap = 0.84 / 4 = 0.21. Each
    // column is 0.06 wide and drawn from its centre minus 0.03.
    const double gap = w * 0.84 / (columns - 1);
    for (int i = 0; i < columns; ++i)
        p.drawRect(QRectF(x + w * 0.08 + i * gap - w * 0.03, y + h * 0.40, w * 0.06, h * 0.44));
    p.drawRect(QRectF(x, y + h * 0.84, w, h * 0.08));
    // The bottom step overhangs the box by 0.04 of the width on each side. In the banner (x 22, w
    // 84) it runs from 18.64 to 109.36.
    p.drawRect(QRectF(x - w * 0.04, y + h * 0.92, w * 1.08, h * 0.08));
}

} // namespace

QPixmap BannerPicture()
{
    // A new pixmap's contents are uninitialised; the gradient fill over its whole rect sets every
    // pixel.
    QPixmap pixmap(850, 97);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 850, 0);
    sky.setColorAt(0, QColor(0, 51, 102));
    sky.setColorAt(0.6, QColor(0, 102, 153));
    sky.setColorAt(1, QColor(153, 204, 204));
    p.fillRect(pixmap.rect(), sky);
    // A band of gold along the bottom edge.
    p.fillRect(QRect(0, 89, 850, 8), QColor(230, 170, 30));
    drawBuilding(p, QRectF(22, 12, 84, 70), QColor(245, 240, 225), QColor(90, 80, 60));
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(130, 10, 700, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("EKZ ANNUAL SURVEY 2012"));
    QFont subtitle(QStringLiteral("Arial"));
    subtitle.setPixelSize(16);
    p.setFont(subtitle);
    p.drawText(QRect(130, 50, 700, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Public vocational colleges: campus survey capture"));
    return pixmap;
}

QPixmap AboutPicture()
{
    QPixmap pixmap(424, 314);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 314);
    sky.setColorAt(0, QColor(120, 170, 220));
    sky.setColorAt(0.7, QColor(215, 230, 245));
    sky.setColorAt(1, QColor(215, 230, 245));
    p.fillRect(pixmap.rect(), sky);
    // Sun and lawn.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 70));
    p.drawEllipse(QPointF(350, 60), 30, 30);
    p.setBrush(QColor(90, 150, 70));
    p.drawRect(QRectF(0, 250, 424, 64));
    drawBuilding(p, QRectF(92, 70, 240, 184), QColor(245, 240, 225), QColor(90, 80, 60));
    // An open book in the lawn.
    p.setPen(QPen(QColor(60, 40, 20), 1.5));
    p.setBrush(Qt::white);
    QPainterPath left, right;
    left.moveTo(212, 296);
    left.quadTo(186, 282, 160, 288);
    left.lineTo(160, 268);
    left.quadTo(186, 262, 212, 276);
    left.closeSubpath();
    right.moveTo(212, 296);
    right.quadTo(238, 282, 264, 288);
    right.lineTo(264, 268);
    right.quadTo(238, 262, 212, 276);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    return pixmap;
}
