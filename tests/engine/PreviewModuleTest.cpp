/*
 * Loads the preview module as a shared library, makes its objects through the plug registry and
 * drives playback through the I_FfPreview interface. A test gives Init a context whose event is a
 * Sink, starts with Play or PauseAfterPlay, and polls the Sink for the frames and answers that
 * come back while it waits. GetProgress tells the states apart: 0 while playing or paused, -1
 * after a Play that failed, -2 when ended or never started, -3 after Stop.
 */
#include "EngineModules.h"
#include "I_FfPreview.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"
#include "plug_standard.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collects what a playback hands over while the test reads it: the lists are guarded by the lock,
// the two picture counters are atomic. A Sink has to outlive the preview object that calls it.
class Sink final : public FfPreviewEvent
{
public:
    void OutputPicture(unsigned char*, int, int, double) override { ++pictures; }
    void OutputOriginal(unsigned char*, int, int, double) override { ++originals; }
    void OutputRender(unsigned char*, int w, int, double t) override
    {
        std::lock_guard<std::mutex> l(lock);
        times.push_back(t);
        lastWidth = w;
    }
    void OutputLog(char*) override {}
    void OutputAudioInfo(int, int, int) override {}
    void OutputAudioSamples(unsigned char*, int) override {}
    void SeekDone(void* cookie) override
    {
        std::lock_guard<std::mutex> l(lock);
        seeks.push_back(cookie);
    }

    // Takes the lock itself, so don't call it with the lock held; the mutex is not recursive. The
    // same goes for lastTime.
    size_t renders()
    {
        std::lock_guard<std::mutex> l(lock);
        return times.size();
    }
    double lastTime()
    {
        std::lock_guard<std::mutex> l(lock);
        // -1 stands for no frame yet, so a wait for a certain time does not pass on an empty list.
        return times.empty() ? -1 : times.back();
    }

    std::mutex lock;
    std::vector<double> times;
    std::vector<void*> seeks;
    int lastWidth = 0;
    std::atomic<int> pictures{0};
    std::atomic<int> originals{0};
};

// Looks every 5 ms and tests the condition before the clock, so one that already holds passes at
// once. No lock is held for the condition; it has to take its own.
template <class P> bool waitUntil(P done, int ms = TestEnv::kStateLimit)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

struct Deleter
{
    // The object is made inside the module, so it is handed back through Release and not deleted
    // here.
    void operator()(I_FfPreview* p) const { p->Release(); }
};
typedef std::unique_ptr<I_FfPreview, Deleter> PreviewPtr;

class PreviewModule : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The registry is made once per process, and it must exist before RegisterPlug can enter
        // the module's classes in it.
        if (!Plug::PlugShareMemory_GLOBAL)
            Plug::CreateShareMemory("Plug5.0");
        // The library is not closed again, so the code behind its objects stays loaded for the
        // tests that follow.
        void* h = dlopen((std::string(VC_MODULE_DIR) + "/libprevplug.so").c_str(), RTLD_LAZY);
        ASSERT_NE(h, nullptr) << dlerror();
        auto reg = reinterpret_cast<int (*)(Plug::PlugModuleManage*)>(dlsym(h, "RegisterPlug"));
        ASSERT_NE(reg, nullptr);
        reg(Plug::PlugShareMemory_GLOBAL);
    }

    static PreviewPtr create()
    {
        auto* p = static_cast<I_FfPreview*>(Plug::PlugCreeateInstance("FfPreview"));
        EXPECT_NE(p, nullptr);
        return PreviewPtr(p);
    }

    static QString clip()
    {
        // The folder is made once per process; the first test that asks makes the clip and later
        // ones reuse it.
        static const QString path = TestEnv::newDir("module") + "/clip.mp4";
        if (!QFile::exists(path)) {
            EXPECT_TRUE(MediaFixtures::makeClip(path));
        }
        return path;
    }

    std::unique_ptr<FfPreviewContext> context(const QString& file)
    {
        return EngineModules::previewContext(&m_sink, ("ufile:" + file).toUtf8());
    }

    // Belongs to the fixture, so it outlives the preview objects, which are locals of the test
    // bodies.
    Sink m_sink;
};

} // namespace

