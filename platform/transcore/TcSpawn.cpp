#include "TcSpawn.h"

#include "TcConfine.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

[[noreturn]] void failChild(int reportFd, TcSpawn::Stage stage = TcSpawn::Starting)
{
    const int report[2] = {stage, errno};
    while (write(reportFd, report, sizeof report) < 0 && errno == EINTR) {
    }
    _exit(127);
}

void closeRange(unsigned first, unsigned last, unsigned limit)
{
    if (first > last)
        return;
    if (close_range(first, last, 0) == 0)
        return;
    for (unsigned fd = first; fd <= last && fd < limit; ++fd)
        close(static_cast<int>(fd));
}

// Between fork and exec only async-signal-safe calls: everything the child
// needs is prepared by the parent.
[[noreturn]] void runChild(pid_t parent, int reportFd, const char* program, char* const* argv,
                           const std::vector<std::pair<int, int>>& fds, const TcSpawn::Place& place,
                           int* copies, int high, unsigned fdLimit)
{
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
        failChild(reportFd);
    // The parent may have gone before the death signal was armed.
    if (getppid() != parent)
        _exit(127);

    struct sigaction dfl = {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig) {
        if (sig != SIGKILL && sig != SIGSTOP)
            sigaction(sig, &dfl, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // Before the descriptors move: a target number may be one of these.
    if (place.folder >= 0 && fchdir(place.folder) != 0)
        failChild(reportFd);
    // Rules made for the run bind the program, or it does not run: a
    // program that runs unconfined where it was meant to be confined would
    // do so unseen.
    if (place.rules >= 0 && !TcConfine::Apply(place.rules))
        failChild(reportFd, TcSpawn::Confining);

    // Copies above every target first, so that no dup2 overwrites a source
    // still to be moved and none is a no-op that keeps close-on-exec.
    const int report = fcntl(reportFd, F_DUPFD_CLOEXEC, high);
    if (report < 0)
        failChild(reportFd);
    const size_t count = fds.size();
    for (size_t i = 0; i < count; ++i) {
        copies[i] = fcntl(fds[i].first, F_DUPFD, high);
        if (copies[i] < 0)
            failChild(report);
    }
    for (size_t i = 0; i < count; ++i) {
        if (dup2(copies[i], fds[i].second) < 0)
            failChild(report);
    }
    closeRange(static_cast<unsigned>(high), static_cast<unsigned>(report) - 1, fdLimit);
    closeRange(static_cast<unsigned>(report) + 1, ~0U, fdLimit);
    execve(program, argv, environ);
    failChild(report);
}

} // namespace

void TcSpawn::RaiseDescriptorLimit()
{
    rlimit limit = {};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

size_t TcSpawn::MostPassed(int first, size_t* limit)
{
    // The program's own files besides: its standard streams, libraries,
    // threads' pipes, the output's.
    const size_t kOwn = 64;
    rlimit now = {};
    *limit = getrlimit(RLIMIT_NOFILE, &now) != 0 || now.rlim_cur == RLIM_INFINITY || now.rlim_cur > (1U << 30)
                 ? (1U << 30)
                 : static_cast<size_t>(now.rlim_cur);
    // Each given file takes its number and a copy above the highest number
    // while they are moved into place, then one more as the program opens it.
    const size_t room = *limit > kOwn + size_t(first) ? *limit - kOwn - size_t(first) : 0;
    return room / 3;
}

bool TcSpawn::PassesDescriptors(std::string* why)
{
    const int fd = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *why = std::string("cannot open the root folder: ") + strerror(errno);
        return false;
    }
    struct stat byName, held;
    const std::string name = "/dev/fd/" + std::to_string(fd);
    const bool named = stat(name.c_str(), &byName) == 0;
    const int err = named ? 0 : errno;
    const bool reached =
        named && fstat(fd, &held) == 0 && byName.st_dev == held.st_dev && byName.st_ino == held.st_ino;
    close(fd);
    if (reached)
        return true;
    struct stat proc;
    if (stat("/proc/self/fd", &proc) != 0)
        *why = "/proc is not mounted: the conversion program is given the files of the run as /dev/fd/N, "
               "which lead there";
    else
        *why = name + " does not lead to the descriptor it names" +
               (err ? std::string(": ") + strerror(err) : "");
    return false;
}

pid_t TcSpawn::start(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::pair<int, int>>& fds, const Place& place, int* error,
                     Stage* stage)
{
    *stage = Starting;
    std::vector<std::string> copy(args);
    // Filled by the child, which may not allocate.
    std::vector<int> copies(fds.size());
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (std::string& a : copy)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    int high = 3;
    for (const auto& fd : fds)
        high = std::max(high, fd.second + 1);
    rlimit limit = {};
    const unsigned fdLimit =
        getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 65536
            ? static_cast<unsigned>(limit.rlim_cur)
            : 65536U;

    // The child reports a failed exec through this pipe; it closes unread
    // when the exec succeeds.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        *error = errno;
        return -1;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        runChild(parent, report[1], program.c_str(), argv.data(), fds, place, copies.data(), high, fdLimit);
    const int forkError = errno;
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        *error = forkError;
        return -1;
    }
    int childReport[2] = {Starting, 0};
    ssize_t n;
    while ((n = read(report[0], childReport, sizeof childReport)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (n > 0) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        *stage = n == sizeof childReport && childReport[0] == Confining ? Confining : Starting;
        *error = n == sizeof childReport && childReport[1] ? childReport[1] : ECHILD;
        return -1;
    }
    return pid;
}
