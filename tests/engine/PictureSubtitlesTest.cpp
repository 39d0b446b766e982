/*
 * Checks how PictureSubtitles chooses a canvas size and paints a palette picture onto a 32-bit
 * canvas. Both tests run from tables and build their input in memory, so no media file is opened.
 */
#include "PictureSubtitles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

typedef PictureSubtitles::Size Size;

TEST(PictureSubtitles, CanvasIsTheTracksSizeElseTheLargestVideo)
{
    struct CanvasCase
    {
        const char* name;
        Size track;
        std::vector<Size> videos;
        Size canvas;
    };
    // Width and height are settled apart, and a zero side counts as unknown. The three videos give
    // 720x720, the size of none of them.
    const CanvasCase cases[] = {
        {"track size wins", {1920, 1080}, {{720, 576}}, {1920, 1080}},
        {"video size without a track size", {0, 0}, {{720, 480}}, {720, 480}},
        {"the largest of several videos", {0, 0}, {{352, 288}, {720, 576}, {640, 720}}, {720, 720}},
        {"PAL without any video size", {0, 0}, {}, {720, 576}},
        {"PAL for a video without a size", {0, 0}, {{0, 0}}, {720, 576}},
        {"each side on its own", {1280, 0}, {{720, 576}}, {1280, 576}},
    };
    for (const CanvasCase& c : cases) {
        const Size s = PictureSubtitles::canvasSize(c.track, c.videos);
        EXPECT_EQ(s.width, c.canvas.width) << c.name;
        EXPECT_EQ(s.height, c.canvas.height) << c.name;
    }
}

TEST(PictureSubtitles, PaintsRectanglesThatFitInTheirPaletteColours)
{
    // Two by two: indexes 0 1 / 1 2 of a palette of transparent, white, red.
    uint8_t index[4] = {0, 1, 1, 2};
    uint32_t palette[3] = {0x00000000u, 0xFFFFFFFFu, 0xFFFF0000u};
    struct PaintCase
    {
        const char* name;
        AVSubtitleType type;
        int x, y;
        bool painted;
    };
    // On the 6x4 canvas a picture 2 wide fits at x = 4, ending at 6, but not at x = 5. One that
    // does not fit is refused whole, not clipped.
    const PaintCase cases[] = {
        {"inside", SUBTITLE_BITMAP, 1, 2, true},
        {"touching the far corner", SUBTITLE_BITMAP, 4, 2, true},
        {"over the right edge", SUBTITLE_BITMAP, 5, 0, false},
        {"over the bottom edge", SUBTITLE_BITMAP, 0, 3, false},
        {"left of the canvas", SUBTITLE_BITMAP, -1, 0, false},
        {"above the canvas", SUBTITLE_BITMAP, 0, -1, false},
        {"text, not a picture", SUBTITLE_TEXT, 0, 0, false},
    };
    const Size size{6, 4};
    for (const PaintCase& c : cases) {
        // The fill is no palette colour, so a pixel wrongly touched or left out shows.
        std::vector<uint32_t> canvas(size_t(size.width) * size.height, 0x12345678u);
        AVSubtitleRect rect{};
        rect.type = c.type;
        rect.x = c.x;
        rect.y = c.y;
        rect.w = 2;
        rect.h = 2;
        rect.data[0] = index;
        // FFmpeg keeps the palette in data[1] as bytes, hence the cast from 32-bit colours.
        rect.data[1] = reinterpret_cast<uint8_t*>(palette);
        rect.linesize[0] = 2;
        EXPECT_EQ(
            PictureSubtitles::paint(rect, reinterpret_cast<uint8_t*>(canvas.data()), size.width * 4, size),
            c.painted)
            << c.name;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                uint32_t want = 0x12345678u;
                const int dx = x - c.x, dy = y - c.y;
                // Index 0 must replace the fill with the transparent colour: pixels are copied,
                // not blended. For a refused picture the whole canvas must keep its fill.
                if (c.painted && dx >= 0 && dx < 2 && dy >= 0 && dy < 2)
                    want = palette[index[dy * 2 + dx]];
                ASSERT_EQ(canvas[size_t(y) * size.width + x], want) << c.name << " at " << x << "," << y;
            }
        }
    }
}

} // namespace
