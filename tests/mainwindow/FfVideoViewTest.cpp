/*
 * Drives the list view through its model, its header and mouse, drag and context menu events, and
 * checks column order and widths, selection, signals and painted pixels. Three tests call the
 * width calculation directly with worked numbers, and later ones check that a shown view arrives
 * at the same rules. The fixture clears the product parameters and fills a small catalogue of two
 * profiles; tests that depend on a parameter set it before they build their view. Most requests
 * from row buttons arrive through the event loop, so the tests wait for the last one and then
 * count the others.
 */
#include "FfVideoView.h"
#include "FfCheckBoxHeaderView.h"
#include "FfMediaItem.h"
#include "FfVideoItemInputDelegate.h"
#include "FfVideoModelItem.h"
#include "FfVideoViewLayout.h"
#include "ListTestSupport.h"
#include "ModelTestSupport.h"
#include "TestEnv.h"
#include "uxSrcMgr.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

using Item = FfVideoModelItem;

namespace {

// The view with the skin's background tile within reach of the tests.
class TiledView : public FfVideoView
{
public:
    void setBackgroundTile(const QImage& tile) { m_viewBgTile = tile; }
};

class ListView : public testing::Test
{
protected:
    // The parameters are emptied first, so a value set by an earlier test cannot change the
    // columns here. Registering the index list lets a signal spy store the view's selection
    // signal.
    ListView() : model(&catalogue)
    {
        qRegisterMetaType<QModelIndexList>();
        ListTestSupport::setProductParameters({});
        TestCatalogue::Spec second;
        second.name = "Tablet";
        second.id = 2;
        phone = catalogue.add(TestCatalogue::Spec());
        tablet = catalogue.add(second);
    }

    // Without a frame the viewport is as wide as the view while no scroll bar shows, which is what
    // lets the tests compare column sums with the width they asked for. It can be called again on
    // the same view to resize it.
    void show(FfVideoView& view, int width, int height = 300)
    {
        view.setFrameShape(QFrame::NoFrame);
        view.resize(width, height);
        view.show();
        QApplication::processEvents();
    }
    // The same clips may be added more than once. With an ASSERT failure only this helper ends,
    // not the test that called it.
    void add(int files, const QList<QModelIndex>& profiles)
    {
        ASSERT_GE(ListTestSupport::clips().size(), files);
        ASSERT_TRUE(ListTestSupport::addFiles(&model, ListTestSupport::clips().mid(0, files), profiles));
    }
    // Gives the first entry a second output, so that it opens on a group of
    // outputs.
    void addSecondOutput()
    {
        // Only a media entry can take another output, hence the cast. The final check matters
        // because the tests then use the entry's first child as the group that holds the outputs.
        auto* entry = dynamic_cast<FfMediaItem*>(model.itemByModelIndex(row(0)));
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->addOutput());
        ASSERT_GT(model.rowCount(row(0)), 0);
    }
    int column(const char* key) const { return model.keyColumn(key); }
    // The shown columns' keys in visual order.
    static QString shownColumns(const FfVideoView& view)
    {
        // Walks the header by visual position and translates to logical columns, so the result
        // shows the order on screen and not the order in the model.
        QStringList keys;
        QHeaderView* header = view.header();
        for (int i = 0; i < header->count(); ++i) {
            const int logical = header->logicalIndex(i);
            if (!header->isSectionHidden(logical))
                keys << view.ffVideoModel()->columnKey(logical);
        }
        return keys.join(", ");
    }
    // Column 0 is used because the view's selection lists are compared as one column 0 index per
    // row.
    QModelIndex row(int r, const QModelIndex& parent = QModelIndex()) const
    {
        return model.index(r, 0, parent);
    }

    // The catalogue stands before the model, which takes its address: members are built in this
    // order and destroyed in reverse, so the model never outlives it.
    TestCatalogue catalogue;
    TestVideoModel model;
    QModelIndex phone;
    QModelIndex tablet;
};

} // namespace

TEST(ListViewLayout, ListModeWidthsFillTheViewportWithFileNameAheadOfOutputName)
{
    struct Case
    {
        int width;
        int indentation;
        bool type;
        int fileName, outputName, typeWidth;
    };
    // Profile 82 and Operation 36 at zoom 1; Type 50 when shown.
    const Case cases[] = {
        {800, 20, false, 414, 268, 0}, {801, 20, false, 414, 269, 0}, {800, 20, true, 389, 243, 50},
        {300, 20, false, 164, 18, 0},  {100, 20, false, 63, -81, 0},
    };
    for (const Case& c : cases) {
        const auto w = FfVideoViewLayout::listModeWidths(c.width, c.indentation, 1.0, c.type);
        EXPECT_EQ(w.fileName, c.fileName) << c.width;
        EXPECT_EQ(w.outputName, c.outputName) << c.width;
        EXPECT_EQ(w.type, c.typeWidth);
        EXPECT_EQ(w.profile, 82);
        EXPECT_EQ(w.operation, 36);
        // The sum holds even where there is no room: at width 100 Output Name becomes -81 while
        // File Name stays at 63. A caller cannot count on positive widths.
        EXPECT_EQ(w.fileName + w.outputName + w.type + w.profile + w.operation, c.width);
    }
}

