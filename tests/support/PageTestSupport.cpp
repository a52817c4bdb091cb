/*
 * Drives the program's windows, grids and database in page tests the way a user and a window
 * system would. The cell helpers activate the grid's window, click the cell's centre in the
 * viewport and then send keys to whatever widget holds the focus. The window helpers activate
 * windows, switch away and back, or deliver a close event through Qt's window-system interface.
 * The database helpers read rows and insert rows through Db(), using the institution globals that
 * UseInstitution sets. The print helpers go through PrinterSeam and read the job files back with
 * PdfPages.
 */
#include "PageTestSupport.h"

#include "pages/PageFrame.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QtTest>

// The window system's side of the platform layer (Qt's private interface,
// exported by QtGui): the tests send through it what a window manager sends.
class QWindowSystemInterface {
public:
    // Declared to match what QtGui exports so that the call links; the tag type selects the
    // synchronous variant of handleCloseEvent.
    struct SynchronousDelivery {};
    template <typename Delivery>
    static bool handleCloseEvent(QWindow* window);
};

void UseInstitution(double college, double campus, int year)
{
    gCollegeEmisNumber = college;
    gCampusEmisNumber = campus;
    gSurveyYear = qint16(year);
}

InstitutionFolder::InstitutionFolder(double college, double campus)
{
    // The database from newDatabase() is opened before the globals are set, and the survey year
    // keeps UseInstitution's default.
    open(newDatabase());
    UseInstitution(college, campus);
}

namespace {

QWidget* keyTarget(GridSheet* grid)
{
    // Keys go to whatever holds the focus after the click, such as an editor it opened, and go to
    // the grid only when nothing has the focus.
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : grid;
}

void clickCell(GridSheet* grid, int col, int row)
{
    // The window is activated before the click; when activation times out, QVERIFY fails the test
    // and returns from this helper without clicking.
    if (!grid->window()->isActiveWindow())
        QVERIFY(WaitActive(grid->window()));
    // Cells are counted from 1 and model indexes from 0, so column 3, row 2 is model row 1, column
    // 2; scrollTo brings the cell into the viewport so its visual rectangle is clickable.
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
}

} // namespace

void TypeIntoCell(GridSheet* grid, int col, int row, const QString& text)
{
    clickCell(grid, col, row);
    // Each character is sent as one Latin-1 key click, and keyTarget is asked again for every key
    // because the focus may move while typing; Return follows the last character.
    for (QChar ch : text)
        QTest::keyClick(keyTarget(grid), ch.toLatin1());
    QTest::keyClick(keyTarget(grid), Qt::Key_Return);
}

void ClickCell(GridSheet* grid, int col, int row)
{
    clickCell(grid, col, row);
}

void EmptyCell(GridSheet* grid, int col, int row)
{
    clickCell(grid, col, row);
    QTest::keyClick(keyTarget(grid), Qt::Key_Delete);
}

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

QWidget* ShownWindow(const QString& name)
{
    // Only visible top-level widgets count, and the first one with that name is returned.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name && window->isVisible())
            return window;
    return nullptr;
}

