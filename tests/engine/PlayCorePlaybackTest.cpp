/*
 * Plays generated clips and a DVD fixture through the fp_ functions and checks what the engine
 * reports back. The callbacks reach the current test's Recorder through g_rec, append to it under
 * its lock and wake waitFor. A test starts a run, waits for a condition and then takes the lock to
 * read the results. That lock is not recursive, so it must be released before waitFor or renders
 * is called. The PlayOptions and PlayAudioOutput tests need no running playback.
 */
#include "DvdFixture.h"
#include "FrameTime.h"
#include "MediaFixtures.h"
#include "PlayAudioOutput.h"
#include "PlayOptions.h"
#include "PlayRenderer.h"
#include "TestEnv.h"
#include "playcore.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A steady clock, so a change of the system time cannot disturb the measured durations.
typedef std::chrono::steady_clock Clock;

// One picture as a callback delivered it, with its pixels copied so that tests can compare them
// after the callback has returned.
struct Frame
{
    int width;
    int height;
    double seconds;
    double luma;
    Clock::time_point at;
    std::vector<unsigned char> firstRow;
    std::vector<unsigned char> lastRow;
    double bottomLuma;                 // of the lowest sixth, where subtitles go
    std::vector<unsigned char> pixels; // BGR, tight rows
};

// What the engine hands over, collected from its thread.
struct Recorder
{
    // Guards the fields below, which callbacks write while the test's thread waits or reads.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Frame> render, original, snaps;
    std::vector<double> progress;
    // The cookies given to fp_seek, in the order in which the seeks were answered.
    std::vector<void*> seeks;
    // How many progress reports had come when each seek was done.
    std::vector<size_t> progressAtSeek;
    std::string order; // r: a rendered frame, s: a seek done
    // Each pause state reported: 1 for paused, 0 for playing.
    std::vector<int> paused;
    // -100 stands for no exit reported yet; tests wait for it to change.
    int exitCode = -100;
    int audioRate = 0, audioChannels = 0, audioBits = 0;
    long audioBytes = 0;

    // The condition is tested with the lock held, so it must read the fields directly and not call
    // renders(). It is tested before any waiting, so something that has already happened is not
    // missed. On a timeout the result is the condition's last value.
    template <class P> bool waitFor(P done, int ms = TestEnv::kStateLimit)
    {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::milliseconds(ms), [&] { return done(); });
    }
};

// The callbacks are lambdas without captures, as plain function pointers must be, so they need a
// global to find the recorder. It is set in SetUp and has to be non-null whenever record runs.
Recorder* g_rec = nullptr;

// Expects BGR rows padded to a multiple of four bytes and a height of at least six, since the
// bottom mean divides by h / 6.
Frame frameOf(unsigned char* data, int w, int h, double t)
{
    // 160 pixels take 480 bytes and need no padding; 53 would take 159 and be padded to 160.
    const int stride = (w * 3 + 3) & ~3;
    double sum = 0, bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + size_t(y) * stride + size_t(x) * 3;
            // The weights are in the order of the bytes: blue, green, red.
            const double luma = 0.114 * p[0] + 0.587 * p[1] + 0.299 * p[2];
            sum += luma;
            // With 240 rows this takes the 40 rows from 200 on.
            if (y >= h - h / 6)
                bottom += luma;
        }
    const unsigned char* last = data + size_t(h - 1) * stride;
    std::vector<unsigned char> pixels(size_t(w) * h * 3);
    // Copying row by row drops the padding, so the pixels compare directly with tightly packed
    // decoded pictures.
    for (int y = 0; y < h; ++y)
        memcpy(&pixels[size_t(y) * w * 3], data + size_t(y) * stride, size_t(w) * 3);
    return Frame{w,
                 h,
                 t,
                 sum / (double(w) * h),
                 Clock::now(),
                 std::vector<unsigned char>(data, data + w * 3),
                 std::vector<unsigned char>(last, last + w * 3),
                 bottom / (double(w) * (h / 6)),
                 pixels};
}

// Changes the recorder under its lock and then wakes every waiter, so a waiter cannot see a
// half-made change such as a seek without its progress count.
template <class F> void record(F f)
{
    std::lock_guard<std::mutex> l(g_rec->lock);
    f(*g_rec);
    g_rec->changed.notify_all();
}

// The picture callbacks copy and measure the frame before they call record, which keeps the pixel
// loops outside the lock.
void installCallbacks()
{
    fp_set_prog_callback([](double s) { record([&](Recorder& r) { r.progress.push_back(s); }); });
    fp_set_exit_callback([](int code) { record([&](Recorder& r) { r.exitCode = code; }); });
    fp_set_paused_callback([](int p) { record([&](Recorder& r) { r.paused.push_back(p); }); });
    fp_set_seek_done_callback([](void* c) {
        record([&](Recorder& r) {
            r.seeks.push_back(c);
            // The number of reports so far is also the index of the first report to come after
            // this seek.
            r.progressAtSeek.push_back(r.progress.size());
            r.order += 's';
        });
    });
    fp_set_render_play_callback([](unsigned char* d, int w, int h, double t) {
        Frame f = frameOf(d, w, h, t);
        record([&](Recorder& r) {
            r.render.push_back(f);
            r.order += 'r';
        });
    });
    fp_set_original_play_callback([](unsigned char* d, int w, int h, double t) {
        Frame f = frameOf(d, w, h, t);
        record([&](Recorder& r) { r.original.push_back(f); });
    });
    fp_set_audio_info_callback([](int rate, int ch, int bits) {
        record([&](Recorder& r) {
            r.audioRate = rate;
            r.audioChannels = ch;
            r.audioBits = bits;
        });
    });
    fp_set_audio_data_callback(
        [](unsigned char*, int length) { record([&](Recorder& r) { r.audioBytes += length; }); });
}

class PlayCorePlayback : public testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the callbacks are installed, because record goes through it.
        g_rec = &m_rec;
        installCallbacks();
    }
    void TearDown() override
    {
        // The engine is cleared while g_rec still points at the recorder, so a callback arriving
        // during the call finds it.
        fp_clear_all();
        g_rec = nullptr;
    }

    // The clip is made once and shared by the tests of one process, as the path is static.
    // EXPECT_TRUE is used because the ASSERT macros return without a value, which a function
    // returning QString does not allow.
    static QString clip()
    {
        static const QString path = TestEnv::newDir("playcore-play") + "/clip.mp4";
        if (!QFile::exists(path)) {
            EXPECT_TRUE(MediaFixtures::makeClip(path));
        }
        return path;
    }

    // Starts a run with the given options and returns fp_start's result, where 0 means started.
    // Without an address it plays the shared clip.
    int start(std::vector<std::string> args, bool pauseAfterStart = false, const std::string& address = "")
    {
        // Takes the place of the program's name, argv[0].
        args.insert(args.begin(), "ffdummy");
        args.push_back(address.empty() ? "ufile:" + clip().toStdString() : address);
        // The pointers go into the strings of args, so they are collected only after the last
        // insertion; a later one could move the strings.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(&a[0]);
        return fp_start(int(argv.size()), argv.data(), pauseAfterStart);
    }

    // Takes the lock itself, so it is for use outside waitFor conditions and locked blocks.
    size_t renders()
    {
        std::lock_guard<std::mutex> l(m_rec.lock);
        return m_rec.render.size();
    }

    Recorder m_rec;
};

