/*
 * Pure integer sums on plain values: volume conversion, trim sections, crop limits and the
 * watermark frame, with no state kept between calls.
 */
#include "FfVideoEditorArithmetic.h"

#include "ff_records.h"

#include <QtGlobal>

namespace FfVideoEditorArithmetic {

int volumeToRecord(int percent)
{
    // Adding 99 rounds up: 33 % gives 8547 / 100 = 85, which shows as 33 again, where plain
    // division would store 84 and show 32.
    return (percent * 256 + 99) / 100;
}

int volumeToPercent(int recordVolume)
{
    return recordVolume * 100 / 256;
}

Section withStart(const Section& s, int start)
{
    const int end = s.end();
    start = qBound(0, start, end - 1);
    return Section{start, end - start};
}

Section withEnd(const Section& s, int end)
{
    return Section{s.start, qMax(end, s.start + 1) - s.start};
}

Section withLength(const Section& s, int length, int duration)
{
    if (s.start + length > duration)
        length = duration - s.start;
    // With start 9 and duration 10, a length of 5 is cut to 1; at start 10 the cut gives 0 and
    // this lifts it to 1.
    return Section{s.start, qMax(length, 1)};
}

int cropOffset(int offset, int side, int extent)
{
    return offset + side > extent ? extent - side : offset;
}

int cropSide(int side, int offset, int extent, int minimum)
{
    if (side < minimum)
        return minimum;
    return offset + side > extent ? extent - offset : side;
}

bool boxFits(int offset, int side, int extent)
{
    return offset + side <= extent;
}

QSize watermarkFrame(const COOutput* output, const QSize& source)
{
    if (!output || output->outputControl == CO_AUDIO_ONLY || output->width <= 0 || output->height <= 0)
        return source;
    return QSize(output->width, output->height);
}

} // namespace FfVideoEditorArithmetic
