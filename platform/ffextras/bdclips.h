#ifndef BDCLIPS_H
#define BDCLIPS_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* For a Blu-ray playlist that libavformat's bluray protocol refuses (it opens
   only discs with a playlist of three minutes or more): a "data:" URL of a
   concat list of the playlist's clip files (BDMV/STREAM, ".m2ts" or
   ".M2TS") with their lengths, read with the "concat" demuxer and its "safe"
   option at 0, and the playlist's length by the disc. Free the URL with
   av_free. 0, or a negative AVERROR; AVERROR(EINVAL) for a disc path holding
   a control character. */
int ffx_bluray_clips(const char* disc, int playlist, char** url, double* seconds);

/* The first clip file of the playlist: the concat demuxer's streams are that
   file's, in its order, but without their ids (the PIDs). 0, or a negative
   AVERROR. */
int ffx_bluray_first_clip(const char* disc, int playlist, char* path, size_t size);

/* The playlist's length by the disc, in seconds; negative when unknown. */
double ffx_bluray_seconds(const char* disc, int playlist);

/* Nonzero when libavformat's bluray protocol opens the playlist of the disc
   (-1: the disc's longest). It asks libbluray what this asks, in its order:
   a Blu-ray disc it can read unlocked, with a playlist of three minutes or
   more, whose playlist it can select. The protocol does not close a disc it
   refuses, so ffx_open_input (ffxinput.h) asks this first. */
int ffx_bluray_protocol_takes(const char* disc, int playlist);

#ifdef __cplusplus
}
#endif

#endif
