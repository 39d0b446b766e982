/*
 * Adds a module to the host's registry, then adopts that registry as the module's own; a refused
 * entry leaves the pointer unchanged.
 */
#include "plug_module_entry.h"

#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"

namespace Plug {

int RegisterModule(PlugModuleManage* registry, const char* name, void* create, void* destroy)
{
    if (!registry || registry == PlugShareMemory_GLOBAL)
        return 0;
    if (!registry->push(name, create, destroy))
        return 0;
    PlugShareMemory_GLOBAL = registry;
    return 1;
}

} // namespace Plug
