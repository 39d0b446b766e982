/*
 * Runs the bridge against the built libbluscan.so, reading a small disc that is generated once for
 * the suite. Most checks go through QFFBDInfoWrapper, as the program's own calls would; the last
 * test resolves the library's functions itself, to hand it stale handles and to watch its cache.
 * The tests share the generated disc, so one that has to damage a disc works on a copy.
 */
#include "bluscan.h"
#include "BdmvFixture.h"
#include "QFFBDInfoWrapper.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using StreamInfo = QFFBDInfoWrapper::StreamInfo_s;

std::string text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// What one stream should report; its place in the list is the index it is asked for by.
struct Expected
{
    int pid;
    const char* codec;
    const char* language;
};

class Bluscan : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_disc = TestEnv::newDir("bluray") + "/Disc é";
        // The result is kept so that SetUp can fail every test when the disc could not be made.
        s_made = BdmvFixture::make(s_disc, 2.0);
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_made);
        // The loaded library is state shared by all bridges, so each test loads the one it needs
        // instead of relying on what ran before.
        ASSERT_TRUE(QFFBDInfoWrapper::loadLibrary(QString(VC_BIN_DIR) + "/libbluscan.so"));
    }

    // Asks for the count first, since the bridge accepts stream indexes only after that. A failed
    // ASSERT here leaves this helper alone; the calling test goes on.
    static void expectStreams(QFFBDInfoWrapper& bd, void* playlist, bool audio,
                              const std::vector<Expected>& streams)
    {
        const int count =
            audio ? bd.getPlaylistAudioStreamCount(playlist) : bd.getPlaylistSubtitleStreamCount(playlist);
        ASSERT_EQ(count, int(streams.size()));
        for (int i = 0; i < count; ++i) {
            StreamInfo info;
            // Zeroed because the bridge leaves a subtitle's codec field untouched: it then reads
            // as "", which is what the expected lists give.
            std::memset(&info, 0, sizeof info);
            ASSERT_TRUE(audio ? bd.getPlaylistAudioStreamInfo(playlist, i, &info)
                              : bd.getPlaylistSubtitleStreamInfo(playlist, i, &info));
            EXPECT_EQ(info.pid, streams[size_t(i)].pid);
            EXPECT_EQ(text(info.codec, 32), streams[size_t(i)].codec);
            EXPECT_EQ(text(info.language, 12), streams[size_t(i)].language);
        }
    }

    static QString s_disc;
    static bool s_made;
};

QString Bluscan::s_disc;
bool Bluscan::s_made = false;

} // namespace

TEST_F(Bluscan, ReadsThePlaylistsOfAGeneratedDisc)
{
    QFFBDInfoWrapper bd;
    ASSERT_TRUE(bd.openBDDisc(s_disc));
    ASSERT_EQ(bd.getPlaylistCount(), 3);
    EXPECT_EQ(bd.getPlaylistID(0), "00001.mpls");
    // This playlist is listed although it cannot be opened below: being listed does not mean that
    // it can be read.
    EXPECT_EQ(bd.getPlaylistID(1), "00099.mpls");
    EXPECT_EQ(bd.getPlaylistID(2), "00800.mpls");

    // Starts as a non-null address, so the null found afterwards must come from the failed open.
    void* broken = &bd;
    EXPECT_FALSE(bd.openPlaylist("00099.mpls", broken));
    EXPECT_EQ(broken, nullptr);
    for (const char* bad : {"00002.mpls", "../00800.mpls", "800800.mpls", ""}) {
        void* p = nullptr;
        EXPECT_FALSE(bd.openPlaylist(bad, p)) << bad;
    }

    void* main = nullptr;
    ASSERT_TRUE(bd.openPlaylist("00800.mpls", main));
    // Two clips of 2 s each, added up.
    EXPECT_DOUBLE_EQ(bd.getPlaylistDuration(main), 4.0);
    EXPECT_FALSE(bd.getPlaylistHas3D(main));
    ASSERT_EQ(bd.getPlaylistClipCount(main), 2);
    EXPECT_EQ(bd.getPlaylistClipId(main, 0), "00012");
    EXPECT_EQ(bd.getPlaylistClipId(main, 1), "00013");
    EXPECT_EQ(bd.getPlaylistVideoStreamCount(main), 1);
    expectStreams(bd, main, true, {{0x1100, "AC3", "eng"}, {0x1101, "DTSHD_MASTER", "fra"}});
    expectStreams(bd, main, false, {{0x1200, "", "deu"}});

    void* stereo = nullptr;
    ASSERT_TRUE(bd.openPlaylist("1", stereo)); // the number alone names it too
    EXPECT_TRUE(bd.getPlaylistHas3D(stereo));
    EXPECT_DOUBLE_EQ(bd.getPlaylistDuration(stereo), 2.0);
    expectStreams(bd, stereo, true, {{0x1100, "LPCM", "jpn"}});
    EXPECT_EQ(bd.getPlaylistSubtitleStreamCount(stereo), 0);
    bd.closePlaylist(main);
    bd.closePlaylist(stereo);
}

