/*
 * Exercises a selection rectangle kept in two coordinate systems: zone in source pixels and view
 * in widget pixels, related by the source size and the screen rectangle. The tests set those two
 * up, in either order, then change the rectangle by dragging, by numeric edits or by locking a
 * ratio, and check the results in one or both systems. A drag starts with beginDrag, which picks
 * the grabbed part, and goes on with dragStep and pointer positions. Edits and drag steps report
 * whether the rectangle changed, so repeating one returns false.
 */
#include "FocusZone.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// A 720 x 576 source shown 1:1 at the widget's origin.
FocusZone zoneOnFrame(const QRect& z, const QSize& minimum = QSize(16, 16))
{
    FocusZone f;
    // With screen and source the same size, zone and view hold equal coordinates, so tests can
    // drag at zone positions directly.
    f.setScreen(QRect(0, 0, 720, 576));
    f.setLogicVideo(QSize(720, 576), 1.0, z, minimum);
    return f;
}

bool inside(const QRect& inner, const QRect& outer)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

} // namespace

TEST(FocusZone, MapsTheZoneOntoItsScreen)
{
    FocusZone f;
    f.setLogicVideo(QSize(1920, 1080), 1.0, QRect(480, 270, 960, 540), QSize(96, 54));
    EXPECT_TRUE(f.setScreen(QRect(0, 37, 400, 225)));
    // The scale is 400 / 1920, or 5 / 24: left 480 becomes 100, and top 270 becomes 56.25 + 37,
    // cut to 93. The height 540 becomes 112.5, cut to 112 rows, 93 to 204.
    EXPECT_EQ(f.view, QRect(QPoint(100, 93), QPoint(299, 204)));
    EXPECT_EQ(f.minView, QSize(20, 11));

    // Without a source size nothing is mapped and nothing divides by zero.
    FocusZone empty;
    empty.reset();
    EXPECT_FALSE(empty.setScreen(QRect(0, 0, 400, 300)));
    EXPECT_FALSE(empty.updateLogicFocusByWidget(0));
    EXPECT_TRUE(empty.view.isEmpty());
    FocusZone noScreen;
    noScreen.setLogicVideo(QSize(720, 576), 1.0, QRect(10, 10, 100, 100), QSize(16, 16));
    // A view is planted by hand so that an empty view cannot be what makes the update fail.
    noScreen.view = QRect(0, 0, 10, 10);
    EXPECT_FALSE(noScreen.updateLogicFocusByWidget(0));
}

TEST(FocusZone, DetectsEdgesCornersAndInside)
{
    // The corners are inclusive pixels. A grip reaches at least 3 pixels outside them, as 97 and
    // 302 show, but not 5, as 95 shows.
    const QRect v(QPoint(100, 100), QPoint(299, 199));
    struct Case
    {
        QPointF pt;
        int mode;
        QPointF anchor;
    } cases[] = {
        {{98, 98}, FocusZone::TopLeft, {299, 199}}, // 2 pixels outside both edges
        {{97, 202}, FocusZone::BottomLeft, {299, 100}},
        {{302, 101}, FocusZone::TopRight, {100, 199}},
        {{297, 197}, FocusZone::BottomRight, {100, 100}},
        {{200, 100}, FocusZone::TopEdge, {199.5, 199}},
        {{100, 150}, FocusZone::LeftEdge, {299, 149.5}},
        {{200, 199}, FocusZone::BottomEdge, {199.5, 100}},
        {{299, 150}, FocusZone::RightEdge, {100, 149.5}},
        {{200, 150}, FocusZone::MoveZone, {}},
        {{95, 150}, FocusZone::NoDrag, {}},
        {{50, 50}, FocusZone::NoDrag, {}},
    };
    for (const auto& c : cases) {
        QPointF anchor;
        EXPECT_EQ(FocusZone::detectMouseDragMode(v, c.pt, &anchor), c.mode) << c.pt.x() << "," << c.pt.y();
        // The anchor is the point that stays put: the opposite corner, or the middle of the
        // opposite edge, such as (100 + 299) / 2 = 199.5. Moving and missing have none to compare.
        if (c.mode != FocusZone::NoDrag && c.mode != FocusZone::MoveZone) {
            EXPECT_EQ(anchor, c.anchor) << c.pt.x() << "," << c.pt.y();
        }
    }
    EXPECT_EQ(FocusZone::detectMouseDragMode(QRect(), QPointF(0, 0)), FocusZone::NoDrag);
}

