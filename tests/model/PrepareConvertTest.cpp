/*
 * Runs prepareConvert against real files, links and folders and checks which path it writes into
 * the output record, or why it refuses. Two run hooks stand in for the user: one answers the
 * overwrite question from a queue, the other closes message boxes, and both keep the text they
 * were shown in globals. A test puts files in place, adds entries, queues answers, calls
 * prepareConvert and then compares the return value, the recorded path and the texts. SetUp clears
 * the globals and installs the hooks, so each test starts with no answers left over.
 */
#include "FfConvertFileOverwriteDlg.h"
#include "FfMediaOutputItem.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"
#include "RecordText.h"
#include "TestEnv.h"
#include "uxMessageBox.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace {

// The answers the overwrite question gets, in order, and what it asked.
QList<int> g_answers;
QStringList g_questions;

// Notes the question, then posts the click through a zero timer so that it lands once the dialog's
// event loop runs. The flag for the following files is set before the click, so it is in place
// when the answer is read.
void answerQuestion(FfConvertFileOverwriteDlg* dialog)
{
    g_questions << dialog->message();
    // An unplanned question gets Cancel, so prepareConvert fails and the test shows it instead of
    // waiting for a user.
    const int answer = g_answers.isEmpty() ? FfConvertFileOverwriteDlg::Cancel : g_answers.takeFirst();
    QTimer::singleShot(0, dialog, [dialog, answer] {
        const bool all =
            answer == FfConvertFileOverwriteDlg::ReplaceAll || answer == FfConvertFileOverwriteDlg::RenameAll;
        dialog->setApplyToFollowing(all);
        dialog->button(FfConvertFileOverwriteDlg::Answer(answer))->click();
    });
}

