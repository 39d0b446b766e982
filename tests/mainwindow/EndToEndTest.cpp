/*
 * Runs the whole program in its real window: clips are added, converted, and the resulting files
 * probed. Each test has two halves. The parent makes the clips, starts this same test program
 * again on a private X server through runChild, and checks the files left behind. The child half,
 * picked by a test filter, reads its paths from the environment, clicks the window's buttons and
 * lets hooks answer choosers and boxes. Parent and child share nothing but the environment, the
 * files, the exit code and the log.
 */
#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "Framework.h"
#include "GettingStartedFrm.h"
#include "MainWindow.h"
#include "MainWindowBase.h"
#include "MediaFixtures.h"
#include "TestEnv.h"
#include "WindowProgram.h"
#include "XServer.h"
#include "ui_FfVideoForm.h"
#include "ui_GettingStartedFrm.h"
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

// Environment variables from parent to child. Their presence also steers the child tests: without
// the clips variable both skip, and the merge variable decides which of the two runs.
const char kChildClips[] = "VC_END_TO_END_CLIPS";
const char kChildOutput[] = "VC_END_TO_END_OUTPUT";
const char kChildShot[] = "VC_END_TO_END_SHOT";
const char kChildMerge[] = "VC_END_TO_END_MERGE";
const char kChildPageShot[] = "VC_END_TO_END_PAGE_SHOT";

QStringList g_chosenFiles;
QStringList g_boxTexts;

// Hands over the full list at every question, so one click on the add button brings in all clips.
QStringList chooseClips(const QString&, const QString&, const QString&)
{
    return g_chosenFiles;
}

void answerBox(uxMessageBox* box)
{
    // The text is noted first. The zero timer then closes the box from the event loop, and with
    // box as its context it is dropped if the box is gone by then.
    g_boxTexts << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

// Shows the program's window as its entry does; null when it does not come.
MainWindow* showWindow(MainWindowBase& window)
{
    // Size and position are set before show, so the window appears in its place at once.
    window.adjustSize();
    window.loadDefaultWindowPos(0, 0, false);
    window.addUrlLableWidget();
    window.show();
    uxSingleInstance::instance()->setTopLevelWidget(&window);
    auto* main = qobject_cast<MainWindow*>(window.UserWindow());
    if (!main || !waitFor([&window] { return window.isVisible(); }, TestEnv::kStateLimit))
        return nullptr;
    return main;
}

// Runs this test program again as a child on an X server of its own.
QString runChild(const QString& filter, const QStringList& environment, int* code)
{
    // Lives until the function returns, which is after the child has ended, so the display is
    // there for the child's whole run.
    XServer x;
    if (!x.start()) {
        *code = -1;
        return "no X server";
    }
    QString log;
    *code = TestEnv::run(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filter}, &log, 270000,
                         QStringList{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display()} + environment);
    return log;
}

} // namespace

TEST(MainWindowEndToEnd, TwoAddedClipsConvertToPlayableMp4Files)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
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
    // Pictures from an earlier run are removed, so the checks below cannot pass on old ones.
    QFile::remove(shot);
    const QString pageShot = shotDir + "/mainwindow-getting-started.png";
    QFile::remove(pageShot);

    int code = 0;
    const QString log =
        runChild("MainWindowEndToEndChild.Run",
                 {QString("%1=%2").arg(kChildClips, clips), QString("%1=%2").arg(kChildOutput, output),
                  QString("%1=%2").arg(kChildShot, shot), QString("%1=%2").arg(kChildPageShot, pageShot)},
                 &code);
    ASSERT_EQ(code, 0) << log.toStdString();
    // The exit code is not enough: a skipped child, or a filter that matches no test, also ends
    // with 0. The log must say that one test passed.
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
        // The codec and the size belong to the converted file: the same default clip is reported
        // as 320 wide by the media report test, so 640 by 480 shows that the picture was scaled.
        EXPECT_EQ(video["codec_name"].toString(), "mpeg4") << o.name;
        EXPECT_EQ(video["width"].toInt(), 640) << o.name;
        EXPECT_EQ(video["height"].toInt(), 480) << o.name;
        EXPECT_EQ(MediaFixtures::firstStream(path, "audio")["codec_name"].toString(), "aac") << o.name;
        // Containers and audio frames do not end exactly on the second, so a quarter of a second
        // is allowed. That still tells the two clips apart.
        EXPECT_NEAR(MediaFixtures::durationOf(path), o.seconds, 0.25) << o.name;
    }

    const QImage page(pageShot);
    ASSERT_FALSE(page.isNull()) << "no screenshot at " << pageShot.toStdString();
    // An unpainted window has very few colours, so the number of colours serves as a sign that
    // something was drawn.
    EXPECT_GT(distinctColours(page), 20) << "the getting-started page looks blank";

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "no screenshot at " << shot.toStdString();
    EXPECT_GE(picture.width(), 980);
    EXPECT_GT(distinctColours(picture), 20) << "the window looks blank";
}