TEST_F(PreviewModule, FreshObjectIsEndedAndRefusesLiveOperations)
{
    PreviewPtr p = create();
    CIEffect effect{};
    CICrop crop{0, 0, 320, 240};
    AVVideo3D v3d{};
    AVWaterMark wm{};
    EXPECT_FALSE(p->Pause());
    EXPECT_FALSE(p->SeekPos(1));
    EXPECT_FALSE(p->SeekNext());
    EXPECT_FALSE(p->Snap());
    EXPECT_FALSE(p->SetEffect(&effect));
    EXPECT_FALSE(p->SetCropAndZoom(&crop, 1));
    EXPECT_FALSE(p->SetV3D(&v3d));
    EXPECT_FALSE(p->SetWaterMark(&wm));
    EXPECT_FALSE(p->SetOriginalSize(10, 10));
    EXPECT_FALSE(p->SetTrimLength(1));
    double s = -1;
    EXPECT_EQ(p->GetProgress(&s), -2);
    // The -1 was overwritten: the position is set to 0 even when the answer is not 0.
    EXPECT_EQ(s, 0);
    int w = 1, h = 1;
    EXPECT_FALSE(p->GetPicInfo("ufile:/x.png", &w, &h));
}

TEST_F(PreviewModule, PausedPlaybackIsNotTheEndAndPlayResumesIt)
{
    PreviewPtr p = create();
    auto c = context(clip());
    ASSERT_TRUE(p->Init(c.get()));
    ASSERT_TRUE(p->PauseAfterPlay());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= 1; }));
    // Time for a second frame to turn up if the pause did not hold; the count must still be 1
    // afterwards.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(p->GetProgress(nullptr), 0);
    EXPECT_EQ(m_sink.renders(), 1u);
    ASSERT_TRUE(p->Play());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= 5; }));
    EXPECT_LT(m_sink.times[1] - m_sink.times[0], 0.1) << "Play restarted instead of resuming";
    ASSERT_TRUE(p->Pause());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(p->GetProgress(nullptr), 0);
    EXPECT_TRUE(p->Stop());
    // A stopped run answers -3, unlike a paused one, which answers 0, and it can no longer be
    // paused.
    EXPECT_EQ(p->GetProgress(nullptr), -3);
    EXPECT_FALSE(p->Pause());
}

TEST_F(PreviewModule, SeekCountsFromTheStartOffset)
{
    PreviewPtr p = create();
    auto c = context(clip());
    c->input.startOffset = 0.5;
    ASSERT_TRUE(p->Init(c.get()));
    ASSERT_TRUE(p->PauseAfterPlay());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= 1; }));
    int cookie = 0;
    // With the offset of 0.5 this is 1.5 s into the file, yet progress and frame times are to say
    // 1.0.
    ASSERT_TRUE(p->SeekPosWithCookie(1.0, &cookie));
    double s = -1;
    p->GetProgress(&s);
    // Exact, because progress gives the place asked for at once; after the seek it follows the
    // frames and is only near it.
    EXPECT_DOUBLE_EQ(s, 1.0);
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard<std::mutex> l(m_sink.lock);
        return !m_sink.seeks.empty();
    }));
    // The cookie comes back as the same pointer, which tells the caller which seek was answered.
    EXPECT_EQ(m_sink.seeks.front(), &cookie);
    // The answer comes before the frame at the new place; frame times and
    // progress count from the start offset too.
    EXPECT_TRUE(waitUntil([&] { return std::abs(m_sink.lastTime() - 1.0) < 0.05; }))
        << "last frame at " << m_sink.lastTime();
    p->GetProgress(&s);
    EXPECT_NEAR(s, 1.0, 0.05);
}

TEST_F(PreviewModule, PlaysToTheEndAndFailsCleanly)
{
    PreviewPtr p = create();
    auto c = context(clip());
    c->input.flags |= CI_FLAG_TRIM;
    c->input.trimStart = 1.5;
    c->input.trimLength = 0.3;
    ASSERT_TRUE(p->Init(c.get()));
    ASSERT_TRUE(p->Play());
    ASSERT_TRUE(waitUntil([&] { return p->GetProgress(nullptr) != 0; }));
    EXPECT_EQ(p->GetProgress(nullptr), -2);
    // Frame times are not counted from the trim start: a trim at 1.5 gives frames from 1.5 on,
    // whereas a start offset is taken off.
    EXPECT_GE(m_sink.lastTime(), 1.5);

    auto missing = context("/no/such/clip.mp4");
    // Init accepts a record whose file cannot be opened; the failure shows at Play, and then as -1
    // in the progress. The object that has just ended is used again here.
    ASSERT_TRUE(p->Init(missing.get()));
    EXPECT_FALSE(p->Play());
    EXPECT_EQ(p->GetProgress(nullptr), -1);

    auto refused = context("/a.mp4");
    // Written over afterwards, because context() puts ufile: in front of whatever it is given.
    strcpy(refused->input.file, "ubd:/disc/x800");
    ASSERT_TRUE(p->Init(refused.get()));
    EXPECT_FALSE(p->Play());
    EXPECT_EQ(p->GetProgress(nullptr), -1);
}

