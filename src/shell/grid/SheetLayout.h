#pragma once
// The declared layout of a sheet, written the way the survey's layout tables
// read: blocks of cells in A1 notation ("D3:J30") or (column, row) numbers,
// each given its content and settings, e.g.
//
//   SheetLayout L(11, 30);
//   L.cells("A1").text("2.5").bold();
//   L.cells("B1:K1").span().text("Student registration ...").bold();
//   L.cells("D3:J30").number(0, 99999);
//   L.cells("K3:K30").formula("SUM(D:J)").locked().back(HeaderGrey);
//
// Settings of a cell come from the cell, else its row, else its column, else
// the sheet (cells("A1:K30") with the whole sheet is the sheet default).
//
// Formulas: A1 references and SUM(block), added with '+'. A reference that
// names only a column ("D") means that column in the formula cell's own row;
// one that names only a row ("4") means that row in the cell's own column.
// So on K3 "SUM(D:J)" is SUM(D3:J3), on D23 "SUM(4:22)" is SUM(D4:D22).
#include "shell/modules/Colours.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <Qt>
#include <optional>

enum class CellKind { Text, Number, Check, Date };

struct CellFormat {
    std::optional<CellKind> kind;
    // number
    std::optional<double> minimum, maximum;
    std::optional<int> decimals;
    // text
    std::optional<int> maxLength;       // 0: no limit
    std::optional<bool> digitsOnly, upperCase, wordWrap, vertical;
    // date
    std::optional<QDate> minDate, maxDate;
    // look and lock
    std::optional<bool> locked;
    std::optional<Bgr> back;
    std::optional<bool> bold;
    std::optional<Qt::Alignment> alignment;

    // Fields set in other override ours.
    void mergeFrom(const CellFormat& other);
};

struct CellRange {
    int col1 = 1, row1 = 1, col2 = 1, row2 = 1;
    // "B1", "B1:K1", "D:J" (whole columns), "3:30" (whole rows).
    static CellRange parse(const QString& a1, int maxCols, int maxRows);
    bool contains(int col, int row) const { return col >= col1 && col <= col2 && row >= row1 && row <= row2; }
    // False for a text parse() could not read (the block is then ignored).
    bool valid() const { return col1 >= 1 && row1 >= 1 && col2 >= col1 && row2 >= row1; }
};

// Column letters: 1 -> "A", 27 -> "AA".
QString ColumnLetters(int col);

class SheetLayout {
public:
    SheetLayout(int maxCols, int maxRows);

    // A handle on a block; every setter applies to each cell of the block
    // (span() and formula() apply to the block as the survey's table lays it out).
    class Block {
    public:
        Block& text(const QString& content);        // initial content (captions)
        Block& span();                              // the block is one cell
        Block& number(double minimum, double maximum, int decimals = 0);
        Block& textCell(int maxLength = 0);
        Block& digitsOnly(bool on = true);
        Block& upperCase(bool on = true);
        Block& wrap(bool on = true);
        Block& vertical(bool on = true);            // caption text turned 90 degrees
        Block& check();
        Block& date(const QDate& minimum, const QDate& maximum);
        Block& locked(bool on = true);
        Block& back(Bgr colour);
        Block& bold(bool on = true);
        Block& align(Qt::Alignment alignment);
        Block& formula(const QString& formula);     // a total cell (computed, not stored)

    private:
        friend class SheetLayout;
        Block(SheetLayout* layout, CellRange range) : mLayout(layout), mRange(range) {}
        SheetLayout* mLayout;
        CellRange mRange;
    };

    Block cells(const QString& a1);
    Block cells(int col1, int row1, int col2, int row2);
    Block cell(int col, int row) { return cells(col, row, col, row); }
    Block sheet() { return cells(1, 1, mMaxCols, mMaxRows); }
    Block column(int col) { return cells(col, 1, col, mMaxRows); }
    Block row(int row) { return cells(1, row, mMaxCols, row); }

    // Column widths in characters of the sheet's font; row heights in twips.
    SheetLayout& colWidth(int col, double characters);
    SheetLayout& colWidths(int firstCol, const QVector<double>& characters);
    SheetLayout& rowHeight(int row, int twips);
    SheetLayout& rowHeights(int firstRow, int lastRow, int twips);
    SheetLayout& hideCol(int col, bool hidden = true);
    SheetLayout& hideRow(int row, bool hidden = true);
    // A row of column captions above row 1 (none by default).
    SheetLayout& columnCaptions(const QStringList& captions);
    // Sorting by a click on a column caption.
    SheetLayout& sortable(bool on = true);
    // Font of the sheet (point size), default 8.
    SheetLayout& fontSize(double points);
    // The table's caption: the words assistive technology knows the sheet by
    // ("Staff list"). With a question number, "Table 3.8 " and the title
    // (its line breaks as blanks).
    SheetLayout& tableCaption(const QString& caption);
    SheetLayout& tableCaption(const QString& number, const QString& title);
    const QString& tableCaption() const { return mTableCaption; }
    // The question number and the title the table's caption was made of (the
    // single caption counts as the title): the words the sheet is known by,
    // which head none of its cells.
    const QString& tableNumber() const { return mTableNumber; }
    const QString& tableTitle() const { return mTableTitle; }
    // Rows firstRow to lastRow are lines, each holding one entry (a country,
    // a qualification): its name in column nameCol (typed by the user or
    // written by the program) and its number caption ("3.14.2") in column
    // numberCol, 0 when lines have none. Assistive technology hears each
    // cell of a line by its line and by its column's caption above the lines.
    struct Lines {
        CellRange names;  // the name cells, one a line
        int numberCol = 0;
    };
    SheetLayout& lines(int nameCol, int firstRow, int lastRow, int numberCol = 0);
    const QVector<Lines>& lines() const { return mLines; }
    // A sheet that lists rows: SetCellText/SetCellInteger below the last row
    // add rows (taking the last row's settings) instead of being ignored.
    SheetLayout& growsWithRows(bool on);
    [[nodiscard]] bool growsWithRows() const { return mGrows; }

    int maxCols() const { return mMaxCols; }
    int maxRows() const { return mMaxRows; }

    // What the sheet reads back.
    struct CellEntry { CellRange range; CellFormat format; QString text; bool hasText = false; };
    struct Span { CellRange range; };
    struct Formula { CellRange range; QString text; };
    const QVector<CellEntry>& entries() const { return mEntries; }
    const QVector<Span>& spans() const { return mSpans; }
    const QVector<Formula>& formulas() const { return mFormulas; }
    const QVector<double>& widths() const { return mWidths; }     // index col, -1 = default
    const QVector<int>& heights() const { return mHeights; }      // index row, -1 = default
    const QVector<bool>& hiddenCols() const { return mHiddenCols; }
    const QVector<bool>& hiddenRows() const { return mHiddenRows; }
    const QStringList& captions() const { return mCaptions; }
    bool isSortable() const { return mSortable; }
    double pointSize() const { return mPointSize; }

private:
    CellFormat& formatOf(const CellRange& range);
    int mMaxCols, mMaxRows;
    QVector<CellEntry> mEntries;
    QVector<Span> mSpans;
    QVector<Formula> mFormulas;
    QVector<double> mWidths;
    QVector<int> mHeights;
    QVector<bool> mHiddenCols, mHiddenRows;
    QStringList mCaptions;
    QVector<Lines> mLines;
    QString mTableCaption, mTableNumber, mTableTitle;
    bool mSortable = false;
    double mPointSize = 8;
    bool mGrows = false;
};
