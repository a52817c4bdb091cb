/*
 * Drives the window that lists institutions in a grid, always against a new survey database.
 * markInstitutions sets SurveyYear to '2012' on the campuses a test names, and the tests expect
 * just those rows in the grid. Grid cells are given 1-based, with row 0 for the captions, as
 * GetCellText and clickCell take them, while the model underneath is 0-based. After a row is
 * picked or Add is clicked, the tests check the globals gCollegeEmisNumber, gCampusEmisNumber and
 * frmMainMenu::EditMode, the boxes recorded by BoxSeam, and which of frmSelectCollege and
 * frmMainMenu is still visible.
 */
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/Colours.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmMainMenu.h"
#include "shell/windows/frmSelectCollege.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <optional>

namespace {

// Finds the grid by the object name 'gridcollege', which layout also checks.
GridSheet* grid(QWidget* window)
{
    return window->findChild<GridSheet*>(QStringLiteral("gridcollege"));
}

// By object name rather than caption, for checks on colour and focus that concern one particular
// button.
QPushButton* buttonNamed(QWidget* window, const char* name)
{
    return window->findChild<QPushButton*>(QString::fromLatin1(name));
}

// A database whose general-information rows of these campuses carry '2012'.
void markInstitutions(TestFolder& folder, const QVariantList& campuses)
{
    // Each call creates and opens a new database named Survey in the folder, so every update lands
    // on a fresh copy and an empty list changes nothing.
    folder.open(folder.newDatabase(QStringLiteral("Survey")));
    for (const QVariant& campus : campuses)
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                     {campus});
}

