/*
 * Pins down the decision functions behind disc loading: finding a disc's root folder, matching
 * paths to mounts, choosing a loading mode or button, listing chapters, reading numbers out of
 * names and filtering probed streams. Most tests are tables of inputs and expected answers run
 * through one loop. The first root test works on real folders made for it; the second passes in
 * its own callbacks and so needs none.
 */
#include "DiscRules.h"
#include "TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace DiscRules;

TEST(DiscRoots, FindTheFolderAboveTheKeyFolderAsAWholeComponent)
{
    const QString r = TestEnv::newDir("disc-roots");
    // Beside the plain discs stand the traps: a lower-case key, a name that merely ends in the
    // key, a parent whose name contains it, and a backslash that is part of a real folder name.
    for (const char* folder :
         {"Movie/BDMV/STREAM", "Movie/BDMV/PLAYLIST", "Movie/CERTIFICATE", "dvd/VIDEO_TS", "lower/video_ts",
          "x/myBDMV", "DISC_BDMV/BDMV", "odd\\name/VIDEO_TS"})
        ASSERT_TRUE(QDir().mkpath(r + "/" + folder)) << folder;
    struct Case
    {
        QString path;
        const char* key;
        QString root;
    };
    // A root comes back with a trailing slash, whether the path lies below the key folder, is the
    // key folder or is the disc folder itself. An empty string means that no root was found.
    const Case cases[] = {
        {r + "/Movie/BDMV/STREAM", "BDMV", r + "/Movie/"},
        {r + "/Movie/BDMV/PLAYLIST/", "BDMV", r + "/Movie/"},
        {r + "/Movie/BDMV", "BDMV", r + "/Movie/"},
        // Found by listing the folders upwards.
        {r + "/Movie/CERTIFICATE", "BDMV", r + "/Movie/"},
        {r + "/Movie", "BDMV", r + "/Movie/"},
        {r + "/dvd/VIDEO_TS", "VIDEO_TS", r + "/dvd/"},
        {r + "/dvd", "VIDEO_TS", r + "/dvd/"},
        // The key is spelt as discs spell it.
        {r + "/lower", "VIDEO_TS", ""},
        // Part of a folder's name is no key folder.
        {r + "/x/myBDMV", "BDMV", ""},
        {r + "/DISC_BDMV", "BDMV", r + "/DISC_BDMV/"},
        // Backslashes are separators only in a path that does not exist so.
        {r + "/Movie\\BDMV\\STREAM", "BDMV", r + "/Movie/"},
        {r + "/odd\\name", "VIDEO_TS", r + "/odd\\name/"},
        {r + "/nowhere/at/all", "BDMV", ""},
        {"", "BDMV", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(discRoot(c.path, c.key), c.root) << c.path.toStdString() << " " << c.key;
}

TEST(DiscRoots, TheWalkListsEachFolderUpToTheTopLevelButNotTheRoot)
{
    QStringList listed;
    // Lists nothing, so the key is never found and the walk has to go all the way up, leaving a
    // record of each folder it asks for.
    const auto list = [&listed](const QString& folder) {
        listed << folder;
        return QStringList();
    };
    EXPECT_EQ(discRoot("/Users/a/Movie/CERTIFICATE", "BDMV", list, [](const QString&) { return false; }), "");
    EXPECT_EQ(listed, QStringList({"/Users/a/Movie/CERTIFICATE", "/Users/a/Movie", "/Users/a", "/Users"}));
}

TEST(LoadedDiscs, APathIsOnAMountOnlyAtAComponentBoundary)
{
    // One mount is written with a trailing slash and one without, and both must match the mount
    // itself and what lies under it. A plain prefix test would also accept /media/cdrom2.
    const QStringList mounts = {"/media/cdrom", "/run/media/u/DISC/"};
    const struct
    {
        QString path;
        bool on;
    } cases[] = {
        {"/media/cdrom", true},
        {"/media/cdrom/VIDEO_TS", true},
        {"/media/cdrom2/VIDEO_TS", false},
        {"/mnt/cdrom", false},
        {"/run/media/u/DISC", true},
        {"/run/media/u/DISC/BDMV", true},
        {"/run/media/u/DISC_2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isOnAnyMount(c.path, mounts), c.on) << c.path.toStdString();
    EXPECT_FALSE(isOnAnyMount("/media/cdrom", {}));
}

TEST(DvdLoadingMode, IsFittedToTheModesTheProductOffers)
{
    // Types 0 and 1 turn mode 3 into 2, type 2 turns 2 into 3, and type 3 turns 1 into 3; the
    // other pairs listed keep their mode.
    const struct
    {
        int type, mode, result;
    } cases[] = {
        {0, 3, 2}, {1, 3, 2}, {0, 1, 1}, {1, 2, 2}, {2, 2, 3}, {2, 1, 1},
        {2, 3, 3}, {3, 1, 3}, {3, 2, 2}, {3, 3, 3}, {4, 1, 1}, {4, 3, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(adjustDVDLoadingMode(c.type, c.mode), c.result) << c.type << " " << c.mode;
}

TEST(DvdModeDialog, EachVariantChecksAButtonForTheLastModeAndAnswersItsOwnCodes)
{
    EXPECT_EQ(dialogVariant(0), 1);
    EXPECT_EQ(dialogVariant(1), 1);
    EXPECT_EQ(dialogVariant(2), 2);
    EXPECT_EQ(dialogVariant(3), 3);
    // The checked button need not answer the last mode. For variant 2 and last mode 2 the deep
    // button is checked and answers 3; for variant 1 and last mode 3 the navigator button answers
    // 1.
    const struct
    {
        int variant, lastMode;
        ModeButton preset;
        int presetAnswer;
    } cases[] = {
        {1, 1, ButtonNavigator, 1}, {1, 3, ButtonNavigator, 1}, {1, 2, ButtonParser, 2},
        {3, 1, ButtonNavigator, 3}, {3, 3, ButtonNavigator, 3}, {3, 2, ButtonParser, 2},
        {2, 1, ButtonFast, 1},      {2, 2, ButtonDeep, 3},      {2, 3, ButtonDeep, 3},
    };
    for (const auto& c : cases) {
        const ModeButton preset = defaultModeButton(c.variant, c.lastMode);
        EXPECT_EQ(preset, c.preset) << c.variant << " " << c.lastMode;
        EXPECT_EQ(modeForButton(c.variant, preset), c.presetAnswer) << c.variant << " " << c.lastMode;
    }
    EXPECT_EQ(modeForButton(1, ButtonParser), 2);
    // What a button answers depends on the variant: the navigator gives 1 in variant 1 but 3 here.
    EXPECT_EQ(modeForButton(3, ButtonNavigator), 3);
    EXPECT_EQ(modeForButton(2, ButtonFast), 1);
}

TEST(DiscButton, LoadsAMountedDiscOrOpensAFolderChooser)
{
    // Blu-ray is tried first, and a mounted disc counts only if its kind is accepted as input:
    // with DVD input alone, a mounted Blu-ray still leads to the DVD folder chooser. With neither
    // kind accepted, even two mounted discs give no action.
    const struct
    {
        bool bd, dvd, bdMounted, dvdMounted;
        DiscAction action;
    } cases[] = {
        {true, true, true, true, ActionLoadBDDisc},
        {true, false, true, false, ActionLoadBDDisc},
        {true, true, false, true, ActionLoadDVDDisc},
        {true, true, false, false, ActionBDFolder},
        {false, true, true, true, ActionLoadDVDDisc},
        {false, true, false, false, ActionDVDFolder},
        {false, true, true, false, ActionDVDFolder},
        {false, false, true, true, ActionNothing},
        // Blu-ray input alone with nothing mounted: the Blu-ray folder chooser.
        {true, false, false, false, ActionBDFolder},
        {true, false, false, true, ActionBDFolder},
    };
    for (const auto& c : cases)
        EXPECT_EQ(discButtonAction(c.bd, c.dvd, c.bdMounted, c.dvdMounted), c.action)
            << c.bd << c.dvd << c.bdMounted << c.dvdMounted;
}

TEST(DvdChapters, ListOnlyChaptersOfASecondOrMoreAndOnlyWhenTwoAreLeft)
{
    // Chapter numbers start at 1 and are not closed up when short ones drop out: 10, 0.4 and 20
    // seconds list chapters 1 and 3. Exactly 1.0 counts as long enough. From 5 and 0.5 only one
    // chapter is left, so the list is empty.
    const struct
    {
        QVector<double> seconds;
        QVector<int> listed;
    } cases[] = {
        {{10, 0.4, 20}, {1, 3}},
        {{1.0, 1.0}, {1, 2}},
        {{0.99, 2, 3}, {2, 3}},
        {{5, 0.5}, {}},
        {{5}, {}},
        {{}, {}},
        {{1.2, 1.6, 1.0}, {1, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listedChapters(c.seconds), c.listed);
}

TEST(DiscNames, NumbersComeFromAddressesFileNamesAndTitleSets)
{
    // The number is the whole last part of the address. A part that is not purely a number, such
    // as 2:3, gives 0 and not its leading 2.
    EXPECT_EQ(addressNumber("udvd:/d//12"), 12);
    EXPECT_EQ(addressNumber("ubd:/bd/MOVIE/800"), 800);
    EXPECT_EQ(addressNumber("udvd:/d//2:3"), 0);
    EXPECT_EQ(addressNumber("udvd:/d/x"), 0);
    EXPECT_EQ(discFileNumber("00800.mpls"), 800);
    EXPECT_EQ(discFileNumber("00012.m2ts"), 12);
    EXPECT_EQ(discFileNumber("abc.m2ts"), 0);
    // Only the _0 file of a title set counts, in upper or lower case and with either separator.
    // Zero stands for no title set, so VTS_00 gives the same answer as a name that does not fit.
    EXPECT_EQ(titleSetNumber("/d/VIDEO_TS/VTS_01_0.IFO"), 1);
    EXPECT_EQ(titleSetNumber("C:\\d\\VIDEO_TS\\vts_12_0.ifo"), 12);
    EXPECT_EQ(titleSetNumber("/d/VIDEO_TS/VIDEO_TS.IFO"), 0);
    EXPECT_EQ(titleSetNumber("/d/VIDEO_TS/VTS_00_0.IFO"), 0);
    EXPECT_EQ(titleSetNumber("/d/VIDEO_TS/VTS_01_1.IFO"), 0);
    EXPECT_EQ(dvdAudioEncoder(1), "AC3");
    EXPECT_EQ(dvdAudioEncoder(5), "DTS");
    EXPECT_EQ(dvdAudioEncoder(6), "N/A");
    EXPECT_EQ(dvdAudioEncoder(-1), "N/A");
    // The disc folder and its VIDEO_TS folder lead to the same mount point, given without a
    // trailing slash.
    EXPECT_EQ(dvdMountPointFor("/media/MOVIE/"), "/media/MOVIE");
    EXPECT_EQ(dvdMountPointFor("/media/MOVIE/VIDEO_TS/"), "/media/MOVIE");
}

TEST(DiscStreams, ProbedStreamsTheDiscDoesNotDeclareAreDroppedAndLanguagesComeFromTheDisc)
{
    AVFileMediaInfo info{};
    info.audioCount = 2;
    info.audio[0].id = 0x80;
    info.audio[1].id = 0x81;
    qstrncpy(info.audio[1].language, "xx", sizeof info.audio[1].language);
    info.subtitleCount = 1;
    info.subtitle[0].id = 0x20;
    QVector<DiscStream> kept;
    // Stream 0x80 is not declared and drops out, so 0x81 moves from slot 1 to slot 0 and its
    // probed language xx gives way to fr. 0x99 is declared but was not probed, so it does not
    // appear among the kept streams.
    keepDeclaredAudio(info, {{0x81, "AC3", "fr"}, {0x99, "DTS", "de"}}, &kept);
    ASSERT_EQ(info.audioCount, 1);
    EXPECT_EQ(info.audio[0].id, 0x81);
    EXPECT_STREQ(info.audio[0].language, "fr");
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].codec, "AC3");

    QVector<DiscStream> keptSubs;
    // An empty declaration drops every probed subtitle; it is not taken as a reason to keep them
    // all.
    keepDeclaredSubtitles(info, {}, &keptSubs);
    EXPECT_EQ(info.subtitleCount, 0);
    EXPECT_TRUE(keptSubs.isEmpty());

    // A language longer than the field is cut, never overrun.
    AVFileMediaInfo one{};
    one.audioCount = 1;
    one.audio[0].id = 7;
    // Sixteen letters go in and nine come out, followed by the terminator. The last argument may
    // be null when the caller has no use for the kept streams.
    keepDeclaredAudio(one, {{7, "", "abcdefghijklmnop"}}, nullptr);
    EXPECT_STREQ(one.audio[0].language, "abcdefghi");
}
