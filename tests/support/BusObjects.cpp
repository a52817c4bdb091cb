/*
 * Builds the query strings that atspi_objects.py takes, one per object, and runs that script
 * through RunBusReader. The JSON answer, one entry per query and in the same order, becomes an
 * optional BusObject, with an empty optional where the reader answered null.
 */
#include "BusObjects.h"

#include "AccessibilityBus.h"

#include <QJsonArray>
#include <QJsonObject>

QString BusButton(const QString& name) { return QStringLiteral("button:") + name; }

// BusTableCell("gridFields", 2, 4) gives "cell:gridFields:2:4".
QString BusTableCell(const QString& tableName, int row, int column)
{
    return QStringLiteral("cell:%1:%2:%3").arg(tableName).arg(row).arg(column);
}

bool ReadBusObjects(QWidget* window, const QStringList& queries, QList<std::optional<BusObject>>& objects,
                    QString& error, int seconds)
{
    objects.clear();
    QJsonArray answer;
    if (!RunBusReader(window, QStringLiteral("atspi_objects.py"), queries, answer, error, seconds))
        return false;
    // Entries are matched to queries by position, so a different count fails instead of
    // misaligning them.
    if (answer.size() != queries.size()) {
        error = QStringLiteral("the accessibility bus reader's answer is not one entry per query");
        return false;
    }
    for (const QJsonValue& item : answer) {
        if (item.isNull()) {
            objects << std::nullopt;
            continue;
        }
        const QJsonObject found = item.toObject();
        QStringList states;
        for (const QJsonValue& state : found.value(QStringLiteral("states")).toArray())
            states << state.toString();
        objects << BusObject{found.value(QStringLiteral("name")).toString(),
                             found.value(QStringLiteral("description")).toString(),
                             found.value(QStringLiteral("role")).toString(), states};
    }
    return true;
}
