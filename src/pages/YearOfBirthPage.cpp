/*
 * Maps ages to answer rows and back, writes the year and age labels, and builds the page from its
 * table: one grid whose answer cells feed the page's table and printing, and whose picked row is
 * highlighted.
 */
#include "pages/YearOfBirthPage.h"

std::optional<int> YearOfBirthPage::RowOfAge(int firstRow, int age)
{
    if (age < FirstAge || age > LastAge)
        return std::nullopt;
    // Example: with firstRow 5, age 17 gives row 7 and age 40 gives row 30, the last of the 26
    // answer rows.
    return firstRow + age - FirstAge;
}

void YearOfBirthPage::YearAndAgeLabels(SheetLayout& layout, int firstRow, int firstYear, int ageCol)
{
    for (int i = 0; i < AnswerRows; ++i) {
        // Years count down as ages count up: with firstYear 2000, row firstRow + 2 shows 1998
        // beside age 17.
        layout.cell(1, firstRow + i).text(QString::number(firstYear - i));
        layout.cell(ageCol, firstRow + i)
            .text(FirstAge + i == LastAge ? QStringLiteral(">/=40") : QString::number(FirstAge + i));
    }
}

YearOfBirthPage::YearOfBirthPage(const YearOfBirthTable& table, QWidget* parent)
    : PageFrame(QString::fromLatin1(table.page), parent), mTable(table)
{
    gridPage9_1 = addGrid(QStringLiteral("gridPage9_1"), table.layout());
    setFirstCell(gridPage9_1, {FirstCol, table.firstRow});

    PageTable rows;
    rows.name = QString::fromLatin1(table.table);
    rows.codeColumns = table.codeColumns;
    rows.grids = {AnswerGrid{gridPage9_1, ColumnsThenRows(FirstCol, table.lastCol, table.firstRow, lastRow()),
                             table.codesAt, table.cellFor, {}}};
    addTable(rows);

    setPrint(QStringLiteral("  Student Information"), {{gridPage9_1, 300, 1200}});
    setPrintOrientation(table.printOrientation);

    connect(gridPage9_1, &GridSheet::GridCellPicked, this,
            [this](int col, int row, int) { gridPage9_1_CellPicked(col, row); });
}

void YearOfBirthPage::gridPage9_1_CellPicked(int, int row)
{
    for (int r = firstRow(); r <= lastRow(); ++r) {
        // The cursor is moved onto each cell before CellBackColour, which colours the cell under
        // the cursor.
        gridPage9_1->CursorRow(r);
        for (int c = FirstCol; c <= lastCol(); ++c) {
            gridPage9_1->CursorCol(c);
            gridPage9_1->CellBackColour(r == row ? UnsavedYellow : CellWhite);
        }
    }
}
