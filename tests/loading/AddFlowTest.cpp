/*
 * Runs whole adds of files and folders through the model, from the call to the rows in the list
 * and the dialog that names the failures. An add only gets scheduled by the call, so each test
 * starts a signal spy first, then lets the event loop run until the add ends. The result dialog
 * would wait for a user; a hook copies its contents into g_shown and closes it. The tests compare
 * rows, g_shown and the filesAppended signal for full, partial, refused and cancelled adds.
 */
#include "FfAddFileProcessingDlg.h"
#include "FfAddFileResultDlg.h"
#include "FfCUEItem.h"
#include "FfVideoModelItemContainer.h"
#include "LoadingFixtures.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "ui_FfAddFileProcessingDlg.h"
#include "ui_FfAddFileResultDlg.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace LoadingFixtures;

namespace {

// What the result dialog showed. The counter tells a dialog that never opened from one that opened
// empty; the two lists run in parallel, one entry per table row.
struct Shown
{
    int runs = 0;
    QString label;
    QStringList names;
    QStringList reasons;
};
// Global because the hook is a free function without access to the fixture. It must be reset
// before an add whose result is examined, as names and reasons are appended and not replaced.
Shown g_shown;

void closeResult(FfAddFileResultDlg* dialog)
{
    ++g_shown.runs;
    g_shown.label = dialog->form()->lblInfo->text();
    QTableWidget* table = dialog->form()->tblFailedFiles;
    for (int row = 0; row < table->rowCount(); ++row) {
        g_shown.names << table->item(row, 0)->text();
        g_shown.reasons << table->item(row, 1)->text();
    }
    // The accept is queued, so it runs once an event loop turns again and not inside the hook.
    // With the dialog as context, Qt drops the call if the dialog is gone by then.
    QTimer::singleShot(0, dialog, &QDialog::accept);
}

class AddFlow : public testing::Test
{
protected:
    AddFlow() : model(&catalogue)
    {
        model.setShownColumns(TestVideoModel::allColumns);
        profile = catalogue.add(TestCatalogue::Spec());
        g_shown = Shown();
        FfAddFileResultDlg::setRunHook(closeResult);
    }
    // Takes the hook away so that it does not stay in place for tests outside this fixture.
    ~AddFlow() override { FfAddFileResultDlg::setRunHook(nullptr); }

    // Waits for the add to end: filesAppended, or the result shown and no
    // dialog left open (the add's end does both in one step).
    void waitForAdd(QSignalSpy& appended)
    {
        // The second half is needed because an add that yields no row does not emit filesAppended.
        // It relies on g_shown having been reset: a run left from an earlier add would end the
        // wait before the new add has even opened its progress dialog.
        TestEnv::waitFor(
            [&] { return !appended.isEmpty() || (!model.addProgressDialog() && g_shown.runs > 0); }, 120000);
    }

    struct Refusals
    {
        const char* name;
        QStringList paths;
        QStringList refused;
        int added;
    };
    // Adds c.paths to an empty list: c.added rows, and the result dialog, shown
    // once where anything is refused, lists c.refused, each with reason.
    void expectRefusals(const Refusals& c, const QString& reason)
    {
        model.removeAll();
        g_shown = Shown();
        QSignalSpy appended(&model, &FfVideoModel::filesAppended);
        model.appendFiles(c.paths, false, profile, nullptr);
        waitForAdd(appended);
        EXPECT_EQ(model.rowCount(), c.added) << c.name;
        // An assertion that fails here leaves only this helper, so the caller's loop goes on to
        // the next case. With nothing refused, the comparison below still demands an empty list of
        // names.
        if (!c.refused.isEmpty())
            ASSERT_EQ(g_shown.runs, 1) << c.name;
        EXPECT_EQ(g_shown.names, c.refused) << c.name;
        // Builds a list with the same reason once per refused path, so a missing or surplus reason
        // fails as well as a wrong one.
        EXPECT_EQ(g_shown.reasons, QStringList(QVector<QString>(c.refused.size(), reason).toList()))
            << c.name;
    }

