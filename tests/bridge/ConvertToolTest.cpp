#include "ConversionFixtures.h"
#include "DiskFixtures.h"
#include "MediaFixtures.h"
#include "OtherUsers.h"
#include "ReachableCopy.h"
#include "RootOnly.h"
#include "SanitizerBuild.h"
#include "SourceFaults.h"
#include "TestEnv.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace {

template <typename Condition> bool waitFor(Condition done, int ms = TestEnv::kStateLimit)
{
    for (int i = 0; i < ms / 20; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
}

QStringList everyEntryIn(const QString& dir);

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

// Starts command (the tool, or a program that execs it) with its temporary
// folder in scratch, and waits for the first progress line: the engine's
// child is writing. *said gets what the tool printed so far.
bool startWriting(QProcess* tool, const QString& scratch, const QStringList& command, QByteArray* said)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", scratch);
    tool->setProcessEnvironment(env);
    tool->start(command.first(), command.mid(1));
    if (!tool->waitForStarted())
        return false;
    return waitFor(
        [&] {
            tool->waitForReadyRead(20);
            *said += tool->readAllStandardError();
            return said->contains(" s\n");
        },
        30000);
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

    // FFmpeg's words on the source itself, which it reads from a raw AC-3
    // stream, go to the log.
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=d=2", "-c:a", "ac3", dir + "/raw.ac3"}));
    const QString presets = dir + "/presets";
    ASSERT_TRUE(QDir().mkpath(presets + "/testlog"));
    output.clear();
    ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                           {"-q", "--preset-folder", presets, "-o", dir + "/from-raw.m4a", dir + "/raw.ac3"},
                           &output),
              0)
        << output.toStdString();
    EXPECT_EQ(output, QString());
    EXPECT_TRUE(TestEnv::readFile(presets + "/testlog/convert.log")
                    .contains(QString(dir + "/raw.ac3: Estimating duration from bitrate").toUtf8()))
        << TestEnv::readFile(presets + "/testlog/convert.log").toStdString();
}

// "S/link/../x.mp4" is x beside the folder the link leads to, for the
// kernel, the shell and the window; the user's S/x.mp4 is another file.
TEST(ConvertTool, WritesWhereTheKernelLeadsAfterASymlinkedFolder)
{
    const QString dir = TestEnv::newDir("convert-tool-symlinked-folder");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    ASSERT_TRUE(QDir().mkpath(dir + "/S") && QDir().mkpath(dir + "/T/inner"));
    ASSERT_EQ(symlink("../T/inner", QFile::encodeName(dir + "/S/link").constData()), 0);
    ASSERT_TRUE(TestEnv::writeFile(dir + "/S/x.mp4", "the user's file"));
    QString output;
    ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", dir + "/S/link/../x.mp4", clip}, &output), 0)
        << output.toStdString();
    EXPECT_EQ(TestEnv::readFile(dir + "/S/x.mp4"), "the user's file");
    EXPECT_NEAR(MediaFixtures::durationOf(dir + "/T/x.mp4"), 1.0, 0.1);

    // The check that the output is not the input walks the same way.
    ASSERT_TRUE(QFile::copy(clip, dir + "/T/source.mp4"));
    output.clear();
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                           {"-q", "-o", dir + "/S/link/../source.mp4", dir + "/T/source.mp4"}, &output),
              1);
    EXPECT_TRUE(output.contains("is the same file as the input")) << output.toStdString();
    EXPECT_EQ(TestEnv::readFile(dir + "/T/source.mp4"), TestEnv::readFile(clip));
    EXPECT_EQ(everyEntryIn(dir + "/S"), QStringList({"link", "x.mp4"}));
}

// Standard output into a pipe is no file to write a video into.
TEST(ConvertTool, SaysThatTheOutputMustBeAFile)
{
    const QString dir = TestEnv::newDir("convert-tool-stdout");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    QString output;
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", "/dev/stdout", clip}, &output), 1);
    EXPECT_TRUE(output.contains(
        "vc-convert: the conversion failed: the output \"/dev/stdout\" is a pipe, not a file\n"))
        << output.toStdString();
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

// A file whose sound ends half way through its picture: a part of the
// picture converts, its sound kept to the part's end (silence after the
// sound's end, as a player plays it); a part of the sound alone that starts
// after the sound's end holds nothing and is refused.
TEST(ConvertTool, APartPastTheSoundsEndConvertsWithSilenceBesideThePicture)
{
    const QString dir = TestEnv::newDir("convert-tool-late-part");
    const QString clip = dir + "/early-sound.mp4";
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=8", "-f", "lavfi", "-i",
                                       "sine=f=440:d=4", "-c:v", "mpeg4", "-c:a", "aac", clip}));
    const QStringList video{"-f", "mp4", "--vcodec", "mpeg4", "--acodec", "aac"};
    const QStringList sound{"--sound-only", "-f", "mp3", "--acodec", "libmp3lame"};
    const struct
    {
        const char* what;
        QStringList args;
        double picture, heard; // seconds; below 0: refused
        double loud;           // seconds of the tone at the output's start
    } cases[] = {
        {"a part after the sound's end", video + QStringList{"--ss", "5", "-t", "2"}, 2.0, 2.0, 0},
        {"a part across the sound's end", video + QStringList{"--ss", "3", "-t", "2"}, 2.0, 2.0, 1.0},
        {"a part to the end, after the sound's end", video + QStringList{"--ss", "6"}, 2.0, 2.0, 0},
        {"a part of the sound alone after its end", sound + QStringList{"--ss", "5", "-t", "2"}, -1, -1, 0},
        {"a part of the sound alone across its end", sound + QStringList{"--ss", "3", "-t", "2"}, 0, 1.0,
         1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = dir + "/" + c.what + (c.args.contains("--sound-only") ? ".mp3" : ".mp4");
        QString said;
        const int rc =
            TestEnv::run(VC_CONVERT_TOOL, QStringList{"-q", "-o", out} + c.args + QStringList{clip}, &said);
        if (c.heard < 0) {
            EXPECT_EQ(rc, 1);
            EXPECT_TRUE(said.contains("the source has no sound in the part converted")) << said.toStdString();
            EXPECT_FALSE(QFile::exists(out));
            continue;
        }
        ASSERT_EQ(rc, 0) << said.toStdString();
        const QJsonObject picture = MediaFixtures::firstStream(out, "video");
        const QJsonObject heard = MediaFixtures::firstStream(out, "audio");
        EXPECT_EQ(picture.isEmpty(), c.picture <= 0);
        if (c.picture > 0) {
            EXPECT_NEAR(picture.value("duration").toString().toDouble(), c.picture, 0.05);
        }
        ASSERT_FALSE(heard.isEmpty());
        EXPECT_NEAR(heard.value("duration").toString().toDouble(), c.heard, 0.06);
        // The tone where the source has it, silence after it: the loudness
        // of each half second of the output's sound.
        QString levels;
        ASSERT_TRUE(
            MediaFixtures::ffmpeg({"-i", out, "-map", "0:a", "-af",
                                   "asetnsamples=n=22050:p=0,astats=metadata=1:reset=1,ametadata=print:"
                                   "key=lavfi.astats.Overall.RMS_level:file=-",
                                   "-f", "null", "-"},
                                  &levels));
        const QRegularExpression level("RMS_level=(\\S+)");
        int half = 0;
        for (auto m = level.globalMatch(levels); m.hasNext(); ++half) {
            const QString value = m.next().captured(1);
            const double start = half * 0.5;
            if (start + 0.5 <= c.loud - 0.05) {
                EXPECT_GT(value.toDouble(), -30) << "half second " << half << " is silent";
            } else if (start >= c.loud + 0.05) {
                EXPECT_TRUE(value == "-inf" || value.toDouble() < -80)
                    << "half second " << half << ": " << value.toStdString();
            }
        }
        EXPECT_GE(half, int(c.heard * 2) - 1) << levels.toStdString();
    }
}

