// The subject-list dialog driven as a user: adding a subject with its checks,
// the programme filter, the searches, sorting by a column caption, Done.
#include "PageTestSupport.h"
#include "ShellWindowsSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/SharedControls.h"
#include "staff/frmAddSubjects.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

using Subject = QStringList;  // code, name, programme

// Every subject in lst_Subject as code, name and programme. The where text is appended to the
// SELECT as it stands, so it must begin with a space, as in " WHERE ..." or " ORDER BY ...". The
// values bind its placeholders in order. With no ORDER BY, the rows come in whatever order the
// database returns them.
QList<Subject> stored(const QString& where = QString(), const QVariantList& values = {})
{
    QList<Subject> subjects;
    for (const QVariantList& row :
         Rows(QStringLiteral("SELECT SubjectCode, Description, Programme FROM lst_Subject") + where, values))
        subjects << Subject{row.at(0).toString(), row.at(1).toString(), row.at(2).toString()};
    return subjects;
}

// The rows the list shows (a row with nothing in it is no subject).
QList<Subject> listed(const frmAddSubjects& dialog)
{
    QList<Subject> subjects;
    // Grid rows and columns count from 1. Columns 1 to 3 hold code, name and programme, the same
    // order that stored() gives, so the two lists compare field by field.
    for (int row = 1; row <= dialog.gridSubjectList->RowCount(); ++row) {
        const Subject subject{dialog.gridSubjectList->GetCellText(1, row), dialog.gridSubjectList->GetCellText(2, row),
                              dialog.gridSubjectList->GetCellText(3, row)};
        // A list with no subjects still shows one blank row. Joining its three cells gives an
        // empty string, so that row is skipped here. The search test's RowCount check relies on
        // that blank row.
        if (subject.join(QString()).isEmpty())
            continue;
        subjects << subject;
    }
    return subjects;
}

// Takes the list by value and sorts the copy. QStringList compares element by element, so subjects
// order by code, then name, then programme. It is used wherever the grid's order is not what is
// under test.
QList<Subject> sorted(QList<Subject> subjects)
{
    std::sort(subjects.begin(), subjects.end());
    return subjects;
}

// Name first, then code, each typed key by key so the dialog's key handling sees every character.
// An empty programme leaves the combo untouched, which is how incompleteDetails leaves the
// programme out.
void typeSubject(frmAddSubjects& dialog, const QString& name, const QString& code, const QString& programme)
{
    QTest::keyClicks(dialog.txtSubjectName, name);
    QTest::keyClicks(dialog.txtSubjectCode, code);
    if (!programme.isEmpty())
        PickFromList(dialog.cboProgramme, programme);
}

// Clicks the middle of column col's caption. Grid columns count from 1 and header sections from 0,
// hence col - 1. The header needs its geometry, so sortThenFilterKeepsRows waits for the dialog to
// be exposed first.
void clickCaption(GridSheet* grid, int col)
{
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2,
                             header->height() / 2));
}

// True when name, code and the programme's shown text are all empty, which is the state expected
// after a save or a refusal.
bool fieldsEmpty(const frmAddSubjects& dialog)
{
    return dialog.txtSubjectName->text().isEmpty() && dialog.txtSubjectCode->text().isEmpty()
           && dialog.cboProgramme->shownText().isEmpty();
}

}  // namespace

class TestAddSubjects : public QObject {
    Q_OBJECT
private slots:
    // Clears the recorded message boxes before each test, so ShownTexts() holds only the current
    // test's messages.
    void init() { BoxSeam::clear(); }

