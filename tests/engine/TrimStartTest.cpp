#include "ConversionFixtures.h"
#include "DecodedPictures.h"
#include "DvdFixture.h"
#include "EngineModules.h"
#include "I_FfConverter.h"
#include "KeyFrameSources.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "udvd.h"

#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

using namespace KeyFrameSources;

namespace {

// The first pictures of a conversion's output, as rgb24, each decoded
// picture once: the outputs' pictures are evenly spaced from their start, so
// the program's default constant rate would give the same.
std::vector<QByteArray> firstPictures(const QString& path, int count)
{
    DecodedPictures::Request first;
    first.width = kWidth;
    first.height = kHeight;
    first.count = count;
    DecodedPictures::Pictures got;
    DecodedPictures::read(path, first, &got);
    return got.pictures;
}

int streamOf(const QString& path, const char* type)
{
    const QJsonObject s = MediaFixtures::firstStream(path, type);
    return s.isEmpty() ? -1 : s.value("index").toInt();
}

// Runs the task `add` gives the conversion module to its end; false, and a
// failure added, where it does not end done.
template <typename Add>
bool runsToEnd(Add add)
{
    EngineModules::ConverterPtr conv = EngineModules::newConverter();
    CI_Context ctx{};
    const QString presets = TestEnv::newDir("trim-start-presets");
    strcpy(ctx.presetFolder, presets.toUtf8().constData());
    if (!conv || !conv->Init(&ctx) || !add(conv.get()) || !conv->Start()) {
        ADD_FAILURE() << "the conversion does not start";
        return false;
    }
    const int state = EngineModules::runToEnd(conv.get());
    if (state != FF_PROGRESS_DONE) {
        ADD_FAILURE() << "the conversion ended in state " << state;
        return false;
    }
    return true;
}

// Converts the part from `start` on through the conversion module; the
// output's first pictures.
std::vector<QByteArray> convertedFrom(const QByteArray& address, int video, int audio, double start,
                                      double length, const QString& out)
{
    auto in = ConversionFixtures::input(address, kSeconds, kWidth, kHeight, video, audio);
    in->flags |= CI_FLAG_TRIM;
    in->trimStart = start;
    in->trimLength = length;
    const COOutput o = ConversionFixtures::mp4Output(out, "mpeg4", kWidth, kHeight, 4000000, 96000);
    if (!runsToEnd([&](I_FfConverter* conv) { return conv->AddTask(&o, in.get()); }))
        return {};
    EXPECT_NEAR(MediaFixtures::durationOf(out), length, 0.1);
    return firstPictures(out, 3);
}

// Converts the part from `start` on, and checks that each of the output's
// first pictures is the one a player shows of the source at its time.
void expectPlayersPictures(const QByteArray& address, int video, int audio, const Frames& frames,
                           double start, const QString& out)
{
    const std::vector<QByteArray> pictures = convertedFrom(address, video, audio, start, 0.5, out);
    ASSERT_EQ(pictures.size(), 3u);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int shown = shownAt(frames, start + k / 25.0);
        EXPECT_EQ(closest(frames, pictures[k], shown), shown) << "picture " << k << " of the output";
    }
}

// Parts of five frames, converted as one merge: the first picture of each
// part is its output frame 5k.
const int kPartFrames = 5;

// Times just before, at and just after the times of the frames, in whole
// milliseconds as a user gives them.
std::vector<double> aroundFrames(const Frames& frames, std::initializer_list<size_t> indexes)
{
    std::vector<double> times;
    for (size_t n : indexes) {
        const double boundary = std::round(frames.times.at(n) * 1000) / 1000;
        for (int ms : {-15, -5, -1, 0, 1, 5, 15})
            times.push_back(boundary + ms / 1000.0);
    }
    return times;
}

