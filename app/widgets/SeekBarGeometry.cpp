/*
 * Maps values to pixels and back for two kinds of bar, decides whether a click or a trim drag is
 * accepted, lays out the trim bar, cuts a picture into slices and converts integer lists to and
 * from text. The functions keep no state. Each pair of mappings takes its span from one shared
 * helper, so both directions work on the same track. Scaling, rounding and the upside-down case
 * are left to QStyle.
 */
#include "SeekBarGeometry.h"

#include <QStringList>
#include <QStyle>

#include <algorithm>

namespace SeekBarGeometry {

int usableLength(const Groove& groove, int minOuter, int maxOuter)
{
    // Both ends belong to the groove, hence the + 1: a groove of 10 to 109 with outer spaces of 5
    // and 5 has 90 usable pixels. The default groove, 0 to -1, has none.
    return std::max(0, groove.end - groove.start + 1 - minOuter - maxOuter);
}

int seekValueToPixel(int minimum, int maximum, int value, const Groove& groove, int minOuter, int maxOuter,
                     bool upsideDown)
{
    const int span = usableLength(groove, minOuter, maxOuter);
    // std::clamp needs its bounds in order, so they are sorted in case minimum is above maximum.
    value = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
    return groove.start + minOuter +
           QStyle::sliderPositionFromValue(minimum, maximum, value, span, upsideDown);
}

int seekPixelToValue(int minimum, int maximum, int pixel, const Groove& groove, int minOuter, int maxOuter,
                     bool upsideDown)
{
    const int span = usableLength(groove, minOuter, maxOuter);
    // A pixel before or past the usable part needs no clamping here: QStyle answers with the value
    // at that end of the range.
    return QStyle::sliderValueFromPosition(minimum, maximum, pixel - groove.start - minOuter, span,
                                           upsideDown);
}

namespace {

// The path of the handle's centre: its first pixel and the distance it can travel.
struct Track
{
    int first;
    int span;
};

Track sliderTrack(const Groove& groove, int handleLength)
{
    // A groove of 0 to 99 with a handle of 10 gives a first pixel of 5 and a span of 90. A
    // negative handle length counts as 0, and a handle longer than the groove leaves a span of 0.
    const int half = std::max(0, handleLength) / 2;
    const int first = groove.start + half;
    const int last = groove.end - half + 1;
    return {first, std::max(0, last - first)};
}

} // namespace

int sliderValueToPixel(int minimum, int maximum, int value, const Groove& groove, int handleLength,
                       bool upsideDown)
{
    const Track t = sliderTrack(groove, handleLength);
    value = std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum));
    return t.first + QStyle::sliderPositionFromValue(minimum, maximum, value, t.span, upsideDown);
}

int sliderPixelToValue(int minimum, int maximum, int pixel, const Groove& groove, int handleLength,
                       bool upsideDown)
{
    const Track t = sliderTrack(groove, handleLength);
    return QStyle::sliderValueFromPosition(minimum, maximum, pixel - t.first, t.span, upsideDown);
}

bool seekClickJumps(int v, int current, bool outerClickable, int usableA, int usableB)
{
    if (v == current)
        return false;
    // Both bounds are included: with 20 and 80 and the outer part not clickable, 80 jumps and 81
    // does not.
    return outerClickable || (v >= std::min(usableA, usableB) && v <= std::max(usableA, usableB));
}

bool trimStartAccepts(int v, int trimStart, int trimEnd, int minLength)
{
    // The sum is taken in 64 bits so that it cannot overflow near the top of int. With an end of
    // 1000 and a minimum length of 200, 800 is accepted and 801 is not.
    return v != trimStart && static_cast<long long>(trimEnd) >= static_cast<long long>(v) + minLength;
}

bool trimEndAccepts(int v, int trimStart, int trimEnd, int minLength)
{
    // The mirror of the start test: with a start of 1000 and a minimum length of 200, 1200 is the
    // lowest end accepted.
    return v != trimEnd && static_cast<long long>(v) - minLength >= trimStart;
}

