/*
 * Runs the form's edit commands with scripted editors in place of the real dialogs, and checks
 * which editor opens, on which page and row, and what the form does with its outcome. A test opens
 * a form for one of two products, adds and selects an entry, fills in the shared script and calls
 * a command. The script carries data both ways: it tells the editor what to return and records how
 * it was opened. It must therefore be set up before the command runs and reset or cleared where
 * earlier records would mix in. Results are read from the script, the model, the preview player
 * and the view's scroll position.
 */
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
#include "ScriptedEditors.h"
#include "ff_records.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Command = void (FfVideoForm::*)();

// A list form on the installation's catalogue whose editors are scripted.
class EditorCommands : public testing::Test
{
protected:
    // Opens no form yet, because each test first chooses the product.
    EditorCommands() { profile = ListTestSupport::loadCatalogue(&catalogue); }

    // The product decides at construction which editors the commands open.
    void open(bool corvane)
    {
        ListTestSupport::setProductParameters(
            {{"enableVideoInput", "1"}, {"corvaneProduct", corvane ? "1" : "0"}});
        // The panel keeps the entry it shows: it goes with the list it came from.
        form.reset();
        player = std::make_unique<FfVideoPlayer>();
        form = std::make_unique<FfVideoForm>();
        form->setFfVideoPlayer(player.get());
        form->ffVideoModel()->setProfileModel(&catalogue);
        // The factory gets the address of the fixture's script, so values assigned to the script
        // later still reach the editors of this form.
        form->setEditorFactory(std::make_unique<ScriptedEditorFactory>(&script));
        form->resize(700, 400);
        form->show();
        QApplication::processEvents();
    }
    FfVideoModel* model() const { return form->ffVideoModel(); }

    // Entries long enough to be cut, on a real clip the preview can show.
    FfVideoItem* addEntry()
    {
        InfoSpec spec;
        spec.duration = 3.0;
        // Goes round three clips by row count: the entry added to a list of four rows takes clip
        // 1, since 4 % 3 is 1.
        return appendEntry(model(), ListTestSupport::clips().value(model()->rowCount() % 3), profile, spec);
    }
    // More entries than the view shows at once.
    FfVideoView* longList()
    {
        for (int i = 0; i < 24; ++i)
            addEntry();
        // Lets the view lay out the new rows, so that its scroll range is right when a test reads
        // it.
        QApplication::processEvents();
        return form->ffVideoView();
    }
    // Goes through the view's own method for the current row, since the commands work on the
    // form's current entry.
    void select(FfVideoModelItem* item) { form->ffVideoView()->setCurrentItem(model()->itemIndex(item, 0)); }

    FfProfileModel catalogue;
    QModelIndex profile;
    // Declared before the form and so destroyed after it, because the form's editor factory points
    // to it.
    EditorScript script;
    std::unique_ptr<FfVideoPlayer> player;
    std::unique_ptr<FfVideoForm> form;
};

} // namespace

TEST_F(EditorCommands, EachCommandOpensTheEditorItsProductUses)
{
    struct Case
    {
        bool corvane;
        Command command;
        const char* opened;
    };
    // The number is the page an editor opens on; the segment editor has none. The products differ
    // in edit, effect, crop and trim, while 3D, watermark and audio open the same advanced page in
    // both.
    const Case cases[] = {
        {true, &FfVideoForm::onActEdit, "advanced 1"},
        {true, &FfVideoForm::onActEffect, "advanced 3"},
        {true, &FfVideoForm::onActCrop, "advanced 2"},
        {true, &FfVideoForm::onActTrim, "segment"},
        {true, &FfVideoForm::onAct3D, "advanced 1"},
        {true, &FfVideoForm::onActWatermark, "advanced 4"},
        {true, &FfVideoForm::onActAudio, "advanced 5"},
        {false, &FfVideoForm::onActEdit, "basic 0"},
        {false, &FfVideoForm::onActEffect, "basic 0"},
        {false, &FfVideoForm::onActCrop, "basic 2"},
        {false, &FfVideoForm::onActTrim, "basic 1"},
        {false, &FfVideoForm::onAct3D, "advanced 1"},
        {false, &FfVideoForm::onActWatermark, "advanced 4"},
        {false, &FfVideoForm::onActAudio, "advanced 5"},
    };
    for (const Case& c : cases) {
        // The form remembers the page of the last edit, so a case on a used form could open on
        // another page than expected.
        open(c.corvane);
        FfVideoItem* entry = addEntry();
        select(entry);
        script = EditorScript();
        (form.get()->*c.command)();
        EXPECT_EQ(script.opened, QStringList(c.opened)) << c.corvane << " " << c.opened;
        EXPECT_EQ(script.openedOn, model()->itemIndex(entry, 0)) << c.opened;
    }
}