TEST(FocusZone, EdgeDragStopsAtTheMinimumSize)
{
    FocusZone f = zoneOnFrame(QRect(100, 100, 200, 100));
    ASSERT_EQ(f.beginDrag(QPointF(100, 150)), FocusZone::LeftEdge);
    // The pointer passes the right edge at 299, yet the rectangle does not flip: the left edge
    // stops at 299 - 16 + 1 = 284.
    EXPECT_TRUE(f.dragStep(QPointF(400, 150)));
    EXPECT_EQ(f.view.width(), 16);
    EXPECT_EQ(f.zone, QRect(QPoint(284, 100), QPoint(299, 199)));
    EXPECT_FALSE(f.dragStep(QPointF(500, 150))); // already there: nothing to report

    f = zoneOnFrame(QRect(100, 100, 200, 100));
    ASSERT_EQ(f.beginDrag(QPointF(200, 199)), FocusZone::BottomEdge);
    EXPECT_TRUE(f.dragStep(QPointF(200, 900)));
    EXPECT_EQ(f.zone, QRect(QPoint(100, 100), QPoint(299, 575))); // clamped to the frame
}

TEST(FocusZone, MovingStopsAtTheFrame)
{
    FocusZone f = zoneOnFrame(QRect(100, 100, 200, 100));
    ASSERT_EQ(f.beginDrag(QPointF(200, 150)), FocusZone::MoveZone);
    EXPECT_FALSE(f.dragStep(QPointF(200, 150)));
    EXPECT_TRUE(f.dragStep(QPointF(900, 150)));
    EXPECT_EQ(f.view.right(), 718); // one pixel inside the screen's right edge
    EXPECT_EQ(f.zone.size(), QSize(200, 100));
    EXPECT_EQ(f.zone.left(), 519);

    EXPECT_TRUE(f.dragStep(QPointF(-500, -500)));
    EXPECT_EQ(f.view.topLeft(), QPoint(0, 0));
    EXPECT_EQ(f.zone, QRect(0, 0, 200, 100));
}

TEST(FocusZone, LockingTheRatioReshapesOnlyWhenNeeded)
{
    FocusZone f = zoneOnFrame(QRect(0, 0, 160, 90));
    // False means that the zone was not reshaped; the lock itself is taken, as keepAspect shows.
    EXPECT_FALSE(f.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, false));
    EXPECT_EQ(f.zone, QRect(0, 0, 160, 90));
    EXPECT_TRUE(f.keepAspect);

    f = zoneOnFrame(QRect(0, 0, 160, 160));
    EXPECT_TRUE(f.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, false));
    EXPECT_EQ(f.zone, QRect(0, 0, 160, 90));
    EXPECT_EQ(f.view, QRect(0, 0, 160, 90));

    f = zoneOnFrame(QRect(0, 0, 160, 160));
    EXPECT_FALSE(f.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, true)); // keep the present zone
    EXPECT_EQ(f.zone, QRect(0, 0, 160, 160));
    EXPECT_DOUBLE_EQ(f.r, 16.0 / 9.0);

    // A zone near the bottom is cut to the frame, keeping the ratio.
    f = zoneOnFrame(QRect(0, 500, 400, 60));
    // A width of 400 would need 300 rows, but 500 to 575 leaves 76, so the width shrinks to 76 * 4
    // / 3, cut to 101.
    EXPECT_TRUE(f.setFocusZoneKeepAspectRatioByLogic(true, 4, 3, false));
    EXPECT_EQ(f.zone, QRect(0, 500, 101, 76));

    f = zoneOnFrame(QRect(0, 0, 160, 160));
    // A ratio with a zero side drops the lock and leaves r at 1 instead of dividing.
    EXPECT_FALSE(f.setFocusZoneKeepAspectRatioByLogic(true, 0, 9, false));
    EXPECT_FALSE(f.keepAspect);
    EXPECT_DOUBLE_EQ(f.r, 1.0);
    f.keepAspect = true;
    EXPECT_FALSE(f.setFocusZoneKeepAspectRatioByView(false, 16, 0, false));
    EXPECT_FALSE(f.keepAspect);
    EXPECT_DOUBLE_EQ(f.r, 1.0);
}

