#include "shell/windows/Controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// A caption as it reads: "&Name" is shown as "Name", its N underlined.
QString withoutMnemonics(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    return text.replace(mnemonic, QStringLiteral("\\1"));
}

} // namespace

void NameControl(QWidget* control, const QString& name)
{
    control->setObjectName(name);
}

void SpeakAs(QWidget* control, const QString& words)
{
    control->setAccessibleName(words);
}

QString LabelText(const QWidget* control)
{
    if (!control)
        return {};
    for (const QLabel* label : control->window()->findChildren<QLabel*>())
        if (label->buddy() == control)
            return withoutMnemonics(label->text());
    return {};
}

QString SpokenName(const QWidget* control)
{
    if (!control)
        return {};
    return control->accessibleName().isEmpty() ? LabelText(control) : control->accessibleName();
}

namespace {

// A frame as assistive technology sees it: named by its own title alone (the
// platform's view names a frame without a title, or one inside another, by
// the title of the frame around it).
class FrameAccessible : public QAccessibleWidget {
public:
    explicit FrameAccessible(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return withoutMnemonics(static_cast<QGroupBox*>(widget())->title());
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* frameAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("QGroupBox"))
        return new FrameAccessible(static_cast<QGroupBox*>(object));
    return nullptr;
}

// A control made with its caption (or text) and its name.
template <class Control>
Control* captioned(const QString& caption, const QString& name, QWidget* parent)
{
    auto* control = new Control(caption, parent);
    NameControl(control, name);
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
    static const bool named = (QAccessible::installFactory(frameAccessible), true);
    Q_UNUSED(named);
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
