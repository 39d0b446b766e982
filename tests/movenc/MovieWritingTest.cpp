#include "MediaFixtures.h"
#include "MovencLibrary.h"
#include "MovieFixtures.h"
#include "TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace MovieFixtures;

namespace {

struct Expected
{
    const char* codec;
    const char* tag;
    int width;
    int height;
    const char* rate;
};

void expectVideo(const QString& path, const Expected& e)
{
    const std::vector<QJsonObject> video = streams(path, "video");
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].value("codec_name").toString(), e.codec);
    EXPECT_EQ(video[0].value("codec_tag_string").toString(), e.tag);
    EXPECT_EQ(video[0].value("width").toInt(), e.width);
    EXPECT_EQ(video[0].value("height").toInt(), e.height);
    EXPECT_EQ(video[0].value("r_frame_rate").toString(), e.rate);
    EXPECT_NEAR(seconds(video[0]), 2.0, 0.05);
}

void expectSound(const QString& path, const char* codec, const char* tag, int rate, int channels)
{
    const std::vector<QJsonObject> sound = streams(path, "audio");
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].value("codec_name").toString(), codec);
    EXPECT_EQ(sound[0].value("codec_tag_string").toString(), tag);
    EXPECT_EQ(sound[0].value("sample_rate").toString().toInt(), rate);
    EXPECT_EQ(sound[0].value("channels").toInt(), channels);
    EXPECT_NEAR(seconds(sound[0]), 2.0, 0.05);
}

MovEncoderAudioParams pcmParams(const char* outFormat, int outBits)
{
    return {2, 48000, 16, fourcc("twos"), 2, 48000, outBits, fourcc(outFormat), 0};
}

// Writes frames of a video stream, and two seconds of sound when sound is given,
// through the encoder table.
void writeThroughTable(const QString& path, const MovEncoderVideoParams* video, int frames,
                       MovEncoderAudioParams* sound)
{
    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    ASSERT_NE(table, nullptr);
    MovEncoderInstance* encoder = table->start(path.toUtf8().constData());
    ASSERT_NE(encoder, nullptr);
    if (sound) {
        ASSERT_EQ(table->createAudio(encoder, sound), 0);
        EXPECT_TRUE(encodeTone(table, encoder, *sound, 2.0));
    }
    if (video) {
        ASSERT_EQ(table->createVideo(encoder, video), 0);
        for (int i = 0; i < frames; ++i) {
            const std::vector<uint8_t> p = picture(video->width, video->height, i);
            EXPECT_EQ(table->encodeVideo(encoder, p.data(), uint32_t(p.size())), 0) << i;
        }
    }
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);
}

} // namespace

TEST(MovieWriting, DvWithBigEndianSoundThroughTheTable)
{
    const QString path = TestEnv::newDir("movenc-dv") + "/dv.mov";
    const MovEncoderVideoParams video = {720, 576, 25.0, fourcc("dvcp"), 0};
    MovEncoderAudioParams sound = pcmParams("twos", 16);
    writeThroughTable(path, &video, 50, &sound);
    expectVideo(path, {"dvvideo", "dvcp", 720, 576, "25/1"});
    expectSound(path, "pcm_s16be", "twos", 48000, 2);
}

TEST(MovieWriting, ProResWithLittleEndianSoundThroughTheBlocks)
{
    const QString dir = TestEnv::newDir("movenc-prores");
    const QString path = dir + "/prores.mov";
    MvCreater* movie = MOVENC(MvCreater_Create)(path.toUtf8().constData());
    ASSERT_NE(movie, nullptr);

    uint32_t bytes = 32768;
    AudConv* sound = startSound(movie, "sowt", "sowt", 2, 48000, &bytes);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(bytes, 32768u);
    const std::vector<uint8_t> tone = tone16(96000, 2, 48000, false);
    for (size_t done = 0; done < tone.size(); done += bytes) {
        const uint32_t frames = uint32_t(std::min<size_t>(bytes, tone.size() - done) / 4);
        ASSERT_EQ(MOVENC(AudConv_Convert)(sound, &tone[done], frames), 0);
    }

    ImgConv* video = MOVENC(ImgConv_Create)(movie);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->movie, movie);
    video->bounds.right = 1280;
    video->bounds.bottom = 720;
    video->frameRate = 23.976;
    video->codecType = fourcc("apcn");
    video->dataRate = 0;
    ASSERT_EQ(MOVENC(ImgConv_Start)(video), 0);
    for (int i = 0; i < 48; ++i) {
        const std::vector<uint8_t> p = picture(1280, 720, i);
        ASSERT_EQ(MOVENC(ImgConv_Convert)(video, p.data(), uint32_t(p.size())), 0);
    }
    // Each track goes into a file of its own beside the target while it is written.
    EXPECT_EQ(filesIn(dir).filter(".prores.mov.").size(), 3) << filesIn(dir).join(' ').toStdString();

    EXPECT_EQ(MOVENC(ImgConv_Stop)(video), 0);
    EXPECT_EQ(MOVENC(AudConv_Stop)(sound), 0);
    MOVENC(ImgConv_Destroy)(video);
    MOVENC(AudConv_Destroy)(sound);
    EXPECT_EQ(MOVENC(MvCreater_Save)(movie), 0);
    MOVENC(MvCreater_Destroy)(movie);

    EXPECT_EQ(filesIn(dir), QStringList{"prores.mov"});
    expectVideo(path, {"prores", "apcn", 1280, 720, "2997/125"});
    expectSound(path, "pcm_s16le", "sowt", 48000, 2);
}

