#pragma once
// The shared state of one run: which survey database is open, which
// institution and survey year are being captured, and the one connection.
#include "shell/modules/Database.h"

#include <QString>
#include <memory>
#include <optional>

extern QString gDatabasePath;
extern std::shared_ptr<Connection> gConnection;
extern double gCollegeEmisNumber;
extern double gCampusEmisNumber;
extern qint16 gSurveyYear;
extern QString gCampusName;

// Makes gConnection a connection open on gDatabasePath. When it already is
// one (the same file, still open) it is kept, so the key derivation is not
// paid again. A failure shows the "Database Access Error" report and leaves
// gConnection a connection that is not open.
void OpenConnection();
// The failure the last OpenConnection reported; none when it opened.
const std::optional<AppError>& OpenConnectionFailure();
// Closes and releases gConnection; failures are ignored.
void CloseConnection();

// The connection for a statement: gConnection, or an error when there is
// none or it is not open (the caller's handler reports it).
Connection& Db();

// Empties the run state (tests use it between cases).
void ResetRunState();
