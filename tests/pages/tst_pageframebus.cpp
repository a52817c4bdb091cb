// What a screen reader hears of a page's state on the accessibility bus
// itself (AT-SPI): the Save button that is yellow while the page holds
// unsaved changes says so, and a compared grand total says whether it
// balances with the control table, as its green or red says, following each
// change of the colour, which is announced. Runs under
// tests/support/with-accessibility-bus.sh.
#include "AccessibilityBus.h"
#include "BusObjects.h"
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "pages/frmPage8.h"
#include "shell/modules/ModDatabaseConnection.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

// The words the grand total is described by, as assistive technology reads it.
QString totalDescription(const ControlTotal& total)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(total.grid);
    return table->tableInterface()
        ->cellAt(total.grandTotal.row - 1, total.grandTotal.col - 1)
        ->text(QAccessible::Description);
}

} // namespace

class TestPageFrameBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }

    // What the user does on page 3.8, step by step: "type" a figure into the
    // first answer cell, "empty" it, "save" the page; or "elsewhere": the
    // page is activated for another campus, whose load fails (reported).
    // The total's words follow its colour, and each change of them is
    // announced.
    void stateHeard_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<Bgr>("saveColour");
        QTest::addColumn<QString>("saveHeard");
        QTest::addColumn<Bgr>("totalColour");
        QTest::addColumn<QString>("totalHeard");
        const QString balances = QStringLiteral("balances with the control table");
        const QString doesNot = QStringLiteral("does not balance with the control table");
        QTest::newRow("opened") << QStringList{} << ButtonFaceColour << "" << BalancedGreen << balances;
        QTest::newRow("typed") << QStringList{"type"} << UnsavedYellow << "unsaved changes" << BalancedGreen << balances;
        QTest::newRow("typed and saved: red")
            << QStringList{"type", "save"} << ButtonFaceColour << "" << UnbalancedRed << doesNot;
        QTest::newRow("red, emptied: still red, unsaved")
            << QStringList{"type", "save", "empty"} << UnsavedYellow << "unsaved changes" << UnbalancedRed << doesNot;
        QTest::newRow("red, emptied and saved: green")
            << QStringList{"type", "save", "empty", "save"} << ButtonFaceColour << "" << BalancedGreen << balances;
        QTest::newRow("red, then failed for another campus: plain")
            << QStringList{"type", "save", "elsewhere"} << ButtonFaceColour << "" << HeaderGrey << "";
    }
    void stateHeard()
    {
        QFETCH(QStringList, steps);
        QFETCH(Bgr, saveColour);
        QFETCH(QString, saveHeard);
        QFETCH(Bgr, totalColour);
        QFETCH(QString, totalHeard);
        InstitutionFolder folder(College, Campus);
        frmPage8& page = Forms::show<frmPage8>();
        QVERIFY(WaitActive(&page));
        QCOMPARE(page.controlTotals().size(), 1);
        const ControlTotal& total = page.controlTotals().first();
        // The bus listens from the first step that can change the total's
        // words on: while it listens, a key reaches the program after a
        // round through the bus, sent to the widget that had the focus
        // when it was pressed (an editor that opens meanwhile misses it).
        const QString described = QStringLiteral("object:property-change:accessible-description");
        BusEventListener listener({described});
        QString error, before;
        bool listening = false;
        const GridCell first = page.firstCell();
        for (const QString& step : steps) {
            if (!listening && step != QLatin1String("type")) {
                QVERIFY2(listener.start(&page, error), qPrintable(error));
                before = totalDescription(total);
                listening = true;
            }
            if (step == QLatin1String("type")) {
                TypeIntoCell(page.firstGrid(), first.col, first.row, QStringLiteral("5"));
            } else if (step == QLatin1String("empty")) {
                EmptyCell(page.firstGrid(), first.col, first.row);
                QTRY_COMPARE(page.firstGrid()->GetCellText(first.col, first.row), QString());
            } else if (step == QLatin1String("elsewhere")) {
                Db().execute(QStringLiteral("ALTER TABLE tbl_StudentPopulationGroupNCV RENAME TO kept"));
                UseInstitution(College, Campus + 1);
                page.Form_Activate();
                Db().execute(QStringLiteral("ALTER TABLE kept RENAME TO tbl_StudentPopulationGroupNCV"));
            } else {
                Click(page.cmdSave);
            }
        }
        QCOMPARE(ShownTexts().size(), steps.count(QStringLiteral("elsewhere")));
        total.grid->CursorCol(total.grandTotal.col);
        total.grid->CursorRow(total.grandTotal.row);
        // What is seen ...
        QCOMPARE(BackColour(page.cmdSave), saveColour);
        QCOMPARE(total.grid->CellBackColour(), totalColour);

        // ... is heard.
        const QString table = QAccessible::queryAccessibleInterface(total.grid)->text(QAccessible::Name);
        QList<std::optional<BusObject>> heard;
        QVERIFY2(ReadBusObjects(&page,
                                {BusButton(page.cmdSave->text()),
                                 BusTableCell(table, total.grandTotal.row - 1, total.grandTotal.col - 1)},
                                heard, error),
                 qPrintable(error));
        QVERIFY2(heard.at(0), "no Save button on the bus");
        QCOMPARE(heard.at(0)->name, QStringLiteral("Save"));
        QCOMPARE(heard.at(0)->description, saveHeard);
        QVERIFY2(heard.at(1), "no grand total on the bus");
        const QString totalWords = totalHeard.isEmpty() ? QStringLiteral("Total") : QStringLiteral("Total, ") + totalHeard;
        QCOMPARE(heard.at(1)->description, totalWords);
        // Green never says it does not balance.
        QCOMPARE(heard.at(1)->description.contains(QStringLiteral("does not")), totalColour == UnbalancedRed);
        // A change of the words was announced: the last description the
        // bus sent of a cell is the one it holds.
        if (listening && before != totalWords) {
            auto lastOfACell = [&listener, &described]() -> std::optional<QString> {
                std::optional<QString> words;
                for (const BusEvent& event : listener.heard())
                    if (event.type == described && event.role == QLatin1String("table cell"))
                        words = event.description;
                return words;
            };
            QTRY_COMPARE(lastOfACell(), std::optional<QString>(totalWords));
        }
    }
};

QTEST_MAIN(TestPageFrameBus)
#include "tst_pageframebus.moc"
