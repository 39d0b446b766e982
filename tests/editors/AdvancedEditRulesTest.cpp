/*
 * Checks the rules that turn conversion records into what the Edit dialog shows, and dialog
 * settings back into record values. The tests build zeroed input and output records with small
 * helpers, set just the fields a rule reads and compare the returned texts, sizes or numbers, so
 * no window or engine is started. Where a rule has several cases they sit in a table, and the loop
 * names the failing row through a trace or a message. The pane tests share one path:
 * writtenStreams decides which streams count, then outputPane formats them, with " -" for anything
 * that does not apply.
 */
#include "AdvancedEditRules.h"
#include "ff_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace AdvancedEditRules;

// Everything but the audio index starts as zero bytes, so a test states just the fields its rule
// depends on.
std::unique_ptr<CIInput> blankInput()
{
    std::unique_ptr<CIInput> input(new CIInput);
    std::memset(static_cast<void*>(input.get()), 0, sizeof(CIInput));
    // Zero is a usable index, so a record without an audio choice has to say -1.
    input->audioIdx = -1;
    return input;
}

// A source with a chosen video and audio stream, as the list makes it.
std::unique_ptr<CIInput> probedInput(bool video, bool audio)
{
    auto input = blankInput();
    // These flags include the mark that the audio index was chosen; the stream test further down
    // clears that one bit and expects the sound to vanish.
    input->flags = CI_FLAGS_PROBED;
    // A present stream gets a fixed number, video 0 and audio 1, and an absent one -1, so the
    // indexes alone tell what the source has.
    input->videoIdx = video ? 0 : -1;
    input->audioIdx = audio ? 1 : -1;
    return input;
}

// outputControl stays zero, and tests that leave it so still expect the video to be written. The
// two channels are why panes built from this record read " 2".
COOutput blankOutput(int width, int height)
{
    COOutput out;
    std::memset(static_cast<void*>(&out), 0, sizeof out);
    out.width = width;
    out.height = height;
    out.channels = 2;
    return out;
}

