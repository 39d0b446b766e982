/*
 * Runs real conversions through QFFConverterWrapper and checks what comes out: the written file,
 * the signals, the log text and the state of the engine's child process. A run takes a fixed order
 * of calls: Init, then AddTask or AddMergeTask, then Start, after which Pause, Continue and Stop
 * act on it. The end of a run arrives as convertStopped, whose first flag tells of an error and
 * whose second tells of a cancel, so a test sets up its spy before Start and then waits in the
 * event loop. The fixture's tests share one folder and one generated clip, while each test makes
 * its own bridge. Other tests cover the frame helpers, the codec queries, the command line tool
 * and a bridge that finds no engine module.
 */
#include "QFFConverterWrapper.h"
#include "ConversionFixtures.h"
#include "FfmpegUtil.h"
#include "FfmpegWrapper.h"
#include "MediaFixtures.h"
#include "SignalWaits.h"
#include "TestEnv.h"
#include "ffextras.h"
#include "helper/plug_module_manage.h"
#include "helper/plug_share_memory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace ConversionFixtures;

namespace {

// Keeps only static state, the folder. Bridges are locals of the tests, so a run still going when
// a test returns is ended by the bridge's destructor and not carried into the next test.
class ConverterBridge : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = TestEnv::newDir("bridge-convert");
        // mkpath makes missing parents too, so this also creates the presets folder that init()
        // hands to the bridge.
        QDir(dir).mkpath("presets/testlog");
        QDir(dir).mkpath("presets/ffpresets");
        // PresetsComeFromTheProgramsOwnFolderAlone uses this folder as its planted case and
        // expects that no preset option comes of it.
        QFile preset(dir + "/presets/ffpresets/libx264.ffpreset");
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write("# fast enough for tests\npreset=veryfast\nsubq=2\n");
        // Closing flushes the buffered text, so the preset is complete on disk before a conversion
        // can look at it.
        preset.close();
        ASSERT_TRUE(MediaFixtures::makeClip(dir + "/clip.mp4"));
    }

    // Long enough that a conversion of it is still running when a starved
    // machine gets round to the test's next step; few frames, so cheap to make.
    static constexpr int kLongSeconds = 300;
    // Made by the first test that asks and reused by the later ones: 300 seconds at 5 frames a
    // second are 1500 frames of 64x48. A failure is recorded with EXPECT, since ASSERT can't be
    // used in a function that returns a value.
    static QString longClip()
    {
        const QString path = dir + "/long.mp4";
        if (!QFile::exists(path)) {
            MediaFixtures::Clip c;
            c.seconds = kLongSeconds;
            c.fps = 5;
            c.width = 64;
            c.height = 48;
            EXPECT_TRUE(MediaFixtures::makeClip(path, c));
        }
        return path;
    }

    // The size is that of the preview pictures, not of the output file, and the last argument is
    // the number of converter threads, as the log text of Init shows. Pictures are off unless a
    // test asks for them.
    bool init(QFFConverterWrapper& w, bool preview = false)
    {
        return w.Init(dir + "/presets", preview, QSize(160, 120), 2);
    }

    // Static because SetUpTestSuite and longClip run without a fixture object. It is empty until
    // SetUpTestSuite has run.
    static QString dir;
};
QString ConverterBridge::dir;

// A file that can't be opened gives the same empty array as an empty file. A victim file that was
// deleted therefore still fails the comparison with its known text.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void so that ASSERT_TRUE can be used; a failure leaves only this helper, and the caller
// goes on. The file is flushed and closed as f goes out of scope, so the caller can read it back
// at once.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

// Rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes, padded to 12, and two rows take
// 24. The size 18 is that of the unpadded rows, so both helpers must refuse it and change nothing.
TEST(FfmpegUtil, FramesOfTheWrongSizeAreLeftAlone)
{
    unsigned char frame[24];
    // Each byte holds its own index, so a byte that moves shows where it came from.
    for (int i = 0; i < 24; ++i)
        frame[i] = static_cast<unsigned char>(i);
    EXPECT_FALSE(FfmpegUtil::BGR2RGB(frame, 18, 3, 2));
    EXPECT_FALSE(FfmpegUtil::UpsideDown(frame, 18, 3, 2));
    EXPECT_EQ(frame[0], 0);
    ASSERT_TRUE(FfmpegUtil::BGR2RGB(frame, 24, 3, 2));
    // The first and third byte of each pixel change places: 0, 1, 2 becomes 2, 1, 0. Bytes 9 to 11
    // and 21 to 23 are the padding of the two rows and stay where they are.
    const unsigned char swapped[24] = {2,  1,  0,  5,  4,  3,  8,  7,  6,  9,  10, 11,
                                       14, 13, 12, 17, 16, 15, 20, 19, 18, 21, 22, 23};
    EXPECT_EQ(memcmp(frame, swapped, 24), 0);
    ASSERT_TRUE(FfmpegUtil::UpsideDown(frame, 24, 3, 2));
    // The flip works on the frame already swapped and moves whole rows of 12 bytes, padding
    // included, so the second row of the table is now the first.
    EXPECT_EQ(memcmp(frame, swapped + 12, 12), 0);
    EXPECT_EQ(memcmp(frame + 12, swapped, 12), 0);
    // One pixel is 3 bytes padded to 4. A single row has no partner to change places with, yet the
    // call counts as done and leaves the bytes alone.
    unsigned char one[4] = {1, 2, 3, 4};
    EXPECT_TRUE(FfmpegUtil::UpsideDown(one, 4, 1, 1));
    EXPECT_EQ(one[0], 1);
}

TEST(FfmpegWrapper, WithoutTheMovieEncoderEveryCodecIsMissing)
{
    // This first call isn't timed. The same question asked again must be answered in under 50 ms,
    // so a slow search may be made here but not repeated for each call.
    EXPECT_FALSE(FfmpegWrapper::isCPVideoCodecExist("SVQ3"));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(FfmpegWrapper::isCPVideoCodecExist("SVQ3"));
    EXPECT_LT(t.elapsed(), 50);
    EXPECT_FALSE(FfmpegWrapper::isCUDASystemSupported());
    EXPECT_FALSE(FfmpegWrapper::isATISystemSupported());
    EXPECT_FALSE(FfmpegWrapper::isATIHardwareSupported());
}

TEST_F(ConverterBridge, InitReportsAndRefusesAnOverlongPresetFolder)
{
    QFFConverterWrapper w;
    QSignalSpy logs(&w, &QFFConverterWrapper::gotOutputLog);
    EXPECT_TRUE(init(w));
    ASSERT_EQ(logs.count(), 1);
    // The whole text is compared, so a change in the wording of the log breaks this test.
    EXPECT_EQ(logs[0][0].toString(),
              QString("Ffconverter init ok.\nffpreset: %1\nconverter threads: 2\n").arg(dir + "/presets"));

    QFFConverterWrapper other;
    // A name of 600 letters and an empty one are both refused. The bridge then counts as not
    // initialised, and the calls below must return false without an engine behind them.
    EXPECT_FALSE(other.Init(QString(600, 'p'), false, QSize(), 1));
    EXPECT_FALSE(other.Init("", false, QSize(), 1));
    auto in = fileInput(dir + "/clip.mp4");
    const COOutput out = mp4Output(dir + "/x.mp4", "mpeg4", 320, 240, 400000, 96000);
    EXPECT_FALSE(other.AddTask(&out, in.get())) << "not initialised";
    EXPECT_FALSE(other.Start());
    EXPECT_FALSE(other.Stop());
    EXPECT_FALSE(other.Pause());
    // The 3x3 image is a marker: a refused retrieve must leave the caller's image as it was.
    QImage image(3, 3, QImage::Format_RGB888);
    EXPECT_FALSE(other.retrieveOutputPicture(image));
    EXPECT_EQ(image.size(), QSize(3, 3));
    // The probe answers false even though the clip exists. Media information comes from the
    // preview bridge's GetFileInfo instead.
    AVFileMediaInfo info{};
    EXPECT_FALSE(QFFConverterWrapper::GetFileInfo(dir + "/clip.mp4", &info));
}

