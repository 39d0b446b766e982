/*
 * Opens the inputs on the caller's thread, then hands them to one worker that decodes, waits until
 * each frame is due and passes pictures and sound to the callbacks. The public calls leave
 * requests and settings under m_mutex and wake the worker; it collects them at the top of its loop
 * and carries them out with the lock released. A decoded frame goes from m_pending, where it waits
 * for its time, to m_held, the one last shown, which seeks, snapshots and changed settings work
 * from. Video paces the run when there is any, and sound is otherwise the clock.
 */
#include "PlaySession.h"

#include "FrameTime.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Seconds by which external sound is written ahead of the picture: showing the frame at 10.0 reads
// sound up to about 10.5.
const double kExternalAudioLead = 0.5;
// How far before a seek's time the reader starts again when it landed late,
// doubled on each try up to the most.
const double kSeekBackStep = 0.5;
const double kSeekBackMost = 8.0;
// Without an index to tell where key frames are, a seek this little ahead
// decodes on from the frame shown.
const double kForwardWithoutIndex = 2.0;

} // namespace

PlaySession::PlaySession(const PlayOptions& options, const PlayCallbacks& callbacks)
    : m_options(options), m_callbacks(callbacks)
{
    PlaySettings& s = m_settings;
    s.video = options.video;
    s.wmFile = options.wmFile;
    s.volume = options.volume;
    s.originalWidth = options.originalWidth;
    s.originalHeight = options.originalHeight;
    s.length = options.length;
}

PlaySession::~PlaySession()
{
    stop();
}

// Every failure is returned before the thread exists, so a negative result leaves no worker
// behind.
int PlaySession::start(bool pauseAfterStart)
{
    const bool ext = !m_options.extAudio.empty() && !m_options.noAudio;
    int rc = m_main.open(
        m_options.input, m_options.playlist, m_options.noVideo ? MediaReader::None : m_options.videoStream,
        (m_options.noAudio || ext) ? MediaReader::None : m_options.audioStream, m_options.skipNonReference);
    // With external sound, a main input that has none of the wanted streams is still accepted: the
    // sound alone can carry the run.
    if (rc < 0 && !(ext && rc == AVERROR_STREAM_NOT_FOUND))
        return rc;
    if (ext) {
        std::string file;
        if (!PlayOptions::fileOfAddress(m_options.extAudio, &file))
            return AVERROR(ENOENT);
        rc = m_ext.open("file:" + file, -1, MediaReader::None, m_options.extAudioStream, false);
        if (rc < 0)
            return rc;
        m_hasExt = true;
    }
    if (!m_main.hasVideo() && !m_main.hasAudio() && !m_hasExt)
        return AVERROR_STREAM_NOT_FOUND;
    m_renderer.setRotation(m_main.rotation());
    m_snapRenderer.setRotation(m_main.rotation());
    m_originalScaler.setRotation(m_main.rotation());
    const int subtitle = m_main.hasVideo() ? m_options.subtitleStream : -1;
    const int ordinal = m_options.inputFile.empty() ? -1 : m_main.textSubtitleOrdinal(subtitle);
    if (ordinal >= 0) {
        m_subtitles.reset(new PlaySubtitles("file:" + m_options.inputFile, ordinal));
    } else if (m_main.isPictureSubtitle(subtitle)) {
        m_pictures.reset(new PictureSubtitles);
        if (m_pictures->open(m_options.input, m_options.playlist, subtitle, m_main.videoIndex()) < 0) {
            fprintf(stderr, "playcore: subtitle track %d cannot be drawn\n", subtitle);
            m_pictures.reset();
        }
    }
    // One step is queued along with the pause, so the worker shows the first frame and then waits.
    // No lock is needed here, as the worker has not started.
    if (pauseAfterStart) {
        m_paused = true;
        m_stepPending = 1;
    }
    // The thread starts last because the worker uses the readers, renderers and subtitles set up
    // above without a lock.
    m_thread = std::thread(&PlaySession::run, this);
    return 0;
}

