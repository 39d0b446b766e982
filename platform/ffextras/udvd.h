#ifndef UDVD_H
#define UDVD_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

struct AVFormatContext;
struct AVIOContext;
struct AVDictionary;

/* "udvd:<device or folder>/<title id>[:<chapter>]" names the cells of one
   DVD title (title id is the disc-wide title number, from 1) or of one of
   its chapters (from 1), read as one MPEG program stream. */

/* 1 when the text starts with "udvd:". */
int udvd_is_address(const char* url);

/* Splits an address. The device gets the part before the last "/"; chapter
   is 0 when none is given. Returns 0, or a negative AVERROR for a malformed
   address or a device that does not fit. */
int udvd_parse_address(const char* address, char* device, size_t device_size, int* title, int* chapter);

typedef struct udvd_stream udvd_stream;

/* What udvd_open answers, beside the AVERROR codes, for an address whose
   title, or the chapter of an existing title, is not on the disc. */
#define UDVD_ERROR_NO_TITLE (-0x54445655)
#define UDVD_ERROR_NO_CHAPTER (-0x43445655)

/* Opens the cells of an address; 0 and *stream set, or a negative AVERROR. */
int udvd_open(const char* address, udvd_stream** stream);
void udvd_close(udvd_stream* stream);
/* Bytes read (0 at the end), or a negative AVERROR. */
int udvd_read(udvd_stream* stream, uint8_t* buffer, int size);
/* whence: SEEK_SET, SEEK_CUR, SEEK_END or AVSEEK_SIZE; the new position or
   the size, or a negative AVERROR. */
int64_t udvd_seek(udvd_stream* stream, int64_t offset, int whence);
int64_t udvd_size(const udvd_stream* stream);
/* The playing time of the cells by the IFO, in seconds: the length to report
   for the address whatever the timestamps in the stream say. */
double udvd_seconds(const udvd_stream* stream);

/* A seekable AVIOContext over the address's cells; free with udvd_avio_close. */
int udvd_avio_open(struct AVIOContext** pb, const char* address);
void udvd_avio_close(struct AVIOContext** pb);

/* avformat_open_input for plain paths, URLs and "udvd:" addresses alike;
   close with ffx_close_input, which also frees the custom I/O of an address.
   A local source that is not a regular file (see ffx_check_regular), or a
   DVD folder holding one, gives FFX_ERROR_NOT_REGULAR without being opened. */
int ffx_open_input(struct AVFormatContext** ctx, const char* url, struct AVDictionary** options);
void ffx_close_input(struct AVFormatContext** ctx);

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

/* Writes the whole stream of an address to fd (the write end of a pipe into
   the ffmpeg program, read there as "-f mpeg -i pipe:0"). Stops early, with
   AVERROR_EXIT, once stop (when given) answers non-zero; a reader that goes
   away ends it with AVERROR(EPIPE) and no signal. Returns 0 when everything
   was written. */
int udvd_feed_fd(const char* address, int fd, int (*stop)(void* opaque), void* opaque);

#ifdef __cplusplus
}
#endif

#endif
