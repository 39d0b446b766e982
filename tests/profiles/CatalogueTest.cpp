/*
 * Loads the profile database from the resource tree and tests it both as data and by real
 * conversions. The Catalogue fixture reads the model afresh for each test, and the plain tests
 * compare it with the database rows, the encoders ffmpeg lists and the input filter. The two
 * parameterised suites turn profiles into COOutput records with outputOf and queue them on one
 * bridge per test. There the order is fixed: Init, AddTask for each profile, Start, the wait for
 * convertStopped, then TaskResults. The container and codec tables translate the names used in
 * profiles into those ffprobe reports.
 */
#include "ConversionFixtures.h"
#include "FfFileInputFilter.h"
#include "FfProfileAllGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"
#include "MediaFixtures.h"
#include "ProfileExtraParam.h"
#include "ProfileTestSupport.h"
#include "QFFConverterWrapper.h"
#include "TestEnv.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// The paths below are built from this one. That works because objects in one source file are
// initialised in the order they are defined, so keep this line first.
const QString kResources = QString(VC_TREE_DIR) + "/Resources";
const QString kDatabase = kResources + "/cfg/profile.data";
const QString kIcons = kResources + "/cfg/profile/icons";

int productParameter(const QString& name)
{
    return ProfileTestSupport::productParameter(kResources, name);
}

// Counts the rows with plain SQL, bypassing the model, so that the model's own count has something
// independent to be compared with. Returns -1 if the database cannot be opened or queried.
int profileRowsInDatabase()
{
    int count = -1;
    {
        // The inner block makes the connection and the query go out of scope before removeDatabase
        // is called. Qt warns about a connection still in use if either of them is alive at that
        // point.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "CatalogueCount");
        db.setDatabaseName(kDatabase);
        // Read-only, so that counting cannot alter the database in the resource tree or create an
        // empty one where none exists.
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (db.open()) {
            QSqlQuery q("select count(*) from profile_item", db);
            if (q.next())
                count = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("CatalogueCount");
    return count;
}

// Collects the encoder names that the ffmpeg program under test lists, so that profiles can be
// compared with what this build can really write.
QSet<QString> encodersHere()
{
    QString output;
    TestEnv::run(VC_FFMPEG_PROGRAM, {"-hide_banner", "-encoders"}, &output);
    QSet<QString> names;
    for (const QString& line : output.split('\n')) {
        const QStringList words = line.simplified().split(' ');
        // An encoder row such as "V....D libx264 ..." starts with six flag characters followed by
        // the name, so the second word is kept. The title and the dashed separator have only one
        // word and are passed over.
        if (words.size() >= 2 && words.at(0).size() == 6 && !words.at(0).contains('='))
            names.insert(words.at(1));
    }
    return names;
}

// Takes the values out of an option list whose entries are "value$label" or just "value".
// "128000$128k,96000" gives 128000 and 96000; an entry without "$" is kept whole and empty entries
// are dropped.
QStringList optionValues(const QString& list)
{
    QStringList values;
    for (const QString& entry : list.split(',', Qt::SkipEmptyParts))
        values.append(entry.section('$', 0, 0));
    return values;
}

// Gives each test its own loaded model. A failed ASSERT in SetUp makes gtest skip the test body,
// so the tests may take a loaded catalogue for granted.
class Catalogue : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(kDatabase));
        setID = productParameter("profile_set_id");
        const QString dir = TestEnv::newDir("catalogue-files");
        // The last two paths lie in the folder made for this test, not in the resource tree, so
        // the model does not start from files kept there.
        ASSERT_TRUE(model.loadProfileFromDB(kDatabase, setID, kIcons, dir + "/u", dir + "/r"));
    }

    // Lists the model's own items in cache order, not copies, so the pointers are good only while
    // the fixture's model lives. The conversion suites divide the work by position in this list.
    QList<FfProfileItem*> profiles() const
    {
        QList<FfProfileItem*> all;
        for (int i = 0; i < model.cachedItemCount(); ++i)
            all.append(model.cachedItemByIndex(i));
        return all;
    }

    FfProfileModel model;
    int setID = -1;
};