// The steps share one form, and what an Edit opens depends on the Edits before it.
TEST_F(EditorCommands, EditReopensThePageTheLastEditLeft)
{
    open(true);
    select(addEntry());
    // The first Edit opens page 1 and leaves 4, so the second opens 4. That one ends on 0, which
    // leaves the remembered page alone, so the third opens 4 again and leaves 2. Watermark, 3D and
    // audio open their own pages and do not touch the memory: the next Edit opens 2, although
    // audio was left on 5.
    const struct
    {
        Command command;
        // The page the scripted editor reports as shown when it closes.
        int shownAfter;
        const char* opened;
    } steps[] = {
        {&FfVideoForm::onActEdit, 4, "advanced 1"}, {&FfVideoForm::onActEdit, 0, "advanced 4"},
        {&FfVideoForm::onActEdit, 2, "advanced 4"}, {&FfVideoForm::onActWatermark, 4, "advanced 4"},
        {&FfVideoForm::onAct3D, 1, "advanced 1"},   {&FfVideoForm::onActAudio, 5, "advanced 5"},
        {&FfVideoForm::onActEdit, 3, "advanced 2"}, {&FfVideoForm::onActEdit, 0, "advanced 3"},
    };
    int step = 0;
    for (const auto& s : steps) {
        script.opened.clear();
        script.shownPage = s.shownAfter;
        (form.get()->*s.command)();
        EXPECT_EQ(script.opened, QStringList(s.opened)) << "step " << step++;
    }
}

TEST_F(EditorCommands, ThePreviewVolumeGoesToTheEditorAndComesBackChanged)
{
    // One case for each kind of editor: advanced, segment and basic.
    const struct
    {
        bool corvane;
        Command command;
    } cases[] = {
        {true, &FfVideoForm::onActEdit}, {true, &FfVideoForm::onActTrim}, {false, &FfVideoForm::onActEdit}};
    for (const auto& c : cases) {
        open(c.corvane);
        select(addEntry());
        // Muted at level 37: the editor must receive both the switch and the level.
        player->setPreviewVolume(false, 37);
        script = EditorScript();
        // Both values differ from those sent in, so finding them in the player shows that they
        // came back from the editor.
        script.volumeOnOut = true;
        script.volumeOut = 64;
        (form.get()->*c.command)();
        ASSERT_EQ(script.opened.size(), 1);
        EXPECT_FALSE(script.volumeOnIn) << script.opened[0].toStdString();
        EXPECT_EQ(script.volumeIn, 37) << script.opened[0].toStdString();
        int volume = 0;
        // The return value says whether sound is on, and the level is written to the argument.
        EXPECT_TRUE(player->previewVolume(volume)) << script.opened[0].toStdString();
        EXPECT_EQ(volume, 64) << script.opened[0].toStdString();

        // Muted inside the editor: muted afterwards.
        script.volumeOnOut = false;
        // The level must come back even when the sound is off, so that it is not lost by muting.
        script.volumeOut = 20;
        (form.get()->*c.command)();
        EXPECT_FALSE(player->previewVolume(volume));
        EXPECT_EQ(volume, 20);
    }
}

