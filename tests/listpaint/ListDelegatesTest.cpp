/*
 * Drives the column delegates of the video list with hand-made mouse and key events and checks the
 * model data, requests, editors and painted pixels that result. The fixture loads a video, a tone
 * and a sheet with two tracks, shows them in an FfVideoView, and finds cells and delegates by
 * column key. A click goes straight to the delegate's editorEvent, whose return value tells
 * whether it was taken; the view's requests arrive later and are waited for with QSignalSpy.
 * Painting tests draw on a QImage and either count pixels near a mark's colour or compare whole
 * images.
 */
#include "FfProfileBox.h"
#include "FfProfileItem.h"
#include "FfProfileModel.h"
#include "FfTrimItem.h"
#include "FfTrimMediaItem.h"
#include "FfVideoIndexDelegate.h"
#include "FfVideoItem3DFlagsDelegate.h"
#include "FfVideoItemInputDelegate.h"
#include "FfVideoItemOperationDelegate.h"
#include "FfVideoItemOutputDelegate.h"
#include "FfVideoItemProfileDelegate.h"
#include "FfVideoItemStatusDelegate.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoModelItemContainer.h"
#include "FfVideoView.h"
#include "ListPaintFixtures.h"
#include "TestEnv.h"
#include "uxProductInfo.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace ListPaintFixtures;

namespace {

// Columns are named by key and turned into numbers by keyColumn, so the tests do not depend on the
// order of the columns.
const char* kName = FfVideoModelItem::ffvideo_column_name;
const char* kProfile = FfVideoModelItem::ffvideo_column_profile;
const char* kOutput = FfVideoModelItem::ffvideo_column_output;
const char* kOperation = FfVideoModelItem::ffvideo_column_operation;

// The three entries of the filled list, in their rows.
enum Row
{
    VideoRow = 0,
    ToneRow = 1,
    SheetRow = 2
};

// A new fixture is built for each test, so a test may rename, uncheck or delete entries without
// any effect on the next one.
class ListDelegates : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // skin, the model and the entries without checking them again.
        ASSERT_TRUE(skin.applied);
        view.resize(900, 500);
        ASSERT_TRUE(list.load(&view)) << "the generated media did not load";
        view.setModel(list.model.get());
        // Polishing, showing and one round of events let the view lay out its rows. The rectangles
        // that optionFor takes from visualRect depend on that layout.
        view.ensurePolished();
        view.show();
        QApplication::processEvents();
    }

    QModelIndex cell(int row, const char* key, const QModelIndex& parent = QModelIndex()) const
    {
        return list.model->index(row, list.model->keyColumn(key), parent);
    }

    // Delegates work out their check box and buttons from option.rect, so it has to be the cell's
    // present rectangle. Build the option anew after anything that moves or resizes rows.
    QStyleOptionViewItem optionFor(const QModelIndex& index) const
    {
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        option.state |= QStyle::State_Enabled;
        return option;
    }

    // Gives null both for a column without a delegate and for one whose delegate is of another
    // class, so a null check covers the two.
    template <typename Delegate> Delegate* delegate(const char* key) const
    {
        return dynamic_cast<Delegate*>(view.itemDelegateForColumn(list.model->keyColumn(key)));
    }

    // A left (or other) button release or double click at a point of the
    // viewport, given to the cell's delegate as the view would.
    bool click(QAbstractItemDelegate* d, const QModelIndex& index, const QPoint& at,
               QEvent::Type type = QEvent::MouseButtonRelease, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        // Called directly because the return value is part of what is tested: true means the
        // delegate took the event, false that it left it alone.
        return d->editorEvent(&event, list.model.get(), optionFor(index), index);
    }

    FfVideoModelItem* item(const QModelIndex& index) const { return list.model->itemByModelIndex(index); }

    // Declared first, so the skin is in place before the view is built and stays until the view is
    // gone.
    DefaultSkin skin;
    // The view goes first: its editors still use the list's catalogue.
    FilledList list;
    FfVideoView view;
};

} // namespace

