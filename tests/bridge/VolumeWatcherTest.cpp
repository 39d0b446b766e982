/*
 * Gives the watcher mount tables written by hand and checks the ids it reads and the signals it
 * sends when lines come and go between scans; the last test takes the default table.
 */
#include "VolumeWatcher.h"
#include "TestEnv.h"

#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

void writeTable(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The first field is the mount's id and the second its parent's, so the ids here are 22, 97 and
// 98.
const QByteArray kRoot = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
const QByteArray kDisc = "97 22 11:0 / /media/dvd ro,nosuid shared:50 - udf /dev/sr0 ro\n";
const QByteArray kUsb = "98 22 8:17 / /media/usb rw shared:51 - vfat /dev/sdb1 rw\n";

} // namespace

TEST(VolumeWatcher, ReadsTheMountIdOfEachLine)
{
    // The empty line and the one that starts with no number add no id.
    EXPECT_EQ(VolumeWatcher::mountIds(kRoot + kDisc + "\n  garbage line\n"), QSet<unsigned int>({22, 97}));
    EXPECT_TRUE(VolumeWatcher::mountIds("").isEmpty());
}

TEST(VolumeWatcher, ReportsVolumesThatComeAndGo)
{
    const QString table = TestEnv::newDir("volumes") + "/mountinfo";
    writeTable(table, kRoot + kDisc);
    VolumeWatcher watcher(table);
    QSignalSpy unmounted(&watcher, &VolumeWatcher::volumeUnmounted);
    QSignalSpy mounted(&watcher, &VolumeWatcher::volumeMounted);

    // 22 is in both tables and stays silent; 97 is gone and 98 is new, one signal each.
    writeTable(table, kRoot + kUsb);
    watcher.rescan();
    ASSERT_EQ(unmounted.count(), 1);
    EXPECT_EQ(unmounted.at(0).at(0).toUInt(), 97u);
    ASSERT_EQ(mounted.count(), 1);
    EXPECT_EQ(mounted.at(0).at(0).toUInt(), 98u);

    // The table is unchanged since the last scan, so a second scan must not repeat the signals.
    watcher.rescan();
    EXPECT_EQ(unmounted.count(), 1);
    EXPECT_EQ(mounted.count(), 1);
}

TEST(VolumeWatcher, WatchesTheRealMountTable)
{
    VolumeWatcher watcher;
    EXPECT_TRUE(watcher.isWatching());
}