TEST_F(ConverterBridge, ConvertsToMp4WithH264AndAac)
{
    const QString path = dir + "/h264.mp4";
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(dir + "/clip.mp4");
    const COOutput out = mp4Output(path, "libx264", 320, 240, 400000, 96000);
    // Created after Init, whose own report would otherwise be logs[0] in place of the task's.
    QSignalSpy logs(&w, &QFFConverterWrapper::gotOutputLog);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    EXPECT_TRUE(logs[0][0].toString().startsWith("AddTask:\ninput file:\nufile:" + dir +
                                                 "/clip.mp4\noutput file:\n"));
    // The log gives the frame rate in thousandths: 25000 here is the 25/1 read back from the
    // finished file below.
    EXPECT_TRUE(logs[0][0].toString().contains(
        "video libx264 width 320 height 240 framerate 25000 videobitrate 400000"));
    // Both spies must exist before Start: convertStarted has been emitted by the time Start
    // returns, and the count is checked right after it.
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    QSignalSpy started(&w, &QFFConverterWrapper::convertStarted);
    ASSERT_TRUE(w.Start());
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(w.ffConverterState(), QFFConverterWrapper::StateConverting);
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_EQ(stopped[0][0].toBool(), false);
    EXPECT_EQ(stopped[0][1].toBool(), false);
    EXPECT_EQ(w.ffConverterState(), QFFConverterWrapper::StateIdle);
    // Starts at -1, which is neither outcome: a finished task gives 1 and a failed one 0, so a
    // result left unwritten shows.
    int result = -1;
    w.TaskResults(1, &result);
    EXPECT_EQ(result, 1);

    EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.1);
    const QJsonObject v = MediaFixtures::firstStream(path, "video");
    EXPECT_EQ(v.value("codec_name").toString(), "h264");
    EXPECT_EQ(v.value("width").toInt(), 320);
    EXPECT_EQ(v.value("height").toInt(), 240);
    EXPECT_EQ(v.value("r_frame_rate").toString(), "25/1");
    EXPECT_EQ(MediaFixtures::firstStream(path, "audio").value("codec_name").toString(), "aac");
    // Idle, the bridge reports nothing more; what it posted before arrives.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(stopped.count(), 1);
}

TEST_F(ConverterBridge, ConvertsTheMpeg4Example)
{
    const QString path = dir + "/mpeg4.mp4";
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(dir + "/clip.mp4");
    // Asks for twice the clip's width of 320, so this run covers scaling up, where the H.264 test
    // keeps the size.
    const COOutput out = mp4Output(path, "mpeg4", 640, 480, 1000000, 128000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_EQ(stopped[0][0].toBool(), false);
    EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.1);
    const QJsonObject v = MediaFixtures::firstStream(path, "video");
    EXPECT_EQ(v.value("codec_name").toString(), "mpeg4");
    EXPECT_EQ(v.value("width").toInt(), 640);
    EXPECT_EQ(v.value("height").toInt(), 480);
    EXPECT_EQ(v.value("r_frame_rate").toString(), "25/1");
    const QJsonObject a = MediaFixtures::firstStream(path, "audio");
    EXPECT_EQ(a.value("codec_name").toString(), "aac");
    EXPECT_EQ(a.value("sample_rate").toString(), "44100");
    EXPECT_EQ(a.value("channels").toInt(), 2);
}

// Presets come from the program's own preset folder alone: a folder named
// ffpresets elsewhere, as the suite's own fast one, is not read, whatever
// preset folder the run is given; the log says so.
TEST_F(ConverterBridge, PresetsComeFromTheProgramsOwnFolderAlone)
{
    const QString args = dir + "/preset-args.txt";
    const struct
    {
        const char* what;
        QString folder;
        const char* preset; // empty: none
    } cases[] = {
        {"own", QStringLiteral(VC_TREE_DIR "/Resources"), "medium"},
        {"planted", dir + "/presets", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the list left by the case before, which would otherwise be read as this run's if
        // the engine wrote none.
        QFile::remove(args);
        QFFConverterWrapper w;
        ASSERT_TRUE(w.Init(c.folder, false, QSize(160, 120), 2));
        auto in = fileInput(dir + "/clip.mp4");
        const QString path = dir + "/preset-" + c.what + ".mp4";
        const COOutput out = mp4Output(path, "libx264", 160, 120, 200000, 96000);
        ASSERT_TRUE(w.AddTask(&out, in.get()));
        // Made after AddTask, so the texts gathered below are those of the run alone.
        QSignalSpy logs(&w, &QFFConverterWrapper::gotOutputLog);
        QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
        // While this is set, the engine's arguments are written to the named file, one on a line.
        // It is cleared before the first ASSERT after the run, since an early return would leave
        // it set for later tests.
        qputenv("VC_TRANSCORE_ARGS", QFile::encodeName(args));
        const bool started = w.Start();
        // The wait is skipped when Start fails, as no stop signal would come and the full time
        // limit would pass for nothing.
        const bool ended = started && stopped.wait(TestEnv::kStateLimit);
        qunsetenv("VC_TRANSCORE_ARGS");
        ASSERT_TRUE(ended);
        EXPECT_EQ(stopped[0][0].toBool(), false);
        EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.1);
        const QStringList program = QString::fromUtf8(bytesOf(args)).split('\n');
        // The value follows its option, so it is at the next index. Without the option indexOf
        // gives -1 and the null string is compared, which Qt holds equal to the empty one of the
        // planted case.
        const int at = program.indexOf("-preset:v");
        EXPECT_EQ(at < 0 ? QString() : program.value(at + 1), QString(c.preset))
            << program.join(' ').toStdString();
        QStringList texts;
        for (const QList<QVariant>& log : logs)
            texts << log[0].toString();
        // The notice must appear exactly when no preset is expected: !*c.preset is true for the
        // empty string and false for "medium".
        EXPECT_EQ(texts.join('\n').contains("is not one of the program's own"), !*c.preset)
            << texts.join('\n').toStdString();
    }
}

