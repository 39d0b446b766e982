/*
 * Runs the profile model against real files in fresh folders and checks what a load accepts, what
 * a save writes and which signals an added or removed user profile sends. A typical test writes
 * the files by hand or saves them from one model, loads them through
 * ProfileTestSupport::loadFixture and compares the groups with what went in. Two files take part,
 * one for the user's profiles and one for the recent list, and a refusal of either must leave the
 * other usable. Saving matters as much as loading here: a file that could not be read must not be
 * lost when the model is saved later. The last tests cover the checks made before a user profile
 * is taken in, and the pictures it is shown with.
 */
#include "FfProfileAllGroup.h"
#include "FfProfileDomParser.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"
#include "NestedXml.h"
#include "ProfileExtraParam.h"
#include "ProfileTestSupport.h"
#include "TestEnv.h"
#include "uxBoundedXml.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Starts from database profile 101 and overwrites fields with values drawn from seed, so that
// profiles of different seeds differ after a reload. Seed 2 gives flags 2, a size of 102 by 202,
// a3d_output 2 and a3d_switch_LR 0. The item is not yet in the user group when it is returned; the
// caller passes it to addUserProfile.
FfProfileItem* newUserProfile(FfProfileModel& model, const QString& name, int seed)
{
    auto* p = new FfProfileItem(model.profileByID(101), &model);
    p->setModel(&model);
    // Each call uses up one ID, because getNextUserProfileID counts on even if the profile is
    // never added.
    p->setProfileID(model.groupUserDefined()->getNextUserProfileID());
    p->setNativeName(name);
    // The ampersand, angle brackets and quotes all need escaping in an XML attribute, so the round
    // trip fails if the writer or the reader mishandles them.
    p->setNativeDescription("Mine & <yours> \"quoted\"");
    p->setFlags(seed);
    p->width = 100 + seed;
    p->height = 200 + seed;
    p->display_ratio_width = 16;
    p->display_ratio_height = 9;
    p->a3d_output = seed % 3;
    p->a3d_depth = seed;
    p->a3d_switch_LR = seed % 2;
    p->extra_param = "-preset slow";
    // Built from the width and height just set, so the list offers the size the profile itself
    // uses: seed 1 gives "101*201".
    p->resolutions = QString("%1*%2").arg(p->width).arg(p->height);
    return p;
}

// Compares field by field, so that a failure names the field that was lost. A field added to the
// saved record needs a line here, or the round trip test will not notice when it goes missing.
void expectSameRecord(const FfProfileItem* a, const FfProfileItem* b)
{
    // A failed ASSERT returns from this helper only and protects the dereferences below; the
    // calling test runs on.
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->profileID(), b->profileID());
    EXPECT_EQ(a->nativeName(), b->nativeName());
    EXPECT_EQ(a->nativeDescription(), b->nativeDescription());
    EXPECT_EQ(a->flags(), b->flags());
    EXPECT_EQ(a->icon_file, b->icon_file);
    EXPECT_EQ(a->icon_large_file, b->icon_large_file);
    EXPECT_EQ(a->format_ext, b->format_ext);
    EXPECT_EQ(a->format_name, b->format_name);
    EXPECT_EQ(a->audio_format, b->audio_format);
    EXPECT_EQ(a->a3d_output, b->a3d_output);
    EXPECT_EQ(a->a3d_depth, b->a3d_depth);
    EXPECT_EQ(a->a3d_switch_LR, b->a3d_switch_LR);
    EXPECT_EQ(a->video_codec_name, b->video_codec_name);
    EXPECT_EQ(a->width, b->width);
    EXPECT_EQ(a->height, b->height);
    EXPECT_EQ(a->keep_ori_frame_rate, b->keep_ori_frame_rate);
    EXPECT_EQ(a->frame_rate, b->frame_rate);
    EXPECT_EQ(a->video_bitrate, b->video_bitrate);
    EXPECT_EQ(a->display_ratio_width, b->display_ratio_width);
    EXPECT_EQ(a->display_ratio_height, b->display_ratio_height);
    EXPECT_EQ(a->audio_codec_name, b->audio_codec_name);
    EXPECT_EQ(a->sample_rate, b->sample_rate);
    EXPECT_EQ(a->audio_bitrate, b->audio_bitrate);
    EXPECT_EQ(a->channel, b->channel);
    EXPECT_EQ(a->extra_param, b->extra_param);
    EXPECT_EQ(a->video_codecs, b->video_codecs);
    EXPECT_EQ(a->resolutions, b->resolutions);
    EXPECT_EQ(a->frame_rates, b->frame_rates);
    EXPECT_EQ(a->video_bitrates, b->video_bitrates);
    EXPECT_EQ(a->audio_codecs, b->audio_codecs);
    EXPECT_EQ(a->sample_rates, b->sample_rates);
    EXPECT_EQ(a->channels, b->channels);
    EXPECT_EQ(a->audio_bitrates, b->audio_bitrates);
}

