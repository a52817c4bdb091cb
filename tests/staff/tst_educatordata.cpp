// The staff details page, driven through its window: what the database
// holds after the user's keys (every column, the training lines), the
// required answers, which row a Save writes, the ID cells, leaving and
// printing.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "staff/frmEducatorData.h"
#include "staff/frmSelectEducator.h"

#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
constexpr double OtherCollege = 700500100;
constexpr double OtherCampus = 700400124;
const QString Id = QStringLiteral("8001015009087");

// A cell in A1 notation.
GridCell at(const char* a1)
{
    const CellRange range = CellRange::parse(QString::fromLatin1(a1), 7, 18);
    return {range.col1, range.row1};
}

// The required answers, as a user types them.
const QList<QPair<const char*, const char*>> Required{
    {"D3", "ab"}, {"F3", "Smith"}, {"B3", "mr"}, {"D6", "1"}, {"G1", "2"},
    {"G2", "1"},  {"B9", "1980/05/17"}, {"G5", "1"}, {"G18", "1"}, {"G12", "7"}};

// The page as "Add New Staff Member" opens it for the ID.
frmEducatorData& openPage(const QString& id, const QString& mode)
{
    StaffRecord::OpenToAdd(id, mode);
    frmEducatorData& page = Forms::get<frmEducatorData>();
    if (!WaitActive(&page))
        qWarning("the details page did not become active");
    return page;
}

void typeAnswers(frmEducatorData& page, const QList<QPair<const char*, const char*>>& answers)
{
    for (const auto& answer : answers) {
        const GridCell cell = at(answer.first);
        TypeIntoCell(page.gridgeneral, cell.col, cell.row, QString::fromLatin1(answer.second));
    }
}

QList<QVariantList> detailRows(const QString& columns)
{
    return Rows(QStringLiteral("SELECT ") + columns
                    + QStringLiteral(" FROM tbl_StaffDetail WHERE IDNumber = ? ORDER BY CollegeEmisNumber, rowid"),
                {Id});
}

// A stand-in for the first qualification page, which this build does not have.
class NextPage : public StaffPage {
    Q_OBJECT
public:
    NextPage() : StaffPage(QStringLiteral("frmLecQualifications1"), nullptr) {}
};

}  // namespace

