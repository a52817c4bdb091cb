/*
 * Builds the main menu window and drives the choice of institution through it: a site type, then a
 * province, a college and a campus, each filling the next list from the lookup tables, until both
 * read-only EMIS boxes hold numbers and Continue turns yellow. In add mode, Continue refuses a
 * campus already surveyed, hands both numbers to Forms::moveToInstitution, then locks the
 * identification frame and unlocks the two menus. In edit mode, Form_Load fills the boxes from the
 * stored general-information row and Form_Activate keeps them locked. The menu buttons open
 * windows by name through MenuTargets, and the static EditMode and the run's two EMIS globals are
 * the state that every handler reads.
 */
#include "shell/windows/frmMainMenu.h"

#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/MenuTargets.h"
#include "shell/windows/Pictures.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmSelectCollege.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>

// Empty until an opener sets it; while it holds neither mode, Form_Activate leaves the frames as
// they are.
QString frmMainMenu::EditMode;

// ---------------------------------------------------------------------------
// frmMainMenu

namespace {

// `index` is both the slot in mLearner and the suffix of the button's object name; `column` and
// `row` count from 1 and become grid cells counting from 0.
struct LearnerButton {
    int index;
    const char* caption;
    const char* target;
    int column, row;
};

// The student menu, as laid out: three columns of five buttons.
constexpr LearnerButton LearnerButtons[] = {
    {0, "2.1 - 2.2", "frmPage4", 1, 1},          {4, "2.3 - 2.4", "frmStudentTotal", 1, 2},
    {7, "2.5", "frmPage3", 1, 3},                {10, "3.1 - 3.4", "frmPage5", 1, 4},
    {14, "3.5 - 3.7", "frmPage6_1", 1, 5},       {1, "3.8", "frmPage8", 2, 1},
    {5, "3.9", "frmPage9", 2, 2},                {3, "3.10", "frmPage9_1", 2, 3},
    {11, "3.11 - 3.13", "frmOtherProgrammes", 2, 4}, {13, "3.14", "frmPage12_1", 2, 5},
    {2, "3.15", "frmPage12_2", 3, 1},            {6, "3.16", "frmPage9_10", 3, 2},
    {8, "3.17", "frmPage9_10_1", 3, 3},          {9, "3.18", "frmPage14", 3, 4},
    {12, "3.19", "frmPage13", 3, 5},
};

// The number boxes are read-only because their text comes only from query results, and
// ShowContinueState and cmdContinue_Click read that text as the choice made.
QLineEdit* numberBox(const QString& name, QWidget* parent)
{
    QLineEdit* box = NamedTextBox(name, parent);
    box->setReadOnly(true);
    return box;
}

// An entry in `list` for every row of the query: the row's `textField`
// shown, its `itemField` as the entry's item number.
void addQueryEntries(PickList* list, const QString& sql, const QVariantList& values, const QString& textField,
                     const QString& itemField)
{
    // Entries are appended in the query's order. If the query or a row read throws, the entries
    // added so far stay, and callers catch the exception.
    Recordset rs = Db().query(sql, values);
    for (; !rs.eof(); rs.moveNext())
        list->addEntry(TextFromValue(rs.field(textField)), rs.field(itemField));
}

// Passed to ReportError as the place an error came from.
const QString Location = QStringLiteral("frmMainMenu");

} // namespace

