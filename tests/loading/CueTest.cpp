/*
 * Covers CUE sheets from text to converted audio: how a sheet becomes an entry with one child per
 * track, which sheets are refused and with what words, and whether tracks convert to the right
 * length. The fixture writes a five-second album.wav into a new folder; tests write sheets beside
 * it and pass them to load, which fills a Report with entries, failed paths and reasons.
 * Conversion tests hand an item's inputs to a real converter and measure the file it wrote. The
 * last test builds an entry by hand to check its data and check boxes.
 */
#include "FfCUEItem.h"
#include "FfCUEMediaItem.h"
#include "FfLoadFilesThread.h"
#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"
#include "FfMediaOutputItemContainer.h"
#include "FfMergedItem.h"
#include "FfTrimItem.h"
#include "LoadingFixtures.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "QFFConverterWrapper.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace LoadingFixtures;

namespace {

// Index times read minutes:seconds:frames, so the tracks start at 0, 1 and 3 seconds. Over the
// five-second album.wav that makes lengths of 1, 2 and 2 seconds. Only the first track has a
// title, which lets tests see what the others are called.
const char* threeTracks = "PERFORMER \"Band\"\n"
                          "FILE \"album.wav\" WAVE\n"
                          "  TRACK 01 AUDIO\n"
                          "    TITLE \"Opening\"\n"
                          "    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n"
                          "    INDEX 01 00:01:00\n"
                          "  TRACK 03 AUDIO\n"
                          "    INDEX 01 00:03:00\n";

class Cue : public testing::Test
{
protected:
    Cue() : model(&catalogue)
    {
        profile = catalogue.add(TestCatalogue::Spec());
        dir = TestEnv::newDir("cue");
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that. The same holds for sheet below, which has to return a value.
        EXPECT_TRUE(makeWav(dir + "/album.wav", 5));
    }

    QString sheet(const QString& name, const QByteArray& text)
    {
        EXPECT_TRUE(writeText(dir + "/" + name, text));
        return dir + "/" + name;
    }

    QModelIndex secondProfile()
    {
        // The name and id are changed so that the catalogue holds two profiles that can be told
        // apart.
        TestCatalogue::Spec other;
        other.name = "Tablet";
        other.id = 2;
        return catalogue.add(other);
    }

    // Converts the entry's inputs into an AAC file at path, as a run does.
    bool convert(FfVideoModelItem* item, const QString& path)
    {
        // Asks twice: first without a buffer to learn the count, then with one to fill it. A
        // second answer that differs from the first is treated as a failure.
        const int count = item->inputList(nullptr, 0);
        // At least one element, so the vector is never empty even when the count is 0 or negative;
        // the next line then gives up before anything is read from it.
        std::vector<CIInput> inputs(size_t(qMax(count, 1)));
        if (count < 1 || item->inputList(inputs.data(), count) != count)
            return false;
        // The converter below is given the presets folder, so its subfolders are made first.
        QDir(dir).mkpath("presets/testlog");
        QDir(dir).mkpath("presets/ffpresets");
        COOutput out{};
        // The struct was zeroed above and at most one byte less than the field is copied, so the
        // text stays terminated. A path too long for the field would be cut short.
        std::strncpy(out.file, ("ufile:" + path).toUtf8().constData(), sizeof out.file - 1);
        std::strcpy(out.format, "mp4");
        out.outputControl = CO_AUDIO_ONLY;
        std::strcpy(out.acodec, "aac");
        out.samplerate = 44100;
        out.channels = 2;
        out.abitrate = 96000;
        QFFConverterWrapper converter;
        if (!converter.Init(dir + "/presets", false, QSize(160, 120), 2))
            return false;
        // The spy must exist before Start, or a stop signalled early would be missed and the wait
        // would run its full minute.
        QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
        // A merged item has several inputs and goes in as one merge task; a track or a clip with a
        // single input is an ordinary task.
        const bool queued = count == 1 ? converter.AddTask(&out, &inputs[0])
                                       : converter.AddMergeTask(&out, count, inputs.data());
        // The order of the tests matters: nothing is started unless the task was queued, and
        // nothing is waited for unless the converter started.
        if (!queued || !converter.Start() || !stopped.wait(60000))
            return false;
        // The first argument of convertStopped must be false for the run to count as successful.
        // The signal alone is not enough.
        return stopped.first().at(0).toBool() == false;
    }

