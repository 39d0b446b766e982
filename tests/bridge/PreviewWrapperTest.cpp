#include "MediaFixtures.h"
#include "QFFPreviewWrapper.h"
#include "SignalWaits.h"
#include "TestEnv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

QString clip()
{
    static const QString path = TestEnv::newDir("bridge-preview") + "/clip.mp4";
    if (!QFile::exists(path)) {
        EXPECT_TRUE(MediaFixtures::makeClip(path));
    }
    return path;
}

// An input record as the media list fills it from a probe.
std::unique_ptr<CIInput> inputFor(const QString& path)
{
    std::unique_ptr<CIInput> in(new CIInput);
    memset(in.get(), 0, sizeof *in);
    const QByteArray address = QFFPreviewWrapper::checkFilePath(path);
    strncpy(in->file, address.constData(), sizeof in->file - 1);
    EXPECT_TRUE(QFFPreviewWrapper::GetFileInfo(path, &in->mediaInfo));
    in->flags = CI_FLAGS_PROBED;
    in->effect.volume = 256;
    in->zoom = 1;
    in->wmTrans = 50;
    in->videoIdx = in->mediaInfo.videoCount > 0 ? in->mediaInfo.videoIndex : -1;
    in->audioIdx = in->mediaInfo.audioCount > 0 ? in->mediaInfo.audio[0].index : -1;
    in->subIdx = -1;
    in->trimLength = in->mediaInfo.duration;
    in->crop = CICrop{0, 0, in->mediaInfo.width, in->mediaInfo.height};
    return in;
}

double meanLuma(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            sum += 0.299 * row[3 * x] + 0.587 * row[3 * x + 1] + 0.114 * row[3 * x + 2];
    }
    return image.isNull() ? 0 : sum / (image.width() * image.height());
}

// Waits until the spy has seen more than `count` signals; a signal that came
// before the wait started counts too.
bool more(QSignalSpy& spy, int count, int ms = TestEnv::kStateLimit)
{
    QElapsedTimer t;
    t.start();
    while (spy.count() <= count && t.elapsed() < ms)
        QTest::qWait(5);
    return spy.count() > count;
}

class PreviewWrapper : public testing::Test
{
protected:
    void SetUp() override
    {
        m_input = inputFor(clip());
        m_bridge.reset(new QFFPreviewWrapper);
        ASSERT_TRUE(
            m_bridge->Init(false, QSize(), QSize(160, 120), QSize(160, 120), true, 42, m_input.get()));
    }

    std::unique_ptr<CIInput> m_input;
    std::unique_ptr<QFFPreviewWrapper> m_bridge;
};

} // namespace

