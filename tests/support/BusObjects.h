#pragma once
// What a screen reader reads of chosen objects of a shown window over the
// accessibility bus itself (AT-SPI), for tests run under
// tests/support/with-accessibility-bus.sh.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// One object as the bus carries it.
struct BusObject {
    QString name;
    QString description;
    QString role;        // "push button", "check box"
    QStringList states;  // "checked", "focusable", ...
};

// The queries of tests/support/atspi_objects.py.
QString BusButton(const QString& name);
// A cell of a table by its place as the table interface counts it (from 0)
// (not the BusCell of AccessibilityBus.h, which asks for a cell's name only).
QString BusTableCell(const QString& tableName, int row, int column);

// Reads the objects `queries` name from the bus, in their order (nothing for
// an object the window does not hold), keeping this program's event loop
// running meanwhile so that it answers the reader. False, with `error`
// saying why, when the test does not run on the bus or no answer comes
// within `seconds`.
bool ReadBusObjects(QWidget* window, const QStringList& queries, QList<std::optional<BusObject>>& objects,
                    QString& error, int seconds = 20);