    // Gives null if the row holds another kind of item, so a test can assert on it before using
    // the track.
    static FfCUEMediaItem* track(FfCUEItem* sheet, int row)
    {
        return dynamic_cast<FfCUEMediaItem*>(sheet->item(row));
    }

    // The catalogue must come before the model, which keeps a pointer to it from construction on.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex profile;
    QString dir;
};

struct TrackExpect
{
    int start;
    double length;
    QString name;
};

} // namespace

TEST_F(Cue, ASheetOverAWavBecomesOneEntryWithATrackPerTrackLine)
{
    Report report;
    load(report, &model, {sheet("album.cue", threeTracks)}, {profile});
    ASSERT_EQ(report.sheets.size(), 1) << report.reasons.join(", ").toStdString();
    FfCUEItem* cue = report.sheets[0];
    EXPECT_EQ(cue->itemType(), 15);
    EXPECT_EQ(cue->name(), "album.cue");
    // Each length runs to the start of the next track, and the last to the end of the file: 1 - 0,
    // 3 - 1 and 5 - 3. Tracks without a title take the audio file's base name.
    const std::vector<TrackExpect> expected = {{0, 1.0, "Opening"}, {1, 2.0, "album"}, {3, 2.0, "album"}};
    ASSERT_EQ(cue->itemCount(), int(expected.size()));
    QSet<QString> outputs;
    for (int i = 0; i < cue->itemCount(); ++i) {
        FfCUEMediaItem* t = track(cue, i);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->itemType(), 16);
        EXPECT_EQ(t->parentItem(), cue);
        // The unary plus hands gtest a copy of the number and not a reference to the struct's
        // field.
        EXPECT_EQ(+t->input()->startOffset, expected[i].start) << i;
        EXPECT_NEAR(+t->input()->mediaInfo.duration, expected[i].length, 0.05) << i;
        EXPECT_EQ(t->name(), expected[i].name) << i;
        EXPECT_STREQ(t->input()->file, ("ufile:" + dir + "/album.wav").toUtf8().constData());
        // Tracks 2 and 3 share the name "album", so outputs named from it alone would collide and
        // one conversion would overwrite the other. The set must end up with three different
        // texts.
        outputs.insert(
            t->outputItem(0)->data(FfVideoModelItem::ffvideo_column_output, Qt::DisplayRole).toString());
        // A QObject gets its events in the thread it belongs to. The track, its input and its
        // output must all belong to the application's thread, whichever thread built them.
        EXPECT_EQ(t->thread(), QCoreApplication::instance()->thread());
        EXPECT_EQ(t->inputItem()->thread(), QCoreApplication::instance()->thread());
        EXPECT_EQ(t->outputItem(0)->thread(), QCoreApplication::instance()->thread());
    }
    EXPECT_EQ(outputs.size(), 3) << "tracks without a title still get outputs of their own";
}

TEST_F(Cue, ConvertingTwoTracksGivesFilesOfTheirLengths)
{
    Report report;
    load(report, &model, {sheet("convert.cue", threeTracks)}, {profile});
    ASSERT_EQ(report.sheets.size(), 1);
    // These two tracks start at 1 and 3 seconds, so the converter has to honour both the offset
    // and the length. The first track, starting at 0, would not show an ignored offset.
    for (int row : {1, 2}) {
        FfCUEMediaItem* t = track(report.sheets[0], row);
        const QString path = dir + QString("/track%1.m4a").arg(row);
        ASSERT_TRUE(convert(t, path)) << row;
        EXPECT_NEAR(MediaFixtures::durationOf(path), t->input()->mediaInfo.duration, 0.1) << row;
    }
}

