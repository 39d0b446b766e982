/*
 * Runs the real main window through a whole disc session: load a Blu-ray and a DVD, convert, meet
 * a disc that no longer reads, then mount and unmount a disc. The first test starts an X server
 * and runs this same binary again as a child, passing paths in environment variables. The child
 * drives the window and leaves videos and a screenshot, which the parent then inspects. Hooks
 * answer the choosers and message boxes, which would otherwise wait for a user.
 */
#include "DiscCheck.h"
#include "DiscTestSupport.h"
#include "DvdFixture.h"
#include "FfAddDVDProcessingDlg.h"
#include "FfBDItem.h"
#include "FfDVDTitleItem.h"
#include "FfProfileBox.h"
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "Framework.h"
#include "MainWindow.h"
#include "MainWindowBase.h"
#include "MediaFixtures.h"
#include "QFFBDInfoWrapper.h"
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

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using DiscTestSupport::rowNames;

using namespace WindowProgram;

namespace {

// Environment variables from parent to child. An empty VC_DISCS_BD also tells the child test that
// it was not started by the parent, and it skips itself.
const char kChildBD[] = "VC_DISCS_BD";
const char kChildDVD[] = "VC_DISCS_DVD";
const char kChildOutput[] = "VC_DISCS_OUTPUT";
const char kChildShot[] = "VC_DISCS_SHOT";
const char kChildSysBlock[] = "VC_DISCS_SYS_BLOCK";
// One line in the format of Linux's mountinfo, with only the root file system; written alone, it
// means that no disc is mounted.
const QByteArray kRootMount = "1 0 8:1 / / rw,relatime - ext4 /dev/vda1 rw\n";

// The child sets g_chosen before an action that opens a chooser, and reads from g_captions which
// one was opened, or that none was.
QStringList g_captions;
QString g_chosen;
QStringList g_endToEndBoxTexts;

QStringList choose(const QString& caption, const QString&, const QString&)
{
    g_captions << caption;
    return {g_chosen};
}

// Agrees to a question that has a Yes button and confirms other boxes with Ok. The answer is
// picked now but posted, so that it reaches the box once its event loop runs.
void answerEndToEndBox(uxMessageBox* box)
{
    g_endToEndBoxTexts << box->labelInfo();
    const int answer = box->button(QDialogButtonBox::Yes) ? QDialogButtonBox::Yes : QDialogButtonBox::Ok;
    QTimer::singleShot(0, box, [box, answer] { box->done(answer); });
}

} // namespace