// The engine's remarks (no preset file for the codec, which is every run of
// the tool) are the log's business: a run that succeeds prints its progress
// lines, and with -q nothing at all.
TEST(ConvertTool, ASuccessfulRunPrintsOnlyItsProgress)
{
    const QString dir = TestEnv::newDir("convert-tool-quiet");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 2));
    QString output;
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", dir + "/quiet.mp4", clip}, &output), 0);
    EXPECT_EQ(output, QString());
    output.clear();
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-o", dir + "/loud.mp4", clip}, &output), 0);
    const QRegularExpression progress("^vc-convert: \\d+ s$");
    for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(progress.match(line).hasMatch()) << line.toStdString();
    EXPECT_NEAR(MediaFixtures::durationOf(dir + "/quiet.mp4"), 2.0, 0.1);
}

// Placing a trim's start, the engine reads the source a few times: an ASF
// reader's seek that misses says "asf_read_pts failed", a program stream
// read from a pack on speaks of frames cut at that pack. Those are its own
// readings, not the user's conversion: the log's business, never the
// terminal of a quiet run.
TEST(ConvertTool, AQuietTrimPrintsNothingOfTheEnginesOwnReadings)
{
    const QString dir = TestEnv::newDir("convert-tool-quiet-trim");
    struct Case
    {
        const char* what;
        QString source;
        QStringList make;
        QStringList options;
    } cases[] = {
        {"a WMA",
         dir + "/sound.wma",
         {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=20", "-c:a", "wmav2"},
         {"--sound-only", "-o", dir + "/sound.m4a"}},
        {"a DVD's program stream",
         dir + "/dvd.vob",
         {"-f", "lavfi", "-i", "testsrc2=size=352x288:rate=25:duration=20", "-f", "lavfi", "-i",
          "sine=sample_rate=48000:duration=20", "-target", "pal-dvd", "-s", "352x288", "-b:v", "800k"},
         {"-o", dir + "/dvd.mp4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MediaFixtures::ffmpeg(c.make + QStringList{c.source}));
        QString output;
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                               QStringList{"-q", "--ss", "12", "-t", "3"} + c.options + QStringList{c.source},
                               &output),
                  0);
        EXPECT_EQ(output, QString());
        EXPECT_NEAR(MediaFixtures::durationOf(c.options.last()), 3.0, 0.1);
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
        EXPECT_TRUE(waitFor([&] { return ConversionFixtures::ffmpegEnded(child); }));
        EXPECT_FALSE(QFileInfo::exists(dir + "/killed.mp4")) << "an unfinished file under the output's name";
        if (!ConversionFixtures::ffmpegEnded(child))
            kill(child, SIGKILL);
    }
}

// Ctrl+C, Ctrl+\\, a kill or the closed terminal ends the tool cleanly: no output
// under its name, no unfinished file beside it, and no scratch folder left
// behind.
TEST(ConvertTool, StopsCleanlyOnInterruptTerminateAndHangUp)
{
    const QString dir = TestEnv::newDir("convert-tool-signals");
    const QString clip = dir + "/long.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 30));

    const struct
    {
        int signal;
        // As a shell sends it to a job whose terminal closed: to the tool's
        // whole process group, its ffmpeg child included.
        bool wholeGroup;
    } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false},
                 {SIGHUP, true},  {SIGQUIT, false}, {SIGQUIT, true}};
    for (const auto& c : cases) {
        const int signal = c.signal;
        SCOPED_TRACE(std::string(strsignal(signal)) + (c.wholeGroup ? " to the process group" : ""));
        const QString name = QString::number(signal) + (c.wholeGroup ? "-group" : "");
        const QString out = dir + "/out-" + name;
        const QString scratch = dir + "/tmp-" + name;
        ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(scratch));
        QProcess tool;
        QByteArray said;
        // setsid execs the tool in a session and process group of its own.
        const QStringList command =
            (c.wholeGroup ? QStringList{"setsid"} : QStringList()) +
            QStringList{VC_CONVERT_TOOL, "-s", "1280x720", "-o", out + "/movie.mp4", clip};
        ASSERT_TRUE(startWriting(&tool, scratch, command, &said)) << said.toStdString();
        const pid_t pid = static_cast<pid_t>(tool.processId());
        kill(c.wholeGroup ? -pid : pid, signal);
        ASSERT_TRUE(tool.waitForFinished(15000));
        EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tool.exitCode(), 128 + signal);
        said += tool.readAllStandardError();
        EXPECT_TRUE(said.endsWith(
            QString("vc-convert: the conversion was stopped (%1)\n").arg(strsignal(signal)).toUtf8()))
            << said.toStdString();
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
        EXPECT_TRUE(output.contains("vc-convert: the conversion failed: cannot write the output \"" + out +
                                    "\": " + disk.reason() + "\n"))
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
    ASSERT_TRUE(
        waitFor([&] { return ConversionFixtures::ffmpegChildren(nullptr, tool.processId(), &child) == 1; }));
    kill(static_cast<pid_t>(tool.processId()), SIGKILL);
    ASSERT_TRUE(tool.waitForFinished(10000));
    EXPECT_TRUE(waitFor([&] { return ConversionFixtures::ffmpegEnded(child); }));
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
    // Without extended attributes the engine cannot sign its file, and an
    // unsigned one may be a person's.
    const QString probe = out + "/probe";
    const bool signs = TestEnv::writeFile(probe, "") &&
                       setxattr(QFile::encodeName(probe).constData(), "user.probe", "1", 1, 0) == 0;
    QFile::remove(probe);
    const QStringList kept = signs ? QStringList{"next.mp4"} : QStringList{left[0], "next.mp4"};
    EXPECT_EQ(everyEntryIn(out), kept);
    EXPECT_EQ(everyEntryIn(scratch), QStringList());
}