TEST_F(ConverterBridge, MissingInputEndsWithAnError)
{
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(dir + "/missing.mp4");
    const COOutput out = mp4Output(dir + "/never.mp4", "mpeg4", 320, 240, 400000, 96000);
    // A missing input is accepted as a task; the error shows only when the run ends.
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped[0][0].toBool(), true);
    EXPECT_EQ(stopped[0][1].toBool(), false);
}

TEST_F(ConverterBridge, StopEndsTheRunOnceAndLeavesNoProcess)
{
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(longClip(), kLongSeconds);
    const COOutput out = mp4Output(dir + "/stopped.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    QSignalSpy progress(&w, &QFFConverterWrapper::progressChanged);
    ASSERT_TRUE(w.Start());
    // The first progress report proves that the engine is at work, so Stop below meets a live
    // process and not one still starting.
    ASSERT_TRUE(progress.wait(TestEnv::kStateLimit));
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(w.Stop());
    EXPECT_LT(t.elapsed(), 3000);
    // No event loop has run since Stop, so the child process must be gone by the time Stop
    // returns, not some time after.
    EXPECT_EQ(ffmpegChildren(), 0);
    EXPECT_EQ(w.ffConverterState(), QFFConverterWrapper::StateIdle);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(stopped.count(), 1);
    // A stop by the user is a cancel and not an error.
    EXPECT_EQ(stopped[0][0].toBool(), false);
    EXPECT_EQ(stopped[0][1].toBool(), true);
    EXPECT_FALSE(w.Stop());
}

TEST_F(ConverterBridge, PauseHoldsTheConversionUntilContinue)
{
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(longClip(), kLongSeconds);
    const QString path = dir + "/paused.mp4";
    const COOutput out = mp4Output(path, "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    QSignalSpy progress(&w, &QFFConverterWrapper::progressChanged);
    QSignalSpy paused(&w, &QFFConverterWrapper::convertPaused);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(progress.wait(TestEnv::kStateLimit));
    ASSERT_TRUE(w.Pause());
    EXPECT_EQ(paused.count(), 1);
    // The engine holds at its next progress report; the poll then shows it.
    char state = 0;
    // T is the state Linux shows for a stopped process. The count must be 1 as well: the child is
    // held, not ended and started anew later.
    EXPECT_TRUE(TestEnv::waitFor([&] { return ffmpegChildren(&state) == 1 && state == 'T'; }))
        << "the engine holds (" << state << ")";
    // Reports already on their way may still arrive after Pause. The value to compare with is read
    // only once they have run out.
    EXPECT_TRUE(SignalWaits::quiet(progress, 300)) << "progress stops";
    int before = 0;
    w.GetProgress(&before);
    const qint64 size = QFile(path).size();
    QTest::qWait(800);
    int after = 0;
    EXPECT_EQ(w.GetProgress(&after), QFFConverterWrapper::StatePaused);
    EXPECT_EQ(after, before);
    EXPECT_EQ(QFile(path).size(), size);
    ASSERT_TRUE(w.Continue());
    EXPECT_EQ(w.ffConverterState(), QFFConverterWrapper::StateConverting);
    // Empties the spy so that last() below is a report made after Continue. It must be above the
    // held value, which rules out a restart from the beginning.
    progress.clear();
    ASSERT_TRUE(progress.wait(TestEnv::kStateLimit));
    EXPECT_GT(progress.last()[0].toInt(), after);
    EXPECT_EQ(stopped.count(), 0);
}

TEST_F(ConverterBridge, StopWhilePausedReportsCancel)
{
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(longClip(), kLongSeconds);
    const COOutput out = mp4Output(dir + "/paused-stop.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    QSignalSpy progress(&w, &QFFConverterWrapper::progressChanged);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(progress.wait(TestEnv::kStateLimit));
    ASSERT_TRUE(w.Pause());
    char state = 0;
    // Waits until the process is really held, as Pause returns before that. A held process runs no
    // code, so Stop can't count on it to finish by itself and must still be done within 3 seconds.
    ASSERT_TRUE(TestEnv::waitFor([&] { return ffmpegChildren(&state) == 1 && state == 'T'; }))
        << "the engine holds (" << state << ")";
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(w.Stop());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(ffmpegChildren(), 0);
    EXPECT_EQ(w.ffConverterState(), QFFConverterWrapper::StateIdle);
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_EQ(stopped[0][1].toBool(), true);
}

TEST_F(ConverterBridge, PreviewFramesArriveAsRgbPictures)
{
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w, true));
    auto in = fileInput(dir + "/clip.mp4");
    const COOutput out = mp4Output(dir + "/preview.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy pictures(&w, &QFFConverterWrapper::gotOutputPicture);
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_EQ(stopped[0][0].toBool(), false);
    EXPECT_GT(pictures.count(), 0);
    // The last picture can still be fetched after the run has ended. Its size is the one given to
    // Init, 160x120, and not the output's 320x240.
    QImage image;
    ASSERT_TRUE(w.retrieveOutputPicture(image));
    EXPECT_EQ(image.size(), QSize(160, 120));
    EXPECT_EQ(image.format(), QImage::Format_RGB888);
}

TEST_F(ConverterBridge, DeletingARunningBridgeStopsWithoutSignals)
{
    // On the heap so that reset() can destroy the bridge in the middle of a run. The destructor
    // alone must then end the child process, with no call to Stop before it.
    auto w = std::make_unique<QFFConverterWrapper>();
    ASSERT_TRUE(init(*w));
    auto in = fileInput(longClip(), kLongSeconds);
    const COOutput out = mp4Output(dir + "/deleted.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w->AddTask(&out, in.get()));
    QSignalSpy stopped(w.get(), &QFFConverterWrapper::convertStopped);
    QSignalSpy progress(w.get(), &QFFConverterWrapper::progressChanged);
    ASSERT_TRUE(w->Start());
    ASSERT_TRUE(progress.wait(TestEnv::kStateLimit)) << "the run is under way";
    QElapsedTimer t;
    t.start();
    w.reset();
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(ffmpegChildren(), 0);
}

TEST(ConverterBridgeWithoutModule, AnswersFalseWithoutCrashing)
{
    // The registry pointer is global to the process and must be put back at the end. The checks in
    // between are EXPECT for that reason: an ASSERT would return early and leave the pointer at a
    // local that is gone.
    Plug::PlugModuleManage* registry = Plug::PlugShareMemory_GLOBAL;
    Plug::PlugModuleManage empty;
    Plug::PlugShareMemory_GLOBAL = &empty;
    {
        // The inner block destroys the bridge while the empty registry is still in place, before
        // the real one returns.
        QFFConverterWrapper w;
        QSignalSpy logs(&w, &QFFConverterWrapper::gotOutputLog);
        EXPECT_FALSE(w.Init("/tmp", false, QSize(), 1));
        EXPECT_EQ(logs.count(), 0);
        auto in = fileInput("/nonexistent.mp4");
        const COOutput out = mp4Output("/tmp/never.mp4", "mpeg4", 320, 240, 1, 1);
        EXPECT_FALSE(w.AddTask(&out, in.get()));
        EXPECT_FALSE(w.AddMergeTask(&out, 1, in.get()));
        EXPECT_FALSE(w.Start());
        EXPECT_FALSE(w.Stop());
        EXPECT_FALSE(w.Pause());
        EXPECT_FALSE(w.Continue());
        EXPECT_FALSE(w.TogglePreview());
        // The marker -7 must survive, so without a module TaskResults leaves the caller's array
        // untouched.
        int result = -7;
        w.TaskResults(1, &result);
        EXPECT_EQ(result, -7);
        int progress = -1;
        EXPECT_EQ(w.GetProgress(&progress), QFFConverterWrapper::StateIdle);
        AVFileMediaInfo info{};
        EXPECT_FALSE(QFFConverterWrapper::GetFileInfo("/tmp/x.mp4", &info));
    }
    Plug::PlugShareMemory_GLOBAL = registry;
}

TEST_F(ConverterBridge, AProbeBridgeDoesNotTakeTheRunningConversion)
{
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    auto in = fileInput(dir + "/clip.mp4");
    const COOutput out = mp4Output(dir + "/while-probed.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    // Probes while the conversion runs. Had the probe taken over the engine's callbacks, the stop
    // signal awaited below would not reach this bridge.
    AVFileMediaInfo info{};
    EXPECT_FALSE(QFFConverterWrapper::GetFileInfo(dir + "/clip.mp4", &info));
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_EQ(stopped[0][0].toBool(), false);
    EXPECT_EQ(stopped[0][1].toBool(), false);
}

TEST_F(ConverterBridge, MergeTaskIsLoggedAndRunsAsOne)
{
    std::unique_ptr<CIInput[]> ins(new CIInput[2]);
    // The temporary record lives until the end of the statement, long enough for its bytes to be
    // copied into the array.
    memcpy(&ins[0], fileInput(dir + "/clip.mp4").get(), sizeof(CIInput));
    memcpy(&ins[1], fileInput(dir + "/clip.mp4").get(), sizeof(CIInput));
    // Each input is cut to half a second, so the merged file must last 2 x 0.5 = 1.0 second, as
    // checked at the end. The flag is added to those already set.
    for (int i = 0; i < 2; ++i) {
        ins[i].flags |= CI_FLAG_TRIM;
        ins[i].trimLength = 0.5;
    }
    const QString path = dir + "/merged.mp4";
    const COOutput out = mp4Output(path, "mpeg4", 320, 240, 400000, 96000);
    QFFConverterWrapper w;
    ASSERT_TRUE(init(w));
    QSignalSpy logs(&w, &QFFConverterWrapper::gotOutputLog);
    // A merge of no inputs is refused without a log entry, which is why the count after the next
    // call is 1.
    EXPECT_FALSE(w.AddMergeTask(&out, 0, ins.get()));
    ASSERT_TRUE(w.AddMergeTask(&out, 2, ins.get()));
    ASSERT_EQ(logs.count(), 1);
    const QString clip = "ufile:" + dir + "/clip.mp4";
    EXPECT_TRUE(logs[0][0].toString().startsWith("AddMergeTask:\ninput file:\n" + clip + "\n" + clip +
                                                 "\noutput file:\nufile:" + path + "\nprofile:\nformat mp4 "))
        << logs[0][0].toString().toStdString();
    QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit));
    EXPECT_EQ(stopped[0][0].toBool(), false);
    EXPECT_NEAR(MediaFixtures::durationOf(path), 1.0, 0.1);
}

TEST_F(ConverterBridge, ConvertToolTrimsAndScales)
{
    const QString path = dir + "/tool.mp4";
    QString out;
    // The tool runs as a process of its own and reports through its exit code. One second taken
    // from 0.5 on lies well inside the 2 second clip, so the length shows the trim and not the end
    // of the input.
    EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                           {"-q", "-o", path, "-s", "160x120", "--vcodec", "mpeg4", "--ss", "0.5", "-t", "1",
                            dir + "/clip.mp4"},
                           &out),
              0)
        << out.toStdString();
    EXPECT_NEAR(MediaFixtures::durationOf(path), 1.0, 0.1);
    EXPECT_EQ(MediaFixtures::firstStream(path, "video").value("width").toInt(), 160);
    EXPECT_NE(TestEnv::run(VC_CONVERT_TOOL, {"-q", "-o", dir + "/none.mp4", dir + "/missing.mp4"}), 0);
}

