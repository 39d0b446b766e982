#include "TcPartial.h"
#include "DiskFixtures.h"
#include "OtherUsers.h"
#include "RootOnly.h"
#include "TestEnv.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

TEST(TranscorePartialName, KeepsTheExtensionAndFitsTheLongestName)
{
    const std::string wide = [] {
        std::string s = "x";
        while (s.size() < 251)
            s += "\xc3\xa9";
        return s + ".mkv";
    }();
    const struct
    {
        const char* what;
        std::string target;
        std::string name; // empty: only its length and ends are checked
    } cases[] = {
        {"a short name", "out.mp4", ".out.mp4.partial-0123abcd.mp4"},
        {"no extension", "movie", ".movie.partial-0123abcd"},
        {"a hidden name", ".clip", "..clip.partial-0123abcd"},
        {"the longest name", std::string(251, 'n') + ".mp4", ""},
        {"the longest name of two-byte characters", wide, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = TcPartial::NameFor(c.target, "0123abcd", 255);
        if (!c.name.empty()) {
            EXPECT_EQ(name, c.name);
        }
        EXPECT_LE(name.size(), 255u);
        if (c.name.empty()) {
            EXPECT_GE(name.size(), 253u) << "the name was shortened more than a character beyond the need";
        }
        EXPECT_EQ(name.compare(0, 2, "." + c.target.substr(0, 1)), 0) << name;
        const std::string extension =
            c.target.find('.', 1) == std::string::npos ? "" : c.target.substr(c.target.rfind('.'));
        EXPECT_EQ(name.substr(name.size() - 17 - extension.size()), ".partial-0123abcd" + extension);
        EXPECT_EQ(QString::fromUtf8(name.c_str()).toUtf8().toStdString(), name) << "a character was cut";
        EXPECT_TRUE(TcPartial::IsPartialName(name, 255)) << name;
    }
}

TEST(TranscorePartialName, OnlyThePatternCountsAsPartial)
{
    const struct
    {
        std::string name;
        bool partial;
    } cases[] = {
        {".a.mp4.partial-0123abcd.mp4", true},
        {".movie.partial-ffffffff", true},
        {"..clip.partial-00000000", true},
        {"a.mp4.partial-0123abcd.mp4", false},
        {".partial-0123abcd.mp4", false},
        {".a.mp4.partial-0123ABCD.mp4", false},
        {".a.mp4.partial-0123abc.mp4", false},
        {".a.mp4.partial-0123abcde.mp4", false},
        {".a.mp4.partial-0123abcd.mp4.x", false},
        {".a.mp4.partial-0123abcd.mp4~", false},
        {".a.mp4.partial-0123abcd.mkv", false},
        {".a.mp4.partial-0123abcdmp4", false},
        {".a.mp4.partial-0123abcd", false},
        {".movie.partial-0123abcd.mp4", false},
        {"movie.mp4", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcPartial::IsPartialName(c.name, 255), c.partial) << c.name;
}

namespace {

std::string folderFor(const char* name)
{
    return TestEnv::newDir(name).toStdString();
}

std::string contents(const std::string& path)
{
    return TestEnv::readFile(QString::fromStdString(path)).toStdString();
}

// As the ffmpeg program writes it: through the descriptor the run holds.
bool put(int fd, const std::string& bytes)
{
    const int out = open(("/dev/fd/" + std::to_string(fd)).c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const bool written =
        out >= 0 && write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return close(out) == 0 && written;
}

} // namespace

// The file the run holds takes the output's name only while its own name
// still leads to it; whatever took that name stays, and nothing appears
// under the output's.
TEST(TranscorePartialFile, TakesTheNameOnlyWhileItsOwnNameLeadsToIt)
{
    const std::string folder = folderFor("partial-swapped");
    const std::string target = folder + "/out.mp4";
    const std::string victim = folder + "/victim";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(victim), "victim"));
    const struct
    {
        const char* what;
        std::function<bool(const std::string& partial)> swap;
    } cases[] = {
        {"a link",
         [&](const std::string& p) {
             return unlink(p.c_str()) == 0 && symlink(victim.c_str(), p.c_str()) == 0;
         }},
        {"another file",
         [&](const std::string& p) {
             return unlink(p.c_str()) == 0 && TestEnv::writeFile(QString::fromStdString(p), "other");
         }},
        {"nothing", [&](const std::string& p) { return unlink(p.c_str()) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TcPartial partial;
        std::string error;
        ASSERT_TRUE(TcPartial::Reserve(target, &partial, &error)) << error;
        ASSERT_TRUE(put(partial.fd(), "video"));
        ASSERT_TRUE(c.swap(partial.path()));
        EXPECT_FALSE(partial.stillNamed());
        EXPECT_FALSE(partial.install(OutputName::Of(target), target, &error));
        EXPECT_EQ(error, "another file took the place of the unfinished output \"" + target + "\"");
        partial.discard();
        EXPECT_EQ(access(target.c_str(), F_OK), -1);
        EXPECT_EQ(contents(victim), "victim");
        unlink(partial.path().c_str());
    }
}

// An existing file is replaced by a rename alone, never written into: a
// file of two names is split from its other name, which keeps the old
// content; the new file has the old one's mode and no mark.
TEST(TranscorePartialFile, ReplacesAFileByARenameAloneKeepingItsMode)
{
    const std::string folder = folderFor("partial-install");
    const std::string target = folder + "/out.mp4";
    const std::string second = folder + "/second.mp4";
    const std::string old = "an old and longer content";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(target), QByteArray::fromStdString(old)));
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(link(target.c_str(), second.c_str()), 0);
    for (const char* bytes : {"video", "new video"}) {
        SCOPED_TRACE(bytes);
        struct stat before;
        ASSERT_EQ(stat(target.c_str(), &before), 0);
        TcPartial partial;
        std::string error;
        ASSERT_TRUE(TcPartial::Reserve(target, &partial, &error)) << error;
        ASSERT_TRUE(put(partial.fd(), bytes));
        ASSERT_TRUE(partial.install(OutputName::Of(target), target, &error)) << error;
        EXPECT_EQ(contents(target), bytes);
        char mark[256];
        EXPECT_LT(getxattr(target.c_str(), "user.transcore.partial", mark, sizeof mark), 0);
        struct stat after;
        ASSERT_EQ(stat(target.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "the old file was written into";
        EXPECT_EQ(after.st_nlink, 1u);
        EXPECT_EQ(after.st_mode & 0777, 0640u);
        EXPECT_EQ(contents(second), old) << "the other name lost the old content";
    }
    QStringList left = QDir(QString::fromStdString(folder))
                           .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, QStringList({"out.mp4", "second.mp4"}));
}

// The folder renamed while the program wrote: the run fails and its file
// goes from wherever the folder went.
TEST(TranscorePartialFile, GoesFromAFolderThatWasMoved)
{
    const std::string base = folderFor("partial-moved");
    const std::string folder = base + "/out";
    const std::string moved = base + "/moved";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    TcPartial partial;
    std::string error;
    ASSERT_TRUE(TcPartial::Reserve(folder + "/out.mp4", &partial, &error)) << error;
    ASSERT_EQ(rename(folder.c_str(), moved.c_str()), 0);
    EXPECT_FALSE(partial.install(OutputName::Of(folder + "/out.mp4"), folder + "/out.mp4", &error));
    EXPECT_EQ(error, "the output \"" + folder + "/out.mp4\" or its folder changed during the conversion");
    partial.discard();
    EXPECT_EQ(
        QDir(QString::fromStdString(moved)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList());
}

// A disk left too full for a second copy of the output: the replacement
// takes no room beyond the new file, which took its room as it was written.
// A file of two names and another user's file get the new content under the
// output's name, and the other name keeps the old; another user's file
// keeps its owner where root replaces it. On tmpfs, and on ext4.
TEST(TranscorePartialFile, AReplacementOnAFullDiskTakesNoMoreRoom)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system and giving files to another user need root";
    const std::string old = "twenty-four bytes of old";
    const std::string video(280 * 1024, 'v');
    const uid_t otherUser = 4242;
    for (const bool ext4 : {false, true}) {
        SCOPED_TRACE(ext4 ? "ext4" : "tmpfs");
        const QString base =
            QString::fromStdString(folderFor(ext4 ? "partial-no-room-ext4" : "partial-no-room"));
        std::unique_ptr<DiskFixtures::SmallDisk> tmpfs;
        std::unique_ptr<DiskFixtures::Ext4Disk> image;
        if (ext4) {
            if (access("/dev/loop-control", W_OK) != 0)
                VC_CANNOT_RUN_HERE("no loop devices here for an ext4 image");
            image.reset(new DiskFixtures::Ext4Disk(base, 2 * 1024 * 1024));
            if (!image->mounted())
                VC_CANNOT_RUN_HERE("an ext4 image cannot be mounted here: " << image->error().toStdString());
        } else {
            tmpfs.reset(new DiskFixtures::SmallDisk(base, 1024 * 1024));
            if (!tmpfs->mounted())
                VC_CANNOT_RUN_HERE("a small tmpfs cannot be mounted here");
        }
        for (const bool another : {false, true}) {
            SCOPED_TRACE(another ? "another user's" : "of two names");
            const std::string folder = base.toStdString() + (another ? "/other" : "/linked");
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            const std::string target = folder + "/out.mp4";
            const std::string second = folder + "/second.mp4";
            ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(target), QByteArray::fromStdString(old)));
            ASSERT_EQ(chmod(target.c_str(), 0604), 0);
            if (another)
                ASSERT_EQ(chown(target.c_str(), otherUser, otherUser), 0);
            ASSERT_EQ(link(target.c_str(), second.c_str()), 0);
            TcPartial partial;
            std::string error;
            ASSERT_TRUE(TcPartial::Reserve(target, &partial, &error)) << error;
            ASSERT_TRUE(put(partial.fd(), video));
            QString full;
            ASSERT_TRUE(DiskFixtures::fillAllBut(QString::fromStdString(folder), 64 * 1024, &full))
                << full.toStdString();
            EXPECT_TRUE(partial.install(OutputName::Of(target), target, &error)) << error;
            partial.discard();
            struct stat after;
            ASSERT_EQ(stat(target.c_str(), &after), 0);
            EXPECT_TRUE(contents(target) == video) << "the output is not the new file";
            EXPECT_EQ(after.st_uid, another ? otherUser : 0u);
            EXPECT_EQ(after.st_mode & 0777, 0604u);
            EXPECT_EQ(after.st_nlink, 1u);
            EXPECT_TRUE(contents(second) == old) << "the old file was written over";
            ASSERT_EQ(unlink((folder + "/filler").c_str()), 0);
            EXPECT_EQ(QDir(QString::fromStdString(folder))
                          .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                      QStringList({"out.mp4", "second.mp4"}));
        }
    }
}