// The container ffprobe names for each format a profile gives the engine,
// and the codec each encoder writes.
const std::map<QString, QString> kContainers = {{"mp4", "mov,mp4,m4a,3gp,3g2,mj2"},
                                                {"mov", "mov,mp4,m4a,3gp,3g2,mj2"},
                                                {"ipod", "mov,mp4,m4a,3gp,3g2,mj2"},
                                                {"psp", "mov,mp4,m4a,3gp,3g2,mj2"},
                                                {"3gp", "mov,mp4,m4a,3gp,3g2,mj2"},
                                                {"matroska", "matroska,webm"},
                                                {"webm", "matroska,webm"},
                                                {"avi", "avi"},
                                                {"mpeg", "mpeg"},
                                                {"mpegts", "mpegts"},
                                                {"flv", "flv"},
                                                {"mp3", "mp3"},
                                                {"wav", "wav"},
                                                {"flac", "flac"},
                                                {"ac3", "ac3"},
                                                {"ogg", "ogg"}};
// Encoder and codec names often differ, as with libx264 and h264 or flv and flv1. The lookups use
// at(), which throws for an encoder without a row, so a profile with a new encoder needs an entry
// here.
const std::map<QString, QString> kCodecs = {{"libx264", "h264"},
                                            {"mpeg4", "mpeg4"},
                                            {"libvpx", "vp8"},
                                            {"mpeg2video", "mpeg2video"},
                                            {"flv", "flv1"},
                                            {"h263", "h263"},
                                            {"aac", "aac"},
                                            {"libmp3lame", "mp3"},
                                            {"libvorbis", "vorbis"},
                                            {"mp2", "mp2"},
                                            {"pcm_s16le", "pcm_s16le"},
                                            {"flac", "flac"},
                                            {"ac3", "ac3"}};

// Copies a profile into the plain record the bridge takes, with the given path as its target. Text
// fields are fixed arrays, and anything longer than its array is cut without an error.
COOutput outputOf(const FfProfileItem* p, const QString& path)
{
    // Zeroing the record first matters for the strncpy calls below: they write at most size minus
    // one bytes, so the last byte stays 0 and even a cut string is terminated.
    COOutput out{};
    // The path is encoded as UTF-8, so folder names outside Latin-1 survive. The names from the
    // profile go through Latin-1 instead.
    std::strncpy(out.file, ("ufile:" + path).toUtf8().constData(), sizeof out.file - 1);
    std::strncpy(out.format, p->format_name.toLatin1().constData(), sizeof out.format - 1);
    // The video fields are filled in for audio profiles too; this setting is what tells the two
    // kinds apart.
    out.outputControl = p->audio_format ? CO_AUDIO_ONLY : CO_AUDIO_AND_VIDEO;
    std::strncpy(out.vcodec, p->video_codec_name.toLatin1().constData(), sizeof out.vcodec - 1);
    out.width = p->width;
    out.height = p->height;
    out.fps = p->frame_rate;
    out.vbitrate = p->video_bitrate;
    out.ratioW = p->display_ratio_width;
    out.ratioH = p->display_ratio_height;
    std::strncpy(out.acodec, p->audio_codec_name.toLatin1().constData(), sizeof out.acodec - 1);
    out.samplerate = p->sample_rate;
    out.channels = p->channel;
    out.abitrate = p->audio_bitrate;
    std::strncpy(out.extra, p->extra_param.toLatin1().constData(), sizeof out.extra - 1);
    return out;
}

} // namespace

