/*
 * Runs tables of inputs and expected results through the preview's arithmetic for frame size,
 * watermark, volume and play range. Each test owns its table and passes it row by row to one
 * function. EXPECT does not stop a test, so one run reports each row that differs, with the inputs
 * printed beside it.
 */
#include "PreviewArithmetic.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewArithmeticTest, FrameSizeRoundsDownToWholeBlocks)
{
    // Both sides round down, never up. The height falls to a multiple of 4, so 766 gives 764 and
    // 1083 gives 1080. Sides smaller than a block become 0.
    const struct
    {
        QSize source;
        QSize frame;
    } cases[] = {
        {{1366, 766}, {1360, 764}}, {{320, 240}, {320, 240}}, {{1921, 1083}, {1920, 1080}},
        {{7, 3}, {0, 0}},           {{0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewArithmetic::frameSize(c.source), c.frame)
            << c.source.width() << "x" << c.source.height();
}

TEST(PreviewArithmeticTest, WatermarkIsScaledToTheViewAndTruncated)
{
    // Position and size scale by view over reference, and fractions are dropped: 33 * 320 / 1280
    // is 8.25 and gives 8. A reference with a zero side leaves the rectangle as it was instead of
    // dividing by zero.
    const struct
    {
        QRect rect;
        QSize view;
        QSize reference;
        QRect scaled;
    } cases[] = {
        {{100, 50, 200, 100}, {320, 240}, {640, 480}, {50, 25, 100, 50}},
        {{33, 33, 33, 33}, {320, 180}, {1280, 720}, {8, 8, 8, 8}},
        {{10, 20, 30, 40}, {320, 240}, {320, 240}, {10, 20, 30, 40}},
        {{10, 10, 10, 10}, {320, 240}, {0, 240}, {10, 10, 10, 10}},
        {{10, 10, 10, 10}, {320, 240}, {320, 0}, {10, 10, 10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewArithmetic::scaleToView(c.rect, c.view, c.reference), c.scaled)
            << c.reference.width() << "x" << c.reference.height();
}

TEST(PreviewArithmeticTest, VolumeIsTheSliderShareOfTheRecordOrNothingWhenMuted)
{
    // The slider is a percentage of the record volume: 33 of 300 gives 99. With the sound off the
    // result is 0 whatever the slider says.
    const struct
    {
        bool on;
        int slider;
        int record;
        int volume;
    } cases[] = {
        {true, 100, 256, 256}, {true, 50, 256, 128}, {false, 50, 256, 0},
        {true, 33, 300, 99},   {true, 0, 512, 0},    {true, 100, 512, 512},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewArithmetic::previewVolume(c.on, c.slider, c.record), c.volume) << c.slider;
}

TEST(PreviewArithmeticTest, PlayRangeCoversTheTrimOrTheWholeSource)
{
    // Start and length are cut to whole seconds separately, before they are added: 3.7 and 4.9
    // become 3 and 4, so the range ends at 7, not at 8 as the sum 8.6 would suggest.
    const struct
    {
        double start, length, duration;
        int maximum, usableMinimum, usableMaximum;
    } cases[] = {
        {0, 2.0, 2.04, 2, 0, 2},     // a whole clip
        {3.7, 4.9, 10.5, 10, 3, 7},  // a trim, in whole seconds
        {5.2, 0.6, 10.5, 10, 5, 15}, // under a second: the whole duration from the start
        {0, 0, 10.5, 10, 0, 10},     // no trim length
        {0, -1, 0, 0, 0, 0},         // nothing known
    };
    for (const auto& c : cases) {
        const PreviewArithmetic::PlayRange r = PreviewArithmetic::playRange(c.start, c.length, c.duration);
        EXPECT_EQ(r.maximum, c.maximum) << c.start << "+" << c.length;
        EXPECT_EQ(r.usableMinimum, c.usableMinimum) << c.start << "+" << c.length;
        EXPECT_EQ(r.usableMaximum, c.usableMaximum) << c.start << "+" << c.length;
        // The initial position has no column of its own because it must equal the start of the
        // usable range.
        EXPECT_EQ(r.value, c.usableMinimum);
    }
}

} // namespace
