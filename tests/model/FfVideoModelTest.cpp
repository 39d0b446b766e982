/*
 * Drives the video list model through Qt's item-model interface and through its own tree calls.
 * The fixture supplies a catalogue with one profile and a model showing the full column set; the
 * tests append entries to it and then compare rows, cells, header texts, flags and signals. An
 * entry with a single output shows that output's values in its own row, while further outputs make
 * a container row appear beneath it, and much of what is checked follows from this switch.
 * Removing an item from the tree leaves its deletion to the caller. The last test runs under a
 * loaded translation and takes it off again.
 */
#include "FfDVDChapterItemContainer.h"
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "FfVideoView.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

#include <array>

namespace {

using Item = FfVideoModelItem;

class FfVideoModelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The profile index must exist before an entry is made, because addEntry() passes it on to
        // makeEntry().
        profile = catalogue.add(TestCatalogue::Spec());
        model.setShownColumns(TestVideoModel::allColumns);
    }

    // Appends a new entry at the first level and returns it for later lookups; the model keeps it
    // from then on. The append is checked with EXPECT because ASSERT macros need a function that
    // returns void.
    FfVideoItem* addEntry(const QString& path)
    {
        FfVideoItem* entry = makeEntry(&model, path, profile);
        EXPECT_TRUE(model.appendItems({entry}));
        return entry;
    }

    // Declared before the model, which is built with its address. Members are destroyed in reverse
    // order, so the catalogue is still there while the model goes.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
};

TEST_F(FfVideoModelTest, TesterAcceptsATreeWhileItChanges)
{
    // In Fatal mode the tester aborts the run at the first signal or index that breaks Qt's model
    // contract. It is attached while the model is still empty, so that the inserts, moves and
    // removals below are all watched.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    FfVideoItem* a = addEntry("/m/a.mp4");
    FfVideoItem* b = addEntry("/m/b.mp4");
    addEntry("/m/c.mp4");
    // An entry starts with one output, so two more give the three rows expected under its
    // container.
    b->addOutput();
    b->addOutput();
    auto* nested = new FfVideoModelItemContainer(&model);
    nested->appendItem(makeEntry(&model, "/m/d.mp4", profile));
    nested->appendItem(makeEntry(&model, "/m/e.mp4", profile));
    ASSERT_TRUE(model.appendItems({nested}));

    // Four first-level rows: a, b, c and the nested container. The two entries inside the
    // container count as its rows, not as rows of the root.
    EXPECT_EQ(model.rowCount(), 4);
    const QModelIndex bIndex = model.itemIndex(b, 0);
    ASSERT_EQ(model.rowCount(bIndex), 1);
    const QModelIndex outputs = model.index(0, 0, bIndex);
    EXPECT_EQ(model.rowCount(outputs), 3);
    EXPECT_EQ(model.parent(outputs), bIndex);

    // Unchecking the middle output first gives checkAll() a mixed state to start from.
    model.uncheckIndex(model.index(1, 0, outputs));
    model.checkAll();
    model.uncheckAll();
    // The move calls return the item's new row: the first of four rows lands on 3, the last of
    // three outputs on 0, and the first nested entry on 1.
    EXPECT_EQ(model.moveBottom(model.itemIndex(a, 0)), 3);
    EXPECT_EQ(model.moveTop(model.index(2, 0, outputs)), 0);
    EXPECT_EQ(model.moveDown(model.index(0, 0, model.itemIndex(nested, 0))), 1);
    auto* container = b->outputContainer();
    // Going from the higher row to the lower keeps the numbers valid: taking out row 2 does not
    // shift row 1. The removed output is no longer the container's, so it is deleted here.
    for (int row : {2, 1}) {
        FfVideoModelItem* output = container->item(row);
        ASSERT_TRUE(container->removeItemWithUpdate(output));
        delete output;
    }
    // With one output left the entry has no visible children, although the container object still
    // holds that output. This last output cannot be removed, which is why the call returns false.
    EXPECT_EQ(model.rowCount(model.itemIndex(b, 0)), 0);
    EXPECT_FALSE(container->removeItemWithUpdate(container->item(0)));
}

