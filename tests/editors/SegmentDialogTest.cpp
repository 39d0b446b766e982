/*
 * Drives the dialog that cuts a source into segments, from opening to the clip it hands back. The
 * fixture adds a probed source to a model and opens the dialog on it; rows are then made, moved
 * and removed through the dialog's own buttons, bar and keys. Row pictures come from the preview
 * bridge, which answers seeks later through signals, so tests wait for the dialog to be ready and
 * for each frame before they look. Most expectations are lists of start and end in whole seconds,
 * one pair for each row.
 */
#include "FfTrimEditDialog.h"
#include "FfTrimItem.h"
#include "FfTrimMediaItem.h"
#include "FfTrimPieceListView.h"
#include "FfTrimPieceWidget.h"
#include "FfVideoItem.h"
#include "MediaFixtures.h"
#include "ModelTestSupport.h"
#include "QFFPreviewWrapper.h"
#include "SegmentTestSupport.h"
#include "TestEnv.h"
#include "TimeTyping.h"
#include "uxLongTimeEdit.h"
#include "uxMessageBox.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"
#include "uxTrimSeekingBar.h"
#include "uxVideoViewer.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace SegmentTestSupport;

namespace {

// The usual source is a 6 second colour clip. Its rows picture red at 0 s, green at 2 s and blue
// at 4 s, so the colour of a thumbnail tells which second it was taken from.
class SegmentDialog : public testing::Test
{
protected:
    void SetUp() override
    {
        TestCatalogue::Spec mp4;
        mp4.width = 160;
        mp4.height = 120;
        video = catalogue.add(mp4);
        catalogue.setDefaultIndex(video);
        model.setShownColumns(TestVideoModel::allColumns);
        // The clip is asked for here, so that a failure to make it stops the test before a dialog
        // opens on a missing file.
        ASSERT_FALSE(colourClip().isEmpty());
    }
    void TearDown() override { model.rootItem()->removeAll(true); }

    FfVideoItem* addSource(const QString& path)
    {
        FfVideoItem* e = probedEntry(&model, path, video);
        EXPECT_TRUE(model.appendItems({e}));
        return e;
    }
    // Returns as soon as the dialog is shown, before its frames have come. A test that reads
    // pictures or seeks must call waitUntilReady first, while one that only reads ranges and
    // labels need not.
    std::unique_ptr<FfTrimEditDialog> open(const FfVideoModelItem* item)
    {
        std::unique_ptr<FfTrimEditDialog> d(new FfTrimEditDialog);
        EXPECT_TRUE(d->init(model.itemIndex(item, 0)));
        d->show();
        return d;
    }
    static FfTrimPieceListView* rows(FfTrimEditDialog* d)
    {
        return d->findChild<FfTrimPieceListView*>("frmTrimPieceList");
    }
    static void click(FfTrimEditDialog* d, const char* button)
    {
        auto* b = d->findChild<QToolButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        // QAbstractButton::click() does nothing on a disabled button, so without this check a test
        // could go on as if the press had worked.
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
    }
    // Reads the ranges from the row widgets and not from the model, in the order in which the rows
    // stand in the list.
    static QList<QPair<int, int>> ranges(FfTrimEditDialog* d)
    {
        QList<QPair<int, int>> out;
        for (int i = 0; i < rows(d)->itemCount(); ++i)
            out << qMakePair(rows(d)->itemByIndex(i)->trimStart(), rows(d)->itemByIndex(i)->trimEnd());
        return out;
    }

    TestCatalogue catalogue;
    TestVideoModel model{&catalogue};
    QModelIndex video;
};

using Ranges = QList<QPair<int, int>>;

} // namespace

