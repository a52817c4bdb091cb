#pragma once
// Table 3.19, the resident boarders: male and female students in boarding
// per home province (nine lines) and per other country (up to ten lines,
// each with its name), in tbl_StudentBoarders. Previous Page leads to
// frmPage14, Next Page to the staff list frmSelectEducator.
#include "pages/PageFrame.h"

class frmPage13 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage13(QWidget* parent = nullptr);

    GridSheet* gridPage13_1;

    static constexpr int FirstProvinceRow = 3, LastProvinceRow = 11;
    static constexpr int FirstCountryRow = 13, LastCountryRow = 22;
    static constexpr int CountryCol = 1, MaleCol = 5, FemaleCol = 6;

    static SheetLayout Layout();
    // Province line <-> ProvinceCD (1 Western Cape to 9 Limpopo on rows 3 to 11).
    static int ProvinceOfRow(int row) { return row - 2; }
    static std::optional<int> RowOfProvince(int province);

protected:
    // A stored row holds two counts and, on a country line, the country's
    // name; a line is stored when it has a count (province) or a name
    // (country). That is not the frame's one count per cell, so the page
    // loads and saves its rows itself; tbl_StudentBoarders is declared
    // without grids, for the frame's selection of the page's rows.
    void GetPage() override;
    void SavePage() override;
    // Counts on a country line without its country would be lost: Save
    // refuses and names the line. A line whose counts are all empty or 0
    // (a loaded count shows 0 where it was empty) is an empty line.
    void CheckBeforeSave() override;
    // The lines are no answer cells of a declared grid: the frame's
    // emptying does not reach them.
    void ClearAnswers() override;

private:
    // True when the line's male or female count is a number other than 0.
    bool HasCount(int row) const;
};
