// Table 3.14, the occupational qualification registration page, with its
// add-qualification dialog, driven as a user would: picking by type-ahead,
// OK and its messages, Remove, Save refused while a pick is pending, the
// lines saved and loaded, the dialog's checks, and the print of every line.
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "pages/frmAddQualification.h"
#include "pages/frmPage12_1.h"
#include "pages/frmPage12_2.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Controls.h"
#include "shell/windows/SharedControls.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

constexpr double College = 700400100;
constexpr double Campus = 700400123;

const QString AlreadyEntered = QStringLiteral("You have already entered this qualification");
const QString SelectOne = QStringLiteral("Please select a qualification to continue.");
const QString LineNumber = QStringLiteral("Please enter a grid line number between 1 and 20 to remove.");

// The page closes the connection after filling its list, as the dialog's
// closing does: the tests open it again before reading.
QList<QVariantList> rows(const QString& sql, const QVariantList& values = {})
{
    OpenConnection();
    return Rows(sql, values);
}

void store(const QVariant& id, const QVariant& quantity, int year = 2012, double campus = Campus)
{
    OpenConnection();
    InsertSurveyRow(QStringLiteral("tbl_StudentRegistrationOccupational"),
                    {{"CampusEmisNumber", campus}, {"NQFID", id}, {"Quantity", quantity}, {"SurveyYear", year}});
}

// The NQF IDs of the template's reference list, in numeric order.
QList<int> listedIds()
{
    QList<int> ids;
    for (const QVariantList& r : rows(QStringLiteral("SELECT NQFID FROM lst_OccupationalQualification "
                                                     "WHERE NQFField >= 1 ORDER BY NQFID")))
        ids << r.at(0).toInt();
    return ids;
}

QList<QVariantList> stored()
{
    return rows(QStringLiteral("SELECT NQFID, Quantity, SurveyYear FROM tbl_StudentRegistrationOccupational "
                               "ORDER BY NQFID"));
}

// Where a user's key goes: the focus widget (the open list while it is up).
QWidget* keyTarget(QWidget* fallback)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
}

// Types into the qualification list as a user does (the list opens).
void typeInto(QComboBox* list, const QString& keys)
{
    list->setFocus();
    for (QChar ch : keys)
        QTest::keyClick(keyTarget(list), ch.toLatin1());
}

// Picks the qualification whose NQF ID begins with `digits`: the text of
// the box selected first, the digits typed, Enter to close the list.
void pick(QComboBox* list, const QString& digits)
{
    list->setFocus();
    QTest::keyClick(list->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    typeInto(list, digits);
    QTest::keyClick(keyTarget(list), Qt::Key_Return);
    QTRY_VERIFY(!list->view()->isVisible());
}

void add(frmPage12_1& page, const QString& digits)
{
    pick(page.cboSelect, digits);
    Click(page.cmdOK);
}

QWidget* addDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmAddQualification") && w->isVisible())
            return w;
    return nullptr;
}

// "Add Qualification not in List" clicked on the page: the dialog, once it
// is the active window; null otherwise.
frmAddQualification* openAddDialog(frmPage12_1& page)
{
    Click(page.cmdAdd);
    auto* dialog = qobject_cast<frmAddQualification*>(addDialog());
    return dialog && WaitActive(dialog) ? dialog : nullptr;
}

}  // namespace

class TestFrmPage12_1 : public QObject {
    Q_OBJECT
private slots:
    void init() { mFolder = std::make_unique<InstitutionFolder>(College, Campus); }
    void cleanup()
    {
        if (QWidget* dialog = addDialog())
            dialog->close();
        mFolder.reset();
    }

    // Line n is row n + 2, both ways; nothing outside lines 1 to 35.
    void linesBothWays()
    {
        for (int line = -1; line <= 37; ++line) {
            const int row = frmPage12_1::RowOfLine(line);
            QCOMPARE(row, line >= 1 && line <= 35 ? line + 2 : 0);
            if (row)
                QCOMPARE(frmPage12_1::LineOfRow(row), line);
        }
        for (int row = 0; row <= 39; ++row)
            QCOMPARE(frmPage12_1::LineOfRow(row), row >= 3 && row <= 37 ? row - 2 : 0);
    }

