/*
 * Answers questions about one Blu-ray playlist through libbluray: whether libavformat's protocol
 * would open it, how long it lasts and which clip files it plays. Each call opens the disc afresh
 * and closes it before returning, so calls share no state. The length and clip functions go
 * through playlistInfo, which hands back both the open disc and the playlist's description.
 */
#include "bdclips.h"

extern "C" {
#include <libavutil/base64.h>
#include <libavutil/error.h>
#include <libavutil/mem.h>
}

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <libbluray/bluray.h>
#include <string>
#include <unistd.h>

namespace {

// The lower-case name is also the answer when neither file exists, so a missing clip first shows
// when something opens it.
std::string streamFile(const std::string& disc, const char* stem)
{
    const std::string lower = disc + "/BDMV/STREAM/" + stem + ".m2ts";
    const std::string upper = disc + "/BDMV/STREAM/" + stem + ".M2TS";
    return access(lower.c_str(), F_OK) != 0 && access(upper.c_str(), F_OK) == 0 ? upper : lower;
}

// On success the caller frees the result and then closes *bd; on failure *bd is null and nothing
// is left to release.
BLURAY_TITLE_INFO* playlistInfo(const char* disc, int playlist, BLURAY** bd)
{
    *bd = disc && playlist >= 0 ? bd_open(disc, nullptr) : nullptr;
    if (!*bd)
        return nullptr;
    BLURAY_TITLE_INFO* info = bd_get_playlist_info(*bd, static_cast<uint32_t>(playlist), 0);
    if (!info) {
        bd_close(*bd);
        *bd = nullptr;
    }
    return info;
}

// libavformat's bluray protocol refuses discs without a playlist this long.
const unsigned kProtocolMinSeconds = 180;

// Protection that is detected but not handled rules a disc out; a disc with neither AACS nor BD+
// passes.
bool unlocked(const BLURAY_DISC_INFO* info)
{
    return info && info->bluray_detected && !(info->aacs_detected && !info->aacs_handled) &&
           !(info->bdplus_detected && !info->bdplus_handled);
}

// The playlist the protocol picks when it is given none: the longest of the
// titles it counts.
int longestTitle(BLURAY* bd, uint32_t titles)
{
    int playlist = -1;
    uint64_t longest = 0;
    for (uint32_t i = 0; i < titles; ++i) {
        BLURAY_TITLE_INFO* info = bd_get_title_info(bd, i, 0);
        if (!info)
            continue;
        // Strictly longer, so the first of equally long titles wins; with no readable title the
        // result stays -1.
        if (info->duration > longest) {
            playlist = static_cast<int>(info->playlist);
            longest = info->duration;
        }
        bd_free_title_info(info);
    }
    return playlist;
}

} // namespace

extern "C" {

int ffx_bluray_protocol_takes(const char* disc, int playlist)
{
    BLURAY* bd = disc ? bd_open(disc, nullptr) : nullptr;
    if (!bd)
        return 0;
    bool takes = unlocked(bd_get_disc_info(bd));
    // Builds the title list that longestTitle then indexes, so it has to come first.
    const uint32_t titles = takes ? bd_get_titles(bd, TITLES_RELEVANT, kProtocolMinSeconds) : 0;
    takes = takes && titles > 0;
    if (takes && playlist < 0)
        playlist = longestTitle(bd, titles);
    takes = takes && playlist >= 0 && bd_select_playlist(bd, static_cast<uint32_t>(playlist)) > 0;
    bd_close(bd);
    return takes ? 1 : 0;
}

double ffx_bluray_seconds(const char* disc, int playlist)
{
    BLURAY* bd = nullptr;
    BLURAY_TITLE_INFO* info = playlistInfo(disc, playlist, &bd);
    if (!info)
        return -1;
    // Durations count 90 kHz ticks: 8100000 is 90 seconds.
    const double seconds = info->duration / 90000.0;
    bd_free_title_info(info);
    bd_close(bd);
    return seconds;
}

int ffx_bluray_first_clip(const char* disc, int playlist, char* path, size_t size)
{
    BLURAY* bd = nullptr;
    BLURAY_TITLE_INFO* info = playlistInfo(disc, playlist, &bd);
    if (!info)
        return AVERROR(ENOENT);
    // Built before the info is freed, since clip_id belongs to it.
    const std::string file = info->clip_count ? streamFile(disc, info->clips[0].clip_id) : std::string();
    bd_free_title_info(info);
    bd_close(bd);
    if (file.empty())
        return AVERROR_INVALIDDATA;
    // One byte more for the terminator: a 40-character path needs a size of 41.
    if (!path || file.size() + 1 > size)
        return AVERROR(ENAMETOOLONG);
    memcpy(path, file.c_str(), file.size() + 1);
    return 0;
}

int ffx_bluray_clips(const char* disc, int playlist, char** url, double* seconds)
{
    if (!url || !seconds)
        return AVERROR(EINVAL);
    *url = nullptr;
    // The list is read line by line, so a line break in the path would cut its file line in two.
    for (const char* p = disc; p && *p; ++p) {
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7f)
            return AVERROR(EINVAL);
    }
    BLURAY* bd = nullptr;
    BLURAY_TITLE_INFO* info = playlistInfo(disc, playlist, &bd);
    if (!info)
        return AVERROR(ENOENT);
    std::string list = "ffconcat version 1.0\n";
    for (uint32_t i = 0; i < info->clip_count; ++i) {
        std::string quoted;
        // A quote cannot stand inside single quotes, so each one closes the text, adds an escaped
        // quote and reopens it.
        for (char ch : streamFile(disc, info->clips[i].clip_id))
            quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        char length[48];
        snprintf(length, sizeof length, "duration %.3f\n",
                 (info->clips[i].out_time - info->clips[i].in_time) / 90000.0);
        list += "file 'file:" + quoted + "'\n" + length;
    }
    const bool empty = info->clip_count == 0;
    *seconds = info->duration / 90000.0;
    bd_free_title_info(info);
    bd_close(bd);
    if (empty)
        return AVERROR_INVALIDDATA;

    static const char kPrefix[] = "data:text/plain;base64,";
    // AV_BASE64_SIZE counts the terminator, so the prefix goes in without its own: a 30-byte list
    // needs 23 + 41 = 64 bytes.
    const size_t size = sizeof kPrefix - 1 + AV_BASE64_SIZE(list.size());
    char* text = static_cast<char*>(av_malloc(size));
    if (!text)
        return AVERROR(ENOMEM);
    memcpy(text, kPrefix, sizeof kPrefix - 1);
    av_base64_encode(text + sizeof kPrefix - 1, static_cast<int>(size - (sizeof kPrefix - 1)),
                     reinterpret_cast<const uint8_t*>(list.data()), static_cast<int>(list.size()));
    *url = text;
    return 0;
}

} // extern "C"
