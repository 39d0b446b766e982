/*
 * Checks the diagnostic commands of the video form and the parts they use: the media info report,
 * the missing files dialog, and the adds that take many profiles at once. The first tests call the
 * report and dialog code directly. The Diagnostics fixture runs whole commands instead: its hooks
 * answer choosers and close dialogs in place of a user, and note what was asked or shown in the g_
 * variables, which the tests then compare. Answers must be queued before a command is started, and
 * the notes are shared by all hooks, so they are cleared between runs.
 */
#include "FfAddFileResultDlg.h"
#include "FfConvertFileOverwriteDlg.h"
#include "FfMediaItem.h"
#include "FfMediaOutputItem.h"
#include "FfProfileAllGroup.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoModelItemContainer.h"
#include "ListTestSupport.h"
#include "MediaFixtures.h"
#include "MediaInfoReport.h"
#include "OutputNaming.h"
#include "RecordText.h"
#include "TestEnv.h"
#include "ffMissingFilesdlg.h"
#include "ui_FfAddFileResultDlg.h"
#include "ui_ffMissingFilesdlg.h"
#include "uxFileUtils.h"
#include "uxMessageBox.h"
#include "uxSrcMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// The answers of the file choosers, in the order they are asked.
QStringList g_answers;
// Captions of the choosers asked for, in order, so a test can tell how far a command got before it
// ended.
QStringList g_questions;

// Each call uses up one answer and returns it as a list of one. When the answers run out the list
// is empty, which the tests use as a cancelled chooser.
QStringList answerChooser(const QString& caption, const QString&, const QString&)
{
    g_questions << caption;
    return g_answers.isEmpty() ? QStringList() : QStringList(g_answers.takeFirst());
}

// Closes the plain message box that ends a command, noting its texts.
struct BoxWatch
{
    // One entry per box, as text, a bar, then informative text; "OK!|" is a box without
    // informative text.
    QStringList texts;
    QTimer timer;
    BoxWatch()
    {
        timer.setInterval(20);
        // The box keeps the command inside its own event loop, so it has to be closed from a timer
        // that this loop serves. The timer is a member and stops with the watch, so the captured
        // this stays valid.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts << box->text() + "|" + box->informativeText();
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }
};

QStringList lines(const QByteArray& report)
{
    // Each report line ends in CR LF, so splitting leaves one empty piece at the end: "a\r\nb\r\n"
    // gives a, b and an empty text, which is dropped to leave two lines.
    QStringList all = QString::fromUtf8(report).split("\r\n");
    if (!all.isEmpty() && all.last().isEmpty())
        all.removeLast();
    return all;
}

// Zeroes the whole record, so counts start at 0 and texts are empty, and a test sets just the
// fields it is about. This needs a plain record: a member with a constructor of its own would be
// overwritten.
AVFileMediaInfo blankInfo()
{
    AVFileMediaInfo info;
    std::memset(static_cast<void*>(&info), 0, sizeof(info));
    return info;
}

} // namespace

