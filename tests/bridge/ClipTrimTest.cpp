#include "DecodedPictures.h"
#include "MediaFixtures.h"
#include "NumberedSources.h"
#include "TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Trims of awkward but complete sources through the conversion tool, as a
// user runs it: the clip is as long as asked, and its picture covers it.
namespace {

const double kFrame = 0.04; // one frame at the tool's 25 frames per second

double streamSeconds(const QJsonObject& stream)
{
    return stream.value("duration").toString().toDouble();
}

double streamStart(const QJsonObject& stream)
{
    return stream.value("start_time").toString().toDouble();
}

// Small gray pictures: enough to count frames and see their light.
DecodedPictures::Request smallGray()
{
    DecodedPictures::Request r;
    r.pixFmt = "gray";
    r.width = 16;
    r.height = 16;
    return r;
}

int videoFrames(const QString& path)
{
    DecodedPictures::Pictures got;
    return DecodedPictures::read(path, smallGray(), &got) ? int(got.pictures.size()) : -1;
}

// The mean gray level of the frame shown at the time.
double grayAt(const QString& path, double seconds)
{
    DecodedPictures::Request at = smallGray();
    at.from = seconds;
    const QByteArray bytes = DecodedPictures::first(path, at);
    if (bytes.isEmpty())
        return -1;
    double sum = 0;
    for (char b : bytes)
        sum += uchar(b);
    return sum / bytes.size();
}

class ClipTrim : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("clip-trim");
        const QString d = s_dir + "/";
        // Dark frames for the first second, light ones from 7 s on, sound
        // throughout: a phone that paused its picture.
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "color=c=0x202020:s=64x48:r=25:d=10", "-f", "lavfi", "-i", "sine=d=10",
             "-vf", "select='lt(t,1)+gte(t,7)',drawbox=c=white:t=fill:enable='gte(t,7)'", "-fps_mode", "vfr",
             "-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac", d + "gap.mp4"}));
        // One still picture over 20 s of sound, as songs are published.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=white:s=64x48:r=25:d=0.04", "-f",
                                           "lavfi", "-i", "sine=d=20", "-c:v", "libx264", "-preset",
                                           "ultrafast", "-c:a", "aac", d + "still.mp4"}));
        // A picture of 4 s beside 10 s of sound, in a container that states
        // no length per stream.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=white:s=64x48:r=25:d=4", "-f", "lavfi", "-i",
                                   "sine=d=10", "-c:v", "mpeg4", "-c:a", "aac", d + "short.mkv"}));
        // Timestamps that wrap 3.6 s into the file.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=10", "-f", "lavfi", "-i",
                                   "sine=d=10", "-c:v", "libx264", "-preset", "ultrafast", "-x264-params",
                                   "keyint=25", "-c:a", "aac", "-output_ts_offset", "95440", d + "wrap.ts"}));
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=0.04", "-c:v", "mpeg4", d + "one_frame.mp4"}));
        // Each frame a gray of five times its number.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=s=64x48:r=25:d=2", "-f", "lavfi", "-i",
                                           "sine=d=2", "-vf", "geq=lum='N*5':cb=128:cr=128", "-c:v", "mpeg4",
                                           "-q:v", "2", "-c:a", "aac", d + "numbered.mp4"}));
    }

    static QString s_dir;
};
QString ClipTrim::s_dir;

