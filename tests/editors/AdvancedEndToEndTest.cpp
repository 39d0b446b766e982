/*
 * Makes edits through the real Edit dialog and checks that the converted file shows what the live
 * preview showed. A picture test opens the dialog from a list command, plays and pauses the
 * preview, edits, steps a frame, applies and closes; then it converts the entry and compares the
 * frame at the same time with the live picture. The fixture carries the pictures, their time and
 * the viewer scale from the editing half to the comparing half, so runEditor has to come before
 * expectConvertedMatchesLive. The volume test has no picture to compare and measures the sound of
 * two conversions instead.
 */
#include "AdvancedEditorSupport.h"
#include "EngineStreams.h"
#include "FfProfileModel.h"
#include "FfVideoEditDialog.h"
#include "FfVideoEditorEx.h"
#include "FfVideoForm.h"
#include "FfVideoItem.h"
#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "MediaFixtures.h"
#include "QFFConverterWrapper.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "ui_FfVideoEditorEx.h"
#include "uxFileUtils.h"
#include "uxVideoOperationViewer.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Command = void (FfVideoForm::*)();
using EditorStep = std::function<void(FfVideoEditorEx*)>;

// The chooser hook is a plain function and cannot capture the fixture, so the path reaches it
// through this variable.
QString g_advancedPicture;

QStringList chooseAdvancedPicture(const QString&, const QString&, const QString&)
{
    return {g_advancedPicture};
}

