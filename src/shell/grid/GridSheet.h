#pragma once
// The spreadsheet-like grid of every page and list. A window declares its
// layout once (SheetLayout) and then reads and writes cell values.
//
// Program writes (SetCellText, SetCellInteger, ClearCells) store exactly what
// they are given and raise no notification; the input rules of a cell (range,
// length, digits only, upper case) apply to the user's typing and pasting.
// Only the user's own actions raise GridChanged, GridCheckClicked,
// GridRowPicked and GridCellPicked. Addresses outside the sheet are ignored.
//
// A list that is picked by rows (setSelectionBehavior(SelectRows)) shows the
// row of the active cell as picked; Enter or a double-click on a row chooses
// it (GridRowChosen), as the list's Continue button does.
#include "shell/grid/SheetLayout.h"

#include <QTableView>
#include <QVariant>

class QPainter;
class GridModel;
class GridDelegate;

class GridSheet : public QTableView {
    Q_OBJECT
public:
    // name becomes the objectName; index is the member index in a grid array
    // (0 when the grid is not in one). Assistive technology knows the sheet
    // by its layout's table caption.
    explicit GridSheet(const QString& name, QWidget* parent = nullptr, int index = 0);
    ~GridSheet() override;

    // Replaces the sheet with a declared layout (values included).
    void applyLayout(const SheetLayout& layout);
    int index() const { return mIndex; }
    int maxCols() const;
    int maxRows() const;

    QString GetCellText(int col, int row) const;
    void SetCellText(int col, int row, const QVariant& value);  // null or "" empties
    int GetCellInteger(int col, int row) const;                 // empty reads 0
    void SetCellInteger(int col, int row, int value);
    void FocusCell(int col, int row);
    // FocusCell without the focus: the cell becomes the active one and
    // scrolls into view, and the focus stays where it is.
    void SelectCell(int col, int row);
    void ClearCells(int col1, int row1, int col2, int row2);

    // CursorCol and CursorRow address the cell or row of the next
    // CellBackColour, CellLocked or RowIsHidden.
    void CursorCol(int col) { mCursorCol = col; }
    void CursorRow(int row) { mCursorRow = row; }
    int CursorCol() const { return mCursorCol; }
    int CursorRow() const { return mCursorRow; }
    void CellBackColour(Bgr colour);
    Bgr CellBackColour() const;
    // What the cell's colour says, in words, for assistive technology (its
    // description); empty says nothing.
    void CellDescription(const QString& words);
    QString CellDescription() const;
    void CellLocked(bool locked);
    bool CellLocked() const;
    void RowIsHidden(bool hidden);
    bool RowIsHidden() const;

    // True while the cell in edit holds an entry it refuses; the editor
    // then takes the focus back and its hint shows again.
    bool HoldsRefusedEntry();

    int SelectedRow() const;          // row of the active cell
    int SelectedCol() const;          // column of the active cell
    // Widens each shown column (never narrows it) so that every cell of a
    // declared length shows its longest value whole in the sheet's font, on
    // the screen and on paper: digits-only text at its full length, dates,
    // numbers at the ends of their range. applyLayout does it.
    void WidenToLongestValues();

    // On the screen, the width the sheet has to spare (its viewport, or the
    // width it is given for its columns, wider than its declared columns)
    // goes to the columns whose texts or caption it cuts,
    // as far as each needs, shared by what each lacks when there is less;
    // the declared widths, which the printed sheet keeps, do not change.
    // Runs by itself whenever the sheet's size, texts or columns change.
    void SpreadFreeWidth();
    // The width its columns may take on the screen when they cut texts: a
    // sheet sized to its columns (a page's grid) is told the room its window
    // has for it. 0, the start: its own viewport's width.
    void WidthForColumns(int width);
    int WidthForColumns() const { return mWidthForColumns; }
    // The width its shown columns are declared, on the screen, in pixels.
    int DeclaredColumnsWidth() const;
    // The width its shown columns need on the screen to show every text and
    // caption whole, in pixels: their declared width and what
    // SpreadFreeWidth gives them when it has room enough.
    int WidthToShowTexts() const;
    // The text a cell shows on the screen: its whole text, or, where a line
    // of text is cut, as much of it as fits, ending in an ellipsis (its
    // tooltip shows the whole).
    QString ShownText(int col, int row) const;