TrimLayout trimLayout(const QSize& frame, int barHintHeight, const QSize& startButton, const QSize& endButton,
                      int minOuter, int maxOuter)
{
    const int w = frame.width();
    const int h = frame.height();
    const int ws = startButton.width();
    const int we = endButton.width();
    // The bar is moved in only by the part of the button that the outer space does not cover: a
    // button of 30 and an outer space of 10 give 20, so the usable part starts at 30, just past
    // the button.
    const int left = minOuter < ws ? ws - minOuter : 0;
    const int right = maxOuter < we ? w - we + maxOuter : w - 1;
    TrimLayout l;
    // QRect takes its corner points as inclusive, so the last row is the height less one.
    l.bar = QRect(QPoint(left, 0), QPoint(right, barHintHeight - 1));
    l.startButton = QRect(0, h - startButton.height(), ws, startButton.height());
    l.endButton = QRect(w - we, h - endButton.height(), we, endButton.height());
    return l;
}

QSize trimSizeHint(const QSize& barHint, const QSize& startButton, const QSize& endButton, int minOuter,
                   int maxOuter)
{
    // The outer spaces overlap the buttons and are not counted twice: a bar of 200, buttons of 30
    // and spaces of 10 give 240. The maximum keeps the bar's own width when the spaces are larger
    // than the buttons.
    const int width = std::max(barHint.width(), startButton.width() + barHint.width() + endButton.width() -
                                                    minOuter - maxOuter);
    return QSize(width, barHint.height() + std::max(startButton.height(), endButton.height()));
}

QVector<Slice> nineSlice(const QSize& picture, const QSize& target, int left, int top, int right, int bottom)
{
    const int W = picture.width();
    const int H = picture.height();
    const int w = target.width();
    const int h = target.height();
    if (picture.isEmpty() || target.isEmpty())
        return {};
    const int L = left, T = top, R = right, B = bottom;
    // Corners keep their size, edges stretch along one axis and the centre along both. A picture
    // 30 wide with side margins of 10, drawn 100 wide, stretches its middle 10 pixels to 80.
    const Slice all[] = {
        {QRect(0, 0, L, T), QRect(0, 0, L, T)},
        {QRect(W - R, 0, R, T), QRect(w - R, 0, R, T)},
        {QRect(0, H - B, L, B), QRect(0, h - B, L, B)},
        {QRect(W - R, H - B, R, B), QRect(w - R, h - B, R, B)},
        {QRect(L, 0, W - L - R, T), QRect(L, 0, w - L - R, T)},
        {QRect(L, H - B, W - L - R, B), QRect(L, h - B, w - L - R, B)},
        {QRect(0, T, L, H - T - B), QRect(0, T, L, h - T - B)},
        {QRect(W - R, T, R, H - T - B), QRect(w - R, T, R, h - T - B)},
        {QRect(L, T, W - L - R, H - T - B), QRect(L, T, w - L - R, h - T - B)},
    };
    QVector<Slice> out;
    for (const Slice& s : all) {
        // A target narrower than its two side margins makes the middle width zero or negative, and
        // those pieces are dropped here.
        if (s.source.width() > 0 && s.source.height() > 0 && s.target.width() > 0 && s.target.height() > 0)
            out.append(s);
    }
    return out;
}

QVector<int> parseIntList(const QString& text, int count)
{
    // Empty parts are kept so that they count: "1,,3" has three parts and reads as 1, 0, 3.
    const QStringList parts = text.split(',', Qt::KeepEmptyParts);
    if (parts.size() != count)
        return {};
    QVector<int> values;
    for (const QString& p : parts)
        values.append(p.trimmed().toInt());
    return values;
}

QString joinIntList(const QVector<int>& values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(',');
}

} // namespace SeekBarGeometry
