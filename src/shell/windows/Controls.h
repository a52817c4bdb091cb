#pragma once
// The small controls the windows are made of, each created with its name:
// its objectName, by which handlers and tests find it.
//
// Assistive technology knows a control by the words a person sees, never by
// its name: a button, check box, option, frame or label by its caption; a
// box or list without one by the text of the label that names it on screen
// (the label's buddy, LabelText) or, where no label names it, by a short
// phrase (SpeakAs); a grid by its table's caption (SheetLayout::tableCaption).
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

// Gives a control its name (its objectName).
void NameControl(QWidget* control, const QString& name);
// The words assistive technology knows a control by that shows no caption
// and that no label names on screen.
void SpeakAs(QWidget* control, const QString& words);
// The text of the label (of the same window) whose buddy is `control`,
// without its mnemonic marks; empty when no label names it.
QString LabelText(const QWidget* control);
// What assistive technology calls a control without a caption: the words
// given with SpeakAs, else LabelText.
QString SpokenName(const QWidget* control);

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
