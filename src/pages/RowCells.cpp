/*
 * Moves one record's fields to and from grid cells through a RowCell table that pairs each cell
 * with a field name and a CellForm. ShowRow fills the cells from a Recordset, and RowValues reads
 * them back as name and value pairs. A street address field spans a number cell and a name cell;
 * SplitStreet splits it and JoinStreet joins it. QuestionForm lays out a locked question sheet
 * whose answer cells are unlocked and white.
 */
#include "pages/RowCells.h"

#include "shell/modules/Database.h"
#include "shell/modules/NumberText.h"

void ShowRow(const QVector<RowCell>& cells, const Recordset& record, GridSheet* grid)
{
    for (const RowCell& c : cells) {
        const QVariant value = record.field(QString::fromLatin1(c.column));
        QString text;
        switch (c.form) {
        case CellForm::Text:
            text = TextFromValue(value);
            break;
        case CellForm::Code:
            // Code fields holding zero are shown blank.
            text = NumberFromText(TextFromValue(value)) == 0 ? QString() : TextFromValue(value);
            break;
        case CellForm::StreetNumber:
            text = SplitStreet(value).number;
            break;
        case CellForm::StreetName:
            text = SplitStreet(value).name;
            break;
        }
        grid->SetCellText(c.cell.col, c.cell.row, text);
    }
}

QVector<QPair<QString, QVariant>> RowValues(const QVector<RowCell>& cells, const GridSheet* grid)
{
    QVector<QPair<QString, QVariant>> values;
    QString number;
    for (const RowCell& c : cells) {
        const QString text = grid->GetCellText(c.cell.col, c.cell.row);
        const QString column = QString::fromLatin1(c.column);
        switch (c.form) {
        case CellForm::Text:
            values.append({column, text});
            break;
        case CellForm::Code:
            values.append({column, NumberFromText(text)});
            break;
        case CellForm::StreetNumber:
            // The number is held until the StreetName cell comes, so a StreetNumber entry must
            // precede its StreetName entry in the table.
            number = text;
            break;
        case CellForm::StreetName:
            // With no number before it, the value starts with a blank, which SplitStreet reads
            // back as an empty number.
            values.append({column, JoinStreet(number, text)});
            break;
        }
    }
    return values;
}

void ClearRow(const QVector<RowCell>& cells, GridSheet* grid)
{
    for (const RowCell& c : cells)
        grid->ClearCells(c.cell.col, c.cell.row, c.cell.col, c.cell.row);
}

QVector<GridCell> CellsOf(const QVector<RowCell>& cells, const QString& column)
{
    QVector<GridCell> found;
    // One field can sit in several cells, as a street address does.
    for (const RowCell& c : cells)
        if (column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
            found.append(c.cell);
    return found;
}

QString ColumnAt(const QVector<RowCell>& cells, const GridCell& at)
{
    for (const RowCell& c : cells)
        if (c.cell == at)
            return QString::fromLatin1(c.column);
    return {};
}

QString JoinStreet(const QString& number, const QString& name)
{
    return number + QLatin1Char(' ') + name;
}

StreetParts SplitStreet(const QVariant& stored)
{
    const QString text = TextFromValue(stored);
    // Splits at the first blank: "12 Main Road" gives "12" and "Main Road"; text without a blank
    // is all name.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {QString(), text};
    return {text.left(blank), text.mid(blank + 1)};
}

QuestionForm::QuestionForm(int maxCols, int maxRows, const QVector<double>& widths) : mLayout(maxCols, maxRows)
{
    mLayout.sheet().locked().back(HeaderGrey);
    // Column 1 takes the first width, column 2 is a fixed narrow gap and the rest take the widths
    // from column 3 on.
    mLayout.colWidth(1, widths.value(0)).colWidth(2, 0.3).colWidths(3, widths.mid(1));
}

void QuestionForm::question(int row, const char* number, const char* caption)
{
    mLayout.cell(1, row).text(QString::fromLatin1(number));
    if (caption)
        mLayout.cell(3, row).text(QString::fromLatin1(caption));
}

SheetLayout::Block QuestionForm::text(const char* cells, int maxLength)
{
    return mLayout.cells(QString::fromLatin1(cells)).span().textCell(maxLength).locked(false).back(CellWhite);
}

SheetLayout::Block QuestionForm::code(const char* cell, int maximum)
{
    return mLayout.cells(QString::fromLatin1(cell)).number(1, maximum).locked(false).back(CellWhite);
}
