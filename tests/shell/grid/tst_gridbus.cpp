// What a screen reader hears of the grids' cells, on the accessibility bus
// itself (AT-SPI): each answer cell by the captions that head its row and
// its column on the page, also while it is empty, then what it holds (a
// line's cell by its line); a tick box as a check box ticked or not, its
// tick announced; and a refused entry announced as an alert. This test runs
// under tests/support/with-accessibility-bus.sh.
#include "AccessibilityBus.h"
#include "BusObjects.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"
#include "shell/modules/Colours.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr double College = 700100001;
constexpr double Campus = 700100002;
const QString StaffId = QStringLiteral("8001");

// "D4" as (column, row).
QPoint address(const QString& a1)
{
    const CellRange range = CellRange::parse(a1, 100, 100);
    return {range.col1, range.row1};
}

// The words a cell is heard by, written with the addresses of the captions
// that head it on the page ("%B4 %C4, %D2, %D3"): each address becomes the
// caption's text as the page shows it, on one line.
QString captionsShown(const GridSheet* grid, const QString& heard)
{
    static const QRegularExpression caption(QStringLiteral("%([A-Z]+[0-9]+)"));
    QString words = heard;
    QRegularExpressionMatch match;
    while ((match = caption.match(words)).hasMatch()) {
        const QPoint at = address(match.captured(1));
        words.replace(match.capturedStart(), match.capturedLength(), grid->GetCellText(at.x(), at.y()).simplified());
    }
    return words;
}

// The grid `grid` of the window `window`, shown as a user reaches it (for
// the staff member StaffId); null when either is missing.
GridSheet* shownGrid(const QString& window, const QString& grid)
{
    QWidget* page = ShowPageFor(window, StaffId);
    if (!page || !QTest::qWaitForWindowExposed(page))
        return nullptr;
    return page->findChild<GridSheet*>(grid);
}

// Where a header of `cell` is not one of the captions its name says, as the
// table-cell interface reports its headers; empty when all are.
QString strayHeader(QAccessibleInterface* cell, const QString& heard)
{
    QAccessibleTableCellInterface* headed = cell->tableCellInterface();
    const QList<QAccessibleInterface*> headers = headed->rowHeaderCells() + headed->columnHeaderCells();
    for (QAccessibleInterface* header : headers) {
        const QString words = header->text(QAccessible::Value).simplified();
        if (words.isEmpty() || !heard.contains(words))
            return QStringLiteral("\"%1\" heads \"%2\"").arg(words, heard);
    }
    return {};
}

// The answer cells of `window`'s grids a screen reader would hear as
// nothing.
QStringList silentCells(QWidget* window)
{
    QStringList silent;
    for (GridSheet* grid : window->findChildren<GridSheet*>()) {
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int col = 0; col < table->columnCount(); ++col) {
                QAccessibleInterface* cell = table->cellAt(row, col);
                if ((cell->state().editable || (cell->state().checkable && !cell->state().readOnly))
                    && cell->text(QAccessible::Name).trimmed().isEmpty())
                    silent << grid->objectName() + QLatin1Char(' ') + ColumnLetters(col + 1) + QString::number(row + 1);
            }
    }
    return silent;
}

} // namespace

class TestGridBus : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<StaffFolder> mFolder;

