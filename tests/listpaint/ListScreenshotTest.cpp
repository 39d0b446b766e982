/*
 * Shows a real list view filled with generated media, grabs its viewport and counts pixels near
 * the skin's colours inside rectangles taken from the view and its delegates. One fixture uses the
 * view as a window of its own and looks at rows, thumbnails, buttons and texts in both view modes.
 * The other puts it beside a line edit, with a second window to take the activation, and looks
 * only at the selected row. In both, the skin comes before the list, and the view is attached to
 * the model while the entries load.
 */
#include "FfVideoItemInputDelegate.h"
#include "FfVideoItemOperationDelegate.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoView.h"
#include "ListPaintFixtures.h"
#include "TestEnv.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ListPaintFixtures;

namespace {

// Colours of the Default skin's list pictures.
const QColor kSelectedRow("#dbe9fc");
const QColor kHoverRow("#f1f6fd");
const QColor kNormalRow("#ffffff");
const QColor kTrackRow("#f8f9fb");
const QColor kBranch("#7d8794");
const QColor kButton("#6b7480");
const QColor kDisabledButton("#c9ced5");
const QColor kText("#1f2328");
const QColor kSelectedText("#0f3f86");
const QColor kReportSelection("#d6e6fd");

class ListScreenshot : public testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on the
        // skin and on three entries.
        ASSERT_TRUE(skin.applied);
        view.resize(900, 520);
        ASSERT_TRUE(list.load(&view));
        view.setModel(list.model.get());
        view.show();
        // Without an active window the selected row would be drawn in its inactive look.
        QApplication::setActiveWindow(&view);
        // Opens the sheet, so that its tracks have rows to measure.
        view.expand(index(SheetEntry));
        view.selectItem(index(VideoEntry));
        QApplication::processEvents();
    }

    // Row numbers as FilledList::load appends the entries; a change of order there has to be
    // followed here.
    enum Entry
    {
        VideoEntry = 0,
        ToneEntry = 1,
        SheetEntry = 2
    };

    QModelIndex index(int row, const char* key = FfVideoModelItem::ffvideo_column_name,
                      const QModelIndex& parent = QModelIndex()) const
    {
        return list.model->index(row, list.model->keyColumn(key), parent);
    }

    // The whole width of a row in the viewport.
    QRect rowRect(const QModelIndex& index) const
    {
        const QRect r = view.visualRect(index);
        // visualRect covers a single cell. Widened to the viewport, the row takes in the
        // indentation band and the other columns as well.
        return QRect(0, r.top(), view.viewport()->width(), r.height());
    }

    // Puts the cursor over a row, lets the layout settle and grabs the
    // viewport; the picture is kept for a look after a failure.
    QImage shot(const QModelIndex& hovered, const QString& name)
    {
        // Events are processed before the move because rowRect reads the layout, and after it so
        // that the view notices the cursor and repaints before the grab.
        QApplication::processEvents();
        QCursor::setPos(view.viewport()->mapToGlobal(rowRect(hovered).center()));
        QApplication::processEvents();
        const QImage image = view.viewport()->grab().toImage();
        image.save(TestEnv::runDir() + "/" + name + ".png");
        return image;
    }

    // Asks the delegate for the place instead of working it out again. The index has to be in a
    // column served by an FfVideoItemInputDelegate.
    QRect thumbnail(const QModelIndex& index, QRect* button = nullptr) const
    {
        auto* input = qobject_cast<FfVideoItemInputDelegate*>(view.itemDelegateForColumn(index.column()));
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        int checkWidth = 0;
        int slot = 0;
        QRect play;
        // Goes first, as the check box width is an input of the thumbnail's place.
        input->checkBoxIndicatorRect(option, checkWidth, index);
        const QRect rect = input->thumbnailRect(index, option.rect, checkWidth, slot, play);
        if (button)
            *button = play;
        return rect;
    }

    static double share(const QImage& image, const QRect& rect, const QColor& colour)
    {
        // The tolerance of 3 is narrow because row colours lie close together: kNormalRow and
        // kTrackRow differ by 7, 6 and 4, so countNear's default of 10 would take one for the
        // other. An empty area gives 0 instead of a division by zero.
        const QRect area = rect & image.rect();
        return area.isEmpty() ? 0
                              : double(countNear(image, area, colour, 3)) / (area.width() * area.height());
    }

    DefaultSkin skin;
    // The view goes first: its editors still use the list's catalogue.
    FilledList list;
    // Declared last, as members are destroyed in reverse order.
    FfVideoView view;
};

} // namespace

