#include "ConversionFixtures.h"
#include "DecodedPictures.h"
#include "DvdFixture.h"
#include "EngineModules.h"
#include "FrameTime.h"
#include "I_FfConverter.h"
#include "KeyFrameSources.h"
#include "MediaFixtures.h"
#include "NumberedSources.h"
#include "TestEnv.h"
#include "ffxinput.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>

using namespace KeyFrameSources;
namespace Numbered = NumberedSources;

namespace {

// The first pictures of a conversion's output, as rgb24, each decoded
// picture once: the outputs' pictures are evenly spaced from their start, so
// the program's default constant rate would give the same.
std::vector<QByteArray> firstPictures(const QString& path, int count)
{
    DecodedPictures::Request first;
    first.width = kWidth;
    first.height = kHeight;
    first.count = count;
    DecodedPictures::Pictures got;
    DecodedPictures::read(path, first, &got);
    return got.pictures;
}

int streamOf(const QString& path, const char* type)
{
    const QJsonObject s = MediaFixtures::firstStream(path, type);
    return s.isEmpty() ? -1 : s.value("index").toInt();
}

// Runs the task `add` gives the conversion module to its end; false, and a
// failure added, where it does not end done.
template <typename Add> EngineModules::ConverterPtr started(Add add)
{
    EngineModules::ConverterPtr conv = EngineModules::newConverter();
    CI_Context ctx{};
    const QString presets = TestEnv::newDir("trim-start-presets");
    strcpy(ctx.presetFolder, presets.toUtf8().constData());
    if (!conv || !conv->Init(&ctx) || !add(conv.get()) || !conv->Start()) {
        ADD_FAILURE() << "the conversion does not start";
        return nullptr;
    }
    return conv;
}

template <typename Add> bool runsToEnd(Add add)
{
    const EngineModules::ConverterPtr conv = started(add);
    if (!conv)
        return false;
    const int state = EngineModules::runToEnd(conv.get());
    if (state != FF_PROGRESS_DONE) {
        ADD_FAILURE() << "the conversion ended in state " << state;
        return false;
    }
    return true;
}

// Converts the part from `start` on through the conversion module; the
// output's first pictures.
// Converts the part of a source of that length and size through the
// conversion module, the whole source for a length of 0; false, and a failure added, where it does not end
// done.
bool trimmed(const QByteArray& address, double seconds, int width, int height, int video, int audio,
             double start, double length, const QString& out)
{
    auto in = ConversionFixtures::input(address, seconds, width, height, video, audio);
    if (length > 0) {
        in->flags |= CI_FLAG_TRIM;
        in->trimStart = start;
        in->trimLength = length;
    }
    const COOutput o = ConversionFixtures::mp4Output(out, "mpeg4", width, height, 4000000, 96000);
    return runsToEnd([&](I_FfConverter* conv) { return conv->AddTask(&o, in.get()); });
}

// The bytes of a DVD title the engine feeds the program for a part of it:
// the program VC_FFMPEG names reads its pipe to the end, says how much it
// read ("fed N bytes") and fails. -1 where it does not say.
qint64 fedBytes(const QByteArray& address, double seconds, int video, int audio, double start, double length,
                const QString& out)
{
    auto in = ConversionFixtures::input(address, seconds, 352, 288, video, audio);
    in->flags |= CI_FLAG_TRIM;
    in->trimStart = start;
    in->trimLength = length;
    const COOutput o = ConversionFixtures::mp4Output(out, "mpeg4", 352, 288, 4000000, 96000);
    const EngineModules::ConverterPtr conv =
        started([&](I_FfConverter* c) { return c->AddTask(&o, in.get()); });
    if (!conv)
        return -1;
    EngineModules::runToEnd(conv.get());
    char text[4096] = {};
    conv->LastError(text, sizeof text);
    const QRegularExpressionMatch fed = QRegularExpression("fed (\\d+) bytes").match(QString::fromUtf8(text));
    if (!fed.hasMatch())
        ADD_FAILURE() << "the program does not say what it was fed: " << text;
    return fed.hasMatch() ? fed.captured(1).toLongLong() : -1;
}

std::vector<QByteArray> convertedFrom(const QByteArray& address, int video, int audio, double start,
                                      double length, const QString& out)
{
    if (!trimmed(address, kSeconds, kWidth, kHeight, video, audio, start, length, out))
        return {};
    EXPECT_NEAR(MediaFixtures::durationOf(out), length, 0.1);
    return firstPictures(out, 3);
}

// Converts the part from `start` on, and checks that each of the output's
// first pictures is the one a player shows of the source at its time.
void expectPlayersPictures(const QByteArray& address, int video, int audio, const Frames& frames,
                           double start, const QString& out)
{
    const std::vector<QByteArray> pictures = convertedFrom(address, video, audio, start, 0.5, out);
    ASSERT_EQ(pictures.size(), 3u);
    for (size_t k = 0; k < pictures.size(); ++k) {
        const int shown = shownAt(frames, start + k / 25.0);
        EXPECT_EQ(closest(frames, pictures[k], shown), shown) << "picture " << k << " of the output";
    }
}

// Parts of five frames, converted as one merge: the first picture of each
// part is its output frame 5k.
const int kPartFrames = 5;

// Times just before, at and just after the times of the frames, in whole
// milliseconds as a user gives them.
std::vector<double> aroundFrames(const Frames& frames, std::initializer_list<size_t> indexes)
{
    std::vector<double> times;
    for (size_t n : indexes) {
        const double boundary = std::round(frames.times.at(n) * 1000) / 1000;
        for (int ms : {-15, -5, -1, 0, 1, 5, 15})
            times.push_back(boundary + ms / 1000.0);
    }
    return times;
}

// The picture each part from one of the starts begins with, converted
// through the conversion module.
// Parts of kPartFrames frames from each of the starts of a source of that
// length and size, converted as one merge through the conversion module;
// false, and a failure added, where the conversion does not end done.
bool mergedParts(const QByteArray& address, double seconds, int width, int height, int video, int audio,
                 const std::vector<double>& starts, const QString& out)
{
    std::unique_ptr<CIInput[]> parts(new CIInput[starts.size()]);
    for (size_t k = 0; k < starts.size(); ++k) {
        const auto in = ConversionFixtures::input(address, seconds, width, height, video, audio);
        in->flags |= CI_FLAG_TRIM;
        in->trimStart = starts[k];
        in->trimLength = kPartFrames / 25.0;
        memcpy(&parts[k], in.get(), sizeof(CIInput));
    }
    const COOutput o = ConversionFixtures::mp4Output(out, "mpeg4", width, height, 4000000, 96000);
    return runsToEnd(
        [&](I_FfConverter* conv) { return conv->AddMergeTask(&o, int(starts.size()), parts.get()); });
}

std::vector<QByteArray> partsFrom(const QByteArray& address, int video, const std::vector<double>& starts,
                                  const QString& out)
{
    if (!mergedParts(address, kSeconds, kWidth, kHeight, video, -1, starts, out))
        return {};
    const std::vector<QByteArray> pictures = firstPictures(out, int(starts.size()) * kPartFrames);
    if (pictures.size() != starts.size() * kPartFrames) {
        ADD_FAILURE() << "the output has " << pictures.size() << " pictures";
        return {};
    }
    std::vector<QByteArray> firsts;
    for (size_t k = 0; k < starts.size(); ++k)
        firsts.push_back(pictures[k * kPartFrames]);
    return firsts;
}

// The preview module paused on a source, and the picture it shows after
// each seek, as rgb24.
class SeekSink final : public FfPreviewEvent
{
public:
    void OutputPicture(unsigned char*, int, int, double) override {}
    void OutputOriginal(unsigned char*, int, int, double) override {}
    void OutputRender(unsigned char* data, int w, int h, double) override
    {
        std::lock_guard<std::mutex> l(m_lock);
        if (!m_answered || w != kWidth || h != kHeight)
            return;
        const int stride = (w * 3 + 3) & ~3;
        m_picture.resize(w * h * 3);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* bgr = data + size_t(y) * stride + size_t(x) * 3;
                char* rgb = m_picture.data() + (y * w + x) * 3;
                rgb[0] = char(bgr[2]);
                rgb[1] = char(bgr[1]);
                rgb[2] = char(bgr[0]);
            }
        }
        m_answered = false;
        m_changed.notify_all();
    }
    void OutputLog(char*) override {}
    void OutputAudioInfo(int, int, int) override {}
    void OutputAudioSamples(unsigned char*, int) override {}
    void SeekDone(void* cookie) override
    {
        std::lock_guard<std::mutex> l(m_lock);
        m_answered = cookie == m_cookie;
    }

    // The picture shown after a seek to the time; empty when none comes.
    QByteArray pictureAt(I_FfPreview* preview, double seconds)
    {
        void* cookie = nullptr;
        {
            std::lock_guard<std::mutex> l(m_lock);
            m_cookie = cookie = reinterpret_cast<void*>(++m_seeks);
            m_answered = false;
            m_picture.clear();
        }
        if (!preview->SeekPosWithCookie(seconds, cookie))
            return QByteArray();
        std::unique_lock<std::mutex> l(m_lock);
        m_changed.wait_for(l, std::chrono::seconds(20), [this] { return !m_picture.isEmpty(); });
        return m_picture;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    quintptr m_seeks = 0;
    void* m_cookie = nullptr;
    bool m_answered = false;
    QByteArray m_picture;
};

