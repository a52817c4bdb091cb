#pragma once
// Adds an occupational qualification missing from the reference list
// lst_OccupationalQualification: organising field, NQF ID, title and level,
// checked in that order; an NQF ID already in the list is refused. Modal,
// opened by frmPage12_1's "Add Qualification not in List"; it returns
// nothing, the page offers the new qualification when its list is refilled.
//
// Not a page of the program: closing it hands the focus back to the page
// without activating it again (which would reload the page's lines).
#include <QPair>
#include <QString>
#include <QVector>
#include <QWidget>

class PickList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmAddQualification : public QWidget {
    Q_OBJECT
public:
    // Loading opens the connection (the page may have closed it).
    explicit frmAddQualification(QWidget* parent = nullptr);

    // The items of cboField, in order: the item text and its OrganisingFieldCD.
    static const QVector<QPair<int, QString>>& Fields();
    // The NQF ID of a text: 1 to 8 digits with a value of at least 1; 0 otherwise.
    static int NqfIdOf(const QString& text);

    QGroupBox* Frame1;
    QLabel* Label1;
    PickList* cboField;
    QLabel* Label2;
    QLineEdit* txtNQFID;
    QLabel* Label3;
    QLineEdit* txtTitle;
    QLabel* Label4;
    QComboBox* cboLevel;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

public slots:
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MarkUnsaved();
    // Shows the message, puts the focus on `control` and gives false.
    bool refuse(const QString& message, QWidget* control);

    // The level chosen from cboLevel's list (typing into it is not taken).
    QString mLevel;
    // While the box handles the end of an edit of its edit part.
    bool mLevelTyped = false;
};