TEST(MediaInfoReportRules, ReportHasTheGeneralAndVideoSectionsAndAudioOnlyWithAudio)
{
    AVFileMediaInfo info = blankInfo();
    info.duration = 2.04;
    // The record says 2 while the expected line says 1, so the report does not pass this number
    // through.
    info.videoCount = 2;
    info.width = 320;
    info.height = 240;
    info.sarNum = 1;
    info.sarDen = 1;
    info.darNum = 4;
    info.darDen = 3;
    info.fpsNum = 25;
    info.fpsDen = 1;
    info.videoBitrate = 200000;
    // The tab and the line break would otherwise split the line, as a tab separates label and
    // value. Each turns into one blank, hence "mpeg 4 " with a blank at its end.
    RecordText::write(info.videoCodec, QByteArray("mpeg\t4\n"));
    info.subtitleCount = 2;
    RecordText::write(info.subtitle[0].language, QByteArray("eng"));
    RecordText::write(info.subtitle[1].language, QByteArray("fre"));

    QStringList text = lines(MediaInfoReport::text(info, 123456789012LL));
    // Eight lines for General and nine for Video, 17 in all. Without audio the language list line
    // is still there, with an empty value.
    const QStringList expected = {"General",
                                  "Count of video streams\t:\t1",
                                  "Count of audio streams\t:\t0",
                                  "Count of text streams\t:\t2",
                                  "Audio_Language_List\t:\t",
                                  "Text_Language_List\t:\teng\\fre",
                                  "File size\t:\t123456789012",
                                  "Duration\t:\t2.04",
                                  "Video",
                                  "Bit rate\t:\t200000",
                                  "Width\t:\t320",
                                  "Height\t:\t240",
                                  "Pixel aspect ratio\t:\t1/1",
                                  "Display aspect ratio\t:\t4/3",
                                  "frame_rate_num\t:\t25",
                                  "frame_rate_den\t:\t1",
                                  "video_codec\t:\tmpeg 4 "};
    EXPECT_EQ(text, expected) << "17 lines, a tab or line break in a probe text becomes a blank";

    info.audioCount = 3;
    const char* languages[] = {"eng", "fre", "ger"};
    for (int i = 0; i < 3; ++i) {
        // The ids run 2, 3, 4 while the other numbers are equal, so "audio_id 2" below proves that
        // the section describes the first stream. The language list, in contrast, names all three.
        info.audio[i].id = 2 + i;
        info.audio[i].channels = 2;
        info.audio[i].sampleRate = 44100;
        info.audio[i].bitrate = 128000;
        RecordText::write(info.audio[i].codec, QByteArray("aac"));
        RecordText::write(info.audio[i].channelLayout, QByteArray("stereo"));
        RecordText::write(info.audio[i].language, QByteArray(languages[i]));
    }
    // Large enough to switch the duration to exponent form: 2.04 is written as it is, 1e7 as
    // 1e+07.
    info.duration = 1e7;
    text = lines(MediaInfoReport::text(info, 0));
    // The 17 lines from before plus seven for the audio section, which therefore starts at index
    // 17.
    ASSERT_EQ(text.size(), 24);
    EXPECT_EQ(text.at(4), "Audio_Language_List\t:\teng\\fre\\ger");
    EXPECT_EQ(text.at(7), "Duration\t:\t1e+07");
    EXPECT_EQ(text.mid(17),
              QStringList({"Audio", "Codec\t:\taac", "Channel(s)\t:\t2", "Bit rate\t:\t128000",
                           "Sampling rate\t:\t44100", "audio_id\t:\t2", "channels_desc\t:\tstereo"}));
    info.audioCount = 1000;
    EXPECT_EQ(lines(MediaInfoReport::text(info, 0)).at(2), "Count of audio streams\t:\t64") << "clamped";
}

