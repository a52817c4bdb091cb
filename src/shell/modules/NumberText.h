#pragma once
// Number text that is the same in every locale.
#include <QString>
#include <QVariant>

// A number as plain decimal text: whole numbers as digits only (no exponent,
// no group separator), others with '.' and without trailing zeros.
QString PlainNumber(double value);

// Cell text read as a number, C locale ('.' for decimals, no grouping). An
// empty or unreadable text gives 0; ok tells whether the text was a number.
double NumberFromText(const QString& text, bool* ok = nullptr);

// A database value as cell text: null gives the empty text, numbers plain.
QString TextFromValue(const QVariant& value);