// Can be called again: once joined, the thread is no longer joinable and the second half is
// skipped.
void PlaySession::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_wake.notify_all();
    }
    // A thread cannot join itself, so a call from the worker only sets the flag. The sound is
    // closed after the join because the worker writes to it until then.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        m_thread.join();
        m_sound.close();
    }
}

void PlaySession::setPaused(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = paused;
    m_wake.notify_all();
}

// There is one slot for a seek: a second call before the worker looks replaces both target and
// cookie, and only the later cookie is answered. Negative times become 0.
void PlaySession::seek(double seconds, void* cookie)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seekPending = true;
    m_seekTarget = std::max(0.0, seconds);
    m_seekCookie = cookie;
    m_wake.notify_all();
}

// Steps are counted, so two calls made before the worker looks move on two frames. Stepping also
// pauses the run.
void PlaySession::step()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paused = true;
    ++m_stepPending;
    m_wake.notify_all();
}

void PlaySession::snap(fp_frame_callback callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_snap = callback;
    m_wake.notify_all();
}

// The condition of both waits in run, called with m_mutex held. A flag added here must also be
// cleared where run collects the requests, or the waits would return at once again and again.
bool PlaySession::commandPending() const
{
    return m_stop || m_seekPending || m_stepPending || m_snap || m_rerender || m_paused != m_reportedPaused;
}

// Returns a copy, so one frame is made from one consistent set even if a setter comes in
// meanwhile.
PlaySettings PlaySession::settings()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_settings;
}

// Makes up to two pictures of the frame, the original and the processed one, in the same
// m_picture. The data handed to a callback is therefore overwritten by the next picture made.
void PlaySession::deliverVideo(AVFrame* frame, double seconds, bool progress, bool reshown)
{
    // When the held frame itself is passed in, replacing m_held would free the frame still being
    // used below.
    if (frame != m_held.get()) {
        m_held.reset(av_frame_clone(frame));
        m_heldTime = seconds;
    }
    const PlaySettings s = settings();
    // Settings change only the processed picture: the original one stands
    // unless its size changed.
    const bool originalStale =
        !reshown || s.originalWidth != m_originalWidth || s.originalHeight != m_originalHeight;
    if (originalStale) {
        m_originalWidth = s.originalWidth;
        m_originalHeight = s.originalHeight;
    }
    // Sizes are rounded down to even numbers, so 641 by 361 gives 640 by 360; a width or height
    // below 2 means no original picture.
    if (m_callbacks.original && originalStale && s.originalWidth > 1 && s.originalHeight > 1 &&
        m_originalScaler.scale(frame, s.originalWidth & ~1, s.originalHeight & ~1, &m_picture))
        m_callbacks.original(m_picture.data.data(), m_picture.width, m_picture.height, seconds);
    int w = m_options.width, h = m_options.height;
    if (w < 2 || h < 2) {
        w = frame->width;
        h = frame->height;
    }
    // Subtitles go on the processed picture only; the original above is made from the bare frame.
    FramePtr subtitled = shown(frame, seconds);
    if (m_callbacks.render && m_renderer.render(subtitled ? subtitled.get() : frame, s, w, h, &m_picture))
        m_callbacks.render(m_picture.data.data(), m_picture.width, m_picture.height, seconds);
    if (progress && m_callbacks.progress)
        m_callbacks.progress(seconds);
}

// The text track is looked up by the file's own time, so the start offset is added back; the
// picture track takes the session's time. A null result means the caller uses the frame as it is.
FramePtr PlaySession::shown(const AVFrame* frame, double seconds)
{
    if (m_subtitles)
        return m_subtitles->apply(frame, seconds + m_main.startSeconds());
    return m_pictures ? m_pictures->apply(frame, seconds) : FramePtr();
}

