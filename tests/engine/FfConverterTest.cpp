/*
 * Runs the real converter engine against small generated clips and judges it by what it leaves
 * behind: the files it writes, the results it reports, its final state and its log. Most tests
 * follow one path: fill an input and an output record, add them as a task, start, wait for the end
 * with runToEnd, then measure the output with ffmpeg-based helpers. The engine needs Init before
 * tasks, and tasks before Start. One folder, made once for the suite, holds the source clip, the
 * presets folder with the log, and every output, so output names must not clash with a file
 * another test reads.
 */
#include "ConversionFixtures.h"
#include "EngineModules.h"
#include "I_FfConverter.h"
#include "MediaFixtures.h"
#include "OutputAnswer.h"
#include "OutputName.h"
#include "TestEnv.h"
#include "helper/plug_share_memory.h"
#include "plug_standard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace ConversionFixtures;

namespace {

// Owns one converter for the length of a scope. object must stay declared before conv: members are
// initialised in declaration order, and conv is only a borrowed pointer taken from object. It
// dangles once object is reset.
struct Engine
{
    EngineModules::ConverterPtr object = EngineModules::newConverter();
    I_FfConverter* conv = object.get();
};

using EngineModules::runToEnd;

// One frame at 1 s as raw pixels of the given format.
using MediaFixtures::frameOf;

// Mean of a rectangle of one plane of a 320-wide frame.
double meanOf(const QByteArray& frame, int bytesPerPixel, int channel, int x, int y, int w, int h)
{
    // A frame that is missing or short gives -1, which no real mean can equal, as those lie
    // between 0 and 255.
    if (frame.size() < 320 * 240 * bytesPerPixel)
        return -1;
    double sum = 0;
    // Pixels lie row by row with their channels interleaved. For rgb24, the green byte at column
    // 24 of row 24 is (24 * 320 + 24) * 3 + 1 = 23113. The cast matters because char may be
    // signed, and bytes above 127 would then count as negative.
    for (int r = y; r < y + h; ++r) {
        for (int c = x; c < x + w; ++c)
            sum += static_cast<unsigned char>(frame[(r * 320 + c) * bytesPerPixel + channel]);
    }
    return sum / (w * h);
}

// Mean level of a file's sound in dB, read from the text that ffmpeg's volumedetect filter prints.
// The figure is normally negative, so a louder file gives the greater number. 0 comes back when
// the text holds no figure.
double meanVolume(const QString& path)
{
    QString out;
    // The null muxer throws the decoded sound away, so only the printed report is left to read.
    TestEnv::run(VC_FFMPEG_PROGRAM, {"-hide_banner", "-i", path, "-af", "volumedetect", "-f", "null", "-"},
                 &out);
    const QRegularExpressionMatch m = QRegularExpression("mean_volume: (-?[0-9.]+) dB").match(out);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

class FfConverterRun : public testing::Test
{
protected:
    // Runs once, before the first test of the suite. The log folder is made here because log()
    // reads convert.log from it.
    static void SetUpTestSuite()
    {
        dir = TestEnv::newDir("converter");
        QDir(dir).mkpath("presets/testlog");
        ASSERT_TRUE(MediaFixtures::makeClip(dir + "/clip.mp4"));
    }

    // Each test gets a fresh engine, already initialised, with no tasks. The context is zeroed
    // first, so its event pointer is null and no host is told anything.
    void SetUp() override
    {
        ASSERT_NE(engine.conv, nullptr);
        CI_Context ctx{};
        strcpy(ctx.presetFolder, (dir + "/presets").toUtf8().constData());
        ASSERT_TRUE(engine.conv->Init(&ctx));
    }

    // Converts one input to a 320x240 file and returns its path. It uses an engine of its own, so
    // the fixture's engine and its queue stay untouched. The checks are EXPECT because gtest's
    // ASSERT macros cannot be used in a function that returns a value; after a failure the path
    // still comes back and the caller's measurements fail too.
    QString convert(const CIInput& in, const QString& name)
    {
        const QString out = dir + "/" + name;
        const COOutput o = mp4Output(out, "mpeg4", 320, 240, 800000, 96000);
        Engine e;
        CI_Context ctx{};
        strcpy(ctx.presetFolder, (dir + "/presets").toUtf8().constData());
        EXPECT_TRUE(e.conv->Init(&ctx));
        // AddTask takes the input by non-const pointer, hence the cast for a caller's const
        // record.
        EXPECT_TRUE(e.conv->AddTask(&o, const_cast<CIInput*>(&in)));
        EXPECT_TRUE(e.conv->Start());
        EXPECT_EQ(runToEnd(e.conv), FF_PROGRESS_DONE) << name.toStdString();
        return out;
    }

    // The whole log as it stands now. A file that cannot be opened reads as empty text.
    QString log() const
    {
        QFile f(dir + "/presets/testlog/convert.log");
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    Engine engine;
    static QString dir;
};
QString FfConverterRun::dir;

} // namespace

// Checks the answers that need no media. The preset folder must be non-empty, terminated inside
// its 512 bytes, and leave room for a closing slash if it lacks one.
TEST(FfConverter, RefusesBadRecordsAndAnswersWhenIdle)
{
    Engine e;
    ASSERT_NE(e.conv, nullptr);
    CI_Context ctx{};
    EXPECT_FALSE(e.conv->Init(&ctx));
    // Fills the array to its last byte, so the text has no terminator at all.
    memset(ctx.presetFolder, 'a', sizeof ctx.presetFolder);
    EXPECT_FALSE(e.conv->Init(&ctx));
    ctx.presetFolder[511] = 0;
    EXPECT_FALSE(e.conv->Init(&ctx)) << "no room for the closing '/'";
    // The text is still 511 characters long, but it now ends in the slash itself, so nothing has
    // to be added and it just fits with its terminator.
    ctx.presetFolder[510] = '/';
    EXPECT_TRUE(e.conv->Init(&ctx));

    // The file need not exist: these calls are refused for a count below one or for a null input,
    // before anything is opened.
    auto in = fileInput("/nonexistent.mp4");
    const COOutput out = mp4Output("/tmp/never.mp4", "mpeg4", 320, 240, 800000, 96000);
    EXPECT_FALSE(e.conv->AddMergeTask(&out, 0, in.get()));
    EXPECT_FALSE(e.conv->AddMergeTask(&out, -1, in.get()));
    EXPECT_FALSE(e.conv->AddTask(&out, nullptr));

    // Stopping an engine that was not started succeeds at once, while pausing and continuing are
    // refused because there is no run to act on.
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(e.conv->Stop());
    EXPECT_LT(t.elapsed(), 100);
    EXPECT_FALSE(e.conv->Pause());
    EXPECT_FALSE(e.conv->Continue());

    // An empty queue is a valid run that ends as done. The index starts at -1 so that the 0 read
    // afterwards is known to have been written by GetProgress.
    EXPECT_TRUE(e.conv->Start());
    EXPECT_EQ(runToEnd(e.conv), FF_PROGRESS_DONE);
    int index = -1;
    EXPECT_EQ(e.conv->GetProgress(nullptr, &index), FF_PROGRESS_DONE);
    EXPECT_EQ(index, 0);
    EXPECT_FALSE(e.conv->Pause());
}

// A source that cannot be opened fails its own task and no more: the queue moves on to the second
// task, and the run as a whole still ends as done. The failure can be read only from TaskResults.
TEST_F(FfConverterRun, FailedStartCountsOnlyInTheResults)
{
    auto missing = fileInput(dir + "/missing.mp4");
    auto good = fileInput(dir + "/clip.mp4");
    const COOutput out1 = mp4Output(dir + "/first.mp4", "mpeg4", 320, 240, 800000, 96000);
    const COOutput out2 = mp4Output(dir + "/second.mp4", "mpeg4", 320, 240, 800000, 96000);
    ASSERT_TRUE(engine.conv->AddTask(&out1, missing.get()));
    ASSERT_TRUE(engine.conv->AddTask(&out2, good.get()));
    ASSERT_TRUE(engine.conv->Start());
    EXPECT_EQ(runToEnd(engine.conv), FF_PROGRESS_DONE);
    // Results are 1 for a converted task and 0 for a failed one. The slots start at -7, a value
    // the engine does not report, so a slot it leaves alone can be told apart. Three are asked for
    // with two tasks queued, so the last must stay -7.
    int results[3] = {-7, -7, -7};
    engine.conv->TaskResults(3, results);
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 1);
    EXPECT_EQ(results[2], -7) << "only as many results as tasks";
    EXPECT_NEAR(MediaFixtures::durationOf(dir + "/second.mp4"), 2.0, 0.1);
    // Both starts are logged, the failing one included. The count covers the whole log, and runs
    // in the same preset folder add to it, so this test relies on no earlier conversion having
    // logged there.
    EXPECT_EQ(log().count("ffdummy -flags +bitexact "), 2);
}

// A bad record is not turned away by AddTask but when its turn comes in the run. As it is the only
// task, nothing converts and the run ends in error, unlike a run where one task of two succeeds.
TEST_F(FfConverterRun, RefusedTaskIsLoggedAndFails)
{
    auto in = fileInput(dir + "/clip.mp4");
    // Leaves the address without a terminator, so reading it as a plain C string would run past
    // the array.
    memset(in->file, 'a', sizeof in->file);
    const COOutput out = mp4Output(dir + "/unterminated.mp4", "mpeg4", 320, 240, 800000, 96000);
    ASSERT_TRUE(engine.conv->AddTask(&out, in.get()));
    ASSERT_TRUE(engine.conv->Start());
    EXPECT_EQ(runToEnd(engine.conv), FF_PROGRESS_ERROR);
    EXPECT_TRUE(log().contains("task refused: input address is too long")) << log().toStdString();
    // The refusal comes before any output is opened, so no empty file is left behind.
    EXPECT_FALSE(QFile::exists(dir + "/unterminated.mp4"));
}

// Joins a clip with sound and a smaller silent one. The output must last 1 + 1 = 2 seconds, keep
// an audio stream although the second part has none, and take its width from the output record,
// not from either source.
TEST_F(FfConverterRun, MergeOfClipsWithAndWithoutAudioIsOneTask)
{
    MediaFixtures::Clip oneSecond;
    oneSecond.seconds = 1;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/one.mp4", oneSecond));
    // The same description is reused, so the silent clip is also one second long.
    oneSecond.audio = false;
    oneSecond.width = 160;
    oneSecond.height = 120;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/mute.mp4", oneSecond));
    // AddMergeTask wants its inputs side by side in one array, while fileInput hands out separate
    // records, so they are copied in byte by byte. The records are large enough to be kept off the
    // stack.
    std::unique_ptr<CIInput[]> ins(new CIInput[2]);
    memcpy(&ins[0], fileInput(dir + "/one.mp4").get(), sizeof(CIInput));
    memcpy(&ins[1], fileInput(dir + "/mute.mp4", 2.0, false).get(), sizeof(CIInput));
    // The records must describe the clips as they really are: the fixture's values are for a
    // two-second clip at 320x240.
    ins[0].mediaInfo.duration = ins[1].mediaInfo.duration = 1.0;
    ins[1].mediaInfo.width = 160;
    ins[1].mediaInfo.height = 120;
    const QString path = dir + "/merged.mp4";
    const COOutput out = mp4Output(path, "mpeg4", 320, 240, 800000, 96000);
    ASSERT_TRUE(engine.conv->AddMergeTask(&out, 2, ins.get()));
    ASSERT_TRUE(engine.conv->Start());
    EXPECT_EQ(runToEnd(engine.conv), FF_PROGRESS_DONE);
    // Two inputs make one task, so only the first slot is written and the second keeps its -7.
    int results[2] = {-7, -7};
    engine.conv->TaskResults(2, results);
    EXPECT_EQ(results[0], 1);
    EXPECT_EQ(results[1], -7);
    EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.1);
    EXPECT_FALSE(MediaFixtures::firstStream(path, "audio").isEmpty());
    EXPECT_EQ(MediaFixtures::firstStream(path, "video").value("width").toInt(), 320);
}

