#include "plug_kernel.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>

// Loads libvidcore the way the launcher does and creates one object of each
// engine module by name. Exits 0 when all three were created.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plug_smoke <path to libvidcore.so>\n");
        return 2;
    }
    QLibrary lib(QString::fromLocal8Bit(argv[1]));
    if (!lib.load()) {
        std::fprintf(stderr, "cannot load: %s\n", qPrintable(lib.errorString()));
        return 1;
    }
    typedef I_Plug* (*CreateFunc)(const char*);
    // Plug::PlugCreeateInstance(const char*)
    auto create = reinterpret_cast<CreateFunc>(lib.resolve("_ZN4Plug19PlugCreeateInstanceEPKc"));
    if (!create) {
        std::fprintf(stderr, "libvidcore exports no PlugCreeateInstance\n");
        return 1;
    }
    int failed = 0;
    for (const char* name : {"FfConverter", "FfPreview", "FfDVDInfo"}) {
        I_Plug* p = create(name);
        std::printf("%s %s\n", name, p ? "created" : "missing");
        if (p)
            p->Release();
        else
            ++failed;
    }
    return failed ? 1 : 0;
}
