#pragma once
// The questionnaire chain: where Next Page, Previous Page and Menu of each
// institution page lead, in one table (Chain.cpp), and which of those windows
// exist in this build.
//
// A window joins the chain by being registered (RegisterPages() in Chain.cpp
// lists them; one line per window). A target that is not registered is passed
// over: Next and Previous lead to the nearest registered window beyond it in
// the same direction; when there is none the button does nothing and the page
// stays as it is.
#include "shell/windows/Forms.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Chain {

// The institution pages in questionnaire order.
const QStringList& Pages();

// The chain table's own targets (registered or not); empty for a window
// that is not an institution page.
QString NextOf(const QString& page);
QString PreviousOf(const QString& page);
// Menu leads to the main menu from every page.
QString MenuWindow();

// Where the buttons lead in this build: the table's target or the nearest
// registered window beyond it; empty when there is none.
QString NextTarget(const QString& page);
QString PreviousTarget(const QString& page);
QString MenuTarget();

// Windows that exist in this build, by class name.
void RegisterWindow(const QString& name, std::function<void()> show);
template <class W>
void RegisterWindow()
{
    RegisterWindow(QString::fromLatin1(W::staticMetaObject.className()), [] { Forms::show<W>(); });
}
bool IsRegistered(const QString& name);

// Shows the window named `name` (modeless, loading it when needed); false,
// and nothing happens, when no such window is registered.
bool Show(const QString& name);

}  // namespace Chain

// Registers every window of the chain that this build has (the pages, the
// main menu, the staff list). The chain calls it itself on first use; calling
// it again does nothing.
void RegisterPages();