TEST_F(Catalogue, HoldsEveryProfileWithIconsAndTheProductsRows)
{
    EXPECT_EQ(setID, 1);
    // The lower bound rejects both the -1 of a failed count and an empty table, so the equality on
    // the next line cannot pass merely because nothing was read on either side.
    EXPECT_GE(profileRowsInDatabase(), 30);
    EXPECT_EQ(model.cachedItemCount(), profileRowsInDatabase());
    ASSERT_NE(model.groupAll(), nullptr);
    ASSERT_NE(model.groupUserDefined(), nullptr);
    ASSERT_NE(model.groupRecentUsed(), nullptr);
    EXPECT_FALSE(model.moreIcon().isNull());
    EXPECT_FALSE(model.cudaIcon().isNull());
    EXPECT_FALSE(model.atiIcon().isNull());
    for (int row = 0; row < model.rowCount(); ++row) {
        const FfProfileGroup* group = model.group(row);
        EXPECT_FALSE(group->icon().isNull()) << group->nativeName().toStdString();
        // User-defined and recent groups may be empty in a fresh catalogue. Any other top-level
        // group without profiles is an error.
        const bool filledByTheUser = group == model.groupUserDefined() || group == model.groupRecentUsed();
        if (!filledByTheUser) {
            EXPECT_GT(group->itemCount(), 0) << group->nativeName().toStdString();
        }
    }
    QSet<QString> names;
    for (const FfProfileItem* p : profiles()) {
        EXPECT_FALSE(p->icon().isNull()) << p->profileID();
        EXPECT_FALSE(p->iconLarge().isNull()) << p->profileID();
        // Names must be unique across the whole catalogue, not just within a group.
        EXPECT_FALSE(names.contains(p->nativeName())) << p->profileID();
        names.insert(p->nativeName());
        // Each profile is in some group besides "All Profiles".
        bool listed = false;
        // itemIndex returns a negative number for a profile the group does not hold. The cast is
        // needed because it takes a non-const pointer while this loop only reads.
        for (int row = 0; row < model.rowCount(); ++row)
            listed = listed || (model.group(row) != model.groupAll() &&
                                model.group(row)->itemIndex(const_cast<FfProfileItem*>(p)) >= 0);
        EXPECT_TRUE(listed) << p->profileID();
    }
    // Devices reach their profiles through nested groups.
    const FfProfileGroup* devices = model.groupByNativeName("Devices");
    ASSERT_NE(devices, nullptr);
    // The direct count of 0 together with a total above 5 shows that itemCount includes the
    // profiles of nested groups.
    EXPECT_GT(devices->itemCount(), 5);
    EXPECT_EQ(devices->directItemCount(), 0);
    // The product's preset group and profile must exist together: the index is valid only if that
    // profile is found in that group.
    EXPECT_TRUE(model
                    .indexByGroupIDAndProfileID(productParameter("profile_group_id"),
                                                productParameter("profile_item_id"))
                    .isValid());
}

// Checks each profile's default codecs and each codec offered in its lists against the encoders
// present, so that no choice in the catalogue leads to a missing encoder.
TEST_F(Catalogue, EveryCodecANameAndOptionListsNameCanBeWrittenHere)
{
    const QSet<QString> encoders = encodersHere();
    // Stops here if the listing came back empty or unreadable. Otherwise each codec of each
    // profile would be reported as missing.
    ASSERT_TRUE(encoders.contains("aac"));
    for (const FfProfileItem* p : profiles()) {
        QStringList codecs = optionValues(p->video_codecs) + optionValues(p->audio_codecs);
        codecs << p->audio_codec_name;
        // An audio profile must leave its video codec empty, so that name is checked for emptiness
        // rather than looked up among the encoders.
        if (!p->audio_format)
            codecs << p->video_codec_name;
        else
            EXPECT_TRUE(p->video_codec_name.isEmpty()) << p->profileID();
        // The default audio codec has to be one of the values offered, not only an encoder that
        // exists.
        EXPECT_TRUE(optionValues(p->audio_codecs).contains(p->audio_codec_name)) << p->profileID();
        for (const QString& codec : codecs)
            EXPECT_TRUE(encoders.contains(codec)) << p->profileID() << " " << codec.toStdString();
        EXPECT_TRUE(ProfileExtraParam::filterOption(p->extra_param).isEmpty()) << p->profileID();
        EXPECT_NE(kContainers.find(p->format_name), kContainers.end()) << p->format_name.toStdString();
    }
}

TEST_F(Catalogue, TheInputSetReadsEveryKnownKind)
{
    FfFileInputFilter filter;
    ASSERT_TRUE(filter.loadFileInputFilterFromDB(kDatabase, productParameter("input_set_id")));
    // "MKV" is in capitals on purpose among the lower-case names: the extension test must ignore
    // case.
    for (const char* ext : {"mp4", "MKV", "avi", "mov", "webm", "flv", "wmv",  "mpg", "vob", "ts",  "m2ts",
                            "3gp", "mxf", "cue", "mp3", "m4a",  "wav", "flac", "ac3", "ogg", "wma", "aiff"})
        EXPECT_TRUE(filter.isInputFileExtSupported(ext)) << ext;
    EXPECT_FALSE(filter.isInputFileExtSupported("exe"));
    EXPECT_FALSE(filter.isInputFileExtSupported("txt"));
    const QString dialog = filter.openFileInputfilterString();
    // Only the beginning and two fragments are compared, so formats can be added to the input set
    // without changing this test.
    EXPECT_TRUE(dialog.startsWith("All Supported Files (")) << dialog.toStdString();
    EXPECT_TRUE(dialog.contains(";;Supported Audio Files ("));
    EXPECT_TRUE(dialog.contains(";;CUE Sheet (*.cue)"));
}

