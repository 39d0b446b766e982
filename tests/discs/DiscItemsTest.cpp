/*
 * Builds DVD and Blu-ray trees by hand, without reading a disc, and checks their sorting, naming,
 * rows, ticks and column data. The entry helper makes a title, chapter, playlist or stream file
 * from a made-up address and length, and the test then appends it to its parent. An entry's name
 * comes from its address: udvd:/d//3 gives Title_3, udvd:/d//3:2 gives chapter 3_2, ubd: gives a
 * playlist and ubf: an m2ts file.
 */
#include "DiscTestSupport.h"
#include "FfBDItem.h"
#include "FfBDMediaItem.h"
#include "FfDVDChapterItem.h"
#include "FfDVDChapterItemContainer.h"
#include "FfDVDItem.h"
#include "FfDVDTitleItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DiscItems : public testing::Test
{
protected:
    DiscItems() : model(&catalogue) { profile = catalogue.add(TestCatalogue::Spec()); }

    // Gives the item its parent but does not append it. The check is EXPECT_TRUE because gtest's
    // ASSERT macros return without a value and so cannot stand in a function that returns a
    // pointer; after a failed init the item is still returned.
    template <typename Item>
    Item* entry(FfVideoModelItem* parent, const QString& prefix, const QString& address, double seconds)
    {
        InfoSpec spec;
        spec.duration = seconds;
        auto info = makeInfo(spec);
        auto* item = new Item(&model, parent);
        item->setParentItem(parent);
        EXPECT_TRUE(item->initFromFileInfo(prefix, address, profile, info.get(), QImage(), false));
        return item;
    }

    // The model is built from the catalogue's address, so catalogue stays declared above it: it is
    // built first and destroyed last.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex profile;
};

} // namespace

TEST_F(DiscItems, TitlesSortLongestFirstOrByNumberKeepingEqualOnesInOrder)
{
    FfDVDItem dvd(&model);
    dvd.setName("MOVIE");
    // Titles 1 and 3 are equally long at 2700 s and 1 is appended first, so by length the order is
    // 1, 3, then 2 with 600 s and 10 with 5 s.
    const struct
    {
        int id;
        double seconds;
    } titles[] = {{2, 600}, {1, 2700}, {3, 2700}, {10, 5}};
    for (const auto& t : titles)
        dvd.appendItem(entry<FfDVDTitleItem>(&dvd, "MOVIE", QString("udvd:/d//%1").arg(t.id), t.seconds));
    dvd.sortByTimeLength();
    EXPECT_EQ(DiscTestSupport::rowNames(&dvd), QStringList({"Title_1", "Title_3", "Title_2", "Title_10"}));
    // The ids are compared as numbers: as text, Title_10 would land before Title_2.
    dvd.sortByTitleId();
    EXPECT_EQ(DiscTestSupport::rowNames(&dvd), QStringList({"Title_1", "Title_2", "Title_3", "Title_10"}));
    // An item must not come before itself: the standard sort algorithms need a strict ordering,
    // and a comparison that is true for equal items breaks them.
    EXPECT_FALSE(FfDVDItem::CompareTimeLength(dvd.item(0), dvd.item(0)));
    EXPECT_FALSE(FfDVDItem::CompareTitle(dvd.item(0), dvd.item(0)));
}