// Reads the recent list as pairs of group ID and profile ID, newest first. It goes by the stored
// IDs and not by item(), so a pair whose group is not in the model is listed as well.
QList<QPair<int, int>> recentPairs(const FfProfileModel& model)
{
    QList<QPair<int, int>> pairs;
    const FfProfileRecentGroup* recent = model.groupRecentUsed();
    for (int i = 0; i < recent->itemCount(); ++i) {
        int g = 0, p = 0;
        recent->IDsByIndex(i, g, p);
        pairs.append({g, p});
    }
    return pairs;
}

// Builds a user file from IDs and names. The root is called Set and the records sit one level
// further down, so a test that loads this file also relies on the reader finding Profile elements
// under other parents than UserProfileSet. Names go in without escaping and must hold no XML
// markup characters.
QByteArray userFile(const QList<QPair<int, QString>>& profiles)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Set><Deeper>\n";
    for (const auto& p : profiles) {
        xml += QString("<Profile><Id value=\"%1\"/><ProfileName value=\"%2\"/><FormatExt value=\"mp4\"/>"
                       "</Profile>\n")
                   .arg(p.first)
                   .arg(p.second)
                   .toUtf8();
    }
    return xml + "</Deeper></Set>\n";
}

// Global because a Qt message handler is a plain function and cannot carry state of its own. It
// has to be cleared before each load whose warnings are counted.
QStringList g_profileWarnings;

// While this handler is installed, messages other than warnings are dropped without being printed.
void keepProfileWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_profileWarnings << text;
}

// The one user profile a nested document holds. Its ID lies in the user range, so a load that
// accepts the document yields exactly one item in the user group.
const char kBesideNestRecord[] =
    "<Profile><Id value=\"10000\"/><ProfileName value=\"Beside the nest\"/></Profile>";
// Names a group and a profile the fixture has, so the entry can only be absent because its file
// was refused.
const char kBesideNestRecent[] = "<Profile><GroupID value=\"4\"/><ProfileID value=\"102\"/></Profile>";

} // namespace

