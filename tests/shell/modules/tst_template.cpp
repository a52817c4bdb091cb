// The template survey database built from data/schema.sql and data/lists:
// its tables and columns, the reference lists, the storage rules the pages
// rely on, and the template builder itself. Everything that writes works on
// copies in a temporary folder, never on the template.
#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlite3.h>

#include "shell/modules/Database.h"
#include "shell/modules/Settings.h"
#include "shell/modules/SurveyIndexes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString templatePath()
{
    // `EKZ_TEMPLATE_PATH` comes from the build and names the template file itself.
    return QStringLiteral(EKZ_TEMPLATE_PATH);
}

QString programFolder()
{
    // The program folder is the template's own folder. The installation settings file and the
    // tools path are both found from it.
    return QFileInfo(templatePath()).absolutePath();
}

// The installation settings file beside the template, read as an INI file.
QString installationPassword()
{
    const QSettings settings(QDir(programFolder()).filePath(QLatin1String(InstallationSettingsFile)),
                             QSettings::IniFormat);
    // If the file or the key is missing, this yields an empty string, which `initTestCase`
    // rejects.
    return settings.value(QStringLiteral("DatabasePassword")).toString();
}

QString sourcePath(const QString& relative)
{
    // `EKZ_SOURCE_DIR` is the source tree root, from which `schema.sql` and the CSV lists are
    // read.
    return QDir(QStringLiteral(EKZ_SOURCE_DIR)).filePath(relative);
}

// A small direct connection to an encrypted file, with bound parameters.
class Db {
public:
    // `Db` owns a raw `sqlite3` handle and closes it in its destructor, so copying is deleted: two
    // copies would close the same handle twice.
    Db() = default;
    ~Db() { close(); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Without `settings` the file is keyed as the program's own connection
    // keys it (its pinned file format); `settings` are file-format
    // statements run instead, after the key, before the file is first read.
    bool open(const QString& path, const QString& password, const QStringList& settings = {})
    {
        // Calling `open` again closes any earlier handle first and clears the last error.
        close();
        mError.clear();
        // `READWRITE` without `CREATE` means a missing path fails here instead of silently
        // producing a new empty database.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &mDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            mError = QStringLiteral("open %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(mDb)));
            return false;
        }
        if (settings.isEmpty()) {
            // With no settings, the key is applied exactly as the program's own connection applies
            // it.
            Connection::KeyFile(mDb, password);
        } else {
            // With settings, the raw password is given as key under the library's defaults, and
            // the statements below then override those parameters.
            const QByteArray key = password.toUtf8();
            sqlite3_key(mDb, key.constData(), int(key.size()));
        }
        // The file-format statements must run after the key and before anything reads a page.
        // Otherwise the file would be decoded with the default parameters.
        for (const QString& setting : settings)
            query(setting);
        // `query` clears the error on every call, so the result of `open` reflects this read alone
        // and not the settings statements before it.
        query(QStringLiteral("SELECT count(*) FROM sqlite_master")); // a wrong key fails here
        return ok();
    }

    void close()
    {
        if (mDb)
            sqlite3_close_v2(mDb);
        mDb = nullptr;
    }

    QVector<QVariantList> query(const QString& sql, const QVariantList& values = {})
    {
        // Each `query` starts with no error, so `ok()` and `error()` always describe the most
        // recent call only.
        mError.clear();
        QVector<QVariantList> rows;
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        // If preparing fails, the error holds the SQL and the engine's message, and no rows are
        // returned.
        if (sqlite3_prepare_v2(mDb, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
            mError = QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(mDb)));
            return rows;
        }
        // Statement parameters are numbered from 1, so value `i` binds to position `i + 1`.
        for (int i = 0; i < values.size(); ++i)
            bind(statement, i + 1, values.at(i));
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row << columnValue(statement, c);
            rows << row;
        }
        // Any result other than `SQLITE_DONE` after the rows run out is an error. The rows
        // gathered before it are still returned.
        if (rc != SQLITE_DONE)
            mError = QStringLiteral("%1: %2").arg(sql, QString::fromUtf8(sqlite3_errmsg(mDb)));
        // The statement is finalized on both the success and the step-error paths. Only a failed
        // prepare leaves nothing to finalize.
        sqlite3_finalize(statement);
        return rows;
    }

    // The first column of the first row, or an invalid value.
    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        const auto rows = query(sql, values);
        // An empty result, or a row with no columns, yields an invalid `QVariant`, which `count`
        // turns into 0.
        return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
    }

    // A NULL result (for example `max()` over an empty table) reads as an invalid value here, and
    // so as 0.
    qint64 count(const QString& sql, const QVariantList& values = {}) { return value(sql, values).toLongLong(); }

    bool ok() const { return mError.isEmpty(); }
    QByteArray error() const { return mError.toUtf8(); }

private:
    static void bind(sqlite3_stmt* statement, int position, const QVariant& value)
    {
        // Invalid and null values both bind as SQL NULL.
        if (!value.isValid() || value.isNull()) {
            sqlite3_bind_null(statement, position);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong) {
            sqlite3_bind_int64(statement, position, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            sqlite3_bind_double(statement, position, value.toDouble());
        } else {
            const QByteArray text = value.toString().toUtf8();
            // `SQLITE_TRANSIENT` makes the engine copy the bytes, because `text` is destroyed at
            // the end of this block.
            sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
    }

    static QVariant columnValue(sqlite3_stmt* statement, int column)
    {
        // The mapping follows each value's storage class, not the column's declared type, so
        // `typeof` results and values can be checked separately.
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            // Integers come back as `qint64`, so comparisons against `qint64` counts and campus
            // numbers compare like with like.
            return QVariant(qint64(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            // The byte count is passed explicitly, so text holding CR LF or embedded characters is
            // taken in full.
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                              sqlite3_column_bytes(statement, column)));
        // NULL, and any storage class not listed (such as a blob), come back as an invalid
        // `QVariant`.
        case SQLITE_NULL:
        default:
            return QVariant();
        }
    }

    sqlite3* mDb = nullptr;
    QString mError;
};

// `DB_OK` fails the current test with the last error message of the given `Db`.
#define DB_OK(db) QVERIFY2((db).ok(), (db).error().constData())

// The records of a CSV file (RFC 4180: quoted fields may hold line breaks).
int csvRecordCount(const QByteArray& bytes)
{
    // Example: `A,B\r\n1,"x\ny"\n\n` counts 2. The quoted line break stays inside the second
    // record, and the final blank line adds nothing.
    int records = 0;
    bool inQuotes = false;
    bool content = false;
    for (const char c : bytes) {
        // Every quote flips the state. A doubled quote inside a field flips twice, so the field
        // stays quoted.
        if (c == '"') {
            inQuotes = !inQuotes;
            content = true;
        } else if (!inQuotes && c == '\n') {
            records += content ? 1 : 0;
            content = false;
        } else if (inQuotes || c != '\r') {
            content = true;
        }
    }
    // A last record with no closing line break still counts.
    return records + (content ? 1 : 0);
}

// These are the leading columns that survey tables share. The staff form adds the survey year and
// the staff member's ID number.
const QString kKeys = QStringLiteral("CollegeEmisNumber INTEGER, CampusEmisNumber INTEGER");
const QString kStaffKeys =
    QStringLiteral("CollegeEmisNumber INTEGER, CampusEmisNumber INTEGER, SurveyYear INTEGER, IDNumber TEXT");

