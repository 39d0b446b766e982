/*
 * Checks how a run is put together from the video list: what is walked and prepared, which entries
 * are refused, and when a missing codec leads to a question. RunListRules decides from an item's
 * type, output count and check state, and the model tests then tick and untick real entries and
 * outputs and ask the model. Hooks close the refusal dialog and the question box after copying
 * their contents into global lists. Prepared outputs are recognised by the file text written into
 * their records.
 */
#include "FfFileCannotConvertDlg.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfVideoItem.h"
#include "FfmpegWrapper.h"
#include "ModelTestSupport.h"
#include "RecordText.h"
#include "RunListRules.h"
#include "TestEnv.h"
#include "uxMessageBox.h"

#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(RunListRulesTest, WhatTheWalkDoesWithEachItem)
{
    enum
    {
        Media = FfVideoModelItem::TypeMedia,
        Title = FfVideoModelItem::TypeDVDTitle,
        Chapter = FfVideoModelItem::TypeDVDChapter,
        Output = FfVideoModelItem::TypeMediaOutput,
        Container = FfVideoModelItem::TypeContainer
    };
    // state is a Qt::CheckState as a number: 0 unchecked, 1 partial, 2 checked. A media item has
    // its rows walked even when it isn't prepared itself. A title or chapter that is fully ticked
    // is prepared as a whole and not walked, and its output rows are prepared only if there are
    // several outputs; a partly ticked title is walked instead.
    const struct
    {
        int type, outputs, state;
        bool prepare, walk, outputRows;
    } cases[] = {
        {Media, 1, 2, true, true, false},      {Media, 2, 1, true, true, false},
        {Media, 0, 2, false, true, false},     {Media, 1, 0, false, true, false},
        {Container, 0, 2, false, true, false}, {Title, 1, 0, false, false, false},
        {Title, 0, 0, false, false, false},    {Title, 1, 1, false, true, false},
        {Title, 1, 2, true, false, false},     {Title, 3, 2, true, false, true},
        {Chapter, 1, 2, true, false, false},   {Chapter, 2, 2, true, false, true},
        {Output, 1, 2, true, true, false},
    };
    for (const auto& c : cases) {
        const RunListRules::Step s = RunListRules::step(c.type, c.outputs, c.state);
        EXPECT_EQ(s.prepare, c.prepare) << c.type << "/" << c.outputs << "/" << c.state;
        EXPECT_EQ(s.walkRows, c.walk) << c.type << "/" << c.outputs << "/" << c.state;
        EXPECT_EQ(s.prepareOutputRows, c.outputRows) << c.type << "/" << c.outputs << "/" << c.state;
    }
    // Being asked takes both an output and a check state other than unchecked, so neither 1 output
    // with state 0 nor 0 outputs with state 2 is enough.
    EXPECT_TRUE(RunListRules::isAsked(1, 1)) << "a partial entry converts too";
    EXPECT_TRUE(RunListRules::isAsked(1, 2));
    EXPECT_FALSE(RunListRules::isAsked(1, 0));
    EXPECT_FALSE(RunListRules::isAsked(0, 2));
    // The check before a run follows the same split as the walk: a partly ticked title is looked
    // at row by row, a fully ticked one as a whole.
    EXPECT_TRUE(RunListRules::walksRowsWhenChecking(Media, 2));
    EXPECT_TRUE(RunListRules::walksRowsWhenChecking(Title, 1));
    EXPECT_FALSE(RunListRules::walksRowsWhenChecking(Title, 2));
    EXPECT_FALSE(RunListRules::walksRowsWhenChecking(Title, 0));
}

QStringList g_refused;
// Copies each refused row as "name|reason" before the dialog goes away. A dialog without the table
// adds nothing, so the test fails on the count and doesn't crash. QTableWidget gives null for a
// cell never filled, so both columns must be set in each row. The accept is queued so that it runs
// after the hook has returned.
void closeCannotConvert(FfFileCannotConvertDlg* dialog)
{
    auto* table = dialog->findChild<QTableWidget*>("tableErrorFiles");
    for (int r = 0; table && r < table->rowCount(); ++r)
        g_refused << table->item(r, 0)->text() + "|" + table->item(r, 1)->text();
    QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
}

