#pragma once
// Helpers of the shell window tests: per-user settings kept away from the
// user's own, buttons found by caption, and modal dialogs driven from a timer.
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QComboBox;
class QWidget;

// Sends the per-user settings store of this test run to a temporary folder
// (and turns on the standard paths' test mode). Call once, before any window.
void IsolateUserSettings();

// The button of `window` whose caption is exactly `caption`, or null.
QAbstractButton* ButtonByCaption(QWidget* window, const QString& caption);
// Clicks that button with the mouse; fails the test when there is none.
void ClickCaption(QWidget* window, const QString& caption);

// Picks an entry of a combo box as a user does: drops the list down and
// clicks the entry.
void PickFromList(QComboBox* combo, const QString& text);

// Runs `drive` on the next modal dialog as soon as it is up. Call it before
// the action that opens the dialog with exec(). A dialog that `drive` leaves
// open is closed after a few seconds, so a failing test does not hang.
void WhenModal(std::function<void(QWidget*)> drive);

// The texts of the boxes shown so far (BoxSeam).
QStringList ShownTexts();
// The text of the last box shown, or an empty text.
QString LastShownText();
