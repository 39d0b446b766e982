#pragma once

// Which picture stands for a time, in the preview as in the conversion: the
// last frame at or before it, as a player shows it. Times come in whole
// milliseconds while files keep frame times in units of their own (1/30000 s
// at 29.97 fps), so a frame less than half a millisecond after the time
// counts as at it.
namespace FrameTime {

const double kSlack = 0.0005;

// The latest frame time that stands for the time.
inline double limitOf(double seconds)
{
    return seconds + kSlack;
}

} // namespace FrameTime
