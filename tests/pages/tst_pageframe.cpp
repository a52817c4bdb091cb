// The page frame, driven through real pages (frmPage8 stands for every page
// with a control total): the chain, the unsaved flag, leaving, activation,
// a save that fails, rows outside the page's key, another program's save,
// printing that is cancelled or fails, values of another institution, and the
// main menu's buttons.
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmPage13.h"
#include "pages/frmPage3.h"
#include "pages/frmPage8.h"
#include "pages/frmPage9.h"
#include "pages/frmPage9_1.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/MenuTargets.h"
#include "shell/windows/frmMainMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

void insertNcv(int programme, int group, int gender, int quantity, double campus = Campus, int year = 2012)
{
    Db().execute(QStringLiteral("INSERT INTO tbl_StudentPopulationGroupNCV (CollegeEmisNumber, CampusEmisNumber, "
                                "ProgrammeRegistrationTypeCD, ProgrammeNCVCD, PopulationGroupCD, GenderCD, SurveyYear, "
                                "Quantity) VALUES (?, ?, 9, ?, ?, ?, ?, ?)"),
                 {College, campus, programme, group, gender, year, quantity});
}

QList<QVariantList> level2Rows(const QString& table = QStringLiteral("tbl_StudentPopulationGroupNCV"))
{
    return Rows(QStringLiteral("SELECT ProgrammeNCVCD, PopulationGroupCD, GenderCD, Quantity FROM ") + table
                + QStringLiteral(" ORDER BY ProgrammeNCVCD, PopulationGroupCD, GenderCD"));
}

Bgr grandTotalColour(GridSheet* grid)
{
    grid->CursorCol(14);
    grid->CursorRow(23);
    return grid->CellBackColour();
}

// The first row whose cell in `col` holds `text`, or 0.
int rowHolding(GridSheet* grid, int col, const QString& text)
{
    for (int row = 1; row <= grid->RowCount(); ++row)
        if (grid->GetCellText(col, row) == text)
            return row;
    return 0;
}

// Another window of the program to switch to.
class OtherWindow : public QWidget, public ProgramWindow {
    Q_OBJECT
};

