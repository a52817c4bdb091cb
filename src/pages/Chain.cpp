#include "pages/Chain.h"

#include "pages/CampusPrint.h"
#include "pages/frmHostels.h"
#include "pages/frmPage2.h"
#include "pages/frmOtherProgrammes.h"
#include "pages/frmPage12_1.h"
#include "pages/frmPage12_2.h"
#include "pages/frmPage14.h"
#include "pages/frmPage13.h"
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

#include <QHash>


namespace {

// The questionnaire chain: each page with the windows its Previous Page and
// Next Page lead to.
struct Link {
    const char* page;
    const char* previous;
    const char* next;
};

constexpr Link ChainTable[] = {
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

constexpr const char* MainMenu = "frmMainMenu";

const Link* linkOf(const QString& page)
{
    for (const Link& link : ChainTable)
        if (page == QLatin1String(link.page))
            return &link;
    return nullptr;
}

void ensureRegistered()
{
    static bool done = false;
    if (!done) {
        done = true;
        RegisterPages();
    }
}

// From `target` on in one direction, the first registered window.
QString firstRegistered(QString target, bool forward)
{
    ensureRegistered();
    while (!target.isEmpty()) {
        if (MenuTargets::has(target))
            return target;
        target = forward ? Chain::NextOf(target) : Chain::PreviousOf(target);
    }
    return {};
}

}  // namespace

namespace Chain {

const QStringList& Pages()
{
    static const QStringList pages = [] {
        QStringList list;
        for (const Link& link : ChainTable)
            list << QString::fromLatin1(link.page);
        return list;
    }();
    return pages;
}

QString NextOf(const QString& page)
{
    const Link* link = linkOf(page);
    return link ? QString::fromLatin1(link->next) : QString();
}

QString PreviousOf(const QString& page)
{
    const Link* link = linkOf(page);
    return link ? QString::fromLatin1(link->previous) : QString();
}

QString MenuWindow()
{
    return QString::fromLatin1(MainMenu);
}

QString NextTarget(const QString& page)
{
    return firstRegistered(NextOf(page), true);
}

QString PreviousTarget(const QString& page)
{
    return firstRegistered(PreviousOf(page), false);
}

QString MenuTarget()
{
    return firstRegistered(MenuWindow(), false);
}

// The windows of this build are known by name in one place, the registry the
// main menu opens its windows from.
void RegisterWindow(const QString& name, std::function<void()> show)
{
    MenuTargets::set(name, std::move(show));
}

namespace {
QHash<QString, HiddenLoader>& hiddenLoaders()
{
    static QHash<QString, HiddenLoader> loaders;
    return loaders;
}
}  // namespace

void RegisterHidden(const QString& name, HiddenLoader load)
{
    hiddenLoaders().insert(name, std::move(load));
}

std::unique_ptr<PageFrame> LoadHidden(const QString& name)
{
    ensureRegistered();
    const auto found = hiddenLoaders().constFind(name);
    return found == hiddenLoaders().constEnd() ? nullptr : found.value()();
}

bool IsRegistered(const QString& name)
{
    ensureRegistered();
    return MenuTargets::has(name);
}

bool Show(const QString& name)
{
    ensureRegistered();
    return MenuTargets::run(name);
}

}  // namespace Chain

void RegisterPages()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    MenuTargets::set(MenuTargets::printCampusSurvey(), [] { CampusPrint::Run(); });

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
    StaffRecord::RegisterPage<frmEducatorData>();
    StaffRecord::RegisterPage<frmLecQualifications1>();
    StaffRecord::RegisterPage<frmLecQualifications2>();
    StaffRecord::RegisterPage<frmEducatorTeaching1>();
    StaffRecord::RegisterPage<frmEducatorTeaching>();
    StaffRecord::RegisterPage<frmEducatorTeaching2>();
}