TEST(PreviewWrapperPaths, AddressesKeepOrGainTheirScheme)
{
    struct Case
    {
        QString path;
        QByteArray address;
    } cases[] = {
        {"/Volumes/Media/a.mov", "ufile:/Volumes/Media/a.mov"},
        {"DVD:/Volumes/Disc", "DVD:/Volumes/Disc"},
        {"ufile:/x/é.mp4", "ufile:/x/\xc3\xa9.mp4"},
        {"UBF:/discs/m", "UBF:/discs/m"},
        {"apple:/a", "apple:/a"},
        {"/home/u/film \xc3\xa9t\xc3\xa9.mkv", "ufile:/home/u/film \xc3\xa9t\xc3\xa9.mkv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QFFPreviewWrapper::checkFilePath(c.path), c.address) << c.path.toStdString();
}

TEST(PreviewWrapperProbe, GivesMediaInformationAndAnRgbThumbnail)
{
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
    EXPECT_FALSE(QFFPreviewWrapper::GetFileInfo(clip(), nullptr));
    for (int width : {160, 161}) {
        QImage image;
        bool got = false;
        ASSERT_TRUE(
            QFFPreviewWrapper::GetFileInfoAndThumbnail(clip(), info.get(), QSize(width, 120), image, got));
        EXPECT_TRUE(got);
        EXPECT_EQ(info->width, 320);
        EXPECT_EQ(image.size(), QSize(width, 120));
        EXPECT_EQ(image.format(), QImage::Format_RGB888);
        // testsrc's yellow bar, straight down the middle, in RGB order.
        for (int y : {10, 30, 50, 70}) {
            const QColor c = image.pixelColor(90, y);
            EXPECT_TRUE(c.red() > 200 && c.green() > 200 && c.blue() < 60) << width << " row " << y;
        }
    }
    QImage image;
    bool got = true;
    EXPECT_FALSE(
        QFFPreviewWrapper::GetFileInfoAndThumbnail("/no/such.mp4", info.get(), QSize(160, 120), image, got));
    EXPECT_FALSE(got);
    int w = 0, h = 0;
    EXPECT_FALSE(QFFPreviewWrapper::GetPicInfo(clip(), &w, &h));
    EXPECT_FALSE(QFFPreviewWrapper::GetPicInfo(clip(), nullptr, &h));
}

TEST_F(PreviewWrapper, PlaysAClipToItsEnd)
{
    QSignalSpy started(m_bridge.get(), &QFFPreviewWrapper::previewStarted);
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy progress(m_bridge.get(), &QFFPreviewWrapper::progressChanged);
    QSignalSpy stopped(m_bridge.get(), &QFFPreviewWrapper::previewStopped);
    QSignalSpy audioInfo(m_bridge.get(), &QFFPreviewWrapper::gotOutputAudioInfo);
    QSignalSpy samples(m_bridge.get(), &QFFPreviewWrapper::gotOutputAudioSamples);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(m_bridge->Play());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(m_bridge->ffPreviewState(), QFFPreviewWrapper::Playing);
    EXPECT_FALSE(m_bridge->Play());
    ASSERT_TRUE(more(stopped, 0));
    EXPECT_GT(clock.elapsed(), 1500);
    EXPECT_EQ(stopped.count(), 1);
    EXPECT_FALSE(stopped.front().front().toBool());
    EXPECT_EQ(m_bridge->ffPreviewState(), QFFPreviewWrapper::Stopped);
    // A notice tells of the newest frame when this thread takes it: frames
    // that came meanwhile are told of together, so each is of a later one.
    ASSERT_GE(rendered.count(), 10);
    for (int i = 1; i < rendered.count(); ++i)
        EXPECT_GT(rendered.at(i).front().toDouble(), rendered.at(i - 1).front().toDouble()) << i;
    EXPECT_GE(rendered.back().front().toDouble(), 1.9);
    EXPECT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.front().front().toInt(), 1);
    QImage frame;
    ASSERT_TRUE(m_bridge->retrieveOutputRender(frame));
    EXPECT_EQ(frame.size(), QSize(160, 120));
    ASSERT_FALSE(audioInfo.isEmpty());
    EXPECT_EQ(audioInfo.front(), (QList<QVariant>{44100, 1, 16}));
    EXPECT_GT(samples.count(), 10);
    int position = -1;
    EXPECT_EQ(m_bridge->GetProgress(&position), 0);
    EXPECT_EQ(position, 0);
}

TEST_F(PreviewWrapper, SeekAnswersWithItsCookieThenGivesAFrameOfTheNewPosition)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy seeks(m_bridge.get(), &QFFPreviewWrapper::seekDone);
    // As a window sees them: queued to the GUI thread, in the order they came.
    QObject window;
    QStringList order;
    QObject::connect(m_bridge.get(), &QFFPreviewWrapper::seekDone, &window,
                     [&](void* cookie) { order << QString("seek %1").arg(*static_cast<int*>(cookie)); });
    QObject::connect(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender, &window,
                     [&](double t) { order << (t >= 0.8 ? "late frame" : "early frame"); });
    EXPECT_FALSE(m_bridge->SeekPosWithCookie(1.0, this));
    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    ASSERT_TRUE(more(rendered, 0));
    EXPECT_TRUE(TestEnv::waitFor([&] { return !order.isEmpty(); })) << "the frame reaches the window";
    EXPECT_EQ(order, QStringList{"early frame"});
    const int before = rendered.count();
    int cookie = 7;
    ASSERT_TRUE(m_bridge->SeekPosWithCookie(1.0, &cookie));
    ASSERT_TRUE(more(seeks, 0));
    ASSERT_TRUE(more(rendered, before));
    EXPECT_TRUE(TestEnv::waitFor([&] { return order.size() >= 3; })) << order.join(", ").toStdString();
    EXPECT_EQ(seeks.front().front().value<void*>(), &cookie);
    EXPECT_EQ(order, (QStringList{"early frame", "seek 7", "late frame"}));
    EXPECT_GE(rendered.back().front().toDouble(), 0.8);
    // Paused after play: not stopped, yet Stop has nothing to stop.
    EXPECT_EQ(m_bridge->ffPreviewState(), QFFPreviewWrapper::Stopped);
    EXPECT_FALSE(m_bridge->Stop());
}