TEST_F(PreviewModule, ProbeObjectNeitherTakesOverNorStopsPlayback)
{
    PreviewPtr player = create();
    auto c = context(clip());
    ASSERT_TRUE(player->Init(c.get()));
    ASSERT_TRUE(player->Play());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= 3; }));
    {
        // The inner block releases the probe before the player is looked at again, so its Stop and
        // its release are both covered.
        PreviewPtr probe = create();
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
        EXPECT_TRUE(probe->GetFileInfo(("ufile:" + clip()).toUtf8().constData(), info.get()));
        EXPECT_EQ(info->width, 320);
        EXPECT_TRUE(probe->Stop());
    }
    const size_t after = m_sink.renders();
    // Five more frames after the probe has gone show that the playback really runs on, not just
    // that its state says so.
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= after + 5; }));
    EXPECT_EQ(player->GetProgress(nullptr), 0);
    CIEffect effect{20, 0, 0, 0, 256, 0};
    EXPECT_TRUE(player->SetEffect(&effect));
    CICrop crop{8, 8, 300, 220};
    EXPECT_TRUE(player->SetCropAndZoom(&crop, 1));
    EXPECT_TRUE(player->Snap());
    ASSERT_TRUE(waitUntil([&] { return m_sink.pictures.load() > 0; }));
    // Frames keep the width of 160 from the context, whatever the clip's 320 or the crop's 300.
    EXPECT_EQ(m_sink.lastWidth, 160);
}

TEST_F(PreviewModule, InitWithANewRecordDoesNotResumeTheOldRun)
{
    PreviewPtr p = create();
    auto first = context(clip());
    ASSERT_TRUE(p->Init(first.get()));
    ASSERT_TRUE(p->PauseAfterPlay());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= 1; }));
    auto second = context(clip());
    second->input.flags |= CI_FLAG_TRIM;
    second->input.trimStart = 1.5;
    ASSERT_TRUE(p->Init(second.get()));
    // Counted while the old run is paused and replaced, so the entry at this index is the first
    // frame of the new run. It must lie near 1.5; a resumed old run would go on near the start.
    const size_t before = m_sink.renders();
    ASSERT_TRUE(p->Play());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() > before; }));
    std::lock_guard<std::mutex> l(m_sink.lock);
    EXPECT_GE(m_sink.times[before], 1.45);
}

TEST_F(PreviewModule, ASecondPlaybackEndsTheFirstAndTakesTheFrames)
{
    PreviewPtr first = create();
    auto c = context(clip());
    ASSERT_TRUE(first->Init(c.get()));
    ASSERT_TRUE(first->Play());
    ASSERT_TRUE(waitUntil([&] { return m_sink.renders() >= 2; }));

    // A sink of its own tells the frames of the two playbacks apart. Declared before the object
    // that calls it, so it is destroyed after it.
    Sink other;
    PreviewPtr second = create();
    auto c2 = context(clip());
    c2->event = &other;
    ASSERT_TRUE(second->Init(c2.get()));
    ASSERT_TRUE(second->Play());
    // Counted once the second Play has returned; from then on the first sink must get nothing
    // more.
    const size_t firstFrames = m_sink.renders();
    ASSERT_TRUE(waitUntil([&] { return other.renders() >= 3; }));
    EXPECT_EQ(m_sink.renders(), firstFrames);
    // Being replaced counts as an end, -2, not as a Stop, -3.
    EXPECT_EQ(first->GetProgress(nullptr), -2);
    EXPECT_FALSE(first->Pause());
    EXPECT_EQ(second->GetProgress(nullptr), 0);
    // Releasing the object that lost the playback must not stop the one that has it now.
    first.reset();
    const size_t after = other.renders();
    ASSERT_TRUE(waitUntil([&] { return other.renders() > after; }));
    second.reset();
}
