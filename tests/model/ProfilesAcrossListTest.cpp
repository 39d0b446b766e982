/*
 * Checks what happens to the entries of a list when a profile is applied to all of them or deleted
 * from the catalogue. Each test builds entries from described sources, calls the model once for
 * the whole list, and then looks at the profile index and settings of each entry or output.
 * Entries that refuse are reported in a dialog, which a run hook reads into g_shown and closes;
 * another hook counts message boxes. Both add to g_shown, so a test that acts repeatedly resets it
 * between rounds.
 */
#include "FfFileCannotConvertDlg.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"
#include "uxMessageBox.h"

#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Item = FfVideoModelItem;

// What the last list of refused entries showed.
struct Shown
{
    QString title;
    QString message;
    QStringList names;
    QStringList reasons;
    // The counters tell one summary dialog for the list from message boxes shown for single
    // entries.
    int dialogs = 0;
    int boxes = 0;
};
Shown g_shown;

// Copies the dialog's texts while its widgets still exist, then accepts it from the event loop.
// Rows are appended, so a second dialog adds to the first. A missing cell becomes an empty string,
// which keeps names and reasons in step.
void readDialog(FfFileCannotConvertDlg* dialog)
{
    ++g_shown.dialogs;
    g_shown.title = dialog->windowTitle();
    if (auto* label = dialog->findChild<QLabel*>("label"))
        g_shown.message = label->text();
    if (auto* table = dialog->findChild<QTableWidget*>()) {
        for (int r = 0; r < table->rowCount(); ++r) {
            g_shown.names << (table->item(r, 0) ? table->item(r, 0)->text() : QString());
            g_shown.reasons << (table->item(r, 1) ? table->item(r, 1)->text() : QString());
        }
    }
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
}

void closeBox(uxMessageBox* box)
{
    ++g_shown.boxes;
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

class ProfilesAcrossListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestCatalogue::Spec phone;
        phone.width = 640;
        phone.height = 480;
        profile = catalogue.add(phone);
        TestCatalogue::Spec tablet;
        tablet.name = "Tablet";
        tablet.width = 1280;
        tablet.height = 720;
        tablet.id = 4;
        tabletProfile = catalogue.add(tablet);
        mp3 = catalogue.add(mp3Spec());
        // Deleting a profile hands its entries the default, so tests that expect a width of 640
        // afterwards rely on this index.
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);
        g_shown = Shown();
        FfFileCannotConvertDlg::setRunHook(readDialog);
        uxMessageBox::setRunHook(closeBox);
    }
    void TearDown() override
    {
        FfFileCannotConvertDlg::setRunHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
    }

    FfVideoItem* add(const QString& path, const QModelIndex& p, const InfoSpec& spec = InfoSpec())
    {
        return appendEntry(&model, path, p, spec);
    }
    static QString extension(FfVideoItem* entry) { return entry->outputItem(0)->formatExt(); }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile, tabletProfile, mp3;
};

TEST_F(ProfilesAcrossListTest, ApplyToAllGivesTheOthersTheEditedEntrysSettings)
{
    FfVideoItem* edited = add("/m/edited.mp4", profile);
    FfVideoItem* other = add("/m/other.mp4", profile);
    FfVideoItem* third = add("/m/third.mp4", profile);
    model.appendMergedItem({model.itemIndex(other, 0), model.itemIndex(third, 0)});
    // The three files take rows 0 to 2, so the merged entry is row 3.
    auto* merged = static_cast<FfMergedItem*>(model.rootItem()->item(3));
    QString why;
    ASSERT_TRUE(edited->setProfileIndex(tabletProfile, nullptr, false, true, why));
    // The record is the entry's own copy of the settings. Changing it to 352 by 288 makes the
    // entry differ from the tablet profile's 1280 by 720, which shows which of the two the others
    // receive.
    COOutput* own = edited->output(0, false);
    own->width = 352;
    own->height = 288;

    model.applyProfile2All(tabletProfile, edited, nullptr);
    EXPECT_EQ(g_shown.dialogs, 0);
    for (Item* item : {static_cast<Item*>(other), static_cast<Item*>(third), static_cast<Item*>(merged)}) {
        EXPECT_EQ(item->profileIndex(), tabletProfile) << item->name().toStdString();
        EXPECT_EQ(item->output(0, false)->width, 352) << item->name().toStdString();
        EXPECT_EQ(item->output(0, false)->height, 288) << item->name().toStdString();
    }
    EXPECT_EQ(own->width, 352) << "the edited entry keeps its own settings";
    EXPECT_EQ(catalogue.profile(tabletProfile)->width, 1280) << "the catalogue's profile is not changed";

    // With no source entry nobody is left out: the entry edited before also loses its 352 and gets
    // the phone profile's 640.
    model.applyProfile2All(profile, nullptr, nullptr);
    EXPECT_EQ(edited->output(0, false)->width, 640) << "without a source the profile's own settings go";
}

