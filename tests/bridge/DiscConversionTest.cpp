/*
 * Runs whole conversions and measures the MP4 files they write. A test builds an address with a
 * udvd:, ubf: or ubd: prefix, probes stream indexes, packs both into a CIInput and hands it to a
 * QFFConverterWrapper, then waits for convertStopped and compares the duration within a tolerance.
 * The suite's folder, with the presets and the Blu-ray fixture, is made once and shared, so the
 * tests write their results under different names.
 */
#include "BdmvFixture.h"
#include "ConversionFixtures.h"
#include "DvdFixture.h"
#include "MediaFixtures.h"
#include "QFFConverterWrapper.h"
#include "TestEnv.h"
#include "ffxinput.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>
#include <memory>
#include <vector>

// Disc addresses converted by the conversion engine through the bridge: a
// DVD chapter fed to the program, a Blu-ray stream file, and a playlist too
// short for libavformat's bluray protocol, joined from its clips.
namespace {

const double kClipSeconds = 1.5;

// Stays at -1 when the input cannot be opened or probed. av_find_best_stream also answers with a
// negative code when there is no such stream, so callers test for >= 0.
struct Indexes
{
    int video = -1;
    int audio = -1;
};

Indexes indexesOf(const std::string& url)
{
    Indexes ix;
    AVFormatContext* ctx = nullptr;
    // The order matters: the streams are probed only once opening has succeeded and ctx is set.
    if (ffx_open_input(&ctx, url.c_str(), nullptr) == 0 && avformat_find_stream_info(ctx, nullptr) >= 0) {
        ix.video = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        ix.audio = av_find_best_stream(ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    }
    ffx_close_input(&ctx);
    return ix;
}

std::unique_ptr<CIInput> discInput(const std::string& address, const Indexes& ix, double seconds)
{
    // Strictly less, because the address needs room for its terminating zero in the fixed-size
    // field.
    EXPECT_LT(address.size(), sizeof(CIInput::file));
    return ConversionFixtures::input(QByteArray::fromStdString(address), seconds, 352, 288, ix.video,
                                     ix.audio);
}

COOutput mpeg4Output(const QString& path)
{
    return ConversionFixtures::mp4Output(path, "mpeg4", 176, 144, 300000, 64000);
}

class DiscConversion : public testing::Test
{
protected:
    // A failed Blu-ray fixture is only remembered in s_bdMade, so the DVD tests can still run; the
    // Blu-ray test asserts it.
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("bridge-disc");
        QDir(s_dir).mkpath("presets/testlog");
        QDir(s_dir).mkpath("presets/ffpresets");
        // The space, quotes and accented letter make the addresses carry characters that careless
        // quoting or encoding would break.
        s_disc = s_dir + "/Blu-ray 'é'";
        s_bdMade = BdmvFixture::make(s_disc, kClipSeconds);
    }

    // Converts one input; false when the run failed.
    bool convert(CIInput* in, const QString& path)
    {
        QFFConverterWrapper w;
        if (!w.Init(s_dir + "/presets", false, QSize(160, 120), 2))
            return false;
        const COOutput out = mpeg4Output(path);
        if (!w.AddTask(&out, in))
            return false;
        // The spy has to exist before Start(), or an early convertStopped would go unrecorded.
        // wait() runs an event loop until the signal comes or the limit passes.
        QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
        if (!w.Start() || !stopped.wait(TestEnv::kStateLimit))
            return false;
        // The signal's first argument is true when the run failed, hence the negation.
        return !stopped[0][0].toBool();
    }

    static QString s_dir;
    static QString s_disc;
    static bool s_bdMade;
};
QString DiscConversion::s_dir;
QString DiscConversion::s_disc;
bool DiscConversion::s_bdMade = false;

} // namespace

