#ifndef FFXINPUT_H
#define FFXINPUT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct AVFormatContext;
struct AVDictionary;

/* avformat_open_input for plain paths, URLs and "udvd:" addresses alike;
   close with ffx_close_input, which also frees the custom I/O of an address.
   A local source that is not a regular file (see ffx_check_regular), or a
   DVD folder holding one, gives FFX_ERROR_NOT_REGULAR without being opened. */
int ffx_open_input(struct AVFormatContext** ctx, const char* url, struct AVDictionary** options);
void ffx_close_input(struct AVFormatContext** ctx);
/* A "udvd:" address from byte `from` of its stream on, as the ffmpeg program
   reads what udvd_feed_from writes into its pipe: a stream that begins there
   and cannot seek. Close with ffx_close_input. */
int ffx_open_fed(struct AVFormatContext** ctx, const char* address, long long from);

/* Why opening url failed with err, as short text for the user: "no title N"
   or "no chapter N of title M" for an address, "It is not a regular file."
   for FFX_ERROR_NOT_REGULAR, FFX_INCOMPLETE_TEXT for an MP4 or QuickTime
   file cut before its index, FFX_INDEX_CUT_TEXT for one cut inside it,
   FFX_HEADERS_CUT_TEXT for a file that ends before its media begins (a FLAC
   file in its headers), av_strerror's text otherwise. Every text fits in
   AV_ERROR_MAX_STRING_SIZE + 32 bytes. */
#define FFX_INCOMPLETE_TEXT                                                                                  \
    "the file is incomplete: its index is missing, as an interrupted download or recording leaves it"
#define FFX_INDEX_CUT_TEXT                                                                                   \
    "the file is incomplete: its index is cut short, as an interrupted download leaves it"
#define FFX_HEADERS_CUT_TEXT                                                                                 \
    "the file is incomplete: it ends before its media begins, as an interrupted download leaves it"
void ffx_error_text(int err, const char* url, char* text, size_t size);

/* AVERROR_INVALIDDATA for a local MP4, QuickTime or FLAC file that its
   reader opened at url but whose structure says it is incomplete in one of
   the ways ffx_error_text names (the reader may take an index or headers cut
   short for a file of fewer streams, or of none); else 0. */
int ffx_check_complete(const struct AVFormatContext* ctx, const char* url);

#ifdef __cplusplus
}
#endif

#endif
