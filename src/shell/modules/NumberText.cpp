/*
 * Converts between numbers and text the same way in every locale. PlainNumber writes a double,
 * NumberFromText reads one through a fixed C locale, and TextFromValue chooses the writer that
 * fits a database value's type.
 */
#include "shell/modules/NumberText.h"

#include <QLocale>
#include <cmath>

QString PlainNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Whole values below 9e15 are printed through qint64, which stays inside the range where a
    // double holds whole numbers exactly, so no exponent appears: 1e15 gives "1000000000000000".
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(static_cast<qint64>(value));
    // Other values get six decimals, then trailing zeros and a bare point are cut: 2.5 gives
    // "2.500000", then "2.5".
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

double NumberFromText(const QString& text, bool* ok)
{
    // C locale without group separators: "1,000" is not a number, and
    // neither is "inf" or "nan".
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
        return c;
    }();
    bool good = false;
    const double value = plain.toDouble(text.trimmed(), &good);
    if (good && !std::isfinite(value))
        good = false;
    if (ok)
        *ok = good;
    return good ? value : 0.0;
}

QString TextFromValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return PlainNumber(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return value.toString();
    }
}
