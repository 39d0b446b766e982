#include "MovencLibrary.h"
#include "MovieFixtures.h"
#include "TestEnv.h"

#include <QDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace MovieFixtures;

namespace {

// A movie writer in a fresh folder, destroyed at the end of the test.
class Movie : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = TestEnv::newDir(testing::UnitTest::GetInstance()->current_test_info()->name());
        movie = MOVENC(MvCreater_Create)((dir + "/m.mov").toUtf8().constData());
        ASSERT_NE(movie, nullptr);
    }
    void TearDown() override { MOVENC(MvCreater_Destroy)(movie); }

    ImgConv* startedVideo(int width, int height)
    {
        ImgConv* v = MOVENC(ImgConv_Create)(movie);
        v->bounds = {0, 0, int16_t(height), int16_t(width)};
        v->frameRate = 25;
        v->codecType = fourcc("mp4v");
        EXPECT_EQ(MOVENC(ImgConv_Start)(v), 0);
        return v;
    }

    QString dir;
    MvCreater* movie = nullptr;
};

} // namespace

TEST_F(Movie, NullBlocksPathsFramesAndParametersAreErrors)
{
    EXPECT_EQ(MOVENC(MvCreater_Create)(nullptr), nullptr);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(nullptr, 64, 48, 2500), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Stop_Video)(nullptr), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Start_Audio)(nullptr, 48000), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Stop_Audio)(nullptr), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Save)(nullptr), MK_ERR_PARAM);
    MOVENC(MvCreater_Destroy)(nullptr);

    EXPECT_EQ(MOVENC(ImgConv_Create)(nullptr), nullptr);
    EXPECT_EQ(MOVENC(ImgConv_Start)(nullptr), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(nullptr, "", 0), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(ImgConv_Stop)(nullptr), MK_ERR_PARAM);
    MOVENC(ImgConv_Destroy)(nullptr);

    EXPECT_EQ(MOVENC(AudConv_Create)(nullptr), nullptr);
    EXPECT_EQ(MOVENC(AudConv_Set_Input)(nullptr, 2, 48000, 16, fourcc("twos")), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(AudConv_Set_Output)(nullptr, 2, 48000, 16, fourcc("twos")), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(AudConv_Start)(nullptr, nullptr), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(AudConv_Convert)(nullptr, "", 0), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(AudConv_Stop)(nullptr), MK_ERR_PARAM);
    MOVENC(AudConv_Destroy)(nullptr);

    ImgConv* video = startedVideo(64, 48);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, nullptr, 16), MK_ERR_PARAM);
    MOVENC(ImgConv_Destroy)(video);
    AudConv* sound = MOVENC(AudConv_Create)(movie);
    EXPECT_EQ(MOVENC(AudConv_Set_Input)(sound, 2, 48000, 16, fourcc("twos")), 0);
    EXPECT_EQ(MOVENC(AudConv_Set_Output)(sound, 2, 48000, 16, fourcc("twos")), 0);
    EXPECT_EQ(MOVENC(AudConv_Start)(sound, nullptr), MK_ERR_PARAM);
    uint32_t bytes = 4096;
    ASSERT_EQ(MOVENC(AudConv_Start)(sound, &bytes), 0);
    EXPECT_EQ(MOVENC(AudConv_Convert)(sound, nullptr, 16), MK_ERR_PARAM);
    MOVENC(AudConv_Destroy)(sound);

    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->start(nullptr), nullptr);
    EXPECT_EQ(table->createAudio(nullptr, nullptr), -1);
    EXPECT_EQ(table->createVideo(nullptr, nullptr), -1);
    EXPECT_EQ(table->encodeAudio(nullptr, "", 0), -1);
    EXPECT_EQ(table->encodeVideo(nullptr, "", 0), -1);
    EXPECT_EQ(table->flush(nullptr), -1);
    MovEncoderInstance* encoder = table->start((dir + "/t.mov").toUtf8().constData());
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(table->createAudio(encoder, nullptr), -1);
    EXPECT_EQ(table->createVideo(encoder, nullptr), -1);
    const MovEncoderVideoParams params = {64, 48, 25, fourcc("mp4v"), 0};
    ASSERT_EQ(table->createVideo(encoder, &params), 0);
    EXPECT_EQ(table->encodeVideo(encoder, nullptr, 64), -1);
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(nullptr);
    table->release(table);
}

