/*
 * Joins a street number and name into one stored text, and splits such a text back at its first
 * blank.
 */
#include "pages/StreetAddress.h"

#include "shell/modules/NumberText.h"

QString JoinStreet(const QString& number, const QString& name)
{
    return number + QLatin1Char(' ') + name;
}

StreetParts SplitStreet(const QVariant& stored)
{
    const QString text = TextFromValue(stored);
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {QString(), text};
    return {text.left(blank), text.mid(blank + 1)};
}