TEST_F(DiscItems, OutputsAreNamedAfterTheDiscAndTheEntry)
{
    FfDVDItem dvd(&model);
    auto* title = entry<FfDVDTitleItem>(&dvd, "MOVIE", "udvd:/d//3", 60);
    dvd.appendItem(title);
    EXPECT_EQ(title->outputItem(0)->outputName(), "MOVIE_Title_3");
    auto* chapter = entry<FfDVDChapterItem>(&dvd, "MOVIE", "udvd:/d//3:2", 6);
    static_cast<FfVideoModelItemContainer*>(title->createChapterContainer())->appendItem(chapter);
    EXPECT_EQ(chapter->outputItem(0)->outputName(), "MOVIE_Chapter_3_2");
    // With an empty disc name the output name gets no leading underscore.
    auto* bare = entry<FfDVDTitleItem>(&dvd, "", "udvd:/d//1", 60);
    dvd.appendItem(bare);
    EXPECT_EQ(bare->outputItem(0)->outputName(), "Title_1");

    FfBDItem bd(&model);
    auto* playlist = entry<FfBDMediaItem>(&bd, "MOVIE", "ubd:/bd/MOVIE/800", 62);
    bd.appendItem(playlist);
    EXPECT_EQ(playlist->name(), "Playlist_800");
    EXPECT_EQ(playlist->outputItem(0)->outputName(), "MOVIE_Playlist_800");
    auto* file = entry<FfBDMediaItem>(&bd, "MOVIE", "ubf:/bd/MOVIE/12", 31);
    bd.appendItem(file);
    EXPECT_EQ(file->name(), "m2ts_12");
}

TEST_F(DiscItems, ATitlesRowsAreItsOutputsThenItsChapters)
{
    FfDVDItem dvd(&model);
    auto* title = entry<FfDVDTitleItem>(&dvd, "MOVIE", "udvd:/d//1", 60);
    dvd.appendItem(title);
    // A title with just its first output has no rows; the outputs get a row of their own once a
    // second one is added.
    EXPECT_EQ(title->itemCount(), 0);
    EXPECT_EQ(title->getChapterContainer(), nullptr);
    FfVideoModelItem* chapters = title->createChapterContainer();
    EXPECT_EQ(title->createChapterContainer(), chapters);
    EXPECT_EQ(title->itemCount(), 1);
    EXPECT_EQ(title->item(0), chapters);
    EXPECT_EQ(title->itemIndex(chapters), 0);
    // The outputs row goes in front and moves the chapters from row 0 to row 1, so a row number
    // kept from before is stale.
    ASSERT_TRUE(title->addOutput());
    EXPECT_EQ(title->itemCount(), 2);
    EXPECT_EQ(title->item(0), title->outputContainer());
    EXPECT_EQ(title->item(1), chapters);
    EXPECT_EQ(title->itemIndex(chapters), 1);
    EXPECT_EQ(title->item(-1), nullptr);
    EXPECT_EQ(title->item(2), nullptr);
    EXPECT_EQ(title->itemIndex(nullptr), -1);

    // The outputs container is refused here. Removing the chapters detaches them without deleting
    // them, so the test has to delete them itself.
    EXPECT_FALSE(title->removeChapterContainer(title->outputContainer()));
    ASSERT_TRUE(title->removeChapterContainer(chapters));
    EXPECT_EQ(title->itemCount(), 1);
    delete chapters;
}

TEST_F(DiscItems, ATitlesTickFollowsItsChaptersAndNotItsOutputs)
{
    FfDVDItem dvd(&model);
    auto* title = entry<FfDVDTitleItem>(&dvd, "MOVIE", "udvd:/d//2", 60);
    dvd.appendItem(title);
    auto* chapters = static_cast<FfVideoModelItemContainer*>(title->createChapterContainer());
    auto* first = entry<FfDVDChapterItem>(&dvd, "MOVIE", "udvd:/d//2:1", 5);
    auto* second = entry<FfDVDChapterItem>(&dvd, "MOVIE", "udvd:/d//2:2", 5);
    chapters->appendItem(first);
    chapters->appendItem(second);
    ASSERT_TRUE(title->addOutput());

    // item(1) is the output just added. Unticking it leaves title and disc fully ticked, since a
    // title with chapters takes its state from them.
    title->outputContainer()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(title->checkState(), Qt::Checked);
    EXPECT_EQ(dvd.checkState(), Qt::Checked);

    // One of two chapters off makes title and disc partly ticked. With both off the title is
    // unticked, and its first output follows.
    first->setCheckState(Qt::Unchecked);
    EXPECT_EQ(title->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dvd.checkState(), Qt::PartiallyChecked);
    second->setCheckState(Qt::Unchecked);
    EXPECT_EQ(title->checkState(), Qt::Unchecked);
    EXPECT_EQ(title->outputContainer()->item(0)->checkState(), Qt::Unchecked);

    dvd.setCheckState(Qt::Checked);
    EXPECT_EQ(first->checkState(), Qt::Checked);
    EXPECT_EQ(second->checkState(), Qt::Checked);
}

