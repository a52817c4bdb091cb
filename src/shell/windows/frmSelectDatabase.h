#pragma once
// The start-up window: the user chooses the survey database (one in the data
// folder, one elsewhere, one on a network drive, or a new one made from the
// template), then goes on to the institution list.
#include "shell/windows/Forms.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmSelectDatabase : public QWidget, public ProgramWindow {
    Q_OBJECT
public:
    explicit frmSelectDatabase(QWidget* parent = nullptr);

    void Form_Load() override;

    // The remembered setting: the path-box text that Continue last took.
    // Settings store "QAVREKZANNUALSURVEY", section "Startup", key "Database".
    static QString RememberedSetting();
    static void SetRememberedSetting(const QString& path);

    // The name of the open-file dialog's filter.
    static QString DatabaseFilter() { return QStringLiteral("Database Files (*.mdb)"); }

private:
    void LoadDatabaseList();
    void GetRegistry();
    void SaveRegistry();
    bool IsSurveyDatabase();
    bool probed();  // IsSurveyDatabase, and Continue's refusal when it fails
    bool refuseTemplate();
    void sayIfReadOnly();
    void HideDatabaseList();

    void chkExisting_Click();
    void chkNew_Click();
    void chNetwork_Click();
    void lstFiles_Click();
    void cmdBrowse_Click();
    void cmdContinue_Click();
    void cmdAbout_Click();
    void cmdExit_Click();
    void continueDecision();

    QLabel* Image1;
    QGroupBox* Frame2;
    QLabel* Label3;
    QGroupBox* Frame1;
    QCheckBox* chkExisting;
    QCheckBox* chkNew;
    QLabel* Label1;
    QGroupBox* Frame5;
    QListWidget* lstFiles;
    QLabel* Label2;
    QCheckBox* chNetwork;
    QPushButton* cmdBrowse;
    QLineEdit* txtpath;
    QPushButton* cmdContinue;
    QPushButton* cmdAbout;
    QPushButton* cmdExit;

    // The path-box text that Continue last took (empty until then).
    QString mRememberedPath;
    // The file name the open-file dialog holds (a cancel keeps it).
    QString mDialogFileName;
    // The last probe refused the file and has said why: no further message.
    bool mRefusalSaid = false;
    // The file last said to be read-only (said once, not at every probe).
    QString mReadOnlySaid;
};
