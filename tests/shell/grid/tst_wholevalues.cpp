// A value is never cut. In every grid of every page, each cell of a declared
// length (digits-only text at its full length, a date, a number at the ends
// of its range) shows its longest value whole in the cell's font, on the
// screen and on paper; a text that does not show whole in its cell is the
// cell's tooltip and its accessible name; a row too low for a line of text
// (the separator of the teaching fields) shows none of its text.
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmOtherProgrammes.h"
#include "pages/frmPage12_1.h"
#include "shell/grid/GridModel.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/Database.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "shell/windows/SharedControls.h"
#include "staff/StaffPage.h"
#include "staff/frmEducatorData.h"
#include "staff/frmEducatorTeaching2.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleTableInterface>
#include <QBrush>
#include <QHelpEvent>
#include <QImage>
#include <QRegularExpression>
#include <QToolTip>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

constexpr double College = 700600100;
constexpr double Campus = 700600123;
constexpr int PaperDpi = 1200;
const QString StaffId = QStringLiteral("8001015009087");

// The longest value a cell of a declared length takes, as a user types it;
// nothing for free text, check boxes and totals.
QString longestValue(const SheetCell& cell)
{
    const auto& look = cell.look;
    if (cell.formula >= 0)
        return {};
    switch (look.kind) {
    case CellKind::Text:
        return look.digitsOnly && look.maxLength > 0 ? QString(look.maxLength, QLatin1Char('8')) : QString();
    case CellKind::Date:
        return QStringLiteral("2000/12/28");
    case CellKind::Number: {
        QString longest;
        for (double end : {look.minimum, look.maximum}) {
            if (std::abs(end) > 1e12)
                continue;
            const double typed = look.decimals > 0 ? end : std::trunc(end);
            const QString text = QString::number(typed, 'f', look.decimals);
            if (text.size() > longest.size())
                longest = text;
        }
        return longest;
    }
    case CellKind::Check:
        break;
    }
    return {};
}

// The width of `text` in `font` on a printer of 1200 dots per inch, in twips.
double paperTwips(const QFont& font, const QString& text)
{
    static QImage paper = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(PaperDpi / 0.0254));
        image.setDotsPerMeterY(qRound(PaperDpi / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &paper).horizontalAdvance(text) * 1440.0 / PaperDpi;
}

// Every page with grids: the questionnaire pages and the staff-record pages.
QStringList pages()
{
    RegisterPages();
    return Chain::Pages() + StaffRecord::Pages();
}

// The page named `name`, loaded for the staff member of the test where it is a staff page.
PageFrame* loadPage(const QString& name, std::unique_ptr<PageFrame>& own)
{
    if (StaffRecord::IsRegistered(name)) {
        StaffPage* page = StaffRecord::Get(name);
        page->EducatorId = StaffId;
        page->FormMode = StaffPage::NewMode();
        return page;
    }
    own = Chain::LoadHidden(name);
    return own.get();
}

}  // namespace

class TestWholeValues : public QObject {
    Q_OBJECT

    std::unique_ptr<TestFolder> mFolder;

private slots:
    void initTestCase()
    {
        RegisterPages();
        mFolder = std::make_unique<TestFolder>();
        mFolder->open(mFolder->newDatabase());
        gCollegeEmisNumber = College;
        gCampusEmisNumber = Campus;
        gSurveyYear = 2012;
        Db().execute(QStringLiteral("INSERT INTO tbl_StaffDetail (CollegeEmisNumber, CampusEmisNumber, IDNumber, "
                                    "Surname, citizenstatusCD, SurveyYear) VALUES (?, ?, ?, 'SMITH', 1, 2012)"),
                     {College, Campus, StaffId});
    }
    void cleanupTestCase()
    {
        Forms::closeAll();
        mFolder.reset();
    }

