// What a page can declare beyond a count table, each through a small page
// declared here and driven as a user would: codes not matched on load, value
// columns other than a count, the key columns that select a table's rows, a
// refused Save, a caption of the page's own, buttons that lead elsewhere,
// print steps that may fail, the staff print header, whole-record prints, a
// page's own controls and grids that grow on load.
#include "PageTestSupport.h"
#include "PrintCheck.h"
#include "TestSupport.h"
#include "pages/Chain.h"
#include "pages/PageFrame.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"
#include "shell/print/Printer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
const QString Staff = QStringLiteral("8001015009087");

// The answer cells B2:D3; cell n = 1..6 across, then down.
int cellNumber(const GridCell& cell)
{
    return (cell.row - 2) * 3 + cell.col - 1;
}

std::optional<GridCell> cellOfNumber(int n)
{
    if (n < 1 || n > 6)
        return std::nullopt;
    return GridCell{(n - 1) % 3 + 2, (n - 1) / 3 + 2};
}

// The table of each kind of test page.
PageTable tableOf(const QString& kind)
{
    PageTable table;
    AnswerGrid grid;
    // One code: the cell's number.
    grid.codesAt = [](const GridCell& cell) { return Codes{cellNumber(cell)}; };
    grid.cellFor = [](const Codes& codes) { return codes.size() == 1 ? cellOfNumber(codes.at(0)) : std::nullopt; };
    if (kind == QLatin1String("number")) {
        // A count table with decimals: type = column - 1, field = row - 1.
        table.name = QStringLiteral("tbl_StudentFTE");
        table.codeColumns = {QStringLiteral("ProgrammeRegistrationTypeCD"), QStringLiteral("VocationalFieldFTECD")};
        grid.codesAt = [](const GridCell& cell) { return Codes{cell.col - 1, cell.row - 1}; };
        grid.cellFor = [](const Codes& codes) -> std::optional<GridCell> {
            if (codes.size() != 2 || codes.at(0) < 1 || codes.at(0) > 3 || codes.at(1) < 1 || codes.at(1) > 2)
                return std::nullopt;
            return GridCell{codes.at(0) + 1, codes.at(1) + 1};
        };
    } else if (kind == QLatin1String("matched") || kind == QLatin1String("unmatched")) {
        // The field code repeats the type, as on table 3.4: type = column - 1,
        // population group = row - 1.
        table.name = QStringLiteral("tbl_StudentPopulationGroup191");
        table.codeColumns = {QStringLiteral("ProgrammeRegistrationTypeCD"), QStringLiteral("PopulationGroupCD"),
                             QStringLiteral("VocationalField191CD")};
        grid.codesAt = [](const GridCell& cell) { return Codes{cell.col - 1, cell.row - 1, cell.col - 1}; };
        grid.cellFor = [](const Codes& codes) -> std::optional<GridCell> {
            if (codes.size() != 3 || codes.at(0) < 1 || codes.at(0) > 3 || codes.at(1) < 1 || codes.at(1) > 2)
                return std::nullopt;
            return GridCell{codes.at(0) + 1, codes.at(1) + 1};
        };
        if (kind == QLatin1String("unmatched"))
            grid.unmatchedOnLoad = {QStringLiteral("VocationalField191CD")};
    } else if (kind == QLatin1String("text")) {
        table.name = QStringLiteral("tbl_StaffQualificationType");
        table.key = TableKey::StaffYear;
        table.codeColumns = {QStringLiteral("qualificationTypeCD")};
        table.valueColumn = QStringLiteral("tradedescription");
        table.value = TableValue::Text;
        table.written = {{QStringLiteral("qualificationother"), QStringLiteral("0")},
                         {QStringLiteral("workplaceexperience"), 0}};
    } else if (kind == QLatin1String("tick")) {
        table.name = QStringLiteral("tbl_SETAAccreditation");
        table.key = TableKey::CollegeCampus;
        table.codeColumns = {QStringLiteral("setaid")};
        table.value = TableValue::Tick;
        table.written = {{QStringLiteral("SurveyYear"), 2012}};
    } else if (kind == QLatin1String("months")) {
        table.name = QStringLiteral("tbl_LecturerContactMonth");
        table.key = TableKey::CollegeCampusYearStaff;
        table.codeColumns = {QStringLiteral("MonthCD")};
        table.value = TableValue::Tick;
    }
    table.grids = {grid};
    return table;
}

