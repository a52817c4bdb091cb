#pragma once
// The population group by gender columns of the student count grids: columns
// 4 to 13 in pairs, Black African, Coloured, Indian, White and Other, male in
// the even and female in the odd column of each pair, the row total in
// column 14.
#include "shell/grid/SheetLayout.h"

#include <optional>

namespace PopulationGroupColumns {

constexpr int FirstCol = 4, LastCol = 13, TotalCol = 14;

// PopulationGroupCD of a column: (column - 2) div 2.
int GroupOf(int col);
// GenderCD of a column: 1 on the even, 2 on the odd column.
int GenderOf(int col);
// The column of a population group (1-5) and gender (1-2); nothing when
// either is out of its range.
std::optional<int> ColumnFor(int group, int gender);

// The captions: the groups over their pairs on groupRow, "Male" and
// "Female" on the row below.
void DeclareCaptions(SheetLayout& layout, int groupRow);

}  // namespace PopulationGroupColumns
