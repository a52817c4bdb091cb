#pragma once
// The population group by gender columns of the count grids that break their
// counts down by population group and gender (the N1 to N6 headcounts, the
// NC(V) levels and the like): columns D to M in pairs, Black African,
// Coloured, Indian, White and Other, male in the even and female in the odd
// column of each pair, and the row total in column N.
#include "shell/grid/SheetLayout.h"

#include <optional>

namespace PopulationGroupColumns {

constexpr int First = 4;   // D
constexpr int Last = 13;   // M
constexpr int Total = 14;  // N

// PopulationGroupCD of an answer column: (column - 2) div 2, 1 to 5.
int GroupOf(int col);
// GenderCD of an answer column: 1 (Male) in the even, 2 (Female) in the odd one.
int GenderOf(int col);
// Back from the codes: 2 x group + gender + 1; nothing when a code is out of range.
std::optional<int> ColumnOf(int group, int gender);

// The column captions on rows `row` and `row` + 1: each group over its two
// columns, "Male" and "Female" below, "TOTAL" in N over both rows.
void Captions(SheetLayout& layout, int row, bool boldTotal);

}  // namespace PopulationGroupColumns
