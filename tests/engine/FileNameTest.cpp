/*
 * Puts files with awkward names through the engine's two ways in, conversion and preview, to show
 * that quotes, line breaks, percent signs and the like survive the trip. Each name in the table is
 * given to copies of small fixtures made once for the suite. The conversion test uses it for
 * source, watermark and output together and then reads the shared log; the preview test uses it
 * for a clip and its external sound. Both tests copy into the same folder, so their file endings
 * must differ.
 */
#include "ConversionFixtures.h"
#include "EngineModules.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <thread>

using namespace ConversionFixtures;

namespace {

// Names a user may give a file, the ones that the command lines' quotes and
// splitting would trip on first.
const struct
{
    const char* label;
    const char* name;
} kNames[] = {
    {"double quote", "say \"cheese\""},    {"line break", "two\nlines"},
    {"carriage return and tab", "a\r\tb"}, {"other control bytes", "bell\x07 esc\x1b del\x7f"},
    {"percent sign", "100% done"},         {"escape written literally", "literal %22 and %25"},
    {"percent at the end", "half%"},       {"UTF-8", "Ünïcödé 日本語 ✓"},
    {"leading dash", "-y -i clip"},        {"spaces", "  spaced   out  "},
};

// Counts rendered frames and ignores every other event. The counter is atomic because the test
// thread reads it while playback adds to it.
class FrameCounter final : public FfPreviewEvent
{
public:
    void OutputPicture(unsigned char*, int, int, double) override {}
    void OutputOriginal(unsigned char*, int, int, double) override {}
    void OutputRender(unsigned char*, int, int, double) override { ++frames; }
    void OutputLog(char*) override {}
    void OutputAudioInfo(int, int, int) override {}
    void OutputAudioSamples(unsigned char*, int) override {}
    void SeekDone(void*) override {}

    std::atomic<int> frames{0};
};

// Polls every 5 milliseconds until a frame has come or the limit is up. The steady clock keeps a
// change of system time from shortening or stretching the wait.
bool waitForFrame(const FrameCounter& counter)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestEnv::kStateLimit);
    while (counter.frames.load() == 0) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class FileNames : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        dir = TestEnv::newDir("names");
        QDir(dir).mkpath("in");
        QDir(dir).mkpath("out");
        // The log goes under the preset folder, so its name is an odd one too.
        presets = dir + "/pre\"sets\n100%";
        QDir(dir).mkpath(presets + "/testlog");
        MediaFixtures::Clip clip;
        clip.seconds = 1;
        ASSERT_TRUE(MediaFixtures::makeClip(dir + "/clip.mp4", clip));
        // A file with sound only, used as the external track in the preview test.
        MediaFixtures::Clip tone;
        tone.seconds = 1;
        tone.video = false;
        tone.acodec = "pcm_s16le";
        ASSERT_TRUE(MediaFixtures::makeClip(dir + "/tone.wav", tone));
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-f", "lavfi", "-i", "color=c=red:s=32x32", "-frames:v", "1", dir + "/mark.png"}));
    }

    // A copy of a fixture under the odd name.
    static QString copyAs(const QString& fixture, const QString& path)
    {
        // QFile::copy does not overwrite, so a path used twice would fail here.
        EXPECT_TRUE(QFile::copy(dir + "/" + fixture, path)) << path.toStdString();
        return path;
    }

    static QString log()
    {
        QFile f(presets + "/testlog/convert.log");
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    static QString dir;
    static QString presets;
};
QString FileNames::dir;
QString FileNames::presets;

} // namespace

