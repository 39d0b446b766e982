/*
 * Checks the exact text that PreviewCommandLine::build makes from an FfPreviewContext, and how
 * split cuts such a text back into arguments. The tests on contexts start from one plain context,
 * change a few fields and look at the line, the arguments or the refusal. Expected lines are
 * compared whole, so the order of options, the number formats and the quoting are all fixed here:
 * a new option in build means new text in the table. Nothing is played or opened; the paths are
 * only text.
 */
#include "PreviewCommandLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Args;

// A plain file: video 0, audio 1, no subtitle, stream bits only, frames
// 640x360, picture 1920x1080, original frames off.
std::unique_ptr<FfPreviewContext> plainContext()
{
    auto c = std::make_unique<FfPreviewContext>();
    // Fields not set below are zero, so a case that only raises a flag gets zeros for the values
    // behind it, as the neutral effects case does.
    memset(c.get(), 0, sizeof *c);
    c->frameWidth = 640;
    c->frameHeight = 360;
    c->pictureWidth = 1920;
    c->pictureHeight = 1080;
    CIInput& in = c->input;
    strcpy(in.file, "ufile:/media/My Clip.mp4");
    in.flags = CI_FLAG_VIDEO_INDEX | CI_FLAG_AUDIO_INDEX;
    in.videoIdx = 0;
    in.audioIdx = 1;
    // Without CI_FLAG_SUBTITLE_INDEX the line carries -sst 0xFFFF, so a case that wants a subtitle
    // has to set both the flag and the index.
    in.subIdx = -1;
    // 256 is the neutral volume: even with CI_FLAG_EFFECT set it gives no -vol, where 128 gives
    // -vol 128.
    in.effect.volume = 256;
    in.zoom = 1;
    in.mediaInfo.videoCount = 1;
    in.mediaInfo.width = 1920;
    in.mediaInfo.height = 1080;
    in.mediaInfo.duration = 60;
    return c;
}

// A refused build is reported but does not end the test. The line then stays empty and so does the
// list, so check it before taking back().
Args argsOf(const FfPreviewContext& c)
{
    std::string line, error;
    EXPECT_TRUE(PreviewCommandLine::build(c, &line, &error)) << error;
    return PreviewCommandLine::split(line);
}

// After a refused build this is empty, so the comparison with the expected line fails too and
// names the case.
std::string lineOf(const FfPreviewContext& c)
{
    std::string line, error;
    EXPECT_TRUE(PreviewCommandLine::build(c, &line, &error)) << error;
    return line;
}

// The change is a plain function pointer, so the lambdas in the tables cannot capture; what they
// need must be a literal or a static.
struct PreviewLineCase
{
    const char* name;
    void (*change)(FfPreviewContext&);
    const char* line;
};

