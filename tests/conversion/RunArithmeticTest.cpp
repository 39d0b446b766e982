/*
 * Checks the small calculations around a conversion run and the translation of chosen stream ids.
 * The RunArithmetic tests are tables of arguments and results for durations, percents, remaining
 * time, lengths and 3D layouts. The EngineStreams tests fill a zeroed CIInput with probed streams
 * and a choice, call toStreamNumbers once, and look at the record, which is changed in place. A
 * choice that matches no probed stream stays as it was.
 */
#include "RunArithmetic.h"
#include "EngineStreams.h"
#include "ff_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

TEST(RunArithmetic, DurationTextsToSeconds)
{
    // Fields count from the left, so "00:05" is five minutes, 300 seconds. An unreadable field
    // counts as 0, and digits past the two of the seconds are dropped: "00:02:0399" is 2 * 60 + 3
    // = 123.
    const struct
    {
        const char* text;
        int seconds;
    } cases[] = {
        {"01:02:03", 3723}, {"00:00:00", 0}, {"00:01:30", 90}, {"10:00:00", 36000},
        {"xx:01:05", 65},   {"00:05", 300},  {"", 0},          {"00:02:0399", 123},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunArithmetic::durationSeconds(c.text), c.seconds) << c.text;
}

TEST(RunArithmetic, PercentsOfTheOutputAndTheRun)
{
    EXPECT_EQ(RunArithmetic::outputPercent(30, 0, 60), 50);
    EXPECT_EQ(RunArithmetic::outputPercent(59, 0, 60), 98) << "truncated";
    // The result isn't capped at 100 here: 3 / 1 * 100 is 300.
    EXPECT_EQ(RunArithmetic::outputPercent(3, 0, 0), 300) << "a length of 0 divides by 1";
    // Finished and current lengths add up before the division: (100 + 50) / 200 is 75 percent.
    // Below, 8 / 8.08 is 99.0099 and is cut to 99.
    EXPECT_EQ(RunArithmetic::totalPercent(100, 50, 0, 200), 75);
    EXPECT_EQ(RunArithmetic::totalPercent(0, 1, 0, 3), 33);
    EXPECT_EQ(RunArithmetic::totalPercent(8, 0, 0, 8.08), 99);
}

TEST(RunArithmetic, RemainingTimeAndTimeTexts)
{
    // 180 of 240 seconds are left, and the first 60 took 30, so the rest needs 90. The three zero
    // cases below are those where this sum has no meaning or would divide by zero.
    EXPECT_EQ(RunArithmetic::timeText(RunArithmetic::remainingSeconds(240, 60, 30)), "00:01:30");
    EXPECT_EQ(RunArithmetic::remainingSeconds(240, 0, 30), 0) << "nothing converted yet";
    EXPECT_EQ(RunArithmetic::remainingSeconds(240, 240, 30), 0) << "nothing left";
    EXPECT_EQ(RunArithmetic::remainingSeconds(0, 10, 30), 0) << "no total";
    // Fractions are cut, not rounded, and whole days drop out: 86461 seconds leave 61, shown as
    // "00:01:01".
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59.9, "00:00:59"}, {3723, "01:02:03"}, {86400 + 61, "00:01:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(RunArithmetic::timeText(c.seconds), c.text) << c.seconds;
}

