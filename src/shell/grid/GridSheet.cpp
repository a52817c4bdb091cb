#include "shell/grid/GridSheet.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include "shell/grid/GridAccessible.h"
#include "shell/grid/GridDelegate.h"
#include "shell/grid/GridModel.h"
#include "shell/grid/GridPrint.h"
#include "shell/modules/NumberText.h"
#include "shell/print/Printer.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {
constexpr int MostRowsGrown = 100000;  // a growing sheet never grows past this
constexpr int CellPaddingTwips = 60;   // as the cells are painted: 30 on each side
// Pixels a text needs on the screen beyond its padding: the grid line and a
// pixel on each side for the cursor's frame.
constexpr int ShownTextMargin = 3;

bool bounded(double limit) { return std::abs(limit) < 1e299; }

// The longest text a cell of a declared length shows: its full length of
// digits (identity, Persal, SACE and telephone numbers, postal codes), a
// date, a number at the ends of its range as the cell shows it. Free text
// and totals have none.
std::optional<QString> longestValue(const SheetCell& cell)
{
    const CellLook& look = cell.look;
    if (cell.formula >= 0)
        return std::nullopt;
    switch (look.kind) {
    case CellKind::Text:
        if (look.digitsOnly && look.maxLength > 0)
            return QString(look.maxLength, QLatin1Char('0'));
        return std::nullopt;
    case CellKind::Date:
        return GridModel::dateText(QDate(2000, 12, 31));  // every date is as long
    case CellKind::Number: {
        auto shown = [&look](double v) {
            if (look.decimals > 0)
                return QString::number(v, 'f', look.decimals);
            return PlainNumber(v < 0 ? std::ceil(v) : std::floor(v));
        };
        QString longest;
        for (double end : {look.minimum, look.maximum})
            if (bounded(end) && shown(end).size() > longest.size())
                longest = shown(end);
        return longest.isEmpty() ? std::nullopt : std::optional<QString>(longest);
    }
    case CellKind::Check:
        break;
    }
    return std::nullopt;
}
}

GridSheet::GridSheet(const QString& name, QWidget* parent, int index)
    : QTableView(parent), mModel(new GridModel(this)), mIndex(index)
{
    setObjectName(name);
    setModel(mModel);
    mDelegate = new GridDelegate(this, mModel);
    setItemDelegate(mDelegate);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setHighlightSections(false);

    connect(mModel, &GridModel::userChanged, this, [this](int col, int row) { emit GridChanged(col, row, mIndex); });
    connect(mModel, &GridModel::checkClicked, this, [this](int col, int row) { emit GridCheckClicked(col, row, mIndex); });
    connect(mModel, &GridModel::rowHeightChanged, this, &GridSheet::syncRow);
    connect(mModel, &GridModel::geometryChanged, this, &GridSheet::syncGeometry);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridSheet::sortByCaption);
    connect(mModel, &QAbstractItemModel::dataChanged, this, &GridSheet::spreadSoon);
    connect(mModel, &QAbstractItemModel::headerDataChanged, this, &GridSheet::spreadSoon);
    connect(mModel, &QAbstractItemModel::modelReset, this, &GridSheet::spreadSoon);
    connect(mModel, &QAbstractItemModel::rowsInserted, this, &GridSheet::spreadSoon);
    connect(mModel, &QAbstractItemModel::rowsRemoved, this, &GridSheet::spreadSoon);

    applyLayout(SheetLayout(1, 1));
    UseGridAccessibility(this);
}

GridSheet::~GridSheet() = default;

void GridSheet::applyLayout(const SheetLayout& layout)
{
    mModel->reset(layout);
    WidenToLongestValues();
    setAccessibleName(layout.tableCaption());
    mSortCol = 0;
    setFont(mModel->font());
    horizontalHeader()->setFont(mModel->font());
    syncGeometry();
    horizontalHeader()->setVisible(!mModel->captions().isEmpty());
    horizontalHeader()->setSectionsClickable(mModel->sortable());
    horizontalHeader()->setSortIndicatorShown(false);
    // The cursor starts on the first cell shown.
    for (int r = 1; r <= mModel->rows(); ++r)
        for (int c = 1; c <= mModel->cols(); ++c)
            if (!mModel->rowHidden(r) && !mModel->colHidden(c) && !mModel->isCovered(c, r)) {
                setCurrentQuietly(c, r);
                return;
            }
}