namespace {

// A sign that the program ran which it gives however it is confined: it
// takes the byte a named pipe holds, and reading is left to it. The test
// holds both ends, so that the program's open never waits and the byte
// stays while no one takes it.
class RunSign
{
public:
    explicit RunSign(const QString& path) : m_path(path)
    {
        const QByteArray name = QFile::encodeName(path);
        if (mkfifo(name.constData(), 0666) != 0 || chmod(name.constData(), 0666) != 0)
            return;
        m_fd = open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        m_valid = m_fd >= 0 && write(m_fd, "r", 1) == 1;
    }
    ~RunSign()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    RunSign(const RunSign&) = delete;
    RunSign& operator=(const RunSign&) = delete;
    bool valid() const { return m_valid; }
    // Whether the program took the byte since it was put there; it is put
    // there again for the next run.
    bool taken()
    {
        int waiting = 0;
        if (ioctl(m_fd, FIONREAD, &waiting) != 0) {
            ADD_FAILURE() << "the sign's pipe cannot be asked: " << strerror(errno);
            return false;
        }
        if (waiting == 0 && write(m_fd, "r", 1) != 1)
            ADD_FAILURE() << "the sign cannot be given again: " << strerror(errno);
        return waiting == 0;
    }
    // The program's line that gives the sign, without waiting when the byte
    // was taken already.
    QByteArray line() const
    {
        return "dd if='" + QFile::encodeName(m_path) +
               "' of=/dev/null bs=1 count=1 iflag=nonblock status=none\n";
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_valid = false;
};

// A program that gives the sign that it ran, then is the ffmpeg program.
QString markingProgram(const QString& dir, const RunSign& sign)
{
    const QString program = dir + "/ffmpeg-marking";
    if (!TestEnv::writeFile(program, "#!/bin/sh\n" + sign.line() + "exec ffmpeg \"$@\"\n"))
        return QString();
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                       QFile::ExeOther);
    return program;
}

} // namespace

TEST(ConvertTool, RefusesAFolderAsTheOutputBeforeConverting)
{
    const QString dir = TestEnv::newDir("convert-tool-folder-output");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    const QString folder = dir + "/folder.mp4";
    ASSERT_TRUE(QDir().mkpath(folder));
    RunSign sign(dir + "/program-ran");
    ASSERT_TRUE(sign.valid());
    const QString program = markingProgram(dir, sign);
    ASSERT_FALSE(program.isEmpty());
    QString output;
    EXPECT_EQ(
        TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", folder, clip}, &output, 60000, {"VC_FFMPEG=" + program}),
        1);
    EXPECT_TRUE(
        output.contains("vc-convert: the conversion failed: the output \"" + folder + "\" is a folder\n"))
        << output.toStdString();
    EXPECT_FALSE(sign.taken()) << "the conversion ran first";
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

namespace {

// A file with the append-only flag, taken off again when this goes so that
// the file can be removed.
class AppendOnly
{
public:
    explicit AppendOnly(const QString& path) : m_path(QFile::encodeName(path)) {}
    ~AppendOnly()
    {
        if (m_set)
            change(false);
    }
    bool set()
    {
        m_set = TestEnv::writeFile(QFile::decodeName(m_path), "grows only") && change(true);
        if (!m_set)
            QFile::remove(QFile::decodeName(m_path));
        return m_set;
    }
    bool isSet() const { return m_set; }

private:
    bool change(bool on)
    {
        const int fd = open(m_path.constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            close(fd);
        return done;
    }
    QByteArray m_path;
    bool m_set = false;
};

} // namespace

// What the program could not write directly, the tool does not replace; it
// says so before anything is converted.
TEST(ConvertTool, RefusesWhatNoOutputMayReplaceBeforeConverting)
{
    const QString dir = TestEnv::newDir("convert-tool-no-place");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    RunSign sign(dir + "/program-ran");
    ASSERT_TRUE(sign.valid());
    const QString program = markingProgram(dir, sign);
    ASSERT_FALSE(program.isEmpty());

    const QString pipe = dir + "/pipe.mp4";
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0666), 0);
    const long nameMax = pathconf(QFile::encodeName(dir).constData(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 4);
    const QString longName = dir + "/" + QString(int(nameMax) - 3, 'n') + ".mp4";
    struct Case
    {
        QString what;
        QString output;
        QString reason;
        mode_t type; // what stays under the name; 0: nothing
    };
    std::vector<Case> cases = {
        {"a named pipe", pipe, "the output \"" + pipe + "\" is a named pipe, not a file", S_IFIFO},
        {"a name one byte too long", longName,
         QString("the name of the output \"%1\" is longer than its folder allows (%2 bytes)")
             .arg(longName)
             .arg(nameMax),
         0},
    };
    // A node with the numbers of /dev/null, never that one itself.
    const QString device = dir + "/device.mp4";
    if (mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back(
            {"a device", device, "the output \"" + device + "\" is a device, not a file", S_IFCHR});
    else
        fprintf(stderr, "no case of a device: %s\n", strerror(errno));
    // A file the system lets only grow, which a rename cannot replace either.
    const QString growing = dir + "/append-only.mp4";
    AppendOnly appendOnly(growing);
    if (appendOnly.set())
        cases.push_back({"an append-only file", growing,
                         "cannot write the output \"" + growing + "\": Operation not permitted", S_IFREG});
    else
        fprintf(stderr, "no case of an append-only file: %s\n", strerror(errno));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        QString output;
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", c.output, clip}, &output, 60000,
                               {"VC_FFMPEG=" + program}),
                  1);
        EXPECT_TRUE(output.contains("vc-convert: the conversion failed: " + c.reason + "\n"))
            << output.toStdString();
        EXPECT_FALSE(sign.taken()) << "the conversion ran first";
        struct stat st;
        if (c.type) {
            ASSERT_EQ(lstat(QFile::encodeName(c.output).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.type) << "the file under the name was replaced";
        } else {
            EXPECT_NE(lstat(QFile::encodeName(c.output).constData(), &st), 0);
        }
    }
    QStringList expected = {"clip.mp4", "ffmpeg-marking", "pipe.mp4", "program-ran"};
    if (QFileInfo::exists(device))
        expected << "device.mp4";
    if (appendOnly.isSet()) {
        expected << "append-only.mp4";
        EXPECT_EQ(TestEnv::readFile(growing), QByteArray("grows only"));
    }
    expected.sort();
    EXPECT_EQ(everyEntryIn(dir), expected) << everyEntryIn(dir).join(' ').toStdString();
}

