/*
 * Runs the program under an application object whose notify catches any std::exception thrown
 * during event handling. It reports the error under the owning window's name and returns false, so
 * the event loop keeps running.
 */
#include "shell/windows/Program.h"

#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmSelectDatabase.h"

#include <QWidget>

namespace {

// The name of the window `receiver` belongs to, or empty.
QString windowName(QObject* receiver)
{
    // Takes the objectName of the top-level window above the first widget ancestor; a receiver
    // without one gives empty.
    for (QObject* object = receiver; object; object = object->parent())
        if (auto* widget = qobject_cast<QWidget*>(object))
            return widget->window()->objectName();
    return {};
}

}  // namespace

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ReportError(windowName(receiver), error, QString());
        return false;
    }
}

int RunProgram(int argc, char* argv[])
{
    ProgramApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    // Installed before the first show, so that window's Show event counts as its activation.
    Forms::installActivationWatcher();
    Forms::show<frmSelectDatabase>();
    return QApplication::exec();
}
