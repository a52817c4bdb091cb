/*
 * Shows the program's message boxes. The public helpers fix the title, picture and button set, and
 * all of them reach showBox. showBox either shows a QMessageBox with Yes/No or Ok buttons or,
 * while the test seam is enabled, records the box and answers from a queue. The seam's state is
 * one static object shared by showBox and the BoxSeam functions. Queued answers are used in order,
 * and an empty queue gives the box's default button.
 */
#include "shell/modules/modExtendedMsgBox.h"

#include "shell/modules/AppError.h"
#include "shell/modules/NumberText.h"
#include "shell/windows/frmImages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct SeamState {
    bool enabled = false;
    QList<int> answers;
    QList<ShownBox> shown;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

QString pictureName(BoxPicture picture)
{
    switch (picture) {
    case BoxPicture::Message: return QStringLiteral("picmessage");
    case BoxPicture::Question: return QStringLiteral("picQuestion");
    case BoxPicture::Stop: return QStringLiteral("picStop");
    case BoxPicture::Error: return QStringLiteral("picError");
    case BoxPicture::None: break;
    }
    return {};
}

bool isYesNo(int buttons)
{
    // The low four bits carry the button set; the default-button and style bits are ignored here.
    return (buttons & 0xF) == MsgBox::YesNo;
}

int defaultButton(int buttons)
{
    // Gives Yes unless DefaultButton2 is set; any other button set defaults to Ok.
    if (isYesNo(buttons))
        return (buttons & MsgBox::DefaultButton2) ? MsgBox::No : MsgBox::Yes;
    return MsgBox::Ok;
}

int showBox(const QString& prompt, int buttons, const QString& title, BoxPicture icon)
{
    ShownBox box{title, prompt, buttons, icon, defaultButton(buttons), 0};
    if (seam().enabled) {
        box.answer = seam().answers.isEmpty() ? box.defaultButton : seam().answers.takeFirst();
        seam().shown.append(box);
        return box.answer;
    }
    QMessageBox messageBox(QApplication::activeWindow());
    messageBox.setWindowTitle(title);
    messageBox.setText(prompt);
    if (icon != BoxPicture::None)
        messageBox.setIconPixmap(frmImages::instance().picture(pictureName(icon)));
    if (isYesNo(buttons)) {
        QPushButton* yes = messageBox.addButton(QMessageBox::Yes);
        QPushButton* no = messageBox.addButton(QMessageBox::No);
        messageBox.setDefaultButton(box.defaultButton == MsgBox::No ? no : yes);
        // Escape closes the box as No.
        messageBox.setEscapeButton(no);
        messageBox.exec();
        // Any ending other than a click on Yes counts as No.
        return messageBox.clickedButton() == yes ? MsgBox::Yes : MsgBox::No;
    }
    // A set that is not Yes/No shows only Ok and reports Ok.
    messageBox.setStandardButtons(QMessageBox::Ok);
    messageBox.exec();
    return MsgBox::Ok;
}

} // namespace

int ExtendedMsgBox(const QString& prompt, int buttons, const QString& title, BoxPicture icon)
{
    // With a picture the box always has an icon to replace: the information style.
    if (icon != BoxPicture::None)
        buttons = (buttons & ~0xFF) | ((buttons & 0xFF & ~(16 | 32)) | MsgBox::Information);
    return showBox(prompt, buttons, title, icon);
}

void UserMessage(const QString& message)
{
    ExtendedMsgBox(message, MsgBox::OkOnly, QStringLiteral("User Message"), BoxPicture::Message);
}

bool UserQuestion(const QString& message)
{
    // Only an answer of No gives false.
    return ExtendedMsgBox(message, MsgBox::YesNoDefaultNo, QStringLiteral("User Question?"), BoxPicture::Question)
           != MsgBox::No;
}

bool UserWarning(const QString& message)
{
    return ExtendedMsgBox(message, MsgBox::YesNoDefaultNo, QStringLiteral("User Warning"), BoxPicture::Stop)
           != MsgBox::No;
}

void ReportError(const QString& location, const QString& description, const QString& routine, double number)
{
    const QString text = QStringLiteral("Error Description: ") + description + QStringLiteral("\r\n")
                         + QStringLiteral("Location: ") + location + QStringLiteral("\r\n")
                         + QStringLiteral("Procedure: ") + routine;
    // The title carries the error number as plain digits: 3021 gives "Error : 3021".
    ExtendedMsgBox(text, MsgBox::OkOnly, QStringLiteral("Error : ") + PlainNumber(number), BoxPicture::Error);
}

void ReportError(const QString& location, const std::exception& error, const QString& routine)
{
    // An AppError keeps its own number; any other exception reports its what() text under number
    // 0.
    if (const auto* app = dynamic_cast<const AppError*>(&error))
        ReportError(location, app->description(), routine, app->number());
    else
        ReportError(location, QString::fromLocal8Bit(error.what()), routine, 0);
}

void PlainMessage(const QString& message)
{
    // Skips ExtendedMsgBox, so the box has no picture and its buttons pass through unchanged.
    showBox(message, MsgBox::OkOnly, ApplicationTitle(), BoxPicture::None);
}

QString ApplicationTitle()
{
    return QStringLiteral("EKZ Annual Survey");
}

namespace BoxSeam {
void setEnabled(bool on) { seam().enabled = on; }
bool enabled() { return seam().enabled; }
void queueAnswer(int result) { seam().answers.append(result); }
QList<ShownBox>& shown() { return seam().shown; }
// Empties the queued answers and the recorded boxes but leaves the enabled flag as it is.
void clear()
{
    seam().answers.clear();
    seam().shown.clear();
}
}
