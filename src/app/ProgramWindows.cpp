/*
 * Builds the questionnaire's page-to-page navigation and registers every window it can reach, once
 * per process. A static table lists each survey page with the windows its Previous Page and Next
 * Page buttons open. RegisterPages hands that table to Chain, binds the campus-survey print menu
 * item, and then registers the window types and educator record pages.
 */
#include "app/ProgramWindows.h"

#include "pages/CampusPrint.h"
#include "pages/Chain.h"
#include "pages/frmHostels.h"
#include "pages/frmOtherProgrammes.h"
#include "pages/frmPage12_1.h"
#include "pages/frmPage12_2.h"
#include "pages/frmPage13.h"
#include "pages/frmPage14.h"
#include "pages/frmPage2.h"
#include "pages/frmPage3.h"
#include "pages/frmPage4.h"
#include "pages/frmPage5.h"
#include "pages/frmPage6_1.h"
#include "pages/frmPage8.h"
#include "pages/frmPage9.h"
#include "pages/frmPage9_1.h"
#include "pages/frmPage9_10.h"
#include "pages/frmPage9_10_1.h"
#include "pages/frmStudentTotal.h"
#include "shell/windows/MenuTargets.h"
#include "shell/windows/frmMainMenu.h"
#include "staff/frmEducatorData.h"
#include "staff/frmEducatorTeaching.h"
#include "staff/frmEducatorTeaching1.h"
#include "staff/frmEducatorTeaching2.h"
#include "staff/frmLecQualifications.h"
#include "staff/frmSelectEducator.h"

namespace {

// The questionnaire chain: each page with the windows its Previous Page and
// Next Page lead to.
const QVector<Chain::Link>& ChainTable()
{
    // Built on the first call and returned by reference, so it outlives every caller. Each entry
    // holds page, previous and next. The chain opens from frmMainMenu and ends at
    // frmSelectEducator; neither has an entry of its own.
    static const QVector<Chain::Link> table{
        {"frmPage2", "frmMainMenu", "frmHostels"},
        {"frmHostels", "frmPage2", "frmPage4"},
        {"frmPage4", "frmHostels", "frmStudentTotal"},
        {"frmStudentTotal", "frmPage4", "frmPage3"},
        {"frmPage3", "frmStudentTotal", "frmPage5"},
        {"frmPage5", "frmPage3", "frmPage6_1"},
        {"frmPage6_1", "frmPage5", "frmPage8"},
        {"frmPage8", "frmPage6_1", "frmPage9"},
        {"frmPage9", "frmPage8", "frmPage9_1"},
        {"frmPage9_1", "frmPage9", "frmOtherProgrammes"},
        {"frmOtherProgrammes", "frmPage9_1", "frmPage12_1"},
        {"frmPage12_1", "frmOtherProgrammes", "frmPage12_2"},
        {"frmPage12_2", "frmPage12_1", "frmPage9_10"},
        {"frmPage9_10", "frmPage12_2", "frmPage9_10_1"},
        {"frmPage9_10_1", "frmPage9_10", "frmPage14"},
        {"frmPage14", "frmPage9_10_1", "frmPage13"},
        {"frmPage13", "frmPage14", "frmSelectEducator"},
    };
    return table;
}

}  // namespace

void RegisterPages()
{
    // The flag makes the second and any later call return at once, so the chain and registrations
    // are applied a single time.
    static bool done = false;
    if (done)
        return;
    done = true;
    Chain::SetChain(ChainTable());
    // The print item runs CampusPrint::Run through a lambda bound to that menu target.
    MenuTargets::set(MenuTargets::printCampusSurvey(), [] { CampusPrint::Run(); });

    // frmMainMenu and frmSelectEducator appear in the table only as targets, but they are
    // registered here like the pages. The calls follow a different order from the chain: frmPage4
    // comes after frmPage9_1.
    Chain::RegisterWindow<frmMainMenu>();
    Chain::RegisterWindow<frmPage2>();
    Chain::RegisterWindow<frmHostels>();
    Chain::RegisterWindow<frmStudentTotal>();
    Chain::RegisterWindow<frmPage3>();
    Chain::RegisterWindow<frmPage5>();
    Chain::RegisterWindow<frmPage6_1>();
    Chain::RegisterWindow<frmPage8>();
    Chain::RegisterWindow<frmPage9>();
    Chain::RegisterWindow<frmPage9_1>();
    Chain::RegisterWindow<frmPage4>();
    Chain::RegisterWindow<frmPage9_10>();
    Chain::RegisterWindow<frmPage9_10_1>();
    Chain::RegisterWindow<frmPage13>();
    Chain::RegisterWindow<frmOtherProgrammes>();
    Chain::RegisterWindow<frmPage12_1>();
    Chain::RegisterWindow<frmPage12_2>();
    Chain::RegisterWindow<frmPage14>();
    Chain::RegisterWindow<frmSelectEducator>();
    // The educator pages are registered with StaffRecord, not Chain, and none of them appear in
    // the chain table.
    StaffRecord::RegisterPage<frmEducatorData>();
    StaffRecord::RegisterPage<frmLecQualifications1>();
    StaffRecord::RegisterPage<frmLecQualifications2>();
    StaffRecord::RegisterPage<frmEducatorTeaching1>();
    StaffRecord::RegisterPage<frmEducatorTeaching>();
    StaffRecord::RegisterPage<frmEducatorTeaching2>();
}
