/*
 * Runs the loader thread over real media files and checks which paths it takes up, in what order,
 * and whether each becomes an entry or a failure with a reason. The fixture supplies a catalogue,
 * a model over it and one profile; a test passes these with its paths to load(), which returns
 * once the thread has ended, so the checks need no waiting of their own. Many paths come from
 * mixedFolder(), which is built once and shared, so tests only read from it and lay out special
 * cases in folders of their own. A Report deletes its items when it goes out of scope, so pointers
 * taken from it must not outlive it.
 */
#include "FfFileInputFilter.h"
#include "FfLoadFilesThread.h"
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfVideoItem.h"
#include "LoadingFixtures.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace LoadingFixtures;

namespace {

class Loader : public testing::Test
{
protected:
    Loader() : model(&catalogue) { profile = catalogue.add(TestCatalogue::Spec()); }

    QString clip(const QString& dir, const QString& name)
    {
        MediaFixtures::Clip c;
        c.seconds = 1;
        c.width = 160;
        c.height = 120;
        EXPECT_TRUE(MediaFixtures::makeClip(dir + "/" + name, c));
        return dir + "/" + name;
    }

    // Declared before the model, which is given its address, so that it is built first and
    // destroyed last.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex profile;
};

} // namespace

TEST_F(Loader, AMixedFolderGivesOneEntryPerPlayableFileAndOneFailurePerBadFile)
{
    Report report;
    load(report, &model, {mixedFolder()}, {profile});
    // 15 playable and 5 bad files: a file that is later refused is announced as started too.
    EXPECT_EQ(report.started.size(), 20);
    EXPECT_EQ(report.items.size(), playableCount());
    ASSERT_EQ(report.failed.size(), bad().size()) << report.failed.join(", ").toStdString();
    // Failures are matched with bad() by position, so this checks their order as well as their
    // reasons.
    for (int i = 0; i < bad().size(); ++i) {
        EXPECT_EQ(QFileInfo(report.failed[i]).fileName(), bad()[i].name);
        EXPECT_EQ(report.reasons[i], bad()[i].reason)
            << bad()[i].name << ": " << report.reasons[i].toStdString();
    }
    for (FfVideoModelItem* item : report.items) {
        auto* entry = dynamic_cast<FfVideoItem*>(item);
        ASSERT_NE(entry, nullptr);
        // The clips are made one second long; half a second leaves room for the rounding of
        // containers and codecs.
        EXPECT_GT(entry->inputItem()->input()->mediaInfo.duration, 0.5);
        EXPECT_EQ(entry->profileIndex(), profile);
    }
}

TEST_F(Loader, EveryObjectOfANewEntryBelongsToTheModelsThread)
{
    Report report;
    load(report, &model, {mixedFolder() + "/v01.mp4"}, {profile});
    ASSERT_EQ(report.items.size(), 1);
    auto* entry = static_cast<FfVideoItem*>(report.items[0]);
    // A QObject gets its events and queued calls in the thread it belongs to. The loader's thread
    // has ended by now, so an object still tied to it would receive none.
    QThread* gui = QCoreApplication::instance()->thread();
    EXPECT_EQ(entry->thread(), gui);
    EXPECT_EQ(entry->inputItem()->thread(), gui);
    EXPECT_EQ(entry->outputContainer()->thread(), gui);
    EXPECT_EQ(entry->outputItem(0)->thread(), gui);
}

TEST_F(Loader, OneEntryPerTargetProfileAndOneFailurePerRefusedFile)
{
    TestCatalogue::Spec other;
    other.name = "Tablet";
    other.id = 2;
    const QModelIndex second = catalogue.add(other);
    other.name = "Player";
    other.id = 3;
    const QModelIndex third = catalogue.add(other);
    Report report;
    // One good and one bad file against three profiles: the good one gives three entries in the
    // order of the profiles, the bad one a single failure, not three.
    load(report, &model, {mixedFolder() + "/v01.mp4", mixedFolder() + "/notes.dat"},
         {profile, second, third});
    ASSERT_EQ(report.items.size(), 3);
    EXPECT_EQ(report.items[0]->profileIndex(), profile);
    EXPECT_EQ(report.items[1]->profileIndex(), second);
    EXPECT_EQ(report.items[2]->profileIndex(), third);
    EXPECT_EQ(report.failed, QStringList{mixedFolder() + "/notes.dat"});

    // Without a target profile the file is still announced, but it leaves neither an entry nor a
    // failure.
    Report none;
    load(none, &model, {mixedFolder() + "/v01.mp4"}, {});
    EXPECT_EQ(none.started.size(), 1);
    EXPECT_TRUE(none.items.isEmpty());
    EXPECT_TRUE(none.failed.isEmpty());
}

