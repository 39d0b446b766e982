#include "ConversionFixtures.h"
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
#include <cstring>

using namespace KeyFrameSources;

namespace {

// The first pictures of a conversion's output, as rgb24.
std::vector<QByteArray> firstPictures(const QString& path, int count)
{
    const QString raw = path + ".rgb";
    std::vector<QByteArray> pictures;
    if (!MediaFixtures::ffmpeg({"-i", path, "-frames:v", QString::number(count), "-s",
                                QString("%1x%2").arg(kWidth).arg(kHeight), "-f", "rawvideo", "-pix_fmt",
                                "rgb24", raw}))
        return pictures;
    QFile f(raw);
    const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const int bytes = kWidth * kHeight * 3;
    for (int at = 0; at + bytes <= all.size(); at += bytes)
        pictures.push_back(all.mid(at, bytes));
    return pictures;
}

int streamOf(const QString& path, const char* type)
{
    const QJsonObject s = MediaFixtures::firstStream(path, type);
    return s.isEmpty() ? -1 : s.value("index").toInt();
}

// Converts the part from `start` on through the conversion module, and
// checks that each of the output's first pictures is the one a player shows
// of the source at its time.
void expectPlayersPictures(const QByteArray& address, int video, int audio, const Frames& frames,
                           double start, const QString& out)
{
    auto in = ConversionFixtures::input(address, kSeconds, kWidth, kHeight, video, audio);
    in->flags |= CI_FLAG_TRIM;
    in->trimStart = start;
    in->trimLength = 0.5;
    const COOutput o = ConversionFixtures::mp4Output(out, "mpeg4", kWidth, kHeight, 4000000, 96000);
    EngineModules::ConverterPtr conv = EngineModules::newConverter();
    ASSERT_NE(conv, nullptr);
    CI_Context ctx{};
    const QString presets = TestEnv::newDir("trim-start-presets");
    strcpy(ctx.presetFolder, presets.toUtf8().constData());
    ASSERT_TRUE(conv->Init(&ctx));
    ASSERT_TRUE(conv->AddTask(&o, in.get()));
    ASSERT_TRUE(conv->Start());
    ASSERT_EQ(EngineModules::runToEnd(conv.get()), FF_PROGRESS_DONE);
    EXPECT_NEAR(MediaFixtures::durationOf(out), 0.5, 0.1);
    const std::vector<QByteArray> pictures = firstPictures(out, 3);
    ASSERT_EQ(pictures.size(), 3u);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int shown = shownAt(frames, start + k / 25.0);
        EXPECT_EQ(closest(frames, pictures[k], shown), shown) << "picture " << k << " of the output";
    }
}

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
}
