#pragma once

#include <QImage>
#include <QString>

#include <functional>

class FfTrimEditDialog;
class FfTrimPieceWidget;

// What the segment editor's tests share: the coloured source, waiting, and
// driving the dialog through its own controls as a user would.
namespace SegmentTestSupport {

// A 6 s clip (160x120, 25 fps, with a tone): red, then green, then blue,
// two seconds each, in MP4, whose frames fall on whole seconds. Made once
// per run; its path.
QString colourClip();
// A 6 s clip whose frames lie two thirds of a second apart: blue at 0, red
// at 0.67 s, green from 1.33 s on.
QString slowColourClip();

// Bounds only; on a loaded machine the preview can take its time.
bool waitFor(const std::function<bool()>& done, int ms = 60000);

// 'r', 'g' or 'b' for a picture that is mostly that colour, else '?'.
char colourOf(const QImage& picture);

// The dialog's current play position as its clock label shows it.
int shownPosition(FfTrimEditDialog* dialog);

// Clicks the seek bar at the second and waits until the preview is there.
bool seekTo(FfTrimEditDialog* dialog, int seconds);

// Drags the seek bar's start handle of the current row to the second.
bool dragStartHandle(FfTrimEditDialog* dialog, int seconds);

// The row's thumbnail is a real frame of the colour.
bool showsColour(const FfTrimPieceWidget* row, char colour);

// Waits until the dialog has its preview and its rows have their pictures.
bool waitUntilReady(FfTrimEditDialog* dialog);

} // namespace SegmentTestSupport