int GridSheet::maxCols() const { return mModel->cols(); }
int GridSheet::maxRows() const { return mModel->rows(); }

int GridSheet::declaredWidth(int col) const
{
    return int(std::lround(mModel->colWidthTwips(col) * logicalDpiX() / 1440.0));
}

void GridSheet::syncGeometry()
{
    clearSpans();
    for (int c = 1; c <= mModel->cols(); ++c) {
        setColumnWidth(c - 1, declaredWidth(c));
        setColumnHidden(c - 1, mModel->colHidden(c));
    }
    spreadSoon();
    for (int r = 1; r <= mModel->rows(); ++r)
        syncRow(r);
    for (int r = 1; r <= mModel->rows(); ++r)
        for (int c = 1; c <= mModel->cols(); ++c) {
            const SheetCell& cell = mModel->cell(c, r);
            if (cell.spanCols > 1 || cell.spanRows > 1)
                setSpan(r - 1, c - 1, cell.spanRows, cell.spanCols);
        }
}

void GridSheet::syncRow(int row)
{
    if (row < 1 || row > mModel->rows())
        return;
    setRowHeight(row - 1, int(std::lround(mModel->rowHeightTwips(row) * logicalDpiY() / 1440.0)));
    setRowHidden(row - 1, mModel->rowHidden(row));
}

QString GridSheet::GetCellText(int col, int row) const
{
    if (row == 0)
        return col >= 1 && col <= mModel->cols() ? mModel->caption(col) : QString();
    return mModel->text(col, row);
}

void GridSheet::SetCellText(int col, int row, const QVariant& value)
{
    if (col < 1 || col > mModel->cols() || row < 0)
        return;
    QString text;
    switch (value.typeId()) {
    case QMetaType::QDate:
        text = GridModel::dateText(value.toDate());
        break;
    case QMetaType::QDateTime:
        text = GridModel::dateText(value.toDateTime().date());
        break;
    case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        break;
    default:
        text = TextFromValue(value);
    }
    if (row == 0) {
        mModel->setCaption(col, text);
        return;
    }
    if (row > mModel->rows()) {
        if (!mModel->grows() || row > MostRowsGrown)
            return;
        RowCount(row);
    }
    mModel->setProgramText(col, row, text);
}

int GridSheet::GetCellInteger(int col, int row) const
{
    const double v = std::round(NumberFromText(mModel->text(col, row)));
    return int(qBound(double(INT_MIN), v, double(INT_MAX)));
}

void GridSheet::SetCellInteger(int col, int row, int value)
{
    SetCellText(col, row, QVariant(value));
}

void GridSheet::setCurrentQuietly(int col, int row)
{
    if (!mModel->inSheet(col, row))
        return;
    mQuiet = true;
    selectionModel()->setCurrentIndex(mModel->index(row - 1, col - 1), QItemSelectionModel::ClearAndSelect);
    mQuiet = false;
}

void GridSheet::FocusCell(int col, int row)
{
    if (!mModel->inSheet(col, row))
        return;
    SelectCell(col, row);
    if (isVisible())
        setFocus(Qt::OtherFocusReason);
}

void GridSheet::SelectCell(int col, int row)
{
    if (!mModel->inSheet(col, row))
        return;
    mModel->owner(col, row);
    setCurrentQuietly(col, row);
    scrollTo(mModel->index(row - 1, col - 1));
}

void GridSheet::ClearCells(int col1, int row1, int col2, int row2)
{
    mModel->clear(col1, row1, col2, row2);
}

