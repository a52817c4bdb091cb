#include "pages/PageFrame.h"

#include "pages/Chain.h"
#include "shell/modules/AppError.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"
#include "shell/windows/SharedControls.h"

#include <QCryptographicHash>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The button panel, in twips as the window is drawn at 96 dots per inch.
constexpr int TwipsPerPixel = 15;
constexpr int ButtonWidth = 1245;
constexpr int ButtonHeight = 350;
constexpr int PanelMargin = 120;
constexpr int ButtonTops[] = {285, 840, 1395, 1965, 2520};
constexpr int ButtonPitch = 555;
constexpr int HintsTop = 3120;

int px(int twips)
{
    return twips / TwipsPerPixel;
}

// A run-time error in a cell's value: the text is not a number.
constexpr double TypeMismatch = 13;

const QString CollegeColumn = QStringLiteral("CollegeEmisNumber");
const QString CampusColumn = QStringLiteral("CampusEmisNumber");
const QString YearColumn = QStringLiteral("SurveyYear");
const QString StaffColumn = QStringLiteral("IDNumber");

bool keyedByCollege(TableKey key)
{
    return key != TableKey::StaffYear && key != TableKey::Staff;
}

bool keyedByYear(TableKey key)
{
    return key != TableKey::CollegeCampus && key != TableKey::Staff;
}

bool keyedByStaff(TableKey key)
{
    return key == TableKey::StaffYear || key == TableKey::CollegeCampusYearStaff || key == TableKey::Staff;
}

// A stored code as a whole number; nothing for a null, a text or a fraction.
std::optional<int> codeValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || number != std::trunc(number) || std::fabs(number) > 1e9)
        return std::nullopt;
    return int(number);
}

quint64 cellKey(const GridCell& cell)
{
    return (quint64(quint32(cell.col)) << 32) | quint32(cell.row);
}

}  // namespace

QVector<GridCell> ColumnsThenRows(int col1, int col2, int row1, int row2)
{
    QVector<GridCell> cells;
    for (int col = col1; col <= col2; ++col)
        for (int row = row1; row <= row2; ++row)
            cells.append({col, row});
    return cells;
}

QVector<GridCell> RowsThenColumns(int row1, int row2, int col1, int col2)
{
    QVector<GridCell> cells;
    for (int row = row1; row <= row2; ++row)
        for (int col = col1; col <= col2; ++col)
            cells.append({col, row});
    return cells;
}

double CellNumber(const GridSheet* grid, const GridCell& cell)
{
    const QString text = grid->GetCellText(cell.col, cell.row);
    if (text.isEmpty())
        return 0;
    bool number = false;
    const double value = NumberFromText(text, &number);
    if (!number)
        throw AppError(TypeMismatch, QStringLiteral("Type mismatch: the cell %1%2 of %3 holds \"%4\", which is not a number.")
                                         .arg(ColumnLetters(cell.col))
                                         .arg(cell.row)
                                         .arg(grid->objectName(), text));
    return value;
}

QString PageFrame::LegendText()
{
    return QStringLiteral("Green totals balance with the control table. Red totals do not balance with the control "
                          "table and will result in an audit query.");
}

namespace {

// The window manager's close button on a page, once the page has let it
// close (its leave question): the main menu shows, as the page's Menu
// button would show it, before the page goes, so the run goes on there
// rather than ending with its last visible window.
class HomeOnUserClose : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Close && event->spontaneous())
            Chain::Show(Chain::MenuTarget());
        return false;
    }
};

// Calls `resized` each time the watched widget changes its size.
class OnResize : public QObject {
public:
    OnResize(QWidget* watched, std::function<void()> resized) : QObject(watched), mResized(std::move(resized))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            mResized();
        return false;
    }

private:
    std::function<void()> mResized;
};

// The pixels a grid's frame adds around its columns and rows.
int GridFrame(const GridSheet* grid) { return 2 * grid->frameWidth() + 2; }

}  // namespace

PageFrame::PageFrame(const QString& name, QWidget* parent)
    : QWidget(parent), mActivationRoutine(PageRoutine::GetPage), mSaveRoutine(PageRoutine::SavePage)
{
    setObjectName(name);
    buildFurniture();
}

PageFrame::~PageFrame() = default;

