#include "BasicEditorSupport.h"
#include "FfVideoEditDlg.h"
#include "FfVideoEditor.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "ModelTestSupport.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "uxColorDialog.h"
#include "uxMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using BasicEditorSupport::answerNextDialog;
using BasicEditorSupport::child;

namespace {

const double kChanged = 0.005;

bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

// The share of pixels that two pictures show plainly differently (a
// channel apart by more than 48), 0 to 1; compression noise stays below it.
double difference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int changed = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > 48 || std::abs(qGreen(p) - qGreen(q)) > 48 ||
                std::abs(qBlue(p) - qBlue(q)) > 48)
                ++changed;
        }
    }
    return double(changed) / (x.width() * x.height());
}

} // namespace

class BasicEditorPreviewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dir = TestEnv::newDir("basic-editor-preview");
        ASSERT_TRUE(BasicEditorSupport::makeHalvesClip(dir + "/halves.mp4", 4));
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

    // Steps one frame and waits for a rendered frame that differs from
    // before; the difference found.
    double stepAndCompare(const QImage& before, int waitMs = 15000)
    {
        QFFPreviewWrapper* bridge = dialog->editor()->previewBridge();
        if (!bridge)
            return 0;
        double found = 0;
        bridge->SeekNext();
        waitFor(
            [&] {
                found = difference(renderFrame(), before);
                return found > kChanged;
            },
            waitMs);
        return found;
    }

    QString dir;
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    std::unique_ptr<FfVideoEditDlg> dialog;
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
    ASSERT_TRUE(waitFor([&] { return !renderFrame().isNull(); }, 20000)) << "the preview starts by itself";
    ASSERT_TRUE(e->previewBridge()->Pause());

    const QImage start = renderFrame();
    ASSERT_LT(stepAndCompare(start, 3000), kChanged) << "a step alone changes nothing in a still picture";
    QImage last = renderFrame();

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
        EXPECT_GT(stepAndCompare(last), kChanged) << c.what;
        last = renderFrame();
    }
}
