/*
 * Asks for a college or campus name and creates a new database for it. It copies the template
 * database into the data folder as the name plus ".mdb". OK checks the steps in order: the name is
 * not blank, the data folder exists or can be made, the name is usable and stays inside the
 * folder, and no entry of that name exists yet. It then checks that the template exists, copies
 * it, makes the copy owner-writable and records its path before accepting. A refused name is
 * cleared and refocused, while file failures go to ReportError with a run-time error number. Exit
 * ends the box with ExitProgram and closes every form.
 */
#include "shell/windows/frmDatabase.h"

#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/Settings.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Location and Routine tell each ReportError where the failure happened.
const QString Location = QStringLiteral("frmDatabase");
const QString Routine = QStringLiteral("Create Database");
// Run-time error numbers of file operations.
constexpr double FileNotFound = 53;
constexpr double PathFileAccessError = 75;

// Blanks (and only blanks) removed at both ends.
QString trimBlanks(const QString& text)
{
    // Only the space character is removed, so tabs stay. "  Main  " becomes "Main", and a text of
    // spaces alone becomes empty.
    qsizetype first = 0, last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace

frmDatabase::frmDatabase(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDatabase"));
    setWindowTitle(QStringLiteral("Create New Database"));
    setModal(true);

    Label1 = NamedLabel(QStringLiteral("Name of College/Campus"), QStringLiteral("Label1"), this);
    txtDatabaseName = NamedTextBox(QStringLiteral("txtDatabaseName"), this);
    // A name of at most 30 characters gives a file name of at most 34 characters with ".mdb".
    txtDatabaseName->setMaxLength(30);
    txtDatabaseName->setToolTip(QStringLiteral("Enter the database name."));
    txtDatabaseName->setMinimumWidth(260);
    Label1->setBuddy(txtDatabaseName);

    cmdOk = NamedButton(QStringLiteral("OK"), QStringLiteral("cmdOk"), this);
    cmdOk->setDefault(true);  // Enter in the name box creates the database
    // Enter on a focused Exit presses Exit, not OK.
    cmdCancel = NamedButton(QStringLiteral("Exit"), QStringLiteral("cmdCancel"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtDatabaseName, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 2, 0);

    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

bool frmDatabase::IsUsableName(const QString& name)
{
    // A dot is refused too: the start-up list shows a database by the part of
    // its name before the first dot, so "St. Mary" could never be opened there.
    if (name.isEmpty() || name.contains(QLatin1Char('.')))
        return false;
    // A name is refused if it holds a character below 0x20, DEL, any Unicode control character or
    // one of these characters.
    static const QString forbidden = QStringLiteral("/\\<>:\"|?*");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Control)
            return false;
        if (forbidden.contains(c))
            return false;
    }
    // Device names that a Windows file system does not take as file names.
    static const QStringList devices = {
        QStringLiteral("CON"),  QStringLiteral("PRN"),  QStringLiteral("AUX"),  QStringLiteral("NUL"),
        QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
        QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"), QStringLiteral("COM8"),
        QStringLiteral("COM9"), QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"),
        QStringLiteral("LPT4"), QStringLiteral("LPT5"), QStringLiteral("LPT6"), QStringLiteral("LPT7"),
        QStringLiteral("LPT8"), QStringLiteral("LPT9")};
    // The name is trimmed and compared ignoring case: "con" and "Lpt1" are refused, while
    // "Console" passes.
    if (devices.contains(name.trimmed(), Qt::CaseInsensitive))
        return false;
    return true;
}

// The file system is asked directly first. The name is then compared, ignoring case, with every
// entry, hidden and system ones included. So "main.mdb" counts as existing beside "MAIN.MDB" even
// where names are case-sensitive.
bool frmDatabase::ExistsInDataFolder(const QString& fileName)
{
    const QDir data(DataFolder());
    if (data.exists(fileName))
        return true;
    const QStringList entries =
        data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return entries.contains(fileName, Qt::CaseInsensitive);
}

bool frmDatabase::ValidateDatabaseName()
{
    // A name of spaces alone is caught here. A name holding a tab passes this check but
    // IsUsableName refuses it.
    if (trimBlanks(txtDatabaseName->text()).isEmpty()) {
        PlainMessage(QStringLiteral("Please enter a Database name."));
        txtDatabaseName->setFocus();
        return false;
    }
    return true;
}

void frmDatabase::cmdOK_Click()
{
    // The campus name keeps the text as typed, blanks included.
    gCampusName = txtDatabaseName->text();
    if (!ValidateDatabaseName())
        return;
    const QString name = trimBlanks(txtDatabaseName->text());

    // The data folder, created when missing; a failure is reported at once.
    const QString dataFolder = DataFolder();
    // mkpath also creates any missing parent folders.
    if (!QDir(dataFolder).exists() && !QDir().mkpath(dataFolder)) {
        ReportError(Location, QStringLiteral("The data folder could not be created: ") + QDir::toNativeSeparators(dataFolder),
                    Routine, PathFileAccessError);
        return;
    }

    const QString fileName = name + QStringLiteral(".mdb");
    const QString target = QDir(dataFolder).filePath(fileName);
    // Never anywhere but directly inside the data folder.
    const bool inDataFolder =
        QDir::cleanPath(QFileInfo(target).absolutePath()) == QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    if (!IsUsableName(name) || !inDataFolder) {
        refuseName(QStringLiteral("This name cannot be used for a database. Please supply another name."));
        return;
    }
    if (ExistsInDataFolder(fileName)) {
        refuseName(QStringLiteral("This database name already exists. Please supply another name."));
        return;
    }

    const QString templatePath = TemplateDatabasePath();
    // isFile means a folder at the template path also counts as missing.
    if (!QFileInfo(templatePath).isFile()) {
        ReportError(Location, QStringLiteral("The template database could not be found: ") + QDir::toNativeSeparators(templatePath),
                    Routine, FileNotFound);
        return;
    }
    QFile source(templatePath);
    // QFile::copy never overwrites: a file that appeared meanwhile fails the copy.
    if (!source.copy(target)) {
        ReportError(Location,
                    QStringLiteral("The template database could not be copied to ") + QDir::toNativeSeparators(target)
                        + QStringLiteral(": ") + source.errorString(),
                    Routine, PathFileAccessError);
        return;
    }
    // The copy takes the template's permissions; an installed template may be read-only.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::ReadOwner | QFile::WriteOwner);

    // The path is set only after a successful copy, so the caller finds it once the box returns
    // accepted.
    gDatabasePath = target;
    accept();
}

// Each refusal shows its message, empties the name and puts the focus back for a new try.
void frmDatabase::refuseName(const QString& message)
{
    UserMessage(message);
    txtDatabaseName->clear();
    txtDatabaseName->setFocus();
}

void frmDatabase::cmdCancel_Click()
{
    // The box ends with the ExitProgram result, and then every form is closed.
    done(ExitProgram);
    Forms::closeAll();
}
