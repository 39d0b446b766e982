#include "DiskFixtures.h"
#include "RootOnly.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

dev_t deviceOf(const QString& path)
{
    struct stat st;
    return stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_dev : 0;
}

} // namespace

// Another mount of the file system, as a mount namespace made beside the test
// holds a copy of every mount, keeps the file system that was cut alive after
// the unmount, and its loop device with it. The cut mounts the image again
// only once that file system has gone, so that the journal is replayed: what
// was synced before the cut reads whole and the file system takes new files.
// While it lives on, the cut fails and says so.
TEST(PowerCutDisk, MountsTheImageAgainOnlyOnceTheFileSystemThatWasCutHasGone)
{
    if (geteuid() != 0 || access("/dev/loop-control", W_OK) != 0)
        VC_CANNOT_RUN_HERE("no loop devices here to mount a file system whose power can be cut");
    const QString dir = TestEnv::newDir("power-cut-disk");
    const QByteArray synced(100000, 's');
    for (const bool goesDuringTheCut : {true, false}) {
        SCOPED_TRACE(goesDuringTheCut ? "the other mount goes during the cut" : "the other mount stays");
        const QString folder = dir + (goesDuringTheCut ? "/goes" : "/stays");
        const QString other = folder + "-other";
        ASSERT_TRUE(QDir().mkpath(other));
        DiskFixtures::PowerCutDisk disk(folder, "ext4", "noauto_da_alloc");
        ASSERT_TRUE(disk.mounted()) << disk.error().toStdString();
        ASSERT_TRUE(TestEnv::writeFile(folder + "/synced", synced));
        sync();
        const dev_t cut = deviceOf(folder);
        ASSERT_EQ(mount(QFile::encodeName(folder).constData(), QFile::encodeName(other).constData(), nullptr,
                        MS_BIND, nullptr),
                  0);
        std::thread leaving([&] {
            if (goesDuringTheCut && TestEnv::waitFor([&] { return deviceOf(folder) != cut; }))
                umount2(QFile::encodeName(other).constData(), 0);
        });
        const bool done = goesDuringTheCut ? disk.cut(false) : disk.cut(false, 1000);
        leaving.join();
        umount2(QFile::encodeName(other).constData(), 0);
        if (goesDuringTheCut) {
            ASSERT_TRUE(done) << disk.error().toStdString();
            EXPECT_EQ(TestEnv::readFile(folder + "/synced"), synced);
            EXPECT_EQ(mkdir(QFile::encodeName(folder + "/new").constData(), 0755), 0) << strerror(errno);
        } else {
            EXPECT_FALSE(done);
            EXPECT_TRUE(
                disk.error().contains(" lived on after its unmount: another mount of it holds /dev/loop"))
                << disk.error().toStdString();
            EXPECT_NE(deviceOf(folder), cut) << "the file system that was cut is mounted again";
        }
    }
}
