#pragma once
// The small controls the shell windows are made of, each created with its
// name (its objectName, by which handlers and tests find it).
#include "shell/modules/Colours.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

// A push button; Enter presses it while it has the focus.
QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent);
QLabel* NamedLabel(const QString& text, const QString& name, QWidget* parent);
// A label whose text wraps onto further lines.
QLabel* WrappedLabel(const QString& text, const QString& name, QWidget* parent);
// A frame with a title (none when `title` is empty).
QGroupBox* NamedGroupBox(const QString& title, const QString& name, QWidget* parent);
// A picture of fixed size: the size of `picture`.
QLabel* PictureLabel(const QPixmap& picture, const QString& name, QWidget* parent);

// The control's own font, made bold.
void SetBold(QWidget* control);
// The colour of the control's text.
void SetTextColour(QWidget* control, Bgr colour);