TEST_F(ConverterBridge, ARefusedOutputFailsWithItsReasonInTheLog)
{
    const QString victim = dir + "/victim.txt";
    // Works on a copy, so a refusal that fails would spoil this file and not the clip the other
    // tests share.
    const QString clip = dir + "/refused-clip.mp4";
    QFile::remove(clip);
    ASSERT_TRUE(QFile::copy(dir + "/clip.mp4", clip));
    // link() fails when the name already exists, so a link from an earlier run has to go first.
    // For the soft link an existing one is accepted instead.
    QFile::remove(dir + "/hard-link.mp4");
    ASSERT_TRUE(QFile::link(clip, dir + "/soft-link.mp4") || QFile::exists(dir + "/soft-link.mp4"));
    ASSERT_EQ(
        link(QFile::encodeName(clip).constData(), QFile::encodeName(dir + "/hard-link.mp4").constData()), 0);
    const QByteArray clipBytes = bytesOf(clip);
    struct Case
    {
        QString extra;
        QString output;
        QString reason;
    };
    // The first three cases are refused for their extra options, two of which name the victim
    // file. The last two have plain options, but their output is the input file under another
    // name.
    const Case cases[] = {
        {"-nostdin " + victim, dir + "/refused.mp4", "extra option \"-nostdin\" is not allowed"},
        {"-f segment -segment_list " + victim, dir + "/refused.mp4", "\"-f segment\" is not allowed"},
        {"-preset fa\"st", dir + "/refused.mp4", "task refused: extra options hold a double quote"},
        {"", dir + "/hard-link.mp4", "is the same file as the input"},
        {"", dir + "/soft-link.mp4", "is the same file as the input"},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so damage done in one case isn't blamed on the next.
        writeFile(victim, "precious text\n");
        QFFConverterWrapper w;
        ASSERT_TRUE(init(w));
        auto in = fileInput(clip);
        COOutput out = mp4Output(c.output, "libx264", 320, 240, 400000, 96000);
        strncpy(out.extra, c.extra.toUtf8().constData(), sizeof out.extra - 1);
        // The task is accepted here and Start succeeds as well: the refusal comes as the end of
        // the run, with the error flag set and its reason in the log.
        ASSERT_TRUE(w.AddTask(&out, in.get()));
        QSignalSpy logs(&w, &QFFConverterWrapper::gotOutputLog);
        QSignalSpy stopped(&w, &QFFConverterWrapper::convertStopped);
        ASSERT_TRUE(w.Start());
        ASSERT_TRUE(stopped.wait(TestEnv::kStateLimit)) << c.extra.toStdString();
        EXPECT_EQ(stopped[0][0].toBool(), true) << c.extra.toStdString();
        EXPECT_EQ(stopped[0][1].toBool(), false) << c.extra.toStdString();
        int result = -1;
        w.TaskResults(1, &result);
        EXPECT_EQ(result, 0);
        QStringList texts;
        for (const QList<QVariant>& log : logs)
            texts << log[0].toString();
        EXPECT_TRUE(texts.join("\n").contains(c.reason))
            << c.reason.toStdString() << " not in: " << texts.join("\n").toStdString();
        EXPECT_EQ(bytesOf(victim), QByteArray("precious text\n")) << c.extra.toStdString();
        EXPECT_EQ(bytesOf(clip), clipBytes) << c.output.toStdString();
        EXPECT_FALSE(QFile::exists(dir + "/refused.mp4"));
    }
}

