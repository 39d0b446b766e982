#include "AdvancedEditorSupport.h"
#include "FfProfileModel.h"
#include "FfVideoEditDialog.h"
#include "FfVideoEditorEx.h"
#include "FfVideoForm.h"
#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ListTestSupport.h"
#include "MediaFixtures.h"
#include "PreviewPictures.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "ui_FfVideoEditorEx.h"
#include "uxVideoOperationViewer.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

namespace {

using PreviewPictures::meanLevel;
using PreviewPictures::showsAPicture;

// What the output viewer shows on the screen, where the picture is.
QImage shownOutput(FfVideoEditorEx* editor)
{
    uxVideoOperationViewer* viewer = editor->form()->frmOutVideoViewer;
    return viewer->grab(viewer->videoRect()).toImage().convertToFormat(QImage::Format_RGB888);
}

class AdvancedLivePreview : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("advanced-live-preview");
        MediaFixtures::Clip clip;
        // Long enough to play on through every change of a test: a starved
        // machine keeps the engine's pace but delivers to the test late.
        clip.seconds = 60.0;
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/long.mp4", clip));
        clip.seconds = 2.0;
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/short.mp4", clip));
    }

    void SetUp() override
    {
        profile = ListTestSupport::loadCatalogue(&catalogue);
        ListTestSupport::setProductParameters(
            {{"enableVideoInput", "1"}, {"corvaneProduct", "1"}, {"isEditDialogAutoPreview", "1"}});
        form = std::make_unique<FfVideoForm>();
        form->ffVideoModel()->setProfileModel(&catalogue);
        form->resize(700, 400);
        form->show();
        QApplication::processEvents();
        AdvancedAnswers::install({QDialogButtonBox::No});
    }

    void TearDown() override
    {
        AdvancedAnswers::uninstall();
        form.reset();
    }

    // Lists the clip, opens the Edit dialog as the list's Edit command does
    // and runs `inside` once it plays on its own; then closes it.
    void runWhilePlaying(const QString& clip, const std::function<void(FfVideoEditorEx*)>& inside)
    {
        ASSERT_TRUE(ListTestSupport::addFiles(form->ffVideoModel(), {s_dir + "/" + clip}, {profile}));
        form->ffVideoView()->setCurrentItem(form->ffVideoModel()->index(0, 0));
        bool ran = false;
        std::function<void()> drive = [&] {
            auto* dialog = qobject_cast<FfVideoEditDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->editor()->preview()) {
                QTimer::singleShot(20, drive);
                return;
            }
            FfVideoEditorEx* editor = dialog->editor();
            frames = 0;
            QObject::connect(editor->preview(), &QFFPreviewWrapper::gotOutputRender, editor,
                             [this] { ++frames; });
            EXPECT_TRUE(waitUntil([&] { return frames > 5 && playing(editor); }))
                << "the dialog plays on its own";
            inside(editor);
            ran = true;
            QTest::mouseClick(dialog->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        };
        QTimer::singleShot(0, drive);
        form->onActEdit();
        EXPECT_TRUE(ran);
    }

    static bool playing(FfVideoEditorEx* editor) { return editor->form()->btnPause->isVisible(); }
    static bool paused(FfVideoEditorEx* editor)
    {
        return editor->preview() && editor->preview()->ffPreviewState() == QFFPreviewWrapper::Paused;
    }

    // The picture on screen once every frame on its way has been drawn: a
    // paused engine answers a snapshot after the frames it made before.
    static QImage settled(FfVideoEditorEx* editor)
    {
        QFFPreviewWrapper* bridge = editor->preview();
        if (!bridge) {
            ADD_FAILURE() << "the preview is gone";
            return QImage();
        }
        if (bridge->ffPreviewState() != QFFPreviewWrapper::Stopped) {
            bool answered = false;
            const QMetaObject::Connection answer = QObject::connect(
                bridge, &QFFPreviewWrapper::gotOutputPicture, editor, [&] { answered = true; });
            EXPECT_TRUE(bridge->Snap());
            EXPECT_TRUE(waitUntil([&] { return answered; })) << "the engine answers";
            QObject::disconnect(answer);
        }
        EXPECT_TRUE(waitUntil([&] {
            return PreviewPictures::holdsNewestFrame(editor->form()->frmOutVideoViewer, bridge);
        })) << "the newest frame reaches the output viewer";
        return shownOutput(editor);
    }

    static QString s_dir;
    FfProfileModel catalogue;
    QModelIndex profile;
    std::unique_ptr<FfVideoForm> form;
    int frames = 0;
};

