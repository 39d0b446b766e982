/*
 * Checks how check states move through the model tree: a container hands a full tick or untick
 * down to its children, and a changed child makes its container work out its own state again and
 * report it upwards. The small cases run on a Tree, where a listener sits above one real container
 * with plain leaves below it. The listener's list of reports shows what went up, and how often.
 * The last test repeats the idea on a real entry with two outputs inside a model.
 */
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

// A leaf that records the check states it was given.
class Leaf : public FfVideoModelItem
{
public:
    // The state goes straight into the member, so building a leaf runs no setCheckState and
    // notifies nobody.
    explicit Leaf(Qt::CheckState state) : FfVideoModelItem(nullptr) { m_checkState = state; }
    QVariant data(const QString&, int) const override { return QVariant(); }
    bool setData(const QString&, const QVariant&, int) override { return false; }
    Qt::ItemFlags flags(const QString&) const override { return Qt::NoItemFlags; }
};

// Counts what its child container reports upwards.
class Listener : public FfVideoModelItemContainer
{
public:
    Listener() : FfVideoModelItemContainer(nullptr) {}
    // Only records and does not call the base handler, so the listener's own state does not follow
    // its child.
    void onItemCheckStateChanged(FfVideoModelItem*, Qt::CheckState state) override { reports << state; }
    QList<Qt::CheckState> reports;
};

struct Tree
{
    Listener top;
    FfVideoModelItemContainer* box = new FfVideoModelItemContainer(nullptr);
    QList<Leaf*> leaves;

    explicit Tree(QList<Qt::CheckState> states, Qt::CheckState boxState)
    {
        for (Qt::CheckState s : states) {
            leaves << new Leaf(s);
            box->appendItem(leaves.last());
        }
        // A partial state is not pushed down, so the leaves keep the states they were built with.
        // For any other boxState the qualified call below goes past the container's override and
        // stores the value alone.
        box->setCheckState(Qt::PartiallyChecked);
        if (boxState != Qt::PartiallyChecked) {
            // Store the container's own state without pushing it down.
            box->FfVideoModelItem::setCheckState(boxState);
        }
        // The container joins the listener last and the reports are cleared, so a case sees only
        // what its own step causes.
        top.appendItem(box);
        top.reports.clear();
    }
    QList<Qt::CheckState> states() const
    {
        QList<Qt::CheckState> result;
        for (Leaf* l : leaves)
            result << l->checkState();
        return result;
    }
};

const Qt::CheckState U = Qt::Unchecked;
const Qt::CheckState P = Qt::PartiallyChecked;
const Qt::CheckState C = Qt::Checked;

TEST(CheckStateTest, PushingDownAndPullingUp)
{
    struct Case
    {
        const char* what;
        QList<Qt::CheckState> leaves;
        Qt::CheckState box;
        int leafToSet; // -1: set the container itself
        Qt::CheckState set;
        QList<Qt::CheckState> leavesAfter;
        Qt::CheckState boxAfter;
        // States the container sent to the listener, in order. One entry for three changed
        // children means no report for the steps in between; an empty list means nothing was sent.
        QList<Qt::CheckState> reports;
    };
    // Second row traced: the leaves are C, C, C and leaf 1 is set to U. The container now holds C,
    // U, C, so it turns P and the listener hears P once.
    const Case cases[] = {
        {"tick a container of unchecked children", {U, U, U}, U, -1, C, {C, C, C}, C, {C}},
        {"untick one of three checked children", {C, C, C}, C, 1, U, {C, U, C}, P, {P}},
        {"tick it again", {C, U, C}, P, 1, C, {C, C, C}, C, {C}},
        {"partial container leaves its children", {C, U}, P, -1, P, {C, U}, P, {}},
        {"same state changes nothing", {C, C}, C, -1, C, {C, C}, C, {}},
        {"same leaf state changes nothing", {C, C}, C, 0, C, {C, C}, C, {}},
        {"a partial child makes the container partial", {C, C}, C, 0, P, {P, C}, P, {P}},
    };
    for (const Case& c : cases) {
        Tree tree(c.leaves, c.box);
        if (c.leafToSet < 0)
            tree.box->setCheckState(c.set);
        else
            tree.leaves.at(c.leafToSet)->setCheckState(c.set);
        EXPECT_EQ(tree.states(), c.leavesAfter) << c.what;
        EXPECT_EQ(tree.box->checkState(), c.boxAfter) << c.what;
        EXPECT_EQ(tree.top.reports, c.reports) << c.what;
    }
}