TEST_F(Bluscan, ReadsStreamFilesThroughTheirClipInformation)
{
    QFFBDInfoWrapper bd;
    ASSERT_TRUE(bd.openBDFile(s_disc, "00012.m2ts"));
    EXPECT_EQ(bd.getBDFileVideoStreamCount(), 1);
    ASSERT_EQ(bd.getBDFileAudioStreamCount(), 2);
    ASSERT_EQ(bd.getBDFileSubtitleStreamCount(), 1); // interactive graphics are not subtitles
    StreamInfo info;
    std::memset(&info, 0, sizeof info);
    ASSERT_TRUE(bd.getBDFileAudioStreamInfo(1, &info));
    EXPECT_EQ(info.pid, 0x1101);
    EXPECT_EQ(text(info.codec, 32), "DTSHD_MASTER");
    EXPECT_EQ(text(info.language, 12), "fra");
    ASSERT_TRUE(bd.getBDFileSubtitleStreamInfo(0, &info));
    EXPECT_EQ(info.pid, 0x1200);
    EXPECT_EQ(text(info.language, 12), "deu");

    // The extension may be in capitals, but the five digits must be complete: 12.m2ts is refused
    // below, though 00012.m2ts exists.
    EXPECT_TRUE(bd.openBDFile(s_disc, "00013.M2TS"));
    for (const char* bad : {"00014.m2ts", "../00012.m2ts", "00012.clpi", "12.m2ts", ""})
        EXPECT_FALSE(bd.openBDFile(s_disc, bad)) << bad;
    // The last open failed, and 00013.M2TS, open before the loop, no longer answers either.
    EXPECT_EQ(bd.getBDFileAudioStreamCount(), 0);
}

TEST_F(Bluscan, RefusesWhatIsNotADisc)
{
    const QString notDisc = TestEnv::newDir("notdisc");
    QDir().mkpath(notDisc + "/BDMV/PLAYLIST");
    QFile index(notDisc + "/BDMV/index.bdmv");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The folders and the first bytes look like a disc's, so the refusal has to come from reading
    // the index further.
    index.write("INDX0200 and then nothing sensible");
    index.close();

    QFFBDInfoWrapper bd;
    for (const QString& path : {QString(), TestEnv::runDir() + "/missing", TestEnv::newDir("empty"), notDisc,
                                s_disc + "/BDMV/index.bdmv"}) {
        EXPECT_FALSE(bd.openBDDisc(path)) << path.toStdString();
        EXPECT_EQ(bd.getPlaylistCount(), 0);
    }
    // Cut at the NUL, this path would name the real disc.
    EXPECT_FALSE(bd.openBDDisc(s_disc + QChar(0) + "x"));
    EXPECT_TRUE(bd.openBDDisc(s_disc + "/"));
}