// Converts to interleaved 16-bit samples at the source's rate, applies the volume, then writes to
// the sound output and hands the same bytes to the callback.
void PlaySession::deliverAudio(AVFrame* frame)
{
    const int channels = std::max(1, std::min(8, frame->ch_layout.nb_channels));
    // The converter is kept from frame to frame and made anew when rate, channel count or sample
    // format changes. audioInfo is called each time, before any data in the new form.
    if (!m_swr || m_swrRate != frame->sample_rate || m_swrChannels != channels ||
        m_swrFormat != frame->format) {
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, channels);
        SwrContext* swr = nullptr;
        if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, frame->sample_rate, &frame->ch_layout,
                                static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(swr) < 0) {
            swr_free(&swr);
            m_swr.reset();
            return;
        }
        m_swr.reset(swr);
        m_swrRate = frame->sample_rate;
        m_swrChannels = channels;
        m_swrFormat = frame->format;
        if (m_callbacks.audioInfo)
            m_callbacks.audioInfo(m_swrRate, channels, 16);
    }
    const int capacity = swr_get_out_samples(m_swr.get(), frame->nb_samples);
    if (capacity <= 0)
        return;
    // Capacity counts samples per channel at two bytes each: 1024 stereo samples take 4096 bytes.
    m_samples.resize(size_t(capacity) * channels * 2);
    uint8_t* out[1] = {m_samples.data()};
    const int got = swr_convert(m_swr.get(), out, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                frame->nb_samples);
    if (got <= 0)
        return;
    const int volume = settings().volume;
    const size_t count = size_t(got) * channels;
    int16_t* samples = reinterpret_cast<int16_t*>(m_samples.data());
    // 256 leaves the sound unchanged and 128 halves it. At 512 a sample of 20000 becomes 40000 and
    // is held at 32767 instead of wrapping round to a negative value.
    if (volume != 256) {
        for (size_t i = 0; i < count; ++i) {
            const int v = samples[i] * std::max(0, volume) / 256;
            samples[i] = static_cast<int16_t>(std::max(-32768, std::min(32767, v)));
        }
    }
    m_sound.write(m_samples.data(), static_cast<int>(count * 2), m_swrRate, channels);
    if (m_callbacks.audioData)
        m_callbacks.audioData(m_samples.data(), static_cast<int>(count * 2));
}

// Reads external sound until the last frame read begins at or after the given time. A frame
// without a time leaves m_extTime as it was, and anything but sound, an error included, ends the
// external track until the next seek.
void PlaySession::pumpExternalAudio(double until)
{
    if (!m_hasExt)
        return;
    FramePtr frame(av_frame_alloc());
    while (!m_extEnded && m_extTime < until) {
        const MediaReader::Kind kind = m_ext.next(frame.get());
        if (kind != MediaReader::Audio) {
            m_extEnded = true;
            break;
        }
        const double t = m_ext.secondsOf(frame.get(), kind);
        if (t >= 0)
            m_extTime = t;
        if (t >= m_options.start - 0.05)
            deliverAudio(frame.get());
        av_frame_unref(frame.get());
    }
}

// Leaves the frame for the time in m_held and, where one was decoded past it, the next in
// m_pending. It delivers nothing; run shows the result.
void PlaySession::seekTo(double seconds)
{
    if (m_pictures)
        m_pictures->seek(seconds);
    if (m_hasExt) {
        m_ext.seek(seconds);
        m_extEnded = false;
        m_extTime = seconds;
    }
    // The next frame played sets the clock afresh; with the old base it would be due far too early
    // or too late.
    m_clockValid = false;
    // A run that started here holds its first frame twice: the next one to
    // come is the one after it.
    if (m_ahead) {
        // Dropping the copy and moving the real next frame into m_pending lets goesOnTo compare
        // with the frame that truly follows.
        m_pending.reset();
        takeAhead();
    }
    if (!m_main.hasVideo()) {
        m_pending.reset();
        m_main.seek(seconds);
        return;
    }
    const double limit = FrameTime::limitOf(seconds);
    bool skip = true;
    // The short way, without moving the reader. Either the held frame already stands for the time,
    // or the pending one becomes held and decoding goes on from there. If a skipped frame turns
    // out to be needed, the loop below seeks and decodes them all.
    if (goesOnTo(limit)) {
        if (m_pending && m_pendingTime > limit)
            return;
        if (m_pending) {
            m_held = std::move(m_pending);
            m_heldTime = m_pendingTime;
        }
        if (!decodeTo(limit, true, true).missed)
            return;
        skip = false;
    }
    // MPEG program streams can land a group of pictures after the time, and
    // transport streams past their last key frame: the reader then starts
    // earlier until the first frame is not late. A frame
    // skipped on the way that turns out to be the one shown is decoded on a
    // second pass.
    for (double back = 0;;) {
        const double from = std::max(0.0, seconds - back);
        m_pending.reset();
        m_main.seek(from);
        const Reached reached = decodeTo(limit, false, skip);
        // For a seek to 10 the reader starts at 10, then 9.5, 9, 8, 6 and 2, as long as its first
        // frame is past the limit or none comes. At 0, or after the full 8 seconds back, what was
        // found is accepted.
        if ((!reached.decoded || reached.first > limit) && from > 0 && back < kSeekBackMost) {
            back = back > 0 ? 2 * back : kSeekBackStep;
            continue;
        }
        if (!reached.missed)
            break;
        skip = false;
    }
}