TEST_F(Movie, MoviesThatCannotBeMadeAreRefused)
{
    const std::string overlong = (dir + "/").toStdString() + std::string(5000, 'm') + ".mov";
    for (const std::string& path :
         {std::string(), (dir + "/no/such/folder/m.mov").toStdString(), dir.toStdString(), overlong,
          (dir + "/" + QString(300, 'n') + ".mov").toStdString()}) {
        SCOPED_TRACE(path.substr(0, 80));
        EXPECT_EQ(MOVENC(MvCreater_Create)(path.c_str()), nullptr);
    }
    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    EXPECT_EQ(table->start((dir + "/no/such/folder/m.mov").toUtf8().constData()), nullptr);
    table->release(table);
}

TEST_F(Movie, AFrameLargerThanThePictureIsRefused)
{
    ImgConv* video = startedVideo(64, 48);
    std::vector<uint8_t> frame = picture(64, 48, 0);
    frame.push_back(0);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, frame.data(), uint32_t(frame.size())), MK_ERR_TOO_LARGE);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, frame.data(), UINT32_MAX), MK_ERR_TOO_LARGE);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, frame.data(), uint32_t(frame.size() - 1)), 0);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, frame.data(), 100), 0);
    MOVENC(ImgConv_Destroy)(video);
}

TEST_F(Movie, MoreSoundThanTheConverterTakesIsRefused)
{
    uint32_t bytes = 4099;
    AudConv* sound = startSound(movie, "twos", "twos", 2, 48000, &bytes);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(bytes, 4096u);
    const std::vector<uint8_t> tone = tone16(1025, 2, 48000, true);
    EXPECT_EQ(MOVENC(AudConv_Convert)(sound, tone.data(), 1025), MK_ERR_TOO_LARGE);
    EXPECT_EQ(MOVENC(AudConv_Convert)(sound, tone.data(), 1024), 0);
    MOVENC(AudConv_Destroy)(sound);

    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    MovEncoderInstance* encoder = table->start((dir + "/t.mov").toUtf8().constData());
    MovEncoderAudioParams params = {2, 48000, 16, fourcc("twos"), 2, 48000, 16, fourcc("twos"), 9000};
    ASSERT_EQ(table->createAudio(encoder, &params), 0);
    EXPECT_EQ(params.framesPerBuffer, 9000);
    const std::vector<uint8_t> more = tone16(9001, 2, 48000, true);
    EXPECT_EQ(table->encodeAudio(encoder, more.data(), 9001), -1);
    EXPECT_EQ(table->encodeAudio(encoder, more.data(), 9000), 0);
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);
}

TEST_F(Movie, SmallSoundBuffersGrowToTheLeastAsked)
{
    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    const struct
    {
        int32_t wanted;
        const char* format;
        int32_t taken;
    } cases[] = {
        {0, "twos", 8192}, {1000, "twos", 8192}, {-5, "twos", 8192}, {8192, "twos", 8192}, {0, "ima4", 8192}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        MovEncoderInstance* encoder = table->start((dir + "/t.mov").toUtf8().constData());
        MovEncoderAudioParams params = {2,  48000,          16,      fourcc(c.format), 2, 48000,
                                        16, fourcc("twos"), c.wanted};
        EXPECT_EQ(table->createAudio(encoder, &params), std::string(c.format) == "twos" ? 0 : -1);
        EXPECT_EQ(params.framesPerBuffer, c.taken);
        EXPECT_EQ(table->flush(encoder), 0);
    }
    table->release(table);

    // 16-bit stereo, 8192 frames: 32768 bytes a buffer.
    uint32_t bytes = 32768;
    AudConv* sound = startSound(movie, "twos", "aac ", 2, 48000, &bytes);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(bytes, 32768u);
    MOVENC(AudConv_Destroy)(sound);
}

TEST_F(Movie, EncodingBeforeAStreamIsMadeIsRefused)
{
    ImgConv* video = MOVENC(ImgConv_Create)(movie);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, "abcd", 4), MK_ERR_STATE);
    EXPECT_EQ(MOVENC(ImgConv_Stop)(video), 0);
    MOVENC(ImgConv_Destroy)(video);
    AudConv* sound = MOVENC(AudConv_Create)(movie);
    EXPECT_EQ(MOVENC(AudConv_Convert)(sound, "abcd", 1), MK_ERR_STATE);
    uint32_t bytes = 4096;
    EXPECT_EQ(MOVENC(AudConv_Start)(sound, &bytes), MK_ERR_PARAM) << "no formats set";
    MOVENC(AudConv_Destroy)(sound);

    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    MovEncoderInstance* encoder = table->start((dir + "/t.mov").toUtf8().constData());
    const std::vector<uint8_t> data(64 * 48 * 2);
    EXPECT_EQ(table->encodeVideo(encoder, data.data(), uint32_t(data.size())), -1);
    EXPECT_EQ(table->encodeAudio(encoder, data.data(), 16), -1);
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);
}

