/*
 * Runs file_info() on media files and compares the record it fills, and in some tests the
 * thumbnail, with what is known about how each file was made. Media comes from ffmpeg runs started
 * by the tests, from numbered source clips and from a folder of tool-made files. Most tests go
 * through fixture(), which makes a clip on first use, and probeFile(), which returns the result
 * code together with the record. The code is asserted to be 0 before a record is read, and stream
 * counts are asserted before their array entries. Text copying and aspect fitting are also checked
 * directly through PlayProbe, without a media file.
 */
#include "MediaFixtures.h"
#include "NumberedSources.h"
#include "PlayProbe.h"
#include "TestEnv.h"
#include "ToolMadeMedia.h"
#include "playcore.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Holds one probe's outcome. The code starts at -1 so that a probe which never ran cannot pass for
// success, and the record is value-initialised so that no stray heap contents can be taken for
// results.
struct ProbedFile
{
    int rc = -1;
    std::unique_ptr<AVFileMediaInfo> info{new AVFileMediaInfo()};
};

ProbedFile probeFile(const QString& path)
{
    ProbedFile p;
    // The temporary UTF-8 array lives until the end of the full expression, so its pointer stays
    // valid throughout the call. The null last argument means no thumbnail is requested.
    p.rc = file_info(("ufile:" + path).toUtf8().constData(), p.info.get(), nullptr);
    return p;
}

// Returns the path of a clip, making it only if no file of that name exists yet. The name alone
// decides reuse: a second call with the same name but other clip settings gets the first file
// back, so each set of settings needs its own name.
QString fixture(const QString& name, const MediaFixtures::Clip& clip = MediaFixtures::Clip())
{
    // Being static, the directory is created once per process and shared by the tests, which is
    // how "clip.mp4" serves more than one of them.
    static const QString dir = TestEnv::newDir("playcore-probe");
    const QString path = dir + "/" + name;
    if (!QFile::exists(path)) {
        // An ASSERT macro cannot be used in a function that returns a value, so a failed run is
        // recorded here and the path is still returned.
        EXPECT_TRUE(MediaFixtures::makeClip(path, clip)) << name.toStdString();
    }
    return path;
}

// Averages over every byte, mixing the colour channels. An empty buffer gives 0 instead of a
// division by zero.
double meanOf(const std::vector<unsigned char>& pixels)
{
    double sum = 0;
    for (unsigned char c : pixels)
        sum += c;
    return pixels.empty() ? 0 : sum / pixels.size();
}

} // namespace

TEST(PlayCoreProbe, Mp4WithVideoAndAudio)
{
    const ProbedFile p = probeFile(fixture("clip.mp4"));
    ASSERT_EQ(p.rc, 0);
    const AVFileMediaInfo& i = *p.info;
    EXPECT_NEAR(i.duration, 2.0, 0.1);
    EXPECT_EQ(i.videoCount, 1);
    EXPECT_EQ(i.videoIndex, 0);
    EXPECT_EQ(i.width, 320);
    EXPECT_EQ(i.height, 240);
    // Ratios are compared by cross-multiplying, so an unreduced fraction passes too: 4/3 gives 4 *
    // 3 = 3 * 4, and 320/240 gives 960 = 960. The frame rate below is treated the same way, where
    // 50/2 is as good as 25/1.
    EXPECT_EQ(i.darNum * 3, i.darDen * 4);
    EXPECT_EQ(i.sarNum, i.sarDen);
    EXPECT_EQ(i.fpsNum, 25 * i.fpsDen);
    EXPECT_STREQ(i.videoCodec, "mpeg4");
    EXPECT_GT(i.videoBitrate, 0);
    EXPECT_EQ(i.interlaced, 0);
    ASSERT_EQ(i.audioCount, 1);
    // The unary plus hands the macro a temporary value instead of a reference to the field inside
    // the record.
    EXPECT_EQ(+i.audio[0].index, 1);
    EXPECT_EQ(+i.audio[0].sampleRate, 44100);
    EXPECT_EQ(+i.audio[0].channels, 1);
    EXPECT_STREQ(i.audio[0].codec, "aac");
    EXPECT_STREQ(i.audio[0].channelLayout, "mono");
    EXPECT_EQ(i.subtitleCount, 0);
}

