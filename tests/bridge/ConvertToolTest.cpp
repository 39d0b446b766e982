#include "ConversionFixtures.h"
#include "DiskFixtures.h"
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

// The check of the written file reads it with FFmpeg's libraries, whose
// warnings on a good file ("Estimating duration from bitrate") are the
// log's business.
TEST(ConvertTool, ASuccessfulRunPrintsNoReadersWarnings)
{
    const QString dir = TestEnv::newDir("convert-tool-quiet");
    MediaFixtures::Clip sound;
    sound.video = false;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/sound.m4a", sound));
    QString output;
    ASSERT_EQ(
        TestEnv::run(VC_CONVERT_TOOL,
                     {"-q", "-f", "ac3", "--acodec", "ac3", "-o", dir + "/sound.ac3", dir + "/sound.m4a"},
                     &output),
        0)
        << output.toStdString();
    EXPECT_FALSE(output.contains(" @ 0x")) << output.toStdString();
    EXPECT_FALSE(output.contains("Estimating duration")) << output.toStdString();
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
    // What the killed tool leaves in its temporary folder stays in the test's.
    const QString scratch = dir + "/tmp";
    ASSERT_TRUE(QDir().mkpath(scratch));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", scratch);

    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held child" : "running child");
        QProcess tool;
        tool.setProcessEnvironment(env);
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

namespace {

QStringList everyEntryIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

} // namespace

// The disk fills while the index (MP4) or the last cluster and the cues
// (Matroska) are written: the ffmpeg program still ends well.
TEST(ConvertTool, FailsWhenTheDiskFillsAtTheVeryEnd)
{
    const QString dir = TestEnv::newDir("convert-tool-full-end");
    const QString clip = dir + "/clip.mp4";
    MediaFixtures::Clip eight;
    eight.seconds = 8;
    ASSERT_TRUE(MediaFixtures::makeClip(clip, eight));
    const struct
    {
        const char* format;
        const char* extension;
    } cases[] = {{"mp4", ".mp4"}, {"matroska", ".mkv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QStringList options = {"-q", "-f", c.format, "--vcodec", "mpeg4", "--vb", "400000"};
        const QString roomy = dir + "/roomy" + c.extension;
        QString output;
        ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL, options + QStringList{"-o", roomy, clip}, &output), 0)
            << output.toStdString();
        const qint64 tail = DiskFixtures::trailerStart(roomy);
        ASSERT_GT(tail, 0);
        ASSERT_LT((tail + 4095) / 4096 * 4096, QFileInfo(roomy).size())
            << "the file's end fits in its last page";

        const QString folder = dir + "/nearly-full-" + c.format;
        DiskFixtures::SmallDisk disk(folder, tail);
        const QString out = folder + "/out" + c.extension;
        output.clear();
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, options + QStringList{"-o", out, clip}, &output, 60000,
                               disk.environment()),
                  1);
        EXPECT_TRUE(output.contains("vc-convert: the conversion failed: " + disk.reason() + "\n"))
            << output.toStdString();
        EXPECT_TRUE(output.contains("Error writing trailer of file:" + out)) << output.toStdString();
        EXPECT_FALSE(output.contains(".partial-")) << "the hidden file is named: " << output.toStdString();
        EXPECT_EQ(everyEntryIn(folder), QStringList());
    }
}

TEST(ConvertTool, ConvertsIntoTheLongestName)
{
    const QString dir = TestEnv::newDir("convert-tool-long-name");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    const QString name = QString(251, 'n') + ".mkv";
    QString output;
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-f", "matroska", "-o", dir + "/" + name, clip}, &output),
              0)
        << output.toStdString();
    EXPECT_NEAR(MediaFixtures::durationOf(dir + "/" + name), 1.0, 0.1);
    EXPECT_EQ(everyEntryIn(dir), QStringList({"clip.mp4", name}));
}

