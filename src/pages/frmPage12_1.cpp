#include "pages/frmPage12_1.h"

#include "pages/StoredLines.h"

#include "pages/frmAddQualification.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/SharedControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The reference row of a qualification: the first one stored with its NQF
// ID (OK's lookup and the load agree on it, so a repeated ID in the list
// never shows or stores a qualification twice).
const QString FirstOfId = QStringLiteral(
    "SELECT min(rowid) FROM lst_OccupationalQualification WHERE NQFID = ");

}  // namespace

SheetLayout frmPage12_1::Layout()
{
    SheetLayout L(8, 38);
    L.sheet().locked().back(HeaderGrey);
    L.hideCol(1).colWidth(1, 0);
    L.colWidth(2, 7).colWidth(3, 9).colWidth(4, 25).colWidth(5, 25).colWidth(6, 7).colWidth(7, 8).colWidth(8, 12);

    L.cells("B1:B2").span().text(QStringLiteral("3.14")).bold();
    const QString title = QStringLiteral("Student registration for Occupational Qualifications, NQF Levels 2-4 "
                                         "(Students should not be \ndouble counted)");
    L.cells("C1:H1").span().text(title).bold().wrap();
    L.tableCaption(QStringLiteral("3.14"), title);
    L.cell(3, 2).text(QStringLiteral("NQF ID"));
    L.cells("D2:E2").span().text(QStringLiteral("Qualification Title"));
    L.cell(6, 2).text(QStringLiteral("NQF \nField")).wrap();
    L.cell(7, 2).text(QStringLiteral("NQF\nLevel")).wrap();
    L.cell(8, 2).text(QStringLiteral("ENROLMENT\nTOTAL")).wrap();

    for (int line = 1; line <= Lines; ++line) {
        const int row = RowOfLine(line);
        L.cell(2, row).text(QStringLiteral("3.14.") + QString::number(line));
        L.cells(TitleCol, row, TitleCol + 1, row).span();
    }
    L.cells("H3:H37").number(0, 99999).locked(false).back(CellWhite);
    L.lines(TitleCol, FirstRow, LastRow, 2);  // each named by its title, numbered in column B

    L.cells("B38:G38").span().text(QStringLiteral("TOTAL")).bold();
    L.cells("H38").formula(QStringLiteral("SUM(H3:H37)")).number(0, 9999999);
    return L;
}

int frmPage12_1::RowOfLine(int line)
{
    return line >= 1 && line <= Lines ? line + FirstRow - 1 : 0;
}

int frmPage12_1::LineOfRow(int row)
{
    return row >= FirstRow && row <= LastRow ? row - FirstRow + 1 : 0;
}

frmPage12_1::frmPage12_1(QWidget* parent) : PageFrame(QStringLiteral("frmPage12_1"), parent)
{
    cmdMenu->setText(QStringLiteral("Main Menu"));

    // The qualification frame above the grid: pick, add, or remove a line.
    Frame1 = NamedGroupBox(QStringLiteral("Occupational Qualifications - Enter code to scroll list"),
                           QStringLiteral("Frame1"), this);
    Label1 = NamedLabel(QStringLiteral("Select Qualification"), QStringLiteral("Label1"), Frame1);
    cboSelect = new TypeAheadList(QStringLiteral("cboSelect"), Frame1);
    cboSelect->setMinimumContentsLength(32);
    Label1->setBuddy(cboSelect);
    cmdOK = NamedButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), Frame1);
    cmdAdd = NamedButton(QStringLiteral("Add Qualification not in List"), QStringLiteral("cmdAdd"), Frame1);
    Label2 = NamedLabel(QStringLiteral("Line Number:"), QStringLiteral("Label2"), Frame1);
    txtRow = new DigitsBox(QStringLiteral("txtRow"), 2, Frame1);
    txtRow->setAlignment(Qt::AlignCenter);
    txtRow->setFixedWidth(40);
    Label2->setBuddy(txtRow);
    cmdRemove = NamedButton(QStringLiteral("Remove data in line from grid"), QStringLiteral("cmdRemove"), Frame1);
    SetBackColour(cmdOK, ButtonFaceColour);
    auto* rows = new QVBoxLayout(Frame1);
    auto* pickRow = new QHBoxLayout;
    pickRow->addWidget(Label1);
    pickRow->addWidget(cboSelect, 1);
    pickRow->addWidget(cmdOK);
    rows->addLayout(pickRow);
    rows->addWidget(cmdAdd, 0, Qt::AlignLeft);
    auto* removeRow = new QHBoxLayout;
    removeRow->addWidget(Label2);
    removeRow->addWidget(txtRow);
    removeRow->addWidget(cmdRemove);
    removeRow->addStretch(1);
    rows->addLayout(removeRow);
    addControls({Frame1});

    gridPage12_2 = addGrid(QStringLiteral("gridPage12_2"), Layout());
    setPrint(QStringLiteral(" Student Enrolment Information"), {{gridPage12_2, 300, 1200}});

    // The rows are written by the page itself, line by line (SavePage); the
    // frame guards them.
    PageTable table;
    table.name = QStringLiteral("tbl_StudentRegistrationOccupational");
    table.key = TableKey::CollegeCampus;
    addTable(table);

    connect(cboSelect, &TypeAheadList::picked, this, [this] { setPickPending(true); });
    connect(cboSelect, &TypeAheadList::textEditedByUser, this, &frmPage12_1::refillList);
    connect(cmdOK, &QPushButton::clicked, this, &frmPage12_1::cmdOK_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmPage12_1::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &frmPage12_1::cmdRemove_Click);
}

