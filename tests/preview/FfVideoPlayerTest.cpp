/*
 * Drives the preview panel through its methods and its named child widgets, then reads the outcome
 * from button states, labels, signals, grabbed pictures and snapshot files. A typical test adds an
 * entry to the model, makes it current, starts the preview and waits for results while events are
 * processed. The panel and its separate control bar carry twin controls, so many checks look at
 * both. Two fixtures need a real X server: a test of the main fixture starts the program again
 * under Xvfb, and the child runs the one test of the fixture it is given.
 */
#include "FfVideoPlayer.h"
#include "FfVideoControlBar.h"
#include "FfVideoItem.h"
#include "FfVideoModelItemContainer.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "QFFPreviewWrapper.h"
#include "TestEnv.h"
#include "XServer.h"
#include "ui_FfVideoControlBar.h"
#include "uxMessageBox.h"
#include "uxPlaySeekingBar.h"
#include "uxSettings.h"
#include "uxSlider.h"
#include "uxSrcMgr.h"
#include "uxVideoFullScreenViewer.h"
#include "uxVideoViewer.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

// Set to 1 for the child process alone. The Xvfb fixtures skip their test when it is empty, so an
// ordinary run of the whole program does not try them on the wrong platform.
const char* const kXvfbChild = "VC_PREVIEW_PANEL_XVFB_CHILD";

// Texts of the message boxes raised during the current test, in order of appearance. SetUp clears
// the list, so an empty list means that nothing was reported.
QStringList g_boxes;

// Stands in for the user: it notes the text and presses Ok. The zero timer closes the box once an
// event loop runs again, not from inside the hook, and having the box as its context drops the
// call if the box is gone by then.
void recordBox(uxMessageBox* box)
{
    g_boxes << box->labelInfo();
    QTimer::singleShot(0, box, [box] { box->done(QDialogButtonBox::Ok); });
}

bool waitFor(const std::function<bool()>& done, int ms = TestEnv::kStateLimit)
{
    return TestEnv::waitFor(done, ms);
}

// Looks at every second pixel of every second row, about a quarter of the image, so the result is
// a lower bound. Converting to RGB32 first keeps differences in alpha from counting as colours. A
// null image gives 0.
int distinctColours(const QImage& image)
{
    QSet<QRgb> seen;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); y += 2)
        for (int x = 0; x < rgb.width(); x += 2)
            seen.insert(rgb.pixel(x, y));
    return seen.size();
}

// Parent and child run the same executable, so both arrive at the same path and the parent can
// look for the picture the child saved.
QString screenshotPath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + "/" + name + ".png";
}

