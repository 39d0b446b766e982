#pragma once

#include "movenc.h"

#include <string>

// libmovenc, loaded once with dlopen and looked up by plain names, as the
// application does.
namespace MovencLibrary {

void* symbol(const char* name);

template <typename F> F resolve(const char* name)
{
    return reinterpret_cast<F>(symbol(name));
}

} // namespace MovencLibrary

// The library's function of that name, e.g. MOVENC(MvCreater_Create)("x.mov").
#define MOVENC(name) (MovencLibrary::resolve<decltype(&name)>(#name))
