#pragma once
// The whole-campus print ("Print Campus Survey" on the main menu): every
// institution page of the chain but the other-programmes page, each loaded
// for the run's institution without being shown and printed as a job of its
// own. The menu shows the printer dialog first and reaches the run through
// MenuTargets, by the name MenuTargets::printCampusSurvey().
#include <QStringList>

namespace CampusPrint {

// The pages the run prints, in its order (the chain without frmOtherProgrammes).
const QStringList& Pages();

// Prints each page of Pages() that this build has (the others are passed
// over) on the printer chosen last, for gCollegeEmisNumber, gCampusEmisNumber
// and gSurveyYear. Each page is a copy of its own, activated from the stored
// rows, printed and closed: a page the user has open is left as it is, with
// its unsaved cells. A page reports its own failures (activation, print) and
// the run goes on; the orientation a page sets holds for the jobs after it.
// On a printer every page is a job of its own; when the printer's output is
// a file, the run writes one file holding every page in this order, each in
// its own orientation (PrintRun).
void Run();

}  // namespace CampusPrint
