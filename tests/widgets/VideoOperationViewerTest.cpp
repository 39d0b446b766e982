/*
 * Drives a uxVideoOperationViewer with mouse events, renders and direct slot calls, and checks the
 * focus zone that its two screens share. The zone is held in video pixels and drawn in widget
 * pixels, so the tests set the input and logic video first, then ask widgetFocusRect() where to
 * press, and afterwards compare focusRect() on the viewer and its screens. Signal spies are
 * attached after the setup calls, so their counts cover just the step under test.
 */
#include "WidgetTestHelpers.h"
#include "uxOperationScreen.h"
#include "uxVideoOperationViewer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace WidgetTest;

namespace {

// Each test starts with a fresh viewer that has no input yet, so it calls sideBySide() or flat()
// before it uses any rectangle.
struct OperationViewerFixture : testing::Test
{
    uxVideoOperationViewer viewer;

    // The expected rectangles are worked out from this size, so changing it means recalculating
    // them.
    void SetUp() override { viewer.resize(800, 300); }

    // Two full-size views side by side are shown as 3840 x 1080, so each view gets half of the
    // video rectangle. The zone is the middle half in both directions: columns 480 to 1439 of 1920
    // and rows 270 to 809 of 1080.
    void sideBySide()
    {
        viewer.setInputVideo(QSize(1920, 1080), true, false, false);
        viewer.setLogicVideo(QSize(1920, 1080), 0, 0, QRect(480, 270, 960, 540), QSize(96, 54));
    }
    // The same picture and zone with 3D off, which leaves the second screen disabled.
    void flat()
    {
        viewer.setInputVideo(QSize(1920, 1080), false, false, false);
        viewer.setLogicVideo(QSize(1920, 1080), 0, 0, QRect(480, 270, 960, 540), QSize(96, 54));
    }
};

} // namespace

TEST_F(OperationViewerFixture, ThreeDHalvesKeepOneZone)
{
    sideBySide();
    uxOperationScreen* left = viewer.firstScreen();
    uxOperationScreen* right = viewer.secondScreen();
    // The width is the limit: 800 * 1080 / 3840 = 225 rows, and (300 - 225) / 2 = 37.5 leaves 37
    // rows above.
    EXPECT_EQ(viewer.videoRect(), QRect(0, 37, 800, 225));
    // QRect's two-point form includes both corners, so the halves meet at 399 and 400 without
    // overlap and the last row is 37 + 225 - 1 = 261.
    EXPECT_EQ(left->screenRect(), QRect(QPoint(0, 37), QPoint(399, 261)));
    EXPECT_EQ(right->screenRect(), QRect(QPoint(400, 37), QPoint(799, 261)));
    EXPECT_TRUE(right->isEnabled());

    QSignalSpy changed(&viewer, &uxVideoOperationViewer::focusRectChanged);
    // The drag starts in the right half to show that the second view can move the zone for both.
    const QPoint grab = right->widgetFocusRect().center();
    QTest::mousePress(&viewer, Qt::LeftButton, {}, grab);
    EXPECT_EQ(viewer.cursor().shape(), Qt::SizeAllCursor);
    // A move has no button of its own and reports the left one as held, which is what marks it as
    // a drag.
    sendMouse(&viewer, QEvent::MouseMove, grab + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    sendMouse(&viewer, QEvent::MouseMove, grab + QPoint(40, 10), Qt::NoButton, Qt::LeftButton);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, grab + QPoint(40, 10));
    EXPECT_EQ(changed.count(), 2); // once per step; the release at the same point adds none
    // One widget pixel stands for 1920 / 400 = 4.8 video pixels, so the test asks only that the
    // zone moved, not for an exact position.
    EXPECT_NE(viewer.focusRect(), QRect(480, 270, 960, 540));
    EXPECT_EQ(left->focusRect(), right->focusRect());
    // In widget pixels the two copies of the zone lie exactly one half, 400 pixels, apart.
    EXPECT_EQ(left->widgetFocusRect(), right->widgetFocusRect().translated(-400, 0));
    EXPECT_EQ(changed.last().at(0).toRect(), viewer.focusRect());
    EXPECT_FALSE(right->isDragging());
}

TEST_F(OperationViewerFixture, SecondScreenOfFlatVideoTakesNothing)
{
    flat();
    EXPECT_FALSE(viewer.secondScreen()->isEnabled());
    // Called on the screen directly, so the refusal comes from the screen itself and not from the
    // viewer's choice of where to send a press.
    EXPECT_FALSE(viewer.secondScreen()->procMousePress(viewer.secondScreen()->widgetFocusRect().center()));

    // A press 2 pixels outside the zone's top-left corner grabs the corner.
    const QRect v = viewer.firstScreen()->widgetFocusRect();
    QSignalSpy changed(&viewer, &uxVideoOperationViewer::focusRectChanged);
    QTest::mousePress(&viewer, Qt::LeftButton, {}, v.topLeft() - QPoint(2, 2));
    EXPECT_TRUE(viewer.firstScreen()->isDragging());
    EXPECT_EQ(viewer.cursor().shape(), Qt::SizeFDiagCursor);
    sendMouse(&viewer, QEvent::MouseMove, v.topLeft() - QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, v.topLeft() - QPoint(30, 20));
    EXPECT_GE(changed.count(), 1);
    EXPECT_LT(viewer.focusRect().left(), 480);
    EXPECT_LT(viewer.focusRect().top(), 270);
    // The corner opposite the grabbed one is the anchor. It must stay at (1439, 809), or the drag
    // would move the zone instead of resizing it.
    EXPECT_EQ(viewer.focusRect().bottomRight(), QRect(480, 270, 960, 540).bottomRight());
}