TEST(ListViewLayout, ReportWidthsShareTheViewportByWeightAndNeverGoBelowIt)
{
    using State = QList<QPair<int, int>>;
    struct Case
    {
        const char* what;
        State state;
        int width;
        QVector<int> widths;
    };
    // A pair is a logical column and its weight; widths recorded from the screen serve as weights
    // in the same way. The numbers 0, 1, 2, 3, 5 skip a column that is not shown.
    const State defaults = {{0, 20}, {1, 6}, {2, 6}, {3, 16}, {5, 12}};
    const State recorded = {{0, 300}, {1, 60}, {2, 60}, {3, 160}, {5, 120}};
    // The weights of the defaults add up to 60, so 600 pixels give 10 for each unit. At 605 the
    // shares are cut down to 201, 60, 60 and 161, and the last column takes the remaining 123. If
    // the weights add up to more than the width, as 700 does against 600, they are used as they
    // are. With zero weights the last column takes all 600.
    const Case cases[] = {
        {"defaults", defaults, 600, {200, 60, 60, 160, 120}},
        {"defaults with Type", {{0, 20}, {2, 6}, {3, 16}, {5, 12}, {6, 3}}, 570, {200, 60, 160, 120, 30}},
        {"last takes the rest", defaults, 605, {201, 60, 60, 161, 123}},
        {"too narrow keeps the weights", defaults, 30, {20, 6, 6, 16, 12}},
        {"recorded, narrower window", recorded, 600, {300, 60, 60, 160, 120}},
        {"recorded, wider window", recorded, 1400, {600, 120, 120, 320, 240}},
        {"nothing recorded", {}, 600, {}},
        {"zero weights", {{0, 0}, {1, 0}}, 600, {0, 600}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FfVideoViewLayout::reportModeWidths(c.state, c.width), c.widths) << c.what;
}

TEST(ListViewLayout, ReportWidthsGiveEachHeaderItsRoomAndShareTheRestByWeight)
{
    using State = QList<QPair<int, int>>;
    struct Case
    {
        const char* what;
        State state;
        int width;
        QVector<int> minimums;
        QVector<int> widths;
    };
    const State withType = {{0, 20}, {2, 6}, {3, 16}, {5, 12}, {6, 3}};
    // A column whose share is below its header's need is set to that need and leaves the sharing.
    // For "the last column's header" the others weigh 54 and share 525: 194, 58, 155 and 116 after
    // cutting down. Type then takes what is left of 570, which is 47 and not 45.
    const Case cases[] = {
        {"rooms below the shares change nothing",
         withType,
         570,
         {100, 40, 60, 80, 20},
         {200, 60, 160, 120, 30}},
        // Type's share is 30; it keeps 45 and the others share 525 by weight.
        {"the last column's header", withType, 570, {0, 0, 0, 0, 45}, {194, 58, 155, 116, 47}},
        // Duration and Type keep their rooms; the others share the 435 left by weight.
        {"two headers", withType, 570, {0, 90, 0, 0, 45}, {181, 90, 145, 108, 46}},
        {"more than fits scrolls", withType, 200, {100, 100, 100, 100, 100}, {100, 100, 100, 100, 100}},
        {"missing rooms count as none", withType, 570, {}, {200, 60, 160, 120, 30}},
    };
    for (const Case& c : cases) {
        // The needs win over the window: five times 100 stays 500 in a view of 200, and the view
        // has to scroll. An empty list of needs gives the plain shares.
        const QVector<int> widths = FfVideoViewLayout::reportModeWidths(c.state, c.width, c.minimums);
        EXPECT_EQ(widths, c.widths) << c.what;
        for (int j = 0; j < c.minimums.size(); ++j)
            EXPECT_GE(widths.value(j), c.minimums[j]) << c.what << " column " << j;
    }
}

TEST_F(ListView, StartsInListModeWithItsHeaderHiddenEvenWithoutAModel)
{
    // No model is set here, so the view has to bring its header, its link back to the view and its
    // selection rules from its own constructor.
    FfVideoView view;
    EXPECT_EQ(view.viewMode(), FfVideoView::ListMode);
    EXPECT_TRUE(view.isHeaderHidden());
    EXPECT_EQ(view.header()->objectName(), "ffCheckBoxHeaderView");
    EXPECT_EQ(view.checkBoxHeader()->ffVideoView(), &view);
    EXPECT_EQ(view.selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view.contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_FALSE(view.header()->stretchLastSection());
}

TEST_F(ListView, EachModeShowsItsColumnsInItsOrder)
{
    struct Case
    {
        const char* corvane;
        FfVideoView::ViewMode mode;
        QString columns;
    };
    const Case cases[] = {
        {"0", FfVideoView::ListMode, "File Name, Output Name, Profile, Operation"},
        {"1", FfVideoView::ListMode, "File Name, Output Name, Type, Profile, Operation"},
        {"0", FfVideoView::ReportMode, "File Name, Original Length, Duration, Profile, Output Name"},
        {"1", FfVideoView::ReportMode, "File Name, Duration, Profile, Output Name, Type"},
    };
    for (const Case& c : cases) {
        ListTestSupport::setProductParameters({{"corvaneProduct", c.corvane}});
        // The mode may be set before or after the model. Either order has to end with the same
        // columns, since a view without a model can only remember the mode.
        for (bool modeFirst : {true, false}) {
            // The model is declared before the view, so the view is destroyed first and does not
            // outlive the model it shows.
            TestVideoModel fresh(&catalogue);
            FfVideoView view;
            if (modeFirst)
                view.setViewMode(c.mode);
            view.setModel(&fresh);
            if (!modeFirst)
                view.setViewMode(c.mode);
            show(view, 700);
            EXPECT_EQ(shownColumns(view), c.columns)
                << c.corvane << " mode " << c.mode << " first " << modeFirst;
            EXPECT_EQ(view.isHeaderHidden(), c.mode == FfVideoView::ListMode);
            EXPECT_EQ(view.has3DTypeColumn(), QString(c.corvane) == "1");
        }
    }
    // Back and forth keeps each mode's set.
    ListTestSupport::setProductParameters({});
    // Going to report mode and back has to restore the list columns, including those that report
    // mode hides, such as Operation.
    FfVideoView view;
    view.setModel(&model);
    show(view, 700);
    view.setViewMode(FfVideoView::ReportMode);
    view.setViewMode(FfVideoView::ListMode);
    EXPECT_EQ(shownColumns(view).toStdString(), "File Name, Output Name, Profile, Operation");
}

TEST_F(ListView, ListModeWidthsAddUpToTheViewportAtAnySize)
{
    for (const char* corvane : {"0", "1"}) {
        ListTestSupport::setProductParameters({{"corvaneProduct", corvane}});
        FfVideoView view;
        view.setModel(&model);
        for (int width : {640, 777, 1200}) {
            // The same view is resized each time, so this also checks that widths are worked out
            // anew on a resize and not just once.
            show(view, width);
            int sum = 0;
            for (int logical = 0; logical < view.header()->count(); ++logical) {
                if (!view.isColumnHidden(logical))
                    sum += view.columnWidth(logical);
            }
            EXPECT_EQ(sum, view.viewport()->width()) << corvane << " " << width;
            // Follows from the width rule: File Name is wider by the indentation plus 125, and by
            // one more when the space to halve is odd.
            const int extra = view.indentation() + 125;
            const int diff = view.columnWidth(column(Item::ffvideo_column_name)) -
                             view.columnWidth(column(Item::ffvideo_column_output));
            EXPECT_TRUE(diff == extra || diff == extra + 1) << diff;
        }
    }
}

// Each header shows its text whole; the columns whose share is more than
// their header needs split the rest by their weights, and together they fill
// the viewport.
TEST_F(ListView, ReportModeColumnWidthsComeFromTheWeightsAndTheHeaders)
{
    struct Case
    {
        const char* corvane;
        int width;
        QList<QPair<const char*, int>> weights;
    };
    // The weights are listed in screen order, since the loop below uses their position as the
    // expected visual index. Their sums are 60 and 57, which makes 10 pixels a unit at widths 600
    // and 570 if no header needs more.
    const Case cases[] = {
        {"0",
         600,
         {{Item::ffvideo_column_name, 20},
          {Item::ffvideo_column_duration, 6},
          {Item::ffvideo_column_trimmed_length, 6},
          {Item::ffvideo_column_profile, 16},
          {Item::ffvideo_column_output, 12}}},
        {"1",
         570,
         {{Item::ffvideo_column_name, 20},
          {Item::ffvideo_column_trimmed_length, 6},
          {Item::ffvideo_column_profile, 16},
          {Item::ffvideo_column_output, 12},
          {Item::ffvideo_column_3dflags, 3}}},
    };
    for (const Case& c : cases) {
        ListTestSupport::setProductParameters({{"corvaneProduct", c.corvane}});
        TestVideoModel fresh(&catalogue);
        FfVideoView view;
        view.setViewMode(FfVideoView::ReportMode);
        view.setModel(&fresh);
        show(view, c.width);
        // A scroll bar or frame would take width from the viewport and make the sum at the end
        // fail for another reason.
        ASSERT_EQ(view.viewport()->width(), c.width);
        const QFontMetrics metrics = view.header()->fontMetrics();
        const int margins =
            2 * view.header()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view.header());
        int sum = 0;
        // Stays negative until the first column that is wider than its header sets the pixels per
        // unit. The later ones are compared with it.
        double perWeight = -1;
        for (int i = 0; i < c.weights.size(); ++i) {
            const char* key = c.weights[i].first;
            const int logical = fresh.keyColumn(key);
            const int width = view.columnWidth(logical);
            sum += width;
            EXPECT_EQ(view.header()->visualIndex(logical), i) << key;
            const QString text = fresh.headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_LE(metrics.horizontalAdvance(text) + margins, width)
                << c.corvane << " " << key << " is cut";
            // Columns wider than their header keep the ratio of their weights.
            const int room = view.checkBoxHeader()->labelRoom(logical);
            // Columns held at their header's need do not follow the weights and are passed over,
            // with one pixel of slack. The last column is left out because it also takes the
            // pixels lost in rounding.
            if (width > room + 1 && i + 1 < c.weights.size()) {
                const double share = double(width) / c.weights[i].second;
                if (perWeight < 0)
                    perWeight = share;
                EXPECT_NEAR(share, perWeight, 1.0) << c.corvane << " " << key;
            }
        }
        EXPECT_EQ(sum, c.width) << c.corvane;
    }
}

TEST_F(ListView, ColumnsStillFitOnceTheListGrowsAVerticalScrollBar)
{
    for (FfVideoView::ViewMode mode : {FfVideoView::ListMode, FfVideoView::ReportMode}) {
        SCOPED_TRACE(mode == FfVideoView::ListMode ? "list mode" : "report mode");
        TestVideoModel fresh(&catalogue);
        FfVideoView view;
        view.setViewMode(mode);
        view.setModel(&fresh);
        show(view, 600, 200);
        // The list has to start without the bar: the test is about columns laid out for the full
        // width that then lose some of it.
        ASSERT_FALSE(view.verticalScrollBar()->isVisible());
        QList<Item*> rows;
        for (int i = 0; i < 20; ++i)
            rows << new StandIn(&fresh, Item::TypeMerged, QString("Row %1").arg(i));
        ASSERT_TRUE(fresh.appendItems(rows));
        // The bar appears through the event loop, and the columns are laid out again after it,
        // hence the wait and one more round of events before measuring.
        ASSERT_TRUE(TestEnv::waitFor([&] { return view.verticalScrollBar()->isVisible(); }));
        QApplication::processEvents();
        int shown = 0;
        for (int i = 0; i < view.header()->count(); ++i) {
            if (!view.header()->isSectionHidden(i))
                shown += view.header()->sectionSize(i);
        }
        // Fitting means no wider than the narrowed viewport. If the columns kept their old sum, a
        // horizontal bar would show as well.
        EXPECT_LE(shown, view.viewport()->width());
        EXPECT_FALSE(view.horizontalScrollBar()->isVisible());
        fresh.rootItem()->removeAll(true);
    }
}

TEST_F(ListView, AWidenedReportColumnIsKeptAcrossModesAndScalesWithTheWindow)
{
    FfVideoView view;
    view.setViewMode(FfVideoView::ReportMode);
    view.setModel(&model);
    show(view, 600);
    const int name = column(Item::ffvideo_column_name);
    // Resizing a section on the header stands for the user dragging its edge, which is what makes
    // the view record widths.
    view.header()->resizeSection(name, 300);
    // The widths the user now sees, the first one widened, are what is kept.
    const QList<QPair<int, int>> recorded = view.reportViewState();
    ASSERT_EQ(recorded.size(), 5);
    ASSERT_EQ(recorded.first(), qMakePair(name, 300));
    int recordedSum = 0;
    for (const auto& r : recorded)
        recordedSum += r.second;
    ASSERT_GT(recordedSum, 600) << "the widened column pushes the others past the viewport";

    // The recorded sum is larger than 600, so on return the widths are used as they are and not
    // squeezed into the window.
    view.setViewMode(FfVideoView::ListMode);
    view.setViewMode(FfVideoView::ReportMode);
    for (const auto& r : recorded)
        EXPECT_EQ(view.columnWidth(r.first), r.second) << "narrow, column " << r.first;

    // Now the window is wider than the recorded sum, so all columns grow by the same factor. A sum
    // of 700 would double them and bring File Name from 300 to 600.
    show(view, 1400);
    int sum = 0;
    for (int j = 0; j < recorded.size(); ++j) {
        const int width = view.columnWidth(recorded[j].first);
        sum += width;
        // The last column is not held to the ratio because it absorbs the rounding; the sum below
        // covers it.
        if (j + 1 < recorded.size()) {
            EXPECT_NEAR(width, recorded[j].second * 1400.0 / recordedSum, 1.0)
                << "wide, column " << recorded[j].first;
        }
    }
    EXPECT_EQ(sum, 1400);
    // The view's own layout is not taken for the user's choice.
    EXPECT_EQ(view.reportViewState().first(), qMakePair(name, 300));
}

TEST_F(ListView, SetModelTakesOnlyAnotherListModel)
{
    FfVideoView view;
    view.setModel(&model);
    // A model of another class is ignored, and the view keeps the one it had instead of ending up
    // with none.
    QStandardItemModel other;
    view.setModel(&other);
    EXPECT_EQ(view.model(), &model);
    EXPECT_EQ(view.ffVideoModel(), &model);

    TestVideoModel second(&catalogue);
    view.setModel(&second);
    EXPECT_EQ(view.ffVideoModel(), &second);
    EXPECT_EQ(second.columnCount(), 7);
    EXPECT_EQ(view.checkBoxHeader()->checkBoxColumn(), second.keyColumn(Item::ffvideo_column_name));
    // The first model's changes no longer reach the header.
    add(1, {phone});
    EXPECT_EQ(view.checkBoxHeader()->checkState(), Qt::Unchecked);
}

TEST_F(ListView, HeaderCheckBoxFollowsTheEntriesAndTicksOrClearsThemAll)
{
    FfVideoView view;
    view.setViewMode(FfVideoView::ReportMode);
    view.setModel(&model);
    show(view, 600);
    FfCheckBoxHeaderView* header = view.checkBoxHeader();
    EXPECT_EQ(header->checkState(), Qt::Unchecked) << "an empty list";

    add(2, {phone});
    ASSERT_TRUE(model.isVirtualRootChecked());
    EXPECT_EQ(header->checkState(), Qt::Checked);

    const int name = column(Item::ffvideo_column_name);
    model.setData(model.index(0, name), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(header->checkState(), Qt::PartiallyChecked);

    // Made after the state became partly checked, so it counts only what the clicks and direct
    // calls below cause.
    QSignalSpy changes(header, &FfCheckBoxHeaderView::checkStateChanged);
    const QPoint box = header->checkBoxHitRect().center();
    ASSERT_FALSE(header->checkBoxHitRect().isNull());
    // From the partly checked state a click ticks everything; only a click on the fully checked
    // box clears. The single signal shows that the entries' own changes do not echo back as
    // further ones.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(header->checkState(), Qt::Checked);
    EXPECT_TRUE(model.isVirtualRootChecked());
    EXPECT_EQ(changes.count(), 1);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(header->checkState(), Qt::Unchecked);
    EXPECT_TRUE(model.isVirtualRootUnchecked());
    EXPECT_EQ(changes.count(), 2);

    // A press outside the box and a release inside it is no click.
    const QPoint outside(header->sectionViewportPosition(name) + header->sectionSize(name) - 5, box.y());
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, outside);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(header->checkState(), Qt::Unchecked);
    EXPECT_TRUE(model.isVirtualRootUnchecked());

    // While disabled the box takes no clicks. It is enabled again because the steps below go on
    // using this header.
    header->setCheckBoxEnabled(false);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    EXPECT_EQ(header->checkState(), Qt::Unchecked);
    header->setCheckBoxEnabled(true);

    // Choosing the partly checked state by hand changes no entry.
    model.checkAll();
    EXPECT_EQ(header->checkState(), Qt::Checked);
    // Partly checked cannot be applied to entries, so only the header's picture changes. The model
    // stays fully ticked, and the two disagree until an entry changes.
    header->setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(model.isVirtualRootChecked());
    const int before = changes.count();
    header->setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(changes.count(), before) << "the same state again is no change";
}

TEST_F(ListView, CheckBoxSectionMakesRoomForTheBoxBeforeItsLabel)
{
    struct OpenHeader : FfCheckBoxHeaderView
    {
        // The size method is made public here so that the test can ask for a section's size
        // directly, without showing the header.
        OpenHeader() : FfCheckBoxHeaderView(Qt::Horizontal) {}
        using FfCheckBoxHeaderView::sectionSizeFromContents;
    };
    FfVideoView view;
    view.setModel(&model);
    OpenHeader header;
    header.setModel(&model);
    const int name = column(Item::ffvideo_column_name);
    // Measured before the check box column is set, so the difference afterwards is exactly the
    // room taken by the box.
    const QSize plain = header.sectionSizeFromContents(name);
    header.setCheckBoxColumn(name);
    int checkWidth = 0;
    // The width comes back through the second argument. It covers the box and the space around it,
    // so it is larger than the box, and the label starts after it.
    const QRect box = header.checkBoxIndicatorRect(QRect(QPoint(0, 0), plain), checkWidth);
    EXPECT_GT(checkWidth, box.width());
    EXPECT_GT(box.left(), 0) << "the box keeps off the section's edge";
    EXPECT_EQ(header.sectionSizeFromContents(name), QSize(plain.width() + checkWidth, plain.height()));
    const int output = column(Item::ffvideo_column_output);
    // A second header without a check box column gives the plain width of the same section, so the
    // other columns are shown not to have grown.
    EXPECT_EQ(header.sectionSizeFromContents(output).width(), [&] {
        OpenHeader other;
        other.setModel(&model);
        return other.sectionSizeFromContents(output).width();
    }());
}

TEST_F(ListView, CurrentItemFollowsASingleSelectedRow)
{
    add(2, {phone});
    FfVideoView view;
    view.setModel(&model);
    show(view, 600);
    QSignalSpy changed(&view, &FfVideoView::selectedItemsChanged);

    view.selectItem(row(0));
    EXPECT_EQ(view.currentItem(), row(0));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.last().first().value<QModelIndexList>(), QModelIndexList({row(0)}));
    // Another column of row 0 also counts as selected, because the selection covers whole rows.
    EXPECT_TRUE(view.isItemSelected(row(0).sibling(0, 3)));

    // Makes row 0 the current index of the tree view itself. With two rows selected that index
    // stays valid, while the view's own currentItem() gives none: callers who need the single
    // selected row have to use the latter.
    view.setCurrentIndex(row(0));
    view.selectionModel()->select(row(1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(view.selectedItems().size(), 2);
    EXPECT_FALSE(view.currentItem().isValid()) << "two rows give no current item";
    EXPECT_TRUE(view.currentIndex().isValid());

    // An invalid index is the way to clear the selection, and the change is announced with an
    // empty list.
    view.selectItem(QModelIndex());
    EXPECT_TRUE(view.selectedItems().isEmpty());
    EXPECT_TRUE(changed.last().first().value<QModelIndexList>().isEmpty());
}

TEST_F(ListView, ARightClickSelectsTheRowUnderItUnlessItIsSelectedAlready)
{
    add(3, {phone});
    FfVideoView view;
    view.setModel(&model);
    show(view, 600, 400);
    QSignalSpy menus(&view, &QWidget::customContextMenuRequested);
    // The context menu event is sent directly because a simulated right button press does not
    // produce one. It goes to the viewport, whose coordinates the positions are in.
    auto rightClick = [&view](const QPoint& pos) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(view.viewport(), &event);
    };

    // Two rows are selected so that keeping the selection can be told from selecting the clicked
    // row again.
    view.selectItem(row(0));
    view.selectionModel()->select(row(1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    rightClick(view.visualRect(row(1)).center());
    EXPECT_EQ(view.selectedItems().size(), 2) << "a click on a selected row keeps the selection";

    rightClick(view.visualRect(row(2)).center());
    EXPECT_EQ(view.selectedItems(), QModelIndexList({row(2)}));

    // Three rows do not fill a view of 400 pixels, so a point just above the bottom edge hits no
    // row. The menu is still requested there.
    rightClick(QPoint(10, view.viewport()->height() - 5));
    EXPECT_TRUE(view.selectedItems().isEmpty()) << "a click on empty space clears the selection";
    EXPECT_EQ(menus.count(), 3);
}

TEST_F(ListView, DragsOfFilesAreCopiesAndOnlyLocalFilesAreDropped)
{
    FfVideoView view;
    view.setModel(&model);
    view.setAcceptDrops(true);
    show(view, 600);
    // A scroll area receives drags on its viewport, so accepting them on the view alone would not
    // be enough.
    EXPECT_TRUE(view.viewport()->acceptDrops());
    QSignalSpy dropped(&view, &FfVideoView::fileDropped);
    const QPoint at(50, 50);

    QMimeData text;
    text.setText("not a file");
    // Copy and move are both offered, so that the copy seen further down is the view's choice and
    // not the only one possible.
    QDragEnterEvent refused(at, Qt::CopyAction | Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &refused);
    EXPECT_FALSE(refused.isAccepted());

    struct Case
    {
        const char* what;
        QList<QUrl> urls;
        QStringList files; // empty: nothing is emitted
    };
    const Case cases[] = {
        {"two files in order",
         {QUrl::fromLocalFile("/tmp/b.mp4"), QUrl::fromLocalFile("/tmp/a.mp4")},
         {"/tmp/b.mp4", "/tmp/a.mp4"}},
        {"web addresses are left out",
         {QUrl("http://127.0.0.1/x.mp4"), QUrl::fromLocalFile("/tmp/c.mkv"), QUrl("ftp://127.0.0.1/y")},
         {"/tmp/c.mkv"}},
        {"nothing local", {QUrl("https://127.0.0.1/x.mp4")}, {}},
    };
    for (const Case& c : cases) {
        dropped.clear();
        QMimeData files;
        files.setUrls(c.urls);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &enter);
        // Entering is accepted for web addresses too. Which of them are local files is decided
        // only at the drop.
        EXPECT_TRUE(enter.isAccepted()) << c.what;
        EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        // With no local file left the drop is refused and nothing is emitted, so receivers do not
        // get an empty list.
        if (c.files.isEmpty()) {
            EXPECT_TRUE(dropped.isEmpty()) << c.what;
            EXPECT_FALSE(drop.isAccepted());
        } else {
            ASSERT_EQ(dropped.count(), 1) << c.what;
            EXPECT_EQ(dropped.first().first().toStringList(), c.files) << c.what;
            EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
        }
    }
}

TEST_F(ListView, RowButtonsSelectTheRowAndAskLater)
{
    add(3, {phone});
    FfVideoView view;
    view.setModel(&model);
    show(view, 600, 400);
    QSignalSpy play(&view, &FfVideoView::triggerCurItemPlay);
    QSignalSpy pause(&view, &FfVideoView::triggerCurItemPause);
    QSignalSpy up(&view, &FfVideoView::triggerCurItemMoveUp);
    QSignalSpy down(&view, &FfVideoView::triggerCurItemMoveDown);
    QSignalSpy remove(&view, &FfVideoView::triggerCurItemDelete);
    QSignalSpy settings(&view, &FfVideoView::triggerCurItemProfileSetting);

    // Row 0 is selected first, so that the move of the selection to row 1 is visible. The receiver
    // acts on the selected row, which is why it has to be set before the request goes out.
    view.selectItem(row(0));
    view.triggerItemPlayEvent(row(1));
    EXPECT_EQ(view.selectedItems(), QModelIndexList({row(1)})) << "selected at once";
    EXPECT_EQ(play.count(), 0) << "asked for later";
    // The request is posted to the event loop, and wait() runs that loop. It sees only signals
    // that arrive after it starts, which works because the request has not been delivered yet.
    EXPECT_TRUE(play.wait(TestEnv::kStateLimit));

    Item* second = model.itemByModelIndex(row(1));
    // For a playing row the same button asks for a pause. That goes out directly, so the count is
    // right without waiting.
    second->setPlayState(Item::PlayPlaying);
    view.triggerItemPlayEvent(row(1));
    EXPECT_EQ(pause.count(), 1) << "the playing sole selection pauses at once";
    // With a second row selected the press asks for no further pause, and the play count at the
    // end shows that it asks for no play either.
    view.selectionModel()->select(row(2), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.triggerItemPlayEvent(row(1));
    EXPECT_EQ(pause.count(), 1) << "not while several rows are selected";
    second->setPlayState(Item::PlayStopped);

    // The first two calls are refused at the ends of the list; only moving row 0 down is possible.
    // It has to leave row 0 selected.
    view.triggerItemMoveUp(row(0));
    view.triggerItemMoveDown(row(2));
    view.triggerItemMoveDown(row(0));
    EXPECT_EQ(view.selectedItems(), QModelIndexList({row(0)}));
    EXPECT_TRUE(down.wait(TestEnv::kStateLimit));
    // Both calls are made before the loop runs, so they wait in line together and the settings
    // request comes last.
    view.triggerItemDelete(row(2));
    view.triggerItemProfileSetting(row(2));
    // Requests reach the form in the order they were made: the last one
    // came, so every one before it has.
    EXPECT_TRUE(settings.wait(TestEnv::kStateLimit));
    EXPECT_EQ(up.count(), 0) << "the first row cannot move up";
    EXPECT_EQ(down.count(), 1) << "the last row cannot move down";
    EXPECT_EQ(remove.count(), 1);
    EXPECT_EQ(play.count(), 1);
}

TEST_F(ListView, RowButtonsKeepDiscChaptersInTheirTitle)
{
    auto* disc = new StandIn(&model, Item::TypeDVD, "DVD");
    QList<Item*> chapters;
    for (const char* name : {"Ch1", "Ch2"})
        chapters << new StandIn(&model, Item::TypeDVDChapter, name);
    QList<Item*> groups;
    // Two groups are needed: with only one, a refused move down would prove nothing, as it would
    // be the last in its parent anyway.
    for (int g = 0; g < 2; ++g) {
        groups << new StandIn(&model, Item::TypeDVDChapterContainer, QString("Chapters %1").arg(g + 1));
        disc->appendItem(groups.last());
    }
    // Both chapters go into the first group, so the first chapter has one below it to change
    // places with.
    for (Item* chapter : chapters)
        groups.first()->appendItem(chapter);
    ASSERT_TRUE(model.appendItems({disc}));
    FfVideoView view;
    view.setModel(&model);
    show(view, 600, 400);
    QSignalSpy down(&view, &FfVideoView::triggerCurItemMoveDown);
    QSignalSpy remove(&view, &FfVideoView::triggerCurItemDelete);
    const QModelIndex firstGroup = model.itemIndex(groups.first(), 0);
    const QModelIndex firstChapter = model.itemIndex(chapters.first(), 0);

    // Three refused requests come before the allowed one. If one of them had been posted, it would
    // be delivered during the wait below and spoil the counts.
    view.triggerItemMoveDown(firstGroup);
    view.triggerItemDelete(firstGroup);
    view.triggerItemDelete(firstChapter);
    view.triggerItemMoveDown(firstChapter);
    EXPECT_TRUE(down.wait(TestEnv::kStateLimit)) << "a chapter moves within its group";
    // A deletion that is allowed goes last, so its arrival shows that earlier deletions would have
    // come through by now.
    view.triggerItemDelete(model.itemIndex(disc, 0));
    EXPECT_TRUE(remove.wait(TestEnv::kStateLimit)) << "the disc itself goes";
    // Requests reach the form in the order they were made: the last one
    // came, so every refused one before it would have.
    EXPECT_EQ(down.count(), 1) << "a chapter group stays where it is";
    EXPECT_EQ(remove.count(), 1) << "chapters and their groups are not taken out";
}

TEST_F(ListView, ProfileSettingsNeedAnEditableProfile)
{
    add(1, {phone});
    addSecondOutput();
    FfVideoView view;
    view.setModel(&model);
    show(view, 600);
    Item* entry = model.itemByModelIndex(row(0));
    // States what the test depends on: were the profile cell editable, the request would be
    // allowed and the wait below would succeed.
    ASSERT_FALSE(entry->flags(Item::ffvideo_column_profile) & Qt::ItemIsEditable)
        << "an entry with two outputs has no single profile";
    QSignalSpy settings(&view, &FfVideoView::triggerCurItemProfileSetting);
    view.triggerItemProfileSetting(row(0));
    // No later request can mark the end here, so a fixed half second has to pass without a signal.
    // The row is not selected either, so the refusal comes before any change.
    EXPECT_FALSE(settings.wait(500));
    EXPECT_TRUE(view.selectedItems().isEmpty());
}

TEST_F(ListView, AClickInTheBranchBandTogglesTheRowWithoutSelectingIt)
{
    add(1, {phone});
    addSecondOutput();
    FfVideoView view;
    view.setModel(&model);
    show(view, 600);
    // The band is the strip one indentation wide at the left edge. Half of it is a point well
    // inside, at the height of the row's middle.
    const QRect rect = view.visualRect(row(0));
    const int indent = view.indentation();
    // Levels start at 1 for top rows and grow by one with each parent; an invalid index gives -1.
    EXPECT_EQ(view.levelForIndex(row(0)), 1);
    EXPECT_EQ(view.levelForIndex(row(0, row(0))), 2);
    EXPECT_EQ(view.levelForIndex(QModelIndex()), -1);

    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(indent / 2, rect.center().y()));
    EXPECT_TRUE(view.isExpanded(row(0)));
    EXPECT_TRUE(view.selectedItems().isEmpty());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(indent / 2, rect.center().y()));
    EXPECT_FALSE(view.isExpanded(row(0)));

    // Past the band the tree view has the click (the cell's check box sits
    // just right of the band, so aim at the middle of the cell).
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    EXPECT_FALSE(view.isExpanded(row(0)));
    EXPECT_EQ(view.selectedItems(), QModelIndexList({row(0)}));
}

TEST_F(ListView, TheLastRowOfAnOpenGroupIsKnown)
{
    add(2, {phone});
    addSecondOutput();
    FfVideoView view;
    view.setModel(&model);
    show(view, 600);
    // The tree has three steps here: the entry, the group of outputs below it, and the outputs in
    // that group.
    const QModelIndex outputs = row(0, row(0));
    ASSERT_TRUE(outputs.isValid());
    view.expand(row(0));
    EXPECT_FALSE(view.isItemVisibleGroupLastItem(row(0))) << "a first-level row";
    EXPECT_TRUE(view.isItemVisibleGroupLastItem(outputs)) << "collapsed last child of an open entry";
    // Once the group is open, the last visible row of the block is its last child, so the group
    // itself no longer counts.
    view.expand(outputs);
    EXPECT_FALSE(view.isItemVisibleGroupLastItem(outputs)) << "itself open";
    // The group must hold at least two rows, otherwise row 0 would be the last row and the two
    // checks would contradict each other.
    const int last = model.rowCount(outputs) - 1;
    EXPECT_TRUE(view.isItemVisibleGroupLastItem(row(last, outputs)));
    EXPECT_FALSE(view.isItemVisibleGroupLastItem(row(0, outputs)));
    EXPECT_TRUE(view.areIndicesOfSameRow(row(0), row(0).sibling(0, 3)));
    EXPECT_FALSE(view.areIndicesOfSameRow(row(0), row(1)));
}

TEST_F(ListView, NothingOfTheTreeIsPaintedBelowTheLastRow)
{
    add(1, {phone});
    for (FfVideoView::ViewMode mode : {FfVideoView::ListMode, FfVideoView::ReportMode}) {
        TiledView view;
        view.setViewMode(mode);
        view.setModel(&model);
        // Some styles continue the row colours into the empty area below the last row, so the
        // alternation is switched on to provoke that.
        view.setAlternatingRowColors(true);
        QImage tile(8, 8, QImage::Format_RGB32);
        // A tile of one colour gives the same pixel wherever the tiling starts, so the position of
        // the sample does not matter.
        tile.fill(QColor(255, 0, 0));
        view.setBackgroundTile(tile);
        show(view, 400, 300);
        const QImage shot = view.viewport()->grab().toImage();
        // One entry leaves most of the 300 pixels empty, and three pixels above the bottom is well
        // below it. In report mode the tile is set too but must not show.
        const QColor below = shot.pixelColor(200, view.viewport()->height() - 3);
        if (mode == FfVideoView::ListMode)
            EXPECT_EQ(below, QColor(255, 0, 0)) << "the tile shows under the rows";
        else
            EXPECT_EQ(below, view.viewport()->palette().color(view.viewport()->backgroundRole()));
    }
}

TEST_F(ListView, TheHeaderDrawsItsCheckBoxInTheCurrentState)
{
    add(1, {phone});
    FfVideoView view;
    view.setViewMode(FfVideoView::ReportMode);
    view.setModel(&model);
    show(view, 600);
    FfCheckBoxHeaderView* header = view.checkBoxHeader();
    const QRect box = header->checkBoxHitRect();
    ASSERT_FALSE(box.isEmpty());
    // Sets the state, draws the header into an image and cuts out the box, so that differences
    // elsewhere in the header do not count.
    auto boxPicture = [&](Qt::CheckState state) {
        header->setCheckState(state);
        return header->viewport()->grab().toImage().copy(box);
    };
    const QImage checked = boxPicture(Qt::Checked);
    const QImage unchecked = boxPicture(Qt::Unchecked);
    // Taken last on purpose: the disabled picture below is compared with this one, and the state
    // has to be the same for only the enabling to differ.
    const QImage partial = boxPicture(Qt::PartiallyChecked);
    EXPECT_NE(checked, unchecked);
    EXPECT_NE(partial, unchecked);
    EXPECT_NE(partial, checked);
    header->setCheckBoxEnabled(false);
    EXPECT_NE(header->viewport()->grab().toImage().copy(box), partial) << "a disabled box looks disabled";
}

TEST_F(ListView, TheHeaderSpeaksTheLanguageChosenWhileItIsShown)
{
    ListTestSupport::setProductParameters({{"corvaneProduct", "1"}});
    ListTestSupport::useTreeResources();
    uxSrcMgr* resources = uxSrcMgr::instance();
    FfVideoView view;
    view.setViewMode(FfVideoView::ReportMode);
    view.setModel(&model);
    show(view, 900);
    QHeaderView* header = view.header();
    // The check box section draws the model's name itself; the others show
    // the header data.
    auto shown = [&] {
        QStringList texts;
        for (int i = 0; i < header->count(); ++i) {
            const int logical = header->logicalIndex(i);
            if (header->isSectionHidden(logical))
                continue;
            const QString data = header->model()->headerData(logical, Qt::Horizontal).toString();
            texts << (data.isEmpty() ? view.ffVideoModel()->headerName(logical) : data);
        }
        return texts.join(", ");
    };
    // The change of language reaches the header as a repaint, so pending events are handled before
    // the picture is taken.
    auto picture = [&] {
        QApplication::processEvents();
        return header->viewport()->grab().toImage();
    };
    const QImage english = picture();
    ASSERT_EQ(shown(), "File Name, Duration, Profile, Output Name, Type");

    resources->setCurrentLanguage("de");
    EXPECT_EQ(shown().toStdString(), "Dateiname, Dauer, Profil, Ausgabename, Typ");
    EXPECT_NE(picture(), english);

    // Going back has to give the very same picture, which shows that no width or text from the
    // other language is left behind.
    resources->setCurrentLanguage("en");
    EXPECT_EQ(shown().toStdString(), "File Name, Duration, Profile, Output Name, Type");
    EXPECT_EQ(picture(), english);

    // The resource manager is shared by the whole process. It is released and its path reset so
    // that later tests do not inherit this language or these files.
    uxSrcMgr::release();
    uxSrcMgr::setResourcesPathOverride(QString());
}

// Twice, with the list at its bottom just after a run, a click on a tick box
// moved the rows by one, and the next click ticked another entry: a changed
// tick hid and showed the report header, which for a moment gave the rows
// the header's room too.
TEST_F(ListView, TicksAndARunsEndAtTheBottomKeepEachRowUnderThePointer)
{
    // Adds the same three clips six times, to have more rows than the tallest view below can show.
    for (int i = 0; i < 6; ++i)
        add(3, {phone});
    FfVideoView view;
    view.setModel(&model);
    show(view, 600);
    QScrollBar* bar = view.verticalScrollBar();
    const int name = column(Item::ffvideo_column_name);
    auto* input = dynamic_cast<FfVideoItemInputDelegate*>(view.itemDelegateForColumn(name));
    ASSERT_NE(input, nullptr);
    // Asks the delegate for the box with the options a paint would use, so the clicks follow the
    // drawn position. The result is in viewport coordinates.
    auto tickBox = [&](const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.initFrom(view.viewport());
        option.rect = view.visualRect(index);
        option.state |= QStyle::State_Enabled;
        int checkWidth = 0;
        return input->checkBoxIndicatorRect(option, checkWidth, index).center();
    };
    auto itemAt = [&](const QPoint& at) { return model.itemByModelIndex(view.indexAt(at)); };
    // Stands for the end of a run: a change is reported for each top row, then all entries are
    // ticked. Both can make the header and the rows lay themselves out again.
    auto runEnds = [&] {
        for (int r = 0; r < model.rowCount(); ++r)
            model.itemChanged(model.itemByModelIndex(row(r)));
        model.checkAll();
    };

    for (FfVideoView::ViewMode mode : {FfVideoView::ReportMode, FfVideoView::ListMode}) {
        view.setViewMode(mode);
        QTest::qWait(0);
        const int rowHeight = view.visualRect(row(0)).height();
        ASSERT_GT(rowHeight, 0);
        QSignalSpy moved(bar, &QScrollBar::valueChanged);
        // Every room the last row can leave below it, at the bottom and one
        // step above it, where the lowest row is cut off.
        for (int height = 240; height < 240 + rowHeight; height += 3) {
            for (int fromBottom : {0, 1}) {
                SCOPED_TRACE(QString("mode %1, height %2, %3 steps from the bottom")
                                 .arg(int(mode))
                                 .arg(height)
                                 .arg(fromBottom)
                                 .toStdString());
                view.resize(600, height);
                QTest::qWait(0);
                ASSERT_GT(bar->maximum(), 1) << "more rows than fit";
                // Done before scrolling, so that it cannot disturb the position recorded next. It
                // also leaves all entries ticked at the start.
                runEnds();
                bar->setValue(bar->maximum() - fromBottom);
                const int value = bar->value();
                // Setting the bar has just emitted its own change, which must not count as a
                // movement caused by the clicks.
                moved.clear();

                // The tick boxes of the three lowest rows in sight, lowest first.
                QList<QPoint> boxes;
                // Goes upwards from the last row and skips boxes whose middle is cut off, until
                // three are found. The points stay fixed from here on, so a list that moves puts
                // other rows under them.
                for (int r = model.rowCount() - 1; r >= 0 && boxes.size() < 3; --r) {
                    const QPoint box = tickBox(row(r).sibling(r, name));
                    if (view.viewport()->rect().contains(box))
                        boxes << box;
                }
                ASSERT_EQ(boxes.size(), 3);
                auto rowsUnder = [&] {
                    QList<FfVideoModelItem*> items;
                    for (const QPoint& box : boxes)
                        items << itemAt(box);
                    return items;
                };
                // The items are kept as pointers and not as row numbers, so that a shift of one
                // row shows as a different item.
                const QList<FfVideoModelItem*> under = rowsUnder();
                ASSERT_FALSE(under.contains(nullptr));
                for (int i = 0; i < boxes.size(); ++i) {
                    // Read just before the click, since earlier clicks may have changed it. A
                    // click that lands on a neighbour leaves this state as it was and fails the
                    // check.
                    const Qt::CheckState was = under[i]->checkState();
                    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, boxes[i]);
                    EXPECT_NE(under[i]->checkState(), was) << "click " << i + 1 << " ticked the row under it";
                    ASSERT_EQ(rowsUnder(), under)
                        << "after click " << i + 1 << " the same rows are under the pointer";
                }
                runEnds();
                EXPECT_EQ(rowsUnder(), under) << "after the run's end the same rows are under the pointer";
                EXPECT_EQ(bar->value(), value);
                EXPECT_TRUE(moved.isEmpty()) << "the list did not scroll";
            }
        }
        // Nothing brings a clicked row into sight later either.
        if (moved.isEmpty())
            moved.wait(QApplication::doubleClickInterval() + 300);
        EXPECT_TRUE(moved.isEmpty()) << "the list did not scroll after the clicks";
    }
}
