/*
 * Checks the command line that FfCommandLine builds from an input record, an output record and a
 * context. Most tests start from one plain example, change a few fields and look for pieces of
 * text in the line; others split it into arguments and compare those, or hand them to TcParser to
 * see that the engine's side accepts them. Merging, refusal of unusable text and the splitter's
 * own rules are covered as well. Because the helpers build fresh records for each use, a change in
 * one case does not reach the next.
 */
#include "FfCommandLine.h"
#include "TcJob.h"
#include "TcParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

typedef std::vector<std::string> Args;

// The folder needs its closing slash: the expected lines have "ffpresets/" directly after it.
CI_Context context(const char* preset = "/res/")
{
    CI_Context ctx{};
    strcpy(ctx.presetFolder, preset);
    return ctx;
}

// The plain example: video stream 2, audio stream 1, mp4 with mpeg4 and aac.
std::unique_ptr<CIInput> input(const char* file = "ufile:/in/a.mkv")
{
    auto in = std::make_unique<CIInput>();
    // Fields not set below are therefore zero, including the entries for external audio and the
    // watermark's file pointer.
    memset(in.get(), 0, sizeof(CIInput));
    strcpy(in->file, file);
    in->flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX;
    // The two stream numbers differ, so a line that mixes up video and audio does not match.
    in->videoIdx = 2;
    in->audioIdx = 1;
    in->subIdx = -1;
    // The level at which no volume option is written, even with the effect flag set; the case
    // "effects of zero" relies on it.
    in->effect.volume = 256;
    in->zoom = 1;
    // The fraction is deliberate input for the trim cases: a trim length of 10 equals this
    // duration with its fraction cut off.
    in->mediaInfo.duration = 10.4;
    in->mediaInfo.width = 640;
    in->mediaInfo.height = 480;
    // Covers the whole picture, so setting the crop flag alone yields no edge options.
    in->crop = {0, 0, 640, 480};
    return in;
}

COOutput output(const char* file = "ufile:/out/a.mp4")
{
    COOutput out{};
    strcpy(out.file, file);
    strcpy(out.format, "mp4");
    strcpy(out.vcodec, "mpeg4");
    out.width = 640;
    out.height = 480;
    out.vbitrate = 1000000;
    // In thousandths of a frame per second: 25000 is written as 25.000 and 29970 as 29.970.
    out.fps = 25000;
    strcpy(out.acodec, "aac");
    out.samplerate = 44100;
    out.channels = 2;
    out.abitrate = 128000;
    return out;
}

// The full argument list for the unchanged records, order included. Options for the input, such as
// -ividx, stand before its -i, the maps follow, and the output file comes last. The value after
// -bt is twice the bitrate.
const Args kPlainExample = {"ffdummy",
                            "-flags",
                            "+bitexact",
                            "-ividx",
                            "2",
                            "-i",
                            "ufile:/in/a.mkv",
                            "-map",
                            "0:2",
                            "-map",
                            "0:1",
                            "-f",
                            "mp4",
                            "-codec:v",
                            "mpeg4",
                            "-s",
                            "640x480",
                            "-b:v",
                            "1000000",
                            "-bt",
                            "2000000",
                            "-aspect",
                            "640:480",
                            "-r",
                            "25.000",
                            "-pv",
                            "0",
                            "-pvw",
                            "0",
                            "-pvh",
                            "0",
                            "-codec:a",
                            "aac",
                            "-ar",
                            "44100",
                            "-ac",
                            "2",
                            "-b:a",
                            "128000",
                            "-y",
                            "ufile:/out/a.mp4"};

// Returns the line as separate arguments. A failed build is reported with EXPECT, since ASSERT
// cannot be used in a function that returns a value; the caller then goes on with an empty list.
Args plain(const CIInput& in, const COOutput& out, const CI_Context& ctx = context())
{
    std::string line, error;
    EXPECT_TRUE(FfCommandLine::BuildTask(ctx, out, in, &line, &error)) << error;
    return FfCommandLine::Split(line);
}

// Keeps the line unsplit, so that tests can see its quotes and blanks as written.
std::string plainLine(const CIInput& in, const COOutput& out)
{
    std::string line, error;
    EXPECT_TRUE(FfCommandLine::BuildTask(context(), out, in, &line, &error)) << error;
    return line;
}

