#include "FakeBluscan.h"
#include "QFFBDInfoWrapper.h"
#include "TestEnv.h"

#include <QLibrary>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using StreamInfo = QFFBDInfoWrapper::StreamInfo_s;

// Looks up the fake's two helpers through a second QLibrary on the same path, which shares the
// bridge's copy and so its counters. Gives null when a helper is missing or the bridge refuses the
// library, so callers assert on the result before reading it.
FakeBDStats* loadFake(const char* name)
{
    // Kept loaded for the whole run, so its counters start afresh here.
    const QString path = QString(FAKEBD_DIR) + "/lib" + name + ".so";
    QLibrary lib(path);
    auto get = reinterpret_cast<FakeBDStats* (*)()>(lib.resolve("FakeBDStatsGet"));
    auto reset = reinterpret_cast<void (*)()>(lib.resolve("FakeBDReset"));
    if (!get || !reset)
        return nullptr;
    // The reset has to come before the bridge loads the library: loading itself makes calls, and a
    // test expects to find them counted.
    reset();
    return QFFBDInfoWrapper::loadLibrary(path) ? get() : nullptr;
}

// Sets every byte of the struct, so that even a comparison of the whole struct shows whether a
// call wrote to it.
StreamInfo filled(char c)
{
    StreamInfo info;
    std::memset(&info, c, sizeof info);
    return info;
}

// The length is bounded because a field still full of filler has no terminator: 32 letters x come
// back as a string of 32, without reading into the next member.
std::string field(const char* text, size_t size)
{
    return std::string(text, strnlen(text, size));
}

bool allNul(const char* from, const char* end)
{
    for (; from < end; ++from)
        if (*from)
            return false;
    return true;
}

} // namespace

TEST(BDInfo, ConvertsTicksAndNamesCodecsWithoutTheLibrary)
{
    // The clock runs at 45000 ticks a second, so 90000 ticks are 2 s. The last two rows lie above
    // the signed 32-bit range and would come out negative if the count passed through an int.
    const struct
    {
        quint32 ticks;
        double seconds;
    } ticks[] = {{0, 0.0},
                 {90000, 2.0},
                 {45000u * 7200u, 7200.0},
                 {2147483648u, 2147483648.0 / 45000.0},
                 {0xFFFFFFFFu, 4294967295.0 / 45000.0}};
    for (const auto& t : ticks)
        EXPECT_DOUBLE_EQ(QFFBDInfoWrapper::ticksToSeconds(t.ticks), t.seconds) << t.ticks;

    const char* names[] = {"NONE", "MP3", "LPCM", "AC3", "DTS", "TRUEHD", "AC3PLUS", "DTSHD", "DTSHD_MASTER"};
    for (int code = 0; code < 9; ++code)
        EXPECT_STREQ(QFFBDInfoWrapper::codecName(code), names[code]);
    // Codes just outside 0 to 8 have no name and must give null, which copyStream has to allow for
    // below.
    for (int code : {-1, 9, 1000})
        EXPECT_EQ(QFFBDInfoWrapper::codecName(code), nullptr);

    QFFBDInfoWrapper::LibStream lib;
    std::memset(&lib, 0, sizeof lib);
    lib.pid = 0x1101;
    lib.codec = 8;
    std::memcpy(lib.language, "abcdefghijklmnop", 16); // not terminated

    StreamInfo audio = filled('x');
    QFFBDInfoWrapper::copyStream(lib, true, &audio);
    EXPECT_EQ(audio.pid, 0x1101);
    EXPECT_EQ(field(audio.codec, 32), "DTSHD_MASTER");
    // The name takes 12 bytes, and the other 20 must have changed from x to NUL: the copy pads the
    // whole field, not just one terminator.
    EXPECT_TRUE(allNul(audio.codec + 12, audio.codec + 32));
    EXPECT_EQ(field(audio.language, 12), "abcdefghij");

    // 9 is the first code without a name. The codec field then keeps what the caller had in it,
    // here 32 letters x.
    lib.codec = 9;
    StreamInfo unknown = filled('x');
    QFFBDInfoWrapper::copyStream(lib, true, &unknown);
    EXPECT_EQ(std::string(unknown.codec, 32), std::string(32, 'x'));

    // Code 3 does have a name, AC3, yet with the audio flag false the codec field stays as it was;
    // the language is still copied and cut to ten letters.
    lib.codec = 3;
    StreamInfo subtitle = filled('y');
    QFFBDInfoWrapper::copyStream(lib, false, &subtitle);
    EXPECT_EQ(std::string(subtitle.codec, 32), std::string(32, 'y'));
    EXPECT_EQ(field(subtitle.language, 12), "abcdefghij");
}

