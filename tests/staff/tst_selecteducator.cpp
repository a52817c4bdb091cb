// The staff list, driven through its window: the campus's staff in surname
// order, adding by ID, removing from this campus only, a list longer than
// its 200 rows, its print, and how it opens and re-points the staff pages.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/SharedControls.h"
#include "shell/windows/frmMainMenu.h"
#include "pages/Chain.h"
#include "staff/StaffPage.h"
#include "staff/frmEducatorData.h"
#include "staff/frmSelectEducator.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;
constexpr double OtherCollege = 700500100;
constexpr double OtherCampus = 700400124;

QStringList listedIds(frmSelectEducator& list)
{
    QStringList ids;
    for (int row = 1; row <= list.txtNumber->text().toInt(); ++row)
        ids << list.gridEducator->GetCellText(2, row);
    return ids;
}

QList<QVariantList> staffRows(const QString& id)
{
    return Rows(QStringLiteral("SELECT CollegeEmisNumber, CampusEmisNumber, Surname FROM tbl_StaffDetail "
                               "WHERE IDNumber = ? ORDER BY CollegeEmisNumber, CampusEmisNumber"),
                {id});
}

// Every answer the details page requires, typed as a user does, with this surname.
void typeRequiredAnswers(frmEducatorData* page, const QString& surname)
{
    const QList<QPair<GridCell, QString>> answers{{{4, 3}, "A"},          {{6, 3}, surname}, {{2, 3}, "MS"},
                                                  {{4, 6}, "2"},          {{7, 1}, "2"},     {{7, 2}, "1"},
                                                  {{2, 9}, "1980/05/17"}, {{7, 5}, "2"},     {{7, 18}, "1"},
                                                  {{7, 12}, "7"}};
    for (const auto& answer : answers)
        TypeIntoCell(page->gridgeneral, answer.first.col, answer.first.row, answer.second);
}

// Two staff members of this campus, 1001 ALPHA and 1002 BRAVO (rows 1 and 2).
void insertAlphaAndBravo()
{
    InsertStaffMember(College, Campus, QStringLiteral("1001"), QStringLiteral("ALPHA"));
    InsertStaffMember(College, Campus, QStringLiteral("1002"), QStringLiteral("BRAVO"));
}

}  // namespace

