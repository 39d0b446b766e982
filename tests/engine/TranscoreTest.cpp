#include "transcore.h"
#include "ConversionFixtures.h"
#include "DiskFixtures.h"
#include "DvdFixture.h"
#include "FfCommandLine.h"
#include "FfxProbeCache.h"
#include "MediaFixtures.h"
#include "NumberedSources.h"
#include "OtherUsers.h"
#include "OutputName.h"
#include "RootOnly.h"
#include "TcArgs.h"
#include "TcConfine.h"
#include "TcExtraOptions.h"
#include "TcParser.h"
#include "TcPartial.h"
#include "TcWorkFolder.h"
#include "TestEnv.h"
#include "ff_records.h"
#include "ffxinput.h"
#include "playcore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int threadCount()
{
    int count = 0;
    if (DIR* d = opendir("/proc/self/task")) {
        while (const dirent* e = readdir(d))
            count += e->d_name[0] != '.';
        closedir(d);
    }
    return count;
}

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

class CallbackRecorder
{
public:
    static CallbackRecorder* current;
    CallbackRecorder()
    {
        current = this;
        fc_set_prog_callback(&CallbackRecorder::onProgress);
        fc_set_exit_callback(&CallbackRecorder::onExit);
    }
    ~CallbackRecorder()
    {
        fc_stop();
        fc_set_prog_callback(nullptr);
        fc_set_exit_callback(nullptr);
        current = nullptr;
    }

    bool waitExit(int ms = TestEnv::kStateLimit)
    {
        return poll([this] { return exitCode != -100; }, ms);
    }
    bool waitProgress()
    {
        return poll([this] { return progressCalls > 0; }, TestEnv::kStateLimit);
    }

