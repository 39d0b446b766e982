/*
 * Drives the advanced edit panel through its own widgets and checks the working record, the labels
 * and the two viewers after a change. An entry's stored record is loaded by init, edits go into
 * the panel's working copy, and updateItemData writes that copy back to the entry. Tests therefore
 * shape the profile and the record before loading, and call init again when they alter the entry
 * afterwards. Restore Defaults acts on the current page, so a test switches to the page it wants
 * before clicking it.
 */
#include "AdvancedEditorSupport.h"
#include "FfEditor3DPage.h"
#include "FfVideoEditorEx.h"
#include "FfVideoItem.h"
#include "FfWatermarkHelper.h"
#include "ui_FfVideoEditorEx.h"
#include "uxVideoOperationViewer.h"

#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps one panel for a whole test, so a second load meets the control state the first one left;
// some checks depend on that.
class AdvancedPanelTest : public testing::Test
{
protected:
    // The 640x480 spec is merely prepared here and not yet in the catalogue, which lets a test
    // give the output another size before its first load.
    void SetUp() override
    {
        spec.width = 640;
        spec.height = 480;
        model.setShownColumns(TestVideoModel::allColumns);
        panel.resize(480, 520);
        panel.show();
        QCoreApplication::processEvents();
    }

    // Detaches the panel from its entry while the model that holds the entry is still alive.
    void TearDown() override
    {
        panel.uninit();
        AdvancedAnswers::uninstall();
    }

    // Appends a new entry and points the panel at it; repeated calls add further entries to the
    // same model. The prepare hook is a plain function pointer, so a lambda passed to it can't
    // capture anything.
    FfVideoItem* load(const InfoSpec& info = InfoSpec(), void (*prepare)(CIInput&) = nullptr)
    {
        // The spec is registered once, on the first load. Changing it later in the same test has
        // no effect, as later entries reuse this profile.
        if (!profile.isValid())
            profile = catalogue.add(spec);
        FfVideoItem* entry = appendEntry(&model, "/m/clip.mp4", profile, info);
        // Must run before init, because the panel fills its controls from the record at that
        // point.
        if (prepare)
            prepare(*entry->input());
        EXPECT_TRUE(panel.init(entry));
        return entry;
    }

    Ui::FfVideoEditorEx* ui() { return panel.form(); }

    TestCatalogue catalogue;
    TestCatalogue::Spec spec;
    QModelIndex profile;
    TestVideoModel model{&catalogue};
    // Declared last so that it is destroyed first, before the model and the catalogue it works on.
    FfVideoEditorEx panel;
};

