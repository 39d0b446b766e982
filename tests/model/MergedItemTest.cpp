/*
 * Checks how several list entries are joined into one merged entry, and what that entry then
 * reports about lengths, names, 3D settings, outputs and readiness to convert. The tests put
 * hand-made file entries in a list model, pass their indexes to the model in a chosen order and
 * read the result from the list's last row. The inputs of a merged entry are its child rows, and
 * the model refuses selections that it cannot join. Because a merge appends a row, the merged
 * entry has to be fetched before another one is added.
 */
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Item = FfVideoModelItem;

// Gives each test its own catalogue and list, so names such as "Merge" start out free every time.
class MergedItemTest : public testing::Test
{
protected:
    // The profile has to exist before entries are made, because addEntry passes its index on to
    // them.
    void SetUp() override
    {
        profile = catalogue.add(TestCatalogue::Spec());
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);
    }

    FfVideoItem* addEntry(const QString& path, const InfoSpec& spec = InfoSpec())
    {
        return appendEntry(&model, path, profile, spec);
    }

    QModelIndex indexOf(Item* item) { return model.itemIndex(item, 0); }

    // Needs a list with at least one row. The result is null when the last row is some other kind
    // of entry.
    FfMergedItem* lastMerged()
    {
        return qobject_cast<FfMergedItem*>(model.rootItem()->item(model.rootItem()->itemCount() - 1));
    }

    static QStringList inputNames(const FfMergedItem* merged)
    {
        QStringList names;
        // Counts with inputCount rather than itemCount, because an outputs row may follow the
        // inputs as a further child and has no path.
        for (int i = 0; i < merged->inputCount(); ++i)
            names << qobject_cast<FfMediaInputItem*>(merged->item(i))->path();
        return names;
    }

    // Declared before the model so that it is destroyed after it: the model keeps a pointer to the
    // catalogue and looks its profiles up there.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
};

// The model tester aborts the run on a row change that the model announces wrongly, so the merges
// and the removal are checked for that too.
TEST_F(MergedItemTest, JoinsCopiesInSelectionOrderAndFlattensMergedEntriesAndClips)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Item* a = addEntry("/m/a.mp4");
    Item* b = addEntry("/m/b.mp4");
    Item* c = addEntry("/m/c.mp4");
    Item* d = addEntry("/m/d.mp4");

    // b is selected before a although it stands after it in the list, which tells selection order
    // from list order.
    ASSERT_TRUE(model.appendMergedItem({indexOf(b), indexOf(a)}));
    FfMergedItem* first = lastMerged();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "Merge");
    EXPECT_EQ(inputNames(first), QStringList({"/m/b.mp4", "/m/a.mp4"}));
    EXPECT_EQ(first->data(Item::ffvideo_column_output, Qt::DisplayRole).toString(), "Merge.mp4");
    EXPECT_EQ(model.rowCount(), 5) << "the merged entries stay in the list";

    // Selecting a merged entry contributes its inputs, not the entry itself: b and a come from the
    // first merge, then c, which makes three files at one level.
    ASSERT_TRUE(model.appendMergedItem({indexOf(first), indexOf(c)}));
    FfMergedItem* second = lastMerged();
    EXPECT_EQ(second->name(), "Merge(1)");
    EXPECT_EQ(inputNames(second), QStringList({"/m/b.mp4", "/m/a.mp4", "/m/c.mp4"}));

    // The cuts are start and end times. Each segment of the clip becomes an input of its own, so d
    // is listed twice: once from 0.5, and once from 3.0 with a length of 4.0 - 3.0 = 1.0.
    FfTrimItem* clip = appendClip(&model, d, false, {{0.5, 2.0}, {3.0, 4.0}}, profile);
    ASSERT_TRUE(model.isItemValid(clip));
    ASSERT_TRUE(model.appendMergedItem({indexOf(clip), indexOf(a)}));
    FfMergedItem* third = lastMerged();
    EXPECT_EQ(inputNames(third), QStringList({"/m/d.mp4", "/m/d.mp4", "/m/a.mp4"}));
    EXPECT_DOUBLE_EQ(third->item(0)->input()->trimStart, 0.5);
    EXPECT_DOUBLE_EQ(third->item(1)->input()->trimLength, 1.0);

    // Edits of a merged-in entry do not reach the copy.
    a->input()->effect.brightness = 0.7;
    // Input 1 is the copy of a, as b was selected first.
    EXPECT_DOUBLE_EQ(+first->item(1)->input()->effect.brightness, 0.0);

    FfVideoModelItem* focus = nullptr;
    // Later merged entries stay in the list, yet the next one gets the bare name, so numbering
    // looks for the first free name and does not count on.
    ASSERT_TRUE(model.removeIndexes({indexOf(first)}, focus));
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    EXPECT_EQ(lastMerged()->name(), "Merge") << "the freed name is used again";
}