// --- The qualification list ---

void frmPage12_1::Fillsubjectcombo2(TypeAheadList* list)
{
    OpenConnection();
    Recordset rs = Db().query(QStringLiteral(
        "SELECT NQFField, NQFID, QualificationTitle, NQFLevel FROM lst_OccupationalQualification "
        "WHERE NQFField >= 1 AND NQFID IS NOT NULL ORDER BY NQFID, QualificationTitle"));
    list->clearList();
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant id = rs.field(QStringLiteral("NQFID"));
        list->addEntry(TextFromValue(id) + QLatin1Char(' ') + TextFromValue(rs.field(QStringLiteral("QualificationTitle"))),
                       id);
    }
    rs.close();
    CloseConnection();
}

void frmPage12_1::refillList()
{
    try {
        Fillsubjectcombo2(cboSelect);
    } catch (const std::exception&) {
        // the list keeps what it held
    }
}

bool frmPage12_1::pickPending() const
{
    return BackColour(cmdOK) == UnsavedYellow;
}

void frmPage12_1::setPickPending(bool pending)
{
    SetBackColour(cmdOK, pending ? UnsavedYellow : ButtonFaceColour);
}

// --- Activation, load and save ---

void frmPage12_1::ActivatePage()
{
    OpenConnection();
    Fillsubjectcombo2(cboSelect);
    GetPage();
}

// Departs from the frame: the qualification list is no part of the page's
// stored rows, and a qualification just added in the dialog is picked from it
// while the lines typed so far stay.
void frmPage12_1::ActivateKeepingEdits()
{
    Fillsubjectcombo2(cboSelect);
}

void frmPage12_1::clearLines()
{
    gridPage12_2->ClearCells(IdCol, FirstRow, EnrolmentCol, LastRow);
}

void frmPage12_1::ClearAnswers()
{
    PageFrame::ClearAnswers();
    clearLines();
}

void frmPage12_1::GetPage()
{
    OpenConnection();
    Recordset rs = Db().query(
        QStringLiteral("SELECT r.NQFID, q.NQFField, q.QualificationTitle, q.NQFLevel, r.Quantity "
                       "FROM tbl_StudentRegistrationOccupational r JOIN lst_OccupationalQualification q "
                       "ON q.rowid = (")
            + FirstOfId
            + QStringLiteral("r.NQFID) WHERE r.CollegeEmisNumber = ? AND r.CampusEmisNumber = ? "
                             "ORDER BY r.NQFID, q.NQFField"),
        {gCollegeEmisNumber, gCampusEmisNumber});
    // Unlike the count pages, the lines are emptied first, a line being
    // whatever was stored; no stored row is placed over lines the user typed
    // and has not saved (LineLoad).
    LineLoad lines({gridPage12_2, FirstRow, LastRow, IdCol, EnrolmentCol}, HasUnsavedEdits());
    int line = 0;
    int notShown = 0;
    for (; !rs.eof(); rs.moveNext()) {
        ++line;
        // The title spans two columns: the second is part of it.
        if (!lines.place({TextFromValue(rs.field(QStringLiteral("NQFID"))),
                          TextFromValue(rs.field(QStringLiteral("QualificationTitle"))), QString(),
                          TextFromValue(rs.field(QStringLiteral("NQFField"))),
                          TextFromValue(rs.field(QStringLiteral("NQFLevel"))),
                          TextFromValue(rs.field(QStringLiteral("Quantity")))}))
            ++notShown;
    }
    rs.close();
    // Only 35 lines can be saved: say so rather than drop the rest unseen.
    if (notShown > 0)
        UserMessage(QStringLiteral("This institution has %1 occupational qualifications stored; only the first %2 "
                                   "are shown. The other %3 are not shown and will be removed by the next Save.")
                        .arg(line)
                        .arg(Lines)
                        .arg(notShown));
}