// One engine and one task for each name, all with the same preset folder, so the log gathers an
// entry from every run. The copied watermark has to be opened for the conversion to work, so its
// name is tested as well.
TEST_F(FileNames, EveryNameConvertsWithItsWatermarkIntoAnOutputOfTheSameName)
{
    for (const auto& n : kNames) {
        SCOPED_TRACE(n.label);
        const QString name = QString::fromUtf8(n.name);
        const QString input = copyAs("clip.mp4", dir + "/in/" + name + ".mp4");
        // Kept in a variable because the record only points at the bytes, which must last until
        // the run is over.
        const QByteArray mark = copyAs("mark.png", dir + "/in/" + name + ".png").toUtf8();
        const QString output = dir + "/out/" + name + ".mp4";

        auto in = fileInput(input, 1.0);
        in->flags |= CI_FLAG_WATERMARK;
        in->wmFile = mark.constData();
        in->wmW = in->wmH = 32;
        const COOutput out = mp4Output(output, "mpeg4", 160, 120, 400000, 96000);
        EngineModules::ConverterPtr conv = EngineModules::newConverter();
        ASSERT_NE(conv, nullptr);
        CI_Context ctx{};
        strcpy(ctx.presetFolder, (presets + "/").toUtf8().constData());
        ASSERT_TRUE(conv->Init(&ctx));
        ASSERT_TRUE(conv->AddTask(&out, in.get()));
        ASSERT_TRUE(conv->Start());
        EXPECT_EQ(EngineModules::runToEnd(conv.get()), FF_PROGRESS_DONE);
        // Starts at -1 so that the 1 must have been written by the engine.
        int result = -1;
        conv->TaskResults(1, &result);
        EXPECT_EQ(result, 1);

        EXPECT_NEAR(MediaFixtures::durationOf(output), 1.0, 0.1);
        EXPECT_EQ(MediaFixtures::firstStream(output, "video").value("width").toInt(), 160);
        EXPECT_EQ(MediaFixtures::firstStream(output, "audio").value("codec_name").toString(), "aac");
    }

    // One entry per task, each the command line on one line.
    const QStringList entries = log().split("\n\n", Qt::SkipEmptyParts);
    // Counts the whole log, so no other test may convert with this preset folder.
    ASSERT_EQ(entries.size(), static_cast<int>(std::size(kNames))) << log().toStdString();
    for (const QString& e : entries) {
        EXPECT_TRUE(e.startsWith("ffdummy ")) << e.toStdString();
        EXPECT_FALSE(e.contains('\n')) << e.toStdString();
        EXPECT_FALSE(e.contains('\r')) << e.toStdString();
    }
}

// The odd name is used twice here: in the address that is probed and then played, and in the path
// of the external sound.
TEST_F(FileNames, EveryNameIsProbedAndPlaysWithItsExternalSound)
{
    for (const auto& n : kNames) {
        SCOPED_TRACE(n.label);
        const QString name = QString::fromUtf8(n.name);
        // The .play.mp4 ending keeps this copy apart from the one the conversion test makes under
        // the same name.
        const QByteArray address =
            ("ufile:" + copyAs("clip.mp4", dir + "/in/" + name + ".play.mp4")).toUtf8();
        const QByteArray sound = copyAs("tone.wav", dir + "/in/" + name + ".wav").toUtf8();

        EngineModules::PreviewPtr preview = EngineModules::newPreview();
        ASSERT_NE(preview, nullptr);
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo());
        // Probing comes before Init, so it must work on a preview that has no context yet.
        ASSERT_TRUE(preview->GetFileInfo(address.constData(), info.get()));
        EXPECT_EQ(info->width, 320);
        EXPECT_EQ(info->audioCount, 1);

        FrameCounter counter;
        auto c = EngineModules::previewContext(&counter, address);
        CIInput& in = c->input;
        // The sound comes from the external file of the same odd name.
        in.audioIdx = 0;
        in.hasExtAudio = 1;
        in.extCount = 1;
        // Copies at most one byte less than the array holds, which leaves the last byte for the
        // terminator.
        strncpy(in.extAudio[0].file, sound.constData(), sizeof in.extAudio[0].file - 1);
        in.extAudio[0].stream = 0;
        ASSERT_TRUE(preview->Init(c.get()));
        ASSERT_TRUE(preview->Play());
        // A frame on the screen side shows that the file was opened and decoded, which a true from
        // Play alone would not.
        EXPECT_TRUE(waitForFrame(counter));
        EXPECT_NE(preview->GetProgress(nullptr), -1);
        // Playback must end here: counter is declared after preview and so is destroyed first,
        // while a running preview would still be sending it frames.
        EXPECT_TRUE(preview->Stop());
    }
}
