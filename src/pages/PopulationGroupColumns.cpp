/*
 * Maps answer columns D to M of the population group by gender grids to group and gender codes and
 * back, and writes their two caption rows; ColumnOf inverts GroupOf and GenderOf.
 */
#include "pages/PopulationGroupColumns.h"

namespace PopulationGroupColumns {

int GroupOf(int col)
{
    // Column 7: (7 - 2) / 2 = 2.
    return (col - 2) / 2;
}

int GenderOf(int col)
{
    return col % 2 == 0 ? 1 : 2;
}

std::optional<int> ColumnOf(int group, int gender)
{
    if (group < 1 || group > 5 || (gender != 1 && gender != 2))
        return std::nullopt;
    return 2 * group + gender + 1;
}

void Captions(SheetLayout& layout, int row, bool boldTotal)
{
    static const char* const groups[] = {"Black African", "Coloured", "Indian", "White", "Other"};
    for (int group = 1; group <= 5; ++group) {
        // Group 1 to 5 and gender 1 always yield a column.
        const int male = *ColumnOf(group, 1);
        layout.cells(male, row, male + 1, row).span().text(QString::fromLatin1(groups[group - 1]));
        layout.cell(male, row + 1).text(QStringLiteral("Male"));
        layout.cell(male + 1, row + 1).text(QStringLiteral("Female"));
    }
    layout.cells(Total, row, Total, row + 1).span().text(QStringLiteral("TOTAL")).bold(boldTotal);
}

}  // namespace PopulationGroupColumns
