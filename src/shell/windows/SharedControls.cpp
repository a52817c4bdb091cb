#include "shell/windows/SharedControls.h"

#include "shell/modules/Colours.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDynamicPropertyChangeEvent>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <optional>

namespace {

// A drop-down list as assistive technology sees it: its value is the shown
// text; its actions open the list; its label is the label whose buddy it is.
//
// Its name is the words of the label that names it on screen (SpokenName),
// except that a box without an edit part is named by the text it shows where
// the platform's own drop-down list is (Unix desktops): the bridge to the
// accessibility bus there never carries a box's value (only its name,
// description and a numeric value), and a screen reader takes the box's label
// from its labelled-by relation and the value from its name. A box that shows
// nothing goes by its label. (A box with an edit part shows its text through
// the edit part, which the bus carries.)
class NamedListAccessible : public QAccessibleWidget {
public:
    explicit NamedListAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

    QString value() const
    {
        if (auto* pick = qobject_cast<PickList*>(box()))
            return pick->shownText();
        return box()->currentText();
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
#ifdef Q_OS_UNIX
            if (!box()->isEditable() && !value().isEmpty())
                return value();
#endif
            return SpokenName(box());
        case QAccessible::Value:
            return value();
        case QAccessible::Description:
            return box()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    // The list first, then the edit part (when there is one).
    int childCount() const override { return box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::showMenuAction(), QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::showMenuAction()
            || action == QAccessibleActionInterface::pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* listAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("PickList") || className == QLatin1String("TypeAheadList")
        || className == QLatin1String("QComboBox"))
        return new NamedListAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

void installListAccessible()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(listAccessible);
        installed = true;
    }
}

void announceValue(QComboBox* box, const QString& value)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(box, value);
    QAccessible::updateAccessibility(&event);
}

// A typed character: one printable character, no Ctrl or Alt.
bool isTyping(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return text.size() == 1 && text.at(0).unicode() >= 32;
}

} // namespace

// ---------------------------------------------------------------------------
// PickList

PickList::PickList(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    installListAccessible();
    NameControl(this, name);
    setEditable(false);
    setMinimumContentsLength(32);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Typing in the open list searches nothing.
    view()->installEventFilter(this);
    // Connected first: the window's handlers already see the entry shown.
    connect(this, &QComboBox::activated, this, [this](int index) {
        showText(itemText(index));
        emit picked();
    });
    connect(this, &QComboBox::currentIndexChanged, this, &PickList::markPickInList);
}

QVariant PickList::pickedItem() const
{
    const int index = currentIndex();
    if (index < 0 || itemText(index) != mShownText)
        return {};
    return itemData(index);
}

void PickList::addEntry(const QString& text, const QVariant& itemNumber)
{
    addItem(text, itemNumber);
    // Adding to an empty list picks nothing.
    if (count() == 1 && text != mShownText)
        setCurrentIndex(-1);
}

void PickList::clearList()
{
    clear();
    update();
}

void PickList::clearShownText()
{
    setCurrentIndex(-1);
    showText(QString());
}

void PickList::setShownText(const QString& text)
{
    setCurrentIndex(findText(text, Qt::MatchExactly));
    showText(text);
}

void PickList::showText(const QString& text)
{
    if (text == mShownText)
        return;
    mShownText = text;
    update();
    markPickInList();
    announceValue(this, text);
}

void PickList::markPickInList()
{
    QItemSelectionModel* selection = view()->selectionModel();
    if (!selection)
        return;
    if (!pickedItem().isValid()) {
        selection->clearSelection();
        return;
    }
    // Selected, not made current: the closed list takes no focus.
    selection->select(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                      QItemSelectionModel::ClearAndSelect);
}

void PickList::showPopup()
{
    emit dropDown();
    QComboBox::showPopup();
}

bool PickList::moveWithoutPicking(const QKeyEvent* event)
{
    if (!mOnlyByChoice || (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier)) || count() == 0)
        return false;
    const int last = count() - 1;
    int index = currentIndex();
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        index = qMax(0, index - 1);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        index = qMin(last, index + 1);
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = last;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter picks the entry the box shows.
        if (pickedItem().isValid())
            emit picked();
        return true;
    default:
        return false;
    }
    setCurrentIndex(index);
    showText(itemText(index));
    return true;
}

void PickList::keyPressEvent(QKeyEvent* event)
{
    if (moveWithoutPicking(event)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    // Picking from the list and opening it stay with the keyboard.
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_F4:
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        QComboBox::keyPressEvent(event);
        return;
    default:
        break;
    }
    if (!event->text().isEmpty()) {
        event->accept();  // typing is discarded: no search in the list
        return;
    }
    QComboBox::keyPressEvent(event);
}

void PickList::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the window; it never picks.
    event->ignore();
}

void PickList::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    option->currentText = mShownText;
    if (!pickedItem().isValid())
        option->currentIcon = QIcon();
}

bool PickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isTyping(key) && key->key() != Qt::Key_Space)
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// TypeAheadList

TypeAheadList::TypeAheadList(const QString& name, QWidget* parent)
    : QComboBox(parent)
{
    installListAccessible();
    NameControl(this, name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->installEventFilter(this);
    view()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, &TypeAheadList::picked);
    connect(lineEdit(), &QLineEdit::textEdited, this, &TypeAheadList::textEditedByUser);
}

QVariant TypeAheadList::pickedItem() const
{
    const int index = currentIndex();
    if (index < 0 || itemText(index) != currentText())
        return {};
    return itemData(index);
}

