/*
 * Fixes which edit commands a row offers, what the type column shows for it, and which rows can be
 * merged. One fixture fills a model with plain files, merged entries, clips and their outputs, and
 * the tests look at its rows. For the commands, the model first gathers facts about a row, then
 * EditRules::allowed combines these with two product flags, and letters() turns the answer into a
 * short string to compare. The other tests ask the model directly.
 */
#include "EditRules.h"
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Item = FfVideoModelItem;

// The allowed commands as letters: Audio, 3D (D), Video, Edit, Watermark,
// Trim, Crop, eFfect.
QString letters(const EditRules::Allowed& a)
{
    QString text;
    // The order here is the order of the letters in the expected strings. All commands together
    // read ADVEWTCF, and a string in another order would not match.
    const std::vector<std::pair<bool, char>> flags = {{a.audio, 'A'}, {a.threeD, 'D'},    {a.video, 'V'},
                                                      {a.edit, 'E'},  {a.watermark, 'W'}, {a.trim, 'T'},
                                                      {a.crop, 'C'},  {a.effect, 'F'}};
    for (const auto& f : flags) {
        if (f.first)
            text += QLatin1Char(f.second);
    }
    return text;
}

class EditPermissionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Profiles go into the catalogue before any entry is added, since the entries are built
        // with their indexes.
        profile = catalogue.add(TestCatalogue::Spec());
        profile3D = catalogue.add(threeDSpec());
        mp3 = catalogue.add(mp3Spec());
        catalogue.setDefaultIndex(profile);
        model.setShownColumns(TestVideoModel::allColumns);

        InfoSpec song;
        song.video = false;
        InfoSpec silent;
        silent.audioChannels.clear();
        // The two short files lie on either side of a trimming limit: with corvane set, 1.0 s
        // loses T while 1.5 s keeps it.
        InfoSpec second;
        second.duration = 1.0;
        InfoSpec secondAndHalf;
        secondAndHalf.duration = 1.5;
        // The order of these calls matters, because song2 is later fetched by its row number, 2.
        // An entry added above it would make the sound merge take another file.
        file = add("/m/file.mp4");
        audioFile = add("/m/song.mp3", song);
        add("/m/song2.mp3", song);
        silentFile = add("/m/silent.mp4", silent);
        oneSecond = add("/m/one.mp4", second);
        oneAndHalf = add("/m/oneandhalf.mp4", secondAndHalf);
        audioOut = add("/m/toaudio.mp4");
        // Only the output changes to mp3; the source keeps its picture. This separates rules that
        // look at the source from rules that look at the output.
        audioOut->outputItem(0)->init(mp3, "toaudio");
        in3D = add("/m/deep.mp4");
        in3D->outputItem(0)->init(profile3D, "deep");
        in3D->inputItem()->onSetProfileIndex(profile3D, nullptr);

        model.appendMergedItem({index(file), index(silentFile)});
        // A new entry lands at the end of the root, so top() has to be read before anything else
        // is appended.
        merged = top();
        model.appendMergedItem({index(audioFile), model.index(2, 0)});
        audioMerged = top();
        // Both clips have the same two segments, 0 to 3 and 4 to 7. The flag joins them into one
        // result for the first clip and keeps them separate for the second.
        joinedClip = appendClip(&model, file, true, {{0, 3}, {4, 7}}, profile);
        separateClip = appendClip(&model, file, false, {{0, 3}, {4, 7}}, profile);
        // The second output provides the item(1) that the tests use as an output row.
        file->addOutput();
    }

    FfVideoItem* add(const QString& path, const InfoSpec& spec = InfoSpec())
    {
        return appendEntry(&model, path, profile, spec);
    }
    Item* top() const { return model.rootItem()->item(model.rootItem()->itemCount() - 1); }
    QModelIndex index(Item* item) const { return model.itemIndex(item, 0); }

    // Declared before the model, which takes its address: members are built in this order and
    // destroyed in reverse, so the catalogue outlives the model.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile, profile3D, mp3;
    FfVideoItem *file, *audioFile, *silentFile, *oneSecond, *oneAndHalf, *audioOut, *in3D;
    Item *merged, *audioMerged;
    FfTrimItem *joinedClip, *separateClip;
};

