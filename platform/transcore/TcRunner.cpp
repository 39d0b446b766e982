#include "TcRunner.h"

#include "FfxLogTap.h"
#include "TcConfine.h"
#include "TcFailure.h"
#include "TcOutputCheck.h"
#include "TcParser.h"
#include "TcPartial.h"
#include "TcPresets.h"
#include "TcProbe.h"
#include "TcSpawn.h"
#include "TcWorkFolder.h"
#include "ffxinput.h"
#include "udvd.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

bool isExecutable(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool readLine(int fd, std::string* buffer, std::string* line)
{
    for (;;) {
        const size_t nl = buffer->find('\n');
        if (nl != std::string::npos) {
            *line = buffer->substr(0, nl);
            buffer->erase(0, nl + 1);
            return true;
        }
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (buffer->empty())
                return false;
            *line = *buffer;
            buffer->clear();
            return true;
        }
        buffer->append(chunk, static_cast<size_t>(n));
    }
}

bool readFully(int fd, unsigned char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

struct Fds
{
    int fd[2] = {-1, -1};
    ~Fds()
    {
        for (int f : fd) {
            if (f >= 0)
                close(f);
        }
    }
    bool open() { return pipe2(fd, O_CLOEXEC) == 0; }
    int take(int i)
    {
        const int f = fd[i];
        fd[i] = -1;
        return f;
    }
};

} // namespace

TcRunner::TcRunner()
{
    TcSpawn::RaiseDescriptorLimit();
}

TcRunner& TcRunner::instance()
{
    static TcRunner runner;
    return runner;
}

std::string TcRunner::programPath()
{
    const char* env = getenv("VC_FFMPEG");
    if (env && *env)
        return env;
    if (const char* path = getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            if (!dir.empty() && isExecutable(dir + "/ffmpeg"))
                return dir + "/ffmpeg";
        }
    }
    return "/usr/bin/ffmpeg";
}

void TcRunner::log(const std::string& line)
{
    const std::string text = "transcore: " + line;
    if (fc_log_callback cb = logCallback.load())
        cb(text.c_str());
    fprintf(stderr, "%s\n", text.c_str());
}

void TcRunner::note(const std::string& line)
{
    const std::string text = "transcore: " + line;
    if (fc_log_callback cb = logCallback.load())
        cb(text.c_str());
    else
        fprintf(stderr, "%s\n", text.c_str());
}

void TcRunner::setLastError(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_errorsMutex);
    m_lastError = text;
}

std::string TcRunner::lastError()
{
    std::lock_guard<std::mutex> lock(m_errorsMutex);
    return m_lastError;
}

void TcRunner::expectOutput(const OutputName* said)
{
    std::lock_guard<std::mutex> lock(m_expectMutex);
    m_expected.reset();
    if (said)
        m_expected = *said;
}

