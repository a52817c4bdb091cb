// The two subject pages (4.28 frmEducatorTeaching1, 4.29-4.30
// frmEducatorTeaching) driven as a user: their one subject entry, the lines
// in the database after the user's picks and keys, the months, the leave
// question and the prints.
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/print/Printer.h"
#include "shell/windows/SharedControls.h"
#include "staff/frmEducatorTeaching.h"
#include "staff/frmEducatorTeaching1.h"
#include "staff/frmSelectEducator.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

constexpr double College = 123456789;
constexpr double Campus = 987654321;
const QString Id = QStringLiteral("O'Brien 7");

const QString Teaching1 = QStringLiteral("frmEducatorTeaching1");
const QString Teaching = QStringLiteral("frmEducatorTeaching");

const QString Maths2 = QStringLiteral("012 Mathematics Level 2 NC(V)");
const QString Maths3 = QStringLiteral("013 Mathematics Level 3 NC(V)");
const QString Office2 = QStringLiteral("052 Office Practice Level 2 NC(V)");
const QString Drawing = QStringLiteral("0122 Builder's Drawing N2 Report 191");

SubjectPage* open(const QString& page, const QString& id = Id)
{
    StaffRecord::Open(page, id);
    auto* found = qobject_cast<SubjectPage*>(StaffRecord::Find(page));
    if (found && !WaitActive(found))
        qWarning("the page did not become active");
    return found;
}