// CursorCol -1 addresses the whole row, CursorRow -1 the whole column.
namespace {
template <typename Fn>
void forCursor(const GridModel* m, int col, int row, Fn fn)
{
    const int c1 = col == -1 ? 1 : col, c2 = col == -1 ? m->cols() : col;
    const int r1 = row == -1 ? 1 : row, r2 = row == -1 ? m->rows() : row;
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c)
            if (m->inSheet(c, r))
                fn(c, r);
}

// The look of the cell at (col, row), or of the merged cell it lies in;
// null outside the sheet.
const CellLook* lookAt(const GridModel* m, int col, int row)
{
    if (!m->inSheet(col, row))
        return nullptr;
    m->owner(col, row);
    return &m->cell(col, row).look;
}
} // namespace

void GridSheet::CellBackColour(Bgr colour)
{
    forCursor(mModel, mCursorCol, mCursorRow, [&](int c, int r) { mModel->setBack(c, r, colour); });
}

Bgr GridSheet::CellBackColour() const
{
    const CellLook* look = lookAt(mModel, mCursorCol, mCursorRow);
    return look ? look->back : CellWhite;
}

void GridSheet::CellDescription(const QString& words)
{
    forCursor(mModel, mCursorCol, mCursorRow, [&](int c, int r) {
        mModel->owner(c, r);
        if (mModel->cell(c, r).description == words)
            return;
        mModel->setDescription(c, r, words);
        // A screen reader hears the change, as it hears a button's.
        if (!QAccessible::isActive())
            return;
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
        if (QAccessibleInterface* cell = cells ? cells->cellAt(r - 1, c - 1) : nullptr) {
            QAccessibleEvent changed(cell, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&changed);
        }
    });
}

QString GridSheet::CellDescription() const
{
    if (!mModel->inSheet(mCursorCol, mCursorRow))
        return {};
    int c = mCursorCol, r = mCursorRow;
    mModel->owner(c, r);
    return mModel->cell(c, r).description;
}

void GridSheet::CellLocked(bool locked)
{
    forCursor(mModel, mCursorCol, mCursorRow, [&](int c, int r) { mModel->setLocked(c, r, locked); });
}

bool GridSheet::CellLocked() const
{
    const CellLook* look = lookAt(mModel, mCursorCol, mCursorRow);
    return look && look->locked;
}

void GridSheet::RowIsHidden(bool hidden)
{
    if (mCursorRow < 1 || mCursorRow > mModel->rows())
        return;
    mModel->setRowHidden(mCursorRow, hidden);
    syncRow(mCursorRow);
}

bool GridSheet::RowIsHidden() const
{
    return mCursorRow >= 1 && mCursorRow <= mModel->rows() && mModel->rowHidden(mCursorRow);
}

int GridSheet::SelectedRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int GridSheet::SelectedCol() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() + 1 : 0;
}

int GridSheet::RowCount() const { return mModel->rows(); }

void GridSheet::RowCount(int rows)
{
    const int before = mModel->rows();
    mModel->setRows(qBound(0, rows, MostRowsGrown));
    for (int r = before + 1; r <= mModel->rows(); ++r)
        syncRow(r);
    if (!currentIndex().isValid() && mModel->rows() > 0)
        setCurrentQuietly(1, 1);
}

bool GridSheet::growsWithRows() const { return mModel->grows(); }

double GridSheet::WidthNeeded(const QString& text, bool bold) const
{
    const double pxToTwips = 1440.0 / logicalDpiX();
    const int onScreen = QFontMetrics(mModel->font(bold)).horizontalAdvance(text);
    const double onPaper = TwipsMetrics(mModel->font(bold)).horizontalAdvance(text);
    // One pixel to spare on each side on screen for the cursor's frame.
    return qMax((onScreen + 2) * pxToTwips, onPaper) + CellPaddingTwips;
}

QString GridSheet::ShownText(int col, int row) const
{
    if (!mModel->inSheet(col, row))
        return {};
    mModel->owner(col, row);
    return shownText(col, row, visualRect(mModel->index(row - 1, col - 1)));
}

