#include "shell/windows/Program.h"

#include "shell/modules/modExtendedMsgBox.h"
#include "shell/windows/Forms.h"
#include "shell/windows/frmSelectDatabase.h"

#include <QApplication>

int RunProgram(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle());
    Forms::installActivationWatcher();
    Forms::show<frmSelectDatabase>();
    return QApplication::exec();
}