// Every table of the survey database with its columns in order, name and declared type.
const QList<QPair<QString, QString>>& expectedTables()
{
    // Each table's columns are listed in declared order, as `"name TYPE"` pairs joined by `", "`.
    // `tableColumns` splits the string on that separator and compares the result in order, so
    // reordering a column here or in the schema fails.
    static const QList<QPair<QString, QString>> tables = {
        {QStringLiteral("tbl_GeneralInformation"),
         kKeys + QStringLiteral(", CollegeName TEXT, CampusName TEXT, SiteType INTEGER, ProvinceCD INTEGER, "
                                "SurveyYear TEXT, Postal_box TEXT, Postal_bag TEXT, Postal_office TEXT, "
                                "Postal_city TEXT, Postal_Code TEXT, Physical_Building TEXT, Physical_Street TEXT, "
                                "Physical_City TEXT, Physical_Code TEXT, Municipalarea TEXT, Telephone TEXT, "
                                "Facsimile TEXT, email TEXT, website TEXT, Manager TEXT, Cellphone TEXT, "
                                "MISSystem INTEGER, MISProgramme INTEGER, MISProgrammeOther TEXT, MISYear TEXT, "
                                "MISManagerName TEXT, MISTelephone TEXT, MISFacsimile TEXT, MISEmail TEXT")},
        {QStringLiteral("lst_Province"), QStringLiteral("ProvinceCD INTEGER, Province TEXT")},
        {QStringLiteral("lst_college"),
         QStringLiteral("CollegeEmisNumber INTEGER, CollegeName TEXT, CampusEmisNumber INTEGER, CampusName TEXT, "
                        "SiteType INTEGER, ProvinceCD INTEGER")},
        {QStringLiteral("tbl_StudentRegistration"),
         kKeys + QStringLiteral(", ProgrammeRegistrationTypeCD INTEGER, ProgrammeDurationTypeCD INTEGER, "
                                "GenderCD INTEGER, SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StudentPopulationGroupNCV"),
         kKeys + QStringLiteral(", ProgrammeRegistrationTypeCD INTEGER, ProgrammeNCVCD INTEGER, "
                                "PopulationGroupCD INTEGER, GenderCD INTEGER, SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_Hostels"),
         kKeys + QStringLiteral(", SurveyYear INTEGER, HostelName TEXT, Physical_Building TEXT, Physical_street TEXT, "
                                "Physical_city TEXT, Physical_Code TEXT, Telephone TEXT, Facsimile TEXT, "
                                "GISLat TEXT, GISlong TEXT")},
        {QStringLiteral("tbl_SETAAccreditation"), kKeys + QStringLiteral(", SurveyYear INTEGER, setaid INTEGER")},
        {QStringLiteral("tbl_StudentEnrolment"),
         kKeys + QStringLiteral(", ProgrammeTypeCD INTEGER, GenderCD INTEGER, SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StudentAgreements"),
         kKeys + QStringLiteral(", ProgrammeTypeCD INTEGER, AgreementTypeCD INTEGER, GenderCD INTEGER, "
                                "SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StudentFTE"),
         kKeys + QStringLiteral(", ProgrammeRegistrationTypeCD INTEGER, VocationalFieldFTECD INTEGER, "
                                "SurveyYear INTEGER, Quantity REAL")},
        {QStringLiteral("tbl_StudentPopulationGroup191"),
         kKeys + QStringLiteral(", ProgrammeRegistrationTypeCD INTEGER, VocationalField191CD INTEGER, "
                                "PopulationGroupCD INTEGER, GenderCD INTEGER, SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_SNEStudentEnrolment"),
         kKeys + QStringLiteral(", ProgrammeTypeCD INTEGER, DisabilityCD INTEGER, GenderCD INTEGER, "
                                "SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_Level5Programmes"),
         kKeys + QStringLiteral(", ProgrammeName TEXT, InstitutionHE TEXT, ProgrammeLevel INTEGER, "
                                "MaleEnrolment INTEGER, SurveyYear INTEGER, FemaleEnrolment INTEGER")},
        {QStringLiteral("tbl_StudentPopulationGroupNSC"),
         kKeys + QStringLiteral(", Grade INTEGER, PopulationGroupCD INTEGER, GenderCD INTEGER, SurveyYear INTEGER, "
                                "Quantity INTEGER")},
        {QStringLiteral("tbl_StudentPopulationGroupAET"),
         kKeys + QStringLiteral(", AETLevel INTEGER, PopulationGroupCD INTEGER, GenderCD INTEGER, "
                                "SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StudentRegistrationOccupational"),
         kKeys + QStringLiteral(", NQFID INTEGER, Quantity INTEGER, SurveyYear INTEGER")},
        {QStringLiteral("lst_OccupationalQualification"),
         QStringLiteral("NQFField INTEGER, NQFID INTEGER, QualificationTitle TEXT, NQFLevel TEXT")},
        {QStringLiteral("tbl_StudentPopulationGroupOcc"),
         kKeys + QStringLiteral(", OrganisingFieldCD INTEGER, PopulationGroupCD INTEGER, GenderCD INTEGER, "
                                "SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StaffCount"),
         kKeys + QStringLiteral(", StaffCategoryCD INTEGER, GenderCD INTEGER, RemunerationCD INTEGER, "
                                "DurationCD INTEGER, AppointmentNatureCD INTEGER, SurveyYear INTEGER, "
                                "Quantity INTEGER")},
        {QStringLiteral("tbl_LectureStaff"),
         kKeys + QStringLiteral(", RemunerationCD INTEGER, GenderCD INTEGER, DegreetypeCD INTEGER, "
                                "SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StudentAgeLevel2"),
         kKeys + QStringLiteral(", ProgrammeNCVCD INTEGER, Age INTEGER, SurveyYear INTEGER, Quantity INTEGER")},
        {QStringLiteral("tbl_StudentAgeEnrolment"),
         kKeys + QStringLiteral(", ProgrammeTypeCD INTEGER, Age INTEGER, GenderCD INTEGER, SurveyYear INTEGER, "
                                "Quantity INTEGER")},
        {QStringLiteral("tbl_StudentBoarders"),
         kKeys + QStringLiteral(", ProvinceCD INTEGER, Country TEXT, MaleEnrolment INTEGER, "
                                "FemaleEnrolment INTEGER, SurveyYear INTEGER")},
        {QStringLiteral("tbl_StaffDetail"),
         kKeys + QStringLiteral(", Sitetype INTEGER, StaffCategoryCD INTEGER, Title TEXT, Initials TEXT, "
                                "Surname TEXT, IDNumber TEXT, citizenstatusCD INTEGER, persalno TEXT, "
                                "sacenumber TEXT, gendercd INTEGER, dateofbirth TEXT, populationgroupcd INTEGER, "
                                "cellphone TEXT, hometelephone TEXT, homelanguagecd INTEGER, disabilitycd INTEGER, "
                                "disabilityother TEXT, personnelcategorycd INTEGER, appointmentnaturecd INTEGER, "
                                "RemunerationCD INTEGER, durationcd INTEGER, employeenumber TEXT, "
                                "nationality TEXT, SurveyYear INTEGER")},
        {QStringLiteral("tbl_StaffTraining"),
         kStaffKeys + QStringLiteral(", CourseName TEXT, CourseHours INTEGER, Serviceprovider TEXT")},
        {QStringLiteral("lst_Subject"),
         QStringLiteral("SubjectId INTEGER, SubjectCode TEXT, Description TEXT, Programme TEXT")},
        {QStringLiteral("tbl_StaffQualificationType"),
         kStaffKeys + QStringLiteral(", qualificationTypeCD INTEGER, tradedescription TEXT, "
                                     "qualificationother TEXT, workplaceexperience INTEGER")},
        {QStringLiteral("tbl_LecturerQualificationSubject"),
         kStaffKeys + QStringLiteral(", SubjectCode TEXT, TeachingExperience INTEGER, TrainingYears INTEGER")},
        {QStringLiteral("tbl_LecturerContactMonth"), kStaffKeys + QStringLiteral(", MonthCD INTEGER")},
        {QStringLiteral("tbl_LecturerTeachingSubject"),
         kStaffKeys + QStringLiteral(", SubjectCode TEXT, TeachingHours INTEGER, TeachingExperience INTEGER, "
                                     "TrainingYears INTEGER")},
        {QStringLiteral("tbl_LecturerTeachingFields"),
         kStaffKeys + QStringLiteral(", OrganisingFieldCD INTEGER, Teachinghours INTEGER, "
                                     "Teachingexperience INTEGER, TrainingYears INTEGER")},
    };
    // The list is built once, on first use, and is shared by the data slots.
    return tables;
}

