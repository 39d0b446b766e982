#include "FfxDecodeOrder.h"

#include "FfxPesTime.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Enough for a few seconds of any recording; the writers in question are
// wrong from their first pictures on.
const uint64_t kLooked = 8 << 20;
const int64_t kClock = 90000; // ticks of the 33-bit times a second
const int kStepsToTell = 2;   // one could be a splice shorter than a second

struct Stream
{
    int64_t lastDecode = -1;
    bool lastShownOnly = false; // the picture before carried no decode time
    int steps = 0;
};

// The PES header at p (n bytes there) of a picture stream: counts a kept
// decode time before the one of the picture before it.
void judge(const unsigned char* p, size_t n, Stream* s)
{
    // 00 00 01, a video stream id, the MPEG-2 header's '10' bits.
    if (n < 19 || p[0] != 0 || p[1] != 0 || p[2] != 1 || (p[3] & 0xF0) != 0xE0 || (p[6] & 0xC0) != 0x80)
        return;
    const int times = p[7] >> 6;
    if (times < 2 || !FfxPesTime::Marked(p + 9))
        return;
    const int64_t shown = FfxPesTime::Read(p + 9);
    int64_t decoded = shown;
    if (times == 3) {
        if (!FfxPesTime::Marked(p + 14))
            return;
        decoded = FfxPesTime::Read(p + 14);
        const int64_t back = s->lastDecode - decoded;
        // The reader drops a decode time equal to the presentation time.
        // A picture that carries none it decodes at its presentation time:
        // a writer leaves them out where they would lie before the
        // stream's zero, so that the first picture that carries one steps
        // back from there, and no later one tells it again.
        if (decoded != shown && s->lastDecode >= 0 && back > 0 && back < kClock)
            s->steps += s->lastShownOnly ? kStepsToTell : 1;
    }
    s->lastDecode = decoded;
    s->lastShownOnly = times == 2;
}

// 188-byte packets, or 192 with a time code ahead of each (a Blu-ray
// stream file).
int packetSize(const std::vector<unsigned char>& b)
{
    for (const int size : {188, 192}) {
        const size_t at = size == 192 ? 4 : 0;
        if (b.size() >= at + 3 * size_t(size) && b[at] == 0x47 && b[at + size] == 0x47 &&
            b[at + 2 * size] == 0x47)
            return size;
    }
    return 0;
}

// The looked-at start of the file, a window at a time: one window of the
// whole 8 MiB, zeroed and then filled, cost a program stream's probe more
// than the reading itself. `judged` judges the places a window holds whole,
// tells whether it has its answer, and gives the first place it could not
// judge, where the next window starts: every place is judged once, as in one
// reading.
template <typename Judge>
bool scanned(const FfxHeaderLength::Reader& read, uint64_t looked, size_t window, Judge judged)
{
    std::vector<unsigned char> b(size_t(std::min<uint64_t>(looked, window)));
    for (uint64_t at = 0; at < looked;) {
        const size_t n = size_t(std::min<uint64_t>(b.size(), looked - at));
        const size_t got = read(at, b.data(), n);
        size_t next = 0;
        if (judged(b.data(), got, &next))
            return true;
        if (got < n || at + got >= looked || next == 0)
            break;
        at += next;
    }
    return false;
}

bool transportDisordered(const FfxHeaderLength::Reader& read, uint64_t looked, int size)
{
    std::map<int, Stream> byPid;
    const size_t lead = size == 192 ? 4 : 0;
    // Whole packets: the next window starts on a packet's start.
    return scanned(read, looked, (size_t(1) << 20) / size_t(size) * size_t(size),
                   [&](const unsigned char* b, size_t n, size_t* next) {
                       size_t at = lead;
                       for (; at + 188 <= n; at += size_t(size)) {
                           const unsigned char* p = b + at;
                           // Start of a unit, with payload.
                           if (p[0] != 0x47 || !(p[1] & 0x40) || !(p[3] & 0x10))
                               continue;
                           const size_t header = 4 + ((p[3] & 0x20) ? 1 + size_t(p[4]) : 0);
                           if (header >= 188)
                               continue;
                           Stream& s = byPid[(p[1] & 0x1F) << 8 | p[2]];
                           judge(p + header, 188 - header, &s);
                           if (s.steps >= kStepsToTell)
                               return true;
                       }
                       *next = at - lead;
                       return false;
                   });
}

// A program stream: its pack headers (00 00 01 BA) and PES headers found by
// their start codes, each video stream by its id.
bool programDisordered(const FfxHeaderLength::Reader& read, uint64_t looked)
{
    std::map<int, Stream> byId;
    return scanned(read, looked, 1 << 20, [&](const unsigned char* b, size_t n, size_t* next) {
        size_t at = 0;
        for (; at + 19 <= n; ++at) {
            if (b[at] != 0 || b[at + 1] != 0 || b[at + 2] != 1 || (b[at + 3] & 0xF0) != 0xE0)
                continue;
            Stream& s = byId[b[at + 3]];
            judge(b + at, n - at, &s);
            if (s.steps >= kStepsToTell)
                return true;
        }
        *next = at;
        return false;
    });
}

} // namespace

bool FfxDecodeOrder::Disordered(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    // The container from its first bytes, before the rest is read.
    std::vector<unsigned char> b(size_t(std::min<uint64_t>(fileSize, 4 + 3 * 192)));
    b.resize(read(0, b.data(), b.size()));
    const int size = packetSize(b);
    const bool program = b.size() >= 4 && b[0] == 0 && b[1] == 0 && b[2] == 1 && b[3] == 0xBA;
    if (!size && !program)
        return false;
    const uint64_t looked = std::min(fileSize, kLooked);
    return size ? transportDisordered(read, looked, size) : programDisordered(read, looked);
}
