#include "pages/frmPage9.h"

namespace {
// Its column of the table of what differs between the NC(V) level pages.
const NcvLevel Level3 = {
    .page = "frmPage9",
    .registrationType = 10,
    .gridName = "gridNCV",
    .boxName = "txtL3",
    .boxLabel = "Control Total: Table 2.5.10: Level 3",
    .questionNumber = "3.9",
    .title = "Student Registration in NC(V) Level 3 programmes by Population Group, Gender and NC(V) programmes.",
    .tourismMaximum = 99999,
    .printTitle = "  Student Information",
};
}  // namespace

frmPage9::frmPage9(QWidget* parent) : NcvLevelPage(Level3, parent), gridNCV(levelGrid()), txtL3(controlBox())
{
}