void PageFrame::buildFurniture()
{
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);

    // The grids on the left, scrolled when the window is smaller than they are.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // TAB goes from control to control, not to the frame around them
    auto* area = new QWidget(scroll);
    mLeft = new QVBoxLayout(area);
    mLeft->setContentsMargins(0, 0, 0, 0);
    mLeft->addStretch(1);
    scroll->setWidget(area);
    root->addWidget(scroll, 1);
    // A grid whose texts its columns cut takes the width the page area has
    // beside it, as a wider window gives more.
    new OnResize(scroll->viewport(), [this] { giveRoomToGrids(); });

    // The button panel at the right edge.
    mPanel = new QWidget(this);
    mPanel->setObjectName(QStringLiteral("buttonPanel"));
    mPanel->setFixedWidth(px(ButtonWidth + 2 * PanelMargin));
    QFont panelFont = mPanel->font();
    panelFont.setPointSizeF(8);
    mPanel->setFont(panelFont);
    root->addWidget(mPanel, 0);

    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromLatin1(caption), mPanel);
        b->setObjectName(QString::fromLatin1(name));
        // Enter presses the button that has the focus, as Space does.
        b->setAutoDefault(true);
        return b;
    };
    cmdSave = button("cmdSave", "Save");
    cmdNext = button("cmdNext", "Next Page");
    cmdPrevious = button("cmdPrevious", "Previous Page");
    cmdMenu = button("cmdMenu", "Menu");
    cmdPrintPage = button("cmdPrintPage", "Print Page");
    mPanelButtons = {cmdSave, cmdNext, cmdPrevious, cmdMenu, cmdPrintPage};
    SetBackColour(cmdSave, ButtonFaceColour);
    DescribeUnsavedFlag(cmdSave);

    auto hint = [this](const char* name, const QString& text) {
        auto* label = new QLabel(text, mPanel);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        return label;
    };
    lblTab = hint("lblTab", QStringLiteral("TAB button to move between controls"));
    lblEnter = hint("lblEnter", QStringLiteral("ENTER to move between cells on grids"));
    placePanel();

    connect(cmdSave, &QPushButton::clicked, this, &PageFrame::cmdSave_Click);
    connect(cmdNext, &QPushButton::clicked, this, &PageFrame::cmdNext_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &PageFrame::cmdPrevious_Click);
    connect(cmdMenu, &QPushButton::clicked, this, &PageFrame::cmdMenu_Click);
    connect(cmdPrintPage, &QPushButton::clicked, this, &PageFrame::cmdPrintPage_Click);
    installEventFilter(new HomeOnUserClose(this));
}

void PageFrame::showEvent(QShowEvent* event)
{
    placePanel();  // without the buttons the page has hidden
    if (!mSized) {
        // First showing: as large as the page needs, within the screen.
        mSized = true;
        resize(wantedSize());
    }
    QWidget::showEvent(event);
}

QSize PageFrame::wantedSize() const
{
    QSize want = mLeft->parentWidget()->sizeHint() + QSize(mPanel->width() + 40, 30);
    want.setHeight(qMax(want.height(), mPanel->minimumHeight() + 20));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        want = want.boundedTo(screen->availableSize() - QSize(20, 60));
    return want;
}

void PageFrame::fitGrid(GridSheet* grid)
{
    const int frame = GridFrame(grid);
    const int header = grid->horizontalHeader()->isVisibleTo(grid) ? grid->horizontalHeader()->sizeHint().height() : 0;
    const QSize whole(grid->horizontalHeader()->length() + frame, grid->verticalHeader()->length() + header + frame);
    if (grid->minimumSize() == whole && grid->maximumSize() == whole)
        return;
    grid->setFixedSize(whole);
    // A control total's strip keeps its box at the grid's right end.
    for (const ControlTotal& total : std::as_const(mControlTotals))
        if (total.grid == grid && total.box)
            total.box->parentWidget()->setFixedWidth(whole.width());
    // A page on the screen grows with it as far as the screen allows, once
    // the rows of a load are all in: with its declared columns and rows, not
    // with the room its texts took from the window (that would grow the
    // window again and again).
    const QSize declared(grid->DeclaredColumnsWidth() + frame, whole.height());
    QSize& known = mDeclaredSizes[grid];
    if (known == declared)
        return;
    known = declared;
    if (mSized && isVisible() && !mGrowing) {
        mGrowing = true;
        QTimer::singleShot(0, this, [this] {
            mGrowing = false;
            mLeft->activate();
            resize(size().expandedTo(wantedSize()));
        });
    }
}

void PageFrame::giveRoomToGrids()
{
    QWidget* area = mLeft->parentWidget();
    const int room = area->parentWidget()->width();  // the page area's viewport
    for (GridSheet* grid : area->findChildren<GridSheet*>()) {
        // What shares the grid's row of the page: controls placed beside it.
        QWidget* row = grid;
        while (row->parentWidget() && row->parentWidget() != area)
            row = row->parentWidget();
        const int beside = row == grid ? 0 : qMax(0, row->sizeHint().width() - grid->width());
        grid->WidthForColumns(qMax(1, room - beside - GridFrame(grid)));
    }
}

