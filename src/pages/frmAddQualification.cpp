/*
 * A modal dialog that adds one row to lst_OccupationalQualification. A pick in the field list, a
 * key typed into the ID or title, or a level chosen from the level list each turns cmdSave yellow.
 * cmdSave_Click checks the field, title, ID and level in that order and refuses the first one that
 * is missing, with a message and the focus on its control. It then looks the ID up and inserts
 * only when the ID is new. A successful insert closes the window, which then deletes itself;
 * Cancel hands cmdSave to LeavePageGuard.
 */
#include "pages/frmAddQualification.h"

#include "shell/modules/AppError.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"
#include "shell/windows/Controls.h"
#include "shell/windows/SharedControls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The location passed to ReportError when a save fails.
const QString Location = QStringLiteral("frmAddQualification");
}

const QVector<QPair<int, QString>>& frmAddQualification::Fields()
{
    // Built once, on first use; each code from 1 to 12 is what cboField gives back as its picked
    // item, and what is stored as NQFField.
    static const QVector<QPair<int, QString>> fields{
        {1, QStringLiteral("1 = Agriculture and Nature Conservation")},
        {2, QStringLiteral("2 = Culture and Arts")},
        {3, QStringLiteral("3 = Business, Commerce and Management Studies")},
        {4, QStringLiteral("4 = Communicaiton Studies and Language")},
        {5, QStringLiteral("5 = Education, Training and Development")},
        {6, QStringLiteral("6 = Manufacturing, Engineering and Technology")},
        {7, QStringLiteral("7 = Human and Social Studies")},
        {8, QStringLiteral("8 = Law, Military Science and Security")},
        {9, QStringLiteral("9 = Health Sciences and Social Services")},
        {10, QStringLiteral("10= Physical, Mathematical, Computer and Life Sciences")},
        {11, QStringLiteral("11= Services")},
        {12, QStringLiteral("12= Physical Planning and Construction")},
    };
    return fields;
}

int frmAddQualification::NqfIdOf(const QString& text)
{
    // Only the surrounding blanks are dropped: "12 34" or "-5" fails the digit check and gives 0,
    // and so do "0" and "00000000". At most eight digits keep toInt within int: 99999999 fits.
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits.size() > 8)
        return 0;
    for (QChar ch : digits)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
    return digits.toInt();
}

frmAddQualification::frmAddQualification(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAddQualification"));
    setWindowTitle(QStringLiteral("Add an NQF Qualification"));
    setWindowModality(Qt::ApplicationModal);
    // The dialog is freed once it closes, either after a save or when the window is shut.
    setAttribute(Qt::WA_DeleteOnClose);

    Frame1 = NamedGroupBox(QString(), QStringLiteral("Frame1"), this);
    auto label = [this](const char* text, const char* name, QWidget* buddy) {
        QLabel* l = NamedLabel(QString::fromLatin1(text), QString::fromLatin1(name), Frame1);
        l->setBuddy(buddy);
        return l;
    };
    cboField = new PickList(QStringLiteral("cboField"), Frame1);
    // Each entry carries its numeric code, which cmdSave_Click reads back through pickedItem.
    for (const auto& [code, text] : Fields())
        cboField->addEntry(text, code);
    Label1 = label("Select the NQF Field:", "Label1", cboField);

    txtNQFID = NamedTextBox(QStringLiteral("txtNQFID"), Frame1);
    // Matches NqfIdOf's limit of eight digits.
    txtNQFID->setMaxLength(8);
    Label2 = label("Enter the NQF ID of the qualification:", "Label2", txtNQFID);

    txtTitle = NamedTextBox(QStringLiteral("txtTitle"), Frame1);
    txtTitle->setMaxLength(300);
    txtTitle->setMinimumWidth(360);
    Label3 = label("Enter the title of the qualification:", "Label3", txtTitle);

    cboLevel = new QComboBox(Frame1);
    // Leaving the edit part with a typed text that reads like a level makes
    // the box choose that level and report it as activated: that is typing,
    // not a choice from the list. The edit part's own signal brackets the
    // box's handling of it (connected before the box connects, and after).
    auto* levelText = new QLineEdit;
    connect(levelText, &QLineEdit::editingFinished, this, [this] { mLevelTyped = true; });
    cboLevel->setLineEdit(levelText);
    // Cleared again once the box has handled the edit, so a later pick from the list counts as a
    // choice.
    connect(levelText, &QLineEdit::editingFinished, this, [this] { mLevelTyped = false; });
    NameControl(cboLevel, QStringLiteral("cboLevel"));
    // Typed text is never added to the list, and no completer offers entries while typing.
    cboLevel->setInsertPolicy(QComboBox::NoInsert);
    cboLevel->setCompleter(nullptr);
    cboLevel->addItems({QStringLiteral("Level 2"), QStringLiteral("Level 3"), QStringLiteral("Level 4")});
    // Starts with no level chosen, so mLevel stays empty until an entry is activated from the
    // list.
    cboLevel->setCurrentIndex(-1);
    Label4 = label("Select the Level of the qualification:", "Label4", cboLevel);
    SpeakAs(levelText, LabelText(cboLevel));  // the edit part holds the focus

    cmdSave = NamedButton(QStringLiteral("Save Data"), QStringLiteral("cmdSave"), Frame1);
    DescribeUnsavedFlag(cmdSave);
    cmdCancel = NamedButton(QStringLiteral("Cancel"), QStringLiteral("cmdCancel"), Frame1);
    // The button-face colour is the saved state; MarkUnsaved turns it yellow.
    SetBackColour(cmdSave, ButtonFaceColour);

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cboField, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtNQFID, 1, 1, Qt::AlignLeft);
    grid->addWidget(Label3, 2, 0);
    grid->addWidget(txtTitle, 2, 1);
    grid->addWidget(Label4, 3, 0);
    grid->addWidget(cboLevel, 3, 1, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 4, 0, 1, 2);
    auto* root = new QVBoxLayout(this);
    root->addWidget(Frame1);

    connect(cboField, &PickList::picked, this, [this] { MarkUnsaved(); });
    // Only a level chosen from the list counts, not text typed into the box.
    connect(cboLevel, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        // itemText gives an empty text for an index outside the list, and such an index is
        // ignored.
        const QString text = cboLevel->itemText(index);
        if (!text.isEmpty() && !mLevelTyped) {
            mLevel = text;
            MarkUnsaved();
        }
    });
    // Key presses in the two edits pass through eventFilter before the edits handle them.
    txtNQFID->installEventFilter(this);
    txtTitle->installEventFilter(this);
    connect(cmdSave, &QPushButton::clicked, this, &frmAddQualification::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddQualification::cmdCancel_Click);

    OpenConnection();
}

