/*
 * Runs Python AT-SPI scripts, started with the interpreter named by EKZ_ATSPI_PYTHON, against this
 * process, and turns their JSON output into the test's lists. RunBusReader is the common path: it
 * checks that the test runs on the bus and that the window is shown, passes the process id, the
 * window's accessible name and a time limit, and spins a local event loop so this program answers
 * the script's queries until it exits. The cell and drop-down readers build their requests on top
 * of it. BusEventListener keeps a longer-lived listener process: start() must succeed before
 * heard(), and it probes the window's description to know that events flow.
 */
#include "AccessibilityBus.h"

#include <algorithm>
#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

// A non-array value gives an empty list, and a non-string item gives "".
QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

// Both the interpreter variable and the xcb platform are required; either missing fails with the
// hint to run under the bus wrapper script.
bool onTheBus(QString& error)
{
    if (qEnvironmentVariable("EKZ_ATSPI_PYTHON").isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        error = QStringLiteral("not on the accessibility bus: run this test under tests/support/with-accessibility-bus.sh");
        return false;
    }
    return true;
}

} // namespace

bool RunBusReader(QWidget* window, const QString& script, const QStringList& arguments, QJsonArray& answer,
                  QString& error, int seconds)
{
    // The answer is emptied first, so a failing call never leaves an earlier answer behind.
    answer = {};
    if (!onTheBus(error))
        return false;
    QAccessibleInterface* shown = window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    if (!window || !window->isVisible() || !shown) {
        error = QStringLiteral("the window is not shown");
        return false;
    }
    const QString python = qEnvironmentVariable("EKZ_ATSPI_PYTHON");
    QProcess reader;
    // The arguments are the script path under the source tree, this process id, the window's
    // accessible name and the time limit, then the caller's own arguments.
    reader.start(python, QStringList{QStringLiteral(EKZ_SOURCE_DIR "/tests/support/") + script,
                                     QString::number(QCoreApplication::applicationPid()),
                                     shown->text(QAccessible::Name), QString::number(seconds)}
                             + arguments);
    // The reader asks this program over the bus: its questions are answered
    // from this event loop.
    QEventLoop loop;
    // The loop ends when the reader exits, fails to start, or five seconds after the reader's own
    // limit, e.g. 25 s for 20.
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot((seconds + 5) * 1000, &loop, &QEventLoop::quit);
    // A reader that already stopped, e.g. one that failed to start, leaves nothing to wait for.
    if (reader.state() != QProcess::NotRunning)
        loop.exec();
    // Still running after the loop means the timer ended it: the reader is killed and reaped for
    // up to 2 s before failing.
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(2000);
        error = QStringLiteral("the accessibility bus reader gave no answer within %1 s").arg(seconds + 5);
        return false;
    }
    // A crash or a non-zero exit fails. The message names the interpreter when it could not start,
    // otherwise the exit code, with the reader's trimmed error output.
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        error = QStringLiteral("the accessibility bus reader failed (%1): %2")
                    .arg(reader.error() == QProcess::FailedToStart ? QStringLiteral("cannot start ") + python
                                                                   : QString::number(reader.exitCode()),
                         QString::fromUtf8(reader.readAllStandardError()).trimmed());
        return false;
    }
    QJsonParseError parse;
    // The whole standard output must be one JSON array; anything else fails with the parser's
    // message.
    const QJsonDocument document = QJsonDocument::fromJson(reader.readAllStandardOutput(), &parse);
    if (!document.isArray()) {
        error = QStringLiteral("the accessibility bus reader's answer is not a list: ") + parse.errorString();
        return false;
    }
    answer = document.array();
    return true;
}

// Each cell is sent as a table/row/column object, all in one compact JSON argument. The answer
// must hold one entry per cell, in order, and a missing name reads as "".
bool ReadBusCellNames(QWidget* window, const QList<BusCell>& cells, QStringList& names, QString& error, int seconds)
{
    names.clear();
    QJsonArray requests;
    for (const BusCell& cell : cells)
        requests.append(QJsonObject{{QStringLiteral("table"), cell.table},
                                    {QStringLiteral("row"), cell.row},
                                    {QStringLiteral("column"), cell.column}});
    QJsonArray answer;
    if (!RunBusReader(window, QStringLiteral("atspi_cells.py"),
                      {QString::fromUtf8(QJsonDocument(requests).toJson(QJsonDocument::Compact))}, answer, error,
                      seconds))
        return false;
    if (answer.size() != cells.size()) {
        error = QStringLiteral("the accessibility bus reader's answer is not a list of the cells asked for");
        return false;
    }
    for (const QJsonValue& item : answer)
        names << item.toObject().value(QStringLiteral("name")).toString();
    return true;
}

// The listener process is owned here and deleted in the destructor.
BusEventListener::BusEventListener(const QStringList& types) : mTypes(types), mProcess(new QProcess) {}

