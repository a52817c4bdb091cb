/*
 * Qt Test cases for the general shell helpers: SQL quoting, locale-independent number text, the
 * page caption, the guard met when leaving a page with unsaved data, and the registration total
 * read from the survey database. Each data-driven case pairs a `_data` slot that builds rows with
 * a slot that fetches one row and checks it. The guard and total cases open a `TestFolder` first.
 * The guard case queues the box answers through `BoxSeam` and reads back each recorded box,
 * instead of waiting on a real dialog.
 */
#include "TestSupport.h"
#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"
#include "shell/modules/modGeneral.h"

#include <QLocale>
#include <QPushButton>
#include <QtTest>

class TestModGeneral : public QObject {
    Q_OBJECT
private slots:
    void sqlQuote_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("one apostrophe") << "O'Brien" << "O''Brien";
        // Every apostrophe is doubled, leading, trailing and adjacent ones alike: the four in this
        // input become eight.
        QTest::newRow("several") << "'a''b'" << "''a''''b''";
        QTest::newRow("none") << "Mthatha" << "Mthatha";
        QTest::newRow("empty") << "" << "";
    }
    void sqlQuote()
    {
        QFETCH(QString, text);
        QFETCH(QString, quoted);
        QCOMPARE(SqlQuote(text), quoted);
    }

    void plainNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("nine digits") << 700400123.0 << "700400123";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -5.0 << "-5";
        QTest::newRow("decimals") << 12.125 << "12.125";
        // The largest 32-bit signed value must come out as plain digits, with no exponent and no
        // group separators.
        QTest::newRow("large") << 2147483647.0 << "2147483647";
    }
    void plainNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        // The default locale is kept and restored so that later cases run under the same default.
        // Between those steps, each of the four locales checks that neither formatting nor parsing
        // picks up a decimal comma or grouping.
        const QLocale saved;
        for (const char* name : {"C", "de_DE", "en_ZA", "fr_FR"}) {
            QLocale::setDefault(QLocale(QString::fromLatin1(name)));
            QCOMPARE(PlainNumber(value), text);
            // Round trip: the text must parse back to exactly the double it was made from, under
            // every default locale.
            QCOMPARE(NumberFromText(text), value);
        }
        QLocale::setDefault(saved);
    }

    // Cell text read for saving: C-locale digits only, no grouping.
    void numberFromTextRefuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("group separator") << "1,000";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("infinity") << "inf";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("letters") << "12a";
        QTest::newRow("empty") << "";
    }
    void numberFromTextRefuses()
    {
        QFETCH(QString, text);
        // `ok` starts true, so the check below shows that `NumberFromText` itself clears it on
        // refusal.
        bool ok = true;
        // Refused text yields 0.0 together with `ok` false, so a caller must look at `ok` to tell
        // a refusal from a real zero.
        QCOMPARE(NumberFromText(text, &ok), 0.0);
        QVERIFY(!ok);
    }

    void pageCaption()
    {
        TestFolder folder;
        // Before this case sets the campus number the caption carries 0. Afterwards the nine
        // digits appear in full, not in exponent form.
        QCOMPARE(PageCaption(), QStringLiteral(" EKZ ANNUAL Survey -  Emis Number : 0"));
        gCampusEmisNumber = 700400123;
        QCOMPARE(PageCaption(), QStringLiteral(" EKZ ANNUAL Survey -  Emis Number : 700400123"));
    }

    void leavePageGuard_data()
    {
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("leaves");
        QTest::addColumn<int>("boxes");
        QTest::newRow("saved") << false << 0 << true << 0;
        QTest::newRow("unsaved, yes") << true << MsgBox::Yes << true << 1;
        QTest::newRow("unsaved, no") << true << MsgBox::No << false << 1;
    }
    void leavePageGuard()
    {
        QFETCH(bool, unsaved);
        QFETCH(int, answer);
        QFETCH(bool, leaves);
        QFETCH(int, boxes);
        TestFolder folder;
        QWidget page;
        auto* save = new QPushButton(QStringLiteral("Save"), &page);
        // The Save button's back colour is what marks the page as unsaved here. Yellow makes the
        // guard ask, and the button-face colour lets the page go without a box.
        SetBackColour(save, unsaved ? UnsavedYellow : ButtonFaceColour);
        page.show();
        // Only the rows that expect a box queue an answer. The saved row queues none and expects
        // no box at all.
        if (answer)
            BoxSeam::queueAnswer(answer);
        QCOMPARE(LeavePageGuard(save, &page), leaves);
        // Leaving hides the page, and staying keeps it visible.
        QCOMPARE(page.isVisible(), !leaves);
        QCOMPARE(BoxSeam::shown().size(), boxes);
        if (boxes) {
            const ShownBox box = BoxSeam::shown().first();
            QCOMPARE(box.title, QStringLiteral("Data has NOT been Saved"));
            QCOMPARE(box.text,
                     QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?"));
            // No is the default button, so pressing Enter alone keeps the user on the page.
            QCOMPARE(box.defaultButton, MsgBox::No);
            QCOMPARE(box.picture, BoxPicture::Stop);
        }
        // After choosing to stay, the button must still be yellow, so the page keeps showing that
        // its data is unsaved.
        if (!leaves)
            QCOMPARE(BackColour(save), UnsavedYellow);
    }

    void registrationTotal()
    {
        TestFolder folder;
        // A fresh database is opened, so the first total below reads an empty table and yields 0
        // rather than an error.
        folder.open(folder.newDatabase());
        gCollegeEmisNumber = 700400100;
        gCampusEmisNumber = 700400123;
        gSurveyYear = 2012;
        QCOMPARE(RegistrationTotal(11), 0);
        const QString insert = QStringLiteral(
            "INSERT INTO tbl_StudentRegistration (CollegeEmisNumber, CampusEmisNumber, ProgrammeRegistrationTypeCD, "
            "ProgrammeDurationTypeCD, GenderCD, SurveyYear, Quantity) VALUES (?, ?, ?, ?, ?, ?, ?)");
        Db().execute(insert, {700400100.0, 700400123.0, 11, 1, 1, 2012, 70});
        Db().execute(insert, {700400100.0, 700400123.0, 11, 1, 2, 2012, 50});
        Db().execute(insert, {700400100.0, 700400999.0, 11, 1, 1, 2012, 1000});  // another campus
        Db().execute(insert, {700400100.0, 700400123.0, 10, 1, 1, 2012, 7});     // another type
        Db().execute(insert, {700400100.0, 700400123.0, 11, 1, 1, 2011, 300});   // another year
        // 70 + 50 = 120. Only the two rows with this campus, type 11 and the set year count. The
        // other campus's 1000, the type-10 row's 7 and the other year's 300 are all left out.
        QCOMPARE(RegistrationTotal(11), 120);
        QCOMPARE(RegistrationTotal(10), 7);
        // A type with no rows at all totals 0.
        QCOMPARE(RegistrationTotal(9), 0);
    }
};

// `QTEST_MAIN` creates a full application object, which the guard case needs because it shows a
// widget.
QTEST_MAIN(TestModGeneral)
#include "tst_modgeneral.moc"
