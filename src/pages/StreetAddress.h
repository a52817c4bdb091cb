#pragma once
// A street number and a street name, kept in one column as the number, one
// blank and the name (the general-information row's Physical_Street, a
// hostel's Physical_street).
#include <QString>
#include <QVariant>

struct StreetParts {
    QString number;
    QString name;
    friend bool operator==(const StreetParts&, const StreetParts&) = default;
};

// The stored text: number, one blank, name (a single blank when both are empty).
QString JoinStreet(const QString& number, const QString& name);

// The two cells of a stored text: split at its first blank, the number before
// it and the name after it. A text without a blank is the name alone (a
// template row holds only a street name); a null empties both.
StreetParts SplitStreet(const QVariant& stored);
