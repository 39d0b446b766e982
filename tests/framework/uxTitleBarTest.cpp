/*
 * Checks how a custom title bar follows the window it belongs to. Most tests create a
 * ClientDialog, reach the bar through its widgetFrame(), change flags, title, icon or state on the
 * dialog, and read the outcome from the bar's child buttons, labels and signals. The alignment
 * test uses a bar on its own and inspects its layouts. Children are found by object name, so
 * renaming one in the bar breaks these tests.
 */
#include "FrameworkTestSupport.h"
#include "uxMacTitleBar.h"
#include "uxMacTitleFrm.h"
#include "uxWidgetFrame.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The order of the fields matters, because buttonsOf and the expected rows below fill them by
// position.
struct Buttons
{
    bool closeShown, closeEnabled, minShown, minEnabled, maxShown, maxEnabled;
};

Buttons buttonsOf(uxMacTitleBar* bar)
{
    auto* close = bar->findChild<QToolButton*>("btnClose");
    auto* min = bar->findChild<QToolButton*>("btnMinimize");
    auto* max = bar->findChild<QToolButton*>("btnMaximize");
    // isHidden() is used because the flag tests never show the dialog, and isVisible() would then
    // be false for each button.
    return {!close->isHidden(), close->isEnabled(), !min->isHidden(),
            min->isEnabled(),   !max->isHidden(),   max->isEnabled()};
}

} // namespace

