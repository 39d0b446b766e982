#include "WorkFolder.h"

#include "FileIdentity.h"
#include "StaleEntries.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const size_t kUniqueSize = 6;
// Deeper than anything a program makes; what lies deeper stays.
const int kDeepest = 64;

bool isWorkName(const char* name, const std::string& prefix)
{
    if (strncmp(name, prefix.c_str(), prefix.size()) != 0 || strlen(name) != prefix.size() + kUniqueSize)
        return false;
    for (const char* c = name + prefix.size(); *c; ++c) {
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z')))
            return false;
    }
    return true;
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

WorkFolder::WorkFolder(std::string base, std::string prefix, Removal removal)
    : m_base(std::move(base)), m_prefix(std::move(prefix)), m_removal(removal)
{
}

WorkFolder::~WorkFolder()
{
    if (m_fd < 0)
        return;
    if (m_removal == WithContents)
        emptyFolder(m_fd, 0);
    const size_t slash = m_path.rfind('/');
    const std::string base = m_path.substr(0, slash == 0 ? 1 : slash);
    const int baseFd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const std::string name = m_path.substr(slash + 1);
    if (baseFd >= 0 && FileIdentity::Names(baseFd, name.c_str(), m_fd))
        unlinkat(baseFd, name.c_str(), AT_REMOVEDIR);
    if (baseFd >= 0)
        close(baseFd);
    close(m_fd);
}

int WorkFolder::RemoveStale(const std::string& base, const std::string& prefix, Removal removal)
{
    const int baseFd = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0)
        return 0;
    const int removed = StaleEntries::Remove(
        baseFd, S_IFDIR, [&prefix](const char* name) { return isWorkName(name, prefix); },
        [removal](int dirFd, const char* name, int fd) {
            if (removal == WithContents)
                emptyFolder(fd, 0);
            return unlinkat(dirFd, name, AT_REMOVEDIR) == 0;
        });
    close(baseFd);
    return removed;
}

bool WorkFolder::make(std::string* error)
{
    RemoveStale(m_base, m_prefix, m_removal);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = m_base + "/" + m_prefix + "XXXXXX";
        if (!mkdtemp(&name[0])) {
            *error = "cannot make a work folder in " + m_base + ": " + strerror(errno);
            return false;
        }
        const int fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            rmdir(name.c_str());
            continue;
        }
        // Where the file system refuses locks the run goes on without one.
        // Another run's cleaning may have taken the new folder before it was
        // locked: a folder no longer named goes, and another is made. Any
        // other refusal is the system's, said as it is.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int lockError = locked ? 0 : errno;
        struct stat byName, held;
        const bool named = lstat(name.c_str(), &byName) == 0 && fstat(fd, &held) == 0 &&
                           FileIdentity::Same(byName, held) && held.st_nlink > 0;
        if (!locked && lockError != ENOLCK && lockError != EWOULDBLOCK) {
            if (named)
                rmdir(name.c_str());
            close(fd);
            *error = "cannot lock a work folder in " + m_base + ": " + strerror(lockError);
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
    *error = "cannot make a work folder in " + m_base;
    return false;
}