// Frames come faster than a starved window takes them. Each frame once
// queued a notice of its own: the window fell ever further behind the
// engine, its clock's timer and the user's clicks waiting behind notices of
// pictures long replaced. It is told once of the newest frame instead, and
// the frame that answers a seek still comes after the answer.
TEST_F(PreviewWrapper, AWindowBehindTheFramesIsToldOnceOfTheNewestAndOfASeeksFrameAfterItsAnswer)
{
    QObject window;
    QStringList order;
    QObject::connect(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender, &window,
                     [&](double t) { order << QString("frame %1").arg(t, 0, 'f', 2); });
    QObject::connect(m_bridge.get(), &QFFPreviewWrapper::seekDone, &window, [&](void*) { order << "seek"; });
    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    ASSERT_TRUE(TestEnv::waitFor([&] { return !order.isEmpty(); })) << "the held picture is told of";
    order.clear();

    // The engine's frames, as it writes them: BGR rows padded to 4 bytes.
    const int width = 160, height = 120, row = (width * 3 + 3) & ~3;
    std::vector<unsigned char> dark(size_t(row) * height, 16), white(dark.size(), 255);
    const int frames = 100;
    // Delivered while this thread, the window's, takes nothing.
    std::thread engine([&] {
        for (int i = 0; i < frames; ++i)
            m_bridge->OutputRender(i == frames - 1 ? white.data() : dark.data(), width, height,
                                   10 + 0.04 * i);
    });
    engine.join();
    const QString newest = QString("frame %1").arg(10 + 0.04 * (frames - 1), 0, 'f', 2);
    // Every notice was queued before this wait: it takes them all.
    EXPECT_TRUE(TestEnv::waitFor([&] { return order.contains(newest); }));
    EXPECT_EQ(order.size(), 1) << "one notice for " << frames << " frames";
    EXPECT_EQ(order.value(0), newest) << "of the newest";
    QImage shown;
    ASSERT_TRUE(m_bridge->retrieveOutputRender(shown));
    EXPECT_EQ(shown.pixelColor(80, 60), QColor(255, 255, 255)) << "and the picture read is the newest";

    // A notice waits in the queue as the user seeks: the seek's frame is
    // told of after the answer all the same.
    order.clear();
    std::thread late([&] { m_bridge->OutputRender(dark.data(), width, height, 20); });
    late.join();
    QSignalSpy answered(m_bridge.get(), &QFFPreviewWrapper::seekDone);
    int cookie = 7;
    ASSERT_TRUE(m_bridge->SeekPosWithCookie(1.0, &cookie));
    QElapsedTimer waited;
    waited.start();
    // Still taking nothing until the engine has put the seek's frame in place.
    while ((answered.isEmpty() || !m_bridge->retrieveOutputRender(shown) ||
            shown.pixelColor(80, 60) == QColor(16, 16, 16)) &&
           waited.elapsed() < 10000)
        QThread::msleep(5);
    const auto answeredThenShown = [&] {
        const int seek = order.indexOf("seek");
        return seek >= 0 && order.indexOf(QRegularExpression("frame (0\\.9|1\\.0)\\d"), seek) > seek;
    };
    EXPECT_TRUE(TestEnv::waitFor(answeredThenShown)) << order.join(", ").toStdString();
}

