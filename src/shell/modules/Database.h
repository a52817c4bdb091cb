#pragma once
// The survey database: an SQLCipher file opened with the database password.
// Statements take their values as bound parameters ('?' in the text); no value
// is ever spliced into SQL text. Every failure throws AppError with the
// engine's error code and a description.
#include "shell/modules/AppError.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

enum class CursorType { ForwardOnly, Static };

// The rows of one query, read in full when the query runs.
class Recordset {
public:
    Recordset() = default;
    bool eof() const { return mRow >= mRows.size(); }
    void moveNext();
    // The value of a column of the current row, the name matched without
    // regard to case. A null stays an invalid QVariant, apart from "" and 0.
    QVariant field(const QString& name) const;
    // Only a static cursor knows its record count; a forward-only one reports -1.
    int recordCount() const { return mCursor == CursorType::Static ? int(mRows.size()) : -1; }
    const QStringList& columns() const { return mColumns; }
    void close() { mRows.clear(); mRow = 0; }

private:
    friend class Connection;
    QStringList mColumns;
    QVector<QVector<QVariant>> mRows;
    qsizetype mRow = 0;
    CursorType mCursor = CursorType::ForwardOnly;
};

// The description of every failure that meets another program's lock, after
// waiting for it a few seconds at most (a wait cursor shown meanwhile).
QString DatabaseInUseText();

// True for a failure that found the file damaged (its description carries the
// library's diagnosis).
bool IsDamage(const AppError& error);
// True for a failure that met another program's lock (DatabaseInUseText).
bool IsInUse(const AppError& error);

// True when both paths name one file (the same device and file number),
// whatever names, links or copies lead to it.
bool SameFile(const QString& a, const QString& b);

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file with its password. A missing or empty file, a
    // file that is not a database, one keyed with another password, or one
    // whose first pages are damaged throws; so does a folder, a device or a
    // pipe, and a file whose length is not a whole number of pages (damaged
    // or no database). The file's format is pinned to the one every release
    // of the library reads (KeyFile).
    void open(const QString& path, const QString& password);
    // The length of a page of the pinned file format, in bytes.
    static constexpr qint64 PageSize = 1024;
    // Keys a handle just opened on a file with the password and pins the
    // file format, before the file is first read: the format of the 3.x
    // library, which later releases read and write when told so (the 3.x
    // library does not know the setting and ignores it), so a file made or
    // written with one release opens with another (the template builder
    // pins the same format). The library's result code.
    static int KeyFile(sqlite3* db, const QString& password);
    // Files opened so far in this run, failed attempts included: each open
    // derives the file's key from the password, the slow part of an open.
    static int OpenCount();
    void close();
    bool isOpen() const { return mDb != nullptr; }
    const QString& path() const { return mPath; }
    // True while the open file is still the one that was opened at this path.
    bool isOpenOn(const QString& path) const;
    // Reads every page; a damaged file throws with the library's diagnosis.
    void checkIntegrity();
    // True when the file or its folder can only be read: nothing can be saved.
    bool isReadOnly() const;

    // One statement (DELETE, INSERT, UPDATE, ...); returns the rows changed.
    // A statement text is prepared once per connection and bound anew on
    // every call, so a Save that inserts row after row prepares its INSERT
    // once. The connection's first transaction adds the survey indexes the
    // file lacks (SurveyIndexes) inside it, and a first write outside a
    // transaction in one of its own just before: a file made from an earlier
    // template gains them when it is first written to; a file only read is
    // left as it is.
    int execute(const QString& sql, const QVariantList& values = {});
    Recordset query(const QString& sql, const QVariantList& values = {},
                    CursorType cursor = CursorType::ForwardOnly);
    // The column names of a table, in the table's order, read from the file
    // once per connection (the program never changes a table's columns). A
    // table the file lacks throws "no such table: " and its name.
    QStringList columnsOf(const QString& table);
    // Statements prepared so far on connections of this run (a statement
    // text met again on the same connection is not prepared again).
    static int PrepareCount();
    // Rows read so far in this run by walking a whole table rather than
    // finding them through an index.
    static qint64 TableScanSteps();
    // Steps the engine took for the statements of this run: grows with every
    // row a statement visits, whether it walks a table or an index.
    static qint64 EngineSteps();

    // Transactions; use the scoped Transaction below rather than these. The
    // outermost one takes the write lock at once, so a Save that meets
    // another program's lock waits for it before it has changed anything.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    [[noreturn]] void fail(int code, const QString& context) const;
    // The statement of `sql` for one use: prepared once and kept where the
    // engine keeps it up to date (a few dozen texts at most: the one used
    // longest ago makes room), otherwise made for this use alone.
    struct StatementUse;
    std::unique_ptr<StatementUse> prepared(const QString& sql);
    // `values` bound to a statement, from its first parameter.
    void bind(sqlite3_stmt* statement, const QVariantList& values);
    void finalizeStatements();
    // One statement as execute runs it; without `addsIndexes`, a first
    // write adds no indexes before it.
    int run(const QString& sql, const QVariantList& values = {}, bool addsIndexes = false);
    // Creates the survey indexes whose table is there and which are missing.
    void addMissingIndexes();
    static int waitForLock(void* connection, int attempt);
    void endWait();
    struct WaitEnd {  // ends a statement's wait for a lock, however it ends
        Connection& connection;
        ~WaitEnd() { connection.endWait(); }
    };
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        quint64 lastUse = 0;
    };

    sqlite3* mDb = nullptr;
    QString mPath;
    quint64 mDevice = 0;
    quint64 mInode = 0;
    int mDepth = 0;              // nested transactions
    QHash<QByteArray, Prepared> mPrepared;  // by statement text
    QHash<QString, QStringList> mColumns;   // columnsOf, by table name in lower case
    quint64 mUses = 0;
    bool mIndexesChecked = false;       // the survey indexes are there (or were added)
    bool mIndexesAddedInTransaction = false;  // added by the transaction that is open
    qint64 mWaitStarted = -1;    // ms on a monotonic clock while a lock is waited for
};

// All or nothing: commits when told, rolls back when it goes out of scope
// without a commit (an exception on the way included). A shared connection
// (gConnection) is kept alive until the transaction ends, so a connection
// closed or replaced on the way makes the commit fail instead of leaving the
// transaction on a released object.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    std::shared_ptr<Connection> mKeepAlive;
    Connection& mConnection;
    bool mDone = false;
};
