#pragma once
// The subject entry of the two subject pages (4.28 subjects qualified to
// teach, 4.30 subjects taught): up to 15 subject lines in a grid, each a
// subject of lst_Subject with the staff member's figures for it.
//
// The user lists a programme's subjects (an option button per programme) or
// searches lst_Subject by the start of a code or by part of a name, and
// picks a subject from cboSubject: it goes into the first free line, unless
// a line holds its code already. A line is emptied through its number
// (txtRow, Remove); the other lines stay where they are. A subject missing
// from the list is added in the subject-list dialog.
//
// One design, configured per page (SubjectEntryDesign). The page places the
// frame of controls and the grid, and calls SaveLines and LoadLines from its
// own save and load (the lines are rows of several values with a text code,
// which the frame's one-value tables do not hold).
//
// Line n (1 to 15) is row n + 1 of the grid: column 1 its number, column 2
// the subject text (code, description and programme), the figures from
// column 3 on, and the subject's code in the hidden last column. A line is
// free while its subject text is empty and stored while its code is not.
#include "pages/PageFrame.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class DigitsBox;
class GridSheet;
class PickList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

struct SubjectEntryDesign {
    // The grid: question number, question text, one caption per figure.
    QString question;
    QString questionText;
    QStringList figureCaptions;
    bool figureCaptionsBold = false;

    // The frame of controls.
    QString frameCaption;
    struct Programme {
        QString name;     // option button (optReport191 ...)
        QString caption;  // also the programme of its subjects in lst_Subject
        bool emptiesSearch = true;
    };
    QVector<Programme> programmes;
    QString addButtonName;   // cmdAddSubject, cmdSubject
    QStringList notes;       // labels below the controls, top to bottom
    QString duplicateMessage;

    // The table of the lines: the figure columns in the order of the grid.
    QString table;
    QStringList figureColumns;
};

class SubjectEntry : public QObject {
    Q_OBJECT
public:
    static constexpr int Lines = 15;
    static constexpr int SubjectCol = 2;
    static constexpr int FirstFigureCol = 3;

    // Line <-> grid row, both ways; nothing outside lines 1 to 15 and rows 2 to 16.
    static std::optional<int> RowOfLine(int line);
    static std::optional<int> LineOfRow(int row);

    // The grid's layout for a design.
    static SheetLayout Layout(const SubjectEntryDesign& design);

    // What the entry needs of its page.
    struct Page {
        QWidget* window = nullptr;  // the page: its name is the location of error reports
        std::function<void()> markUnsaved;  // an entered or removed line
        std::function<void()> addSubject;   // the subject-list dialog, modal
    };

    // Makes the frame of controls (not yet placed); bind the grid next.
    SubjectEntry(const SubjectEntryDesign& design, Page page, QObject* parent);
    void bindGrid(GridSheet* grid);

    const SubjectEntryDesign& design() const { return mDesign; }
    int codeCol() const { return FirstFigureCol + int(mDesign.figureColumns.size()); }

    // The frame and its controls (the names are the controls' object names).
    QGroupBox* frame = nullptr;
    QVector<QRadioButton*> programmeOptions;  // in the design's order
    QRadioButton* optname = nullptr;
    QRadioButton* optCode = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdGo = nullptr;
    PickList* cboSubject = nullptr;
    QPushButton* cmdAdd = nullptr;  // cmdAddSubject or cmdSubject
    DigitsBox* txtRow = nullptr;
    QPushButton* cmdRemove = nullptr;
    GridSheet* grid = nullptr;

    // The lines as rows of the design's table for the page's rows (` WHERE
    // ...` with its values): one row per stored line, each code once. What
    // it could not store, one text per line (figures on a line without a
    // subject), for the page's Save to name.
    QStringList SaveLines(const QString& ownRows, const QVariantList& ownRowsValues, const QString& staffId);
    // The stored rows into the lines, one line per code, at most 15, from
    // line 1 over emptied lines; with `keepShown` (the page holds unsaved
    // edits) nothing is placed (LineLoad).
    void LoadLines(const QString& ownRows, const QVariantList& ownRowsValues, bool keepShown);
    // Empties every line.
    void ClearLines();

    // The handlers.
    void FillSubjectCombo(const QString& programme);
    void cmdGo_Click();
    void cboSubject_Click();
    void cmdRemove_Click();
    void cmdAdd_Click();

private:
    void makeControls();
    // The programme options back to not chosen (the search mode stays).
    void unchoseProgrammes();
    // Refills cboSubject with the subjects of `condition` (WHERE and ORDER BY);
    // a search without hits says so.
    void listSubjects(const QString& condition, const QVariantList& values, bool search);
    QString codeOfLine(int row) const;
    void afterEntry();

    SubjectEntryDesign mDesign;
    Page mPage;
};