TEST_F(DiscConversion, ADvdChapterConvertsToItsLength)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    // "/2:2" means title 2, chapter 2. Chapters count from 1 in the address but from 0 in
    // kTitle2Chapters, so the expected length is element 1.
    const std::string address = "udvd:" + QFile::encodeName(dvd).toStdString() + "/2:2";
    const Indexes ix = indexesOf(address);
    ASSERT_GE(ix.video, 0);
    ASSERT_GE(ix.audio, 0);
    auto in = discInput(address, ix, DvdFixture::kTitle2Chapters[1]);
    const QString path = s_dir + "/chapter.mp4";
    ASSERT_TRUE(convert(in.get(), path));
    EXPECT_NEAR(MediaFixtures::durationOf(path), DvdFixture::kTitle2Chapters[1], 0.2);
    EXPECT_EQ(MediaFixtures::firstStream(path, "video").value("codec_name").toString(), "mpeg4");
    EXPECT_EQ(MediaFixtures::firstStream(path, "audio").value("codec_name").toString(), "aac");
}

TEST_F(DiscConversion, ATrimmedDvdTitleKeepsOnlyItsPart)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    // Without a chapter after the title number the address covers the whole title.
    const std::string address = "udvd:" + QFile::encodeName(dvd).toStdString() + "/2";
    const Indexes ix = indexesOf(address);
    auto in = discInput(address, ix, 3.8);
    // The trim values apply together with this flag. The part kept runs from 1.0 s to 2.5 s,
    // inside the 3.8 s given as the input's length, so the result should last 1.5 s.
    in->flags |= CI_FLAG_TRIM;
    in->trimStart = 1.0;
    in->trimLength = 1.5;
    const QString path = s_dir + "/trimmed.mp4";
    ASSERT_TRUE(convert(in.get(), path));
    EXPECT_NEAR(MediaFixtures::durationOf(path), 1.5, 0.2);
}

TEST_F(DiscConversion, BlurayStreamFileAndShortPlaylistConvertToTheirLengths)
{
    ASSERT_TRUE(s_bdMade);
    const std::string disc = QFile::encodeName(s_disc).toStdString();
    // The indexes are probed once from the plain stream file and reused for both addresses, which
    // relies on the playlist numbering its streams like the clip.
    const Indexes ix = indexesOf("file:" + disc + "/BDMV/STREAM/00012.m2ts");
    ASSERT_GE(ix.video, 0);
    ASSERT_GE(ix.audio, 0);
    const struct
    {
        std::string address;
        double seconds;
    } cases[] = {
        {"ubf:" + disc + "/12", kClipSeconds},
        {"ubd:" + disc + "/800", 2 * kClipSeconds},
    };
    int n = 0;
    for (const auto& c : cases) {
        auto in = discInput(c.address, ix, c.seconds);
        const QString path = s_dir + "/bd" + QString::number(n++) + ".mp4";
        ASSERT_TRUE(convert(in.get(), path)) << c.address;
        EXPECT_NEAR(MediaFixtures::durationOf(path), c.seconds, 0.2) << c.address;
    }
}

TEST_F(DiscConversion, TwoDvdChaptersMergeIntoOneFile)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    // Ends in a colon so that a chapter number can be appended.
    const std::string title = "udvd:" + QFile::encodeName(dvd).toStdString() + "/2:";
    const Indexes ix = indexesOf(title + "1");
    std::vector<CIInput> inputs(2);
    // The CIInput is copied out of the temporary unique_ptr into the vector, which gives
    // AddMergeTask one contiguous array of two. Chapters 1 and 3 are not neighbours, so a merge
    // that simply read on through the title would give the wrong length.
    inputs[0] = *discInput(title + "1", ix, DvdFixture::kTitle2Chapters[0]);
    inputs[1] = *discInput(title + "3", ix, DvdFixture::kTitle2Chapters[2]);
    QFFConverterWrapper w;
    ASSERT_TRUE(w.Init(s_dir + "/presets", false, QSize(160, 120), 2));
    const QString path = s_dir + "/merged.mp4";
    const COOutput out = mpeg4Output(path);
    ASSERT_TRUE(w.AddMergeTask(&out, 2, inputs.data()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_FALSE(stopped[0][0].toBool());
    EXPECT_NEAR(MediaFixtures::durationOf(path),
                DvdFixture::kTitle2Chapters[0] + DvdFixture::kTitle2Chapters[2], 0.3);
}