TEST_F(ListScreenshot, ListModeShowsSkinnedRowsBranchesThumbnailsButtonsAndTexts)
{
    ASSERT_EQ(view.viewMode(), FfVideoView::ListMode);
    // Hovering the tone puts three states into one picture: the clip is selected, the tone hovered
    // and the sheet neither.
    const QImage image = shot(index(ToneEntry), "list_mode");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(distinctColours(image, image.rect()), 50) << "a blank picture";

    // Each row's background in its state.
    EXPECT_GT(share(image, rowRect(index(VideoEntry)), kSelectedRow), 0.3) << "selected row";
    // The share asked for is well below 1 because thumbnail, texts and buttons cover part of the
    // row.
    EXPECT_GT(share(image, rowRect(index(ToneEntry)), kHoverRow), 0.3) << "hovered row";
    EXPECT_LT(share(image, rowRect(index(ToneEntry)), kSelectedRow), 0.01);
    EXPECT_GT(share(image, rowRect(index(SheetEntry)), kNormalRow), 0.3) << "open sheet row";
    const QModelIndex track = index(0, FfVideoModelItem::ffvideo_column_name, index(SheetEntry));
    EXPECT_GT(share(image, rowRect(track), kTrackRow), 0.3) << "track row";

    // The open branch picture stands in the sheet row's indentation band.
    const QRect sheetRow = rowRect(index(SheetEntry));
    const QRect band(0, sheetRow.top(), view.indentation(), sheetRow.height());
    // kBranch and kButton are 18 to 20 apart on each channel, so a tolerance of 16 around one does
    // not take in the exact colour of the other.
    EXPECT_GT(countNear(image, band, kBranch, 16), 8) << "branch picture";
    const QRect videoRow = rowRect(index(VideoEntry));
    EXPECT_EQ(countNear(image, QRect(0, videoRow.top(), view.indentation(), videoRow.height()), kBranch, 16),
              0)
        << "an entry without rows has no branch";

    // Thumbnails: the clip's own picture, the skin's default for the tone.
    QRect play;
    const QRect clipThumb = thumbnail(index(VideoEntry), &play);
    // The clip is 320 by 240, and at a width of 80 that shape gives a height of 60.
    EXPECT_EQ(clipThumb.size(), QSize(80, 60));
    EXPECT_GT(distinctColours(image, clipThumb), 20) << "clip thumbnail";
    // The tolerance of 12 just leaves out the hovered row behind: kHoverRow is 11, 12 and 14 away
    // from this colour, so at 14 the background itself would count.
    EXPECT_GT(countNear(image, thumbnail(index(ToneEntry)), QColor("#e6eaef"), 12), 500)
        << "default tone thumbnail";
    EXPECT_GT(countNear(image, play, Qt::white, 40), 10) << "play button over the selected row's thumbnail";

    // Row buttons of the Operation column: plain on the sheet row, move up
    // disabled on the first row.
    auto* operation = qobject_cast<FfVideoItemOperationDelegate*>(
        view.itemDelegateForColumn(list.model->keyColumn(FfVideoModelItem::ffvideo_column_operation)));
    QRect p, r, u, d;
    const QModelIndex toneOps = index(ToneEntry, FfVideoModelItem::ffvideo_column_operation);
    operation->calcOperatorsRect(toneOps, view.visualRect(toneOps), p, r, u, d);
    EXPECT_GT(countNear(image, p, kButton, 16), 8) << "profile settings";
    EXPECT_GT(countNear(image, r, kButton, 16), 8) << "delete";
    // The sheet's profile is not its own to set: no settings button.
    const QModelIndex sheetOps = index(SheetEntry, FfVideoModelItem::ffvideo_column_operation);
    // The same four rectangles are filled again, so an invalid p also shows that the tone's value
    // from the call above was replaced.
    operation->calcOperatorsRect(sheetOps, view.visualRect(sheetOps), p, r, u, d);
    EXPECT_FALSE(p.isValid());
    EXPECT_GT(countNear(image, r, kButton, 16), 8) << "the sheet's delete";
    const QModelIndex videoOps = index(VideoEntry, FfVideoModelItem::ffvideo_column_operation);
    operation->calcOperatorsRect(videoOps, view.visualRect(videoOps), p, r, u, d);
    EXPECT_GT(countNear(image, u, kDisabledButton, 12), 8) << "disabled move up";
    // Together with the line before, this tells a disabled picture from an enabled one: the first
    // entry has nothing above it to move past.
    EXPECT_EQ(countNear(image, u, kButton, 12), 0);
    EXPECT_GT(countNear(image, d, kButton, 16), 8) << "move down";

    // Texts right of the thumbnails, in the colour of the row's state.
    const QRect videoText(clipThumb.right() + 10, videoRow.top(), 200, videoRow.height());
    // kSelectedText and kText are 94 apart in blue, so even a wide tolerance, needed for the soft
    // edges of letters, keeps them apart.
    EXPECT_GT(countNear(image, videoText, kSelectedText, 30), 20) << "selected row's text";
    const QRect toneRow = rowRect(index(ToneEntry));
    // Uses the clip's thumbnail edge for the tone too, which relies on the texts of both rows
    // starting at about the same place.
    const QRect toneText(clipThumb.right() + 10, toneRow.top(), 200, toneRow.height());
    EXPECT_GT(countNear(image, toneText, kText, 30), 20) << "hovered row's text";
    const QRect output = view.visualRect(index(VideoEntry, FfVideoModelItem::ffvideo_column_output));
    EXPECT_GT(countNear(image, output.adjusted(10, 0, 0, 0), kSelectedText, 30), 20) << "output name";
}