    // Declared before the model, which is given its address: members are built in this order and
    // destroyed in reverse, so the catalogue outlives the model.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex profile;
};

} // namespace

// One folder holds good and bad files. The good ones must arrive in a single rowsInserted, and the
// failures must be listed in the order of bad(), by full path and with their own reasons.
TEST_F(AddFlow, AddingAFolderInsertsEveryPlayableFileAtOnceAndListsTheFailures)
{
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    EXPECT_TRUE(model.loadFolder(mixedFolder(), false, profile, nullptr));
    EXPECT_EQ(model.rowCount(), 0) << "the call only schedules the add";
    ASSERT_TRUE(appended.wait(120000));
    EXPECT_EQ(appended.count(), 1);
    EXPECT_EQ(inserted.count(), 1) << "one insertion for the whole add";
    EXPECT_EQ(model.rowCount(), playableCount());
    EXPECT_EQ(model.addSucceededCount(), playableCount());
    ASSERT_EQ(g_shown.runs, 1);
    EXPECT_EQ(g_shown.label, QString("Failed: %1").arg(bad().size()));
    ASSERT_EQ(g_shown.names.size(), bad().size());
    for (int i = 0; i < bad().size(); ++i) {
        EXPECT_EQ(g_shown.names[i], mixedFolder() + "/" + bad()[i].name);
        EXPECT_EQ(g_shown.reasons[i], bad()[i].reason);
    }
    EXPECT_EQ(model.addProgressDialog(), nullptr);
    // Rows put in as one batch must still have the root as their parent, since the model's tree is
    // walked through these links.
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(model.rootItem()->item(row)->parentItem(), model.rootItem());
}

// The sheet's sole audio file is missing, so no track is left to add: no row appears,
// filesAppended stays silent, and the reason names the lost file and not the sheet's syntax.
TEST_F(AddFlow, ABrokenCueSheetShowsOnlyItsReason)
{
    const QString dir = TestEnv::newDir("flow-cue");
    ASSERT_TRUE(
        writeText(dir + "/lost.cue", "FILE \"lost.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"));
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    model.appendFile(dir + "/lost.cue", false, profile, nullptr);
    waitForAdd(appended);
    EXPECT_TRUE(appended.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_EQ(g_shown.runs, 1);
    EXPECT_EQ(g_shown.names, QStringList{dir + "/lost.cue"});
    EXPECT_EQ(g_shown.reasons,
              QStringList{"The audio file \"lost.wav\" named by the CUE sheet does not exist."});
}

TEST_F(AddFlow, ACueSheetBecomesOneRowWithItsTracks)
{
    const QString dir = TestEnv::newDir("flow-cue-ok");
    ASSERT_TRUE(makeWav(dir + "/a.wav", 2));
    ASSERT_TRUE(writeText(dir + "/a.cue", "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                          "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n"));
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    model.appendFiles({dir + "/a.cue"}, false, profile, nullptr);
    ASSERT_TRUE(appended.wait(60000));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rootItem()->item(0)->itemType(), FfVideoModelItem::TypeCUE);
    // The second INDEX cuts the two-second file at one second, which gives two child rows under
    // the sheet's single top-level row.
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    EXPECT_EQ(g_shown.runs, 0);
}

// Success and failure meet in one sheet: tracks 1 and 2 come in from a.wav, track 3 is left out
// with b.wav. The sheet therefore appears both as a row and in the result dialog.
TEST_F(AddFlow, ASheetMissingOneFileAddsItsOtherTracksAndNamesTheFile)
{
    const QString dir = TestEnv::newDir("flow-cue-part");
    ASSERT_TRUE(makeWav(dir + "/a.wav", 2));
    ASSERT_TRUE(writeText(dir + "/disc.cue",
                          "FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:01:00\n"
                          "FILE \"b.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n"));
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    model.appendFiles({dir + "/disc.cue"}, false, profile, nullptr);
    ASSERT_TRUE(appended.wait(60000));
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rootItem()->item(0)->itemType(), FfVideoModelItem::TypeCUE);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 2);
    ASSERT_EQ(g_shown.runs, 1);
    EXPECT_EQ(g_shown.label, "Failed: 1");
    EXPECT_EQ(g_shown.names, QStringList{dir + "/disc.cue"});
    EXPECT_EQ(g_shown.reasons,
              QStringList{"The audio file \"b.wav\" named by the CUE sheet does not exist."});
}

