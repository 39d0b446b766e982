#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "Framework.h"
#include "MainWindow.h"
#include "MainWindowBase.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "WindowProgram.h"
#include "XServer.h"
#include "ui_MainWindow.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSettings.h"
#include "uxSingleInstance.h"
#include "uxSrcMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using namespace WindowProgram;

namespace {

const char kChildClips[] = "VC_END_TO_END_CLIPS";
const char kChildOutput[] = "VC_END_TO_END_OUTPUT";
const char kChildShot[] = "VC_END_TO_END_SHOT";

QStringList g_chosenFiles;
QStringList g_boxTexts;

QStringList chooseClips(const QString&, const QString&, const QString&)
{
    return g_chosenFiles;
}

void answerBox(uxMessageBox* box)
{
    g_boxTexts << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

} // namespace

TEST(MainWindowEndToEnd, TwoAddedClipsConvertToPlayableMp4Files)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    XServer x;
    ASSERT_TRUE(x.start());
    const QString clips = TestEnv::newDir("end-to-end-clips");
    MediaFixtures::Clip clip;
    clip.seconds = 1.0;
    ASSERT_TRUE(MediaFixtures::makeClip(clips + "/first.mkv", clip));
    clip.seconds = 2.0;
    ASSERT_TRUE(MediaFixtures::makeClip(clips + "/second.mkv", clip));
    // A folder the program has to make itself.
    const QString output = TestEnv::newDir("end-to-end-output") + "/made/by/convert";
    const QString shotDir = QCoreApplication::applicationDirPath() + "/screenshots";
    QDir().mkpath(shotDir);
    const QString shot = shotDir + "/mainwindow-two-entries.png";
    QFile::remove(shot);

    QString log;
    const int code = TestEnv::run(
        QCoreApplication::applicationFilePath(), {"--gtest_filter=MainWindowEndToEndChild.*"}, &log, 270000,
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString("%1=%2").arg(kChildClips, clips),
         QString("%1=%2").arg(kChildOutput, output), QString("%1=%2").arg(kChildShot, shot)});
    ASSERT_EQ(code, 0) << log.toStdString();
    ASSERT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();

    const struct
    {
        const char* name;
        double seconds;
    } outputs[] = {{"first.mp4", 1.0}, {"second.mp4", 2.0}};
    for (const auto& o : outputs) {
        const QString path = output + "/" + o.name;
        ASSERT_TRUE(QFileInfo::exists(path))
            << o.name << " among: " << QDir(output).entryList(QDir::Files).join(", ").toStdString() << "\n"
            << log.toStdString();
        const QJsonObject video = MediaFixtures::firstStream(path, "video");
        EXPECT_EQ(video["codec_name"].toString(), "mpeg4") << o.name;
        EXPECT_EQ(video["width"].toInt(), 640) << o.name;
        EXPECT_EQ(video["height"].toInt(), 480) << o.name;
        EXPECT_EQ(MediaFixtures::firstStream(path, "audio")["codec_name"].toString(), "aac") << o.name;
        EXPECT_NEAR(MediaFixtures::durationOf(path), o.seconds, 0.25) << o.name;
    }

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "no screenshot at " << shot.toStdString();
    EXPECT_GE(picture.width(), 980);
    EXPECT_GT(distinctColours(picture), 20) << "the window looks blank";
}

// Runs only as the child process of the test above, on its X server.
TEST(MainWindowEndToEndChild, Run)
{
    const QString clips = qEnvironmentVariable(kChildClips);
    if (clips.isEmpty())
        GTEST_SKIP() << "runs as a child process of the end-to-end test";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QString output = qEnvironmentVariable(kChildOutput);
    g_chosenFiles = QStringList{clips + "/first.mkv", clips + "/second.mkv"};
    uxFileUtils::setChooserHook(chooseClips);
    uxMessageBox::setRunHook(answerBox);

    Program program;
    ASSERT_TRUE(program.runnable);
    uxSettings::instance()->setOutputVideoDir(output);
    {
        MainWindowBase window;
        window.adjustSize();
        window.loadDefaultWindowPos(0, 0, false);
        window.addUrlLableWidget();
        window.show();
        uxSingleInstance::instance()->setTopLevelWidget(&window);
        auto* main = qobject_cast<MainWindow*>(window.UserWindow());
        ASSERT_NE(main, nullptr);
        Ui::MainWindow* ui = main->ui();
        ASSERT_TRUE(waitFor([&window] { return window.isVisible(); }, 10000));

        // The MPEG-4 MP4 profile of the Common Video group, picked before the
        // files come, so both entries get it.
        const QModelIndex mp4 = main->profileModel()->indexByGroupIDAndProfileID(10, 202);
        ASSERT_TRUE(main->profileModel()->profileByModelIndex(mp4));
        ui->cmbProfile->setCurrentItemIndex(mp4);
        EXPECT_EQ(main->currentProfileIndex(), mp4);

        ASSERT_TRUE(ui->btnAddVideo->isVisible());
        ui->btnAddVideo->click();
        FfVideoModel* model = main->videoForm()->ffVideoModel();
        ASSERT_TRUE(
            waitFor([model] { return model->rowCount() == 2 && !model->addProgressDialog(); }, 120000))
            << "rows: " << model->rowCount();
        EXPECT_EQ(uxSettings::instance()->applicationParam("Edit/LastVideoFilePath", QString()).toString(),
                  g_chosenFiles.first());
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(model->itemByModelIndex(model->index(row, 0))->profileIndex(), mp4) << row;

        waitFor([] { return false; }, 300);
        const QImage shot = window.grab().toImage();
        ASSERT_TRUE(shot.save(qEnvironmentVariable(kChildShot)));

        g_boxTexts.clear();
        ui->btnConvert->click();
        EXPECT_TRUE(g_boxTexts.contains("Conversion is completed.")) << g_boxTexts.join(" | ").toStdString();
        EXPECT_TRUE(window.isVisible()) << "the window comes back after the run";
        EXPECT_FALSE(main->isConverting());
        EXPECT_TRUE(QFileInfo(output).isDir());
    }
    uxFileUtils::setChooserHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}
