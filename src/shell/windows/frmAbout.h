#pragma once
// The about box: product title, version date and disclaimer, and a button
// that starts the system's information tool. Modal.
#include "shell/windows/Forms.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPushButton;

class frmAbout : public QDialog, public ProgramWindow {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    void Form_Load() override;

    static QString DisclaimerText();
    // The system information tools looked for on PATH, in this order.
    static QStringList SystemInfoTools();
    // The first tool found on PATH, or an empty text.
    static QString FindSystemInfoTool();

private:
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void StartSysInfo();

    QLabel* Image1;
    QFrame* Picture1;
    QLabel* Label3;
    QLabel* Label1;
    QFrame* Picture2;
    QLabel* Label4;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;
};
