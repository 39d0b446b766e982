#include "FfxFragments.h"

#include "FfxBox.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

uint32_t word32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint64_t word64(const unsigned char* p)
{
    return uint64_t(word32(p)) << 32 | word32(p + 4);
}

// The fragments are read from whole boxes only: one cut short by the file's
// end or its parent's ends the walk unread.
template <typename Visit>
void eachWholeBox(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, const Visit& visit)
{
    FfxBox::Each(read, from, to, [&](const FfxBox& box) {
        if (box.end <= to)
            visit(box);
    });
}

struct FragTrack
{
    uint32_t id = 0;
    bool sound = false, edited = false;
};

FragTrack fragTrackOf(const FfxHeaderLength::Reader& read, const FfxBox& trak)
{
    FragTrack t;
    const auto visit = [&](const FfxBox& box, const auto& self) -> void {
        if (box.Is("mdia") || box.Is("edts")) {
            eachWholeBox(read, box.body, box.end, [&](const FfxBox& inner) { self(inner, self); });
        } else if (box.Is("tkhd")) {
            const auto b = box.Body(read);
            const size_t at = !b.empty() && b[0] == 1 ? 20 : 12;
            if (b.size() >= at + 4)
                t.id = word32(&b[at]);
        } else if (box.Is("hdlr")) {
            const auto b = box.Body(read);
            t.sound = b.size() >= 12 && !memcmp(&b[8], "soun", 4);
        } else if (box.Is("elst")) {
            // Its first entry's media time: where the sound starts.
            const auto b = box.Body(read);
            const bool wide = !b.empty() && b[0] == 1;
            const size_t at = 8 + (wide ? 8 : 4);
            if (b.size() >= at + (wide ? 8 : 4) && word32(&b[4]) > 0)
                t.edited = wide ? int64_t(word64(&b[at])) > 0 : int32_t(word32(&b[at])) > 0;
        }
    };
    eachWholeBox(read, trak.body, trak.end, [&](const FfxBox& box) { visit(box, visit); });
    return t;
}

} // namespace

FfxFragments::Sound FfxFragments::Of(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    Sound sound;
    if (!FfxBox::Starts(read))
        return sound;
    std::set<uint32_t> tracks;
    std::map<uint32_t, uint32_t> defaultDuration;
    // Per sound track: where its next sample is timed, and its last one's time.
    std::map<uint32_t, uint64_t> next;
    std::map<uint32_t, uint64_t> last;
    const auto traf = [&](const FfxBox& box) {
        uint32_t id = 0, duration = 0;
        bool known = false, timed = false;
        uint64_t dts = 0;
        eachWholeBox(read, box.body, box.end, [&](const FfxBox& inner) {
            const auto b = inner.Body(read);
            if (inner.Is("tfhd") && b.size() >= 8) {
                const uint32_t flags = word32(&b[0]) & 0xFFFFFF;
                id = word32(&b[4]);
                known = tracks.count(id) > 0;
                duration = defaultDuration[id];
                size_t at = 8 + (flags & 0x01 ? 8 : 0) + (flags & 0x02 ? 4 : 0);
                if ((flags & 0x08) && b.size() >= at + 4)
                    duration = word32(&b[at]);
            } else if (inner.Is("tfdt") && known && b.size() >= 8) {
                dts = b[0] == 1 && b.size() >= 12 ? word64(&b[4]) : word32(&b[4]);
                timed = true;
            } else if (inner.Is("trun") && known && b.size() >= 8) {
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
    eachWholeBox(read, 0, fileSize, [&](const FfxBox& top) {
        if (top.Is("moov")) {
            eachWholeBox(read, top.body, top.end, [&](const FfxBox& box) {
                if (box.Is("trak")) {
                    const FragTrack t = fragTrackOf(read, box);
                    if (t.sound) {
                        tracks.insert(t.id);
                        sound.edited = sound.edited || t.edited;
                    }
                } else if (box.Is("mvex")) {
                    eachWholeBox(read, box.body, box.end, [&](const FfxBox& trex) {
                        const auto b = trex.Body(read);
                        if (trex.Is("trex") && b.size() >= 16)
                            defaultDuration[word32(&b[4])] = word32(&b[12]);
                    });
                }
            });
        } else if (top.Is("moof") && !tracks.empty()) {
            eachWholeBox(read, top.body, top.end, [&](const FfxBox& box) {
                if (box.Is("traf"))
                    traf(box);
            });
        }
    });
    return sound;
}

bool FfxFragments::StatesNoLength(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    if (!FfxBox::Starts(read))
        return false;
    bool fragmented = false, counted = false;
    eachWholeBox(read, 0, fileSize, [&](const FfxBox& top) {
        if (!top.Is("moov"))
            return;
        eachWholeBox(read, top.body, top.end, [&](const FfxBox& box) {
            if (!box.Is("mvex"))
                return;
            fragmented = true;
            eachWholeBox(read, box.body, box.end,
                         [&](const FfxBox& inner) { counted = counted || inner.Is("mehd"); });
        });
    });
    return fragmented && !counted;
}
