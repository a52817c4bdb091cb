/*
 * Keeps one opener per name in a static table. set replaces or removes an entry, and run calls a
 * copy so the table may change while the opener runs.
 */
#include "shell/windows/MenuTargets.h"

#include <QHash>

namespace {
QHash<QString, MenuTargets::Opener>& openers()
{
    static QHash<QString, MenuTargets::Opener> table;
    return table;
}
}

namespace MenuTargets {

void set(const QString& name, Opener opener)
{
    // An empty opener removes the name, so has() is true only for callable entries.
    if (opener)
        openers().insert(name, std::move(opener));
    else
        openers().remove(name);
}

bool has(const QString& name)
{
    return openers().contains(name);
}

bool run(const QString& name)
{
    const auto found = openers().constFind(name);
    if (found == openers().constEnd())
        return false;
    const Opener opener = found.value();  // a copy: the opener may re-register
    opener();
    return true;
}

QStringList names()
{
    return openers().keys();
}

void clear()
{
    openers().clear();
}

} // namespace MenuTargets
