#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Sources that cannot be read, each with the reason the user must be told.
namespace SourceFaults {

struct Fault
{
    const char* what;
    QString address; // a path, or a "udvd:" address
    QString reason;
};

// A missing file, a folder, a symbolic link loop, an unreadable file and a
// named pipe made in dir, and a title and chapters the DVD fixture does not
// have and DVD folders whose IFO files are named pipes (left out when the
// fixture cannot be made).
std::vector<Fault> make(const QString& dir);

// A DVD folder made in dir whose file name (VIDEO_TS.IFO, or a title set's
// IFO, the others copied from the DVD fixture) is a named pipe; empty when it
// cannot be made.
QString dvdWithPipe(const QString& dir, const QString& name);

// A guard for tests that hand named pipes under dir to a reader that must
// refuse them: should the reader open one and wait, the guard opens it for
// writing after waitMs and keeps doing so, so that the reader sees an empty
// pipe and the test fails instead of hanging. Stops when destroyed.
class PipeGuard
{
public:
    PipeGuard(const QString& dir, int waitMs);
    ~PipeGuard();

private:
    void run(const QString& dir, int waitMs);

    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace SourceFaults