// Each case makes one of the two files too deep and leaves the other at depth 3, then swaps the
// roles. The refused file must yield no entries and one warning, while the sound one loads in
// full.
TEST(ProfileFiles, AFileNestedDeeperThanTheBoundIsRefusedWithAReasonKeptAndTheOthersLoad)
{
    const QString dir = TestEnv::newDir("nested");
    const QString user = dir + "/user_profile.data";
    const QString recent = dir + "/recent_profile.data";
    const struct
    {
        const char* name;
        QString path;
        QString other;
        QByteArray deep;
        QByteArray sound;
    } cases[] = {
        {"user", user, recent,
         NestedXml::document("UserProfileSet", kBesideNestRecord, NestedXml::kHandedDepth),
         NestedXml::document("RecentUsedProfileSet", kBesideNestRecent, 3)},
        {"recent", recent, user,
         NestedXml::document("RecentUsedProfileSet", kBesideNestRecent, NestedXml::kHandedDepth),
         NestedXml::document("UserProfileSet", kBesideNestRecord, 3)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(TestEnv::writeFile(c.path, c.deep));
        ASSERT_TRUE(TestEnv::writeFile(c.other, c.sound));
        g_profileWarnings.clear();
        // The handler applies to the whole process, so it is put back right after the load, and
        // the checks below read what was collected in between.
        const QtMessageHandler previous = qInstallMessageHandler(keepProfileWarning);
        {
            FfProfileModel model;
            ProfileTestSupport::loadFixture(&model, user, recent);
            qInstallMessageHandler(previous);
            EXPECT_NE(model.profileByID(101), nullptr) << c.name << ": the database's profiles load";
            const bool userDeep = c.path == user;
            EXPECT_EQ(model.groupUserDefined()->itemCount(), userDeep ? 0 : 1) << c.name;
            // With the user file refused the recent pair 4/102 still loads, since profile 102
            // comes from the database and not from the user file.
            const QList<QPair<int, int>> recentLoaded =
                userDeep ? QList<QPair<int, int>>{{4, 102}} : QList<QPair<int, int>>{};
            EXPECT_EQ(recentPairs(model), recentLoaded) << c.name;
            // Only warnings that name the refused file count, so an unrelated warning during the
            // load does not disturb the check for exactly one.
            const QStringList reason = g_profileWarnings.filter(c.path);
            ASSERT_EQ(reason.size(), 1) << c.name << ": " << g_profileWarnings.join('\n').toStdString();
            // The limit is read from uxBoundedXml, so the expected text follows when the bound is
            // changed. The line number depends on how NestedXml lays out its document.
            EXPECT_TRUE(reason.first().endsWith(
                QString("line 2: its elements nest deeper than %1 levels").arg(uxBoundedXml::kMostNesting)))
                << reason.first().toStdString();
            // Saving still reports success for the refused file, although nothing is written over
            // it. The comparison after this block shows that its bytes stayed.
            EXPECT_TRUE(model.saveUserProfiles(user));
            EXPECT_TRUE(model.saveRecentUsedProfiles(recent));
        }
        qInstallMessageHandler(previous);
        // Compared once the model is gone, so a write made during its destruction would show as
        // well.
        EXPECT_EQ(TestEnv::readFile(c.path), c.deep) << c.name << ": the refused file is kept as it was";
    }

    // A file as deep as the bound loads.
    ASSERT_TRUE(TestEnv::writeFile(
        user, NestedXml::document("UserProfileSet", kBesideNestRecord, uxBoundedXml::kMostNesting)));
    ASSERT_TRUE(TestEnv::writeFile(
        recent, NestedXml::document("RecentUsedProfileSet", kBesideNestRecent, uxBoundedXml::kMostNesting)));
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model, user, recent);
    ASSERT_EQ(model.groupUserDefined()->itemCount(), 1);
    EXPECT_EQ(model.groupUserDefined()->item(0)->nativeName(), "Beside the nest");
    EXPECT_EQ(recentPairs(model), (QList<QPair<int, int>>{{4, 102}}));
}

