#pragma once
// The small controls the shell windows are made of, each created with its
// name: its objectName, by which handlers and tests find it, and its
// accessible name, by which assistive technology knows it. Its caption or
// text is its accessible description.
#include "shell/modules/Colours.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QWidget;

// Gives a control its name (objectName and accessible name) and, when not
// empty, its accessible description.
void NameControl(QWidget* control, const QString& name, const QString& description = QString());

// A push button; Enter presses it while it has the focus.
QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent);
QLabel* NamedLabel(const QString& text, const QString& name, QWidget* parent);
// A label whose text wraps onto further lines.
QLabel* WrappedLabel(const QString& text, const QString& name, QWidget* parent);
QCheckBox* NamedCheckBox(const QString& caption, const QString& name, QWidget* parent);
// An option button (one of a group that excludes each other).
QRadioButton* NamedOption(const QString& caption, const QString& name, QWidget* parent);
// A text box.
QLineEdit* NamedTextBox(const QString& name, QWidget* parent);
// A frame with a title (none when `title` is empty).
QGroupBox* NamedGroupBox(const QString& title, const QString& name, QWidget* parent);
// A picture of fixed size: the size of `picture`.
QLabel* PictureLabel(const QPixmap& picture, const QString& name, QWidget* parent);

// The control's own font, made bold.
void SetBold(QWidget* control);
// The colour of the control's text.
void SetTextColour(QWidget* control, Bgr colour);
