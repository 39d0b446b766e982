/*
 * Reads the DVD and Blu-ray fixtures for real, first through the loader threads alone and then
 * mostly through the model, and checks the entries, the messages and what is left after a failure,
 * a cancel or an eject. The thread tests start a loader, wait for it and take over the item it
 * hands out. The model tests let ProgressWatch count or cancel the progress dialog. Message boxes
 * do not hold up a test: recordLoadBox stores their texts and answers Ok, so a silent load is one
 * that leaves g_loadBoxTexts empty.
 */
#include "DiscCheck.h"
#include "DiscTestSupport.h"
#include "DvdFixture.h"
#include "FfAddDVDProcessingDlg.h"
#include "FfBDItem.h"
#include "FfDVDItem.h"
#include "FfDVDTitleItem.h"
#include "FfLoadBDThread.h"
#include "FfLoadDVDThread.h"
#include "FfMediaInputItem.h"
#include "ModelTestSupport.h"
#include "QFFDVDInfoWrapper.h"
#include "SourceFaults.h"
#include "TestEnv.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using DiscTestSupport::audioLanguage;
using DiscTestSupport::rowNames;

namespace {

// Filled by recordLoadBox and emptied by the DiscLoad constructor. A box without an Ok button adds
// an empty string to g_okTexts, so both lists get one entry per box.
QStringList g_loadBoxTexts;
QStringList g_okTexts;

// The box is closed by a zero timer, which fires once an event loop runs, so the hook itself
// returns first. With box as the context, the timer is dropped if the box is destroyed before
// then.
void recordLoadBox(uxMessageBox* box)
{
    g_loadBoxTexts << box->labelInfo();
    g_okTexts << (box->button(QDialogButtonBox::Ok) ? box->button(QDialogButtonBox::Ok)->text() : QString());
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

class DiscLoad : public testing::Test
{
protected:
    DiscLoad() : model(&catalogue)
    {
        DiscTestSupport::loadEngines();
        profile = catalogue.add(TestCatalogue::Spec());
        g_loadBoxTexts.clear();
        g_okTexts.clear();
        uxMessageBox::setRunHook(recordLoadBox);
    }
    ~DiscLoad() override { uxMessageBox::setRunHook(nullptr); }

    // The root ends in a slash, so paths such as VIDEO_TS/VTS_01_0.IFO are added to it directly.
    static QString dvdRoot() { return DvdFixture::folder() + "/"; }

    // The model is built from the catalogue's address, so it has to come after it here and be
    // destroyed before it.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex profile;
};

// finishes counts the LoadBDFinish signals: one is expected whether the load succeeds, fails or is
// cancelled. item owns what the signal carried and stays empty when that was null.
struct BDRun
{
    bool ok = false;
    bool support = false;
    QString reason;
    std::unique_ptr<FfBDItem> item;
    int finishes = 0;
};

// Runs one load from start to end in its own thread. Mode 1 lists playlists, mode 0 stream files.
BDRun runBD(FfVideoModel* model, const QString& path, int mode, bool cancel, const QModelIndex& profile)
{
    BDRun r;
    FfLoadBDThread thread;
    thread.setParams(QString(), path, mode, model, false, profile);
    // Connected without a receiver object, so the lambda runs in the thread that emits the signal
    // and needs no event loop here. r is read only after wait, when the loader can no longer write
    // to it.
    QObject::connect(&thread, &FfLoadBDThread::LoadBDFinish, [&r](int, FfBDItem* item, QString) {
        ++r.finishes;
        r.item.reset(item);
    });
    // The cancel is set before start, so the result does not depend on how far the reading gets.
    if (cancel)
        thread.userCanceled();
    thread.start();
    thread.wait();
    r.ok = thread.isLoadSuccessful();
    r.support = thread.isNeedSupport();
    r.reason = thread.getFailReason();
    return r;
}

// Takes the disc out of its drive (removes a path) when the first queued
// call reaches the watched object: the loaded entry's hand-over.
class EjectOnArrival : public QObject
{
public:
    // The filter sees the watched object's events before that object does. It has to be installed
    // before the load starts, and Qt removes it when this object is destroyed.
    EjectOnArrival(QObject* watched, const QString& path) : m_path(path)
    {
        watched->installEventFilter(this);
    }
    bool ejected = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt delivers a queued signal or call as a MetaCall event, and at this point the receiving
        // slot has not run yet. ejected stays false if the remove fails, so the next such event
        // tries again.
        if (event->type() == QEvent::MetaCall && !ejected)
            ejected = QFile::remove(m_path);
        // False lets the event go on to the watched object, so the hand-over itself still takes
        // place, now without the disc.
        return false;
    }

private:
    QString m_path;
};

} // namespace