// A tool killed outright leaves its unfinished file and its empty work
// folder; the next run into the same folder takes both away.
TEST(ConvertTool, ALaterRunRemovesWhatAKilledOneLeft)
{
    const QString dir = TestEnv::newDir("convert-tool-leftovers");
    const QString clip = dir + "/long.mp4";
    const QString shortClip = dir + "/short.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 30));
    ASSERT_TRUE(makeSmallClip(shortClip, 1));
    const QString out = dir + "/out";
    const QString scratch = dir + "/tmp";
    ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(scratch));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", scratch);

    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(VC_CONVERT_TOOL, {"-q", "-s", "1280x720", "-o", out + "/killed.mp4", clip});
    ASSERT_TRUE(tool.waitForStarted());
    pid_t child = 0;
    ASSERT_TRUE(waitFor(
        [&] { return ConversionFixtures::ffmpegChildren(nullptr, tool.processId(), &child) == 1; }, 30000));
    kill(static_cast<pid_t>(tool.processId()), SIGKILL);
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_TRUE(waitFor([&] { return ConversionFixtures::ffmpegEnded(child); }, 10000));
    const QStringList left = everyEntryIn(out);
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_TRUE(left[0].startsWith(".killed.mp4.partial-")) << left[0].toStdString();
    ASSERT_EQ(everyEntryIn(scratch).size(), 1);
    EXPECT_TRUE(everyEntryIn(scratch)[0].startsWith("vc-convert-"));

    QString output;
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", out + "/next.mp4", shortClip}, &output, 60000,
                           {"TMPDIR=" + scratch}),
              0)
        << output.toStdString();
    EXPECT_EQ(everyEntryIn(out), QStringList{"next.mp4"});
    EXPECT_EQ(everyEntryIn(scratch), QStringList());
}

TEST(ConvertTool, RefusesAFolderAsTheOutputBeforeConverting)
{
    const QString dir = TestEnv::newDir("convert-tool-folder-output");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    const QString folder = dir + "/folder.mp4";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString marker = dir + "/program-ran";
    const QString program = dir + "/ffmpeg-marking";
    ASSERT_TRUE(
        TestEnv::writeFile(program, ("#!/bin/sh\ntouch '" + marker + "'\nexec ffmpeg \"$@\"\n").toUtf8()));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString output;
    EXPECT_EQ(
        TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", folder, clip}, &output, 60000, {"VC_FFMPEG=" + program}),
        1);
    EXPECT_TRUE(
        output.contains("vc-convert: the conversion failed: the output \"" + folder + "\" is a folder\n"))
        << output.toStdString();
    EXPECT_FALSE(QFile::exists(marker)) << "the conversion ran first";
    EXPECT_EQ(everyEntryIn(folder), QStringList());
}

TEST(ConvertTool, SaysWhyTheConversionCannotStart)
{
    const QString dir = TestEnv::newDir("convert-tool-cannot-start");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    const QString notAFolder = dir + "/not-a-folder";
    ASSERT_TRUE(TestEnv::writeFile(notAFolder, "a file"));
    const QString noInodes = dir + "/no-inodes";
    QString mountError;
    const bool mounted = DiskFixtures::mountWithoutInodes(noInodes, &mountError);
    struct Case
    {
        QString what;
        QString temp;
        QString reason;
    };
    std::vector<Case> cases = {{"a file as the temporary folder", notAFolder, "Not a directory"}};
    if (mounted)
        cases.push_back({"no free inodes", noInodes, "No space left on device"});
    else
        fprintf(stderr, "no case without free inodes: %s\n", qPrintable(mountError));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        QString output;
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", dir + "/out.mp4", clip}, &output, 60000,
                               {"TMPDIR=" + c.temp}),
                  1);
        EXPECT_TRUE(
            output.contains("vc-convert: the conversion could not start: cannot make a work folder in " +
                            c.temp + ": " + c.reason + "\n"))
            << output.toStdString();
        EXPECT_FALSE(QFile::exists(dir + "/out.mp4"));
    }
    if (mounted)
        DiskFixtures::unmount(noInodes);
}
