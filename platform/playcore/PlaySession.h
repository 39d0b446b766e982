#pragma once

#include "MediaReader.h"
#include "PictureSubtitles.h"
#include "PlayAudioOutput.h"
#include "PlayOptions.h"
#include "PlayRenderer.h"
#include "PlaySettings.h"
#include "PlaySubtitles.h"
#include "playcore.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

struct PlayCallbacks
{
    fp_progress_callback progress = nullptr;
    fp_exit_callback exit = nullptr;
    fp_paused_callback paused = nullptr;
    fp_seek_done_callback seekDone = nullptr;
    fp_frame_callback original = nullptr;
    fp_frame_callback render = nullptr;
    fp_audio_info_callback audioInfo = nullptr;
    fp_audio_data_callback audioData = nullptr;
};

// One playback run: its own readers, renderers and one worker thread that
// decodes, paces and delivers. Every callback comes from that thread.
class PlaySession
{
public:
    PlaySession(const PlayOptions& options, const PlayCallbacks& callbacks);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Opens the input; 0 when the worker runs.
    int start(bool pauseAfterStart);
    // Ends the worker and waits for it.
    void stop();

    void setPaused(bool paused);
    void seek(double seconds, void* cookie);
    void step();
    void snap(fp_frame_callback callback);
    // Video frames decoded so far, frames skipped as not needed excluded.
    long decodedVideoFrames() const { return m_main.videoFrames(); }
    // Changes the settings under the lock; the held frame is shown again.
    template <class F> void change(F f)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        f(m_settings);
        m_rerender = true;
        m_wake.notify_all();
    }

private:
    typedef std::chrono::steady_clock Clock;

    void run();
    bool commandPending() const;
    // reshown: the frame held, shown again after a change of settings.
    void deliverVideo(AVFrame* frame, double seconds, bool progress, bool reshown = false);
    // The frame as shown: with the chosen subtitle drawn on when there is one.
    FramePtr shown(const AVFrame* frame, double seconds);
    void deliverAudio(AVFrame* frame);
    // Holds the video frame that stands for the time (FrameTime), and keeps
    // the one decoded after it as the next to come.
    void seekTo(double seconds);
    // Whether decoding on from the frame held reaches the frame at the limit
    // sooner than a seek: no key frame lies between them.
    bool goesOnTo(double limit) const;
    // The time a seek's clock reads: the time asked while the frame held is
    // the one shown there, else the frame's own.
    double clockAfterSeek(double seconds) const;
    struct Reached
    {
        bool decoded = false;
        double first = -1;   // the time of the first video frame decoded
        bool missed = false; // a frame skipped as not needed was the one to hold
    };
    // From where the reader stands, holds the last video frame at or before
    // the limit, or the first one decoded when none is; holding: the frame
    // held already stands before the limit. skip: frames well before the
    // limit that nothing refers to are not decoded.
    Reached decodeTo(double limit, bool holding, bool skip);
    // The frame after the pending one becomes pending when none is.
    void takeAhead();
    bool stepOneFrame();
    void pumpExternalAudio(double until);
    void finish(int code);
    PlaySettings settings();

    PlayOptions m_options;
    const PlayCallbacks m_callbacks;
    MediaReader m_main;
    MediaReader m_ext;
    bool m_hasExt = false;
    std::unique_ptr<PlaySubtitles> m_subtitles;
    std::unique_ptr<PictureSubtitles> m_pictures;
    PlayRenderer m_renderer;
    PlayRenderer m_snapRenderer;
    PlayRenderer m_originalScaler;
    PlayAudioOutput m_sound;
    SwrPtr m_swr;
    int m_swrRate = 0;
    int m_swrChannels = 0;
    int m_swrFormat = -1;
    std::vector<unsigned char> m_samples;
    double m_extTime = 0;
    bool m_extEnded = false;

    FramePtr m_held; // the last video frame shown, unprocessed
    double m_heldTime = 0;
    int m_originalWidth = 0; // of the original picture last made of the held frame
    int m_originalHeight = 0;
    // Every picture delivered is made in this buffer, kept from frame to
    // frame: memory for a picture taken afresh for each frame cost more than
    // making the picture where allocation is dear (the sanitizer build).
    PlayRenderer::Picture m_picture;
    FramePtr m_pending; // decoded, waiting for its time
    double m_pendingTime = 0;
    bool m_pendingIsVideo = true;
    FramePtr m_ahead; // the video frame after the pending one, when a run starts on a seek's frame
    double m_aheadTime = 0;
    bool m_clockValid = false;
    Clock::time_point m_clockBase;
    double m_timeBase = 0;

    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    PlaySettings m_settings;
    bool m_stop = false;
    bool m_paused = false;
    bool m_reportedPaused = false;
    bool m_seekPending = false;
    double m_seekTarget = 0;
    void* m_seekCookie = nullptr;
    int m_stepPending = 0;
    fp_frame_callback m_snap = nullptr;
    bool m_rerender = false;
};