TEST(BDInfo, WithoutTheLibraryEveryAnswerIsEmpty)
{
    EXPECT_FALSE(QFFBDInfoWrapper::loadLibrary(TestEnv::runDir() + "/nowhere/libbluscan.so"));
    QFFBDInfoWrapper bd;
    EXPECT_TRUE(QFFBDInfoWrapper::initBDCache(true));
    EXPECT_FALSE(QFFBDInfoWrapper::initBDCache(false));
    QFFBDInfoWrapper::resetBDCache();
    EXPECT_FALSE(bd.openBDDisc(TestEnv::runDir()));
    EXPECT_EQ(bd.getPlaylistCount(), 0);
    EXPECT_EQ(bd.getPlaylistID(0), "");
    // An address that is no playlist. Without a library a failed open leaves the caller's pointer
    // alone, and the calls below must answer without following it.
    void* untouched = &bd;
    EXPECT_FALSE(bd.openPlaylist("00800.mpls", untouched));
    EXPECT_EQ(untouched, &bd);
    bd.closePlaylist(untouched);
    EXPECT_FALSE(bd.getPlaylistHas3D(untouched));
    EXPECT_EQ(bd.getPlaylistDuration(untouched), 0.0);
    EXPECT_EQ(bd.getPlaylistVideoStreamCount(untouched), 0);
    EXPECT_EQ(bd.getPlaylistAudioStreamCount(untouched), 0);
    EXPECT_EQ(bd.getPlaylistSubtitleStreamCount(untouched), 0);
    EXPECT_EQ(bd.getPlaylistClipCount(untouched), 0);
    EXPECT_EQ(bd.getPlaylistClipId(untouched, 0), "");
    StreamInfo info = filled('z');
    EXPECT_FALSE(bd.getPlaylistAudioStreamInfo(untouched, 0, &info));
    EXPECT_FALSE(bd.getPlaylistSubtitleStreamInfo(untouched, 0, &info));
    EXPECT_FALSE(bd.openBDFile(TestEnv::runDir(), "00012.m2ts"));
    EXPECT_EQ(bd.getBDFileVideoStreamCount(), 0);
    EXPECT_EQ(bd.getBDFileAudioStreamCount(), 0);
    EXPECT_EQ(bd.getBDFileSubtitleStreamCount(), 0);
    EXPECT_FALSE(bd.getBDFileAudioStreamInfo(0, &info));
    EXPECT_FALSE(bd.getBDFileSubtitleStreamInfo(0, &info));
    bd.closeBDFile();
    // Compares the whole struct: none of the four refused stream queries may have written a byte.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(&info), sizeof info), std::string(sizeof info, 'z'));
}

