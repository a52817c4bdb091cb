#include "shell/modules/ModDatabaseConnection.h"

#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"

QString gDatabasePath;
std::shared_ptr<Connection> gConnection;
double gCollegeEmisNumber = 0;
double gCampusEmisNumber = 0;
qint16 gSurveyYear = 0;
QString gCampusName;

namespace {
// A connection released by CloseConnection, kept so that the OpenConnection
// that follows on the same file does not derive its key again.
std::shared_ptr<Connection> gParked;
std::optional<AppError> gOpenFailure;
}

const std::optional<AppError>& OpenConnectionFailure()
{
    return gOpenFailure;
}

void OpenConnection()
{
    gOpenFailure.reset();
    // The same file, still open: keep it (opening an encrypted file derives
    // its key again, which is slow, and callers open on every activation).
    if (gConnection && gConnection->isOpenOn(gDatabasePath))
        return;
    if (!gConnection && gParked && gParked->isOpenOn(gDatabasePath)) {
        gConnection = std::move(gParked);
        return;
    }
    gParked.reset();
    gConnection.reset();
    gConnection = std::make_shared<Connection>();
    try {
        gConnection->open(gDatabasePath, DatabasePassword());
    } catch (const AppError& error) {
        gOpenFailure = error;
        ReportError(QStringLiteral("modDatabaseConnection"), error.description(),
                    QStringLiteral("Database Access Error"), error.number());
    }
}

void CloseConnection()
{
    gParked.reset();
    if (gConnection && gConnection->isOpen() && !gConnection->inTransaction())
        gParked = gConnection;
    else if (gConnection)
        gConnection->close();
    gConnection.reset();
}

Connection& Db()
{
    if (!gConnection || !gConnection->isOpen())
        throw AppError(ErrorNumber::NotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    return *gConnection;
}

void ResetRunState()
{
    gParked.reset();
    gConnection.reset();
    gDatabasePath.clear();
    gCollegeEmisNumber = 0;
    gCampusEmisNumber = 0;
    gSurveyYear = 0;
    gCampusName.clear();
}
