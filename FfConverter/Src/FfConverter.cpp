/*
 * Queues conversion tasks and works through them on one worker thread, using either the built-in
 * engine or a runner set from outside. Tasks are added while no run is active; Start launches the
 * worker, which builds a command line for each entry, starts it and sleeps until the end is
 * reported or a stop is asked for. Engine callbacks arrive on other threads and meet the worker
 * through m_wakeMutex and m_wake. Results and the last error text have a mutex of their own, so
 * callers can read them during a run.
 */
#include "FfConverter.h"

#include "FfCommandLine.h"
#include "ffextras.h"
#include "plug_export.h"
#include "plug_module_entry.h"
#include "transcore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// The built-in engine's callbacks carry no context pointer, so they find their converter here.
// While it is null their reports are dropped.
std::atomic<FfConverter*> FfConverter::m_GlobalInstance{nullptr};

namespace {

// The record's watermark pointer is only good until the caller moves on, so
// the task keeps its own copy of the text.
std::string takeWatermark(const CIInput& in)
{
    // The cap lies one byte above the longest path FfCommandLine accepts, so an overlong path is
    // still refused there instead of being cut to a different, valid one.
    return in.wmFile ? std::string(in.wmFile, strnlen(in.wmFile, 4097)) : std::string();
}

const char* watermarkOf(const std::string& text, const CIInput& in)
{
    return in.wmFile ? text.c_str() : nullptr;
}

} // namespace

FfConverter::FfConverter()
{
    memset(&m_context, 0, sizeof m_context);
    resetState();
}

// Stop joins the worker before the members go away. The exchange clears the global pointer only if
// it still names this object, so another converter's registration survives.
FfConverter::~FfConverter()
{
    Stop();
    FfConverter* self = this;
    m_GlobalInstance.compare_exchange_strong(self, nullptr);
}

// Also drops the runner, so SetTaskConverter has to come after InitInstance. Call this only with
// no worker running, because it changes fields the worker reads without a lock. Queued tasks and
// the context stay.
void FfConverter::resetState()
{
    m_position = 0;
    m_progress = 0;
    m_finished = true;
    m_paused = false;
    m_stopRequested = false;
    m_args.clear();
    m_argv.clear();
    m_utf8 = false;
    m_runner = nullptr;
    // Another converter may be running; it keeps the callbacks until it ends.
    FfConverter* none = nullptr;
    m_GlobalInstance.compare_exchange_strong(none, this);
}

bool FfConverter::InitInstance()
{
    Stop();
    resetState();
    return true;
}

bool FfConverter::Init(const CI_Context* context)
{
    if (!context)
        return false;
    m_context = *context;
    const size_t len = strnlen(m_context.presetFolder, sizeof m_context.presetFolder);
    if (len == 0 || len == sizeof m_context.presetFolder)
        return false;
    const char last = m_context.presetFolder[len - 1];
    if (last != '/' && last != '\\') {
        // The added slash needs room for itself and the closing zero: a folder text may be at most
        // two bytes shorter than the field. The builder joins preset names straight to this
        // folder.
        if (len + 1 >= sizeof m_context.presetFolder)
            return false;
        m_context.presetFolder[len] = '/';
        m_context.presetFolder[len + 1] = 0;
    }
    // The application names the user's own log folder; without it the log
    // goes beside the presets, as a tool run by hand expects.
    const char* logDir = getenv("VC_CONVERT_LOG_DIR");
    m_logPath = logDir && *logDir ? std::string(logDir) + "/convert.log"
                                  : std::string(m_context.presetFolder) + "testlog/convert.log";
    return true;
}

bool FfConverter::AddTask(const COOutput* output, CIInput* input)
{
    // Refused during a run because the worker reads the queues without a lock. The size limit
    // keeps single-task indexes below MergeBase, where the merge entries begin. m_results grows
    // together with m_runOrder, so one position serves both.
    if (!output || !input || !m_workerEnded || m_tasks.size() >= MergeBase)
        return false;
    m_tasks.push_back(CITask{*output, *input, takeWatermark(*input), COOutputAnswer{}});
    m_runOrder.push_back(static_cast<uint32_t>(m_tasks.size() - 1));
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    m_results.push_back(0);
    return true;
}

bool FfConverter::AddMergeTask(const COOutput* output, int count, CIInput* inputs)
{
    if (!output || !inputs || count <= 0 || !m_workerEnded)
        return false;
    CIMergeTask task{};
    task.output = *output;
    task.inputs.assign(inputs, inputs + count);
    for (const CIInput& in : task.inputs)
        task.watermarks.push_back(takeWatermark(in));
    m_mergeTasks.push_back(std::move(task));
    m_runOrder.push_back(static_cast<uint32_t>(MergeBase + m_mergeTasks.size() - 1));
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    m_results.push_back(0);
    return true;
}