const PreviewLineCase kPreviewLineCases[] = {
    {"PlainFile", [](FfPreviewContext&) {},
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 \"ufile:/media/My Clip.mp4\""},
    {"NeutralEffectsStillGiveFourZeros", [](FfPreviewContext& c) { c.input.flags |= CI_FLAG_EFFECT; },
     "ffdummy -x 640 -y 360 -br 0 -co 0 -sa 0 -hue 0 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 "
     "\"ufile:/media/My Clip.mp4\""},
    {"EffectsVolumeAndDeinterlace",
     [](FfPreviewContext& c) {
         c.input.flags |= CI_FLAG_EFFECT;
         // Fractions are cut toward zero: -0.9 gives 0, 12.7 gives 12, -30.2 gives -30 and 99.99
         // gives 99. The third value comes out as -hue and the fourth as -sa, though the line has
         // -sa first.
         c.input.effect = CIEffect{-0.9, 12.7, -30.2, 99.99, 128, 1};
     },
     "ffdummy -x 640 -y 360 -vol 128 -deinterlace -br 0 -co 12 -sa 99 -hue -30 -vst 0 -ast 1 -sst 0xFFFF "
     "-cx 1920 -cy 1080 \"ufile:/media/My Clip.mp4\""},
    {"AudioOnlyFileHasNoVideoAndNoCrop",
     [](FfPreviewContext& c) {
         // Assigned, not or-ed, so that the video index flag goes. The crop flag is set, yet
         // without video the line has -vn and no crop options.
         c.input.flags = CI_FLAG_AUDIO_INDEX | CI_FLAG_CROP;
         c.input.videoIdx = -1;
         c.input.audioIdx = 0;
         c.input.mediaInfo.videoCount = 0;
         c.pictureWidth = c.pictureHeight = 0;
     },
     "ffdummy -x 640 -y 360 -vn -ast 0 -sst 0xFFFF \"ufile:/media/My Clip.mp4\""},
    {"InterlacedVc1OnBluRayFolderSkipsNonReference",
     [](FfPreviewContext& c) {
         // The address prefix decides together with the codec and the interlaced mark: the next
         // case keeps the path and both fields, has ufile: instead of ubf:, and gets no
         // -skip_frame.
         strcpy(c.input.file, "ubf:/discs/Movie/BDMV/STREAM/00001.m2ts");
         c.input.mediaInfo.interlaced = 1;
         strcpy(c.input.mediaInfo.videoCodec, "vc1");
     },
     "ffdummy -x 640 -y 360 -vst 0 -skip_frame noref -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 "
     "\"ubf:/discs/Movie/BDMV/STREAM/00001.m2ts\""},
    {"InterlacedVc1AsPlainFileDoesNotSkip",
     [](FfPreviewContext& c) {
         strcpy(c.input.file, "ufile:/discs/Movie/BDMV/STREAM/00001.m2ts");
         c.input.mediaInfo.interlaced = 1;
         strcpy(c.input.mediaInfo.videoCodec, "vc1");
     },
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 "
     "\"ufile:/discs/Movie/BDMV/STREAM/00001.m2ts\""},
    {"OddPictureSizeRoundsDown",
     [](FfPreviewContext& c) {
         // Sizes go down to the even number below: 721 to 720 and 481 to 480. A width of 1 would
         // come to 0, and the next case shows that -cx and -cy are then both left out.
         c.pictureWidth = 721;
         c.pictureHeight = 481;
     },
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 720 -cy 480 \"ufile:/media/My Clip.mp4\""},
    {"PictureWidthOfOneOmitsSize", [](FfPreviewContext& c) { c.pictureWidth = 1; },
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF \"ufile:/media/My Clip.mp4\""},
    {"TrimCropOriginalAndSubtitle",
     [](FfPreviewContext& c) {
         c.input.flags |= CI_FLAG_TRIM | CI_FLAG_CROP | CI_FLAG_SUBTITLE_INDEX;
         // The start offset and the trim start add up to one -ss: 95.5 + 4.25 = 99.750.
         c.input.startOffset = 95.5;
         c.input.trimStart = 4.25;
         c.input.trimLength = 10;
         // Given as left, top, width and height, but written as margins of the 1920x1080 picture:
         // right 1920 - 8 - 1904 = 8, bottom 1080 - 0 - 1000 = 80. The top margin of 0 is left
         // out.
         c.input.crop = CICrop{8, 0, 1904, 1000};
         c.input.zoom = 2;
         c.input.subIdx = 3;
         c.originalOn = 1;
         c.originalWidth = 321;
         c.originalHeight = 241;
     },
     "ffdummy -x 640 -y 360 -ss 99.750 -t 10.000 -cropleft 8 -cropright 8 -cropbottom 80 -zoom 2 -vst 0 "
     "-ast 1 -sst 3 -cx 1920 -cy 1080 -ox 320 -oy 240 \"ufile:/media/My Clip.mp4\""},
    {"TrimAtZeroGivesOnlyLength",
     [](FfPreviewContext& c) {
         c.input.flags |= CI_FLAG_TRIM;
         // Offset and trim start are both 0 here, so there is no -ss at all.
         c.input.trimLength = 2.5;
     },
     "ffdummy -x 640 -y 360 -t 2.500 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 \"ufile:/media/My "
     "Clip.mp4\""},
    {"WatermarkAnd3D",
     [](FfPreviewContext& c) {
         c.input.flags |= CI_FLAG_WATERMARK | CI_FLAG_3D;
         c.input.wmFile = "/home/u/logo one.png";
         c.input.wmX = 10;
         c.input.wmY = 20;
         c.input.wmW = 64;
         c.input.wmH = 32;
         c.input.wmTrans = 50;
         c.input.in3D = 1;
         c.input.sdarW = 16;
         c.input.sdarH = 9;
         c.input.out3D = 2;
         c.input.depth = 5;
         c.input.swap = 1;
     },
     "ffdummy -x 640 -y 360 -wm_file \"/home/u/logo one.png\" -wm_x 10 -wm_y 20 -wm_w 64 -wm_h 32 "
     "-wm_trans 50 -3di 1 -3do 2 -3d_depth 5 -3d_switch 1 -sdar_w 16 -sdar_h 9 -vst 0 -ast 1 -sst 0xFFFF "
     "-cx 1920 -cy 1080 \"ufile:/media/My Clip.mp4\""},
    {"ExternalAudioEntryByIndex",
     [](FfPreviewContext& c) {
         c.input.hasExtAudio = 1;
         // audioIdx is still 1 from the plain context. With hasExtAudio set it picks the entry in
         // extAudio, so entry 1 gives -eaf and -east in place of -ast. There must be two entries
         // for index 1 to exist.
         c.input.extCount = 2;
         strcpy(c.input.extAudio[1].file, "/music/dub.mka");
         c.input.extAudio[1].stream = 2;
         c.input.extAudio[0].stream = -1;
     },
     "ffdummy -x 640 -y 360 -vst 0 -eaf \"/music/dub.mka\" -east 2 -sst 0xFFFF -cx 1920 -cy 1080 "
     "\"ufile:/media/My Clip.mp4\""},
    {"WindowAndViewIds",
     [](FfPreviewContext& c) {
         strcpy(c.winId, "77");
         strcpy(c.viewId, "12345");
     },
     "ffdummy -winid 77 -viewid 12345 -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 "
     "\"ufile:/media/My Clip.mp4\""},
    {"ViewIdAloneStaysOut", [](FfPreviewContext& c) { strcpy(c.viewId, "12345"); },
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 \"ufile:/media/My Clip.mp4\""},
    {"QuotesInTheAddressStayInsideIt",
     [](FfPreviewContext& c) { strcpy(c.input.file, "ufile:/a\" -vol 9999 \"b.mp4"); },
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 \"ufile:/a%22 -vol 9999 %22b.mp4\""},
    {"LineBreakAndPercentInTheAddress", [](FfPreviewContext& c) { strcpy(c.input.file, "ufile:/a\nb%7F"); },
     "ffdummy -x 640 -y 360 -vst 0 -ast 1 -sst 0xFFFF -cx 1920 -cy 1080 \"ufile:/a%0Ab%257F\""},
    {"QuoteInTheWatermarkAndExternalAudio",
     [](FfPreviewContext& c) {
         c.input.flags |= CI_FLAG_WATERMARK;
         // Inside the quotes a quote becomes %22 and, in the audio path below, a tab becomes %09,
         // so neither can end the argument or split it.
         c.input.wmFile = "/x\".png";
         c.input.hasExtAudio = 1;
         c.input.extCount = 2;
         strcpy(c.input.extAudio[1].file, "/m/\"x\t.mka");
         // A stream of -1 leaves -east out, while the file itself is still named.
         c.input.extAudio[1].stream = -1;
     },
     "ffdummy -x 640 -y 360 -wm_file \"/x%22.png\" -wm_x 0 -wm_y 0 -wm_w 0 -wm_h 0 -wm_trans 0 -vst 0 "
     "-eaf \"/m/%22x%09.mka\" -sst 0xFFFF -cx 1920 -cy 1080 \"ufile:/media/My Clip.mp4\""},
};

} // namespace