bool WaitActive(QWidget* window)
{
    // activateWindow only requests activation; qWaitForWindowActive then waits with QTest's
    // default timeout and gives false if the window never became active.
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

namespace {

// Another window of the program to switch to.
class AnotherProgramWindow : public QWidget, public ProgramWindow {
    Q_OBJECT
};

}  // namespace

bool SwitchAwayAndBack(QWidget* window)
{
    // The other window is closed again whatever happened, and the result is true only when both
    // activations succeeded.
    AnotherProgramWindow& other = Forms::show<AnotherProgramWindow>();
    const bool away = WaitActive(&other);
    window->raise();
    const bool back = WaitActive(window);
    other.close();
    return away && back;
}

bool CloseByWindowManager(QWidget* window)
{
    // What a window system does on its close button: a close event the
    // program did not send itself.
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
    // Pending events are processed so that whatever the close handling queued has run before the
    // visibility is checked.
    QCoreApplication::processEvents();
    return !window->isVisible();
}

QList<QVariantList> Rows(const QString& sql, const QVariantList& values)
{
    QList<QVariantList> rows;
    // Rows come in the order the query yields them; each row's values follow the order of
    // rs.columns() and are fetched by column name.
    Recordset rs = Db().query(sql, values);
    while (!rs.eof()) {
        QVariantList row;
        for (const QString& column : rs.columns())
            row << rs.field(column);
        rows << row;
        rs.moveNext();
    }
    return rows;
}

void InsertSurveyRow(const QString& table, const QList<QPair<QString, QVariant>>& columns)
{
    QList<QPair<QString, QVariant>> all;
    // Each key column goes first unless `columns` names it. For example, columns {SurveyYear 2011,
    // Total 5} give CollegeEmisNumber, CampusEmisNumber, SurveyYear, Total, with the given year
    // bound.
    const QList<QPair<QString, QVariant>> key{{QStringLiteral("CollegeEmisNumber"), gCollegeEmisNumber},
                                              {QStringLiteral("CampusEmisNumber"), gCampusEmisNumber},
                                              {QStringLiteral("SurveyYear"), int(gSurveyYear)}};
    for (const auto& k : key)
        if (std::none_of(columns.begin(), columns.end(), [&k](const auto& c) { return c.first == k.first; }))
            all << k;
    all << columns;
    QStringList names, marks;
    QVariantList values;
    for (const auto& [name, value] : all) {
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    // Every value is bound through a ? placeholder; only the table and column names are spliced
    // into the statement text.
    Db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                 values);
}

CellLook LookOf(GridSheet* grid, const QString& a1)
{
    // The address is parsed against the grid's size, and only the first cell of the parsed range
    // (col1, row1) is read.
    const CellRange at = CellRange::parse(a1, grid->maxCols(), grid->maxRows());
    CellLook look;
    look.text = grid->GetCellText(at.col1, at.row1);
    // Boldness comes from the model's font role; a cell without a font there reads as a default,
    // non-bold QFont.
    look.bold = grid->model()->data(grid->model()->index(at.row1 - 1, at.col1 - 1), Qt::FontRole).value<QFont>().bold();
    // CellLocked and CellBackColour take no cell, so the cursor is moved onto the cell first and
    // is left there afterwards.
    grid->CursorCol(at.col1);
    grid->CursorRow(at.row1);
    look.locked = grid->CellLocked();
    look.back = grid->CellBackColour();
    look.colSpan = grid->columnSpan(at.row1 - 1, at.col1 - 1);
    look.rowSpan = grid->rowSpan(at.row1 - 1, at.col1 - 1);
    return look;
}

QStringList TabOrder(int steps)
{
    QStringList names;
    QWidget* focus = QApplication::focusWidget();
    names << (focus ? focus->objectName() : QString());
    // The walk stops early when the focus is lost, ending the list with an empty name, so the list
    // has at most steps + 1 entries.
    for (int i = 0; i < steps && focus; ++i) {
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
        names << (focus ? focus->objectName() : QString());
    }
    return names;
}

QStringList AllCellTexts(const GridSheet* grid)
{
    QStringList texts;
    for (int row = 1; row <= grid->maxRows(); ++row)
        for (int col = 1; col <= grid->maxCols(); ++col)
            texts << grid->GetCellText(col, row);
    return texts;
}

QString OnlyPrintedPage()
{
    QString text;
    // The result is empty both when any box was shown and when the print did not come out as
    // exactly one job of one page.
    return BoxSeam::shown().isEmpty() && OnePrintedPage(&text) ? text : QString();
}

void FillTablesAndSave(PageFrame& page, const QString& figure)
{
    page.Form_Activate();  // loaded first, as every page is before its Save
    // Every declared answer cell gets the same figure through SetCellText before the Save click.
    for (const PageTable& table : page.tables())
        for (const AnswerGrid& grid : table.grids)
            for (const GridCell& cell : grid.cells)
                grid.grid->SetCellText(cell.col, cell.row, figure);
    page.cmdSave_Click();
}

QString PrintHidden(PageFrame& page, const TestFolder& folder, int orientation)
{
    // Clearing the seam makes jobFiles afterwards hold only this print's jobs; confirmNext answers
    // the coming printer dialog with a PDF file in the folder.
    PrinterSeam::clear();
    PrinterSeam::confirmNext(folder.file(QStringLiteral("job-%1.pdf")));
    PrinterDialog dialog;
    dialog.ShowPrinterDialog();
    // An orientation of 0 keeps whatever the dialog left.
    if (orientation)
        Printer::instance().PrinterOrientation(orientation);
    page.Form_Activate();
    // Nothing is returned when Printpage reports failure or when the job count is not exactly one.
    if (!page.Printpage() || PrinterSeam::jobFiles().size() != 1)
        return QString();
    return PrinterSeam::jobFiles().first();
}

bool OnePrintedPage(QString* text)
{
    // True only for a single job holding a single page; `text` is left unchanged otherwise.
    if (PrinterSeam::jobFiles().size() != 1)
        return false;
    const QStringList printed = PdfPages(PrinterSeam::jobFiles().first());
    if (printed.size() != 1)
        return false;
    *text = printed.first();
    return true;
}

#include "PageTestSupport.moc"
