#include "shell/windows/frmSelectDatabase.h"

#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/FileDialog.h"
#include "shell/windows/Pictures.h"
#include "shell/windows/frmAbout.h"
#include "shell/windows/frmDatabase.h"
#include "shell/windows/frmSelectCollege.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <exception>
#include <sqlite3.h>

namespace {

// A failure whose report says what is wrong with the file (a lock, a damaged
// file, a folder): the probe's own refusal would only contradict it.
bool saysWhatIsWrong(const AppError& error)
{
    return IsDamage(error) || IsInUse(error) || qint64(error.number()) == SQLITE_CANTOPEN_ISDIR;
}

// The survey table of the probe, and the tables the institution list and the
// menu read before any page opens: without them no institution can be chosen.
// A page names a table of its own that the file lacks when it opens.
QStringList ProbedTables()
{
    return {QStringLiteral("tbl_SETAAccreditation"), QStringLiteral("tbl_GeneralInformation"),
            QStringLiteral("lst_Province"), QStringLiteral("lst_college")};
}

const QString SettingsApplication = QStringLiteral("QAVREKZANNUALSURVEY");
const QString SettingsKey = QStringLiteral("Startup/Database");

} // namespace

frmSelectDatabase::frmSelectDatabase(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelectDatabase"));
    setWindowTitle(QStringLiteral("EKZ Annual Survey 2012 (Orvanthe)"));

    Image1 = PictureLabel(BannerPicture(), QStringLiteral("Image1"), this);

    Frame2 = NamedGroupBox(QString(), QStringLiteral("Frame2"), this);
    Label3 = WrappedLabel(QStringLiteral("This survey capture tool is for the 2012 EKZ ANNUAL SURVEY for public colleges. "
                                         "The survey data must be captured for the full year from 1 January to 15 October "
                                         "2012. Colleges have one full month from 16 October to 16 November to complete the "
                                         "survey and return their data."),
                          QStringLiteral("Label3"), Frame2);
    SetBold(Label3);
    (new QVBoxLayout(Frame2))->addWidget(Label3);

    Frame1 = NamedGroupBox(QStringLiteral("Select a database"), QStringLiteral("Frame1"), this);
    chkExisting = NamedCheckBox(QStringLiteral("Use an Existing Database"), QStringLiteral("chkExisting"), Frame1);
    chkNew = NamedCheckBox(QStringLiteral("Start a New Database "), QStringLiteral("chkNew"), Frame1);
    Label1 = WrappedLabel(QStringLiteral("Do not start a new database if you have already started a database for 2012"),
                          QStringLiteral("Label1"), Frame1);
    SetBold(Label1);
    SetTextColour(Label1, DarkRed);
    Label2 = WrappedLabel(QStringLiteral("If the database is placed on a network drive and is not in the default path on "
                                         "the local computer, then use the option below to browse for the database."),
                          QStringLiteral("Label2"), Frame1);
    chNetwork = NamedCheckBox(QStringLiteral("Use database over the network"), QStringLiteral("chNetwork"), Frame1);
    cmdBrowse = NamedButton(QStringLiteral("Browse for database"), QStringLiteral("cmdBrowse"), Frame1);
    txtpath = NamedTextBox(QStringLiteral("txtpath"), Frame1);
    txtpath->setReadOnly(true);
    SpeakAs(txtpath, QStringLiteral("Database path"));
    Frame5 = NamedGroupBox(QStringLiteral("Select your 2012 College/ Campus Database"), QStringLiteral("Frame5"), Frame1);
    lstFiles = new QListWidget(Frame5);
    NameControl(lstFiles, QStringLiteral("lstFiles"));
    SpeakAs(lstFiles, Frame5->title());  // the frame's title names the list
    lstFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    // Five names show before the list scrolls.
    lstFiles->addItem(QStringLiteral("Data2012"));
    lstFiles->setFixedHeight(5 * lstFiles->sizeHintForRow(0) + 2 * lstFiles->frameWidth());
    lstFiles->clear();
    // Its room is kept while it is hidden: showing it moves nothing.
    QSizePolicy keepRoom = lstFiles->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lstFiles->setSizePolicy(keepRoom);
    // Shown once "Use an Existing Database" is ticked.
    lstFiles->hide();
    (new QVBoxLayout(Frame5))->addWidget(lstFiles);
    cmdContinue = NamedButton(QStringLiteral("Continue"), QStringLiteral("cmdContinue"), Frame1);
    SetBackColour(cmdContinue, ButtonFaceColour);

    auto* options = new QVBoxLayout;
    options->addWidget(chkExisting);
    options->addWidget(chkNew);
    options->addWidget(Label1);
    options->addStretch();
    auto* frame1 = new QGridLayout(Frame1);
    frame1->addLayout(options, 0, 0);
    frame1->addWidget(Frame5, 0, 1);
    frame1->addWidget(Label2, 1, 0, 1, 2);
    auto* network = new QHBoxLayout;
    network->addWidget(chNetwork);
    network->addWidget(cmdBrowse);
    network->addWidget(txtpath, 1);
    frame1->addLayout(network, 2, 0, 1, 2);
    auto* next = new QHBoxLayout;
    next->addStretch();
    next->addWidget(cmdContinue);
    frame1->addLayout(next, 3, 0, 1, 2);
    frame1->setColumnStretch(1, 1);

    cmdAbout = NamedButton(QStringLiteral("Disclaimer"), QStringLiteral("cmdAbout"), this);
    cmdExit = NamedButton(QStringLiteral("Exit "), QStringLiteral("cmdExit"), this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdAbout);
    bottom->addStretch();
    bottom->addWidget(cmdExit);

    auto* page = new QVBoxLayout(this);
    page->addWidget(Image1, 0, Qt::AlignHCenter);
    page->addWidget(Frame2);
    page->addWidget(Frame1, 1);
    page->addLayout(bottom);

    // Tab follows the layout: the options, the list beside them, the network
    // choice, then the buttons.
    const QList<QWidget*> tabOrder = {chkExisting, chkNew, lstFiles, chNetwork, cmdBrowse,
                                      txtpath,     cmdContinue, cmdAbout, cmdExit};
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));

    // A check box's handler runs whenever its state changes, also when
    // another handler unticks it.
    connect(chkExisting, &QCheckBox::toggled, this, [this] { chkExisting_Click(); });
    connect(chkNew, &QCheckBox::toggled, this, [this] { chkNew_Click(); });
    connect(chNetwork, &QCheckBox::toggled, this, [this] { chNetwork_Click(); });
    // Picking an entry with the mouse or the arrow keys takes it; a click
    // then moves on to Continue. Enter or a double-click on an entry
    // continues with it, as on the institution and staff lists; Enter takes
    // the entry under the cursor even when the keyboard has not picked it yet.
    connect(lstFiles, &QListWidget::itemSelectionChanged, this, [this] { lstFiles_Click(); });
    connect(lstFiles, &QListWidget::itemClicked, this, [this] { cmdContinue->setFocus(); });
    connect(lstFiles, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        if (!item)
            return;
        if (!item->isSelected())
            lstFiles->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        cmdContinue->setFocus();
        cmdContinue_Click();
    });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdContinue, &QPushButton::clicked, this, [this] { cmdContinue_Click(); });
    connect(cmdAbout, &QPushButton::clicked, this, [this] { cmdAbout_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmSelectDatabase::Form_Load()
{
    LoadDatabaseList();
    GetRegistry();
}

QString frmSelectDatabase::RememberedSetting()
{
    const QSettings settings(SettingsApplication, SettingsApplication);
    return settings.value(SettingsKey).toString();
}

void frmSelectDatabase::SetRememberedSetting(const QString& path)
{
    QSettings settings(SettingsApplication, SettingsApplication);
    settings.setValue(SettingsKey, path);
    settings.sync();
}

void frmSelectDatabase::LoadDatabaseList()
{
    const QString folder = DataFolder();
    QDir data(folder);
    if (!data.exists()) {
        QDir().mkpath(folder);
        return;  // a new folder holds no database
    }
    const QStringList files = data.entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (file.endsWith(QStringLiteral("mdb"), Qt::CaseSensitive))
            lstFiles->addItem(file.section(QLatin1Char('.'), 0, 0));
    }
}

void frmSelectDatabase::GetRegistry()
{
    txtpath->setText(RememberedSetting());
}

void frmSelectDatabase::SaveRegistry()
{
    SetRememberedSetting(mRememberedPath);
}

// Beyond the survey tables, the probe refuses the template and a damaged file
// (with the library's diagnosis) and says at once when the file can only be
// read. It reads and never writes.
bool frmSelectDatabase::IsSurveyDatabase()
{
    mRefusalSaid = false;
    if (refuseTemplate()) {
        mRefusalSaid = true;
    } else {
        OpenConnection();
        if (OpenConnectionFailure()) {
            // The open's report said what is wrong when it named a lock (the
            // file may well be a survey database), a damaged file or a folder:
            // no second box contradicts it.
            mRefusalSaid = saysWhatIsWrong(*OpenConnectionFailure());
        } else {
            try {
                for (const QString& table : ProbedTables()) {
                    Recordset probe = Db().query(QStringLiteral("Select * from ") + table);
                    probe.close();
                }
                Db().checkIntegrity();
                sayIfReadOnly();
                return true;
            } catch (const AppError& error) {
                // Met after the file opened. A lock or a damaged file is said
                // here, once, in place of the refusal; a file that opens but
                // lacks a table is simply not a survey database: the refusal
                // alone says so.
                if (saysWhatIsWrong(error)) {
                    ReportError(QStringLiteral("frmSelectDatabase"), error.description(),
                                QStringLiteral("Database Access Error"), error.number());
                    mRefusalSaid = true;
                }
            } catch (...) {
            }
        }
    }
    SetBackColour(cmdContinue, ButtonFaceColour);
    return false;
}

// The template that new databases are copied from, whatever name or link
// leads to it: opened and written, every later database would copy its figures.
bool frmSelectDatabase::refuseTemplate()
{
    if (!SameFile(gDatabasePath, TemplateDatabasePath()))
        return false;
    UserMessage(QStringLiteral("The database you have selected is the template that new databases are made from; it "
                               "cannot be used for a survey. To start a survey database, tick \"Start a New "
                               "Database\"."));
    return true;
}

void frmSelectDatabase::sayIfReadOnly()
{
    if (!Db().isReadOnly() || SameFile(gDatabasePath, mReadOnlySaid))
        return;
    mReadOnlySaid = gDatabasePath;
    UserMessage(QStringLiteral("The database you have selected can only be read: you can look at it and print it, but "
                               "nothing can be saved in it. To capture the survey, copy it to a folder where you may "
                               "save and open the copy."));
}

void frmSelectDatabase::HideDatabaseList()
{
    lstFiles->clearSelection();
    lstFiles->hide();
}

void frmSelectDatabase::chkExisting_Click()
{
    if (!chkExisting->isChecked())
        return;
    SetBackColour(cmdContinue, ButtonFaceColour);
    chkNew->setChecked(false);
    chNetwork->setChecked(false);
    lstFiles->show();
    if (lstFiles->count() == 0) {
        UserMessage(QStringLiteral("You have no existing databases on this computer."));
        chkExisting->setChecked(false);
    }
}

void frmSelectDatabase::chkNew_Click()
{
    if (chkNew->isChecked()) {
        SetBackColour(cmdContinue, UnsavedYellow);
        cmdContinue->setFocus();
        chkExisting->setChecked(false);
        chNetwork->setChecked(false);
        HideDatabaseList();
    } else {
        SetBackColour(cmdContinue, ButtonFaceColour);
    }
}

void frmSelectDatabase::chNetwork_Click()
{
    if (chNetwork->isChecked()) {
        SetBackColour(cmdContinue, UnsavedYellow);
        cmdContinue->setFocus();
        chkExisting->setChecked(false);
        chkNew->setChecked(false);
        HideDatabaseList();
    } else {
        SetBackColour(cmdContinue, ButtonFaceColour);
    }
}

void frmSelectDatabase::lstFiles_Click()
{
    const QList<QListWidgetItem*> selected = lstFiles->selectedItems();
    if (selected.isEmpty())
        return;
    SetBackColour(cmdContinue, UnsavedYellow);
    gCampusName = selected.first()->text();
}

void frmSelectDatabase::cmdBrowse_Click()
{
    try {
        const QString chosen = OpenFileDialog(DatabaseFilter(), mDialogFileName, this);
        if (!chosen.isEmpty())
            mDialogFileName = chosen;  // a cancel keeps the name the dialog had
        gDatabasePath = mDialogFileName;
        txtpath->setText(mDialogFileName);
        if (!txtpath->text().isEmpty() && !IsSurveyDatabase()) {
            if (!mRefusalSaid)
                UserMessage(QStringLiteral("The database you have selected is not the correct database."));
            txtpath->clear();
            gDatabasePath.clear();
        }
    } catch (...) {
        // ends the handler without a message
    }
}

void frmSelectDatabase::cmdContinue_Click()
{
    try {
        continueDecision();
    } catch (const AppError& e) {
        ReportError(QStringLiteral("frmSelectDatabase"), e.description(), QStringLiteral("Continue"), e.number());
    } catch (const std::exception& e) {
        ReportError(QStringLiteral("frmSelectDatabase"), QString::fromLocal8Bit(e.what()), QStringLiteral("Continue"), 0);
    }
}

void frmSelectDatabase::continueDecision()
{
    bool gone = false;  // this window has already left the screen
    if (chkNew->isChecked()) {
        // The start-up window leaves the screen while the new-database dialog
        // is up, and closes once the dialog is done.
        QPointer<frmSelectDatabase> self(this);
        hide();
        gone = true;
        const int outcome = Forms::get<frmDatabase>().exec();
        if (!self || outcome == frmDatabase::ExitProgram)
            return;  // the program is ending
    } else if (chkExisting->isChecked()) {
        const QList<QListWidgetItem*> selected = lstFiles->selectedItems();
        if (!selected.isEmpty()) {
            gDatabasePath = QDir(DataFolder()).filePath(selected.first()->text() + QStringLiteral(".mdb"));
        } else if (txtpath->text().isEmpty()) {
            UserMessage(QStringLiteral("Please select a database."));
            return;
        } else {
            gDatabasePath = txtpath->text();
            mRememberedPath = txtpath->text();
        }
        if (!probed())
            return;
    } else if (chNetwork->isChecked()) {
        gDatabasePath = txtpath->text();
        mRememberedPath = txtpath->text();
        // A network path is probed as well: the template, an empty or damaged
        // file would otherwise be found out only by the pages.
        if (!gDatabasePath.isEmpty() && !probed())
            return;
    }
    // With no option ticked, a database chosen earlier with Browse is used.

    if (!gDatabasePath.isEmpty()) {
        SaveRegistry();
        Forms::show<frmSelectCollege>();
        close();
    } else {
        UserMessage(QStringLiteral("Please select a database to continue."));
        if (gone)
            close();  // after the new-database dialog: no window of the program is left
    }
}

bool frmSelectDatabase::probed()
{
    if (IsSurveyDatabase())
        return true;
    if (!mRefusalSaid)
        UserMessage(QStringLiteral("The database you have selected is not an EKZ database or it no longer exists."));
    gDatabasePath.clear();
    return false;
}

void frmSelectDatabase::cmdAbout_Click()
{
    // Over this window: closing the box gives the focus back to it.
    frmAbout& about = Forms::get<frmAbout>();
    about.setParent(this, about.windowFlags());
    about.exec();
}

void frmSelectDatabase::cmdExit_Click()
{
    Forms::closeAll();
}
