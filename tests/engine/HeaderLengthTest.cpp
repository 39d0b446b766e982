#include "FfxBox.h"
#include "FfxBoxTree.h"
#include "FfxClosingIndex.h"
#include "FfxDecodeOrder.h"
#include "FfxFragments.h"
#include "FfxHeaderLength.h"
#include "FfxIncomplete.h"
#include "FfxMatroskaData.h"
#include "FfxWalk.h"
#include "KeyFrameSources.h"
#include "MediaFixtures.h"
#include "NumberedSources.h"
#include "TcProbe.h"
#include "TestEnv.h"
#include "ToolMadeMedia.h"
#include "ffxinput.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>

// The length a source's own header states, read by the engine's small
// parsers, for files cut short and for whole ones; and the tail of zeros a
// stopped download into a file made at its full size leaves.
namespace {

FfxHeaderLength::Reader readerOf(const QByteArray& bytes)
{
    return [bytes](uint64_t offset, unsigned char* buffer, size_t n) -> size_t {
        if (offset >= uint64_t(bytes.size()))
            return 0;
        const size_t got = std::min<uint64_t>(n, uint64_t(bytes.size()) - offset);
        memcpy(buffer, bytes.constData() + offset, got);
        return got;
    };
}

FfxHeaderLength parse(const QByteArray& bytes)
{
    const FfxHeaderLength::Reader read = readerOf(bytes);
    return FfxHeaderLength::Parse(read, uint64_t(bytes.size()), FfxWalk::Of(read, uint64_t(bytes.size())));
}

bool endsInZeros(const QByteArray& bytes, bool* whateverTheMedia = nullptr)
{
    const FfxHeaderLength::Reader read = readerOf(bytes);
    return FfxHeaderLength::EndsInZeros(read, uint64_t(bytes.size()),
                                        FfxWalk::Of(read, uint64_t(bytes.size())), whateverTheMedia);
}

QByteArray bigEndian32(uint32_t v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

QByteArray mp4Box(const char* type, const QByteArray& body)
{
    return bigEndian32(uint32_t(8 + body.size())) + type + body;
}

// The same with a 64-bit size.
QByteArray wideMp4Box(const char* type, const QByteArray& body)
{
    return bigEndian32(1) + type + bigEndian32(0) + bigEndian32(uint32_t(16 + body.size())) + body;
}

class HeaderLength : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("headerlength") + "/";
        const QString pic = "testsrc=s=64x48:r=25:d=4", snd = "sine=d=4";
        const struct
        {
            const char* name;
            QStringList args;
        } make[] = {
            {"pcm.wav", {"-f", "lavfi", "-i", snd, "-c:a", "pcm_s16le"}},
            {"film.avi",
             {"-f", "lavfi", "-i", pic, "-f", "lavfi", "-i", snd, "-c:v", "mpeg4", "-c:a", "libmp3lame"}},
            {"sound.flac", {"-f", "lavfi", "-i", snd}},
            {"sound.aiff", {"-f", "lavfi", "-i", snd}},
            {"vbr.mp3", {"-f", "lavfi", "-i", snd, "-c:a", "libmp3lame", "-q:a", "4"}},
            {"film.flv",
             {"-f", "lavfi", "-i", pic, "-f", "lavfi", "-i", snd, "-c:v", "flv", "-c:a", "libmp3lame"}},
            {"film.ts",
             {"-f", "lavfi", "-i", pic, "-f", "lavfi", "-i", snd, "-c:v", "mpeg2video", "-c:a", "mp2"}},
            {"film.mp4", {"-f", "lavfi", "-i", pic, "-c:v", "mpeg4", "-movflags", "+faststart"}},
            {"film.mkv", {"-f", "lavfi", "-i", pic, "-c:v", "mpeg4"}},
            {"fragmented.mp4",
             {"-f", "lavfi", "-i", pic, "-c:v", "mpeg4", "-movflags", "frag_keyframe+empty_moov"}},
            // FFmpeg 5.1 gives some of its sound samples no duration and the
            // next two, from about four seconds on.
            {"every-frame.mp4",
             {"-f", "lavfi", "-i", "testsrc=s=64x48:r=25:d=6", "-f", "lavfi", "-i", "sine=d=6", "-c:v",
              "libx264", "-c:a", "aac", "-movflags", "frag_every_frame+empty_moov"}},
            {"sound.m4a", {"-f", "lavfi", "-i", snd, "-c:a", "aac"}},
            {"film.nut",
             {"-f", "lavfi", "-i", pic, "-f", "lavfi", "-i", snd, "-c:v", "mpeg4", "-c:a", "mp2"}},
            // DV with its sound stored as samples, half a second.
            {"film.dv",
             {"-f", "lavfi", "-i", "testsrc=s=720x480:r=30000/1001:d=0.5", "-f", "lavfi", "-i", "sine=d=0.5",
              "-target", "ntsc-dv"}},
            {"noindex.nut",
             {"-f", "lavfi", "-i", pic, "-f", "lavfi", "-i", snd, "-c:v", "mpeg4", "-c:a", "mp2",
              "-write_index", "0"}},
        };
        for (const auto& m : make)
            ASSERT_TRUE(MediaFixtures::ffmpeg(QStringList(m.args) << s_dir + m.name)) << m.name;
        // Written to a pipe, a Matroska file states no length; its
        // clusters' sizes are known.
        QProcess piped;
        piped.setStandardOutputFile(s_dir + "piped.mkv");
        piped.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", pic, "-f", "lavfi", "-i", snd, "-c:v",
                               "mpeg4", "-c:a", "libvorbis", "-f", "matroska", "pipe:1"});
        ASSERT_TRUE(piped.waitForFinished(60000));
        ASSERT_EQ(piped.exitCode(), 0) << piped.readAllStandardError().toStdString();
    }

    static QByteArray bytes(const char* name) { return TestEnv::readFile(s_dir + name); }
    static QByteArray cut(const char* name, double share)
    {
        const QByteArray whole = bytes(name);
        return whole.left(int(whole.size() * share));
    }

    static QString s_dir;
};
QString HeaderLength::s_dir;

QByteArray madeFull(const QByteArray& whole, double share)
{
    const int kept = int(whole.size() * share);
    return whole.left(kept) + QByteArray(whole.size() - kept, '\0');
}

// A WAV whose samples follow a chunk of `bytes` of its own (a cover picture
// in an id3 chunk, a recorder's notes), its RIFF size mended.
QByteArray withChunkBeforeData(QByteArray wav, int bytes)
{
    const char size[4] = {char(bytes), char(bytes >> 8), char(bytes >> 16), char(bytes >> 24)};
    wav.insert(wav.indexOf("data"), QByteArray("id3 ") + QByteArray(size, 4) + QByteArray(bytes, 'p'));
    const uint32_t riff = uint32_t(wav.size() - 8);
    for (int i = 0; i < 4; ++i)
        wav[4 + i] = char(riff >> (8 * i));
    return wav;
}

