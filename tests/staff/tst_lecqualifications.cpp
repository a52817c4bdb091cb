// The qualification-type pages: the rule between check boxes and codes both
// ways on both parts.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "staff/frmLecQualifications.h"

#include <QtTest>

namespace {

const QualificationPart& partOf(int number)
{
    return number == 1 ? QualificationTypes::Part1() : QualificationTypes::Part2();
}

}  // namespace

class TestLecQualifications : public QObject {
    Q_OBJECT
private slots:
    // The first and last code of each block of rows.
    void codeToRow_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("row");
        const int table[][3] = {{1, 1, 3},   {1, 2, 4},   {1, 3, 6},   {1, 15, 18}, {1, 16, 20}, {1, 19, 23},
                                {1, 20, 25}, {1, 29, 34}, {2, 30, 3},  {2, 34, 7},  {2, 35, 9},  {2, 42, 16}};
        for (const auto& c : table)
            QTest::addRow("part %d code %d", c[0], c[1]) << c[0] << c[1] << c[2];
    }
    void codeToRow()
    {
        QFETCH(int, part);
        QFETCH(int, code);
        QFETCH(int, row);
        const std::optional<GridCell> cell = QualificationTypes::CellFor(partOf(part), {code});
        QVERIFY(cell);
        QCOMPARE(*cell, (GridCell{3, row}));
        QCOMPARE(QualificationTypes::CodesAt(partOf(part), *cell), Codes{code});
    }

    // Every code of a part has its own check box, on the row whose column A
    // shows that code; every check box of the grid is one of them; codes
    // outside the part have none.
    void bothWays_data()
    {
        QTest::addColumn<int>("part");
        QTest::newRow("part 1") << 1;
        QTest::newRow("part 2") << 2;
    }
    void bothWays()
    {
        QFETCH(int, part);
        const QualificationPart& p = partOf(part);
        GridSheet grid(QStringLiteral("gridQual"));
        grid.applyLayout(QualificationTypes::Layout(p));
        QCOMPARE(grid.maxRows(), p.rows);

        const QVector<GridCell> checks = QualificationTypes::CheckCells(p);
        QCOMPARE(checks.size(), p.lastCode - p.firstCode + 1);
        for (const GridCell& cell : checks) {
            const Codes codes = QualificationTypes::CodesAt(p, cell);
            QCOMPARE(grid.GetCellText(1, cell.row), QString::number(codes.at(0)));
            QCOMPARE(QualificationTypes::CellFor(p, codes), std::optional<GridCell>(cell));
        }
        for (int code : {-1, 0, p.firstCode - 1, p.lastCode + 1, 99})
            QVERIFY2(!QualificationTypes::CellFor(p, {code}), qPrintable(QString::number(code)));
        QVERIFY(!QualificationTypes::CellFor(p, {p.firstCode, p.firstCode}));

        // The cells that take input: the check boxes, and on part 2 the trade and the experience.
        QVector<GridCell> open;
        for (int row = 1; row <= grid.maxRows(); ++row)
            for (int col = 1; col <= grid.maxCols(); ++col) {
                grid.CursorCol(col);
                grid.CursorRow(row);
                if (!grid.CellLocked())
                    open.append({col, row});
            }
        QVector<GridCell> expected = checks;
        if (part == 2)
            expected << QualificationTypes::Trade << QualificationTypes::Experience;
        QCOMPARE(open, expected);
    }
};

QTEST_MAIN(TestLecQualifications)
#include "tst_lecqualifications.moc"
