#pragma once
// Question 4.25, the qualification types a staff member has attained (more
// than one can be ticked), over two pages: part 1 types 1 to 29, part 2 types
// 30 to 42 with questions 4.26 (the trade, for a trade test passed) and 4.27
// (years of workplace experience). One design, configured per part.
//
// tbl_StaffQualificationType holds one row per ticked type of a staff member
// and year, selected by IDNumber and SurveyYear alone (college and campus are
// written, never read), so the set is the same whichever campus opens the
// record. Each part owns the rows of its own code range.
#include "pages/PageFrame.h"
#include "staff/StaffPage.h"

// What differs between the two parts.
struct QualificationPart {
    int number;        // 1 or 2
    const char* page;  // window name
    int firstCode;     // the part's qualificationTypeCD range
    int lastCode;
    int rows;          // rows of gridQual
};

// The design of both parts: the grid's layout, the rule between a check box
// and its qualification type, the part's rows of the table.
struct QualificationTypes {
    static const QualificationPart& Part1();
    static const QualificationPart& Part2();

    // A row of gridQual: a heading (code 0) or a qualification type.
    struct Line {
        int code;
        const char* text;
    };
    // Rows 1 to the last row of the list, in order (part 2 without 4.26 and 4.27).
    static const QVector<Line>& Lines(const QualificationPart& part);

    static SheetLayout Layout(const QualificationPart& part);

    // Column C of each qualification type's row, top to bottom.
    static QVector<GridCell> CheckCells(const QualificationPart& part);
    // Check box <-> {qualificationTypeCD}. Part 1: row = code + 2 (1-2),
    // + 3 (3-15), + 4 (16-19), + 5 (20-29); part 2: row = code - 27 (30-34),
    // code - 26 (35-42).
    static Codes CodesAt(const QualificationPart& part, const GridCell& cell);
    static std::optional<GridCell> CellFor(const QualificationPart& part, const Codes& codes);

    // The part's rows of tbl_StaffQualificationType (its code range of the
    // staff member's rows of the year), ticks stored as codes; no grid yet.
    static PageTable Table(const QualificationPart& part);

    // Part 2's answers of 4.26 and 4.27.
    static constexpr GridCell Trade{2, 19};
    static constexpr GridCell Experience{3, 20};
};

// Both parts on the staff-record pages: gridQual saved by the part's code
// range, a load that also highlights the description of every stored type,
// and a print header naming the staff member alone.
class LecQualificationsPage : public StaffPage {
    Q_OBJECT
public:
    GridSheet* gridQual = nullptr;
    const QualificationPart& part() const { return mPart; }

protected:
    LecQualificationsPage(const QualificationPart& part, QWidget* parent);

    void GetPage() override;
    void SavePage() override;
    void ClearAnswers() override;
    void PrintHeader(Printer& printer) override;

private:
    const QualificationPart& mPart;
    PageTable mTypes;  // the part's rows of tbl_StaffQualificationType
};

// Part 1: types 1 to 29. Next leads to part 2, Staff List (cmdMenu) to the list.
class frmLecQualifications1 : public LecQualificationsPage {
    Q_OBJECT
public:
    explicit frmLecQualifications1(QWidget* parent = nullptr);
    // Its share of the full staff survey print, with a page break after it.
    void PrintAll1() { PrintWholeRecord(); }
};

// Part 2: types 30 to 42, 4.26 and 4.27. Previous (cmdNext) leads to part 1,
// Staff List (cmdEducatorList) to the list.
class frmLecQualifications2 : public LecQualificationsPage {
    Q_OBJECT
public:
    explicit frmLecQualifications2(QWidget* parent = nullptr);
    // Its share of the full staff survey print; the next page draws below it.
    void PrintAll2() { PrintWholeRecord(); }
};