// The preview module on a source's picture (and sound, where audio is 0 or
// more) of that size and length, paused after its start; its context lives
// as long as it does. Null where it does not start.
struct PausedPreview
{
    std::unique_ptr<FfPreviewContext> context;
    EngineModules::PreviewPtr preview;
};

PausedPreview pausedPreview(SeekSink* sink, const QByteArray& address, int video, int audio, int width,
                            int height, double seconds)
{
    PausedPreview p{EngineModules::previewContext(sink, address, kWidth, kHeight),
                    EngineModules::newPreview()};
    CIInput& in = p.context->input;
    in.videoIdx = video;
    if (audio >= 0)
        in.audioIdx = audio;
    in.flags = CI_FLAG_VIDEO_INDEX | (audio >= 0 ? CI_FLAG_AUDIO_INDEX : 0);
    in.mediaInfo.width = width;
    in.mediaInfo.height = height;
    in.mediaInfo.duration = seconds;
    if (!p.preview || !p.preview->Init(p.context.get()) || !p.preview->PauseAfterPlay())
        p.preview.reset();
    return p;
}

// The picture and sound streams of a DVD title, as the engine finds them;
// below 0 where it has none.
void titleStreams(const std::string& title, int* video, int* audio)
{
    AVFormatContext* ctx = nullptr;
    if (ffx_open_input(&ctx, title.c_str(), nullptr) != 0)
        return;
    avformat_find_stream_info(ctx, nullptr);
    *video = av_find_best_stream(ctx, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    *audio = av_find_best_stream(ctx, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    ffx_close_input(&ctx);
}

// A tone for the first tenth of each second, at a rate of %1 for %2 s.
const QString kTones = "aevalsrc='if(lt(mod(t,1),0.1),0.5*sin(2*PI*1000*t),0)':s=%1:d=%2";

// A DVD folder whose one title plays two clips of `seconds` each, numbered
// on across both as NumberedSources numbers its pictures, their sound from
// the filter `sound` (%1 its length): two cells, the second's times from 0
// again. Empty where it cannot be made.
QString twoCellDvd(const QString& dir, const double seconds[2], const QString& sound = "sine=d=%1")
{
    QStringList cells;
    int first = 0;
    for (int k = 0; k < 2; ++k) {
        const QString cell = dir + "/cell" + QString::number(k) + ".mpg";
        const QString picture =
            QString("color=s=352x288:r=25:d=%1,geq=lum='if(mod(floor((N+%2)/pow(2,floor(X*12/W))),2),235,16)'"
                    ":cb=128:cr=128")
                .arg(seconds[k])
                .arg(first);
        if (!MediaFixtures::ffmpeg(
                {"-f",      "lavfi",   "-i",  picture,   "-f",      "lavfi", "-i",   sound.arg(seconds[k]),
                 "-target", "pal-dvd", "-s",  "352x288", "-aspect", "4:3",   "-b:v", "1000k",
                 "-ac",     "2",       "-ar", "48000",   cell}))
            return QString();
        cells << "<vob file=\"" + cell + "\"/>";
        first += int(std::lround(seconds[k] * 25));
    }
    const QString xml = dir + "/dvd.xml";
    if (!TestEnv::writeFile(xml, QString("<dvdauthor dest=\"%1/dvd\">\n"
                                         " <vmgm><menus><pgc><pre>jump title 1;</pre></pgc></menus></vmgm>\n"
                                         " <titleset><titles><pgc>%2</pgc></titles></titleset>\n"
                                         "</dvdauthor>\n")
                                     .arg(dir, cells.join(""))
                                     .toUtf8()))
        return QString();
    QString out;
    if (TestEnv::run("dvdauthor", {"-x", xml}, &out, 60000, {"VIDEO_FORMAT=PAL"}) != 0) {
        ADD_FAILURE() << "dvdauthor made no DVD: " << out.toStdString();
        return QString();
    }
    return dir + "/dvd";
}

// A two-cell title (twoCellDvd) as the tests read it: its address, its
// streams, and the number of the picture it shows at a time.
struct TwoCellTitle
{
    QString dvd;
    QByteArray address;
    int video = -1, audio = -1;
    double firstPicture = 0;

    int shownAt(double t) const { return int(std::floor((FrameTime::limitOf(t) - firstPicture) * 25)); }
};

// False, and a failure added, where it cannot be made or read.
bool twoCellTitle(const QString& dir, const double seconds[2], const QString& sound, TwoCellTitle* t)
{
    t->dvd = twoCellDvd(dir, seconds, sound);
    if (t->dvd.isEmpty())
        return false;
    const std::string title = "udvd:" + QFile::encodeName(t->dvd).toStdString() + "/1";
    t->address = QByteArray::fromStdString(title);
    titleStreams(title, &t->video, &t->audio);
    const Numbered::Numbered firstCell = Numbered::read(t->dvd + "/VIDEO_TS/VTS_01_1.VOB", 1);
    if (t->video < 0 || t->audio < 0 || firstCell.numbers != std::vector<int>{0}) {
        ADD_FAILURE() << "the title's streams or first picture are not found";
        return false;
    }
    t->firstPicture = firstCell.seconds[0];
    return true;
}

// A source's name as a test's: letters and digits.
std::string testName(const testing::TestParamInfo<const char*>& p)
{
    std::string name = p.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !isalnum(c); }, '_');
    return name;
}

