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

QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    NameControl(button, name, caption);
    // Enter presses the button that has the focus, as Space does, in every
    // window (not only in dialogs).
    button->setAutoDefault(true);
    return button;
}

QLabel* NamedLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    NameControl(label, name, text);
    return label;
}

QLabel* WrappedLabel(const QString& text, const QString& name, QWidget* parent)
{
    QLabel* label = NamedLabel(text, name, parent);
    label->setWordWrap(true);
    return label;
}

QGroupBox* NamedGroupBox(const QString& title, const QString& name, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    NameControl(box, name, title);
    return box;
}

QCheckBox* NamedCheckBox(const QString& caption, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    NameControl(box, name, caption);
    return box;
}

QRadioButton* NamedOption(const QString& caption, const QString& name, QWidget* parent)
{
    auto* option = new QRadioButton(caption, parent);
    NameControl(option, name, caption);
    return option;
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