// Answers the next real message box with `button` once it is open.
void answerNextBox(QMessageBox::StandardButton button, QString* text)
{
    QTimer::singleShot(0, [button, text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(button, text);
            return;
        }
        *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

class TestPageFrame : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, Campus);
        RegisterPages();
    }
    void cleanup()
    {
        BoxSeam::setEnabled(true);
        mFolder.reset();
    }

    void chainTable_data()
    {
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::newRow("frmPage2") << "frmMainMenu" << "frmHostels";
        QTest::newRow("frmHostels") << "frmPage2" << "frmPage4";
        QTest::newRow("frmPage4") << "frmHostels" << "frmStudentTotal";
        QTest::newRow("frmStudentTotal") << "frmPage4" << "frmPage3";
        QTest::newRow("frmPage3") << "frmStudentTotal" << "frmPage5";
        QTest::newRow("frmPage5") << "frmPage3" << "frmPage6_1";
        QTest::newRow("frmPage6_1") << "frmPage5" << "frmPage8";
        QTest::newRow("frmPage8") << "frmPage6_1" << "frmPage9";
        QTest::newRow("frmPage9") << "frmPage8" << "frmPage9_1";
        QTest::newRow("frmPage9_1") << "frmPage9" << "frmOtherProgrammes";
        QTest::newRow("frmOtherProgrammes") << "frmPage9_1" << "frmPage12_1";
        QTest::newRow("frmPage12_1") << "frmOtherProgrammes" << "frmPage12_2";
        QTest::newRow("frmPage12_2") << "frmPage12_1" << "frmPage9_10";
        QTest::newRow("frmPage9_10") << "frmPage12_2" << "frmPage9_10_1";
        QTest::newRow("frmPage9_10_1") << "frmPage9_10" << "frmPage14";
        QTest::newRow("frmPage14") << "frmPage9_10_1" << "frmPage13";
        QTest::newRow("frmPage13") << "frmPage14" << "frmSelectEducator";
    }
    void chainTable()
    {
        QFETCH(QString, previous);
        QFETCH(QString, next);
        const QString page = QString::fromLatin1(QTest::currentDataTag());
        QCOMPARE(Chain::PreviousOf(page), previous);
        QCOMPARE(Chain::NextOf(page), next);
        QCOMPARE(Chain::Pages().size(), 17);
        QCOMPARE(Chain::MenuWindow(), QStringLiteral("frmMainMenu"));
        QCOMPARE(Chain::MenuTarget(), QStringLiteral("frmMainMenu"));
    }

    // A target not built yet is passed over: the buttons lead to the nearest
    // registered window beyond it, or nowhere.
    void chainSkipsWindowsNotBuilt()
    {
        for (bool forward : {true, false}) {
            for (const QString& page : Chain::Pages()) {
                const QString target = forward ? Chain::NextTarget(page) : Chain::PreviousTarget(page);
                QString step = forward ? Chain::NextOf(page) : Chain::PreviousOf(page);
                while (!step.isEmpty() && step != target) {
                    QVERIFY2(!Chain::IsRegistered(step), qPrintable(page + QStringLiteral(" -> ") + step));
                    step = forward ? Chain::NextOf(step) : Chain::PreviousOf(step);
                }
                QCOMPARE(step, target);
                QVERIFY(target.isEmpty() || Chain::IsRegistered(target));
            }
        }
        QCOMPARE(Chain::NextTarget(QStringLiteral("frmPage8")), QStringLiteral("frmPage9"));
        QCOMPARE(Chain::NextTarget(QStringLiteral("frmPage9")), QStringLiteral("frmPage9_1"));
        QCOMPARE(Chain::PreviousTarget(QStringLiteral("frmPage9_1")), QStringLiteral("frmPage9"));
        for (const char* name : {"frmStudentTotal", "frmPage3", "frmPage5", "frmPage6_1", "frmPage8", "frmPage9", "frmPage9_1"})
            QVERIFY(MenuTargets::has(QString::fromLatin1(name)));
    }

    // The button panel (1245 x 350 twips at the tops 285, 840, 1395, 1965
    // and 2520 twips, drawn at 15 twips to the pixel) at the right edge, the
    // control-total box above the grid's right end, assistive technology
    // hearing the buttons by their captions and the boxes by their labels,
    // TAB from control to control, and Enter on a focused button pressing it.
    void panelAndKeyboard_data()
    {
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<QStringList>("tabOrder");
        QTest::addColumn<QString>("typeAt");  // "grid!A1", a cell to type into; the first cell when empty
        const QStringList buttons{"cmdSave", "cmdNext", "cmdPrevious", "cmdMenu", "cmdPrintPage"};
        QTest::newRow("frmStudentTotal") << "gridEnrolment" << QStringList{"gridEnrolment", "gridAgreements"} + buttons
                                         << "";
        QTest::newRow("frmPage3") << "gridEnrolment" << QStringList{"gridEnrolment"} + buttons << "";
        QTest::newRow("frmPage5") << "gridFTE" << QStringList{"gridFTE", "gridFTE", "gridFTE", "gridReport191"} + buttons
                                  << "";
        QTest::newRow("frmPage6_1") << "gridPage6_2"
                                    << QStringList{"gridPage6_2", "gridPage6_2", "grid191", "txtN3", "txtN4", "txtN5"}
                                           + buttons
                                    << "";
        QTest::newRow("frmPage8") << "gridNCV" << QStringList{"gridNCV", "txtL2"} + buttons << "";
        QTest::newRow("frmPage9") << "gridNCV" << QStringList{"gridNCV", "txtL3"} + buttons << "";
        QTest::newRow("frmPage9_1") << "gridPage8_2" << QStringList{"gridPage8_2", "txtL4"} + buttons << "";
        QTest::newRow("frmOtherProgrammes")  // a programme name alone would be refused: a count of 3.12
            << "gridlevel5" << QStringList{"gridlevel5", "txtL5", "gridNSC", "txtNSC", "gridAET", "txtAET"} + buttons
            << "gridNSC!D4";
        QTest::newRow("frmPage14") << "gridPage9_1" << QStringList{"gridPage9_1"} + buttons << "";
    }
    void panelAndKeyboard()
    {
        QFETCH(QString, gridName);
        QFETCH(QStringList, tabOrder);
        QFETCH(QString, typeAt);
        QVERIFY(Chain::Show(QString::fromLatin1(QTest::currentDataTag())));
        auto* page = qobject_cast<PageFrame*>(ShownWindow(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(page && WaitActive(page));

        const int tops[] = {285, 840, 1395, 1965, 2520};
        QPushButton* buttons[] = {page->cmdSave, page->cmdNext, page->cmdPrevious, page->cmdMenu, page->cmdPrintPage};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(buttons[i]->objectName(), tabOrder.at(tabOrder.size() - 5 + i));
            QCOMPARE(buttons[i]->y(), tops[i] / 15);
            QCOMPARE(buttons[i]->size(), QSize(1245 / 15, 350 / 15));
            QCOMPARE(buttons[i]->x(), buttons[0]->x());
        }
        const QRect panel(page->cmdSave->parentWidget()->mapTo(page, QPoint()), page->cmdSave->parentWidget()->size());
        QVERIFY(panel.right() >= page->width() - 12);

        QCOMPARE(page->firstGrid()->objectName(), gridName);
        const int wide = page->width() + 400;
        page->resize(wide, page->height());  // wider than the page needs
        QTRY_COMPARE(page->width(), wide);
        auto placed = [page] {
            for (const ControlTotal& total : page->controlTotals())
                if (total.box->mapTo(page, QPoint(total.box->width() - 1, 0)).x()
                    != total.grid->mapTo(page, QPoint(total.grid->width() - 1, 0)).x())
                    return false;
            return true;
        };
        QTRY_VERIFY(placed());  // the layout has followed
        for (const ControlTotal& total : page->controlTotals()) {
            const QRect box(total.box->mapTo(page, QPoint()), total.box->size());
            const QRect label(total.label->mapTo(page, QPoint()), total.label->size());
            const QRect sheet(total.grid->mapTo(page, QPoint()), total.grid->size());
            QCOMPARE(box.right(), sheet.right());
            QVERIFY(box.bottom() < sheet.top());
            QVERIFY(label.right() < box.left());
        }

        // Assistive technology hears the buttons by their captions and each
        // control-total box by its label.
        for (QPushButton* button : buttons)
            QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->text());
        for (const ControlTotal& total : page->controlTotals())
            QCOMPARE(QAccessible::queryAccessibleInterface(total.box)->text(QAccessible::Name), total.label->text());

        QCOMPARE(TabOrder(tabOrder.size()), tabOrder + QStringList{tabOrder.first()});

        GridSheet* grid = page->firstGrid();
        CellRange at{page->firstCell().col, page->firstCell().row, page->firstCell().col, page->firstCell().row};
        if (!typeAt.isEmpty()) {
            grid = page->findChild<GridSheet*>(typeAt.section(QLatin1Char('!'), 0, 0));
            QVERIFY(grid);
            at = CellRange::parse(typeAt.section(QLatin1Char('!'), 1), grid->maxCols(), grid->maxRows());
        }
        TypeIntoCell(grid, at.col1, at.row1, QStringLiteral("6"));
        QCOMPARE(BackColour(page->cmdSave), UnsavedYellow);
        for (int tabs = 0; tabs < tabOrder.size() && QApplication::focusWidget() != page->cmdSave; ++tabs)
            TabOrder(1);
        QCOMPARE(QApplication::focusWidget(), page->cmdSave);
        QTest::keyClick(page->cmdSave, Qt::Key_Return);
        QCOMPARE(BackColour(page->cmdSave), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // On the screen a grid whose columns cut a text takes the width its
    // window has beside it, as the lists do: on a window as wide as a
    // 1366x768 screen a long country, surname or provider shows whole, the
    // grid stays inside the page area, no control beside it is pushed out of
    // view, a control total's box stays at its grid's right end, and the
    // window keeps its size; on a narrow window the text ends in an
    // ellipsis. Paper keeps the declared widths. `button`, when given, is
    // pressed after the typing, and the value is then looked for in
    // `shownIn`; a value longer than the room there is (`whole` false) ends
    // in an ellipsis on the wide window too.
    void textsShowWholeWhereThereIsRoom_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("gridName");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("shownIn");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("totalBox");
        QTest::newRow("3.19 country (a cell over four columns)")
            << "frmPage13" << "gridPage13_1" << 1 << 13
            << "DEMOCRATIC REPUBLIC OF THE CONGO AND SAINT VINCENT GRENADINE" << "" << "" << true << "";
        QTest::newRow("4.5 surname (a cell over two columns)")
            << "frmEducatorData" << "gridgeneral" << 6 << 3 << "MOKOENA-VAN DER WESTHUIZEN-NKOSI-ABRAHAMS" << ""
            << "" << true << "";
        QTest::newRow("4.24 provider (one column)")
            << "frmEducatorData" << "gridTraining" << 4 << 2
            << "Services SETA and the Wholesale and Retail Sector Education" << "" << "" << true << "";
        QTest::newRow("3.11 programme (a grid with a control total)")
            << "frmOtherProgrammes" << "gridlevel5" << 2 << 4
            << "Higher Certificate in Mechatronics and Industrial Automation" << "" << "" << true << "txtL5";
        QTest::newRow("1.15 hostel list (buttons beside it)")
            << "frmHostels" << "gridGeneralInfo" << 4 << 2
            << QStringLiteral("NELSON MANDELA BAY RESIDENCE FOR ENGINEERING STUDENTS ").repeated(4).left(200)
            << "cmdSaveHostel" << "gridhostels" << false << "";
    }
    void textsShowWholeWhereThereIsRoom()
    {
        QFETCH(QString, window);
        QFETCH(QString, gridName);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, button);
        QFETCH(QString, shownIn);
        QFETCH(bool, whole);
        QFETCH(QString, totalBox);
        PrepareStaffMemberToEdit(College, Campus, QStringLiteral("1001"));
        auto* page = qobject_cast<PageFrame*>(ShowPageFor(window, QStringLiteral("1001")));
        QVERIFY(page && WaitActive(page));
        auto* typedIn = page->findChild<GridSheet*>(gridName);
        QVERIFY(typedIn);
        const QSize wide(1366, 700);
        page->resize(wide);
        TypeIntoCell(typedIn, col, row, text);
        QCOMPARE(typedIn->GetCellText(col, row), text);
        GridSheet* grid = typedIn;
        if (!button.isEmpty()) {
            Click(page->findChild<QPushButton*>(button));
            grid = page->findChild<GridSheet*>(shownIn);
            QVERIFY(grid);
            col = 1;
            row = rowHolding(grid, col, text);
            QVERIFY(row > 0);
        }
        const int declared = grid->DeclaredColumnsWidth();
        auto* area = page->findChild<QScrollArea*>(QStringLiteral("pageArea"));
        QVERIFY(area);
        auto* box = totalBox.isEmpty() ? nullptr : page->findChild<QLineEdit*>(totalBox);
        QVERIFY(totalBox.isEmpty() || box);
        // Nothing of the page area out of view sideways; the total's box
        // ends where its grid does.
        auto totalAtGridEnd = [&] {
            if (!box)
                return QString();
            const int boxRight = box->mapTo(area->widget(), QPoint(box->width(), 0)).x();
            const int gridRight = grid->mapTo(area->widget(), QPoint(grid->width(), 0)).x();
            return boxRight == gridRight
                       ? QString()
                       : QStringLiteral("%1 ends at %2, its grid at %3").arg(totalBox).arg(boxRight).arg(gridRight);
        };
        auto inView = [&] {
            QStringList out;
            for (QWidget* control : area->widget()->findChildren<QWidget*>())
                if ((qobject_cast<GridSheet*>(control) || qobject_cast<QAbstractButton*>(control))
                    && control->isVisible()) {
                    const int right = control->mapTo(area->viewport(), QPoint(control->width(), 0)).x();
                    if (right > area->viewport()->width())
                        out << QStringLiteral("%1 ends at %2 of %3")
                                   .arg(control->objectName())
                                   .arg(right)
                                   .arg(area->viewport()->width());
                }
            return out.join(QStringLiteral("; "));
        };

        if (whole)
            QTRY_COMPARE(grid->ShownText(col, row), text);
        // The grid has taken its room by now, and a window that grew with
        // its grid would have grown.
        QTest::qWait(50);
        if (!whole) {
            QVERIFY(grid->ShownText(col, row).endsWith(QChar(0x2026)));
            QVERIFY(text.startsWith(grid->ShownText(col, row).chopped(1)));
        }
        QCOMPARE(inView(), QString());
        QCOMPARE(totalAtGridEnd(), QString());
        QCOMPARE(grid->DeclaredColumnsWidth(), declared);
        QCOMPARE(page->size(), wide);

        page->resize(640, wide.height());
        QTRY_VERIFY(grid->ShownText(col, row).endsWith(QChar(0x2026)));
        QVERIFY(text.startsWith(grid->ShownText(col, row).chopped(1)));
        QTRY_COMPARE(totalAtGridEnd(), QString());
        QTest::qWait(50);
        QCOMPARE(page->width(), 640);
    }

    // Loading does not mark the page unsaved; the user's edit does; Save clears it.
    void unsavedFlag()
    {
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::show<frmPage8>();
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("5"));
        QCOMPARE(page.gridNCV->SelectedCol(), 4);
        QCOMPARE(page.gridNCV->SelectedRow(), 4);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        TypeIntoCell(page.gridNCV, 6, 10, QStringLiteral("8"));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        page.Form_Activate();  // a reload does not clear it
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        Click(page.cmdSave);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // Save pressed while a cell is still in edit: an entry the cell takes is
    // saved with the rest; one it refuses keeps the page unsaved, shows the
    // hint again and stores nothing, so the screen never shows a figure the
    // database does not hold.
    void entryInEditAtSave_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << "8" << false;
        QTest::newRow("refused") << "123456" << true;
    }
    void entryInEditAtSave()
    {
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::show<frmPage8>();
        TypeIntoCell(page.gridNCV, 6, 6, QStringLiteral("3"));  // the page holds an unsaved change
        ClickCell(page.gridNCV, 4, 4);
        for (QChar ch : typed)
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        Click(page.cmdSave);

        if (refused) {
            QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
            QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 5}}));
            auto* hint = page.findChild<QLabel*>(QStringLiteral("lblCellHint"));
            QVERIFY(hint && hint->isVisible());
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(editor);
            QCOMPARE(editor->text(), typed);
        } else {
            QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
            QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 8}, {3, 2, 1, 3}}));
        }
    }

    void leaving_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("target");
        QTest::newRow("next, saved") << "cmdNext" << false << 0 << "frmPage9";
        QTest::newRow("next, unsaved, yes") << "cmdNext" << true << int(MsgBox::Yes) << "frmPage9";
        QTest::newRow("next, unsaved, no") << "cmdNext" << true << int(MsgBox::No) << "";
        QTest::newRow("previous, unsaved, yes") << "cmdPrevious" << true << int(MsgBox::Yes)
                                                << Chain::PreviousTarget(QStringLiteral("frmPage8"));
        QTest::newRow("previous, unsaved, no") << "cmdPrevious" << true << int(MsgBox::No) << "";
        QTest::newRow("menu, saved") << "cmdMenu" << false << 0 << "frmMainMenu";
        QTest::newRow("menu, unsaved, no") << "cmdMenu" << true << int(MsgBox::No) << "";
    }
    void leaving()
    {
        QFETCH(QString, button);
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(QString, target);
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::show<frmPage8>();
        QPointer<frmPage8> guard(&page);
        if (unsaved)
            TypeIntoCell(page.gridNCV, 4, 4, QStringLiteral("7"));
        if (answer)
            BoxSeam::queueAnswer(answer);
        Click(page.findChild<QPushButton*>(button));

        QCOMPARE(BoxSeam::shown().size(), unsaved ? 1 : 0);
        if (unsaved)
            QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("Data has NOT been Saved"));
        if (target.isEmpty()) {  // No: the page stays as it was
            QVERIFY(page.isVisible());
            QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("7"));
            QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
            QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 5}}));
        } else {
            QTRY_VERIFY(!guard);
            QVERIFY(ShownWindow(target));
            QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 5}}));  // nothing saved on the way
        }
    }

    // A target that is not part of this build: the button does nothing.
    void targetNotBuiltDoesNothing()
    {
        if (!Chain::NextTarget(QStringLiteral("frmPage13")).isEmpty())
            QSKIP("the staff list is built");
        frmPage13& page = Forms::show<frmPage13>();
        TypeIntoCell(page.gridPage13_1, 5, 3, QStringLiteral("7"));
        Click(page.cmdNext);
        QVERIFY(BoxSeam::shown().isEmpty());
        QVERIFY(page.isVisible());
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
    }

    // Its own message box closing does not activate the page again; coming
    // back from another window of the program does, and while the page
    // holds unsaved edits it reloads nothing: a value typed over a stored
    // one stays, and so does one without a stored row.
    void activation()
    {
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::show<frmPage8>();
        QVERIFY(WaitActive(&page));
        TypeIntoCell(page.gridNCV, 4, 4, QStringLiteral("7"));
        TypeIntoCell(page.gridNCV, 5, 4, QStringLiteral("3"));

        BoxSeam::setEnabled(false);
        QString asked;
        answerNextBox(QMessageBox::No, &asked);
        Click(page.cmdNext);
        QCOMPARE(asked, QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?"));
        QVERIFY(WaitActive(&page));
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("7"));  // not reloaded
        BoxSeam::setEnabled(true);

        OtherWindow& other = Forms::show<OtherWindow>();
        QVERIFY(WaitActive(&other));
        QVERIFY(WaitActive(&page));
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("7"));  // not reloaded
        QCOMPARE(page.gridNCV->GetCellText(5, 4), QStringLiteral("3"));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
    }

    // A save that fails changes nothing stored, is reported, and leaves the
    // page unsaved, so leaving still asks.
    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("breakIt");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("mendIt");
        QTest::newRow("inserts refused") << "CREATE TRIGGER refuse BEFORE INSERT ON tbl_StudentPopulationGroupNCV "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"
                                         << "tbl_StudentPopulationGroupNCV" << "DROP TRIGGER refuse";
        QTest::newRow("table gone") << "ALTER TABLE tbl_StudentPopulationGroupNCV RENAME TO kept"
                                    << "kept" << "ALTER TABLE kept RENAME TO tbl_StudentPopulationGroupNCV";
    }
    void failedSaveChangesNothing()
    {
        QFETCH(QString, breakIt);
        QFETCH(QString, table);
        QFETCH(QString, mendIt);
        insertNcv(1, 1, 1, 5);
        insertNcv(2, 1, 1, 6);
        frmPage8& page = Forms::show<frmPage8>();
        TypeIntoCell(page.gridNCV, 4, 4, QStringLiteral("7"));
        Db().execute(breakIt);
        TypeIntoCell(page.gridNCV, 6, 6, QStringLiteral("9"));
        Click(page.cmdSave);

        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QVERIFY(box.title.startsWith(QStringLiteral("Error : ")));
        QVERIFY2(box.text.contains(QStringLiteral("\r\nLocation: frmPage8\r\nProcedure: SavePage Routine")),
                 qPrintable(box.text));
        QCOMPARE(level2Rows(table), (QList<QVariantList>{{1, 1, 1, 5}, {2, 1, 1, 6}}));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("7"));

        BoxSeam::clear();
        BoxSeam::queueAnswer(MsgBox::No);
        Click(page.cmdNext);
        QCOMPARE(BoxSeam::shown().size(), 1);  // leaving asks
        QVERIFY(page.isVisible());

        Db().execute(mendIt);
        BoxSeam::clear();
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 7}, {2, 1, 1, 6}, {3, 2, 1, 9}}));
    }

    // A Save touches only the page's rows: a row just outside its key (the
    // same codes in another year, college, campus or registration type)
    // is neither shown nor changed.
    void rowsOutsideTheKeySurvive_data()
    {
        QTest::addColumn<double>("college");
        QTest::addColumn<double>("campus");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("type");
        QTest::newRow("another year") << College << Campus << 2011 << 9;
        QTest::newRow("another college, same campus number") << 700400200.0 << Campus << 2012 << 9;
        QTest::newRow("another campus") << College << 700400124.0 << 2012 << 9;
        QTest::newRow("another registration type") << College << Campus << 2012 << 10;
    }
    void rowsOutsideTheKeySurvive()
    {
        QFETCH(double, college);
        QFETCH(double, campus);
        QFETCH(int, year);
        QFETCH(int, type);
        const QString outside = QStringLiteral(
            "SELECT Quantity FROM tbl_StudentPopulationGroupNCV WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? "
            "AND SurveyYear = ? AND ProgrammeRegistrationTypeCD = ? AND ProgrammeNCVCD = 1 AND PopulationGroupCD = 1 "
            "AND GenderCD = 1");
        Db().execute(QStringLiteral("INSERT INTO tbl_StudentPopulationGroupNCV (CollegeEmisNumber, CampusEmisNumber, "
                                    "ProgrammeRegistrationTypeCD, ProgrammeNCVCD, PopulationGroupCD, GenderCD, "
                                    "SurveyYear, Quantity) VALUES (?, ?, ?, 1, 1, 1, ?, 5)"),
                     {college, campus, type, year});
        frmPage8& page = Forms::show<frmPage8>();
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QString());
        TypeIntoCell(page.gridNCV, 4, 4, QStringLiteral("7"));
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(Rows(outside, {college, campus, year, type}), (QList<QVariantList>{{5}}));
        QCOMPARE(Rows(outside, {College, Campus, 2012, 9}), (QList<QVariantList>{{7}}));
    }

    // Two programs on one file: both load the page, the other saves a change
    // first; this page's Save then refuses, writes nothing and stays
    // unsaved; leaving and opening the page again shows their figures, and
    // a Save from there goes through. Coming back to the page from another
    // window before any edit shows their figures too, and the Save that
    // follows goes through.
    void anotherUsersSaveIsNotOverwritten_data()
    {
        QTest::addColumn<bool>("awayFirst");
        QTest::newRow("edited over what it loaded") << false;
        QTest::newRow("away and back before the edit") << true;
    }
    void anotherUsersSaveIsNotOverwritten()
    {
        QFETCH(bool, awayFirst);
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::show<frmPage8>();
        QVERIFY(WaitActive(&page));

        // The other program: its own connection and its own page, saving
        // 8 into D4.
        const std::shared_ptr<Connection> ours = gConnection;
        auto theirs = std::make_shared<Connection>();
        theirs->open(gDatabasePath, DatabasePassword());
        gConnection = theirs;
        {
            frmPage8 other;
            other.Form_Load();
            other.Form_Activate();
            other.gridNCV->SetCellText(4, 4, QStringLiteral("8"));
            other.cmdSave_Click();
        }
        gConnection = ours;
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 8}}));

        if (awayFirst) {
            QVERIFY(SwitchAwayAndBack(&page));
            QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("8"));
            TypeIntoCell(page.gridNCV, 6, 4, QStringLiteral("9"));
            Click(page.cmdSave);
            QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
            QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 8}, {1, 2, 1, 9}}));
            return;
        }
        TypeIntoCell(page.gridNCV, 6, 4, QStringLiteral("9"));
        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("User Message"));
        QCOMPARE(BoxSeam::shown().first().text, PageFrame::ChangedByAnotherUserText());
        QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 8}}));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("5"));

        BoxSeam::clear();
        BoxSeam::queueAnswer(MsgBox::Yes);
        QPointer<frmPage8> guard(&page);
        Click(page.cmdMenu);
        QTRY_VERIFY(!guard);
        frmPage8& again = Forms::show<frmPage8>();
        QCOMPARE(again.gridNCV->GetCellText(4, 4), QStringLiteral("8"));
        TypeIntoCell(again.gridNCV, 6, 4, QStringLiteral("9"));
        BoxSeam::clear();
        Click(again.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(level2Rows(), (QList<QVariantList>{{1, 1, 1, 8}, {1, 2, 1, 9}}));
        Click(again.cmdSave);  // its own Save is no other user's
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    void printCancelled()
    {
        frmPage8& page = Forms::show<frmPage8>();
        PrinterSeam::cancelNext();
        Click(page.cmdPrintPage);
        QCOMPARE(PrinterSeam::dialogsShown(), 1);
        QCOMPARE(BoxSeam::shown().size(), 1);
        const ShownBox box = BoxSeam::shown().first();
        QCOMPARE(box.title, QStringLiteral("Error : 32755"));
        QVERIFY(box.text.endsWith(QStringLiteral("Location: frmPage8\r\nProcedure: Print Routine")));
        QVERIFY(PrinterSeam::jobFiles().isEmpty());
        QVERIFY(!Printer::instance().JobActive());
        QVERIFY(page.isVisible());
    }

    // A failure inside the print routine aborts the job and is reported; the
    // next print starts afresh.
    void printFails()
    {
        frmPage3& page = Forms::show<frmPage3>();
        PrinterSeam::confirmNext(QStringLiteral("/nonexistent-folder/job-%1.pdf"));
        Click(page.cmdPrintPage);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmPage3\r\nProcedure: Print Routine")));
        QVERIFY(!Printer::instance().JobActive());
        QVERIFY(PrinterSeam::jobFiles().isEmpty());
        QVERIFY(!page.Printpage());  // called directly too: reports and gives false
        QCOMPARE(BoxSeam::shown().size(), 2);

        BoxSeam::clear();
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        Click(page.cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        QVERIFY(PdfPages(PrinterSeam::jobFiles().first()).value(0).contains(QStringLiteral("Student Registration")));
    }

    // Activated for another college, campus or survey year than it last
    // loaded, a page empties its answers first; for the same one it does not.
    void otherInstitutionEmptiesTheCells_data()
    {
        QTest::addColumn<double>("college");
        QTest::addColumn<double>("campus");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("same") << College << Campus << 2012 << false;
        QTest::newRow("other campus") << College << 700400124.0 << 2012 << true;
        QTest::newRow("other college") << 700400200.0 << Campus << 2012 << true;
        QTest::newRow("other year") << College << Campus << 2013 << true;
    }
    void otherInstitutionEmptiesTheCells()
    {
        QFETCH(double, college);
        QFETCH(double, campus);
        QFETCH(int, year);
        QFETCH(bool, emptied);
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::get<frmPage8>();  // hidden, as the whole-campus print drives it
        page.Form_Activate();
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("5"));
        QCOMPARE(grandTotalColour(page.gridNCV), UnbalancedRed);  // 5 against a control total of 0
        page.gridNCV->SetCellText(5, 4, QStringLiteral("3"));        // a value without a stored row

        UseInstitution(college, campus, year);
        page.Form_Activate();
        QCOMPARE(page.gridNCV->GetCellText(4, 4), emptied ? QString() : QStringLiteral("5"));
        QCOMPARE(page.gridNCV->GetCellText(5, 4), emptied ? QString() : QStringLiteral("3"));
        QCOMPARE(grandTotalColour(page.gridNCV), emptied ? BalancedGreen : UnbalancedRed);
        QCOMPARE(page.windowTitle(), QStringLiteral(" EKZ ANNUAL Survey -  Emis Number : ") + PlainNumber(campus));
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // A failing activation is reported; the colours of another institution's
    // totals do not stay behind.
    void failedActivation()
    {
        insertNcv(1, 1, 1, 5);
        frmPage8& page = Forms::get<frmPage8>();
        page.Form_Activate();
        QCOMPARE(grandTotalColour(page.gridNCV), UnbalancedRed);
        Db().execute(QStringLiteral("ALTER TABLE tbl_StudentPopulationGroupNCV RENAME TO kept"));
        UseInstitution(College, 700400124.0);
        page.Form_Activate();
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmPage8\r\nProcedure: GetPage Routine")));
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QString());
        QCOMPARE(grandTotalColour(page.gridNCV), HeaderGrey);
    }

    // After a failed activation the page may show part of what is stored:
    // its Save is refused (it would delete the rest) until the page has
    // been read again; also when the failure comes after the page's stored
    // rows were read, at its control total. So is the Save of a page loaded
    // for a print alone whose stored rows could not be read at its first
    // edit: it has nothing to tell another program's change by.
    void saveRefusedAfterFailedActivation_data()
    {
        QTest::addColumn<QString>("unreadable");  // the table the activation fails on
        QTest::addColumn<bool>("atFirstEdit");    // unreadable at the first edit after a print instead
        QTest::newRow("the page's rows") << "tbl_StudentPopulationGroupNCV" << false;
        QTest::newRow("the control total") << "tbl_StudentRegistration" << false;
        QTest::newRow("the page's rows at the first edit after a print") << "tbl_StudentPopulationGroupNCV" << true;
    }
    void saveRefusedAfterFailedActivation()
    {
        QFETCH(QString, unreadable);
        QFETCH(bool, atFirstEdit);
        insertNcv(1, 1, 1, 5);
        insertNcv(2, 1, 1, 7);
        frmPage8& page = Forms::get<frmPage8>();
        if (atFirstEdit)
            page.ActivateToPrint();
        Db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO kept").arg(unreadable));
        if (!atFirstEdit)
            page.Form_Activate();
        page.gridNCV->SetCellText(5, 4, QStringLiteral("3"));
        if (atFirstEdit)
            emit page.gridNCV->GridChanged(5, 4, 0);  // as the user's edit raises it
        else
            SetBackColour(page.cmdSave, UnsavedYellow);
        Db().execute(QStringLiteral("ALTER TABLE kept RENAME TO %1").arg(unreadable));
        QCOMPARE(BoxSeam::shown().size(), atFirstEdit ? 0 : 1);  // a failed activation, reported
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        const QList<QVariantList> stored = level2Rows();
        BoxSeam::clear();
        page.cmdSave_Click();
        QCOMPARE(ShownTexts(), QStringList{PageFrame::NotLoadedText()});
        QCOMPARE(level2Rows(), stored);
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);

        // Read again once the unsaved edits are dropped (a page holding
        // them reloads nothing), its Save goes through.
        BoxSeam::clear();
        page.Form_Activate();
        QCOMPARE(ShownTexts(), QStringList{});
        page.cmdSave_Click();
        QCOMPARE(ShownTexts(), QStringList{PageFrame::NotLoadedText()});
        BoxSeam::clear();
        SetBackColour(page.cmdSave, ButtonFaceColour);
        page.Form_Activate();
        QCOMPARE(page.gridNCV->GetCellText(4, 4), QStringLiteral("5"));
        page.gridNCV->SetCellText(5, 4, QStringLiteral("3"));
        page.cmdSave_Click();
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(level2Rows().size(), stored.size() + 1);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // The main menu's page buttons open the pages.
    void menuButtons_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("General Information") << "General Information" << "frmPage2";
        QTest::newRow("Hostel Accommodation") << "Hostel Accommodation" << "frmHostels";
        QTest::newRow("2.3 - 2.4") << "2.3 - 2.4" << "frmStudentTotal";
        QTest::newRow("2.5") << "2.5" << "frmPage3";
        QTest::newRow("3.1 - 3.4") << "3.1 - 3.4" << "frmPage5";
        QTest::newRow("3.5 - 3.7") << "3.5 - 3.7" << "frmPage6_1";
        QTest::newRow("3.8") << "3.8" << "frmPage8";
        QTest::newRow("3.9") << "3.9" << "frmPage9";
        QTest::newRow("3.10") << "3.10" << "frmPage9_1";
        QTest::newRow("Staff Summary Data") << "Staff Summary Data" << "frmPage4";
        QTest::newRow("2.1 - 2.2") << "2.1 - 2.2" << "frmPage4";
        QTest::newRow("3.16") << "3.16" << "frmPage9_10";
        QTest::newRow("3.17") << "3.17" << "frmPage9_10_1";
        QTest::newRow("3.19") << "3.19" << "frmPage13";
        QTest::newRow("3.11 - 3.13") << "3.11 - 3.13" << "frmOtherProgrammes";
        QTest::newRow("3.18") << "3.18" << "frmPage14";
    }
    void menuButtons()
    {
        QFETCH(QString, caption);
        QFETCH(QString, target);
        frmMainMenu::EditMode = frmMainMenu::Edit();
        frmMainMenu& menu = Forms::show<frmMainMenu>();
        QPointer<frmMainMenu> guard(&menu);
        QPushButton* button = nullptr;
        for (QPushButton* b : menu.findChildren<QPushButton*>())
            if (b->text() == caption)
                button = b;
        QVERIFY(button && button->isEnabled());
        Click(button);
        QVERIFY(ShownWindow(target));
        QTRY_VERIFY(!guard);
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestPageFrame)
#include "tst_pageframe.moc"