// Every profile converts a small clip through the conversion bridge into a
// file of its container and codecs. The engine runs one conversion per
// process, so the catalogue is shared among a few test cases that ctest runs
// side by side.
const int kLanes = 8;

// The parameter is the lane number, from 0 to kLanes - 1. It is also the position of the first
// profile the lane converts.
class CatalogueConversion : public Catalogue, public testing::WithParamInterface<int>
{
};

// Queues the lane's profiles as tasks of a single conversion run, then examines each written file
// with ffprobe. A result of 1 alone is not enough: container, codecs, channels, size and length
// must match the profile as well.
TEST_P(CatalogueConversion, EveryProfileConvertsAClip)
{
    const QString dir = TestEnv::newDir("catalogue-convert");
    // The engine takes presets from the program's own folder alone: a
    // profile's x264 settings are the codec's defaults here.
    QDir(dir).mkpath("presets");
    MediaFixtures::Clip clip;
    clip.width = 160;
    clip.height = 120;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/clip.mp4", clip));

    QList<FfProfileItem*> share;
    const QList<FfProfileItem*> all = profiles();
    // Stepping by kLanes puts each profile in exactly one lane: lane 3 of 8 takes positions 3, 11,
    // 19 and so on. The step and the range of lanes must stay the same number, or profiles would
    // be left out or converted twice.
    for (int i = GetParam(); i < all.size(); i += kLanes)
        share.append(all.at(i));
    ASSERT_FALSE(share.isEmpty());
    // The profile ID in the name keeps the outputs apart, since many profiles share an extension.
    // The same function gives the path for queueing and for checking.
    auto outputPath = [&dir](const FfProfileItem* p) {
        return dir + QString("/out%1%2").arg(p->profileID()).arg(p->format_ext);
    };

    QFFConverterWrapper bridge;
    ASSERT_TRUE(bridge.Init(dir + "/presets/", false, QSize(160, 120), 1));
    // AddTask is handed a raw pointer. Keeping the owners here leaves each input alive for the
    // whole run, beyond the loop that creates it.
    std::vector<std::unique_ptr<CIInput>> inputs;
    for (FfProfileItem* p : share) {
        auto in = ConversionFixtures::fileInput(dir + "/clip.mp4");
        in->out3D = p->a3d_output;
        in->depth = p->a3d_depth;
        in->swap = p->a3d_switch_LR;
        const COOutput out = outputOf(p, outputPath(p));
        ASSERT_TRUE(bridge.AddTask(&out, in.get())) << p->profileID();
        inputs.push_back(std::move(in));
    }
    QSignalSpy stopped(&bridge, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(bridge.Start());
    // Runs an event loop until convertStopped arrives, for at most 240 seconds. The limit covers
    // the whole lane, not a single profile.
    ASSERT_TRUE(stopped.wait(240000));
    // Starts at -1 so that a task without a result fails the comparison with 1. Results are
    // matched to profiles by position, so tasks must be added in the order of share.
    std::vector<int> results(share.size(), -1);
    bridge.TaskResults(int(results.size()), results.data());

    for (int i = 0; i < share.size(); ++i) {
        const FfProfileItem* p = share.at(i);
        const QString path = outputPath(p);
        const std::string which = QString("%1 %2").arg(p->profileID()).arg(p->nativeName()).toStdString();
        EXPECT_EQ(results[i], 1) << which;
        const QJsonObject probe = MediaFixtures::probe(path);
        // Ends the test at the first file ffprobe cannot read, as the checks that follow would
        // have nothing to look at.
        ASSERT_FALSE(probe.isEmpty()) << which;
        const auto container = kContainers.find(p->format_name);
        ASSERT_NE(container, kContainers.end()) << which;
        EXPECT_EQ(probe.value("format").toObject().value("format_name").toString(), container->second)
            << which;
        const QJsonObject audio = MediaFixtures::firstStream(path, "audio");
        EXPECT_EQ(audio.value("codec_name").toString(), kCodecs.at(p->audio_codec_name)) << which;
        EXPECT_EQ(audio.value("channels").toInt(), p->channel) << which;
        const QJsonObject video = MediaFixtures::firstStream(path, "video");
        // Audio profiles must have no picture stream, and they leave the loop here. Going on would
        // look up their empty video codec name in kCodecs and throw.
        if (p->audio_format) {
            EXPECT_TRUE(video.isEmpty()) << which;
            continue;
        }
        EXPECT_EQ(video.value("codec_name").toString(), kCodecs.at(p->video_codec_name)) << which;
        // The size is compared only for profiles without 3D output; for the others the codec and
        // the length are still checked.
        if (p->a3d_output == 0) {
            EXPECT_EQ(video.value("width").toInt(), p->width) << which;
            EXPECT_EQ(video.value("height").toInt(), p->height) << which;
        }
        // The tolerance allows for codec padding and whole frames: anything from 1.7 to 2.3
        // seconds passes.
        EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.3) << which;
    }
}

