/*
 * Opens DVD and Blu-ray addresses through file_info and through TcProbe::Open, and compares the
 * lengths, stream ids and input sources that come back with what the fixtures were made to hold.
 * The DVD tests ask DvdFixture for its folder, while the Blu-ray tests share one disc that is made
 * before the first of them runs. TcProbe::Open fills a TcInputSource, which either names a URL the
 * program opens itself or an address whose bytes are fed to its standard input.
 */
#include "BdmvFixture.h"
#include "DvdFixture.h"
#include "TcProbe.h"
#include "TestEnv.h"
#include "bdclips.h"
#include "dvdinfo.h"
#include "playcore.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

extern "C" {
#include <libavutil/error.h>
}
#include <string>

// The disc addresses as both engines open them: playcore's file_info, and
// how the conversion engine hands them to the ffmpeg program.
namespace {

// The unit of the Blu-ray expectations: one clip lasts 1.5 s, and playlist 800 plays two of them,
// so 3.0 s.
const double kClipSeconds = 1.5;

struct Probed
{
    int rc = -1;
    std::unique_ptr<AVFileMediaInfo> info{new AVFileMediaInfo()};
};

Probed probe(const std::string& address)
{
    Probed p;
    p.rc = file_info(address.c_str(), p.info.get(), nullptr);
    return p;
}

// The check is an EXPECT because a fatal gtest assertion can't be used in a function that returns
// a value; after a failure the caller goes on with an empty path.
std::string dvd()
{
    const QString f = DvdFixture::folder();
    EXPECT_FALSE(f.isEmpty()) << "the DVD fixture could not be made";
    return QFile::encodeName(f).toStdString();
}

class BlurayDisc : public testing::Test
{
protected:
    // Runs once for the suite, so the outcome is kept in a static and SetUp turns a failure into
    // one for each test.
    static void SetUpTestSuite()
    {
        // The space, the quotes and the accented letter are there to try the encoding of the path
        // and its quoting in the clip list.
        s_disc = QFile::encodeName(TestEnv::newDir("engine-bd") + "/Disc 'é'").toStdString();
        s_made = BdmvFixture::make(QFile::decodeName(s_disc.c_str()), kClipSeconds);
    }
    void SetUp() override { ASSERT_TRUE(s_made); }

    static std::string s_disc;
    static bool s_made;
};
std::string BlurayDisc::s_disc;
bool BlurayDisc::s_made = false;

} // namespace

TEST(DvdAddress, PlaycoreReportsTheIfoTimesAndTheDvdStreamIds)
{
    const int handle = dvdinfo_load_dvd(dvd().c_str());
    ASSERT_NE(handle, 0);
    ASSERT_TRUE(dvdinfo_load_ifo(handle, 1));
    dvd_audio_info_s audio{};
    ASSERT_TRUE(dvdinfo_get_audio_stream_info(handle, 1, 0, &audio));
    const double title1 = dvdinfo_get_title_time(handle, 0);
    // Titles and chapters are indexed from 0 here but numbered from 1 in an address, so (1, 1) is
    // the chapter that "/2:2" names.
    const double chapter2 = dvdinfo_get_title_part_time(handle, 1, 1);
    dvdinfo_unload_dvd(handle);
    EXPECT_NEAR(title1, DvdFixture::kTitle1Seconds, 0.1);

    double title2 = 0;
    for (double c : DvdFixture::kTitle2Chapters)
        title2 += c;
    const struct
    {
        std::string address;
        double seconds;
    } cases[] = {
        {"udvd:" + dvd() + "/1", DvdFixture::kTitle1Seconds},
        {"udvd:" + dvd() + "/2", title2},
        {"udvd:" + dvd() + "/2:2", DvdFixture::kTitle2Chapters[1]},
        {"dvd:" + dvd() + "/2:3", DvdFixture::kTitle2Chapters[2]},
    };
    for (const auto& c : cases) {
        const Probed p = probe(c.address);
        ASSERT_EQ(p.rc, 0) << c.address;
        EXPECT_NEAR(p.info->duration, c.seconds, 0.1) << c.address;
        EXPECT_EQ(p.info->videoCount, 1) << c.address;
        EXPECT_GT(p.info->width, 0) << c.address;
        ASSERT_GE(p.info->audioCount, 1) << c.address;
        EXPECT_EQ(p.info->audio[0].id, audio.streamId) << c.address;
    }
    EXPECT_NEAR(probe("udvd:" + dvd() + "/2:2").info->duration, chapter2, 0.1);
    // A title and a chapter beyond the disc's, an address without a title, and a disc that isn't
    // there.
    for (const std::string& bad : {"udvd:" + dvd() + "/9", "udvd:" + dvd() + "/2:7", "udvd:" + dvd(),
                                   std::string("udvd:/no/such/disc/1")})
        EXPECT_NE(probe(bad).rc, 0) << bad;
}

