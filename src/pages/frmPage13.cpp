/*
 * Keeps table 3.19, the boarders per home province and per other country, in tbl_StudentBoarders
 * through the page's own load and save. GetPage reads the page's stored rows. It puts each
 * province's counts on that province's fixed line and each named country on the next free country
 * line. CheckBeforeSave refuses counts on a country line that has no name. SavePage deletes every
 * stored row of the page, then inserts one row per province line that has a count and one per
 * country line that has a name. RowOfProvince and ProvinceOfRow tie ProvinceCD 1 to 9 to rows 3 to
 * 11.
 */
#include "pages/frmPage13.h"

#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"

#include <cmath>

namespace {
// The labels of rows 3 to 11, in ProvinceCD order from 1 to 9.
const QStringList Provinces{
    QStringLiteral("1. Western Cape"), QStringLiteral("2. Eastern Cape"), QStringLiteral("3. Northern Cape"),
    QStringLiteral("4. Free State"),   QStringLiteral("5. KwaZulu Natal"), QStringLiteral("6. North West"),
    QStringLiteral("7.Gauteng"),       QStringLiteral("8. Mpumalanga"),    QStringLiteral("9. Limpopo"),
};

// A stored count as cell text; empty when it is no number.
QString countText(const QVariant& value)
{
    // Only text that NumberFromText accepts as a number reaches the cell; a stored value it
    // rejects leaves the cell empty.
    const QString text = TextFromValue(value);
    bool number = false;
    NumberFromText(text, &number);
    return number ? text : QString();
}
}  // namespace

SheetLayout frmPage13::Layout()
{
    SheetLayout L(7, 23);
    L.sheet().locked().back(HeaderGrey);
    L.colWidth(1, 12).colWidth(2, 12).colWidth(3, 12).colWidth(4, 12).colWidths(5, {9, 9, 10});

    L.cells("A1").text(QStringLiteral("3.19"));
    L.cells("B1:G1").span().text(QStringLiteral("RESIDENT BOARDERS"));
    L.tableCaption(QStringLiteral("3.19"), QStringLiteral("RESIDENT BOARDERS"));
    L.cells("A2:D2").span().wrap().text(QStringLiteral(
        "Specify the number of resident students from various provinces and other countries in boarding at your "
        "college's hostels."));
    L.cells("E2").text(QStringLiteral("Male"));
    L.cells("F2").text(QStringLiteral("Female"));
    L.cells("G2").text(QStringLiteral("TOTAL"));
    // Each province label spans columns A to D of its row.
    for (int row = FirstProvinceRow; row <= LastProvinceRow; ++row)
        L.cells(1, row, 4, row).span().text(Provinces.at(row - FirstProvinceRow));
    L.cells("E3:F11").number(0, 99999).locked(false).back(CellWhite);
    L.cells("A12:G12").span().text(QStringLiteral("Other countries: Specify"));
    // Country names are typed into A to D of rows 13 to 22; row 12 is only the heading between the
    // two blocks.
    for (int row = FirstCountryRow; row <= LastCountryRow; ++row)
        L.cells(1, row, 4, row).span().textCell(60).locked(false).back(CellWhite);
    L.cells("E13:F22").number(0, 99999).locked(false).back(CellWhite);
    L.lines(CountryCol, FirstCountryRow, LastCountryRow);
    L.cells("G3:G11").formula(QStringLiteral("E+F")).number(0, 9999999.99);
    L.cells("G13:G22").formula(QStringLiteral("E+F")).number(0, 9999999.99);
    L.cells("A23:D23").span().text(QStringLiteral("TOTAL"));
    // The column totals add both blocks and skip the heading row 12.
    L.cells("E23:F23").formula(QStringLiteral("SUM(3:11)+SUM(13:22)")).number(0, 99999);
    L.cells("G23").formula(QStringLiteral("E+F")).number(0, 9999999.99);
    return L;
}

std::optional<int> frmPage13::RowOfProvince(int province)
{
    if (province < 1 || province > 9)
        return std::nullopt;
    return province + 2;
}

frmPage13::frmPage13(QWidget* parent) : PageFrame(QStringLiteral("frmPage13"), parent)
{
    gridPage13_1 = addGrid(QStringLiteral("gridPage13_1"), Layout());
    setFirstCell(gridPage13_1, {MaleCol, FirstProvinceRow});
    setPrint(QStringLiteral("Student Boarder Information"), {{gridPage13_1, 300, 1200}});
    skipFailedPrintSteps();

    PageTable boarders;
    boarders.name = QStringLiteral("tbl_StudentBoarders");
    addTable(boarders);
}