// A plain substring search. The blank at the end of many search texts matters: "-pv " does not
// match "-pvw", which a search without it would.
bool contains(const std::string& line, const std::string& part)
{
    return line.find(part) != std::string::npos;
}

} // namespace

TEST(FfCommandLine, PlainTaskComesOutExactly)
{
    EXPECT_EQ(plain(*input(), output()), kPlainExample);
}

// The change is applied to the plain records. Then each text in present must occur somewhere in
// the line, and no text in absent may.
struct LineCase
{
    const char* name;
    std::function<void(CIInput&, COOutput&)> change;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

TEST(FfCommandLine, OptionsFollowTheirConditions)
{
    const LineCase cases[] = {
        {"audio only",
         [](CIInput&, COOutput& o) { o.outputControl = CO_AUDIO_ONLY; },
         {"-vn ", "-map 0:1 ", "-codec:a aac "},
         {"-ividx", "-map 0:2", "-pv ", "-codec:v"}},
        {"video only",
         [](CIInput&, COOutput& o) { o.outputControl = CO_VIDEO_ONLY; },
         {"-an ", "-map 0:2 "},
         {"-map 0:1", "-codec:a"}},
        {"trim of the whole truncated duration",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_TRIM;
             // The start is 0, so no -ss is due, and 10 is the 10.4 s duration without its
             // fraction, so the trim counts as the whole file and gives no -it either.
             i.trimLength = 10;
         },
         {},
         {"-ss", "-it"}},
        {"trim inside the file",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_TRIM;
             // The offset of the piece and the trim inside it add up: 1 + 0.25 gives -ss 1.250.
             i.startOffset = 1;
             i.trimStart = 0.25;
             i.trimLength = 3.5;
         },
         {"-ss 1.250 -it 3.500 "},
         {}},
        {"trim flag off", [](CIInput& i, COOutput&) { i.trimStart = 4; }, {}, {"-ss"}},
        {"crop of the whole picture",
         [](CIInput& i, COOutput&) {
             // The rectangle is still the whole picture, so the zoom mode is written without the
             // four edges.
             i.flags |= CI_FLAG_CROP;
             i.zoom = 3;
         },
         {"-zoom 3 -ividx 2 "},
         {"-icl", "-ict", "-icr", "-icb"}},
        {"crop inside",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_CROP;
             // The record holds left, top, width and height, but the line wants margins: 640 - 10
             // - 600 leaves 30 on the right and 480 - 20 - 400 leaves 60 at the bottom.
             i.crop = {10, 20, 600, 400};
         },
         {"-icl 10 -ict 20 -icr 30 -icb 60 -zoom 1 "},
         {}},
        {"volume and effects",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_EFFECT;
             i.effect.volume = 512;
             i.effect.deinterlace = 1;
             // Fractions are cut towards zero, not rounded: 10.9 gives 10 and -5.5 gives -5.
             // Contrast and saturation are written as 0 beside them.
             i.effect.brightness = 10.9;
             i.effect.hue = -5.5;
         },
         {"-ivol 512 -ideinterlace -br 10 -co 0 -sa 0 -hue -5 -ividx 2 "},
         {}},
        {"effects of zero", [](CIInput& i, COOutput&) { i.flags |= CI_FLAG_EFFECT; }, {}, {"-ivol", "-br"}},
        {"3D with display aspect",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_3D;
             i.in3D = 1;
             i.out3D = 12;
             i.depth = 5;
             i.swap = 1;
             i.sdarW = 16;
             i.sdarH = 9;
         },
         {"-3di 1 -3do 12 -3d_depth 5 -3d_switch 1 -sdar_w 16 -sdar_h 9 "},
         {}},
        {"3D half width gives no display aspect",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_3D;
             // The same display ratio as in the case above, which input mode 2 must keep out of
             // the line.
             i.in3D = 2;
             i.sdarW = 16;
             i.sdarH = 9;
         },
         {"-3di 2 -3do 0 "},
         {"-sdar_w"}},
        {"watermark",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_WATERMARK;
             // The blank in the path makes the quotes necessary; without them the splitter would
             // cut the path in two.
             i.wmFile = "/pics/logo one.png";
             i.wmX = 4;
             i.wmY = 6;
             i.wmW = 32;
             i.wmH = 16;
             i.wmTrans = 50;
         },
         {"-wm_file \"/pics/logo one.png\" -wm_x 4 -wm_y 6 -wm_w 32 -wm_h 16 -wm_trans 50 -ividx 2 "},
         {}},
        {"watermark flag without a file",
         [](CIInput& i, COOutput&) { i.flags |= CI_FLAG_WATERMARK; },
         {},
         {"-wm_file"}},
        {"subtitle",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_SUBTITLE_INDEX;
             i.subIdx = 3;
         },
         {"-ividx 2 -isidx 3 -i "},
         {}},
        {"display ratio", [](CIInput&, COOutput& o) { o.ratioW = 16, o.ratioH = 9; }, {"-aspect 16:9 "}, {}},
        {"no frame rate", [](CIInput&, COOutput& o) { o.fps = 0; }, {}, {"-r "}},
        {"fractional frame rate", [](CIInput&, COOutput& o) { o.fps = 29970; }, {"-r 29.970 "}, {}},
        {"no format", [](CIInput&, COOutput& o) { o.format[0] = 0; }, {}, {"-f "}},
        {"x264 on ipod",
         [](CIInput&, COOutput& o) {
             strcpy(o.vcodec, "libx264");
             // This format selects a preset file of its own. The next case shows that the whole
             // name has to match, not just its beginning.
             strcpy(o.format, "ipod");
         },
         {"-fpre \"/res/ffpresets/libx264-ipod640.ffpreset\" -pix_fmt yuv420p -pv 0 "},
         {}},
        {"x264 on a format that begins with ipod",
         [](CIInput&, COOutput& o) {
             strcpy(o.vcodec, "libx264");
             strcpy(o.format, "ipod2");
         },
         {"-fpre \"/res/ffpresets/libx264.ffpreset\" "},
         {"ipod640"}},
        {"a codec that only begins with libx264",
         [](CIInput&, COOutput& o) { strcpy(o.vcodec, "libx264rgb"); },
         {},
         {"-fpre"}},
        {"extra options",
         [](CIInput&, COOutput& o) { strcpy(o.extra, "-g 12 -bf 0"); },
         {"-an", "-g 12 -bf 0 -y "},
         {}},
        {"external audio",
         [](CIInput& i, COOutput&) {
             i.hasExtAudio = 1;
             // With external audio the index picks an entry of extAudio, and 7 is the last of the
             // eight. Its file becomes input 1, so its stream 0 is mapped as 1:0.
             i.audioIdx = 7;
             strcpy(i.extAudio[7].file, "ufile:/in/voice.m4a");
             i.extAudio[7].stream = 0;
         },
         {"-i \"ufile:/in/a.mkv\" -i \"ufile:/in/voice.m4a\" -map 0:2 -map 1:0 "},
         {}},
        {"quotes in the input stay inside its argument",
         [](CIInput& i, COOutput&) { strcpy(i.file, "ufile:/in/a\" -y \"/etc/x"); },
         {"-i \"ufile:/in/a%22 -y %22/etc/x\" -map 0:2 "},
         {"-y \"/etc/x"}},
        {"line break and percent in the input",
         [](CIInput& i, COOutput&) { strcpy(i.file, "ufile:/in/a\nb%22"); },
         {"-i \"ufile:/in/a%0Ab%2522\" "},
         {"\n"}},
        {"quote and tab in the output",
         [](CIInput&, COOutput& o) { strcpy(o.file, "ufile:/o\"\t.mp4"); },
         {"-y \"ufile:/o%22%09.mp4\" "},
         {"\t"}},
        {"quote in the watermark path",
         [](CIInput& i, COOutput&) {
             i.flags |= CI_FLAG_WATERMARK;
             // A quote inside the path would end the quoted argument early, so it is written as
             // %22. A percent sign becomes %25 in turn, which keeps a name that really contains
             // "%22" distinct: it comes out as %2522.
             i.wmFile = "/p/lo\"go.png";
         },
         {"-wm_file \"/p/lo%22go.png\" -wm_x "},
         {}},
        {"quote in the external audio path",
         [](CIInput& i, COOutput&) {
             i.hasExtAudio = 1;
             strcpy(i.extAudio[1].file, "/in/\"dub\".m4a");
         },
         {"-i \"/in/%22dub%22.m4a\" -map 0:2 "},
         {}},
    };
    for (const LineCase& c : cases) {
        auto in = input();
        COOutput out = output();
        // This entry also needs the output without audio, which is set here by comparing its name.
        // Renaming the entry in the table means changing this text too.
        if (c.name == std::string("extra options"))
            out.outputControl = CO_VIDEO_ONLY;
        c.change(*in, out);
        const std::string line = plainLine(*in, out);
        for (const char* p : c.present)
            EXPECT_TRUE(contains(line, p)) << c.name << ": no '" << p << "' in " << line;
        for (const char* a : c.absent)
            EXPECT_FALSE(contains(line, a)) << c.name << ": '" << a << "' in " << line;
    }
}

