#include "pages/CampusPrint.h"

#include "pages/Chain.h"
#include "shell/print/Printer.h"

namespace CampusPrint {

const QStringList& Pages()
{
    static const QStringList pages = {
        QStringLiteral("frmPage2"),      QStringLiteral("frmHostels"),    QStringLiteral("frmPage4"),
        QStringLiteral("frmStudentTotal"), QStringLiteral("frmPage3"),    QStringLiteral("frmPage5"),
        QStringLiteral("frmPage6_1"),    QStringLiteral("frmPage8"),      QStringLiteral("frmPage9"),
        QStringLiteral("frmPage9_1"),    QStringLiteral("frmPage12_1"),   QStringLiteral("frmPage12_2"),
        QStringLiteral("frmPage9_10"),   QStringLiteral("frmPage9_10_1"), QStringLiteral("frmPage14"),
        QStringLiteral("frmPage13"),
    };
    return pages;
}

void Run()
{
    // Printed to a file, the sixteen jobs make one file, in this order.
    PrintRun run;
    for (const QString& name : Pages()) {
        // A copy of its own, never shown: the window of this name the user may
        // have open keeps its cells (unsaved ones included) and is not
        // printed from them, and nothing of this institution stays loaded
        // after the run.
        const std::unique_ptr<PageFrame> page = Chain::LoadHidden(name);
        if (!page)
            continue;  // not part of this build
        page->Form_Activate();
        page->Printpage();
    }
    run.End();
}

}  // namespace CampusPrint
