#include "transcore.h"
#include "ConversionFixtures.h"
#include "DvdFixture.h"
#include "FfCommandLine.h"
#include "MediaFixtures.h"
#include "TcArgs.h"
#include "TcParser.h"
#include "TestEnv.h"
#include "udvd.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

typedef std::vector<std::string> Args;

// Lines as the conversion module writes them, for a 320x240 clip.
std::string
convertLine(const std::string& in, const std::string& out, const std::string& inputOptions = "",
            const std::string& outputOptions = "-f mp4 -codec:v mpeg4 -s 320x240 -b:v 400000 -bt 800000 "
                                               "-aspect 320:240 -r 25.000 -pv 0 -pvw 0 -pvh 0 "
                                               "-codec:a aac -ar 44100 -ac 2 -b:a 96000 ")
{
    return "ffdummy -flags +bitexact " + inputOptions + "-ividx 0 -i \"ufile:" + in +
           "\" -map 0:0 -map 0:1 " + outputOptions + "-y \"ufile:" + out + "\"";
}

struct Argv
{
    explicit Argv(const std::string& line) : args(FfCommandLine::Split(line))
    {
        for (std::string& a : args)
            ptrs.push_back(&a[0]);
    }
    int argc() const { return static_cast<int>(ptrs.size()); }
    char** argv() { return ptrs.data(); }
    Args args;
    std::vector<char*> ptrs;
};

std::string join(const Args& args)
{
    std::string s;
    for (const std::string& a : args)
        s += a + "\x1f";
    return s;
}

// The program arguments for a line, with the clip's streams given by hand.
Args programArgs(const std::string& line, std::string* error = nullptr,
                 const std::vector<TcInputSource>& sources = {}, TcPlan* planOut = nullptr)
{
    Argv a(line);
    TcJob job;
    std::string e;
    std::string* err = error ? error : &e;
    if (!TcParser::Parse(a.argc(), a.argv(), &job, err))
        return Args{"parse failed: " + *err};
    TcFileInfo info;
    info.duration = 2.0;
    TcStreamInfo v;
    v.type = 'v';
    v.width = 320;
    v.height = 240;
    v.sarNum = v.sarDen = 1;
    TcStreamInfo au;
    au.type = 'a';
    info.streams = {v, au};
    std::vector<TcFileInfo> infos(job.inputs.size(), info);
    std::vector<TcInputSource> paths(job.inputs.size(), TcInputSource::File("/in.mp4"));
    if (!sources.empty())
        paths = sources;
    TcPlan plan;
    if (!TcArgs::Build(job, paths, "/out.mp4", infos, {}, &plan, err))
        return Args{"build failed: " + *err};
    if (planOut)
        *planOut = plan;
    return plan.args;
}

std::string graphOf(const Args& args)
{
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "-filter_complex")
            return args[i + 1];
    }
    return std::string();
}

class Recorder
{
public:
    static Recorder* current;
    Recorder()
    {
        current = this;
        fc_set_prog_callback(&Recorder::onProgress);
        fc_set_exit_callback(&Recorder::onExit);
    }
    ~Recorder()
    {
        fc_stop();
        fc_set_prog_callback(nullptr);
        fc_set_exit_callback(nullptr);
        current = nullptr;
    }

    bool waitExit(int ms)
    {
        for (int i = 0; i < ms / 10 && exitCode == -100; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return exitCode != -100;
    }

    std::atomic<int> exitCode{-100};
    std::atomic<int> exits{0};
    std::atomic<int> progressCalls{0};
    std::atomic<double> lastSeconds{0};
    std::atomic<int> holdMs{0};

private:
    static void onProgress(double seconds)
    {
        Recorder* r = current;
        r->lastSeconds = seconds;
        ++r->progressCalls;
        const int hold = r->holdMs.exchange(0);
        if (hold > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(hold));
    }
    static void onExit(int code)
    {
        current->exitCode = code;
        ++current->exits;
    }
};
Recorder* Recorder::current = nullptr;

class TranscoreRun : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = TestEnv::newDir("transcore").toStdString();
        ASSERT_TRUE(MediaFixtures::makeClip(QString::fromStdString(dir + "/clip.mp4")));
    }

    // Long enough to be stopped or held while it runs.
    static std::string longClip()
    {
        const std::string path = dir + "/long.mp4";
        if (!QFile::exists(QString::fromStdString(path))) {
            MediaFixtures::Clip c;
            c.seconds = 30;
            c.width = 64;
            c.height = 48;
            EXPECT_TRUE(MediaFixtures::makeClip(QString::fromStdString(path), c));
        }
        return path;
    }
    static std::string dir;
};
std::string TranscoreRun::dir;

} // namespace