    // "12" is refused while "12" is stored; "012" is another code. A refusal
    // empties the code box and then resets the list and the fields as a save does.
    void duplicateCode()
    {
        TestFolder folder;
        folder.open(folder.newDatabase());
        // Leaves subject 12 as the only stored subject, so the duplicate is the one known row.
        Db().execute(QStringLiteral("DELETE FROM lst_Subject WHERE SubjectCode <> '12'"));
        frmAddSubjects dialog;
        dialog.show();

        // Choosing NSC first means the return to Show All after the refusal can be seen.
        dialog.optFilterSubjects[frmAddSubjects::Nsc]->click();
        typeSubject(dialog, QStringLiteral("Welding Theory N1"), QStringLiteral("12"), QStringLiteral("Report 191"));
        // Typing turns the save button yellow, the unsaved mark.
        QCOMPARE(BackColour(dialog.cmdSaveSubject), UnsavedYellow);
        Click(dialog.cmdSaveSubject);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("This subject code already exists and cannot be used again.")});
        QCOMPARE(BackColour(dialog.cmdSaveSubject), ButtonFaceColour);
        QVERIFY(fieldsEmpty(dialog));
        QVERIFY(dialog.optFilterSubjects[frmAddSubjects::ShowAll]->isChecked());
        // Compared without sorting, because only one subject remains, as the next line checks.
        QCOMPARE(listed(dialog), stored());
        QCOMPARE(stored().size(), 1);

        // Clears the first refusal so the check below sees only this save's messages.
        BoxSeam::clear();
        typeSubject(dialog, QStringLiteral("Children's Welding"), QStringLiteral("012"), QStringLiteral("Report 191"));
        Click(dialog.cmdSaveSubject);
        QVERIFY(ShownTexts().isEmpty());
        QCOMPARE(BackColour(dialog.cmdSaveSubject), ButtonFaceColour);
        QVERIFY(fieldsEmpty(dialog));
        // In text order "012" comes before "12" ('0' < '1'), so first() is the subject just saved.
        const QList<Subject> both = stored(QStringLiteral(" ORDER BY SubjectCode"));
        QCOMPARE(both.size(), 2);
        QCOMPARE(both.first(), (Subject{"012", "Children's Welding", "Report 191"}));
        QCOMPARE(sorted(listed(dialog)), sorted(both));
    }

    // Each detail missing in turn: the message, nothing stored, what was
    // typed kept and still unsaved.
    void incompleteDetails_data()
    {
        // Each row leaves exactly one of the three details empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("programme");
        QTest::newRow("no name") << "" << "4711" << "NSC";
        QTest::newRow("no code") << "Geography" << "" << "NSC";
        QTest::newRow("no programme") << "Geography" << "4711" << "";
    }
    void incompleteDetails()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, programme);
        TestFolder folder;
        folder.open(folder.newDatabase());
        const QList<Subject> before = stored();
        frmAddSubjects dialog;
        dialog.show();
        typeSubject(dialog, name, code, programme);
        Click(dialog.cmdSaveSubject);
        QCOMPARE(ShownTexts(), QStringList{QStringLiteral("Please complete all subject details before saving.")});
        // The table must match its snapshot from before the save attempt.
        QCOMPARE(stored(), before);
        QCOMPARE(dialog.txtSubjectName->text(), name);
        QCOMPARE(dialog.txtSubjectCode->text(), code);
        QCOMPARE(dialog.cboProgramme->shownText(), programme);
        QCOMPARE(BackColour(dialog.cmdSaveSubject), UnsavedYellow);
    }

    // A failed insert is reported; the subject stays typed in and unsaved.
    void failedSaveKeepsTheSubject()
    {
        TestFolder folder;
        folder.open(folder.newDatabase());
        frmAddSubjects dialog;
        dialog.show();
        typeSubject(dialog, QStringLiteral("Geography"), QStringLiteral("4711"), QStringLiteral("NSC"));
        // The trigger is created after the typing and aborts every insert into lst_Subject. The
        // save therefore fails inside the database, and what is checked is the dialog's report of
        // that failure.
        Db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON lst_Subject BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Click(dialog.cmdSaveSubject);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QVERIFY(BoxSeam::shown().at(0).text.contains(QStringLiteral("CheckDuplicationBeforeSave Routine")));
        QCOMPARE(dialog.txtSubjectName->text(), QStringLiteral("Geography"));
        QCOMPARE(dialog.txtSubjectCode->text(), QStringLiteral("4711"));
        QCOMPARE(BackColour(dialog.cmdSaveSubject), UnsavedYellow);
        QVERIFY(stored(QStringLiteral(" WHERE SubjectCode = '4711'")).isEmpty());
    }

    // Code: the start of the code; name: anywhere in the name. Apostrophes,
    // "%" and "_" are plain characters.
    void search_data()
    {
        // by indexes optSearch.
        QTest::addColumn<int>("by");  // 1 code, 2 name
        QTest::addColumn<QString>("text");
        QTest::newRow("code prefix") << 1 << "99";
        // "901" sits inside "9901" but not at its start, so a code search finds nothing.
        QTest::newRow("code inside is no match") << 1 << "901";
        // Only "9%04" starts with the text "9%". If "%" acted as a wildcard, 9901, 9902 and 9903
        // would match too.
        QTest::newRow("code percent") << 1 << "9%";
        // Only "9_05" starts with "9_". As a one-character wildcard, "_" would match all five
        // added codes.
        QTest::newRow("code underscore") << 1 << "9_";
        // The apostrophe must reach the search as a plain character. It matches "Children's
        // Rights".
        QTest::newRow("name with apostrophe") << 2 << "n's R";
        QTest::newRow("name anywhere") << 2 << "Rights";
        QTest::newRow("percent") << 2 << "%";
        QTest::newRow("underscore") << 2 << "_";
        // Every name contains the empty string, so expected holds every stored subject.
        QTest::newRow("empty lists all") << 2 << "";
        QTest::newRow("nothing found") << 2 << "zzz";
    }
    void search()
    {
        QFETCH(int, by);
        QFETCH(QString, text);
        TestFolder folder;
        folder.open(folder.newDatabase());
        // Two codes and two names carry "%" or "_", so the wildcard rows have real matches and
        // real non-matches.
        for (const Subject& s : QList<Subject>{{"9901", "Children's Rights", "NSC"},
                                               {"9902", "50% Practical", "NSC"},
                                               {"9903", "Drafting_Basic", "Report 550"},
                                               {"9%04", "Welding", "NSC"},
                                               {"9_05", "Masonry", "NSC"}})
            Db().execute(QStringLiteral("INSERT INTO lst_Subject (SubjectCode, Description, Programme) VALUES (?, ?, ?)"),
                         {s.at(0), s.at(1), s.at(2)});
        // The expected list is built in C++ with plain string matching: startsWith for a code,
        // case-insensitive contains for a name. Subjects already in the new database count too
        // when they match.
        QList<Subject> expected;
        for (const Subject& s : stored())
            if (by == 1 ? s.at(0).startsWith(text) : s.at(1).contains(text, Qt::CaseInsensitive))
                expected << s;
        // A search for "%" or "_" has something to find.
        if (text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_')))
            QVERIFY(!expected.isEmpty());

        frmAddSubjects dialog;
        dialog.show();
        dialog.optSearch[by]->click();
        QTest::keyClicks(dialog.txtSearch, text);
        Click(dialog.cmdSubjects);
        QCOMPARE(sorted(listed(dialog)), sorted(expected));
        // An empty result still leaves one blank row. For example, "zzz" finds 0 subjects, and
        // RowCount is qMax(1, 0) = 1.
        QCOMPARE(dialog.gridSubjectList->RowCount(), qMax(1, int(expected.size())));
        QVERIFY(ShownTexts().isEmpty());
    }

    // GO without a kind of search changes nothing.
    void searchWithoutKind()
    {
        TestFolder folder;
        folder.open(folder.newDatabase());
        frmAddSubjects dialog;
        dialog.show();
        // Snapshot taken before GO, with no search kind chosen.
        const QList<Subject> before = listed(dialog);
        QTest::keyClicks(dialog.txtSearch, QStringLiteral("zzz"));
        Click(dialog.cmdSubjects);
        QCOMPARE(listed(dialog), before);
    }

    // Each programme option lists that programme's subjects by name; Show All
    // lists all by programme, then name.
    void filter_data()
    {
        // option is the index into optFilterSubjects. Index 5, with an empty programme, is Show
        // All.
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("programme");
        QTest::newRow("Report 191") << 1 << "Report 191";
        QTest::newRow("NSC") << 2 << "NSC";
        QTest::newRow("NC(V)") << 3 << "NC(V)";
        QTest::newRow("Report 550") << 4 << "Report 550";
        QTest::newRow("Show All") << 5 << "";
    }
    void filter()
    {
        QFETCH(int, option);
        QFETCH(QString, programme);
        TestFolder folder;
        folder.open(folder.newDatabase());
        frmAddSubjects dialog;
        dialog.show();
        // The dialog opens on Show All, so a different option is clicked first (5, or 1 when Show
        // All is under test). That way the click under test really changes the selection.
        dialog.optFilterSubjects[option == 5 ? 1 : 5]->click();
        dialog.optFilterSubjects[option]->click();
        const QList<Subject> shown = listed(dialog);
        QList<Subject> expected;
        for (const Subject& s : stored())
            if (programme.isEmpty() || s.at(2) == programme)
                expected << s;
        // Each programme needs subjects in the new database. Otherwise the comparison would pass
        // on two empty lists.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(sorted(shown), sorted(expected));
        // Show All orders by programme, then name, so its key puts the programme and a tab in
        // front. The name is case-folded so names compare without regard to case.
        const auto key = [&](const Subject& s) {
            return (programme.isEmpty() ? s.at(2) + QLatin1Char('\t') : QString()) + s.at(1).toCaseFolded();
        };
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(key(shown.at(i - 1)) <= key(shown.at(i)), qPrintable(shown.at(i).join(',')));
    }

    // Sorting by a caption moves whole rows; a filter afterwards lists whole
    // rows again.
    void sortThenFilterKeepsRows()
    {
        TestFolder folder;
        folder.open(folder.newDatabase());
        frmAddSubjects dialog;
        dialog.show();
        // The header's section positions are only valid once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<Subject> all = sorted(stored());

        // Column 2 is the name. Afterwards the names must rise, ignoring case.
        clickCaption(dialog.gridSubjectList, 2);
        QList<Subject> shown = listed(dialog);
        QCOMPARE(sorted(shown), all);
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY(shown.at(i - 1).at(1).toCaseFolded() <= shown.at(i).at(1).toCaseFolded());
        // Two clicks on the code caption. The check below expects descending order, with the first
        // code greater than the last.
        clickCaption(dialog.gridSubjectList, 1);
        clickCaption(dialog.gridSubjectList, 1);
        shown = listed(dialog);
        QCOMPARE(sorted(shown), all);
        QVERIFY(shown.first().at(0) > shown.last().at(0));

        // After sorting, the filter must list whole NC(V) rows. RowCount equal to the listed count
        // means no blank rows are left over.
        dialog.optFilterSubjects[frmAddSubjects::Ncv]->click();
        shown = listed(dialog);
        QCOMPARE(sorted(shown), sorted(stored(QStringLiteral(" WHERE Programme = 'NC(V)'"))));
        QCOMPARE(dialog.gridSubjectList->RowCount(), int(shown.size()));
    }

    // Digits only in the code box, Backspace discarded there; typing a name or
    // a code is unsaved, picking a programme is not.
    void keys()
    {
        TestFolder folder;
        folder.open(folder.newDatabase());
        frmAddSubjects dialog;
        dialog.show();
        // Picking a programme does not count as an unsaved edit, so the button stays grey.
        PickFromList(dialog.cboProgramme, QStringLiteral("NC(V)"));
        QCOMPARE(BackColour(dialog.cmdSaveSubject), ButtonFaceColour);
        // Letters and the minus sign are dropped, so "1a2-3" becomes "123".
        QTest::keyClicks(dialog.txtSubjectCode, QStringLiteral("1a2-3"));
        QCOMPARE(dialog.txtSubjectCode->text(), QStringLiteral("123"));
        QCOMPARE(BackColour(dialog.cmdSaveSubject), UnsavedYellow);
        QTest::keyClick(dialog.txtSubjectCode, Qt::Key_Backspace);
        QCOMPARE(dialog.txtSubjectCode->text(), QStringLiteral("123"));
        QTest::keyClick(dialog.txtSubjectCode, Qt::Key_Home);
        // Backspace was ignored, but Delete at the start still removes the first digit: "123"
        // becomes "23".
        QTest::keyClick(dialog.txtSubjectCode, Qt::Key_Delete);
        QCOMPARE(dialog.txtSubjectCode->text(), QStringLiteral("23"));
    }

    // Opened over a window: the list of every subject with "Show All", and
    // Done closes it.
    void showOverAndDone()
    {
        TestFolder folder;
        folder.open(folder.newDatabase());
        QWidget owner;
        owner.show();
        // driven is set only after the cast check passes. A QVERIFY inside the lambda returns from
        // the lambda alone, so this flag carries the failure out to the test.
        bool driven = false;
        // The handler is registered before ShowOver opens the dialog. It inspects the dialog while
        // it is shown, then clicks Done.
        WhenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmAddSubjects*>(modal);
            QVERIFY(dialog);
            driven = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Maintain Subject list"));
            QVERIFY(dialog->optFilterSubjects[frmAddSubjects::ShowAll]->isChecked());
            QCOMPARE(sorted(listed(*dialog)), sorted(stored()));
            QVERIFY(fieldsEmpty(*dialog));
            ClickCaption(dialog, QStringLiteral("Done"));
        });
        frmAddSubjects::ShowOver(&owner);
        QVERIFY(driven);
    }
};

QTEST_MAIN(TestAddSubjects)
#include "tst_frmaddsubjects.moc"
