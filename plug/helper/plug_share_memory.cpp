/*
 * Creates and frees the registry behind this binary's pointer; freeing drops the instance records
 * without calling their delete functions.
 */
#include "helper/plug_share_memory.h"

#include "helper/plug_module_manage.h"

namespace Plug {

PlugModuleManage* PlugShareMemory_GLOBAL = nullptr;

void CreateShareMemory(const char*)
{
    if (!PlugShareMemory_GLOBAL)
        PlugShareMemory_GLOBAL = new PlugModuleManage;
}

void FreeShareMemory()
{
    delete PlugShareMemory_GLOBAL;
    PlugShareMemory_GLOBAL = nullptr;
}

} // namespace Plug
