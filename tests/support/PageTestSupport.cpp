#include "PageTestSupport.h"

#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"

#include <QApplication>
#include <QPushButton>
#include <QtTest>

void UseInstitution(double college, double campus, int year)
{
    gCollegeEmisNumber = college;
    gCampusEmisNumber = campus;
    gSurveyYear = qint16(year);
}

InstitutionFolder::InstitutionFolder(double college, double campus)
{
    open(newDatabase());
    UseInstitution(college, campus);
}

namespace {

QWidget* keyTarget(GridSheet* grid)
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : grid;
}

void clickCell(GridSheet* grid, int col, int row)
{
    if (!grid->window()->isActiveWindow())
        QVERIFY(WaitActive(grid->window()));
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
}

} // namespace

void TypeIntoCell(GridSheet* grid, int col, int row, const QString& text)
{
    clickCell(grid, col, row);
    for (QChar ch : text)
        QTest::keyClick(keyTarget(grid), ch.toLatin1());
    QTest::keyClick(keyTarget(grid), Qt::Key_Return);
}

void EmptyCell(GridSheet* grid, int col, int row)
{
    clickCell(grid, col, row);
    QTest::keyClick(keyTarget(grid), Qt::Key_Delete);
}

void Click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

bool WaitActive(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

QList<QVariantList> Rows(const QString& sql, const QVariantList& values)
{
    QList<QVariantList> rows;
    Recordset rs = Db().query(sql, values);
    while (!rs.eof()) {
        QVariantList row;
        for (const QString& column : rs.columns())
            row << rs.field(column);
        rows << row;
        rs.moveNext();
    }
    return rows;
}

QStringList AllCellTexts(const GridSheet* grid)
{
    QStringList texts;
    for (int row = 1; row <= grid->maxRows(); ++row)
        for (int col = 1; col <= grid->maxCols(); ++col)
            texts << grid->GetCellText(col, row);
    return texts;
}
