#include "ServerGeometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// A connection of our own: Qt's is not public, and a round trip on it would
// not tell more than the server's answer here does.
xcb_connection_t* connection()
{
    static xcb_connection_t* const shared = [] {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return static_cast<xcb_connection_t*>(nullptr);
        xcb_connection_t* c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return static_cast<xcb_connection_t*>(nullptr);
        }
        return c;
    }();
    return shared;
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The server counts device pixels; Qt's places are logical ones once the
// screen is scaled (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS), measured from
// the screen's own corner, which scaling leaves where it is.
QRect logical(const QRect& device, const QWidget* window)
{
    const qreal ratio = window->devicePixelRatioF();
    if (ratio <= 0 || qFuzzyCompare(ratio, qreal(1)))
        return device;
    const QScreen* screen = window->screen();
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return QRect(origin + (device.topLeft() - origin) / ratio, device.size() / ratio);
}

} // namespace

QRect ServerGeometry::frameOf(const QWidget* window)
{
    if (!window || !window->isVisible() || window->isMinimized())
        return QRect();
    xcb_connection_t* c = window->testAttribute(Qt::WA_WState_Created) ? connection() : nullptr;
    if (!c)
        return window->frameGeometry();
    // A reparenting manager puts the window inside a frame of its own, a
    // child of the root; Qt's frame margins, learnt as it went, can be stale.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_window_t frame = xcb_window_t(window->winId());
    for (int depth = 0; depth < 8; ++depth) {
        Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, frame), nullptr),
                                           &std::free);
        if (!tree)
            return window->frameGeometry();
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE)
            break;
        frame = tree->parent;
    }
    Reply<xcb_get_geometry_reply_t> at(xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr),
                                       &std::free);
    if (!at)
        return window->frameGeometry();
    const int border = 2 * at->border_width;
    return logical(QRect(at->x, at->y, at->width + border, at->height + border), window);
}