TEST_F(Movie, ASecondStreamOfOneKindIsRefusedAndTheFirstKept)
{
    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    const QString path = dir + "/t.mov";
    MovEncoderInstance* encoder = table->start(path.toUtf8().constData());
    const MovEncoderVideoParams first = {64, 48, 25, fourcc("mp4v"), 0};
    const MovEncoderVideoParams second = {128, 96, 30, fourcc("mp4v"), 0};
    ASSERT_EQ(table->createVideo(encoder, &first), 0);
    EXPECT_EQ(table->createVideo(encoder, &second), -1);
    MovEncoderAudioParams sound = {2, 48000, 16, fourcc("twos"), 2, 48000, 16, fourcc("twos"), 0};
    MovEncoderAudioParams other = {1, 22050, 16, fourcc("sowt"), 1, 22050, 16, fourcc("sowt"), 0};
    ASSERT_EQ(table->createAudio(encoder, &sound), 0);
    EXPECT_EQ(table->createAudio(encoder, &other), -1);
    const std::vector<uint8_t> p = picture(64, 48, 0);
    EXPECT_EQ(table->encodeVideo(encoder, p.data(), uint32_t(p.size())), 0);
    const std::vector<uint8_t> tone = tone16(4800, 2, 48000, true);
    EXPECT_EQ(table->encodeAudio(encoder, tone.data(), 4800), 0);
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);

    const std::vector<QJsonObject> video = streams(path, "video");
    const std::vector<QJsonObject> audio = streams(path, "audio");
    ASSERT_EQ(video.size(), 1u);
    ASSERT_EQ(audio.size(), 1u);
    EXPECT_EQ(video[0].value("width").toInt(), 64);
    EXPECT_EQ(audio[0].value("sample_rate").toString(), "48000");
    EXPECT_EQ(audio[0].value("channels").toInt(), 2);

    // The blocks: one open track of each kind.
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 64, 48, 2500), 0);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 64, 48, 2500), MK_ERR_STATE);
    EXPECT_EQ(MOVENC(MvCreater_Start_Audio)(movie, 48000), 0);
    EXPECT_EQ(MOVENC(MvCreater_Start_Audio)(movie, 48000), MK_ERR_STATE);
}

