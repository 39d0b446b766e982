/*
 * Works on the box tree of an MP4 to judge the timing of its sound fragments and whether its index
 * states their length. The sound check gathers the sound tracks' ids, edit lists and default
 * durations from moov, then replays the sample times of each moof against them. Times are kept per
 * track id and carry over from one fragment to the next. A moof visited before any sound track is
 * known is passed over, so moov has to come first.
 */
#include "FfxFragments.h"

#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// Big-endian, as MP4 stores its numbers; the caller checks that four bytes are there.
uint32_t word32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint64_t word64(const unsigned char* p)
{
    return uint64_t(word32(p)) << 32 | word32(p + 4);
}

struct FragTrack
{
    uint32_t id = 0;
    bool sound = false, edited = false;
};

// The fragments are read from whole boxes only: one cut short by the file's
// end or its parent's is left unread.
FragTrack fragTrackOf(const FfxBoxTree& boxes, const FfxBoxTree::Node& trak)
{
    FragTrack t;
    const auto visit = [&](const FfxBoxTree::Node& node, const auto& self) -> void {
        const FfxBox& box = node.item;
        const std::vector<unsigned char>& b = node.body;
        if (box.Is("mdia") || box.Is("edts")) {
            boxes.EachWhole(node.children, [&](const FfxBoxTree::Node& inner) { self(inner, self); });
        } else if (box.Is("tkhd")) {
            // Version 1 stores two 64-bit times before the id, version 0 two 32-bit ones: 4 + 16 =
            // 20 against 4 + 8 = 12.
            const size_t at = !b.empty() && b[0] == 1 ? 20 : 12;
            if (b.size() >= at + 4)
                t.id = word32(&b[at]);
        } else if (box.Is("hdlr")) {
            t.sound = b.size() >= 12 && !memcmp(&b[8], "soun", 4);
        } else if (box.Is("elst")) {
            // Its first entry's media time: where the sound starts.
            const bool wide = !b.empty() && b[0] == 1;
            const size_t at = 8 + (wide ? 8 : 4);
            // Read as signed: a media time of -1 marks an empty edit, which skips no sound and so
            // does not count.
            if (b.size() >= at + (wide ? 8 : 4) && word32(&b[4]) > 0)
                t.edited = wide ? int64_t(word64(&b[at])) > 0 : int32_t(word32(&b[at])) > 0;
        }
    };
    boxes.EachWhole(trak.children, [&](const FfxBoxTree::Node& node) { visit(node, visit); });
    return t;
}

} // namespace

FfxFragments::Sound FfxFragments::Of(const FfxBoxTree& boxes)
{
    Sound sound;
    std::set<uint32_t> tracks;
    std::map<uint32_t, uint32_t> defaultDuration;
    // Per sound track: where its next sample is timed, and its last one's time.
    std::map<uint32_t, uint64_t> next;
    std::map<uint32_t, uint64_t> last;
    // Relies on tfhd coming before tfdt and trun, since it sets the id and whether the track is a
    // sound track.
    const auto traf = [&](const FfxBoxTree::Node& node) {
        uint32_t id = 0, duration = 0;
        bool known = false, timed = false;
        uint64_t dts = 0;
        boxes.EachWhole(node.children, [&](const FfxBoxTree::Node& inner) {
            const std::vector<unsigned char>& b = inner.body;
            if (inner.item.Is("tfhd") && b.size() >= 8) {
                const uint32_t flags = word32(&b[0]) & 0xFFFFFF;
                id = word32(&b[4]);
                known = tracks.count(id) > 0;
                duration = defaultDuration[id];
                // Optional fields ahead of the duration shift it: with flags 0x0A it lies at 8 + 4
                // = 12.
                size_t at = 8 + (flags & 0x01 ? 8 : 0) + (flags & 0x02 ? 4 : 0);
                if ((flags & 0x08) && b.size() >= at + 4)
                    duration = word32(&b[at]);
            } else if (inner.item.Is("tfdt") && known && b.size() >= 8) {
                dts = b[0] == 1 && b.size() >= 12 ? word64(&b[4]) : word32(&b[4]);
                timed = true;
            } else if (inner.item.Is("trun") && known && b.size() >= 8) {
                const uint32_t flags = word32(&b[0]) & 0xFFFFFF;
                const uint32_t count = word32(&b[4]);
                size_t at = 8 + (flags & 0x01 ? 4 : 0) + (flags & 0x04 ? 4 : 0);
                // Four bytes for each field the flags announce; the duration, where present, is
                // the first of them.
                const size_t each =
                    4 * (!!(flags & 0x100) + !!(flags & 0x200) + !!(flags & 0x400) + !!(flags & 0x800));
                // Without a tfdt the run goes on where the track's previous run ended, or at 0 for
                // its first.
                if (!timed)
                    dts = next[id];
                timed = true;
                for (uint32_t i = 0; i < count && b.size() >= at + each; ++i, at += each) {
                    // Durations of 1024, 0 and 2048 put samples at 0, 1024 and 1024; the third
                    // does not advance, so it counts as dropped.
                    if (last.count(id) && dts <= last[id])
                        sound.dropped = true;
                    last[id] = dts;
                    dts += flags & 0x100 ? word32(&b[at]) : duration;
                }
                next[id] = dts;
            }
        });
    };
    boxes.EachWhole(boxes.top, [&](const FfxBoxTree::Node& top) {
        if (top.item.Is("moov")) {
            boxes.EachWhole(top.children, [&](const FfxBoxTree::Node& node) {
                if (node.item.Is("trak")) {
                    const FragTrack t = fragTrackOf(boxes, node);
                    if (t.sound) {
                        tracks.insert(t.id);
                        sound.edited = sound.edited || t.edited;
                    }
                } else if (node.item.Is("mvex")) {
                    boxes.EachWhole(node.children, [&](const FfxBoxTree::Node& trex) {
                        const std::vector<unsigned char>& b = trex.body;
                        // The track id is at 4 and the default duration at 12, after the sample
                        // description index.
                        if (trex.item.Is("trex") && b.size() >= 16)
                            defaultDuration[word32(&b[4])] = word32(&b[12]);
                    });
                }
            });
        } else if (top.item.Is("moof") && !tracks.empty()) {
            boxes.EachWhole(top.children, [&](const FfxBoxTree::Node& node) {
                if (node.item.Is("traf"))
                    traf(node);
            });
        }
    });
    return sound;
}

bool FfxFragments::StatesNoLength(const FfxBoxTree& boxes)
{
    bool fragmented = false, counted = false;
    boxes.EachWhole(boxes.top, [&](const FfxBoxTree::Node& top) {
        if (!top.item.Is("moov"))
            return;
        boxes.EachWhole(top.children, [&](const FfxBoxTree::Node& node) {
            if (!node.item.Is("mvex"))
                return;
            fragmented = true;
            boxes.EachWhole(node.children, [&](const FfxBoxTree::Node& inner) {
                // The presence of mehd is enough; its value is not read.
                counted = counted || inner.item.Is("mehd");
            });
        });
    });
    // False for a file without mvex too, as it is not fragmented.
    return fragmented && !counted;
}