TEST_F(SegmentDialog, AnUntouchedEntryOpensAsOneRowWithItsFirstFrameAndStillMakesAClip)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    // The extra parentheses are needed: the preprocessor does not see braces as grouping and would
    // split the macro's arguments at the comma inside them.
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 6}}));
    EXPECT_TRUE(showsColour(rows(d.get())->itemByIndex(0), 'r'));
    EXPECT_EQ(d->findChild<QLabel*>("labelTotalTime")->text(), "00:00:06");
    EXPECT_EQ(d->findChild<QLabel*>("labelPiecesInfo")->text(), "1 Segment(s) / Total Duration 00:00:06");
    EXPECT_FALSE(d->findChild<QToolButton*>("btnPieceRemove")->isEnabled());
    EXPECT_EQ(d->windowTitle(), "Clip");

    // The flag tells closing from OK. An untouched dialog has nothing to save on closing, but
    // pressing OK on a plain source still means that a clip is wanted.
    EXPECT_FALSE(d->isModified(true)) << "closing asks nothing";
    EXPECT_TRUE(d->isModified(false)) << "OK still adds a clip";
    EXPECT_EQ(d->editedTrimItem(), nullptr);
    // Must be null on the way in. The flag below starts at the opposite of the value expected, so
    // the check shows that the call really wrote it.
    FfVideoModelItem* made = nullptr;
    bool replace = true;
    ASSERT_TRUE(d->createNewTrimItem(made, replace, video));
    // The caller owns the new clip, so it goes into a unique_ptr at once and is freed even if a
    // later ASSERT leaves the test.
    std::unique_ptr<FfVideoModelItem> clip(made);
    EXPECT_FALSE(replace);
    ASSERT_EQ(made->itemType(), FfVideoModelItem::TypeTrim);
    ASSERT_EQ(made->itemCount(), 1);
    const CIInput* cut = made->item(0)->input();
    EXPECT_DOUBLE_EQ(cut->trimStart, 0);
    EXPECT_DOUBLE_EQ(cut->trimLength, 6);
    EXPECT_EQ(colourOf(made->item(0)->thumbnail()), 'r');

    // A second pointer to the same clip is passed, so the call meets a pointer that is not null.
    // It must refuse and leave the pointer as it was, or the clip it points to could be lost.
    FfVideoModelItem* again = made;
    EXPECT_FALSE(d->createNewTrimItem(again, replace, video)) << "the out-pointer must come in empty";
    EXPECT_EQ(again, made);
}

// A time is typed digit by digit; one taken at the first digit was put right
// at once, and the second digit then had nothing to follow.
TEST_F(SegmentDialog, ATypedTimeIsTakenWhenTheEditIsFinished)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    // The dialog makes its row current, and so shows the row's fields, in a
    // timer after it is shown; an active window alone says nothing of that.
    ASSERT_TRUE(waitUntilReady(d.get()));
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    ASSERT_EQ(ranges(d.get()), (Ranges{{0, 6}}));
    FfTrimPieceWidget* row = rows(d.get())->itemByIndex(0);
    auto* bar = d->findChild<uxTrimSeekingBar*>("trimSeekingBar");
    ASSERT_NE(bar, nullptr);
    // The cases run on one row, one after another, and leave it at 1 to 3 s. The checks on the bar
    // and the final range of 1 to 4 s build on that.
    TimeTyping::typeEach(row, TimeTyping::sixSecondCases(),
                         [&] { return qMakePair(row->trimStart(), row->trimEnd()); });
    EXPECT_EQ(bar->trimStart(), 1) << "the dialog's bar follows the row";
    EXPECT_EQ(bar->trimEnd(), 3);
    EXPECT_TRUE(d->isVisible()) << "Return stays with the field";

    // A time typed and left for OK is taken as the focus goes to the button.
    auto* end = row->findChild<uxLongTimeEdit*>("tmTrimEnd");
    // The whole field is selected first, so the typed text replaces the old time and is not put in
    // between its digits.
    end->setFocus();
    end->selectAll();
    QTest::keyClicks(end, "00:00:04");
    auto* box = d->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(ranges(d.get()), (Ranges{{1, 4}}));
}

TEST_F(SegmentDialog, EachFrameIsScaledOnlyForTheViewThatShowsIt)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    auto* preview = d->findChild<QFFPreviewWrapper*>();
    ASSERT_NE(preview, nullptr);
    // The spies are set up after the dialog is ready, so they count only the frames that the seek
    // below brings.
    QSignalSpy originals(preview, &QFFPreviewWrapper::gotOutputOriginal);
    QSignalSpy renders(preview, &QFFPreviewWrapper::gotOutputRender);
    ASSERT_TRUE(seekTo(d.get(), 2));
    // Seeking moves the preview only. The row still starts at 0 s and so keeps its red picture,
    // although the frame at 2 s is green.
    EXPECT_TRUE(showsColour(rows(d.get())->itemByIndex(0), 'r'));
    EXPECT_GT(renders.count(), 0);
    EXPECT_EQ(originals.count(), 0) << "the dialog shows one picture of each frame; no second is made";
}