// Gives each test its own model, snapshot folder and panel, while the media files are made once
// per suite. The derived fixtures inherit all of this, including the suite setup.
class FfVideoPlayerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = TestEnv::newDir("preview-panel");
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/clip.mp4"));
        // With video off and no video codec, the clip holds sound alone; the audio test relies on
        // that.
        MediaFixtures::Clip tone;
        tone.video = false;
        tone.vcodec.clear();
        ASSERT_TRUE(MediaFixtures::makeClip(s_dir + "/tone.m4a", tone));
    }

    void SetUp() override
    {
        TestCatalogue::Spec mp4;
        mp4.width = 320;
        mp4.height = 240;
        profile = catalogue.add(mp4);
        model.setShownColumns(TestVideoModel::allColumns);
        snapshots = TestEnv::newDir("preview-snapshots");
        // The settings object is shared by the whole process, so the folder set by one test would
        // carry over to the next. Setting it here each time undoes the unusable folder of the
        // failed-snapshot test.
        uxSettings::instance()->setSnapshotDir(snapshots);
        g_boxes.clear();
        uxMessageBox::setRunHook(recordBox);
        player.reset(new FfVideoPlayer);
        player->resize(400, 420);
        player->show();
        // Lets the pending show and layout events run, so that grabs and clicks meet a panel with
        // its final geometry.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The panel goes first, while the model and its entries still exist, because its
        // destructor writes the stopped state to a playing entry. The hook stays in place until
        // then, so a box raised on the way out would still be answered.
        player.reset();
        uxMessageBox::setRunHook(nullptr);
        model.rootItem()->removeAll(true);
    }

    FfVideoItem* add(const QString& name)
    {
        FfVideoItem* e = probedEntry(&model, s_dir + "/" + name, profile);
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_TRUE(model.appendItems({e}));
        return e;
    }
    // Searches the top-level rows only. An item deeper in the tree, or one that has left it, gives
    // an invalid index, which the panel treats as no selection.
    QModelIndex indexOf(FfVideoModelItem* item) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.itemByModelIndex(model.index(row, 0)) == item)
                return model.index(row, 0);
        return QModelIndex();
    }

    // Finds a widget at any depth by object name, as a tool button unless told otherwise. A wrong
    // name records a failure but still returns null, and the callers use the pointer at once, so a
    // renamed widget shows up as a failure followed by a crash.
    template <typename T = QToolButton> T* child(const char* name) const
    {
        T* w = player->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(const char* label) const { return child<QLabel>(label)->text(); }
    uxVideoViewer* render() const { return child<uxVideoViewer>("wdgRender"); }
    uxPlaySeekingBar* seekBar() const { return child<uxPlaySeekingBar>("sliderPlayPos"); }
    Ui::FfVideoControlBar* bar() const { return player->controlBar()->form(); }

    // Sorted by name, not by age, so front() is surely the newest file only while there is just
    // one.
    QStringList snapshotFiles() const { return QDir(snapshots).entryList(QDir::Files, QDir::Name); }

    // Plays until the render view shows a picture of the clip, not the idle one.
    bool playUntilFramesShow(const QImage& idle)
    {
        player->startPreview();
        return waitFor([&] {
            const QImage shot = render()->grab().toImage();
            // Being different from the idle picture is not enough, as a plain black view would be
            // too. More than 20 colours means real picture content has been drawn.
            return shot != idle && distinctColours(shot) > 20;
        });
    }

    static QString s_dir;
    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex profile;
    QString snapshots;
    // Declared after the model, so it is also destroyed before the model if TearDown has not
    // emptied it.
    std::unique_ptr<FfVideoPlayer> player;
};
QString FfVideoPlayerTest::s_dir;

TEST_F(FfVideoPlayerTest, StartsIdleWithPlayDisabledAndTheBarMatching)
{
    EXPECT_EQ(player->objectName(), "ffVideoPlayer");
    EXPECT_EQ(player->minimumWidth(), 320);
    EXPECT_FALSE(child("btnPlay")->isEnabled());
    EXPECT_TRUE(child("btnPause")->isHidden());
    for (const char* name : {"btnStepFrame", "btnStop", "btnSnap", "btnThumbnail"})
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    EXPECT_TRUE(child("btnThumbnail")->isHidden());
    EXPECT_TRUE(child("btnSnapFolder")->isEnabled());
    EXPECT_TRUE(child("btnSpeakerOff")->isHidden());
    EXPECT_FALSE(child("btnSpeakerOn")->isHidden());
    EXPECT_TRUE(child<uxVideoViewer>("wdgSource")->isHidden());
    EXPECT_TRUE(render()->isShowStaticPicture());
    EXPECT_EQ(text("labelCurrentTime"), "00:00:00");
    EXPECT_EQ(text("labelTotalTime"), "00:00:00");
    EXPECT_EQ(player->playerState(), 0);
    EXPECT_EQ(player->previewWrapper(), nullptr);

    for (uxPlaySeekingBar* seek : {seekBar(), bar()->sliderPlayPos}) {
        EXPECT_EQ(seek->minimum(), 0);
        EXPECT_EQ(seek->maximum(), 100);
        EXPECT_EQ(seek->maxUsablePos(), 100);
        EXPECT_EQ(seek->value(), 0);
        EXPECT_FALSE(seek->isEnabled());
    }
    // isHidden reads the button's own flag. isVisible would be false for every button here as long
    // as the bar itself is not on screen.
    EXPECT_FALSE(bar()->btnPlay->isHidden());
    EXPECT_TRUE(bar()->btnPause->isHidden());
    EXPECT_TRUE(bar()->btnSpeakerOff->isHidden());
    for (QToolButton* b : {bar()->btnStepFrame, bar()->btnStop, bar()->btnSnap, bar()->btnThumbnail})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(bar()->btnRestore->toolTip(), "Restore to embedded preview window.");
}