// The picture each part from one of the starts begins with, converted
// through the conversion module.
std::vector<QByteArray> partsFrom(const QByteArray& address, int video, const std::vector<double>& starts,
                                  const QString& out)
{
    std::unique_ptr<CIInput[]> parts(new CIInput[starts.size()]);
    for (size_t k = 0; k < starts.size(); ++k) {
        const auto in = ConversionFixtures::input(address, kSeconds, kWidth, kHeight, video, -1);
        in->flags |= CI_FLAG_TRIM;
        in->trimStart = starts[k];
        in->trimLength = kPartFrames / 25.0;
        memcpy(&parts[k], in.get(), sizeof(CIInput));
    }
    const COOutput o = ConversionFixtures::mp4Output(out, "mpeg4", kWidth, kHeight, 4000000, 96000);
    if (!runsToEnd(
            [&](I_FfConverter* conv) { return conv->AddMergeTask(&o, int(starts.size()), parts.get()); }))
        return {};
    const std::vector<QByteArray> pictures = firstPictures(out, int(starts.size()) * kPartFrames);
    if (pictures.size() != starts.size() * kPartFrames) {
        ADD_FAILURE() << "the output has " << pictures.size() << " pictures";
        return {};
    }
    std::vector<QByteArray> firsts;
    for (size_t k = 0; k < starts.size(); ++k)
        firsts.push_back(pictures[k * kPartFrames]);
    return firsts;
}

// The preview module paused on a source, and the picture it shows after
// each seek, as rgb24.
class SeekSink final : public FfPreviewEvent
{
public:
    void OutputPicture(unsigned char*, int, int, double) override {}
    void OutputOriginal(unsigned char*, int, int, double) override {}
    void OutputRender(unsigned char* data, int w, int h, double) override
    {
        std::lock_guard<std::mutex> l(m_lock);
        if (!m_answered || w != kWidth || h != kHeight)
            return;
        const int stride = (w * 3 + 3) & ~3;
        m_picture.resize(w * h * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* bgr = data + size_t(y) * stride + size_t(x) * 3;
                char* rgb = m_picture.data() + (y * w + x) * 3;
                rgb[0] = char(bgr[2]);
                rgb[1] = char(bgr[1]);
                rgb[2] = char(bgr[0]);
            }
        }
        m_answered = false;
        m_changed.notify_all();
    }
    void OutputLog(char*) override {}
    void OutputAudioInfo(int, int, int) override {}
    void OutputAudioSamples(unsigned char*, int) override {}
    void SeekDone(void* cookie) override
    {
        std::lock_guard<std::mutex> l(m_lock);
        m_answered = cookie == m_cookie;
    }

    // The picture shown after a seek to the time; empty when none comes.
    QByteArray pictureAt(I_FfPreview* preview, double seconds)
    {
        void* cookie = nullptr;
        {
            std::lock_guard<std::mutex> l(m_lock);
            m_cookie = cookie = reinterpret_cast<void*>(++m_seeks);
            m_answered = false;
            m_picture.clear();
        }
        if (!preview->SeekPosWithCookie(seconds, cookie))
            return QByteArray();
        std::unique_lock<std::mutex> l(m_lock);
        m_changed.wait_for(l, std::chrono::seconds(20), [this] { return !m_picture.isEmpty(); });
        return m_picture;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    quintptr m_seeks = 0;
    void* m_cookie = nullptr;
    bool m_answered = false;
    QByteArray m_picture;
};

} // namespace

class TrimStart : public testing::TestWithParam<const char*>
{
};

