#pragma once
// How assistive technology sees a GridSheet: a table whose cells say whether
// they take input (editable) or not (read-only: captions, locked cells and
// totals, which also say "Total"), and whose column captions are its column
// headers. On a sheet whose captions are cells, a cell's headers are the
// caption above it and the one on its left. Cells are laid out as the item
// view's own accessibility events count them: a header row and a header
// column before the cells.
#include <QString>

class GridSheet;

// Makes `sheet` seen this way (the first call installs the view for every
// sheet).
void UseGridAccessibility(GridSheet* sheet);

// The words a cell is known by, as its headers read: the caption on its left
// and the caption above it (on a list, its column's caption); the sheet's
// table caption when it has neither.
QString CellCaption(const GridSheet* sheet, int col, int row);
