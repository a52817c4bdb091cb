// The whole-campus print from the main menu: one printer dialog, then every
// institution page of this build but the other-programmes page, each a job of
// its own on a printer, for the institution of the run; printed to a file,
// one file holding every page.
#include "PageTestSupport.h"
#include "PrintCheck.h"
#include "ShellWindowsSupport.h"
#include "app/ProgramWindows.h"
#include "pages/CampusPrint.h"
#include "pages/Chain.h"
#include "pages/NcvLevelPage.h"
#include "pages/frmPage8.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmMainMenu.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

namespace {

constexpr double College = 700100001;
constexpr double CampusA = 700100002;
constexpr double CampusB = 700100003;

// A figure no empty page prints.
const QString FigureOfA = QStringLiteral("97531");

// The pages the run prints in this build, in its order.
QStringList printedPages()
{
    QStringList pages;
    for (const QString& name : CampusPrint::Pages())
        if (Chain::IsRegistered(name))
            pages << name;
    return pages;
}

// Every answer cell of the tables every page of the run declares holds
// `figure`, as each page saves it (a page that refuses the Save keeps nothing).
void fillEveryPage(const QString& figure)
{
    for (const QString& name : printedPages())
        FillTablesAndSave(*Chain::LoadHidden(name), figure);
    BoxSeam::clear();
}

bool landscape(const QString& pdf)
{
    static const QRegularExpression size(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    const QRegularExpressionMatch page = size.match(PdfText(pdf, QStringLiteral("-bbox")));
    return page.hasMatch() && page.captured(1).toDouble() > page.captured(2).toDouble();
}

// The text of `name` printed alone from a page never shown, on paper turned
// as `orientation`.
QString printedAlone(const QString& name, int orientation, const TestFolder& folder)
{
    const std::unique_ptr<PageFrame> page = Chain::LoadHidden(name);
    const QString pdf = PrintHidden(*page, folder, orientation);
    return pdf.isEmpty() ? QStringLiteral("<not printed>") : PdfText(pdf);
}

// The words of a printed page, in any order (where they stand on the paper
// aside).
QStringList wordsOf(const QString& text)
{
    QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// A page 3.8 whose grids cannot be printed.
class FailingPage8 : public frmPage8 {
protected:
    void PrintGrids(Printer&) override { throw AppError(ErrorNumber::PrintFailed, QStringLiteral("The printer stopped.")); }
};

}  // namespace

class TestCampusPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<InstitutionFolder> mFolder;

    frmMainMenu& menu()
    {
        frmMainMenu::EditMode = frmMainMenu::Edit();
        return Forms::show<frmMainMenu>();
    }

    // "Print Campus Survey" confirmed in its printer dialog: the files of the
    // jobs, in the order they were printed.
    QStringList runFromTheMenu()
    {
        PrinterSeam::clear();
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("run-%1.pdf")));
        ClickCaption(&menu(), QStringLiteral("Print Campus Survey"));
        return PrinterSeam::jobFiles();
    }

    // Each job of the run is its page as printed alone for the same
    // institution, with the title, the campus EMIS number and every grid,
    // turned landscape from page 3.16 on.
    void checkJobs(const QStringList& jobs)
    {
        const QStringList pages = printedPages();
        QCOMPARE(PrinterSeam::dialogsShown(), 1);
        QCOMPARE(jobs.size(), pages.size());
        bool turned = false;
        for (int i = 0; i < pages.size(); ++i) {
            const QString& name = pages.at(i);
            turned = turned || name == QLatin1String("frmPage9_10");
            const QString text = PdfText(jobs.at(i));
            QVERIFY2(text.simplified().contains(Chain::LoadHidden(name)->printTitle().simplified()), qPrintable(name));
            QVERIFY2(text.contains(QStringLiteral("EMIS NUMBER: ") + PlainNumber(gCampusEmisNumber)), qPrintable(name));
            QVERIFY2(landscape(jobs.at(i)) == turned, qPrintable(name));
            QVERIFY2(text == printedAlone(name, turned ? 2 : 1, *mFolder), qPrintable(name));
        }
    }