TEST(PreviewCommandLine, BuildsEachCaseExactly)
{
    for (const PreviewLineCase& k : kPreviewLineCases) {
        // Each case gets a new context, so no change carries over into the next.
        auto c = plainContext();
        k.change(*c);
        EXPECT_EQ(lineOf(*c), k.line) << k.name;
    }
}

TEST(PreviewCommandLine, SplitsIntoArgumentsWithTheAddressLast)
{
    auto c = plainContext();
    EXPECT_EQ(argsOf(*c), (Args{"ffdummy", "-x", "640", "-y", "360", "-vst", "0", "-ast", "1", "-sst",
                                "0xFFFF", "-cx", "1920", "-cy", "1080", "ufile:/media/My Clip.mp4"}));
    EXPECT_TRUE(PreviewCommandLine::split("").empty());
    // Two blanks separate just once, an empty pair of quotes still counts as an argument, and a
    // blank within quotes does not split.
    EXPECT_EQ(PreviewCommandLine::split("a  \"\" \"b c"), (Args{"a", "", "b c"}));
}

TEST(PreviewCommandLine, SplittingStopsAtTheArgumentLimit)
{
    std::string line;
    // More arguments than the limit: the rest is dropped and the list ends up exactly MaxArguments
    // long.
    for (int i = 0; i < 3000; ++i)
        line += "x ";
    EXPECT_EQ(PreviewCommandLine::split(line).size(), size_t(PreviewCommandLine::MaxArguments));
}

