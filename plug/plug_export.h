#pragma once

// Modules are built with hidden visibility; only their entry points are seen
// by the host, so a module never binds to the host's copy of a framework global.
#define PLUG_EXPORT extern "C" __attribute__((visibility("default")))