TEST(FocusZone, LockedDragsKeepTheRatioAndStayInsideTheFrame)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> px(-100, 820), py(-100, 680);
    const QRect frame(0, 0, 720, 576);
    // 224 x 126 is exactly 16:9, so taking the lock must not reshape these starts, which the loop
    // asserts before it drags.
    const QRect starts[] = {QRect(100, 100, 224, 126), QRect(400, 400, 224, 126), QRect(480, 20, 224, 126),
                            QRect(10, 440, 224, 126), QRect(250, 225, 224, 126)};
    for (int round = 0; round < 600; ++round) {
        FocusZone f = zoneOnFrame(starts[round % 5]);
        ASSERT_FALSE(f.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, false));
        const QRect v = f.view;
        const QPointF grips[] = {{double(v.left()), v.center().y() + 0.0},
                                 {v.center().x() + 0.0, double(v.top())},
                                 {double(v.right()), v.center().y() + 0.0},
                                 {v.center().x() + 0.0, double(v.bottom())},
                                 v.topLeft(),
                                 v.topRight(),
                                 v.bottomLeft(),
                                 v.bottomRight(),
                                 v.center()};
        // The start changes each round and the grip every five, so 45 rounds cover all pairs of 5
        // starts and 9 grips.
        const QPointF grip = grips[(round / 5) % 9];
        ASSERT_NE(f.beginDrag(grip), FocusZone::NoDrag) << grip.x() << "," << grip.y();
        const QPointF to(px(rng), py(rng));
        f.dragStep(to);
        SCOPED_TRACE(testing::Message() << "mode " << f.mode << " to " << to.x() << "," << to.y());
        EXPECT_TRUE(inside(f.view, frame));
        EXPECT_TRUE(inside(f.zone, frame));
        EXPECT_FALSE(f.zone.isEmpty());
        // Whole pixels cannot always hold 16:9 exactly, hence the allowance of 2.
        EXPECT_NEAR(f.zone.height(), f.zone.width() * 9.0 / 16.0, 2.0);
    }
}

TEST(FocusZone, LockedEdgeDragGrowsAboutTheMiddle)
{
    FocusZone f = zoneOnFrame(QRect(100, 100, 160, 90));
    f.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, false);
    ASSERT_EQ(f.beginDrag(QPointF(259, 145)), FocusZone::RightEdge);
    EXPECT_TRUE(f.dragStep(QPointF(339, 145)));
    EXPECT_EQ(f.zone.left(), 100);
    EXPECT_EQ(f.zone.width(), 240);
    // The pull of 80 makes the width 240, and 240 * 9 / 16 = 135. The 45 extra rows are shared
    // above and below, so the middle stays near (100 + 189) / 2 = 144.5.
    EXPECT_EQ(f.zone.height(), 135);
    EXPECT_NEAR(f.zone.center().y(), 144.5, 1.0);
}

