#pragma once
// How the main menu reaches windows that live outside the shell: the
// questionnaire pages, the staff list and the whole-campus print run. Each is
// known by a name; whoever builds the target registers how to open it, and
// the menu runs it by that name. A button whose target is not registered does
// nothing (the menu stays).
//
// Register explicitly, from a function the program calls at start-up (a
// self-registering static object in a file of the static library would be
// dropped by the linker when nothing else refers to that file):
//
//   MenuTargets::setWindow<frmPage8>(QStringLiteral("frmPage8"));
//   MenuTargets::set(QStringLiteral("PrintCampusSurvey"), [] { PrintCampusSurvey(); });
//
// Names used by the menu: the window names "frmPage2", "frmHostels",
// "frmPage4", "frmSelectEducator", "frmStudentTotal", "frmPage3", "frmPage5",
// "frmPage6_1", "frmPage8", "frmPage9", "frmPage9_1", "frmOtherProgrammes",
// "frmPage12_1", "frmPage12_2", "frmPage9_10", "frmPage9_10_1", "frmPage14",
// "frmPage13" (the menu closes itself after opening one), and
// "PrintCampusSurvey" (the menu stays).
#include "shell/windows/Forms.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace MenuTargets {

using Opener = std::function<void()>;

// Sets (or, with an empty opener, removes) the opener of a name.
void set(const QString& name, Opener opener);
bool has(const QString& name);
// Runs the opener of `name`; false when none is registered.
bool run(const QString& name);
QStringList names();
void clear();

// Registers a window of the program: opening it shows it modeless.
template <class W>
void setWindow(const QString& name)
{
    set(name, [] { Forms::show<W>(); });
}

// The name of the whole-campus print run.
inline QString printCampusSurvey() { return QStringLiteral("PrintCampusSurvey"); }

} // namespace MenuTargets
