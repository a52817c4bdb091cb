#include "shell/modules/SurveyIndexes.h"

namespace {

// The key of the institution tables: the pages read, delete and write their
// rows by college, campus and survey year (some by college and campus alone,
// which the same index serves).
const QStringList InstitutionKey{QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber"),
                                 QStringLiteral("SurveyYear")};
// The staff-record tables read by staff member, year, college and campus.
const QStringList StaffKey{QStringLiteral("IDNumber"), QStringLiteral("SurveyYear"),
                           QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber")};
// The staff-record tables read by staff member and year alone.
const QStringList StaffYearKey{QStringLiteral("IDNumber"), QStringLiteral("SurveyYear")};

SurveyIndex index(const char* table, const char* purpose, const QStringList& columns)
{
    const QString name = QString::fromLatin1(table);
    return SurveyIndex{QStringLiteral("ix_") + name + QLatin1Char('_') + QString::fromLatin1(purpose), name, columns};
}

}  // namespace

const QVector<SurveyIndex>& SurveyIndexes()
{
    static const QVector<SurveyIndex> indexes{
        // The general-information row of an institution, found by its campus
        // (and college).
        index("tbl_GeneralInformation", "institution",
              {QStringLiteral("CampusEmisNumber"), QStringLiteral("CollegeEmisNumber")}),
        index("tbl_StudentRegistration", "institution", InstitutionKey),
        index("tbl_StudentPopulationGroupNCV", "institution", InstitutionKey),
        index("tbl_Hostels", "institution", InstitutionKey),
        index("tbl_SETAAccreditation", "institution", InstitutionKey),
        index("tbl_StudentEnrolment", "institution", InstitutionKey),
        index("tbl_StudentAgreements", "institution", InstitutionKey),
        index("tbl_StudentFTE", "institution", InstitutionKey),
        index("tbl_StudentPopulationGroup191", "institution", InstitutionKey),
        index("tbl_SNEStudentEnrolment", "institution", InstitutionKey),
        index("tbl_Level5Programmes", "institution", InstitutionKey),
        index("tbl_StudentPopulationGroupNSC", "institution", InstitutionKey),
        index("tbl_StudentPopulationGroupAET", "institution", InstitutionKey),
        index("tbl_StudentRegistrationOccupational", "institution", InstitutionKey),
        index("tbl_StudentPopulationGroupOcc", "institution", InstitutionKey),
        index("tbl_StaffCount", "institution", InstitutionKey),
        index("tbl_LectureStaff", "institution", InstitutionKey),
        index("tbl_StudentAgeLevel2", "institution", InstitutionKey),
        index("tbl_StudentAgeEnrolment", "institution", InstitutionKey),
        index("tbl_StudentBoarders", "institution", InstitutionKey),
        // A staff member's details, found by the ID number (the college's row
        // first), and the staff list of a campus.
        index("tbl_StaffDetail", "staff",
              {QStringLiteral("IDNumber"), QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber")}),
        index("tbl_StaffDetail", "campus", {QStringLiteral("CollegeEmisNumber"), QStringLiteral("CampusEmisNumber")}),
        index("tbl_StaffTraining", "staff", StaffKey),
        index("tbl_StaffQualificationType", "staff", StaffYearKey),
        index("tbl_LecturerQualificationSubject", "staff", StaffKey),
        index("tbl_LecturerContactMonth", "staff", StaffKey),
        index("tbl_LecturerTeachingSubject", "staff", StaffKey),
        index("tbl_LecturerTeachingFields", "staff", StaffYearKey),
        // The reference rows that stored lines are joined to, one lookup per
        // line: a subject by its code, a qualification by its NQF ID.
        index("lst_Subject", "code", {QStringLiteral("SubjectCode")}),
        index("lst_OccupationalQualification", "id", {QStringLiteral("NQFID")}),
    };
    return indexes;
}

QString CreateIndexStatement(const SurveyIndex& index)
{
    // Names from the list above, never from outside input.
    return QStringLiteral("CREATE INDEX IF NOT EXISTS ") + index.name + QStringLiteral(" ON ") + index.table
           + QStringLiteral(" (") + index.columns.join(QStringLiteral(", ")) + QLatin1Char(')');
}
