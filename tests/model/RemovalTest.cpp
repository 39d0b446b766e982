/*
 * Checks what removing rows does to the list: which selections are accepted, what is left
 * afterwards and which item receives the focus. Each test builds its own List, whose map gives the
 * items short keys, so a selection is written as strings and the remaining tree is compared as one
 * rendered line. The focus comes back through a reference argument, which the tests preset or
 * carry from call to call. Removal deletes items, as the QPointer checks show, so a pointer taken
 * earlier must not be followed once its row has gone.
 */
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"

#include <QAbstractItemModelTester>
#include <QMap>
#include <QPointer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Item = FfVideoModelItem;

// The list of the removal cases: files a b c d, a merged entry of a and b,
// a clip of a in two segments and a disc with a chapter group of two chapters.
struct List
{
    // The order of the appends is fixed, because top(4) and the text in kWhole both depend on it:
    // files in rows 0 to 3, then the merged entry, the clip and the disc.
    List()
    {
        profile = catalogue.add(TestCatalogue::Spec());
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);
        for (const char* name : {"a", "b", "c", "d"})
            items[name] = appendEntry(&model, QString("/m/%1.mp4").arg(name), profile);
        model.appendMergedItem({index("a"), index("b")});
        // The merged entry is fetched by its row, as the append call hands back no pointer here;
        // the four files before it make that row 4.
        items["M"] = top(4);
        items["M/0"] = items["M"]->item(0);
        items["M/1"] = items["M"]->item(1);
        FfTrimItem* clip = appendClip(&model, items["a"], false, {{0, 2}, {3, 5}}, profile);
        items["K"] = clip;
        items["K/0"] = clip->item(0);
        items["K/1"] = clip->item(1);
        auto* disc = new StandIn(&model, Item::TypeDVD, "DVD");
        auto* chapters = new StandIn(&model, Item::TypeDVDChapterContainer, "Chapters");
        for (const char* name : {"Ch1", "Ch2"}) {
            items[name] = new StandIn(&model, Item::TypeDVDChapter, name);
            // The disc is put together from the chapters upwards before it enters the model, so
            // the model receives a finished subtree in one append.
            chapters->appendItem(items[name]);
        }
        disc->appendItem(chapters);
        model.appendItems({disc});
        items["DVD"] = disc;
        items["Chapters"] = chapters;
    }

    Item* top(int row) const { return model.rootItem()->item(row); }
    // value() gives a null pointer for an unknown key and adds nothing to the map, unlike
    // operator[].
    QModelIndex index(const QString& key) { return model.itemIndex(items.value(key), 0); }

    // Writes an item as its name and, in brackets, its children by recursion, so a merged entry of
    // a and b reads Merge[a b]. An item without children is just its name.
    static QString render(const Item* item)
    {
        QString text = item->name();
        if (item->itemCount() == 0)
            return text;
        QStringList rows;
        for (int i = 0; i < item->itemCount(); ++i)
            rows << render(item->item(i));
        return text + "[" + rows.join(' ') + "]";
    }
    // The root itself is not named, so an emptied list renders as an empty string.
    QString render() const
    {
        QStringList rows;
        for (int i = 0; i < model.rootItem()->itemCount(); ++i)
            rows << render(top(i));
        return rows.join(' ');
    }

    // Has to stay declared before the model, which takes its address and, as members are destroyed
    // in reverse order, is gone before it.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    // Plain pointers that are not cleared when the model deletes a removed item.
    QMap<QString, Item*> items;
};

const char kWhole[] = "a b c d Merge[a b] Clip-a[a-Segment 1 a-Segment 2] DVD[Chapters[Ch1 Ch2]]";