TEST_F(FfVideoPlayerTest, OnlyAnEntryWithAnInputRecordCanPlay)
{
    FfVideoItem* e = add("clip.mp4");
    // The second output matters: it makes the entry show an output container as its child row,
    // which is the item without an input record used below.
    ASSERT_TRUE(e->addOutput());
    const QModelIndex entry = indexOf(e);
    player->setCurrentItem(entry);
    EXPECT_TRUE(child("btnPlay")->isEnabled());
    EXPECT_EQ(text("labelTotalTime"), "00:00:02");
    // The seek bar counts whole seconds, so the two-second clip gives a range of 0 to 2 in place
    // of the idle 0 to 100.
    EXPECT_EQ(seekBar()->maximum(), 2);
    EXPECT_EQ(bar()->sliderPlayPos->maxUsablePos(), 2);

    // The output container under an entry with two outputs has no input record.
    const QModelIndex outputs = model.index(0, 0, entry);
    ASSERT_TRUE(outputs.isValid());
    ASSERT_EQ(model.itemByModelIndex(outputs)->input(), nullptr);
    QSignalSpy started(player.get(), &FfVideoPlayer::previewStarted);
    for (const QModelIndex& index : {outputs, QModelIndex()}) {
        // Going back to the playable entry first gives every round a button and labels that must
        // be reset. Without it the second round would pass on what the first one left.
        player->setCurrentItem(entry);
        player->setCurrentItem(index);
        EXPECT_FALSE(child("btnPlay")->isEnabled());
        EXPECT_EQ(text("labelCurrentTime"), "00:00:00");
        EXPECT_EQ(text("labelTotalTime"), "00:00:00");
        EXPECT_EQ(seekBar()->maximum(), 100);
        // Calling the method goes past the disabled button, so the panel's own check for an input
        // record is tested too.
        player->startPreview();
        EXPECT_EQ(player->previewWrapper(), nullptr);
        EXPECT_EQ(player->playerState(), 0);
    }
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(FfVideoPlayerTest, PlaysPausesSeeksStepsAndStops)
{
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    const QImage idle = render()->grab().toImage();
    QSignalSpy started(player.get(), &FfVideoPlayer::previewStarted);
    QSignalSpy paused(player.get(), &FfVideoPlayer::previewPaused);
    QSignalSpy stopped(player.get(), &FfVideoPlayer::previewStopped);

    CIInput* input = e->input();
    input->wmX = 64;
    input->wmW = 32;
    // A byte copy of the record from before playback. Comparing it with memcmp later covers every
    // field, so a value the preview changes for its own use and does not put back is noticed, the
    // two set just above among them.
    const std::unique_ptr<CIInput> before(new CIInput(*input));
    ASSERT_TRUE(playUntilFramesShow(idle));
    EXPECT_EQ(memcmp(before.get(), input, sizeof *input), 0) << "the entry's record ends as it began";
    const QImage playing = render()->grab().toImage();
    EXPECT_TRUE(playing.save(screenshotPath("preview-panel-playing")));
    EXPECT_EQ(started.count(), 1);
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayPlaying);
    EXPECT_TRUE(child("btnPlay")->isHidden());
    EXPECT_FALSE(child("btnPause")->isHidden());
    for (const char* name : {"btnStop", "btnStepFrame", "btnSnap"})
        EXPECT_TRUE(child(name)->isEnabled()) << name;
    EXPECT_TRUE(seekBar()->isEnabled());
    EXPECT_TRUE(bar()->btnPlay->isHidden());
    EXPECT_FALSE(bar()->btnPause->isHidden());
    EXPECT_TRUE(bar()->btnThumbnail->isEnabled());
    EXPECT_TRUE(bar()->sliderPlayPos->isEnabled());

    player->pausePreview();
    EXPECT_EQ(paused.count(), 1);
    // The player state is 1 while paused and 0 at rest.
    EXPECT_EQ(player->playerState(), 1);
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayPaused);
    EXPECT_FALSE(child("btnPlay")->isHidden());
    EXPECT_TRUE(child("btnPause")->isHidden());
    EXPECT_FALSE(bar()->btnPlay->isHidden());

    // A click on the bar seeks; the position label follows the engine there.
    uxPlaySeekingBar* seek = seekBar();
    ASSERT_LE(seek->value(), 1) << "paused before the end";
    // Picks the other one of the first two positions: from 0 the target is 1, from 1 it is 0. The
    // click therefore has to move the bar, wherever the pause happened to land.
    const int target = 1 - seek->value();
    const QString expected = QString("00:00:0%1").arg(target);
    QTest::mouseClick(seek, Qt::LeftButton, Qt::NoModifier,
                      QPoint(seek->rangeValueToPixelPos(target), seek->height() / 2));
    EXPECT_EQ(seek->value(), target);
    // The slider jumps with the click itself, but the label changes once the engine reports its
    // new position, so this has to be waited for.
    EXPECT_TRUE(waitFor([&] { return text("labelCurrentTime") == expected; }))
        << text("labelCurrentTime").toStdString();
    EXPECT_EQ(bar()->sliderPlayPos->value(), target);
    EXPECT_EQ(player->playerState(), 1);

    child("btnStepFrame")->click();
    // A step ends in a pause again and is announced as one, which makes two signals without any
    // resume between them.
    EXPECT_EQ(paused.count(), 2);
    EXPECT_EQ(player->playerState(), 1);

    // Stop keeps the bridge and puts everything back at rest.
    QFFPreviewWrapper* bridge = player->previewWrapper();
    child("btnStop")->click();
    ASSERT_EQ(stopped.count(), 1);
    // The first argument of the first signal. It is false both here and when a clip runs to its
    // end.
    EXPECT_FALSE(stopped.front().front().toBool());
    EXPECT_EQ(player->previewWrapper(), bridge);
    EXPECT_EQ(player->playerState(), 0);
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayStopped);
    EXPECT_FALSE(child("btnPlay")->isHidden());
    for (const char* name : {"btnStop", "btnStepFrame", "btnSnap"})
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    EXPECT_FALSE(seek->isEnabled());
    EXPECT_EQ(seek->value(), 0);
    EXPECT_EQ(text("labelCurrentTime"), "00:00:00");
    EXPECT_EQ(text("labelTotalTime"), "00:00:02");
    EXPECT_TRUE(render()->isShowStaticPicture());

    // Playing again sets the same bridge up again from the start.
    ASSERT_TRUE(playUntilFramesShow(idle));
    EXPECT_EQ(started.count(), 2);
    EXPECT_EQ(player->previewWrapper(), bridge);

    // Unlike the Stop button, this call also gives up the bridge, so previewWrapper() is null
    // afterwards. The pointer kept in this test must not be used from here on.
    player->stopPreview();
    EXPECT_EQ(stopped.count(), 2);
    EXPECT_EQ(player->previewWrapper(), nullptr);
    EXPECT_EQ(player->playerState(), 0);
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayStopped);
}

