/*
 * Drives the list form through its commands and its "can be performed" predicates, then compares
 * row order, selection, tick state and message boxes with what each case expects. The fixture
 * loads the catalogue, opens a form on an empty list and hooks the message boxes, so that no box
 * waits for a user. A test then puts entries straight into the model, selects rows through the
 * view's selection model and calls the form's slots. Cases that need other product parameters or a
 * fresh list call open() again, which replaces the form and its player. The box texts live in a
 * global list that the fixture empties for each test.
 */
#include "FfMergedItem.h"
#include "FfProfileModel.h"
#include "FfTrimItem.h"
#include "FfVideoForm.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoPlayer.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "ModelTestSupport.h"
#include "OptionDialog.h"
#include "uxMessageBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Filled by the hook below as "title: text", one string for each box. It is global because the
// hook is a free function without access to the fixture.
QStringList g_formBoxes;

// Records the box, then answers it with OK in place of a user.
void recordFormBox(uxMessageBox* box)
{
    g_formBoxes << box->windowTitle() + ": " + box->labelInfo();
    // The answer is queued, so done() runs from the event loop and not inside the hook. With the
    // box as context object, the call is dropped if the box is destroyed first.
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

// A list form with a preview panel on the installation's catalogue.
class ListCommands : public testing::Test
{
protected:
    ListCommands()
    {
        // This comes before open(), which hands the catalogue to the new model. The index returned
        // is the profile that entries and clips are made with.
        profile = ListTestSupport::loadCatalogue(&catalogue);
        open({});
        g_formBoxes.clear();
        uxMessageBox::setRunHook(recordFormBox);
    }
    // The hook is static state of the box class and outlives the fixture, so it is taken out here;
    // otherwise it would go on answering boxes in later tests.
    ~ListCommands() override { uxMessageBox::setRunHook(nullptr); }

    // Starts over with a new form and player under the given product parameters. The parameters
    // are set before the form is built, so that they are in place for anything it reads while
    // being constructed.
    void open(const QList<QPair<QString, QString>>& product)
    {
        ListTestSupport::setProductParameters(product);
        // The form was given the player as a bare pointer, so the old form goes before the
        // assignment below destroys its player.
        form.reset();
        player = std::make_unique<FfVideoPlayer>();
        form = std::make_unique<FfVideoForm>();
        form->setFfVideoPlayer(player.get());
        form->ffVideoModel()->setProfileModel(&catalogue);
        form->resize(700, 400);
        form->show();
        QApplication::processEvents();
    }
    FfVideoModel* model() const { return form->ffVideoModel(); }
    FfVideoView* view() const { return form->ffVideoView(); }

    // Appends an entry of 3 seconds, long enough for the cuts made in these tests. The tests find
    // it again by its bare name: "/media/a.mp4" is listed as "a".
    FfVideoItem* addEntry(const QString& name, bool video = true, bool audio = true)
    {
        InfoSpec spec;
        spec.duration = 3.0;
        spec.video = video;
        if (!audio)
            spec.audioChannels.clear();
        return appendEntry(model(), "/media/" + name + ".mp4", profile, spec);
    }
    // Joins the given entries through the model and returns the new one, which is taken to be the
    // last top-level row because the model appends it.
    FfVideoModelItem* addMerged(const QList<FfVideoModelItem*>& from)
    {
        QList<QModelIndex> rows;
        for (FfVideoModelItem* item : from)
            rows << model()->itemIndex(item, 0);
        // An ASSERT would return without a value, which a function with a result cannot do, so a
        // failed merge is reported here and the function goes on.
        EXPECT_TRUE(model()->appendMergedItem(rows));
        return model()->itemByModelIndex(model()->index(model()->rowCount() - 1, 0));
    }
    // A DVD as the disc loader shapes it: disc, chapter group, chapters.
    FfVideoModelItem* addDvd()
    {
        auto* dvd = new StandIn(model(), FfVideoModelItem::TypeDVD, "DVD");
        auto* group = new StandIn(model(), FfVideoModelItem::TypeDVDChapterContainer, "Chapters");
        // Counting from 1 gives "Chapter 1" and "Chapter 2", the names the tests look for.
        for (int i = 1; i <= 2; ++i)
            group->appendItem(
                new StandIn(model(), FfVideoModelItem::TypeDVDChapter, QString("Chapter %1").arg(i)));
        // The tree is complete before the model receives the disc, so no row has to be added under
        // an entry already in the list.
        dvd->appendItem(group);
        model()->appendItems({dvd});
        return dvd;
    }
    // Makes the given entries the whole selection; an empty list leaves nothing selected. The old
    // selection must be cleared first because the Select flag adds to what is there. The selection
    // model's current index is not moved by this.
    void select(const QList<FfVideoModelItem*>& items)
    {
        view()->selectionModel()->clearSelection();
        for (FfVideoModelItem* item : items)
            view()->selectionModel()->select(model()->itemIndex(item, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Lists the direct children of an entry from top to bottom. Without a parent the index is
    // invalid, which means the root, so the top-level entries are listed.
    QStringList names(FfVideoModelItem* parent = nullptr) const
    {
        QStringList list;
        const QModelIndex at = parent ? model()->itemIndex(parent, 0) : QModelIndex();
        for (int row = 0; row < model()->rowCount(at); ++row)
            list << model()->itemByModelIndex(model()->index(row, 0, at))->name();
        return list;
    }
    QString currentName() const
    {
        // With no current entry a readable word is returned, so a comparison fails with a message
        // instead of reading through a null pointer.
        FfVideoModelItem* item = form->currentModelItem();
        return item ? item->name() : QString("<none>");
    }

    // Members are destroyed in reverse order: the form goes first, then the player it points to,
    // and the catalogue its model uses after both.
    FfProfileModel catalogue;
    QModelIndex profile;
    std::unique_ptr<FfVideoPlayer> player;
    std::unique_ptr<FfVideoForm> form;
};

// Answers of the eight edit predicates. The tables and the test fill it by position, so a change
// of the field order must be made there as well.
struct Permissions
{
    bool audio, threeD, video, edit, watermark, trim, crop, effect;
};

// Turns the flags into one line, such as "audio 1 3D 0 video 0", so a failed comparison names the
// flag that differs. Each arg() fills the lowest marker left, so the calls must follow the order
// of the text.
std::string describe(const Permissions& p)
{
    return QString("audio %1 3D %2 video %3 edit %4 watermark %5 trim %6 crop %7 effect %8")
        .arg(p.audio)
        .arg(p.threeD)
        .arg(p.video)
        .arg(p.edit)
        .arg(p.watermark)
        .arg(p.trim)
        .arg(p.crop)
        .arg(p.effect)
        .toStdString();
}

} // namespace

// Checks which edit commands are offered for each kind of selection under combinations of the two
// product parameters.
TEST_F(ListCommands, EditPermissionsFollowTheEntryAndTheProduct)
{
    enum Kind
    {
        File,
        AudioFile,
        Merged,
        Clip,
        TwoFiles
    };
    struct Case
    {
        const char* corvane;
        const char* audioOnly;
        Kind kind;
        Permissions expected;
    };
    // Audio-only output takes video, watermark and crop from a file, and also effect when
    // corvaneProduct is "1". An entry without video gives the same answers for either output
    // setting. A merged entry keeps 3D and edit, a clip keeps trim only with corvaneProduct "1",
    // and two selected files allow none of the eight.
    const Case cases[] = {
        {"1", "0", File, {true, true, true, true, true, true, true, true}},
        {"1", "1", File, {true, true, false, true, false, true, false, false}},
        {"0", "0", File, {true, true, true, true, true, true, true, true}},
        {"0", "1", File, {true, true, false, true, false, true, false, true}},
        {"1", "0", AudioFile, {true, false, false, true, false, true, false, false}},
        {"1", "1", AudioFile, {true, false, false, true, false, true, false, false}},
        {"0", "0", AudioFile, {true, false, false, true, false, true, false, true}},
        {"0", "1", AudioFile, {true, false, false, true, false, true, false, true}},
        {"1", "0", Merged, {false, true, false, true, false, false, false, false}},
        {"0", "1", Merged, {false, true, false, true, false, false, false, false}},
        {"1", "0", Clip, {false, false, false, false, false, true, false, false}},
        {"0", "0", Clip, {false, false, false, false, false, false, false, false}},
        {"1", "0", TwoFiles, {false, false, false, false, false, false, false, false}},
        {"0", "0", TwoFiles, {false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        // Each case needs a new form, since the parameters differ and entries of the case before
        // must not stay in the list.
        open({{"corvaneProduct", c.corvane}, {"isOnlyAudioOutput", c.audioOnly}});
        FfVideoItem* file = addEntry("file");
        FfVideoItem* sound = addEntry("sound", false);
        switch (c.kind) {
        case File:
            select({file});
            break;
        case AudioFile:
            select({sound});
            break;
        case Merged:
            select({addMerged({file, sound})});
            break;
        case Clip:
            select({appendClip(model(), file, false, {{0.5, 1.5}}, profile)});
            break;
        case TwoFiles:
            select({file, sound});
            break;
        }
        // Listed in the field order of Permissions, not in the order in which the form might
        // declare them.
        const Permissions got{form->isAudioCanPerformed(),     form->is3DCanPerformed(),
                              form->isVideoCanPerformed(),     form->isEditCanPerformed(),
                              form->isWatermarkCanPerformed(), form->isTrimCanPerformed(),
                              form->isCropCanPerformed(),      form->isEffectCanPerformed()};
        EXPECT_EQ(describe(got), describe(c.expected))
            << "corvane " << c.corvane << " audio-only " << c.audioOnly << " kind " << c.kind;
    }
}

// Walks one list from empty to mixed content and asks the predicates again after each change, so
// the steps build on each other and cannot be reordered.
TEST_F(ListCommands, PredicatesOfAnEmptyAndOfAFullList)
{
    EXPECT_FALSE(form->isCheckAllCanPerformed());
    EXPECT_FALSE(form->isUncheckAllCanPerformed());
    EXPECT_FALSE(form->isClearAllCanPerformed());
    EXPECT_FALSE(form->isRemoveCanPerformed());
    EXPECT_FALSE(form->isMergeCanPerformed());
    EXPECT_FALSE(form->isRenameCanPerformed());
    EXPECT_FALSE(form->isPropertyCanPerformed());

    FfVideoItem* first = addEntry("first");
    FfVideoItem* second = addEntry("second");
    FfVideoModelItem* dvd = addDvd();
    EXPECT_FALSE(form->isCheckAllCanPerformed()) << "everything is ticked";
    EXPECT_TRUE(form->isUncheckAllCanPerformed());
    EXPECT_TRUE(form->isClearAllCanPerformed());

    select({first});
    EXPECT_TRUE(form->isRenameCanPerformed());
    EXPECT_TRUE(form->isPropertyCanPerformed());
    form->onActAddOutput();
    ASSERT_EQ(first->outputCount(false), 2);
    EXPECT_FALSE(form->isRenameCanPerformed()) << "two outputs: rename each row instead";
    // Outputs sit two levels below the entry: item(0) is its first child and item(1) under that is
    // the output just added.
    FfVideoModelItem* secondOutput = first->item(0)->item(1);
    select({secondOutput});
    EXPECT_TRUE(form->isRenameCanPerformed());
    EXPECT_FALSE(form->isPropertyCanPerformed()) << "an output row has no input record";

    // One of the two outputs is now unticked, so there is something to tick again and "check all"
    // must be offered.
    model()->uncheckIndex(model()->itemIndex(secondOutput, 0));
    EXPECT_TRUE(form->isCheckAllCanPerformed()) << "a partly ticked entry";
    form->onActUncheckAll();
    EXPECT_FALSE(form->isUncheckAllCanPerformed());
    EXPECT_TRUE(form->isCheckAllCanPerformed());
    form->onActCheckAll();
    EXPECT_FALSE(form->isCheckAllCanPerformed());

    FfVideoModelItem* chapter = dvd->item(0)->item(0);
    // Both the chapter and its group are selected, and neither may be removed without the disc.
    select({chapter, dvd->item(0)});
    EXPECT_FALSE(form->isRemoveCanPerformed()) << "chapters go only with their disc";
    // Two entries are selected, so it is the disc and not the number of rows that rules out
    // joining.
    select({dvd, second});
    EXPECT_FALSE(form->isMergeCanPerformed()) << "a disc is not joined";
    select({first, second});
    EXPECT_TRUE(form->isMergeCanPerformed());
}

TEST_F(ListCommands, RemoveTakesWhatTheListAllowsAndSelectsTheNextEntry)
{
    struct Case
    {
        const char* name;
        QStringList selected; // entry names; "chapter" is the DVD's first chapter
        QStringList left;
        const char* current;
    };
    // Before each removal the list reads a, b, c, Merge, a-Clip, DVD. The selection goes to the
    // entry after the removed ones: without a and c it is Merge. When the last entry goes, the one
    // before it is taken. A merged entry and a clip stay when a file they were made from is
    // removed.
    const Case cases[] = {
        {"middle file", {"b"}, {"a", "c", "Merge", "a-Clip", "DVD"}, "c"},
        {"merged entry", {"Merge"}, {"a", "b", "c", "a-Clip", "DVD"}, "a-Clip"},
        {"clip", {"a-Clip"}, {"a", "b", "c", "Merge", "DVD"}, "DVD"},
        {"disc", {"DVD"}, {"a", "b", "c", "Merge", "a-Clip"}, "a-Clip"},
        {"chapter only", {"chapter"}, {"a", "b", "c", "Merge", "a-Clip", "DVD"}, "Chapter 1"},
        {"two files and a chapter", {"a", "c", "chapter"}, {"b", "Merge", "a-Clip", "DVD"}, "Merge"},
    };
    for (const Case& c : cases) {
        open({});
        FfVideoItem* a = addEntry("a");
        FfVideoItem* b = addEntry("b");
        addEntry("c");
        addMerged({a, b});
        FfTrimItem* clip = appendClip(model(), a, false, {{0.5, 1.5}}, profile);
        // Gives the clip a known name, by which the cases select it and expect it.
        clip->setName("a-Clip");
        FfVideoModelItem* dvd = addDvd();
        QList<FfVideoModelItem*> chosen;
        for (const QString& name : c.selected) {
            // names() covers top-level rows, so a chapter must be reached through its disc.
            if (name == "chapter") {
                chosen << dvd->item(0)->item(0);
                continue;
            }
            chosen << model()->itemByModelIndex(model()->index(names().indexOf(name), 0));
        }
        select(chosen);
        form->onActRemove();
        EXPECT_EQ(names(), c.left) << c.name;
        EXPECT_EQ(currentName(), c.current) << c.name;
    }
}

// Sends removal through the Delete key and the row button's slot, first for a file, then for a
// chapter, then for the disc.
TEST_F(ListCommands, TheDeleteKeyAndTheRowButtonRemoveTheSelection)
{
    addEntry("a");
    FfVideoItem* b = addEntry("b");
    FfVideoModelItem* dvd = addDvd();
    select({b});
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(names(), QStringList({"a", "DVD"}));
    EXPECT_EQ(currentName(), "DVD");

    // A chapter gets both triggers one after the other, and the disc must keep both chapters.
    select({dvd->item(0)->item(0)});
    form->onViewTriggerCurItemDelete();
    QTest::keyClick(view(), Qt::Key_Delete);
    EXPECT_EQ(names(), QStringList({"a", "DVD"})) << "a chapter stays";
    EXPECT_EQ(names(dvd->item(0)), QStringList({"Chapter 1", "Chapter 2"}));

    select({dvd});
    form->onViewTriggerCurItemDelete();
    EXPECT_EQ(names(), QStringList({"a"}));
    // With the last entry gone, the form goes back to its start page.
    form->onActRemoveAll();
    EXPECT_TRUE(names().isEmpty());
    EXPECT_EQ(form->currentPage(), FfVideoForm::PageGettingStarted);
}

TEST_F(ListCommands, MovesKeepTheEntrySelectedAndItsRowsOpen)
{
    struct Case
    {
        void (FfVideoForm::*command)();
        const char* moved;
        QStringList order;
    };
    // Moves at the edge are included: "a" up and "d" down must leave the order alone and still
    // keep the entry selected.
    const Case cases[] = {
        {&FfVideoForm::onActMoveTop, "c", {"c", "a", "b", "d"}},
        {&FfVideoForm::onActMoveUp, "c", {"a", "c", "b", "d"}},
        {&FfVideoForm::onActMoveDown, "b", {"a", "c", "b", "d"}},
        {&FfVideoForm::onActMoveBottom, "a", {"b", "c", "d", "a"}},
        {&FfVideoForm::onActMoveUp, "a", {"a", "b", "c", "d"}},
        {&FfVideoForm::onActMoveDown, "d", {"a", "b", "c", "d"}},
        {&FfVideoForm::onViewTriggerCurItemMoveUp, "b", {"b", "a", "c", "d"}},
        {&FfVideoForm::onViewTriggerCurItemMoveDown, "c", {"a", "b", "d", "c"}},
        {&FfVideoForm::onViewTriggerCurItemMoveUp, "a", {"a", "b", "c", "d"}},
        {&FfVideoForm::onViewTriggerCurItemMoveDown, "d", {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        open({});
        for (const char* name : {"a", "b", "c", "d"})
            addEntry(name);
        // The entry itself is kept rather than its index, because its row changes with the move.
        FfVideoModelItem* moved = model()->itemByModelIndex(model()->index(names().indexOf(c.moved), 0));
        select({moved});
        (form.get()->*c.command)();
        EXPECT_EQ(names(), c.order) << c.moved;
        EXPECT_EQ(form->currentModelItem(), moved) << c.moved;
        // The moving state must have ended by the time the command returns.
        EXPECT_FALSE(form->isMovingItems());
    }

    // An open clip stays open at its new place; a segment moves within it.
    open({});
    FfVideoItem* source = addEntry("source");
    FfTrimItem* clip = appendClip(model(), source, false, {{0.2, 0.8}, {1.0, 1.5}}, profile);
    // The view keeps the open state for each row, and rows taken out and put back would come back
    // closed, so the command has to preserve it.
    view()->setExpanded(model()->itemIndex(clip, 0), true);
    select({clip});
    form->onActMoveUp();
    EXPECT_EQ(model()->itemIndex(clip, 0).row(), 0);
    EXPECT_TRUE(view()->isExpanded(model()->itemIndex(clip, 0)));
    // For a segment, "top" means first within its clip: the second of two becomes item(0).
    FfVideoModelItem* second = clip->item(1);
    select({second});
    form->onActMoveTop();
    EXPECT_EQ(clip->item(0), second);
    EXPECT_EQ(form->currentModelItem(), second);
}

TEST_F(ListCommands, MergeJoinsTheSelectionOrSaysWhatToSelect)
{
    FfVideoItem* a = addEntry("a");
    FfVideoItem* b = addEntry("b");
    FfVideoModelItem* dvd = addDvd();
    select({a});
    // One file is too few, so a box explains what to select; the hook records it and answers OK.
    form->onActMerge();
    EXPECT_EQ(g_formBoxes, QStringList("Merge: Please select two or more files and click \"Merge\"."));
    // Two entries are selected but one is a disc: a second box appears and the list stays as it
    // was.
    select({a, dvd});
    form->onActMerge();
    EXPECT_EQ(g_formBoxes.size(), 2);
    EXPECT_EQ(names(), QStringList({"a", "b", "DVD"}));

    select({a, b});
    form->onActMerge();
    // Must hold before going on, since the next line reads row 3, where the joined entry was
    // appended after the disc.
    ASSERT_EQ(names(), QStringList({"a", "b", "DVD", "Merge"}));
    FfVideoModelItem* merged = model()->itemByModelIndex(model()->index(3, 0));
    EXPECT_EQ(merged->itemType(), FfVideoModelItem::TypeMerged);
    EXPECT_EQ(form->currentModelItem(), merged);
    EXPECT_TRUE(view()->isExpanded(model()->itemIndex(merged, 0)));
    // Still two boxes: a merge that succeeds shows none.
    EXPECT_EQ(g_formBoxes.size(), 2);
}

TEST_F(ListCommands, RenameOpensTheOutputNameEditorOfTheSelectedRow)
{
    addEntry("a");
    FfVideoItem* b = addEntry("b");
    select({b});
    form->onActRename();
    // An item view parents its in-place editors to the viewport, so a line edit found there is the
    // open name editor.
    const QList<QLineEdit*> editors = view()->viewport()->findChildren<QLineEdit*>();
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors[0]->text(), b->data(FfVideoModelItem::ffvideo_column_output, Qt::EditRole).toString());

    form->onActAddOutput();
    EXPECT_EQ(b->outputCount(false), 2);
    select({});
    form->onActAddOutput();
    EXPECT_EQ(b->outputCount(false), 2) << "nothing selected, nothing added";
}

TEST_F(ListCommands, AccelerationSwitchesAreStoredAsSettings)
{
    // The two switches are set to opposite values, so storing one under the other's setting would
    // show. Going through both values makes at least one pass a real change, whatever was stored
    // before.
    for (bool on : {false, true}) {
        form->onCUDAFlagChanged(on);
        form->onATIFlagChanged(!on);
        EXPECT_EQ(OptionDialog::isCUDAAccelerationEnabled(), on);
        EXPECT_EQ(OptionDialog::isATIAccelerationEnabled(), !on);
    }
}
