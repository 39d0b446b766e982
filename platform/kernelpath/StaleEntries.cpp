/*
 * Walks a folder and removes what ended runs left there, telling it from a live run's by whether
 * its lock can be taken at once. An entry passes the name filter, a stat, an open and the lock,
 * and its name is looked up again before the caller's remove gets it.
 */
#include "StaleEntries.h"

#include "FileIdentity.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

int StaleEntries::Remove(int folderFd, mode_t type, const std::function<bool(const char*)>& named,
                         const std::function<bool(int, const char*, int)>& remove)
{
    const int dirFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return 0;
    }
    // O_NONBLOCK keeps the open from waiting should a FIFO have taken the name since the stat.
    const int flags =
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (S_ISDIR(type) ? O_DIRECTORY : 0);
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        struct stat st;
        if (!named(name) || fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            (st.st_mode & S_IFMT) != type || st.st_uid != geteuid())
            continue;
        const int fd = openat(dirFd, name, flags);
        if (fd < 0)
            continue;
        // A live run holds the lock; with it taken, the entry is checked to
        // be still the one under the name before it goes.
        struct stat opened;
        const bool locked =
            fstat(fd, &opened) == 0 && FileIdentity::Same(st, opened) && flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool refused = !locked && errno == ENOLCK;
        if (locked && FileIdentity::Names(dirFd, name, fd) && remove(dirFd, name, fd))
            ++removed;
        // Closing lets go of the lock, so it comes only after remove has run.
        close(fd);
        if (refused)
            break;
    }
    // Closes dirFd too, which the stream took over from fdopendir.
    closedir(dir);
    return removed;
}