TEST_F(PreviewWrapper, PauseHoldsProgressAndIsNotTheEnd)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy paused(m_bridge.get(), &QFFPreviewWrapper::previewPaused);
    QSignalSpy stopped(m_bridge.get(), &QFFPreviewWrapper::previewStopped);
    // Read on this thread, as a window reads it.
    QObject window;
    double shown = -1;
    QObject::connect(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender, &window,
                     [&](double t) { shown = t; });
    ASSERT_TRUE(m_bridge->Play());
    // Paused well past the start, so a restart from the start shows below.
    ASSERT_TRUE(TestEnv::waitFor([&] { return shown >= 0.4; })) << shown;
    ASSERT_TRUE(m_bridge->Pause());
    EXPECT_EQ(paused.count(), 1);
    EXPECT_EQ(m_bridge->ffPreviewState(), QFFPreviewWrapper::Paused);
    ASSERT_TRUE(SignalWaits::quiet(rendered, 100)) << "frames stop after the pause";
    const int held = rendered.count();
    const double at = rendered.back().front().toDouble();
    QTest::qWait(500);
    EXPECT_EQ(rendered.count(), held);
    EXPECT_TRUE(stopped.isEmpty());
    EXPECT_EQ(m_bridge->ffPreviewState(), QFFPreviewWrapper::Paused);
    ASSERT_TRUE(m_bridge->Play());
    ASSERT_TRUE(more(rendered, held));
    EXPECT_GT(rendered.back().front().toDouble(), at);
    EXPECT_LT(rendered.back().front().toDouble(), at + 0.3);
}

TEST_F(PreviewWrapper, SetEffectChangesTheNextFrame)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    ASSERT_TRUE(more(rendered, 0));
    QImage plain;
    ASSERT_TRUE(m_bridge->retrieveOutputRender(plain));
    CIEffect effect{60, 0, 0, 0, 256, 0};
    EXPECT_FALSE(m_bridge->SetEffect(nullptr));
    ASSERT_TRUE(m_bridge->SetEffect(&effect));
    ASSERT_TRUE(more(rendered, 1));
    QImage brighter;
    ASSERT_TRUE(m_bridge->retrieveOutputRender(brighter));
    EXPECT_GT(meanLuma(brighter), meanLuma(plain) + 20);

    CICrop crop{0, 0, 160, 240};
    ASSERT_TRUE(m_bridge->SetCropAndZoom(&crop, 0));
    ASSERT_TRUE(more(rendered, 2));
    AVVideo3D v3d{};
    EXPECT_TRUE(m_bridge->SetV3D(&v3d));
    AVWaterMark wm{nullptr, 0, 0, 0, 0, 0};
    EXPECT_TRUE(m_bridge->SetWaterMark(&wm));
    EXPECT_FALSE(m_bridge->SetOriginalSize(QSize(0, 10)));
}

