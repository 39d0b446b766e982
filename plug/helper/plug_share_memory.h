#pragma once

namespace Plug {

class PlugModuleManage;

// The process-wide registry. The host and each module have their own copy of
// this pointer; a module's copy is set by RegisterPlug.
extern PlugModuleManage* PlugShareMemory_GLOBAL;

// Creates the registry when none exists; the name is kept for compatibility.
void CreateShareMemory(const char* name);

// Frees the registry and clears the pointer.
void FreeShareMemory();

} // namespace Plug
