-- The survey database: every table of an annual return and the reference
-- lists, created empty when the template database is built.
--
-- Storage conventions
--   * EMIS numbers, codes (columns ending in CD), counts and other whole
--     numbers are INTEGER.
--   * Decimal quantities are REAL.
--   * Everything typed as digits but meant as text (postal codes, telephone
--     and cell phone numbers, ID, PERSAL and SACE numbers, subject codes) is
--     TEXT, so leading zeros stay: '012' and '12' are two different values.
--   * The one date, a staff member's date of birth, is TEXT in ISO form
--     'YYYY-MM-DD'.
--   * tbl_GeneralInformation.SurveyYear is TEXT: with TEXT affinity the year
--     matches '2012' whether a statement gives it as the text '2012' or as
--     the number 2012.
--   * Staff ID numbers, hostel names and subject programmes compare without
--     regard to case (COLLATE NOCASE); the names of the reference lists that
--     the windows list in order (colleges, campuses, subjects) sort without
--     regard to case.
--   * The survey tables have no primary key, UNIQUE or NOT NULL constraint:
--     the pages delete and insert their rows by the keys of the return, and
--     repeated keys (one staff member at two colleges, for example) are
--     expected.

-- One row per institution (a college's central office or a campus): its
-- identification, the year of the return it belongs to, and the answers of
-- the general-information page.
CREATE TABLE tbl_GeneralInformation (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    CollegeName         TEXT,
    CampusName          TEXT,
    SiteType            INTEGER,
    ProvinceCD          INTEGER,
    SurveyYear          TEXT,
    Postal_box          TEXT,
    Postal_bag          TEXT,
    Postal_office       TEXT,
    Postal_city         TEXT,
    Postal_Code         TEXT,
    Physical_Building   TEXT,
    Physical_Street     TEXT,
    Physical_City       TEXT,
    Physical_Code       TEXT,
    Municipalarea       TEXT,
    Telephone           TEXT,
    Facsimile           TEXT,
    email               TEXT,
    website             TEXT,
    Manager             TEXT,
    Cellphone           TEXT,
    MISSystem           INTEGER,
    MISProgramme        INTEGER,
    MISProgrammeOther   TEXT,
    MISYear             TEXT,
    MISManagerName      TEXT,
    MISTelephone        TEXT,
    MISFacsimile        TEXT,
    MISEmail            TEXT
);

-- The provinces and their codes.
CREATE TABLE lst_Province (
    ProvinceCD  INTEGER,
    Province    TEXT
);

-- The national list of colleges: one row per central office or campus.
CREATE TABLE lst_college (
    CollegeEmisNumber   INTEGER,
    CollegeName         TEXT COLLATE NOCASE,
    CampusEmisNumber    INTEGER,
    CampusName          TEXT COLLATE NOCASE,
    SiteType            INTEGER,
    ProvinceCD          INTEGER
);

-- Table 2.5, the registration control table: students registered by
-- programme registration type, duration and gender.
CREATE TABLE tbl_StudentRegistration (
    CollegeEmisNumber           INTEGER,
    CampusEmisNumber            INTEGER,
    ProgrammeRegistrationTypeCD INTEGER,
    ProgrammeDurationTypeCD     INTEGER,
    GenderCD                    INTEGER,
    SurveyYear                  INTEGER,
    Quantity                    INTEGER
);

-- Tables 3.8 to 3.10: NC(V) students by level, programme, population group
-- and gender.
CREATE TABLE tbl_StudentPopulationGroupNCV (
    CollegeEmisNumber           INTEGER,
    CampusEmisNumber            INTEGER,
    ProgrammeRegistrationTypeCD INTEGER,
    ProgrammeNCVCD              INTEGER,
    PopulationGroupCD           INTEGER,
    GenderCD                    INTEGER,
    SurveyYear                  INTEGER,
    Quantity                    INTEGER
);

-- The hostels of an institution with their addresses and GIS position.
CREATE TABLE tbl_Hostels (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    HostelName          TEXT COLLATE NOCASE,
    Physical_Building   TEXT,
    Physical_street     TEXT,
    Physical_city       TEXT,
    Physical_Code       TEXT,
    Telephone           TEXT,
    Facsimile           TEXT,
    GISLat              TEXT,
    GISlong             TEXT
);

-- The sector authorities an institution is registered or accredited with.
CREATE TABLE tbl_SETAAccreditation (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    setaid              INTEGER
);

-- Table 2.3: student totals by programme type and gender.
CREATE TABLE tbl_StudentEnrolment (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProgrammeTypeCD     INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Table 2.4: students under agreements by programme type, agreement type and
-- gender.
CREATE TABLE tbl_StudentAgreements (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProgrammeTypeCD     INTEGER,
    AgreementTypeCD     INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Tables 3.1 to 3.3: full-time equivalents by registration type and
-- vocational field (three decimals).
CREATE TABLE tbl_StudentFTE (
    CollegeEmisNumber           INTEGER,
    CampusEmisNumber            INTEGER,
    ProgrammeRegistrationTypeCD INTEGER,
    VocationalFieldFTECD        INTEGER,
    SurveyYear                  INTEGER,
    Quantity                    REAL
);

-- Tables 3.4 to 3.7: N1 to N6 headcounts by vocational field, population
-- group and gender.
CREATE TABLE tbl_StudentPopulationGroup191 (
    CollegeEmisNumber           INTEGER,
    CampusEmisNumber            INTEGER,
    ProgrammeRegistrationTypeCD INTEGER,
    VocationalField191CD        INTEGER,
    PopulationGroupCD           INTEGER,
    GenderCD                    INTEGER,
    SurveyYear                  INTEGER,
    Quantity                    INTEGER
);

-- Table 3.18: students with special needs by programme type, disability and
-- gender.
CREATE TABLE tbl_SNEStudentEnrolment (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProgrammeTypeCD     INTEGER,
    DisabilityCD        INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Question 3.11: programmes at level 5 or higher offered with higher
-- education institutions.
CREATE TABLE tbl_Level5Programmes (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProgrammeName       TEXT,
    InstitutionHE       TEXT,
    ProgrammeLevel      INTEGER,
    MaleEnrolment       INTEGER,
    SurveyYear          INTEGER,
    FemaleEnrolment     INTEGER
);

-- Question 3.12: NSC students by grade, population group and gender.
CREATE TABLE tbl_StudentPopulationGroupNSC (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    Grade               INTEGER,
    PopulationGroupCD   INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Question 3.13: adult education and training students by level, population
-- group and gender.
CREATE TABLE tbl_StudentPopulationGroupAET (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    AETLevel            INTEGER,
    PopulationGroupCD   INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Question 3.14: students registered per occupational qualification.
CREATE TABLE tbl_StudentRegistrationOccupational (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    NQFID               INTEGER,
    Quantity            INTEGER,
    SurveyYear          INTEGER
);

-- The occupational qualifications with their organising field and level.
CREATE TABLE lst_OccupationalQualification (
    NQFField            INTEGER,
    NQFID               INTEGER,
    QualificationTitle  TEXT,
    NQFLevel            TEXT
);

-- Question 3.15: occupational students by organising field, population group
-- and gender.
CREATE TABLE tbl_StudentPopulationGroupOcc (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    OrganisingFieldCD   INTEGER,
    PopulationGroupCD   INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Table 2.1: staff counts by category, gender, remuneration, duration and
-- nature of appointment.
CREATE TABLE tbl_StaffCount (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    StaffCategoryCD     INTEGER,
    GenderCD            INTEGER,
    RemunerationCD      INTEGER,
    DurationCD          INTEGER,
    AppointmentNatureCD INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Table 2.2: lecturing staff by remuneration, gender and highest degree.
CREATE TABLE tbl_LectureStaff (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    RemunerationCD      INTEGER,
    GenderCD            INTEGER,
    DegreetypeCD        INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Table 3.16: NC(V) Level 2 students by programme and age.
CREATE TABLE tbl_StudentAgeLevel2 (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProgrammeNCVCD      INTEGER,
    Age                 INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Table 3.17: students by programme type, age and gender.
CREATE TABLE tbl_StudentAgeEnrolment (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProgrammeTypeCD     INTEGER,
    Age                 INTEGER,
    GenderCD            INTEGER,
    SurveyYear          INTEGER,
    Quantity            INTEGER
);

-- Table 3.19: resident boarders per home province or other country.
-- A province row leaves Country out and a country row leaves ProvinceCD
-- out; they then hold the "none" values '' and 0, which the loader passes
-- over.
CREATE TABLE tbl_StudentBoarders (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    ProvinceCD          INTEGER DEFAULT 0,
    Country             TEXT DEFAULT '',
    MaleEnrolment       INTEGER,
    FemaleEnrolment     INTEGER,
    SurveyYear          INTEGER
);

-- Personal and employment details of the staff members: one row per staff
-- member and college; CollegeEmisNumber 0 marks a staff member removed from
-- the campus. dateofbirth is TEXT 'YYYY-MM-DD'.
CREATE TABLE tbl_StaffDetail (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    Sitetype            INTEGER,
    StaffCategoryCD     INTEGER,
    Title               TEXT,
    Initials            TEXT,
    Surname             TEXT,
    IDNumber            TEXT COLLATE NOCASE,
    citizenstatusCD     INTEGER,
    persalno            TEXT,
    sacenumber          TEXT,
    gendercd            INTEGER,
    dateofbirth         TEXT,
    populationgroupcd   INTEGER,
    cellphone           TEXT,
    hometelephone       TEXT,
    homelanguagecd      INTEGER,
    disabilitycd        INTEGER,
    disabilityother     TEXT,
    personnelcategorycd INTEGER,
    appointmentnaturecd INTEGER,
    RemunerationCD      INTEGER,
    durationcd          INTEGER,
    employeenumber      TEXT,
    nationality         TEXT,
    SurveyYear          INTEGER
);

-- Question 4.24: training courses a staff member attended this year.
CREATE TABLE tbl_StaffTraining (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    IDNumber            TEXT COLLATE NOCASE,
    CourseName          TEXT,
    CourseHours         INTEGER,
    Serviceprovider     TEXT
);

-- The subjects that staff members are qualified to teach or teach; the
-- database numbers them itself.
CREATE TABLE lst_Subject (
    SubjectId           INTEGER PRIMARY KEY AUTOINCREMENT,
    SubjectCode         TEXT,
    Description         TEXT COLLATE NOCASE,
    Programme           TEXT COLLATE NOCASE
);

-- Questions 4.25 to 4.27: the qualification types of a staff member.
CREATE TABLE tbl_StaffQualificationType (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    IDNumber            TEXT COLLATE NOCASE,
    qualificationTypeCD INTEGER,
    tradedescription    TEXT,
    qualificationother  TEXT,
    workplaceexperience INTEGER
);

-- Question 4.28: subjects a staff member is qualified to teach but does not
-- teach this year.
CREATE TABLE tbl_LecturerQualificationSubject (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    IDNumber            TEXT COLLATE NOCASE,
    SubjectCode         TEXT,
    TeachingExperience  INTEGER,
    TrainingYears       INTEGER
);

-- Question 4.29: the months in which a staff member taught.
CREATE TABLE tbl_LecturerContactMonth (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    IDNumber            TEXT COLLATE NOCASE,
    MonthCD             INTEGER
);

-- Question 4.30: subjects a staff member teaches this year.
CREATE TABLE tbl_LecturerTeachingSubject (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    IDNumber            TEXT COLLATE NOCASE,
    SubjectCode         TEXT,
    TeachingHours       INTEGER,
    TeachingExperience  INTEGER,
    TrainingYears       INTEGER
);

-- Questions 4.31 and 4.32: the organising fields (and other courses) a staff
-- member teaches in.
CREATE TABLE tbl_LecturerTeachingFields (
    CollegeEmisNumber   INTEGER,
    CampusEmisNumber    INTEGER,
    SurveyYear          INTEGER,
    IDNumber            TEXT COLLATE NOCASE,
    OrganisingFieldCD   INTEGER,
    Teachinghours       INTEGER,
    Teachingexperience  INTEGER,
    TrainingYears       INTEGER
);