TEST_F(ClipTrim, ComesOutAsLongAsAskedWithThePictureAPlayerShows)
{
    const struct
    {
        const char* name;
        const char* source;
        const char* start;
        const char* length;
        double seconds;
        double gray; // of the picture held over the clip, -1: not checked
    } cases[] = {
        {"inside a pause of the picture", "gap.mp4", "2", "3", 3.0, 32},
        {"across the end of a pause", "gap.mp4", "5", "4", 4.0, -1},
        {"over a still picture", "still.mp4", "5", "3", 3.0, 255},
        {"after a short picture ended", "short.mkv", "6", "3", 3.0, 255},
        {"into the rest of a still picture", "still.mp4", "17.5", "5", 2.5, 255},
        {"across a timestamp wrap", "wrap.ts", "2.5", "3", 3.0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = s_dir + "/" + c.name + ".mp4";
        QString log;
        ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                               {"-q", "-ss", c.start, "-t", c.length, "-o", out, s_dir + "/" + c.source},
                               &log),
                  0)
            << log.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(out), c.seconds, kFrame);
        const QJsonObject video = MediaFixtures::firstStream(out, "video");
        ASSERT_FALSE(video.isEmpty());
        EXPECT_NEAR(streamStart(video), 0.0, kFrame);
        EXPECT_NEAR(streamSeconds(video), c.seconds, kFrame) << "the picture covers the clip";
        EXPECT_NEAR(videoFrames(out), c.seconds / kFrame, 1.0);
        EXPECT_NEAR(streamSeconds(MediaFixtures::firstStream(out, "audio")), c.seconds, kFrame);
        if (c.gray >= 0) {
            for (double at : {0.0, c.seconds / 2, c.seconds - 2 * kFrame})
                EXPECT_NEAR(grayAt(out, at), c.gray, 12) << "at " << at << " s";
        }
    }
}

TEST_F(ClipTrim, ATrimInsideAPauseShowsTheFrameBeforeItAndThenThePictureAfterIt)
{
    const QString out = s_dir + "/pause_then_picture.mp4";
    QString log;
    ASSERT_EQ(
        TestEnv::run(VC_CONVERT_TOOL, {"-q", "-ss", "5", "-t", "4", "-o", out, s_dir + "/gap.mp4"}, &log), 0)
        << log.toStdString();
    EXPECT_NEAR(grayAt(out, 1.0), 32, 12) << "the last frame before the pause, held";
    EXPECT_NEAR(grayAt(out, 3.0), 255, 12) << "the picture after the pause, at its time";
}

// An ordinary trim keeps its frames where they were: the first is the frame
// shown at the start, not the one before it or after it.
TEST_F(ClipTrim, AnOrdinaryTrimStartsOnTheFrameShownAtItsStart)
{
    const struct
    {
        const char* start;
        int firstFrame;
    } cases[] = {{"1", 25}, {"1.02", 25}, {"0.4", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const QString out = s_dir + "/numbered_from_" + c.start + ".mp4";
        QString log;
        ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                               {"-q", "-ss", c.start, "-t", "0.6", "-o", out, s_dir + "/numbered.mp4"}, &log),
                  0)
            << log.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(out), 0.6, kFrame);
        // Frames a gray step of 5.8 apart, in full range.
        const auto grayOf = [](int frame) { return (frame * 5 - 16) * 255.0 / 219.0; };
        EXPECT_NEAR(grayAt(out, 0), grayOf(c.firstFrame), 2.5);
        EXPECT_NEAR(grayAt(out, 0.4), grayOf(c.firstFrame + 10), 2.5);
    }
}

// Minute-long MPEG streams trimmed through the tool past their first ten
// seconds, and one with a single key frame whose decode times run out of
// order: each clip is the part asked for, from the picture a player shows.
TEST_F(ClipTrim, AnMpegStreamTrimmedAnywhereStartsOnThePictureAPlayerShows)
{
    const struct
    {
        const char* source;
        const char* start;
    } cases[] = {{"ffmpeg-ts-h264", "12"},
                 {"ffmpeg-ts-h264", "55"},
                 {"ffmpeg-ps-mpeg2", "30"},
                 {"ffmpeg-m2ts-h264", "12"},
                 {"player-ts-one-key-frame", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " from " + c.start + " s");
        const NumberedSources::Source s = NumberedSources::source(c.source);
        ASSERT_FALSE(s.path.isEmpty());
        const QString out = s_dir + "/" + c.source + "-" + c.start + ".mp4";
        QString log;
        ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-ss", c.start, "-t", "1", "-o", out, s.path}, &log),
                  0)
            << log.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(out), 1.0, kFrame);
        const NumberedSources::Numbered first = NumberedSources::read(out, 1);
        ASSERT_EQ(first.numbers.size(), 1u);
        EXPECT_EQ(first.numbers[0],
                  NumberedSources::shownAt(NumberedSources::read(s.path), QString(c.start).toDouble()));
    }
}