QString AdvancedLivePreview::s_dir;

// Clicks the slider's groove at a fraction of its width; the slider jumps there.
void clickSlider(QSlider* slider, double fraction)
{
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                      QPoint(int(slider->width() * fraction), slider->height() / 2));
}

TEST_F(AdvancedLivePreview, APausedPictureIsDrawnAgainWithABrightnessStepAndAPageSwitchKeepsIt)
{
    runWhilePlaying("long.mp4", [&](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        QTest::mouseClick(ui->btnPause, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return paused(editor); }));
        const QImage before = settled(editor);
        ASSERT_TRUE(showsAPicture(before));

        QTest::mouseClick(ui->btnEffect, Qt::LeftButton);
        EXPECT_TRUE(paused(editor)) << "a page switch leaves the preview as it was";
        EXPECT_EQ(settled(editor), before) << "and its picture";

        clickSlider(ui->sliderBrightness, 0.9);
        ASSERT_GT(ui->spinBrightness->value(), 50);
        QImage after;
        EXPECT_TRUE(waitUntil([&] {
            after = shownOutput(editor);
            return after.size() == before.size() && meanLevel(after) > meanLevel(before) + 20;
        })) << "the frame on screen comes again, brighter: "
            << meanLevel(before) << " -> " << meanLevel(after);
        EXPECT_TRUE(showsAPicture(after));
        EXPECT_TRUE(paused(editor));
    });
}

TEST_F(AdvancedLivePreview, EveryPageSwitchWhilePlayingKeepsTheFramesComing)
{
    runWhilePlaying("long.mp4", [&](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        for (QToolButton* tab : {ui->btnCrop, ui->btnEffect, ui->btnWatermark, ui->btnAudio, ui->btn3D}) {
            const int before = frames;
            QTest::mouseClick(tab, Qt::LeftButton);
            EXPECT_TRUE(tab->isChecked());
            EXPECT_TRUE(waitUntil([&] { return frames > before + 3; })) << tab->text().toStdString();
            EXPECT_TRUE(playing(editor)) << tab->text().toStdString();
            EXPECT_TRUE(showsAPicture(shownOutput(editor))) << tab->text().toStdString();
        }
        // A change while playing shows in the frames that follow.
        QTest::mouseClick(ui->btnEffect, Qt::LeftButton);
        const double level = meanLevel(shownOutput(editor));
        const int before = frames;
        clickSlider(ui->sliderBrightness, 0.9);
        EXPECT_TRUE(waitUntil([&] { return meanLevel(shownOutput(editor)) > level + 20; }));
        // Counted in frames, not time: a loaded machine shows fewer a second.
        EXPECT_LE(frames - before, 25) << "the change shows within a second of the clip";
        EXPECT_TRUE(playing(editor));
    });
}

