#include "shell/windows/ListWindow.h"

#include "shell/grid/GridSheet.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace {

// The width the window manager's frame takes beside a window it has not
// framed yet (on X11 a window's frame is known once it is on the screen).
constexpr int FrameAllowance = 20;

// Widens the window by what its list lacks, within the screen.
void widenFor(QWidget* window, GridSheet* list)
{
    int room = list->viewport()->width();
    // A list longer than its height will show a scroll bar beside its rows.
    QScrollBar* bar = list->verticalScrollBar();
    if (!bar->isVisibleTo(list) && list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
        && list->verticalHeader()->length() > list->viewport()->height())
        room -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    const int lacking = list->WidthToShowTexts() - room;
    if (lacking <= 0)
        return;
    int width = window->width() + lacking;
    // The window is sized before it is first on the screen, where the
    // window manager then places it whole.
    if (const QScreen* screen = window->screen()) {
        const int framed = window->frameGeometry().width() - window->width();
        width = qMin(width, screen->availableGeometry().width() - (framed > 0 ? framed : FrameAllowance));
    }
    if (width > window->width())
        window->resize(width, window->height());
}

class OpensWideEnough : public QObject {
public:
    OpensWideEnough(QWidget* window, GridSheet* list) : QObject(window), mList(list) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Its first showing only: shown again, it keeps the size the user
        // left it at.
        if (event->type() == QEvent::Show && mList) {
            watched->removeEventFilter(this);
            widenFor(static_cast<QWidget*>(watched), mList);
        }
        return false;
    }

private:
    QPointer<GridSheet> mList;
};

}  // namespace

void OpenWideEnoughFor(QWidget* window, GridSheet* list)
{
    window->installEventFilter(new OpensWideEnough(window, list));
}
