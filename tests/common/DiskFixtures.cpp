/*
 * Makes folders where writing fails at a known point, or whose file system can be stopped, with
 * Linux mount calls and the system's mkfs and mount tools. Constructors do the mounting and only
 * record the outcome, so a caller checks mounted() first; destructors undo it. The image-backed
 * disks pass their tool commands to ImageDisk, whose run() leaves a failing tool's output in
 * m_error, and PowerCutDisk::cut uses run() again for its second mount. The free functions work on
 * a bare folder and report through their error argument, and what they set up stays until the
 * caller unmounts it or deletes the files.
 */
#include "DiskFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace DiskFixtures {

namespace {

// The unit a tmpfs size is rounded to, and the size of each write that fills a disk.
const qint64 kPage = 4096;

// The caller makes sure that four bytes are there. They are read as unsigned, so that a byte above
// 0x7f is not sign-extended over the others: 00 00 04 10 gives 1040.
quint32 be32(const QByteArray& d, qint64 at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(d.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}

// The result of mkpath is not looked at: a folder that cannot be made shows up as the mount's own
// error. *error is written only on failure.
bool mountTmpfs(const QString& folder, const QByteArray& options, QString* error)
{
    QDir().mkpath(folder);
    if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
        *error = QString("cannot mount a tmpfs on %1: %2").arg(folder, strerror(errno));
        return false;
    }
    return true;
}

} // namespace

// An MP4 file is walked box by box from its first byte: with a 32-byte ftyp and a 1000-byte mdat,
// a moov next gives 1032. The whole file is read into memory.
qint64 trailerStart(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray d = f.readAll();
    if (d.size() >= 8 && d.mid(4, 4) == "ftyp") {
        bool media = false;
        for (qint64 at = 0; at + 8 <= d.size();) {
            const quint32 size = be32(d, at);
            const QByteArray type = d.mid(at + 4, 4);
            if (type == "mdat")
                media = true;
            // An index met before any media data was not written last, so there is no trailer to
            // point at.
            if (type == "moov")
                return media ? at : -1;
            // A box is at least its own 8-byte header. Without this stop a size of 0 would keep
            // the walk at the same place for ever; a size of 1, which announces a 64-bit length,
            // ends it too.
            if (size < 8)
                return -1;
            at += size;
        }
        return -1;
    }
    // Matroska elements are not walked: the last place where the cluster's id occurs is taken, and
    // -1 when there is none.
    if (d.startsWith(QByteArray::fromHex("1a45dfa3")))
        return d.lastIndexOf(QByteArray::fromHex("1f43b675"));
    return -1;
}

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : m_folder(folder)
{
    // Rounded up to whole pages: 10000 bytes become 3 pages, 12288 bytes.
    const qint64 pages = (bytes + kPage - 1) / kPage;
    QString error;
    m_mounted = mountTmpfs(folder, "size=" + QByteArray::number(pages * kPage) + ",mode=0755", &error);
    if (m_mounted)
        return;
    // The fallback when the mount fails. An ignored signal stays ignored across exec, so a write
    // past the limit returns an error to ffmpeg instead of killing it. The limit is the exact byte
    // count, not the rounded one, and holds for each file by itself, not for the folder's total.
    m_program = folder + "-ffmpeg";
    QFile script(m_program);
    if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\ntrap '' XFSZ\nexec prlimit --fsize=" + QByteArray::number(bytes) +
                     " ffmpeg \"$@\"\n");
        // Closed before anyone runs it: Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

SmallDisk::~SmallDisk()
{
    if (m_mounted)
        unmount(m_folder);
    if (!m_program.isEmpty())
        QFile::remove(m_program);
}

QStringList SmallDisk::environment() const
{
    return m_program.isEmpty() ? QStringList() : QStringList{"VC_FFMPEG=" + m_program};
}

// The system's messages for ENOSPC, from a full tmpfs, and EFBIG, from the file size limit.
QString SmallDisk::reason() const
{
    return m_mounted ? "No space left on device" : "File too large";
}