TEST_F(MergedItemTest, OnlyEntriesWithSourcesAreJoined)
{
    Item* a = addEntry("/m/a.mp4");
    FfVideoItem* b = addEntry("/m/b.mp4");
    // With a second output the entry shows an outputs row, here its first child, and the two
    // outputs are rows below that.
    b->addOutput();
    const QModelIndex outputs = model.index(0, 0, indexOf(b));
    const QModelIndex outputRow = model.index(1, 0, outputs);
    // Makes sure the index really is an output row, since the table below relies on it.
    ASSERT_EQ(model.itemByModelIndex(outputRow)->itemType(), Item::TypeMediaOutput);

    struct Case
    {
        const char* what;
        QList<QModelIndex> selection;
        bool mergeable;
    };
    const std::vector<Case> cases = {
        {"a file and an output row", {indexOf(a), outputRow}, false},
        {"a file and the outputs' row", {indexOf(a), outputs}, false},
        {"one file", {indexOf(a)}, false},
        {"two files", {indexOf(a), indexOf(b)}, true},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, because a successful merge makes the list one row longer.
        const int rows = model.rowCount();
        // The query and the action must agree, and a refused merge must leave the row count alone.
        EXPECT_EQ(model.isMergeCanPerformed(c.selection), c.mergeable) << c.what;
        EXPECT_EQ(model.appendMergedItem(c.selection), c.mergeable) << c.what;
        EXPECT_EQ(model.rowCount(), rows + (c.mergeable ? 1 : 0)) << c.what;
    }
    // Refused cases add no row, so the last row is the merge of the two files.
    for (int i = 0; i < lastMerged()->inputCount(); ++i)
        EXPECT_FALSE(qobject_cast<FfMediaInputItem*>(lastMerged()->item(i))->path().isEmpty());
}

// The return value is the number of records needed, whatever the buffer holds, so a caller can ask
// with a null buffer first and allocate afterwards.
TEST_F(MergedItemTest, InputListCopiesOnlyIntoABufferLargeEnough)
{
    Item* a = addEntry("/m/a.mp4");
    Item* b = addEntry("/m/b.mp4");
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfMergedItem* merged = lastMerged();
    EXPECT_EQ(merged->inputList(nullptr, 0), 2);
    CIInput records[2];
    // Zeroed so that the check after the call with room for one record can show that nothing was
    // written, not even the record that would have fitted.
    std::memset(static_cast<void*>(records), 0, sizeof records);
    EXPECT_EQ(merged->inputList(records, 1), 2);
    EXPECT_EQ(records[0].file[0], '\0');
    EXPECT_EQ(merged->inputList(records, 2), 2);
    EXPECT_STREQ(records[0].file, a->input()->file);
    EXPECT_STREQ(records[1].file, b->input()->file);
    // A merged entry has no single input record; code that handles entries of all kinds has to
    // expect null here.
    EXPECT_EQ(merged->input(), nullptr);
}

