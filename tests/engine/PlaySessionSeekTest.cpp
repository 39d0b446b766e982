#include "FrameTime.h"
#include "MediaFixtures.h"
#include "PlayOptions.h"
#include "PlaySession.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct ShownPicture
{
    double seconds;
    std::vector<unsigned char> pixels;
};

// What one session hands over, from its thread.
struct Seen
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<ShownPicture> pictures;
    int seeksDone = 0;
    long soundBytes = 0;

    template <class P> bool waitFor(P done)
    {
        std::unique_lock<std::mutex> l(lock);
        return changed.wait_for(l, std::chrono::milliseconds(TestEnv::kStateLimit), [&] { return done(); });
    }
};
Seen* g_seen = nullptr;

template <class F> void note(F f)
{
    std::lock_guard<std::mutex> l(g_seen->lock);
    f(*g_seen);
    g_seen->changed.notify_all();
}

PlayCallbacks callbacks()
{
    PlayCallbacks c;
    c.render = [](unsigned char* data, int w, int h, double seconds) {
        const size_t size = size_t((w * 3 + 3) & ~3) * h;
        ShownPicture p{seconds, std::vector<unsigned char>(data, data + size)};
        note([&](Seen& s) { s.pictures.push_back(std::move(p)); });
    };
    c.seekDone = [](void*) { note([](Seen& s) { ++s.seeksDone; }); };
    c.audioData = [](unsigned char*, int length) { note([&](Seen& s) { s.soundBytes += length; }); };
    return c;
}

// A paused session on a two-second 25 fps clip with sound, key frames at 0
// and 1 s, driven the way the bridge drives the engine.
class PlaySessionSeek : public testing::Test
{
protected:
    void SetUp() override { g_seen = &m_seen; }
    void TearDown() override
    {
        if (m_session)
            m_session->stop();
        m_session.reset();
        g_seen = nullptr;
    }

    void open(const QString& path)
    {
        std::vector<std::string> args = {"ffdummy", "-x",   "160",    "-y",
                                         "120",     "-vst", "0",      "-ast",
                                         "1",       "-sst", "0xFFFF", "ufile:" + path.toStdString()};
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        PlayOptions options;
        std::string error;
        ASSERT_TRUE(PlayOptions::parse(int(argv.size()), argv.data(), &options, &error)) << error;
        m_session.reset(new PlaySession(options, callbacks()));
        ASSERT_EQ(m_session->start(true), 0);
        ASSERT_TRUE(m_seen.waitFor([&] { return m_seen.pictures.size() == 1; }));
    }

    static QString clip(const QString& name, const QStringList& x264)
    {
        const QString path = TestEnv::newDir("playsession-seek") + "/" + name;
        MediaFixtures::Clip c;
        c.vcodec = "libx264";
        c.extra = QStringList{"-g", "25", "-sc_threshold", "0"} + x264;
        EXPECT_TRUE(MediaFixtures::makeClip(path, c));
        return path;
    }

    // The picture shown after a seek to the time, and the frames it decoded.
    ShownPicture seek(double seconds, long* decoded)
    {
        const long before = m_session->decodedVideoFrames();
        size_t shown = 0;
        int done = 0;
        {
            std::lock_guard<std::mutex> l(m_seen.lock);
            shown = m_seen.pictures.size();
            done = m_seen.seeksDone;
        }
        m_session->seek(seconds, nullptr);
        EXPECT_TRUE(m_seen.waitFor([&] { return m_seen.seeksDone > done && m_seen.pictures.size() > shown; }))
            << seconds;
        *decoded = m_session->decodedVideoFrames() - before;
        std::lock_guard<std::mutex> l(m_seen.lock);
        return m_seen.pictures.back();
    }

    // Every frame of the clip, stepped to one after another from the first.
    std::vector<ShownPicture> stepThrough(size_t frames)
    {
        for (size_t i = 1; i < frames; ++i) {
            m_session->step();
            EXPECT_TRUE(m_seen.waitFor([&] { return m_seen.pictures.size() > i; })) << i;
        }
        std::lock_guard<std::mutex> l(m_seen.lock);
        return m_seen.pictures;
    }

