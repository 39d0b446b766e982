#include "ConversionFixtures.h"
#include "MediaFixtures.h"
#include "SourceFaults.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace {

template <typename Condition> bool waitFor(Condition done, int ms)
{
    for (int i = 0; i < ms / 20; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

// A small clip, quick to convert; at 30 s, scaled up with x264, a
// conversion of it runs for seconds.
bool makeSmallClip(const QString& path, double seconds)
{
    MediaFixtures::Clip c;
    c.seconds = seconds;
    c.width = 64;
    c.height = 48;
    return MediaFixtures::makeClip(path, c);
}

} // namespace

TEST(ConvertTool, NamesWhyItCannotConvert)
{
    const QString dir = TestEnv::newDir("convert-tool-errors");
    const std::vector<SourceFaults::Fault> faults = SourceFaults::make(dir);
    // A named pipe opened would wait for a writer for ever.
    SourceFaults::PipeGuard guard(dir, 20000);
    for (const SourceFaults::Fault& f : faults) {
        if (f.address.startsWith("udvd:"))
            continue; // the tool converts files only
        SCOPED_TRACE(f.what);
        QString output;
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", dir + "/out.mp4", f.address}, &output), 1);
        EXPECT_TRUE(output.contains("vc-convert: cannot read " + f.address + ": " + f.reason + "\n"))
            << output.toStdString();
    }

    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(MediaFixtures::makeClip(clip));
    QString output;
    const QString longOutput =
        dir + "/" + QString(200, 'o') + "/" + QString(200, 'u') + "/" + QString(200, 't');
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", longOutput + ".mp4", clip}, &output), 2);
    EXPECT_TRUE(output.contains("vc-convert: output path too long\n")) << output.toStdString();
}

TEST(ConvertTool, ConvertsTheTrimItIsGiven)
{
    const QString dir = TestEnv::newDir("convert-tool-trim");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 2.9));
    const struct
    {
        const char* name;
        QStringList trim;
        double length;
    } cases[] = {
        {"untrimmed", {}, 2.9},
        {"length in the last partial second", {"-t", "2.5"}, 2.5},
        {"start and length", {"--ss", "1", "-t", "1.5"}, 1.5},
        {"start to the end", {"--ss", "1"}, 1.9},
        {"start and length as ffmpeg spells them", {"-ss", "1", "-t", "1.5", "-vb", "800000"}, 1.5},
        // The editors' rule that whole seconds from the start mean the whole
        // file is not the tool's: it gives the length it is asked for.
        {"whole seconds from the start", {"-t", "2"}, 2.0},
        {"longer than the file", {"-t", "5"}, 2.9},
        {"start and whole seconds", {"-ss", "1", "-t", "1"}, 1.0},
    };
    // One frame at 25 frames per second.
    const double frame = 0.04;
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const QString out = dir + "/" + t.name + ".mp4";
        QString output;
        EXPECT_EQ(
            TestEnv::run(VC_CONVERT_TOOL, QStringList{"-q"} + t.trim + QStringList{"-o", out, clip}, &output),
            0)
            << output.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(out), t.length, frame);
    }
}

// Killed outright, the tool cannot stop its child; the child must end by
// itself rather than convert the whole file for nobody, also while it is
// stopped.
TEST(ConvertTool, ItsFfmpegChildEndsWhenTheToolIsKilled)
{
    const QString dir = TestEnv::newDir("convert-tool-killed");
    const QString clip = dir + "/long.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 30));

    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held child" : "running child");
        QProcess tool;
        // Scaled up with x264, so that the conversion runs for seconds.
        tool.start(VC_CONVERT_TOOL, {"-q", "-s", "1280x720", "-o", dir + "/killed.mp4", clip});
        ASSERT_TRUE(tool.waitForStarted());
        pid_t child = 0;
        ASSERT_TRUE(waitFor(
            [&] { return ConversionFixtures::ffmpegChildren(nullptr, tool.processId(), &child) == 1; },
            30000));
        if (held) {
            kill(child, SIGSTOP);
            char state = 0;
            EXPECT_TRUE(waitFor(
                [&] {
                    return ConversionFixtures::ffmpegChildren(&state, tool.processId()) == 1 && state == 'T';
                },
                5000));
        }
        kill(static_cast<pid_t>(tool.processId()), SIGKILL);
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_TRUE(waitFor([&] { return ConversionFixtures::ffmpegEnded(child); }, 10000));
        EXPECT_FALSE(QFileInfo::exists(dir + "/killed.mp4")) << "an unfinished file under the output's name";
        if (!ConversionFixtures::ffmpegEnded(child))
            kill(child, SIGKILL);
    }
}

// Ctrl+C or a kill ends the tool cleanly: no output under its name, no
// unfinished file beside it, and no scratch folder left behind.
TEST(ConvertTool, StopsCleanlyOnInterruptAndTerminate)
{
    const QString dir = TestEnv::newDir("convert-tool-signals");
    const QString clip = dir + "/long.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 30));

    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        const QString out = dir + "/out-" + QString::number(signal);
        const QString scratch = dir + "/tmp-" + QString::number(signal);
        ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(scratch));
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TMPDIR", scratch);
        tool.setProcessEnvironment(env);
        tool.start(VC_CONVERT_TOOL, {"-s", "1280x720", "-o", out + "/movie.mp4", clip});
        ASSERT_TRUE(tool.waitForStarted());
        // The first progress line: the engine's child is writing.
        ASSERT_TRUE(waitFor(
            [&] {
                tool.waitForReadyRead(20);
                return tool.readAllStandardError().contains(" s\n");
            },
            30000));
        kill(static_cast<pid_t>(tool.processId()), signal);
        ASSERT_TRUE(tool.waitForFinished(15000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 128 + signal);
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(scratch).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
}