// A minute of WMA with a tone for the first tenth of every second, in the
// folder; empty where it cannot be made.
QString toneWma(const QString& dir)
{
    const QString path = dir + "/tones.wma";
    const bool made =
        MediaFixtures::ffmpeg({"-f", "lavfi", "-i", kTones.arg(44100).arg(60), "-c:a", "wmav2", path});
    return made ? path : QString();
}

// The sound (the stream `audio`) of a source of that length from `start` on
// for `length` (the whole source for a length of 0) converted to out, and
// where its tones begin there.
std::vector<double> soundPartTones(const QByteArray& address, double seconds, int audio, double start,
                                   double length, const QString& out)
{
    auto in = ConversionFixtures::input(address, seconds, 320, 240, -1, audio);
    if (length > 0) {
        in->flags |= CI_FLAG_TRIM;
        in->trimStart = start;
        in->trimLength = length;
    }
    COOutput o = ConversionFixtures::mp4Output(out, "", 0, 0, 0, 96000);
    o.outputControl = CO_AUDIO_ONLY;
    if (!runsToEnd([&](I_FfConverter* conv) { return conv->AddTask(&o, in.get()); }))
        return {};
    return MediaFixtures::toneOnsets(out);
}

// A part from `start` holds its first tone where the source (or the whole
// file's conversion) holds the first tone after `start`, to 5 ms.
void expectFirstToneAt(const std::vector<double>& heard, const std::vector<double>& tones, double start)
{
    ASSERT_FALSE(heard.empty()) << "the part holds no tone";
    const auto next = std::find_if(tones.begin(), tones.end(), [&](double t) { return t > start; });
    ASSERT_NE(next, tones.end()) << "the source holds no tone after " << start << " s";
    EXPECT_NEAR(heard.front() + start, *next, 0.005);
}

} // namespace