// A target before the held frame always needs a seek, since the reader only decodes forwards.
bool PlaySession::goesOnTo(double limit) const
{
    if (!m_held || m_heldTime > limit)
        return false;
    // The next frame is already decoded: the frame held stands for the time.
    if (m_pending && m_pendingIsVideo && m_pendingTime > limit)
        return true;
    if (m_main.atEnd())
        return false;
    const double key = m_main.keyFrameBefore(limit);
    if (key < 0)
        return limit - m_heldTime <= kForwardWithoutIndex;
    // Held at 12 with the target at 14: a key frame at 10 means decoding on is shortest, one at 13
    // means a seek gets there sooner. The slack lets the held frame count as that key frame
    // despite rounding.
    return key <= m_heldTime + FrameTime::kSlack;
}

// At 25 frames a second, a seek to 10 that holds the frame at 9.98, with the next at 10.02, reads
// 10. A seek to 100 where the last frame is at 60 reads 60.
double PlaySession::clockAfterSeek(double seconds) const
{
    if (!m_held || m_heldTime > FrameTime::limitOf(seconds))
        return m_heldTime;
    // A frame that begins a few milliseconds before a whole second is the
    // picture at that second: the clock says the second asked for, as a
    // player's does, not the one before it.
    const double next = m_pending && m_pendingIsVideo ? m_pendingTime : m_heldTime + m_main.frameDuration();
    return seconds < next ? seconds : m_heldTime;
}

// With frames at 9.96, 10.00 and 10.04 and a limit of 10.01, the first is held, the second
// replaces it and the third becomes pending. Sound met on the way is dropped. If the input ends
// before any video frame, m_held stays as it was.
PlaySession::Reached PlaySession::decodeTo(double limit, bool holding, bool skip)
{
    // In a steady frame rate no frame this early can be the last one at the
    // time; one that is, after a pause in the picture, is found missed.
    m_main.catchUp(limit - 1.5 * m_main.frameDuration(), skip);
    FramePtr frame(av_frame_alloc());
    Reached reached;
    for (;;) {
        const MediaReader::Kind kind = m_main.next(frame.get());
        if (kind == MediaReader::End || kind == MediaReader::Error)
            break;
        if (kind != MediaReader::Video) {
            av_frame_unref(frame.get());
            continue;
        }
        const double t = m_main.secondsOf(frame.get(), kind);
        if (!reached.decoded)
            reached.first = t;
        reached.decoded = true;
        // The first frame past the limit is kept rather than thrown away, since the reader has
        // already moved beyond it and playing goes on with it.
        if (holding && t > limit) {
            m_pending = std::move(frame);
            m_pendingTime = t;
            m_pendingIsVideo = true;
            break;
        }
        m_held = std::move(frame);
        m_heldTime = std::max(0.0, t);
        frame.reset(av_frame_alloc());
        // From here on there is a frame to show, so a later one past the limit goes to m_pending
        // instead.
        holding = true;
        // Nothing earlier to show: the picture the source starts with.
        if (t > limit)
            break;
    }
    // A frame skipped after the held one lies nearer the limit, so the held one is not the right
    // picture and the caller must decode again without skipping.
    reached.missed = m_main.skippedUpTo() > m_heldTime + 1e-6;
    m_main.endCatchUp();
    return reached;
}

