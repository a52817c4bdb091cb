#pragma once
// Helpers of the questionnaire-page tests: an institution of the run, a
// user's typing into grid cells and the rows of a table.
#include "TestSupport.h"
#include "shell/modules/Colours.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class GridSheet;
class PageFrame;
class QPushButton;
class QWidget;

// Sets the college, campus and survey year (2012) of the run.
void UseInstitution(double college, double campus, int year = 2012);

// A test folder with a fresh database open and the institution of the run
// set (survey year 2012).
class InstitutionFolder : public TestFolder {
public:
    InstitutionFolder(double college, double campus);
};

// What a user does on a grid: click the cell, type the text, press Enter.
void TypeIntoCell(GridSheet* grid, int col, int row, const QString& text);
// A click on the cell (it ticks or unticks a check box).
void ClickCell(GridSheet* grid, int col, int row);
// Click the cell and press Delete.
void EmptyCell(GridSheet* grid, int col, int row);
// A click on a button.
void Click(QPushButton* button);
// The shown window of the program named `name`, or null.
QWidget* ShownWindow(const QString& name);
// Shows nothing: waits until `window` is the active window.
bool WaitActive(QWidget* window);
// What a user does who goes to another window of the program and comes back
// to `window` (which the program then activates again); true when both
// became active in turn.
bool SwitchAwayAndBack(QWidget* window);
// The window manager's close button on `window` (a close the program did
// not ask for); true when the window then no longer shows.
bool CloseByWindowManager(QWidget* window);

// Every row of a query, each as its values in column order.
QList<QVariantList> Rows(const QString& sql, const QVariantList& values = {});

// Inserts one row into a survey table: the run's college, campus and survey
// year (unless `columns` names them) and the columns given.
void InsertSurveyRow(const QString& table, const QList<QPair<QString, QVariant>>& columns);

// What one cell of a grid shows (address in A1 notation, "B1"): its text,
// bold type, lock, back colour and span in columns and rows.
struct CellLook {
    QString text;
    bool bold = false;
    bool locked = false;
    Bgr back = 0;
    int colSpan = 1;
    int rowSpan = 1;
};
CellLook LookOf(GridSheet* grid, const QString& a1);

// The objectNames of the controls TAB visits from the focus widget on,
// `steps` presses of TAB (the focus widget's own name first).
QStringList TabOrder(int steps);

// The text of the one printed page of the one print job ended since the
// printer seam was cleared (pdftotext -layout); empty when a box was shown
// or anything else was printed.
QString OnlyPrintedPage();

// Every answer cell of the tables `page` declares holds `figure`, saved as
// the page saves it after its load (a page that refuses the Save keeps
// nothing).
void FillTablesAndSave(PageFrame& page, const QString& figure);

// Every cell text of a grid, row by row (for "nothing else changed" checks).
QStringList AllCellTexts(const GridSheet* grid);

// The whole-campus print's way with one page: confirms a printer dialog with
// PDF output into `folder`, then Form_Activate and Printpage without
// showing the page. The file of the job; empty when no job was written.
// `orientation` (1 portrait, 2 landscape) turns the paper after the dialog,
// as a page printed before in the same run may have left it.
QString PrintHidden(PageFrame& page, const TestFolder& folder, int orientation = 0);

// The one print job ended since the printer seam was cleared, when it printed
// one page: that page's text (pdftotext -layout); false otherwise.
bool OnePrintedPage(QString* text);
