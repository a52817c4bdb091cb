// The list windows (the institution list, the staff list, the subject list)
// open on a 1366x768 screen wide enough for every text they list to show
// whole, as far as the screen allows: nobody has to widen the window to read
// a passport number or a long name. Shown again, a window keeps the width
// the user left it at. The test runs on a screen of that size
// (tests/support/screen-1366x768.json).
#include "ShellWindowsSupport.h"
#include "StaffTestSupport.h"
#include "TestSupport.h"
#include "shell/grid/GridSheet.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmSelectCollege.h"
#include "staff/frmAddSubjects.h"
#include "staff/frmSelectEducator.h"

#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <memory>

namespace {

constexpr double College = 700800001;
constexpr double Campus = 700800003;

// A 40-character surname and two 18-character passport numbers alike in
// their first 15 characters.
const QString LongSurname = QStringLiteral("FITZGERALD-KHUMALO-VAN DER MERWE-MAKHUBO");
const QString Passport = QStringLiteral("MOZ555544443333222");
const QString AlikePassport = QStringLiteral("MOZ555544443333999");
const QString LongCollegeName = QStringLiteral("Pinecrest Highlands Technical and Vocational Education and Training College");
// 60 characters.
const QString LongSubjectName = QStringLiteral("Professional Cookery and Hospitality Services Level 4 Theory");

// Shows `window` listing `names` (with `numbers` beside them, where the list
// has numbers): the staff list their surnames and ID numbers, the institution
// list the college names of the institutions with these campus numbers, the
// subject list their names and codes. Returns the window's list.
// `frameLater`: the window has no frame when it is first shown, as on a
// screen whose window manager frames a window once it is on the screen
// (giveFrame then gives it one).
GridSheet* showListing(const QString& window, const QStringList& names, const QStringList& numbers, bool frameLater,
                       std::unique_ptr<TestFolder>& folder, std::unique_ptr<frmAddSubjects>& dialog)
{
    const auto unframed = [frameLater](QWidget* w) { w->setWindowFlag(Qt::FramelessWindowHint, frameLater); };
    if (window == QLatin1String("frmSelectEducator")) {
        folder = std::make_unique<StaffFolder>(College, Campus);
        for (qsizetype i = 0; i < names.size(); ++i)
            InsertStaffMember(College, Campus, numbers.at(i), names.at(i), QStringLiteral("J P"));
        unframed(&Forms::get<frmSelectEducator>());
        return ShowStaffList().gridEducator;
    }
    folder = std::make_unique<TestFolder>();
    folder->open(folder->newDatabase());
    if (window == QLatin1String("frmSelectCollege")) {
        for (qsizetype i = 0; i < names.size(); ++i)
            Db().execute(QStringLiteral("UPDATE tbl_GeneralInformation SET SurveyYear = '2012', CollegeName = ? "
                                        "WHERE CampusEmisNumber = ?"),
                         {names.at(i), numbers.at(i)});
        unframed(&Forms::get<frmSelectCollege>());
        return Forms::show<frmSelectCollege>().findChild<GridSheet*>(QStringLiteral("gridcollege"));
    }
    for (qsizetype i = 0; i < names.size(); ++i)
        Db().execute(QStringLiteral("INSERT INTO lst_Subject (SubjectCode, Description, Programme) "
                                    "VALUES (?, ?, 'NC(V)')"),
                     {numbers.at(i), names.at(i)});
    dialog = std::make_unique<frmAddSubjects>();
    unframed(dialog.get());
    dialog->show();
    return dialog->gridSubjectList;
}

// The texts of the list's rows as stored and as shown, "col,row: text".
QStringList listed(GridSheet* grid, bool shown)
{
    QStringList texts;
    for (int row = 1; row <= grid->RowCount(); ++row)
        for (int col = 1; col <= grid->maxCols(); ++col)
            if (const QString text = grid->GetCellText(col, row); !text.isEmpty())
                texts << QStringLiteral("%1,%2: %3").arg(col).arg(row).arg(shown ? grid->ShownText(col, row) : text);
    return texts;
}

// The window manager frames `window`, on the screen unframed until now: the
// frame is drawn around the window where it is, at the size it has.
void giveFrame(QWidget* window)
{
    window->hide();
    window->setWindowFlag(Qt::FramelessWindowHint, false);
    if (QWindow* handle = window->windowHandle())
        handle->destroy();  // framed anew when shown again
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->frameGeometry().width() > window->width());
}

}  // namespace

class TestListWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        IsolateUserSettings();
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(screen->availableGeometry().size(), QSize(1366, 768));
    }

    void opensWideEnough_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("whole");
        // What happens once it is open: "narrowed" (the user narrows it, it is
        // hidden and shown again) or "framed later" (the window manager frames
        // it only once it is on the screen).
        QTest::addColumn<QString>("then");
        // A campus of 40 staff: more than the list shows without scrolling.
        QStringList surnames{LongSurname, QStringLiteral("ADAMS")}, ids{Passport, AlikePassport};
        for (int i = 3; i <= 40; ++i) {
            surnames << QStringLiteral("MOKOENA %1").arg(i);
            ids << QString::number(8000000000000 + i);
        }
        QTest::newRow("staff list: passports alike in 15 characters, a 40-character surname")
            << "frmSelectEducator" << surnames << ids << true << "";
        QTest::newRow("institution list: a long college name")
            << "frmSelectCollege"
            << QStringList{LongCollegeName}
            << QStringList{QString::number(Campus, 'f', 0)} << true << "";
        QTest::newRow("subject list: a 60-character subject name")
            << "frmAddSubjects"
            << QStringList{LongSubjectName}
            << QStringList{QStringLiteral("4711")} << true << "";
        QTest::newRow("staff list: a name wider than the screen")
            << "frmSelectEducator" << QStringList{QStringLiteral("VAN DER WESTHUIZEN ").repeated(12)}
            << QStringList{Passport} << false << "";
        // The frame goes on the screen with the window.
        QTest::newRow("staff list: a name wider than the screen, framed once on the screen")
            << "frmSelectEducator" << QStringList{QStringLiteral("VAN DER WESTHUIZEN ").repeated(12)}
            << QStringList{Passport} << false << "framed later";
        // Shown again, a list keeps the width the user left it at.
        QTest::newRow("staff list: narrowed, shown again")
            << "frmSelectEducator" << QStringList{LongSurname, QStringLiteral("ADAMS")}
            << QStringList{Passport, AlikePassport} << true << "narrowed";
        QTest::newRow("institution list: narrowed, shown again")
            << "frmSelectCollege"
            << QStringList{LongCollegeName}
            << QStringList{QString::number(Campus, 'f', 0)} << true << "narrowed";
        QTest::newRow("subject list: narrowed, shown again")
            << "frmAddSubjects"
            << QStringList{LongSubjectName}
            << QStringList{QStringLiteral("4711")} << true << "narrowed";
    }
    void opensWideEnough()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, names);
        QFETCH(QStringList, numbers);
        QFETCH(bool, whole);
        QFETCH(QString, then);
        std::unique_ptr<TestFolder> folder;
        std::unique_ptr<frmAddSubjects> dialog;
        GridSheet* grid = showListing(window, names, numbers, then == QLatin1String("framed later"), folder, dialog);
        QVERIFY(grid);
        QWidget* shown = grid->window();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        for (const QString& name : names)
            QVERIFY2(listed(grid, false).join(QLatin1Char('\n')).contains(name), qPrintable(name));

        // Within the screen, at the size it opened at.
        const QRect screen = shown->screen()->availableGeometry();
        QVERIFY2(screen.contains(shown->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px wide at %2").arg(shown->frameGeometry().width()).arg(shown->x())));
        if (whole) {
            QTRY_COMPARE(listed(grid, true), listed(grid, false));
        } else {
            // As wide as the screen (less a window frame not known yet); the
            // name ends in an ellipsis, the number beside it shows whole.
            QVERIFY(shown->frameGeometry().width() >= screen.width() - 32);
            QTRY_VERIFY(grid->ShownText(1, 1).endsWith(QChar(0x2026)));
            QTRY_COMPARE(grid->ShownText(2, 1), numbers.first());
        }
        if (window == QLatin1String("frmSelectEducator") && whole) {
            // The two passport numbers are told apart.
            const QStringList passports{grid->ShownText(2, 1), grid->ShownText(2, 2)};
            QVERIFY2(passports.contains(Passport) && passports.contains(AlikePassport),
                     qPrintable(passports.join(QStringLiteral(", "))));
        }
        QTest::qWait(50);  // a window that went on growing would have grown by now
        QVERIFY(screen.contains(shown->frameGeometry()));

        if (then == QLatin1String("framed later")) {
            giveFrame(shown);
            QVERIFY2(screen.contains(shown->frameGeometry()),
                     qPrintable(QStringLiteral("%1 px wide at %2").arg(shown->frameGeometry().width()).arg(shown->x())));
        } else if (then == QLatin1String("narrowed")) {
            const int opened = shown->width();
            shown->resize(opened * 2 / 3, shown->height());
            const int narrowed = shown->width();
            QVERIFY(narrowed < opened);
            shown->hide();
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            QTest::qWait(50);
            QCOMPARE(shown->width(), narrowed);
        }
    }
};

QTEST_MAIN(TestListWindows)
#include "tst_listwindows.moc"
