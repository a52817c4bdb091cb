/*
 * Shows the open-file dialog or, while the test seam is on, answers from a queue instead. Each
 * call records its filter, then takes the oldest queued answer. A queued cancel or an empty queue
 * gives an empty text.
 */
#include "shell/windows/FileDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <optional>

namespace {

struct SeamState {
    bool enabled = false;
    QList<std::optional<QString>> answers;  // nullopt: cancel
    QStringList filters;
};

SeamState& seam()
{
    static SeamState state;
    return state;
}

} // namespace

QString OpenFileDialog(const QString& filter, const QString& startFile, QWidget* parent)
{
    if (seam().enabled) {
        seam().filters.append(filter);
        if (seam().answers.isEmpty())
            return QString();
        // takeFirst removes the answer, so two setNextFileName calls serve the next two dialogs in
        // order.
        return seam().answers.takeFirst().value_or(QString());
    }
    const QString folder = startFile.isEmpty() ? QString() : QFileInfo(startFile).absolutePath();
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), folder, filter);
}

namespace FileDialogSeam {
void setEnabled(bool on) { seam().enabled = on; }
bool enabled() { return seam().enabled; }
void setNextFileName(const QString& path) { seam().answers.append(path); }
void setNextCancel() { seam().answers.append(std::nullopt); }
QStringList& shownFilters() { return seam().filters; }
void clear()
{
    seam().answers.clear();
    seam().filters.clear();
}
}
