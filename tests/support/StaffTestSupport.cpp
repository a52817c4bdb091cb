#include "StaffTestSupport.h"

#include "shell/modules/ModDatabaseConnection.h"

#include <QApplication>
#include <QWidget>
#include <QtTest>

StaffFolder::~StaffFolder()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QTest::qWait(0);
}

void InsertStaffMember(double college, double campus, const QString& id, const QString& surname,
                       const QString& initials, int citizen)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, IDNumber, Surname, "
                                "Initials, citizenstatusCD, SurveyYear) VALUES (?, ?, ?, ?, ?, ?, 2012)"),
                 {college, campus, id, surname, initials, citizen});
}
