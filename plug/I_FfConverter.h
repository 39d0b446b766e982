#pragma once

#include "ff_records.h"
#include "plug_kernel.h"

// Host side of a conversion: called on the engine's threads.
class FfConvertEvent
{
public:
    // BGR, rows padded to 4 bytes.
    virtual void OutputPicture(unsigned char* data, int width, int height, double seconds) = 0;
    virtual void OutputLog(char* text) = 0;
    // Called on the engine's worker once a run has ended, when GetProgress
    // reports how: the end is heard when it comes, not at the next look.
    virtual void RunEnded() = 0;

protected:
    ~FfConvertEvent() = default;
};

// Optional runner that replaces the conversion engine for one converter.
class I_TaskConverter
{
public:
    typedef void (*ProgressCallback)(double seconds, void* context);
    typedef void (*ExitCallback)(int code, void* context);

    virtual int StartConvert(int argc, char** argv) = 0; // 0 = started
    virtual int StopConvert() = 0;
    virtual void SetProgressCallback(ProgressCallback callback, void* context) = 0;
    virtual void SetExitCallback(ExitCallback callback, void* context) = 0;
    virtual void PauseConvert(int pause) = 0; // 1 pause, 0 resume

protected:
    ~I_TaskConverter() = default;
};

class I_FfConverter : public I_Plug
{
public:
    virtual bool Init(const CI_Context* context) = 0;
    virtual bool AddTask(const COOutput* output, CIInput* input) = 0;
    virtual bool AddMergeTask(const COOutput* output, int count, CIInput* inputs) = 0;
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual int GetProgress(double* seconds, int* taskIndex) = 0;
    virtual bool Pause() = 0;
    virtual bool Continue() = 0;
    virtual bool TogglePreview() = 0;
    virtual void TaskResults(int count, int* results) = 0;
    virtual bool GetFileInfo(const char* path, AVFileMediaInfo* info) = 0;
    virtual void UseUTF8FilePath(bool on) = 0;
    virtual void SetTaskConverter(I_TaskConverter* runner) = 0;
    // Why the last task failed, one line; copies at most size - 1 bytes and a
    // terminator and returns the whole text's length (0 when it did not fail).
    virtual int LastError(char* text, int size) = 0;
    // What the user was told of the output's name of the task queued last,
    // when the run began: the engine holds that name to it when the task
    // starts and ends. A task without one has its name judged as it starts.
    virtual bool SetOutputAnswer(const COOutputAnswer* answer) = 0;
    virtual ~I_FfConverter() = default;
};

// Engine progress codes.
enum
{
    FF_PROGRESS_RUNNING = 0,
    FF_PROGRESS_ERROR = -1,
    FF_PROGRESS_DONE = -2,
    FF_PROGRESS_STOPPED = -3
};
