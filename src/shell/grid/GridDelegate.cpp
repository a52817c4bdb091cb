#include "shell/grid/GridDelegate.h"

#include "shell/grid/GridPrint.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/NumberText.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>

QValidator::State CellValidator::validate(QString& input, int& /*pos*/) const
{
    if (input.isEmpty())
        return Acceptable;
    switch (mLook.kind) {
    case CellKind::Text:
        if (mLook.upperCase)
            input = input.toUpper();
        if (mLook.digitsOnly)
            for (QChar ch : input)
                if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
                    return Invalid;
        if (mLook.maxLength > 0 && input.size() > mLook.maxLength)
            return Invalid;
        return Acceptable;
    case CellKind::Number: {
        static const QRegularExpression form(QStringLiteral("^[-+]?\\d*\\.?\\d*$"));
        if (!form.match(input).hasMatch())
            return Invalid;
        if (input.startsWith(QLatin1Char('-')) && mLook.minimum >= 0)
            return Invalid;
        const int dot = input.indexOf(QLatin1Char('.'));
        if (dot >= 0 && input.size() - dot - 1 > mLook.decimals)
            return Invalid;
        bool ok = false;
        const double v = NumberFromText(input, &ok);
        if (!ok)
            return Intermediate;
        return v >= mLook.minimum && v <= mLook.maximum ? Acceptable : Intermediate;
    }
    case CellKind::Date:
        for (QChar ch : input)
            if (!ch.isDigit() && ch != QLatin1Char('/') && ch != QLatin1Char('-'))
                return Invalid;
        return input.size() <= 10 ? Intermediate : Invalid;
    case CellKind::Check:
        return Invalid;
    }
    return Invalid;
}

GridDelegate::GridDelegate(GridSheet* sheet, GridModel* model)
    : QStyledItemDelegate(sheet), mSheet(sheet), mModel(model)
{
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
    editor->setValidator(new CellValidator(look, editor));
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
    PaintCell(painter, option.rect, cell.look, mModel->displayText(col, row),
              mModel->text(col, row) == QLatin1String("1"), mModel->font(cell.look.bold), padding, mSheet);
    if (index == mSheet->currentIndex()) {
        painter->save();
        const bool focused = option.state & QStyle::State_HasFocus;
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), focused ? 2 : 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
        painter->restore();
    }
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
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::finish(QLineEdit* editor, After after)
{
    const int col = editor->property("gridCol").toInt(), row = editor->property("gridRow").toInt();
    const bool accepted = mModel->acceptUserText(col, row, editor->text()).has_value();
    if (accepted) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    switch (after) {
    case After::NextCell:
        if (accepted)  // a refused entry keeps the cursor on its cell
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
