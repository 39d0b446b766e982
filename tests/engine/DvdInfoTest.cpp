/*
 * Checks the dvdinfo tables, the udvd stream and its opening through libavformat against the
 * fixture disc and against each other. The dvdinfo tests load a disc, then a title set with
 * dvdinfo_load_ifo, and only then ask about titles, chapters and streams. The udvd tests open an
 * address to read, seek or feed it to a descriptor, once to the ffmpeg program itself. Callbacks
 * are plain functions, so the tests steer and count them through file-level variables. Tests that
 * alter a disc work on a copy, since the fixture's folder is shared.
 */
#include "dvdinfo.h"
#include "DvdFixture.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "ff_records.h"
#include "ffxinput.h"
#include "udvd.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; the ffmpeg child gets its environment through it.
extern char** environ;

namespace {

// Not a fatal check, since the function returns a value; a missing fixture then shows up again as
// an address that doesn't open.
std::string dvdFolder()
{
    const QString f = DvdFixture::folder();
    EXPECT_FALSE(f.isEmpty()) << "the DVD fixture could not be made";
    return QFile::encodeName(f).toStdString();
}

double fixtureTitle2Seconds()
{
    double s = 0;
    for (double c : DvdFixture::kTitle2Chapters)
        s += c;
    return s;
}

// Opens an address with libavformat and reads its stream information.
struct Probe
{
    // After the constructor, result holds the error of the open or, if that worked, what the
    // search for stream information returned. Tests check it before they trust the other members.
    explicit Probe(const std::string& url)
    {
        result = ffx_open_input(&ctx, url.c_str(), nullptr);
        if (result == 0)
            result = avformat_find_stream_info(ctx, nullptr);
    }
    ~Probe() { ffx_close_input(&ctx); }

    // The stream belongs to ctx, so the pointer is good only while the Probe lives. With no
    // context the loop doesn't start and the answer is null.
    const AVStream* first(AVMediaType type) const
    {
        for (unsigned i = 0; ctx && i < ctx->nb_streams; ++i)
            if (ctx->streams[i]->codecpar->codec_type == type)
                return ctx->streams[i];
        return nullptr;
    }
    // libavformat counts a duration in units of 1/AV_TIME_BASE, microseconds: 2500000 gives 2.5.
    double seconds() const { return ctx ? ctx->duration / double(AV_TIME_BASE) : 0; }

    AVFormatContext* ctx = nullptr;
    int result = 0;
};

class DvdInfo : public testing::Test
{
protected:
    void SetUp() override
    {
        handle = dvdinfo_load_dvd(dvdFolder().c_str());
        ASSERT_NE(handle, 0);
    }
    // gtest calls TearDown even when SetUp failed, so this may unload handle 0, a call that
    // DvdInfoFailures makes as well.
    void TearDown() override { dvdinfo_unload_dvd(handle); }