TEST_F(Movie, RatesAndSizesOutOfRangeAreRefusedNotWrapped)
{
    AudConv* sound = MOVENC(AudConv_Create)(movie);
    const struct
    {
        uint16_t channels;
        uint32_t rate;
        int result;
    } formats[] = {{2, 65536, MK_ERR_PARAM}, {2, 65535, 0},
                   {2, 0, MK_ERR_PARAM},     {2, 4294967295u, MK_ERR_PARAM},
                   {0, 48000, MK_ERR_PARAM}, {1, 8000, 0}};
    for (const auto& f : formats) {
        SCOPED_TRACE(testing::Message() << f.channels << " " << f.rate);
        EXPECT_EQ(MOVENC(AudConv_Set_Input)(sound, f.channels, f.rate, 16, fourcc("twos")), f.result);
        EXPECT_EQ(MOVENC(AudConv_Set_Output)(sound, f.channels, f.rate, 16, fourcc("twos")), f.result);
    }
    MOVENC(AudConv_Destroy)(sound);

    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 32768, 48, 2500), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 64, 65535, 2500), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 0, 48, 2500), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 64, 48, 0), MK_ERR_PARAM);
    EXPECT_EQ(MOVENC(MvCreater_Start_Audio)(movie, -1), MK_ERR_PARAM);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        MvRect bounds;
        double rate;
    } pictures[] = {{{0, 0, 48, 64}, 0},     {{0, 0, 48, 64}, -25}, {{0, 0, 48, 64}, nan},
                    {{0, 0, 48, 64}, 1e300}, {{0, 0, -48, 64}, 25}, {{0, 0, 48, 0}, 25},
                    {{10, 0, 5, 64}, 25}};
    for (const auto& p : pictures) {
        SCOPED_TRACE(testing::Message() << p.bounds.bottom << "x" << p.bounds.right << " " << p.rate);
        ImgConv* video = MOVENC(ImgConv_Create)(movie);
        video->bounds = p.bounds;
        video->frameRate = p.rate;
        video->codecType = fourcc("mp4v");
        EXPECT_EQ(MOVENC(ImgConv_Start)(video), MK_ERR_PARAM);
        MOVENC(ImgConv_Destroy)(video);
    }

    MovEncoderFuncs* table = MOVENC(CreateMovEncoder)();
    MovEncoderInstance* encoder = table->start((dir + "/t.mov").toUtf8().constData());
    for (const MovEncoderVideoParams& v : {MovEncoderVideoParams{32768, 48, 25, fourcc("mp4v"), 0},
                                           MovEncoderVideoParams{65600, 48, 25, fourcc("mp4v"), 0},
                                           MovEncoderVideoParams{64, -48, 25, fourcc("mp4v"), 0},
                                           MovEncoderVideoParams{64, 48, 0, fourcc("mp4v"), 0},
                                           MovEncoderVideoParams{64, 48, -1, fourcc("mp4v"), 0},
                                           MovEncoderVideoParams{64, 48, 25, fourcc("SVQ3"), 0}}) {
        SCOPED_TRACE(testing::Message() << v.width << "x" << v.height << " " << v.frameRate);
        EXPECT_EQ(table->createVideo(encoder, &v), -1);
    }
    for (const MovEncoderAudioParams& a :
         {MovEncoderAudioParams{2, 65536, 16, fourcc("twos"), 2, 48000, 16, fourcc("twos"), 0},
          MovEncoderAudioParams{2, 48000, 16, fourcc("twos"), 2, 70000, 16, fourcc("twos"), 0},
          MovEncoderAudioParams{65538, 48000, 16, fourcc("twos"), 2, 48000, 16, fourcc("twos"), 0},
          MovEncoderAudioParams{2, 48000, 65552, fourcc("twos"), 2, 48000, 16, fourcc("twos"), 0}}) {
        SCOPED_TRACE(testing::Message() << a.inChannels << " " << a.inSampleRate << " " << a.outSampleRate);
        MovEncoderAudioParams copy = a;
        EXPECT_EQ(table->createAudio(encoder, &copy), -1);
    }
    EXPECT_EQ(table->flush(encoder), 0);
    table->release(table);
    EXPECT_EQ(MovieFixtures::streams(dir + "/t.mov", "video").size(), 0u);
}

TEST_F(Movie, StoppingOrSavingTwiceDoesNoHarm)
{
    ImgConv* video = startedVideo(64, 48);
    const std::vector<uint8_t> p = picture(64, 48, 0);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, p.data(), uint32_t(p.size())), 0);
    EXPECT_EQ(MOVENC(ImgConv_Stop)(video), 0);
    EXPECT_EQ(MOVENC(ImgConv_Stop)(video), 0);
    EXPECT_EQ(MOVENC(ImgConv_Convert)(video, p.data(), uint32_t(p.size())), MK_ERR_STATE);
    MOVENC(ImgConv_Destroy)(video);

    uint32_t bytes = 2048;
    AudConv* sound = startSound(movie, "twos", "aac ", 1, 8000, &bytes);
    ASSERT_NE(sound, nullptr);
    const std::vector<uint8_t> tone = tone16(1024, 1, 8000, true);
    EXPECT_EQ(MOVENC(AudConv_Convert)(sound, tone.data(), 1024), 0);
    EXPECT_EQ(MOVENC(AudConv_Stop)(sound), 0);
    EXPECT_EQ(MOVENC(AudConv_Stop)(sound), 0);
    MOVENC(AudConv_Destroy)(sound);

    EXPECT_EQ(MOVENC(MvCreater_Stop_Video)(movie), 0);
    EXPECT_EQ(MOVENC(MvCreater_Stop_Audio)(movie), 0);
    EXPECT_EQ(MOVENC(MvCreater_Save)(movie), 0);
    EXPECT_EQ(MOVENC(MvCreater_Save)(movie), 0);
    EXPECT_EQ(MOVENC(MvCreater_Start_Video)(movie, 64, 48, 2500), MK_ERR_STATE) << "already saved";
    EXPECT_EQ(MovieFixtures::streams(dir + "/m.mov", "video").size(), 1u);
    EXPECT_EQ(MovieFixtures::streams(dir + "/m.mov", "audio").size(), 1u);
}