TEST_F(AdvancedPanelTest, LoadsStoredThreeDTypesIntoTheControls)
{
    load(InfoSpec(), [](CIInput& in) {
        in.flags |= CI_FLAG_3D;
        in.out3D = 3;
        in.depth = 9;
    });
    EXPECT_TRUE(ui()->chk3DEnable->isChecked());
    EXPECT_TRUE(ui()->radio3DSplitScreen->isChecked());
    EXPECT_TRUE(ui()->radioTopBottom->isChecked());
    // Type 3 is a split-screen layout and names no anaglyph, so the disabled list rests on type
    // 12, the same one a switch to anaglyph writes on a fresh record.
    EXPECT_EQ(ui()->cmb3DAnaglyph->currentData().toInt(), 12);
    EXPECT_EQ(ui()->spin3DDepth->value(), 9);
    EXPECT_FALSE(ui()->cmb3DAnaglyph->isEnabled());
    EXPECT_TRUE(ui()->radioTopBottom->isEnabled());
    // Top-bottom stacks two full pictures, so the 640x480 output is reported as twice as high: 480
    // * 2 = 960.
    EXPECT_EQ(ui()->labelOutResolution->text(), "Resolution: 640*960");

    load(InfoSpec(), [](CIInput& in) {
        in.flags |= CI_FLAG_3D;
        in.out3D = 17;
        in.depth = 4;
    });
    EXPECT_TRUE(ui()->radio3DAnaglyph->isChecked());
    EXPECT_EQ(ui()->cmb3DAnaglyph->currentText(), "Amber/blue anaglyph, monochrome");
    // An anaglyph type carries no layout. The top-bottom choice of the previous load gives way to
    // side-half, shown but disabled.
    EXPECT_TRUE(ui()->radio3DSideHalf->isChecked());
    EXPECT_FALSE(ui()->radio3DSideHalf->isEnabled());
    EXPECT_TRUE(ui()->cmb3DAnaglyph->isEnabled());

    // Type 7 has no control: mode and layout stay, depth and switch follow.
    load(InfoSpec(), [](CIInput& in) {
        in.flags |= CI_FLAG_3D;
        in.out3D = 7;
        in.depth = 30;
        in.swap = 1;
    });
    EXPECT_TRUE(ui()->chk3DEnable->isChecked());
    EXPECT_TRUE(ui()->radio3DAnaglyph->isChecked());
    // The 17 is left over from the load before, so this check depends on the order of the three
    // loads.
    EXPECT_EQ(ui()->cmb3DAnaglyph->currentData().toInt(), 17);
    EXPECT_EQ(ui()->spin3DDepth->value(), 30);
    EXPECT_TRUE(ui()->chk3DSwitchLR->isChecked());
}

TEST_F(AdvancedPanelTest, ThreeDControlsWriteTheWorkingRecordAtOnce)
{
    FfVideoItem* entry = load();
    QSignalSpy changed(&panel, &FfVideoEditorEx::editSettingChanged);
    // Enabling 3D on a record without it writes a usable start state: side-half (type 2) with
    // depth 5.
    ui()->chk3DEnable->setChecked(true);
    EXPECT_EQ(panel.workingInput().out3D, 2);
    EXPECT_EQ(panel.workingInput().depth, 5);
    EXPECT_TRUE(panel.workingInput().flags & CI_FLAG_3D);
    EXPECT_EQ(entry->input()->out3D, 0) << "the entry changes only on write-back";

    // Drops what enabling 3D emitted, so the count below covers the slider alone. Slider and spin
    // box update each other, yet one move must be announced once.
    changed.clear();
    ui()->slider3DDepth->setValue(12);
    EXPECT_EQ(ui()->spin3DDepth->value(), 12);
    EXPECT_EQ(panel.workingInput().depth, 12);
    EXPECT_EQ(changed.count(), 1);

    ui()->radio3DSide->setChecked(true);
    EXPECT_EQ(panel.workingInput().out3D, 1);
    EXPECT_TRUE(ui()->frmOutVideoViewer->is3DInput());
    ui()->radio3DAnaglyph->setChecked(true);
    EXPECT_EQ(panel.workingInput().out3D, 12);
    EXPECT_FALSE(ui()->frmOutVideoViewer->is3DInput());
    // The layout is disabled under anaglyph but stays checked, so the user's choice is not lost
    // with the mode change.
    EXPECT_FALSE(ui()->radio3DSide->isEnabled());
    EXPECT_TRUE(ui()->radio3DSide->isChecked());

    // Switching off clears type, depth and swap as well as the flag, so no stale 3D values stay in
    // the record.
    ui()->chk3DEnable->setChecked(false);
    EXPECT_EQ(panel.workingInput().out3D, 0);
    EXPECT_EQ(panel.workingInput().depth, 0);
    EXPECT_EQ(panel.workingInput().swap, 0);
    EXPECT_FALSE(panel.workingInput().flags & CI_FLAG_3D);
}