QString GridSheet::shownText(int col, int row, const QRect& rect) const
{
    const SheetCell& cell = mModel->cell(col, row);
    const QString text = mModel->displayText(col, row);
    const QFont font = mModel->font(cell.look.bold);
    const double padding = CellPaddingTwips / 2.0 * viewport()->logicalDpiX() / 1440.0;
    if (cell.look.wordWrap || cell.look.vertical || cell.look.kind == CellKind::Check
        || text.contains(QLatin1Char('\n')) || TextShowsWhole(rect, cell.look, text, font, padding, viewport()))
        return text;
    return QFontMetricsF(font, viewport()).elidedText(text, Qt::ElideRight, rect.width() - 2 * padding);
}

void GridSheet::spreadSoon()
{
    if (mSpreadPending)
        return;
    mSpreadPending = true;
    QTimer::singleShot(0, this, [this] {
        mSpreadPending = false;
        SpreadFreeWidth();
    });
}

void GridSheet::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    spreadSoon();
}

QVector<int> GridSheet::lackedWidths() const
{
    const int cols = mModel->cols();
    const double padding = CellPaddingTwips / 2.0 * logicalDpiX() / 1440.0;
    const bool captions = horizontalHeader()->isVisibleTo(this);
    QVector<int> lack(cols + 1, 0);
    QHash<QString, int> measured;  // the width each text needs, plain and bold
    auto needs = [&](int c, int r) {
        const SheetCell& cell = mModel->cell(c, r);
        // A cell with a longest value shows each of its values whole in
        // its declared width (WidenToLongestValues).
        if (mModel->rowHidden(r) || mModel->isCovered(c, r) || cell.look.kind == CellKind::Check
            || cell.look.wordWrap || cell.look.vertical || longestValue(cell))
            return 0;
        const QString text = mModel->displayText(c, r);
        if (text.isEmpty() || text.contains(QLatin1Char('\n')))
            return 0;
        const QString key = (cell.look.bold ? QStringLiteral("b") : QStringLiteral("p")) + text;
        auto it = measured.constFind(key);
        if (it == measured.constEnd())
            it = measured.insert(key, int(std::ceil(QFontMetricsF(mModel->font(cell.look.bold), viewport())
                                                        .horizontalAdvance(text) + 2 * padding))
                                          + ShownTextMargin);
        return *it;
    };
    // The cells of one column first, then the cells spanning several, which
    // lay what they still lack on their last shown column.
    for (int c = 1; c <= cols; ++c) {
        if (mModel->colHidden(c))
            continue;
        int needed = captions ? horizontalHeader()->sectionSizeHint(c - 1) : 0;
        for (int r = 1; r <= mModel->rows(); ++r)
            if (mModel->cell(c, r).spanCols <= 1)
                needed = qMax(needed, needs(c, r));
        lack[c] = qMax(0, needed - declaredWidth(c));
    }
    for (int r = 1; r <= mModel->rows(); ++r)
        for (int c = 1; c <= cols; ++c) {
            const int span = mModel->cell(c, r).spanCols;
            if (span <= 1)
                continue;
            int width = 0, last = 0;
            for (int k = c; k < c + span && k <= cols; ++k)
                if (!mModel->colHidden(k)) {
                    width += declaredWidth(k) + lack[k];
                    last = k;
                }
            if (last > 0)
                lack[last] += qMax(0, needs(c, r) - width);
        }
    return lack;
}

int GridSheet::WidthToShowTexts() const
{
    int width = DeclaredColumnsWidth();
    for (int lacking : lackedWidths())
        width += lacking;
    return width;
}

