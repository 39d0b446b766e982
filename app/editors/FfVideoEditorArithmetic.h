#pragma once

#include <QSize>

struct COOutput;

// The rules of the basic editor's pages, on plain values.
namespace FfVideoEditorArithmetic {

// Output volume: percent shown (0 to 200) and the record's value (256 =
// 100 %). Storing rounds up, showing rounds down, so a percent survives the
// round trip.
int volumeToRecord(int percent);
int volumeToPercent(int recordVolume);

// A trim section in whole seconds inside a source of `duration` seconds.
struct Section
{
    int start = 0;
    int length = 1;
    int end() const { return start + length; }
    bool operator==(const Section& o) const { return start == o.start && length == o.length; }
};
// The section after the user sets one of its values; the end stays where it
// was when the start moves, and the section keeps at least one second.
Section withStart(const Section& s, int start);
Section withEnd(const Section& s, int end);
Section withLength(const Section& s, int length, int duration);

// The crop rectangle's sides on a source of `extent` pixels: the smallest
// side, and the value a side or an offset is corrected to.
constexpr int MinCropWidth = 32;
constexpr int MinCropHeight = 24;
int cropOffset(int offset, int side, int extent);
int cropSide(int side, int offset, int extent, int minimum);

// Whether a watermark box edge at offset with that side stays inside the
// frame's extent.
bool boxFits(int offset, int side, int extent);

// The frame the watermark box is placed in. An output without a frame size
// of its own keeps the source's, as the conversion engine does.
QSize watermarkFrame(const COOutput* output, const QSize& source);

} // namespace FfVideoEditorArithmetic