class TrimStart : public testing::TestWithParam<const char*>
{
};

// The seek before a trim lands near its start in files without an index,
// often past the key frame that start's picture is decoded from; and a
// start between two frames shows the earlier one, also when the later one is
// nearer.
TEST_P(TrimStart, StartsOnThePictureAPlayerShows)
{
    const Source s = source(GetParam());
    ASSERT_FALSE(s.path.isEmpty());
    const Frames frames = decoded(s.path);
    ASSERT_FALSE(frames.pictures.empty());
    const QString dir = TestEnv::newDir("trim-start");
    // 5 s lies in the last group of pictures.
    for (double start : {1.02, 1.03, 5.0}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        const QString out = dir + "/" + s.name + "-" + QString::number(start) + ".mp4";
        expectPlayersPictures(("ufile:" + s.path).toUtf8(), streamOf(s.path, "video"),
                              streamOf(s.path, "audio"), frames, start, out);
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, TrimStart, testing::ValuesIn(names()), testName);

// The picture the preview shows at a time is the one a conversion from that
// time starts on: the one a player shows then. Times between two frames, at
// a frame's time rounded to the millisecond, and before the first picture of
// a source whose sound starts first; at the end the preview holds the last
// picture.
TEST_P(TrimStart, PreviewAndConversionShowThePictureAPlayerShowsAtATime)
{
    const Source s = source(GetParam());
    ASSERT_FALSE(s.path.isEmpty());
    const Frames frames = decoded(s.path);
    ASSERT_GT(frames.times.size(), 100u);
    const QByteArray address = ("ufile:" + s.path).toUtf8();
    const int video = streamOf(s.path, "video");
    const int audio = streamOf(s.path, "audio");

    // Conversions only where they add to what StartsOnThePictureAPlayerShows
    // converts: each costs seconds.
    struct Case
    {
        double at;
        bool converted;
    };
    std::vector<Case> cases = {{0.01, frames.times[0] > 0.01}, {1.02, true}, {1.03, false}};
    cases.push_back({std::round(frames.times[30] * 1000) / 1000, true});
    // A frame whose time lies less than half a millisecond after a whole one.
    for (size_t n = 40; n < 80; ++n) {
        const double fraction = frames.times[n] * 1000 - std::floor(frames.times[n] * 1000);
        if (fraction > 0.05 && fraction < 0.45) {
            cases.push_back({std::floor(frames.times[n] * 1000) / 1000, true});
            break;
        }
    }
    cases.insert(cases.end(), {{5.0, false}, {0, false}, {kSeconds, false}, {kSeconds + 1, false}});

    SeekSink sink;
    const PausedPreview paused = pausedPreview(&sink, address, video, audio, kWidth, kHeight, kSeconds);
    I_FfPreview* const preview = paused.preview.get();
    ASSERT_NE(preview, nullptr);

    const QString dir = TestEnv::newDir("picture-at-time");
    for (const Case& c : cases) {
        SCOPED_TRACE(s.name.toStdString() + " at " + std::to_string(c.at) + " s");
        const int player = shownAt(frames, c.at);
        const QByteArray shown = sink.pictureAt(preview, c.at);
        ASSERT_FALSE(shown.isEmpty()) << "the preview shows nothing";
        const int previewed = closest(frames, shown, player);
        EXPECT_EQ(previewed, player) << "the preview";
        if (!c.converted)
            continue;
        const std::vector<QByteArray> pictures =
            convertedFrom(address, video, audio, c.at, 0.2, dir + "/" + QString::number(c.at) + ".mp4");
        ASSERT_FALSE(pictures.empty());
        const int converted = closest(frames, pictures[0], player);
        EXPECT_EQ(converted, player) << "the conversion";
        EXPECT_EQ(previewed, converted) << "preview and conversion";
    }
    preview->Stop();
}

// MPEG program and transport streams read from a seek: at times just before,
// at and just after frame boundaries, the preview and a conversion from
// there start on the picture a player shows then. The ffmpeg program, left
// to its own timing, took packets decoded from before the start for a jump
// in the stream's times and moved a program stream's frames by half a frame.
TEST(TrimStartNearAFrame, PreviewAndConversionAgreeAroundFrameBoundaries)
{
    for (const char* name : {"ffmpeg-ps-mpeg2", "gstreamer-ps-h264", "ffmpeg-ts-mpeg2"}) {
        const Source s = source(name);
        ASSERT_FALSE(s.path.isEmpty()) << name;
        const Frames frames = decoded(s.path);
        ASSERT_GT(frames.times.size(), 100u) << name;
        const QByteArray address = ("ufile:" + s.path).toUtf8();
        const int video = streamOf(s.path, "video");
        // Between two key frames, and just before one.
        const std::vector<double> starts = aroundFrames(frames, {40, 74});

        SeekSink sink;
        const PausedPreview paused = pausedPreview(&sink, address, video, -1, kWidth, kHeight, kSeconds);
        I_FfPreview* const preview = paused.preview.get();
        ASSERT_NE(preview, nullptr);
        std::vector<int> previewed;
        for (double at : starts) {
            const QByteArray shown = sink.pictureAt(preview, at);
            ASSERT_FALSE(shown.isEmpty()) << name << " at " << at << " s: the preview shows nothing";
            previewed.push_back(closest(frames, shown, shownAt(frames, at)));
        }
        preview->Stop();

        const std::vector<QByteArray> firsts =
            partsFrom(address, video, starts, TestEnv::newDir("trim-near-a-frame") + "/" + name + ".mp4");
        ASSERT_EQ(firsts.size(), starts.size()) << name;
        for (size_t k = 0; k < starts.size(); ++k) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(starts[k]) + " s");
            const int player = shownAt(frames, starts[k]);
            EXPECT_EQ(previewed[k], player) << "the preview";
            EXPECT_EQ(closest(frames, firsts[k], player), player) << "the conversion";
        }
    }
}