// The 3D page's changes reach the running preview live, as crop and effect
// changes do: playing goes on from where it was, with no new start.
TEST_F(AdvancedLivePreview, A3DChangeWhilePlayingKeepsPlayingFromThePositionItHad)
{
    runWhilePlaying("long.mp4", [&](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        QTest::mouseClick(ui->btn3D, Qt::LeftButton);
        ASSERT_TRUE(ui->page3D->isEnabled());
        int lowest = INT_MAX, highest = 0;
        double shown = 0, lowestShown = 0;
        // The connections end with this scope, before the locals they write:
        // closing the dialog afterwards still delivers progress.
        QObject scope;
        QObject::connect(editor->preview(), &QFFPreviewWrapper::progressChanged, &scope, [&](int position) {
            lowest = qMin(lowest, position);
            highest = qMax(highest, position);
        });
        QObject::connect(editor->preview(), &QFFPreviewWrapper::gotOutputRender, &scope, [&](double seconds) {
            shown = qMax(shown, seconds);
            lowestShown = qMin(lowestShown, seconds);
        });
        ASSERT_TRUE(waitUntil([&] { return highest >= 2; }, 60000)) << "the clip plays on to 2 s";
        const auto changes = {
            std::function<void()>([&] { ui->chk3DEnable->click(); }),
            std::function<void()>([&] { ui->radio3DSplitScreen->click(); }),
            std::function<void()>([&] { ui->radioTopBottom->click(); }),
            std::function<void()>([&] { clickSlider(ui->slider3DDepth, 0.8); }),
            std::function<void()>([&] { ui->chk3DSwitchLR->click(); }),
        };
        int step = 0;
        for (const std::function<void()>& change : changes) {
            ++step;
            const int at = highest;
            const double shownAt = shown;
            lowestShown = shownAt;
            lowest = INT_MAX;
            const int before = frames;
            change();
            // A few frames past the picture shown, not a whole second more:
            // the sanitizer build on a busy machine plays slower than the
            // clock, and the clip must last through every change.
            EXPECT_TRUE(waitUntil([&] { return shown > shownAt && frames > before + 3; }))
                << "change " << step << ": the preview goes on past " << shownAt;
            EXPECT_GE(lowest, at) << "change " << step << ": the preview went back to " << lowest;
            EXPECT_GE(lowestShown, shownAt)
                << "change " << step << ": the picture went back to " << lowestShown;
            EXPECT_TRUE(playing(editor)) << "change " << step << ", the preview at " << highest << " s";
            if (!playing(editor))
                break;
        }
        EXPECT_TRUE(editor->workingInput().flags & CI_FLAG_3D);
        EXPECT_EQ(editor->workingInput().out3D, 3);
        EXPECT_EQ(editor->workingInput().swap, 1);
    });
}

// A short clip plays to its end before the user has made a change: the
// viewers then hold the picture where Play starts, and a change shows on it;
// Step goes on from it, and Stop after a step comes back to it.
TEST_F(AdvancedLivePreview, AtTheEndTheViewersHoldTheStartPictureAndAChangeShowsOnIt)
{
    runWhilePlaying("short.mp4", [&](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        double shown = -1;
        const QMetaObject::Connection timing = QObject::connect(
            editor->preview(), &QFFPreviewWrapper::gotOutputRender, editor, [&](double s) { shown = s; });
        ASSERT_TRUE(waitUntil([&] { return !playing(editor); }, 60000)) << "the clip plays to its end";
        QTest::mouseClick(ui->btnEffect, Qt::LeftButton);
        // The start picture comes after the run's last frames.
        EXPECT_TRUE(waitUntil([&] { return editor->preview()->held() && shown >= 0 && shown < 0.5; }))
            << "the start picture is held: " << shown;
        const QImage before = settled(editor);
        EXPECT_TRUE(showsAPicture(before)) << "the output viewer shows a picture, not a blank";
        EXPECT_TRUE(ui->frmOrgVideoViewer->picture()) << "and so does the source viewer";
        EXPECT_EQ(ui->labelPlayPosition->text(), "00:00:00/00:00:02");

        clickSlider(ui->sliderBrightness, 0.9);
        EXPECT_TRUE(waitUntil([&] { return meanLevel(shownOutput(editor)) > meanLevel(before) + 20; }))
            << "the change shows without Play";

        // Step goes on from the held picture; Stop has nothing to end on it.
        EXPECT_TRUE(ui->btnStepFrame->isEnabled());
        EXPECT_FALSE(ui->btnStop->isEnabled());
        const double held = shown;
        EXPECT_GE(held, 0) << "the held picture came again with the change";
        QTest::mouseClick(ui->btnStepFrame, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return paused(editor) && shown > held; }))
            << "the next frame comes: " << held << " -> " << shown;
        QObject::disconnect(timing);
        // Stepped on, it is a paused run, which Stop ends.
        EXPECT_TRUE(ui->btnStepFrame->isEnabled());
        ASSERT_TRUE(ui->btnStop->isEnabled());
        QTest::mouseClick(ui->btnStop, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return editor->preview()->held() && !ui->btnStop->isEnabled(); }))
            << "Stop comes back to the held start picture";
        EXPECT_EQ(ui->labelPlayPosition->text(), "00:00:00/00:00:02");
        EXPECT_TRUE(ui->btnStepFrame->isEnabled());
        EXPECT_TRUE(waitUntil([&] { return showsAPicture(shownOutput(editor)); }));

        QTest::mouseClick(ui->btnPlay, Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return playing(editor); }));
        const int before2 = frames;
        EXPECT_TRUE(waitUntil([&] { return frames > before2 + 5; }));
    });
}

