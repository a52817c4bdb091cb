#pragma once
// Questions 3.11 to 3.13: programmes at level 5 or higher offered with
// higher-education institutions (tbl_Level5Programmes, one row per programme
// line), and student registrations in NSC Grades 10 to 12
// (tbl_StudentPopulationGroupNSC) and in adult education and training levels
// 1 to 4 (tbl_StudentPopulationGroupAET) by population group and gender, each
// compared with its control total (types 12, 13 and 15). Previous Page leads
// to frmPage9_1, Next Page to frmPage12_1. Not part of the whole-campus print.
#include "pages/PageFrame.h"

class frmOtherProgrammes : public PageFrame {
    Q_OBJECT
public:
    explicit frmOtherProgrammes(QWidget* parent = nullptr);

    GridSheet* gridlevel5;
    GridSheet* gridNSC;
    GridSheet* gridAET;
    QLineEdit* txtL5;
    QLineEdit* txtNSC;
    QLineEdit* txtAET;

    // Question 3.11: the yes/no answer in (7,1), programme lines on rows 4 to 8.
    static SheetLayout Level5Layout();
    // Questions 3.12 (NSC grades, rows 4-6) and 3.13 (AET levels, rows 4-7).
    static SheetLayout NscLayout();
    static SheetLayout AetLayout();

    // Cell <-> codes {Grade or AETLevel, PopulationGroupCD, GenderCD}: both
    // grids store row + 6 (Grade 10-12, AET levels 1-4 as 10-13).
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> NscCellFor(const Codes& codes);
    static std::optional<GridCell> AetCellFor(const Codes& codes);

protected:
    void ActivatePage() override;
    void GetPage() override;
    void SavePage() override;
    void ClearAnswers() override;

private:
    void LoadLevel5Programmes();
    void SaveLevel5Programmes();
    PageTable mLevel5;
    PageTable mNsc;
    PageTable mAet;
};