TEST(CheckStateTest, RowChangesRecomputeTheContainer)
{
    Tree plain({C, C}, C);
    plain.box->appendItem(new Leaf(U));
    EXPECT_EQ(plain.box->checkState(), C) << "plain append leaves the state";

    Tree updated({C, C}, C);
    Leaf* unchecked = new Leaf(U);
    // Unlike plain appendItem, this call recomputes: C, C plus U gives P, and taking the U out
    // again gives C. The position -1 is accepted.
    ASSERT_TRUE(updated.box->addItemWithUpdate(unchecked, -1));
    EXPECT_EQ(updated.box->checkState(), P);
    ASSERT_TRUE(updated.box->removeItemWithUpdate(unchecked));
    EXPECT_EQ(updated.box->checkState(), C);
    EXPECT_EQ(unchecked->parentItem(), updated.box) << "a removed child keeps its parent pointer";
    // Removal does not delete the child, so the test has to, although the parent pointer is still
    // set.
    delete unchecked;

    // With its last child gone the container has nothing to compute from and stays unchecked.
    Tree last({U}, U);
    ASSERT_TRUE(last.box->removeItemWithUpdate(last.leaves.first()));
    EXPECT_EQ(last.box->checkState(), U);
    delete last.leaves.first();
    EXPECT_FALSE(last.box->addItemsWithUpdate({}, 0));
    // Position 5 lies beyond the end of the now empty container. The refused leaf gets no parent
    // and still belongs to the test.
    Leaf* far = new Leaf(C);
    EXPECT_FALSE(last.box->addItemWithUpdate(far, 5));
    EXPECT_EQ(far->parentItem(), nullptr);
    delete far;
}

TEST(CheckStateTest, MovesRefuseTheEdges)
{
    Tree tree({C, U, C}, P);
    Leaf* a = tree.leaves.at(0);
    Leaf* c = tree.leaves.at(2);
    // The moves return the new index, or -1 when nothing moves. From the order a, b, c, moving a
    // to the bottom gives 2, to the top 0, and one down 1.
    EXPECT_EQ(tree.box->moveItemUpWithUpdate(a), -1);
    EXPECT_EQ(tree.box->moveItemDownWithUpdate(c), -1);
    EXPECT_EQ(tree.box->moveItemBottomWithUpdate(a), 2);
    EXPECT_EQ(tree.box->itemIndex(a), 2);
    EXPECT_EQ(tree.box->moveItemTopWithUpdate(a), 0);
    EXPECT_EQ(tree.box->moveItemDownWithUpdate(a), 1);
    EXPECT_EQ(tree.box->itemIndex(a), 1);
    // An item without a parent reports index -1, even after setIndex(3), and a container refuses
    // to move an item that is not its child.
    Leaf stranger(C);
    EXPECT_EQ(tree.box->moveItemTopWithUpdate(&stranger), -1);
    EXPECT_EQ(stranger.index(), -1);
    stranger.setIndex(3);
    EXPECT_EQ(stranger.index(), -1);
}

TEST(CheckStateTest, RemoveAllDeletesOnlyWhenAsked)
{
    FfVideoModelItemContainer box(nullptr);
    // A QPointer turns null when its object is deleted, which lets the test see deletion without
    // touching freed memory. The kept leaf goes in again so that the second call deletes it.
    QPointer<Leaf> kept = new Leaf(C);
    QPointer<Leaf> gone = new Leaf(C);
    box.appendItem(kept.data());
    box.removeAll(false);
    EXPECT_EQ(box.itemCount(), 0);
    ASSERT_FALSE(kept.isNull());
    box.appendItem(kept.data());
    box.appendItem(gone.data());
    box.removeAll(true);
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(gone.isNull());
}

TEST(CheckStateTest, EntryFollowsItsOutputs)
{
    TestCatalogue catalogue;
    const QModelIndex profile = catalogue.add(TestCatalogue::Spec());
    TestVideoModel model(&catalogue);
    FfVideoItem* entry = makeEntry(&model, "/m/a.mp4", profile);
    ASSERT_TRUE(model.appendItems({entry}));
    // The second output gives the entry one output to untick and one to leave ticked.
    entry->addOutput();
    FfMediaOutputItem* second = entry->outputItem(1);

    second->setCheckState(Qt::Unchecked);
    EXPECT_EQ(entry->checkState(), Qt::PartiallyChecked);
    // With true, only ticked outputs count. Output 0 is then the sole one left, and asking for
    // number 1 gives null.
    EXPECT_EQ(entry->outputCount(true), 1);
    EXPECT_EQ(entry->output(1, true), nullptr);
    EXPECT_EQ(entry->output(0, true), entry->outputItem(0)->output(0, false));

    entry->setCheckState(Qt::Checked);
    EXPECT_EQ(second->checkState(), Qt::Checked);
    second->setCheckState(Qt::Unchecked);
    entry->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(second->checkState(), Qt::Unchecked) << "a partial entry changes no output";
    entry->setCheckState(Qt::Unchecked);
    EXPECT_EQ(entry->outputItem(0)->checkState(), Qt::Unchecked);
    // The root follows as well, since its only entry is now unchecked.
    EXPECT_EQ(model.rootItem()->checkState(), Qt::Unchecked);
}

} // namespace