TEST_F(EditorCommands, WithoutAnEditorOrAnEntryNothingOpensAndNothingChanges)
{
    open(true);
    FfVideoItem* entry = addEntry();
    select(entry);
    // The factory now has no editor to give. The result is set to accepted all the same, so a
    // command that went on without an editor would show in the list or the volume.
    script.available = false;
    script.result = QDialog::Accepted;
    player->setPreviewVolume(true, 55);
    for (Command command : {&FfVideoForm::onActEdit, &FfVideoForm::onActTrim, &FfVideoForm::onAct3D})
        (form.get()->*command)();
    EXPECT_EQ(model()->rowCount(), 1);
    EXPECT_EQ(form->currentModelItem(), entry);
    int volume = 0;
    EXPECT_TRUE(player->previewVolume(volume));
    EXPECT_EQ(volume, 55);

    // No entry selected: the advanced editor decides about the invalid index,
    // the others do not open.
    script.available = true;
    // Current row and selection are separate states in an item view, so both are cleared, and the
    // assertion below confirms that no entry is left.
    form->ffVideoView()->selectItem(QModelIndex());
    form->ffVideoView()->selectionModel()->clearSelection();
    ASSERT_FALSE(form->currentItem().isValid());
    form->onActTrim();
    form->onAct3D();
    // One record for two commands: trim stopped before opening, while 3D opened its editor with
    // the invalid index.
    EXPECT_EQ(script.opened, QStringList("advanced 1"));
    EXPECT_FALSE(script.openedOn.isValid());
    open(false);
    addEntry();
    form->ffVideoView()->selectionModel()->clearSelection();
    script.opened.clear();
    form->onActEdit();
    form->onActTrim();
    EXPECT_TRUE(script.opened.isEmpty());
}

TEST_F(EditorCommands, TheBasicEditorsSettingsReachTheEntryOnlyWhenAccepted)
{
    // With applyToAll the second entry gets the 42 as well, yet one notice is still expected and
    // not one for each entry. After a rejection nothing is written, even with applyToAll set.
    const struct
    {
        int result;
        bool applyToAll;
        double editedBrightness, otherBrightness;
        int notices;
    } cases[] = {
        {QDialog::Accepted, false, 42.0, 0.0, 1},
        {QDialog::Accepted, true, 42.0, 42.0, 1},
        {QDialog::Rejected, true, 0.0, 0.0, 0},
    };
    for (const auto& c : cases) {
        open(false);
        FfVideoItem* edited = addEntry();
        FfVideoItem* other = addEntry();
        // Both start from a known 0, so a 42 found later can only come from the command.
        edited->input()->effect.brightness = 0.0;
        other->input()->effect.brightness = 0.0;
        select(edited);
        script = EditorScript();
        script.result = c.result;
        script.applyToAll = c.applyToAll;
        FfVideoModel* list = model();
        // Plays the editor storing its settings in the entry it is handed. The list is captured by
        // value because the script outlives this pass of the loop.
        script.writeSettings = [list](const QModelIndex& index) {
            list->itemByModelIndex(index)->input()->effect.brightness = 42.0;
        };
        // The spies are attached after the entries are set up, so they count what the command
        // itself sends out.
        QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
        QSignalSpy editChanged(list, &FfVideoModel::editDataChanged);
        form->onActEffect();
        EXPECT_EQ(script.settingsWritten, c.notices) << c.result << c.applyToAll;
        // The unary plus passes a temporary copy of the number to the macro instead of a reference
        // to the field.
        EXPECT_EQ(+edited->input()->effect.brightness, c.editedBrightness) << c.result << c.applyToAll;
        EXPECT_EQ(+other->input()->effect.brightness, c.otherBrightness) << c.result << c.applyToAll;
        EXPECT_EQ(editChanged.count(), c.notices);
        if (c.notices) {
            ASSERT_FALSE(changed.isEmpty());
            // The first argument of the signal is the index of the changed row, which must be the
            // edited entry even if others were changed too.
            EXPECT_EQ(changed.first().first().value<QModelIndex>(), list->itemIndex(edited, 0));
            EXPECT_EQ(editChanged.first().first().value<QModelIndex>(), list->itemIndex(edited, 0));
        } else {
            EXPECT_TRUE(changed.isEmpty());
        }
    }
}