// Files whose every picture is a key frame, trimmed through the tool half a
// frame or more into a picture: the clip starts on that picture, the one a
// player shows then, not the next.
TEST_F(ClipTrim, AFileOfKeyFramesOnlyTrimmedInsideAPictureStartsOnIt)
{
    for (const char* source : {"gstreamer-avi-mjpeg", "ffmpeg-dv"}) {
        const NumberedSources::Source s = NumberedSources::source(source);
        ASSERT_FALSE(s.path.isEmpty()) << source;
        const NumberedSources::Numbered pictures = NumberedSources::read(s.path);
        for (const char* start : {"30.02", "30.039"}) {
            SCOPED_TRACE(std::string(source) + " from " + start + " s");
            const QString out = s_dir + "/" + source + "-" + start + ".mp4";
            QString log;
            ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-ss", start, "-t", "1", "-o", out, s.path}, &log),
                      0)
                << log.toStdString();
            const NumberedSources::Numbered first = NumberedSources::read(out, 1);
            ASSERT_EQ(first.numbers.size(), 1u);
            EXPECT_EQ(first.numbers[0], NumberedSources::shownAt(pictures, QString(start).toDouble()));
        }
    }
}

// A WMA's sound converted whole and clipped late through the tool: the clip
// holds its tone where the whole file's conversion does.
TEST_F(ClipTrim, AClipOfAWmaHoldsItsToneWhereTheWholeFileDoes)
{
    const QString wma = s_dir + "/tones.wma";
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i",
                                       "aevalsrc='if(lt(mod(t,1),0.1),0.5*sin(2*PI*1000*t),0)':s=44100:d=60",
                                       "-c:a", "wmav2", wma}));
    const QString whole = s_dir + "/tones-whole.wav", part = s_dir + "/tones-part.wav";
    const QStringList wav = {"-q", "--sound-only", "-f", "wav", "--acodec", "pcm_s16le"};
    QString log;
    ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL, wav + QStringList{"-o", whole, wma}, &log), 0)
        << log.toStdString();
    ASSERT_EQ(
        TestEnv::run(VC_CONVERT_TOOL, wav + QStringList{"-ss", "50.7", "-t", "1", "-o", part, wma}, &log), 0)
        << log.toStdString();
    const std::vector<double> all = MediaFixtures::toneOnsets(whole), heard = MediaFixtures::toneOnsets(part);
    ASSERT_GE(all.size(), 59u);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.front() + 50.7,
                *std::find_if(all.begin(), all.end(), [](double t) { return t > 50.7; }), 0.005);
}

TEST_F(ClipTrim, ASingleFrameIsAValidOutput)
{
    const QString out = s_dir + "/one_frame.mpg";
    QString log;
    ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                           {"-q", "-f", "vob", "--vcodec", "mpeg2video", "--acodec", "mp2", "-o", out,
                            s_dir + "/one_frame.mp4"},
                           &log),
              0)
        << log.toStdString();
    EXPECT_EQ(videoFrames(out), 1);
}

TEST_F(ClipTrim, AStartAfterTheEndIsRefusedBeforeTheRunInWordsAboutTheSource)
{
    const QString out = s_dir + "/after_end.mp4";
    QString log;
    EXPECT_EQ(
        TestEnv::run(VC_CONVERT_TOOL, {"-q", "-ss", "30", "-t", "3", "-o", out, s_dir + "/gap.mp4"}, &log),
        1);
    EXPECT_TRUE(log.contains("vc-convert: the conversion failed: the trim starts at 30.00 s, after the "
                             "source's end at 10.00 s (converting \""))
        << log.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

} // namespace