TEST_F(MergedItemTest, LengthsSumTheInputsAndAShortCutCountsAsNone)
{
    InfoSpec shortSpec;
    shortSpec.duration = 30.4;
    InfoSpec longSpec;
    longSpec.duration = 61.9;
    Item* a = addEntry("/m/a.mp4", shortSpec);
    Item* b = addEntry("/m/b.mp4", longSpec);
    // Set before the merge so that the copy inside the merged entry carries the cut.
    b->input()->trimLength = 20.0;
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfMergedItem* merged = lastMerged();
    // The full length ignores the cut: 30.4 + 61.9 = 92.3 seconds. The trimmed length uses it:
    // 30.4 + 20.0 = 50.4 seconds, shown in whole seconds but exact under the user role.
    EXPECT_EQ(merged->data(Item::ffvideo_column_duration, Qt::DisplayRole).toString(), "00:01:32");
    EXPECT_EQ(merged->data(Item::ffvideo_column_trimmed_length, Qt::DisplayRole).toString(), "00:00:50");
    EXPECT_DOUBLE_EQ(merged->data(Item::ffvideo_column_trimmed_length, Qt::UserRole).toDouble(), 50.4);
    EXPECT_DOUBLE_EQ(merged->calcConvertTime(), 50.4);

    // A cut of 0.4 seconds is treated as no cut, so the whole 61.9 seconds of the second input
    // count again.
    merged->item(1)->input()->trimLength = 0.4;
    EXPECT_DOUBLE_EQ(merged->calcConvertTime(), 30.4 + 61.9);
    // There is no value even though both inputs are 640x480.
    EXPECT_FALSE(merged->data(Item::ffvideo_column_resolution, Qt::DisplayRole).isValid());
}

TEST_F(MergedItemTest, FirstVideoSourceAndAudioOnlyInputs)
{
    InfoSpec audioOnly;
    audioOnly.video = false;
    Item* s = addEntry("/m/s.mp3", audioOnly);
    Item* v1 = addEntry("/m/v1.mp4");
    Item* v2 = addEntry("/m/v2.mp4");
    Item* s2 = addEntry("/m/s2.mp3", audioOnly);
    ASSERT_TRUE(model.appendMergedItem({indexOf(s), indexOf(v1), indexOf(v2)}));
    int position = -1;
    FfMergedItem* mixed = lastMerged();
    // The audio file stands at position 0, so the first video is input 1 and not v2 behind it.
    EXPECT_EQ(mixed->firstVideoSourceItem(position), mixed->item(1));
    EXPECT_EQ(position, 1);
    EXPECT_FALSE(mixed->isAllInputAudioSource());

    ASSERT_TRUE(model.appendMergedItem({indexOf(s), indexOf(s2)}));
    // Reset because the earlier call stored 1; without a video input the position must read -1.
    position = -1;
    EXPECT_EQ(lastMerged()->firstVideoSourceItem(position), nullptr);
    EXPECT_EQ(position, -1);
    EXPECT_TRUE(lastMerged()->isAllInputAudioSource());
}

TEST_F(MergedItemTest, AcceptsThreeDSettingsOnlyForEveryInputAtOnce)
{
    Item* a = addEntry("/m/a.mp4");
    Item* b = addEntry("/m/b.mp4");
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfMergedItem* merged = lastMerged();
    // A copy of the record, so changing the edit does not touch a itself.
    CIInput edit = *a->input();
    edit.flags = CI_FLAG_3D | CI_FLAG_CROP;
    edit.out3D = 2;
    // The edit asks for a crop besides 3D and is refused as a whole: even its 3D part is not
    // applied, as the next check shows.
    EXPECT_FALSE(merged->updateInputData(&edit, a->ffCropHelper(), a->ffWatermarkHelper()));
    EXPECT_EQ(merged->item(0)->input()->out3D, 0);
    edit.flags = CI_FLAG_3D;
    EXPECT_TRUE(merged->updateInputData(&edit, nullptr, nullptr));
    EXPECT_EQ(merged->item(0)->input()->out3D, 2);
    EXPECT_EQ(merged->item(1)->input()->out3D, 2);
}

