/*
 * Checks the widgets shown during long work: a busy dialog that only its owner can end, animations
 * that scale with their widget, and a progress dialog the user can cancel. Steps that must happen
 * while exec() blocks are queued on a zero timer beforehand.
 */
#include "uxProgressDialog.h"
#include "uxWaitingBar.h"
#include "uxWaitingWidget.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(uxWaitingTest, BusyDialogClosesOnlyThroughItsOwnMethod)
{
    uxWaitingWidget dialog;
    EXPECT_EQ(dialog.size(), QSize(100, 100));
    EXPECT_EQ(dialog.windowFlags() & (Qt::Dialog | Qt::FramelessWindowHint),
              Qt::Dialog | Qt::FramelessWindowHint);
    bool stillOpen = false;
    // Each usual way to end a QDialog is tried in turn and must have no effect. Visibility is
    // recorded before closeDialog(), the one call that ends the loop. The result is then 1, not
    // the 2 passed to done().
    QTimer::singleShot(0, &dialog, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
        dialog.close();
        dialog.reject();
        dialog.accept();
        dialog.done(2);
        stillOpen = dialog.isVisible();
        dialog.closeDialog();
    });
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(uxWaitingTest, AnimationsFollowTheirWidgetsSize)
{
    uxWaitingBar bar;
    bar.resize(200, 10);
    EXPECT_EQ(bar.animation(), nullptr);

    const QString gif = QStringLiteral(VC_TREE_DIR "/Resources/uxsk/Default/Framework/images/busy_bar.gif");
    bar.setMovieImage(gif);
    QMovie* first = bar.animation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->scaledSize(), QSize(200, 10));
    EXPECT_EQ(bar.movie(), first);
    // The resize comes after the movie was loaded, so the scaled size has to be updated and not
    // just set at loading.
    bar.resize(300, 30);
    bar.show();
    EXPECT_EQ(bar.animation()->scaledSize(), QSize(300, 30));
    // Loading the same image again starts from frame 0.
    bar.setMovieImage(gif);
    EXPECT_EQ(bar.animation()->currentFrameNumber(), 0);

    uxWaitingWidget dialog;
    // The file does not exist, yet there is still a movie object that follows the dialog's size.
    dialog.setWaitingImage("/nonexistent.gif");
    dialog.resize(120, 80);
    dialog.show();
    EXPECT_EQ(dialog.movie()->scaledSize(), QSize(120, 80));
    EXPECT_EQ(dialog.findChild<QLabel*>("labelMovie")->geometry(), QRect(0, 0, 120, 80));
    dialog.closeDialog();
}

TEST(uxWaitingTest, ProgressDialogEndsWithZeroByCancelOrClose)
{
    uxProgressDialog dialog;
    EXPECT_TRUE(dialog.findChild<QLabel*>("labelScan")->isHidden());
    auto* bar = dialog.findChild<QProgressBar*>("progressBar");
    // With minimum and maximum both 0, QProgressBar shows a busy indicator instead of a
    // percentage.
    EXPECT_EQ(bar->maximum(), 0);

    dialog.setMessageText("Working");
    QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton*>("btnCancel")->click(); });
    EXPECT_EQ(dialog.exec(), 0);

    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    // The result is preset to 5, so the 0 below must come from this run and not from an old value.
    dialog.setResult(5);
    EXPECT_EQ(dialog.exec(), 0);

    // A language change clears the message, so "Working" is gone and the caller has to set a text
    // again.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dialog, &change);
    EXPECT_TRUE(dialog.messageText().isEmpty());
}