// Saves three user profiles and three recent entries from one model and loads them into a second.
// The first model has to stay alive to the end, because the saved pointers and recentPairs(first)
// still read from it.
TEST(ProfileFiles, UserAndRecentProfilesSurviveASaveAndLoad)
{
    const QString dir = TestEnv::newDir("roundtrip");
    const QString user = dir + "/user_profile.data";
    const QString recent = dir + "/recent_profile.data";
    FfProfileModel first;
    ProfileTestSupport::loadFixture(&first, user, recent);
    QList<FfProfileItem*> saved;
    // The seeds run from 1 to 3, which takes a3d_output through 1, 2 and 0 and a3d_switch_LR
    // through 1, 0 and 1.
    for (int i = 0; i < 3; ++i) {
        FfProfileItem* p = newUserProfile(first, QString("Mine %1").arg(i), i + 1);
        ASSERT_TRUE(first.addUserProfile(p).isValid());
        saved.append(p);
    }
    const QModelIndex userIndex = first.groupModelIndex(first.groupUserDefined());
    first.addRecentUsedProfile(first.indexByGroupIDAndProfileID(4, 102));
    // Row 1 of the user group is the second profile, "Mine 1", so the recent list has one entry
    // that can only be resolved once the user file has been loaded.
    first.addRecentUsedProfile(first.index(1, 0, userIndex));
    first.addRecentUsedProfile(first.indexByGroupIDAndProfileID(1, 101));
    ASSERT_TRUE(first.saveUserProfiles(user));
    ASSERT_TRUE(first.saveRecentUsedProfiles(recent));
    // Fixes the head of the written file: the UTF-8 declaration, the root element on a line of its
    // own and an indent of four spaces.
    EXPECT_TRUE(TestEnv::readFile(user).startsWith(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n    "));

    FfProfileModel second;
    ProfileTestSupport::loadFixture(&second, user, recent);
    FfProfileUserGroup* loaded = second.groupUserDefined();
    ASSERT_EQ(loaded->itemCount(), 3);
    for (int i = 0; i < 3; ++i)
        expectSameRecord(saved.at(i), loaded->item(i));
    EXPECT_EQ(recentPairs(second), recentPairs(first));
    // Comparing with the first model alone would miss a mistake both share, so the pairs are
    // spelled out too. They were added as 102, "Mine 1", 101 and therefore read back in the
    // opposite order.
    EXPECT_EQ(recentPairs(second),
              (QList<QPair<int, int>>{{1, 101}, {3, saved.at(1)->profileID()}, {4, 102}}));
    // User profiles follow the database profiles in "All Profiles".
    EXPECT_EQ(second.groupAll()->item(second.groupAll()->itemCount() - 1)->nativeName(), "Mine 2");
    // Loading has to move the ID counter past the highest ID in the file. If the last saved
    // profile has 10002, the next one gets 10003; otherwise a new profile would take the ID of a
    // loaded one.
    EXPECT_EQ(loaded->getNextUserProfileID(), saved.last()->profileID() + 1);
}

// Covers two sessions on the same unreadable files: one that changes nothing and must leave them
// alone, and one that adds a profile and must write it without losing the old content.
TEST(ProfileFiles, AnUnreadableUserFileIsNeverReplacedByAnEmptySet)
{
    const QString dir = TestEnv::newDir("corrupt");
    const QString user = dir + "/user_profile.data";
    const QString recent = dir + "/recent_profile.data";
    // Turns the closing root tag into the start of a new one. The record for "Kept" is complete,
    // but the document never ends properly, and the load must then take nothing rather than the
    // part before the error.
    const QByteArray broken = userFile({{10000, "Kept"}}).replace("</Set>", "<Set");
    ASSERT_TRUE(TestEnv::writeFile(user, broken));
    ASSERT_TRUE(TestEnv::writeFile(recent, "not xml at all"));
    {
        FfProfileModel model;
        ProfileTestSupport::loadFixture(&model, user, recent);
        EXPECT_EQ(model.groupUserDefined()->itemCount(), 0);
        // With nothing new to store, leaving the unreadable file in place counts as success and
        // not as a write error.
        EXPECT_TRUE(model.saveUserProfiles(user));
        EXPECT_TRUE(model.saveRecentUsedProfiles(recent));
    }
    EXPECT_EQ(TestEnv::readFile(user), broken);
    EXPECT_EQ(TestEnv::readFile(recent), QByteArray("not xml at all"));

    // New profiles made in that session are written, the old file kept aside.
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model, user, recent);
    // This added profile is what makes the difference from the first session: now there is
    // something to write, so the save has to replace the file.
    model.addUserProfile(newUserProfile(model, "New", 1));
    ASSERT_TRUE(model.saveUserProfiles(user));
    // The old file is expected beside the new one, under its own name with a suffix. Only the
    // fixed part of that suffix is checked, and exactly one such copy may exist.
    const QStringList aside = QDir(dir).entryList({"user_profile.data.unreadable-*"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(TestEnv::readFile(dir + "/" + aside.first()), broken);
    FfProfileModel reloaded;
    ProfileTestSupport::loadFixture(&reloaded, user, recent);
    // Just "New" is loaded. "Kept" is not merged into the new file; it remains in the copy set
    // aside.
    EXPECT_EQ(reloaded.groupUserDefined()->itemCount(), 1);
}

// The target folder does not exist, so the file cannot be created. Each save is preceded by an
// addition, so that there is an entry to write.
TEST(ProfileFiles, AWriteErrorIsReported)
{
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model);
    model.addUserProfile(newUserProfile(model, "Mine", 1));
    QString error;
    EXPECT_FALSE(model.saveUserProfiles("/nonexistent-folder/user_profile.data", &error));
    EXPECT_TRUE(error.contains("/nonexistent-folder/user_profile.data")) << error.toStdString();
    // Without this, the text left by the first failure would satisfy the last check even if the
    // second save gave no reason.
    error.clear();
    model.addRecentUsedProfile(model.indexByGroupIDAndProfileID(4, 101));
    EXPECT_FALSE(model.saveRecentUsedProfiles("/nonexistent-folder/recent_profile.data", &error));
    EXPECT_FALSE(error.isEmpty());
}

// A loaded user profile keeps its ID only if that ID lies in the user range and nothing else holds
// it. Others get a new ID instead of being dropped, so all five records arrive.
TEST(ProfileFiles, ClashingAndOutOfRangeUserIdsAreRenumbered)
{
    const QString dir = TestEnv::newDir("clash");
    const QString user = dir + "/user_profile.data";
    // Of the five IDs only the first 10002 can stay: 101 belongs to the database, 5 and 70000 lie
    // outside the range, and the second 10002 is already taken.
    ASSERT_TRUE(TestEnv::writeFile(user, userFile({{101, "Clashes with the database"},
                                                   {10002, "Sound"},
                                                   {5, "Below the range"},
                                                   {10002, "Twin"},
                                                   {70000, "Above the range"}})));
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model, user);
    FfProfileUserGroup* group = model.groupUserDefined();
    ASSERT_EQ(group->itemCount(), 5);
    QSet<int> ids;
    QStringList names;
    for (int i = 0; i < group->itemCount(); ++i) {
        const int id = group->item(i)->profileID();
        EXPECT_TRUE(FfProfileUserGroup::isUserProfileID(id)) << id;
        // Looking the ID up must lead back to this very item. Two items sharing an ID could not
        // both pass, since profileByID returns one of them.
        EXPECT_EQ(model.profileByID(id), group->item(i)) << id;
        ids.insert(id);
        names.append(group->item(i)->nativeName());
    }
    EXPECT_EQ(ids.size(), 5);
    // The record before this one needs a new ID as well, and it must not be given 10002, which a
    // later record holds rightfully.
    EXPECT_EQ(group->item(1)->profileID(), 10002);
    EXPECT_EQ(names, QStringList({"Clashes with the database", "Sound", "Below the range", "Twin",
                                  "Above the range"}));
    EXPECT_EQ(model.profileByID(101)->nativeName(), "MP4 (H.264)");
}

// An entry is dropped when its profile does not exist, as with 999, but kept when only its group
// is unknown, as with 77. The repeated 4/101 appears once, and the order of the file is kept.
TEST(ProfileFiles, RecentEntriesOfVanishedProfilesAreDroppedAtLoad)
{
    const QString dir = TestEnv::newDir("recent");
    const QString recent = dir + "/recent_profile.data";
    ASSERT_TRUE(TestEnv::writeFile(recent,
                                   "<RecentUsedProfileSet>"
                                   "<Profile><GroupID value=\"4\"/><ProfileID value=\"101\"/></Profile>"
                                   "<Profile><GroupID value=\"4\"/><ProfileID value=\"999\"/></Profile>"
                                   "<Profile><GroupID value=\"77\"/><ProfileID value=\"102\"/></Profile>"
                                   "<Profile><GroupID value=\"4\"/><ProfileID value=\"101\"/></Profile>"
                                   "</RecentUsedProfileSet>"));
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model, QString(), recent);
    EXPECT_EQ(recentPairs(model), (QList<QPair<int, int>>{{4, 101}, {77, 102}}));
}

