#include "shell/grid/GridDelegate.h"

#include "shell/grid/GridAccessible.h"
#include "shell/grid/GridPrint.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/NumberText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QToolTip>
#include <QValidator>
#include <cmath>

namespace {

// Letters typed into an upper-case cell become capitals as they are typed.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

bool bounded(double limit) { return std::abs(limit) < 1e299; }

// The hint beside a refused cell, to assistive technology an alert: shown
// again at each refusal, it is announced each time.
class CellHint : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class CellHintAccessible : public QAccessibleWidget {
public:
    explicit CellHintAccessible(QWidget* hint) : QAccessibleWidget(hint, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* cellHintAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("CellHint") && object && object->isWidgetType())
        return new CellHintAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// The controls of `window` a hint must leave uncovered: every shown widget
// but the containers (plain widgets, scroll areas' parts) around them, the
// sheet, its parts and the hint itself.
QList<QRect> controlsBeside(QWidget* window, const QWidget* sheet, const QWidget* hint)
{
    QList<QRect> taken;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == hint || !w->isVisible() || w->isAncestorOf(sheet) || sheet->isAncestorOf(w) || w == sheet
            || w->metaObject() == &QWidget::staticMetaObject || hint->isAncestorOf(w))
            continue;
        taken << QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    return taken;
}

} // namespace

QString InputHint(const CellLook& look)
{
    switch (look.kind) {
    case CellKind::Number: {
        QString hint = look.decimals > 0 ? QStringLiteral("A number") : QStringLiteral("A whole number");
        if (bounded(look.minimum) && bounded(look.maximum))
            hint += QStringLiteral(" from %1 to %2").arg(PlainNumber(look.minimum), PlainNumber(look.maximum));
        else if (bounded(look.minimum))
            hint += QStringLiteral(" of at least %1").arg(PlainNumber(look.minimum));
        else if (bounded(look.maximum))
            hint += QStringLiteral(" of at most %1").arg(PlainNumber(look.maximum));
        if (look.decimals > 0)
            hint += QStringLiteral(", with at most %1 decimal%2").arg(look.decimals).arg(look.decimals == 1 ? "" : "s");
        return hint;
    }
    case CellKind::Text: {
        QString hint = look.digitsOnly ? QStringLiteral("Digits 0 to 9 only") : QStringLiteral("Text");
        if (look.maxLength > 0)
            hint += QStringLiteral(", at most %1 characters").arg(look.maxLength);
        return hint;
    }
    case CellKind::Date: {
        QString hint = QStringLiteral("A date as yyyy/mm/dd");
        if (look.minDate.isValid() && look.maxDate.isValid())
            hint += QStringLiteral(" from %1 to %2").arg(GridModel::dateText(look.minDate), GridModel::dateText(look.maxDate));
        return hint;
    }
    case CellKind::Check:
        return QStringLiteral("1 to tick, 0 or nothing to clear");
    }
    return {};
}