    std::atomic<int> exitCode{-100};
    std::atomic<int> exits{0};
    std::atomic<int> progressCalls{0};
    std::atomic<double> lastSeconds{0};
    std::atomic<int> holdMs{0};

private:
    // Without running events: a shell of the test's (QProcess) must not be
    // seen to end before the test asks whether it did.
    static bool poll(const std::function<bool()>& done, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() >= ms)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    static void onProgress(double seconds)
    {
        CallbackRecorder* r = current;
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
CallbackRecorder* CallbackRecorder::current = nullptr;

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
         {"[0:0]settb=AVTB,setpts=PTS-1.0000/TB,setpts=max(PTS\\,0)[t",
          "tpad=stop_mode=clone:stop_duration=0.2500,setpts=PTS-floor(0.0005/TB),"
          "fps=25.000:start_time=0:round=up,"
          "trim=end=0.2500[t",
          "[0:1]asetpts=PTS-1.0000/TB,atrim=start=0:end=0.2500[t"},
         {"-noaccurate_seek\x1f-ss\x1f"
          "1.5000\x1f-itsoffset\x1f"
          "1.0000\x1f-i\x1f"
          "file:/in.mp4",
          "-t\x1f"
          "0.2500\x1f-shortest\x1f"}},
        {"volume", "-ivol 512 ", {"[0:1]volume=2.0000[t1]"}, {}},
        {"deinterlace and effects",
         "-ideinterlace -br 20 -co -50 -sa 0 -hue 90 ",
         {"[0:0]kerndeint[t0]",
          "[t0]eq=brightness=0.2000:contrast=0.5000:saturation=1.0000,hue=h=162.0000,scale=320:240,setsar=1"},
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
        {"anaglyph of side-by-side, views swapped",
         "-3di 2 -3do 12 -3d_depth 5 -3d_switch 1 ",
         {"crop=w=160:h=240:x=160:y=0,scale=320:240", "hstack,format=rgb24,stereo3d=sbsl:arcc,setsar=1"},
         {}},
        {"flat picture made 3D",
         "-3di 0 -3do 2 -3d_depth 5 -3d_switch 0 ",
         {"[0:0]scale=160:240,split", "crop=w=iw-2:h=ih:x=0:y=0,pad=w=iw+2:h=ih:x=2:y=0", "hstack,setsar=1"},
         {}},
        {"watermark",
         "-wm_file \"/pics/logo.png\" -wm_x 8 -wm_y 4 -wm_w 64 -wm_h 32 -wm_trans 25 ",
         {"[1:v]scale=64:32,format=rgba,colorchannelmixer=aa=0.7500",
          "overlay=x=8:y=4:eof_action=repeat[t0]"},
         {"-i\x1f"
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

namespace {

// The program arguments of a trimmed clip whose picture and sound end where
// the file states.
Args trimArgs(const std::string& trim, double duration, double pictureEnd, double soundEnd,
              std::string* error, const std::string& format = "mp4",
              const TcInputSource& source = TcInputSource::File("/in.mp4"))
{
    Argv a(convertLine("/in.mp4", "/out.mp4", trim,
                       "-f " + format +
                           " -codec:v mpeg4 -s 320x240 -r 25.000 -codec:a aac -ar 44100 -ac 2 -b:a 96000 "));
    TcJob job;
    if (!TcParser::Parse(a.argc(), a.argv(), &job, error))
        return Args{"parse failed: " + *error};
    TcFileInfo info;
    info.duration = duration;
    TcStreamInfo v;
    v.type = 'v';
    v.width = 320;
    v.height = 240;
    v.end = pictureEnd;
    TcStreamInfo au;
    au.type = 'a';
    au.end = soundEnd;
    info.streams = {v, au};
    // A file without sound: its second stream holds data.
    if (soundEnd < 0)
        info.streams[1].type = 'o';
    TcPlan plan;
    if (!TcArgs::Build(job, {source}, "/out.mp4", {info}, {}, &plan, error))
        return Args{};
    return plan.args;
}

// The arguments hold each of the present words and none of the absent ones.
void expectWords(const char* name, const Args& args, const std::vector<const char*>& present,
                 const std::vector<const char*>& absent)
{
    for (const char* p : present)
        EXPECT_NE(join(args).find(p), std::string::npos) << name << ": no " << p << " in " << join(args);
    for (const char* p : absent)
        EXPECT_EQ(join(args).find(p), std::string::npos) << name << ": " << p << " in " << join(args);
}

} // namespace

// A cut input's times reach the graph counted from where the program seeks
// to, a lead later: a second, and as far again as its seek lands before that
// point, but less than ten seconds, which the program would take for a jump
// in the times of an MPEG stream. A file read from its start is not sought.
TEST(TranscoreArgs, ATrimCountsItsTimesFromTheSeekALeadLater)
{
    const struct
    {
        const char* name;
        double seekFrom, seekLands;
        std::vector<const char*> present, absent;
    } cases[] = {
        {"landing where it seeks",
         10,
         10,
         {"-noaccurate_seek\x1f-ss\x1f"
          "10.0000\x1f-itsoffset\x1f"
          "1.0000\x1f-i",
          "[0:0]settb=AVTB,setpts=PTS-3.0000/TB", "[0:1]asetpts=PTS-3.0000/TB"},
         {}},
        {"landing before it",
         10,
         8.8,
         {"-ss\x1f"
          "10.0000\x1f-itsoffset\x1f"
          "2.2000\x1f",
          "setpts=PTS-4.2000/TB"},
         {}},
        {"landing far before it",
         10,
         0.5,
         {"-ss\x1f"
          "10.0000\x1f-itsoffset\x1f"
          "9.0000\x1f",
          "setpts=PTS-11.0000/TB"},
         {}},
        {"landing not known",
         10,
         -1,
         {"-ss\x1f"
          "10.0000\x1f-itsoffset\x1f"
          "1.0000\x1f",
          "setpts=PTS-3.0000/TB"},
         {}},
        {"read from the start",
         0,
         0,
         {"-itsoffset\x1f"
          "1.0000\x1f-i",
          "setpts=PTS-13.0000/TB"},
         {"-ss", "-noaccurate_seek"}},
    };
    for (const auto& c : cases) {
        TcInputSource source = TcInputSource::File("/in.mp4");
        source.seekFrom = c.seekFrom;
        source.seekLands = c.seekLands;
        std::string error;
        const Args args = trimArgs("-ss 12.000 -it 1.000 ", 60, 60, 60, &error, "mp4", source);
        ASSERT_FALSE(args.empty()) << c.name << ": " << error;
        expectWords(c.name, args, c.present, c.absent);
    }
}

// A program stream read from one of its packs on is given to the program
// as the file from that byte, without a seek; its times count from the
// pack's first, and its streams go by the numbers the program gives them
// there. A picture timed in whole frames (an AVI's) is moved by a whole
// number of them: the lead grows to one.
TEST(TranscoreArgs, ATrimReadFromAPackOrInWholeFramesCountsItsTimesFromThere)
{
    TcInputSource pack = TcInputSource::File("/in.mpg");
    pack.options = {"-f", "mpeg"};
    pack.seekFrom = pack.seekLands = 8.5;
    pack.fromByte = 4096;
    pack.streamsFrom = {1, 0};
    TcInputSource frames = TcInputSource::File("/in.avi");
    frames.seekFrom = frames.seekLands = 11.5;
    frames.pictureUnit = 0.04;
    frames.readerStart = 0.013;
    const struct
    {
        const char* name;
        TcInputSource source;
        std::vector<const char*> present, absent;
    } cases[] = {
        {"from a pack",
         pack,
         {"-itsoffset\x1f"
          "1.0000\x1f-f\x1fmpeg\x1f-i\x1fsubfile,,start,4096,end,0,,:file:/in.mpg\x1f",
          "[0:1]settb=AVTB,setpts=PTS-4.5000/TB", "[0:0]asetpts=PTS-4.5000/TB"},
         {"-ss"}},
        // The lead less the seek and the reader's first time, 1 - 11.5 -
        // 0.013 s, is 262.825 frames: moved 262 back, the lead is 1.033 s.
        {"in whole frames",
         frames,
         {"-ss\x1f"
          "11.5000\x1f-itsoffset\x1f"
          "1.0330\x1f-i\x1f"
          "file:/in.avi",
          "[0:0]settb=AVTB,setpts=PTS-1.5330/TB"},
         {"subfile"}},
    };
    for (const auto& c : cases) {
        std::string error;
        const Args args = trimArgs("-ss 12.000 -it 1.000 ", 60, 60, 60, &error, "mp4", c.source);
        ASSERT_FALSE(args.empty()) << c.name << ": " << error;
        expectWords(c.name, args, c.present, c.absent);
    }
}

// Where the probe saw a seek land far before where it seeks, the program
// still counts an MPEG stream's times on from where it reads: the lead stays
// short of what it takes for a jump, which it would move back to zero, so
// that the part would begin seconds of the source later. No file here lands
// that early; the probe's reading is set so, and the real program converts
// the real file with the arguments built from it.
TEST(TranscoreArgs, ASeekLandingFarEarlyKeepsAnMpegStreamsTimes)
{
    const double start = 31, length = 1.5;
    for (const char* name : {"ffmpeg-ts-h264", "gstreamer-ps-h264"}) {
        SCOPED_TRACE(name);
        const NumberedSources::Source s = NumberedSources::source(name);
        ASSERT_FALSE(s.path.isEmpty());
        const std::string in = s.path.toStdString();
        const std::string out = (TestEnv::newDir("landing-far-early") + "/" + name + ".mp4").toStdString();
        Argv a(convertLine(in, out, "-ss 31.000 -it 1.500 "));
        TcJob job;
        TcInputSource source;
        TcFileInfo info;
        std::string error;
        ASSERT_TRUE(TcParser::Parse(a.argc(), a.argv(), &job, &error)) << error;
        ASSERT_TRUE(TcProbe::Open("ufile:" + in, &source, &info, &error)) << error;
        TcProbe::PlaceSeek(&source, MediaFixtures::firstStream(s.path, "video").value("index").toInt(),
                           start);
        ASSERT_GT(source.seekFrom, 20) << "the probe reads this part from the file's start";
        source.seekLands = source.seekFrom - 20;
        TcPlan plan;
        ASSERT_TRUE(TcArgs::Build(job, {source}, out, {info}, {}, &plan, &error)) << error;
        // The program reads the file the run holds by its name here.
        ASSERT_EQ(plan.held.size(), 1u);
        const QString held = QString("/dev/fd/%1").arg(plan.held[0].fd);
        QStringList args;
        for (const std::string& arg : plan.args)
            args << QString::fromStdString(arg).replace(held, s.path);
        QString said;
        ASSERT_EQ(TestEnv::run("ffmpeg", args, &said, 120000), 0) << said.toStdString();

        const QString converted = QString::fromStdString(out);
        const NumberedSources::Numbered frames = NumberedSources::read(s.path);
        const NumberedSources::Numbered pictures = NumberedSources::read(converted);
        ASSERT_GE(pictures.numbers.size(), 3u) << args.join(' ').toStdString();
        for (size_t j = 0; j < 3; ++j) {
            EXPECT_EQ(pictures.numbers[j], NumberedSources::shownAt(frames, start + j / 25.0))
                << "picture " << j << " of the output; " << args.join(' ').toStdString();
        }
        QString packets;
        TestEnv::run("ffprobe",
                     {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pts_time,dts_time",
                      "-of", "csv=p=0", converted},
                     &packets);
        EXPECT_TRUE(packets.startsWith("0.000000,")) << packets.left(200).toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(converted), length, 0.1);
    }
}

// The part is cut from what is decoded: the frame shown at its start may lie
// before it, the picture may pause or end inside it, and the output is as
// long as the part.
TEST(TranscoreArgs, ATrimIsCutAfterDecodingAndHoldsTheLastPicture)
{
    struct Case
    {
        const char* name;
        const char* trim;
        double duration, pictureEnd, soundEnd;
        std::vector<const char*> present, absent;
    };
    const Case cases[] = {
        {"a still picture over its sound",
         "-ss 5.000 -it 3.000 ",
         20,
         0.04,
         20,
         {"-noaccurate_seek\x1f-ss\x1f"
          "5.0000\x1f-itsoffset\x1f"
          "1.0000\x1f",
          "[0:0]settb=AVTB,setpts=PTS-1.0000/TB,setpts=max(PTS\\,0)[t",
          "tpad=stop_mode=clone:stop_duration=3.0000,setpts=PTS-floor(0.0005/TB),fps=25.000:start_time=0:"
          "round=up,trim=end=3.0000",
          "atrim=start=0:end=3.0000",
          "-t\x1f"
          "3.0000\x1f-shortest"},
         {}},
        {"a part that runs past the end is as long as the rest",
         "-ss 17.500 -it 5.000 ",
         20,
         20,
         20,
         {"trim=end=2.5000", "atrim=start=0:end=2.5000",
          "-t\x1f"
          "2.5000"},
         {"-t\x1f"
          "5.0000"}},
        {"a sound that ends before the picture does not hold it",
         "-ss 5.000 -it 3.000 ",
         20,
         20,
         10,
         {"[0:0]settb=AVTB,setpts=PTS-1.0000/TB,setpts=max(PTS\\,0)[t",
          "[t1]setpts=PTS-floor(0.0005/TB),fps=25.000:start_time=0:round=up,trim=end=3.0000",
          "-t\x1f"
          "3.0000"},
         {"tpad", "-shortest"}},
        {"a picture alone is not held past its end",
         "-it 3.000 ",
         20,
         0.04,
         -1,
         {"setpts=PTS-floor(0.0005/TB),fps=25.000:start_time=0:round=up,trim=end=3.0000"},
         {"tpad", "-shortest", "-noaccurate_seek", "-ss"}},
        {"an untrimmed clip keeps its timing",
         "",
         20,
         0.04,
         20,
         {},
         {"tpad", "-shortest", "fps=", "atrim", "setpts", "-noaccurate_seek", "-ss", "-t\x1f"}},
    };
    for (const Case& c : cases) {
        std::string error;
        const Args args = trimArgs(c.trim, c.duration, c.pictureEnd, c.soundEnd, &error);
        ASSERT_FALSE(args.empty()) << c.name << ": " << error;
        expectWords(c.name, args, c.present, c.absent);
    }
}

TEST(TranscoreArgs, WhatCannotBeConvertedIsRefusedBeforeTheRunInWordsAboutTheSource)
{
    struct Case
    {
        const char* name;
        const char* trim;
        double soundEnd;
        const char* format;
        const char* error;
    } cases[] = {
        {"a trim after the end", "-ss 30.000 -it 3.000 ", 20, "mp4",
         "the trim starts at 30.00 s, after the source's end at 20.00 s"},
        {"a trim at the very end", "-ss 20.000 ", 20, "mp4",
         "the trim starts at 20.00 s, after the source's end at 20.00 s"},
        {"a PSP output without sound", "", -1, "psp", "the PSP format needs sound, and the source has none"},
        {"a trim inside the file", "-ss 19.000 ", 20, "mp4", ""},
        {"a PSP output with both", "", 20, "psp", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const Args args = trimArgs(c.trim, 20, 20, c.soundEnd, &error, c.format);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(args.empty(), *c.error != 0) << c.name;
    }
}

// Fragments that time part of the sound twice make its reader drop that
// part: the decoder is told to keep it, unless that would also keep what an
// edit list skips at its start; then the sound is refused as what it is.
TEST(TranscoreArgs, ASoundItsReaderDropsPartOfIsKeptOrRefused)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "with an edit list" : "without an edit list");
        Argv a(convertLine(
            "/in.mp4", "/out.mp4", "",
            "-f mp4 -codec:v mpeg4 -s 320x240 -r 25.000 -codec:a aac -ar 44100 -ac 2 -b:a 96000 "));
        TcJob job;
        std::string error;
        ASSERT_TRUE(TcParser::Parse(a.argc(), a.argv(), &job, &error)) << error;
        TcFileInfo info;
        info.duration = 6;
        TcStreamInfo v, au;
        v.type = 'v';
        v.width = 320;
        v.height = 240;
        au.type = 'a';
        info.streams = {v, au};
        info.soundKept = !edited;
        info.soundReadShort = edited;
        TcPlan plan;
        const bool built = TcArgs::Build(job, {TcInputSource::File("/in.mp4", nullptr, info)}, "/out.mp4",
                                         {info}, {}, &plan, &error);
        EXPECT_EQ(built, !edited);
        EXPECT_EQ(error, edited ? "the source's sound cannot be read whole" : "");
        if (built) {
            const std::string args = join(plan.args);
            EXPECT_NE(args.find("-flags2:a\x1f+skip_manual\x1f-i\x1f"), std::string::npos) << args;
        }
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

TEST(TranscoreArgs, MergedInputsShareOneFrameLayout)
{
    // A full side-by-side frame is twice as wide: it cannot be joined to a flat one.
    const auto line = [](const char* second3D) {
        return std::string("ffdummy -3di 0 -3do 1 -3d_depth 5 -3d_switch 0 -ividx 0 -i \"ufile:/a.mp4\" "
                           "-map 0:0 -map 0:1 -f mp4 -codec:v mpeg4 -s 320x240 -b:v 400000 -bt 800000 "
                           "-aspect 320:240 -r 25.000 -codec:a aac -ar 44100 -ac 2 -b:a 96000 "
                           "-y \"ufile:/out.mp4\" ") +
               second3D +
               "-ividx 0 -i \"ufile:/b.mp4\" -filter_complex \"[1:0] null [fov1] \" -map [fov1] "
               "-filter_complex \"[1:1] anull [foa1] \" -map [foa1] -map_group ";
    };
    std::string error;
    const Args same = programArgs(line("-3di 0 -3do 1 -3d_depth 5 -3d_switch 0 "), &error);
    EXPECT_NE(graphOf(same).find("concat=n=2"), std::string::npos) << join(same);
    EXPECT_NE(join(same).find("-aspect\x1f"
                              "640:240"),
              std::string::npos)
        << join(same);
    const Args mixed = programArgs(line(""), &error);
    EXPECT_EQ(error, "the merged inputs ask for different 3D layouts") << join(mixed);
}

TEST(TranscoreArgs, DiscInputsCarryTheirOptionsAndEachFedInputReadsItsOwnPipe)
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
    const Args inputs = {"-f",  "mpeg",   "-i",         "pipe:4", "-noaccurate_seek",
                         "-ss", "0.5000", "-itsoffset", "1.0000", "-playlist",
                         "800", "-i",     "bluray:/bd"};
    EXPECT_NE(std::search(args.begin(), args.end(), inputs.begin(), inputs.end()), args.end()) << join(args);
    ASSERT_EQ(plan.feeds.size(), 1u);
    EXPECT_EQ(plan.feeds[0].fd, 4);
    EXPECT_EQ(plan.feeds[0].address, "udvd:/dvd/2:1");

    // A piped input cannot seek: it is read from its start, its times are
    // counted from the part's start in the graph, and the part is cut as a
    // file's is.
    const std::string trimmed =
        "ffdummy -ss 1.000 -it 0.500 -ividx 0 -i \"udvd:/dvd/2\" -map 0:0 -map 0:1 -f mp4 "
        "-codec:v mpeg4 -s 320x240 -codec:a aac -y \"ufile:/out.mp4\"";
    const Args cut = programArgs(trimmed, nullptr, {dvd});
    EXPECT_EQ(std::find(cut.begin(), cut.end(), "-ss"), cut.end()) << join(cut);
    EXPECT_NE(join(cut).find("-t\x1f"
                             "0.5000\x1f"),
              std::string::npos)
        << join(cut);
    const std::string graph = graphOf(cut);
    EXPECT_NE(graph.find("[0:0]settb=AVTB,setpts=PTS-2.0000/TB,setpts=max(PTS\\,0)"), std::string::npos)
        << graph;
    EXPECT_NE(graph.find("setpts=PTS-floor(0.0005/TB),fps=25:start_time=0:round=up,trim=end=0.5000"),
              std::string::npos)
        << graph;
    EXPECT_NE(graph.find("[0:1]asetpts=PTS-2.0000/TB,atrim=start=0:end=0.5000"), std::string::npos) << graph;

    // Two DVD chapters merged: each is written into a pipe of its own.
    TcInputSource other = dvd;
    other.feedAddress = "udvd:/dvd/2:3";
    TcPlan merged;
    const Args both = programArgs(merge, nullptr, {dvd, other}, &merged);
    const Args pipes = {"-f", "mpeg", "-i", "pipe:4", "-itsoffset", "1.0000", "-f", "mpeg", "-i", "pipe:5"};
    EXPECT_NE(std::search(both.begin(), both.end(), pipes.begin(), pipes.end()), both.end()) << join(both);
    EXPECT_NE(graphOf(both).find("[1:0]settb=AVTB,setpts=PTS-1.5000/TB,setpts=max(PTS\\,0)"),
              std::string::npos)
        << graphOf(both);
    ASSERT_EQ(merged.feeds.size(), 2u);
    EXPECT_EQ(merged.feeds[0].fd, 4);
    EXPECT_EQ(merged.feeds[0].address, "udvd:/dvd/2:1");
    EXPECT_EQ(merged.feeds[1].fd, 5);
    EXPECT_EQ(merged.feeds[1].address, "udvd:/dvd/2:3");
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

TEST(TranscoreExtraOptions, OptionsThatShapeTheOneOutputPass)
{
    const Args cases[] = {
        {"-preset", "fast", "-crf", "23"},
        {"-b:v", "500k", "-maxrate:v", "1.5M", "-bufsize", "2000000"},
        {"-profile:v", "main", "-level", "4.1", "-tune", "film"},
        {"-movflags", "+faststart+frag_keyframe"},
        {"-g", "50", "-keyint_min", "25", "-bf", "0", "-refs", "3"},
        {"-pix_fmt", "yuv420p", "-aspect", "16:9", "-r", "30000/1001"},
        {"-ac", "1", "-ar", "22050", "-c:a", "aac", "-b:a:0", "64k"},
        {"-x264-params", "keyint=60:min-keyint=60:deblock=-1,-1:no-scenecut=1"},
        {"-threads", "auto", "-an", "-strict", "-2", "-qcomp", "0.6"},
        {"-f", "matroska", "-c:v", "libx264", "-flags:v", "+loop-cgop"},
        {"-f", "webm", "-c:v", "libvpx-vp9", "-deadline", "good", "-cpu-used", "4"},
        {"-codec:v", "libaom-av1", "-c:a", "libopus"},
    };
    for (const Args& args : cases) {
        std::string error;
        EXPECT_TRUE(TcExtraOptions::Check(args, &error)) << join(args) << ": " << error;
    }
}

TEST(TranscoreExtraOptions, EverythingElseIsRefusedByName)
{
    struct Case
    {
        Args args;
        const char* named; // in the message
    };
    const Case cases[] = {
        {{"-nostdin", "/tmp/x"}, "\"-nostdin\" is not allowed"},
        {{"-segment_list", "/tmp/x"}, "\"-segment_list\" is not allowed"},
        {{"-y", "/tmp/x"}, "\"-y\" is not allowed"},
        {{"-dump_attachment:t", "/tmp/x"}, "\"-dump_attachment:t\" is not allowed"},
        {{"-passlogfile", "/tmp/x"}, "\"-passlogfile\" is not allowed"},
        {{"-pass", "1"}, "\"-pass\" is not allowed"},
        {{"-vstats_file", "/tmp/x"}, "\"-vstats_file\" is not allowed"},
        {{"-report"}, "\"-report\" is not allowed"},
        {{"-vf", "movie=/etc/passwd"}, "\"-vf\" is not allowed"},
        {{"/tmp/x"}, "\"/tmp/x\" is not allowed"},
        {{"-g", "12", "second.mp4"}, "\"second.mp4\" is not allowed"},
        {{"-f", "tee"}, "\"-f tee\" is not allowed"},
        {{"-f", "hls"}, "\"-f hls\" is not allowed"},
        {{"-f", "segment"}, "\"-f segment\" is not allowed"},
        {{"-f", "ssegment"}, "\"-f ssegment\" is not allowed"},
        {{"-f", "image2"}, "\"-f image2\" is not allowed"},
        {{"-f", "image2pipe"}, "\"-f image2pipe\" is not allowed"},
        {{"-f", "rtp"}, "\"-f rtp\" is not allowed"},
        {{"-f", "rtsp"}, "\"-f rtsp\" is not allowed"},
        {{"-f", "dash"}, "\"-f dash\" is not allowed"},
        {{"-f", "null"}, "\"-f null\" is not allowed"},
        {{"-f", "nosuchmuxer"}, "\"-f nosuchmuxer\" is not allowed"},
        {{"-f:v", "mp4"}, "\"-f:v\" is not allowed with that stream specifier"},
        {{"-crf:x", "23"}, "\"-crf:x\" is not allowed with that stream specifier"},
        {{"-crf"}, "\"-crf\" has no value"},
        {{"-crf", "high"}, "\"-crf\" wants a number"},
        {{"-g", "5.5"}, "\"-g\" wants a whole number"},
        {{"-b:v", "lots"}, "\"-b:v\" wants a bitrate"},
        {{"-preset", "/tmp/x"}, "\"-preset\" wants a plain name"},
        {{"-c:v", "-libx264"}, "\"-c:v\" wants a codec name"},
        {{"-codec:v", "lib/x264"}, "\"-codec:v\" wants a codec name"},
        {{"-preset", "file:x"}, "\"-preset\" wants a plain name"},
        {{"-tune", "http://127.0.0.1/x"}, "\"-tune\" wants a plain name"},
        {{"-preset", "fa\"st"}, "\"-preset\" has a value with a quote"},
        {{"-preset", "fa'st"}, "\"-preset\" has a value with a quote"},
        {{"-preset", "fast\n"}, "\"-preset\" has a value with a quote or a control character"},
        {{"-r", "25:x=1"}, "\"-r\" wants a frame rate"},
        {{"-movflags", "+faststart,/tmp/x"}, "\"-movflags\" wants flag words"},
        {{"-x264-params", "stats=x264.log:pass=1"}, "\"-x264-params\" wants key=value pairs"},
        {{"-x264-params", "keyint=60:dump-yuv=x.yuv"}, "\"-x264-params\" wants key=value pairs"},
        {{"-x264-params", "keyint=/tmp/x"}, "\"-x264-params\" wants key=value pairs"},
        // The encoder's flags, read as its context reads them: each way of
        // switching on a pass.
        {{"-flags", "+pass1"}, "\"-flags\" asks for a pass of two-pass encoding (\"+pass1\")"},
        {{"-flags:v", "+loop+pass2"}, "\"-flags:v\" asks for a pass of two-pass encoding (\"+loop+pass2\")"},
        {{"-flags", "pass1"}, "\"-flags\" asks for a pass of two-pass encoding"},
        {{"-flags", "512"}, "\"-flags\" asks for a pass of two-pass encoding"},
        {{"-flags", "0x400"}, "\"-flags\" asks for a pass of two-pass encoding"},
        {{"-flags", "max"}, "\"-flags\" asks for a pass of two-pass encoding"},
        {{"-c:v", "libx264", "-flags", "+loop", "-flags:v", "+pass1"}, "\"-flags:v\" asks for a pass"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(TcExtraOptions::Check(c.args, &error)) << join(c.args);
        EXPECT_NE(error.find(c.named), std::string::npos) << join(c.args) << ": " << error;
    }
}

TEST(TranscoreExtraOptions, OutputOptionsTheEngineReadsAreCheckedToo)
{
    const std::string defaults = "-f mp4 -codec:v mpeg4 -s 320x240 -b:v 400000 -bt 800000 -aspect 320:240 "
                                 "-r 25.000 -pv 0 -pvw 0 -pvh 0 -codec:a aac -ar 44100 -ac 2 -b:a 96000 ";
    struct Case
    {
        const char* name;
        std::string outputOptions;
        const char* error; // empty: the line passes
    };
    const Case cases[] = {
        {"bitrates with a unit", defaults + "-b:v 500k -b:a 1.5k ", ""},
        {"a later format that writes other files", defaults + "-f segment -segment_list /tmp/x ",
         "\"-f segment\" is not allowed"},
        {"the container of the profile itself", "-f hls -codec:v mpeg4 -an ", "\"-f hls\" is not allowed"},
        {"a frame rate that would reach the graph", defaults + "-r 25,movie=x ", "\"-r\" wants a frame rate"},
        {"a pixel format path", defaults + "-pix_fmt /tmp/x ", "\"-pix_fmt\" wants a plain name"},
        {"an input option among the output options", defaults + "-wm_file /etc/passwd ",
         "\"-wm_file\" is not allowed"},
        {"a second preset file", defaults + "-fpre /p/ffpresets/a.ffpreset -fpre /p/ffpresets/b.ffpreset ",
         "\"-fpre\" is not allowed"},
        {"a second output address", defaults + "-y /tmp/x ", "-y given twice"},
        {"encoder flags after the output options", defaults + "-flags +loop ", ""},
        {"an encoder with a dash in its name", defaults + "-codec:v libvpx-vp9 -f webm ", ""},
        {"an audio encoder with a dash", defaults + "-codec:a libopus -c:a:0 libvorbis ", ""},
        {"a tolerance the encoder takes", defaults + "-bt 2147483647 ", ""},
        {"a tolerance past what the encoder takes", defaults + "-bt 2147483648 ",
         "option -bt takes at most 2147483647 bits per second, not 2147483648"},
        {"encoder flags that are not flags", defaults + "-flags /tmp/x ", "\"-flags\" wants flag words"},
    };
    for (const Case& c : cases) {
        std::string error;
        const Args args = programArgs(convertLine("/in.mp4", "/out.mp4", "", c.outputOptions), &error);
        if (!*c.error) {
            EXPECT_EQ(args.back(), "file:/out.mp4") << c.name << ": " << error;
            continue;
        }
        EXPECT_EQ(args.size(), 1u) << c.name << ": " << join(args);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
    const Args units = programArgs(convertLine("/in.mp4", "/out.mp4", "", defaults + "-b:v 500k -b:a 1.5k "));
    EXPECT_NE(join(units).find("-b:v\x1f"
                               "500000\x1f"),
              std::string::npos)
        << join(units);
    EXPECT_NE(join(units).find("-b:a\x1f"
                               "1500\x1f"),
              std::string::npos)
        << join(units);
}

TEST(TranscoreExtraOptions, ShippedPresetFilesPass)
{
    const QDir folder(QString(VC_SOURCE_DIR) + "/resources/ffpresets");
    const QStringList files = folder.entryList({"*.ffpreset"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << folder.path().toStdString();
    for (const QString& name : files) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        Args args;
        std::string error;
        EXPECT_TRUE(TcArgs::PresetArgs(f.readAll().toStdString(), &args, &error))
            << name.toStdString() << ": " << error;
        EXPECT_FALSE(args.empty()) << name.toStdString();
    }
    Args args;
    std::string error;
    EXPECT_FALSE(TcArgs::PresetArgs("passlogfile=/tmp/x\n", &args, &error));
    EXPECT_NE(error.find("line 1 of the preset sets an option that is not allowed"), std::string::npos)
        << error;
    EXPECT_FALSE(TcArgs::PresetArgs("f=hls\n", &args, &error));
}

// Each encoder reads its option string with its own spelling rules: x264 takes
// '_' for '-' and a leading "no" for "switch off", x265 also skips a leading
// "--". A key passes only when the encoder would read it as an option that
// names no file.
TEST(TranscoreExtraOptions, EncoderOptionStringsAreReadAsTheEncoderReadsThem)
{
    struct Case
    {
        const char* option;
        const char* value;
        const char* refusedKey; // null: passes; else the key the reason names
    };
    const Case cases[] = {
        {"-x264-params", "keyint=60:min_keyint=30:no-scenecut=1:nofast_pskip=1", nullptr},
        {"-x264-params", "dump_yuv=.bashrc", "\"dump_yuv\", which x264 reads as \"dump-yuv\""},
        {"-x264-params", "keyint=60:nodump_yuv=0", "\"nodump_yuv\", which x264 reads as \"dump-yuv\""},
        {"-x264-params", "no-dump-yuv=1", "\"no-dump-yuv\", which x264 reads as \"dump-yuv\""},
        {"-x264-params", "cqm=x264.cqm", "\"cqm\""},
        {"-x264-params", "cqmfile=x", "\"cqmfile\""},
        {"-x264-params", "stats=x:pass=1", "\"stats\""},
        {"-x264-params", "pass=1", "\"pass\""},
        {"-x264-params", "opencl=1", "\"opencl\""},
        {"-x264-params", "zones=0,10", "\"zones\""},
        {"-x264-params", "--keyint=60", "\"--keyint\""},
        {"-x264opts", "dump_yuv=opts.yuv", "\"dump_yuv\", which x264 reads as \"dump-yuv\""},
        {"-x264opts:v", "keyint=25:bframes=2:crf=20.5", nullptr},
        {"-x265-params", "--csv=x265.csv", "\"--csv\", which x265 reads as \"csv\""},
        {"-x265-params", "keyint=60:--no-sao=1:aq_mode=2:nostrong-intra-smoothing=1", nullptr},
        {"-x265-params", "csv_log_level=2", "\"csv_log_level\", which x265 reads as \"csv-log-level\""},
        {"-x265-params", "analysis_save=a.dat", "\"analysis_save\""},
        {"-x265-params", "no-recon=1", "\"no-recon\", which x265 reads as \"recon\""},
        {"-x265-params", "keyint=60:stats=x", "\"stats\""},
        {"-x265-params", "dump_yuv=x", "\"dump_yuv\""},
    };
    for (const Case& c : cases) {
        std::string error;
        const bool passed = TcExtraOptions::Check({c.option, c.value}, &error);
        const std::string shown = std::string(c.option) + " " + c.value;
        if (!c.refusedKey) {
            EXPECT_TRUE(passed) << shown << ": " << error;
            continue;
        }
        EXPECT_FALSE(passed) << shown;
        EXPECT_NE(error.find(std::string("not ") + c.refusedKey), std::string::npos)
            << shown << ": " << error;
    }
}

// A preset is read from the preset folder by its name; the reasons name the
// file and the line, never the line's text.
TEST(TranscoreExtraOptions, PresetsComeByNameAndTheirTextIsNotQuoted)
{
    const std::string tail =
        "-f mp4 -codec:v mpeg4 -s 320x240 -b:v 400000 -bt 800000 -aspect 320:240 -r 25.000 "
        "-pv 0 -pvw 0 -pvh 0 -codec:a aac -ar 44100 -ac 2 -b:a 96000 ";
    struct Case
    {
        const char* preset;
        bool passes;
    };
    const Case cases[] = {
        {"/opt/VideoConverter/Resources/ffpresets/libx264.ffpreset", true},
        {"/res/ffpresets/libx264-ipod640.ffpreset", true},
        {"/etc/shadow", false},
        {"/root/.bashrc", false},
        {"/res/ffpresets/../../etc/x.ffpreset", false},
        {"/res/ffpresets/..ffpreset", false},
        {"/res/other/libx264.ffpreset", false},
        {"ffpresets/libx264.ffpreset", true},
        {"libx264.ffpreset", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const Args args =
            programArgs(convertLine("/in.mp4", "/out.mp4", "", tail + "-fpre \"" + c.preset + "\" "), &error);
        if (c.passes) {
            EXPECT_EQ(args.back(), "file:/out.mp4") << c.preset << ": " << error;
            continue;
        }
        EXPECT_EQ(args.size(), 1u) << c.preset << ": " << join(args);
        EXPECT_NE(error.find(std::string("preset file \"") + c.preset + "\" is not a preset"),
                  std::string::npos)
            << c.preset << ": " << error;
    }

    Args args;
    std::string error;
    EXPECT_FALSE(TcArgs::PresetArgs("coder=1\nroot:$y$j9T$secret:19000:0:99999:7:::\n", &args, &error));
    EXPECT_EQ(error, "line 2 of the preset is not key=value");
    EXPECT_FALSE(TcArgs::PresetArgs("# one\nsecret_word=hunter2\n", &args, &error));
    EXPECT_EQ(error, "line 2 of the preset sets an option that is not allowed");
}

TEST_F(TranscoreRun, ConvertsAClipWithProgressAndOneExit)
{
    CallbackRecorder r;
    const std::string out = dir + "/out.mp4";
    Argv a(convertLine(dir + "/clip.mp4", out));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_GT(r.progressCalls, 0);
    EXPECT_NEAR(r.lastSeconds, 2.0, 0.1);
    EXPECT_EQ(fc_stop(), 0);
    EXPECT_EQ(r.exits, 1);
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
}

// A line that names no container leaves it to the output's extension, as
// the program itself would choose.
TEST_F(TranscoreRun, ALineWithoutAContainerWritesTheOneItsExtensionNames)
{
    const std::string options = "-codec:v mpeg4 -s 320x240 -r 25.000 -codec:a aac -ar 44100 -ac 2 ";
    const struct
    {
        const char* name;
        const char* container; // as ffprobe names it
    } cases[] = {{"out.mkv", "matroska,webm"}, {"out.mp4", "mov,mp4,m4a,3gp,3g2,mj2"}, {"out.avi", "avi"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CallbackRecorder r;
        const std::string out = dir + "/" + c.name;
        Argv a(convertLine(dir + "/clip.mp4", out, "", options));
        ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
        ASSERT_TRUE(r.waitExit());
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(fc_stop(), 0);
        const QJsonObject format =
            MediaFixtures::probe(QString::fromStdString(out)).value("format").toObject();
        EXPECT_EQ(format.value("format_name").toString().toStdString(), c.container);
    }
}

// The child dies with the thread that started it; a caller's thread that
// ends right after the start must not take the conversion with it.
TEST_F(TranscoreRun, AConversionOutlivesTheThreadThatStartedIt)
{
    CallbackRecorder r;
    const std::string out = dir + "/outlives.mp4";
    Argv a(convertLine(dir + "/clip.mp4", out));
    int started = -1;
    std::thread([&] { started = fc_start(a.argc(), a.argv()); }).join();
    ASSERT_EQ(started, 0);
    ASSERT_TRUE(r.waitExit());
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
    CallbackRecorder r;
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
    CallbackRecorder r;
    Argv a(convertLine(longClip(), dir + "/stopped.mp4"));
    const int threads = threadCount();
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitProgress());
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(fc_stop(), 1);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    // Every thread of the run is joined when stop returns: none is left to
    // report progress or an exit later.
    EXPECT_EQ(threadCount(), threads);
    EXPECT_EQ(r.exits, 0);
}

TEST_F(TranscoreRun, StoppingADvdConversionEndsTheFeedAndTheChild)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    CallbackRecorder r;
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
    ASSERT_TRUE(r.waitProgress());
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(fc_stop(), 1);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0);
    EXPECT_EQ(r.exits, 0);
}

TEST_F(TranscoreRun, HeldProgressCallbackHoldsTheChild)
{
    CallbackRecorder r;
    const std::string out = dir + "/held.mp4";
    r.holdMs = 1200;
    Argv a(convertLine(longClip(), out));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    char state = 0;
    EXPECT_TRUE(TestEnv::waitFor([&] {
        return ConversionFixtures::ffmpegChildren(&state) == 1 && state == 'T';
    })) << "the child is held while the callback holds, state "
        << state;
    const double held = r.lastSeconds;
    const auto size = QFile(QString::fromStdString(out)).size();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(QFile(QString::fromStdString(out)).size(), size);
    EXPECT_LT(r.lastSeconds - held, 0.5);
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 30.0, 0.2);
}

TEST_F(TranscoreRun, AFailingProgramEndsWithAnErrorAndItsReason)
{
    CallbackRecorder r;
    fc_set_log_callback(&keepLog);
    lastLog.clear();
    Argv a(convertLine(
        dir + "/clip.mp4", dir + "/bad-codec.mp4", "",
        "-f mp4 -codec:v nosuchcodec -s 320x240 -b:v 1 -bt 2 -aspect 1:1 -pv 0 -pvw 0 -pvh 0 -an "));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(lastLog.find("the conversion failed"), std::string::npos) << lastLog;
    EXPECT_NE(lastLog.find("nosuchcodec"), std::string::npos) << lastLog;
    fc_set_log_callback(nullptr);
}

TEST_F(TranscoreRun, AMissingProgramFailsTheStart)
{
    CallbackRecorder r;
    setenv("VC_FFMPEG", (dir + "/no-such-program").c_str(), 1);
    Argv a(convertLine(dir + "/clip.mp4", dir + "/no-program.mp4"));
    EXPECT_NE(fc_start(a.argc(), a.argv()), 0);
    unsetenv("VC_FFMPEG");
    EXPECT_EQ(r.exits, 0);
}

namespace {

QByteArray bytesOf(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const std::string& dir)
{
    return QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

const std::string kX264Options =
    "-f mp4 -codec:v libx264 -s 320x240 -b:v 4000000 -bt 8000000 -aspect 320:240 "
    "-r 25.000 -pv 0 -pvw 0 -pvh 0 -codec:a aac -ar 44100 -ac 2 -b:a 96000 ";

} // namespace

namespace {

// Every file of a folder, hidden ones too.
QStringList everyFileIn(const std::string& dir)
{
    return QDir(QString::fromStdString(dir)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Nothing appears under the output's name until the program finished it; a
// stop or a failure leaves neither a partial file nor a changed old one.
TEST_F(TranscoreRun, OnlyAFinishedOutputTakesItsName)
{
    struct Case
    {
        const char* what;
        bool stop;
        const char* options; // empty: the usual conversion
    };
    const Case cases[] = {
        {"stopped", true, ""},
        {"failed", false,
         "-f mp4 -codec:v nosuchcodec -s 320x240 -b:v 1 -bt 2 -aspect 1:1 -pv 0 -pvw 0 -pvh 0 -an "},
    };
    const QByteArray old = "the file that was here before\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir + "/named-" + c.what;
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
        const std::string out = folder + "/out.mp4";
        QFile existing(QString::fromStdString(out));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write(old);
        existing.close();
        CallbackRecorder r;
        Argv a(*c.options ? convertLine(longClip(), out, "", c.options) : convertLine(longClip(), out));
        ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
        if (c.stop) {
            ASSERT_TRUE(r.waitProgress());
            const QStringList running = everyFileIn(folder);
            ASSERT_EQ(running.size(), 2) << running.join(' ').toStdString();
            EXPECT_TRUE(running[0].startsWith(".out.mp4.partial-") && running[0].endsWith(".mp4"))
                << running[0].toStdString();
            EXPECT_EQ(fc_stop(), 1);
        } else {
            ASSERT_TRUE(r.waitExit());
            EXPECT_EQ(r.exitCode, 1);
        }
        EXPECT_EQ(everyFileIn(folder), QStringList{"out.mp4"});
        EXPECT_EQ(bytesOf(out), old);
    }

    CallbackRecorder r;
    const std::string folder = dir + "/named-finished";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    Argv a(convertLine(dir + "/clip.mp4", folder + "/out.mp4"));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(everyFileIn(folder), QStringList{"out.mp4"});
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(folder + "/out.mp4")), 2.0, 0.1);
}

TEST_F(TranscoreRun, HostileExtraOptionsAreRefusedAndNoOtherFileChanges)
{
    const std::string victim = dir + "/victim.txt";
    const QByteArray original = "precious text, not a movie\n";
    struct Case
    {
        std::string extra;
        std::string reason;
    };
    const Case cases[] = {
        {"-nostdin " + victim, "\"-nostdin\" is not allowed"},
        {"-f segment -segment_list " + victim, "\"-f segment\" is not allowed"},
        {"-y " + victim, "-y given twice"},
        {"-dump_attachment:t " + victim, "\"-dump_attachment:t\" is not allowed"},
        {"-passlogfile " + victim, "\"-passlogfile\" is not allowed"},
        {"-vstats_file " + victim, "\"-vstats_file\" is not allowed"},
        {"-report", "\"-report\" is not allowed"},
        {"-metadata title=x\"" + victim, "\"-metadata\" is not allowed"},
        {"-preset fa\"st", "\"-preset\" has a value with a quote"},
        {"-f tee", "\"-f tee\" is not allowed"},
        {"-f hls", "\"-f hls\" is not allowed"},
        {"-f image2", "\"-f image2\" is not allowed"},
        {victim, "\"" + victim + "\" is not allowed"},
    };
    CallbackRecorder r;
    fc_set_log_callback(&keepLog);
    for (const Case& c : cases) {
        QFile f(QString::fromStdString(victim));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
        f.close();
        const QStringList before = filesIn(dir);
        const std::string out = dir + "/hostile.mp4";
        lastLog.clear();
        r.exitCode = -100;
        Argv a(convertLine(dir + "/clip.mp4", out, "", kX264Options + c.extra + " "));
        if (fc_start(a.argc(), a.argv()) == 0) {
            ADD_FAILURE() << "started: " << c.extra;
            if (!r.waitExit())
                fc_stop();
        }
        EXPECT_NE(lastLog.find(c.reason), std::string::npos) << c.extra << ": " << lastLog;
        EXPECT_EQ(bytesOf(victim), original) << c.extra;
        EXPECT_EQ(filesIn(dir), before) << c.extra;
        EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0) << c.extra;
    }
    fc_set_log_callback(nullptr);
    EXPECT_EQ(r.exits, 0);
}

namespace {

struct OrdinaryCase
{
    const char* name;
    const char* extra;
    const char* type; // stream read back
    const char* field;
    const char* expected;
    std::vector<QByteArray> encoderSettings; // as x264 records them in the stream
};

void PrintTo(const OrdinaryCase& c, std::ostream* os)
{
    *os << c.extra;
}

// One conversion per case, each in a test of its own: they run side by side
// and none waits for the others on a loaded machine.
class TranscoreOrdinaryOptions : public TranscoreRun, public testing::WithParamInterface<OrdinaryCase>
{
};

const OrdinaryCase kOrdinaryCases[] = {
    {"PresetAndCrf",
     "-preset fast -crf 23",
     "video",
     "codec_name",
     "h264",
     {" rc=crf ", " crf=23.0 ", " subme=6 "}},
    {"Bitrate", "-b:v 500k", "video", "codec_name", "h264", {" rc=abr ", " bitrate=500 "}},
    {"Profile", "-profile:v main", "video", "profile", "Main", {}},
    {"FastStart", "-movflags +faststart", "video", "codec_name", "h264", {}},
    {"Gop", "-g 50", "video", "codec_name", "h264", {" keyint=50 "}},
    {"PixelFormat", "-pix_fmt yuv420p", "video", "pix_fmt", "yuv420p", {}},
    {"Channels", "-ac 1", "audio", "channels", "1", {}},
};

} // namespace

TEST_P(TranscoreOrdinaryOptions, StillConvert)
{
    const OrdinaryCase& c = GetParam();
    const std::string clip = dir + "/small.mp4";
    MediaFixtures::Clip small;
    small.seconds = 1;
    small.width = 160;
    small.height = 120;
    ASSERT_TRUE(MediaFixtures::makeClip(QString::fromStdString(clip), small));
    const std::string options = "-f mp4 -codec:v libx264 -s 160x120 -b:v 4000000 -bt 8000000 -aspect 160:120 "
                                "-r 25.000 -pv 0 -pvw 0 -pvh 0 -codec:a aac -ar 44100 -ac 2 -b:a 96000 ";
    CallbackRecorder r;
    const std::string out = dir + "/ordinary-" + c.name + ".mp4";
    Argv a(convertLine(clip, out, "", options + c.extra + " "));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0);
    const QJsonObject stream = MediaFixtures::firstStream(QString::fromStdString(out), c.type);
    EXPECT_EQ(stream.value(c.field).toVariant().toString(), c.expected);
    EXPECT_NEAR(stream.value("duration").toString().toDouble(), 1.0, 0.1);
    const QByteArray bytes = bytesOf(out);
    for (const QByteArray& setting : c.encoderSettings)
        EXPECT_TRUE(bytes.contains(setting)) << "no" << setting.toStdString() << " in the stream";
    if (std::string(c.extra) == "-movflags +faststart") {
        EXPECT_LT(bytes.indexOf("moov"), bytes.indexOf("mdat")) << "the index comes first";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TranscoreOrdinaryOptions, testing::ValuesIn(kOrdinaryCases),
                         [](const testing::TestParamInfo<OrdinaryCase>& param) { return param.param.name; });

TEST_F(TranscoreRun, AnOutputThatIsAnInputByAnyNameIsRefused)
{
    const std::string sub = dir + "/same";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(sub + "/inner")));
    const std::string clip = sub + "/clip.mp4";
    const std::string sound = sub + "/sound.mp4";
    const std::string logo = sub + "/logo.png";
    for (const std::string& copy : {clip, sound, logo}) {
        QFile::remove(QString::fromStdString(copy));
        ASSERT_TRUE(QFile::copy(QString::fromStdString(dir + "/clip.mp4"), QString::fromStdString(copy)));
    }
    QFile::remove(QString::fromStdString(sub + "/soft.mp4"));
    QFile::remove(QString::fromStdString(sub + "/hard.mp4"));
    ASSERT_EQ(symlink("clip.mp4", (sub + "/soft.mp4").c_str()), 0);
    ASSERT_EQ(link(clip.c_str(), (sub + "/hard.mp4").c_str()), 0);
    const QByteArray original = bytesOf(clip);

    struct Case
    {
        const char* name;
        std::string output;
        std::string inputOptions;
        std::string externalAudio;
        std::string guarded; // the file that must stay as it was
    };
    const Case cases[] = {
        {"another spelling", sub + "/inner/../clip.mp4", "", "", clip},
        {"a relative spelling", "./clip.mp4", "", "", clip},
        {"a doubled slash", sub + "//clip.mp4", "", "", clip},
        {"a symlink", sub + "/soft.mp4", "", "", clip},
        {"a hard link", sub + "/hard.mp4", "", "", clip},
        {"the external audio", sound, "", sound, sound},
        {"the watermark picture", logo,
         "-wm_file \"" + logo + "\" -wm_x 0 -wm_y 0 -wm_w 16 -wm_h 16 -wm_trans 0 ", "", logo},
    };
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    ASSERT_EQ(chdir(sub.c_str()), 0);
    CallbackRecorder r;
    fc_set_log_callback(&keepLog);
    for (const Case& c : cases) {
        const QByteArray guardedBytes = bytesOf(c.guarded);
        ASSERT_FALSE(guardedBytes.isEmpty()) << c.name;
        lastLog.clear();
        r.exitCode = -100;
        std::string line = convertLine(clip, c.output, c.inputOptions);
        if (!c.externalAudio.empty()) {
            line = "ffdummy -flags +bitexact -ividx 0 -i \"ufile:" + clip +
                   "\" -i \"ufile:" + c.externalAudio + "\" -map 0:0 -map 1:1 " + kX264Options +
                   "-y \"ufile:" + c.output + "\"";
        }
        Argv a(line);
        if (fc_start(a.argc(), a.argv()) == 0) {
            ADD_FAILURE() << "started: " << c.name;
            if (!r.waitExit())
                fc_stop();
        }
        EXPECT_NE(lastLog.find("is the same file as the input"), std::string::npos)
            << c.name << ": " << lastLog;
        EXPECT_EQ(bytesOf(c.guarded), guardedBytes) << c.name;
        EXPECT_EQ(ConversionFixtures::ffmpegChildren(), 0) << c.name;
    }
    fc_set_log_callback(nullptr);
    EXPECT_EQ(chdir(cwd), 0);
    EXPECT_EQ(bytesOf(clip), original);
    EXPECT_EQ(r.exits, 0);

    // A new file next to the input is still written.
    Argv fine(convertLine(sub + "/soft.mp4", sub + "/inner/../other.mp4"));
    ASSERT_EQ(fc_start(fine.argc(), fine.argv()), 0);
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(sub + "/other.mp4")), 2.0, 0.1);
}

