/*
 * Runs the built launcher as a separate process and checks what it passes to main_entry and what
 * status it exits with. installBeside puts the launcher in a new folder, with the given library
 * beside it as libvidcore.so. Environment variables tell the fake library where to write its
 * arguments and what to return.
 */
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The launcher copied beside the given library, as in an installed tree.
QString installBeside(const QString& name, const QString& library)
{
    const QString dir = TestEnv::newDir(name);
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(QFile::copy(VC_LAUNCHER, dir + "/videoconverter"));
    if (!library.isEmpty()) {
        EXPECT_TRUE(QFile::copy(library, dir + "/libvidcore.so"));
    }
    return dir + "/videoconverter";
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

TEST(Launcher, HandsTheArgumentsWithoutQtsOwnToMainEntry)
{
    const QString launcher = installBeside("fake", VC_FAKE_VIDCORE);
    const QString args = TestEnv::runDir() + "/args.txt";
    const int rc = TestEnv::run(launcher, {"-style", "fusion", "-s", "--register"}, nullptr, 30000,
                                {"VC_FAKE_ARGS=" + args, "VC_FAKE_RESULT=0"});
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(readLines(args), QStringList({"-s", "--register"}));
}

TEST(Launcher, ExitsWithTheResultOfMainEntry)
{
    const QString launcher = installBeside("fake7", VC_FAKE_VIDCORE);
    EXPECT_EQ(TestEnv::run(launcher, {}, nullptr, 30000, {"VC_FAKE_RESULT=7"}), 7);
}

TEST(Launcher, FailsWithoutTheLibraryOrItsEntryPoint)
{
    // -1 as an exit status.
    EXPECT_EQ(TestEnv::run(installBeside("nolib", QString()), {}), 255);
    // An exit status keeps only the low eight bits, so -1 arrives as 255.
    EXPECT_EQ(TestEnv::run(installBeside("noentry", VC_NOENTRY_VIDCORE), {}), 255);
}
