#include "ToolMadeMedia.h"
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

// Files as the tools people use write them, through the conversion tool as a
// user runs it: each complete one converts whole, with a video profile and
// with a sound one; a copy cut short, or made at full size and left with
// zeros at its end, fails as incomplete or, where nothing in its format
// tells a cut (no length stated, no size that runs past the end), converts as
// far as its data goes.
namespace {

// Of one probe of the output: each ffprobe costs a start of FFmpeg's libraries.
int countOf(const QJsonObject& probed, const QString& type)
{
    int n = 0;
    for (const QJsonValue& v : probed.value("streams").toArray())
        n += v.toObject().value("codec_type").toString() == type ? 1 : 0;
    return n;
}

double durationOf(const QJsonObject& probed)
{
    return probed.value("format").toObject().value("duration").toString().toDouble();
}

class ToolMadeMediaTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_source = ToolMadeMedia::folder();
        ASSERT_FALSE(m_source.isEmpty()) << "tests/common/toolmade_media.py could not make its files";
        const QStringList missing = ToolMadeMedia::missingTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed (scripts/install-deps.sh installs them): "
                         << missing.join(", ").toStdString();
        m_dir = TestEnv::newDir("toolmade");
    }

    // Converts a file of the corpus; the tool's exit code, its words in *log.
    int convert(const ToolMadeMedia::File& f, const QStringList& profile, const QString& output, QString* log)
    {
        QStringList args{"-q", "-o", output};
        args << profile << m_source + "/" + f.name;
        return TestEnv::run(VC_CONVERT_TOOL, args, log, 120000);
    }

    void convertsWhole(const QStringList& profile, const char* suffix, bool keepsVideo)
    {
        int converted = 0;
        for (const ToolMadeMedia::File& f : ToolMadeMedia::files()) {
            if (f.kind != "whole")
                continue;
            SCOPED_TRACE((f.name + " (" + f.made + ")").toStdString());
            const QString output = m_dir + "/" + f.name + suffix;
            QString log;
            const int rc = convert(f, profile, output, &log);
            EXPECT_EQ(rc, 0) << log.toStdString();
            if (rc != 0)
                continue;
            const QJsonObject probed = MediaFixtures::probe(output);
            EXPECT_NEAR(durationOf(probed), f.seconds, 0.2);
            EXPECT_EQ(countOf(probed, "video"), f.video && keepsVideo ? 1 : 0);
            EXPECT_EQ(countOf(probed, "audio"), f.audio ? 1 : 0);
            ++converted;
        }
        EXPECT_GE(converted, 20) << "the corpus lost its files";
    }

    QString m_source, m_dir;
};

const QStringList kVideoProfile{"-f", "mp4", "--vcodec", "mpeg4", "-s", "160x120", "--acodec", "aac"};
const QStringList kSoundProfile{"--sound-only", "-f", "mp3", "--acodec", "libmp3lame"};

TEST_F(ToolMadeMediaTest, EveryCompleteFileConvertsWholeWithAVideoProfile)
{
    convertsWhole(kVideoProfile, ".mp4", true);
}

TEST_F(ToolMadeMediaTest, EveryCompleteFileConvertsWholeWithASoundProfile)
{
    convertsWhole(kSoundProfile, ".mp3", false);
}

TEST_F(ToolMadeMediaTest, ACutCopyFailsAsIncompleteOrConvertsAsFarAsItsDataGoes)
{
    int copies = 0;
    for (const ToolMadeMedia::File& f : ToolMadeMedia::files()) {
        if (f.kind == "whole")
            continue;
        SCOPED_TRACE((f.kind + " " + f.name + " (" + f.made + ")").toStdString());
        const QString output = m_dir + "/" + f.name + ".mp4";
        QString log;
        const int rc = convert(f, kVideoProfile, output, &log);
        ++copies;
        // Zeros where data should be are a cut whatever the format states.
        if (f.tells || f.kind == "zeros") {
            EXPECT_NE(rc, 0) << log.toStdString();
            EXPECT_TRUE(log.contains("incomplete")) << log.toStdString();
            EXPECT_FALSE(QFile::exists(output)) << "a partial output stayed";
            continue;
        }
        EXPECT_EQ(rc, 0) << log.toStdString();
        if (rc != 0)
            continue;
        const double seconds = MediaFixtures::durationOf(output);
        EXPECT_GT(seconds, f.seconds * 0.3);
        EXPECT_LT(seconds, f.seconds * 0.9);
    }
    EXPECT_GE(copies, 20) << "the corpus lost its files";
}