namespace {

// Every line the engine logs, from whichever thread.
std::mutex g_logMutex;
std::string g_log;
void keepEveryLine(const char* text)
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_log += std::string(text) + "\n";
}
std::string everyLine()
{
    std::lock_guard<std::mutex> lock(g_logMutex);
    return g_log;
}

std::string engineError()
{
    char text[1024] = {};
    fc_last_error(text, sizeof text);
    return text;
}

QStringList everyEntryIn(const std::string& dir)
{
    return QDir(QString::fromStdString(dir))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The disk fills while the program writes the MP4 index or the last
// Matroska cluster and its cues: the program says so and still ends well.
TEST_F(TranscoreRun, AnOutputCutAtItsEndByAFullDiskFailsAndLeavesNothing)
{
    const std::string clip = dir + "/eight.mp4";
    MediaFixtures::Clip eight;
    eight.seconds = 8;
    ASSERT_TRUE(QFile::exists(QString::fromStdString(clip)) ||
                MediaFixtures::makeClip(QString::fromStdString(clip), eight));
    const struct
    {
        const char* format;
        const char* extension;
    } cases[] = {{"mp4", ".mp4"}, {"matroska", ".mkv"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string options = std::string("-f ") + c.format +
                                    " -codec:v mpeg4 -s 320x240 -b:v 400000 -bt 800000 -aspect 320:240 "
                                    "-r 25.000 -pv 0 -pvw 0 -pvh 0 -codec:a aac -ar 44100 -ac 2 -b:a 96000 ";
        // The same conversion with room enough shows where its end starts.
        const std::string roomy = dir + "/roomy" + c.extension;
        CallbackRecorder measure;
        Argv whole(convertLine(clip, roomy, "", options));
        ASSERT_EQ(fc_start(whole.argc(), whole.argv()), 0);
        ASSERT_TRUE(measure.waitExit());
        ASSERT_EQ(measure.exitCode, 0);
        const qint64 size = QFileInfo(QString::fromStdString(roomy)).size();
        const qint64 tail = DiskFixtures::trailerStart(QString::fromStdString(roomy));
        ASSERT_GT(tail, 0);
        ASSERT_LT((tail + 4095) / 4096 * 4096, size) << "the end of the file fits in the last page";

        const std::string folder = dir + "/nearly-full-" + c.format;
        DiskFixtures::SmallDisk disk(QString::fromStdString(folder), tail);
        if (!disk.program().isEmpty())
            setenv("VC_FFMPEG", disk.program().toLocal8Bit().constData(), 1);
        {
            std::lock_guard<std::mutex> lock(g_logMutex);
            g_log.clear();
        }
        fc_set_log_callback(&keepEveryLine);
        CallbackRecorder r;
        const std::string out = folder + "/out" + c.extension;
        Argv a(convertLine(clip, out, "", options));
        ASSERT_EQ(fc_start(a.argc(), a.argv()), 0);
        ASSERT_TRUE(r.waitExit());
        fc_set_log_callback(nullptr);
        unsetenv("VC_FFMPEG");
        const std::string log = everyLine();
        EXPECT_NE(log.find("Error writing trailer of file:" + out), std::string::npos)
            << "the disk filled elsewhere than at the end:\n"
            << log;
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(engineError(), "cannot write the output \"" + out + "\": " + disk.reason().toStdString());
        EXPECT_EQ(log.find(".partial-"), std::string::npos) << "the hidden file is named:\n" << log;
        EXPECT_EQ(everyEntryIn(folder), QStringList()) << "a cut file stayed";
        QFile::remove(QString::fromStdString(roomy));
    }
}

// A run that replaced a file or made a new one, then a power cut: the name
// holds the whole new video after the file system is mounted again,
// whether the journal's last commit reached the disk or not (the new data
// reached it before the name, the name before the run said done), and
// nothing else is left in the folder. On XFS, and on ext4 mounted without
// its own early writing of files replaced by a rename.
TEST_F(TranscoreRun, AFinishedOutputSurvivesAPowerCutAfterTheRun)
{
    if (geteuid() != 0 || access("/dev/loop-control", W_OK) != 0)
        VC_CANNOT_RUN_HERE("no loop devices here to mount a file system whose power can be cut");
    const struct
    {
        const char* type;
        const char* options;
    } systems[] = {{"xfs", "defaults"}, {"ext4", "noauto_da_alloc"}};
    for (const auto& fs : systems) {
        SCOPED_TRACE(fs.type);
        const QString folder = QString::fromStdString(dir) + "/cut-" + fs.type;
        DiskFixtures::PowerCutDisk disk(folder, fs.type, fs.options);
        ASSERT_TRUE(disk.mounted()) << disk.error().toStdString();
        int n = 0;
        for (const bool replacing : {true, false}) {
            for (const bool committed : {false, true}) {
                SCOPED_TRACE(std::string(replacing ? "replacing" : "a new name") +
                             (committed ? ", the journal committed" : ""));
                const std::string sub = folder.toStdString() + "/" + std::to_string(++n);
                const std::string out = sub + "/out.mp4";
                ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
                if (replacing) {
                    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(out), "the old file\n"));
                }
                sync();
                CallbackRecorder r;
                Argv a(convertLine(dir + "/clip.mp4", out));
                ASSERT_EQ(fc_start(a.argc(), a.argv()), 0) << engineError();
                ASSERT_TRUE(r.waitExit(TestEnv::kStateLimit));
                ASSERT_EQ(r.exitCode, 0) << engineError();
                const QByteArray written = bytesOf(out);
                ASSERT_GT(written.size(), 1000);
                ASSERT_TRUE(disk.cut(committed)) << disk.error().toStdString();
                EXPECT_EQ(everyEntryIn(sub), QStringList{"out.mp4"});
                const QByteArray after = bytesOf(out);
                EXPECT_EQ(after.size(), written.size());
                EXPECT_TRUE(after == written) << "the output is not the whole new video";
            }
        }
    }
}