bool TcRunner::prepare(int argc, char** argv, const OutputName* said, TcPlan* plan, std::string* error)
{
    TcJob job;
    if (!TcParser::Parse(argc, argv, &job, error) || !TcSpawn::PassesDescriptors(error) ||
        TcArgs::TooMany(job.inputs.size(), error))
        return false;
    std::vector<TcInputSource> sources;
    std::vector<TcFileInfo> infos;
    std::vector<TcGroup> groups;
    {
        // What FFmpeg's readers say while the sources are probed and their
        // seeks placed ("asf_read_pts failed" of a seek tried) is said of
        // our own readings, not of the conversion: the log's business.
        // Where a source cannot be read, the reason says so.
        FfxLogTap tap([this](int, const std::string& said) { note("reading the sources: " + said); });
        for (const TcInput& in : job.inputs) {
            TcInputSource source;
            TcFileInfo info;
            if (!TcProbe::Open(in.address, &source, &info, error))
                return false;
            // The picture is checked now and read by the program through what
            // the run holds, as the sources are.
            if (in.video.watermark && !job.output.noVideo &&
                !TcProbe::HoldPicture(in.wmFile, &source.watermark, error))
                return false;
            sources.push_back(source);
            infos.push_back(info);
        }
        if (!TcArgs::SortMaps(job, infos, &groups, error))
            return false;
        for (size_t i = 0; i < sources.size(); ++i) {
            int picture = -1;
            for (const TcGroup& grp : groups) {
                if (grp.video.kind == TcSource::Stream && grp.video.file == int(i))
                    picture = grp.video.stream;
            }
            if (job.inputs[i].seek > 0)
                TcProbe::PlaceSeek(&sources[i], job.output.noVideo ? -1 : picture, job.inputs[i].seek);
        }
    }
    std::string output;
    if (!TcProbe::PathOf(job.output.address, &output, error))
        return false;
    std::vector<std::string> reads;
    for (size_t i = 0; i < sources.size(); ++i)
        reads.insert(reads.end(), {sources[i].path, sources[i].disc, job.inputs[i].wmFile});
    if (!TcOutputCheck::Check(output, reads, error) ||
        !TcOutputCheck::Target(output, said, &plan->target, error))
        return false;
    std::vector<std::string> preset;
    if (!job.output.presetFile.empty()) {
        std::string presetNote;
        if (!TcPresets::Read(job.output.presetFile, &preset, &presetNote, error))
            return false;
        if (!presetNote.empty())
            note(presetNote);
    }
    if (!TcArgs::Build(job, sources, output, infos, preset, plan, error))
        return false;
    // Nothing appears under the output's name before it is complete: the
    // program writes the partial file, which keeps the extension it picks
    // the container by. It lies beside the file a symlink leads to, so that
    // the rename stays in one file system.
    const std::string& target = plan->target.file;
    const size_t slash = target.rfind('/');
    const size_t nameAt = output.rfind('/');
    const std::string beside = target.substr(0, slash == std::string::npos ? 0 : slash + 1) +
                               output.substr(nameAt == std::string::npos ? 0 : nameAt + 1);
    if (!TcPartial::Reserve(beside, &plan->partial, error, plan->target.folderFd())) {
        *error = "cannot write the output \"" + plan->outputPath + "\": " + *error;
        return false;
    }
    // The program writes the file the run made, through the descriptor it
    // inherits: /dev/fd/N opens that file again, however its name changes,
    // and seeks as the writers of indexes need. It names no extension, so
    // the container is given.
    const std::string written = "file:" + plan->outputPath;
    for (size_t i = 0; i < plan->args.size(); ++i) {
        if (plan->args[i] != written)
            continue;
        plan->args[i] = "file:" + writtenName();
        size_t options = i;
        while (options > 0 && plan->args[options - 1] != "-i" && plan->args[options - 1] != "-filter_complex")
            --options;
        const bool formatGiven = std::find(plan->args.begin() + long(options), plan->args.begin() + long(i),
                                           "-f") != plan->args.begin() + long(i);
        const AVOutputFormat* guessed =
            formatGiven ? nullptr : av_guess_format(nullptr, output.c_str(), nullptr);
        if (guessed)
            plan->args.insert(plan->args.begin() + long(i), {"-f", guessed->name});
        break;
    }
    return true;
}

std::string TcRunner::writtenName()
{
    return "/dev/fd/" + std::to_string(TcArgs::kOutputFd);
}

void TcRunner::discardPartialOutput(const TcPlan& plan)
{
    plan.partial.discard();
}

