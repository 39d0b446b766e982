/*
 * Checks which sources may be converted with which profile, and how an input item fills and guards
 * its record. The plain rule function is tested first with small tables; the item tests then reach
 * the same refusals through profile checks, output checks and track choices, where they arrive as
 * texts and message boxes. Other tests cover track bounds, names, durations, a probe of a
 * generated clip and snapshot files. Message boxes are answered by a hook while a MessageCatcher
 * is alive.
 */
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfVideoItem.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "QFFPreviewWrapper.h"
#include "SourceRules.h"
#include "TestEnv.h"
#include "uxMessageBox.h"
#include "uxSettings.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// Global because the run hook is a plain function that receives nothing but the box.
QStringList g_shownMessages;

// Records the text and queues the OK for the next turn of the event loop, rather than closing the
// box from inside the hook. With the box as the timer's context, the call is dropped if the box is
// destroyed first.
void answerOk(uxMessageBox* box)
{
    g_shownMessages << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

// Starts with an empty message list and removes the hook in its destructor, so the hook is also
// taken off when an ASSERT leaves the test early.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        g_shownMessages.clear();
        uxMessageBox::setRunHook(answerOk);
    }
    ~MessageCatcher() { uxMessageBox::setRunHook(nullptr); }
};

TEST(SourceRulesTest, FirstRefusalInOrder)
{
    using namespace SourceRules;
    // The cases show what the three leading flags mean: video, audio of its own, and audio
    // including external files. A channel count of -1 means that no stream is chosen.
    Source av{true, true, true, "aac", 2};
    Source silent{true, false, false, "", -1};
    Source audio{false, true, true, "aac", 2};
    Source wma{true, true, true, "wmapro_dmo", 6};
    Source external{true, false, true, "aac", 2};
    // A target gives its extension, its format, whether it holds audio alone, and its channel
    // count.
    Target psp{".mp4", "psp", false, 2};
    Target dv{".dv", "dv", false, 2};
    Target mono{".mp3", "mp3", true, 1};
    Target six{".mkv", "matroska", false, 6};
    Target mp4{".mp4", "mp4", false, 2};
    const struct
    {
        const char* what;
        Source source;
        Target target;
        // When true, two channels into six are refused; when false the same pair passes. Two
        // channels into one pass even when it is true, as the external audio case shows.
        bool matchChannels;
        // The first rule that applies is reported. Six wmapro channels into one also differ in
        // number, yet the result is WmaproOneChannel. The same source into six channels is
        // accepted.
        Refusal expected;
    } cases[] = {
        {"psp needs video and audio", silent, psp, true, PspNeedsVideoAndAudio},
        {"psp with both", av, psp, true, None},
        {"psp refuses external audio alone", external, psp, true, PspNeedsVideoAndAudio},
        {"wmapro to one channel", wma, mono, true, WmaproOneChannel},
        {"dv needs video", audio, dv, true, DvNeedsVideo},
        {"audio output needs audio", silent, mono, true, AudioOutputNeedsAudio},
        {"external audio counts for audio output", external, mono, true, None},
        {"six channels from stereo", av, six, true, ChannelsDiffer},
        {"six channels while matching", av, six, false, None},
        {"six channels from six", wma, six, true, None},
        {"no chosen stream passes", silent, six, true, None},
        {"plain", av, mp4, true, None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check(c.source, c.target, c.matchChannels), c.expected) << c.what;
}

// Items here are built for the model but not appended to it, so the fixture owns them.
class MediaInputItemTest : public testing::Test
{
protected:
    FfVideoItem* entry(const InfoSpec& source, const QModelIndex& profile,
                       const QString& path = "/m/film.mov")
    {
        // Registered at once, so that an item is freed even if the test stops at a failed ASSERT.
        FfVideoItem* e = makeEntry(&model, path, profile, source);
        entries << e;
        return e;
    }
    // Runs before the members are destroyed, so the items go while the model and catalogue they
    // refer to still exist.
    void TearDown() override { qDeleteAll(entries); }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QList<FfVideoItem*> entries;
    TestCatalogue::Spec spec;
};

TEST_F(MediaInputItemTest, ProfileRefusalsCarryTheirTexts)
{
    TestCatalogue::Spec psp;
    psp.format = "psp";
    TestCatalogue::Spec mono;
    mono.ext = ".mp3";
    mono.audioFormat = 1;
    mono.channels = 1;
    TestCatalogue::Spec six;
    six.channels = 6;
    TestCatalogue::Spec dv;
    dv.ext = ".dv";
    InfoSpec silent;
    // An empty channel list gives a source without any audio stream.
    silent.audioChannels = {};
    InfoSpec audioOnly;
    audioOnly.video = false;
    InfoSpec wma;
    wma.audioCodecs = QStringList{"wmapro_dmo"};
    wma.audioChannels = {6};
    const struct
    {
        TestCatalogue::Spec profile;
        InfoSpec source;
        // Just the beginning of each text is compared, up to the part that identifies the refusal.
        const char* start;
    } cases[] = {
        {psp, silent, "\"film\" doesn't have a video stream or audio stream, so it cann't be converted"},
        {mono, wma, "For \"film\", its current audio stream codec is wmapro_dmo"},
        {dv, audioOnly, "The file \"film\" doesn't have video stream, DV Profile needs"},
        {mono, silent, "\"film\" doesn't have a audio stream, so it cann't be converted with a audio output"},
        {six, InfoSpec(), "For \"film\". Make sure your selected audio track input has the same channels"},
    };
    const QModelIndex plain = catalogue.add(spec);
    MessageCatcher catcher;
    for (const auto& c : cases) {
        FfVideoItem* e = entry(c.source, plain);
        QString why;
        // The first flag lets the check choose a matching audio track by itself, the second shows
        // the refusal in a message box. The box must carry the same text as the returned reason.
        EXPECT_FALSE(e->checkProfileUsablity(catalogue.profile(catalogue.add(c.profile)), false, true, why));
        EXPECT_TRUE(why.startsWith(c.start)) << why.toStdString();
        ASSERT_FALSE(g_shownMessages.isEmpty());
        EXPECT_EQ(g_shownMessages.last(), why);
    }
    QString why;
    // The counterpart to the refusals: an ordinary source with the plain profile is accepted.
    EXPECT_TRUE(entry(InfoSpec(), plain)->checkProfileUsablity(catalogue.profile(plain), false, true, why));
}

TEST_F(MediaInputItemTest, OutputChecksUseTheirOwnWording)
{
    TestCatalogue::Spec six = spec;
    six.channels = 6;
    const QModelIndex index = catalogue.add(six);
    FfVideoItem* e = entry(InfoSpec(), catalogue.add(spec));
    FfMediaOutputItem* output = e->outputItem(0);
    QString why;
    // With track matching switched on, the stereo source is let through to a six-channel profile.
    // isConvertExecutable() checks again and refuses, and its text differs from the one of the
    // profile check.
    ASSERT_TRUE(output->setProfileIndex(index, nullptr, true, true, why));
    EXPECT_FALSE(e->isConvertExecutable(why));
    EXPECT_TRUE(why.startsWith("For \"film\". make sure your selected")) << why.toStdString();

    // An item that was not filled from a file has no profile, which must give a reason instead of
    // a crash.
    auto* empty = new FfVideoItem(&model);
    entries << empty;
    EXPECT_FALSE(empty->isConvertExecutable(why));
    EXPECT_EQ(why, "Output profile is empty.");
}

// A trim or a CUE track that starts where its file has ended is refused
// before the run, with the times in its reason.
TEST_F(MediaInputItemTest, APieceThatStartsAfterItsFileEndsIsNotConvertible)
{
    const struct
    {
        const char* what;
        // Seconds: where the track begins in its file, where the trim begins within the piece, and
        // how long the whole file is. A file duration of 0 means that the item's own 10.5 seconds
        // are taken as the end.
        double startOffset, trimStart, fileDuration;
        const char* why; // empty: convertible
    } cases[] = {
        {"a trim inside the file", 0, 10, 0, ""},
        {"a trim after the end", 0, 12, 0,
         "\"film\" starts at 12.00 s, after the end of its file at 10.50 s, so it can't be converted."},
        {"a trim at the very end", 0, 10.5, 0,
         "\"film\" starts at 10.50 s, after the end of its file at 10.50 s, so it can't be converted."},
        {"a track inside its file", 60, 0, 200, ""},
        {"a track after the end of its file", 210, 0, 200,
         "\"film\" starts at 210.00 s, after the end of its file at 200.00 s, so it can't be converted."},
    };
    const QModelIndex profile = catalogue.add(spec);
    for (const auto& c : cases) {
        FfVideoItem* e = entry(InfoSpec(), profile);
        e->input()->startOffset = c.startOffset;
        e->input()->trimStart = c.trimStart;
        e->inputItem()->setFileDuration(c.fileDuration);
        QString why;
        // An empty expected text stands for a convertible piece, so the result must be true
        // exactly when the first character is the terminator. The next check also requires that no
        // reason is left behind on success.
        EXPECT_EQ(e->isConvertExecutable(why), !*c.why) << c.what << ": " << why.toStdString();
        EXPECT_EQ(why.toStdString(), c.why) << c.what;
    }
}

TEST_F(MediaInputItemTest, AutoMatchPicksTheFirstStreamWithTheChannels)
{
    TestCatalogue::Spec six = spec;
    six.channels = 6;
    FfProfileItem* profile = catalogue.profile(catalogue.add(six));
    InfoSpec streams;
    // Audio ids start at 1 here, so the first of the two six-channel streams has id 2.
    streams.audioChannels = {2, 6, 6};
    FfVideoItem* e = entry(streams, catalogue.add(spec));
    QString why;
    EXPECT_TRUE(e->checkProfileUsablity(profile, true, false, why));
    EXPECT_EQ(e->input()->audioIdx, 2);
    InfoSpec stereo;
    FfVideoItem* f = entry(stereo, catalogue.add(spec));
    // No stream has six channels. Matching still accepts the profile and leaves the current track
    // 1 in place.
    EXPECT_TRUE(f->checkProfileUsablity(profile, true, false, why));
    EXPECT_EQ(f->input()->audioIdx, 1);
}

TEST_F(MediaInputItemTest, TrackChoiceIsBoundedAndWarned)
{
    InfoSpec streams;
    streams.audioChannels = {2, 6};
    streams.subtitles = 2;
    TestCatalogue::Spec six = spec;
    six.channels = 6;
    FfVideoItem* e = entry(streams, catalogue.add(six));
    MessageCatcher catcher;
    EXPECT_FALSE(e->setAudioTrack(1)) << "the current track";
    EXPECT_TRUE(g_shownMessages.isEmpty());
    EXPECT_TRUE(e->setAudioTrack(2));
    // False does not mean that nothing changed: the mismatch is reported in a message, but the
    // chosen track is stored all the same. Choosing the current track or an unknown id returns
    // false as well, so callers must read audioIdx to learn the outcome.
    EXPECT_FALSE(e->setAudioTrack(1)) << "stereo into six channels";
    EXPECT_EQ(g_shownMessages.size(), 1);
    EXPECT_EQ(e->input()->audioIdx, 1) << "the track is kept";
    EXPECT_FALSE(e->setAudioTrack(99));
    // -1 is a valid choice and selects no audio track.
    EXPECT_TRUE(e->setAudioTrack(-1));
    EXPECT_TRUE(e->setSubtitleTrack(11));
    EXPECT_FALSE(e->setSubtitleTrack(11));
    // Id 12 lies past the two subtitle streams and must leave the former choice of 11 untouched.
    EXPECT_FALSE(e->setSubtitleTrack(12));
    EXPECT_EQ(e->input()->subIdx, 11);

    // Counts past the arrays must not lead reads out of them.
    CIInput* input = e->input();
    input->mediaInfo.subtitleCount = 100000;
    // A negative count means that no track can be found, so even id 2, which was accepted above,
    // is now refused.
    input->mediaInfo.audioCount = -5;
    EXPECT_FALSE(e->setSubtitleTrack(5000));
    EXPECT_FALSE(e->setAudioTrack(2));
}

TEST_F(MediaInputItemTest, ExternalAudioIsBounded)
{
    auto info = makeInfo(InfoSpec());
    QList<CIExtAudio> external;
    // Ten files are offered where the record takes eight. The last one differs in its channel
    // count, so it would stand out if it were read.
    for (int i = 0; i < 10; ++i) {
        CIExtAudio a;
        // The record is cleared as raw memory, so the fields not set below are zero.
        std::memset(&a, 0, sizeof a);
        a.mediaInfo.audioCount = 1;
        a.mediaInfo.audio[0].channels = i == 9 ? 6 : 2;
        external << a;
    }
    auto* e = new FfVideoItem(&model);
    entries << e;
    ASSERT_TRUE(
        e->initFromMXFFileInfo("/m/mxf.mxf", catalogue.add(spec), info.get(), external, QImage(), false));
    const CIInput* input = e->input();
    EXPECT_EQ(input->hasExtAudio, 1);
    EXPECT_EQ(input->extCount, 8);
    // With external audio the index counts files from 0, so 7 is the last valid choice and 8 is
    // refused.
    EXPECT_EQ(input->audioIdx, 0);
    EXPECT_FALSE(e->setAudioTrack(8));
    EXPECT_TRUE(e->setAudioTrack(7));
    // Written straight into the record, past the bounds check of setAudioTrack(). The channel
    // check must treat it as no chosen stream, which passes, instead of reading beyond the eight
    // files.
    e->input()->audioIdx = 4000;
    TestCatalogue::Spec six = spec;
    six.channels = 6;
    QString why;
    EXPECT_TRUE(e->checkProfileUsablity(catalogue.profile(catalogue.add(six)), false, false, why))
        << "an index past the files chooses none";
}

TEST_F(MediaInputItemTest, NamesOfSources)
{
    const struct
    {
        const char* path;
        const char* name;
    } cases[] = {
        {"udvd:/dev/sr0/3", "Title_3"},
        {"udvd:/dev/sr0/3:2", "Chapter_3_2"},
        {"ubd:/disc/00800.mpls", "Playlist_00800.mpls"},
        {"ubf:/disc/00001.m2ts", "m2ts_00001.m2ts"},
        {"/m/clip.final.mov", "clip.final"},
        {"udvd:/dev/sr0/%2:%1", "Chapter_%2_%1"},
    };
    const QModelIndex profile = catalogue.add(spec);
    for (const auto& c : cases)
        EXPECT_EQ(entry(InfoSpec(), profile, c.path)->name(), c.name) << c.path;
    FfVideoItem* dvd = entry(InfoSpec(), profile, "udvd:/dev/sr0/1");
    // An address that already has a scheme is stored as it is; a plain path gets "ufile:" in
    // front.
    EXPECT_STREQ(dvd->input()->file, "udvd:/dev/sr0/1");
    EXPECT_TRUE(dvd->inputItem()->isDVDSourceItem());
    EXPECT_STREQ(entry(InfoSpec(), profile, "/m/a.mp4")->input()->file, "ufile:/m/a.mp4");
}

TEST_F(MediaInputItemTest, FrameRateWithoutDenominatorIsZero)
{
    InfoSpec spec0;
    spec0.fpsDen = 0;
    InfoSpec ntsc;
    ntsc.fpsNum = 30000;
    ntsc.fpsDen = 1001;
    const QModelIndex profile = catalogue.add(spec);
    EXPECT_EQ(entry(spec0, profile)->getKeepOriginalFrameRateValue(), 0);
    // The rate is given in thousandths: 30000 / 1001 is about 29.97003, which becomes 29970. A
    // zero denominator gives 0 instead of a division.
    EXPECT_EQ(entry(ntsc, profile)->getKeepOriginalFrameRateValue(), 29970);
}

TEST_F(MediaInputItemTest, AnAddressTooLongForTheRecordIsRefused)
{
    const QString longPath = "/m/" + QString(600, QChar('a')) + ".mp4";
    auto* e = new FfVideoItem(&model);
    entries << e;
    auto info = makeInfo();
    EXPECT_FALSE(e->initFromFileInfo(longPath, catalogue.add(spec), info.get(), QImage(), false));
    // The refusal must leave no shortened address behind, since that would name a different file.
    // The same item can be filled afterwards.
    EXPECT_EQ(e->input()->file[0], '\0');
    EXPECT_TRUE(e->inputItem()->path().isEmpty());
    // 505 characters plus the 6 of "ufile:" make 511, and the terminator takes one byte more.
    const QString fits = "/" + QString(504, QChar('b'));
    EXPECT_TRUE(e->initFromFileInfo(fits, catalogue.add(spec), info.get(), QImage(), false));
    EXPECT_EQ(std::strlen(e->input()->file), size_t(511));
}

TEST_F(MediaInputItemTest, ColumnsOfDurations)
{
    InfoSpec hour;
    // 3661.9 seconds are one hour, one minute and one second; the fraction is dropped, not
    // rounded.
    hour.duration = 3661.9;
    FfVideoItem* e = entry(hour, catalogue.add(spec));
    EXPECT_EQ(e->data(FfVideoModelItem::ffvideo_column_duration, Qt::DisplayRole).toString(), "01:01:01");
    // A trim of 0.4 seconds is too short to count, so the full length is shown. At 0.5 it does
    // count: the text reads zero because of the dropped fraction, but calcConvertTime() returns
    // the half second.
    e->input()->trimLength = 0.4;
    EXPECT_EQ(e->data(FfVideoModelItem::ffvideo_column_trimmed_length, Qt::DisplayRole).toString(),
              "01:01:01");
    e->input()->trimLength = 0.5;
    EXPECT_EQ(e->data(FfVideoModelItem::ffvideo_column_trimmed_length, Qt::DisplayRole).toString(),
              "00:00:00");
    EXPECT_DOUBLE_EQ(e->calcConvertTime(), 0.5);
    InfoSpec noVideo;
    noVideo.video = false;
    // Role 0 is Qt::DisplayRole. A source without video has no resolution to show.
    EXPECT_FALSE(
        entry(noVideo, catalogue.add(spec))->data(FfVideoModelItem::ffvideo_column_resolution, 0).isValid());
}

TEST_F(MediaInputItemTest, FilledFromAProbeOfARealFile)
{
    const QString path = TestEnv::newDir("model-probe") + "/clip.mp4";
    MediaFixtures::Clip clip;
    clip.width = 320;
    clip.height = 240;
    ASSERT_TRUE(MediaFixtures::makeClip(path, clip));
    std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo);
    QImage thumbnail;
    bool got = false;
    ASSERT_TRUE(
        QFFPreviewWrapper::GetFileInfoAndThumbnail(path, info.get(), QSize(160, 120), thumbnail, got));
    auto* e = new FfVideoItem(&model);
    entries << e;
    ASSERT_TRUE(e->initFromFileInfo(path, catalogue.add(spec), info.get(), thumbnail, got));
    const CIInput* input = e->input();
    // These are the defaults a freshly filled record must hold. Later edits are merged over them,
    // so a changed default here affects items that were not edited.
    EXPECT_EQ(input->flags, 0x7001E);
    EXPECT_EQ(+input->effect.volume, 256);
    // The tolerance allows for a container length that is not exactly two seconds.
    EXPECT_NEAR(input->trimLength, 2.0, 0.1);
    EXPECT_EQ(input->crop.width, 320);
    EXPECT_EQ(input->crop.height, 240);
    EXPECT_EQ(input->zoom, 1);
    EXPECT_EQ(input->wmTrans, 50);
    EXPECT_EQ(input->wmFile, nullptr);
    EXPECT_EQ(input->videoIdx, info->videoId);
    EXPECT_EQ(input->audioIdx, info->audio[0].id);
    EXPECT_EQ(input->subIdx, -1);
    EXPECT_EQ(input->out3D, 0);
    // The thumbnail keeps the size asked of the probe; the one for the list is scaled down in the
    // same 4:3 shape, from 160 by 120 to 48 by 36.
    EXPECT_EQ(e->thumbnail().size(), QSize(160, 120));
    EXPECT_EQ(e->decorationThumbnail().size(), QSize(48, 36));
    EXPECT_EQ(e->getKeepOriginalFrameRateValue(), 25000);
}

