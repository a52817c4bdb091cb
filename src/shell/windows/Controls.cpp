#include "shell/windows/Controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

QPushButton* NamedButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Enter presses the button that has the focus, as Space does, in every
    // window (not only in dialogs).
    button->setAutoDefault(true);
    return button;
}

QLabel* NamedLabel(const QString& text, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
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
    box->setObjectName(name);
    return box;
}

QLabel* PictureLabel(const QPixmap& picture, const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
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
