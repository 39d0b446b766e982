#include "BdmvFixture.h"
#include "ConversionFixtures.h"
#include "MediaFixtures.h"
#include "QFFConverterWrapper.h"
#include "SanitizerBuild.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include "ffxinput.h"

#include <cstring>
#include <memory>
#include <set>

#if defined(VC_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

// What the engines do with "ubd:<disc>/<playlist number>" and
// "ubf:<disc>/<stream file number>": libavformat's bluray protocol with its
// playlist option, and the stream file opened as it is.
namespace {

struct Opened
{
    int rc = -1;
    std::set<int> ids;
    double seconds = 0;
};

Opened openWithLibavformat(const QString& url, const char* playlist)
{
    Opened result;
    AVDictionary* options = nullptr;
    if (playlist)
        av_dict_set(&options, "playlist", playlist, 0);
    AVFormatContext* ctx = nullptr;
    result.rc = avformat_open_input(&ctx, url.toUtf8().constData(), nullptr, &options);
    av_dict_free(&options);
    if (result.rc < 0)
        return result;
    result.rc = avformat_find_stream_info(ctx, nullptr);
    for (unsigned i = 0; i < ctx->nb_streams; ++i)
        result.ids.insert(ctx->streams[i]->id);
    if (ctx->duration != AV_NOPTS_VALUE)
        result.seconds = double(ctx->duration) / AV_TIME_BASE;
    avformat_close_input(&ctx);
    return result;
}

// libavformat's bluray protocol only opens discs with a playlist of three
// minutes or more, so this disc's clip lasts a little longer.
class BlurayAddress : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_disc = TestEnv::newDir("bdaddress") + "/Movie é";
        s_made = BdmvFixture::make(s_disc, 181.0);
    }

    void SetUp() override { ASSERT_TRUE(s_made); }

    static QString s_disc;
    static bool s_made;
};

QString BlurayAddress::s_disc;
bool BlurayAddress::s_made = false;

} // namespace

TEST_F(BlurayAddress, LibavformatOpensAPlaylistAndAStreamFile)
{
    const Opened playlist = openWithLibavformat("bluray:" + s_disc, "800");
    ASSERT_GE(playlist.rc, 0);
    EXPECT_EQ(playlist.ids.count(0x1011), 1u);
    EXPECT_EQ(playlist.ids.count(0x1100), 1u);
    // Both clips restart their timestamps, which the demuxer's estimate does
    // not see: a playlist's length is the disc's, not the probe's.
    EXPECT_GE(playlist.seconds, 179.0);

    const Opened other = openWithLibavformat("bluray:" + s_disc, "1");
    ASSERT_GE(other.rc, 0);
    EXPECT_EQ(other.ids, (std::set<int>{0x1011, 0x1100}));
    EXPECT_NEAR(other.seconds, 181.0, 2.0);

    const Opened file = openWithLibavformat(s_disc + "/BDMV/STREAM/00012.m2ts", nullptr);
    ASSERT_GE(file.rc, 0);
    EXPECT_EQ(file.ids, (std::set<int>{0x1011, 0x1100}));
    EXPECT_NEAR(file.seconds, 181.0, 2.0);
}

TEST_F(BlurayAddress, TheFfmpegProgramReadsAPlaylist)
{
    QString out;
    ASSERT_EQ(TestEnv::run(VC_FFMPEG_PROGRAM,
                           {"-hide_banner", "-loglevel", "error", "-playlist", "800", "-i",
                            "bluray:" + s_disc, "-t", "1", "-map", "0:v", "-map", "0:a", "-f", "null", "-"},
                           &out),
              0)
        << out.toStdString();
}

TEST_F(BlurayAddress, TheConversionEngineReadsALongPlaylistThroughTheProtocol)
{
    const QString dir = TestEnv::newDir("bdaddress-convert");
    QDir(dir).mkpath("presets/ffpresets");
    const QByteArray address = "ubd:" + QFile::encodeName(s_disc) + "/1";
    ASSERT_LT(size_t(address.size()), sizeof(CIInput::file));
    auto in = ConversionFixtures::input(address, 181);
    in->flags |= CI_FLAG_TRIM;
    in->trimLength = 1;
    const QString path = dir + "/playlist.mp4";
    const COOutput out = ConversionFixtures::mp4Output(path, "mpeg4", 160, 120, 200000, 64000);

    QFFConverterWrapper w;
    ASSERT_TRUE(w.Init(dir + "/presets", false, QSize(160, 120), 2));
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_FALSE(stopped[0][0].toBool());
    EXPECT_NEAR(MediaFixtures::durationOf(path), 1.0, 0.2)
        << QJsonDocument(MediaFixtures::probe(path)).toJson().toStdString();
}

// The bluray protocol keeps the disc it opened when it refuses one, so the
// engines' opening asks libbluray first: it answers as the protocol does, for
// each playlist of a long disc and a short one, and loses nothing.
TEST_F(BlurayAddress, TheEnginesOpenADiscAsTheProtocolDoesAndLoseNothing)
{
    const QString shortDisc = TestEnv::newDir("bdaddress-short") + "/Short";
    ASSERT_TRUE(BdmvFixture::make(shortDisc, 2.0));
    const QString noDisc = TestEnv::newDir("bdaddress-none");
    const struct
    {
        QString disc;
        const char* playlist;
        bool opens;
    } cases[] = {
        {s_disc, "800", true},       {s_disc, "1", true},      {s_disc, nullptr, true},
        {s_disc, "99", false},       {s_disc, "5", false},     {shortDisc, "800", false},
        {shortDisc, nullptr, false}, {noDisc, nullptr, false},
    };
    for (const auto& c : cases) {
        const QByteArray url = "bluray:" + c.disc.toUtf8();
        SCOPED_TRACE(url.toStdString() + " playlist " + (c.playlist ? c.playlist : "none"));
        Opened protocol;
        {
#if defined(VC_SANITIZED)
            // The protocol's own loss, which the engines no longer meet.
            __lsan::ScopedDisabler libraryLoss;
#endif
            protocol = openWithLibavformat("bluray:" + c.disc, c.playlist);
        }
        EXPECT_EQ(protocol.rc >= 0, c.opens) << "the protocol answers otherwise than this case says";

        AVDictionary* options = nullptr;
        if (c.playlist)
            av_dict_set(&options, "playlist", c.playlist, 0);
        AVFormatContext* ctx = nullptr;
        const int rc = ffx_open_input(&ctx, url.constData(), &options);
        av_dict_free(&options);
        EXPECT_EQ(rc >= 0, c.opens);
        if (!c.opens) {
            EXPECT_EQ(rc, protocol.rc);
        }
        ffx_close_input(&ctx);
#if defined(VC_SANITIZED)
        EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the opening lost memory (report above)";
#endif
    }
}