// A DVD title is read through a pipe from its start and cut in the graph.
TEST(TrimStartOfADvd, ATitleStartsOnThePictureAPlayerShows)
{
    const QString dvd = DvdFixture::folder();
    ASSERT_FALSE(dvd.isEmpty());
    const std::string title = "udvd:" + QFile::encodeName(dvd).toStdString() + "/1";
    int video = -1, audio = -1;
    titleStreams(title, &video, &audio);
    ASSERT_GE(video, 0);
    // Title 1 opens the title set's first file; title 2 follows it there,
    // its times from 0 again.
    Frames frames = decoded(dvd + "/VIDEO_TS/VTS_01_1.VOB");
    size_t title1 = 1;
    while (title1 < frames.times.size() && frames.times[title1] > frames.times[title1 - 1])
        ++title1;
    ASSERT_GT(title1, 40u);
    frames.times.resize(title1);
    frames.pictures.resize(title1);
    const QString dir = TestEnv::newDir("trim-start-dvd");
    for (double start : {0.62, 1.03}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        expectPlayersPictures(QByteArray::fromStdString(title), video, audio, frames, start,
                              dir + "/" + QString::number(start) + ".mp4");
    }
    // Read from its start, a title keeps its frames' times at frame
    // boundaries too.
    const std::vector<double> starts = aroundFrames(frames, {20, 33});
    const std::vector<QByteArray> firsts =
        partsFrom(QByteArray::fromStdString(title), video, starts, dir + "/near-frames.mp4");
    ASSERT_EQ(firsts.size(), starts.size());
    for (size_t k = 0; k < starts.size(); ++k) {
        const int player = shownAt(frames, starts[k]);
        EXPECT_EQ(closest(frames, firsts[k], player), player) << "from " << starts[k] << " s";
    }
}

// Sources of a minute, trimmed anywhere: early, just past ten seconds (the
// ffmpeg program's threshold for a jump in the times of MPEG streams),
// mid-way, late and inside the last group of pictures. Each part starts on
// the picture a player shows at its start, and the next ones follow; alone,
// a part is as long as asked, or ends with the source.
class TrimAcrossTheFile : public testing::TestWithParam<const char*>
{
};