// A user profile appears under two groups, so one addition or removal must send a pair of row
// signals, or views on "All Profiles" would fall out of step.
TEST(ProfileFiles, AddingAndRemovingAUserProfileNotifiesAllProfilesToo)
{
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model);
    const QModelIndex all = model.groupModelIndex(model.groupAll());
    const QModelIndex userGroup = model.groupModelIndex(model.groupUserDefined());
    // The spies are created after the fixture has loaded, so their counts start with the addition
    // below.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy deleted(&model, &FfProfileModel::userprofileDelete);
    // Both the old row count and the row the new profile will take, since user profiles come last
    // in "All Profiles".
    const int allRows = model.rowCount(all);

    FfProfileItem* p = newUserProfile(model, "Mine", 1);
    const QModelIndex added = model.addUserProfile(p);
    ASSERT_TRUE(added.isValid());
    EXPECT_EQ(added.parent(), userGroup);
    EXPECT_EQ(model.rowCount(all), allRows + 1);
    // "All Profiles" is announced first and the user group second. The removal further down goes
    // the other way round, which is why "All Profiles" is found at position 1 there.
    ASSERT_EQ(inserted.count(), 2);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), all);
    EXPECT_EQ(inserted[0][1].toInt(), allRows);
    EXPECT_EQ(inserted[1][0].value<QModelIndex>(), userGroup);
    EXPECT_TRUE(model.isUserProfile(p));
    // A user profile is shown by its stored name.
    EXPECT_EQ(model.data(added).toString(), "Mine");

    model.addRecentUsedProfile(added);
    model.addRecentUsedProfile(model.index(allRows, 0, all));
    EXPECT_TRUE(model.removeUserProfile(p));
    ASSERT_EQ(deleted.count(), 1);
    // The index sent with the signal still has the user group as its parent, so a receiver can
    // tell which group the deleted profile was in.
    EXPECT_EQ(deleted[0][0].value<QModelIndex>().parent(), userGroup);
    ASSERT_EQ(removed.count(), 2);
    EXPECT_EQ(removed[1][0].value<QModelIndex>(), all);
    EXPECT_EQ(removed[1][1].toInt(), allRows);
    EXPECT_EQ(model.rowCount(all), allRows);
    // The pair under "User Defined" went; the one under "All Profiles" stays
    // with no profile.
    ASSERT_EQ(model.groupRecentUsed()->itemCount(), 1);
    // Code that walks the recent group has to allow for a null item, because an entry can outlast
    // its profile.
    EXPECT_EQ(model.groupRecentUsed()->item(0), nullptr);
}