// Runs only as the child process of the test above, on its X server.
TEST(MainWindowEndToEndChild, Run)
{
    const QString clips = qEnvironmentVariable(kChildClips);
    // Skips in an ordinary run, where no clips are given, and in the child meant for the merge
    // test.
    if (clips.isEmpty() || qEnvironmentVariableIsSet(kChildMerge))
        GTEST_SKIP() << "runs as a child process of the end-to-end test";
    // Makes sure that the window is really shown on the X server and not on an offscreen platform.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QString output = qEnvironmentVariable(kChildOutput);
    g_chosenFiles = QStringList{clips + "/first.mkv", clips + "/second.mkv"};
    // Set before the program starts, so no chooser or box can open that nobody would answer.
    uxFileUtils::setChooserHook(chooseClips);
    uxMessageBox::setRunHook(answerBox);

    Program program;
    ASSERT_TRUE(program.runnable);
    // This folder does not exist yet; the check for it at the end of the block shows that the
    // conversion made it.
    uxSettings::instance()->setOutputVideoDir(output);
    {
        // The window lives in a block of its own, so it is gone before the hooks are reset and
        // before program is destroyed.
        MainWindowBase window;
        MainWindow* main = showWindow(window);
        ASSERT_NE(main, nullptr);
        Ui::MainWindow* ui = main->ui();

        // The empty list shows the getting-started page, worded for a product
        // with file and disc input and the advanced editors.
        FfVideoForm* list = main->videoForm();
        EXPECT_EQ(list->currentPage(), FfVideoForm::PageGettingStarted);
        Ui::GettingStartedFrm* notes = list->ui()->frmGettingStarted->form();
        EXPECT_TRUE(notes->frmMediaNote1->isVisible());
        EXPECT_TRUE(notes->frmEditNote->isVisible());
        EXPECT_TRUE(notes->frmHaveEdit4->isVisible());
        EXPECT_FALSE(notes->frmVideoNote1->isVisible());
        EXPECT_FALSE(notes->frmNoEdit3->isVisible());
        // The condition is never true, so this just runs the event loop for 300 ms and gives the
        // window time to paint.
        waitFor([] { return false; }, 300);
        ASSERT_TRUE(window.grab().toImage().save(qEnvironmentVariable(kChildPageShot)));

        // The MPEG-4 MP4 profile of the Common Video group, picked before the
        // files come, so both entries get it.
        const QModelIndex mp4 = main->profileModel()->indexByGroupIDAndProfileID(10, 202);
        ASSERT_TRUE(main->profileModel()->profileByModelIndex(mp4));
        ui->cmbProfile->setCurrentItemIndex(mp4);
        EXPECT_EQ(main->currentProfileIndex(), mp4);

        ASSERT_TRUE(ui->btnAddVideo->isVisible());
        ui->btnAddVideo->click();
        FfVideoModel* model = main->videoForm()->ffVideoModel();
        // Two rows are not enough: the progress dialog must be gone as well, or the next steps
        // would meet an add still in progress.
        ASSERT_TRUE(
            waitFor([model] { return model->rowCount() == 2 && !model->addProgressDialog(); }, 120000))
            << "rows: " << model->rowCount();
        // One path is remembered for the next chooser, the first of those chosen.
        EXPECT_EQ(uxSettings::instance()->applicationParam("Edit/LastVideoFilePath", QString()).toString(),
                  g_chosenFiles.first());
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(model->itemByModelIndex(model->index(row, 0))->profileIndex(), mp4) << row;

        waitFor([] { return false; }, 300);
        const QImage shot = window.grab().toImage();
        ASSERT_TRUE(shot.save(qEnvironmentVariable(kChildShot)));

        // Drops the texts of boxes from the steps before, so the message looked for below must
        // come from this conversion.
        g_boxTexts.clear();
        // The click returns when the run is over, with its closing box already answered, so the
        // results can be checked on the next lines without waiting.
        ui->btnConvert->click();
        EXPECT_TRUE(g_boxTexts.contains("Conversion is completed.")) << g_boxTexts.join(" | ").toStdString();
        EXPECT_TRUE(window.isVisible()) << "the window comes back after the run";
        EXPECT_FALSE(main->isConverting());
        EXPECT_TRUE(QFileInfo(output).isDir());
    }
    uxFileUtils::setChooserHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}