class TestSelectEducator : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<StaffFolder>(College, Campus); }
    void cleanup() { mFolder.reset(); }

    // Only this college's and campus's rows, by surname whatever the letter
    // case; the count box holds their number, the rows below stay hidden.
    void listsThisCampusInSurnameOrder()
    {
        InsertStaffMember(College, Campus, QStringLiteral("8001"), QStringLiteral("DLAMINI"), QStringLiteral("B"));
        InsertStaffMember(College, Campus, QStringLiteral("8002"), QStringLiteral("ADAMS"), QStringLiteral("C"));
        InsertStaffMember(College, Campus, QStringLiteral("8003"), QStringLiteral("mokoena"), QStringLiteral("D"));
        InsertStaffMember(0, Campus, QStringLiteral("8004"), QStringLiteral("BOTHA"));            // removed
        InsertStaffMember(College, OtherCampus, QStringLiteral("8005"), QStringLiteral("CELE"));  // another campus
        InsertStaffMember(OtherCollege, Campus, QStringLiteral("8006"), QStringLiteral("BEZUIDENHOUT"));
        frmSelectEducator& list = ShowStaffList();
        QCOMPARE(list.txtNumber->text(), QStringLiteral("3"));
        QCOMPARE(listedIds(list), (QStringList{QStringLiteral("8002"), QStringLiteral("8001"), QStringLiteral("8003")}));
        QCOMPARE(list.gridEducator->GetCellText(1, 1), QStringLiteral("ADAMS  C"));
        list.gridEducator->CursorRow(3);
        QVERIFY(!list.gridEducator->RowIsHidden());
        list.gridEducator->CursorRow(4);
        QVERIFY(list.gridEducator->RowIsHidden());
    }

    // Every staff member of a long list has a row that can be opened and
    // removed; the print has every row on as many pages as it needs and no
    // blank page.
    void longerThanTwoHundred()
    {
        for (int i = 1; i <= 205; ++i)
            InsertStaffMember(College, Campus, QStringLiteral("ID%1").arg(i, 3, 10, QLatin1Char('0')),
                              QStringLiteral("S%1").arg(i, 3, 10, QLatin1Char('0')));
        frmSelectEducator& list = ShowStaffList();
        QCOMPARE(list.txtNumber->text(), QStringLiteral("205"));
        PickStaffRow(list, 205);
        QCOMPARE(list.SelectedId(), QStringLiteral("ID205"));
        Click(list.cmdEdit);
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page);
        QCOMPARE(page->EducatorId, QStringLiteral("ID205"));
        QCOMPARE(page->gridgeneral->GetCellText(6, 3), QStringLiteral("S205"));
        page->close();

        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("list-%1.pdf")));
        QVERIFY(WaitActive(&list));
        Click(list.cmdPrint);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QVERIFY(pages.size() > 1);
        QVERIFY(pages.first().contains(QStringLiteral("Educator List")));
        const QString all = pages.join(QLatin1Char('\n'));
        for (int i = 1; i <= 205; ++i)
            QVERIFY2(all.count(QStringLiteral("ID%1").arg(i, 3, 10, QLatin1Char('0'))) == 1, qPrintable(QString::number(i)));
        // Each page has staff rows: none is blank.
        for (const QString& page : pages)
            QVERIFY2(page.contains(QRegularExpression(QStringLiteral("ID\\d{3}"))), qPrintable(page));
        QVERIFY(pages.last().contains(QStringLiteral("ID205")));

        QVERIFY(WaitActive(&list));
        PickStaffRow(list, 205);
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(list.cmdDelete);
        QCOMPARE(list.txtNumber->text(), QStringLiteral("204"));
        QCOMPARE(staffRows(QStringLiteral("ID205")).first().first().toInt(), 0);
    }

    // Removing asks first, clears the college number of this college's and
    // campus's row only (the same ID at another campus of this college and
    // at other colleges stays), and leaves nobody selected.
    void removeKeepsOtherCollegesRow()
    {
        InsertStaffMember(College, Campus, QStringLiteral("7702"), QStringLiteral("NKOSI"));
        InsertStaffMember(OtherCollege, OtherCampus, QStringLiteral("7702"), QStringLiteral("NKOSI"));
        InsertStaffMember(College, OtherCampus, QStringLiteral("7702"), QStringLiteral("NKOSI"));
        InsertStaffMember(OtherCollege, Campus, QStringLiteral("7702"), QStringLiteral("NKOSI"));
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        BoxSeam::queueAnswer(MsgBox::No);
        Click(list.cmdDelete);
        QCOMPARE(LastShownText(), QStringLiteral("Are you sure you want to remove 7702 from this campus?"));
        QCOMPARE(staffRows(QStringLiteral("7702")).first().first().toDouble(), College);

        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(list.cmdDelete);
        QCOMPARE(staffRows(QStringLiteral("7702")),
                 (QList<QVariantList>{{0, Campus, QStringLiteral("NKOSI")},
                                      {College, OtherCampus, QStringLiteral("NKOSI")},
                                      {OtherCollege, Campus, QStringLiteral("NKOSI")},
                                      {OtherCollege, OtherCampus, QStringLiteral("NKOSI")}}));
        QCOMPARE(list.txtNumber->text(), QStringLiteral("0"));
        Click(list.cmdEdit);
        QCOMPARE(LastShownText(), QStringLiteral("Please select a staff member to continue"));
    }

    // The typed ID decides the details page's mode: stored anywhere (in any
    // letter case, at another college, removed) opens it in Edit mode with
    // the stored details. Over the page open for another staff member, a new
    // one is saved as such: what the page read of the other is not what its
    // Save is checked against.
    void addNewStaffMember_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("overAnother");  // the page open for PILLAY first; then saved
        QTest::newRow("new") << "9001" << "New" << "" << false;
        QTest::newRow("other letter case") << "p12ab" << "Edit" << "PILLAY" << false;
        QTest::newRow("another college") << "7702" << "Edit" << "NKOSI" << false;
        QTest::newRow("removed") << "6603" << "Edit" << "BOTHA" << false;
        QTest::newRow("new, over the page open for another") << "9001" << "New" << "" << true;
    }
    void addNewStaffMember()
    {
        QFETCH(QString, typed);
        QFETCH(QString, mode);
        QFETCH(QString, surname);
        QFETCH(bool, overAnother);
        InsertStaffMember(College, Campus, QStringLiteral("P12AB"), QStringLiteral("PILLAY"));
        InsertStaffMember(OtherCollege, OtherCampus, QStringLiteral("7702"), QStringLiteral("NKOSI"));
        InsertStaffMember(0, Campus, QStringLiteral("6603"), QStringLiteral("BOTHA"));
        frmSelectEducator& list = ShowStaffList();
        if (overAnother) {
            PickStaffRow(list, 1);
            Click(list.cmdEdit);
            QVERIFY(Forms::find<frmEducatorData>() && WaitActive(Forms::find<frmEducatorData>()));
            QVERIFY(WaitActive(&list));
        }
        InputBoxSeam::setNextAnswer(typed);
        Click(list.cmdAddNew);
        QCOMPARE(InputBoxSeam::shown().last().prompt, QStringLiteral("Please enter the ID number of the Staff Member"));
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page);
        if (overAnother)
            QVERIFY(WaitActive(page));  // shown already: re-pointed as it becomes active
        QCOMPARE(page->FormMode, mode);
        QCOMPARE(page->EducatorId, typed);
        QCOMPARE(page->gridgeneral->GetCellText(6, 3), surname);
        QVERIFY(BoxSeam::shown().isEmpty());
        if (overAnother) {
            typeRequiredAnswers(page, QStringLiteral("NEW"));
            Click(page->cmdSave);
            QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
            QCOMPARE(staffRows(typed), (QList<QVariantList>{{College, Campus, QStringLiteral("NEW")}}));
        }
    }

    // A row the list shows from before another program changed the staff
    // member's ID, removed them or moved them to another campus (the ID
    // still stored) opens no page and removes nobody: the list says so and
    // shows what is stored now, with nobody picked.
    void staleRowOpensNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("change");  // what the other program does to 1001
        QTest::addColumn<QStringList>("listed");
        const QString changed = QStringLiteral("SET IDNumber = '1009'");
        const QStringList afterChange{QStringLiteral("1009"), QStringLiteral("1002")};
        QTest::newRow("details") << "cmdEdit" << "frmEducatorData" << changed << afterChange;
        QTest::newRow("4.25") << "cmdSpecialisation" << "frmLecQualifications1" << changed << afterChange;
        QTest::newRow("4.31") << "cmdLoad2" << "frmEducatorTeaching2" << changed << afterChange;
        // Removes nobody, and says so after its question.
        QTest::newRow("remove") << "cmdDelete" << QString() << changed << afterChange;
        const QStringList bravo{QStringLiteral("1002")};
        QTest::newRow("details, removed by them") << "cmdEdit" << "frmEducatorData" << "SET CollegeEmisNumber = 0"
                                                  << bravo;
        QTest::newRow("4.28, moved to another campus")
            << "cmdStaffteaching" << "frmEducatorTeaching1" << "SET CampusEmisNumber = CampusEmisNumber + 1" << bravo;
    }
    void staleRowOpensNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, change);
        QFETCH(QStringList, listed);
        insertAlphaAndBravo();
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        Db().execute(QStringLiteral("UPDATE tbl_StaffDetail ") + change + QStringLiteral(" WHERE IDNumber = '1001'"));
        if (page.isEmpty())
            BoxSeam::queueAnswer(MsgBox::Yes);
        Click(list.findChild<QPushButton*>(button));
        QCOMPARE(ShownTexts().mid(page.isEmpty() ? 1 : 0),
                 QStringList{StaffRecord::NoLongerListedText(QStringLiteral("1001"))});
        QVERIFY(page.isEmpty() || !StaffRecord::Find(page));
        QCOMPARE(listedIds(list), listed);
        QCOMPARE(list.SelectedId(), QString());
    }

    // Cancel, or an answer of blanks only: no staff member without an ID.
    void addWithoutAnId_data()
    {
        QTest::addColumn<QString>("answer");  // null: the input box is cancelled
        QTest::newRow("cancel") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void addWithoutAnId()
    {
        QFETCH(QString, answer);
        frmSelectEducator& list = ShowStaffList();
        if (answer.isNull())
            InputBoxSeam::setNextCancel();
        else
            InputBoxSeam::setNextAnswer(answer);
        Click(list.cmdAddNew);
        QCOMPARE(LastShownText(), QStringLiteral("You must enter an ID number to continue"));
        QVERIFY(!Forms::find<frmEducatorData>());
    }

    // An ID with an apostrophe is added, saved, listed and removed like any other.
    void apostropheInAnId()
    {
        const QString id = QStringLiteral("O'NEIL 77");
        frmSelectEducator& list = ShowStaffList();
        InputBoxSeam::setNextAnswer(id);
        Click(list.cmdAddNew);
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page && WaitActive(page));
        typeRequiredAnswers(page, QStringLiteral("ONEIL"));
        Click(page->cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(staffRows(id), (QList<QVariantList>{{College, Campus, QStringLiteral("ONEIL")}}));

        // Back on the list, which reloads.
        Click(page->cmdPrevious);
        QVERIFY(WaitActive(&list));
        QCOMPARE(listedIds(list), QStringList{id});
        PickStaffRow(list, 1);
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(list.cmdDelete);
        QCOMPARE(staffRows(id).first().first().toInt(), 0);
        QCOMPARE(list.txtNumber->text(), QStringLiteral("0"));
    }

    // A real box of the list's own (a question answered No) does not count as
    // coming back to the list: the staff member stays selected.
    void selectionSurvivesAMessageBox()
    {
        InsertStaffMember(College, Campus, QStringLiteral("5501"), QStringLiteral("MOLEFE"));
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        BoxSeam::setEnabled(false);
        WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });  // No, its default
        Click(list.cmdDelete);
        BoxSeam::setEnabled(true);
        QVERIFY(WaitActive(&list));
        QCOMPARE(list.SelectedId(), QStringLiteral("5501"));
        Click(list.cmdEdit);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(Forms::find<frmEducatorData>()->EducatorId, QStringLiteral("5501"));
    }

    // A page open for one staff member is re-pointed to another: with unsaved
    // edits its question comes first, and No keeps it as it was; Yes empties
    // it and loads the other staff member.
    void rePointingAnOpenPage()
    {
        insertAlphaAndBravo();
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 1);
        Click(list.cmdEdit);
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page && WaitActive(page));
        TypeIntoCell(page->gridgeneral, 7, 9, QStringLiteral("3"));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);

        QVERIFY(WaitActive(&list));
        PickStaffRow(list, 2);
        BoxSeam::queueAnswer(MsgBox::No);
        Click(list.cmdEdit);
        QCOMPARE(LastShownText(), QStringLiteral("You have not yet saved your data changes.\r\n"
                                                 "Are you sure you want to continue without saving?"));
        QCOMPARE(page->EducatorId, QStringLiteral("1001"));
        QCOMPARE(page->gridgeneral->GetCellText(7, 9), QStringLiteral("3"));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);

        QVERIFY(WaitActive(&list));
        PickStaffRow(list, 2);
        BoxSeam::queueAnswer(MsgBox::Yes);
        Click(list.cmdEdit);
        QCOMPARE(Forms::find<frmEducatorData>(), page);
        QTRY_COMPARE(page->gridgeneral->GetCellText(6, 3), QStringLiteral("BRAVO"));
        QCOMPARE(page->EducatorId, QStringLiteral("1002"));
        QCOMPARE(page->gridgeneral->GetCellText(7, 9), QString());
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QVERIFY(page->windowTitle().endsWith(QStringLiteral("-  ID number: 1002")));
    }

    // The way in from the boarders page's Next and the menu, and out again:
    // Previous Section to the boarders page, Main Menu to the menu in edit
    // mode; the list closes behind.
    void wayInAndOut()
    {
        QVERIFY(Chain::Show(QStringLiteral("frmPage13")));
        QWidget* boarders = ShownWindow(QStringLiteral("frmPage13"));
        QVERIFY(boarders && WaitActive(boarders));
        Click(boarders->findChild<QPushButton*>(QStringLiteral("cmdNext")));
        QTRY_VERIFY(ShownWindow(QStringLiteral("frmSelectEducator")));
        frmSelectEducator& list = ShowStaffList();
        Click(list.cmdPrevious);
        QTRY_VERIFY(ShownWindow(QStringLiteral("frmPage13")));
        QTRY_VERIFY(!Forms::find<frmSelectEducator>());

        frmMainMenu::EditMode = frmMainMenu::Add();
        Click(ShowStaffList().cmdMenu);
        QTRY_VERIFY(ShownWindow(QStringLiteral("frmMainMenu")));
        QCOMPARE(frmMainMenu::EditMode, frmMainMenu::Edit());
        QTRY_VERIFY(!Forms::find<frmSelectEducator>());
    }

    // Back from a staff member's pages the list still has them picked, so
    // a page button opens their next page at once; a staff member the list
    // no longer holds is picked no more.
    void pickKeptOnReturn()
    {
        insertAlphaAndBravo();
        frmSelectEducator& list = ShowStaffList();
        PickStaffRow(list, 2);
        Click(list.cmdEdit);
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page && WaitActive(page));
        Click(page->cmdPrevious);  // Staff List
        QVERIFY(WaitActive(&list));
        QCOMPARE(list.SelectedId(), QStringLiteral("1002"));
        QCOMPARE(list.gridEducator->SelectedRow(), 2);  // the picked row shows
        // Keeping the pick after a switch leaves the focus where the user
        // left it.
        list.gridEducator->setFocus();
        QTest::keyClick(list.gridEducator, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && focused != list.gridEducator);
        QVERIFY(SwitchAwayAndBack(&list));
        QTRY_COMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(list.SelectedId(), QStringLiteral("1002"));
        QCOMPARE(list.gridEducator->SelectedRow(), 2);
        Click(list.cmdSpecialisation);
        QVERIFY(BoxSeam::shown().isEmpty());
        StaffPage* qualifications = StaffRecord::Find(QStringLiteral("frmLecQualifications1"));
        QVERIFY(qualifications && WaitActive(qualifications));
        QCOMPARE(qualifications->EducatorId, QStringLiteral("1002"));

        // Removed meanwhile (by another program): nobody is picked.
        Db().execute(QStringLiteral("UPDATE tbl_StaffDetail SET CollegeEmisNumber = 0 WHERE IDNumber = '1002'"));
        qualifications->close();
        QVERIFY(WaitActive(&list));
        QVERIFY(list.SelectedId().isEmpty());
        Click(list.cmdEdit);
        QCOMPARE(LastShownText(), QStringLiteral("Please select a staff member to continue"));
    }

    // Enter or a double-click on a row opens that staff member's record, as
    // "View/Update General Details" does.
    // On the screen the list gives the width it has to spare to the columns
    // whose texts it would cut: on a window as wide as a 1366x768 screen an
    // 18-character passport number and a long name show whole; a text longer
    // than the room there is ends in an ellipsis (its tooltip shows the whole).
    void textsShowWholeWhereThereIsRoom_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("whole");
        QTest::newRow("18-character passport number") << "AB1234567890123456" << "ADAMS" << 2 << true;
        QTest::newRow("long name") << "1001" << "MOKOENA-VAN DER WESTHUIZEN" << 1 << true;
        QTest::newRow("name longer than the room")
            << "1001" << QStringLiteral("VAN DER WESTHUIZEN ").repeated(12) << 1 << false;
    }
    void textsShowWholeWhereThereIsRoom()
    {
        QFETCH(QString, id);
        QFETCH(QString, surname);
        QFETCH(int, col);
        QFETCH(bool, whole);
        InsertStaffMember(College, Campus, id, surname, QStringLiteral("J P"));
        frmSelectEducator& list = ShowStaffList();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.resize(1366, 768);
        GridSheet* grid = list.gridEducator;
        const QString text = grid->GetCellText(col, 1);
        QVERIFY(text.contains(col == 1 ? surname : id));
        // The room the text needs inside the cell's padding (30 twips a side).
        const int padding = int(std::ceil(2 * 30.0 * grid->logicalDpiX() / 1440.0));
        const int needed = QFontMetrics(grid->font()).horizontalAdvance(text) + padding;
        if (whole) {
            QTRY_VERIFY2(grid->columnWidth(col - 1) >= needed,
                         qPrintable(QStringLiteral("%1 px for %2 px").arg(grid->columnWidth(col - 1)).arg(needed)));
            QCOMPARE(grid->ShownText(col, 1), text);
        } else {
            QTRY_VERIFY(grid->ShownText(col, 1).endsWith(QChar(0x2026)));
            QVERIFY(text.startsWith(grid->ShownText(col, 1).chopped(1)));
        }
        // The other columns still show theirs whole.
        for (int other = 1; other <= 4; ++other)
            if (other != col)
                QCOMPARE(grid->ShownText(other, 1), grid->GetCellText(other, 1));
    }

    void enterOrDoubleClickOpens_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void enterOrDoubleClickOpens()
    {
        QFETCH(bool, doubleClick);
        insertAlphaAndBravo();
        frmSelectEducator& list = ShowStaffList();
        GridSheet* grid = list.gridEducator;
        if (doubleClick) {
            const QPoint at = grid->visualRect(grid->model()->index(1, 0)).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        } else {
            PickStaffRow(list, 1);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        }
        QVERIFY(BoxSeam::shown().isEmpty());
        frmEducatorData* page = Forms::find<frmEducatorData>();
        QVERIFY(page && page->isVisible());
        QCOMPARE(page->EducatorId, QStringLiteral("1002"));
        QCOMPARE(page->FormMode, StaffPage::EditMode());
    }

    // Every staff page keeps its buttons in one order, Save, Print Page,
    // Next, Previous, Staff List, each in the next slot of the panel: a
    // button the page has not leaves no gap.
    void staffPanel_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("buttons");  // from the top
        QTest::newRow("details") << "frmEducatorData" << QStringList{"cmdSave", "cmdPrintPage", "cmdNext", "cmdPrevious"};
        QTest::newRow("qualifications 1") << "frmLecQualifications1"
                                          << QStringList{"cmdSave", "cmdPrintPage", "cmdNext", "cmdMenu"};
        QTest::newRow("qualifications 2") << "frmLecQualifications2"
                                          << QStringList{"cmdSave", "cmdPrintPage", "cmdNext", "cmdEducatorList"};
        QTest::newRow("subjects qualified") << "frmEducatorTeaching1"
                                            << QStringList{"cmdSave", "cmdPrintPage", "cmdForward", "cmdNext",
                                                           "cmdPrevious"};
        QTest::newRow("subjects taught") << "frmEducatorTeaching"
                                         << QStringList{"cmdSave", "cmdPrintPage", "cmdForward", "cmdNext",
                                                        "cmdPrevious"};
        QTest::newRow("teaching fields") << "frmEducatorTeaching2"
                                         << QStringList{"cmdSave", "cmdPrintPage", "cmdNext", "cmdPrevious"};
    }
    void staffPanel()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, buttons);
        InsertStaffMember(College, Campus, QStringLiteral("1001"), QStringLiteral("ALPHA"));
        QVERIFY(StaffRecord::Open(page, QStringLiteral("1001"), StaffPage::EditMode()));
        StaffPage* shown = StaffRecord::Find(page);
        QVERIFY(shown && WaitActive(shown));
        QWidget* panel = shown->cmdSave->parentWidget();
        QList<QPushButton*> visible;
        for (QPushButton* button : panel->findChildren<QPushButton*>())
            if (button->isVisible())
                visible << button;
        std::sort(visible.begin(), visible.end(), [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
        QStringList order;
        for (QPushButton* button : std::as_const(visible))
            order << button->objectName();
        QCOMPARE(order, buttons);
        // The panel's slots (twips from its top) one after another.
        const int tops[] = {285, 840, 1395, 1965, 2520};
        for (int i = 0; i < visible.size(); ++i)
            QCOMPARE(visible.at(i)->y(), tops[i] / 15);
        // TAB goes the same way.
        shown->cmdSave->setFocus();
        QCOMPARE(TabOrder(int(buttons.size()) - 1), buttons);
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestSelectEducator)
#include "tst_selecteducator.moc"