TEST_P(TrimAcrossTheFile, APartFromAnywhereStartsOnThePictureAPlayerShows)
{
    const Numbered::Source s = Numbered::source(GetParam());
    ASSERT_FALSE(s.path.isEmpty());
    const Numbered::Numbered frames = Numbered::read(s.path);
    ASSERT_GT(frames.numbers.size(), 1400u);
    const double end = MediaFixtures::durationOf(s.path);
    const QByteArray address = ("ufile:" + s.path).toUtf8();
    const int video = streamOf(s.path, "video");
    const int audio = streamOf(s.path, "audio");
    const std::vector<double> starts = {1.3, 10.5, 12.34, 30.5, 47.02, end - 0.6 * s.keyFrameSeconds};
    const QString dir = TestEnv::newDir("trim-across");

    const QString merged = dir + "/parts.mp4";
    ASSERT_TRUE(mergedParts(address, end, Numbered::kWidth, Numbered::kHeight, video, audio, starts, merged));
    const Numbered::Numbered parts = Numbered::read(merged);
    ASSERT_EQ(parts.numbers.size(), starts.size() * kPartFrames);
    for (size_t k = 0; k < starts.size(); ++k) {
        for (int j = 0; j < kPartFrames; ++j) {
            EXPECT_EQ(parts.numbers[k * kPartFrames + size_t(j)],
                      Numbered::shownAt(frames, starts[k] + j / 25.0))
                << "picture " << j << " of the part from " << starts[k] << " s";
        }
    }

    for (const double start : {12.34, starts.back()}) {
        SCOPED_TRACE("alone from " + std::to_string(start) + " s");
        const QString out = dir + "/from-" + QString::number(start) + ".mp4";
        ASSERT_TRUE(
            trimmed(address, end, Numbered::kWidth, Numbered::kHeight, video, audio, start, 1.5, out));
        const double expected = std::min(1.5, end - start);
        EXPECT_NEAR(MediaFixtures::durationOf(out), expected, 0.06);
        EXPECT_NEAR(MediaFixtures::firstStream(out, "audio").value("duration").toString().toDouble(),
                    expected, 0.06);
        const Numbered::Numbered pictures = Numbered::read(out, 3);
        ASSERT_EQ(pictures.numbers.size(), 3u);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(pictures.numbers[size_t(j)], Numbered::shownAt(frames, start + j / 25.0))
                << "picture " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Minute, TrimAcrossTheFile, testing::ValuesIn(Numbered::names()), testName);

// Starts a little, half and nearly a whole frame into a picture, early,
// mid-way and late in a file, start on that picture, the one a player shows
// then. Where every picture is a key frame and its times count whole frames
// (an AVI, a DV file), the program's seek lands on the picture its time is
// nearest to: from half a frame in, the next one.
class TrimInsideAPicture : public testing::TestWithParam<const char*>
{
};

TEST_P(TrimInsideAPicture, StartsOnThePictureShownAtTheStart)
{
    const Numbered::Source s = Numbered::source(GetParam());
    ASSERT_FALSE(s.path.isEmpty());
    const Numbered::Numbered frames = Numbered::read(s.path);
    ASSERT_GT(frames.numbers.size(), 1400u);
    const double end = MediaFixtures::durationOf(s.path);
    std::vector<double> starts;
    for (const double second : {2.0, 30.0, 57.0}) {
        for (const double into : {0.005, 0.02, 0.039})
            starts.push_back(second + into);
    }
    const QString out = TestEnv::newDir("trim-inside-a-picture") + "/parts.mp4";
    // A DV file's pictures keep their camcorder's size.
    const QJsonObject video = MediaFixtures::firstStream(s.path, "video");
    ASSERT_TRUE(mergedParts(("ufile:" + s.path).toUtf8(), end, video.value("width").toInt(),
                            video.value("height").toInt(), video.value("index").toInt(),
                            streamOf(s.path, "audio"), starts, out));
    const Numbered::Numbered parts = Numbered::read(out);
    ASSERT_EQ(parts.numbers.size(), starts.size() * kPartFrames);
    for (size_t k = 0; k < starts.size(); ++k)
        EXPECT_EQ(parts.numbers[k * kPartFrames], Numbered::shownAt(frames, starts[k]))
            << "the part from " << starts[k] << " s";
}

INSTANTIATE_TEST_SUITE_P(KeyFramesOnly, TrimInsideAPicture, testing::ValuesIn(Numbered::keyFramesOnly()),
                         testName);
INSTANTIATE_TEST_SUITE_P(Minute, TrimInsideAPicture, testing::ValuesIn(Numbered::names()), testName);

// A late part of a program stream costs what an early one does: the program
// reads the file from a pack a few groups of pictures before the part, not
// from the file's start, and the part starts on the picture a player shows.
TEST(TrimOfAProgramStream, ALatePartIsReadFromShortlyBeforeIt)
{
    for (const char* name : {"ffmpeg-ps-mpeg2", "gstreamer-ps-h264"}) {
        SCOPED_TRACE(name);
        const Numbered::Source s = Numbered::source(name);
        ASSERT_FALSE(s.path.isEmpty());
        const Numbered::Numbered frames = Numbered::read(s.path);
        const double end = MediaFixtures::durationOf(s.path);
        const QString dir = TestEnv::newDir("trim-program-stream");
        const QString args = dir + "/args.txt", out = dir + "/part.mp4";
        const double start = 47.02;
        qputenv("VC_TRANSCORE_ARGS", QFile::encodeName(args));
        const bool converted = trimmed(("ufile:" + s.path).toUtf8(), end, Numbered::kWidth, Numbered::kHeight,
                                       streamOf(s.path, "video"), streamOf(s.path, "audio"), start, 1, out);
        qunsetenv("VC_TRANSCORE_ARGS");
        ASSERT_TRUE(converted);
        const QString given = QString::fromUtf8(TestEnv::readFile(args));
        const QRegularExpressionMatch from = QRegularExpression("subfile,,start,(\\d+),").match(given);
        ASSERT_TRUE(from.hasMatch()) << "the program reads the whole file: " << given.toStdString();
        // Bytes run with the time in these files; a pack of their sparse
        // pictures holds a second of them.
        const double size = QFileInfo(s.path).size();
        EXPECT_GT(from.captured(1).toDouble(), size * (start - 15) / end);
        EXPECT_LT(from.captured(1).toDouble(), size * start / end);
        const Numbered::Numbered pictures = Numbered::read(out, 3);
        ASSERT_EQ(pictures.numbers.size(), 3u);
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(pictures.numbers[size_t(j)], Numbered::shownAt(frames, start + j / 25.0))
                << "picture " << j;
    }
}

// A transport stream with a single key frame, as a media player writes it
// when it transcodes, its decode times out of order: a seek finds no key
// frame in it and lands anywhere, so a part of it is read from the file's
// start. Whole or from anywhere, its picture starts on the picture a player
// shows, and each tone of its sound is heard with the picture shown with it
// in the source; the same for the file as GStreamer wrote it, in order.
// Decode times set before the presentation times step back at every picture
// stored ahead: taken for jumps, they drew the picture out to twice its
// length while the sound played on.
TEST(TrimOneKeyFrame, APartFromAnywhereStartsOnThePictureAPlayerShowsWithItsSound)
{
    for (const char* name :
         {"player-ts-one-key-frame", "player-ts-early-decode-times", "gstreamer-ts-one-key-frame"}) {
        const Numbered::Source s = Numbered::source(name);
        ASSERT_FALSE(s.path.isEmpty()) << name;
        const Numbered::Numbered frames = Numbered::read(s.path);
        ASSERT_GT(frames.numbers.size(), 1400u) << name;
        const std::vector<double> tones = MediaFixtures::toneOnsets(s.path);
        ASSERT_GT(tones.size(), 55u) << name;
        const double end = MediaFixtures::durationOf(s.path);
        const QByteArray address = ("ufile:" + s.path).toUtf8();
        const QString dir = TestEnv::newDir("trim-one-key-frame");
        // 0: the whole file.
        for (const double start : {0.0, 5.0, 30.0, 55.0}) {
            SCOPED_TRACE(std::string(name) + " from " + std::to_string(start) + " s");
            const double length = start > 0 ? 2.5 : 0;
            const QString out = dir + "/" + name + "-" + QString::number(start) + ".mp4";
            ASSERT_TRUE(trimmed(address, end, Numbered::kWidth, Numbered::kHeight, streamOf(s.path, "video"),
                                streamOf(s.path, "audio"), start, length, out));
            EXPECT_NEAR(MediaFixtures::durationOf(out), length > 0 ? length : end, 0.06);
            const Numbered::Numbered pictures = Numbered::read(out);
            ASSERT_GT(pictures.numbers.size(), 3u);
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(pictures.numbers[size_t(j)], Numbered::shownAt(frames, start + j / 25.0))
                    << "picture " << j;
            // Every tone, to the end of the whole file.
            const std::vector<double> heard = MediaFixtures::toneOnsets(out);
            ASSERT_GE(heard.size(), length > 0 ? 2u : tones.size() - 1);
            for (size_t k = 0; k < heard.size(); ++k) {
                const double at = heard[k] + start;
                const double source = *std::min_element(tones.begin(), tones.end(), [at](double a, double b) {
                    return std::fabs(a - at) < std::fabs(b - at);
                });
                EXPECT_NEAR(source, at, 0.01) << "tone " << k << " is where it was";
                EXPECT_NEAR(Numbered::shownAt(pictures, heard[k]), Numbered::shownAt(frames, source), 1)
                    << "the picture shown with tone " << k << " at " << heard[k] << " s";
                if (testing::Test::HasFailure())
                    break;
            }
        }
    }
}

// Sound alone, trimmed across a minute: each tone of a part is heard where
// the file read from its start plays it. After a seek, the WMA decoder gives
// nothing of the first frames it reads: a part begun where the seek lands
// lost its first tenth of a second, and its tones came that much early.
TEST(TrimOfASound, APartHoldsTheToneWhereTheFileFromItsStartPlaysIt)
{
    const QString dir = TestEnv::newDir("trim-sound");
    for (const auto& [name, codec] :
         {std::pair{"tones.wma", "wmav2"}, std::pair{"tones.mp3", "libmp3lame"}}) {
        const QString path = dir + "/" + name;
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "aevalsrc='if(lt(mod(t,1),0.1),0.5*sin(2*PI*1000*t),0)':s=44100:d=60",
             "-c:a", codec, path}));
        const std::vector<double> tones = MediaFixtures::toneOnsets(path);
        ASSERT_GE(tones.size(), 59u) << name;
        for (const double start : {1.3, 12.34, 30.7, 58.7}) {
            SCOPED_TRACE(std::string(name) + " from " + std::to_string(start) + " s");
            auto in = ConversionFixtures::input(("ufile:" + path).toUtf8(), 60, 320, 240, -1, 0);
            in->flags |= CI_FLAG_TRIM;
            in->trimStart = start;
            in->trimLength = 1;
            const QString out = dir + "/" + name + "-" + QString::number(start) + ".m4a";
            COOutput o = ConversionFixtures::mp4Output(out, "", 0, 0, 0, 96000);
            o.outputControl = CO_AUDIO_ONLY;
            ASSERT_TRUE(runsToEnd([&](I_FfConverter* conv) { return conv->AddTask(&o, in.get()); }));
            expectFirstToneAt(MediaFixtures::toneOnsets(out), tones, start);
        }
    }
}

