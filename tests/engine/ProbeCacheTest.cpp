/*
 * Exercises a process-wide cache of probe results by watching clips with inotify and reading how
 * many open events a probe leaves behind. The fixture empties the cache and makes a new directory,
 * so a test knows which probe is the first to touch a file. Results come straight from the cache,
 * through the application's file_info or through the engine's TcProbe, and a probe served from
 * memory shows as a missing open. Reading the counter also empties it, so takes and probes must
 * stay in the order written.
 */
#include "FfxProbeCache.h"
#include "MediaFixtures.h"
#include "TcProbe.h"
#include "TestEnv.h"
#include "playcore.h"

#include <QFile>
#include <gtest/gtest.h>

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Width is the one property that varies between clips, so it serves as the mark that tells one
// version of a file from another. A failed encode is recorded with EXPECT, because ASSERT cannot
// be used in a function that returns a value, and the path is returned regardless.
std::string clip(const QString& dir, const QString& name, int width = 320)
{
    MediaFixtures::Clip c;
    c.seconds = 1;
    c.width = width;
    c.height = 240;
    const QString path = dir + "/" + name;
    EXPECT_TRUE(MediaFixtures::makeClip(path, c)) << name.toStdString();
    return path.toStdString();
}

// Takes the first video stream. The -1 for a file without one matches no width that the tests
// expect.
int videoWidth(const FfxProbeFacts& facts)
{
    for (const FfxStreamFacts& s : facts.streams) {
        if (s.type == AVMEDIA_TYPE_VIDEO)
            return s.width;
    }
    return -1;
}

// Opens of one file by anyone, as the kernel sees them.
class OpenCount
{
public:
    // The file must exist already, since the watch attaches to its inode and not to its name.
    // Non-blocking mode lets take() end on an empty queue, where a plain read would wait for the
    // next event.
    explicit OpenCount(const std::string& path) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(inotify_add_watch(m_fd, path.c_str(), IN_OPEN), 0) << path;
    }
    ~OpenCount() { close(m_fd); }
    // Drains the queue, so the result covers only the events since the previous take, or since
    // construction.
    int take()
    {
        // The kernel fills this with inotify_event records that are read in place, hence the
        // alignment.
        alignas(inotify_event) char buffer[4096];
        int n = 0;
        ssize_t got;
        while ((got = read(m_fd, buffer, sizeof buffer)) > 0) {
            // Records vary in length: a fixed header followed by len bytes of name. Stepping by
            // the header alone would go astray whenever a name is present.
            for (char* p = buffer; p < buffer + got;
                 p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
                n += (reinterpret_cast<inotify_event*>(p)->mask & IN_OPEN) ? 1 : 0;
        }
        return n;
    }

private:
    int m_fd;
};

bool copyOver(const std::string& from, const std::string& to)
{
    QFile in(QString::fromStdString(from));
    QFile out(QString::fromStdString(to));
    // Truncated and written in place: the same inode with new contents.
    return in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           out.write(in.readAll()) == in.size();
}

bool moveTimeOn(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0)
        return false;
    // utimensat sets both times, so the access time is handed back as it was. Contents and size
    // stay the same, and only the modification time moves, by five whole seconds that even a
    // coarse file system records.
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += 5;
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

class ProbeCache : public testing::Test
{
protected:
    void SetUp() override
    {
        // The cache outlives a single test, so results left by an earlier one are dropped first.
        FfxProbeCache::Forget();
        dir = TestEnv::newDir("probe-cache");
    }
    QString dir;
};

} // namespace

TEST_F(ProbeCache, ASecondProbeOfAnUnchangedFileIsServedFromTheFirst)
{
    const std::string path = clip(dir, "a.mp4");
    OpenCount opens(path);
    int rc = 0;
    const auto first = FfxProbeCache::Probe(path, &rc);
    ASSERT_TRUE(first) << rc;
    // This take also clears the count, so the next one covers only the repeated cache probe and
    // the engine's probe.
    EXPECT_EQ(opens.take(), 1);
    EXPECT_EQ(videoWidth(*first), 320);
    EXPECT_NEAR(first->duration, 1.0, 0.1);

    EXPECT_EQ(FfxProbeCache::Probe(path, &rc), first);
    TcFileInfo info;
    std::string error;
    ASSERT_TRUE(TcProbe::Probe(path, &info, &error)) << error;
    // The engine opens the file once, to hold it; a probe through what it
    // holds would open it again.
    EXPECT_EQ(opens.take(), 1) << "the engine's probe read the file again";
    // Has to stop the test on failure, because the lines below index both streams.
    ASSERT_EQ(info.streams.size(), 2u);
    EXPECT_EQ(info.streams[0].type, 'v');
    EXPECT_EQ(info.streams[0].codec, "mpeg4");
    EXPECT_EQ(info.streams[0].width, 320);
    EXPECT_EQ(info.streams[1].type, 'a');
    EXPECT_DOUBLE_EQ(info.duration, first->duration);
}