bool FfConverter::Start()
{
    // A worker that has ended still has to be joined: assigning a new thread over a joinable one
    // terminates the process.
    if (m_worker.joinable()) {
        if (!m_workerEnded)
            return false;
        m_worker.join();
    }
    m_progress = 0;
    m_paused = false;
    m_finished = false;
    m_workerEnded = false;
    m_stopRequested = false;
    setLastError(std::string());
    m_GlobalInstance = this;
    m_worker = std::thread(&FfConverter::runLoop, this);
    return true;
}

// Returns only after the worker is gone. It must not be called from RunEnded, which runs on the
// very thread that is joined here. The notification also frees an engine thread held by a pause.
bool FfConverter::Stop()
{
    if (!m_worker.joinable())
        return true;
    {
        // Decided under the lock the worker ends the run with, so a run that
        // has ended keeps its result instead of turning into a stopped one.
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        if (!m_finished)
            m_stopRequested = true;
    }
    m_wake.notify_all();
    m_worker.join();
    return true;
}

int FfConverter::GetProgress(double* seconds, int* taskIndex)
{
    if (taskIndex)
        *taskIndex = m_position;
    if (seconds)
        *seconds = std::max(0.0, m_progress.load());
    // The finished flag is tested first because the exit code is final only after it is set. That
    // code belongs to the last task run, so an earlier failure shows up only in TaskResults: codes
    // 1 then 0 still report done.
    if (!m_finished)
        return FF_PROGRESS_RUNNING;
    if (m_stopRequested)
        return FF_PROGRESS_STOPPED;
    return m_exitCode != 0 ? FF_PROGRESS_ERROR : FF_PROGRESS_DONE;
}

// The built-in engine has no pause call here; it is held inside its next progress report, so it
// runs on until then. A runner is told directly.
bool FfConverter::Pause()
{
    if (m_finished)
        return false;
    if (!m_paused) {
        m_paused = true;
        if (m_runner)
            m_runner->PauseConvert(1);
    }
    return true;
}

bool FfConverter::Continue()
{
    if (m_finished)
        return false;
    if (m_paused) {
        {
            // Cleared under the lock, or a thread that has just seen the pause but is not yet
            // waiting would miss the wake-up and stay blocked.
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            m_paused = false;
        }
        m_wake.notify_all();
        if (m_runner)
            m_runner->PauseConvert(0);
    }
    return true;
}

bool FfConverter::TogglePreview()
{
    if (m_finished)
        return false;
    if (!m_runner)
        fc_toggle_preview();
    // Later command lines take their -pv value from here, so the choice carries over to the
    // following tasks.
    m_context.preview = !m_context.preview;
    return true;
}

void FfConverter::TaskResults(int count, int* results)
{
    if (!results || count <= 0)
        return;
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    // With three tasks and a count of five, the last two places of the caller's array stay
    // untouched.
    const int n = std::min(count, static_cast<int>(m_results.size()));
    std::copy(m_results.begin(), m_results.begin() + n, results);
}

bool FfConverter::GetFileInfo(const char*, AVFileMediaInfo*)
{
    return false;
}

void FfConverter::UseUTF8FilePath(bool on)
{
    m_utf8 = on;
    av_use_utf8_file_name(on ? 1 : 0);
}

void FfConverter::SetTaskConverter(I_TaskConverter* runner)
{
    m_runner = runner;
}

int FfConverter::LastError(char* text, int size)
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    if (text && size > 0) {
        const size_t n = std::min(m_lastError.size(), static_cast<size_t>(size - 1));
        memcpy(text, m_lastError.data(), n);
        text[n] = 0;
    }
    // Returns the full length even when the text was cut: a 20-byte error with a size of 8 copies
    // 7 bytes and a zero but returns 20.
    return static_cast<int>(m_lastError.size());
}

bool FfConverter::SetOutputAnswer(const COOutputAnswer* answer)
{
    if (!answer || m_runOrder.empty() || !m_workerEnded ||
        strnlen(answer->file, sizeof answer->file) == sizeof answer->file)
        return false;
    // The answer goes to the entry added last, so this has to be called before the next task is
    // added.
    answerOf(m_runOrder.back()) = *answer;
    return true;
}

COOutputAnswer& FfConverter::answerOf(uint32_t entry)
{
    return entry < MergeBase ? m_tasks[entry].answer : m_mergeTasks[entry - MergeBase].answer;
}

void FfConverter::setLastError(const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_resultsMutex);
    m_lastError = text;
}

