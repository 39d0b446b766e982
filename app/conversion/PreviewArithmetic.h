#pragma once

#include <QRect>
#include <QSize>

// The numbers the preview panel hands its engine: frame sizes, the watermark
// scaled to the viewer, the volume and the seek bar's range.
namespace PreviewArithmetic {

// The frame size the engine decodes at: width down to a multiple of 8,
// height down to a multiple of 4.
QSize frameSize(const QSize& source);

// A rectangle in output pixels scaled to the viewer: x and width by the
// width ratio, y and height by the height ratio, each truncated. A reference
// without area leaves the rectangle as it is.
QRect scaleToView(const QRect& rect, const QSize& view, const QSize& reference);

// The volume the engine plays at: 0 while muted, else the slider's percent
// of the record's volume (256 = 100 %), truncated.
int previewVolume(bool soundOn, int sliderPercent, int recordVolume);

struct PlayRange
{
    int maximum = 100; // the bar runs from 0
    int usableMinimum = 0;
    int usableMaximum = 100;
    int value = 0;
};
// The seek bar over a source of the given duration trimmed to start and
// length (seconds); a length of 0 or less means the whole duration.
PlayRange playRange(double trimStart, double trimLength, double duration);

} // namespace PreviewArithmetic
