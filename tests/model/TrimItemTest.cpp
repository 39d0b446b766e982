/*
 * Exercises clips cut from a source entry, where a clip holds one segment for each cut and is
 * either merged into a single output or left as separate segments that convert on their own. The
 * merged argument of addClip picks the kind, and several tests put both kinds side by side. The
 * cuts are followed into names, lengths, input records, 3D settings, tick states and the run list.
 * Editing fills a new clip from the old one with initByTrimItem, appends segments to it and then
 * lets it take the old clip's row.
 */
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfTrimItem.h"
#include "FfTrimMediaItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Item = FfVideoModelItem;

class TrimItemTest : public testing::Test
{
protected:
    // The plain profile is made the default; profile3D serves only the test whose clip has to
    // start out with 3D settings.
    void SetUp() override
    {
        profile = catalogue.add(TestCatalogue::Spec());
        profile3D = catalogue.add(threeDSpec());
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);
    }

    FfVideoItem* addEntry(const QString& path, const InfoSpec& spec = InfoSpec())
    {
        return appendEntry(&model, path, profile, spec);
    }

    // EXPECT is used because ASSERT works only in functions returning void. A clip that fails the
    // check is therefore still returned to the test.
    FfTrimItem* addClip(Item* source, bool merged, const Cuts& cuts)
    {
        FfTrimItem* clip = appendClip(&model, source, merged, cuts, profile);
        EXPECT_TRUE(model.isItemValid(clip));
        return clip;
    }

    // Pairs each segment's name with that of its first output, as both follow the row number. Use
    // it for clips of separate segments only: a segment of a merged clip counts no outputs, and
    // outputItem(0) is dereferenced here.
    static QStringList segmentNames(const FfTrimItem* clip)
    {
        QStringList names;
        for (int i = 0; i < clip->itemCount(); ++i) {
            auto* segment = static_cast<FfTrimMediaItem*>(clip->item(i));
            names << segment->name() + " | " + segment->outputItem(0)->outputName();
        }
        return names;
    }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile, profile3D;
};

// Segment names follow the current row, not the cut. Moving the third segment to the top makes it
// Segment 1 and turns the former first into Segment 2. A second clip of the same source gets the
// suffix (1), which its segments carry as well.
TEST_F(TrimItemTest, ClipAndSegmentsAreNamedAfterTheSourceAndTheirRows)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Item* holiday = addEntry("/m/holiday.mp4");
    FfTrimItem* clip = addClip(holiday, false, {{0, 2}, {3, 5}, {6, 8}});
    EXPECT_EQ(clip->name(), "Clip-holiday");
    EXPECT_EQ(segmentNames(clip),
              QStringList({"holiday-Segment 1 | holiday-Segment 1", "holiday-Segment 2 | holiday-Segment 2",
                           "holiday-Segment 3 | holiday-Segment 3"}));

    FfVideoModelItem* last = clip->item(2);
    EXPECT_EQ(model.moveTop(model.itemIndex(last, 0)), 0);
    EXPECT_EQ(clip->item(0), last);
    EXPECT_EQ(segmentNames(clip).first(), "holiday-Segment 1 | holiday-Segment 1");
    EXPECT_EQ(segmentNames(clip).at(1), "holiday-Segment 2 | holiday-Segment 2");

    FfTrimItem* again = addClip(holiday, false, {{0, 2}});
    EXPECT_EQ(again->name(), "Clip-holiday(1)");
    EXPECT_EQ(segmentNames(again), QStringList({"holiday(1)-Segment 1 | holiday(1)-Segment 1"}));

    FfVideoModelItem* focus = nullptr;
    // Item 0 is now the segment that was moved up. The two that remain are numbered 1 and 2 again,
    // without a gap.
    ASSERT_TRUE(model.removeIndexes({model.itemIndex(clip->item(0), 0)}, focus));
    EXPECT_EQ(segmentNames(clip),
              QStringList({"holiday-Segment 1 | holiday-Segment 1", "holiday-Segment 2 | holiday-Segment 2"}))
        << "removing a segment renames the rest";
}

