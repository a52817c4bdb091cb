#pragma once
// A table row shown cell by cell: each answer cell of a sheet holds one
// column of the row (the general-information row of an institution, one
// hostel's row), and the sheet's layout is a question form (question numbers
// in column A, a hairline column B, captions from column C, open white
// answer cells). Used by the general-information and hostel pages.
#include "pages/PageFrame.h"

#include <QPair>
#include <QVariant>
#include <QVector>

class Recordset;

// How a cell holds its column's value.
enum class CellForm {
    Text,          // the text as it stands
    Code,          // a number code; 0 (unanswered) is an empty cell
    StreetNumber,  // the part of the street column before its first blank
    StreetName,    // the part after it (listed right after the number)
};

struct RowCell {
    const char* column;
    GridCell cell;
    CellForm form = CellForm::Text;
};

// Each column of the record's current row into its cells (a null empties them).
void ShowRow(const QVector<RowCell>& cells, const Recordset& record, GridSheet* grid);
// Each column with its value from the cells: texts as they stand, codes as
// numbers (an empty cell gives 0), the street number and name joined.
QVector<QPair<QString, QVariant>> RowValues(const QVector<RowCell>& cells, const GridSheet* grid);
// Empties every cell of the row.
void ClearRow(const QVector<RowCell>& cells, GridSheet* grid);

// The rule both ways: the cells of a column (none for a column the sheet does
// not show), the column of a cell (empty for a cell that shows none).
QVector<GridCell> CellsOf(const QVector<RowCell>& cells, const QString& column);
QString ColumnAt(const QVector<RowCell>& cells, const GridCell& at);

// A street number and a street name, kept in one column as the number, one
// blank and the name.
struct StreetParts {
    QString number;
    QString name;
    friend bool operator==(const StreetParts&, const StreetParts&) = default;
};
// The stored text: number, one blank, name (a single blank when both are empty).
QString JoinStreet(const QString& number, const QString& name);
// Split at the first blank, the number before it and the name after it. A
// text without a blank is the name alone (a template row holds only a street
// name); a null empties both.
StreetParts SplitStreet(const QVariant& stored);

// The layout of a question form: the sheet locked and grey, column B a
// hairline between the question numbers and the captions.
class QuestionForm {
public:
    // widths: of column A, then of the columns from C on (in characters).
    QuestionForm(int maxCols, int maxRows, const QVector<double>& widths);
    SheetLayout& layout() { return mLayout; }
    // The question number in column A and, when given, its caption in column C.
    void question(int row, const char* number, const char* caption = nullptr);
    // An open text answer (spanning the block) of at most maxLength characters.
    SheetLayout::Block text(const char* cells, int maxLength);
    // An open whole-number answer from 1 to maximum.
    SheetLayout::Block code(const char* cell, int maximum);

private:
    SheetLayout mLayout;
};