// The seek before a trim lands near its start in files without an index,
// often past the key frame that start's picture is decoded from; and a
// start between two frames shows the earlier one, also when the later one is
// nearer.
TEST_P(TrimStart, StartsOnThePictureAPlayerShows)
{
    const Source s = source(GetParam());
    ASSERT_FALSE(s.path.isEmpty());
    const Frames frames = decoded(s.path);
    ASSERT_FALSE(frames.pictures.empty());
    const QString dir = TestEnv::newDir("trim-start");
    // 5 s lies in the last group of pictures.
    for (double start : {1.02, 1.03, 5.0}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        const QString out = dir + "/" + s.name + "-" + QString::number(start) + ".mp4";
        expectPlayersPictures(("ufile:" + s.path).toUtf8(), streamOf(s.path, "video"),
                              streamOf(s.path, "audio"), frames, start, out);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, TrimStart, testing::ValuesIn(names()),
                         [](const testing::TestParamInfo<const char*>& p) {
                             std::string name = p.param;
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
                             return name;
                         });

// The picture the preview shows at a time is the one a conversion from that
// time starts on: the one a player shows then. Times between two frames, at
// a frame's time rounded to the millisecond, and before the first picture of
// a source whose sound starts first; at the end the preview holds the last
// picture.
TEST_P(TrimStart, PreviewAndConversionShowThePictureAPlayerShowsAtATime)
{
    const Source s = source(GetParam());
    ASSERT_FALSE(s.path.isEmpty());
    const Frames frames = decoded(s.path);
    ASSERT_GT(frames.times.size(), 100u);
    const QByteArray address = ("ufile:" + s.path).toUtf8();
    const int video = streamOf(s.path, "video");
    const int audio = streamOf(s.path, "audio");

    // Conversions only where they add to what StartsOnThePictureAPlayerShows
    // converts: each costs seconds.
    struct Case
    {
        double at;
        bool converted;
    };
    std::vector<Case> cases = {{0.01, frames.times[0] > 0.01}, {1.02, true}, {1.03, false}};
    cases.push_back({std::round(frames.times[30] * 1000) / 1000, true});
    // A frame whose time lies less than half a millisecond after a whole one.
    for (size_t n = 40; n < 80; ++n) {
        const double fraction = frames.times[n] * 1000 - std::floor(frames.times[n] * 1000);
        if (fraction > 0.05 && fraction < 0.45) {
            cases.push_back({std::floor(frames.times[n] * 1000) / 1000, true});
            break;
        }
    }
    cases.insert(cases.end(), {{5.0, false}, {0, false}, {kSeconds, false}, {kSeconds + 1, false}});

    SeekSink sink;
    EngineModules::PreviewPtr preview = EngineModules::newPreview();
    ASSERT_NE(preview, nullptr);
    auto context = EngineModules::previewContext(&sink, address, kWidth, kHeight);
    CIInput& in = context->input;
    in.videoIdx = video;
    in.audioIdx = audio;
    in.flags = CI_FLAG_VIDEO_INDEX | (audio >= 0 ? CI_FLAG_AUDIO_INDEX : 0);
    in.mediaInfo.width = kWidth;
    in.mediaInfo.height = kHeight;
    in.mediaInfo.duration = kSeconds;
    ASSERT_TRUE(preview->Init(context.get()));
    ASSERT_TRUE(preview->PauseAfterPlay());

    const QString dir = TestEnv::newDir("picture-at-time");
    for (const Case& c : cases) {
        SCOPED_TRACE(s.name.toStdString() + " at " + std::to_string(c.at) + " s");
        const int player = shownAt(frames, c.at);
        const QByteArray shown = sink.pictureAt(preview.get(), c.at);
        ASSERT_FALSE(shown.isEmpty()) << "the preview shows nothing";
        const int previewed = closest(frames, shown, player);
        EXPECT_EQ(previewed, player) << "the preview";
        if (!c.converted)
            continue;
        const std::vector<QByteArray> pictures =
            convertedFrom(address, video, audio, c.at, 0.2, dir + "/" + QString::number(c.at) + ".mp4");
        ASSERT_FALSE(pictures.empty());
        const int converted = closest(frames, pictures[0], player);
        EXPECT_EQ(converted, player) << "the conversion";
        EXPECT_EQ(previewed, converted) << "preview and conversion";
    }
    preview->Stop();
}

// MPEG program and transport streams read from a seek: at times just before,
// at and just after frame boundaries, the preview and a conversion from
// there start on the picture a player shows then. The ffmpeg program, left
// to its own timing, took packets decoded from before the start for a jump
// in the stream's times and moved a program stream's frames by half a frame.
TEST(TrimStartNearAFrame, PreviewAndConversionAgreeAroundFrameBoundaries)
{
    for (const char* name : {"ffmpeg-ps-mpeg2", "gstreamer-ps-h264", "ffmpeg-ts-mpeg2"}) {
        const Source s = source(name);
        ASSERT_FALSE(s.path.isEmpty()) << name;
        const Frames frames = decoded(s.path);
        ASSERT_GT(frames.times.size(), 100u) << name;
        const QByteArray address = ("ufile:" + s.path).toUtf8();
        const int video = streamOf(s.path, "video");
        // Between two key frames, and just before one.
        const std::vector<double> starts = aroundFrames(frames, {40, 74});

        SeekSink sink;
        EngineModules::PreviewPtr preview = EngineModules::newPreview();
        ASSERT_NE(preview, nullptr);
        auto context = EngineModules::previewContext(&sink, address, kWidth, kHeight);
        context->input.videoIdx = video;
        context->input.flags = CI_FLAG_VIDEO_INDEX;
        context->input.mediaInfo.width = kWidth;
        context->input.mediaInfo.height = kHeight;
        context->input.mediaInfo.duration = kSeconds;
        ASSERT_TRUE(preview->Init(context.get()));
        ASSERT_TRUE(preview->PauseAfterPlay());
        std::vector<int> previewed;
        for (double at : starts) {
            const QByteArray shown = sink.pictureAt(preview.get(), at);
            ASSERT_FALSE(shown.isEmpty()) << name << " at " << at << " s: the preview shows nothing";
            previewed.push_back(closest(frames, shown, shownAt(frames, at)));
        }
        preview->Stop();

        const std::vector<QByteArray> firsts =
            partsFrom(address, video, starts, TestEnv::newDir("trim-near-a-frame") + "/" + name + ".mp4");
        ASSERT_EQ(firsts.size(), starts.size()) << name;
        for (size_t k = 0; k < starts.size(); ++k) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(starts[k]) + " s");
            const int player = shownAt(frames, starts[k]);
            EXPECT_EQ(previewed[k], player) << "the preview";
            EXPECT_EQ(closest(frames, firsts[k], player), player) << "the conversion";
        }
    }
}

