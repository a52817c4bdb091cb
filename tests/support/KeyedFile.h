#pragma once
// Small encrypted files made directly with the engine, for the database tests.
#include <QString>
#include <QStringList>

// Creates `path` keyed with `password` in the program's file format
// (Connection::KeyFile) and runs `statements` in it.
bool MakeKeyedDatabase(const QString& path, const QString& password, const QStringList& statements);