void frmPage12_1::CheckBeforeSave()
{
    if (pickPending())
        throw SaveRefused(
            QStringLiteral("Please click on the OK button to retrieve any previous data before continuing."));
    // The list fill and OK close the connection: Save opens it again.
    OpenConnection();
}

void frmPage12_1::SavePage()
{
    // The rows of every survey year are replaced: the lines shown are all of them.
    Db().execute(QStringLiteral("DELETE FROM tbl_StudentRegistrationOccupational "
                                "WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ?"),
                 {gCollegeEmisNumber, gCampusEmisNumber});
    for (int row = FirstRow; row <= LastRow; ++row) {
        const double id = NumberFromText(gridPage12_2->GetCellText(IdCol, row));
        if (id == 0)
            continue;
        Db().execute(QStringLiteral("INSERT INTO tbl_StudentRegistrationOccupational "
                                    "(CollegeEmisNumber, CampusEmisNumber, NQFID, Quantity, SurveyYear) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {gCollegeEmisNumber, gCampusEmisNumber, id,
                      NumberFromText(gridPage12_2->GetCellText(EnrolmentCol, row)), int(gSurveyYear)});
    }
}

// --- The page's own buttons ---

void frmPage12_1::cmdOK_Click()
{
    const QVariant chosen = cboSelect->pickedItem();
    if (!chosen.isValid()) {
        // Nothing chosen ends a pick that a refill of the list took away, so
        // that Save is not refused for ever.
        setPickPending(false);
        UserMessage(QStringLiteral("Please select a qualification to continue."));
        cboSelect->setFocus();
        return;
    }
    QString id, title, field, level;
    try {
        OpenConnection();
        Recordset rs = Db().query(QStringLiteral("SELECT NQFID, QualificationTitle, NQFField, NQFLevel "
                                                 "FROM lst_OccupationalQualification WHERE rowid = (")
                                      + FirstOfId + QStringLiteral("?)"),
                                  {chosen});
        if (rs.eof())
            return;  // gone from the list since it was filled: nothing to add
        id = TextFromValue(rs.field(QStringLiteral("NQFID")));

        bool onALine = false;
        for (int row = FirstRow; row <= LastRow; ++row)
            if (gridPage12_2->GetCellText(IdCol, row) == id) {
                UserMessage(QStringLiteral("You have already entered this qualification"));
                onALine = true;
            }
        if (onALine) {
            rs.close();
            setPickPending(false);
            return;
        }
        title = TextFromValue(rs.field(QStringLiteral("QualificationTitle")));
        field = TextFromValue(rs.field(QStringLiteral("NQFField")));
        level = TextFromValue(rs.field(QStringLiteral("NQFLevel")));
        rs.close();
        CloseConnection();
    } catch (const std::exception&) {
        return;  // a failed lookup adds nothing
    }
    setPickPending(false);

    int row = FirstRow;
    while (row <= LastRow && !gridPage12_2->GetCellText(IdCol, row).isEmpty())
        ++row;
    if (row > LastRow) {
        UserMessage(QStringLiteral("You have reached the maximum number of Qualifications.\nYou must remove a "
                                   "Qualification from the grid before you can add another subject."));
        return;
    }
    gridPage12_2->SetCellText(IdCol, row, id);
    gridPage12_2->SetCellText(TitleCol, row, title);
    gridPage12_2->SetCellText(FieldCol, row, field);
    gridPage12_2->SetCellText(LevelCol, row, level);
    // A new line is an unsaved change: leaving asks before it is lost.
    MarkUnsaved();
}

void frmPage12_1::cmdRemove_Click()
{
    // Line numbers 1 to 35 only (the box takes digits only): anything else
    // could clear a caption, the title or the total.
    bool number = false;
    const int line = txtRow->text().toInt(&number);
    const int row = number ? RowOfLine(line) : 0;
    if (!row) {
        UserMessage(QStringLiteral("Please enter a grid line number between 1 and 20 to remove."));
        return;
    }
    gridPage12_2->ClearCells(IdCol, row, EnrolmentCol, row);
    MarkUnsaved();
    txtRow->clear();
}

void frmPage12_1::cmdAdd_Click()
{
    // Modal, without an owner; when it closes the list offers what it added
    // (the lines stay as they are: a reload would wipe unsaved ones).
    auto* dialog = new frmAddQualification;
    connect(dialog, &QObject::destroyed, this, &frmPage12_1::refillList);
    dialog->show();
}
