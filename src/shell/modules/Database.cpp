#include "shell/modules/Database.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

bool fileIdentity(const QString& path, quint64& device, quint64& inode)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = quint64(st.st_dev);
    inode = quint64(st.st_ino);
    return true;
}

void bindValue(sqlite3_stmt* stmt, int position, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, position);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(stmt, position, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        // Whole numbers (EMIS numbers, codes, counts) are stored as integers.
        const double d = value.toDouble();
        if (d == double(qint64(d)) && d > -9.0e15 && d < 9.0e15)
            sqlite3_bind_int64(stmt, position, qint64(d));
        else
            sqlite3_bind_double(stmt, position, d);
        return;
    }
    case QMetaType::QDate:
        sqlite3_bind_text(stmt, position, value.toDate().toString(Qt::ISODate).toUtf8().constData(), -1,
                          SQLITE_TRANSIENT);
        return;
    case QMetaType::QDateTime:
        sqlite3_bind_text(stmt, position, value.toDateTime().date().toString(Qt::ISODate).toUtf8().constData(),
                          -1, SQLITE_TRANSIENT);
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                          sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

struct StatementGuard {
    sqlite3_stmt* stmt;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

} // namespace

void Recordset::moveNext()
{
    if (mRow < mRows.size())
        ++mRow;
}

QVariant Recordset::field(const QString& name) const
{
    qsizetype column = -1;
    for (qsizetype c = 0; c < mColumns.size() && column < 0; ++c)
        if (mColumns[c].compare(name, Qt::CaseInsensitive) == 0)
            column = c;
    if (column < 0)
        throw AppError(ErrorNumber::ItemNotFound,
                       QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                      "name or ordinal: %1.")
                           .arg(name));
    if (eof())
        throw AppError(ErrorNumber::NoCurrentRecord,
                       QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return mRows[mRow][column];
}

Connection::~Connection()
{
    close();
}

void Connection::fail(int code, const QString& context) const
{
    QString message = mDb ? QString::fromUtf8(sqlite3_errmsg(mDb)) : QString::fromUtf8(sqlite3_errstr(code));
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    throw AppError(code, message);
}

void Connection::open(const QString& path, const QString& password)
{
    close();
    if (path.isEmpty())
        throw AppError(SQLITE_CANTOPEN, QStringLiteral("No database file was given."));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw AppError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw AppError(rc, QStringLiteral("Could not open file '%1': %2").arg(path, message));
    }
    const QByteArray key = password.toUtf8();
    rc = sqlite3_key(db, key.constData(), int(key.size()));
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw AppError(rc, QStringLiteral("The file '%1' is not a survey database, or its password is not the "
                                          "database password of this installation.")
                               .arg(path));
    }
    sqlite3_busy_timeout(db, 5000);
    mDb = db;
    mPath = path;
    fileIdentity(path, mDevice, mInode);
}

void Connection::close()
{
    if (mDb) {
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
    mPath.clear();
}

bool Connection::isOpenOn(const QString& path) const
{
    if (!mDb || path.isEmpty())
        return false;
    quint64 device = 0, inode = 0;
    if (!fileIdentity(path, device, inode))
        return false;
    return device == mDevice && inode == mInode;
}

sqlite3_stmt* Connection::prepare(const QString& sql, const QVariantList& values)
{
    if (!mDb)
        throw AppError(ErrorNumber::NotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(sqlite3_extended_errcode(mDb), QString());
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != values.size()) {
        sqlite3_finalize(stmt);
        throw AppError(SQLITE_RANGE, QStringLiteral("The statement takes %1 values, %2 were given.")
                                         .arg(expected)
                                         .arg(values.size()));
    }
    for (int i = 0; i < values.size(); ++i)
        bindValue(stmt, i + 1, values[i]);
    return stmt;
}

int Connection::execute(const QString& sql, const QVariantList& values)
{
    StatementGuard guard{prepare(sql, values)};
    int rc;
    while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(sqlite3_extended_errcode(mDb), QString());
    return sqlite3_changes(mDb);
}

Recordset Connection::query(const QString& sql, const QVariantList& values, CursorType cursor)
{
    StatementGuard guard{prepare(sql, values)};
    Recordset result;
    result.mCursor = cursor;
    const int columns = sqlite3_column_count(guard.stmt);
    for (int c = 0; c < columns; ++c)
        result.mColumns << QString::fromUtf8(sqlite3_column_name(guard.stmt, c));
    int rc;
    while ((rc = sqlite3_step(guard.stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = columnValue(guard.stmt, c);
        result.mRows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(sqlite3_extended_errcode(mDb), QString());
    return result;
}

void Connection::begin()
{
    execute(QStringLiteral("SAVEPOINT ekz_save"));
}

void Connection::commit()
{
    execute(QStringLiteral("RELEASE ekz_save"));
}

void Connection::rollback()
{
    if (!mDb)
        return;
    sqlite3_exec(mDb, "ROLLBACK TO ekz_save; RELEASE ekz_save;", nullptr, nullptr, nullptr);
}

bool Connection::inTransaction() const
{
    return mDb && sqlite3_get_autocommit(mDb) == 0;
}

Transaction::Transaction(Connection& connection)
    : mKeepAlive(connection.weak_from_this().lock()), mConnection(connection)
{
    mConnection.begin();
}

Transaction::~Transaction()
{
    if (!mDone)
        mConnection.rollback();
}

void Transaction::commit()
{
    mConnection.commit();
    mDone = true;
}
