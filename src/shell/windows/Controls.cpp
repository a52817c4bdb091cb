#include "shell/windows/Controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

void NameControl(QWidget* control, const QString& name, const QString& description)
{
    control->setObjectName(name);
    control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

namespace {

// A control made with its caption (or text) and its name.
template <class Control>
Control* captioned(const QString& caption, const QString& name, QWidget* parent)
{
    auto* control = new Control(caption, parent);
    NameControl(control, name, caption);
    return control;
}

} // namespace

QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = captioned<QPushButton>(caption, name, parent);
    // Enter presses the button that has the focus, as Space does, in every
    // window (not only in dialogs).
    button->setAutoDefault(true);
    return button;
}

QLabel* NamedLabel(const QString& text, const QString& name, QWidget* parent)
{
    return captioned<QLabel>(text, name, parent);
}

QLabel* WrappedLabel(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* label = NamedLabel(text, name, parent);
    label->setWordWrap(true);
    return label;
}

QGroupBox* NamedGroupBox(const QString& title, const QString& name, QWidget* parent)
{
    return captioned<QGroupBox>(title, name, parent);
}

QCheckBox* NamedCheckBox(const QString& caption, const QString& name, QWidget* parent)
{
    return captioned<QCheckBox>(caption, name, parent);
}

QRadioButton* NamedOption(const QString& caption, const QString& name, QWidget* parent)
{
    return captioned<QRadioButton>(caption, name, parent);
}

QLineEdit* NamedTextBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    NameControl(box, name);
    return box;
}

QLabel* PictureLabel(const QPixmap& picture, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    NameControl(label, name);
    label->setPixmap(picture);
    label->setFixedSize(picture.deviceIndependentSize().toSize());
    return label;
}

void SetBold(QWidget* control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

void SetTextColour(QWidget* control, Bgr colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colourFromBgr(colour));
    control->setPalette(palette);
}
