#pragma once
// The NC(V) level pages (tables 3.8, 3.9 and 3.10): one design, configured
// per level by frmPage8, frmPage9 and frmPage9_1. Each owns the rows of its
// registration type in tbl_StudentPopulationGroupNCV and compares its grand
// total (N23) with the control total of that type.
#include "pages/PageFrame.h"

// What differs between the three pages.
struct NcvLevel {
    const char* page;            // window name, also the error-report location
    int registrationType;        // ProgrammeRegistrationTypeCD of its rows and control total
    const char* gridName;        // the grid array (member 1)
    const char* boxName;         // control-total box
    const char* boxLabel;        // its label (Label2)
    const char* questionNumber;  // grid cell B1; column B reads "<number>.1" to "<number>.19"
    const char* title;           // grid cell C1
    int tourismMaximum;          // largest count in the Tourism row (20)
    const char* printTitle;      // leading blanks included
};

class NcvLevelPage : public PageFrame {
    Q_OBJECT
public:
    // The grid cells of the design.
    static constexpr int FirstRow = 4, LastRow = 22, TotalsRow = 23;
    static constexpr int FirstCol = 4, LastCol = 13, TotalCol = 14;
    static constexpr int TourismRow = 20;

    // The NC(V) programmes, ProgrammeNCVCD 1 to 19 on rows 4 to 22.
    static const QStringList& Programmes();
    static SheetLayout Layout(const NcvLevel& level);

    // Cell <-> codes {ProgrammeNCVCD, PopulationGroupCD, GenderCD}.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);

    const NcvLevel& level() const { return mLevel; }
    GridSheet* levelGrid() const { return mGrid; }
    QLineEdit* controlBox() const { return mBox; }

protected:
    NcvLevelPage(const NcvLevel& level, QWidget* parent);

private:
    NcvLevel mLevel;
    GridSheet* mGrid = nullptr;
    QLineEdit* mBox = nullptr;
};