TEST_F(FfVideoPlayerTest, PlayingToTheEndStopsOnItsOwn)
{
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    QSignalSpy stopped(player.get(), &FfVideoPlayer::previewStopped);
    player->startPreview();
    // The end of the clip is reported while events are processed, so the wait has to keep them
    // running.
    ASSERT_TRUE(waitFor([&] { return !stopped.isEmpty(); }));
    EXPECT_FALSE(stopped.front().front().toBool());
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayStopped);
    // Reaching the end behaves like the Stop button and keeps the bridge for the next start.
    EXPECT_NE(player->previewWrapper(), nullptr);
    EXPECT_FALSE(child("btnPlay")->isHidden());
    EXPECT_EQ(text("labelCurrentTime"), "00:00:00");
}

TEST_F(FfVideoPlayerTest, TheClockOfACutEntryReadsWhereTheBarStands)
{
    FfVideoItem* e = add("clip.mp4");
    // Keeps the second half of the two-second clip, from 1 to 2. The bar still counts in positions
    // of the whole file, so its resting place is 1 and not 0.
    e->input()->trimStart = 1;
    e->input()->trimLength = 1;
    player->setCurrentItem(indexOf(e));
    EXPECT_EQ(seekBar()->value(), 1);
    EXPECT_EQ(text("labelCurrentTime"), "00:00:01");
    QSignalSpy stopped(player.get(), &FfVideoPlayer::previewStopped);
    player->startPreview();
    ASSERT_TRUE(waitFor([&] { return !stopped.isEmpty(); }));
    EXPECT_EQ(seekBar()->value(), 1);
    EXPECT_EQ(text("labelCurrentTime"), "00:00:01") << "played to its end, it rests at its start again";
}