// Range leaves out its upper end, so this makes lanes 0 to 7, which ctest can run as separate
// processes.
INSTANTIATE_TEST_SUITE_P(Lanes, CatalogueConversion, testing::Range(0, kLanes));

// Good sources of the kinds whose end differs from their stated length
// (frames of varying length, timestamps that start late, a sound shorter or
// longer than the picture, codecs that delay or pad) convert with the
// profiles: the rule that fails a source cut short must never fail one of
// these. Each source meets every third profile, each profile three or four
// sources; once measured, every source converted with every profile.
struct GoodSource
{
    // Serves as the file name, whose extension lets ffmpeg choose the container, and also as the
    // base of the test's name, so it must be unique.
    const char* name;
    QStringList make; // ffmpeg arguments before the file name
    int videoIdx;     // -1: none
    // Stream number of the sound. It is not always 1: files with sound alone have it at 0, and so
    // does the FLV source.
    int audioIdx;
};

// Two seconds at 25 frames a second, which makes 50 frames. The sources that need another length
// or rate spell out their own.
const QString kPicture = "testsrc=s=160x120:r=25:d=2";
const QString kSound = "sine=f=440:d=2";

// In vfr.mkv the filter keeps frames 0 to 3 of each ten and everything from frame 44 on, so gaps
// of varying length arise while the end stays in place. The backslashes keep the commas from being
// read as separators between filters. late_sound.mkv delays 1.4 seconds of sound by 0.6, so both
// streams end at 2.0. cover.mp3 does contain a picture stream, but -1 has it converted as sound
// alone.
const GoodSource kGoodSources[] = {
    {"vfr.mkv",
     {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", kSound, "-vf",
      "select='lt(mod(n\\,10)\\,4)+gte(n\\,44)'", "-vsync", "vfr", "-c:v", "libx264", "-preset", "ultrafast",
      "-c:a", "aac"},
     0,
     1},
    {"offset.ts",
     {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", kSound, "-c:v", "mpeg2video", "-c:a", "mp2",
      "-output_ts_offset", "7"},
     0,
     1},
    {"short_sound.mp4",
     {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", "sine=d=1.2", "-c:v", "libx264", "-c:a", "aac"},
     0,
     1},
    {"short_picture.mkv",
     {"-f", "lavfi", "-i", "testsrc=s=160x120:r=25:d=1.2", "-f", "lavfi", "-i", kSound, "-c:v", "mpeg4",
      "-c:a", "libvorbis"},
     0,
     1},
    {"late_sound.mkv",
     {"-f", "lavfi", "-i", kPicture, "-itsoffset", "0.6", "-f", "lavfi", "-i", "sine=d=1.4", "-c:v",
      "libx264", "-preset", "ultrafast", "-c:a", "aac"},
     0,
     1},
    {"opus.webm",
     {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", kSound, "-c:v", "libvpx", "-deadline", "realtime",
      "-c:a", "libopus"},
     0,
     1},
    {"five_fps.avi",
     {"-f", "lavfi", "-i", "testsrc=s=160x120:r=5:d=2", "-f", "lavfi", "-i", kSound, "-c:v", "mpeg4", "-c:a",
      "libmp3lame"},
     0,
     1},
    {"vbr.mp3", {"-f", "lavfi", "-i", kSound, "-c:a", "libmp3lame", "-q:a", "4"}, -1, 0},
    {"cover.mp3",
     {"-f", "lavfi", "-i", kSound, "-f", "lavfi", "-i", "testsrc=s=64x64:d=0.04", "-map", "0", "-map", "1",
      "-c:a", "libmp3lame", "-c:v", "mjpeg", "-disposition:v", "attached_pic"},
     -1,
     0},
    {"sound.ogg", {"-f", "lavfi", "-i", "sine=d=1.5", "-c:a", "libvorbis"}, -1, 0},
    // Sources whose own header states their length.
    {"sound.wav", {"-f", "lavfi", "-i", kSound, "-c:a", "pcm_s16le"}, -1, 0},
    {"sound.flac", {"-f", "lavfi", "-i", kSound, "-c:a", "flac"}, -1, 0},
    {"flash.flv",
     {"-f", "lavfi", "-i", kPicture, "-f", "lavfi", "-i", kSound, "-c:v", "flv", "-c:a", "libmp3lame"},
     1, // the reader makes the sound's stream first
     0},
};
// Taken from the array, so a new source gets its own test without any other change.
const int kGoodSourceCount = int(sizeof kGoodSources / sizeof kGoodSources[0]);

class GoodSourcesConversion : public Catalogue, public testing::WithParamInterface<int>
{
};

// Creates one source with ffmpeg and converts it with a third of the catalogue in a single run.
// Only success and the log are checked here; the contents of the outputs are left to
// CatalogueConversion.
TEST_P(GoodSourcesConversion, ConvertWithTheProfiles)
{
    const GoodSource& source = kGoodSources[GetParam()];
    const QString dir = TestEnv::newDir("good-sources");
    // The engine takes presets from the program's own folder alone: a
    // profile's x264 settings are the codec's defaults here.
    QDir(dir).mkpath("presets");
    const QString path = dir + "/" + source.name;
    ASSERT_TRUE(MediaFixtures::ffmpeg(QStringList(source.make) << path)) << source.name;

    QFFConverterWrapper bridge;
    QStringList log;
    // Keeps only the lines that start with "transcore: ". They are searched after the run and
    // printed if the check fails.
    QObject::connect(&bridge, &QFFConverterWrapper::gotOutputLog, [&log](const QString& text) {
        if (text.startsWith("transcore: "))
            log.append(text);
    });
    ASSERT_TRUE(bridge.Init(dir + "/presets/", false, QSize(160, 120), 1));
    QList<FfProfileItem*> all;
    const QList<FfProfileItem*> catalogue = profiles();
    // The source number modulo 3 picks the starting position: source 4 takes profiles 1, 4, 7 and
    // so on. Three neighbouring sources together cover the whole catalogue, apart from the PSP
    // exception below.
    for (int i = GetParam() % 3; i < catalogue.size(); i += 3) {
        // The PSP writer takes only a picture with its sound.
        if (source.videoIdx >= 0 || catalogue.at(i)->format_name != "psp")
            all.append(catalogue.at(i));
    }
    std::vector<std::unique_ptr<CIInput>> inputs;
    for (FfProfileItem* p : all) {
        auto in = ConversionFixtures::input(("ufile:" + path).toUtf8(), 2.0, 160, 120, source.videoIdx,
                                            source.audioIdx);
        // Without a picture the video index is -1, so the flag that marks it as given is cleared.
        if (source.videoIdx < 0)
            in->flags &= ~CI_FLAG_VIDEO_INDEX;
        in->out3D = p->a3d_output;
        in->depth = p->a3d_depth;
        in->swap = p->a3d_switch_LR;
        const COOutput out = outputOf(p, dir + QString("/out%1%2").arg(p->profileID()).arg(p->format_ext));
        ASSERT_TRUE(bridge.AddTask(&out, in.get())) << p->profileID();
        inputs.push_back(std::move(in));
    }
    QSignalSpy stopped(&bridge, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(bridge.Start());
    ASSERT_TRUE(stopped.wait(300000));
    // Filled with -1 so that a task without a result counts as a failure. The order is that of
    // all, in which the tasks were added.
    std::vector<int> results(all.size(), -1);
    bridge.TaskResults(int(results.size()), results.data());
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(results[i], 1) << source.name << " with " << all.at(i)->profileID() << " "
                                 << all.at(i)->nativeName().toStdString();
    // Looks at the log as well as the results, so a message that a source ended early fails the
    // test even if each task reported success.
    EXPECT_TRUE(log.filter("ended early").isEmpty()) << log.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sources, GoodSourcesConversion, testing::Range(0, kGoodSourceCount),
                         [](const testing::TestParamInfo<int>& param) {
                             // gtest allows only letters, digits and underscores in these names,
                             // so "vfr.mkv" becomes "vfr_mkv". The extension stays in the name and
                             // keeps sound.ogg, sound.wav and sound.flac apart.
                             std::string name = kGoodSources[param.param].name;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
