// The hostels and accreditation page, driven through its window: the
// authorities' check boxes and their codes both ways, the hostel list and
// details with their own buttons and unsaved flag, leaving, and the print.
#include "PageTestSupport.h"
#include "PrintCheck.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmHostels.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

namespace {

// EMIS numbers of the test institutions: init opens College and Campus for every test, and
// OtherCampus holds rows that the page must neither show nor touch.
constexpr double College = 700100001;
constexpr double Campus = 700100002;
constexpr double OtherCampus = 700100003;

// Writes one accreditation row straight into the database, past the page, so a test can seed years
// and codes the page itself would never store, such as year 2011 or code 99.
void insertSeta(double campus, int year, int setaid)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_SETAAccreditation (CollegeEmisNumber, CampusEmisNumber, SurveyYear, "
                                "setaid) VALUES (?, ?, ?, ?)"),
                 {College, campus, year, setaid});
}

// The survey year is fixed at 2012, and the city is the name plus " town" ("Acacia" gets "Acacia
// town"), so a saved row shows whose details it took; the street is null unless given.
void insertHostel(const QString& name, double campus = Campus, const QVariant& street = QVariant())
{
    Db().execute(QStringLiteral("INSERT INTO tbl_Hostels (CollegeEmisNumber, CampusEmisNumber, SurveyYear, HostelName, "
                                "Physical_street, Physical_city) VALUES (?, ?, 2012, ?, ?, ?)"),
                 {College, campus, name, street, name + QStringLiteral(" town")});
}

// The stored columns of a campus's hostels in name order, so whole rows can be compared with
// QCOMPARE; index 1 is Physical_Building, which the tests use to see whether an edit was saved.
QList<QVariantList> hostels(double campus = Campus)
{
    return Rows(QStringLiteral("SELECT HostelName, Physical_Building, Physical_street, Physical_city, Physical_Code, "
                               "Telephone, GISLat, GISlong, SurveyYear FROM tbl_Hostels WHERE CampusEmisNumber = ? "
                               "ORDER BY HostelName"),
                {campus});
}

// Reads column 1 of every grid row, blank rows included: a five-row list holding only "Aloe" gives
// "Aloe" and four empty strings.
QStringList listed(const frmHostels& page)
{
    QStringList names;
    for (int row = 1; row <= page.gridhostels->RowCount(); ++row)
        names << page.gridhostels->GetCellText(1, row);
    return names;
}

// A click on the list row that shows `name`.
void pick(frmHostels& page, const QString& name)
{
    // indexOf gives -1 for a name not listed, so row becomes 0 and the check below fails; QVERIFY
    // then returns from this helper only, and the calling test goes on.
    const int row = int(listed(page).indexOf(name)) + 1;
    QVERIFY(row > 0);
    ClickCell(page.gridhostels, 1, row);
}

} // namespace