TEST(MediaInfoReportRules, ReportsLandOnlyUnderTheSaveFolder)
{
    struct Case
    {
        const char* source;
        const char* file;
        const char* save;
        const char* report;
    };
    // The part of the file's path below the source is put under the save folder and gets ".txt"
    // added: /in/sub/a.mp4 gives sub/a.mp4, so /out/sub/a.mp4.txt. An empty result means refused:
    // /in2 merely begins like /in, ".." leads out of the source, and neither folder may be empty.
    // Where source and file are the same path, its last name is used.
    const Case cases[] = {
        {"/in", "/in/sub/a.mp4", "/out", "/out/sub/a.mp4.txt"},
        {"/in/", "/in/a.mp4", "/out/", "/out/a.mp4.txt"},
        {"/", "/a.mp4", "/out", "/out/a.mp4.txt"},
        {"/in", "/in/a\\b.mp4", "/out", "/out/a\\b.mp4.txt"},
        {"/in/a.mp4", "/in/a.mp4", "/out", "/out/a.mp4.txt"},
        {"/in", "/in2/a.mp4", "/out", ""},
        {"/in", "/in/../a.mp4", "/out", ""},
        {"/in", "/in/a.mp4", "", ""},
        {"", "/in/a.mp4", "/out", ""},
        {"/in", "/in", "/out", "/out/in.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MediaInfoReport::reportPath(c.source, c.file, c.save).toStdString(), c.report)
            << c.source << " " << c.file << " " << c.save;
}

// A save folder chosen as "S/link/.." is the folder above the link's target.
TEST(MediaInfoReportRules, ReportsLandWhereTheKernelLeads)
{
    const QString dir = TestEnv::newDir("report-linked-save");
    ASSERT_TRUE(QDir(dir).mkpath("S") && QDir(dir).mkpath("T/inner"));
    // The link's target is relative to S, so S/link leads to T/inner and S/link/.. to T.
    // Shortening the text alone would give S instead.
    ASSERT_TRUE(QFile::link("../T/inner", dir + "/S/link"));
    // The expected path is made canonical as well, since the test folder may itself be reached
    // through a link.
    EXPECT_EQ(MediaInfoReport::reportPath("/in", "/in/sub/a.mp4", dir + "/S/link/.."),
              QFileInfo(dir).canonicalFilePath() + "/T/sub/a.mp4.txt");
}

TEST(MediaInfoReportRules, ScanTakesFilesBeforeFoldersAndFollowsNoFolderLink)
{
    const QString root = TestEnv::newDir("scan");
    QDir(root).mkpath("b/deeper");
    QDir(root).mkpath("a");
    // Names are spread over three levels, and .hidden is there to be left out of the result.
    for (const char* file : {"z.txt", "B.mp4", "a/one.mp4", "b/deeper/two.mkv", ".hidden"})
        ASSERT_TRUE(TestEnv::writeFile(root + "/" + file, "x"));
    // This link points back to the root, so following it would scan the same folders again and
    // again. The link to a file, made next, is taken like a file.
    ASSERT_TRUE(QFile::link(root, root + "/b/loop"));
    ASSERT_TRUE(QFile::link(root + "/z.txt", root + "/y-link.txt"));

    // The entry already in the list must stay in front: the scan appends and does not clear.
    QStringList files = {"kept"};
    ASSERT_TRUE(MediaInfoReport::scanFolder(files, root));
    EXPECT_EQ(files, QStringList({"kept", root + "/B.mp4", root + "/y-link.txt", root + "/z.txt",
                                  root + "/a/one.mp4", root + "/b/deeper/two.mkv"}));
    EXPECT_FALSE(MediaInfoReport::scanFolder(files, root + "/none"));
    EXPECT_EQ(files.size(), 6) << "a missing folder leaves the list alone";
}

TEST(MissingFilesDialog, TableKeepsOneRowPerNameWithAReasonAndExportsThem)
{
    ListTestSupport::useTreeResources();
    ffMissingFilesdlg dialog;
    Ui::ffMissingFilesdlg* ui = dialog.form();
    EXPECT_EQ(dialog.windowTitle(), "MissingFiles");
    dialog.setLabel("Failed: 2");
    // Three names but two reasons: extra.mp4 has no reason and so gets no row.
    dialog.createTable({"a\tb.mp4", "c.mp4", "extra.mp4"}, {"No File.", "line\nbreak"});
    ASSERT_EQ(ui->tblFailedFiles->rowCount(), 2) << "the shorter list decides";
    EXPECT_EQ(ui->tblFailedFiles->columnCount(), 2);
    EXPECT_EQ(ui->tblFailedFiles->item(1, 0)->text(), "c.mp4");
    EXPECT_EQ(ui->tblFailedFiles->item(1, 1)->toolTip(), "line\nbreak");
    EXPECT_EQ(ui->tblFailedFiles->horizontalHeaderItem(1)->text(), "Reason");

    // A language change makes a form set its texts anew, which could overwrite a label filled in
    // at run time.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&dialog, &change);
    EXPECT_EQ(ui->lblInfo->text(), "Failed: 2") << "the count line survives a language change";

    const QString dir = TestEnv::newDir("missing-export");
    EXPECT_TRUE(dialog.exportTo(dir + "/list.txt"));
    // One line per row, name and reason parted by a tab. Tabs and line breaks inside a cell become
    // blanks, so each row stays on its line.
    EXPECT_EQ(TestEnv::readFile(dir + "/list.txt"), QByteArray("a b.mp4\tNo File.\nc.mp4\tline break\n"));
    EXPECT_TRUE(dialog.exportTo(dir + "/list.txt")) << "a second export replaces the first";
    EXPECT_EQ(TestEnv::readFile(dir + "/list.txt").count('\n'), 2);
    // plain is a file, so no path below it can be opened for writing and the export has to report
    // failure.
    ASSERT_TRUE(TestEnv::writeFile(dir + "/plain", "x"));
    EXPECT_FALSE(dialog.exportTo(dir + "/plain/list.txt"));

    // Pairs of row number and header width, which fit 10 per digit plus 8: 0 and 9 have one digit
    // and give 18, 10 gives 28, 100 gives 38.
    for (const QPair<int, int>& c :
         {qMakePair(0, 18), qMakePair(9, 18), qMakePair(10, 28), qMakePair(100, 38)}) {
        dialog.setVerticalHeaderWidth(c.first);
        EXPECT_EQ(ui->tblFailedFiles->verticalHeader()->minimumWidth(), c.second) << c.first;
    }
}

namespace {

// Texts from both noteBox and noteAddFailures, so one check for an empty list covers message boxes
// and failed adds alike.
QStringList g_boxes;

void noteBox(uxMessageBox* box)
{
    g_boxes << box->labelInfo();
    // The close is queued, so it happens from the event loop and not inside the hook call.
    QMetaObject::invokeMethod(
        box, [box] { box->done(QDialogButtonBox::Ok); }, Qt::QueuedConnection);
}

void noteAddFailures(FfAddFileResultDlg* dialog)
{
    g_boxes << dialog->form()->lblInfo->text();
    QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
}

class Diagnostics : public testing::Test
{
protected:
    // Members are built in the order they are declared: catalogue first, then profile, whose
    // initializer fills the catalogue and keeps the index returned, then form.
    Diagnostics() : profile(ListTestSupport::loadCatalogue(&catalogue)), form(nullptr)
    {
        ListTestSupport::setProductParameters({{"enableVideoInput", "1"}});
        uxFileUtils::setChooserHook(answerChooser);
        uxMessageBox::setRunHook(noteBox);
        FfAddFileResultDlg::setRunHook(noteAddFailures);
        // These lists are globals and would otherwise still hold what an earlier test left.
        g_answers.clear();
        g_questions.clear();
        g_boxes.clear();
        form.ffVideoModel()->setProfileModel(&catalogue);
        form.show();
    }
    // The hooks are static and outlast the fixture. The last two are set by a single test but
    // reset here, so they go away even when a failed ASSERT ends that test early.
    ~Diagnostics() override
    {
        uxFileUtils::setChooserHook(nullptr);
        uxMessageBox::setRunHook(nullptr);
        FfAddFileResultDlg::setRunHook(nullptr);
        ffMissingFilesdlg::setRunHook(nullptr);
        FfConvertFileOverwriteDlg::setRunHook(nullptr);
    }

    // Runs an add-files command with the clips chosen; false when the add
    // did not end.
    bool runAdd(void (FfVideoForm::*command)(), const QStringList& clips)
    {
        // answerChooser hands out one entry per question, so several clips here would answer
        // several questions, not one.
        g_answers = clips;
        // Connected before the command starts. The wait then runs the event loop until addFinished
        // comes, for at most two minutes.
        QSignalSpy ended(form.ffVideoModel(), &FfVideoModel::addFinished);
        (form.*command)();
        return ended.wait(120000);
    }

    // The catalogue loads before the form asks for the resources.
    FfProfileModel catalogue;
    QModelIndex profile;
    FfVideoForm form;
};

// What lookAtMissing read from the dialog. Names and reasons are appended, so a test assigns a
// fresh value before each command.
struct MissingSeen
{
    QString label;
    QStringList names;
    QStringList reasons;
    int runs = 0;
};
MissingSeen g_missing;

void lookAtMissing(ffMissingFilesdlg* dialog)
{
    // Counts the dialogs shown, which tells a dialog with an empty table from no dialog at all.
    ++g_missing.runs;
    g_missing.label = dialog->form()->lblInfo->text();
    QTableWidget* table = dialog->form()->tblFailedFiles;
    for (int row = 0; row < table->rowCount(); ++row) {
        g_missing.names << table->item(row, 0)->text();
        g_missing.reasons << table->item(row, 1)->text();
    }
    // The table is read first; the queued accept then closes the dialog from the event loop.
    QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
}

int g_overwriteQuestions = 0;

} // namespace

TEST_F(Diagnostics, TheMediaReportCoversTheFolderAndSaysWhatItCouldNotWrite)
{
    const QString source = TestEnv::newDir("report-source");
    QDir(source).mkpath("sub");
    MediaFixtures::Clip clip;
    clip.seconds = 1;
    ASSERT_TRUE(MediaFixtures::makeClip(source + "/with audio.mp4", clip));
    clip.audio = false;
    ASSERT_TRUE(MediaFixtures::makeClip(source + "/sub/silent.mkv", clip));
    ASSERT_TRUE(TestEnv::writeFile(source + "/readme", "plain words"));
    // A folder link back to the source, placed inside the tree, must not make the command go round
    // in circles.
    ASSERT_TRUE(QFile::link(source, source + "/sub/loop"));

    const QString save = TestEnv::newDir("report-save");
    // The command makes no folders, so the report for sub/silent.mkv can be written here just
    // because sub exists already.
    QDir(save).mkpath("sub");
    {
        BoxWatch box;
        g_answers = QStringList{source, save};
        form.onAccelLoadFilesWithMediaInfoOut();
        EXPECT_EQ(g_questions, QStringList({"Select Video Folder", "Select Save Path"}));
        // readme cannot be probed and gets no report, yet it is not counted as a failure: the
        // informative text stays empty.
        EXPECT_EQ(box.texts, QStringList({"OK!|"})) << "every report written";
    }
    const QStringList withAudio = lines(TestEnv::readFile(save + "/with audio.mp4.txt"));
    ASSERT_EQ(withAudio.size(), 24);
    EXPECT_EQ(withAudio.at(1), "Count of video streams\t:\t1");
    EXPECT_EQ(withAudio.at(6), QString("File size\t:\t%1").arg(QFileInfo(source + "/with audio.mp4").size()));
    EXPECT_EQ(withAudio.at(10), "Width\t:\t320");
    // Index 17 is the heading "Audio", so the codec is at 18.
    EXPECT_EQ(withAudio.at(18), "Codec\t:\taac");
    const QStringList silent = lines(TestEnv::readFile(save + "/sub/silent.mkv.txt"));
    ASSERT_EQ(silent.size(), 17);
    EXPECT_EQ(silent.at(2), "Count of audio streams\t:\t0");
    EXPECT_FALSE(QFile::exists(save + "/readme.txt")) << "what cannot be probed gets no report";
    EXPECT_EQ(QDir(save).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"sub", "with audio.mp4.txt"}));

    // No sub-folder under the save folder: the command makes none and says so.
    const QString flat = TestEnv::newDir("report-flat");
    {
        BoxWatch box;
        g_answers = QStringList{source, flat};
        form.onAccelLoadFilesWithMediaInfoOut();
        ASSERT_EQ(box.texts.size(), 1);
        // The 1 is the report for sub/silent.mkv, which has no folder to go to; the report for the
        // file at the top is written all the same.
        EXPECT_TRUE(box.texts.first().startsWith("OK!|1 ")) << box.texts.first().toStdString();
    }
    EXPECT_EQ(QDir(flat).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList({"with audio.mp4.txt"}));
}