TEST(PlayCoreProbe, WavHasNoVideo)
{
    MediaFixtures::Clip clip;
    clip.video = false;
    clip.acodec = "pcm_s16le";
    const ProbedFile p = probeFile(fixture("tone.wav", clip));
    ASSERT_EQ(p.rc, 0);
    EXPECT_EQ(p.info->videoCount, 0);
    // No video has to be -1, because 0 is a real stream index and here belongs to the sound.
    EXPECT_EQ(p.info->videoIndex, -1);
    ASSERT_EQ(p.info->audioCount, 1);
    EXPECT_EQ(+p.info->audio[0].index, 0);
    EXPECT_STREQ(p.info->audio[0].codec, "pcm_s16le");
    // One channel of 16-bit samples at 44100 a second makes 705600 bits a second.
    EXPECT_EQ(+p.info->audio[0].bitrate, 44100 * 16);
    EXPECT_NEAR(p.info->duration, 2.0, 0.05);
}

TEST(PlayCoreProbe, MkvWithTwoAudioLanguagesAndASubtitle)
{
    const QString dir = TestEnv::newDir("mkv2");
    const QString path = dir + "/two.mkv";
    const QString srt = dir + "/s.srt";
    QFile f(srt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1\n00:00:00,000 --> 00:00:01,000\nhello\n");
    // Closing writes out the buffered text before ffmpeg opens the file as its fourth input.
    f.close();
    // The order of the -map options sets the output stream indexes: video 0, the two tones 1 and
    // 2, the subtitle 3. The option "-ac:a:1" counts among audio streams only, so it makes just
    // the second tone stereo. Three different languages reveal any mix-up between streams.
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-f",
                                       "lavfi",
                                       "-i",
                                       "testsrc=size=320x240:rate=25:duration=1",
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       "sine=frequency=440:duration=1",
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       "sine=frequency=880:duration=1",
                                       "-i",
                                       srt,
                                       "-map",
                                       "0",
                                       "-map",
                                       "1",
                                       "-map",
                                       "2",
                                       "-map",
                                       "3",
                                       "-c:v",
                                       "mpeg4",
                                       "-c:a",
                                       "aac",
                                       "-ac:a:1",
                                       "2",
                                       "-metadata:s:a:0",
                                       "language=eng",
                                       "-metadata:s:a:1",
                                       "language=fre",
                                       "-metadata:s:s:0",
                                       "language=ger",
                                       path}));
    const ProbedFile p = probeFile(path);
    ASSERT_EQ(p.rc, 0);
    ASSERT_EQ(p.info->audioCount, 2);
    EXPECT_EQ(+p.info->audio[0].index, 1);
    EXPECT_EQ(+p.info->audio[1].index, 2);
    EXPECT_STREQ(p.info->audio[0].language, "eng");
    EXPECT_STREQ(p.info->audio[1].language, "fre");
    EXPECT_EQ(+p.info->audio[1].channels, 2);
    EXPECT_STREQ(p.info->audio[1].channelLayout, "stereo");
    ASSERT_EQ(p.info->subtitleCount, 1);
    EXPECT_EQ(+p.info->subtitle[0].index, 3);
    EXPECT_STREQ(p.info->subtitle[0].language, "ger");
}

TEST(PlayCoreProbe, InterlacedMpeg2CarriesTheFlag)
{
    MediaFixtures::Clip clip;
    clip.seconds = 1;
    clip.audio = false;
    clip.vcodec = "mpeg2video";
    // These options make the encoder use interlaced motion estimation and DCT, with the top field
    // first.
    clip.extra = QStringList{"-flags", "+ilme+ildct", "-top", "1"};
    const ProbedFile interlaced = probeFile(fixture("interlaced.mpg", clip));
    ASSERT_EQ(interlaced.rc, 0);
    EXPECT_STREQ(interlaced.info->videoCodec, "mpeg2video");
    EXPECT_NE(interlaced.info->interlaced, 0);

    // Only the extra options change, so the two clips differ in nothing but interlacing. The new
    // file name below is needed, or fixture() would return the interlaced clip again.
    clip.extra.clear();
    const ProbedFile progressive = probeFile(fixture("progressive.mpg", clip));
    ASSERT_EQ(progressive.rc, 0);
    EXPECT_EQ(progressive.info->interlaced, 0);
}