void PageFrame::placePanel()
{
    // The buttons from the top, slot by slot: a hidden one leaves no gap.
    int slot = 0;
    for (QPushButton* button : std::as_const(mPanelButtons)) {
        if (button->isHidden())
            continue;
        const int top = slot < 5 ? ButtonTops[slot] : ButtonTops[4] + (slot - 4) * ButtonPitch;
        button->setGeometry(px(PanelMargin), px(top), px(ButtonWidth), px(ButtonHeight));
        ++slot;
    }
    const int width = px(ButtonWidth);
    // The page's own panel controls below the buttons, at the buttons' pitch.
    int top = px(ButtonTops[4] + ButtonPitch);
    for (QWidget* control : std::as_const(mPanelControls)) {
        if (mPanelButtons.contains(qobject_cast<QPushButton*>(control)))
            continue;
        // A wrapped label takes the lines it needs at the panel's width.
        const int height = qobject_cast<QPushButton*>(control)
                               ? px(ButtonHeight)
                               : qMax(control->hasHeightForWidth() ? control->heightForWidth(width) : 0,
                                      control->sizeHint().height());
        control->setGeometry(px(PanelMargin), top, width, height);
        top += height + px(ButtonPitch - ButtonHeight);
    }
    int y = qMax(px(HintsTop), top + px(ButtonPitch - ButtonHeight));
    for (QLabel* label : {lblTab, lblEnter, legend}) {
        if (!label)
            continue;
        const int height = qMax(label->heightForWidth(width), label->sizeHint().height());
        label->setGeometry(px(PanelMargin), y, width, height);
        y += height + px(240);
    }
    mPanel->setMinimumHeight(y);
}

// --- Declaring the page ---

GridSheet* PageFrame::addGrid(const QString& name, const SheetLayout& layout, int index)
{
    auto* grid = new GridSheet(name, mLeft->parentWidget(), index);
    grid->applyLayout(layout);
    // The whole sheet shows, also when rows grow or appear later (lists that
    // fill on load, wrapped text); the page area scrolls when the window is
    // smaller.
    fitGrid(grid);
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, [this, grid] { fitGrid(grid); });
        connect(header, &QHeaderView::sectionCountChanged, this, [this, grid] { fitGrid(grid); });
    }
    mLeft->insertWidget(mLeft->count() - 1, grid, 0, Qt::AlignLeft);
    // Its spare width is the page area's, never its own (which grows as its
    // columns do).
    giveRoomToGrids();
    declared(grid);
    connect(grid, &GridSheet::GridChanged, this,
            [this, grid](int col, int row, int idx) { GridChange(grid, col, row, idx); });
    return grid;
}

QLabel* PageFrame::addHeading(const QString& name, const QString& text)
{
    auto* label = new QLabel(text, mLeft->parentWidget());
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    mLeft->insertWidget(mLeft->count() - 1, label);
    declared(label);
    return label;
}

QLineEdit* PageFrame::addControlTotal(GridSheet* grid, GridCell grandTotal, int registrationType,
                                      const QString& boxName, const QString& labelName, const QString& labelText)
{
    ControlTotal total;
    total.grid = grid;
    total.grandTotal = grandTotal;
    total.registrationType = registrationType;

    // Above the grid, at its right end: the label and, right of it, the box.
    auto* strip = new QWidget(mLeft->parentWidget());
    strip->setObjectName(boxName + QStringLiteral("Strip"));
    strip->setFixedWidth(grid->width());
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(labelText, strip);
    label->setObjectName(labelName);
    auto* box = new QLineEdit(strip);
    box->setObjectName(boxName);
    label->setBuddy(box);  // the box goes by the label's words
    box->setReadOnly(true);
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    box->setFixedWidth(90);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total.label = label;
    total.box = box;

    grid->CursorCol(grandTotal.col);
    grid->CursorRow(grandTotal.row);
    total.plainBack = grid->CellBackColour();

    row->addStretch(1);
    row->addWidget(label);
    row->addWidget(box);
    const int at = leftIndexOf(grid);
    mLeft->insertWidget(at < 0 ? mLeft->count() - 1 : at, strip, 0, Qt::AlignLeft);
    declared(box);

    mControlTotals.append(total);
    return box;
}

void PageFrame::addControls(const QList<QWidget*>& row)
{
    auto* line = new QWidget(mLeft->parentWidget());
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : row) {
        layout->addWidget(control, 0, Qt::AlignVCenter);
        declared(control);
    }
    layout->addStretch(1);
    mLeft->insertWidget(mLeft->count() - 1, line);
}

void PageFrame::addControlsBeside(QWidget* beside, const QList<QWidget*>& controls)
{
    // The row `beside` stands in: a line made for it here, or a new one.
    auto* line = qobject_cast<QHBoxLayout*>(beside->parentWidget()->layout());
    if (!line) {
        const int at = mLeft->indexOf(beside);
        mLeft->removeWidget(beside);
        auto* holder = new QWidget(mLeft->parentWidget());
        line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(beside, 0, Qt::AlignTop);
        line->addStretch(1);
        mLeft->insertWidget(at < 0 ? mLeft->count() - 1 : at, holder);
    }
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    line->insertLayout(line->indexOf(beside) + 1, column);
    for (QWidget* control : controls)
        column->addWidget(control, 0, Qt::AlignLeft);
    column->addStretch(1);
    for (QWidget* control : controls)
        declared(control);
}

void PageFrame::addToPanel(QWidget* control)
{
    control->setParent(mPanel);
    mPanelControls.append(control);
    prepareOwnControl(control);
    placePanel();
    orderTabs();
}