// A small picture, with streams chosen for video and sound. The 0xFFFF for -sst turns subtitles
// off; the parser test below expects it to be read as stream -1.
const std::vector<std::string> kSmall = {"-x", "160",  "-y", "120",  "-vst",
                                         "0",  "-ast", "1",  "-sst", "0xFFFF"};

std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

} // namespace

TEST_F(PlayCorePlayback, PlaysAtTheRenderSizeInRealTimeAndEnds)
{
    const auto begin = Clock::now();
    ASSERT_EQ(start(kSmall), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.exitCode != -100; }));
    const double took = std::chrono::duration<double>(Clock::now() - begin).count();
    // Taken only after the wait, which needs the same lock.
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.exitCode, 0);
    // At 40 ms a frame two seconds hold 50 frames; the limit leaves room for a few not shown.
    ASSERT_GE(m_rec.render.size(), 45u);
    for (const Frame& f : m_rec.render)
        ASSERT_TRUE(f.width == 160 && f.height == 120);
    EXPECT_GE(m_rec.render.back().seconds, 1.9);
    EXPECT_GE(m_rec.progress.back(), 1.9);
    // Paced, not decoded as fast as possible.
    EXPECT_GT(took, 1.5);
    for (size_t i = 1; i < m_rec.render.size(); ++i)
        ASSERT_GE(m_rec.render[i].seconds, m_rec.render[i - 1].seconds);
    EXPECT_EQ(m_rec.audioRate, 44100);
    EXPECT_EQ(m_rec.audioChannels, 1);
    EXPECT_EQ(m_rec.audioBits, 16);
    // 132300 bytes, which is one and a half seconds of 16-bit mono at 44100 Hz.
    EXPECT_GT(m_rec.audioBytes, 44100 * 2 * 3 / 2);
    // Original pictures come only when a size for them is given, and kSmall gives none.
    EXPECT_TRUE(m_rec.original.empty());
}

TEST_F(PlayCorePlayback, EverySeekWhilePausedAnswersThenShowsTheNewPosition)
{
    ASSERT_EQ(start(kSmall, true), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    EXPECT_LT(m_rec.render.front().seconds, 0.1);
    // A caller waiting for the new position takes the first frame after the
    // answer, so the answer must come first.
    const double targets[] = {1.0, 0.3, 1.6, 1.6};
    // Only the addresses matter: each seek gets its own, so an answer can be matched to its seek.
    int cookies[4] = {};
    for (int i = 0; i < 4; ++i) {
        {
            std::lock_guard<std::mutex> l(m_rec.lock);
            // Cleared before the seek, in a block that frees the lock again, so the string holds
            // this seek's events alone.
            m_rec.order.clear();
        }
        fp_seek(static_cast<int64_t>(targets[i] * 1000), &cookies[i]);
        ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.order.size() >= 2; })) << targets[i];
        std::lock_guard<std::mutex> l(m_rec.lock);
        // The exact string also rules out a frame shown before the answer.
        EXPECT_EQ(m_rec.order, "sr") << targets[i];
        EXPECT_EQ(m_rec.seeks.back(), &cookies[i]) << targets[i];
        // The tolerance is a little more than one frame of 40 ms.
        EXPECT_GE(m_rec.render.back().seconds, targets[i] - 0.05) << targets[i];
        EXPECT_LE(m_rec.render.back().seconds, targets[i] + 0.05) << targets[i];
    }
    std::lock_guard<std::mutex> l(m_rec.lock);
    // One report from the paused start and none from the seeks: seeking must not lift the pause,
    // even for a moment.
    EXPECT_EQ(m_rec.paused, std::vector<int>{1});
}

namespace {

// The video frames of a file as the ffmpeg program decodes them: their times
// from the start of the file and their pictures (BGR, tight rows).
struct Decoded
{
    std::vector<double> seconds;
    std::vector<QByteArray> pictures;
};

// Asks for bgr24 so that the pictures have the byte layout of Frame::pixels.
bool decodeEveryFrame(const QString& path, int width, int height, Decoded* out)
{
    return MediaFixtures::decodeEveryFrame(path, "bgr24", width, height, &out->seconds, &out->pictures);
}

// Of the decoded frames around one, the one whose picture is nearest to the
// picture shown.
size_t nearestPicture(const Decoded& decoded, size_t around, const std::vector<unsigned char>& shown)
{
    // Looks at two frames on either side, so around 12 it compares 10 to 14, cut short at both
    // ends of the list. If no picture has the size of the one shown, the result is 0.
    size_t best = 0;
    double bestSum = -1;
    const size_t last = std::min(decoded.pictures.size(), around + 3);
    for (size_t i = around > 2 ? around - 2 : 0; i < last; ++i) {
        const QByteArray& p = decoded.pictures[i];
        if (size_t(p.size()) != shown.size())
            continue;
        // The sum of absolute byte differences. An exact match is not needed, since the player and
        // the ffmpeg program may scale or round a little differently.
        double sum = 0;
        for (size_t k = 0; k < shown.size(); ++k)
            sum += std::abs(int(static_cast<unsigned char>(p[int(k)])) - int(shown[k]));
        // A negative bestSum means that nothing has been compared yet. On a tie the earlier frame
        // stays.
        if (bestSum < 0 || sum < bestSum) {
            bestSum = sum;
            best = i;
        }
    }
    return best;
}

// Seek tests that run once for each container. The parameter is the file's extension, from which
// the container follows.
class PlayCoreSeek : public PlayCorePlayback, public testing::WithParamInterface<const char*>
{
protected:
    // An H.264 and AAC clip in the container of the case, and its frames.
    void makeClip(QString* path, Decoded* decoded)
    {
        *path = TestEnv::newDir("playcore-seek") + "/clip." + GetParam();
        MediaFixtures::Clip clip;
        clip.vcodec = "libx264";
        // Key frames at most ten frames apart, so targets fall between them and a seek has to
        // decode forward to reach its frame.
        clip.extra = QStringList{"-g", "10"};
        // A failed ASSERT only leaves this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(MediaFixtures::makeClip(*path, clip));
        ASSERT_TRUE(decodeEveryFrame(*path, clip.width, clip.height, decoded));
        ASSERT_GE(decoded->seconds.size(), 45u);
        // Checks the premise of the Matroska case: if the video began at 0, the times asked for
        // would no longer lie between frames.
        if (QString(GetParam()) == "mkv") {
            ASSERT_GT(decoded->seconds[0], 0.005) << "the video starts with the sound";
        }
    }
};

// The frame a player shows at the time: the last decoded one at or before
// it, the first one before any, the last one past the end.
size_t frameShownAt(const Decoded& decoded, double seconds)
{
    // Relies on ascending times and at least one frame. With frames at 0.005, 0.045 and 0.085, a
    // time of 0.06 gives index 1, and 0 gives index 0.
    size_t at = 0;
    while (at + 1 < decoded.seconds.size() && decoded.seconds[at + 1] <= FrameTime::limitOf(seconds))
        ++at;
    return at;
}

} // namespace