// The mean absolute difference of two RGB pictures of one size over a rectangle.
double meanDifference(const QImage& a, const QImage& b, const QRect& area)
{
    // Both pictures get three bytes per pixel, which the column arithmetic below relies on. The
    // area must lie inside both, since rows and columns are not checked here.
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    long count = 0;
    for (int row = area.top(); row <= area.bottom(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        // Columns are counted in bytes, and right() is the last column inside the area, hence the
        // + 1: columns 2 to 5 cover bytes 6 to 17.
        for (int col = area.left() * 3; col < (area.right() + 1) * 3; ++col) {
            sum += std::abs(int(p[col]) - int(q[col]));
            ++count;
        }
    }
    // An empty area gives the largest possible difference, so a comparison that expects a match
    // fails instead of passing on nothing.
    return count ? sum / count : 255.0;
}

// The output's frame at a time, scaled to a size, as ffmpeg decodes it.
QImage frameAt(const QString& path, double seconds, const QSize& size)
{
    const QString png = path + QString("-%1.png").arg(seconds, 0, 'f', 3);
    // A picture left from an earlier call must not be returned when this run of ffmpeg fails; a
    // failure gives a null image.
    QFile::remove(png);
    if (!MediaFixtures::ffmpeg({"-ss", QString::number(seconds, 'f', 3), "-i", path, "-frames:v", "1", "-vf",
                                QString("scale=%1:%2").arg(size.width()).arg(size.height()), png}))
        return QImage();
    return QImage(png);
}

double meanVolume(const QString& path)
{
    QString log;
    // The filter reports its figures in the log, so the decoded sound itself goes to the null
    // output. Without a match the result is NAN, which the caller has to test for.
    TestEnv::run(VC_FFMPEG_PROGRAM, {"-hide_banner", "-i", path, "-af", "volumedetect", "-f", "null", "-"},
                 &log);
    const QRegularExpressionMatch m = QRegularExpression("mean_volume: (-?[0-9.]+) dB").match(log);
    return m.hasMatch() ? m.captured(1).toDouble() : NAN;
}

// The clip and the mark are made once for the suite, while a test gets its own list form and its
// own copy of the clip.
class AdvancedEndToEnd : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("advanced-end-to-end");
        MediaFixtures::Clip clip;
        clip.seconds = 8.0; // long enough that a slow run pauses well before the end
        clip.extra = QStringList{"-q:v", "2"};
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/clip.mp4", clip));
        QImage mark(64, 48, QImage::Format_RGB32);
        // A mark in one plain colour changes the picture over its whole box, so the mean
        // difference there is large.
        mark.fill(QColor(255, 0, 0));
        g_advancedPicture = s_dir + "/mark.png";
        ASSERT_TRUE(mark.save(g_advancedPicture));
    }

    void SetUp() override
    {
        profile = ListTestSupport::loadCatalogue(&catalogue);
        ListTestSupport::setProductParameters({{"enableVideoInput", "1"}, {"corvaneProduct", "1"}});
        // The test starts, pauses and steps the preview itself, whatever an
        // earlier test of the process left the dialog to do on opening.
        setAutoPreview(false);
        form = std::make_unique<FfVideoForm>();
        form->ffVideoModel()->setProfileModel(&catalogue);
        form->resize(700, 400);
        form->show();
        QApplication::processEvents();
        const QString copy = TestEnv::newDir("advanced-entry") + "/clip.mp4";
        ASSERT_TRUE(QFile::copy(s_dir + "/clip.mp4", copy));
        ASSERT_TRUE(ListTestSupport::addFiles(form->ffVideoModel(), {copy}, {profile}));
        entry = form->ffVideoModel()->itemByModelIndex(form->ffVideoModel()->index(0, 0));
        ASSERT_NE(entry, nullptr);
        form->ffVideoView()->setCurrentItem(form->ffVideoModel()->index(0, 0));
        // Choosing a file answers at once with the mark's path, so no file dialog holds up the
        // test.
        uxFileUtils::setChooserHook(chooseAdvancedPicture);
        // With no scripted answers, a question the editor asks gets Cancel instead of blocking.
        AdvancedAnswers::install({});
    }

    void TearDown() override
    {
        // The hooks belong to the whole process and would otherwise reach into later tests.
        uxFileUtils::setChooserHook(nullptr);
        AdvancedAnswers::uninstall();
        form.reset();
    }

    // Runs the command and, once its editor shows the entry, `inside` on it.
    bool runInEditor(Command command, const std::function<void(FfVideoEditDialog*)>& inside)
    {
        // The command returns once its modal dialog has closed, so the work inside must be queued
        // beforehand and must close the dialog itself. The result tells whether that work ran.
        bool ran = false;
        std::function<void()> drive = [&] {
            auto* dialog = qobject_cast<FfVideoEditDialog*>(QApplication::activeModalWidget());
            // The dialog may be up before its editor has loaded the entry, so this looks again
            // every 20 ms until both are there.
            if (!dialog || dialog->editor()->item() != entry) {
                QTimer::singleShot(20, drive);
                return;
            }
            inside(dialog);
            ran = true;
        };
        QTimer::singleShot(0, drive);
        (form.get()->*command)();
        return ran;
    }

    // The engine answers a snapshot only after every step and setting asked
    // before it; then the viewer shows the frame the bridge holds.
    static void settle(FfVideoEditorEx* editor)
    {
        QFFPreviewWrapper* bridge = editor->preview();
        ASSERT_TRUE(bridge);
        int answers = 0;
        const QMetaObject::Connection counted =
            QObject::connect(bridge, &QFFPreviewWrapper::gotOutputPicture, editor, [&answers] { ++answers; });
        EXPECT_TRUE(bridge->Snap());
        EXPECT_TRUE(waitUntil([&] { return answers > 0; })) << "the engine answers";
        // The counter is a local variable, so the connection has to end before this function
        // returns.
        QObject::disconnect(counted);
        // The bridge can hold a newer frame than the viewer has painted; a comparison is
        // meaningful once the two are equal.
        EXPECT_TRUE(waitUntil([&] {
            QImage held;
            const QImage* shown = editor->form()->frmOutVideoViewer->picture();
            return shown && bridge->retrieveOutputRender(held) && held == *shown;
        })) << "the viewer shows the last frame";
    }

    // Runs the command; inside the editor it opens, plays to about a second,
    // pauses, takes the live picture, makes the edit, steps one frame and
    // takes the live picture again; then applies and closes.
    void runEditor(Command command, const EditorStep& edit)
    {
        const bool ran = runInEditor(command, [&](FfVideoEditDialog* dialog) {
            FfVideoEditorEx* editor = dialog->editor();
            // Holds the time of the last rendered frame. It starts below zero so that a frame at 0
            // also counts as progress.
            double latest = -1;
            editor->startPreview();
            if (QFFPreviewWrapper* bridge = editor->preview())
                QObject::connect(bridge, &QFFPreviewWrapper::gotOutputRender, editor,
                                 [&latest](double t) { latest = t; });
            EXPECT_TRUE(waitUntil([&] { return latest >= 1.0; })) << "played to " << latest;
            editor->pausePreview();
            // The play button coming back is the sign that the pause has taken effect.
            EXPECT_TRUE(waitUntil([&] { return editor->form()->btnPlay->isVisible(); }));
            settle(editor);
            const QImage* shown = editor->form()->frmOutVideoViewer->picture();
            // A deep copy is needed, because the viewer replaces its picture with the next frame.
            before = shown ? shown->copy() : QImage();
            const double pausedAt = latest;
            edit(editor);
            // While paused, the step brings a new frame rendered with the edit, and its later time
            // proves that it is not the old one.
            editor->form()->btnStepFrame->click();
            EXPECT_TRUE(waitUntil([&] { return latest > pausedAt; }));
            settle(editor);
            shown = editor->form()->frmOutVideoViewer->picture();
            live = shown ? shown->copy() : QImage();
            liveAt = latest;
            // The factors are read here because the editor is gone once the dialog closes.
            scale = QSizeF(editor->previewScaleX(), editor->previewScaleY());
            EXPECT_TRUE(editor->isModified());
            // Apply has to clear the modified state before Close is pressed, so closing finds no
            // pending edit.
            dialog->findChild<QPushButton*>("btnApply")->click();
            EXPECT_FALSE(editor->isModified());
            dialog->findChild<QPushButton*>("btnClose")->click();
        });
        ASSERT_TRUE(ran);
        ASSERT_FALSE(before.isNull());
        ASSERT_FALSE(live.isNull());
        // meanDifference uses one set of coordinates for both pictures, so they must have the same
        // size.
        ASSERT_EQ(before.size(), live.size());
    }

    // Converts the entry as the run does and returns the output file.
    QString convert()
    {
        const QString path = TestEnv::newDir("advanced-output") + "/out.mp4";
        // The first call, without a buffer, returns how many inputs there are; the second fills
        // the array made to that size.
        const int count = entry->inputList(nullptr, 0);
        std::vector<CIInput> inputs(static_cast<size_t>(count));
        entry->inputList(inputs.data(), count);
        for (CIInput& in : inputs)
            EngineStreams::toStreamNumbers(in);
        COOutput out = *entry->output(0, false);
        // Zeroing the buffer and copying at most one byte less than its size keeps the path
        // terminated.
        std::memset(out.file, 0, sizeof out.file);
        std::strncpy(out.file, ("ufile:" + path).toUtf8().constData(), sizeof out.file - 1);
        QFFConverterWrapper converter;
        // Listening starts before the conversion does, so even a very quick stop is recorded.
        QSignalSpy stopped(&converter, &QFFConverterWrapper::convertStopped);
        QString log;
        QObject::connect(&converter, &QFFConverterWrapper::gotOutputLog,
                         [&log](const QString& text) { log += text; });
        EXPECT_TRUE(converter.Init(QString(VC_TREE_DIR) + "/Resources", false, QSize(), 1));
        EXPECT_TRUE(converter.AddTask(&out, &inputs[0]));
        EXPECT_TRUE(converter.Start());
        EXPECT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }, 120000));
        // The signal's first argument is true on failure, and a conversion that never reported a
        // stop counts as failed too.
        EXPECT_FALSE(stopped.isEmpty() ? true : stopped.first().at(0).toBool())
            << "the conversion failed: " << log.toStdString();
        return path;
    }

    // The live picture changed in the area, and the converted frame at the
    // same time, scaled to the viewer, matches it there.
    void expectConvertedMatchesLive(const QRect& area)
    {
        // The limits work together: the edit must move the live picture by more than 12 and the
        // converted frame must lie within 10 of it. An output that still looked like the unedited
        // picture would therefore not pass.
        const double changed = meanDifference(before, live, area);
        EXPECT_GT(changed, 12.0) << "the edit did not change the live picture";
        const QString output = convert();
        const QImage converted = frameAt(output, liveAt, live.size());
        ASSERT_FALSE(converted.isNull());
        const double apart = meanDifference(converted, live, area);
        EXPECT_LT(apart, 10.0) << "changed by " << changed;
    }

    // Leaves out the last column and row, where scaling to the viewer may differ: a picture of 320
    // by 240 is compared over 319 by 239.
    QRect whole() const { return QRect(QPoint(0, 0), live.size() - QSize(1, 1)); }

    static QString s_dir;
    FfProfileModel catalogue;
    QModelIndex profile;
    std::unique_ptr<FfVideoForm> form;
    FfVideoModelItem* entry = nullptr;
    QImage before;
    QImage live;
    double liveAt = 0;
    QSizeF scale;
};

