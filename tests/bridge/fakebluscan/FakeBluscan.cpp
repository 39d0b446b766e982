// A stand-in for libbluscan with scripted answers. Built twice: complete, and
// with FAKE_PARTIAL without some functions.
#include "FakeBluscan.h"

#include <cstdint>
#include <cstring>

// C linkage keeps the names unmangled and default visibility exports them, so they can be looked
// up by name in the built library.
#define FAKE_API extern "C" __attribute__((visibility("default")))

namespace {

// The record lies in the caller's memory, so the order and sizes of these fields must match what
// the caller passes: three 4-byte numbers and 16 bytes of text, 28 in all.
struct Stream
{
    int32_t pid;
    int32_t reserved;
    int32_t codec;
    char language[16];
};

struct Playlist
{
    const char* id;
    uint32_t ticks;
    int is3D;
};

// The values go by position, and FakeBDReset repeats them: a change to the fields of FakeBDStats
// has to reach both places.
FakeBDStats g_stats = {-1, 0, -1, 0, 0, 0, nullptr, 0, 0, 0, {}};
int g_discs[8];
int g_discNext = 0;
// One ordinary duration, then the largest 32-bit value and zero. A playlist's handle is the
// address of its entry here, so closing one has nothing to free.
Playlist g_playlists[] = {{"00800.mpls", 90000, 0}, {"00001.mpls", 0xFFFFFFFFu, 0}, {"00002.mpls", 0, 1}};
int g_file;

// Audio codec codes of streams 0 to 10: every known code, then unknown ones.
const int32_t kAudioCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1};
const int kAudioCount = 11;

// Kind 0 reports one stream, yet fillStream refuses to describe it and records a bad index.
int counts(int kind)
{
    return kind == 0 ? 1 : kind == 1 ? kAudioCount : kind == 2 ? 2 : 0;
}

// The partial build leaves out both callers, hence the attribute.
[[maybe_unused]] int fillStream(int kind, int index, void* record)
{
    if (kind < 1 || kind > 2 || index < 0 || index >= counts(kind)) {
        g_stats.badIndexSeen = 1;
        return -1;
    }
    // A failure inside the stated count: it has its own code and does not set badIndexSeen, as the
    // caller did nothing wrong.
    if (kind == 1 && index == 10)
        return -2;
    Stream* s = static_cast<Stream*>(record);
    s->pid = (kind == 1 ? 0x1100 : 0x1200) + index;
    s->codec = kind == 1 ? kAudioCodes[index] : 3;
    // Fills all 16 bytes with no terminating zero, so a reader has to stop at the field's size.
    if (index == 1)
        std::memcpy(s->language, "abcdefghijklmnop", 16);
    else
        std::strcpy(s->language, kind == 1 ? "eng" : "deu");
    return 0;
}

} // namespace

FAKE_API FakeBDStats* FakeBDStatsGet()
{
    return &g_stats;
}

FAKE_API void FakeBDReset()
{
    g_stats = FakeBDStats{-1, 0, -1, 0, 0, 0, nullptr, 0, 0, 0, {}};
}

FAKE_API void BDInfoUnicode(int on)
{
    g_stats.unicodeArg = on;
}

#ifndef FAKE_PARTIAL
FAKE_API int BDCacheInit(int on)
{
    ++g_stats.cacheInitCalls;
    g_stats.cacheInitLast = on;
    return on;
}
#endif

FAKE_API void BDCacheReset()
{
    ++g_stats.cacheResets;
}

FAKE_API void* BDInfoOpen(const char* path)
{
    if (std::strstr(path, "nodisc"))
        return nullptr;
    ++g_stats.discOpens;
    // Successive opens give different addresses, so lastClosedDisc tells which disc was closed;
    // the ninth open gets the first slot again. FakeBDReset does not rewind the counter.
    return &g_discs[g_discNext++ % 8];
}

#ifndef FAKE_PARTIAL
FAKE_API void BDInfoClose(void* disc)
{
    ++g_stats.discCloses;
    g_stats.lastClosedDisc = disc;
}
#endif

FAKE_API int BDInfoPlaylistCount(void*)
{
    return 3;
}

FAKE_API const char* BDInfoPlaylistId(void*, int index)
{
    if (index < 0 || index >= 3) {
        g_stats.badIndexSeen = 1;
        return nullptr;
    }
    return g_playlists[index].id;
}

FAKE_API void* BDPlaylistOpen(void*, const char* id)
{
    for (Playlist& p : g_playlists)
        if (std::strcmp(p.id, id) == 0)
            return &p;
    return nullptr;
}

FAKE_API void BDPlaylistClose(void*)
{
}

FAKE_API int BDPlaylistHas3D(void* playlist)
{
    return static_cast<Playlist*>(playlist)->is3D;
}

FAKE_API uint32_t BDPlaylistDuration(void* playlist)
{
    return static_cast<Playlist*>(playlist)->ticks;
}

FAKE_API int BDPlaylistStreamCount(void*, int kind)
{
    return counts(kind);
}

#ifndef FAKE_PARTIAL
FAKE_API int BDPlaylistStream(void*, int kind, int index, void* record)
{
    return fillStream(kind, index, record);
}
#endif

FAKE_API int BDPlaylistClipCount(void*)
{
    return 2;
}

FAKE_API const char* BDPlaylistClipId(void*, int index)
{
    if (index < 0 || index >= 2) {
        g_stats.badIndexSeen = 1;
        return nullptr;
    }
    // The second clip is within the count but has no name.
    return index == 0 ? "00012" : nullptr;
}

FAKE_API void* BDFileOpen(const char*, const char* name)
{
    // Recorded before the name is checked, so refused names show too. The last byte is never
    // written and stays zero, which ends a name that was cut.
    std::strncpy(g_stats.lastFileName, name, sizeof g_stats.lastFileName - 1);
    if (std::strcmp(name, "00012.m2ts") != 0)
        return nullptr;
    ++g_stats.fileOpens;
    return &g_file;
}

FAKE_API void BDFileClose(void*)
{
    ++g_stats.fileCloses;
}

FAKE_API int BDFileStreamCount(void*, int kind)
{
    return counts(kind);
}

#ifndef FAKE_PARTIAL
FAKE_API int BDFileStream(void*, int kind, int index, void* record)
{
    return fillStream(kind, index, record);
}
#endif