void GridSheet::SpreadFreeWidth()
{
    const int cols = mModel->cols();
    const int spare = (mWidthForColumns > 0 ? mWidthForColumns : viewport()->width()) - DeclaredColumnsWidth();
    // A sheet with no room beyond its declared columns (a page's grid in a
    // window no wider than it) has nothing to give: its texts are not
    // measured at every change of a value.
    const QVector<int> lack = spare > 0 ? lackedWidths() : QVector<int>(cols + 1, 0);
    // What is to spare goes first to the columns that lack least, each
    // taking what it lacks or an even share of what is left: a short text
    // shows whole rather than every text cut a little.
    QVector<int> order;
    for (int c = 1; c <= cols; ++c)
        if (lack[c] > 0)
            order << c;
    std::stable_sort(order.begin(), order.end(), [&lack](int a, int b) { return lack[a] < lack[b]; });
    QVector<int> extra(cols + 1, 0);
    int left = qMax(0, spare);
    for (qsizetype i = 0; i < order.size(); ++i) {
        const int c = order.at(i);
        extra[c] = qMin(lack[c], left / int(order.size() - i));
        left -= extra[c];
    }
    for (int c = 1; c <= cols; ++c) {
        if (mModel->colHidden(c))
            continue;
        const int width = declaredWidth(c) + extra[c];
        if (columnWidth(c - 1) != width)
            setColumnWidth(c - 1, width);
    }
}

void GridSheet::WidthForColumns(int width)
{
    if (width == mWidthForColumns)
        return;
    mWidthForColumns = width;
    spreadSoon();
}

int GridSheet::DeclaredColumnsWidth() const
{
    int width = 0;
    for (int c = 1; c <= mModel->cols(); ++c)
        if (!mModel->colHidden(c))
            width += declaredWidth(c);
    return width;
}

void GridSheet::WidenToLongestValues()
{
    QHash<QString, double> measured;  // the width each longest text needs, plain and bold
    auto need = [&](const QString& text, bool bold) {
        const QString key = (bold ? QStringLiteral("b") : QStringLiteral("p")) + text;
        auto it = measured.constFind(key);
        if (it == measured.constEnd())
            it = measured.insert(key, WidthNeeded(text, bold));
        return *it;
    };
    // Cells of one column first, then the spans, which widen their last
    // shown column by what they still lack.
    for (const bool spans : {false, true})
        for (int r = 1; r <= mModel->rows(); ++r)
            for (int c = 1; c <= mModel->cols(); ++c) {
                const SheetCell& cell = mModel->cell(c, r);
                if (mModel->isCovered(c, r) || (cell.spanCols > 1) != spans)
                    continue;
                const std::optional<QString> longest = longestValue(cell);
                if (!longest)
                    continue;
                int width = 0, last = 0;
                for (int k = c; k < c + cell.spanCols && k <= mModel->cols(); ++k)
                    if (!mModel->colHidden(k)) {
                        width += mModel->colWidthTwips(k);
                        last = k;
                    }
                const int lacking = int(std::ceil(need(*longest, cell.look.bold))) - width;
                if (last > 0 && lacking > 0)
                    mModel->setColWidthTwips(last, mModel->colWidthTwips(last) + lacking);
            }
}

void GridSheet::DrawSheetToPrinter(QPainter* dc, int left, int top, int right, int bottom, int page) const
{
    // On the printer's job, the page breaks asked for before take effect
    // only when this page has something to draw.
    GridPrint::drawPage(*mModel, dc, left, top, right, bottom, page,
                        [dc] { Printer::instance().BeginOutput(dc); });
}

int GridSheet::CountPrinterPages(QPainter*, int left, int top, int right, int bottom) const
{
    // Pages are laid out in twips, the same on every device.
    return GridPrint::pageCount(*mModel, left, top, right, bottom);
}

int GridSheet::PrintedHeight(int left, int top, int right, int bottom, int page) const
{
    return GridPrint::pageHeight(*mModel, left, top, right, bottom, page);
}

namespace {

// A new page of the job dc draws on (of the paper, where dc is no job's).
void newPrintedPage(QPainter* dc)
{
    Printer& printer = Printer::instance();
    if (printer.JobActive() && dc == printer.PrinterDeviceContext())
        printer.StartPrinterPage();
    else if (auto* paper = dynamic_cast<QPagedPaintDevice*>(dc->device()))
        paper->newPage();
}

}  // namespace

