/*
 * Drives the process-wide preview engine from a copied start record and hands its output to the
 * host. Init stores the record; startPlayback turns it into an argument list, registers the static
 * callbacks and starts the engine, and m_GlobalInstance tells those callbacks which object to
 * serve. Callbacks and host calls meet in atomic members, from which GetProgress derives a
 * position and a state. Calls that adjust a running playback return false once m_ended is set.
 * Engine times include the record's startOffset, host times do not.
 */
#include "FfPreview.h"

#include "FfHelper.h"
#include "PreviewCommandLine.h"
#include "ffextras.h"
#include "playcore.h"
#include "plug_export.h"
#include "plug_module_entry.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

std::atomic<FfPreview*> FfPreview::m_GlobalInstance{nullptr};

FfPreview::FfPreview() : m_context(new FfPreviewContext)
{
    reset();
}

FfPreview::~FfPreview()
{
    // Only the object whose playback runs may end it: a probe's temporary
    // object leaves another object's preview alone.
    FfPreview* self = this;
    if (m_GlobalInstance.load() == this) {
        m_stopped = true;
        fp_stop();
        m_ended = true;
        fp_clear_all();
        // Must happen before m_context is deleted, since the callbacks reach the record through
        // this pointer. The exchange changes nothing if another object has taken over in the
        // meantime.
        m_GlobalInstance.compare_exchange_strong(self, nullptr);
    }
    delete m_context;
}

void FfPreview::reset()
{
    // Also clears the event pointer, so callbacks that arrive before the next Init have no
    // receiver.
    memset(m_context, 0, sizeof *m_context);
    m_position = 0;
    m_exitCode = 0;
    m_pauseReported = false;
    m_ended = true;
    m_stopped = false;
    m_pauseValue = false;
    m_args.clear();
    m_utf8 = false;
}

bool FfPreview::InitInstance()
{
    // The engine is stopped first because reset() wipes the record that the callbacks read.
    if (m_GlobalInstance.load() == this)
        fp_stop();
    reset();
    return true;
}

bool FfPreview::Init(FfPreviewContext* context)
{
    if (!context)
        return false;
    // A run of the previous record must not be resumed as if it were the new one.
    if (live() && m_GlobalInstance.load() == this)
        Stop();
    // A flat copy: the caller's record may go away, as in test(), but what its pointers lead to,
    // such as event and wmFile, must stay valid while this object uses it.
    memcpy(m_context, context, sizeof *m_context);
    return true;
}

// Starts a new run from the stored record and takes the engine over from whichever object had it.
// False means that nothing is playing; m_exitCode is 1 if the record was refused or the engine did
// not start.
bool FfPreview::startPlayback(bool pauseAfterStart)
{
    // Stopped before the exchange, so callbacks made during the stop still reach the object they
    // belong to.
    fp_stop();
    FfPreview* previous = m_GlobalInstance.exchange(this);
    // The previous object is marked ended, which makes its live() false and keeps its later calls
    // away from the new run.
    if (previous && previous != this)
        previous->m_ended = true;
    // The state is cleared before fp_start, because a callback may change it as soon as the engine
    // runs; clearing it afterwards could lose an early exit.
    m_position = 0;
    m_pauseReported = false;
    m_ended = false;
    m_stopped = false;
    m_pauseValue = false;
    m_exitCode = 0;

    std::string line, error;
    if (!PreviewCommandLine::build(*m_context, &line, &error)) {
        fprintf(stderr, "cmd line refused: %s\n", error.c_str());
        m_args.clear();
        m_exitCode = 1;
        m_ended = true;
        return false;
    }
    fprintf(stderr, "cmd line: %s\n", line.c_str());
    // argv points into these strings, so they are kept in a member and not in a local that would
    // be gone when this method returns.
    m_args = PreviewCommandLine::split(line);
    std::vector<char*> argv;
    for (std::string& a : m_args)
        argv.push_back(&a[0]);

    fp_set_prog_callback(&FfPreview::onProgress);
    fp_set_exit_callback(&FfPreview::onExit);
    fp_set_paused_callback(&FfPreview::onPaused);
    fp_set_seek_done_callback(&FfPreview::onSeekDone);
    // Outputs that were not asked for get a null callback, which also replaces the one left by an
    // earlier run.
    fp_set_original_play_callback(m_context->originalOn ? &FfPreview::onOriginal : nullptr);
    fp_set_render_play_callback(m_context->renderOn ? &FfPreview::onRender : nullptr);
    fp_set_audio_info_callback(m_context->audioOn ? &FfPreview::onAudioInfo : nullptr);
    fp_set_audio_data_callback(m_context->audioOn ? &FfPreview::onAudioSamples : nullptr);

    if (fp_start(static_cast<int>(argv.size()), argv.data(), pauseAfterStart ? 1 : 0) != 0) {
        m_exitCode = 1;
        m_ended = true;
        return false;
    }
    // The exit callback may already have come, in which case the start counts as failed.
    return !m_ended.load();
}

