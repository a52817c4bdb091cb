// The general-information page, driven through its window: the rule between
// its cells and the row's columns both ways, the input rules of its cells,
// the street split, the required answers, the single-row update and its print.
#include "PageTestSupport.h"
#include "TestSupport.h"
#include "app/ProgramWindows.h"
#include "pages/Chain.h"
#include "pages/frmPage2.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/frmSelectCollege.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QtTest>

namespace {

// A campus of the template's national list, with its general-information row.
constexpr double College = 700100001;
constexpr double Campus = 700100002;

// Only the value is bound; the column name is spliced into the statement text, so it must be a
// real column of tbl_GeneralInformation. The update touches just the row of College and the given
// campus, and changes nothing when that row is missing.
void setColumn(const QString& column, const QVariant& value, double campus = Campus)
{
    Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET ") + column
                     + QStringLiteral(" = ? WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ?"),
                 {value, College, campus});
}

// Reads one column of the College and Campus row. When no row matches, Rows gives an empty list,
// the first value() yields an empty QVariantList and the second an invalid QVariant, so a missing
// row reads as null instead of failing.
QVariant column(const QString& name)
{
    return Rows(QStringLiteral("SELECT ") + name
                    + QStringLiteral(" FROM tbl_GeneralInformation WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ?"),
                {College, Campus})
        .value(0)
        .value(0);
}

// GridCell holds col before row, the same order GetCellText takes, so a cell literal such as {4,
// 9} reads column 4, row 9.
QString text(GridSheet* grid, const GridCell& cell)
{
    return grid->GetCellText(cell.col, cell.row);
}

// The three required answers, given.
void answerRequired(frmPage2& page)
{
    // Street name and physical town together make the address check, so these four cells pass the
    // three required checks; the street number in row 9 is left out because it is not required.
    TypeIntoCell(page.gridGeneralInfo, 4, 10, QStringLiteral("Main Road"));
    TypeIntoCell(page.gridGeneralInfo, 4, 11, QStringLiteral("Worcester"));
    TypeIntoCell(page.gridGeneralInfo, 4, 17, QStringLiteral("A Manager"));
    // 1 is one of the two values question 1.14 accepts; inputRules shows a typed 3 being refused.
    TypeIntoCell(page.gridGeneralInfo, 7, 19, QStringLiteral("1"));
}

} // namespace

