#pragma once

#include "OutputName.h"
#include "TcArgs.h"
#include "TcSpawn.h"
#include "TcWorkFolder.h"
#include "transcore.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <thread>
#include <utility>
#include <vector>

// Runs one conversion at a time as a child ffmpeg process and owns it: the
// supervising thread reads the progress, the log and the preview frames,
// reaps the child and reports how it ended.
class TcRunner
{
public:
    static TcRunner& instance();

    int start(int argc, char** argv);
    int stop();
    void togglePreview() { m_previewOn = !m_previewOn; }
    // What the next start holds its output's name to; null: it judges the
    // name itself.
    void expectOutput(const OutputName* said);
    // Why the last conversion failed or could not start; empty when it did not.
    std::string lastError();

    std::atomic<fc_prog_callback> progressCallback{nullptr};
    std::atomic<fc_exit_callback> exitCallback{nullptr};
    std::atomic<fc_preview_callback> previewCallback{nullptr};
    std::atomic<fc_log_callback> logCallback{nullptr};

    // VC_FFMPEG when set, else "ffmpeg" on PATH, else /usr/bin/ffmpeg.
    static std::string programPath();

private:
    TcRunner();
    // A conversion still running when the library goes away is stopped, not
    // left to a thread that outlives its owner.
    ~TcRunner() { stop(); }

    bool prepare(int argc, char** argv, const OutputName* said, TcPlan* plan, std::string* error);
    // work: where the program works (place.folder), removed once it ended.
    void supervise(std::promise<std::string> started, std::vector<std::pair<int, int>> childFds,
                   TcSpawn::Place place, std::unique_ptr<TcWorkFolder> work, int progressFd, int errorFd,
                   int previewFd, std::vector<int> feedFds, TcPlan plan);
    void discardPartialOutput(const TcPlan& plan);
    // How the program names the file it writes.
    static std::string writtenName();
    void recordArgs(const std::vector<std::string>& args, const std::string& output,
                    const std::vector<TcPlan::Held>& held);
    // Writes a DVD title or chapter into one of the program's pipes, from
    // that byte of its stream on.
    void feed(int fd, const std::string& address, long long from);
    static int stopFeeding(void* runner);
    void holdWhileBlocked();
    // names: what the program calls a file, and the user's name for it.
    void readErrors(int fd, const std::vector<std::pair<std::string, std::string>>& names);
    void readPreview(int fd, int width, int height, double rate);
    void signalChild(int sig);
    bool waitEnded(int ms);
    void log(const std::string& line);
    // A remark for the log alone: nothing the user of a terminal needs to see.
    void note(const std::string& line);
    void setLastError(const std::string& text);

    std::mutex m_startStop;
    std::mutex m_expectMutex;
    std::optional<OutputName> m_expected;
    std::thread m_supervisor;
    std::thread::id m_supervisorId;

    std::mutex m_childMutex; // guards m_pid against signalling a reaped child
    pid_t m_pid = -1;
    bool m_reaped = true;

    std::mutex m_endMutex;
    std::condition_variable m_endCv;
    bool m_ended = true;

    std::mutex m_holdMutex;
    std::condition_variable m_holdCv;
    bool m_inCallback = false;
    bool m_held = false; // the child was stopped during the current callback
    bool m_holderQuit = false;

    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_previewOn{false};

    std::mutex m_errorsMutex;
    std::deque<std::string> m_lastErrors;
    bool m_outputFailed = false; // a write, trailer or close error of the output
    bool m_sourceCut = false;    // a source's reader found its file cut short
    std::string m_lastError;
};
