/*
 * Runs the mount lookups, the DVD device choice and the volume watcher against a made-up mount
 * table, so no real drive is needed. FakeMounts writes the table and a small block-device tree,
 * then points uxFileUtils at both; its destructor clears the two paths again. Since those paths
 * are shared by the whole process, a test keeps its FakeMounts alive for as long as it asks about
 * mounts.
 */
#include "FfLoadDVDThread.h"
#include "TestEnv.h"
#include "VolumeWatcher.h"
#include "uxFileUtils.h"

#include <QDir>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

const QByteArray kRoot = "1 0 8:1 / / rw - ext4 /dev/vda1 rw\n";

// Builds one line in the layout of Linux mountinfo. The first field is the id that the tests later
// expect back as the device id. Paths go in as they are, whereas the kernel writes a space as
// \040, so mount points passed here should have no spaces.
QByteArray mountLine(int id, const QString& mountPoint, const QString& source)
{
    return QByteArray::number(id) + " 1 11:0 / " + QFile::encodeName(mountPoint) + " ro - iso9660 " +
           QFile::encodeName(source) + " ro\n";
}

// A mount table and a block-device tree of the test's own, in place of the
// system's for as long as it lives. Devices named here are optical drives.
class FakeMounts
{
public:
    explicit FakeMounts(const QStringList& opticalDevices)
    {
        const QString dir = TestEnv::newDir("fake-mounts");
        table = dir + "/mountinfo";
        const QString sys = dir + "/block";
        for (const QString& name : opticalDevices) {
            QDir().mkpath(sys + "/" + name + "/device");
            TestEnv::writeFile(sys + "/" + name + "/device/type", "5\n");
        }
        // A device with another type, so that a test can show that being mounted is not enough to
        // count as a disc.
        QDir().mkpath(sys + "/vdb/device");
        TestEnv::writeFile(sys + "/vdb/device/type", "0\n");
        write(kRoot);
        uxFileUtils::setMountTablePath(table);
        uxFileUtils::setSysBlockRoot(sys);
    }
    ~FakeMounts()
    {
        uxFileUtils::setMountTablePath(QString());
        uxFileUtils::setSysBlockRoot(QString());
    }
    // ASSERT_TRUE returns from the function it stands in, so it needs one that returns void. A
    // failure here ends write, not the test that called it.
    void write(const QByteArray& text) { ASSERT_TRUE(TestEnv::writeFile(table, text)); }
    QString table;
};

} // namespace

TEST(MountTable, AFolderCanStandAsAMountedOpticalDisc)
{
    const QString disc = TestEnv::newDir("standing-disc");
    const QString data = TestEnv::newDir("standing-data");
    FakeMounts mounts({"vdq"});
    EXPECT_EQ(uxFileUtils::mountTablePath(), mounts.table);
    QStringList drives;
    EXPECT_FALSE(uxFileUtils::getCDDrivers(drives));
    EXPECT_FALSE(uxFileUtils::isCDDriver(disc));

    // Both folders are mounted and differ only in the device behind them: vdq is in the optical
    // list, vdb is not.
    mounts.write(kRoot + mountLine(900, disc, "/dev/vdq") + mountLine(901, data, "/dev/vdb"));
    ASSERT_TRUE(uxFileUtils::getCDDrivers(drives));
    EXPECT_EQ(drives, QStringList({disc}));
    EXPECT_TRUE(uxFileUtils::isCDDriver(disc + "/VIDEO_TS"));
    EXPECT_FALSE(uxFileUtils::isCDDriver(data));
    // A path below the mount point gets the id of the mount that holds it, here the 900 from the
    // first field of the line.
    EXPECT_EQ(uxFileUtils::getDeviceIDFromVolumePath(disc + "/VIDEO_TS"), 900);
    EXPECT_EQ(uxFileUtils::getDeviceIDFromVolumePath(data), 901);
}

TEST(MountTable, TheDvdReaderOpensTheDrivesNodeOnlyWhenItCanBeRead)
{
    const QString disc = TestEnv::newDir("dvd-on-drive");
    const QString other = TestEnv::newDir("dvd-elsewhere");
    // /dev/null stands for a drive node that opens; /dev/vdq for one that
    // does not exist here.
    FakeMounts mounts({"null", "vdq"});
    mounts.write(kRoot + mountLine(900, disc, "/dev/null") + mountLine(901, other, "/dev/vdq"));
    // Where the drive's node opens, the answer is the node; otherwise the folder comes back
    // unchanged with its trailing slash. The second mount is in the table as an optical drive, yet
    // its node is missing, so the folder is used.
    const struct
    {
        QString root;
        QString device;
    } cases[] = {
        {disc + "/", "/dev/null"},
        {disc + "/VIDEO_TS/", "/dev/null"},
        {other + "/", other + "/"},
        // Found by mount point, not by a name that only looks alike.
        {disc + "-copy/", disc + "-copy/"},
        {TestEnv::runDir() + "/", TestEnv::runDir() + "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FfLoadDVDThread::deviceForDVDPath(c.root), c.device) << c.root.toStdString();
}

TEST(MountTable, TheWatcherReportsAPlainFileTablesUnmounts)
{
    FakeMounts mounts({"vdq"});
    mounts.write(kRoot + mountLine(900, "/media/disc", "/dev/vdq"));
    VolumeWatcher watcher(uxFileUtils::mountTablePath());
    EXPECT_TRUE(watcher.isWatching());
    QSignalSpy gone(&watcher, &VolumeWatcher::volumeUnmounted);
    QSignalSpy came(&watcher, &VolumeWatcher::volumeMounted);
    // One write swaps mount 900 for 901, so the watcher has to report both an unmount and a mount.
    mounts.write(kRoot + mountLine(901, "/media/other", "/dev/vdq"));
    ASSERT_TRUE(gone.wait(TestEnv::kStateLimit));
    EXPECT_EQ(gone.takeFirst().at(0).toUInt(), 900u);
    // The mount signal may have come already while the test waited for the unmount. Waiting
    // without looking at the count first would then run into the time limit.
    ASSERT_TRUE(came.count() == 1 || came.wait(TestEnv::kStateLimit));
    EXPECT_EQ(came.takeFirst().at(0).toUInt(), 901u);

    // Replaced by a rename, as editors and atomic writers do.
    const QString fresh = mounts.table + ".new";
    // The new table is written beside the old one, so the rename stays within one file system and
    // replaces the file in a single step. The path then leads to a different file, and a watch
    // that held on to the old one would miss the change. Only the root mount is left in it, so 901
    // is reported as gone.
    ASSERT_TRUE(TestEnv::writeFile(fresh, kRoot));
    ASSERT_EQ(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(mounts.table).constData()),
              0);
    ASSERT_TRUE(gone.wait(TestEnv::kStateLimit));
    EXPECT_EQ(gone.takeFirst().at(0).toUInt(), 901u);
}
