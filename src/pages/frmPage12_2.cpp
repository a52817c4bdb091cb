/*
 * Builds table 3.15, a fixed grid of twelve NQF organising fields down the side by population
 * group and gender columns across, stored cell by cell in tbl_StudentPopulationGroupOcc. Layout
 * draws the sheet. CodesAt and CellFor convert between an answer cell and its three code columns,
 * so the frame can save and load each count. The constructor registers the grid, its control total
 * box, the table and the print job. eventFilter watches the keys pressed on the Save button.
 */
#include "pages/frmPage12_2.h"

#include "pages/PopulationGroupColumns.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

// The index gives the row: index i labels row i + 4, so OrganisingFieldCD is the index plus one.
const QStringList& frmPage12_2::Fields()
{
    static const QStringList fields{
        QStringLiteral("Agriculture and Nature Conservation "),
        QStringLiteral("Culture and Arts"),
        QStringLiteral("Business, Commerce and Management Studies"),
        QStringLiteral("Communication Studies and Language"),
        QStringLiteral("Education, Training and Development"),
        QStringLiteral("Manufacturing, Engineering and Technology"),
        QStringLiteral("Human and Social Studies"),
        QStringLiteral("Law, Military Science and Security"),
        QStringLiteral("Health Sciences and Social Services"),
        QStringLiteral("Physical/Mathematical/Computer & Life Science"),
        QStringLiteral("Services"),
        QStringLiteral("Physical Planning and Construction"),
    };
    return fields;
}

SheetLayout frmPage12_2::Layout()
{
    SheetLayout L(14, 16);
    L.sheet().locked().back(HeaderGrey);
    L.hideCol(1).colWidth(1, 0);
    // Column 1 is hidden at zero width. Column 3 holds the field names, columns 4 to 13 the ten
    // group and gender counts, and column 14 the row total.
    L.colWidth(2, 7).colWidth(3, 40).colWidths(4, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}).colWidth(14, 8);

    L.cells("B1:B3").span().text(QStringLiteral("3.15")).bold();
    const QString title = QStringLiteral("Headcount Student Registration for Occupational qualifications by "
                                         "Population Group, Gender and Organising Field");
    L.cells("C1:N1").span().text(title).bold().wrap();
    L.tableCaption(QStringLiteral("3.15"), title);
    L.cells("C2:C3").span().text(QStringLiteral("NQF Organising field"));
    PopulationGroupColumns::Captions(L, 2, true);

    // Each line is numbered from its row: row 4 is 3.15.1 with the first field, and row 15 is
    // 3.15.12 with the twelfth.
    for (int row = FirstRow; row <= LastRow; ++row) {
        L.cell(2, row).text(QStringLiteral("3.15.") + QString::number(row - 3));
        L.cell(3, row).text(Fields().at(row - FirstRow)).wrap();
    }
    // Only D4:M15 is unlocked for typing. N adds its own row across D to M, and row 16 adds each
    // column down rows 4 to 15. The limits widen with each level of summing, from 9999 to 999999
    // to 9999999.
    L.cells("D4:M15").number(0, 9999).locked(false).back(CellWhite);
    L.cells("N4:N15").formula(QStringLiteral("SUM(D:M)")).number(0, 999999);

    L.cells("B16:C16").span().text(QStringLiteral("TOTALS")).bold();
    L.cells("D16:M16").formula(QStringLiteral("SUM(4:15)")).number(0, 999999);
    L.cells("N16").formula(QStringLiteral("SUM(N4:N15)")).number(0, 9999999);
    return L;
}

// OrganisingFieldCD = row - 3; population group and gender by the column pairs.
Codes frmPage12_2::CodesAt(const GridCell& cell)
{
    // Example: a cell on row 6 gives OrganisingFieldCD 3; PopulationGroupColumns gives the other
    // two codes from the cell's column.
    return {cell.row - 3, PopulationGroupColumns::GroupOf(cell.col), PopulationGroupColumns::GenderOf(cell.col)};
}

std::optional<GridCell> frmPage12_2::CellFor(const Codes& codes)
{
    // Input with other than three codes maps to no cell. So does a field outside 1 to 12, or a
    // group and gender pair that has no column. Field 12 lands on row 15.
    if (codes.size() != 3)
        return std::nullopt;
    const int field = codes.at(0);
    const std::optional<int> col = PopulationGroupColumns::ColumnOf(codes.at(1), codes.at(2));
    if (field < 1 || field > 12 || !col)
        return std::nullopt;
    return GridCell{*col, field + 3};
}

frmPage12_2::frmPage12_2(QWidget* parent) : PageFrame(QStringLiteral("frmPage12_2"), parent)
{
    cmdMenu->setText(QStringLiteral("Main Menu"));
    gridPage12_1 = addGrid(QStringLiteral("gridPage12_1"), Layout(), 0);
    // The control total box is tied to N16, the grid's grand total cell.
    txtOC = addControlTotal(gridPage12_1, {TotalCol, TotalsRow}, RegistrationType, QStringLiteral("txtOC"),
                            QStringLiteral("Label2"), QStringLiteral("Control Total: Table 2.5.14"));
    txtOC->setAlignment(Qt::AlignCenter);
    showLegend(QStringLiteral("Label3"));
    setFirstCell(gridPage12_1, {4, 4});

    PageTable table;
    table.name = QStringLiteral("tbl_StudentPopulationGroupOcc");
    table.codeColumns = {QStringLiteral("OrganisingFieldCD"), QStringLiteral("PopulationGroupCD"),
                         QStringLiteral("GenderCD")};
    // Each cell from D4 to M15 is stored under the codes CodesAt gives it, and a stored row is
    // placed back through CellFor.
    table.grids = {AnswerGrid{gridPage12_1, ColumnsThenRows(FirstCol, LastCol, FirstRow, LastRow), &CodesAt, &CellFor}};
    addTable(table);

    setPrint(QStringLiteral(" Student Enrolment Information"), {{gridPage12_1, 300, 1200}});

    // This page alone also counts a key pressed on its Save button as an
    // unsaved change (an arrow key there makes leaving ask first).
    cmdSave->installEventFilter(this);
}

bool frmPage12_2::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on Save are looked at here, and every event, that one included, still goes
    // on to the frame's own filter.
    if (watched == cmdSave && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // TAB moves on to the next control without reaching the button's keys.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            MarkUnsaved();
    }
    return PageFrame::eventFilter(watched, event);
}