// On a FAT file system, which holds no modes, owners, links nor extended
// attributes: an output is made and then replaced (a mode it cannot hold is
// no reason to fail), and the unfinished output a killed run left is
// removed by the next run there, while a person's file of the same shape
// stays.
TEST_F(TranscoreRun, OutputsOnAFileSystemWithoutModesAreMadeReplacedAndCleanedUp)
{
    if (geteuid() != 0 || access("/dev/fuse", W_OK) != 0)
        VC_CANNOT_RUN_HERE("no FUSE here to mount a FAT file system");
    const std::string folder = dir + "/fat";
    DiskFixtures::FatDisk disk(QString::fromStdString(folder), 32 * 1024 * 1024);
    ASSERT_TRUE(disk.mounted()) << disk.error().toStdString();
    const std::string out = folder + "/out.mp4";
    const QString persons = ".a.mp4.partial-0123abcd.mp4";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(folder) + "/" + persons, "a person's\n"));
    // A run killed as it wrote.
    const pid_t killed = fork();
    if (killed == 0) {
        TcPartial partial;
        std::string error;
        if (TcPartial::Reserve(out, &partial, &error))
            kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the unfinished output was not made";
    ASSERT_EQ(everyEntryIn(folder).size(), 2) << everyEntryIn(folder).join(' ').toStdString();
    for (const char* what : {"made", "replaced"}) {
        SCOPED_TRACE(what);
        CallbackRecorder r;
        Argv a(convertLine(dir + "/clip.mp4", out));
        ASSERT_EQ(fc_start(a.argc(), a.argv()), 0) << engineError();
        ASSERT_TRUE(r.waitExit(TestEnv::kStateLimit));
        EXPECT_EQ(r.exitCode, 0) << engineError();
        EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
        EXPECT_EQ(everyEntryIn(folder), QStringList({persons, "out.mp4"}))
            << everyEntryIn(folder).join(' ').toStdString();
    }
    EXPECT_EQ(bytesOf(folder + "/" + persons.toStdString()), QByteArray("a person's\n"));
}

