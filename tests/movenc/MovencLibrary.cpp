/*
 * Loads libmovenc at the first lookup and keeps the handle for later ones.
 */
#include "MovencLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace MovencLibrary {

void* symbol(const char* name)
{
    static void* handle = dlopen(MOVENC_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        ADD_FAILURE() << "cannot load " << MOVENC_LIBRARY << ": " << dlerror();
        // Callers cast and call the result unchecked, so null must not reach them.
        abort();
    }
    void* f = dlsym(handle, name);
    if (!f) {
        ADD_FAILURE() << "libmovenc has no " << name;
        abort();
    }
    return f;
}

} // namespace MovencLibrary
