/*
 * Runs FfTrimPieceListView through its public calls and checks the order of its rows, their
 * numbering, the current row and the lookups. Lists are mostly filled by fill(), whose rows start
 * at 0, 10, 20 and so on, so a start second tells which row ended up where. Names are compared
 * apart from starts, because a name belongs to a position and a start to a row. Where only one
 * change should be counted, the signal spy is attached after the first selection.
 */
#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QStringList names(const FfTrimPieceListView& list)
{
    QStringList out;
    for (int i = 0; i < list.itemCount(); ++i)
        out << list.itemByIndex(i)->name();
    return out;
}

// Rows told apart by their start second.
QList<int> starts(const FfTrimPieceListView& list)
{
    QList<int> out;
    for (int i = 0; i < list.itemCount(); ++i)
        out << list.itemByIndex(i)->trimStart();
    return out;
}

// Row i covers 10 * i to 10 * i + 5 of a 60 s source, so three rows are 0-5, 10-15 and 20-25. Up
// to six rows stay inside the source. The starts must stay distinct, since starts() has nothing
// else to tell rows apart.
void fill(FfTrimPieceListView& list, int rows)
{
    for (int i = 0; i < rows; ++i)
        list.appendItem(60, i * 10, i * 10 + 5, 1, nullptr);
}

} // namespace

TEST(SegmentList, NamesFollowPositionsAfterEveryChange)
{
    struct Case
    {
        const char* what;
        std::function<void(FfTrimPieceListView&)> change;
        QList<int> starts;
    };
    // The changes begin from 0, 10, 20. An inserted row starts at 7, which fill() never yields.
    // Moving the last to the top gives 20, 0, 10: the other rows keep their order, while a plain
    // swap with the first would give 20, 10, 0.
    const Case cases[] = {
        {"append", [](FfTrimPieceListView&) {}, {0, 10, 20}},
        {"insert after the first",
         [](FfTrimPieceListView& l) { l.insertItem(l.itemByIndex(0), 60, 7, 9, 1, nullptr); },
         {0, 7, 10, 20}},
        {"insert after nothing goes first",
         [](FfTrimPieceListView& l) { l.insertItem(nullptr, 60, 7, 9, 1, nullptr); },
         {7, 0, 10, 20}},
        {"remove the second", [](FfTrimPieceListView& l) { l.removeItem(l.itemByIndex(1), true); }, {0, 20}},
        {"move the last up",
         [](FfTrimPieceListView& l) { EXPECT_TRUE(l.moveItemUp(l.itemByIndex(2))); },
         {0, 20, 10}},
        {"move the first down",
         [](FfTrimPieceListView& l) { EXPECT_TRUE(l.moveItemDown(l.itemByIndex(0))); },
         {10, 0, 20}},
        {"move the last to the top",
         [](FfTrimPieceListView& l) { EXPECT_TRUE(l.moveItemTop(l.itemByIndex(2))); },
         {20, 0, 10}},
        {"move the first to the bottom",
         [](FfTrimPieceListView& l) { EXPECT_TRUE(l.moveItemBottom(l.itemByIndex(0))); },
         {10, 20, 0}},
        {"the first cannot go up",
         [](FfTrimPieceListView& l) { EXPECT_FALSE(l.moveItemUp(l.itemByIndex(0))); },
         {0, 10, 20}},
        {"the last cannot go down",
         [](FfTrimPieceListView& l) { EXPECT_FALSE(l.moveItemDown(l.itemByIndex(2))); },
         {0, 10, 20}},
    };
    for (const Case& c : cases) {
        // A new list per case, so that the indexes used by a change refer to the untouched three
        // rows.
        FfTrimPieceListView list;
        fill(list, 3);
        c.change(list);
        EXPECT_EQ(starts(list), c.starts) << c.what;
        // The wanted names are counted from the rows that should be left: after a removal they
        // read Segment 1 and Segment 2, with no gap where the removed row was.
        QStringList want;
        for (int i = 0; i < c.starts.size(); ++i)
            want << QString("Segment %1").arg(i + 1);
        EXPECT_EQ(names(list), want) << c.what;
    }
}

// With the flag on, the selection goes to the row that slides into the removed index, or to the
// new last row when nothing slides in. From 0, 10, 20, removing index 1 selects 20, removing index
// 2 selects 10 and removing index 0 selects 10.
TEST(SegmentList, RemovingSelectsTheNeighbour)
{
    struct Case
    {
        int removed;
        int newCurrentStart;
    };
    for (const Case& c : {Case{1, 20}, Case{2, 10}, Case{0, 10}}) {
        FfTrimPieceListView list;
        fill(list, 3);
        list.setCurrentItem(c.removed);
        // Attached after the selection, so the count of 1 stands for the removal alone. Passing
        // through "no row" on the way to the neighbour would make it 2.
        QSignalSpy changes(&list, &FfTrimPieceListView::currentItemChanged);
        ASSERT_TRUE(list.removeItem(list.itemByIndex(c.removed), true));
        ASSERT_NE(list.currentItem(), nullptr);
        EXPECT_EQ(list.currentItem()->trimStart(), c.newCurrentStart) << c.removed;
        EXPECT_EQ(list.currentItem()->property("currentSel").toString(), "1");
        EXPECT_EQ(changes.count(), 1);
    }
}