// The command still holds the row it opened on when the editor returns, and must notice that the
// row is gone before it writes to it.
TEST_F(EditorCommands, AnEntryRemovedWhileTheBasicEditorRunsGetsNothing)
{
    open(false);
    FfVideoItem* edited = addEntry();
    addEntry();
    select(edited);
    script.result = QDialog::Accepted;
    script.applyToAll = true;
    FfVideoModel* list = model();
    // Runs while the editor is open and takes the edited entry out of the list. The test does not
    // use that entry afterwards and checks counts instead.
    script.whileOpen = [list, edited] {
        FfVideoModelItem* focus = nullptr;
        list->removeIndex(list->itemIndex(edited, 0), focus);
    };
    form->onActCrop();
    EXPECT_EQ(script.opened, QStringList("basic 2"));
    EXPECT_EQ(script.settingsWritten, 0);
    EXPECT_EQ(list->rowCount(), 1);
}

TEST_F(EditorCommands, TheAdvancedEditorsLastRowBecomesTheListsSelection)
{
    open(true);
    FfVideoItem* first = addEntry();
    FfVideoItem* second = addEntry();
    select(first);
    // Stands for a user who moved on to another row inside the editor; the list has to follow to
    // that row.
    script.lastEdit = model()->itemIndex(second, 0);
    form->onActEffect();
    EXPECT_EQ(form->currentModelItem(), second);

    // An invalid row means there is nothing to follow, so the selection stays on the second entry.
    script.lastEdit = QModelIndex();
    form->onActEffect();
    EXPECT_EQ(form->currentModelItem(), second);
}

namespace {

// One outcome of the segment editor: what it was opened on, how it ended, what it builds, and what
// the list must look like then. The list starts with two rows, a source entry and a clip made from
// it.
struct SegmentCase
{
    const char* name;
    bool openOnClip;
    int result;
    bool modified;
    // The value the builder hands back through its reference argument: whether the built clip
    // should take the place of the opened row.
    bool buildReplacing;
    bool buildAClip; // false: an entry of another kind, which the list refuses
    int rowsAfter;
    bool selectsNewClip;
    bool oldClipStays;
};

} // namespace

TEST_F(EditorCommands, TheSegmentEditorsClipTakesItsPlaceAndItsSegmentIsSelected)
{
    // An accepted new clip gives 2 + 1 = 3 rows, while a replacement keeps 2 and frees the old
    // clip. The last case asks for a replacement although the editor was opened on the source
    // entry, which is no clip, so the list refuses it and stays at 2.
    const SegmentCase cases[] = {
        {"new clip of an entry", false, QDialog::Accepted, true, false, true, 3, true, true},
        {"edited clip replaced", true, QDialog::Accepted, true, true, true, 2, true, false},
        {"unchanged clip kept", true, QDialog::Accepted, false, true, true, 2, false, true},
        {"cancelled", false, QDialog::Rejected, true, false, true, 2, false, true},
        {"refused addition", false, QDialog::Accepted, true, false, false, 2, false, true},
        {"refused replacement", false, QDialog::Accepted, true, true, true, 2, false, true},
    };
    for (const SegmentCase& c : cases) {
        open(true);
        FfVideoItem* source = addEntry();
        // A QPointer turns null when its object is deleted, which shows below whether the old clip
        // survived.
        QPointer<FfTrimItem> clip = appendClip(model(), source, false, {{0.2, 1.0}, {1.2, 2.0}}, profile);
        ASSERT_EQ(model()->rowCount(), 2);
        FfVideoModelItem* target = c.openOnClip ? static_cast<FfVideoModelItem*>(clip) : source;
        select(target);
        script = EditorScript();
        script.result = c.result;
        script.modified = c.modified;
        script.openedClip = c.openOnClip ? clip.data() : nullptr;
        // Segments count from 0, so the second one is expected to be selected.
        script.selectedSegment = 1;
        QPointer<FfVideoModelItem> built;
        FfVideoModel* list = model();
        const QModelIndex catalogueProfile = profile;
        // Builds the result when the editor is asked for it. It uses c and built by reference,
        // which holds because the command that calls it runs within this pass of the loop.
        script.build = [&, list, source](bool& replace) -> FfVideoModelItem* {
            replace = c.buildReplacing;
            // The new clip has three segments and the old one two, so the count tells them apart.
            // The cast gives both branches a common type.
            FfVideoModelItem* made =
                c.buildAClip
                    ? static_cast<FfVideoModelItem*>(makeClip(
                          list, source, true, {{0.5, 1.5}, {1.8, 2.6}, {2.7, 2.9}}, catalogueProfile))
                    : makeEntry(list, ListTestSupport::clips().value(0), catalogueProfile);
            built = made;
            return made;
        };

        // Taken before the command runs, since a replacement deletes the target and its pointer
        // may not be used afterwards.
        const QModelIndex targetIndex = model()->itemIndex(target, 0);
        form->onActTrim();
        ASSERT_EQ(script.opened, QStringList("segment")) << c.name;
        EXPECT_EQ(script.openedOn, targetIndex) << c.name;
        EXPECT_EQ(model()->rowCount(), c.rowsAfter) << c.name;
        EXPECT_EQ(!clip.isNull(), c.oldClipStays) << c.name;
        // The editor is asked for a clip only after an accepted dialog with changes; otherwise
        // nothing may be built.
        const bool asked = c.result == QDialog::Accepted && c.modified;
        EXPECT_EQ(script.clipsBuilt, asked ? 1 : 0) << c.name;
        if (asked) {
            EXPECT_EQ(!built.isNull(), c.selectsNewClip) << c.name << ": a refused clip is freed";
        }

        FfVideoModelItem* selected = form->currentModelItem();
        if (c.selectsNewClip) {
            ASSERT_FALSE(built.isNull()) << c.name;
            EXPECT_EQ(built->itemCount(), 3) << c.name;
            EXPECT_EQ(selected, built->item(1)) << c.name;
            EXPECT_TRUE(form->ffVideoView()->isExpanded(model()->itemIndex(built, 0))) << c.name;
            // Row 1 is where the old clip stood, and row 2 is the end of the list.
            const int row = model()->itemIndex(built, 0).row();
            EXPECT_EQ(row, c.openOnClip ? 1 : 2) << c.name << ": replaced in place, or appended";
        } else if (c.name == std::string("unchanged clip kept")) {
            // Nothing was changed, but the segment picked in the editor still becomes the
            // selection within the old clip.
            EXPECT_EQ(selected, clip->item(1)) << c.name;
        } else {
            EXPECT_EQ(selected, target) << c.name << ": the selection stays";
        }
    }
}