GridDelegate::GridDelegate(GridSheet* sheet, GridModel* model)
    : QStyledItemDelegate(sheet), mSheet(sheet), mModel(model)
{
    static const bool installed = (QAccessible::installFactory(cellHintAccessible), true);
    Q_UNUSED(installed);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    const CellLook& look = mModel->cell(col, row).look;
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(mModel->font(look.bold));
    editor->setProperty("gridCol", col);
    editor->setProperty("gridRow", row);
    editor->setAlignment(GridModel::alignmentOf(look) & Qt::AlignHorizontal_Mask);
    if (look.kind == CellKind::Text && look.maxLength > 0)
        editor->setMaxLength(look.maxLength);
    else if (look.kind == CellKind::Date)
        editor->setMaxLength(10);
    // A digits-only cell takes digits alone, typed or pasted. Every other
    // character reaches the editor: the cell's rule is applied to the whole
    // entry when the edit ends, and a refusal is shown there.
    if (look.kind == CellKind::Text && look.digitsOnly)
        editor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), editor));
    else if (look.kind == CellKind::Text && look.upperCase)
        editor->setValidator(new UpperCase(editor));
    // The box a screen reader meets while the user types: the cell's captions.
    editor->setAccessibleName(CellCaption(mSheet, col, row));
    mEditor = editor;
    // A key or paste the cell does not take changes nothing and says why.
    connect(editor, &QLineEdit::inputRejected, this, [this, editor] { showHint(editor); });
    // The hint of a refused entry stays until the entry is mended.
    connect(editor, &QLineEdit::textEdited, this, [this, editor] {
        if (!refused(editor))
            hideHint();
    });
    // The hint goes with its editor (not with an editor closed before it).
    connect(editor, &QObject::destroyed, this, [this] {
        if (!mEditor)
            hideHint();
    });
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        le->setText(mModel->text(index.column() + 1, index.row() + 1));
        le->selectAll();
    }
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // A refused entry leaves the cell as it was.
    if (auto* le = qobject_cast<QLineEdit*>(editor))
        mModel->userSetText(index.column() + 1, index.row() + 1, le->text());
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int col = index.column() + 1, row = index.row() + 1;
    if (!mModel->inSheet(col, row))
        return;
    const SheetCell& cell = mModel->cell(col, row);
    const double padding = 30.0 * painter->device()->logicalDpiX() / 1440.0;
    // A line of text cut on the screen ends in an ellipsis.
    PaintCell(painter, option.rect, cell.look, mSheet->shownText(col, row, option.rect),
              mModel->text(col, row) == QLatin1String("1"), mModel->font(cell.look.bold), padding, mSheet);
    const QModelIndex current = mSheet->currentIndex();
    // A list picked by rows shows its picked row.
    if (mSheet->selectionBehavior() == QAbstractItemView::SelectRows && current.isValid()
        && index.row() == current.row()) {
        QColor picked = option.palette.color(QPalette::Highlight);
        picked.setAlpha(90);
        painter->fillRect(option.rect, picked);
    }
    // The current cell's frame, only on the sheet that holds the focus.
    if (index == current && mSheet->holdsFocus()) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    int col = index.column() + 1, row = index.row() + 1;
    mModel->owner(col, row);
    const SheetCell& cell = mModel->cell(col, row);
    const QString text = mModel->displayText(col, row);
    const double padding = 30.0 * view->viewport()->logicalDpiX() / 1440.0;
    if (TextShowsWhole(option.rect, cell.look, text, mModel->font(cell.look.bold), padding, view->viewport())) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            finish(editor, After::NextCell);
            return true;
        case Qt::Key_Tab:
            finish(editor, (key->modifiers() & Qt::ShiftModifier) ? After::PreviousControl : After::NextControl);
            return true;
        case Qt::Key_Backtab:
            finish(editor, After::PreviousControl);
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Moving to another cell ends the edit: not with a refused entry.
            if (refused(editor)) {
                refuse(editor, true);
                return true;
            }
            break;
        case Qt::Key_Escape:
            hideHint();  // the edit is cancelled, the cell keeps its value
            break;
        default:
            break;
        }
    } else if (editor && editor == mEditor && event->type() == QEvent::FocusOut
               && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && refused(editor)) {
        // The focus goes elsewhere: the refused entry stays in its editor,
        // with its hint, and nothing is stored.
        refuse(editor, false);
        return false;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool GridDelegate::refused(const QLineEdit* editor) const
{
    const int col = editor->property("gridCol").toInt(), row = editor->property("gridRow").toInt();
    return !mModel->acceptUserText(col, row, editor->text()).has_value();
}

void GridDelegate::refuse(QLineEdit* editor, bool takeFocus)
{
    if (takeFocus)
        editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
    showHint(editor);
}

void GridDelegate::showHint(QLineEdit* editor) const
{
    const int col = editor->property("gridCol").toInt(), row = editor->property("gridRow").toInt();
    showHint(col, row, QRect(editor->mapTo(mSheet->window(), QPoint(0, 0)), editor->size()), editor);
}

void GridDelegate::showHintAtCurrent()
{
    const QModelIndex current = mSheet->currentIndex();
    if (!current.isValid())
        return;
    const QRect cell = mSheet->visualRect(current);
    showHint(current.column() + 1, current.row() + 1,
             QRect(mSheet->viewport()->mapTo(mSheet->window(), cell.topLeft()), cell.size()), nullptr);
}

void GridDelegate::showHint(int col, int row, const QRect& cell, QLineEdit* editor) const
{
    const QString text = InputHint(mModel->cell(col, row).look);
    QWidget* window = mSheet->window();
    if (!mHint) {
        mHint = new CellHint(window);
        mHint->setObjectName(QStringLiteral("lblCellHint"));
        mHint->setForegroundRole(QPalette::ToolTipText);
        mHint->setBackgroundRole(QPalette::ToolTipBase);
        mHint->setPalette(QToolTip::palette());
        mHint->setAutoFillBackground(true);
        mHint->setFrameShape(QFrame::Box);
        mHint->setMargin(2);
    }
    // Shown anew, so that assistive technology announces it again.
    mHint->hide();
    mHint->setText(text);
    mHint->adjustSize();
    // Beside the cell where it covers no other control of the window: right
    // of it, else below or above it (from its left or to its right edge), or
    // left of it; failing all, below it.
    const QSize size = mHint->size();
    const QRect room = window->rect();
    const QList<QRect> taken = controlsBeside(window, mSheet, mHint);
    auto fits = [&](const QRect& at) {
        if (!room.contains(at))
            return false;
        for (const QRect& control : taken)
            if (control.intersects(at))
                return false;
        return true;
    };
    const int below = cell.bottom() + 3, above = cell.top() - size.height() - 3;
    const int alongLeft = qMax(0, qMin(cell.left(), room.width() - size.width()));
    const int endingAtRight = cell.right() - size.width() + 1;
    const QList<QPoint> places{{cell.right() + 4, cell.top()},       {cell.left(), below}, {endingAtRight, below},
                               {alongLeft, below},                   {cell.left(), above}, {endingAtRight, above},
                               {cell.left() - size.width() - 4, cell.top()}};
    QPoint at(alongLeft, qMin(below, room.height() - size.height()));
    for (const QPoint& place : places)
        if (fits(QRect(place, size))) {
            at = place;
            break;
        }
    mHint->move(at);
    mHint->raise();
    mHint->show();

    if (editor) {
        editor->setAccessibleDescription(text);
        QAccessibleEvent described(editor, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    QAccessibleEvent alert(mHint.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void GridDelegate::hideHint() const
{
    if (mHint)
        mHint->hide();
}

bool GridDelegate::holdRefusedEntry()
{
    if (!mEditor || !mEditor->isVisible() || !refused(mEditor))
        return false;
    refuse(mEditor, true);
    return true;
}

void GridDelegate::showRefused(const QString& text)
{
    const QModelIndex current = mSheet->currentIndex();
    if (!current.isValid() || !(mModel->flags(current) & Qt::ItemIsEditable))
        return;
    mSheet->edit(current);
    if (!mEditor || mEditor->property("gridRow").toInt() != current.row() + 1
        || mEditor->property("gridCol").toInt() != current.column() + 1)
        return;
    mEditor->setText(text);
    refuse(mEditor, true);
}

void GridDelegate::finish(QLineEdit* editor, After after)
{
    if (refused(editor)) {
        // A refused entry keeps the editor, its cell and the cursor.
        refuse(editor, true);
        return;
    }
    hideHint();
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    switch (after) {
    case After::NextCell:
        mSheet->moveToNextCell();
        break;
    case After::NextControl:
        mSheet->leaveGrid(true);
        break;
    case After::PreviousControl:
        mSheet->leaveGrid(false);
        break;
    }
}

#include "GridDelegate.moc"
