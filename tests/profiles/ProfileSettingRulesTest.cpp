/*
 * Runs the rule functions for profile settings and for the 3D output choice against tables of
 * inputs and expected results. Loops print the inputs of a failing row in most tests, so a broken
 * limit can be found from the log. The 3D tests make a round trip: a type number becomes a
 * Controls value, which is read back as a type, a depth and a swap flag. The type read back can
 * then select a preview property.
 */
#include "ProfileSettingRules.h"
#include "Profile3DRules.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ProfileSettingRules;

// Commas separate entries and a dollar sign separates the two halves of one. The empty part
// between two commas stays as an empty pair, so four parts give four entries.
TEST(ProfileSettingRules, ParsesOptionListsKeepingEmptyParts)
{
    const QVector<OptionEntry> codecs = parseOptionList("libx264$H.264,,mpeg4$MPEG-4,novalue");
    const QVector<OptionEntry> expected{{"libx264", "H.264"}, {"", ""}, {"mpeg4", "MPEG-4"}, {"novalue", ""}};
    EXPECT_EQ(codecs, expected);

    // With false the dollar sign is ordinary text, and the whole part fills both halves.
    const QVector<OptionEntry> sizes = parseOptionList("640*480,320*240$x", false);
    const QVector<OptionEntry> wholeEntries{{"640*480", "640*480"}, {"320*240$x", "320*240$x"}};
    EXPECT_EQ(sizes, wholeEntries);

    // Text that is no number reads as 0, so a caller cannot tell it from a real 0.
    EXPECT_EQ(optionNumber("25000"), 25000);
    EXPECT_EQ(optionNumber("abc"), 0);
    EXPECT_EQ(optionNumber(""), 0);
}