// Checks the option search on its own first, then that addUserProfile applies it and passes the
// option on in its reason.
TEST(ProfileFiles, AUserProfileThatSetsFiltersIsRefused)
{
    struct Case
    {
        const char* extra;
        const char* option;
    };
    // The option is reported as typed, including a stream suffix as in "-filter:v". "-vframes"
    // begins like "-vf" but is accepted, so a comparison by prefix would be wrong.
    const Case cases[] = {
        {"", ""},
        {"-preset slow -crf 20", ""},
        {"-vf scale=320:240", "-vf"},
        {"-crf 20 -af volume=2", "-af"},
        {"-filter:v hflip", "-filter:v"},
        {"-filter_complex [0:v]hflip", "-filter_complex"},
        {"-lavfi nullsrc", "-lavfi"},
        {"-movflags +faststart", ""},
        {"-vframes 10", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileExtraParam::filterOption(c.extra), QString(c.option)) << c.extra;

    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model);
    FfProfileItem* p = newUserProfile(model, "Filtered", 1);
    p->extra_param = "-vf hflip";
    QString reason;
    EXPECT_FALSE(model.addUserProfile(p, &reason).isValid());
    EXPECT_TRUE(reason.contains("-vf")) << reason.toStdString();
    EXPECT_FALSE(model.isUserProfile(p));
    // A refused profile must not reach the model's cache either, where -1 stands for an item that
    // is not held.
    EXPECT_EQ(model.cachedItemIndex(p), -1);
}