// Fills the cache from the application's side first, then lets the engine open the same file, the
// order in which a user adds a file and converts it.
TEST_F(ProbeCache, TheApplicationsProbeServesTheEngine)
{
    const std::string path = clip(dir, "added.mp4");
    auto added = std::make_unique<AVFileMediaInfo>();
    OpenCount opens(path);
    ASSERT_EQ(file_info(("ufile:" + path).c_str(), added.get(), nullptr), 0);
    EXPECT_EQ(opens.take(), 1);
    TcInputSource source;
    TcFileInfo info;
    std::string error;
    ASSERT_TRUE(TcProbe::Open("ufile:" + path, &source, &info, &error)) << error;
    EXPECT_EQ(opens.take(), 1) << "more than the one open that holds the file";
    ASSERT_FALSE(info.streams.empty());
    EXPECT_EQ(info.streams[0].width, added->width);
    EXPECT_EQ(info.streams[0].height, added->height);
    EXPECT_DOUBLE_EQ(info.duration, added->duration);
}

// The cases separate three signs of change: new contents in the same inode, a new inode under the
// same name, and a new modification time alone. In the last the width stays 320, so only the open
// count shows that a second probe took place.
TEST_F(ProbeCache, AChangedFileIsProbedAgain)
{
    const std::string smaller = clip(dir, "smaller.mp4", 160);
    struct Case
    {
        const char* what;
        std::function<bool(const std::string&)> change;
        int width; // of the file after the change
    };
    const std::vector<Case> cases = {
        {"rewritten in place", [&](const std::string& p) { return copyOver(smaller, p); }, 160},
        {"replaced by another file",
         [&](const std::string& p) {
             // Written beside the target, so the rename stays on one file system and swaps the
             // name to another inode in a single step.
             const std::string other = p + ".new";
             return copyOver(smaller, other) && rename(other.c_str(), p.c_str()) == 0;
         },
         160},
        {"touched", moveTimeOn, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file of its own for each case keeps one case from being answered by another's entry.
        const std::string path = clip(dir, QString("changed-%1.mp4").arg(c.what), 320);
        int rc = 0;
        const auto before = FfxProbeCache::Probe(path, &rc);
        ASSERT_TRUE(before);
        ASSERT_EQ(videoWidth(*before), 320);
        ASSERT_TRUE(c.change(path));
        // Created only after the change: copyOver's own open would otherwise be counted, and after
        // a rename the watch would still sit on the old inode.
        OpenCount opens(path);
        const auto after = FfxProbeCache::Probe(path, &rc);
        ASSERT_TRUE(after);
        EXPECT_EQ(opens.take(), 1);
        EXPECT_EQ(videoWidth(*after), c.width);
        EXPECT_EQ(FfxProbeCache::Probe(path, &rc), after) << "the new version is remembered";
    }
}

// One path is missing, then junk, then a good clip. If either failure were remembered, a later
// step would get it back.
TEST_F(ProbeCache, AFileThatCannotBeReadIsNotRemembered)
{
    const std::string path = (dir + "/late.mp4").toStdString();
    int rc = 0;
    EXPECT_FALSE(FfxProbeCache::Probe(path, &rc));
    EXPECT_EQ(rc, AVERROR(ENOENT));

    QFile junk(QString::fromStdString(path));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    // Flushes QFile's buffer, without which the probe might find an empty file.
    junk.close();
    // Cleared so that the ENOENT from the first probe cannot satisfy the check for a negative
    // code.
    rc = 0;
    EXPECT_FALSE(FfxProbeCache::Probe(path, &rc));
    EXPECT_LT(rc, 0);

    ASSERT_TRUE(copyOver(clip(dir, "good.mp4"), path));
    const auto facts = FfxProbeCache::Probe(path, &rc);
    ASSERT_TRUE(facts) << rc;
    EXPECT_EQ(videoWidth(*facts), 320);
}

TEST_F(ProbeCache, ThreadsProbingTogetherAgree)
{
    const std::vector<std::string> paths = {clip(dir, "t1.mp4", 320), clip(dir, "t2.mp4", 160)};
    OpenCount first(paths[0]), second(paths[1]);
    const int threads = 8;
    // Sized before the threads start. A thread appends only to its own element, so no lock is
    // needed.
    std::vector<std::vector<int>> widths(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is copied because the loop goes on changing it; the rest is borrowed
        // and outlives the joins below.
        workers.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (const std::string& p : paths) {
                    int rc = 0;
                    const auto f = FfxProbeCache::Probe(p, &rc);
                    // A failed probe records its error code in place of a width, which keeps the
                    // count at 20 rounds times 2 files and shows up as a mismatch.
                    widths[t].push_back(f ? videoWidth(*f) : rc);
                }
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    for (const std::vector<int>& w : widths) {
        ASSERT_EQ(w.size(), 40u);
        // Follows the order of paths: even entries come from the 320 wide clip, odd ones from the
        // 160 wide clip.
        for (size_t i = 0; i < w.size(); ++i)
            EXPECT_EQ(w[i], i % 2 ? 160 : 320);
    }
    // Threads that start together may each probe once; none probes twice.
    for (OpenCount* opens : {&first, &second}) {
        const int n = opens->take();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, threads);
    }
}