// After the end the held picture takes a seek, and Play goes on from there
// with a change made on it, rather than from the start set up anew; a 3D
// change while it plays then keeps it going from where it is.
TEST_F(AdvancedLivePreview, PlayFromTheHeldPictureGoesOnFromWhereTheUserSoughtTo)
{
    runWhilePlaying("short.mp4", [&](FfVideoEditorEx* editor) {
        Ui::FfVideoEditorEx* ui = editor->form();
        QTest::mouseClick(ui->btn3D, Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return !playing(editor); }, 60000)) << "the clip plays to its end";
        // First with the sought picture on screen as Play is clicked; then as
        // a quick user does, before the engine has taken the seek.
        for (const bool quick : {false, true}) {
            SCOPED_TRACE(quick ? "Play before the seek is taken" : "Play on the sought picture");
            ASSERT_TRUE(waitUntil([&] { return ui->playSeekingBar->isEnabled(); }))
                << "the held start picture can be sought on";
            if (!quick)
                ui->chk3DEnable->click();
            double held = -1, first = -1, last = -1;
            int early = 0;
            bool played = false;
            // A frame is the run's from Play on until the start picture is
            // held anew at its end, whatever the buttons show as it comes:
            // a starved test takes the run's last frames after its end.
            const QMetaObject::Connection timing = QObject::connect(
                editor->preview(), &QFFPreviewWrapper::gotOutputRender, editor, [&](double seconds) {
                    if (!played) {
                        held = seconds;
                        return;
                    }
                    if (editor->preview()->held())
                        return;
                    if (first < 0)
                        first = seconds;
                    last = qMax(last, seconds);
                    early += seconds < 0.9;
                });
            clickSlider(ui->playSeekingBar, 0.5);
            if (!quick) {
                EXPECT_TRUE(waitUntil([&] { return ui->labelPlayPosition->text() == "00:00:01/00:00:02"; }))
                    << "the clock follows the seek: " << ui->labelPlayPosition->text().toStdString();
                // Frames made before the seek may still be on their way.
                EXPECT_TRUE(waitUntil([&] { return held >= 0.9; })) << "the sought picture shows";
            }
            played = true;
            QTest::mouseClick(ui->btnPlay, Qt::LeftButton);
            EXPECT_TRUE(waitUntil([&] { return last >= 1.2; }))
                << "the picture moves on: " << first << " -> " << last;
            QObject::disconnect(timing);
            if (quick) {
                // The picture held before the seek may come once more; a Play
                // from the start shows every frame of the first second.
                EXPECT_LE(early, 1) << "Play went on from 1 s, not from the start";
            } else {
                EXPECT_GE(first, 0.9) << "Play went on from 1 s, not from the start";
            }
            EXPECT_TRUE(waitUntil([&] { return !playing(editor); }, 60000)) << "and plays to the end again";
        }
        EXPECT_TRUE(editor->workingInput().flags & CI_FLAG_3D);
    });
}

} // namespace
