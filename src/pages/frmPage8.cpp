#include "pages/frmPage8.h"

namespace {
// Its column of the table of what differs between the NC(V) level pages.
const NcvLevel Level2 = {
    .page = "frmPage8",
    .registrationType = 9,
    .gridName = "gridNCV",
    .boxName = "txtL2",
    .boxLabel = "Control Total: Table 2.5.9: Level 2",
    .questionNumber = "3.8",
    .title = "Student Registration in NC(V) Level 2 programmes by Population Group, Gender and NC(V) programmes.",
    .tourismMaximum = 99999,
    .printTitle = " Student Information",
};
}  // namespace

frmPage8::frmPage8(QWidget* parent) : NcvLevelPage(Level2, parent), gridNCV(levelGrid()), txtL2(controlBox())
{
}
