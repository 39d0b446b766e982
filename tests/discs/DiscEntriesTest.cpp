/*
 * Loads a DVD and then a Blu-ray folder into a model, takes a clip or a merged entry from it,
 * removes the disc's own row and loads the disc again, answering the confirmation box first with
 * No and then with Yes. The two Disc records hold what differs between the kinds, so one loop runs
 * the same steps over both. The box is answered by BoxAnswers through the uxMessageBox run hook:
 * g_answer has to be set before a load that asks, and the texts asked pile up in g_questions.
 */
#include "BoxAnswers.h"
#include "DiscTestSupport.h"
#include "DvdFixture.h"
#include "FfTrimItem.h"
#include "ModelTestSupport.h"
#include "uxMessageBox.h"

#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Item = FfVideoModelItem;

using BoxAnswers::answerBox;
QStringList& g_questions = BoxAnswers::questions();
int& g_answer = BoxAnswers::answer();

class DiscEntries : public testing::Test
{
protected:
    DiscEntries()
    {
        DiscTestSupport::loadEngines();
        uxMessageBox::setRunHook(answerBox);
    }
    // The hook is static state of uxMessageBox, so it is taken out again before another test runs.
    ~DiscEntries() override { uxMessageBox::setRunHook(nullptr); }
};

// question is the exact text expected in the box. load serves for the first load and for both
// reloads, and has tells whether the model still counts a disc of this type as loaded.
struct Disc
{
    const char* name;
    int type;
    const char* question;
    std::function<bool(FfVideoModel*, const QModelIndex&)> load;
    std::function<bool(const FfVideoModel*)> has;
};

const Disc kDvd = {
    "DVD", Item::TypeDVD, "To load another DVD, the loaded one will be removed. Are you sure to continue?",
    [](FfVideoModel* model, const QModelIndex& profile) {
        return model->appendDVDFolder(DvdFixture::folder() + "/", false, profile, nullptr, false, 2);
    },
    [](const FfVideoModel* model) { return model->hasDVDItem(); }};

const Disc kBluRay = {
    "Blu-ray", Item::TypeBD,
    "To load another Blu-ray item, the loaded one will be removed. Are you sure to continue?",
    [](FfVideoModel* model, const QModelIndex& profile) {
        return model->appendBD(DiscTestSupport::bdFolder(), false, profile, nullptr, 1, true);
    },
    [](const FfVideoModel* model) { return model->hasBDItem(); }};

// An entry taken from a disc keeps the disc loaded after the disc's own row
// goes: its reader stays, and loading the disc again asks before it goes too.
TEST_F(DiscEntries, AnEntryTakenFromADiscOutlivesTheDiscsRowAndIsAskedForOnReload)
{
    ASSERT_FALSE(DvdFixture::folder().isEmpty());
    ASSERT_FALSE(DiscTestSupport::bdFolder().isEmpty());
    enum Kind
    {
        SeparateClip,
        JoinedClip,
        MergedInputs
    };
    const struct
    {
        const Disc& disc;
        Kind kind;
    } cases[] = {{kDvd, SeparateClip},    {kDvd, JoinedClip},    {kDvd, MergedInputs},
                 {kBluRay, SeparateClip}, {kBluRay, JoinedClip}, {kBluRay, MergedInputs}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.disc.name) + " kind " + std::to_string(c.kind);
        // A new catalogue and model for each case, so the first load finds no disc to replace;
        // g_questions is shared between the cases and has to be cleared by hand.
        TestCatalogue catalogue;
        TestVideoModel model(&catalogue);
        const QModelIndex profile = catalogue.add(TestCatalogue::Spec());
        catalogue.setDefaultIndex(profile);
        g_questions.clear();

        ASSERT_TRUE(c.disc.load(&model, profile)) << what;
        ASSERT_EQ(model.rowCount(), 1) << what;
        Item* disc = model.rootItem()->item(0);
        ASSERT_EQ(disc->itemType(), c.disc.type) << what;
        ASSERT_GE(disc->itemCount(), 1) << what;
        if (c.kind == MergedInputs) {
            // The Blu-ray folder lists one playlist; it is merged with itself.
            const QModelIndex last = model.itemIndex(disc->item(disc->itemCount() - 1), 0);
            ASSERT_TRUE(model.appendMergedItem({model.itemIndex(disc->item(0), 0), last})) << what;
        } else {
            ASSERT_TRUE(appendClip(&model, disc->item(0), c.kind == JoinedClip, {{0.2, 1.5}}, profile))
                << what;
        }
        // Row 0 is the disc, so the new entry is row 1. QPointer turns null when the item is
        // destroyed, which is how the later checks tell a kept entry from a deleted one.
        QPointer<Item> taken(model.rootItem()->item(1));

        FfVideoModelItem* focus = nullptr;
        ASSERT_TRUE(model.removeIndex(model.itemIndex(disc, 0), focus)) << what;
        ASSERT_EQ(model.rowCount(), 1) << what;
        EXPECT_EQ(model.rootItem()->item(0), taken.data()) << what;
        EXPECT_TRUE(c.disc.has(&model)) << what << ": the entry still reads from the disc";
        if (c.disc.type == Item::TypeDVD) {
            EXPECT_NE(model.dvdBridge(), nullptr) << what << ": the DVD reader is kept for the entry";
        }

        g_answer = QDialogButtonBox::No;
        EXPECT_FALSE(c.disc.load(&model, profile)) << what;
        EXPECT_EQ(g_questions, QStringList({c.disc.question})) << what;
        ASSERT_FALSE(taken.isNull()) << what << ": No keeps the entry";
        EXPECT_EQ(model.rowCount(), 1) << what;
        if (c.disc.type == Item::TypeDVD) {
            EXPECT_NE(model.dvdBridge(), nullptr) << what;
        }

        // The list still holds the question from the No round, so a second one makes its size 2.
        // The row count stays 1 because the new disc comes in as the old entry goes.
        g_answer = QDialogButtonBox::Yes;
        EXPECT_TRUE(c.disc.load(&model, profile)) << what;
        EXPECT_EQ(g_questions.size(), 2) << what;
        EXPECT_TRUE(taken.isNull()) << what << ": Yes replaces what came from the old disc";
        ASSERT_EQ(model.rowCount(), 1) << what;
        EXPECT_EQ(model.rootItem()->item(0)->itemType(), c.disc.type) << what;
    }
}

} // namespace