TEST(TranscoreArgs, ExtendedOptionsBecomeStandardFilters)
{
    struct Case
    {
        const char* name;
        std::string inputOptions;
        std::vector<const char*> graph;
        std::vector<const char*> args;
    };
    const Case cases[] = {
        {"plain",
         "",
         {"[0:0]scale=320:240,setsar=1[t0]", "[0:1]anull[t1]"},
         {"-b:v\x1f"
          "400000\x1f-bt\x1f"
          "800000"}},
        {"trim",
         "-ss 1.500 -it 0.250 ",
         {},
         {"-ss\x1f"
          "1.5000\x1f-t\x1f"
          "0.2500\x1f-i\x1f"
          "file:/in.mp4"}},
        {"volume", "-ivol 512 ", {"[0:1]volume=2.0000[t1]"}, {}},
        {"deinterlace and effects",
         "-ideinterlace -br 20 -co -50 -sa 0 -hue 90 ",
         {"yadif,scale=320:240,eq=brightness=0.2000:contrast=0.5000:saturation=1.0000,hue=h=90,setsar=1"},
         {}},
        {"crop with full zoom",
         "-icl 32 -ict 24 -icr 32 -icb 24 -zoom 0 ",
         {"crop=w=256:h=192:x=32:y=24,scale=320:240,setsar=1"},
         {}},
        {"letterbox of a wide crop",
         "-ict 60 -icb 60 -zoom 1 ",
         {"crop=w=320:h=120:x=0:y=60,scale=320:120,pad=w=320:h=240:x=0:y=60"},
         {}},
        {"pan and scan of a wide crop",
         "-ict 60 -icb 60 -zoom 4 ",
         {"crop=w=", "scale=320:240,setsar=1"},
         {}},
        {"anaglyph of side-by-side", "-3di 2 -3do 12 -3d_depth 5 -3d_switch 1 ", {"stereo3d=sbs2r:arcc"}, {}},
        {"flat picture made 3D",
         "-3di 0 -3do 2 -3d_depth 5 -3d_switch 0 ",
         {"split[t0][t1]", "[t1]crop=w=iw-10:h=ih:x=10:y=0,pad=w=iw+10:h=ih:x=0:y=0[t2]",
          "[t0][t2]hstack[t3]", "[t3]stereo3d=sbsl:sbs2l"},
         {}},
        {"watermark",
         "-wm_file \"/pics/logo.png\" -wm_x 8 -wm_y 4 -wm_w 64 -wm_h 32 -wm_trans 25 ",
         {"[1:v]scale=64:32,format=rgba,colorchannelmixer=aa=0.7500[t1]",
          "[t0][t1]overlay=x=8:y=4:shortest=1[t2]"},
         {"-loop\x1f"
          "1\x1f-i\x1f"
          "file:/pics/logo.png"}},
    };
    for (const Case& c : cases) {
        const Args args = programArgs(convertLine("/in.mp4", "/out.mp4", c.inputOptions));
        const std::string graph = graphOf(args);
        for (const char* g : c.graph)
            EXPECT_NE(graph.find(g), std::string::npos) << c.name << ": no " << g << " in " << graph;
        for (const char* a : c.args)
            EXPECT_NE(join(args).find(a), std::string::npos) << c.name << ": " << join(args);
        EXPECT_EQ(args.back(), "file:/out.mp4") << c.name;
    }
}

