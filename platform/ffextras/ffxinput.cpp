/*
 * Opens plain sources through libavformat and "udvd:" addresses through an AVIOContext of their
 * own, closes both kinds, and words their failures. The open calls take over a context passed in
 * through ctx: when opening fails it is freed and the caller's pointer is null. Closing has to
 * tell the two kinds apart, because libavformat leaves custom I/O to whoever supplied it.
 */
#include "ffxinput.h"

#include "FfxIncomplete.h"
#include "bdclips.h"
#include "ffextras.h"
#include "udvd.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The bluray protocol's "playlist" option; -1 when none is given.
int requestedPlaylist(AVDictionary** options)
{
    const AVDictionaryEntry* entry = options ? av_dict_get(*options, "playlist", nullptr, 0) : nullptr;
    if (!entry)
        return -1;
    char* end = nullptr;
    const long playlist = std::strtol(entry->value, &end, 10);
    // The number must reach the end of the value: "12" gives 12, but "12a" and "100000" count as
    // no playlist.
    return end != entry->value && *end == '\0' && playlist >= 0 && playlist <= 99999 ? int(playlist) : -1;
}

// An address's cells opened as a program stream: seekable for a `from`
// below 0, else from that byte on, as the program reads them from a pipe.
int openAddress(AVFormatContext** ctx, const char* url, long long from, AVDictionary** options)
{
    AVIOContext* pb = nullptr;
    int r = from < 0 ? udvd_avio_open(&pb, url) : udvd_avio_open_from(&pb, url, from);
    if (r < 0) {
        // avformat_open_input, which would free the caller's context on failure, has not run yet.
        avformat_free_context(*ctx);
        *ctx = nullptr;
        return r;
    }
    // Clearing the caller's pointer first means no failure below can leave it on a freed context.
    AVFormatContext* c = *ctx ? *ctx : avformat_alloc_context();
    *ctx = nullptr;
    if (!c) {
        udvd_avio_close(&pb);
        return AVERROR(ENOMEM);
    }
    // Set before opening, so that libavformat reads through it and marks the context
    // AVFMT_FLAG_CUSTOM_IO, which ffx_close_input relies on.
    c->pb = pb;
    // avformat_open_input frees the context itself when it fails.
    r = avformat_open_input(&c, url, av_find_input_format("mpeg"), options);
    if (r < 0) {
        udvd_avio_close(&pb);
        return r;
    }
    *ctx = c;
    return 0;
}

} // namespace

int ffx_open_input(AVFormatContext** ctx, const char* url, AVDictionary** options)
{
    if (!ctx)
        return AVERROR(EINVAL);
    if (!udvd_is_address(url)) {
        int r = ffx_check_regular_url(url);
        // The bluray protocol keeps the disc it opened when it refuses it:
        // it is asked only for a disc it takes.
        const char* disc = nullptr;
        if (r == 0 && av_strstart(url, "bluray:", &disc) &&
            !ffx_bluray_protocol_takes(disc, requestedPlaylist(options)))
            r = AVERROR(EIO);
        if (r < 0) {
            avformat_free_context(*ctx);
            *ctx = nullptr;
            return r;
        }
        return avformat_open_input(ctx, url, nullptr, options);
    }
    return openAddress(ctx, url, -1, options);
}

int ffx_open_fed(AVFormatContext** ctx, const char* address, long long from)
{
    if (!ctx)
        return AVERROR(EINVAL);
    // A negative start is refused here because openAddress would take it as a request for a
    // seekable stream.
    if (!udvd_is_address(address) || from < 0) {
        avformat_free_context(*ctx);
        *ctx = nullptr;
        return AVERROR(EINVAL);
    }
    return openAddress(ctx, address, from, nullptr);
}

void ffx_error_text(int err, const char* url, char* text, size_t size)
{
    if (!text || size == 0)
        return;
    // As long as the whole URL with its terminator, so the device part cut from it fits.
    std::vector<char> device(url ? std::strlen(url) + 1 : 1);
    int title = 0;
    int chapter = 0;
    // The numbers are set only when the parse succeeds: "udvd:/dvd/3:40" can give "no chapter 40
    // of title 3".
    const bool address = udvd_parse_address(url, device.data(), device.size(), &title, &chapter) == 0;
    if (address && err == UDVD_ERROR_NO_TITLE)
        std::snprintf(text, size, "no title %d", title);
    else if (address && err == UDVD_ERROR_NO_CHAPTER)
        std::snprintf(text, size, "no chapter %d of title %d", chapter, title);
    else if (err == FFX_ERROR_NOT_REGULAR)
        std::snprintf(text, size, "It is not a regular file.");
    else if (err != AVERROR_INVALIDDATA && err != AVERROR_EOF)
        av_strerror(err, text, size);
    else if (const char* incomplete = FfxIncomplete::TextOf(url))
        std::snprintf(text, size, "%s", incomplete);
    else
        av_strerror(err, text, size);
}

int ffx_check_complete(const AVFormatContext* ctx, const char* url)
{
    return FfxIncomplete::ReaderMayMiss(ctx) && FfxIncomplete::TextOf(url) ? AVERROR_INVALIDDATA : 0;
}

void ffx_close_input(AVFormatContext** ctx)
{
    if (!ctx || !*ctx)
        return;
    // Both must be read before avformat_close_input, which frees the context. The I/O itself goes
    // last, as the demuxer may use it until then.
    AVIOContext* pb = (*ctx)->pb;
    const bool ours = pb && ((*ctx)->flags & AVFMT_FLAG_CUSTOM_IO) && udvd_avio_owns(pb);
    avformat_close_input(ctx);
    if (ours)
        udvd_avio_close(&pb);
}