TEST_F(DiscLoad, BluRayPlaylistsOfAMinuteOrMoreAreListedWithTheDiscsAudio)
{
    ASSERT_FALSE(DiscTestSupport::bdFolder().isEmpty());
    // The path goes in with a trailing slash, and bdPath comes back without it.
    BDRun r = runBD(&model, DiscTestSupport::bdFolder() + "/", 1, false, profile);
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    EXPECT_EQ(r.reason, "Succeed.");
    EXPECT_EQ(r.finishes, 1);
    ASSERT_TRUE(r.item);
    EXPECT_EQ(r.item->name(), "MOVIE");
    EXPECT_EQ(r.item->bdPath(), DiscTestSupport::bdFolder());
    ASSERT_EQ(rowNames(r.item.get()), QStringList({"Playlist_800"}));
    FfVideoModelItem* playlist = r.item->item(0);
    EXPECT_NEAR(playlist->input()->mediaInfo.duration, 62, 0.5);
    ASSERT_EQ(playlist->input()->mediaInfo.audioCount, 1);
    EXPECT_EQ(playlist->input()->mediaInfo.audio[0].id, 0x1100);
    EXPECT_EQ(audioLanguage(playlist, 0), "eng");
    // The audio map is keyed by stream id, here the same 0x1100 that mediaInfo reports.
    QMap<int, CI_AudioInfo>* audio = nullptr;
    playlist->getAudioInputsEx(&audio);
    ASSERT_TRUE(audio);
    ASSERT_EQ(audio->keys(), QList<int>({0x1100}));
    EXPECT_STREQ(audio->value(0x1100).language, "eng");
}

TEST_F(DiscLoad, BluRayStreamFilesAreListedInStreamFileMode)
{
    BDRun r = runBD(&model, DiscTestSupport::bdFolder(), 0, false, profile);
    ASSERT_TRUE(r.ok) << r.reason.toStdString();
    ASSERT_TRUE(r.item);
    // Sorted first, so the check does not hang on the order in which the loader found the files.
    r.item->sortBDByTitleId();
    EXPECT_EQ(rowNames(r.item.get()), QStringList({"m2ts_12", "m2ts_13"}));
    EXPECT_EQ(audioLanguage(r.item->item(0), 0), "eng");
}