namespace {

// Owner, type, mode and what it holds (a link: where it leads).
QString ownerBytes(const QString& path)
{
    struct stat st;
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "missing";
    const QString head = QString("%1 %2 ").arg(st.st_uid).arg(st.st_mode, 0, 8);
    if (S_ISLNK(st.st_mode))
        return head + QFileInfo(path).symLinkTarget();
    return S_ISREG(st.st_mode) ? head + TestEnv::readFile(path) : head;
}

} // namespace

// The tool run by an ordinary user: an output is written only where that
// user could have written the file directly; a symlink stays and the file it
// leads to is written.
TEST(ConvertTool, WritesOnlyWhereTheUserCouldWriteDirectly)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "acting as two other users needs root";
    const uid_t user = OtherUsers::unusedId(61000);
    const uid_t other = OtherUsers::unusedId(user + 1);
    // Apart from the test's own folder, which no other user may enter.
    QTemporaryDir shared(QDir::tempPath() + "/convert-tool-users-XXXXXX");
    ASSERT_TRUE(shared.isValid());
    const QString root = shared.path();
    const QString out = root + "/shared";
    const QString temp = root + "/tmp";
    ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(temp));
    ASSERT_EQ(chmod(QFile::encodeName(root).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(out).constData(), 0777), 0) << "a shared folder, not sticky";
    ASSERT_EQ(chmod(QFile::encodeName(temp).constData(), 01777), 0);
    const QString clip = root + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    ASSERT_EQ(chmod(QFile::encodeName(clip).constData(), 0644), 0);
    RunSign sign(temp + "/program-ran");
    ASSERT_TRUE(sign.valid());
    const QString program = markingProgram(root, sign);
    ASSERT_FALSE(program.isEmpty());

    const QString tool = ReachableCopy::of(VC_CONVERT_TOOL);
    ASSERT_FALSE(tool.isEmpty());
    const QStringList switchUser = {"--reuid=" + QString::number(user), "--regid=" + QString::number(user),
                                    "--clear-groups", "--"};
    const QStringList asUser = switchUser + QStringList{tool};
    const QStringList env =
        QStringList{"TMPDIR=" + temp, "HOME=" + temp, "VC_FFMPEG=" + program} + ReachableCopy::environment();
    QString said;
    if (TestEnv::run("setpriv", switchUser + QStringList{"true"}, &said, 60000, env) != 0)
        VC_CANNOT_RUN_HERE("this machine cannot switch to user " << user << ": " << said.toStdString());
    ASSERT_EQ(TestEnv::run("setpriv", asUser + QStringList{"--help"}, &said, 60000, env), 0)
        << said.toStdString();

    const auto file = [&](const QString& name, uid_t owner, mode_t mode) {
        const QString path = out + "/" + name;
        return TestEnv::writeFile(path, name.toUtf8()) &&
               chown(QFile::encodeName(path).constData(), owner, owner) == 0 &&
               chmod(QFile::encodeName(path).constData(), mode) == 0;
    };
    const auto link = [&](const QString& name, const QString& to) {
        return symlink(QFile::encodeName(to).constData(), QFile::encodeName(out + "/" + name).constData()) ==
               0;
    };
    ASSERT_TRUE(file("theirs.mp4", other, 0644));
    ASSERT_TRUE(file("read-only.mp4", user, 0444));
    ASSERT_TRUE(file("mine.mp4", user, 0600));
    ASSERT_EQ(mkfifo(QFile::encodeName(out + "/pipe.mp4").constData(), 0666), 0);
    ASSERT_TRUE(link("to-mine.mp4", "mine.mp4"));
    ASSERT_TRUE(link("to-theirs.mp4", out + "/theirs.mp4"));
    ASSERT_TRUE(link("to-new.mp4", "new.mp4"));
    // The user's file in a folder the user cannot write, reached through a
    // link beside it: the hidden file cannot be made there.
    const QString locked = root + "/locked";
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0755), 0);
    const QString lockedFile = locked + "/yours.mp4";
    ASSERT_TRUE(TestEnv::writeFile(lockedFile, "yours"));
    ASSERT_EQ(chown(QFile::encodeName(lockedFile).constData(), user, user), 0);
    ASSERT_EQ(symlink("yours.mp4", QFile::encodeName(locked + "/to-yours.mp4").constData()), 0);

    const auto denied = [&](const QString& name) {
        return "cannot write the output \"" + (name.startsWith('/') ? name : out + "/" + name) +
               "\": Permission denied";
    };
    const struct
    {
        const char* what;
        QString name;
        QString reason;  // empty: it converts
        QString written; // the file that then holds the video
    } cases[] = {
        {"another user's file", "theirs.mp4", denied("theirs.mp4"), ""},
        {"the user's own read-only file", "read-only.mp4", denied("read-only.mp4"), ""},
        {"a named pipe", "pipe.mp4", "the output \"" + out + "/pipe.mp4\" is a named pipe, not a file", ""},
        {"a symlink to another user's file", "to-theirs.mp4", denied("to-theirs.mp4"), ""},
        {"a symlink to the user's file", "to-mine.mp4", "", "mine.mp4"},
        {"a symlink to no file yet", "to-new.mp4", "", "new.mp4"},
        {"a symlink to the user's file, in a folder the user cannot write", locked + "/to-yours.mp4",
         "the output \"" + locked + "/to-yours.mp4\" is left as it was: its folder \"" + locked +
             "\" does not let this user replace it",
         ""},
    };
    QMap<QString, QString> before;
    for (const QString& name : everyEntryIn(out))
        before[name] = ownerBytes(out + "/" + name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString output;
        const QString target = c.name.startsWith('/') ? c.name : out + "/" + c.name;
        const int rc =
            TestEnv::run("setpriv", asUser + QStringList{"-q", "-o", target, clip}, &output, 60000, env);
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(rc, 1);
            EXPECT_TRUE(output.contains("vc-convert: the conversion failed: " + c.reason + "\n"))
                << output.toStdString();
            EXPECT_FALSE(sign.taken()) << "the conversion ran first";
            continue;
        }
        EXPECT_EQ(rc, 0) << output.toStdString();
        EXPECT_TRUE(sign.taken()) << "the program gave no sign that it ran";
        EXPECT_TRUE(QFileInfo(out + "/" + c.name).isSymLink()) << "the link was replaced";
        const QString written = out + "/" + c.written;
        EXPECT_NEAR(MediaFixtures::durationOf(written), 1.0, 0.1);
        struct stat st;
        ASSERT_EQ(lstat(QFile::encodeName(written).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, user);
        if (before.contains(c.written)) {
            EXPECT_EQ(st.st_mode & 0777, 0600u) << "a private file became readable to others";
        }
    }
    QStringList expected = before.keys();
    expected << "new.mp4";
    expected.sort();
    EXPECT_EQ(everyEntryIn(out), expected) << everyEntryIn(out).join(' ').toStdString();
    for (const QString& name : before.keys()) {
        if (name != "mine.mp4") {
            EXPECT_EQ(ownerBytes(out + "/" + name), before[name]) << name.toStdString();
        }
    }
    struct stat st;
    ASSERT_EQ(lstat(QFile::encodeName(out + "/pipe.mp4").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(TestEnv::readFile(lockedFile), "yours");
}

// On a file system that refuses locks (a network mount without a lock
// service) the tool converts without them and leaves nothing behind, nor
// takes a file it cannot tell from a live run's.
TEST(ConvertTool, ConvertsWhereTheFileSystemRefusesLocks)
{
    const QString dir = TestEnv::newDir("convert-tool-no-locks");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    const QString out = dir + "/out";
    const QString scratch = dir + "/tmp";
    ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(scratch));
    const QString left = ".killed.mp4.partial-0123abcd.mp4";
    ASSERT_TRUE(TestEnv::writeFile(out + "/" + left, "unfinished"));
    const QByteArray sign = left.toUtf8();
    setxattr(QFile::encodeName(out + "/" + left).constData(), "user.transcore.partial", sign.constData(),
             size_t(sign.size()), 0);
    ASSERT_TRUE(QDir().mkpath(scratch + "/vc-convert-AbC123")) << "an empty work folder a tool left";

    const QString asanOptions = qEnvironmentVariable("ASAN_OPTIONS");
    const QStringList env = {"LD_PRELOAD=" NO_FLOCK_SHIM, "TMPDIR=" + scratch,
                             "ASAN_OPTIONS=" + asanOptions + (asanOptions.isEmpty() ? "" : ":") +
                                 "verify_asan_link_order=0"};
    QString output;
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", out + "/new.mp4", clip}, &output, 60000, env), 0)
        << output.toStdString();
    EXPECT_NEAR(MediaFixtures::durationOf(out + "/new.mp4"), 1.0, 0.1);
    EXPECT_EQ(everyEntryIn(out), QStringList({left, "new.mp4"})) << everyEntryIn(out).join(' ').toStdString();
    EXPECT_EQ(everyEntryIn(scratch), QStringList{"vc-convert-AbC123"})
        << everyEntryIn(scratch).join(' ').toStdString();
}

