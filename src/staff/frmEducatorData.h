#pragma once
// The staff details page: the personal and employment details of one staff
// member (questions 4.1 to 4.23, one row of tbl_StaffDetail per staff member
// and college) and the training courses of this year (4.24,
// tbl_StaffTraining). The first page of a staff record.
//
// Where it departs from the frame: its load depends on FormMode ("New" reads
// nothing); its Save checks the answers first and then updates or inserts the
// staff member's row of this college instead of deleting and inserting; the
// training lines are a table of lines, not of cells; "Next" and "Staff List"
// ask the page's own question; its print title stands at the left edge.
#include "staff/StaffPage.h"

class frmEducatorData : public StaffPage {
    Q_OBJECT
public:
    explicit frmEducatorData(QWidget* parent = nullptr);

    GridSheet* gridgeneral;
    GridSheet* gridTraining;

    // The whole-record print member: the page with its header onto the job
    // that is open, then a page break.
    void PrintAll() { PrintWholeRecord(); }
    void PrintWholeRecord() override;
    // The surname the page shows (4.5), which it prints.
    QString StaffSurname() const override;

    // What a column of tbl_StaffDetail holds and where its answer stands.
    enum class Source {
        College,   // gCollegeEmisNumber
        Campus,    // gCampusEmisNumber
        Id,        // EducatorId, shown in the ID cell that 4.10 chooses
        Year,      // always 2012
        Code,      // a number cell; an empty cell is stored as 0, a stored 0 shows empty
        Text,      // a text cell, stored as it stands
        Date,      // the date cell (yyyy/mm/dd), stored as a date
    };
    struct Column {
        const char* name;
        Source source;
        GridCell cell;  // the answer cell of Code, Text and Date columns
    };
    // The 26 columns in the order of the table.
    static const QVector<Column>& Columns();
    // The column whose answer stands in a cell of gridgeneral; null for a
    // cell that holds no answer.
    static const Column* ColumnAt(const GridCell& cell);
    // The answer cell of a column, by name (letter case ignored); nothing for
    // a column without one.
    static std::optional<GridCell> CellFor(const QString& column);

    // The ten cells Save requires, in the order they are checked.
    static const QVector<GridCell>& RequiredCells();

    static SheetLayout GeneralLayout();
    static SheetLayout TrainingLayout();

    // The course lines of gridTraining.
    static constexpr int FirstLine = 2, LastLine = 9;

protected:
    void ActivatePage() override;
    // A staff member added ("New") is read from nothing: the rows a Save is
    // checked against stay those of the page's first activation, so a
    // staff member another program stores under the same ID meanwhile
    // refuses the Save rather than being overwritten.
    bool ReadsStoredRows() const override { return FormMode == EditMode(); }
    void CheckBeforeSave() override;
    void SavePage() override;
    void ClearAnswers() override;
    void GridChange(GridSheet* grid, int col, int row, int index) override;
    void PrintHeader(Printer& printer) override;

private:
    void GetEducatorInformation();
    void LoadTraining();
    void SaveEducatorInformation();
    void SaveTraining();
    // Colours each required cell (yellow when missing); true when all are answered.
    bool CheckRequiredFields();
    // The ID in the cell 4.10 chooses: the SA ID cell for 1, the passport
    // cell for 2, both while 4.10 is unanswered.
    void ShowIdCells();
};