// Each task's output name is held to the answer given with it: a file that
// came under a name found free is left alone and that task fails; a task
// given no answer, or whose file is still the one agreed to, converts. The
// answer holds wherever the name leads: into a folder whose path is longer
// than any record's text, through a link of the runner's own.
TEST_F(FfConverterRun, EachTaskHoldsItsOutputsNameToItsAnswer)
{
    auto in = fileInput(dir + "/clip.mp4");
    std::unique_ptr<CIInput[]> ins(new CIInput[2]);
    memcpy(&ins[0], in.get(), sizeof(CIInput));
    memcpy(&ins[1], in.get(), sizeof(CIInput));
    const QByteArray planted = "planted\n";
    // Grows the path by 101 characters a step until it passes 600 bytes. Each folder name stays at
    // 100, because file systems commonly limit a single name to 255 bytes even where longer paths
    // are allowed.
    QString deep = dir + "/deep";
    while (QFile::encodeName(deep).size() <= 600)
        deep += "/" + QString(100, 'd');
    ASSERT_TRUE(QDir().mkpath(deep));
    const struct
    {
        const char* name;
        // Added through AddMergeTask with two inputs, to hold that way in to the same rule.
        bool merge;
        bool existed; // a file lies there when the answer is given
        // Whether SetOutputAnswer is called for the task. Without it the task may overwrite what
        // it finds.
        bool answered;
        // The expected outcome: true for a result of 1 and a playable file, false for a result of
        // 0 and the planted bytes unchanged.
        bool converts;
        // Defaults to false, so the rows for plain names can leave it out.
        bool deep = false; // the name is a link to the same name in the deep folder
    } tasks[] = {
        {"answered-free.mp4", false, false, true, false},
        {"answered-free-merge.mp4", true, false, true, false},
        {"unanswered.mp4", false, true, false, true},
        {"answered-replace.mp4", false, true, true, true},
        {"answered-free-deep.mp4", false, false, true, false, true},
        {"answered-replace-deep.mp4", false, true, true, true, true},
    };
    const int count = int(sizeof tasks / sizeof tasks[0]);
    // The file a task really ends up at. For a deep row that is the link's target, while the task
    // itself is given the short name of the link.
    const auto fileOf = [&](const auto& t) { return (t.deep ? deep : dir) + "/" + t.name; };
    for (const auto& t : tasks) {
        const QString path = fileOf(t);
        QFile::remove(path);
        // The link is made before its target exists. For the row whose name is to be found free it
        // therefore dangles at the moment of the answer.
        if (t.deep) {
            QFile::remove(dir + "/" + t.name);
            ASSERT_TRUE(QFile::link(path, dir + "/" + t.name));
        }
        // Must come before the answer is taken, since OutputAnswer::Of looks at what lies under
        // the name at that moment.
        if (t.existed) {
            ASSERT_TRUE(TestEnv::writeFile(path, planted));
        }
        const QString named = dir + "/" + t.name;
        const COOutput out = mp4Output(named, "mpeg4", 320, 240, 800000, 96000);
        ASSERT_TRUE(t.merge ? engine.conv->AddMergeTask(&out, 2, ins.get())
                            : engine.conv->AddTask(&out, in.get()));
        // SetOutputAnswer is given no task number, so it is called right after its own task is
        // added and before the next one.
        if (t.answered) {
            const COOutputAnswer answer =
                OutputAnswer::Of(OutputName::Of(QFile::encodeName(named).toStdString()));
            ASSERT_EQ(answer.answer, t.existed ? CO_NAME_REPLACE : CO_NAME_FREE) << t.name;
            ASSERT_TRUE(engine.conv->SetOutputAnswer(&answer));
        }
        // Plays the part of a file that turns up between the answer and the start. For
        // answered-free.mp4 the answer says free, this file appears, and the task must fail and
        // leave it alone. If this were written before the answer, the answer would be to replace
        // and the case would be lost.
        if (!t.existed) {
            ASSERT_TRUE(TestEnv::writeFile(path, planted));
        }
    }
    // All six tasks run in one queue, so the failing ones also show that they do not stop those
    // after them. Enough of them convert for the run to end as done.
    ASSERT_TRUE(engine.conv->Start());
    EXPECT_EQ(runToEnd(engine.conv), FF_PROGRESS_DONE);
    std::vector<int> results(count, -7);
    engine.conv->TaskResults(count, results.data());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(tasks[i].name);
        const QString path = fileOf(tasks[i]);
        EXPECT_EQ(results[i], tasks[i].converts ? 1 : 0);
        if (tasks[i].converts) {
            EXPECT_NEAR(MediaFixtures::durationOf(path), tasks[i].merge ? 4.0 : 2.0, 0.1);
        } else {
            EXPECT_EQ(TestEnv::readFile(path), planted);
        }
    }
}