namespace {

// A folder that other users may reach, apart from the test's own.
struct ReachableDir
{
    QTemporaryDir dir{QDir::tempPath() + "/convert-tool-users-XXXXXX"};
    bool valid() { return dir.isValid() && chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0; }
    QString path() const { return dir.path(); }
};

bool makeOwned(const QString& path, uid_t owner, mode_t mode, bool folder, const QByteArray& bytes = {})
{
    const bool made = folder ? QDir().mkpath(path) : TestEnv::writeFile(path, bytes);
    return made && chown(QFile::encodeName(path).constData(), owner, owner) == 0 &&
           chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

// Root acting as two ids no account has, with a one-second clip they may
// read in a folder they may reach.
class ConvertToolAsUsers : public testing::Test
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as other users needs root";
        user = OtherUsers::unusedId(62000);
        other = OtherUsers::unusedId(user + 1);
        ASSERT_TRUE(dir.valid());
        root = dir.path();
        clip = root + "/clip.mp4";
        ASSERT_TRUE(makeSmallClip(clip, 1));
        ASSERT_EQ(chmod(QFile::encodeName(clip).constData(), 0644), 0);
        tool = ReachableCopy::of(VC_CONVERT_TOOL);
        ASSERT_FALSE(tool.isEmpty());
    }

    uid_t user = 0, other = 0;
    ReachableDir dir;
    QString root, clip;
    // The build's tool may lie where the two users cannot reach it.
    QString tool;
};

// A second user who may write the shared folder swaps the unfinished output
// for a link to the converting user's own file: the video still goes only
// into the file the run made, the run fails saying why, and nothing takes
// the output's name.
TEST_F(ConvertToolAsUsers, AnotherUserWhoMayWriteTheFolderCannotRedirectTheWrite)
{
    const QString out = root + "/shared";
    const QString home = root + "/home";
    ASSERT_TRUE(makeOwned(out, user, 0777, true)) << "a shared folder, not sticky";
    ASSERT_TRUE(makeOwned(home, user, 0700, true));
    const QString victim = home + "/.profile";
    ASSERT_TRUE(makeOwned(victim, user, 0644, false, "PATH=/usr/bin\n"));
    const QString program = OtherUsers::programAfterTheSwap(root, out);
    ASSERT_FALSE(program.isEmpty());
    QString said;
    if (TestEnv::run("setpriv", OtherUsers::asUser(other, "test") + QStringList{"-x", root}, &said) != 0)
        VC_CANNOT_RUN_HERE("user " << other << " cannot reach " << root.toStdString());

    OtherUsers::PartialSwapper swapper(other, out, victim);
    ASSERT_TRUE(swapper.started());
    const QString output = out + "/movie.mp4";
    const int rc = TestEnv::run(
        "setpriv", OtherUsers::asUser(user, tool) + QStringList{"-q", "-o", output, clip}, &said, 60000,
        QStringList{"TMPDIR=" + home, "HOME=" + home, "VC_FFMPEG=" + program} + ReachableCopy::environment());
    EXPECT_EQ(rc, 1) << said.toStdString();
    EXPECT_TRUE(
        said.contains("vc-convert: the conversion failed: another file took the place of the unfinished "
                      "output \"" +
                      output + "\"\n"))
        << said.toStdString();
    EXPECT_EQ(QString::fromLatin1(TestEnv::readFile(victim).left(20)), "PATH=/usr/bin\n")
        << "the write was redirected";
    EXPECT_FALSE(QFileInfo::exists(output));
    // Only the other user's link is left.
    const QStringList left = everyEntryIn(out);
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    EXPECT_EQ(QFileInfo(out + "/" + left[0]).symLinkTarget(), victim);
    EXPECT_EQ(everyEntryIn(home), QStringList{".profile"});
}

