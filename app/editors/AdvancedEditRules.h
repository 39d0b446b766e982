#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

struct CIInput;
struct COOutput;

// Decisions of the advanced editor that need no widget: the 3D controls and
// their type code, the information panes' texts, the watermark frame and the
// volume steps.
namespace AdvancedEditRules {

// What the 3D page's controls show. layout: 1 side by side, 2 side by side
// half, 3 top and bottom, 4 top and bottom half.
struct Controls3D
{
    bool enabled = false;
    bool anaglyph = false;
    bool split = true;
    int layout = 2;
    int anaglyphCode = 12;
    int depth = 5;
    bool swap = false;
};
bool operator==(const Controls3D& a, const Controls3D& b);

// The controls showing a stored setting. A positive type the controls have no
// place for keeps the mode, the layout and the scheme already shown.
Controls3D show3D(int type, int depth, bool swap, const Controls3D& shown);
// The type code the controls stand for, with their depth and switch.
int read3D(const Controls3D& controls, int* depth, bool* swap);

bool isAnaglyph(int type);

// The texts after the panes' captions: " %1*%2" and the like, " -" without a
// value.
struct SourcePane
{
    QString resolution;
    QString aspect;
    QString channels;
};
SourcePane sourcePane(const CIInput* input);

// The streams the converter writes: those the output keeps that one of its
// inputs has chosen. A merged output has a stream as soon as one of its parts
// has it; it fills the other parts with black or silence.
struct Streams
{
    bool video = false;
    bool audio = false;
};
Streams writtenStreams(const std::vector<const CIInput*>& inputs, const COOutput* output);

struct OutputPane
{
    QString resolution;
    QString eye;
    QString aspect;
    QString channels;
};
// A stream the output is not written with shows " -". Without a display ratio
// of its own the output shows its frame's, reduced.
OutputPane outputPane(const CIInput* input, const COOutput* output, Streams written);

// The frame the watermark box is edited in: the output's frame, or the
// source's when the output drops the video or gives no frame size.
QSize watermarkFrame(const CIInput& input, const COOutput* output);
// The display ratio the output viewer gives that frame: the source's when the
// frame is the source's, else the output's, even where both frames match.
QSize outputViewRatio(const CIInput& input, const COOutput* output);

struct Ratios
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};
// The box as fractions of the frame; zeros for a frame without area.
Ratios watermarkRatios(const QRect& box, const QSize& frame);

// The box scaled by sx and sy, each product truncated.
QRect scaleBox(const QRect& box, double sx, double sy);

// Percent (0 .. 200) to the record's volume (256 = 100 %), rounded up so that
// every percent comes back unchanged, and back.
int volumeToRecord(int percent);
int volumeToPercent(int volume);

// The dialog's size at its opening: taller by what its output viewer lacks of
// a 4:3 picture at its width, as far as the room the screen has allows.
QSize openingSize(const QSize& dialog, const QSize& outputViewer, const QSize& room);

} // namespace AdvancedEditRules