TEST(ProfileSettingRules, ReadsFrameSizes)
{
    struct Case
    {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    // Width runs from 64 to 1920 and height from 64 to 1280, ends included. The even values 62,
    // 1922 and 1282 fall just outside, while 641 and 481 are within range but odd and are still
    // refused.
    const Case cases[] = {
        {"640*480", true, 640, 480}, {"64*64", true, 64, 64},   {"1920*1280", true, 1920, 1280},
        {"62*480", false, 0, 0},     {"1922*480", false, 0, 0}, {"640*1282", false, 0, 0},
        {"641*480", false, 0, 0},    {"640*481", false, 0, 0},  {"640", false, 0, 0},
        {"640*480*2", false, 0, 0},  {"abc*480", false, 0, 0},  {"*", false, 0, 0},
        {"", false, 0, 0},           {"640x480", false, 0, 0},  {"64*62", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Refused rows expect 0, so a failed read must not leave a half-read size such as the 640
        // of "640*481" behind.
        int w = 0;
        int h = 0;
        EXPECT_EQ(readFrameSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.width) << c.text;
        EXPECT_EQ(h, c.height) << c.text;
    }
}

TEST(ProfileSettingRules, ReadsDisplayAspects)
{
    struct Case
    {
        const char* text;
        bool ok;
        int width;
        int height;
    };
    // 1.33 and 1.77 become 4:3 and 16:9 instead of 133:100 and 177:100. Other decimals are scaled
    // and reduced: 1.85 is 185:100, divided by 5 gives 37:20, while 1.13 stays 113:100.
    const Case cases[] = {
        {"Auto", true, 0, 0},     {"4:3", true, 4, 3},    {"16:9", true, 16, 9},     {"1.33", true, 4, 3},
        {"1.77", true, 16, 9},    {"1.33:1", true, 4, 3}, {"1.77:1", true, 16, 9},   {"1.85", true, 37, 20},
        {"1.85:1", true, 37, 20}, {"10:8", true, 5, 4},   {"1600:900", true, 16, 9}, {"2", true, 2, 1},
        {"1.13", true, 113, 100}, {"abc", false, 0, 0},   {"0:9", false, 0, 0},      {"16:0", false, 0, 0},
        {"1:2:3", false, 0, 0},   {"", false, 0, 0},      {"-4:3", false, 0, 0},     {":", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 shows that the automatic choice really writes 0 to both outputs.
        int w = -1;
        int h = -1;
        const bool ok = readAspect(c.text, "Auto", w, h);
        EXPECT_EQ(ok, c.ok) << c.text;
        // After a refusal only the return value is fixed; the outputs are left open.
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        }
    }
}

TEST(ProfileSettingRules, ReducesRatiosByTheirCommonDivisor)
{
    struct Case
    {
        int a, b;
        bool ok;
        int ra, rb;
    };
    // 1600 and 900 share the divisor 100 and give 16:9. A pair with nothing to reduce, such as
    // 7:5, still succeeds, while zero or negative input fails and must stay unchanged.
    const Case cases[] = {{1600, 900, true, 16, 9}, {185, 100, true, 37, 20}, {7, 5, true, 7, 5},
                          {4, 4, true, 1, 1},       {0, 9, false, 0, 9},      {16, -9, false, 16, -9}};
    for (const Case& c : cases) {
        // The call reduces its arguments in place, so it gets copies and the row keeps the inputs
        // for the failure text.
        int a = c.a;
        int b = c.b;
        EXPECT_EQ(CalcPrimeNumber(a, b), c.ok) << c.a << ":" << c.b;
        EXPECT_EQ(a, c.ra) << c.a << ":" << c.b;
        EXPECT_EQ(b, c.rb) << c.a << ":" << c.b;
    }
}

// Bitrates go in as bits per second, but messages speak of kbps. The libfaac limits here fit 6
// kbps per whole kHz and channel: 44 x 2 x 6 = 528. At 8000 Hz libfaac passes even with no
// channels chosen, and ac3 at 96000 Hz has no limit either.
TEST(ProfileSettingRules, ChecksAudioBitrateLimits)
{
    struct Case
    {
        const char* codec;
        int sampleRate;
        int channels;
        int bitrate;
        const char* message; // nullptr: accepted
    };
    // For mp2 the step is tested before the range: 4 kbps fails as no multiple of 8, while 0 is a
    // multiple and so fails as too small. At the lower rates 56 passes with a step of 8, but 72
    // already needs a step of 16. 176 is 11 x 16, so it gets past the step and fails on the limit
    // of 160.
    const Case cases[] = {
        {"libfaac", 44100, 2, 528000, nullptr},
        {"libfaac", 44100, 2, 530000, "Audio Bitrate is larger than 528 kbps."},
        {"libfaac", 16000, 1, 97000, "Audio Bitrate is larger than 96 kbps."},
        {"libfaac", 22050, 6, 792000, nullptr},
        {"libfaac", 48000, 1, 289000, "Audio Bitrate is larger than 288 kbps."},
        {"libfaac", 32000, 2, 385000, "Audio Bitrate is larger than 384 kbps."},
        {"libfaac", 44100, 0, 128000, "Please choose the audio channels."},
        {"libfaac", 8000, 0, 900000, nullptr},
        {"ac3", 48000, 2, 448000, nullptr},
        {"ac3", 48000, 2, 449000, "Audio Bitrate is larger than 448 kbps."},
        {"ac3", 48000, 2, 31000, "Audio Bitrate is smaller than 32 kbps."},
        {"ac3", 22050, 2, 16000, nullptr},
        {"ac3", 16000, 2, 232000, "Audio Bitrate is larger than 224 kbps."},
        {"ac3", 22050, 2, 8000, "Audio Bitrate is smaller than 16 kbps."},
        {"ac3", 96000, 2, 1000000, nullptr},
        {"mp2", 22050, 2, 56000, nullptr},
        {"mp2", 16000, 2, 60000, "Audio Bitrate must be multiples of 8."},
        {"mp2", 22050, 2, 4000, "Audio Bitrate must be multiples of 8."},
        {"mp2", 22050, 2, 0, "Audio Bitrate is smaller than 8 kbps."},
        {"mp2", 16000, 2, 64000, nullptr},
        {"mp2", 16000, 2, 72000, "Audio Bitrate must be multiples of 16."},
        {"mp2", 22050, 2, 176000, "Audio Bitrate is larger than 160 kbps."},
        {"mp2", 44100, 2, 384000, nullptr},
        {"mp2", 44100, 2, 200000, "Audio Bitrate must be multiples of 16."},
        {"mp2", 48000, 2, 400000, "Audio Bitrate is larger than 384 kbps."},
        {"mp2", 32000, 2, 16000, "Audio Bitrate is smaller than 32 kbps."},
        {"mp2", 8000, 2, 12345, nullptr},
        {"libmp3lame", 44100, 2, 999000, nullptr},
    };
    for (const Case& c : cases) {
        // The preset text shows that an accepted bitrate leaves the message alone.
        QString message = "untouched";
        const bool ok = isAudioParameterValid(c.codec, c.sampleRate, c.channels, c.bitrate, message);
        const QString where =
            QString("%1 %2 Hz %3 ch %4 bps").arg(c.codec).arg(c.sampleRate).arg(c.channels).arg(c.bitrate);
        EXPECT_EQ(ok, c.message == nullptr) << where.toStdString();
        EXPECT_EQ(message, c.message ? QString(c.message) : QString("untouched")) << where.toStdString();
    }
}

TEST(ProfileSettingRules, MovesChannelsAwayFromUnsupportedCodecs)
{
    struct Case
    {
        const char* codec;
        int channelValue;
        int index;
        int count;
        int afterCodec;  // move after the user picks the codec
        bool warnOnPick; // when the user picks the channel entry
        int afterPick;
    };
    // An index of -1 means no move. With three entries, an unsupported one at either end moves to
    // the middle, index 1. With a single entry there is no move, yet picking it still warns.
    const Case cases[] = {
        {"libmp3lame", 6, 2, 3, 1, true, 1},
        {"libmp3lame", 6, 0, 3, 1, true, 1},
        {"ac3", 6, 2, 3, -1, false, -1},
        {"libfaac", 6, 2, 3, -1, false, -1},
        {"pcm_s24le", 6, 2, 3, -1, false, -1},
        {"wmapro_dmo", 6, 2, 3, -1, false, -1},
        {"wmapro_dmo", 1, 0, 3, 1, true, 1},
        {"wmapro_dmo", 1, 2, 3, 1, true, 1},   // mono last: the move stays in the list
        {"wmapro_dmo", 1, 0, 1, -1, true, -1}, // nowhere to go
        {"libmp3lame", 6, 0, 1, -1, true, -1},
        {"wmav2", 1, 0, 3, -1, false, -1},
        {"libmp3lame", 2, 1, 3, -1, false, -1},
    };
    for (const Case& c : cases) {
        const QString where =
            QString("%1 ch %2 at %3/%4").arg(c.codec).arg(c.channelValue).arg(c.index).arg(c.count);
        EXPECT_EQ(channelIndexAfterCodecChange(c.codec, c.channelValue, c.index, c.count), c.afterCodec)
            << where.toStdString();
        const ChannelPick pick = channelPickCheck(c.codec, c.channelValue, c.index, c.count);
        EXPECT_EQ(pick.warn, c.warnOnPick) << where.toStdString();
        EXPECT_EQ(pick.index, c.afterPick) << where.toStdString();
    }
}

TEST(Profile3DRules, SetsAndReadsTheOutputType)
{
    using namespace Profile3DRules;
    struct Case
    {
        int type;
        int depth;
        bool switchLR;
        bool enabled;
        bool anaglyph;
        int anaglyphCode;
        int layout;
        int shownDepth;
        int readType;
    };
    // Types 1 to 4 set the layout, and 14 and 19 set the anaglyph code. Depth is held between 1
    // and 50, so 0 becomes 1 and 80 becomes 50. Types 0 and -1 switch 3D off: they show depth 5
    // instead of the 30 passed in, and drop the swap flag.
    const Case cases[] = {
        {14, 8, true, true, true, 14, 2, 8, 14},  {1, 3, false, true, false, 12, 1, 3, 1},
        {2, 5, false, true, false, 12, 2, 5, 2},  {3, 5, false, true, false, 12, 3, 5, 3},
        {4, 9, true, true, false, 12, 4, 9, 4},   {19, 50, false, true, true, 19, 2, 50, 19},
        {2, 0, false, true, false, 12, 2, 1, 2},  {2, 80, false, true, false, 12, 2, 50, 2},
        {0, 30, true, false, false, 12, 2, 5, 0}, {-1, 30, true, false, false, 12, 2, 5, 0},
    };
    for (const Case& c : cases) {
        const Controls shown = set3DOutputType(Controls(), c.type, c.depth, c.switchLR);
        EXPECT_EQ(shown.enabled, c.enabled) << c.type;
        EXPECT_EQ(shown.anaglyph, c.anaglyph) << c.type;
        EXPECT_EQ(shown.splitScreen, !c.anaglyph) << c.type;
        EXPECT_EQ(shown.anaglyphCode, c.anaglyphCode) << c.type;
        EXPECT_EQ(shown.layout, c.layout) << c.type;
        EXPECT_EQ(shown.depth, c.shownDepth) << c.type;
        EXPECT_EQ(shown.switchLR, c.enabled && c.switchLR) << c.type;
        int depth = -1;
        bool sw = false;
        EXPECT_EQ(get3DOutputType(shown, depth, sw, false), c.readType) << c.type;
        // Reading while off reports depth 0, although the control still shows 5.
        EXPECT_EQ(depth, c.enabled ? c.shownDepth : 0) << c.type;
    }
}

TEST(Profile3DRules, UnknownTypeEnablesAndKeepsTheButtons)
{
    using namespace Profile3DRules;
    const Controls anaglyph = set3DOutputType(Controls(), 16, 7, false);
    // Type 7 is neither a layout nor an anaglyph code here, so the earlier code 16 stays, while
    // the new depth and swap flag are taken over.
    const Controls seven = set3DOutputType(anaglyph, 7, 9, true);
    EXPECT_TRUE(seven.enabled);
    EXPECT_TRUE(seven.anaglyph);
    EXPECT_EQ(seven.anaglyphCode, 16);
    EXPECT_EQ(seven.depth, 9);
    int depth = 0;
    bool sw = false;
    EXPECT_EQ(get3DOutputType(seven, depth, sw, false), 16);
    EXPECT_EQ(depth, 9);
    EXPECT_TRUE(sw);

    // With no earlier choice to keep, the starting layout is what reads back, as type 2.
    const Controls fromOff = set3DOutputType(Controls(), 7, 3, false);
    EXPECT_EQ(get3DOutputType(fromOff, depth, sw, false), 2);
}

TEST(Profile3DRules, UncheckedEnableReadsAsOffButPreviewKeepsTheChoice)
{
    using namespace Profile3DRules;
    Controls c = set3DOutputType(Controls(), 13, 20, true);
    // Clearing only this flag keeps the rest of the choice, which passing type 0 would not show.
    c.enabled = false;
    int depth = -1;
    bool sw = true;
    EXPECT_EQ(get3DOutputType(c, depth, sw, false), 0);
    EXPECT_EQ(depth, 0);
    EXPECT_FALSE(sw);
    // The last argument makes the read ignore the cleared flag, so type 13 and depth 20 come back.
    EXPECT_EQ(get3DOutputType(c, depth, sw, true), 13);
    EXPECT_EQ(depth, 20);
    EXPECT_TRUE(sw);
    EXPECT_STREQ(previewProperty(get3DOutputType(c, depth, sw, true)), "image3D_ANAGLYPH_RC_DUBOIS");
}

TEST(Profile3DRules, EnablesTheControlsOfTheChoice)
{
    using namespace Profile3DRules;
    struct Case
    {
        bool enabled, anaglyph;
        bool modes, list, layouts;
    };
    // The anaglyph list and the layouts exclude each other, and both need 3D enabled.
    const Case cases[] = {{false, false, false, false, false},
                          {false, true, false, false, false},
                          {true, true, true, true, false},
                          {true, false, true, false, true}};
    for (const Case& c : cases) {
        Controls ctl;
        ctl.enabled = c.enabled;
        ctl.anaglyph = c.anaglyph;
        ctl.splitScreen = !c.anaglyph;
        const Enables e = controlsState(ctl);
        EXPECT_EQ(e.modes, c.modes);
        EXPECT_EQ(e.anaglyphList, c.list);
        EXPECT_EQ(e.layouts, c.layouts);
    }
}

TEST(Profile3DRules, NamesThePreviewPictureOfEachType)
{
    using Profile3DRules::previewProperty;
    // Types without a picture of their own, here 0, 7 and 20, share that of type 2.
    const struct
    {
        int type;
        const char* property;
    } cases[] = {{0, "image3D_SBS_LR_HALF"},       {1, "image3D_SBS_LR"},
                 {2, "image3D_SBS_LR_HALF"},       {3, "image3D_SBS_TB"},
                 {4, "image3D_SBS_TB_HALF"},       {7, "image3D_SBS_LR_HALF"},
                 {10, "image3D_ANAGLYPH_RC_GRAY"}, {12, "image3D_ANAGLYPH_RC_COLOR"},
                 {15, "image3D_ANAGLYPH_GM_HALF"}, {19, "image3D_ANAGLYPH_YB_COLOR"},
                 {20, "image3D_SBS_LR_HALF"}};
    for (const auto& c : cases)
        EXPECT_STREQ(previewProperty(c.type), c.property) << c.type;
}