TEST(MovieWriting, FrameRatesBecomeTheTrackTiming)
{
    const QString dir = TestEnv::newDir("movenc-rates");
    const struct
    {
        double rate;
        const char* probed;
    } cases[] = {
        {23.976, "2997/125"}, {23.98, "2997/125"}, {29.97, "2997/100"}, {25, "25/1"}, {59.94, "2997/50"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        const QString path = dir + QString("/%1.mov").arg(c.rate);
        const MovEncoderVideoParams video = {64, 48, c.rate, fourcc("mp4v"), 0};
        writeThroughTable(path, &video, 5, nullptr);
        const std::vector<QJsonObject> v = streams(path, "video");
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].value("r_frame_rate").toString(), c.probed);
        EXPECT_EQ(v[0].value("nb_frames").toString(), "5");
    }
}

TEST(MovieWriting, MpegTwoTypesKeepTheirExactRate)
{
    // MPEG-2 has no 29.97 of its own; the encoder takes 30000/1001 in its place.
    const QString path = TestEnv::newDir("movenc-mpeg2") + "/hdv.mov";
    const MovEncoderVideoParams video = {1280, 720, 29.97, fourcc("hdv1"), 2500000};
    writeThroughTable(path, &video, 6, nullptr);
    const std::vector<QJsonObject> v = streams(path, "video");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].value("codec_name").toString(), "mpeg2video");
    EXPECT_EQ(v[0].value("r_frame_rate").toString(), "2997/100");
    EXPECT_EQ(v[0].value("nb_frames").toString(), "6");
}

TEST(MovieWriting, AMovieWithVideoOnlyHasNoSoundStream)
{
    const QString dir = TestEnv::newDir("movenc-video-only");
    const MovEncoderVideoParams video = {320, 240, 25.0, fourcc("mp4v"), 100000};
    writeThroughTable(dir + "/table.mov", &video, 50, nullptr);
    EXPECT_EQ(streams(dir + "/table.mov", "video").size(), 1u);
    EXPECT_TRUE(streams(dir + "/table.mov", "audio").empty());

    // A sound track that got no samples leaves the movie.
    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    MovEncoderInstance* encoder = table->start((dir + "/silent.mov").toUtf8().constData());
    MovEncoderAudioParams sound = pcmParams("twos", 16);
    ASSERT_EQ(table->createAudio(encoder, &sound), 0);
    ASSERT_EQ(table->createVideo(encoder, &video), 0);
    const std::vector<uint8_t> p = picture(320, 240, 0);
    EXPECT_EQ(table->encodeVideo(encoder, p.data(), uint32_t(p.size())), 0);
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);
    EXPECT_EQ(streams(dir + "/silent.mov", "video").size(), 1u);
    EXPECT_TRUE(streams(dir + "/silent.mov", "audio").empty());
    EXPECT_EQ(filesIn(dir), (QStringList{"silent.mov", "table.mov"}));
}

TEST(MovieWriting, AMovieWithoutStreamsIsSavedEmpty)
{
    const QString dir = TestEnv::newDir("movenc-empty");
    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    MovEncoderInstance* encoder = table->start((dir + "/empty.mov").toUtf8().constData());
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);
    const QJsonObject probed = MediaFixtures::probe(dir + "/empty.mov");
    EXPECT_EQ(probed.value("format").toObject().value("nb_streams").toInt(), 0);
    EXPECT_TRUE(probed.value("format").toObject().value("format_name").toString().startsWith("mov"));
    EXPECT_EQ(filesIn(dir), QStringList{"empty.mov"});
}