// A page of one grid (4 columns x 3 rows, answer cells B2:D3) saved to the
// table of its kind.
class TestPage : public PageFrame {
    Q_OBJECT
public:
    explicit TestPage(const QString& kind) : PageFrame(QStringLiteral("frmTestPage"))
    {
        if (kind == QLatin1String("list")) {
            // A list as the staff list has it: rows beyond the first hidden
            // until a load shows them.
            SheetLayout L(1, 200);
            L.sheet().locked();
            L.colWidth(1, 30);
            for (int row = 2; row <= 200; ++row)
                L.hideRow(row);
            grid = addGrid(QStringLiteral("gridList"), L);
            return;
        }
        SheetLayout L(4, 3);
        L.sheet().locked().back(HeaderGrey);
        L.colWidths(1, {12, 12, 12, 12});
        auto answers = L.cells("B2:D3").locked(false).back(CellWhite);
        if (kind == QLatin1String("text"))
            answers.textCell(60);
        else if (kind == QLatin1String("tick") || kind == QLatin1String("months"))
            answers.check();
        else
            answers.number(0, 9999999.99, 3);
        grid = addGrid(QStringLiteral("gridTest"), L);
        setFirstCell(grid, {2, 2});
        PageTable table = tableOf(kind);
        table.grids[0].grid = grid;
        table.grids[0].cells = RowsThenColumns(2, 3, 2, 4);
        addTable(table);
        setPrint(QStringLiteral(" Test Page"), {{grid, 300, 1200}});
    }
    QString StaffId() const override { return staffId; }
    // What the cases declare on a page.
    using PageFrame::addControls;
    using PageFrame::addControlsBeside;
    using PageFrame::addToPanel;
    using PageFrame::leaveBy;
    using PageFrame::setCaption;
    using PageFrame::setRecordPrint;
    using PageFrame::setStaffPrintHeader;
    using PageFrame::skipFailedPrintSteps;

    QString staffId = Staff;
    GridSheet* grid = nullptr;
    // Refusals of the next Save: before anything is written, or after the
    // frame's statements, inside the transaction.
    QString refuseBefore, refuseInside;
    // A step of the print routine that fails, before the grid is drawn: with
    // the program's own error, or (otherError) with an error of another kind.
    bool failingPrintStep = false;
    bool otherError = false;
    // The rows a list page shows on activation.
    int listRows = 0;

protected:
    void CheckBeforeSave() override
    {
        if (!refuseBefore.isEmpty())
            throw SaveRefused(refuseBefore);
    }
    void SavePage() override
    {
        PageFrame::SavePage();
        if (!refuseInside.isEmpty())
            throw SaveRefused(refuseInside);
    }
    void ActivatePage() override
    {
        for (int row = 1; row <= listRows; ++row) {
            grid->SetCellText(1, row, QStringLiteral("Staff member %1").arg(row));
            grid->CursorRow(row);
            grid->RowIsHidden(false);
        }
        PageFrame::ActivatePage();
    }
    void PrintGrids(Printer& printer) override
    {
        if (failingPrintStep)
            PrintStep([this] {
                if (otherError)
                    throw std::runtime_error("The printer driver stopped.");
                throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer stopped."));
            });
        PageFrame::PrintGrids(printer);
    }
};

// Another window of the program, for a button to lead to.
class OtherWindow : public QWidget, public ProgramWindow {
    Q_OBJECT
};

// A new test page of `kind`, loaded as any page is, with what `declare` adds
// to its declaration.
TestPage* loadPage(const QString& kind, const std::function<void(TestPage*)>& declare = {})
{
    auto* page = new TestPage(kind);
    if (declare)
        declare(page);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->Form_Load();
    return page;
}

// The same, shown and activated.
TestPage* openPage(const QString& kind, const std::function<void(TestPage*)>& declare = {})
{
    TestPage* page = loadPage(kind, declare);
    page->show();
    WaitActive(page);
    return page;
}

