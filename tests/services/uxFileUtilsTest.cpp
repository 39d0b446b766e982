/*
 * Checks the uxFileUtils helpers with tables of inputs and small directory trees that the tests
 * build for themselves. One constant mount table feeds the parsing, volume lookup and optical
 * drive tests, so its ids and line order matter to all three. The live query test asks the running
 * system instead, and so asserts only what holds with or without an optical drive. The
 * openNoFollow test reads its files back from disk, since what counts there is the content and
 * mode left behind.
 */
#include "uxFileUtils.h"
#include "TestEnv.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the parent folders first, because QFile::open does not. The ASSERT leaves only this
// helper, so a test goes on after a failed touch and then fails at its own checks.
void touch(const QString& path, const QByteArray& content = QByteArray())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// Six of these eight lines are usable: the garbage line lacks the fields, and the last has a mount
// point that does not begin with a slash. The first number on a line is the id that the lookups
// return. In the file itself the blank of "My Disc" stands as \040, its octal code.
const char kMountInfo[] = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                          "30 22 0:26 / /media rw shared:5 - tmpfs tmpfs rw\n"
                          "41 30 11:0 / /media/cdrom ro,nosuid shared:9 - iso9660 /dev/sr0 ro\n"
                          "42 30 8:16 / /media/My\\040Disc ro - udf /dev/sdb ro\n"
                          "43 30 7:0 / /media/image ro - iso9660 /dev/loop0 ro\n"
                          "44 22 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                          "garbage line\n"
                          "45 22 0:40 / relative rw - tmpfs none rw\n";

} // namespace

TEST(uxFileUtilsTest, MakeOSLikePathTurnsBackslashesIntoSlashes)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"C:\\Videos\\a.mp4", "C:/Videos/a.mp4"},
                 {"/a/b\\c", "/a/b/c"},
                 {"/already/fine", "/already/fine"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(uxFileUtils::makeOSLikePath(c.in), QString(c.out)) << c.in;
}

// A stored filter may divide its patterns by semicolons, with stray blanks or a trailing
// semicolon; the dialog form has single blanks and none beside the parentheses. A double semicolon
// separates whole filters and has to survive, as does a parenthesis inside a name, such as "C
// (x)". Patterns without parentheses are converted too.
TEST(uxFileUtilsTest, ChooserFiltersSeparateTheirPatternsByBlanksAsQtReadsThem)
{
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"", ""},
        {"MPEG-4 Video (*.mp4;*.m4v)", "MPEG-4 Video (*.mp4 *.m4v)"},
        {"All Supported Files (*.mp4;*.m4v; *.mkv; *.cue)", "All Supported Files (*.mp4 *.m4v *.mkv *.cue)"},
        {"Audio ( *.mp3 ; *.wav; )", "Audio (*.mp3 *.wav)"},
        {"Images (*.png *.jpg)", "Images (*.png *.jpg)"},
        {"Matroska Video (*.mkv);;All Files (*.*)", "Matroska Video (*.mkv);;All Files (*.*)"},
        {"A;;B (*.a;*.b);;C (x) (*.c;*.d)", "A;;B (*.a *.b);;C (x) (*.c *.d)"},
        {"*.mp4;*.avi", "*.mp4 *.avi"},
        {"DVD Info files (*.ifo)", "DVD Info files (*.ifo)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uxFileUtils::dialogFilter(c.stored).toStdString(), c.shown) << c.stored;
}