// The benchmark replays the program's exact argument vector on its own:
// VC_TRANSCORE_ARGS names a file that receives it, one argument a line, the
// output by its name, as no other process holds the run's descriptor.
void TcRunner::recordArgs(const std::vector<std::string>& args, const std::string& output,
                          const std::vector<TcPlan::Held>& held)
{
    const char* path = getenv("VC_TRANSCORE_ARGS");
    if (!path || !*path)
        return;
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    std::string text;
    for (std::string a : args) {
        if (a == "file:" + writtenName())
            a = "file:" + output;
        // Also inside the address of a part of the file.
        for (const TcPlan::Held& h : held) {
            const std::string name = "file:/dev/fd/" + std::to_string(h.fd);
            if (a.size() >= name.size() && a.compare(a.size() - name.size(), name.size(), name) == 0)
                a = a.substr(0, a.size() - name.size()) + "file:" + h.path;
        }
        text += a + "\n";
    }
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!written)
        log(std::string("cannot write the argument list to ") + path);
}

int TcRunner::start(int argc, char** argv)
{
    std::lock_guard<std::mutex> guard(m_startStop);
    if (m_supervisor.joinable()) {
        if (!waitEnded(0)) {
            log("a conversion is already running");
            return 2;
        }
        m_supervisor.join();
    }
    setLastError(std::string());

    std::optional<OutputName> said;
    {
        std::lock_guard<std::mutex> lock(m_expectMutex);
        said.swap(m_expected);
    }
    TcPlan plan;
    std::string error;
    if (!prepare(argc, argv, said ? &*said : nullptr, &plan, &error)) {
        setLastError(error);
        log(error);
        return 1;
    }
    for (const std::string& w : plan.warnings)
        log(w);
    recordArgs(plan.args, plan.outputPath, plan.held);

    const bool preview = plan.previewWidth > 0 && plan.previewHeight > 0;
    Fds out, err, pv;
    std::vector<Fds> in(plan.feeds.size());
    bool piped = out.open() && err.open() && (!preview || pv.open());
    for (Fds& feed : in)
        piped = piped && feed.open();
    const auto refuse = [&](const std::string& why) {
        setLastError(why);
        log(why);
        discardPartialOutput(plan);
        return 1;
    };
    if (!piped)
        return refuse("cannot make pipes for the conversion program");
    // The program works in a folder of its own, never ours, and where the
    // kernel lets it be confined it changes nothing but there and the
    // output it is handed, whatever a profile's options make it write.
    auto work = std::make_unique<TcWorkFolder>();
    if (!work->make(&error))
        return refuse(error);
    TcConfine confine;
    std::string unconfined;
    if (!confine.prepare(work->fd(), plan.partial.fd(), &unconfined))
        note(unconfined);
    const TcSpawn::Place place{work->fd(), confine.rules()};
    const int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nullFd < 0)
        return refuse(std::string("cannot open /dev/null: ") + strerror(errno));
    std::vector<std::pair<int, int>> fds = {
        {nullFd, 0}, {out.fd[1], 1}, {err.fd[1], 2}, {plan.partial.fd(), TcArgs::kOutputFd}};
    if (preview)
        fds.push_back({pv.fd[1], int(TcArgs::kPreviewFd)});
    std::vector<int> feedFds;
    for (size_t i = 0; i < in.size(); ++i) {
        fds.push_back({in[i].fd[0], plan.feeds[i].fd});
        feedFds.push_back(in[i].take(1));
    }
    for (const TcPlan::Held& h : plan.held)
        fds.push_back({h.file->fd, h.fd});

    {
        std::lock_guard<std::mutex> lock(m_endMutex);
        m_ended = false;
    }
    m_stopping = false;
    m_previewOn = preview;
    {
        std::lock_guard<std::mutex> lock(m_errorsMutex);
        m_lastErrors.clear();
        m_outputFailed = false;
        m_sourceCut = false;
    }
    // The supervisor starts the child itself: the child dies with the thread
    // that started it, and this one may be gone long before the conversion.
    std::promise<std::string> started;
    std::future<std::string> notStarted = started.get_future();
    m_supervisor =
        std::thread(&TcRunner::supervise, this, std::move(started), std::move(fds), place, std::move(work),
                    out.take(0), err.take(0), preview ? pv.take(0) : -1, feedFds, plan);
    m_supervisorId = m_supervisor.get_id();
    // Our copies of the child's pipe ends close as this returns, so that the
    // readers see the end when the child ends.
    const std::string why = notStarted.get();
    if (nullFd >= 0)
        close(nullFd);
    if (!why.empty()) {
        m_supervisor.join();
        {
            std::lock_guard<std::mutex> lock(m_endMutex);
            m_ended = true;
        }
        return refuse(why);
    }
    return 0;
}

