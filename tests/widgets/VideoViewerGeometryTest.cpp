/*
 * Checks the layout arithmetic behind the video viewer as plain functions, without creating a
 * widget. The viewer area is fitted into the widget first and the video into that area second, and
 * display and hint sizes are worked out separately. Divisions drop their fraction, and empty sizes
 * must come back as empty or unchanged results.
 */
#include "VideoViewerGeometry.h"

#include <gtest/gtest.h>

using namespace VideoViewerGeometry;

TEST(VideoViewerGeometry, ViewerAreaKeepsItsAspectCentredInTheWidget)
{
    // For 4:3 in 800 x 400 the height is the limit: 400 * 4 / 3 gives 533 columns and (800 - 533)
    // / 2 gives 133 on the left. A 0:0 ratio means no fixed aspect and takes the whole widget; a
    // widget without area gives an empty rectangle at the origin.
    struct Case
    {
        QSize widget;
        int a, b;
        QRect area;
    } cases[] = {
        {{640, 480}, 16, 9, QRect(0, 60, 640, 360)}, {{640, 480}, 4, 3, QRect(0, 0, 640, 480)},
        {{800, 400}, 4, 3, QRect(133, 0, 533, 400)}, {{640, 480}, 0, 0, QRect(0, 0, 640, 480)},
        {{0, 0}, 16, 9, QRect(0, 0, 0, 0)},          {{640, 0}, 16, 9, QRect(0, 0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(viewerRect(c.widget, c.a, c.b), c.area) << c.widget.width() << "x" << c.widget.height();
}

TEST(VideoViewerGeometry, VideoIsLetterboxedInsideTheArea)
{
    // The offset of the area is kept: 360 * 720 / 576 = 450 columns, centred at (640 - 450) / 2 =
    // 95, still starting at row 60.
    EXPECT_EQ(fitRect(QRect(0, 60, 640, 360), QSize(720, 576)), QRect(95, 60, 450, 360));
    EXPECT_EQ(fitRect(QRect(0, 0, 640, 480), QSize(1920, 1080)), QRect(0, 60, 640, 360));
    EXPECT_EQ(fitRect(QRect(0, 0, 640, 480), QSize(3840, 1080)), QRect(0, 150, 640, 180));
    EXPECT_TRUE(fitRect(QRect(0, 0, 640, 480), QSize(0, 576)).isEmpty());
    EXPECT_TRUE(fitRect(QRect(0, 0, 640, 480), QSize(720, 0)).isEmpty());
    EXPECT_TRUE(fitRect(QRect(0, 0, 0, 0), QSize(720, 576)).isEmpty());
}

TEST(VideoViewerGeometry, FullSize3DTakesTwiceTheRoom)
{
    // Side by side doubles the width, the second flag doubles the height instead, and the third
    // leaves the size alone. Without 3D the other flags have no effect.
    EXPECT_EQ(displaySize(QSize(1920, 1080), true, false, false), QSize(3840, 1080));
    EXPECT_EQ(displaySize(QSize(1920, 1080), true, true, false), QSize(1920, 2160));
    EXPECT_EQ(displaySize(QSize(1920, 1080), true, false, true), QSize(1920, 1080));
    EXPECT_EQ(displaySize(QSize(1920, 1080), false, true, false), QSize(1920, 1080));
    // An invalid size is passed through, not doubled to -2.
    EXPECT_EQ(displaySize(QSize(-1, -1), true, false, false), QSize(-1, -1));
}

TEST(VideoViewerGeometry, VideoHintCorrectsTheAspectAndRoundsDown)
{
    // The source is first corrected to the aspect by shrinking one side, then scaled to the width.
    // The height follows the requested width, not the rounded one: 500 * 405 / 720 = 281.25
    // becomes 280, whereas 496 would give 279.
    struct Case
    {
        int width;
        QSize source;
        int a, b;
        QSize hint;
    } cases[] = {
        {500, {720, 576}, 16, 9, {496, 280}}, // corrected to 720 x 405
        {500, {720, 576}, 0, 0, {496, 400}},
        {640, {1920, 1080}, 4, 3, {640, 480}}, // corrected to 1440 x 1080
        {642, {1920, 1080}, 16, 9, {640, 360}},
        {500, {0, 576}, 16, 9, {0, 0}},
        {500, {720, 0}, 0, 0, {0, 0}},
        {0, {720, 576}, 16, 9, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calcVideoHint(c.width, c.source, c.a, c.b), c.hint) << c.width;
}

TEST(VideoViewerGeometry, SizeHintFollowsTheAspect)
{
    EXPECT_EQ(viewerSizeHint(650, 16, 9), QSize(640, 360));
    EXPECT_EQ(viewerSizeHint(650, 4, 3), QSize(640, 480));
    // Without an aspect the result is an invalid QSize, which Qt layouts read as no preference; a
    // 0 x 0 size would count as valid.
    EXPECT_FALSE(viewerSizeHint(650, 0, 0).isValid());
}

TEST(VideoViewerGeometry, ControlBarAppearsOnlyAtTheBottomRows)
{
    const QSize window(800, 600);
    EXPECT_TRUE(cursorAtBottomEdge(QPoint(10, 599), window));
    // Five rows count as the edge, 595 to 599 in a window 600 high; row 600 is already outside.
    EXPECT_TRUE(cursorAtBottomEdge(QPoint(10, 595), window));
    EXPECT_FALSE(cursorAtBottomEdge(QPoint(10, 594), window));
    EXPECT_FALSE(cursorAtBottomEdge(QPoint(-1, 599), window));
    EXPECT_FALSE(cursorAtBottomEdge(QPoint(10, 600), window));
    EXPECT_FALSE(cursorAtBottomEdge(QPoint(10, 599), QSize(0, 0)));
}