// Shows the next video frame at once, whatever its time, passing over sound. False at the end of
// the input or on an error, with the last picture left standing.
bool PlaySession::stepOneFrame()
{
    takeAhead();
    if (m_pending && m_pendingIsVideo) {
        FramePtr frame = std::move(m_pending);
        deliverVideo(frame.get(), m_pendingTime, true);
        return true;
    }
    m_pending.reset();
    if (!m_main.hasVideo())
        return false;
    FramePtr frame(av_frame_alloc());
    for (;;) {
        const MediaReader::Kind kind = m_main.next(frame.get());
        if (kind == MediaReader::End || kind == MediaReader::Error)
            return false;
        if (kind == MediaReader::Video) {
            const double t = std::max(0.0, m_main.secondsOf(frame.get(), kind));
            deliverVideo(frame.get(), t, true);
            return true;
        }
        av_frame_unref(frame.get());
    }
}

void PlaySession::takeAhead()
{
    if (m_pending || !m_ahead)
        return;
    m_pending = std::move(m_ahead);
    m_pendingTime = m_aheadTime;
    m_pendingIsVideo = true;
}

// Reports the held frame's time once more, then the exit code: 0 at the end of the input or of the
// set length, 1 on a read error. The worker returns right after; a run ended by stop does not come
// through here.
void PlaySession::finish(int code)
{
    if (m_held && m_callbacks.progress)
        m_callbacks.progress(m_heldTime);
    if (m_callbacks.exit)
        m_callbacks.exit(code);
}

