#pragma once
// Painting and editing of one cell of a GridSheet: the editor is a line edit
// (upper-case cells turn letters to capitals as they are typed); Enter, Tab
// and Shift+Tab finish the edit and move on as the sheet says.
//
// An entry the cell refuses (out of range, a sign, a decimal point or a
// letter it does not take) is never dropped without a word: the cell stays in
// edit with the entry selected, a short hint beside it says what the cell
// takes ("A whole number from 0 to 99999"), and nothing is stored until the
// entry is accepted or the edit is cancelled with Escape.
#include "shell/grid/GridModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

class GridSheet;

// What a cell takes, in a few words.
QString InputHint(const CellLook& look);

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridSheet* sheet, GridModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell whose text does not show whole shows it as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // When the open editor holds an entry its cell refuses: keeps it in edit
    // with its hint and returns true (the user's move elsewhere is refused).
    bool holdRefusedEntry();
    // Opens the editor of the current cell with `text` and refuses it there.
    void showRefused(const QString& text);
    // The hint beside the cell (null until a first refusal).
    QLabel* hint() const { return mHint; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    enum class After { NextCell, NextControl, PreviousControl };
    void finish(QLineEdit* editor, After after);
    bool refused(const QLineEdit* editor) const;
    void refuse(QLineEdit* editor, bool takeFocus);
    void hideHint() const;

    GridSheet* mSheet;
    GridModel* mModel;
    mutable QPointer<QLineEdit> mEditor;  // the open editor
    QPointer<QLabel> mHint;
};
