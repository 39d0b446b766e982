/*
 * Declares the converter that keeps a queue of single and merge tasks and the state shared by its
 * callers, its worker thread and the engine's callbacks. The atomics can be polled without a lock,
 * while the fields behind the two mutexes change together. The task lists have no lock: they are
 * changed only while no worker runs.
 */
#pragma once

#include "I_FfConverter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Runs queued conversion tasks one after another through the conversion
// engine, on a worker thread it owns.
class FfConverter : public I_FfConverter
{
public:
    FfConverter();
    ~FfConverter() override;

    bool InitInstance() override;
    int test() override;

    bool Init(const CI_Context* context) override;
    bool AddTask(const COOutput* output, CIInput* input) override;
    bool AddMergeTask(const COOutput* output, int count, CIInput* inputs) override;
    bool Start() override;
    bool Stop() override;
    int GetProgress(double* seconds, int* taskIndex) override;
    bool Pause() override;
    bool Continue() override;
    bool TogglePreview() override;
    void TaskResults(int count, int* results) override;
    bool GetFileInfo(const char* path, AVFileMediaInfo* info) override;
    void UseUTF8FilePath(bool on) override;
    void SetTaskConverter(I_TaskConverter* runner) override;
    int LastError(char* text, int size) override;
    bool SetOutputAnswer(const COOutputAnswer* answer) override;

    enum
    {
        // Run-order entries below this value index m_tasks; the rest index m_mergeTasks after
        // subtracting it, so 10002 is the third merge task.
        MergeBase = 10000
    };

private:
    struct CITask
    {
        COOutput output;
        CIInput input;
        std::string watermark; // the record's watermark text, owned here
        COOutputAnswer answer;
    };
    struct CIMergeTask
    {
        COOutput output;
        std::vector<CIInput> inputs;
        // One text per input, at the same index; empty where the input has no watermark.
        std::vector<std::string> watermarks;
        COOutputAnswer answer;
    };

    void resetState();
    void runLoop();
    bool startTask(uint32_t entry);
    int endRun();
    bool buildCommandLine(uint32_t entry);
    COOutputAnswer& answerOf(uint32_t entry);
    void appendLog(const std::string& text);
    void taskEnded(int code);
    void holdWhilePaused();
    void report(const std::string& text);
    void setLastError(const std::string& text);
    void takeEngineError();

    static void onProgress(double seconds);
    static void onExit(int code);
    static void onPreview(unsigned char* pixels, int width, int height, double seconds);
    static void onLog(const char* text);
    static void onRunnerProgress(double seconds, void* context);
    static void onRunnerExit(int code, void* context);

    CI_Context m_context;
    // Where the command lines are logged, read when the engine is set up.
    std::string m_logPath;
    std::vector<CITask> m_tasks;
    std::vector<CIMergeTask> m_mergeTasks;
    std::vector<uint32_t> m_runOrder;
    std::mutex m_resultsMutex;
    // One value per run-order entry, 1 once that task has succeeded; guarded by m_resultsMutex.
    std::vector<int> m_results;
    std::string m_lastError; // guarded by m_resultsMutex

    std::atomic<int> m_position{0};
    std::atomic<double> m_progress{0};
    std::atomic<int> m_exitCode{0};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_finished{true};
    // Set later than m_finished: the run's outcome is known first, but the queue may change only
    // when the worker has made its last access.
    std::atomic<bool> m_workerEnded{true};
    std::atomic<bool> m_stopRequested{false};

    std::vector<std::string> m_args;
    // Points into m_args and ends with a null.
    std::vector<char*> m_argv;
    bool m_utf8 = false;
    // Not owned, so it has to outlive the runs that use it. Null selects the built-in engine.
    I_TaskConverter* m_runner = nullptr;

    std::thread m_worker;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake; // stop, task done, continue
    // A task's run whose end is not yet reported, and how it ended; guarded
    // by m_wakeMutex.
    bool m_running = false;
    int m_endCode = 0;

    static std::atomic<FfConverter*> m_GlobalInstance;
};