void FfConverter::takeEngineError()
{
    char text[1024] = {};
    fc_last_error(text, sizeof text);
    setLastError(text);
}

// The worker alone moves the position and writes the results, so that a
// run's end is read once and counted for the task that ran.
void FfConverter::runLoop()
{
    m_exitCode = 0;
    m_position = 0;
    bool stopped = false;
    for (;;) {
        const int pos = m_position;
        {
            // Decided under the lock Stop asks with.
            std::lock_guard<std::mutex> lock(m_wakeMutex);
            if (m_stopRequested) {
                stopped = true;
                break;
            }
            if (pos >= static_cast<int>(m_runOrder.size())) {
                m_finished = true;
                break;
            }
            // Set before the start, because the end may be reported before startTask returns, and
            // taskEnded ignores a report while this is false.
            m_running = true;
        }
        // Stands for a task that could not be started; it counts as failed and the loop goes on to
        // the next one.
        int code = 1;
        const bool started = startTask(m_runOrder[pos]);
        if (started) {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait(lock, [this] { return m_stopRequested || !m_running; });
            // Still running after the wait means the stop came first. If the task ended as well,
            // its result is counted and the next round sees the stop.
            if (m_running) {
                stopped = true;
                break;
            }
            code = m_endCode;
        }
        endRun();
        // Read only after endRun, when the engine has finished with this task. A failed start has
        // already stored its own reason.
        if (started && code != 0 && !m_runner)
            takeEngineError();
        if (code == 0) {
            std::lock_guard<std::mutex> lock(m_resultsMutex);
            m_results[pos] = 1;
        }
        m_exitCode = code;
        m_progress = 0;
        m_position = pos + 1;
    }
    if (stopped) {
        m_exitCode = endRun();
        m_finished = true;
    }
    // Called on the worker after the run counts as finished but before m_workerEnded is set, so
    // GetProgress gives the final state while Start and AddTask are still refused.
    if (m_context.event)
        m_context.event->RunEnded();
    m_workerEnded = true;
}

// The engine's threads are joined before the next task starts: nothing of
// this run reports after it, and a report that still comes is no one's.
int FfConverter::endRun()
{
    // Called without the lock: an engine thread may need m_wakeMutex in taskEnded or
    // holdWhilePaused before it can end, and joining it with the lock held would deadlock.
    const int code = m_runner ? m_runner->StopConvert() : fc_stop();
    std::lock_guard<std::mutex> lock(m_wakeMutex);
    m_running = false;
    return code;
}

bool FfConverter::startTask(uint32_t entry)
{
    if (!buildCommandLine(entry))
        return false;
    if (m_runner) {
        m_runner->SetProgressCallback(&FfConverter::onRunnerProgress, this);
        m_runner->SetExitCallback(&FfConverter::onRunnerExit, this);
        return m_runner->StartConvert(static_cast<int>(m_args.size()), m_argv.data()) == 0;
    }
    fc_set_prog_callback(&FfConverter::onProgress);
    fc_set_exit_callback(&FfConverter::onExit);
    fc_set_preview_callback(&FfConverter::onPreview);
    fc_set_log_callback(&FfConverter::onLog);
    // Handed over for each task, so an answer given for one output does not carry over to the
    // next.
    const COOutputAnswer& said = answerOf(entry);
    fc_expect_output(said.answer, said.file, said.device, said.inode, said.changedSeconds,
                     said.changedNanoseconds);
    if (fc_start(static_cast<int>(m_args.size()), m_argv.data()) == 0)
        return true;
    takeEngineError();
    return false;
}

bool FfConverter::buildCommandLine(uint32_t entry)
{
    std::string line, error;
    bool ok;
    if (entry < MergeBase) {
        CITask& task = m_tasks[entry];
        // Set anew before each build, because the stored text can move when the task list grows,
        // and the caller's pointer may no longer be valid.
        task.input.wmFile = watermarkOf(task.watermark, task.input);
        ok = FfCommandLine::BuildTask(m_context, task.output, task.input, &line, &error);
    } else {
        CIMergeTask& task = m_mergeTasks[entry - MergeBase];
        for (size_t i = 0; i < task.inputs.size(); ++i)
            task.inputs[i].wmFile = watermarkOf(task.watermarks[i], task.inputs[i]);
        ok = FfCommandLine::BuildMergeTask(m_context, task.output, task.inputs.data(),
                                           static_cast<int>(task.inputs.size()), &line, &error);
    }
    if (!ok) {
        appendLog("task refused: " + error + "\n\n");
        fprintf(stderr, "FfConverter: task refused: %s\n", error.c_str());
        report("task refused: " + error);
        setLastError(error);
        return false;
    }
    appendLog(line + "\n\n");
    m_args = FfCommandLine::Split(line);
    // The pointers lead into the strings of m_args, so neither list may change until the run has
    // ended. The closing null is not part of the argument count.
    m_argv.clear();
    for (std::string& a : m_args)
        m_argv.push_back(&a[0]);
    m_argv.push_back(nullptr);
    return true;
}

