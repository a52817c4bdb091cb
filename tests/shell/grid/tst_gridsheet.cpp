// GridSheet on screen: cell kinds and their input rules, program writes,
// totals, notifications, Enter and Tab, addresses outside the sheet.
#include "shell/grid/GridSheet.h"

#include "shell/grid/GridModel.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A 6 x 4 sheet with one cell of each kind in row 1, totals below:
// A number 0..99999, B number 1..2, C digits-only text of 13, D upper-case
// text of 4, E date 1900..2100, F check box; row 2 the same numbers,
// row 3 totals, row 4 locked.
SheetLayout kindsLayout()
{
    // SheetLayout takes the column count first, then the row count, and cell(c, r) takes the
    // column first as well: cell(3, 1) is C1.
    SheetLayout L(6, 4);
    L.tableCaption(QStringLiteral("Kinds of cells"));
    L.cells("A1:A2").number(0, 99999);
    L.cells("B1:B2").number(1, 2);
    L.cell(3, 1).textCell(13).digitsOnly();
    L.cell(4, 1).textCell(4).upperCase();
    L.cell(5, 1).date(QDate(1900, 1, 1), QDate(2100, 12, 31));
    L.cell(6, 1).check();
    L.cell(6, 2).check().locked();
    // Each total in A3:B3 adds rows 1 and 2 of its own column. With A1 = 150000 and A2 = 5, A3
    // reads 150005. Being locked, the totals take no typing, and a program write to them is
    // dropped (formulasRecalculate).
    L.cells("A3:B3").formula("SUM(1:2)").locked().back(HeaderGrey);
    // C3 is a total of totals. With A3 = 150005 and B3 = 7, C3 reads 150012.
    L.cell(3, 3).formula("A3+B3").locked();
    // The third argument sets the decimals allowed. The refused-entry hint reads "with at most 3
    // decimals", so 1.2345 is refused while 1.25 and 1.234 are stored.
    L.cell(4, 2).number(0, 999, 3);
    // Every cell in row 4 is locked. That is why Delete leaves A4 at 9 and why typing on A4
    // neither edits it nor moves the current cell (userActionsRaiseNotifications).
    L.row(4).locked();
    return L;
}

} // namespace

// One window serves every test. init() applies kindsLayout again before each test, so each test
// starts from the same empty sheet whatever layout the previous one left.
class TestGridSheet : public QObject {
    Q_OBJECT
private:
    QWidget* mWindow = nullptr;
    // The line edits above and below the grid give Tab and Shift+Tab a target when they leave the
    // grid, and give the focus somewhere else to be.
    QLineEdit* mBefore = nullptr;
    QLineEdit* mAfter = nullptr;
    GridSheet* mGrid = nullptr;