QString AdvancedEndToEnd::s_dir;

TEST_F(AdvancedEndToEnd, RedCyanFullColourFromTheThreeDCommand)
{
    runEditor(&FfVideoForm::onAct3D, [](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        ui->chk3DEnable->setChecked(true);
        ui->radio3DAnaglyph->setChecked(true);
        // The scheme is looked up by its stored code rather than its position in the list, and the
        // same 12 is expected in out3D afterwards.
        ui->cmb3DAnaglyph->setCurrentIndex(ui->cmb3DAnaglyph->findData(12));
        ui->slider3DDepth->setValue(20);
    });
    EXPECT_EQ(entry->input()->out3D, 12);
    expectConvertedMatchesLive(whole());
}

TEST_F(AdvancedEndToEnd, CropToTheLeftHalfFromTheCropCommand)
{
    runEditor(&FfVideoForm::onActCrop, [](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        // Cleared first so that the width can be set by itself.
        ui->chkKeepAspectRatio->setChecked(false);
        ui->spinCropWidth->setValue(editor->workingInput().mediaInfo.width / 2);
    });
    // Read from the list entry, not the editor, so it also shows that Apply wrote the crop back.
    EXPECT_EQ(entry->input()->crop.width, entry->input()->mediaInfo.width / 2);
    expectConvertedMatchesLive(whole());
}

