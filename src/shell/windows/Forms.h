#pragma once
// The program's windows: single instances reached through their class name,
// loaded on first use and unloaded when closed, and the one place that
// decides when a window counts as activated.
//
// A window counts as activated when it is shown, or when the active window
// changes to it from another window of this program. Its own message boxes,
// file and printer dialogs, and other applications, do not count: coming
// back from them does not activate it again.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>

// Mixed into every window of the program (pages, lists, menus, dialogs).
class ProgramWindow {
public:
    virtual ~ProgramWindow() = default;
    // Runs once, when the window is loaded (after construction).
    virtual void Form_Load() {}
    // Runs when the window is activated (see above); public so that print
    // runs can drive a window that is not shown.
    virtual void Form_Activate() {}
    // Runs when the user closes the window with the window manager's close
    // button (not when the program closes it): false keeps it open.
    virtual bool Form_QueryUnload() { return true; }
    // True when the window holds no edits the user has not saved, or the
    // user agrees to drop them (the window asks its own question): they are
    // gone at once, and the window shows what is stored. False keeps the
    // window and its edits as they are.
    virtual bool MayDropEdits() { return true; }
    // The run has moved to another institution (the window's edits, if it
    // had any, were dropped with the user's consent before).
    virtual void InstitutionChanged() {}
};

namespace Forms {

QWidget* findLoaded(std::type_index type);
void registerLoaded(std::type_index type, QWidget* window);

// The loaded instance of W, or null.
template <class W>
W* find()
{
    return qobject_cast<W*>(findLoaded(typeid(W)));
}

// The instance of W, loading it (construction, then Form_Load) when it is not
// loaded. Closing the window unloads it.
template <class W>
W& get()
{
    if (W* loaded = find<W>())
        return *loaded;
    W* window = new W;
    window->setAttribute(Qt::WA_DeleteOnClose);
    registerLoaded(typeid(W), window);
    window->Form_Load();
    return *window;
}

// Shows W modeless (loading it when needed) and brings it to the front.
template <class W>
W& show()
{
    W& window = get<W>();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

// Closes every window of the program, hidden ones included, and ends the run.
void closeAll();

// Moves the run to the institution `college`, `campus`. Unless it is the
// run's own, every loaded window that holds unsaved edits is asked first
// (each, in the order loaded, brought to the front and asked its question):
// at the first No nothing moves and false is returned; windows that said Yes
// have dropped their edits. Then `mark` runs (a failure there moves nothing
// and reaches the caller), the run takes the institution, and every loaded
// window is told (InstitutionChanged), in the order loaded.
bool moveToInstitution(double college, double campus, const std::function<void()>& mark = {});

// The window counts as activated now (Form_Activate runs), whether or not
// the window system moves the focus to it; that focus then counts no more.
// For a window shown for something else than it showed before.
void activateNow(QWidget* window);

// The window is active again after a modal window of the program that it
// showed (the about box) has closed: it counts as activated now, whatever the
// window system then does with the focus, and that focus counts no more.
void activateAgain(QWidget* window);

// Installs the activation watcher (once, by the program and by tests).
void installActivationWatcher();

// Whether the run ends when its last visible window is closed or on Exit
// (off in tests, which drive windows without an event loop of their own).
// A box still up when the last window closes is answered before the run ends.
void setEndRunWhenClosed(bool on);
}