TEST(FocusZone, EditsByNumberKeepTheRatioInsideTheFrame)
{
    FocusZone f = zoneOnFrame(QRect(0, 0, 160, 90));
    EXPECT_TRUE(f.setFocusLeft(40));
    EXPECT_EQ(f.zone, QRect(40, 0, 160, 90));
    EXPECT_FALSE(f.setFocusLeft(40));
    EXPECT_TRUE(f.setFocusTop(10));
    EXPECT_EQ(f.view, QRect(40, 10, 160, 90));
    EXPECT_TRUE(f.setFocusWidth(200)); // unlocked: only the width
    EXPECT_EQ(f.zone, QRect(40, 10, 200, 90));

    f = zoneOnFrame(QRect(0, 400, 160, 90));
    f.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, false);
    EXPECT_TRUE(f.setFocusWidth(320));
    // Width 320 needs 180 rows, but 400 to 575 is 176, and 176 * 16 / 9 is cut to 312.
    EXPECT_EQ(f.zone, QRect(0, 400, 312, 176)); // the height reaches the frame's bottom
    EXPECT_TRUE(f.setFocusHeight(90));
    EXPECT_EQ(f.zone, QRect(0, 400, 160, 90));

    f = zoneOnFrame(QRect(600, 0, 100, 100));
    f.setFocusZoneKeepAspectRatioByLogic(true, 1, 1, false);
    EXPECT_TRUE(f.setFocusHeight(300)); // only as far as the frame's right edge
    EXPECT_EQ(f.zone, QRect(600, 0, 120, 120));
    // From 600 to 719 there are 120 columns, already used up, so asking for more changes nothing.
    EXPECT_FALSE(f.setFocusHeight(400));
    EXPECT_TRUE(f.setFocusRect(QRect(1, 2, 3, 4)));
    EXPECT_FALSE(f.setFocusRect(QRect(1, 2, 3, 4)));
}

TEST(FocusZone, ThreeDHalvesSplitAndMirror)
{
    auto sbs = FocusZone::splitScreens(QRect(0, 37, 800, 225), true, false);
    EXPECT_EQ(sbs.first, QRect(QPoint(0, 37), QPoint(399, 261)));
    EXPECT_EQ(sbs.second, QRect(QPoint(400, 37), QPoint(799, 261)));
    // Of 401 rows the upper half gets 200 and the lower one takes the odd row.
    auto tb = FocusZone::splitScreens(QRect(10, 0, 300, 401), true, true);
    EXPECT_EQ(tb.first, QRect(QPoint(10, 0), QPoint(309, 199)));
    EXPECT_EQ(tb.second, QRect(QPoint(10, 200), QPoint(309, 400)));
    auto flat = FocusZone::splitScreens(QRect(0, 0, 640, 360), false, true);
    EXPECT_EQ(flat.first, flat.second);

    FocusZone a, b;
    a.setLogicVideo(QSize(1920, 1080), 1.0, QRect(480, 270, 960, 540), QSize(16, 16));
    b = a;
    a.setScreen(sbs.first);
    b.setScreen(sbs.second);
    ASSERT_EQ(b.beginDrag(b.view.center()), FocusZone::MoveZone);
    ASSERT_TRUE(b.dragStep(b.view.center() + QPointF(40, 10)));
    // Syncing takes over the zone but places the view on a's own screen, which starts 400 pixels
    // further left.
    a.syncFrom(b);
    EXPECT_EQ(a.zone, b.zone);
    EXPECT_EQ(a.view, b.view.translated(-400, 0));

    FocusZone half;
    half.r = 2.0;
    half.setHalfScreen(true, true);
    // rs is worked out from r, not from its previous value: stacked halves double 2 to 4, side by
    // side ones halve it to 1, and switching off gives 2 again.
    EXPECT_DOUBLE_EQ(half.rs, 4.0);
    half.setHalfScreen(true, false);
    EXPECT_DOUBLE_EQ(half.rs, 1.0);
    half.setHalfScreen(false, false);
    EXPECT_DOUBLE_EQ(half.rs, 2.0);
}