TEST_F(Diagnostics, CancellingAFolderQuestionEndsTheReport)
{
    const QString source = TestEnv::newDir("report-cancel");
    MediaFixtures::Clip clip;
    clip.seconds = 1;
    ASSERT_TRUE(MediaFixtures::makeClip(source + "/clip.mp4", clip));
    struct Case
    {
        QStringList answers;
        int questions;
    };
    // Both forms of cancel are tried at each question: no answer at all and an empty path. A
    // cancel at the first question must stop the second from being asked.
    const Case cases[] = {{{}, 1}, {{""}, 1}, {{source}, 2}, {{source, ""}, 2}};
    for (const Case& c : cases) {
        BoxWatch box;
        g_questions.clear();
        g_answers = c.answers;
        form.onAccelLoadFilesWithMediaInfoOut();
        EXPECT_EQ(g_questions.size(), c.questions) << c.answers.join(",").toStdString();
        EXPECT_TRUE(box.texts.isEmpty()) << "no closing box after a cancel";
    }
    EXPECT_FALSE(QFile::exists(source + "/clip.mp4.txt"));
    // With an empty save folder taken as a path, the report would land at the file system root.
    EXPECT_FALSE(QFile::exists("/clip.mp4.txt"));
}

TEST_F(Diagnostics, TheH264CommandSwitchesOnlyTheOutputsItAdds)
{
    const FfProfileAllGroup* all = catalogue.groupAll();
    ASSERT_NE(all, nullptr);
    // Counts the profiles that list libx264 among their codecs; the command should add the file
    // once for each of them.
    int offering = 0;
    QMap<int, QString> codecsBefore;
    for (int i = 0; i < all->itemCount(); ++i) {
        codecsBefore[all->item(i)->profileID()] = all->item(i)->video_codec_name;
        if (all->item(i)->video_codecs.contains("libx264"))
            ++offering;
    }
    // A profile set to another codec is needed, since one already on libx264 would not show a
    // switch.
    ASSERT_EQ(codecsBefore.value(202), "mpeg4") << "the catalogue has an MPEG-4 profile that offers H.264";

    ASSERT_TRUE(runAdd(&FfVideoForm::onAccelLoadFilesWithH264Profiles, ListTestSupport::clips().mid(0, 1)));
    EXPECT_TRUE(g_boxes.isEmpty()) << g_boxes.join(" | ").toStdString();
    ASSERT_EQ(form.totalItemCount(), offering) << "the file once per profile that offers H.264";
    FfVideoModelItemContainer* root = form.ffVideoModel()->rootItem();
    bool sawMpeg4Profile = false;
    for (int row = 0; row < offering; ++row) {
        auto* entry = qobject_cast<FfMediaItem*>(root->item(row));
        ASSERT_NE(entry, nullptr);
        FfMediaOutputItem* output = entry->outputItem(0);
        const FfProfileItem* used = form.ffVideoModel()->profileByModelIndex(output->profileIndex());
        ASSERT_NE(used, nullptr);
        // Notes that profile 202 was among those used; without it the codec check below could pass
        // with no output switched.
        sawMpeg4Profile |= used->profileID() == 202;
        EXPECT_EQ(RecordText::read(output->output(0, false)->vcodec), "libx264") << used->profileID();
        // The expected name is built with libx264, not with the profile's own codec, so a name
        // made before the switch would fail for profile 202.
        EXPECT_EQ(output->outputName(), OutputNaming::sanitize(OutputNaming::withProfileName(
                                            "alpha", used->name(), "libx264", used->audio_codec_name)))
            << "the name tells the codec the output gets";
    }
    EXPECT_TRUE(sawMpeg4Profile);
    // Outputs carry the switched codec themselves. If the command changed the profiles instead,
    // later adds would get H.264 too.
    for (int i = 0; i < all->itemCount(); ++i)
        EXPECT_EQ(all->item(i)->video_codec_name, codecsBefore.value(all->item(i)->profileID()))
            << "the catalogue keeps its codecs";

    // A later plain add is left as its profile says.
    const QModelIndex mpeg4 = catalogue.indexByGroupIDAndProfileID(all->groupID(), 202);
    ASSERT_TRUE(ListTestSupport::addFiles(form.ffVideoModel(), ListTestSupport::clips().mid(1, 1), {mpeg4}));
    // Rows 0 to offering - 1 come from the command, so the plain add is at row offering.
    auto* plain = qobject_cast<FfMediaItem*>(root->item(offering));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(RecordText::read(plain->outputItem(0)->output(0, false)->vcodec), "mpeg4");

    // Cancelling the file question adds nothing and leaves nothing waiting.
    g_answers.clear();
    // With no answer queued, the chooser returns an empty list.
    form.onAccelLoadFilesWithH264Profiles();
    EXPECT_FALSE(form.ffVideoModel()->isAddPending());
}