    // Digits walk the list by the start of an item, in numeric order of the
    // IDs; the rest of the item is selected and no key is inserted.
    void typeAhead()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        QComboBox* list = page.cboSelect;
        typeInto(list, QStringLiteral("5"));
        QVERIFY(list->currentText().startsWith(QStringLiteral("50301 ")));
        QCOMPARE(BackColour(page.cmdOK), UnsavedYellow);
        typeInto(list, QStringLiteral("8"));
        QVERIFY(list->currentText().startsWith(QStringLiteral("58301 ")));
        QCOMPARE(list->itemData(list->currentIndex()).toInt(), 58301);
        QCOMPARE(list->lineEdit()->selectionStart(), 2);
        QCOMPARE(list->lineEdit()->selectedText(), list->currentText().mid(2));
        const QString before = list->currentText();
        typeInto(list, QStringLiteral("9"));  // no item begins with "589"
        QCOMPARE(list->currentText(), before);
        QCOMPARE(list->itemData(list->currentIndex()).toInt(), 58301);
    }

    // The qualification frame is reached by TAB, top to bottom, before the
    // grid and the buttons; each control carries its name for assistive
    // technology.
    void keyboard()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        page.cboSelect->setFocus();
        QCOMPARE(TabOrder(6), (QStringList{"cboSelect", "cmdOK", "cmdAdd", "txtRow", "cmdRemove", "gridPage12_2",
                                           "cmdSave"}));
        // Each box goes by the label beside it, the type-ahead list's edit part too.
        for (QWidget* control : QList<QWidget*>{page.cboSelect, page.cboSelect->lineEdit(), page.txtRow}) {
            const QString name = QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
            QVERIFY(!name.isEmpty());
            QCOMPARE(name, LabelText(control == page.cboSelect->lineEdit() ? page.cboSelect : control));
        }
    }

    // OK fills the first free line and marks the page unsaved; the same
    // qualification again is refused and ends the pick.
    void okAndDuplicate()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_2;
        add(page, QStringLiteral("58"));
        QCOMPARE(grid->GetCellText(3, 3), QStringLiteral("58301"));
        QVERIFY(!grid->GetCellText(4, 3).isEmpty());
        QCOMPARE(grid->GetCellText(6, 3), QStringLiteral("3"));
        QCOMPARE(grid->GetCellText(7, 3), QStringLiteral("Level 3"));
        QCOMPARE(BackColour(page.cmdOK), ButtonFaceColour);
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QVERIFY(BoxSeam::shown().isEmpty());

        const QStringList before = AllCellTexts(grid);
        add(page, QStringLiteral("58"));
        QCOMPARE(ShownTexts(), QStringList{AlreadyEntered});
        QCOMPARE(AllCellTexts(grid), before);
        QCOMPARE(BackColour(page.cmdOK), ButtonFaceColour);
    }

    // OK with nothing chosen says so, adds nothing and ends a pending pick
    // (here one whose item a refill of the list took away).
    void okWithNothingChosen()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        pick(page.cboSelect, QStringLiteral("4"));
        QCOMPARE(BackColour(page.cmdOK), UnsavedYellow);
        QTest::keyClick(page.cboSelect->lineEdit(), Qt::Key_Backspace);  // an edit refills the list
        QVERIFY(page.cboSelect->count() > 0);
        Click(page.cmdOK);
        QCOMPARE(ShownTexts(), QStringList{SelectOne});
        QVERIFY(page.gridPage12_2->GetCellText(3, 3).isEmpty());
        QCOMPARE(BackColour(page.cmdOK), ButtonFaceColour);
    }

    // With every line used OK shows the two-line message and adds nothing.
    void maximum()
    {
        const QList<int> ids = listedIds();
        QVERIFY(ids.size() > 35);
        for (int i = 0; i < 35; ++i)
            store(ids.at(i), i);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        QCOMPARE(page.gridPage12_2->GetCellText(3, 37), QString::number(ids.at(34)));
        const QStringList before = AllCellTexts(page.gridPage12_2);
        add(page, QString::number(ids.last()));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("You have reached the maximum number of Qualifications.\nYou "
                                                          "must remove a Qualification from the grid before you can "
                                                          "add another subject.")});
        QCOMPARE(AllCellTexts(page.gridPage12_2), before);
        QCOMPARE(BackColour(page.cmdOK), ButtonFaceColour);
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // Removing line 5 of seven leaves it free; the next OK fills it first.
    void removeAndRefill()
    {
        const QList<int> ids = listedIds();
        for (int i = 0; i < 7; ++i)
            store(ids.at(i), 10 + i);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_2;
        QTest::keyClicks(page.txtRow, QStringLiteral("5"));
        Click(page.cmdRemove);
        for (int col = 3; col <= 8; ++col)
            QVERIFY(grid->GetCellText(col, 7).isEmpty());
        QCOMPARE(grid->GetCellText(3, 8), QString::number(ids.at(5)));
        QVERIFY(page.txtRow->text().isEmpty());
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);

        add(page, QString::number(ids.at(10)));
        QCOMPARE(grid->GetCellText(3, 7), QString::number(ids.at(10)));
        QVERIFY(grid->GetCellText(3, 10).isEmpty());
        Click(page.cmdSave);
        QCOMPARE(stored().size(), 7);
        QCOMPARE(rows(QStringLiteral("SELECT Quantity FROM tbl_StudentRegistrationOccupational WHERE NQFID = ?"),
                      {ids.at(10)}),
                 (QList<QVariantList>{{0}}));  // no enrolment typed: stored as 0
    }

    // A line added and not yet saved stays when the user goes to another
    // window and comes back (the stored lines load again around it), and
    // Save stores it. A qualification added to the list meanwhile (by
    // another program) is offered on return.
    void addedLineSurvivesAWindowSwitch()
    {
        const QList<int> ids = listedIds();
        store(ids.at(0), 10);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        add(page, QString::number(ids.at(1)));
        GridSheet* grid = page.gridPage12_2;
        QCOMPARE(grid->GetCellText(3, 4), QString::number(ids.at(1)));
        TypeIntoCell(grid, 8, 4, QStringLiteral("7"));
        OpenConnection();
        Db().execute(QStringLiteral("INSERT INTO lst_OccupationalQualification (NQFField, NQFID, QualificationTitle, "
                                    "NQFLevel) VALUES (6, 58000002, 'Occupational Certificate: Rigger', 'Level 2')"));
        QCOMPARE(page.cboSelect->findData(58000002), -1);
        QVERIFY(SwitchAwayAndBack(&page));
        QVERIFY(page.cboSelect->findData(58000002) >= 0);
        QCOMPARE(QStringList({grid->GetCellText(3, 3), grid->GetCellText(3, 4), grid->GetCellText(8, 4)}),
                 QStringList({QString::number(ids.at(0)), QString::number(ids.at(1)), QStringLiteral("7")}));
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));
        QCOMPARE(stored(), (QList<QVariantList>{{ids.at(0), 10, 2012}, {ids.at(1), 7, 2012}}));
    }

    // A line removed and saved stays gone when the user comes back to the
    // page from another window: the stored lines close up, nothing of the
    // old last line is left below them, and the next Save stores each once.
    void removedLineStaysGoneOnReturn()
    {
        const QList<int> ids = listedIds();
        for (int i = 0; i < 3; ++i)
            store(ids.at(i), 10 + i);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        QTest::keyClicks(page.txtRow, QStringLiteral("1"));
        Click(page.cmdRemove);
        Click(page.cmdSave);
        QVERIFY2(BoxSeam::shown().isEmpty(), qPrintable(LastShownText()));

        QWidget& other = Forms::show<frmPage12_2>();
        QVERIFY(WaitActive(&other));
        Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_2;
        QCOMPARE(QStringList({grid->GetCellText(3, 3), grid->GetCellText(3, 4)}),
                 QStringList({QString::number(ids.at(1)), QString::number(ids.at(2))}));
        for (int col = 3; col <= 8; ++col)
            QVERIFY(grid->GetCellText(col, 5).isEmpty());
        TypeIntoCell(grid, 8, 3, QStringLiteral("21"));
        Click(page.cmdSave);
        QCOMPARE(stored(), (QList<QVariantList>{{ids.at(1), 21, 2012}, {ids.at(2), 12, 2012}}));
        other.close();
    }

    // The line box takes whole numbers 1 to 35; anything else gets the
    // message and clears nothing.
    void lineNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("line");  // 0: refused
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("35") << "35" << 35;
        QTest::newRow("05") << "05" << 5;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("36") << "36" << 0;
        QTest::newRow("99") << "99" << 0;
        QTest::newRow("letters") << "ab" << 0;  // the box takes digits only
    }
    void lineNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(int, line);
        const QList<int> ids = listedIds();
        for (int i = 0; i < 35; ++i)
            store(ids.at(i), 100 + i);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_2;
        const QStringList before = AllCellTexts(grid);
        QTest::keyClicks(page.txtRow, typed);
        Click(page.cmdRemove);
        if (line == 0) {
            QCOMPARE(ShownTexts(), QStringList{LineNumber});
            QCOMPARE(AllCellTexts(grid), before);
            QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        } else {
            QVERIFY(BoxSeam::shown().isEmpty());
            QStringList after = before;
            for (int col = 3; col <= 8; ++col)
                after[(line + 1) * 8 + col - 1].clear();
            after[37 * 8 + 7] = grid->GetCellText(8, 38);  // the total follows
            QCOMPARE(AllCellTexts(grid), after);
            QCOMPARE(grid->GetCellText(8, 38).toInt(), 35 * 100 + 34 * 35 / 2 - (100 + line - 1));
        }
    }

    // Save is refused while a pick waits for OK: nothing is written and the
    // page stays unsaved.
    void saveRefusedWhilePickPending()
    {
        store(48101, 4);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        TypeIntoCell(page.gridPage12_2, 8, 3, QStringLiteral("9"));
        pick(page.cboSelect, QStringLiteral("49"));
        Click(page.cmdSave);
        QCOMPARE(ShownTexts(),
                 QStringList{QStringLiteral("Please click on the OK button to retrieve any previous data before continuing.")});
        QCOMPARE(stored(), (QList<QVariantList>{{48101, 4, 2012}}));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);

        Click(page.cmdOK);
        Click(page.cmdSave);
        QCOMPARE(stored(), (QList<QVariantList>{{48101, 9, 2012}, {49201, 0, 2012}}));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // The load: rows of every year of this institution, one line per stored
    // row even when the reference list repeats an ID, nothing for an ID not
    // in the list; the save replaces them all with the survey year's.
    void loadAndSave()
    {
        Db().execute(QStringLiteral("INSERT INTO lst_OccupationalQualification (NQFField, NQFID, QualificationTitle, "
                                    "NQFLevel) VALUES (9, 58301, 'A second row of the same ID', 'Level 4')"));
        store(58301, 12, 2011);
        store(48102, QVariant(), 2012);
        store(99999999, 5);             // not in the list
        store(48101, 7, 2012, 700400999);  // another campus
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        GridSheet* grid = page.gridPage12_2;
        QCOMPARE(grid->GetCellText(3, 3), QStringLiteral("48102"));
        QCOMPARE(grid->GetCellText(3, 4), QStringLiteral("58301"));
        QCOMPARE(grid->GetCellText(6, 4), QStringLiteral("3"));
        QCOMPARE(grid->GetCellText(8, 4), QStringLiteral("12"));
        QVERIFY(grid->GetCellText(3, 5).isEmpty());
        QCOMPARE(grid->GetCellText(8, 38), QStringLiteral("12"));

        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT NQFID, Quantity, SurveyYear FROM tbl_StudentRegistrationOccupational "
                                     "WHERE CampusEmisNumber = ? ORDER BY NQFID"),
                      {Campus}),
                 (QList<QVariantList>{{48102, 0, 2012}, {58301, 12, 2012}}));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM tbl_StudentRegistrationOccupational WHERE CampusEmisNumber = ?"),
                      {700400999.0}),
                 (QList<QVariantList>{{1}}));
    }

    // A failed save is reported, keeps the page unsaved and changes nothing.
    void failedSave()
    {
        store(48101, 4);
        Db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_StudentRegistrationOccupational "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        TypeIntoCell(page.gridPage12_2, 8, 3, QStringLiteral("9"));
        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.contains(QStringLiteral("Location: frmPage12_1")));
        QVERIFY(BoxSeam::shown().first().text.contains(QStringLiteral("Procedure: SavePage Routine")));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(stored(), (QList<QVariantList>{{48101, 4, 2012}}));
    }

    // More than 35 stored rows: the first 35 show, and a message says the
    // rest would go with the next Save.
    void moreThan35Stored()
    {
        const QList<int> ids = listedIds();
        for (int id : ids)
            store(id, 1);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        QCOMPARE(page.gridPage12_2->GetCellText(3, 37), QString::number(ids.at(34)));
        QCOMPARE(page.gridPage12_2->GetCellText(8, 38), QStringLiteral("35"));
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.contains(QStringLiteral("35")));
    }

    // The dialog checks field, title, NQF ID and level in that order.
    void dialogChecks_data()
    {
        QTest::addColumn<bool>("field");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("level");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("nothing") << false << "" << "" << false << "You must select the NQF field" << "cboField";
        QTest::newRow("no field") << false << "T" << "7" << true << "You must select the NQF field" << "cboField";
        QTest::newRow("no title") << true << "" << "" << false << "You must enter the qualification title"
                                  << "txtTitle";
        QTest::newRow("no id") << true << "T" << "" << false << "You must enter the NQF ID number" << "txtNQFID";
        QTest::newRow("id 0") << true << "T" << "0" << true << "You must enter the NQF ID number" << "txtNQFID";
        QTest::newRow("id letters") << true << "T" << "12a" << true << "You must enter the NQF ID number" << "txtNQFID";
        QTest::newRow("id decimal") << true << "T" << "1.5" << true << "You must enter the NQF ID number" << "txtNQFID";
        QTest::newRow("no level") << true << "T" << "7" << false << "You must enter the qualification level"
                                  << "cboLevel";
        QTest::newRow("id taken") << true << "T" << "58301" << true
                                  << "Please enter a new NQFID as the ID already exists for the qualification "
                                     "Occupational Certificate: Bookkeeping"
                                  << "txtNQFID";
    }
    void dialogChecks()
    {
        QFETCH(bool, field);
        QFETCH(QString, title);
        QFETCH(QString, id);
        QFETCH(bool, level);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        frmAddQualification* dialog = openAddDialog(page);
        QVERIFY(dialog);
        if (field)
            PickFromList(dialog->cboField, QStringLiteral("11= Services"));
        QTest::keyClicks(dialog->txtTitle, title);
        QTest::keyClicks(dialog->txtNQFID, id);
        QTest::keyClicks(dialog->cboLevel->lineEdit(), QStringLiteral("Level 2"));  // typed, not taken
        if (level)
            PickFromList(dialog->cboLevel, QStringLiteral("Level 4"));
        const int before = rows(QStringLiteral("SELECT count(*) FROM lst_OccupationalQualification")).first().first().toInt();
        Click(dialog->cmdSave);
        QCOMPARE(ShownTexts(), QStringList{message});
        QVERIFY(dialog->isVisible());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(dialog->txtNQFID->text().isEmpty(), id.isEmpty() || QTest::currentDataTag() == QByteArray("id taken"));
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM lst_OccupationalQualification")).first().first().toInt(),
                 before);
    }

    // A level typed into the level box and left (TAB) is not a chosen level,
    // even when it reads like one; a level chosen with the arrow keys is.
    void typedLevelNotTaken()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        frmAddQualification* dialog = openAddDialog(page);
        QVERIFY(dialog);
        PickFromList(dialog->cboField, QStringLiteral("11= Services"));
        QTest::keyClicks(dialog->txtNQFID, QStringLiteral("12345"));
        QTest::keyClicks(dialog->txtTitle, QStringLiteral("Typed level"));
        QLineEdit* levelText = dialog->cboLevel->lineEdit();
        levelText->setFocus();
        QTest::keyClicks(levelText, QStringLiteral("Level 3"));
        QTest::keyClick(levelText, Qt::Key_Tab);
        QVERIFY(!levelText->hasFocus());
        Click(dialog->cmdSave);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("You must enter the qualification level")});
        QVERIFY(rows(QStringLiteral("SELECT NQFLevel FROM lst_OccupationalQualification WHERE NQFID = 12345")).isEmpty());

        BoxSeam::clear();
        levelText->setFocus();
        QTest::keyClick(levelText, Qt::Key_Down);
        const QString chosen = dialog->cboLevel->currentText();
        QVERIFY(chosen.startsWith(QStringLiteral("Level ")));
        QPointer<QWidget> open(dialog);
        Click(dialog->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QTRY_VERIFY(!open);
        QCOMPARE(rows(QStringLiteral("SELECT NQFLevel FROM lst_OccupationalQualification WHERE NQFID = 12345")),
                 QList<QVariantList>{{chosen}});
    }

    // An eight-digit NQF ID added through the dialog: stored as given (the
    // apostrophe of its title kept), offered at once by the page's list in
    // numeric order, and the page's unsaved lines survive the dialog.
    void addThroughDialog()
    {
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        add(page, QStringLiteral("48"));
        TypeIntoCell(page.gridPage12_2, 8, 3, QStringLiteral("6"));

        frmAddQualification* dialog = openAddDialog(page);
        QVERIFY(dialog);
        PickFromList(dialog->cboField, QStringLiteral("6 = Manufacturing, Engineering and Technology"));
        QTest::keyClicks(dialog->txtNQFID, QStringLiteral("58000001"));
        QTest::keyClicks(dialog->txtTitle, QStringLiteral("Occupational Certificate: Fitter's Assistant"));
        PickFromList(dialog->cboLevel, QStringLiteral("Level 2"));
        QPointer<QWidget> open(dialog);
        Click(dialog->cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QTRY_VERIFY(!open);
        QCOMPARE(rows(QStringLiteral("SELECT NQFField, QualificationTitle, NQFLevel, typeof(NQFID) "
                                     "FROM lst_OccupationalQualification WHERE NQFID = 58000001")),
                 (QList<QVariantList>{
                     {6, QStringLiteral("Occupational Certificate: Fitter's Assistant"), QStringLiteral("Level 2"),
                      QStringLiteral("integer")}}));

        QVERIFY(WaitActive(&page));
        QCOMPARE(page.gridPage12_2->GetCellText(3, 3), QStringLiteral("48101"));
        QCOMPARE(page.gridPage12_2->GetCellText(8, 3), QStringLiteral("6"));
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        QCOMPARE(page.cboSelect->findData(58000001), page.cboSelect->count() - 1);  // after 58603
        pick(page.cboSelect, QStringLiteral("58"));
        QVERIFY(page.cboSelect->currentText().startsWith(QStringLiteral("58301 ")));
        pick(page.cboSelect, QStringLiteral("580"));
        QVERIFY(page.cboSelect->currentText().startsWith(QStringLiteral("58000001 ")));
        Click(page.cmdOK);
        QCOMPARE(page.gridPage12_2->GetCellText(3, 4), QStringLiteral("58000001"));
        Click(page.cmdSave);
        QCOMPARE(stored(), (QList<QVariantList>{{48101, 6, 2012}, {58000001, 0, 2012}}));
    }

    // Cancel asks first once something was entered; before that it closes.
    void dialogCancel_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("nothing entered") << false << 0 << true;
        QTest::newRow("typed, No") << true << int(MsgBox::No) << false;
        QTest::newRow("typed, Yes") << true << int(MsgBox::Yes) << true;
    }
    void dialogCancel()
    {
        QFETCH(bool, typed);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        frmAddQualification* dialog = openAddDialog(page);
        QVERIFY(dialog);
        if (typed)
            QTest::keyClicks(dialog->txtTitle, QStringLiteral("x"));
        if (answer)
            BoxSeam::queueAnswer(answer);
        QPointer<QWidget> open(dialog);
        Click(dialog->cmdCancel);
        QCOMPARE(BoxSeam::shown().size(), typed ? 1 : 0);
        if (closes)
            QTRY_VERIFY(!open);
        else
            QVERIFY(dialog->isVisible());
    }

    // The cell being typed in is always in view: Enter or Down from the
    // last line the window shows scrolls the page on to the next line.
    void currentCellStaysInView_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Down") << int(Qt::Key_Down);
    }
    void currentCellStaysInView()
    {
        QFETCH(int, key);
        frmPage12_1& page = Forms::show<frmPage12_1>();
        QVERIFY(WaitActive(&page));
        page.resize(page.width(), 500);  // lower than the grid: the page scrolls
        auto* area = page.findChild<QScrollArea*>(QStringLiteral("pageArea"));
        QVERIFY(area);
        QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
        GridSheet* grid = page.gridPage12_2;
        const int quantity = 8;
        auto shown = [&](int row) {
            const QRect cell = grid->visualRect(grid->model()->index(row - 1, quantity - 1));
            return QRect(grid->viewport()->mapTo(area->viewport(), cell.topLeft()), cell.size());
        };
        int row = frmPage12_1::RowOfLine(1);
        while (row < frmPage12_1::RowOfLine(35) && area->viewport()->rect().contains(shown(row + 1)))
            ++row;
        QVERIFY(row < frmPage12_1::RowOfLine(35));  // the last line wholly shown
        grid->FocusCell(quantity, row);
        QTRY_VERIFY(grid->hasFocus());
        QTest::keyClick(grid, Qt::Key(key));
        QCOMPARE(grid->SelectedRow(), row + 1);
        QVERIFY(area->viewport()->rect().contains(shown(row + 1)));
    }

    // Printed without being shown: all 35 lines and the total.
    void printsEveryLine()
    {
        const QList<int> ids = listedIds();
        int sum = 0;
        for (int i = 0; i < 35; ++i) {
            store(ids.at(i), 1000 + i);
            sum += 1000 + i;
        }
        const QString job = PrintHidden(Forms::get<frmPage12_1>(), *mFolder);
        QVERIFY(!job.isEmpty());
        QVERIFY(BoxSeam::shown().isEmpty());
        const QStringList printed = PdfPages(job);
        QCOMPARE(printed.size(), 1);
        const QString text = printed.first();
        QVERIFY(text.indexOf(QStringLiteral("Campus EMIS NUMBER: 700400123"))
                < text.indexOf(QStringLiteral("Student Enrolment Information")));
        const QString last = text.section(QStringLiteral("3.14.35"), 1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(last.contains(QString::number(ids.at(34))) && last.contains(QStringLiteral("1034")), qPrintable(last));
        const QString total = text.section(QStringLiteral("TOTAL"), -1).section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(total.contains(QString::number(sum)), qPrintable(total));
    }

private:
    std::unique_ptr<InstitutionFolder> mFolder;
};

QTEST_MAIN(TestFrmPage12_1)
#include "tst_frmpage12_1.moc"