namespace {

// The edit text of a drop-down list with its selection, kept across a change
// of the list.
struct KeptEditText {
    explicit KeptEditText(QLineEdit* edit)
        : edit(edit), text(edit->text()), start(edit->selectionStart()),
          length(int(edit->selectedText().size())), cursor(edit->cursorPosition())
    {
    }
    void restore() const
    {
        if (edit->text() != text)
            edit->setText(text);
        if (start >= 0)
            edit->setSelection(start, length);
        else
            edit->setCursorPosition(cursor);
    }
    QLineEdit* edit;
    QString text;
    int start, length, cursor;
};

} // namespace

void TypeAheadList::addEntry(const QString& text, const QVariant& data)
{
    const KeptEditText kept(lineEdit());
    const QSignalBlocker blockBox(this);
    const QSignalBlocker blockEdit(lineEdit());
    addItem(text, data);
    // Adding to an empty list chooses nothing.
    if (count() == 1 && text != kept.text) {
        setCurrentIndex(-1);
        kept.restore();
    }
}

void TypeAheadList::clearList()
{
    const KeptEditText kept(lineEdit());
    const QSignalBlocker blockBox(this);
    const QSignalBlocker blockEdit(lineEdit());
    clear();
    kept.restore();
}

void TypeAheadList::showPopup()
{
    QAbstractItemView* list = view();
    int wide = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth()
               + list->verticalScrollBar()->sizeHint().width();
    if (const QScreen* shown = screen())
        wide = qMin(wide, shown->availableGeometry().width());
    list->setMinimumWidth(qMax(wide, width()));
    QComboBox::showPopup();
}

bool TypeAheadList::isTypeAheadKey(const QKeyEvent* key)
{
    return isTyping(key) && key->text().at(0).unicode() <= 127;
}

void TypeAheadList::showEvent(QShowEvent* event)
{
    SpeakAs(lineEdit(), SpokenName(this));
    QComboBox::showEvent(event);
}

void TypeAheadList::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the box itself while it has the focus (it hands them to its
    // edit part), the edit part when that has it, the list while it is open.
    if (isTypeAheadKey(event)) {
        typeAhead(event->text().at(0));
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool TypeAheadList::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == lineEdit() || watched == view()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isTypeAheadKey(key)) {
            typeAhead(key->text().at(0));
            return true;  // the typed character itself is never inserted
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void TypeAheadList::typeAhead(QChar typed)
{
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const QString search = (edit->hasSelectedText() ? text.left(edit->selectionStart()) : text) + typed;
    if (!view()->isVisible())
        showPopup();
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i)
        if (itemText(i).startsWith(search, Qt::CaseInsensitive))
            found = i;
    if (found < 0)
        return;  // the text stays as it was
    setCurrentIndex(found);
    view()->setCurrentIndex(model()->index(found, modelColumn(), rootModelIndex()));
    edit->setSelection(int(search.size()), int(itemText(found).size() - search.size()));
    emit picked();
}

// ---------------------------------------------------------------------------
// DigitsBox

DigitsBox::DigitsBox(const QString& name, int maxLength, QWidget* parent, Backspace backspace)
    : QLineEdit(parent), mBackspace(backspace)
{
    NameControl(this, name);
    if (maxLength > 0)
        setMaxLength(maxLength);
    // Typed and pasted text alike: a text holding anything but digits is refused.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

void DigitsBox::keyPressEvent(QKeyEvent* event)
{
    if (mBackspace == Backspace::Discarded && event->key() == Qt::Key_Backspace) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// Unsaved flag

namespace {

// Follows a button's back colour (SetBackColour keeps it in the dynamic
// property "backColour") into its accessible description.
class UnsavedFlagWords : public QObject {
public:
    explicit UnsavedFlagWords(QWidget* flag) : QObject(flag) { follow(flag); }

    static void follow(QWidget* flag)
    {
        const QString words = BackColour(flag) == UnsavedYellow ? UnsavedChangesText() : QString();
        if (flag->accessibleDescription() != words)
            flag->setAccessibleDescription(words);  // announced as a description change
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "backColour")
            follow(static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

QString UnsavedChangesText() { return QStringLiteral("unsaved changes"); }

void DescribeUnsavedFlag(QWidget* flag)
{
    if (!flag || flag->findChild<UnsavedFlagWords*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    flag->installEventFilter(new UnsavedFlagWords(flag));
}

// ---------------------------------------------------------------------------
// InputBox

namespace {

struct InputSeamState {
    bool enabled = false;
    QList<std::optional<QString>> answers;  // nullopt: Cancel
    QList<ShownInputBox> shown;
};

InputSeamState& inputSeam()
{
    static InputSeamState state;
    return state;
}

} // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QString boxTitle = title.isEmpty() ? ApplicationTitle() : title;
    if (inputSeam().enabled) {
        ShownInputBox box{prompt, boxTitle, defaultText, QString()};
        if (!inputSeam().answers.isEmpty())
            box.answer = inputSeam().answers.takeFirst().value_or(QString());
        inputSeam().shown.append(box);
        return box.answer;
    }
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(boxTitle);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue();
}

namespace InputBoxSeam {
void setEnabled(bool on) { inputSeam().enabled = on; }
bool enabled() { return inputSeam().enabled; }
void setNextAnswer(const QString& text) { inputSeam().answers.append(text); }
void setNextCancel() { inputSeam().answers.append(std::nullopt); }
QList<ShownInputBox>& shown() { return inputSeam().shown; }
void clear()
{
    inputSeam().answers.clear();
    inputSeam().shown.clear();
}
}