// These are the seven tables keyed by a staff member's ID number. They feed the text and case rows
// for `IDNumber`.
const QStringList kStaffTables = {
    QStringLiteral("tbl_StaffDetail"),
    QStringLiteral("tbl_StaffTraining"),
    QStringLiteral("tbl_StaffQualificationType"),
    QStringLiteral("tbl_LecturerQualificationSubject"),
    QStringLiteral("tbl_LecturerContactMonth"),
    QStringLiteral("tbl_LecturerTeachingSubject"),
    QStringLiteral("tbl_LecturerTeachingFields"),
};

} // namespace

class TestTemplate : public QObject {
    Q_OBJECT

private:
    // All writable copies and made files live here, and the folder is removed when the test object
    // is destroyed.
    QTemporaryDir mScratch;
    Db mTemplate; // the template itself, read only
    // The counter gives every copy and made file a distinct name. It is shared by `openCopy` and
    // `fileFormatIsPinned`.
    int mCopies = 0;

    // A fresh copy of the template, opened on `db`.
    void openCopy(Db& db)
    {
        // The counter is incremented before use, so the first copy is `copy1.mdb`.
        const QString copy = mScratch.filePath(QStringLiteral("copy%1.mdb").arg(++mCopies));
        // `QFile::copy` refuses an existing target, which the unique names avoid.
        QVERIFY(QFile::copy(templatePath(), copy));
        // The copy may keep the template's permissions, so it is made writable for its owner
        // before opening.
        QVERIFY(QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        // A failed check inside this helper returns only from `openCopy`. The calling test is
        // still marked as failed.
        QVERIFY2(db.open(copy, installationPassword()), db.error().constData());
    }

    static QString maketemplatePath()
    {
        // The builder is looked for in a `tools` folder beside the program folder.
        return QDir(programFolder()).absoluteFilePath(QStringLiteral("../tools/maketemplate"));
    }

    // `exitCode` stays -1 when the tool did not finish in time or ended abnormally.
    struct ToolRun {
        int exitCode = -1;
        QString output; // standard output and error together
    };

    ToolRun runMaketemplate(const QString& listsDir, const QString& ini, const QString& out)
    {
        QProcess process;
        // Merged channels put messages written to standard error into `output` as well.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The builder takes, in order: the schema file, the folder of CSV lists, the settings file
        // and the output path.
        process.start(maketemplatePath(), {sourcePath(QStringLiteral("data/schema.sql")), listsDir, ini, out});
        ToolRun run;
        // After a 60-second wait with no finish, `exitCode` stays -1 and `output` stays empty.
        if (!process.waitForFinished(60000))
            return run;
        // An abnormal end also yields -1, so the checks for `> 0` and `== 0` both fail on a crash.
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = QString::fromUtf8(process.readAll());
        return run;
    }

    static void writeFile(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        // `Truncate` replaces any earlier content of the file.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The whole content must be written, byte for byte.
        QCOMPARE(file.write(content), qint64(content.size()));
    }

private slots:
    void initTestCase()
    {
        // Every read-only case uses `mTemplate`, so `initTestCase` checks first that the template
        // exists, the scratch folder works and the password is present, and then opens the
        // template once for all of them.
        QVERIFY2(QFileInfo::exists(templatePath()), qPrintable(templatePath()));
        QVERIFY(mScratch.isValid());
        QVERIFY2(!installationPassword().isEmpty(), "DatabasePassword in the installation settings file");
        QVERIFY2(mTemplate.open(templatePath(), installationPassword()), mTemplate.error().constData());
    }

    void isKeyedWithTheInstallationPassword()
    {
        QFile file(templatePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An encrypted file does not begin with the plain database header, so the first 16 bytes
        // must not start with it.
        QVERIFY2(!file.read(16).startsWith("SQLite format 3"), "the template is not a plain database");

        Db wrong;
        // A password with one extra character must fail at the first read inside `open`.
        QVERIFY(!wrong.open(templatePath(), installationPassword() + QStringLiteral("x")));
    }

    void programReadsTheSamePassword()
    {
        // The program's own reader is pointed at the template's folder and then reset to an empty
        // folder, so that no later code still reads from there.
        SetProgramFolder(programFolder());
        const QString password = DatabasePassword();
        SetProgramFolder(QString());
        QCOMPARE(password, installationPassword());
    }

    void holdsEveryTableAndNoOther()
    {
        QStringList expected;
        for (const auto& table : expectedTables())
            expected << table.first;
        expected.sort();
        // 31 tables, 27 of them `tbl_`, leaving the four `lst_` lists.
        QCOMPARE(expected.size(), 31);
        QCOMPARE(expected.filter(QRegularExpression(QStringLiteral("^tbl_"))).size(), 27);

        QStringList actual;
        // Internal tables whose names start with `sqlite` are left out; the engine can add such
        // tables for its own bookkeeping.
        for (const auto& row : mTemplate.query(QStringLiteral(
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name")))
            actual << row.first().toString();
        DB_OK(mTemplate);
        // Both lists are sorted, so only the set of names matters and not the order of creation.
        actual.sort();
        QCOMPARE(actual, expected);
    }

    void tableColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        for (const auto& table : expectedTables())
            QTest::newRow(qPrintable(table.first)) << table.first << table.second.split(QStringLiteral(", "));
    }

    void tableColumns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QStringList actual;
        for (const auto& row : mTemplate.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
            actual << row.at(1).toString() + u' ' + row.at(2).toString();
        DB_OK(mTemplate);
        QCOMPARE(actual, columns);
    }

    void noKeysOrRequiredColumns_data()
    {
        QTest::addColumn<QString>("table");
        for (const auto& table : expectedTables())
            QTest::newRow(qPrintable(table.first)) << table.first;
    }

    void noKeysOrRequiredColumns()
    {
        QFETCH(QString, table);
        // PRAGMA table_info: cid, name, type, notnull, dflt_value, pk
        for (const auto& row : mTemplate.query(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table))) {
            const QString column = row.at(1).toString();
            // No column may be declared `NOT NULL`, since the pages may leave any column empty.
            QVERIFY2(row.at(3).toInt() == 0, qPrintable(column + QStringLiteral(" is NOT NULL")));
            // Only `lst_Subject.SubjectId` may be a primary key. Any other primary-key column
            // fails, and so does a `SubjectId` that lacks the flag.
            const bool counter = table == QLatin1String("lst_Subject") && column == QLatin1String("SubjectId");
            QVERIFY2((row.at(5).toInt() != 0) == counter, qPrintable(column + QStringLiteral(": primary key")));
        }
        DB_OK(mTemplate);
        // Indexes, none of them unique (repeated keys are expected).
        for (const auto& row : mTemplate.query(QStringLiteral("PRAGMA index_list(\"%1\")").arg(table)))
            QVERIFY2(row.at(2).toInt() == 0 || row.at(1).toString().startsWith(QLatin1String("sqlite_autoindex")),
                     qPrintable(row.at(1).toString() + QStringLiteral(" is unique")));
        DB_OK(mTemplate);
    }

    // The indexes by which the program reads rows, each on its table and
    // columns, and the engine choosing each for the reads by those columns.
    void holdsTheSurveyIndexes_data()
    {
        QTest::addColumn<int>("which");
        // There is one data row per entry of `SurveyIndexes`, named after its index.
        for (int i = 0; i < SurveyIndexes().size(); ++i)
            QTest::newRow(qPrintable(SurveyIndexes().at(i).name)) << i;
    }

    void holdsTheSurveyIndexes()
    {
        QFETCH(int, which);
        const SurveyIndex& index = SurveyIndexes().at(which);
        // The index must exist and belong to the table its entry names.
        QCOMPARE(mTemplate.value(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?"),
                                 {index.name})
                     .toString(),
                 index.table);
        QStringList columns;
        for (const auto& row : mTemplate.query(QStringLiteral("PRAGMA index_info(\"%1\")").arg(index.name)))
            columns << row.at(2).toString();
        DB_OK(mTemplate);
        QCOMPARE(columns, index.columns);

        QStringList conditions;
        QVariantList values;
        for (const QString& column : index.columns) {
            conditions << column + QStringLiteral(" = ?");
            // Each indexed column is compared with 1. The value does not matter, because only the
            // query plan is read.
            values << 1;
        }
        QString plan;
        for (const auto& row : mTemplate.query(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2")
                                                   .arg(index.table, conditions.join(QStringLiteral(" AND "))),
                                               values))
            plan += row.last().toString();
        DB_OK(mTemplate);
        QVERIFY2(plan.contains(QStringLiteral("INDEX ") + index.name), qPrintable(plan));
    }

    void listsHoldEveryRowOfTheirFiles_data()
    {
        QTest::addColumn<QString>("file");
        const QDir lists(sourcePath(QStringLiteral("data/lists")));
        // Only `.csv` files are taken, sorted by name.
        const QStringList files = lists.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        // Requiring the college list guards against a wrong or empty folder, which would otherwise
        // produce no rows and pass silently.
        QVERIFY(files.contains(QStringLiteral("lst_college.csv")));
        for (const QString& name : files)
            QTest::newRow(qPrintable(name)) << lists.filePath(name);
    }

    void listsHoldEveryRowOfTheirFiles()
    {
        QFETCH(QString, file);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const int records = csvRecordCount(csv.readAll());
        // A list file needs at least a header and one data record.
        QVERIFY(records > 1);
        // `completeBaseName` drops only the last suffix, so `lst_college.csv` names the table
        // `lst_college`.
        const QString table = QFileInfo(file).completeBaseName();
        // The header record is not a row, so the table must hold `records - 1` rows.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)), qint64(records - 1));
        DB_OK(mTemplate);
    }

    void surveyTablesAreEmpty()
    {
        for (const auto& table : expectedTables()) {
            // The lists are filled by design, and `tbl_GeneralInformation` is seeded with one row
            // per list entry. Both are skipped, and every other survey table must be empty.
            if (!table.first.startsWith(QLatin1String("tbl_")) || table.first == QLatin1String("tbl_GeneralInformation"))
                continue;
            QVERIFY2(mTemplate.count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table.first)) == 0,
                     qPrintable(table.first));
            DB_OK(mTemplate);
        }
    }

    void provinces_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << QStringLiteral("Western Cape");
        QTest::newRow("2") << 2 << QStringLiteral("Eastern Cape");
        QTest::newRow("3") << 3 << QStringLiteral("Northern Cape");
        QTest::newRow("4") << 4 << QStringLiteral("Free State");
        QTest::newRow("5") << 5 << QStringLiteral("KwaZulu Natal");
        QTest::newRow("6") << 6 << QStringLiteral("North West");
        QTest::newRow("7") << 7 << QStringLiteral("Gauteng");
        QTest::newRow("8") << 8 << QStringLiteral("Mpumalanga");
        QTest::newRow("9") << 9 << QStringLiteral("Limpopo");
    }

