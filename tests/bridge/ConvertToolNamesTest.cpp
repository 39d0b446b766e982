#include "MediaFixtures.h"
#include "SanitizerBuild.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// Runs the tool with arguments given as bytes, which QProcess would turn into
// text and back, in the working folder cwd. Returns its exit code, -1 when it
// did not end normally.
int runToolWithBytes(const std::vector<QByteArray>& args, const QByteArray& cwd, QString* output)
{
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return -1;
    std::vector<QByteArray> all = {QByteArray(VC_CONVERT_TOOL)};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (QByteArray& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.constData());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    QByteArray said;
    char buffer[4096];
    for (ssize_t n; rc == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0)
            said.append(buffer, static_cast<int>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    *output = QString::fromUtf8(said);
    const bool normal = WIFEXITED(status);
    if (SanitizerBuild::isFinding(normal, normal ? WEXITSTATUS(status) : 0))
        ADD_FAILURE() << "vc-convert ended on a sanitizer finding:\n" << said.toStdString();
    return normal ? WEXITSTATUS(status) : -1;
}

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

bool smallClip(const QString& path, int width)
{
    MediaFixtures::Clip c;
    c.seconds = 1;
    c.width = width;
    c.height = 48;
    return MediaFixtures::makeClip(path, c);
}

} // namespace

// A profile's extra options reach the encoder's own option string, which
// x264 and x265 read with their own spelling; none of them may make the
// encoder write or read a file, in the working folder or anywhere.
TEST(ConvertTool, EncoderOptionsThatNameAFileWriteNothing)
{
    const QString dir = TestEnv::newDir("convert-tool-encoder-files");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(smallClip(clip, 64));
    const QString secret = dir + "/secret.txt";
    ASSERT_TRUE(TestEnv::writeFile(secret, "root:$y$j9T$private-first-line:19000:0:99999:7:::\n"));
    struct Case
    {
        const char* vcodec;
        QString extra;
        const char* reason;
    };
    const Case cases[] = {
        {"libx264", "-x264-params dump_yuv=.bashrc", "\"dump_yuv\", which x264 reads as \"dump-yuv\""},
        {"libx264", "-x264opts dump_yuv=opts.yuv", "\"dump_yuv\", which x264 reads as \"dump-yuv\""},
        {"libx265", "-x265-params --csv=x265.csv", "\"--csv\", which x265 reads as \"csv\""},
        {"mpeg4", "-fpre " + secret, "may not name a preset file"},
        {"mpeg4", "-g 12 -fpre " + dir + "/ffpresets/libx264.ffpreset", "may not name a preset file"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra.toStdString());
        const QString work = dir + "/work" + QString::number(n);
        const QString out = dir + "/out" + QString::number(n++);
        ASSERT_TRUE(QDir().mkpath(work) && QDir().mkpath(out));
        QString said;
        const int rc = runToolWithBytes({"-q", "--vcodec", c.vcodec, "--extra", c.extra.toUtf8(), "-o",
                                         QFile::encodeName(out + "/out.mp4"), QFile::encodeName(clip)},
                                        QFile::encodeName(work), &said);
        EXPECT_NE(rc, 0) << said.toStdString();
        EXPECT_TRUE(said.contains(c.reason)) << said.toStdString();
        EXPECT_FALSE(said.contains("private-first-line")) << said.toStdString();
        EXPECT_EQ(entriesOf(work), QStringList()) << said.toStdString();
        EXPECT_EQ(entriesOf(out), QStringList()) << said.toStdString();
    }
    EXPECT_EQ(entriesOf(dir), (QStringList{"clip.mp4", "out0", "out1", "out2", "out3", "out4", "secret.txt",
                                           "work0", "work1", "work2", "work3", "work4"}));
}

// The bytes asked for are the bytes opened: a name that is not UTF-8 text
// reads, as text, like the valid name with U+FFFD in its place, which may be
// another user's file beside it. Such a name is refused; the valid one still
// converts.
TEST(ConvertTool, ANameThatIsNotTextIsRefusedNotMatched)
{
    const QString dir = TestEnv::newDir("convert-tool-bytes");
    const QByteArray base = QFile::encodeName(dir);
    const QByteArray asked = base + "/clip\xff.mp4";
    const QByteArray planted = base + "/clip\xef\xbf\xbd.mp4";
    ASSERT_TRUE(smallClip(dir + "/a.mp4", 64) && smallClip(dir + "/b.mp4", 96));
    ASSERT_EQ(::rename(QFile::encodeName(dir + "/a.mp4").constData(), asked.constData()), 0);
    ASSERT_EQ(::rename(QFile::encodeName(dir + "/b.mp4").constData(), planted.constData()), 0);
    const QByteArray written = base + "/out\xfe.mp4";
    const QByteArray other = base + "/out\xef\xbf\xbd.mp4";
    const QByteArray othersText = "B's own notes, not a video\n";
    {
        QFile f(QString::fromUtf8(other));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(othersText) == othersText.size());
    }
    // Qt cannot name it to remove it with the test's folder.
    const auto removeAsked = qScopeGuard([&] { ::unlink(asked.constData()); });
    const QStringList before = entriesOf(dir);

    struct Case
    {
        const char* what;
        std::vector<QByteArray> args;
        const char* named;
    };
    const Case cases[] = {
        {"reading", {"-q", "-o", base + "/out.mp4", asked}, "clip\\xff.mp4"},
        {"writing", {"-q", "-o", written, planted}, "out\\xfe.mp4"},
        {"a folder", {"-q", "-o", base + "/no\xfe/out.mp4", planted}, "no\\xfe/out.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString said;
        EXPECT_EQ(runToolWithBytes(c.args, base, &said), 2) << said.toStdString();
        EXPECT_TRUE(said.contains(QString("holds bytes that are not UTF-8 text"))) << said.toStdString();
        EXPECT_TRUE(said.contains(c.named)) << said.toStdString();
        EXPECT_EQ(entriesOf(dir), before);
        EXPECT_EQ(TestEnv::readFile(QString::fromUtf8(other)), othersText);
    }

    // The valid name is a name like any other.
    QString said;
    EXPECT_EQ(runToolWithBytes({"-q", "-o", base + "/valid.mp4", planted}, base, &said), 0)
        << said.toStdString();
    QString probe;
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-i", dir + "/valid.mp4", "-f", "null", "-"}, &probe))
        << probe.toStdString();
    EXPECT_EQ(entriesOf(dir), before + QStringList{"valid.mp4"});
}
