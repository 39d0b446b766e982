/*
 * Makes three sources the tool has to refuse and checks what it says of each. FFmpeg writes one
 * good Ogg file, two copies of it get a codec header overwritten, and the third source is sound
 * alone. A table pairs each source and its options with the expected reason, and one loop runs the
 * tool over it.
 */
#include "MediaFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

// Sources the conversion tool cannot convert, each failing with words about
// what is wrong with the source or the choice, not the engine's.
namespace {

// A copy of the file with bytes after the first place that holds marker
// overwritten.
bool damagedAfter(const QString& from, const QString& to, const QByteArray& marker)
{
    QByteArray bytes = TestEnv::readFile(from);
    const int at = bytes.indexOf(marker);
    // Without the marker, or with too little after it, nothing is written, and the caller's
    // assertion stops the test before it uses a source that isn't damaged.
    if (at < 0 || at + marker.size() + 16 > bytes.size())
        return false;
    // Overwrites the bytes 4 to 11 past the marker's end. The marker itself stays, so the packet
    // still presents itself as that header.
    for (int i = 0; i < 8; ++i)
        bytes[at + marker.size() + 4 + i] = char(0xff);
    return TestEnv::writeFile(to, bytes);
}

TEST(SourceReasons, SayWhatIsWrongWithTheSourceOrTheChoice)
{
    const QString dir = TestEnv::newDir("source-reasons");
    const QString ogg = dir + "/theora.ogg";
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f", "lavfi", "-i", "testsrc=s=64x48:d=2", "-f", "lavfi", "-i",
                                       "sine=d=2", "-c:v", "libtheora", "-c:a", "libvorbis", ogg}));
    // Each marker is a type byte and the codec's six letters, hence the length 7. The picture is
    // the first input, so Theora is stream 0:0 and Vorbis 0:1.
    ASSERT_TRUE(damagedAfter(ogg, dir + "/theora_damaged.ogg", QByteArray("\x82theora", 7)));
    ASSERT_TRUE(damagedAfter(ogg, dir + "/vorbis_damaged.ogg", QByteArray("\x05vorbis", 7)));
    MediaFixtures::Clip sound;
    sound.video = false;
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/sound.m4a", sound));

    const struct
    {
        const char* name;
        const char* source;
        QStringList options;
        const char* reason;
    } cases[] = {
        {"damaged Theora headers",
         "theora_damaged.ogg",
         {},
         "the source's stream headers are damaged: stream 0:0 cannot be decoded"},
        {"damaged Vorbis headers",
         "vorbis_damaged.ogg",
         {},
         "the source's stream headers are damaged: stream 0:1 cannot be decoded"},
        {"the PSP profile with sound alone",
         "sound.m4a",
         {"-f", "psp"},
         "the PSP format needs a picture, and the source has none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = dir + "/" + c.name + ".mp4";
        QString log;
        EXPECT_EQ(TestEnv::run(VC_CONVERT_TOOL,
                               QStringList{"-q", "-o", out} + c.options + QStringList{dir + "/" + c.source},
                               &log),
                  1);
        // The text after the reason pins its end, so a longer reason would not match.
        EXPECT_TRUE(
            log.contains(QString("vc-convert: the conversion failed: ") + c.reason + " (converting \""))
            << log.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

} // namespace
