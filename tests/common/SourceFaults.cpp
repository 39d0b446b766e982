#include "SourceFaults.h"

#include "DvdFixture.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace SourceFaults {

namespace {

QString reasonOf(int err)
{
    return QString::fromLocal8Bit(strerror(err));
}

// Permissions do not stop root; a write-only kernel setting stops everyone.
QString unreadableFile(const QString& dir)
{
    const QString path = dir + "/unreadable.mp4";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("not read");
        f.close();
    }
    f.setPermissions(QFileDevice::WriteOwner);
    if (access(QFile::encodeName(path).constData(), R_OK) != 0)
        return path;
    return "/proc/sys/vm/drop_caches";
}

} // namespace

std::vector<Fault> make(const QString& dir)
{
    QDir(dir).mkpath("folder.mp4");
    QFile::link(dir + "/loop-b.mp4", dir + "/loop-a.mp4");
    QFile::link(dir + "/loop-a.mp4", dir + "/loop-b.mp4");
    std::vector<Fault> faults = {
        {"missing file", dir + "/missing.mp4", reasonOf(ENOENT)},
        {"folder", dir + "/folder.mp4", reasonOf(EISDIR)},
        {"symbolic link loop", dir + "/loop-a.mp4", reasonOf(ELOOP)},
        {"unreadable file", unreadableFile(dir), reasonOf(EACCES)},
    };
    const QString dvd = DvdFixture::folder();
    if (!dvd.isEmpty()) {
        faults.push_back({"title not on the disc", "udvd:" + dvd + "/3", "no title 3"});
        faults.push_back({"chapter not in the title", "udvd:" + dvd + "/2:4", "no chapter 4 of title 2"});
        faults.push_back(
            {"chapter of a one-chapter title", "udvd:" + dvd + "/1:2", "no chapter 2 of title 1"});
    }
    return faults;
}

} // namespace SourceFaults