TEST_F(SegmentDialog, AnUntouchedSourceOfMoreThanADayKeepsItsLastHour)
{
    FfVideoItem* source = addSource(colourClip());
    // Only the numbers in the record are changed, to 90000 seconds; the file itself still lasts 6.
    // No frame is needed here, so the test does not wait for any.
    source->input()->mediaInfo.duration = 25 * 3600;
    source->input()->trimLength = 25 * 3600;
    auto d = open(source);
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 25 * 3600}}));
    // The hours run on past 23. A time of day would wrap round here and show 01:00:00.
    EXPECT_EQ(d->findChild<QLabel*>("labelTotalTime")->text(), "25:00:00");
    EXPECT_EQ(d->findChild<QLabel*>("labelPiecesInfo")->text(), "1 Segment(s) / Total Duration 25:00:00");
    EXPECT_FALSE(d->isModified(true)) << "closing asks nothing";
    FfVideoModelItem* made = nullptr;
    bool replace = true;
    ASSERT_TRUE(d->createNewTrimItem(made, replace, video));
    std::unique_ptr<FfVideoModelItem> clip(made);
    ASSERT_EQ(made->itemCount(), 1);
    EXPECT_DOUBLE_EQ(made->item(0)->input()->trimStart, 0);
    EXPECT_DOUBLE_EQ(made->item(0)->input()->trimLength, 25 * 3600);
}

TEST_F(SegmentDialog, AnEntryCutUnderASecondOpensAsTheWholeSource)
{
    FfVideoItem* source = addSource(colourClip());
    // The cut runs from 3.2 to 3.8 s. Both ends lie within the same whole second, so in whole
    // seconds nothing would be left between them, and the row covers the full 6 seconds.
    source->input()->trimStart = 3.2;
    source->input()->trimLength = 0.6;
    auto d = open(source);
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 6}}));
}

TEST_F(SegmentDialog, NoRowIsMadeFromTheEndOfTheSource)
{
    const QString path = TestEnv::newDir("segment-short") + "/short.mp4";
    MediaFixtures::Clip clip;
    // In whole seconds the source counts as 2 long, and the last half second makes no row of its
    // own.
    clip.seconds = 2.5;
    clip.width = 160;
    clip.height = 120;
    ASSERT_TRUE(MediaFixtures::makeClip(path, clip));
    FfVideoItem* source = addSource(path);
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 2}}));
    ASSERT_TRUE(seekTo(d.get(), 2));
    EXPECT_FALSE(d->findChild<QToolButton*>("btnPieceSplit")->isEnabled());
    // The slots are called directly, because a click on a disabled button would never reach them.
    // Each must itself refuse to make a row of less than a second at position 2.
    d->onBtnPieceNewClicked();
    d->onBtnPieceSplitClicked();
    d->onBtnTrimStartClicked();
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 2}})) << "every row keeps at least a second";
    // One second before the end there is just enough left for a new row, from 1 to 2 s.
    ASSERT_TRUE(seekTo(d.get(), 1));
    click(d.get(), "btnPieceNew");
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 2}, {1, 2}}));
}

TEST_F(SegmentDialog, RowsStartingAtOneSecondShareOnePictureWithoutASeek)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    auto* preview = d->findChild<QFFPreviewWrapper*>();
    // The spy starts after the dialog is ready, so the answers to seeks made while opening are not
    // counted.
    QSignalSpy pictureSeeks(preview, &QFFPreviewWrapper::seekDone);

    ASSERT_TRUE(seekTo(d.get(), 4));
    click(d.get(), "btnPieceNew");
    FfTrimPieceWidget* blue = rows(d.get())->currentItem();
    EXPECT_TRUE(showsColour(blue, 'b')) << "the paused frame serves a row made where it stands";
    ASSERT_TRUE(seekTo(d.get(), 2));
    click(d.get(), "btnPieceNew");
    FfTrimPieceWidget* moved = rows(d.get())->currentItem();
    EXPECT_TRUE(showsColour(moved, 'g'));
    // A new row goes in below the current one and becomes current itself. The row at 4 s therefore
    // follows the first, and the row at 2 s comes after that.
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 6}, {4, 6}, {2, 6}}));

    // Dragging acts on the current row, the one just made at 2 s. Its new start equals that of the
    // blue row, so the picture is already at hand.
    ASSERT_TRUE(dragStartHandle(d.get(), 4));
    EXPECT_EQ(moved->trimStart(), 4);
    EXPECT_TRUE(showsColour(moved, 'b')) << "the other row's picture, at once";
    // Seeks are answered in the order asked: once a seek asked now is
    // answered, any a row asked before has been too.
    int marker = 0;
    // The address of a local variable serves as a cookie that no row can have, so the answer to
    // this seek can be told from one that a row asked for.
    ASSERT_TRUE(preview->SeekPosWithCookie(4, &marker));
    ASSERT_TRUE(waitFor([&] { return !pictureSeeks.isEmpty(); }));
    EXPECT_EQ(pictureSeeks.count(), 1) << "no row needed a seek for its picture";
    EXPECT_EQ(pictureSeeks.back().front().value<void*>(), &marker);
    EXPECT_EQ(d->findChild<QLabel*>("labelTrimStart")->text(), "00:00:04");
}