TEST(PlayCoreProbe, ThumbnailIsAPictureWithPackedRows)
{
    // 161 pixels make rows of 483 bytes: not a multiple of 4.
    for (int width : {160, 161}) {
        // Three bytes a pixel with no padding between rows: 161 by 120 needs exactly 57960 bytes.
        // The zero fill lets the brightness check below tell a drawn picture from an untouched
        // buffer.
        std::vector<unsigned char> pixels(size_t(width) * 120 * 3, 0);
        AVFileThumbnail t{0, width, 120, int(pixels.size()), pixels.data()};
        AVFileMediaInfo info{};
        ASSERT_EQ(file_info(("ufile:" + fixture("clip.mp4")).toUtf8().constData(), &info, &t), 0);
        EXPECT_GT(t.gotPicture, 0);
        EXPECT_GT(meanOf(pixels), 20.0) << width;
        // testsrc's yellow bar runs straight down the middle: a sheared copy
        // would turn it into other colours from row to row.
        const size_t row = size_t(width) * 3;
        // Several rows are sampled because a wrong row length adds up. Rows padded from 483 to 484
        // bytes would be 70 bytes out by row 70, over 23 pixels, while row 10 would be out by only
        // about 3.
        for (size_t y : {10, 30, 50, 70}) {
            const unsigned char* px = &pixels[y * row + 90 * 3];
            EXPECT_TRUE(px[0] > 200 && px[1] > 200 && px[2] < 60)
                << width << " row " << y << ": " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
        }
    }
}

// A seek into a stream with a single key frame finds none after it: the
// list shows the file's first picture instead of none.
TEST(PlayCoreProbe, AStreamWithASingleKeyFrameShowsItsFirstPicture)
{
    const NumberedSources::Source s = NumberedSources::source("gstreamer-ts-one-key-frame");
    ASSERT_FALSE(s.path.isEmpty());
    const int width = NumberedSources::kWidth, height = NumberedSources::kHeight;
    std::vector<unsigned char> pixels(size_t(width) * height * 3, 0);
    AVFileThumbnail t{0, width, height, int(pixels.size()), pixels.data()};
    AVFileMediaInfo info{};
    ASSERT_EQ(file_info(("ufile:" + s.path).toUtf8().constData(), &info, &t), 0);
    ASSERT_GT(t.gotPicture, 0);
    QByteArray gray(width * height, '\0');
    // Takes the middle byte of each three-byte pixel as its brightness, so pixel 5 comes from byte
    // 16. numberOf() gets one byte per pixel, and 0 is the number of the first picture.
    for (int i = 0; i < width * height; ++i)
        gray[i] = char(pixels[size_t(i) * 3 + 1]);
    EXPECT_EQ(NumberedSources::numberOf(gray, width, height), 0);
}

TEST(PlayCoreProbe, BluRayStreamFileByItsNumber)
{
    const QString disc = TestEnv::newDir("bdfolder");
    ASSERT_TRUE(QDir().mkpath(disc + "/BDMV/STREAM"));
    MediaFixtures::Clip clip;
    clip.seconds = 1;
    clip.vcodec = "mpeg2video";
    clip.acodec = "ac3";
    ASSERT_TRUE(MediaFixtures::makeClip(disc + "/BDMV/STREAM/00012.m2ts", clip));
    ProbedFile p;
    // The address ends in the plain number 12, which has to lead to BDMV/STREAM/00012.m2ts, with
    // the number padded to five digits.
    p.rc = file_info(("ubf:" + disc + "/12").toUtf8().constData(), p.info.get(), nullptr);
    ASSERT_EQ(p.rc, 0);
    EXPECT_EQ(p.info->videoCount, 1);
    ASSERT_EQ(p.info->audioCount, 1);
    EXPECT_STREQ(p.info->audio[0].codec, "ac3");
    // The container's stream ids are the transport stream's packet ids.
    EXPECT_GE(p.info->videoId, 0x100);
    EXPECT_GE(+p.info->audio[0].id, 0x100);
    // No stream file 13 was made, so this must fail. The record is passed again only as a place to
    // write and is not read afterwards.
    EXPECT_NE(file_info(("ubf:" + disc + "/13").toUtf8().constData(), p.info.get(), nullptr), 0);
}