void TcRunner::signalChild(int sig)
{
    std::lock_guard<std::mutex> lock(m_childMutex);
    if (!m_reaped && m_pid > 0)
        kill(m_pid, sig);
}

// The lines name the user's files, not the descriptors the program is
// given them by.
void TcRunner::readErrors(int fd, const std::vector<std::pair<std::string, std::string>>& names)
{
    std::string buffer, line;
    while (readLine(fd, &buffer, &line)) {
        if (line.empty())
            continue;
        for (const auto& name : names) {
            for (size_t at = line.find(name.first); at != std::string::npos;
                 at = line.find(name.first, at + 1)) {
                const size_t end = at + name.first.size();
                if (end < line.size() && line[end] >= '0' && line[end] <= '9')
                    continue;
                line.replace(at, name.first.size(), name.second);
                at += name.second.size() - 1;
            }
        }
        if (fc_log_callback cb = logCallback.load())
            cb(line.c_str());
        std::lock_guard<std::mutex> lock(m_errorsMutex);
        m_outputFailed = m_outputFailed || TcFailure::IsOutputError(line);
        m_sourceCut = m_sourceCut || TcFailure::IsSourceCut(line);
        m_lastErrors.push_back(line);
        if (m_lastErrors.size() > 8)
            m_lastErrors.pop_front();
    }
    close(fd);
}

void TcRunner::readPreview(int fd, int width, int height, double rate)
{
    const size_t row = static_cast<size_t>(width) * 3;
    const size_t padded = (row + 3) & ~static_cast<size_t>(3);
    std::vector<unsigned char> frame(row * height);
    std::vector<unsigned char> out(padded * height);
    for (long long n = 0; readFully(fd, frame.data(), frame.size()); ++n) {
        fc_preview_callback cb = previewCallback.load();
        if (!cb || !m_previewOn || m_stopping)
            continue;
        for (int y = 0; y < height; ++y)
            std::copy(frame.begin() + y * row, frame.begin() + (y + 1) * row, out.begin() + y * padded);
        cb(out.data(), width, height, n / rate);
    }
    close(fd);
}

// The child holds still while a progress callback blocks: that is how a
// conversion pauses. A callback that returns at once leaves the child alone.
void TcRunner::holdWhileBlocked()
{
    std::unique_lock<std::mutex> lock(m_holdMutex);
    for (;;) {
        m_holdCv.wait(lock, [this] { return m_inCallback || m_holderQuit; });
        if (m_holderQuit)
            return;
        const auto returned = [this] { return !m_inCallback || m_holderQuit; };
        if (!m_holdCv.wait_for(lock, std::chrono::milliseconds(20), returned)) {
            signalChild(SIGSTOP);
            m_held = true;
            m_holdCv.wait(lock, returned);
        }
        if (m_holderQuit)
            return;
    }
}

int TcRunner::stopFeeding(void* runner)
{
    return static_cast<TcRunner*>(runner)->m_stopping ? 1 : 0;
}

void TcRunner::feed(int fd, const std::string& address, long long from)
{
    const int rc = udvd_feed_from(address.c_str(), from, fd, &TcRunner::stopFeeding, this);
    if (rc < 0 && rc != AVERROR(EPIPE) && rc != AVERROR_EXIT) {
        char why[AV_ERROR_MAX_STRING_SIZE + 32] = {};
        ffx_error_text(rc, address.c_str(), why, sizeof why);
        log("cannot read \"" + address + "\": " + why);
    }
    close(fd);
}

