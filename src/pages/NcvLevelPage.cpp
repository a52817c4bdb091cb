/*
 * Builds one NC(V) level page from an NcvLevel description: a 14-column, 23-row grid laid out by
 * Layout, a control-total box tied to the grand-total cell N23, and a table mapping onto the rows
 * of tbl_StudentPopulationGroupNCV for the level's registration type. CodesAt and CellFor convert
 * between grid cells and the codes {programme, population group, gender}. The table given to
 * addTable uses them both to load and to save. Programmes supplies the captions for rows 4 to 22.
 */
#include "pages/NcvLevelPage.h"

#include "pages/PopulationGroupColumns.h"

const QStringList& NcvLevelPage::Programmes()
{
    // Order matters: the entry at index i sits on row i + 4 with ProgrammeNCVCD i + 1, so the list
    // must hold one entry for each of the 19 answer rows.
    static const QStringList programmes{
        QStringLiteral("Civil Engineering and Building Construction"),
        QStringLiteral("Drawing Office Practice"),
        QStringLiteral("Education and Development"),
        QStringLiteral("Electrical Infrastructure and Construction"),
        QStringLiteral("Engineering and Related Design"),
        QStringLiteral("Finance, Economics and Accounting"),
        QStringLiteral("Hospitality"),
        QStringLiteral("Information Technology and Computer Science"),
        QStringLiteral("Management"),
        QStringLiteral("Marketing"),
        QStringLiteral("Mechatronics"),
        QStringLiteral("Office Administration"),
        QStringLiteral("Primary Agriculture"),
        QStringLiteral("Process Instrumentation"),
        QStringLiteral("Process Plant Operations"),
        QStringLiteral("Safety in Society"),
        QStringLiteral("Tourism"),
        QStringLiteral("Transport and Logistics"),
        QStringLiteral("Primary Health"),
    };
    return programmes;
}

SheetLayout NcvLevelPage::Layout(const NcvLevel& level)
{
    const QString number = QString::fromLatin1(level.questionNumber);
    // Columns A to N and rows 1 to 23; column A is hidden with zero width, which leaves column B
    // for the question numbers.
    SheetLayout L(14, 23);
    L.sheet().locked().back(HeaderGrey);
    L.hideCol(1).colWidth(1, 0);
    L.colWidth(2, 7).colWidth(3, 40).colWidths(4, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}).colWidth(14, 8);

    L.cells("B1:B3").span().text(number).bold();
    L.cells("C1:N1").span().text(QString::fromUtf8(level.title)).bold().wrap();
    L.tableCaption(number, QString::fromUtf8(level.title));
    L.cells("C2:C3").span().text(QStringLiteral("NC (V) Programmes"));
    PopulationGroupColumns::Captions(L, 2, true);

    for (int row = FirstRow; row <= LastRow; ++row) {
        // Row 4 reads "<number>.1" and row 22 reads "<number>.19", in step with ProgrammeNCVCD =
        // row - 3.
        L.cell(2, row).text(number + QLatin1Char('.') + QString::number(row - 3));
        L.cell(3, row).text(Programmes().at(row - FirstRow)).wrap();
    }
    L.cells("D4:M22").number(0, 9999).locked(false).back(CellWhite);
    // Set after the 0 to 9999 range over D4:M22, so the Tourism row (row 20) takes
    // level.tourismMaximum in its place.
    L.cells("D20:M20").number(0, level.tourismMaximum);
    L.cells("N4:N22").formula(QStringLiteral("SUM(D:M)")).number(0, 999999);

    L.cells("B23:C23").span().text(QStringLiteral("TOTALS")).bold();
    L.cells("D23:M23").formula(QStringLiteral("SUM(4:22)")).number(0, 999999);
    L.cells("N23").formula(QStringLiteral("SUM(N4:N22)")).number(0, 9999999);
    return L;
}

// ProgrammeNCVCD = row - 3; population group and gender by the column pairs.
Codes NcvLevelPage::CodesAt(const GridCell& cell)
{
    // For cell D5 (column 4, row 5) the programme code is 2; the population group and gender come
    // from the column.
    return {cell.row - 3, PopulationGroupColumns::GroupOf(cell.col), PopulationGroupColumns::GenderOf(cell.col)};
}

std::optional<GridCell> NcvLevelPage::CellFor(const Codes& codes)
{
    if (codes.size() != 3)
        return std::nullopt;
    const int programme = codes.at(0);
    const std::optional<int> col = PopulationGroupColumns::ColumnOf(codes.at(1), codes.at(2));
    // Codes outside 1 to 19, or a group and gender pair with no column, give no cell, so loading
    // skips such a stored row.
    if (programme < 1 || programme > 19 || !col)
        return std::nullopt;
    // Programme 1 lands on row 4 and programme 19 on row 22, the last answer row.
    return GridCell{*col, programme + 3};
}

NcvLevelPage::NcvLevelPage(const NcvLevel& level, QWidget* parent)
    : PageFrame(QString::fromLatin1(level.page), parent), mLevel(level)
{
    mGrid = addGrid(QString::fromLatin1(level.gridName), Layout(level), 1);
    // The box is filled from the control total of the level's registration type, and
    // CheckControlTotals colours N23 green or red against it.
    mBox = addControlTotal(mGrid, {TotalCol, TotalsRow}, level.registrationType, QString::fromLatin1(level.boxName),
                           QStringLiteral("Label2"), QString::fromUtf8(level.boxLabel));
    showLegend(QStringLiteral("Label3"));
    setFirstCell(mGrid, {4, 4});

    PageTable table;
    table.name = QStringLiteral("tbl_StudentPopulationGroupNCV");
    // Reading and deleting are filtered on this code, and every insert carries it, so the three
    // level pages never touch each other's rows in the shared table.
    table.fixed = {{QStringLiteral("ProgrammeRegistrationTypeCD"), level.registrationType}};
    table.codeColumns = {QStringLiteral("ProgrammeNCVCD"), QStringLiteral("PopulationGroupCD"),
                         QStringLiteral("GenderCD")};
    // The cells are visited column by column over D4:M22, which sets the order in which saveTable
    // inserts rows.
    table.grids = {AnswerGrid{mGrid, ColumnsThenRows(FirstCol, LastCol, FirstRow, LastRow), &CodesAt, &CellFor}};
    addTable(table);

    setPrint(QString::fromUtf8(level.printTitle), {{mGrid, 300, 1200}});
}
