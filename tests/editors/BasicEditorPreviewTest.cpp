#include "BasicEditorSupport.h"
#include "FfVideoEditDlg.h"
#include "FfVideoEditor.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "PreviewPictures.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "uxColorDialog.h"
#include "uxMessageBox.h"
#include "uxVideoOperationViewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

using BasicEditorSupport::answerNextDialog;
using BasicEditorSupport::child;
using PreviewPictures::difference;
using TestEnv::waitFor;

namespace {

const double kChanged = 0.005;

} // namespace

class BasicEditorPreviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = TestEnv::newDir("basic-editor-preview");
        // Long enough that a slow machine never plays it to its end while
        // the changes are made.
        ASSERT_TRUE(BasicEditorSupport::makeHalvesClip(dir + "/halves.mp4", 30));
        TestCatalogue::Spec mp4;
        mp4.width = 320;
        mp4.height = 240;
        profile = catalogue.add(mp4);
        model.setShownColumns(TestVideoModel::allColumns);
    }
    void TearDown() override
    {
        dialog.reset();
        model.rootItem()->removeAll(true);
    }

    QImage renderFrame() const
    {
        QImage frame;
        QFFPreviewWrapper* bridge = dialog->editor()->previewBridge();
        if (bridge)
            bridge->retrieveOutputRender(frame);
        return frame;
    }

    // The rendered frame once the engine has done all asked of it so far: it
    // answers a snapshot after every step and setting asked before.
    QImage settled()
    {
        const QPointer<QFFPreviewWrapper> bridge = dialog->editor()->previewBridge();
        if (!bridge) {
            ADD_FAILURE() << "the preview stopped";
            return QImage();
        }
        if (bridge != m_counted) {
            m_counted = bridge;
            QObject::connect(bridge, &QFFPreviewWrapper::gotOutputPicture, dialog.get(),
                             [this] { ++m_snapshots; });
        }
        const int before = m_snapshots;
        EXPECT_TRUE(bridge->Snap());
        EXPECT_TRUE(waitFor([&] { return m_snapshots > before; })) << "the engine answers";
        // A re-shown frame may still be stored after the answer, and the
        // bridge gives none while it is.
        QImage frame;
        EXPECT_TRUE(waitFor([&] { return bridge && bridge->retrieveOutputRender(frame); }));
        return frame;
    }

    // The rendered frame of one step forwards.
    QImage stepped()
    {
        QFFPreviewWrapper* bridge = dialog->editor()->previewBridge();
        EXPECT_TRUE(bridge && bridge->SeekNext()) << "the preview stopped";
        return settled();
    }

    QString dir;
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    std::unique_ptr<FfVideoEditDlg> dialog;
    QPointer<QFFPreviewWrapper> m_counted;
    int m_snapshots = 0;
};

TEST_F(BasicEditorPreviewTest, EveryChangeReachesTheOutputFrame)
{
    FfVideoItem* entry = probedEntry(&model, dir + "/halves.mp4", profile);
    ASSERT_TRUE(model.appendItems({entry}));
    dialog.reset(new FfVideoEditDlg);
    dialog->setPreviewVolume(false, 50);
    dialog->Init(model.index(0, 0), FfVideoEditDlg::TabEffect);
    dialog->show();
    FfVideoEditor* e = dialog->editor();
    ASSERT_TRUE(waitFor([&] { return !renderFrame().isNull(); })) << "the preview starts by itself";
    ASSERT_TRUE(e->previewBridge()->Pause());

    // Frames still on their way from before the pause come before the
    // snapshot's answer.
    const QImage start = settled();
    QImage last = stepped();
    ASSERT_LT(difference(last, start), kChanged) << "a step alone changes nothing in a still picture";

    struct Change
    {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"brightness", [&] { child<QSpinBox>(dialog.get(), "spxBrightness")->setValue(60); }},
        {"crop",
         [&] {
             child<QCheckBox>(dialog.get(), "chkKeepAspectRatio")->setChecked(false);
             child<QSpinBox>(dialog.get(), "spinCropWidth")->setValue(160);
         }},
        {"watermark box",
         [&] {
             child<QCheckBox>(dialog.get(), "chkWatermarkEnable")->setChecked(true);
             child<QRadioButton>(dialog.get(), "radioWatermarkText")->setChecked(true);
             child<QSpinBox>(dialog.get(), "spinWatermarkTransparent")->setValue(0);
             QTest::keyClicks(child<QLineEdit>(dialog.get(), "edtWatermarkText"), "MM");
         }},
        {"watermark place", [&] { child<QSpinBox>(dialog.get(), "spinWatermarkTop")->setValue(100); }},
        {"text colour",
         [&] {
             answerNextDialog<uxColorDialog>([](uxColorDialog* d) { d->setCurrentColor(Qt::black); });
             child<QToolButton>(dialog.get(), "btnWatermarkTextColor")->click();
         }},
    };
    for (const Change& c : changes) {
        c.apply();
        const QImage next = stepped();
        EXPECT_GT(difference(next, last), kChanged) << c.what;
        last = next;
    }
}

