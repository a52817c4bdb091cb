#include "shell/modules/Database.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a statement waits for another program's lock before it gives up.
constexpr qint64 LockWaitMs = 3000;

qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool isLockCode(int code)
{
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

QString damagedText(const QString& path, const QString& diagnosis)
{
    return QStringLiteral("The file '%1' is damaged; the database library reports: %2").arg(path, diagnosis);
}

// The wait cursor is a window system's: a program without windows (a build
// tool, a benchmark without display) waits without one.
bool hasCursor()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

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

QString DatabaseInUseText()
{
    return QStringLiteral("The database is in use by another program; try again in a moment.");
}

bool IsDamage(const AppError& error)
{
    return (qint64(error.number()) & 0xFF) == SQLITE_CORRUPT;
}

bool IsInUse(const AppError& error)
{
    return isLockCode(int(qint64(error.number())));
}

bool SameFile(const QString& a, const QString& b)
{
    quint64 deviceA = 0, inodeA = 0, deviceB = 0, inodeB = 0;
    return fileIdentity(a, deviceA, inodeA) && fileIdentity(b, deviceB, inodeB) && deviceA == deviceB
           && inodeA == inodeB;
}

Connection::~Connection()
{
    close();
}

void Connection::fail(int code, const QString& context) const
{
    if (isLockCode(code))
        throw AppError(code, DatabaseInUseText());
    QString message = mDb ? QString::fromUtf8(sqlite3_errmsg(mDb)) : QString::fromUtf8(sqlite3_errstr(code));
    if ((code & 0xFF) == SQLITE_CORRUPT)
        message = damagedText(mPath, message);
    if (!context.isEmpty())
        message = context + QStringLiteral(": ") + message;
    throw AppError(code, message);
}

int Connection::waitForLock(void* connection, int)
{
    auto* self = static_cast<Connection*>(connection);
    const qint64 now = monotonicMs();
    if (self->mWaitStarted < 0) {
        self->mWaitStarted = now;
        if (hasCursor())
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    if (now - self->mWaitStarted >= LockWaitMs)
        return 0;  // give up: the statement fails as busy
    QThread::msleep(20);
    return 1;
}

void Connection::endWait()
{
    if (mWaitStarted < 0)
        return;
    mWaitStarted = -1;
    if (hasCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {
int gOpenCount = 0;
}

int Connection::OpenCount()
{
    return gOpenCount;
}

void Connection::open(const QString& path, const QString& password)
{
    close();
    if (path.isEmpty())
        throw AppError(SQLITE_CANTOPEN, QStringLiteral("No database file was given."));
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw AppError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
    // The engine would take an empty file for a new, empty database.
    if (info.size() == 0)
        throw AppError(SQLITE_NOTADB, QStringLiteral("The file '%1' is empty: it is not a survey database.").arg(path));
    // A database is whole pages; the engine would read the missing part of
    // a cut page as zeros and blame the password.
    if (info.size() % PageSize != 0)
        throw AppError(SQLITE_CORRUPT,
                       damagedText(path, QStringLiteral("the file is %1 bytes long, which is not a whole number of "
                                                        "its %2-byte pages (it was cut short or added to).")
                                             .arg(info.size())
                                             .arg(PageSize)));

    ++gOpenCount;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        throw AppError(rc, QStringLiteral("Could not open file '%1': %2").arg(path, message));
    }
    sqlite3_busy_handler(db, &Connection::waitForLock, this);
    rc = KeyFile(db, password);
    if (rc == SQLITE_OK) {
        WaitEnd waitEnd{*this};
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(db);
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        if (isLockCode(code))
            throw AppError(code, DatabaseInUseText());
        if ((code & 0xFF) == SQLITE_CORRUPT)
            throw AppError(code, damagedText(path, message));
        // The key does not open the first page: another password, another
        // kind of file, or a first page damaged look alike to the library.
        if ((code & 0xFF) == SQLITE_NOTADB)
            throw AppError(code, QStringLiteral("The file '%1' is not a survey database, or its password is not the "
                                                "database password of this installation, or its first page is "
                                                "damaged.")
                                     .arg(path));
        throw AppError(code, QStringLiteral("Could not read file '%1': %2").arg(path, message));
    }
    mDb = db;
    mPath = path;
    fileIdentity(path, mDevice, mInode);
}

int Connection::KeyFile(sqlite3* db, const QString& password)
{
    const QByteArray key = password.toUtf8();
    const int rc = sqlite3_key(db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        return rc;
    return sqlite3_exec(db, "PRAGMA cipher_compatibility = 3;", nullptr, nullptr, nullptr);
}

void Connection::close()
{
    if (mDb) {
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
    mPath.clear();
    mDepth = 0;
}

void Connection::checkIntegrity()
{
    Recordset check = query(QStringLiteral("PRAGMA quick_check(5)"));
    // The diagnosis whole: its first row begins "*** in database main ***"
    // and goes on with what was found.
    QStringList found;
    for (; !check.eof(); check.moveNext())
        found << check.field(check.columns().value(0)).toString();
    if (found != QStringList{QStringLiteral("ok")})
        throw AppError(SQLITE_CORRUPT, damagedText(mPath, found.join(QLatin1Char('\n'))));
}

bool Connection::isReadOnly() const
{
    if (!mDb)
        return false;
    // Checked for the program's own user: a file that user may not write,
    // or a folder where the engine cannot make its journal beside the file.
    const QFileInfo file(mPath);
    auto writable = [](const QString& path) {
        return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
    };
    return sqlite3_db_readonly(mDb, "main") == 1 || !writable(file.absoluteFilePath())
           || !writable(file.absolutePath());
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
    WaitEnd waitEnd{*this};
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
    WaitEnd waitEnd{*this};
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
    execute(mDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ekz_save"));
    ++mDepth;
}

void Connection::commit()
{
    // A commit that fails (another program's lock) leaves the transaction
    // open for the rollback that follows.
    execute(mDepth > 1 ? QStringLiteral("RELEASE ekz_save") : QStringLiteral("COMMIT"));
    --mDepth;
}

void Connection::rollback()
{
    if (!mDb || mDepth == 0)
        return;
    WaitEnd waitEnd{*this};
    sqlite3_exec(mDb, mDepth > 1 ? "ROLLBACK TO ekz_save; RELEASE ekz_save;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    --mDepth;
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