TEST(PlayCoreProbe, FailsAndLeavesTheRecordAlone)
{
    const QString junk = TestEnv::newDir("junk") + "/junk.mp4";
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, '\x17'));
    f.close();
    // The entries are all spelled as QByteArray because a braced list in a range-for needs a
    // single element type.
    for (const QByteArray& address : {QByteArray("ufile:/no/such/file.mp4"), ("ufile:" + junk).toUtf8(),
                                      QByteArray("udvd:/dev/sr0"), QByteArray("ufile:")}) {
        std::unique_ptr<AVFileMediaInfo> info(new AVFileMediaInfo);
        // Every byte gets the same pattern, so an untouched four-byte count reads 0x5a5a5a5a
        // afterwards. A zeroed record could not show whether a failing call had cleared it.
        memset(info.get(), 0x5a, sizeof *info);
        EXPECT_NE(file_info(address.constData(), info.get(), nullptr), 0) << address.constData();
        EXPECT_EQ(info->videoCount, 0x5a5a5a5a) << address.constData();
    }
    EXPECT_NE(file_info(nullptr, nullptr, nullptr), 0);
}

TEST(PlayCoreProbe, CountsAndTextsStayWithinTheRecord)
{
    const QString path = TestEnv::newDir("many") + "/many.mka";
    QStringList args{"-f", "lavfi", "-i", "sine=duration=0.1"};
    // Maps the one tone 66 times to get more audio streams than the record is expected to report;
    // the count must stop at AV_MAX_AUDIO_STREAMS. With no video stream, slot and stream index
    // agree, so slot 63 holds stream 63.
    for (int i = 0; i < 66; ++i)
        args << "-map"
             << "0";
    args << "-c:a"
         << "pcm_s16le"
         << "-metadata:s:a:3"
         << "language=verylonglanguagetag" << path;
    ASSERT_TRUE(MediaFixtures::ffmpeg(args));
    const ProbedFile p = probeFile(path);
    ASSERT_EQ(p.rc, 0);
    EXPECT_EQ(p.info->audioCount, AV_MAX_AUDIO_STREAMS);
    EXPECT_EQ(+p.info->audio[63].index, 63);
    // The 19-letter tag must be cut to fill the field up to its last byte, which stays the
    // terminator. strnlen stops at the field's end even if that terminator were absent.
    EXPECT_EQ(strnlen(p.info->audio[3].language, sizeof p.info->audio[3].language),
              sizeof p.info->audio[3].language - 1);

    char field[10];
    // Filling with 'x' first makes a forgotten terminator visible. Ten bytes leave room for nine
    // letters and the closing zero, and a null source must yield an empty text.
    memset(field, 'x', sizeof field);
    PlayProbe::copyText(field, sizeof field, "abcdefghijklmnop");
    EXPECT_STREQ(field, "abcdefghi");
    PlayProbe::copyText(field, sizeof field, nullptr);
    EXPECT_STREQ(field, "");
}

TEST(PlayCoreProbe, ThumbnailFitKeepsTheDisplayAspect)
{
    // Each row gives the box, the picture size and its display aspect, then the expected offset
    // and size. 16:9 in 160x120 takes the full width, 160 * 9 / 16 = 90 lines, and (120 - 90) / 2
    // = 15 above. With aspect 0/0 the pixel size decides: 720x576 is 5:4, so 120 lines give 150
    // columns and an offset of 5.
    struct Case
    {
        int boxW, boxH, w, h, darNum, darDen;
        int x, y, fw, fh;
    } cases[] = {
        {160, 120, 320, 240, 4, 3, 0, 0, 160, 120},
        {160, 120, 1920, 1080, 16, 9, 0, 15, 160, 90},
        {160, 120, 720, 576, 0, 0, 5, 0, 150, 120},
        {160, 120, 100, 400, 1, 4, 65, 0, 30, 120},
    };
    for (const Case& c : cases) {
        int x, y, w, h;
        PlayProbe::fitInto(c.boxW, c.boxH, c.w, c.h, c.darNum, c.darDen, &x, &y, &w, &h);
        // Comparing vectors prints all four numbers on a mismatch. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.x, c.y, c.fw, c.fh}))
            << c.w << "x" << c.h;
    }
}

