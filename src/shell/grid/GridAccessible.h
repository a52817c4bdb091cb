#pragma once
// How assistive technology sees a GridSheet: a table whose cells say whether
// they take input (editable) or not (read-only: captions, locked cells and
// totals, which also say "Total"), and whose column captions are its column
// headers. On a sheet whose captions are cells, an answer cell's headers are
// the captions that head its row and its column on the page, spanning ones
// included, and it is known by them, then by what it holds ("3.8.1 Civil
// Engineering and Building Construction, Black African, Male, 12"); a cell
// of a line by its line ("Lesotho, Male, 3"); a tick box, a check box ticked
// or not, by its item alone, and the user's tick or untick is announced.
// Cells are laid out as the item view's own accessibility events count
// them: a header row and a header column before the cells.
#include <QString>

class GridSheet;

// Makes `sheet` seen this way (the first call installs the view for every
// sheet).
void UseGridAccessibility(GridSheet* sheet);

// The words a cell is known by, as its headers read: the captions of its row
// and of its column (on a list, its column's caption); the sheet's table
// caption when it has none.
QString CellCaption(const GridSheet* sheet, int col, int row);