// Starts from the beginning after an end or a stop, otherwise resumes the current run.
bool FfPreview::Play()
{
    if (m_ended)
        return startPlayback(false);
    m_pauseValue = false;
    fp_toggle_pause(0);
    return true;
}

bool FfPreview::PauseAfterPlay()
{
    return startPlayback(true);
}

bool FfPreview::Pause()
{
    if (!live())
        return false;
    fp_toggle_pause(1);
    return true;
}

// m_stopped is set first, so GetProgress reports a requested stop and not the end the engine
// itself may announce. An object that does not own the playback only changes its own state.
bool FfPreview::Stop()
{
    m_stopped = true;
    if (m_GlobalInstance.load() == this)
        fp_stop();
    m_ended = true;
    return true;
}

bool FfPreview::SeekPos(int seconds)
{
    return SeekPosWithCookie(seconds, nullptr);
}

bool FfPreview::SeekPosWithCookie(double seconds, void* cookie)
{
    if (!live())
        return false;
    m_pauseValue = false;
    const double t = m_context->input.startOffset + seconds;
    // The nearest millisecond, as the conversion reads a time: 1.001 s
    // truncated would be 1000 ms.
    fp_seek(std::llround(1000 * t), cookie);
    // Set at once, so GetProgress shows the target without waiting for the next progress callback.
    m_position = t;
    return true;
}

bool FfPreview::SeekNext()
{
    if (!live())
        return false;
    fp_seek_next();
    m_pauseReported = true;
    return true;
}

// Returns 0 while playing or paused, -3 after Stop, -1 after a run that ended with a nonzero exit
// code and -2 after a normal end. The position is held at 0 or above: right after a start
// m_position is 0, which with a startOffset of 600 would otherwise read as -600.
int FfPreview::GetProgress(double* seconds)
{
    if (seconds) {
        const double p = m_position - m_context->input.startOffset;
        *seconds = p > 0 ? p : 0;
    }
    if (m_ended) {
        if (m_stopped)
            return -3;
        return m_exitCode != 0 ? -1 : -2;
    }
    // A pause is not an end: the host keeps its own paused state.
    return 0;
}

bool FfPreview::Snap()
{
    if (!live())
        return false;
    // The picture is delivered through onPicture to the event object, not as a result of this
    // call.
    fp_snap(&FfPreview::onPicture);
    return true;
}

bool FfPreview::SetTrimLength(int seconds)
{
    if (!live())
        return false;
    fp_set_playing_time(seconds);
    return true;
}

bool FfPreview::SetCropAndZoom(CICrop* crop, int zoom)
{
    const AVFileMediaInfo& info = m_context->input.mediaInfo;
    if (!live() || !crop || info.videoCount < 1)
        return false;
    // The engine takes margins, not a size: in a picture 1920 wide, left 100 and width 1720 give a
    // right margin of 100.
    fp_set_crop(crop->left, crop->top, info.width - crop->left - crop->width,
                info.height - crop->top - crop->height, zoom);
    return true;
}

bool FfPreview::SetEffect(CIEffect* effect)
{
    if (!live() || !effect)
        return false;
    AVEffect e;
    FfHelper::ParseEffect(&e, effect);
    // Separate setters would show a paused picture once per setter, the
    // first time without the new values.
    fp_set_effects(effect->volume, effect->deinterlace, &e);
    return true;
}

bool FfPreview::SetWaterMark(AVWaterMark* watermark)
{
    if (!live() || !watermark)
        return false;
    fp_set_water_mark(watermark);
    return true;
}

bool FfPreview::SetV3D(AVVideo3D* v3d)
{
    if (!live() || !v3d)
        return false;
    fp_set_v3d(v3d);
    return true;
}

bool FfPreview::SetOriginalSize(int width, int height)
{
    if (!live())
        return false;
    fp_set_ori_size(width, height);
    return true;
}

bool FfPreview::GetFileInfo(const char* path, AVFileMediaInfo* info)
{
    return file_info(path, info, nullptr) == 0;
}

int FfPreview::ProbeError(char* text, int size)
{
    return file_info_error(text, size);
}

bool FfPreview::GetFileInfoAndThumbnail(const char* path, AVFileMediaInfo* info, AVFileThumbnail* thumbnail)
{
    return file_info(path, info, thumbnail) == 0;
}