TEST(BDInfo, AsksTheLibraryOnlyWithinBounds)
{
    FakeBDStats* stats = loadFake("fakebluscan");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->unicodeArg, 1);
    EXPECT_EQ(stats->cacheInitCalls, 1);
    EXPECT_EQ(stats->cacheInitLast, 1);

    QFFBDInfoWrapper bd;
    EXPECT_EQ(stats->cacheInitCalls, 1); // loaded once, not per bridge
    EXPECT_FALSE(bd.openBDDisc(QString::fromUtf8("/media/nodisc")));
    ASSERT_TRUE(bd.openBDDisc(QString::fromUtf8("/media/Blu-ray é")));
    EXPECT_EQ(bd.getPlaylistID(0), ""); // before the count
    ASSERT_EQ(bd.getPlaylistCount(), 3);
    EXPECT_EQ(bd.getPlaylistID(0), "00800.mpls");
    EXPECT_EQ(bd.getPlaylistID(2), "00002.mpls");
    // The valid indexes are 0 to 2 once the count is known; 3 is the first one past the end.
    for (int i : {-1, 3, 100})
        EXPECT_EQ(bd.getPlaylistID(i), "");

    void* two = nullptr;
    void* huge = nullptr;
    void* stereo = nullptr;
    ASSERT_TRUE(bd.openPlaylist("00800.mpls", two));
    ASSERT_TRUE(bd.openPlaylist("00001.mpls", huge));
    ASSERT_TRUE(bd.openPlaylist("00002.mpls", stereo));
    // With a library loaded, a failed open does overwrite the handle with null, unlike the case
    // without one, so the playlist is opened again below.
    EXPECT_FALSE(bd.openPlaylist("00003.mpls", two));
    EXPECT_EQ(two, nullptr);
    ASSERT_TRUE(bd.openPlaylist("00800.mpls", two));
    EXPECT_DOUBLE_EQ(bd.getPlaylistDuration(two), 2.0);
    // The greatest 32-bit tick count is about 95443.718 s, so this passes only for a count at the
    // very top of the range, read as unsigned.
    EXPECT_GT(bd.getPlaylistDuration(huge), 95443.7);
    EXPECT_EQ(bd.getPlaylistDuration(stereo), 0.0);
    EXPECT_FALSE(bd.getPlaylistHas3D(two));
    EXPECT_TRUE(bd.getPlaylistHas3D(stereo));
    EXPECT_EQ(bd.getPlaylistVideoStreamCount(two), 1);
    EXPECT_EQ(bd.getPlaylistClipCount(two), 2);
    EXPECT_EQ(bd.getPlaylistClipId(two, 0), "00012");
    EXPECT_EQ(bd.getPlaylistClipId(two, 1), ""); // the library gives null
    EXPECT_EQ(bd.getPlaylistClipId(two, 2), "");
    EXPECT_EQ(bd.getPlaylistClipId(two, -1), "");

    const char* names[] = {"NONE", "MP3", "LPCM", "AC3", "DTS", "TRUEHD", "AC3PLUS", "DTSHD", "DTSHD_MASTER"};
    ASSERT_EQ(bd.getPlaylistAudioStreamCount(two), 11);
    // Streams 0 to 8 carry the codec of their own number. Stream 9 has a code without a name, so
    // its codec keeps the filler, and the eleventh, index 10, is left for the failure below.
    for (int i = 0; i < 10; ++i) {
        StreamInfo info = filled('x');
        ASSERT_TRUE(bd.getPlaylistAudioStreamInfo(two, i, &info)) << i;
        EXPECT_EQ(info.pid, 0x1100 + i);
        EXPECT_EQ(field(info.codec, 32), i < 9 ? names[i] : std::string(32, 'x')) << i;
        EXPECT_EQ(field(info.language, 12), i == 1 ? "abcdefghij" : "eng");
    }
    StreamInfo info = filled('x');
    EXPECT_FALSE(bd.getPlaylistAudioStreamInfo(two, 10, &info)); // the library fails
    EXPECT_FALSE(bd.getPlaylistAudioStreamInfo(two, 11, &info));
    EXPECT_FALSE(bd.getPlaylistAudioStreamInfo(two, -1, &info));
    EXPECT_FALSE(bd.getPlaylistAudioStreamInfo(two, 0, nullptr));
    EXPECT_FALSE(bd.getPlaylistAudioStreamInfo(nullptr, 0, &info));

    ASSERT_EQ(bd.getPlaylistSubtitleStreamCount(two), 2);
    StreamInfo subtitle = filled('s');
    ASSERT_TRUE(bd.getPlaylistSubtitleStreamInfo(two, 0, &subtitle));
    EXPECT_EQ(subtitle.pid, 0x1200);
    EXPECT_EQ(field(subtitle.language, 12), "deu");
    EXPECT_EQ(std::string(subtitle.codec, 32), std::string(32, 's'));
    EXPECT_FALSE(bd.getPlaylistSubtitleStreamInfo(two, 2, &subtitle));

    bd.closePlaylist(two);
    bd.closePlaylist(huge);
    bd.closePlaylist(stereo);
    // A false answer could also have come from the library; this counter shows that the bridge
    // turned the bad indexes away itself.
    EXPECT_EQ(stats->badIndexSeen, 0);
}

