#pragma once
// The longest values the cells of a page take, as a user fills them in: what
// the prints of the tests are checked with.
#include <QString>

class GridSheet;
class PageFrame;

// Words of the country's names and places, run together to exactly
// `length` characters (the last word cut to fill up); `seed` starts the
// words at another one.
QString LongText(int length, int seed = 0);

// The longest value a user may type into the cell, in the form the cell
// keeps it: a number at the longer end of its range, a text of its whole
// length (digits where it takes only digits, words otherwise), a date, a
// tick; empty where the user cannot type.
QString LongestValue(const GridSheet* grid, int col, int row, int seed = 0);

// Every cell of the page's grids that a user may type into holds its
// longest value (LongestValue), written as the program writes.
void FillLongest(PageFrame& page);