// A user scrolls a long list, clicks a row in its middle and edits it: when
// the editor closes, saved or not, the list stays where it was.
TEST_F(EditorCommands, TheListKeepsItsPlaceWhenAnEditorCloses)
{
    const struct
    {
        const char* name;
        bool corvane;
        Command command;
        int result;
    } cases[] = {
        {"advanced, closed", true, &FfVideoForm::onActEdit, QDialog::Rejected},
        {"advanced, saved", true, &FfVideoForm::onAct3D, QDialog::Accepted},
        {"basic, saved", false, &FfVideoForm::onActEffect, QDialog::Accepted},
        {"basic, cancelled", false, &FfVideoForm::onActCrop, QDialog::Rejected},
        {"segment, cancelled", true, &FfVideoForm::onActTrim, QDialog::Rejected},
    };
    for (const auto& c : cases) {
        open(c.corvane);
        FfVideoView* view = longList();
        QScrollBar* bar = view->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "more rows than fit";
        // Starts halfway down, so a jump in either direction would change the value.
        bar->setValue(bar->maximum() / 2);
        const QPoint middle(view->viewport()->width() / 3, view->viewport()->height() / 2);
        // A real click makes the row current the way a user does, with whatever scrolling the view
        // adds to that.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
        FfVideoModelItem* edited = form->currentModelItem();
        ASSERT_NE(edited, nullptr);
        // The first row would not do: a list thrown back to its top must be told apart from one
        // that kept its place.
        ASSERT_GT(model()->itemIndex(edited, 0).row(), 0);
        // Read after the click, because making a row current can itself scroll the view.
        const int value = bar->value();

        script = EditorScript();
        script.result = c.result;
        FfVideoModel* list = model();
        script.writeSettings = [list](const QModelIndex& index) {
            list->itemByModelIndex(index)->input()->effect.brightness = 42.0;
        };
        (form.get()->*c.command)();
        ASSERT_EQ(script.opened.size(), 1) << c.name;
        // Scrolling may be put off until the event loop runs, so pending events are handled before
        // the position is compared.
        QApplication::processEvents();

        EXPECT_EQ(bar->value(), value) << c.name;
        EXPECT_EQ(form->currentModelItem(), edited) << c.name;
        // The same point in the viewport must still hit the same entry, which the scroll value
        // alone would not prove if rows had changed.
        EXPECT_EQ(model()->itemByModelIndex(view->indexAt(middle)), edited)
            << c.name << ": the row stays in place";
    }
}

