#include "shell/grid/GridAccessible.h"

#include "shell/grid/GridModel.h"
#include "shell/grid/GridSheet.h"

#include <algorithm>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <optional>
#include <utility>

namespace {

GridModel* modelOf(const GridSheet* sheet)
{
    return sheet ? qobject_cast<GridModel*>(sheet->model()) : nullptr;
}

// A place in the accessible layout: row 0 the header row, column 0 the
// header column, cells from (1, 1).
struct Place {
    int row = 0, col = 0;
    bool operator==(const Place& other) const { return row == other.row && col == other.col; }
};
size_t qHash(const Place& place, size_t seed = 0)
{
    return ::qHash((quint64(quint32(place.row)) << 32) | quint32(place.col), seed);
}

// What the cells and headers share: the sheet they belong to and their place.
class GridPart : public QAccessibleInterface {
public:
    GridPart(GridSheet* sheet, Place place) : mSheet(sheet), mPlace(place) {}
    Place place() const { return mPlace; }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        return mSheet ? mSheet->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(mSheet.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<GridSheet> mSheet;
    Place mPlace;
};

// A column caption (or, never shown, a row header or the corner).
class GridHeaderAccessible : public GridPart {
public:
    using GridPart::GridPart;

    bool isValid() const override
    {
        const GridModel* m = modelOf(mSheet);
        return m && mPlace.row <= m->rows() && mPlace.col <= m->cols();
    }
    QAccessible::Role role() const override
    {
        return mPlace.row == 0 && mPlace.col > 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QString text(QAccessible::Text t) const override
    {
        const GridModel* m = modelOf(mSheet);
        if (!m || t != QAccessible::Name)
            return {};
        if (mPlace.row == 0 && mPlace.col > 0)
            return m->caption(mPlace.col);
        return {};
    }
    QRect rect() const override
    {
        if (!isValid() || mPlace.row != 0 || mPlace.col == 0 || !mSheet->horizontalHeader()->isVisible())
            return {};
        const QHeaderView* header = mSheet->horizontalHeader();
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        return QRect(origin.x() + header->sectionViewportPosition(mPlace.col - 1), origin.y(),
                     header->sectionSize(mPlace.col - 1), header->height());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        // Only the captions above the columns are shown.
        s.invisible = !(mPlace.row == 0 && mPlace.col > 0 && mSheet && mSheet->horizontalHeader()->isVisible());
        return s;
    }
};

// One cell of the sheet.
class GridCellAccessible : public GridPart, public QAccessibleTableCellInterface {
public:
    using GridPart::GridPart;

    int col() const { return mPlace.col; }  // the sheet's column, from 1
    int row() const { return mPlace.row; }  // the sheet's row, from 1
    QModelIndex index() const
    {
        const GridModel* m = modelOf(mSheet);
        return m ? m->index(row() - 1, col() - 1) : QModelIndex();
    }

