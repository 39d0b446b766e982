#include "SanitizerScreens.h"

#include <QApplication>
#include <QLibrary>

// The program holds no logic of its own: everything, the event loop
// included, lives in libvidcore, whose loading also registers the engine
// modules before main_entry runs.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    SanitizerBuild::cutOffscreenScreensAtExit();
    typedef int (*MainEntry)(int, char**);
    int result = -1;
    {
        QLibrary library(QCoreApplication::applicationDirPath() + "/libvidcore.so");
        if (library.load()) {
            if (auto entry = reinterpret_cast<MainEntry>(library.resolve("main_entry")))
                result = entry(argc, argv);
        }
    }
    return result;
}