TEST_F(AdvancedEndToEnd, BrightnessFromTheEffectCommand)
{
    runEditor(&FfVideoForm::onActEffect,
              [](FfVideoEditorEx* editor) { editor->form()->sliderBrightness->setValue(60); });
    // The unary plus hands the check a copy of the value instead of a reference to the record's
    // field.
    EXPECT_EQ(+entry->input()->effect.brightness, 60.0);
    expectConvertedMatchesLive(whole());
}

TEST_F(AdvancedEndToEnd, PictureWatermarkFromTheWatermarkCommand)
{
    QRect box;
    runEditor(&FfVideoForm::onActWatermark, [&box](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        ui->chkWatermarkEnable->setChecked(true);
        ui->radioWatermarkPic->setChecked(true);
        // The click goes through the chooser hook, which supplies the mark's path.
        ui->btnWatermarkPicSel->click();
        ui->spinWatermarkLeft->setValue(16);
        ui->spinWatermarkTop->setValue(16);
        const CIInput& in = editor->workingInput();
        // Taken after the position is set, from the editor's working record, in the pixels of the
        // output frame.
        box = QRect(in.wmX, in.wmY, in.wmW, in.wmH);
    });
    ASSERT_TRUE(entry->ffWatermarkHelper()->enabled);
    ASSERT_GT(box.width(), 0);
    // Brings the box into viewer pixels: at a scale of 0.5 a left edge of 16 becomes 8.
    const QRect shown(int(box.x() * scale.width()), int(box.y() * scale.height()),
                      int(box.width() * scale.width()), int(box.height() * scale.height()));
    // Two pixels are trimmed on every side, because scaling blends the mark's edge with the
    // picture and the box was cut to whole pixels.
    expectConvertedMatchesLive(shown.adjusted(2, 2, -2, -2));
}

TEST_F(AdvancedEndToEnd, DoubleVolumeFromTheAudioCommandRaisesTheMeanBySixDecibels)
{
    // The entry is converted once before the edit, so the two measurements differ by the volume
    // alone.
    const double original = meanVolume(convert());
    ASSERT_TRUE(runInEditor(&FfVideoForm::onActAudio, [](FfVideoEditDialog* dialog) {
        dialog->editor()->form()->spinOutputVolume->setValue(200);
        dialog->findChild<QPushButton*>("btnApply")->click();
        dialog->findChild<QPushButton*>("btnClose")->click();
    }));
    // 200 percent is twice the 256 that stands for the original volume.
    EXPECT_EQ(+entry->input()->effect.volume, 512);
    const double louder = meanVolume(convert());
    ASSERT_FALSE(std::isnan(original));
    // Doubling the amplitude adds 20 * log10(2), about 6.02 dB; the tolerance of 1 dB leaves room
    // for the audio coding.
    EXPECT_NEAR(louder - original, 6.0, 1.0) << original << " -> " << louder;
}

} // namespace
