#pragma once
// The new-database dialog: copies the template database into the data folder
// under the name the user types. Modal; shown by the start-up window.
#include "shell/windows/Forms.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmDatabase : public QDialog, public ProgramWindow {
    Q_OBJECT
public:
    // exec() returns Accepted when a database was created (gDatabasePath is
    // set), Rejected when the dialog was closed with its title-bar button or
    // Escape, and ExitProgram when its Exit button ended the program.
    enum Outcome { ExitProgram = 2 };

    explicit frmDatabase(QWidget* parent = nullptr);

    // Whether `name` (already trimmed) can be a file name in the data folder:
    // no path separator, "..", control character, leading dot, character or
    // device name that a file system of the survey's users cannot take.
    static bool IsUsableName(const QString& name);
    // Whether the data folder holds `fileName`, compared without regard to case.
    static bool ExistsInDataFolder(const QString& fileName);

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    bool ValidateDatabaseName();
    // Refuses the typed name with `message`: the box is emptied and keeps the focus.
    void refuseName(const QString& message);

    QLabel* Label1;
    QLineEdit* txtDatabaseName;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
};
