// maketemplate: builds the template survey database at build time.
//
//   maketemplate <schema.sql> <lists-dir> <settings.ini> <out.mdb>
//
// Reads the database password from the DatabasePassword entry of the [General]
// section of the installation settings file, deletes any existing output,
// creates the database keyed with that password in the file format of the
// 3.x library (cipher_compatibility 3), runs the schema, loads
// every <table>.csv of the lists folder into the table of that name, all rows
// in one transaction with bound parameters, and then makes the survey indexes
// (the program's own list, src/shell/modules/SurveyIndexes.cpp, from which it
// also adds them to files made from an earlier template). The password is
// never printed.
//
// CSV files: UTF-8 (an initial byte-order mark is skipped), RFC 4180 quoting,
// CRLF or LF line ends, the first record naming the table's columns. A field
// left empty is stored as NULL; a quoted empty field ("") stores an empty text
// in a TEXT column. Values are converted by the declared type of their
// column: INTEGER columns take whole numbers, REAL columns decimal numbers
// with '.' as the separator, every other column the text as written.
//
// Any failure prints a message naming the file (and line) and exits non-zero;
// a partly written output is removed, so the build tries again next time.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

#include "shell/modules/SurveyIndexes.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString& message)
{
    throw Failure(message.toStdString());
}

// One CSV field: its text, and whether it was written between quotes.
struct Field {
    QString text;
    bool quoted = false;
};

struct Record {
    int line = 0; // line of the file on which the record starts
    std::vector<Field> fields;
};

QString readUtf8File(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        fail(QStringLiteral("%1: not valid UTF-8").arg(path));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// RFC 4180 records. Lines that hold nothing at all are skipped.
std::vector<Record> parseCsv(const QString& text, const QString& path)
{
    std::vector<Record> records;
    Record record;
    Field field;
    bool inQuotes = false;
    bool afterQuote = false; // the closing quote of a field has been read
    bool recordHasContent = false;
    int line = 1;
    record.line = 1;

    auto endField = [&] {
        record.fields.push_back(field);
        field = Field();
        afterQuote = false;
    };
    auto endRecord = [&] {
        if (recordHasContent || !record.fields.empty()) {
            endField();
            records.push_back(record);
        }
        record = Record();
        field = Field();
        afterQuote = false;
        recordHasContent = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    field.text += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                    afterQuote = true;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field.text += c;
            }
            continue;
        }
        if (c == u',') {
            recordHasContent = true;
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
            ++line;
            record.line = line;
        } else if (c == u'"') {
            if (afterQuote || !field.text.isEmpty())
                fail(QStringLiteral("%1:%2: a quote inside an unquoted field").arg(path).arg(line));
            inQuotes = true;
            field.quoted = true;
            recordHasContent = true;
        } else {
            if (afterQuote)
                fail(QStringLiteral("%1:%2: text after the closing quote of a field").arg(path).arg(line));
            field.text += c;
            recordHasContent = true;
        }
    }
    if (inQuotes)
        fail(QStringLiteral("%1: a quoted field is not closed before the end of the file").arg(path));
    endRecord();
    return records;
}