TEST_F(HeaderLength, ACutSourceStatesTheLengthItsHeaderPromises)
{
    // An APE tag's footer, then ID3v1, as a tag editor appends them.
    const QByteArray tags = QByteArray("APETAGEX") + QByteArray(3000, 'a') + "TAG" + QByteArray(125, ' ');
    const struct
    {
        const char* what;
        QByteArray file;
        double seconds; // 0: states none
        char stream;
    } cases[] = {
        {"a WAV cut to 74 %", cut("pcm.wav", 0.74), 4.0, 'a'},
        {"a WAV whose samples lie past its first 256 KiB, cut",
         withChunkBeforeData(bytes("pcm.wav"), 300000).left(600000), 4.0, 'a'},
        {"an AVI cut to 77 %", cut("film.avi", 0.77), 4.0, 'v'},
        {"an AVI cut inside its index", bytes("film.avi").left(bytes("film.avi").lastIndexOf("idx1") + 40),
         4.0, 'v'},
        {"a FLAC cut to 60 %", cut("sound.flac", 0.6), 4.0, 'a'},
        {"an MP3 cut to 70 %", cut("vbr.mp3", 0.7), 4.0, 'a'},
        {"an FLV cut to 70 %", cut("film.flv", 0.7), 4.0, 0},
        // Made at its full size, tags after it: the zeros that fill its
        // last frames fall short of the tail check, not of its header.
        {"an MP3 with tags whose stream ends in zeros", madeFull(bytes("vbr.mp3"), 0.8) + tags, 4.0, 'a'},
        {"an MP3 with tags whose end is zeros", madeFull(bytes("vbr.mp3") + tags, 0.8), 4.0, 'a'},
        {"an MP3 with tags of zeros", bytes("vbr.mp3") + QByteArray(6000, '\0'), 0, 0},
        {"an MP3 with tags", bytes("vbr.mp3") + tags, 0, 0},
        // A header whose own sizes say the file is whole states nothing: a
        // wrong length in it must not fail a complete file.
        {"a whole WAV", bytes("pcm.wav"), 0, 0},
        {"a whole AVI", bytes("film.avi"), 0, 0},
        {"a whole MP3", bytes("vbr.mp3"), 0, 0},
        {"a whole FLV", bytes("film.flv"), 0, 0},
        {"a TS states none", cut("film.ts", 0.5), 0, 0},
        {"an MP4 is left to its reader", cut("film.mp4", 0.5), 0, 0},
        {"nothing", QByteArray(), 0, 0},
    };
    for (const auto& c : cases) {
        const FfxHeaderLength h = parse(c.file);
        EXPECT_NEAR(h.seconds, c.seconds, 0.05) << c.what;
        if (c.seconds > 0) {
            EXPECT_EQ(h.stream, c.stream) << c.what;
        }
    }
    // An AVI's header states its sound's length beside its picture's.
    EXPECT_NEAR(parse(cut("film.avi", 0.5)).soundSeconds, 4.0, 0.1);
    EXPECT_EQ(parse(bytes("film.avi")).soundSeconds, 0);
}

// A header that states a length tells a copy that lost no more than its
// last frames from the whole file: its own sizes run past the copy's end, or
// its last frame ends before the samples it counts. A file cut in its AVI
// index alone holds all of its pictures. Where its structure tells, it says
// where its media stops: after its whole sample frames, its whole pictures.
TEST_F(HeaderLength, ACopyThatLostItsLastFramesIsToldCut)
{
    const auto lost = [](const QByteArray& whole, int bytes) { return whole.left(whole.size() - bytes); };
    const QByteArray avi = bytes("film.avi");
    const struct
    {
        const char* what;
        QByteArray file;
        bool cut;
        double held = 0; // where its media stops; below 0: somewhere before its stated end
    } cases[] = {
        {"a whole WAV", bytes("pcm.wav"), false},
        {"a WAV without its last 70 ms", lost(bytes("pcm.wav"), 44100 * 2 * 7 / 100), true, 3.93},
        {"a WAV without its last sample", lost(bytes("pcm.wav"), 2), true, 4 - 1 / 44100.0},
        {"a whole AIFF", bytes("sound.aiff"), false},
        {"an AIFF without its last 70 ms", lost(bytes("sound.aiff"), 44100 * 2 * 7 / 100), true, 3.93},
        {"a whole FLAC", bytes("sound.flac"), false},
        {"a FLAC without its last 1 %", cut("sound.flac", 0.99), true, -1},
        {"a FLAC without its last 3 %", cut("sound.flac", 0.97), true, -1},
        {"a FLAC without the last 30 bytes of its last frame", lost(bytes("sound.flac"), 30), true, -1},
        {"a whole FLAC with an ID3v1 tag", bytes("sound.flac") + "TAG" + QByteArray(125, ' '), false},
        {"a FLAC with an ID3v1 tag, cut inside its last frame",
         lost(bytes("sound.flac"), 30) + "TAG" + QByteArray(125, ' '), true, -1},
        {"a whole MP3", bytes("vbr.mp3"), false},
        {"an MP3 without its last 1 %", cut("vbr.mp3", 0.99), true, -1},
        {"a whole FLV", bytes("film.flv"), false},
        {"an FLV without its last 1 %", cut("film.flv", 0.99), true, -1},
        {"a whole AVI", avi, false},
        {"an AVI cut inside its index", avi.left(avi.lastIndexOf("idx1") + 40), false},
        {"an AVI without its index and its last two pictures",
         avi.left(avi.lastIndexOf("00dc", avi.lastIndexOf("00dc", avi.lastIndexOf("idx1")) - 1)), true, 3.96},
    };
    for (const auto& c : cases) {
        const FfxHeaderLength h = parse(c.file);
        EXPECT_EQ(h.cut, c.cut) << c.what;
        if (c.held >= 0) {
            EXPECT_NEAR(h.heldSeconds, c.held, 1e-6) << c.what;
        } else {
            EXPECT_GT(h.heldSeconds, 3.0) << c.what;
            EXPECT_LT(h.heldSeconds, h.seconds - 0.01) << c.what;
        }
    }
}

// An MPEG-1 Layer III stream at 128 kbit/s and 44.1 kHz: its Info frame,
// which counts `frames` frames and `bytes` bytes (its own among them), then
// `frames` frames of 417 bytes.
const int kMp3Frame = 417;
const double kMp3FrameSeconds = 1152 / 44100.0;

QByteArray mp3Stream(int frames, uint32_t bytes)
{
    const QByteArray header("\xff\xfb\x90\x00", 4);
    QByteArray stream = header + QByteArray(32, '\0') + "Info" + bigEndian32(3) +
                        bigEndian32(uint32_t(frames)) + bigEndian32(bytes);
    stream += QByteArray(kMp3Frame - stream.size(), '\0');
    for (int i = 0; i < frames; ++i)
        stream += header + QByteArray(kMp3Frame - 4, 'U');
    return stream;
}

// A cut MP3 stops after its last whole frame of the kind its first is; its
// length is counted as its header counts it. A stream made at full size
// whose stated end falls inside a frame header of zeros stops before it,
// and is read safely.
TEST(Mp3Frames, ACutStreamStopsAfterItsLastWholeFrame)
{
    const uint32_t whole = 11 * kMp3Frame;
    QByteArray otherKind = mp3Stream(10, whole);
    otherKind[5 * kMp3Frame + 2] = char(0x94); // 48 kHz
    QByteArray zerosInAHeader = mp3Stream(10, 8 * kMp3Frame + 2);
    zerosInAHeader.replace(8 * kMp3Frame - 2, 4, QByteArray(4, '\0'));
    const struct
    {
        const char* what;
        QByteArray file;
        bool cut;
        int held; // whole frames
    } cases[] = {
        {"whole", mp3Stream(10, whole), false, 0},
        {"cut inside its seventh frame", mp3Stream(10, whole).left(7 * kMp3Frame + 200), true, 6},
        {"cut inside its seventh frame's header", mp3Stream(10, whole).left(7 * kMp3Frame + 2), true, 6},
        {"cut after its ninth frame", mp3Stream(10, whole).left(10 * kMp3Frame), true, 9},
        {"with a frame of another kind, cut", otherKind.left(9 * kMp3Frame + 10), true, 4},
        {"made at full size, its stated end in a header of zeros", zerosInAHeader, true, 7},
    };
    for (const auto& c : cases) {
        const FfxHeaderLength h = parse(c.file);
        EXPECT_EQ(h.cut, c.cut) << c.what;
        EXPECT_NEAR(h.seconds, c.cut ? 10 * kMp3FrameSeconds : 0, 1e-9) << c.what;
        EXPECT_NEAR(h.heldSeconds, c.held * kMp3FrameSeconds, 1e-9) << c.what;
    }
}

