#pragma once

#include <QByteArray>

namespace Plug {
class PlugModuleManage;
}

// Loads the engine modules of a folder into the registry and closes them at
// exit. libvidcore loads "myLib" beside itself while the library is being
// loaded (PlugLoader_Startup.cpp).
class PlugLoader
{
public:
    enum
    {
        MaxModules = 256
    };

    PlugLoader() = default;
    PlugLoader(const PlugLoader&) = delete;
    PlugLoader& operator=(const PlugLoader&) = delete;

    // Opens every regular "*.so" file of the folder (an 8-bit path, in name
    // order) and keeps those whose RegisterPlug accepts the registry.
    // Returns how many were kept.
    int load(const QByteArray& folder, Plug::PlugModuleManage* registry);

    // The exit step: frees the registry and closes the modules, last loaded
    // first. A module that still has live objects stays open, and so does the
    // registry, since those objects hand themselves back to it.
    void unload(Plug::PlugModuleManage*& registry);

    int count() const { return m_count; }
    void* handle(int i) const { return m_handles[i].handle; }

    // The folder the modules are loaded from: "myLib" beside libvidcore.
    static QByteArray moduleFolder();

    // Makes the process's registry and loads the modules of the folder into
    // it, closing them at exit; once per process, later calls do nothing.
    static void startProcessRegistry(const QByteArray& folder);

private:
    struct Module
    {
        void* handle;
        int firstEntry; // registry entries this module added: [firstEntry, endEntry)
        int endEntry;
    };

    bool hasLiveObjects(const Module& m, const Plug::PlugModuleManage* registry) const;

    Module m_handles[MaxModules] = {};
    int m_count = 0;
};