// Another user who may write the folder (group-writable, not sticky)
// exchanges the hidden name with a link of theirs, again and again, while
// the runner replaces a file there: after each replace the output's name
// leads to the whole new file and the replace says it is done, or to the
// old file, whole, and the replace says another file took the hidden
// name's place; never to the link. Runs until the exchanges met the
// replace many times and some replaces went through.
TEST(TranscorePartialFile, AnExchangedHiddenNameNeverCostsTheOldFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's exchanges need another user's id: only root has one here";
    QTemporaryDir holder(QDir::tempPath() + "/partial-race-XXXXXX");
    ASSERT_TRUE(holder.isValid());
    ASSERT_EQ(chmod(QFile::encodeName(holder.path()).constData(), 0755), 0);
    const std::string base = holder.path().toStdString();
    const std::string folder = base + "/shared";
    const std::string victim = base + "/profile";
    const uid_t other = OtherUsers::unusedId(63000);
    ASSERT_EQ(mkdir(folder.c_str(), 0770), 0);
    ASSERT_EQ(chown(folder.c_str(), 0, other), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0770), 0);
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(victim), "the runner's profile\n"));
    const std::string out = folder + "/out.mp4";
    const std::string swapped = "another file took the place of the unfinished output \"" + out + "\"";
    OtherUsers::NameExchanger exchanger(other, folder, victim);
    ASSERT_TRUE(exchanger.started());
    ASSERT_TRUE(
        TestEnv::waitFor([&] { return access((folder + "/bait").c_str(), F_OK) == 0 || errno != ENOENT; }));
    int met = 0, raced = 0, replaced = 0;
    for (int run = 0; run < 5000 && (raced < 10 || replaced < 5); ++run) {
        SCOPED_TRACE(run);
        const std::string old = "the old file " + std::to_string(run);
        const std::string video = "the new video " + std::to_string(run);
        ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(out), QByteArray::fromStdString(old)));
        const OutputName judged = OutputName::Of(out);
        TcPartial partial;
        std::string error;
        ASSERT_TRUE(TcPartial::Reserve(out, &partial, &error)) << error;
        ASSERT_TRUE(put(partial.fd(), video));
        // The replace starts once the other user's exchanges reached the
        // file: each moves it, which changes its inode.
        struct stat written;
        ASSERT_EQ(fstat(partial.fd(), &written), 0);
        ASSERT_TRUE(TestEnv::waitFor([&] {
            struct stat now;
            return fstat(partial.fd(), &now) == 0 && (now.st_ctim.tv_sec != written.st_ctim.tv_sec ||
                                                      now.st_ctim.tv_nsec != written.st_ctim.tv_nsec);
        }));
        const bool done = partial.install(judged, out, &error);
        struct stat st;
        ASSERT_EQ(lstat(out.c_str(), &st), 0);
        ASSERT_TRUE(S_ISREG(st.st_mode))
            << "the other user's link took the output's name; the replace said: " << (done ? "done" : error);
        if (done) {
            ++replaced;
            EXPECT_EQ(contents(out), video);
        } else {
            ++met;
            raced += error == swapped + "; the output is left as it was";
            EXPECT_EQ(contents(out), old) << error;
            EXPECT_TRUE(error == swapped || error == swapped + "; the output is left as it was") << error;
        }
        partial.discard();
        // Whatever the exchanges left under the hidden names and the bait
        // goes, and the bait is a link again, before the next run.
        for (const QString& left :
             QDir(QString::fromStdString(folder))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (left != "out.mp4")
                unlink((folder + "/" + left.toStdString()).c_str());
        }
        ASSERT_EQ(symlink(victim.c_str(), (folder + "/bait").c_str()), 0);
        ASSERT_EQ(lchown((folder + "/bait").c_str(), other, other), 0);
    }
    EXPECT_GE(raced, 10) << "the exchanges seldom met the replace itself";
    EXPECT_GE(replaced, 5) << "no replace went through";
    EXPECT_EQ(contents(victim), "the runner's profile\n");
    RecordProperty("met", met);
    RecordProperty("replaced", replaced);
}