void PageFrame::setPanelButtons(const QList<QPushButton*>& buttons)
{
    for (QPushButton* button : {cmdSave, cmdNext, cmdPrevious, cmdMenu, cmdPrintPage})
        if (!buttons.contains(button))
            button->hide();
    for (QPushButton* button : buttons)
        if (button->parentWidget() != mPanel)
            addToPanel(button);
    mPanelButtons = buttons;
    placePanel();
    orderTabs();
}

void PageFrame::declared(QWidget* control)
{
    mDeclared.append(control);
    prepareOwnControl(control);
    orderTabs();
}

void PageFrame::prepareOwnControl(QWidget* control)
{
    // Enter presses a button that has the focus, as on the frame's buttons.
    for (QPushButton* button : control->findChildren<QPushButton*>())
        button->setAutoDefault(true);
    if (auto* button = qobject_cast<QPushButton*>(control))
        button->setAutoDefault(true);
}

int PageFrame::leftIndexOf(QWidget* control) const
{
    QWidget* area = mLeft->parentWidget();
    while (control && control->parentWidget() != area)
        control = control->parentWidget();
    return control ? mLeft->indexOf(control) : -1;
}

namespace {

// The controls TAB stops at within `control`, in their order: the control
// itself, or those it holds (a frame of controls).
void tabStops(QWidget* control, QList<QWidget*>& stops)
{
    if (control->focusPolicy() & Qt::TabFocus) {
        stops.append(control);
        return;
    }
    for (QObject* child : control->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            tabStops(widget, stops);
}

}  // namespace

void PageFrame::orderTabs()
{
    // The left side in the order declared, then the panel from the top.
    QList<QWidget*> stops;
    for (QWidget* control : std::as_const(mDeclared))
        tabStops(control, stops);
    for (QWidget* button : std::as_const(mPanelButtons))
        stops.append(button);
    for (QWidget* control : std::as_const(mPanelControls))
        if (!mPanelButtons.contains(qobject_cast<QPushButton*>(control)))
            tabStops(control, stops);
    for (int i = 1; i < stops.size(); ++i)
        setTabOrder(stops.at(i - 1), stops.at(i));
}

void PageFrame::showLegend(const QString& labelName)
{
    if (!legend) {
        legend = new QLabel(LegendText(), mPanel);
        legend->setWordWrap(true);
    }
    legend->setObjectName(labelName);
    placePanel();
}

void PageFrame::setFirstCell(GridSheet* grid, GridCell cell)
{
    mFirstGrid = grid;
    mFirstCell = cell;
}

void PageFrame::addTable(const PageTable& table)
{
    mTables.append(table);
}

void PageFrame::setPrint(const QString& title, const QVector<PrintedGrid>& grids)
{
    mPrintTitle = title;
    mPrintedGrids = grids;
}

// --- Load and activation ---

void PageFrame::Form_Load()
{
    setWindowTitle(Caption());
    ActivatedForAnother();  // the caption's institution
    OpenConnection();
}

void PageFrame::Form_Activate()
{
    // The institution list and the occupational page release the connection
    // when they have read; a page left open behind them takes it back.
    if (!gConnection)
        OpenConnection();
    try {
        if (ActivatedForAnother()) {
            // A page left loaded (the whole-campus print leaves them hidden,
            // the staff list re-points a staff page) shows nothing of the
            // institution or staff member it showed before, and what it read
            // of them says nothing of what is stored now.
            ForgetShown();
        }
        setWindowTitle(Caption());
        if (HasUnsavedEdits()) {
            // The user's edits stay exactly as typed (the user went to another
            // window and came back): nothing stored is placed over them, and
            // the rows they were made over stay the rows a Save is checked
            // against.
            ActivateKeepingEdits();
            return;
        }
        // What the Save is checked against is taken with the read that fills
        // the cells, just before it: a change by another program between the
        // two makes the next Save refuse rather than overwrite it. A page
        // whose activation reads nothing keeps what it took when it began.
        mLoadFailed = true;
        mPartLoadFailed = false;
        if (mPrintOnly)
            mStoredRows.reset();  // read at the first edit or the next activation
        else if (!mStoredRows || ReadsStoredRows())
            mStoredRows = StoredRows();
        ActivatePage();
        mLoadFailed = mPartLoadFailed;
    } catch (const std::exception& error) {
        Report(error, mActivationRoutine);
    }
}

void PageFrame::ActivateToPrint()
{
    mPrintOnly = true;
    Form_Activate();
    mPrintOnly = false;
}

void PageFrame::ReportLoadFailure(const std::exception& error, const QString& routine)
{
    mPartLoadFailed = true;
    Report(error, routine);
}

bool PageFrame::HasUnsavedEdits() const
{
    if (BackColour(cmdSave) == UnsavedYellow)
        return true;
    for (QPushButton* flag : mUnsavedFlags)
        if (BackColour(flag) == UnsavedYellow)
            return true;
    return false;
}

bool PageFrame::AskToDropEdits()
{
    return AskLeaveWithoutSaving();
}

bool PageFrame::MayLeave()
{
    return !HasUnsavedEdits() || AskToDropEdits();
}

bool PageFrame::MayDropEdits()
{
    if (!HasUnsavedEdits())
        return true;
    if (!AskToDropEdits())
        return false;
    // Gone at once: nothing of them stays to be saved by a later click, key
    // or screen reader's press, whatever the run does next.
    ForgetShown();
    Form_Activate();
    return true;
}

void PageFrame::ForgetShown()
{
    ClearAnswers();
    mStoredRows.reset();
}

void PageFrame::InstitutionChanged()
{
    if (isVisible())
        Form_Activate();
}

QString PageFrame::Caption() const
{
    return mCaption ? mCaption() : PageCaption();
}

void PageFrame::setCaption(const QString& fixed)
{
    setCaption([fixed] { return fixed; });
}

void PageFrame::setCaption(std::function<QString()> caption)
{
    mCaption = std::move(caption);
}

bool PageFrame::ActivatedForAnother()
{
    const LoadedFor now{gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear), StaffId()};
    const bool other = mLoadedFor && !(*mLoadedFor == now);
    mLoadedFor = now;
    return other;
}