    // Every province is named by its code and has at least one college with a
    // central office and two or more campuses.
    void provinces()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        const auto rows = mTemplate.query(QStringLiteral("SELECT Province FROM lst_Province WHERE ProvinceCD = ?"), {code});
        DB_OK(mTemplate);
        // Each code must name exactly one province.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().first().toString(), name);

        // This counts central offices (`SiteType` 1) in the province whose college has at least
        // two campus rows (`SiteType` 2) in the same province.
        const qint64 colleges = mTemplate.count(
            QStringLiteral("SELECT count(*) FROM lst_college o WHERE o.ProvinceCD = ? AND o.SiteType = 1 "
                           "AND (SELECT count(*) FROM lst_college c WHERE c.CollegeEmisNumber = o.CollegeEmisNumber "
                           "     AND c.SiteType = 2 AND c.ProvinceCD = o.ProvinceCD) >= 2"),
            {code});
        DB_OK(mTemplate);
        QVERIFY2(colleges >= 1, qPrintable(name));
    }

    void provinceListHoldsTheNineProvinces()
    {
        // Exactly nine codes lie below 10, one for each province row in `provinces_data`.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM lst_Province WHERE ProvinceCD < 10")), qint64(9));
        DB_OK(mTemplate);
    }

    void collegeListIsConsistent()
    {
        // Campus numbers identify a row of the list.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) - count(DISTINCT CampusEmisNumber) FROM lst_college")),
                 qint64(0));
        // Nine-digit whole numbers that fit 32 bits.
        QCOMPARE(mTemplate.count(QStringLiteral(
                     "SELECT count(*) FROM lst_college WHERE typeof(CollegeEmisNumber) <> 'integer' "
                     "OR typeof(CampusEmisNumber) <> 'integer' OR CollegeEmisNumber NOT BETWEEN 100000000 AND 999999999 "
                     "OR CampusEmisNumber NOT BETWEEN 100000000 AND 999999999 OR SiteType NOT IN (1, 2) "
                     "OR ProvinceCD NOT BETWEEN 1 AND 9")),
                 qint64(0));
        // Each college: one central office, two or more campuses, one name and one province.
        QCOMPARE(mTemplate.count(QStringLiteral(
                     "SELECT count(*) FROM (SELECT CollegeEmisNumber FROM lst_college GROUP BY CollegeEmisNumber "
                     "HAVING sum(SiteType = 1) <> 1 OR sum(SiteType = 2) < 2 "
                     "OR count(DISTINCT CollegeName) <> 1 OR count(DISTINCT ProvinceCD) <> 1)")),
                 qint64(0));
        DB_OK(mTemplate);
        // The list must hold at least nine distinct colleges.
        QVERIFY(mTemplate.count(QStringLiteral("SELECT count(DISTINCT CollegeEmisNumber) FROM lst_college")) >= 9);
    }

    void everyCollegeEntryHasItsGeneralInformationRow()
    {
        const qint64 entries = mTemplate.count(QStringLiteral("SELECT count(*) FROM lst_college"));
        QVERIFY(entries > 0);
        // Together with the match count below, equal row counts make the two tables correspond one
        // to one.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM tbl_GeneralInformation")), entries);
        // Each list entry must match exactly one general-information row on all six identification
        // columns.
        const qint64 matched = mTemplate.count(QStringLiteral(
            "SELECT count(*) FROM lst_college c WHERE (SELECT count(*) FROM tbl_GeneralInformation g "
            "WHERE g.CollegeEmisNumber = c.CollegeEmisNumber AND g.CampusEmisNumber = c.CampusEmisNumber "
            "AND g.CollegeName = c.CollegeName AND g.CampusName = c.CampusName AND g.SiteType = c.SiteType "
            "AND g.ProvinceCD = c.ProvinceCD) = 1"));
        DB_OK(mTemplate);
        QCOMPARE(matched, entries);
    }

    void generalInformationAnswersAreEmpty()
    {
        // These identification columns are skipped. Every other answer column must be NULL in
        // every row.
        const QStringList identification = {
            QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber"), QStringLiteral("CollegeName"),
            QStringLiteral("CampusName"),        QStringLiteral("SiteType"),         QStringLiteral("ProvinceCD"),
            QStringLiteral("SurveyYear")};
        for (const auto& row : mTemplate.query(QStringLiteral("PRAGMA table_info(tbl_GeneralInformation)"))) {
            const QString column = row.at(1).toString();
            if (identification.contains(column))
                continue;
            // Column names are quoted, so mixed-case names such as `Postal_box` are taken as they
            // stand.
            QVERIFY2(mTemplate.count(QStringLiteral("SELECT count(*) FROM tbl_GeneralInformation WHERE \"%1\" IS NOT NULL")
                                         .arg(column)) == 0,
                     qPrintable(column));
        }
        DB_OK(mTemplate);
    }

    void noRowCarriesTheSurveyYear()
    {
        // No template row holds the survey year, whether asked as bound text, as a bound integer
        // or as a literal.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM tbl_GeneralInformation WHERE SurveyYear = ?"),
                                 {QStringLiteral("2012")}),
                 qint64(0));
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM tbl_GeneralInformation WHERE SurveyYear = ?"),
                                 {2012}),
                 qint64(0));
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM tbl_GeneralInformation WHERE SurveyYear = 2012")),
                 qint64(0));
        DB_OK(mTemplate);
    }

    void surveyYearMatchesAsTextAndAsNumber_data()
    {
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("asked");
        // All four pairings of text and integer are tried, once for writing and once for asking.
        const QVariant text = QStringLiteral("2012");
        const QVariant number = 2012;
        QTest::newRow("text, asked as text") << text << text;
        QTest::newRow("text, asked as number") << text << number;
        QTest::newRow("number, asked as text") << number << text;
        QTest::newRow("number, asked as number") << number << number;
    }

    void surveyYearMatchesAsTextAndAsNumber()
    {
        QFETCH(QVariant, written);
        QFETCH(QVariant, asked);
        Db db;
        openCopy(db);
        // The smallest campus number picks one existing row to update.
        const qint64 campus = db.count(QStringLiteral("SELECT min(CampusEmisNumber) FROM tbl_GeneralInformation"));
        db.query(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = ? WHERE CampusEmisNumber = ?"),
                 {written, campus});
        DB_OK(db);
        // `changes()` confirms the update touched exactly one row.
        QCOMPARE(db.count(QStringLiteral("SELECT changes()")), qint64(1));
        // `SurveyYear` is declared `TEXT`, so text affinity stores even a bound integer as text.
        // That is why every row expects `text`.
        QCOMPARE(db.value(QStringLiteral("SELECT typeof(SurveyYear) FROM tbl_GeneralInformation WHERE CampusEmisNumber = ?"),
                          {campus})
                     .toString(),
                 QStringLiteral("text"));
        const auto rows = db.query(
            QStringLiteral("SELECT CampusEmisNumber FROM tbl_GeneralInformation WHERE SurveyYear = ?"), {asked});
        DB_OK(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().first().toLongLong(), campus);
    }

    void subjectCodesKeepLeadingZeros()
    {
        const auto codes = mTemplate.query(QStringLiteral("SELECT SubjectCode, typeof(SubjectCode) FROM lst_Subject"));
        DB_OK(mTemplate);
        QSet<QString> seen;
        bool leadingZero = false;
        for (const auto& row : codes) {
            const QString code = row.at(0).toString();
            // Each code must be stored as text, or its leading zeros would be lost.
            QCOMPARE(row.at(1).toString(), QStringLiteral("text"));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]+$")).match(code).hasMatch(), qPrintable(code));
            // Every code must be unique, so each code names exactly one subject.
            QVERIFY2(!seen.contains(code), qPrintable(code));
            seen.insert(code);
            leadingZero = leadingZero || code.startsWith(u'0');
        }
        // At least one code starts with 0, so the text storage really matters.
        QVERIFY(leadingZero);
        QVERIFY(seen.contains(QStringLiteral("12")));
        QVERIFY(seen.contains(QStringLiteral("012")));

        const auto twelve = mTemplate.query(QStringLiteral("SELECT SubjectId FROM lst_Subject WHERE SubjectCode = ?"),
                                            {QStringLiteral("12")});
        const auto zeroTwelve = mTemplate.query(QStringLiteral("SELECT SubjectId FROM lst_Subject WHERE SubjectCode = ?"),
                                                {QStringLiteral("012")});
        DB_OK(mTemplate);
        QCOMPARE(twelve.size(), 1);
        QCOMPARE(zeroTwelve.size(), 1);
        // `"12"` and `"012"` are different subjects, so no numeric conversion may merge them.
        QVERIFY(twelve.first().first() != zeroTwelve.first().first());
    }

    // A staff subject row joins the one subject of its exact code.
    void staffSubjectsJoinTheirExactCode_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("qualified") << QStringLiteral("tbl_LecturerQualificationSubject");
        QTest::newRow("taught") << QStringLiteral("tbl_LecturerTeachingSubject");
    }

    void staffSubjectsJoinTheirExactCode()
    {
        QFETCH(QString, table);
        Db db;
        openCopy(db);
        // A staff row naming `"012"` must join only the `"012"` subject and not `"12"`, which
        // proves the join compares text.
        db.query(QStringLiteral("INSERT INTO \"%1\" (IDNumber, SubjectCode) VALUES (?, ?)").arg(table),
                 {QStringLiteral("7001015800081"), QStringLiteral("012")});
        DB_OK(db);
        const auto rows = db.query(QStringLiteral("SELECT s.SubjectCode, t.SubjectCode FROM \"%1\" t "
                                                  "JOIN lst_Subject s ON s.SubjectCode = t.SubjectCode")
                                       .arg(table));
        DB_OK(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(0).toString(), QStringLiteral("012"));
        QCOMPARE(rows.first().at(1).toString(), QStringLiteral("012"));
    }

    void subjectProgrammes()
    {
        QStringList programmes;
        for (const auto& row : mTemplate.query(QStringLiteral("SELECT DISTINCT Programme FROM lst_Subject")))
            programmes << row.first().toString();
        DB_OK(mTemplate);
        programmes.sort();
        // The sorted distinct programmes must be exactly these four.
        QCOMPARE(programmes, (QStringList{QStringLiteral("NC(V)"), QStringLiteral("NSC"), QStringLiteral("Report 191"),
                                          QStringLiteral("Report 550")}));
        // The dialog's programme filter: a prefix match.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(*) FROM lst_Subject WHERE Programme LIKE ?"),
                                 {QStringLiteral("Report 191%")}),
                 mTemplate.count(QStringLiteral("SELECT count(*) FROM lst_Subject WHERE Programme = 'Report 191'")));
        DB_OK(mTemplate);
    }

    void subjectIdIsTheDatabaseCounter()
    {
        Db db;
        openCopy(db);
        // The highest id is read before the insert.
        const qint64 highest = db.count(QStringLiteral("SELECT max(SubjectId) FROM lst_Subject"));
        // All existing ids must be distinct.
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) - count(DISTINCT SubjectId) FROM lst_Subject")), qint64(0));
        // Lower-case column names are used on purpose, since column names match without case. No
        // `SubjectId` is given, so the primary key supplies the next id.
        db.query(QStringLiteral("INSERT INTO lst_Subject (subjectcode, description, programme) VALUES (?, ?, ?)"),
                 {QStringLiteral("0999"), QStringLiteral("Welding Theory N1"), QStringLiteral("Report 191")});
        DB_OK(db);
        // The new subject must receive the next number after the old highest.
        QCOMPARE(db.count(QStringLiteral("SELECT SubjectId FROM lst_Subject WHERE SubjectCode = ?"),
                          {QStringLiteral("0999")}),
                 highest + 1);
    }

    // Columns that hold digit strings are text: leading zeros stay.
    void digitStringsStayText_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        const QString gi = QStringLiteral("tbl_GeneralInformation");
        // Rows are named `table.column`.
        for (const char* column : {"Postal_Code", "Physical_Code", "Telephone", "Facsimile", "Cellphone", "MISYear",
                                   "MISTelephone", "MISFacsimile"})
            QTest::newRow(qPrintable(gi + u'.' + QLatin1String(column))) << gi << QString::fromLatin1(column);
        for (const char* column : {"Physical_Code", "Telephone", "Facsimile"})
            QTest::newRow(qPrintable(QStringLiteral("tbl_Hostels.") + QLatin1String(column))) << QStringLiteral("tbl_Hostels")
                                                                                             << QString::fromLatin1(column);
        for (const char* column : {"persalno", "sacenumber", "cellphone", "hometelephone", "employeenumber"})
            QTest::newRow(qPrintable(QStringLiteral("tbl_StaffDetail.") + QLatin1String(column)))
                << QStringLiteral("tbl_StaffDetail") << QString::fromLatin1(column);
        for (const QString& table : kStaffTables)
            QTest::newRow(qPrintable(table + QStringLiteral(".IDNumber"))) << table << QStringLiteral("IDNumber");
        for (const char* table : {"lst_Subject", "tbl_LecturerQualificationSubject", "tbl_LecturerTeachingSubject"})
            QTest::newRow(qPrintable(QLatin1String(table) + QStringLiteral(".SubjectCode")))
                << QString::fromLatin1(table) << QStringLiteral("SubjectCode");
    }

    void digitStringsStayText()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        Db db;
        openCopy(db);
        // `"0012"` is inserted; it must come back unchanged and typed as `text`.
        db.query(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(table, column), {QStringLiteral("0012")});
        DB_OK(db);
        // `last_insert_rowid()` selects the row just inserted, so any rows already in the table do
        // not interfere.
        const auto rows = db.query(
            QStringLiteral("SELECT \"%2\", typeof(\"%2\") FROM \"%1\" WHERE rowid = last_insert_rowid()").arg(table, column));
        DB_OK(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(0).toString(), QStringLiteral("0012"));
        QCOMPARE(rows.first().at(1).toString(), QStringLiteral("text"));
    }

    // Staff ID numbers, hostel names and subject programmes compare without regard to case.
    void textKeysCompareWithoutCase_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        for (const QString& table : kStaffTables)
            QTest::newRow(qPrintable(table)) << table << QStringLiteral("IDNumber");
        QTest::newRow("tbl_Hostels") << QStringLiteral("tbl_Hostels") << QStringLiteral("HostelName");
        QTest::newRow("lst_Subject") << QStringLiteral("lst_Subject") << QStringLiteral("Programme");
    }

    void textKeysCompareWithoutCase()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        Db db;
        openCopy(db);
        // The value is stored in lower case and then looked up in upper case and in mixed case, so
        // the column's comparisons must ignore case.
        db.query(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(table, column), {QStringLiteral("ab12cd")});
        DB_OK(db);
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?").arg(table, column),
                          {QStringLiteral("AB12CD")}),
                 qint64(1));
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?").arg(table, column),
                          {QStringLiteral("Ab12Cd")}),
                 qint64(1));
        DB_OK(db);
    }

    // The names the windows list in order sort without regard to case.
    void namesSortWithoutCase_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::newRow("subjects") << QStringLiteral("lst_Subject") << QStringLiteral("Description");
        QTest::newRow("colleges") << QStringLiteral("lst_college") << QStringLiteral("CollegeName");
        QTest::newRow("campuses") << QStringLiteral("lst_college") << QStringLiteral("CampusName");
    }

    void namesSortWithoutCase()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        Db db;
        openCopy(db);
        // In byte order the capital Z comes first.
        const QStringList names{QStringLiteral("Zebra Keeping N6"), QStringLiteral("aardvark Studies N4")};
        // Each name is inserted through a bound parameter.
        for (const QString& name : names)
            db.query(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(table, column), {name});
        const auto rows = db.query(
            QStringLiteral("SELECT \"%2\" FROM \"%1\" WHERE \"%2\" IN (?, ?) ORDER BY \"%2\"").arg(table, column),
            {names.at(0), names.at(1)});
        DB_OK(db);
        QCOMPARE(rows.size(), 2);
        // The lower-case name must come first, which byte order would not give.
        QCOMPARE(rows.at(0).first().toString(), names.at(1));
    }

    // The template, and a database the program has made from it and written
    // to, keep the file format of the 3.x library: a later release reads them
    // with these settings, and a file in its own default format would not open.
    void fileFormatIsPinned_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("opens");
        // The first row sets every format parameter and expects the file to open. Each other row
        // changes a single parameter and expects the first read to fail.
        QTest::newRow("3.x format") << QStringList{QStringLiteral("PRAGMA cipher_page_size = 1024"),
                                                   QStringLiteral("PRAGMA kdf_iter = 64000"),
                                                   QStringLiteral("PRAGMA cipher_use_hmac = ON"),
                                                   QStringLiteral("PRAGMA cipher_hmac_algorithm = HMAC_SHA1"),
                                                   QStringLiteral("PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1")}
                                    << true;
        QTest::newRow("4.x page size") << QStringList{QStringLiteral("PRAGMA cipher_page_size = 4096")} << false;
        QTest::newRow("4.x key derivation") << QStringList{QStringLiteral("PRAGMA kdf_iter = 256000")} << false;
    }

    void fileFormatIsPinned()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, opens);
        Db db;
        // The template itself is judged with the row's settings.
        QCOMPARE(db.open(templatePath(), installationPassword(), settings), opens);
        db.close();

        // A new database, written to by the program's own connection.
        const QString made = mScratch.filePath(QStringLiteral("made%1.mdb").arg(++mCopies));
        QVERIFY(QFile::copy(templatePath(), made));
        QVERIFY(QFile(made).setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        {
            // The block ends the program connection's lifetime before the file is reopened. Its
            // 200 inserts make it write well past the file's first pages.
            Connection program;
            program.open(made, installationPassword());
            for (int i = 0; i < 200; ++i)
                program.execute(QStringLiteral("INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, Quantity) "
                                               "VALUES (?, ?)"),
                                {700100001, i});
        }
        // The made file must open, or fail to open, just as the template did.
        QCOMPARE(db.open(made, installationPassword(), settings), opens);
        if (opens)
            QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistration")), qint64(200));
    }

    void repeatedStaffRowsAreAccepted()
    {
        Db db;
        openCopy(db);
        // Two identical rows must both be stored, since no unique index rejects a repeat.
        for (int i = 0; i < 2; ++i)
            db.query(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, IDNumber, "
                                    "SurveyYear) VALUES (?, ?, ?, ?)"),
                     {700100001, 700100002, QStringLiteral("A1234567"), 2012});
        DB_OK(db);
        db.query(QStringLiteral("INSERT INTO tbl_StaffDetail (IDNumber) VALUES (?)"), {QStringLiteral("a1234567")});
        DB_OK(db);
        // The lower-case ID matches too, because the column ignores case, giving 3.
        QCOMPARE(db.count(QStringLiteral("SELECT count(*) FROM tbl_StaffDetail WHERE IDNumber = ?"),
                          {QStringLiteral("A1234567")}),
                 qint64(3));
    }

    void dateOfBirthIsIsoText()
    {
        Db db;
        openCopy(db);
        // A date stored as ISO text keeps `date()` arithmetic working: one day after the stored
        // date is the next calendar day.
        db.query(QStringLiteral("INSERT INTO tbl_StaffDetail (IDNumber, dateofbirth) VALUES (?, ?)"),
                 {QStringLiteral("7503095800083"), QStringLiteral("1975-03-09")});
        DB_OK(db);
        const auto rows = db.query(QStringLiteral("SELECT dateofbirth, typeof(dateofbirth), date(dateofbirth, '+1 day') "
                                                  "FROM tbl_StaffDetail"));
        DB_OK(db);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().at(0).toString(), QStringLiteral("1975-03-09"));
        QCOMPARE(rows.first().at(1).toString(), QStringLiteral("text"));
        QCOMPARE(rows.first().at(2).toString(), QStringLiteral("1975-03-10"));
    }

    void fteQuantityKeepsDecimals()
    {
        Db db;
        openCopy(db);
        // The bound real 12.345 must stay exact in a `REAL` column.
        db.query(QStringLiteral("INSERT INTO tbl_StudentFTE (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, VocationalFieldFTECD, SurveyYear, Quantity) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {700100001, 700100002, 9, 7, 2012, 12.345});
        // The text `'0.125'` is turned into a real by the column's affinity.
        db.query(QStringLiteral("INSERT INTO tbl_StudentFTE (VocationalFieldFTECD, Quantity) VALUES (?, ?)"),
                 {8, QStringLiteral("0.125")});
        DB_OK(db);
        const auto rows = db.query(
            QStringLiteral("SELECT Quantity, typeof(Quantity) FROM tbl_StudentFTE ORDER BY VocationalFieldFTECD"));
        DB_OK(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0).toDouble(), 12.345);
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("real"));
        QCOMPARE(rows.at(1).at(0).toDouble(), 0.125);
        QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("real"));
    }

    // A province row leaves the country out, a country row the province.
    void boardersDefaults()
    {
        Db db;
        openCopy(db);
        // The first row leaves out `Country` and the second leaves out `ProvinceCD`. The column
        // defaults fill them in.
        db.query(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, ProvinceCD, "
                                "MaleEnrolment, FemaleEnrolment, SurveyYear) VALUES (?, ?, ?, ?, ?, ?)"),
                 {700100001, 700100002, 7, 3, 0, 2012});
        db.query(QStringLiteral("INSERT INTO tbl_StudentBoarders (CollegeEmisNumber, CampusEmisNumber, Country, "
                                "MaleEnrolment, FemaleEnrolment, SurveyYear) VALUES (?, ?, ?, ?, ?, ?)"),
                 {700100001, 700100002, QStringLiteral("Côte d'Ivoire"), 0, 0, 2012});
        DB_OK(db);
        const auto rows = db.query(QStringLiteral(
            "SELECT ProvinceCD, typeof(ProvinceCD), Country, typeof(Country) FROM tbl_StudentBoarders ORDER BY rowid"));
        DB_OK(db);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).at(0).toLongLong(), qint64(7));
        QCOMPARE(rows.at(0).at(2).toString(), QString());
        QCOMPARE(rows.at(0).at(3).toString(), QStringLiteral("text")); // '' rather than NULL
        QCOMPARE(rows.at(1).at(0).toLongLong(), qint64(0));
        QCOMPARE(rows.at(1).at(1).toString(), QStringLiteral("integer")); // 0 rather than NULL
        QCOMPARE(rows.at(1).at(2).toString(), QStringLiteral("Côte d'Ivoire"));
    }

    void occupationalQualifications()
    {
        // All twelve fields from 1 to 12 must appear.
        QCOMPARE(mTemplate.count(QStringLiteral("SELECT count(DISTINCT NQFField) FROM lst_OccupationalQualification "
                                                "WHERE NQFField BETWEEN 1 AND 12")),
                 qint64(12));
        // No row may break these rules: an integer field within 1 to 12, a positive integer id,
        // one of the three levels, and a title that is not empty.
        QCOMPARE(mTemplate.count(QStringLiteral(
                     "SELECT count(*) FROM lst_OccupationalQualification WHERE NQFField NOT BETWEEN 1 AND 12 "
                     "OR typeof(NQFField) <> 'integer' OR typeof(NQFID) <> 'integer' OR NQFID <= 0 "
                     "OR NQFLevel NOT IN ('Level 2', 'Level 3', 'Level 4') OR ifnull(QualificationTitle, '') = ''")),
                 qint64(0));
        // Qualification ids must be unique.
        QCOMPARE(mTemplate.count(QStringLiteral(
                     "SELECT count(*) - count(DISTINCT NQFID) FROM lst_OccupationalQualification")),
                 qint64(0));
        DB_OK(mTemplate);
    }

    // The builder: bad input stops it with a message and leaves no file.
    void maketemplateRefusesBadInput_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("message");
        // These settings carry a password and are shared by the rows that test list files. The `no
        // password` row supplies settings without the key instead.
        const QByteArray settings = "[General]\nDatabasePassword=Tst-Secret-77\n";
        const QByteArray provinces = "ProvinceCD,Province\n1,Western Cape\n";
        QTest::newRow("no password") << QStringLiteral("lst_Province.csv") << provinces
                                     << QByteArray("[General]\nOther=1\n") << QStringLiteral("DatabasePassword");
        QTest::newRow("unknown table") << QStringLiteral("lst_Nothing.csv") << QByteArray("A\n1\n") << settings
                                       << QStringLiteral("no table lst_Nothing");
        QTest::newRow("unknown column") << QStringLiteral("lst_Province.csv")
                                        << QByteArray("ProvinceCD,Name\n1,Western Cape\n") << settings
                                        << QStringLiteral("no column \"Name\"");
        QTest::newRow("field count") << QStringLiteral("lst_Province.csv")
                                     << QByteArray("ProvinceCD,Province\n1,Western Cape\n2,Eastern,Cape\n") << settings
                                     << QStringLiteral("lst_Province.csv:3: 3 fields");
        QTest::newRow("not a whole number") << QStringLiteral("lst_Province.csv")
                                            << QByteArray("ProvinceCD,Province\n1.5,Western Cape\n") << settings
                                            << QStringLiteral("whole numbers");
        QTest::newRow("open quote") << QStringLiteral("lst_Province.csv")
                                    << QByteArray("ProvinceCD,Province\n1,\"Western Cape\n") << settings
                                    << QStringLiteral("not closed");
        // The byte `\xff` is never valid in UTF-8.
        QTest::newRow("not UTF-8") << QStringLiteral("lst_Province.csv")
                                   << QByteArray("ProvinceCD,Province\n1,Western \xff Cape\n") << settings
                                   << QStringLiteral("UTF-8");
    }

    void maketemplateRefusesBadInput()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, settings);
        QFETCH(QString, message);
        // The case is skipped where the builder was not built beside the program.
        if (!QFileInfo(maketemplatePath()).isExecutable())
            QSKIP("the template builder is not beside the build's tools");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lists")));
        writeFile(dir.filePath(QStringLiteral("lists/")) + fileName, content);
        writeFile(dir.filePath(QStringLiteral("settings.ini")), settings);
        const QString out = dir.filePath(QStringLiteral("out.mdb"));
        // A stale file is placed at the output path. After the failed run, no file may remain
        // there at all.
        writeFile(out, "an older file");

        const ToolRun run = runMaketemplate(dir.filePath(QStringLiteral("lists")), dir.filePath(QStringLiteral("settings.ini")), out);
        // The exit code must be above zero, which also rules out -1 for a timeout or a crash.
        QVERIFY2(run.exitCode > 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
        // The password from the settings file must not appear in anything the tool prints.
        QVERIFY2(!run.output.contains(QLatin1String("Tst-Secret-77")), "the password is never printed");
        QVERIFY2(!QFileInfo::exists(out), "no half-built template is left");
    }

    // The builder: RFC 4180 quoting, empty fields as NULL, types by column.
    void maketemplateLoadsQuotedFields()
    {
        if (!QFileInfo(maketemplatePath()).isExecutable())
            QSKIP("the template builder is not beside the build's tools");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lists = dir.filePath(QStringLiteral("lists"));
        QVERIFY(QDir().mkpath(lists));
        // This list covers a quoted comma, doubled quotes, a CR LF inside quotes, an empty
        // unquoted field and an empty quoted field. Since the file has no `SubjectId` column, ids
        // 1 to 3 are assigned.
        writeFile(lists + QStringLiteral("/lst_Subject.csv"),
                  "SubjectCode,Description,Programme\r\n"
                  "\"0,1\",\"Say \"\"hi\"\"\r\nline two\",NC(V)\r\n"
                  "007,,NSC\r\n"
                  "008,\"\",Report 550\r\n");
        // This list has a UTF-8 byte-order mark, a lower-case header name and a trailing blank
        // line. The tool must still load one integer province row.
        writeFile(lists + QStringLiteral("/lst_Province.csv"), "\xEF\xBB\xBFprovincecd,Province\n5,KwaZulu Natal\n\n");
        // The empty `SurveyYear` field must load as NULL, and 12.345 as a real.
        writeFile(lists + QStringLiteral("/tbl_StudentFTE.csv"), "CollegeEmisNumber,Quantity,SurveyYear\n700100001,12.345,\n");
        writeFile(dir.filePath(QStringLiteral("settings.ini")), "[General]\nDatabasePassword=Tst-Secret-77\n");
        const QString out = dir.filePath(QStringLiteral("out.mdb"));
        writeFile(out, "an older file");

        const ToolRun run = runMaketemplate(lists, dir.filePath(QStringLiteral("settings.ini")), out);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(!run.output.contains(QLatin1String("Tst-Secret-77")), "the password is never printed");

        Db db;
        // The built file must open with the password from the settings file given to the tool.
        QVERIFY2(db.open(out, QStringLiteral("Tst-Secret-77")), db.error().constData());
        const auto subjects = db.query(QStringLiteral(
            "SELECT SubjectId, SubjectCode, Description, typeof(Description), Programme FROM lst_Subject ORDER BY SubjectId"));
        DB_OK(db);
        QCOMPARE(subjects.size(), 3);
        QCOMPARE(subjects.at(0).at(0).toLongLong(), qint64(1));
        QCOMPARE(subjects.at(0).at(1).toString(), QStringLiteral("0,1"));
        QCOMPARE(subjects.at(0).at(2).toString(), QStringLiteral("Say \"hi\"\r\nline two"));
        QCOMPARE(subjects.at(1).at(1).toString(), QStringLiteral("007"));
        // An empty unquoted field loads as NULL.
        QCOMPARE(subjects.at(1).at(3).toString(), QStringLiteral("null"));
        // An empty quoted field loads as empty text.
        QCOMPARE(subjects.at(2).at(3).toString(), QStringLiteral("text"));
        QCOMPARE(subjects.at(2).at(4).toString(), QStringLiteral("Report 550"));

        const auto provinces = db.query(QStringLiteral("SELECT ProvinceCD, typeof(ProvinceCD), Province FROM lst_Province"));
        DB_OK(db);
        QCOMPARE(provinces.size(), 1);
        QCOMPARE(provinces.first().at(1).toString(), QStringLiteral("integer"));
        QCOMPARE(provinces.first().at(2).toString(), QStringLiteral("KwaZulu Natal"));

        const auto fte = db.query(QStringLiteral("SELECT Quantity, typeof(Quantity), typeof(SurveyYear) FROM tbl_StudentFTE"));
        DB_OK(db);
        QCOMPARE(fte.size(), 1);
        QCOMPARE(fte.first().at(0).toDouble(), 12.345);
        QCOMPARE(fte.first().at(1).toString(), QStringLiteral("real"));
        QCOMPARE(fte.first().at(2).toString(), QStringLiteral("null"));
    }
};

// `QTEST_GUILESS_MAIN` starts only a core application, since no case here shows a widget.
QTEST_GUILESS_MAIN(TestTemplate)
#include "tst_template.moc"