TEST(TranscoreArgs, MergeGroupsBecomeOneConcatWithBoundedGenerators)
{
    const std::string line =
        "ffdummy -flags +bitexact -ividx 0 -i \"ufile:/a.mp4\" -map 0:0 -map 0:1 -f mp4 "
        "-codec:v mpeg4 -s 320x240 -b:v 400000 -bt 800000 -aspect 320:240 -r 25.000 -pv 0 "
        "-pvw 0 -pvh 0 -codec:a aac -ar 44100 -ac 2 -b:a 96000 -y \"ufile:/out.mp4\" -it 1.000 "
        "-ividx 0 -i \"ufile:/b.mp4\" -filter_complex \"[1:0] null [fov1] \" -map [fov1] "
        "-filter_complex \"aevalsrc=0 [foa1] \" -map [foa1] -map_group ";
    const Args args = programArgs(line);
    const std::string graph = graphOf(args);
    ASSERT_FALSE(graph.empty()) << join(args);
    EXPECT_NE(graph.find("aevalsrc=0:s=44100:d=1.0000,aresample=44100,aformat=channel_layouts=stereo"),
              std::string::npos)
        << graph;
    EXPECT_NE(graph.find("concat=n=2:v=1:a=1[vout][aout]"), std::string::npos) << graph;
}

TEST(TranscoreArgs, DiscInputsCarryTheirOptionsAndOneOfThemIsFed)
{
    const std::string merge =
        "ffdummy -ividx 0 -i \"udvd:/dvd/2:1\" -map 0:0 -map 0:1 -f mp4 -codec:v mpeg4 -s 320x240 -b:v "
        "400000 "
        "-bt 800000 -aspect 320:240 -r 25.000 -pv 0 -pvw 0 -pvh 0 -codec:a aac -y \"ufile:/out.mp4\" "
        "-ss 0.500 -ividx 0 -i \"ubd:/bd/800\" -map 1:0 -map 1:1 -map_group ";
    TcInputSource dvd;
    dvd.options = {"-f", "mpeg"};
    dvd.url = "pipe:0";
    dvd.feedAddress = "udvd:/dvd/2:1";
    TcInputSource playlist;
    playlist.options = {"-playlist", "800"};
    playlist.url = "bluray:/bd";
    TcPlan plan;
    const Args args = programArgs(merge, nullptr, {dvd, playlist}, &plan);
    const Args inputs = {"-f",     "mpeg",      "-i",  "pipe:0", "-ss",
                         "0.5000", "-playlist", "800", "-i",     "bluray:/bd"};
    EXPECT_NE(std::search(args.begin(), args.end(), inputs.begin(), inputs.end()), args.end()) << join(args);
    EXPECT_EQ(plan.feedAddress, "udvd:/dvd/2:1");

    // A piped input cannot seek: its part is cut in the graph.
    const std::string trimmed =
        "ffdummy -ss 1.000 -it 1.500 -ividx 0 -i \"udvd:/dvd/2\" -map 0:0 -map 0:1 -f mp4 "
        "-codec:v mpeg4 -s 320x240 -codec:a aac -y \"ufile:/out.mp4\"";
    const Args cut = programArgs(trimmed, nullptr, {dvd});
    EXPECT_EQ(std::find(cut.begin(), cut.end(), "-ss"), cut.end()) << join(cut);
    EXPECT_EQ(std::find(cut.begin(), cut.end(), "-t"), cut.end()) << join(cut);
    const std::string graph = graphOf(cut);
    EXPECT_NE(graph.find("[0:0]trim=start=1.0000:duration=1.5000,setpts=PTS-STARTPTS"), std::string::npos)
        << graph;
    EXPECT_NE(graph.find("[0:1]atrim=start=1.0000:duration=1.5000,asetpts=PTS-STARTPTS"), std::string::npos)
        << graph;

    // The program has one standard input.
    TcInputSource other = dvd;
    other.feedAddress = "udvd:/dvd/2:3";
    std::string error;
    EXPECT_EQ(programArgs(merge, &error, {dvd, other})[0].compare(0, 12, "build failed"), 0);
    EXPECT_NE(error.find("only one DVD title or chapter"), std::string::npos) << error;
}

