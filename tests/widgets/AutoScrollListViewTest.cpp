/*
 * Checks a list view that replaces its scroll bar with up and down buttons, and the button class
 * that draws their arrows. updateScrollBtnsState works out whether rows lie outside the viewport,
 * reports it through needAutoScrollUp and needAutoScrollDown, and shows a button only if
 * setScrollButtonVisual allowed it. Entering a visible button starts a timer that scrolls step by
 * step. Tests that resize the view process events before asking for the state, because it depends
 * on the finished item layout.
 */
#include "WidgetTestHelpers.h"
#include "uxAutoScrollListView.h"
#include "uxScrollButton.h"

#include "TestEnv.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace WidgetTest;

namespace {

QStringList rows(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QString("Row %1").arg(i);
    return l;
}

// Gives each test a shown view of 40 rows at a height of 2000, where they fit without scrolling;
// tests shrink it to 120 to push rows out of sight.
struct ListFixture : testing::Test
{
    uxAutoScrollListView view;
    QStringListModel model{rows(40)};

    void SetUp() override
    {
        view.setModel(&model);
        view.resize(200, 2000);
        view.show();
        // Row positions are only meaningful once the window is up. A failed assertion here keeps
        // the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Reads the flag of the latest signal. It is also false if nothing was emitted, so a false
    // result alone does not prove that a signal came.
    bool lastNeed(QSignalSpy& spy) { return !spy.isEmpty() && spy.last().at(0).toBool(); }
};

} // namespace

TEST(AutoScrollListView, EmptyOrMissingModelNeedsNoScrolling)
{
    uxAutoScrollListView view;
    // Buttons are allowed here, so their staying hidden below comes from having nothing to scroll
    // and not from the switch.
    view.setScrollButtonVisual(true);
    QSignalSpy up(&view, &uxAutoScrollListView::needAutoScrollUp);
    QSignalSpy down(&view, &uxAutoScrollListView::needAutoScrollDown);
    view.updateScrollBtnsState();
    QStringListModel empty;
    view.setModel(&empty);
    view.updateScrollBtnsState();
    // One signal per update, the first without a model and the second with an empty one; setModel
    // adds none of its own.
    ASSERT_EQ(up.count(), 2);
    EXPECT_FALSE(up.last().at(0).toBool());
    EXPECT_FALSE(down.last().at(0).toBool());
    EXPECT_TRUE(view.scrollUpButton()->isHidden());
    EXPECT_TRUE(view.scrollDownButton()->isHidden());
    EXPECT_EQ(view.scrollUpButton()->objectName(), QString("btnScrollUp"));
    EXPECT_EQ(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST(AutoScrollListView, HiddenRowsAreTheOnesPastTheViewport)
{
    using H = uxAutoScrollListView::HiddenRows;
    // The arguments of hiddenRows are the row count, the rectangles of the first and last row, and
    // the viewport height.
    auto check = [](H h, bool above, bool below) { return h.above == above && h.below == below; };
    // With no rows the rectangles are null, and neither side may count as hidden.
    EXPECT_TRUE(check(uxAutoScrollListView::hiddenRows(0, QRect(), QRect(), 100), false, false));
    // The last row covers 80 to 99, which just fits a height of 100, so touching the edge is not
    // being hidden.
    EXPECT_TRUE(check(uxAutoScrollListView::hiddenRows(5, QRect(0, 0, 10, 20), QRect(0, 80, 10, 20), 100),
                      false, false));
    // The first row starts at -5 and the last ends at 114, so each is cut by one edge; a partly
    // visible row counts as hidden.
    EXPECT_TRUE(check(uxAutoScrollListView::hiddenRows(5, QRect(0, -5, 10, 20), QRect(0, 95, 10, 20), 100),
                      true, true));
}

TEST_F(ListFixture, ResizeThatHidesRowsShowsTheDownButton)
{
    view.setScrollButtonVisual(true);
    QSignalSpy down(&view, &uxAutoScrollListView::needAutoScrollDown);
    view.updateScrollBtnsState();
    EXPECT_FALSE(lastNeed(down));
    EXPECT_TRUE(view.scrollDownButton()->isHidden());

    // The view is still at the top, so shrinking it hides rows below only and the up button must
    // not appear.
    view.resize(200, 120);
    QApplication::processEvents();
    view.updateScrollBtnsState();
    EXPECT_TRUE(lastNeed(down));
    EXPECT_FALSE(view.scrollDownButton()->isHidden());
    EXPECT_TRUE(view.scrollUpButton()->isHidden());
    // QRect::bottom is inclusive, so a button flush with the lower edge of a 120 high view ends at
    // 119.
    EXPECT_EQ(view.scrollDownButton()->geometry().bottom(), view.height() - 1);
    EXPECT_EQ(view.scrollDownButton()->width(), view.width());
}

TEST_F(ListFixture, ButtonsStayHiddenUnlessAllowed)
{
    view.resize(200, 120);
    QApplication::processEvents();
    QSignalSpy down(&view, &uxAutoScrollListView::needAutoScrollDown);
    view.updateScrollBtnsState();
    // The need is reported even while the buttons are not allowed; only their display depends on
    // the switch.
    EXPECT_TRUE(lastNeed(down));
    EXPECT_TRUE(view.scrollDownButton()->isHidden());
    QEvent enter(QEvent::Enter);
    // An enter event sent straight to the hidden button must not start the timer.
    QApplication::sendEvent(view.scrollDownButton(), &enter);
    EXPECT_FALSE(view.isAutoScrollingDown());
}

TEST_F(ListFixture, AutoScrollRepeatsUntilStopped)
{
    view.resize(200, 120);
    QApplication::processEvents();
    QSignalSpy ticks(&view, &uxAutoScrollListView::scrollDown);
    const int before = view.verticalScrollBar()->value();
    view.autoScrollDown(true);
    EXPECT_TRUE(view.isAutoScrollingDown());
    // Waits for the first tick only, so the value read next has moved by exactly one single step.
    ASSERT_TRUE(ticks.wait(TestEnv::kStateLimit));
    EXPECT_EQ(view.verticalScrollBar()->value(), before + view.verticalScrollBar()->singleStep());
    view.autoScrollDown(false);
    EXPECT_FALSE(view.isAutoScrollingDown());
}

TEST_F(ListFixture, ReachingTheTopHidesTheUpButtonAndStopsItsTimer)
{
    view.setScrollButtonVisual(true);
    view.resize(200, 120);
    QApplication::processEvents();
    // Three steps down, then five clicks up: the last two arrive at 0 already, and the value must
    // stay there.
    view.verticalScrollBar()->setValue(3 * view.verticalScrollBar()->singleStep());
    view.updateScrollBtnsState();
    ASSERT_FALSE(view.scrollUpButton()->isHidden());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(view.scrollUpButton(), &enter);
    EXPECT_TRUE(view.isAutoScrollingUp());
    for (int i = 0; i < 5; ++i)
        view.on_btnScrollUp_clicked();
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    // No updateScrollBtnsState call comes after the clicks, so scrolling up must itself hide the
    // button and stop the timer that the enter event started.
    EXPECT_TRUE(view.scrollUpButton()->isHidden());
    EXPECT_FALSE(view.isAutoScrollingUp());
}

TEST_F(ListFixture, UpKeyStartsFromTheSelectedRowAndMutesEntered)
{
    // Current and selected row are set apart. Moving up from current row 0 could not give 4, so
    // the result proves that the key starts from selected row 5.
    view.setCurrentIndex(model.index(0, 0));
    view.selectionModel()->select(model.index(5, 0), QItemSelectionModel::ClearAndSelect);
    QSignalSpy entered(&view, &uxAutoScrollListView::enteredSignal);
    // Only the press is sent, so no release event reaches the view before the muted
    // on_entered_emit call below.
    QTest::keyPress(&view, Qt::Key_Up);
    EXPECT_EQ(view.currentIndex().row(), 4);
    view.on_entered_emit(model.index(7, 0));
    EXPECT_EQ(entered.count(), 0);
    // Another event ends the muting, after which the same call for row 7 gets through.
    QEvent other(QEvent::User);
    QApplication::sendEvent(&view, &other);
    view.on_entered_emit(model.index(7, 0));
    EXPECT_EQ(entered.count(), 1);
}

TEST_F(ListFixture, LeftAndRightKeysAreReported)
{
    view.setCurrentIndex(model.index(3, 0));
    QSignalSpy left(&view, &uxAutoScrollListView::cursorMoveLeft);
    QSignalSpy right(&view, &uxAutoScrollListView::cursorMoveRight);
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 1);
}

TEST(ScrollButton, DrawsTheArrowForItsState)
{
    const QString dir = TestEnv::newDir("scrollbutton");
    // An identical button without an arrow is the baseline: a different rendering means an arrow
    // was drawn.
    uxScrollButton plain;
    plain.resize(40, 20);
    uxScrollButton button;
    button.resize(40, 20);
    button.setArrowImage(writePicture(dir + "/arrow.png", QSize(10, 8)));
    EXPECT_EQ(button.arrowImage(), dir + "/arrow.png");
    EXPECT_NE(renderOf(&button), renderOf(&plain));

    button.setEnabled(false);
    plain.setEnabled(false);
    EXPECT_EQ(renderOf(&button), renderOf(&plain)); // no disabled picture: the button alone
    button.setArrowDisableImage(writePicture(dir + "/arrow-off.png", QSize(6, 6)));
    EXPECT_NE(renderOf(&button), renderOf(&plain));

    // Half the arrow is taken from QRect::center, which is (19, 9) for 40 by 20: 19 - 5 = 14 and 9
    // - 4 = 5.
    EXPECT_EQ(uxScrollButton::arrowPos(QSize(40, 20), QSize(10, 8)), QPoint(14, 5));
    // An empty button has its centre at 0,0, so the position goes negative by half the arrow
    // instead of being clamped.
    EXPECT_EQ(uxScrollButton::arrowPos(QSize(0, 0), QSize(10, 8)), QPoint(-5, -4));
}