TEST_F(FfVideoPlayerTest, SnapshotsLandInTheFolderAtFrameSizeUnderFreeNames)
{
    FfVideoItem* e = add("clip.mp4");
    // A colon is not kept in the file name, so the snapshot is expected to begin with "clipone_".
    e->setName("clip:one");
    player->setCurrentItem(indexOf(e));
    ASSERT_TRUE(playUntilFramesShow(render()->grab().toImage()));
    player->pausePreview();

    child("btnSnap")->click();
    ASSERT_TRUE(waitFor([&] { return snapshotFiles().size() == 1; }));
    const QImage first(snapshots + "/" + snapshotFiles().front());
    // This is the size of the clip's frame. The render view inside the 400 pixel wide panel has
    // its own size, which must not leak into the file.
    EXPECT_EQ(first.size(), QSize(320, 240));
    EXPECT_GT(distinctColours(first), 20);
    EXPECT_TRUE(snapshotFiles().front().startsWith("clipone_")) << snapshotFiles().front().toStdString();
    EXPECT_TRUE(snapshotFiles().front().endsWith(".jpeg"));

    // The bar's thumbnail button: a second file, and it becomes the entry's picture.
    const QImage before = e->thumbnail();
    bar()->btnThumbnail->click();
    // The file and the entry's picture are waited for one after the other, since the picture may
    // follow later than the file.
    ASSERT_TRUE(waitFor([&] { return snapshotFiles().size() == 2; }));
    EXPECT_TRUE(waitFor([&] { return e->thumbnail() != before; }));
    EXPECT_EQ(e->thumbnail().size(), QSize(320, 240));
    EXPECT_TRUE(g_boxes.isEmpty()) << g_boxes.join("; ").toStdString();
}

TEST_F(FfVideoPlayerTest, ASnapshotThatCannotBeSavedIsReported)
{
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    // A plain file takes the place of a parent folder, so the snapshot folder cannot be created
    // whatever rights the user has.
    ASSERT_TRUE(TestEnv::writeFile(snapshots + "/plain", "not a folder"));
    uxSettings::instance()->setSnapshotDir(snapshots + "/plain/sub");
    ASSERT_TRUE(playUntilFramesShow(render()->grab().toImage()));
    player->pausePreview();
    child("btnSnap")->click();
    ASSERT_TRUE(waitFor([] { return !g_boxes.isEmpty(); }));
    EXPECT_TRUE(g_boxes.front().contains(snapshots + "/plain/sub/clip_")) << g_boxes.front().toStdString();
    EXPECT_EQ(snapshotFiles(), QStringList{"plain"});
    // The failed save leaves the preview paused as it was.
    EXPECT_EQ(player->playerState(), 1);
}

