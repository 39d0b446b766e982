/*
 * Checks how the profile model and the input filter read a small fixture database with known rows.
 * The ProfileDatabase fixture loads a new model for each test, and the tests then compare group
 * order, flattened membership, columns, model indexes and translated names with exact values. The
 * filter tests and the missing-file test build their own objects. The expected IDs are tied to the
 * fixture's rows, so a change there usually means a change here.
 */
#include "FfFileInputFilter.h"
#include "FfProfileAllGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfProfileRecentGroup.h"
#include "FfProfileUserGroup.h"
#include "ProfileTestSupport.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Lists a group's profile IDs in display order. A null group gives an empty list and a null item
// gives -1, so a broken group shows up as a readable mismatch instead of a crash.
QList<int> rows(const FfProfileGroup* group)
{
    QList<int> ids;
    for (int i = 0; group && i < group->itemCount(); ++i)
        ids.append(group->item(i) ? group->item(i)->profileID() : -1);
    return ids;
}

// Lists the groups that have a row of their own at the top level. Groups that are loaded but not
// shown do not appear here.
QList<int> topLevelIDs(const FfProfileModel& model)
{
    QList<int> ids;
    for (int i = 0; i < model.rowCount(); ++i)
        ids.append(model.group(i)->groupID());
    return ids;
}

class ProfileDatabase : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(ProfileTestSupport::fixtureDatabase().isEmpty());
        ProfileTestSupport::loadFixture(&model);
    }
    FfProfileModel model;
};

} // namespace

TEST_F(ProfileDatabase, TopLevelGroupsFollowTheSetAndSkipHiddenAndRestricted)
{
    // 5 and 9 are not visible, 6 is for another system.
    EXPECT_EQ(topLevelIDs(model), QList<int>({1, 2, 3, 4, 7, 8, 10, 11, 12}));
    // The two kinds of absence differ: a group for another system is not loaded at all, while a
    // hidden one can be found by ID but has no row, hence the index of -1.
    EXPECT_EQ(model.groupByID(6), nullptr);
    ASSERT_NE(model.groupByID(5), nullptr);
    EXPECT_EQ(model.groupIndex(model.groupByID(5)), -1);
    EXPECT_NE(model.groupByID(7), nullptr);
    EXPECT_EQ(model.groupAll(), model.groupByID(1));
    EXPECT_EQ(model.groupRecentUsed(), model.groupByID(2));
    EXPECT_EQ(model.groupUserDefined(), model.groupByID(3));
    // A trailing blank makes "All Profiles " a plain group.
    EXPECT_EQ(qobject_cast<FfProfileAllGroup*>(model.groupByID(12)), nullptr);
    EXPECT_EQ(model.groupByID(12)->nativeName(), "All Profiles ");
    EXPECT_EQ(model.groupByID(4)->flags(), 1);
    EXPECT_EQ(model.groupByID(4)->nativeDescription(), "Common video");
}

TEST_F(ProfileDatabase, GroupsFlattenNestingExclusionsAndCycles)
{
    struct Case
    {
        int group;
        QList<int> profiles;
    };
    // The lists are compared in order, so they pin down the sorting as well as the membership. For
    // the cycle, loading has to come to an end and still list each profile just once.
    const Case cases[] = {
        {4, {103, 101, 102, 109}},       // nesting and far sequence numbers
        {7, {105}},                      // os_restraint 4 profile left out
        {8, {107, 108}},                 // Cycle A holds B holds A
        {10, {101}},                     // 102 excluded in set 1
        {11, {112, 103, 101, 110, 111}}, // equal and negative numbers
        {12, {102}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rows(model.groupByID(c.group)), c.profiles) << c.group;
}

TEST_F(ProfileDatabase, ProfilesAreReadOnceWithTheirColumns)
{
    // 104 sits only in the restricted group, yet its membership row loads
    // it; 106 has os_restraint 4; 113 is in no group of the set.
    QList<int> all = rows(model.groupAll());
    // Sorted because only the membership matters here, not the order within "All Profiles".
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, QList<int>({101, 102, 103, 104, 105, 107, 108, 109, 110, 111, 112}));

    FfProfileItem* p = model.profileByID(101);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->nativeName(), "MP4 (H.264)");
    EXPECT_EQ(p->nativeDescription(), "Plain MP4");
    EXPECT_EQ(p->icon_file, "p.png");
    EXPECT_EQ(p->icon_large_file, "p_l.png");
    EXPECT_EQ(p->format_name, "mp4");
    EXPECT_EQ(p->video_codec_name, "libx264");
    EXPECT_EQ(p->width, 320);
    EXPECT_EQ(p->height, 240);
    EXPECT_EQ(p->frame_rate, 25000);
    EXPECT_EQ(p->video_bitrate, 800000);
    EXPECT_EQ(p->audio_codec_name, "aac");
    EXPECT_EQ(p->sample_rate, 44100);
    EXPECT_EQ(p->channel, 2);
    EXPECT_EQ(p->audio_bitrate, 128000);
    EXPECT_EQ(p->extra_param, "-preset veryfast");
    EXPECT_EQ(p->resolutions, "320*240,640*480");
    EXPECT_EQ(p->audio_bitrates, "128000$128k");
    EXPECT_EQ(p->channels, "2$Stereo");
    EXPECT_EQ(p->a3d_output, 1);
    EXPECT_EQ(p->a3d_depth, 10);
    EXPECT_TRUE(p->a3d_switch_LR);
    EXPECT_EQ(p->flags(), 4);
    EXPECT_EQ(p->display_ratio_width, 0);
    EXPECT_EQ(p->model(), &model);
    // 3d_switch_LR 2 is not "on".
    EXPECT_FALSE(model.profileByID(102)->a3d_switch_LR);
    EXPECT_EQ(model.profileByID(109)->audio_format, 1);
}

