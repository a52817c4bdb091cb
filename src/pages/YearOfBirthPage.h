#pragma once
// The year-of-birth pages (tables 3.16 and 3.17): one design, configured by
// frmPage9_10 and frmPage9_10_1. Each has one grid, gridPage9_1, with a row
// of answer cells per year of birth (age 15 on the first answer row, one
// year more per row, 40 or older on the last), row totals, a TOTALS row, and
// a highlight of the answer row the user picks.
#include "pages/PageFrame.h"

// What differs between the two pages.
struct YearOfBirthTable {
    const char* page;        // window name, also the error-report location
    const char* table;       // the survey table of its rows
    QStringList codeColumns; // in the order the rule gives the codes
    int firstRow;            // the answer row of age 15
    int lastCol;             // answer columns 2 to lastCol
    SheetLayout (*layout)();
    Codes (*codesAt)(const GridCell&);
    std::optional<GridCell> (*cellFor)(const Codes&);
    int printOrientation;    // 2 landscape; 0 the orientation the printer holds
};

class YearOfBirthPage : public PageFrame {
    Q_OBJECT
public:
    static constexpr int FirstAge = 15, LastAge = 40;  // the last row counts 40 or older
    static constexpr int AnswerRows = LastAge - FirstAge + 1;
    static constexpr int FirstCol = 2;

    // The age of an answer row, and the answer row of an age (nothing out of 15 to 40).
    static int AgeOfRow(int firstRow, int row) { return FirstAge + row - firstRow; }
    static std::optional<int> RowOfAge(int firstRow, int age);
    // Column A: the years of birth from firstYear down, one per answer row;
    // column ageCol: the ages "15" to "39", then ">/=40".
    static void YearAndAgeLabels(SheetLayout& layout, int firstRow, int firstYear, int ageCol);

    GridSheet* gridPage9_1 = nullptr;

    const YearOfBirthTable& table() const { return mTable; }
    int firstRow() const { return mTable.firstRow; }
    int lastRow() const { return mTable.firstRow + AnswerRows - 1; }
    int lastCol() const { return mTable.lastCol; }

protected:
    YearOfBirthPage(const YearOfBirthTable& table, QWidget* parent);

private:
    // The user picked a cell: the answer cells of its row turn yellow, every
    // other answer cell white. A pick outside the answer rows highlights nothing.
    void gridPage9_1_CellPicked(int col, int row);

    YearOfBirthTable mTable;
};
