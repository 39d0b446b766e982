#include "plug_standard.h"

#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"

#include <cstring>

namespace Plug {

static const char kShareMemoryName[] = "Plug5.0";

I_Plug* PlugCreeateInstance(const char* name)
{
    if (!name || std::strlen(name) >= PLUG_NAME_SIZE)
        return nullptr;
    CreateShareMemory(kShareMemoryName);
    PlugModuleManage* registry = PlugShareMemory_GLOBAL;
    const int i = registry->find(name);
    if (i < 0)
        return nullptr;
    const PlugModuleEntry& e = registry->entry(i);
    void* object = nullptr;
    try {
        object = e.create ? e.create() : nullptr;
    } catch (...) {
        return nullptr;
    }
    if (!object)
        return nullptr;
    registry->addInstance(object, e.destroy);
    return static_cast<I_Plug*>(object);
}

void PlugDeleteInstance(void* object)
{
    CreateShareMemory(kShareMemoryName);
    PlugShareMemory_GLOBAL->Release(object);
}

} // namespace Plug

// Defined here, so each module and the host have their own copy that hands
// the object to their own registry pointer.
void I_Plug::Release()
{
    if (m_refCount-- == 1)
        Plug::PlugDeleteInstance(static_cast<void*>(this));
}