TEST(MainWindowEndToEnd, TickedClipsWithMergeIntoOneFileGiveOneFile)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    const QString clips = TestEnv::newDir("end-to-end-merge-clips");
    // The middle clip has no sound, so the merge has to join clips that differ in their streams.
    const struct
    {
        const char* name;
        double seconds;
        bool audio;
    } sources[] = {{"a.mkv", 1.0, true}, {"b.mkv", 1.5, false}, {"c.mkv", 2.0, true}};
    for (const auto& source : sources) {
        MediaFixtures::Clip clip;
        clip.seconds = source.seconds;
        clip.audio = source.audio;
        ASSERT_TRUE(MediaFixtures::makeClip(clips + "/" + source.name, clip)) << source.name;
    }
    const QString output = TestEnv::newDir("end-to-end-merge-output");

    int code = 0;
    const QString log =
        runChild("MainWindowEndToEndChild.Merge",
                 {QString("%1=%2").arg(kChildClips, clips), QString("%1=%2").arg(kChildOutput, output),
                  QString("%1=1").arg(kChildMerge)},
                 &code);
    ASSERT_EQ(code, 0) << log.toStdString();
    ASSERT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();

    const QStringList files = QDir(output).entryList(QDir::Files);
    // Exactly one file: a separate output for any of the clips would fail here too.
    ASSERT_EQ(files, QStringList("Merge.mp4")) << log.toStdString();
    const QString path = output + "/" + files.first();
    // The sum of the sources, 1.0 + 1.5 + 2.0 = 4.5 seconds, so a clip left out would show: even
    // without the shortest it would be 3.5.
    EXPECT_NEAR(MediaFixtures::durationOf(path), 4.5, 0.3);
    EXPECT_EQ(MediaFixtures::firstStream(path, "video")["codec_name"].toString(), "mpeg4");
    EXPECT_EQ(MediaFixtures::firstStream(path, "audio")["codec_name"].toString(), "aac");
}

// Runs only as the child process of the merge test above.
TEST(MainWindowEndToEndChild, Merge)
{
    const QString clips = qEnvironmentVariable(kChildClips);
    // The reverse of the condition in Run: this one needs the merge variable to be set.
    if (clips.isEmpty() || !qEnvironmentVariableIsSet(kChildMerge))
        GTEST_SKIP() << "runs as a child process of the end-to-end merge test";
    g_chosenFiles = QStringList{clips + "/a.mkv", clips + "/b.mkv", clips + "/c.mkv"};
    uxFileUtils::setChooserHook(chooseClips);
    uxMessageBox::setRunHook(answerBox);

    Program program;
    ASSERT_TRUE(program.runnable);
    uxSettings::instance()->setOutputVideoDir(qEnvironmentVariable(kChildOutput));
    {
        MainWindowBase window;
        MainWindow* main = showWindow(window);
        ASSERT_NE(main, nullptr);
        Ui::MainWindow* ui = main->ui();
        const QModelIndex mp4 = main->profileModel()->indexByGroupIDAndProfileID(10, 202);
        ASSERT_TRUE(main->profileModel()->profileByModelIndex(mp4));
        // Chosen before the clips are added, so that the entries come in with this profile.
        ui->cmbProfile->setCurrentItemIndex(mp4);

        ui->btnAddVideo->click();
        FfVideoModel* model = main->videoForm()->ffVideoModel();
        ASSERT_TRUE(
            waitFor([model] { return model->rowCount() == 3 && !model->addProgressDialog(); }, 120000))
            << "rows: " << model->rowCount();

        ASSERT_TRUE(ui->chkmerge->isVisible());
        // Ticked once the clips are in the list and before the conversion starts, as the run is to
        // give one file.
        ui->chkmerge->click();
        g_boxTexts.clear();
        ui->btnConvert->click();
        EXPECT_TRUE(g_boxTexts.contains("Conversion is completed.")) << g_boxTexts.join(" | ").toStdString();

        // The three sources stay and the merged entry is appended, so it is at row 3.
        ASSERT_EQ(model->rowCount(), 4) << "the list keeps the merged entry";
        FfVideoModelItem* merged = model->itemByModelIndex(model->index(3, 0));
        EXPECT_EQ(merged->itemType(), FfVideoModelItem::TypeMerged);
        EXPECT_EQ(merged->name(), "Merge");
        EXPECT_EQ(merged->checkState(), Qt::Checked);
        // The ticks have moved: the sources have lost theirs and the merged entry carries one.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(model->itemByModelIndex(model->index(row, 0))->checkState(), Qt::Unchecked) << row;
    }
    uxFileUtils::setChooserHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}