TEST(BDInfo, ClosesTheDiscAndTheStreamFileItOpened)
{
    FakeBDStats* stats = loadFake("fakebluscan");
    ASSERT_NE(stats, nullptr);
    void* firstDisc = nullptr;
    {
        // The inner scope ends the bridge's life before the last checks, so that they see what its
        // destructor closed.
        QFFBDInfoWrapper bd;
        ASSERT_TRUE(bd.openBDDisc("/media/one"));
        const int closes = stats->discCloses;
        // Opening a second disc must close the first, exactly once; the handle recorded then is
        // compared with the destructor's close at the end.
        ASSERT_TRUE(bd.openBDDisc("/media/two"));
        EXPECT_EQ(stats->discCloses, closes + 1);
        firstDisc = stats->lastClosedDisc;

        StreamInfo info = filled('x');
        EXPECT_FALSE(bd.openBDFile("/media/two", "00099.m2ts"));
        ASSERT_TRUE(bd.openBDFile("/media/two", "00012.m2ts"));
        EXPECT_FALSE(bd.getBDFileAudioStreamInfo(0, &info)); // before the count
        EXPECT_EQ(bd.getBDFileVideoStreamCount(), 1);
        ASSERT_EQ(bd.getBDFileAudioStreamCount(), 11);
        ASSERT_TRUE(bd.getBDFileAudioStreamInfo(8, &info));
        EXPECT_EQ(field(info.codec, 32), "DTSHD_MASTER");
        EXPECT_FALSE(bd.getBDFileSubtitleStreamInfo(0, &info)); // before the count
        ASSERT_EQ(bd.getBDFileSubtitleStreamCount(), 2);
        EXPECT_TRUE(bd.getBDFileSubtitleStreamInfo(1, &info));
        EXPECT_FALSE(bd.getBDFileSubtitleStreamInfo(2, &info));

        const int fileCloses = stats->fileCloses;
        ASSERT_TRUE(bd.openBDFile("/media/two", "00012.m2ts"));
        EXPECT_EQ(stats->fileCloses, fileCloses + 1);
        EXPECT_FALSE(bd.getBDFileAudioStreamInfo(0, &info)); // counts belong to the file closed
        // Cut at the NUL, this name would be that of a valid file, so it must be refused whole.
        // The file open until then is closed even though the new open fails, hence two closes.
        EXPECT_FALSE(bd.openBDFile("/media/two", QString("00012.m2ts") + QChar(0) + "x"));
        EXPECT_EQ(stats->fileCloses, fileCloses + 2);
        // Leaves a file open on purpose, so that the destructor has both a file and a disc to
        // close.
        ASSERT_TRUE(bd.openBDFile("/media/two", "00012.m2ts"));
    }
    EXPECT_NE(stats->lastClosedDisc, firstDisc); // the second disc, by the destructor
    EXPECT_EQ(stats->fileOpens, stats->fileCloses);
    EXPECT_EQ(stats->discOpens, stats->discCloses);
    EXPECT_EQ(stats->badIndexSeen, 0);
}

// Each function absent from this fake must make its own feature fail while the others go on
// working: a disc is not even opened, but a stream file is.
TEST(BDInfo, MissingFunctionsGiveNothing)
{
    FakeBDStats* stats = loadFake("fakebluscan_partial");
    ASSERT_NE(stats, nullptr);
    EXPECT_TRUE(QFFBDInfoWrapper::initBDCache(true));
    EXPECT_FALSE(QFFBDInfoWrapper::initBDCache(false));
    QFFBDInfoWrapper::resetBDCache();
    EXPECT_EQ(stats->cacheResets, 1);

    QFFBDInfoWrapper bd;
    EXPECT_FALSE(bd.openBDDisc("/media/one")); // no way to close it again
    EXPECT_EQ(stats->discOpens, 0);
    ASSERT_TRUE(bd.openBDFile("/media/one", "00012.m2ts"));
    ASSERT_EQ(bd.getBDFileAudioStreamCount(), 11);
    StreamInfo info = filled('x');
    // Index 0 lies within the count of 11 just read, so the refusal is not one of bounds.
    EXPECT_FALSE(bd.getBDFileAudioStreamInfo(0, &info));
}