// Checked frame by frame against the ffmpeg program. In Matroska the video of
// an H.264 and AAC file starts a few milliseconds after the sound (the AAC
// encoder's priming), so its frames lie between the times a caller counts
// from 0 at the frame rate, and 0 lies before its first picture.
TEST_P(PlayCoreSeek, ShowsTheFrameAPlayerShowsAtTheTimeAsked)
{
    QString path;
    Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(makeClip(&path, &decoded));

    // Times a caller asks for: frame n counted from 0 at the frame rate, a
    // frame's own time, halfway between two frames and just past a frame;
    // forwards and back, across key frames; the end and past it.
    std::vector<int64_t> asked;
    for (const int n : {10, 25, 3, 37, 0, 49}) {
        asked.push_back(n * 40);
        // Frame 0 has no frame before it from which to take the two times below.
        if (n == 0)
            continue;
        asked.push_back(static_cast<int64_t>(std::round(decoded.seconds[n] * 1000)));
        // Half the sum in seconds times 1000 is the sum times 500: 0.36 and 0.40 give 380 ms.
        asked.push_back(
            static_cast<int64_t>(std::floor((decoded.seconds[n - 1] + decoded.seconds[n]) * 500)));
        // Rounding down and adding one millisecond lands just after the frame before n, which must
        // then still be the one shown.
        asked.push_back(static_cast<int64_t>(std::floor(decoded.seconds[n - 1] * 1000)) + 1);
    }
    asked.insert(asked.end(), {20, 2000, 2600});

    // The render size has to be the size the frames were decoded at, since nearestPicture passes
    // over pictures of another size.
    ASSERT_EQ(start({"-x", "320", "-y", "240", "-vst", "0", "-ast", "1", "-sst", "0xFFFF"}, true,
                    "ufile:" + path.toStdString()),
              0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    int cookie = 0;
    for (const int64_t ms : asked) {
        // The expected frame comes from the ffmpeg program's decoding alone, not from anything the
        // player reported.
        const size_t want = frameShownAt(decoded, ms / 1000.0);
        {
            std::lock_guard<std::mutex> l(m_rec.lock);
            m_rec.order.clear();
        }
        fp_seek(ms, &cookie);
        ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.order.size() >= 2; })) << ms;
        std::lock_guard<std::mutex> l(m_rec.lock);
        ASSERT_EQ(m_rec.order, "sr") << ms;
        const Frame& shown = m_rec.render.back();
        // A tolerance far below the 40 ms between frames, so a neighbouring frame cannot pass.
        EXPECT_NEAR(shown.seconds, decoded.seconds[want], 0.0015) << ms << " ms";
        // The picture is checked as well as the time, because a wrong picture could carry the
        // right time.
        EXPECT_EQ(nearestPicture(decoded, want, shown.pixels), want) << ms << " ms";
    }
}

// The frame found at the start comes first, then the one after it, played
// or stepped to.
TEST_P(PlayCoreSeek, ARunFromATimeShowsThePictureAPlayerShowsThereFirst)
{
    QString path;
    Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(makeClip(&path, &decoded));
    // Frame 12's own time to the millisecond, a time between two frames, and frame 12 counted at
    // 40 ms a frame. In Matroska the last differs from the first, as the video starts late.
    const double starts[] = {std::round(decoded.seconds[12] * 1000) / 1000, 0.5, 12 * 0.04};
    for (const double at : starts) {
        for (const bool paused : {true, false}) {
            char text[32];
            // Three decimals, so the player gets the time to the millisecond.
            snprintf(text, sizeof text, "%.3f", at);
            ASSERT_EQ(
                start({"-x", "320", "-y", "240", "-vst", "0", "-ast", "1", "-sst", "0xFFFF", "-ss", text},
                      paused, "ufile:" + path.toStdString()),
                0);
            ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); })) << text;
            // A paused run shows its first frame and holds it, so the second must be asked for. A
            // playing run brings it by itself.
            if (paused)
                fp_seek_next();
            ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 2; })) << text;
            // Stopped before the lock is taken and the frames are read, so the list no longer
            // grows and the next run can start.
            fp_stop();
            std::lock_guard<std::mutex> l(m_rec.lock);
            const size_t want = frameShownAt(decoded, at);
            for (size_t k = 0; k < 2; ++k) {
                EXPECT_NEAR(m_rec.render[k].seconds, decoded.seconds[want + k], 0.0015)
                    << text << " paused " << paused << " picture " << k;
                EXPECT_EQ(nearestPicture(decoded, want + k, m_rec.render[k].pixels), want + k)
                    << text << " paused " << paused << " picture " << k;
            }
            // Without this the next run's first wait would be met at once by the frames of this
            // one.
            m_rec.render.clear();
        }
    }
}