TEST_F(Diagnostics, TheProfilesCommandAddsEachFileOncePerProfile)
{
    ASSERT_TRUE(runAdd(&FfVideoForm::onAccelLoadFilesWithProfiles, ListTestSupport::clips().mid(0, 1)));
    EXPECT_TRUE(g_boxes.isEmpty()) << g_boxes.join(" | ").toStdString();
    const FfProfileAllGroup* all = catalogue.groupAll();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(form.totalItemCount(), all->itemCount());
    for (int row = 0; row < all->itemCount(); ++row) {
        auto* entry = qobject_cast<FfMediaItem*>(form.ffVideoModel()->rootItem()->item(row));
        ASSERT_NE(entry, nullptr);
        FfMediaOutputItem* output = entry->outputItem(0);
        const FfProfileItem* used = form.ffVideoModel()->profileByModelIndex(output->profileIndex());
        ASSERT_NE(used, nullptr);
        // Rows follow the order of the group that holds all profiles, so row and profile index
        // match.
        EXPECT_EQ(used->profileID(), all->item(row)->profileID());
        // Here the output keeps the codec its profile names, in contrast to the H.264 command.
        EXPECT_EQ(RecordText::read(output->output(0, false)->vcodec), used->video_codec_name.toLatin1());
    }
}