TEST_F(ProfilesAcrossListTest, ApplyToAllListsTheEntriesThatRefuse)
{
    // A source without sound has nothing to give an MP3, so this entry alone refuses while those
    // before and after it still change.
    InfoSpec silent;
    silent.audioChannels.clear();
    FfVideoItem* song = add("/m/song.mp4", profile);
    FfVideoItem* quiet = add("/m/quiet.mp4", profile, silent);
    FfVideoItem* other = add("/m/other.mp4", profile);

    model.applyProfile2All(mp3, nullptr, nullptr);
    EXPECT_EQ(g_shown.dialogs, 1);
    EXPECT_EQ(g_shown.title, "Profile");
    EXPECT_EQ(g_shown.message, "Failed to set profile for the following file(s):");
    EXPECT_EQ(g_shown.names, QStringList({"quiet"}));
    ASSERT_EQ(g_shown.reasons.size(), 1);
    EXPECT_FALSE(g_shown.reasons.first().isEmpty());
    EXPECT_EQ(g_shown.boxes, 0) << "each refusal is asked quietly";
    EXPECT_EQ(extension(song), ".mp3");
    EXPECT_EQ(extension(other), ".mp3");
    EXPECT_EQ(extension(quiet), ".mp4") << "a refusing entry keeps its profile";
}

// An entry of two outputs takes the profile through each output; it is no
// failure of its own, and a refusing output says why.
TEST_F(ProfilesAcrossListTest, ApplyToAllReachesEachOutputOfAnEntryOfSeveral)
{
    InfoSpec silent;
    silent.audioChannels.clear();
    const struct
    {
        const char* what;
        bool merged;
        InfoSpec source;
        QModelIndex applied;
        int refused; // the output rows listed, not the entry
    } cases[] = {
        {"file", false, InfoSpec(), tabletProfile, 0},
        {"merged", true, InfoSpec(), tabletProfile, 0},
        {"silent file, MP3", false, silent, mp3, 2},
        {"silent merged, MP3", true, silent, mp3, 2},
    };
    for (const auto& c : cases) {
        model.removeAll();
        g_shown = Shown();
        Item* entry = nullptr;
        FfMediaOutputItemContainer* outputs = nullptr;
        if (c.merged) {
            FfVideoItem* a = add("/m/a.mp4", profile, c.source);
            FfVideoItem* b = add("/m/b.mp4", profile, c.source);
            ASSERT_TRUE(model.appendMergedItem({model.itemIndex(a, 0), model.itemIndex(b, 0)}));
            // The inputs of their own would refuse or take the profile too.
            ASSERT_TRUE(model.removeIndexes({model.itemIndex(a, 0), model.itemIndex(b, 0)}, entry));
            // With both inputs removed, the merged entry has moved up to row 0 and is the only one
            // left to take or refuse the profile.
            auto* merged = static_cast<FfMergedItem*>(model.rootItem()->item(0));
            entry = merged;
            outputs = merged->outputContainer();
        } else {
            FfVideoItem* file = add("/m/two.mp4", profile, c.source);
            entry = file;
            outputs = file->outputContainer();
        }
        ASSERT_EQ(model.rowCount(), 1) << c.what;
        ASSERT_TRUE(model.addItemOutput(model.itemIndex(entry, 0))) << c.what;
        ASSERT_EQ(outputs->itemCount(), 2) << c.what;

        // Kept from before the call, because a refusing output must end with exactly the profile
        // it had.
        QList<QModelIndex> before;
        for (int i = 0; i < outputs->itemCount(); ++i)
            before << outputs->item(i)->profileIndex();

        model.applyProfile2All(c.applied, nullptr, nullptr);
        // Each refusing output has a row of its own, so the silent entries with two outputs give
        // two names, and an accepting entry gives none.
        EXPECT_EQ(g_shown.names.size(), c.refused) << c.what << ": " << g_shown.names.join('|').toStdString();
        for (const QString& reason : qAsConst(g_shown.reasons))
            EXPECT_FALSE(reason.isEmpty()) << c.what << ": every refusal says why";
        for (int i = 0; i < outputs->itemCount(); ++i)
            EXPECT_EQ(outputs->item(i)->profileIndex(), c.refused ? before[i] : c.applied)
                << c.what << " output " << i;
    }
}

