#pragma once

#include <QRect>

class QWidget;

// Where the display server shows a top-level window. Under a reparenting
// window manager Qt's own idea of a window's place can stay stale after the
// manager has moved it (a dialog centred by the program, then reported back
// at another place); what the user sees is what the server says. Without an
// X server (the offscreen platform, Wayland) Qt's idea is all there is.
namespace ServerGeometry {

// The window's frame as the server places it, with Qt's frame margins, in
// Qt's logical pixels; an empty rectangle for a window not shown.
QRect frameOf(const QWidget* window);

} // namespace ServerGeometry