QString PageFrame::LoadedForAnother() const
{
    if (!mLoadedFor)
        return NotLoadedText();
    if (mLoadedFor->college != gCollegeEmisNumber || mLoadedFor->campus != gCampusEmisNumber
        || mLoadedFor->year != int(gSurveyYear))
        return OpenedForAnotherInstitutionText();
    if (mLoadedFor->staff != StaffId())
        return OpenedForAnotherStaffMemberText();
    return {};
}

void PageFrame::ActivatePage()
{
    FocusFirstCell();
    FillControlTotals();
    GetPage();
    CheckControlTotals();
}

void PageFrame::ActivateKeepingEdits()
{
    FillControlTotals();
    CheckControlTotals();
}

void PageFrame::FocusFirstCell()
{
    if (mFirstGrid)
        mFirstGrid->FocusCell(mFirstCell.col, mFirstCell.row);
}

void PageFrame::FillControlTotals()
{
    for (const ControlTotal& total : std::as_const(mControlTotals))
        total.box->setText(PlainNumber(RegistrationTotal(total.registrationType)));
}

void PageFrame::GetPage()
{
    for (const PageTable& table : std::as_const(mTables))
        loadTable(table);
}

QString PageFrame::ownRows(const PageTable& table) const
{
    QStringList where;
    if (keyedByCollege(table.key))
        where << CollegeColumn + QStringLiteral(" = ?") << CampusColumn + QStringLiteral(" = ?");
    if (keyedByYear(table.key))
        where << YearColumn + QStringLiteral(" = ?");
    if (keyedByStaff(table.key))
        where << StaffColumn + QStringLiteral(" = ?");
    for (const auto& fixed : table.fixed)
        where << fixed.first + QStringLiteral(" = ?");
    if (!table.condition.isEmpty())
        where << QLatin1Char('(') + table.condition + QLatin1Char(')');
    return QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

QVariantList PageFrame::ownRowsValues(const PageTable& table) const
{
    QVariantList values;
    if (keyedByCollege(table.key))
        values << gCollegeEmisNumber << gCampusEmisNumber;
    if (keyedByYear(table.key))
        values << int(gSurveyYear);
    if (keyedByStaff(table.key))
        values << StaffId();
    for (const auto& fixed : table.fixed)
        values << fixed.second;
    values << table.conditionValues;
    return values;
}

void PageFrame::loadTable(const PageTable& table)
{
    if (table.grids.isEmpty())
        return;  // the page reads this table itself
    Recordset rs = Db().query(QStringLiteral("SELECT * FROM ") + table.name + ownRows(table), ownRowsValues(table));

    // Per grid: its answer cells, to make sure a row lands only in one, and
    // which codes the load matches on.
    struct Loading {
        QSet<quint64> cells;
        QVector<bool> matched;
    };
    QVector<Loading> grids;
    for (const AnswerGrid& grid : table.grids) {
        Loading loading;
        for (const GridCell& cell : grid.cells)
            loading.cells.insert(cellKey(cell));
        for (const QString& column : table.codeColumns)
            loading.matched.append(!grid.unmatchedOnLoad.contains(column, Qt::CaseInsensitive));
        grids.append(loading);
    }

    while (!rs.eof()) {
        // The codes as stored; nothing where a code is no whole number.
        QVector<std::optional<int>> stored;
        for (const QString& column : table.codeColumns)
            stored.append(codeValue(rs.field(column)));
        // The value the cell shows. A number value that is no number (null,
        // a text) is not shown: in a cell the user cannot change it would
        // fail every later Save.
        QString value;
        bool shown = true;
        if (table.value == TableValue::Tick) {
            value = QStringLiteral("1");
        } else {
            const QVariant field = rs.field(table.valueColumn);
            value = TextFromValue(field);
            if (table.value == TableValue::Number)
                NumberFromText(value, &shown);
            else
                shown = !field.isNull() && field.isValid();
        }
        for (int g = 0; shown && g < table.grids.size(); ++g) {
            const AnswerGrid& grid = table.grids.at(g);
            const Loading& loading = grids.at(g);
            Codes codes;
            bool whole = true;
            for (int c = 0; c < stored.size() && whole; ++c) {
                if (!loading.matched.at(c))
                    codes.append(0);
                else if (stored.at(c))
                    codes.append(*stored.at(c));
                else
                    whole = false;
            }
            if (!whole)
                continue;
            const std::optional<GridCell> cell = grid.cellFor(codes);
            if (!cell || !loading.cells.contains(cellKey(*cell)))
                continue;
            const Codes own = grid.codesAt(*cell);
            bool same = own.size() == codes.size();
            for (int c = 0; same && c < codes.size(); ++c)
                same = !loading.matched.at(c) || own.at(c) == codes.at(c);
            if (same) {
                grid.grid->SetCellText(cell->col, cell->row, value);
                break;
            }
        }
        rs.moveNext();
    }
    rs.close();
}

void PageFrame::addUnsavedFlag(QPushButton* flag)
{
    mUnsavedFlags.append(flag);
    DescribeUnsavedFlag(flag);
}

QString PageFrame::BalancesText() { return QStringLiteral("balances with the control table"); }
QString PageFrame::DoesNotBalanceText() { return QStringLiteral("does not balance with the control table"); }

void PageFrame::CheckControlTotals()
{
    for (const ControlTotal& total : std::as_const(mControlTotals)) {
        const double grand = NumberFromText(total.grid->GetCellText(total.grandTotal.col, total.grandTotal.row));
        const double control = NumberFromText(total.box->text());
        total.grid->CursorRow(total.grandTotal.row);
        total.grid->CursorCol(total.grandTotal.col);
        // The colour, and the same in words for those who do not see it.
        total.grid->CellBackColour(grand == control ? BalancedGreen : UnbalancedRed);
        total.grid->CellDescription(grand == control ? BalancesText() : DoesNotBalanceText());
    }
}

void PageFrame::ClearAnswers()
{
    for (const PageTable& table : std::as_const(mTables))
        for (const AnswerGrid& grid : table.grids)
            for (const GridCell& cell : grid.cells)
                grid.grid->ClearCells(cell.col, cell.row, cell.col, cell.row);
    for (const ControlTotal& total : std::as_const(mControlTotals)) {
        total.grid->CursorRow(total.grandTotal.row);
        total.grid->CursorCol(total.grandTotal.col);
        total.grid->CellBackColour(total.plainBack);
        total.grid->CellDescription(QString());
    }
    // What was unsaved belonged to the other institution and is gone.
    SetBackColour(cmdSave, ButtonFaceColour);
    for (QPushButton* flag : std::as_const(mUnsavedFlags))
        SetBackColour(flag, ButtonFaceColour);
}

// --- Unsaved edits and Save ---

void PageFrame::GridChange(GridSheet*, int, int, int)
{
    MarkUnsaved();
}

void PageFrame::MarkUnsaved()
{
    if (!mStoredRows) {
        // The first edit after a load for a print alone: what is stored now
        // is what the edits are made over. When it cannot be read here the
        // page has nothing to check a Save against, and refuses it.
        try {
            mStoredRows = StoredRows();
        } catch (const std::exception&) {
        }
    }
    SetBackColour(cmdSave, UnsavedYellow);
}

void PageFrame::cmdSave_Click()
{
    try {
        mLeftUnsaved.clear();
        // A cell still in edit with an entry it refuses: the user sees that
        // figure, so nothing is saved until it is mended or taken back.
        for (GridSheet* grid : findChildren<GridSheet*>())
            if (grid->HoldsRefusedEntry())
                throw SaveRefused(QString());
        if (!mSaveRefusal.isEmpty())
            throw SaveRefused(mSaveRefusal);
        // The page saves only where it shows: the institution (and staff
        // member) it was loaded for, whichever way the Save is reached.
        if (const QString another = LoadedForAnother(); !another.isEmpty())
            throw SaveRefused(another);
        // Without the rows its edits were made over, another program's
        // change could not be told from the page's own.
        if (mLoadFailed || !mStoredRows)
            throw SaveRefused(NotLoadedText());
        CheckBeforeSave();
        CheckControlTotals();
        Transaction tx(Db());
        const bool changed = StoredRows() != *mStoredRows;
        CheckSaveTarget(changed);
        if (changed)
            throw SaveRefused(ChangedByAnotherUserText());
        SavePage();
        const QByteArray saved = StoredRows();
        tx.commit();
        mStoredRows = saved;
        // Only a save that reached the database clears the flag: after a
        // failure leaving the page still asks, and so it does while a part
        // of the page was left unsaved.
        if (mLeftUnsaved.isEmpty())
            SetBackColour(cmdSave, ButtonFaceColour);
        else
            UserMessage(mLeftUnsaved.join(QLatin1Char('\n')));
    } catch (const SaveRefused& refused) {
        if (!refused.message().isEmpty())
            UserMessage(refused.message());
    } catch (const std::exception& error) {
        Report(error, mSaveRoutine);
    }
}

QString PageFrame::ChangedByAnotherUserText()
{
    return QStringLiteral("Another user changed this page since it was opened, so nothing was saved. Leave the page "
                          "and open it again to see their figures.");
}

QString PageFrame::OpenedForAnotherInstitutionText()
{
    return QStringLiteral("This page was opened for another college or campus than the one you are working on now, "
                          "so nothing was saved. Open it again from the menu.");
}

QString PageFrame::OpenedForAnotherStaffMemberText()
{
    return QStringLiteral("This page was opened for another staff member than the one it is now for, so nothing was "
                          "saved. Open it again from the staff list.");
}

QString PageFrame::NotLoadedText()
{
    return QStringLiteral("This page could not be read from the survey database, so nothing was saved. Leave the "
                          "page and open it again before you save.");
}

QByteArray PageFrame::StoredRows() const
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const PageTable& table : std::as_const(mTables)) {
        // Each row as one text the database makes itself (quote() keeps a
        // number apart from a text and a null), in a fixed order: the order
        // the rows were stored in is no part of what is stored.
        QString& rowText = mRowTexts[table.name + QLatin1Char('|') + table.guardColumns.join(QLatin1Char(','))];
        if (rowText.isEmpty()) {
            QStringList names = table.guardColumns;
            if (names.isEmpty())
                names = Db().columnsOf(table.name);
            QStringList quoted;
            for (const QString& name : std::as_const(names))
                quoted << QStringLiteral("quote(\"") + name + QStringLiteral("\")");
            rowText = quoted.join(QStringLiteral(" || char(31) || "));
        }
        const QString select = table.guardColumns.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT DISTINCT ");
        Recordset rs = Db().query(select + rowText + QStringLiteral(" AS StoredRow FROM ") + table.name + ownRows(table)
                                      + QStringLiteral(" ORDER BY 1"),
                                  ownRowsValues(table));
        hash.addData(table.name.toUtf8());
        while (!rs.eof()) {
            hash.addData(QByteArrayView("\x1e", 1));
            hash.addData(rs.field(QStringLiteral("StoredRow")).toString().toUtf8());
            rs.moveNext();
        }
        hash.addData(QByteArrayView("\x1d", 1));
    }
    return hash.result();
}