// A copy that lost no more than its last frames, of a file whose format
// states its length, is no less cut than one that lost half: it fails as
// incomplete, its reason where it ends against where it states it ends.
TEST_F(ToolMadeMediaTest, ACopyThatLostOnlyItsLastFramesFails)
{
    const struct
    {
        const char* name;
        double share; // of its bytes the copy keeps
        int lost;     // or the bytes it lost
    } cases[] = {
        {"sox.wav", 0.98, 0},   {"gst-wavenc.wav", 0.98, 0}, {"tagged-mp3.wav", 0.71, 0},
        {"sox.aiff", 0.98, 0},  {"lame-vbr.mp3", 0.98, 0},   {"lame-cbr.mp3", 0.98, 0},
        {"flac.flac", 0.99, 0}, {"gst-avimux.avi", 0.97, 0}, {"gst-flvmux.flv", 0.98, 0},
        {"flac.flac", 1, 30}, // inside its last frame
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " without " + std::to_string(c.lost) + " bytes");
        const QByteArray whole = TestEnv::readFile(m_source + "/" + c.name);
        ASSERT_FALSE(whole.isEmpty());
        const QString copy = m_dir + "/end-" + c.name;
        ASSERT_TRUE(TestEnv::writeFile(copy, c.lost ? whole.left(whole.size() - c.lost)
                                                    : whole.left(int(whole.size() * c.share))));
        for (const QStringList& profile : {kVideoProfile, kSoundProfile}) {
            const QString output = m_dir + "/end-" + c.name + (profile == kVideoProfile ? ".mp4" : ".mp3");
            QString log;
            EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL, QStringList{"-q", "-o", output} << profile << copy, &log,
                                   120000),
                      1)
                << log.toStdString();
            EXPECT_TRUE(log.contains("the source is incomplete: it ")) << log.toStdString();
            if (profile == kVideoProfile) {
                EXPECT_TRUE(
                    log.contains(QRegularExpression("the source is incomplete: it (ended after \\S+ of "
                                                    "3.0 s|is cut at 3.0 s)")))
                    << log.toStdString();
            }
            EXPECT_FALSE(QFile::exists(output)) << "a partial output stayed";
        }
    }
}

// A part of such a copy holds all it asks for where it ends before the copy's
// media stops (at 2.9 s of 3 s, for the 3 % it lost); one that ends after it,
// before the length the copy states, holds less and fails, saying where the
// copy stops; one that starts after it holds nothing of it.
TEST_F(ToolMadeMediaTest, APartPastWhereACopyStopsFailsThoughItEndsBeforeTheStatedEnd)
{
    const struct
    {
        const char* ss;
        const char* t;
        const char* reason; // empty where it converts
    } parts[] = {
        {"1", "1.5", ""},
        {"1", "1.99", "the source is incomplete: it ended after 2\\.[89] of 3\\.0 s"},
        {"2.96", "0.03", "the source is cut before the part converted"},
    };
    for (const char* name : {"sox.wav", "gst-wavenc.wav", "sox.aiff", "flac.flac", "gst-avimux.avi",
                             "lame-vbr.mp3", "ffmpeg.mp3", "gst-flvmux.flv", "ffmpeg.flv"}) {
        const QByteArray whole = TestEnv::readFile(m_source + "/" + name);
        ASSERT_FALSE(whole.isEmpty()) << name;
        const QString copy = m_dir + "/part-" + name;
        ASSERT_TRUE(TestEnv::writeFile(copy, whole.left(int(whole.size() * 0.97))));
        for (const auto& p : parts) {
            SCOPED_TRACE(std::string(name) + " from " + p.ss + " for " + p.t);
            const QString output = m_dir + "/part-" + name + "-" + p.ss + "-" + p.t + ".mp4";
            QString log;
            const int rc = TestEnv::run(VC_CONVERT_TOOL,
                                        QStringList{"-q", "-o", output, "--ss", p.ss, "-t", p.t}
                                            << kVideoProfile << copy,
                                        &log, 120000);
            if (!*p.reason) {
                ASSERT_EQ(rc, 0) << log.toStdString();
                EXPECT_NEAR(MediaFixtures::durationOf(output), QString(p.t).toDouble(), 0.1);
                continue;
            }
            EXPECT_EQ(rc, 1) << log.toStdString();
            EXPECT_TRUE(log.contains(QRegularExpression(p.reason))) << log.toStdString();
            EXPECT_FALSE(QFile::exists(output)) << "a partial output stayed";
        }
    }
}

