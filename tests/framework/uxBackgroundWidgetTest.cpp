/*
 * Checks that the background widget fills its parent, follows its resizing and stays below its
 * siblings, and that the Mac style differs from its Fusion base in the menu flash hint but not in
 * the other hints tried.
 */
#include "uxBackgroundWidget.h"
#include "uxMacStyle.h"

#include <QLabel>
#include <QMenu>
#include <QWidget>
#include <gtest/gtest.h>

TEST(uxBackgroundWidgetTest, CoversParentAndStaysBeneathEveryChild)
{
    QWidget window;
    window.resize(300, 200);
    auto* before = new QLabel(&window);
    auto* background = new uxBackgroundWidget(&window);
    EXPECT_EQ(background->objectName(), QStringLiteral("uxBackgroundFrame"));
    EXPECT_EQ(background->geometry(), QRect(0, 0, 300, 200));

    window.show();
    // This label is created after the background and would normally be stacked above it; the
    // earlier label is the one the background has to get beneath.
    auto* after = new QLabel(&window);
    after->show();
    window.resize(420, 310);
    EXPECT_EQ(background->geometry(), QRect(0, 0, 420, 310));

    // Qt keeps child widgets in stacking order, so the first widget in children() is the lowest.
    QList<QWidget*> order;
    for (QObject* child : window.children())
        if (auto* w = qobject_cast<QWidget*>(child))
            order << w;
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order.first(), background);
    EXPECT_TRUE(order.contains(before));
    EXPECT_TRUE(order.contains(after));
}

TEST(uxBackgroundWidgetTest, WithoutParentKeepsGeometryUntilTold)
{
    uxBackgroundWidget background;
    const QRect initial = background.geometry();
    QWidget other;
    // Resizing an unrelated window must not move a background that has no parent to follow.
    other.resize(500, 500);
    EXPECT_EQ(background.geometry(), initial);
    background.updateOnParentSize(QRect(0, 0, 50, 60));
    EXPECT_EQ(background.geometry(), QRect(0, 0, 50, 60));
}

TEST(uxMacStyleTest, MenuEntriesDoNotFlashOtherHintsFollowFusion)
{
    uxMacStyle style;
    QStyle* fusion = style.baseStyle();
    ASSERT_NE(fusion, nullptr);
    EXPECT_EQ(fusion->objectName().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(style.styleHint(QStyle::SH_Menu_FlashTriggeredItem), 0);
    // The expected values are read from the base style, so the check does not depend on Fusion's
    // actual numbers.
    for (QStyle::StyleHint hint : {QStyle::SH_Menu_SubMenuPopupDelay, QStyle::SH_DialogButtonLayout,
                                   QStyle::SH_ScrollBar_MiddleClickAbsolutePosition})
        EXPECT_EQ(style.styleHint(hint), fusion->styleHint(hint)) << hint;
}
