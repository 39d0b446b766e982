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
/* The cells from byte `from` of the stream on, as a stream that begins
   there and cannot seek: what the ffmpeg program reads of udvd_feed_from. */
int udvd_avio_open_from(struct AVIOContext** pb, const char* address, int64_t from);
void udvd_avio_close(struct AVIOContext** pb);

/* Whether pb is an address's I/O that udvd_avio_open made. */
int udvd_avio_owns(const struct AVIOContext* pb);

/* Writes the whole stream of an address to fd (the write end of a pipe into
   the ffmpeg program, read there as "-f mpeg -i pipe:0"). Stops early, with
   AVERROR_EXIT, once stop (when given) answers non-zero; a reader that goes
   away ends it with AVERROR(EPIPE) and no signal. Returns 0 when everything
   was written. */
int udvd_feed_fd(const char* address, int fd, int (*stop)(void* opaque), void* opaque);
/* The same from byte `from` of the stream on. */
int udvd_feed_from(const char* address, int64_t from, int fd, int (*stop)(void* opaque), void* opaque);

/* Where a reading of the stream may begin for a part from `seconds` of its
   time (from the start of its first VOBU, the times of its cells running on
   as a player plays them): the byte of the last VOBU, by the title set's
   VOBU table, whose NAV pack says it starts at or before then. 0 where the
   first one does not, or the table or a NAV pack is missing. */
int64_t udvd_vobu_before(udvd_stream* stream, double seconds);

#ifdef __cplusplus
}
#endif

#endif