TEST_F(MergedItemTest, ASecondOutputAddsTheOutputsRowAfterTheInputs)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Item* a = addEntry("/m/a.mp4");
    Item* b = addEntry("/m/b.mp4");
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfMergedItem* merged = lastMerged();
    // With a single output there is no outputs row, and the two children are the inputs.
    EXPECT_EQ(merged->itemCount(), 2);
    EXPECT_TRUE(merged->profileIndex().isValid());
    EXPECT_TRUE(model.addItemOutput(indexOf(merged)));
    EXPECT_EQ(merged->itemCount(), 3);
    EXPECT_EQ(merged->item(2), merged->outputContainer());
    EXPECT_EQ(merged->itemIndex(merged->outputContainer()), 2);
    // One cell cannot stand for two outputs, so the entry's profile becomes invalid and its output
    // name can no longer be edited.
    EXPECT_FALSE(merged->profileIndex().isValid());
    EXPECT_FALSE(merged->data(Item::ffvideo_column_profile, Qt::DisplayRole).isValid());
    EXPECT_EQ(merged->flags(Item::ffvideo_column_output), Qt::NoItemFlags);

    // Unticking one output leaves the entry partly ticked; its inputs carry no tick.
    merged->outputContainer()->item(1)->setCheckState(Qt::Unchecked);
    // The entry's tick follows its outputs: one of two is ticked, and outputCount(true) counts
    // just that one.
    EXPECT_EQ(merged->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(merged->outputCount(true), 1);
    EXPECT_FALSE(model.addItemOutput(model.index(0, 0, indexOf(merged)))) << "an input row has no outputs";
}

TEST_F(MergedItemTest, AMergedEntryWithoutInputsIsNotConvertible)
{
    Item* a = addEntry("/m/a.mp4");
    Item* b = addEntry("/m/b.mp4");
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfMergedItem* merged = lastMerged();
    QString why;
    EXPECT_TRUE(merged->isConvertExecutable(why)) << why.toStdString();

    FfVideoModelItem* focus = nullptr;
    ASSERT_TRUE(model.removeIndexes({model.index(0, 0, indexOf(merged))}, focus));
    // Two sources are needed to make a merged entry, but one remaining input is enough to convert
    // it.
    EXPECT_EQ(merged->inputCount(), 1);
    EXPECT_TRUE(merged->isConvertExecutable(why));

    // Never put in the list, so the test deletes it itself. It shows the refusal together with the
    // message handed back in why.
    auto* empty = new FfMergedItem(&model, &model);
    empty->setName("Empty");
    EXPECT_FALSE(empty->create({}, profile));
    EXPECT_FALSE(empty->isConvertExecutable(why));
    EXPECT_EQ(why, "There is no file to merge.");
    delete empty;
}

TEST_F(MergedItemTest, OutputNameEditsGoThroughTheOneOutput)
{
    Item* a = addEntry("/m/a.mp4");
    Item* b = addEntry("/m/b.mp4");
    ASSERT_TRUE(model.appendMergedItem({indexOf(a), indexOf(b)}));
    FfMergedItem* merged = lastMerged();
    EXPECT_EQ(merged->flags(Item::ffvideo_column_output), Qt::ItemIsEditable);
    // The edit role takes and gives the name without its extension, unlike the display role, which
    // shows it as in "Merge.mp4".
    EXPECT_TRUE(merged->setData(Item::ffvideo_column_output, "joined", Qt::EditRole));
    EXPECT_EQ(merged->data(Item::ffvideo_column_output, Qt::EditRole).toString(), "joined");
    // The width comes from the catalogue's profile.
    EXPECT_EQ(merged->output(0, false)->width, 640);
}

} // namespace
