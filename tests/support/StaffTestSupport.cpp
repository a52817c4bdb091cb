/*
 * Helpers for staff-record tests that write rows straight into the run's database with
 * Db().execute and then open the program's windows on them. Rows are stored at the given college
 * and campus with survey year 2012. LongestStaffMember and StoreLongestTraining pair what they
 * store with the list of values the pages should show, so a test can compare the two. StaffFolder
 * registers the pages when it is built and, at its end, closes every top-level window.
 */
#include "StaffTestSupport.h"

#include "LongestValues.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/windows/frmMainMenu.h"
#include "staff/StaffPage.h"
#include "staff/frmSelectEducator.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

StaffFolder::StaffFolder(double college, double campus) : InstitutionFolder(college, campus)
{
    // Registered after the base constructor has run, so the staff list can reach its pages in
    // every test built on this folder.
    RegisterPages();
}

StaffFolder::~StaffFolder()
{
    // Every top-level window is closed, not only those the test opened.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // Lets the pending close events run before the base class destructor starts.
    QTest::qWait(0);
}

void InsertStaffMember(double college, double campus, const QString& id, const QString& surname,
                       const QString& initials, int citizen)
{
    // The values are bound in order college, campus, id, surname, initials, citizen; the survey
    // year is fixed in the SQL itself.
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, IDNumber, Surname, "
                                "Initials, citizenstatusCD, SurveyYear) VALUES (?, ?, ?, ?, ?, ?, 2012)"),
                 {college, campus, id, surname, initials, citizen});
}

void PrepareStaffMemberToEdit(double college, double campus, const QString& id)
{
    // The general information gets the year as the text '2012', while the staff rows store the
    // number 2012.
    Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                 {campus});
    // Initials and citizen status come from the header defaults ("A" and 1).
    InsertStaffMember(college, campus, id, QStringLiteral("ADAMS"));
    frmMainMenu::EditMode = frmMainMenu::Edit();
}

QWidget* ShowPageFor(const QString& window, const QString& id)
{
    // A name the staff record knows is opened for `id` in edit mode; any other name goes through
    // Chain::Show, and `id` is then unused.
    if (StaffRecord::Pages().contains(window))
        StaffRecord::Open(window, id, StaffPage::EditMode());
    else
        Chain::Show(window);
    return ShownWindow(window);
}

void InsertCompleteStaffMember(double college, double campus, const QString& id, const QString& surname)
{
    // Only college, campus, surname and id are bound; every other answer is a literal in the SQL.
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, Sitetype, "
                                "StaffCategoryCD, Title, Initials, Surname, IDNumber, citizenstatusCD, gendercd, "
                                "dateofbirth, disabilitycd, RemunerationCD, SurveyYear) "
                                "VALUES (?, ?, 2, 1, 'MR', 'A', ?, ?, 1, 1, '1980-05-17', 7, 1, 2012)"),
                 {college, campus, surname, id});
}

QStringList LongestStaff::values() const
{
    // The order follows the struct's fields, the same order LongestStaffMember fills them in.
    return {id, title, initials, surname, persal, employee, sace, country, other};
}

LongestStaff LongestStaffMember(const QString& id, int seed)
{
    // The seeds differ per field so the texts do not repeat: with seed 0, the title uses seed 3,
    // the surname 0, the country 5 and the other 7. Persal is sixty '7's and SACE fifteen '9's.
    return {id,
            LongText(60, seed + 3),
            QStringLiteral("ABCDE"),
            LongText(60, seed),
            QString(60, QLatin1Char('7')),
            QStringLiteral("EMP-0000012345X"),
            QString(15, QLatin1Char('9')),
            LongText(40, seed + 5),
            LongText(30, seed + 7)};
}

void StoreStaffMember(double college, double campus, const LongestStaff& s)
{
    // Citizen status is 2 here; the last nine bound values map to title, initials, surname,
    // IDNumber, persalno, sacenumber, disabilityother, employeenumber and nationality, in that
    // order.
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, Sitetype, "
                                "StaffCategoryCD, Title, Initials, Surname, IDNumber, citizenstatusCD, persalno, "
                                "sacenumber, gendercd, dateofbirth, populationgroupcd, cellphone, hometelephone, "
                                "homelanguagecd, disabilitycd, disabilityother, personnelcategorycd, "
                                "appointmentnaturecd, RemunerationCD, durationcd, employeenumber, nationality, "
                                "SurveyYear) VALUES (?, ?, 2, 1, ?, ?, ?, ?, 2, ?, ?, 1, '1980-05-17', 1, "
                                "'0821234567', '0121234567', 13, 6, ?, 5, 2, 2, 2, ?, ?, 2012)"),
                 {college, campus, s.title, s.initials, s.surname, s.id, s.persal, s.sace, s.other, s.employee,
                  s.country});
}

QStringList StoreLongestTraining(const QString& id)
{
    QStringList values;
    for (int line = 0; line < 8; ++line) {
        const QString course = LongText(60, line), provider = LongText(60, line + 4);
        InsertSurveyRow(QStringLiteral("tbl_StaffTraining"), {{QStringLiteral("IDNumber"), id},
                                                              {QStringLiteral("CourseName"), course},
                                                              {QStringLiteral("CourseHours"), 9999},
                                                              {QStringLiteral("Serviceprovider"), provider}});
        // Three entries per line (course, provider and hours as text), so 24 values in all, in
        // line order.
        values << course << provider << QStringLiteral("9999");
    }
    return values;
}

frmSelectEducator& ShowStaffList()
{
    frmSelectEducator& list = Forms::show<frmSelectEducator>();
    // Only warns: the list is returned anyway and the caller goes on.
    if (!WaitActive(&list))
        qWarning("the staff list did not become active");
    return list;
}

void PickStaffRow(frmSelectEducator& list, int row)
{
    GridSheet* grid = list.gridEducator;
    // Rows are counted from 1, so row 1 is model row 0 in column 0.
    const QModelIndex index = grid->model()->index(row - 1, 0);
    // Scrolled first so that the row is inside the viewport when its centre is clicked.
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
}
