/*
 * Drives the profile box and its popup the way a user does, with mouse clicks, keys and typed
 * text, on a model filled by the test fixture. A choice made in the popup has to arrive in three
 * places: the box's current index, its change signal and the front of the model's recent list. The
 * tests read all of these after the popup has closed. They need a platform on which windows can be
 * shown and given the keyboard focus. Two further tests check the search pattern and the box by
 * themselves, without the popup.
 */
#include "FfProfileAllGroup.h"
#include "FfProfileBox.h"
#include "FfProfileItem.h"
#include "FfProfileItemModel.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileView.h"
#include "ProfileTestSupport.h"
#include "ui_FfProfileView.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test its own model and a visible box on which profile 101 of group 4 is chosen. The
// model is filled before the box receives it, because the starting index is looked up in the
// loaded data.
class ProfilePicker : public testing::Test
{
protected:
    void SetUp() override
    {
        ProfileTestSupport::loadFixture(&model);
        box.resize(300, 30);
        box.setProfileModel(&model, model.indexByGroupIDAndProfileID(4, 101));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    // Opens the popup and waits until its window is on screen, since clicks sent earlier could be
    // lost. It returns a value, so it cannot use ASSERT; callers check the pointer for null
    // themselves.
    FfProfileView* open()
    {
        box.showPopup();
        FfProfileView* view = box.profileView();
        if (view) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        }
        return view;
    }

    // Clicks a row of one of the popup's lists, as the user would.
    static void clickRow(QAbstractItemView* list, int row)
    {
        // The row counts in the list's own model, which may be filtered, and not in the profile
        // model. Use rowOfName to find it.
        const QModelIndex index = list->model()->index(row, 0);
        ASSERT_TRUE(index.isValid()) << row;
        // A row scrolled out of view has its rectangle outside the viewport, and the click would
        // miss it.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    }

    // Returns the first row showing exactly this text, or -1, which callers check before clicking.
    static int rowOfName(QAbstractItemView* list, const QString& name)
    {
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            if (list->model()->index(row, 0).data().toString() == name)
                return row;
        }
        return -1;
    }

    QPair<int, int> recentFront() const
    {
        int g = -1, p = -1;
        model.groupRecentUsed()->IDsByIndex(0, g, p);
        return {g, p};
    }

    // Declared before the box so that it is destroyed after it; the box keeps using the model for
    // as long as it lives.
    FfProfileModel model;
    FfProfileBox box;
};

} // namespace

// Follows one choice from the group list through the profile list to the box, then repeats it to
// show that the same choice again sends no signal but still counts as a recent use.
TEST_F(ProfilePicker, ChoosesAProfileFromAGroup)
{
    FfProfileView* view = open();
    ASSERT_NE(view, nullptr);
    // The popup opens on the chosen profile's group.
    EXPECT_EQ(view->itemModel()->groupIndex(), model.groupModelIndex(model.groupByID(4)));
    EXPECT_TRUE(view->ui()->frmAbout3DUrl->isVisibleTo(view));

    // Created after SetUp has chosen the first profile, so only choices made in the popup are
    // counted.
    QSignalSpy changed(&box, &FfProfileBox::currentItemIndexChanged);
    clickRow(view->ui()->lstGroup, model.groupIndex(model.groupByID(11)));
    EXPECT_FALSE(view->ui()->frmAbout3DUrl->isVisibleTo(view));
    const int row = rowOfName(view->ui()->lstItem, "Crowded Two");
    ASSERT_GE(row, 0);
    clickRow(view->ui()->lstItem, row);

    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(box.currentItemIndex(), model.indexByGroupIDAndProfileID(11, 111));
    EXPECT_EQ(box.currentIndex(), model.groupIndex(model.groupByID(11)));
    EXPECT_EQ(recentFront(), qMakePair(11, 111));
    EXPECT_FALSE(view->isVisible());

    // The same choice again closes the popup and moves it to the front of the
    // recent list without a change signal.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(4, 102));
    view = open();
    // The row found earlier is still right because the popup reopens on group 11, the group of the
    // current choice.
    clickRow(view->ui()->lstItem, row);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(recentFront(), qMakePair(11, 111));
}

// Keys go to the widget with the keyboard focus, as the user's keyboard sends them.
void press(int key)
{
    // Looked up anew for each key, because a key may move the focus between the two lists. If no
    // widget has the focus, the ASSERT ends this helper only.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr) << key;
    QTest::keyClick(target, Qt::Key(key));
}

