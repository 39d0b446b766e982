#include "TcConfine.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

// Older headers stop before the right to truncate (version 3).
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

namespace {

std::atomic<bool> g_rulesRefused{false};

// Every right that changes what the file system holds, as the kernel of
// that version knows them; reading and executing stay unhandled, so free.
__u64 changingRights(int version)
{
    __u64 rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                   LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                   LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG | LANDLOCK_ACCESS_FS_MAKE_SOCK |
                   LANDLOCK_ACCESS_FS_MAKE_FIFO | LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
    // Renames and links across folders are refused by version 1 anyway.
    if (version >= 2)
        rights |= LANDLOCK_ACCESS_FS_REFER;
    if (version >= 3)
        rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
    return rights;
}

bool allow(int rules, int fd, __u64 rights)
{
    landlock_path_beneath_attr beneath = {};
    beneath.allowed_access = rights;
    beneath.parent_fd = fd;
    return syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0) == 0;
}

} // namespace

TcConfine::~TcConfine()
{
    if (m_rules >= 0)
        close(m_rules);
}

int TcConfine::KernelVersion()
{
    const long version = syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
    return version > 0 ? static_cast<int>(version) : 0;
}

bool TcConfine::prepare(int workFd, int outputFd, std::string* why)
{
    if (g_rulesRefused) {
        m_rules = open("/dev/null", O_RDONLY | O_CLOEXEC);
        return m_rules >= 0;
    }
    // errno still says why where there is no version.
    const int version = KernelVersion();
    if (version == 0) {
        *why = errno == ENOSYS || errno == EOPNOTSUPP
                   ? "the kernel offers no Landlock: the conversion program may write anywhere the user may"
                   : std::string("Landlock refused: ") + strerror(errno);
        return false;
    }
    landlock_ruleset_attr attr = {};
    attr.handled_access_fs = changingRights(version);
    const int rules = static_cast<int>(syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0));
    if (rules < 0) {
        *why = std::string("Landlock refused the rules: ") + strerror(errno);
        return false;
    }
    // A rule on a file names that file alone, whatever its name becomes.
    const __u64 fileRights =
        attr.handled_access_fs & (LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_TRUNCATE);
    if (!allow(rules, workFd, attr.handled_access_fs) || !allow(rules, outputFd, fileRights)) {
        *why = std::string("Landlock refused a rule: ") + strerror(errno);
        close(rules);
        return false;
    }
    // Shells and libraries send what they do not want to /dev/null and
    // fail when they cannot open it; what is written there is lost anyway.
    const int null = open("/dev/null", O_PATH | O_CLOEXEC);
    if (null >= 0) {
        allow(rules, null, fileRights);
        close(null);
    }
    m_rules = rules;
    return true;
}

bool TcConfine::Apply(int rules)
{
    // Without it an unprivileged process may not confine itself; the
    // program gains no rights by executing anyway.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return false;
    return syscall(SYS_landlock_restrict_self, rules, 0) == 0;
}

void TcConfine::SetRulesRefusedForTests(bool refused)
{
    g_rulesRefused = refused;
}
