#pragma once
// A run-time error as the handlers of the windows see it: a number and a
// description, caught by the handler and shown through ReportError.
#include <QString>
#include <stdexcept>

class AppError : public std::runtime_error {
public:
    AppError(double number, const QString& description)
        : std::runtime_error(description.toStdString()), mNumber(number), mDescription(description) {}
    double number() const { return mNumber; }
    const QString& description() const { return mDescription; }

private:
    double mNumber;
    QString mDescription;
};

// Error numbers raised by our own layers (database errors carry the engine's code).
namespace ErrorNumber {
constexpr double NotOpen = 3704;          // operation on a connection that is not open
constexpr double ItemNotFound = 3265;     // field name not in the recordset
constexpr double NoCurrentRecord = 3021;  // field read at end of file
constexpr double PrinterCancel = 32755;   // the user cancelled the printer dialog
constexpr double PrintFailed = 482;       // the printer reported an error
}