// Stops a run while ffmpeg is at work and paused. Stop must end the child process within three
// seconds, leave the state as stopped, and count the unfinished task as failed.
TEST_F(FfConverterRun, StopDuringATaskEndsPromptly)
{
    MediaFixtures::Clip longClip;
    // Thirty seconds gives time to catch the conversion in the middle, and the tiny picture keeps
    // the clip quick to make.
    longClip.seconds = 30;
    longClip.width = 64;
    longClip.height = 48;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/long.mp4", longClip));
    auto in = fileInput(dir + "/long.mp4");
    in->mediaInfo.duration = 30;
    const COOutput out = mp4Output(dir + "/stopped.mp4", "mpeg4", 320, 240, 800000, 96000);
    ASSERT_TRUE(engine.conv->AddTask(&out, in.get()));
    ASSERT_TRUE(engine.conv->Start());
    double seconds = 0;
    // Progress above zero shows that the conversion is really under way. Stopping earlier could
    // meet a task that has not started yet.
    ASSERT_TRUE(TestEnv::waitFor([&] {
        engine.conv->GetProgress(&seconds, nullptr);
        return seconds > 0;
    }));
    // The pause makes the stop harder: a suspended run has to be ended without waiting for it to
    // advance.
    EXPECT_TRUE(engine.conv->Pause());
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(engine.conv->Stop());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(engine.conv->GetProgress(nullptr, nullptr), FF_PROGRESS_STOPPED);
    // No child may be left over, running or paused, once Stop has returned.
    EXPECT_EQ(ffmpegChildren(), 0);
    int result = -7;
    engine.conv->TaskResults(1, &result);
    EXPECT_EQ(result, 0);
}