QStringList g_critical;
// The box is also the timer's context object, so the call is dropped if the box is destroyed
// before the timer fires.
void answerCritical(uxMessageBox* box)
{
    g_critical << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

class PrepareConvertTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = TestEnv::newDir("model-prepare");
        profile = catalogue.add(TestCatalogue::Spec());
        model.setShownColumns(TestVideoModel::allColumns);
        g_answers.clear();
        g_questions.clear();
        g_critical.clear();
        FfConvertFileOverwriteDlg::setRunHook(answerQuestion);
        uxMessageBox::setRunHook(answerCritical);
    }
    void TearDown() override
    {
        // The hooks are set on the classes, not on one dialog, so they would otherwise still
        // answer dialogs in tests that run later in the same process.
        FfConvertFileOverwriteDlg::setRunHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
    }
    // Creates or overwrites a file below the test's folder; a subfolder in the name must exist
    // already. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void touch(const QString& name)
    {
        QFile f(folder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // EXPECT is used because ASSERT returns without a value, which a function returning a pointer
    // does not allow.
    FfVideoItem* add(const QString& source)
    {
        FfVideoItem* e = makeEntry(&model, source, profile);
        EXPECT_TRUE(model.appendItems({e}));
        return e;
    }
    QString written(FfVideoItem* e) { return QString::fromUtf8(RecordText::read(e->output(0, false)->file)); }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    QString folder;
};

TEST_F(PrepareConvertTest, EachAnswerToAnExistingFile)
{
    // An "all" answer is kept in the model for later files, and choiceOverwrite tells replace from
    // rename. Both rename rows expect "clip(1).mp4", which holds because preparing creates no
    // file.
    const struct
    {
        const char* what;
        QList<int> answers;
        bool result;
        const char* file; // the output file the record names
        bool choiceKept;
        bool choiceOverwrite;
    } cases[] = {
        {"replace", {FfConvertFileOverwriteDlg::Replace}, true, "clip.mp4", false, false},
        {"replace all", {FfConvertFileOverwriteDlg::ReplaceAll}, true, "clip.mp4", true, true},
        {"rename", {FfConvertFileOverwriteDlg::Rename}, true, "clip(1).mp4", false, false},
        {"rename all", {FfConvertFileOverwriteDlg::RenameAll}, true, "clip(1).mp4", true, false},
        {"cancel", {FfConvertFileOverwriteDlg::Cancel}, false, "", false, false},
    };
    for (const auto& c : cases) {
        // Forgets the choice an earlier row left in the model; after "replace all" the next row
        // would otherwise ask nothing.
        model.setGlobalOutputConflictMethod(false, false);
        touch("clip.mp4");
        FfVideoItem* e = add("/src/clip.mov");
        g_answers = c.answers;
        g_questions.clear();
        EXPECT_EQ(e->prepareConvert(folder, nullptr), c.result) << c.what;
        ASSERT_EQ(g_questions.size(), 1) << c.what;
        EXPECT_EQ(g_questions.first(),
                  QString("File \"%1/clip.mp4\" exists, Would you like to replace it?").arg(folder));
        // An empty file name in the row means that nothing may be written into the record, not
        // even the "ufile:" prefix.
        const QString expected = *c.file ? "ufile:" + folder + "/" + c.file : QString();
        EXPECT_EQ(written(e), expected) << c.what;
        bool overwrite = false;
        EXPECT_EQ(model.useGlobalOutputConflictMethod(overwrite), c.choiceKept) << c.what;
        EXPECT_EQ(overwrite, c.choiceOverwrite) << c.what;
        // The old entry must leave the list before the next row, or its name would still be in use
        // and the new entry would not start as "clip".
        model.rootItem()->removeItemWithUpdate(e);
        delete e;
    }
}

TEST_F(PrepareConvertTest, RenamingSkipsFilesAndNamesInUse)
{
    touch("clip.mp4");
    touch("clip(1).mp4");
    FfVideoItem* e = add("/src/clip.mov");
    // No file "clip(2).mp4" exists, but this entry will write one. Renaming must look at both the
    // disk and the list: 1 is taken by a file, 2 by this name, so 3 is the first free number.
    FfVideoItem* other = add("/src/clip(2).avi");
    ASSERT_EQ(other->outputItem(0)->outputName(), "clip(2)");
    g_answers = {FfConvertFileOverwriteDlg::Rename};
    ASSERT_TRUE(e->prepareConvert(folder, nullptr));
    EXPECT_EQ(e->outputItem(0)->outputName(), "clip(3)");

    // The suffix of the earlier rename is taken off before counting goes on; otherwise the result
    // would be "clip(3)(1)".
    touch("clip(3).mp4");
    g_answers = {FfConvertFileOverwriteDlg::Rename};
    ASSERT_TRUE(e->prepareConvert(folder, nullptr));
    EXPECT_EQ(e->outputItem(0)->outputName(), "clip(4)") << "no second number in brackets";
}

TEST_F(PrepareConvertTest, AChoiceForTheRunAsksNoMore)
{
    touch("a.mp4");
    touch("b.mp4");
    FfVideoItem* a = add("/src/a.mov");
    FfVideoItem* b = add("/src/b.mov");
    // One answer is queued for two existing files. A second question would find the queue empty,
    // get Cancel and make the second prepareConvert fail.
    g_answers = {FfConvertFileOverwriteDlg::ReplaceAll};
    ASSERT_TRUE(a->prepareConvert(folder, nullptr));
    ASSERT_TRUE(b->prepareConvert(folder, nullptr));
    EXPECT_EQ(g_questions.size(), 1);
    EXPECT_EQ(written(b), "ufile:" + folder + "/b.mp4");
}

TEST_F(PrepareConvertTest, AnOutputThatIsASourceIsRenamedWithoutAsking)
{
    touch("src.mp4");
    // Reached through a link and a ".", it is still the same file.
    const QString linkFolder = TestEnv::newDir("model-prepare-link");
    ASSERT_TRUE(QFile::link(folder, linkFolder + "/via"));
    // The source entry gets another extension so that its own output, "src.mkv", does not compete
    // for the name. The only reason left to rename "src.mp4" is that it is a source.
    TestCatalogue::Spec mkv;
    mkv.ext = ".mkv";
    FfVideoItem* source = makeEntry(&model, linkFolder + "/via/./src.mp4", catalogue.add(mkv));
    ASSERT_TRUE(model.appendItems({source}));
    FfVideoItem* e = add("/elsewhere/x.mov");
    ASSERT_TRUE(e->setData(FfVideoModelItem::ffvideo_column_output, "src", Qt::EditRole));
    // Replace is chosen for the whole run, and even that must not let an output overwrite a
    // source.
    model.setGlobalOutputConflictMethod(true, true);
    ASSERT_TRUE(e->prepareConvert(folder, nullptr));
    EXPECT_TRUE(g_questions.isEmpty());
    EXPECT_EQ(e->outputItem(0)->outputName(), "src(1)");
}

TEST_F(PrepareConvertTest, AHardLinkOfASourceIsRenamedWithoutAsking)
{
    const QString sources = TestEnv::newDir("model-prepare-hard-link");
    ASSERT_TRUE(TestEnv::writeFile(sources + "/take.mov", "a source"));
    // A hard link has a path of its own, and resolving symbolic links does not lead from one name
    // to the other; only the file's identity shows they are the same. Both folders must lie on one
    // file system, or link fails.
    ASSERT_EQ(::link(QFile::encodeName(sources + "/take.mov").constData(),
                     QFile::encodeName(folder + "/take.mp4").constData()),
              0);
    FfVideoItem* e = add(sources + "/take.mov");
    model.setGlobalOutputConflictMethod(true, true);
    ASSERT_TRUE(e->prepareConvert(folder, nullptr));
    EXPECT_TRUE(g_questions.isEmpty());
    EXPECT_EQ(written(e), "ufile:" + folder + "/take(1).mp4");
}

// An output folder given as "S/link/.." is the folder above the link's
// target, for the kernel as for the engine: the question names the file
// that would be replaced there, the record names it as the kernel reaches
// it, and the user's S/clip.mp4 is never in question.
TEST_F(PrepareConvertTest, TheOutputIsTheFileTheKernelReaches)
{
    // S/link leads to T/inner, so the kernel takes "S/link/.." to T, while shortening the text
    // alone would give S. Both folders hold a clip.mp4, so a wrong resolution would still ask, but
    // about the wrong file.
    ASSERT_TRUE(QDir().mkpath(folder + "/S") && QDir().mkpath(folder + "/T/inner"));
    ASSERT_TRUE(QFile::link("../T/inner", folder + "/S/link"));
    touch("S/clip.mp4");
    touch("T/clip.mp4");
    const QString target = QFileInfo(folder).canonicalFilePath() + "/T/clip.mp4";

    FfVideoItem* e = add("/src/clip.mov");
    g_answers = {FfConvertFileOverwriteDlg::Replace};
    ASSERT_TRUE(e->prepareConvert(folder + "/S/link/..", nullptr));
    ASSERT_EQ(g_questions.size(), 1);
    EXPECT_EQ(g_questions.first(), QString("File \"%1\" exists, Would you like to replace it?").arg(target));
    EXPECT_EQ(written(e), "ufile:" + target);

    g_answers = {FfConvertFileOverwriteDlg::Rename};
    g_questions.clear();
    ASSERT_TRUE(e->prepareConvert(folder + "/S/link/..", nullptr));
    EXPECT_EQ(written(e), "ufile:" + QFileInfo(folder).canonicalFilePath() + "/T/clip(1).mp4");

    // A source reached the same way is the same file.
    model.setGlobalOutputConflictMethod(true, true);
    // This source is T/clip.mp4, the very file its output would replace, so it is renamed in spite
    // of the choice to replace. "clip(1)" belongs to the first entry since its rename, which
    // leaves "clip(2)".
    FfVideoItem* source = add(folder + "/S/link/../clip.mp4");
    ASSERT_TRUE(source->setData(FfVideoModelItem::ffvideo_column_output, "clip", Qt::EditRole));
    ASSERT_TRUE(source->prepareConvert(folder + "/T", nullptr));
    EXPECT_EQ(source->outputItem(0)->outputName(), "clip(2)");
    EXPECT_EQ(TestEnv::readFile(folder + "/S/clip.mp4"), "old");
}

// The question about a link under the output's name says where it leads,
// also where no file is there yet; another user's link is not followed, and
// the box says so instead of asking.
TEST_F(PrepareConvertTest, ALinkUnderTheOutputsNameIsJudgedAsTheEngineJudgesIt)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    touch("kept.mp4");
    ASSERT_TRUE(QFile::link("kept.mp4", folder + "/own.mp4"));
    ASSERT_TRUE(QFile::link("later.mp4", folder + "/dangling.mp4"));
    ASSERT_TRUE(QFile::link(real + "/kept.mp4", folder + "/theirs.mp4"));
    // Looks for a user id with no account, so the links are not given to a real user of the
    // machine.
    uid_t other = 65000;
    while (getpwuid(other))
        ++other;
    ASSERT_TRUE(QFile::link(real, folder + "/theirs-folder"));
    const bool asRoot = geteuid() == 0;
    if (asRoot) {
        // lchown changes the owner of the link itself; chown would follow it and change the target
        // instead.
        for (const char* link : {"/theirs.mp4", "/theirs-folder"})
            ASSERT_EQ(lchown(QFile::encodeName(folder + link).constData(), other, other), 0);
    }
    const struct
    {
        const char* what;
        QString output;
        QString question; // empty: none is asked
        QString refusal;  // empty: none is shown
        QString in;       // the output folder, when not the test's own
    } cases[] = {
        {"the user's link to a file", "own",
         "File \"" + real + "/own.mp4\" is a link to \"" + real +
             "/kept.mp4\", which exists. Would you like to replace that file?",
         "", ""},
        {"the user's link to no file yet", "dangling",
         "File \"" + real + "/dangling.mp4\" is a link to \"" + real +
             "/later.mp4\", which does not exist yet. Would you like to write the output there?",
         "", ""},
        {"another user's link", "theirs", "",
         "\"" + real + "/theirs.mp4\" is another user's link to \"" + real +
             "/kept.mp4\"; the output is not written through it. Please choose another output folder or "
             "name.",
         ""},
        {"another user's link to the output folder", "kept", "",
         "\"" + real + "/theirs-folder\" is another user's link to \"" + real +
             "\"; the output is not written through it. Please choose another output folder or name.",
         folder + "/theirs-folder"},
    };
    // Rows with a refusal must stay last in the table: without root the loop ends at the first of
    // them, and a later row would go unchecked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can give a link to another user.
        if (!c.refusal.isEmpty() && !asRoot)
            break;
        g_questions.clear();
        g_critical.clear();
        g_answers = {FfConvertFileOverwriteDlg::Replace};
        FfVideoItem* e = add("/src/x.mov");
        ASSERT_TRUE(e->setData(FfVideoModelItem::ffvideo_column_output, c.output, Qt::EditRole));
        EXPECT_EQ(e->prepareConvert(c.in.isEmpty() ? folder : c.in, nullptr), c.refusal.isEmpty());
        EXPECT_EQ(g_questions, c.question.isEmpty() ? QStringList() : QStringList{c.question});
        EXPECT_EQ(g_critical, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        model.rootItem()->removeItemWithUpdate(e);
        delete e;
    }
    if (!asRoot)
        GTEST_SKIP()
            << "the rows of another user's links need root, who alone can give a link to another user";

    // Renaming every output in the run avoids a link under the name, but a
    // new name still lies behind another user's link to the folder.
    model.setGlobalOutputConflictMethod(true, false);
    g_critical.clear();
    FfVideoItem* e = add("/src/x.mov");
    ASSERT_TRUE(e->setData(FfVideoModelItem::ffvideo_column_output, "kept", Qt::EditRole));
    EXPECT_FALSE(e->prepareConvert(folder + "/theirs-folder", nullptr));
    EXPECT_EQ(g_critical, QStringList{cases[3].refusal});
    EXPECT_EQ(e->output(0, false)->file[0], '\0') << "an output was named behind the link";
    // The same choice to rename succeeds in the test's own folder: the other user's link only
    // occupies the name "theirs.mp4", and the output goes to a new name beside it.
    ASSERT_TRUE(e->setData(FfVideoModelItem::ffvideo_column_output, "theirs", Qt::EditRole));
    EXPECT_TRUE(e->prepareConvert(folder, nullptr));
    EXPECT_EQ(written(e), "ufile:" + real + "/theirs(1).mp4");
}

