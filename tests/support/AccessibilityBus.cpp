#include "AccessibilityBus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace {

QStringList texts(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

} // namespace

bool ReadBusComboBoxes(QWidget* window, QList<BusComboBox>& boxes, QString& error, int seconds)
{
    boxes.clear();
    const QString python = qEnvironmentVariable("EKZ_ATSPI_PYTHON");
    if (python.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        error = QStringLiteral("not on the accessibility bus: run this test under tests/support/with-accessibility-bus.sh");
        return false;
    }
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(window);
    if (!window || !window->isVisible() || !shown) {
        error = QStringLiteral("the window is not shown");
        return false;
    }
    QProcess reader;
    reader.start(python, {QStringLiteral(EKZ_SOURCE_DIR "/tests/support/atspi_boxes.py"),
                          QString::number(QCoreApplication::applicationPid()), shown->text(QAccessible::Name),
                          QString::number(seconds)});
    // The reader asks this program over the bus: its questions are answered
    // from this event loop.
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&reader, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot((seconds + 5) * 1000, &loop, &QEventLoop::quit);
    if (reader.state() != QProcess::NotRunning)
        loop.exec();
    if (reader.state() != QProcess::NotRunning) {
        reader.kill();
        reader.waitForFinished(2000);
        error = QStringLiteral("the accessibility bus reader gave no answer within %1 s").arg(seconds + 5);
        return false;
    }
    if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
        error = QStringLiteral("the accessibility bus reader failed (%1): %2")
                    .arg(reader.error() == QProcess::FailedToStart ? QStringLiteral("cannot start ") + python
                                                                   : QString::number(reader.exitCode()),
                         QString::fromUtf8(reader.readAllStandardError()).trimmed());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument answer = QJsonDocument::fromJson(reader.readAllStandardOutput(), &parse);
    if (!answer.isArray()) {
        error = QStringLiteral("the accessibility bus reader's answer is not a list: ") + parse.errorString();
        return false;
    }
    for (const QJsonValue& item : answer.array()) {
        const QJsonObject box = item.toObject();
        boxes << BusComboBox{box.value(QStringLiteral("name")).toString(), texts(box.value(QStringLiteral("labels"))),
                             texts(box.value(QStringLiteral("entries"))), texts(box.value(QStringLiteral("selected")))};
    }
    return true;
}
