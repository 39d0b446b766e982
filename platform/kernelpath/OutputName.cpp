#include "OutputName.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// As many links as the kernel follows on one walk.
const int kMaxLinks = 40;

// The kernel's rule for links in a sticky folder others may write
// (fs.protected_symlinks), and ours besides: only the runner's or root's.
bool mayFollow(const struct stat& link, const struct stat& folder)
{
    const uid_t me = geteuid();
    if (link.st_uid != me && link.st_uid != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == me || link.st_uid == folder.st_uid;
}

std::string joined(const std::string& folder, const std::string& name)
{
    return folder + (folder.back() == '/' ? "" : "/") + name;
}

std::string parentOf(const std::string& folder)
{
    const size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

// A name to look up on the walk; own: the last part of the path the user
// gave, the output's own name.
struct Part
{
    std::string name;
    bool own = false;
};

// The parts of a path or a link's text; *folder: it names a folder, as a
// path ending in "/", "." or ".." does.
std::deque<Part> partsOf(const std::string& text, bool* folder)
{
    std::deque<Part> parts;
    std::string last;
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('/', at);
        if (end == std::string::npos)
            end = text.size();
        last = text.substr(at, end - at);
        if (!last.empty() && last != ".")
            parts.push_back({last, false});
        at = end + 1;
    }
    *folder = last.empty() || last == "." || last == "..";
    return parts;
}

// The file the walk found under the name.
void lyingThere(const struct stat& st, OutputName* name)
{
    name->exists = true;
    name->device = st.st_dev;
    name->inode = st.st_ino;
    name->mode = st.st_mode;
    name->changed = st.st_ctim;
}

} // namespace

OutputName::Held::~Held()
{
    if (fd >= 0)
        close(fd);
}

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
    if (m_refusedName)
        return "the output \"" + output + "\" is another user's link to \"" + refusedTo +
               "\"; it is not followed";
    return "the output \"" + output + "\" leads through \"" + refusedLink + "\", another user's link to \"" +
           refusedTo + "\"; it is not followed";
}

OutputName OutputName::Of(const std::string& output)
{
    OutputName name;
    name.file = output;
    if (output.empty())
        return name;
    std::string folderPath = "/";
    if (output[0] != '/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd)) {
            name.error = errno;
            return name;
        }
        folderPath = cwd;
        name.file = joined(folderPath, output);
    }
    // Each folder is reached from the one held before it, never by its name
    // from the top again: what was judged is what is held.
    int folder = open(folderPath == "/" ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        name.error = errno;
        return name;
    }
    const auto enter = [&](int fd, const std::string& path) {
        close(folder);
        folder = fd;
        folderPath = path;
    };
    bool asFolder = false;
    std::deque<Part> parts = partsOf(output, &asFolder);
    if (!asFolder && !parts.empty())
        parts.back().own = true;
    int links = 0;
    bool reached = false;
    while (!parts.empty() && !reached && !name.error && !name.refused()) {
        const Part part = parts.front();
        parts.pop_front();
        const bool last = parts.empty() && !asFolder;
        if (part.name == "..") {
            const int up = openat(folder, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0)
                name.error = errno;
            else
                enter(up, parentOf(folderPath));
            continue;
        }
        const std::string path = joined(folderPath, part.name);
        // A folder on the way is asked for as one, so that an automount
        // there mounts as the kernel's own walk would mount it; a link
        // there is then looked at as a link.
        int fd = last ? -1 : openat(folder, part.name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && (last || errno == ENOTDIR))
            fd = openat(folder, part.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || fstat(fd, &st) != 0) {
            const int err = errno;
            if (fd >= 0)
                close(fd);
            if (err == ENOENT && last) {
                name.file = path;
                reached = true;
            } else {
                name.error = err;
            }
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            char to[PATH_MAX];
            const ssize_t n = readlinkat(fd, "", to, sizeof to);
            const int err = errno;
            close(fd);
            struct stat held;
            if (n < 0 || fstat(folder, &held) != 0) {
                name.error = n < 0 ? err : errno;
                continue;
            }
            if (n == 0 || n >= static_cast<ssize_t>(sizeof to)) {
                name.error = n == 0 ? ENOENT : ENAMETOOLONG;
                continue;
            }
            const std::string text(to, static_cast<size_t>(n));
            if (part.own)
                name.linkTo = text;
            if (!mayFollow(st, held)) {
                name.file = path;
                name.refusedLink = path;
                name.refusedTo = text;
                name.m_refusedName = part.own;
                continue;
            }
            if (++links > kMaxLinks) {
                name.error = ELOOP;
                continue;
            }
            bool toFolder = false;
            const std::deque<Part> more = partsOf(text, &toFolder);
            if (last)
                asFolder = toFolder;
            parts.insert(parts.begin(), more.begin(), more.end());
            if (text[0] == '/') {
                const int top = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (top < 0)
                    name.error = errno;
                else
                    enter(top, "/");
            }
            continue;
        }
        if (last) {
            close(fd);
            name.file = path;
            lyingThere(st, &name);
            reached = true;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            close(fd);
            name.error = ENOTDIR;
            continue;
        }
        enter(fd, path);
    }
    if (!reached && !name.error && !name.refused()) {
        // A path that names a folder: the folder itself, which no output
        // replaces.
        struct stat st;
        if (fstat(folder, &st) != 0) {
            name.error = errno;
        } else {
            name.file = folderPath;
            lyingThere(st, &name);
        }
    }
    if (reached) {
        auto held = std::make_shared<Held>();
        held->fd = folder;
        name.m_folder = held;
    } else {
        close(folder);
    }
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
    struct stat reachedSt;
    if (fstat(fd, &reachedSt) == 0 &&
        (!name.exists || reachedSt.st_dev != name.device || reachedSt.st_ino != name.inode)) {
        if (name.exists || S_ISREG(reachedSt.st_mode) || S_ISDIR(reachedSt.st_mode)) {
            name.error = EAGAIN;
        } else {
            name.exists = true;
            name.device = reachedSt.st_dev;
            name.inode = reachedSt.st_ino;
            name.mode = reachedSt.st_mode;
            name.unnamed = true;
        }
    }
    close(fd);
    return name;
}
