/*
 * Encodes a short silent clip with the ffmpeg program, once for each row of a preset table, and
 * reads the first video stream of the result back. A row passes when the run succeeds and codec,
 * profile and level match the table, so a preset file that ffmpeg rejects or that gives another
 * level fails here.
 */
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFileInfo>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

struct PresetCase
{
    const char* preset;
    const char* format;
    const char* extension;
    const char* profile;
    // The H.264 level times ten, as the stream data reports it: 41 is level 4.1 and 30 is level
    // 3.0.
    int level;
};

// The conversion command line names these two presets: the iPod one for the
// "ipod" container, the other for every other container.
const PresetCase kPresets[] = {
    {"libx264.ffpreset", "mp4", "mp4", "High", 41},
    {"libx264.ffpreset", "matroska", "mkv", "High", 41},
    {"libx264-ipod640.ffpreset", "ipod", "m4v", "Constrained Baseline", 30},
};

} // namespace

TEST(FfPresets, EveryPresetDrivesTheFfmpegProgramAsTheConversionLineUsesIt)
{
    const QString dir = TestEnv::newDir("ffpresets");
    const QString clip = dir + "/clip.mp4";
    MediaFixtures::Clip spec;
    spec.seconds = 1.0;
    spec.audio = false;
    ASSERT_TRUE(MediaFixtures::makeClip(clip, spec));

    for (const PresetCase& c : kPresets) {
        SCOPED_TRACE(std::string(c.preset) + " " + c.format);
        const QString preset = QString(VC_RESOURCES_DIR) + "/ffpresets/" + c.preset;
        ASSERT_TRUE(QFileInfo(preset).isFile());
        // Two rows share one preset, so the name is built from the format: out_mp4.mp4 and
        // out_matroska.mkv do not overwrite each other.
        const QString out = dir + "/out_" + c.format + "." + c.extension;
        QString log;
        ASSERT_TRUE(MediaFixtures::ffmpeg(
            {"-i",   clip,     "-t",  "0.2",     "-f",    c.format, "-codec:v", "libx264", "-s",  "320x240",
             "-b:v", "500000", "-bt", "1000000", "-fpre", preset,   "-pix_fmt", "yuv420p", "-an", out},
            &log))
            << log.toStdString();
        const QJsonObject video = MediaFixtures::firstStream(out, "video");
        EXPECT_EQ(video.value("codec_name").toString(), "h264");
        EXPECT_EQ(video.value("profile").toString(), c.profile);
        EXPECT_EQ(video.value("level").toInt(), c.level);
    }
}