class TestEducatorData : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<StaffFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // The page writes every column of the table, in its order, and the rule
    // between its cells and the columns holds both ways.
    void columnsAndCells()
    {
        QStringList table;
        for (const QVariantList& column : Rows(QStringLiteral("PRAGMA table_info(tbl_StaffDetail)")))
            table << column.at(1).toString().toLower();
        QStringList page;
        for (const frmEducatorData::Column& column : frmEducatorData::Columns())
            page << QString::fromLatin1(column.name).toLower();
        QCOMPARE(page, table);

        frmEducatorData& details = Forms::get<frmEducatorData>();
        int answers = 0;
        for (int row = 1; row <= 18; ++row)
            for (int col = 1; col <= 7; col += details.gridgeneral->columnSpan(row - 1, col - 1)) {
                details.gridgeneral->CursorCol(col);
                details.gridgeneral->CursorRow(row);
                const frmEducatorData::Column* column = frmEducatorData::ColumnAt({col, row});
                QCOMPARE(column != nullptr, !details.gridgeneral->CellLocked());
                if (column) {
                    ++answers;
                    QCOMPARE(frmEducatorData::CellFor(QString::fromLatin1(column->name)), std::optional(GridCell{col, row}));
                }
            }
        QCOMPARE(answers, 22);  // every column but the two EMIS numbers, the ID and the year
    }

    // Every answer typed is stored in its column (codes as numbers, the date
    // as a date), and a fresh page in Edit mode shows each again.
    void roundTripOfEveryColumn()
    {
        const QList<QPair<const char*, const char*>> answers{
            {"G1", "2"},  {"G2", "3"},  {"B3", "dr"},  {"D3", "jk"},  {"F3", "van der merwe"}, {"D6", "1"},
            {"B4", "1234567"}, {"F4", "E-77"}, {"B5", "98765"}, {"G5", "2"}, {"E8", "Lesotho"},
            {"B9", "1975/03/09"}, {"G9", "4"}, {"B10", "0821234567"}, {"F10", "0111234567"}, {"G11", "13"},
            {"G12", "6"}, {"B13", "asthma"}, {"G15", "5"}, {"G16", "2"}, {"G17", "1"}, {"G18", "2"}};
        frmEducatorData& page = openPage(Id, StaffPage::NewMode());
        typeAnswers(page, answers);
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QCOMPARE(page.FormMode, StaffPage::EditMode());

        const QList<QVariantList> rows = detailRows(QStringLiteral("*"));
        QCOMPARE(rows.size(), 1);
        const QVariantList expected{College, Campus, 2, 3, "DR", "JK", "VAN DER MERWE", Id, 1, "1234567", "98765", 2,
                                    "1975-03-09", 4, "0821234567", "0111234567", 13, 6, "asthma", 5, 2, 2, 1, "E-77",
                                    "Lesotho", 2012};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(rows.first().at(i).toString() == expected.at(i).toString(),
                     qPrintable(QStringLiteral("column %1: %2").arg(i).arg(rows.first().at(i).toString())));

        page.close();
        QTest::qWait(0);
        frmEducatorData& again = openPage(Id, StaffPage::EditMode());
        for (const auto& answer : answers) {
            const GridCell cell = at(answer.first);
            QCOMPARE(again.gridgeneral->GetCellText(cell.col, cell.row),
                     cell.row == 3 ? QString::fromLatin1(answer.second).toUpper() : QString::fromLatin1(answer.second));
        }
        QCOMPARE(again.gridgeneral->GetCellText(2, 7), Id);  // a citizen: the SA ID cell
        QCOMPARE(again.gridgeneral->GetCellText(6, 7), QString());
    }

    // Each required answer left empty in turn: the plain message, that cell
    // highlighted and the others not, nothing written (course lines neither),
    // the page still unsaved and still new.
    void requiredAnswers_data()
    {
        QTest::addColumn<int>("missing");
        for (int i = 0; i < Required.size(); ++i)
            QTest::newRow(Required.at(i).first) << i;
    }
    void requiredAnswers()
    {
        QFETCH(int, missing);
        frmEducatorData& page = openPage(Id, StaffPage::NewMode());
        typeAnswers(page, Required);
        TypeIntoCell(page.gridTraining, 2, 2, QStringLiteral("First aid"));
        const GridCell blank = at(Required.at(missing).first);
        EmptyCell(page.gridgeneral, blank.col, blank.row);
        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().text, QStringLiteral("Please complete the highlighted fields to continue "));
        QCOMPARE(BoxSeam::shown().first().picture, BoxPicture::None);
        for (const auto& required : Required) {
            const GridCell cell = at(required.first);
            page.gridgeneral->CursorCol(cell.col);
            page.gridgeneral->CursorRow(cell.row);
            QCOMPARE(page.gridgeneral->CellBackColour(), cell == blank ? UnsavedYellow : CellWhite);
        }
        QVERIFY(detailRows(QStringLiteral("*")).isEmpty());
        QVERIFY(Rows(QStringLiteral("SELECT * FROM tbl_StaffTraining")).isEmpty());
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(page.FormMode, StaffPage::NewMode());
    }

    // The refusal met as a user meets it, with the real box answered: the
    // page stays unsaved, so leaving asks before the answers are dropped.
    void refusedSaveStaysUnsaved()
    {
        frmEducatorData& page = openPage(Id, StaffPage::NewMode());
        typeAnswers(page, Required.mid(0, 3));
        BoxSeam::setEnabled(false);
        QString said;
        WhenModal([&said](QWidget* box) {
            said = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
        });
        Click(page.cmdSave);
        BoxSeam::setEnabled(true);
        QCOMPARE(said, QStringLiteral("Please complete the highlighted fields to continue "));
        QVERIFY(WaitActive(&page));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        BoxSeam::queueAnswer(MsgBox::No);
        Click(page.cmdPrevious);
        QCOMPARE(BoxSeam::shown().size(), 1);  // "Staff List" asks
        QVERIFY(page.isVisible());
        QVERIFY(detailRows(QStringLiteral("*")).isEmpty());
    }

    // Which row a Save writes: this college's (moved to this campus), the row
    // this campus removed, or a new one; another college's row is its own.
    void insertOrUpdate_data()
    {
        QTest::addColumn<QVariantList>("stored");    // college, campus of the row stored before
        QTest::addColumn<QList<QVariantList>>("after");  // college, campus, surname of each row after
        const QString mine = QStringLiteral("SMITH"), theirs = QStringLiteral("OLD");
        QTest::newRow("new") << QVariantList{} << QList<QVariantList>{{College, Campus, mine}};
        QTest::newRow("moved campus") << QVariantList{College, OtherCampus}
                                      << QList<QVariantList>{{College, Campus, mine}};
        QTest::newRow("removed and added again") << QVariantList{0, Campus}
                                                 << QList<QVariantList>{{College, Campus, mine}};
        QTest::newRow("another college") << QVariantList{OtherCollege, OtherCampus}
                                         << QList<QVariantList>{{College, Campus, mine},
                                                                {OtherCollege, OtherCampus, theirs}};
    }
    void insertOrUpdate()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QList<QVariantList>, after);
        if (!stored.isEmpty())
            InsertStaffMember(stored.at(0).toDouble(), stored.at(1).toDouble(), Id, QStringLiteral("OLD"));
        frmEducatorData& page = openPage(Id, stored.isEmpty() ? StaffPage::NewMode() : StaffPage::EditMode());
        typeAnswers(page, Required);
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QList<QVariantList> rows = detailRows(QStringLiteral("CollegeEmisNumber, CampusEmisNumber, Surname"));
        std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
            return (a.at(0).toDouble() == College) > (b.at(0).toDouble() == College);
        });
        QCOMPARE(rows.size(), after.size());
        for (int i = 0; i < rows.size(); ++i)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(rows.at(i).at(c).toString(), after.at(i).at(c).toString());
    }

    // The load prefers this college's row; a passport holder's ID shows in
    // the passport cell. Changing 4.10 moves the ID to the cell it chooses
    // and the row keeps its ID.
    void citizenshipOneToTwo()
    {
        InsertStaffMember(OtherCollege, OtherCampus, Id, QStringLiteral("ELSEWHERE"), QStringLiteral("Z"), 2);
        InsertStaffMember(College, Campus, Id, QStringLiteral("HERE"), QStringLiteral("A"), 1);
        frmEducatorData& page = openPage(Id, StaffPage::EditMode());
        QCOMPARE(page.gridgeneral->GetCellText(6, 3), QStringLiteral("HERE"));
        QCOMPARE(page.gridgeneral->GetCellText(2, 7), Id);
        QCOMPARE(page.gridgeneral->GetCellText(6, 7), QString());
        typeAnswers(page, Required);
        TypeIntoCell(page.gridgeneral, 4, 6, QStringLiteral("2"));
        QCOMPARE(page.gridgeneral->GetCellText(2, 7), QString());
        QCOMPARE(page.gridgeneral->GetCellText(6, 7), Id);
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(detailRows(QStringLiteral("CollegeEmisNumber, citizenstatusCD, IDNumber")),
                 (QList<QVariantList>{{College, 2, Id}, {OtherCollege, 2, Id}}));
    }

    // Course lines: a line without a course name is not stored, empty hours
    // are stored as 0; the lines come back in their order.
    void trainingLines()
    {
        InsertStaffMember(College, Campus, Id, QStringLiteral("SMITH"));
        frmEducatorData& page = openPage(Id, StaffPage::EditMode());
        typeAnswers(page, Required);
        const QList<QStringList> lines{{"Welding", "40", "SETA"}, {"", "12", "Nobody"}, {"Excel", "", "College"}};
        for (int i = 0; i < lines.size(); ++i)
            for (int c = 0; c < 3; ++c)
                if (!lines.at(i).at(c).isEmpty())
                    TypeIntoCell(page.gridTraining, c + 2, i + 2, lines.at(i).at(c));
        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber, CourseName, "
                                     "CourseHours, Serviceprovider FROM tbl_StaffTraining ORDER BY rowid")),
                 (QList<QVariantList>{{College, Campus, 2012, Id, "Welding", 40, "SETA"},
                                      {College, Campus, 2012, Id, "Excel", 0, "College"}}));
        page.close();
        QTest::qWait(0);
        frmEducatorData& again = openPage(Id, StaffPage::EditMode());
        QCOMPARE(again.gridTraining->GetCellText(2, 3), QStringLiteral("Excel"));
        QCOMPARE(again.gridTraining->GetCellText(3, 3), QStringLiteral("0"));
        QCOMPARE(again.gridTraining->GetCellText(2, 4), QString());
    }

    // Save rewrites the course lines of this staff member, campus and survey
    // year alone: another staff member's line here, and this staff member's
    // line of another year or at another campus, stay as they were.
    void trainingSaveKeepsOtherLines()
    {
        InsertStaffMember(College, Campus, Id, QStringLiteral("SMITH"));
        const QList<QVariantList> others{{College, Campus, 2012, QStringLiteral("7702"), QStringLiteral("Welding")},
                                         {College, Campus, 2011, Id, QStringLiteral("First aid")},
                                         {College, OtherCampus, 2012, Id, QStringLiteral("Excel")}};
        for (const QVariantList& line : others)
            Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, "
                                        "SurveyYear, IDNumber, CourseName) VALUES (?, ?, ?, ?, ?)"),
                         line);
        frmEducatorData& page = openPage(Id, StaffPage::EditMode());
        typeAnswers(page, Required);
        TypeIntoCell(page.gridTraining, 2, frmEducatorData::FirstLine, QStringLiteral("Carpentry"));
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(Rows(QStringLiteral("SELECT CollegeEmisNumber, CampusEmisNumber, SurveyYear, IDNumber, CourseName "
                                     "FROM tbl_StaffTraining ORDER BY rowid")),
                 others + QList<QVariantList>({{College, Campus, 2012, Id, QStringLiteral("Carpentry")}}));
    }

    // A course removed from the middle of the lines: when the user comes
    // back to the page it shows the stored lines only, and the next Save
    // stores each course once.
    void trainingLinesShownAgainOnTheSamePage()
    {
        InsertStaffMember(College, Campus, Id, QStringLiteral("SMITH"));
        frmEducatorData& page = openPage(Id, StaffPage::EditMode());
        typeAnswers(page, Required);
        const QStringList courses{QStringLiteral("Welding"), QStringLiteral("First aid"), QStringLiteral("Excel")};
        for (int i = 0; i < courses.size(); ++i)
            TypeIntoCell(page.gridTraining, 2, frmEducatorData::FirstLine + i, courses.at(i));
        Click(page.cmdSave);
        EmptyCell(page.gridTraining, 2, frmEducatorData::FirstLine + 1);
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));

        frmSelectEducator& list = ShowStaffList();
        QVERIFY(list.isVisible());
        Forms::show<frmEducatorData>();
        QVERIFY(WaitActive(&page));
        QCOMPARE(page.gridTraining->GetCellText(2, frmEducatorData::FirstLine), courses.at(0));
        QCOMPARE(page.gridTraining->GetCellText(2, frmEducatorData::FirstLine + 1), courses.at(2));
        QCOMPARE(page.gridTraining->GetCellText(2, frmEducatorData::FirstLine + 2), QString());

        TypeIntoCell(page.gridgeneral, 7, 9, QStringLiteral("3"));
        Click(page.cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT CourseName FROM tbl_StaffTraining ORDER BY rowid")),
                 (QList<QVariantList>{{courses.at(0)}, {courses.at(2)}}));
    }

    // Next and Staff List ask the page's question while there are unsaved
    // edits; Next opens the next page for the same staff member.
    void leaving()
    {
        // The stand-in replaces the build's own page of that name.
        RegisterPages();
        Chain::RegisterWindow(QStringLiteral("frmLecQualifications1"), [] { Forms::show<NextPage>(); });
        StaffRecord::RegisterPage(
            QStringLiteral("frmLecQualifications1"), [] { return static_cast<StaffPage*>(Forms::find<NextPage>()); },
            [] { return static_cast<StaffPage*>(&Forms::get<NextPage>()); });
        const QString question = QStringLiteral("You have not yet saved your data changes.\r\n"
                                                "Are you sure you want to continue without saving?");
        frmEducatorData& page = openPage(Id, StaffPage::NewMode());
        TypeIntoCell(page.gridgeneral, 6, 3, QStringLiteral("X"));
        for (QPushButton* button : {page.cmdNext, page.cmdPrevious}) {
            BoxSeam::queueAnswer(MsgBox::No);
            Click(button);
            QCOMPARE(LastShownText(), question);
            QVERIFY(page.isVisible());
        }
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(page.cmdNext);
        QTRY_VERIFY(!Forms::find<frmEducatorData>());
        NextPage* next = Forms::find<NextPage>();
        QVERIFY(next && next->isVisible());
        QCOMPARE(next->EducatorId, Id);
    }

    // Print Page: the staff header, the title and both grids; the whole-record
    // member prints one page per staff member onto one job.
    void printing()
    {
        InsertStaffMember(College, Campus, Id, QStringLiteral("SMITH"));
        InsertStaffMember(College, Campus, QStringLiteral("7702"), QStringLiteral("NKOSI"));
        Db().execute(QStringLiteral("INSERT INTO tbl_StaffTraining (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                                    "IDNumber, CourseName, CourseHours) VALUES (?, ?, 2012, ?, 'Welding', 40)"),
                     {College, Campus, Id});
        frmEducatorData& page = openPage(Id, StaffPage::EditMode());
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("page-%1.pdf")));
        Click(page.cmdPrintPage);
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        QStringList printed = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(printed.size(), 1);
        QVERIFY(printed.first().contains(QStringLiteral("EMIS NUMBER: 700400123 Staff ID: ") + Id));
        QVERIFY(printed.first().contains(QStringLiteral("Personnel Details")));
        QVERIFY(printed.first().contains(QStringLiteral("SMITH")));
        QVERIFY(printed.first().contains(QStringLiteral("Welding")));

        // Two records, driven hidden as the full staff survey does.
        page.close();
        QTest::qWait(0);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("record-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        for (const QString& id : {Id, QStringLiteral("7702")}) {
            StaffPage* hidden = StaffRecord::Get(QStringLiteral("frmEducatorData"));
            hidden->EducatorId = id;
            hidden->FormMode = StaffPage::EditMode();
            hidden->Form_Activate();
            hidden->PrintWholeRecord();
            QVERIFY(!hidden->isVisible());
            hidden->close();
        }
        Printer::instance().EndPrintJob();
        printed = PdfPages(PrinterSeam::jobFiles().last());
        QCOMPARE(printed.size(), 2);
        QVERIFY(printed.at(0).contains(QStringLiteral("SMITH")) && printed.at(0).contains(QStringLiteral("Welding")));
        QVERIFY(printed.at(1).contains(QStringLiteral("Staff ID: 7702")) && printed.at(1).contains(QStringLiteral("NKOSI")));
        QVERIFY(!printed.at(1).contains(QStringLiteral("Welding")));
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestEducatorData)
#include "tst_educatordata.moc"
