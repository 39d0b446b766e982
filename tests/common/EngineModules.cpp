/*
 * Loads the converter and preview libraries, lets each register with one shared plug manager, and
 * creates objects from it by class name. Each library is loaded on the first request for its
 * object and the outcome is kept, so after a failed load every later request gives a null pointer
 * without another try.
 */
#include "EngineModules.h"

#include "helper/plug_share_memory.h"
#include "plug_standard.h"

#include <QElapsedTimer>

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <thread>

namespace EngineModules {

namespace {

typedef int (*RegisterPlugFunc)(Plug::PlugModuleManage*);

// The handle is never closed, because the registered code lives in the library. The manager must
// exist before RegisterPlug is called with it.
bool load(const char* file)
{
    if (!Plug::PlugShareMemory_GLOBAL)
        Plug::CreateShareMemory("Plug5.0");
    void* handle = dlopen((std::string(VC_MODULE_DIR) + "/" + file).c_str(), RTLD_LAZY);
    if (!handle)
        return false;
    auto reg = reinterpret_cast<RegisterPlugFunc>(dlsym(handle, "RegisterPlug"));
    return reg && reg(Plug::PlugShareMemory_GLOBAL) >= 0;
}

} // namespace

ConverterPtr newConverter()
{
    static const bool loaded = load("libconvplug.so");
    return ConverterPtr(loaded ? static_cast<I_FfConverter*>(Plug::PlugCreeateInstance("FfConverter"))
                               : nullptr);
}

PreviewPtr newPreview()
{
    static const bool loaded = load("libprevplug.so");
    return PreviewPtr(loaded ? static_cast<I_FfPreview*>(Plug::PlugCreeateInstance("FfPreview")) : nullptr);
}

std::unique_ptr<FfPreviewContext> previewContext(FfPreviewEvent* event, const QByteArray& address, int width,
                                                 int height)
{
    auto c = std::make_unique<FfPreviewContext>();
    // Every field not set below stays zero, and so does the last byte of input.file: strncpy
    // leaves that byte alone, which ends an address too long to fit.
    memset(c.get(), 0, sizeof *c);
    c->event = event;
    c->renderOn = 1;
    c->frameWidth = width;
    c->frameHeight = height;
    CIInput& in = c->input;
    strncpy(in.file, address.constData(), sizeof in.file - 1);
    in.flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX;
    in.audioIdx = 1;
    in.subIdx = -1;
    in.mediaInfo.videoCount = 1;
    in.mediaInfo.width = 320;
    in.mediaInfo.height = 240;
    return c;
}

// The state is asked before the clock, so even a timeout of 0 polls once. Still running as the
// result means that the time ran out; the converter is not stopped.
int runToEnd(I_FfConverter* conv, int timeoutMs)
{
    QElapsedTimer t;
    t.start();
    int rc = FF_PROGRESS_RUNNING;
    while ((rc = conv->GetProgress(nullptr, nullptr)) == FF_PROGRESS_RUNNING && t.elapsed() < timeoutMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return rc;
}

} // namespace EngineModules