TEST(DvdAddress, TheConversionProgramReadsATitleFromItsStandardInput)
{
    TcInputSource source;
    TcFileInfo info;
    std::string error;
    ASSERT_TRUE(TcProbe::Open("udvd:" + dvd() + "/2:2", &source, &info, &error)) << error;
    // The program doesn't know udvd: addresses, so it reads a plain MPEG stream from its standard
    // input and feedAddress keeps what to send there; path stays empty as there is no file to
    // name.
    EXPECT_EQ(source.options, (std::vector<std::string>{"-f", "mpeg"}));
    EXPECT_EQ(source.url, "pipe:0");
    EXPECT_EQ(source.feedAddress, "udvd:" + dvd() + "/2:2");
    EXPECT_TRUE(source.path.empty());
    EXPECT_NEAR(info.duration, DvdFixture::kTitle2Chapters[1], 0.1);
    ASSERT_FALSE(info.streams.empty());

    // A dvd: address comes back in the udvd: form. The source is used again, so this also shows
    // that Open replaces the earlier feed address.
    ASSERT_TRUE(TcProbe::Open("dvd:" + dvd() + "/1", &source, &info, &error)) << error;
    EXPECT_EQ(source.feedAddress, "udvd:" + dvd() + "/1");
    EXPECT_FALSE(TcProbe::Open("udvd:" + dvd() + "/x", &source, &info, &error));
    EXPECT_NE(error.find("udvd:"), std::string::npos) << error;
}

TEST_F(BlurayDisc, PlaycoreProbesAStreamFileAndAPlaylist)
{
    const Probed file = probe("ubf:" + s_disc + "/12");
    ASSERT_EQ(file.rc, 0);
    EXPECT_NEAR(file.info->duration, kClipSeconds, 0.2);
    EXPECT_EQ(file.info->videoId, 0x1011);
    ASSERT_GE(file.info->audioCount, 1);
    EXPECT_EQ(file.info->audio[0].id, 0x1100);

    const Probed playlist = probe("ubd:" + s_disc + "/800");
    ASSERT_EQ(playlist.rc, 0);
    EXPECT_NEAR(playlist.info->duration, 2 * kClipSeconds, 0.2);
    EXPECT_EQ(playlist.info->videoId, 0x1011);
    EXPECT_NE(probe("ubd:" + s_disc + "/801").rc, 0);
}

TEST_F(BlurayDisc, AShortPlaylistReachesTheProgramAsItsClipsJoined)
{
    TcInputSource source;
    TcFileInfo info;
    std::string error;
    ASSERT_TRUE(TcProbe::Open("ubd:" + s_disc + "/800", &source, &info, &error)) << error;
    // The concat demuxer refuses paths such as these unless its safe option is 0.
    EXPECT_EQ(source.options, (std::vector<std::string>{"-f", "concat", "-safe", "0"}));
    EXPECT_FALSE(source.fed());
    const std::string prefix = "data:text/plain;base64,";
    ASSERT_EQ(source.url.compare(0, prefix.size(), prefix), 0) << source.url;
    const std::string list =
        QByteArray::fromBase64(QByteArray::fromStdString(source.url.substr(prefix.size()))).toStdString();
    const std::string stream = s_disc + "/BDMV/STREAM/";
    std::string quoted;
    // Inside single quotes a quote can't be escaped, so each one closes the string, adds an
    // escaped quote and opens it again: 'é' becomes '\''é'\''.
    for (char ch : stream)
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    EXPECT_EQ(list, "ffconcat version 1.0\nfile 'file:" + quoted +
                        "00012.m2ts'\nduration 1.500\n"
                        "file 'file:" +
                        quoted + "00013.m2ts'\nduration 1.500\n");
    EXPECT_NEAR(info.duration, 2 * kClipSeconds, 0.01);
    ASSERT_GE(info.streams.size(), 2u);

    // A single stream file needs no list: it goes to the program as a plain file: URL, with its
    // quotes left as they are.
    ASSERT_TRUE(TcProbe::Open("ubf:" + s_disc + "/13", &source, &info, &error)) << error;
    EXPECT_EQ(source.url, "file:" + stream + "00013.m2ts");
    EXPECT_FALSE(source.fed());
    EXPECT_NEAR(info.duration, kClipSeconds, 0.2);

    for (const std::string& bad : {"ubd:" + s_disc + "/801", "ubf:" + s_disc + "/14", "ubd:" + s_disc + "/x1",
                                   std::string("ubd:/no/such/disc/800")})
        EXPECT_FALSE(TcProbe::Open(bad, &source, &info, &error)) << bad;
}

TEST(ClipList, RefusesADiscPathThatWouldBreakTheList)
{
    // The newline would end the list's line and turn the rest of the path into a directive of its
    // own, so the call gives EINVAL and leaves url null.
    char* url = nullptr;
    double seconds = 0;
    EXPECT_EQ(ffx_bluray_clips("/a/b\nfile '/etc", 800, &url, &seconds), AVERROR(EINVAL));
    EXPECT_EQ(url, nullptr);
    EXPECT_LT(ffx_bluray_seconds("/no/such/disc", 800), 0);
}
