/*
 * Checks the dialog base class: the count of running modal dialogs, exec() on a dialog already
 * closed, where the title bar goes, and the arithmetic that centres a dialog. The modal tests
 * queue their steps with zero timers before calling exec(), because exec() returns only once
 * something closes the dialog.
 */
#include "FrameworkTestSupport.h"
#include "uxBackgroundWidget.h"
#include "uxMacTitleBar.h"
#include "uxWidgetFrame.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(uxDialogBaseTest, NestedExecRunsAreCounted)
{
    ClientDialog outer;
    ClientDialog inner;
    std::vector<int> seen;
    // The first timer fires in the outer dialog's loop, where the count is 1. The second fires
    // inside the inner loop, where it is 2, and closes the inner dialog. Back in the outer loop
    // the count is 1 again, and reject() makes the outer exec() return 0.
    QTimer::singleShot(0, [&] {
        seen.push_back(uxDialogBase::getPopupDialogCount());
        QTimer::singleShot(0, [&] {
            seen.push_back(uxDialogBase::getPopupDialogCount());
            inner.accept();
        });
        inner.exec();
        seen.push_back(uxDialogBase::getPopupDialogCount());
        outer.reject();
    });
    EXPECT_EQ(uxDialogBase::getPopupDialogCount(), 0);
    EXPECT_EQ(outer.exec(), 0);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(uxDialogBase::getPopupDialogCount(), 0);
}

// Showing processes events, and a dialog may be closed by them before its
// modal run begins: exec() then returns that answer instead of opening the
// dialog again for nobody to close. Shown again, it runs as usual.
TEST(uxDialogBaseTest, ADialogClosedWhileShowingIsNotOpenedAgainByExec)
{
    for (const bool accepted : {true, false}) {
        SCOPED_TRACE(accepted ? "accepted" : "closed");
        ClientDialog dialog;
        // Fires while the next call shows the dialog. The cast gives both branches of the
        // conditional the type void, as accept() returns nothing.
        QTimer::singleShot(0, &dialog, [&] { accepted ? dialog.accept() : (void)dialog.close(); });
        dialog.adjuestDlgSizeAndShow();
        ASSERT_FALSE(dialog.isVisible());
        bool reopened = false;
        // If exec() did open the dialog again, this would note it and close the dialog, so the
        // test fails instead of hanging.
        QTimer::singleShot(0, &dialog, [&] {
            reopened = dialog.isVisible();
            dialog.reject();
        });
        EXPECT_EQ(dialog.exec(), accepted ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_FALSE(reopened);
        EXPECT_EQ(uxDialogBase::getPopupDialogCount(), 0);
        // exec() returned without running a loop, so the timer above is still pending. It has to
        // fire now, or its reject() would close the dialog shown next.
        QCoreApplication::processEvents();

        // Shown again and left open, it runs as usual.
        dialog.adjuestDlgSizeAndShow();
        ASSERT_TRUE(dialog.isVisible());
        int counted = 0;
        QTimer::singleShot(0, &dialog, [&] {
            counted = uxDialogBase::getPopupDialogCount();
            dialog.accept();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(counted, 1);
    }
}

TEST(uxDialogBaseTest, TitleBarTopsTheClientFrameOrStaysHidden)
{
    ClientDialog shown;
    uxMacTitleBar* bar = shown.widgetFrame()->titleBar();
    EXPECT_EQ(shown.client->layout()->itemAt(0)->widget(), bar);
    EXPECT_FALSE(bar->isHidden());

    ClientDialog hidden(Qt::WindowFlags(), true, false);
    EXPECT_TRUE(hidden.widgetFrame()->titleBar()->isHidden());
    EXPECT_EQ(hidden.widgetFrame()->titleBar()->topWindow(), &hidden);
}

TEST(uxDialogBaseTest, FormWithoutClientFrameDoesNotCrash)
{
    ClientDialog dialog(Qt::WindowFlags(), false);
    ASSERT_NE(dialog.widgetFrame(), nullptr);
    // With no client frame to hold it, the title bar becomes the first item of the dialog's own
    // layout.
    EXPECT_EQ(dialog.layout()->itemAt(0)->widget(), dialog.widgetFrame()->titleBar());
    dialog.resize(120, 90);
    dialog.show();
    EXPECT_EQ(dialog.backgroundWidget()->geometry(), dialog.rect());

    uxDialogBase bare;
    bare.postCreateDerivedDialog(true, false, nullptr);
    EXPECT_TRUE(bare.widgetFrame()->titleBar()->isHidden());
}

TEST(uxDialogBaseTest, CentresOverTheReferenceInsideTheAvailableArea)
{
    const QRect available(0, 0, 1920, 1040);
    // Across: 100 + 800/2 - 400/2 = 300. Down: 100 + 600/2 - 200/2 = 300.
    EXPECT_EQ(uxDialogBase::centredPosition(QRect(100, 100, 800, 600), QSize(400, 200), available),
              QPoint(300, 300));
    // Near the right edge the dialog is pushed left until its right side meets the area's.
    EXPECT_EQ(uxDialogBase::centredPosition(QRect(1700, 100, 300, 200), QSize(400, 200), available),
              QPoint(available.right() - 400, 100));
    // Centring gives -650 and -550, which are raised to the area's top-left corner.
    EXPECT_EQ(uxDialogBase::centredPosition(QRect(-500, -500, 100, 100), QSize(400, 200), available),
              QPoint(0, 0));
    EXPECT_EQ(uxDialogBase::centredPosition(QRect(0, 0, 0, 0), QSize(0, 0), QRect()), QPoint(0, 0));
}