// The engine stops after the trim length exactly when the piece ends before
// its file does; the record's duration is the file's length.
TEST(FfCommandLine, APieceEndingBeforeItsFileHandsTheEngineItsLength)
{
    // The first four numbers are seconds. The text in expected holds the complete option, with its
    // closing blank.
    struct Case
    {
        const char* name;
        double duration, startOffset, trimStart, trimLength;
        const char* expected; // null: no -it
        bool exact;           // a length asked for on a command line
    };
    // The piece starts at startOffset plus trimStart. The middle track ends at 3 + 3 = 6 of 10 s
    // and needs a length, while the last one ends at 6 + 4 = 10, the end of the file, and needs
    // none. Ten whole seconds of a 10.4 s file count as all of it, unless the length was asked for
    // exactly. An unknown duration or a length of 0 gives no option.
    const Case cases[] = {
        {"untrimmed file", 10.4, 0, 0, 10.4, nullptr, false},
        {"whole seconds of the whole file", 10.4, 0, 0, 10, nullptr, false},
        {"to the end from inside", 10.4, 0, 4, 6.4, nullptr, false},
        {"no length", 10.4, 0, 2, 0, nullptr, false},
        {"unknown duration", 0, 0, 0, 3, nullptr, false},
        {"cut in the last partial second", 2.9, 0, 0, 2.5, "-it 2.500 ", false},
        {"cut past the last whole second", 10.4, 0, 0, 10.2, "-it 10.200 ", false},
        {"cut inside", 10.4, 0, 1, 3, "-it 3.000 ", false},
        {"first track of an album", 10, 0, 0, 3, "-it 3.000 ", false},
        {"middle track of an album", 10, 3, 0, 3, "-it 3.000 ", false},
        {"to the last whole second from inside", 10.4, 0, 2, 8, "-it 8.000 ", false},
        {"last track of an album", 10, 6, 0, 4, nullptr, false},
        {"clip of a middle track", 10, 3, 1, 1.5, "-it 1.500 ", false},
        {"exact whole seconds from the start", 10.4, 0, 0, 10, "-it 10.000 ", true},
        {"exact length inside", 10.4, 0, 1, 3, "-it 3.000 ", true},
        {"exact length past the end", 10.4, 0, 0, 12, nullptr, true},
    };
    for (const Case& c : cases) {
        auto in = input();
        // The trim flag is set for all rows, so the missing -it in some of them comes from the
        // numbers and not from the flag.
        in->flags |= CI_FLAG_TRIM | (c.exact ? CI_FLAG_EXACT_LENGTH : 0);
        in->mediaInfo.duration = c.duration;
        in->startOffset = c.startOffset;
        in->trimStart = c.trimStart;
        in->trimLength = c.trimLength;
        const std::string line = plainLine(*in, output());
        if (c.expected)
            EXPECT_TRUE(contains(line, c.expected)) << c.name << ": " << line;
        else
            EXPECT_FALSE(contains(line, "-it ")) << c.name << ": " << line;
    }
}
TEST(FfCommandLine, MergeOfAClipWithoutAudioGivesSilenceForIt)
{
    std::unique_ptr<CIInput[]> ins(new CIInput[2]);
    memcpy(&ins[0], input("ufile:/a.mp4").get(), sizeof(CIInput));
    memcpy(&ins[1], input("ufile:/b.mp4").get(), sizeof(CIInput));
    ins[0].videoIdx = 0;
    ins[1].videoIdx = 0;
    // The audio flag stays set and only the index says that there is no stream. The merge must
    // still supply sound for this clip, so a silent source takes its place.
    ins[1].audioIdx = -1;
    std::string line, error;
    ASSERT_TRUE(FfCommandLine::BuildMergeTask(context(), output(), ins.get(), 2, &line, &error)) << error;
    const Args args = FfCommandLine::Split(line);
    // The last 13 arguments are the second clip's block, from its -ividx to the closing
    // -map_group. Comparing them as a list shows that nothing follows it.
    const Args tail(args.end() - 13, args.end());
    EXPECT_EQ(tail,
              (Args{"-ividx", "0", "-i", "ufile:/b.mp4", "-filter_complex", "[1:0] null [fov1] ", "-map",
                    "[fov1]", "-filter_complex", "aevalsrc=0 [foa1] ", "-map", "[foa1]", "-map_group"}))
        << line;
    // The first clip is mapped directly, without filters, ahead of the output options.
    EXPECT_TRUE(contains(line, "-map 0:0 -map 0:1 -f mp4 "));
}