TEST_F(DiscLoad, BluRayFailuresSayWhyAndHandOverNothing)
{
    const QString base = TestEnv::newDir("bd-failures");
    QDir().mkpath(base + "/nostream/BDMV");
    QDir().mkpath(base + "/emptystream/BDMV/STREAM");
    QDir().mkpath(base + "/junk/BDMV/STREAM");
    ASSERT_TRUE(TestEnv::writeFile(base + "/junk/BDMV/STREAM/00001.m2ts", QByteArray(4096, 'x')));
    const QString movie = DiscTestSupport::bdFolder();
    // The junk folder holds one m2ts file of 4096 x characters. Mode 1 fails on it with the
    // general reason; mode 0 finds a file but nothing usable in it, the one case here that sets
    // isNeedSupport and has its own text. The cancelled cases use the good fixture, so their
    // reason can come only from the cancel.
    const struct
    {
        const char* name;
        QString path;
        int mode;
        bool cancel;
        bool support;
        const char* reason;
    } cases[] = {
        {"missing disc", base + "/missing", 1, false, false, "Failed to load Blu-ray."},
        {"missing disc, files", base + "/missing", 0, false, false, "Failed to load Blu-ray."},
        {"no stream folder", base + "/nostream", 0, false, false, "Failed to load Blu-ray."},
        {"no stream file", base + "/emptystream", 0, false, false, "Failed to load Blu-ray."},
        {"no disc structure", base + "/junk", 1, false, false, "Failed to load Blu-ray."},
        {"nothing usable", base + "/junk", 0, false, true,
         "Failed to load the Blu-ray file. It may be a new Blu-ray version."},
        {"cancelled playlists", movie, 1, true, false, "User canceled."},
        {"cancelled files", movie, 0, true, false, "User canceled."},
    };
    for (const auto& c : cases) {
        BDRun r = runBD(&model, c.path, c.mode, c.cancel, profile);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.support, c.support) << c.name;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        EXPECT_EQ(r.finishes, 1) << c.name;
        EXPECT_FALSE(r.item) << c.name;
    }
}

TEST_F(DiscLoad, DvdTitlesAndChaptersAreReadAndFailuresSayWhy)
{
    ASSERT_FALSE(DvdFixture::folder().isEmpty());
    const QString ifo = dvdRoot() + "VIDEO_TS/VTS_01_0.IFO";
    // titles tells whether an item is handed over, which is not the same as ok: the cancelled load
    // ends with ok true and titles false, so a caller has to look at both.
    const struct
    {
        const char* name;
        QString root;
        QStringList ifos;
        bool cancel;
        bool ok;
        bool titles;
        const char* reason;
    } cases[] = {
        {"fixture", dvdRoot(), {ifo}, false, true, true, "Succeed."},
        {"missing disc", TestEnv::runDir() + "/no-dvd/", {ifo}, false, false, false, "Failed to load DVD."},
        {"no such title set",
         dvdRoot(),
         {dvdRoot() + "VIDEO_TS/VTS_09_0.IFO"},
         false,
         false,
         false,
         "No valid title found."},
        {"not a title set",
         dvdRoot(),
         {dvdRoot() + "VIDEO_TS/VIDEO_TS.IFO"},
         false,
         false,
         false,
         "No valid title found."},
        // A cancel is no failure, and nothing is handed over.
        {"cancelled", dvdRoot(), {ifo}, true, true, false, "Succeed."},
    };
    for (const auto& c : cases) {
        // The thread is given the bridge's address, so the bridge is declared first and outlives
        // it. Each case gets a new pair and starts without an open disc.
        QFFDVDInfoWrapper bridge;
        FfLoadDVDThread thread;
        thread.setParams(c.root, 1, c.ifos, &bridge, &model, false, profile);
        std::unique_ptr<FfDVDItem> item;
        QObject::connect(&thread, &FfLoadDVDThread::loadDVDItem,
                         [&item](FfDVDItem* dvd, QString) { item.reset(dvd); });
        if (c.cancel)
            thread.userCanceled();
        thread.start();
        thread.wait();
        EXPECT_EQ(thread.isLoadSuccessful(), c.ok) << c.name;
        EXPECT_EQ(thread.haveLoadedTitles(), c.titles) << c.name;
        EXPECT_EQ(thread.getFailReason(), c.reason) << c.name;
        EXPECT_EQ(bool(item), c.titles) << c.name;
        if (!item)
            continue;
        EXPECT_EQ(item->name(), QFileInfo(DvdFixture::folder()).fileName());
        // The thread hands the titles over in number order here; the model test below gets Title_2
        // first in modes 1 and 3.
        ASSERT_EQ(rowNames(item.get()), QStringList({"Title_1", "Title_2"}));
        auto* title2 = qobject_cast<FfDVDTitleItem*>(item->item(1));
        ASSERT_TRUE(title2);
        EXPECT_EQ(rowNames(title2->getChapterContainer()),
                  QStringList({"Chapter_2_1", "Chapter_2_2", "Chapter_2_3"}));
        // Title_1 gets no chapter container at all, so the pointer can be null even after a good
        // load.
        EXPECT_EQ(qobject_cast<FfDVDTitleItem*>(item->item(0))->getChapterContainer(), nullptr);
        EXPECT_EQ(audioLanguage(title2, 0), "en");
        EXPECT_EQ(audioLanguage(title2->getChapterContainer()->item(1), 0), "en");
        // Index 1 is the second chapter, Chapter_2_2, so it is held against the second of the
        // fixture's chapter lengths.
        EXPECT_NEAR(title2->getChapterContainer()->item(1)->input()->mediaInfo.duration,
                    DvdFixture::kTitle2Chapters[1], 0.1);
        QMap<int, CI_AudioInfo>* audio = nullptr;
        title2->getAudioInputsEx(&audio);
        ASSERT_TRUE(audio);
        EXPECT_STREQ(audio->value(0x80).codec, "AC3");
        EXPECT_STREQ(audio->value(0x80).language, "en");
    }
}