// Once a run has ended by itself, Stop is accepted but changes nothing: the final state and the
// results stay as they were and do not turn into stopped.
TEST_F(FfConverterRun, StopAfterTheEndKeepsTheResult)
{
    struct Case
    {
        const char* name;
        QString input; // empty for an empty queue
        int end;
        // What the result slot holds afterwards. With an empty queue there is no result to write,
        // so it keeps the -7 it started with.
        int result;
    } cases[] = {
        {"empty queue", QString(), FF_PROGRESS_DONE, -7},
        {"converted clip", dir + "/clip.mp4", FF_PROGRESS_DONE, 1},
        {"refused task", dir + "/clip\".mp4", FF_PROGRESS_ERROR, 0},
    };
    for (const Case& c : cases) {
        Engine e;
        CI_Context ctx{};
        strcpy(ctx.presetFolder, (dir + "/presets").toUtf8().constData());
        ASSERT_TRUE(e.conv->Init(&ctx));
        const COOutput out = mp4Output(dir + "/after-end.mp4", "mpeg4", 320, 240, 800000, 96000);
        auto in = fileInput(c.input);
        // The record is built in every case but queued only when there is a source, which leaves
        // the first case with an empty queue.
        if (!c.input.isEmpty()) {
            ASSERT_TRUE(e.conv->AddTask(&out, in.get()));
        }
        ASSERT_TRUE(e.conv->Start());
        ASSERT_EQ(runToEnd(e.conv), c.end) << c.name;
        EXPECT_TRUE(e.conv->Stop()) << c.name;
        EXPECT_EQ(e.conv->GetProgress(nullptr, nullptr), c.end) << c.name;
        // The second Stop checks that the first one did not quietly alter the state.
        EXPECT_TRUE(e.conv->Stop()) << c.name;
        EXPECT_EQ(e.conv->GetProgress(nullptr, nullptr), c.end) << c.name;
        int result = -7;
        e.conv->TaskResults(1, &result);
        EXPECT_EQ(result, c.result) << c.name;
    }
}

