/*
 * Makes small media files with ffmpeg, some whole and some short, cut or lacking a stream, and
 * asks TcOutputCheck::Finished whether each could be the finished output of a given plan. The
 * suite's setup writes the files once into one folder that the tests share, and the tests refer to
 * them by bare name. Tables of cases fill a Plan with the streams due, the whole length, each
 * stream's own end and whether the source was cut, then compare the verdict and the error text.
 * The last test also listens to the log while a file is checked.
 */
#include "TcOutputCheck.h"
#include "FfxLogTap.h"
#include "FfxProbeCache.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

extern "C" {
#include <libavutil/log.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The written output counts as finished only when it opens with the streams
// and the length the run was to give it; checked here on files made as a
// run could leave them.
namespace {

class OutputCheck : public testing::Test
{
protected:
    // Runs once before the first test of the suite. A failed ASSERT returns from here at once, so
    // the files after it are not made. both.mp4 has to come before cut.mp4, which is copied from
    // its first bytes.
    static void SetUpTestSuite()
    {
        dir = TestEnv::newDir("outputcheck").toStdString();
        const QString d = QString::fromStdString(dir) + "/";
        MediaFixtures::Clip both;
        ASSERT_TRUE(MediaFixtures::makeClip(d + "both.mp4", both));
        MediaFixtures::Clip picture;
        picture.audio = false;
        ASSERT_TRUE(MediaFixtures::makeClip(d + "picture.mp4", picture));
        MediaFixtures::Clip sound;
        sound.video = false;
        ASSERT_TRUE(MediaFixtures::makeClip(d + "sound.m4a", sound));
        // Starts from the same settings as both.mp4, so only the length differs; clearing video
        // below then gives the same second of sound alone.
        MediaFixtures::Clip second = both;
        second.seconds = 1;
        ASSERT_TRUE(MediaFixtures::makeClip(d + "one_second.mp4", second));
        second.video = false;
        ASSERT_TRUE(MediaFixtures::makeClip(d + "one_second.m4a", second));
        // The cover is a single frame stored as a video stream but marked attached_pic, so
        // counting video streams alone would take this file for one with a picture.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=2", "-f", "lavfi", "-i",
                                   "testsrc=s=64x64:d=0.04", "-map", "0", "-map", "1", "-c:a", "libmp3lame",
                                   "-c:v", "mjpeg", "-disposition:v", "attached_pic", d + "cover.mp3"}));
        // A raw AC-3 file has no header that states its length, so the reader estimates it from
        // the bitrate. The cases where the progress decides, and the log test, rest on this.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=2", "-c:a", "ac3", d + "sound.ac3"}));
        ASSERT_TRUE(TestEnv::writeFile(d + "cut.mp4", TestEnv::readFile(d + "both.mp4").left(3000)));
        // One frame at testsrc's 25 frames a second is 0.04 s. The same file must pass where 0.04
        // s was due and fail as having no length where a second was.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=0.04", "-c:v",
                                           "mpeg2video", "-f", "vob", d + "one_frame.mpg"}));
        // All of the sound and half of the picture, as a cut source that
        // stores its sound ahead of its picture leaves them.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=1", "-f", "lavfi", "-i",
                                   "sine=d=2", "-c:v", "mpeg4", "-c:a", "aac", d + "half_picture.mp4"}));
        // The mirror of half_picture.mp4: two seconds of picture over one of sound. In both files
        // the longer stream alone brings the whole to 2 s.
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=2", "-f", "lavfi", "-i",
                                   "sine=d=1", "-c:v", "mpeg4", "-c:a", "aac", d + "half_sound.mp4"}));
    }

    // Nothing creates missing.mp4, so its path stands for an output that was never written.
    static std::string path(const char* name) { return dir + "/" + name; }

    // Static because the setup is static and each test gets a fixture object of its own.
    static std::string dir;
};
std::string OutputCheck::dir;

