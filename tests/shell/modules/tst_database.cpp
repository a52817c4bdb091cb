#include "KeyedFile.h"
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmPage3.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/SurveyIndexes.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <numeric>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

// What a survey database holds: its tables as created, every row of each
// (in no particular order), and its indexes with their columns.
struct FileContent {
    QStringList tables;
    QMap<QString, QStringList> rows;
    QStringList indexes;
    friend bool operator==(const FileContent&, const FileContent&) = default;
};

FileContent contentOf(const QString& path)
{
    Connection probe;  // only reads
    probe.open(path, DatabasePassword());
    FileContent content;
    for (Recordset rs = probe.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY name"));
         !rs.eof(); rs.moveNext()) {
        const QString name = rs.field(QStringLiteral("name")).toString();
        if (rs.field(QStringLiteral("type")).toString() == QLatin1String("table")) {
            content.tables << rs.field(QStringLiteral("sql")).toString();
            QStringList& rows = content.rows[name];
            for (Recordset row = probe.query(QStringLiteral("SELECT * FROM \"%1\"").arg(name)); !row.eof();
                 row.moveNext()) {
                QStringList values;
                for (const QString& column : row.columns()) {
                    const QVariant value = row.field(column);
                    values << (value.isNull() ? QStringLiteral("NULL") : QString::fromLatin1(value.typeName()) + u':' + value.toString());
                }
                rows << values.join(QChar(0x1f));
            }
            rows.sort();
        } else if (rs.field(QStringLiteral("type")).toString() == QLatin1String("index")) {
            QStringList columns;
            for (Recordset info = probe.query(QStringLiteral("PRAGMA index_info(\"%1\")").arg(name)); !info.eof();
                 info.moveNext())
                columns << info.field(QStringLiteral("name")).toString();
            content.indexes << name + u'(' + columns.join(u',') + u')';
        }
    }
    return content;
}