QByteArray bigEndian24(uint32_t v)
{
    return bigEndian32(v).mid(1);
}

QByteArray flvTag(char type, uint32_t ms, const QByteArray& data)
{
    return type + bigEndian24(uint32_t(data.size())) + bigEndian24(ms) + char(ms >> 24) +
           QByteArray(3, '\0') + data + bigEndian32(uint32_t(11 + data.size()));
}

QByteArray amfNumber(const char* key, double value)
{
    uint64_t bits;
    memcpy(&bits, &value, sizeof bits);
    return QByteArray(1, '\0') + char(strlen(key)) + key + '\0' + bigEndian32(uint32_t(bits >> 32)) +
           bigEndian32(uint32_t(bits));
}

// An FLV of H.264 pictures at 25 fps, each third shown 80 ms after it is
// decoded and the two after it 40 ms before, and AAC sound in 23 ms steps;
// its metadata states 0.8 s and its size.
QByteArray flvFile(int* pictureTenAt)
{
    QByteArray tags;
    tags += flvTag(9, 0, QByteArray("\x17\x00\x00\x00\x00", 5) + "avcC");
    tags += flvTag(8, 0, QByteArray("\xaf\x00\x12\x10", 4));
    for (int picture = 0, sound = 0;;) {
        const int pictureAt = picture * 40, soundAt = int(sound * 23.22 + 0.5);
        if (std::min(pictureAt, soundAt) >= 800)
            break;
        if (soundAt <= pictureAt) {
            tags += flvTag(8, uint32_t(soundAt), QByteArray("\xaf\x01", 2) + QByteArray(100, 'a'));
            ++sound;
        } else {
            const int32_t offset = picture % 3 == 0 ? 80 : -40;
            if (picture == 10) {
                // A command frame, with a time past the end: no picture.
                tags += flvTag(9, 5000, QByteArray("\x57\x00", 2));
                *pictureTenAt = tags.size();
            }
            tags += flvTag(9, uint32_t(pictureAt),
                           QByteArray(picture % 3 == 0 ? "\x17\x01" : "\x27\x01", 2) +
                               bigEndian24(uint32_t(offset)) + QByteArray(300, 'v'));
            ++picture;
        }
    }
    const QByteArray head = QByteArray("FLV\x01\x05\0\0\0\x09\0\0\0\0", 13);
    const auto meta = [&](double size) {
        return flvTag(18, 0,
                      QByteArray("\x02\x00\x0a", 3) + "onMetaData" + QByteArray("\x08\0\0\0\x02", 5) +
                          amfNumber("duration", 0.8) + amfNumber("filesize", size) +
                          QByteArray("\0\0\x09", 3));
    };
    const int metaSize = meta(0).size();
    *pictureTenAt += head.size() + metaSize;
    return head + meta(head.size() + metaSize + tags.size()) + tags;
}

// A cut FLV stops where the latest picture or sound of its whole tags is
// shown, one frame after its time, from the earliest: pictures by the times
// they are shown, not decoded; a command frame is no picture, a sequence
// header no sound.
TEST(FlvTags, ACutFileStopsAfterItsLatestWholeFrame)
{
    int pictureTen = 0;
    const QByteArray flv = flvFile(&pictureTen);
    EXPECT_FALSE(parse(flv).cut);
    // Pictures 0 to 9 are shown from 0 to 440 ms, 40 ms each; sound goes to
    // 395 ms, 23 ms a frame.
    for (const int lost : {0, 11, 200}) {
        const FfxHeaderLength h = parse(flv.left(pictureTen + lost));
        EXPECT_TRUE(h.cut) << lost;
        EXPECT_NEAR(h.seconds, 0.8, 1e-9) << lost;
        EXPECT_NEAR(h.heldSeconds, 0.48, 1e-9) << lost;
    }
}

// A writer to a pipe cannot go back to fill its sizes in; what it left
// there states no length, whatever a reader derives from it.
TEST_F(HeaderLength, SizesAWriterCouldNotFillStateNoLength)
{
    const auto withSize = [](QByteArray file, const char* chunk, uint32_t size, bool bigEndian = false) {
        const int at = file.indexOf(chunk);
        for (int i = 0; at >= 0 && i < 4; ++i)
            file[at + 4 + i] = char(size >> (bigEndian ? 24 - 8 * i : 8 * i));
        return file;
    };
    const QByteArray wav = cut("pcm.wav", 0.5), avi = cut("film.avi", 0.5), aiff = cut("sound.aiff", 0.5);
    // Half of 4 s is left of each (of the AVI, less: its index was at its
    // end); samples of a fixed size, or pictures counted, tell how long.
    const struct
    {
        const char* what;
        QByteArray file;
        bool streamed;
        double dataSeconds;
    } cases[] = {
        {"GStreamer's WAV", withSize(withSize(wav, "RIFF", 0x7FFF0024), "data", 0x7FFF0000), true, 2.0},
        {"SoX's WAV", withSize(withSize(wav, "RIFF", 0x7FFFF024), "data", 0x7FFFF000), true, 2.0},
        {"FFmpeg's WAV", withSize(withSize(wav, "RIFF", 0xFFFFFFFF), "data", 0xFFFFFFFF), true, 2.0},
        {"a WAV with no data size", withSize(withSize(wav, "RIFF", 0xFFFFFFFF), "data", 0), true, 2.0},
        {"FFmpeg's AVI", withSize(avi, "RIFF", 0xFFFFFFFF), true, 1.9},
        {"SoX's AIFF", withSize(withSize(aiff, "FORM", 0x7F000050, true), "SSND", 0x7F000008, true), true,
         2.0},
        {"a cut WAV", wav, false, 0},
        {"a cut AVI", avi, false, 0},
        {"a cut AIFF", aiff, false, 0},
    };
    for (const auto& c : cases) {
        const FfxHeaderLength h = parse(c.file);
        EXPECT_EQ(h.streamed, c.streamed) << c.what;
        EXPECT_NEAR(h.dataSeconds, c.dataSeconds, 0.1) << c.what;
        if (c.streamed) {
            EXPECT_EQ(h.seconds, 0) << c.what;
        }
    }
    EXPECT_GT(parse(wav).seconds, 0) << "a cut WAV states the length it was made with";
}