    // One row per page: every cell of a declared length of each of its grids,
    // at its longest value.
    void longestValuesShowWhole_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString& name : pages())
            QTest::newRow(qPrintable(name)) << name;
    }
    void longestValuesShowWhole()
    {
        QFETCH(QString, page);
        std::unique_ptr<PageFrame> own;
        PageFrame* window = loadPage(page, own);
        QStringList cut;
        int cells = 0;
        for (GridSheet* grid : window->findChildren<GridSheet*>()) {
            const auto* model = static_cast<const GridModel*>(grid->model());
            const double padding = 30.0 * grid->logicalDpiX() / 1440.0;  // each side, as cells are painted
            for (int row = 1; row <= model->rows(); ++row)
                for (int col = 1; col <= model->cols(); ++col) {
                    const SheetCell& cell = model->cell(col, row);
                    const QString value = longestValue(cell);
                    if (value.isEmpty() || model->isCovered(col, row) || model->rowHidden(row) || model->colHidden(col))
                        continue;
                    ++cells;
                    if (!cell.look.locked)
                        QVERIFY2(model->acceptUserText(col, row, value).has_value(), qPrintable(value));
                    grid->SetCellText(col, row, value);
                    const QModelIndex index = grid->model()->index(row - 1, col - 1);
                    const QString shown = index.data(Qt::DisplayRole).toString();
                    const QFont font = index.data(Qt::FontRole).value<QFont>();
                    const QString where = QStringLiteral("%1 (%2,%3) %4").arg(grid->objectName()).arg(col).arg(row).arg(shown);
                    if (QFontMetricsF(font).horizontalAdvance(shown) + 2 * padding > grid->visualRect(index).width())
                        cut << where + QStringLiteral(" on screen");
                    int twips = 0;
                    for (int c = col; c < col + cell.spanCols; ++c)
                        if (!model->colHidden(c))
                            twips += model->colWidthTwips(c);
                    if (paperTwips(font, shown) + 60 > twips)
                        cut << where + QStringLiteral(" on paper");
                }
        }
        StaffRecord::CloseAll();
        if (cells == 0)
            QSKIP("no cell of a declared length on this page");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }

    // The 13 digits of an identity number (4.11) on the printed page: one
    // word, printed as large as the Persal number beside it.
    void identityNumberPrintsWhole()
    {
        auto& details = Forms::get<frmEducatorData>();
        details.EducatorId = StaffId;
        details.FormMode = StaffPage::EditMode();
        details.Form_Activate();
        details.gridgeneral->SetCellText(2, 4, QStringLiteral("12345678"));
        PrinterSeam::setEnabled(true);
        PrinterSeam::clear();
        const QString pdf = mFolder->file(QStringLiteral("details.pdf"));
        PrinterSeam::confirmFilePrinter(pdf);
        details.cmdPrintPage_Click();
        StaffRecord::CloseAll();
        QVERIFY(BoxSeam::shown().isEmpty());
        const QString boxes = PdfText(pdf, QStringLiteral("-bbox"));
        // The height of the last box of `word` (the header names the staff member first).
        auto height = [&boxes](const QString& word) {
            double last = -1;
            const QRegularExpression box(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">%1</word>")
                                             .arg(QRegularExpression::escape(word)));
            for (auto it = box.globalMatch(boxes); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                last = m.captured(2).toDouble() - m.captured(1).toDouble();
            }
            return last;
        };
        QVERIFY(height(QStringLiteral("12345678")) > 0);
        QCOMPARE(height(StaffId), height(QStringLiteral("12345678")));
    }

    // The programme names of 3.11 take 60 characters in a narrower column:
    // the whole name is the cell's tooltip, and a screen reader hears it whole.
    void cutTextIsTheTooltip()
    {
        frmOtherProgrammes& page = Forms::show<frmOtherProgrammes>();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        GridSheet* grid = page.gridlevel5;
        const auto* model = static_cast<const GridModel*>(grid->model());
        int col = 0, row = 0;
        for (int r = 1; r <= model->rows() && !col; ++r)
            for (int c = 1; c <= model->cols() && !col; ++c)
                if (model->cell(c, r).look.kind == CellKind::Text && model->cell(c, r).look.maxLength >= 60
                    && model->userCanEdit(c, r)) {
                    col = c;
                    row = r;
                }
        QVERIFY(col > 0);
        const QString name = QStringLiteral("National Diploma in Engineering Technology with Work Experience");
        const QString whole = name.left(60);
        grid->SetCellText(col, row, whole);
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        QVERIFY(QFontMetrics(grid->font()).horizontalAdvance(whole) > cell.width());  // it is cut
        QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(grid->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), whole);
        QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
        // Heard whole: after the cell's captions, and as its value.
        QAccessibleInterface* heard = table->cellAt(row - 1, col - 1);
        QVERIFY2(heard->text(QAccessible::Name).endsWith(QStringLiteral(", ") + whole),
                 qPrintable(heard->text(QAccessible::Name)));
        QCOMPARE(heard->text(QAccessible::Value), whole);

        // A value that shows whole has no tooltip.
        grid->SetCellText(col, row, QStringLiteral("N4"));
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QApplication::sendEvent(grid->viewport(), &help);
        QCoreApplication::processEvents();  // what the help event set going
        QVERIFY(!QToolTip::isVisible());
        page.close();
    }

    // The qualification list of 3.14 opens as wide as its longest entry.
    void qualificationListShowsWholeEntries()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        TypeAheadList* list = page.cboSelect;
        QVERIFY(list->count() > 0);
        int longest = 0;
        for (int i = 0; i < list->count(); ++i)
            longest = qMax(longest, list->view()->fontMetrics().horizontalAdvance(list->itemText(i)));
        QVERIFY(longest > list->width());  // the entries are wider than the box
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        QVERIFY2(list->view()->viewport()->width() >= longest,
                 qPrintable(QStringLiteral("%1 < %2").arg(list->view()->viewport()->width()).arg(longest)));
        list->hidePopup();
        page.close();
    }

    // The thin separator row of the teaching fields shows nothing: on the
    // screen its cells are plain colour, on paper its texts are not printed.
    void separatorRowShowsNothing()
    {
        auto& fields = Forms::show<frmEducatorTeaching2>();
        fields.EducatorId = StaffId;
        fields.Form_Activate();
        QVERIFY(QTest::qWaitForWindowExposed(&fields));
        GridSheet* grid = fields.gridFields;
        const auto* model = static_cast<const GridModel*>(grid->model());
        const double lineTwips = QFontMetricsF(grid->font()).height() * 1440.0 / grid->logicalDpiY();
        QList<int> thin;
        QStringList thinWords, shownWords;
        for (int row = 1; row <= model->rows(); ++row) {
            QStringList texts;
            for (int col = 1; col <= model->cols(); ++col)
                if (!model->colHidden(col) && !model->isCovered(col, row))
                    texts << model->displayText(col, row);
            const QStringList words = texts.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (model->rowHeightTwips(row) < lineTwips && !words.isEmpty()) {
                thin << row;
                thinWords << words;
            } else {
                shownWords << words;
            }
        }
        QVERIFY(!thin.isEmpty());

        const QImage screen = grid->viewport()->grab().toImage();
        for (int row : thin)
            for (int col = 1; col <= model->cols(); ++col) {
                if (model->colHidden(col) || model->isCovered(col, row))
                    continue;
                // The cell but the grid lines along its right and bottom edges.
                const QModelIndex index = grid->model()->index(row - 1, col - 1);
                const QRect inner = grid->visualRect(index).adjusted(0, 0, -1, -1);
                const QRgb back = index.data(Qt::BackgroundRole).value<QBrush>().color().rgb();
                QVERIFY(inner.height() > 0 && inner.width() > 0);
                for (int y = inner.top(); y <= inner.bottom(); ++y)
                    for (int x = inner.left(); x <= inner.right(); ++x)
                        QVERIFY2(screen.pixel(x, y) == back, qPrintable(QStringLiteral("(%1,%2)").arg(col).arg(row)));
            }

        PrinterSeam::setEnabled(true);
        PrinterSeam::clear();
        const QString pdf = mFolder->file(QStringLiteral("fields.pdf"));
        PrinterSeam::confirmFilePrinter(pdf);
        fields.cmdPrintPage_Click();
        fields.close();
        const QStringList printed = PdfText(pdf).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QVERIFY(!printed.isEmpty());
        for (const QString& word : thinWords)
            QVERIFY2(printed.count(word) == shownWords.count(word) + fields.printTitle().split(QLatin1Char(' ')).count(word),
                     qPrintable(word));
    }
};

QTEST_MAIN(TestWholeValues)
#include "tst_wholevalues.moc"
