#include "plug_export.h"
#include "plug_kernel.h"
#include "plug_module_entry.h"

#include <cstdio>
#include <cstdlib>

// A module for the loader tests. Its name comes from the build, and it
// writes its name to $VC_TESTPLUG_LOG when it is unloaded.

namespace {

class TestPlugObject : public I_Plug
{
public:
    virtual ~TestPlugObject() = default;
    bool InitInstance() override { return true; }
    int test() override { return 7; }
};

struct UnloadLog
{
    ~UnloadLog()
    {
        if (const char* path = std::getenv("VC_TESTPLUG_LOG")) {
            if (FILE* f = std::fopen(path, "a")) {
                std::fprintf(f, "%s\n", TESTPLUG_FILE);
                std::fclose(f);
            }
        }
    }
} unloadLog;

} // namespace

PLUG_EXPORT void* NewTestPlug()
{
    return static_cast<I_Plug*>(new TestPlugObject);
}

PLUG_EXPORT void DeleteTestPlug(void* object)
{
    delete static_cast<TestPlugObject*>(static_cast<I_Plug*>(object));
}

#if TESTPLUG_HAS_REGISTER
PLUG_EXPORT int RegisterPlug(Plug::PlugModuleManage* registry)
{
    return Plug::RegisterModule(registry, TESTPLUG_NAME, reinterpret_cast<void*>(&NewTestPlug),
                                reinterpret_cast<void*>(&DeleteTestPlug));
}
#endif
