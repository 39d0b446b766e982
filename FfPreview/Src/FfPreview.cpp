#include "FfPreview.h"

#include "plug_export.h"
#include "plug_module_entry.h"

// The engine is not wired in yet: every operation answers as a player with
// nothing loaded.

FfPreview::FfPreview() = default;
FfPreview::~FfPreview() = default;

bool FfPreview::InitInstance()
{
    return true;
}

int FfPreview::test()
{
    return 0;
}

bool FfPreview::Init(FfPreviewContext*)
{
    return false;
}

bool FfPreview::Play()
{
    return false;
}

bool FfPreview::Pause()
{
    return false;
}

bool FfPreview::Stop()
{
    return true;
}

bool FfPreview::SeekPos(int)
{
    return false;
}

bool FfPreview::SeekNext()
{
    return false;
}

int FfPreview::GetProgress(double* seconds)
{
    if (seconds)
        *seconds = 0;
    return -1;
}

bool FfPreview::Snap()
{
    return false;
}

bool FfPreview::SetTrimLength(int)
{
    return false;
}

bool FfPreview::SetCropAndZoom(CICrop*, int)
{
    return false;
}

bool FfPreview::SetEffect(CIEffect*)
{
    return false;
}

bool FfPreview::SetWaterMark(AVWaterMark*)
{
    return false;
}

bool FfPreview::SetV3D(AVVideo3D*)
{
    return false;
}

bool FfPreview::GetFileInfo(const char*, AVFileMediaInfo*)
{
    return false;
}

bool FfPreview::GetPicInfo(const char*, int*, int*)
{
    return false;
}

bool FfPreview::GetFileInfoAndThumbnail(const char*, AVFileMediaInfo*, AVFileThumbnail*)
{
    return false;
}

void FfPreview::UseUTF8FilePath(bool)
{
}

bool FfPreview::PauseAfterPlay()
{
    return false;
}

bool FfPreview::SeekPosWithCookie(double, void*)
{
    return false;
}

bool FfPreview::SetOriginalSize(int, int)
{
    return false;
}

PLUG_EXPORT void* NewFfPreview()
{
    return static_cast<I_Plug*>(new FfPreview);
}

PLUG_EXPORT void DeleteFfPreview(void* object)
{
    delete static_cast<FfPreview*>(static_cast<I_Plug*>(object));
}

PLUG_EXPORT int RegisterPlug(Plug::PlugModuleManage* registry)
{
    return Plug::RegisterModule(registry, "FfPreview", reinterpret_cast<void*>(&NewFfPreview),
                                reinterpret_cast<void*>(&DeleteFfPreview));
}
