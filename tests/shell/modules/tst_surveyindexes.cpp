// The survey indexes checked against what the pages read: a page's load
// reads the rows of its own institution and staff member through an index,
// so rows of other campuses, other staff members and other subjects added to
// the file make it read nothing more.
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "pages/CampusPrint.h"
#include "pages/Chain.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "staff/StaffPage.h"

#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
const QString StaffId = QStringLiteral("8001015009087");

// The engine's steps of one activation of a freshly loaded copy of `name`.
qint64 stepsOfALoad(const QString& name)
{
    const std::unique_ptr<PageFrame> page = Chain::LoadHidden(name);
    if (auto* staffPage = qobject_cast<StaffPage*>(page.get())) {
        staffPage->EducatorId = StaffId;
        staffPage->FormMode = StaffPage::EditMode();
    }
    const qint64 before = Connection::EngineSteps();
    page->Form_Activate();
    return Connection::EngineSteps() - before;
}

bool hasColumn(const QString& table, const QString& column)
{
    for (const QVariantList& info : Rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        if (info.at(1).toString().compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// 200 rows in every survey table for another campus of the college and for
// another college, each for a staff member of its own where the table has
// one; 300 subjects that no line names.
void addOtherRows()
{
    Transaction transaction(Db());
    for (const QVariantList& table :
         Rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tbl_%'"))) {
        const QString name = table.first().toString();
        if (!hasColumn(name, QStringLiteral("CampusEmisNumber")))
            continue;
        const bool staff = hasColumn(name, QStringLiteral("IDNumber"));
        const bool year = hasColumn(name, QStringLiteral("SurveyYear"));
        for (const auto& [college, campus] : {std::pair{College, Campus + 1}, std::pair{College + 1, Campus}})
            Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber%2%3) "
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                        "SELECT ?, ?%4%5 FROM n")
                             .arg(name, year ? QStringLiteral(", SurveyYear") : QString(),
                                  staff ? QStringLiteral(", IDNumber") : QString(),
                                  year ? QStringLiteral(", 2012") : QString(),
                                  staff ? QStringLiteral(", 'OTHER' || i") : QString()),
                         {college, campus});
    }
    // Numbered before every subject of the list, so that a walk of the list
    // in its order meets them first.
    Db().execute(QStringLiteral("INSERT INTO lst_Subject (SubjectId, SubjectCode, Description, Programme) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                "SELECT -i, 'X' || i, 'Other subject ' || i, 'Other' FROM n"));
    transaction.commit();
}

}  // namespace

class TestSurveyIndexes : public QObject {
    Q_OBJECT
private slots:
    void pageLoadReadsOnlyItsOwnRows_data()
    {
        QTest::addColumn<QString>("page");
        QStringList pages = CampusPrint::Pages();
        pages << QStringLiteral("frmOtherProgrammes") << StaffRecord::Pages();
        pages.removeDuplicates();
        for (const QString& page : std::as_const(pages))
            QTest::newRow(qPrintable(page)) << page;
    }
    void pageLoadReadsOnlyItsOwnRows()
    {
        QFETCH(QString, page);
        StaffFolder folder(College, Campus);
        if (!Chain::IsRegistered(page))
            QSKIP("this build has no such page");
        // The staff member with a line in every staff table, subjects named.
        InsertStaffMember(College, Campus, StaffId, QStringLiteral("O'NEIL"));
        const QString subject = Rows(QStringLiteral("SELECT SubjectCode FROM lst_Subject ORDER BY SubjectId LIMIT 1"))
                                    .first()
                                    .first()
                                    .toString();
        for (const QString& table : {QStringLiteral("tbl_LecturerQualificationSubject"),
                                     QStringLiteral("tbl_LecturerTeachingSubject")})
            InsertSurveyRow(table, {{QStringLiteral("IDNumber"), StaffId}, {QStringLiteral("SubjectCode"), subject}});
        for (const QString& table : {QStringLiteral("tbl_StaffTraining"), QStringLiteral("tbl_StaffQualificationType"),
                                     QStringLiteral("tbl_LecturerContactMonth"),
                                     QStringLiteral("tbl_LecturerTeachingFields")})
            InsertSurveyRow(table, {{QStringLiteral("IDNumber"), StaffId}});

        stepsOfALoad(page);  // what a first load reads once (the tables' columns)
        const qint64 alone = stepsOfALoad(page);
        addOtherRows();
        const qint64 amongOthers = stepsOfALoad(page);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QVERIFY(alone > 0);
        // An index seek may take a step more where the index goes on past
        // the page's own rows; a table or a range walked through other rows
        // takes hundreds (200 were added for each other campus).
        QVERIFY2(amongOthers - alone < 50, qPrintable(QStringLiteral("%1 steps alone, %2 among other rows")
                                                          .arg(alone)
                                                          .arg(amongOthers)));
    }
};

QTEST_MAIN(TestSurveyIndexes)
#include "tst_surveyindexes.moc"