// Each row goes from stored values to controls and back again, so a mismatch shows whether show3D
// or read3D disagrees with the table.
TEST(AdvancedEditRulesTest, StoredThreeDSettingsShowInTheControlsAndReadBack)
{
    // Type 0 means no 3D and gives the settings the controls start with: split screen, layout 2,
    // scheme 12, depth 5.
    const Controls3D construction = show3D(0, 0, false, Controls3D());
    struct Case
    {
        int type;
        int depth;
        bool swap;
        // What the controls showed earlier matters, because show3D carries over the parts that the
        // stored type says nothing about.
        Controls3D before;
        bool anaglyph;
        bool split;
        int layout;
        int scheme;
        // The depth is held within 1 to 50: a stored 0 shows as 1 and a stored 60 as 50, and the
        // limited value is what reads back.
        int depthShown;
        // Differs from the stored type in one row: type 7 leaves the controls on anaglyph with
        // scheme 15, so reading them gives 15, not 7.
        int readType;
    };
    Controls3D anaglyphShown = construction;
    anaglyphShown.anaglyph = true;
    anaglyphShown.split = false;
    // A scheme other than the starting 12 makes a reset visible: type 3 puts it back to 12, while
    // type 7 must leave it at 15.
    anaglyphShown.anaglyphCode = 15;
    const Case cases[] = {
        // Top and bottom, full: split screen, layout 3, scheme back on full-colour red/cyan.
        {3, 8, false, anaglyphShown, false, true, 3, 12, 8, 3},
        // Amber/blue monochrome: anaglyph, the half-width layout checked underneath.
        {17, 20, true, construction, true, false, 2, 17, 20, 17},
        // A type the controls have no place for keeps mode, layout and scheme.
        {7, 9, true, anaglyphShown, true, false, 2, 15, 9, 15},
        {1, 0, false, construction, false, true, 1, 12, 1, 1},
        {4, 60, false, construction, false, true, 4, 12, 50, 4},
        {12, 5, false, construction, true, false, 2, 12, 5, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const Controls3D shown = show3D(c.type, c.depth, c.swap, c.before);
        EXPECT_TRUE(shown.enabled);
        EXPECT_EQ(shown.anaglyph, c.anaglyph);
        EXPECT_EQ(shown.split, c.split);
        EXPECT_EQ(shown.layout, c.layout);
        EXPECT_EQ(shown.anaglyphCode, c.scheme);
        EXPECT_EQ(shown.depth, c.depthShown);
        EXPECT_EQ(shown.swap, c.swap);
        // Both results start with values the row does not expect, so a read3D that leaves one
        // unwritten fails.
        int depth = -1;
        bool swap = !c.swap;
        EXPECT_EQ(read3D(shown, &depth, &swap), c.readType);
        EXPECT_EQ(depth, c.depthShown);
        EXPECT_EQ(swap, c.swap);
    }
}

TEST(AdvancedEditRulesTest, NoThreeDShowsTheConstructionSettingAndReadsZeros)
{
    // The earlier controls differ from the starting ones in mode, scheme, depth and swap, and the
    // call passes depth 30 and swap on. With type -3 none of that may survive.
    Controls3D shown = show3D(-3, 30, true, show3D(17, 20, true, Controls3D()));
    EXPECT_FALSE(shown.enabled);
    EXPECT_TRUE(shown.split);
    EXPECT_FALSE(shown.anaglyph);
    EXPECT_EQ(shown.layout, 2);
    EXPECT_EQ(shown.anaglyphCode, 12);
    EXPECT_EQ(shown.depth, 5);
    EXPECT_FALSE(shown.swap);
    int depth = -1;
    bool swap = true;
    // While 3D is disabled read3D answers zeros, although the controls still show depth 5.
    EXPECT_EQ(read3D(shown, &depth, &swap), 0);
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(swap);
    // Switching it on again stores what the controls show.
    shown.enabled = true;
    // Split screen with layout 2 reads as type 2, so the enabled box alone separates "no 3D" from
    // this setting.
    EXPECT_EQ(read3D(shown, &depth, &swap), 2);
    EXPECT_EQ(depth, 5);
}

TEST(AdvancedEditRulesTest, OutputPaneShowsFrameEyeAspectAndChannels)
{
    struct Case
    {
        int width;
        int height;
        // A stored display ratio wins over the frame: 720 by 480 reduces to 3:2 by itself but
        // shows 4:3 when that is stored. With both parts zero the frame is reduced, 1280 by 720 to
        // 16:9, except that a zero side stays unreduced as 0:480.
        int ratioW;
        int ratioH;
        int type; // with the 3D flag set when not 0
        const char* resolution;
        const char* eye;
        const char* aspect;
    };
    // Types 1 and 3 double the frame, to 3840 wide or 2160 high, and an eye keeps the given 1920
    // by 1080. Types 2 and 4 keep the frame and halve the eye, to 960 wide or 540 high. Type 12
    // lays both eyes over the whole frame. The aspect follows the given size, not the doubled one.
    const Case cases[] = {
        {1920, 1080, 0, 0, 2, " 1920*1080", " 960*1080", " 16:9"},
        {1920, 1080, 0, 0, 3, " 1920*2160", " 1920*1080", " 16:9"},
        {1920, 1080, 0, 0, 1, " 3840*1080", " 1920*1080", " 16:9"},
        {1920, 1080, 0, 0, 4, " 1920*1080", " 1920*540", " 16:9"},
        {1920, 1080, 0, 0, 12, " 1920*1080", " 1920*1080", " 16:9"},
        {1280, 720, 0, 0, 0, " 1280*720", " -", " 16:9"},
        {720, 480, 0, 0, 0, " 720*480", " -", " 3:2"},
        {720, 480, 4, 3, 0, " 720*480", " -", " 4:3"},
        {0, 480, 0, 0, 0, " 0*480", " -", " 0:480"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resolution);
        auto input = blankInput();
        input->out3D = c.type;
        if (c.type != 0)
            input->flags |= CI_FLAG_3D;
        COOutput out = blankOutput(c.width, c.height);
        out.ratioW = c.ratioW;
        out.ratioH = c.ratioH;
        // Both streams are declared written by hand, which keeps this test on the formatting and
        // apart from how writtenStreams decides.
        const OutputPane pane = outputPane(input.get(), &out, Streams{true, true});
        EXPECT_EQ(pane.resolution, c.resolution);
        EXPECT_EQ(pane.eye, c.eye);
        EXPECT_EQ(pane.aspect, c.aspect);
        EXPECT_EQ(pane.channels, " 2");
    }
}

TEST(AdvancedEditRulesTest, OutputPaneWithoutVideoOrOutputShowsDashes)
{
    auto input = probedInput(true, true);
    COOutput audioOnly = blankOutput(640, 480);
    audioOnly.outputControl = CO_AUDIO_ONLY;
    audioOnly.channels = 6;
    // The record still holds 640 by 480, but an audio-only output writes no picture, so its size
    // must not be shown.
    OutputPane pane = outputPane(input.get(), &audioOnly, writtenStreams({input.get()}, &audioOnly));
    EXPECT_EQ(pane.resolution, " -");
    EXPECT_EQ(pane.eye, " -");
    EXPECT_EQ(pane.aspect, " -");
    EXPECT_EQ(pane.channels, " 6");
    // Without an output record there is nothing to read, and even streams declared as written give
    // dashes.
    pane = outputPane(input.get(), nullptr, Streams{true, true});
    EXPECT_EQ(pane.channels, " -");
    // A 3D type without the record's 3D flag is not 3D output.
    input->out3D = 1;
    COOutput plain = blankOutput(640, 480);
    pane = outputPane(input.get(), &plain, writtenStreams({input.get()}, &plain));
    EXPECT_EQ(pane.resolution, " 640*480");
    EXPECT_EQ(pane.eye, " -");
}

// writtenStreams needs both sides to agree: the output must ask for a kind of stream and at least
// one of the inputs must have it.
TEST(AdvancedEditRulesTest, OutputPaneShowsOnlyTheStreamsTheConverterWrites)
{
    struct Part
    {
        bool video;
        bool audio;
    };
    struct Case
    {
        const char* what;
        std::vector<Part> parts; // the edited source first
        int control;
        const char* resolution;
        const char* aspect;
        const char* channels;
    };
    // In the merged rows the edited source is silent in both cases; the channel count appears when
    // the second part brings sound and stays a dash when it does not.
    const Case cases[] = {
        {"video and sound", {{true, true}}, CO_AUDIO_AND_VIDEO, " 640*480", " 4:3", " 2"},
        {"no sound", {{true, false}}, CO_AUDIO_AND_VIDEO, " 640*480", " 4:3", " -"},
        {"no sound, audio profile", {{true, false}}, CO_AUDIO_ONLY, " -", " -", " -"},
        {"no picture", {{false, true}}, CO_AUDIO_AND_VIDEO, " -", " -", " 2"},
        {"sound dropped", {{true, true}}, CO_VIDEO_ONLY, " 640*480", " 4:3", " -"},
        {"merged, sound from another part",
         {{true, false}, {false, true}},
         CO_AUDIO_AND_VIDEO,
         " 640*480",
         " 4:3",
         " 2"},
        {"merged, no part has sound",
         {{true, false}, {true, false}},
         CO_AUDIO_AND_VIDEO,
         " 640*480",
         " 4:3",
         " -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first list owns the records and the second borrows plain pointers to them. Growing
        // the owning list moves the smart pointers, not the records, so the borrowed ones stay
        // valid.
        std::vector<std::unique_ptr<CIInput>> records;
        std::vector<const CIInput*> inputs;
        for (const Part& part : c.parts) {
            records.push_back(probedInput(part.video, part.audio));
            inputs.push_back(records.back().get());
        }
        COOutput out = blankOutput(640, 480);
        out.outputControl = c.control;
        // The pane describes the first source, but the streams are judged over the whole merged
        // list.
        const OutputPane pane = outputPane(inputs.front(), &out, writtenStreams(inputs, &out));
        EXPECT_EQ(pane.resolution, c.resolution);
        EXPECT_EQ(pane.eye, " -");
        EXPECT_EQ(pane.aspect, c.aspect);
        EXPECT_EQ(pane.channels, c.channels);
    }

    // Sound from an external file is written although the file has none; an
    // index the record does not mark as chosen is not.
    auto input = probedInput(true, false);
    input->hasExtAudio = 1;
    input->extCount = 1;
    // With external audio the index counts files, so 0 is the first of the one file declared
    // above.
    input->audioIdx = 0;
    COOutput out = blankOutput(640, 480);
    EXPECT_TRUE(writtenStreams({input.get()}, &out).audio);
    input->flags &= ~CI_FLAG_AUDIO_INDEX;
    EXPECT_FALSE(writtenStreams({input.get()}, &out).audio);
    // A null input or a null output record counts as writing nothing.
    EXPECT_FALSE(writtenStreams({nullptr}, &out).video);
    EXPECT_FALSE(writtenStreams({input.get()}, nullptr).video);
}

TEST(AdvancedEditRulesTest, SourcePaneReadsTheChosenStreamAndNeverPastTheArrays)
{
    auto input = blankInput();
    EXPECT_EQ(sourcePane(nullptr).resolution, " -");
    AVFileMediaInfo& info = input->mediaInfo;
    info.videoCount = 1;
    info.width = 720;
    info.height = 576;
    info.darNum = 16;
    info.darDen = 9;
    info.audioCount = 2;
    info.audio[0].id = 0x80;
    info.audio[0].channels = 2;
    info.audio[1].id = 0x81;
    info.audio[1].channels = 6;
    // The index is compared with the stream ids, not with positions: 0x81 finds the second stream
    // and its 6 channels.
    input->audioIdx = 0x81;
    SourcePane pane = sourcePane(input.get());
    EXPECT_EQ(pane.resolution, " 720*576");
    EXPECT_EQ(pane.aspect, " 16:9");
    EXPECT_EQ(pane.channels, " 6");

    input->audioIdx = 0x82; // no stream has this id
    EXPECT_EQ(sourcePane(input.get()).channels, " -");
    input->audioIdx = -1;
    EXPECT_EQ(sourcePane(input.get()).channels, " -");
    // A missing display ratio shows as a dash; the source pane does not work one out from 720 by
    // 576 as the output pane would.
    info.darNum = 0;
    EXPECT_EQ(sourcePane(input.get()).aspect, " -");
    info.audioCount = 1000; // a count past the array is clamped to it
    input->audioIdx = 0x81;
    EXPECT_EQ(sourcePane(input.get()).channels, " 6");

    // External audio: the index chooses the file, its first stream the count.
    input->hasExtAudio = 1;
    input->extCount = 2;
    // Just the second file is given a stream, so the count 1 can come from index 1 alone.
    input->extAudio[1].mediaInfo.audioCount = 1;
    input->extAudio[1].mediaInfo.audio[0].channels = 1;
    input->audioIdx = 1;
    EXPECT_EQ(sourcePane(input.get()).channels, " 1");
    for (int past : {2, 7, int(CI_MAX_EXT_AUDIO), 5000}) {
        SCOPED_TRACE(past);
        input->audioIdx = past;
        // The index 2 equals extCount and is the first one past the files in use. From
        // CI_MAX_EXT_AUDIO on, the count is raised to 100000, so that the size of the array is
        // what has to stop the lookup.
        if (past >= CI_MAX_EXT_AUDIO)
            input->extCount = 100000;
        EXPECT_EQ(sourcePane(input.get()).channels, " -");
    }

    // The width and height are still stored, so it is the stream count that decides whether they
    // are shown.
    info.videoCount = 0;
    pane = sourcePane(input.get());
    EXPECT_EQ(pane.resolution, " -");
    EXPECT_EQ(pane.aspect, " -");
}

// The output's frame is used when it has a size and its video is written; otherwise the box is
// placed on the source's 320 by 240.
TEST(AdvancedEditRulesTest, WatermarkFrameFallsBackToTheSourceWithoutAnOutputFrame)
{
    auto input = blankInput();
    input->mediaInfo.width = 320;
    input->mediaInfo.height = 240;
    COOutput sized = blankOutput(1280, 720);
    COOutput unsized = blankOutput(0, 0);
    COOutput audioOnly = blankOutput(1280, 720);
    audioOnly.outputControl = CO_AUDIO_ONLY;
    EXPECT_EQ(watermarkFrame(*input, &sized), QSize(1280, 720));
    EXPECT_EQ(watermarkFrame(*input, &unsized), QSize(320, 240));
    EXPECT_EQ(watermarkFrame(*input, &audioOnly), QSize(320, 240));
    EXPECT_EQ(watermarkFrame(*input, nullptr), QSize(320, 240));
}

TEST(AdvancedEditRulesTest, OutputViewerTakesTheOutputsDisplayRatioWheneverTheOutputHasAFrame)
{
    auto input = blankInput();
    input->mediaInfo.width = 720;
    input->mediaInfo.height = 480;
    input->mediaInfo.darNum = 4;
    input->mediaInfo.darDen = 3;
    // A usable output frame makes the output's ratio count even when that is 0 by 0; it is not
    // replaced by the source's 4:3. The source's ratio returns when the frame has no size, the
    // video is dropped or there is no output.
    struct Case
    {
        const char* what;
        int width, height, ratioW, ratioH, control;
        QSize want;
    } cases[] = {
        {"same frame, wider display", 720, 480, 16, 9, CO_AUDIO_AND_VIDEO, QSize(16, 9)},
        {"same frame, same display", 720, 480, 4, 3, CO_AUDIO_AND_VIDEO, QSize(4, 3)},
        {"own frame", 1280, 720, 16, 9, CO_AUDIO_AND_VIDEO, QSize(16, 9)},
        {"own frame without a display ratio", 640, 480, 0, 0, CO_AUDIO_AND_VIDEO, QSize(0, 0)},
        {"no frame size", 0, 0, 16, 9, CO_AUDIO_AND_VIDEO, QSize(4, 3)},
        {"video dropped", 720, 480, 16, 9, CO_AUDIO_ONLY, QSize(4, 3)},
    };
    for (const Case& c : cases) {
        COOutput out = blankOutput(c.width, c.height);
        out.ratioW = c.ratioW;
        out.ratioH = c.ratioH;
        out.outputControl = c.control;
        EXPECT_EQ(outputViewRatio(*input, &out), c.want) << c.what;
    }
    EXPECT_EQ(outputViewRatio(*input, nullptr), QSize(4, 3));
}

TEST(AdvancedEditRulesTest, WatermarkRatiosAndPreviewScale)
{
    const Ratios r = watermarkRatios(QRect(100, 50, 200, 100), QSize(1280, 720));
    // The box is stored as fractions of the frame: 100 / 1280 is 0.078125 and 200 / 1280 is
    // 0.15625.
    EXPECT_DOUBLE_EQ(r.x, 0.078125);
    EXPECT_DOUBLE_EQ(r.y, 50.0 / 720);
    EXPECT_DOUBLE_EQ(r.width, 0.15625);
    EXPECT_DOUBLE_EQ(r.height, 100.0 / 720);
    // An empty frame gives zeros instead of a division by zero.
    const Ratios none = watermarkRatios(QRect(100, 50, 200, 100), QSize(0, 0));
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.height, 0.0);

    EXPECT_EQ(scaleBox(QRect(100, 50, 200, 100), 640.0 / 1280, 360.0 / 720), QRect(50, 25, 100, 50));
    // Halves are cut off, not rounded: 51 gives 25, 201 gives 100 and 99 gives 49.
    EXPECT_EQ(scaleBox(QRect(100, 51, 201, 99), 0.5, 0.5), QRect(50, 25, 100, 49));
}

TEST(AdvancedEditRulesTest, EveryVolumePercentComesBackUnchanged)
{
    EXPECT_EQ(AdvancedEditRules::volumeToRecord(100), 256);
    // The record counts 256 for 100 percent and fractions go up: 1 percent is 2.56 and becomes 3,
    // 33 percent is 84.48 and becomes 85. Stored as 84 it would be 32.8 percent, whereas 85 is
    // 33.2 and gives 33 again.
    EXPECT_EQ(AdvancedEditRules::volumeToRecord(1), 3);
    EXPECT_EQ(AdvancedEditRules::volumeToRecord(33), 85);
    EXPECT_EQ(AdvancedEditRules::volumeToRecord(200), 512);
    EXPECT_EQ(AdvancedEditRules::volumeToRecord(150), 384);
    EXPECT_EQ(AdvancedEditRules::volumeToRecord(0), 0);
    // A rounding error shows at some percentages and not at others, so the whole range is walked.
    for (int percent = 0; percent <= 200; ++percent)
        EXPECT_EQ(AdvancedEditRules::volumeToPercent(AdvancedEditRules::volumeToRecord(percent)), percent)
            << percent;
}

} // namespace

// The height grows by what the viewer lacks to a 4:3 picture: 498 wide needs 373 and has 150, so
// 223 is added and 720 becomes 943. The screen caps that at 800 in the first row, but a screen of
// 600 does not shrink the dialog below its 720. The width stays as it is.
TEST(AdvancedEditRulesTest, TheEditDialogOpensTallerByWhatItsOutputLacksWithinTheScreen)
{
    const struct
    {
        QSize dialog, viewer, room, opened;
    } cases[] = {
        {{776, 720}, {498, 150}, {1280, 800}, {776, 800}},  // a strip: grows to the screen
        {{776, 720}, {498, 150}, {1920, 1080}, {776, 943}}, // to a 4:3 picture
        {{776, 720}, {246, 150}, {1920, 1080}, {776, 754}}, // two viewers side by side
        {{776, 720}, {200, 150}, {1280, 800}, {776, 720}},  // already 4:3
        {{776, 720}, {498, 150}, {1024, 600}, {776, 720}},  // a screen smaller than the dialog
    };
    for (const auto& c : cases)
        EXPECT_EQ(AdvancedEditRules::openingSize(c.dialog, c.viewer, c.room), c.opened)
            << c.viewer.width() << "x" << c.viewer.height() << " on " << c.room.height();
}