// A Matroska file written to a pipe states no length: it is as long as its
// blocks, those a cut copy holds whole; a file that states its length is
// left to its reader. GStreamer's clusters are of unknown size too.
TEST_F(HeaderLength, AMatroskaFileThatStatesNoLengthIsAsLongAsItsBlocks)
{
    const QByteArray piped = bytes("piped.mkv");
    ASSERT_FALSE(piped.isEmpty());
    // The last cluster's start, and a block in it.
    const int last = piped.lastIndexOf("\x1F\x43\xB6\x75");
    ASSERT_GT(last, 0);
    const struct
    {
        const char* what;
        QByteArray file;
        double least, most;
    } cases[] = {
        {"a whole file", piped, 3.95, 4.05},
        {"cut to 60 %", cut("piped.mkv", 0.6), 2.0, 2.8},
        {"cut inside its last block", piped.left(piped.size() - 3), 3.8, 4.05},
        {"cut inside the last cluster's header", piped.left(last + 3), 3.0, 3.9},
        {"only its headers", piped.left(last > 4000 ? 3000 : last / 2), 0, 0},
        {"a file that states its length", bytes("film.mkv"), 0, 0},
    };
    for (const auto& c : cases) {
        const FfxHeaderLength::Reader read = readerOf(c.file);
        const double seconds =
            FfxMatroskaData::Of(read, uint64_t(c.file.size()), false).Seconds(read, uint64_t(c.file.size()));
        EXPECT_GE(seconds, c.least) << c.what;
        EXPECT_LE(seconds, c.most) << c.what;
    }

    const QString dir = ToolMadeMedia::folder();
    ASSERT_FALSE(dir.isEmpty()) << "tests/common/toolmade_media.py could not make its files";
    if (!ToolMadeMedia::missingTools().isEmpty())
        GTEST_SKIP() << "not installed (scripts/install-deps.sh installs them): "
                     << ToolMadeMedia::missingTools().join(", ").toStdString();
    const QByteArray gstreamer = TestEnv::readFile(dir + "/gst-matroskamux-pipe.mkv");
    ASSERT_FALSE(gstreamer.isEmpty());
    EXPECT_NEAR(parse(gstreamer).dataSeconds, 3.0, 0.05);
    const QByteArray half = gstreamer.left(gstreamer.size() / 2);
    EXPECT_NEAR(parse(half).dataSeconds, 1.5, 0.5);
}

