#pragma once
// The staff list: the staff members recorded for the current campus, in
// surname order, and the hub of the staff records. From it the user adds a
// staff member by ID number, opens the staff-record pages of the selected
// one (modeless, over the list, which stays open and reloads whenever it is
// activated), removes a staff member from the campus, corrects a staff
// member's ID number, prints the list and prints the full staff survey.
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"

#include <QWidget>

class GridSheet;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSelectEducator : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    explicit frmSelectEducator(QWidget* parent = nullptr);

    // Caption, connection, no staff member selected.
    void Form_Load() override;
    // Reloads the list; the staff member selected before stays selected
    // while the list holds them.
    void Form_Activate() override;
    // The list is the staff list of one campus: it closes when the run
    // moves to another institution, as its staff pages do.
    void InstitutionChanged() override { close(); }

    // Reloads the grid and the staff count.
    void LoadStaffList();
    // Whether tbl_StaffDetail holds the ID in any college or campus.
    static bool StaffIdExists(const QString& id);

    // The selected staff member: ID and name texts of the row picked last
    // (empty when none is selected).
    const QString& SelectedId() const { return mSelectedId; }
    const QString& SelectedName() const { return mSelectedName; }
    void ClearSelection();
    // The selected staff member picked again in the reloaded list, or no
    // staff member selected when the list no longer holds them.
    void KeepSelection();

    GridSheet* gridEducator;
    QLineEdit* txtNumber;
    QCheckBox* chAll;
    QPushButton* cmdAddNew;
    QPushButton* cmdEdit;
    QPushButton* cmdSpecialisation;
    QPushButton* cmdStaffteaching;
    QPushButton* cmdLoad;
    QPushButton* cmdLoad2;
    QPushButton* cmdUpdateID;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintSurvey;
    QPushButton* cmdMenu;
    QPushButton* cmdPrevious;
    PrinterDialog cd1;

    // Where the list is drawn on the printed page (twips).
    static constexpr int PrintLeft = 300, PrintTop = 800, PrintBottomMargin = 1000;

private:
    void gridEducator_Click(int col, int row);
    void cmdAddNew_Click();
    // Opens a staff page for the selected staff member, while the campus
    // still lists them.
    void OpenForSelected(const QString& page, const QString& mode = QString());
    void cmdDelete_Click();
    // Corrects the selected staff member's ID number in every staff table.
    void cmdUpdateID_Click();
    void UpdateStaffId(const QString& oldId, const QString& name);
    // Whether any staff table holds rows of the ID, in any college or year.
    static bool IdInAnyStaffTable(const QString& id);
    void cmdPrint_Click();
    // The full staff survey: the whole record of the selected staff member,
    // or of every listed one, as one print job.
    void cmdPrintSurvey_Click();
    void cmdMenu_Click();
    void cmdPrevious_Click();

    QString mSelectedId;
    QString mSelectedName;
};