// A seek's clock read the time of the frame shown: one that began a few
// milliseconds before the second asked for made the clock a second behind.
// While the frame shown is the one at the time asked, the clock reads that
// time; before the first frame and past the last, the frame's own.
TEST_P(PlayCoreSeek, AfterASeekTheClockReadsTheTimeAskedWhileItsPictureShows)
{
    QString path;
    Decoded decoded;
    ASSERT_NO_FATAL_FAILURE(makeClip(&path, &decoded));
    std::vector<int64_t> asked;
    // Each n is asked for twice: at its time counted from 0, and halfway between frames n - 1 and
    // n.
    for (const int n : {25, 10, 37, 1}) {
        asked.push_back(n * 40);
        asked.push_back(
            static_cast<int64_t>(std::floor((decoded.seconds[n - 1] + decoded.seconds[n]) * 500)));
    }
    asked.insert(asked.end(), {1000, 0, 2600});

    ASSERT_EQ(start({"-x", "160", "-y", "120", "-vst", "0", "-ast", "1", "-sst", "0xFFFF"}, true,
                    "ufile:" + path.toStdString()),
              0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    int cookie = 0;
    // The distance between the first two frames, used as the length of the last frame, which has
    // no next one to end it.
    const double frame = decoded.seconds[1] - decoded.seconds[0];
    for (const int64_t ms : asked) {
        const double t = ms / 1000.0;
        const size_t want = frameShownAt(decoded, t);
        const bool last = want + 1 == decoded.seconds.size();
        const double next = last ? decoded.seconds[want] + frame : decoded.seconds[want + 1];
        // The file's last frame lasts as long as the others; a time at its
        // very end is neither.
        if (last && std::abs(t - next) < 0.002)
            continue;
        // False for a time before the first picture, such as 0 in Matroska, and for one past the
        // end, such as 2600 ms. The clock must then read the frame's own time.
        const bool atIt = decoded.seconds[want] <= FrameTime::limitOf(t) && t < next;
        size_t seeks = 0;
        {
            std::lock_guard<std::mutex> l(m_rec.lock);
            m_rec.order.clear();
            // Taken before the seek, so the wait below can tell this seek's entry from the earlier
            // ones.
            seeks = m_rec.progressAtSeek.size();
        }
        fp_seek(ms, &cookie);
        // The clock this seek reports is the first report after it is done;
        // one of the seek before may still come before that.
        ASSERT_TRUE(m_rec.waitFor([&] {
            // Three things must have happened: the answer and its frame, a new entry in
            // progressAtSeek, and a report after it. If 7 reports had come when the seek was done,
            // the one wanted is progress[7], which exists once the size is 8.
            return m_rec.order.size() >= 2 && m_rec.progressAtSeek.size() > seeks &&
                   m_rec.progress.size() > m_rec.progressAtSeek.back();
        })) << ms;
        std::lock_guard<std::mutex> l(m_rec.lock);
        EXPECT_NEAR(m_rec.progress[m_rec.progressAtSeek.back()], atIt ? t : decoded.seconds[want], 0.0015)
            << ms << " ms, the frame shown from " << decoded.seconds[want];
    }
}

// Runs each PlayCoreSeek test for both containers.
INSTANTIATE_TEST_SUITE_P(Containers, PlayCoreSeek, testing::Values("mp4", "mkv"));

TEST_F(PlayCorePlayback, PauseHoldsAndResumeGoesOn)
{
    ASSERT_EQ(start(kSmall), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 5; }));
    fp_toggle_pause(1);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.paused.empty(); }));
    // Counted only after the pause is reported, because frames may still come between the call and
    // the report.
    const size_t held = renders();
    // Long enough for about twelve frames at 40 ms each, had playback gone on.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(renders(), held);
    fp_toggle_pause(0);
    // More than one new frame is required, so that a single picture shown again does not pass for
    // playback.
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() > held + 3; }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.paused, (std::vector<int>{1, 0}));
}

TEST_F(PlayCorePlayback, LiveSettersReshowTheHeldFrame)
{
    // Started paused, so any further frame comes from a setter and not from playback.
    ASSERT_EQ(start(kSmall, true), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    const double plain = m_rec.render.back().luma;
    const AVEffect brighter = {60, 0, 0, 0};
    fp_set_effect(&brighter);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 2; }));
    const double bright = m_rec.render.back().luma;
    // The clip's mean luma must rise clearly, beyond what rounding in the conversion could cause.
    EXPECT_GT(bright, plain + 20);
    EXPECT_EQ(m_rec.render.back().width, 160);

    // A crop of the left half shows the right half only.
    fp_set_crop(160, 0, 0, 0, 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 3; }));
    fp_set_ori_size(64, 48);
    fp_set_water_mark(nullptr);
    std::lock_guard<std::mutex> l(m_rec.lock);
    // Both frames have the brighter effect and come from the same held picture, so the difference
    // is due to the crop.
    EXPECT_NE(m_rec.render[2].firstRow, m_rec.render[1].firstRow);
}

// The original picture is the frame as decoded: a change of the processing
// leaves it as it was, so only the processed picture is made again.
TEST_F(PlayCorePlayback, LiveSettersMakeTheOriginalPictureAgainOnlyForANewSize)
{
    ASSERT_EQ(start(with(kSmall, {"-ox", "80", "-oy", "60"}), true), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty() && !m_rec.original.empty(); }));
    const AVEffect brighter = {60, 0, 0, 0};
    // Applies a change, waits for the processed picture it causes and returns how many originals
    // have come by then. The count is final at that point, since an original comes first.
    const auto change = [&](const std::function<void()>& f) {
        const size_t shown = renders();
        f();
        // The original, when one comes, comes before the processed picture.
        EXPECT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() > shown; }));
        std::lock_guard<std::mutex> l(m_rec.lock);
        return m_rec.original.size();
    };
    // One original is there from the start. The effect, the crop and the deinterlacing leave the
    // count alone; only the new size raises it, from 1 to 2.
    EXPECT_EQ(change([&] { fp_set_effect(&brighter); }), 1u);
    EXPECT_EQ(change([] { fp_set_crop(80, 0, 0, 0, 0); }), 1u);
    EXPECT_EQ(change([] { fp_set_ori_size(64, 48); }), 2u);
    EXPECT_EQ(change([] { fp_set_deinterlace(1); }), 2u);
    // A step shows another decoded frame, which needs an original of its own, now the third.
    fp_seek_next();
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.original.size() == 3; }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.original[1].width, 64);
    // The size set earlier stays in force for later frames.
    EXPECT_EQ(m_rec.original[2].width, 64);
}

TEST_F(PlayCorePlayback, StepSnapshotAndOriginalFrames)
{
    // The snapshot size of 320x240 and the original size of 80x60 both differ from the render
    // size, so a mix-up of the three would show.
    ASSERT_EQ(start(with(kSmall, {"-cx", "320", "-cy", "240", "-ox", "80", "-oy", "60"}), true), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty() && !m_rec.original.empty(); }));
    EXPECT_EQ(m_rec.original.front().width, 80);
    EXPECT_EQ(m_rec.original.front().height, 60);
    // Two steps in a row with no wait between them: each must still bring its own frame.
    fp_seek_next();
    fp_seek_next();
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 3; }));
    {
        std::lock_guard<std::mutex> l(m_rec.lock);
        EXPECT_GT(m_rec.render[2].seconds, m_rec.render[1].seconds);
        EXPECT_GT(m_rec.render[1].seconds, m_rec.render[0].seconds);
    }
    // Being static, it can be used by the callback without a capture.
    static std::vector<Frame>* snaps = &m_rec.snaps;
    // The initialiser above runs only once in a process. If the test is repeated, this points it
    // at the new fixture's recorder.
    snaps = &m_rec.snaps;
    fp_snap([](unsigned char* d, int w, int h, double t) {
        Frame f = frameOf(d, w, h, t);
        record([&](Recorder&) { snaps->push_back(f); });
    });
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.snaps.empty(); }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.snaps[0].width, 320);
    EXPECT_EQ(m_rec.snaps[0].height, 240);
    // The snapshot must be of the frame held on the screen, not of a later one.
    EXPECT_NEAR(m_rec.snaps[0].seconds, m_rec.render.back().seconds, 0.001);
}

