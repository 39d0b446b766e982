#pragma once

namespace Plug {

class PlugModuleManage;

// The body of every module's RegisterPlug: 0 when this registry already
// registered the module or refuses the entry, else 1.
int RegisterModule(PlugModuleManage* registry, const char* name, void* create, void* destroy);

} // namespace Plug