QString quotedIdentifier(const QString& name)
{
    QString doubled = name;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

class Database {
public:
    explicit Database(const QString& path)
    {
        const QByteArray file = QFile::encodeName(path);
        const int rc = sqlite3_open_v2(file.constData(), &mDb,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK)
            fail(QStringLiteral("%1: cannot create the database: %2").arg(path, message()));
    }
    ~Database() { sqlite3_close_v2(mDb); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void key(const QByteArray& password)
    {
        if (sqlite3_key(mDb, password.constData(), int(password.size())) != SQLITE_OK)
            fail(QStringLiteral("cannot key the database: %1").arg(message()));
        // The file format of the 3.x library, pinned before the file is
        // written: every release reads it when told so, as the program tells
        // it at every open (the 3.x library ignores the setting).
        exec(QStringLiteral("PRAGMA cipher_compatibility = 3"), QStringLiteral("the file format"));
    }

    void exec(const QString& sql, const QString& context)
    {
        char* error = nullptr;
        if (sqlite3_exec(mDb, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString text = error ? QString::fromUtf8(error) : message();
            sqlite3_free(error);
            fail(QStringLiteral("%1: %2").arg(context, text));
        }
    }

    sqlite3_stmt* prepare(const QString& sql, const QString& context)
    {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
            fail(QStringLiteral("%1: %2").arg(context, message()));
        return statement;
    }

    QString message() const { return mDb ? QString::fromUtf8(sqlite3_errmsg(mDb)) : QStringLiteral("out of memory"); }
    sqlite3* handle() const { return mDb; }

private:
    sqlite3* mDb = nullptr;
};

// A prepared statement finalised when it goes out of scope.
struct Statement {
    sqlite3_stmt* s = nullptr;
    explicit Statement(sqlite3_stmt* statement) : s(statement) {}
    ~Statement() { sqlite3_finalize(s); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

struct Column {
    QString name;
    QString type; // declared type, upper case
};

// The columns of a table of the schema; the table must exist.
std::vector<Column> tableColumns(Database& db, const QString& table, const QString& context)
{
    {
        Statement exists(db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                    context));
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(exists.s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(exists.s) != SQLITE_ROW)
            fail(QStringLiteral("%1: the schema has no table %2").arg(context, table));
    }
    // The name has been checked against the schema; PRAGMA takes no parameters.
    Statement info(db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(quotedIdentifier(table)), context));
    std::vector<Column> columns;
    int rc;
    while ((rc = sqlite3_step(info.s)) == SQLITE_ROW) {
        Column column;
        column.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 1)));
        column.type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 2))).toUpper();
        columns.push_back(column);
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("%1: %2").arg(context, db.message()));
    return columns;
}

std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> decimalNumber(const QString& text)
{
    // toDouble of QString uses the C locale: '.' separator, no grouping.
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void bindField(sqlite3_stmt* statement, int index, const Column& column, const Field& field,
               const QString& where)
{
    int rc = SQLITE_OK;
    const bool numeric = column.type.contains(QLatin1String("INT")) || column.type.contains(QLatin1String("REAL"))
                         || column.type.contains(QLatin1String("FLOA")) || column.type.contains(QLatin1String("DOUB"));
    if (field.text.isEmpty() && (!field.quoted || numeric)) {
        rc = sqlite3_bind_null(statement, index);
    } else if (column.type.contains(QLatin1String("INT"))) {
        const auto value = wholeNumber(field.text);
        if (!value)
            fail(QStringLiteral("%1: column %2 takes whole numbers, not \"%3\"").arg(where, column.name, field.text));
        rc = sqlite3_bind_int64(statement, index, *value);
    } else if (numeric) {
        const auto value = decimalNumber(field.text);
        if (!value)
            fail(QStringLiteral("%1: column %2 takes numbers, not \"%3\"").arg(where, column.name, field.text));
        rc = sqlite3_bind_double(statement, index, *value);
    } else {
        const QByteArray text = field.text.toUtf8();
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK)
        fail(QStringLiteral("%1: cannot bind column %2").arg(where, column.name));
}

// Loads one list file into the table named after it; returns the rows loaded.
int loadList(Database& db, const QString& path)
{
    const QString table = QFileInfo(path).completeBaseName();
    const std::vector<Column> columns = tableColumns(db, table, path);
    const std::vector<Record> records = parseCsv(readUtf8File(path), path);
    if (records.empty())
        fail(QStringLiteral("%1: the first line must name the columns").arg(path));

    // The header: every name a column of the table, none twice.
    std::vector<Column> targets;
    QStringList names;
    for (const Field& header : records.front().fields) {
        const QString name = header.text.trimmed();
        const Column* match = nullptr;
        for (const Column& column : columns)
            if (column.name.compare(name, Qt::CaseInsensitive) == 0)
                match = &column;
        if (!match)
            fail(QStringLiteral("%1:%2: table %3 has no column \"%4\"").arg(path).arg(records.front().line).arg(table, name));
        for (const Column& taken : targets)
            if (taken.name == match->name)
                fail(QStringLiteral("%1:%2: column %3 named twice").arg(path).arg(records.front().line).arg(match->name));
        targets.push_back(*match);
        names << quotedIdentifier(match->name);
    }

    // Identifiers come from the schema itself; every value is a parameter.
    QStringList marks;
    for (size_t i = 0; i < targets.size(); ++i)
        marks << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quotedIdentifier(table), names.join(u','), marks.join(u','));
    Statement insert(db.prepare(sql, path));

    int loaded = 0;
    for (size_t r = 1; r < records.size(); ++r) {
        const Record& record = records[r];
        const QString where = QStringLiteral("%1:%2").arg(path).arg(record.line);
        if (record.fields.size() != targets.size())
            fail(QStringLiteral("%1: %2 fields where the header names %3 columns")
                     .arg(where).arg(record.fields.size()).arg(targets.size()));
        sqlite3_reset(insert.s);
        sqlite3_clear_bindings(insert.s);
        for (size_t i = 0; i < targets.size(); ++i)
            bindField(insert.s, int(i) + 1, targets[i], record.fields[i], where);
        if (sqlite3_step(insert.s) != SQLITE_DONE)
            fail(QStringLiteral("%1: %2").arg(where, db.message()));
        ++loaded;
    }
    return loaded;
}

