/*
 * Runs the conversion tool on small media files made on the spot with FFmpeg and GStreamer, then
 * checks the result or the reason given for a refusal. The suite's set-up writes all of its
 * sources into one shared directory before the first case runs, and a table pairs a source with
 * options and an expected outcome. One parameterised test walks that table: it starts the tool,
 * then either looks for the reason in the log or hands the output to the case's own check. A
 * separate test builds its own source, because the time it expects in the message has to be
 * measured from the cut file first.
 */
#include "DecodedPictures.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Ordinary media from phones, music libraries and broken downloads, through
// the conversion tool as a user runs it.
namespace {

// One row of the table: a source, how to convert it and what must come of it. The strings are
// plain pointers to literals, so a row can be copied freely, as the test framework does with its
// parameters.
struct Case
{
    // Serves as the output's base name and as the test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    const char* source;
    // Placed after the output and before the source on the tool's command line.
    QStringList options;
    bool converts;
    const char* reason; // in the tool's output when it does not convert
    // Called only when the case converts; rows that expect a failure leave it empty. It gets the
    // output's path and the directory of the sources, for checks that compare the two.
    std::function<void(const QString& output, const QString& dir)> check;
};

// A probe without a "streams" entry gives an empty array, so every count taken from it is 0.
QJsonArray streamsOf(const QString& path)
{
    return MediaFixtures::probe(path).value("streams").toArray();
}

// Counts the streams of one type that either are covers or are not. A cover is listed as a video
// stream too, and only its attached_pic flag tells it from a real picture track.
int countOf(const QJsonArray& streams, const QString& type, bool cover)
{
    int n = 0;
    for (const QJsonValue& v : streams) {
        const QJsonObject s = v.toObject();
        // A stream without the flag reads as 0 and counts as an ordinary one.
        const bool isCover = s.value("disposition").toObject().value("attached_pic").toInt() == 1;
        n += s.value("codec_type").toString() == type && isCover == cover ? 1 : 0;
    }
    return n;
}

// Copies the first part of a file, with the share counted in bytes and not in time: 0.5 of 1001
// bytes keeps 500. Where in the playing time the cut falls depends on how the format lays out its
// data.
bool cutTo(const QString& from, const QString& to, double share)
{
    const QByteArray whole = TestEnv::readFile(from);
    // An empty read fails here before anything is written, so a missing source can't pass for a
    // cut one.
    return !whole.isEmpty() && TestEnv::writeFile(to, whole.left(int(whole.size() * share)));
}

// The gray picture at the time, upright as players show it.
QByteArray frameAt(const QString& path, double seconds)
{
    // Gray gives one byte a pixel, so the size of the result also tells the picture's width times
    // height.
    DecodedPictures::Request at;
    at.pixFmt = "gray";
    at.from = seconds;
    return DecodedPictures::first(path, at);
}

// All three counts are needed: a cover written as an ordinary track would still be a video stream,
// and only the last count shows that.
void coverKept(const QString& output, const QString&)
{
    const QJsonArray streams = streamsOf(output);
    EXPECT_EQ(countOf(streams, "audio", false), 1);
    EXPECT_EQ(countOf(streams, "video", true), 1) << "the cover";
    EXPECT_EQ(countOf(streams, "video", false), 0) << "no one-frame video track";
}

// FFmpeg's QuickTime writer drops covers; the file stays a QuickTime one.
void coverKeptInQuickTime(const QString& output, const QString& dir)
{
    coverKept(output, dir);
    // The brand is four characters long and padded with spaces, so both trailing spaces belong to
    // the comparison.
    const QJsonObject tags = MediaFixtures::probe(output).value("format").toObject().value("tags").toObject();
    EXPECT_EQ(tags.value("major_brand").toString(), "qt  ");
}

// The sound is counted as well, so an output in which no streams are found fails here and does not
// pass as one without a cover.
void coverDropped(const QString& output, const QString&)
{
    const QJsonArray streams = streamsOf(output);
    EXPECT_EQ(countOf(streams, "audio", false), 1);
    EXPECT_EQ(countOf(streams, "video", true) + countOf(streams, "video", false), 0);
}

// The output's length lies between the two, in seconds.
std::function<void(const QString&, const QString&)> lasts(double least, double most)
{
    // The bounds are captured by value because the check runs long after this call has returned.
    // Both bounds count as inside.
    return [least, most](const QString& output, const QString&) {
        const double d = MediaFixtures::durationOf(output);
        EXPECT_GE(d, least) << output.toStdString();
        EXPECT_LE(d, most) << output.toStdString();
    };
}

// The output's sound, decoded, lasts at least this long: its timestamps may
// state more than its samples hold.
std::function<void(const QString&, const QString&)> soundLasts(double least)
{
    return [least](const QString& output, const QString&) {
        // Named after the output, which is unique to its case, so decoded copies don't overwrite
        // each other.
        const QString decoded = output + ".wav";
        // Decoding to plain samples makes the WAV file's length follow from the number of samples.
        // A failed assertion leaves only this check, and the length is then not read.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-i", output, "-map", "0:a", "-c:a", "pcm_s16le", decoded}));
        EXPECT_GE(MediaFixtures::durationOf(decoded), least) << output.toStdString();
    };
}

// Builds a source with GStreamer for layouts that the FFmpeg calls here don't produce. The
// arguments are the pipeline's words one by one, with "!" between its elements; no shell takes
// part.
bool gstreamer(const QStringList& pipeline)
{
    QString log;
    // With -e an interrupted pipeline still sends its end of stream, which lets a muxer finish its
    // file.
    const bool made = TestEnv::run("gst-launch-1.0", QStringList{"-q", "-e"} + pipeline, &log) == 0;
    // The log is shown only on failure. This marks the test as failed but does not stop it; the
    // caller's ASSERT_TRUE on the result does that.
    if (!made)
        ADD_FAILURE() << log.toStdString();
    return made;
}

// Keeps the sources in static state, because making them for each case anew would repeat dozens of
// encodings.
class RealWorldMedia : public testing::TestWithParam<Case>
{
protected:
    // Runs once, before the first case of the suite. The order matters: a whole file must exist
    // before its cut or altered copies are made. A failed assertion returns at once, which leaves
    // all later sources unmade, so look at the first failure first.
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("realworld");
        const QString d = s_dir + "/";
        // At the test picture's default 25 frames a second, 0.04 s is exactly one frame. The
        // disposition turns that frame into a cover and not a video track.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=2", "-f", "lavfi", "-i",
                                   "testsrc=s=64x64:d=0.04", "-map", "0", "-map", "1", "-c:a", "libmp3lame",
                                   "-c:v", "mjpeg", "-disposition:v", "attached_pic", d + "cover.mp3"}));
        // The index first, so the start of the file plays on its own.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=320x240:d=3", "-f", "lavfi", "-i",
                                           "sine=d=3", "-c:v", "mpeg4", "-c:a", "aac", "-movflags",
                                           "+faststart", d + "full.mp4"}));
        QFile full(d + "full.mp4");
        QFile cut(d + "cut.mp4");
        ASSERT_TRUE(full.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
        // Keeps the first fifth of the bytes. As the index stands in front, the file still opens
        // and states its full 3 s, though most of the data it points to is gone.
        cut.write(full.read(full.size() / 5));
        cut.close();
        // A whole file with zeros after its last box, as a copy in whole
        // blocks leaves it.
        ASSERT_TRUE(TestEnv::writeFile(d + "padded.mp4",
                                       TestEnv::readFile(d + "full.mp4") + QByteArray(16384, '\0')));
        // Broken downloads that lost only their last part.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=30", "-f", "lavfi", "-i",
                                           "sine=d=30", "-c:v", "libx264", "-preset", "ultrafast", "-c:a",
                                           "aac", d + "long.mkv"}));
        // About 28 of the 30 seconds are left, so the loss shows only at the very end of a
        // conversion that otherwise goes well.
        ASSERT_TRUE(cutTo(d + "long.mkv", d + "cut93.mkv", 0.93));
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=60", "-c:a", "libmp3lame", d + "long.mp3"}));
        // About 55 of the 60 seconds are left.
        ASSERT_TRUE(cutTo(d + "long.mp3", d + "cut92.mp3", 0.92));
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:d=2", "-f", "lavfi", "-i",
                                           "sine=d=2", "-c:v", "mpeg4", "-c:a", "aac", d + "short.mkv"}));
        ASSERT_TRUE(cutTo(d + "short.mkv", d + "half.mkv", 0.5));
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=160x120:d=2", "-f", "lavfi", "-i",
                                           "sine=d=2", "-c:v", "mpeg4", "-c:a", "aac", "-movflags",
                                           "+faststart", d + "short.mp4"}));
        // The +faststart flag matters here as well: without it the index would be in the lost half
        // and the file could not be opened at all.
        ASSERT_TRUE(cutTo(d + "short.mp4", d + "half.mp4", 0.5));
        // Sources whose own header states their length, cut where their
        // reader estimates the length from the data that is left.
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "sine=d=10", "-ar", "8000", "-c:a", "pcm_s16le", d + "long.wav"}));
        // 10 s at 8000 samples of two bytes make 160000 bytes of sound, and the header goes on
        // stating them. The cut leaves about 7.4 s.
        ASSERT_TRUE(cutTo(d + "long.wav", d + "cut74.wav", 0.74));
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=10", "-f", "lavfi", "-i",
                                   "sine=d=10", "-c:v", "mpeg4", "-c:a", "libmp3lame", d + "long.avi"}));
        ASSERT_TRUE(cutTo(d + "long.avi", d + "cut77.avi", 0.77));
        // About the first 5 s are left. The trims in the table rest on this: 2 s from 1 s on ends
        // at 3 s, before the cut, while 6 s from 2 s on would end at 8 s, past it.
        ASSERT_TRUE(cutTo(d + "long.avi", d + "cut50.avi", 0.5));
        const QByteArray avi = TestEnv::readFile(d + "long.avi");
        // The search gives -1 when the file has no index, and the cut below would then make no
        // sense. The last match is taken because the index follows the media data, where the same
        // four bytes could turn up by chance.
        ASSERT_GT(avi.lastIndexOf("idx1"), 0);
        // All sound and picture data stays and only the index goes, so this one is expected to
        // convert at full length.
        ASSERT_TRUE(TestEnv::writeFile(d + "noindex.avi", avi.left(avi.lastIndexOf("idx1"))));
        // Ten minutes with its length header, 0.6 % short: 3.6 s missing.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=600", "-ac", "1", "-ar", "8000",
                                           "-c:a", "libmp3lame", "-b:a", "8k", d + "ten.mp3"}));
        ASSERT_TRUE(cutTo(d + "ten.mp3", d + "ten_cut.mp3", 0.994));
        // Sources that state no length end where their data ends, often in
        // the middle of a packet; only a tail of zeros tells they are cut.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=10", "-f", "lavfi", "-i",
                                           "sine=d=10", "-c:v", "mpeg2video", "-c:a", "mp2", d + "long.ts"}));
        // About 7 of the 10 seconds are left here and in the other sources cut by the same share,
        // hence the wide 6 to 8.5 s that their cases accept.
        ASSERT_TRUE(cutTo(d + "long.ts", d + "cut.ts", 0.7071));
        const QByteArray ts = TestEnv::readFile(d + "long.ts");
        const int kept = int(ts.size() * 0.85);
        // The zeros bring the file back to its original size, so its size gives no hint that the
        // last 15 % are missing.
        ASSERT_TRUE(TestEnv::writeFile(d + "zeros.ts", ts.left(kept) + QByteArray(ts.size() - kept, '\0')));
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=10", "-f", "lavfi", "-i",
                                   "sine=d=10", "-c:v", "mpeg2video", "-c:a", "mp2", d + "long.mpg"}));
        ASSERT_TRUE(cutTo(d + "long.mpg", d + "cut.mpg", 0.7071));
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=10", "-c:a", "aac", d + "long.aac"}));
        ASSERT_TRUE(cutTo(d + "long.aac", d + "cut.aac", 0.7071));
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=10", "-c:a", "ac3", d + "long.ac3"}));
        ASSERT_TRUE(cutTo(d + "long.ac3", d + "cut.ac3", 0.7071));
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "sine=d=10", "-c:a", "libmp3lame", "-write_xing", "0", d + "bare.mp3"}));
        ASSERT_TRUE(cutTo(d + "bare.mp3", d + "cut_bare.mp3", 0.7071));
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=10", "-c:a", "libvorbis", d + "long.ogg"}));
        ASSERT_TRUE(cutTo(d + "long.ogg", d + "cut.ogg", 0.7071));
        // GStreamer's AVI writer stores a sound that comes in one piece ahead
        // of the picture: a cut copy holds all of the sound and part of the
        // picture.
        ASSERT_TRUE(gstreamer({"videotestsrc", "num-buffers=250", "!",
                               "video/x-raw,width=160,height=120,framerate=25/1", "!", "jpegenc", "!",
                               "avimux", "name=m", "!", "filesink", "location=" + d + "ahead.avi",
                               "audiotestsrc", "num-buffers=1", "samplesperbuffer=80000", "!",
                               "audio/x-raw,rate=8000,channels=1", "!", "m."}));
        // With the sound in front, the cut takes its bytes from the picture alone. Less than half
        // of the picture is left, while all 10 s of sound are there (80000 samples at 8000 a
        // second).
        ASSERT_TRUE(cutTo(d + "ahead.avi", d + "ahead50.avi", 0.5));
        ASSERT_TRUE(cutTo(d + "ahead.avi", d + "ahead90.avi", 0.9));
        const QByteArray ahead = TestEnv::readFile(d + "ahead.avi");
        // Where the index starts; the media data ends before it.
        const int index = ahead.lastIndexOf("idx1");
        ASSERT_GT(index, 0);
        // Keeps all media data and the first half of the index. In a file of 1000 bytes with its
        // index at 900, the copy would end at 950.
        ASSERT_TRUE(
            TestEnv::writeFile(d + "ahead_index_end.avi", ahead.left(index + (ahead.size() - index) / 2)));
        // Streams that differ in length by design: 4 s of picture, 3 s of sound.
        ASSERT_TRUE(gstreamer({"videotestsrc", "num-buffers=100", "!",
                               "video/x-raw,width=160,height=120,framerate=25/1", "!", "jpegenc", "!",
                               "avimux", "name=m", "!", "filesink", "location=" + d + "shorter_sound.avi",
                               "audiotestsrc", "num-buffers=24", "samplesperbuffer=1000", "!",
                               "audio/x-raw,rate=8000,channels=1", "!", "m."}));
        // Two pictures of two seconds each, and one picture under sound.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:r=1/2:d=4", "-f", "lavfi",
                                           "-i", "sine=d=4", "-c:v", "libx264", "-c:a", "aac", "-r", "1/2",
                                           d + "slides.mp4"}));
        // One frame of 0.04 s under 4 s of sound: the output must last as long as the sound, not
        // as long as the picture.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=0.04", "-f", "lavfi", "-i",
                                           "sine=d=4", "-c:v", "libx264", "-c:a", "aac", d + "still.mkv"}));
        // DV keeps its sound as samples; a download into a file made at its
        // full size that stopped leaves zeros in place of its last blocks.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=720x480:r=30000/1001:d=2", "-f", "lavfi",
                                   "-i", "sine=d=2", "-target", "ntsc-dv", d + "camera.dv"}));
        // DV frames all have the same size, so a share of the bytes is the same share of the time:
        // 0.8 of 2 s is the 1.6 s that the case expects in the message.
        const QByteArray dv = TestEnv::readFile(d + "camera.dv");
        ASSERT_TRUE(
            TestEnv::writeFile(d + "stopped.dv", dv.left(int(dv.size() * 0.8)) +
                                                     QByteArray(dv.size() - int(dv.size() * 0.8), '\0')));
        // One fragment a frame, as FFmpeg 5.1 writes it: from about four
        // seconds on some sound samples have no duration and the next two.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=6", "-f", "lavfi",
                                           "-i", "sine=d=6", "-c:v", "libx264", "-c:a", "aac", "-movflags",
                                           "frag_every_frame+empty_moov", d + "every_frame.mp4"}));
        // NUT and WebM files cut short.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=4", "-f", "lavfi", "-i",
                                           "sine=d=4", "-c:v", "mpeg4", "-c:a", "mp2", d + "long.nut"}));
        ASSERT_TRUE(cutTo(d + "long.nut", d + "half.nut", 0.5));
        ASSERT_TRUE(cutTo(d + "long.nut", d + "cut90.nut", 0.9));
        // A NUT file's index is optional.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=4", "-f", "lavfi", "-i",
                                           "sine=d=4", "-c:v", "mpeg4", "-c:a", "mp2", "-write_index", "0",
                                           d + "noindex.nut"}));
        // Neither an index at the end nor its absence may decide the outcome: the whole file
        // without one must convert, this half of it must not.
        ASSERT_TRUE(cutTo(d + "noindex.nut", d + "noindex_half.nut", 0.5));
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=4", d + "long.webm"}));
        // The data ends near 2 s, so a trim that starts at 3.99 s lies within the original 4 s but
        // finds nothing left to convert.
        ASSERT_TRUE(cutTo(d + "long.webm", d + "half.webm", 0.5));
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "testsrc=s=321x241:d=2", "-c:v", "ffv1", d + "odd.mkv"}));
        // A phone holds the camera upright: coded 320x240, shown 240x320.
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "testsrc=s=320x240:d=2", "-c:v", "mpeg4", "-q:v", "2", d + "flat.mp4"}));
        // Copies the coded picture untouched and adds only the rotation, so the turn exists purely
        // as a note to the player.
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-i", d + "flat.mp4", "-c", "copy", "-metadata:s:v:0", "rotate=90", d + "phone.mp4"}));
    }

    // Set once in the set-up and only read by the cases, which write their outputs here too.
    static QString s_dir;
};
QString RealWorldMedia::s_dir;