// A row starting at 1 s pictures the frame a player shows then, the one its
// conversion starts on: the red one, shown since 0.67 s, not the green one
// that follows at 1.33 s.
TEST_F(SegmentDialog, ARowsPictureIsTheFrameShownAtItsStartEvenLongBeforeIt)
{
    ASSERT_FALSE(slowColourClip().isEmpty());
    FfVideoItem* source = addSource(slowColourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    FfTrimPieceWidget* row = rows(d.get())->itemByIndex(0);
    // The slow clip begins with a blue frame, so red after the drag can only have come from the
    // new start.
    ASSERT_TRUE(showsColour(row, 'b'));

    // Queued after the dialog's own slots: a frame seen here after the
    // row's seek was answered has reached the dialog.
    auto* preview = d->findChild<QFFPreviewWrapper*>();
    // This object is the context of both connections. They end when it is destroyed, which happens
    // before the dialog goes, as it was declared later.
    QObject receiver;
    bool answered = false;
    int framesAfter = 0;
    // Both connections are queued to the same receiver, so their events arrive in the order the
    // signals were sent. Counting only the frames after the answer leaves out any still on their
    // way from before the seek.
    QObject::connect(
        preview, &QFFPreviewWrapper::seekDone, &receiver, [&](void*) { answered = true; },
        Qt::QueuedConnection);
    QObject::connect(
        preview, &QFFPreviewWrapper::gotOutputRender, &receiver,
        [&](double) { framesAfter += answered ? 1 : 0; }, Qt::QueuedConnection);
    ASSERT_TRUE(dragStartHandle(d.get(), 1));
    ASSERT_TRUE(waitFor([&] { return framesAfter > 0; }));
    EXPECT_TRUE(showsColour(row, 'r')) << colourOf(row->thumbnail());
}

TEST_F(SegmentDialog, ARowRemovedWhileItWaitsIsNeverTouchedAgain)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    auto* preview = d->findChild<QFFPreviewWrapper*>();
    // Splitting at 2 s makes rows of 0 to 2 and 2 to 6 s. The second one is current afterwards, so
    // the drag and the Delete key below act on it.
    ASSERT_TRUE(seekTo(d.get(), 2));
    click(d.get(), "btnPieceSplit");
    FfTrimPieceWidget* first = rows(d.get())->itemByIndex(0);
    FfTrimPieceWidget* second = rows(d.get())->itemByIndex(1);
    ASSERT_TRUE(showsColour(first, 'r'));
    ASSERT_TRUE(showsColour(second, 'g'));

    // The second row asks for the picture at 5 s and goes before the answer.
    QSignalSpy pictureSeeks(preview, &QFFPreviewWrapper::seekDone);
    // The frames as the dialog is handed them, after its own handling.
    double shown = -1;
    // Directly connected slots run in the order they were connected, so this one runs after the
    // dialog's, which was connected earlier.
    QObject::connect(preview, &QFFPreviewWrapper::gotOutputRender, d.get(), [&](double t) { shown = t; });
    // The id is read while the row still exists. The pointer is only a number in disguise, to be
    // compared and never followed.
    const void* gone = reinterpret_cast<void*>(second->id());
    ASSERT_TRUE(dragStartHandle(d.get(), 5));
    // The event loop has not delivered the answer yet, so the row goes while its seek is still
    // open. The first row is all that remains, with its own range unchanged.
    QTest::keyClick(d.get(), Qt::Key_Delete);
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 2}}));
    ASSERT_TRUE(waitFor([&] { return pictureSeeks.count() == 1; }));
    EXPECT_EQ(pictureSeeks.front().front().value<void*>(), gone) << "seeks name rows by id";
    // The limit is 4.5 and not 5, because the frame shown for a position may have begun a little
    // before it.
    EXPECT_TRUE(waitFor([&] { return shown >= 4.5; })) << "the frame at 5 s comes: " << shown;
    EXPECT_TRUE(showsColour(rows(d.get())->itemByIndex(0), 'r')) << "later frames go to no row";
    // A stale answer finds no row either.
    d->onSeekDone(const_cast<void*>(gone));
    ASSERT_TRUE(seekTo(d.get(), 4));
    EXPECT_TRUE(showsColour(rows(d.get())->itemByIndex(0), 'r'));
}