TEST(DiscsEndToEnd, BluRayAndDvdEntriesLoadConvertAndLeaveWithTheirDisc)
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    const QString bd = DiscTestSupport::bdFolder();
    ASSERT_FALSE(bd.isEmpty());
    ASSERT_FALSE(DvdFixture::folder().isEmpty());
    XServer x;
    ASSERT_TRUE(x.start());
    const QString output = TestEnv::newDir("discs-output");
    const QString shot = TestEnv::newDir("discs-shot") + "/discs.png";
    // A mount table and block-device tree of our own: /dev/vdq is an optical
    // drive, and the DVD folder will stand as the disc mounted from it.
    const QString table = TestEnv::newDir("discs-mounts") + "/mountinfo";
    ASSERT_TRUE(TestEnv::writeFile(table, kRootMount));
    const QString sysBlock = TestEnv::newDir("discs-sys-block");
    ASSERT_TRUE(QDir().mkpath(sysBlock + "/vdq/device"));
    ASSERT_TRUE(TestEnv::writeFile(sysBlock + "/vdq/device/type", "5\n"));

    QString log;
    // A process of its own is needed because Qt fixes its platform when the application is
    // created; the child gets xcb and the new display.
    const int code = TestEnv::run(
        QCoreApplication::applicationFilePath(), {"--gtest_filter=DiscsEndToEndChild.*"}, &log, 570000,
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString("%1=%2").arg(kChildBD, bd),
         QString("%1=%2").arg(kChildDVD, DvdFixture::folder()), QString("%1=%2").arg(kChildOutput, output),
         QString("%1=%2").arg(kChildShot, shot), QString("%1=%2").arg(kChildSysBlock, sysBlock),
         "VC_MOUNT_TABLE=" + table, "VC_SYS_BLOCK=" + sysBlock});
    ASSERT_EQ(code, 0) << log.toStdString();
    // Exit code 0 is not enough: the child would also end with 0 if its test had been skipped or
    // the filter had matched nothing.
    ASSERT_TRUE(log.contains("[  PASSED  ] 1 test")) << log.toStdString();

    // Chapter 2 of title 2, playlist 800, and chapters 1 and 2 merged.
    const QString dvdName = QFileInfo(DvdFixture::folder()).fileName();
    // The merged entry's file has no fixed name here; the empty string marks it for the search
    // below. Its length is the sum of the two chapters it was made of.
    const struct
    {
        QString name;
        double seconds;
    } outputs[] = {{dvdName + "_Chapter_2_2.mp4", DvdFixture::kTitle2Chapters[1]},
                   {"MOVIE_Playlist_800.mp4", 62.0},
                   {"", DvdFixture::kTitle2Chapters[0] + DvdFixture::kTitle2Chapters[1]}};
    QStringList made = QDir(output).entryList(QDir::Files);
    ASSERT_EQ(made.size(), 3) << made.join(", ").toStdString() << "\n" << log.toStdString();
    for (const auto& o : outputs) {
        QString path;
        if (!o.name.isEmpty()) {
            path = output + "/" + o.name;
        } else {
            // Finds the merged file by elimination: of the three files it is the one that carries
            // neither of the other two names.
            for (const QString& name : made) {
                if (!name.contains("Chapter_2_2") && !name.contains("Playlist_800"))
                    path = output + "/" + name;
            }
        }
        ASSERT_TRUE(QFileInfo::exists(path))
            << o.name.toStdString() << " among " << made.join(", ").toStdString();
        EXPECT_FALSE(MediaFixtures::firstStream(path, "video").isEmpty()) << path.toStdString();
        EXPECT_FALSE(MediaFixtures::firstStream(path, "audio").isEmpty()) << path.toStdString();
        // The length shows that the right part was converted: a whole title instead of chapter 2
        // would have a video and an audio stream as well.
        EXPECT_NEAR(MediaFixtures::durationOf(path), o.seconds, 0.3) << path.toStdString();
    }

    const QImage picture(shot);
    ASSERT_FALSE(picture.isNull()) << "no screenshot at " << shot.toStdString();
    // A window that was never painted would be saved as a valid picture too, but with hardly any
    // colours.
    EXPECT_GT(distinctColours(picture), 20) << "the window looks blank";
}

