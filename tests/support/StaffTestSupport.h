#pragma once
// Helpers of the staff-record tests: a fixture that closes the windows a test
// opened, and staff members stored as the details page stores them.
#include "PageTestSupport.h"

#include <QString>

class QWidget;
class frmSelectEducator;

// A fresh database with the institution of the run set and the program's
// windows registered (the staff list reaches its pages through them); at its
// end every window the test left open is closed (unloaded).
class StaffFolder : public InstitutionFolder {
public:
    StaffFolder(double college, double campus);
    ~StaffFolder();
};

// Stores a staff member's details row (survey year 2012; citizen 1 unless
// given).
void InsertStaffMember(double college, double campus, const QString& id, const QString& surname,
                       const QString& initials = QStringLiteral("A"), int citizen = 1);

// The run's survey year (2012) in the general information, the staff member
// `id` (ADAMS) stored and the program in edit mode: where the tests that visit
// every page of the program start.
void PrepareStaffMemberToEdit(double college, double campus, const QString& id);

// A page shown as a user reaches it: a page of the staff record opened for
// the staff member `id`, any other page through the chain of pages. The shown
// window, or null.
QWidget* ShowPageFor(const QString& window, const QString& id);

// Stores a staff member's details row with every answer the details page
// requires before it saves (a citizen, SA ID), so that its Save goes through.
void InsertCompleteStaffMember(double college, double campus, const QString& id, const QString& surname);

// A staff member's details with the longest answers each cell of the
// details page takes (the texts as words of LongText, started at `seed`).
struct LongestStaff {
    QString id, title, initials, surname, persal, employee, sace, country, other;
    // Every answer, as the pages show them.
    QStringList values() const;
};
LongestStaff LongestStaffMember(const QString& id, int seed);
// Stores it at `college` on `campus` (not a citizen: `id` is its passport
// number).
void StoreStaffMember(double college, double campus, const LongestStaff& staff);
// Stores the eight course lines of 4.24 of staff member `id` with the
// longest names and providers and the largest hours; their values.
QStringList StoreLongestTraining(const QString& id);

// The staff list shown and active.
frmSelectEducator& ShowStaffList();
// A user's click on a row of the staff list.
void PickStaffRow(frmSelectEducator& list, int row);