TEST(RemovalTest, SelectionsTakeOutWhatTheyCoverAndPassTheFocusOn)
{
    struct Case
    {
        QStringList selection;
        // The expected answer of both isRemoveCanPerformed and removeIndexes, which must agree.
        bool removed;
        QString left;
        QString focus; // "-" for none
    };
    // Selecting M/0 and M/1 covers the whole merged entry, so Merge goes too and the focus passes
    // to the next top row, Clip-a. M/0 alone leaves Merge[b] with the focus on b. Removing file a
    // leaves Merge[a b] as it was, since the merged entry has its own children.
    const std::vector<Case> cases = {
        {{"c"}, true, "a b d Merge[a b] Clip-a[a-Segment 1 a-Segment 2] DVD[Chapters[Ch1 Ch2]]", "d"},
        {{"DVD"}, true, "a b c d Merge[a b] Clip-a[a-Segment 1 a-Segment 2]", "Clip-a"},
        {{"a", "b", "c", "d", "M", "K", "DVD"}, true, "", "-"},
        {{"M/0", "M/1"}, true, "a b c d Clip-a[a-Segment 1 a-Segment 2] DVD[Chapters[Ch1 Ch2]]", "Clip-a"},
        {{"M/0"}, true, "a b c d Merge[b] Clip-a[a-Segment 1 a-Segment 2] DVD[Chapters[Ch1 Ch2]]", "b"},
        {{"M/0", "M"}, true, "a b c d Clip-a[a-Segment 1 a-Segment 2] DVD[Chapters[Ch1 Ch2]]", "Clip-a"},
        {{"M", "M/1"}, true, "a b c d Clip-a[a-Segment 1 a-Segment 2] DVD[Chapters[Ch1 Ch2]]", "Clip-a"},
        {{"K/1", "K/0"}, true, "a b c d Merge[a b] DVD[Chapters[Ch1 Ch2]]", "DVD"},
        {{"K/1"}, true, "a b c d Merge[a b] Clip-a[a-Segment 1] DVD[Chapters[Ch1 Ch2]]", "a-Segment 1"},
        {{"a", "K/0"}, true, "b c d Merge[a b] Clip-a[a-Segment 1] DVD[Chapters[Ch1 Ch2]]", "a-Segment 1"},
        {{"Ch1"}, false, kWhole, "untouched"},
        {{"Ch1", "Ch2", "Chapters"}, false, kWhole, "untouched"},
        {{}, false, kWhole, "untouched"},
    };
    for (const Case& c : cases) {
        List list;
        // Watches the model's signals and indexes during the removal; in Fatal mode the first
        // inconsistency ends the program.
        QAbstractItemModelTester tester(&list.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        ASSERT_EQ(list.render(), kWhole);
        QList<QModelIndex> selection;
        for (const QString& key : c.selection)
            selection << list.index(key);
        const QString what = c.selection.join(',');
        EXPECT_EQ(list.model.isRemoveCanPerformed(selection), c.removed) << what.toStdString();
        // An item outside the model as the starting focus tells three results apart: not written
        // at all, set to null, and set to an item of the list.
        StandIn outside(nullptr, Item::TypeBase, "outside");
        FfVideoModelItem* sentinel = &outside;
        FfVideoModelItem* focus = sentinel;
        EXPECT_EQ(list.model.removeIndexes(selection, focus), c.removed) << what.toStdString();
        EXPECT_EQ(list.render(), c.left) << what.toStdString();
        const QString seen = focus == sentinel ? "untouched" : focus ? focus->name() : "-";
        EXPECT_EQ(seen, c.focus) << what.toStdString();
    }
}

// With the disc and the clip gone, M is the last row and gets the focus. Removing a and M then
// leaves b c d with nothing after M, so the focus falls back to d.
TEST(RemovalTest, TheLastTopRowGivesTheFocusToTheNewLastRow)
{
    List list;
    FfVideoModelItem* focus = nullptr;
    ASSERT_TRUE(list.model.removeIndex(list.index("DVD"), focus));
    ASSERT_TRUE(list.model.removeIndex(list.index("K"), focus));
    EXPECT_EQ(focus, list.items["M"]);
    ASSERT_TRUE(list.model.removeIndexes({list.index("a"), list.index("M")}, focus));
    EXPECT_EQ(focus, list.items["d"]) << "the rows before the last removed one are tried backwards";
}

TEST(RemovalTest, AnOutputRowGoesButTheLastOutputStays)
{
    List list;
    auto* b = static_cast<FfVideoItem*>(list.items["b"]);
    b->addOutput();
    Item* second = b->outputContainer()->item(1);
    QPointer<QObject> gone(second);
    FfVideoModelItem* focus = nullptr;
    ASSERT_TRUE(list.model.removeIndex(list.model.itemIndex(second, 0), focus));
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(b->outputCount(false), 1);
    EXPECT_EQ(b->itemCount(), 0) << "the outputs' row folds away";
    Item* first = b->outputContainer()->item(0);
    // The call returns true although the output stays, so the result alone does not prove that a
    // row was removed.
    EXPECT_TRUE(list.model.removeIndex(list.model.itemIndex(first, 0), focus));
    EXPECT_EQ(b->outputCount(false), 1) << "an entry keeps its last output";
}

// The second call has nothing left to remove and therefore returns false.
TEST(RemovalTest, RemoveAllEmptiesTheListOnce)
{
    List list;
    QPointer<QObject> merged(list.items["M"]);
    EXPECT_TRUE(list.model.removeAll());
    EXPECT_EQ(list.model.rowCount(), 0);
    EXPECT_TRUE(merged.isNull());
    EXPECT_FALSE(list.model.removeAll());
}

// A single chapter may be moved, as may children of merged entries and clips; the group around the
// chapters and an invalid index may not.
TEST(RemovalTest, MovesAreRefusedOnlyForChapterGroups)
{
    List list;
    for (const char* key : {"a", "M", "M/0", "K/1", "DVD", "Ch1"})
        EXPECT_TRUE(list.model.isMoveCanPerformed(list.index(key))) << key;
    EXPECT_FALSE(list.model.isMoveCanPerformed(list.index("Chapters")));
    EXPECT_FALSE(list.model.isMoveCanPerformed(QModelIndex()));
}

} // namespace
