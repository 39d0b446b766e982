/*
 * Runs the probe tool as a separate program and checks its exit code and printed text: 0 with the
 * facts of a readable clip, 1 with the reason for a source it cannot read, 2 when no source is
 * given.
 */
#include "MediaFixtures.h"
#include "SourceFaults.h"
#include "TestEnv.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

TEST(VcProbe, PrintsWhatTheProbeFills)
{
    const QString dir = TestEnv::newDir("vc-probe");
    const QString clip = dir + "/clip one.mp4";
    ASSERT_TRUE(MediaFixtures::makeClip(clip));
    const QString picture = dir + "/thumb.png";
    QString output;
    ASSERT_EQ(TestEnv::run(VC_PROBE, {"--thumbnail", picture, clip}, &output), 0) << output.toStdString();
    // A line break at the end makes a value exact: "video streams: 1" alone would also match 10.
    // The duration has none, so further digits may follow.
    for (const char* line :
         {"duration: 2.0", "video streams: 1\n", "size: 320x240\n", "display aspect: 4:3\n",
          "frame rate: 25/1 (25.000)\n", "video codec: mpeg4\n", "interlaced: 0\n", "audio streams: 1\n",
          "audio 0: index 1, id 2, 44100 Hz, 1 channels (mono), aac,", "subtitle streams: 0\n"})
        EXPECT_TRUE(output.contains(line)) << line << "\n" << output.toStdString();
    // Half the clip's 320x240 each way. QImage gives an empty size for a file it cannot load, so a
    // missing thumbnail fails here too.
    EXPECT_EQ(QImage(picture).size(), QSize(160, 120));
}

TEST(VcProbe, NamesWhatItCannotRead)
{
    QString output;
    EXPECT_EQ(TestEnv::run(VC_PROBE, {"/no/such/file.mkv"}, &output), 1);
    EXPECT_TRUE(output.contains("cannot read /no/such/file.mkv")) << output.toStdString();
    EXPECT_EQ(TestEnv::run(VC_PROBE, {}, &output), 2);
}

TEST(VcProbe, NamesWhyItCannotRead)
{
    const QString dir = TestEnv::newDir("vc-probe-errors");
    const std::vector<SourceFaults::Fault> faults = SourceFaults::make(dir);
    // A named pipe opened would wait for a writer for ever.
    SourceFaults::PipeGuard guard(dir, 20000);
    for (const SourceFaults::Fault& f : faults) {
        SCOPED_TRACE(f.what);
        QString output;
        EXPECT_EQ(TestEnv::run(VC_PROBE, {f.address}, &output), 1);
        EXPECT_TRUE(output.contains("vc-probe: cannot read " + f.address + ": " + f.reason + "\n"))
            << output.toStdString();
    }
}