TEST_F(ListScreenshot, ReportModeShowsTheHeaderSmallThumbnailsAndTheSelection)
{
    view.setViewMode(FfVideoView::ReportMode);
    QApplication::processEvents();
    const QImage image = shot(index(ToneEntry), "report_mode");
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(view.header()->isVisible());
    EXPECT_GT(distinctColours(image, image.rect()), 30) << "a blank picture";

    const QRect selected = rowRect(index(VideoEntry));
    EXPECT_EQ(selected.height(), 40);
    // kReportSelection is 5 away from list mode's kSelectedRow in red, beyond the 3 that share
    // allows, so a list-mode background would not pass here.
    EXPECT_GT(share(image, selected, kReportSelection), 0.2) << "selected row";
    EXPECT_LT(share(image, rowRect(index(ToneEntry)), kSelectedRow), 0.01) << "no list-mode backgrounds";

    const QRect thumb = thumbnail(index(VideoEntry));
    // The 4:3 shape of the clip again: 48 wide gives 36 high, which fits the row of 40.
    EXPECT_EQ(thumb.size(), QSize(48, 36));
    EXPECT_GT(distinctColours(image, thumb), 20) << "small clip thumbnail";
    // selected.left() is 0, as rowRect starts at the viewport's edge. The offset is added to the
    // cell's own left edge, so the strip starts at least six pixels right of the thumbnail.
    const QRect name =
        view.visualRect(index(VideoEntry)).adjusted(thumb.right() + 6 - selected.left(), 0, 0, 0);
    EXPECT_GT(countNear(image, name, kSelectedText, 40), 10) << "selected row's name";
    const QRect tone =
        view.visualRect(index(ToneEntry)).adjusted(thumb.right() + 6 - selected.left(), 0, 0, 0);
    EXPECT_GT(countNear(image, tone, kText, 60), 10) << "name";
}

namespace {

const QColor kInactiveSelectedRow("#e9ecf0");

// The list as one widget among others of the main window.
class ListSelectionLook : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(skin.applied);
        auto* layout = new QVBoxLayout(&window);
        view = new FfVideoView;
        edit = new QLineEdit;
        // The layout hands the view and the line edit to the window, which deletes them.
        layout->addWidget(view);
        layout->addWidget(edit);
        window.resize(900, 520);
        ASSERT_TRUE(list.load(view));
        view->setModel(list.model.get());
        window.show();
        view->selectItem(list.model->index(0, 0));
        other.resize(100, 100);
        other.show();
        // Both windows have to be on screen before a test can pass the activation between them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    }

    // Takes a new picture at each call, so it shows the state at that moment. The divisor is the
    // full row, so a part outside the viewport would lower the share.
    double selectedShare(const QColor& colour)
    {
        QApplication::processEvents();
        const QImage image = view->viewport()->grab().toImage();
        const QRect r = view->visualRect(list.model->index(0, 0));
        const QRect row(0, r.top(), view->viewport()->width(), r.height());
        return double(countNear(image, row, colour, 3)) / (row.width() * row.height());
    }

    DefaultSkin skin;
    FilledList list;
    // Declared after the list, so the window and the view in it are destroyed while the catalogue
    // still exists.
    QWidget window;
    QWidget other;
    FfVideoView* view = nullptr;
    QLineEdit* edit = nullptr;
};

} // namespace

// The second case separates an active window from the focus: a list that followed its own focus
// would turn grey there. kSelectedRow and kInactiveSelectedRow differ by 14 in red, so one cannot
// pass for the other at a tolerance of 3.
TEST_F(ListSelectionLook, TheSelectedRowLooksSelectedWhileItsWindowIsActiveWhereverTheFocusIs)
{
    struct Case
    {
        const char* what;
        QWidget* activeWindow;
        QWidget* focus;
        QColor row;
    };
    const Case cases[] = {
        {"the list has the focus", &window, view, kSelectedRow},
        {"a field of the same window has the focus", &window, edit, kSelectedRow},
        {"another window is active", &other, view, kInactiveSelectedRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.activeWindow->activateWindow();
        QApplication::setActiveWindow(c.activeWindow);
        // Activation may take effect later, so the picture has to wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(c.activeWindow));
        // Follows the activation because a widget gets the keyboard focus only in the active
        // window. In the last case the view merely becomes the widget its window will focus when
        // it is active again.
        c.focus->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(window.isActiveWindow(), c.activeWindow == &window);
        EXPECT_GT(selectedShare(c.row), 0.3);
    }
}