// A WMA converted whole and in parts early, mid-way and late: each part
// holds its first tone where the whole file's conversion holds it. The
// decoder gives its first samples two frames (92 ms) after the file's start;
// converted whole, the sound began there, and every tone came that much
// earlier than in a part.
TEST(TrimOfASound, APartAndTheWholeHoldEachToneAtTheSameTime)
{
    const QString dir = TestEnv::newDir("trim-wma");
    const QString path = toneWma(dir);
    ASSERT_FALSE(path.isEmpty());
    const auto converted = [&](double start, double length) {
        return soundPartTones(("ufile:" + path).toUtf8(), 60, 0, start, length,
                              dir + "/" + QString::number(start) + ".m4a");
    };
    const std::vector<double> whole = converted(0, 0);
    ASSERT_GE(whole.size(), 59u);
    for (const double start : {1.3, 30.7, 58.7}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        expectFirstToneAt(converted(start, 1), whole, start);
    }
}

// A title of two cells whose times start again at the second, numbered on
// across both: parts past ten seconds, across the restart and after it,
// alone and merged, start on the picture the title shows at their start and
// run on without a jump: the second cell goes on where the first ends, as a
// player plays the title.
TEST(TrimStartOfADvd, PartsPastTenSecondsAndAcrossACellStartWhereTheTitleShowsThem)
{
    const QString dir = TestEnv::newDir("trim-dvd-cells");
    const double seconds[2] = {14, 6};
    TwoCellTitle t;
    ASSERT_TRUE(twoCellTitle(dir, seconds, "sine=d=%1", &t));
    const QByteArray& address = t.address;
    const int video = t.video, audio = t.audio;
    const auto shownAt = [&](double at) { return t.shownAt(at); };

    const std::vector<double> starts = {12.02, 13.02, 13.94, 16.02};
    const int width = 352, height = 288;
    for (const double start : starts) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        const QString out = dir + "/from-" + QString::number(start) + ".mp4";
        ASSERT_TRUE(trimmed(address, 20, width, height, video, audio, start, 1.2, out));
        EXPECT_NEAR(MediaFixtures::durationOf(out), 1.2, 0.06);
        const Numbered::Numbered pictures = Numbered::read(out);
        ASSERT_EQ(pictures.numbers.size(), 30u);
        for (size_t j = 0; j < pictures.numbers.size(); ++j)
            EXPECT_EQ(pictures.numbers[j], shownAt(start + j / 25.0)) << "picture " << j;
    }
    const QString merged = dir + "/parts.mp4";
    ASSERT_TRUE(mergedParts(address, 20, width, height, video, audio, starts, merged));
    const Numbered::Numbered parts = Numbered::read(merged);
    ASSERT_EQ(parts.numbers.size(), starts.size() * kPartFrames);
    for (size_t k = 0; k < starts.size(); ++k) {
        for (int j = 0; j < kPartFrames; ++j)
            EXPECT_EQ(parts.numbers[k * kPartFrames + size_t(j)], shownAt(starts[k] + j / 25.0))
                << "picture " << j << " of the part from " << starts[k] << " s";
    }

    // The preview shows the same pictures there; before and after the
    // second cell's start, the times of the title's two cells overlap.
    SeekSink sink;
    const PausedPreview paused = pausedPreview(&sink, address, video, -1, width, height, 20);
    I_FfPreview* const preview = paused.preview.get();
    ASSERT_NE(preview, nullptr);
    for (const double at : {4.02, 12.02, 13.94, 16.02, 19.02}) {
        const QByteArray shown = sink.pictureAt(preview, at);
        ASSERT_FALSE(shown.isEmpty()) << "at " << at << " s the preview shows nothing";
        QByteArray gray(kWidth * kHeight, '\0');
        for (int i = 0; i < gray.size(); ++i)
            gray[i] = shown[i * 3 + 1];
        EXPECT_EQ(Numbered::numberOf(gray, kWidth, kHeight), shownAt(at)) << "the preview at " << at << " s";
    }
    preview->Stop();
}