    // Keys go where a user's keys go: the focused widget (the cell editor
    // while one is open).
    QWidget* target() { return QApplication::focusWidget() ? QApplication::focusWidget() : mGrid; }
    // target() is asked again for each character, so once the first key opens a cell editor, the
    // rest of the keys go into it. Each character is sent as its Latin-1 key, so the text must be
    // Latin-1.
    void type(const QString& text)
    {
        for (QChar ch : text)
            QTest::keyClick(target(), ch.toLatin1());
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(target(), k, m); }
    // The sheet's API counts columns and rows from 1, while the model's index() takes a 0-based
    // row first. centre(2, 2) is therefore index(1, 1). The point is in viewport coordinates, as
    // mouseClick on the viewport needs.
    QPoint centre(int col, int row) { return mGrid->visualRect(mGrid->model()->index(row - 1, col - 1)).center(); }

private slots:
    // The grid sits between mBefore and mAfter in the layout. The window must be active before any
    // test runs, because QTest key clicks go to the focus widget.
    void initTestCase()
    {
        mWindow = new QWidget;
        auto* box = new QVBoxLayout(mWindow);
        mBefore = new QLineEdit(mWindow);
        mBefore->setObjectName("before");
        // The third constructor argument comes back as the third argument of GridChanged:
        // typingFollowsRules expects 3 there.
        mGrid = new GridSheet(QStringLiteral("gridNCV"), mWindow, 3);
        mAfter = new QLineEdit(mWindow);
        mAfter->setObjectName("after");
        box->addWidget(mBefore);
        box->addWidget(mGrid);
        box->addWidget(mAfter);
        mWindow->resize(900, 400);
        mWindow->show();
        mWindow->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mWindow));
    }
    // The grid and both line edits are children of mWindow, so deleting the window deletes them
    // too.
    void cleanupTestCase() { delete mWindow; }
    void init()
    {
        // Tests also apply layouts of their own, so this restores the six-by-four sheet. The focus
        // wait is needed because focus arrives through events, not at once.
        mGrid->applyLayout(kindsLayout());
        mGrid->setFocus();
        QTRY_VERIFY(mGrid->hasFocus());
    }

    // Program writes are stored exactly as given, whatever the cell's rules.
    void programWritesStoreAsGiven_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ID number in digits-only cell") << 3 << QVariant("8001015009087") << "8001015009087";
        QTest::newRow("letters in digits-only cell") << 3 << QVariant("A12345") << "A12345";
        QTest::newRow("longer than the cell takes") << 4 << QVariant("abcdefgh") << "abcdefgh";
        QTest::newRow("lower case in upper-case cell") << 4 << QVariant("abc") << "abc";
        QTest::newRow("number beyond range") << 2 << QVariant(7) << "7";
        QTest::newRow("decimal number") << 1 << QVariant(12.5) << "12.5";
        // A null QVariant empties the cell. Because the test writes "x" first, this row proves the
        // cell is cleared, not just left empty.
        QTest::newRow("null empties") << 1 << QVariant() << "";
        QTest::newRow("date value") << 5 << QVariant(QDate(1970, 5, 4)) << "1970/05/04";
        QTest::newRow("date and time value") << 5 << QVariant(QDateTime(QDate(1970, 5, 4), QTime(0, 0))) << "1970/05/04";
        QTest::newRow("ISO date text") << 5 << QVariant("1970-05-04") << "1970/05/04";
        QTest::newRow("check ticked") << 6 << QVariant("1") << "1";
    }
    // The test writes "x" first so each row starts from a known non-empty cell. The spy checks
    // that neither program write raises GridChanged.
    void programWritesStoreAsGiven()
    {
        QFETCH(int, col);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QSignalSpy changed(mGrid, &GridSheet::GridChanged);
        mGrid->SetCellText(col, 1, QStringLiteral("x"));
        // SetCellText takes a QVariant here and plain text elsewhere. Neither the cell's length,
        // case, digits or range rules are applied to it.
        mGrid->SetCellText(col, 1, value);
        QCOMPARE(mGrid->GetCellText(col, 1), stored);
        QCOMPARE(changed.count(), 0);
    }

    // Typing (then Enter) goes through the cell's rules; a refused entry
    // leaves the cell as it was and raises nothing (its editor stays open:
    // refusedEntryKeepsItsEditor).
    void typingFollowsRules_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number in range") << 1 << 1 << "123" << "123";
        QTest::newRow("typed zero is kept") << 1 << 1 << "0" << "0";
        // 123456 is above the 99999 maximum, so Enter stores nothing. The editor stays open
        // (refusedEntryKeepsItsEditor), and the next test's init() replaces the sheet.
        QTest::newRow("number above maximum") << 1 << 1 << "123456" << "";
        QTest::newRow("number below minimum") << 2 << 1 << "0" << "";
        QTest::newRow("letters in number") << 1 << 1 << "abc" << "";
        QTest::newRow("three decimals") << 4 << 2 << "1.25" << "1.25";
        // A digits-only cell filters keystrokes: the 'a' never enters the editor, leaving 123.
        QTest::newRow("digits only takes digits alone") << 3 << 1 << "12a3" << "123";
        // The fourteenth digit is dropped at the 13-character limit, not refused at Enter.
        QTest::newRow("digits only, 13 at most") << 3 << 1 << "80010150090871" << "8001015009087";
        QTest::newRow("upper case") << 4 << 1 << "abc" << "ABC";
        // Text cells upper-case the keys and stop at the length: abcdef becomes ABCD.
        QTest::newRow("maximum length") << 4 << 1 << "abcdef" << "ABCD";
        QTest::newRow("date year first") << 5 << 1 << "1970/5/4" << "1970/05/04";
        // Eight digits are read as year, month and day: 19700504 becomes 1970/05/04.
        QTest::newRow("date as digits") << 5 << 1 << "19700504" << "1970/05/04";
        QTest::newRow("date before minimum") << 5 << 1 << "1850/01/01" << "";
        // Month 13 and day 40 do not make a date, so nothing is stored.
        QTest::newRow("not a date") << 5 << 1 << "1970/13/40" << "";
    }
    // FocusCell makes the cell current without opening an editor; the first typed key opens it.
    // Enter then either stores the entry or refuses it.
    void typingFollowsRules()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QSignalSpy changed(mGrid, &GridSheet::GridChanged);
        mGrid->FocusCell(col, row);
        type(keys);
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(col, row), stored);
        // An accepted Enter raises exactly one GridChanged. A refused one raises none.
        QCOMPARE(changed.count(), stored.isEmpty() ? 0 : 1);
        if (!stored.isEmpty()) {
            // GridChanged carries the 1-based column and row as passed to FocusCell, then the
            // grid's array index.
            QCOMPARE(changed.first().at(0).toInt(), col);
            QCOMPARE(changed.first().at(1).toInt(), row);
            QCOMPARE(changed.first().at(2).toInt(), 3);  // the grid's array index
        }
    }

    // A refused entry is never dropped without a word: its editor stays open
    // with the entry selected and the hint beside it, Enter, Tab, the arrows
    // and a click on another cell do not leave it, and nothing is stored
    // until an accepted entry replaces it.
    void refusedEntryKeepsItsEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("fix");
        // The hint names the cell's range; it is checked both on the label and as the editor's
        // accessible description.
        const QString whole = QStringLiteral("A whole number from 0 to 99999");
        QTest::newRow("above the maximum") << 1 << 1 << "123456" << whole << "99999";
        // A minus sign is refused even though the digits after it would be in range. The fix types
        // 5 over the selected entry.
        QTest::newRow("minus in a cell from 0") << 1 << 1 << "-5" << whole << "5";
        QTest::newRow("decimal point in a whole-number cell") << 1 << 1 << "3.5" << whole << "3";
        // 1e3 is refused although exponent notation would read it as 1000.
        QTest::newRow("exponent") << 1 << 1 << "1e3" << whole << "1000";
        QTest::newRow("too many decimals") << 4 << 2 << "1.2345" << "A number from 0 to 999, with at most 3 decimals"
                                           << "1.234";
        QTest::newRow("letter in a number cell") << 1 << 1 << "1o" << whole << "10";
    }
    void refusedEntryKeepsItsEditor()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, keys);
        QFETCH(QString, hint);
        QFETCH(QString, fix);
        QSignalSpy changed(mGrid, &GridSheet::GridChanged);
        mGrid->FocusCell(col, row);
        type(keys);
        // after names the step being checked, so a failure message says which key or click let the
        // entry go. Every check runs again after each step: editor open inside the grid, full
        // entry selected, hint shown, current cell unchanged, cell empty, no GridChanged.
        const auto stillRefused = [&](const char* after) {
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY2(editor && mGrid->isAncestorOf(editor), after);
            QCOMPARE(editor->text(), keys);
            QCOMPARE(editor->selectedText(), keys);
            auto* label = mWindow->findChild<QLabel*>(QStringLiteral("lblCellHint"));
            QVERIFY2(label && label->isVisible(), after);
            QCOMPARE(label->text(), hint);
            QCOMPARE(editor->accessibleDescription(), hint);
            QCOMPARE(mGrid->SelectedCol(), col);
            QCOMPARE(mGrid->SelectedRow(), row);
            QCOMPARE(mGrid->GetCellText(col, row), QString());
            QCOMPARE(changed.count(), 0);
        };
        key(Qt::Key_Return);
        stillRefused("Enter");
        key(Qt::Key_Tab);
        stillRefused("Tab");
        key(Qt::Key_Down);
        stillRefused("Down");
        // A click on B2 does not move the current cell while the A1 entry is refused.
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, centre(2, 2));
        stillRefused("a click on another cell");
        // Leaving the grid for another control does not store the refused entry: the cell is still
        // empty afterwards.
        mAfter->setFocus();  // the focus goes to another control
        QTRY_VERIFY(mAfter->hasFocus());
        QCOMPARE(mGrid->GetCellText(col, row), QString());
        // A click back on the grid, even on B2, returns to the refused cell's editor.
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, centre(2, 2));  // back to the grid
        stillRefused("the focus back");

        // The entry is selected: the next keys replace it.
        type(fix);
        QVERIFY(!mWindow->findChild<QLabel*>(QStringLiteral("lblCellHint"))->isVisible());
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(col, row), fix);
        QCOMPARE(changed.count(), 1);
        // After an accepted Enter the editor is closed, so the focus is no longer a line edit.
        QVERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    }

    // Escape on a refused entry drops it and keeps the value the cell had, 12. The wait is needed
    // because the editor may close through the event loop.
    void escapeCancelsARefusedEntry()
    {
        mGrid->SetCellText(1, 1, "12");
        mGrid->FocusCell(1, 1);
        type("-5");
        key(Qt::Key_Return);
        QVERIFY(mWindow->findChild<QLabel*>(QStringLiteral("lblCellHint"))->isVisible());
        key(Qt::Key_Escape);
        QTRY_VERIFY(!qobject_cast<QLineEdit*>(QApplication::focusWidget()));
        QVERIFY(!mWindow->findChild<QLabel*>(QStringLiteral("lblCellHint"))->isVisible());
        QCOMPARE(mGrid->GetCellText(1, 1), QStringLiteral("12"));
    }

    void pasteFollowsRules_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("stored");
        // The trailing newline is dropped: 42 is stored.
        QTest::newRow("number") << 1 << "42\n" << "42";
        QTest::newRow("number above maximum") << 1 << "123456" << "";
        // A paste longer than the cell takes is refused whole. Typed keys, by contrast, are cut at
        // the length (abcdef to ABCD).
        QTest::newRow("too long") << 4 << "abcde" << "";
        QTest::newRow("upper case") << 4 << "ab" << "AB";
        // Only the first value before the tab goes into the focused cell; 8 and 9 are not placed
        // anywhere.
        QTest::newRow("first value of several") << 1 << "7\t8\n9" << "7";
    }
    void pasteFollowsRules()
    {
        QFETCH(int, col);
        QFETCH(QString, clip);
        QFETCH(QString, stored);
        QSignalSpy changed(mGrid, &GridSheet::GridChanged);
        QGuiApplication::clipboard()->setText(clip);
        mGrid->FocusCell(col, 1);
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(mGrid->GetCellText(col, 1), stored);
        QCOMPARE(changed.count(), stored.isEmpty() ? 0 : 1);
        if (stored.isEmpty()) {
            // A refused value is shown in the cell's editor, with the hint.
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor && mGrid->isAncestorOf(editor));
            // The editor may hold the clip upper-cased or shortened, so the check is a
            // case-insensitive prefix match, not an equality.
            QVERIFY(clip.startsWith(editor->text(), Qt::CaseInsensitive));
            QVERIFY(mWindow->findChild<QLabel*>(QStringLiteral("lblCellHint"))->isVisible());
        }
    }

    // Keys and pastes into a digits-only cell (C1) and a range cell (A1,
    // 0 to 99999): what is stored after Enter, whether the hint shows, and
    // where the next keys go after a click on another cell. A digits-only
    // cell takes digits alone and never holds an entry; a refused entry holds
    // its cell, visibly current, with its hint until it is mended.
    void keysAndPastes_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("hintAfterInput");
        QTest::addColumn<QString>("stored");   // after Enter
        QTest::addColumn<bool>("held");        // the entry is refused and holds its cell
        // hintAfterInput tells whether the hint shows before Enter. For digits-only cells it
        // follows the last key: 20a0 ends on an accepted digit, so no hint; 20a ends on a dropped
        // letter, so the hint shows.
        QTest::newRow("digits typed") << 3 << false << "2000" << false << "2000" << false;
        QTest::newRow("a letter among digits") << 3 << false << "20a0" << false << "200" << false;
        QTest::newRow("a letter last") << 3 << false << "20a" << true << "20" << false;
        // The dropped fourteenth digit shows the hint, but the thirteen kept digits are stored at
        // Enter and nothing is held.
        QTest::newRow("beyond the length") << 3 << false << "80010150090871" << true << "8001015009087" << false;
        QTest::newRow("digits pasted") << 3 << true << "8001015009087" << false << "8001015009087" << false;
        // A pasted letter refuses the whole paste in a digits-only cell. Enter stores nothing, yet
        // the cell is not held.
        QTest::newRow("a letter pasted") << 3 << true << "12a" << true << "" << false;
        QTest::newRow("a number in range") << 1 << false << "2000" << false << "2000" << false;
        // A range cell shows no hint while the keys go in; the hint and the hold come only at
        // Enter. A paste above the range shows the hint at once.
        QTest::newRow("above the range typed") << 1 << false << "123456" << false << "" << true;
        QTest::newRow("above the range pasted") << 1 << true << "123456" << true << "" << true;
        QTest::newRow("a letter in a number") << 1 << false << "2o" << false << "" << true;
    }
    void keysAndPastes()
    {
        QFETCH(int, col);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(bool, hintAfterInput);
        QFETCH(QString, stored);
        QFETCH(bool, held);
        // The hint label is looked up each time and may be absent. A missing label counts as no
        // hint.
        const auto hintShown = [this] {
            auto* hint = mWindow->findChild<QLabel*>(QStringLiteral("lblCellHint"));
            return hint && hint->isVisible();
        };
        mGrid->FocusCell(col, 1);
        if (paste) {
            QGuiApplication::clipboard()->setText(input);
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            type(input);
        }
        QCOMPARE(hintShown(), hintAfterInput);
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(col, 1), stored);
        // After Enter, the hint shows exactly when the refused entry holds its cell.
        QCOMPARE(hintShown(), held);

        // A click on another cell, then keys.
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, centre(2, 2));
        // Not held: the click makes B2 current, and the next keys are stored in B2 while the first
        // cell keeps its value.
        if (!held) {
            QCOMPARE(mGrid->SelectedCol(), 2);
            QVERIFY(!hintShown());
            type("1");
            key(Qt::Key_Return);
            QCOMPARE(mGrid->GetCellText(2, 2), QStringLiteral("1"));
            QCOMPARE(mGrid->GetCellText(col, 1), stored);
            return;
        }
        // Held: the hint shows again, the refused cell stays current and takes
        // the keys, the hint staying until the entry is mended.
        QVERIFY(hintShown());
        QCOMPARE(mGrid->SelectedCol(), col);
        QCOMPARE(mGrid->SelectedRow(), 1);
        // End moves the caret after the held entry, so the 7 is appended and the entry is still
        // out of range.
        key(Qt::Key_End);
        type("7");  // still refused
        QVERIFY(hintShown());
        // Ctrl+A selects the whole entry so 99999, the largest value the range allows, replaces
        // it. Only column 1 rows are held, so that range always applies.
        key(Qt::Key_A, Qt::ControlModifier);
        type("99999");
        QVERIFY(!hintShown());
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(col, 1), QStringLiteral("99999"));
        // B2 stays empty because the click on it never moved the current cell away from the held
        // one.
        QCOMPARE(mGrid->GetCellText(2, 2), QString());
    }

    // Only the sheet that holds the focus frames its current cell.
    void oneCurrentCellFrame()
    {
        // A second sheet with the same layout, added to the window so it is painted and can take
        // the focus.
        auto* other = new GridSheet(QStringLiteral("gridOther"), mWindow);
        other->applyLayout(kindsLayout());
        mWindow->layout()->addWidget(other);
        QTRY_VERIFY(other->isVisible());
        // The check grabs the viewport's pixels and scans the four leftmost pixel columns of the
        // current cell, at its vertical centre, for the palette's Highlight colour.
        const auto framed = [](GridSheet* grid) {
            const QImage shot = grid->viewport()->grab().toImage();
            const QRect cell = grid->visualRect(grid->currentIndex());
            const QColor highlight = grid->palette().color(QPalette::Highlight);
            for (int x = cell.left(); x <= cell.left() + 3; ++x)
                if (shot.pixelColor(x, cell.center().y()) == highlight)
                    return true;
            return false;
        };
        mGrid->FocusCell(1, 1);
        QTRY_VERIFY(mGrid->hasFocus());
        QVERIFY(framed(mGrid));
        QVERIFY(!framed(other));
        other->FocusCell(1, 1);
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(framed(other));
        QVERIFY(!framed(mGrid));
        delete other;
    }

    // A screen reader hears of the focus on one cell only: the current cell
    // of the sheet that holds the focus (while no editor takes it); any cell
    // can take it. (What is announced as the focus moves: tst_gridbus.)
    void onlyTheFocusedSheetsCellIsFocused()
    {
        auto* other = new GridSheet(QStringLiteral("gridOther"), mWindow);
        // The guard deletes the second sheet even when a failing check returns from the test
        // early.
        const auto gone = qScopeGuard([other] { delete other; });
        other->applyLayout(kindsLayout());
        mWindow->layout()->addWidget(other);
        QTRY_VERIFY(other->isVisible());
        // The cells that say they have the focus, or those that cannot take it.
        const auto cells = [this, other](bool focused) {
            QStringList found;
            for (GridSheet* grid : {mGrid, other}) {
                QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
                for (int row = 0; row < table->rowCount(); ++row)
                    for (int col = 0; col < table->columnCount(); ++col) {
                        const QAccessible::State state = table->cellAt(row, col)->state();
                        if (focused ? bool(state.focused) : !state.focusable)
                            found << QStringLiteral("%1 %2,%3").arg(grid->objectName()).arg(col + 1).arg(row + 1);
                    }
            }
            return found;
        };
        mGrid->FocusCell(1, 1);
        // SelectCell moves the other sheet's current cell without giving it the focus, so that
        // cell must not report focus while mGrid holds it.
        other->SelectCell(1, 2);
        QTRY_VERIFY(mGrid->hasFocus());
        QCOMPARE(cells(true), QStringList{"gridNCV 1,1"});
        QCOMPARE(cells(false), QStringList());
        key(Qt::Key_Right);
        QCOMPARE(cells(true), QStringList{"gridNCV 2,1"});
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(cells(true), QStringList{"gridOther 1,2"});
        // A cell in edit: its editor has the focus.
        type("5");
        QVERIFY(QApplication::focusWidget() != other);
        QCOMPARE(cells(true), QStringList());
        key(Qt::Key_Escape);
        QTRY_VERIFY(other->hasFocus());
        QCOMPARE(cells(true), QStringList{"gridOther 1,2"});
        // Elsewhere than the sheets: no cell.
        mAfter->setFocus();
        QTRY_VERIFY(mAfter->hasFocus());
        QCOMPARE(cells(true), QStringList());
    }

    // GetCellInteger reads an empty cell as 0, but the text stays empty. Enter without typing does
    // not write a 0 either.
    void emptyIsNotZero()
    {
        QCOMPARE(mGrid->GetCellText(1, 1), QString());
        QCOMPARE(mGrid->GetCellInteger(1, 1), 0);
        mGrid->FocusCell(1, 1);
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(1, 1), QString());
    }

    void formulasRecalculate()
    {
        // All inputs empty: the totals show 0.
        QCOMPARE(mGrid->GetCellText(1, 3), QStringLiteral("0"));
        QCOMPARE(mGrid->GetCellText(3, 3), QStringLiteral("0"));
        // Program writes beyond the cells' range count in full.
        mGrid->SetCellText(1, 1, 150000);
        mGrid->SetCellInteger(1, 2, 5);
        mGrid->SetCellText(2, 1, "7");
        QCOMPARE(mGrid->GetCellText(1, 3), QStringLiteral("150005"));
        QCOMPARE(mGrid->GetCellInteger(1, 3), 150005);
        QCOMPARE(mGrid->GetCellText(3, 3), QStringLiteral("150012"));  // a total of totals
        // A user's edit recalculates at once too.
        mGrid->FocusCell(2, 2);
        type("2");
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(2, 3), QStringLiteral("9"));
        QCOMPARE(mGrid->GetCellText(3, 3), QStringLiteral("150014"));
        // Totals are never stored; clearing recalculates.
        mGrid->SetCellText(1, 3, "5");
        QCOMPARE(mGrid->GetCellText(1, 3), QStringLiteral("150005"));
        // ClearCells takes the first column and row, then the last column and row, so this empties
        // A1:B2 and every total falls to 0.
        mGrid->ClearCells(1, 1, 2, 2);
        QCOMPARE(mGrid->GetCellText(3, 3), QStringLiteral("0"));
        QCOMPARE(mGrid->GetCellText(1, 1), QString());
    }

    void loadRecalculatesOnce()
    {
        // 40 rows of 38 answer cells (1,520), a total beside each row and
        // below each column.
        SheetLayout L(39, 41);
        L.cells("A1:AL40").number(0, 99999);
        // Each AM cell adds columns A to AL of its own row. Row 41 adds rows 1 to 40 of each
        // column, so AM41 adds all the row totals.
        L.cells("AM1:AM40").formula("SUM(A:AL)");
        L.cells("A41:AM41").formula("SUM(1:40)");
        mGrid->applyLayout(L);
        // The cast reaches the GridModel's recalculations() counter, which the sheet's own API
        // does not expose.
        const auto* model = static_cast<const GridModel*>(mGrid->model());
        const int before = model->recalculations();
        // Column c gets the value c, so each row totals 1 + ... + 38 = 741, and AM41 totals 40 *
        // 741 = 29640.
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 38; ++c)
                mGrid->SetCellInteger(c, r, c);
        QCOMPARE(mGrid->GetCellText(39, 41), QString::number(40 * 38 * 39 / 2));
        QCOMPARE(mGrid->GetCellText(39, 2), QString::number(38 * 39 / 2));
        // The 1,520 writes and the two reads together cost exactly one recalculation, and the
        // event loop adds none after them.
        QCOMPARE(model->recalculations(), before + 1);
        QCoreApplication::processEvents();
        QCOMPARE(model->recalculations(), before + 1);
        // Emptied cell by cell: once more.
        for (int r = 1; r <= 40; ++r)
            for (int c = 1; c <= 38; ++c)
                mGrid->ClearCells(c, r, c, r);
        QCOMPARE(mGrid->GetCellText(39, 41), QStringLiteral("0"));
        QCOMPARE(model->recalculations(), before + 2);
        // Left to the event loop, the totals on screen catch up on their own.
        mGrid->SetCellInteger(1, 1, 7);
        QCoreApplication::processEvents();
        QCOMPARE(model->recalculations(), before + 3);
        QCOMPARE(mGrid->model()->index(40, 38).data().toString(), QStringLiteral("7"));
    }

    // None of these calls raises any of the three signals, including moving the current cell with
    // FocusCell and changing the row count.
    void programActionsRaiseNothing()
    {
        QSignalSpy changed(mGrid, &GridSheet::GridChanged);
        QSignalSpy ticked(mGrid, &GridSheet::GridCheckClicked);
        QSignalSpy rows(mGrid, &GridSheet::GridRowPicked);
        mGrid->SetCellText(1, 1, "5");
        mGrid->SetCellInteger(2, 1, 1);
        mGrid->SetCellText(6, 1, "1");
        mGrid->ClearCells(1, 1, 6, 4);
        mGrid->FocusCell(1, 2);
        mGrid->FocusCell(3, 1);
        mGrid->RowCount(6);
        QCOMPARE(changed.count() + ticked.count() + rows.count(), 0);
    }

    void userActionsRaiseNotifications()
    {
        QSignalSpy changed(mGrid, &GridSheet::GridChanged);
        QSignalSpy ticked(mGrid, &GridSheet::GridCheckClicked);
        QSignalSpy cells(mGrid, &GridSheet::GridCellPicked);
        QSignalSpy rows(mGrid, &GridSheet::GridRowPicked);

        // One click on the unlocked check box F1 ticks it ("1") and raises all four signals once
        // each, the picked cell reporting column 6.
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, centre(6, 1));
        QCOMPARE(mGrid->GetCellText(6, 1), QStringLiteral("1"));
        QCOMPARE(ticked.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cells.count(), 1);
        QCOMPARE(cells.first().at(0).toInt(), 6);
        QCOMPARE(rows.count(), 1);

        // Space toggles the current check box. F1 is still current after the click, so it is
        // unticked.
        key(Qt::Key_Space);  // untick
        QCOMPARE(mGrid->GetCellText(6, 1), QString());
        QCOMPARE(ticked.count(), 2);
        QCOMPARE(changed.count(), 2);

        // A locked check box stays as it is.
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, centre(6, 2));
        QCOMPARE(mGrid->GetCellText(6, 2), QString());
        QCOMPARE(ticked.count(), 2);
        QCOMPARE(rows.count(), 2);

        // Delete clears a cell the user may change.
        mGrid->SetCellText(1, 1, "12");
        mGrid->FocusCell(1, 1);
        key(Qt::Key_Delete);
        QCOMPARE(mGrid->GetCellText(1, 1), QString());
        QCOMPARE(changed.count(), 3);
        mGrid->SetCellText(4, 1, "AB");
        mGrid->FocusCell(4, 1);
        key(Qt::Key_Backspace);
        QCOMPARE(mGrid->GetCellText(4, 1), QString());
        QCOMPARE(changed.count(), 4);
        // ... but not a total or a locked cell.
        mGrid->SetCellText(1, 4, "9");
        mGrid->FocusCell(1, 4);
        key(Qt::Key_Delete);
        QCOMPARE(mGrid->GetCellText(1, 4), QStringLiteral("9"));
        QCOMPARE(changed.count(), 4);

        // A keyboard move to another row picks it.
        const int before = rows.count();
        mGrid->FocusCell(1, 1);
        // Moving down from A1 picks row 2. The row comes as the signal's second argument.
        key(Qt::Key_Down);
        QCOMPARE(rows.count(), before + 1);
        QCOMPARE(rows.last().at(1).toInt(), 2);
        QCOMPARE(mGrid->SelectedRow(), 2);

        // A tick pasted or deleted from the keyboard is a tick as a click is.
        const int tickedBefore = ticked.count(), changedBefore = changed.count();
        mGrid->FocusCell(6, 1);
        QGuiApplication::clipboard()->setText(QStringLiteral("1"));
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(mGrid->GetCellText(6, 1), QStringLiteral("1"));
        key(Qt::Key_Delete);
        QCOMPARE(mGrid->GetCellText(6, 1), QString());
        QCOMPARE(ticked.count(), tickedBefore + 2);
        QCOMPARE(changed.count(), changedBefore + 2);

        // Typing on a locked cell changes nothing and moves nowhere, not even
        // to a cell whose text starts with what was typed.
        mGrid->SetCellText(1, 1, "9");
        mGrid->FocusCell(1, 4);
        const int rowsBefore = rows.count();
        type("9");
        QCOMPARE(mGrid->SelectedCol(), 1);
        QCOMPARE(mGrid->SelectedRow(), 4);
        QCOMPARE(rows.count(), rowsBefore);
        QCOMPARE(changed.count(), changedBefore + 2);
    }

    // Enter moves across the row to the next unlocked cell, then down.
    void enterMovesToNextUnlockedCell_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("nextCol");
        QTest::addColumn<int>("nextRow");
        // From A1, Enter moves to B1 on the same row.
        QTest::newRow("across") << 1 << 1 << 2 << 1;
        // F1 is the row's last cell, so Enter goes to the first cell of row 2.
        QTest::newRow("end of row") << 6 << 1 << 1 << 2;
        // From E2 the next cells are F2 (locked), then A3, B3 and C3 (totals), so Enter lands on
        // D3.
        QTest::newRow("over locked cells and totals") << 5 << 2 << 4 << 3;
        // Every cell after F3 is in locked row 4, so the current cell stays where it is.
        QTest::newRow("stays at the last") << 6 << 3 << 6 << 3;
    }
    void enterMovesToNextUnlockedCell()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, nextCol);
        QFETCH(int, nextRow);
        mGrid->FocusCell(col, row);
        key(Qt::Key_Return);
        QCOMPARE(mGrid->SelectedCol(), nextCol);
        QCOMPARE(mGrid->SelectedRow(), nextRow);
    }

    void enterSkipsHiddenColumns()
    {
        // With column 2 hidden, Enter on A1 must skip B1 and land on C1.
        SheetLayout L(3, 2);
        L.hideCol(2);
        mGrid->applyLayout(L);
        mGrid->FocusCell(1, 1);
        key(Qt::Key_Return);
        QCOMPARE(mGrid->SelectedCol(), 3);
    }

    void tabLeavesTheGrid()
    {
        mGrid->FocusCell(1, 1);
        // Tab does not move between cells: it leaves the grid for the next control. Shift+Tab
        // leaves for the one before.
        key(Qt::Key_Tab);
        QTRY_VERIFY(mAfter->hasFocus());
        mGrid->setFocus();
        QTRY_VERIFY(mGrid->hasFocus());
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QTRY_VERIFY(mBefore->hasFocus());
        // Tab while typing keeps the value and leaves.
        mGrid->setFocus();
        mGrid->FocusCell(1, 2);
        // Tab during an edit stores the typed 77 in A2 before the focus leaves.
        type("77");
        key(Qt::Key_Tab);
        QTRY_VERIFY(mAfter->hasFocus());
        QCOMPARE(mGrid->GetCellText(1, 2), QStringLiteral("77"));
    }

    void outsideTheSheetIsIgnored()
    {
        // Column 0, column 7 of six, row 5 of four, both negative, and far beyond the sheet.
        const QList<QPoint> outside{{0, 1}, {7, 1}, {1, 5}, {-1, -1}, {1000, 1000}};
        for (const QPoint& p : outside) {
            mGrid->SetCellText(p.x(), p.y(), "9");
            mGrid->SetCellInteger(p.x(), p.y(), 9);
            // Writes at these points store nothing, and reads give an empty text and 0.
            QCOMPARE(mGrid->GetCellText(p.x(), p.y()), QString());
            QCOMPARE(mGrid->GetCellInteger(p.x(), p.y()), 0);
            mGrid->FocusCell(p.x(), p.y());
            mGrid->CursorCol(p.x());
            mGrid->CursorRow(p.y());
            mGrid->CellBackColour(UnbalancedRed);
            mGrid->CellLocked(true);
        }
        // Asking to hide row 0, 5 or -1 leaves the answer false, and none of the four real rows is
        // hidden.
        for (int row : {0, 5, -1}) {
            mGrid->CursorRow(row);
            mGrid->RowIsHidden(true);
            QVERIFY(!mGrid->RowIsHidden());
        }
        for (int r = 1; r <= 4; ++r)
            QVERIFY(!mGrid->isRowHidden(r - 1));
        // Clearing a range far wider than the sheet must leave it at four rows.
        mGrid->ClearCells(-5, -5, 100, 100);
        QCOMPARE(mGrid->RowCount(), 4);
    }

    void growingSheetGrows()
    {
        // The sheet-wide lock is what each new row inherits: row 10, and row 2 after the list is
        // emptied, both report CellLocked.
        SheetLayout L(2, 3);
        L.sheet().locked();
        L.growsWithRows(true);
        mGrid->applyLayout(L);
        QVERIFY(mGrid->growsWithRows());
        // On a growing sheet, writing to row 10 adds rows up to 10 instead of being ignored.
        mGrid->SetCellText(2, 10, "8001015009087");
        QCOMPARE(mGrid->RowCount(), 10);
        QCOMPARE(mGrid->GetCellText(2, 10), QStringLiteral("8001015009087"));
        mGrid->CursorCol(1);
        mGrid->CursorRow(10);
        QVERIFY(mGrid->CellLocked());  // the last row's settings
        // Column 3 is outside the two columns, so even a growing sheet ignores the write and adds
        // no row.
        mGrid->SetCellText(3, 11, "x");  // column outside: ignored
        QCOMPARE(mGrid->RowCount(), 10);
        // An emptied list that fills again keeps its rows' settings.
        mGrid->RowCount(0);
        QCOMPARE(mGrid->RowCount(), 0);
        mGrid->SetCellText(1, 2, "Adams");
        QCOMPARE(mGrid->RowCount(), 2);
        mGrid->CursorCol(2);
        mGrid->CursorRow(2);
        QVERIFY(mGrid->CellLocked());

        // Without growsWithRows, writing to row 4 of three is ignored and the count stays 3.
        mGrid->applyLayout(SheetLayout(2, 3));  // a fixed sheet does not grow
        mGrid->SetCellText(1, 4, "x");
        QCOMPARE(mGrid->RowCount(), 3);
    }

    void settingsComeFromCellRowColumnSheet()
    {
        SheetLayout L(3, 3);
        L.sheet().locked().back(HeaderGrey);
        L.column(2).locked(false).back(CellWhite);
        L.row(3).back(UnsavedYellow);
        L.cell(2, 3).back(BalancedGreen);
        mGrid->applyLayout(L);
        // CursorCol and CursorRow choose the cell that CellLocked and CellBackColour then read or
        // set.
        auto at = [&](int c, int r) {
            mGrid->CursorCol(c);
            mGrid->CursorRow(r);
            return std::make_pair(mGrid->CellLocked(), mGrid->CellBackColour());
        };
        // A1 takes both settings from the sheet. B1 takes both from column 2, which overrides the
        // sheet's lock.
        QCOMPARE(at(1, 1), std::make_pair(true, HeaderGrey));
        QCOMPARE(at(2, 1), std::make_pair(false, CellWhite));
        // A3 takes its lock from the sheet and its colour from row 3. B3 takes its lock from
        // column 2 and its colour from the cell itself.
        QCOMPARE(at(1, 3), std::make_pair(true, UnsavedYellow));
        QCOMPARE(at(2, 3), std::make_pair(false, BalancedGreen));
        // At run time, through CursorCol and CursorRow.
        mGrid->CursorCol(1);
        mGrid->CursorRow(1);
        // Settings changed at run time apply to the cursor cell only, here A1.
        mGrid->CellBackColour(UnbalancedRed);
        mGrid->CellLocked(false);
        QCOMPARE(at(1, 1), std::make_pair(false, Bgr(UnbalancedRed)));
        mGrid->CursorRow(2);
        // Hiding through the cursor row 2 hides the view's row 1, which counts from 0.
        mGrid->RowIsHidden(true);
        QVERIFY(mGrid->RowIsHidden());
        QVERIFY(mGrid->isRowHidden(1));
    }

    void spannedAnswerCell()
    {
        SheetLayout L(4, 2);
        // B1:D1 is one text cell of 50 characters. A1:A2 is a bold text spanning two rows.
        L.cells("B1:D1").span().textCell(50);
        L.cells("A1:A2").span().text("1.5").bold();
        mGrid->applyLayout(L);
        // QTableView's span functions take a 0-based row, then column: (0, 1) is B1, spanning 3
        // columns; (0, 0) is A1, spanning 2 rows.
        QCOMPARE(mGrid->columnSpan(0, 1), 3);
        QCOMPARE(mGrid->rowSpan(0, 0), 2);
        QCOMPARE(mGrid->GetCellText(1, 1), QStringLiteral("1.5"));
        // The covered cell A2 reads empty; the span's text belongs to A1 only.
        QCOMPARE(mGrid->GetCellText(1, 2), QString());
        // A click at C1's centre falls inside the B1:D1 span, so B1 becomes current and takes the
        // typing.
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, centre(3, 1));
        QCOMPARE(mGrid->SelectedCol(), 2);
        type("Main");
        key(Qt::Key_Return);
        QCOMPARE(mGrid->GetCellText(2, 1), QStringLiteral("Main"));
    }

    void focusCellOnSheetNeverShown()
    {
        // This sheet has no parent and is never shown. FocusCell must still move its current cell
        // from the default row 1.
        GridSheet hidden(QStringLiteral("gridPage9_1"));
        hidden.applyLayout(SheetLayout(5, 5));
        QCOMPARE(hidden.SelectedRow(), 1);
        hidden.FocusCell(4, 3);
        QCOMPARE(hidden.SelectedRow(), 3);
        QCOMPARE(hidden.SelectedCol(), 4);
    }

    void accessibleNameAndCellText()
    {
        // A2 is written so the accessible cell at row 1, column 0 (0-based, row first) reads 314.
        mGrid->SetCellText(1, 2, "314");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(mGrid);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Kinds of cells"));  // its table's caption
        QVERIFY(table->tableInterface());
        QAccessibleInterface* cell = table->tableInterface()->cellAt(1, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("314"));
        // indexOfChild and child must round-trip to the same cell interface.
        QCOMPARE(table->child(table->indexOfChild(cell)), cell);
    }

    // Open cells are editable; locked cells and totals are read-only, and a
    // total says so. A check box (column 6) is one, never editable text.
    void cellsTellWhetherTheyTakeInput_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("description");
        // Open cells are editable and not read-only, with no description. Locked cells and totals
        // are read-only; only the total is described, as "Total".
        QTest::newRow("number cell") << 1 << 1 << true << "";
        QTest::newRow("text cell") << 4 << 1 << true << "";
        QTest::newRow("locked cell") << 2 << 4 << false << "";
        QTest::newRow("total") << 1 << 3 << false << "Total";
        QTest::newRow("locked check box") << 6 << 2 << false << "";
    }
    void cellsTellWhetherTheyTakeInput()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(bool, open);
        QFETCH(QString, description);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(mGrid)->tableInterface();
        QAccessibleInterface* cell = table->cellAt(row - 1, col - 1);
        QVERIFY(cell);
        // Column 6 holds check boxes, which have the CheckBox role and are never editable text,
        // even when open.
        QCOMPARE(cell->role(), col == 6 ? QAccessible::CheckBox : QAccessible::Cell);
        QCOMPARE(bool(cell->state().readOnly), !open);
        QCOMPARE(bool(cell->state().editable), open && col != 6);
        QCOMPARE(cell->text(QAccessible::Description), description);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), row - 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), col - 1);
    }

    void columnCaptionsAreColumnHeaders()
    {
        SheetLayout L(2, 3);
        L.sheet().locked();
        // Captions become real column headers: the cell's header carries the second caption, and
        // columnDescription(0) the first.
        L.columnCaptions({"College Name", "EMIS Number"});
        mGrid->applyLayout(L);
        mGrid->SetCellText(2, 1, "700100001");
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(mGrid)->tableInterface();
        QAccessibleInterface* cell = table->cellAt(0, 1);
        const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("EMIS Number"));
        QVERIFY(!headers.first()->state().invisible);
        QCOMPARE(table->columnDescription(0), QStringLiteral("College Name"));
        // B1 is read-only because the whole sheet is locked.
        QVERIFY(cell->state().readOnly);
    }

    // On a sheet whose captions are cells, an answer cell names the captions
    // above it, spanning ones included, and the one on its left.
    void captionCellsHeadAnswerCells()
    {
        SheetLayout L(4, 4);
        L.sheet().locked();
        L.cells("C1:D1").span().text("Black African");
        L.cell(3, 2).text("Male");
        L.cell(4, 2).text("Female");
        L.cell(1, 3).text("N1");
        // Only C3:D4 take input; everything else is locked caption or blank.
        L.cells("C3:D4").locked(false).number(0, 99999);
        mGrid->applyLayout(L);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(mGrid)->tableInterface();
        // cellAt(2, 3) is D3. Its column headers run from the top: the C1:D1 span, then D2. Its
        // row header is A3 from the left.
        QAccessibleTableCellInterface* d3 = table->cellAt(2, 3)->tableCellInterface();
        QStringList above;
        for (QAccessibleInterface* header : d3->columnHeaderCells())
            above << header->text(QAccessible::Name);
        QCOMPARE(above, (QStringList{"Black African", "Female"}));
        QCOMPARE(d3->rowHeaderCells().first()->text(QAccessible::Name), QStringLiteral("N1"));
        QAccessibleTableCellInterface* d2 = table->cellAt(1, 3)->tableCellInterface();
        // D2, itself a caption, is headed by the spanning C1:D1 only.
        QCOMPARE(d2->columnHeaderCells().first()->text(QAccessible::Name), QStringLiteral("Black African"));

        // The box a screen reader meets while the user types into D3 goes by
        // the same captions.
        mGrid->FocusCell(4, 3);
        type("7");
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor && mGrid->isAncestorOf(editor));
        // The editor's accessible name lists the row header, then the column headers from the top,
        // joined by commas.
        QCOMPARE(QAccessible::queryAccessibleInterface(editor)->text(QAccessible::Name), QStringLiteral("N1, Black African, Female"));
        key(Qt::Key_Escape);
    }

    void sortByCaptionClick()
    {
        SheetLayout L(2, 5);
        L.sheet().locked();
        L.columnCaptions({"Name of Staff Member", "ID Number"}).sortable();
        mGrid->applyLayout(L);
        const QStringList names{"Ndlovu", "Adams", "Mokoena"};
        for (int i = 0; i < names.size(); ++i) {
            mGrid->SetCellText(1, i + 1, names.at(i));
            mGrid->SetCellText(2, i + 1, QString::number(i + 1));
        }
        // Row 0 reads the column caption, not a cell.
        QCOMPARE(mGrid->GetCellText(1, 0), QStringLiteral("Name of Staff Member"));
        QHeaderView* header = mGrid->horizontalHeader();
        QVERIFY(header->isVisible());
        // The click lands 5 pixels inside the first caption, sorting by column 1 in ascending
        // order. Whole rows move: the name written second takes its "2" with it to row 1.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
        QCOMPARE(mGrid->GetCellText(1, 1), QStringLiteral("Adams"));
        QCOMPARE(mGrid->GetCellText(2, 1), QStringLiteral("2"));
        QCOMPARE(mGrid->GetCellText(1, 3), QStringLiteral("Ndlovu"));
        // The two empty rows sort after the names instead of before them.
        QCOMPARE(mGrid->GetCellText(1, 4), QString());  // empty rows stay last
    }
};

QTEST_MAIN(TestGridSheet)
#include "tst_gridsheet.moc"
