/*
 * Runs the VC_MOVENC program as a child process and judges it by its exit code, its printed text
 * and the files it leaves behind. The exit code is expected to be 0 in every run here, even for an
 * unknown codec or an unwritable path, so the text is what tells success from failure.
 */
#include "MovieFixtures.h"
#include "TestEnv.h"

#include <QProcess>
#include <gtest/gtest.h>

TEST(VcMovenc, AnswersTheCodecQuestion)
{
    const struct
    {
        const char* name;
        const char* answer;
    } cases[] = {{"qtv_prores_422", "qtv_prores_422 exist.\n"},
                 {"qtv_dv_pal", "qtv_dv_pal exist.\n"},
                 {"qtv_aic", "qtv_aic not exist.\n"},
                 {"not_a_codec", "not_a_codec not exist.\n"}};
    for (const auto& c : cases) {
        QString output;
        EXPECT_EQ(TestEnv::run(VC_MOVENC, {c.name}, &output), 0);
        EXPECT_EQ(output.toStdString(), c.answer);
    }
}

TEST(VcMovenc, WritesItsTestMovieOnlyWhereAsked)
{
    const QString dir = TestEnv::newDir("vc-movenc");
    QProcess p;
    // Working in a fresh folder makes a file written to a relative default path show up in the
    // listing below.
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(VC_MOVENC, QStringList());
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAll().contains("usage"));
    EXPECT_TRUE(MovieFixtures::filesIn(dir).isEmpty());

    const QString path = dir + "/t.mov";
    QString output;
    EXPECT_EQ(TestEnv::run(VC_MOVENC, {"-o", path}, &output), 0);
    EXPECT_FALSE(output.contains("fail")) << output.toStdString();
    EXPECT_EQ(MovieFixtures::filesIn(dir), QStringList{"t.mov"});
    const std::vector<QJsonObject> video = MovieFixtures::streams(path, "video");
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].value("codec_name").toString(), "mpeg4");
    EXPECT_EQ(video[0].value("width").toInt(), 640);
    EXPECT_EQ(video[0].value("height").toInt(), 480);
    // 23.976 frames a second as a reduced fraction: 23976/1000 divided by 8 on both sides.
    EXPECT_EQ(video[0].value("r_frame_rate").toString(), "2997/125");
    EXPECT_EQ(video[0].value("nb_frames").toString(), "100");
    EXPECT_TRUE(MovieFixtures::streams(path, "audio").empty());

    // The parent folder does not exist, so "start fail" is the one sign that nothing was written.
    EXPECT_EQ(TestEnv::run(VC_MOVENC, {"-o", dir + "/no/such/folder/t.mov"}, &output), 0);
    EXPECT_TRUE(output.contains("start fail\n")) << output.toStdString();
}