// A copy that lost no more than the end of its ID3 tag's padding, after
// all of its sound, holds all of its media: it converts whole.
TEST_F(ToolMadeMediaTest, ACopyThatLostOnlyTheEndOfItsTagConvertsWhole)
{
    for (const char* name : {"tagged-mp3.wav", "tagged-ima.aifc"}) {
        SCOPED_TRACE(name);
        const QByteArray whole = TestEnv::readFile(m_source + "/" + name);
        ASSERT_FALSE(whole.isEmpty());
        const QString copy = m_dir + "/tag-" + name;
        ASSERT_TRUE(TestEnv::writeFile(copy, whole.left(int(whole.size() * 0.99))));
        for (const QStringList& profile : {kVideoProfile, kSoundProfile}) {
            const QString output = m_dir + "/tag-" + name + (profile == kVideoProfile ? ".mp4" : ".mp3");
            QString log;
            ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL, QStringList{"-q", "-o", output} << profile << copy, &log,
                                   120000),
                      0)
                << log.toStdString();
            EXPECT_NEAR(durationOf(MediaFixtures::probe(output)), 3.0, 0.2);
        }
    }
}

// A file written to a pipe is as long as its data (samples of a fixed size,
// an AVI's picture chunks): a part of it ends where it was asked to, not
// where a shorter length would end it.
TEST_F(ToolMadeMediaTest, APartOfAFileWrittenToAPipeIsAsLongAsAsked)
{
    int piped = 0;
    for (const ToolMadeMedia::File& f : ToolMadeMedia::files()) {
        if (f.kind != "whole" || !f.placeholders)
            continue;
        SCOPED_TRACE((f.name + " (" + f.made + ")").toStdString());
        const QString output = m_dir + "/part-" + f.name + ".mp4";
        QString log;
        ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                               QStringList{"-q", "-o", output, "--ss", "1", "-t", "1.5"}
                                   << kVideoProfile << m_source + "/" + f.name,
                               &log, 120000),
                  0)
            << log.toStdString();
        EXPECT_NEAR(MediaFixtures::durationOf(output), 1.5, 0.1);
        piped += f.video ? 1 : 0;
    }
    EXPECT_GE(piped, 1) << "the corpus lost its piped AVI";
}

// Zeros at the end are a cut only for a part that reaches them.
TEST_F(ToolMadeMediaTest, ATrimThatEndsBeforeTheZerosConverts)
{
    const QString zeros = m_source + "/zeros-gst-matroskamux.mkv";
    ASSERT_TRUE(QFile::exists(zeros));
    QString log;
    const QString trimmed = m_dir + "/trimmed.mp4";
    ASSERT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                           QStringList{"-q", "-o", trimmed, "-t", "1"} << kVideoProfile << zeros, &log),
              0)
        << log.toStdString();
    EXPECT_NEAR(MediaFixtures::durationOf(trimmed), 1.0, 0.2);
    log.clear();
    const QString toTheEnd = m_dir + "/to-the-end.mp4";
    EXPECT_NE(TestEnv::run(VC_CONVERT_TOOL,
                           QStringList{"-q", "-o", toTheEnd, "-ss", "0.5"} << kVideoProfile << zeros, &log),
              0);
    EXPECT_TRUE(log.contains("the source is incomplete: it is cut at")) << log.toStdString();
}

} // namespace