TEST(RunArithmetic, ConvertLengthsFromTrimSums)
{
    // Fractions are cut, but a sum between 0 and 1 becomes 1, so a very short trim doesn't end up
    // with no length. A sum of exactly 0 stays 0.
    const struct
    {
        double sum;
        int length;
    } cases[] = {{0.4, 1}, {0, 0}, {59.9, 59}, {1.0, 1}, {2.5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(RunArithmetic::convertLength(c.sum), c.length) << c.sum;
}

TEST(RunArithmetic, ViewerLayoutOf3DTypes)
{
    // Among the 3D types 1 to 4, the upper two are top-bottom and the even ones half size; 0, 10
    // and 19 count as flat.
    const struct
    {
        int type;
        bool is3D, topBottom, half;
    } cases[] = {{0, false, false, false}, {1, true, false, false}, {2, true, false, true},
                 {3, true, true, false},   {4, true, true, true},   {10, false, false, false},
                 {19, false, false, false}};
    for (const auto& c : cases) {
        const RunArithmetic::Layout3D l = RunArithmetic::layout3D(c.type);
        EXPECT_EQ(l.is3D, c.is3D) << c.type;
        EXPECT_EQ(l.topBottom, c.topBottom) << c.type;
        EXPECT_EQ(l.halfSize, c.half) << c.type;
    }
}

} // namespace

namespace {

TEST(EngineStreamsTest, ChosenAudioIdsBecomeStreamNumbers)
{
    // Each id is one above its stream's index, so a translated choice can be told from an
    // untouched one.
    const struct
    {
        int chosen;
        int ext;
        int expected;
        const char* what;
    } cases[] = {
        {2, 0, 1, "the id of the first audio stream"},
        {3, 0, 2, "the id of the second"},
        {-1, 0, -1, "no audio chosen"},
        {7, 0, 7, "an id that no stream has"},
        {1, 1, 1, "an index into external audio"},
    };
    for (const auto& c : cases) {
        auto input = std::make_unique<CIInput>();
        // Clearing by memset holds only while CIInput stays a plain record; a member with a
        // constructor would be overwritten.
        std::memset(input.get(), 0, sizeof *input);
        input->mediaInfo.audioCount = 2;
        input->mediaInfo.audio[0].index = 1;
        input->mediaInfo.audio[0].id = 2;
        input->mediaInfo.audio[1].index = 2;
        input->mediaInfo.audio[1].id = 3;
        input->audioIdx = c.chosen;
        input->hasExtAudio = c.ext;
        EngineStreams::toStreamNumbers(*input);
        EXPECT_EQ(input->audioIdx, c.expected) << c.what;
    }
}

TEST(EngineStreamsTest, ChosenVideoIdBecomesItsStreamNumber)
{
    const struct
    {
        int count, id, index, chosen, expected;
    } cases[] = {{1, 1, 0, 1, 0}, {1, 1, 0, -1, -1}, {1, 1, 0, 5, 5}, {0, 0, 0, 0, 0}};
    for (const auto& c : cases) {
        auto input = std::make_unique<CIInput>();
        std::memset(input.get(), 0, sizeof *input);
        input->mediaInfo.videoCount = c.count;
        input->mediaInfo.videoId = c.id;
        input->mediaInfo.videoIndex = c.index;
        input->videoIdx = c.chosen;
        // -1 means no audio; the 0 left by memset would count as a choice.
        input->audioIdx = -1;
        EngineStreams::toStreamNumbers(*input);
        EXPECT_EQ(input->videoIdx, c.expected) << c.chosen;
    }
}

TEST(EngineStreamsTest, ChosenSubtitleIdsBecomeStreamNumbers)
{
    // The probed count limits the search: with a count of 1, the second slot holds id 4 but isn't
    // looked at, so 4 stays. A negative count must find nothing.
    const struct
    {
        int chosen;
        int ext;
        int count;
        int expected;
        const char* what;
    } cases[] = {
        {3, 0, 2, 2, "an MP4 track id: the second track is stream 1"},
        {4, 0, 2, 3, "the id of the second subtitle"},
        {3, 1, 2, 2, "external audio leaves the subtitle choice to translate"},
        {-1, 0, 2, -1, "no subtitle chosen"},
        {9, 0, 2, 9, "an id that no stream has"},
        {4, 0, 1, 4, "an id past the probed count"},
        {3, 0, -5, 3, "a broken count"},
    };
    for (const auto& c : cases) {
        auto input = std::make_unique<CIInput>();
        std::memset(input.get(), 0, sizeof *input);
        input->mediaInfo.audioCount = 1;
        input->mediaInfo.audio[0].index = 1;
        input->mediaInfo.audio[0].id = 2;
        input->mediaInfo.subtitleCount = c.count;
        input->mediaInfo.subtitle[0].index = 2;
        input->mediaInfo.subtitle[0].id = 3;
        input->mediaInfo.subtitle[1].index = 3;
        input->mediaInfo.subtitle[1].id = 4;
        input->audioIdx = 2;
        input->hasExtAudio = c.ext;
        input->subIdx = c.chosen;
        EngineStreams::toStreamNumbers(*input);
        EXPECT_EQ(input->subIdx, c.expected) << c.what;
        // With external audio the 2 stays, although it is also the id of the stream with index 1,
        // which proves that the audio choice is left alone.
        EXPECT_EQ(input->audioIdx, c.ext ? 2 : 1) << c.what;
    }
}

} // namespace
