// What a screen reader hears of the grids' cells, on the accessibility bus
// itself (AT-SPI): each answer cell by the captions that head its row and
// its column on the page, also while it is empty, then what it holds; and a
// refused entry announced as an alert. This test runs under
// tests/support/with-accessibility-bus.sh.
#include "AccessibilityBus.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/windows/Forms.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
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
    }
    void cleanup()
    {
        Forms::closeAll();
        mFolder.reset();
    }

    // A few cells of each page, empty and filled, as the bus carries them:
    // the captions of their row and their column as the page shows them.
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
        QTest::newRow("page 2") << "frmPage2" << "gridGeneralInfo" << QStringList{"D3", "G13", "G19", "C22"}
                                << QStringList{"%A3 %C3", "%E13 %F13", "%A19 %C19", "%A20, %C21"} << "";
    }
    void cellsHeardByTheirCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, grid);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, heard);
        QFETCH(QString, typed);
        QWidget* page = ShowPageFor(window, StaffId);
        QVERIFY(page && QTest::qWaitForWindowExposed(page));
        auto* sheet = page->findChild<GridSheet*>(grid);
        QVERIFY(sheet);
        if (!typed.isEmpty()) {
            const QPoint first = address(cells.first());
            sheet->FocusCell(first.x(), first.y());
            QTRY_VERIFY(sheet->hasFocus());
            QTest::keyClicks(sheet, typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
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
        // No answer cell of the page is heard as nothing.
        const QStringList silent = silentCells(page);
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral(", "))));
    }

    // An entry a cell refuses is announced: its hint is an alert the bus
    // carries, shown beside the cell over no other control.
    void refusalIsAnnounced()
    {
        QWidget* page = ShowPageFor(QStringLiteral("frmEducatorData"), StaffId);
        QVERIFY(page && QTest::qWaitForWindowExposed(page));
        auto* sheet = page->findChild<GridSheet*>(QStringLiteral("gridgeneral"));
        QVERIFY(sheet);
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
        BusAlertListener listener;
        QString error;
        QVERIFY2(listener.start(error), qPrintable(error));
        // The listener's registration reaches the program through its event
        // loop: the refusal is repeated until the alert is heard.
        for (int attempt = 0; attempt < 20 && listener.heard().isEmpty(); ++attempt) {
            QTest::keyClick(editor, Qt::Key_Return);
            hint = page->findChild<QLabel*>(QStringLiteral("lblCellHint"));
            QVERIFY(hint && hint->isVisible());
            if (QTest::qWaitFor([&listener] { return !listener.heard().isEmpty(); }, 1000))
                break;
        }
        QVERIFY(!listener.heard().isEmpty());
        QCOMPARE(listener.heard().first(), hint->text());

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