TEST_F(Diagnostics, TheMissingOutputsCheckListsWhatIsNotThereAndChangesNothing)
{
    ASSERT_TRUE(
        ListTestSupport::addFiles(form.ffVideoModel(), ListTestSupport::clips().mid(0, 2), {profile}));
    FfVideoModelItemContainer* root = form.ffVideoModel()->rootItem();
    auto* first = qobject_cast<FfMediaItem*>(root->item(0));
    auto* second = qobject_cast<FfMediaItem*>(root->item(1));
    ASSERT_TRUE(first && second);
    // Name plus extension is the file name that the check looks for in the chosen folder.
    const QString firstName = first->outputItem(0)->outputName() + first->outputItem(0)->formatExt();
    const QString secondName = second->outputItem(0)->outputName() + second->outputItem(0)->formatExt();

    // The first entry's output is in the folder, as a run would have left it.
    const QString folder = TestEnv::newDir("missing-check");
    // Any file under the expected name will do, so the clip itself is copied and no conversion is
    // needed.
    ASSERT_TRUE(QFile::copy(ListTestSupport::clips().first(), folder + "/" + firstName));

    g_missing = MissingSeen();
    g_overwriteQuestions = 0;
    ffMissingFilesdlg::setRunHook(lookAtMissing);
    // Closes the overwrite dialog should it come, so a wrong question shows up as a count above 0
    // and not as a hang.
    FfConvertFileOverwriteDlg::setRunHook([](FfConvertFileOverwriteDlg* dialog) {
        ++g_overwriteQuestions;
        QMetaObject::invokeMethod(
            dialog, [dialog] { dialog->done(0); }, Qt::QueuedConnection);
    });
    g_answers = QStringList{folder};
    form.onCheckMissingFiles();
    EXPECT_EQ(g_questions, QStringList({"Select Output Folder"}));
    ASSERT_EQ(g_missing.runs, 1);
    EXPECT_EQ(g_missing.label, "Failed: 1");
    EXPECT_EQ(g_missing.names, QStringList({secondName}));
    EXPECT_EQ(g_missing.reasons, QStringList({"No File."}));
    // A file that exists is the good case for this command, although for a conversion it would be
    // a clash to ask about or to avoid by renaming.
    EXPECT_EQ(g_overwriteQuestions, 0) << "no overwrite question";
    EXPECT_EQ(first->outputItem(0)->outputName() + first->outputItem(0)->formatExt(), firstName)
        << "the output found is not renamed";

    // Nothing ticked: the dialog still comes, with the count 0.
    first->setCheckState(Qt::Unchecked);
    // The second output is still not in the folder, but entries that are not ticked are left out,
    // so the count falls from 1 to 0.
    second->setCheckState(Qt::Unchecked);
    g_missing = MissingSeen();
    g_answers = QStringList{folder};
    form.onCheckMissingFiles();
    ASSERT_EQ(g_missing.runs, 1);
    EXPECT_EQ(g_missing.label, "Failed: 0");
    EXPECT_TRUE(g_missing.names.isEmpty());

    // A cancelled folder question ends the command.
    g_missing = MissingSeen();
    g_answers.clear();
    form.onCheckMissingFiles();
    // No dialog at all, unlike the run before, which showed one with an empty table.
    EXPECT_EQ(g_missing.runs, 0);
}
