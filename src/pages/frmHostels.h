#pragma once
// Questions 1.15 and 1.16: the hostels that house the institution's students,
// captured one at a time in a details grid beside the list of their names
// (tbl_Hostels, one row per hostel, saved and deleted on its own buttons),
// and the sector authorities (SETAs) the institution is registered or
// accredited with (tbl_SETAAccreditation, ticked boxes stored as codes, saved
// by Save). Previous Page leads to frmPage2, Next Page to frmPage4.
#include "pages/RowCells.h"

class frmHostels : public PageFrame {
    Q_OBJECT
public:
    explicit frmHostels(QWidget* parent = nullptr);

    GridSheet* gridGeneralInfo;  // the details of one hostel
    GridSheet* gridhostels;      // the names of the institution's hostels
    GridSheet* gridSETA;         // the authorities, a check box each

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdSaveHostel = nullptr;  // its colour is the details' unsaved flag
    QPushButton* cmdDelete = nullptr;

    static SheetLayout DetailsLayout();
    static SheetLayout ListLayout();
    static SheetLayout SetaLayout();

    // The authorities in code order (setaid 1 to 21).
    static const QStringList& Setas();
    // The check cell of a code and the code of a check cell, both ways
    // (codes 1 to 21; nothing outside them).
    static std::optional<GridCell> CheckCellOf(int setaid);
    static Codes CodesAt(const GridCell& cell);
    static std::optional<GridCell> CellFor(const Codes& codes);

    // The details cells and the columns of tbl_Hostels they hold.
    static const QVector<RowCell>& Details();

    // The hostel operations (the buttons and a pick in the list run them).
    void cmdAdd_Click();
    void cmdSaveHostel_Click();
    void cmdDelete_Click();
    void gridhostels_Click(int row);

protected:
    void ActivatePage() override;
    void GridChange(GridSheet* grid, int col, int row, int index) override;
    void PrintGrids(Printer& printer) override;
    void ClearAnswers() override;

private:
    void LoadHostelList();
    void LoadHostel(const QString& name);
    bool SaveHostel();
    // The list after a hostel was saved or deleted; a failure is reported.
    void ReloadHostelList();
    // True when the details hold no unsaved edits, or the user agrees to drop them.
    bool DropUnsavedDetails();
    // The list's pick on the hostel the details show (none when they show
    // no stored hostel).
    void PickShownHostel();
    // Within a write: refuses (SaveRefused) when the stored row of `name` is
    // no longer what this page last read of it: another program changed,
    // deleted or added it since.
    void CheckUnchanged(const QString& name) const;

    // A stored hostel as one text; nothing when there is no row.
    using HostelRow = std::optional<QString>;
    HostelRow StoredHostel(const QString& name) const;
    // The stored hostel the details show: its name and its row as loaded or
    // last saved. Delete acts on it, and the list keeps it picked.
    std::optional<QPair<QString, HostelRow>> mShown;
    // Every hostel of the list as its last load read it, by name (lower case).
    QHash<QString, HostelRow> mListed;
};
