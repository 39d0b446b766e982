/*
 * Starts the framework tests under a QApplication with a private home directory and the built
 * resources, all set up before the first test runs.
 */
#include "TestEnv.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>

// The same isolated home as the common test main, under a QApplication.
static void isolateHome()
{
    const QString home = TestEnv::newDir("home");
    const QByteArray h = QFile::encodeName(home);
    setenv("HOME", h.constData(), 1);
    setenv("XDG_CONFIG_HOME", (h + "/.config").constData(), 1);
    setenv("XDG_DATA_HOME", (h + "/.local/share").constData(), 1);
    setenv("XDG_CACHE_HOME", (h + "/.cache").constData(), 1);
    // Qt expects the runtime directory to be open to its owner alone, hence the permissions set
    // below.
    setenv("XDG_RUNTIME_DIR", (h + "/run").constData(), 1);
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run",
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

int main(int argc, char** argv)
{
    // A platform chosen by the caller wins; the button picture test relies on this to run its
    // child under xcb.
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    isolateHome();
    // The built installation tree, with the Default skin.
    uxSrcMgr::setResourcesPathOverride(QStringLiteral(VC_TREE_DIR "/Resources"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
