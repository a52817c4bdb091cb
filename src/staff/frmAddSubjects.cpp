/*
 * Runs the subject-list dialog: a details frame adds one subject to lst_Subject, and five filter
 * options or a code or name search refill a locked three-column grid from the same table. The
 * constructor builds the controls and ends by listing every subject. Every refill goes through
 * GetSubjectList with a Filter value, which empties the grid, queries and writes one grid row per
 * subject. A save checks the code and inserts in one transaction, then lists all subjects again
 * and empties the details.
 */
#include "staff/frmAddSubjects.h"

#include "shell/modules/modGeneral.h"

#include "shell/grid/GridSheet.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Controls.h"
#include "shell/windows/ListWindow.h"
#include "shell/windows/SharedControls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

namespace {

const QString Location = QStringLiteral("frmAddSubjects");
const QString GetSubjectRoutine = QStringLiteral("Get Subject Routine");
const QString SaveSubjectRoutine = QStringLiteral("CheckDuplicationBeforeSave Routine");

SheetLayout subjectListLayout()
{
    // Three columns and one starting row; GetSubjectList resizes the rows to each result.
    SheetLayout L(3, 1);
    L.tableCaption(QStringLiteral("Subject List"));
    L.sheet().textCell(60).locked();
    L.columnCaptions({QStringLiteral("Subject Code"), QStringLiteral("Subject Name"), QStringLiteral("Programme")});
    L.colWidths(1, {11.88, 25.25, 11.25});
    L.sortable();
    return L;
}

}  // namespace

QString frmAddSubjects::TransformFilters(int filter)
{
    // Only 1 to 4 name a programme; ShowAll, the searches and any other value give an empty text,
    // so it serves only the programme filters.
    switch (filter) {
    case Report191:
        return QStringLiteral("Report 191");
    case Nsc:
        return QStringLiteral("NSC");
    case Ncv:
        return QStringLiteral("NC(V)");
    case Report550:
        return QStringLiteral("Report 550");
    default:
        return {};
    }
}