// Every question asked of a file's structure (the length its header states,
// where a tail of zeros lies) asks the one walk of it: no header is read
// twice. Where a Matroska file's media begins, the length reads its blocks.
TEST_F(HeaderLength, TheQuestionsReadEachHeaderOnce)
{
    const QByteArray zeros(9000, '\0');
    const struct
    {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"a WAV made at its full size", madeFull(bytes("pcm.wav"), 0.6)},
        {"a cut WAV ending in zeros", cut("pcm.wav", 0.6) + zeros},
        {"an AIFF made at its full size", madeFull(bytes("sound.aiff"), 0.6)},
        {"an AVI made at its full size", madeFull(bytes("film.avi"), 0.6)},
        {"a cut AVI ending in zeros", cut("film.avi", 0.77) + zeros},
        {"a Matroska file made at its full size", madeFull(bytes("film.mkv"), 0.6)},
        {"a piped Matroska file made at its full size", madeFull(bytes("piped.mkv"), 0.6)},
        {"an MP4 made at its full size", madeFull(bytes("film.mp4"), 0.6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FfxHeaderLength::Reader bytesRead = readerOf(c.file);
        // The offsets where a header's bytes were read (12 for a RIFF chunk
        // or a Matroska element, 20 for an MP4 box), and how often.
        std::map<uint64_t, int> headers;
        const FfxHeaderLength::Reader read = [&](uint64_t offset, unsigned char* buffer, size_t n) {
            if (n == 12 || n == 20)
                ++headers[offset];
            return bytesRead(offset, buffer, n);
        };
        const uint64_t size = uint64_t(c.file.size());
        const FfxWalk walk = FfxWalk::Of(read, size);
        FfxHeaderLength::Parse(read, size, walk);
        EXPECT_TRUE(FfxHeaderLength::EndsInZeros(read, size, walk));
        const int media = c.file.indexOf("\x1F\x43\xB6\x75");
        ASSERT_FALSE(headers.empty());
        for (const auto& h : headers) {
            if (QByteArray(c.what).contains("Matroska") && h.first >= uint64_t(media))
                break;
            EXPECT_EQ(h.second, 1) << "at " << h.first;
        }
    }
}

// A NUT file's index is optional: one that ends without it is whole when
// its last packet ends at the file's end; a cut one ends inside a packet.
TEST_F(HeaderLength, ANutFileLostItsEndWhereItEndsInNeitherItsIndexNorAWholePacket)
{
    const QByteArray indexed = bytes("film.nut"), bare = bytes("noindex.nut");
    ASSERT_FALSE(indexed.isEmpty());
    ASSERT_FALSE(bare.isEmpty());
    // The index's start code; the bytes before it end in a whole packet.
    const int index = indexed.lastIndexOf(QByteArray::fromHex("4e58dd672f23e64e"));
    ASSERT_GT(index, 0);
    const struct
    {
        const char* what;
        QByteArray file;
        bool lost;
    } cases[] = {
        {"a whole file with its index", indexed, false},
        {"a whole file written without its index", bare, false},
        {"a file that lost only its index", indexed.left(index), false},
        {"a file cut inside its index", indexed.left(index + 10), true},
        {"a file with its index cut to 50 %", cut("film.nut", 0.5), true},
        {"a file with its index cut to 90 %", cut("film.nut", 0.9), true},
        {"a file without its index cut to 50 %", cut("noindex.nut", 0.5), true},
        {"a file without its index cut to 90 %", cut("noindex.nut", 0.9), true},
        {"a file without its index that lost its last bytes", bare.left(bare.size() - 3), true},
        {"only the file's headers", bare.left(600), true},
        {"not a NUT file", bytes("film.mkv"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FfxClosingIndex::Lost(readerOf(c.file), uint64_t(c.file.size())), c.lost) << c.what;
}

// Damaged headers never crash, hang or read outside what the reader gives:
// the real headers with bytes changed at random, and random bytes behind
// each magic the parsers look for.
TEST_F(HeaderLength, DamagedHeadersAreReadSafely)
{
    std::mt19937 random(53);
    std::vector<QByteArray> seeds;
    for (const char* name : {"pcm.wav", "film.avi", "sound.flac", "vbr.mp3", "film.flv", "sound.aiff",
                             "film.mp4", "film.mkv", "noindex.nut", "piped.mkv", "film.ts"})
        seeds.push_back(bytes(name).left(6000));
    for (const char* magic :
         {"RIFF\xff\xff\xff\x7fWAVEfmt ", "RIFF\x10\0\0\0AVI LIST", "FLV\x01\x05\0\0\0\x09",
          "ID3\x04\0\x10\x7f\x7f\x7f\x7f", "fLaC\0\0\0\x22", "\xff\xfb\x90\x64"})
        seeds.push_back(QByteArray(magic) + QByteArray(3000, '\0'));
    int stated = 0;
    for (const QByteArray& seed : seeds) {
        for (int round = 0; round < 300; ++round) {
            QByteArray b = seed.left(int(random() % (seed.size() + 1)));
            for (int i = 0, n = int(random() % 40); i < n && !b.isEmpty(); ++i)
                b[int(random() % b.size())] = char(random());
            const FfxHeaderLength h = parse(b);
            EXPECT_GE(h.seconds, 0);
            EXPECT_LT(h.seconds, 1e7);
            EXPECT_GE(h.dataSeconds, 0);
            EXPECT_LT(h.dataSeconds, 1e7);
            stated += h.seconds > 0;
            endsInZeros(b);
            endsInZeros(b + QByteArray(9000, '\0'));
            FfxFragments::Of(FfxBoxTree::Of(readerOf(b), uint64_t(b.size())));
            FfxClosingIndex::Lost(readerOf(b), uint64_t(b.size()));
            FfxDecodeOrder::Disordered(readerOf(b), uint64_t(b.size()));
        }
    }
    EXPECT_GT(stated, 0) << "no damaged header was read at all";
}

// Zeros are a cut where the container's structure says data should be: in
// the media, or where an element should start in one not finished yet.
TEST_F(HeaderLength, ATailOfZerosIsACutWhereTheStructureWantsData)
{
    const QByteArray ts = bytes("film.ts"), fragmented = bytes("fragmented.mp4");
    const QByteArray wav = bytes("pcm.wav"), avi = bytes("film.avi"), mkv = bytes("film.mkv");
    const auto withRiffSize = [](QByteArray riff) {
        const uint32_t size = uint32_t(riff.size() - 8);
        for (int i = 0; i < 4; ++i)
            riff[4 + i] = char(size >> (8 * i));
        return riff;
    };
    QByteArray junk = QByteArray("JUNK") + QByteArray(4, '\0') + QByteArray(10000, '\0');
    junk[4] = char(10000 & 0xFF);
    junk[5] = char(10000 >> 8);
    // Void: its ID, an 8-byte size, zeros.
    QByteArray voidElement(9, '\0');
    voidElement[0] = char(0xEC);
    voidElement[1] = 0x01;
    voidElement[7] = char(10000 >> 8);
    voidElement[8] = char(10000 & 0xFF);
    voidElement += QByteArray(10000, '\0');
    QByteArray streamedMkv = mkv;
    const int segment = streamedMkv.indexOf("\x18\x53\x80\x67");
    ASSERT_GT(segment, 0);
    streamedMkv.replace(segment + 4, 8, QByteArray("\x01\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8));
    QByteArray freeBox(16 * 1024, '\0');
    const uint32_t size = uint32_t(freeBox.size());
    for (int i = 0; i < 4; ++i)
        freeBox[i] = char(size >> (24 - 8 * i));
    freeBox.replace(4, 4, "free");
    // A box of its own kind first, as some cameras and encoders write it.
    QByteArray uuid = QByteArray::fromHex("00000018") + "uuid" + QByteArray(16, 'u');
    // Tags with room left after them, filled with zeros: a user data box, and
    // a RIFF INFO list.
    const QByteArray udta = mp4Box("udta", mp4Box("\xa9nam", QByteArray("Title")) + QByteArray(9000, '\0'));
    QByteArray info = QByteArray("LIST") + QByteArray(4, '\0') + "INFOINAM" +
                      QByteArray::fromHex("06000000") + "Title" + QByteArray(1, '\0') +
                      QByteArray(9000, '\0');
    for (int i = 0; i < 4; ++i)
        info[4 + i] = char(uint32_t(info.size() - 8) >> (8 * i));
    // An ID3 tag in a chunk of its own after the samples, its padding zeros.
    QByteArray id3 = QByteArray("id3 ") + QByteArray(4, '\0') + QByteArray::fromHex("49443304000000004650") +
                     "TIT2" + QByteArray::fromHex("00000006000003") + "Title" + QByteArray(9000, '\0');
    for (int i = 0; i < 4; ++i)
        id3[4 + i] = char(uint32_t(id3.size() - 8) >> (8 * i));
    const QByteArray taggedWav = withRiffSize(wav + id3);
    const QByteArray dv = bytes("film.dv");
    ASSERT_FALSE(dv.isEmpty());
    const struct
    {
        const char* what;
        QByteArray file;
        bool cut;
    } cases[] = {
        {"a TS whose last 15 % are zeros",
         ts.left(int(ts.size() * 0.85)) + QByteArray(ts.size() - int(ts.size() * 0.85), '\0'), true},
        {"a TS with 8 KiB of zeros", ts + QByteArray(8192, '\0'), true},
        {"a TS with fewer zeros", ts + QByteArray(1, '\x47') + QByteArray(8191, '\0'), false},
        {"a whole TS", ts, false},
        {"an MP4 made at its full size",
         cut("film.mp4", 0.6) + QByteArray(bytes("film.mp4").size() - cut("film.mp4", 0.6).size(), '\0'),
         true},
        {"an MP4 that ends in a box of padding", bytes("film.mp4") + freeBox, false},
        {"zeros after a whole MP4", bytes("film.mp4") + QByteArray(9000, '\0'), false},
        {"zeros after a whole MP4's padding box", bytes("film.mp4") + freeBox + QByteArray(9000, '\0'),
         false},
        {"an MP4 whose data runs into the zeros", cut("film.mp4", 0.6) + QByteArray(9000, '\0'), true},
        {"zeros after a fragmented MP4's boxes", fragmented + QByteArray(9000, '\0'), true},
        {"a WAV made at its full size", madeFull(wav, 0.5), true},
        {"zeros after a whole WAV", wav + QByteArray(9000, '\0'), false},
        {"zeros inside a WAV after its last chunk", withRiffSize(wav + QByteArray(9000, '\0')), true},
        {"an AVI made at its full size", madeFull(avi, 0.5), true},
        {"an AVI with a JUNK chunk at the end", withRiffSize(avi + junk), false},
        {"a Matroska file made at its full size", madeFull(mkv, 0.6), true},
        {"a Matroska file with a Void element after its segment", mkv + voidElement, false},
        {"zeros after a Matroska segment", mkv + QByteArray(9000, '\0'), false},
        {"zeros in a Matroska segment of unknown size", streamedMkv + QByteArray(9000, '\0'), true},
        {"a uuid box first, a box of padding last", uuid + bytes("film.mp4") + freeBox, false},
        {"zeros among a WAV's tags", withRiffSize(wav + info), false},
        {"a WAV cut in its ID3 tag's padding", taggedWav.left(taggedWav.size() - 500), false},
        {"a WAV with an ID3 tag made at its full size", madeFull(taggedWav, 0.4), true},
        {"zeros among an MP4's tags at its end", bytes("film.mp4") + udta, false},
        {"a DV file made at its full size", madeFull(dv, 0.8), true},
        {"a whole DV file", dv, false},
        {"a file of zeros", QByteArray(20000, '\0'), true},
        {"a small file", QByteArray(100, '\0'), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(endsInZeros(c.file), c.cut) << c.what;
    // DV's blocks are never zeros, whatever its sound: zeros in their place
    // are a cut where zeros in samples stored as they are may be silence.
    const QByteArray fullDv = madeFull(dv, 0.8), fullWav = madeFull(wav, 0.5);
    bool whateverTheMedia = false;
    EXPECT_TRUE(endsInZeros(fullDv, &whateverTheMedia));
    EXPECT_TRUE(whateverTheMedia);
    EXPECT_TRUE(endsInZeros(fullWav, &whateverTheMedia));
    EXPECT_FALSE(whateverTheMedia);
}

// Fragments that time a sound sample at or before the one before make
// FFmpeg's reader drop it; an edit list that starts the sound past its first
// sample is told too.
TEST_F(HeaderLength, FragmentsThatTimePartOfTheSoundTwiceAreTold)
{
    const struct
    {
        const char* name;
        bool dropped, edited;
    } cases[] = {
        {"every-frame.mp4", true, false}, {"fragmented.mp4", false, false}, {"film.mp4", false, false},
        {"sound.m4a", false, true},       {"film.mkv", false, false},
    };
    for (const auto& c : cases) {
        const QByteArray file = bytes(c.name);
        ASSERT_FALSE(file.isEmpty()) << c.name;
        const FfxFragments::Sound sound =
            FfxFragments::Of(FfxBoxTree::Of(readerOf(file), uint64_t(file.size())));
        EXPECT_EQ(sound.dropped, c.dropped) << c.name;
        EXPECT_EQ(sound.edited, c.edited) << c.name;
    }
}

namespace {

// A picture's PES header with its presentation time and, unless below 0, a
// decode time (in 90 kHz ticks), and a little of its data.
QByteArray pictureHeader(int64_t shown, int64_t decoded, int stream = 0xE0)
{
    const auto time = [](int tag, int64_t t) {
        QByteArray b(5, '\0');
        b[0] = char(tag << 4 | (t >> 29 & 0x0E) | 1);
        b[1] = char(t >> 22);
        b[2] = char((t >> 14 & 0xFE) | 1);
        b[3] = char(t >> 7);
        b[4] = char((t << 1 & 0xFE) | 1);
        return b;
    };
    QByteArray h("\x00\x00\x01", 3);
    h += char(stream);
    h += QByteArray("\x00\x00\x80", 3);
    if (decoded < 0)
        h += QByteArray("\x80\x05", 2) + time(2, shown);
    else
        h += QByteArray("\xC0\x0A", 2) + time(3, shown) + time(1, decoded);
    return h + QByteArray(8, '\x55');
}

// Each header in a transport packet of its own (pid 0x100 + stream's low
// bits), or 192 bytes with a time code ahead; or packed in a program stream.
QByteArray muxed(const std::vector<QByteArray>& headers, const char* container)
{
    QByteArray out;
    if (strcmp(container, "ps") == 0) {
        for (const QByteArray& h : headers)
            out += QByteArray("\x00\x00\x01\xBA\x44\x00\x04\x00\x04\x01\x01\x89\xC3\xF8", 14) + h;
        return out;
    }
    for (const QByteArray& h : headers) {
        QByteArray packet("\x47\x41\x00\x10", 4);
        packet[2] = char(0x00 | (static_cast<unsigned char>(h[3]) & 0x0F));
        packet += h;
        packet += QByteArray(188 - packet.size(), '\xFF');
        out += strcmp(container, "m2ts") == 0 ? QByteArray(4, '\0') + packet : packet;
    }
    return out;
}

} // namespace

// Decode times that step back by less than a second, kept by the reader
// (not equal to the presentation times), are told in transport, Blu-ray and
// program streams; ordered ones, ones the reader mends, a single restart
// and two programs each in order are not. A writer that leaves out the
// decode times that would lie before the stream's zero steps back once, at
// its start, where the reader takes the presentation time of the pictures
// without one for their decode time: told as well.
TEST(DecodeOrder, DecodeTimesThatRunBackwardsAreTold)
{
    // Stored I P B B P B B..., shown 0 1 2 3 4 5 6 in frames of 3600 ticks.
    const int shownOrder[] = {0, 3, 1, 2, 6, 4, 5, 9, 7, 8, 12, 10, 11};
    const auto headers = [&](int64_t before, bool decodedGiven, int64_t offset = 900000) {
        std::vector<QByteArray> h;
        for (size_t k = 0; k < std::size(shownOrder); ++k) {
            const int64_t shown = offset + shownOrder[k] * 3600;
            // In order, one frame before the first shown, as encoders time them.
            const int64_t ordered = offset + (int64_t(k) - 1) * 3600;
            const int64_t decoded = before < 0 ? ordered : shown - before;
            h.push_back(pictureHeader(shown, decodedGiven ? decoded : -1));
        }
        return h;
    };
    // The next recording decodes its first picture half a second before
    // the last one.
    std::vector<QByteArray> restart = headers(-1, true);
    for (const QByteArray& h : headers(-1, true, 900000 + 11 * 3600 - 45000 + 3600))
        restart.push_back(h);
    std::vector<QByteArray> leftOutBeforeZero;
    for (size_t k = 0; k < std::size(shownOrder); ++k)
        leftOutBeforeZero.push_back(
            pictureHeader(shownOrder[k] * 3600, k < 2 ? -1 : (int64_t(k) - 2) * 3600));
    std::vector<QByteArray> twoPrograms;
    for (const QByteArray& h : headers(-1, true)) {
        twoPrograms.push_back(h);
        twoPrograms.push_back(QByteArray(h).replace(3, 1, "\xE1"));
    }
    const struct
    {
        const char* what;
        std::vector<QByteArray> headers;
        bool disordered;
    } cases[] = {
        {"in order", headers(-1, true), false},
        {"decode times as shown", headers(0, true), false},
        {"presentation times only", headers(0, false), false},
        {"two frames before the shown", headers(7200, true), true},
        {"a restart half a second back", restart, false},
        {"two programs in order", twoPrograms, false},
        {"decode times left out before zero", leftOutBeforeZero, true},
    };
    for (const char* container : {"ts", "m2ts", "ps"}) {
        for (const auto& c : cases) {
            const QByteArray file = muxed(c.headers, container);
            EXPECT_EQ(FfxDecodeOrder::Disordered(readerOf(file), uint64_t(file.size())), c.disordered)
                << c.what << " in " << container;
        }
    }
    const QByteArray mp4 = QByteArray::fromHex("00000018") + "ftypisom" + muxed(headers(7200, true), "ps");
    EXPECT_FALSE(FfxDecodeOrder::Disordered(readerOf(mp4), uint64_t(mp4.size()))) << "another container";

    // As GStreamer and the ffmpeg program write them: GStreamer's program
    // stream writer leaves out the decode times of its first two pictures.
    for (const auto& [name, disordered] :
         {std::pair{"gstreamer-ts-h264", false}, std::pair{"gstreamer-ps-h264", true},
          std::pair{"ffmpeg-ts-mpeg2", false}, std::pair{"ffmpeg-ps-mpeg2", false},
          std::pair{"ffmpeg-ts-h264-29.97", false}}) {
        const KeyFrameSources::Source source = KeyFrameSources::source(name);
        ASSERT_FALSE(source.path.isEmpty()) << name;
        const QByteArray file = TestEnv::readFile(source.path);
        EXPECT_EQ(FfxDecodeOrder::Disordered(readerOf(file), uint64_t(file.size())), disordered) << name;
    }
    for (const auto& [name, disordered] :
         {std::pair{"player-ts-one-key-frame", false}, std::pair{"player-ts-early-decode-times", true},
          std::pair{"ffmpeg-m2ts-h264", false}}) {
        const NumberedSources::Source source = NumberedSources::source(name);
        ASSERT_FALSE(source.path.isEmpty()) << name;
        const QByteArray file = TestEnv::readFile(source.path);
        EXPECT_EQ(FfxDecodeOrder::Disordered(readerOf(file), uint64_t(file.size())), disordered) << name;
    }
}

// The check looks at the first 8 MiB of a stream a piece at a time, never
// asking for more than a mebibyte at once (a probe of each program stream
// paid for zeroing and filling all of it), and tells a disorder however the
// pieces cut its headers.
TEST(DecodeOrder, TheFilesStartIsReadAPieceAtATime)
{
    const int shownOrder[] = {0, 3, 1, 2, 6, 4, 5, 9, 7, 8};
    std::vector<QByteArray> backwards;
    for (const int k : shownOrder)
        backwards.push_back(pictureHeader(900000 + k * 3600, 900000 + k * 3600 - 7200));
    const QByteArray nullPacket = QByteArray("\x47\x1F\xFF\x10", 4) + QByteArray(184, '\xFF');
    const size_t mebibyte = 1 << 20;
    for (const char* container : {"ts", "m2ts", "ps"}) {
        const bool program = strcmp(container, "ps") == 0;
        const int packet = strcmp(container, "m2ts") == 0 ? 192 : 188;
        const QByteArray head = muxed(backwards, container);
        // The headers across the first mebibyte's end, each place of one
        // header's length in a program stream.
        const int first = program ? -head.size() / 2 - 48 : -int(backwards.size()) - 2;
        const int last = program ? -head.size() / 2 : 2;
        QByteArray filler;
        if (program) {
            // A pack header tells the container.
            filler = head.left(14) + QByteArray(int(mebibyte), '\x55');
        } else {
            for (int i = 0; i < int(mebibyte) / packet + last; ++i)
                filler += packet == 192 ? QByteArray(4, '\0') + nullPacket : nullPacket;
        }
        for (int shift = first; shift <= last; ++shift) {
            QByteArray file =
                filler.left(program ? int(mebibyte) + shift : (int(mebibyte) / packet + shift) * packet);
            file += head;
            size_t most = 0;
            const FfxHeaderLength::Reader whole = readerOf(file);
            const FfxHeaderLength::Reader counted = [&](uint64_t offset, unsigned char* buffer, size_t n) {
                most = std::max(most, n);
                return whole(offset, buffer, n);
            };
            EXPECT_TRUE(FfxDecodeOrder::Disordered(counted, uint64_t(file.size())))
                << container << " shifted by " << shift;
            EXPECT_LE(most, mebibyte) << container;
        }
    }
}

// Files as the tools people use write them, in dir.
class ToolMadeHeaders : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = ToolMadeMedia::folder();
        ASSERT_FALSE(dir.isEmpty()) << "tests/common/toolmade_media.py could not make its files";
        if (!ToolMadeMedia::missingTools().isEmpty())
            GTEST_SKIP() << "not installed (scripts/install-deps.sh installs them): "
                         << ToolMadeMedia::missingTools().join(", ").toStdString();
    }

    QString dir;
};

// As the tools people use write them: no complete file ends in zeros where
// its structure wants data, though tag libraries, editors and muxers leave
// padding there; a copy made at full size whose end stayed zeros does. The
// sizes a RIFF or AIFF writer to a pipe leaves are told as placeholders.
TEST_F(ToolMadeHeaders, TheStructureTellsPaddingFromACut)
{
    int zeros = 0;
    for (const ToolMadeMedia::File& f : ToolMadeMedia::files()) {
        if (f.kind == "cut")
            continue;
        const QByteArray file = TestEnv::readFile(dir + "/" + f.name);
        ASSERT_FALSE(file.isEmpty()) << f.name.toStdString();
        // Tags after an MP3's stream can leave fewer zeros than the tail
        // check: its header states the length its zeros fall short of.
        const bool tail = endsInZeros(file);
        EXPECT_EQ(tail || (f.kind == "zeros" && parse(file).seconds > 0), f.kind == "zeros")
            << f.name.toStdString() << " (" << f.made.toStdString() << ")";
        if (f.kind == "whole") {
            EXPECT_EQ(parse(file).streamed, f.placeholders) << f.name.toStdString();
        }
        zeros += file.endsWith(QByteArray(FfxHeaderLength::kZeroTail, '\0')) ? 1 : 0;
    }
    EXPECT_GE(zeros, 10) << "the corpus has lost the files that end in zeros";
}

// Where a decoder of the file at path stops: an MP3's frames by the samples
// each holds, counted as its header counts its length (the encoder's delay
// among them); the latest end of any other file's frames, from the earliest
// start. Below 0 where it cannot be read.
double decodedEnd(const QString& path)
{
    QString out;
    if (TestEnv::run("ffprobe",
                     {"-v", "quiet", "-count_frames", "-show_entries",
                      "frame=best_effort_timestamp_time,pkt_duration_time:stream=nb_read_frames,sample_rate",
                      "-of", "flat", path},
                     &out) != 0)
        return -1;
    if (path.endsWith(".mp3")) {
        const QRegularExpressionMatch frames = QRegularExpression("nb_read_frames=\"(\\d+)\"").match(out);
        const QRegularExpressionMatch rate = QRegularExpression("sample_rate=\"(\\d+)\"").match(out);
        return frames.hasMatch() && rate.hasMatch()
                   ? frames.captured(1).toDouble() * 1152 / rate.captured(1).toDouble()
                   : -1;
    }
    double earliest = -1, latest = -1;
    QRegularExpressionMatchIterator it =
        QRegularExpression("best_effort_timestamp_time=\"([0-9.]+)\"\\n[^\\n]*pkt_duration_time=\"([0-9.]*)")
            .globalMatch(out);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const double at = m.captured(1).toDouble();
        earliest = earliest < 0 ? at : std::min(earliest, at);
        latest = std::max(latest, at + m.captured(2).toDouble());
    }
    return latest >= 0 ? latest - earliest : -1;
}

// A copy of an MP3 or FLV that lost its end stops where its last whole frame
// ends, within a frame of where a decoder of the copy stops, at any point of
// the file; the length its header states is that of the whole file.
TEST_F(ToolMadeHeaders, ACutMp3OrFlvStopsAfterItsLastWholeFrame)
{
    const QString copies = TestEnv::newDir("mp3flv");
    const struct
    {
        const char* name;
        double frame; // the longest frame of its streams
    } files[] = {
        {"lame-vbr.mp3", 1152 / 44100.0},
        {"lame-cbr.mp3", 1152 / 44100.0},
        {"ffmpeg.mp3", 1152 / 44100.0},
        {"gst-flvmux.flv", 0.04},
        {"ffmpeg.flv", 0.04},
    };
    for (const auto& f : files) {
        const QByteArray whole = TestEnv::readFile(dir + "/" + f.name);
        ASSERT_FALSE(whole.isEmpty()) << f.name;
        const double stated = parse(whole.left(whole.size() / 2)).seconds;
        EXPECT_NEAR(stated, 3.0, 0.1) << f.name;
        for (const double share : {0.3, 0.7, 0.97, 0.995}) {
            SCOPED_TRACE(std::string(f.name) + " cut to " + std::to_string(share));
            const QByteArray copy = whole.left(int(whole.size() * share));
            const QString path = copies + "/" + QString::number(share) + "-" + f.name;
            ASSERT_TRUE(TestEnv::writeFile(path, copy));
            const FfxHeaderLength h = parse(copy);
            EXPECT_TRUE(h.cut);
            EXPECT_NEAR(h.seconds, stated, 1e-9);
            const double truth = decodedEnd(path);
            ASSERT_GT(truth, 0);
            // A decoder may make sound of the frame the cut fell in.
            EXPECT_NEAR(h.heldSeconds, truth, f.frame + 1e-6);
        }
    }
}

// The engine's probe holds a cut source to its header's length, and marks a
// compressed one that ends in zeros; PCM ends in zeros where it is silent,
// but not in DV, whose blocks never are zeros.
TEST_F(HeaderLength, TheProbeHoldsACutSourceToItsHeader)
{
    ASSERT_TRUE(TestEnv::writeFile(s_dir + "cut.wav", cut("pcm.wav", 0.74)));
    ASSERT_TRUE(TestEnv::writeFile(s_dir + "cut.avi", cut("film.avi", 0.77)));
    const QByteArray ts = bytes("film.ts");
    ASSERT_TRUE(TestEnv::writeFile(s_dir + "zeros.ts", ts + QByteArray(ts.size() / 5, '\0')));
    ASSERT_TRUE(TestEnv::writeFile(s_dir + "silent.wav", bytes("pcm.wav") + QByteArray(9000, '\0')));
    ASSERT_TRUE(TestEnv::writeFile(s_dir + "padded.mp4", bytes("film.mp4") + QByteArray(9000, '\0')));
    ASSERT_TRUE(TestEnv::writeFile(s_dir + "zeros.dv", madeFull(bytes("film.dv"), 0.8)));
    const struct
    {
        const char* name;
        double duration;
        double videoEnd; // 0: not checked
        bool zeros;
    } cases[] = {
        {"cut.wav", 4.0, 0, false},  {"cut.avi", 4.0, 4.0, false},  {"zeros.ts", 0, 0, true},
        {"silent.wav", 0, 0, false}, {"film.avi", 4.0, 4.0, false}, {"padded.mp4", 4.0, 0, false},
        {"zeros.dv", 0, 0, true},    {"film.dv", 0, 0, false},
    };
    for (const auto& c : cases) {
        TcFileInfo info;
        std::string error;
        ASSERT_TRUE(TcProbe::Probe((s_dir + c.name).toStdString(), &info, &error)) << c.name << error;
        if (c.duration > 0) {
            EXPECT_NEAR(info.duration, c.duration, 0.1) << c.name;
            EXPECT_FALSE(info.durationGuessed) << c.name;
        }
        for (const TcStreamInfo& s : info.streams) {
            if (c.videoEnd > 0 && s.type == 'v') {
                EXPECT_NEAR(s.end, c.videoEnd, 0.1) << c.name;
            }
        }
        EXPECT_EQ(info.endsInZeros, c.zeros) << c.name;
    }
}

} // namespace

// The boxes of MP4 and QuickTime files as every question asked of them reads
// them: sizes that lie, run past their parent or need 64 bits.
TEST(Mp4Boxes, DamagedSizesAreReadWithinTheirParentAndTheFile)
{
    const QByteArray filler(8, 'x');
    struct Case
    {
        const char* what;
        QByteArray file;
        uint64_t at, parentEnd;
        bool read;
        std::string type;
        uint64_t body, end;
    };
    const Case cases[] = {
        {"a whole box", mp4Box("free", filler), 0, 16, true, "free", 8, 16},
        {"a size past the file's end is kept as stated", bigEndian32(4096) + "mdat" + filler, 0, 16, true,
         "mdat", 8, 4096},
        {"a size past its parent's end is kept as stated", mp4Box("trak", filler) + filler, 0, 12, true,
         "trak", 8, 16},
        {"a size smaller than a header", bigEndian32(7) + "free" + filler, 0, 16, false, "", 0, 0},
        {"a size of one byte past nothing", bigEndian32(1) + "free", 0, 8, false, "", 0, 0},
        {"a 64-bit size", wideMp4Box("mdat", filler), 0, 24, true, "mdat", 16, 24},
        {"a 64-bit size whose header is cut", bigEndian32(1) + "mdat" + bigEndian32(0), 0, 12, false, "", 0,
         0},
        {"a 64-bit size beyond its parent's end", wideMp4Box("mdat", filler), 0, 12, false, "", 0, 0},
        {"a 64-bit size smaller than its header",
         bigEndian32(1) + "mdat" + bigEndian32(0) + bigEndian32(12) + filler, 0, 24, false, "", 0, 0},
        {"a 64-bit size past every offset", filler + bigEndian32(1) + "mdat" + QByteArray(8, '\xff') + filler,
         8, 32, true, "mdat", 24, UINT64_MAX},
        {"size 0 runs to its parent's end", filler + bigEndian32(0) + "mdat" + filler, 8, 40, true, "mdat",
         16, 40},
        {"a header that crosses its parent's end", filler + mp4Box("free", filler), 8, 12, false, "", 0, 0},
        {"a header that crosses the file's end", filler + bigEndian32(16) + "fr", 8, 24, false, "", 0, 0},
        {"a box that starts at its parent's end", mp4Box("free", filler), 16, 16, false, "", 0, 0},
        {"an MP4 meta box's version and flags", mp4Box("meta", bigEndian32(0) + mp4Box("hdlr", filler)), 0,
         28, true, "meta", 12, 28},
        {"a QuickTime meta box has none", mp4Box("meta", mp4Box("hdlr", filler)), 0, 24, true, "meta", 8, 24},
        {"an empty meta box, zeros after it", mp4Box("meta", QByteArray()) + QByteArray(8, '\0'), 0, 16, true,
         "meta", 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FfxBox b;
        ASSERT_EQ(FfxBox::At(readerOf(c.file), c.at, c.parentEnd, &b), c.read);
        if (!c.read)
            continue;
        EXPECT_EQ(std::string(b.type), c.type);
        EXPECT_EQ(b.at, c.at);
        EXPECT_EQ(b.body, c.body);
        EXPECT_EQ(b.end, c.end);
    }
}

// A walk visits each box once, the one that runs past its parent last, and
// says where it stopped.
TEST(Mp4Boxes, AWalkStopsAtTheFirstBoxItCannotRead)
{
    const QByteArray filler(8, 'x');
    const QByteArray whole =
        mp4Box("ftyp", filler) + wideMp4Box("mdat", filler) + mp4Box("moov", mp4Box("mvhd", filler));
    struct Case
    {
        const char* what;
        QByteArray file;
        std::vector<std::string> types;
        uint64_t stop;
    };
    const Case cases[] = {
        {"whole boxes", whole, {"ftyp", "mdat", "moov"}, uint64_t(whole.size())},
        {"a box cut by the file's end",
         whole.left(whole.size() - 3),
         {"ftyp", "mdat", "moov"},
         uint64_t(whole.size())},
        {"a size smaller than a header",
         mp4Box("ftyp", filler) + bigEndian32(3) + "free" + filler,
         {"ftyp"},
         16},
        {"a size past the end",
         mp4Box("ftyp", filler) + bigEndian32(0x7fffffff) + "mdat" + filler,
         {"ftyp", "mdat"},
         16 + 0x7fffffffULL},
        {"zeros to the end",
         mp4Box("ftyp", filler) + QByteArray(12, '\0'),
         {"ftyp", std::string(4, '\0')},
         28},
        {"a few bytes left", mp4Box("ftyp", filler) + "abc", {"ftyp"}, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> types;
        const uint64_t stop = FfxBoxTree::Each(readerOf(c.file), 0, uint64_t(c.file.size()),
                                               [&](const FfxBox& b) { types.emplace_back(b.type, 4); });
        EXPECT_EQ(types, c.types);
        EXPECT_EQ(stop, c.stop);
    }
    // A visit that says so ends the walk.
    int visits = 0;
    FfxBoxTree::Each(readerOf(whole), 0, uint64_t(whole.size()), [&](const FfxBox&) { return ++visits < 2; });
    EXPECT_EQ(visits, 2);
}

// An index written last and cut: where it lost only its tags the file is
// whole enough to convert, however its boxes' sizes are written.
TEST(Mp4Boxes, AnIndexCutInItsTagsAloneIsNoCutIndex)
{
    const QString dir = TestEnv::newDir("mp4-boxes");
    const QByteArray filler(64, 'x');
    const QByteArray head = mp4Box("ftyp", QByteArray("isom") + bigEndian32(0x200)) + mp4Box("mdat", filler);
    const QByteArray trak = mp4Box("trak", mp4Box("tkhd", filler) + mp4Box("mdia", mp4Box("mdhd", filler)));
    const QByteArray tags = mp4Box("udta", mp4Box("name", filler));
    const QByteArray inside = mp4Box("mvhd", filler) + trak + tags;
    struct Case
    {
        const char* what;
        QByteArray file;
        const char* text;
    };
    const QByteArray narrow = head + mp4Box("moov", inside), wide = head + wideMp4Box("moov", inside),
                     wideInside = head + mp4Box("moov", mp4Box("mvhd", filler) + wideMp4Box("free", filler) +
                                                            trak + tags);
    const Case cases[] = {
        {"whole", narrow, nullptr},
        {"cut in its tags", narrow.left(narrow.size() - 20), nullptr},
        {"a 64-bit index cut in its tags", wide.left(wide.size() - 20), nullptr},
        {"a 64-bit box before the tags, cut in them", wideInside.left(wideInside.size() - 20), nullptr},
        {"cut in its track", narrow.left(narrow.size() - tags.size() - 20), FFX_INDEX_CUT_TEXT},
        {"a 64-bit index cut in its track", wide.left(wide.size() - tags.size() - 20), FFX_INDEX_CUT_TEXT},
        {"cut before its index", head, FFX_INCOMPLETE_TEXT},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = dir + QString("/case-%1.mp4").arg(n++);
        ASSERT_TRUE(TestEnv::writeFile(name, c.file));
        const char* text = FfxIncomplete::TextOf(name.toUtf8().constData());
        EXPECT_STREQ(text, c.text);
    }
}