TEST_P(RealWorldMedia, ConvertsAsAUserExpectsOrFailsWithItsReason)
{
    const Case& c = GetParam();
    // Outputs share one directory and are kept apart by the case's name. The lookup matches a
    // whole option, so only a separate "matroska" argument gives the mkv ending.
    const QString output = s_dir + "/" + c.name + "." + (c.options.contains("matroska") ? "mkv" : "out");
    QString log;
    QStringList args{"-q", "-o", output};
    args << c.options << s_dir + "/" + c.source;
    const int rc = TestEnv::run(VC_CONVERT_TOOL, args, &log, 60000);
    // A refusal has three parts: a failing exit code, the reason in the log and no output left
    // behind. They are checked with EXPECT so that one miss does not hide the others. The return
    // is needed, since these rows have no check to call.
    if (!c.converts) {
        EXPECT_NE(rc, 0) << log.toStdString();
        // The reason only has to occur somewhere in the log. Most rows stop their text before the
        // measured time, which keeps them independent of the exact place of the cut.
        EXPECT_TRUE(log.contains(c.reason)) << log.toStdString();
        EXPECT_FALSE(QFile::exists(output)) << "a partial output stayed";
        return;
    }
    // Stops here on failure, because the check would otherwise probe a file that may not exist.
    ASSERT_EQ(rc, 0) << log.toStdString();
    c.check(output, s_dir);
}