void GridSheet::DrawWholeSheetToPrinter(QPainter* dc, int left, int top, int right, int bottom) const
{
    // A sheet that continues on further pages breaks the page of the job it
    // draws on.
    GridPrint::drawWhole(
        *mModel, dc, left, top, right, bottom, [dc] { Printer::instance().BeginOutput(dc); },
        [dc] { newPrintedPage(dc); });
}

int GridSheet::WholePrintedHeight(int left, int top, int right, int bottom) const
{
    return GridPrint::wholeHeight(*mModel, left, top, right, bottom);
}

void GridSheet::moveToNextCell()
{
    const QModelIndex cur = currentIndex();
    const int c0 = cur.isValid() ? cur.column() + 1 : 0, r0 = cur.isValid() ? cur.row() + 1 : 1;
    for (int r = r0; r <= mModel->rows(); ++r) {
        if (mModel->rowHidden(r))
            continue;
        for (int c = (r == r0 ? c0 + 1 : 1); c <= mModel->cols(); ++c) {
            if (mModel->colHidden(c) || !mModel->userCanEdit(c, r))
                continue;
            const QModelIndex next = mModel->index(r - 1, c - 1);
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::ClearAndSelect);
            scrollTo(next);
            return;
        }
    }
}

void GridSheet::leaveGrid(bool next)
{
    QWidget::focusNextPrevChild(next);
}

bool GridSheet::holdsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

bool GridSheet::focusNextPrevChild(bool next)
{
    // Tab leaves the grid: moving between cells is Enter's and the arrows' job.
    return QWidget::focusNextPrevChild(next);
}

void GridSheet::pasteValue()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    QString text = QGuiApplication::clipboard()->text();
    static const QRegularExpression separator(QStringLiteral("[\t\r\n]"));
    const int cut = text.indexOf(separator);
    if (cut >= 0)
        text.truncate(cut);
    int col = cur.column() + 1, row = cur.row() + 1;
    mModel->owner(col, row);
    if (mModel->userSetText(col, row, text))
        return;
    // A digits-only cell takes no text with anything but digits: it stays
    // as it was, and the hint says why. Another value the cell refuses is
    // shown in its editor, with the hint.
    const CellLook& look = mModel->cell(col, row).look;
    if (mModel->userCanEdit(col, row) && look.kind == CellKind::Text && look.digitsOnly && !GridModel::allDigits(text))
        mDelegate->showHintAtCurrent();
    else
        mDelegate->showRefused(text);
}

