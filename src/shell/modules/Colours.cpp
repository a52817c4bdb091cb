/*
 * Converts between 0x00BBGGRR values and QColor. It also keeps a widget's colour as a property
 * beside its style sheet, so BackColour returns the exact value given, ButtonFaceColour included.
 */
#include "shell/modules/Colours.h"

#include <QApplication>
#include <QPalette>

QColor colourFromBgr(Bgr value)
{
    if (value == ButtonFaceColour)
        return QApplication::palette().color(QPalette::Button);
    // Red is the low byte: UnbalancedRed, 255, gives QColor(255, 0, 0).
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

Bgr bgrFromColour(const QColor& colour)
{
    return Bgr(colour.red()) | (Bgr(colour.green()) << 8) | (Bgr(colour.blue()) << 16);
}

#include <QWidget>

void SetBackColour(QWidget* button, Bgr colour)
{
    button->setProperty("backColour", QVariant::fromValue<quint32>(colour));
    if (colour == ButtonFaceColour) {
        button->setStyleSheet(QString());
        return;
    }
    const QColor c = colourFromBgr(colour);
    button->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
}

Bgr BackColour(const QWidget* button)
{
    const QVariant v = button->property("backColour");
    return v.isValid() ? v.value<quint32>() : ButtonFaceColour;
}