// Only the widgets, the layout and the signal wiring are built here; data is loaded in Form_Load
// and the frames are locked or unlocked in Form_Activate.
frmMainMenu::frmMainMenu(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMainMenu"));
    setWindowTitle(QStringLiteral("Main Menu"));

    Image1 = PictureLabel(BannerPicture(), QStringLiteral("Image1"), this);

    // Identification
    Frame1 = NamedGroupBox(QString(), QStringLiteral("Frame1"), this);
    Label3 = NamedLabel(QStringLiteral("Please identify your site as the college central office or a campus"),
                        QStringLiteral("Label3"), Frame1);
    SetBold(Label3);
    optHO = NamedOption(QStringLiteral("College central office"), QStringLiteral("optHO"), Frame1);
    optCampus = NamedOption(QStringLiteral("College campus"), QStringLiteral("optCampus"), Frame1);
    Label2 = NamedLabel(QStringLiteral("Please select your province:"), QStringLiteral("Label2"), Frame1);
    cboProvince = new PickList(QStringLiteral("cboProvince"), Frame1);
    Label2->setBuddy(cboProvince);
    Label1 = NamedLabel(QStringLiteral("Select College:"), QStringLiteral("Label1"), Frame1);
    cboCollege = new PickList(QStringLiteral("cboCollege"), Frame1);
    Label1->setBuddy(cboCollege);
    Label6 = NamedLabel(QStringLiteral("Select Site/Campus:"), QStringLiteral("Label6"), Frame1);
    cboCampus = new PickList(QStringLiteral("cboCampus"), Frame1);
    Label6->setBuddy(cboCampus);
    Frame5 = NamedGroupBox(QString(), QStringLiteral("Frame5"), Frame1);
    label4 = NamedLabel(QStringLiteral("College EMIS Number:"), QStringLiteral("label4"), Frame5);
    txtColEmis = numberBox(QStringLiteral("txtColEmis"), Frame5);
    label4->setBuddy(txtColEmis);
    Label5 = NamedLabel(QStringLiteral("Campus EMIS Number:"), QStringLiteral("Label5"), Frame5);
    txtCamEmis = numberBox(QStringLiteral("txtCamEmis"), Frame5);
    Label5->setBuddy(txtCamEmis);
    cmdContinue = NamedButton(QStringLiteral("Continue"), QStringLiteral("cmdContinue"), Frame1);
    SetBackColour(cmdContinue, ButtonFaceColour);

    auto* numbers = new QGridLayout(Frame5);
    numbers->addWidget(label4, 0, 0);
    numbers->addWidget(txtColEmis, 0, 1);
    numbers->addWidget(Label5, 1, 0);
    numbers->addWidget(txtCamEmis, 1, 1);
    auto* identification = new QGridLayout(Frame1);
    identification->addWidget(Label3, 0, 0, 1, 2);
    auto* sites = new QHBoxLayout;
    sites->addWidget(optHO);
    sites->addWidget(optCampus);
    sites->addStretch();
    identification->addLayout(sites, 1, 0, 1, 2);
    identification->addWidget(Label2, 2, 0);
    identification->addWidget(cboProvince, 2, 1);
    identification->addWidget(Label1, 3, 0);
    identification->addWidget(cboCollege, 3, 1);
    identification->addWidget(Label6, 4, 0);
    identification->addWidget(cboCampus, 4, 1);
    // Frame5 with the number boxes spans rows 0 to 3 of the third column, and Continue sits below
    // it in row 4, level with the campus list.
    identification->addWidget(Frame5, 0, 2, 4, 1);
    identification->addWidget(cmdContinue, 4, 2);
    identification->setColumnStretch(1, 1);

    // Notes
    Frame2 = NamedGroupBox(QString(), QStringLiteral("Frame2"), this);
    Label7 = NamedLabel(QStringLiteral("Select a menu item to enter data"), QStringLiteral("Label7"), Frame2);
    SetBold(Label7);
    SetTextColour(Label7, DarkRed);
    Label8 = NamedLabel(QStringLiteral("Signature page prints with general information page"), QStringLiteral("Label8"),
                        Frame2);
    auto* notes = new QHBoxLayout(Frame2);
    notes->addWidget(Label7);
    notes->addStretch();
    notes->addWidget(Label8);

    // Main menu
    Frame4 = NamedGroupBox(QStringLiteral("Main Menu (Central office and campus)"), QStringLiteral("Frame4"), this);
    cmdGeneral = NamedButton(QStringLiteral("General Information"), QStringLiteral("cmdGeneral"), Frame4);
    cmdHostel = NamedButton(QStringLiteral("Hostel Accommodation"), QStringLiteral("cmdHostel"), Frame4);
    cmdStafffSummary = NamedButton(QStringLiteral("Staff Summary Data"), QStringLiteral("cmdStafffSummary"), Frame4);
    cmdStaff = NamedButton(QStringLiteral("Individual Staff Data"), QStringLiteral("cmdStaff"), Frame4);
    cmdPrintSurvey = NamedButton(QStringLiteral("Print Campus Survey"), QStringLiteral("cmdPrintSurvey"), Frame4);
    auto* mainMenu = new QVBoxLayout(Frame4);
    for (QPushButton* b : {cmdGeneral, cmdHostel, cmdStafffSummary, cmdStaff, cmdPrintSurvey})
        mainMenu->addWidget(b);
    mainMenu->addStretch();

    // Student menu
    Frame3 = NamedGroupBox(QStringLiteral("Student Menu (Data to be completed by each campus)"), QStringLiteral("Frame3"),
                           this);
    auto* studentMenu = new QGridLayout(Frame3);
    // Each button lands in grid cell (row - 1, column - 1). For example, {10, "3.1 - 3.4",
    // "frmPage5", 1, 4} goes to grid row 3, column 0, and into mLearner[10]. Indexes 0 to 14 each
    // appear once in the table, so every slot of mLearner is filled.
    for (const LearnerButton& entry : LearnerButtons) {
        QPushButton* b = NamedButton(QString::fromLatin1(entry.caption),
                                     QStringLiteral("cmdLearner_%1").arg(entry.index), Frame3);
        b->setProperty("index", entry.index);
        mLearner[size_t(entry.index)] = b;
        studentMenu->addWidget(b, entry.row - 1, entry.column - 1);
        const QString target = QString::fromLatin1(entry.target);
        // `target` is captured by value, so each button keeps its own window name after the loop
        // variable is gone.
        connect(b, &QPushButton::clicked, this, [this, target] { openTarget(target); });
    }

    // Bottom row
    cmdDisclaimer = NamedButton(QStringLiteral("Version + Disclaimer"), QStringLiteral("cmdDisclaimer"), this);
    cmdList = NamedButton(QStringLiteral("Return to College/Campus list"), QStringLiteral("cmdList"), this);
    cmdExit = NamedButton(QStringLiteral("Exit"), QStringLiteral("cmdExit"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdDisclaimer);
    bottom->addStretch();
    bottom->addWidget(cmdList);
    bottom->addWidget(cmdExit);

    auto* menus = new QHBoxLayout;
    menus->addWidget(Frame4);
    menus->addWidget(Frame3, 1);
    auto* page = new QVBoxLayout(this);
    page->addWidget(Image1, 0, Qt::AlignHCenter);
    page->addWidget(Frame1);
    page->addWidget(Frame2);
    page->addLayout(menus, 1);
    page->addLayout(bottom);

    // toggled fires for the button turning off as well as the one turning on; the `on` test makes
    // a switch of site type call optSite_Click once.
    connect(optHO, &QRadioButton::toggled, this, [this](bool on) { if (on) optSite_Click(); });
    connect(optCampus, &QRadioButton::toggled, this, [this](bool on) { if (on) optSite_Click(); });
    // A pick is any change of the picked entry by the user: mouse or keyboard.
    connect(cboProvince, &PickList::picked, this, [this] { cboProvince_Click(); });
    connect(cboProvince, &PickList::dropDown, this, [this] { cboProvince_DropDown(); });
    connect(cboCollege, &PickList::picked, this, [this] { cboCollege_Click(); });
    connect(cboCollege, &PickList::dropDown, this, [this] { cboCollege_DropDown(); });
    connect(cboCampus, &PickList::picked, this, [this] { cboCampus_Click(); });
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    // General Information, Hostel Accommodation and Staff Summary Data need both EMIS numbers of
    // the run, but the staff list opens without them.
    connect(cmdGeneral, &QPushButton::clicked, this, [this] { openWithBothNumbers(QStringLiteral("frmPage2")); });
    connect(cmdHostel, &QPushButton::clicked, this, [this] { openWithBothNumbers(QStringLiteral("frmHostels")); });
    connect(cmdStafffSummary, &QPushButton::clicked, this, [this] { openWithBothNumbers(QStringLiteral("frmPage4")); });
    connect(cmdStaff, &QPushButton::clicked, this, [this] { openTarget(QStringLiteral("frmSelectEducator")); });
    connect(cmdPrintSurvey, &QPushButton::clicked, this, [this] { cmdPrintSurvey_Click(); });
    connect(cmdDisclaimer, &QPushButton::clicked, this, [this] { cmdDisclaimer_Click(); });
    connect(cmdList, &QPushButton::clicked, this, [this] { cmdList_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

// Linear search of the table; an index that is not in it gives an empty name.
QString frmMainMenu::LearnerTarget(int index)
{
    for (const LearnerButton& entry : LearnerButtons)
        if (entry.index == index)
            return QString::fromLatin1(entry.target);
    return {};
}

QString frmMainMenu::CollegeEmisText() const
{
    return txtColEmis->text();
}

QString frmMainMenu::CampusEmisText() const
{
    return txtCamEmis->text();
}

void frmMainMenu::Form_Load()
{
    // The connection is opened before any query. Provinces are listed in both modes, but the
    // stored institution is read only in edit mode.
    OpenConnection();
    LoadProvinces();
    if (EditMode == Edit())
        LoadInstitution();
    // The survey year comes from the same literal that cmdContinue_Click uses to look up and stamp
    // rows.
    gSurveyYear = QStringLiteral("2012").toShort();
}

// Runs on every activation, not just the first, so the frames follow EditMode each time the menu
// comes back to the front.
void frmMainMenu::Form_Activate()
{
    OpenConnection();
    if (EditMode == Add()) {
        Frame1->setEnabled(true);
        Frame3->setEnabled(false);
        Frame4->setEnabled(false);
        Frame1->setTitle(QStringLiteral("Select a college or campus"));
    } else if (EditMode == Edit()) {
        Frame1->setEnabled(false);
        Frame3->setEnabled(true);
        Frame4->setEnabled(true);
    }
}

void frmMainMenu::LoadProvinces()
{
    try {
        // The province code becomes each entry's item number and the name is shown, in name order,
        // for codes below the bound passed.
        addQueryEntries(cboProvince,
                        QStringLiteral("SELECT ProvinceCD, Province FROM lst_Province WHERE ProvinceCD < ? ORDER BY Province"),
                        {10}, QStringLiteral("Province"), QStringLiteral("ProvinceCD"));
    } catch (const std::exception&) {
        // leaves what was filled so far
    }
}

// Reads the institution given by the run's two EMIS globals. With no matching row, every box stays
// as it was.
void frmMainMenu::LoadInstitution()
{
    try {
        Recordset rs = Db().query(
            QStringLiteral("SELECT g.CollegeEmisNumber, g.CampusEmisNumber, g.CollegeName, g.CampusName, g.SiteType, "
                           "p.Province FROM tbl_GeneralInformation AS g INNER JOIN lst_Province AS p "
                           "ON g.ProvinceCD = p.ProvinceCD WHERE g.CollegeEmisNumber = ? AND g.CampusEmisNumber = ?"),
            {gCollegeEmisNumber, gCampusEmisNumber});
        if (rs.eof())
            return;
        Frame1->setTitle(TextFromValue(rs.field(QStringLiteral("CollegeName"))));
        txtColEmis->setText(TextFromValue(rs.field(QStringLiteral("CollegeEmisNumber"))));
        txtCamEmis->setText(TextFromValue(rs.field(QStringLiteral("CampusEmisNumber"))));
        cboCollege->setShownText(TextFromValue(rs.field(QStringLiteral("CollegeName"))));
        cboCampus->setShownText(TextFromValue(rs.field(QStringLiteral("CampusName"))));
        cboProvince->setShownText(TextFromValue(rs.field(QStringLiteral("Province"))));
        // Site type 1 checks central office and any other value checks campus. The toggle then
        // calls optSite_Click, which returns at once in edit mode, so the boxes just filled are
        // not cleared.
        if (rs.field(QStringLiteral("SiteType")).toDouble() == 1)
            optHO->setChecked(true);
        else
            optCampus->setChecked(true);
    } catch (const std::exception&) {
        // leaves what was filled so far
    }
}

// Colleges are listed per site type, so a new type throws away the shown province, the college and
// campus lists and both numbers, while the province list itself is kept.
void frmMainMenu::optSite_Click()
{
    if (EditMode == Edit())
        return;
    cboProvince->clearShownText();
    cboCollege->clearShownText();
    txtColEmis->clear();
    txtCamEmis->clear();
    cboCollege->clearList();
    cboCampus->clearList();
    cboCampus->clearShownText();
    ShowContinueState();
}

void frmMainMenu::ShowContinueState()
{
    // Continue is the next step only while the boxes hold one institution:
    // a campus picked for the college and province shown, with its numbers.
    const bool identified = !txtColEmis->text().isEmpty() && !txtCamEmis->text().isEmpty();
    // Yellow only while both boxes hold text, which happens only after cboCampus_Click found the
    // campus row. Any other state gets the plain face colour.
    SetBackColour(cmdContinue, identified ? UnsavedYellow : ButtonFaceColour);
}

void frmMainMenu::cboProvince_Click()
{
    try {
        // Central office maps to 1 and campus to 2, the SiteType values of lst_college. With
        // neither checked, the user is told and nothing is cleared or listed.
        int siteType = 0;
        if (optHO->isChecked())
            siteType = 1;
        else if (optCampus->isChecked())
            siteType = 2;
        if (siteType == 0) {
            UserMessage(QStringLiteral("Please indicate if you are a central office or campus site"));
            return;
        }
        const QVariant province = cboProvince->pickedItem();
        // No entry picked: the earlier college, campus and numbers stay.
        if (!province.isValid())
            return;
        // Another province: the college, the campus and their numbers picked
        // before no longer belong to it, however the province was picked.
        cboCollege->clearList();
        cboCollege->clearShownText();
        cboCampus->clearShownText();
        txtColEmis->clear();
        txtCamEmis->clear();
        ShowContinueState();
        // DISTINCT leaves one entry per college number and name, even where lst_college holds
        // several rows for that college.
        addQueryEntries(cboCollege,
                        QStringLiteral("SELECT DISTINCT CollegeEmisNumber, CollegeName FROM lst_college "
                                       "WHERE SiteType = ? AND ProvinceCD = ? ORDER BY CollegeName"),
                        {siteType, province}, QStringLiteral("CollegeName"), QStringLiteral("CollegeEmisNumber"));
    } catch (const std::exception&) {
        // leaves what was filled so far
    }
}

// Opening the province list already empties the college list and both numbers, before any pick;
// the campus list and its shown text stay until a province is picked.
void frmMainMenu::cboProvince_DropDown()
{
    cboCollege->clearList();
    cboCollege->clearShownText();
    txtColEmis->clear();
    txtCamEmis->clear();
    ShowContinueState();
}

void frmMainMenu::cboCollege_Click()
{
    try {
        const QVariant college = cboCollege->pickedItem();
        // No entry picked: the earlier campus and numbers stay.
        if (!college.isValid())
            return;
        // Another college: the campus picked before is not one of its own.
        cboCampus->clearShownText();
        txtColEmis->clear();
        txtCamEmis->clear();
        ShowContinueState();
        // A college can only be listed after cboProvince_Click found a checked site type, so
        // anything other than central office is taken as campus here.
        const int siteType = optHO->isChecked() ? 1 : 2;
        cboCampus->clearList();
        addQueryEntries(cboCampus,
                        QStringLiteral("SELECT CampusName, CampusEmisNumber FROM lst_college "
                                       "WHERE CollegeEmisNumber = ? AND SiteType = ? ORDER BY CampusName"),
                        {college, siteType}, QStringLiteral("CampusName"), QStringLiteral("CampusEmisNumber"));
    } catch (const std::exception&) {
        // leaves what was filled so far
    }
}

// Opening the college list only drops the numbers; the campus list stays until another college is
// picked.
void frmMainMenu::cboCollege_DropDown()
{
    txtColEmis->clear();
    txtCamEmis->clear();
    ShowContinueState();
}

void frmMainMenu::cboCampus_Click()
{
    try {
        // A campus pick counts only under a picked college, and the user is told otherwise.
        if (!cboCollege->pickedItem().isValid()) {
            UserMessage(QStringLiteral("You must select a college before you can select a site"));
            return;
        }
        const QVariant campus = cboCampus->pickedItem();
        if (!campus.isValid())
            return;
        // The numbers are cleared before the lookup, so a failed lookup or a missing row leaves
        // Continue in its plain colour.
        txtColEmis->clear();
        txtCamEmis->clear();
        ShowContinueState();
        // The campus is looked up by its own number only, and the numbers are taken from the first
        // row found.
        Recordset rs = Db().query(
            QStringLiteral("SELECT CollegeEmisNumber, CampusEmisNumber FROM lst_college WHERE CampusEmisNumber = ?"),
            {campus});
        if (rs.eof())
            return;
        txtColEmis->setText(TextFromValue(rs.field(QStringLiteral("CollegeEmisNumber"))));
        txtCamEmis->setText(TextFromValue(rs.field(QStringLiteral("CampusEmisNumber"))));
        // Called again here because both boxes now hold text, which turns Continue yellow.
        ShowContinueState();
    } catch (const std::exception&) {
        // leaves what was filled so far
    }
}

void frmMainMenu::cmdContinue_Click()
{
    try {
        bool campusOk = false, collegeOk = false;
        // Both boxes must parse as numbers and be non-empty; otherwise Continue does nothing and
        // shows no message.
        const double campus = NumberFromText(txtCamEmis->text(), &campusOk);
        const double college = NumberFromText(txtColEmis->text(), &collegeOk);
        if (!campusOk || !collegeOk || txtCamEmis->text().isEmpty() || txtColEmis->text().isEmpty())
            return;  // nothing identified yet
        // A general-information row for this campus in the survey year means it was already added,
        // so the user is sent to the institution list instead.
        Recordset existing = Db().query(
            QStringLiteral("SELECT CampusEmisNumber FROM tbl_GeneralInformation WHERE CampusEmisNumber = ? AND SurveyYear = ?"),
            {campus, QStringLiteral("2012")});
        if (!existing.eof()) {
            UserMessage(QStringLiteral("The campus or college that you have selected already exists in the database. "
                                       "Return to the institution list and select the institution for editing."));
            return;
        }
        existing.close();
        // Pages still open with unsaved edits of the institution shown before
        // ask first: a No leaves the identification, and the run, as they were.
        if (!Forms::moveToInstitution(college, campus, [campus] {
                Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = ? WHERE CampusEmisNumber = ?"),
                             {QStringLiteral("2012"), campus});
            }))
            return;
        // The same frame state that Form_Activate sets in edit mode.
        Frame1->setEnabled(false);
        Frame3->setEnabled(true);
        Frame4->setEnabled(true);
        SetBackColour(cmdContinue, ButtonFaceColour);
        // Continue itself is now disabled: the focus goes on to the menu.
        FocusFirstMenuButton();
    } catch (const std::exception&) {
        // ends without a message
    }
}

void frmMainMenu::FocusFirstMenuButton()
{
    // The main menu comes first, in its layout order, followed by the student menu.
    QList<QPushButton*> buttons = {cmdGeneral, cmdHostel, cmdStafffSummary, cmdStaff, cmdPrintSurvey};
    // The student menu as it is laid out: column by column, top down.
    QList<QPushButton*> learners(mLearner.begin(), mLearner.end());
    // Sorting by (x, y) orders the buttons column by column, top down. For example, "2.3 - 2.4" in
    // column 1, row 2 comes before "3.8" in column 2, row 1, because its x is smaller. The
    // positions come from the layout, so this order holds once the window has been laid out.
    std::sort(learners.begin(), learners.end(), [](const QPushButton* a, const QPushButton* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    // If no button is enabled, the focus stays where it was.
    for (QPushButton* button : buttons + learners)
        if (button->isEnabled()) {
            button->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void frmMainMenu::openTarget(const QString& name)
{
    try {
        // The menu closes only when MenuTargets::run reports that it opened the window. On an
        // error, the menu stays open and the error is reported with its number, or with 0 for a
        // standard exception.
        if (MenuTargets::run(name))
            close();
    } catch (const AppError& e) {
        ReportError(Location, e.description(), QStringLiteral("Menu"), e.number());
    } catch (const std::exception& e) {
        ReportError(Location, QString::fromLocal8Bit(e.what()), QStringLiteral("Menu"), 0);
    }
}

void frmMainMenu::openWithBothNumbers(const QString& name)
{
    // With either number still 0, no institution has been chosen, and the click does nothing.
    if (gCollegeEmisNumber != 0 && gCampusEmisNumber != 0)
        openTarget(name);
}

void frmMainMenu::cmdPrintSurvey_Click()
{
    // The run prints the institution of the run as it stands: the number
    // boxes are not read again (empty boxes would turn both numbers to 0 for
    // the rest of the run), and without both numbers there is nothing to print.
    if (gCollegeEmisNumber == 0 || gCampusEmisNumber == 0 || !MenuTargets::has(MenuTargets::printCampusSurvey()))
        return;
    try {
        // The print runs only after ShowPrinterDialog returns normally; anything thrown there or
        // by the print is reported under Print Routine.
        cd1.DialogCancelRaises = true;
        cd1.ShowPrinterDialog();
        MenuTargets::run(MenuTargets::printCampusSurvey());
    } catch (const AppError& e) {
        ReportError(Location, e.description(), QStringLiteral("Print Routine"), e.number());
    } catch (const std::exception& e) {
        ReportError(Location, QString::fromLocal8Bit(e.what()), QStringLiteral("Print Routine"), 0);
    }
}

void frmMainMenu::cmdList_Click()
{
    // The institution list is shown before this window closes.
    Forms::show<frmSelectCollege>();
    close();
}

void frmMainMenu::cmdDisclaimer_Click()
{
    // Over this window: closing the box gives the focus back to it.
    frmAbout& about = Forms::get<frmAbout>();
    // Passing the dialog's own flags keeps it a separate window over the menu; setParent with no
    // flags would turn it into a child widget inside the menu.
    about.setParent(this, about.windowFlags());
    about.exec();
    // The menu becomes active again: in add mode it locks its menus again,
    // also where the window system leaves the focus elsewhere.
    Forms::activateAgain(this);
}

void frmMainMenu::cmdExit_Click()
{
    // Ends the program by closing every window through Forms, not just this one.
    Forms::closeAll();
}
