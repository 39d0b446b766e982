#include "TcPartial.h"

#include "FileIdentity.h"
#include "StaleEntries.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

const char kMark[] = ".partial-";
const size_t kMarkSize = sizeof kMark - 1;
const size_t kUniqueSize = 8;
// Left on a partial file while its run holds it, holding the file's own name:
// a name alone may be a person's choice, this no person sets.
const char kSign[] = "user.transcore.partial";

// Gives the held file a name in its folder, from its descriptor: no name
// is looked up on the way, so none can be swapped in, and a name taken fails
// with EEXIST. 0, or the system's reason.
int linkHeld(int fd, int dirFd, const char* name)
{
    if (linkat(fd, "", dirFd, name, AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), dirFd, name, AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

bool carriesSign(int fd, const char* name)
{
    char value[256];
    const ssize_t n = fgetxattr(fd, kSign, value, sizeof value);
    return n > 0 && std::string(value, static_cast<size_t>(n)) == name;
}

// The name's own sign, for file systems that keep no extended attributes
// (FAT): the last five of its eight digits are a hash of the rest of the
// name. A name a person picks carries it once in a million.
const size_t kNameSignAt = 3;
const size_t kNameSignSize = kUniqueSize - kNameSignAt;

std::string nameSign(std::string name, size_t unique)
{
    name.replace(unique + kNameSignAt, kNameSignSize, kNameSignSize, '-');
    uint32_t hash = 2166136261u;
    for (const char c : "transcore partial " + name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char sign[16];
    snprintf(sign, sizeof sign, "%05x", unsigned(hash & 0xfffff));
    return sign;
}

// Where the unique digits of a partial name start.
size_t uniqueAt(const std::string& name)
{
    return name.rfind(kMark) + kMarkSize;
}

bool carriesNameSign(const std::string& name)
{
    const size_t unique = uniqueAt(name);
    return name.compare(unique + kNameSignAt, kNameSignSize, nameSign(name, unique)) == 0;
}

// The file system keeps no extended attributes: no run could sign the file.
bool keepsNoSigns(int fd)
{
    char value[1];
    return fgetxattr(fd, kSign, value, sizeof value) < 0 && (errno == ENOTSUP || errno == ENOSYS);
}

// The bits the process's umask takes from a new file; read, not set, since
// umask() changes it for every thread a moment.
mode_t creationMask()
{
    FILE* status = fopen("/proc/self/status", "re");
    unsigned mask = 022;
    bool found = false;
    if (status) {
        char line[256];
        while (!found && fgets(line, sizeof line, status))
            found = sscanf(line, "Umask: %o", &mask) == 1;
        fclose(status);
    }
    if (!found) {
        mask = umask(022);
        umask(mask);
    }
    return static_cast<mode_t>(mask) & 0777;
}

// A file system that holds no modes or owners (FAT) answers so; the file
// then has what it gives every file.
bool holdsNoModes(int err)
{
    return err == ENOSYS || err == EPERM || err == EOPNOTSUPP;
}

} // namespace

TcPartial::Lock::~Lock()
{
    if (fd >= 0)
        close(fd);
    if (dirFd >= 0)
        close(dirFd);
}

bool TcPartial::stillNamed() const
{
    return m_lock && FileIdentity::Names(m_lock->dirFd, m_lock->name.c_str(), m_lock->fd);
}

void TcPartial::unmark() const
{
    if (m_lock)
        fremovexattr(m_lock->fd, kSign);
}

void TcPartial::discard() const
{
    if (stillNamed())
        unlinkat(m_lock->dirFd, m_lock->name.c_str(), 0);
}

bool TcPartial::takeFinalModes(const struct stat* old, int* err) const
{
    const int fd = m_lock->fd;
    struct stat mine;
    if (fstat(fd, &mine) != 0) {
        *err = errno;
        return false;
    }
    mode_t mode = 0666 & ~creationMask();
    if (old) {
        // Root gives the new file the old one's owner; an ordinary runner
        // gives it the old one's group where it belongs to that group.
        if (old->st_uid == mine.st_uid || fchown(fd, old->st_uid, old->st_gid) != 0) {
            if (old->st_gid != mine.st_gid)
                (void)!fchown(fd, static_cast<uid_t>(-1), old->st_gid);
        }
        fstat(fd, &mine);
        mode = old->st_mode & 0777;
        // Never more open than the file it replaces: the members of another
        // group get no more than others had.
        if (mine.st_gid != old->st_gid)
            mode = (mode & ~mode_t(070)) | (mode & 070 & ((mode & 07) << 3));
    }
    if (fchmod(fd, mode) != 0 && !holdsNoModes(errno)) {
        *err = errno;
        return false;
    }
    return true;
}

void TcPartial::withdrawModes() const
{
    fchmod(m_lock->fd, S_IRUSR | S_IWUSR);
}

bool TcPartial::install(const OutputName& target, const std::string& output, std::string* error) const
{
    const auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    const auto cannotWrite = [&](int err) {
        return fail("cannot write the output \"" + output + "\": " + strerror(err));
    };
    const auto cannotName = [&](int err) {
        return fail("cannot name the output \"" + output + "\": " + strerror(err));
    };
    const std::string changed = "the output \"" + output + "\" or its folder changed during the conversion";
    const std::string taken =
        "another file took the output's name \"" + output + "\" during the conversion; it is not replaced";
    const std::string swapped = "another file took the place of the unfinished output \"" + output + "\"";
    if (!m_lock)
        return cannotWrite(EBADF);
    const std::string& file = target.file;
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0               ? std::string("/")
                                                          : file.substr(0, slash);
    const std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    const int fd = m_lock->fd;
    const int dirFd = m_lock->dirFd;
    const char* hidden = m_lock->name.c_str();
    struct stat byPath, held, mine;
    if (stat(folder.c_str(), &byPath) != 0 || fstat(dirFd, &held) != 0 || !FileIdentity::Same(byPath, held))
        return fail(changed);
    if (!stillNamed())
        return fail(swapped);
    if (fstat(fd, &mine) != 0)
        return cannotWrite(errno);
    // The name was judged before the run: a file that came under a free
    // name since, or took the place of the one the user agreed to replace,
    // is nobody's choice.
    struct stat old;
    const bool exists = fstatat(dirFd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !target.isTheFile(old))
        return fail(taken);
    unmark();
    // Until now nobody but the runner could open the file.
    int err = 0;
    if (!takeFinalModes(exists ? &old : nullptr, &err))
        return cannotWrite(err);
    // A file that takes no name is again the runner's alone.
    const auto undone = [&](bool) {
        withdrawModes();
        return false;
    };
    // Its data reaches the disk before a name leads to it, and its name
    // before the run says done: a power cut leaves the old file or the whole
    // new one, never an empty one.
    if (fsync(fd) != 0 && errno != EINVAL)
        return undone(cannotWrite(errno));
    const auto synced = [&] {
        const int syncErr = syncName();
        return syncErr ? cannotWrite(syncErr) : true;
    };
    struct stat there;
    const auto holds = [&](const char* entry, const struct stat& what) {
        return fstatat(dirFd, entry, &there, AT_SYMLINK_NOFOLLOW) == 0 && FileIdentity::Same(there, what);
    };
    if (!exists) {
        err = linkHeld(fd, dirFd, name.c_str());
        if (err == EEXIST)
            return undone(fail(taken));
        if (err == 0) {
            discard();
            return synced();
        }
        // A file system without hard links: a rename that replaces nothing.
        if (renameat2(dirFd, hidden, dirFd, name.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                return undone(fail(taken));
            if ((errno != EINVAL && errno != ENOSYS) || renameat(dirFd, hidden, dirFd, name.c_str()) != 0)
                return undone(cannotName(errno));
        }
        return holds(name.c_str(), mine) ? synced() : undone(fail(swapped));
    }
    // The old file stays whole until the new one takes its name in one
    // step; its other names keep the old content. Whoever may write the
    // folder can exchange the hidden name for a link of theirs at any moment:
    // the names are exchanged, never replaced, so that nothing is lost
    // whatever comes under them, and exchanged again while the output's name
    // leads to neither file.
    const int kExchanges = 16;
    for (int exchange = 0; exchange < kExchanges; ++exchange) {
        if (renameat2(dirFd, hidden, dirFd, name.c_str(), RENAME_EXCHANGE) == 0) {
            if (holds(name.c_str(), mine) || holds(name.c_str(), old))
                break;
            continue;
        }
        const bool refused = errno == EACCES || errno == EPERM;
        if (refused && exchange == 0)
            return undone(fail(LeftAsItWas(output, folder)));
        if (exchange > 0 || (errno != EINVAL && errno != ENOSYS))
            return undone(cannotName(errno));
        // A file system that cannot exchange names: a rename, checked after
        // it.
        if (renameat(dirFd, hidden, dirFd, name.c_str()) != 0)
            return errno == EACCES || errno == EPERM ? undone(fail(LeftAsItWas(output, folder)))
                                                     : undone(cannotName(errno));
        return holds(name.c_str(), mine) ? synced() : undone(fail(swapped));
    }
    if (holds(name.c_str(), old))
        return undone(fail(swapped + "; the output is left as it was"));
    if (!holds(name.c_str(), mine))
        return undone(fail(neither(output)));
    // The old file went to the hidden name; only it goes.
    if (holds(hidden, old))
        unlinkat(dirFd, hidden, 0);
    const int syncErr = syncName();
    if (!holds(name.c_str(), mine))
        return fail(neither(output));
    return syncErr ? cannotWrite(syncErr) : true;
}

int TcPartial::syncName() const
{
    // A folder held only to reach its names cannot be synced: the file's
    // own sync carries its new name where the file system journals them
    // together.
    if (fsync(m_lock->dirFd) == 0)
        return 0;
    if (errno == EBADF && fsync(m_lock->fd) == 0)
        return 0;
    return errno == EINVAL || errno == EBADF ? 0 : errno;
}

std::string TcPartial::neither(const std::string& output)
{
    return "the output \"" + output +
           "\" is neither the old file nor the new one: another user changed the names in its folder "
           "as it was replaced";
}

std::string TcPartial::LeftAsItWas(const std::string& output, const std::string& folder)
{
    return "the output \"" + output + "\" is left as it was: its folder \"" + folder +
           "\" does not let this user replace it";
}

std::string TcPartial::NameFor(const std::string& targetName, const std::string& unique, size_t maxName)
{
    const size_t dot = targetName.rfind('.');
    std::string extension = dot == std::string::npos || dot == 0 ? std::string() : targetName.substr(dot);
    const size_t fixed = 1 + kMarkSize + unique.size();
    if (fixed + extension.size() >= maxName)
        extension.clear();
    const size_t room = maxName > fixed + extension.size() ? maxName - fixed - extension.size() : 0;
    size_t keep = std::min(targetName.size(), room);
    // Never half a UTF-8 character.
    while (keep > 0 && keep < targetName.size() &&
           (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + targetName.substr(0, keep) + kMark + unique + extension;
}

bool TcPartial::IsPartialName(const std::string& name, size_t maxName)
{
    const size_t mark = name.rfind(kMark);
    if (name.empty() || name[0] != '.' || mark == std::string::npos || mark == 0)
        return false;
    const size_t unique = mark + kMarkSize;
    if (name.size() < unique + kUniqueSize)
        return false;
    for (size_t i = unique; i < unique + kUniqueSize; ++i) {
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f')))
            return false;
    }
    const std::string extension = name.substr(unique + kUniqueSize);
    if (!extension.empty() && (extension[0] != '.' || extension.find('.', 1) != std::string::npos))
        return false;
    // A shortened name lost its end, at most a character short of the limit.
    if (name.size() + 3 >= maxName)
        return true;
    // Otherwise the extension is the target's own, or both have none.
    const std::string target = name.substr(1, mark - 1);
    const size_t dot = target.rfind('.');
    return extension == (dot == std::string::npos || dot == 0 ? std::string() : target.substr(dot));
}

int TcPartial::removeStaleIn(int folderFd)
{
    const long nameMax = fpathconf(folderFd, _PC_NAME_MAX);
    const size_t maxName = nameMax > 0 ? static_cast<size_t>(nameMax) : 255;
    return StaleEntries::Remove(
        folderFd, S_IFREG, [maxName](const char* name) { return IsPartialName(name, maxName); },
        [](int dirFd, const char* name, int fd) {
            // Only a file a run made and signed.
            const bool signedByARun = carriesSign(fd, name) || (keepsNoSigns(fd) && carriesNameSign(name));
            return signedByARun && unlinkat(dirFd, name, 0) == 0;
        });
}

bool TcPartial::Reserve(const std::string& target, TcPartial* partial, std::string* error, int folderFd)
{
    const size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash + 1);
    const std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
    int dirFd = -1;
    if (folderFd < 0)
        dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    else if ((dirFd = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0 && errno == EACCES)
        dirFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0); // a folder the runner may enter but not list
    if (dirFd < 0) {
        *error = strerror(errno);
        return false;
    }
    const long nameMax = fpathconf(dirFd, _PC_NAME_MAX);
    const size_t maxName = nameMax > 0 ? static_cast<size_t>(nameMax) : 255;
    removeStaleIn(dirFd);

    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char unique[16];
        snprintf(unique, sizeof unique, "%03x%05x", unsigned(random() & 0xfff), 0u);
        std::string candidate = NameFor(name, unique, maxName);
        const size_t at = uniqueAt(candidate);
        candidate.replace(at + kNameSignAt, kNameSignSize, nameSign(candidate, at));
        // Nobody but the runner may open it until it is whole: in a folder
        // whose group every new file takes, that group too.
        const int fd = openat(dirFd, candidate.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              S_IRUSR | S_IWUSR);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            *error = strerror(errno);
            close(dirFd);
            return false;
        }
        // Where the file system refuses locks the run goes on without one:
        // the file is never signed, so no clean-up ever takes it. Another
        // run's cleaning may hold a new file a moment; any other refusal is
        // the system's and said as it is.
        const bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
        const int lockError = locked ? 0 : errno;
        const bool refused = lockError == ENOLCK;
        const bool named = FileIdentity::Names(dirFd, candidate.c_str(), fd);
        if (!locked && !refused && lockError != EWOULDBLOCK) {
            if (named)
                unlinkat(dirFd, candidate.c_str(), 0);
            close(fd);
            close(dirFd);
            *error = std::string("the unfinished output cannot be locked: ") + strerror(lockError);
            return false;
        }
        if (!named || (!locked && !refused)) {
            if (named)
                unlinkat(dirFd, candidate.c_str(), 0);
            close(fd);
            continue;
        }
        // The sign goes on under the lock, so a run that cleans sees it only
        // on a file whose run has ended. A file system without extended
        // attributes keeps the sign its name carries.
        if (locked)
            fsetxattr(fd, kSign, candidate.data(), candidate.size(), 0);
        partial->m_path = (slash == std::string::npos ? std::string() : dir) + candidate;
        partial->m_lock = std::make_shared<Lock>();
        partial->m_lock->fd = fd;
        partial->m_lock->dirFd = dirFd;
        partial->m_lock->name = candidate;
        return true;
    }
    close(dirFd);
    *error = "no free name for the unfinished output";
    return false;
}