// The survey indexes as a file made from the template holds them.
QStringList surveyIndexes()
{
    QStringList indexes;
    for (const SurveyIndex& index : SurveyIndexes())
        indexes << index.name + u'(' + index.columns.join(u',') + u')';
    indexes.sort();
    return indexes;
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

    // A survey database as an earlier template made it (without the survey
    // indexes), holding rows of the control table that its page saved and
    // a staff member's details; the run state is left empty.
    QString makeOlderFile(TestFolder& folder)
    {
        const QString path = folder.newDatabase(QStringLiteral("Older"));
        folder.open(path);
        UseInstitution(College, Campus);
        frmPage3& page = Forms::get<frmPage3>();
        page.Form_Activate();
        const AnswerGrid& answers = page.tables().first().grids.first();
        for (qsizetype i = 0; i < answers.cells.size(); i += 3)
            page.gridEnrolment->SetCellText(answers.cells.at(i).col, answers.cells.at(i).row, QString::number(i));
        page.cmdSave_Click();
        InsertSurveyRow(QStringLiteral("tbl_StaffDetail"), {{QStringLiteral("IDNumber"), QStringLiteral("8001015009087")},
                                                            {QStringLiteral("Surname"), QStringLiteral("O'NEIL")}});
        Forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetRunState();

        Connection older;
        older.open(path, DatabasePassword());
        for (const SurveyIndex& index : SurveyIndexes())
            older.execute(QStringLiteral("DROP INDEX ") + index.name);
        older.close();
        return path;
    }

    QString makeSample(TestFolder& folder, const QString& password)
    {
        const QString path = folder.file(QStringLiteral("sample.mdb"));
        const bool made = MakeKeyedDatabase(
            path, password,
            {QStringLiteral("CREATE TABLE tbl_Count (CollegeEmisNumber INTEGER, Code TEXT, Quantity INTEGER)"),
             QStringLiteral("CREATE TABLE tbl_SETAAccreditation (CollegeEmisNumber INTEGER)"),
             QStringLiteral("INSERT INTO tbl_Count VALUES (700400123, '012', 5)"),
             QStringLiteral("INSERT INTO tbl_Count VALUES (700400123, '', 0)"),
             QStringLiteral("INSERT INTO tbl_Count VALUES (700400123, NULL, NULL)")});
        if (!made)
            qFatal("could not make the sample database");
        return path;
    }

private slots:
    // Each failure with the engine's code it carries and a text its
    // description holds.
    void openFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        QTest::newRow("missing file") << "missing" << SQLITE_CANTOPEN << "Could not find file '";
        QTest::newRow("not a database") << "text" << SQLITE_CORRUPT << "is not a survey database, or is damaged: ";
        QTest::newRow("another password") << "password" << SQLITE_NOTADB
                                          << "is not a survey database, or its password is not the database password";
        QTest::newRow("empty path") << "empty" << SQLITE_CANTOPEN << "No database file was given.";
        // Either is there and opens, but holds no database.
        QTest::newRow("a pipe") << "pipe" << SQLITE_NOTADB << "is a device or a pipe, not a survey database.";
        QTest::newRow("a device") << "device" << SQLITE_NOTADB << "is a device or a pipe, not a survey database.";
    }

    void openFailures()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        QFETCH(QString, says);
        TestFolder folder;
        QString path;
        if (kind == QLatin1String("pipe")) {
            path = folder.file(QStringLiteral("pipe.mdb"));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            path = QStringLiteral("/dev/null");
        } else if (kind == QLatin1String("missing")) {
            path = folder.file(QStringLiteral("nowhere.mdb"));
        } else if (kind == QLatin1String("text")) {
            path = folder.file(QStringLiteral("letter.mdb"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("Dear colleague, this is not a database.\n").repeated(200));
        } else if (kind == QLatin1String("password")) {
            path = folder.file(QStringLiteral("other.mdb"));
            QVERIFY(MakeKeyedDatabase(path, QStringLiteral("SomethingElse"),
                                      {QStringLiteral("CREATE TABLE t (a INTEGER)")}));
        }

        // The layer itself throws a numbered, described error ...
        Connection connection;
        try {
            connection.open(path, DatabasePassword());
            QFAIL("open succeeded");
        } catch (const AppError& error) {
            QCOMPARE(qint64(error.number()), qint64(code));
            QVERIFY2(error.description().contains(says), qPrintable(error.description()));
            QVERIFY(!error.description().contains(DatabasePassword()));
        }
        QVERIFY(!connection.isOpen());

        // ... and OpenConnection reports it once and leaves a closed connection.
        gDatabasePath = path;
        OpenConnection();
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.title, QStringLiteral("Error : %1").arg(code));
        QVERIFY(box.text.contains(says));
        QVERIFY(box.text.contains(QStringLiteral("\r\nLocation: modDatabaseConnection\r\n")));
        QVERIFY(box.text.endsWith(QStringLiteral("Procedure: Database Access Error")));
        QVERIFY(!box.text.contains(DatabasePassword()) && !box.title.contains(DatabasePassword()));
        QVERIFY(gConnection && !gConnection->isOpen());
        QVERIFY_THROWS_EXCEPTION(AppError, Db().execute(QStringLiteral("DELETE FROM t")));
    }

    void missingTableFails()
    {
        TestFolder folder;
        folder.open(makeSample(folder, DatabasePassword()));
        QVERIFY_THROWS_EXCEPTION(AppError, Db().query(QStringLiteral("SELECT * FROM tbl_NotThere")));
    }

    // The columns of a table as the open file has them; a table the file
    // lacks is an error that names it, never a list of no columns.
    void columnsOf_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("another");  // asked first of another file on the same connection
        QTest::addColumn<QStringList>("columns");  // empty: the table is missing
        const QStringList sample{QStringLiteral("CollegeEmisNumber"), QStringLiteral("Code"), QStringLiteral("Quantity")};
        QTest::newRow("a table of the file") << "TBL_COUNT" << false << sample;
        QTest::newRow("a table the file lacks") << "tbl_Hostels" << false << QStringList{};
        QTest::newRow("a table of the file opened next") << "tbl_Count" << true << sample;
    }
    void columnsOf()
    {
        QFETCH(QString, table);
        QFETCH(bool, another);
        QFETCH(QStringList, columns);
        TestFolder folder;
        Connection connection;
        if (another) {
            const QString other = folder.file(QStringLiteral("other.mdb"));
            QVERIFY(MakeKeyedDatabase(other, DatabasePassword(), {QStringLiteral("CREATE TABLE tbl_Count (Total INTEGER)")}));
            connection.open(other, DatabasePassword());
            QCOMPARE(connection.columnsOf(table), QStringList{QStringLiteral("Total")});
        }
        connection.open(makeSample(folder, DatabasePassword()), DatabasePassword());
        if (!columns.isEmpty()) {
            QCOMPARE(connection.columnsOf(table), columns);
            return;
        }
        try {
            connection.columnsOf(table);
            QFAIL("the columns of a missing table");
        } catch (const AppError& error) {
            QCOMPARE(error.description(), QStringLiteral("no such table: ") + table);
        }
    }

    // A page whose table the file lacks says so by the table's name when it
    // opens, never with an error about the statement the name went into.
    void pageNamesItsMissingTable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("table");
        QTest::newRow("general information") << "frmPage2" << "tbl_GeneralInformation";
        QTest::newRow("NC(V) Level 2") << "frmPage8" << "tbl_StudentPopulationGroupNCV";
        QTest::newRow("hostels") << "frmHostels" << "tbl_Hostels";
    }
    void pageNamesItsMissingTable()
    {
        QFETCH(QString, page);
        QFETCH(QString, table);
        RegisterPages();
        InstitutionFolder folder(College, Campus);
        Db().execute(QStringLiteral("DROP TABLE ") + table);
        Chain::Show(page);
        const QStringList shown = ShownTexts();
        QVERIFY(!shown.isEmpty());
        QVERIFY2(shown.first().startsWith(QStringLiteral("Error Description: no such table: ") + table + QStringLiteral("\r\n")),
                 qPrintable(shown.first()));
        QVERIFY2(!shown.join(u'\n').contains(QStringLiteral("syntax error")), qPrintable(shown.join(u'\n')));
    }

    void recordsetKeepsNullApart()
    {
        TestFolder folder;
        folder.open(makeSample(folder, DatabasePassword()));
        Recordset rs = Db().query(QStringLiteral("SELECT * FROM tbl_Count WHERE CollegeEmisNumber = ? ORDER BY rowid"),
                                  {700400123.0});
        QVERIFY(!rs.eof());
        QCOMPARE(rs.recordCount(), -1);
        QCOMPARE(rs.field(QStringLiteral("code")).toString(), QStringLiteral("012"));
        QCOMPARE(rs.field(QStringLiteral("COLLEGEemisnumber")).toLongLong(), 700400123LL);
        rs.moveNext();
        QVERIFY(!rs.field(QStringLiteral("Code")).isNull());
        QCOMPARE(rs.field(QStringLiteral("Code")).toString(), QString());
        QCOMPARE(rs.field(QStringLiteral("Quantity")).toInt(), 0);
        QVERIFY(!rs.field(QStringLiteral("Quantity")).isNull());
        rs.moveNext();
        QVERIFY(rs.field(QStringLiteral("Code")).isNull());
        QVERIFY(rs.field(QStringLiteral("Quantity")).isNull());
        QVERIFY_THROWS_EXCEPTION(AppError, rs.field(QStringLiteral("NoSuchColumn")));
        rs.moveNext();
        QVERIFY(rs.eof());

        Recordset all = Db().query(QStringLiteral("SELECT * FROM tbl_Count"), {}, CursorType::Static);
        QCOMPARE(all.recordCount(), 3);
        QVERIFY(Db().query(QStringLiteral("SELECT * FROM tbl_Count WHERE Code = ?"), {QStringLiteral("12")}).eof());
    }

    void valuesAreBoundNotSpliced()
    {
        TestFolder folder;
        folder.open(makeSample(folder, DatabasePassword()));
        const QString hostile = QStringLiteral("x'); DELETE FROM tbl_Count; --");
        Db().execute(QStringLiteral("INSERT INTO tbl_Count (CollegeEmisNumber, Code, Quantity) VALUES (?, ?, ?)"),
                     {1.0, hostile, 2});
        Recordset rs = Db().query(QStringLiteral("SELECT Code FROM tbl_Count WHERE CollegeEmisNumber = 1"));
        QCOMPARE(rs.field(QStringLiteral("Code")).toString(), hostile);
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_Count"), {}, CursorType::Static).recordCount(), 4);
    }

    void failedTransactionChangesNothing()
    {
        TestFolder folder;
        folder.open(makeSample(folder, DatabasePassword()));
        try {
            Transaction transaction(Db());
            Db().execute(QStringLiteral("DELETE FROM tbl_Count WHERE CollegeEmisNumber = ?"), {700400123.0});
            Db().execute(QStringLiteral("INSERT INTO tbl_Count (CollegeEmisNumber, Quantity) VALUES (?, ?)"), {1, 1});
            Db().execute(QStringLiteral("INSERT INTO tbl_Missing (a) VALUES (?)"), {1});
            transaction.commit();
            QFAIL("the save went through");
        } catch (const AppError&) {
        }
        QVERIFY(!Db().inTransaction());
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_Count"), {}, CursorType::Static).recordCount(), 3);

        // The connection closed half-way: the commit fails, nothing changed.
        try {
            Transaction transaction(Db());
            Db().execute(QStringLiteral("DELETE FROM tbl_Count"));
            CloseConnection();
            transaction.commit();
            QFAIL("the save went through on a closed connection");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), ErrorNumber::NotOpen);
        }
        OpenConnection();
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_Count"), {}, CursorType::Static).recordCount(), 3);

        {
            Transaction transaction(Db());
            Db().execute(QStringLiteral("DELETE FROM tbl_Count"));
            transaction.commit();
        }
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_Count"), {}, CursorType::Static).recordCount(), 0);
    }

    // Another program holds the file's write lock during a Save: the Save
    // waits a few seconds at most, then says so in plain words, writes
    // nothing and the page stays unsaved; a lock let go during the wait lets
    // the Save through.
    void saveMeetsAnotherProgramsLock_data()
    {
        QTest::addColumn<bool>("letGo");
        QTest::newRow("held throughout") << false;
        QTest::newRow("let go during the wait") << true;
    }

    void saveMeetsAnotherProgramsLock()
    {
        QFETCH(bool, letGo);
        InstitutionFolder folder(700400100, 700400123);
        frmPage3& page = Forms::show<frmPage3>();
        QVERIFY(WaitActive(&page));
        TypeIntoCell(page.gridEnrolment, 4, 15, QStringLiteral("70"));

        Connection other;
        other.open(gDatabasePath, DatabasePassword());
        other.begin();
        other.execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, Quantity) VALUES (1, 1)"));
        std::thread letGoLater;
        if (letGo)
            letGoLater = std::thread([&other] {
                QThread::msleep(700);
                other.rollback();
            });
        QElapsedTimer timer;
        timer.start();
        Click(page.cmdSave);
        const qint64 waited = timer.elapsed();
        if (letGoLater.joinable())
            letGoLater.join();
        else
            other.rollback();
        QVERIFY(!QGuiApplication::overrideCursor());  // the wait cursor is gone
        const QString stored = QStringLiteral("SELECT Quantity FROM tbl_StudentRegistration");

        if (letGo) {
            QVERIFY2(waited >= 600, qPrintable(QString::number(waited)));
            QVERIFY(BoxSeam::shown().isEmpty());
            QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
            QCOMPARE(Rows(stored), QList<QVariantList>{{70}});
            return;
        }
        QVERIFY2(waited >= 2500 && waited < 8000, qPrintable(QString::number(waited)));
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY2(BoxSeam::shown().first().text.startsWith(
                     QStringLiteral("Error Description: The database is in use by another program; try again in a "
                                    "moment.\r\n")),
                 qPrintable(BoxSeam::shown().first().text));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(Rows(stored), QList<QVariantList>{});
        // Nothing typed is lost: once the lock is gone, Save stores it.
        Click(page.cmdSave);
        QCOMPARE(Rows(stored), QList<QVariantList>{{70}});
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // Preparing a statement can wait for another program's lock too (the
    // engine looks at the schema again): a prepare that fails after such a
    // wait ends it, so the wait cursor goes and the next statement waits
    // its full time for a lock that is let go meanwhile.
    void failedPrepareEndsItsWait()
    {
        TestFolder folder;
        const QString path = makeSample(folder, DatabasePassword());
        Connection mine;
        mine.open(path, DatabasePassword());
        Connection other;
        other.open(path, DatabasePassword());
        other.execute(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            mine.execute(QStringLiteral("INSERT INTO tbl_Missing VALUES (1)"));
            QFAIL("a statement on a missing table ran");
        } catch (const AppError&) {
        }
        QVERIFY(!QGuiApplication::overrideCursor());
        std::thread letGoLater([&other] {
            QThread::msleep(700);
            other.execute(QStringLiteral("ROLLBACK"));
        });
        bool stored = false;
        try {
            stored = mine.execute(QStringLiteral("INSERT INTO tbl_Count VALUES (1, '1', 1)")) == 1;
        } catch (const AppError& error) {
            qWarning() << error.description();
        }
        letGoLater.join();
        QVERIFY(stored);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // A file made from an earlier template gains the survey indexes at its
    // first write: a save, in the save's transaction, or a single statement
    // outside one (the menu's add of an institution), in a transaction of
    // their own; reading it adds nothing, and apart from the indexes it
    // holds what it held: the same tables, the same rows, an intact file.
    void olderFileGainsIndexesAtFirstWrite_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("a Save") << true;
        QTest::newRow("a statement outside a Save") << false;
    }
    void olderFileGainsIndexesAtFirstWrite()
    {
        QFETCH(bool, save);
        TestFolder folder;
        const QString path = makeOlderFile(folder);
        const FileContent before = contentOf(path);
        QVERIFY(before.indexes.isEmpty());
        QVERIFY(before.rows.value(QStringLiteral("tbl_StudentRegistration")).size() > 10);

        folder.open(path);
        UseInstitution(College, Campus);
        frmPage3& page = Forms::show<frmPage3>();
        QVERIFY(WaitActive(&page));
        QVERIFY(!page.gridEnrolment->GetCellText(page.tables().first().grids.first().cells.first().col,
                                                 page.tables().first().grids.first().cells.first().row)
                     .isEmpty());
        QCOMPARE(contentOf(path), before);  // read, not changed

        if (save) {
            Click(page.cmdSave);  // no edits: the same rows again
        } else {
            // The statement writes the value the row holds.
            QCOMPARE(Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = SurveyYear WHERE "
                                                 "CampusEmisNumber = ?"),
                                  {700100002}),
                     1);
            QVERIFY(!Db().inTransaction());
        }
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        const FileContent after = contentOf(path);
        QCOMPARE(after.indexes, surveyIndexes());
        QCOMPARE(after.tables, before.tables);
        QCOMPARE(after.rows, before.rows);
        Connection probe;
        probe.open(path, DatabasePassword());
        probe.checkIntegrity();
        QCOMPARE(probe.query(QStringLiteral("PRAGMA integrity_check")).field(QStringLiteral("integrity_check")).toString(),
                 QStringLiteral("ok"));
    }

    // A first Save on an older file whose commit meets another program's
    // lock rolls back, indexes and all: the next Save adds them.
    void olderFileGainsIndexesAfterARolledBackSave()
    {
        TestFolder folder;
        const QString path = makeOlderFile(folder);
        folder.open(path);
        UseInstitution(College, Campus);
        frmPage3& page = Forms::show<frmPage3>();
        QVERIFY(WaitActive(&page));

        // Another program reading: the Save takes its write lock and adds
        // the indexes, but cannot commit while the other reads.
        Connection other;
        other.open(path, DatabasePassword());
        other.query(QStringLiteral("BEGIN"));
        other.query(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration"));
        Click(page.cmdSave);
        other.query(QStringLiteral("COMMIT"));
        other.close();
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY2(BoxSeam::shown().first().text.contains(DatabaseInUseText()), qPrintable(LastShownText()));
        QVERIFY(contentOf(path).indexes.isEmpty());

        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(contentOf(path).indexes, surveyIndexes());
    }

    // A statement used in a loop is prepared once, also while the
    // connection keeps as many statements as it can: the one used longest
    // ago makes room, not the one in use.
    void loopStatementPreparedOnceWhileCacheIsFull()
    {
        InstitutionFolder folder(College, Campus);
        Transaction first(Db());  // the connection's first transaction checks the indexes
        first.commit();
        for (int i = 0; i < 200; ++i)  // far more distinct statements than are kept
            Db().query(QStringLiteral("SELECT ? + %1").arg(i), {i});
        const int before = Connection::PrepareCount();
        {
            Transaction transaction(Db());
            for (int i = 0; i < 100; ++i) {
                Db().execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, Quantity) VALUES (?, ?)"),
                             {College, i});
                Db().query(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration WHERE Quantity = ?"), {i});
            }
            transaction.commit();
        }
        // The two statements of the loop, and the transaction's own two.
        QCOMPARE(Connection::PrepareCount() - before, 4);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration")), (QList<QVariantList>{{100}}));
    }

    // An older file that can only be read opens and shows its rows without
    // the indexes, and stays as it was to the byte.
    void readOnlyOlderFileOpensAndReads()
    {
        TestFolder folder;
        const QString path = makeOlderFile(folder);
        const QString data = QFileInfo(path).absolutePath();
        // Others may look in; nobody may write the file or its folder.
        const QFile::Permissions look = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner
                                        | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile(folder.path()).setPermissions(QFile::permissions(folder.path()) | look));
        QVERIFY(QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QVERIFY(QFile(data).setPermissions(look));
        const QByteArray bytes = fileHash(path);
        const QStringList files = QDir(data).entryList(QDir::Files);
        QStringList shown;
        {
            AsOrdinaryUser user;
            folder.open(path);
            UseInstitution(College, Campus);
            QVERIFY2(gConnection && gConnection->isOpen(), qPrintable(LastShownText()));
            QVERIFY(Db().isReadOnly());
            frmPage3& page = Forms::get<frmPage3>();
            page.Form_Activate();
            const AnswerGrid& answers = page.tables().first().grids.first();
            for (qsizetype i = 0; i < answers.cells.size(); i += 3)
                shown << page.gridEnrolment->GetCellText(answers.cells.at(i).col, answers.cells.at(i).row);
            Forms::closeAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ResetRunState();
        }
        QVERIFY(QFile(data).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        for (qsizetype i = 0; i < shown.size(); ++i)
            QCOMPARE(shown.at(i), QString::number(3 * i));
        QCOMPARE(fileHash(path), bytes);
        QCOMPARE(QDir(data).entryList(QDir::Files), files);
    }

    // A Save prepares each of its statements once and binds it row by row:
    // a Save of many rows prepares a few statements, and the next Save none.
    void savePreparesEachStatementOnce()
    {
        InstitutionFolder folder(College, Campus);
        frmPage3& page = Forms::get<frmPage3>();
        page.Form_Activate();
        const AnswerGrid& answers = page.tables().first().grids.first();
        for (const GridCell& cell : answers.cells)
            page.gridEnrolment->SetCellText(cell.col, cell.row, QString::number(cell.row));
        QVERIFY(answers.cells.size() >= 50);

        int prepared = Connection::PrepareCount();
        page.cmdSave_Click();
        prepared = Connection::PrepareCount() - prepared;
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration")),
                 (QList<QVariantList>{{int(answers.cells.size())}}));
        QVERIFY2(prepared <= 8, qPrintable(QString::number(prepared)));

        for (const GridCell& cell : answers.cells)
            page.gridEnrolment->SetCellText(cell.col, cell.row, QString::number(cell.col));
        prepared = Connection::PrepareCount();
        page.cmdSave_Click();
        QCOMPARE(Connection::PrepareCount() - prepared, 0);
        QCOMPARE(Rows(QStringLiteral("SELECT sum(Quantity) FROM tbl_StudentRegistration")).first().first().toInt(),
                 std::accumulate(answers.cells.begin(), answers.cells.end(), 0,
                                 [](int sum, const GridCell& cell) { return sum + cell.col; }));
    }

    void openConnectionKeepsOneConnection()
    {
        TestFolder folder;
        const QString first = makeSample(folder, DatabasePassword());
        folder.open(first);
        Connection* opened = gConnection.get();
        OpenConnection();
        QCOMPARE(gConnection.get(), opened);
        QVERIFY(gConnection->isOpenOn(gDatabasePath));
        QCOMPARE(gConnection.use_count(), 1L);

        CloseConnection();
        QVERIFY(!gConnection);
        OpenConnection();
        QVERIFY(gConnection && gConnection->isOpen());

        // Another file: a new connection on it.
        const QString second = folder.file(QStringLiteral("second.mdb"));
        QVERIFY(QFile::copy(first, second));
        gDatabasePath = second;
        OpenConnection();
        QVERIFY(gConnection->isOpenOn(second));
        QCOMPARE(gConnection->path(), second);

        // The same path holding another file is opened again.
        gConnection->execute(QStringLiteral("DELETE FROM tbl_Count"));
        QVERIFY(QFile::remove(second));
        QVERIFY(QFile::copy(first, second));
        OpenConnection();
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_Count"), {}, CursorType::Static).recordCount(), 3);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    void closeWithoutOpenShowsNothing()
    {
        TestFolder folder;
        CloseConnection();
        QVERIFY(BoxSeam::shown().isEmpty());
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