QStringList g_questions;
QList<Qt::TextFormat> g_questionFormats;
int g_runListAnswer = QDialogButtonBox::No;
// Text and format are added together, so entries at the same place in both lists belong to the
// same box.
void answerRunListQuestion(uxMessageBox* box)
{
    g_questions << box->labelInfo();
    g_questionFormats << box->labelTextFormat();
    const int answer = g_runListAnswer;
    QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
}

class RunListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::newDir("conversion-runlist");
        profile = catalogue.add(TestCatalogue::Spec());
        audio = catalogue.add(mp3Spec());
        model.setShownColumns(TestVideoModel::allColumns);
        g_refused.clear();
        g_questions.clear();
        FfFileCannotConvertDlg::setRunHook(closeCannotConvert);
        uxMessageBox::setRunHook(answerRunListQuestion);
    }
    void TearDown() override
    {
        FfFileCannotConvertDlg::setRunHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
    }
    // Returns the entry already in the list, so the caller can add outputs or change check states.
    // EXPECT_TRUE is used because gtest's ASSERT macros return without a value and don't compile
    // in a function that has a result.
    FfVideoItem* add(const QString& source, const QModelIndex& p, double seconds = 10.5)
    {
        InfoSpec spec;
        spec.duration = seconds;
        FfVideoItem* e = makeEntry(&model, source, p, spec);
        EXPECT_TRUE(model.appendItems({e}));
        return e;
    }
    // The file text in the output's record, empty as long as the output hasn't been prepared for a
    // run.
    static QString written(FfMediaOutputItem* output)
    {
        return QString::fromUtf8(RecordText::read(output->output(0, false)->file));
    }

    // The order matters: the model gets the catalogue's address when it is built, so the catalogue
    // has to be constructed before it and destroyed after it.
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile, audio;
    QString folder;
};