// Runs only as the child process of the test above, on its X server.
TEST(DiscsEndToEndChild, Run)
{
    const QString bd = qEnvironmentVariable(kChildBD);
    if (bd.isEmpty())
        GTEST_SKIP() << "runs as a child process of the end-to-end test";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QString dvd = qEnvironmentVariable(kChildDVD);
    const QString output = qEnvironmentVariable(kChildOutput);
    // The program loads its modules itself; the Blu-ray library it looks
    // for beside itself, which a test binary is not.
    ASSERT_TRUE(QFFBDInfoWrapper::loadLibrary(QStringLiteral(VC_BIN_DIR "/libbluscan.so")));
    // Both hooks must be in place before the window exists, as a real chooser or box would block
    // the child.
    uxFileUtils::setChooserHook(choose);
    uxMessageBox::setRunHook(answerEndToEndBox);

    Program program;
    ASSERT_TRUE(program.runnable);
    uxSettings::instance()->setOutputVideoDir(output);
    {
        // The block ends the window's life before the hooks are taken away and before program is
        // destroyed, so a box that appears while it closes is still answered.
        MainWindowBase window;
        window.adjustSize();
        window.loadDefaultWindowPos(0, 0, false);
        window.show();
        uxSingleInstance::instance()->setTopLevelWidget(&window);
        auto* main = qobject_cast<MainWindow*>(window.UserWindow());
        ASSERT_NE(main, nullptr);
        Ui::MainWindow* ui = main->ui();
        ASSERT_TRUE(waitFor([&window] { return window.isVisible(); }, TestEnv::kStateLimit));
        const QModelIndex mp4 = main->profileModel()->indexByGroupIDAndProfileID(10, 202);
        // Makes sure that the two IDs name a real profile before it is selected; the expected .mp4
        // names depend on it.
        ASSERT_TRUE(main->profileModel()->profileByModelIndex(mp4));
        ui->cmbProfile->setCurrentItemIndex(mp4);
        FfVideoForm* form = main->videoForm();
        FfVideoModel* model = form->ffVideoModel();

        // No disc is mounted: the disc button asks for a Blu-ray folder.
        g_chosen = bd;
        // The checks follow without waiting: the click returns only after the chooser was answered
        // and the disc loaded.
        ui->btnLoadDisc->click();
        ASSERT_EQ(g_captions, QStringList({"Select Blu-ray Folder"}));
        // Kept to show later that switching modes back brings up this same item.
        FfVideoModelItem* disc = model->getBDItem();
        ASSERT_TRUE(disc) << g_endToEndBoxTexts.join("|").toStdString();
        ASSERT_EQ(rowNames(disc), QStringList({"Playlist_800"}));
        FfVideoModelItem* playlist = disc->item(0);
        EXPECT_NEAR(playlist->input()->mediaInfo.duration, 62, 0.5);
        ASSERT_EQ(playlist->input()->mediaInfo.audioCount, 1);
        EXPECT_EQ(playlist->input()->mediaInfo.audio[0].id, 0x1100);
        EXPECT_EQ(DiscTestSupport::audioLanguage(playlist, 0), "eng");
        // 0 stands for a disc that came from a folder, not from a mounted drive; that is why the
        // Blu-ray survives the unmounting at the end.
        EXPECT_EQ(form->bdDiscDeviceID(), 0u);

        {
            // Counts the progress dialogs shown within this block. The switch to file mode reads
            // the disc and brings the count to 1.
            DiscTestSupport::ProgressWatch progress(false);
            form->onBtnBDFileModeClicked();
            EXPECT_EQ(rowNames(model->getBDItem()), QStringList({"m2ts_12", "m2ts_13"}));
            EXPECT_EQ(progress.shown, 1);
            form->onBtnBDPlaylistModeClicked();
            EXPECT_EQ(progress.shown, 1) << "going back reads nothing";
            EXPECT_EQ(model->getBDItem(), disc);
        }

        g_chosen = dvd;
        ui->actionLoadDVDFolder->trigger();
        EXPECT_EQ(g_captions.last(), "Select DVD Folder");
        // A QPointer turns null when the item is deleted, which a plain pointer could not show if
        // a new item got the same address.
        QPointer<FfVideoModelItem> dvdItem = model->getDVDItem();
        ASSERT_TRUE(dvdItem) << g_endToEndBoxTexts.join("|").toStdString();
        ASSERT_EQ(rowNames(dvdItem), QStringList({"Title_2", "Title_1"}));
        // Title_2 is listed first, so item 0 is title 2.
        auto* title2 = qobject_cast<FfDVDTitleItem*>(dvdItem->item(0));
        ASSERT_TRUE(title2);
        FfVideoModelItem* chapters = title2->getChapterContainer();
        ASSERT_EQ(rowNames(chapters), QStringList({"Chapter_2_1", "Chapter_2_2", "Chapter_2_3"}));
        EXPECT_EQ(DiscTestSupport::audioLanguage(title2, 0), "en");
        EXPECT_EQ(form->dvdDiscDeviceID(), 0u);

        // The condition never holds, so this is a plain pause before the picture is taken.
        waitFor([] { return false; }, 300);
        ASSERT_TRUE(window.grab().toImage().save(qEnvironmentVariable(kChildShot)));

        ASSERT_TRUE(model->appendMergedItem(
            {model->itemIndex(chapters->item(0), 0), model->itemIndex(chapters->item(1), 0)}));
        // The merged entry is added at the end of the list, so it is the last top-level row.
        FfVideoModelItem* merged = model->itemByModelIndex(model->index(model->rowCount() - 1, 0));
        ASSERT_EQ(merged->itemType(), FfVideoModelItem::TypeMerged);
        // Start from nothing checked, so that exactly the three entries below are converted; the
        // parent counts on three files.
        model->uncheckAll();
        for (FfVideoModelItem* item : {chapters->item(1), playlist, merged})
            ASSERT_TRUE(model->setData(model->itemIndex(item, 0), int(Qt::Checked), Qt::CheckStateRole));

        // Drops the texts from loading, so the completion message can only come from this
        // conversion. The click returns once the conversion is over.
        g_endToEndBoxTexts.clear();
        ui->btnConvert->click();
        EXPECT_TRUE(g_endToEndBoxTexts.contains("Conversion is completed."))
            << g_endToEndBoxTexts.join(" | ").toStdString();

        // A disc that no longer reads (here: a reader that crashes on it) is
        // refused before the conversion opens it; nothing is converted and
        // the list stays.
        {
            const QString crasher = TestEnv::newDir("discs-bad-reader") + "/reader";
            ASSERT_TRUE(TestEnv::writeFile(crasher, "#!/bin/sh\nkill -SEGV $$\n"));
            ASSERT_TRUE(
                QFile::setPermissions(crasher, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            const int rows = model->rowCount();
            // The same three entries as before, so the crashing reader is the only difference from
            // the run that succeeded.
            model->uncheckAll();
            for (FfVideoModelItem* item : {chapters->item(1), playlist, merged})
                ASSERT_TRUE(model->setData(model->itemIndex(item, 0), int(Qt::Checked), Qt::CheckStateRole));
            const QByteArray reader = qgetenv("VC_DISC_READER");
            qputenv("VC_DISC_READER", crasher.toUtf8());
            // The disc files have not changed, so remembered verdicts would let the conversion go
            // on without ever running the crashing reader.
            DiscCheck::forgetVerdicts();
            g_endToEndBoxTexts.clear();
            ui->btnConvert->click();
            // Unsets the variable if it was unset or empty before, so that no empty path is left
            // as the reader.
            if (reader.isEmpty())
                qunsetenv("VC_DISC_READER");
            else
                qputenv("VC_DISC_READER", reader);
            // The refusals just stored would otherwise block the DVD that is loaded again below.
            DiscCheck::forgetVerdicts();
            // One box for three checked entries: the first refusal ends the attempt.
            ASSERT_EQ(g_endToEndBoxTexts.size(), 1) << g_endToEndBoxTexts.join(" | ").toStdString();
            EXPECT_EQ(g_endToEndBoxTexts[0],
                      "The disc could not be read.\nThe disc's files are damaged, as a copy "
                      "that was interrupted leaves them.");
            EXPECT_EQ(model->rowCount(), rows);
            EXPECT_EQ(model->getDVDItem(), dvdItem.data());
            // Still the three files of the first conversion.
            EXPECT_EQ(QDir(output).entryList(QDir::Files).size(), 3);
        }

        // The DVD folder mounted as the optical disc: the button loads it
        // with no chooser, and it leaves with the disc.
        const QString table = uxFileUtils::mountTablePath();
        // Mount tables name mount points by their canonical paths.
        const QByteArray mounted = kRootMount + "900 1 11:0 / " +
                                   QFile::encodeName(QFileInfo(dvd).canonicalFilePath()) +
                                   " ro,relatime - iso9660 /dev/vdq ro\n";
        // Adds a second mount whose device, /dev/vdq, matches the drive in the parent's
        // block-device tree. Its first field, 900, is the ID that the form must report below.
        ASSERT_TRUE(TestEnv::writeFile(table, mounted));
        // An unchanged count after the click proves that no chooser was opened.
        const int chosen = g_captions.size();
        g_endToEndBoxTexts.clear();
        ui->btnLoadDisc->click();
        EXPECT_EQ(g_captions.size(), chosen) << g_captions.join("|").toStdString();
        // The hook answers this question with Yes, which removes the DVD loaded from the folder
        // and makes room for the mounted one.
        EXPECT_TRUE(g_endToEndBoxTexts.contains(
            "To load another DVD, the loaded one will be removed. Are you sure to continue?"))
            << g_endToEndBoxTexts.join("|").toStdString();
        ASSERT_TRUE(model->getDVDItem());
        // The old entry is gone; its address may well be reused by the new one.
        EXPECT_TRUE(dvdItem.isNull());
        EXPECT_EQ(form->dvdDiscDeviceID(), 900u);
        EXPECT_TRUE(model->getBDItem()) << "the Blu-ray folder stays";

        // Only the root line is left, as after an unmount. Nothing is clicked: the form has to
        // notice by itself, so the test waits for the entry to go.
        ASSERT_TRUE(TestEnv::writeFile(table, kRootMount));
        EXPECT_TRUE(waitFor([model] { return model->getDVDItem() == nullptr; }, TestEnv::kStateLimit));
        EXPECT_TRUE(model->getBDItem());
    }
    uxFileUtils::setChooserHook(nullptr);
    uxMessageBox::setRunHook(nullptr);
}