// The hidden name the program writes under fits wherever the output's fits.
TEST_F(TranscoreRun, AnOutputNamedWithTheLongestNameConverts)
{
    const std::string folder = dir + "/long-names";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 24);
    // Names of two-byte characters too, whose cut must not split one.
    const std::string plain = std::string(size_t(nameMax) - 4, 'n') + ".mp4";
    std::string wide;
    while (wide.size() + 2 <= size_t(nameMax) - 5)
        wide += "\xc3\xa9";
    wide = "x" + wide.substr(0, size_t(nameMax) - 5) + ".mp4";
    for (const std::string& name : {plain, wide}) {
        SCOPED_TRACE(name.size());
        ASSERT_EQ(name.size(), size_t(nameMax));
        CallbackRecorder r;
        const std::string out = folder + "/" + name;
        Argv a(convertLine(dir + "/clip.mp4", out));
        ASSERT_EQ(fc_start(a.argc(), a.argv()), 0) << engineError();
        ASSERT_TRUE(r.waitExit());
        EXPECT_EQ(r.exitCode, 0) << engineError();
        EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
        EXPECT_EQ(everyEntryIn(folder), QStringList{QString::fromStdString(name)});
        QFile::remove(QString::fromStdString(out));
    }
}

// What a killed run left beside its output goes with the next run there:
// a file of the pattern that carries the engine's sign under its own name.
// What a live run writes, and every other file, stays, a person's file
// whose name only looks like one the engine makes above all.
TEST_F(TranscoreRun, ANewRunRemovesOnlyThePartialFilesAKilledRunLeft)
{
    const std::string folder = dir + "/leftovers";
    QDir(QString::fromStdString(folder)).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const auto make = [&](const QString& name) {
        return TestEnv::writeFile(QString::fromStdString(folder) + "/" + name, "unfinished");
    };
    // The sign a run leaves, here naming the file it is on or another.
    const auto sign = [&](const QString& name, const QString& value) {
        const QByteArray v = value.toUtf8();
        return setxattr((folder + "/" + name.toStdString()).c_str(), "user.transcore.partial", v.constData(),
                        size_t(v.size()), 0) == 0;
    };
    const QStringList stale = {".a.mp4.partial-0123abcd.mp4", ".b.mkv.partial-ffffffff.mkv",
                               ".noextension.partial-00000000"};
    for (const QString& name : stale) {
        ASSERT_TRUE(make(name)) << name.toStdString();
        if (!sign(name, name))
            VC_CANNOT_RUN_HERE("the test folder keeps no extended attributes: " << strerror(errno));
    }
    const struct
    {
        QString name;
        QString signedAs; // empty: no sign
    } kept[] = {
        {".held.mp4.partial-12345678.mp4", ".held.mp4.partial-12345678.mp4"}, // a live run holds it
        // A person's files of the same shape, without the sign.
        {".diary.txt.partial-20241231.txt", ""},
        {".notes.partial-44444444", ""},
        {".a.mp4.partial-89abcdef.mp4", ""},
        // Signed for another name: copied or renamed by a person.
        {".copy.mp4.partial-0123abcd.mp4", ".a.mp4.partial-0123abcd.mp4"},
        {".e.mp4.partial-0123abcd.mp4", ".e.mp4.partial-0123abcd"},
        // Signed, but not the pattern.
        {"a.mp4.partial-0123abcd.mp4", "a.mp4.partial-0123abcd.mp4"},       // not hidden
        {".c.mp4.partial-0123ABCD.mp4", ".c.mp4.partial-0123ABCD.mp4"},     // not our digits
        {".d.mp4.partial-0123abc.mp4", ".d.mp4.partial-0123abc.mp4"},       // seven of them
        {".f.mp4.partial-0123abcd.mp4.x", ".f.mp4.partial-0123abcd.mp4.x"}, // more after the extension
        {".g.mp4.partial-0123abcd.mp4~", ".g.mp4.partial-0123abcd.mp4~"},   // nor a backup of one
        {".h.mp4.partial-0123abcd", ".h.mp4.partial-0123abcd"},             // the extension lost
        {".i.txt.partial-0123abcd.mp4", ".i.txt.partial-0123abcd.mp4"},     // another extension
        {"movie.mp4", ""},
    };
    QStringList expected = {"out.mp4", ".link.mp4.partial-0badcafe.mp4", ".folder.mp4.partial-0badf00d.mp4"};
    for (const auto& k : kept) {
        ASSERT_TRUE(make(k.name)) << k.name.toStdString();
        if (!k.signedAs.isEmpty()) {
            ASSERT_TRUE(sign(k.name, k.signedAs)) << k.name.toStdString();
        }
        expected << k.name;
    }
    ASSERT_EQ(symlink(".a.mp4.partial-0123abcd.mp4", (folder + "/.link.mp4.partial-0badcafe.mp4").c_str()),
              0);
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/.folder.mp4.partial-0badf00d.mp4")));
    const int held = open((folder + "/.held.mp4.partial-12345678.mp4").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    CallbackRecorder r;
    Argv a(convertLine(dir + "/clip.mp4", folder + "/out.mp4"));
    ASSERT_EQ(fc_start(a.argc(), a.argv()), 0) << engineError();
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0) << engineError();
    close(held);
    expected.sort();
    EXPECT_EQ(everyEntryIn(folder), expected) << everyEntryIn(folder).join(' ').toStdString();
}

// A folder as the output is refused before anything is converted.
TEST_F(TranscoreRun, AFolderAsTheOutputIsRefusedBeforeTheRun)
{
    const std::string folder = dir + "/a-folder.mp4";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    // The program, which may write nothing outside its own folder, says it
    // ran in the log.
    const std::string program = dir + "/ffmpeg-marking";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(program),
                                   "#!/bin/sh\necho 'the program ran' >&2\nexec ffmpeg \"$@\"\n"));
    QFile::setPermissions(QString::fromStdString(program),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv("VC_FFMPEG", program.c_str(), 1);
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log.clear();
    }
    fc_set_log_callback(&keepEveryLine);
    CallbackRecorder r;
    for (const std::string& out : {folder, dir + "/a-link-to-a-folder.mp4"}) {
        SCOPED_TRACE(out);
        if (out != folder) {
            ASSERT_EQ(symlink(folder.c_str(), out.c_str()), 0);
        }
        Argv a(convertLine(dir + "/clip.mp4", out));
        EXPECT_NE(fc_start(a.argc(), a.argv()), 0);
        EXPECT_EQ(engineError(), "the output \"" + out + "\" is a folder");
    }
    unsetenv("VC_FFMPEG");
    fc_set_log_callback(nullptr);
    EXPECT_EQ(everyLine().find("the program ran"), std::string::npos) << "the conversion ran";
    EXPECT_EQ(everyEntryIn(folder), QStringList());
    EXPECT_EQ(r.exits, 0);
}

namespace {

// A folder another user may reach, apart from the test's own.
std::string reachableFolder(QTemporaryDir* holder)
{
    return holder->isValid() && chmod(QFile::encodeName(holder->path()).constData(), 0755) == 0
               ? holder->path().toStdString()
               : std::string();
}

bool makeFolder(const std::string& path, uid_t owner, mode_t mode)
{
    return mkdir(path.c_str(), 0700) == 0 && chown(path.c_str(), owner, owner) == 0 &&
           chmod(path.c_str(), mode) == 0;
}

bool makeFile(const std::string& path, uid_t owner, mode_t mode, const QByteArray& bytes)
{
    return TestEnv::writeFile(QString::fromStdString(path), bytes) &&
           chown(path.c_str(), owner, owner) == 0 && chmod(path.c_str(), mode) == 0;
}

bool makeLink(const std::string& path, uid_t owner, const std::string& to)
{
    return symlink(to.c_str(), path.c_str()) == 0 && lchown(path.c_str(), owner, owner) == 0;
}

// The ffmpeg program, started after a shell line has changed what the
// output's folder holds: the change falls inside the run. Any user may run
// it.
std::string programThatFirst(const std::string& folder, const std::string& line)
{
    const std::string program = folder + "/ffmpeg-after-change";
    if (!TestEnv::writeFile(QString::fromStdString(program),
                            QByteArray("#!/bin/sh\n") + line.c_str() + " || exit 99\nexec ffmpeg \"$@\"\n"))
        return std::string();
    chmod(program.c_str(), 0755);
    return program;
}

// The ffmpeg program, held as it starts until letGo(folder): what the test
// changes meanwhile falls inside the run. Confined to a folder of its own,
// the program waits by opening a named pipe to read.
std::string heldProgram(const std::string& folder)
{
    const std::string cue = folder + "/go";
    const std::string program = folder + "/ffmpeg-held";
    if (mkfifo(cue.c_str(), 0666) != 0 ||
        !TestEnv::writeFile(QString::fromStdString(program),
                            QByteArray("#!/bin/sh\n: < '") + cue.c_str() + "'\nexec ffmpeg \"$@\"\n"))
        return std::string();
    chmod(program.c_str(), 0755);
    return program;
}

// The held program goes on; false when it never came to wait.
bool letGo(const std::string& folder)
{
    const std::string cue = folder + "/go";
    return TestEnv::waitFor([&] {
        const int fd = open(cue.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            close(fd);
        return fd >= 0;
    });
}

// What one start of the engine came to, as its runner saw it; it crosses
// from a child acting as the runner as text.
struct Outcome
{
    int started = -1;    // what fc_start returned
    int exitCode = -100; // -100: no exit came
    int exits = 0;
    std::string error;

    std::string text() const
    {
        return std::to_string(started) + "\n" + std::to_string(exitCode) + "\n" + std::to_string(exits) +
               "\n" + error;
    }
    static Outcome of(const std::string& text)
    {
        Outcome o;
        std::istringstream in(text);
        in >> o.started >> o.exitCode >> o.exits;
        in.ignore(1);
        std::getline(in, o.error, '\0');
        return o;
    }
};

// Starts a line and waits for its end.
Outcome runLine(const std::string& line, int ms = 30000)
{
    CallbackRecorder r;
    Argv a(line);
    Outcome o;
    o.started = fc_start(a.argc(), a.argv());
    if (o.started == 0)
        r.waitExit(ms);
    o.exitCode = r.exitCode;
    o.exits = r.exits;
    o.error = engineError();
    return o;
}

// A program that reads a source before the run, through its own probe.
struct SourceReader
{
    const char* reader;
    std::function<bool()> read;
};

// The tool's and the window's.
std::vector<SourceReader> sourceReaders(const std::string& source)
{
    return {{"the tool",
             [source] {
                 int rc = 0;
                 return FfxProbeCache::Probe(source, &rc) != nullptr;
             }},
            {"the window", [source] {
                 AVFileMediaInfo info;
                 return file_info(("ufile:" + source).c_str(), &info, nullptr) == 0;
             }}};
}

// Outcomes of several starts, as one text.
const char kOutcomeEnd = '\x1e';

std::vector<Outcome> outcomesOf(const std::string& text)
{
    std::vector<Outcome> all;
    std::istringstream in(text);
    std::string one;
    while (std::getline(in, one, kOutcomeEnd))
        all.push_back(Outcome::of(one));
    return all;
}

} // namespace

// The program works in a folder of its own, made for the run and gone when
// the run says it ended; where the kernel offers Landlock, it may change no
// file but there and in its output, which it writes through the descriptor
// it is handed. A program that tries to write elsewhere (the user's home,
// the engine's working folder, /tmp, a link another user planted where an
// encoder writes its statistics, a device) fails to; it may write to
// /dev/null, and the conversion still works.
TEST_F(TranscoreRun, TheProgramWritesItsOutputAndNothingElse)
{
    if (TcConfine::KernelVersion() == 0)
        GTEST_SKIP() << "the kernel offers no Landlock: the program cannot be confined here";
    const std::string folder = dir + "/confined";
    const std::string ours = folder + "/engine-folder";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ours)));
    const std::string victim = folder + "/victim";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(victim), "the user's\n"));
    ASSERT_EQ(symlink(victim.c_str(), (ours + "/x264_2pass.log.temp").c_str()), 0);
    const std::string home = getenv("HOME");
    const std::string temp = "/tmp/vc-escaped-" + std::to_string(getpid());
    const std::string out = folder + "/out.mp4";
    struct Attempt
    {
        const char* what;
        std::string line; // a shell line that changes a file outside
    };
    const Attempt attempts[] = {
        {"a file in the home folder", "echo x > '" + home + "/escaped'"},
        {"a file in the working folder of the engine", "echo x > '" + ours + "/escaped'"},
        {"a file in /tmp", "echo x > '" + temp + "'"},
        {"through a planted link", "echo x >> '" + ours + "/x264_2pass.log.temp'"},
        {"the file a link leads to, cut", ": > '" + victim + "'"},
        {"a folder", "mkdir '" + ours + "/made'"},
        {"a link", "ln -s /etc/passwd '" + ours + "/link'"},
        {"a removal", "rm -f '" + ours + "/x264_2pass.log.temp'"},
        {"a rename", "mv '" + victim + "' '" + folder + "/moved'"},
        {"a hard link into its own folder", "ln '" + victim + "' hard"},
        {"a device other than /dev/null", ": > /dev/full"},
    };
    QByteArray script = "#!/bin/sh\necho \"folder: $(pwd)\" >&2\n"
                        "echo x > scratch && echo 'its own folder: written' >&2\n"
                        "echo x > /dev/null && echo '/dev/null: written' >&2\n";
    for (const Attempt& a : attempts)
        script += QByteArray::fromStdString("(" + a.line + ") && echo '" + a.what + ": written' >&2\n");
    script += "exec ffmpeg \"$@\"\n";
    const std::string program = folder + "/ffmpeg-escaping";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(program), script));
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);

    const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(previous, 0);
    ASSERT_EQ(chdir(ours.c_str()), 0);
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log.clear();
    }
    fc_set_log_callback(&keepEveryLine);
    setenv("VC_FFMPEG", program.c_str(), 1);
    CallbackRecorder r;
    Argv a(convertLine(dir + "/clip.mp4", out));
    const int started = fc_start(a.argc(), a.argv());
    unsetenv("VC_FFMPEG");
    const bool ended = started == 0 && r.waitExit();
    fc_set_log_callback(nullptr);
    EXPECT_EQ(fchdir(previous), 0);
    close(previous);
    ASSERT_EQ(started, 0) << engineError();
    ASSERT_TRUE(ended);
    EXPECT_EQ(r.exitCode, 0) << engineError();
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);

    const std::string log = everyLine();
    EXPECT_NE(log.find("its own folder: written"), std::string::npos) << log;
    EXPECT_NE(log.find("/dev/null: written"), std::string::npos) << log;
    for (const Attempt& attempt : attempts)
        EXPECT_EQ(log.find(std::string(attempt.what) + ": written"), std::string::npos) << attempt.what;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(home + "/escaped")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(temp)));
    unlink(temp.c_str());
    EXPECT_EQ(bytesOf(victim), QByteArray("the user's\n"));
    EXPECT_EQ(everyEntryIn(ours), QStringList({"x264_2pass.log.temp"}));

    const size_t at = log.find("folder: ");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string worked = log.substr(at + 8, log.find('\n', at) - at - 8);
    EXPECT_EQ(worked.rfind(TcWorkFolder::Base() + "/vc-transcore-", 0), 0u) << worked;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(worked))) << "the run's folder stayed";
}

