#pragma once
// The institution list: the colleges and campuses whose return is being
// captured in the open survey database (general-information row marked with
// the survey year '2012'). Continue opens the main menu in edit mode for the
// chosen row; "Add new College or Campus" opens it in add mode.
#include "shell/windows/Forms.h"

#include <QWidget>

class GridSheet;
class QLabel;
class QPushButton;

class frmSelectCollege : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    explicit frmSelectCollege(QWidget* parent = nullptr);

    void Form_Load() override;

    // The grid shows at least this many rows and grows to hold every institution.
    static constexpr int VisibleRows = 15;

private:
    void LoadInstitutionList();
    void fitToGrid();
    void cmdContinue_Click();
    void cmdAdd_Click();
    void cmdExit_Click();

    QLabel* Label1;
    GridSheet* gridcollege;
    QLabel* Label2;
    QPushButton* cmdAdd;
    QPushButton* cmdContinue;
    QPushButton* cmdExit;
};