TEST_F(ListDelegates, TheViewInstallsTheColumnDelegatesByKey)
{
    EXPECT_NE(delegate<FfVideoItemInputDelegate>(kName), nullptr);
    EXPECT_NE(delegate<FfVideoItemProfileDelegate>(kProfile), nullptr);
    EXPECT_NE(delegate<FfVideoItemOutputDelegate>(kOutput), nullptr);
    EXPECT_NE(delegate<FfVideoItemOperationDelegate>(kOperation), nullptr);
    for (const char* key :
         {FfVideoModelItem::ffvideo_column_duration, FfVideoModelItem::ffvideo_column_trimmed_length}) {
        // Such a column may have no delegate or a plain one; only the FfVideoItemDelegate family
        // is ruled out.
        const int column = list.model->keyColumn(key);
        EXPECT_EQ(dynamic_cast<FfVideoItemDelegate*>(view.itemDelegateForColumn(column)), nullptr) << key;
    }
    EXPECT_EQ(delegate<FfVideoItemInputDelegate>(kName)->ffVideoView(), &view);
}

TEST_F(ListDelegates, RowHeightsFollowTheModeAndTheRowsPlaceInItsGroup)
{
    auto* input = delegate<FfVideoItemInputDelegate>(kName);
    const QModelIndex sheet = cell(SheetRow, kName);
    ASSERT_EQ(list.model->rowCount(sheet), 2);
    // The last track gets its extra height as the end of an open sheet, so the sheet has to be
    // expanded before anything is measured.
    view.expand(sheet);
    const QModelIndex first = list.model->index(0, 0, sheet);
    const QModelIndex last = list.model->index(1, 0, sheet);
    struct Case
    {
        const char* what;
        FfVideoView::ViewMode mode;
        QModelIndex index;
        int height;
    };
    // With a bottom of 8, the last track of the open sheet is 58 + 8 = 66 high in list mode.
    // Report mode drops the distinction: the same track is 40 high, like a top-level row.
    const Case cases[] = {
        {"top-level row", FfVideoView::ListMode, cell(VideoRow, kName), 76},
        {"first track", FfVideoView::ListMode, first, 58},
        {"last track of the open sheet", FfVideoView::ListMode, last, 58 + view.openItemBottomHeight()},
        {"report top-level row", FfVideoView::ReportMode, cell(VideoRow, kName), 40},
        {"report track", FfVideoView::ReportMode, last, 40},
    };
    for (const Case& c : cases) {
        // The mode has to be set before the height is asked for, since the same index gives
        // different heights in the two modes.
        view.setViewMode(c.mode);
        EXPECT_EQ(input->sizeHint(optionFor(c.index), c.index).height(), c.height) << c.what;
    }
    EXPECT_EQ(view.openItemBottomHeight(), 8);
}