// The program selects a row far down the list: the entry the user picked in
// the editor's own list, the clip the Clip editor made, the files just added.
// The keys then go on from that row: Down selects the one below it with the
// list where it was, and Space unticks that one, not the row clicked before.
TEST_F(EditorCommands, TheKeysGoOnFromTheRowTheProgramSelected)
{
    // Each action selects a row in its own way and returns its index, which the loop compares with
    // the view's current row.
    const struct
    {
        const char* name;
        // Returns the row it selected.
        std::function<QModelIndex()> act;
    } cases[] = {
        {"the editor's list",
         [this] {
             // Row 20 of 24 lies far below row 1, the row clicked before.
             script.lastEdit = model()->index(20, 0);
             form->onActEdit();
             return script.lastEdit;
         }},
        {"a new clip",
         [this] {
             FfVideoModel* list = model();
             FfVideoModelItem* source = list->itemByModelIndex(list->index(1, 0));
             const QModelIndex catalogueProfile = profile;
             script.result = QDialog::Accepted;
             // The first segment is chosen, so there is a second one below it for the Down key to
             // reach.
             script.selectedSegment = 0;
             script.build = [list, source, catalogueProfile](bool&) -> FfVideoModelItem* {
                 return makeClip(list, source, false, {{0.2, 1.0}, {1.2, 2.0}}, catalogueProfile);
             };
             form->onActTrim();
             // The new clip is appended as the last top-level row, and the selected row is its
             // first child.
             const QModelIndex clip = list->index(list->rowCount() - 1, 0);
             return list->index(0, 0, clip);
         }},
        {"added files",
         [this] {
             addEntry();
             // Called once the entry is in the model; the form then selects the last row.
             form->onFilesAppended();
             return model()->index(model()->rowCount() - 1, 0);
         }},
    };
    for (const auto& c : cases) {
        open(true);
        FfVideoView* view = longList();
        QScrollBar* bar = view->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0) << "more rows than fit";
        const QPoint top(view->viewport()->width() / 3, view->visualRect(model()->index(1, 0)).center().y());
        // The click leaves the view's keyboard position on row 1, the place the keys would go on
        // from if the program's selection did not move it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, top);
        FfVideoModelItem* clicked = model()->itemByModelIndex(model()->index(1, 0));
        ASSERT_EQ(form->currentModelItem(), clicked) << c.name;

        // Must come before the action, which fills in the script for its own case.
        script = EditorScript();
        const QModelIndex picked = c.act();
        QApplication::processEvents();
        const QModelIndex selected = view->currentItem();
        // Items are compared instead of indexes, because two indexes of the same row may differ in
        // column.
        ASSERT_EQ(model()->itemByModelIndex(selected), model()->itemByModelIndex(picked)) << c.name;
        const int value = bar->value();
        ASSERT_GT(value, 0) << c.name << ": the selected row is far down";
        // The last row stays selected on Down.
        const QModelIndex below =
            view->indexBelow(selected).isValid() ? view->indexBelow(selected) : selected;

        QTest::keyClick(view, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(form->currentModelItem(), model()->itemByModelIndex(below))
            << c.name << ": Down goes on from the selected row";
        // Down may scroll further to show the next row, so a larger value is fine; a smaller one
        // would mean the list jumped back up.
        EXPECT_GE(bar->value(), value) << c.name << ": the list stays down there";

        const auto ticked = [](const QModelIndex& row) {
            // The tick is kept in column 0, whichever column the given index points to.
            return row.sibling(row.row(), 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        // Space toggles, so the row must be ticked beforehand for the check after the key to mean
        // anything.
        ASSERT_TRUE(ticked(below)) << c.name;
        QTest::keyClick(view, Qt::Key_Space);
        EXPECT_FALSE(ticked(below)) << c.name << ": Space unticks the selected row";
        EXPECT_TRUE(ticked(model()->index(1, 0))) << c.name << ": the row clicked before keeps its tick";
    }
}
