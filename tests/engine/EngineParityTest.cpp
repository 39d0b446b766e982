/*
 * Runs one input record through the preview engine and through the converter and compares the
 * frames that both give at 1 s. The suite's setup builds the source clips, watermark pictures and
 * a DVD stream once in a shared folder, and a table of cases names the source, the edit to the
 * record and the expected size. The preview hands its frame to a sink, while the converter writes
 * an ffv1 file that is decoded back to the same BGR layout. Setup must come before the edits,
 * because some of them read paths and a stream index that it leaves in globals.
 */
#include "ConversionFixtures.h"
#include "DecodedPictures.h"
#include "DvdFixture.h"
#include "EngineModules.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

using namespace ConversionFixtures;

// The preview must show what the conversion writes: for one input record,
// the frame that the preview draws at 1 s and the frame that a lossless
// conversion writes at 1 s agree.
namespace {

const int kOutputWidth = 320;
const int kOutputHeight = 240;

// Watermark pictures; a record borrows its path.
QByteArray g_markPath;
// Filled in SetUpTestSuite and read when a case's edit runs. It must not change while a record
// still points into its bytes.
QByteArray g_textPath;
// The subpicture stream of "subpicture.mpg".
int g_subpictureIndex = -1;

// A frame as blue, green, red bytes without row padding, so a complete one holds width * height *
// 3 bytes and an empty vector means that no frame has arrived.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bgr; // tight rows
};

// Catches the one preview frame that the test compares. The lock and the condition variable let
// the engine deliver it from another thread than the one blocked in waitPicture.
class RenderSink final : public FfPreviewEvent
{
public:
    void OutputPicture(unsigned char*, int, int, double) override {}
    void OutputOriginal(unsigned char*, int, int, double) override {}
    void OutputRender(unsigned char* data, int w, int h, double t) override
    {
        std::lock_guard<std::mutex> l(m_lock);
        // Only the frame of the seek counts, not the first one.
        if (std::abs(t - 1.0) > 0.01)
            return;
        // The incoming rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes but lie 16
        // apart. Copying row by row drops the padding, which the comparison would otherwise count
        // as pixels.
        const int stride = (w * 3 + 3) & ~3;
        m_picture.width = w;
        m_picture.height = h;
        m_picture.bgr.resize(size_t(w) * h * 3);
        for (int y = 0; y < h; ++y)
            memcpy(&m_picture.bgr[size_t(y) * w * 3], data + size_t(y) * stride, size_t(w) * 3);
        m_cv.notify_all();
    }
    void OutputLog(char*) override {}
    void OutputAudioInfo(int, int, int) override {}
    void OutputAudioSamples(unsigned char*, int) override {}
    void SeekDone(void*) override {}