TEST_F(OutputCheck, AWrittenFileWithoutItsStreamsOrLengthIsNotFinished)
{
    const struct
    {
        const char* what;
        const char* file;
        bool video, audio;
        // The length due (0 when not known), how late the source's stream began, and how far the
        // progress came. With 1.6 due and a lead of 0.6, one second of sound is enough; with 2.0
        // due and a lead of 0.2, 1.8 s are wanted and one second fails. The progress decides only
        // where the file's length is a guess: sound.ac3 passes for 2.5 s when 2.5 was reached,
        // while one_second.mp4 fails although 1.96 was.
        double seconds, lead, reached;
        const char* error; // empty: finished
    } cases[] = {
        {"picture and sound as planned", "both.mp4", true, true, 2.0, 0, 1.96, ""},
        {"a sound without its picture", "sound.m4a", true, true, 2.0, 0, 1.98,
         "the source has no picture in the part converted"},
        {"a picture without its sound", "picture.mp4", true, true, 2.0, 0, 1.96,
         "the source has no sound in the part converted"},
        {"a cover is no picture", "cover.mp3", true, true, 2.0, 0, 2.0,
         "the source has no picture in the part converted"},
        {"a single frame of an MPEG program stream", "one_frame.mpg", true, false, 0.04, 0, 0, ""},
        {"a single frame where a second was due", "one_frame.mpg", true, false, 1.0, 0, 0,
         "the written output has no length"},
        {"a sound with its cover", "cover.mp3", false, true, 2.0, 0, 2.0, ""},
        {"half its length", "one_second.mp4", true, true, 2.0, 0, 0.96, "ended early: 1.0 of 2.0 s"},
        {"half its length, though the progress went on", "one_second.mp4", true, true, 2.0, 0, 1.96,
         "ended early: 1.0 of 2.0 s"},
        {"a length not known beforehand", "one_second.mp4", true, true, 0, 0, 0, ""},
        {"a sound that began late, written without the silence before it", "one_second.m4a", false, true, 1.6,
         0.6, 1.6, ""},
        {"a sound short by more than its late beginning", "one_second.m4a", false, true, 2.0, 0.2, 2.0,
         "ended early: 1.0 of 2.0 s"},
        {"a length the reader guesses: the progress tells", "sound.ac3", false, true, 2.5, 0, 2.5, ""},
        {"a length the reader guesses, and a progress that stopped short", "sound.ac3", false, true, 4.0, 0,
         2.0, "ended early: 2.0 of 4.0 s"},
        {"cut off before its index", "cut.mp4", true, true, 2.0, 0, 1.96,
         "the written output cannot be read: "},
        {"never written", "missing.mp4", true, true, 2.0, 0, 1.96, "the written output cannot be read: "},
    };
    for (const auto& c : cases) {
        // A new plan for each case, so no field carries over from the one before.
        TcOutputCheck::Plan plan;
        plan.video = c.video;
        plan.audio = c.audio;
        plan.seconds = c.seconds;
        plan.lead = c.lead;
        std::string error;
        const bool finished = TcOutputCheck::Finished(path(c.file), plan, c.reached, &error);
        EXPECT_EQ(finished, !*c.error) << c.what << ": " << error;
        // Only the beginning is compared, as the reason a file cannot be read follows the colon.
        // An empty expected text matches anything here, so the verdict above is what checks the
        // finished cases.
        EXPECT_EQ(error.compare(0, strlen(c.error), c.error), 0) << c.what << ": " << error;
    }
}

TEST_F(OutputCheck, EachStreamIsHeldToWhereItsOwnSourceEnds)
{
    const struct
    {
        const char* what;
        const char* file;
        // Where the stream ends in its source (0 when not stated), then how late it begins. A
        // picture of {1.6, 0.6} owes 1.0 s, which half_picture.mp4 holds.
        TcOutputCheck::Plan::Stream video, audio;
        const char* error; // empty: finished
    } cases[] = {
        {"a picture that stops half way while the sound goes on",
         "half_picture.mp4",
         {2.0, 0},
         {2.0, 0},
         "ended early: 1.0 of 2.0 s"},
        {"a picture as long as its source", "half_picture.mp4", {1.0, 0}, {2.0, 0}, ""},
        {"a picture that begins late, written without what lies before it",
         "half_picture.mp4",
         {1.6, 0.6},
         {2.0, 0},
         ""},
        {"a source that states no end for its picture", "half_picture.mp4", {0, 0}, {2.0, 0}, ""},
        {"a sound that stops half way under a whole picture",
         "half_sound.mp4",
         {2.0, 0},
         {2.0, 0},
         "ended early: 1.0 of 2.0 s"},
        {"a sound as long as its source", "half_sound.mp4", {2.0, 0}, {1.0, 0}, ""},
        {"a sound shorter than the picture by design", "both.mp4", {2.0, 0}, {1.6, 0}, ""},
    };
    for (const auto& c : cases) {
        TcOutputCheck::Plan plan;
        plan.video = plan.audio = true;
        // The whole length and the progress are 2.0 in each case and each file lasts 2 s, so only
        // a stream's own figures can make a case fail.
        plan.seconds = 2.0;
        plan.videoStream = c.video;
        plan.audioStream = c.audio;
        std::string error;
        const bool finished = TcOutputCheck::Finished(path(c.file), plan, 2.0, &error);
        EXPECT_EQ(finished, !*c.error) << c.what << ": " << error;
        // Compared whole, so a finished output must also leave the error empty.
        EXPECT_EQ(error, c.error) << c.what;
    }
}