ImageDisk::ImageDisk(const QString& folder, const QString& type, qint64 bytes, const QStringList& mkfs,
                     const QStringList& mount)
    : m_folder(folder), m_image(folder + "." + type)
{
    QDir().mkpath(folder);
    QFile image(m_image);
    if (!image.open(QIODevice::WriteOnly) || !image.resize(bytes)) {
        m_error = "cannot make the image " + m_image;
        return;
    }
    image.close();
    // Formatting comes first, and a failure there skips the mount, so m_error names the tool that
    // failed first.
    m_mounted = run(mkfs + QStringList{m_image}) && run(mount + QStringList{m_image, folder});
    if (!m_mounted)
        QFile::remove(m_image);
}

ImageDisk::~ImageDisk()
{
    // The unmount goes by the folder and comes before the image loses its name.
    if (m_mounted)
        unmount(m_folder);
    QFile::remove(m_image);
}

// Runs one tool to its end, for 60 s at most; command must hold at least the program. Standard
// error is merged into the output, so that m_error carries the tool's own complaint. A program
// that never started has no output, hence the fixed text.
bool ImageDisk::run(const QStringList& command)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = command.first() + ": " +
                  (p.error() == QProcess::FailedToStart ? "cannot be started"
                                                        : QString::fromLocal8Bit(p.readAll()).trimmed());
        return false;
    }
    return true;
}

// No journal and no room kept for root: every block the image has is the
// files'.
Ext4Disk::Ext4Disk(const QString& folder, qint64 bytes)
    : ImageDisk(folder, "ext4", bytes, {"mkfs.ext4", "-q", "-F", "-O", "^has_journal", "-m", "0", "-N", "64"},
                {"mount", "-o", "loop,nosuid,nodev"})
{
}

// XFS takes no less than 300 MB; the image is sparse.
PowerCutDisk::PowerCutDisk(const QString& folder, const QString& type, const QString& options)
    : ImageDisk(folder, type, 320 * 1024 * 1024, {"mkfs." + type, type == "xfs" ? "-f" : "-F", "-q"},
                {"mount", "-o", "loop,nosuid,nodev," + options}),
      m_mount{"mount", "-o", "loop,nosuid,nodev," + options, m_image, folder}
{
}

// Goes through shutdown, unmount, a wait for the old file system to go, a new mount, and checks of
// what came back. The order matters: the journal is replayed only by a mount that starts afresh
// from the image.
bool PowerCutDisk::cut(bool journalCommitted, int goneWithin)
{
    const QByteArray folder = QFile::encodeName(m_folder);
    struct stat mounted;
    // The shutdown acts on whatever file system holds the folder. If the image were not mounted
    // there, that would be the machine's own disk, so nothing is touched before this check passes.
    if (stat(folder.constData(), &mounted) != 0 || !holdsImage(mounted.st_dev)) {
        m_error = QString("%1 is not the file system of %2").arg(m_folder, m_image);
        return false;
    }
    // XFS's XFS_IOC_GOINGDOWN and ext4's EXT4_IOC_SHUTDOWN share their
    // number and flags: 1 commits the journal first, 2 does not.
    const unsigned long shutdown = _IOR('X', 125, uint32_t);
    uint32_t flags = journalCommitted ? 1 : 2;
    const int fd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool down = fd >= 0 && ioctl(fd, shutdown, &flags) == 0;
    // No return here: the unmount and new mount still run, so that the folder is usable again, and
    // the failure is given back at the very end.
    if (!down)
        m_error = QString("cannot shut %1 down: %2").arg(m_folder, strerror(errno));
    // An open descriptor on the folder would make the unmount fail as busy.
    if (fd >= 0)
        close(fd);
    // Not the lazy unmount used elsewhere: a file still open must show as a failure. m_mounted
    // stays true then, so the destructor tries again.
    m_mounted = umount2(folder.constData(), 0) != 0;
    if (m_mounted) {
        m_error = QString("cannot unmount %1: %2").arg(m_folder, strerror(errno));
        return false;
    }
    // The file system that was shut down lives on while another mount of it
    // does (a mount namespace made meanwhile holds a copy of every mount),
    // and keeps its loop device: a mount then would be given that same
    // file system again, with nothing readable, instead of one that replays
    // the journal.
    if (!TestEnv::waitFor([&] { return !holdsImage(mounted.st_dev); }, goneWithin)) {
        // The link in /sys resolves to a folder named after the device, so its last part turns 7:0
        // into /dev/loop0.
        m_error =
            QString("the file system of %1 lived on after its unmount: another mount of it holds %2")
                .arg(m_image,
                     "/dev/" + QFileInfo(loopDevice(mounted.st_dev)).canonicalFilePath().section('/', -1));
        return false;
    }
    if (!run(m_mount)) {
        m_error = QString("cannot mount %1 again after the cut: %2").arg(m_image, m_error);
        return false;
    }
    // Set before the checks below, so that the destructor unmounts even when one of them fails.
    m_mounted = true;
    // Asked afresh, as the new mount may have been given another loop device.
    struct stat remounted;
    if (stat(folder.constData(), &remounted) != 0 || !holdsImage(remounted.st_dev)) {
        m_error = QString("%1 is not mounted from %2 after the cut").arg(m_folder, m_image);
        return false;
    }
    struct statvfs again;
    if (statvfs(folder.constData(), &again) != 0 || (again.f_flag & ST_RDONLY)) {
        m_error = QString("%1 came back read-only after the cut").arg(m_folder);
        return false;
    }
    return down;
}