void choose(SubjectPage* page, const QString& option)
{
    auto* button = page->findChild<QRadioButton*>(option);
    QVERIFY2(button, qPrintable(option));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Lists the NC(V) subjects and picks one of them.
void pickNcv(SubjectPage* page, const QString& subject)
{
    choose(page, QStringLiteral("optNCV"));
    PickFromList(page->entry->cboSubject, subject);
}

QString lineText(SubjectPage* page, int line)
{
    return page->gridSubjects->GetCellText(SubjectEntry::SubjectCol, *SubjectEntry::RowOfLine(line));
}

QString lineCode(SubjectPage* page, int line)
{
    return page->gridSubjects->GetCellText(page->entry->codeCol(), *SubjectEntry::RowOfLine(line));
}

QStringList listed(PickList* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

void removeLine(SubjectPage* page, const QString& line)
{
    page->entry->txtRow->clear();
    QTest::keyClicks(page->entry->txtRow, line);
    Click(page->entry->cmdRemove);
}

bool unsaved(SubjectPage* page)
{
    return BackColour(page->cmdSave) == UnsavedYellow;
}

QList<QVariantList> storedLines(const QString& table)
{
    return Rows(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
}

}  // namespace

class TestSubjectPages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<StaffFolder>(College, Campus);
        // Listed at the campus: a staff page saves only a listed staff member.
        InsertStaffMember(College, Campus, Id, QStringLiteral("ZULU"));
    }
    void cleanup() { mFolder.reset(); }

    // Line n is row n + 1, both ways; months c - 1 both ways; nothing
    // outside their ranges.
    void rulesBothWays()
    {
        for (int row = -1; row <= 18; ++row) {
            const std::optional<int> line = SubjectEntry::LineOfRow(row);
            QCOMPARE(line.has_value(), row >= 2 && row <= 16);
            if (line)
                QCOMPARE(SubjectEntry::RowOfLine(*line), std::optional<int>(row));
        }
        for (int line : {-1, 0, 16, 17})
            QVERIFY(!SubjectEntry::RowOfLine(line));
        for (int month = -1; month <= 14; ++month) {
            const std::optional<GridCell> cell = frmEducatorTeaching::CellForMonth({month});
            QCOMPARE(cell.has_value(), month >= 1 && month <= 12);
            if (cell)
                QCOMPARE(frmEducatorTeaching::MonthAt(*cell), Codes{month});
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("table");
        QTest::newRow("4.28") << Teaching1 << QStringLiteral("tbl_LecturerQualificationSubject");
        QTest::newRow("4.30") << Teaching << QStringLiteral("tbl_LecturerTeachingSubject");
    }
    // Nine-digit EMIS numbers and an ID with an apostrophe: the picked lines
    // with their typed figures are stored under them and come back; a line
    // without figures is stored with zeros.
    void roundTrip()
    {
        QFETCH(QString, page);
        QFETCH(QString, table);
        SubjectPage* p = open(page);
        QVERIFY(p);
        pickNcv(p, Maths2);
        QVERIFY(unsaved(p));  // entering a subject is an edit
        const int figures = p->entry->design().figureColumns.size();
        for (int i = 0; i < figures; ++i)
            TypeIntoCell(p->gridSubjects, SubjectEntry::FirstFigureCol + i, 2, QString::number(11 + i));
        choose(p, QStringLiteral("optReport191"));
        PickFromList(p->entry->cboSubject, Drawing);
        Click(p->cmdSave);
        QVERIFY(!unsaved(p));

        QVariantList first{College, Campus, 2012, Id, QStringLiteral("012")};
        QVariantList second{College, Campus, 2012, Id, QStringLiteral("0122")};
        for (int i = 0; i < figures; ++i) {
            first << 11 + i;
            second << 0;
        }
        QCOMPARE(storedLines(table), (QList<QVariantList>{first, second}));
        QCOMPARE(Rows(QStringLiteral("SELECT typeof(CollegeEmisNumber), typeof(CampusEmisNumber) FROM ") + table
                      + QStringLiteral(" LIMIT 1")),
                 (QList<QVariantList>{{QStringLiteral("integer"), QStringLiteral("integer")}}));

        p->close();
        p = open(page);
        QVERIFY(p->windowTitle().endsWith(QStringLiteral("-  ID number: ") + Id));
        QCOMPARE(lineText(p, 1), Maths2);
        QCOMPARE(lineCode(p, 1), QStringLiteral("012"));
        QCOMPARE(p->gridSubjects->GetCellText(SubjectEntry::FirstFigureCol + figures - 1, 2), QString::number(10 + figures));
        QCOMPARE(lineText(p, 2), Drawing);
        QCOMPARE(p->gridSubjects->GetCellText(SubjectEntry::FirstFigureCol, 3), QStringLiteral("0"));
        QVERIFY(lineText(p, 3).isEmpty());
        QVERIFY(!unsaved(p));
    }

    void programmeListsWithoutEntering_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::newRow("4.28 NC(V)") << Teaching1 << QStringLiteral("optNCV") << 9
                                    << QStringLiteral("042 Civil Engineering and Building Construction Level 2 NC(V)");
        QTest::newRow("4.30 Report 550") << Teaching << QStringLiteral("opt550") << 6
                                         << QStringLiteral("5501 Afrikaans Second Language HG Report 550");
    }
    // A programme lists its subjects by name and enters none of them.
    void programmeListsWithoutEntering()
    {
        QFETCH(QString, page);
        QFETCH(QString, option);
        QFETCH(int, count);
        QFETCH(QString, first);
        SubjectPage* p = open(page);
        choose(p, option);
        const QStringList texts = listed(p->entry->cboSubject);
        QCOMPARE(texts.size(), count);
        QCOMPARE(texts.first(), first);
        QVERIFY(p->entry->cboSubject->shownText().isEmpty());
        QVERIFY(lineText(p, 1).isEmpty());
        QVERIFY(!unsaved(p));
    }

    // A search lists its hits, yellow, and enters nothing; the arrow keys
    // move through the closed list without entering; Enter enters.
    void searchAndKeysEnterOnlyByChoice()
    {
        SubjectPage* p = open(Teaching1);
        SubjectEntry* e = p->entry;
        QTest::keyClicks(e->txtSearch, QStringLiteral("level 2"));
        Click(e->cmdGo);
        QCOMPARE(listed(e->cboSubject).size(), 5);
        QCOMPARE(BackColour(e->cboSubject), UnsavedYellow);
        QVERIFY(lineText(p, 1).isEmpty());

        e->cboSubject->setFocus();
        QTest::keyClick(e->cboSubject, Qt::Key_Down);
        QTest::keyClick(e->cboSubject, Qt::Key_Down);
        QCOMPARE(e->cboSubject->shownText(), QStringLiteral("022 English First Additional Language Level 2 NC(V)"));
        QVERIFY(lineText(p, 1).isEmpty());
        QVERIFY(!unsaved(p));
        QTest::keyClick(e->cboSubject, Qt::Key_Return);
        QCOMPARE(lineCode(p, 1), QStringLiteral("022"));
        QVERIFY(unsaved(p));
        QVERIFY(e->txtSearch->text().isEmpty());
        QVERIFY(BoxSeam::shown().isEmpty());

        // By code: the start of the code.
        choose(p, QStringLiteral("optCode"));
        QTest::keyClicks(e->txtSearch, QStringLiteral("01"));
        Click(e->cmdGo);
        QCOMPARE(listed(e->cboSubject).size(), 9);
        // Nothing found.
        e->txtSearch->clear();
        QTest::keyClicks(e->txtSearch, QStringLiteral("9"));
        Click(e->cmdGo);
        QCOMPARE(LastShownText(), QStringLiteral("The subject could not be located"));
        QCOMPARE(e->cboSubject->count(), 0);
        // '_' and '%' are looked for as typed, not as wildcards.
        for (const QString& wildcard : {QStringLiteral("0_"), QStringLiteral("%")}) {
            e->txtSearch->clear();
            QTest::keyClicks(e->txtSearch, wildcard);
            Click(e->cmdGo);
            QCOMPARE(e->cboSubject->count(), 0);
        }
    }

    void duplicateRefused_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("4.28") << Teaching1
                              << QStringLiteral("The subject you have selected has already been assigned as a subject.");
        QTest::newRow("4.30") << Teaching
                              << QStringLiteral(
                                     "The subject you have selected has already been assigned as a teaching subject.");
    }
    // The code decides: the same subject found again by search is refused.
    void duplicateRefused()
    {
        QFETCH(QString, page);
        QFETCH(QString, message);
        SubjectPage* p = open(page);
        pickNcv(p, Maths2);
        QStringList before = AllCellTexts(p->gridSubjects);
        choose(p, QStringLiteral("optCode"));
        QTest::keyClicks(p->entry->txtSearch, QStringLiteral("012"));
        Click(p->entry->cmdGo);
        PickFromList(p->entry->cboSubject, Maths2);
        QCOMPARE(ShownTexts(), QStringList{message});
        QCOMPARE(AllCellTexts(p->gridSubjects), before);
    }

    // Remove empties the whole line, the others stay; the next subject goes
    // into the freed line. Line numbers outside 1-15 are refused.
    void removeThenPickFillsFreedLine()
    {
        SubjectPage* p = open(Teaching);
        pickNcv(p, Maths2);
        pickNcv(p, Maths3);
        pickNcv(p, Office2);
        TypeIntoCell(p->gridSubjects, 3, 3, QStringLiteral("4"));
        Click(p->cmdSave);
        removeLine(p, QStringLiteral("2"));
        QVERIFY(unsaved(p));
        QVERIFY(p->entry->txtRow->text().isEmpty());
        for (int col = SubjectEntry::SubjectCol; col <= p->entry->codeCol(); ++col)
            QVERIFY(p->gridSubjects->GetCellText(col, 3).isEmpty());
        QCOMPARE(lineCode(p, 3), QStringLiteral("052"));
        choose(p, QStringLiteral("optReport191"));
        PickFromList(p->entry->cboSubject, Drawing);
        QCOMPARE(lineCode(p, 2), QStringLiteral("0122"));
        QCOMPARE(lineCode(p, 4), QString());

        const QStringList lines = AllCellTexts(p->gridSubjects);
        for (const QString& wrong : {QStringLiteral("0"), QStringLiteral("16"), QString()}) {
            BoxSeam::clear();
            removeLine(p, wrong);
            QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please enter a grid line number between 1 and 15 to remove.")});
        }
        QCOMPARE(AllCellTexts(p->gridSubjects), lines);
    }

    // A line removed and saved stays gone when the user comes back to the
    // page: the stored lines close up and nothing of the old last line is
    // left below them (nor printed).
    void removedLineStaysGoneOnReturn()
    {
        SubjectPage* p = open(Teaching1);
        pickNcv(p, Maths2);
        pickNcv(p, Maths3);
        pickNcv(p, Office2);
        Click(p->cmdSave);
        removeLine(p, QStringLiteral("2"));
        Click(p->cmdSave);
        QVERIFY(!unsaved(p));

        frmSelectEducator& list = ShowStaffList();
        QVERIFY(WaitActive(&list));
        p = open(Teaching1);
        QCOMPARE(QStringList({lineCode(p, 1), lineCode(p, 2), lineCode(p, 3)}),
                 QStringList({QStringLiteral("012"), QStringLiteral("052"), QString()}));
        QVERIFY(lineText(p, 3).isEmpty());
    }

    // More rows than lines (a code twice, a code of two subjects, a code no
    // longer listed): lines 1-15 in stored order, one per code, the caption
    // row as it was; a full page enters nothing more, silently; Save stores
    // the fifteen lines, each code once.
    void seventeenStoredRows()
    {
        Db().execute(QStringLiteral("INSERT INTO lst_Subject (SubjectCode, Description, Programme) "
                                    "VALUES ('0101', 'Engineering Science N1 (copy)', 'Report 191')"));
        const QList<QVariantList> subjects = Rows(QStringLiteral("SELECT SubjectCode FROM lst_Subject "
                                                                 "WHERE Programme <> 'Report 550' ORDER BY SubjectId"));
        QStringList codes;
        for (int i = 0; i < 17; ++i)
            codes << subjects.at(i).first().toString();
        auto store = [](const QString& code, int hours) {
            InsertSurveyRow(QStringLiteral("tbl_LecturerTeachingSubject"),
                            {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("SubjectCode"), code},
                             {QStringLiteral("TeachingHours"), hours}});
        };
        store(QStringLiteral("7777"), 1);  // not listed
        for (int i = 0; i < 17; ++i) {
            store(codes.at(i), i);
            if (i == 2)
                store(codes.at(0), 99);
        }
        SubjectPage* p = open(Teaching);
        QCOMPARE(p->gridSubjects->GetCellText(1, 1), QStringLiteral("4.30"));
        QVERIFY(p->gridSubjects->GetCellText(2, 1).startsWith(QStringLiteral("Indicate the subjects")));
        QCOMPARE(lineText(p, 1), QStringLiteral("0101 Engineering Science N1 Report 191"));
        for (int line = 1; line <= 15; ++line) {
            QCOMPARE(lineCode(p, line), codes.at(line - 1));
            QCOMPARE(p->gridSubjects->GetCellText(3, line + 1), QString::number(line - 1));
        }

        choose(p, QStringLiteral("opt550"));
        const QStringList full = AllCellTexts(p->gridSubjects);
        PickFromList(p->entry->cboSubject, QStringLiteral("5502 Biology SG Report 550"));
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(AllCellTexts(p->gridSubjects), full);

        Click(p->cmdSave);
        const QList<QVariantList> stored = Rows(QStringLiteral("SELECT SubjectCode, TeachingHours FROM "
                                                               "tbl_LecturerTeachingSubject ORDER BY rowid"));
        QCOMPARE(stored.size(), 15);
        for (int i = 0; i < 15; ++i)
            QCOMPARE(stored.at(i), (QVariantList{codes.at(i), i}));
    }

    // A subject that left the list after it was listed is not entered.
    void subjectNoLongerListed()
    {
        SubjectPage* p = open(Teaching1);
        choose(p, QStringLiteral("optNCV"));
        Db().execute(QStringLiteral("DELETE FROM lst_Subject WHERE SubjectCode = '012'"));
        PickFromList(p->entry->cboSubject, Maths2);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("The subject could not be located")});
        QVERIFY(lineText(p, 1).isEmpty());
        QVERIFY(!unsaved(p));
    }

    void linesSurviveSubjectDialog_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("4.28") << Teaching1 << QStringLiteral("cmdAddSubject");
        QTest::newRow("4.30") << Teaching << QStringLiteral("cmdSubject");
    }
    // The subject-list dialog does not reload the page: unsaved lines stay,
    // the page stays unsaved, and the programme is no longer chosen.
    void linesSurviveSubjectDialog()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        SubjectPage* p = open(page);
        pickNcv(p, Maths2);
        bool shown = false;
        WhenModal([&](QWidget* dialog) {
            shown = dialog->objectName() == QStringLiteral("frmAddSubjects");
            ClickCaption(dialog, QStringLiteral("Done"));
        });
        Click(p->findChild<QPushButton*>(button));
        QVERIFY(shown);
        QCOMPARE(lineCode(p, 1), QStringLiteral("012"));
        QVERIFY(unsaved(p));
        for (QRadioButton* option : p->entry->programmeOptions)
            QVERIFY(!option->isChecked());
    }

    // January and December come back ticked; an unticked month is deleted;
    // stored codes outside 1-12 show nowhere and go with the next Save.
    void monthsRoundTrip()
    {
        InsertSurveyRow(QStringLiteral("tbl_LecturerContactMonth"), {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("MonthCD"), 0}});
        InsertSurveyRow(QStringLiteral("tbl_LecturerContactMonth"), {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("MonthCD"), 13}});
        InsertSurveyRow(QStringLiteral("tbl_LecturerContactMonth"), {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("MonthCD"), 6}});
        auto* p = static_cast<frmEducatorTeaching*>(open(Teaching));
        GridSheet* months = p->gridmonths;
        for (int col = 2; col <= 13; ++col)
            QCOMPARE(months->GetCellText(col, 3), col == 7 ? QStringLiteral("1") : QString());
        QCOMPARE(months->GetCellText(1, 1), QStringLiteral("4.29"));
        QCOMPARE(months->GetCellText(13, 2), QStringLiteral("Dec"));
        ClickCell(months, 2, 3);
        ClickCell(months, 13, 3);
        QVERIFY(unsaved(p));
        Click(p->cmdSave);
        QCOMPARE(Rows(QStringLiteral("SELECT MonthCD FROM tbl_LecturerContactMonth WHERE IDNumber = ? ORDER BY MonthCD"), {Id}),
                 (QList<QVariantList>{{1}, {6}, {12}}));
        ClickCell(months, 7, 3);
        Click(p->cmdSave);
        p->close();
        p = static_cast<frmEducatorTeaching*>(open(Teaching));
        QCOMPARE(p->gridmonths->GetCellText(2, 3), QStringLiteral("1"));
        QCOMPARE(p->gridmonths->GetCellText(7, 3), QString());
        QCOMPARE(p->gridmonths->GetCellText(13, 3), QStringLiteral("1"));
    }

    // Months and subjects are one Save: when the subjects cannot be written
    // the months stay as they were, the failure is reported and the page
    // stays unsaved.
    void monthsAndSubjectsAllOrNothing()
    {
        InsertSurveyRow(QStringLiteral("tbl_LecturerContactMonth"), {{QStringLiteral("IDNumber"), Id}, {QStringLiteral("MonthCD"), 5}});
        auto* p = static_cast<frmEducatorTeaching*>(open(Teaching));
        ClickCell(p->gridmonths, 2, 3);
        pickNcv(p, Maths2);
        Db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tbl_LecturerTeachingSubject "
                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Click(p->cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().first().text.contains(QStringLiteral("Save Routine")));
        QVERIFY(unsaved(p));
        QCOMPARE(Rows(QStringLiteral("SELECT MonthCD FROM tbl_LecturerContactMonth")), (QList<QVariantList>{{5}}));
    }

    // Print Page: the staff header, the title and the whole grids on one page.
    void printPage()
    {
        auto* p = static_cast<frmEducatorTeaching*>(open(Teaching));
        ClickCell(p->gridmonths, 4, 3);
        pickNcv(p, Maths2);
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("page-%1.pdf")));
        Click(p->cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QString text;
        QVERIFY(OnePrintedPage(&text));
        QVERIFY(text.contains(QStringLiteral("Campus EMIS NUMBER: 987654321 Staff ID: O'Brien 7")));
        QVERIFY(text.contains(QStringLiteral("Lecturer Teaching Details")));
        QVERIFY(text.contains(QStringLiteral("4.29")));
        QVERIFY(text.contains(QStringLiteral("Dec")));
        QVERIFY(text.contains(Maths2));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b15\\b"))));
    }

private:
    std::unique_ptr<StaffFolder> mFolder;
};

QTEST_MAIN(TestSubjectPages)
#include "tst_subjectpages.moc"