    Seen m_seen;
    std::unique_ptr<PlaySession> m_session;
};

// The frame a player shows at the time: the last one at or before it; the
// last one past the end.
size_t frameShownAt(const std::vector<ShownPicture>& frames, double seconds)
{
    size_t at = 0;
    while (at + 1 < frames.size() && frames[at + 1].seconds <= FrameTime::limitOf(seconds))
        ++at;
    return at;
}

} // namespace

// Every frame of this clip is a reference frame, so the frames decoded are
// exactly those on the way, and the one after the frame shown that tells it
// is the last at the time: from the frame shown when no key frame lies
// between, from the key frame otherwise.
TEST_F(PlaySessionSeek, ASeekAheadWithNoKeyFrameBetweenDecodesOnFromTheFrameShown)
{
    ASSERT_NO_FATAL_FAILURE(open(clip("plain.mp4", {"-bf", "0"})));
    struct Case
    {
        double to;
        long decoded;
        const char* why;
    };
    const Case cases[] = {
        {0.4, 11, "ahead in the first group: frames 1 to 11"},
        {0.8, 10, "further ahead: frames 12 to 21"},
        {0.2, 7, "back: from the key frame, frames 0 to 6"},
        {1.2, 7, "ahead past a key frame: from it, frames 25 to 31"},
        {1.6, 10, "ahead in the second group: frames 32 to 41"},
        {1.61, 0, "just past a frame: that frame still"},
        {1.63, 0, "just before the next frame, already decoded: that frame still"},
        {1.64, 1, "the next frame: and the one after it"},
    };
    for (const Case& c : cases) {
        long decoded = 0;
        const ShownPicture shown = seek(c.to, &decoded);
        EXPECT_NEAR(shown.seconds, std::floor(c.to * 25 + 1e-6) / 25, 1e-6) << c.why;
        EXPECT_EQ(decoded, c.decoded) << c.why;
    }
}

class PlaySessionSeekWithBFrames : public PlaySessionSeek, public testing::WithParamInterface<const char*>
{
};

// Frames that no other frame refers to are not decoded on the way to the
// time, yet the picture shown is exactly the one stepping to it shows.
TEST_P(PlaySessionSeekWithBFrames, ShowsTheFrameSteppingShowsWhileSkippingWhatNothingNeeds)
{
    ASSERT_NO_FATAL_FAILURE(open(clip(QString("b-frames.") + GetParam(), {})));
    const std::vector<ShownPicture> frames = stepThrough(50);
    ASSERT_EQ(frames.size(), 50u);
    struct Case
    {
        double to;
        bool fewer; // decodes fewer frames than lie between the key frame and it
        const char* why;
    };
    const Case cases[] = {
        {0.96, true, "back from the end to the last frame of the first group"},
        {0.5, false, "back into the same group"},
        {0.7, false, "ahead in the group"},
        {0.72, false, "the next frame"},
        {0.75, false, "between two frames"},
        {1.3, false, "ahead past a key frame"},
        {0.3, false, "back again"},
        {1.96, true, "the last frame, from the second key frame"},
        {2.5, false, "past the end: the last frame"},
        {1.0, false, "the key frame itself"},
    };
    for (const Case& c : cases) {
        long decoded = 0;
        const ShownPicture shown = seek(c.to, &decoded);
        const size_t want = frameShownAt(frames, c.to);
        EXPECT_NEAR(shown.seconds, frames[want].seconds, 1e-6) << c.why;
        EXPECT_TRUE(shown.pixels == frames[want].pixels) << c.why;
        if (c.fewer) {
            EXPECT_LT(decoded, long(want % 25) + 1) << c.why;
        }
    }
    // Sound skipped on the way comes again when the run goes on.
    long sound = 0;
    {
        std::lock_guard<std::mutex> l(m_seen.lock);
        sound = m_seen.soundBytes;
    }
    m_session->seek(0.2, nullptr);
    m_session->setPaused(false);
    EXPECT_TRUE(m_seen.waitFor([&] { return m_seen.soundBytes > sound + 44100; }));
}

INSTANTIATE_TEST_SUITE_P(Containers, PlaySessionSeekWithBFrames, testing::Values("mp4", "mkv"));