void closePage(TestPage* page)
{
    QPointer<TestPage> guard(page);
    page->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

// One stored row at cell 1 of a kind's table, with the key given.
void insertAtCellOne(const QString& kind, double college, double campus, int year, const QString& staff)
{
    QString sql;
    QVariantList values{college, campus, year};
    if (kind == QLatin1String("number")) {
        sql = QStringLiteral("INSERT INTO tbl_StudentFTE (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                             "ProgrammeRegistrationTypeCD, VocationalFieldFTECD, Quantity) VALUES (?, ?, ?, 1, 1, 4)");
    } else if (kind == QLatin1String("text")) {
        sql = QStringLiteral("INSERT INTO tbl_StaffQualificationType (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                             "IDNumber, qualificationTypeCD, tradedescription) VALUES (?, ?, ?, ?, 1, '4')");
        values << staff;
    } else if (kind == QLatin1String("tick")) {
        sql = QStringLiteral("INSERT INTO tbl_SETAAccreditation (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                             "setaid) VALUES (?, ?, ?, 1)");
    } else {
        sql = QStringLiteral("INSERT INTO tbl_LecturerContactMonth (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                             "IDNumber, MonthCD) VALUES (?, ?, ?, ?, 1)");
        values << staff;
    }
    Db().execute(sql, values);
}

// Whether that row is stored exactly so.
bool storedAtCellOne(const QString& kind, double college, double campus, int year, const QString& staff)
{
    const QString table = tableOf(kind).name;
    QString sql = QStringLiteral("SELECT count(*) FROM ") + table
                  + QStringLiteral(" WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? AND SurveyYear = ? AND ")
                  + tableOf(kind).codeColumns.first() + QStringLiteral(" = 1");
    QVariantList values{college, campus, year};
    if (kind == QLatin1String("text") || kind == QLatin1String("months")) {
        sql += QStringLiteral(" AND IDNumber = ?");
        values << staff;
    }
    return Rows(sql, values).value(0).value(0).toInt() == 1;
}

}  // namespace

