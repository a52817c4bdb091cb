#pragma once
// Section 1, general information (questions 1.1 to 1.14.7), and the survey
// signature page. Its answers are the institution's own row of
// tbl_GeneralInformation, updated in place: the row is never inserted and
// never deleted. Previous Page ("Main Menu") leads to frmMainMenu, Next Page
// to frmHostels.
#include "pages/RowCells.h"

class frmPage2 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage2(QWidget* parent = nullptr);

    GridSheet* gridPage2_1;      // identification (1.1 to 1.4), every cell locked
    GridSheet* gridGeneralInfo;  // the answers (1.5 to 1.14.7) and the signature page

    static SheetLayout IdentificationLayout();
    static SheetLayout AnswersLayout();

    // The answer cells of gridGeneralInfo and the columns of
    // tbl_GeneralInformation they answer (RowCells.h gives the rule both ways).
    static const QVector<RowCell>& Answers();
    // 1.14.3, whether someone manages the MIS: an answer cell without a
    // column (shown as 1 when a manager's name is stored, never saved).
    static constexpr GridCell MisManagerAnswer{7, 24};

    // The identification cells the load fills from the row.
    static constexpr GridCell CollegeEmisCell{5, 1};
    static constexpr GridCell CampusEmisCell{10, 1};
    static constexpr GridCell SiteTypeCell{11, 3};
    static constexpr GridCell CollegeNameCell{5, 4};
    static constexpr GridCell CampusNameCell{5, 5};
    static constexpr GridCell ProvinceCell{12, 6};

    // The message of the first required answer that is missing, in the order
    // the page checks them; empty when all are given.
    QString MissingAnswer() const;

    // Shown when Save finds no general-information row of the institution.
    static QString NoRowMessage();

protected:
    void ActivatePage() override;
    void GetPage() override;
    void CheckBeforeSave() override;
    void SavePage() override;
    void ClearAnswers() override;
};