    bool waitPicture(Picture* out)
    {
        std::unique_lock<std::mutex> l(m_lock);
        // The predicate also covers a frame that came before the wait began, whose notification
        // would otherwise be missed. After 20 s without a frame the result is false and *out stays
        // as it was.
        if (!m_cv.wait_for(l, std::chrono::seconds(20), [this] { return !m_picture.bgr.empty(); }))
            return false;
        *out = m_picture;
        return true;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_cv;
    Picture m_picture;
};

// One row of the test table. The edit is applied to a fresh record, and fields left out of a row
// keep the defaults given here.
struct Case
{
    const char* name;
    std::function<void(CIInput&)> edit;
    // Compared with the mean difference on the 0 to 255 scale. That mean cannot be negative, so a
    // value of -1 switches the check off.
    double least = 1.0; // how much the setting changes the picture at the least
    const char* source = "clip.mkv";
    int width = kOutputWidth; // of the output
    int height = kOutputHeight;
    int bars = 0; // rows of letterbox above and below the picture, black whatever the effects
};

// GoogleTest finds this overload by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class EngineParity : public testing::TestWithParam<Case>
{
protected:
    // Runs once before the first case, so the cases share these files and must not change them.
    // The clips go through ffv1, which is lossless, so that storing them adds no error of its own.
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("parity");
        MediaFixtures::Clip clip;
        clip.audio = false;
        clip.vcodec = "ffv1";
        clip.extra = QStringList{"-vf", "format=yuv420p"};
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/clip.mkv", clip));
        // The same clip description is used again: no audio, codec and pixel format carry over
        // from above, and just the size changes.
        clip.width = 640;
        clip.height = 480;
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/large.mkv", clip));
        // A picture with colours and one with transparency of its own.
        // Two fields of moving pictures in each frame, for the deinterlacer.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240:r=50:d=2", "-vf",
                                           "tinterlace=mode=merge,format=yuv420p", "-c:v", "ffv1",
                                           s_dir + "/combed.mkv"}));
        // Coded 320x240, shown 240x320, as a phone writes an upright clip.
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc2=s=320x240:d=2", "-c:v", "mpeg4",
                                           "-q:v", "1", s_dir + "/flat.mp4"}));
        // Copying the stream leaves the coded pixels alone and adds nothing but the rotation mark,
        // so an engine that ignores the mark would show the picture lying on its side.
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-i", s_dir + "/flat.mp4", "-c", "copy", "-metadata:s:v:0", "rotate=90", s_dir + "/phone.mp4"}));
        // A DVD program stream whose subpicture shows from 0.2 s to 1.8 s.
        // The program draws a subpicture only from where its packet sits in
        // the file, which spumux puts up to half a second late, so the
        // compared frame lies well inside.
        MediaFixtures::Clip dvd;
        dvd.audio = false;
        dvd.vcodec = "mpeg2video";
        dvd.extra = QStringList{"-b:v", "4000k", "-g", "5", "-f", "vob"};
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/plain.mpg", dvd));
        ASSERT_TRUE(
            DvdFixture::addSubpicture(s_dir, s_dir + "/plain.mpg", s_dir + "/subpicture.mpg", 0.2, 1.8));
        const QJsonArray streams = MediaFixtures::probe(s_dir + "/subpicture.mpg")["streams"].toArray();
        // The index is looked up because it depends on how the streams were muxed. It stays -1 if
        // no subpicture stream turns up, which the assertion below catches before a case can use
        // it.
        for (const QJsonValue& stream : streams) {
            if (stream["codec_name"].toString() == "dvd_subtitle")
                g_subpictureIndex = stream["index"].toInt();
        }
        ASSERT_GE(g_subpictureIndex, 0);
        g_markPath = (s_dir + "/mark.png").toUtf8();
        g_textPath = (s_dir + "/text.png").toUtf8();
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "testsrc2=s=64x48", "-frames:v", "1", s_dir + "/mark.png"}));
        ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "color=c=yellow@0.5:s=96x24,format=rgba",
                                           "-frames:v", "1", s_dir + "/text.png"}));
    }

    // Gives a new record for the current case's source on each call, so editing one leaves the
    // other untouched. It reads GetParam and so works only inside a running test. The audio bit is
    // cleared because the sources carry no sound.
    static std::unique_ptr<CIInput> record()
    {
        auto in = fileInput(s_dir + "/" + GetParam().source, 2.0, false);
        in->flags = CI_FLAGS_PROBED & ~CI_FLAG_AUDIO_INDEX;
        in->mediaInfo.videoCount = 1;
        return in;
    }

    // Output mode 1 puts two full pictures side by side and doubles the width: 320x240 becomes
    // 640x240. Mode 3 stacks them and gives 320x480, see frameHeight. Other modes, such as 4, keep
    // the plain size.
    static int frameWidth(const CIInput& in)
    {
        return (in.flags & CI_FLAG_3D) && in.out3D == 1 ? 2 * GetParam().width : GetParam().width;
    }
    static int frameHeight(const CIInput& in)
    {
        return (in.flags & CI_FLAG_3D) && in.out3D == 3 ? 2 * GetParam().height : GetParam().height;
    }

    // The engine calls form a chain that ends at the first failure, and Stop follows in either
    // case. The sink is declared first so that it is destroyed after the preview that calls it,
    // and the cookie stays alive until Stop has returned.
    static bool preview(const CIInput& in, Picture* out)
    {
        RenderSink sink;
        auto p = EngineModules::newPreview();
        if (!p)
            return false;
        auto c = EngineModules::previewContext(&sink, in.file, frameWidth(in), frameHeight(in));
        c->input = in;
        int cookie = 0;
        const bool ok = p->Init(c.get()) && p->PauseAfterPlay() && p->SeekPosWithCookie(1.0, &cookie) &&
                        sink.waitPicture(out);
        p->Stop();
        return ok;
    }

    // Writes the case to a lossless file and reads the frame at 1 s back. The output is given the
    // plain size even for doubled 3D modes; the converter has to enlarge the frame itself, and the
    // byte count at the end checks that it did.
    static bool convert(const CIInput& in, const QString& name, Picture* out)
    {
        const QString file = s_dir + "/" + name + ".mkv";
        COOutput o = mp4Output(file, "ffv1", GetParam().width, GetParam().height, 0, 0);
        std::strcpy(o.format, "matroska");
        o.outputControl = CO_VIDEO_ONLY;
        CI_Context ctx{};
        std::strcpy(ctx.presetFolder, (s_dir + "/").toUtf8().constData());
        auto conv = EngineModules::newConverter();
        // The order is fixed: Init, AddTask, Start, then wait for the end. AddTask takes a pointer
        // to a non-const record, hence the cast.
        if (!conv || !conv->Init(&ctx) || !conv->AddTask(&o, const_cast<CIInput*>(&in)) || !conv->Start() ||
            EngineModules::runToEnd(conv.get()) != FF_PROGRESS_DONE)
            return false;
        DecodedPictures::Request at1s;
        at1s.pixFmt = "bgr24";
        at1s.from = 1;
        const QByteArray bytes = DecodedPictures::first(file, at1s);
        out->width = frameWidth(in);
        out->height = frameHeight(in);
        out->bgr.assign(bytes.begin(), bytes.end());
        // No decoded frame, or one of another size, fails here. This also lets difference index
        // both pictures with the same counter.
        return out->bgr.size() == size_t(out->width) * out->height * 3;
    }

    // Mean absolute difference per channel, the largest of the three.
    static double difference(const Picture& a, const Picture& b)
    {
        // Rows have no padding, so i % 3 gives the channel. Taking the largest mean keeps an error
        // in one channel from being diluted by the other two: blue off by 6 in one of two pixels
        // gives 3, not 1. Both pictures must have the same size.
        double sum[3] = {0, 0, 0};
        for (size_t i = 0; i < a.bgr.size(); ++i)
            sum[i % 3] += std::abs(int(a.bgr[i]) - int(b.bgr[i]));
        const double n = a.bgr.size() / 3.0;
        return std::max({sum[0] / n, sum[1] / n, sum[2] / n});
    }

    // The brightest channel value in rows [first, last).
    static int brightest(const Picture& p, int first, int last)
    {
        int most = 0;
        for (size_t i = size_t(first) * p.width * 3; i < size_t(last) * p.width * 3 && i < p.bgr.size(); ++i)
            most = std::max(most, int(p.bgr[i]));
        return most;
    }

    // For a look at a failure: a PPM picture.
    static void save(const Picture& p, const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(QByteArray("P6\n") + QByteArray::number(p.width) + " " + QByteArray::number(p.height) +
                "\n255\n");
        for (size_t i = 0; i + 2 < p.bgr.size(); i += 3) {
            // PPM wants red first, while the picture is stored blue first.
            const char rgb[3] = {char(p.bgr[i + 2]), char(p.bgr[i + 1]), char(p.bgr[i])};
            f.write(rgb, 3);
        }
    }

    static QString s_dir;
};