private slots:
    void initTestCase()
    {
        IsolateUserSettings();
        RegisterPages();
    }
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, CampusA);
        BoxSeam::clear();
    }
    void cleanup()
    {
        Forms::closeAll();
        mFolder.reset();
    }

    void pagesOfTheRun()
    {
        QCOMPARE(CampusPrint::Pages().size(), 16);
        QVERIFY(!CampusPrint::Pages().contains(QStringLiteral("frmOtherProgrammes")));
        QStringList chain = Chain::Pages();
        chain.removeAll(QStringLiteral("frmOtherProgrammes"));
        QCOMPARE(CampusPrint::Pages(), chain);
        QCOMPARE(printedPages(), CampusPrint::Pages());  // every one of them is in this build
    }

    // Institution A with every page filled, then B with nothing stored: B's
    // pages print empty grids and nothing of A.
    void oneInstitutionThenAnother()
    {
        fillEveryPage(FigureOfA);
        const QStringList jobsA = runFromTheMenu();
        checkJobs(jobsA);
        QVERIFY(BoxSeam::shown().isEmpty());
        // No page stays loaded after the run.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<PageFrame*>(window), qPrintable(window->objectName()));
        QVERIFY(PdfText(jobsA.at(printedPages().indexOf(QStringLiteral("frmPage8")))).contains(FigureOfA));

        UseInstitution(College, CampusB);
        const QStringList jobsB = runFromTheMenu();
        checkJobs(jobsB);
        for (const QString& job : jobsB)
            QVERIFY2(!PdfText(job).contains(FigureOfA), qPrintable(job));
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // The printer dialog's file printer, as the dialog offers it: the run
    // writes one file (not a file per page, each overwriting the last) with
    // the pages in the run's order, the pages from 3.16 on turned landscape,
    // each page the same as the job a printer receives for it, and nothing
    // within a quarter inch of the paper's edge.
    void toOneFileThroughTheFilePrinter()
    {
        fillEveryPage(FigureOfA);
        const QStringList jobs = runFromTheMenu();
        QCOMPARE(jobs.size(), 16);

        const QString pdf = mFolder->file(QStringLiteral("Campus survey.pdf"));
        PrinterSeam::clear();
        PrinterSeam::confirmFilePrinter(pdf);
        ClickCaption(&menu(), QStringLiteral("Print Campus Survey"));
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(PrinterSeam::jobFiles(), QStringList{pdf});
        QVERIFY(!Printer::instance().JobActive());

        const QStringList pages = PdfPages(pdf);
        const QList<QSizeF> sizes = PdfPageSizes(pdf);
        QCOMPARE(pages.size(), 16);
        QCOMPARE(sizes.size(), 16);
        const int firstLandscape = CampusPrint::Pages().indexOf(QStringLiteral("frmPage9_10"));
        QCOMPARE(firstLandscape, 12);
        for (int i = 0; i < 16; ++i) {
            const QString& name = CampusPrint::Pages().at(i);
            QVERIFY2(pages.at(i).simplified().contains(Chain::LoadHidden(name)->printTitle().simplified()),
                     qPrintable(name));
            QVERIFY2((sizes.at(i).width() > sizes.at(i).height()) == (i >= firstLandscape), qPrintable(name));
            QCOMPARE(wordsOf(pages.at(i)), wordsOf(PdfText(jobs.at(i))));
        }
        const QStringList outside = PdfWordsInMargins(pdf, QuarterInchPoints);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
        // Each page's words inside their cells, none over another; outside
        // the grids only the page's heading.
        QStringList headings{QStringLiteral("EMIS NUMBER: ") + PlainNumber(gCampusEmisNumber),
                             QStringLiteral("Campus")};
        for (const QString& name : CampusPrint::Pages())
            headings << Chain::LoadHidden(name)->printTitle();
        const QStringList faults = PrintedLayoutFaults(pdf, headings);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A page the user has open is printed from its stored rows; its cells,
    // unsaved ones included, and its unsaved flag stay as they were.
    void openPageKeepsItsUnsavedCells()
    {
        frmPage8& open = Forms::show<frmPage8>();
        GridSheet* grid = open.gridNCV;
        const int col = NcvLevelPage::FirstCol, row = NcvLevelPage::FirstRow;
        TypeIntoCell(grid, col, row, QStringLiteral("4711"));
        Click(open.cmdSave);
        TypeIntoCell(grid, col, row, QStringLiteral("5822"));
        TypeIntoCell(grid, col + 1, row, QStringLiteral("6933"));
        QCOMPARE(BackColour(open.cmdSave), UnsavedYellow);

        const QStringList jobs = runFromTheMenu();
        const QString printed = PdfText(jobs.value(printedPages().indexOf(QStringLiteral("frmPage8"))));
        QVERIFY2(printed.contains(QStringLiteral("4711")), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("5822")) && !printed.contains(QStringLiteral("6933")));

        QCOMPARE(Forms::find<frmPage8>(), &open);
        QVERIFY(open.isVisible());
        QCOMPARE(grid->GetCellText(col, row), QStringLiteral("5822"));
        QCOMPARE(grid->GetCellText(col + 1, row), QStringLiteral("6933"));
        QCOMPARE(BackColour(open.cmdSave), UnsavedYellow);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // A page that fails to print reports it with its own name, its job is
    // thrown away on a printer and the run goes on.
    void failingPageReportsAndTheRunGoesOn()
    {
        Chain::RegisterHidden(QStringLiteral("frmPage8"), [] {
            auto page = std::make_unique<FailingPage8>();
            page->Form_Load();
            return std::unique_ptr<PageFrame>(std::move(page));
        });
        const auto restore = qScopeGuard([] { Chain::RegisterWindow<frmPage8>(); });

        const QStringList jobs = runFromTheMenu();
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY2(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmPage8\r\nProcedure: Print Routine")),
                 qPrintable(BoxSeam::shown().first().text));
        QVERIFY(!Printer::instance().JobActive());
        QStringList others = printedPages();
        others.removeAll(QStringLiteral("frmPage8"));
        QCOMPARE(jobs.size(), others.size());
        const QString after = others.value(printedPages().indexOf(QStringLiteral("frmPage8")));
        QVERIFY(PdfText(jobs.value(others.indexOf(after))).simplified().contains(Chain::LoadHidden(after)->printTitle().simplified()));
        // Printed to a file, the page keeps what it printed before it failed
        // (as on paper) and the pages after it follow in the same file.
        BoxSeam::clear();
        const QString pdf = mFolder->file(QStringLiteral("with a failure.pdf"));
        PrinterSeam::clear();
        PrinterSeam::confirmFilePrinter(pdf);
        ClickCaption(&menu(), QStringLiteral("Print Campus Survey"));
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(!Printer::instance().JobActive());
        const QStringList pages = PdfPages(pdf);
        QCOMPARE(pages.size(), 16);
        for (int i = 0; i < 16; ++i)
            QVERIFY(pages.at(i).simplified().contains(Chain::LoadHidden(printedPages().at(i))->printTitle().simplified()));
    }
};

QTEST_MAIN(TestCampusPrint)
#include "tst_campusprint.moc"