// QtTest runs init before every slot and cleanup after it, so each slot gets its own
// InstitutionFolder for the College and Campus pair.
class TestFrmPage2 : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        mFolder = std::make_unique<InstitutionFolder>(College, Campus);
        // institutionWithoutRow and anotherInstitutionShowsNothingOfTheFirst expect this name as
        // the campus name offered when the page has no row to load.
        gCampusName = QStringLiteral("Kloof Data");
        // The year is stored as text; institutionStillListedAfterSave checks that Save leaves this
        // text value in place.
        Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012' WHERE CampusEmisNumber = ?"),
                     {Campus});
    }
    void cleanup() { mFolder.reset(); }

    // The rule both ways: every answer cell of the layout answers one column
    // of the table (the street's two cells one column together), and the
    // only open cell without a column is 1.14.3.
    void answerCellsAndColumns()
    {
        // get, not show: the layout and the locks are read without the window being shown or
        // activated.
        frmPage2& page = Forms::get<frmPage2>();
        QStringList tableColumns;
        // The table's column names are lower-cased here and in the check below, so the comparison
        // ignores case.
        const Recordset table = Db().query(QStringLiteral("SELECT * FROM tbl_GeneralInformation"));
        for (const QString& name : table.columns())
            tableColumns << name.toLower();
        QVector<GridCell> open;
        GridSheet* grid = page.gridGeneralInfo;
        // Keys are row * 100 + col, which stays unique while the grid has fewer than 100 columns;
        // a cell at row 10, column 4 spanning three columns adds 1005 and 1006.
        QSet<int> covered;  // the cells a span joins to the cell on its left or above
        // Rows are walked top to bottom and left to right, so the anchor of a span is always met
        // before the cells it covers.
        for (int row = 1; row <= grid->maxRows(); ++row)
            for (int col = 1; col <= grid->maxCols(); ++col) {
                if (covered.contains(row * 100 + col))
                    continue;
                // rowSpan and columnSpan take zero-based indexes, hence the -1; r == c == 0 is the
                // anchor itself and is not marked as covered.
                for (int r = 0; r < grid->rowSpan(row - 1, col - 1); ++r)
                    for (int c = 0; c < grid->columnSpan(row - 1, col - 1); ++c)
                        if (r || c)
                            covered.insert((row + r) * 100 + col + c);
                // CellLocked reads the cell under the cursor, so the cursor is moved onto the cell
                // first.
                grid->CursorCol(col);
                grid->CursorRow(row);
                if (!grid->CellLocked())
                    open.append({col, row});
            }
        // A span counts once, so the street's two cells count as two only if they are separate
        // anchors.
        QCOMPARE(open.size(), 26);
        for (const GridCell& cell : open) {
            const QString column = ColumnAt(frmPage2::Answers(), cell);
            // The 1.14.3 cell is open but answers no column, so it must map to an empty name.
            if (cell == frmPage2::MisManagerAnswer) {
                QVERIFY(column.isEmpty());
                continue;
            }
            QVERIFY2(tableColumns.contains(column.toLower()), qPrintable(column));
            // Checked both ways: the cell is among its column's cells, and each of those cells
            // maps back to the same column, which is how the two street cells share
            // Physical_Street.
            QVERIFY(CellsOf(frmPage2::Answers(), column).contains(cell));
            for (const GridCell& other : CellsOf(frmPage2::Answers(), column))
                QCOMPARE(ColumnAt(frmPage2::Answers(), other), column);
        }
        QCOMPARE(CellsOf(frmPage2::Answers(), QStringLiteral("Physical_Street")).size(), 2);
        // These values are only shown on the identification grid, so no answer cell may write
        // them; "Nothing" is a name that is no column at all.
        for (const char* shown : {"CollegeName", "CampusName", "SiteType", "ProvinceCD", "SurveyYear", "Nothing"})
            QVERIFY(CellsOf(frmPage2::Answers(), QString::fromLatin1(shown)).isEmpty());
        QVERIFY(ColumnAt(frmPage2::Answers(), {4, 14}).isEmpty());
        // Every cell of the identification grid must be locked, so nothing typed there can reach
        // the row.
        for (int row = 1; row <= page.gridPage2_1->maxRows(); ++row)
            for (int col = 1; col <= page.gridPage2_1->maxCols(); ++col) {
                page.gridPage2_1->CursorCol(col);
                page.gridPage2_1->CursorRow(row);
                QVERIFY(page.gridPage2_1->CellLocked());
            }
    }

    // Each column of the row loads into its cell and is written back from
    // it unchanged: distinct texts in every answer column.
    void everyColumnRoundTrips()
    {
        // Each text answer gets a value unique to its cell, col * 100 + row, so the cell at column
        // 4, row 17 stores "417" and a value landing in the wrong cell shows.
        for (const RowCell& answer : frmPage2::Answers())
            if (answer.form == CellForm::Text)
                setColumn(QString::fromLatin1(answer.column), QString::number(answer.cell.col * 100 + answer.cell.row));
        // The street and the two MIS codes are not plain text answers, so they get values of their
        // own shape.
        setColumn(QStringLiteral("Physical_Street"), QStringLiteral("12 Main Road"));
        setColumn(QStringLiteral("MISSystem"), 2);
        setColumn(QStringLiteral("MISProgramme"), 4);
        // Snapshot of the whole table; after Save it must be equal, showing that load and
        // write-back lose nothing in any row.
        const QList<QVariantList> before = Rows(QStringLiteral("SELECT * FROM tbl_GeneralInformation"));

        frmPage2& page = Forms::show<frmPage2>();
        QVERIFY(WaitActive(&page));
        for (const RowCell& answer : frmPage2::Answers())
            if (answer.form == CellForm::Text)
                QCOMPARE(text(page.gridGeneralInfo, answer.cell), QString::number(answer.cell.col * 100 + answer.cell.row));
        // "12 Main Road" is split at its first blank: "12" goes to the number cell and the rest to
        // the name cell.
        QCOMPARE(text(page.gridGeneralInfo, {4, 9}), QStringLiteral("12"));
        QCOMPARE(text(page.gridGeneralInfo, {4, 10}), QStringLiteral("Main Road"));
        QCOMPARE(text(page.gridGeneralInfo, {7, 19}), QStringLiteral("2"));
        QCOMPARE(text(page.gridGeneralInfo, {7, 20}), QStringLiteral("4"));
        QCOMPARE(text(page.gridGeneralInfo, frmPage2::MisManagerAnswer), QStringLiteral("1"));  // a manager is named
        // These come from the template database's institution data, not from the updates above.
        QCOMPARE(text(page.gridPage2_1, frmPage2::CollegeNameCell), QStringLiteral("Amberfield College"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::CampusNameCell), QStringLiteral("Amberfield Town Campus"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::CollegeEmisCell), QStringLiteral("700100001"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::CampusEmisCell), QStringLiteral("700100002"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::SiteTypeCell), QStringLiteral("2"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::ProvinceCell), QStringLiteral("1"));
        // After activation the cursor starts on the P O Box cell, column 4, row 3.
        QCOMPARE(page.gridGeneralInfo->SelectedCol(), 4);  // P O Box
        QCOMPARE(page.gridGeneralInfo->SelectedRow(), 3);
        // Loading alone must not mark the page unsaved.
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);

        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(Rows(QStringLiteral("SELECT * FROM tbl_GeneralInformation")), before);
    }

    // Texts with an apostrophe and codes with a leading zero come back as typed.
    void typedAnswersAreStored()
    {
        frmPage2& page = Forms::show<frmPage2>();
        answerRequired(page);
        // This overwrites the street name from answerRequired; the number cell stays empty, so the
        // stored street begins with a blank.
        TypeIntoCell(page.gridGeneralInfo, 4, 10, QStringLiteral("Queen's Road"));
        // Postal and physical codes are stored as text, so leading zeros survive.
        TypeIntoCell(page.gridGeneralInfo, 7, 11, QStringLiteral("0157"));
        TypeIntoCell(page.gridGeneralInfo, 7, 6, QStringLiteral("0001"));
        TypeIntoCell(page.gridGeneralInfo, 7, 24, QStringLiteral("2"));  // 1.14.3: not stored
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
        QCOMPARE(column(QStringLiteral("Physical_Street")), QVariant(QStringLiteral(" Queen's Road")));
        QCOMPARE(column(QStringLiteral("Physical_Code")), QVariant(QStringLiteral("0157")));
        QCOMPARE(column(QStringLiteral("Postal_Code")), QVariant(QStringLiteral("0001")));
        // The physical town cell upper-cases what is typed, so "Worcester" is stored as capitals.
        QCOMPARE(column(QStringLiteral("Physical_City")), QVariant(QStringLiteral("WORCESTER")));
        // 1.14.1 was never answered, so it is stored as 0, and 0 loads back as an empty cell.
        QCOMPARE(column(QStringLiteral("MISProgramme")).toInt(), 0);
        QCOMPARE(column(QStringLiteral("Postal_box")), QVariant(QString()));  // empty, not null

        page.close();
        frmPage2& again = Forms::show<frmPage2>();
        // After reopening, the leading blank is split off again and leaves the number cell empty.
        QCOMPARE(text(again.gridGeneralInfo, {4, 10}), QStringLiteral("Queen's Road"));
        QCOMPARE(text(again.gridGeneralInfo, {4, 9}), QString());
        QCOMPARE(text(again.gridGeneralInfo, {7, 11}), QStringLiteral("0157"));
        QCOMPARE(text(again.gridGeneralInfo, {7, 20}), QString());  // 0: unanswered
        QCOMPARE(text(again.gridGeneralInfo, frmPage2::MisManagerAnswer), QString());
    }

    // Digits-only and upper-case cells take their rule on typing and on
    // pasting: a digits-only cell takes the digits typed and no paste with
    // anything else, another entry that breaks a rule is refused whole,
    // letters turn to capitals.
    void inputRules_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        // Typing drops the letter and keeps "017"; the paste holds a letter, so it is refused
        // whole and the cell stays empty.
        QTest::newRow("postal code, letters") << 7 << 6 << "01a7" << "017" << "";
        // The cell takes at most four digits, so typing keeps "0157" and the five-digit paste is
        // refused.
        QTest::newRow("postal code, five digits") << 7 << 11 << "01579" << "0157" << "";
        QTest::newRow("telephone") << 4 << 13 << "021-555" << "021555" << "";
        QTest::newRow("fax") << 7 << 13 << "0215551234" << "0215551234" << "0215551234";
        QTest::newRow("cell phone") << 5 << 18 << "082 555" << "082555" << "";
        // The letter O is not a zero: typing drops both and keeps "29".
        QTest::newRow("MIS year") << 7 << 23 << "2OO9" << "29" << "";
        QTest::newRow("postal town") << 4 << 6 << "Worcester" << "WORCESTER" << "WORCESTER";
        QTest::newRow("physical town") << 4 << 11 << "de Aar" << "DE AAR" << "DE AAR";
        QTest::newRow("MIS telephone takes any text") << 4 << 26 << "021-555" << "021-555" << "021-555";
        QTest::newRow("street name keeps its case") << 4 << 10 << "Long Street" << "Long Street" << "Long Street";
        // 3 is outside 1 to 2, so it is refused both typed and pasted.
        QTest::newRow("1.14 is 1 or 2") << 7 << 19 << "3" << "" << "";
        QTest::newRow("1.14.1 is 1 to 5") << 7 << 20 << "5" << "5" << "5";
    }
    void inputRules()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, input);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        frmPage2& page = Forms::show<frmPage2>();
        TypeIntoCell(page.gridGeneralInfo, col, row, input);
        // A refused entry can leave its editor open; Escape closes it so the committed cell text
        // is read.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // a refused entry's editor
        QCOMPARE(page.gridGeneralInfo->GetCellText(col, row), typed);

        // The cell is emptied first so the pasted result is not mixed with the typed one.
        EmptyCell(page.gridGeneralInfo, col, row);
        QGuiApplication::clipboard()->setText(input);
        QTest::keyClick(page.gridGeneralInfo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(page.gridGeneralInfo->GetCellText(col, row), pasted);
        // Save turns yellow only if typing or pasting changed the cell; when both are refused it
        // stays button face.
        QCOMPARE(BackColour(page.cmdSave), typed.isEmpty() && pasted.isEmpty() ? ButtonFaceColour : UnsavedYellow);
    }

    // Text loaded from the row is shown as stored, whatever the cell's rule.
    void loadedTextIsShownAsStored()
    {
        // These values break the cells' typing rules (lower case, a letter in a code, dashes and a
        // blank in a telephone), yet loading must show them unchanged and not mark the page
        // unsaved.
        setColumn(QStringLiteral("Physical_City"), QStringLiteral("Worcester"));
        setColumn(QStringLiteral("Postal_city"), QStringLiteral("de Aar"));
        setColumn(QStringLiteral("Physical_Code"), QStringLiteral("01A57"));
        setColumn(QStringLiteral("Telephone"), QStringLiteral("021-555 1234"));
        frmPage2& page = Forms::show<frmPage2>();
        QCOMPARE(text(page.gridGeneralInfo, {4, 11}), QStringLiteral("Worcester"));
        QCOMPARE(text(page.gridGeneralInfo, {4, 6}), QStringLiteral("de Aar"));
        QCOMPARE(text(page.gridGeneralInfo, {7, 11}), QStringLiteral("01A57"));
        QCOMPARE(text(page.gridGeneralInfo, {4, 13}), QStringLiteral("021-555 1234"));
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // The street column: split at its first blank; a text without a blank is
    // the street name; a null empties both cells. Saved back as number, blank, name.
    void streetSplit_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("saved");
        QTest::newRow("number and name") << QVariant("12 Main Road") << "12" << "Main Road" << "12 Main Road";
        QTest::newRow("number with a blank") << QVariant("12A 3 Long Street") << "12A" << "3 Long Street"
                                             << "12A 3 Long Street";
        // A leading blank means an empty number and the name "Market"; saving writes number,
        // blank, name again.
        QTest::newRow("name only") << QVariant(" Market") << "" << "Market" << " Market";
        QTest::newRow("no blank") << QVariant("Voortrekkerweg") << "" << "Voortrekkerweg" << " Voortrekkerweg";
        // Rows with an empty name end at the refusal below, so their saved value is never
        // compared.
        QTest::newRow("empty") << QVariant("") << "" << "" << " ";
        QTest::newRow("single blank") << QVariant(" ") << "" << "" << " ";
        QTest::newRow("null") << QVariant() << "" << "" << " ";
    }
    void streetSplit()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, saved);
        setColumn(QStringLiteral("Physical_Street"), stored);
        frmPage2& page = Forms::show<frmPage2>();
        // Stale text is put in both street cells before activation, proving activation overwrites
        // them even with empty values.
        page.gridGeneralInfo->SetCellText(4, 9, QStringLiteral("99"));  // stale text of the cells
        page.gridGeneralInfo->SetCellText(4, 10, QStringLiteral("Stale Street"));
        page.Form_Activate();
        QCOMPARE(text(page.gridGeneralInfo, {4, 9}), number);
        QCOMPARE(text(page.gridGeneralInfo, {4, 10}), name);

        // The other required answers are given, so only the street name decides whether Save is
        // refused.
        TypeIntoCell(page.gridGeneralInfo, 4, 11, QStringLiteral("Worcester"));
        TypeIntoCell(page.gridGeneralInfo, 4, 17, QStringLiteral("A Manager"));
        TypeIntoCell(page.gridGeneralInfo, 7, 19, QStringLiteral("2"));
        if (name.isEmpty()) {
            Click(page.cmdSave);  // refused: the street name is required
            QCOMPARE(BoxSeam::shown().size(), 1);
            return;
        }
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(column(QStringLiteral("Physical_Street")), QVariant(saved));
    }

    // The checks in their order: the first that fails is shown, nothing is
    // stored and the page stays unsaved.
    void requiredAnswers_data()
    {
        // Emptied cells are named in A1 form, so D10 is column 4, row 10.
        QTest::addColumn<QStringList>("emptied");
        QTest::addColumn<QString>("message");
        const QString address = QStringLiteral("Please complete the physical address of the college to continue");
        const QString manager = QStringLiteral("Please complete the name of the principal or campus manager to continue");
        const QString mis = QStringLiteral("Please complete question 1.14 to continue");
        QTest::newRow("street name") << QStringList{"D10"} << address;
        QTest::newRow("physical town") << QStringList{"D11"} << address;
        // With several answers missing, only the first failing check is shown: address, then
        // manager, then 1.14.
        QTest::newRow("town before principal") << QStringList{"D11", "D17", "G19"} << address;
        QTest::newRow("principal") << QStringList{"D17"} << manager;
        QTest::newRow("principal before 1.14") << QStringList{"D17", "G19"} << manager;
        QTest::newRow("1.14") << QStringList{"G19"} << mis;
        QTest::newRow("street number may stay empty") << QStringList{"D9"} << "";
    }
    void requiredAnswers()
    {
        QFETCH(QStringList, emptied);
        QFETCH(QString, message);
        frmPage2& page = Forms::show<frmPage2>();
        answerRequired(page);
        // P O Box is typed so that the passing case can prove that Save stored something.
        TypeIntoCell(page.gridGeneralInfo, 4, 3, QStringLiteral("PO Box 9"));
        for (const QString& a1 : emptied) {
            // Only col1 and row1 are used; D17 gives column 4, row 17.
            const CellRange at = CellRange::parse(a1, 7, 36);
            EmptyCell(page.gridGeneralInfo, at.col1, at.row1);
        }
        const QList<QVariantList> before = Rows(QStringLiteral("SELECT * FROM tbl_GeneralInformation"));
        Click(page.cmdSave);
        // An empty message is the passing case: no box is shown and the P O Box is stored.
        if (message.isEmpty()) {
            QVERIFY(BoxSeam::shown().isEmpty());
            QCOMPARE(column(QStringLiteral("Postal_box")), QVariant(QStringLiteral("PO Box 9")));
            QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
            return;
        }
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().text, message);
        QCOMPARE(BoxSeam::shown().first().title, QStringLiteral("User Message"));
        // A refused Save writes nothing to any row of the table.
        QCOMPARE(Rows(QStringLiteral("SELECT * FROM tbl_GeneralInformation")), before);
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
    }

    // The row still carries the survey year: the institution stays listed.
    void institutionStillListedAfterSave()
    {
        frmPage2& page = Forms::show<frmPage2>();
        answerRequired(page);
        Click(page.cmdSave);
        QVERIFY(BoxSeam::shown().isEmpty());
        // Save keeps the text year set in init instead of clearing or retyping it.
        QCOMPARE(column(QStringLiteral("SurveyYear")), QVariant(QStringLiteral("2012")));
        auto& list = Forms::get<frmSelectCollege>();
        // The campus number must still appear in the college list grid after Save.
        QVERIFY(AllCellTexts(list.findChild<GridSheet*>(QStringLiteral("gridcollege"))).contains(QStringLiteral("700100002")));
        list.close();
    }

    // An institution without a general-information row: the campus name
    // offered is the database's, and Save stores nothing, says so and stays
    // unsaved. No row is inserted.
    void institutionWithoutRow()
    {
        // The campus's general-information row is deleted, so the page has nothing to load and
        // nothing to update.
        Db().execute(QStringLiteral("DELETE FROM tbl_GeneralInformation WHERE CampusEmisNumber = ?"), {Campus});
        const QList<QVariantList> before = Rows(QStringLiteral("SELECT * FROM tbl_GeneralInformation"));
        frmPage2& page = Forms::show<frmPage2>();
        // With no row, the campus name shown is gCampusName from init.
        QCOMPARE(text(page.gridPage2_1, frmPage2::CampusNameCell), QStringLiteral("Kloof Data"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::CampusEmisCell), QStringLiteral("700100002"));
        answerRequired(page);
        Click(page.cmdSave);
        QCOMPARE(BoxSeam::shown().size(), 1);
        QCOMPARE(BoxSeam::shown().first().text, frmPage2::NoRowMessage());
        // Save refused without a row inserts none either; the table stays as it was.
        QCOMPARE(Rows(QStringLiteral("SELECT * FROM tbl_GeneralInformation")), before);
        QCOMPARE(BackColour(page.cmdSave), UnsavedYellow);
    }

    // Activated for another institution, the page shows nothing of the one
    // before, even where the other has no row to load.
    void anotherInstitutionShowsNothingOfTheFirst()
    {
        // The first campus is given a manager so that the switch can be seen emptying that cell.
        setColumn(QStringLiteral("Manager"), QStringLiteral("Thandi Mokoena"));
        frmPage2& page = Forms::show<frmPage2>();
        QCOMPARE(text(page.gridGeneralInfo, {4, 17}), QStringLiteral("Thandi Mokoena"));
        // Typed but not saved, so the page is unsaved when the campus changes.
        TypeIntoCell(page.gridGeneralInfo, 4, 3, QStringLiteral("PO Box 9"));
        // The new campus number has no general-information row of its own.
        UseInstitution(College, 700100099);
        page.Form_Activate();
        for (const RowCell& answer : frmPage2::Answers())
            QCOMPARE(text(page.gridGeneralInfo, answer.cell), QString());
        QCOMPARE(text(page.gridGeneralInfo, frmPage2::MisManagerAnswer), QString());
        QCOMPARE(text(page.gridPage2_1, frmPage2::CollegeNameCell), QString());
        // With no row, the campus name again comes from gCampusName, and the EMIS cell shows the
        // new campus.
        QCOMPARE(text(page.gridPage2_1, frmPage2::CampusNameCell), QStringLiteral("Kloof Data"));
        QCOMPARE(text(page.gridPage2_1, frmPage2::CampusEmisCell), QStringLiteral("700100099"));
        // Activating for another institution drops the unsaved mark left by the typing above.
        QCOMPARE(BackColour(page.cmdSave), ButtonFaceColour);
    }

    // "Main Menu" in place of Previous Page and no Menu; Next Page leads to the hostels.
    void leaving_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("Main Menu") << "cmdPrevious" << "frmMainMenu";
        QTest::newRow("Next Page") << "cmdNext" << "frmHostels";
    }
    void leaving()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        // Registers the page windows so the target of each button can be opened.
        RegisterPages();
        frmPage2& page = Forms::show<frmPage2>();
        // QPointer becomes null once the page is deleted; QTRY_VERIFY below waits for that to
        // happen.
        QPointer<frmPage2> guard(&page);
        QCOMPARE(page.cmdPrevious->text(), QStringLiteral("Main Menu"));
        QVERIFY(!page.cmdMenu->isVisible());
        Click(page.findChild<QPushButton*>(button));
        QTRY_VERIFY(!guard);
        QVERIFY(ShownWindow(target));
    }

    // The whole page on paper: header, title and every row of both grids.
    void printed()
    {
        setColumn(QStringLiteral("Manager"), QStringLiteral("Thandi Mokoena"));
        setColumn(QStringLiteral("MISEmail"), QStringLiteral("mis@amberfield.example"));
        // Names the file that the next print job writes into, so the PDF can be read back.
        PrinterSeam::confirmNext(mFolder->file(QStringLiteral("job-%1.pdf")));
        frmPage2& page = Forms::show<frmPage2>();
        Click(page.cmdPrintPage);
        QVERIFY(BoxSeam::shown().isEmpty());
        QCOMPARE(PrinterSeam::jobFiles().size(), 1);
        const QStringList pages = PdfPages(PrinterSeam::jobFiles().first());
        QCOMPARE(pages.size(), 1);
        const QString printed = pages.first();
        QVERIFY(printed.contains(QStringLiteral("EMIS NUMBER: 700100002")));
        // This page's header shows "EMIS NUMBER" without the "Campus" prefix.
        QVERIFY(!printed.contains(QStringLiteral("Campus EMIS NUMBER")));
        QVERIFY(printed.contains(QStringLiteral("General Information")));
        for (const char* seen : {"College EMIS Number", "700100001", "Amberfield Town Campus", "Limpopo]",
                                 "Thandi Mokoena", "1.14.7", "mis@amberfield.example", "SURVEY SIGNATURE PAGE",
                                 "College Principal"})
            QVERIFY2(printed.contains(QString::fromLatin1(seen)), seen);
        // The identification grid ends above the answers grid.
        QVERIFY(printed.indexOf(QStringLiteral("Limpopo]")) < printed.indexOf(QStringLiteral("ADDRESS:")));
    }

    // An earlier print (page 3.16) left the paper turned: the page still
    // prints upright, the signature page whole down to its last row.
    void printedUprightAfterLandscape()
    {
        frmPage2& page = Forms::get<frmPage2>();
        // Prints without showing the window; an empty path means that no job file was written.
        const QString pdf = PrintHidden(page, *mFolder, 2);
        QVERIFY(!pdf.isEmpty());
        const QStringList pages = PdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        for (const char* seen : {"SURVEY SIGNATURE PAGE", "Campus Manager", "College Principal"})
            QVERIFY2(pages.first().contains(QString::fromLatin1(seen)), seen);
    }

private:
    // Created in init and reset in cleanup, so it lives exactly as long as one slot.
    std::unique_ptr<InstitutionFolder> mFolder;
};

// QTEST_MAIN creates the application object and runs the private slots in the order they are
// declared, each data slot feeding its test slot.
QTEST_MAIN(TestFrmPage2)
#include "tst_frmpage2.moc"
