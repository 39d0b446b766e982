#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BLUSCAN_API __attribute__((visibility("default")))

enum
{
    BLUSCAN_KIND_VIDEO = 0,
    BLUSCAN_KIND_AUDIO = 1,
    BLUSCAN_KIND_SUBTITLE = 2
};

// Audio codec codes.
enum
{
    BLUSCAN_CODEC_NONE = 0,
    BLUSCAN_CODEC_MP3 = 1,
    BLUSCAN_CODEC_LPCM = 2,
    BLUSCAN_CODEC_AC3 = 3,
    BLUSCAN_CODEC_DTS = 4,
    BLUSCAN_CODEC_TRUEHD = 5,
    BLUSCAN_CODEC_AC3PLUS = 6,
    BLUSCAN_CODEC_DTSHD = 7,
    BLUSCAN_CODEC_DTSHD_MASTER = 8
};

// 28 bytes, as the callers lay it out.
typedef struct BluscanStream
{
    int32_t pid;
    int32_t coding_type; // the disc's stream coding type
    int32_t codec;       // BLUSCAN_CODEC_*, audio streams
    char language[16];   // ISO 639-2 code, NUL-terminated; empty when the disc gives none
} BluscanStream;

// Paths are UTF-8 once this was called with 1, else in the local 8-bit
// encoding; on this platform both reach the file system unchanged.
BLUSCAN_API void BDInfoUnicode(int on);

// Keeps what was read of playlists and clip information until
// BDCacheReset or BDCacheInit(0). Returns the new state.
BLUSCAN_API int BDCacheInit(int on);
BLUSCAN_API void BDCacheReset(void);

// A disc, a disc image or a folder holding BDMV; null when it is none.
BLUSCAN_API void* BDInfoOpen(const char* path);
// Also closes the playlists still open on the disc.
BLUSCAN_API void BDInfoClose(void* disc);
BLUSCAN_API int BDInfoPlaylistCount(void* disc);
// "NNNNN.mpls", in ascending order of the number; null out of range. The text
// lives as long as the disc.
BLUSCAN_API const char* BDInfoPlaylistId(void* disc, int index);

BLUSCAN_API void* BDPlaylistOpen(void* disc, const char* id);
BLUSCAN_API void BDPlaylistClose(void* playlist);
BLUSCAN_API int BDPlaylistHas3D(void* playlist);
// Ticks of 45,000 per second.
BLUSCAN_API uint32_t BDPlaylistDuration(void* playlist);
// Streams of the playlist's first play item.
BLUSCAN_API int BDPlaylistStreamCount(void* playlist, int kind);
// 0 with the record filled, -1 for a bad handle, kind or index.
BLUSCAN_API int BDPlaylistStream(void* playlist, int kind, int index, BluscanStream* stream);
BLUSCAN_API int BDPlaylistClipCount(void* playlist);
// The clip's file stem ("00012"); lives as long as the playlist.
BLUSCAN_API const char* BDPlaylistClipId(void* playlist, int index);

// One stream file ("00012.m2ts") of a disc folder, read through its clip
// information file.
BLUSCAN_API void* BDFileOpen(const char* path, const char* name);
BLUSCAN_API void BDFileClose(void* file);
BLUSCAN_API int BDFileStreamCount(void* file, int kind);
BLUSCAN_API int BDFileStream(void* file, int kind, int index, BluscanStream* stream);

#ifdef __cplusplus
}
#endif
