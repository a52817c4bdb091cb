/*
 * Shared page helpers: a leave guard that asks before closing when the save button's colour shows
 * unsaved edits, text escaping for SQL literals and LIKE patterns, the page caption, and a
 * registration total summed for the current college, campus and survey year.
 */
#include "shell/modules/modGeneral.h"

#include "shell/modules/Colours.h"
#include "shell/modules/ModDatabaseConnection.h"
#include "shell/modules/NumberText.h"
#include "shell/modules/modExtendedMsgBox.h"

#include <QPushButton>
#include <QWidget>

bool AskLeaveWithoutSaving()
{
    // Any answer but No counts as leaving.
    return ExtendedMsgBox(QStringLiteral("You have NOT saved your data. Are you sure you want to exit without saving?"),
                          MsgBox::YesNoDefaultNo, QStringLiteral("Data has NOT been Saved"), BoxPicture::Stop)
           != MsgBox::No;
}

bool LeavePageGuard(QPushButton* saveButton, QWidget* page, const std::function<bool()>& ask)
{
    // The question is asked only while the button is UnsavedYellow; a page's own ask replaces the
    // default one.
    if (BackColour(saveButton) == UnsavedYellow && !(ask ? ask() : AskLeaveWithoutSaving()))
        return false;
    page->close();
    return true;
}

QString SqlQuote(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return quoted;
}

QString LikePlain(const QString& text)
{
    QString pattern;
    for (const QChar ch : text) {
        // Each backslash, '%' and '_' gets a backslash before it: "5%_a" becomes "5\%\_a".
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += ch;
    }
    return pattern;
}

QString PageCaption()
{
    return QStringLiteral(" EKZ ANNUAL Survey -  Emis Number : ") + PlainNumber(gCampusEmisNumber);
}

int RegistrationTotal(int registrationType)
{
    OpenConnection();
    Recordset rs = Db().query(
        QStringLiteral("SELECT Sum(Quantity) AS Total FROM tbl_StudentRegistration "
                       "WHERE CollegeEmisNumber = ? AND CampusEmisNumber = ? AND SurveyYear = ? "
                       "AND ProgrammeRegistrationTypeCD = ?"),
        {gCollegeEmisNumber, gCampusEmisNumber, int(gSurveyYear), registrationType});
    if (rs.eof())
        return 0;
    const QVariant total = rs.field(QStringLiteral("Total"));
    // Sum returns NULL when no row matches, which also gives 0.
    return total.isNull() ? 0 : int(total.toLongLong());
}
