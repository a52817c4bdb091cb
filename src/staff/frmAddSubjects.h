#pragma once
// The subject list lst_Subject: look through it by programme, by the start of
// a subject code or by part of a name, sort it by a click on a column
// caption, and add a subject that is missing. Nothing here removes or changes
// a subject. Modal, opened by the teaching pages' add-subject buttons.
//
// Not a page of the program: closing it hands the focus back to the page
// without activating the page again (which would reload what it shows).
#include <QDialog>
#include <QString>
#include <QVector>

class DigitsBox;
class GridSheet;
class PickList;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmAddSubjects : public QDialog {
    Q_OBJECT
public:
    // Loading lists every subject with "Show All" chosen.
    explicit frmAddSubjects(QWidget* parent = nullptr);

    // Shows the dialog modally over `owner` and returns when it is closed
    // (Done or the title-bar button); a subject added meanwhile is in
    // lst_Subject for the owner's next list.
    static void ShowOver(QWidget* owner);

    // The lists GetSubjectList fills.
    enum Filter {
        Report191 = 1,
        Nsc = 2,
        Ncv = 3,
        Report550 = 4,
        ShowAll = 5,
        CodeStarts = 6,    // SubjectCode begins with the search text
        NameContains = 7,  // Description holds the search text anywhere
    };
    // The programme of filters 1 to 4.
    static QString TransformFilters(int filter);

    QGroupBox* fraSubjectDetails;
    QLabel* lblSubjectName;
    QLineEdit* txtSubjectName;
    QLabel* lblSubjectCode;
    DigitsBox* txtSubjectCode;
    QLabel* lblProgramme;
    PickList* cboProgramme;
    QPushButton* cmdSaveSubject;
    QGroupBox* fraFilterSubjects;
    QVector<QRadioButton*> optFilterSubjects;  // index 1..5 (0 unused)
    QLabel* lblSearchBy;
    QVector<QRadioButton*> optSearch;          // index 1..2 (0 unused)
    QLineEdit* txtSearch;
    QPushButton* cmdSubjects;
    QGroupBox* fraSubjectList;
    QLabel* lblSortHint;
    GridSheet* gridSubjectList;
    QPushButton* cmdDone;

private:
    void ResetList();
    void GetSubjectList(int filter);
    void optFilterSubjects_Click(int index);
    void cmdSubjects_Click();
    void cmdSaveSubject_Click();
    enum class Added { Yes, DuplicateCode, Failed };
    Added CheckDuplicationBeforeSave();
    void ClearFields();
};