TEST_F(AdvancedPanelTest, CropLockKeepsTheSourceShape)
{
    load();
    panel.changeCurrentEditPage(AdvancedEditDialog::PageCrop);
    // The expected height rests on these defaults: the lock is on, and mode 0 takes the shape of
    // the source.
    ASSERT_TRUE(ui()->chkKeepAspectRatio->isChecked());
    ASSERT_EQ(ui()->cmbAspectRatioMode->currentData().toInt(), 0);
    ASSERT_EQ(panel.workingInput().crop.width, 640);
    QSignalSpy changed(&panel, &FfVideoEditorEx::editSettingChanged);
    // With a 640x480 source, 320 * 480 / 640 gives a height of 240. Although two fields change,
    // the edit is announced once.
    ui()->spinCropWidth->setValue(320);
    EXPECT_EQ(panel.workingInput().crop.width, 320);
    EXPECT_EQ(panel.workingInput().crop.height, 240);
    EXPECT_EQ(ui()->spinCropHeight->value(), 240);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(AdvancedPanelTest, CropRectangleStaysInsideTheFrame)
{
    InfoSpec wide;
    wide.width = 720;
    wide.height = 480;
    load(wide);
    // With the lock off, width and height move independently, and the ratio list has nothing to
    // act on.
    ui()->chkKeepAspectRatio->setChecked(false);
    EXPECT_FALSE(ui()->cmbAspectRatioMode->isEnabled());
    // The width has to shrink first: a rectangle as wide as the frame leaves no room to move its
    // left edge.
    ui()->spinCropWidth->setValue(400);
    ui()->spinCropLeft->setValue(100);
    ASSERT_EQ(panel.workingInput().crop.left, 100);
    // Too large a width is cut to the room that is left, 720 - 100 = 620, and the spin box shows
    // the cut value too.
    ui()->spinCropWidth->setValue(700);
    EXPECT_EQ(ui()->spinCropWidth->value(), 620);
    EXPECT_EQ(panel.workingInput().crop.width, 620);

    ui()->cmbZoomMode->setCurrentIndex(ui()->cmbZoomMode->findData(0));
    EXPECT_EQ(panel.workingInput().zoom, 0);
    ui()->cmbZoomMode->setCurrentIndex(ui()->cmbZoomMode->findText("Medium"));
    EXPECT_EQ(panel.workingInput().zoom, 5);

    panel.changeCurrentEditPage(AdvancedEditDialog::PageCrop);
    ui()->btnRestoreDefaults->click();
    EXPECT_EQ(panel.workingInput().crop.left, 0);
    EXPECT_EQ(panel.workingInput().crop.width, 720);
    EXPECT_EQ(panel.workingInput().crop.height, 480);
    EXPECT_EQ(panel.workingInput().zoom, 1);
    EXPECT_TRUE(ui()->chkKeepAspectRatio->isChecked());
    EXPECT_EQ(panel.cropOptions().aspectMode, 0);
}

TEST_F(AdvancedPanelTest, ArrowKeysOnTheViewersNudgeTheRectangles)
{
    load();
    // With the lock on, halving the width would halve the height as well and leave room below, and
    // the Down key would then move the rectangle.
    ui()->chkKeepAspectRatio->setChecked(false);
    ui()->spinCropWidth->setValue(320);
    QTest::keyClick(ui()->frmOrgVideoViewer, Qt::Key_Right);
    QTest::keyClick(ui()->frmOrgVideoViewer, Qt::Key_Down);
    EXPECT_EQ(panel.workingInput().crop.left, 1);
    EXPECT_EQ(panel.workingInput().crop.top, 0) << "the full-height rectangle has no room below";
    QTest::keyClick(ui()->frmOrgVideoViewer, Qt::Key_Left);
    EXPECT_EQ(panel.workingInput().crop.left, 0);
}

TEST_F(AdvancedPanelTest, EffectAndVolumeFollowTheirSpinBoxes)
{
    FfVideoItem* entry = load();
    QSignalSpy changed(&panel, &FfVideoEditorEx::editSettingChanged);
    ui()->sliderHue->setValue(-37);
    EXPECT_EQ(ui()->spinHue->value(), -37);
    // The unary plus hands the macro a copy of the value, so it binds no reference to the record's
    // field.
    EXPECT_EQ(+panel.workingInput().effect.hue, -37.0);
    EXPECT_EQ(changed.count(), 1);

    // The record counts 256 as 100 %: 1 % is 2.56 and rounds to 3, while 150 % is exactly 384.
    ui()->spinOutputVolume->setValue(1);
    EXPECT_EQ(+panel.workingInput().effect.volume, 3);
    ui()->spinOutputVolume->setValue(150);
    EXPECT_EQ(+panel.workingInput().effect.volume, 384);
    EXPECT_EQ(ui()->outputVolume->value(), 150);

    // The preview plays at its own volume; the record keeps the unscaled one.
    panel.setPreviewVolume(true, 40);
    // 40 % of 384 is 153.6, cut down to 153.
    EXPECT_EQ(panel.previewEffect().volume, 153);
    panel.setPreviewVolume(false, 40);
    EXPECT_EQ(panel.previewEffect().volume, 0);
    EXPECT_EQ(+panel.workingInput().effect.volume, 384);
    int volume = 0;
    // The return value tells whether the sound is on; the level of 40 survives muting.
    EXPECT_FALSE(panel.previewVolume(volume));
    EXPECT_EQ(volume, 40);

    // Written back and loaded again, 1 % stays 1 %.
    ui()->spinOutputVolume->setValue(1);
    ASSERT_TRUE(panel.updateItemData());
    EXPECT_EQ(+entry->input()->effect.volume, 3);
    // Loading turns 3 back into percent: 3 * 100 / 256 is about 1.17, shown as 1. A round trip
    // thus doesn't make the volume creep.
    panel.init(entry);
    EXPECT_EQ(ui()->spinOutputVolume->value(), 1);
}

TEST_F(AdvancedPanelTest, EffectResetFollowsTheSourceInterlaceHint)
{
    load(InfoSpec(), [](CIInput& in) { in.mediaInfo.interlaced = 1; });
    ui()->sliderBrightness->setValue(60);
    // Unticked first, so that the tick found after the reset must come from the reset, which
    // follows the interlace mark of the source.
    ui()->chkDeinterlacing->setChecked(false);
    panel.changeCurrentEditPage(AdvancedEditDialog::PageEffect);
    ui()->btnRestoreDefaults->click();
    EXPECT_EQ(+panel.workingInput().effect.brightness, 0.0);
    EXPECT_TRUE(ui()->chkDeinterlacing->isChecked());
    EXPECT_EQ(+panel.workingInput().effect.deinterlace, 1);
}

TEST_F(AdvancedPanelTest, WatermarkBoxIsRefusedPastTheFrame)
{
    spec.width = 1280;
    spec.height = 720;
    load();
    // The watermark is placed in the output's frame, here larger than the source picture.
    ASSERT_EQ(panel.watermarkFrame(), QSize(1280, 720));
    ui()->chkWatermarkEnable->setChecked(true);
    ui()->spinWatermarkLeft->setValue(1000);
    ASSERT_EQ(panel.workingInput().wmX, 1000);
    const int before = panel.workingInput().wmW;
    // 1000 + 300 passes the frame width of 1280. Unlike the crop width, the value is not cut to
    // fit but refused, and the old one returns; 280, which ends exactly on the edge, is accepted.
    ui()->spinWatermarkWidth->setValue(300);
    EXPECT_EQ(ui()->spinWatermarkWidth->value(), before);
    EXPECT_EQ(panel.workingInput().wmW, before);
    ui()->spinWatermarkWidth->setValue(280);
    EXPECT_EQ(panel.workingInput().wmW, 280);
    EXPECT_EQ(ui()->spinWatermarkTransparent->maximum(), 99);
}

TEST_F(AdvancedPanelTest, OutputWithoutFrameSizeEditsTheWatermarkInTheSourceFrame)
{
    // A profile with no frame size gives the output 0x0, and the panel falls back to the source's
    // 640x480.
    spec.width = 0;
    spec.height = 0;
    FfVideoItem* entry = load();
    ASSERT_EQ(entry->output(0, false)->width, 0);
    EXPECT_EQ(panel.watermarkFrame(), QSize(640, 480));
    EXPECT_EQ(ui()->spinWatermarkLeft->maximum(), 640);
    ui()->chkWatermarkEnable->setChecked(true);
    ui()->spinWatermarkLeft->setValue(64);
    ui()->spinWatermarkWidth->setValue(128);
    // Write-back also stores the box as fractions of the frame: 64 / 640 = 0.1 and 128 / 640 =
    // 0.2.
    ASSERT_TRUE(panel.updateItemData());
    EXPECT_DOUBLE_EQ(entry->ffWatermarkHelper()->xRatio, 0.1);
    EXPECT_DOUBLE_EQ(entry->ffWatermarkHelper()->widthRatio, 0.2);
}

TEST_F(AdvancedPanelTest, OutputViewerShowsTheOutputsDisplayShapeOnTheSourcesFrame)
{
    spec.width = 720;
    spec.height = 480;
    InfoSpec info;
    info.width = 720;
    info.height = 480;
    FfVideoItem* entry = load(info, [](CIInput& in) {
        in.mediaInfo.darNum = 4;
        in.mediaInfo.darDen = 3;
    });
    COOutput* out = entry->output(0, false);
    ASSERT_NE(out, nullptr);
    out->ratioW = 16;
    out->ratioH = 9;
    // The output's ratio was changed behind the panel's back, so it has to load the entry again.
    // Both viewers share the 720x480 frame and differ in display shape alone: 16:9 for the output,
    // 4:3 for the source.
    ASSERT_TRUE(panel.init(entry));
    ASSERT_EQ(panel.watermarkFrame(), QSize(720, 480));
    EXPECT_DOUBLE_EQ(ui()->frmOutVideoViewer->pixelFactor(),
                     uxVideoOperationViewer::calcPixelFactor(QSize(720, 480), 16, 9));
    EXPECT_DOUBLE_EQ(ui()->frmOrgVideoViewer->pixelFactor(),
                     uxVideoOperationViewer::calcPixelFactor(QSize(720, 480), 4, 3));
}

TEST_F(AdvancedPanelTest, WatermarkSwitchesEnableTheControlsOfItsMode)
{
    load();
    EXPECT_FALSE(ui()->edtWatermarkText->isEnabled());
    ui()->chkWatermarkEnable->setChecked(true);
    EXPECT_TRUE(ui()->edtWatermarkText->isEnabled());
    EXPECT_FALSE(ui()->btnWatermarkPicSel->isEnabled());
    EXPECT_TRUE(ui()->frmOutVideoViewer->showFocusZone());
    ui()->radioWatermarkPic->setChecked(true);
    EXPECT_TRUE(ui()->btnWatermarkPicSel->isEnabled());
    EXPECT_FALSE(panel.watermark().textMode);

    panel.changeCurrentEditPage(AdvancedEditDialog::PageWatermark);
    ui()->btnRestoreDefaults->click();
    EXPECT_TRUE(ui()->radioWatermarkText->isChecked());
    EXPECT_FALSE(ui()->chkWatermarkEnable->isChecked());
    EXPECT_EQ(panel.workingInput().wmTrans, 50);
    EXPECT_EQ(panel.workingInput().wmW, 0);
    EXPECT_EQ(panel.workingInput().wmFile, nullptr);
    EXPECT_FALSE(ui()->frmOutVideoViewer->showFocusZone());
    // Enabled again, the watermark must follow the text mode set by the reset and not the picture
    // mode chosen before it.
    ui()->chkWatermarkEnable->setChecked(true);
    EXPECT_FALSE(ui()->btnWatermarkPicSel->isEnabled());
}

TEST_F(AdvancedPanelTest, AudioOnlySourceOffersOnlyTheAudioPage)
{
    InfoSpec tone;
    tone.video = false;
    load(tone);
    EXPECT_FALSE(panel.isEditPageEnabled(AdvancedEditDialog::PageCrop));
    EXPECT_FALSE(panel.isEditPageEnabled(AdvancedEditDialog::PageWatermark));
    EXPECT_TRUE(panel.isEditPageEnabled(AdvancedEditDialog::PageAudio));
    // The panel moves to the audio page by itself, since the pages for the picture are disabled.
    EXPECT_EQ(panel.currentEditPage(), int(AdvancedEditDialog::PageAudio));
    EXPECT_TRUE(ui()->frmOrgVideoViewer->isShowStaticPicture());
    EXPECT_TRUE(ui()->frmOutVideoViewer->isShowStaticPicture());
    EXPECT_EQ(ui()->labelOrgResolution->text(), "Resolution: -");
    EXPECT_EQ(ui()->labelOrgChannels->text(), "Channels: 2");
    EXPECT_TRUE(ui()->btnPlay->isEnabled());
}

TEST_F(AdvancedPanelTest, AnEntryWithoutRecordsLeavesEveryPageDisabled)
{
    // A normal entry comes first, so the checks below also show that a failed init clears what an
    // earlier one had enabled.
    load();
    auto* container = new StandIn(&model, FfVideoModelItem::TypeContainer, "box");
    ASSERT_TRUE(model.appendItems({container}));
    EXPECT_FALSE(panel.init(container));
    // Relies on the page constants running without gaps from the 3D page to the audio page.
    for (int page = AdvancedEditDialog::Page3D; page <= AdvancedEditDialog::PageAudio; ++page)
        EXPECT_FALSE(panel.isEditPageEnabled(page)) << page;
    EXPECT_FALSE(ui()->btnRestoreDefaults->isEnabled());
    EXPECT_FALSE(ui()->btnPlay->isEnabled());
    EXPECT_FALSE(panel.isModified());
    EXPECT_FALSE(panel.updateItemData());
    EXPECT_EQ(ui()->labelOutResolution->text(), "Resolution: -");
}

} // namespace