// Ends each run at once, and reports the end a second time: from the thread
// that reported it, or as the next stop finds the run ended.
class EchoingRunner final : public I_TaskConverter
{
public:
    // When the second report comes: straight after the first on the same thread, or later, inside
    // the engine's next call to StopConvert.
    enum Echo
    {
        FromItsThread,
        FromTheStop
    };
    explicit EchoingRunner(Echo echo) : m_echo(echo) {}
    // Destroying a std::thread that is still joinable ends the program, and the thread uses this
    // object's members, so it has to finish first.
    ~EchoingRunner() { join(); }

    // Records the command line and returns at once; the end is reported from another thread, as it
    // would be for a real run. The earlier reporter is joined first, because assigning to a
    // joinable std::thread ends the program too.
    int StartConvert(int argc, char** argv) override
    {
        join();
        std::string line;
        for (int i = 0; i < argc; ++i)
            line += std::string(argv[i]) + " ";
        lines.push_back(line);
        m_ran = true;
        m_reporter = std::thread([this] {
            // The first report says success and the second says failure. An engine that took the
            // second one seriously would show it as a 0 in the results.
            m_exit(0, m_context);
            if (m_echo == FromItsThread)
                m_exit(1, m_context);
        });
        return 0;
    }
    // Waits for the first report to be over before repeating it, so the two cannot overlap.
    // Clearing m_ran limits the echo to one for each start, however often the engine stops.
    int StopConvert() override
    {
        join();
        if (m_echo == FromTheStop && m_ran)
            m_exit(1, m_context);
        m_ran = false;
        return 0;
    }
    void SetProgressCallback(ProgressCallback, void*) override {}
    // Must be called before StartConvert, since the reporter thread calls m_exit without checking
    // it.
    void SetExitCallback(ExitCallback callback, void* context) override
    {
        m_exit = callback;
        m_context = context;
    }
    void PauseConvert(int) override {}

    std::vector<std::string> lines; // each start's command line

private:
    // Must not be called from the reporter thread, which would then be waiting for itself.
    void join()
    {
        if (m_reporter.joinable())
            m_reporter.join();
    }