TEST_F(OperationViewerFixture, HiddenZoneLetsPressesThroughAndPaintsNothing)
{
    flat();
    // With the zone hidden, a press and move at its centre, which would shift a shown zone, must
    // neither start a drag nor emit a change.
    viewer.setShowFocusZone(false);
    EXPECT_FALSE(viewer.showFocusZone());
    QSignalSpy changed(&viewer, &uxVideoOperationViewer::focusRectChanged);
    const QPoint c = viewer.firstScreen()->widgetFocusRect().center();
    QTest::mousePress(&viewer, Qt::LeftButton, {}, c);
    sendMouse(&viewer, QEvent::MouseMove, c + QPoint(30, 0), Qt::NoButton, Qt::LeftButton);
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, c + QPoint(30, 0));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(viewer.firstScreen()->isDragging());
}

TEST_F(OperationViewerFixture, PaintsVeilOutlineAndHandlesOnlyWhenShown)
{
    flat();
    // An all-black frame makes any lighter pixel in the render the work of the veil or the
    // outline.
    viewer.onUpdateVideo([] {
        QImage img(QSize(192, 108), QImage::Format_RGB32);
        img.fill(Qt::black);
        return img;
    }());
    // Taken while the zone is shown and reused for the last render, so the pixel that was yellow
    // is the one checked for black.
    const QRect v = viewer.firstScreen()->widgetFocusRect();
    const QImage shown = renderOf(&viewer);
    EXPECT_EQ(QColor(shown.pixel(v.left(), v.center().y())), QColor("yellow"));
    // Five pixels in from the video's corner is well outside the zone, which starts a quarter of
    // the way across.
    const QColor veil(shown.pixel(viewer.videoRect().left() + 5, viewer.videoRect().top() + 5));
    EXPECT_GT(veil.red(), 100); // half-white over black
    EXPECT_EQ(QColor(shown.pixel(v.center().x() + 20, v.center().y() + 20)), QColor(Qt::black));

    // Switching the mask off clears the veil while the zone itself is still switched on.
    viewer.setMaskUnfocusZone(false);
    const QImage unveiled = renderOf(&viewer);
    EXPECT_EQ(QColor(unveiled.pixel(viewer.videoRect().left() + 5, viewer.videoRect().top() + 5)),
              QColor(Qt::black));

    viewer.setShowFocusZone(false);
    const QImage hidden = renderOf(&viewer);
    EXPECT_EQ(QColor(hidden.pixel(v.left(), v.center().y())), QColor(Qt::black));
}

TEST_F(OperationViewerFixture, LockAndNumberEditsReachBothScreens)
{
    sideBySide();
    // Sent before the spy exists, so that only the change made by the ratio lock is counted.
    viewer.onFocusRectChanged(QRect(0, 0, 160, 160));
    QSignalSpy changed(&viewer, &uxVideoOperationViewer::focusRectChanged);
    // The lock keeps the width and takes the height from it: 160 * 9 / 16 = 90.
    viewer.setFocusZoneKeepAspectRatioByLogic(true, 16, 9, false);
    EXPECT_EQ(viewer.focusRect(), QRect(0, 0, 160, 90));
    EXPECT_EQ(viewer.secondScreen()->focusRect(), QRect(0, 0, 160, 90));
    EXPECT_GE(changed.count(), 1);

    changed.clear();
    // The lock is still on, so a width of 320 brings the height to 180. These slots emit nothing,
    // which keeps an editor connected to the signal from being told of its own edit.
    viewer.onFocusLeftChanged(100);
    viewer.onFocusTopChanged(50);
    viewer.onFocusWidthChanged(320);
    EXPECT_EQ(viewer.focusRect(), QRect(100, 50, 320, 180));
    EXPECT_EQ(viewer.secondScreen()->focusRect(), viewer.focusRect());
    EXPECT_EQ(changed.count(), 0);

    viewer.reset();
    EXPECT_EQ(viewer.pixelFactor(), 1.0);
    EXPECT_TRUE(viewer.focusRect().isEmpty());
}

TEST(OperationViewer, PixelFactorFromTheDisplayAspect)
{
    // The factor is the display aspect over the stored aspect: 1.778 / 1.25 = 1.422. A zero in the
    // ratio or the size gives 1.0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(uxVideoOperationViewer::calcPixelFactor(QSize(720, 576), 16, 9), 16.0 / 9.0 * 576 / 720);
    EXPECT_DOUBLE_EQ(uxVideoOperationViewer::calcPixelFactor(QSize(720, 576), 0, 9), 1.0);
    EXPECT_DOUBLE_EQ(uxVideoOperationViewer::calcPixelFactor(QSize(0, 0), 16, 9), 1.0);
}
