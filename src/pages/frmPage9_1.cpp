#include "pages/frmPage9_1.h"

namespace {
// Its column of the table of what differs between the NC(V) level pages.
const NcvLevel Level4 = {
    .page = "frmPage9_1",
    .registrationType = 11,
    .gridName = "gridPage8_2",
    .boxName = "txtL4",
    .boxLabel = "Control Total: Table 2.5.11: Level 4",
    .questionNumber = "3.10",
    .title = "Student Registration in NC(V) Level 4 Programmes by Population Group, Gender and NC(V) programmes.",
    .tourismMaximum = 9999,
    .printTitle = "  Student Information",
};
}  // namespace

frmPage9_1::frmPage9_1(QWidget* parent) : NcvLevelPage(Level4, parent), gridPage8_2(levelGrid()), txtL4(controlBox())
{
}