QString EngineParity::s_dir;

TEST_P(EngineParity, PreviewShowsWhatTheConversionWrites)
{
    // Stays unedited and is previewed at the end as the picture without the setting.
    auto plain = record();
    auto in = record();
    GetParam().edit(*in);

    Picture shown, written, untouched;
    ASSERT_TRUE(preview(*in, &shown));
    ASSERT_TRUE(convert(*in, GetParam().name, &written));
    ASSERT_EQ(shown.width, written.width);
    ASSERT_EQ(shown.height, written.height);
    const double apart = difference(shown, written);
    EXPECT_LT(apart, 3.0);
    // The limit repeats the one in the expectation above, so the two must change together.
    if (apart >= 3.0) {
        save(shown, s_dir + "/" + GetParam().name + "-shown.ppm");
        save(written, s_dir + "/" + GetParam().name + "-written.ppm");
        ADD_FAILURE() << "pictures kept in " << s_dir.toStdString();
    }

    // Both engines could agree on grey bars; they must be black. The rows
    // next to the picture may take some of its colour from chroma subsampling.
    if (const int bars = GetParam().bars) {
        // With 60 bars in 480 rows, rows 0 to 57 and 422 to 479 must be black, and rows 62 to 417
        // must hold something bright. The last check keeps a wholly black frame from passing.
        for (const Picture* p : {&shown, &written}) {
            EXPECT_LE(brightest(*p, 0, bars - 2), 3) << (p == &shown ? "preview" : "conversion");
            EXPECT_LE(brightest(*p, p->height - bars + 2, p->height), 3)
                << (p == &shown ? "preview" : "conversion");
            EXPECT_GT(brightest(*p, bars + 2, p->height - bars - 2), 200)
                << (p == &shown ? "preview" : "conversion");
        }
    }

    // The setting must change the picture, or the agreement proves nothing.
    ASSERT_TRUE(preview(*plain, &untouched));
    // Doubled 3D outputs differ in size from the untouched frame, so they cannot be compared pixel
    // by pixel and the check is left out for them.
    if (untouched.width == written.width && untouched.height == written.height) {
        EXPECT_GT(difference(untouched, written), GetParam().least);
    }
}