// A user converts into shared folders where another user left a link under
// the output's name, to the first user's own file or to none yet: no link of
// another user's is followed, nor root's in a sticky folder of another
// user's, where the kernel's rule for shared folders forbids it; the reason
// names the link and where it leads. The user's own links still lead the
// output.
TEST_F(ConvertToolAsUsers, AnotherUsersLinkUnderTheOutputsNameIsNotFollowed)
{
    const QString shared = root + "/shared";
    const QString sticky = root + "/sticky";
    const QString theirs = root + "/theirs";
    const QString home = root + "/home";
    ASSERT_TRUE(makeOwned(shared, user, 0777, true) && makeOwned(sticky, 0, 01777, true) &&
                makeOwned(theirs, other, 01777, true) && makeOwned(home, user, 0700, true));
    QString said;
    if (TestEnv::run("setpriv", OtherUsers::asUser(user, "test") + QStringList{"-r", clip}, &said) != 0)
        VC_CANNOT_RUN_HERE("user " << user << " cannot reach " << root.toStdString());
    const QString profile = home + "/.profile";
    ASSERT_TRUE(makeOwned(profile, user, 0644, false, "PATH=/usr/bin\n"));
    const auto link = [](const QString& path, uid_t owner, const QString& to) {
        return symlink(QFile::encodeName(to).constData(), QFile::encodeName(path).constData()) == 0 &&
               lchown(QFile::encodeName(path).constData(), owner, owner) == 0;
    };
    ASSERT_TRUE(link(shared + "/out.mp4", other, profile));
    ASSERT_TRUE(link(sticky + "/out.mp4", other, profile));
    ASSERT_TRUE(link(shared + "/new.mp4", other, home + "/new.mp4"));
    ASSERT_TRUE(link(theirs + "/roots.mp4", 0, profile));
    ASSERT_TRUE(link(home + "/through.mp4", user, shared + "/out.mp4"));
    ASSERT_TRUE(link(shared + "/own.mp4", user, home + "/own.mp4"));
    ASSERT_TRUE(link(shared + "/dir", other, home));
    const QString denied = "; it is not followed";
    const struct
    {
        const char* what;
        QString output;
        QString reason; // empty: it converts
    } cases[] = {
        {"another user's link in a shared folder", shared + "/out.mp4",
         "the output \"" + shared + "/out.mp4\" is another user's link to \"" + profile + "\"" + denied},
        {"another user's link in a sticky folder", sticky + "/out.mp4",
         "the output \"" + sticky + "/out.mp4\" is another user's link to \"" + profile + "\"" + denied},
        {"another user's link to no file yet", shared + "/new.mp4",
         "the output \"" + shared + "/new.mp4\" is another user's link to \"" + home + "/new.mp4\"" + denied},
        {"root's link in another user's sticky folder", theirs + "/roots.mp4",
         "the output \"" + theirs + "/roots.mp4\" is another user's link to \"" + profile + "\"" + denied},
        {"the user's link through another user's", home + "/through.mp4",
         "the output \"" + home + "/through.mp4\" leads through \"" + shared +
             "/out.mp4\", another user's link to \"" + profile + "\"" + denied},
        {"another user's link to a folder on the way", shared + "/dir/.profile",
         "the output \"" + shared + "/dir/.profile\" leads through \"" + shared +
             "/dir\", another user's link to \"" + home + "\"" + denied},
        {"the user's own link to no file yet", shared + "/own.mp4", ""},
    };
    const QStringList env = QStringList{"TMPDIR=" + home, "HOME=" + home} + ReachableCopy::environment();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int rc =
            TestEnv::run("setpriv", OtherUsers::asUser(user, tool) + QStringList{"-q", "-o", c.output, clip},
                         &said, 60000, env);
        if (c.reason.isEmpty()) {
            EXPECT_EQ(rc, 0) << said.toStdString();
            EXPECT_NEAR(MediaFixtures::durationOf(home + "/own.mp4"), 1.0, 0.1);
            continue;
        }
        EXPECT_EQ(rc, 1) << said.toStdString();
        EXPECT_TRUE(said.contains("vc-convert: the conversion failed: " + c.reason + "\n"))
            << said.toStdString();
    }
    EXPECT_EQ(TestEnv::readFile(profile), QByteArray("PATH=/usr/bin\n")) << "the user's file was written";
    EXPECT_EQ(everyEntryIn(home), QStringList({".profile", "own.mp4", "through.mp4"}));
    EXPECT_EQ(everyEntryIn(shared), QStringList({"dir", "new.mp4", "out.mp4", "own.mp4"}));
    EXPECT_EQ(everyEntryIn(sticky), QStringList({"out.mp4"}));
    EXPECT_EQ(everyEntryIn(theirs), QStringList({"roots.mp4"}));
}

