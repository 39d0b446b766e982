// Loads libmovenc from its own folder as the application does, by name at
// run time, and hands the command line to the library's diagnostic entry.
#include <cstdio>
#include <dlfcn.h>
#include <string>
#include <unistd.h>

namespace {

std::string ownFolder()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    const std::string exe(path, size_t(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string library = ownFolder() + "/libmovenc.so";
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fprintf(stderr, "vc-movenc: cannot load %s: %s\n", library.c_str(), dlerror());
        return 1;
    }
    typedef int (*EntryFunc)(int, char**);
    EntryFunc entry = reinterpret_cast<EntryFunc>(dlsym(handle, "main"));
    if (!entry) {
        fprintf(stderr, "vc-movenc: %s has no entry point\n", library.c_str());
        dlclose(handle);
        return 1;
    }
    // Never unloaded: tables FFmpeg makes once would look leaked after an unload.
    return entry(argc, argv);
}