TEST(FfCommandLine, MergeCountsFilesPastExternalAudio)
{
    std::unique_ptr<CIInput[]> ins(new CIInput[3]);
    for (int i = 0; i < 3; ++i) {
        memcpy(&ins[i], input().get(), sizeof(CIInput));
        ins[i].videoIdx = 0;
    }
    // External audio takes up a file number. The files are numbered 0 for the first clip, 1 for
    // x.wav, 2 for the second clip, 3 for the third and 4 for y.wav, so the later filters must
    // read from 2, 3 and 4 and not from the clips' own positions.
    ins[0].hasExtAudio = 1;
    ins[0].audioIdx = 0;
    strcpy(ins[0].extAudio[0].file, "ufile:/x.wav");
    // Without a video stream this clip gets a black picture, while its audio, stream 1 of file 2,
    // is still used.
    ins[1].flags &= ~CI_FLAG_VIDEO_INDEX;
    ins[2].hasExtAudio = 1;
    ins[2].audioIdx = 1;
    strcpy(ins[2].extAudio[1].file, "ufile:/y.wav");
    ins[2].extAudio[1].stream = 0;
    std::string line, error;
    ASSERT_TRUE(FfCommandLine::BuildMergeTask(context(), output(), ins.get(), 3, &line, &error)) << error;
    EXPECT_TRUE(contains(line, "-map 0:0 -map 1:0 -f mp4")) << line;
    EXPECT_TRUE(contains(line,
                         "-filter_complex \"color=black [fov2] \" -map [fov2] -filter_complex \"[2:1] anull "
                         "[foa2] \" -map [foa2] -map_group "))
        << line;
    EXPECT_TRUE(contains(line,
                         "\"[3:0] null [fov3] \" -map [fov3] -filter_complex \"[4:0] anull [foa4] \" -map "
                         "[foa4] -map_group "))
        << line;
}