private slots:
    void initTestCase() { IsolateUserSettings(); }
    void init()
    {
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        PrepareStaffMemberToEdit(College, Campus, StaffId);
        // Two qualifications on the lines of 3.14.
        for (const int id : {48101, 48102})
            InsertSurveyRow(QStringLiteral("tbl_StudentRegistrationOccupational"),
                            {{QStringLiteral("NQFID"), id}, {QStringLiteral("Quantity"), 7}});
    }
    void cleanup()
    {
        Forms::closeAll();
        mFolder.reset();
    }

    // A few cells of each page, empty and filled, as the bus carries them:
    // the captions of their row and their column as the page shows them; on
    // a grid of lines, the line ("line 2" where it shows neither a number
    // nor a name). The headers the cells report are those captions; an empty
    // cell between captions says nothing and is headed by nothing. Typing
    // marks the page unsaved, and its yellow buttons say so.
    void cellsHeardByTheirCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<QString>("typed");  // typed into the first cell first
        QTest::newRow("3.8") << "frmPage8" << "gridNCV" << QStringList{"E5", "D4", "F4", "M22"}
                             << QStringList{"%B5 %C5, %D2, %E3, 7", "%B4 %C4, %D2, %D3", "%B4 %C4, %F2, %F3",
                                            "%B22 %C22, %L2, %M3"}
                             << "7";
        QTest::newRow("2.5") << "frmPage3" << "gridEnrolment" << QStringList{"G3", "G4", "D17"}
                             << QStringList{"%A3 %B3, %C3, %G2", "%A3 %B3, %C4, %G2", "%A17 %B17, %C17, %D2"}
                             << "";
        QTest::newRow("3.16") << "frmPage9_10" << "gridPage9_1" << QStringList{"B3", "T28"}
                              << QStringList{"%A3, %B2", "%A28, %T2"} << "";
        // 4.20: a numbered question over its choices' caption is read first.
        QTest::newRow("staff details")
            << "frmEducatorData" << "gridgeneral" << QStringList{"B10", "F10", "B9", "E8", "G15"}
            << QStringList{"%A10", "%C10", "%A9", "%A8", "%A14, %A15"} << "";
        QTest::newRow("4.25") << "frmLecQualifications1" << "gridQual" << QStringList{"C3", "C34"}
                              << QStringList{"%A3 %B3", "%A34 %B34"} << "";
        // 4.26: the question above the trade cell is read with its number.
        QTest::newRow("4.26") << "frmLecQualifications2" << "gridQual" << QStringList{"B19"} << QStringList{"%A18 %B18"}
                              << "";
        QTest::newRow("page 2") << "frmPage2" << "gridGeneralInfo" << QStringList{"D3", "G13", "G19", "C22", "G6", "B3"}
                                << QStringList{"%A3 %C3", "%E13 %F13", "%A19 %C19", "%A20, %C21", "%F6", ""} << "";
        QTest::newRow("hostel details")
            << "frmHostels" << "gridGeneralInfo" << QStringList{"D2", "D4", "G7", "G8", "D11", "B4"}
            << QStringList{"%A2 %C2, Riverside", "%A4 %C4", "%F7", "%F8", "%A11 %C11", ""} << "Riverside";
        // 3.19: a typed country heads the figures of its line; a line
        // without one goes by its place under the lines' caption.
        QTest::newRow("3.19 other countries")
            << "frmPage13" << "gridPage13_1" << QStringList{"A13", "E13", "F13", "E14", "A14"}
            << QStringList{"%A12, line 1, Lesotho", "%A13, %E2", "%A13, %F2", "%A12, line 2, %E2", "%A12, line 2"}
            << "Lesotho";
        // The last line of a block is heard by its line as the others are.
        QTest::newRow("3.19 last line") << "frmPage13" << "gridPage13_1" << QStringList{"E22", "A22"}
                                        << QStringList{"%A12, line 10, %E2", "%A12, line 10"} << "";
        // 3.14: lines after the first, one holding a qualification, one empty.
        QTest::newRow("3.14 lines") << "frmPage12_1" << "gridPage12_2" << QStringList{"H4", "C5", "D5", "H5"}
                                    << QStringList{"%B4 %D4, %H2, 12", "%B5, %C2", "%B5, %D2", "%B5, %H2"} << "12";
        // 3.14: its last line (3.14.35).
        QTest::newRow("3.14 last line") << "frmPage12_1" << "gridPage12_2" << QStringList{"C37", "D37", "H37"}
                                        << QStringList{"%B37, %C2", "%B37, %D2", "%B37, %H2"} << "";
        // 4.32: the caption over the hours reaches over the row's own.
        QTest::newRow("4.32") << "frmEducatorTeaching2" << "gridFields" << QStringList{"F17", "H17"}
                              << QStringList{"%B17, %E16", "%B17, %G16"} << "";
    }
    void cellsHeardByTheirCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, heard);
        QFETCH(QString, typed);
        GridSheet* sheet = shownGrid(window, grid);
        QVERIFY(sheet);
        QWidget* page = sheet->window();
        if (!typed.isEmpty()) {
            const QPoint first = address(cells.first());
            TypeIntoCell(sheet, first.x(), first.y(), typed);
            QCOMPARE(sheet->GetCellText(first.x(), first.y()), typed);
        }
        QList<BusCell> asked;
        QStringList expected;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QPoint at = address(cells.at(i));
            asked << BusCell{sheet->accessibleName(), at.y() - 1, at.x() - 1};
            expected << captionsShown(sheet, heard.at(i));
            if (i > 0 || typed.isEmpty())
                QVERIFY2(sheet->GetCellText(at.x(), at.y()).isEmpty(), qPrintable(cells.at(i)));
        }
        QStringList names;
        QString error;
        QVERIFY2(ReadBusCellNames(page, asked, names, error), qPrintable(error));
        QCOMPARE(names, expected);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(sheet)->tableInterface();
        for (qsizetype i = 0; i < cells.size(); ++i) {
            const QString stray = strayHeader(table->cellAt(asked.at(i).row, asked.at(i).column), expected.at(i));
            QVERIFY2(stray.isEmpty(), qPrintable(cells.at(i) + QLatin1String(": ") + stray));
        }
        if (!typed.isEmpty()) {
            QStringList flags, saidUnsaved;
            for (QPushButton* button : page->findChildren<QPushButton*>())
                if (BackColour(button) == UnsavedYellow)
                    flags << button->text();
            QVERIFY2(!flags.isEmpty(), "typing marked nothing unsaved");
            QStringList queries;
            for (const QString& flag : std::as_const(flags))
                queries << BusButton(flag);
            QList<std::optional<BusObject>> buttons;
            QVERIFY2(ReadBusObjects(page, queries, buttons, error), qPrintable(error));
            for (qsizetype i = 0; i < flags.size(); ++i)
                QVERIFY2(buttons.at(i) && buttons.at(i)->description == UnsavedChangesText(), qPrintable(flags.at(i)));
        }
        // No answer cell of the page is heard as nothing.
        const QStringList silent = silentCells(page);
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
    }

    // A tick box is heard as a check box by its item, ticked or not as it
    // shows, and the user's tick or untick (Space, or a click) is announced
    // on the bus as its checked state changing.
    void ticksHeard_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("click");  // else Space
        QTest::newRow("1.16 SETA") << "frmHostels" << "gridSETA" << "C2" << "%B2" << true;
        QTest::newRow("4.25 qualification") << "frmLecQualifications1" << "gridQual" << "C3" << "%A3 %B3" << false;
        QTest::newRow("4.29 month") << "frmEducatorTeaching" << "gridmonths" << "B3" << "%B2" << false;
        QTest::newRow("4.31 field") << "frmEducatorTeaching2" << "gridFields" << "D3" << "%B3 %C3" << false;
    }
    void ticksHeard()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QString, cell);
        QFETCH(QString, heard);
        QFETCH(bool, click);
        GridSheet* sheet = shownGrid(window, grid);
        QVERIFY(sheet);
        QWidget* page = sheet->window();
        const QPoint at = address(cell);
        QCOMPARE(sheet->GetCellText(at.x(), at.y()), QString());
        sheet->FocusCell(at.x(), at.y());
        QTRY_VERIFY(sheet->hasFocus());
        const QString name = captionsShown(sheet, heard);
        const QString query = BusTableCell(sheet->accessibleName(), at.y() - 1, at.x() - 1);
        QList<std::optional<BusObject>> read;
        QString error;
        QVERIFY2(ReadBusObjects(page, {query}, read, error), qPrintable(error));
        QVERIFY2(read.first(), "no tick box on the bus");
        QCOMPARE(read.first()->name, name);
        QCOMPARE(read.first()->role, QStringLiteral("check box"));
        QVERIFY(!read.first()->states.contains(QStringLiteral("checked")));

        const QString checked = QStringLiteral("object:state-changed:checked");
        BusEventListener listener({checked});
        auto toggles = [&listener, &checked] {
            QList<BusEvent> events = listener.heard();
            events.removeIf([&checked](const BusEvent& event) { return event.type != checked; });
            return events;
        };
        QVERIFY2(listener.start(page, error), qPrintable(error));
        for (const bool ticked : {true, false}) {
            if (click)
                ClickCell(sheet, at.x(), at.y());
            else
                QTest::keyClick(sheet, Qt::Key_Space);
            // (While the bus listens, a key reaches the grid after a round
            // through the bus.)
            QTRY_COMPARE(sheet->GetCellText(at.x(), at.y()) == QLatin1String("1"), ticked);
            // The toggle is announced ...
            QTRY_COMPARE_WITH_TIMEOUT(toggles().size(), ticked ? 1 : 2, 10000);
            const BusEvent toggled = toggles().last();
            QCOMPARE(toggled.name, name);
            QCOMPARE(toggled.role, QStringLiteral("check box"));
            QCOMPARE(toggled.detail1, ticked ? 1 : 0);
            // ... and the box says what it shows.
            QVERIFY2(ReadBusObjects(page, {query}, read, error), qPrintable(error));
            QCOMPARE(read.first()->states.contains(QStringLiteral("checked")), ticked);
        }
    }

    // 2.1 and 2.2, two grids: a screen reader hears the focus on the current
    // cell of the grid that holds it, not on the other grid's (every cell can
    // take it); the current cell moving with the keys and the focus moving
    // into the other grid are announced, the program moving the other grid's
    // current cell is not.
    void focusHeardInOneGrid()
    {
        GridSheet* first = shownGrid(QStringLiteral("frmPage4"), QStringLiteral("gridPage4_2"));
        QVERIFY(first);
        QWidget* page = first->window();
        auto* second = page->findChild<GridSheet*>(QStringLiteral("gridLectureStaff"));
        QVERIFY(second);
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        QTRY_VERIFY(first->hasFocus());
        second->SelectCell(3, 3);
        const QPoint current(first->SelectedCol(), first->SelectedRow());
        QList<std::optional<BusObject>> read;
        QString error;
        QVERIFY2(ReadBusObjects(page,
                                {BusTableCell(first->accessibleName(), current.y() - 1, current.x() - 1),
                                 BusTableCell(second->accessibleName(), 2, 2)},
                                read, error),
                 qPrintable(error));
        QVERIFY(read.at(0) && read.at(1));
        QVERIFY(read.at(0)->states.contains(QStringLiteral("focused")));
        QVERIFY(!read.at(1)->states.contains(QStringLiteral("focused")));
        QVERIFY(read.at(1)->states.contains(QStringLiteral("focusable")));

        const QString focused = QStringLiteral("object:state-changed:focused");
        BusEventListener listener({focused});
        // What gains the focus, in order.
        auto gained = [&listener, &focused] {
            QStringList names;
            for (const BusEvent& event : listener.heard())
                if (event.type == focused && event.detail1 == 1)
                    names << event.name;
            return names;
        };
        QVERIFY2(listener.start(page, error), qPrintable(error));
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(first)->tableInterface();
        const QString next = table->cellAt(current.y() - 1, current.x())->text(QAccessible::Name);
        second->SelectCell(4, 3);  // before the key: it would be heard first
        QTest::keyClick(first, Qt::Key_Right);
        QTRY_VERIFY_WITH_TIMEOUT(!gained().isEmpty(), 10000);
        QCOMPARE(gained(), QStringList{next});
        second->setFocus(Qt::TabFocusReason);
        const QString grid = QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name);
        QTRY_COMPARE_WITH_TIMEOUT(gained(), (QStringList{next, grid}), 10000);
    }

    // An entry a cell refuses is announced: its hint is an alert the bus
    // carries, shown beside the cell over no other control.
    void refusalIsAnnounced()
    {
        GridSheet* sheet = shownGrid(QStringLiteral("frmEducatorData"), QStringLiteral("gridgeneral"));
        QVERIFY(sheet);
        QWidget* page = sheet->window();
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
        sheet->FocusCell(7, 1);  // 4.1: 1 or 2
        QTRY_VERIFY(sheet->hasFocus());
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        QTest::keyClick(sheet, Qt::Key_V, Qt::ControlModifier);  // pasted: the cell shows it in its editor
        QLabel* hint = nullptr;
        // The cell's editor holds the entry.
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : sheet->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("5"));
        // An alert is heard as an object of the alert role coming to show.
        BusEventListener listener({QStringLiteral("object:state-changed:showing")});
        auto alerts = [&listener] {
            QStringList names;
            for (const BusEvent& event : listener.heard())
                if (event.role == QLatin1String("alert") && event.detail1 == 1)
                    names << event.name;
            return names;
        };
        QString error;
        QVERIFY2(listener.start(page, error), qPrintable(error));
        // The refusal is repeated until the alert is heard.
        for (int attempt = 0; attempt < 20 && alerts().isEmpty(); ++attempt) {
            QTest::keyClick(editor, Qt::Key_Return);
            hint = page->findChild<QLabel*>(QStringLiteral("lblCellHint"));
            QVERIFY(hint && hint->isVisible());
            if (QTest::qWaitFor([&alerts] { return !alerts().isEmpty(); }, 1000))
                break;
        }
        QVERIFY(!alerts().isEmpty());
        QCOMPARE(alerts().first(), hint->text());

        const QRect shown(hint->mapTo(page, QPoint(0, 0)), hint->size());
        QVERIFY(page->rect().contains(shown));
        for (QWidget* control : page->findChildren<QWidget*>()) {
            if (control == hint || !control->isVisible() || control->metaObject() == &QWidget::staticMetaObject
                || control->isAncestorOf(sheet) || control == sheet || sheet->isAncestorOf(control))
                continue;
            QVERIFY2(!QRect(control->mapTo(page, QPoint(0, 0)), control->size()).intersects(shown),
                     qPrintable(control->objectName()));
        }
        QTest::keyClick(editor, Qt::Key_Escape);
    }
};

QTEST_MAIN(TestGridBus)
#include "tst_gridbus.moc"
