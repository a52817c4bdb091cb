#pragma once
// The main menu: identifies the institution (add mode) or shows the one
// chosen in the institution list (edit mode), and leads to every page of its
// return, the staff list, the whole-campus print, the institution list and
// the about box.
//
// The pages, the staff list and the whole-campus print are reached through
// MenuTargets (shell/windows/MenuTargets.h), by window name.
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmMainMenu : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);

    // "Add" or "Edit", set by whoever opens the menu just before showing it;
    // it keeps its value for the rest of the run, across closings of the menu.
    static QString EditMode;
    static QString Add() { return QStringLiteral("Add"); }
    static QString Edit() { return QStringLiteral("Edit"); }

    void Form_Load() override;
    void Form_Activate() override;

    // The student menu buttons by index 0..14 (objectNames "cmdLearner_<index>").
    const std::array<QPushButton*, 15>& cmdLearner() const { return mLearner; }
    // The window name that student menu button `index` opens.
    static QString LearnerTarget(int index);
    // The texts of the two EMIS number boxes.
    QString CollegeEmisText() const;
    QString CampusEmisText() const;

private:
    void LoadProvinces();
    void LoadInstitution();
    void optSite_Click();
    void ShowContinueState();
    void cboProvince_Click();
    void cboProvince_DropDown();
    void cboCollege_Click();
    void cboCollege_DropDown();
    void cboCampus_Click();
    void cmdContinue_Click();
    void openTarget(const QString& name);
    // The focus on the first enabled button of the main menu, else of the
    // student menu.
    void FocusFirstMenuButton();
    void openWithBothNumbers(const QString& name);
    void cmdPrintSurvey_Click();
    void cmdList_Click();
    void cmdDisclaimer_Click();
    void cmdExit_Click();

    QLabel* Image1;
    QGroupBox* Frame1;
    QLabel* Label3;
    QRadioButton* optHO;
    QRadioButton* optCampus;
    QLabel* Label2;
    PickList* cboProvince;
    QLabel* Label1;
    PickList* cboCollege;
    QLabel* Label6;
    PickList* cboCampus;
    QGroupBox* Frame5;
    QLabel* label4;
    QLineEdit* txtColEmis;
    QLabel* Label5;
    QLineEdit* txtCamEmis;
    QPushButton* cmdContinue;
    QGroupBox* Frame2;
    QLabel* Label7;
    QLabel* Label8;
    QGroupBox* Frame4;
    QPushButton* cmdGeneral;
    QPushButton* cmdHostel;
    QPushButton* cmdStafffSummary;
    QPushButton* cmdStaff;
    QPushButton* cmdPrintSurvey;
    QGroupBox* Frame3;
    std::array<QPushButton*, 15> mLearner{};
    QPushButton* cmdDisclaimer;
    QPushButton* cmdList;
    QPushButton* cmdExit;
    PrinterDialog cd1;  // the whole-campus print's printer dialog
};