TEST(FfCommandLine, RefusesTextThatWouldChangeTheShape)
{
    struct Bad
    {
        const char* name;
        std::function<void(CIInput&, COOutput&)> change;
    };
    // Each row spoils one field of otherwise valid records. Text without a terminator has no known
    // end, a blank or line break would split an argument, and a quote would shift where arguments
    // begin and end.
    const Bad cases[] = {
        {"unterminated input", [](CIInput& i, COOutput&) { memset(i.file, 'a', sizeof i.file); }},
        {"empty input", [](CIInput& i, COOutput&) { i.file[0] = 0; }},
        {"unterminated output", [](CIInput&, COOutput& o) { memset(o.file, 'o', sizeof o.file); }},
        {"empty output", [](CIInput&, COOutput& o) { o.file[0] = 0; }},
        {"blank in codec", [](CIInput&, COOutput& o) { strcpy(o.vcodec, "mpeg4 -y"); }},
        {"empty codec", [](CIInput&, COOutput& o) { o.acodec[0] = 0; }},
        {"quote in extra", [](CIInput&, COOutput& o) { strcpy(o.extra, "-metadata \"x"); }},
        {"line break in extra", [](CIInput&, COOutput& o) { strcpy(o.extra, "-metadata x\n-y"); }},
        {"preset file in extra", [](CIInput&, COOutput& o) { strcpy(o.extra, "-g 12 -fpre /root/secret"); }},
        {"preset file first in extra", [](CIInput&, COOutput& o) { strcpy(o.extra, "-fpre /root/secret"); }},
        {"external entry past the eighth",
         [](CIInput& i, COOutput&) {
             i.hasExtAudio = 1;
             // The entries run from 0 to 7, so 8 is the first index outside the array.
             i.audioIdx = 8;
         }},
        {"negative external entry",
         [](CIInput& i, COOutput&) {
             i.hasExtAudio = 1;
             i.audioIdx = -2;
         }},
    };
    for (const Bad& c : cases) {
        auto in = input();
        COOutput out = output();
        c.change(*in, out);
        // The preset text shows that a refused build leaves the caller's line alone and reports
        // its reason through error only.
        std::string line = "untouched", error;
        EXPECT_FALSE(FfCommandLine::BuildTask(context(), out, *in, &line, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(line, "untouched") << c.name;
    }

    std::string longWm(5000, 'w');
    auto in = input();
    in->flags |= CI_FLAG_WATERMARK;
    // The record just borrows the pointer, so the string has to live until the build below is
    // done.
    in->wmFile = longWm.c_str();
    std::string line, error;
    EXPECT_FALSE(FfCommandLine::BuildTask(context(), output(), *in, &line, &error));

    std::string preset(511, 'p');
    CI_Context ctx = context(preset.c_str());
    COOutput out = output();
    // The preset folder enters the line through this codec's -fpre option. With another codec the
    // long folder would not be tried at all.
    strcpy(out.vcodec, "libx264");
    EXPECT_TRUE(FfCommandLine::BuildTask(ctx, out, *input(), &line, &error)) << error;
}

// A count of zero or less is refused even though the pointer leads to a valid record.
TEST(FfCommandLine, MergeOfNoInputsIsRefused)
{
    std::string line, error;
    auto in = input();
    EXPECT_FALSE(FfCommandLine::BuildMergeTask(context(), output(), in.get(), 0, &line, &error));
    EXPECT_FALSE(FfCommandLine::BuildMergeTask(context(), output(), in.get(), -1, &line, &error));
}

TEST(FfCommandLine, SplitterKeepsQuotedBlanksAndDropsEmptyArguments)
{
    // Repeated blanks yield no empty arguments, and neither does an empty pair of quotes. A quote
    // groups words only at the start of an argument, so d"e f" falls into two pieces that keep
    // their quotes. A quote that is never closed runs to the end of the line.
    EXPECT_EQ(FfCommandLine::Split("a  \"b c\" \"\" d\"e f\" \"g"), (Args{"a", "b c", "d\"e", "f\"", "g"}));
    EXPECT_EQ(FfCommandLine::Split(""), Args{});
    EXPECT_EQ(FfCommandLine::Split("   "), Args{});
}

// The rate's tolerance is twice the bitrate as far as the encoder takes it
// (a whole number): a bitrate of a gigabit or more does not overflow into a
// value the user never gave, and the engine takes the line.
TEST(FfCommandLine, ABitrateOfAGigabitOrMoreKeepsATrueTolerance)
{
    const int most = std::numeric_limits<int>::max();
    // The rows sit on both sides of the limit. Twice 1073741823 is 2147483646 and still fits an
    // int; twice 1073741824 would be one more than the largest int, so the tolerance stops at
    // 2147483647.
    const struct
    {
        int bitrate;
        const char* tolerance;
    } cases[] = {
        {1000000, "2000000"},
        {(1 << 30) - 1, "2147483646"},
        {1 << 30, "2147483647"},
        {most, "2147483647"},
    };
    for (const auto& c : cases) {
        COOutput out = output();
        out.vbitrate = c.bitrate;
        const Args args = plain(*input(), out);
        const auto bt = std::find(args.begin(), args.end(), "-bt");
        // The iterator and the one after it are checked before bt[1] is read, since the option
        // could be missing or stand last.
        ASSERT_NE(bt, args.end()) << c.bitrate;
        ASSERT_NE(bt + 1, args.end());
        EXPECT_EQ(bt[1], c.tolerance) << c.bitrate;
        const auto b = std::find(args.begin(), args.end(), "-b:v");
        ASSERT_NE(b, args.end());
        EXPECT_EQ(b[1], std::to_string(c.bitrate));

        std::vector<char*> argv;
        // The parser takes pointers to writable characters, so it gets a copy. The pointers lead
        // into these strings, which must not be moved or resized until the parse is done.
        Args copy = args;
        for (std::string& a : copy)
            argv.push_back(&a[0]);
        TcJob job;
        std::string error;
        EXPECT_TRUE(TcParser::Parse(int(argv.size()), argv.data(), &job, &error))
            << c.bitrate << ": " << error;
        // Reading the line back must give the bitrate that went in, so the capped tolerance has
        // not altered the rate itself.
        EXPECT_EQ(job.output.vbitrate, c.bitrate);
    }
}
