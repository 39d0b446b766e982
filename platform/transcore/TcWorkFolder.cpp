#include "TcWorkFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kWorkPrefix[] = "vc-transcore-";
const size_t kWorkUnique = 6;
// Deeper than anything an encoder makes; what lies deeper stays.
const int kDeepest = 64;

bool isWorkName(const char* name)
{
    const size_t prefix = sizeof kWorkPrefix - 1;
    if (strncmp(name, kWorkPrefix, prefix) != 0 || strlen(name) != prefix + kWorkUnique)
        return false;
    for (const char* c = name + prefix; *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')))
            return false;
    }
    return true;
}

bool sameInode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool namedBy(int dirFd, const char* name, int fd)
{
    struct stat byName, held;
    return fstatat(dirFd, name, &byName, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &held) == 0 &&
           sameInode(byName, held);
}

// Empties the folder held by fd, never following a link: what the program
// made there is removed by name inside the folder the run holds.
void emptyFolder(int fd, int depth)
{
    const int listFd = dup(fd);
    DIR* dir = listFd < 0 ? nullptr : fdopendir(listFd);
    if (!dir) {
        if (listFd >= 0)
            close(listFd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        struct stat st;
        if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISDIR(st.st_mode)) {
            unlinkat(fd, name, 0);
            continue;
        }
        if (depth >= kDeepest)
            continue;
        // A folder the program closed to its owner is opened to it again.
        if ((st.st_mode & S_IRWXU) != S_IRWXU && st.st_uid == geteuid())
            fchmodat(fd, name, 0700, 0);
        const int sub = openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0)
            continue;
        emptyFolder(sub, depth + 1);
        close(sub);
        unlinkat(fd, name, AT_REMOVEDIR);
    }
    closedir(dir);
}

} // namespace

TcWorkFolder::~TcWorkFolder()
{
    if (m_fd < 0)
        return;
    emptyFolder(m_fd, 0);
    const size_t slash = m_path.rfind('/');
    const std::string base = m_path.substr(0, slash == 0 ? 1 : slash);
    const int baseFd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string name = m_path.substr(slash + 1);
    if (baseFd >= 0 && namedBy(baseFd, name.c_str(), m_fd))
        unlinkat(baseFd, name.c_str(), AT_REMOVEDIR);
    if (baseFd >= 0)
        close(baseFd);
    close(m_fd);
}

std::string TcWorkFolder::Base()
{
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    struct stat st;
    if (runtime && runtime[0] == '/' && lstat(runtime, &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == geteuid() && (st.st_mode & 077) == 0)
        return runtime;
    const char* temp = getenv("TMPDIR");
    return temp && *temp ? temp : "/tmp";
}

int TcWorkFolder::RemoveStale(const std::string& base)
{
    const int baseFd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0)
        return 0;
    DIR* dir = fdopendir(baseFd);
    if (!dir) {
        close(baseFd);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        struct stat st;
        if (!isWorkName(name) || fstatat(baseFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
            continue;
        const int fd = openat(baseFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Only while its run's lock is free; where locks are refused none
        // can be told from a live run's.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool refused = !locked && errno == ENOLCK;
        if (locked && namedBy(baseFd, name, fd)) {
            emptyFolder(fd, 0);
            if (unlinkat(baseFd, name, AT_REMOVEDIR) == 0)
                ++removed;
        }
        close(fd);
        if (refused)
            break;
    }
    closedir(dir);
    return removed;
}

bool TcWorkFolder::make(std::string* error)
{
    const std::string base = Base();
    RemoveStale(base);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = base + "/" + kWorkPrefix + "XXXXXX";
        if (!mkdtemp(&name[0])) {
            *error = "cannot make a work folder in " + base + ": " + strerror(errno);
            return false;
        }
        const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            rmdir(name.c_str());
            continue;
        }
        // Another run's cleaning may have taken the new folder before it was
        // locked: a folder no longer named goes, and another is made.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int lockError = locked ? 0 : errno;
        struct stat byName, held;
        const bool named = lstat(name.c_str(), &byName) == 0 && fstat(fd, &held) == 0 &&
                           sameInode(byName, held) && held.st_nlink > 0;
        if (!locked && lockError != ENOLCK && lockError != EWOULDBLOCK) {
            if (named)
                rmdir(name.c_str());
            close(fd);
            *error = "cannot lock a work folder in " + base + ": " + strerror(lockError);
            return false;
        }
        if (named && lockError != EWOULDBLOCK) {
            m_fd = fd;
            m_path = name;
            return true;
        }
        if (named)
            rmdir(name.c_str());
        close(fd);
    }
    *error = "cannot make a work folder in " + base;
    return false;
}