// Goes through the popup by keyboard in four openings. The pointers to the view and its lists are
// taken once and reused, so this also relies on the box keeping the same view between openings.
TEST_F(ProfilePicker, KeysAloneOpenMoveChooseAndCancel)
{
    QSignalSpy changed(&box, &FfProfileBox::currentItemIndexChanged);
    // A widget receives the keyboard focus only in an active window, so activation is waited for
    // before the first key.
    box.activateWindow();
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    const QModelIndex first = box.currentItemIndex();
    const QModelIndex group = first.parent();
    // The Down key below needs a profile after the chosen one, or the choice would not change.
    ASSERT_GT(model.rowCount(group), first.row() + 1);

    // The popup opens with the focus on the chosen profile, in its group.
    press(Qt::Key_F4);
    FfProfileView* view = box.profileView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->isVisible());
    QAbstractItemView* groups = view->ui()->lstGroup;
    QAbstractItemView* items = view->ui()->lstItem;
    EXPECT_EQ(QApplication::focusWidget(), items);
    EXPECT_EQ(groups->currentIndex().row(), group.row());
    EXPECT_EQ(items->currentIndex().data().toString(), first.data().toString());

    // Down and Return choose the next profile.
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    const QModelIndex second = model.index(first.row() + 1, 0, group);
    EXPECT_EQ(box.currentItemIndex(), second);
    EXPECT_EQ(changed.count(), 1);

    // Escape leaves the choice as it was.
    press(Qt::Key_F4);
    ASSERT_TRUE(view->isVisible());
    EXPECT_EQ(items->currentIndex().data().toString(), second.data().toString());
    // Up moves the highlight away from the chosen profile, so the checks after Escape show that a
    // mere highlight is not taken as a choice.
    press(Qt::Key_Up);
    press(Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(box.currentItemIndex(), second);
    EXPECT_EQ(changed.count(), 1);

    // Left to the groups, Down to the next group, Return over to its
    // profiles and Return again chooses its first.
    press(Qt::Key_F4);
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), groups);
    press(Qt::Key_Down);
    // Groups are the top level of the model, so the next one is found by row alone, without a
    // parent.
    const QModelIndex nextGroup = model.index(group.row() + 1, 0);
    // Moving through the groups switches the profile list at once, before Return is pressed.
    ASSERT_EQ(view->itemModel()->groupIndex(), nextGroup);
    ASSERT_GT(model.rowCount(nextGroup), 0);
    press(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), items);
    EXPECT_EQ(items->currentIndex().row(), 0);
    press(Qt::Key_Return);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(box.currentItemIndex(), model.index(0, 0, nextGroup));
    EXPECT_EQ(changed.count(), 2);

    // Right from the groups goes over to the profiles as well.
    press(Qt::Key_F4);
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), items);
    press(Qt::Key_Escape);
    EXPECT_FALSE(view->isVisible());
}

// Looks for the two lists as a screen reader would, through the accessibility tree and not through
// the widgets.
TEST_F(ProfilePicker, ScreenReadersReachThePopupsListsAndTheirRows)
{
    FfProfileView* view = open();
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->role(), QAccessible::Pane);

    QMap<QString, QAccessibleInterface*> lists;
    for (int i = 0; i < popup->childCount(); ++i) {
        // Walks the tree below each child level by level, since the lists may sit inside other
        // containers. Null children are skipped, and a list that has been found is not searched
        // further.
        QList<QAccessibleInterface*> pending{popup->child(i)};
        while (!pending.isEmpty()) {
            QAccessibleInterface* node = pending.takeFirst();
            if (!node)
                continue;
            if (node->role() == QAccessible::List)
                lists.insert(node->text(QAccessible::Name), node);
            else
                for (int c = 0; c < node->childCount(); ++c)
                    pending << node->child(c);
        }
    }
    // These accessible names are what a screen reader announces for the lists, so renaming a list
    // has to be matched here.
    ASSERT_TRUE(lists.contains("Profile groups"));
    ASSERT_TRUE(lists.contains("Profiles"));

    QAccessibleInterface* groups = lists.value("Profile groups");
    QStringList rows;
    for (int i = 0; i < groups->childCount(); ++i)
        rows << groups->child(i)->text(QAccessible::Name);
    const QString group = model.groupByID(11)->name();
    EXPECT_TRUE(rows.contains(group)) << rows.join(", ").toStdString() << " lacks " << group.toStdString();
}

TEST_F(ProfilePicker, AChoiceFromTheRecentListReturnsToItsGroup)
{
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(10, 101));
    // A second entry goes on top, so the profile chosen below is not already at the front of the
    // recent list.
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(8, 108));
    FfProfileView* view = open();
    ASSERT_NE(view, nullptr);
    clickRow(view->ui()->lstGroup, model.groupIndex(model.groupRecentUsed()));
    ASSERT_EQ(view->ui()->lstItem->model()->rowCount(), 2);
    const int row = rowOfName(view->ui()->lstItem, "MP4 (H.264)");
    ASSERT_GE(row, 0);
    clickRow(view->ui()->lstItem, row);
    // The choice is made in the recent group but is stored under group 10, from which the profile
    // had been used.
    EXPECT_EQ(box.currentItemIndex(), model.indexByGroupIDAndProfileID(10, 101));
    EXPECT_EQ(recentFront(), qMakePair(10, 101));
}

