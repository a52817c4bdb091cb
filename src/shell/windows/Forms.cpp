#include "shell/windows/Forms.h"

#include "shell/modules/ModDatabaseConnection.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QTimer>
#include <QWindow>

namespace {

QHash<std::type_index, QPointer<QWidget>>& loaded()
{
    static QHash<std::type_index, QPointer<QWidget>> windows;
    return windows;
}

// The windows in the order they were loaded (closed ones drop out).
QList<QPointer<QWidget>>& loadOrder()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool& endRun()
{
    static bool on = true;
    return on;
}

ProgramWindow* programWindow(QWidget* widget)
{
    return widget ? dynamic_cast<ProgramWindow*>(widget) : nullptr;
}

class ActivationWatcher : public QObject {
public:
    ActivationWatcher()
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &ActivationWatcher::focusChanged);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && widget->isWindow()) {
                if (ProgramWindow* window = programWindow(widget)) {
                    mLastActive = widget;
                    window->Form_Activate();
                }
            }
        } else if (event->type() == QEvent::Close) {
            auto* widget = qobject_cast<QWidget*>(object);
            ProgramWindow* window = widget && widget->isWindow() ? programWindow(widget) : nullptr;
            // The window manager's close button (a spontaneous close) asks
            // the window first; the program's own closes do not.
            if (window && event->spontaneous() && !window->Form_QueryUnload()) {
                event->ignore();
                return true;
            }
            if (window) {
                // Closing unloads: the next Forms::get makes a new instance even
                // before this one is deleted.
                for (auto it = loaded().begin(); it != loaded().end();)
                    it = (it.value() == widget) ? loaded().erase(it) : std::next(it);
                loadOrder().removeAll(widget);
                QTimer::singleShot(0, this, &ActivationWatcher::endRunWhenNoWindowIsVisible);
            }
        }
        return false;
    }

public:
    // `again`: only when it is not the window activated last.
    void activate(QWidget* widget, bool again)
    {
        ProgramWindow* program = programWindow(widget);
        if (!program || (again && widget == mLastActive))
            return;
        mLastActive = widget;
        program->Form_Activate();
    }

private:
    void focusChanged(QWindow* window)
    {
        if (!window)
            return;  // another application took the focus
        QWidget* widget = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == window)
                widget = top;
        ProgramWindow* program = programWindow(widget);
        if (!program)
            return;  // a message box or a dialog of a window
        if (widget == mLastActive)
            return;  // back from its own box or dialog, or from another application
        mLastActive = widget;
        program->Form_Activate();
    }

    void endRunWhenNoWindowIsVisible()
    {
        if (!endRun())
            return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && programWindow(top))
                return;
        // A box still up (a message shown as the last window went) is answered
        // first: ending now would take it off the screen unread, under the
        // handler that is still waiting for it.
        if (QApplication::activeModalWidget()) {
            QTimer::singleShot(100, this, &ActivationWatcher::endRunWhenNoWindowIsVisible);
            return;
        }
        Forms::closeAll();
    }

    QPointer<QWidget> mLastActive;
};

// A window of the program is a frame to assistive technology, whatever
// widget class it is built on; a dialog or message box is a dialog.
QAccessibleInterface* windowAccessible(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    if (qobject_cast<QDialog*>(widget) || widget->windowType() == Qt::Dialog)
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    if (programWindow(widget))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

namespace Forms {

QWidget* findLoaded(std::type_index type)
{
    return loaded().value(type).data();
}

void registerLoaded(std::type_index type, QWidget* window)
{
    static const bool rolesInstalled = (QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(rolesInstalled);
    loaded().insert(type, window);
    loadOrder().removeAll(nullptr);
    loadOrder().append(window);
}

void closeAll()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isWindow() && (programWindow(window) || window->objectName() == QLatin1String("frmImages"))) {
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->close();
        }
    }
    if (endRun())
        QCoreApplication::exit(0);
}

bool moveToInstitution(double college, double campus, const std::function<void()>& mark)
{
    const bool another = college != gCollegeEmisNumber || campus != gCampusEmisNumber;
    if (another) {
        const QList<QPointer<QWidget>> windows = loadOrder();
        for (const QPointer<QWidget>& window : windows) {
            ProgramWindow* program = window ? programWindow(window) : nullptr;
            if (!program)
                continue;
            // The page asked about is the one in front: the question names no page.
            if (window->isVisible())
                window->raise();
            if (!program->MayDropEdits())
                return false;
        }
    }
    if (mark)
        mark();
    gCollegeEmisNumber = college;
    gCampusEmisNumber = campus;
    if (another) {
        const QList<QPointer<QWidget>> windows = loadOrder();
        for (const QPointer<QWidget>& window : windows)
            if (ProgramWindow* program = window ? programWindow(window) : nullptr)
                program->InstitutionChanged();
    }
    return true;
}

static ActivationWatcher*& theWatcher()
{
    static ActivationWatcher* watcher = nullptr;
    return watcher;
}

void activateAgain(QWidget* window)
{
    if (ActivationWatcher* watcher = theWatcher())
        watcher->activate(window, true);
}

void activateNow(QWidget* window)
{
    if (ActivationWatcher* watcher = theWatcher())
        watcher->activate(window, false);
    else if (ProgramWindow* program = programWindow(window))
        program->Form_Activate();
}

void installActivationWatcher()
{
    ActivationWatcher*& watcher = theWatcher();
    if (watcher)
        return;
    watcher = new ActivationWatcher;
    qApp->installEventFilter(watcher);
    QApplication::setQuitOnLastWindowClosed(false);
}

void setEndRunWhenClosed(bool on)
{
    endRun() = on;
}

} // namespace Forms
