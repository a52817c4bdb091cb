#pragma once
// Colours are written blue-green-red, as the survey documents give them:
// 0x00BBGGRR. ButtonFaceColour is the system's button face.
#include <QColor>
#include <QtGlobal>

using Bgr = quint32;

constexpr Bgr UnsavedYellow = 0xFFFF;
constexpr Bgr BalancedGreen = 65280;
constexpr Bgr UnbalancedRed = 255;
constexpr Bgr ButtonFaceColour = 0x8000000F;
constexpr Bgr HeaderGrey = 0xDFDFDF;
constexpr Bgr CellWhite = 0xFFFFFF;
constexpr Bgr DarkRed = 0x000080;

// The QColor of a blue-green-red value; system colours map to the palette.
QColor colourFromBgr(Bgr value);
// The blue-green-red value of a QColor (never a system colour).
Bgr bgrFromColour(const QColor& colour);

class QWidget;
// A button's back colour (the pages' unsaved flag is their Save button's colour).
void SetBackColour(QWidget* button, Bgr colour);
Bgr BackColour(const QWidget* button);
