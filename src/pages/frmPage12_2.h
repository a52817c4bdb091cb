#pragma once
// Table 3.15: headcount of students registered for occupational
// qualifications by NQF organising field, population group and gender,
// compared with the control total of registration type 14 (occupational
// qualifications). Previous Page leads to frmPage12_1, Next Page to
// frmPage9_10.
#include "pages/PageFrame.h"

class frmPage12_2 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage12_2(QWidget* parent = nullptr);

    // The grid cells of the design.
    static constexpr int FirstRow = 4, LastRow = 15, TotalsRow = 16;
    static constexpr int FirstCol = 4, LastCol = 13, TotalCol = 14;  // the population group columns
    // The registration type of the control total.
    static constexpr int RegistrationType = 14;

    // The twelve NQF organising fields, OrganisingFieldCD 1 to 12 on rows 4 to 15.
    static const QStringList& Fields();
    static SheetLayout Layout();

    // Cell <-> codes {OrganisingFieldCD, PopulationGroupCD, GenderCD}.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);

    GridSheet* gridPage12_1;  // the only member (0) of its grid array
    QLineEdit* txtOC;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