TEST_F(FfVideoPlayerTest, VolumeRoundTripsAndBothSlidersAgree)
{
    int volume = -1;
    // 150 is cut to 100, and -5 further down is raised to 0. The return value tells whether sound
    // is on, and the level is handed back even while it is off.
    player->setPreviewVolume(false, 150);
    EXPECT_FALSE(player->previewVolume(volume));
    EXPECT_EQ(volume, 100);
    // The two sliders are of different classes, so both are cast to their common base to share one
    // list.
    for (QAbstractSlider* s : {static_cast<QAbstractSlider*>(child<uxSlider>("previewVolume")),
                               static_cast<QAbstractSlider*>(bar()->previewVolume)})
        EXPECT_FALSE(s->isEnabled());
    EXPECT_TRUE(child("btnSpeakerOn")->isHidden());
    EXPECT_FALSE(child("btnSpeakerOff")->isHidden());
    EXPECT_TRUE(bar()->btnSpeakerOn->isHidden());
    EXPECT_FALSE(bar()->btnSpeakerOff->isHidden());

    player->setPreviewVolume(true, 50);
    EXPECT_TRUE(player->previewVolume(volume));
    EXPECT_EQ(volume, 50);
    EXPECT_EQ(bar()->previewVolume->value(), 50);
    EXPECT_TRUE(bar()->previewVolume->isEnabled());
    EXPECT_EQ(child<QWidget>("previewVolume")->toolTip(), "50%");
    EXPECT_EQ(bar()->previewVolume->toolTip(), "50%");

    // The other direction: a move of the bar's slider must reach the panel's stored volume.
    bar()->previewVolume->setValue(30);
    EXPECT_TRUE(player->previewVolume(volume));
    EXPECT_EQ(volume, 30);
    EXPECT_EQ(bar()->previewVolume->toolTip(), "30%");

    // The speaker buttons of the bar act on the panel.
    bar()->btnSpeakerOn->click();
    EXPECT_FALSE(player->previewVolume(volume));
    bar()->btnSpeakerOff->click();
    EXPECT_TRUE(player->previewVolume(volume));

    player->setPreviewVolume(true, -5);
    player->previewVolume(volume);
    EXPECT_EQ(volume, 0);
    // Sound stays on while the whole panel is disabled (as during a conversion).
    player->setEnabled(false);
    // Qt reports every child of a disabled widget as disabled. Reading the sound state from the
    // slider's isEnabled() would therefore mute the preview here.
    EXPECT_TRUE(player->previewVolume(volume));
}

TEST_F(FfVideoPlayerTest, AnAudioSourcePlaysWithoutFrameControls)
{
    FfVideoItem* e = add("tone.m4a");
    player->setCurrentItem(indexOf(e));
    QSignalSpy started(player.get(), &FfVideoPlayer::previewStarted);
    player->startPreview();
    // Checked without waiting, so the start has to be announced before startPreview returns.
    ASSERT_EQ(started.count(), 1);
    EXPECT_TRUE(child("btnStop")->isEnabled());
    EXPECT_TRUE(seekBar()->isEnabled());
    for (const char* name : {"btnStepFrame", "btnSnap"})
        EXPECT_FALSE(child(name)->isEnabled()) << name;
    EXPECT_FALSE(bar()->btnThumbnail->isEnabled());
    // There are no frames to draw, so the view keeps its static picture during playback.
    EXPECT_TRUE(render()->isShowStaticPicture());
    player->stopPreview();
    EXPECT_EQ(player->playerState(), 0);
}

