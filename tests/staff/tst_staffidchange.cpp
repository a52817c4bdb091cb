// "Update Staff Member ID" on the staff list: the staff member's rows of
// every staff table move to the new ID (the details rows of every year and
// college, the other tables' rows of the survey year), all or nothing; the
// refusals change nothing; the list is reloaded with nobody selected.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/SharedControls.h"
#include "staff/frmEducatorData.h"
#include "staff/frmSelectEducator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
constexpr double OtherCollege = 700500100;
constexpr double OtherCampus = 700400124;
const QString OldId = QStringLiteral("O'NEIL 1");
const QString NewId = QStringLiteral("9001015009087");
const QString OtherStaff = QStringLiteral("7702");

// The seven tables keyed by a staff member's ID; the details table is the
// one whose rows move whatever their year.
const QStringList StaffTables{QStringLiteral("tbl_LecturerContactMonth"), QStringLiteral("tbl_LecturerQualificationSubject"),
                              QStringLiteral("tbl_LecturerTeachingFields"), QStringLiteral("tbl_LecturerTeachingSubject"),
                              QStringLiteral("tbl_StaffDetail"), QStringLiteral("tbl_StaffQualificationType"),
                              QStringLiteral("tbl_StaffTraining")};
const QString DetailTable = QStringLiteral("tbl_StaffDetail");

void insertKeyRow(const QString& table, double college, int year, const QString& id)
{
    Db().execute(QStringLiteral("INSERT INTO %1 (CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber) "
                                "VALUES (?, ?, ?, ?)").arg(table),
                 {college, OtherCampus, year, id});
}

// In every staff table: the staff member's rows of this year, of another
// year and at another college, and another staff member's row. The details
// row the list shows comes first.
void storeRecords()
{
    InsertStaffMember(College, Campus, OldId, QStringLiteral("ONEIL"));
    for (const QString& table : StaffTables) {
        insertKeyRow(table, College, 2012, OldId);
        insertKeyRow(table, College, 2011, OldId);
        insertKeyRow(table, OtherCollege, 2012, OldId);
        insertKeyRow(table, College, 2012, OtherStaff);
    }
}

// Every key of every staff table, in storage order.
QStringList allKeys()
{
    QStringList keys;
    for (const QString& table : StaffTables)
        for (const QVariantList& row :
             Rows(QStringLiteral("SELECT CollegeEmisNumber, SurveyYear, IDNumber FROM %1 ORDER BY rowid").arg(table)))
            keys << QStringLiteral("%1 %2 %3 %4").arg(table, row.at(0).toString(), row.at(1).toString(), row.at(2).toString());
    return keys;
}

// The keys after the change: the staff member's rows of 2012 take the new
// ID, the details rows of every year too, with the year 2012.
QStringList keysAfterChange(const QStringList& before, const QString& newId)
{
    QStringList after;
    for (QString key : before) {
        const QStringList parts = key.split(QLatin1Char(' '));
        const bool detail = parts.at(0) == DetailTable;
        if (key.endsWith(QLatin1Char(' ') + OldId) && (detail || parts.at(2) == QLatin1String("2012")))
            key = QStringLiteral("%1 %2 2012 %3").arg(parts.at(0), parts.at(1), newId);
        after << key;
    }
    return after;
}

}  // namespace