void TcRunner::supervise(std::promise<std::string> started, std::vector<std::pair<int, int>> childFds,
                         TcSpawn::Place place, std::unique_ptr<TcWorkFolder> work, int progressFd,
                         int errorFd, int previewFd, std::vector<int> feedFds, TcPlan plan)
{
    int spawnError = 0;
    TcSpawn::Stage stage = TcSpawn::Starting;
    const std::string program = programPath();
    const pid_t pid = TcSpawn::start(program, plan.args, childFds, place, &spawnError, &stage);
    if (pid < 0) {
        feedFds.insert(feedFds.end(), {progressFd, errorFd, previewFd});
        for (int fd : feedFds) {
            if (fd >= 0)
                close(fd);
        }
        const std::string cause = strerror(spawnError ? spawnError : EAGAIN);
        started.set_value(stage == TcSpawn::Confining
                              ? "\"" + program +
                                    "\" was not started: the kernel refused to confine it to its " +
                                    "folder and its output (" + cause + ")"
                              : "cannot start \"" + program + "\": " + cause);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_childMutex);
        m_pid = pid;
        m_reaped = false;
    }
    started.set_value(std::string());

    // The program may read its inputs in any order, so each is written on
    // a thread of its own.
    std::vector<std::thread> feeders;
    for (size_t i = 0; i < feedFds.size(); ++i)
        feeders.emplace_back(&TcRunner::feed, this, feedFds[i], plan.feeds[i].address, plan.feeds[i].from);
    {
        std::lock_guard<std::mutex> lock(m_holdMutex);
        m_inCallback = m_held = m_holderQuit = false;
    }
    std::thread holder(&TcRunner::holdWhileBlocked, this);
    std::vector<std::pair<std::string, std::string>> names = {{writtenName(), plan.outputPath}};
    for (const TcPlan::Held& h : plan.held)
        names.push_back({"/dev/fd/" + std::to_string(h.fd), h.path});
    std::thread errors(&TcRunner::readErrors, this, errorFd, names);
    std::thread preview;
    if (previewFd >= 0)
        preview = std::thread(&TcRunner::readPreview, this, previewFd, plan.previewWidth, plan.previewHeight,
                              plan.previewRate);

    std::string buffer, line;
    double seconds = 0;
    while (readLine(progressFd, &buffer, &line)) {
        static const std::string kTime = "out_time_us=";
        if (line.compare(0, kTime.size(), kTime) == 0) {
            const char* value = line.c_str() + kTime.size();
            if (*value >= '0' && *value <= '9')
                seconds = atoll(value) / 1e6;
        } else if (line.compare(0, 9, "progress=") == 0 && !m_stopping) {
            if (fc_prog_callback cb = progressCallback.load()) {
                {
                    std::lock_guard<std::mutex> lock(m_holdMutex);
                    m_inCallback = true;
                }
                m_holdCv.notify_all();
                cb(seconds);
                bool held;
                {
                    std::lock_guard<std::mutex> lock(m_holdMutex);
                    m_inCallback = false;
                    held = m_held;
                    m_held = false;
                }
                m_holdCv.notify_all();
                if (held)
                    signalChild(SIGCONT);
            }
        }
    }
    close(progressFd);

    siginfo_t info{};
    while (waitid(P_PID, m_pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    int status = 0;
    {
        std::lock_guard<std::mutex> lock(m_childMutex);
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_reaped = true;
    }
    {
        std::lock_guard<std::mutex> lock(m_holdMutex);
        m_holderQuit = true;
    }
    m_holdCv.notify_all();
    holder.join();
    errors.join();
    if (preview.joinable())
        preview.join();
    for (std::thread& feeder : feeders)
        feeder.join();
    // Gone with what the program left there before the run says it ended.
    work.reset();

    bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::string reason;
    {
        // The program ends well even when its last writes failed (a disk
        // that fills while the index is written).
        std::lock_guard<std::mutex> lock(m_errorsMutex);
        ok = ok && !m_outputFailed;
    }
    // A source cut short (a broken download) converts "successfully" to a
    // part of its length: its reader says so, or the written output falls
    // short of the length the source states.
    const double expected = plan.expectedSeconds;
    bool sourceCut = false;
    {
        std::lock_guard<std::mutex> lock(m_errorsMutex);
        sourceCut = m_sourceCut;
    }
    TcOutputCheck::Plan planned;
    planned.video = plan.video;
    planned.audio = plan.audio;
    planned.seconds = expected;
    planned.lead = plan.leadSeconds;
    planned.cut = plan.sourceCut;
    planned.shortOfHeader = plan.shortOfHeader;
    planned.lengthFound = plan.lengthFound;
    planned.from = plan.from;
    planned.dataEnd = plan.dataEnd;
    planned.part = plan.part;
    planned.videoStream = plan.videoStream;
    planned.audioStream = plan.audioStream;
    // The file the run holds, whatever its name leads to now.
    const std::string held = "/dev/fd/" + std::to_string(plan.partial.fd());
    if (ok && !m_stopping) {
        // The probe's warnings on a good file are the log's business.
        FfxLogTap tap([this](int, const std::string& said) { note("the written output: " + said); });
        if (sourceCut) {
            // Where it stops: the progress went as far as its longest stream.
            reason = TcOutputCheck::CutReason(held, planned, seconds);
            log(reason);
            ok = false;
        } else if (!TcOutputCheck::Finished(held, planned, seconds, &reason)) {
            log(reason + ": \"" + plan.outputPath + "\"");
            ok = false;
        }
    }
    // The name is not judged again: what it led to before the run is what
    // the user agreed to, and whatever came there since is not replaced.
    if (ok && !m_stopping && !plan.partial.install(plan.target, plan.outputPath, &reason)) {
        log(reason);
        ok = false;
    }
    if (!ok && !m_stopping) {
        std::string last;
        {
            std::lock_guard<std::mutex> lock(m_errorsMutex);
            for (const std::string& l : m_lastErrors)
                last += "\n  " + l;
            if (reason.empty())
                reason =
                    TcFailure::Reason({m_lastErrors.begin(), m_lastErrors.end()}, plan.outputPath, status);
        }
        setLastError(reason);
        log("the conversion failed" + last);
    }
    if (!ok || m_stopping)
        discardPartialOutput(plan);
    {
        std::lock_guard<std::mutex> lock(m_endMutex);
        m_ended = true;
    }
    m_endCv.notify_all();
    if (!m_stopping) {
        if (fc_exit_callback cb = exitCallback.load())
            cb(ok ? 0 : 1);
    }
}

bool TcRunner::waitEnded(int ms)
{
    std::unique_lock<std::mutex> lock(m_endMutex);
    return m_endCv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ended; });
}

int TcRunner::stop()
{
    std::lock_guard<std::mutex> guard(m_startStop);
    if (!m_supervisor.joinable())
        return 0;
    const bool interrupted = !waitEnded(0);
    m_stopping = true;
    if (std::this_thread::get_id() == m_supervisorId) {
        // Called from a callback: the child is told to end, the thread ends by itself.
        signalChild(SIGCONT);
        signalChild(SIGINT);
        return interrupted ? 1 : 0;
    }
    if (interrupted) {
        // Ask the program to finish the file first, then insist.
        signalChild(SIGCONT);
        signalChild(SIGINT);
        if (!waitEnded(1500)) {
            signalChild(SIGTERM);
            if (!waitEnded(700))
                signalChild(SIGKILL);
        }
    }
    m_supervisor.join();
    return interrupted ? 1 : 0;
}