TEST(SegmentList, NoCurrentRowOutlivesItsRemoval)
{
    {
        FfTrimPieceListView list;
        fill(list, 1);
        list.setCurrentItem(0);
        QSignalSpy changes(&list, &FfTrimPieceListView::currentItemChanged);
        ASSERT_TRUE(list.removeItem(list.itemByIndex(0), true));
        EXPECT_EQ(list.currentItem(), nullptr) << "the only row";
        ASSERT_EQ(changes.count(), 1);
        // The signal is sent also when no row is left, and it carries null, so a receiver must
        // check the pointer before using it.
        EXPECT_EQ(changes.front().front().value<FfTrimPieceWidget*>(), nullptr);
    }
    {
        FfTrimPieceListView list;
        fill(list, 3);
        list.setCurrentItem(1);
        ASSERT_TRUE(list.removeItem(list.itemByIndex(1), false));
        EXPECT_EQ(list.currentItem(), nullptr) << "neighbour flag off";
        // Index 0 was not current before; selecting has to work from the state without a current
        // row.
        list.setCurrentItem(0);
        EXPECT_EQ(list.currentItem(), list.itemByIndex(0));
    }
    {
        FfTrimPieceListView list;
        fill(list, 3);
        list.setCurrentItem(0);
        ASSERT_TRUE(list.removeItem(list.itemByIndex(2), false));
        EXPECT_EQ(list.currentItem(), list.itemByIndex(0)) << "another row's removal keeps the current one";
    }
}

TEST(SegmentList, SelectingMarksOneCurrentRowAndSaysSoOnce)
{
    FfTrimPieceListView list;
    fill(list, 3);
    QSignalSpy changes(&list, &FfTrimPieceListView::currentItemChanged);
    list.setCurrentItem(1);
    // Neither this call nor the next may signal: row 1 is current already, and 7 lies outside the
    // three rows and leaves the selection alone.
    list.setCurrentItem(list.itemByIndex(1));
    list.setCurrentItem(7);
    ASSERT_EQ(changes.count(), 1);
    FfTrimPieceWidget* second = list.itemByIndex(1);
    EXPECT_EQ(changes.front().front().value<FfTrimPieceWidget*>(), second);
    EXPECT_TRUE(second->isEditMode());
    EXPECT_EQ(second->property("currentSel").toString(), "1");
    EXPECT_EQ(list.styleSheet(), "foo{}");

    // A press on a row selects it like setCurrentItem() does, and the row that was current loses
    // both its mark and its edit mode.
    QTest::mouseClick(list.itemByIndex(0), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.currentItem(), list.itemByIndex(0));
    EXPECT_TRUE(second->property("currentSel").toString().isEmpty());
    EXPECT_FALSE(second->isEditMode());

    // Read-only takes the current row out of edit mode at once, and must also hold for a row
    // selected later.
    list.setReadOnly(true);
    EXPECT_FALSE(list.currentItem()->isEditMode());
    list.setCurrentItem(2);
    EXPECT_FALSE(list.currentItem()->isEditMode()) << "a read-only list shows labels";
}

TEST(SegmentList, AnswersAboutItsRows)
{
    FfTrimPieceListView list;
    list.appendItem(60, 0, 10, 1, nullptr);
    list.appendItem(60, 5, 7, 1, nullptr);
    // (10 - 0) + (7 - 5) = 12. Overlapping rows count in full; the time they cover together would
    // be only 10.
    EXPECT_EQ(list.totalDuration(), 12);
    FfTrimPieceWidget* first = list.itemByIndex(0);
    FfTrimPieceWidget* second = list.itemByIndex(1);
    EXPECT_EQ(list.siblingItem(first), second);
    EXPECT_EQ(list.siblingItem(second), nullptr);
    EXPECT_EQ(list.itemByIndex(2), nullptr);
    EXPECT_EQ(list.itemByIndex(-1), nullptr);
    EXPECT_EQ(list.itemIndex(second), 1);
    EXPECT_EQ(list.itemById(second->id()), second);
    // Copied before the removal, since afterwards the pointer serves only as an address to ask the
    // list about.
    const quintptr gone = second->id();
    list.removeItem(second, true);
    EXPECT_FALSE(list.isItemValid(second));
    EXPECT_EQ(list.itemById(gone), nullptr);
    FfTrimPieceWidget* next = list.appendItem(60, 5, 7, 1, nullptr);
    EXPECT_NE(next->id(), gone) << "a new row never takes a removed row's id";
    EXPECT_FALSE(list.removeItem(nullptr, true));
    // A row that was never in this list must be refused with false or -1, just as null is.
    FfTrimPieceWidget stranger;
    EXPECT_FALSE(list.removeItem(&stranger, true));
    EXPECT_FALSE(list.moveItemUp(&stranger));
    EXPECT_EQ(list.itemIndex(&stranger), -1);
}