TEST_F(SegmentDialog, SectionPlayStopsAtTheRowsEndAndComesBackPausedAtTheStart)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    // The split at 1 s gives a first row only one second long, so playing the section to its end
    // does not take long.
    ASSERT_TRUE(seekTo(d.get(), 1));
    click(d.get(), "btnPieceSplit");
    FfTrimPieceWidget* first = rows(d.get())->itemByIndex(0);
    // The click lands near the row's corner, away from its time fields, and makes the row current.
    // The split had left the other one selected.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    ASSERT_EQ(rows(d.get())->currentItem(), first);
    EXPECT_EQ(d->findChild<QLabel*>("labelTrimEnd")->text(), "00:00:01");

    auto* preview = d->findChild<QFFPreviewWrapper*>();
    // The spy must be there before the play button is pressed, or a section this short could end
    // unseen.
    QSignalSpy stopped(preview, &QFFPreviewWrapper::previewStopped);
    click(d.get(), "btnPlayTrim");
    // The set of rows must not change while one of them is playing, so all the buttons that add,
    // remove or split rows are off until it ends.
    for (const char* name : {"btnPieceNew", "btnPieceNew2", "btnPieceRemove", "btnPieceSplit"})
        EXPECT_FALSE(d->findChild<QToolButton*>(name)->isEnabled()) << name << " during section play";
    ASSERT_TRUE(waitFor([&] { return !stopped.isEmpty(); })) << "the section ends by itself";
    // The three conditions are waited for together, because the buttons, the clock and the
    // engine's state do not have to change in the same turn of the event loop.
    ASSERT_TRUE(waitFor([&] {
        return d->findChild<QToolButton*>("btnPlayTrim")->isEnabled() && shownPosition(d.get()) == 0 &&
               preview->ffPreviewState() == QFFPreviewWrapper::Stopped;
    }));
    EXPECT_TRUE(d->findChild<QToolButton*>("btnPlay")->isVisibleTo(d.get()));
    EXPECT_TRUE(d->findChild<QToolButton*>("btnPieceNew")->isEnabled());
    EXPECT_EQ(ranges(d.get()), (Ranges{{0, 1}, {1, 6}}));

    // Step goes on from the held picture; Stop has nothing to end on it
    // until then, and after it comes back to the start.
    auto* stop = d->findChild<QToolButton*>("btnStop");
    EXPECT_TRUE(waitFor([&] { return preview->held(); }));
    EXPECT_FALSE(stop->isEnabled());
    click(d.get(), "btnStepFrame");
    EXPECT_TRUE(waitFor([&] { return preview->ffPreviewState() == QFFPreviewWrapper::Paused; }));
    ASSERT_TRUE(stop->isEnabled()) << "a stepped picture is a paused run";
    // Forgets the stop at the section's end, so that the wait below can only be met by the one
    // that the Stop button brings about.
    stopped.clear();
    click(d.get(), "btnStop");
    EXPECT_TRUE(waitFor([&] {
        return !stopped.isEmpty() && preview->held() && !stop->isEnabled() && shownPosition(d.get()) == 0;
    }));
}

TEST_F(SegmentDialog, ClipsChangeOnlyWithTheirMergeRowsOrCuts)
{
    FfVideoItem* source = addSource(colourClip());
    // The second segment runs from 2.4 to 5.7 s, which the rows show as 2 to 5.
    FfTrimItem* clip = appendClip(&model, source, false, {{0, 2}, {2.4, 5.7}}, video);
    {
        auto d = open(clip->item(1));
        EXPECT_EQ(ranges(d.get()), (Ranges{{0, 2}, {2, 5}}));
        ASSERT_TRUE(waitFor([&] { return d->currentSelItemIndex() == 1; })) << "a segment opens on its row";
        EXPECT_EQ(d->editedTrimItem(), clip);
        // Showing the cuts in whole seconds must not count as an edit. Otherwise just opening and
        // closing the dialog would ask a question or move the user's cuts.
        EXPECT_FALSE(d->isModified(false));
        EXPECT_FALSE(d->isModified(true));
        d->findChild<QCheckBox*>("chkMerge")->setChecked(true);
        EXPECT_TRUE(d->isModified(false));
    }
    {
        auto d = open(clip);
        ASSERT_TRUE(waitFor([&] { return d->currentSelItemIndex() == 0; }))
            << "a clip opens on its first row";
        ASSERT_TRUE(waitUntilReady(d.get()));
        // The selection moves along with the row: the first row is now the second and is still the
        // current one.
        click(d.get(), "btnPieceMoveDown");
        EXPECT_TRUE(d->isModified(false));
        EXPECT_EQ(d->currentSelItemIndex(), 1);
    }
}