// The source lasts 100 s. The duration column shows 300 s, the source counted for each of the
// three segments. The trimmed length is 10 + 15 + 100 = 125 s, or 00:02:05, and the convert time
// is the same.
TEST_F(TrimItemTest, AMergedClipShowsTheLengthsOfItsSegments)
{
    InfoSpec hundred;
    hundred.duration = 100;
    Item* source = addEntry("/m/long.mp4", hundred);
    FfTrimItem* clip = addClip(source, true, {{0, 10}, {20, 35}, {50, 50.3}});
    EXPECT_EQ(clip->data(Item::ffvideo_column_duration, Qt::DisplayRole).toString(), "00:05:00");
    // The third cut is too short to mean one: the whole source counts.
    EXPECT_DOUBLE_EQ(clip->data(Item::ffvideo_column_trimmed_length, Qt::UserRole).toDouble(), 125.0);
    EXPECT_EQ(clip->data(Item::ffvideo_column_trimmed_length, Qt::DisplayRole).toString(), "00:02:05");
    EXPECT_DOUBLE_EQ(clip->calcConvertTime(), 125.0);

    // A clip of separate segments converts nothing itself, so it has no duration to show and a
    // convert time of 0; its segment reports the 10 s of the cut.
    FfTrimItem* separate = addClip(source, false, {{0, 10}});
    EXPECT_FALSE(separate->data(Item::ffvideo_column_duration, Qt::DisplayRole).isValid());
    EXPECT_DOUBLE_EQ(separate->calcConvertTime(), 0.0);
    EXPECT_DOUBLE_EQ(separate->item(0)->calcConvertTime(), 10.0);
}

// Inputs, outputs and profile belong to the item that converts: the clip when it is merged, each
// segment when it is not. The run list must follow the same rule, or material would be converted
// twice or not at all.
TEST_F(TrimItemTest, TheMergeFlagDecidesWhoConverts)
{
    Item* source = addEntry("/m/a.mp4");
    FfTrimItem* joined = addClip(source, true, {{0, 2}, {3, 5}});
    FfTrimItem* separate = addClip(source, false, {{0, 2}, {3, 5}});

    struct Case
    {
        const char* what;
        Item* item;
        int inputs;
        int outputs;
        bool hasProfile;
        Qt::ItemFlags nameFlags;
    };
    // A segment of a merged clip still answers one input of its own, but has no output, no profile
    // and no tick box. The clip of separate segments keeps a tick box, with a third state for
    // partly ticked segments.
    const std::vector<Case> cases = {
        {"merged clip", joined, 2, 1, true, Qt::ItemIsUserCheckable},
        {"segment of a merged clip", joined->item(0), 1, 0, false, Qt::NoItemFlags},
        {"clip of separate segments", separate, 0, 0, false,
         Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate},
        {"separate segment", separate->item(1), 1, 1, true, Qt::ItemIsUserCheckable},
    };
    for (const Case& c : cases) {
        // With a null buffer of size 0, inputList only reports how many records it has.
        EXPECT_EQ(c.item->inputList(nullptr, 0), c.inputs) << c.what;
        EXPECT_EQ(c.item->outputCount(false), c.outputs) << c.what;
        EXPECT_EQ(c.item->profileIndex().isValid(), c.hasProfile) << c.what;
        EXPECT_EQ(c.item->flags(Item::ffvideo_column_name), c.nameFlags) << c.what;
    }
    EXPECT_FALSE(joined->item(0)->data(Item::ffvideo_column_output, Qt::DisplayRole).isValid());
    EXPECT_FALSE(joined->item(0)->data(Item::ffvideo_column_name, Qt::CheckStateRole).isValid());

    CIInput records[2];
    // Cleared beforehand so that a trimLength of 0 after the short call shows that nothing was
    // written to the first record.
    std::memset(static_cast<void*>(records), 0, sizeof records);
    // The result is the number of records needed, not the number written: 2 even for a buffer of
    // one. With room for both, the second record describes the cut from 3 to 5 as start 3 and
    // length 2.
    EXPECT_EQ(joined->inputList(records, 1), 2);
    EXPECT_DOUBLE_EQ(records[0].trimLength, 0.0) << "a short buffer gets nothing";
    EXPECT_EQ(joined->inputList(records, 2), 2);
    EXPECT_DOUBLE_EQ(records[1].trimStart, 3.0);
    EXPECT_DOUBLE_EQ(records[1].trimLength, 2.0);

    // The run list holds the merged clip and each separate segment.
    QList<QModelIndex> list;
    double total = 0;
    ASSERT_TRUE(model.createConvertItemList(list, total, nullptr, TestEnv::newDir("trim-run-list")));
    QList<Item*> listed;
    for (const QModelIndex& index : list)
        listed << model.itemByModelIndex(index);
    EXPECT_TRUE(listed.contains(joined));
    EXPECT_FALSE(listed.contains(separate));
    EXPECT_TRUE(listed.contains(separate->item(0)));
    EXPECT_TRUE(listed.contains(separate->item(1)));
    EXPECT_FALSE(listed.contains(joined->item(0)));
}