TEST(TranscoreArgs, RefusesLinesThatWouldAddFilesOrBreakTheGroups)
{
    const std::string base = convertLine("/in.mp4", "/out.mp4");
    struct Bad
    {
        const char* name;
        std::string line;
    };
    const Bad cases[] = {
        {"extra bare word", convertLine("/in.mp4", "/out.mp4", "", "-codec:a aac -g 12 /tmp/second.mp4 ")},
        {"extra flag then word",
         convertLine("/in.mp4", "/out.mp4", "", "-codec:a aac -shortest /tmp/x.mp4 ")},
        {"extra input", convertLine("/in.mp4", "/out.mp4", "", "-codec:a aac -i /etc/passwd ")},
        {"extra map", convertLine("/in.mp4", "/out.mp4", "", "-codec:a aac -map 0:0 ")},
        {"extra progress file", convertLine("/in.mp4", "/out.mp4", "", "-codec:a aac -progress /tmp/p ")},
        {"extra tee", convertLine("/in.mp4", "/out.mp4", "", "-codec:a aac -f tee ")},
        {"no output", "ffdummy -i \"ufile:/in.mp4\" -map 0:0"},
        {"group without its end", base + " -i \"ufile:/b.mp4\" -map 1:0"},
        {"unknown filter", base + " -i \"ufile:/b.mp4\" -filter_complex \"movie=/etc/x [fov1] \" -map [fov1] "
                                  "-map_group"},
        {"bad seconds", convertLine("/in.mp4", "/out.mp4", "-ss 1,5 ")},
    };
    for (const Bad& c : cases) {
        std::string error;
        const Args args = programArgs(c.line, &error);
        EXPECT_EQ(args.size(), 1u) << c.name << ": " << join(args);
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(TranscoreArgs, PresetFileLinesBecomeOptions)
{
    Args args;
    std::string error;
    ASSERT_TRUE(TcArgs::PresetArgs("# x264\ncoder=1\r\n\n  subq=6  \nflags=+loop\n", &args, &error)) << error;
    EXPECT_EQ(args, (Args{"-coder:v", "1", "-subq:v", "6", "-flags:v", "+loop"}));
    EXPECT_FALSE(TcArgs::PresetArgs("i=/etc/passwd\n", &args, &error));
    EXPECT_FALSE(TcArgs::PresetArgs("filter_complex=movie=/etc/x\n", &args, &error));
    EXPECT_FALSE(TcArgs::PresetArgs("no value here\n", &args, &error));
}

TEST_F(TranscoreRun, ConvertsAClipWithProgressAndOneExit)
{
    Recorder r;
    const std::string out = dir + "/out.mp4";
    Argv a(convertLine(dir + "/clip.mp4", out));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitExit(20000));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_GT(r.progressCalls, 0);
    EXPECT_NEAR(r.lastSeconds, 2.0, 0.1);
    EXPECT_EQ(fc_stop(), 0);
    EXPECT_EQ(r.exits, 1);
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
}

// The child dies with the thread that started it; a caller's thread that
// ends right after the start must not take the conversion with it.
TEST_F(TranscoreRun, AConversionOutlivesTheThreadThatStartedIt)
{
    Recorder r;
    const std::string out = dir + "/outlives.mp4";
    Argv a(convertLine(dir + "/clip.mp4", out));
    int started = -1;
    std::thread([&] { started = fc_start(a.argc(), a.argv()); }).join();
    ASSERT_EQ(started, 0);
    ASSERT_TRUE(r.waitExit(20000));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
}

namespace {
std::string lastLog;
void keepLog(const char* text)
{
    lastLog = text;
}
} // namespace

TEST_F(TranscoreRun, AnAddressThatCannotBeOpenedFailsTheStart)
{
    Recorder r;
    fc_set_log_callback(&keepLog);
    for (const std::string& in : {dir + "/missing.mp4", std::string("udvd:/dev/sr0")}) {
        Argv a("ffdummy -ividx 0 -i \"" + (in[0] == '/' ? "ufile:" + in : in) +
               "\" -map 0:0 -codec:v mpeg4 -s 320x240 "
               "-b:v 1 -bt 2 -aspect 1:1 -pv 0 -pvw 0 -pvh 0 -an -y \"ufile:" +
               dir + "/never.mp4\"");
        EXPECT_NE(fc_start(a.argc(), a.argv()), 0) << in;
        EXPECT_NE(lastLog.find("cannot open \"" + in + "\""), std::string::npos) << lastLog;
    }
    fc_set_log_callback(nullptr);
    EXPECT_EQ(r.exits, 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir + "/never.mp4")));
}