// A merged clip has one output of its own, while an unmerged one has an output on each segment. An
// output set by hand is carried over only when both the old and the new clip are of the same kind,
// as it has no counterpart in the other.
TEST_F(SegmentDialog, OutputsCarryOverOnlyBetweenClipsOfTheSameKind)
{
    FfVideoItem* source = addSource(colourClip());
    struct Case
    {
        bool wasMerged, merged;
        bool clipKeeps, segmentKeeps;
    };
    const Case cases[] = {{true, true, true, false},
                          {true, false, false, false},
                          {false, false, false, true},
                          {false, true, false, false}};
    for (const Case& c : cases) {
        FfTrimItem* clip = appendClip(&model, source, c.wasMerged, {{0, 2}, {2, 5}}, video);
        // A file name that the dialog would not come up with, so finding it in the new clip proves
        // that the old output was copied.
        const char marker[] = "/kept/by-hand.mp4";
        COOutput* old = c.wasMerged ? clip->output(0, false) : clip->item(0)->output(0, false);
        ASSERT_NE(old, nullptr);
        strcpy(old->file, marker);
        auto d = open(clip);
        ASSERT_TRUE(waitUntilReady(d.get()));
        d->findChild<QCheckBox*>("chkMerge")->setChecked(c.merged);
        ASSERT_TRUE(seekTo(d.get(), 4));
        click(d.get(), "btnPieceNew");
        FfVideoModelItem* made = nullptr;
        // Starts as false, the opposite of what is expected: a dialog opened on an existing clip
        // must report that the new one takes its place.
        bool replace = false;
        ASSERT_TRUE(d->createNewTrimItem(made, replace, video));
        std::unique_ptr<FfVideoModelItem> owned(made);
        EXPECT_TRUE(replace);
        ASSERT_EQ(made->itemCount(), 3);
        auto* built = static_cast<FfTrimItem*>(made);
        EXPECT_EQ(built->isMerged(), c.merged);
        if (c.merged) {
            ASSERT_EQ(made->outputCount(false), 1);
            EXPECT_EQ(QString(made->output(0, false)->file) == marker, c.clipKeeps) << c.wasMerged;
        } else {
            EXPECT_EQ(made->outputCount(false), 0);
            ASSERT_NE(made->item(0)->output(0, false), nullptr);
            EXPECT_EQ(QString(made->item(0)->output(0, false)->file) == marker, c.segmentKeeps)
                << c.wasMerged;
            // The row made here has no earlier output to take over, so the name set by hand must
            // not appear on it.
            EXPECT_NE(QString(made->item(1)->output(0, false)->file), marker) << "a row made here";
            EXPECT_NE(QString(made->item(2)->output(0, false)->file), marker);
        }
        // New puts the row below the current one, the first.
        const CIInput* added = made->item(1)->input();
        // The new row runs from the seek position to the end of the source: from 4 s, 6 - 4 = 2
        // seconds long.
        EXPECT_DOUBLE_EQ(added->trimStart, 4);
        EXPECT_DOUBLE_EQ(added->trimLength, 2);
    }
}

namespace {
// The answer that the hook gives next, set for each case, and the questions it has met so far.
int g_segmentAnswer = QDialogButtonBox::Cancel;
QStringList g_segmentQuestions;
void answerQuestion(uxMessageBox* box)
{
    g_segmentQuestions << box->labelInfo();
    // The answer is read when the timer fires, within the box's own event loop, so the box is
    // closed while it runs, as a user would close it.
    QTimer::singleShot(0, box, [box] { box->done(g_segmentAnswer); });
}
} // namespace

