/*
 * Keeps the questionnaire chain and the hidden-page loaders in function-local statics, and works
 * out where a page's Next, Previous and Menu buttons lead. SetChain replaces the whole chain.
 * NextOf and PreviousOf look a page up and return its table targets, or an empty name when the
 * page is not in the chain. The Target functions walk on from that name in one direction, passing
 * over names MenuTargets does not know, until they reach a registered one or an empty name.
 * Windows are registered, looked up and shown through MenuTargets; hidden loaders are kept in a
 * hash of their own.
 */
#include "pages/Chain.h"

#include "shell/windows/MenuTargets.h"

#include <QHash>
#include <QVector>

namespace {

constexpr const char* MainMenu = "frmMainMenu";

// The chain the program declared, in questionnaire order.
QVector<Chain::Link>& chainLinks()
{
    // A function-local static, so the chain is built on first use whatever the order of start-up
    // code.
    static QVector<Chain::Link> links;
    return links;
}

const Chain::Link* linkOf(const QString& page)
{
    // A linear search; when two links name the same page, the first one wins.
    for (const Chain::Link& link : std::as_const(chainLinks()))
        if (page == link.page)
            return &link;
    return nullptr;
}

// From `target` on in one direction, the first registered window.
QString firstRegistered(QString target, bool forward)
{
    // Stops at the first registered name or at an empty one: if NextOf(A) is B, which is not
    // registered, and NextOf(B) is C, which is, the result is C.
    while (!target.isEmpty()) {
        if (MenuTargets::has(target))
            return target;
        target = forward ? Chain::NextOf(target) : Chain::PreviousOf(target);
    }
    return {};
}

}  // namespace

namespace Chain {

void SetChain(const QVector<Link>& links)
{
    chainLinks() = links;
}

QStringList Pages()
{
    QStringList pages;
    for (const Link& link : std::as_const(chainLinks()))
        pages << link.page;
    return pages;
}

QString NextOf(const QString& page)
{
    const Link* link = linkOf(page);
    return link ? link->next : QString();
}

QString PreviousOf(const QString& page)
{
    const Link* link = linkOf(page);
    return link ? link->previous : QString();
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
    // The main menu itself when it is registered; otherwise the walk goes to PreviousOf the menu,
    // which is empty unless the menu is in the chain.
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
    // insert replaces any loader registered earlier under the same name.
    hiddenLoaders().insert(name, std::move(load));
}

std::unique_ptr<PageFrame> LoadHidden(const QString& name)
{
    const auto found = hiddenLoaders().constFind(name);
    // The loader is called again on every request; a name without a loader gives null.
    return found == hiddenLoaders().constEnd() ? nullptr : found.value()();
}

bool IsRegistered(const QString& name)
{
    return MenuTargets::has(name);
}

bool Show(const QString& name)
{
    return MenuTargets::run(name);
}

}  // namespace Chain