    int RowCount() const;
    void RowCount(int rows);          // rows added take the last row's settings
    bool growsWithRows() const;       // the layout's growsWithRows()

    // Draws printed page `page` (from 1) of the sheet into the rectangle,
    // in twips on the painter's device, from the sheet's data and layout.
    // On the printer's job (PrinterDeviceContext) the page breaks asked for
    // before take effect only when the page has something to draw.
    void DrawSheetToPrinter(QPainter* dc, int left, int top, int right, int bottom, int page) const;
    int CountPrinterPages(QPainter* dc, int left, int top, int right, int bottom) const;
    // The height in twips that DrawSheetToPrinter draws for `page` below `top`.
    int PrintedHeight(int left, int top, int right, int bottom, int page) const;
    // The whole sheet onto one printed page, never cut: a sheet wider or
    // longer than the rectangle is scaled down to fit it, but no text below
    // 7 points (nor 80% of the sheet's font): a sheet that would need it
    // continues on further pages of the job (from near their top edge). The
    // pages print their grids this way; the lists that run over several
    // pages print page by page with DrawSheetToPrinter.
    // WholePrintedHeight: the height it takes on its last printed page.
    void DrawWholeSheetToPrinter(QPainter* dc, int left, int top, int right, int bottom) const;
    int WholePrintedHeight(int left, int top, int right, int bottom) const;

signals:
    void GridChanged(int col, int row, int index);
    void GridCheckClicked(int col, int row, int index);
    void GridRowPicked(int col, int row, int index);
    void GridCellPicked(int col, int row, int index);
    // Enter or a double-click on a row of a list picked by rows (row 0 when
    // no row is picked).
    void GridRowChosen(int col, int row, int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    // Typing on a cell that takes no input changes nothing: no search that
    // moves the cursor to another cell.
    void keyboardSearch(const QString& search) override;
    // Brings the cell into view: in the sheet and in every scrolled area the
    // sheet lies in (a page larger than its window). Each move of the
    // current cell does it, and so does the focus coming to the sheet.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    friend class GridDelegate;
    void moveToNextCell();            // Enter: the next unlocked cell, across then down
    bool isList() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
    void chooseRow();                 // Enter or a double-click on a list
    void leaveGrid(bool next);        // Tab, Shift+Tab: the next or previous control
    bool holdsFocus() const;          // the sheet or its cell's editor has the focus
    void setCurrentQuietly(int col, int row);
    void pasteValue();
    void syncGeometry();
    void syncRow(int row);
    // ShownText in the rectangle the cell is painted in.
    QString shownText(int col, int row, const QRect& rect) const;
    // A column's declared width on the screen, in pixels.
    int declaredWidth(int col) const;
    // What each shown column (from 1) lacks beyond its declared width on
    // the screen to show its texts and caption whole.
    QVector<int> lackedWidths() const;
    // SpreadFreeWidth once the changes under way are all in.
    void spreadSoon();
    void sortByCaption(int section);
    // The width in twips a cell needs to show `text` whole, on the screen and on paper.
    double WidthNeeded(const QString& text, bool bold) const;

    GridModel* mModel;
    GridDelegate* mDelegate = nullptr;
    int mIndex;
    int mCursorCol = 0, mCursorRow = 0;
    bool mQuiet = false;              // the program moves the cursor: no notification
    bool mSpreadPending = false;
    int mWidthForColumns = 0;
    int mSortCol = 0;
    Qt::SortOrder mSortOrder = Qt::AscendingOrder;
};

// Sheets printed whole (DrawWholeSheetToPrinter) one below another on a
// job's pages: each at its place or, where the sheet drawn before it ends
// lower, below that one; a sheet that would then continue on a further page
// but fits whole on a page of its own starts a new page.
class SheetStack {
public:
    void draw(const GridSheet& sheet, QPainter* dc, int left, int top, int right, int bottom);
    // What was drawn on the current page by other means ends at `bottom`
    // (twips below the printable area's top): the next sheet goes below it.
    void after(int bottom) { mBelow = bottom; }

private:
    int mBelow = -1;  // where the sheet drawn last ends on its last page; -1 before any
};