TEST_F(DiscItems, DiscNodesShowNameAndPathAndTheChaptersRowOnlyItsName)
{
    const QString name = FfVideoModelItem::ffvideo_column_name;
    const QString duration = FfVideoModelItem::ffvideo_column_duration;
    FfDVDItem dvd(&model);
    dvd.setName("MOVIE");
    dvd.setDvdPath("/media/MOVIE");
    FfBDItem bd(&model);
    bd.setName("FILM");
    bd.setBdPath("/media/FILM");
    const struct
    {
        FfVideoModelItemContainer* node;
        const char* shown;
        const char* tip;
    } nodes[] = {{&dvd, "MOVIE", "/media/MOVIE"}, {&bd, "FILM", "/media/FILM"}};
    for (const auto& n : nodes) {
        EXPECT_EQ(n.node->data(name, Qt::DisplayRole).toString(), n.shown);
        EXPECT_EQ(n.node->data(name, Qt::ToolTipRole).toString(), n.tip);
        EXPECT_EQ(n.node->data(name, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_FALSE(n.node->data(duration, Qt::DisplayRole).isValid());
        // Disc nodes can be ticked in the name column, but their flags hold neither ItemIsEnabled
        // nor ItemIsSelectable.
        EXPECT_EQ(n.node->flags(name), Qt::ItemIsUserCheckable | Qt::ItemIsTristate);
        EXPECT_EQ(n.node->flags(duration), Qt::NoItemFlags);
        EXPECT_FALSE(n.node->setData(duration, int(Qt::Unchecked), Qt::CheckStateRole));
        EXPECT_FALSE(n.node->setData(name, "x", Qt::EditRole));
    }

    FfDVDChapterItemContainer chapters(&model);
    auto* chapter = entry<FfDVDChapterItem>(&chapters, "MOVIE", "udvd:/d//2:1", 5);
    chapters.appendItem(chapter);
    EXPECT_EQ(chapters.data(name, Qt::DisplayRole).toString(), "Chapters");
    EXPECT_FALSE(chapters.data(name, Qt::CheckStateRole).isValid());
    EXPECT_EQ(chapters.flags(name), Qt::NoItemFlags);
    // The row shows no tick of its own, yet a check state set on it is accepted and passed on to
    // the chapters.
    EXPECT_TRUE(chapters.setData(name, int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_EQ(chapter->checkState(), Qt::Unchecked);
}

TEST_F(DiscItems, StreamFilesSortByNumberAndPlaylistsByLength)
{
    FfBDItem bd(&model);
    bd.appendItem(entry<FfBDMediaItem>(&bd, "M", "ubf:/bd/M/13", 31));
    bd.appendItem(entry<FfBDMediaItem>(&bd, "M", "ubf:/bd/M/2", 62));
    bd.appendItem(entry<FfBDMediaItem>(&bd, "M", "ubf:/bd/M/12", 31));
    bd.sortBDByTitleId();
    EXPECT_EQ(DiscTestSupport::rowNames(&bd), QStringList({"m2ts_2", "m2ts_12", "m2ts_13"}));
    // Length puts 2 first with 62 s. 12 and 13 both last 31 s and keep the order the number sort
    // left; sorted straight after appending, 13 would stay ahead of 12.
    bd.sortBDByTimeLength();
    EXPECT_EQ(DiscTestSupport::rowNames(&bd), QStringList({"m2ts_2", "m2ts_12", "m2ts_13"}));
    EXPECT_FALSE(FfBDItem::CompareBDTimeLength(bd.item(1), bd.item(2)));
    EXPECT_FALSE(FfBDItem::CompareBDTitle(bd.item(1), bd.item(1)));
}
