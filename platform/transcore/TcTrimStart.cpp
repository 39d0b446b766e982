#include "TcTrimStart.h"

#include "TcProbe.h"
#include "VfGraph.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The value as the program reads it from its command line.
double asGiven(double v)
{
    const std::string text = VfGraph::decimal(v);
    double given = 0;
    std::from_chars(text.data(), text.data() + text.size(), given);
    return given;
}

// The times of an input cut from a start reach the graph counted from where
// the program seeks to, a lead later: a second, and as far again as its seek
// lands before that point (a program stream's seek may land more than a
// second early). Left to itself, the program counts them from there, so that
// the packets it reads before lie below zero; in MPEG streams it takes those
// for a jump in the times and moves the stream by its own guess of the next
// one (a program stream's frames by half a frame). And where its times count
// from the file's start exactly, it counts them from the earliest of the
// streams converted instead (a title's picture, which may start after its
// sound). From the lead on, neither happens. The lead stays under ten
// seconds: the first packet of an MPEG stream that far after zero is itself
// taken for a jump, and the stream moved back to zero.
const double kLead = 1.0;
const double kMostLanded = 8.0;

} // namespace

TcTrimStart TcTrimStart::Of(double start, const TcInputSource& source)
{
    // The seek lands on the frame before the start, or earlier where the key
    // frame that frame is decoded from lies earlier; a pipe, or a file whose
    // only key frame a seek does not find, is read from its start. A
    // program stream read from a pack on, or fed into the pipe from one on,
    // counts its times from that pack's first.
    const double from =
        source.fed() && source.fromByte < 0
            ? 0
            : asGiven(source.seekFrom >= 0 && source.seekFrom < start ? source.seekFrom : start);
    TcTrimStart t;
    t.fromStart = from <= 0 || source.fromByte >= 0;
    t.seek = t.fromStart ? 0 : from;
    const double landed = source.seekLands >= 0 ? std::clamp(from - source.seekLands, 0.0, kMostLanded) : 0;
    t.lead = asGiven(kLead + landed);
    // The program moves the picture's times by the lead less the seek and
    // the reader's first time, in the picture's units to the nearest: moved
    // by part of a frame, a frame half a frame before the start would come
    // out at it. The lead grows to a whole number of frames.
    if (source.pictureUnit > 0) {
        const double moved = t.lead - from - source.readerStart;
        const double frames = std::ceil(moved / source.pictureUnit - 1e-6);
        t.lead = asGiven(t.lead + frames * source.pictureUnit - moved);
    }
    t.shift = start - from + t.lead;
    return t;
}
