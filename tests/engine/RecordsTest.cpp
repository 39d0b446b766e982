/*
 * Pins the sizes and field positions of the shared records as plain numbers, so that a moved or
 * resized field fails by name. Sizes are compared first, then offsets, then the step between array
 * elements, and last the byte length of a thumbnail. The numbers hold for packed records with
 * 8-byte pointers. Because a field shifts whatever follows it in its record, the failing row with
 * the lowest offset is nearest to the cause.
 */
#include "ff_records.h"

#include <gtest/gtest.h>

#include <cstddef>

// The layout is pinned at compile time too; this table shows it at run time
// and covers the cases where packing is easy to get wrong.
TEST(Records, SizesMatchTheSharedLayout)
{
    struct Case
    {
        const char* name;
        size_t actual;
        size_t expected;
    };
    // The sizes of 94 and 18 show the packing: padding for a four-byte member would round them up
    // to 96 and 20.
    const Case cases[] = {
        {"AVAudioInfo", sizeof(AVAudioInfo), 94},
        {"AVSubtitleInfo", sizeof(AVSubtitleInfo), 18},
        {"AVFileMediaInfo", sizeof(AVFileMediaInfo), 7272},
        {"CIEffect", sizeof(CIEffect), 40},
        {"CICrop", sizeof(CICrop), 16},
        {"CIExtAudio", sizeof(CIExtAudio), 7788},
        {"COOutput", sizeof(COOutput), 1160},
        // One pointer each: four bytes more than with 32-bit pointers.
        {"CIInput", sizeof(CIInput), 70248 + 4},
        {"CI_Context", sizeof(CI_Context), 532 + 4},
        {"AVFileThumbnail", sizeof(AVFileThumbnail), 20 + 4},
        {"AVWaterMark", sizeof(AVWaterMark), 24 + 4},
        // Its own event pointer and the one inside its CIInput.
        {"FfPreviewContext", sizeof(FfPreviewContext), 70352 + 8},
        {"AVVideo3D", sizeof(AVVideo3D), 24},
        {"AVEffect", sizeof(AVEffect), 16},
        {"AVCropAndPad", sizeof(AVCropAndPad), 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(Records, FieldsSitAtTheirOffsets)
{
    // A real object is used here so that positions inside array elements can be measured as
    // address differences.
    AVFileMediaInfo info{};
    const char* base = reinterpret_cast<const char*>(&info);
    // Entries are packed, not aligned.
    EXPECT_EQ(reinterpret_cast<const char*>(&info.audio[1]) - base, 194);
    // The second audio entry starts at 194 and the field lies 8 bytes into it, which gives 202.
    EXPECT_EQ(reinterpret_cast<const char*>(&info.audio[1].sampleRate) - base, 202);
    EXPECT_EQ(reinterpret_cast<const char*>(&info.subtitle[1]) - base, 6138);
    // The last entry: 6120 + 63 * 18 + 8 is 7262, and the 10 bytes left in the entry end exactly
    // at the record's size of 7272.
    EXPECT_EQ(reinterpret_cast<const char*>(&info.subtitle[63].language) - base, 6120 + 63 * 18 + 8);

    struct Case
    {
        const char* name;
        size_t actual;
        size_t expected;
    };
    // Rows can be checked against each other and against the sizes. In CIInput, wmFile at 600 plus
    // an 8-byte pointer gives wmX at 608, and mediaInfo at 664 plus 7272 gives reserved at 7936.
    // The eighth external sound starts at 62464, and 7788 more bytes reach the full 70252. A
    // position within a nested record is the sum of two offsets.
    const Case cases[] = {
        {"CIInput.flags", offsetof(CIInput, flags), 512},
        {"CIInput.effect.volume", offsetof(CIInput, effect) + offsetof(CIEffect, volume), 548},
        {"CIInput.trimLength", offsetof(CIInput, trimLength), 572},
        {"CIInput.zoom", offsetof(CIInput, zoom), 596},
        {"CIInput.wmFile", offsetof(CIInput, wmFile), 600},
        {"CIInput.wmX", offsetof(CIInput, wmX), 608},
        {"CIInput.wmTrans", offsetof(CIInput, wmTrans), 624},
        {"CIInput.in3D", offsetof(CIInput, in3D), 628},
        {"CIInput.swap", offsetof(CIInput, swap), 648},
        {"CIInput.videoIdx", offsetof(CIInput, videoIdx), 652},
        {"CIInput.subIdx", offsetof(CIInput, subIdx), 660},
        {"CIInput.mediaInfo", offsetof(CIInput, mediaInfo), 664},
        {"CIInput.reserved", offsetof(CIInput, reserved), 7936},
        {"CIInput.hasExtAudio", offsetof(CIInput, hasExtAudio), 7940},
        {"CIInput.extCount", offsetof(CIInput, extCount), 7944},
        {"CIInput.extAudio", offsetof(CIInput, extAudio), 7948},
        {"CIInput.extAudio[7]", offsetof(CIInput, extAudio) + 7 * sizeof(CIExtAudio), 7948 + 7 * 7788},
        {"COOutput.outputControl", offsetof(COOutput, outputControl), 544},
        {"COOutput.acodec", offsetof(COOutput, acodec), 604},
        {"COOutput.abitrate", offsetof(COOutput, abitrate), 644},
        {"COOutput.extra", offsetof(COOutput, extra), 648},
        {"CI_Context.event", offsetof(CI_Context, event), 524},
        {"CI_Context.threads", offsetof(CI_Context, threads), 532},
        {"FfPreviewContext.originalOn", offsetof(FfPreviewContext, originalOn), 8},
        {"FfPreviewContext.winId", offsetof(FfPreviewContext, winId), 32},
        {"FfPreviewContext.audioOn", offsetof(FfPreviewContext, audioOn), 104},
        {"FfPreviewContext.input", offsetof(FfPreviewContext, input), 108},
        {"AVFileThumbnail.pixels", offsetof(AVFileThumbnail, pixels), 16},
        {"AVWaterMark.transparency", offsetof(AVWaterMark, transparency), 24},
        {"dvd_audio_info_s.streamId", offsetof(dvd_audio_info_s, streamId), 12},
        {"dvd_audio_info_s.language", offsetof(dvd_audio_info_s, language), 16},
        {"dvd_subtitle_info_s.language", offsetof(dvd_subtitle_info_s, language), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(Records, InputArraysStepByTheRecordSize)
{
    // Static because three of these records take about 210 KB, a lot for a stack. Two steps must
    // span 140504 bytes, with no gap between elements.
    static CIInput inputs[3];
    EXPECT_EQ(reinterpret_cast<char*>(&inputs[2]) - reinterpret_cast<char*>(&inputs[0]),
              static_cast<ptrdiff_t>(2 * sizeof(CIInput)));
}

TEST(Records, ThumbnailOf160x120CarriesItsByteLength)
{
    // Three bytes for each pixel: 160 * 120 * 3 is 57600. The initialiser relies on the order of
    // the members, so swapping two of them would show here.
    AVFileThumbnail t{0, 160, 120, 160 * 120 * 3, nullptr};
    EXPECT_EQ(t.byteLength, 57600);
}