void GridSheet::keyPressEvent(QKeyEvent* event)
{
    if (state() == QAbstractItemView::EditingState) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex cur = currentIndex();
    const int col = cur.column() + 1, row = cur.row() + 1;
    if (event->matches(QKeySequence::Paste)) {
        pasteValue();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (cur.isValid())
            QGuiApplication::clipboard()->setText(GetCellText(col, row));
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isList())
            chooseRow();
        else
            moveToNextCell();
        event->accept();
        return;
    case Qt::Key_Space:
        if (cur.isValid() && mModel->cell(col, row).look.kind == CellKind::Check) {
            mModel->userToggleCheck(col, row);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (cur.isValid())
            mModel->userClear(col, row);
        event->accept();
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        leaveGrid(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        event->accept();
        return;
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void GridSheet::mousePressEvent(QMouseEvent* event)
{
    // No other cell is picked while the open editor holds a refused entry.
    if (state() == QAbstractItemView::EditingState && mDelegate->holdRefusedEntry()) {
        event->accept();
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    mQuiet = true;
    QTableView::mousePressEvent(event);
    mQuiet = false;
    if (!index.isValid())
        return;
    int col = index.column() + 1, row = index.row() + 1;
    mModel->owner(col, row);
    emit GridCellPicked(col, row, mIndex);
    emit GridRowPicked(col, row, mIndex);
    if (event->button() == Qt::LeftButton && mModel->cell(col, row).look.kind == CellKind::Check)
        mModel->userToggleCheck(col, row);
}

void GridSheet::mouseDoubleClickEvent(QMouseEvent* event)
{
    // No other cell is opened while the open editor holds a refused entry.
    if (state() == QAbstractItemView::EditingState && mDelegate->holdRefusedEntry()) {
        event->accept();
        return;
    }
    // The second click on a check box ticks it again, as a click does.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && mModel->cell(index.column() + 1, index.row() + 1).look.kind == CellKind::Check) {
        mousePressEvent(event);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
    if (isList() && index.isValid() && event->button() == Qt::LeftButton)
        chooseRow();
}

bool GridSheet::HoldsRefusedEntry()
{
    return state() == QAbstractItemView::EditingState && mDelegate->holdRefusedEntry();
}

void GridSheet::chooseRow()
{
    const QModelIndex cur = currentIndex();
    emit GridRowChosen(cur.isValid() ? cur.column() + 1 : 0, cur.isValid() ? cur.row() + 1 : 0, mIndex);
}

void GridSheet::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The table view tells a screen reader that its new current cell has the
    // focus; only the sheet that holds the focus says so, or the reader would
    // leave the control the keys go to for a sheet the program moved.
    if (holdsFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
    if (mDelegate)
        mDelegate->hideHint();  // a hint is about the cell it stands beside
    if (selectionBehavior() == QAbstractItemView::SelectRows && current.row() != previous.row())
        viewport()->update();  // the picked row moves
    if (!mQuiet && current.isValid() && (!previous.isValid() || current.row() != previous.row()))
        emit GridRowPicked(current.column() + 1, current.row() + 1, mIndex);
}

void GridSheet::keyboardSearch(const QString&)
{
}

void GridSheet::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || !isVisible())
        return;
    const QRect cell = visualRect(index);
    if (cell.isEmpty())
        return;
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this))
            continue;
        const QPoint centre = viewport()->mapTo(area->widget(), cell.center());
        area->ensureVisible(centre.x(), centre.y(), cell.width() / 2 + 2, cell.height() / 2 + 2);
    }
}

void GridSheet::focusOutEvent(QFocusEvent* event)
{
    // The hint of a paste stays while the cell is in edit, not once the
    // user is elsewhere.
    if (state() != QAbstractItemView::EditingState)
        mDelegate->hideHint();
    QTableView::focusOutEvent(event);
}

void GridSheet::focusInEvent(QFocusEvent* event)
{
    // Back to a grid whose editor holds a refused entry: back to that editor.
    if (state() == QAbstractItemView::EditingState && mDelegate->holdRefusedEntry())
        return;
    QTableView::focusInEvent(event);
    scrollTo(currentIndex());
}

void GridSheet::sortByCaption(int section)
{
    if (!mModel->sortable())
        return;
    const int col = section + 1;
    mSortOrder = (col == mSortCol && mSortOrder == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    mSortCol = col;
    mModel->sortRows(col, mSortOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(section, mSortOrder);
}

void SheetStack::draw(const GridSheet& sheet, QPainter* dc, int left, int top, int right, int bottom)
{
    // A row's height between a sheet and the one below it.
    constexpr int Gap = 240;
    const GridModel& model = *static_cast<const GridModel*>(sheet.model());
    if (mBelow >= 0 && top < mBelow + Gap) {
        top = mBelow + Gap;
        if (GridPrint::wholePages(model, left, top, right, bottom) > 1
            && GridPrint::wholePages(model, left, GridPrint::ContinuedTop, right, bottom) == 1) {
            newPrintedPage(dc);
            top = GridPrint::ContinuedTop;
        }
    }
    sheet.DrawWholeSheetToPrinter(dc, left, top, right, bottom);
    mBelow = GridPrint::wholeBottom(model, left, top, right, bottom);
}
