#pragma once
// The questionnaire chain: where Next Page, Previous Page and Menu of each
// institution page lead, and which windows exist in this build.
//
// The program declares both at start-up, in one place (app/ProgramWindows.cpp):
// the chain, each institution page with the windows its Previous Page and
// Next Page lead to (SetChain), and every window by its class name
// (RegisterWindow). The pages know the chain only through this header, so
// they need nothing of the windows they lead to.
//
// A target that is not registered is passed over: Next and Previous lead to
// the nearest registered window beyond it in the same direction; when there
// is none the button does nothing and the page stays as it is.
//
// Registering an institution page also tells how to load a copy of it that is
// never shown, for the whole-campus print (LoadHidden).
#include "pages/PageFrame.h"
#include "shell/windows/Forms.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <type_traits>

namespace Chain {

// One institution page of the chain with the windows its Previous Page and
// Next Page lead to.
struct Link {
    QString page;
    QString previous;
    QString next;
};
// Declares the chain, its pages in questionnaire order (the program does,
// once, at start-up).
void SetChain(const QVector<Link>& links);

// The institution pages in questionnaire order.
QStringList Pages();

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
// A page loaded for printing alone: a copy of its own, loaded (Form_Load)
// and never shown.
using HiddenLoader = std::function<std::unique_ptr<PageFrame>()>;
void RegisterHidden(const QString& name, HiddenLoader load);
template <class W>
void RegisterWindow()
{
    const QString name = QString::fromLatin1(W::staticMetaObject.className());
    RegisterWindow(name, [] { Forms::show<W>(); });
    if constexpr (std::is_base_of_v<PageFrame, W>)
        RegisterHidden(name, [] {
            auto page = std::make_unique<W>();
            page->Form_Load();
            return std::unique_ptr<PageFrame>(std::move(page));
        });
}
bool IsRegistered(const QString& name);

// A copy of the institution page `name` loaded for printing: never shown,
// apart from the window of that name the user may have open, and gone when
// the pointer is. Null when this build has no such page.
std::unique_ptr<PageFrame> LoadHidden(const QString& name);

// Shows the window named `name` (modeless, loading it when needed); false,
// and nothing happens, when no such window is registered.
bool Show(const QString& name);

}  // namespace Chain