TEST_F(EditPermissionsTest, EachKindOfEntryAllowsItsCommandsInEachProduct)
{
    struct Case
    {
        const char* kind;
        // A function, so that lambdas returning different pointer types can all be turned into
        // Item*, including the null for no row.
        std::function<Item*()> item;
        int selected;
        // corvane 0 / audio-only 0, 0/1, 1/0, 1/1
        QStringList allowed;
    };
    // The plain file shows what the flags do: audio-only takes V, W and C away, corvane alone
    // takes nothing, and both together also take F. For two selected rows only T, C and F can
    // remain, and corvane leaves just T.
    const std::vector<Case> cases = {
        {"file", [&] { return file; }, 1, {"ADVEWTCF", "ADETF", "ADVEWTCF", "ADET"}},
        {"audio file", [&] { return audioFile; }, 1, {"AETF", "AETF", "AET", "AET"}},
        {"file without sound", [&] { return silentFile; }, 1, {"DVEWTCF", "DETF", "DVEWTCF", "DET"}},
        {"file of 1.0 s", [&] { return oneSecond; }, 1, {"ADVEWTCF", "ADETF", "ADVEWCF", "ADE"}},
        {"file of 1.5 s", [&] { return oneAndHalf; }, 1, {"ADVEWTCF", "ADETF", "ADVEWTCF", "ADET"}},
        {"file to audio", [&] { return audioOut; }, 1, {"AVEWTCF", "AETF", "AVEWTCF", "AET"}},
        {"merged entry", [&] { return merged; }, 1, {"DE", "DE", "DE", "DE"}},
        {"merged sound", [&] { return audioMerged; }, 1, {"", "", "", ""}},
        {"joined input", [&] { return merged->item(0); }, 1, {"AVEWTCF", "AETF", "AVEWCF", "AE"}},
        {"merged clip", [&] { return joinedClip; }, 1, {"DE", "DE", "DET", "DET"}},
        {"clip of separate segments", [&] { return separateClip; }, 1, {"", "", "T", "T"}},
        {"segment, merged", [&] { return joinedClip->item(0); }, 1, {"AVEWTCF", "AETF", "AVEWTCF", "AET"}},
        {"segment, separate",
         [&] { return separateClip->item(1); },
         1,
         {"ADVEWTCF", "ADETF", "ADVEWTCF", "ADET"}},
        {"output row", [&] { return file->outputContainer()->item(1); }, 1, {"", "", "", ""}},
        {"outputs' row", [&] { return file->outputContainer(); }, 1, {"", "", "", ""}},
        {"nothing", [&] { return nullptr; }, 0, {"", "", "", ""}},
        {"file among two rows", [&] { return file; }, 2, {"TCF", "TF", "T", "T"}},
    };
    for (const Case& c : cases) {
        const EditRules::Facts facts = model.editFacts(c.item(), c.selected);
        // Steps through the four strings as the loops run, corvane outside and audio-only inside.
        // Corvane with audio-only off is therefore index 2, and swapping the loops would compare
        // the wrong strings.
        int i = 0;
        for (bool corvane : {false, true}) {
            for (bool audioOnly : {false, true}) {
                const QString seen = letters(EditRules::allowed(facts, {corvane, audioOnly}));
                EXPECT_EQ(seen, c.allowed.at(i++))
                    << c.kind << ", corvane " << corvane << ", audio only " << audioOnly;
            }
        }
    }
}

TEST_F(EditPermissionsTest, TheTypeColumnFollowsTheFirstOutputAndTheSource)
{
    struct Case
    {
        const char* kind;
        std::function<Item*()> item;
        bool marked;
        bool video;
        bool threeD;
    };
    // Video needs both ends: a film going to mp3 and a song with a video profile both give false.
    // An output row is marked as well, but reports neither video nor 3D.
    const std::vector<Case> cases = {
        {"file", [&] { return file; }, true, true, false},
        {"file in 3D", [&] { return in3D; }, true, true, true},
        {"file to audio", [&] { return audioOut; }, true, false, false},
        {"audio file", [&] { return audioFile; }, true, false, false},
        {"merged entry", [&] { return merged; }, true, true, false},
        {"merged sound", [&] { return audioMerged; }, true, false, false},
        {"merged clip", [&] { return joinedClip; }, true, true, false},
        {"clip of separate segments", [&] { return separateClip; }, false, false, false},
        {"joined input", [&] { return merged->item(0); }, false, false, false},
        {"output row", [&] { return file->outputContainer()->item(1); }, true, false, false},
    };
    for (const Case& c : cases) {
        // Both start as true, so a false can only come from the call. This shows that unmarked
        // rows get their values cleared too.
        bool video = true, threeD = true;
        EXPECT_EQ(model.isOutputItem(index(c.item()), video, threeD), c.marked) << c.kind;
        EXPECT_EQ(video, c.video) << c.kind;
        EXPECT_EQ(threeD, c.threeD) << c.kind;
    }
}

TEST_F(EditPermissionsTest, MergeNeedsTwoEntriesWithSources)
{
    // Stands for a disc entry, which cannot be merged. Both the question and the merge itself must
    // refuse it, so a caller that skips the question still gets false.
    auto* dvd = new StandIn(&model, FfVideoModelItem::TypeDVD, "DVD");
    ASSERT_TRUE(model.appendItems({dvd}));
    EXPECT_FALSE(model.isMergeCanPerformed({index(dvd), index(file)}));
    EXPECT_FALSE(model.appendMergedItem({index(dvd), index(file)}));
    EXPECT_TRUE(model.isMergeCanPerformed({index(file), index(audioFile)}));
    // Entries that are already merged or cut into clips can be merged again, but an output row
    // cannot take part.
    EXPECT_TRUE(model.isMergeCanPerformed({index(merged), index(separateClip)}));
    EXPECT_FALSE(model.isMergeCanPerformed({index(file), index(file->outputContainer()->item(1))}));
}

} // namespace
