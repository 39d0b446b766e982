/*
 * Runs the CMake install step into a fresh prefix and checks that each resource file of the build
 * tree turns up there under the same relative path.
 */
#include "TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Paths are relative to the root, so sets taken from two different roots can be compared.
QSet<QString> filesUnder(const QString& root)
{
    QSet<QString> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(QDir(root).relativeFilePath(it.next()));
    return files;
}

} // namespace

// The build tree is the installed tree's twin: installing must carry every
// resource over to the same place.
TEST(Install, EveryResourceOfTheTreeIsInstalledAtTheSamePlace)
{
    const QString prefix = TestEnv::newDir("install");
    QString log;
    ASSERT_EQ(TestEnv::run(VC_CMAKE_COMMAND, {"--install", VC_BINARY_DIR, "--prefix", prefix}, &log, 120000),
              0)
        << log.toStdString();

    const QSet<QString> built = filesUnder(QString(VC_TREE_DIR) + "/Resources");
    // An empty set would let the loop below pass without comparing a single file.
    ASSERT_FALSE(built.isEmpty());
    const QSet<QString> installed = filesUnder(prefix + "/Resources");
    for (const QString& file : built)
        EXPECT_TRUE(installed.contains(file)) << file.toStdString();
    EXPECT_TRUE(QFileInfo(prefix + "/bin/splashscreen.xml").isFile());
}
