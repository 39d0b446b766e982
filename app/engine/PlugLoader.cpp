/*
 * Fills a registry with the modules of a folder and takes it down again at exit. Startup sets the
 * character type, creates the global registry, registers the exit step and then loads. Loading
 * notes which registry entries came from which module, and unloading compares those entries with
 * the live objects to decide what may be closed. The startup order matters, because the modules
 * register into the global registry and the exit step reads it.
 */
#include "PlugLoader.h"

#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <langinfo.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

typedef int (*RegisterPlugFunc)(Plug::PlugModuleManage*);

const char kShareMemoryName[] = "Plug5.0";

bool hasSoSuffix(const char* name)
{
    const size_t n = std::strlen(name);
    return n > 3 && std::strcmp(name + n - 3, ".so") == 0;
}

// Later multibyte conversions expect UTF-8. Only the character type is set,
// and only to the locale every machine has; numbers keep their '.'.
void ensureUtf8CharacterType()
{
    const char* codeset = nl_langinfo(CODESET);
    if (codeset && std::strcmp(codeset, "UTF-8") == 0)
        return;
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

} // namespace

int PlugLoader::load(const QByteArray& folder, Plug::PlugModuleManage* registry)
{
    if (!registry || folder.isEmpty())
        return 0;

    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.constData())) {
        while (dirent* e = readdir(dir)) {
            // The dot test also drops "." and "..", along with hidden files.
            if (e->d_name[0] != '.' && hasSoSuffix(e->d_name))
                names.emplace_back(e->d_name);
        }
        closedir(dir);
    }
    // A fixed order, so that the first of two modules with one name is known.
    std::sort(names.begin(), names.end());

    std::string base(folder.constData(), folder.size());
    if (base.back() != '/')
        base += '/';

    int kept = 0;
    for (const std::string& name : names) {
        // The limit counts the modules kept by earlier calls too, since they share one array.
        if (m_count >= MaxModules)
            break;
        const std::string path = base + name;
        struct stat st;
        // lstat does not follow links, so a symbolic link to a module is skipped.
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        void* handle = dlopen(path.c_str(), RTLD_LAZY);
        if (!handle)
            continue;
        auto registerPlug = reinterpret_cast<RegisterPlugFunc>(dlsym(handle, "RegisterPlug"));
        // The counts before and after registration bound the module's entries: growing from 4 to 6
        // gives the range [4, 6), entries 4 and 5.
        const int before = registry->count();
        int accepted = 0;
        // A module that throws while registering is treated like one that refuses.
        try {
            accepted = registerPlug ? registerPlug(registry) : 0;
        } catch (...) {
            accepted = 0;
        }
        if (!accepted) {
            dlclose(handle);
            continue;
        }
        m_handles[m_count++] = {handle, before, registry->count()};
        ++kept;
    }
    return kept;
}

bool PlugLoader::hasLiveObjects(const Module& m, const Plug::PlugModuleManage* registry) const
{
    // An object belongs to the module when its destroy function is the one of an entry in the
    // module's range.
    for (const Plug::PlugInstance& live : registry->liveInstances()) {
        for (int i = m.firstEntry; i < m.endEntry; ++i) {
            if (registry->entry(i).destroy == live.destroy)
                return true;
        }
    }
    return false;
}

void PlugLoader::unload(Plug::PlugModuleManage*& registry)
{
    bool keepRegistry = false;
    for (int i = m_count - 1; i >= 0; --i) {
        // With a null registry there is nothing to compare, so the modules are closed without this
        // test.
        if (registry && hasLiveObjects(m_handles[i], registry)) {
            keepRegistry = true;
            continue;
        }
        dlclose(m_handles[i].handle);
        m_handles[i].handle = nullptr;
    }
    m_count = 0;
    if (!keepRegistry) {
        delete registry;
        registry = nullptr;
    }
}

QByteArray PlugLoader::moduleFolder()
{
    Dl_info info;
    // Looking up the address of a function in this library gives the path of the library itself,
    // not of the program that loaded it.
    if (!dladdr(reinterpret_cast<void*>(&PlugLoader::moduleFolder), &info) || !info.dli_fname)
        return QByteArray();
    QByteArray path(info.dli_fname);
    const int slash = path.lastIndexOf('/');
    path = slash >= 0 ? path.left(slash) : QByteArray(".");
    return path + "/myLib/";
}

namespace {

// Also serves as the mark that startup has run.
PlugLoader* loaderAtExit = nullptr;

void unloadAtExit()
{
    if (loaderAtExit)
        loaderAtExit->unload(Plug::PlugShareMemory_GLOBAL);
}

} // namespace

void PlugLoader::startProcessRegistry(const QByteArray& folder)
{
    static PlugLoader loader;
    if (loaderAtExit)
        return;
    ensureUtf8CharacterType();
    Plug::CreateShareMemory(kShareMemoryName);
    loaderAtExit = &loader;
    // Registered before the modules load: atexit runs in reverse order, so functions that modules
    // register while loading run ahead of this one.
    std::atexit(unloadAtExit);
    loader.load(folder, Plug::PlugShareMemory_GLOBAL);
}
