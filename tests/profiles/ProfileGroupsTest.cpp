/*
 * Exercises the profile groups mostly without files or a loaded catalogue, by building small
 * groups by hand and reading back their contents. It covers the order in which subgroups and
 * profiles are merged, the flattening of nested groups into one list, the bounded recent list and
 * the numbering of user profiles. Expected results are written out as short texts or ID lists, so
 * a failure shows the whole order at once.
 */
#include "FfProfileGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"
#include "ProfileSequenceOrder.h"

#include <gtest/gtest.h>

using ProfileSequenceOrder::Pick;

namespace {

// Writes each pick as g or p with its position in the input vector, not its sequence number:
// groups {7} with items {3, 12} give "p0 g0 p1".
QString describe(const QVector<Pick>& picks)
{
    QStringList parts;
    for (const Pick& p : picks)
        parts.append(QString(p.group ? "g%1" : "p%1").arg(p.index));
    return parts.join(' ');
}

// Dereferences every item, so it suits only groups whose entries all resolve to a profile.
QList<int> ids(const FfProfileGroup& group)
{
    QList<int> result;
    for (int i = 0; i < group.itemCount(); ++i)
        result.append(group.item(i)->profileID());
    return result;
}

} // namespace

TEST(ProfileGroups, SequenceOrderTakesEveryElementOnce)
{
    struct Case
    {
        QVector<int> groups;
        QVector<int> items;
        const char* expected;
    };
    // Counting starts at 0, so negative numbers come after the others. Within one vector the order
    // stays as given, which is why {5, 1} yields g0 before g1.
    const Case cases[] = {
        {{0}, {1, 2}, "g0 p0 p1"},
        {{7}, {3, 12}, "p0 g0 p1"},
        {{}, {}, ""},
        // A group and a profile on one number: the group first, the profile
        // once the counter wraps, and
        // the profiles behind it wait with it.
        {{2}, {2, 5}, "g0 p0 p1"},
        {{}, {4, 4, 4}, "p0 p1 p2"},
        {{-1}, {0, -3}, "p0 p1 g0"},
        {{5, 1}, {}, "g0 g1"},
        {{}, {2147483647, 2147483647, -2147483647 - 1}, "p0 p1 p2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(ProfileSequenceOrder::order(c.groups, c.items)), c.expected);
}

// Flattening top enters a first and takes r and p, skips the way back to top, passes over the
// second p and ends with q, giving 1, 2, 3.
TEST(ProfileGroups, FlatteningFollowsOneNumberingAndEndsOnCycles)
{
    FfProfileModel model;
    FfProfileItem r, p, q;
    r.setProfileID(1);
    p.setProfileID(2);
    q.setProfileID(3);
    FfProfileGroup top(1, "Top", nullptr), a(2, "A", nullptr);
    top.appendGroup(&a, 0);
    top.appendItem(&p, 1);
    top.appendItem(&q, 2);
    a.appendItem(&r, 0);
    a.appendItem(&p, 1);
    // a reaches top again: the walk must end and take nothing twice.
    a.appendGroup(&top, 2);
    EXPECT_TRUE(top.buildDescendantItemList());
    EXPECT_EQ(ids(top), QList<int>({1, 2, 3}));
    EXPECT_TRUE(a.buildDescendantItemList());
    EXPECT_EQ(ids(a), QList<int>({1, 2, 3}));
    EXPECT_EQ(top.directItemCount(), 2);
    EXPECT_TRUE(top.removeItem(&q));
    EXPECT_FALSE(top.removeItem(&q));
    // Removing q takes it out of the direct items only; the flattened list stays as it was built,
    // with q still at 2.
    EXPECT_EQ(top.itemIndex(&q), 2);
}

// Entries are distinct by profile ID alone: pushing 12/37 replaces 10/37. Pushing 1/3 again moves
// it to the front without costing 1/1 its place.
TEST(ProfileGroups, RecentListKeepsFiveDistinctNewestFirst)
{
    struct Case
    {
        QList<QPair<int, int>> pushes;
        QList<QPair<int, int>> expected;
    };
    const Case cases[] = {
        {{{10, 37}, {10, 40}, {12, 37}}, {{12, 37}, {10, 40}}},
        {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}}, {{1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}}},
        {{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 3}}, {{1, 3}, {1, 5}, {1, 4}, {1, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        FfProfileRecentGroup recent(2, "Recent Used", nullptr);
        for (const auto& push : c.pushes)
            recent.pushItem(push.first, push.second);
        QList<QPair<int, int>> got;
        for (int i = 0; i < recent.itemCount(); ++i) {
            int g = 0, p = 0;
            ASSERT_TRUE(recent.IDsByIndex(i, g, p));
            got.append({g, p});
        }
        EXPECT_EQ(got, c.expected);
    }
    FfProfileRecentGroup recent(2, "Recent Used", nullptr);
    recent.pushItem(10, 37);
    recent.pushItem(11, 38);
    EXPECT_EQ(recent.RecentGroupIDByProfileID(37), 10);
    EXPECT_EQ(recent.RecentGroupIDByProfileID(99), -1);
    recent.popItem(10, 37);
    EXPECT_EQ(recent.itemCount(), 1);
}

TEST(ProfileGroups, UserIdsFollowTheHighestLoadedAndStayInRange)
{
    FfProfileUserGroup user(3, "User Defined", nullptr);
    // The lower 10001 after 10003 must not set the counter back, so the next ID is 10004.
    for (int id : {10000, 10003, 10001})
        user.updateNextUserProfileID(id);
    EXPECT_EQ(user.getNextUserProfileID(), 10004);
    EXPECT_EQ(user.getNextUserProfileID(), 10005);
    // 0xFFFE, or 65534, uses up the range, and -1 then tells the caller that no ID is left.
    user.updateNextUserProfileID(0xFFFE);
    EXPECT_EQ(user.getNextUserProfileID(), -1);
    FfProfileUserGroup fresh(3, "User Defined", nullptr);
    EXPECT_EQ(fresh.getNextUserProfileID(), 10000);
}