// The kernel ends the path in backing_file with a newline, hence the trimming. A device that is no
// loop device, or has let its file go, has no such file and gives false.
bool PowerCutDisk::holdsImage(dev_t device) const
{
    QFile backing(loopDevice(device) + "/loop/backing_file");
    return backing.open(QIODevice::ReadOnly) &&
           QFile::decodeName(backing.readAll().trimmed()) == QFileInfo(m_image).canonicalFilePath();
}

QString PowerCutDisk::loopDevice(dev_t device)
{
    return QString("/sys/dev/block/%1:%2").arg(major(device)).arg(minor(device));
}

// fusefat goes on in the background once the folder is mounted.
FatDisk::FatDisk(const QString& folder, qint64 bytes)
    : ImageDisk(folder, "fat", bytes, {"mkfs.vfat"}, {"fusefat", "-o", "rw+"})
{
}

// The filler stays in the folder, as it is what takes up the room; deleting it ends the shortage.
bool fillAllBut(const QString& folder, qint64 bytes, QString* error)
{
    const QByteArray name = QFile::encodeName(folder + "/filler");
    const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = QString("cannot fill %1: %2").arg(folder, strerror(errno));
        return false;
    }
    const std::vector<char> block(kPage, 'f');
    off_t size = 0;
    ssize_t n;
    // Short writes count too, so size is what really fitted. With 1048576 bytes written and 8192
    // to give back, the filler is cut to 1040384.
    while ((n = write(fd, block.data(), block.size())) > 0)
        size += n;
    // Only a full disk counts as filled; another write error makes the call fail.
    const bool full = n < 0 && errno == ENOSPC;
    // The first sync makes delayed writes take their blocks before the cut, the second puts the
    // cut itself on disk. Asking for more than was written empties the filler.
    const bool ok =
        full && fsync(fd) == 0 && ftruncate(fd, std::max<off_t>(0, size - bytes)) == 0 && fsync(fd) == 0;
    close(fd);
    if (!ok)
        *error = QString("cannot leave %1 bytes free in %2").arg(bytes).arg(folder);
    return ok;
}

// Expects *error to be empty on entry, as the text for too many inodes is set only then. On
// success the tmpfs stays mounted for the caller to unmount.
bool mountWithoutInodes(const QString& folder, QString* error)
{
    if (!mountTmpfs(folder, "size=1m,nr_inodes=16,mode=0755", error))
        return false;
    // 64 files are far more than 16 inodes can serve, so the loop normally ends in ENOSPC. O_EXCL
    // makes sure that each turn takes a new inode.
    for (int i = 0; i < 64; ++i) {
        const QByteArray name = QFile::encodeName(folder + "/inode-" + QString::number(i));
        const int fd = open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == ENOSPC)
                return true;
            *error = QString("cannot fill the tmpfs on %1: %2").arg(folder, strerror(errno));
            break;
        }
        close(fd);
    }
    if (error->isEmpty())
        *error = "the tmpfs on " + folder + " has more inodes than asked";
    unmount(folder);
    return false;
}

// Detaches the folder at once even while files in it are open; the file system itself goes with
// its last user. A failure is not reported.
void unmount(const QString& folder)
{
    umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
}

} // namespace DiskFixtures
