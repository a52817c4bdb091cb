#include "pages/PopulationGroupColumns.h"

#include <QStringList>

namespace PopulationGroupColumns {

int GroupOf(int col)
{
    return (col - 2) / 2;
}

int GenderOf(int col)
{
    return col % 2 == 0 ? 1 : 2;
}

std::optional<int> ColumnFor(int group, int gender)
{
    if (group < 1 || group > 5 || (gender != 1 && gender != 2))
        return std::nullopt;
    return 2 * group + 1 + gender;
}

void DeclareCaptions(SheetLayout& layout, int groupRow)
{
    static const QStringList groups{QStringLiteral("Black African"), QStringLiteral("Coloured"),
                                    QStringLiteral("Indian"), QStringLiteral("White"), QStringLiteral("Other")};
    for (int g = 0; g < groups.size(); ++g) {
        const int male = FirstCol + 2 * g;
        layout.cells(male, groupRow, male + 1, groupRow).span().text(groups.at(g));
        layout.cell(male, groupRow + 1).text(QStringLiteral("Male"));
        layout.cell(male + 1, groupRow + 1).text(QStringLiteral("Female"));
    }
}

}  // namespace PopulationGroupColumns
