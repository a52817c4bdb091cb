/*
 * Drives the main menu form through Qt Test. Each test opens a fresh survey database in a
 * TestFolder, sets the global college and campus EMIS numbers and frmMainMenu::EditMode, and only
 * then shows the form through Forms::show. Helpers find controls by object name, so renaming a
 * control in the form breaks these tests. Menu buttons reach handlers registered with MenuTargets,
 * and the tests count those calls; message boxes and printer dialogs are read back through BoxSeam
 * and PrinterSeam. Add-mode tests walk the site type, province, college and campus boxes in that
 * order and check what Continue writes to tbl_GeneralInformation, while edit-mode tests check what
 * the form shows for a campus that already has a row.
 */
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/Forms.h"
#include "shell/windows/MenuTargets.h"
#include "shell/windows/frmMainMenu.h"
#include "shell/windows/frmSelectCollege.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <QtTest>

namespace {

// Looks up a descendant of window by object name and type. Both must match, so a name that exists
// on a control of another type also counts as missing.
template <class T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    // The warning names the control before a null result is returned, so a later failure in the
    // test can be traced to the missing name.
    if (!found)
        qWarning("no control %s", name);
    return found;
}

// Copies a combo's item texts in list order. An empty combo gives an empty list, which is what the
// QStringList{} rows in the data tables compare against.
QStringList entries(QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Builds one menu per test on its own database. The steps run in a fixed order: open the database,
// run prepare, set the globals, set the mode, show the form.
struct Fixture {
    // Owns the temporary survey database that each query through Db() in this test reads and
    // writes.
    TestFolder folder;
    // Points at the form Forms::show returned; Fixture has no destructor and never deletes it.
    frmMainMenu* menu = nullptr;

    explicit Fixture(const QString& mode, double college = 0, double campus = 0,
                     const std::function<void()>& prepare = {})
    {
        // The database must be open before prepare runs, because prepare edits its rows through
        // Db().
        folder.open(folder.newDatabase(QStringLiteral("Survey")));
        // prepare runs before the form is shown, so the form loads the changed rows, for example a
        // SurveyYear set by markYear or a ProvinceCD cleared by a test.
        if (prepare)
            prepare();
        // Zero for either number is the case the tests treat as "not identified".
        // buttonsThatNeedBothNumbers expects the menu targets not to open then.
        gCollegeEmisNumber = college;
        gCampusEmisNumber = campus;
        // The mode is set before the form is shown, because the edit and add tests expect
        // different frames enabled straight after loading.
        frmMainMenu::EditMode = mode;
        menu = &Forms::show<frmMainMenu>();
    }
    QGroupBox* frame(const char* name) const { return child<QGroupBox>(menu, name); }
    PickList* combo(const char* name) const { return child<PickList>(menu, name); }
    QLineEdit* box(const char* name) const { return child<QLineEdit>(menu, name); }
    QRadioButton* option(const char* name) const { return child<QRadioButton>(menu, name); }
    QString surveyYearOf(double campus) const
    {
        Recordset rs = Db().query(QStringLiteral("SELECT SurveyYear FROM tbl_GeneralInformation WHERE CampusEmisNumber = ?"),
                                  {qlonglong(campus)});
        return rs.eof() ? QStringLiteral("<none>") : rs.field(QStringLiteral("SurveyYear")).toString();
    }
    // Identifies a campus of the Western Cape in add mode.
    void identify(const QString& college, const QString& campus, bool centralOffice = false)
    {
        QTest::mouseClick(option(centralOffice ? "optHO" : "optCampus"), Qt::LeftButton);
        PickFromList(combo("cboProvince"), QStringLiteral("Western Cape"));
        PickFromList(combo("cboCollege"), college);
        PickFromList(combo("cboCampus"), campus);
    }
};

// Marks one campus row as already done for the survey year. alreadyInTheReturn uses it so that
// Continue for that campus is refused.
void markYear(double campus)
{
    Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                 {qlonglong(campus)});
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies its rows, and init
// runs before every test.
class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { IsolateUserSettings(); }
    // Clears registrations and the mode left by the previous test. Handlers here capture local
    // variables by reference, so a handler kept from an earlier test would reach variables that no
    // longer exist.
    void init()
    {
        MenuTargets::clear();
        frmMainMenu::EditMode.clear();
    }

    // Runs the load in both modes, because the survey year is expected to be 2012 whichever mode
    // the form opens in.
    void loadSetsTheSurveyYear_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("add") << "Add";
        QTest::newRow("edit") << "Edit";
    }
    void loadSetsTheSurveyYear()
    {
        QFETCH(QString, mode);
        Fixture f(mode, 700100001, 700100002);
        QCOMPARE(gSurveyYear, qint16(2012));
        QCOMPARE(f.menu->windowTitle(), QStringLiteral("Main Menu"));
    }

    // Checks that every caption, label, frame title and site option is present with its exact
    // text, and that the province box is tied to its label for accessibility.
    void buttons()
    {
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002);
        const QStringList captions = {"General Information", "Hostel Accommodation", "Staff Summary Data",
                                      "Individual Staff Data", "Print Campus Survey", "Version + Disclaimer",
                                      "Return to College/Campus list", "Exit", "Continue"};
        for (const QString& caption : captions)
            QVERIFY2(ButtonByCaption(f.menu, caption), qPrintable(caption));
        // The box goes by the label that names it (its labelled-by relation).
        QList<QObject*> labelledBy;
        // Collects every object that the accessibility interface reports as a Label relation of
        // the province box. Label2 must be among them, so screen readers announce the box with its
        // label's text.
        for (const auto& relation : QAccessible::queryAccessibleInterface(f.combo("cboProvince"))->relations(QAccessible::Label))
            labelledBy << relation.first->object();
        QVERIFY(labelledBy.contains(child<QLabel>(f.menu, "Label2")));
        // Only the size of the header pixmap is checked, which is enough to prove that the image
        // loaded.
        QCOMPARE(child<QLabel>(f.menu, "Image1")->pixmap().size(), QSize(850, 97));
        QCOMPARE(f.frame("Frame4")->title(), QStringLiteral("Main Menu (Central office and campus)"));
        QCOMPARE(f.frame("Frame3")->title(), QStringLiteral("Student Menu (Data to be completed by each campus)"));
        const QList<QPair<const char*, QString>> labels = {
            {"Label3", "Please identify your site as the college central office or a campus"},
            {"Label2", "Please select your province:"},
            {"Label1", "Select College:"},
            {"Label6", "Select Site/Campus:"},
            {"label4", "College EMIS Number:"},
            {"Label5", "Campus EMIS Number:"},
            {"Label7", "Select a menu item to enter data"},
            {"Label8", "Signature page prints with general information page"}};
        // Structured bindings unpack each pair into an object name and its expected text.
        for (const auto& [name, text] : labels)
            QCOMPARE(child<QLabel>(f.menu, name)->text(), text);
        QCOMPARE(f.option("optHO")->text(), QStringLiteral("College central office"));
        QCOMPARE(f.option("optCampus")->text(), QStringLiteral("College campus"));
    }

    // The student menu: index, caption, window, and place (column, row).
    void studentMenu_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::newRow("0") << 0 << "2.1 - 2.2" << "frmPage4" << 1 << 1;
        QTest::newRow("4") << 4 << "2.3 - 2.4" << "frmStudentTotal" << 1 << 2;
        QTest::newRow("7") << 7 << "2.5" << "frmPage3" << 1 << 3;
        QTest::newRow("10") << 10 << "3.1 - 3.4" << "frmPage5" << 1 << 4;
        QTest::newRow("14") << 14 << "3.5 - 3.7" << "frmPage6_1" << 1 << 5;
        QTest::newRow("1") << 1 << "3.8" << "frmPage8" << 2 << 1;
        QTest::newRow("5") << 5 << "3.9" << "frmPage9" << 2 << 2;
        QTest::newRow("3") << 3 << "3.10" << "frmPage9_1" << 2 << 3;
        QTest::newRow("11") << 11 << "3.11 - 3.13" << "frmOtherProgrammes" << 2 << 4;
        QTest::newRow("13") << 13 << "3.14" << "frmPage12_1" << 2 << 5;
        QTest::newRow("2") << 2 << "3.15" << "frmPage12_2" << 3 << 1;
        QTest::newRow("6") << 6 << "3.16" << "frmPage9_10" << 3 << 2;
        QTest::newRow("8") << 8 << "3.17" << "frmPage9_10_1" << 3 << 3;
        QTest::newRow("9") << 9 << "3.18" << "frmPage14" << 3 << 4;
        QTest::newRow("12") << 12 << "3.19" << "frmPage13" << 3 << 5;
    }
    void studentMenu()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QFETCH(int, column);
        QFETCH(int, row);
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002);
        // cmdLearner() is indexed by the same number that makes up the button's object name, so
        // cmdLearner_4 is element 4.
        QPushButton* button = f.menu->cmdLearner().at(size_t(index));
        QCOMPARE(button->objectName(), QStringLiteral("cmdLearner_%1").arg(index));
        QCOMPARE(button->text(), caption);
        QCOMPARE(frmMainMenu::LearnerTarget(index), target);
        // getItemPosition gives positions counted from zero. For index 4 it returns r=1, c=0,
        // which becomes row 2, column 1 after adding one, matching the 1-based data table.
        auto* grid = qobject_cast<QGridLayout*>(f.frame("Frame3")->layout());
        int r = -1, c = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(button), &r, &c, &rs, &cs);
        QCOMPARE(c + 1, column);
        QCOMPARE(r + 1, row);

        QStringList opened;
        // Registers a handler for this row's target only, so a click that reached any other target
        // would leave opened empty.
        MenuTargets::set(target, [&opened, target] { opened << target; });
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one call is expected, so a button that fired its target twice would also fail
        // here.
        QCOMPARE(opened, QStringList{target});
        // Opening a student page hides the menu.
        QVERIFY(!f.menu->isVisible());
    }

    // init cleared every registration, so neither 3.8 nor Individual Staff Data has a handler
    // here. The menu must stay visible and show no message box.
    void unregisteredTargetKeepsTheMenu()
    {
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002);
        ClickCaption(f.menu, QStringLiteral("3.8"));
        ClickCaption(f.menu, QStringLiteral("Individual Staff Data"));
        QVERIFY(f.menu->isVisible());
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // Builds nine rows, three captions times three cases: college number zero, campus number zero,
    // and both set. Only the last case is expected to open the target.
    void buttonsThatNeedBothNumbers_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::addColumn<double>("college");
        QTest::addColumn<double>("campus");
        QTest::addColumn<bool>("opens");
        const QStringList captions = {"General Information", "Hostel Accommodation", "Staff Summary Data"};
        const QStringList targets = {"frmPage2", "frmHostels", "frmPage4"};
        for (int i = 0; i < 3; ++i) {
            // Row names are built as bytes, so the caption plus a suffix gives names such as
            // "Hostel Accommodation, no campus".
            const QByteArray name = captions.at(i).toLatin1();
            QTest::newRow(name + ", no college") << captions.at(i) << targets.at(i) << 0.0 << 700100002.0 << false;
            QTest::newRow(name + ", no campus") << captions.at(i) << targets.at(i) << 700100001.0 << 0.0 << false;
            QTest::newRow(name + ", both") << captions.at(i) << targets.at(i) << 700100001.0 << 700100002.0 << true;
        }
    }
    // With a missing number the click must neither call the handler nor hide the menu. With both
    // numbers set the handler is called once and the menu hides.
    void buttonsThatNeedBothNumbers()
    {
        QFETCH(QString, caption);
        QFETCH(QString, target);
        QFETCH(double, college);
        QFETCH(double, campus);
        QFETCH(bool, opens);
        Fixture f(QStringLiteral("Edit"), college, campus);
        int opened = 0;
        MenuTargets::set(target, [&opened] { ++opened; });
        ClickCaption(f.menu, caption);
        QCOMPARE(opened, opens ? 1 : 0);
        QCOMPARE(f.menu->isVisible(), !opens);
    }

    // One printer dialog, then the run; Cancel reports and runs nothing;
    // without both numbers of the run nothing happens. The menu stays.
    void printCampusSurvey_data()
    {
        QTest::addColumn<double>("college");
        QTest::addColumn<double>("campus");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<int>("runs");
        QTest::addColumn<bool>("emptyBoxes");
        QTest::newRow("confirmed") << 700100001.0 << 700100002.0 << true << 1 << 1 << false;
        QTest::newRow("empty number boxes") << 700100001.0 << 700100002.0 << true << 1 << 1 << true;
        QTest::newRow("cancelled") << 700100001.0 << 700100002.0 << false << 1 << 0 << false;
        QTest::newRow("no college") << 0.0 << 700100002.0 << true << 0 << 0 << false;
        QTest::newRow("no campus") << 700100001.0 << 0.0 << true << 0 << 0 << false;
    }
    void printCampusSurvey()
    {
        QFETCH(double, college);
        QFETCH(double, campus);
        QFETCH(bool, confirm);
        QFETCH(int, dialogs);
        QFETCH(int, runs);
        QFETCH(bool, emptyBoxes);
        // A general-information row without a province leaves the number boxes empty.
        Fixture f(QStringLiteral("Edit"), college, campus, [emptyBoxes] {
            if (emptyBoxes)
                Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET ProvinceCD = NULL WHERE CampusEmisNumber = ?"),
                             {700100002});
        });
        // Confirms the setup worked before the click. The empty boxes are a precondition of the
        // row, not the outcome being tested.
        if (emptyBoxes)
            QVERIFY(f.box("txtCamEmis")->text().isEmpty() && f.box("txtColEmis")->text().isEmpty());
        ClickCaption(f.menu, QStringLiteral("Print Campus Survey"));  // no run in this build: nothing
        // Before a print target is registered, the first click must not bring up a printer dialog.
        QCOMPARE(PrinterSeam::dialogsShown(), 0);

        int ran = 0;
        // Registers the print run under the name MenuTargets::printCampusSurvey() returns, then
        // arms the printer dialog to either confirm into a PDF in the test folder or cancel.
        MenuTargets::set(MenuTargets::printCampusSurvey(), [&ran] { ++ran; });
        if (confirm)
            PrinterSeam::confirmNext(f.folder.file(QStringLiteral("job-%1.pdf")));
        else
            PrinterSeam::cancelNext();
        ClickCaption(f.menu, QStringLiteral("Print Campus Survey"));
        // For "cancelled" this expects one dialog, no run, and one message box. For "no college"
        // or "no campus" the dialog is never shown.
        QCOMPARE(PrinterSeam::dialogsShown(), dialogs);
        QCOMPARE(ran, runs);
        QVERIFY(f.menu->isVisible());
        // A shown dialog that was cancelled must produce exactly one message box, whose text ends
        // with the location and procedure lines. Every other row must show no box at all.
        if (dialogs && !confirm) {
            QCOMPARE(BoxSeam::shown().size(), 1);
            QVERIFY2(BoxSeam::shown().first().text.endsWith(QStringLiteral("Location: frmMainMenu\r\nProcedure: Print Routine")),
                     qPrintable(BoxSeam::shown().first().text));
        } else {
            QVERIFY(BoxSeam::shown().isEmpty());
        }
        // The numbers of the run stand, whatever the boxes show.
        QCOMPARE(gCollegeEmisNumber, college);
        QCOMPARE(gCampusEmisNumber, campus);
    }

    // markYear makes the campus row look like one already under way in the survey year that the
    // load sets.
    void editModeShowsTheInstitution()
    {
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002, [] { markYear(700100002); });
        // In edit mode Frame1 carries the college name as its title and is disabled, so the
        // identification cannot change while both menus stay enabled.
        QCOMPARE(f.frame("Frame1")->title(), QStringLiteral("Amberfield College"));
        QVERIFY(!f.frame("Frame1")->isEnabled());
        QVERIFY(f.frame("Frame3")->isEnabled());
        QVERIFY(f.frame("Frame4")->isEnabled());
        QCOMPARE(f.box("txtColEmis")->text(), QStringLiteral("700100001"));
        QCOMPARE(f.box("txtCamEmis")->text(), QStringLiteral("700100002"));
        QCOMPARE(f.combo("cboCollege")->shownText(), QStringLiteral("Amberfield College"));
        QCOMPARE(f.combo("cboCampus")->shownText(), QStringLiteral("Amberfield Town Campus"));
        QCOMPARE(f.combo("cboProvince")->shownText(), QStringLiteral("Western Cape"));
        QVERIFY(f.option("optCampus")->isChecked());
        // The other site type changes nothing in edit mode.
        f.option("optHO")->setChecked(true);
        QCOMPARE(f.combo("cboCampus")->shownText(), QStringLiteral("Amberfield Town Campus"));
        QCOMPARE(f.box("txtCamEmis")->text(), QStringLiteral("700100002"));
    }

    // Covers two ways of having no usable province: a null ProvinceCD, and a code that matches no
    // entry in the province list.
    void editModeWithoutAProvince_data()
    {
        QTest::addColumn<QVariant>("province");
        QTest::newRow("no ProvinceCD") << QVariant();
        QTest::newRow("ProvinceCD not in the list") << QVariant(12);
    }
    void editModeWithoutAProvince()
    {
        QFETCH(QVariant, province);
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002, [province] {
            Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET ProvinceCD = ? WHERE CampusEmisNumber = ?"),
                         {province, 700100002});
        });
        // Without a usable province the form fills none of the identification controls, but the
        // student menu stays enabled and no message is shown.
        QVERIFY(f.frame("Frame1")->title().isEmpty());
        QVERIFY(f.box("txtColEmis")->text().isEmpty());
        QVERIFY(f.box("txtCamEmis")->text().isEmpty());
        QVERIFY(f.combo("cboCollege")->shownText().isEmpty());
        QVERIFY(f.combo("cboCampus")->shownText().isEmpty());
        QVERIFY(!f.option("optHO")->isChecked() && !f.option("optCampus")->isChecked());
        QVERIFY(f.frame("Frame3")->isEnabled());
        // The survey year still loads when the province lookup fails.
        QCOMPARE(gSurveyYear, qint16(2012));
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // The central office row uses one number for both the college and the campus, 700101001, while
    // the campus row expects two different numbers.
    void addModeIdentifiesAnInstitution_data()
    {
        QTest::addColumn<bool>("centralOffice");
        QTest::addColumn<QStringList>("colleges");
        QTest::addColumn<QStringList>("campuses");
        QTest::addColumn<QString>("college");
        QTest::addColumn<QString>("campus");
        QTest::addColumn<double>("collegeNumber");
        QTest::addColumn<double>("campusNumber");
        QTest::newRow("campus") << false << QStringList{"Amberfield College", "Brightwater Vale College"}
                                << QStringList{"Amberfield Town Campus", "Kloofview Campus", "Seabreak Campus"}
                                << "Amberfield College" << "Kloofview Campus" << 700100001.0 << 700100003.0;
        QTest::newRow("central office") << true << QStringList{"Amberfield College", "Brightwater Vale College"}
                                        << QStringList{"Brightwater Vale Central Office"} << "Brightwater Vale College"
                                        << "Brightwater Vale Central Office" << 700101001.0 << 700101001.0;
    }
    void addModeIdentifiesAnInstitution()
    {
        QFETCH(bool, centralOffice);
        QFETCH(QStringList, colleges);
        QFETCH(QStringList, campuses);
        QFETCH(QString, college);
        QFETCH(QString, campus);
        QFETCH(double, collegeNumber);
        QFETCH(double, campusNumber);
        Fixture f(QStringLiteral("Add"));
        // In add mode only Frame1 is enabled, and both menus stay locked until Continue succeeds.
        QCOMPARE(f.frame("Frame1")->title(), QStringLiteral("Select a college or campus"));
        QVERIFY(f.frame("Frame1")->isEnabled());
        QVERIFY(!f.frame("Frame3")->isEnabled());
        QVERIFY(!f.frame("Frame4")->isEnabled());
        // The province box holds nine entries, with Eastern Cape first.
        QCOMPARE(f.combo("cboProvince")->count(), 9);
        QCOMPARE(f.combo("cboProvince")->itemText(0), QStringLiteral("Eastern Cape"));  // by name

        QTest::mouseClick(f.option(centralOffice ? "optHO" : "optCampus"), Qt::LeftButton);
        PickFromList(f.combo("cboProvince"), QStringLiteral("Western Cape"));
        QCOMPARE(entries(f.combo("cboCollege")), colleges);
        PickFromList(f.combo("cboCollege"), college);
        QCOMPARE(entries(f.combo("cboCampus")), campuses);
        // Continue keeps the plain button colour until a campus is picked, and turns UnsavedYellow
        // once both numbers are filled in.
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), ButtonFaceColour);
        PickFromList(f.combo("cboCampus"), campus);
        QCOMPARE(f.box("txtColEmis")->text(), QString::number(qlonglong(collegeNumber)));
        QCOMPARE(f.box("txtCamEmis")->text(), QString::number(qlonglong(campusNumber)));
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), UnsavedYellow);

        // Continue must show no message, write 2012 into SurveyYear for the new campus, copy both
        // numbers into the globals and swap which frames are enabled.
        ClickCaption(f.menu, QStringLiteral("Continue"));
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(f.surveyYearOf(campusNumber), QStringLiteral("2012"));
        QCOMPARE(gCollegeEmisNumber, collegeNumber);
        QCOMPARE(gCampusEmisNumber, campusNumber);
        QVERIFY(!f.frame("Frame1")->isEnabled());
        QVERIFY(f.frame("Frame3")->isEnabled());
        QVERIFY(f.frame("Frame4")->isEnabled());
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), ButtonFaceColour);
        // A successful Continue does not switch the form to edit mode.
        QCOMPARE(frmMainMenu::EditMode, QStringLiteral("Add"));
        // The focus is not lost with the identification: it is on the first menu button.
        QCOMPARE(f.menu->focusWidget(), static_cast<QWidget*>(ButtonByCaption(f.menu, QStringLiteral("General Information"))));
    }

    // Kloofview Campus (700100003) is marked before the form loads, so Continue for it is refused
    // with the message and no numbers are stored.
    void alreadyInTheReturn()
    {
        Fixture f(QStringLiteral("Add"), 0, 0, [] { markYear(700100003); });
        f.identify(QStringLiteral("Amberfield College"), QStringLiteral("Kloofview Campus"));
        ClickCaption(f.menu, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral(
                                   "The campus or college that you have selected already exists in the database. "
                                   "Return to the institution list and select the institution for editing.")});
        QVERIFY(!f.frame("Frame3")->isEnabled());
        QVERIFY(!f.frame("Frame4")->isEnabled());
        QVERIFY(f.frame("Frame1")->isEnabled());
        // gCampusEmisNumber stays at the zero the fixture set, because the refused Continue stores
        // nothing.
        QCOMPARE(gCampusEmisNumber, 0.0);
    }

    // With no site type, province or campus picked, Continue shows no message, unlocks nothing and
    // writes no row.
    void continueWithNothingIdentifiedDoesNothing()
    {
        Fixture f(QStringLiteral("Add"));
        ClickCaption(f.menu, QStringLiteral("Continue"));
        QVERIFY(BoxSeam::shown().isEmpty());
        QVERIFY(!f.frame("Frame3")->isEnabled());
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_GeneralInformation WHERE SurveyYear = '2012'")).eof(), true);
    }

    // Picking a province before a site type gives the message and leaves the college list empty.
    void provinceBeforeSiteType()
    {
        Fixture f(QStringLiteral("Add"));
        PickFromList(f.combo("cboProvince"), QStringLiteral("Gauteng"));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please indicate if you are a central office or campus site")});
        QCOMPARE(f.combo("cboCollege")->count(), 0);
    }

    // Changing the province clears the picked college but leaves the old campus list of three
    // entries. Picking from that list must then be refused without filling the campus number.
    void campusWithoutACollege()
    {
        Fixture f(QStringLiteral("Add"));
        QTest::mouseClick(f.option("optCampus"), Qt::LeftButton);
        PickFromList(f.combo("cboProvince"), QStringLiteral("Western Cape"));
        PickFromList(f.combo("cboCollege"), QStringLiteral("Amberfield College"));
        // Another province: the college is no longer picked, the campus list stays.
        PickFromList(f.combo("cboProvince"), QStringLiteral("Eastern Cape"));
        QVERIFY(f.combo("cboCollege")->shownText().isEmpty());
        QCOMPARE(f.combo("cboCampus")->count(), 3);
        PickFromList(f.combo("cboCampus"), QStringLiteral("Seabreak Campus"));
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("You must select a college before you can select a site")});
        QVERIFY(f.box("txtCamEmis")->text().isEmpty());
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), ButtonFaceColour);
    }

    // Switching to the other site type resets everything that was identified. The province box is
    // refilled with all nine entries and left unpicked, and the college and campus lists are
    // emptied.
    void otherSiteTypeEmptiesTheIdentification()
    {
        Fixture f(QStringLiteral("Add"));
        f.identify(QStringLiteral("Amberfield College"), QStringLiteral("Kloofview Campus"));
        QVERIFY(!f.box("txtCamEmis")->text().isEmpty());
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), UnsavedYellow);
        QTest::mouseClick(f.option("optHO"), Qt::LeftButton);
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), ButtonFaceColour);
        QVERIFY(f.combo("cboProvince")->shownText().isEmpty());
        QCOMPARE(f.combo("cboProvince")->count(), 9);
        QVERIFY(f.combo("cboCollege")->shownText().isEmpty());
        QVERIFY(f.combo("cboCampus")->shownText().isEmpty());
        QCOMPARE(f.combo("cboCollege")->count(), 0);
        QCOMPARE(f.combo("cboCampus")->count(), 0);
        QVERIFY(f.box("txtColEmis")->text().isEmpty());
        QVERIFY(f.box("txtCamEmis")->text().isEmpty());
    }

    // For each box, the shown text and entries are recorded after the Western Cape pick. The
    // college box then has entries but nothing picked, and the campus list is empty.
    void typingIntoAComboBoxChangesNothing()
    {
        Fixture f(QStringLiteral("Add"));
        QTest::mouseClick(f.option("optCampus"), Qt::LeftButton);
        PickFromList(f.combo("cboProvince"), QStringLiteral("Western Cape"));
        for (const char* name : {"cboProvince", "cboCollege", "cboCampus"}) {
            PickList* combo = f.combo(name);
            const QString before = combo->shownText();
            const QStringList listBefore = entries(combo);
            combo->setFocus();
            // Letters, Backspace, Delete and Return together cover typing, erasing and confirming.
            // None of them may change the picked entry or the list.
            QTest::keyClicks(combo, QStringLiteral("Zulu"));
            QTest::keyClick(combo, Qt::Key_Backspace);
            QTest::keyClick(combo, Qt::Key_Delete);
            QTest::keyClick(combo, Qt::Key_Return);
            QCOMPARE(combo->shownText(), before);
            QCOMPARE(entries(combo), listBefore);
        }
        QVERIFY(BoxSeam::shown().isEmpty());
        // Typing into the open list picks nothing either.
        PickList* province = f.combo("cboProvince");
        // Typing "Gau" into the open list and closing it with Escape must leave Western Cape
        // picked, not jump to Gauteng.
        province->showPopup();
        QTest::keyClicks(province->view(), QStringLiteral("Gau"));
        QTest::keyClick(province->view(), Qt::Key_Escape);
        QCOMPARE(province->shownText(), QStringLiteral("Western Cape"));
        QVERIFY(BoxSeam::shown().isEmpty());
    }

    // Every change of a box's picked entry by the user, with the mouse on the
    // box's text or with the keys, runs the same handler: a new province
    // empties the college, the campus and both numbers; a new college empties
    // the campus and the numbers; a campus fills them. Continue is yellow only
    // while the boxes hold one institution.
    void picksByMouseAndKeyboard_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("gesture");  // a key, "mouse" (on the box's text, then the entry) or "type"
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("shown");  // province, college, campus
        QTest::addColumn<QString>("numbers");    // college/campus EMIS numbers
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<QStringList>("nextList");  // the entries of the next box
        // Every row starts from Western Cape, Amberfield College and Kloofview Campus. "/" in the
        // numbers column means both number boxes are empty, because the test joins them with a
        // slash.
        const QStringList wcColleges{"Amberfield College", "Brightwater Vale College"};
        const QStringList amberfield{"Amberfield Town Campus", "Kloofview Campus", "Seabreak Campus"};
        // Up from Western Cape moves to Northern Cape, the entry above it in the province list.
        QTest::newRow("province, Up") << "cboProvince" << "Up" << ""
                                      << QStringList{"Northern Cape", "", ""} << "/" << false
                                      << QStringList{"Elmstead Plains College"};
        QTest::newRow("province, Home") << "cboProvince" << "Home" << ""
                                        << QStringList{"Eastern Cape", "", ""} << "/" << false
                                        << QStringList{"Cedar Hollow College", "Driftwood Bay College"};
        QTest::newRow("province, mouse") << "cboProvince" << "mouse" << "Gauteng"
                                         << QStringList{"Gauteng", "", ""} << "/" << false
                                         << QStringList{"Marlow Downs College", "Northbrook Ridge College", "Oakvale College"};
        QTest::newRow("college, Down") << "cboCollege" << "Down" << ""
                                       << QStringList{"Western Cape", "Brightwater Vale College", ""} << "/" << false
                                       << QStringList{"Brightwater Campus", "Tinker's Drift Campus"};
        QTest::newRow("college, mouse") << "cboCollege" << "mouse" << "Brightwater Vale College"
                                        << QStringList{"Western Cape", "Brightwater Vale College", ""} << "/" << false
                                        << QStringList{"Brightwater Campus", "Tinker's Drift Campus"};
        // Up from Kloofview Campus picks Amberfield Town Campus, giving 700100001/700100002.
        QTest::newRow("campus, Up") << "cboCampus" << "Up" << ""
                                    << QStringList{"Western Cape", "Amberfield College", "Amberfield Town Campus"}
                                    << "700100001/700100002" << true << QStringList{};
        // End picks the last campus, Seabreak Campus, whose number is 700100004.
        QTest::newRow("campus, End") << "cboCampus" << "End" << ""
                                     << QStringList{"Western Cape", "Amberfield College", "Seabreak Campus"}
                                     << "700100001/700100004" << true << QStringList{};
        QTest::newRow("campus, mouse") << "cboCampus" << "mouse" << "Amberfield Town Campus"
                                       << QStringList{"Western Cape", "Amberfield College", "Amberfield Town Campus"}
                                       << "700100001/700100002" << true << QStringList{};
        // Typing into the province box changes nothing, so everything from identify stays and the
        // college list is still the two Western Cape colleges.
        QTest::newRow("province, typing") << "cboProvince" << "type" << ""
                                          << QStringList{"Western Cape", "Amberfield College", "Kloofview Campus"}
                                          << "700100001/700100003" << true << wcColleges;
        Q_UNUSED(amberfield);
    }
    void picksByMouseAndKeyboard()
    {
        QFETCH(QString, box);
        QFETCH(QString, gesture);
        QFETCH(QString, entry);
        QFETCH(QStringList, shown);
        QFETCH(QString, numbers);
        QFETCH(bool, yellow);
        QFETCH(QStringList, nextList);
        Fixture f(QStringLiteral("Add"));
        // The menu must be the active window before key clicks and window-level mouse events are
        // sent to it.
        QVERIFY(QTest::qWaitForWindowActive(f.menu));
        f.identify(QStringLiteral("Amberfield College"), QStringLiteral("Kloofview Campus"));
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), UnsavedYellow);

        PickList* combo = f.combo(qPrintable(box));
        if (gesture == QLatin1String("mouse")) {
            // A click on the box's text, as the window system delivers it: the
            // release reaches the list that the press opened.
            QWindow* window = f.menu->windowHandle();
            // The press lands a quarter of the way across the box, on its text, and is sent to the
            // window handle rather than the widget, so it follows the same path as a real click.
            const QPoint text = combo->mapTo(f.menu, QPoint(combo->width() / 4, combo->height() / 2));
            QTest::mousePress(window, Qt::LeftButton, {}, text);
            // The list opens on the press. The release at the same point must not close it or pick
            // an entry.
            QTRY_VERIFY(combo->view()->isVisible());
            QTest::mouseRelease(window, Qt::LeftButton, {}, text);
            QCoreApplication::processEvents();  // what the release set going
            QVERIFY2(combo->view()->isVisible(), "the list stays open after the click");
            // The user's pace, not a wait for a state: the next click is a
            // click of its own, not the second half of a double-click.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            // findText locates the row of the wanted entry. scrollTo brings it into view so that
            // its visualRect is on screen before the click.
            const QModelIndex index = combo->model()->index(combo->findText(entry), 0);
            combo->view()->scrollTo(index);
            QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, combo->view()->visualRect(index).center());
            QTRY_VERIFY(!combo->view()->isVisible());
        } else if (gesture == QLatin1String("type")) {
            combo->setFocus();
            QTest::keyClicks(combo, QStringLiteral("Gauteng"));
        } else {
            // Maps the gesture name to the key sent to the focused box.
            const QMap<QString, Qt::Key> keys{{"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Home", Qt::Key_Home},
                                              {"End", Qt::Key_End}};
            combo->setFocus();
            QTest::keyClick(combo, keys.value(gesture));
        }

        QCOMPARE(f.combo("cboProvince")->shownText(), shown.at(0));
        QCOMPARE(f.combo("cboCollege")->shownText(), shown.at(1));
        QCOMPARE(f.combo("cboCampus")->shownText(), shown.at(2));
        QCOMPARE(f.box("txtColEmis")->text() + QLatin1Char('/') + f.box("txtCamEmis")->text(), numbers);
        QCOMPARE(BackColour(child<QPushButton>(f.menu, "cmdContinue")), yellow ? UnsavedYellow : ButtonFaceColour);
        // Only the box after the one that changed is compared. A campus row has no next box, so
        // its nextList is not used.
        if (box == QLatin1String("cboProvince"))
            QCOMPARE(entries(f.combo("cboCollege")), nextList);
        else if (box == QLatin1String("cboCollege"))
            QCOMPARE(entries(f.combo("cboCampus")), nextList);
        QVERIFY(BoxSeam::shown().isEmpty());

        // Continue adds what the boxes show, and only that.
        ClickCaption(f.menu, QStringLiteral("Continue"));
        // Continue adds an institution only when the boxes held a complete one (yellow). For
        // "700100001/700100003", section 1 is "700100003", which is the campus whose SurveyYear
        // must become 2012.
        QCOMPARE(f.frame("Frame3")->isEnabled(), yellow);
        if (yellow)
            QCOMPARE(f.surveyYearOf(numbers.section(QLatin1Char('/'), 1).toDouble()), QStringLiteral("2012"));
        // When nothing was complete, no row may carry 2012, so Continue wrote nothing.
        QCOMPARE(Db().query(QStringLiteral("SELECT * FROM tbl_GeneralInformation WHERE SurveyYear = '2012'")).eof(),
                 !yellow);
    }

    // Enter presses the button that has the focus, as Space does.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("General Information") << "General Information" << "frmPage2";
        QTest::newRow("3.8") << "3.8" << "frmPage8";
        // An empty target marks the row where Return must bring up frmSelectCollege instead of
        // calling a registered handler.
        QTest::newRow("Return to College/Campus list") << "Return to College/Campus list" << "";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, caption);
        QFETCH(QString, target);
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002, [] { markYear(700100002); });
        QStringList opened;
        if (!target.isEmpty())
            MenuTargets::set(target, [&opened, target] { opened << target; });
        QAbstractButton* button = ButtonByCaption(f.menu, caption);
        QVERIFY(button);
        button->setFocus();
        // Return is sent to the focused button itself. Each row expects its action to run and the
        // menu to hide.
        QTest::keyClick(button, Qt::Key_Return);
        if (target.isEmpty())
            QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        else
            QCOMPARE(opened, QStringList{target});
        QVERIFY(!f.menu->isVisible());
    }

    // Going back to the list shows frmSelectCollege and hides the menu.
    void returnToTheList()
    {
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002);
        ClickCaption(f.menu, QStringLiteral("Return to College/Campus list"));
        QVERIFY(Forms::find<frmSelectCollege>() && Forms::find<frmSelectCollege>()->isVisible());
        QVERIFY(!f.menu->isVisible());
    }

    void disclaimerIsModalAndTheMenuStays()
    {
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002);
        QString title;
        // WhenModal gets the modal dialog while it is open. The callback records its title and
        // closes it with Escape, so the click below returns.
        WhenModal([&title](QWidget* dialog) {
            title = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        ClickCaption(f.menu, QStringLiteral("Version + Disclaimer"));
        QCOMPARE(title, QStringLiteral("About EKZ Annual Survey"));
        // The about box is modal over the menu, and the menu is still visible once it closes.
        QVERIFY(f.menu->isVisible());
    }

    // Every activation applies the mode again: in add mode the menus lock
    // once more when the about box closes, whether or not the window system
    // gives the focus back to the menu (the offscreen platform does not).
    void addModeLocksAgainAfterTheAboutBox()
    {
        // The menu must be active so that closing the about box is an activation change the form
        // can react to.
        Fixture f(QStringLiteral("Add"));
        QVERIFY(QTest::qWaitForWindowActive(f.menu));
        f.identify(QStringLiteral("Amberfield College"), QStringLiteral("Kloofview Campus"));
        ClickCaption(f.menu, QStringLiteral("Continue"));
        QVERIFY(f.frame("Frame3")->isEnabled());
        WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        ClickCaption(f.menu, QStringLiteral("Version + Disclaimer"));
        // Once the about box closes, add mode is applied again: the menus relock and Frame1
        // reopens, although Continue had unlocked them.
        QVERIFY(!f.frame("Frame3")->isEnabled());
        QVERIFY(!f.frame("Frame4")->isEnabled());
        QVERIFY(f.frame("Frame1")->isEnabled());
        // Continue for the same institution then says it is in the return.
        f.menu->activateWindow();
        QTRY_VERIFY(f.menu->isActiveWindow());
        // The first Continue already wrote 2012 for Kloofview Campus, so this Continue must be
        // refused with the "already exists" message and leave the menu locked.
        ClickCaption(f.menu, QStringLiteral("Continue"));
        QCOMPARE(ShownTexts().size(), 1);
        QVERIFY(LastShownText().startsWith(QStringLiteral("The campus or college that you have selected already exists")));
        QVERIFY(!f.frame("Frame3")->isEnabled());
    }

    void exitClosesEveryWindow()
    {
        Fixture f(QStringLiteral("Edit"), 700100001, 700100002);
        ClickCaption(f.menu, QStringLiteral("Exit"));
        // Processes deletions posted by the Exit click, so Forms::find sees the form as gone and
        // not merely hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Forms::find<frmMainMenu>());
        QVERIFY(BoxSeam::shown().isEmpty());
    }
};

// Creates the application, runs every test slot of TestMainMenu, and pulls in the moc output that
// a Q_OBJECT class declared in a .cpp file needs.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
