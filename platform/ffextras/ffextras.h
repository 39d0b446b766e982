#ifndef FFEXTRAS_H
#define FFEXTRAS_H

#ifdef __cplusplus
extern "C" {
#endif

/* File names given to the engines are UTF-8 when on; 8-bit local otherwise.
   On Linux both reach the file system as the same bytes, so this only
   records the choice for the engines that ask. Process-wide. */
void av_use_utf8_file_name(int on);
int av_utf8_file_name_in_use(void);

struct AVStream;

/* How far a video stream's pictures turn clockwise to stand upright, as the
   ffmpeg program turns them: 0, 90, 180 or 270 (other angles stay 0). */
int ffx_upright_rotation(const struct AVStream* stream);

/* What the open functions answer for a source that exists but is neither a
   regular file nor a folder (a named pipe, a device, a socket): opening it
   could wait for ever, and reading it would never end. */
#define FFX_ERROR_NOT_REGULAR (-0x47455246)

/* FFX_ERROR_NOT_REGULAR for such a path, links followed; 0 for a regular
   file, a folder or a path that cannot be looked at (opening it tells why).
   Looks with stat alone, never opens the path. */
int ffx_check_regular(const char* path);

/* The same for a URL as the engines open it: a "file:" URL or a bare path is
   looked at, any other protocol is left to itself. */
int ffx_check_regular_url(const char* url);

#ifdef __cplusplus
}
#endif

#endif
