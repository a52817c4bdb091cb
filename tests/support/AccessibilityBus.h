#pragma once
// What a screen reader reads of a shown window over the accessibility bus
// itself (AT-SPI), for tests run under tests/support/with-accessibility-bus.sh
// (a private X display and session bus, the program's accessibility on).
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// A drop-down list as the bus carries it.
struct BusComboBox {
    QString name;
    QStringList labels;    // the names of the labels it is labelled by
    QStringList entries;   // its list's entries
    QStringList selected;  // the entries marked selected
};

// Reads every drop-down list of `window` (shown) from the bus, with the
// reader tests/support/atspi_boxes.py, keeping this program's event loop
// running meanwhile so that it answers the reader. False, with `error`
// saying why, when the test does not run on the bus or no answer comes
// within `seconds`.
bool ReadBusComboBoxes(QWidget* window, QList<BusComboBox>& boxes, QString& error, int seconds = 20);