enum class Effect
{
    Brightness,
    Contrast,
    Saturation,
    Hue
};

// The record is packed: its fields are set by name, never through a pointer.
void effect(CIInput& in, Effect which, double value)
{
    in.flags |= CI_FLAG_EFFECT;
    // A pointer or reference to a field of a packed struct may be misaligned, so each case assigns
    // to its field directly.
    switch (which) {
    case Effect::Brightness:
        in.effect.brightness = value;
        break;
    case Effect::Contrast:
        in.effect.contrast = value;
        break;
    case Effect::Saturation:
        in.effect.saturation = value;
        break;
    case Effect::Hue:
        in.effect.hue = value;
        break;
    }
}

void crop(CIInput& in, int zoom)
{
    in.flags |= CI_FLAG_CROP;
    // Left, top, width and height. The 200x180 piece has a shape of 10:9 and the output 4:3, so
    // the zoom modes have a mismatch to resolve.
    in.crop = {48, 16, 200, 180};
    in.zoom = zoom;
}

void threeD(CIInput& in, int from, int to)
{
    in.flags |= CI_FLAG_3D;
    in.in3D = from;
    in.out3D = to;
    in.depth = 10;
}

// The name also becomes the test's name and part of the output file names, so it must be unique.
// Values that the setup produces are read inside the lambdas, because this table is built before
// the setup runs.
const Case kCases[] = {
    {"brightness_up", [](CIInput& in) { effect(in, Effect::Brightness, 100); }},
    {"brightness_down", [](CIInput& in) { effect(in, Effect::Brightness, -100); }},
    {"contrast_up", [](CIInput& in) { effect(in, Effect::Contrast, 100); }},
    {"contrast_down", [](CIInput& in) { effect(in, Effect::Contrast, -100); }},
    {"saturation_up", [](CIInput& in) { effect(in, Effect::Saturation, 100); }},
    {"saturation_down", [](CIInput& in) { effect(in, Effect::Saturation, -100); }},
    {"hue_up", [](CIInput& in) { effect(in, Effect::Hue, 100); }},
    {"hue_down", [](CIInput& in) { effect(in, Effect::Hue, -100); }},
    {"brightness_over_letterbox",
     [](CIInput& in) {
         in.mediaInfo.width = 640;
         in.mediaInfo.height = 480;
         crop(in, 1);
         // Replaces the rectangle that crop has just set. A 640x360 piece in a 640x480 output
         // leaves 120 rows, 60 above and 60 below, which is the bar height given at the end of
         // this entry.
         in.crop = {0, 60, 640, 360};
         effect(in, Effect::Brightness, 30);
     },
     1.0, "large.mkv", 640, 480, 60},
    {"deinterlace",
     [](CIInput& in) {
         in.flags |= CI_FLAG_EFFECT;
         // The merge filter weaves two successive pictures into one frame, so moving parts of this
         // source show comb lines that deinterlacing changes.
         in.effect.deinterlace = 1;
     },
     1.0, "combed.mkv"},
    {"crop_full", [](CIInput& in) { crop(in, 0); }},
    {"crop_letterbox", [](CIInput& in) { crop(in, 1); }},
    {"crop_16_9", [](CIInput& in) { crop(in, 2); }},
    {"crop_4_3", [](CIInput& in) { crop(in, 3); }},
    {"crop_pan_scan", [](CIInput& in) { crop(in, 4); }},
    {"crop_medium", [](CIInput& in) { crop(in, 5); }},
    {"flat_to_side_by_side", [](CIInput& in) { threeD(in, 0, 1); }},
    {"flat_to_top_bottom_half", [](CIInput& in) { threeD(in, 0, 4); }},
    {"flat_to_anaglyph_grey", [](CIInput& in) { threeD(in, 0, 10); }},
    {"flat_to_anaglyph_amber", [](CIInput& in) { threeD(in, 0, 19); }},
    {"side_by_side_to_side_by_side", [](CIInput& in) { threeD(in, 1, 1); }},
    {"side_by_side_to_top_bottom_half", [](CIInput& in) { threeD(in, 1, 4); }},
    {"side_by_side_to_anaglyph", [](CIInput& in) { threeD(in, 1, 10); }},
    {"side_by_side_to_anaglyph_amber", [](CIInput& in) { threeD(in, 1, 19); }},
    {"half_side_by_side_to_side_by_side", [](CIInput& in) { threeD(in, 2, 1); }},
    {"half_side_by_side_to_top_bottom_half", [](CIInput& in) { threeD(in, 2, 4); }},
    {"half_side_by_side_to_anaglyph", [](CIInput& in) { threeD(in, 2, 10); }},
    {"half_side_by_side_to_anaglyph_amber",
     [](CIInput& in) {
         threeD(in, 2, 19);
         // The one entry that sets swap, so the exchange of the two views is compared here.
         in.swap = 1;
     }},
    {"top_bottom_to_side_by_side", [](CIInput& in) { threeD(in, 3, 1); }},
    {"top_bottom_to_top_bottom_half", [](CIInput& in) { threeD(in, 3, 4); }},
    {"top_bottom_to_anaglyph", [](CIInput& in) { threeD(in, 3, 10); }},
    {"top_bottom_to_anaglyph_amber", [](CIInput& in) { threeD(in, 3, 19); }},
    {"top_bottom_full_output", [](CIInput& in) { threeD(in, 0, 3); }},
    {"watermark_picture",
     [](CIInput& in) {
         in.flags |= CI_FLAG_WATERMARK;
         in.wmFile = g_markPath.constData();
         in.wmX = 200;
         in.wmY = 20;
         // The 64x48 picture is enlarged by 1.5 in both directions and ends at column 296 and row
         // 92, inside the 320x240 frame.
         in.wmW = 96;
         in.wmH = 72;
         in.wmTrans = 20;
     }},
    {"watermark_text",
     [](CIInput& in) {
         in.flags |= CI_FLAG_WATERMARK;
         in.wmFile = g_textPath.constData();
         in.wmX = 16;
         in.wmY = 190;
         in.wmW = 192;
         in.wmH = 48;
         // The picture is half transparent already, so its own alpha is tested without a further
         // setting on top.
         in.wmTrans = 0;
     }},
    {"picture_subtitle",
     [](CIInput& in) {
         in.flags |= CI_FLAG_SUBTITLE_INDEX;
         in.subIdx = g_subpictureIndex;
     },
     1.0, "subpicture.mpg"},
    {"upright_phone_clip",
     [](CIInput& in) {
         // The size as shown, not as coded: the rotation turns 320x240 into 240x320. The rectangle
         // covers that whole upright picture.
         in.mediaInfo.width = 240;
         in.mediaInfo.height = 320;
         in.crop = {0, 0, 240, 320};
     },
     -1.0, // the source itself is the setting
     "phone.mp4"},
};

// The generator names each test after its case. GoogleTest accepts only letters, digits and
// underscores there and refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Settings, EngineParity, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
