/*
 * Finds the program's fixed files relative to the program folder, which tests can redirect, and
 * reads the database password from the installation settings file in that folder.
 */
#include "shell/modules/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

#ifndef EKZ_DEFAULT_DATABASE_PASSWORD
#define EKZ_DEFAULT_DATABASE_PASSWORD "KestrelQMZ"
#endif

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
}

QString ProgramFolder()
{
    // An empty override counts as none, so setting it back to empty restores the application's own
    // folder.
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString DataFolder()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("Data2012"));
}

QString TemplateDatabasePath()
{
    return QDir(ProgramFolder()).filePath(QStringLiteral("EKZAnnualQAVR2012.mdb"));
}

QString DatabasePassword()
{
    const QSettings settings(QDir(ProgramFolder()).filePath(QLatin1String(InstallationSettingsFile)),
                             QSettings::IniFormat);
    // A missing file or key gives the build's default password instead.
    return settings.value(QStringLiteral("DatabasePassword"), QStringLiteral(EKZ_DEFAULT_DATABASE_PASSWORD))
        .toString();
}