TEST_F(FfVideoPlayerTest, FullScreenViewShowsFramesUntilRestoredOrStopped)
{
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    player->showRenderVideoFullScreen();
    uxVideoFullScreenViewer* viewer = player->fullScreenViewer();
    // The request creates the viewer even when nothing plays, but leaves it hidden.
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(viewer->isVisible()) << "nothing to show without a preview";
    EXPECT_EQ(viewer->controlBar(), player->controlBar());

    ASSERT_TRUE(playUntilFramesShow(render()->grab().toImage()));
    player->showRenderVideoFullScreen();
    EXPECT_TRUE(viewer->isVisible());
    // The viewer opens before it has a frame of its own, so the wait covers both the first picture
    // and the end of the static one.
    EXPECT_TRUE(waitFor([&] { return viewer->picture() && !viewer->isShowStaticPicture(); }));
    bar()->btnRestore->click();
    EXPECT_FALSE(viewer->isVisible());

    player->showRenderVideoFullScreen();
    ASSERT_TRUE(viewer->isVisible());
    player->stopPreview();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_TRUE(viewer->isShowStaticPicture());
    player->destroyFullScreenViewer();
    EXPECT_EQ(player->fullScreenViewer(), nullptr);
    // A widget deletes its children with it, so the bar has to be detached before the viewer goes.
    // The local viewer pointer is dead from here on.
    EXPECT_EQ(player->controlBar()->parentWidget(), nullptr) << "the panel keeps its bar";
}

TEST_F(FfVideoPlayerTest, AnEntryThatLeftTheListIsNeverTouched)
{
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    QSignalSpy stopped(player.get(), &FfVideoPlayer::previewStopped);
    ASSERT_TRUE(playUntilFramesShow(render()->grab().toImage()));

    // Taken out of the tree but still alive: the panel stops, resets its
    // controls and reports nothing about the entry.
    model.rootItem()->removeItem(e);
    player->stopPreview();
    EXPECT_TRUE(stopped.isEmpty());
    EXPECT_FALSE(child("btnStop")->isEnabled());
    EXPECT_FALSE(child("btnPlay")->isHidden());
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayPlaying) << "the panel no longer writes to it";
    // Removing an item hands it back to the test, which must delete it. removeAll(true) in the
    // second half deletes the entries itself.
    delete e;

    // Deleted outright: Play finds no entry and makes no bridge.
    FfVideoItem* f = add("clip.mp4");
    player->setCurrentItem(indexOf(f));
    model.rootItem()->removeAll(true);
    player->startPreview();
    EXPECT_EQ(player->previewWrapper(), nullptr);
    child("btnSnap")->click();
    // Acts as if a picture arrived with neither entry nor bridge left. It must be ignored, without
    // a crash and without a file.
    player->onGotOutputPicture();
    EXPECT_TRUE(snapshotFiles().isEmpty());
}

TEST_F(FfVideoPlayerTest, ClosingThePanelWhilePlayingLeavesTheEntryStopped)
{
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    ASSERT_TRUE(playUntilFramesShow(render()->grab().toImage()));
    ASSERT_EQ(e->playState(), FfVideoModelItem::PlayPlaying);
    // The model still owns the entry, so it can be read after the panel is gone. The reset in
    // TearDown then finds an empty pointer and does nothing.
    player.reset();
    EXPECT_EQ(e->playState(), FfVideoModelItem::PlayStopped);
}

// Under a real X server: the screen itself shows the clip where the idle
// picture was.
// Runs the tests of one fixture in a child process on an X server of its
// own; the child leaves the named screenshot.
void runOnARealScreen(const QString& fixture, const QString& screenshot)
{
    // Skipping, like a failed ASSERT, returns from this helper only, so the calling tests do
    // nothing after it.
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        GTEST_SKIP() << "Xvfb is needed";
    XServer x;
    ASSERT_TRUE(x.start());
    QString output;
    const int code =
        TestEnv::run(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + fixture + ".*"}, &output,
                     60000, {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.display(), QString(kXvfbChild) + "=1"});
    EXPECT_EQ(code, 0) << output.toStdString();
    // A skipped test also ends with exit code 0. The count of one passed test proves that the
    // child really ran it.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_TRUE(QFileInfo::exists(screenshotPath(screenshot))) << output.toStdString();
}

TEST_F(FfVideoPlayerTest, PlaysOnARealScreen)
{
    runOnARealScreen("FfVideoPlayerXvfb", "preview-panel-xvfb");
}

TEST_F(FfVideoPlayerTest, ShowsTheFullScreenBarOnARealScreen)
{
    runOnARealScreen("FfVideoPlayerFullScreenXvfb", "preview-fullscreen-xvfb");
}