// A DVD title is read through a pipe from its start and cut in the graph.
TEST(TrimStartOfADvd, ATitleStartsOnThePictureAPlayerShows)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    const std::string title = "udvd:" + QFile::encodeName(dvd).toStdString() + "/1";
    AVFormatContext* ctx = nullptr;
    ASSERT_EQ(ffx_open_input(&ctx, title.c_str(), nullptr), 0);
    avformat_find_stream_info(ctx, nullptr);
    const int video = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ffx_close_input(&ctx);
    ASSERT_GE(video, 0);
    // Title 1 opens the title set's first file; title 2 follows it there,
    // its times from 0 again.
    Frames frames = decoded(dvd + "/VIDEO_TS/VTS_01_1.VOB");
    size_t title1 = 1;
    while (title1 < frames.times.size() && frames.times[title1] > frames.times[title1 - 1])
        ++title1;
    ASSERT_GT(title1, 40u);
    frames.times.resize(title1);
    frames.pictures.resize(title1);
    const QString dir = TestEnv::newDir("trim-start-dvd");
    for (double start : {0.62, 1.03}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        expectPlayersPictures(QByteArray::fromStdString(title), video, audio, frames, start,
                              dir + "/" + QString::number(start) + ".mp4");
    }
    // Read from its start, a title keeps its frames' times at frame
    // boundaries too.
    const std::vector<double> starts = aroundFrames(frames, {20, 33});
    const std::vector<QByteArray> firsts =
        partsFrom(QByteArray::fromStdString(title), video, starts, dir + "/near-frames.mp4");
    ASSERT_EQ(firsts.size(), starts.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        const int player = shownAt(frames, starts[k]);
        EXPECT_EQ(closest(frames, firsts[k], player), player) << "from " << starts[k] << " s";
    }
}
