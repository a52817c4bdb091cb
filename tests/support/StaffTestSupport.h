#pragma once
// Helpers of the staff-record tests: staff members stored as the details
// page stores them.
#include <QString>

// Stores a staff member's details row (survey year 2012; citizen 1 unless
// given).
void InsertStaffMember(double college, double campus, const QString& id, const QString& surname,
                       const QString& initials = QStringLiteral("A"), int citizen = 1);