TEST_F(Loader, RefusalsFollowTheFilterAndTheAddressRules)
{
    // w.mkv loads without trouble in the mixed folder test. Here no pattern admits it, so its
    // refusal comes from the filter and not from its content.
    FfFileInputFilter filter;
    filter.addFileType("MPEG-4", "*.mp4", false);
    filter.addFileType("WAV", "*.wav", true);
    Report report;
    const QString missing = mixedFolder() + "/gone.mp4";
    load(report, &model, {mixedFolder() + "/w.mkv", mixedFolder() + "/s01.wav", missing, "/no/such/place"},
         {profile}, &filter);
    EXPECT_EQ(report.started, (QStringList{mixedFolder() + "/w.mkv", mixedFolder() + "/s01.wav"}))
        << "a path that is neither a file, a folder nor a media address is skipped without a word";
    EXPECT_EQ(report.failed, QStringList{mixedFolder() + "/w.mkv"});
    EXPECT_EQ(report.reasons, QStringList{"Unsupported file formats."});
    EXPECT_EQ(report.items.size(), 1);

    Report address;
    // Behind a prefix the same missing file is no longer skipped: it is tried, and so ends as a
    // failure with a reason.
    load(address, &model, {"apple:" + mixedFolder() + "/gone.mp4"}, {profile});
    EXPECT_EQ(address.reasons, QStringList{"Failed to load file. No such file or directory."});
}

TEST_F(Loader, WalksFilesByNameBeforeSubFoldersDepthFirst)
{
    const QString dir = TestEnv::newDir("order");
    QDir(dir).mkpath("a/deep");
    QDir(dir).mkpath("b");
    const QString source = mixedFolder() + "/s01.wav";
    for (const char* name : {"B.wav", "a.wav", "a/deep/d.wav", "a/c.wav", "b/e.wav", "z.wav"})
        ASSERT_TRUE(QFile::copy(source, dir + "/" + name));
    Report report;
    load(report, &model, {dir}, {profile});
    // The three files at the top come first, with "B" before "a" because capitals sort ahead of
    // small letters. Then folder a is finished, its own file before its subfolder deep, and only
    // then is b entered.
    EXPECT_EQ(report.started, (QStringList{dir + "/B.wav", dir + "/a.wav", dir + "/z.wav", dir + "/a/c.wav",
                                           dir + "/a/deep/d.wav", dir + "/b/e.wav"}));
}

TEST_F(Loader, ASymlinkLoopEndsAndLinkedFoldersAreNotFollowed)
{
    const QString dir = TestEnv::newDir("loop");
    QDir(dir).mkpath("inner");
    ASSERT_TRUE(QFile::copy(mixedFolder() + "/s01.wav", dir + "/inner/one.wav"));
    // Leads from inside the tree back to its top; a walk that followed it would go round through
    // inner/up/inner/up.
    ASSERT_TRUE(QFile::link(dir, dir + "/inner/up"));
    // A second way to the same folder, which would load one.wav twice if it were followed.
    ASSERT_TRUE(QFile::link(dir + "/inner", dir + "/again"));
    ASSERT_TRUE(QFile::link(dir + "/inner/one.wav", dir + "/linked.wav"));
    Report report;
    load(report, &model, {dir}, {profile});
    EXPECT_EQ(report.started, (QStringList{dir + "/linked.wav", dir + "/inner/one.wav"}))
        << "a linked file is loaded; linked folders are not walked";
    EXPECT_EQ(report.items.size(), 2);
}

TEST_F(Loader, CancelStopsTheWalkAndKeepsWhatWasReported)
{
    Report report;
    load(report, &model, {mixedFolder(), mixedFolder() + "/v01.mp4"}, {profile}, nullptr, 3);
    EXPECT_EQ(report.started.size(), 3) << "the flag is polled after every file";
    // By name the first three files are corrupt.mp4, empty.mkv and noise.avi, so the cancel comes
    // after three failures. Failures count towards it just as entries do, hence the sum.
    EXPECT_EQ(report.items.size() + report.failed.size(), 3);
    // Lies further on in the folder than the cancel point, so seeing it would mean that the walk
    // had gone on.
    EXPECT_FALSE(report.started.contains(mixedFolder() + "/v08.mp4"));
}

TEST_F(Loader, ThinVideoIsRefusedAndSoundOnlyPasses)
{
    Report report;
    load(report, &model, {mixedFolder() + "/thin.mp4", mixedFolder() + "/t.m4a"}, {profile});
    // thin.mp4 is 8 pixels wide. The sound file has no picture at all, and the size rule must not
    // catch it.
    EXPECT_EQ(report.reasons, QStringList{"Video width or height is less than 16."});
    ASSERT_EQ(report.items.size(), 1);
    EXPECT_FALSE(static_cast<FfVideoItem*>(report.items[0])->inputItem()->hasVideo());
}

