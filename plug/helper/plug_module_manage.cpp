/*
 * Keeps a fixed table of module names with their create and delete functions, and a mutex-guarded
 * list pairing each live object with its delete function. Objects enter the list through
 * addInstance and leave it through Release, which looks up how to destroy them.
 */
#include "helper/plug_module_manage.h"

#include <cstring>

namespace Plug {

PlugModuleManage::PlugModuleManage()
{
    std::memset(m_modules, 0, sizeof(m_modules));
}

bool PlugModuleManage::push(const char* name, void* create, void* destroy)
{
    if (!name || !*name)
        return false;
    // Tested before the capacity check, so a known name succeeds even with all 256 slots taken.
    if (find(name) >= 0)
        return true;
    // A name of 31 characters still fits; 32 would leave strcpy no room for the terminator.
    if (std::strlen(name) >= PLUG_NAME_SIZE || m_count >= PLUG_MAX_MODULES)
        return false;
    PlugModuleEntry& e = m_modules[m_count];
    std::strcpy(e.name, name);
    e.create = reinterpret_cast<PlugCreateFunc>(create);
    e.destroy = reinterpret_cast<PlugDeleteFunc>(destroy);
    ++m_count;
    return true;
}

int PlugModuleManage::find(const char* name) const
{
    if (!name)
        return -1;
    for (int i = 0; i < m_count; ++i) {
        if (std::strncmp(m_modules[i].name, name, PLUG_NAME_SIZE) == 0)
            return i;
    }
    return -1;
}

void PlugModuleManage::addInstance(void* object, PlugDeleteFunc destroy)
{
    boost::mutex::scoped_lock lock(m_mutex);
    m_instances.push_back({object, destroy});
}

void PlugModuleManage::Release(void* instance)
{
    PlugDeleteFunc destroy = nullptr;
    {
        boost::mutex::scoped_lock lock(m_mutex);
        for (auto it = m_instances.begin(); it != m_instances.end(); ++it) {
            if (it->object == instance) {
                destroy = it->destroy;
                m_instances.erase(it);
                break;
            }
        }
    }
    // Still null when the object was not listed, so a second Release of the same pointer does
    // nothing.
    if (destroy)
        destroy(instance);
}

std::vector<PlugInstance> PlugModuleManage::liveInstances() const
{
    boost::mutex::scoped_lock lock(m_mutex);
    return m_instances;
}

} // namespace Plug