TEST(MovieWriting, SoundGoesOutInEveryFormat)
{
    const QString dir = TestEnv::newDir("movenc-sound");
    const struct
    {
        const char* format;
        int bits;
        const char* codec;
        const char* tag;
    } cases[] = {{"twos", 16, "pcm_s16be", "twos"}, {"sowt", 16, "pcm_s16le", "sowt"},
                 {"raw ", 8, "pcm_u8", "raw "},     {"in24", 24, "pcm_s24be", "in24"},
                 {"in32", 32, "pcm_s32be", "in32"}, {"fl32", 32, "pcm_f32be", "fl32"},
                 {"fl64", 64, "pcm_f64be", "fl64"}, {"aac ", 16, "aac", "mp4a"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QString path = dir + "/" + QString(c.format).trimmed() + ".mov";
        MovEncoderAudioParams sound = pcmParams(c.format, c.bits);
        writeThroughTable(path, nullptr, 0, &sound);
        expectSound(path, c.codec, c.tag, 48000, 2);
    }
}

TEST(MovieWriting, SoundIsResampledAndRemixed)
{
    const QString path = TestEnv::newDir("movenc-resample") + "/mono.mov";
    MovEncoderAudioParams sound = {2, 44100, 16, fourcc("twos"), 1, 22050, 16, fourcc("sowt"), 0};
    writeThroughTable(path, nullptr, 0, &sound);
    expectSound(path, "pcm_s16le", "sowt", 22050, 1);
}

TEST(MovieWriting, AFileAtThePathStaysUntilTheSaveSucceeds)
{
    const QString dir = TestEnv::newDir("movenc-replace");
    const QString path = dir + "/movie.mov";
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older movie");
    old.close();
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    MvCreater* movie = MOVENC(MvCreater_Create)(path.toUtf8().constData());
    ASSERT_NE(movie, nullptr);
    ImgConv* video = MOVENC(ImgConv_Create)(movie);
    video->bounds = {0, 0, 48, 64};
    video->frameRate = 25;
    video->codecType = fourcc("mp4v");
    ASSERT_EQ(MOVENC(ImgConv_Start)(video), 0);
    const std::vector<uint8_t> p = picture(64, 48, 0);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, p.data(), uint32_t(p.size())), 0);
    EXPECT_EQ(MOVENC(ImgConv_Stop)(video), 0);
    EXPECT_EQ(contents(), QByteArray("an older movie"));

    EXPECT_EQ(MOVENC(MvCreater_Save)(movie), 0);
    EXPECT_EQ(streams(path, "video").size(), 1u);
    EXPECT_EQ(filesIn(dir), QStringList{"movie.mov"});
    MOVENC(ImgConv_Destroy)(video);
    MOVENC(MvCreater_Destroy)(movie);
    EXPECT_EQ(filesIn(dir), QStringList{"movie.mov"});
}

TEST(MovieWriting, DestroyRemovesEveryTemporaryFile)
{
    const QString dir = TestEnv::newDir("movenc-temporaries");
    const QString path = dir + "/movie.mov";
    MvCreater* movie = MOVENC(MvCreater_Create)(path.toUtf8().constData());
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 64, 48, 2500), 0);
    EXPECT_EQ(MOVENC(MvCreater_Start_Audio)(movie, 48000), 0);
    EXPECT_EQ(filesIn(dir).size(), 3);
    // The tracks are still open: the movie is saved without them.
    MOVENC(MvCreater_Destroy)(movie);
    EXPECT_EQ(filesIn(dir), QStringList{"movie.mov"});
    EXPECT_EQ(MediaFixtures::probe(path).value("format").toObject().value("nb_streams").toInt(), 0);
}

TEST(MovieWriting, PathsAreUtf8)
{
    const QString path = TestEnv::newDir("movenc-utf8") + QString::fromUtf8("/fĩlm \"1\".mov");
    const MovEncoderVideoParams video = {64, 48, 25.0, fourcc("mp4v"), 0};
    writeThroughTable(path, &video, 3, nullptr);
    EXPECT_EQ(streams(path, "video").size(), 1u);
}