TEST_F(SegmentDialog, LeavingAChangedDialogAsksWhetherToKeepTheChange)
{
    FfVideoItem* source = addSource(colourClip());
    struct Case
    {
        int answer;
        bool byCloseButton;
        bool stillOpen;
        int result;
    };
    // Yes accepts, No rejects and Cancel keeps the dialog open, whether the user leaves by Escape
    // or by the window's close button.
    const Case cases[] = {{QDialogButtonBox::Yes, false, false, QDialog::Accepted},
                          {QDialogButtonBox::No, false, false, QDialog::Rejected},
                          {QDialogButtonBox::Cancel, false, true, -1},
                          {QDialogButtonBox::Yes, true, false, QDialog::Accepted},
                          {QDialogButtonBox::Cancel, true, true, -1}};
    uxMessageBox::setRunHook(answerQuestion);
    for (const Case& c : cases) {
        auto d = open(source);
        g_segmentQuestions.clear();
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_TRUE(g_segmentQuestions.isEmpty()) << "an untouched dialog closes without asking";
        // The new dialog is opened before the assignment destroys the old one, so for a moment
        // both exist on the same source.
        d = open(source);
        d->findChild<QCheckBox*>("chkMerge")->setChecked(true);
        // Neither Accepted (1) nor Rejected (0), so a dialog that stays open can be seen to have
        // left its result alone.
        d->setResult(-1);
        g_segmentAnswer = c.answer;
        if (c.byCloseButton)
            d->close();
        else
            QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_EQ(g_segmentQuestions, QStringList{"You have changed some settings, do you want to save?"});
        EXPECT_EQ(d->isVisible(), c.stillOpen) << c.answer;
        EXPECT_EQ(d->result(), c.result) << c.answer;
    }
    uxMessageBox::setRunHook(nullptr);
}

TEST_F(SegmentDialog, ASourceWithoutVideoShowsTheClipAudioPicture)
{
    const QString path = TestEnv::newDir("segment-audio") + "/tone.m4a";
    MediaFixtures::Clip clip;
    clip.video = false;
    ASSERT_TRUE(MediaFixtures::makeClip(path, clip));
    FfVideoItem* source = addSource(path);
    uxSrcMgr::setResourcesPathOverride(QString(VC_TREE_DIR) + "/Resources");
    // The override is set before the release, so the manager made at the next instance() call
    // finds it.
    uxSrcMgr::release();
    auto d = open(source);
    auto* viewer = d->findChild<uxVideoViewer*>("wdgOrgVideo");
    EXPECT_TRUE(viewer->isShowStaticPicture());
    EXPECT_FALSE(d->findChild<QToolButton*>("btnStepFrame")->isEnabled());
    const QString picture = uxSrcMgr::instance()->productResourceRoot() + "/audiopreview_clip.png";
    ASSERT_TRUE(QFileInfo::exists(picture)) << picture.toStdString();
    // The picture file and the viewer are both checked for 320x240, so the viewer must hold the
    // picture at its full size.
    EXPECT_EQ(QImage(picture).size(), QSize(320, 240));
    ASSERT_NE(viewer->picture(), nullptr);
    EXPECT_EQ(viewer->picture()->size(), QSize(320, 240));
    // The dialog is destroyed before the resource manager is released, so nothing of it is left to
    // use the old one.
    d.reset();
    uxSrcMgr::release();
}

TEST_F(SegmentDialog, VolumeAndSoundGoBackToTheCaller)
{
    FfVideoItem* source = addSource(colourClip());
    auto d = open(source);
    d->setPreviewVolume(false, 30);
    int volume = -1;
    // The return value tells whether the sound is on, and the argument receives the volume. The 30
    // is kept while the sound is off, so switching it on again brings back the same level.
    EXPECT_FALSE(d->previewVolume(volume));
    EXPECT_EQ(volume, 30);
    EXPECT_FALSE(d->findChild<QWidget*>("previewVolume")->isEnabled());
    EXPECT_TRUE(d->findChild<QToolButton*>("btnSpeakerOff")->isVisibleTo(d.get()));
    click(d.get(), "btnSpeakerOff");
    EXPECT_TRUE(d->previewVolume(volume));
    EXPECT_EQ(d->findChild<QWidget*>("previewVolume")->toolTip(), "30%");
}

TEST_F(SegmentDialog, TheDebugLogIsNeverWrittenThroughALink)
{
    const QString base =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/vconv_zoom";
    ASSERT_TRUE(QDir().mkpath(base));
    const QString dir = uxSrcMgr::instance()->testOutputDir();
    ASSERT_TRUE(QFileInfo(dir).isDir());
    const QString victim = TestEnv::newDir("segment-victim") + "/victim.txt";
    ASSERT_TRUE(TestEnv::writeFile(victim, "untouched"));
    // A link under the log's own name leads to another file. Opening the log in the usual way
    // would follow it and write there.
    ASSERT_TRUE(QFile::link(victim, dir + "/trim_log.txt"));
    {
        FfTrimEditDialog d;
        d.onGotOutputLog("engine text\n");
    }
    EXPECT_EQ(TestEnv::readFile(victim), "untouched");
    // Removes the link and not its target, so that the next dialog finds the name free and makes a
    // real file.
    QFile::remove(dir + "/trim_log.txt");
    {
        FfTrimEditDialog d;
        // Two pieces from one dialog must both be in the file, in order: the second is added and
        // does not replace the first.
        d.onGotOutputLog("first ");
        d.onGotOutputLog("second");
    }
    EXPECT_EQ(TestEnv::readFile(dir + "/trim_log.txt"), "first second");
    // In Qt's permission flags the mask covers read, write and execute for the group and for
    // others, so only the owner may have any rights.
    EXPECT_EQ(QFileInfo(dir + "/trim_log.txt").permissions() & 0x0077, 0) << "the log is the user's own";
    QDir(base).removeRecursively();
}