frmAddSubjects::frmAddSubjects(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddSubjects"));
    setWindowTitle(QStringLiteral("Maintain Subject list"));
    setModal(true);

    // The new subject.
    fraSubjectDetails = NamedGroupBox(QStringLiteral("Subject Details"), QStringLiteral("fraSubjectDetails"), this);
    txtSubjectName = NamedTextBox(QStringLiteral("txtSubjectName"), fraSubjectDetails);
    txtSubjectName->setMinimumWidth(300);
    lblSubjectName = NamedLabel(QStringLiteral("Name of Subject"), QStringLiteral("lblSubjectName"), fraSubjectDetails);
    // Backspace is discarded in the code box; Delete and a selection correct it.
    txtSubjectCode = new DigitsBox(QStringLiteral("txtSubjectCode"), 0, fraSubjectDetails,
                                   DigitsBox::Backspace::Discarded);
    lblSubjectCode = NamedLabel(QStringLiteral("Subject Code"), QStringLiteral("lblSubjectCode"), fraSubjectDetails);
    cboProgramme = new PickList(QStringLiteral("cboProgramme"), fraSubjectDetails);
    // These item numbers run in a different order from the Filter values (NC(V) is item 2 here,
    // Ncv is 3); only the shown text is stored, so the two orders need not agree.
    int item = 1;
    for (const char* programme : {"Report 191", "NC(V)", "NSC", "Report 550"})
        cboProgramme->addEntry(QString::fromLatin1(programme), item++);
    // Starts with no programme shown, which the save check reads as not yet chosen.
    cboProgramme->clearShownText();
    lblProgramme = NamedLabel(QStringLiteral("Programme"), QStringLiteral("lblProgramme"), fraSubjectDetails);
    cmdSaveSubject = NamedButton(QStringLiteral("SAVE Subject"), QStringLiteral("cmdSaveSubject"), fraSubjectDetails);
    DescribeUnsavedFlag(cmdSaveSubject);
    SetBackColour(cmdSaveSubject, ButtonFaceColour);
    lblSubjectName->setBuddy(txtSubjectName);
    lblSubjectCode->setBuddy(txtSubjectCode);
    lblProgramme->setBuddy(cboProgramme);
    auto* details = new QGridLayout(fraSubjectDetails);
    details->addWidget(lblSubjectName, 0, 0);
    details->addWidget(txtSubjectName, 0, 1);
    details->addWidget(lblSubjectCode, 1, 0);
    details->addWidget(txtSubjectCode, 1, 1, Qt::AlignLeft);
    details->addWidget(lblProgramme, 2, 0);
    details->addWidget(cboProgramme, 2, 1, Qt::AlignLeft);
    details->addWidget(cmdSaveSubject, 3, 1, Qt::AlignRight);

    // The programme filter.
    fraFilterSubjects = NamedGroupBox(QStringLiteral("Filter Subjects"), QStringLiteral("fraFilterSubjects"), this);
    auto* filters = new QHBoxLayout(fraFilterSubjects);
    // Slot 0 is left empty so each option's index equals its Filter value, 1 (Report 191) to 5
    // (Show All).
    optFilterSubjects.append(nullptr);
    int index = 1;
    for (const char* caption : {"Report 191", "NSC", "NC(V)", "Report 550", "Show All"}) {
        QRadioButton* option = NamedOption(QString::fromLatin1(caption),
                                           QStringLiteral("optFilterSubjects(%1)").arg(index), fraFilterSubjects);
        optFilterSubjects.append(option);
        filters->addWidget(option);
        // The captured index is the Filter value, so a click lists that programme or, for 5, every
        // subject.
        connect(option, &QRadioButton::clicked, this, [this, index] { optFilterSubjects_Click(index); });
        ++index;
    }

    // The search (its own options, apart from the filter's).
    auto* search = new QWidget(this);
    search->setObjectName(QStringLiteral("searchRow"));
    auto* searchRow = new QHBoxLayout(search);
    searchRow->setContentsMargins(0, 0, 0, 0);
    lblSearchBy = NamedLabel(QStringLiteral("Search by :"), QStringLiteral("lblSearchBy"), search);
    // Slot 0 is empty again: optSearch[1] is the code search, optSearch[2] the name search, and
    // neither is checked at first.
    optSearch = {nullptr, NamedOption(QStringLiteral("Code"), QStringLiteral("optSearch(1)"), search),
                 NamedOption(QStringLiteral("Name"), QStringLiteral("optSearch(2)"), search)};
    txtSearch = NamedTextBox(QStringLiteral("txtSearch"), search);
    lblSearchBy->setBuddy(txtSearch);
    cmdSubjects = NamedButton(QStringLiteral("GO"), QStringLiteral("cmdSubjects"), search);
    searchRow->addWidget(lblSearchBy);
    searchRow->addWidget(optSearch[1]);
    searchRow->addWidget(optSearch[2]);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSubjects);

    // The list.
    fraSubjectList = NamedGroupBox(QStringLiteral("Subject List"), QStringLiteral("fraSubjectList"), this);
    lblSortHint = NamedLabel(QStringLiteral("Click on Column Header to sort the list"), QStringLiteral("lblSortHint"),
                             fraSubjectList);
    gridSubjectList = new GridSheet(QStringLiteral("gridSubjectList"), fraSubjectList);
    // Display only: what a user typed over a subject would never be stored.
    gridSubjectList->applyLayout(subjectListLayout());
    gridSubjectList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSubjectList->setMinimumHeight(300);
    // Wide enough for the subjects' names.
    OpenWideEnoughFor(this, gridSubjectList);
    auto* list = new QVBoxLayout(fraSubjectList);
    list->addWidget(lblSortHint);
    list->addWidget(gridSubjectList, 1);

    cmdDone = NamedButton(QStringLiteral("Done"), QStringLiteral("cmdDone"), this);

    auto* root = new QVBoxLayout(this);
    root->addWidget(fraSubjectDetails);
    root->addWidget(fraFilterSubjects);
    root->addWidget(search);
    root->addWidget(fraSubjectList, 1);
    root->addWidget(cmdDone, 0, Qt::AlignRight);

    // Typing a name or a code is an unsaved subject; picking a programme is not.
    connect(txtSubjectName, &QLineEdit::textEdited, this, [this] { SetBackColour(cmdSaveSubject, UnsavedYellow); });
    connect(txtSubjectCode, &QLineEdit::textEdited, this, [this] { SetBackColour(cmdSaveSubject, UnsavedYellow); });
    connect(cmdSaveSubject, &QPushButton::clicked, this, [this] { cmdSaveSubject_Click(); });
    connect(cmdSubjects, &QPushButton::clicked, this, [this] { cmdSubjects_Click(); });
    // Done closes through reject, as the title-bar button does; a subject typed but not saved is
    // dropped, since each subject is stored only at its own save.
    connect(cmdDone, &QPushButton::clicked, this, [this] { reject(); });

    // Form_Load.
    ResetList();
}

void frmAddSubjects::ShowOver(QWidget* owner)
{
    // The dialog lives on the stack and exec blocks until it closes, so it is destroyed before
    // ShowOver returns.
    frmAddSubjects dialog(owner);
    dialog.exec();
}

void frmAddSubjects::ResetList()
{
    // Lists first, then checks Show All, so the option matches what the grid shows.
    GetSubjectList(ShowAll);
    optFilterSubjects[ShowAll]->setChecked(true);
}

