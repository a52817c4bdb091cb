#pragma once
// The program's message boxes and the one error report.
#include <QString>
#include <QStringList>
#include <QList>
#include <exception>

// Platform message-box codes.
namespace MsgBox {
constexpr int OkOnly = 0;
constexpr int YesNo = 4;
constexpr int DefaultButton2 = 256;
constexpr int Information = 64;
constexpr int YesNoDefaultNo = 260;
constexpr int Ok = 1;
constexpr int Yes = 6;
constexpr int No = 7;
}

// The pictures of the icon store.
enum class BoxPicture { None, Message, Question, Stop, Error };

// Shows a modal box with one of our pictures and returns the button pressed.
int ExtendedMsgBox(const QString& prompt, int buttons, const QString& title, BoxPicture icon);

void UserMessage(const QString& message);
bool UserQuestion(const QString& message);
bool UserWarning(const QString& message);
void ReportError(const QString& location, const QString& description, const QString& routine, double number);
// The report of a failure caught by a handler: its number and description
// when it is our AppError, else its text with number 0.
void ReportError(const QString& location, const std::exception& error, const QString& routine);
// A plain box: OK only, no picture, the application's title.
void PlainMessage(const QString& message);

// The application's title on plain boxes.
QString ApplicationTitle();

// What a box showed, for tests.
struct ShownBox {
    QString title;
    QString text;
    int buttons = 0;
    BoxPicture picture = BoxPicture::None;
    int defaultButton = 0;  // MsgBox::Ok, Yes or No
    int answer = 0;
};

// Test seam: while it is on, no box is shown; each box takes the next queued
// answer (or its default button when none is queued) and is recorded.
namespace BoxSeam {
void setEnabled(bool on);
bool enabled();
void queueAnswer(int result);
QList<ShownBox>& shown();
void clear();
}
