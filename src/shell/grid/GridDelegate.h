#pragma once
// Painting and editing of one cell of a GridSheet: the editor is a line edit
// whose validator keeps the cell's typing rules; Enter, Tab and Shift+Tab
// finish the edit and move on as the sheet says.
#include "shell/grid/GridModel.h"

#include <QStyledItemDelegate>
#include <QValidator>

class GridSheet;
class QLineEdit;

// Typing rules of a cell: characters, digits only, upper case, decimals.
class CellValidator : public QValidator {
public:
    CellValidator(const CellLook& look, QObject* parent) : QValidator(parent), mLook(look) {}
    State validate(QString& input, int& pos) const override;

private:
    CellLook mLook;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridSheet* sheet, GridModel* model);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    enum class After { NextCell, NextControl, PreviousControl };
    void finish(QLineEdit* editor, After after);

    GridSheet* mSheet;
    GridModel* mModel;
};