TEST_F(MediaInputItemTest, SnapshotNamesAreSanitisedAndFailuresNotReloaded)
{
    const QString folder = TestEnv::newDir("model-snapshots");
    uxSettings::instance()->setSnapshotDir(folder);
    FfVideoItem* e = entry(InfoSpec(), catalogue.add(spec));
    // Dots, slashes and the colon are dropped, which leaves "upab". Otherwise the name could lead
    // out of the snapshot folder.
    e->setName("../up/a:b");
    const QString path = e->inputItem()->snapshotPath(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("upab_20240102030405.")) << path.toStdString();

    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    e->saveSnapshotPicture(blue, true);
    // Hidden files are listed too, so a leftover temporary file would raise the count above one.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(e->thumbnail().size(), QSize(64, 48));

    const QImage before = e->thumbnail();
    // Folders cannot be created under /proc, even by root, so the save is certain to fail.
    uxSettings::instance()->setSnapshotDir("/proc/no-such-folder");
    QImage green(32, 32, QImage::Format_RGB32);
    green.fill(Qt::green);
    e->saveSnapshotPicture(green, true);
    EXPECT_EQ(e->thumbnail(), before) << "a failed save is not loaded as thumbnail";
}

TEST_F(MediaInputItemTest, SnapshotsTakeFreeNamesAndReportWhereTheyWent)
{
    const QString folder = TestEnv::newDir("model-snapshots-unique");
    uxSettings::instance()->setSnapshotDir(folder);
    FfVideoItem* e = entry(InfoSpec(), catalogue.add(spec));
    e->setName("clip");
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    const QString first = e->inputItem()->snapshotPath(when);
    // The name is taken once a file exists there, so the same time now gives a name with "(1)"
    // added.
    ASSERT_TRUE(TestEnv::writeFile(first, "taken"));
    EXPECT_EQ(QFileInfo(e->inputItem()->snapshotPath(when)).fileName(), "clip_20240102030405(1).jpeg");

    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QStringList saved;
    // The three saves run within moments, so their time stamps can be equal and the number suffix
    // has to keep them apart.
    for (int i = 0; i < 3; ++i) {
        QString path;
        EXPECT_EQ(e->saveSnapshotPicture(red, false, &path), FfVideoModelItem::SnapshotSaved);
        EXPECT_EQ(QImage(path).size(), QSize(40, 30)) << path.toStdString();
        saved << path;
    }
    saved.removeDuplicates();
    EXPECT_EQ(saved.size(), 3) << "snapshots of one second keep each other";
    EXPECT_EQ(TestEnv::readFile(first), "taken");

    // A folder that cannot exist: the failure names the file it meant.
    ASSERT_TRUE(TestEnv::writeFile(folder + "/plain", "x"));
    // "plain" is a regular file, so no folder can be made below it.
    uxSettings::instance()->setSnapshotDir(folder + "/plain/sub");
    QString path;
    EXPECT_EQ(e->saveSnapshotPicture(red, false, &path), FfVideoModelItem::SnapshotFailed);
    EXPECT_TRUE(path.startsWith(folder + "/plain/sub/clip_")) << path.toStdString();
    // An output keeps no snapshot of its own, and its result tells this apart from a failed save.
    EXPECT_EQ(e->outputItem(0)->saveSnapshotPicture(red, false), FfVideoModelItem::SnapshotNotKept);
}

} // namespace
