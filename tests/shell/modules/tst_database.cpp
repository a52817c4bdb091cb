#include "KeyedFile.h"
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "pages/frmPage3.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QThread>
#include <QtTest>
#include <thread>

class TestDatabase : public QObject {
    Q_OBJECT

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
    void openFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("missing file") << "missing";
        QTest::newRow("not a database") << "text";
        QTest::newRow("another password") << "password";
        QTest::newRow("empty path") << "empty";
    }

    void openFailures()
    {
        QFETCH(QString, kind);
        TestFolder folder;
        QString path;
        if (kind == QLatin1String("missing")) {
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
            QVERIFY(error.number() != 0);
            QVERIFY(!error.description().isEmpty());
            QVERIFY(!error.description().contains(DatabasePassword()));
        }
        QVERIFY(!connection.isOpen());

        // ... and OpenConnection reports it once and leaves a closed connection.
        gDatabasePath = path;
        OpenConnection();
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QVERIFY(box.title.startsWith(QStringLiteral("Error : ")));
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