// A fixture of its own gives the test a suite name that the child's filter can pick out.
class FfVideoPlayerXvfb : public FfVideoPlayerTest
{
};

TEST_F(FfVideoPlayerXvfb, Run)
{
    if (qEnvironmentVariableIsEmpty(kXvfbChild))
        GTEST_SKIP() << "runs as a child process under Xvfb";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(player.get()));
    uxVideoViewer* view = render();
    auto grabView = [view] {
        const QPoint at = view->mapToGlobal(QPoint(0, 0));
        // Window 0 stands for the whole screen, so this reads what the X server shows, while
        // grab() on the widget would only have it paint itself again.
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), view->width(), view->height())
            .toImage();
    };
    // The screen shows the view as it draws itself before the preview starts.
    QImage idle;
    ASSERT_TRUE(waitFor([&] {
        idle = grabView();
        // Images of different formats do not compare equal, so the widget's own picture is brought
        // to the format of the screen grab first.
        return !idle.isNull() && idle == view->grab().toImage().convertToFormat(idle.format());
    }));
    player->startPreview();
    QImage shot;
    ASSERT_TRUE(waitFor([&] {
        // Kept outside the lambda so that the very image that met the condition is the one saved.
        shot = grabView();
        return shot != idle && distinctColours(shot) > 20;
    }));
    EXPECT_TRUE(shot.save(screenshotPath("preview-panel-xvfb")));
    player->pausePreview();
    EXPECT_EQ(player->playerState(), 1);
    player->stopPreview();
}

class FfVideoPlayerFullScreenXvfb : public FfVideoPlayerTest
{
};

// The bar over a playing clip under the real skin: dark, with every shown
// button's picture on it.
TEST_F(FfVideoPlayerFullScreenXvfb, Run)
{
    if (qEnvironmentVariableIsEmpty(kXvfbChild))
        GTEST_SKIP() << "runs as a child process under Xvfb";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    uxSrcMgr::instance()->setCurrentSkin("Default");
    ASSERT_EQ(uxSrcMgr::instance()->currentSkin(), "Default");

    FfVideoItem* e = add("clip.mp4");
    player->setCurrentItem(indexOf(e));
    ASSERT_TRUE(playUntilFramesShow(render()->grab().toImage()));
    player->showRenderVideoFullScreen();
    uxVideoFullScreenViewer* viewer = player->fullScreenViewer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // Moves the real pointer to the middle of the viewer, two pixels above its lower edge, to
    // bring up the bar.
    QCursor::setPos(viewer->mapToGlobal(QPoint(viewer->width() / 2, viewer->height() - 2)));
    FfVideoControlBar* bar = player->controlBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->isVisible(); }, TestEnv::kStateLimit))
        << "the bar never showed";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar));
    // Pausing holds the picture still for the grabs. It also swaps Pause for Play, so the visible
    // buttons are collected after it and not before.
    player->pausePreview();

    QList<QToolButton*> shown;
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b->isVisible())
            shown << b;
    ASSERT_GE(shown.size(), 6);
    QImage screen;
    // Holds the screen image by reference, so it cuts from the latest grab. Global positions serve
    // directly as pixel positions in that image.
    auto region = [&](QWidget* w) { return screen.copy(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())); };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        screen =
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        // One button still unpainted rejects the whole grab, and the next try takes a new one.
        // Fewer than three colours means little more than a flat background.
        for (QToolButton* b : shown)
            if (distinctColours(region(b)) < 3)
                return false;
        return true;
    })) << "a button of the bar is blank";
    EXPECT_TRUE(screen.save(screenshotPath("preview-fullscreen-xvfb")));
    const QImage band = region(bar);
    // Sampled in the middle, three rows above the bottom, on a grey scale that runs from 0 for
    // black to 255 for white.
    EXPECT_LT(qGray(band.pixel(band.width() / 2, band.height() - 3)), 64) << "the bar is not the dark band";
    player->stopPreview();
}

} // namespace