TEST_F(PreviewWrapper, PausedSetEffectShowsTheFrameOnceWithTheNewValues)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy pictures(m_bridge.get(), &QFFPreviewWrapper::gotOutputPicture);
    ASSERT_TRUE(m_bridge->Play());
    ASSERT_TRUE(more(rendered, 0));
    ASSERT_TRUE(m_bridge->Pause());
    // The engine answers commands in order, each snapshot after what came
    // before it: once one has arrived, no frame of the playback is on its way.
    ASSERT_TRUE(m_bridge->Snap());
    ASSERT_TRUE(more(pictures, 0));
    const int held = rendered.count();
    QImage plain;
    ASSERT_TRUE(m_bridge->retrieveOutputRender(plain));

    CIEffect effect{60, 0, 0, 0, 512, 0};
    ASSERT_TRUE(m_bridge->SetEffect(&effect));
    // A re-render still pending is shown at the latest right after the next
    // snapshot, so it has arrived by the one after.
    ASSERT_TRUE(m_bridge->Snap());
    ASSERT_TRUE(more(pictures, 1));
    ASSERT_TRUE(m_bridge->Snap());
    ASSERT_TRUE(more(pictures, 2));
    EXPECT_EQ(rendered.count(), held + 1);
    QImage shown;
    ASSERT_TRUE(m_bridge->retrieveOutputRender(shown));
    EXPECT_GT(meanLuma(shown), meanLuma(plain) + 20);
    QImage snap;
    ASSERT_TRUE(m_bridge->retrieveOutputPicture(snap));
    EXPECT_GT(meanLuma(snap), meanLuma(plain) + 20);
}

// The picture held after PauseAfterPlay is where Play goes on from, until
// Play, a new set-up or another preview taking the engine ends the hold; a
// stop after playing on from it is a stop like any other.
TEST_F(PreviewWrapper, AHoldLastsUntilPlayANewSetUpOrAnotherPreview)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy progress(m_bridge.get(), &QFFPreviewWrapper::progressChanged);
    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    ASSERT_TRUE(more(rendered, 0));
    EXPECT_TRUE(m_bridge->held());
    ASSERT_TRUE(m_bridge->Play());
    EXPECT_FALSE(m_bridge->held());
    ASSERT_TRUE(more(progress, 0)) << "it plays on past its first second";
    ASSERT_TRUE(m_bridge->Stop());
    int position = -1;
    EXPECT_EQ(m_bridge->GetProgress(&position), QFFPreviewWrapper::Stopped);
    EXPECT_EQ(position, 0) << "the stop comes back to the start";
    EXPECT_FALSE(m_bridge->held());

    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    EXPECT_TRUE(m_bridge->held());
    ASSERT_TRUE(m_bridge->Init(false, QSize(), QSize(160, 120), QSize(160, 120), true, 42, m_input.get()));
    EXPECT_FALSE(m_bridge->held()) << "the picture was of the record set up before";

    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    ASSERT_TRUE(m_bridge->held());
    QFFPreviewWrapper other;
    ASSERT_TRUE(other.Init(false, QSize(), QSize(160, 120), QSize(160, 120), false, 43, m_input.get()));
    ASSERT_TRUE(other.PauseAfterPlay());
    EXPECT_FALSE(m_bridge->held()) << "its run ended when the other preview took the engine";
    EXPECT_TRUE(other.held());
    // Nothing is left to play on from: Play starts the record anew.
    const int before = rendered.count();
    ASSERT_TRUE(m_bridge->Play());
    ASSERT_TRUE(more(rendered, before));
    EXPECT_LT(rendered.back().front().toDouble(), 0.5);
    EXPECT_FALSE(other.held());
    EXPECT_TRUE(m_bridge->Stop());
}

TEST_F(PreviewWrapper, SnapshotLeavesTheBridgeTopRowFirst)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy pictures(m_bridge.get(), &QFFPreviewWrapper::gotOutputPicture);
    QSignalSpy paused(m_bridge.get(), &QFFPreviewWrapper::previewPaused);
    ASSERT_TRUE(m_bridge->PauseAfterPlay());
    ASSERT_TRUE(more(rendered, 0));
    ASSERT_TRUE(m_bridge->SeekNext());
    EXPECT_EQ(paused.count(), 1);
    EXPECT_EQ(m_bridge->ffPreviewState(), QFFPreviewWrapper::Paused);
    ASSERT_TRUE(more(rendered, 1));
    ASSERT_TRUE(m_bridge->Snap());
    ASSERT_TRUE(more(pictures, 0));
    QImage snap, shown;
    ASSERT_TRUE(m_bridge->retrieveOutputPicture(snap));
    ASSERT_TRUE(m_bridge->retrieveOutputRender(shown));
    EXPECT_EQ(snap, shown);
    EXPECT_NE(snap.pixelColor(80, 2), snap.pixelColor(80, 100));
}