// A phone's upright clip is stored on its side with a rotation to show it
// by: the rows' thumbnails stand upright in their own shape, as the main
// list's thumbnail does, not stretched across the box.
TEST_F(SegmentDialog, ARotatedClipsSegmentThumbnailsStandUprightInTheirShape)
{
    const QString phone = TestEnv::newDir("segment-phone") + "/phone.mp4";
    // The streams are copied as they are and only the rotation tag is added, so the stored frames
    // remain 160x120 and only their display is turned.
    ASSERT_TRUE(
        MediaFixtures::ffmpeg({"-i", colourClip(), "-c", "copy", "-metadata:s:v:0", "rotate=90", phone}));
    FfVideoItem* source = addSource(phone);
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    FfTrimPieceWidget* row = rows(d.get())->itemByIndex(0);
    ASSERT_TRUE(showsColour(row, 'r'));
    const QImage thumbnail = row->thumbnail();
    // The red picture's extent across the middle row and down the middle column.
    const auto redRun = [&](bool across) {
        int run = 0;
        const int length = across ? thumbnail.width() : thumbnail.height();
        for (int i = 0; i < length; ++i) {
            const QColor c = across ? thumbnail.pixelColor(i, thumbnail.height() / 2)
                                    : thumbnail.pixelColor(thumbnail.width() / 2, i);
            // The limits are loose because compression and scaling shift the colour, but a green
            // or blue frame or a grey border still fails them.
            run += c.red() > 150 && c.green() < 90 ? 1 : 0;
        }
        return run;
    };
    const int wide = redRun(true), high = redRun(false);
    EXPECT_GT(high, wide) << "the 120x160 picture shows " << wide << " wide and " << high << " high";
    // A 160x120 frame on its side shows as 120x160, a ratio of 0.75. With the tolerance, 0.65 to
    // 0.85 passes, while a picture stretched across the box falls outside.
    EXPECT_NEAR(double(wide) / high, 120.0 / 160.0, 0.1);
}

namespace {
// Counts the timer events of the object it watches. Returning false lets each event go on to that
// object, so the watching does not disturb its polling.
struct PollCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Timer ? 1 : 0;
        return false;
    }
};
} // namespace

// The picture at a row's new start began before it: the clock read the
// frame's time, a second less than the start asked for (00:00:00 for a start
// at 1 s here, whose picture shows from 0.67 s to 1.33 s).
TEST_F(SegmentDialog, TheClockReadsTheStartAskedForWhileItsPictureShows)
{
    ASSERT_FALSE(slowColourClip().isEmpty());
    FfVideoItem* source = addSource(slowColourClip());
    auto d = open(source);
    ASSERT_TRUE(waitUntilReady(d.get()));
    FfTrimPieceWidget* row = rows(d.get())->itemByIndex(0);
    ASSERT_EQ(shownPosition(d.get()), 0);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // Types a start of 1 s and finishes with Return, which gives a row from 1 to 6 s. Its picture
    // is the red frame, which has been on show since 0.67 s.
    TimeTyping::typeEach(row, {{"a Start typed", "tmTrimStart", true, "01", Qt::Key_Return, 1, 6}},
                         [&] { return qMakePair(row->trimStart(), row->trimEnd()); });
    ASSERT_TRUE(waitFor([&] { return showsColour(row, 'r'); }));
    // The clock follows the engine's position as the bridge polls it: two
    // polls after the row's picture came, the position its frame set is read.
    auto* preview = d->findChild<QFFPreviewWrapper*>();
    ASSERT_NE(preview, nullptr);
    PollCounter polls;
    preview->installEventFilter(&polls);
    // A filter sees an event before its target does. At a count of two, at least the first counted
    // poll has been handled in full, and with it the position that the clock reads.
    ASSERT_TRUE(waitFor([&] { return polls.count >= 2; }));
    EXPECT_EQ(d->findChild<QLabel*>("labelCurrentTime")->text().toStdString(), "00:00:01");
}