// A file under the output's name is replaced by a rename alone: the new
// file takes the name in one step, with the old one's mode; root gives it the
// old one's owner too, an ordinary user's is the user's own. The old file's
// other names keep it, whoever made them. Another user's file in a sticky
// folder cannot be renamed over: it is left as it was, and the tool says so.
// No finished output keeps the engine's mark.
TEST_F(ConvertToolAsUsers, ReplacingAFileRenamesTheNewOneIntoPlaceOrLeavesTheOldAsItWas)
{
    const QString sticky = root + "/sticky";
    const QString shared = root + "/shared";
    const QString home = root + "/home";
    const QString temp = root + "/tmp";
    ASSERT_TRUE(makeOwned(sticky, 0, 01777, true) && makeOwned(shared, other, 0777, true) &&
                makeOwned(home, user, 0755, true) && makeOwned(temp, 0, 01777, true));
    QString said;
    if (TestEnv::run("setpriv", OtherUsers::asUser(user, "test") + QStringList{"-r", clip}, &said) != 0)
        VC_CANNOT_RUN_HERE("user " << user << " cannot reach " << root.toStdString());
    const auto secondName = [](const QString& path, const QString& second) {
        return link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()) == 0;
    };
    ASSERT_TRUE(makeOwned(sticky + "/theirs.mp4", other, 0666, false, "theirs"));
    ASSERT_TRUE(makeOwned(shared + "/theirs.mp4", other, 0666, false, "shared"));
    ASSERT_TRUE(secondName(shared + "/theirs.mp4", shared + "/kept.mp4"));
    ASSERT_TRUE(makeOwned(home + "/users.mp4", user, 0644, false, "users"));
    ASSERT_TRUE(makeOwned(home + "/linked.mp4", user, 0640, false, "linked"));
    ASSERT_TRUE(secondName(home + "/linked.mp4", home + "/other-name.mp4"));
    ASSERT_TRUE(makeOwned(home + "/own.mp4", user, 0604, false, "own"));
    const mode_t mask = umask(0);
    umask(mask);
    const struct
    {
        const char* what;
        uid_t runner; // 0: root
        QString output;
        uid_t owner; // 0: left as it was
        mode_t mode;
        QString otherName; // keeps the old content
    } cases[] = {
        {"another user's writable file in a sticky folder", user, sticky + "/theirs.mp4", 0, 0, ""},
        {"another user's writable file of two names", user, shared + "/theirs.mp4", user, 0666,
         shared + "/kept.mp4"},
        {"a user's file written by root", 0, home + "/users.mp4", user, 0644, ""},
        {"a file of two names", user, home + "/linked.mp4", user, 0640, home + "/other-name.mp4"},
        {"the runner's own file", user, home + "/own.mp4", user, 0604, ""},
        {"a new file", user, home + "/new.mp4", user, 0666 & ~mask, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat before = {};
        const bool existed = lstat(QFile::encodeName(c.output).constData(), &before) == 0;
        const QByteArray old = TestEnv::readFile(c.output);
        const QStringList args = {"-q", "-o", c.output, clip};
        const QStringList env = QStringList{"TMPDIR=" + temp, "HOME=" + home} + ReachableCopy::environment();
        const int rc =
            c.runner ? TestEnv::run("setpriv", OtherUsers::asUser(c.runner, tool) + args, &said, 60000, env)
                     : TestEnv::run(tool, args, &said, 60000, env);
        struct stat st;
        ASSERT_EQ(lstat(QFile::encodeName(c.output).constData(), &st), 0);
        if (!c.owner) {
            EXPECT_EQ(rc, 1) << said.toStdString();
            const QString folder = QFileInfo(c.output).path();
            EXPECT_TRUE(said.contains("vc-convert: the conversion failed: the output \"" + c.output +
                                      "\" is left as it was: its folder \"" + folder +
                                      "\" does not let this user replace it\n"))
                << said.toStdString();
            EXPECT_EQ(st.st_ino, before.st_ino);
            EXPECT_EQ(TestEnv::readFile(c.output), old);
            continue;
        }
        ASSERT_EQ(rc, 0) << said.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(c.output), 1.0, 0.1);
        EXPECT_EQ(st.st_uid, c.owner);
        EXPECT_EQ(st.st_gid, c.owner);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_nlink, 1u);
        if (existed) {
            EXPECT_NE(st.st_ino, before.st_ino) << "the old file was written into";
        }
        if (!c.otherName.isEmpty()) {
            EXPECT_EQ(TestEnv::readFile(c.otherName), old) << "the other name lost the old content";
        }
        char value[256];
        EXPECT_LT(
            getxattr(QFile::encodeName(c.output).constData(), "user.transcore.partial", value, sizeof value),
            0)
            << "the finished output keeps the mark of an unfinished one";
    }
    EXPECT_EQ(everyEntryIn(sticky), QStringList{"theirs.mp4"});
    EXPECT_EQ(everyEntryIn(shared), QStringList({"kept.mp4", "theirs.mp4"}));
    EXPECT_EQ(everyEntryIn(home),
              QStringList({"linked.mp4", "new.mp4", "other-name.mp4", "own.mp4", "users.mp4"}));
}

// A user converts a clip in a shared folder; once the run is set up, another
// user swaps it for a link to the first user's private video, which the first
// user may read. The program still reads the clip the tool read and the
// engine probed: the private video goes into no output.
TEST_F(ConvertToolAsUsers, ASourceSwappedForALinkAfterTheProbeIsNotWhatIsConverted)
{
    const QString shared = root + "/shared";
    const QString home = root + "/home";
    ASSERT_TRUE(makeOwned(shared, 0, 0777, true) && makeOwned(home, user, 0700, true));
    QString said;
    if (TestEnv::run("setpriv", OtherUsers::asUser(other, "test") + QStringList{"-x", root}, &said) != 0)
        VC_CANNOT_RUN_HERE("user " << other << " cannot reach " << root.toStdString());
    const QString source = shared + "/clip.mp4";
    ASSERT_TRUE(makeOwned(source, user, 0644, false, TestEnv::readFile(clip)));
    const QString secret = home + "/private.mp4";
    ASSERT_TRUE(makeSmallClip(secret, 3));
    ASSERT_TRUE(makeOwned(secret, user, 0600, false, TestEnv::readFile(secret)));
    // The program starts once the other user made the swap it asked for;
    // confined to its own folder, it asks by opening a named pipe to read.
    const QString program = root + "/ffmpeg-after-swap";
    const QByteArray folder = QFile::encodeName(shared);
    const QByteArray go = folder + "/go";
    ASSERT_EQ(mkfifo(go.constData(), 0666), 0);
    ASSERT_EQ(chmod(go.constData(), 0666), 0);
    ASSERT_TRUE(TestEnv::writeFile(program, "#!/bin/sh\n: < '" + folder + "/go'\nuntil [ -e '" + folder +
                                                "/done' ]; do sleep 0.02; done\nexec ffmpeg \"$@\"\n"));
    ASSERT_EQ(chmod(QFile::encodeName(program).constData(), 0755), 0);
    QProcess swapper;
    swapper.start("setpriv", OtherUsers::asUser(other, "sh") +
                                 QStringList{"-c",
                                             ": > \"$1/go\"\n"
                                             "rm -f \"$1/clip.mp4\" && ln -s \"$2\" \"$1/clip.mp4\"\n"
                                             "touch \"$1/done\"\n",
                                             "sh", shared, secret});
    ASSERT_TRUE(swapper.waitForStarted());
    const QString output = home + "/out.mp4";
    const int rc = TestEnv::run(
        "setpriv", OtherUsers::asUser(user, tool) + QStringList{"-q", "-o", output, source}, &said, 60000,
        QStringList{"TMPDIR=" + home, "HOME=" + home, "VC_FFMPEG=" + program} + ReachableCopy::environment());
    swapper.terminate();
    ASSERT_TRUE(swapper.waitForFinished(10000));
    EXPECT_EQ(rc, 0) << said.toStdString();
    ASSERT_EQ(QFileInfo(source).symLinkTarget(), secret) << "the other user made no swap";
    EXPECT_NEAR(MediaFixtures::durationOf(output), 1.0, 0.1) << "the program read what the name led to";
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(output).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, user);
}