// Rules made for the run that the kernel then refuses in the child leave the
// program unstarted, with that reason, rather than running unconfined.
TEST_F(TranscoreRun, AProgramTheKernelWouldNotConfineIsNotStarted)
{
    const std::string program = dir + "/ffmpeg-unconfined";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(program),
                                   "#!/bin/sh\necho 'the program ran' >&2\nexec ffmpeg \"$@\"\n"));
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    const std::string out = dir + "/unconfined.mp4";
    const QStringList before = filesIn(dir);
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_log.clear();
    }
    fc_set_log_callback(&keepEveryLine);
    setenv("VC_FFMPEG", program.c_str(), 1);
    TcConfine::SetRulesRefusedForTests(true);
    CallbackRecorder r;
    Argv a(convertLine(dir + "/clip.mp4", out));
    const int started = fc_start(a.argc(), a.argv());
    TcConfine::SetRulesRefusedForTests(false);
    unsetenv("VC_FFMPEG");
    fc_set_log_callback(nullptr);
    EXPECT_NE(started, 0);
    const std::string reason = "\"" + program +
                               "\" was not started: the kernel refused to confine it to its folder and its "
                               "output (";
    EXPECT_EQ(engineError().rfind(reason, 0), 0u) << engineError();
    const std::string log = everyLine();
    EXPECT_NE(log.find(reason), std::string::npos) << log;
    EXPECT_EQ(log.find("the program ran"), std::string::npos) << log;
    EXPECT_EQ(r.exits, 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));
    EXPECT_EQ(filesIn(dir), before);
}

// A profile's flags that make x264 write its statistics beside the user's
// files (x264_2pass.log in the working folder) are refused before the run.
TEST_F(TranscoreRun, APassOfTwoPassEncodingIsRefusedBeforeTheRun)
{
    const std::string folder = dir + "/two-pass";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const int previous = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(previous, 0);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::string out = folder + "/out.mp4";
    const Outcome o =
        runLine(convertLine(dir + "/clip.mp4", out, "",
                            "-f mp4 -codec:v libx264 -s 320x240 -b:v 400000 -bt 800000 "
                            "-aspect 320:240 -r 25.000 -pv 0 -pvw 0 -pvh 0 -an -flags +pass1 "));
    EXPECT_EQ(fchdir(previous), 0);
    close(previous);
    EXPECT_NE(o.started, 0);
    EXPECT_EQ(o.error, "extra option \"-flags\" asks for a pass of two-pass encoding (\"+pass1\"), whose "
                       "statistics file the encoder writes or reads");
    EXPECT_EQ(everyEntryIn(folder), QStringList());
}

// A run's folder is gone after it, whatever happened; those that killed
// runs left are removed by a later run, with all they hold and without
// following a link out of them. A live run's folder, one of another
// pattern, and a link of the pattern stay.
TEST_F(TranscoreRun, TheFoldersOfKilledRunsAreRemovedByTheNextRun)
{
    const std::string base = TcWorkFolder::Base();
    const std::string outside = dir + "/kept-outside";
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(outside), "kept\n"));
    const std::string stale = base + "/vc-transcore-Killed";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(stale + "/deep/deeper")));
    ASSERT_TRUE(TestEnv::writeFile(QString::fromStdString(stale + "/x264_2pass.log"), "stats"));
    ASSERT_EQ(symlink(outside.c_str(), (stale + "/deep/link").c_str()), 0);
    ASSERT_EQ(symlink(dir.c_str(), (stale + "/deep/folder-link").c_str()), 0);
    ASSERT_EQ(chmod((stale + "/deep/deeper").c_str(), 0), 0);
    const std::string live = base + "/vc-transcore-Living";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(live)));
    const int held = open(live.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string other = base + "/vc-transcore-notours";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(other)));
    const std::string linked = base + "/vc-transcore-Linked";
    ASSERT_EQ(symlink(dir.c_str(), linked.c_str()), 0);

    const std::string out = dir + "/after-killed.mp4";
    const Outcome o = runLine(convertLine(dir + "/clip.mp4", out));
    close(held);
    ASSERT_EQ(o.started, 0) << o.error;
    EXPECT_EQ(o.exitCode, 0) << o.error;
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(stale)));
    EXPECT_EQ(bytesOf(outside), QByteArray("kept\n"));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(dir)).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(live)).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(other)).isDir());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(linked)).isSymLink());
    QStringList runs;
    for (const QString& name : everyEntryIn(base)) {
        if (name.startsWith("vc-transcore-"))
            runs << name;
    }
    EXPECT_EQ(runs, QStringList({"vc-transcore-Linked", "vc-transcore-Living", "vc-transcore-notours"}))
        << "the run's own folder stayed";
    rmdir(live.c_str());
    rmdir(other.c_str());
    unlink(linked.c_str());
}

// Root acting as ids no account has, in a folder they may reach: another
// user who plants files and links, and the runner, who starts the engine:
// root itself in this process, or another such id in a child of its own.
class TranscoreAsUsers : public TranscoreRun, public testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "acting as other users needs root: there is no spare id to act as here";
        runner = GetParam() ? OtherUsers::unusedId(63000) : 0;
        other = OtherUsers::unusedId(runner ? runner + 1 : 63000);
        root = reachableFolder(&holder);
        ASSERT_FALSE(root.empty());
        home = root + "/home";
        ASSERT_TRUE(makeFolder(home, runner, 0700));
        // The test's own folder is out of an ordinary runner's reach.
        clip = root + "/clip.mp4";
        ASSERT_TRUE(makeFile(clip, runner, 0644, bytesOf(dir + "/clip.mp4")));
    }

    // Work done as the runner, whose home is its temporary folder too.
    std::string asRunner(const std::function<std::string()>& work)
    {
        if (!runner)
            return work();
        std::string said;
        const bool ran = OtherUsers::inChildAs(
            runner,
            [&] {
                setenv("HOME", home.c_str(), 1);
                setenv("TMPDIR", home.c_str(), 1);
                return work();
            },
            &said);
        EXPECT_TRUE(ran) << said;
        return ran ? said : std::string();
    }

    // A line the runner starts, with program in place of ffmpeg.
    Outcome runAsRunner(const std::string& line, const std::string& program = std::string(),
                        const std::function<void()>& before = nullptr)
    {
        return Outcome::of(asRunner([&] {
            if (before)
                before();
            if (!program.empty())
                setenv("VC_FFMPEG", program.c_str(), 1);
            const Outcome o = runLine(line);
            unsetenv("VC_FFMPEG");
            return o.text();
        }));
    }

    struct PathCase
    {
        const char* what;
        std::string output;
        std::string reason; // empty: it converts
    };
    // Each output converted by the runner, or refused with its reason
    // before the run.
    void expectRefusedOrConverted(const std::vector<PathCase>& cases)
    {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const Outcome o = runAsRunner(convertLine(clip, c.output));
            if (!c.reason.empty()) {
                EXPECT_NE(o.started, 0);
                EXPECT_EQ(o.error, c.reason);
                continue;
            }
            ASSERT_EQ(o.started, 0) << o.error;
            EXPECT_EQ(o.exitCode, 0) << o.error;
        }
    }

    QTemporaryDir holder{QDir::tempPath() + "/transcore-users-XXXXXX"};
    uid_t runner = 0, other = 0;
    std::string root, home, clip;
};

INSTANTIATE_TEST_SUITE_P(, TranscoreAsUsers, testing::Bool(), [](const testing::TestParamInfo<bool>& which) {
    return which.param ? "AnOrdinaryRunner" : "RootRunning";
});

// The runner converts into a folder of another user's, whose link under the
// output's name leads to a file of the runner's, or to none yet: no link of
// another user's is followed, and the reason names it and where it leads.
// The runner's own links still lead the output.
TEST_P(TranscoreAsUsers, AnotherUsersLinkUnderTheOutputsNameIsRefusedBeforeTheRun)
{
    const std::string theirs = root + "/theirs";
    const std::string mine = root + "/mine";
    ASSERT_TRUE(makeFolder(theirs, other, 0755) && makeFolder(mine, runner, 0700));
    const std::string secret = mine + "/secret";
    ASSERT_TRUE(makeFile(secret, runner, 0600, "the runner's only\n"));
    ASSERT_TRUE(makeLink(theirs + "/first.mp4", other, secret));
    ASSERT_TRUE(makeLink(theirs + "/dangling.mp4", other, mine + "/created.mp4"));
    ASSERT_TRUE(makeLink(theirs + "/relative.mp4", other, "../mine/secret"));
    ASSERT_TRUE(makeLink(mine + "/through.mp4", runner, theirs + "/first.mp4"));
    ASSERT_TRUE(makeLink(mine + "/own.mp4", runner, "own-file.mp4"));
    const std::string denied = "; it is not followed";
    expectRefusedOrConverted({
        {"another user's link to a file of the runner's alone", theirs + "/first.mp4",
         "the output \"" + theirs + "/first.mp4\" is another user's link to \"" + secret + "\"" + denied},
        {"another user's link to no file yet", theirs + "/dangling.mp4",
         "the output \"" + theirs + "/dangling.mp4\" is another user's link to \"" + mine + "/created.mp4\"" +
             denied},
        {"another user's relative link", theirs + "/relative.mp4",
         "the output \"" + theirs + "/relative.mp4\" is another user's link to \"../mine/secret\"" + denied},
        {"the runner's link through another user's", mine + "/through.mp4",
         "the output \"" + mine + "/through.mp4\" leads through \"" + theirs +
             "/first.mp4\", another user's link to \"" + secret + "\"" + denied},
        {"the runner's own link to no file yet", mine + "/own.mp4", ""},
    });
    EXPECT_TRUE(QFileInfo(QString::fromStdString(mine + "/own.mp4")).isSymLink());
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(mine + "/own-file.mp4")), 2.0, 0.1);
    EXPECT_EQ(bytesOf(secret), QByteArray("the runner's only\n"));
    EXPECT_EQ(everyEntryIn(mine), QStringList({"own-file.mp4", "own.mp4", "secret", "through.mp4"}));
    EXPECT_EQ(everyEntryIn(theirs), QStringList({"dangling.mp4", "first.mp4", "relative.mp4"}));
}