// To add a case, make its source in the set-up and name it here. A row that converts needs a
// check, and one that does not needs a reason; an empty reason would match any log. Cut sources
// appear on both sides: those that state a length or end in zeros must be refused, while those
// that simply stop must convert to what is left.
const Case kCases[] = {
    {"cover_to_mp3", "cover.mp3", {"-f", "mp3", "--acodec", "libmp3lame"}, true, "", coverKept},
    {"cover_to_m4a", "cover.mp3", {"-f", "ipod"}, true, "", coverKept},
    {"cover_to_mov", "cover.mp3", {"-f", "mov"}, true, "", coverKeptInQuickTime},
    {"cover_to_mkv", "cover.mp3", {"-f", "matroska"}, true, "", coverDropped},
    {"cut_download", "cut.mp4", {}, false, "ended early: ", nullptr},
    {"mkv_cut_to_93",
     "cut93.mkv",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"mp3_cut_to_92",
     "cut92.mp3",
     {"-f", "mp3", "--acodec", "libmp3lame"},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"short_mkv_cut_in_half",
     "half.mkv",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"short_mp4_cut_in_half",
     "half.mp4",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"wav_cut_to_74",
     "cut74.wav",
     {"-f", "mp3", "--acodec", "libmp3lame"},
     false,
     "the source is incomplete: it ended after ",
     nullptr},
    {"avi_cut_to_77",
     "cut77.avi",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"ten_minute_mp3_cut_by_0_6_percent",
     "ten_cut.mp3",
     {"-f", "wav", "--acodec", "pcm_s16le"},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"ts_ending_in_zeros",
     "zeros.ts",
     {},
     false,
     "the conversion failed: the source is incomplete: it is cut at ",
     nullptr},
    {"avi_sound_ahead_cut_in_half",
     "ahead50.avi",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"avi_sound_ahead_cut_to_90",
     "ahead90.avi",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"avi_sound_ahead_lost_the_end_of_its_index",
     "ahead_index_end.avi",
     {},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    // A trim over the place a file is cut at: its picture stops there.
    {"avi_sound_ahead_cut_in_half_trimmed_over_the_cut",
     "ahead50.avi",
     {"-ss", "2", "-t", "6"},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"avi_sound_ahead_cut_in_half_trimmed_before_the_cut",
     "ahead50.avi",
     {"-ss", "1", "-t", "2"},
     true,
     "",
     lasts(1.9, 2.1)},
    {"avi_cut_in_half_trimmed_over_the_cut",
     "cut50.avi",
     {"-ss", "2", "-t", "6"},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"avi_cut_in_half_trimmed_before_the_cut",
     "cut50.avi",
     {"-ss", "1", "-t", "2"},
     true,
     "",
     lasts(1.9, 2.1)},
    // Its header states the sound's length too.
    {"avi_cut_in_half_to_sound",
     "cut50.avi",
     {"--sound-only", "-f", "mp3", "--acodec", "libmp3lame"},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"avi_cut_in_half_trimmed_over_the_cut_to_sound",
     "cut50.avi",
     {"-ss", "2", "-t", "6", "--sound-only", "-f", "mp3", "--acodec", "libmp3lame"},
     false,
     "the conversion failed: the source is incomplete: it ended after ",
     nullptr},
    {"avi_cut_in_half_trimmed_before_the_cut_to_sound",
     "cut50.avi",
     {"-ss", "1", "-t", "2", "--sound-only", "-f", "mp3", "--acodec", "libmp3lame"},
     true,
     "",
     lasts(1.9, 2.1)},
    {"avi_sound_ahead_whole", "ahead.avi", {}, true, "", lasts(9.9, 10.2)},
    {"avi_sound_shorter_than_picture", "shorter_sound.avi", {}, true, "", lasts(3.9, 4.2)},
    {"avi_sound_shorter_than_picture_trimmed",
     "shorter_sound.avi",
     {"-ss", "0.5"},
     true,
     "",
     lasts(3.4, 3.7)},
    {"slides_to_avi",
     "slides.mp4",
     {"-f", "avi", "--vcodec", "mpeg4", "--acodec", "libmp3lame"},
     true,
     "",
     lasts(3.9, 4.2)},
    {"still_picture_under_sound", "still.mkv", {}, true, "", lasts(3.9, 4.2)},
    {"nut_cut_in_half",
     "half.nut",
     {},
     false,
     "the conversion failed: the source is incomplete: it is cut at ",
     nullptr},
    {"nut_cut_to_90",
     "cut90.nut",
     {},
     false,
     "the conversion failed: the source is incomplete: it is cut at ",
     nullptr},
    {"nut_whole", "long.nut", {}, true, "", lasts(3.9, 4.2)},
    {"nut_without_index", "noindex.nut", {}, true, "", lasts(3.9, 4.2)},
    {"nut_without_index_cut_in_half",
     "noindex_half.nut",
     {},
     false,
     "the conversion failed: the source is incomplete: it is cut at ",
     nullptr},
    {"webm_cut_in_half_trimmed_after_the_cut",
     "half.webm",
     {"-ss", "3.99"},
     false,
     "the conversion failed: the source is cut before the part converted",
     nullptr},
    {"dv_whole", "camera.dv", {}, true, "", lasts(1.9, 2.1)},
    // Where its data stops, not where the pictures its zeros decode to end.
    {"dv_with_sound_samples_stopped_at_80_percent",
     "stopped.dv",
     {},
     false,
     "the conversion failed: the source is incomplete: it is cut at 1.6 s",
     nullptr},
    {"mp4_fragment_a_frame", "every_frame.mp4", {}, true, "", soundLasts(5.9)},
    {"mp4_fragment_a_frame_to_sound",
     "every_frame.mp4",
     {"--sound-only", "-f", "mp3", "--acodec", "libmp3lame"},
     true,
     "",
     soundLasts(5.9)},
    {"mp4_padded_with_zeros", "padded.mp4", {}, true, "", lasts(2.8, 3.2)},
    {"avi_that_lost_only_its_index", "noindex.avi", {}, true, "", lasts(9.8, 10.2)},
    {"ts_ending_mid_packet", "cut.ts", {}, true, "", lasts(6, 8.5)},
    {"ps_ending_mid_packet", "cut.mpg", {}, true, "", lasts(6, 8.5)},
    {"adts_ending_mid_packet", "cut.aac", {"-f", "ipod"}, true, "", lasts(6, 8.5)},
    {"ac3_ending_mid_frame", "cut.ac3", {"-f", "ipod"}, true, "", lasts(6, 8.5)},
    {"mp3_without_length_header_cut", "cut_bare.mp3", {"-f", "ipod"}, true, "", lasts(6, 8.5)},
    {"ogg_ending_mid_page", "cut.ogg", {"-f", "ipod"}, true, "", lasts(6, 8.5)},
    {"picture_only_to_sound",
     "odd.mkv",
     {"--sound-only", "-f", "mp3", "--acodec", "libmp3lame"},
     false,
     "the conversion failed: nothing to convert: the source has no sound",
     nullptr},
    {"odd_size",
     "odd.mkv",
     {},
     true,
     "",
     [](const QString& output, const QString&) {
         // The source is 321x241. Each side comes out one smaller, at an even number, which suits
         // video whose colour is stored at half the width and height.
         const QJsonObject v = MediaFixtures::firstStream(output, "video");
         EXPECT_EQ(v.value("width").toInt(), 320);
         EXPECT_EQ(v.value("height").toInt(), 240);
     }},
    {"phone_upright",
     "phone.mp4",
     {},
     true,
     "",
     [](const QString& output, const QString& dir) {
         // The source is coded 320x240 with a quarter turn, so the sides must come out swapped.
         const QJsonObject v = MediaFixtures::firstStream(output, "video");
         EXPECT_EQ(v.value("width").toInt(), 240);
         EXPECT_EQ(v.value("height").toInt(), 320);
         // The picture the ffmpeg program shows for the source, not a
         // squeezed one.
         const QByteArray shown = frameAt(dir + "/phone.mp4", 1);
         // Taken at the same second as the source's frame, so that the moving test picture shows
         // the same content in both.
         const QByteArray written = frameAt(output, 1);
         // One byte a pixel makes 76800 bytes. Both sizes are asserted first because the loop
         // below runs over one picture and indexes the other with the same number.
         ASSERT_EQ(shown.size(), 240 * 320);
         ASSERT_EQ(written.size(), shown.size());
         double diff = 0;
         // The bytes must be read as unsigned: where char is signed, 200 would become -56, and its
         // distance from 100 would be 156 and not 100.
         for (int i = 0; i < shown.size(); ++i)
             diff += std::abs(int(uchar(shown[i])) - int(uchar(written[i])));
         // The mean difference a pixel, on a scale of 0 to 255. It leaves room for the loss of
         // encoding again, but not for a picture that is turned or squeezed.
         EXPECT_LT(diff / shown.size(), 8.0);
     }},
};

// A source that stores its sound ahead of its picture, cut where its reader
// finds it cut: it is told to end where its picture stops, not where the
// sound that came whole does.
TEST(RealWorldMediaCut, ASourceWithItsSoundAheadIsToldToEndWhereItsPictureStops)
{
    // A directory of its own, as this test is not part of the suite that shares one.
    const QString dir = TestEnv::newDir("realworld-ahead");
    ASSERT_TRUE(
        gstreamer({"videotestsrc", "num-buffers=250", "!", "video/x-raw,width=160,height=120,framerate=25/1",
                   "!", "jpegenc", "!", "matroskamux", "name=m", "!", "filesink",
                   "location=" + dir + "/ahead.mkv", "audiotestsrc", "num-buffers=1",
                   "samplesperbuffer=80000", "!", "audio/x-raw,rate=8000,channels=1", "!", "m."}));
    ASSERT_TRUE(cutTo(dir + "/ahead.mkv", dir + "/cut.mkv", 0.6));
    // Where the picture that is left stops, as FFmpeg reads it.
    QString packets;
    // Prints one presentation time a line for the picture's packets alone; the sound's would reach
    // to 10 s and spoil the measurement.
    ASSERT_EQ(TestEnv::run("ffprobe",
                           {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pts_time", "-of",
                            "csv=p=0", dir + "/cut.mkv"},
                           &packets),
              0);
    double stops = 0;
    for (const QString& line : packets.split('\n')) {
        // Skips the empty piece after the last line break, and a packet whose time is not a
        // number.
        bool number = false;
        const double at = line.trimmed().toDouble(&number);
        // A packet's time is where it starts, so one frame at 25 a second is added to get its end:
        // a last packet at 5.96 gives 6.0. The maximum is kept because packets need not be stored
        // in the order they are shown.
        if (number)
            stops = std::max(stops, at + 0.04);
    }
    // Makes sure the source still tests what it should: enough picture left to measure, and an end
    // well before the sound's 10 s, so that the two possible answers can't be mixed up.
    ASSERT_GT(stops, 3.0);
    ASSERT_LT(stops, 8.0) << "the sound is no longer ahead of the picture";
    QString log;
    EXPECT_NE(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", dir + "/out.mp4", dir + "/cut.mkv"}, &log, 60000),
              0);
    // One decimal, as in the tool's message: a picture that stops at 6.0 must be reported as "6.0
    // of 10.0 s".
    const QString said =
        "the source is incomplete: it ended after " + QString::number(stops, 'f', 1) + " of 10.0 s";
    EXPECT_TRUE(log.contains(said)) << said.toStdString() << "\n" << log.toStdString();
}

// Without the naming function the cases would be listed by number, and a filter by case name would
// not work.
INSTANTIATE_TEST_SUITE_P(Files, RealWorldMedia, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

// Found by the test framework through the namespace of its argument, so it has to stay in the same
// one as the type it prints.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

} // namespace