namespace {

// A camera's picture-only clip, whose sound lies in files of its own.
bool makeMxfClip(const QString& path)
{
    MediaFixtures::Clip c;
    c.seconds = 1;
    c.width = 160;
    c.height = 120;
    c.audio = false;
    c.vcodec = "mpeg2video";
    return MediaFixtures::makeClip(path, c);
}

} // namespace

TEST_F(Loader, MxfVideoPicksUpItsSoundFromTheSiblingAudioFolder)
{
    const QString dir = TestEnv::newDir("mxf");
    // The two clips differ in the case of the folder's name: only the one under "VIDEO" is
    // expected to find sound, the one under "Video" none.
    for (const char* video : {"Clip01/VIDEO", "Clip02/Video"}) {
        QDir(dir).mkpath(video);
        // Takes the part before the first slash, so "Clip01/VIDEO" gives "Clip01/AUDIO".
        QDir(dir).mkpath(QString(video).section('/', 0, 0) + "/AUDIO");
    }
    ASSERT_TRUE(makeMxfClip(dir + "/Clip01/VIDEO/clip.MXF"));
    ASSERT_TRUE(QFile::copy(dir + "/Clip01/VIDEO/clip.MXF", dir + "/Clip02/Video/clip.MXF"));
    // clip.wav and clip_2.wav begin with the clip's base name and belong to it; other.wav does not
    // and must be left out, which makes two tracks.
    for (const char* audio : {"Clip01/AUDIO/clip.wav", "Clip01/AUDIO/clip_2.wav", "Clip01/AUDIO/other.wav",
                              "Clip02/AUDIO/clip.wav"})
        ASSERT_TRUE(QFile::copy(mixedFolder() + "/s01.wav", dir + "/" + audio));

    Report report;
    load(report, &model, {dir + "/Clip01/VIDEO/clip.MXF", dir + "/Clip02/Video/clip.MXF"}, {profile});
    ASSERT_EQ(report.items.size(), 2) << report.reasons.join(", ").toStdString();
    const CIInput* found = static_cast<FfVideoItem*>(report.items[0])->inputItem()->input();
    ASSERT_EQ(found->extCount, 2);
    // The tracks are stored as "ufile:" addresses with absolute paths, clip.wav ahead of
    // clip_2.wav.
    EXPECT_STREQ(found->extAudio[0].file,
                 ("ufile:" + QDir(dir + "/Clip01/AUDIO").absoluteFilePath("clip.wav")).toUtf8().constData());
    EXPECT_STREQ(
        found->extAudio[1].file,
        ("ufile:" + QDir(dir + "/Clip01/AUDIO").absoluteFilePath("clip_2.wav")).toUtf8().constData());
    EXPECT_EQ(found->extAudio[0].mediaInfo.audioCount, 1);
    EXPECT_EQ(static_cast<FfVideoItem*>(report.items[1])->inputItem()->input()->extCount, 0);
}

// A VIDEO folder that is a symlink: its sibling AUDIO folder is the one
// beside the folder the link leads to, as the kernel walks "VIDEO/../AUDIO",
// not the AUDIO folder beside the link.
TEST_F(Loader, MxfVideoInALinkedFolderTakesTheSoundBesideTheLinksTarget)
{
    const QString dir = TestEnv::newDir("mxf-linked");
    ASSERT_TRUE(QDir(dir).mkpath("Card/VIDEO") && QDir(dir).mkpath("Card/AUDIO") &&
                QDir(dir).mkpath("Clip/AUDIO"));
    // Makes Clip/VIDEO lead to Card/VIDEO. Shortening "Clip/VIDEO/../AUDIO" as mere text would
    // give Clip/AUDIO, the wrong folder here.
    ASSERT_TRUE(QFile::link(dir + "/Card/VIDEO", dir + "/Clip/VIDEO"));
    ASSERT_TRUE(makeMxfClip(dir + "/Card/VIDEO/clip.MXF"));
    ASSERT_TRUE(QFile::copy(mixedFolder() + "/s01.wav", dir + "/Card/AUDIO/clip.wav"));
    // A file of the same name waits beside the link, so a wrong choice would still find one track;
    // only the path compared below tells the two apart.
    ASSERT_TRUE(QFile::copy(mixedFolder() + "/s01.wav", dir + "/Clip/AUDIO/clip.wav"));

    Report report;
    load(report, &model, {dir + "/Clip/VIDEO/clip.MXF"}, {profile});
    ASSERT_EQ(report.items.size(), 1) << report.reasons.join(", ").toStdString();
    const CIInput* found = static_cast<FfVideoItem*>(report.items[0])->inputItem()->input();
    ASSERT_EQ(found->extCount, 1);
    // The expected path has its links resolved, since the test folder may itself be reached
    // through one.
    EXPECT_STREQ(
        found->extAudio[0].file,
        ("ufile:" + QFileInfo(dir).canonicalFilePath() + "/Card/AUDIO/clip.wav").toUtf8().constData());
}