TEST_F(FfVideoModelTest, HeaderGivesCaptionsTipsAndAlignment)
{
    const int name = model.keyColumn(Item::ffvideo_column_name);
    const int length = model.keyColumn(Item::ffvideo_column_duration);
    const int trimmed = model.keyColumn(Item::ffvideo_column_trimmed_length);
    const int path = model.keyColumn(Item::ffvideo_column_filepath);
    // The name column has an empty caption on screen, yet its text is still reachable through the
    // tooltip role and headerName().
    EXPECT_EQ(model.headerData(name, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model.headerData(name, Qt::Horizontal, Qt::ToolTipRole).toString(), "File Name");
    EXPECT_EQ(model.headerName(name), "File Name");
    EXPECT_EQ(model.headerData(path, Qt::Horizontal).toString(), "File Path");
    // Qt's alignment flags combined: 0x80 centres vertically, 0x02 aligns right and 0x01 left. The
    // two length columns are therefore right-aligned and the path is left-aligned.
    EXPECT_EQ(model.headerData(length, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x82);
    EXPECT_EQ(model.headerData(trimmed, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x82);
    EXPECT_EQ(model.headerData(path, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), 0x81);
    EXPECT_FALSE(model.headerData(path, Qt::Vertical).isValid());
    // A column outside the shown range gives an invalid variant, and headerName() gives an empty
    // string for it.
    EXPECT_FALSE(model.headerData(99, Qt::Horizontal).isValid());
    EXPECT_EQ(model.headerName(99), QString());
}

TEST_F(FfVideoModelTest, KeysAreFoundByTextNotByAddress)
{
    // The byte array holds the same text at another address, so a lookup that compared pointers
    // would miss it.
    const QByteArray copy("Output Name");
    EXPECT_EQ(model.keyColumn(copy.constData()), 7);
    EXPECT_EQ(model.keyColumn(nullptr), -1);
    EXPECT_EQ(model.keyColumn("Nothing"), -1);
    // Twelve columns are numbered 0 to 11, which makes 12 the first number without a key.
    EXPECT_EQ(model.columnCount(), 12);
    EXPECT_EQ(model.columnKey(12), nullptr);
}

TEST_F(FfVideoModelTest, EntryColumnsFollowTheOutputCount)
{
    FfVideoItem* entry = addEntry("/m/holiday.mov");
    const QModelIndex row = model.itemIndex(entry, 0);
    // Takes the cell from the entry's row by key, so the expectations do not depend on the column
    // order.
    auto cell = [&](const char* key, int role = Qt::DisplayRole) {
        return model.data(row.siblingAtColumn(model.keyColumn(key)), role);
    };
    struct Case
    {
        const char* key;
        int role;
        // An invalid QVariant in this field means that the cell must give no data at all, which
        // differs from an empty string.
        QVariant expected;
    };
    // The entry still has its single output, so profile, status and output name are answered in
    // its own row. The length of 10.5 seconds reads "00:00:10" as text, with the fraction dropped,
    // while the user role keeps 10.5. The output name shows its extension but is edited without
    // it.
    const Case cases[] = {
        {Item::ffvideo_column_name, Qt::DisplayRole, "holiday"},
        {Item::ffvideo_column_name, Qt::ToolTipRole, "/m/holiday.mov"},
        {Item::ffvideo_column_name, Qt::CheckStateRole, int(Qt::Checked)},
        {Item::ffvideo_column_resolution, Qt::DisplayRole, "640*480"},
        {Item::ffvideo_column_duration, Qt::DisplayRole, "00:00:10"},
        {Item::ffvideo_column_duration, Qt::TextAlignmentRole, 0x82},
        {Item::ffvideo_column_trimmed_length, Qt::UserRole, 10.5},
        {Item::ffvideo_column_profile, Qt::DisplayRole, "Phone"},
        {Item::ffvideo_column_status, Qt::DisplayRole, 36},
        {Item::ffvideo_column_output, Qt::DisplayRole, "holiday.mp4"},
        {Item::ffvideo_column_output, Qt::EditRole, "holiday"},
        {Item::ffvideo_column_filepath, Qt::DisplayRole, "/m/holiday.mov"},
        {Item::ffvideo_column_estimated_size, Qt::DisplayRole, QVariant()},
        {Item::ffvideo_column_index, Qt::DisplayRole, QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell(c.key, c.role), c.expected) << c.key << " role " << c.role;
    EXPECT_EQ(model.data(row, Qt::SizeHintRole).toSize(), QSize(0, 40));
    // Column 7 is the output name, the number keyColumn() gives for "Output Name".
    EXPECT_TRUE(model.flags(row.siblingAtColumn(7)) & Qt::ItemIsEditable);

    // From the second output on, profile, output name and status differ per output, so the entry's
    // own cells go empty and its output name can no longer be edited.
    entry->addOutput();
    EXPECT_FALSE(cell(Item::ffvideo_column_profile).isValid());
    EXPECT_FALSE(cell(Item::ffvideo_column_output).isValid());
    EXPECT_FALSE(cell(Item::ffvideo_column_status).isValid());
    EXPECT_FALSE(model.flags(row.siblingAtColumn(7)) & Qt::ItemIsEditable);
    // The outputs are reached through one child, the container, so item(1) is null even though
    // there are two outputs.
    EXPECT_EQ(entry->item(0), entry->outputContainer());
    EXPECT_EQ(entry->item(1), nullptr);
    const QModelIndex container = model.index(0, model.keyColumn(Item::ffvideo_column_name), row);
    EXPECT_EQ(model.data(container).toString(), "Outputs");
    EXPECT_TRUE(model.flags(container) & Qt::ItemIsUserCheckable);
}

TEST_F(FfVideoModelTest, TreeQueriesAnswerForEveryLevel)
{
    FfVideoItem* first = addEntry("/m/a.mp4");
    FfVideoItem* last = addEntry("/m/b.mp4");
    // Without a second output the container would have no row, and the second and third levels
    // could not be queried.
    last->addOutput();
    const QModelIndex lastRow = model.itemIndex(last, 0);
    const QModelIndex container = model.index(0, 0, lastRow);
    const QModelIndex output = model.index(1, 0, container);

    EXPECT_TRUE(model.isItemFirstLevelItem(lastRow));
    EXPECT_TRUE(model.isItemSecondLevelItem(container));
    EXPECT_TRUE(model.isItemFirstChild(model.itemIndex(first, 0)));
    EXPECT_TRUE(model.isItemLastChild(lastRow));
    EXPECT_TRUE(model.isItemLastChild(output));
    // The invalid index stands for the virtual root, as is usual in Qt models, but the root item
    // itself does not count as a valid item below.
    EXPECT_TRUE(model.isItemVirtualRootItem(QModelIndex()));
    EXPECT_TRUE(model.isAncestorItem(last, model.itemByModelIndex(output)));
    // An item counts as its own ancestor, so callers that need a strict ancestor must exclude
    // equality themselves.
    EXPECT_TRUE(model.isAncestorItem(last, last));
    EXPECT_TRUE(model.isDescendantItem(last, model.itemByModelIndex(output)));
    EXPECT_FALSE(model.isDescendantItem(first, model.itemByModelIndex(output)));
    EXPECT_TRUE(model.isIndexValid(output));
    EXPECT_FALSE(model.isItemValid(model.rootItem()));
    EXPECT_FALSE(model.hasDVDItem());
    EXPECT_FALSE(model.hasBDItem());
    EXPECT_EQ(model.getDVDItem(), nullptr);

    ASSERT_TRUE(model.rootItem()->removeItemWithUpdate(first));
    delete first;
    // The pointer is dangling by now. isItemValid() may compare the address with what the tree
    // holds, but must not read through it.
    EXPECT_FALSE(model.isItemValid(first));
    // After the removal the remaining entry is at row 0 and is both first and last, so neither
    // direction has room and both moves return -1.
    EXPECT_EQ(model.moveUp(lastRow.sibling(0, 0)), -1);
    EXPECT_EQ(model.moveDown(model.itemIndex(last, 0)), -1);
}

TEST_F(FfVideoModelTest, CellNoticesOnlyForShownRows)
{
    FfVideoItem* entry = addEntry("/m/a.mp4");
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.itemDataChanged(entry, Item::ffvideo_column_output);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().column(), 7);

    // The key list ends with a null pointer. Showing the name column alone takes the output column
    // away.
    model.setShownColumns(std::array<const char*, 2>{Item::ffvideo_column_name, nullptr}.data());
    changed.clear();
    // Three changes that must stay silent: a column that is not shown, an output that has no row
    // of its own because it is the only one, and an item that was not put into the tree.
    model.itemDataChanged(entry, Item::ffvideo_column_output);
    model.itemDataChanged(entry->outputItem(0), Item::ffvideo_column_name);
    FfVideoItem* loose = makeEntry(&model, "/m/loose.mp4", profile);
    model.itemDataChanged(loose, Item::ffvideo_column_name);
    EXPECT_EQ(changed.count(), 0);
    // The loose entry was not appended, so the test deletes it.
    delete loose;
}

TEST_F(FfVideoModelTest, RootCheckStateHasItsOwnNotice)
{
    FfVideoItem* entry = addEntry("/m/a.mp4");
    QSignalSpy root(&model, &FfVideoModel::virtualRootCheckStateChanged);
    // The entry is the sole first-level item, so unchecking it also changes the state of the root,
    // which is announced once.
    entry->setCheckState(Qt::Unchecked);
    EXPECT_EQ(root.count(), 1);
    EXPECT_TRUE(model.isVirtualRootUnchecked());
    EXPECT_TRUE(model.isAllFirstLevelItemStatus(Qt::Unchecked));
    model.checkAll();
    EXPECT_TRUE(model.isVirtualRootChecked());
    // checkAll() also covers an output that has no row of its own.
    EXPECT_EQ(entry->outputItem(0)->checkState(), Qt::Checked);
}

TEST_F(FfVideoModelTest, DefaultThumbnailsComeFromTheView)
{
    // Without a view there is no source for the default pictures, so they are null.
    EXPECT_TRUE(model.imgThumbVideoImage().isNull());
    FfVideoView view;
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = TestEnv::newDir("model-thumb") + "/thumb.png";
    ASSERT_TRUE(red.save(file));
    view.setThumbAudioImageSmall(file);
    model.setFfVideoView(&view);
    EXPECT_EQ(model.imgThumbAudioImageSmall().size(), QSize(8, 6));
    EXPECT_TRUE(model.imgThumbChapterImage().isNull());
    // A path that cannot be loaded leaves the former 8 by 6 picture in use.
    view.setThumbAudioImageSmall("/no/such.png");
    EXPECT_EQ(model.imgThumbAudioImageSmall().size(), QSize(8, 6));
    QFile::remove(file);
}

} // namespace

TEST_F(FfVideoModelTest, GroupRowsFollowAChangeOfLanguage)
{
    FfMediaOutputItemContainer outputs(&model);
    FfDVDChapterItemContainer chapters(&model);
    const QString name = QLatin1String(Item::ffvideo_column_name);
    // Asks both rows for their text on each call. A caption stored when the container was built
    // would stay English after the switch.
    auto shown = [&] {
        return outputs.data(name, Qt::DisplayRole).toString() + ", " +
               chapters.data(name, Qt::DisplayRole).toString();
    };
    EXPECT_EQ(shown().toStdString(), "Outputs, Chapters");
    {
        QTranslator german;
        // A missing translation file ends the test here, before anything is installed that later
        // tests would see.
        ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
        QCoreApplication::installTranslator(&german);
        EXPECT_EQ(shown().toStdString(), "Ausgaben, Kapitel");
        // Taken off before the translator leaves its scope, so that the last check gets the source
        // texts back.
        QCoreApplication::removeTranslator(&german);
    }
    EXPECT_EQ(shown().toStdString(), "Outputs, Chapters");
}