    int handle = 0;
};

// State shared by the two callbacks and the tests. The answers have opposite senses: 0 from the
// menu callback stops the parse, while 1 from the cancel callback does. The values outlive a test,
// so a test sets what it relies on.
int s_menuCalls = 0;
int s_menuTotal = 0;
int s_menuAnswer = 1;
int s_cancelAnswer = 0;

// A copy of the fixture that the test may change.
QString copyFixture(const QString& name)
{
    // Only the files of VIDEO_TS are copied; the rest of this file changes nothing outside such a
    // copy.
    const QString copy = TestEnv::newDir(name);
    QDir().mkpath(copy + "/VIDEO_TS");
    const QDir src(DvdFixture::folder() + "/VIDEO_TS");
    for (const QString& file : src.entryList(QDir::Files))
        EXPECT_TRUE(QFile::copy(src.filePath(file), copy + "/VIDEO_TS/" + file));
    return copy;
}

// Points the second title of the disc at the first title's program chain, as
// discs that repeat a title under another number do.
void makeTitle2RepeatTitle1(const QString& dvdFolder)
{
    // The backup gets the same change as the IFO, so a reader that turns to it finds the same
    // titles.
    for (const char* name : {"/VIDEO_TS/VIDEO_TS.IFO", "/VIDEO_TS/VIDEO_TS.BUP"}) {
        QFile f(dvdFolder + name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray ifo = f.readAll();
        // Without the cast a byte of 0x80 or more would be negative where char is signed, and
        // would spoil the sum below.
        const auto at = [&](int i) { return static_cast<unsigned char>(ifo[i]); };
        // The table's place is a big-endian sector number: bytes 00 00 00 01 mean sector 1, byte
        // 2048.
        const int table = (at(0xc4) << 24 | at(0xc5) << 16 | at(0xc6) << 8 | at(0xc7)) * 2048;
        // Skips the table's 8-byte header and the 12-byte entry of title 1. With the table at
        // 2048, title 2's entry begins at 2068.
        const int entry = table + 8 + 12;
        // A failure here leaves only this helper; the calling test goes on with a disc that wasn't
        // changed.
        ASSERT_LT(entry + 12, ifo.size());
        ifo[entry + 2] = 0; // one chapter
        ifo[entry + 3] = 1;
        ifo[entry + 7] = 1; // the title set's first title
        // readAll left the position at the end, so without the seek the changed bytes would be
        // appended instead of replacing the old ones.
        f.seek(0);
        f.write(ifo);
    }
}

// current has to count up from 1 along with s_menuCalls, so a test must set the counter to 0
// before a new walk. Otherwise the next walk's first call brings 1 while the counter already
// stands higher.
int menuCallback(int current, int total)
{
    ++s_menuCalls;
    s_menuTotal = total;
    EXPECT_EQ(current, s_menuCalls);
    return s_menuAnswer;
}

int cancelCallback()
{
    return s_cancelAnswer;
}

} // namespace

TEST_F(DvdInfo, ReportsTitleSetTitlesChaptersAndStreams)
{
    EXPECT_EQ(dvdinfo_get_title_set_num(handle), 1);
    // Mode 1 is what a handle has before anyone sets another.
    EXPECT_EQ(dvdinfo_get_parse_mode(handle), 1);
    ASSERT_TRUE(dvdinfo_load_ifo(handle, 1));
    ASSERT_EQ(dvdinfo_get_title_num(handle), 2);

    // Titles are asked for by index from 0, but their ids, the numbers used in an address, start
    // at 1.
    EXPECT_EQ(dvdinfo_get_title_id(handle, 0), 1);
    EXPECT_EQ(dvdinfo_get_title_id(handle, 1), 2);
    EXPECT_NEAR(dvdinfo_get_title_time(handle, 0), DvdFixture::kTitle1Seconds, 0.1);
    EXPECT_NEAR(dvdinfo_get_title_time(handle, 1), fixtureTitle2Seconds(), 0.1);
    EXPECT_EQ(dvdinfo_get_title_parts_num(handle, 0), 1);
    ASSERT_EQ(dvdinfo_get_title_parts_num(handle, 1), 3);
    for (int m = 0; m < 3; ++m)
        EXPECT_NEAR(dvdinfo_get_title_part_time(handle, 1, m), DvdFixture::kTitle2Chapters[m], 0.1) << m;

    dvd_video_info_s video{};
    ASSERT_TRUE(dvdinfo_get_video_info(handle, &video));
    EXPECT_EQ(video.width, 352);
    EXPECT_EQ(video.fpsNum, 25);
    EXPECT_EQ(video.fpsDen, 1);

    ASSERT_EQ(dvdinfo_get_audio_stream_cnt(handle, 1), 1);
    dvd_audio_info_s audio{};
    ASSERT_TRUE(dvdinfo_get_audio_stream_info(handle, 1, 0, &audio));
    EXPECT_EQ(audio.format, 1); // AC-3
    EXPECT_EQ(audio.channels, 2);
    EXPECT_EQ(audio.sampleRate, 48000);
    EXPECT_STREQ(audio.language, "en");
    ASSERT_EQ(dvdinfo_get_subp_stream_cnt(handle, 1), 1);
    dvd_subtitle_info_s sub{};
    ASSERT_TRUE(dvdinfo_get_subp_stream_info(handle, 1, 0, &sub));
    EXPECT_EQ(sub.streamId, 0x20);
    EXPECT_STREQ(sub.language, "fr");

    // Questions outside the tables answer neutrally.
    EXPECT_EQ(dvdinfo_get_title_id(handle, 2), 0);
    EXPECT_EQ(dvdinfo_get_title_time(handle, -1), 0.0);
    EXPECT_EQ(dvdinfo_get_title_part_time(handle, 1, 3), 0.0);
    // The title has one audio stream, so index 1 is the first one past the end.
    EXPECT_FALSE(dvdinfo_get_audio_stream_info(handle, 1, 1, &audio));
    EXPECT_FALSE(dvdinfo_get_audio_stream_info(handle, 1, 0, nullptr));
    EXPECT_FALSE(dvdinfo_get_subp_stream_info(handle, 1, 1, &sub));
    EXPECT_FALSE(dvdinfo_get_subp_stream_info(handle, 1, 0, nullptr));
    // The disc has one title set. A load that fails also drops the titles of the set loaded
    // before, so the count falls from 2 to 0.
    EXPECT_FALSE(dvdinfo_load_ifo(handle, 2));
    EXPECT_EQ(dvdinfo_get_title_num(handle), 0);
}

TEST_F(DvdInfo, StreamIdsAndLengthsMatchAProbeOfTheAddress)
{
    ASSERT_TRUE(dvdinfo_load_ifo(handle, 1));
    for (int j = 0; j < dvdinfo_get_title_num(handle); ++j) {
        // The address takes the title's id, while the table calls below take the index j.
        const std::string address =
            "udvd:" + dvdFolder() + "/" + std::to_string(dvdinfo_get_title_id(handle, j));
        Probe probe(address);
        ASSERT_EQ(probe.result, 0) << address;
        EXPECT_NEAR(probe.seconds(), dvdinfo_get_title_time(handle, j), 0.2) << address;
        ASSERT_NE(probe.first(AVMEDIA_TYPE_VIDEO), nullptr);
        const AVStream* audio = probe.first(AVMEDIA_TYPE_AUDIO);
        ASSERT_NE(audio, nullptr);
        EXPECT_EQ(audio->codecpar->codec_id, AV_CODEC_ID_AC3);
        dvd_audio_info_s info{};
        ASSERT_TRUE(dvdinfo_get_audio_stream_info(handle, j, 0, &info));
        EXPECT_EQ(info.streamId, 0x80);
        // The tables and libavformat must give a stream the same id, so that a stream chosen from
        // the tables can be found again in the opened input.
        EXPECT_EQ(audio->id, info.streamId) << address;
    }
    // Title 2 shows the subpicture stream.
    Probe probe("udvd:" + dvdFolder() + "/2");
    const AVStream* subtitle = probe.first(AVMEDIA_TYPE_SUBTITLE);
    ASSERT_NE(subtitle, nullptr);
    dvd_subtitle_info_s sub{};
    ASSERT_TRUE(dvdinfo_get_subp_stream_info(handle, 1, 0, &sub));
    EXPECT_EQ(subtitle->id, sub.streamId);
}

TEST(DvdAddress, ChapterAddressesReadOnlyTheirChapter)
{
    const std::string base = "udvd:" + dvdFolder();
    struct Case
    {
        std::string address;
        double seconds;
    };
    // Title 1 has a single chapter, so "/1:1" is as long as the whole title.
    const Case cases[] = {
        {base + "/2:1", DvdFixture::kTitle2Chapters[0]},
        {base + "/2:2", DvdFixture::kTitle2Chapters[1]},
        {base + "/2:3", DvdFixture::kTitle2Chapters[2]},
        {base + "/1:1", DvdFixture::kTitle1Seconds},
        // The loader's device ends with "/"; the VIDEO_TS folder opens too.
        {base + "//2", fixtureTitle2Seconds()},
        {base + "/VIDEO_TS/1", DvdFixture::kTitle1Seconds},
    };
    for (const Case& c : cases) {
        Probe probe(c.address);
        ASSERT_EQ(probe.result, 0) << c.address;
        EXPECT_NEAR(probe.seconds(), c.seconds, 0.2) << c.address;
        EXPECT_NE(probe.first(AVMEDIA_TYPE_AUDIO), nullptr) << c.address;
        // The same address is opened again without libavformat, to check the length that the udvd
        // stream itself states, and within a closer margin.
        udvd_stream* s = nullptr;
        ASSERT_EQ(udvd_open(c.address.c_str(), &s), 0);
        EXPECT_NEAR(udvd_seconds(s), c.seconds, 0.1) << c.address;
        udvd_close(s);
    }
}

TEST(DvdAddress, ParsesDeviceTitleAndChapter)
{
    struct Case
    {
        const char* address;
        int result;
        const char* device;
        int title;
        int chapter;
    };
    // The last slash parts the device from the title, so "/media/dvd//7" keeps one slash on its
    // device and the colon in "/a:b/c/1" stays in the name. Titles run from 1 to 99. A chapter of
    // 0 in the result means that none was given, which is why ":0" in an address is refused.
    const Case cases[] = {
        {"udvd:/media/dvd/3", 0, "/media/dvd", 3, 0},
        {"udvd:/media/dvd/3:12", 0, "/media/dvd", 3, 12},
        {"udvd:/media/dvd//7", 0, "/media/dvd/", 7, 0},
        {"udvd:/dev/sr0/99:999", 0, "/dev/sr0", 99, 999},
        {"udvd:/a:b/c/1", 0, "/a:b/c", 1, 0},
        {"udvd:/media/dvd/0", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/media/dvd/100", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/media/dvd/2:0", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/media/dvd/2:", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/media/dvd/2x", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/media/dvd/", AVERROR(EINVAL), "", 0, 0},
        {"udvd:5", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/5", AVERROR(EINVAL), "", 0, 0},
        {"ufile:/media/dvd/1", AVERROR(EINVAL), "", 0, 0},
        {"udvd:/a-device-name-too-long-for-the-buffer/1", AVERROR(ENAMETOOLONG), "", 0, 0},
    };
    for (const Case& c : cases) {
        // Small on purpose: the last case's device has 38 characters and can't fit with its
        // terminator, so it gives ENAMETOOLONG.
        char device[32] = "";
        int title = 0;
        int chapter = 0;
        EXPECT_EQ(udvd_parse_address(c.address, device, sizeof device, &title, &chapter), c.result)
            << c.address;
        // After a failure the device must be empty and both numbers 0, so that no half-parsed
        // address is left behind.
        EXPECT_STREQ(device, c.device) << c.address;
        EXPECT_EQ(title, c.title) << c.address;
        EXPECT_EQ(chapter, c.chapter) << c.address;
    }
}

TEST(DvdAddress, AddressesThatNameNothingFailCleanly)
{
    const std::string base = "udvd:" + dvdFolder();
    const QString empty = TestEnv::newDir("not-a-dvd");
    QFile junk(empty + "/junk.iso");
    junk.open(QIODevice::WriteOnly);
    // A file that exists and can be read, but holds no DVD structure, unlike the empty folder and
    // the path that doesn't exist.
    junk.write(QByteArray(64 * 1024, 'x'));
    junk.close();
    // On this disc title 3, chapter 2 of title 1 and chapter 4 of title 2 are each the first
    // number past the end.
    for (const std::string& address :
         {base + "/3", base + "/1:2", base + "/2:4", "udvd:" + QFile::encodeName(empty).toStdString() + "/1",
          "udvd:" + QFile::encodeName(junk.fileName()).toStdString() + "/1",
          std::string("udvd:/no/such/dvd/1"), std::string("udvd:garbage")}) {
        // Starts as something other than null, so the check below proves that a failed open sets
        // the pointer. It is never followed.
        udvd_stream* s = reinterpret_cast<udvd_stream*>(1);
        EXPECT_LT(udvd_open(address.c_str(), &s), 0) << address;
        EXPECT_EQ(s, nullptr);
        AVFormatContext* ctx = nullptr;
        EXPECT_LT(ffx_open_input(&ctx, address.c_str(), nullptr), 0) << address;
        EXPECT_EQ(ctx, nullptr);
    }
}

TEST(DvdAddress, StreamReadsAndSeeksAcrossCells)
{
    udvd_stream* s = nullptr;
    ASSERT_EQ(udvd_open(("udvd:" + dvdFolder() + "/2").c_str(), &s), 0);
    const int64_t size = udvd_size(s);
    ASSERT_GT(size, 0);
    // A DVD is read in sectors of 2048 bytes, and a title is made of whole ones.
    EXPECT_EQ(size % 2048, 0);
    // AVSEEK_SIZE only asks for the size. The position must stay at 0, or the reading below would
    // come out short.
    EXPECT_EQ(udvd_seek(s, 0, AVSEEK_SIZE), size);

    // Read whole in odd pieces, then compare spots read after a seek.
    std::vector<uint8_t> all(size);
    int64_t done = 0;
    // The pieces run from 1000 to 5999 bytes, so reads start and end in the middle of sectors. If
    // each is filled, they begin with 1000, 2000, 4000 and 3000 bytes.
    for (int n; (n = udvd_read(s, all.data() + done, 1000 + int(done % 5000))) > 0;)
        done += n;
    ASSERT_EQ(done, size);
    // At the end a read gives 0 rather than an error.
    EXPECT_EQ(udvd_read(s, all.data(), 10), 0);
    EXPECT_EQ(all[0], 0x00);
    EXPECT_EQ(all[3], 0xba); // a pack header starts every sector
    // The start, the last byte of the first sector, a spot inside the stream off any sector
    // border, and three bytes before the end.
    for (int64_t at : {int64_t(0), int64_t(2047), size / 2 + 7, size - 3}) {
        uint8_t buf[3000];
        ASSERT_EQ(udvd_seek(s, at, SEEK_SET), at);
        const int n = udvd_read(s, buf, sizeof buf);
        // The buffer is longer than a sector, so a full read crosses a border; at size - 3 only 3
        // bytes come back.
        ASSERT_EQ(n, int(std::min<int64_t>(sizeof buf, size - at)));
        EXPECT_EQ(memcmp(buf, all.data() + at, n), 0) << at;
    }
    EXPECT_EQ(udvd_seek(s, -2, SEEK_END), size - 2);
    // Relative to where the line before left the position: size - 2 plus 1. The two lines can't be
    // swapped.
    EXPECT_EQ(udvd_seek(s, 1, SEEK_CUR), size - 1);
    EXPECT_LT(udvd_seek(s, -1, SEEK_SET), 0);
    udvd_close(s);
}

namespace {

// The start and end of the VOBU whose NAV pack is the sector, as its PCI
// states them (90 kHz); false where the sector is no NAV pack.
bool navTimes(const uint8_t* sector, uint32_t* start, uint32_t* end)
{
    static const uint8_t kPci[] = {0x00, 0x00, 0x01, 0xbf};
    // In a NAV pack the PCI packet starts at byte 0x26. When it isn't there, start and end are
    // left as they were.
    if (memcmp(sector + 0x26, kPci, sizeof kPci) != 0)
        return false;
    // Reads a big-endian number. The widening to uint32_t comes before the shift, so a high top
    // byte doesn't run into the sign of an int. The PCI's data starts at 0x2d, after a 7-byte
    // header, which puts the two times at 0x39 and 0x3d.
    const auto word = [&](int at) {
        return uint32_t(sector[at]) << 24 | uint32_t(sector[at + 1]) << 16 | uint32_t(sector[at + 2]) << 8 |
               sector[at + 3];
    };
    *start = word(0x2d + 12);
    *end = word(0x2d + 16);
    return true;
}

} // namespace

// A reading for a part begins at the VOBU that plays the part's start, by
// the title set's table of them; fed from there, the program is written
// the stream's bytes from there on.
TEST(DvdAddress, ReadingForAPartBeginsAtTheVobuThatPlaysItsStart)
{
    const std::string address = "udvd:" + dvdFolder() + "/1";
    udvd_stream* s = nullptr;
    ASSERT_EQ(udvd_open(address.c_str(), &s), 0);
    const int64_t size = udvd_size(s);
    std::vector<uint8_t> all(size);
    // The whole title is kept in memory, to look up the sectors named below and to compare the fed
    // bytes with.
    ASSERT_EQ(udvd_read(s, all.data(), int(size)), int(size));
    uint32_t first = 0, firstEnd = 0;
    // The times in the PCI needn't start at 0, so the first VOBU's start is subtracted from the
    // later ones.
    ASSERT_TRUE(navTimes(all.data(), &first, &firstEnd));
    EXPECT_EQ(udvd_vobu_before(s, 0), 0);
    int64_t last = 0;
    // The times rise, so the positions found may not fall; last ends as the position for 1.9 s and
    // is used for the feed below.
    for (const double t : {0.3, 0.9, 1.5, 1.9}) {
        SCOPED_TRACE(t);
        const int64_t at = udvd_vobu_before(s, t);
        ASSERT_EQ(at % 2048, 0);
        ASSERT_LT(at, size);
        uint32_t start = 0, end = 0;
        ASSERT_TRUE(navTimes(all.data() + at, &start, &end));
        // In 90 kHz ticks 0.3 s is 27000, which has to lie from the VOBU's start up to, but not
        // including, its end.
        EXPECT_LE(start - first, t * 90000);
        EXPECT_GT(end - first, t * 90000);
        EXPECT_GE(at, last);
        last = at;
    }
    // Were this 0, the feed below would send the whole title and show nothing about starting
    // further in.
    EXPECT_GT(last, 0);
    udvd_close(s);

    const QString fedTo = TestEnv::newDir("dvd-feed-from") + "/fed";
    QFile file(fedTo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The feed opens the address by itself, so the stream above is already closed. It writes
    // straight to the descriptor beneath the QFile.
    EXPECT_EQ(udvd_feed_from(address.c_str(), last, file.handle(), nullptr, nullptr), 0);
    file.close();
    EXPECT_EQ(TestEnv::readFile(fedTo),
              QByteArray(reinterpret_cast<const char*>(all.data() + last), int(size - last)));
}

namespace {

// Runs the ffmpeg program on a pipe fed with an address; its exit code.
int convertFromPipe(const std::string& address, const QString& output, int* feedResult)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const std::string out = QFile::encodeName(output).toStdString();
    std::vector<std::string> args = {
        VC_FFMPEG_PROGRAM, "-hide_banner", "-loglevel", "error", "-y",  "-f", "mpeg", "-i",
        "pipe:0",          "-c:v",         "mpeg4",     "-c:a",  "aac", out};
    // posix_spawn wants an array of char pointers that ends with null. They point into args, which
    // must not change or go away before the call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    // The child must not keep the writing end: with it open, the child would never see the end of
    // its own input, and waitpid would not return.
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the reading end closed, a program that quits early makes the feed
    // fail instead of leaving it blocked on a full pipe.
    close(fds[0]);
    if (spawned != 0) {
        close(fds[1]);
        return -1;
    }
    *feedResult = udvd_feed_fd(address.c_str(), fds[1], nullptr, nullptr);
    // Ends the program's input. This has to come before waitpid, or each process would wait for
    // the other.
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal has no exit code and gives -1, as a failed pipe or spawn does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Any answer but 0 asks the feed to stop.
int stopAtOnce(void*)
{
    return 1;
}

} // namespace

TEST(DvdFeed, ConvertingAChapterThroughTheFfmpegProgramKeepsItsLength)
{
    const QString out = TestEnv::newDir("dvd-feed") + "/chapter2.mp4";
    // Starts at -1, so a feed that never ran can't pass for one that succeeded.
    int fed = -1;
    ASSERT_EQ(convertFromPipe("udvd:" + dvdFolder() + "/2:2", out, &fed), 0);
    EXPECT_EQ(fed, 0);
    EXPECT_NEAR(MediaFixtures::durationOf(out), DvdFixture::kTitle2Chapters[1], 0.2);
    EXPECT_FALSE(MediaFixtures::firstStream(out, "audio").isEmpty());
}

TEST(DvdFeed, StopsOnRequestAndWhenTheReaderGoes)
{
    const std::string address = "udvd:" + dvdFolder() + "/2";
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Nobody reads from the pipe at this point, so a feed that ignored the callback could fill it
    // and block.
    EXPECT_EQ(udvd_feed_fd(address.c_str(), fds[1], stopAtOnce, nullptr), AVERROR_EXIT);
    close(fds[0]);
    // Nobody reads any more: an error, not a SIGPIPE.
    EXPECT_EQ(udvd_feed_fd(address.c_str(), fds[1], nullptr, nullptr), AVERROR(EPIPE));
    close(fds[1]);
    // A SIGPIPE that was only blocked during the write would be waiting here, and would strike as
    // soon as it was unblocked.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    EXPECT_LT(udvd_feed_fd("udvd:/no/such/dvd/1", 1, nullptr, nullptr), 0);
}

TEST_F(DvdInfo, CancelStopsTheParse)
{
    s_cancelAnswer = 1;
    ASSERT_TRUE(dvdinfo_set_parse_cb(handle, cancelCallback));
    EXPECT_FALSE(dvdinfo_load_ifo(handle, 1));
    EXPECT_EQ(dvdinfo_get_title_num(handle), 0);
    // Resets the shared answer, and the load that follows shows that a cancelled handle can be
    // used again.
    s_cancelAnswer = 0;
    EXPECT_TRUE(dvdinfo_load_ifo(handle, 1));
    EXPECT_EQ(dvdinfo_get_title_num(handle), 2);
}

TEST_F(DvdInfo, DeepModeWalksTheMenusAndTheMenuCallbackCanStopIt)
{
    ASSERT_TRUE(dvdinfo_set_menu_parse_cb(handle, menuCallback));
    s_menuCalls = 0;
    s_menuAnswer = 1;
    ASSERT_TRUE(dvdinfo_load_ifo(handle, 1));
    EXPECT_EQ(s_menuCalls, 0); // mode 1 does not walk the menus

    // The mode counts at the next dvdinfo_load_ifo, so the title set is loaded anew.
    ASSERT_TRUE(dvdinfo_set_parse_mode(handle, 3));
    EXPECT_EQ(dvdinfo_get_parse_mode(handle), 3);
    ASSERT_TRUE(dvdinfo_load_ifo(handle, 1));
    EXPECT_GE(s_menuCalls, 1);
    // The callback ran once for each step of the total it was told, with none left out or
    // repeated.
    EXPECT_EQ(s_menuCalls, s_menuTotal);
    EXPECT_EQ(dvdinfo_get_title_num(handle), 2);

    s_menuCalls = 0;
    s_menuAnswer = 0;
    EXPECT_FALSE(dvdinfo_load_ifo(handle, 1));
    // Answering 0 at the first call ends the walk there, and the load fails with no titles kept.
    EXPECT_EQ(s_menuCalls, 1);
    EXPECT_EQ(dvdinfo_get_title_num(handle), 0);

    // The modes run from 1 to 3; a refused one leaves the mode as it was.
    EXPECT_FALSE(dvdinfo_set_parse_mode(handle, 4));
    EXPECT_FALSE(dvdinfo_set_parse_mode(handle, 0));
    EXPECT_EQ(dvdinfo_get_parse_mode(handle), 3);
}

TEST(DvdInfoFailures, WhatIsNotADvdFailsCleanly)
{
    const QString empty = TestEnv::newDir("empty-folder");
    for (const QString& path : {empty, empty + "/missing", QString()}) {
        EXPECT_EQ(dvdinfo_load_dvd(QFile::encodeName(path).constData()), 0) << path.toStdString();
    }
    EXPECT_EQ(dvdinfo_load_dvd(nullptr), 0);

    // Unknown handles answer neutrally.
    EXPECT_EQ(dvdinfo_get_title_num(12345), 0);
    // An unknown handle reports mode 1, the same as a newly loaded disc.
    EXPECT_EQ(dvdinfo_get_parse_mode(12345), 1);
    EXPECT_FALSE(dvdinfo_load_ifo(12345, 1));
    EXPECT_FALSE(dvdinfo_set_parse_mode(12345, 2));
    dvdinfo_unload_dvd(12345);
    dvdinfo_unload_dvd(0);
}

TEST(DvdInfoFailures, DamagedTitleSetTablesFailToLoad)
{
    // A copy whose title-set IFO and its backup are overwritten with noise.
    const QString copy = copyFixture("damaged-dvd");
    for (const char* name : {"/VIDEO_TS/VTS_01_0.IFO", "/VIDEO_TS/VTS_01_0.BUP"}) {
        QFile f(copy + name);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Leaves the first 12 bytes, the IFO's identifier, as they are, so the damage lies in what
        // follows it.
        f.seek(12);
        f.write(QByteArray(4000, char(0xff)));
    }
    const int handle = dvdinfo_load_dvd(QFile::encodeName(copy).constData());
    // The disc itself still loads, as VIDEO_TS.IFO is whole; the damage shows when the title set
    // is loaded.
    ASSERT_NE(handle, 0);
    EXPECT_FALSE(dvdinfo_load_ifo(handle, 1));
    EXPECT_EQ(dvdinfo_get_title_num(handle), 0);
    AVFormatContext* ctx = nullptr;
    EXPECT_LT(ffx_open_input(&ctx, ("udvd:" + QFile::encodeName(copy).toStdString() + "/1").c_str(), nullptr),
              0);
    dvdinfo_unload_dvd(handle);
}

TEST(DvdInfoModes, RepeatedTitlesAreLeftOutExceptInParserMode)
{
    const QString copy = copyFixture("repeated-title");
    // The tables have to be changed before the disc is loaded below.
    makeTitle2RepeatTitle1(copy);
    const int handle = dvdinfo_load_dvd(QFile::encodeName(copy).constData());
    ASSERT_NE(handle, 0);
    struct Case
    {
        int mode;
        int titles;
    };
    // Modes 1 and 3 leave the repeated title out and count 1, while mode 2 lists both and counts
    // 2.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{3, 1}}) {
        ASSERT_TRUE(dvdinfo_set_parse_mode(handle, c.mode));
        ASSERT_TRUE(dvdinfo_load_ifo(handle, 1)) << c.mode;
        EXPECT_EQ(dvdinfo_get_title_num(handle), c.titles) << c.mode;
        EXPECT_EQ(dvdinfo_get_title_id(handle, 0), 1) << c.mode;
        // The last title listed: in mode 2 that is title 2, now as long as title 1; in the other
        // modes it is title 1 itself.
        EXPECT_NEAR(dvdinfo_get_title_time(handle, c.titles - 1), DvdFixture::kTitle1Seconds, 0.1) << c.mode;
    }
    dvdinfo_unload_dvd(handle);
}