// A late part of a long DVD title costs what an early one does: the title
// is fed to the program from a VOBU shortly before the part, not from its
// start. Fed so, a part starts on the picture the title shows at its start,
// runs on across the cells' join (the second cell's times start again) and
// plays each tone where the whole title's conversion plays it.
TEST(TrimStartOfADvd, ALatePartIsFedFromShortlyBeforeIt)
{
    const QString dir = TestEnv::newDir("trim-dvd-late");
    const double seconds[2] = {40, 30};
    const double end = seconds[0] + seconds[1];
    TwoCellTitle t;
    ASSERT_TRUE(twoCellTitle(dir, seconds, kTones.arg(48000), &t));

    // A program that reads its pipe to the end says how much it was fed.
    const QString counting = dir + "/ffmpeg-counting";
    ASSERT_TRUE(TestEnv::writeFile(
        counting, "#!/bin/sh\necho \"the program was fed $(wc -c <&4) bytes\" >&2\nexit 1\n"));
    QFile::setPermissions(counting, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const double late = 62.52;
    qputenv("VC_FFMPEG", QFile::encodeName(counting));
    const qint64 fed = fedBytes(t.address, end, t.video, t.audio, late, 1.2, dir + "/counted.mp4");
    qunsetenv("VC_FFMPEG");
    // Bytes run with the time in this title.
    const double titleBytes = QFileInfo(t.dvd + "/VIDEO_TS/VTS_01_1.VOB").size();
    EXPECT_GT(fed, titleBytes * (end - late) / end);
    EXPECT_LT(fed, titleBytes * (end - late + 8) / end);

    const std::vector<double> tones = soundPartTones(t.address, end, t.audio, 0, 0, dir + "/whole.m4a");
    ASSERT_GE(tones.size(), 60u);
    // Across the join, just after it (fed from the first cell) and late.
    for (const double start : {39.42, 41.32, late}) {
        SCOPED_TRACE("from " + std::to_string(start) + " s");
        const QString out = dir + "/from-" + QString::number(start) + ".mp4";
        ASSERT_TRUE(trimmed(t.address, end, 352, 288, t.video, t.audio, start, 1.2, out));
        const Numbered::Numbered pictures = Numbered::read(out);
        ASSERT_EQ(pictures.numbers.size(), 30u);
        for (size_t j = 0; j < pictures.numbers.size(); ++j)
            EXPECT_EQ(pictures.numbers[j], t.shownAt(start + j / 25.0)) << "picture " << j;
        expectFirstToneAt(MediaFixtures::toneOnsets(out), tones, start);
    }
}

// A late part of a WMA costs what an early one does: the program seeks to
// shortly before the part, not reading the file from its start, and the part
// holds its first tone where the file read from its start plays it.
TEST(TrimOfASound, ALatePartOfAWmaIsReadFromShortlyBeforeIt)
{
    const QString dir = TestEnv::newDir("trim-late-wma");
    const QString path = toneWma(dir);
    ASSERT_FALSE(path.isEmpty());
    const std::vector<double> tones = MediaFixtures::toneOnsets(path);
    ASSERT_GE(tones.size(), 59u);
    const double start = 50.7;
    const QString args = dir + "/args.txt";
    qputenv("VC_TRANSCORE_ARGS", QFile::encodeName(args));
    const std::vector<double> heard =
        soundPartTones(("ufile:" + path).toUtf8(), 60, 0, start, 1, dir + "/part.m4a");
    qunsetenv("VC_TRANSCORE_ARGS");
    ASSERT_FALSE(heard.empty());
    const QString given = QString::fromUtf8(TestEnv::readFile(args));
    const QRegularExpressionMatch seek = QRegularExpression("\\n-ss\\n([0-9.]+)\\n").match(given);
    ASSERT_TRUE(seek.hasMatch()) << "the program reads the whole file: " << given.toStdString();
    EXPECT_GT(seek.captured(1).toDouble(), start - 5);
    EXPECT_LT(seek.captured(1).toDouble(), start);
    expectFirstToneAt(heard, tones, start);
}
