#pragma once
// The open-file dialog of the windows (the cd1 component of a window).
#include <QString>
#include <QStringList>

class QWidget;

// Shows the modal open-file dialog for one existing file, filtered by
// `filter` (e.g. "Database Files (*.mdb)"), starting at `startFile`'s folder.
// Returns the chosen file's full path, or an empty text when the user
// cancelled.
QString OpenFileDialog(const QString& filter, const QString& startFile = QString(), QWidget* parent = nullptr);

// Test seam: while it is on, no dialog is shown; each dialog takes the next
// queued answer (a cancel when none is queued) and records its filter.
namespace FileDialogSeam {
void setEnabled(bool on);
bool enabled();
void setNextFileName(const QString& path);
void setNextCancel();
// The filters of the dialogs shown, in order.
QStringList& shownFilters();
void clear();
}
