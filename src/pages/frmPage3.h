#pragma once
// Table 2.5, the registration control table: students registered per
// programme and examination block, male and female. Its table
// tbl_StudentRegistration is what the detail pages' control totals sum.
// Previous Page leads to frmStudentTotal, Next Page to frmPage5.
#include "pages/PageFrame.h"

class frmPage3 : public PageFrame {
    Q_OBJECT
public:
    explicit frmPage3(QWidget* parent = nullptr);

    GridSheet* gridEnrolment;

    // The fourteen blocks of two rows (male, female) from row 3 on.
    struct Block {
        const char* number;   // column A
        const char* label;    // column B
        int registrationType; // ProgrammeRegistrationTypeCD
        int firstOpenCol;     // the examination blocks the programme has
        int lastOpenCol;
    };
    static const QVector<Block>& Blocks();
    static SheetLayout Layout();

    // Cell <-> codes {ProgrammeRegistrationTypeCD, ProgrammeDurationTypeCD, GenderCD}.
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);
    // Whether the programme of the row has the examination block of the column.
    static bool IsOpen(const GridCell& cell);
};