namespace {

using PreviewPictures::meanLevel;
using PreviewPictures::showsAPicture;

// The output viewer as drawn on the screen, where the picture is.
QImage shownBasicOutput(QWidget* dialog)
{
    auto* viewer = child<uxVideoOperationViewer>(dialog, "wdgOutVideo");
    return viewer->grab(viewer->videoRect()).toImage().convertToFormat(QImage::Format_RGB888);
}

} // namespace

// A short clip plays to its end before the user has made a change: the
// viewers then hold the first frame, and a change shows on it without Play;
// Step goes on from it, and Stop after a step comes back to it.
TEST_F(BasicEditorPreviewTest, AtTheEndTheViewersHoldTheFirstFrameAndAChangeShowsOnIt)
{
    ASSERT_TRUE(MediaFixtures::makeClip(dir + "/short.mp4"));
    FfVideoItem* entry = probedEntry(&model, dir + "/short.mp4", profile);
    ASSERT_TRUE(model.appendItems({entry}));
    dialog.reset(new FfVideoEditDlg);
    dialog->setPreviewVolume(false, 50);
    dialog->Init(model.index(0, 0), FfVideoEditDlg::TabEffect);
    dialog->show();
    auto* stop = child<QToolButton>(dialog.get(), "btnStop");
    ASSERT_TRUE(waitFor([&] { return stop->isEnabled(); })) << "the preview starts by itself";
    ASSERT_TRUE(waitFor([&] { return !stop->isEnabled(); }, 60000)) << "and plays to the end";

    QFFPreviewWrapper* bridge = nullptr;
    ASSERT_TRUE(waitFor(
        [&] {
            bridge = dialog->editor()->previewBridge();
            return bridge && bridge->held();
        },
        5000));
    // The viewer shows the held picture itself, not the run's last frame.
    auto* viewer = child<uxVideoOperationViewer>(dialog.get(), "wdgOutVideo");
    EXPECT_TRUE(waitFor([&] { return PreviewPictures::holdsNewestFrame(viewer, bridge); }))
        << "the held picture reaches the output viewer";
    const QImage before = shownBasicOutput(dialog.get());
    EXPECT_TRUE(showsAPicture(before)) << "the output viewer shows a picture, not a blank";
    // A held picture has no position for the set points to take.
    auto* setStart = child<QToolButton>(dialog.get(), "btnTrimStart");
    auto* setEnd = child<QToolButton>(dialog.get(), "btnTrimEnd");
    EXPECT_FALSE(setStart->isEnabled());
    EXPECT_FALSE(setEnd->isEnabled());
    double shown = -1;
    const QMetaObject::Connection timing = QObject::connect(bridge, &QFFPreviewWrapper::gotOutputRender,
                                                            dialog.get(), [&](double s) { shown = s; });
    auto* slider = child<QSlider>(dialog.get(), "sliderBrightness");
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                      QPoint(slider->width() * 9 / 10, slider->height() / 2));
    ASSERT_GT(slider->value(), 50);
    EXPECT_TRUE(waitFor([&] { return meanLevel(shownBasicOutput(dialog.get())) > meanLevel(before) + 20; }))
        << "the change shows without Play";

    // Step goes on from the held picture; Stop has nothing to end on it.
    auto* step = child<QToolButton>(dialog.get(), "btnStepFrame");
    EXPECT_TRUE(step->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    const double held = shown;
    EXPECT_GE(held, 0) << "the held picture came again with the change";
    QTest::mouseClick(step, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] {
        return bridge->ffPreviewState() == QFFPreviewWrapper::Paused && shown > held;
    })) << "the next frame comes: "
        << held << " -> " << shown;
    QObject::disconnect(timing);
    // Stepped on, it is a paused run, which Stop ends.
    EXPECT_TRUE(step->isEnabled());
    ASSERT_TRUE(stop->isEnabled());
    // The step stays within the first second, so no position change comes:
    // the set points follow the stepped picture all the same. The start may
    // be set there; an end at the section's start may not.
    int position = -1;
    bridge->GetProgress(&position);
    ASSERT_EQ(position, 0);
    EXPECT_TRUE(setStart->isEnabled()) << "set start after a step";
    EXPECT_FALSE(setEnd->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_TRUE(waitFor(
        [&] {
            QFFPreviewWrapper* now = dialog->editor()->previewBridge();
            return now && now->held() && !stop->isEnabled() && step->isEnabled() && !setStart->isEnabled();
        },
        5000))
        << "Stop comes back to the held first frame";
    EXPECT_FALSE(setEnd->isEnabled());
    EXPECT_TRUE(waitFor([&] { return showsAPicture(shownBasicOutput(dialog.get())); }));

    // Play section sets the section up anew, and plays it.
    child<QToolButton>(dialog.get(), "btnPlayTrim")->click();
    EXPECT_TRUE(waitFor([&] { return stop->isEnabled(); }));
}