// Each test, and each data row, runs against its own institution folder, made in init and dropped
// in cleanup.
class TestFrmHostels : public QObject {
    Q_OBJECT
private slots:
    // The folder comes first, so the institution is in place before the pages are registered.
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, Campus);
        RegisterPages();
    }
    void cleanup() { mFolder.reset(); }

    // The rule both ways: each code 1 to 21 has its check box with its name
    // on its left, every open cell is one of them, nothing outside 1-21.
    void setaCodesAndCells()
    {
        // Forms::get is enough here: the check reads the grid's layout and lock state without
        // showing the window.
        frmHostels& page = Forms::get<frmHostels>();
        GridSheet* grid = page.gridSETA;
        QSet<int> boxes;
        // For each code, CellFor and CodesAt must invert each other, and the cell just left of the
        // box must show the authority's name at index setaid - 1.
        for (int setaid = 1; setaid <= 21; ++setaid) {
            const std::optional<GridCell> cell = frmHostels::CellFor({setaid});
            QVERIFY(cell);
            QCOMPARE(frmHostels::CodesAt(*cell), Codes{setaid});
            QCOMPARE(grid->GetCellText(cell->col - 1, cell->row), frmHostels::Setas().at(setaid - 1));
            // Packs a cell into one int as col * 100 + row (column 3, row 7 gives 307); this is
            // unique while rows stay below 100.
            boxes.insert(cell->col * 100 + cell->row);
        }
        QCOMPARE(frmHostels::Setas().size(), 21);
        // Zero, 22, a negative code, an empty list and a repeated code all have no cell.
        for (const Codes& out : QList<Codes>{{0}, {22}, {-1}, {}, {1, 1}})
            QVERIFY(!frmHostels::CellFor(out));
        for (int row = 1; row <= grid->maxRows(); ++row)
            for (int col = 1; col <= grid->maxCols(); ++col) {
                // Merged cells are skipped; the span queries take zero-based indexes, hence row -
                // 1 and col - 1.
                if (grid->columnSpan(row - 1, col - 1) == 1 && grid->rowSpan(row - 1, col - 1) == 1) {
                    // CellLocked reports the cursor cell, so the cursor is moved first; a cell is
                    // open exactly when it is one of the 21 boxes.
                    grid->CursorCol(col);
                    grid->CursorRow(row);
                    QCOMPARE(!grid->CellLocked(), boxes.contains(col * 100 + row));
                }
            }
    }

    // Ticks stored as codes with the year 2012 whatever the survey year;
    // every earlier row of the institution goes, another campus's stays.
    void setasStoredAsCodes()
    {
        // Code 5 from an earlier year, an out-of-range code 99 and another campus's code 3, with
        // the run's survey year set to 2013.
        insertSeta(Campus, 2011, 5);
        insertSeta(Campus, 2012, 99);
        insertSeta(OtherCampus, 2012, 3);
        UseInstitution(College, Campus, 2013);
        frmHostels& page = Forms::show<frmHostels>();
        const GridCell chieta = *frmHostels::CellFor({5});
        // The 2011 row still shows as a tick ("1"), so loading does not filter by year.
        QCOMPARE(page.gridSETA->GetCellText(chieta.col, chieta.row), QStringLiteral("1"));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        // Clicks toggle: codes 1, 20 and 21 become ticked, and the last click unticks the 5 that
        // was loaded, which the stored rows below confirm.
        for (int setaid : {1, 20, 21, 5}) {
            const GridCell cell = *frmHostels::CellFor({setaid});
            ClickCell(page.gridSETA, cell.col, cell.row);
        }
        // Ticking marks only the page's own Save as unsaved; the hostel details keep their own
        // flag.
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(BackColour(page.cmdSaveHostel), ButtonFaceColour);
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        // After the save, only the new ticks remain, each stored with year 2012; the 2011 row and
        // code 99 are gone.
        QCOMPARE(Rows(QStringLiteral("SELECT setaid, SurveyYear FROM tbl_SETAAccreditation WHERE CampusEmisNumber = ? "
                                     "ORDER BY setaid"),
                      {Campus}),
                 (QList<QVariantList>{{1, 2012}, {20, 2012}, {21, 2012}}));
        // Rows of another campus are left as they were.
        QCOMPARE(Rows(QStringLiteral("SELECT setaid FROM tbl_SETAAccreditation WHERE CampusEmisNumber = ?"),
                      {OtherCampus}),
                 QList<QVariantList>{{3}});
    }

    // Add, save (insert), pick, change, save (update), delete with its warning.
    void hostelAddUpdateDelete()
    {
        // A hostel of the same name at another campus must not clash with the insert or be touched
        // by the later update and delete.
        insertHostel(QStringLiteral("Jacaranda"), OtherCampus);  // the same name at another campus
        frmHostels& page = Forms::show<frmHostels>();
        QVERIFY(WaitActive(&page));
        Click(page.cmdAdd);
        // Detail cells in column 4: row 2 name, 5 street number, 6 street name, 7 city, 11
        // latitude; (7, 7) is the postal code.
        TypeIntoCell(page.gridGeneralInfo, 4, 2, QStringLiteral("Jacaranda"));
        TypeIntoCell(page.gridGeneralInfo, 4, 5, QStringLiteral("12"));
        TypeIntoCell(page.gridGeneralInfo, 4, 6, QStringLiteral("Queen's Road"));
        TypeIntoCell(page.gridGeneralInfo, 4, 7, QStringLiteral("worcester"));
        TypeIntoCell(page.gridGeneralInfo, 7, 7, QStringLiteral("0157"));
        TypeIntoCell(page.gridGeneralInfo, 4, 11, QStringLiteral("-33.64"));
        QCOMPARE(BackColour(page.cmdSaveHostel), UnsavedYellow);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        Click(page.cmdSaveHostel);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page.cmdSaveHostel), ButtonFaceColour);
        // Storage joins number and street with a blank and upper-cases the city; the cells left
        // empty are stored as empty text.
        QCOMPARE(hostels(), (QList<QVariantList>{{"Jacaranda", "", "12 Queen's Road", "WORCESTER", "0157", "", "-33.64",
                                                  "", 2012}}));
        QCOMPARE(listed(page).first(), QStringLiteral("Jacaranda"));

        // Add clears every detail cell listed by Details, so a later pick has to refill them.
        Click(page.cmdAdd);  // empties the details
        for (const RowCell& detail : frmHostels::Details())
            QCOMPARE(page.gridGeneralInfo->GetCellText(detail.cell.col, detail.cell.row), QString());
        // A pick reloads the stored row, splitting "12 Queen's Road" back into number and street.
        pick(page, QStringLiteral("Jacaranda"));
        QCOMPARE(page.gridGeneralInfo->GetCellText(4, 6), QStringLiteral("Queen's Road"));
        QCOMPARE(page.gridGeneralInfo->GetCellText(4, 11), QStringLiteral("-33.64"));
        // A changed building under the same name is an update: one row, holding the new value.
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block B"));
        Click(page.cmdSaveHostel);
        QCOMPARE(hostels().size(), 1);
        QCOMPARE(hostels().first().at(1), QVariant(QStringLiteral("Block B")));

        // A renamed hostel is stored as a new one.
        TypeIntoCell(page.gridGeneralInfo, 4, 2, QStringLiteral("Kiepersol"));
        Click(page.cmdSaveHostel);
        QCOMPARE(listed(page).mid(0, 3), (QStringList{"Jacaranda", "Kiepersol", ""}));
        QCOMPARE(page.gridGeneralInfo->GetCellText(4, 2), QStringLiteral("Kiepersol"));  // the details stay

        // Delete asks first; No keeps it, Yes removes only this campus's row.
        pick(page, QStringLiteral("Jacaranda"));
        BoxSeam::queueAnswer(MsgBox::No);
        Click(page.cmdDelete);
        QCOMPARE(BoxSeam::shown().last().text, QStringLiteral("You will not be able to reverse this action. Are you "
                                                              "sure you want to delete Jacaranda?"));
        QCOMPARE(BoxSeam::shown().last().title, QStringLiteral("User Warning"));
        QCOMPARE(hostels().size(), 2);
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(page.cmdDelete);
        QCOMPARE(hostels().size(), 1);
        QCOMPARE(hostels(OtherCampus).size(), 1);
        QCOMPARE(listed(page).first(), QStringLiteral("Kiepersol"));

        // The page's own hostel writes are no other user's change to the ticks.
        const GridCell mqa = *frmHostels::CellFor({16});
        ClickCell(page.gridSETA, mqa.col, mqa.row);
        BoxSeam::clear();
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(Rows(QStringLiteral("SELECT setaid FROM tbl_SETAAccreditation")), QList<QVariantList>{{16}});
    }

    // Delete acts on the hostel the details show, which the list keeps
    // picked after every reload (a save, a switch to another window and
    // back, a pick the user takes back).
    void deleteActsOnTheHostelShown()
    {
        // Three hostels, so after a save and a reload Baobab sits in the middle at row 2.
        insertHostel(QStringLiteral("Acacia"));
        insertHostel(QStringLiteral("Baobab"));
        insertHostel(QStringLiteral("Cedar"));
        frmHostels& page = Forms::show<frmHostels>();
        QVERIFY(WaitActive(&page));
        pick(page, QStringLiteral("Baobab"));
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block B"));
        Click(page.cmdSaveHostel);
        // The save reloads the list, and Baobab stays picked at row 2.
        QCOMPARE(page.gridhostels->SelectedRow(), 2);
        // The user moves on to the authorities: keeping the pick after a
        // switch leaves the focus there.
        const std::optional<GridCell> seta = frmHostels::CellFor({5});
        QVERIFY(seta);
        // Clicking the name cell, one column left of the box, moves the focus to the authorities
        // grid without changing a tick.
        ClickCell(page.gridSETA, seta->col - 1, seta->row);
        QTRY_COMPARE(QApplication::focusWidget(), page.gridSETA);
        // Switching away and back activates the page again, which reloads the list; both the pick
        // and the focus must survive this.
        QVERIFY(SwitchAwayAndBack(&page));
        QCOMPARE(page.gridhostels->SelectedRow(), 2);
        QTRY_COMPARE(QApplication::focusWidget(), page.gridSETA);
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block C"));
        // No to the unsaved-data question cancels the pick, so Baobab, not Cedar, stays selected.
        BoxSeam::queueAnswer(MsgBox::No);
        pick(page, QStringLiteral("Cedar"));  // the unsaved details are kept
        QCOMPARE(page.gridhostels->SelectedRow(), 2);

        BoxSeam::clear();
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(page.cmdDelete);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("You will not be able to reverse this action. Are you sure "
                                                          "you want to delete Baobab?")});
        QCOMPARE(Rows(QStringLiteral("SELECT HostelName FROM tbl_Hostels ORDER BY HostelName")),
                 (QList<QVariantList>{{"Acacia"}, {"Cedar"}}));
        // After the delete nothing is picked, so a second delete asks for a pick instead of
        // removing another hostel.
        QCOMPARE(page.gridhostels->SelectedRow(), 0);
        BoxSeam::clear();
        Click(page.cmdDelete);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please click on a hostel name to delete")});
    }

    // A save with no name is refused and stays unsaved; row 3 of an empty list is blank, so Delete
    // still has no hostel to act on.
    void hostelRefusals()
    {
        frmHostels& page = Forms::show<frmHostels>();
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block B"));
        Click(page.cmdSaveHostel);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().text, QStringLiteral("You must enter the name of the hostel to save data"));
        QVERIFY(hostels().isEmpty());
        QCOMPARE(BackColour(page.cmdSaveHostel), UnsavedYellow);
        ClickCell(page.gridhostels, 1, 3);
        Click(page.cmdDelete);
        QCOMPARE(BoxSeam::shown().last().text, QStringLiteral("Please click on a hostel name to delete"));
    }

    // Details edited, their hostel deleted, then saved under a name: the
    // same name stores the hostel again, a name the list held before the
    // edit updates that hostel (as this page last saved it), and a name
    // another program stored since the edit began is refused and writes
    // nothing.
    void detailsSavedAfterTheirHostelIsDeleted_data()
    {
        // The name the orphaned details are saved under, and what the save must do with it.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("the same name") << "Acacia" << "inserted";
        QTest::newRow("a name listed before the edit") << "Baobab" << "updated";
        QTest::newRow("a name another program added meanwhile") << "Cedar" << "refused";
    }
    // Baobab is saved through the page, so the page knows its stored state. Acacia is then edited,
    // Cedar is added behind the page's back, and Acacia is deleted with its details still unsaved.
    void detailsSavedAfterTheirHostelIsDeleted()
    {
        QFETCH(QString, name);
        QFETCH(QString, outcome);
        insertHostel(QStringLiteral("Acacia"));
        insertHostel(QStringLiteral("Baobab"));
        frmHostels& page = Forms::show<frmHostels>();
        QVERIFY(WaitActive(&page));
        pick(page, QStringLiteral("Baobab"));
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block A"));
        Click(page.cmdSaveHostel);
        pick(page, QStringLiteral("Acacia"));
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block B"));
        insertHostel(QStringLiteral("Cedar"));  // another program
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(page.cmdDelete);
        // Baobab and Cedar remain, and the edit to the deleted Acacia is still flagged unsaved.
        QCOMPARE(hostels().size(), 2);
        QCOMPARE(BackColour(page.cmdSaveHostel), UnsavedYellow);
        BoxSeam::clear();
        const QList<QVariantList> before = hostels();
        // The name cell still reads "Acacia" from the pick, so it is retyped only for the other
        // rows.
        if (name != QLatin1String("Acacia"))
            TypeIntoCell(page.gridGeneralInfo, 4, 2, name);
        Click(page.cmdSaveHostel);
        // Acacia's city ("Acacia town") went along with the details, so the row stored under the
        // chosen name shows that they came from this edit.
        const QList<QVariantList> saved =
            Rows(QStringLiteral("SELECT Physical_Building, Physical_city FROM tbl_Hostels WHERE HostelName = ?"), {name});
        // Refused: the conflict text is shown, no row changes, and the details stay unsaved.
        if (outcome == QLatin1String("refused")) {
            QCOMPARE(ShownTexts(), QStringList{PageFrame::ChangedByAnotherUserText()});
            QCOMPARE(hostels(), before);
            QCOMPARE(BackColour(page.cmdSaveHostel), UnsavedYellow);
        } else {
            QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
            // Inserting adds Acacia back as a row; updating overwrites Baobab's row, keeping the
            // count at two.
            QCOMPARE(hostels().size(), before.size() + (outcome == QLatin1String("inserted") ? 1 : 0));
            QCOMPARE(saved, (QList<QVariantList>{{QStringLiteral("Block B"), QStringLiteral("Acacia town")}}));
            QCOMPARE(BackColour(page.cmdSaveHostel), ButtonFaceColour);
        }
    }

    // The street split, as on the general-information page.
    void hostelStreet_data()
    {
        // The stored street splits at its first blank: "12A 3 Long Street" gives "12A" and "3 Long
        // Street"; with no blank all of it is the street name, and null leaves both cells empty.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("number and name") << QVariant("12A 3 Long Street") << "12A" << "3 Long Street";
        QTest::newRow("no blank") << QVariant("Voortrekkerweg") << "" << "Voortrekkerweg";
        QTest::newRow("null") << QVariant() << "" << "";
    }
    void hostelStreet()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, number);
        QFETCH(QString, name);
        insertHostel(QStringLiteral("Protea"), Campus, stored);
        // Aloe is picked first so its "7" and "Stale Street" would stay visible if Protea's pick
        // failed to overwrite every cell.
        insertHostel(QStringLiteral("Aloe"), Campus, QStringLiteral("7 Stale Street"));
        frmHostels& page = Forms::show<frmHostels>();
        QVERIFY(WaitActive(&page));
        pick(page, QStringLiteral("Aloe"));
        pick(page, QStringLiteral("Protea"));
        QCOMPARE(page.gridGeneralInfo->GetCellText(4, 5), number);
        QCOMPARE(page.gridGeneralInfo->GetCellText(4, 6), name);
        QCOMPARE(page.gridGeneralInfo->GetCellText(4, 7), QStringLiteral("Protea town"));
    }

    // Unsaved hostel details: leaving, picking another hostel and Add ask
    // the unsaved-data question first; No keeps everything as it was.
    void unsavedDetailsAsk_data()
    {
        // Ten rows: each of the three leaving buttons, a pick and Add, each answered No and Yes.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        for (const char* action : {"cmdNext", "cmdPrevious", "cmdMenu", "pick", "cmdAdd"}) {
            QTest::newRow((QByteArray(action) + ", no").constData()) << QString::fromLatin1(action) << int(MsgBox::No);
            QTest::newRow((QByteArray(action) + ", yes").constData()) << QString::fromLatin1(action) << int(MsgBox::Yes);
        }
    }
    void unsavedDetailsAsk()
    {
        QFETCH(QString, action);
        QFETCH(int, answer);
        insertHostel(QStringLiteral("Aloe"));
        insertHostel(QStringLiteral("Protea"));
        frmHostels& page = Forms::show<frmHostels>();
        // The QPointer turns null once the page is destroyed, which shows that a leaving button
        // closed it.
        QPointer<frmHostels> guard(&page);
        QVERIFY(WaitActive(&page));
        pick(page, QStringLiteral("Aloe"));
        QVERIFY(BoxSeam::shown().isEmpty());  // nothing unsaved yet: no question
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block C"));
        // A detail edit leaves the authorities' Save unmarked, so the question below comes only
        // from the hostel details.
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);

        BoxSeam::queueAnswer(answer);
        if (action == QLatin1String("pick"))
            pick(page, QStringLiteral("Protea"));
        else
            Click(page.findChild<QPushButton*>(action));
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("Data has NOT been Saved"));
        QCOMPARE(BoxSeam::shown().first().text,
                 QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?"));
        // No: the page stays open with Aloe and its unsaved building, still flagged.
        if (answer == MsgBox::No) {
            QVERIFY(page.isVisible());
            QCOMPARE(page.gridGeneralInfo->GetCellText(4, 4), QStringLiteral("Block C"));
            QCOMPARE(page.gridGeneralInfo->GetCellText(4, 2), QStringLiteral("Aloe"));
            QCOMPARE(BackColour(page.cmdSaveHostel), UnsavedYellow);
        } else if (action.startsWith(QLatin1String("cmd")) && action != QLatin1String("cmdAdd")) {
            QTRY_VERIFY(!guard);
        } else {
            QCOMPARE(page.gridGeneralInfo->GetCellText(4, 4), QString());  // emptied before the other hostel
            QCOMPARE(page.gridGeneralInfo->GetCellText(4, 2), action == QLatin1String("pick") ? "Protea" : "");
            QCOMPARE(BackColour(page.cmdSaveHostel), ButtonFaceColour);
        }
        // Aloe comes first in name order, and its building is still empty, so no answer saved the
        // edit.
        QVERIFY(hostels().at(0).at(1).toString().isEmpty());  // nothing saved on the way
    }

    // Activated for another institution, nothing of the first stays: not
    // its ticks, its hostels, nor unsaved details that Save Hostel
    // Information would otherwise store for the other.
    void anotherInstitutionShowsNothingOfTheFirst()
    {
        // One hostel, one tick and an unsaved edit, all belonging to the first institution.
        insertHostel(QStringLiteral("Aloe"));
        insertSeta(Campus, 2012, 4);
        frmHostels& page = Forms::show<frmHostels>();
        QVERIFY(WaitActive(&page));
        pick(page, QStringLiteral("Aloe"));
        TypeIntoCell(page.gridGeneralInfo, 4, 4, QStringLiteral("Block C"));
        // The run changes to another campus and the page is activated again by hand.
        UseInstitution(College, OtherCampus);
        page.Form_Activate();
        for (const RowCell& detail : frmHostels::Details())
            QCOMPARE(page.gridGeneralInfo->GetCellText(detail.cell.col, detail.cell.row), QString());
        // The list keeps five rows even with no hostel, all of them blank here.
        QCOMPARE(listed(page), (QStringList{"", "", "", "", ""}));
        const GridCell cell = *frmHostels::CellFor({4});
        QCOMPARE(page.gridSETA->GetCellText(cell.col, cell.row), QString());
        QCOMPARE(BackColour(page.cmdSaveHostel), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());
        // Delete offers no hostel of the first institution.
        Click(page.cmdDelete);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please click on a hostel name to delete")});
    }

    // Leaving with everything saved asks nothing and leads along the chain.
    void leavesAlongTheChain()
    {
        // Nothing is unsaved, so Previous leaves without a question and opens frmPage2.
        frmHostels& page = Forms::show<frmHostels>();
        QCOMPARE(page.windowTitle(), QStringLiteral("Hostel Accommodation"));
        Click(page.cmdPrevious);
        QVERIFY(BoxSeam::shown().isEmpty());
        QTRY_VERIFY(ShownWindow(QStringLiteral("frmPage2")));
    }

    // Every hostel of the institution is listed, in name order without
    // regard to case, however many there are.
    void listHoldsEveryHostel()
    {
        // Mixed case checks that the sort ignores case: "baobab" falls between "Aloe" and
        // "Jacaranda".
        const QStringList names{"protea", "Aloe", "Wag-'n-bietjie", "baobab", "Kiepersol", "Jacaranda", "marula"};
        for (const QString& name : names)
            insertHostel(name);
        insertHostel(QStringLiteral("Acacia"), OtherCampus);
        frmHostels& page = Forms::show<frmHostels>();
        QCOMPARE(listed(page), (QStringList{"Aloe", "baobab", "Jacaranda", "Kiepersol", "marula", "protea",
                                            "Wag-'n-bietjie"}));
        // Rows are deleted directly, and activating again must shrink the list to Aloe and four
        // blank rows.
        Db().execute(QStringLiteral("DELETE FROM tbl_Hostels WHERE HostelName <> 'Aloe'"));
        page.Form_Activate();
        QCOMPARE(listed(page), (QStringList{"Aloe", "", "", "", ""}));
    }

    // The print: header, title, every hostel and every authority with its
    // tick, the authorities below the last hostel.
    void printed_data()
    {
        // How many hostels to store, and how many sheets the print must take.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("sheets");
        QTest::newRow("two hostels") << 2 << 1;
        QTest::newRow("a list reaching past the authorities' place") << 16 << 1;
        QTest::newRow("the authorities on a sheet of their own") << 60 << 2;
        QTest::newRow("a list over two sheets") << 90 << 2;
    }
    void printed()
    {
        QFETCH(int, count);
        QFETCH(int, sheets);
        // Names are padded to two digits ("Hostel01") so no name is contained in another, as
        // "Hostel1" would be in "Hostel10".
        for (int i = 1; i <= count; ++i)
            insertHostel(QStringLiteral("Hostel%1").arg(i, 2, 10, QLatin1Char('0')));
        // One stored tick, so the printed authorities carry an X.
        insertSeta(Campus, 2012, 21);
        frmHostels& page = Forms::get<frmHostels>();
        page.Form_Activate();
        // Printpage is called directly, not through a button, so the printer dialog is answered
        // and shown here first, and the job is written to a file.
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        PrinterDialog dialog;
        dialog.ShowPrinterDialog();
        QVERIFY(page.Printpage());
        QVERIFY(BoxSeam::shown().isEmpty());
        const QString file = PrinterSeam::jobFiles().value(0);
        const QStringList pages = PdfPages(file);
        QCOMPARE(pages.size(), sheets);
        const QString printed = pages.join(QLatin1Char('\n'));
        QVERIFY(printed.contains(QStringLiteral("EMIS NUMBER: 700100002")));
        QVERIFY(printed.contains(QStringLiteral("Hostel and SETA Information")));
        for (int i = 1; i <= count; ++i)
            QVERIFY(printed.contains(QStringLiteral("Hostel%1").arg(i, 2, 10, QLatin1Char('0'))));
        // The authorities whole, on one sheet, from their heading on.
        QVERIFY(pages.last().contains(QStringLiteral("Select the SETAS")));
        for (const QString& seta : frmHostels::Setas())
            QVERIFY2(pages.last().contains(seta), qPrintable(seta));
        QVERIFY(!printed.contains(QStringLiteral("GIS Latitude")));  // the details are not printed
        // On the last sheet, below the last hostel where the list ends on it.
        const QString last = QStringLiteral("Hostel%1").arg(count, 2, 10, QLatin1Char('0'));
        // When the list ends on the last sheet, the "1.16" text must lie below the last hostel.
        const double lastHostel = PdfWordAt(file, last).y();
        QVERIFY(pages.last().contains(QStringLiteral("1.16")));
        if (pages.last().contains(last))
            QVERIFY(lastHostel > 0 && PdfWordAt(file, QStringLiteral("1.16")).y() > lastHostel);
        // Only the page header and title may stand outside the grids.
        const QStringList faults =
            PrintedLayoutFaults(file, {QStringLiteral("EMIS NUMBER: 700100002"), QStringLiteral("Hostel and SETA Information")});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The text after "W&R-SETA" up to the line end is that authority's printed row, which must
        // hold the X.
        const QString tickRow = printed.section(QStringLiteral("W&R-SETA"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(tickRow.contains(QLatin1Char('X')), qPrintable(tickRow));
    }

private:
    // The test institution's folder, which also receives the print jobs' files.
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmHostels)
#include "tst_frmhostels.moc"