TEST_F(TranscoreRun, StopEndsTheChildPromptlyWithoutAnExit)
{
    Recorder r;
    Argv a(convertLine(longClip(), dir + "/stopped.mp4"));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    for (int i = 0; i < 500 && r.progressCalls == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(r.progressCalls, 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(fc_stop(), 1);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    const int calls = r.progressCalls;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(r.progressCalls, calls);
    EXPECT_EQ(r.exits, 0);
}

TEST_F(TranscoreRun, StoppingADvdConversionEndsTheFeedAndTheChild)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    Recorder r;
    const std::string title = "udvd:" + QFile::encodeName(dvd).toStdString() + "/2";
    AVFormatContext* ctx = nullptr;
    ASSERT_EQ(ffx_open_input(&ctx, title.c_str(), nullptr), 0);
    avformat_find_stream_info(ctx, nullptr);
    const int video = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    ffx_close_input(&ctx);
    ASSERT_GE(video, 0);
    Argv a("ffdummy -ividx " + std::to_string(video) + " -i \"" + title +
           "\" -map 0:" + std::to_string(video) +
           " -codec:v mpeg4 -s 176x144 -b:v 300000 -bt 600000 -aspect 4:3 -pv 0 -pvw 0 -pvh 0 -an "
           "-y \"ufile:" +
           dir + "/dvd-stopped.mp4\"");
    // The child holds still in the first progress report while the title is
    // still being written into its pipe.
    r.holdMs = 600;
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    for (int i = 0; i < 500 && r.progressCalls == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(r.progressCalls, 0);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(fc_stop(), 1);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    EXPECT_EQ(r.exits, 0);
}

TEST_F(TranscoreRun, HeldProgressCallbackHoldsTheChild)
{
    Recorder r;
    const std::string out = dir + "/held.mp4";
    r.holdMs = 1200;
    Argv a(convertLine(longClip(), out));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    for (int i = 0; i < 500 && r.progressCalls == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    char state = 0;
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(&state), 1);
    EXPECT_EQ(state, 'T');
    const double held = r.lastSeconds;
    const auto size = QFile(QString::fromStdString(out)).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(QFile(QString::fromStdString(out)).size(), size);
    EXPECT_LT(r.lastSeconds - held, 0.5);
    ASSERT_TRUE(r.waitExit(30000));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 30.0, 0.2);
}

TEST_F(TranscoreRun, AFailingProgramEndsWithAnErrorAndItsReason)
{
    Recorder r;
    fc_set_log_callback(&keepLog);
    lastLog.clear();
    Argv a(convertLine(
        dir + "/clip.mp4", dir + "/bad-codec.mp4", "",
        "-f mp4 -codec:v nosuchcodec -s 320x240 -b:v 1 -bt 2 -aspect 1:1 -pv 0 -pvw 0 -pvh 0 -an "));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitExit(20000));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(lastLog.find("the conversion failed"), std::string::npos) << lastLog;
    EXPECT_NE(lastLog.find("nosuchcodec"), std::string::npos) << lastLog;
    fc_set_log_callback(nullptr);
}

TEST_F(TranscoreRun, AMissingProgramFailsTheStart)
{
    Recorder r;
    setenv("VC_FFMPEG", (dir + "/no-such-program").c_str(), 1);
    Argv a(convertLine(dir + "/clip.mp4", dir + "/no-program.mp4"));
    EXPECT_NE(fc_start(a.argc(), a.argv()), 0);
    unsetenv("VC_FFMPEG");
    EXPECT_EQ(r.exits, 0);
}