void frmPage13::GetPage()
{
    const PageTable& boarders = tables().first();
    // Reads only the rows the frame counts as this page's, with their bound values.
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM ") + boarders.name + ownRows(boarders),
                              ownRowsValues(boarders));
    // The country lines show the stored countries from the first line down
    // and nothing else: a line left from before would be stored again.
    gridPage13_1->ClearCells(CountryCol, FirstCountryRow, FemaleCol, LastCountryRow);
    int nextCountryRow = FirstCountryRow;
    while (!rs.eof()) {
        const QString male = countText(rs.field(QStringLiteral("MaleEnrolment")));
        const QString female = countText(rs.field(QStringLiteral("FemaleEnrolment")));
        bool whole = false;
        const double province = NumberFromText(TextFromValue(rs.field(QStringLiteral("ProvinceCD"))), &whole);
        // ProvinceCD is used only when it reads as a whole number smaller than 100 in size, so the
        // int conversion is exact. RowOfProvince then drops codes outside 1 to 9; code 4, for
        // example, goes to row 6.
        if (whole && province == std::trunc(province) && std::fabs(province) < 100) {
            if (const std::optional<int> row = RowOfProvince(int(province))) {
                gridPage13_1->SetCellText(MaleCol, *row, male);
                gridPage13_1->SetCellText(FemaleCol, *row, female);
            }
        }
        // The province code and the country are checked independently, so a stored row holding
        // both would fill a province line and a country line.
        const QString country = TextFromValue(rs.field(QStringLiteral("Country")));
        // More countries than lines only another program can have stored: they are not shown.
        if (!country.isEmpty() && nextCountryRow <= LastCountryRow) {
            gridPage13_1->SetCellText(CountryCol, nextCountryRow, country);
            gridPage13_1->SetCellText(MaleCol, nextCountryRow, male);
            gridPage13_1->SetCellText(FemaleCol, nextCountryRow, female);
            ++nextCountryRow;
        }
        rs.moveNext();
    }
    rs.close();
}

bool frmPage13::HasCount(int row) const
{
    // A line whose two counts are both empty or 0 counts as having no count.
    return NumberFromText(gridPage13_1->GetCellText(MaleCol, row)) != 0
           || NumberFromText(gridPage13_1->GetCellText(FemaleCol, row)) != 0;
}

void frmPage13::CheckBeforeSave()
{
    for (int row = FirstCountryRow; row <= LastCountryRow; ++row) {
        if (HasCount(row) && gridPage13_1->GetCellText(CountryCol, row).isEmpty())
            throw SaveRefused(QStringLiteral("Please enter the country of the boarders on line %1.")
                                  .arg(row - FirstCountryRow + 1));
    }
}

void frmPage13::ClearAnswers()
{
    PageFrame::ClearAnswers();
    // The province counts and the whole country block, names included, are emptied.
    gridPage13_1->ClearCells(MaleCol, FirstProvinceRow, FemaleCol, LastProvinceRow);
    gridPage13_1->ClearCells(CountryCol, FirstCountryRow, FemaleCol, LastCountryRow);
}

void frmPage13::SavePage()
{
    auto count = [this](int col, int row) { return NumberFromText(gridPage13_1->GetCellText(col, row)); };

    const PageTable& boarders = tables().first();
    // Every stored row of the page is deleted first, so the inserts below replace the page's
    // content rather than add to it.
    Db().execute(QStringLiteral("DELETE FROM ") + boarders.name + ownRows(boarders), ownRowsValues(boarders));
    for (int row = FirstProvinceRow; row <= LastProvinceRow; ++row) {
        // A province line with empty or 0 counts writes no row; its ProvinceCD is row - 2, so row
        // 3 gives 1.
        if (!HasCount(row))
            continue;
        Db().execute(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, ProvinceCD, "
                                    "MaleEnrolment, FemaleEnrolment, SurveyYear) VALUES (?, ?, ?, ?, ?, ?)"),
                     {gCollegeEmisNumber, gCampusEmisNumber, ProvinceOfRow(row), count(MaleCol, row),
                      count(FemaleCol, row), int(gSurveyYear)});
    }
    for (int row = FirstCountryRow; row <= LastCountryRow; ++row) {
        const QString country = gridPage13_1->GetCellText(CountryCol, row);
        // A country line is written whenever it has a name, with its counts stored as
        // NumberFromText reads them.
        if (country.isEmpty())
            continue;
        Db().execute(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, Country, "
                                    "MaleEnrolment, FemaleEnrolment, SurveyYear) VALUES (?, ?, ?, ?, ?, ?)"),
                     {gCollegeEmisNumber, gCampusEmisNumber, country, count(MaleCol, row), count(FemaleCol, row),
                      int(gSurveyYear)});
    }
}
