/*
 * Runs one staff page's subject lines: a panel where the user finds a subject in lst_Subject by
 * search or by programme, puts it on the first empty grid line with its code in a hidden column,
 * or empties a line by its number, plus the load and save of those lines for the page. Layout
 * describes the sheet from a SubjectEntryDesign, the constructor builds the panel's controls, and
 * bindGrid must supply the GridSheet before any picking, removing, loading or saving, since each
 * of these reads grid. A pick writes the line and marks the page unsaved through the Page it was
 * given. SaveLines replaces the page's stored rows of the design's table with one row per code,
 * and LoadLines shows them again in the order they were stored.
 */
#include "staff/SubjectEntry.h"

#include "shell/modules/modGeneral.h"

#include "pages/StoredLines.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/SharedControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>

namespace {

constexpr int FirstLineRow = 2;
constexpr int SearchLength = 15;
constexpr int LineNumberLength = 2;

// Every error this panel reports carries this routine name next to the window's object name.
const QString SubjectRoutine = QStringLiteral("Get Subject Routine");

// A subject as the list and a line show it: code, description, programme.
QString subjectText(const Recordset& rs)
{
    // The list entry and the grid line show the same text, so the shown text of a picked entry is
    // what its line receives.
    return rs.field(QStringLiteral("SubjectCode")).toString() + QLatin1Char(' ')
           + rs.field(QStringLiteral("Description")).toString() + QLatin1Char(' ')
           + rs.field(QStringLiteral("Programme")).toString();
}

}  // namespace

std::optional<int> SubjectEntry::RowOfLine(int line)
{
    if (line < 1 || line > Lines)
        return std::nullopt;
    return line + FirstLineRow - 1;
}

std::optional<int> SubjectEntry::LineOfRow(int row)
{
    const int line = row - FirstLineRow + 1;
    if (line < 1 || line > Lines)
        return std::nullopt;
    return line;
}

SheetLayout SubjectEntry::Layout(const SubjectEntryDesign& design)
{
    // Example: with two figure columns, lastFigure is FirstFigureCol + 1 and the code column
    // FirstFigureCol + 2, which is also the sheet's last column; lastRow is the row of line Lines.
    const int figures = int(design.figureColumns.size());
    const int lastFigure = FirstFigureCol + figures - 1;
    const int code = lastFigure + 1;
    const int lastRow = *RowOfLine(Lines);
    SheetLayout L(code, lastRow);
    L.colWidth(1, 5).colWidth(SubjectCol, 46);
    for (int col = FirstFigureCol; col <= lastFigure; ++col)
        L.colWidth(col, 14);
    // The user sees the subject text; the code the page stores sits in this hidden column.
    L.hideCol(code);

    // Row 1 and the number and subject columns: locked, grey.
    L.cells(1, 1, code, 1).locked().back(HeaderGrey).wrap();
    // The line numbers and subject texts are locked, so the user can type only the figures; the
    // subject cell is filled by a pick.
    L.cells(1, FirstLineRow, SubjectCol, lastRow).locked().back(HeaderGrey);
    L.cell(1, 1).text(design.question).bold();
    L.cell(SubjectCol, 1).text(design.questionText).bold();
    L.tableCaption(design.question, design.questionText);
    for (int i = 0; i < figures; ++i)
        L.cell(FirstFigureCol + i, 1).text(design.figureCaptions.value(i)).bold(design.figureCaptionsBold);
    for (int line = 1; line <= Lines; ++line)
        L.cell(1, *RowOfLine(line)).text(QString::number(line)).bold();
    L.cells(SubjectCol, FirstLineRow, SubjectCol, lastRow).wrap();

    // The figures the user types; the code the page writes.
    L.cells(FirstFigureCol, FirstLineRow, lastFigure, lastRow).number(0, 9999999.99, 0);
    // The code cells are locked text cells of 60 characters, written only by a pick or a load.
    L.cells(code, FirstLineRow, code, lastRow).textCell(60).locked();
    return L;
}

SubjectEntry::SubjectEntry(const SubjectEntryDesign& design, Page page, QObject* parent)
    : QObject(parent), mDesign(design), mPage(std::move(page))
{
    makeControls();
}