TEST_F(TrimItemTest, AMergedClipsOutputNameAnswersWhatTheOutputAnswered)
{
    Item* source = addEntry("/m/a.mp4");
    FfTrimItem* clip = addClip(source, true, {{0, 2}, {3, 5}});
    // The item's data() takes the column key, while itemIndex() takes a column of the model, so
    // the key has to be translated first.
    const int column = model.keyColumn(Item::ffvideo_column_output);
    const QModelIndex cell = model.itemIndex(clip, column);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(cell, "trip", Qt::EditRole));
    EXPECT_EQ(clip->data(Item::ffvideo_column_output, Qt::EditRole).toString(), "trip");
    bool announced = false;
    // A rename may send several dataChanged signals; it is enough that one of them begins at the
    // edited cell.
    for (const QList<QVariant>& args : changed)
        announced = announced || args.at(0).toModelIndex() == cell;
    EXPECT_TRUE(announced);
    EXPECT_FALSE(model.setData(cell, "", Qt::EditRole)) << "an empty name is refused";
    EXPECT_EQ(clip->data(Item::ffvideo_column_output, Qt::EditRole).toString(), "trip");
}

// An edit is accepted only when the clip is merged and the flags hold CI_FLAG_3D without
// CI_FLAG_EFFECT. It then reaches the clip's source input and both segments.
TEST_F(TrimItemTest, ThreeDSettingsGoToEverySegmentOfAMergedClipOnly)
{
    Item* source = addEntry("/m/a.mp4");
    FfTrimItem* joined = addClip(source, true, {{0, 2}, {3, 5}});
    FfTrimItem* separate = addClip(source, false, {{0, 2}});
    // Works on a copy of the source's record, so the source entry keeps its own settings.
    CIInput edit = *source->input();
    edit.out3D = 3;
    edit.flags = CI_FLAG_3D | CI_FLAG_EFFECT;
    EXPECT_FALSE(joined->updateInputData(&edit, nullptr, nullptr));
    // A refused edit must not have written anything, so out3D is still 0 here.
    EXPECT_EQ(joined->item(0)->input()->out3D, 0);
    edit.flags = CI_FLAG_3D;
    EXPECT_FALSE(separate->updateInputData(&edit, nullptr, nullptr));
    EXPECT_TRUE(joined->updateInputData(&edit, nullptr, nullptr));
    EXPECT_EQ(joined->sourceInput()->out3D, 3);
    EXPECT_EQ(joined->item(0)->input()->out3D, 3);
    EXPECT_EQ(joined->item(1)->input()->out3D, 3);
}

