/*
 * Exercises KernelPath::Of against a real directory tree of folders and symlinks, comparing each
 * result with the absolute path expected from the kernel's walk. The tree is built first, then the
 * process moves into it so that relative inputs have a known base, and a table of inputs is run. A
 * scope guard restores the working directory, which the whole process shares, even when an
 * assertion leaves the test early.
 */
#include "KernelPath.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string realOf(const std::string& path)
{
    // With a null buffer realpath allocates the result, so it is copied and then freed. A path
    // that cannot be resolved gives an empty string, and free accepts the null.
    char* real = realpath(path.c_str(), nullptr);
    const std::string s = real ? real : "";
    free(real);
    return s;
}

// Back to the folder the test started in, whatever it checked.
struct InFolder
{
    explicit InFolder(const std::string& folder)
    {
        // If getcwd fails, entered stays false and the destructor does not try to return to an
        // unknown folder.
        if (getcwd(before, sizeof before))
            entered = chdir(folder.c_str()) == 0;
    }
    ~InFolder()
    {
        if (entered && chdir(before) != 0)
            ADD_FAILURE() << "cannot go back to " << before;
    }
    char before[PATH_MAX] = {};
    bool entered = false;
};

} // namespace

// The path a file is written under is the one the kernel walks: ".." after a
// symlinked folder leads to the parent of the link's target.
TEST(KernelPath, ResolvesTheFolderAsTheKernelDoesAndKeepsTheName)
{
    const std::string dir = TestEnv::newDir("kernel-path").toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir + "/S")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir + "/T/inner")));
    // A relative link target is resolved from the folder holding the link, so S/link leads to
    // T/inner and S/link/.. is T, not S.
    ASSERT_EQ(symlink("../T/inner", (dir + "/S/link").c_str()), 0);
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(dir + "/T/x.mp4"), "the target's"));
    ASSERT_EQ(symlink("../T/x.mp4", (dir + "/S/final.mp4").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (dir + "/S/dangling.mp4").c_str()), 0);
    // The expected paths start from the resolved folder because the test directory may itself be
    // reached through a symlink.
    const std::string real = realOf(dir);
    ASSERT_FALSE(real.empty());

    const struct
    {
        const char* what;
        std::string path;
        std::string kernel;
    } cases[] = {
        {"'..' after a symlinked folder", dir + "/S/link/../x.mp4", real + "/T/x.mp4"},
        {"the same, relative", "S/link/../x.mp4", real + "/T/x.mp4"},
        {"'..' after a symlinked folder, twice", "S/link/../../S/y.mp4", real + "/S/y.mp4"},
        {"a relative name", "y.mp4", real + "/y.mp4"},
        {"'.' and '..' of plain folders", "./S/../y.mp4", real + "/y.mp4"},
        {"a doubled slash", "S//y.mp4", real + "/S/y.mp4"},
        {"a final symlink is not followed", "S/final.mp4", real + "/S/final.mp4"},
        {"nor is a dangling one", dir + "/S/dangling.mp4", real + "/S/dangling.mp4"},
        {"a folder that is not there stays as given", "S/link/../missing/y.mp4",
         dir + "/S/link/../missing/y.mp4"},
        {"a path ending in '..' is the folder", "S/link/..", real + "/T"},
        {"a path ending in '/' is the folder", "S/link/", real + "/T/inner"},
        {"a name in the root", "/y.mp4", "/y.mp4"},
        {"nothing", "", ""},
    };
    InFolder in(dir);
    ASSERT_TRUE(in.entered);
    // The message names the failing row, and EXPECT lets the remaining rows run.
    for (const auto& c : cases)
        EXPECT_EQ(KernelPath::Of(c.path), c.kernel) << c.what;
}