TEST(uxFileUtilsTest, WritabilityProbeUsesNumberedNamesAndLeavesNothing)
{
    const QString dir = TestEnv::newDir("probe");
    // Both names are taken beforehand, so the probe has to move on to a further number. The
    // listing afterwards shows that it removed neither file and left none of its own.
    touch(dir + "/1.temp");
    touch(dir + "/1(0).temp");
    EXPECT_TRUE(uxFileUtils::isFolderPathWritable(dir));
    QStringList entries = QDir(dir).entryList(QDir::Files);
    entries.sort();
    EXPECT_EQ(entries, QStringList({"1(0).temp", "1.temp"}));

    EXPECT_FALSE(uxFileUtils::isFolderPathWritable(dir + "/missing"));
    // Root may write whatever the permission bits say, so the read-only case proves something only
    // for other users.
    if (geteuid() != 0) {
        const QString ro = TestEnv::newDir("readonly");
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        EXPECT_FALSE(uxFileUtils::isFolderPathWritable(ro));
        EXPECT_TRUE(QDir(ro).entryList(QDir::Files).isEmpty());
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

TEST(uxFileUtilsTest, DiscFoldersAreToldApartByExactEntryNames)
{
    const QString root = TestEnv::newDir("discs");
    QDir().mkpath(root + "/dvd/VIDEO_TS");
    QDir().mkpath(root + "/lower/video_ts");
    QDir().mkpath(root + "/bdav/BDAV");
    QDir().mkpath(root + "/bdmv/BDMV");
    // A plain file named VIDEO_TS is enough: the "file" row expects a DVD, so the name decides and
    // not the entry's type. The "lower" row shows that case counts.
    touch(root + "/file/VIDEO_TS");
    const struct
    {
        const char* folder;
        bool dvd;
        bool bd;
    } cases[] = {{"dvd", true, false},  {"lower", false, false}, {"bdav", false, true},
                 {"bdmv", false, true}, {"file", true, false},   {"missing", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(uxFileUtils::isDVDDiscInDriver(root + "/" + c.folder), c.dvd) << c.folder;
        EXPECT_EQ(uxFileUtils::isBDDiscInDriver(root + "/" + c.folder), c.bd) << c.folder;
    }
    EXPECT_FALSE(uxFileUtils::isDVDDiscInDriver(QString()));
}

TEST(uxFileUtilsTest, ParsesTheMountTableWithEscapes)
{
    const auto mounts = uxFileUtils::parseMountInfo(kMountInfo);
    // Stops the test on a wrong count, since the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(mounts.size(), 6);
    EXPECT_EQ(mounts[2].id, 41);
    EXPECT_EQ(mounts[2].mountPoint, "/media/cdrom");
    EXPECT_EQ(mounts[2].source, "/dev/sr0");
    EXPECT_EQ(mounts[2].fsType, "iso9660");
    EXPECT_EQ(mounts[3].mountPoint, "/media/My Disc");
    EXPECT_TRUE(uxFileUtils::parseMountInfo(QByteArray()).isEmpty());
}

TEST(uxFileUtilsTest, VolumeOfAPathMatchesWholeComponentsAndNeverTheRoot)
{
    // The deepest mount point that contains the path wins, compared by whole components:
    // /media/cdromextra is not inside /media/cdrom, so it falls to /media with id 30. A path that
    // only the root contains gives 0. Dot segments are resolved first, so /media/cdrom/../image/x
    // is looked up as /media/image/x and gives 43.
    const auto mounts = uxFileUtils::parseMountInfo(kMountInfo);
    const struct
    {
        const char* path;
        int id;
    } cases[] = {{"/media/cdrom/VIDEO_TS/VTS_01_1.VOB", 41},
                 {"/media/cdrom", 41},
                 {"/media/cdrom/", 41},
                 {"/media/cdromextra/file", 30},
                 {"/media/My Disc/BDMV", 42},
                 {"/MEDIA/cdrom", 0},
                 {"/home/user/a.mp4", 44},
                 {"/homework", 0},
                 {"/etc/passwd", 0},
                 {"/media/cdrom/../image/x", 43},
                 {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(uxFileUtils::volumeIdForPath(mounts, c.path), c.id) << c.path;
}

TEST(uxFileUtilsTest, OpticalMountsComeFromSrDevicesAndRomTypedBlockDevices)
{
    // Stands in for the system's block device folder. /dev/sdb counts as optical because its type
    // file holds 5, while loop0 with 0 does not, although an iso9660 file system is mounted from
    // it. Names of sr and a number need no type file, as /dev/sr1 shows; srx has no number and is
    // refused.
    const QString sys = TestEnv::newDir("sysblock");
    touch(sys + "/sdb/device/type", "5\n");
    touch(sys + "/loop0/device/type", "0\n");
    const auto mounts = uxFileUtils::parseMountInfo(kMountInfo);
    EXPECT_EQ(uxFileUtils::opticalMountPoints(mounts, sys), QStringList({"/media/cdrom", "/media/My Disc"}));
    EXPECT_FALSE(uxFileUtils::isOpticalDevice("tmpfs", sys));
    EXPECT_FALSE(uxFileUtils::isOpticalDevice("/dev/sda1", sys));
    EXPECT_FALSE(uxFileUtils::isOpticalDevice("/dev/srx", sys));
    EXPECT_TRUE(uxFileUtils::isOpticalDevice("/dev/sr1", sys));
}

TEST(uxFileUtilsTest, LiveQueriesAnswerWithoutAnOpticalDrive)
{
    // The list starts with a stale entry, so a query that finds no drive must also empty it:
    // returning false with "stale" still there fails the comparison.
    QStringList drives{"stale"};
    const bool any = uxFileUtils::getCDDrivers(drives);
    EXPECT_EQ(any, !drives.isEmpty());
    if (!any) {
        EXPECT_FALSE(uxFileUtils::isCDDriver(TestEnv::runDir()));
    }
    EXPECT_EQ(uxFileUtils::getDeviceIDFromVolumePath("/"), 0);
    EXPECT_TRUE(uxFileUtils::getCDVolumeName("/media/cdrom").isNull());
    EXPECT_FALSE(uxFileUtils::isCurMacOSSupportBookmark());
    // A refused request must leave the caller's buffer as it was.
    QByteArray data("kept");
    EXPECT_FALSE(uxFileUtils::createMacBookmarkData("/tmp", data));
    EXPECT_EQ(data, QByteArray("kept"));
}

TEST(uxFileUtilsTest, OpenNoFollowAppendsOrTruncatesPrivatelyAndRefusesLinks)
{
    const QString dir = TestEnv::newDir("nofollow");
    const struct
    {
        // Append keeps the old content. The modes without it truncate, even NotOpen, which has no
        // flag set.
        QIODevice::OpenMode mode;
        const char* expected;
    } cases[] = {{QIODevice::Append, "oldnew"},
                 {QIODevice::Append | QIODevice::Text, "oldnew"},
                 {QIODevice::NotOpen, "new"},
                 {QIODevice::Text, "new"}};
    int n = 0;
    for (const auto& c : cases) {
        // The increment happens here, so the files are numbered from 0 while the failure messages
        // below count from 1.
        const QString path = dir + QString("/log%1.txt").arg(n++);
        ASSERT_TRUE(TestEnv::writeFile(path, "old"));
        {
            // The inner scope closes the file, so the buffered bytes are on disk before they are
            // read back.
            QFile file;
            ASSERT_TRUE(uxFileUtils::openNoFollow(file, path, c.mode)) << n;
            EXPECT_TRUE(file.openMode() & QIODevice::WriteOnly) << n;
            file.write("new");
        }
        EXPECT_EQ(TestEnv::readFile(path), QByteArray(c.expected)) << n;
    }

    const QString fresh = dir + "/fresh.txt";
    {
        QFile file;
        ASSERT_TRUE(uxFileUtils::openNoFollow(file, fresh, QIODevice::Append));
    }
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &st), 0);
    // A new file belongs to its owner alone. The mask removes the file type bits that st_mode also
    // carries.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const QString target = dir + "/target.txt";
    ASSERT_TRUE(TestEnv::writeFile(target, "keep"));
    const QString link = dir + "/link.txt";
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    // Tries the appending and the truncating way. The target must still read "keep" afterwards, so
    // a refusal that came only after truncating would show.
    for (QIODevice::OpenMode mode :
         {QIODevice::OpenMode(QIODevice::Append), QIODevice::OpenMode(QIODevice::Text)}) {
        QFile file;
        EXPECT_FALSE(uxFileUtils::openNoFollow(file, link, mode));
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(TestEnv::readFile(target), QByteArray("keep"));

    QFile file;
    EXPECT_FALSE(uxFileUtils::openNoFollow(file, dir + "/missing/log.txt", QIODevice::Append));
}

TEST(uxFileUtilsTest, ChoosersOpenWithRoomForTheirColumnsWithinTheScreen)
{
    // The rows agree with one rule for each dimension: take 900x560 but at most three quarters of
    // the screen, raise that to the hint, then cap it at the screen. For 1024x600 the three
    // quarters are 768x450, which exceed the hint of 600x400. For 640x480 they are 480x360, so the
    // hint of 600x500 wins and its height is cut to 480.
    const struct
    {
        QSize hint, available, size;
    } cases[] = {
        {{600, 400}, {1280, 800}, {900, 560}},    {{600, 400}, {1920, 1080}, {900, 560}},
        {{1000, 700}, {1920, 1080}, {1000, 700}}, {{600, 400}, {1024, 600}, {768, 450}},
        {{600, 500}, {640, 480}, {600, 480}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(uxFileUtils::chooserSize(c.hint, c.available), c.size)
            << c.available.width() << "x" << c.available.height();
}