bool FfPreview::GetPicInfo(const char*, int*, int*)
{
    return false;
}

void FfPreview::UseUTF8FilePath(bool on)
{
    m_utf8 = on;
    av_use_utf8_file_name(on ? 1 : 0);
}

void FfPreview::onProgress(double seconds)
{
    if (FfPreview* p = m_GlobalInstance.load())
        p->m_position = seconds;
}

// The code is stored before m_ended, because GetProgress looks at m_ended first and would
// otherwise take a failure for a normal end.
void FfPreview::onExit(int code)
{
    if (FfPreview* p = m_GlobalInstance.load()) {
        p->m_exitCode = code;
        p->m_ended = true;
    }
}

void FfPreview::onPaused(int paused)
{
    if (FfPreview* p = m_GlobalInstance.load()) {
        p->m_pauseValue = paused != 0;
        p->m_pauseReported = true;
    }
}

// The cookie given to SeekPosWithCookie lets the host tell which seek has finished; SeekPos sends
// null.
void FfPreview::onSeekDone(void* cookie)
{
    FfPreview* p = m_GlobalInstance.load();
    if (p && p->m_context->event)
        p->m_context->event->SeekDone(cookie);
}

// Like the other picture callbacks, converts the engine's time to the host's by taking off
// startOffset.
void FfPreview::onOriginal(unsigned char* data, int width, int height, double seconds)
{
    FfPreview* p = m_GlobalInstance.load();
    if (p && p->m_context->event)
        p->m_context->event->OutputOriginal(data, width, height, seconds - p->m_context->input.startOffset);
}

void FfPreview::onPicture(unsigned char* data, int width, int height, double seconds)
{
    FfPreview* p = m_GlobalInstance.load();
    if (p && p->m_context->event)
        p->m_context->event->OutputPicture(data, width, height, seconds - p->m_context->input.startOffset);
}

void FfPreview::onRender(unsigned char* data, int width, int height, double seconds)
{
    FfPreview* p = m_GlobalInstance.load();
    if (p && p->m_context->event)
        p->m_context->event->OutputRender(data, width, height, seconds - p->m_context->input.startOffset);
}

void FfPreview::onAudioInfo(int rate, int channels, int bits)
{
    FfPreview* p = m_GlobalInstance.load();
    if (p && p->m_context->event)
        p->m_context->event->OutputAudioInfo(rate, channels, bits);
}

void FfPreview::onAudioSamples(unsigned char* data, int length)
{
    FfPreview* p = m_GlobalInstance.load();
    if (p && p->m_context->event)
        p->m_context->event->OutputAudioSamples(data, length);
}

// Console self-test: probes "test.mp4" in the working folder and plays it;
// keys c (play), e (an effect), k (seek to 0), p (pause), s (stop).
int FfPreview::test()
{
    AVFileMediaInfo info{};
    if (!GetFileInfo("ufile:test.mp4", &info)) {
        std::cerr << "test.mp4: cannot read\n";
        return -1;
    }
    FfPreviewContext context;
    memset(&context, 0, sizeof context);
    strcpy(context.input.file, "ufile:test.mp4");
    context.input.flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX;
    context.input.videoIdx = info.videoCount > 0 ? info.videoIndex : -1;
    context.input.audioIdx = info.audioCount > 0 ? info.audio[0].index : -1;
    context.input.mediaInfo = info;
    context.frameWidth = 320;
    context.frameHeight = 240;
    Init(&context);
    Play();
    char key;
    // std::cin.get waits for input, so an end of playback is noticed only after the next
    // character. End of input also leaves the loop.
    while (GetProgress(nullptr) == 0 && std::cin.get(key)) {
        CIEffect effect{30, 20, 0, 10, 256, 0};
        switch (key) {
        case 'c':
            Play();
            break;
        case 'e':
            SetEffect(&effect);
            break;
        case 'k':
            SeekPos(0);
            break;
        case 'p':
            Pause();
            break;
        case 's':
            Stop();
            break;
        default:
            break;
        }
    }
    return 0;
}

// The object travels as I_Plug* inside the void*, and DeleteFfPreview casts back through that same
// type.
PLUG_EXPORT void* NewFfPreview()
{
    return static_cast<I_Plug*>(new FfPreview);
}

PLUG_EXPORT void DeleteFfPreview(void* object)
{
    delete static_cast<FfPreview*>(static_cast<I_Plug*>(object));
}

PLUG_EXPORT int RegisterPlug(Plug::PlugModuleManage* registry)
{
    return Plug::RegisterModule(registry, "FfPreview", reinterpret_cast<void*>(&NewFfPreview),
                                reinterpret_cast<void*>(&DeleteFfPreview));
}