TEST_F(AddFlow, CancelStopsTheLoaderAndKeepsWhatWasAdded)
{
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    model.loadFolder(mixedFolder(), false, profile, nullptr);
    // The folder's four failures come first by name: cancel once four
    // entries have arrived after them.
    QTimer poll;
    bool cancelled = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        FfAddFileProcessingDlg* dialog = model.addProgressDialog();
        // The value counts failures as well as loaded entries, so 8 means the four bad files plus
        // four good ones. The flag is needed because the timer keeps firing after the click.
        if (!cancelled && dialog && dialog->form()->loadProgress->value() >= 8) {
            cancelled = true;
            dialog->form()->btnCancel->click();
        }
    });
    poll.start(1);
    ASSERT_TRUE(appended.wait(120000));
    poll.stop();
    ASSERT_TRUE(cancelled);
    // At least the four entries seen before the cancel must stay. Having fewer than the playable
    // count shows that the loader stopped early and did not run to its end.
    EXPECT_GE(model.rowCount(), 4);
    EXPECT_LT(model.rowCount(), playableCount());
    EXPECT_EQ(model.rowCount(), model.addSucceededCount());
}

TEST_F(AddFlow, CancelWhileCountingLeavesTheListUnchanged)
{
    const QString dir = TestEnv::newDir("flow-count");
    // Thirty branches of two nested folders with one file each give the scan 60 folders to walk
    // before loading can begin.
    for (int i = 0; i < 30; ++i) {
        QDir(dir).mkpath(QString("d%1/e").arg(i));
        ASSERT_TRUE(QFile::copy(mixedFolder() + "/s01.wav", dir + QString("/d%1/e/s.wav").arg(i)));
    }
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    model.loadFolder(dir, false, profile, nullptr);
    bool seen = false;
    int pageAtCancel = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        FfAddFileProcessingDlg* dialog = model.addProgressDialog();
        if (dialog && !seen) {
            seen = true;
            // The page is read before cancelling, since the dialog may change or close afterwards.
            // It is checked only after the wait, outside the timer's callback.
            pageAtCancel = dialog->form()->stackedWidget->currentIndex();
            dialog->onBtnCancelClicked();
        }
    });
    // A zero interval fires whenever the event loop has nothing else to do, so the dialog is
    // caught soon after it opens, while the count is still running.
    poll.start(0);
    TestEnv::waitFor([&] { return seen && !model.addProgressDialog(); });
    poll.stop();
    // Nothing is added after the cancel: no state to wait on, only a while.
    QTest::qWait(100);
    ASSERT_TRUE(seen);
    EXPECT_EQ(pageAtCancel, 1) << "cancelled on the scan page";
    EXPECT_EQ(model.addProgressDialog(), nullptr);
    EXPECT_TRUE(appended.isEmpty());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(g_shown.runs, 0);
}

// An MP4 written with its index last and cut before it, as a download or a
// recording that stopped leaves it, is told as incomplete, not as damaged.
TEST_F(AddFlow, AnMp4CutBeforeItsIndexIsRefusedAsIncomplete)
{
    const QString dir = TestEnv::newDir("flow-cut-index");
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/whole.mp4"));
    const QByteArray whole = TestEnv::readFile(dir + "/whole.mp4");
    // Keeps the first two thirds of the bytes: a file of 9000 bytes would be cut to 6000. The
    // start of the file stays intact and the index at its end is lost.
    ASSERT_TRUE(TestEnv::writeFile(dir + "/cut.mp4", whole.left(whole.size() * 2 / 3)));
    QSignalSpy appended(&model, &FfVideoModel::filesAppended);
    model.appendFiles({dir + "/cut.mp4"}, false, profile, nullptr);
    waitForAdd(appended);
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_EQ(g_shown.runs, 1);
    EXPECT_EQ(g_shown.names, QStringList{dir + "/cut.mp4"});
    ASSERT_EQ(g_shown.reasons.size(), 1);
    EXPECT_TRUE(g_shown.reasons[0] == "Failed to load file. The file is incomplete: its index is missing, "
                                      "as an interrupted download or recording leaves it.")
        << g_shown.reasons[0].toStdString();
}