// An index ID packs two numbers: the group ID times 65536 plus the profile ID. A low half of 65535
// marks the group itself, so that number cannot serve as a profile ID.
TEST_F(ProfileDatabase, IndexesCarryGroupAndProfileIds)
{
    // Row 3 is group 4, as the top level begins with 1, 2, 3, 4. Its ID is 4 * 65536 + 65535 =
    // 327679.
    const QModelIndex video = model.index(3, 0);
    ASSERT_TRUE(video.isValid());
    EXPECT_EQ(video.internalId(), quintptr(4 * 65536 + 65535));
    // Group 4 lists 103, 101, 102, 109, so row 1 is profile 101 and its ID is 4 * 65536 + 101 =
    // 262245.
    const QModelIndex p101 = model.index(1, 0, video);
    EXPECT_EQ(p101.internalId(), quintptr(4 * 65536 + 101));
    EXPECT_EQ(model.parent(p101), video);
    EXPECT_EQ(model.rowCount(video), 4);
    EXPECT_EQ(model.rowCount(p101), 0);
    EXPECT_EQ(model.data(p101).toString(), "MP4 (H.264)");
    EXPECT_EQ(model.data(video, Qt::ToolTipRole).toString(), "Common video");
    EXPECT_FALSE(model.data(p101, Qt::EditRole).isValid());
    EXPECT_EQ(model.profileByModelIndex(p101), model.profileByID(101));
    // Each lookup answers only for its own kind: a group index gives no profile and a profile
    // index gives no group.
    EXPECT_EQ(model.profileByModelIndex(video), nullptr);
    EXPECT_EQ(model.groupByModelIndex(video), model.groupByID(4));
    EXPECT_EQ(model.groupByModelIndex(p101), nullptr);
    EXPECT_EQ(model.groupModelIndex(model.groupByID(4)), video);
    EXPECT_FALSE(model.groupModelIndex(model.groupByID(5)).isValid());
    EXPECT_EQ(model.indexByGroupIDAndProfileID(4, 101), p101);
    // Profile 102 exists but is excluded from group 10, while 999 does not exist at all. Both must
    // give an invalid index.
    EXPECT_FALSE(model.indexByGroupIDAndProfileID(10, 102).isValid());
    EXPECT_FALSE(model.indexByGroupIDAndProfileID(4, 999).isValid());
    EXPECT_FALSE(model.index(-1, 0).isValid());
    EXPECT_FALSE(model.index(99, 0).isValid());
    // Profiles are leaves, so asking for a child of one gives an invalid index.
    EXPECT_FALSE(model.index(0, 0, p101).isValid());
    EXPECT_EQ(model.modelItemByModelIndexID(int(video.internalId())), model.groupByID(4));
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Profile");
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal).isValid());
}

// An invalid QModelIndex carries the internal ID 0, which would unpack to profile 0. A cached
// profile with that ID makes the test fail if the lookup goes by the number without checking
// validity first.
TEST_F(ProfileDatabase, AnInvalidIndexResolvesToNoProfile)
{
    FfProfileItem* zero = new FfProfileItem(&model);
    zero->setProfileID(0);
    model.appendCachedItem(zero);
    EXPECT_EQ(model.profileByModelIndex(QModelIndex()), nullptr);
    EXPECT_EQ(model.groupByModelIndex(QModelIndex()), nullptr);
}