void PageFrame::SavePage()
{
    for (const PageTable& table : std::as_const(mTables))
        saveTable(table);
}

void PageFrame::saveTable(const PageTable& table)
{
    if (table.grids.isEmpty())
        return;  // the page writes this table itself
    Db().execute(QStringLiteral("DELETE FROM ") + table.name + ownRows(table), ownRowsValues(table));

    // The columns every row carries: the key, the fixed codes, the columns
    // written with a value of their own.
    QVector<QPair<QString, QVariant>> constant{{CollegeColumn, gCollegeEmisNumber},
                                               {CampusColumn, gCampusEmisNumber},
                                               {YearColumn, int(gSurveyYear)}};
    if (keyedByStaff(table.key))
        constant.append({StaffColumn, StaffId()});
    constant << table.fixed;
    for (const auto& written : table.written) {
        auto same = std::find_if(constant.begin(), constant.end(), [&](const auto& column) {
            return column.first.compare(written.first, Qt::CaseInsensitive) == 0;
        });
        if (same != constant.end())
            same->second = written.second;
        else
            constant.append(written);
    }

    QStringList columns;
    for (const auto& column : constant)
        columns << column.first;
    columns << table.codeColumns;
    if (table.value != TableValue::Tick)
        columns << table.valueColumn;
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (")
                           + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                           + marks.join(QStringLiteral(", ")) + QLatin1Char(')');

    for (const AnswerGrid& grid : table.grids) {
        for (const GridCell& cell : grid.cells) {
            const QString text = grid.grid->GetCellText(cell.col, cell.row);
            QVariant value;
            switch (table.value) {
            case TableValue::Tick:
                if (text != QLatin1String("1"))
                    continue;
                break;
            case TableValue::Text:
                if (text.isEmpty())
                    continue;
                value = text;
                break;
            case TableValue::Number: {
                if (text.isEmpty())
                    continue;
                const double quantity = CellNumber(grid.grid, cell);
                if (quantity == 0 && !table.storesZero)
                    continue;
                value = quantity;
                break;
            }
            }
            QVariantList values;
            for (const auto& column : constant)
                values << column.second;
            for (int code : grid.codesAt(cell))
                values << code;
            if (table.value != TableValue::Tick)
                values << value;
            Db().execute(insert, values);
        }
    }
}

// --- Printing ---

void PageFrame::cmdPrintPage_Click()
{
    try {
        cd1.DialogCancelRaises = true;
        cd1.ShowPrinterDialog();
    } catch (const std::exception& error) {
        Report(error, PageRoutine::Print);
        return;
    }
    Printpage();
}

bool PageFrame::Printpage()
{
    Printer& printer = Printer::instance();
    mPrintFailure.reset();
    try {
        if (mPrintOrientation)
            PrintStep([&] { printer.PrinterOrientation(mPrintOrientation); });
        PrintHeader(printer);
        PrintGrids(printer);
        printer.EndPrintJob();
    } catch (const std::exception& error) {
        printer.AbortPrintJob();
        mPrintFailure.reset();
        Report(error, PageRoutine::Print);
        return false;
    }
    if (mPrintFailure) {
        // The steps that failed were passed over; the job has ended.
        const AppError failure = *mPrintFailure;
        mPrintFailure.reset();
        Report(failure, PageRoutine::Print);
        return false;
    }
    return true;
}

void PageFrame::PrintStep(const std::function<void()>& step)
{
    if (!mSkipFailedSteps) {
        step();
        return;
    }
    try {
        step();
    } catch (const std::exception& error) {
        if (mPrintFailure)
            return;
        if (const auto* app = dynamic_cast<const AppError*>(&error))
            mPrintFailure = *app;
        else
            mPrintFailure = AppError(0, QString::fromLocal8Bit(error.what()));
    }
}

void PageFrame::StartPrintHeader(Printer& printer, int x)
{
    PrintStep([&] { printer.PrinterFontSize(12); });
    PrintStep([&] { printer.PrinterFontBold(true); });
    PrintStep([&] { printer.PrinterFontName(QStringLiteral("Times New Roman")); });
    PrintStep([&] { printer.PrinterCursorX(x); });
    PrintStep([&] { printer.PrinterCursorY(130); });
}

QString PageFrame::StaffNaming() const
{
    return QStringLiteral(" Staff ID: ") + StaffId() + SurnameNaming();
}

QString PageFrame::SurnameNaming() const
{
    const QString surname = StaffSurname().trimmed();
    return surname.isEmpty() ? QString() : QStringLiteral(" Surname: ") + surname;
}

void PageFrame::PrintHeader(Printer& printer)
{
    QString first = mPrintHeader + PlainNumber(gCampusEmisNumber);
    if (mStaffHeader)
        first += StaffNaming();
    StartPrintHeader(printer, mStaffHeader ? 140 : 500);
    PrintStep([&] { printer.PrintTextLine(first); });
    PrintStep([&] { printer.PrintTextLine(); });
    PrintStep([&] { printer.PrinterCursorX(500); });
    PrintStep([&] { printer.PrintTextLine(mPrintTitle); });
    PrintStep([&] { printer.PrintTextLine(); });
    PrintStep([&] { printer.PrinterFontBold(false); });
}

namespace {

// The grid whole at its place, or below the grid above where that one ends
// lower: where it is wider or longer than the paper left to it, it is
// scaled down to fit rather than cut.
void drawGrid(Printer& printer, const PrintedGrid& printed, SheetStack& stack)
{
    stack.draw(*printed.grid, printer.PrinterDeviceContext(), printed.left, printed.top, printer.PrinterPageRight(),
               printer.PrinterPageBottom());
}

}  // namespace

void PageFrame::PrintGrids(Printer& printer)
{
    SheetStack stack;
    for (const PrintedGrid& printed : std::as_const(mPrintedGrids))
        PrintStep([&] { drawGrid(printer, printed, stack); });
}

void PageFrame::PrintRecord()
{
    Printer& printer = Printer::instance();
    SheetStack stack;
    for (const PrintedGrid& printed : std::as_const(mRecordGrids))
        drawGrid(printer, printed, stack);
    if (mRecordPageBreak)
        printer.StartPrinterPage();
}

// --- Leaving ---

void PageFrame::cmdNext_Click()
{
    LeaveTo(Chain::NextTarget(pageName()));
}

void PageFrame::cmdPrevious_Click()
{
    LeaveTo(Chain::PreviousTarget(pageName()));
}

void PageFrame::cmdMenu_Click()
{
    LeaveTo(Chain::MenuTarget());
}

void PageFrame::LeaveTo(const QString& target)
{
    if (target.isEmpty())
        return;  // the window it leads to is not part of this build
    LeavePage([target] { Chain::Show(target); });
}

void PageFrame::LeavePage(const std::function<void()>& show, const std::function<bool()>& ask)
{
    // The guard asks while cmdSave, or another unsaved flag of the page, is yellow.
    QPushButton* flag = cmdSave;
    for (QPushButton* other : std::as_const(mUnsavedFlags))
        if (BackColour(flag) != UnsavedYellow)
            flag = other;
    if (LeavePageGuard(flag, this, ask))
        show();
}

void PageFrame::leaveBy(QPushButton* button, const QString& target, std::function<bool()> ask)
{
    disconnect(button, &QPushButton::clicked, this, nullptr);
    connect(button, &QPushButton::clicked, this, [this, target, ask] {
        // A window that is not part of this build: the button does nothing.
        if (Chain::IsRegistered(target))
            LeavePage([target] { Chain::Show(target); }, ask);
    });
}

void PageFrame::leaveBy(QPushButton* button, std::function<void()> show, std::function<bool()> ask)
{
    disconnect(button, &QPushButton::clicked, this, nullptr);
    connect(button, &QPushButton::clicked, this, [this, show, ask] { LeavePage(show, ask); });
}

// --- Errors ---

void PageFrame::Report(const std::exception& error, const QString& routine) const
{
    ReportError(pageName(), error, routine);
}