QByteArray readPassword(const QString& iniPath)
{
    if (!QFileInfo::exists(iniPath))
        fail(QStringLiteral("%1: settings file not found").arg(iniPath));
    // Read as the program reads it: keys of [General] are top-level keys.
    QSettings settings(iniPath, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        fail(QStringLiteral("%1: cannot read the settings file").arg(iniPath));
    const QString password = settings.value(QStringLiteral("DatabasePassword")).toString();
    if (password.isEmpty())
        fail(QStringLiteral("%1: no DatabasePassword in its [General] section").arg(iniPath));
    return password.toUtf8();
}

void removeDatabaseFiles(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFileInfo::exists(file) && !QFile::remove(file))
            fail(QStringLiteral("%1: cannot delete the existing file").arg(file));
    }
}

void build(const QString& schemaPath, const QString& listsDir, const QString& iniPath, const QString& outPath)
{
    const QByteArray password = readPassword(iniPath);
    const QString schema = readUtf8File(schemaPath);

    const QDir lists(listsDir);
    if (!lists.exists())
        fail(QStringLiteral("%1: lists folder not found").arg(listsDir));
    const QStringList files = lists.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);

    removeDatabaseFiles(outPath);
    const QFileInfo out(outPath);
    if (!QDir().mkpath(out.absolutePath()))
        fail(QStringLiteral("%1: cannot create the folder").arg(out.absolutePath()));

    Database db(outPath);
    db.key(password);
    db.exec(schema, schemaPath);

    db.exec(QStringLiteral("BEGIN"), outPath);
    int rows = 0;
    for (const QString& name : files)
        rows += loadList(db, lists.filePath(name));
    // After the rows: each index is built once over its table.
    for (const SurveyIndex& index : SurveyIndexes())
        db.exec(CreateIndexStatement(index), QStringLiteral("index %1").arg(index.name));
    db.exec(QStringLiteral("COMMIT"), outPath);

    auto count = [&db, &outPath](const char* type) {
        Statement statement(db.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = ? "
                                                      "AND name NOT LIKE 'sqlite%'"),
                                       outPath));
        sqlite3_bind_text(statement.s, 1, type, -1, SQLITE_STATIC);
        return sqlite3_step(statement.s) == SQLITE_ROW ? sqlite3_column_int(statement.s, 0) : 0;
    };
    std::printf("maketemplate: %s: %d tables, %d indexes, %d rows from %d lists\n",
                qPrintable(QDir::toNativeSeparators(outPath)), count("table"), count("index"), rows,
                int(files.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: maketemplate <schema.sql> <lists-dir> <settings.ini> <out.mdb>\n");
        return 2;
    }
    const QString outPath = QFile::decodeName(argv[4]);
    try {
        build(QFile::decodeName(argv[1]), QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), outPath);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "maketemplate: %s\n", error.what());
        // Leave no half-built template behind.
        try {
            removeDatabaseFiles(outPath);
        } catch (const std::exception&) {
        }
        return 1;
    }
    return 0;
}