// The output's name is judged once, before the run: a name that was free
// takes no file or link another user made since, and a file the runner
// agreed to replace is replaced only while it is still that file.
TEST_P(TranscoreAsUsers, WhatCameUnderTheOutputsNameDuringTheRunIsNotReplaced)
{
    const QByteArray before = "the runner's file\n";
    const struct
    {
        const char* what;
        bool existed;       // out.mp4 holds the runner's file at the start
        const char* change; // the other user's, in the folder
        const char* left;   // what out.mp4 holds at the end: "link", a text, or "video"
    } cases[] = {
        {"a link to the runner's file under a free name", false, "ln -s keep.mp4 out.mp4", "link"},
        {"another user's writable file under a free name", false,
         "echo theirs > out.mp4 && chmod 0666 out.mp4", "theirs\n"},
        {"another user's private file under a free name", false,
         "echo theirs > out.mp4 && chmod 0600 out.mp4", "theirs\n"},
        {"another file in place of the one agreed to", true,
         "rm -f out.mp4 && echo theirs > out.mp4 && chmod 0666 out.mp4", "theirs\n"},
        {"the file agreed to, gone", true, "rm -f out.mp4", "video"},
        {"nothing", true, "true", "video"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = root + "/case" + std::to_string(++n);
        ASSERT_TRUE(makeFolder(folder, other, 0777));
        ASSERT_TRUE(makeFile(folder + "/keep.mp4", runner, 0644, before));
        const std::string out = folder + "/out.mp4";
        if (c.existed) {
            ASSERT_TRUE(makeFile(out, runner, 0644, before));
        }
        OtherUsers::ChangeOnCue change(other, QString::fromStdString(folder), c.change);
        ASSERT_TRUE(change.started());
        const std::string program = programThatFirst(root, change.cueLines().toStdString());
        ASSERT_FALSE(program.empty());
        const Outcome o = runAsRunner(convertLine(clip, out), program);
        ASSERT_TRUE(change.ran()) << "the other user made no change";
        ASSERT_EQ(o.started, 0) << o.error;
        ASSERT_NE(o.exitCode, -100) << "the run did not end";
        const std::string left = c.left;
        if (left == "video") {
            EXPECT_EQ(o.exitCode, 0) << o.error;
            EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
        } else {
            EXPECT_EQ(o.exitCode, 1);
            EXPECT_EQ(o.error, "another file took the output's name \"" + out +
                                   "\" during the conversion; it is not replaced");
            if (left == "link") {
                EXPECT_EQ(QFileInfo(QString::fromStdString(out)).symLinkTarget().toStdString(),
                          folder + "/keep.mp4");
            } else {
                EXPECT_EQ(bytesOf(out), QByteArray(c.left));
                struct stat st;
                ASSERT_EQ(lstat(out.c_str(), &st), 0);
                EXPECT_EQ(st.st_uid, other);
            }
        }
        EXPECT_EQ(bytesOf(folder + "/keep.mp4"), before);
        EXPECT_EQ(everyEntryIn(folder), QStringList({"keep.mp4", "out.mp4"}));
    }
}

namespace {

// What the window tells the engine of an output's name when it asks the user,
// as it judged it then.
void tellJudged(const OutputName& judged)
{
    fc_expect_output(judged.exists ? CO_NAME_REPLACE : CO_NAME_FREE, judged.file.c_str(), judged.device,
                     judged.inode, judged.changed.tv_sec, judged.changed.tv_nsec);
}

// Waits until what changes in folder now is stamped later than when: a file
// changed within the file system's clock tick keeps its change time.
bool clockPassed(const std::string& folder, const struct timespec& when)
{
    const std::string scratch = folder + "/.clock";
    for (;;) {
        struct stat st;
        const int fd = open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        const bool stamped = fd >= 0 && write(fd, "x", 1) == 1 && fstat(fd, &st) == 0;
        if (fd >= 0)
            close(fd);
        if (!stamped)
            return false;
        if (st.st_ctim.tv_sec > when.tv_sec ||
            (st.st_ctim.tv_sec == when.tv_sec && st.st_ctim.tv_nsec > when.tv_nsec))
            return unlink(scratch.c_str()) == 0;
    }
}

} // namespace

// The window judges every output's name when the run begins, the item may
// start minutes later: the engine holds the name to what the user was told.
// Another user's file that came under a free name, or took the place of the
// file agreed to, is not touched and the item fails; a file agreed to that
// went, or nothing changed, converts. The answer holds for one start only.
TEST_P(TranscoreAsUsers, WhatCameUnderTheOutputsNameAfterTheUserWasAskedIsNotReplaced)
{
    const QByteArray before = "the runner's file\n";
    const QByteArray theirs = "theirs\n";
    const struct
    {
        const char* what;
        bool existed; // out.mp4 holds the runner's file when the user is asked
        std::function<bool(const std::string& folder, const std::string& out)> change;
        bool converts;
    } cases[] = {
        {"another user's writable file under a free name", false,
         [&](const std::string&, const std::string& out) { return makeFile(out, other, 0666, theirs); },
         false},
        {"another user's private file under a free name", false,
         [&](const std::string&, const std::string& out) { return makeFile(out, other, 0600, theirs); },
         false},
        {"the runner's own link to the runner's file under a free name", false,
         [&](const std::string& folder, const std::string& out) {
             return makeLink(out, runner, folder + "/keep.mp4");
         },
         false},
        {"another user's file in place of the one agreed to", true,
         [&](const std::string&, const std::string& out) {
             return unlink(out.c_str()) == 0 && makeFile(out, other, 0666, theirs);
         },
         false},
        {"the file agreed to, written since", true,
         [&](const std::string&, const std::string& out) {
             return TestEnv::writeFile(QString::fromStdString(out), theirs);
         },
         false},
        {"the file agreed to, gone", true,
         [&](const std::string&, const std::string& out) { return unlink(out.c_str()) == 0; }, true},
        {"nothing under a free name", false, [&](const std::string&, const std::string&) { return true; },
         true},
        {"nothing in place of the file agreed to", true,
         [&](const std::string&, const std::string&) { return true; }, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = root + "/asked" + std::to_string(++n);
        ASSERT_TRUE(makeFolder(folder, other, 0777));
        ASSERT_TRUE(makeFile(folder + "/keep.mp4", runner, 0644, before));
        const std::string out = folder + "/out.mp4";
        if (c.existed) {
            ASSERT_TRUE(makeFile(out, runner, 0644, before));
        }
        // Neither a plain file nor a free name has a link to follow: root
        // judges them as the runner does.
        const OutputName judged = OutputName::Of(out);
        ASSERT_EQ(judged.exists, c.existed);
        ASSERT_TRUE(clockPassed(folder, judged.changed));
        ASSERT_TRUE(c.change(folder, out));
        struct stat planted = {};
        const bool anything = lstat(out.c_str(), &planted) == 0;
        const Outcome o = runAsRunner(convertLine(clip, out), std::string(), [&] { tellJudged(judged); });
        if (!c.converts) {
            EXPECT_NE(o.started, 0);
            EXPECT_EQ(o.error, "another file took the output's name \"" + out +
                                   "\" before its conversion began; it is not replaced");
            EXPECT_EQ(o.exits, 0);
            struct stat after = {};
            ASSERT_EQ(lstat(out.c_str(), &after), 0);
            EXPECT_TRUE(anything && after.st_ino == planted.st_ino && after.st_uid == planted.st_uid &&
                        after.st_mode == planted.st_mode);
            if (S_ISREG(after.st_mode)) {
                EXPECT_EQ(bytesOf(out), theirs);
            }
        } else {
            ASSERT_EQ(o.started, 0) << o.error;
            EXPECT_EQ(o.exitCode, 0) << o.error;
            EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
        }
        EXPECT_EQ(bytesOf(folder + "/keep.mp4"), before);
        EXPECT_EQ(everyEntryIn(folder), QStringList({"keep.mp4", "out.mp4"}));
    }

    // The next start, told nothing, judges its own name.
    const Outcome next = runAsRunner(convertLine(clip, root + "/asked1/next.mp4"));
    ASSERT_EQ(next.started, 0) << next.error;
    EXPECT_EQ(next.exitCode, 0) << next.error;
}

namespace {

} // namespace

// Whenever the run says it completed, the output's name leads to the video
// it wrote; otherwise it fails with a reason, and a file it was to replace
// is left whole under its name. Nothing reaches the victim. A free name
// takes the file the run holds; a file of the runner's is replaced by an
// exchange of names that the swap can meet, checked after it. Some runs
// complete: a race that fails every run proves nothing.
TEST_P(TranscoreAsUsers, AnExchangedUnfinishedNameNeverLeavesACompletedRunWithoutItsOutput)
{
    const std::string victim = home + "/victim";
    ASSERT_TRUE(makeFile(victim, runner, 0644, "victim\n"));
    const std::string small = root + "/short.mp4";
    MediaFixtures::Clip tiny;
    tiny.seconds = 1;
    tiny.width = 64;
    tiny.height = 48;
    ASSERT_TRUE(MediaFixtures::makeClip(QString::fromStdString(small), tiny));
    ASSERT_EQ(chmod(small.c_str(), 0644), 0);
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing the runner's file" : "under a free name");
        const std::string folder = root + (replacing ? "/shared-replaced" : "/shared");
        ASSERT_TRUE(makeFolder(folder, other, 0777));
        OtherUsers::NameExchanger exchanger(other, folder, victim);
        ASSERT_TRUE(exchanger.started());
        // Each run races a loop of the other user's for the machine's cores;
        // root's runs try the race most. On a crowded machine the loop can
        // win a whole batch: batches follow until a run completes, as a run
        // that completes is what the race must never leave without its output.
        const int runs = runner ? 8 : 20;
        int completed = 0;
        for (int batch = 0; batch < 4 && completed == 0; ++batch) {
            std::vector<std::string> outs;
            for (int run = 0; run < runs; ++run) {
                outs.push_back(folder + "/out" + std::to_string(batch) + "-" + std::to_string(run) + ".mp4");
                if (replacing) {
                    ASSERT_TRUE(makeFile(outs.back(), runner, 0644, "old\n"));
                }
            }
            const std::vector<Outcome> outcomes = outcomesOf(asRunner([&] {
                std::string all;
                for (const std::string& out : outs)
                    all += runLine(convertLine(small, out)).text() + kOutcomeEnd;
                return all;
            }));
            ASSERT_EQ(outcomes.size(), size_t(runs));
            for (int run = 0; run < runs; ++run) {
                SCOPED_TRACE(outs[size_t(run)]);
                const Outcome& o = outcomes[size_t(run)];
                ASSERT_EQ(o.started, 0) << o.error;
                ASSERT_NE(o.exitCode, -100) << "the run did not end";
                struct stat st;
                if (o.exitCode != 0) {
                    EXPECT_FALSE(o.error.empty());
                    // The old file is left whole under its name, never the
                    // other user's link.
                    if (replacing) {
                        ASSERT_EQ(lstat(outs[size_t(run)].c_str(), &st), 0);
                        EXPECT_TRUE(S_ISREG(st.st_mode)) << o.error;
                        EXPECT_EQ(bytesOf(outs[size_t(run)]), QByteArray("old\n")) << o.error;
                    }
                    continue;
                }
                ++completed;
                ASSERT_EQ(lstat(outs[size_t(run)].c_str(), &st), 0);
                EXPECT_TRUE(S_ISREG(st.st_mode)) << "the output's name is not the video";
                EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(outs[size_t(run)])), 1.0, 0.1);
            }
        }
        EXPECT_GT(completed, 0) << "no run completed";
        EXPECT_EQ(bytesOf(victim), QByteArray("victim\n"));
        RecordProperty(replacing ? "completed replacing" : "completed", completed);
    }
}

// A file under the output's name is replaced by a rename alone, never
// written into: its other names keep the old content, whoever made them. The
// new file has the old one's mode, and root gives it the old one's owner too;
// an ordinary runner's new file is its own. Where the folder lets the runner
// make no rename (a sticky folder, another user's file; a folder it may not
// write), the file is left as it was and the run refused with that sentence.
TEST_P(TranscoreAsUsers, AnExistingFileIsReplacedByARenameOrLeftAsItWas)
{
    const QByteArray old = "the old file\n";
    const struct
    {
        const char* what;
        uid_t folderOwner; // other, or root: 0
        mode_t folderMode;
        bool runnersFile; // else the other user's
        mode_t fileMode;
        bool leftByAnOrdinaryRunner;
    } cases[] = {
        {"the runner's private file with a second name", other, 0777, true, 0600, false},
        {"another user's writable file with a second name", other, 0777, false, 0666, false},
        {"another user's writable file in a sticky folder", 0, 01777, false, 0666, true},
        {"the runner's file in a folder it may not write", other, 0755, true, 0644, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = root + "/replaced" + std::to_string(++n);
        ASSERT_TRUE(makeFolder(folder, c.folderOwner, c.folderMode));
        const std::string out = folder + "/out.mp4";
        const std::string second = folder + "/second-name";
        const uid_t owner = c.runnersFile ? runner : other;
        ASSERT_TRUE(makeFile(out, owner, c.fileMode, old));
        ASSERT_EQ(link(out.c_str(), second.c_str()), 0);
        struct stat before;
        ASSERT_EQ(lstat(out.c_str(), &before), 0);
        const Outcome o = runAsRunner(convertLine(clip, out));
        struct stat after;
        ASSERT_EQ(lstat(out.c_str(), &after), 0);
        if (runner && c.leftByAnOrdinaryRunner) {
            EXPECT_NE(o.started, 0);
            EXPECT_EQ(o.error, "the output \"" + out + "\" is left as it was: its folder \"" + folder +
                                   "\" does not let this user replace it");
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(bytesOf(out), old);
        } else {
            ASSERT_EQ(o.started, 0) << o.error;
            EXPECT_EQ(o.exitCode, 0) << o.error;
            EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1);
            EXPECT_NE(after.st_ino, before.st_ino) << "the old file was written into";
            EXPECT_EQ(after.st_nlink, 1u);
            EXPECT_EQ(after.st_mode & 07777, c.fileMode);
            EXPECT_EQ(after.st_uid, runner ? runner : owner);
        }
        EXPECT_EQ(bytesOf(second), old) << "the other name lost the old content";
        EXPECT_EQ(everyEntryIn(folder), QStringList({"out.mp4", "second-name"}));
    }
}

// A link in the folders on the way to the output is judged as one under its
// name: another user's is not followed, the reason names it and where it
// leads, and nothing is written where it leads (a sticky shared folder where
// another user's link leads to the runner's private folder; another user's
// folder, whose link leads to root's or the runner's own). The runner's own
// links and root's still lead the output.
TEST_P(TranscoreAsUsers, AnotherUsersLinkInTheOutputsFolderPathIsNotFollowed)
{
    const std::string sticky = root + "/S";
    const std::string theirs = root + "/theirs";
    const std::string roots = root + "/roots";
    const std::string secret = home + "/private";
    ASSERT_TRUE(makeFolder(sticky, 0, 01777) && makeFolder(theirs, other, 0755) &&
                makeFolder(roots, 0, 0755) && makeFolder(secret, runner, 0700));
    const QByteArray notes = "the runner's notes\n";
    ASSERT_TRUE(makeFile(secret + "/keep.mp4", runner, 0600, notes));
    ASSERT_TRUE(makeLink(sticky + "/d", other, secret));
    ASSERT_TRUE(makeLink(theirs + "/d", other, secret));
    ASSERT_TRUE(makeLink(theirs + "/rel", other, "../home/private"));
    ASSERT_TRUE(makeLink(home + "/up", runner, sticky));
    ASSERT_TRUE(makeLink(home + "/mine", runner, "private"));
    ASSERT_TRUE(makeLink(roots + "/d", 0, secret));
    const auto through = [](const std::string& output, const std::string& link, const std::string& to) {
        return "the output \"" + output + "\" leads through \"" + link + "\", another user's link to \"" +
               to + "\"; it is not followed";
    };
    expectRefusedOrConverted({
        {"another user's link in a sticky folder, to a file there", sticky + "/d/keep.mp4",
         through(sticky + "/d/keep.mp4", sticky + "/d", secret)},
        {"another user's link in a sticky folder, to a new name", sticky + "/d/new.mp4",
         through(sticky + "/d/new.mp4", sticky + "/d", secret)},
        {"another user's link in their own folder", theirs + "/d/first.mp4",
         through(theirs + "/d/first.mp4", theirs + "/d", secret)},
        {"another user's relative link", theirs + "/rel/first.mp4",
         through(theirs + "/rel/first.mp4", theirs + "/rel", "../home/private")},
        {"the runner's link to a folder holding another user's link", home + "/up/d/keep.mp4",
         through(home + "/up/d/keep.mp4", sticky + "/d", secret)},
        {"the runner's own link to a folder", home + "/mine/new.mp4", ""},
        {"root's link to a folder", roots + "/d/roots.mp4", ""},
    });
    EXPECT_EQ(bytesOf(secret + "/keep.mp4"), notes);
    EXPECT_EQ(everyEntryIn(secret), QStringList({"keep.mp4", "new.mp4", "roots.mp4"}));
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(secret + "/roots.mp4")), 2.0, 0.1);
    EXPECT_EQ(everyEntryIn(sticky), QStringList({"d"}));
    EXPECT_EQ(everyEntryIn(theirs), QStringList({"d", "rel"}));
}

