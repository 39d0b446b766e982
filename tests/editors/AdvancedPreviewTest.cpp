/*
 * Drives the advanced editor panel with a real clip and checks the state its preview leaves in the
 * widgets. The clip is made once for the suite, while each test gets its own catalogue, model,
 * entry and panel, with the entry already loaded when the test body starts. Playback runs on
 * events, so the tests give a command and then poll the form or the viewers through waitUntil
 * instead of reading the result at once.
 */
#include "AdvancedEditorSupport.h"
#include "FfVideoEditorEx.h"
#include "FfVideoItem.h"
#include "MediaFixtures.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "ui_FfVideoEditorEx.h"
#include "uxVideoOperationViewer.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class AdvancedPreviewTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("advanced-preview");
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/clip.mp4"));
    }

    void SetUp() override
    {
        TestCatalogue::Spec mp4;
        mp4.width = 320;
        mp4.height = 240;
        profile = catalogue.add(mp4);
        model.setShownColumns(TestVideoModel::allColumns);
        entry = probedEntry(&model, s_dir + "/clip.mp4", profile);
        ASSERT_TRUE(model.appendItems({entry}));
        panel.resize(480, 520);
        panel.show();
        // Handles the events queued by the resize and show before the entry is loaded.
        QCoreApplication::processEvents();
        ASSERT_TRUE(panel.init(entry));
    }

    // Ends a preview that the test may have left running, before the members are destroyed.
    void TearDown() override { panel.uninit(); }

    // isVisible() is true only while every parent is shown too, so this relies on the panel.show()
    // in SetUp.
    bool playing() { return panel.form()->btnPause->isVisible(); }

    static QString s_dir;
    // The order of these members matters: the model is built on the catalogue, and the panel,
    // declared last, is destroyed first, while both still exist.
    TestCatalogue catalogue;
    QModelIndex profile;
    TestVideoModel model{&catalogue};
    FfVideoItem* entry = nullptr;
    FfVideoEditorEx panel;
};

QString AdvancedPreviewTest::s_dir;

TEST_F(AdvancedPreviewTest, PlaysBothPicturesAndStopsBackAtTheTrimStart)
{
    panel.startPreview();
    ASSERT_TRUE(waitUntil([&] { return playing(); }));
    EXPECT_TRUE(panel.form()->btnStepFrame->isEnabled());
    EXPECT_TRUE(panel.form()->playSeekingBar->isEnabled());
    ASSERT_TRUE(waitUntil([&] {
        return panel.form()->frmOutVideoViewer->picture() && panel.form()->frmOrgVideoViewer->picture();
    }));
    panel.pausePreview();
    EXPECT_TRUE(waitUntil([&] { return panel.form()->btnPlay->isVisible(); }));
    double shownAt = -1;
    // Connected before stopPreview, so a frame rendered during that call is not missed. The -1
    // means that no render was reported yet, which the wait below can tell from a real time of 0.
    QObject::connect(panel.preview(), &QFFPreviewWrapper::gotOutputRender, &panel,
                     [&shownAt](double t) { shownAt = t; });
    panel.stopPreview();
    EXPECT_FALSE(panel.form()->btnStop->isEnabled());
    EXPECT_FALSE(panel.form()->playSeekingBar->isEnabled());
    EXPECT_EQ(panel.form()->labelPlayPosition->text(), "00:00:00/00:00:02");
    // The viewers are not left blank: they hold the range's first frame.
    EXPECT_TRUE(waitUntil([&] { return shownAt >= 0 && shownAt < 0.1; })) << shownAt;
    EXPECT_NE(panel.form()->frmOutVideoViewer->picture(), nullptr);
    EXPECT_FALSE(playing());
}

TEST_F(AdvancedPreviewTest, APlayArrivingWhileTheBridgeIsTakenDownIsDropped)
{
    panel.startPreview();
    ASSERT_TRUE(waitUntil([&] { return playing(); }));
    // The stop inside uninit handles pending events; a Play queued before it
    // must not bring a bridge to life that uninit then deletes.
    bool arrived = false;
    // The zero timer cannot fire until events are next handled, which puts this Play inside
    // uninit. The arrived flag proves that the call was really made, so the null preview below
    // means a dropped Play and not one that never came.
    QTimer::singleShot(0, &panel, [&] {
        panel.startPreview();
        arrived = true;
    });
    panel.uninit();
    ASSERT_TRUE(waitUntil([&] { return arrived; }));
    EXPECT_EQ(panel.preview(), nullptr);
    EXPECT_TRUE(panel.form()->btnPlay->isVisible());
    EXPECT_FALSE(panel.form()->btnPause->isVisible());
    EXPECT_FALSE(panel.form()->btnStop->isEnabled());
    EXPECT_FALSE(panel.form()->btnStepFrame->isEnabled());

    // Play afterwards starts a fresh bridge.
    panel.startPreview();
    EXPECT_TRUE(waitUntil([&] { return playing(); }));
    EXPECT_NE(panel.preview(), nullptr);
}

} // namespace

namespace {

TEST_F(AdvancedPreviewTest, OutputWithoutFrameSizeScalesTheWatermarkFromTheSourceFrame)
{
    TestCatalogue::Spec unsized;
    unsized.width = 0;
    unsized.height = 0;
    unsized.id = 7;
    FfVideoItem* other = probedEntry(&model, s_dir + "/clip.mp4", catalogue.add(unsized));
    ASSERT_TRUE(model.appendItems({other}));
    ASSERT_EQ(other->output(0, false)->width, 0);
    // The panel goes straight from the entry of SetUp to this one, with no uninit in between.
    ASSERT_TRUE(panel.init(other));
    EXPECT_EQ(panel.watermarkFrame(), QSize(320, 240));
    panel.startPreview();
    ASSERT_TRUE(waitUntil([&] { return playing(); }));
    const double sx = panel.previewScaleX();
    const double sy = panel.previewScaleY();
    // Dividing by the output's zero width would give infinity or NaN. Infinity is greater than 0,
    // so the sign test alone would let it through.
    EXPECT_TRUE(std::isfinite(sx) && sx > 0.0) << sx;
    EXPECT_TRUE(std::isfinite(sy) && sy > 0.0) << sy;
    EXPECT_NEAR(sx, sy, 0.05) << "the source's own shape";
}

} // namespace