    const Echo m_echo;
    ExitCallback m_exit = nullptr;
    void* m_context = nullptr;
    bool m_ran = false;
    std::thread m_reporter;
};

// Queues two tasks and lets the runner report each end twice. A repeated end must neither turn the
// finished task into a failure nor be charged to the next one: both results stay 1 and exactly two
// command lines are recorded.
TEST_F(FfConverterRun, ARunsEndReportedTwiceCountsOnceForItsOwnTask)
{
    for (const EchoingRunner::Echo echo : {EchoingRunner::FromItsThread, EchoingRunner::FromTheStop}) {
        SCOPED_TRACE(echo == EchoingRunner::FromItsThread ? "from its thread" : "from the stop");
        // Declared before the engine so that it is destroyed after it: the engine holds a plain
        // pointer to the runner and may still call it while shutting down.
        EchoingRunner runner(echo);
        Engine e;
        CI_Context ctx{};
        strcpy(ctx.presetFolder, (dir + "/presets").toUtf8().constData());
        ASSERT_TRUE(e.conv->Init(&ctx));
        e.conv->SetTaskConverter(&runner);
        auto in = fileInput(dir + "/clip.mp4");
        const char* const outputs[] = {"echo-first.mp4", "echo-second.mp4"};
        for (const char* name : outputs) {
            const COOutput out = mp4Output(dir + "/" + name, "mpeg4", 320, 240, 800000, 96000);
            ASSERT_TRUE(e.conv->AddTask(&out, in.get()));
        }
        ASSERT_TRUE(e.conv->Start());
        EXPECT_EQ(runToEnd(e.conv), FF_PROGRESS_DONE);
        ASSERT_EQ(runner.lines.size(), std::size(outputs)) << "each task starts once";
        std::vector<int> results(std::size(outputs), -7);
        e.conv->TaskResults(static_cast<int>(results.size()), results.data());
        for (size_t i = 0; i < std::size(outputs); ++i) {
            // Each command line must name its own output, which shows that no task was skipped or
            // started in another's place.
            EXPECT_NE(runner.lines[i].find(outputs[i]), std::string::npos) << runner.lines[i];
            EXPECT_EQ(results[i], 1) << outputs[i];
        }
    }
}

