#include "OutputName.h"

#include "KernelPath.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

// The kernel's rule for links in a sticky folder others may write
// (fs.protected_symlinks), and ours besides: only the runner's or root's.
bool mayFollow(const struct stat& link, const std::string& folder)
{
    const uid_t me = geteuid();
    if (link.st_uid != me && link.st_uid != 0)
        return false;
    struct stat dir;
    if (stat(folder.c_str(), &dir) != 0)
        return false;
    const bool shared = (dir.st_mode & S_ISVTX) && (dir.st_mode & S_IWOTH);
    return !shared || link.st_uid == me || link.st_uid == dir.st_uid;
}

} // namespace

bool OutputName::isTheFile(const struct stat& st) const
{
    return exists && st.st_dev == device && st.st_ino == inode && st.st_ctim.tv_sec == changed.tv_sec &&
           st.st_ctim.tv_nsec == changed.tv_nsec;
}

bool OutputName::keepsTo(const OutputName& earlier) const
{
    if (refused() || error || file != earlier.file)
        return false;
    return !exists ||
           (earlier.exists && device == earlier.device && inode == earlier.inode &&
            changed.tv_sec == earlier.changed.tv_sec && changed.tv_nsec == earlier.changed.tv_nsec);
}

std::string OutputName::refusal(const std::string& output) const
{
    if (refusedLink == KernelPath::Of(output))
        return "the output \"" + output + "\" is another user's link to \"" + refusedTo +
               "\"; it is not followed";
    return "the output \"" + output + "\" leads through \"" + refusedLink + "\", another user's link to \"" +
           refusedTo + "\"; it is not followed";
}

OutputName OutputName::Of(const std::string& output)
{
    OutputName name;
    std::string path = KernelPath::Of(output);
    int links = 0;
    for (;; ++links) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0) {
            if (errno != ENOENT)
                name.error = errno;
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            name.exists = true;
            name.device = st.st_dev;
            name.inode = st.st_ino;
            name.mode = st.st_mode;
            name.changed = st.st_ctim;
            break;
        }
        if (links == 40) {
            name.error = ELOOP;
            break;
        }
        char to[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), to, sizeof to);
        if (n <= 0 || n >= static_cast<ssize_t>(sizeof to)) {
            name.error = n < 0 ? errno : ENAMETOOLONG;
            break;
        }
        const std::string text(to, static_cast<size_t>(n));
        if (links == 0)
            name.linkTo = text;
        if (!mayFollow(st, folderOf(path))) {
            name.refusedLink = path;
            name.refusedTo = text;
            break;
        }
        path = KernelPath::Of(text[0] == '/' ? text : folderOf(path) + "/" + text);
    }
    name.file = path;
    if (links == 0 || name.error || name.refused())
        return name;
    // Where the kernel's own walk ends: a link into /proc leads to a pipe
    // or a socket that no link text names, and a name that changed while it
    // was read is told as it now is.
    const int fd = open(output.c_str(), O_PATH | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT)
            name.error = errno;
        else if (name.exists)
            name.error = EAGAIN;
        return name;
    }
    struct stat reached;
    if (fstat(fd, &reached) == 0 &&
        (!name.exists || reached.st_dev != name.device || reached.st_ino != name.inode)) {
        if (name.exists || S_ISREG(reached.st_mode) || S_ISDIR(reached.st_mode)) {
            name.error = EAGAIN;
        } else {
            name.exists = true;
            name.device = reached.st_dev;
            name.inode = reached.st_ino;
            name.mode = reached.st_mode;
            name.unnamed = true;
        }
    }
    close(fd);
    return name;
}