// The ten-second file is cut into tracks of 3, 3 and 4 seconds. Merges and clips are then built on
// the tracks, so their inputs must carry the track's own bounds along and not those of the whole
// file.
TEST_F(Cue, MergesAndClipsOfTracksConvertToTheirOwnLengths)
{
    ASSERT_TRUE(makeWav(dir + "/ten.wav", 10));
    Report report;
    load(report, &model,
         {sheet("ten.cue",
                "FILE \"ten.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                "  TRACK 02 AUDIO\n    INDEX 01 00:03:00\n  TRACK 03 AUDIO\n    INDEX 01 00:06:00\n")},
         {profile});
    ASSERT_EQ(report.sheets.size(), 1);
    FfCUEItem* cue = report.sheets[0];
    ASSERT_EQ(cue->itemCount(), 3);
    auto* merged = new FfMergedItem(&model, &model);
    ASSERT_TRUE(merged->create({cue->item(0), cue->item(1)}, profile));
    // The flag chooses the shape: the joined clip is converted as one item, while the other is
    // converted through its first child, the segment from 1 to 2.5 seconds, which gives 1.5
    // seconds.
    FfTrimItem* joinedClip = makeClip(&model, cue->item(1), true, {{0, 3}}, profile);
    FfTrimItem* clip = makeClip(&model, cue->item(1), false, {{1, 2.5}}, profile);
    const struct
    {
        const char* name;
        FfVideoModelItem* item;
        double length;
    } cases[] = {
        {"track", cue->item(1), 3},
        {"last track", cue->item(2), 4},
        {"merge of two tracks", merged, 6},
        {"clip of a track", joinedClip, 3},
        {"segment of a track", clip->item(0), 1.5},
    };
    // One AAC packet at 44.1 kHz.
    const double packet = 1024.0 / 44100;
    for (const auto& c : cases) {
        const QString path = dir + "/" + c.name + ".m4a";
        ASSERT_TRUE(convert(c.item, path)) << c.name;
        // One packet of 1024 samples at 44100 Hz lasts about 0.023 seconds. Encoded audio ends on
        // packet borders, so a closer match cannot be asked for.
        EXPECT_NEAR(MediaFixtures::durationOf(path), c.length, packet) << c.name;
    }
}

TEST_F(Cue, BrokenSheetsAreRefusedWithTheirReason)
{
    // Starts like a WAV file but holds plain text, so it exists and is a regular file, and fails
    // only when it is read.
    ASSERT_TRUE(writeText(dir + "/fake.wav", "RIFF but not really"));
    ASSERT_TRUE(QDir().mkpath(dir + "/a folder"));
    struct Case
    {
        const char* name;
        QByteArray text;
        QString reason;
    };
    // The cases separate the stages at which a sheet can fail: the text does not parse, the file
    // is missing, it is not a regular file, or it cannot be read. In syntax.cue the first track is
    // complete, yet the bad line after it refuses the whole sheet.
    const QList<Case> cases = {
        {"missing.cue", "FILE \"gone.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
         "The audio file \"gone.wav\" named by the CUE sheet does not exist."},
        {"all missing.cue",
         "FILE \"gone.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"lost.wav\" WAVE\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n",
         "The audio file \"gone.wav\" named by the CUE sheet does not exist. "
         "The audio file \"lost.wav\" named by the CUE sheet does not exist."},
        {"unreadable.cue", "FILE \"fake.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
         "The audio file \"" + dir +
             "/fake.wav\" named by the CUE sheet cannot be read: Failed to load file. The file is damaged or "
             "is not a media file."},
        {"device.cue", "FILE \"/dev/zero\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
         "The audio file \"/dev/zero\" named by the CUE sheet is not a regular file."},
        {"folder.cue", "FILE \"a folder\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n",
         "The audio file \"a folder\" named by the CUE sheet is not a regular file."},
        {"syntax.cue", "FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK {\n",
         "The CUE sheet cannot be read: " + dir + "/syntax.cue: not a CUE sheet"},
        {"empty.cue", "", "The CUE sheet cannot be read: " + dir + "/empty.cue: not a CUE sheet"},
    };
    for (const Case& c : cases) {
        // A new report per case keeps failures of one sheet out of the next one's lists.
        Report report;
        load(report, &model, {sheet(c.name, c.text)}, {profile});
        EXPECT_TRUE(report.items.isEmpty()) << c.name;
        EXPECT_EQ(report.failed, QStringList{dir + "/" + c.name}) << c.name;
        // There is one reason per sheet, however many files it lacks; the sentences for two
        // missing files are joined by a space into a single entry.
        EXPECT_EQ(report.reasons, QStringList{c.reason})
            << c.name << ": " << report.reasons.join("|").toStdString();
    }
}

// A sheet that cannot be read is told in the user's language, the details
// of why too: the reason's frame was German and its detail English.
TEST_F(Cue, ABrokenSheetsReasonReadsWholeInTheUsersLanguage)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    // The reasons must be made while the translator is installed, so the loads happen inside this
    // stretch.
    QCoreApplication::installTranslator(&german);
    const struct
    {
        const char* name;
        QByteArray text;
        QString reason;
    } cases[] = {
        {"times.cue", "FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 99:99:99\n",
         "Die CUE-Datei kann nicht gelesen werden: " + dir +
             "/times.cue: Zeile 3: unmögliche Zeitangabe 99:99:99 (Sekunden gehen bis 59, Frames bis 74)"},
        {"empty.cue", "", "Die CUE-Datei kann nicht gelesen werden: " + dir + "/empty.cue: keine CUE-Datei"},
    };
    for (const auto& c : cases) {
        Report report;
        load(report, &model, {sheet(c.name, c.text)}, {profile});
        // Compared as std::string so that a failure prints the German text readably.
        EXPECT_EQ(report.reasons.join("|").toStdString(), c.reason.toStdString()) << c.name;
    }
    // Later tests expect English reasons. The checks in the loop above do not leave the test when
    // they fail, so this line is still reached.
    QCoreApplication::removeTranslator(&german);
}

TEST_F(Cue, ASheetKeepsTheTracksOfTheFilesItFindsAndNamesTheOthers)
{
    ASSERT_TRUE(writeText(dir + "/fake.wav", "RIFF but not really"));
    // One missing file with two tracks. The reason must name the file once and not once per track.
    const QByteArray gone = "FILE \"gone.wav\" WAVE\n  TRACK 04 AUDIO\n    INDEX 01 00:00:00\n"
                            "  TRACK 05 AUDIO\n    INDEX 01 00:01:00\n";
    const QString goneReason = "The audio file \"gone.wav\" named by the CUE sheet does not exist.";
    const QString fakeReason = "The audio file \"" + dir +
                               "/fake.wav\" named by the CUE sheet cannot be read: Failed to load file. "
                               "The file is damaged or is not a media file.";
    struct Case
    {
        const char* name;
        QByteArray text;
        QStringList tracks;
        QString reason;
    };
    // The missing file stands after, before and on both sides of the good one, so a gap must
    // neither end the sheet nor shift the tracks that follow. In the third case only "Kept"
    // survives, though it is track 2 of the sheet.
    const QList<Case> cases = {
        {"last file missing.cue", threeTracks + gone, {"Opening", "album", "album"}, goneReason},
        {"first file missing.cue", gone + threeTracks, {"Opening", "album", "album"}, goneReason},
        {"unreadable file.cue",
         "FILE \"fake.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
         "FILE \"album.wav\" WAVE\n  TRACK 02 AUDIO\n    TITLE \"Kept\"\n    INDEX 01 00:00:00\n",
         {"Kept"},
         fakeReason},
        {"two files left out.cue",
         gone + threeTracks + "FILE \"fake.wav\" WAVE\n  TRACK 06 AUDIO\n    INDEX 01 00:00:00\n",
         {"Opening", "album", "album"},
         goneReason + " " + fakeReason},
    };
    for (const Case& c : cases) {
        Report report;
        load(report, &model, {sheet(c.name, c.text)}, {profile});
        ASSERT_EQ(report.sheets.size(), 1) << c.name;
        QStringList tracks;
        for (int i = 0; i < report.sheets[0]->itemCount(); ++i)
            tracks << track(report.sheets[0], i)->name();
        EXPECT_EQ(tracks, c.tracks) << c.name;
        // The sheet is reported as failed although it also gave an entry. A caller must not take a
        // failed path to mean that nothing was added.
        EXPECT_EQ(report.failed, QStringList{dir + "/" + c.name}) << c.name;
        EXPECT_EQ(report.reasons, QStringList{c.reason})
            << c.name << ": " << report.reasons.join("|").toStdString();
    }
}

TEST_F(Cue, TracksLeftOutAreNamedOnceWhateverTheNumberOfProfiles)
{
    const QModelIndex second = secondProfile();
    Report report;
    load(report, &model,
         {sheet("two profiles.cue", QByteArray(threeTracks) +
                                        "FILE \"gone.wav\" WAVE\n  TRACK 04 AUDIO\n    INDEX 01 00:00:00\n")},
         {profile, second});
    // Two profiles give two entries from the one sheet, each with the three tracks that were
    // found, while the reason is told once for the sheet and not once per entry.
    ASSERT_EQ(report.sheets.size(), 2);
    EXPECT_EQ(report.sheets[0]->itemCount(), 3);
    EXPECT_EQ(report.sheets[1]->itemCount(), 3);
    EXPECT_EQ(report.reasons,
              QStringList{"The audio file \"gone.wav\" named by the CUE sheet does not exist."});
}

TEST_F(Cue, AMissingFileIsLookedForUnderTheSheetsOwnName)
{
    // Only the FLAC copy exists beside the sheet; Other.wav, which the sheet names, does not. The
    // track's input must point to the copy.
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-i", dir + "/album.wav", "-c:a", "flac", dir + "/Other.flac"}));
    Report report;
    load(report, &model,
         {sheet("Other.cue", "FILE \"Other.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")},
         {profile});
    ASSERT_EQ(report.sheets.size(), 1);
    EXPECT_STREQ(track(report.sheets[0], 0)->input()->file,
                 ("ufile:" + dir + "/Other.flac").toUtf8().constData());
}

// Track 2 starts at 9 seconds in a file of 5, so plain subtraction would give 5 - 9 = -4; the
// length must stop at 0. Track 1 would run until 9 by the sheet, and must stop at the file's end,
// 5.
TEST_F(Cue, ATrackStartingPastTheEndOfItsFileHasNoLengthRatherThanANegativeOne)
{
    Report report;
    load(report, &model,
         {sheet("late.cue", "FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                            "  TRACK 02 AUDIO\n    INDEX 01 00:09:00\n")},
         {profile});
    ASSERT_EQ(report.sheets.size(), 1);
    EXPECT_DOUBLE_EQ(track(report.sheets[0], 1)->input()->mediaInfo.duration, 0.0);
    EXPECT_NEAR(track(report.sheets[0], 0)->input()->mediaInfo.duration, 5.0, 0.05)
        << "no longer than its file";
}

TEST_F(Cue, EachTargetProfileGetsASheetEntryOfItsOwn)
{
    const QModelIndex second = secondProfile();
    Report report;
    load(report, &model, {sheet("two.cue", threeTracks)}, {profile, second});
    ASSERT_EQ(report.sheets.size(), 2);
    // The tracks are separate objects and not shared between the entries, so each can hold its own
    // profile.
    EXPECT_NE(report.sheets[0]->item(0), report.sheets[1]->item(0));
    EXPECT_EQ(track(report.sheets[0], 0)->profileIndex(), profile);
    EXPECT_EQ(track(report.sheets[1], 0)->profileIndex(), second);
}

TEST_F(Cue, TheSheetEntryShowsItsNameAndCheckState)
{
    FfCUEItem cue(&model);
    cue.setName("album.cue");
    auto* one = new FfCUEMediaItem(&model);
    auto* two = new FfCUEMediaItem(&model);
    cue.appendItem(one);
    cue.appendItem(two);
    const QString name = FfVideoModelItem::ffvideo_column_name;
    const QString other = FfVideoModelItem::ffvideo_column_duration;
    EXPECT_EQ(cue.data(name, Qt::DisplayRole).toString(), "album.cue");
    EXPECT_EQ(cue.data(name, Qt::ToolTipRole).toString(), "album.cue");
    // The entry is fully checked at first, with both new tracks in it untouched.
    EXPECT_EQ(cue.data(name, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(cue.data(other, Qt::DisplayRole).isValid());
    EXPECT_FALSE(cue.data(name, Qt::EditRole).isValid());
    // Three states are needed because the entry stands for several tracks, which may be partly
    // checked. The check box sits in the name column alone.
    EXPECT_EQ(cue.flags(name), Qt::ItemIsUserCheckable | Qt::ItemIsTristate);
    EXPECT_EQ(cue.flags(other), Qt::NoItemFlags);
    // A change is taken only for the name column and the check state role together; either one
    // wrong gives false.
    EXPECT_FALSE(cue.setData(other, int(Qt::Unchecked), Qt::CheckStateRole));
    EXPECT_FALSE(cue.setData(name, int(Qt::Unchecked), Qt::DisplayRole));
    EXPECT_TRUE(cue.setData(name, int(Qt::Unchecked), Qt::CheckStateRole));
    // Unchecking the sheet reaches down to its tracks, and a track reports the same state through
    // checkState and through its data.
    EXPECT_EQ(one->checkState(), Qt::Unchecked);
    EXPECT_EQ(two->checkState(), Qt::Unchecked);
    EXPECT_EQ(two->data(name, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}
