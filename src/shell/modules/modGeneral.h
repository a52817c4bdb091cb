#pragma once
// Routines shared by the questionnaire and staff pages.
#include <QString>
#include <functional>

class QWidget;
class QPushButton;

// Closes Page unless SaveButton shows unsaved edits and the user answers No.
// A page with a question of its own gives it as `ask` (true leaves); it is
// asked in place of the guard's question, only while SaveButton is unsaved.
bool LeavePageGuard(QPushButton* saveButton, QWidget* page, const std::function<bool()>& ask = {});
// The guard's question ("You have NOT saved your data. ..."); true leaves.
bool AskLeaveWithoutSaving();
// Text with every apostrophe doubled.
QString SqlQuote(const QString& text);
// A search text as a LIKE pattern of plain characters, for "LIKE ? ESCAPE '\\'":
// '%' and '_' typed by the user are looked for as they are.
QString LikePlain(const QString& text);
// " EKZ ANNUAL Survey -  Emis Number : " and the campus EMIS number.
QString PageCaption();
// Sum of tbl_StudentRegistration.Quantity of one registration type for the
// current college, campus and survey year; 0 when there is none.
int RegistrationTotal(int registrationType);