// The host hears of a run's end once, from the engine, and only once what
// the run ended with can be read: the tool waits on nothing else.
TEST_F(FfConverterRun, TheHostHearsARunsEndOnceWithItsResultsWritten)
{
    // A host that asks for the state and the results from inside the callback. The engine must
    // therefore answer both calls while it is telling the end.
    struct EndHeard final : FfConvertEvent
    {
        I_FfConverter* conv = nullptr;
        std::atomic<int> ends{0};
        int state = -1;
        int results[2] = {-7, -7};
        void OutputPicture(unsigned char*, int, int, double) override {}
        void OutputLog(char*) override {}
        void RunEnded() override
        {
            state = conv->GetProgress(nullptr, nullptr);
            conv->TaskResults(2, results);
            // Comes last on purpose. The test thread waits on this atomic and then reads state and
            // results, which are plain fields; raising it earlier would let them be read half
            // written.
            ++ends;
        }
    };
    MediaFixtures::Clip longClip;
    longClip.seconds = 30;
    longClip.width = 64;
    longClip.height = 48;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/heard-long.mp4", longClip));
    struct Case
    {
        const char* name;
        QString second; // the second task's source
        bool stop;      // stopped while the second task runs
        int state;
        // The first task's source is missing in both cases, so its result is 0; the second is 1
        // only when it is allowed to finish.
        int results[2];
    } cases[] = {
        {"run to its end", dir + "/clip.mp4", false, FF_PROGRESS_DONE, {0, 1}},
        {"stopped", dir + "/heard-long.mp4", true, FF_PROGRESS_STOPPED, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        EndHeard heard;
        heard.conv = e.conv;
        CI_Context ctx{};
        strcpy(ctx.presetFolder, (dir + "/presets").toUtf8().constData());
        ctx.event = &heard;
        ASSERT_TRUE(e.conv->Init(&ctx));
        auto missing = fileInput(dir + "/missing.mp4");
        auto second = fileInput(c.second);
        const COOutput out1 = mp4Output(dir + "/heard-first.mp4", "mpeg4", 320, 240, 800000, 96000);
        const COOutput out2 = mp4Output(dir + "/heard-second.mp4", "mpeg4", 320, 240, 800000, 96000);
        ASSERT_TRUE(e.conv->AddTask(&out1, missing.get()));
        ASSERT_TRUE(e.conv->AddTask(&out2, second.get()));
        ASSERT_TRUE(e.conv->Start());
        if (c.stop) {
            // Waits until the second task, index 1, has made progress. Stopping sooner could hit
            // the first task, or the gap between the two.
            ASSERT_TRUE(TestEnv::waitFor([&] {
                int index = 0;
                double seconds = 0;
                e.conv->GetProgress(&seconds, &index);
                return index == 1 && seconds > 0;
            }));
            EXPECT_TRUE(e.conv->Stop());
        }
        // Waits on the callback alone before asking the engine anything, because that is all a
        // host has to go by.
        ASSERT_TRUE(TestEnv::waitFor([&] { return heard.ends > 0; })) << "the end is told";
        EXPECT_EQ(runToEnd(e.conv), c.state);
        EXPECT_EQ(heard.state, c.state) << "what the run ended with is read when it is told";
        EXPECT_EQ(heard.results[0], c.results[0]);
        EXPECT_EQ(heard.results[1], c.results[1]);
        // Destroys the engine before counting, so that a second report sent late or during
        // shutdown would be counted too.
        e.object.reset();
        EXPECT_EQ(heard.ends, 1) << "once";
    }
}

// The input record holds only a pointer to the watermark's path. The engine must copy the text
// when the task is added, as the caller may reuse its buffer before the task runs.
TEST_F(FfConverterRun, WatermarkTextIsTheTasksOwn)
{
    const QString mark = dir + "/mark.png";
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1", mark}));
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_WATERMARK;
    QByteArray text = mark.toUtf8();
    in->wmFile = text.data();
    in->wmW = 64;
    in->wmH = 64;
    in->wmTrans = 0;
    const COOutput out = mp4Output(dir + "/marked.mp4", "mpeg4", 320, 240, 800000, 96000);
    ASSERT_TRUE(engine.conv->AddTask(&out, in.get()));
    // Overwrites the buffer between AddTask and Start. An engine that had kept the pointer would
    // log and open a name made of x's.
    text.fill('x');
    ASSERT_TRUE(engine.conv->Start());
    EXPECT_EQ(runToEnd(engine.conv), FF_PROGRESS_DONE);
    EXPECT_TRUE(log().contains("-wm_file \"" + mark + "\""));
}

// Takes the stretch from 0.5 to 1.5 seconds, well inside the two-second clip, so the length of the
// output depends on the trim alone.
TEST_F(FfConverterRun, TrimShortensTheOutput)
{
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_TRIM;
    in->trimStart = 0.5;
    in->trimLength = 1.0;
    EXPECT_NEAR(MediaFixtures::durationOf(convert(*in, "trim.mp4")), 1.0, 0.1);
}

TEST_F(FfConverterRun, CropWithLetterboxBlackensTheBands)
{
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_CROP;
    // Keeps the middle 120 of 240 rows. With their shape kept in a 320x240 output, (240 - 120) / 2
    // = 60 rows are left black above and below. Only the top 50 are measured, to stay clear of the
    // blurred edge.
    in->crop = {0, 60, 320, 120};
    in->zoom = 1;
    const QByteArray f = frameOf(convert(*in, "crop.mp4"), "gray");
    EXPECT_LT(meanOf(f, 1, 0, 0, 0, 320, 50), 25);
    // The same area of the source is bright, so the darkness above comes from the bands and not
    // from the picture.
    EXPECT_GT(meanOf(frameOf(dir + "/clip.mp4", "gray"), 1, 0, 0, 0, 320, 50), 50);
}

TEST_F(FfConverterRun, BrightnessRaisesTheLuma)
{
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_EFFECT;
    in->effect.brightness = 40;
    const QByteArray f = frameOf(convert(*in, "bright.mp4"), "gray");
    // Compares with the source's own mean, and asks for a margin of 20 so that loss from encoding
    // cannot pass for the effect.
    EXPECT_GT(meanOf(f, 1, 0, 0, 0, 320, 240),
              meanOf(frameOf(dir + "/clip.mp4", "gray"), 1, 0, 0, 0, 320, 240) + 20);
}

TEST_F(FfConverterRun, VolumeRaisesTheLevel)
{
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_EFFECT;
    in->effect.volume = 1024;
    // Levels are in dB, so the difference is a ratio: 9 dB is about 2.8 times the amplitude.
    EXPECT_GT(meanVolume(convert(*in, "loud.mp4")), meanVolume(dir + "/clip.mp4") + 9);
}

// The mark covers columns and rows 16 to 79. It is measured from 24 to 71, eight pixels in from
// each edge, where compression does not mix it with the picture around it.
TEST_F(FfConverterRun, WatermarkCoversItsRectangleOnly)
{
    const QString mark = dir + "/red.png";
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1", mark}));
    // Has to outlive the conversion, since the record only points into it.
    const QByteArray markPath = mark.toUtf8();
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_WATERMARK;
    in->wmFile = markPath.constData();
    in->wmX = 16;
    in->wmY = 16;
    in->wmW = 64;
    in->wmH = 64;
    in->wmTrans = 0;
    const QByteArray f = frameOf(convert(*in, "wm.mp4"), "rgb24");
    const QByteArray source = frameOf(dir + "/clip.mp4", "rgb24");
    EXPECT_GT(meanOf(f, 3, 0, 24, 24, 48, 48), 200) << "red under the mark";
    EXPECT_LT(meanOf(f, 3, 1, 24, 24, 48, 48), 60) << "no green under the mark";
    // The source must differ in green at the same place, or the two checks above would prove
    // nothing about the mark.
    EXPECT_GT(std::abs(meanOf(source, 3, 1, 24, 24, 48, 48) - meanOf(f, 3, 1, 24, 24, 48, 48)), 30);
    // A patch far from the mark must stay as it was, within what encoding changes.
    EXPECT_NEAR(meanOf(f, 3, 1, 200, 100, 100, 100), meanOf(source, 3, 1, 200, 100, 100, 100), 12);
}

TEST_F(FfConverterRun, ThreeDOfAFlatPictureRepeatsTheView)
{
    auto in = fileInput(dir + "/clip.mp4");
    in->flags |= CI_FLAG_3D;
    in->out3D = 2;
    in->depth = 2;
    const QByteArray f = frameOf(convert(*in, "3d.mp4"), "gray");
    // Mean difference between each pixel and the one 160 columns to its right, which is the same
    // spot in the other half. The last ten columns of each half are left out, as the views may be
    // shifted at their edges.
    auto halvesDiffer = [](const QByteArray& frame) {
        double d = 0;
        for (int r = 0; r < 240; ++r) {
            for (int c = 0; c < 150; ++c)
                d += std::abs(static_cast<unsigned char>(frame[r * 320 + c]) -
                              static_cast<unsigned char>(frame[r * 320 + 160 + c]));
        }
        return d / (240 * 150);
    };
    // Must come before the comparison, which reads the frame without checking its size.
    ASSERT_FALSE(f.isEmpty());
    EXPECT_LT(halvesDiffer(f), 15);
    // The source's own halves are unlike each other, so the likeness above comes from the two
    // views.
    EXPECT_GT(halvesDiffer(frameOf(dir + "/clip.mp4", "gray")), 30);
}

// The video has no sound of its own, so the audio stream found in the output can only come from
// the external file.
TEST_F(FfConverterRun, ExternalAudioReplacesTheClipsSound)
{
    MediaFixtures::Clip mute;
    mute.audio = false;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/silent-video.mp4", mute));
    ASSERT_TRUE(
        MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "sine=frequency=1000:duration=2", dir + "/voice.wav"}));
    auto in = fileInput(dir + "/silent-video.mp4", 2.0, false);
    in->flags |= CI_FLAG_AUDIO_INDEX;
    in->hasExtAudio = 1;
    in->extCount = 1;
    in->audioIdx = 0;
    strcpy(in->extAudio[0].file, ("ufile:" + dir + "/voice.wav").toUtf8().constData());
    in->extAudio[0].stream = 0;
    const QString path = convert(*in, "dubbed.mp4");
    EXPECT_EQ(MediaFixtures::firstStream(path, "audio").value("codec_name").toString(), "aac");
    EXPECT_NEAR(MediaFixtures::durationOf(path), 2.0, 0.1);
}

// The source's name has a space in it, so the path must also survive being passed on for the
// subtitles.
TEST_F(FfConverterRun, ChosenTextSubtitlesAreBurntIn)
{
    const QString source = dir + "/with subtitles.mkv";
    ASSERT_TRUE(MediaFixtures::withWords(dir + "/clip.mp4", source, "srt"));
    auto in = fileInput(source);
    in->flags |= CI_FLAG_SUBTITLE_INDEX;
    in->subIdx = 2;
    const QByteArray burnt = frameOf(convert(*in, "subtitled.mp4"), "gray");
    const QByteArray plain = frameOf(source, "gray");
    ASSERT_FALSE(burnt.isEmpty());
    // Both frames are taken at the same moment, and only the area where the words should be is
    // compared, so a difference there means text was drawn.
    EXPECT_GT(MediaFixtures::meanDifference(burnt, plain, 110, 214, 100, 20), 20)
        << "text in the lower middle";
}
