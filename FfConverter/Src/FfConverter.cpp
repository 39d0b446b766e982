#include "FfConverter.h"

#include "plug_export.h"
#include "plug_module_entry.h"

// The engine is not wired in yet: every operation answers as an idle
// converter with nothing to run.

FfConverter::FfConverter() = default;
FfConverter::~FfConverter() = default;

bool FfConverter::InitInstance()
{
    return true;
}

int FfConverter::test()
{
    return 0;
}

bool FfConverter::Init(const CI_Context*)
{
    return false;
}

bool FfConverter::AddTask(const COOutput*, CIInput*)
{
    return false;
}

bool FfConverter::AddMergeTask(const COOutput*, int, CIInput*)
{
    return false;
}

bool FfConverter::Start()
{
    return false;
}

bool FfConverter::Stop()
{
    return true;
}

int FfConverter::GetProgress(double* seconds, int* taskIndex)
{
    if (seconds)
        *seconds = 0;
    if (taskIndex)
        *taskIndex = 0;
    return FF_PROGRESS_RUNNING;
}

bool FfConverter::Pause()
{
    return false;
}

bool FfConverter::Continue()
{
    return false;
}

bool FfConverter::TogglePreview()
{
    return false;
}

void FfConverter::TaskResults(int count, int* results)
{
    for (int i = 0; results && i < count; ++i)
        results[i] = 0;
}

bool FfConverter::GetFileInfo(const char*, AVFileMediaInfo*)
{
    return false;
}

void FfConverter::UseUTF8FilePath(bool)
{
}

void FfConverter::SetTaskConverter(I_TaskConverter*)
{
}

PLUG_EXPORT void* NewFfConverter()
{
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
