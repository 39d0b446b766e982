#ifndef PLAYCORE_H
#define PLAYCORE_H

// The preview engine: plays one input at a time in this process, paced in
// real time, and hands frames, sound and progress to the callbacks. Times are
// seconds of the source file. Callbacks arrive on the engine's thread and must
// not call back into fp_*. After fp_stop returns no callback follows.

#include "ff_records.h"

#include <cstdint>

#define PLAYCORE_API __attribute__((visibility("default")))

extern "C" {

typedef void (*fp_progress_callback)(double seconds);
typedef void (*fp_exit_callback)(int code);
typedef void (*fp_paused_callback)(int paused);
typedef void (*fp_seek_done_callback)(void* cookie);
// BGR pixels, rows padded to 4 bytes; processed frames (fp_snap) come bottom
// row first, original and rendered frames top row first.
typedef void (*fp_frame_callback)(unsigned char* data, int width, int height, double seconds);
typedef void (*fp_audio_info_callback)(int sampleRate, int channels, int bitsPerSample);
typedef void (*fp_audio_data_callback)(unsigned char* data, int length);

// 0 when playback has started on the engine's own threads; with
// pauseAfterStart the first frame is delivered and playback waits paused.
PLAYCORE_API int fp_start(int argc, char** argv, int pauseAfterStart);
PLAYCORE_API void fp_stop(void);
PLAYCORE_API void fp_toggle_pause(int pause);
PLAYCORE_API void fp_seek(int64_t milliseconds, void* cookie);
PLAYCORE_API void fp_seek_next(void);
PLAYCORE_API void fp_snap(fp_frame_callback callback);

PLAYCORE_API void fp_set_playing_time(int seconds);
PLAYCORE_API void fp_set_crop(int left, int top, int right, int bottom, int zoom);
PLAYCORE_API void fp_set_volume(int volume);
PLAYCORE_API void fp_set_deinterlace(int on);
PLAYCORE_API void fp_set_effect(const AVEffect* effect);
// Volume, deinterlace and effect as one change: a paused picture is shown
// again once, with all three.
PLAYCORE_API void fp_set_effects(int volume, int deinterlace, const AVEffect* effect);
PLAYCORE_API void fp_set_water_mark(const AVWaterMark* watermark);
PLAYCORE_API void fp_set_v3d(const AVVideo3D* v3d);
PLAYCORE_API void fp_set_ori_size(int width, int height);

PLAYCORE_API void fp_set_prog_callback(fp_progress_callback callback);
PLAYCORE_API void fp_set_exit_callback(fp_exit_callback callback);
PLAYCORE_API void fp_set_paused_callback(fp_paused_callback callback);
PLAYCORE_API void fp_set_seek_done_callback(fp_seek_done_callback callback);
PLAYCORE_API void fp_set_original_play_callback(fp_frame_callback callback);
PLAYCORE_API void fp_set_render_play_callback(fp_frame_callback callback);
PLAYCORE_API void fp_set_audio_info_callback(fp_audio_info_callback callback);
PLAYCORE_API void fp_set_audio_data_callback(fp_audio_data_callback callback);

// Stops playback and forgets the callbacks.
PLAYCORE_API void fp_clear_all(void);

// Media information of a file, and a picture when a thumbnail record is
// given. 0 on success, a negative error code otherwise; on failure the record
// is left as it was. Safe on any thread, also while another input plays.
PLAYCORE_API int file_info(const char* path, AVFileMediaInfo* info, AVFileThumbnail* thumbnail);

// Why the calling thread's last file_info failed, one line for the user;
// empty after a success. Copies at most size - 1 bytes and a terminator and
// returns the whole text's length.
PLAYCORE_API int file_info_error(char* text, int size);
}

#endif