void FfConverter::appendLog(const std::string& text)
{
    if (m_logPath.empty())
        return;
    // The log is readable by its owner alone, a symbolic link in its place is not followed, and
    // child processes do not inherit the descriptor. A failure is ignored, since the conversion
    // does not depend on the log.
    const int fd = open(m_logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    close(fd);
}

// A second report of an end already taken (a runner that also reports
// what its stop found) belongs to no run.
void FfConverter::taskEnded(int code)
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        if (!m_running)
            return;
        m_endCode = code;
        m_running = false;
    }
    m_wake.notify_all();
}

// Blocks the engine thread that reported progress. A stop ends the wait too, otherwise that thread
// could not be joined.
void FfConverter::holdWhilePaused()
{
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    m_wake.wait(lock, [this] { return !m_paused || m_stopRequested; });
}

void FfConverter::onProgress(double seconds)
{
    FfConverter* self = m_GlobalInstance;
    if (!self)
        return;
    self->m_progress = seconds;
    if (!self->m_runner)
        self->holdWhilePaused();
}

void FfConverter::onExit(int code)
{
    FfConverter* self = m_GlobalInstance;
    if (self)
        self->taskEnded(code);
}

void FfConverter::onPreview(unsigned char* pixels, int width, int height, double seconds)
{
    FfConverter* self = m_GlobalInstance;
    if (self && self->m_context.event)
        self->m_context.event->OutputPicture(pixels, width, height, seconds);
}

void FfConverter::report(const std::string& text)
{
    if (!m_context.event)
        return;
    // OutputLog takes a writable pointer, so it gets a copy that lives until the call returns.
    std::string copy = text;
    m_context.event->OutputLog(&copy[0]);
}

// The engine's reasons (a refused line, the program's errors) are the user's
// only account of why an output failed.
void FfConverter::onLog(const char* text)
{
    if (FfConverter* self = m_GlobalInstance; self && text)
        self->report(text);
}

void FfConverter::onRunnerProgress(double seconds, void* context)
{
    if (auto* self = static_cast<FfConverter*>(context))
        self->m_progress = seconds;
}

void FfConverter::onRunnerExit(int code, void* context)
{
    if (auto* self = static_cast<FfConverter*>(context))
        self->taskEnded(code);
}

int FfConverter::test()
{
    CI_Context ctx{};
    strcpy(ctx.presetFolder, "./");
    Init(&ctx);
    COOutput out{};
    strcpy(out.file, "ufile:test_out.mp4");
    strcpy(out.format, "mp4");
    strcpy(out.vcodec, "mpeg4");
    out.width = 320;
    out.height = 240;
    out.vbitrate = 800000;
    strcpy(out.acodec, "aac");
    out.samplerate = 44100;
    out.channels = 2;
    out.abitrate = 128000;
    static CIInput in;
    memset(&in, 0, sizeof in);
    strcpy(in.file, "ufile:test.mp4");
    in.flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX;
    in.videoIdx = 0;
    in.audioIdx = 1;
    in.subIdx = -1;
    in.effect.volume = 256;
    AddTask(&out, &in);
    Start();
    int rc = FF_PROGRESS_RUNNING;
    // getchar blocks, so the end of the run is noticed only after the next key. Once the input is
    // closed, the loop polls every 100 milliseconds instead.
    while ((rc = GetProgress(nullptr, nullptr)) == FF_PROGRESS_RUNNING) {
        const int key = getchar();
        if (key == 's')
            Stop();
        else if (key == 'c')
            Continue();
        else if (key == 'p')
            Pause();
        else if (key == EOF)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return rc;
}

PLUG_EXPORT void* NewFfConverter()
{
    // The pointer leaves as I_Plug, and DeleteFfConverter has to come back through the same type,
    // because a void pointer keeps no trace of base-class offsets.
    return static_cast<I_Plug*>(new FfConverter);
}

PLUG_EXPORT void DeleteFfConverter(void* object)
{
    delete static_cast<FfConverter*>(static_cast<I_Plug*>(object));
}

PLUG_EXPORT int RegisterPlug(Plug::PlugModuleManage* registry)
{
    return Plug::RegisterModule(registry, "FfConverter", reinterpret_cast<void*>(&NewFfConverter),
                                reinterpret_cast<void*>(&DeleteFfConverter));
}