TEST_F(PlayCorePlayback, SnapshotComesBottomRowFirst)
{
    ASSERT_EQ(start(kSmall, true), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    static std::vector<Frame>* snaps = &m_rec.snaps;
    snaps = &m_rec.snaps;
    fp_snap([](unsigned char* d, int w, int h, double t) {
        Frame f = frameOf(d, w, h, t);
        record([&](Recorder&) { snaps->push_back(f); });
    });
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.snaps.empty(); }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.snaps[0].width, 160);
    // The snapshot's first row is the picture's bottom row. The rows can be compared byte for byte
    // because without -cx and -cy the snapshot has the render size.
    EXPECT_EQ(m_rec.snaps[0].firstRow, m_rec.render.back().lastRow);
    EXPECT_EQ(m_rec.snaps[0].lastRow, m_rec.render.back().firstRow);
    // If the top and bottom rows were alike, the two checks above would pass for either row order.
    EXPECT_NE(m_rec.render.back().firstRow, m_rec.render.back().lastRow);
}

TEST_F(PlayCorePlayback, TrimPlaysOnlyItsPiece)
{
    // The piece runs from 0.5 to 0.5 + 0.6 = 1.1 seconds.
    ASSERT_EQ(start(with(kSmall, {"-ss", "0.5", "-t", "0.6"})), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.exitCode != -100; }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.exitCode, 0);
    ASSERT_FALSE(m_rec.render.empty());
    // The last frame at or before the start.
    EXPECT_NEAR(m_rec.render.front().seconds, 0.48, 0.001);
    EXPECT_LT(m_rec.render.back().seconds, 1.1);
}

TEST_F(PlayCorePlayback, StopJoinsAndNothingFollows)
{
    ASSERT_EQ(start(kSmall), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 3; }));
    // A probe on another thread does not disturb the playback.
    std::thread probe([] {
        AVFileMediaInfo info{};
        EXPECT_EQ(file_info(("ufile:" + clip()).toUtf8().constData(), &info, nullptr), 0);
    });
    // Joined before going on, so the frames waited for next show that playback outlived the probe.
    probe.join();
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 6; }));
    fp_stop();
    // Counted after fp_stop has returned; from here on no callback may come.
    const size_t frames = renders();
    const size_t progress = m_rec.progress.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(renders(), frames);
    EXPECT_EQ(m_rec.progress.size(), progress);
    // A run ended by fp_stop reports no exit, so the value is still the initial one.
    EXPECT_EQ(m_rec.exitCode, -100);
    // With nothing playing, a second stop, a pause and a seek must simply return.
    fp_stop();
    fp_toggle_pause(1);
    fp_seek(0, nullptr);
}

TEST_F(PlayCorePlayback, PlaysFramesOfADvdTitle)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    ASSERT_EQ(
        start({"-x", "160", "-y", "120"}, false, "udvd:" + QFile::encodeName(dvd).toStdString() + "/2:2"), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() >= 5; }));
    // Five frames are enough, so the title is not played to its end.
    fp_stop();
    std::lock_guard<std::mutex> l(m_rec.lock);
    for (const Frame& f : m_rec.render)
        EXPECT_EQ(f.width * 1000 + f.height, 160 * 1000 + 120);
    for (size_t i = 1; i < m_rec.render.size(); ++i)
        ASSERT_GE(m_rec.render[i].seconds, m_rec.render[i - 1].seconds);
}

TEST_F(PlayCorePlayback, RefusesWhatItCannotPlay)
{
    // Writable arrays, because fp_start takes char pointers and not const ones.
    char name[] = "ffdummy", missing[] = "ufile:/no/such.mp4", dvd[] = "udvd:/dev/sr0", bad[] = "-bogus";
    char* noFile[] = {name, missing};
    char* disc[] = {name, dvd};
    char* unknown[] = {name, bad, missing};
    // In turn: a file that does not exist, a DVD address without a title, an unknown option and an
    // empty command line.
    EXPECT_NE(fp_start(2, noFile, 0), 0);
    EXPECT_NE(fp_start(2, disc, 0), 0);
    EXPECT_NE(fp_start(3, unknown, 0), 0);
    EXPECT_NE(fp_start(0, nullptr, 0), 0);
}

TEST(PlayOptions, ReadsTheCommandLine)
{
    const char* argv[] = {
        "ffdummy", "-winid", "7",      "-x",          "640",   "-y",           "360",
        "-vol",    "128",    "-br",    "-5",          "-ss",   "95.500",       "-t",
        "10.000",  "-zoom",  "2",      "-vn",         "-eaf",  "/m/a b.mka",   "-east",
        "1",       "-sst",   "0xFFFF", "-skip_frame", "noref", "-deinterlace", "ufile:/x/clip.mp4"};
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(PlayOptions::parse(int(sizeof argv / sizeof *argv), argv, &o, &error)) << error;
    // The address's "ufile:" becomes the "file:" address to open, while inputFile holds the bare
    // path.
    EXPECT_EQ(o.input, "file:/x/clip.mp4");
    EXPECT_EQ(o.inputFile, "/x/clip.mp4");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.volume, 128);
    EXPECT_EQ(o.video.brightness, -5);
    EXPECT_DOUBLE_EQ(o.start, 95.5);
    EXPECT_DOUBLE_EQ(o.length, 10);
    EXPECT_EQ(o.video.zoom, 2);
    EXPECT_TRUE(o.noVideo);
    EXPECT_TRUE(o.video.deinterlace);
    EXPECT_TRUE(o.skipNonReference);
    EXPECT_EQ(o.extAudio, "/m/a b.mka");
    EXPECT_EQ(o.extAudioStream, 1);
    // The given 0xFFFF, meaning no subtitle, is stored as -1.
    EXPECT_EQ(o.subtitleStream, -1);

    // In turn: an option without its value, a number with a letter after it, two inputs, an
    // unknown option, an unknown scheme and no input at all.
    struct Bad
    {
        std::vector<const char*> args;
    } bad[] = {{{"ffdummy", "-x"}},
               {{"ffdummy", "-x", "12a", "ufile:/a"}},
               {{"ffdummy", "ufile:/a", "ufile:/b"}},
               {{"ffdummy", "-frobnicate", "1", "ufile:/a"}},
               {{"ffdummy", "bd:/disc"}},
               {{"ffdummy"}}};
    for (const Bad& b : bad)
        EXPECT_FALSE(PlayOptions::parse(int(b.args.size()), b.args.data(), &o, &error)) << b.args.back();
}