namespace {

TEST_F(AdvancedPanelTest, TypedWatermarkTextIsRenderedAndTheBoxFitsIt)
{
    spec.width = 1280;
    spec.height = 720;
    load();
    ui()->chkWatermarkEnable->setChecked(true);
    QTest::keyClicks(ui()->edtWatermarkText, "Hi");
    const FfWatermarkHelper& helper = panel.watermark();
    EXPECT_EQ(helper.text, "Hi");
    // Measured with the watermark's own font, as the box and the rendered picture must both match
    // the text's size in pixels.
    const QRect bounds = QFontMetrics(helper.font).boundingRect("Hi");
    EXPECT_EQ(panel.workingInput().wmW, bounds.width());
    EXPECT_EQ(panel.workingInput().wmH, bounds.height());
    EXPECT_EQ(ui()->spinWatermarkWidth->value(), bounds.width());
    const QImage rendered(helper.textFile);
    EXPECT_EQ(rendered.size(), bounds.size());
    EXPECT_TRUE(rendered.hasAlphaChannel());
    ASSERT_NE(panel.workingInput().wmFile, nullptr);
    EXPECT_EQ(QString::fromUtf8(panel.workingInput().wmFile), helper.textFile);

    // A text wider than the room to the right gets exactly that room.
    ui()->spinWatermarkWidth->setValue(0);
    ui()->spinWatermarkLeft->setValue(1270);
    ASSERT_EQ(panel.workingInput().wmX, 1270);
    QTest::keyClicks(ui()->edtWatermarkText, " there");
    EXPECT_EQ(panel.workingInput().wmW, 10);

    // Return in the text field does nothing.
    const QString before = helper.text;
    QTest::keyClick(ui()->edtWatermarkText, Qt::Key_Return);
    EXPECT_EQ(helper.text, before);
}

} // namespace
