#pragma once
// What a screen reader reads of a shown window over the accessibility bus
// itself (AT-SPI), for tests run under tests/support/with-accessibility-bus.sh
// (a private X display and session bus, the program's accessibility on).
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QJsonArray;
class QProcess;
class QWidget;

// Runs the reader tests/support/`script` with this program's process id, the
// name `window` (shown) has on the bus, `seconds` and then `arguments`, to its
// end, keeping this program's event loop running meanwhile so that it
// answers the reader; the JSON list it prints in `answer`. False, with
// `error` saying why, when the test does not run on the bus, the window is
// not shown, the reader fails or no answer comes within `seconds`. The
// readers below and those of BusObjects.h run through it.
bool RunBusReader(QWidget* window, const QString& script, const QStringList& arguments, QJsonArray& answer,
                  QString& error, int seconds);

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

// A cell of a table (a grid) as the bus carries it: the table by its name,
// the cell by its row and column from 0.
struct BusCell {
    QString table;
    int row = 0, column = 0;
};

// Reads the names the bus carries for `cells` of `window` (shown), with the
// reader tests/support/atspi_cells.py; "" for a cell not found. False, with
// `error` saying why, as ReadBusComboBoxes.
bool ReadBusCellNames(QWidget* window, const QList<BusCell>& cells, QStringList& names, QString& error,
                      int seconds = 20);

// Listens on the bus for the alerts this program shows (an object of the
// alert role turning to showing), as a screen reader hears them, with
// tests/support/atspi_alerts.py.
class BusAlertListener {
public:
    BusAlertListener();
    ~BusAlertListener();
    // False, with `error` saying why, when the listener did not start
    // listening within `seconds`.
    bool start(QString& error, int seconds = 20);
    // The names of the alerts heard so far.
    QStringList heard();

private:
    QProcess* mProcess;
    QByteArray mOutput;
};