TEST_F(ConverterBridge, ConvertToolRefusesWhatWouldOverwriteAnotherFile)
{
    const QString victim = dir + "/tool-victim.txt";
    writeFile(victim, "precious text\n");
    const QString clip = dir + "/tool-clip.mp4";
    QFile::remove(clip);
    ASSERT_TRUE(QFile::copy(dir + "/clip.mp4", clip));
    ASSERT_TRUE(QFile::link(clip, dir + "/tool-link.mp4") || QFile::exists(dir + "/tool-link.mp4"));
    const QByteArray clipBytes = bytesOf(clip);
    // The last two runs name the input as the output, once through a link and once through a path
    // with a detour, so comparing the two names as text would not find them equal.
    const QStringList runs[] = {
        {"-q", "-o", dir + "/tool-out.mp4", "--extra", "-nostdin " + victim, clip},
        {"-q", "-o", dir + "/tool-out.mp4", "--extra", "-f segment -segment_list " + victim, clip},
        {"-q", "-o", dir + "/tool-link.mp4", clip},
        {"-q", "-o", dir + "/sub/../tool-clip.mp4", clip},
    };
    // The system follows sub before it goes back up, so the folder must exist for that path to
    // lead to the clip.
    QDir(dir).mkpath("sub");
    for (const QStringList& args : runs) {
        QString output;
        EXPECT_NE(TestEnv::run(VC_CONVERT_TOOL, args, &output), 0) << args.join(' ').toStdString();
        EXPECT_EQ(bytesOf(victim), QByteArray("precious text\n"));
        EXPECT_EQ(bytesOf(clip), clipBytes) << args.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(dir + "/tool-out.mp4"));
    }
}

