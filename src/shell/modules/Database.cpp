#include "shell/modules/Database.h"

#include "shell/modules/SurveyIndexes.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a statement waits for another program's lock before it gives up.
constexpr qint64 LockWaitMs = 3000;

// The statements a connection keeps prepared: more than the pages of a run
// use again and again (their loads, stored-row checks, deletes and inserts).
constexpr qsizetype KeptStatements = 64;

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

// Statements worth keeping prepared: the engine checks before each run that
// the schema they were made for still holds and makes them again when not.
// Others (PRAGMA table_info, for one) give what they found when they were
// made, and ALTER or CREATE run once: they are made for each use.
bool keepsPrepared(const QString& sql)
{
    static const QStringList kept{QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                  QStringLiteral("DELETE"), QStringLiteral("BEGIN"), QStringLiteral("COMMIT"),
                                  QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE")};
    const QStringView text = QStringView(sql).trimmed();
    for (const QString& word : kept)
        if (text.startsWith(word, Qt::CaseInsensitive)
            && (text.size() == word.size() || !text.at(word.size()).isLetterOrNumber()))
            return true;
    return false;
}

} // namespace

namespace {
int gPrepareCount = 0;  // statements prepared in this run
qint64 gScanSteps = 0;  // rows read by walking a whole table in this run
qint64 gEngineSteps = 0;  // the engine's steps in this run
}