// A link to a device or a pipe never ends: its probe, or its conversion,
// would run for ever.
TEST_F(AddFlow, WhatIsNotARegularFileIsRefusedWithItsReason)
{
    const QString dir = TestEnv::newDir("flow-not-regular");
    ASSERT_TRUE(makeWav(dir + "/a.wav", 1));
    // The link and the pipe carry media extensions, so the name alone does not rule them out. Only
    // a look at what the path leads to can.
    ASSERT_TRUE(QFile::link("/dev/urandom", dir + "/noise.mp3"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir + "/pipe.mp4").constData(), 0600), 0);
    const QString reason = "Failed to load file. It is not a regular file.";
    // The folder case and the two single cases reach the check by different ways, a scan and a
    // direct request. The one row expected from the folder is a.wav.
    const Refusals cases[] = {
        {"folder", {dir}, {dir + "/noise.mp3", dir + "/pipe.mp4"}, 1},
        {"link alone", {dir + "/noise.mp3"}, {dir + "/noise.mp3"}, 0},
        {"pipe alone", {dir + "/pipe.mp4"}, {dir + "/pipe.mp4"}, 0},
    };
    for (const Refusals& c : cases)
        expectRefusals(c, reason);
}

// Qt reads each byte of a name that is not UTF-8 text as U+FFFD, so
// "clip\xff.mp4" and another user's "clip\xef\xbf\xbd.mp4" beside it read
// alike, and the first, asked for, would open the second. Neither is added
// where the two cannot be told apart; the valid name alone is added.
TEST_F(AddFlow, ANameQtCannotHoldIsRefusedNotMatched)
{
    const QString dir = TestEnv::newDir("flow-unheld");
    const QString alone = TestEnv::newDir("flow-unheld-alone");
    const QByteArray base = QFile::encodeName(dir);
    // These are raw bytes, not text. The first name holds a byte that UTF-8 never uses; the second
    // holds the valid encoding of U+FFFD, which is what Qt shows for the first.
    const QByteArray asked = base + "/clip\xff.wav";
    const QByteArray planted = base + "/clip\xef\xbf\xbd.wav";
    ASSERT_TRUE(makeWav(dir + "/a.wav", 1) && makeWav(dir + "/b.wav", 1) && makeWav(alone + "/a.wav", 1));
    // The rename goes through the system call because a QString could not carry the byte 0xff to
    // QFile::rename.
    ASSERT_EQ(::rename(QFile::encodeName(dir + "/a.wav").constData(), asked.constData()), 0);
    // Qt cannot name it to remove it with the test's folder.
    const auto removeAsked = qScopeGuard([&] { ::unlink(asked.constData()); });
    ASSERT_EQ(::rename(QFile::encodeName(dir + "/b.wav").constData(), planted.constData()), 0);
    const QString valid = QFile::decodeName(QFile::encodeName(alone) + "/clip\xef\xbf\xbd.wav");
    ASSERT_TRUE(QFile::rename(alone + "/a.wav", valid));
    const QString shown = QFile::decodeName(planted);
    const QString reason =
        QString("Failed to load file. The name \"%1\" holds bytes that are not UTF-8 text, so "
                "the program cannot tell it from another name. Please rename it.")
            .arg(shown);
    // In the folder both files decode to the same text, so the refusal is listed once and neither
    // is added. The last case holds the same valid name with no twin beside it and must be added
    // without a refusal.
    const Refusals cases[] = {
        {"folder", {dir}, {shown}, 0},
        {"file alone", {shown}, {shown}, 0},
        {"valid name", {valid}, {}, 1},
    };
    for (const Refusals& c : cases)
        expectRefusals(c, reason);
}