// Each round collects the requests, carries them out, and then either sleeps while paused or
// brings one frame to its time. A frame whose wait is cut short stays in m_pending and is taken up
// again next round.
void PlaySession::run()
{
    if (m_options.start > 0) {
        seekTo(m_options.start);
        // The frame found at the start is the first one shown, played or
        // stepped to; the one decoded after it comes next.
        if (m_held) {
            // The decoded next frame must move to m_ahead before m_pending is overwritten.
            // Starting at 30, the frame at 30.00 becomes pending and the one at 30.04 waits in
            // m_ahead.
            m_ahead = std::move(m_pending);
            m_aheadTime = m_pendingTime;
            m_pending.reset(av_frame_clone(m_held.get()));
            m_pendingTime = m_heldTime;
            m_pendingIsVideo = true;
        }
    }
    const bool videoPaced = m_main.hasVideo();
    // External sound sets the pace only when the main input has no video; beside video it is read
    // by pumpExternalAudio instead.
    MediaReader& paced = videoPaced || !m_hasExt ? m_main : m_ext;

    for (;;) {
        bool seeking = false, rerender = false, pausedChanged = false, paused;
        int stepping = 0;
        double target = 0;
        void* cookie = nullptr;
        fp_frame_callback snapTo = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_stop)
                return;
            // Swapping takes each request and clears it in one go under the lock, so one that
            // arrives during the work below is kept for the next round.
            std::swap(seeking, m_seekPending);
            target = m_seekTarget;
            cookie = m_seekCookie;
            std::swap(stepping, m_stepPending);
            std::swap(snapTo, m_snap);
            std::swap(rerender, m_rerender);
            paused = m_paused;
            pausedChanged = paused != m_reportedPaused;
            m_reportedPaused = paused;
        }
        // Time spent paused must not count, so the clock starts afresh on resuming. Sound already
        // queued is dropped on pausing, or it would play on.
        if (pausedChanged) {
            m_clockValid = false;
            if (paused)
                m_sound.flush();
            if (m_callbacks.paused)
                m_callbacks.paused(paused ? 1 : 0);
        }
        if (seeking) {
            m_sound.flush();
            seekTo(target);
            // Done comes first: a caller waiting for the new position takes
            // the frames that follow its answer.
            if (m_callbacks.seekDone)
                m_callbacks.seekDone(cookie);
            // Progress is left out here because the call below reports the time asked for, which
            // can differ from the frame's own.
            if (m_held)
                deliverVideo(m_held.get(), m_heldTime, false);
            if (m_callbacks.progress)
                m_callbacks.progress(m_held ? clockAfterSeek(target) : target);
        }
        while (stepping-- > 0)
            stepOneFrame();
        // The snapshot uses a renderer and a buffer of its own, so its size does not disturb the
        // pictures being played. Without a picture size set, the playing size is used, then the
        // frame's.
        if (snapTo && m_held) {
            int w = m_options.pictureWidth, h = m_options.pictureHeight;
            if (w < 2 || h < 2) {
                w = m_options.width > 1 ? m_options.width : m_held->width;
                h = m_options.height > 1 ? m_options.height : m_held->height;
            }
            PlayRenderer::Picture picture;
            FramePtr subtitled = shown(m_held.get(), m_heldTime);
            if (m_snapRenderer.render(subtitled ? subtitled.get() : m_held.get(), settings(), w, h,
                                      &picture)) {
                // The rows are handed over from bottom to top: in a picture 480 rows high, row 0
                // of the copy is row 479 of the original.
                std::vector<unsigned char> flipped(picture.data.size());
                for (int y = 0; y < picture.height; ++y)
                    memcpy(&flipped[size_t(y) * picture.stride],
                           &picture.data[size_t(picture.height - 1 - y) * picture.stride],
                           size_t(picture.stride));
                snapTo(flipped.data(), picture.width, picture.height, m_heldTime);
            }
        }
        // While playing, the next frame picks up the new settings anyway; only a paused picture
        // has to be made again.
        if (rerender && paused && m_held)
            deliverVideo(m_held.get(), m_heldTime, false, true);
        if (paused) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return commandPending(); });
            continue;
        }

        takeAhead();
        if (!m_pending) {
            FramePtr frame(av_frame_alloc());
            const MediaReader::Kind kind = paced.next(frame.get());
            if (kind == MediaReader::Error) {
                finish(1);
                return;
            }
            if (kind == MediaReader::End) {
                finish(0);
                return;
            }
            const double t = paced.secondsOf(frame.get(), kind);
            // Sound beside video is written as soon as it is read, without waiting for the clock.
            // What lies more than 0.05 seconds before the start is dropped, while frames without a
            // time pass.
            if (kind == MediaReader::Audio && videoPaced) {
                if (t < 0 || t >= m_options.start - 0.05)
                    deliverAudio(frame.get());
                continue;
            }
            m_pending = std::move(frame);
            m_pendingIsVideo = kind == MediaReader::Video;
            // A frame without a time takes the clock's base, which has already come, and so is
            // delivered without a wait.
            m_pendingTime = t >= 0 ? t : (m_clockValid ? m_timeBase : 0);
        }

        const double length = settings().length;
        // With a start of 30 and a length of 10, the first frame at 40 or later ends the run and
        // is not shown.
        if (length > 0 && m_pendingTime >= m_options.start + length) {
            m_pending.reset();
            finish(0);
            return;
        }
        if (!m_clockValid) {
            m_clockBase = Clock::now();
            m_timeBase = m_pendingTime;
            m_clockValid = true;
        }
        // With the base set at 12.0, the frame at 12.04 is due 40 ms after that moment. Due times
        // come from the base, not from the previous frame, so small delays do not add up.
        const auto due = m_clockBase + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(m_pendingTime - m_timeBase));
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // True means a request came first: the frame stays pending and the loop starts over. A
            // frame already overdue is delivered at once, not dropped.
            if (m_wake.wait_until(lock, due, [this] { return commandPending(); }))
                continue;
        }
        FramePtr frame = std::move(m_pending);
        if (m_pendingIsVideo) {
            deliverVideo(frame.get(), m_pendingTime, true);
            pumpExternalAudio(m_pendingTime + kExternalAudioLead);
        } else {
            deliverAudio(frame.get());
            if (m_callbacks.progress)
                m_callbacks.progress(m_pendingTime);
        }
    }
}
