/*
 * Drives the trim bar by sending presses, moves and releases to its two buttons and clicks to the
 * play bar inside it. A drag moves the start or end at once, along with the inner bar's usable
 * range, but the change is reported on release. Button positions are compared with the inner bar's
 * mapping after conversion to the trim bar's own coordinates. The slots are checked too, as they
 * move the ends without any report.
 */
#include "WidgetTestHelpers.h"
#include "uxPlaySeekingBar.h"
#include "uxTrimSeekingBar.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace WidgetTest;

namespace {

struct TrimBarFixture : testing::Test
{
    uxTrimSeekingBar trim;

    void SetUp() override
    {
        // The window is shown and exposed before anything is measured, as the layout and the
        // global positions must be settled. If that fails, the ASSERT keeps the test body from
        // running. The trim then spans 20 to 80, with a minimum length of 30.
        trim.setRange(0, 100);
        trim.resize(420, trim.sizeHint().height());
        trim.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&trim));
        trim.setTrimStartEnd(20, 80, 30);
    }

    uxPlaySeekingBar* bar() const { return trim.playSeekingBar(); }

    // Drags a button so that its inner edge follows the global x of a value.
    void dragTo(QToolButton* button, int value)
    {
        const int edge = bar()->calcGlobalPosByValue(value);
        // The pointer is placed half a button outside the edge, because the start button touches
        // the groove with its right side and the end button with its left. For a 20 pixel wide
        // button and an edge at 100, that is 90 or 110.
        const int x = button == trim.startButton() ? edge - button->width() / 2 : edge + button->width() / 2;
        // A move changes no button and reports the left one as held, the way Qt describes a drag.
        sendMouseGlobal(button, QEvent::MouseMove, QPoint(x, button->mapToGlobal(QPoint(0, 0)).y()),
                        Qt::NoButton, Qt::LeftButton);
    }
    void press(QToolButton* button, Qt::MouseButton b = Qt::LeftButton)
    {
        sendMouse(button, QEvent::MouseButtonPress, QPoint(2, 2), b, b);
    }
    void release(QToolButton* button)
    {
        sendMouse(button, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::LeftButton, Qt::NoButton);
    }
    // QRect::right() is the last pixel inside the button, so one is added to get the edge: left 0
    // and width 10 give 9 + 1 = 10.
    int startEdge() const { return trim.startButton()->geometry().right() + 1; }
    int endEdge() const { return trim.endButton()->geometry().left(); }
    int posOf(int value) const
    {
        // Goes through global coordinates, since the inner bar has an origin of its own, apart
        // from the trim bar's.
        return trim.mapFromGlobal(QPoint(bar()->calcGlobalPosByValue(value), 0)).x();
    }
};

} // namespace

TEST_F(TrimBarFixture, ButtonsSitAtTheEndsAfterAResize)
{
    EXPECT_EQ(startEdge(), posOf(20));
    EXPECT_EQ(endEdge(), posOf(80));
    // The values must survive the resize while the pixels change, so both edges are compared with
    // freshly mapped positions.
    trim.resize(300, trim.height());
    EXPECT_EQ(startEdge(), posOf(20));
    EXPECT_EQ(endEdge(), posOf(80));
    EXPECT_EQ(bar()->minUsablePos(), 20);
    EXPECT_EQ(bar()->maxUsablePos(), 80);
    EXPECT_EQ(trim.startButton()->toolTip(), QString("Drag to set the start point"));
    EXPECT_EQ(trim.minimumSizeHint(), trim.sizeHint());
}