TEST(PlayCoreProbe, AnUprightPhoneClipReportsTheSizeAsShown)
{
    const QString flat = fixture("flat.mp4");
    const QString phone = flat + ".phone.mp4";
    // The streams are copied, not re-encoded, so the stored pictures remain 320x240 and only the
    // rotation data says how to show them.
    ASSERT_TRUE(MediaFixtures::ffmpeg({"-i", flat, "-c", "copy", "-metadata:s:v:0", "rotate=90", phone}));
    std::vector<unsigned char> pixels(size_t(120) * 160 * 3, 0);
    AVFileThumbnail t{0, 120, 160, int(pixels.size()), pixels.data()};
    AVFileMediaInfo info{};
    ASSERT_EQ(file_info(("ufile:" + phone).toUtf8().constData(), &info, &t), 0);
    // Turned a quarter counter-clockwise to stand, as the ffmpeg program does.
    EXPECT_EQ(info.rotation, 270);
    EXPECT_EQ(info.width, 240);
    EXPECT_EQ(info.height, 320);
    EXPECT_EQ(info.darNum * 4, info.darDen * 3);
    // The thumbnail is turned too: testsrc's upright yellow bar now lies across,
    // below the middle.
    ASSERT_GT(t.gotPicture, 0);
    // Turning counter-clockwise makes column 90 of a 160-wide picture land near row 160 - 90 = 70.
    // Sampling that row at several columns shows that the bar runs across.
    for (size_t x : {10, 40, 70}) {
        const unsigned char* px = &pixels[(70 * 120 + x) * 3];
        EXPECT_TRUE(px[0] > 200 && px[1] > 200 && px[2] < 60)
            << "column " << x << ": " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
}

// The length the conversion list shows for files as the tools people use
// write them: sizes a writer to a pipe could not fill in state no length, the
// data a file holds does. A Matroska file written to a pipe states none at
// all; its blocks, read back from its end, tell it. A cut copy of it shows
// the length of what is left, which is not its whole length.
TEST(PlayCoreProbe, TheListShowsTheLengthOfWhatAToolMadeFileHolds)
{
    const QString dir = ToolMadeMedia::folder();
    ASSERT_FALSE(dir.isEmpty()) << "tests/common/toolmade_media.py could not make its files";
    if (!ToolMadeMedia::missingTools().isEmpty())
        GTEST_SKIP() << "not installed (scripts/install-deps.sh installs them): "
                     << ToolMadeMedia::missingTools().join(", ").toStdString();
    // Counts the files that got past the filter, so that a corpus lacking the interesting ones
    // fails at the end instead of passing with little checked.
    int streamed = 0, piped = 0;
    for (const ToolMadeMedia::File& f : ToolMadeMedia::files()) {
        const bool stateless = f.name.endsWith(".mkv") && f.made.endsWith("to a pipe");
        // Whole files are all probed. Of the cut ones, only Matroska files written to a pipe are
        // kept, since their length has to come from the data that is left.
        if (f.kind != "whole" && !(f.kind == "cut" && stateless))
            continue;
        const ProbedFile p = probeFile(dir + "/" + f.name);
        ASSERT_EQ(p.rc, 0) << f.name.toStdString();
        // A cut file is expected to last its share of the full length: 10 seconds with a share of
        // 0.6 gives 6. The tolerance is then a fifth of the full length, 2 seconds here, against a
        // fixed 0.2 seconds for whole files.
        const double seconds = f.kind == "cut" ? f.seconds * f.share : f.seconds;
        EXPECT_NEAR(p.info->duration, seconds, f.kind == "cut" ? f.seconds * 0.2 : 0.2)
            << f.name.toStdString() << " (" << f.made.toStdString() << ")";
        streamed += f.placeholders ? 1 : 0;
        piped += stateless ? 1 : 0;
    }
    EXPECT_GE(streamed, 3) << "the corpus lost the files written to a pipe";
    EXPECT_EQ(piped, 2) << "the corpus lost the Matroska file written to a pipe or its cut copy";
}