// A still-running listener is killed and given up to 2 s to finish before it is deleted.
BusEventListener::~BusEventListener()
{
    if (mProcess->state() != QProcess::NotRunning) {
        mProcess->kill();
        mProcess->waitForFinished(2000);
    }
    delete mProcess;
}

bool BusEventListener::start(QWidget* window, QString& error, int seconds)
{
    if (!onTheBus(error))
        return false;
    if (!window || !window->isVisible()) {
        error = QStringLiteral("the window is not shown");
        return false;
    }
    // The description change the listener waits for comes last: once it is
    // heard, the program has taken in every type asked for.
    const QString described = QStringLiteral("object:property-change:accessible-description");
    // The listener lives six times `seconds` (120 s for 20) and is given the requested types plus
    // the description change used as the probe.
    mProcess->start(qEnvironmentVariable("EKZ_ATSPI_PYTHON"),
                    QStringList{QStringLiteral(EKZ_SOURCE_DIR "/tests/support/atspi_events.py"),
                                QString::number(QCoreApplication::applicationPid()), QString::number(seconds * 6)}
                        + mTypes + QStringList{described});
    QEventLoop loop;
    // Output is gathered into mOutput, and the wait ends once the listener prints a "ready" line.
    QObject::connect(mProcess, &QProcess::readyReadStandardOutput, &loop, [this, &loop] {
        mOutput += mProcess->readAllStandardOutput();
        if (mOutput.contains("ready\n"))
            loop.quit();
    });
    QObject::connect(mProcess, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(mProcess, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // The lambda holds the local loop by reference, so every link to it is cut before the loop
    // goes out of scope.
    QObject::disconnect(mProcess, nullptr, &loop, nullptr);
    if (!mOutput.contains("ready\n")) {
        error = QStringLiteral("the accessibility bus listener did not start: ")
                + QString::fromUtf8(mProcess->readAllStandardError()).trimmed();
        return false;
    }
    // Attempts alternate the description between the probe text (even attempts) and the window's
    // own (odd ones), so each attempt is a real change. Each attempt waits up to 500 ms for any
    // description-change event, until one is heard or `seconds` pass.
    const QString own = window->accessibleDescription();
    const QString probe = own + QStringLiteral(" (listened to)");
    QElapsedTimer waited;
    waited.start();
    bool heardProbe = false;
    for (int attempt = 0; !heardProbe && waited.elapsed() < seconds * 1000; ++attempt) {
        window->setAccessibleDescription(attempt % 2 ? own : probe);
        heardProbe = QTest::qWaitFor(
            [this, &described] {
                const QList<BusEvent> events = read();
                return std::any_of(events.cbegin(), events.cend(),
                                   [&described](const BusEvent& event) { return event.type == described; });
            },
            500);
    }
    // The original description is put back whether or not the probe was heard.
    window->setAccessibleDescription(own);
    if (!heardProbe) {
        error = QStringLiteral("the program sent nothing to the accessibility bus listener within %1 s").arg(seconds);
        return false;
    }
    // Every event read so far, the probes included, is skipped by heard(). The window's accessible
    // name is kept to filter its later description changes.
    mForgotten = read().size();
    mProbed = QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name);
    return true;
}

QList<BusEvent> BusEventListener::heard()
{
    // The window's description put back may still come.
    QList<BusEvent> events = read().mid(mForgotten);
    // Any description change carrying the window's name is dropped, including a genuine one.
    events.removeIf([this](const BusEvent& event) {
        return event.type == QLatin1String("object:property-change:accessible-description") && event.name == mProbed;
    });
    return events;
}

// mOutput keeps everything the listener printed, and each call parses it again from the start, so
// event positions stay stable, as mForgotten relies on.
QList<BusEvent> BusEventListener::read()
{
    mOutput += mProcess->readAllStandardOutput();
    QList<BusEvent> events;
    for (const QByteArray& line : mOutput.split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        // Lines that are not a non-empty JSON object, such as "ready" or a partial last line, are
        // skipped. A partial line is parsed once its rest arrives.
        if (event.isEmpty())
            continue;
        events << BusEvent{event.value(QStringLiteral("type")).toString(), event.value(QStringLiteral("name")).toString(),
                           event.value(QStringLiteral("role")).toString(),
                           event.value(QStringLiteral("description")).toString(),
                           event.value(QStringLiteral("detail1")).toInt()};
    }
    return events;
}

// Fields missing from an entry read as empty, and the number of boxes is whatever the reader
// lists.
bool ReadBusComboBoxes(QWidget* window, QList<BusComboBox>& boxes, QString& error, int seconds)
{
    boxes.clear();
    QJsonArray answer;
    if (!RunBusReader(window, QStringLiteral("atspi_boxes.py"), {}, answer, error, seconds))
        return false;
    for (const QJsonValue& item : answer) {
        const QJsonObject box = item.toObject();
        boxes << BusComboBox{box.value(QStringLiteral("name")).toString(), texts(box.value(QStringLiteral("labels"))),
                             texts(box.value(QStringLiteral("entries"))), texts(box.value(QStringLiteral("selected")))};
    }
    return true;
}