TEST(PlayOptions, AddressesBecomeWhatToOpen)
{
    // The last part of a disc address is a number. With ubf it names the stream file, padded to
    // five digits, so 12 gives 00012.m2ts; with ubd it becomes the playlist. A scheme may be in
    // capitals, and a path without one is taken as a file.
    struct Case
    {
        const char* address;
        bool ok;
        const char* url;
        int playlist;
        const char* file;
    } cases[] = {
        {"ufile:/a/b c.mp4", true, "file:/a/b c.mp4", -1, "/a/b c.mp4"},
        {"FILE:/a.mp4", true, "file:/a.mp4", -1, "/a.mp4"},
        {"/plain/path.mkv", true, "file:/plain/path.mkv", -1, "/plain/path.mkv"},
        {"concat:/a|/b", true, "file:concat:/a|/b", -1, "concat:/a|/b"},
        {"ubf:/discs/Movie/12", true, "file:/discs/Movie/BDMV/STREAM/00012.m2ts", -1,
         "/discs/Movie/BDMV/STREAM/00012.m2ts"},
        {"ubd:/media/u/BD/800", true, "bluray:/media/u/BD", 800, ""},
        {"ubd:/media/u/BD/x800", false, "", -1, ""},
        {"ubf:/discs/Movie/", false, "", -1, ""},
        {"ubf:12", false, "", -1, ""},
        {"udvd:/dev/sr0/1", true, "udvd:/dev/sr0/1", -1, ""},
        {"dvd:/media/DVD é/2:3", true, "udvd:/media/DVD é/2:3", -1, ""},
        {"udvd:/dev/sr0", false, "", -1, ""},
        {"udvd:/dev/sr0/1:x", false, "", -1, ""},
        {"ufile:", false, "", -1, ""},
    };
    for (const Case& c : cases) {
        std::string url, file;
        // A value that no case expects, so a playlist left unset is noticed.
        int playlist = -7;
        ASSERT_EQ(PlayOptions::sourceOfAddress(c.address, &url, &playlist, &file), c.ok) << c.address;
        // For a refused address only the result counts; the outputs are not checked.
        if (!c.ok)
            continue;
        EXPECT_EQ(url, c.url) << c.address;
        EXPECT_EQ(playlist, c.playlist) << c.address;
        EXPECT_EQ(file, c.file) << c.address;
    }
}

TEST_F(PlayCorePlayback, EveryProcessingStepTogetherStillGivesFrames)
{
    const QString mark = TestEnv::newDir("wm") + "/mark.png";
    ASSERT_TRUE(
        MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=red:size=32x32", "-frames:v", "1", mark}));
    ASSERT_EQ(start(with(kSmall, {"-deinterlace",
                                  "-3di",
                                  "1",
                                  "-3do",
                                  "1",
                                  "-3d_switch",
                                  "1",
                                  "-zoom",
                                  "4",
                                  "-hue",
                                  "30",
                                  "-sa",
                                  "20",
                                  "-cropleft",
                                  "8",
                                  "-croptop",
                                  "8",
                                  "-wm_file",
                                  mark.toStdString(),
                                  "-wm_x",
                                  "0",
                                  "-wm_y",
                                  "0",
                                  "-wm_w",
                                  "40",
                                  "-wm_h",
                                  "30",
                                  "-wm_trans",
                                  "0"}),
                    true),
              0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    const Frame& f = m_rec.render.front();
    EXPECT_EQ(f.width, 160);
    EXPECT_EQ(f.height, 120);
    // BGR: the watermark's red covers the top-left corner.
    EXPECT_LT(f.firstRow[0], 40);
    // The first three bytes are the top-left pixel, because rendered frames come top row first and
    // the watermark sits at 0, 0.
    EXPECT_LT(f.firstRow[1], 40);
    EXPECT_GT(f.firstRow[2], 200);
}

TEST_F(PlayCorePlayback, EverySetWaterMarkReadsThePictureAgain)
{
    const QString mark = TestEnv::newDir("wm-again") + "/mark.png";
    // Writes a picture of one colour over the same path, so the name alone cannot tell the player
    // that anything changed.
    const auto paint = [&](const char* colour) {
        return MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", QString("color=c=%1:size=32x32").arg(colour), "-frames:v", "1", mark});
    };
    ASSERT_TRUE(paint("red"));
    ASSERT_EQ(start(with(kSmall, {"-wm_file", mark.toStdString(), "-wm_x", "0", "-wm_y", "0", "-wm_w", "40",
                                  "-wm_h", "30", "-wm_trans", "0"}),
                    true),
              0);
    ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
    // The same file in the same box: only the picture in it changes.
    const QByteArray path = mark.toUtf8();
    // Holds only a pointer to the path, so the byte array above must live as long as this is used.
    const AVWaterMark same{path.constData(), 0, 0, 40, 30, 0};
    struct Case
    {
        const char* colour;
        bool blue, green, red; // BGR: which channels are bright
    };
    // The first case is the picture given at the start. White comes twice on purpose: setting an
    // unchanged picture must still bring a new frame.
    const Case cases[] = {{"red", false, false, true},
                          {"blue", true, false, false},
                          {"white", true, true, true},
                          {"white", true, true, true}};
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& c = cases[i];
        if (i > 0) {
            ASSERT_TRUE(paint(c.colour));
            fp_set_water_mark(&same);
            // One frame from the start and one for each call, so after call i there must be at
            // least i + 1.
            ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.render.size() > i; })) << c.colour;
        }
        std::lock_guard<std::mutex> l(m_rec.lock);
        const std::vector<unsigned char>& corner = m_rec.render.back().firstRow;
        // In the order of the pixel's bytes, so index k picks the same channel in both arrays.
        const bool bright[3] = {c.blue, c.green, c.red};
        for (int k = 0; k < 3; ++k) {
            if (bright[k])
                EXPECT_GT(corner[k], 200) << c.colour << " channel " << k;
            else
                EXPECT_LT(corner[k], 40) << c.colour << " channel " << k;
        }
    }
}