class TestStaffIdChange : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<StaffFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // The input box names the staff member; the rows move as the table
    // says, an ID with an apostrophe like any other, also when only its
    // letter case changes (the same staff member, no other's ID); the list
    // shows the new ID with nobody selected, and a page open for the staff
    // member follows.
    void changesEveryStaffTable_data()
    {
        QTest::addColumn<QString>("newId");
        QTest::newRow("another ID") << NewId;
        QTest::newRow("letter case only") << OldId.toLower();
    }
    void changesEveryStaffTable()
    {
        QFETCH(QString, newId);
        storeRecords();
        const QStringList before = allKeys();
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        Click(list.cmdEdit);
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page && WaitActive(page));
        QVERIFY(WaitActive(&list));

        PickStaffRow(list, 1);
        InputBoxSeam::setNextAnswer(newId);
        Click(list.cmdUpdateID);
        QCOMPARE(InputBoxSeam::shown().size(), 1);
        QCOMPARE(InputBoxSeam::shown().first().prompt, QStringLiteral("Enter the correct ID number for ONEIL  A"));
        QCOMPARE(InputBoxSeam::shown().first().title, QStringLiteral("Staff member: ") + OldId);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(allKeys(), keysAfterChange(before, newId));
        QCOMPARE(list.gridEducator->GetCellText(2, 1), newId);
        QVERIFY(list.SelectedId().isEmpty());
        QCOMPARE(page->EducatorId, newId);
        QVERIFY(page->windowTitle().endsWith(newId));
    }

    // Each refusal shows its message and changes nothing; the list is
    // reloaded (a staff member stored meanwhile appears) with nobody selected.
    void refusals_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("before");  // what happens before the button is clicked
        QTest::addColumn<QString>("answer");  // null: the input box is cancelled
        QTest::addColumn<QString>("message");
        QTest::newRow("no selection") << false << "" << QString() << "You must select a staff member to continue.";
        QTest::newRow("cancel") << true << "" << QString()
                                << "You have not entered a new ID number for the staff member";
        QTest::newRow("blanks") << true << "" << "   " << "You have not entered a new ID number for the staff member";
        QTest::newRow("in use at another college, other letter case")
            << true << "" << "p12ab"
            << "The ID number p12ab is already used by another staff member. The ID number was not changed.";
        QTest::newRow("unsaved edits on an open page")
            << true << "unsaved page" << NewId
            << "Please save the changes on the open pages of this staff member before changing the ID number.";
        QTest::newRow("held by a staff member added and not yet saved")
            << true << "added" << NewId
            << "The ID number " + NewId + " is already used by another staff member. The ID number was not changed.";
        QTest::newRow("in another staff table only")
            << true << "training row" << NewId
            << "The ID number " + NewId + " is already used by another staff member. The ID number was not changed.";
        QTest::newRow("removed from this campus meanwhile, a row left on another campus")
            << true << "removed here" << NewId
            << "The staff member " + OldId + " is no longer in the staff list of this campus: another user has "
                                              "changed the ID number or removed the staff member. The ID number "
                                              "was not changed.";
        QTest::newRow("the old ID gone meanwhile")
            << true << "old ID changed" << NewId
            << "The staff member " + OldId + " is no longer in the staff list of this campus: another user has "
                                              "changed the ID number or removed the staff member. The ID number "
                                              "was not changed.";
    }
    void refusals()
    {
        QFETCH(bool, pick);
        QFETCH(QString, before);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        storeRecords();
        InsertStaffMember(OtherCollege, OtherCampus, QStringLiteral("P12AB"), QStringLiteral("PILLAY"));
        frmSelectEducator& list = ShowStaffList();
        if (before == QLatin1String("unsaved page")) {
            PickStaffRow(list, 1);
            Click(list.cmdEdit);
            auto* page = Forms::find<frmEducatorData>();
            QVERIFY(page && WaitActive(page));
            TypeIntoCell(page->gridgeneral, 7, 9, QStringLiteral("3"));
            QVERIFY(WaitActive(&list));
        } else if (before == QLatin1String("added")) {
            // Add New with the ID, the details page left open unsaved.
            InputBoxSeam::setNextAnswer(NewId);
            Click(list.cmdAddNew);
            auto* page = Forms::find<frmEducatorData>();
            QVERIFY(page && WaitActive(page));
            QCOMPARE(page->FormMode, StaffPage::NewMode());
            QVERIFY(WaitActive(&list));
            InputBoxSeam::clear();
        } else if (before == QLatin1String("training row")) {
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                                        "IDNumber, CourseName) VALUES (?, ?, 2011, ?, 'First aid')"),
                         {OtherCollege, OtherCampus, NewId});
        }
        if (pick)
            PickStaffRow(list, 1);
        if (before == QLatin1String("old ID changed"))  // by another program, behind the list's back
            Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET IDNumber = 'X1' WHERE IDNumber = ?"), {OldId});
        if (before == QLatin1String("removed here")) {
            // The staff member also works at another campus of the college,
            // and is removed from this one behind the list's back.
            InsertStaffMember(College, OtherCampus, OldId, QStringLiteral("ONEIL"));
            Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET CollegeEmisNumber = 0 WHERE IDNumber = ? "
                                        "AND CampusEmisNumber = ?"),
                         {OldId, Campus});
        }
        if (answer.isNull())
            InputBoxSeam::setNextCancel();
        else
            InputBoxSeam::setNextAnswer(answer);
        InsertStaffMember(College, Campus, QStringLiteral("5501"), QStringLiteral("ZULU"));  // behind the list's back
        const QStringList keys = allKeys();

        Click(list.cmdUpdateID);
        QCOMPARE(ShownTexts(), QStringList{message});
        QCOMPARE(InputBoxSeam::shown().size(), pick && before != QLatin1String("unsaved page") ? 1 : 0);
        QCOMPARE(allKeys(), keys);
        QCOMPARE(list.txtNumber->text(), before == QLatin1String("removed here") ? QStringLiteral("1") : QStringLiteral("2"));
        QVERIFY(list.SelectedId().isEmpty());
        if (before == QLatin1String("added"))
            QCOMPARE(Forms::find<frmEducatorData>()->EducatorId, NewId);  // the new staff member keeps the ID
    }

    // A failure in the fifth update (the details table) undoes the four
    // before it: nothing changes, the failure is reported, the list reloads.
    void failureChangesNothing()
    {
        storeRecords();
        Db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_StaffDetail "
                                    "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
        const QStringList before = allKeys();
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        InputBoxSeam::setNextAnswer(NewId);
        Click(list.cmdUpdateID);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().title.startsWith(QStringLiteral("Error : ")));
        const QString text = BoxSeam::shown().first().text;
        QVERIFY2(text.contains(QStringLiteral("the disk is full")), qPrintable(text));
        QVERIFY(text.endsWith(QStringLiteral("Location: frmSelectEducator\r\nProcedure: Update Staff Member ID")));
        QCOMPARE(allKeys(), before);
        QCOMPARE(list.gridEducator->GetCellText(2, 1), OldId);
        QVERIFY(list.SelectedId().isEmpty());
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestStaffIdChange)
#include "tst_staffidchange.moc"
