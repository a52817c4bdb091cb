/*
 * Builds the modal about box and runs its two buttons. A picture fills the left column, a heading
 * panel shows the title and version date, and a disclaimer panel sits below it. The buttons sit in
 * the lower right. The disclaimer label starts empty and gets its text only when Form_Load runs.
 * OK accepts the box, and System Info starts the first listed tool found on PATH as a separate
 * process, or shows a message when none can be started.
 */
#include "shell/windows/frmAbout.h"

#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/Pictures.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// The label shows plain text, so any markup-like characters appear as typed. The Arial font copies
// the label's current point size, so only the face and the weight change.
QLabel* arialLabel(const QString& text, const QString& name, QWidget* parent, bool bold = false)
{
    QLabel* label = NamedLabel(text, name, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(label->font().pointSizeF());
    font.setBold(bold);
    label->setFont(font);
    return label;
}

// The frame fills its own background with the palette's Window colour, so each panel shows as a
// solid block behind its labels.
QFrame* panel(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    NameControl(frame, name);
    frame->setBackgroundRole(QPalette::Window);
    frame->setAutoFillBackground(true);
    return frame;
}

} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About EKZ Annual Survey"));
    setModal(true);

    Image1 = PictureLabel(AboutPicture(), QStringLiteral("Image1"), this);

    Picture1 = panel(QStringLiteral("Picture1"), this);
    Label3 = arialLabel(QStringLiteral(" Ulmaric (EKZ) Annual Survey Utility 2012 "), QStringLiteral("Label3"), Picture1);
    // The title is 1.4 times the label's size: a 9 pt label becomes 12.6 pt.
    QFont title = Label3->font();
    title.setPointSizeF(title.pointSizeF() * 1.4);
    Label3->setFont(title);
    Label1 = arialLabel(QStringLiteral("Version 14 October 2012"), QStringLiteral("Label1"), Picture1);
    auto* heading = new QVBoxLayout(Picture1);
    heading->addWidget(Label3);
    heading->addWidget(Label1);

    Picture2 = panel(QStringLiteral("Picture2"), this);
    Label4 = arialLabel(QStringLiteral("Disclaimer:"), QStringLiteral("Label4"), Picture2, true);
    // The label stays empty until Form_Load. Word wrap with a 300-pixel minimum width lets the
    // long disclaimer wrap over several lines instead of widening the box.
    lblDisclaimer = arialLabel(QString(), QStringLiteral("lblDisclaimer"), Picture2);
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setMinimumWidth(300);
    auto* disclaimer = new QVBoxLayout(Picture2);
    disclaimer->addWidget(Label4);
    disclaimer->addWidget(lblDisclaimer);
    disclaimer->addStretch();

    cmdOK = NamedButton(QStringLiteral("OK"), QStringLiteral("cmdOK"), this);
    cmdOK->setDefault(true);  // Enter presses it; Escape closes the box the same way
    // Enter on a focused System Info starts the tool rather than closing the box.
    cmdSysInfo = NamedButton(QStringLiteral("&System Info..."), QStringLiteral("cmdSysInfo"), this);

    auto* buttons = new QVBoxLayout;
    // The stretch pushes both buttons to the bottom of their column.
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* layout = new QGridLayout(this);
    // The picture spans both rows of column 0, and the heading spans columns 1 and 2 of row 0. Row
    // 1 holds the disclaimer in column 1 and the buttons in column 2. Only column 1 stretches, so
    // extra width goes to the panels.
    layout->addWidget(Image1, 0, 0, 2, 1);
    layout->addWidget(Picture1, 0, 1, 1, 2);
    layout->addWidget(Picture2, 1, 1);
    layout->addLayout(buttons, 1, 2);
    layout->setColumnStretch(1, 1);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });
}

QString frmAbout::DisclaimerText()
{
    return QStringLiteral("This software is provided as is, without warranty of any kind,  express or implied. "
                          "While every care has been taken to make it error free,  the department accepts no "
                          "liability for any loss arising from its use.");
}

void frmAbout::Form_Load()
{
    lblDisclaimer->setText(DisclaimerText());
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

QStringList frmAbout::SystemInfoTools()
{
    return {QStringLiteral("hardinfo2"),    QStringLiteral("hardinfo"),          QStringLiteral("kinfocenter"),
            QStringLiteral("lshw-gtk"),     QStringLiteral("gnome-system-monitor"),
            QStringLiteral("mate-system-monitor")};
}

// Each name is tried in list order, and the first full path found is returned. If the first tool
// is missing but the second is present, the second's path comes back. The result is empty when
// none is found.
QString frmAbout::FindSystemInfoTool()
{
    for (const QString& tool : SystemInfoTools()) {
        const QString path = QStandardPaths::findExecutable(tool);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void frmAbout::StartSysInfo()
{
    // The message appears when no tool is found, when the start fails or when anything is thrown.
    // Only a successful start returns before it.
    try {
        const QString tool = FindSystemInfoTool();
        if (!tool.isEmpty() && QProcess::startDetached(tool, {}))
            return;
    } catch (...) {
    }
    PlainMessage(QStringLiteral("System Information Is Unavailable At This Time"));
}