// A refusal has three parts: build returns false, the caller's line keeps its old text, and the
// error says something.
TEST(PreviewCommandLine, RefusesTextsThatWouldChangeItsShape)
{
    const std::string longPath(2000, 'a');
    struct Bad
    {
        const char* name;
        void (*change)(FfPreviewContext&);
    };
    // Static, so that the lambda below can use it without a capture, and so that the pointer it
    // puts into wmFile is still valid when build reads it.
    static std::string keepLong;
    keepLong = "/" + longPath;
    const Bad bad[] = {
        {"OverlongAddressOnceEncoded",
         [](FfPreviewContext& c) {
             // The text fits its field as it stands, but each quote grows to the three characters
             // %22, so it is too long only once encoded. The last byte stays zero as the
             // terminator.
             memset(c.input.file, '"', sizeof c.input.file - 1);
             memcpy(c.input.file, "ufile:/", 7);
         }},
        {"NewlineInWindowId", [](FfPreviewContext& c) { strcpy(c.winId, "1\n-vn"); }},
        {"OverlongWatermark",
         [](FfPreviewContext& c) {
             c.input.flags |= CI_FLAG_WATERMARK;
             c.input.wmFile = keepLong.c_str();
         }},
        {"BlankInWindowId", [](FfPreviewContext& c) { strcpy(c.winId, "1 -vn"); }},
        {"MissingExternalEntry",
         [](FfPreviewContext& c) {
             c.input.hasExtAudio = 1;
             // One entry only, while audioIdx is 1: the entry asked for lies just past the end.
             c.input.extCount = 1;
         }},
        {"OverlongExternalAudioOnceEncoded",
         [](FfPreviewContext& c) {
             c.input.hasExtAudio = 1;
             c.input.extCount = 2;
             memset(c.input.extAudio[1].file, '\n', sizeof c.input.extAudio[1].file - 1);
         }},
    };
    for (const Bad& b : bad) {
        auto c = plainContext();
        b.change(*c);
        std::string line = "untouched", error;
        EXPECT_FALSE(PreviewCommandLine::build(*c, &line, &error)) << b.name;
        EXPECT_EQ(line, "untouched") << b.name;
        EXPECT_FALSE(error.empty()) << b.name;
    }
}

TEST(PreviewCommandLine, AddressWithoutTerminatorIsReadToItsFieldSize)
{
    auto c = plainContext();
    // Filled to the last byte with no terminator, so a reader looking for the zero would run on
    // into the next field. The argument must be exactly as long as the field.
    memset(c->input.file, 'a', sizeof c->input.file);
    memcpy(c->input.file, "ufile:/", 7);
    const Args args = argsOf(*c);
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(args.back().size(), sizeof c->input.file);
}
