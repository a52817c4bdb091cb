#pragma once
// Table 3.14: students registered for each occupational qualification (NQF
// levels 2 to 4) the institution offers. Its lines are not fixed: the user
// picks a qualification from the reference list lst_OccupationalQualification
// (type-ahead on the NQF ID), adds it to the next free of 35 lines with OK,
// types its enrolment, removes a line by its number, and saves; a
// qualification missing from the list is added through frmAddQualification.
// Previous Page leads to frmOtherProgrammes, Next Page to frmPage12_2.
#include "pages/PageFrame.h"

class DigitsBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TypeAheadList;

class frmPage12_1 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage12_1(QWidget* parent = nullptr);

    // The grid: line n (1 to 35) is row n + 2; the total is row 38.
    static constexpr int Lines = 35;
    static constexpr int FirstRow = 3, LastRow = 37, TotalRow = 38;
    static constexpr int IdCol = 3, TitleCol = 4, FieldCol = 6, LevelCol = 7, EnrolmentCol = 8;
    static SheetLayout Layout();
    // Line number <-> grid row; 0 for a number or row outside the lines.
    static int RowOfLine(int line);
    static int LineOfRow(int row);

    // Fills the list with the qualifications of the reference list (the item
    // text "<NQF ID> <title>", the NQF ID as item data), ordered by NQF ID;
    // the edit text stays, no item is chosen.
    void Fillsubjectcombo2(TypeAheadList* list);

    GridSheet* gridPage12_2;
    // The qualification frame.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    TypeAheadList* cboSelect = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAdd = nullptr;
    QLabel* Label2 = nullptr;
    DigitsBox* txtRow = nullptr;
    QPushButton* cmdRemove = nullptr;

public slots:
    void cmdOK_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();

protected:
    // The list and the lines, loaded afresh; the cursor stays where it is.
    void ActivatePage() override;
    void ActivateKeepingEdits() override;
    // The lines hold what the user picked, not cells fixed by codes: the load
    // and the save go line by line (see the .cpp).
    void GetPage() override;
    // Refused while a qualification is picked and not yet added with OK.
    void CheckBeforeSave() override;
    void SavePage() override;
    void ClearAnswers() override;

private:
    void clearLines();
    // Fills cboSelect again; a failure leaves the list as it was.
    void refillList();
    // Whether a qualification has been picked and not yet added with OK.
    bool pickPending() const;
    void setPickPending(bool pending);
};