TEST_F(DiscLoad, TheModelListsTheDvdsTitlesByLengthOrByNumber)
{
    // Modes 1 and 3 list by length, and Title_2 is the longer one; mode 2 lists by number.
    const struct
    {
        int mode;
        QStringList titles;
    } cases[] = {{1, {"Title_2", "Title_1"}}, {3, {"Title_2", "Title_1"}}, {2, {"Title_1", "Title_2"}}};
    for (const auto& c : cases) {
        // The DVD of the round before has to go, or the next load would ask whether to replace it
        // and the hook would record that question.
        model.removeAll();
        DiscTestSupport::ProgressWatch watch(false);
        ASSERT_TRUE(model.appendDVDFolder(dvdRoot(), false, profile, nullptr, false, c.mode)) << c.mode;
        EXPECT_EQ(watch.shown, 1);
        ASSERT_EQ(model.rowCount(), 1);
        FfVideoModelItem* dvd = model.getDVDItem();
        ASSERT_TRUE(dvd);
        EXPECT_EQ(rowNames(dvd), c.titles) << c.mode;
        EXPECT_TRUE(model.dvdBridge());
        EXPECT_TRUE(g_loadBoxTexts.isEmpty()) << g_loadBoxTexts.join("|").toStdString();
    }
    // Once the DVD's entry is removed, its reader goes too.
    EXPECT_TRUE(model.removeAll());
    EXPECT_FALSE(model.dvdBridge());
}

TEST_F(DiscLoad, ACancelledDvdLoadReturnsFalseWithoutAWordAndHoldsNoReader)
{
    // With true the watch cancels the load. A cancelled DVD brings up no box, while the cancelled
    // Blu-ray further down reports it in one.
    DiscTestSupport::ProgressWatch watch(true);
    EXPECT_FALSE(model.appendDVDFolder(dvdRoot(), false, profile, nullptr, false, 1));
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.dvdBridge());
    EXPECT_TRUE(g_loadBoxTexts.isEmpty()) << g_loadBoxTexts.join("|").toStdString();
}

TEST_F(DiscLoad, AFailedDvdLoadSaysWhyAndAFolderWithoutIfoFilesAsksNothing)
{
    const QString empty = TestEnv::newDir("dvd-without-ifo");
    QDir().mkpath(empty + "/VIDEO_TS");
    DiscTestSupport::ProgressWatch watch(false);
    // Without an IFO file the load ends before a progress dialog is shown, and the caller learns
    // of it from the return value alone.
    EXPECT_FALSE(model.appendDVDFolder(empty + "/", false, profile, nullptr, false, 1));
    EXPECT_EQ(watch.shown, 0);
    EXPECT_TRUE(g_loadBoxTexts.isEmpty());
    // An IFO file that is named but not there is different: the load is tried, and its reason
    // comes up in a box.
    EXPECT_FALSE(
        model.appendDVDIfos({dvdRoot() + "VIDEO_TS/VTS_09_0.IFO"}, false, profile, nullptr, false, 1));
    EXPECT_EQ(g_loadBoxTexts, QStringList({"No valid title found."}));
    EXPECT_FALSE(model.dvdBridge());
    // A bare file name without its folder is refused as well.
    EXPECT_FALSE(model.appendDVDIfos({"VTS_01_0.IFO"}, false, profile, nullptr, false, 1));
}