TEST_F(ConverterBridge, FramesBecomeRgbPicturesOfTheirOwnSize)
{
    QFFConverterWrapper w;
    // Checked before Init: making the bridge is enough to switch the names over.
    EXPECT_EQ(av_utf8_file_name_in_use(), 1) << "the bridge switches the engines to UTF-8 names";
    ASSERT_TRUE(init(w));
    auto in = fileInput(dir + "/clip.mp4");
    const COOutput out = mp4Output(dir + "/frames.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    // Four pixels of 3 bytes fill 12 bytes, already a multiple of 4, so these two rows have no
    // padding.
    unsigned char small[2 * 12] = {};
    small[0] = 10; // blue
    small[2] = 30; // red
    w.OutputPicture(small, 4, 2, 0);
    QImage image;
    EXPECT_FALSE(w.retrieveOutputPicture(image)) << "frames are ignored while idle";

    // No event loop runs here, so the bridge stays converting.
    ASSERT_TRUE(w.Start());
    QSignalSpy pictures(&w, &QFFConverterWrapper::gotOutputPicture);
    // Called on the test's own thread, in the engine's place. The signal is emitted during the
    // call, so the spy has counted it without an event loop.
    w.OutputPicture(small, 4, 2, 0);
    EXPECT_EQ(pictures.count(), 1);
    ASSERT_TRUE(w.retrieveOutputPicture(image));
    EXPECT_EQ(image.size(), QSize(4, 2));
    // The frame's bytes are blue, green, red: the 10 at byte 0 must come out as blue and the 30 at
    // byte 2 as red.
    EXPECT_EQ(image.pixel(0, 0), qRgb(30, 0, 10));

    // Three pixels take 9 bytes, padded to 12 a row. The frame also differs in size from the one
    // before, so the picture must take its size from each frame and drop the padding.
    std::vector<unsigned char> larger(12 * 3, 200);
    w.OutputPicture(larger.data(), 3, 3, 0.5);
    ASSERT_TRUE(w.retrieveOutputPicture(image));
    EXPECT_EQ(image.size(), QSize(3, 3));
    EXPECT_TRUE(w.Stop());
}

TEST_F(ConverterBridge, TogglingThePreviewStopsItsFrames)
{
    QFFConverterWrapper w;
    EXPECT_FALSE(w.TogglePreview()) << "not initialised";
    ASSERT_TRUE(init(w, true));
    auto in = fileInput(longClip(), kLongSeconds);
    const COOutput out = mp4Output(dir + "/toggled.mp4", "mpeg4", 320, 240, 400000, 96000);
    ASSERT_TRUE(w.AddTask(&out, in.get()));
    QSignalSpy pictures(&w, &QFFConverterWrapper::gotOutputPicture);
    ASSERT_TRUE(w.Start());
    ASSERT_TRUE(pictures.wait(TestEnv::kStateLimit));
    ASSERT_TRUE(w.TogglePreview());
    // Pictures sent before the toggle may still arrive, so the count is taken only after they have
    // run out.
    ASSERT_TRUE(SignalWaits::quiet(pictures, 300)) << "pictures stop";
    const int seen = pictures.count();
    QTest::qWait(700);
    EXPECT_EQ(pictures.count(), seen);
    // The second call turns the pictures on again in the same run, and the wait succeeds only on a
    // new one.
    ASSERT_TRUE(w.TogglePreview());
    EXPECT_TRUE(pictures.wait(TestEnv::kStateLimit));
    EXPECT_TRUE(w.Stop());
}
