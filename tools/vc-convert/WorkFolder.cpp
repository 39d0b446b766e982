/*
 * Makes, locks and removes the tool's scratch folder, and clears away empty ones left by earlier
 * runs. make() first calls removeStale(), then creates a folder and takes a flock on its open
 * descriptor, which the object keeps until it is destroyed. The system drops that lock when a
 * process dies, so a later removeStale() that gets the lock knows the owner is gone.
 */
#include "WorkFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kPrefix[] = "vc-convert-";
// Has to equal the number of X's in the mkdtemp template in make(), or stale folders would no
// longer be recognised.
const int kUniqueSize = 6;

bool isWorkFolderName(const char* name)
{
    // The array's size counts the closing zero, so the prefix is 11 characters and a full name 17:
    // "vc-convert-a1B2c3" passes, "vc-convert-ab_123" does not.
    const size_t prefix = sizeof kPrefix - 1;
    if (strncmp(name, kPrefix, prefix) != 0 || strlen(name) != prefix + kUniqueSize)
        return false;
    for (const char* c = name + prefix; *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')))
            return false;
    }
    return true;
}

// True while the name still leads to the folder open as fd. Device and inode are compared because
// the name may have been removed, or given to another folder, since it was opened.
bool stillNamed(int dirFd, const char* name, int fd)
{
    struct stat byName, byFd;
    return fstatat(dirFd, name, &byName, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &byFd) == 0 &&
           byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

} // namespace

WorkFolder::~WorkFolder()
{
    // rmdir takes only an empty folder, so one that has gained files stays. It runs before the
    // close, while the lock still keeps other starts away.
    if (!m_path.isEmpty())
        rmdir(QFile::encodeName(m_path).constData());
    if (m_fd >= 0)
        close(m_fd);
}

int WorkFolder::removeStale(const QString& folder)
{
    const int dirFd = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        // Only on this path is the descriptor closed by hand; after a successful fdopendir it
        // belongs to dir, and closedir closes it.
        close(dirFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        struct stat st;
        if (!isWorkFolderName(name) || fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
            continue;
        const int fd = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Only an empty folder goes, and only when its tool's lock is free;
        // where locks are refused none can be told from a live tool's.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool refused = !locked && errno == ENOLCK;
        if (locked && stillNamed(dirFd, name, fd) && unlinkat(dirFd, name, AT_REMOVEDIR) == 0)
            ++removed;
        close(fd);
        if (refused)
            break;
    }
    closedir(dir);
    return removed;
}

bool WorkFolder::make(QString* error)
{
    const QString temp = QDir::tempPath();
    removeStale(temp);
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Built anew each round, because mkdtemp writes the chosen name over the X's.
        QByteArray name = QFile::encodeName(temp + "/" + kPrefix + "XXXXXX");
        if (!mkdtemp(name.data())) {
            *error = QString("cannot make a work folder in %1: %2")
                         .arg(temp, QString::fromLocal8Bit(strerror(errno)));
            return false;
        }
        const int fd = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            rmdir(name.constData());
            continue;
        }
        // Where the file system refuses locks the tool goes on without one.
        // Another start's cleaning may have taken the new folder before it
        // was locked; a folder that cannot be kept goes at once.
        // Any other refusal is the system's, said as it is.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        // Saved at once, since the lstat and fstat below may overwrite errno.
        const int lockError = locked ? 0 : errno;
        const bool refused = lockError == ENOLCK;
        struct stat byName, byFd;
        const bool named = lstat(name.constData(), &byName) == 0 && fstat(fd, &byFd) == 0 &&
                           byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
        if (!locked && !refused && lockError != EWOULDBLOCK) {
            if (named)
                rmdir(name.constData());
            close(fd);
            *error = QString("cannot lock a work folder in %1: %2")
                         .arg(temp, QString::fromLocal8Bit(strerror(lockError)));
            return false;
        }
        if (named && (locked || refused)) {
            m_fd = fd;
            m_path = QFile::decodeName(name);
            return true;
        }
        // Reached when another process holds the lock or the name no longer leads to this folder;
        // only in the first case is there something to remove before the next attempt.
        if (named)
            rmdir(name.constData());
        close(fd);
    }
    *error = QString("cannot make a work folder in %1").arg(temp);
    return false;
}