// libdvdread would wait for ever on a named pipe named like a disc file: the
// disc reader and the program's own load refuse the folder at once.
TEST_F(DiscLoad, ADvdFolderHoldingANamedPipeIsRefusedAtOnceAndSaysWhy)
{
    ASSERT_FALSE(DvdFixture::folder().isEmpty());
    const QString dir = TestEnv::newDir("dvd-pipes");
    const QString rootOfTitlePipe = SourceFaults::dvdWithPipe(dir, "VTS_01_0.IFO");
    const QString rootOfMenuPipe = SourceFaults::dvdWithPipe(dir, "VIDEO_TS.IFO");
    ASSERT_FALSE(rootOfTitlePipe.isEmpty());
    ASSERT_FALSE(rootOfMenuPipe.isEmpty());
    SourceFaults::PipeGuard guard(dir, 20000);
    const struct
    {
        QString root;
        const char* pipe;
    } cases[] = {{rootOfTitlePipe, "VTS_01_0.IFO"}, {rootOfMenuPipe, "VIDEO_TS.IFO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pipe);
        // The root is passed with a trailing slash below, but the reason has to name the file with
        // a single slash after the root.
        const QString reason =
            "Failed to load DVD. " + c.root + "/VIDEO_TS/" + c.pipe + ": It is not a regular file.";
        QString output;
        // The disc reader is run as a separate program. The run gives 0 even when the disc is
        // refused, so the refusal has to be read from the output.
        EXPECT_EQ(TestEnv::run(DiscCheck::readerProgram(),
                               {"dvd", "1", c.root + "/", c.root + "/VIDEO_TS/VTS_01_0.IFO"}, &output, 60000),
                  0);
        EXPECT_TRUE(output.contains("read: refused 0\nreason: " + reason + "\n")) << output.toStdString();

        // The texts add up over the rounds, and the comparison below expects just the one from
        // this load.
        g_loadBoxTexts.clear();
        EXPECT_FALSE(model.appendDVDFolder(c.root + "/", false, profile, nullptr, false, 1));
        EXPECT_EQ(g_loadBoxTexts, QStringList({reason})) << g_loadBoxTexts.join("|").toStdString();
        EXPECT_FALSE(model.dvdBridge());
    }
}

TEST_F(DiscLoad, BluRayModesSwitchAndTheKeptEntryComesBackWithoutReading)
{
    const QString bd = DiscTestSupport::bdFolder() + "/";
    // Clips before and after put the disc in row 1 of 3, so the checks can show that a mode switch
    // swaps the entry in place and does not move it to the end.
    appendEntry(&model, "/clips/first.mkv", profile);
    {
        DiscTestSupport::ProgressWatch watch(false);
        ASSERT_TRUE(model.appendBD(bd, false, profile, nullptr, 1, true))
            << g_loadBoxTexts.join("|").toStdString();
        EXPECT_EQ(watch.shown, 1);
    }
    appendEntry(&model, "/clips/second.mkv", profile);
    ASSERT_EQ(model.rowCount(), 3);
    FfBDItem* playlists = model.bdItemOfMode(1);
    ASSERT_TRUE(playlists);
    EXPECT_EQ(model.itemByModelIndex(model.index(1, 0)), playlists);
    EXPECT_EQ(rowNames(playlists), QStringList({"Playlist_800"}));
    EXPECT_EQ(model.bdLoadMode(), 1);

    {
        DiscTestSupport::ProgressWatch watch(false);
        ASSERT_TRUE(model.changeLoadBDMode(0));
        EXPECT_EQ(watch.shown, 1);
    }
    FfBDItem* files = model.bdItemOfMode(0);
    ASSERT_TRUE(files);
    EXPECT_EQ(model.itemByModelIndex(model.index(1, 0)), files);
    EXPECT_EQ(rowNames(files), QStringList({"m2ts_12", "m2ts_13"}));
    EXPECT_EQ(model.rowCount(), 3);
    // The playlists entry has left the rows but the model still holds it, which is what lets the
    // switch back do without the disc.
    EXPECT_EQ(model.bdItemOfMode(1), playlists);

    {
        DiscTestSupport::ProgressWatch watch(false);
        ASSERT_TRUE(model.changeLoadBDMode(1));
        EXPECT_EQ(watch.shown, 0) << "the kept entry comes back without reading the disc";
        // Asking for the mode already shown returns false, so a false result does not have to mean
        // a failed load.
        EXPECT_FALSE(model.changeLoadBDMode(1));
    }
    EXPECT_EQ(model.itemByModelIndex(model.index(1, 0)), playlists);
    EXPECT_EQ(model.bdItemOfMode(0), files);
    EXPECT_TRUE(g_loadBoxTexts.isEmpty()) << g_loadBoxTexts.join("|").toStdString();

    // Clearing drops both entries, the shown and the kept one, and leaves the two clips. With the
    // disc path gone there is nothing to switch to, so changeLoadBDMode returns false.
    FfVideoModelItem* focus = nullptr;
    ASSERT_TRUE(model.clearBDModel(focus));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_FALSE(model.bdItemOfMode(0));
    EXPECT_FALSE(model.bdItemOfMode(1));
    EXPECT_TRUE(model.bdPath().isEmpty());
    EXPECT_FALSE(model.changeLoadBDMode(0));
}

TEST_F(DiscLoad, ACancelledBluRayLoadSaysSoAndAddsNothing)
{
    DiscTestSupport::ProgressWatch watch(true);
    EXPECT_FALSE(model.appendBD(DiscTestSupport::bdFolder(), false, profile, nullptr, 1, true));
    EXPECT_EQ(model.rowCount(), 0);
    // Unlike a cancelled DVD, this one is reported, with the reason the loader thread gives.
    EXPECT_EQ(g_loadBoxTexts, QStringList({"User canceled."}));
}

TEST_F(DiscLoad, TheEntryOfTheModeNotShownDiesWithTheModel)
{
    // A model of its own on the heap, so the test can destroy it early and look at what is left.
    auto owned = std::make_unique<TestVideoModel>(&catalogue);
    ASSERT_TRUE(owned->appendBD(DiscTestSupport::bdFolder(), false, profile, nullptr, 1, true));
    ASSERT_TRUE(owned->changeLoadBDMode(0));
    // The entry of the mode not shown has no row, so deleting the rows would not reach it: the
    // model has to see to it separately.
    QPointer<FfBDItem> kept = owned->bdItemOfMode(1);
    ASSERT_TRUE(kept);
    owned.reset();
    EXPECT_TRUE(kept.isNull());
}

TEST_F(DiscLoad, AFolderReadButUnusableOffersToContactSupport)
{
    const QString junk = TestEnv::newDir("bd-unusable");
    QDir().mkpath(junk + "/BDMV/STREAM");
    ASSERT_TRUE(TestEnv::writeFile(junk + "/BDMV/STREAM/00001.m2ts", QByteArray(4096, 'x')));
    EXPECT_FALSE(model.appendBD(junk, false, profile, nullptr, 0, true));
    // The loader thread words its reason for such a folder differently. When it asks for support,
    // the model shows this text instead and the Ok button reads Contact Us.
    EXPECT_EQ(g_loadBoxTexts,
              QStringList({"Failed to load Blu-ray. It maybe the new Blu-ray version. Please contact our "
                           "support team for help."}));
    EXPECT_EQ(g_okTexts, QStringList({"Contact Us"}));
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DiscLoad, ADiscTakenOutBeforeItsEntryArrivesIsAFailedLoad)
{
    // A disc folder whose one entry links to the fixture's disc structure,
    // mounted from an optical drive of our own block-device tree.
    const QString sysBlock = TestEnv::newDir("disc-gone-sys-block");
    // The name vdq ties the pieces together: the mount table written below gives /dev/vdq as the
    // disc's device, and this tree describes that device.
    ASSERT_TRUE(QDir().mkpath(sysBlock + "/vdq/device"));
    ASSERT_TRUE(TestEnv::writeFile(sysBlock + "/vdq/device/type", "5\n"));
    const QString table = TestEnv::newDir("disc-gone-mounts") + "/mountinfo";
    // Both paths are static settings of uxFileUtils, so the destructor resets them even when an
    // ASSERT leaves the test early.
    struct OwnMounts
    {
        OwnMounts(const QString& table, const QString& sysBlock)
        {
            uxFileUtils::setMountTablePath(table);
            uxFileUtils::setSysBlockRoot(sysBlock);
        }
        ~OwnMounts()
        {
            uxFileUtils::setMountTablePath(QString());
            uxFileUtils::setSysBlockRoot(QString());
        }
    } mounts(table, sysBlock);
    // held tells whether the model keeps anything of the disc after the failed load: the reader
    // for a DVD, the entry or the path for a Blu-ray.
    const struct
    {
        const char* name;
        QString fixture;
        const char* structure;
        std::function<bool(const QString&)> load;
        std::function<bool()> held;
    } cases[] = {
        {"DVD", DvdFixture::folder(), "VIDEO_TS",
         [&](const QString& root) { return model.appendDVDFolder(root, false, profile, nullptr, false, 1); },
         [&] { return model.dvdBridge() != nullptr; }},
        {"Blu-ray", DiscTestSupport::bdFolder(), "BDMV",
         [&](const QString& root) { return model.appendBD(root, false, profile, nullptr, 1, true); },
         [&] { return model.bdItemOfMode(1) != nullptr || !model.bdPath().isEmpty(); }},
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(c.fixture.isEmpty()) << c.name;
        // The canonical path, free of symbolic links, goes into the mount table and into the load
        // alike, so the two can be matched.
        const QString disc = QFileInfo(TestEnv::newDir(QString("disc-gone-") + c.name)).canonicalFilePath();
        const QString link = disc + "/" + c.structure;
        // Removing this link makes the disc structure vanish while the fixture behind it stays
        // whole for the other tests.
        ASSERT_TRUE(QFile::link(c.fixture + "/" + c.structure, link)) << c.name;
        // Written again for each case because the mount point changes. The first line is a plain
        // ext4 root, the second the disc.
        ASSERT_TRUE(TestEnv::writeFile(table, "1 0 8:1 / / rw,relatime - ext4 /dev/vda1 rw\n900 1 11:0 / " +
                                                  QFile::encodeName(disc) +
                                                  " ro,relatime - iso9660 /dev/vdq ro\n"));
        // Checks the set-up first: the message expected below is about a drive, so the folder has
        // to count as one.
        ASSERT_TRUE(uxFileUtils::isCDDriver(disc)) << c.name;
        g_loadBoxTexts.clear();
        // In place before the load and gone at the end of the round, so each case ejects its own
        // link and no other.
        EjectOnArrival eject(&model, link);
        EXPECT_FALSE(c.load(disc + "/")) << c.name;
        EXPECT_TRUE(eject.ejected) << c.name;
        EXPECT_EQ(model.rowCount(), 0) << c.name;
        EXPECT_FALSE(c.held()) << c.name;
        EXPECT_EQ(g_loadBoxTexts, QStringList({"The disc is no longer in the drive."}))
            << c.name << ": " << g_loadBoxTexts.join("|").toStdString();
    }
}