void frmAddSubjects::GetSubjectList(int filter)
{
    try {
        // The old rows are emptied first, so a shorter result leaves no subject from the previous
        // list behind.
        gridSubjectList->ClearCells(1, 1, 3, gridSubjectList->RowCount());
        OpenConnection();
        QString where;
        QString order;
        QVariantList values;
        switch (filter) {
        case Report191:
        case Nsc:
        case Ncv:
        case Report550:
            where = QStringLiteral(" WHERE Programme LIKE ? ESCAPE '\\'");
            // The programme text goes through LikePlain, with backslash as the LIKE escape, and %
            // is added: Report 191 becomes a pattern for every Programme that begins with Report
            // 191.
            values << LikePlain(TransformFilters(filter)) + QLatin1Char('%');
            order = QStringLiteral(" ORDER BY Description");
            break;
        case ShowAll:
            order = QStringLiteral(" ORDER BY Programme, Description");
            break;
        case CodeStarts:
            where = QStringLiteral(" WHERE SubjectCode LIKE ? ESCAPE '\\'");
            // Code search: the text 12 gives the pattern 12%, codes beginning with 12; an empty
            // search text gives % and lists every subject.
            values << LikePlain(txtSearch->text()) + QLatin1Char('%');
            break;
        case NameContains:
            where = QStringLiteral(" WHERE Description LIKE ? ESCAPE '\\'");
            // Name search wraps the text in %, so it matches a Description that holds it at the
            // start, the end or in between.
            values << QLatin1Char('%') + LikePlain(txtSearch->text()) + QLatin1Char('%');
            break;
        default:
            // An unknown filter leaves the grid emptied and queries nothing.
            return;
        }
        // A search lists the subjects in the order they were added.
        if (order.isEmpty())
            order = QStringLiteral(" ORDER BY SubjectId");
        Recordset rs = Db().query(QStringLiteral("SELECT SubjectCode, Description, Programme FROM lst_Subject") + where
                                      + order,
                                  values, CursorType::Static);
        // At least one row is kept, so a result without subjects shows one empty row rather than
        // none.
        gridSubjectList->RowCount(qMax(1, rs.recordCount()));
        // The first record goes to row 1, with its code in column 1, its description in 2 and its
        // programme in 3.
        for (int row = 1; !rs.eof(); ++row, rs.moveNext()) {
            gridSubjectList->SetCellText(1, row, TextFromValue(rs.field(QStringLiteral("SubjectCode"))));
            gridSubjectList->SetCellText(2, row, TextFromValue(rs.field(QStringLiteral("Description"))));
            gridSubjectList->SetCellText(3, row, TextFromValue(rs.field(QStringLiteral("Programme"))));
        }
        rs.close();
    } catch (const std::exception& error) {
        // A failure in the clear, the connection or the query is reported under this dialog's name
        // and the list routine; the grid keeps whatever it held at that point.
        ReportError(Location, error, GetSubjectRoutine);
    }
}

void frmAddSubjects::optFilterSubjects_Click(int index)
{
    GetSubjectList(index);
}

void frmAddSubjects::cmdSubjects_Click()
{
    // With neither search option checked, GO does nothing.
    if (optSearch[1]->isChecked())
        GetSubjectList(CodeStarts);
    else if (optSearch[2]->isChecked())
        GetSubjectList(NameContains);
}

void frmAddSubjects::cmdSaveSubject_Click()
{
    // All three details are needed: an empty name, code or shown programme stops here before any
    // database work.
    if (txtSubjectName->text().isEmpty() || txtSubjectCode->text().isEmpty() || cboProgramme->shownText().isEmpty()) {
        // What was typed stays, and so does the unsaved colour.
        UserMessage(QStringLiteral("Please complete all subject details before saving."));
        return;
    }
    if (CheckDuplicationBeforeSave() == Added::Failed) {
        // Reported; the subject stays typed in, unsaved, to try again.
        SetBackColour(cmdSaveSubject, UnsavedYellow);
        return;
    }
    SetBackColour(cmdSaveSubject, ButtonFaceColour);
    // Reached on Yes and on DuplicateCode: either way the list goes back to Show All, so a new
    // subject can be seen, and the details are emptied.
    ResetList();
    ClearFields();
}

frmAddSubjects::Added frmAddSubjects::CheckDuplicationBeforeSave()
{
    bool duplicate = false;
    try {
        OpenConnection();
        // The check and the insert in one transaction: no second row of the
        // code can slip in between them.
        Transaction tx(Db());
        const QString code = txtSubjectCode->text();
        // The code is matched by exact equality; eof means no row holds it yet.
        duplicate = !Db().query(QStringLiteral("SELECT SubjectCode FROM lst_Subject WHERE SubjectCode = ?"), {code})
                         .eof();
        if (!duplicate) {
            Db().execute(QStringLiteral("INSERT INTO lst_Subject (SubjectCode, Description, Programme) VALUES (?, ?, ?)"),
                         {code, txtSubjectName->text(), cboProgramme->shownText()});
            // Commit is reached only after the insert ran; on a duplicate or an exception the
            // transaction ends without it.
            tx.commit();
        }
    } catch (const std::exception& error) {
        ReportError(Location, error, SaveSubjectRoutine);
        // Failed covers connection, query and insert errors, reported here; the caller leaves the
        // typed subject in place.
        return Added::Failed;
    }
    if (!duplicate)
        return Added::Yes;
    // The message comes after the transaction's scope has closed; only the code box is emptied
    // here.
    UserMessage(QStringLiteral("This subject code already exists and cannot be used again."));
    txtSubjectCode->clear();
    return Added::DuplicateCode;
}

void frmAddSubjects::ClearFields()
{
    txtSubjectName->clear();
    txtSubjectCode->clear();
    // The programme goes back to no shown text, the state the save check reads as not chosen.
    cboProgramme->clearShownText();
}