TEST_F(PrepareConvertTest, RefusedWithAReason)
{
    auto* noProfile = new FfVideoItem(&model);
    EXPECT_FALSE(noProfile->prepareConvert(folder, nullptr));
    ASSERT_EQ(g_critical.size(), 1);
    EXPECT_EQ(g_critical.first(),
              "There are items without profile specified. Please specify profile(s) for them.");
    delete noProfile;

    FfVideoItem* e = add("/src/x.mov");
    // A single name of 500 characters is beyond the usual limit of 255 bytes. The refusal has to
    // come with one message and leave the record's path empty.
    const QString deep = folder + "/" + QString(500, QChar('d'));
    g_critical.clear();
    EXPECT_FALSE(e->prepareConvert(deep, nullptr));
    EXPECT_EQ(g_critical.size(), 1);
    EXPECT_EQ(e->output(0, false)->file[0], '\0') << "never a cut path";
}

TEST_F(PrepareConvertTest, ExtraOptionsAreTrimmedIntoTheRecord)
{
    TestCatalogue::Spec spec;
    // Blanks at both ends go, while the one between the option and its value has to stay.
    spec.extra = "  -threads 2  ";
    FfVideoItem* e = makeEntry(&model, "/src/e.mov", catalogue.add(spec));
    ASSERT_TRUE(model.appendItems({e}));
    ASSERT_TRUE(e->prepareConvert(folder, nullptr));
    EXPECT_STREQ(e->output(0, false)->extra, "-threads 2");
    EXPECT_EQ(written(e), "ufile:" + folder + "/e.mp4");
}

} // namespace