TEST_F(PreviewWrapper, StopReturnsAndNothingFollows)
{
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy stopped(m_bridge.get(), &QFFPreviewWrapper::previewStopped);
    EXPECT_FALSE(m_bridge->Stop());
    ASSERT_TRUE(m_bridge->Play());
    ASSERT_TRUE(more(rendered, 0));
    // A probe meanwhile neither takes the callbacks nor stops the preview.
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
    EXPECT_TRUE(QFFPreviewWrapper::GetFileInfo(clip(), info.get()));
    const int afterProbe = rendered.count();
    EXPECT_TRUE(more(rendered, afterProbe)) << "frames go on after the probe";
    EXPECT_TRUE(stopped.isEmpty());

    ASSERT_TRUE(m_bridge->Stop());
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_FALSE(stopped.front().front().toBool());
    // The engine's threads have ended: what they posted before is delivered
    // now, and a picture of the stopped run is no news.
    const int frames = rendered.count();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(rendered.count(), frames);
    EXPECT_EQ(stopped.count(), 1);
}

TEST_F(PreviewWrapper, TrimEndsAtItsStopPosition)
{
    m_input->trimStart = 0.2;
    m_input->trimLength = 1.0;
    ASSERT_TRUE(m_bridge->Init(false, QSize(), QSize(160, 120), QSize(160, 120), false, 42, m_input.get()));
    QSignalSpy rendered(m_bridge.get(), &QFFPreviewWrapper::gotOutputRender);
    QSignalSpy stopped(m_bridge.get(), &QFFPreviewWrapper::previewStopped);
    ASSERT_TRUE(m_bridge->Play());
    ASSERT_TRUE(more(stopped, 0, 4000));
    EXPECT_FALSE(stopped.front().front().toBool());
    EXPECT_NEAR(rendered.front().front().toDouble(), 0.2, 0.05);
    EXPECT_LT(rendered.back().front().toDouble(), 1.3);
}

TEST_F(PreviewWrapper, ARefusedInitLeavesNothingToPlay)
{
    QFFPreviewWrapper fresh;
    EXPECT_FALSE(fresh.Play());
    EXPECT_FALSE(fresh.Init(false, QSize(), QSize(160, 120), QSize(160, 120), false, 1, nullptr));
    EXPECT_FALSE(fresh.Play());
    EXPECT_FALSE(fresh.PauseAfterPlay());
    CIEffect effect{};
    EXPECT_FALSE(fresh.SetEffect(&effect));
    QImage image;
    EXPECT_FALSE(fresh.retrieveOutputPicture(image));
    EXPECT_FALSE(fresh.retrieveOutputRender(image));

    strcpy(m_input->file, "ufile:/no/such/file.mp4");
    ASSERT_TRUE(fresh.Init(false, QSize(), QSize(160, 120), QSize(160, 120), false, 1, m_input.get()));
    EXPECT_FALSE(fresh.Play());
}

// Positions come in whole milliseconds, but a track's position inside its
// file less the track's start is not one: 193.4 - 183.4 is a hair under 10,
// and the clock read 00:00:09 at a track's tenth second.
TEST(PreviewWrapperClock, ReadsTheWholeSecondOfAPositionInMilliseconds)
{
    const struct
    {
        double position;
        int seconds;
    } cases[] = {{0, 0},        {0.9999, 1},   {193.4 - 183.4, 10}, {22.96, 22},   {22.9994, 22},
                 {22.9996, 23}, {23.0004, 23}, {59.999, 59},        {3600.5, 3600}};
    for (const auto& c : cases)
        EXPECT_EQ(QFFPreviewWrapper::clockSeconds(c.position), c.seconds) << c.position;
}