// The output's folder renamed while the program writes: the run fails, and
// the unfinished output goes wherever the folder went.
TEST(ConvertTool, AFolderRenamedDuringTheRunKeepsNoUnfinishedOutput)
{
    const QString dir = TestEnv::newDir("convert-tool-moved-folder");
    const QString clip = dir + "/long.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 12));
    const QString folder = dir + "/out";
    const QString moved = dir + "/moved";
    const QString scratch = dir + "/tmp";
    ASSERT_TRUE(QDir().mkpath(folder) && QDir().mkpath(scratch));
    QProcess tool;
    QByteArray said;
    ASSERT_TRUE(startWriting(&tool, scratch,
                             {VC_CONVERT_TOOL, "-s", "640x480", "-o", folder + "/movie.mp4", clip}, &said))
        << said.toStdString();
    ASSERT_EQ(rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData()), 0);
    ASSERT_TRUE(tool.waitForFinished(120000));
    said += tool.readAllStandardError();
    EXPECT_EQ(tool.exitCode(), 1) << said.toStdString();
    EXPECT_TRUE(said.contains("vc-convert: the conversion failed: the output \"" + QFile::encodeName(folder) +
                              "/movie.mp4\" or its folder changed during the conversion\n"))
        << said.toStdString();
    EXPECT_EQ(everyEntryIn(moved), QStringList());
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(everyEntryIn(scratch), QStringList());
}

// A lock refused for another reason than a file system without locks (a
// failing disk, a descriptor gone bad) is said as it is, and nothing stays.
TEST(ConvertTool, SaysWhyALockCannotBeTaken)
{
    const QString dir = TestEnv::newDir("convert-tool-lock-errors");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    const QString asanOptions = qEnvironmentVariable("ASAN_OPTIONS");
    for (const int error : {EIO, EBADF}) {
        SCOPED_TRACE(strerror(error));
        const QString out = dir + "/out-" + QString::number(error);
        const QString scratch = dir + "/tmp-" + QString::number(error);
        const QString presets = dir + "/presets-" + QString::number(error);
        ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(scratch) && QDir().mkpath(presets));
        const QStringList env = {
            "LD_PRELOAD=" NO_FLOCK_SHIM, "VC_FLOCK_ERRNO=" + QString::number(error), "TMPDIR=" + scratch,
            "ASAN_OPTIONS=" + asanOptions + (asanOptions.isEmpty() ? "" : ":") + "verify_asan_link_order=0"};
        const QString reason = QString::fromLocal8Bit(strerror(error));
        QString said;
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", out + "/new.mp4", clip}, &said, 60000, env), 1);
        EXPECT_TRUE(
            said.contains("vc-convert: the conversion could not start: cannot lock a work folder in " +
                          scratch + ": " + reason + "\n"))
            << said.toStdString();
        // With a preset folder of its own the tool makes none; the engine
        // locks its unfinished output.
        said.clear();
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                               {"-q", "--preset-folder", presets, "-o", out + "/new.mp4", clip}, &said, 60000,
                               env),
                  1);
        EXPECT_TRUE(said.contains("vc-convert: the conversion failed: cannot write the output \"" + out +
                                  "/new.mp4\": the unfinished output cannot be locked: " + reason + "\n"))
            << said.toStdString();
        EXPECT_EQ(everyEntryIn(out), QStringList());
        EXPECT_EQ(everyEntryIn(scratch), QStringList());
    }
}

// Without /proc (a container or a chroot without it), /dev/fd leads nowhere:
// the run fails before anything is written, and says why.
TEST(ConvertTool, SaysThatItNeedsProc)
{
#if defined(VC_SANITIZED)
    GTEST_SKIP() << "the sanitizers' own start reads /proc";
#endif
    if (geteuid() != 0)
        GTEST_SKIP() << "unmounting /proc in a mount namespace of its own needs root";
    const QString dir = TestEnv::newDir("convert-tool-no-proc");
    const QString clip = dir + "/clip.mp4";
    ASSERT_TRUE(makeSmallClip(clip, 1));
    // Only /proc is made private in the namespace, not the whole tree: in a
    // chroot `/` is no mount point, and unshare's own private propagation
    // fails there. Its unmounting then reaches no other namespace.
    const QStringList unshare = {
        "--mount",   "--propagation",
        "unchanged", "sh",
        "-c",        "mount --make-private /proc && umount -l /proc && exec \"$0\" \"$@\""};
    QString said;
    if (TestEnv::run("unshare", unshare + QStringList{"true"}, &said) != 0)
        VC_CANNOT_RUN_HERE("no mount namespace of its own without /proc here: " << said.toStdString());
    const QString out = dir + "/np.mp4";
    const int rc =
        TestEnv::run("unshare", unshare + QStringList{VC_CONVERT_TOOL, "-q", "-o", out, clip}, &said);
    EXPECT_EQ(rc, 1) << said.toStdString();
    EXPECT_TRUE(said.contains("vc-convert: the conversion failed: /proc is not mounted: the conversion "
                              "program is given the files of the run as /dev/fd/N, which lead there"))
        << said.toStdString();
    EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"clip.mp4"});
}