TEST(PlayAudioOutput, SoundWithoutAServerIsDroppedQuietly)
{
    // The test home has no sound server: blocks are dropped, the queue stays
    // bounded and nothing blocks.
    PlayAudioOutput out;
    std::vector<unsigned char> block(4096, 0);
    for (int i = 0; i < 200; ++i) {
        out.write(block.data(), int(block.size()), 44100, 2);
        // Checked after each write, so the queue may not outgrow its limit even for a while.
        ASSERT_LE(out.queuedBlocks(), 64u);
    }
    // Waited for, since the failure to open a device need not show by the time write returns.
    EXPECT_TRUE(TestEnv::waitFor([&] { return out.dropping(); }));
    out.write(block.data(), int(block.size()), 44100, 2);
    EXPECT_EQ(out.queuedBlocks(), 0u) << "a failed format queues nothing more";

    // A new format tries the device again.
    out.write(block.data(), int(block.size()), 48000, 2);
    // Whether or not the new format was queued, nothing may be left after a flush.
    out.flush();
    EXPECT_EQ(out.queuedBlocks(), 0u);
    // An empty block and a second close must both be harmless.
    out.write(block.data(), 0, 44100, 2);
    out.close();
    out.close();
}

namespace {

// Like the fixture's start, but for a given file, with the address added after the options. Here
// too the pointers are collected only once args is complete.
int startFile(const QString& file, std::vector<std::string> args, bool pauseAfterStart = false)
{
    args.insert(args.begin(), "ffdummy");
    args.push_back("ufile:" + file.toStdString());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    return fp_start(int(argv.size()), argv.data(), pauseAfterStart);
}

} // namespace

TEST_F(PlayCorePlayback, SoundOnlyIsPacedBySound)
{
    MediaFixtures::Clip tone;
    tone.video = false;
    tone.seconds = 1;
    tone.acodec = "pcm_s16le";
    const QString wav = TestEnv::newDir("tone") + "/tone.wav";
    ASSERT_TRUE(MediaFixtures::makeClip(wav, tone));
    const auto begin = Clock::now();
    ASSERT_EQ(startFile(wav, {"-x", "160", "-y", "120", "-vn", "-ast", "0", "-vol", "128"}), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.exitCode != -100; }));
    // The tone lasts one second. Without pacing the file would be read in a fraction of that.
    EXPECT_GT(std::chrono::duration<double>(Clock::now() - begin).count(), 0.7);
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.exitCode, 0);
    EXPECT_TRUE(m_rec.render.empty());
    EXPECT_GE(m_rec.progress.back(), 0.9);
    // 79380 bytes, nine tenths of a second of 16-bit mono.
    EXPECT_GE(m_rec.audioBytes, 44100 * 2 * 9 / 10);
}

// FFmpeg's own writer, one fragment a frame, times some sound samples at
// the one before; its reader marks them to be dropped, a sixth of the sound.
// The preview plays them all, as the conversion converts them.
TEST_F(PlayCorePlayback, AFragmentPerFrameFilePlaysAllItsSound)
{
    MediaFixtures::Clip clip;
    clip.seconds = 6;
    clip.vcodec = "libx264";
    clip.extra = QStringList{"-movflags", "frag_every_frame+empty_moov"};
    const QString file = TestEnv::newDir("every-frame") + "/every-frame.mp4";
    ASSERT_TRUE(MediaFixtures::makeClip(file, clip));
    ASSERT_EQ(startFile(file, {"-x", "160", "-y", "120", "-vn", "-ast", "1", "-vol", "128"}), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.exitCode != -100; }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.exitCode, 0);
    // Checked first, because the byte count below means seconds only at this rate and channel
    // count.
    ASSERT_EQ(m_rec.audioRate, 44100);
    ASSERT_EQ(m_rec.audioChannels, 1);
    // 520380 bytes are 5.9 of the 6 seconds. Losing a sixth of the sound would leave about 441000
    // and fail. One second is 44100 * 2 = 88200 bytes.
    EXPECT_GE(m_rec.audioBytes, 44100 * 2 * 59 / 10) << "seconds of sound: " << m_rec.audioBytes / 88200.0;
}

TEST_F(PlayCorePlayback, ExternalSoundComesAlongWithTheVideo)
{
    MediaFixtures::Clip silent;
    // With no sound in the video, whatever sound arrives must come from the external file.
    silent.audio = false;
    silent.seconds = 1;
    const QString dir = TestEnv::newDir("ext");
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/video.mp4", silent));
    MediaFixtures::Clip tone;
    tone.video = false;
    tone.seconds = 1;
    tone.acodec = "pcm_s16le";
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/dub one.wav", tone));
    // The sound file's name has a space in it and must arrive as one argument.
    ASSERT_EQ(startFile(dir + "/video.mp4",
                        with(kSmall, {"-eaf", (dir + "/dub one.wav").toStdString(), "-east", "0"})),
              0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.exitCode != -100; }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_EQ(m_rec.exitCode, 0);
    EXPECT_GE(m_rec.render.size(), 20u);
    EXPECT_EQ(m_rec.audioRate, 44100);
    // 44100 bytes are half a second of 16-bit mono.
    EXPECT_GT(m_rec.audioBytes, 44100);
}

TEST_F(PlayCorePlayback, TruncatedFilePlaysWhatItHasAndEnds)
{
    const QString dir = TestEnv::newDir("cut");
    // A transport stream has no index at its end, so half of one can still be opened and played.
    MediaFixtures::Clip ts;
    ts.seconds = 1;
    ts.vcodec = "mpeg2video";
    ts.acodec = "mp2";
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/whole.ts", ts));
    QFile whole(dir + "/whole.ts");
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    QByteArray bytes = whole.readAll();
    bytes.truncate(bytes.size() / 2);
    // Besides the cut, every seventh byte from 20000 up to 30000 is altered, as far as the file
    // reaches, so the decoder also meets damaged data.
    for (int i = 20000; i < bytes.size() && i < 30000; i += 7)
        bytes[i] = char(bytes[i] ^ 0x5a);
    QFile cut(dir + "/cut.ts");
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes);
    cut.close();
    ASSERT_EQ(startFile(dir + "/cut.ts", {"-x", "160", "-y", "120"}), 0);
    ASSERT_TRUE(m_rec.waitFor([&] { return m_rec.exitCode != -100; }));
    std::lock_guard<std::mutex> l(m_rec.lock);
    EXPECT_FALSE(m_rec.render.empty());
    // Half of a one-second file cannot reach its last frames.
    EXPECT_LT(m_rec.render.back().seconds, 0.9);
}