void clickCell(GridSheet* sheet, int col, int row)
{
    // col and row are 1-based, as in GetCellText; clickCell(sheet, 3, 2) clicks model index (1,
    // 2), the campus name of the second institution.
    const QRect rect = sheet->visualRect(sheet->model()->index(row - 1, col - 1));
    // An empty rect means no such cell is in the view, and the click would land nowhere useful.
    QVERIFY(rect.isValid());
    QTest::mouseClick(sheet->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestSelectCollege : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }
    // EditMode is a static that the Continue and Add tests set, so it is cleared before each test
    // to keep a stale 'Edit' or 'Add' from passing a check.
    void init() { frmMainMenu::EditMode.clear(); }

    void layout()
    {
        TestFolder folder;
        markInstitutions(folder, {});
        auto& w = Forms::show<frmSelectCollege>();
        QCOMPARE(w.windowTitle(), QStringLiteral("Select college or campus to add data"));
        GridSheet* sheet = grid(&w);
        QVERIFY(sheet);
        QCOMPARE(sheet->objectName(), QStringLiteral("gridcollege"));
        QCOMPARE(sheet->maxCols(), 5);
        // Five columns and fifteen rows are expected even with no institution marked.
        QCOMPARE(sheet->RowCount(), 15);
        const QStringList captions = {QStringLiteral("College Name"), QStringLiteral("EMIS Number"),
                                      QStringLiteral("Campus Name"), QStringLiteral("EMIS Number"),
                                      QStringLiteral("Site Type")};
        // Row 0 holds the captions; the two 'EMIS Number' columns can only be told apart by their
        // position.
        for (int col = 1; col <= 5; ++col)
            QCOMPARE(sheet->GetCellText(col, 0), captions.at(col - 1));
        for (const char* caption : {"Add new College or Campus", "Continue", "Exit"})
            QVERIFY2(ButtonByCaption(&w, QString::fromLatin1(caption)), caption);
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Select a college or campus to add/edit/view data and click on Continue"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
                 QStringLiteral("Click on Add new college or campus to add a site that is not on the list"));
    }

    // Every name, number and caption fits its column, and the picked row
    // shows as picked (each of its cells, not only the cell clicked).
    void readableList()
    {
        TestFolder folder;
        // Three institutions fill rows 1 to 3, which the width checks below walk.
        markInstitutions(folder, {700101001, 700100001, 700100003});
        auto& w = Forms::show<frmSelectCollege>();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        GridSheet* sheet = grid(&w);
        const QFontMetrics metrics(sheet->font());
        for (int col = 1; col <= 5; ++col) {
            // The header's size hint is the width its caption needs, so a caption wider than its
            // column fails here.
            QVERIFY2(sheet->horizontalHeader()->sectionSizeHint(col - 1) <= sheet->columnWidth(col - 1),
                     qPrintable(sheet->GetCellText(col, 0)));
            for (int row = 1; row <= 3; ++row) {
                const QString text = sheet->GetCellText(col, row);
                QVERIFY(!text.isEmpty());
                QVERIFY2(metrics.horizontalAdvance(text) + 4 <= sheet->columnWidth(col - 1), qPrintable(text));
            }
        }
        // The window shows the whole grid.
        QVERIFY(sheet->horizontalHeader()->length() <= sheet->viewport()->width());

        // Clicking column 1 of row 2 and then grabbing the viewport gives pixels from which the
        // cell backgrounds can be compared.
        clickCell(sheet, 1, 2);
        const QImage shown = sheet->viewport()->grab().toImage();
        const auto backOf = [&](int col, int row) {
            const QRect cell = sheet->visualRect(sheet->model()->index(row - 1, col - 1));
            // Sampled three pixels in from the cell's bottom-right corner.
            return shown.pixelColor(cell.right() - 3, cell.bottom() - 3);
        };
        QCOMPARE(backOf(5, 1), backOf(5, 3));   // rows not picked look alike
        QVERIFY(backOf(5, 2) != backOf(5, 1));  // the picked row stands out, across its row
        // Column 3 is checked as well because column 1 was clicked, so the highlight must reach
        // cells that were not clicked.
        QVERIFY(backOf(3, 2) != backOf(3, 1));
    }

    void noInstitutionYet()
    {
        TestFolder folder;
        markInstitutions(folder, {});
        auto& w = Forms::show<frmSelectCollege>();
        // With nothing to pick, Add is marked UnsavedYellow and Continue keeps the plain face;
        // listsTheInstitutionsOfTheYear expects the reverse once rows exist.
        QCOMPARE(BackColour(buttonNamed(&w, "cmdAdd")), UnsavedYellow);
        QCOMPARE(BackColour(buttonNamed(&w, "cmdContinue")), ButtonFaceColour);
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please select a college or campus to continue")});
        QVERIFY(w.isVisible());
        // Continue without a row opens no main menu.
        QVERIFY(!Forms::find<frmMainMenu>());
    }

    void listsTheInstitutionsOfTheYear()
    {
        TestFolder folder;
        markInstitutions(folder, {700100002, 700101001, 700200002});
        // With its SiteType cleared, 700200002 must still read 'Campus' in the fifth column of its
        // row.
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SiteType = NULL WHERE CampusEmisNumber = ?"),
                     {700200002});
        auto& w = Forms::show<frmSelectCollege>();
        GridSheet* sheet = grid(&w);
        QCOMPARE(BackColour(buttonNamed(&w, "cmdContinue")), UnsavedYellow);
        QCOMPARE(BackColour(buttonNamed(&w, "cmdAdd")), ButtonFaceColour);
        // Rows are expected in this order; the central office row carries 700101001 as both its
        // college and its campus number.
        const QStringList expected[] = {
            {"Amberfield College", "700100001", "Amberfield Town Campus", "700100002", "Campus"},
            {"Brightwater Vale College", "700101001", "Brightwater Vale Central Office", "700101001", "Central Office"},
            {"Cedar Hollow College", "700200001", "Cedar Hollow Campus", "700200002", "Campus"},
        };
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 5; ++col)
                QCOMPARE(sheet->GetCellText(col, row), expected[row - 1].at(col - 1));
        // Row 4 stays empty, so only the three marked campuses are listed.
        QVERIFY(sheet->GetCellText(1, 4).isEmpty());
        // The user only picks a row: the cells take no typing.
        clickCell(sheet, 1, 1);
        QTest::keyClicks(sheet, QStringLiteral("X"));
        QTest::keyClick(sheet, Qt::Key_Tab);  // (Enter would continue with the row)
        QCOMPARE(sheet->GetCellText(1, 1), QStringLiteral("Amberfield College"));
        // The connection is closed again after the list is filled.
        QVERIFY(!gConnection);
    }

    void growsToHoldEveryInstitution()
    {
        TestFolder folder;
        markInstitutions(folder, {});
        // Every row is marked, so the count below is the number of rows the grid must hold.
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012'"));
        const int institutions = Db().query(QStringLiteral("SELECT COUNT(*) AS n FROM tbl_GeneralInformation"))
                                     .field(QStringLiteral("n")).toInt();
        // The check below means something only when the institutions outnumber VisibleRows, so the
        // grid has to grow past the rows it shows.
        QVERIFY(institutions > frmSelectCollege::VisibleRows);
        auto& w = Forms::show<frmSelectCollege>();
        GridSheet* sheet = grid(&w);
        QVERIFY(sheet->RowCount() >= institutions);
        // Column 4 holds the campus EMIS number, so the last institution's row must be filled.
        QVERIFY(!sheet->GetCellText(4, institutions).isEmpty());
        // FocusCell makes the last row active without a click, and Continue must take that row.
        sheet->FocusCell(1, institutions);
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(frmMainMenu::EditMode, QStringLiteral("Edit"));
        QVERIFY(gCampusEmisNumber != 0);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // Continue, and Enter or a double-click on a row, as in every list.
    void continueTakesTheActiveRow_data()
    {
        QTest::addColumn<int>("clickRow");  // 0: no click
        QTest::addColumn<QString>("how");   // Continue clicked, reached by the keyboard, or the row chosen
        // The EMIS globals are compared against doubles such as 0.0, and QCOMPARE needs both sides
        // of one type, so these columns are doubles.
        QTest::addColumn<double>("college");
        QTest::addColumn<double>("campus");
        // With no click, the first row is active: Amberfield, college 700100001 and campus
        // 700100002.
        QTest::newRow("no click: the first row") << 0 << "Continue" << 700100001.0 << 700100002.0;
        QTest::newRow("second row clicked") << 2 << "Continue" << 700101001.0 << 700101001.0;
        QTest::newRow("second row by the keyboard") << 0 << "keyboard" << 700101001.0 << 700101001.0;
        QTest::newRow("Enter on the second row") << 0 << "Enter" << 700101001.0 << 700101001.0;
        QTest::newRow("double-click on the second row") << 0 << "double-click" << 700101001.0 << 700101001.0;
    }
    void continueTakesTheActiveRow()
    {
        QFETCH(int, clickRow);
        QFETCH(QString, how);
        QFETCH(double, college);
        QFETCH(double, campus);
        TestFolder folder;
        markInstitutions(folder, {700100002, 700101001});
        auto& w = Forms::show<frmSelectCollege>();
        if (clickRow)
            clickCell(grid(&w), 3, clickRow);
        if (how == QLatin1String("Enter")) {
            // Key events reach the grid only once the window is active and the grid holds focus.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            grid(&w)->setFocus();
            // Down moves from the first row, which starts active, to the second.
            QTest::keyClick(grid(&w), Qt::Key_Down);
            QTest::keyClick(grid(&w), Qt::Key_Return);
        } else if (how == QLatin1String("double-click")) {
            // Model index (1, 2) is the second row, third column: that institution's campus name.
            const QPoint at = grid(&w)->visualRect(grid(&w)->model()->index(1, 2)).center();
            // The single click comes first, as the first press of a real double-click does, so the
            // row is already active when the double-click arrives.
            QTest::mouseClick(grid(&w)->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(grid(&w)->viewport(), Qt::LeftButton, {}, at);
        } else if (how == QLatin1String("keyboard")) {
            // Down to the second row, Tab past "Add new College or Campus" to
            // Continue, and Enter.
            QVERIFY(QTest::qWaitForWindowActive(&w));
            grid(&w)->setFocus();
            // Each key goes to whichever widget has focus at that moment, so the two Tabs follow
            // the window's tab order from the grid.
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab})
                QTest::keyClick(QApplication::focusWidget(), key);
            // The tab order is checked to land on Continue before Return is pressed.
            QCOMPARE(QApplication::focusWidget(), buttonNamed(&w, "cmdContinue"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            ClickCaption(&w, QStringLiteral("Continue"));
        }
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(gCollegeEmisNumber, college);
        QCOMPARE(gCampusEmisNumber, campus);
        QCOMPARE(frmMainMenu::EditMode, QStringLiteral("Edit"));
        QVERIFY(Forms::find<frmMainMenu>() && Forms::find<frmMainMenu>()->isVisible());
        QVERIFY(!w.isVisible());
    }

    // A list that cannot be read says why, once, or it would look like a
    // return without institutions: a file without the institution table,
    // another program's lock, a file that does not open (said by the open).
    void unreadableListIsReported_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("report");  // how the one box begins
        // The text that follows the error description in the first two reports: the form's name on
        // a line of its own between CR LF pairs.
        const QString list = QStringLiteral("\r\nLocation: frmSelectCollege\r\n");
        QTest::newRow("without tbl_GeneralInformation")
            << "table" << QStringLiteral("Error Description: no such table: tbl_GeneralInformation") + list;
        QTest::newRow("held by another program") << "lock" << QStringLiteral("Error Description: ") + DatabaseInUseText() + list;
        // Only the start of this report is checked, because the file's path follows it.
        QTest::newRow("a file that is gone") << "gone" << "Error Description: Could not find file ";
    }
    void unreadableListIsReported()
    {
        QFETCH(QString, kind);
        QFETCH(QString, report);
        TestFolder folder;
        markInstitutions(folder, {700100002});
        // Optional, so a second connection exists only for the lock row; it stays open, holding
        // the lock, until the test returns.
        std::optional<Connection> holder;
        if (kind == QLatin1String("lock")) {
            holder.emplace();
            holder->open(gDatabasePath, DatabasePassword());
            // An exclusive transaction on the same file, so the form's read meets the lock of
            // another connection.
            holder->execute(QStringLiteral("BEGIN EXCLUSIVE"));
        } else if (kind == QLatin1String("table")) {
            Db().execute(QStringLiteral("DROP TABLE tbl_GeneralInformation"));
        } else {
            // The connection is closed and the path points at a file that was never made, so the
            // form's own open fails.
            CloseConnection();
            gDatabasePath = folder.file(QStringLiteral("gone.mdb"));
        }
        auto& w = Forms::show<frmSelectCollege>();
        const QStringList shown = ShownTexts();
        QCOMPARE(shown.size(), 1);
        // startsWith, so the box may carry more text after the expected opening.
        QVERIFY2(shown.first().startsWith(report), qPrintable(shown.first()));
        // After the failure the grid is left without rows.
        QVERIFY(grid(&w)->GetCellText(1, 1).isEmpty());
    }

    void rowBeyondTheLastInstitution()
    {
        TestFolder folder;
        markInstitutions(folder, {700100002});
        auto& w = Forms::show<frmSelectCollege>();
        // Row 5 lies past the only listed institution and holds no data.
        clickCell(grid(&w), 1, 5);
        ClickCaption(&w, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please select a college or campus to continue")});
        QVERIFY(w.isVisible());
        QCOMPARE(gCampusEmisNumber, 0.0);
    }

    void addOpensTheMenuInAddMode()
    {
        TestFolder folder;
        markInstitutions(folder, {700100002});
        // Set beforehand, so the test can show that Add leaves both numbers as they were.
        gCollegeEmisNumber = 1;
        gCampusEmisNumber = 2;
        auto& w = Forms::show<frmSelectCollege>();
        ClickCaption(&w, QStringLiteral("Add new College or Campus"));
        QCOMPARE(frmMainMenu::EditMode, QStringLiteral("Add"));
        QVERIFY(Forms::find<frmMainMenu>() && Forms::find<frmMainMenu>()->isVisible());
        QVERIFY(!w.isVisible());
        QCOMPARE(gCollegeEmisNumber, 1.0);
        QCOMPARE(gCampusEmisNumber, 2.0);
    }

    void exitClosesEveryWindow()
    {
        TestFolder folder;
        markInstitutions(folder, {});
        auto& w = Forms::show<frmSelectCollege>();
        ClickCaption(&w, QStringLiteral("Exit"));
        // Deferred deletes are flushed so that a window closed with deleteLater is gone before
        // Forms::find is asked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::find<frmSelectCollege>());
        QVERIFY(BoxSeam::shown().isEmpty());
    }
};

QTEST_MAIN(TestSelectCollege)
#include "tst_selectcollege.moc"