void SubjectEntry::makeControls()
{
    frame = NamedGroupBox(mDesign.frameCaption, QStringLiteral("fraSubjects"), mPage.window);
    auto* grid = new QGridLayout(frame);
    // Column 2 takes the spare width, so the control rows spanning columns 1 and 2 stay packed to
    // the left.
    grid->setColumnStretch(2, 1);
    // A row of controls in the second column, left-aligned.
    auto controlsRow = [grid](int row, const QList<QWidget*>& controls) {
        auto* line = new QHBoxLayout;
        for (QWidget* control : controls)
            line->addWidget(control);
        line->addStretch(1);
        grid->addLayout(line, row, 1, 1, 2);
    };

    // Made in the order TAB visits them, top to bottom: search, programme,
    // pick, lines. The option buttons are all children of the frame: one
    // group, so that choosing a search mode clears the programme and the
    // other way round.
    QLabel* lblSearch = NamedLabel(QStringLiteral("Search for a subject by name or code:"), QStringLiteral("lblSearch"), frame);
    grid->addWidget(lblSearch, 0, 0);
    txtSearch = NamedTextBox(QStringLiteral("txtSearch"), frame);
    lblSearch->setBuddy(txtSearch);
    txtSearch->setMaxLength(SearchLength);
    // The box is about twelve 'W' widths wide, enough for the 15 characters it accepts in most
    // fonts.
    txtSearch->setFixedWidth(txtSearch->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 12);
    controlsRow(0, {txtSearch});
    optname = NamedOption(QStringLiteral("By Name"), QStringLiteral("optname"), frame);
    optCode = NamedOption(QStringLiteral("By Code"), QStringLiteral("optCode"), frame);
    cmdGo = NamedButton(QStringLiteral("Search"), QStringLiteral("cmdGo"), frame);
    controlsRow(1, {optname, optCode, cmdGo});

    grid->addWidget(NamedLabel(QStringLiteral("OR Select a Subject Type:"), QStringLiteral("lblSubjectType"), frame), 2, 0);
    QList<QWidget*> types;
    for (const SubjectEntryDesign::Programme& programme : std::as_const(mDesign.programmes)) {
        QRadioButton* option = NamedOption(programme.caption, programme.name, frame);
        types << option;
        programmeOptions.append(option);
        // The programme is captured by value, so each button lists its own programme;
        // emptiesSearch decides whether choosing it also empties the search text.
        connect(option, &QRadioButton::clicked, this, [this, programme] {
            FillSubjectCombo(programme.caption);
            if (programme.emptiesSearch)
                txtSearch->clear();
        });
    }
    controlsRow(2, types);

    QLabel* lblSelectSubject = NamedLabel(QStringLiteral("Select a Subject:"), QStringLiteral("lblSelectSubject"), frame);
    grid->addWidget(lblSelectSubject, 3, 0);
    cboSubject = new PickList(QStringLiteral("cboSubject"), frame);
    lblSelectSubject->setBuddy(cboSubject);
    cboSubject->setMinimumContentsLength(28);
    cboSubject->setPickOnlyByChoice(true);
    cmdAdd = NamedButton(QStringLiteral("Add a subject"), mDesign.addButtonName, frame);
    controlsRow(3, {cboSubject, cmdAdd});

    QLabel* lblLineNumber = NamedLabel(QStringLiteral("Line Number:"), QStringLiteral("lblLineNumber"), frame);
    grid->addWidget(lblLineNumber, 4, 0);
    txtRow = new DigitsBox(QStringLiteral("txtRow"), LineNumberLength, frame);
    lblLineNumber->setBuddy(txtRow);
    txtRow->setFixedWidth(txtRow->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
    cmdRemove = NamedButton(QStringLiteral("Remove data in line from grid"), QStringLiteral("cmdRemove"), frame);
    controlsRow(4, {txtRow, cmdRemove});

    int row = 5;
    for (const QString& note : std::as_const(mDesign.notes)) {
        // The notes are named lblNote1, lblNote2 and so on, from row 5 down, each across all three
        // columns.
        QLabel* label = WrappedLabel(note, QStringLiteral("lblNote%1").arg(row - 4), frame);
        grid->addWidget(label, row++, 0, 1, 3);
    }

    connect(cmdGo, &QPushButton::clicked, this, &SubjectEntry::cmdGo_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &SubjectEntry::cmdAdd_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &SubjectEntry::cmdRemove_Click);
    connect(cboSubject, &PickList::picked, this, &SubjectEntry::cboSubject_Click);
    // Opening the list turns the yellow left by a search back to white.
    connect(cboSubject, &PickList::dropDown, this, [this] { SetBackColour(cboSubject, CellWhite); });
}

void SubjectEntry::bindGrid(GridSheet* sheet)
{
    grid = sheet;
}

// --- Listing and picking ---

void SubjectEntry::FillSubjectCombo(const QString& programme)
{
    // A programme listing is not a search: an empty programme gives an empty list, with no message
    // and no yellow.
    listSubjects(QStringLiteral(" WHERE Programme = ? ORDER BY Programme, Description"), {programme}, false);
}

void SubjectEntry::cmdGo_Click()
{
    // By code only while "By Code" is chosen; by name otherwise. '%' and '_'
    // are looked for as typed, as in the subject-list dialog; an empty text
    // lists every subject.
    const QString text = LikePlain(txtSearch->text());
    // Example: "MAT" By Code gives the pattern "MAT%" (codes starting with MAT); By Name gives
    // "%MAT%" (descriptions containing it).
    if (optCode->isChecked())
        listSubjects(QStringLiteral(" WHERE SubjectCode LIKE ? ESCAPE '\\' ORDER BY SubjectId"),
                     {text + QLatin1Char('%')}, true);
    else
        listSubjects(QStringLiteral(" WHERE Description LIKE ? ESCAPE '\\' ORDER BY SubjectId"),
                     {QLatin1Char('%') + text + QLatin1Char('%')}, true);
}

void SubjectEntry::listSubjects(const QString& condition, const QVariantList& values, bool search)
{
    try {
        OpenConnection();
        Recordset rs = Db().query(
            QStringLiteral("SELECT SubjectId, SubjectCode, Description, Programme FROM lst_Subject") + condition,
            values, CursorType::Static);
        // The old entries and text go before the new result, so a search with no hits leaves the
        // list empty.
        cboSubject->clearList();
        cboSubject->clearShownText();
        if (search && rs.eof()) {
            UserMessage(QStringLiteral("The subject could not be located"));
            return;
        }
        for (; !rs.eof(); rs.moveNext())
            cboSubject->addEntry(subjectText(rs), rs.field(QStringLiteral("SubjectId")));
        // A search lists its hits and enters none of them: the list waits,
        // yellow, for the user's pick.
        if (search) {
            SetBackColour(cboSubject, UnsavedYellow);
            cboSubject->setFocus();
        }
    } catch (const std::exception& error) {
        ReportError(mPage.window->objectName(), error, SubjectRoutine);
    }
}

void SubjectEntry::cboSubject_Click()
{
    SetBackColour(cboSubject, CellWhite);
    // An invalid item means nothing was picked; the search text is then left as it is.
    const QVariant subjectId = cboSubject->pickedItem();
    if (!subjectId.isValid())
        return;
    try {
        Recordset rs = Db().query(QStringLiteral("SELECT SubjectCode FROM lst_Subject WHERE SubjectId = ?"), {subjectId});
        // The code comes from the subject's row, not from the shown text; a subject since deleted
        // gives an empty code.
        const QString code = rs.eof() ? QString() : rs.field(QStringLiteral("SubjectCode")).toString();
        rs.close();
        std::optional<int> free;
        bool assigned = false;
        // One pass learns both whether the code is already on a line and which line is the first
        // with an empty subject cell, so a line emptied by Remove is the next to be filled.
        for (int line = 1; line <= Lines; ++line) {
            const int row = *RowOfLine(line);
            assigned = assigned || codeOfLine(row) == code;
            if (!free && grid->GetCellText(SubjectCol, row).isEmpty())
                free = row;
        }
        // The checks run in order: a missing code first, then a duplicate, then a free line.
        if (code.isEmpty()) {
            // Without its code a line could not be stored.
            UserMessage(QStringLiteral("The subject could not be located"));
        } else if (assigned) {
            UserMessage(mDesign.duplicateMessage);
        } else if (free) {
            grid->SetCellText(SubjectCol, *free, cboSubject->shownText());
            grid->SetCellText(codeCol(), *free, code);
            mPage.markUnsaved();
        }
        // Every line in use: the subject is not entered, without a message.
    } catch (const std::exception& error) {
        ReportError(mPage.window->objectName(), error, SubjectRoutine);
        return;
    }
    // Only a pick handled without error empties and focuses the search box for the next subject.
    afterEntry();
}

void SubjectEntry::afterEntry()
{
    txtSearch->setFocus();
    txtSearch->clear();
}

QString SubjectEntry::codeOfLine(int row) const
{
    return grid->GetCellText(codeCol(), row);
}

void SubjectEntry::cmdAdd_Click()
{
    if (mPage.addSubject)
        mPage.addSubject();
    // Choosing a programme again lists its subjects, a new one included.
    unchoseProgrammes();
}

void SubjectEntry::unchoseProgrammes()
{
    for (QRadioButton* option : std::as_const(programmeOptions)) {
        if (!option->isChecked())
            continue;
        // While auto-exclusive is on, Qt keeps a checked button checked, so exclusivity is lifted
        // just long enough to clear it.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

// --- Lines ---

void SubjectEntry::cmdRemove_Click()
{
    bool number = false;
    // Empty or non-digit text fails toInt; "0" or a number past Lines fails RowOfLine; both get
    // the message.
    const int line = txtRow->text().toInt(&number);
    const std::optional<int> row = number ? RowOfLine(line) : std::nullopt;
    if (!row) {
        UserMessage(QStringLiteral("Please enter a grid line number between 1 and 15 to remove."));
        return;
    }
    // The other lines stay: the emptied one is the next to be filled.
    grid->ClearCells(SubjectCol, *row, codeCol(), *row);
    mPage.markUnsaved();
    txtRow->clear();
}

void SubjectEntry::ClearLines()
{
    // Every line is emptied from the subject column to the code column; the caption row and the
    // line numbers stay.
    grid->ClearCells(SubjectCol, *RowOfLine(1), codeCol(), *RowOfLine(Lines));
}

QStringList SubjectEntry::SaveLines(const QString& ownRows, const QVariantList& ownRowsValues, const QString& staffId)
{
    // The page's own rows, selected by the caller's condition and values, go first, so the lines
    // become the whole stored set and an emptied line is gone from the table. Errors are not
    // caught here and reach the caller.
    Db().execute(QStringLiteral("DELETE FROM ") + mDesign.table + ownRows, ownRowsValues);

    QStringList columns{QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber"),
                        QStringLiteral("SurveyYear"), QStringLiteral("IDNumber"), QStringLiteral("SubjectCode")};
    columns << mDesign.figureColumns;
    // Example: with two figure columns there are seven columns and "VALUES (?, ?, ?, ?, ?, ?, ?)".
    const QString insert = QStringLiteral("INSERT INTO ") + mDesign.table + QStringLiteral(" (")
                           + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?")
                           + QStringLiteral(", ?").repeated(columns.size() - 1) + QLatin1Char(')');

    // A code on two lines (lines loaded over entries of the same code) is
    // stored once, with the figures of its first line.
    QSet<QString> stored;
    QStringList notStored;
    const int lastFigureCol = FirstFigureCol + int(mDesign.figureColumns.size()) - 1;
    for (int line = 1; line <= Lines; ++line) {
        const int row = *RowOfLine(line);
        const QString code = codeOfLine(row);
        if (code.isEmpty()) {
            // Figures without a subject cannot be stored: named, not dropped.
            if (!LineIsEmpty({grid, row, row, FirstFigureCol, lastFigureCol}, row))
                notStored << QStringLiteral("Line %1 has figures but no subject; they were not saved.").arg(line);
            continue;
        }
        // A later line of a code already stored is skipped.
        if (stored.contains(code))
            continue;
        stored.insert(code);
        // College, campus and survey year come from the run; the staff member is the one the
        // caller names.
        QVariantList values{gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear), staffId, code};
        for (int i = 0; i < mDesign.figureColumns.size(); ++i)
            values << grid->GetCellInteger(FirstFigureCol + i, row);
        Db().execute(insert, values);
    }
    // One message for each line that has figures but no subject; the list is empty when every line
    // was stored.
    return notStored;
}

void SubjectEntry::LoadLines(const QString& ownRows, const QVariantList& ownRowsValues, bool keepShown)
{
    // Each stored row joined to one subject of its code (the list could hold
    // a code twice), in the order the rows were stored.
    QStringList figures;
    for (const QString& column : std::as_const(mDesign.figureColumns))
        figures << QStringLiteral("t.") + column + QStringLiteral(" AS ") + column;
    // StoredOrder keeps the insertion order. MIN(SubjectId) picks one subject per code. The inner
    // join leaves out any stored code that lst_Subject no longer holds.
    const QString sql =
        QStringLiteral("SELECT t.SubjectCode AS SubjectCode, ") + figures.join(QStringLiteral(", "))
        + QStringLiteral(", s.Description AS Description, s.Programme AS Programme FROM (SELECT rowid AS StoredOrder, * FROM ")
        + mDesign.table + ownRows
        + QStringLiteral(") t INNER JOIN lst_Subject s ON s.SubjectId = (SELECT MIN(u.SubjectId) FROM lst_Subject u "
                         "WHERE u.SubjectCode = t.SubjectCode) ORDER BY t.StoredOrder");
    Recordset rs = Db().query(sql, ownRowsValues);

    // One line per code, lines 1 to 15 and no further.
    LineLoad lines({grid, *RowOfLine(1), *RowOfLine(Lines), SubjectCol, codeCol()}, keepShown);
    QSet<QString> shown;
    for (; !rs.eof(); rs.moveNext()) {
        const QString code = rs.field(QStringLiteral("SubjectCode")).toString();
        // The first stored row of a code wins, as in SaveLines, which stores a code's first line.
        if (shown.contains(code))
            continue;
        shown.insert(code);
        QVector<QVariant> line{subjectText(rs)};
        for (const QString& column : std::as_const(mDesign.figureColumns))
            line << rs.field(column);
        line << code;
        if (!lines.place(line))
            break;
    }
    rs.close();
}