TEST_F(TrimBarFixture, DraggingTheStartKeepsTheMinimumLength)
{
    QSignalSpy started(&trim, &uxTrimSeekingBar::trimStartChanged);
    QSignalSpy played(&trim, &uxTrimSeekingBar::valueChanged);
    press(trim.startButton());
    // Accepted because 80 - 40 = 40 is at least 30. The play position follows the dragged start.
    dragTo(trim.startButton(), 40);
    EXPECT_EQ(trim.trimStart(), 40);
    EXPECT_EQ(trim.value(), 40);
    EXPECT_EQ(bar()->minUsablePos(), 40);
    EXPECT_EQ(startEdge(), posOf(40));
    dragTo(trim.startButton(), 60); // would leave 20 < 30
    EXPECT_EQ(trim.trimStart(), 40);
    // Two moves have passed and nothing has been reported yet. The release then reports the last
    // accepted start, 40, not the refused 60.
    EXPECT_EQ(started.count(), 0);
    release(trim.startButton());
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started.at(0).at(0).toInt(), 40);
    // How often the play position is reported during the drag is left open.
    EXPECT_GE(played.count(), 1);
}

TEST_F(TrimBarFixture, DraggingTheEndReportsOnRelease)
{
    QSignalSpy ended(&trim, &uxTrimSeekingBar::trimEndChanged);
    press(trim.endButton());
    dragTo(trim.endButton(), 95);
    EXPECT_EQ(trim.trimEnd(), 95);
    // 30 - 20 = 10 is below 30, so the end stays at 95 and the length at 95 - 20 = 75.
    dragTo(trim.endButton(), 30); // shorter than the minimum
    EXPECT_EQ(trim.trimEnd(), 95);
    EXPECT_EQ(trim.trimLength(), 75);
    release(trim.endButton());
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 95);
}

TEST_F(TrimBarFixture, RightButtonOrDisabledBarDragsNothing)
{
    QSignalSpy started(&trim, &uxTrimSeekingBar::trimStartChanged);
    press(trim.startButton(), Qt::RightButton);
    // The move says that the left button is held, but no drag began, because the press came from
    // the right one.
    dragTo(trim.startButton(), 40);
    EXPECT_EQ(trim.trimStart(), 20);

    press(trim.startButton());
    // Disabled in the middle of a drag: the following move must not shift the start, and the
    // release must not report one.
    trim.setEnabled(false);
    dragTo(trim.startButton(), 40);
    release(trim.startButton());
    EXPECT_EQ(trim.trimStart(), 20);
    EXPECT_EQ(started.count(), 0);
}

TEST_F(TrimBarFixture, SlotsMoveTheEndsSilently)
{
    QSignalSpy started(&trim, &uxTrimSeekingBar::trimStartChanged);
    QSignalSpy ended(&trim, &uxTrimSeekingBar::trimEndChanged);
    trim.onTrimStartChanged(10);
    trim.onTrimEndChanged(90);
    EXPECT_EQ(startEdge(), posOf(10));
    EXPECT_EQ(endEdge(), posOf(90));
    // The length is counted from the start, so the end becomes 10 + 5 = 15, and the inner bar's
    // usable range follows.
    trim.onTrimLengthChanged(5); // the minimum is not enforced here
    EXPECT_EQ(trim.trimEnd(), 15);
    EXPECT_EQ(bar()->maxUsablePos(), 15);
    // Setting the start it already has leaves it unchanged.
    trim.onTrimStartChanged(10);
    EXPECT_EQ(trim.trimStart(), 10);
    EXPECT_EQ(started.count(), 0);
    EXPECT_EQ(ended.count(), 0);
}

TEST_F(TrimBarFixture, ClickOutsideTheTrimSeeks)
{
    QSignalSpy actions(&trim, &uxTrimSeekingBar::actionTriggered);
    // 95 lies beyond the trim's end at 80, so the click shows that the trim bar lets its inner bar
    // seek outside the trimmed part. The inner bar's action is passed on once.
    const QPoint p(bar()->rangeValueToPixelPos(95), bar()->height() / 2);
    QTest::mouseClick(bar(), Qt::LeftButton, {}, p);
    EXPECT_EQ(trim.value(), 95);
    EXPECT_EQ(actions.count(), 1);
}