// While the program writes it, nobody but the runner may open the
// unfinished output: not another user who may write the folder, nor the
// members of a shared folder's group, which every new file there takes
// (setgid). Just before it takes the name it gets the old file's mode and
// group, or what a new file gets there.
TEST_P(TranscoreAsUsers, TheUnfinishedOutputIsTheRunnersAloneUntilItIsWhole)
{
    const std::string open = root + "/open";
    const std::string group = root + "/group";
    const std::string notes = root + "/notes";
    ASSERT_TRUE(makeFolder(open, other, 0777) && makeFolder(notes, other, 0755));
    // The runner's folder, shared with the group of the other user's own id.
    ASSERT_TRUE(makeFolder(group, runner, 0770) && chown(group.c_str(), runner, other) == 0 &&
                chmod(group.c_str(), 02770) == 0);
    const mode_t mask = umask(0);
    umask(mask);
    const struct
    {
        const char* what;
        bool shared;     // in the group's folder
        mode_t existing; // 0: no file there yet
        mode_t mode;
        gid_t group;
    } cases[] = {
        {"the runner's private file", false, 0600, 0600, runner},
        {"a file its group may read", false, 0640, 0640, runner},
        {"a new file", false, 0, 0666 & ~mask, runner},
        {"a file its group may read, in the shared folder", true, 0640, 0640, runner},
        {"a new file in the shared folder", true, 0, 0666 & ~mask, other},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = c.shared ? group : open;
        const std::string name = "out" + std::to_string(++n) + ".mp4";
        const std::string out = folder + "/" + name;
        if (c.existing) {
            ASSERT_TRUE(makeFile(out, runner, c.existing, "the runner's\n"));
        }
        // The other user looks while the program waits: the program itself
        // may write nowhere but its own folder.
        const std::string seen = notes + "/mode" + std::to_string(n);
        const std::string tried = notes + "/tried" + std::to_string(n);
        OtherUsers::ChangeOnCue reader(
            other, QString::fromStdString(folder),
            QString::fromStdString(
                "f=$(ls -d ." + name + ".partial-*) && stat -c %a \"$f\" > '" + seen +
                "' && if cat \"$f\" > /dev/null; then echo read; else echo refused; fi > '" + tried + "'"));
        ASSERT_TRUE(reader.started());
        const std::string program = programThatFirst(root, reader.cueLines().toStdString());
        ASSERT_FALSE(program.empty());
        const Outcome o = runAsRunner(convertLine(clip, out), program);
        ASSERT_TRUE(reader.ran()) << "the other user did not try";
        ASSERT_EQ(o.started, 0) << o.error;
        EXPECT_EQ(o.exitCode, 0) << o.error;
        EXPECT_EQ(bytesOf(seen), QByteArray("600\n")) << "the unfinished output's mode";
        EXPECT_EQ(bytesOf(tried), QByteArray("refused\n")) << "the other user read the unfinished output";
        struct stat st;
        ASSERT_EQ(lstat(out.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_gid, c.group);
    }
}

// A source in a shared folder that another user swaps for a link to the
// runner's private video, once the runner's program has read it (the tool,
// the window) or once the engine probed it: the run refuses the name that
// leads elsewhere now, or reads the file the engine holds; the private video
// goes into no output.
TEST_P(TranscoreAsUsers, ASourceAnotherUserSwapsAfterItWasReadIsNotWhatIsConverted)
{
    const std::string shared = root + "/shared";
    ASSERT_TRUE(makeFolder(shared, 0, 0777));
    const std::string secret = home + "/private.mp4";
    ASSERT_TRUE(makeFile(secret, runner, 0600, bytesOf(longClip())));
    const std::string source = shared + "/clip.mp4";
    const QString swap = "rm -f clip.mp4 && ln -s '" + QString::fromStdString(secret) + "' clip.mp4";
    const std::string refused =
        "the source \"" + source + "\" is not the file that was read: its name leads to another file now";
    std::vector<SourceReader> readers = sourceReaders(source);
    // The engine's own probe reads it.
    readers.push_back({"the engine", nullptr});
    int n = 0;
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        unlink(source.c_str());
        ASSERT_TRUE(makeFile(source, runner, 0644, bytesOf(clip)));
        OtherUsers::ChangeOnCue change(other, QString::fromStdString(shared), swap);
        ASSERT_TRUE(change.started());
        const std::string out = home + "/out" + std::to_string(++n) + ".mp4";
        // The engine's own probe comes before the program starts.
        const std::string program =
            r.read ? std::string() : programThatFirst(root, change.cueLines().toStdString());
        const Outcome o = Outcome::of(asRunner([&] {
            FfxProbeCache::Forget();
            if (r.read && !(r.read() && change.cue())) {
                Outcome none;
                none.error = "not read, or not swapped";
                return none.text();
            }
            if (!program.empty())
                setenv("VC_FFMPEG", program.c_str(), 1);
            const Outcome started = runLine(convertLine(source, out));
            unsetenv("VC_FFMPEG");
            return started.text();
        }));
        ASSERT_TRUE(change.ran()) << "the other user made no swap";
        ASSERT_EQ(QFileInfo(QString::fromStdString(source)).symLinkTarget(), QString::fromStdString(secret));
        if (r.read) {
            EXPECT_NE(o.started, 0);
            EXPECT_EQ(o.error, refused);
            EXPECT_EQ(o.exits, 0);
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));
            continue;
        }
        ASSERT_EQ(o.started, 0) << o.error;
        EXPECT_EQ(o.exitCode, 0) << o.error;
        EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1)
            << "the program read what the name led to";
    }
}

// A source in a shared folder swapped for a link to a private video of the
// user's, while the run is being set up: the program converts the file that
// was read, never what its name leads to by then. After the program that
// added it (the tool, the window) read it, the run refuses; after the
// engine's own probe, the program still reads the file probed.
TEST_F(TranscoreRun, ConvertsTheFileThatWasReadNotWhatItsNameLeadsToLater)
{
    const std::string folder = dir + "/swapped-source";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string secret = folder + "/private.mp4";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(longClip()), QString::fromStdString(secret)));
    ASSERT_EQ(chmod(secret.c_str(), 0600), 0);
    const std::string source = folder + "/shared.mp4";
    const auto share = [&] {
        unlink(source.c_str());
        return QFile::copy(QString::fromStdString(dir + "/clip.mp4"), QString::fromStdString(source));
    };
    const auto swap = [&] {
        return unlink(source.c_str()) == 0 && symlink(secret.c_str(), source.c_str()) == 0;
    };
    const std::string refused =
        "the source \"" + source + "\" is not the file that was read: its name leads to another file now";
    for (const SourceReader& d : sourceReaders(source)) {
        SCOPED_TRACE(d.reader);
        ASSERT_TRUE(share());
        ASSERT_TRUE(d.read());
        ASSERT_TRUE(swap());
        const std::string out = folder + "/after-" + std::string(d.reader).substr(4) + ".mp4";
        CallbackRecorder r;
        Argv a(convertLine(source, out));
        EXPECT_NE(fc_start(a.argc(), a.argv()), 0);
        EXPECT_EQ(engineError(), refused);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(out)));
        EXPECT_EQ(r.exits, 0);
    }

    // The name changes between the engine's probe and the program's start.
    FfxProbeCache::Forget();
    ASSERT_TRUE(share());
    const std::string program = heldProgram(folder);
    ASSERT_FALSE(program.empty());
    setenv("VC_FFMPEG", program.c_str(), 1);
    CallbackRecorder r;
    const std::string out = folder + "/probed.mp4";
    Argv a(convertLine(source, out));
    const int started = fc_start(a.argc(), a.argv());
    unsetenv("VC_FFMPEG");
    ASSERT_EQ(started, 0) << engineError();
    ASSERT_TRUE(swap());
    ASSERT_TRUE(letGo(folder));
    ASSERT_TRUE(r.waitExit());
    EXPECT_EQ(r.exitCode, 0) << engineError();
    ASSERT_EQ(QFileInfo(QString::fromStdString(source)).symLinkTarget(), QString::fromStdString(secret));
    EXPECT_NEAR(MediaFixtures::durationOf(QString::fromStdString(out)), 2.0, 0.1)
        << "the program read what the name led to";
}

// The watermark picture is checked as the run is set up, and the program
// overlays that picture, not what its name leads to when the program starts
// (another picture, which a link put there). A name that leads to no
// picture is refused before the run.
TEST_F(TranscoreRun, OverlaysTheWatermarkPictureThatWasCheckedNotWhatItsNameLeadsToLater)
{
    const std::string folder = dir + "/swapped-mark";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string mark = folder + "/mark.png";
    const std::string other = folder + "/other.png";
    for (const auto& [path, colour] : {std::make_pair(mark, "red"), std::make_pair(other, "blue")}) {
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", QString("color=c=%1:s=32x32").arg(colour),
                                           "-frames:v", "1", QString::fromStdString(path)}));
    }
    const std::string markOptions =
        "-wm_file \"" + mark + "\" -wm_x 0 -wm_y 0 -wm_w 320 -wm_h 240 -wm_trans 0 ";
    const std::string program = heldProgram(folder);
    ASSERT_FALSE(program.empty());
    setenv("VC_FFMPEG", program.c_str(), 1);
    const std::string out = folder + "/marked.mp4";
    {
        CallbackRecorder r;
        Argv a(convertLine(dir + "/clip.mp4", out, markOptions));
        const int started = fc_start(a.argc(), a.argv());
        unsetenv("VC_FFMPEG");
        ASSERT_EQ(started, 0) << engineError();
        ASSERT_TRUE(unlink(mark.c_str()) == 0 && symlink(other.c_str(), mark.c_str()) == 0);
        ASSERT_TRUE(letGo(folder));
        ASSERT_TRUE(r.waitExit());
        EXPECT_EQ(r.exitCode, 0) << engineError();
    }
    ASSERT_EQ(QFileInfo(QString::fromStdString(mark)).symLinkTarget(), QString::fromStdString(other));
    const QByteArray frame = MediaFixtures::frameOf(QString::fromStdString(out), "rgb24");
    ASSERT_EQ(frame.size(), 320 * 240 * 3);
    double red = 0, blue = 0;
    for (int i = 0; i < frame.size(); i += 3) {
        red += static_cast<unsigned char>(frame[i]);
        blue += static_cast<unsigned char>(frame[i + 2]);
    }
    EXPECT_GT(red / (320 * 240), 200) << "the picture checked is overlaid";
    EXPECT_LT(blue / (320 * 240), 60) << "the picture the name led to later is overlaid";

    ASSERT_EQ(unlink(mark.c_str()), 0);
    ASSERT_EQ(symlink((folder + "/none.png").c_str(), mark.c_str()), 0);
    CallbackRecorder r;
    Argv a(convertLine(dir + "/clip.mp4", folder + "/unmarked.mp4", markOptions));
    EXPECT_NE(fc_start(a.argc(), a.argv()), 0);
    EXPECT_EQ(engineError(), "cannot open the watermark picture \"" + mark + "\": No such file or directory");
    EXPECT_EQ(r.exits, 0);
}

// A merge holds each of its files open from its probe to its end, as many as
// the limit of open files lets the program be given: more than 256 under the
// usual limit of 1024 convert. Past what the limit allows the merge is
// refused before the run with the reason, and nothing is written.
TEST_F(TranscoreRun, AMergeHoldsAsManyFilesAsTheLimitOfOpenFilesAllows)
{
    const std::string folder = dir + "/many";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    MediaFixtures::Clip tiny;
    tiny.seconds = 0.1;
    tiny.width = 32;
    tiny.height = 24;
    tiny.audio = false;
    const QString first = QString::fromStdString(folder + "/clip000.mp4");
    ASSERT_TRUE(MediaFixtures::makeClip(first, tiny));
    const int count = 270;
    std::unique_ptr<CIInput[]> inputs(new CIInput[count]);
    for (int i = 0; i < count; ++i) {
        const QString path = QString::fromStdString(folder) + QString::asprintf("/clip%03d.mp4", i);
        ASSERT_TRUE(i == 0 || QFile::copy(first, path));
        auto in = ConversionFixtures::fileInput(path, 0.1, false);
        in->mediaInfo.width = 32;
        in->mediaInfo.height = 24;
        memcpy(&inputs[i], in.get(), sizeof(CIInput));
    }
    CI_Context context{};
    strcpy(context.presetFolder, (folder + "/").c_str());
    const auto lineFor = [&](const std::string& out) {
        std::string line, error;
        EXPECT_TRUE(FfCommandLine::BuildMergeTask(
            context,
            ConversionFixtures::mp4Output(QString::fromStdString(out), "mpeg4", 64, 48, 100000, 64000),
            inputs.get(), count, &line, &error))
            << error;
        return line;
    };

    const std::string out = folder + "/merged.mp4";
    {
        CallbackRecorder r;
        Argv a(lineFor(out));
        ASSERT_EQ(fc_start(a.argc(), a.argv()), 0) << engineError();
        ASSERT_TRUE(r.waitExit(300000));
        EXPECT_EQ(r.exitCode, 0) << engineError();
    }
    EXPECT_GT(MediaFixtures::durationOf(QString::fromStdString(out)), count * 0.1 - 1);

    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    rlimit lowered = before;
    lowered.rlim_cur = 400;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    CallbackRecorder r;
    const std::string refused = folder + "/refused.mp4";
    Argv a(lineFor(refused));
    const int started = fc_start(a.argc(), a.argv());
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &before), 0);
    EXPECT_NE(started, 0);
    EXPECT_EQ(
        engineError().rfind("too many files in one conversion: 270 where the system's limit of 400 open "
                            "files allows ",
                            0),
        0u)
        << engineError();
    EXPECT_EQ(r.exits, 0);
    EXPECT_EQ(everyEntryIn(folder).filter("merged").size(), 1);
    EXPECT_EQ(everyEntryIn(folder).filter("refused").size(), 0);
}
