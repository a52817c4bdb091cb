#pragma once
// Installation settings and fixed places of the program.
#include <QString>

// The folder the program runs from; the template and the data folder are there.
QString ProgramFolder();
// Tests point the program folder somewhere else.
void SetProgramFolder(const QString& folder);

// "Data2012" under the program folder.
QString DataFolder();
// The template database beside the program.
QString TemplateDatabasePath();

// The survey databases' password: the DatabasePassword setting of the
// installation settings file beside the program, or the installation default.
// Never shown, logged or written by the program.
QString DatabasePassword();

// The name of the installation settings file beside the program.
inline constexpr const char* InstallationSettingsFile = "EkzAnnualSurvey.ini";
