/*
 * Exposes playback as plain C calls that act on a single session kept for the whole process.
 * g_lock guards both the session and the callback table, and each call holds it while it works on
 * them; the session then takes its own lock inside. Live setters change the running session's
 * settings and do nothing when there is none. Callbacks are gathered in a table that a session
 * copies when it is created, so they have to be set before fp_start. The file_info calls stand
 * apart and need no session.
 */
#include "playcore.h"

#include "PlayProbe.h"
#include "PlaySession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// One playback at a time in the process: the calls below act on it.
std::mutex g_lock;
std::unique_ptr<PlaySession> g_session;
// Changing an entry does not reach a session already running; the next fp_start picks it up.
PlayCallbacks g_callbacks;

void takeEffect(const AVEffect& e, PlaySettings* p)
{
    p->video.brightness = e.brightness;
    p->video.contrast = e.contrast;
    p->video.saturation = e.saturation;
    p->video.hue = e.hue;
}

template <class F> void withSession(F f)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_session)
        f(*g_session);
}

// The caller holds g_lock, which is not recursive, so it is not taken here. The pointer is moved
// out first, leaving g_session empty whatever happens next.
void stopLocked()
{
    std::unique_ptr<PlaySession> session = std::move(g_session);
    if (session)
        session->stop();
}

} // namespace

extern "C" {

// The run in progress is stopped before the arguments are looked at, so a failed start also leaves
// nothing playing. Returns 0 or a negative FFmpeg error code.
int fp_start(int argc, char** argv, int pauseAfterStart)
{
    std::lock_guard<std::mutex> lock(g_lock);
    stopLocked();
    if (argc < 1 || !argv)
        return AVERROR(EINVAL);
    PlayOptions options;
    std::string error;
    if (!PlayOptions::parse(argc, argv, &options, &error)) {
        fprintf(stderr, "playcore: %s\n", error.c_str());
        return AVERROR(EINVAL);
    }
    std::unique_ptr<PlaySession> session(new PlaySession(options, g_callbacks));
    const int rc = session->start(pauseAfterStart != 0);
    if (rc < 0)
        return rc;
    // Stored only once it has started; on failure the local pointer destroys the session.
    g_session = std::move(session);
    return 0;
}

void fp_stop(void)
{
    std::lock_guard<std::mutex> lock(g_lock);
    stopLocked();
}

void fp_toggle_pause(int pause)
{
    withSession([&](PlaySession& s) { s.setPaused(pause != 0); });
}

// Milliseconds become seconds, 1500 giving 1.5. The call returns before the seek is done, and the
// cookie comes back through the seek-done callback.
void fp_seek(int64_t milliseconds, void* cookie)
{
    withSession([&](PlaySession& s) { s.seek(milliseconds / 1000.0, cookie); });
}

// Moves on one frame and leaves the run paused.
void fp_seek_next(void)
{
    withSession([](PlaySession& s) { s.step(); });
}

void fp_snap(fp_frame_callback callback)
{
    if (callback)
        withSession([&](PlaySession& s) { s.snap(callback); });
}

// Counted from the start option, not from the present position; 0 or less plays to the end.
void fp_set_playing_time(int seconds)
{
    withSession(
        [&](PlaySession& s) { s.change([&](PlaySettings& p) { p.length = seconds > 0 ? seconds : 0; }); });
}

void fp_set_crop(int left, int top, int right, int bottom, int zoom)
{
    withSession([&](PlaySession& s) {
        s.change([&](PlaySettings& p) {
            p.video.cropLeft = left;
            p.video.cropTop = top;
            p.video.cropRight = right;
            p.video.cropBottom = bottom;
            p.video.zoom = zoom;
        });
    });
}

void fp_set_volume(int volume)
{
    withSession([&](PlaySession& s) { s.change([&](PlaySettings& p) { p.volume = volume; }); });
}

void fp_set_deinterlace(int on)
{
    withSession([&](PlaySession& s) { s.change([&](PlaySettings& p) { p.video.deinterlace = on != 0; }); });
}

void fp_set_effect(const AVEffect* effect)
{
    if (effect)
        withSession([&](PlaySession& s) { s.change([&](PlaySettings& p) { takeEffect(*effect, &p); }); });
}

// Everything goes into one change, so the worker cannot make a picture with only half of the new
// values.
void fp_set_effects(int volume, int deinterlace, const AVEffect* effect)
{
    if (!effect)
        return;
    withSession([&](PlaySession& s) {
        s.change([&](PlaySettings& p) {
            p.volume = volume;
            p.video.deinterlace = deinterlace != 0;
            takeEffect(*effect, &p);
        });
    });
}

void fp_set_water_mark(const AVWaterMark* wm)
{
    if (!wm)
        return;
    withSession([&](PlaySession& s) {
        s.change([&](PlaySettings& p) {
            // At most 4096 bytes of the name are read, and a null name becomes an empty one. The
            // string is copied, so the caller may free its own afterwards.
            p.wmFile = wm->file ? std::string(wm->file, strnlen(wm->file, 4096)) : std::string();
            // The same file may hold a new picture (a colour change in the same box).
            ++p.wmSerial;
            p.video.wmX = wm->x;
            p.video.wmY = wm->y;
            p.video.wmW = wm->width;
            p.video.wmH = wm->height;
            p.video.wmTrans = wm->transparency;
        });
    });
}

void fp_set_v3d(const AVVideo3D* v3d)
{
    if (v3d)
        withSession([&](PlaySession& s) {
            s.change([&](PlaySettings& p) {
                p.video.in3D = v3d->in3D;
                p.video.sdarW = v3d->sdarW;
                p.video.sdarH = v3d->sdarH;
                p.video.out3D = v3d->out3D;
                p.video.depth = v3d->depth;
                p.video.swap = v3d->swap;
            });
        });
}

// The worker makes the original picture only when both sizes are above 1, so 0 by 0 turns it off.
void fp_set_ori_size(int width, int height)
{
    withSession([&](PlaySession& s) {
        s.change([&](PlaySettings& p) {
            p.originalWidth = width;
            p.originalHeight = height;
        });
    });
}

void fp_set_prog_callback(fp_progress_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.progress = callback;
}

void fp_set_exit_callback(fp_exit_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.exit = callback;
}

void fp_set_paused_callback(fp_paused_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.paused = callback;
}

void fp_set_seek_done_callback(fp_seek_done_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.seekDone = callback;
}

void fp_set_original_play_callback(fp_frame_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.original = callback;
}

void fp_set_render_play_callback(fp_frame_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.render = callback;
}

void fp_set_audio_info_callback(fp_audio_info_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.audioInfo = callback;
}

void fp_set_audio_data_callback(fp_audio_data_callback callback)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_callbacks.audioData = callback;
}

// The worker is joined before the table is emptied, so no callback is still running when this
// returns.
void fp_clear_all(void)
{
    std::lock_guard<std::mutex> lock(g_lock);
    stopLocked();
    g_callbacks = PlayCallbacks();
}

int file_info(const char* path, AVFileMediaInfo* info, AVFileThumbnail* thumbnail)
{
    return PlayProbe::probe(path, info, thumbnail);
}

// Returns the full length of the message, not what was copied, so a null text can be used to ask
// for it. A message of 50 characters with a size of 20 gives 19 characters and the ending zero,
// and returns 50.
int file_info_error(char* text, int size)
{
    const std::string error = PlayProbe::lastError();
    if (text && size > 0) {
        const size_t n = std::min(error.size(), static_cast<size_t>(size - 1));
        memcpy(text, error.data(), n);
        text[n] = 0;
    }
    return static_cast<int>(error.size());
}
}