TEST_F(RunListTest, NothingToConvertInAnEmptyOrUncheckedList)
{
    EXPECT_FALSE(model.canPerformConvert());
    FfVideoItem* a = add("/m/a.mp4", profile);
    EXPECT_TRUE(model.canPerformConvert());
    a->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(model.canPerformConvert());
    a->setCheckState(Qt::Checked);
    // Output 0 came with the entry and output 1 is the new one, which gets its own profile.
    // Unticking just one of them makes the entry partially checked, and that still has to count as
    // something to convert.
    a->addOutput();
    a->outputItem(1)->init(audio, "a");
    a->outputItem(0)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(a->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(model.canPerformConvert());
}

TEST_F(RunListTest, HoldsEntriesOnlyAndPreparesEveryTickedOutput)
{
    FfVideoItem* one = add("/m/one.mp4", profile, 4);
    FfVideoItem* two = add("/m/two.mp4", profile, 6);
    two->addOutput();
    two->outputItem(1)->init(audio, "two");
    FfVideoItem* partial = add("/m/partial.mp4", profile, 8);
    partial->addOutput();
    partial->outputItem(1)->init(audio, "partial");
    partial->outputItem(0)->setCheckState(Qt::Unchecked);
    FfVideoItem* off = add("/m/off.mp4", profile, 100);
    // The 100 seconds would stand out in the total if an unticked entry were counted.
    off->setCheckState(Qt::Unchecked);

    QList<QModelIndex> list;
    double total = 0;
    // Plants a "use for all" answer as if left from an earlier run, to see that building a new
    // list drops it.
    model.setGlobalOutputConflictMethod(true, true);
    ASSERT_TRUE(model.createConvertItemList(list, total, nullptr, folder));
    bool overwrite = true;
    EXPECT_FALSE(model.useGlobalOutputConflictMethod(overwrite)) << "each run asks afresh";

    ASSERT_EQ(list.size(), 3) << "output rows are converted with their entry, not listed";
    EXPECT_EQ(model.itemByModelIndex(list[0]), one);
    EXPECT_EQ(model.itemByModelIndex(list[1]), two);
    EXPECT_EQ(model.itemByModelIndex(list[2]), partial);
    // An entry's length counts once per ticked output: 4 for one, 2 * 6 for two and 8 for partial,
    // 24 in all. The unticked output of partial adds nothing.
    EXPECT_DOUBLE_EQ(total, 4 + 2 * 6 + 8);

    EXPECT_EQ(written(one->outputItem(0)), "ufile:" + folder + "/one.mp4");
    EXPECT_EQ(written(two->outputItem(0)), "ufile:" + folder + "/two.mp4");
    // The outputs of one entry share folder and base name, so the extension alone keeps the two
    // files apart.
    EXPECT_EQ(written(two->outputItem(1)), "ufile:" + folder + "/two.mp3");
    EXPECT_EQ(written(partial->outputItem(1)), "ufile:" + folder + "/partial.mp3");
    EXPECT_EQ(written(partial->outputItem(0)), "") << "an unticked output is not prepared";
    EXPECT_EQ(written(off->outputItem(0)), "");
}

TEST_F(RunListTest, PartiallyCheckedEntriesAreCheckedForConvertibility)
{
    FfVideoItem* good = add("/m/good.mp4", profile);
    EXPECT_TRUE(model.isAllItemsConvertable(nullptr));
    EXPECT_TRUE(g_refused.isEmpty());

    // The invalid index leaves the first output without a profile. That output stays ticked while
    // the usable second one is unticked, so a check that skipped partially checked entries would
    // miss the problem.
    FfVideoItem* bad = add("/m/bad.mp4", QModelIndex());
    bad->addOutput();
    bad->outputItem(1)->init(audio, "bad");
    bad->outputItem(1)->setCheckState(Qt::Unchecked);
    ASSERT_EQ(bad->checkState(), Qt::PartiallyChecked);
    EXPECT_FALSE(model.isAllItemsConvertable(nullptr));
    ASSERT_EQ(g_refused.size(), 1);
    EXPECT_TRUE(g_refused.first().startsWith("bad|")) << g_refused.first().toStdString();
    Q_UNUSED(good);
}

// A silent source refuses an audio output only when that output is ticked,
// wherever the output stands among the entry's outputs.
TEST_F(RunListTest, AnEntryIsJudgedByItsTickedOutputsOnly)
{
    // Gives the model a profile to fall back on when an output is added; each row then sets the
    // second output's profile itself.
    catalogue.setDefaultIndex(profile);
    const struct
    {
        const char* what;
        bool merged;
        bool mp3First;
        bool mp3Ticked;
        bool videoTicked;
        bool accepted;
    } cases[] = {
        {"file, unticked MP3 first", false, true, false, true, true},
        {"file, unticked MP3 second", false, false, false, true, true},
        {"file, both ticked", false, true, true, true, false},
        {"file, only the MP3 ticked, second", false, false, true, false, false},
        {"merged, unticked MP3 first", true, true, false, true, true},
        {"merged, unticked MP3 second", true, false, false, true, true},
        {"merged, both ticked", true, false, true, true, false},
        {"merged, only the MP3 ticked, second", true, false, true, false, false},
    };
    // Without audio channels the source counts as having no audio stream, the one reason for
    // refusal these rows are after.
    InfoSpec silent;
    silent.audioChannels.clear();
    for (const auto& c : cases) {
        // Entries of the row before would be judged again and add refusals of their own, so list
        // and log both start empty.
        model.removeAll();
        g_refused.clear();
        const QModelIndex first = c.mp3First ? audio : profile;
        const QModelIndex second = c.mp3First ? profile : audio;
        FfVideoModelItem* entry = nullptr;
        FfMediaOutputItemContainer* outputs = nullptr;
        if (c.merged) {
            FfVideoItem* a = makeEntry(&model, "/m/a.mp4", profile, silent);
            FfVideoItem* b = makeEntry(&model, "/m/b.mp4", profile, silent);
            ASSERT_TRUE(model.appendItems({a, b}));
            // The merged item takes its first output from the default profile, so the default has
            // to be set before the item is made; the extension checks below confirm it.
            catalogue.setDefaultIndex(first);
            ASSERT_TRUE(model.appendMergedItem({model.itemIndex(a, 0), model.itemIndex(b, 0)}));
            // Unticking the two sources leaves the merged item as the one entry to judge. It
            // stands at row 2, behind the sources at 0 and 1, which the cast below relies on.
            a->setCheckState(Qt::Unchecked);
            b->setCheckState(Qt::Unchecked);
            auto* merged = static_cast<FfMergedItem*>(model.rootItem()->item(2));
            entry = merged;
            outputs = merged->outputContainer();
        } else {
            FfVideoItem* file = makeEntry(&model, "/m/quiet.mp4", first, silent);
            ASSERT_TRUE(model.appendItems({file}));
            entry = file;
            outputs = file->outputContainer();
        }
        ASSERT_TRUE(model.addItemOutput(model.itemIndex(entry, 0))) << c.what;
        // Position follows from mp3First, so the row's tick flags reach the right output whichever
        // comes first. The extension checks catch a mix-up that would otherwise make the row test
        // the wrong case.
        auto* mp3 = qobject_cast<FfMediaOutputItem*>(outputs->item(c.mp3First ? 0 : 1));
        auto* video = qobject_cast<FfMediaOutputItem*>(outputs->item(c.mp3First ? 1 : 0));
        ASSERT_TRUE(mp3 && video) << c.what;
        qobject_cast<FfMediaOutputItem*>(outputs->item(1))->init(second, "quiet");
        ASSERT_EQ(mp3->formatExt(), ".mp3") << c.what;
        ASSERT_EQ(video->formatExt(), ".mp4") << c.what;
        mp3->setCheckState(c.mp3Ticked ? Qt::Checked : Qt::Unchecked);
        video->setCheckState(c.videoTicked ? Qt::Checked : Qt::Unchecked);

        EXPECT_EQ(model.isAllItemsConvertable(nullptr), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_TRUE(g_refused.isEmpty()) << c.what << ": " << g_refused.join(' ').toStdString();
        } else {
            // One refused entry gives one line, and the text check makes sure it was refused for
            // the missing audio and not for something else.
            ASSERT_EQ(g_refused.size(), 1) << c.what;
            EXPECT_TRUE(g_refused.first().contains("doesn't have a audio stream")) << c.what;
        }
    }
}

TEST_F(RunListTest, QuickTimeCodecsAreLookedUpByExactPrefix)
{
    // Whether the codec is there depends on the machine, so the expected question is worked out
    // from it: the exact name asks only where the codec isn't installed.
    const bool installed = FfmpegWrapper::isCPVideoCodecExist("qtv_prores_422");
    const struct
    {
        const char* codec;
        bool asks;
    } cases[] = {
        {"qtv_prores_422", !installed}, {"QTV_PRORES_422", false}, {"qtv_other", false}, {"mpeg4", false}};
    for (const auto& c : cases) {
        TestCatalogue::Spec spec;
        spec.vcodec = c.codec;
        spec.id = 10;
        FfVideoItem* e = add("/m/qt.mp4", catalogue.add(spec));
        // Both answers are tried on the same entry: No stops the run and Yes lets it go on. Rows
        // without a question must pass with either.
        for (int answer : {int(QDialogButtonBox::No), int(QDialogButtonBox::Yes)}) {
            // Both logs are emptied before each call, so the first entry read below comes from
            // this call's box.
            g_questions.clear();
            g_questionFormats.clear();
            g_runListAnswer = answer;
            const bool ok = model.isAllPlugInsCheckOK(nullptr);
            EXPECT_EQ(g_questions.size(), c.asks ? 1 : 0) << c.codec;
            EXPECT_EQ(ok, !c.asks || answer == QDialogButtonBox::Yes) << c.codec;
            if (c.asks) {
                EXPECT_TRUE(g_questions.value(0).contains("ProAppsQTCodecs.dmg")) << c.codec;
                EXPECT_EQ(g_questionFormats.value(0), Qt::RichText) << "the download link stays a link";
            }
        }
        // Later rows add their entries to the same list, so this one is unticked or its codec
        // would raise the question again there.
        e->setCheckState(Qt::Unchecked);
    }
}

} // namespace