class TestPageFrameOptions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, Campus);
    }
    void cleanup()
    {
        mFolder.reset();
    }

    // A stored row whose field code is not matched on load is shown and
    // saved again with the page's own code; matched, it stays hidden and the
    // next Save deletes it.
    void codesNotMatchedOnLoad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("storedField");
        QTest::addColumn<bool>("shown");
        QTest::newRow("not matched, other code") << "unmatched" << QVariant(5) << true;
        QTest::newRow("not matched, null") << "unmatched" << QVariant() << true;
        QTest::newRow("not matched, own code") << "unmatched" << QVariant(2) << true;
        QTest::newRow("matched, other code") << "matched" << QVariant(5) << false;
        QTest::newRow("matched, own code") << "matched" << QVariant(2) << true;
    }
    void codesNotMatchedOnLoad()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, storedField);
        QFETCH(bool, shown);
        Db().execute(QStringLiteral("INSERT INTO tbl_StudentPopulationGroup191 (CollegeEmisNumber, CampusEmisNumber, "
                                    "ProgrammeRegistrationTypeCD, VocationalField191CD, PopulationGroupCD, SurveyYear, "
                                    "Quantity) VALUES (?, ?, 2, ?, 1, 2012, 7)"),
                     {College, Campus, storedField});
        TestPage* page = openPage(kind);
        QCOMPARE(page->grid->GetCellText(3, 2), shown ? QStringLiteral("7") : QString());

        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        const QList<QVariantList> rows = Rows(QStringLiteral(
            "SELECT ProgrammeRegistrationTypeCD, PopulationGroupCD, VocationalField191CD, Quantity "
            "FROM tbl_StudentPopulationGroup191"));
        const QList<QVariantList> expected = shown ? QList<QVariantList>{{2, 1, 2, 7}} : QList<QVariantList>{};
        QCOMPARE(rows, expected);
    }

    // Each kind of value column: what the user's entry stores, and what the
    // page shows when it is opened again.
    void valueColumns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");  // empty: a click on the check box
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("stored");
        QTest::addColumn<QString>("shown");
        const QString fte = QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalFieldFTECD, SurveyYear, "
                                           "Quantity FROM tbl_StudentFTE");
        QTest::newRow("number with decimals") << "number" << "12.345" << 2012 << fte
                                              << QVariantList{2, 2, 2012, 12.345} << "12.345";
        QTest::newRow("number 0") << "number" << "0" << 2012 << fte << QVariantList{2, 2, 2012, 0} << "0";
        QTest::newRow("text") << "text" << "Boilermaker's" << 2012
                              << "SELECT CollegeEmisNumber, IDNumber, SurveyYear, qualificationTypeCD, "
                                 "tradedescription, qualificationother, workplaceexperience FROM tbl_StaffQualificationType"
                              << QVariantList{College, Staff, 2012, 5, "Boilermaker's", "0", 0} << "Boilermaker's";
        QTest::newRow("tick, the year written") << "tick" << "" << 2013
                                                << "SELECT CampusEmisNumber, SurveyYear, setaid FROM tbl_SETAAccreditation"
                                                << QVariantList{Campus, 2012, 5} << "1";
        QTest::newRow("tick with the staff key") << "months" << "" << 2012
                                                 << "SELECT IDNumber, SurveyYear, MonthCD FROM tbl_LecturerContactMonth"
                                                 << QVariantList{Staff, 2012, 5} << "1";
    }
    void valueColumns()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(int, year);
        QFETCH(QString, query);
        QFETCH(QVariantList, stored);
        QFETCH(QString, shown);
        UseInstitution(College, Campus, year);
        TestPage* page = openPage(kind);
        if (typed.isEmpty())
            ClickCell(page->grid, 3, 3);
        else
            TypeIntoCell(page->grid, 3, 3, typed);
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QCOMPARE(Rows(query), QList<QVariantList>{stored});

        closePage(page);
        page = openPage(kind);
        QCOMPARE(page->grid->GetCellText(3, 3), shown);
        QCOMPARE(page->grid->GetCellText(2, 3), QString());
    }

    // The key of each kind selects the page's rows: a row of its key is
    // shown and saved again under the current key; a row just outside it is
    // neither shown nor touched by a Save.
    void keyColumns_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("college");
        QTest::addColumn<double>("campus");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<bool>("keptAsStored");
        const double otherCollege = 700400200, otherCampus = 700400124;
        const QString otherStaff = QStringLiteral("A1234567");
        // college, campus and survey year
        QTest::newRow("number: its key") << "number" << College << Campus << 2012 << "" << true << true;
        QTest::newRow("number: other year") << "number" << College << Campus << 2011 << "" << false << true;
        QTest::newRow("number: other college") << "number" << otherCollege << Campus << 2012 << "" << false << true;
        QTest::newRow("number: other campus") << "number" << College << otherCampus << 2012 << "" << false << true;
        // college and campus: rows of every year, written with 2012
        QTest::newRow("tick: other year") << "tick" << College << Campus << 2011 << "" << true << false;
        QTest::newRow("tick: other college") << "tick" << otherCollege << Campus << 2012 << "" << false << true;
        QTest::newRow("tick: other campus") << "tick" << College << otherCampus << 2012 << "" << false << true;
        // staff member and survey year: rows of any college and campus
        QTest::newRow("text: other college") << "text" << otherCollege << otherCampus << 2012 << Staff << true << false;
        QTest::newRow("text: other staff") << "text" << College << Campus << 2012 << otherStaff << false << true;
        QTest::newRow("text: other year") << "text" << College << Campus << 2011 << Staff << false << true;
        // college, campus, survey year and staff member
        QTest::newRow("months: its key") << "months" << College << Campus << 2012 << Staff << true << true;
        QTest::newRow("months: other staff") << "months" << College << Campus << 2012 << otherStaff << false << true;
        QTest::newRow("months: other college") << "months" << otherCollege << Campus << 2012 << Staff << false << true;
        QTest::newRow("months: other year") << "months" << College << Campus << 2011 << Staff << false << true;
    }
    void keyColumns()
    {
        QFETCH(QString, kind);
        QFETCH(double, college);
        QFETCH(double, campus);
        QFETCH(int, year);
        QFETCH(QString, staff);
        QFETCH(bool, owned);
        QFETCH(bool, keptAsStored);
        insertAtCellOne(kind, college, campus, year, staff);
        TestPage* page = openPage(kind);
        const QString value = kind == QLatin1String("tick") || kind == QLatin1String("months") ? QStringLiteral("1")
                                                                                                : QStringLiteral("4");
        QCOMPARE(page->grid->GetCellText(2, 2), owned ? value : QString());

        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(storedAtCellOne(kind, college, campus, year, staff), keptAsStored);
        // Saved again under the page's key when it was the page's row.
        QCOMPARE(storedAtCellOne(kind, College, Campus, 2012, Staff), owned);
    }

    // A refused Save shows its message as a user message, writes nothing and
    // leaves the page unsaved; once the reason is gone the Save goes through.
    void refusedSave_data()
    {
        QTest::addColumn<bool>("inside");
        QTest::newRow("before writing") << false;
        QTest::newRow("inside the save") << true;
    }
    void refusedSave()
    {
        QFETCH(bool, inside);
        const QString fte = QStringLiteral("SELECT ProgrammeRegistrationTypeCD, VocationalFieldFTECD, Quantity "
                                           "FROM tbl_StudentFTE ORDER BY 1, 2");
        insertAtCellOne(QStringLiteral("number"), College, Campus, 2012, QString());
        TestPage* page = openPage(QStringLiteral("number"));
        TypeIntoCell(page->grid, 3, 3, QStringLiteral("8"));
        EmptyCell(page->grid, 2, 2);
        const QString message = QStringLiteral("Please complete question 1 to continue");
        (inside ? page->refuseInside : page->refuseBefore) = message;
        Click(page->cmdSave);

        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("User Message"));
        QCOMPARE(BoxSeam::shown().first().text, message);
        QCOMPARE(Rows(fte), (QList<QVariantList>{{1, 1, 4}}));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        QCOMPARE(page->grid->GetCellText(3, 3), QStringLiteral("8"));

        BoxSeam::clear();
        page->refuseBefore.clear();
        page->refuseInside.clear();
        Click(page->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QCOMPARE(Rows(fte), (QList<QVariantList>{{2, 2, 8}}));
    }

    // A fixed caption stays when the page is activated for another
    // institution, and a caption of the page's own follows its staff member;
    // either way the answers of another institution or staff member go.
    void captions_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<double>("campus");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("emptied");
        const QString other = QStringLiteral("A1234567");
        QTest::newRow("fixed, same campus") << true << Campus << Staff << "Hostel Accommodation" << false;
        QTest::newRow("fixed, other campus") << true << 700400124.0 << Staff << "Hostel Accommodation" << true;
        QTest::newRow("own, same staff") << false << Campus << Staff
                                         << " EKZ ANNUAL Survey -  Emis Number : 700400123-  ID number: " + Staff << false;
        QTest::newRow("own, other staff") << false << Campus << other
                                          << " EKZ ANNUAL Survey -  Emis Number : 700400123-  ID number: " + other << true;
    }
    void captions()
    {
        QFETCH(bool, fixed);
        QFETCH(double, campus);
        QFETCH(QString, staff);
        QFETCH(QString, caption);
        QFETCH(bool, emptied);
        TestPage* page = openPage(QStringLiteral("number"), [fixed](TestPage* p) {
            if (fixed)
                p->setCaption(QStringLiteral("Hostel Accommodation"));
            else
                p->setCaption([p] { return PageCaption() + QStringLiteral("-  ID number: ") + p->StaffId(); });
        });
        QCOMPARE(page->windowTitle(), fixed ? QStringLiteral("Hostel Accommodation")
                                            : PageCaption() + QStringLiteral("-  ID number: ") + Staff);
        TypeIntoCell(page->grid, 3, 3, QStringLiteral("5"));
        UseInstitution(College, campus);
        page->staffId = staff;
        page->Form_Activate();
        QCOMPARE(page->windowTitle(), caption);
        QCOMPARE(page->grid->GetCellText(3, 3), emptied ? QString() : QStringLiteral("5"));
        QCOMPARE(BackColour(page->cmdSave), emptied ? ButtonFaceColour : UnsavedYellow);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // A button given its own target or its own way there leaves through the
    // guard, or with the page's own question in place of the guard's.
    void ownNavigation_data()
    {
        QTest::addColumn<bool>("byName");
        QTest::addColumn<bool>("ownQuestion");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("asked");  // the title of the box asked, if any
        QTest::addColumn<bool>("leaves");
        QTest::newRow("by name, saved") << true << false << false << 0 << "" << true;
        QTest::newRow("by name, unsaved, No") << true << false << true << int(MsgBox::No) << "Data has NOT been Saved"
                                              << false;
        QTest::newRow("own way, unsaved, Yes") << false << false << true << int(MsgBox::Yes)
                                               << "Data has NOT been Saved" << true;
        QTest::newRow("own question, saved") << false << true << false << 0 << "" << true;
        QTest::newRow("own question, unsaved, No") << false << true << true << int(MsgBox::No) << "User Question?"
                                                   << false;
        QTest::newRow("own question, unsaved, Yes") << true << true << true << int(MsgBox::Yes) << "User Question?"
                                                    << true;
    }
    void ownNavigation()
    {
        QFETCH(bool, byName);
        QFETCH(bool, ownQuestion);
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(QString, asked);
        QFETCH(bool, leaves);
        Chain::RegisterWindow<OtherWindow>();
        const QString question = QStringLiteral("You have not yet saved your data changes.\r\n"
                                                "Are you sure you want to continue without saving?");
        std::function<bool()> ask;
        if (ownQuestion)
            ask = [question] { return UserQuestion(question); };
        bool shownByPage = false;
        TestPage* page = openPage(QStringLiteral("number"), [&](TestPage* p) {
            if (byName)
                p->leaveBy(p->cmdMenu, QStringLiteral("OtherWindow"), ask);
            else
                p->leaveBy(p->cmdMenu, [&shownByPage] { shownByPage = true; }, ask);
        });
        QPointer<TestPage> guard(page);
        if (unsaved)
            TypeIntoCell(page->grid, 2, 2, QStringLiteral("3"));
        if (answer)
            BoxSeam::queueAnswer(answer);
        Click(page->cmdMenu);

        QCOMPARE(BoxSeam::shown().size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty()) {
            QCOMPARE(BoxSeam::shown().first().title, asked);
            if (ownQuestion)
                QCOMPARE(BoxSeam::shown().first().text, question);
        }
        QTRY_COMPARE(guard.isNull(), leaves);
        QCOMPARE(byName ? Forms::find<OtherWindow>() != nullptr : shownByPage, leaves);
        QCOMPARE(Rows(QStringLiteral("SELECT count(*) FROM tbl_StudentFTE")).value(0).value(0).toInt(), 0);
    }

    // A failing step of a page that skips failed print steps is passed over:
    // the job ends with every other step on it and the failure is reported
    // after it, whatever kind of error it was. Without the option the job is
    // thrown away.
    void failingPrintStep_data()
    {
        QTest::addColumn<bool>("skips");
        QTest::addColumn<bool>("otherError");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::newRow("skipped") << true << false << "Error : 482" << "The printer stopped.";
        QTest::newRow("not skipped") << false << false << "Error : 482" << "The printer stopped.";
        QTest::newRow("skipped, another kind of error") << true << true << "Error : 0" << "The printer driver stopped.";
        QTest::newRow("not skipped, another kind of error") << false << true << "Error : 0"
                                                            << "The printer driver stopped.";
    }
    void failingPrintStep()
    {
        QFETCH(bool, skips);
        QFETCH(bool, otherError);
        QFETCH(QString, title);
        QFETCH(QString, description);
        TestPage* page = openPage(QStringLiteral("number"), [skips](TestPage* p) {
            if (skips)
                p->skipFailedPrintSteps();
        });
        TypeIntoCell(page->grid, 3, 3, QStringLiteral("12.345"));
        page->failingPrintStep = true;
        page->otherError = otherError;
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        Click(page->cmdPrintPage);

        QVERIFY(!Printer::instance().JobActive());
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, title);
        QVERIFY(BoxSeam::shown().first().text.contains(description));
        QVERIFY(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmTestPage\r\nProcedure: Print Routine")));
        QCOMPARE(PrinterSeam::jobFiles().size(), skips ? 1 : 0);
        if (skips) {
            const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
            QCOMPARE(pages.size(), 1);
            QVERIFY(pages.first().contains(QStringLiteral("Campus EMIS NUMBER: 700400123")));
            QVERIFY(pages.first().contains(QStringLiteral("Test Page")));
            QVERIFY(pages.first().contains(QStringLiteral("12.345")));
        }
    }

    // The staff header: the first line at 140 twips across, with the staff
    // member's ID, the title at 500 as on every page.
    void staffPrintHeader()
    {
        TestPage* page = openPage(QStringLiteral("text"), [](TestPage* p) { p->setStaffPrintHeader(); });
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        Click(page->cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QString file = PrinterSeam::jobFiles().first();
        QVERIFY(PdfPages(file).value(0).contains(QStringLiteral("Campus EMIS NUMBER: 700400123 Staff ID: ") + Staff));
        // Both lines begin with one blank; 360 twips are 18 points.
        const QPointF header = PdfWordAt(file, QStringLiteral("Campus"));
        const QPointF title = PdfWordAt(file, QStringLiteral("Test"));
        QVERIFY(header.x() >= 0 && title.y() > header.y());
        QVERIFY2(qAbs(title.x() - header.x() - 18) <= 1, qPrintable(QString::number(title.x() - header.x())));
    }

    // The whole-record member of two staff members, driven as the full staff
    // survey print drives it (hidden, re-pointed and activated), is one job:
    // each record on a page of its own when it ends with a page break, both
    // on one page when it ends with nothing; no header, no job ended by it.
    // A second grid whose place is inside the first goes below it, as on
    // every printed page.
    void recordPrint_data()
    {
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<bool>("secondGrid");
        QTest::newRow("ends with a page break") << true << false;
        QTest::newRow("ends with nothing") << false << false;
        QTest::newRow("a second grid placed inside the first") << true << true;
    }
    void recordPrint()
    {
        QFETCH(bool, pageBreak);
        QFETCH(bool, secondGrid);
        const QString other = QStringLiteral("A1234567");
        Db().execute(QStringLiteral("INSERT INTO tbl_StaffQualificationType (CollegeEmisNumber, CampusEmisNumber, "
                                    "SurveyYear, IDNumber, qualificationTypeCD, tradedescription) VALUES "
                                    "(?, ?, 2012, ?, 1, 'Fitter'), (?, ?, 2012, ?, 6, 'Welder')"),
                     {College, Campus, Staff, College, Campus, other});
        TestPage* page = loadPage(QStringLiteral("text"), [pageBreak, secondGrid](TestPage* p) {
            QVector<PrintedGrid> grids{{p->grid, 300, 1200}};
            if (secondGrid) {
                SheetLayout L(2, 2);
                L.colWidths(1, {20, 20});
                L.cell(1, 1).text(QStringLiteral("Second grid"));
                L.cell(2, 2).text(QStringLiteral("Below"));
                auto* second = new GridSheet(QStringLiteral("gridSecond"), p);
                second->applyLayout(L);
                grids.append({second, 300, 1300});
            }
            p->setRecordPrint(grids, pageBreak);
        });
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        PrinterDialog cd1;
        cd1.ShowPrinterDialog();
        for (const QString& staff : {Staff, other}) {
            page->staffId = staff;
            page->Form_Activate();
            page->PrintRecord();
            QVERIFY(Printer::instance().JobActive());
        }
        Printer::instance().EndPrintJob();
        QVERIFY(!page->isVisible());
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(pages.size(), pageBreak ? 2 : 1);
        QVERIFY(pages.first().contains(QStringLiteral("Fitter")));
        QCOMPARE(pages.last().contains(QStringLiteral("Fitter")), !pageBreak);
        QVERIFY(pages.last().contains(QStringLiteral("Welder")));
        QVERIFY(!pages.join(QString()).contains(QStringLiteral("EMIS")));
        if (secondGrid) {
            const QStringList faults = PrintedLayoutFaults(PrinterSeam::jobFiles().first(), {});
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
            QCOMPARE(pages.first().count(QStringLiteral("Second grid")), 1);
        }
    }

    // A frame button the page hides leaves no gap: the buttons below it move
    // up a slot of the panel (tops 285, 840, 1395 ... twips), TAB following.
    void hiddenButtonLeavesNoGap()
    {
        TestPage* page = openPage(QStringLiteral("number"), [](TestPage* p) { p->cmdPrevious->hide(); });
        QCOMPARE(page->cmdNext->y(), 840 / 15);
        QCOMPARE(page->cmdMenu->y(), 1395 / 15);
        QCOMPARE(page->cmdPrintPage->y(), 1965 / 15);
        page->cmdSave->setFocus();
        QCOMPARE(TabOrder(3), (QStringList{"cmdSave", "cmdNext", "cmdMenu", "cmdPrintPage"}));
        closePage(page);
    }

    // A page's own controls beside its grid, below it and in the button
    // panel: placed there, named for assistive technology, visited by TAB in
    // the order of the layout, and working from the keyboard.
    void ownControls()
    {
        Chain::RegisterWindow<OtherWindow>();
        TestPage* page = openPage(QStringLiteral("number"), [](TestPage* p) {
            auto* frame = new QGroupBox(QStringLiteral("Occupational Qualifications"));
            frame->setObjectName(QStringLiteral("Frame1"));
            auto* combo = new QComboBox(frame);
            combo->setObjectName(QStringLiteral("cboSelect"));
            auto* line = new QLineEdit(frame);
            line->setObjectName(QStringLiteral("txtRow"));
            auto* inFrame = new QVBoxLayout(frame);
            inFrame->addWidget(combo);
            inFrame->addWidget(line);
            p->addControlsBeside(p->grid, {frame});

            auto* label = new QLabel(QStringLiteral("Section 4: "));
            label->setObjectName(QStringLiteral("Label3"));
            auto* staff = new QPushButton(QStringLiteral(" Individual staff pages"));
            staff->setObjectName(QStringLiteral("cmdStaff"));
            p->addControls({label, staff});
            p->leaveBy(staff, QStringLiteral("OtherWindow"));

            auto* forward = new QPushButton(QStringLiteral("Next"));
            forward->setObjectName(QStringLiteral("cmdForward"));
            p->addToPanel(forward);
            p->cmdMenu->setText(QStringLiteral("Main Menu"));
        });
        // A frame button captioned the page's way goes by that caption.
        QCOMPARE(QAccessible::queryAccessibleInterface(page->cmdMenu)->text(QAccessible::Name), page->cmdMenu->text());
        QPointer<TestPage> guard(page);
        const QStringList names{"Frame1", "cboSelect", "txtRow", "Label3", "cmdStaff", "cmdForward"};
        QHash<QString, QWidget*> byName;
        for (QWidget* control : page->findChildren<QWidget*>())
            if (names.contains(control->objectName()))
                byName.insert(control->objectName(), control);
        QCOMPARE(byName.size(), names.size());
        for (const QString& name : names)
            QVERIFY(QAccessible::queryAccessibleInterface(byName.value(name))->text(QAccessible::Name) != name);

        auto rect = [page](QWidget* w) { return QRect(w->mapTo(page, QPoint()), w->size()); };
        const QRect grid = rect(page->grid);
        QVERIFY(rect(byName["Frame1"]).left() > grid.right());
        QCOMPARE(rect(byName["Frame1"]).top(), grid.top());
        QVERIFY(rect(byName["cmdStaff"]).top() > grid.bottom());
        QVERIFY(rect(byName["cmdStaff"]).left() > rect(byName["Label3"]).right());
        QCOMPARE(rect(byName["cmdForward"]).left(), rect(page->cmdPrintPage).left());
        QCOMPARE(rect(byName["cmdForward"]).top(), rect(page->cmdPrintPage).top() + 555 / 15);
        QVERIFY(rect(page->lblTab).top() > rect(byName["cmdForward"]).bottom());

        page->grid->setFocus();
        const QStringList order{"gridTest", "cboSelect",   "txtRow",  "cmdStaff",     "cmdSave", "cmdNext",
                                "cmdPrevious", "cmdMenu", "cmdPrintPage", "cmdForward", "gridTest"};
        QCOMPARE(TabOrder(order.size() - 1), order);

        TypeIntoCell(page->grid, 2, 2, QStringLiteral("3"));
        for (int tabs = 0; tabs < order.size() && QApplication::focusWidget() != byName["cmdStaff"]; ++tabs)
            TabOrder(1);
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        QCOMPARE(QApplication::focusWidget(), byName["cmdStaff"]);
        BoxSeam::queueAnswer(MsgBox::Yes);
        QTest::keyClick(byName["cmdStaff"], Qt::Key_Return);
        QCOMPARE(BoxSeam::shown().size(), 1);  // through the guard
        QTRY_VERIFY(!guard);
        QVERIFY(Forms::find<OtherWindow>());
    }

    // A list whose rows appear on load shows them all, without a scroll bar
    // of its own, and the window grows with it as far as the screen allows.
    void growingGrid()
    {
        TestPage* page = openPage(QStringLiteral("list"), [](TestPage* p) { p->listRows = 5; });
        auto showsAll = [page] {
            const int rows = page->grid->verticalHeader()->length();
            return page->grid->viewport()->height() >= rows && !page->grid->verticalScrollBar()->isVisible();
        };
        QVERIFY(showsAll());
        const int rowHeight = page->grid->rowHeight(0);
        QCOMPARE(page->grid->verticalHeader()->length(), 5 * rowHeight);
        const int before = page->height();

        page->listRows = 40;
        page->Form_Activate();
        QCOMPARE(page->grid->verticalHeader()->length(), 40 * rowHeight);
        QVERIFY(showsAll());
        const int screen = QGuiApplication::primaryScreen()->availableSize().height();
        QTRY_VERIFY(page->height() > before);
        QVERIFY(page->height() <= screen);
        // The page area scrolls, when the screen is smaller than the list,
        // so far that its last row is reached.
        auto* area = page->findChild<QScrollArea*>(QStringLiteral("pageArea"));
        QVERIFY(area);
        area->ensureWidgetVisible(page->grid, 0, 0);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        const QPoint last = page->grid->viewport()->mapTo(area->viewport(), QPoint(0, 40 * rowHeight - 1));
        QVERIFY(area->viewport()->rect().contains(last));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestPageFrameOptions)
#include "tst_pageframeoptions.moc"