// The replacement clip gets segments from two places. One initialised from the clip takes over its
// 3D type, 2, while one initialised from the source entry starts with 0.
TEST_F(TrimItemTest, SegmentsAddedWhileEditingKeepTheClipsThreeDType)
{
    Item* source = addEntry("/m/a.mp4");
    FfTrimItem* old = appendClip(&model, source, true, {{0, 2}}, profile3D);
    // This value comes from profile3D. The test needs it to differ from the 0 of a plain segment,
    // so it stops here otherwise.
    ASSERT_EQ(old->sourceInput()->out3D, 2);

    auto* fresh = new FfTrimItem(&model, &model);
    ASSERT_TRUE(fresh->initByTrimItem(old, true, true, profile));
    auto* kept = new FfTrimMediaItem(&model, fresh);
    ASSERT_TRUE(kept->initByTrimItem(fresh, 1, 2, profile));
    EXPECT_EQ(kept->input()->out3D, 2);
    auto* plain = new FfTrimMediaItem(&model, fresh);
    ASSERT_TRUE(plain->initByMediaItem(source, 1, 2, profile));
    EXPECT_EQ(plain->input()->out3D, 0);
    fresh->appendItem(kept);
    fresh->appendItem(plain);
    EXPECT_EQ(fresh->name(), old->name());
    // fresh was initialised with the plain profile as argument while old was made with profile3D,
    // so equal indexes show that the old clip's output won.
    EXPECT_EQ(fresh->profileIndex(), old->profileIndex()) << "the merged output was copied";
    // fresh was never handed to the model as a row, so the test deletes it itself.
    delete fresh;
}

// The refused calls come first, because the accepted one deletes the old clip and the clip pointer
// must not be used after that. The replacement already has its segment when it is handed over.
TEST_F(TrimItemTest, AnEditedClipTakesTheOldRowAndTheOldClipIsDeleted)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Item* a = addEntry("/m/a.mp4");
    FfTrimItem* clip = addClip(a, false, {{0, 2}, {3, 5}});
    Item* b = addEntry("/m/b.mp4");
    QPointer<FfTrimItem> old(clip);

    auto* edited = new FfTrimItem(&model, &model);
    ASSERT_TRUE(edited->initByTrimItem(clip, true, false, profile));
    auto* segment = new FfTrimMediaItem(&model, edited);
    ASSERT_TRUE(segment->initByTrimItem(edited, 4, 6, profile));
    edited->appendItem(segment);

    EXPECT_FALSE(model.editTrimItem(b, edited)) << "a file is no clip";
    EXPECT_FALSE(model.editTrimItem(clip, b)) << "a file cannot replace a clip";
    EXPECT_TRUE(model.editTrimItem(clip->item(1), edited)) << "a segment stands for its clip";
    EXPECT_TRUE(old.isNull());
    // The old clip stood between a and b in row 1. The edited one must stand there too, with the
    // row count still 3.
    EXPECT_EQ(model.rootItem()->item(1), edited);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(static_cast<FfTrimMediaItem*>(edited->item(0))->name(), "a-Segment 1");
    // Null and an item that is not a clip are both refused.
    EXPECT_FALSE(model.appendTrimItem(nullptr));
    EXPECT_FALSE(model.appendTrimItem(b));
}

// outputCount(true) counts ticked outputs only, so a merged clip goes from 0 to 1 with its single
// output. A clip of separate segments takes its state from them: one of two ticked gives
// PartiallyChecked.
TEST_F(TrimItemTest, AMergedClipIsTickedThroughItsOutput)
{
    Item* source = addEntry("/m/a.mp4");
    FfTrimItem* joined = addClip(source, true, {{0, 2}, {3, 5}});
    FfTrimItem* separate = addClip(source, false, {{0, 2}, {3, 5}});

    model.uncheckAll();
    EXPECT_EQ(joined->checkState(), Qt::Unchecked);
    EXPECT_EQ(joined->outputCount(true), 0);
    EXPECT_EQ(separate->item(0)->checkState(), Qt::Unchecked);
    separate->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(separate->checkState(), Qt::PartiallyChecked);
    model.checkAll();
    EXPECT_EQ(joined->outputCount(true), 1);
    EXPECT_EQ(separate->checkState(), Qt::Checked);
}

// The folder and the last extension are dropped, so holiday.tar.mp4 keeps its .tar. The apple:
// prefix goes in either case of letters when a slash follows; without a slash it stays part of the
// name, as in apple:noslash.
TEST_F(TrimItemTest, OutputNamesOfAppleAddressesAndFiles)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"/m/holiday.mp4", "holiday"},          {"/m/holiday.tar.mp4", "holiday.tar"},
        {"apple:/lib/trip.m4v", "trip"},        {"APPLE:/lib/trip", "trip"},
        {"apple:noslash.mov", "apple:noslash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FfTrimMediaItem::buildOutputName(c.first), c.second) << c.first.toStdString();
}

} // namespace