TEST_F(ListDelegates, CheckBoxClicksToggleAndAPartlyCheckedSheetBecomesChecked)
{
    auto* input = delegate<FfVideoItemInputDelegate>(kName);
    const QModelIndex sheet = cell(SheetRow, kName);
    const QModelIndex video = cell(VideoRow, kName);
    int width = 0;
    // checkBoxIndicatorRect returns the box itself and writes into width the wider strip set aside
    // for it. Aiming at the centre keeps the click clear of the edges.
    auto checkCentre = [&](const QModelIndex& index) {
        const QRect rect = input->checkBoxIndicatorRect(optionFor(index), width, index);
        EXPECT_GT(width, rect.width());
        return rect.center();
    };

    // One track off leaves the sheet partly checked.
    list.model->setData(list.model->index(0, 0, sheet), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_EQ(sheet.data(Qt::CheckStateRole).toInt(), Qt::PartiallyChecked);
    // A click turns a box off only from fully checked; from partly checked it goes to checked.
    EXPECT_TRUE(click(input, sheet, checkCentre(sheet)));
    EXPECT_EQ(sheet.data(Qt::CheckStateRole).toInt(), Qt::Checked);

    ASSERT_EQ(video.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A real double click brings two releases besides this event, and each release toggles. If the
    // double click toggled too, the box would flip three times and end up changed. It is still
    // taken, hence the true.
    EXPECT_TRUE(click(input, video, checkCentre(video), QEvent::MouseButtonDblClick));
    EXPECT_EQ(video.data(Qt::CheckStateRole).toInt(), Qt::Checked) << "a double click changes nothing";
    EXPECT_FALSE(click(input, video, checkCentre(video), QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_EQ(video.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(click(input, video, checkCentre(video)));
    EXPECT_EQ(video.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // A key event has no position, so the index passed along is all that tells which row to
    // toggle.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_TRUE(input->editorEvent(&space, list.model.get(), optionFor(video), video));
    EXPECT_EQ(video.data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(ListDelegates, ThePlayButtonAsksToPlayFileEntriesButNotTheSheetItself)
{
    auto* input = delegate<FfVideoItemInputDelegate>(kName);
    QSignalSpy play(&view, &FfVideoView::triggerCurItemPlay);
    // The order matters: checkBoxIndicatorRect writes the width of the check box strip, and
    // thumbnailRect needs that width to place the thumbnail slot and the play button behind it.
    auto buttonCentre = [&](const QModelIndex& index) {
        int checkWidth = 0;
        int slot = 0;
        QRect button;
        const QStyleOptionViewItem option = optionFor(index);
        input->checkBoxIndicatorRect(option, checkWidth, index);
        input->thumbnailRect(index, option.rect, checkWidth, slot, button);
        EXPECT_GT(slot, 0);
        return button.center();
    };
    const QModelIndex sheet = cell(SheetRow, kName);
    EXPECT_TRUE(click(input, sheet, buttonCentre(sheet))) << "the release is taken";

    const QModelIndex video = cell(VideoRow, kName);
    EXPECT_FALSE(click(input, video, buttonCentre(video), QEvent::MouseButtonRelease, Qt::RightButton));
    EXPECT_TRUE(click(input, video, buttonCentre(video)));
    // wait counts only signals that come after it has begun, so it also shows that the request is
    // sent after the click has returned, not during it.
    EXPECT_TRUE(play.wait(TestEnv::kStateLimit));
    EXPECT_EQ(view.currentItem().row(), VideoRow);
    // Requests reach the form in the order they were made: once one made
    // after the sheet's click has come, the sheet's would have come too.
    QSignalSpy down(&view, &FfVideoView::triggerCurItemMoveDown);
    view.triggerItemMoveDown(cell(VideoRow, kName));
    EXPECT_TRUE(down.wait(TestEnv::kStateLimit));
    EXPECT_EQ(play.count(), 1) << "the sheet itself does not play";
}

TEST_F(ListDelegates, OperationButtonsRequestDeleteAndMovesButDisabledMovesNothing)
{
    auto* operation = delegate<FfVideoItemOperationDelegate>(kOperation);
    QSignalSpy remove(&view, &FfVideoView::triggerCurItemDelete);
    QSignalSpy up(&view, &FfVideoView::triggerCurItemMoveUp);
    QSignalSpy down(&view, &FfVideoView::triggerCurItemMoveDown);
    QSignalSpy settings(&view, &FfVideoView::triggerCurItemProfileSetting);
    // The four rectangles keep the order of the call. As the clicks below show, index 0 asks for
    // the profile settings, 1 for deletion, 2 for a move up and 3 for a move down.
    auto buttons = [&](const QModelIndex& index) {
        QRect p, r, u, d;
        operation->calcOperatorsRect(index, optionFor(index).rect, p, r, u, d);
        return std::array<QRect, 4>{p, r, u, d};
    };
    const QModelIndex first = cell(VideoRow, kOperation);
    const QModelIndex middle = cell(ToneRow, kOperation);
    const QModelIndex last = cell(SheetRow, kOperation);
    const auto b = buttons(first);
    for (const QRect& r : b)
        ASSERT_TRUE(r.isValid());
    // One column, no gaps, top to bottom.
    EXPECT_EQ(b[1].top(), b[0].bottom() + 1);
    // QRect::bottom is top + height - 1, so touching buttons differ by one: with top 0 and height
    // 20 the bottom is 19 and the next one starts at 20.
    EXPECT_EQ(b[3].top(), b[2].bottom() + 1);

    EXPECT_FALSE(click(operation, first, b[2].center())) << "the first row cannot move up";
    EXPECT_FALSE(click(operation, last, buttons(last)[3].center())) << "the last row cannot move down";
    EXPECT_TRUE(click(operation, middle, buttons(middle)[1].center(), QEvent::MouseButtonDblClick));

    // Requests reach the form in the order they were made, so each one
    // waited for shows that none refused before it came.
    EXPECT_TRUE(click(operation, first, b[3].center()));
    EXPECT_TRUE(down.wait(TestEnv::kStateLimit));
    EXPECT_TRUE(click(operation, last, buttons(last)[2].center()));
    EXPECT_TRUE(up.wait(TestEnv::kStateLimit));
    // The one request is the first row's. Had the last row's refused click sent another, it would
    // have come before the move up just waited for, and the count would be 2.
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(remove.count(), 0) << "a double-click removes nothing";
    EXPECT_TRUE(click(operation, middle, buttons(middle)[1].center()));
    EXPECT_TRUE(remove.wait(TestEnv::kStateLimit));
    EXPECT_EQ(up.count(), 1);
    // The clicked row has become the current one, although the clicks before it went to the first
    // and last rows.
    EXPECT_EQ(view.currentItem().row(), ToneRow);
    EXPECT_TRUE(click(operation, middle, buttons(middle)[0].center()));
    EXPECT_TRUE(settings.wait(TestEnv::kStateLimit));
    // The corner of the viewport lies outside this row's buttons, so the release is not taken.
    EXPECT_FALSE(click(operation, middle, QPoint(0, 0)));
}

TEST_F(ListDelegates, TheOutputNameEditorRefusesNamesNoFileCanHaveAndKeepsTheOldForBlanks)
{
    auto* output = delegate<FfVideoItemOutputDelegate>(kOutput);
    const QModelIndex name = cell(VideoRow, kOutput);
    const QString old = name.data(Qt::EditRole).toString();
    ASSERT_FALSE(old.isEmpty());
    // The test owns the editor although the viewport is its parent. It is deleted when the test
    // body ends, while the view still exists, and a deleted child leaves its parent's list, so it
    // is not freed twice.
    std::unique_ptr<QWidget> editor(output->createEditor(view.viewport(), optionFor(name), name));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    output->setEditorData(edit, name);
    EXPECT_EQ(edit->text(), old);

    // Typed one key at a time; a control character can only arrive pasted.
    struct Case
    {
        const char* what;
        QString typed;
        QString shown;
        bool pasted;
    };
    // Fifty characters are the longest name the editor holds, so an x typed after them is dropped
    // and the text stays as it was.
    const QString fifty(50, QChar('n'));
    const Case cases[] = {
        {"question mark", "a?b", "ab", false},
        {"backslash", "a\\b", "ab", false},
        {"slash", "a/b", "ab", false},
        {"colon", "a:b", "ab", false},
        {"double quote", "a\"b", "ab", false},
        {"vertical bar", "a|b", "ab", false},
        {"asterisk", "a*b", "ab", false},
        {"less-than", "a<b", "ab", false},
        {"greater-than", "a>b", "ab", false},
        {"control character", QString("a") + QChar(7) + "b", "ab", true},
        {"a 51st character", fifty + "x", fifty, false},
        {"an ordinary name", "Summer 2026", "Summer 2026", false},
    };
    // Characters go in one by one, so a refused one drops out alone and the rest carry on: a, then
    // ?, then b leaves ab.
    for (const Case& c : cases) {
        edit->clear();
        for (const QChar ch : c.typed) {
            if (c.pasted)
                edit->insert(ch);
            else
                QTest::keyClicks(edit, QString(ch));
        }
        EXPECT_EQ(edit->text(), c.shown) << c.what;
    }

    // These texts are turned down when they are committed, not while they are typed: setModelData
    // leaves the model's name as it was.
    for (const char* blank : {"   ", ".", ".."}) {
        edit->setText(blank);
        output->setModelData(edit, list.model.get(), name);
        EXPECT_EQ(name.data(Qt::EditRole).toString(), old) << "committing \"" << blank << "\"";
    }
    // The spaces at both ends are cut off on commit, while the one inside the name stays.
    edit->setText("  Summer 2026 ");
    output->setModelData(edit, list.model.get(), name);
    EXPECT_EQ(name.data(Qt::EditRole).toString(), "Summer 2026");
}

TEST_F(ListDelegates, ATypedNameCommitsWithoutLeadingDotsSoTheOutputIsNotHidden)
{
    auto* output = delegate<FfVideoItemOutputDelegate>(kOutput);
    const QModelIndex name = cell(VideoRow, kOutput);
    std::unique_ptr<QWidget> editor(output->createEditor(view.viewport(), optionFor(name), name));
    auto* edit = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(edit, nullptr);
    output->setEditorData(edit, name);

    // Typed key by key; an empty committed name keeps the one before.
    const struct
    {
        // Two steps lead to the result: for ../x the editor refuses the slash, leaving ..x, and
        // the commit strips the dots to x. Spaces mixed with leading dots go too, so " . .y"
        // becomes y, but dots inside or at the end stay.
        const char* typed;
        const char* committed;
    } cases[] = {
        {"../x", "x"}, {".hidden", "hidden"}, {"...", ""}, {"a.b", "a.b"},      {" . .y", "y"},
        {"..", ""},    {"z.", "z."},          {". .", ""}, {"...tail", "tail"},
    };
    QString before = name.data(Qt::EditRole).toString();
    for (const auto& c : cases) {
        edit->clear();
        QTest::keyClicks(edit, c.typed);
        output->setModelData(edit, list.model.get(), name);
        // The name that is kept is the one from the round before, not the first one: after .hidden
        // has committed hidden, typing ... leaves hidden. That is why before is read again at the
        // end of each round.
        const QString expected = *c.committed ? QString(c.committed) : before;
        EXPECT_EQ(name.data(Qt::EditRole).toString().toStdString(), expected.toStdString())
            << "typed \"" << c.typed << "\"";
        before = name.data(Qt::EditRole).toString();
    }
}

TEST_F(ListDelegates, APickedProfileChangesTheEntrysOutputAtOnceAndNotAfterTheEntryHasGone)
{
    ASSERT_TRUE(list.otherProfile.isValid());
    const QModelIndex profileCell = cell(VideoRow, kProfile);
    FfVideoModelItem* entry = item(profileCell);
    ASSERT_EQ(entry->profileIndex(), list.profile);
    FfProfileItem* other = list.catalogue->profileByModelIndex(list.otherProfile);
    ASSERT_NE(other, nullptr);

    // A left click on the cell opens the picker.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.visualRect(profileCell).center());
    // The picker sits on the cell as its index widget, so null here means that the click opened no
    // editor.
    auto* box = qobject_cast<FfProfileBox*>(view.indexWidget(profileCell));
    ASSERT_NE(box, nullptr) << "no picker opened";
    EXPECT_EQ(box->currentItemIndex(), list.profile);
    auto* profiles = delegate<FfVideoItemProfileDelegate>(kProfile);
    EXPECT_EQ(profiles->editedIndex(), profileCell);

    // Stands for the user's pick. No events run and nothing is committed between this and the
    // checks, so the entry must have changed by the time the call returns.
    box->setCurrentItemIndex(list.otherProfile);
    EXPECT_EQ(entry->profileIndex(), list.otherProfile);
    ASSERT_NE(entry->output(0, false), nullptr);
    EXPECT_EQ(QString(entry->output(0, false)->format), other->format_name.trimmed());

    // The editor's entry goes away while the picker is open: a later pick
    // must not reach it, or any other entry.
    FfVideoModelItem* tone = item(cell(ToneRow, kProfile));
    // Fetched before the removal, because rows shift afterwards: the tone moves from row 1 to row
    // 0.
    const QModelIndex toneProfile = tone->profileIndex();
    ASSERT_TRUE(list.model->rootItem()->removeItemWithUpdate(entry));
    // Removal takes the entry out of the model without freeing it, so it is deleted here; entry
    // must not be used after this.
    delete entry;
    EXPECT_FALSE(profiles->editedIndex().isValid());
    box->setCurrentItemIndex(list.profile);
    // The tone now stands in the row that was being edited. A delegate that remembered only the
    // row number would have written the late pick to it.
    EXPECT_EQ(tone->profileIndex(), toneProfile);
}

TEST_F(ListDelegates, TheTypeColumnMarksVideo3DAndAudioEntries)
{
    // Made here instead of taken from the view, so the marks are tested whether or not the view
    // shows a type column.
    FfVideoItem3DFlagsDelegate marks;
    marks.setFfVideoView(&view);
    FfVideoModelItem* video = item(cell(VideoRow, kName));
    // The changed copy is only prepared here. It is given to the entry after the loop, so the loop
    // still paints the video as 2D.
    CIInput input = *video->input();
    input.flags = CI_FLAG_3D;
    input.out3D = 1;

    struct Case
    {
        const char* what;
        int row;
        QColor colour;
    };
    const Case cases[] = {
        {"video", VideoRow, QColor("#2f80ed")},
        {"audio", ToneRow, QColor("#27ae60")},
    };
    for (FfVideoView::ViewMode mode : {FfVideoView::ListMode, FfVideoView::ReportMode}) {
        view.setViewMode(mode);
        for (const Case& c : cases) {
            QImage canvas(60, 60, QImage::Format_ARGB32);
            canvas.fill(Qt::white);
            QStyleOptionViewItem option = optionFor(cell(c.row, kName));
            option.rect = canvas.rect();
            {
                // The inner block ends the painter before the image's pixels are read.
                QPainter painter(&canvas);
                marks.paint(&painter, option, cell(c.row, kName));
            }
            // More than 100 of the canvas's 60 x 60 = 3600 pixels have to come near the colour,
            // which shows a real mark without fixing its exact shape.
            EXPECT_GT(countNear(canvas, canvas.rect(), c.colour, 24), 100) << c.what << " in mode " << mode;
        }
    }
    ASSERT_TRUE(video->updateInputData(&input, nullptr, nullptr));
    view.setViewMode(FfVideoView::ListMode);
    QImage canvas(60, 60, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QStyleOptionViewItem option = optionFor(cell(VideoRow, kName));
    option.rect = canvas.rect();
    {
        QPainter painter(&canvas);
        marks.paint(&painter, option, cell(VideoRow, kName));
    }
    EXPECT_GT(countNear(canvas, canvas.rect(), QColor("#c0392b"), 24), 100) << "3D";
    // No blue is left, so the 3D mark replaces the video mark and is not drawn beside it.
    EXPECT_EQ(countNear(canvas, canvas.rect(), QColor("#2f80ed"), 24), 0);
}

TEST_F(ListDelegates, AClipIsMarkedLikeItsSourceWhenJoinedAndNotAtAllWhenSplit)
{
    FfVideoItem3DFlagsDelegate marks;
    marks.setFfVideoView(&view);
    FfVideoModelItem* video = item(cell(VideoRow, kName));
    // Builds a clip of two segments from the same video and returns its index. The segments are
    // handed to the clip and the clip to the model, so neither is deleted here. With joined false,
    // each segment keeps an output of its own.
    auto appendClip = [&](bool joined) {
        auto* clip = new FfTrimItem(list.model.get(), list.model.get());
        EXPECT_TRUE(clip->initByMediaItem(video, joined, list.profile));
        for (const auto& cut : {std::make_pair(0.0, 0.5), std::make_pair(0.8, 1.2)}) {
            auto* segment = new FfTrimMediaItem(list.model.get(), clip);
            EXPECT_TRUE(segment->initByMediaItem(video, cut.first, cut.second, list.profile));
            clip->appendItem(segment);
        }
        EXPECT_TRUE(list.model->appendTrimItem(clip));
        return list.model->itemIndex(clip, 0);
    };
    const QModelIndex joined = appendClip(true);
    const QModelIndex split = appendClip(false);
    const QColor video2D("#2f80ed"), audio("#27ae60"), video3D("#c0392b");
    for (FfVideoView::ViewMode mode : {FfVideoView::ListMode, FfVideoView::ReportMode}) {
        view.setViewMode(mode);
        auto paintMark = [&](const QModelIndex& index) {
            QImage canvas(60, 60, QImage::Format_ARGB32);
            canvas.fill(Qt::white);
            QStyleOptionViewItem option = optionFor(index);
            option.rect = canvas.rect();
            {
                QPainter painter(&canvas);
                marks.paint(&painter, option, index);
            }
            return canvas;
        };
        const QImage joinedMark = paintMark(joined);
        EXPECT_GT(countNear(joinedMark, joinedMark.rect(), video2D, 24), 100) << "joined, mode " << mode;
        EXPECT_EQ(countNear(joinedMark, joinedMark.rect(), audio, 24), 0) << "joined, mode " << mode;
        // Each segment of a split clip has its own output and mark; the
        // clip's own row has none.
        const QImage splitMark = paintMark(split);
        for (const QColor& colour : {video2D, audio, video3D})
            EXPECT_EQ(countNear(splitMark, splitMark.rect(), colour, 24), 0) << "split, mode " << mode;
        const QImage segmentMark = paintMark(list.model->index(0, 0, split));
        EXPECT_GT(countNear(segmentMark, segmentMark.rect(), video2D, 24), 100) << "segment, mode " << mode;
    }
}

TEST_F(ListDelegates, AStatusCellRunningAt42PercentFillsThatMuchOfItsBar)
{
    // The list's entries report no process state of their own, so the cell
    // is painted for a state and progress given here.
    QStyleOptionViewItem option = optionFor(cell(VideoRow, kName));
    QImage canvas(400, 40, QImage::Format_ARGB32);
    option.rect = canvas.rect();
    // The canvas is made white again first, so nothing of an earlier state shows through and two
    // results can be compared pixel by pixel.
    auto paintState = [&](int state, int percentage) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        FfVideoItemStatusDelegate::paintState(&painter, option, state, percentage);
    };
    paintState(2, 0);
    const QImage empty = canvas.copy();
    paintState(2, 42);
    // The filled part differs from the empty bar along its middle line.
    int first = -1;
    int last = -1;
    // The line is 40 / 2 - 4 = 16 down. The strip within 30 pixels of the centre, x from 170 to
    // 230, is passed over, because the label there changes from 0% to 42% and would be taken for
    // filled bar.
    const int y = canvas.height() / 2 - 4;
    for (int x = 0; x < canvas.width(); ++x) {
        if (canvas.pixel(x, y) != empty.pixel(x, y) && qAbs(x - canvas.width() / 2) > 30) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    // At 42 percent the fill should end near 0.42 * 400 = 168, give or take 20, which is just
    // before the strip passed over. If nothing differs, both values stay -1 and the check of last
    // fails.
    EXPECT_LT(first, 10);
    EXPECT_NEAR(last, 0.42 * canvas.width(), 0.05 * canvas.width());
    // The label "42%" stands in the middle.
    int label = 0;
    // Counts differing pixels over the full height of the middle strip. The fill should end at
    // about 168, before the strip starts at 170, so the difference here comes from the text.
    for (int x = canvas.width() / 2 - 30; x < canvas.width() / 2 + 30; ++x) {
        for (int yy = 0; yy < canvas.height(); ++yy)
            label += canvas.pixel(x, yy) != empty.pixel(x, yy);
    }
    EXPECT_GT(label, 20);

    EXPECT_EQ(FfVideoItemStatusDelegate::stateText(1), "Prepare");
    EXPECT_EQ(FfVideoItemStatusDelegate::stateText(3), "Pause");
    EXPECT_EQ(FfVideoItemStatusDelegate::stateText(4), "Finish");
    EXPECT_EQ(FfVideoItemStatusDelegate::stateText(5), "Error");
    EXPECT_TRUE(FfVideoItemStatusDelegate::stateText(0).isEmpty());
}

TEST_F(ListDelegates, TheStatusCellDrawsEachStateTheConversionPanelReports)
{
    QStyleOptionViewItem option = optionFor(cell(VideoRow, kName));
    QImage canvas(400, 40, QImage::Format_ARGB32);
    option.rect = canvas.rect();
    // As for a row with an output, whose Status cell has a text of its own;
    // left empty here, so that only the state's word shows.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QString();
    auto drawn = [&](int state) {
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        FfVideoItemStatusDelegate::paintState(&painter, option, state, 42);
        // Ended by hand, because the image is copied in the return statement while the painter is
        // still in scope.
        painter.end();
        return canvas.copy();
    };
    const QImage blank = drawn(FfVideoModelItem::ProcessNone);
    struct Case
    {
        FfVideoModelItem::ProcessState state;
        const char* text;
        bool bar;
    };
    const Case cases[] = {
        {FfVideoModelItem::ProcessNone, "", false},
        {FfVideoModelItem::ProcessPreparing, "Prepare", false},
        {FfVideoModelItem::ProcessRunning, "", true},
        {FfVideoModelItem::ProcessPaused, "Pause", false},
        {FfVideoModelItem::ProcessFinished, "Finish", false},
        {FfVideoModelItem::ProcessFailed, "Error", false},
    };
    const QImage bar = drawn(FfVideoModelItem::ProcessRunning);
    for (const Case& c : cases) {
        EXPECT_EQ(FfVideoItemStatusDelegate::stateText(c.state), QString(c.text)) << c.state;
        const QImage seen = drawn(c.state);
        // A word or the bar shows; the empty state leaves the cell blank.
        EXPECT_EQ(seen != blank, c.bar || *c.text) << c.state;
        // Equality with the reference bar separates the running state from the worded ones:
        // running differs from blank and equals bar, paused differs from both, and none equals
        // blank. All are drawn at 42 percent, so the other states are also seen to ignore the
        // figure.
        EXPECT_EQ(seen == bar, c.bar) << c.state;
    }
}

TEST_F(ListDelegates, TheIndexEditorOffersThePositionsAmongTheSiblings)
{
    FfVideoIndexDelegate index;
    index.setFfVideoView(&view);
    const QModelIndex tone = cell(ToneRow, kName);
    std::unique_ptr<QWidget> editor(index.createEditor(view.viewport(), optionFor(tone), tone));
    auto* spin = qobject_cast<QSpinBox*>(editor.get());
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), 0);
    // Positions count from 0, so three top-level entries give 0 to 2.
    EXPECT_EQ(spin->maximum(), 2);
    // An invalid index has no siblings to be placed among, so no editor is made.
    EXPECT_EQ(index.createEditor(view.viewport(), optionFor(QModelIndex()), QModelIndex()), nullptr);
}

TEST_F(ListDelegates, WithTheAdvancedProductTheViewShowsTypeMarksForEachEntryWithAnOutput)
{
    auto setAdvanced = [](const char* value) {
        uxProductInfo::instance()->parseProductExtendInfoContent(
            QString("<Extend><Param name=\"corvaneProduct\" value=\"%1\"/></Extend>").arg(value));
    };
    // The product information is one shared instance that outlives this test. The setting is
    // needed only while the view is constructed, and it goes back to 0 right after, so that later
    // views do not become advanced ones; the column must stay visible all the same.
    setAdvanced("1");
    FfVideoView typed;
    setAdvanced("0");
    typed.resize(900, 500);
    // Shares the fixture's model with the other view. As a local it is destroyed before the
    // fixture, and so before the model.
    typed.setModel(list.model.get());
    typed.ensurePolished();
    typed.show();
    QApplication::processEvents();
    const int column = list.model->keyColumn(FfVideoModelItem::ffvideo_column_3dflags);
    ASSERT_GE(column, 0);
    EXPECT_FALSE(typed.isColumnHidden(column));
    ASSERT_NE(dynamic_cast<FfVideoItem3DFlagsDelegate*>(typed.itemDelegateForColumn(column)), nullptr);

    // Grabs the viewport, not the whole view, because visualRect gives viewport positions; the
    // rectangles below then fit the image without a shift for the header.
    const QImage image = typed.viewport()->grab().toImage();
    const QColor video("#2f80ed");
    const QColor audio("#27ae60");
    const QRect videoMark = typed.visualRect(list.model->index(VideoRow, column));
    const QRect toneMark = typed.visualRect(list.model->index(ToneRow, column));
    const QRect sheetMark = typed.visualRect(list.model->index(SheetRow, column));
    EXPECT_GT(countNear(image, videoMark, video, 24), 100);
    EXPECT_EQ(countNear(image, videoMark, audio, 24), 0);
    EXPECT_GT(countNear(image, toneMark, audio, 24), 100);
    // Counts cannot be negative, so a sum of 0 means that neither colour appears in the sheet's
    // cell.
    EXPECT_EQ(countNear(image, sheetMark, audio, 24) + countNear(image, sheetMark, video, 24), 0)
        << "the sheet itself has no output";
}