// A cut source is told by where it stops: where the first stream that falls
// short of its own length stops (a source that stores its sound ahead of its
// picture gives more sound), and before the part converted where nothing of
// it came through, whatever that did to the output.
TEST_F(OutputCheck, ACutSourceIsToldByWhereItsFirstStreamStops)
{
    const struct
    {
        const char* what;
        const char* file;
        bool cut;
        double seconds;
        // Where the picture ends by design. Given 1.0, the picture of half_picture.mp4 is complete
        // and the cut is told at 2.0 s, where the sound stops; given 0, it is told at 1.0 s.
        TcOutputCheck::Plan::Stream video;
        const char* error;
        // Chooses between the two sentences for a source that gave nothing: cut before the part
        // converted, or cut before any of its media.
        bool part = false;
    } cases[] = {
        {"zeros: the picture stops, the sound goes on",
         "half_picture.mp4",
         true,
         0,
         {0, 0},
         "ended early: the source is cut at 1.0 s"},
        {"zeros after a picture that ends by design",
         "half_picture.mp4",
         true,
         0,
         {1.0, 0},
         "ended early: the source is cut at 2.0 s"},
        {"short of the stated length: the picture stops first",
         "half_picture.mp4",
         false,
         4.0,
         {0, 0},
         "ended early: 1.0 of 4.0 s"},
        {"zeros, and no output of a part",
         "missing.mp4",
         true,
         0,
         {0, 0},
         "the source is cut before the part converted",
         true},
        {"zeros, and no sound in the output of a part",
         "picture.mp4",
         true,
         0,
         {0, 0},
         "the source is cut before the part converted",
         true},
        // No part was asked: none came before.
        {"zeros, and no output of the whole file",
         "missing.mp4",
         true,
         0,
         {0, 0},
         "the source is cut short before any of its media"},
        {"zeros, and no sound in the output of the whole file",
         "picture.mp4",
         true,
         0,
         {0, 0},
         "the source is cut short before any of its media"},
    };
    for (const auto& c : cases) {
        TcOutputCheck::Plan plan;
        plan.video = plan.audio = true;
        plan.part = c.part;
        plan.cut = c.cut;
        plan.seconds = c.seconds;
        plan.videoStream = c.video;
        std::string error;
        // No row may pass. With the source cut, missing.mp4 must be explained by the cut and not,
        // as in the first table, as an output that cannot be read.
        EXPECT_FALSE(TcOutputCheck::Finished(path(c.file), plan, 2.0, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST_F(OutputCheck, TheProbesWarningsReachTheLogAloneWhereTheCallerListens)
{
    // Earlier tests read sound.ac3 too; an answer kept from then could spare the reading that logs
    // the warning.
    FfxProbeCache::Forget();
    std::vector<std::string> heard;
    std::string error;
    {
        // The tap lives only in this block, so it is gone before the lines heard are examined.
        FfxLogTap tap([&heard](int level, const std::string& line) {
            // FFmpeg's levels fall as they grow more severe, so this keeps warnings and errors and
            // drops the chatter.
            if (level <= AV_LOG_WARNING)
                heard.push_back(line);
        });
        TcOutputCheck::Plan plan;
        plan.audio = true;
        plan.seconds = 2.0;
        EXPECT_TRUE(TcOutputCheck::Finished(path("sound.ac3"), plan, 1.98, &error)) << error;
    }
    // Has to stop the test when nothing was heard, since front() below needs at least one line.
    ASSERT_FALSE(heard.empty())
        << "an AC-3 file's length is estimated from its bitrate, and the reader says so";
    EXPECT_NE(heard.front().find("Estimating duration from bitrate"), std::string::npos) << heard.front();
}

} // namespace