// An extension has to be a single part of a file name, and the slashes here break that. The whole
// sentence is compared because it is shown to the user, so rewording it means changing this test
// too.
TEST(ProfileFiles, AUserProfileWhoseExtensionHoldsAPathIsRefused)
{
    FfProfileModel model;
    ProfileTestSupport::loadFixture(&model);
    FfProfileItem* p = newUserProfile(model, "Escaping", 2);
    p->format_ext = "/../../escaped.mp4";
    QString reason;
    EXPECT_FALSE(model.addUserProfile(p, &reason).isValid());
    EXPECT_EQ(reason,
              "The profile \"Escaping\" gives the file extension \"/../../escaped.mp4\", which is not one "
              "part of a file name. Please choose another profile.");
    EXPECT_FALSE(model.isUserProfile(p));
}

// A user profile written without pictures of its own showed none in the
// list, where the catalogue's profiles show theirs: it takes those of the
// catalogue's profiles of its container, else its group's.
TEST(ProfileFiles, AUserProfileWithoutPicturesLooksLikeTheCataloguesOfItsContainer)
{
    const QString dir = TestEnv::newDir("user-icons");
    const QString user = dir + "/user_profile.data";
    // One record for each way of finding a picture: ".MP4" matches the catalogue's ".mp4" in spite
    // of its case, ".xyz" matches nothing there, and the third names pictures of its own.
    ASSERT_TRUE(TestEnv::writeFile(
        user,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<UserProfileSet>\n"
        "<Profile><Id value=\"10000\"/><ProfileName value=\"By hand\"/><FormatExt "
        "value=\".MP4\"/></Profile>\n"
        "<Profile><Id value=\"10001\"/><ProfileName value=\"Odd\"/><FormatExt value=\".xyz\"/></Profile>\n"
        "<Profile><Id value=\"10002\"/><ProfileName value=\"Own\"/><FormatExt value=\".mp4\"/>"
        "<ProfileIcon value=\"p_flac.png\"/><ProfileIconLarge value=\"p_flac_large.png\"/></Profile>\n"
        "</UserProfileSet>\n"));
    // Loads the catalogue from the source tree instead of the fixture, so VC_TREE_DIR has to point
    // at a tree with its Resources folder in place.
    const QString resources = QString(VC_TREE_DIR) + "/Resources/cfg";
    FfProfileModel model;
    ASSERT_TRUE(model.loadProfileFromDB(resources + "/profile.data", 1, resources + "/profile/icons", user,
                                        dir + "/recent.data"));
    FfProfileUserGroup* group = model.groupUserDefined();
    ASSERT_EQ(group->itemCount(), 3);
    const FfProfileItem* mp4 = nullptr;
    for (int i = 0; i < model.cachedItemCount() && !mp4; ++i) {
        const FfProfileItem* p = model.cachedItemByIndex(i);
        // The cache holds user profiles too, so they are skipped by ID; otherwise a user profile
        // could end up being compared with itself.
        if (!FfProfileUserGroup::isUserProfileID(p->profileID()) && p->format_ext == ".mp4")
            mp4 = p;
    }
    ASSERT_NE(mp4, nullptr);
    ASSERT_FALSE(mp4->icon().isNull());
    // Compares the pixels, since two pixmaps loaded separately are different objects. Null
    // pictures are ruled out first, as two of them would count as equal.
    const auto same = [](const QPixmap& a, const QPixmap& b) {
        return !a.isNull() && a.toImage() == b.toImage();
    };
    EXPECT_TRUE(same(group->item(0)->icon(), mp4->icon())) << "by its container, whatever its case";
    EXPECT_TRUE(same(group->item(0)->iconLarge(), mp4->iconLarge()));
    EXPECT_TRUE(same(group->item(1)->icon(), group->icon())) << "no catalogue profile of its container";
    // A group has a single icon in this comparison, so the large picture falls back to that same
    // one.
    EXPECT_TRUE(same(group->item(1)->iconLarge(), group->icon()));
    EXPECT_TRUE(same(group->item(2)->icon(), QPixmap(resources + "/profile/icons/p_flac.png")))
        << "its own pictures stay";
}
