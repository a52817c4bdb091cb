// Every print of the program on paper as a user prints it: through the
// printer dialog's file printer, on A4 and on Letter with margins of 6.35 mm
// on every side. No word and no line of any printed page lies outside the
// margins: the questionnaire pages, the staff-record pages, the staff list
// and the full staff survey.
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "staff/StaffPage.h"
#include "staff/frmSelectEducator.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace {

constexpr double College = 700500100;
constexpr double Campus = 700500123;
constexpr double MarginMm = 6.35;
constexpr double MarginPoints = MarginMm / 25.4 * 72;
const QString StaffListPrint = QStringLiteral("staff list");
const QString StaffSurveyPrint = QStringLiteral("full staff survey");
// A staff member whose surname is as long as the details page takes, of the
// widest letter: the header lines that name it are the longest printed.
const QString WideId = QStringLiteral("8001015009087");
const QString WideSurname(60, QLatin1Char('W'));

// The pages (from 1) of a PDF on which something is drawn in the margins,
// rendered at 36 dots per inch; a pixel on the margin's inner edge may be
// touched by a line drawn along it.
QList<int> pagesInkedInTheMargins(const QString& pdf, const QString& folder)
{
    const QString prefix = QDir(folder).filePath(QStringLiteral("render"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("36"), QStringLiteral("-gray"), pdf, prefix});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {-1};
    QList<int> inked;
    const QStringList files = QDir(folder).entryList({QStringLiteral("render*.pgm")}, QDir::Files, QDir::Name);
    const int band = int(MarginPoints / 72 * 36) - 1;
    for (int i = 0; i < files.size(); ++i) {
        const QString file = QDir(folder).filePath(files.at(i));
        const QImage image(file);
        QFile::remove(file);
        bool ink = image.isNull();
        for (int y = 0; y < image.height() && !ink; ++y)
            for (int x = 0; x < image.width() && !ink; ++x)
                if ((x < band || y < band || x >= image.width() - band || y >= image.height() - band)
                    && qGray(image.pixel(x, y)) < 200)
                    ink = true;
        if (ink)
            inked << i + 1;
    }
    return inked;
}

}  // namespace

class TestPrintableArea : public QObject {
    Q_OBJECT

    std::unique_ptr<StaffFolder> mFolder;

    // Prints `print` through the file printer onto `pdf`.
    void print(const QString& print, const QString& pdf, QPageSize::PageSizeId paper)
    {
        PrinterSeam::clear();
        PrinterSeam::confirmFilePrinter(pdf, paper, MarginMm);
        if (print == StaffListPrint) {
            frmSelectEducator& list = ShowStaffList();
            Click(list.cmdPrint);
            list.close();
        } else if (print == StaffSurveyPrint) {
            frmSelectEducator& list = ShowStaffList();
            for (int row = 1; row <= list.gridEducator->RowCount(); ++row)
                if (list.gridEducator->GetCellText(2, row) == WideId)
                    PickStaffRow(list, row);
            Click(list.cmdPrintSurvey);
            list.close();
        } else if (StaffRecord::IsRegistered(print)) {
            StaffPage* page = StaffRecord::Get(print);
            page->EducatorId = WideId;
            page->FormMode = StaffPage::EditMode();
            page->Form_Activate();
            page->cmdPrintPage_Click();
            StaffRecord::CloseAll();
        } else {
            const std::unique_ptr<PageFrame> page = Chain::LoadHidden(print);
            page->Form_Activate();
            page->cmdPrintPage_Click();
        }
    }

private slots:
    void initTestCase()
    {
        IsolateUserSettings();
        RegisterPages();
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        for (const QString& name : Chain::Pages())
            FillTablesAndSave(*Chain::LoadHidden(name), QStringLiteral("8888"));
        InsertStaffMember(College, Campus, WideId, WideSurname);
        // Enough staff for the list to run over several printed pages.
        for (int i = 0; i < 70; ++i)
            InsertStaffMember(College, Campus, QStringLiteral("70010150%1").arg(i, 5, 10, QLatin1Char('0')),
                              QStringLiteral("SURNAME NUMBER %1").arg(i));
        BoxSeam::clear();
    }
    void cleanupTestCase()
    {
        Forms::closeAll();
        mFolder.reset();
    }

    void everyPrintInsideTheMargins_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<int>("paper");
        QStringList prints = Chain::Pages();
        prints << StaffRecord::Pages() << StaffListPrint << StaffSurveyPrint;
        for (const QString& name : prints) {
            QTest::newRow(qPrintable(name + QStringLiteral(" A4"))) << name << int(QPageSize::A4);
            QTest::newRow(qPrintable(name + QStringLiteral(" Letter"))) << name << int(QPageSize::Letter);
        }
    }

    void everyPrintInsideTheMargins()
    {
        QFETCH(QString, print);
        QFETCH(int, paper);
        const QString pdf = mFolder->file(QStringLiteral("printed.pdf"));
        QFile::remove(pdf);
        this->print(print, pdf, QPageSize::PageSizeId(paper));
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(ShownTexts().join(QLatin1Char('\n'))));
        const QStringList outside = PdfWordsInMargins(pdf, MarginPoints);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral(", "))));
        QCOMPARE(pagesInkedInTheMargins(pdf, mFolder->path()), QList<int>());
        // EKZ_KEEP_PRINTS=folder keeps each print there, to be looked at.
        if (qEnvironmentVariableIsSet("EKZ_KEEP_PRINTS"))
            QFile::copy(pdf, QDir(qEnvironmentVariable("EKZ_KEEP_PRINTS"))
                                 .filePath(print + (paper == QPageSize::A4 ? "-A4.pdf" : "-Letter.pdf")));
    }
};

QTEST_MAIN(TestPrintableArea)
#include "tst_printablearea.moc"