TEST_F(ProfilePicker, ARecentProfileWhoseGroupIsGoneStaysAsChosen)
{
    // Pushed straight into the recent group, since the model has no group 77 from which an index
    // could be taken.
    model.groupRecentUsed()->pushItem(77, 102);
    FfProfileView* view = open();
    ASSERT_NE(view, nullptr);
    clickRow(view->ui()->lstGroup, model.groupIndex(model.groupRecentUsed()));
    clickRow(view->ui()->lstItem, 0);
    // An index carries its group ID times 65536 plus its profile ID. Group 77 cannot be found, so
    // the choice stays in the recent group, ID 2: 2 * 65536 + 102 = 131174.
    EXPECT_EQ(box.currentItemIndex().internalId(), quintptr(2 * 65536 + 102));
    EXPECT_EQ(model.profileByModelIndex(box.currentItemIndex()), model.profileByID(102));
}

// Types into the search field and counts the rows that are left. Entering the field switches to
// the group of all profiles, so a profile picked from the results is recorded under group 1.
TEST_F(ProfilePicker, SearchFindsProfilesByLiteralText)
{
    FfProfileView* view = open();
    ASSERT_NE(view, nullptr);
    QLineEdit* search = view->ui()->editSearch;
    QTest::mouseClick(search, Qt::LeftButton);
    search->setFocus();
    // Lets the effects of the focus change run before the group is read.
    QApplication::processEvents();
    // Searching runs over every profile.
    EXPECT_EQ(view->itemModel()->groupIndex(), model.groupModelIndex(model.groupAll()));
    // Typed in lower case on purpose: the match must ignore case to find "MP4 (H.264)".
    QTest::keyClicks(search, "mp4 (h");
    EXPECT_TRUE(view->ui()->btnCleanSearch->isEnabled());
    QAbstractItemView* list = view->ui()->lstItem;
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "MP4 (H.264)");

    // "." is a plain dot, not any character.
    search->clear();
    QTest::keyClicks(search, "p4 (h.2");
    EXPECT_EQ(list->model()->rowCount(), 1);
    search->clear();
    QTest::keyClicks(search, "p4 (hx2");
    EXPECT_EQ(list->model()->rowCount(), 0);

    // Coming back to the field with an unbalanced parenthesis still matches
    // literally.
    search->setText("a(b");
    // Moving the focus away and back makes the field take up its text on entry, a different path
    // from typing it key by key.
    view->ui()->lstItem->setFocus();
    search->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->model()->rowCount(), 0);
    search->setText("mp4 (");
    view->ui()->lstItem->setFocus();
    search->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->model()->rowCount(), 1);

    clickRow(list, 0);
    EXPECT_EQ(box.currentItemIndex(), model.indexByGroupIDAndProfileID(1, 101));
    EXPECT_EQ(recentFront(), qMakePair(1, 101));

    // The previous search must not linger: the reopened popup starts with an empty field, and the
    // button that clears it is disabled.
    view = open();
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(view->ui()->btnCleanSearch->isEnabled());
}

// The typed text is trimmed, its special characters are escaped and ".*" is put on both sides, so
// it may occur anywhere in a name. Blank input becomes ".*" alone, which lets every profile
// through.
TEST(ProfilePickerPattern, TypedTextIsMatchedLiterally)
{
    struct Case
    {
        const char* typed;
        const char* pattern;
    };
    const Case cases[] = {
        {"", ".*"}, {"   ", ".*"}, {"mp4 (h", ".*mp4\\ \\(h.*"}, {"a.b*", ".*a\\.b\\*.*"}, {" x ", ".*x.*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FfProfileView::searchPattern(c.typed), QString(c.pattern)) << c.typed;
}

// Setting a model without a valid index succeeds silently, and setting the same index twice
// signals once. The box's currentIndex is the row of the chosen profile's group, not of the
// profile.
TEST(ProfilePickerBox, TakesOnlyRealChangesOfTheChosenProfile)
{
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model);
    FfProfileBox box;
    QSignalSpy changed(&box, &FfProfileBox::currentItemIndexChanged);
    EXPECT_TRUE(box.setProfileModel(&model, QModelIndex()));
    EXPECT_EQ(changed.count(), 0);
    box.setCurrentItemIndex(model.indexByGroupIDAndProfileID(7, 105));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.currentIndex(), model.groupIndex(model.groupByID(7)));
    box.setCurrentItemIndex(model.indexByGroupIDAndProfileID(7, 105));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(box.showMode(), 1);
    box.setShowMode(2);
    EXPECT_EQ(box.showMode(), 2);
}
