/*
 * Checks the filter text and picture sizes that VfGraph works out for a 320 by 240 source. The
 * size test calls the static size functions directly, while the others fill in a VfEdit and pass
 * it through the build() helper. They then search the returned text for fragments, so a change
 * elsewhere in the filter chain does not break them. The tests share no state, and no filter is
 * run on a real picture.
 */
#include "VfGraph.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Returns the filter text, or an empty string when the graph is refused. The reason goes to error
// only on refusal, so a caller's string is left as it was on success. The source stays 320 by 240
// whatever w and h ask for.
std::string build(const VfEdit& e, int w = 320, int h = 240, std::string* error = nullptr)
{
    std::string text, why;
    if (!VfGraph::build(e, VfSource{320, 240, 1, 1}, w, h, 1.0, VfGraph::Labels(), &text, &why)) {
        if (error)
            *error = why;
        return std::string();
    }
    return text;
}

} // namespace

// Codes 1 and 3 double the frame in one direction, to 640 by 240 and 320 by 480; the other codes
// here keep it. outputSize must then lead from the doubled frame back to the 320 by 240 of one
// view.
TEST(VfGraph, FullSizeLayoutsTakeTwoWholePictures)
{
    struct Case
    {
        int out3D;
        int frameW, frameH;
        long long aspectNum, aspectDen;
    } cases[] = {
        {0, 320, 240, 4, 3}, {1, 640, 240, 8, 3}, {2, 320, 240, 4, 3},
        {3, 320, 480, 4, 6}, {4, 320, 240, 4, 3}, {12, 320, 240, 4, 3},
    };
    for (const Case& c : cases) {
        int fw = 0, fh = 0, w = 0, h = 0;
        VfGraph::frameSize(c.out3D, 320, 240, &fw, &fh);
        EXPECT_EQ(fw, c.frameW) << c.out3D;
        EXPECT_EQ(fh, c.frameH) << c.out3D;
        VfGraph::outputSize(c.out3D, fw, fh, &w, &h);
        EXPECT_EQ(w, 320) << c.out3D;
        EXPECT_EQ(h, 240) << c.out3D;
        long long n = 4, d = 3;
        VfGraph::frameAspect(c.out3D, &n, &d);
        // Cross-multiplied so that an unreduced ratio passes too: for code 3, 2/3 matches 4/6
        // because 2 * 6 equals 3 * 4.
        EXPECT_EQ(n * c.aspectDen, d * c.aspectNum) << c.out3D;
    }
}

TEST(VfGraph, LayoutsAndSourcesBecomeTheirFilters)
{
    struct Case
    {
        const char* name;
        int in3D, out3D;
        bool swap;
        std::vector<const char*> parts;
    } cases[] = {
        {"flat", 0, 0, false, {"[in]scale=320:240,setsar=1[out]"}},
        {"flat to half side by side", 0, 2, false, {"scale=160:240,split", "hstack,setsar=1[out]"}},
        {"flat to top and bottom", 0, 3, false, {"scale=320:240,split", "vstack,setsar=1[out]"}},
        {"side by side made flat keeps the first view", 1, 0, false, {"crop=w=160:h=240:x=0:y=0,scale="}},
        {"swapped side by side made flat keeps the second",
         1,
         0,
         true,
         {"crop=w=160:h=240:x=160:y=0,scale="}},
        {"top and bottom to side by side",
         3,
         1,
         false,
         {"crop=w=320:h=120:x=0:y=0", "crop=w=320:h=120:x=0:y=120", "hstack"}},
        {"half top and bottom to anaglyph",
         4,
         13,
         false,
         {"crop=w=320:h=120", "hstack,format=rgb24,stereo3d=sbsl:arcd"}},
        {"unknown output code is flat", 0, 7, false, {"[in]scale=320:240,setsar=1[out]"}},
    };
    for (const Case& c : cases) {
        VfEdit e;
        e.in3D = c.in3D;
        e.out3D = c.out3D;
        e.swap = c.swap;
        const std::string text = build(e);
        // Each fragment is searched from the start of the text, so the order between fragments is
        // not checked.
        for (const char* part : c.parts)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": no " << part << " in " << text;
    }
}

TEST(VfGraph, ImpossibleRequestsAreRefusedWithTheirReason)
{
    std::string error;
    VfEdit crop;
    // 200 + 200 exceeds the source width of 320, so no column is left.
    crop.cropLeft = 200;
    crop.cropRight = 200;
    EXPECT_TRUE(build(crop, 320, 240, &error).empty());
    EXPECT_EQ(error, "the crop leaves no picture");

    VfEdit split;
    split.out3D = 2;
    EXPECT_TRUE(build(split, 3, 240, &error).empty());
    EXPECT_EQ(error, "the output is too small for two views");

    EXPECT_TRUE(build(VfEdit(), 0, 240, &error).empty());
    EXPECT_EQ(error, "no picture size to work with");
}

TEST(VfGraph, DepthShiftsTheRightViewByAShareOfItsWidth)
{
    VfEdit e;
    e.out3D = 1;
    for (int depth : {0, 10, 50, 99}) {
        e.depth = depth;
        const std::string text = build(e);
        // The shift is depth / 400 of the width, with depth capped at 50: 10 gives 8 pixels, 50
        // gives 40 and 99 also gives 40. At depth 0 the pad must be absent altogether.
        const int shift = depth == 0 ? 0 : 320 * std::min(depth, 50) / 400;
        const std::string move = "pad=w=iw+" + std::to_string(shift) + ":h=ih:x=" + std::to_string(shift);
        EXPECT_EQ(text.find(move) != std::string::npos, shift > 0) << depth << ": " << text;
    }
}

TEST(VfGraph, EffectsComeBeforeTheBlackOfBarsAndDepth)
{
    struct Case
    {
        const char* name;
        int cropTop, cropBottom, out3D, depth;
        const char* black; // a filter that adds black
    } cases[] = {
        {"letterbox", 30, 30, 0, 0, "pad=w=320:h=240"},
        {"depth shift", 0, 0, 1, 20, "pad=w=iw+"},
    };
    for (const Case& c : cases) {
        VfEdit e;
        // Cutting 30 rows at the top and bottom leaves 180 of 240, so bars are needed to fill the
        // output again.
        e.cropTop = c.cropTop;
        e.cropBottom = c.cropBottom;
        e.out3D = c.out3D;
        e.depth = c.depth;
        e.brightness = 30;
        e.hue = 10;
        const std::string text = build(e);
        const size_t black = text.find(c.black);
        // A missing pad has to stop the test here: npos is larger than any real position, so both
        // comparisons below would pass and prove nothing. A missing effect does fail them, for the
        // same reason.
        ASSERT_NE(black, std::string::npos) << c.name << ": " << text;
        EXPECT_LT(text.find("eq=brightness=0.3000"), black) << c.name << ": " << text;
        EXPECT_LT(text.find("hue=h=18.0000"), black) << c.name << ": " << text;
    }
}

TEST(VfGraph, WatermarkArrivesOnItsOwnInput)
{
    VfEdit e;
    e.watermark = true;
    e.wmX = 10;
    e.wmY = 20;
    e.wmW = 64;
    e.wmH = 32;
    // A transparency of 25 percent becomes an alpha factor of 0.75.
    e.wmTrans = 25;
    const std::string text = build(e);
    EXPECT_NE(text.find("[wm]scale=64:32,format=rgba,colorchannelmixer=aa=0.7500"), std::string::npos)
        << text;
    EXPECT_NE(text.find("overlay=x=10:y=20:eof_action=repeat[out]"), std::string::npos) << text;
}
