/*
 * Checks the arithmetic that turns the interface's effect and crop records into the integers the
 * engine works with. Each case fills an input record, calls one FfHelper function and compares the
 * output record; no media is involved.
 */
#include "FfHelper.h"

#include <gtest/gtest.h>

// Values are cut, not rounded: 12.7 gives 12, and -0.9 gives 0 where rounding down would give -1.
TEST(FfHelper, ParseEffectTruncatesTowardZero)
{
    CIEffect in{};
    in.brightness = -0.9;
    in.contrast = 12.7;
    in.hue = -12.7;
    in.saturation = 99.99;
    AVEffect out{};
    FfHelper::ParseEffect(&out, &in);
    EXPECT_EQ(out.brightness, 0);
    EXPECT_EQ(out.contrast, 12);
    EXPECT_EQ(out.hue, -12);
    EXPECT_EQ(out.saturation, 99);
}

namespace {

AVFileMediaInfo picture(int w, int h)
{
    AVFileMediaInfo info{};
    info.width = w;
    info.height = h;
    info.sarNum = 1;
    info.sarDen = 1;
    return info;
}

} // namespace

TEST(FfHelper, CropAndZoomPadsToTheDestination)
{
    struct Case
    {
        const char* what;
        CICrop crop;
        int mode;
        int srcW, srcH, dstW, dstH;
        AVCropAndPad expected;
    };
    // Crop margins are rounded down to even numbers: in the first case the right margin is 640 -
    // 11 - 600 = 29, which becomes 28. Padding centres the picture: 4:3 at 360 rows is 480 wide,
    // leaving (640 - 480) / 2 = 80 a side.
    const Case cases[] = {
        {"full: crop only", {11, 7, 600, 400}, 0, 640, 480, 320, 240, {10, 6, 28, 72, 0, 0, 0, 0}},
        {"keep 4:3 in 16:9", {0, 0, 640, 480}, 1, 640, 480, 640, 360, {0, 0, 0, 0, 80, 0, 80, 0}},
        {"keep 16:9 in 4:3", {0, 0, 640, 360}, 1, 640, 360, 640, 480, {0, 0, 0, 0, 0, 60, 0, 60}},
        {"empty crop takes the picture", {5, 5, 0, 0}, 1, 640, 480, 640, 480, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"16:9 forced", {0, 0, 640, 480}, 2, 640, 480, 640, 480, {0, 0, 0, 0, 0, 60, 0, 60}},
        {"4:3 forced", {0, 0, 640, 360}, 3, 640, 360, 640, 360, {0, 0, 0, 0, 80, 0, 80, 0}},
    };
    for (const Case& c : cases) {
        AVFileMediaInfo info = picture(c.srcW, c.srcH);
        AVCropAndPad out{};
        FfHelper::ParseCropAndZoom(&out, &c.crop, c.mode, &info, c.dstW, c.dstH, 1.0);
        // Walks the record as eight ints in a row, so its fields must stay ints in this order.
        const int* got = &out.cropLeft;
        const int* want = &c.expected.cropLeft;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(got[i], want[i]) << c.what << " word " << i;
    }
}

// Zero sizes must not lead to a division by zero in any mode.
TEST(FfHelper, CropAndZoomSurvivesEmptyPictures)
{
    AVFileMediaInfo info{};
    CICrop crop{};
    AVCropAndPad out{};
    for (int mode = 0; mode <= 6; ++mode)
        FfHelper::ParseCropAndZoom(&out, &crop, mode, &info, 0, 0, 0.0);
    EXPECT_EQ(out.padLeft, 0);
    EXPECT_EQ(out.padTop, 0);
}