TEST_F(PlayCorePlayback, ChosenTextSubtitleIsDrawnOnTheFrames)
{
    const QString dir = TestEnv::newDir("subs");
    QFile srt(dir + "/s.srt");
    ASSERT_TRUE(srt.open(QIODevice::WriteOnly));
    srt.write("1\n00:00:00,000 --> 00:00:02,000\nWWWWWWWWWWWW\n");
    srt.close();
    const QString mkv = dir + "/subbed.mkv";
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=gray:size=320x240:rate=25:duration=1",
                                       "-i", dir + "/s.srt", "-map", "0", "-map", "1", "-c:v", "mpeg4",
                                       "-c:s", "srt", mkv}));
    double plain = 0, subbed = 0;
    // The first run has no subtitle. The second picks stream 1, the subtitle, which is mapped
    // after the video.
    for (const char* track : {"0xFFFF", "1"}) {
        ASSERT_EQ(startFile(mkv, {"-x", "320", "-y", "240", "-sst", track}, true), 0);
        ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
        fp_stop();
        // In the line below strcmp gives 0 only for "1", so that run's value goes to subbed and
        // the other's to plain.
        std::lock_guard<std::mutex> l(m_rec.lock);
        (strcmp(track, "1") ? plain : subbed) = m_rec.render.front().bottomLuma;
        m_rec.render.clear();
    }
    // Only the lowest sixth is compared, where the text is drawn; over the whole picture its
    // effect would be thinned out.
    EXPECT_GT(std::abs(subbed - plain), 1.0) << plain << " " << subbed;
}

TEST_F(PlayCorePlayback, DepthMovesOneViewOfA3DPicture)
{
    std::vector<std::vector<unsigned char>> rows;
    // Three depths compared pair by pair, so two that gave the same picture would be noticed.
    for (const char* depth : {"0", "12", "40"}) {
        ASSERT_EQ(start(with(kSmall, {"-3di", "1", "-3do", "1", "-3d_depth", depth}), true), 0);
        ASSERT_TRUE(m_rec.waitFor([&] { return !m_rec.render.empty(); }));
        fp_stop();
        std::lock_guard<std::mutex> l(m_rec.lock);
        EXPECT_EQ(m_rec.render.front().width, 160) << depth;
        rows.push_back(m_rec.render.front().firstRow);
        m_rec.render.clear();
    }
    EXPECT_NE(rows[0], rows[1]);
    EXPECT_NE(rows[0], rows[2]);
    EXPECT_NE(rows[1], rows[2]);
}

namespace {

// Pixels that differ between two pictures of one size, and where they lie.
struct Difference
{
    int count = 0;
    // Starts inside out, so the first differing pixel sets all four sides. They mean something
    // only when count is above 0.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

// Both pictures must have the same size: the loops and the index use the size of the first.
Difference differenceOf(const Frame& a, const Frame& b)
{
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = (size_t(y) * a.width + x) * 3;
            // The largest difference among the three channels, so a change in one colour alone
            // counts too.
            int most = 0;
            for (int k = 0; k < 3; ++k)
                most = std::max(most, std::abs(int(a.pixels[i + k]) - int(b.pixels[i + k])));
            // Small differences are passed over: 40 does not count, 41 does.
            if (most <= 40)
                continue;
            ++d.count;
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x);
            d.bottom = std::max(d.bottom, y);
        }
    return d;
}

} // namespace

TEST_F(PlayCorePlayback, PictureSubtitleOfADvdTitleIsDrawnWhileItShows)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    const std::string title = "udvd:" + QFile::encodeName(dvd).toStdString() + "/2";
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo{});
    ASSERT_EQ(file_info(title.c_str(), info.get(), nullptr), 0);
    ASSERT_EQ(info->subtitleCount, 1);
    ASSERT_GE(info->audioCount, 1);
    // The stream numbers come from the probe, as text for the command line.
    const std::string track = std::to_string(info->subtitle[0].index);
    const std::string sound = std::to_string(info->audio[0].index);

    enum How
    {
        Start,   // the first frame of a run started at the time
        Seek,    // a seek from the start while paused
        Stepped, // frame by frame from the start
    };
    // The frame a paused run shows at the time, reached as asked.
    const auto frameAt = [&](double at, const std::string& sst, How how, Frame* out) {
        std::vector<std::string> args = {"-x", "352", "-y", "288", "-sst", sst};
        // A seek or stepping run starts at the beginning and must find its own way to the time.
        if (how == Start)
            args.insert(args.end(), {"-ss", std::to_string(at)});
        if (start(args, true, title) != 0 || !m_rec.waitFor([&] { return !m_rec.render.empty(); }))
            return false;
        if (how == Seek) {
            fp_seek(static_cast<int64_t>(at * 1000), nullptr);
            if (!m_rec.waitFor([&] { return m_rec.render.size() >= 2; }))
                return false;
        }
        const auto last = [&] {
            std::lock_guard<std::mutex> l(m_rec.lock);
            return m_rec.render.back().seconds;
        };
        // Steps until the frame is at most 0.02 seconds before the time; for 0.8 it stops at the
        // first frame from 0.78 on.
        while (how == Stepped && last() < at - 0.02) {
            const size_t shown = renders();
            fp_seek_next();
            if (!m_rec.waitFor([&] { return m_rec.render.size() > shown; }))
                return false;
        }
        fp_stop();
        std::lock_guard<std::mutex> l(m_rec.lock);
        *out = m_rec.render.back();
        // Cleared so that the next run waits for a frame of its own.
        m_rec.render.clear();
        // Refuses a frame too far from the time, so the comparison below is between frames of the
        // same moment.
        return std::abs(out->seconds - at) < 0.05;
    };
    struct Case
    {
        const char* name;
        double at;
        How how;
        // A reference, so the strings the cases name must outlive the table; they are all locals
        // of this test.
        const std::string& sst;
        bool drawn;
    };
    const std::string none = "0xFFFF";
    const Case cases[] = {
        {"started while it shows", 1.0, Start, track, true},
        {"sought to while it shows", 1.0, Seek, track, true},
        {"stepped to while it shows", 0.8, Stepped, track, true},
        {"before it shows", 0.2, Start, track, false},
        {"after it showed", 1.8, Start, track, false},
        {"a sound stream chosen as the track", 1.0, Start, sound, false},
    };
    for (const Case& c : cases) {
        Frame plain, shown;
        // The picture without a subtitle is reached by a plain start in every case. A seek or a
        // run of steps must therefore arrive at the same frame to compare well.
        ASSERT_TRUE(frameAt(c.at, none, Start, &plain)) << c.name;
        ASSERT_TRUE(frameAt(c.at, c.sst, c.how, &shown)) << c.name;
        ASSERT_EQ(shown.pixels.size(), plain.pixels.size()) << c.name;
        const Difference d = differenceOf(plain, shown);
        if (!c.drawn) {
            // Not one pixel may differ, which also shows that a sound stream chosen as the track
            // draws nothing.
            EXPECT_EQ(d.count, 0) << c.name;
            continue;
        }
        // The white picture, near the top left of the frame as it comes.
        EXPECT_GT(d.count, 200 * 30) << c.name;
        // With the limit on the bottom edge this bounds the change to 200x60 pixels, and more than
        // 6000 of those 12000 must have changed.
        EXPECT_LT(d.right, 200) << c.name;
        EXPECT_LT(d.bottom, 60) << c.name;
    }
}
