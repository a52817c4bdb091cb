#include "BusObjects.h"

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

QString BusButton(const QString& name) { return QStringLiteral("button:") + name; }

QString BusCell(const QString& tableName, int row, int column)
{
    return QStringLiteral("cell:%1:%2:%3").arg(tableName).arg(row).arg(column);
}

bool ReadBusObjects(QWidget* window, const QStringList& queries, QList<std::optional<BusObject>>& objects,
                    QString& error, int seconds)
{
    objects.clear();
    const QString python = qEnvironmentVariable("EKZ_ATSPI_PYTHON");
    if (python.isEmpty() || QGuiApplication::platformName() != QLatin1String("xcb")) {
        error = QStringLiteral("not on the accessibility bus: run this test under tests/support/with-accessibility-bus.sh");
        return false;
    }
    QAccessibleInterface* shown = window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    if (!window || !window->isVisible() || !shown) {
        error = QStringLiteral("the window is not shown");
        return false;
    }
    QProcess reader;
    reader.start(python, QStringList{QStringLiteral(EKZ_SOURCE_DIR "/tests/support/atspi_objects.py"),
                                     QString::number(QCoreApplication::applicationPid()),
                                     shown->text(QAccessible::Name), QString::number(seconds)}
                             + queries);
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
    if (!answer.isArray() || answer.array().size() != queries.size()) {
        error = QStringLiteral("the accessibility bus reader's answer is not one entry per query: ") + parse.errorString();
        return false;
    }
    for (const QJsonValue& item : answer.array()) {
        if (item.isNull()) {
            objects << std::nullopt;
            continue;
        }
        const QJsonObject found = item.toObject();
        objects << BusObject{found.value(QStringLiteral("name")).toString(),
                             found.value(QStringLiteral("description")).toString()};
    }
    return true;
}
