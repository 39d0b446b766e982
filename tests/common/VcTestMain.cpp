#include "TestEnv.h"

#include <QCoreApplication>
#ifdef VC_TEST_GUI
#include "SanitizerScreens.h"

#include <QApplication>
#endif
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test process gets its own home, so settings and caches never touch
// the user's and tests never see each other's.
static void isolateHome()
{
    const QString home = TestEnv::newDir("home");
    const QByteArray h = QFile::encodeName(home);
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (h + "/run").constData(), 1);
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

int main(int argc, char** argv)
{
    // Services that act on the machine (shutting it down) refuse under this.
    setenv("VC_TEST_ENVIRONMENT", "1", 1);
    // The program finds its disc reader beside itself; a test program is elsewhere.
    setenv("VC_DISC_READER", VC_BIN_DIR "/vc-discread", 0);
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifdef VC_TEST_GUI
    QApplication app(argc, argv);
    SanitizerBuild::cutOffscreenScreensAtExit();
#else
    QCoreApplication app(argc, argv);
#endif
    isolateHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