// A statement in use: a kept one is reset when the use ends, however it
// ends, so it holds no lock and no value between uses; another is finalized.
// The rows it read by walking a whole table are counted first.
struct Connection::StatementUse {
    sqlite3_stmt* stmt = nullptr;
    bool kept = false;
    StatementUse(sqlite3_stmt* statement, bool keep) : stmt(statement), kept(keep) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse()
    {
        gScanSteps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        gEngineSteps += sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        if (!kept) {
            sqlite3_finalize(stmt);
            return;
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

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

int Connection::PrepareCount()
{
    return gPrepareCount;
}

qint64 Connection::TableScanSteps()
{
    return gScanSteps;
}

namespace {

// Whether the first page of the file at `path`, read alone, opens with the
// password: the library's result code (a damaged file's code when the page
// opens but the file is shorter than the page says).
int firstPageOpens(const QString& path, const QString& password)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = Connection::KeyFile(db, password);
    // The header value is read from the first page alone.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA user_version;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && db)
        rc = sqlite3_extended_errcode(db);
    sqlite3_close(db);
    return rc;
}

}  // namespace

qint64 Connection::EngineSteps()
{
    return gEngineSteps;
}

void Connection::open(const QString& path, const QString& password)
{
    close();
    if (path.isEmpty())
        throw AppError(SQLITE_CANTOPEN, QStringLiteral("No database file was given."));
    const QFileInfo info(path);
    if (info.isDir())
        throw AppError(SQLITE_CANTOPEN_ISDIR, QStringLiteral("'%1' is a folder, not a survey database.").arg(path));
    if (!info.exists())
        throw AppError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
    // A pipe would block the open until something writes to it; a device
    // is read as whatever it gives.
    if (!info.isFile())
        throw AppError(SQLITE_NOTADB, QStringLiteral("'%1' is a device or a pipe, not a survey database.").arg(path));
    // The engine would take an empty file for a new, empty database.
    if (info.size() == 0)
        throw AppError(SQLITE_NOTADB, QStringLiteral("The file '%1' is empty: it is not a survey database.").arg(path));
    // A database is whole pages; the engine would read the missing part of
    // a cut page as zeros and blame the password. Only a first page that
    // opens with the password shows that the file was a database.
    if (info.size() % PageSize != 0) {
        const QString length = QStringLiteral("the file is %1 bytes long, which is not a whole number of its %2-byte "
                                              "pages")
                                   .arg(info.size())
                                   .arg(PageSize);
        const int first = firstPageOpens(path, password);
        if (isLockCode(first))
            throw AppError(first, DatabaseInUseText());
        // A first page that opens and counts more pages than the file holds
        // is a database cut short.
        if (first != SQLITE_OK && (first & 0xFF) != SQLITE_CORRUPT)
            throw AppError(SQLITE_CORRUPT,
                           QStringLiteral("The file '%1' is not a survey database, or is damaged: %2.").arg(path, length));
        throw AppError(SQLITE_CORRUPT, damagedText(path, length + QStringLiteral(" (it was cut short or added to).")));
    }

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
    finalizeStatements();
    if (mDb) {
        sqlite3_close_v2(mDb);
        mDb = nullptr;
    }
    mPath.clear();
    mColumns.clear();
    mDepth = 0;
    mIndexesChecked = false;
    mIndexesAddedInTransaction = false;
}

void Connection::finalizeStatements()
{
    for (const Prepared& kept : std::as_const(mPrepared))
        sqlite3_finalize(kept.statement);
    mPrepared.clear();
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

std::unique_ptr<Connection::StatementUse> Connection::prepared(const QString& sql)
{
    if (!mDb)
        throw AppError(ErrorNumber::NotOpen, QStringLiteral("Operation is not allowed when the object is closed."));
    const QByteArray text = sql.toUtf8();
    const auto kept = mPrepared.find(text);
    if (kept != mPrepared.end()) {
        kept->lastUse = ++mUses;
        return std::make_unique<StatementUse>(kept->statement, true);
    }
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(sqlite3_extended_errcode(mDb), QString());
    ++gPrepareCount;
    if (!keepsPrepared(sql))
        return std::make_unique<StatementUse>(stmt, false);
    if (mPrepared.size() >= KeptStatements) {
        auto oldest = mPrepared.begin();
        for (auto it = mPrepared.begin(); it != mPrepared.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        sqlite3_finalize(oldest->statement);
        mPrepared.erase(oldest);
    }
    mPrepared.insert(text, Prepared{stmt, ++mUses});
    return std::make_unique<StatementUse>(stmt, true);
}

void Connection::bind(sqlite3_stmt* stmt, const QVariantList& values)
{
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != values.size())
        throw AppError(SQLITE_RANGE, QStringLiteral("The statement takes %1 values, %2 were given.")
                                         .arg(expected)
                                         .arg(values.size()));
    for (int i = 0; i < values.size(); ++i)
        bindValue(stmt, i + 1, values[i]);
}

int Connection::execute(const QString& sql, const QVariantList& values)
{
    return run(sql, values, true);
}

int Connection::run(const QString& sql, const QVariantList& values, bool addsIndexes)
{
    // Preparing may wait for a lock too (the engine reads the schema):
    // the guard ends that wait however the prepare ends.
    WaitEnd waitEnd{*this};
    const std::unique_ptr<StatementUse> use = prepared(sql);
    sqlite3_stmt* stmt = use->stmt;
    if (addsIndexes && !mIndexesChecked && mDepth == 0 && !sqlite3_stmt_readonly(stmt)) {
        // The first write outside a transaction: the missing indexes first,
        // in a transaction of their own (begin adds them), committed just
        // before the write.
        Transaction indexes(*this);
        indexes.commit();
    }
    bind(stmt, values);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(sqlite3_extended_errcode(mDb), QString());
    return sqlite3_changes(mDb);
}

Recordset Connection::query(const QString& sql, const QVariantList& values, CursorType cursor)
{
    WaitEnd waitEnd{*this};
    const std::unique_ptr<StatementUse> use = prepared(sql);
    sqlite3_stmt* stmt = use->stmt;
    bind(stmt, values);
    Recordset result;
    result.mCursor = cursor;
    const int columns = sqlite3_column_count(stmt);
    for (int c = 0; c < columns; ++c)
        result.mColumns << QString::fromUtf8(sqlite3_column_name(stmt, c));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = columnValue(stmt, c);
        result.mRows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        fail(sqlite3_extended_errcode(mDb), QString());
    return result;
}

QStringList Connection::columnsOf(const QString& table)
{
    const QString key = table.toLower();
    const auto known = mColumns.constFind(key);
    if (known != mColumns.constEnd())
        return known.value();
    QStringList columns;
    // A table name is no value to bind: it goes in as a quoted name.
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    for (Recordset rs = query(QStringLiteral("PRAGMA table_info(\"") + quoted + QStringLiteral("\")")); !rs.eof();
         rs.moveNext())
        columns << rs.field(QStringLiteral("name")).toString();
    // Every table has a column: none found is a table the file lacks, named
    // as the engine names it, so that no statement is made of no columns.
    if (columns.isEmpty())
        throw AppError(SQLITE_ERROR, QStringLiteral("no such table: ") + table);
    mColumns.insert(key, columns);
    return columns;
}

void Connection::begin()
{
    run(mDepth == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ekz_save"));
    ++mDepth;
    if (mDepth == 1 && !mIndexesChecked) {
        try {
            addMissingIndexes();
        } catch (...) {
            rollback();
            throw;
        }
    }
}

void Connection::addMissingIndexes()
{
    QSet<QString> tables, indexes;  // by name without regard to case, as the engine
    for (Recordset rs = query(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('table', 'index')"));
         !rs.eof(); rs.moveNext())
        (rs.field(QStringLiteral("type")).toString() == QLatin1String("table") ? tables : indexes)
            .insert(rs.field(QStringLiteral("name")).toString().toLower());
    bool added = false;
    for (const SurveyIndex& index : SurveyIndexes()) {
        if (!tables.contains(index.table.toLower()) || indexes.contains(index.name.toLower()))
            continue;
        // A table without the index's columns (a file that is no survey
        // database of this schema) gets no index.
        QSet<QString> columns;
        for (const QString& column : columnsOf(index.table))
            columns.insert(column.toLower());
        if (!std::all_of(index.columns.begin(), index.columns.end(),
                         [&columns](const QString& column) { return columns.contains(column.toLower()); }))
            continue;
        run(CreateIndexStatement(index));
        added = true;
    }
    mIndexesChecked = true;
    mIndexesAddedInTransaction = added;
}

void Connection::commit()
{
    // A commit that fails (another program's lock) leaves the transaction
    // open for the rollback that follows.
    run(mDepth > 1 ? QStringLiteral("RELEASE ekz_save") : QStringLiteral("COMMIT"));
    --mDepth;
    if (mDepth == 0)
        mIndexesAddedInTransaction = false;
}

void Connection::rollback()
{
    if (!mDb || mDepth == 0)
        return;
    WaitEnd waitEnd{*this};
    sqlite3_exec(mDb, mDepth > 1 ? "ROLLBACK TO ekz_save; RELEASE ekz_save;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    --mDepth;
    if (mDepth == 0 && mIndexesAddedInTransaction) {
        // The indexes went with the transaction: the next write adds them.
        mIndexesChecked = false;
        mIndexesAddedInTransaction = false;
    }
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
