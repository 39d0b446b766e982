#pragma once

#include "plug_kernel.h"

namespace Plug {

// Creates an engine object by module name through the registry; null when no
// module of that name is registered, the name is too long, or creation throws.
// The caller owns the one reference the object starts with.
I_Plug* PlugCreeateInstance(const char* name);

// Hands an object whose last reference went back to its module.
void PlugDeleteInstance(void* object);

} // namespace Plug
