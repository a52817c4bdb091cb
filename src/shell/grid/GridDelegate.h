#pragma once
// Painting and editing of one cell of a GridSheet: the editor is a line edit
// (upper-case cells turn letters to capitals as they are typed); Enter, Tab
// and Shift+Tab finish the edit and move on as the sheet says.
//
// A digits-only cell takes digits alone: a letter typed or a text with
// anything but digits pasted changes nothing, and the hint beside the cell
// says what it takes ("Digits 0 to 9 only, at most 13 characters").
//
// An entry the cell refuses (out of range, a sign, a decimal point or a
// letter a number does not take) is never dropped without a word: the cell
// stays in edit with the entry selected and current, the hint stays beside it
// until the entry is mended or Escape restores the old value, and nothing is
// stored until then.
//
// The hint stands beside the cell over no other control of the window, and
// assistive technology hears it as an alert each time it shows.
//
// Only a sheet that holds the focus draws its current cell's frame: one frame
// on the screen.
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
    // Shows the hint beside the current cell (a paste it does not take).
    void showHintAtCurrent();
    // Hides the hint.
    void hideHint() const;
    // The hint beside the cell (null until a first refusal).
    QLabel* hint() const { return mHint; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    enum class After { NextCell, NextControl, PreviousControl };
    void finish(QLineEdit* editor, After after);
    bool refused(const QLineEdit* editor) const;
    void refuse(QLineEdit* editor, bool takeFocus);
    // The hint of (col, row) beside `cell` (in the window's coordinates);
    // the open editor, when given, is described by it too.
    void showHint(int col, int row, const QRect& cell, QLineEdit* editor) const;
    void showHint(QLineEdit* editor) const;

    GridSheet* mSheet;
    GridModel* mModel;
    mutable QPointer<QLineEdit> mEditor;  // the open editor
    mutable QPointer<QLabel> mHint;
};
