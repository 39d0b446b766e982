#pragma once

#include <boost/thread/mutex.hpp>
#include <vector>

namespace Plug {

typedef void* (*PlugCreateFunc)();
typedef void (*PlugDeleteFunc)(void*);

enum
{
    PLUG_MAX_MODULES = 256,
    PLUG_NAME_SIZE = 32
};

struct PlugModuleEntry
{
    char name[PLUG_NAME_SIZE];
    PlugCreateFunc create;
    PlugDeleteFunc destroy;
};

struct PlugInstance
{
    void* object;
    PlugDeleteFunc destroy;
};

// The registry of modules and of the engine objects created through it.
// The host and every module operate on the one object with their own code.
class PlugModuleManage
{
public:
    PlugModuleManage();
    PlugModuleManage(const PlugModuleManage&) = delete;
    PlugModuleManage& operator=(const PlugModuleManage&) = delete;

    // Adds a module. A name already present leaves the registry unchanged and
    // still counts as success; an empty or over-long name, or a full table,
    // is refused.
    bool push(const char* name, void* create, void* destroy);

    // Index of the first entry with this exact name, or -1.
    int find(const char* name) const;

    int count() const { return m_count; }
    const PlugModuleEntry& entry(int i) const { return m_modules[i]; }

    void addInstance(void* object, PlugDeleteFunc destroy);

    // Forgets the object and calls its module's delete function after the
    // lock is released, so a slow delete never blocks other creations.
    void Release(void* instance);

    std::vector<PlugInstance> liveInstances() const;

private:
    PlugModuleEntry m_modules[PLUG_MAX_MODULES];
    int m_count = 0;
    mutable boost::mutex m_mutex;
    std::vector<PlugInstance> m_instances;
};

} // namespace Plug