TEST_F(ProfilesAcrossListTest, DeletingAUserProfileGivesItsEntriesTheDefault)
{
    TestCatalogue::Spec mine;
    mine.name = "Mine";
    mine.width = 800;
    mine.height = 600;
    mine.id = 7;
    const QModelIndex user = catalogue.add(mine);
    FfVideoItem* a = add("/m/a.mp4", user);
    FfVideoItem* b = add("/m/b.mp4", user);
    FfVideoItem* c = add("/m/c.mp4", tabletProfile);

    // The model is told first, while the index still points to the profile and can be matched
    // against the entries. Removing the profile from the catalogue comes after.
    model.itemProfileDelete(user);
    catalogue.remove(user);
    EXPECT_EQ(a->profileIndex(), profile);
    EXPECT_EQ(b->profileIndex(), profile);
    EXPECT_EQ(a->output(0, false)->width, 640);
    EXPECT_EQ(c->profileIndex(), tabletProfile) << "entries of other profiles keep theirs";
    EXPECT_TRUE(model.isAllItemsConvertable(nullptr));
}

TEST_F(ProfilesAcrossListTest, AnEntryThatRefusesTheDefaultIsNamedBeforeARun)
{
    TestCatalogue::Spec psp;
    psp.name = "PSP";
    psp.format = "psp";
    psp.id = 8;
    // The default is now a profile that the sound-only source refuses, though its MP3 profile
    // suited it. The movie can take either, so one deletion produces both outcomes.
    catalogue.setDefaultIndex(catalogue.add(psp));
    const QModelIndex userSound = catalogue.add(mp3Spec());
    InfoSpec sound;
    sound.video = false;
    FfVideoItem* song = add("/m/song.mp3", userSound, sound);
    FfVideoItem* movie = add("/m/movie.mp4", userSound);

    model.itemProfileDelete(userSound);
    catalogue.remove(userSound);
    EXPECT_EQ(movie->profileIndex(), catalogue.defaultIndex());
    // The index is only compared here; its profile has already left the catalogue. That stale
    // index is what the check before a run has to find.
    EXPECT_EQ(song->profileIndex(), userSound) << "the refusal leaves the old index";
    EXPECT_EQ(g_shown.boxes, 1) << "the refusal says why";

    // The movie moved to a profile that exists, so only the song is listed, with the missing
    // profile as the reason.
    EXPECT_FALSE(model.isAllItemsConvertable(nullptr));
    EXPECT_EQ(g_shown.names, QStringList({"song"}));
    EXPECT_EQ(g_shown.reasons, QStringList({"The output profile no longer exists."}));
}

} // namespace
