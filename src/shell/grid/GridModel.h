#pragma once
// The data behind a GridSheet: cell values, the settings each cell resolved
// from its layout, spans, total formulas and the sheet's geometry in twips.
// Screen and printer both draw from this model. Columns and rows are counted
// from 1 here, as the sheet's callers address them.
#include "shell/grid/SheetLayout.h"

#include <functional>
#include <QAbstractTableModel>
#include <QFont>
#include <optional>

// The settings a cell ends up with (cell, else row, else column, else sheet).
struct CellLook {
    CellKind kind = CellKind::Text;
    double minimum = -1e300, maximum = 1e300;
    int decimals = 0;
    int maxLength = 0;
    bool digitsOnly = false, upperCase = false, wordWrap = false, vertical = false;
    QDate minDate, maxDate;
    bool locked = false;
    Bgr back = CellWhite;
    bool bold = false;
    Qt::Alignment alignment;   // empty: by kind
};

struct SheetCell {
    QString text;              // the stored value (formula cells: unused)
    CellLook look;
    int formula = -1;          // index into the model's formulas, -1 none
    double value = 0;          // a formula's computed value
    int spanCols = 1, spanRows = 1;   // on a span's first cell
    int ownerCol = 0, ownerRow = 0;   // on the other cells of a span
    QString description;       // what its colour says, in words (a compared total's balance)
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);

    void reset(const SheetLayout& layout);

    int cols() const { return mCols; }
    int rows() const { return mRows; }
    bool inSheet(int col, int row) const { return col >= 1 && col <= mCols && row >= 1 && row <= mRows; }
    const SheetCell& cell(int col, int row) const { return mCells[at(col, row)]; }
    // The first cell of the span covering (col, row), or the cell itself.
    void owner(int& col, int& row) const;
    bool isCovered(int col, int row) const { return cell(col, row).ownerCol > 0; }

    // Values. text(): the stored text, a formula's value as plain number text.
    QString text(int col, int row) const;
    QString displayText(int col, int row) const;
    // Program writes recalculate the totals once, when a total is next read
    // or when control returns to the event loop, however many cells a load
    // writes; a user's edit recalculates at once.
    void setProgramText(int col, int row, const QString& text);
    void clear(int col1, int row1, int col2, int row2);
    // How many times the totals have been recalculated (a seam for tests).
    int recalculations() const { return mRecalculations; }
    // The user's input rules: the text a user entry becomes, or nothing when
    // the cell refuses it (locked, a total, a covered cell, or a bad value).
    std::optional<QString> acceptUserText(int col, int row, const QString& input) const;
    bool userCanEdit(int col, int row) const;
    // Each raises userChanged when the value changed, and checkClicked too
    // when a check box's tick changed.
    bool userSetText(int col, int row, const QString& input);
    bool userToggleCheck(int col, int row);
    bool userClear(int col, int row);

    // Settings changed at run time.
    void setBack(int col, int row, Bgr colour);
    void setDescription(int col, int row, const QString& words);
    void setLocked(int col, int row, bool locked);
    // Changes the look of a cell (of its first cell when it is spanned).
    void setLook(int col, int row, const std::function<void(CellLook&)>& change);

    // Geometry in twips; hidden columns and rows included with their size.
    int colWidthTwips(int col) const { return mWidths.value(col); }
    int rowHeightTwips(int row) const { return mHeights.value(row); }
    bool colHidden(int col) const { return mHiddenCols.value(col) || mWidths.value(col) <= 0; }
    bool rowHidden(int row) const { return mHiddenRows.value(row) || mHeights.value(row) <= 0; }
    void setRowHidden(int row, bool hidden);
    void setColWidthTwips(int col, int twips);
    int captionHeightTwips() const { return mDefaultRowHeight; }
    const QStringList& captions() const { return mCaptions; }
    QString caption(int col) const { return mCaptions.value(col - 1); }
    void setCaption(int col, const QString& text);
    bool sortable() const { return mSortable; }
    // The layout's table number and title (SheetLayout::tableNumber, tableTitle).
    const QString& tableNumber() const { return mTableNumber; }
    const QString& tableTitle() const { return mTableTitle; }
    bool grows() const { return mGrows; }
    // The lines (SheetLayout::lines) that `row` is one of, or null.
    const SheetLayout::Lines* linesAt(int row) const;
    QFont font(bool bold = false) const;
    double pointSize() const { return mPointSize; }

    void setRows(int rows);     // rows added take the last row's settings
    void sortRows(int col, Qt::SortOrder order);

    // Qt's model interface (rows and columns from 0 there).
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
    static Qt::Alignment alignmentOf(const CellLook& look);
    // True when `text` holds nothing but the digits 0 to 9: all a
    // digits-only cell takes.
    static bool allDigits(const QString& text);

signals:
    void userChanged(int col, int row);
    void checkClicked(int col, int row);
    void rowHeightChanged(int row);
    void geometryChanged();

private:
    struct Term { int col1, row1, col2, row2; double constant; };
    int at(int col, int row) const { return (row - 1) * mCols + (col - 1); }
    SheetCell& cellRef(int col, int row) { return mCells[at(col, row)]; }
    void storeText(int col, int row, const QString& text);  // no recalc
    void changed(int col1, int row1, int col2, int row2);   // recalc, repaint, heights
    void programChanged(int col1, int row1, int col2, int row2);  // the same, recalc deferred
    void recalc(bool announce = true);  // announce: signal the totals that changed
    void calculate() const;   // the deferred recalculation, when one is due
    double evaluate(int col, int row, QVector<char>& state);
    QVector<Term> parseFormula(const QString& formula, int col, int row) const;
    QString shownText(const SheetCell& c) const;  // displayText without recalculating
    int neededHeight(int row) const;
    void updateRowHeight(int row, bool announce);

    int mCols = 0, mRows = 0;
    QVector<SheetCell> mCells;
    QVector<QVector<Term>> mFormulas;
    QVector<int> mWidths, mHeights, mSetHeights;  // index col/row; mSetHeights -1: sized by content
    QVector<bool> mHiddenCols, mHiddenRows;
    QStringList mCaptions;
    QString mTableNumber, mTableTitle;
    QVector<SheetLayout::Lines> mLines;
    // The settings rows added to an empty sheet take: those of the last row
    // the sheet had.
    QVector<CellLook> mGrowLooks;
    int mGrowSetHeight = -1;
    bool mSortable = false, mGrows = false;
    double mPointSize = 8;
    int mDefaultRowHeight = 240;
    double mCharWidth = 90;
    bool mStale = false;        // program writes wait for one recalculation
    bool mFlushQueued = false;  // ... which the event loop runs if no read does first
    int mRecalculations = 0;
};

// Font metrics in twips (measured at 1440 dots per inch), the same for the
// screen and every printer.
class QFontMetricsF;
QFontMetricsF TwipsMetrics(const QFont& font);