    bool isValid() const override
    {
        const GridModel* m = modelOf(mSheet);
        return m && m->inSheet(col(), row());
    }
    bool isTick() const
    {
        const GridModel* m = modelOf(mSheet);
        if (!m || !isValid())
            return false;
        int c = col(), r = row();
        m->owner(c, r);
        return m->cell(c, r).look.kind == CellKind::Check;
    }
    // A tick box is a check box: the bus carries a table cell's checked
    // state only while it is ticked, and nothing that says it can be.
    QAccessible::Role role() const override { return isTick() ? QAccessible::CheckBox : QAccessible::Cell; }
    QString text(QAccessible::Text t) const override
    {
        const GridModel* m = modelOf(mSheet);
        if (!m || !isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
            return name();
        case QAccessible::Value:
            return m->displayText(col(), row());
        case QAccessible::Description: {
            // A total says so; a cell whose colour means something says that too.
            const SheetCell& cell = m->cell(col(), row());
            QStringList words;
            if (cell.formula >= 0)
                words << QStringLiteral("Total");
            if (!cell.description.isEmpty())
                words << cell.description;
            return words.join(QStringLiteral(", "));
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        // Assistive technology types as the user does, under the same rules.
        GridModel* m = modelOf(mSheet);
        if (m && isValid() && (t == QAccessible::Name || t == QAccessible::Value))
            m->userSetText(col(), row(), text);
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        QRect r = mSheet->visualRect(index());
        if (r.isNull())
            return {};
        r.translate(mSheet->viewport()->mapToGlobal(QPoint(0, 0)));
        return r;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const GridModel* m = modelOf(mSheet);
        if (!m || !isValid())
            return s;
        const QModelIndex i = index();
        const QRect shown = mSheet->viewport()->rect();
        if (m->rowHidden(row()) || m->colHidden(col()) || m->isCovered(col(), row())
            || !shown.intersects(mSheet->visualRect(i)))
            s.invisible = true;
        s.selectable = true;
        s.focusable = true;
        s.selected = mSheet->selectionModel()->isSelected(i);
        // Every cell can take the focus; only the current cell of the grid
        // that holds it has it (not while its editor does).
        s.focused = mSheet->hasFocus() && mSheet->currentIndex() == i;
        const SheetCell& cell = m->cell(col(), row());
        if (cell.look.kind == CellKind::Check) {
            s.checkable = true;
            s.checked = m->text(col(), row()) == QLatin1String("1");
        }
        // Open cells take input; captions, locked cells and totals do not.
        if (m->userCanEdit(col(), row())) {
            if (cell.look.kind != CellKind::Check)
                s.editable = true;
        } else {
            s.readOnly = true;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return isValid() && mSheet->selectionModel()->isSelected(index()); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return col() - 1; }
    int rowIndex() const override { return row() - 1; }
    int columnExtent() const override
    {
        const GridModel* m = modelOf(mSheet);
        return m && isValid() ? m->cell(col(), row()).spanCols : 1;
    }
    int rowExtent() const override
    {
        const GridModel* m = modelOf(mSheet);
        return m && isValid() ? m->cell(col(), row()).spanRows : 1;
    }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QString name() const;
};

class GridTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridTableAccessible(GridSheet* sheet) : QAccessibleWidget(sheet, QAccessible::Table) {}
    ~GridTableAccessible() override { forget(); }

    GridSheet* sheet() const { return static_cast<GridSheet*>(widget()); }
    int cols() const { const GridModel* m = modelOf(sheet()); return m ? m->cols() : 0; }
    int rows() const { const GridModel* m = modelOf(sheet()); return m ? m->rows() : 0; }

    // The interface at a place of the layout, made once and kept.
    QAccessibleInterface* at(Place place) const
    {
        if (place.row < 0 || place.col < 0 || place.row > rows() || place.col > cols())
            return nullptr;
        if (const QAccessible::Id id = mIds.value(place)) {
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(id); known && known->isValid())
                return known;
            QAccessible::deleteAccessibleInterface(id);
            mIds.remove(place);
        }
        QAccessibleInterface* made = place.row > 0 && place.col > 0
                                         ? static_cast<QAccessibleInterface*>(new GridCellAccessible(sheet(), place))
                                         : new GridHeaderAccessible(sheet(), place);
        mIds.insert(place, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return (rows() + 1) * (cols() + 1); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return at({index / (cols() + 1), index % (cols() + 1)});
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* part = dynamic_cast<const GridPart*>(child);
        if (!part || part->parent() != this)
            return -1;
        return part->place().row * (cols() + 1) + part->place().col;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex i = sheet()->indexAt(sheet()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() ? at({i.row() + 1, i.column() + 1}) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex i = sheet()->currentIndex();
        if (!sheet()->hasFocus() || !i.isValid())
            return QAccessibleWidget::focusChild();
        return at({i.row() + 1, i.column() + 1});
    }

    // The table
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override { return at({row + 1, column + 1}); }
    int selectedCellCount() const override { return int(sheet()->selectionModel()->selectedIndexes().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& i : sheet()->selectionModel()->selectedIndexes())
            cells.append(at({i.row() + 1, i.column() + 1}));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        const GridModel* m = modelOf(sheet());
        return m ? m->caption(column + 1) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return cols(); }
    int rowCount() const override { return rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // One cell at a time is picked: no whole rows or columns.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // A cell whose value changes stays the same object (what a screen reader
    // holds of it, the event that said it changed, stay good); a sheet laid
    // out anew or grown has new cells.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forget();
    }

private:
    void forget() const
    {
        for (const QAccessible::Id id : std::as_const(mIds))
            QAccessible::deleteAccessibleInterface(id);
        mIds.clear();
    }
    mutable QHash<Place, QAccessible::Id> mIds;
};

// What a cell is to the captions around it: a caption (a locked text cell
// with words and no input rules), a gap (such a cell without words), or an
// answer (a cell that takes input, a total, a tick box, a locked answer, a
// cell of a line but its number: what the line holds, even where the
// program writes it).
enum class Part { Caption, Gap, Answer };

Part partOf(const GridModel* m, int col, int row)
{
    m->owner(col, row);
    const SheetCell& cell = m->cell(col, row);
    const CellLook& look = cell.look;
    if (const SheetLayout::Lines* lines = m->linesAt(row); lines && col != lines->numberCol)
        return Part::Answer;
    if (cell.formula >= 0 || !look.locked || look.kind != CellKind::Text || look.maxLength > 0 || look.digitsOnly
        || look.upperCase)
        return Part::Answer;
    return cell.text.trimmed().isEmpty() ? Part::Gap : Part::Caption;
}

// The caption right above a block of lines that reaches past their name
// cells ("Other countries: Specify" over the country lines and their
// figures): it heads the lines as a whole, not a column.
std::optional<Place> linesCaption(const GridModel* m, const SheetLayout::Lines& lines)
{
    int nameCol = lines.names.col1, nameRow = lines.names.row1;
    m->owner(nameCol, nameRow);
    int row = lines.names.row1 - 1;
    while (row >= 1 && m->rowHidden(row))
        --row;
    if (row < 1)
        return std::nullopt;
    int col = nameCol;
    m->owner(col, row);
    if (partOf(m, col, row) != Part::Caption || col > nameCol
        || col + m->cell(col, row).spanCols <= nameCol + m->cell(nameCol, nameRow).spanCols)
        return std::nullopt;
    return Place{row, col};
}

// The words of a caption as a heading, on one line: empty for the table's
// own number or title, which head no cell (but an answer on their own row:
// `whole`); a caption that begins with the title gives only what follows it.
QString headingWords(const GridModel* m, const Place& place, bool whole = false)
{
    QString text = m->cell(place.col, place.row).text.simplified();
    if (whole)
        return text;
    const QString number = m->tableNumber().simplified(), title = m->tableTitle().simplified();
    if (!number.isEmpty() && text == number)
        return {};
    if (!title.isEmpty() && text.startsWith(title))
        text = text.mid(title.size()).trimmed();
    return text;
}

bool rowsHoldAnswer(const GridModel* m, int row1, int row2)
{
    for (int r = row1; r <= row2; ++r)
        for (int c = 1; c <= m->cols(); ++c)
            if (!m->colHidden(c) && partOf(m, c, r) == Part::Answer)
                return true;
    return false;
}

// A question or item number ("3.8.1", "1.7.", "12"): the words that follow
// it are read with it.
bool isNumber(const QString& words)
{
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)*\\.?$"));
    return number.match(words).hasMatch();
}

// Words that begin with a question or item number ("4.20 Personnel Category").
bool numbered(const QString& words)
{
    return isNumber(words.section(QLatin1Char(' '), 0, 0));
}

// The captions that head a cell, as the page shows them: those of its row
// (left to right) and those of its column (top to bottom).
//
// Its row's: the captions on its left, past the other answers of the row
// and the empty cells between them, up to the next answer. Its column's:
// the captions straight above it, past the answers above, up to the first
// empty cell or answer; spanning captions count, but not one that reaches
// across the row's own captions (it heads a section of rows; unless it is a
// numbered question and the row's captions carry no number: they are its
// choices), nor one in a row that holds answers (it is another question).
// A column's caption comes with the number left of it on its row. The
// table's number and title head nothing but an answer on their own row
// (the table's question).
//
// A cell of a line is headed by its line instead of its row's captions: the
// line's number and the name it holds (the name cell itself by the number
// alone); a line with neither by the caption over the lines and its place
// among them ("line 2"). Its column's captions are those above the lines; a
// column that runs through lines passes them and their caption.
struct Heads {
    QList<Place> row, col;
    int line = 0;  // the place of an unnamed, unnumbered line among its lines
};

Heads headsOf(const GridModel* m, int col, int row)
{
    Heads heads;
    if (!m || !m->inSheet(col, row))
        return heads;
    m->owner(col, row);
    auto ownerAt = [m](int c, int r) {
        m->owner(c, r);
        return Place{r, c};
    };
    // A caption heads; only the captions above it head it in turn.
    const bool answer = partOf(m, col, row) == Part::Answer;
    const SheetLayout::Lines* lines = answer ? m->linesAt(row) : nullptr;
    if (lines) {
        if (lines->numberCol > 0 && !m->colHidden(lines->numberCol)) {
            const Place number = ownerAt(lines->numberCol, row);
            if (partOf(m, number.col, number.row) == Part::Caption)
                heads.row << number;
        }
        const Place name = ownerAt(lines->names.col1, row);
        if (!(name == Place{row, col}) && !m->cell(name.col, name.row).text.trimmed().isEmpty())
            heads.row << name;
        if (heads.row.isEmpty()) {
            if (const std::optional<Place> caption = linesCaption(m, *lines))
                heads.row << *caption;
            heads.line = row - lines->names.row1 + 1;
        }
    }
    Place last{row, col};
    for (int c = col - 1; answer && !lines && c >= 1; --c) {
        const Place p = ownerAt(c, row);
        if (m->colHidden(c) || p == last)
            continue;
        last = p;
        const Part part = partOf(m, p.col, p.row);
        if (part == Part::Gap)
            continue;
        if (part == Part::Answer) {
            if (heads.row.isEmpty())
                continue;
            break;
        }
        if (headingWords(m, p, p.row == row).isEmpty())
            break;
        heads.row.prepend(p);
    }
    // A caption over the start of a row caption heads the rows; one that
    // only reaches over a row caption's end from the cell's column (a
    // column caption wider than its column) heads the column.
    auto acrossRowCaptions = [&](const Place& p) {
        const int last = p.col + m->cell(p.col, p.row).spanCols - 1;
        for (const Place& h : std::as_const(heads.row))
            if (p.col <= h.col && h.col <= last)
                return true;
        return false;
    };
    last = Place{row, col};
    for (int r = row - 1; r >= 1; --r) {
        const Place p = ownerAt(col, r);
        if (m->rowHidden(r) || p == last)
            continue;
        last = p;
        const Part part = partOf(m, p.col, p.row);
        if (part == Part::Gap)
            break;
        if (part == Part::Answer) {
            if (heads.col.isEmpty())
                continue;
            break;
        }
        if (const SheetLayout::Lines* below = m->linesAt(p.row + m->cell(p.col, p.row).spanRows);
            below && linesCaption(m, *below) == p) {
            if (heads.col.isEmpty())
                continue;
            break;
        }
        if (headingWords(m, p).isEmpty() || rowsHoldAnswer(m, p.row, p.row + m->cell(p.col, p.row).spanRows - 1))
            break;
        if (acrossRowCaptions(p)) {
            // A numbered question over rows whose captions carry no number
            // of their own (its answer's choices) is their question, read
            // before them.
            if (numbered(headingWords(m, p)) && std::none_of(heads.row.cbegin(), heads.row.cend(), [m](const Place& h) {
                    return numbered(headingWords(m, h, true));
                }))
                heads.row.prepend(p);
            break;
        }
        heads.col.prepend(p);
        // A caption whose number stands in the cell before it on its row
        // (the question's number left of its words) is read with it.
        for (int c = p.col - 1; c >= 1; --c) {
            if (m->colHidden(c))
                continue;
            const Place before = ownerAt(c, p.row);
            if (partOf(m, before.col, before.row) == Part::Caption && isNumber(headingWords(m, before)))
                heads.col.prepend(before);
            break;
        }
    }
    return heads;
}

// The headings of a cell in words: its row's captions, a number read with
// the words after it, then its column's, e.g. "3.8.1 Civil Engineering and
// Building Construction, Black African, Male". A tick box goes by its item:
// its row's captions only, where it has them.
QString headingText(const GridModel* m, const Heads& heads, bool tick)
{
    QStringList words;
    for (const Place& p : heads.row)
        words << headingWords(m, p, true);
    if (heads.line > 0)
        words << QStringLiteral("line %1").arg(heads.line);
    const qsizetype rowWords = words.size();
    if (!tick || words.isEmpty())
        for (const Place& p : heads.col)
            words << headingWords(m, p);
    QString text;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            text += i != rowWords && isNumber(words.at(i - 1)) ? QStringLiteral(" ") : QStringLiteral(", ");
        text += words.at(i);
    }
    return text;
}

QList<QAccessibleInterface*> interfacesAt(const GridSheet* sheet, const QList<Place>& places)
{
    auto* table = dynamic_cast<GridTableAccessible*>(QAccessible::queryAccessibleInterface(const_cast<GridSheet*>(sheet)));
    QList<QAccessibleInterface*> found;
    if (table)
        for (const Place& p : places)
            if (QAccessibleInterface* iface = table->at(p))
                found << iface;
    return found;
}

QString GridCellAccessible::name() const
{
    const GridModel* m = modelOf(mSheet);
    const QString value = m->displayText(col(), row());
    // A list's cells and the captions are known by what they show.
    if (mSheet->horizontalHeader()->isVisible() || partOf(m, col(), row()) != Part::Answer)
        return value;
    const bool tick = m->cell(col(), row()).look.kind == CellKind::Check;
    const QString heading = headingText(m, headsOf(m, col(), row()), tick);
    if (heading.isEmpty())
        return value.isEmpty() ? mSheet->accessibleName() : value;
    // An answer by its question, then what it holds; a tick box's state is its own.
    return tick || value.isEmpty() ? heading : heading + QStringLiteral(", ") + value;
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    if (!mSheet)
        return {};
    // The sheet's column captions; on a sheet whose captions are cells, the
    // captions above.
    if (mSheet->horizontalHeader()->isVisible()) {
        auto* table = dynamic_cast<GridTableAccessible*>(parent());
        return table ? QList<QAccessibleInterface*>{table->at({0, col()})} : QList<QAccessibleInterface*>{};
    }
    return interfacesAt(mSheet, headsOf(modelOf(mSheet), col(), row()).col);
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const
{
    // A list's rows have no captions; a sheet's rows have theirs on the left.
    if (!mSheet || mSheet->horizontalHeader()->isVisible())
        return {};
    return interfacesAt(mSheet, headsOf(modelOf(mSheet), col(), row()).row);
}

QAccessibleInterface* gridAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("GridSheet"))
        return new GridTableAccessible(static_cast<GridSheet*>(object));
    return nullptr;
}

} // namespace

QString CellCaption(const GridSheet* sheet, int col, int row)
{
    const GridModel* m = modelOf(sheet);
    if (!m || !m->inSheet(col, row))
        return {};
    QString words = sheet->horizontalHeader()->isVisible()
                        ? m->caption(col)
                        : headingText(m, headsOf(m, col, row), m->cell(col, row).look.kind == CellKind::Check);
    return words.isEmpty() ? sheet->accessibleName() : words;
}

void UseGridAccessibility(GridSheet* sheet)
{
    static const bool installed = (QAccessible::installFactory(gridAccessible), true);
    Q_UNUSED(installed);
    // A tick the user sets or clears is announced, as a check box's is.
    if (GridModel* m = modelOf(sheet))
        QObject::connect(m, &GridModel::checkClicked, sheet, [sheet](int col, int row) {
            if (!QAccessible::isActive())
                return;
            QAccessibleInterface* table = QAccessible::queryAccessibleInterface(sheet);
            QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
            if (QAccessibleInterface* cell = cells ? cells->cellAt(row - 1, col - 1) : nullptr) {
                QAccessible::State changed;
                changed.checked = true;
                QAccessibleStateChangeEvent toggled(cell, changed);
                QAccessible::updateAccessibility(&toggled);
            }
        });
    // A view made while the sheet was still being built is replaced by ours.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(sheet);
    if (iface && !dynamic_cast<GridTableAccessible*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
