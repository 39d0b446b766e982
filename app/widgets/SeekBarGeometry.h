#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

// Value and pixel arithmetic of the seek bars, kept apart from the widgets so
// that it can be checked with plain numbers.
namespace SeekBarGeometry {

// A groove along the bar's axis, both ends inclusive.
struct Groove
{
    int start = 0;
    int end = -1;
};

// Pixels of the groove between its outer spaces; never negative.
int usableLength(const Groove& groove, int minOuter, int maxOuter);

// Seek bar: a value's pixel on the axis and back; the value is clamped to
// [minimum, maximum].
int seekValueToPixel(int minimum, int maximum, int value, const Groove& groove, int minOuter, int maxOuter,
                     bool upsideDown);
int seekPixelToValue(int minimum, int maximum, int pixel, const Groove& groove, int minOuter, int maxOuter,
                     bool upsideDown);

// Plain slider: the handle's centre travels between the groove's ends.
int sliderValueToPixel(int minimum, int maximum, int value, const Groove& groove, int handleLength,
                       bool upsideDown);
int sliderPixelToValue(int minimum, int maximum, int pixel, const Groove& groove, int handleLength,
                       bool upsideDown);

// Whether a click that maps to value v moves the seek bar's handle. The
// usable bounds may be given in either order.
bool seekClickJumps(int v, int current, bool outerClickable, int usableA, int usableB);

// Trim handles: whether a drag to v may become the new start (or end) while
// the range keeps at least minLength.
bool trimStartAccepts(int v, int trimStart, int trimEnd, int minLength);
bool trimEndAccepts(int v, int trimStart, int trimEnd, int minLength);

struct TrimLayout
{
    QRect bar;
    QRect startButton;
    QRect endButton;
};

// The trim bar's children in a w x h frame: the seek bar on top, the buttons
// in the bottom corners, so that the groove's usable part lies between them.
TrimLayout trimLayout(const QSize& frame, int barHintHeight, const QSize& startButton, const QSize& endButton,
                      int minOuter, int maxOuter);
QSize trimSizeHint(const QSize& barHint, const QSize& startButton, const QSize& endButton, int minOuter,
                   int maxOuter);

// Nine-slice: source and target rectangles of the nine pieces of a picture
// with margins (left, top, right, bottom held as a QRect's edges); pieces that
// come out empty on either side are left out.
struct Slice
{
    QRect source;
    QRect target;
};
QVector<Slice> nineSlice(const QSize& picture, const QSize& target, int left, int top, int right, int bottom);

// "a,b,c" read as exactly count integers (a part that is no number gives 0);
// empty when the text has another number of parts.
QVector<int> parseIntList(const QString& text, int count);
QString joinIntList(const QVector<int>& values);

} // namespace SeekBarGeometry