// The effective value adds the given hints to Qt::Dialog (0x3) and Qt::FramelessWindowHint
// (0x800), so the minimise hint (0x4000) gives 0x4803. With no flags given, the close hint
// (0x08000000) is added. Close stays shown but disabled when other hints are given without it.
// Either of the minimise and maximise hints shows both buttons, with the one not asked for
// disabled.
TEST(uxTitleBarTest, ButtonsFollowTheWindowFlags)
{
    struct Case
    {
        Qt::WindowFlags given;
        int inEffect;
        Buttons expected;
    };
    const Case cases[] = {
        {Qt::WindowFlags(), 0x08000803, {true, true, false, false, false, false}},
        {Qt::WindowMinimizeButtonHint, 0x4803, {false, true, true, true, true, false}},
        {Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint,
         0x08008803,
         {true, true, true, false, true, true}},
        {Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
         0x0800C803,
         {true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ClientDialog dialog(c.given);
        EXPECT_EQ(dialog.property("windowFlags").toInt(), c.inEffect);
        const Buttons b = buttonsOf(dialog.widgetFrame()->titleBar());
        const Buttons e = c.expected;
        // The value streamed on failure names the row, but in decimal: 0x4803 appears as 18435.
        EXPECT_EQ(b.closeShown, e.closeShown) << c.inEffect;
        EXPECT_EQ(b.closeEnabled, e.closeEnabled) << c.inEffect;
        EXPECT_EQ(b.minShown, e.minShown) << c.inEffect;
        EXPECT_EQ(b.minEnabled, e.minEnabled) << c.inEffect;
        EXPECT_EQ(b.maxShown, e.maxShown) << c.inEffect;
        EXPECT_EQ(b.maxEnabled, e.maxEnabled) << c.inEffect;
    }
}

TEST(uxTitleBarTest, FollowsLaterFlagChangesAndTheCloseSwitch)
{
    ClientDialog dialog;
    uxMacTitleBar* bar = dialog.widgetFrame()->titleBar();
    EXPECT_EQ(dialog.windowFlagsEx(), 0);

    dialog.setWindowFlags(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    EXPECT_EQ(dialog.property("windowFlags").toInt(), 0x0800C803);
    // bar was fetched before the flags changed, so this also checks that the existing bar is
    // updated in place.
    Buttons b = buttonsOf(bar);
    EXPECT_TRUE(b.minShown && b.minEnabled && b.maxShown && b.maxEnabled && b.closeShown);

    // The extra flag 1 disables the close button although the close hint is still set, and 0
    // enables it again.
    dialog.setWindowFlagsEx(1);
    EXPECT_FALSE(buttonsOf(bar).closeEnabled);
    dialog.setWindowFlagsEx(0);
    EXPECT_TRUE(buttonsOf(bar).closeEnabled);
}

TEST(uxTitleBarTest, ShowsTitleAndIconAsTheyChange)
{
    ClientDialog dialog;
    uxMacTitleBar* bar = dialog.widgetFrame()->titleBar();
    dialog.setWindowTitle("First");
    EXPECT_EQ(bar->title(), QStringLiteral("First"));
    dialog.setWindowTitle("Second");
    EXPECT_EQ(bar->title(), QStringLiteral("Second"));

    auto* iconLabel = bar->titleStrip()->findChild<QLabel*>("lblAppIcon");
    // The label takes no room in the strip until there is an icon to show.
    EXPECT_TRUE(iconLabel->isHidden());
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    dialog.setWindowIcon(QIcon(picture));
    EXPECT_FALSE(bar->icon().isNull());
    EXPECT_FALSE(iconLabel->isHidden());

    // A path that yields no picture hides the label again, so the earlier red icon does not
    // linger.
    bar->setIconPath("/nonexistent/icon.png");
    EXPECT_TRUE(iconLabel->isHidden());
}

TEST(uxTitleBarTest, DoubleClickMinimisesOnlyWithTheMinimiseHint)
{
    ClientDialog plain;
    QSignalSpy plainSpy(plain.widgetFrame()->titleBar(), &uxMacTitleBar::sig_windowMinimize);
    ClientDialog minimisable(Qt::WindowMinimizeButtonHint);
    QSignalSpy minSpy(minimisable.widgetFrame()->titleBar(), &uxMacTitleBar::sig_windowMinimize);

    // The event goes directly to each bar, so neither dialog has to be shown. Both spies exist
    // before the loop, since a spy records only what is emitted after its creation.
    for (ClientDialog* d : {&plain, &minimisable}) {
        uxMacTitleBar* bar = d->widgetFrame()->titleBar();
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &dbl);
    }
    EXPECT_EQ(plainSpy.count(), 0);
    EXPECT_EQ(minSpy.count(), 1);
}

TEST(uxTitleBarTest, MaximiseButtonRestoresAMaximisedWindow)
{
    ClientDialog dialog(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    uxMacTitleBar* bar = dialog.widgetFrame()->titleBar();
    QSignalSpy maximize(bar, &uxMacTitleBar::sig_windowMaximize);
    QSignalSpy restore(bar, &uxMacTitleBar::sig_windowRestore);
    dialog.show();
    // One slot serves both directions: it looks at the window's state and emits either the
    // maximise or the restore signal. The dialog itself must have changed state by the time the
    // slot returns.
    bar->on_btnMaximize_clicked();
    EXPECT_EQ(maximize.count(), 1);
    EXPECT_TRUE(dialog.isMaximized());
    bar->on_btnMaximize_clicked();
    EXPECT_EQ(restore.count(), 1);
    EXPECT_FALSE(dialog.isMaximized());
}

TEST(uxTitleBarTest, AlignmentSwitchesKeepEachSpacerOnce)
{
    uxMacTitleBar bar;
    auto* strip = bar.titleStrip();
    auto* layout = strip->findChild<QHBoxLayout*>("titleHLayout");
    ASSERT_NE(layout, nullptr);
    // spacerItem() is null for items that are widgets or layouts, so only the spacers are counted.
    const auto spacers = [&] {
        int n = 0;
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i)->spacerItem())
                ++n;
        return n;
    };
    bar.setTitleAlign(uxMacTitleBar::TitleAlign_Left);
    EXPECT_EQ(spacers(), 1);
    EXPECT_FALSE(layout->itemAt(0)->spacerItem());
    // Going from centre to right and back shows that old spacers are taken out before new ones go
    // in. A leftover would make the count exceed 2.
    for (auto align : {uxMacTitleBar::TitleAlign_Center, uxMacTitleBar::TitleAlign_Right,
                       uxMacTitleBar::TitleAlign_Center}) {
        bar.setTitleAlign(align);
        EXPECT_EQ(spacers(), align == uxMacTitleBar::TitleAlign_Center ? 2 : 1);
    }
    // Four items with spacers at positions 0 and 3 leave the two others together in the middle.
    EXPECT_EQ(layout->count(), 4);
    EXPECT_TRUE(layout->itemAt(0)->spacerItem());
    EXPECT_TRUE(layout->itemAt(3)->spacerItem());

    auto* buttons = bar.findChild<QVBoxLayout*>("sysBtnVLayout");
    bar.setSysBtnAlign(uxMacTitleBar::SysBtnAlign_Top);
    // Top and bottom each hold two items and differ in whether the spacer comes first. Middle
    // needs a third item, and a spacer kept from an earlier switch would raise these counts.
    EXPECT_EQ(buttons->count(), 2);
    EXPECT_FALSE(buttons->itemAt(0)->spacerItem());
    bar.setSysBtnAlign(uxMacTitleBar::SysBtnAlign_Bottom);
    EXPECT_EQ(buttons->count(), 2);
    EXPECT_TRUE(buttons->itemAt(0)->spacerItem());
    bar.setSysBtnAlign(uxMacTitleBar::SysBtnAlign_Middle);
    EXPECT_EQ(buttons->count(), 3);
}
