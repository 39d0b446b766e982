#include "FfxFragments.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

struct FragBox
{
    uint64_t body = 0, end = 0;
    char type[5] = {};
};

uint32_t word32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint64_t word64(const unsigned char* p)
{
    return uint64_t(word32(p)) << 32 | word32(p + 4);
}

// The box at `at` inside a parent that ends at `end`; false where none fits.
bool fragBoxAt(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end, FragBox* box)
{
    unsigned char h[16];
    if (at + 8 > end || read(at, h, 16) < 8)
        return false;
    uint64_t size = word32(h), header = 8;
    if (size == 1) {
        if (at + 16 > end || read(at, h, 16) < 16)
            return false;
        size = word64(h + 8);
        header = 16;
    } else if (size == 0) {
        size = end - at;
    }
    if (size < header || size > end - at)
        return false;
    memcpy(box->type, h + 4, 4);
    box->body = at + header;
    box->end = at + size;
    return true;
}

// A small box's body, whole; empty where it is too large to be one.
std::vector<unsigned char> fragBody(const FfxHeaderLength::Reader& read, const FragBox& box)
{
    std::vector<unsigned char> b;
    if (box.end - box.body > (1 << 24))
        return b;
    b.resize(box.end - box.body);
    b.resize(read(box.body, b.data(), b.size()));
    return b;
}

template <typename Visit>
void eachFragBox(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, const Visit& visit)
{
    FragBox box;
    for (int n = 0; n < (1 << 22) && fragBoxAt(read, from, to, &box); ++n) {
        visit(box);
        from = box.end;
    }
}

struct FragTrack
{
    uint32_t id = 0;
    bool sound = false, edited = false;
};

FragTrack fragTrackOf(const FfxHeaderLength::Reader& read, const FragBox& trak)
{
    FragTrack t;
    const auto visit = [&](const FragBox& box, const auto& self) -> void {
        if (!strcmp(box.type, "mdia") || !strcmp(box.type, "edts")) {
            eachFragBox(read, box.body, box.end, [&](const FragBox& inner) { self(inner, self); });
        } else if (!strcmp(box.type, "tkhd")) {
            const auto b = fragBody(read, box);
            const size_t at = !b.empty() && b[0] == 1 ? 20 : 12;
            if (b.size() >= at + 4)
                t.id = word32(&b[at]);
        } else if (!strcmp(box.type, "hdlr")) {
            const auto b = fragBody(read, box);
            t.sound = b.size() >= 12 && !memcmp(&b[8], "soun", 4);
        } else if (!strcmp(box.type, "elst")) {
            // Its first entry's media time: where the sound starts.
            const auto b = fragBody(read, box);
            const bool wide = !b.empty() && b[0] == 1;
            const size_t at = 8 + (wide ? 8 : 4);
            if (b.size() >= at + (wide ? 8 : 4) && word32(&b[4]) > 0)
                t.edited = wide ? int64_t(word64(&b[at])) > 0 : int32_t(word32(&b[at])) > 0;
        }
    };
    eachFragBox(read, trak.body, trak.end, [&](const FragBox& box) { visit(box, visit); });
    return t;
}

} // namespace

FfxFragments::Sound FfxFragments::Of(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    Sound sound;
    unsigned char first[8];
    if (read(0, first, 8) < 8 || !FfxHeaderLength::QuickTimeBox(first + 4))
        return sound;
    std::set<uint32_t> tracks;
    std::map<uint32_t, uint32_t> defaultDuration;
    // Per sound track: where its next sample is timed, and its last one's time.
    std::map<uint32_t, uint64_t> next;
    std::map<uint32_t, uint64_t> last;
    const auto traf = [&](const FragBox& box) {
        uint32_t id = 0, duration = 0;
        bool known = false, timed = false;
        uint64_t dts = 0;
        eachFragBox(read, box.body, box.end, [&](const FragBox& inner) {
            const auto b = fragBody(read, inner);
            if (!strcmp(inner.type, "tfhd") && b.size() >= 8) {
                const uint32_t flags = word32(&b[0]) & 0xFFFFFF;
                id = word32(&b[4]);
                known = tracks.count(id) > 0;
                duration = defaultDuration[id];
                size_t at = 8 + (flags & 0x01 ? 8 : 0) + (flags & 0x02 ? 4 : 0);
                if ((flags & 0x08) && b.size() >= at + 4)
                    duration = word32(&b[at]);
            } else if (!strcmp(inner.type, "tfdt") && known && b.size() >= 8) {
                dts = b[0] == 1 && b.size() >= 12 ? word64(&b[4]) : word32(&b[4]);
                timed = true;
            } else if (!strcmp(inner.type, "trun") && known && b.size() >= 8) {
                const uint32_t flags = word32(&b[0]) & 0xFFFFFF;
                const uint32_t count = word32(&b[4]);
                size_t at = 8 + (flags & 0x01 ? 4 : 0) + (flags & 0x04 ? 4 : 0);
                const size_t each =
                    4 * (!!(flags & 0x100) + !!(flags & 0x200) + !!(flags & 0x400) + !!(flags & 0x800));
                if (!timed)
                    dts = next[id];
                timed = true;
                for (uint32_t i = 0; i < count && b.size() >= at + each; ++i, at += each) {
                    if (last.count(id) && dts <= last[id])
                        sound.dropped = true;
                    last[id] = dts;
                    dts += flags & 0x100 ? word32(&b[at]) : duration;
                }
                next[id] = dts;
            }
        });
    };
    eachFragBox(read, 0, fileSize, [&](const FragBox& top) {
        if (!strcmp(top.type, "moov")) {
            eachFragBox(read, top.body, top.end, [&](const FragBox& box) {
                if (!strcmp(box.type, "trak")) {
                    const FragTrack t = fragTrackOf(read, box);
                    if (t.sound) {
                        tracks.insert(t.id);
                        sound.edited = sound.edited || t.edited;
                    }
                } else if (!strcmp(box.type, "mvex")) {
                    eachFragBox(read, box.body, box.end, [&](const FragBox& trex) {
                        const auto b = fragBody(read, trex);
                        if (!strcmp(trex.type, "trex") && b.size() >= 16)
                            defaultDuration[word32(&b[4])] = word32(&b[12]);
                    });
                }
            });
        } else if (!strcmp(top.type, "moof") && !tracks.empty()) {
            eachFragBox(read, top.body, top.end, [&](const FragBox& box) {
                if (!strcmp(box.type, "traf"))
                    traf(box);
            });
        }
    });
    return sound;
}

bool FfxFragments::StatesNoLength(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    unsigned char first[8];
    if (read(0, first, 8) < 8 || !FfxHeaderLength::QuickTimeBox(first + 4))
        return false;
    bool fragmented = false, counted = false;
    eachFragBox(read, 0, fileSize, [&](const FragBox& top) {
        if (strcmp(top.type, "moov"))
            return;
        eachFragBox(read, top.body, top.end, [&](const FragBox& box) {
            if (strcmp(box.type, "mvex"))
                return;
            fragmented = true;
            eachFragBox(read, box.body, box.end,
                        [&](const FragBox& inner) { counted = counted || !strcmp(inner.type, "mehd"); });
        });
    });
    return fragmented && !counted;
}
