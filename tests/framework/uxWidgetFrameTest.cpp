/*
 * Checks window dragging, masking and title button hover in uxWidgetFrame, from plain arithmetic
 * up to a shown dialog. The first two tests run tables of cases through static functions:
 * detectDragMode turns a point into a mode number, and resizeGeometry turns a mode, the press
 * point and the current point into a rectangle. The middle tests set margin texts and a mask
 * picture and look at the result. The last ones show a ClientDialog and pass it mouse or hover
 * events through sendEvent, which returns only after delivery, so a check can directly follow its
 * event.
 */
#include "uxWidgetFrame.h"
#include "FrameworkTestSupport.h"
#include "TestEnv.h"
#include "uxMacTitleBar.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(uxWidgetFrameTest, DetectsBandsCornersAndMoveArea)
{
    // The mode is a sum of edges: 1 left, 2 top, 4 right, 8 bottom, so the top left corner gives 3
    // and the bottom right one 12. 15 means move, and 0 means that the point starts nothing.
    const QSize window(100, 50);
    const QMargins margins(2, 2, 2, 2);
    struct Case
    {
        QPoint pos;
        bool resize;
        int mode;
    };
    // With margins of 2 the bands reach two pixels outside the window: y 51 is still the bottom
    // band and y 52 is nothing. Inside, y 2 belongs to the top band and y 3 already moves. Without
    // resizing there are no bands, so (0,0) moves and (100,25), one past the last column, gives 0.
    const Case cases[] = {
        {{0, 0}, true, 3},    {{-2, -2}, true, 3},   {{-3, 10}, true, 0}, {{101, 0}, true, 6},
        {{0, 49}, true, 9},   {{99, 49}, true, 12},  {{50, 0}, true, 2},  {{50, 2}, true, 2},
        {{50, 3}, true, 15},  {{0, 25}, true, 1},    {{99, 25}, true, 4}, {{50, 49}, true, 8},
        {{50, 51}, true, 8},  {{50, 52}, true, 0},   {{0, 0}, false, 15}, {{99, 25}, false, 15},
        {{-1, 25}, false, 0}, {{100, 25}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uxWidgetFrame::detectDragMode(window, c.pos, margins, c.resize), c.mode)
            << c.pos.x() << "," << c.pos.y() << " resize " << c.resize;
}

TEST(uxWidgetFrameTest, ResizeKeepsTheFarEdgeAndTheSizeLimits)
{
    // The window covers x 100 to 399 and y 100 to 299, so a press at 399 or 299 is on its last
    // column or row.
    const QPoint origin(100, 100);
    const QSize size(300, 200);
    const QSize minSize(120, 80), maxSize(500, 400);
    struct Case
    {
        int mode;
        QPoint press, point;
        QRect expected;
    };
    // The change is point minus press. In the second case it is 250, which would leave a width of
    // 50; the minimum makes it 120, and the left edge becomes 400 - 120 = 280. In the third, -300
    // asks for 600, the maximum allows 500, and the left edge is 400 - 500 = -100. Mode 2 holds
    // the bottom edge in the same way: 300 - 80 = 220.
    const Case cases[] = {
        // Left edge: past the minimum the right edge stays at its press position.
        {1, {100, 150}, {90, 150}, {90, 100, 310, 200}},
        {1, {100, 150}, {350, 150}, {280, 100, 120, 200}},
        {1, {100, 150}, {-200, 150}, {-100, 100, 500, 200}},
        {2, {200, 100}, {200, 250}, {100, 220, 300, 80}},
        {4, {399, 150}, {450, 150}, {100, 100, 351, 200}},
        {8, {200, 299}, {200, 320}, {100, 100, 300, 221}},
        {12, {399, 299}, {409, 309}, {100, 100, 310, 210}},
        {3, {100, 100}, {80, 90}, {80, 90, 320, 210}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(uxWidgetFrame::resizeGeometry(c.mode, origin, size, c.press, c.point, minSize, maxSize),
                  c.expected)
            << "mode " << c.mode;
}

TEST(uxWidgetFrameTest, MarginTextsTakeExactlyFourParts)
{
    uxWidgetFrame frame;
    EXPECT_EQ(frame.maskMargin(), QStringLiteral("0,-1,-1,0"));
    EXPECT_EQ(frame.frameResizeMargin(), QStringLiteral("2,2,2,2"));
    // Neither three parts nor an empty text is accepted, and the margins set before stay in force.
    frame.setMaskMargin("1,2,3");
    frame.setMaskMargin("");
    EXPECT_EQ(frame.maskMargin(), QStringLiteral("0,-1,-1,0"));
    frame.setMaskMargin("4,5,6,7");
    EXPECT_EQ(frame.maskMargin(), QStringLiteral("4,5,6,7"));
    // The number of parts decides whether a text is taken. A part that is not a number becomes 0
    // and does not reject the others.
    frame.setFrameResizeMargin("3,x,3,3");
    EXPECT_EQ(frame.frameResizeMargin(), QStringLiteral("3,0,3,3"));
}

TEST(uxWidgetFrameTest, NineSliceMaskKeepsCornersAndStretchesTheRest)
{
    // A 12x12 mask whose 4-pixel corners are cut diagonally.
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // Row y clears 4 - y pixels on both sides, so row 0 loses four and row 3 one, which leaves
    // (3,3) opaque. Only the two top corners are cut; the bottom ones stay black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 - y; ++x) {
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
            image.setPixel(11 - x, y, qRgba(0, 0, 0, 0));
        }
    const QString path = TestEnv::newDir("widget-frame-mask") + "/mask.png";
    ASSERT_TRUE(image.save(path));

    uxWidgetFrame frame;
    QPixmap target;
    // No mask is set yet, so there is nothing to scale.
    EXPECT_FALSE(frame.scaleMaskImage(target, QSize(50, 40)));
    frame.setMaskImage(path);
    frame.setMaskMargin("4,4,4,4");
    ASSERT_TRUE(frame.scaleMaskImage(target, QSize(50, 40)));
    const QImage out = target.toImage();
    EXPECT_EQ(out.size(), QSize(50, 40));
    // The corners keep their 4 pixels, so (3,3) stays opaque. Stretching the whole picture to
    // 50x40 would take (3,3) from source pixel (0,0), which is clear.
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(out.pixel(49, 0)), 0);
    EXPECT_EQ(qAlpha(out.pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(out.pixel(25, 0)), 255);
    EXPECT_EQ(qAlpha(out.pixel(25, 20)), 255);
    EXPECT_EQ(qAlpha(out.pixel(49, 39)), 255);
    EXPECT_FALSE(frame.scaleMaskImage(target, QSize(0, 40)));

    // Sizes only a damaged setting gives: no picture is made or painted.
    for (const QSize& damaged : {QSize(40849, 2139893452), QSize(40000, 30000), QSize(2139893452, 1)}) {
        // A new pixmap for each size, so that isNull shows the refused call left its target alone.
        QPixmap untouched;
        EXPECT_FALSE(frame.scaleMaskImage(untouched, damaged)) << damaged.width() << "x" << damaged.height();
        EXPECT_TRUE(untouched.isNull());
    }
}

TEST(uxWidgetFrameTest, MissingMaskPictureLeavesTheWindowWhole)
{
    ClientDialog dialog;
    dialog.widgetFrame()->setMaskImage("/nonexistent/mask.png");
    dialog.resize(300, 200);
    dialog.show();
    dialog.updateWindowMask();
    // An empty mask is how Qt reports a window without a shape, so nothing of the dialog is
    // clipped away.
    EXPECT_TRUE(dialog.mask().isEmpty());
}

TEST(uxWidgetFrameTest, DragsMoveAndResizeTheWindow)
{
    ClientDialog dialog(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    dialog.setMinimumSize(100, 100);
    dialog.setGeometry(200, 200, 300, 200);
    dialog.show();
    const QPoint origin = dialog.pos();

    // The global position comes from where the window stands at the moment of the call. A release
    // reports no button as held; the other types report the given one.
    const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButton button) {
        QMouseEvent e(type, local, dialog.mapToGlobal(local), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &e);
    };
    // A right press starts nothing.
    send(QEvent::MouseButtonPress, {150, 100}, Qt::RightButton);
    send(QEvent::MouseMove, {170, 110}, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), origin);

    send(QEvent::MouseButtonPress, {150, 100}, Qt::LeftButton);
    // The local point stays at the press position and only the global one is 20,10 further, so the
    // expected shift can come from the global position alone.
    QMouseEvent move(QEvent::MouseMove, QPoint(150, 100), dialog.mapToGlobal(QPoint(170, 110)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &move);
    // mapToGlobal is asked again after the move, so this point is relative to the window's present
    // place. The release must end the drag without shifting the window a second time.
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(170, 110),
                        dialog.mapToGlobal(QPoint(150, 100)) + QPoint(20, 10), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &release);
    EXPECT_EQ(dialog.pos(), origin + QPoint(20, 10));

    const QPoint corner(dialog.width() - 1, dialog.height() - 1);
    const QPoint cornerGlobal = dialog.mapToGlobal(corner);
    send(QEvent::MouseButtonPress, corner, Qt::LeftButton);
    // The last pixel gives mode 12, right and bottom together, hence the diagonal cursor.
    EXPECT_EQ(dialog.cursor().shape(), Qt::SizeFDiagCursor);
    QMouseEvent grow(QEvent::MouseMove, corner, cornerGlobal + QPoint(30, 20), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &grow);
    EXPECT_EQ(dialog.size(), QSize(330, 220));
}

TEST(uxWidgetFrameTest, FixedSizeWindowOnlyMoves)
{
    ClientDialog dialog;
    dialog.setFixedSize(300, 200);
    dialog.show();
    // This is the last pixel, which starts a resize in a window of variable size. With a fixed
    // size the press keeps the arrow, and the drag moves the window instead.
    const QPoint corner(299, 199);
    QMouseEvent press(QEvent::MouseButtonPress, corner, dialog.mapToGlobal(corner), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(dialog.cursor().shape(), Qt::ArrowCursor);
    QMouseEvent move(QEvent::MouseMove, corner, dialog.mapToGlobal(corner) + QPoint(15, 5), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    const QPoint before = dialog.pos();
    QCoreApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.size(), QSize(300, 200));
    EXPECT_EQ(dialog.pos(), before + QPoint(15, 5));
}

TEST(uxWidgetFrameTest, MovingAboveTheScreenKeepsTheTopEdgeInTheAvailableArea)
{
    ClientDialog dialog;
    dialog.setGeometry(100, 100, 300, 200);
    dialog.show();
    QScreen* screen = dialog.screen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    const QPoint grab(50, 10);
    const QPoint pressGlobal = dialog.mapToGlobal(grab);
    QMouseEvent press(QEvent::MouseButtonPress, grab, pressGlobal, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &press);
    // The grab is 10 pixels below the top edge and the pointer goes to 2 pixels below the top of
    // the available area, so an unlimited move would put the window 8 pixels above it.
    QMouseEvent move(QEvent::MouseMove, grab, QPoint(pressGlobal.x(), available.top() + 2), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.pos().y(), available.top());
    QMouseEvent release(QEvent::MouseButtonRelease, grab, QPoint(pressGlobal.x(), available.top() + 2),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &release);
    EXPECT_EQ(dialog.pos().y(), available.top());
}

TEST(uxWidgetFrameTest, HoverMarksOnlyEnabledTitleButtons)
{
    // The minimise hint is left out, so btnMinimize is the button that must stay unmarked.
    ClientDialog dialog(Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    uxMacTitleBar* bar = dialog.widgetFrame()->titleBar();
    QWidget* group = bar->findChild<QWidget*>("wdgSysBtnsGroup");
    QHoverEvent enter(QEvent::HoverEnter, QPointF(1, 1), QPointF(-1, -1));
    // The event goes to the group and not to a button: entering the group marks its enabled
    // buttons together.
    QCoreApplication::sendEvent(group, &enter);
    EXPECT_EQ(bar->findChild<QToolButton*>("btnClose")->property("enterHover").toString(),
              QStringLiteral("1"));
    EXPECT_EQ(bar->findChild<QToolButton*>("btnMaximize")->property("enterHover").toString(),
              QStringLiteral("1"));
    // An invalid property was never set, which is stricter than the empty text that is enough
    // after the leave event.
    EXPECT_FALSE(bar->findChild<QToolButton*>("btnMinimize")->property("enterHover").isValid());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(group, &leave);
    EXPECT_EQ(bar->findChild<QToolButton*>("btnClose")->property("enterHover").toString(), QString());
}
