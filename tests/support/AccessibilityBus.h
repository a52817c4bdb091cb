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

// One event of this program as a screen reader hears it on the bus.
struct BusEvent {
    QString type;                      // "object:state-changed:checked"
    QString name, role, description;  // of the object it comes from, as the bus carries them then
    int detail1 = 0;                   // a state change: 1 set, 0 cleared
};

// Listens on the bus for the events of `types` ("object:state-changed:showing",
// "object:property-change:accessible-description") that this program sends,
// as a screen reader does, with tests/support/atspi_events.py.
class BusEventListener {
public:
    explicit BusEventListener(const QStringList& types);
    ~BusEventListener();
    // Starts listening, and waits until the program sends what is listened
    // for: it sends an event only once its event loop has taken in that a
    // listener wants it. The description of `window` (shown) is changed
    // until the change is heard, then put back; what the window sends of it
    // is left out of heard(). False, with `error` saying why, when the listener
    // did not start or was not heard within `seconds`.
    bool start(QWidget* window, QString& error, int seconds = 20);
    // The events heard so far.
    QList<BusEvent> heard();

private:
    QList<BusEvent> read();
    QStringList mTypes;
    QProcess* mProcess;
    QByteArray mOutput;
    qsizetype mForgotten = 0;
    QString mProbed;  // the window's name
};
