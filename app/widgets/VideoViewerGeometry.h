#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Letterbox arithmetic of the video viewers. Zero or negative sizes give empty
// results, never a division by zero.
namespace VideoViewerGeometry {

// The part of a w x h widget used for video: the whole widget for an aspect
// of 0:0, else the largest aspectW:aspectH area centred in it.
QRect viewerRect(const QSize& widget, int aspectW, int aspectH);

// A source of the given size scaled to fit inside the area keeping its shape,
// centred on the area's centre; empty for an empty source or area.
QRect fitRect(const QRect& area, const QSize& source);

// The size a frame is shown at: 3D pictures packed at full size take twice
// the room along their packing axis.
QSize displaySize(const QSize& input, bool is3D, bool topBottom, bool half);

// The frame size to ask the preview for at a given width: the source
// corrected to the display aspect (when both numbers are positive), scaled to
// the width, with the width a multiple of 8 and the height a multiple of 4.
QSize calcVideoHint(int width, const QSize& source, int aspectW, int aspectH);

// The preferred size of a viewer of the given width for an aspect of
// aspectW:aspectH; invalid for 0:0 (the frame's own hint applies).
QSize viewerSizeHint(int width, int aspectW, int aspectH);

// Whether the full-screen control bar appears: the cursor rests in the bottom
// rows of the window.
bool cursorAtBottomEdge(const QPoint& cursor, const QSize& window, int rows = 5);

} // namespace VideoViewerGeometry
