// What a screen reader hears of a page's state on the accessibility bus
// itself (AT-SPI): the Save button that is yellow while the page holds
// unsaved changes says so, and a compared grand total says whether it
// balances with the control table, as its green or red says, following each
// change of the colour. Runs under tests/support/with-accessibility-bus.sh.
#include "BusObjects.h"
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "pages/frmPage8.h"

#include <QAccessible>
#include <QPushButton>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

} // namespace

class TestPageFrameBus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }

    // What the user does on page 3.8, step by step: "type" a figure into the
    // first answer cell, "empty" it, "save" the page.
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
        const GridCell first = page.firstCell();
        for (const QString& step : steps) {
            if (step == QLatin1String("type"))
                TypeIntoCell(page.firstGrid(), first.col, first.row, QStringLiteral("5"));
            else if (step == QLatin1String("empty"))
                EmptyCell(page.firstGrid(), first.col, first.row);
            else
                Click(page.cmdSave);
        }
        QCOMPARE(ShownTexts(), QStringList());
        QCOMPARE(page.controlTotals().size(), 1);
        const ControlTotal& total = page.controlTotals().first();
        total.grid->CursorCol(total.grandTotal.col);
        total.grid->CursorRow(total.grandTotal.row);
        // What is seen ...
        QCOMPARE(BackColour(page.cmdSave), saveColour);
        QCOMPARE(total.grid->CellBackColour(), totalColour);

        // ... is heard.
        const QString table = QAccessible::queryAccessibleInterface(total.grid)->text(QAccessible::Name);
        QList<std::optional<BusObject>> heard;
        QString error;
        QVERIFY2(ReadBusObjects(&page,
                                {BusButton(page.cmdSave->text()),
                                 BusTableCell(table, total.grandTotal.row - 1, total.grandTotal.col - 1)},
                                heard, error),
                 qPrintable(error));
        QVERIFY2(heard.at(0), "no Save button on the bus");
        QCOMPARE(heard.at(0)->name, QStringLiteral("Save"));
        QCOMPARE(heard.at(0)->description, saveHeard);
        QVERIFY2(heard.at(1), "no grand total on the bus");
        QVERIFY2(heard.at(1)->description.endsWith(totalHeard), qPrintable(heard.at(1)->description));
        // Green never says it does not balance.
        QCOMPARE(heard.at(1)->description.contains(QStringLiteral("does not")), totalColour == UnbalancedRed);
    }
};

QTEST_MAIN(TestPageFrameBus)
#include "tst_pageframebus.moc"