bool frmAddQualification::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == txtNQFID || watched == txtTitle) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Tab and Backtab only move the focus; any other key, arrows included, counts as an edit.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            MarkUnsaved();
    }
    // The base returns false, so the key is not filtered out and the edit still receives it.
    return QWidget::eventFilter(watched, event);
}

void frmAddQualification::MarkUnsaved()
{
    SetBackColour(cmdSave, UnsavedYellow);
}

bool frmAddQualification::refuse(const QString& message, QWidget* control)
{
    UserMessage(message);
    control->setFocus();
    return false;
}

void frmAddQualification::cmdSave_Click()
{
    const QVariant picked = cboField->pickedItem();
    // With nothing picked, the QVariant is invalid, so field is 0 and is refused below.
    const int field = picked.isValid() ? picked.toInt() : 0;
    const QString title = txtTitle->text();
    const int id = NqfIdOf(txtNQFID->text());
    if (field == 0)
        return void(refuse(QStringLiteral("You must select the NQF field"), cboField));
    if (title.isEmpty())
        return void(refuse(QStringLiteral("You must enter the qualification title"), txtTitle));
    if (id == 0)
        return void(refuse(QStringLiteral("You must enter the NQF ID number"), txtNQFID));
    if (mLevel.isEmpty())
        return void(refuse(QStringLiteral("You must enter the qualification level"), cboLevel));

    try {
        // Opened again, in case the connection has been closed since the dialog opened.
        OpenConnection();
        Recordset rs = Db().query(QStringLiteral("SELECT NQFID, QualificationTitle FROM lst_OccupationalQualification "
                                                 "WHERE NQFID = ?"),
                                  {id});
        // An ID already in the list is refused: the stored title is named in the message, and the
        // ID box is emptied for a new number.
        if (!rs.eof()) {
            const QString stored = TextFromValue(rs.field(QStringLiteral("QualificationTitle")));
            rs.close();
            UserMessage(QStringLiteral("Please enter a new NQFID as the ID already exists for the qualification ")
                        + stored);
            txtNQFID->clear();
            txtNQFID->setFocus();
            return;
        }
        rs.close();
        // The parameters bind in column order: the field code, the ID, the title, and the chosen
        // level's text, such as "Level 3".
        Db().execute(QStringLiteral("INSERT INTO lst_OccupationalQualification "
                                    "(NQFField, NQFID, QualificationTitle, NQFLevel) VALUES (?, ?, ?, ?)"),
                     {field, id, title, mLevel});
    } catch (const AppError& error) {
        // Database errors carry their own number; any other exception is reported with 0. Either
        // way the dialog stays open with what was entered.
        ReportError(Location, error.description(), QStringLiteral("Save Data Routine"), error.number());
        return;
    } catch (const std::exception& error) {
        ReportError(Location, QString::fromLocal8Bit(error.what()), QStringLiteral("Save Data Routine"), 0);
        return;
    }
    // Reached only after the insert succeeds.
    close();
}

void frmAddQualification::cmdCancel_Click()
{
    // cmdSave is the unsaved flag here, and its colour shows whether there are edits that were not
    // saved.
    LeavePageGuard(cmdSave, this);
}