// A failed load must report false and leave objects that can still be queried: no rows, no
// accepted extension and an empty dialog text.
TEST(ProfileDatabaseFiles, AMissingDatabaseLeavesAnEmptyCatalogue)
{
    FfProfileModel model;
    EXPECT_FALSE(model.loadProfileFromDB("/nonexistent/profile.data", 1, "/nonexistent", "/nonexistent/u",
                                         "/nonexistent/r"));
    EXPECT_EQ(model.rowCount(), 0);
    FfFileInputFilter filter;
    EXPECT_FALSE(filter.loadFileInputFilterFromDB("/nonexistent/profile.data", 1));
    EXPECT_FALSE(filter.isInputFileExtSupported("mp4"));
    EXPECT_TRUE(filter.openFileInputfilterString().isEmpty());
}

TEST(InputFileFilter, ExtensionTestAndDialogText)
{
    struct Case
    {
        int set;
        QStringList accepted;
        QStringList refused;
        QString dialog;
    };
    // Set 1 accepts only what it lists, in either case. Set 2 has "All Files", so it accepts
    // unknown extensions and even none, yet still refuses exe and dll. In the dialog text ";"
    // joins the patterns of one format and "; " joins formats.
    const Case cases[] = {
        {1,
         {"mp4", "MP4", "m4v", "mp3"},
         {"wav", "", "exe"},
         "All Supported Files (*.mp4;*.m4v; *.mp3);;MPEG-4 Video (*.mp4;*.m4v);;MP3 Audio (*.mp3)"},
        {2, {"mp4", "xyz", ""}, {"exe", "EXE", "Dll"}, "MPEG-4 Video (*.mp4;*.m4v);;All Files (*.*)"},
        {3,
         {"wav"},
         {"ogg"},
         "All Supported Files (*.mp4;*.m4v; *.mp3; *.wav);;Supported Audio Files (*.mp3; *.wav);;"
         "MPEG-4 Video (*.mp4;*.m4v);;MP3 Audio (*.mp3);;WAV Audio (*.wav)"},
        // A trailing ";" lets files without an extension in.
        {4, {"mov", ""}, {"mp4"}, "No Extension (*.mov;)"},
    };
    for (const Case& c : cases) {
        // A new filter for each set, so that nothing accepted by an earlier set can carry over.
        FfFileInputFilter filter;
        ASSERT_TRUE(filter.loadFileInputFilterFromDB(ProfileTestSupport::fixtureDatabase(), c.set));
        for (const QString& ext : c.accepted)
            EXPECT_TRUE(filter.isInputFileExtSupported(ext)) << c.set << " " << ext.toStdString();
        for (const QString& ext : c.refused)
            EXPECT_FALSE(filter.isInputFileExtSupported(ext)) << c.set << " " << ext.toStdString();
        EXPECT_EQ(filter.openFileInputfilterString(), c.dialog) << c.set;
    }
}

// Shows that a name typed by the user is displayed as stored even when it equals a translatable
// text, while the description and the names of other groups are translated.
TEST_F(ProfileDatabase, UserProfilesKeepTheirStoredNamesWhereOthersAreTranslated)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QString(VC_TREE_DIR) + "/Resources/i18n/de/videoconverter_de.qm"));
    QCoreApplication::installTranslator(&german);
    auto* mine = new FfProfileItem(&model);
    mine->setModel(&model);
    mine->setProfileID(model.groupUserDefined()->getNextUserProfileID());
    // Both texts have German translations, so an unchanged name proves that translation was
    // skipped and not merely that no entry was found.
    mine->setNativeName("All Profiles");
    mine->setNativeDescription("Recent Used");
    const QModelIndex added = model.addUserProfile(mine);
    EXPECT_EQ(mine->name(), "All Profiles");
    EXPECT_EQ(model.data(added).toString(), "All Profiles");
    EXPECT_EQ(mine->description(), QString::fromUtf8("Zuletzt verwendet"));
    EXPECT_EQ(model.groupAll()->name(), "Alle Profile");
    // The same record outside "User Defined" is translated.
    FfProfileItem copy(mine, nullptr);
    copy.setNativeName("All Profiles");
    copy.setModel(&model);
    EXPECT_EQ(copy.name(), "Alle Profile");
    // The translator applies to the whole application and would affect later tests in the same
    // process. The last check also shows that names are translated when asked for, not stored at
    // load time.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(model.groupAll()->name(), "All Profiles");
}
