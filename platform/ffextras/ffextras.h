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

#ifdef __cplusplus
}
#endif

#endif
