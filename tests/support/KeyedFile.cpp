/*
 * Creates a fresh SQLite file for the tests, keys it through the program's Connection::KeyFile and
 * runs the given statements, returning true only when every step succeeded.
 */
#include "KeyedFile.h"

#include "shell/modules/Database.h"

#include <QFile>
#include <sqlite3.h>

bool MakeKeyedDatabase(const QString& path, const QString& password, const QStringList& statements)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // Keyed and in the file format the program's own connection pins.
    bool ok = Connection::KeyFile(db, password) == SQLITE_OK;
    // After the first failure the remaining statements are skipped, but the handle is still
    // closed.
    for (const QString& statement : statements)
        ok = ok && sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