// Handles outlive nothing: a playlist left open goes with its disc, and
// stale handles are refused rather than followed.
TEST_F(Bluscan, LibraryRefusesStaleHandlesAndKeepsItsCache)
{
    QLibrary lib(QString(VC_BIN_DIR) + "/libbluscan.so");
    // The types are taken from the declarations in bluscan.h, so a changed signature there reaches
    // these casts; decltype does not call or link the function.
    auto open = reinterpret_cast<decltype(&BDInfoOpen)>(lib.resolve("BDInfoOpen"));
    auto close = reinterpret_cast<decltype(&BDInfoClose)>(lib.resolve("BDInfoClose"));
    auto openPlaylist = reinterpret_cast<decltype(&BDPlaylistOpen)>(lib.resolve("BDPlaylistOpen"));
    auto closePlaylist = reinterpret_cast<decltype(&BDPlaylistClose)>(lib.resolve("BDPlaylistClose"));
    auto duration = reinterpret_cast<decltype(&BDPlaylistDuration)>(lib.resolve("BDPlaylistDuration"));
    auto stream = reinterpret_cast<decltype(&BDPlaylistStream)>(lib.resolve("BDPlaylistStream"));
    auto cacheInit = reinterpret_cast<decltype(&BDCacheInit)>(lib.resolve("BDCacheInit"));
    auto cacheReset = reinterpret_cast<decltype(&BDCacheReset)>(lib.resolve("BDCacheReset"));
    ASSERT_TRUE(open && close && openPlaylist && closePlaylist && duration && stream && cacheInit &&
                cacheReset);

    const QByteArray path = QFile::encodeName(s_disc);
    void* disc = open(path.constData());
    ASSERT_NE(disc, nullptr);
    void* playlist = openPlaylist(disc, "00800.mpls");
    ASSERT_NE(playlist, nullptr);
    // 4 s at 45000 ticks a second.
    EXPECT_EQ(duration(playlist), 180000u);
    BluscanStream s;
    // The playlist has two audio streams, so index 2 is the first past the end.
    EXPECT_EQ(stream(playlist, BLUSCAN_KIND_AUDIO, 2, &s), -1);
    EXPECT_EQ(stream(playlist, 3, 0, &s), -1);
    EXPECT_EQ(stream(playlist, BLUSCAN_KIND_AUDIO, 0, nullptr), -1);
    // Closing the disc takes its open playlist along. The old handle then gives 0, and closing
    // either handle again must do nothing.
    close(disc);
    EXPECT_EQ(duration(playlist), 0u);
    closePlaylist(playlist);
    close(disc);
    // An address the library did not hand out must be recognised as such, not read as a playlist.
    int notAHandle = 0;
    EXPECT_EQ(duration(&notAHandle), 0u);

    // With the cache on, a playlist read once is not read again until a reset.
    const QString copy = TestEnv::newDir("cached") + "/Disc";
    // A playlist file is deleted below, which would spoil the suite's shared disc.
    ASSERT_TRUE(TestEnv::run("cp", {"-r", s_disc, copy}) == 0);
    EXPECT_EQ(cacheInit(1), 1);
    const QByteArray copyPath = QFile::encodeName(copy);
    disc = open(copyPath.constData());
    ASSERT_NE(disc, nullptr);
    closePlaylist(openPlaylist(disc, "00001.mpls"));
    ASSERT_TRUE(QFile::remove(copy + "/BDMV/PLAYLIST/00001.mpls"));
    // The file is gone by now, so only the cache can supply this playlist; after the reset the
    // same call has to fail.
    playlist = openPlaylist(disc, "00001.mpls");
    EXPECT_NE(playlist, nullptr);
    closePlaylist(playlist);
    cacheReset();
    EXPECT_EQ(openPlaylist(disc, "00001.mpls"), nullptr);
    close(disc);
}
