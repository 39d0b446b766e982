/*
 * Runs the media list's tree in two layouts and keeps its header, columns and row heights in step
 * with the model. setViewMode() saves the report columns, lets changeShowViewMode() show, hide,
 * order and size the columns, then asks for new row heights; setModel() repeats the column part
 * for a new model. Report widths live in m_reportViewState as weights and are fitted to the
 * viewport again on each change of its size. m_bRecordColumnResizes tells resizes made by the code
 * from those made by the user, and only the latter reach the saved state.
 */
#include "FfVideoView.h"

#include "FfCheckBoxHeaderView.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"
#include "FfVideoViewLayout.h"
#include "uxProductInfo.h"
#include "uxSrcMgr.h"

#include <QAbstractItemDelegate>
#include <QDebug>
#include <QMutexLocker>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace {

// Fallback files under the product resources; a small thumbnail falls back
// to the same file as its large one, and chapters have none.
QString fallbackFile(int kind)
{
    static const char* const files[FfVideoView::ThumbVideoSmall] = {"video.png", "audio.png", "merge.png",
                                                                    "trim.png",  "merge.png", "DVD.png",
                                                                    "BD.png",    "cue.png",   nullptr};
    // The remainder maps a small kind onto its large one: ThumbTrimSmall is 12, 12 % 9 is 3, which
    // gives trim.png. The table therefore has to keep the order of ThumbKind.
    const char* file = files[kind % FfVideoView::ThumbVideoSmall];
    return file ? QStringLiteral("/FfVideoEditor/") + QLatin1String(file) : QString();
}

// Serves both as the weight of the 3D column and as the header's minimum section size, so the
// minimum never exceeds the smallest starting weight.
const int kSmallestReportWeight = 3;

// Clears a flag for the lifetime of the guard and sets it again after.
class FlagOff
{
public:
    explicit FlagOff(bool& flag) : m_flag(flag) { m_flag = false; }
    // Sets true instead of the earlier value, so guards must not nest: the end of an inner one
    // would switch recording back on inside the outer one. Callers close their guard's block
    // before they call resizeListView() or restoreReportViewState(), which hold their own.
    ~FlagOff() { m_flag = true; }
    FlagOff(const FlagOff&) = delete;
    FlagOff& operator=(const FlagOff&) = delete;

private:
    bool& m_flag;
};

} // namespace

FfVideoView::FfVideoView(QWidget* parent) : QTreeView(parent)
{
    m_pHeader = new FfCheckBoxHeaderView(Qt::Horizontal, this);
    m_pHeader->setObjectName(QStringLiteral("ffCheckBoxHeaderView"));
    m_pHeader->setFfVideoView(this);
    setHeader(m_pHeader);
    // Has to be known before the delegates are created and the first mode is set, as both depend
    // on it.
    m_b3DTypeColumn = uxProductInfo::instance()->extendParam(QStringLiteral("corvaneProduct")).toInt() == 1;
    connect(m_pHeader, &FfCheckBoxHeaderView::checkStateChanged, this,
            &FfVideoView::onHeaderCheckStateChanged);

    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setAttribute(Qt::WA_MouseTracking);
    // Moves without a pressed button arrive through the viewport.
    viewport()->setMouseTracking(true);

    m_pInputDelegate = createColumnDelegate(QLatin1String(FfVideoModelItem::ffvideo_column_name));
    m_pProfileDelegate = createColumnDelegate(QLatin1String(FfVideoModelItem::ffvideo_column_profile));
    m_pOutputDelegate = createColumnDelegate(QLatin1String(FfVideoModelItem::ffvideo_column_output));
    if (m_b3DTypeColumn)
        m_p3DFlagsDelegate = createColumnDelegate(QLatin1String(FfVideoModelItem::ffvideo_column_3dflags));
    m_pOperationDelegate = createColumnDelegate(QLatin1String(FfVideoModelItem::ffvideo_column_operation));

    connect(this, &QAbstractItemView::clicked, this, &FfVideoView::profileItemEdit);
    m_pHeader->setStretchLastSection(false);
    // The report layout gives a column as little as its weight; Qt's own
    // minimum would push the columns past the viewport.
    m_pHeader->setMinimumSectionSize(kSmallestReportWeight);
    connect(m_pHeader, &QHeaderView::sectionResized, this, &FfVideoView::onHeaderSectionResized);
    // m_nViewMode is still 0 here, so the call is not taken for a repeat. Without a model it only
    // hides the header; the columns are laid out by setModel().
    setViewMode(ListMode);
    connect(this, &QTreeView::collapsed, this, &FfVideoView::onItemCollapsed);
    connect(this, &QTreeView::expanded, this, &FfVideoView::onItemExpanded);
}

FfVideoView::~FfVideoView() = default;

void FfVideoView::setThumbPath(ThumbKind kind, const QString& path)
{
    // Decoded before the lock is taken, so that a thread waiting for a thumbnail is not held up by
    // the file access.
    const QImage image(path);
    QMutexLocker lock(&m_thumbLock);
    Thumb& thumb = m_thumbs[kind];
    thumb.path = path;
    // A file that does not load changes the path but leaves the previous picture in place.
    if (!image.isNull())
        thumb.image = image;
}

QImage FfVideoView::thumbImage(ThumbKind kind)
{
    QMutexLocker lock(&m_thumbLock);
    Thumb& thumb = m_thumbs[kind];
    // The fallback is loaded on first use and kept. If that load fails the picture stays null and
    // the next call tries again; chapters, having no fallback, just return null.
    if (thumb.image.isNull() && !fallbackFile(kind).isEmpty())
        thumb.image = QImage(uxSrcMgr::instance()->productResourceRoot() + fallbackFile(kind));
    return thumb.image;
}

int FfVideoView::columnOf(const char* key) const
{
    return m_pModel ? m_pModel->keyColumn(key) : -1;
}

QAbstractItemDelegate* FfVideoView::columnDelegate(const QString& key) const
{
    // As a byte array the key is compared by its characters, so it need not be the same pointer as
    // the constant.
    const QByteArray k = key.toLatin1();
    if (k == FfVideoModelItem::ffvideo_column_name)
        return m_pInputDelegate;
    if (k == FfVideoModelItem::ffvideo_column_profile)
        return m_bShowProfileDelegate ? m_pProfileDelegate : nullptr;
    if (k == FfVideoModelItem::ffvideo_column_output)
        return m_pOutputDelegate;
    if (k == FfVideoModelItem::ffvideo_column_3dflags)
        return m_p3DFlagsDelegate;
    if (k == FfVideoModelItem::ffvideo_column_operation)
        return m_pOperationDelegate;
    return nullptr;
}

void FfVideoView::setModel(QAbstractItemModel* model)
{
    auto* videoModel = qobject_cast<FfVideoModel*>(model);
    // A null model or one of another class is ignored and the current model stays; the same model
    // again is no change and would only double the connections.
    if (!videoModel || videoModel == m_pModel)
        return;
    if (m_pModel) {
        disconnect(m_pModel, &QAbstractItemModel::rowsInserted, this, &FfVideoView::onModelRowsInserted);
        disconnect(m_pModel, &QAbstractItemModel::rowsRemoved, this, &FfVideoView::onModelRowsRemoved);
        disconnect(m_pModel, &QAbstractItemModel::dataChanged, this, &FfVideoView::onModelDataChanged);
        disconnect(m_pModel, &FfVideoModel::virtualRootCheckStateChanged, this,
                   &FfVideoView::onModelDataChangedImpl);
    }
    // Set before the base class call, so that overrides running inside it already see the new
    // model.
    m_pModel = videoModel;
    QTreeView::setModel(videoModel);
    connect(videoModel, &QAbstractItemModel::rowsInserted, this, &FfVideoView::onModelRowsInserted);
    connect(videoModel, &QAbstractItemModel::rowsRemoved, this, &FfVideoView::onModelRowsRemoved);
    connect(videoModel, &QAbstractItemModel::dataChanged, this, &FfVideoView::onModelDataChanged);
    connect(videoModel, &FfVideoModel::virtualRootCheckStateChanged, this,
            &FfVideoView::onModelDataChangedImpl);

    static const char* shownKeys[] = {
        FfVideoModelItem::ffvideo_column_name,           FfVideoModelItem::ffvideo_column_duration,
        FfVideoModelItem::ffvideo_column_trimmed_length, FfVideoModelItem::ffvideo_column_profile,
        FfVideoModelItem::ffvideo_column_operation,      FfVideoModelItem::ffvideo_column_output,
        FfVideoModelItem::ffvideo_column_3dflags,        nullptr};
    videoModel->setShownColumns(shownKeys);

    // Qt re-lays the rows (queued) when a column delegate announces a new
    // size hint, so no connection of our own is needed for that.
    for (const char* const* key = shownKeys; *key; ++key) {
        // A column without a delegate of ours is passed over and keeps Qt's default painting.
        if (QAbstractItemDelegate* delegate = columnDelegate(QLatin1String(*key)))
            setItemDelegateForColumn(columnOf(*key), delegate);
    }
    m_pHeader->setCheckBoxColumn(columnOf(FfVideoModelItem::ffvideo_column_name));
    // Called directly because setViewMode() would return at once for the mode already set.
    changeShowViewMode(viewMode());
    onModelDataChangedImpl();
}

void FfVideoView::setViewMode(ViewMode mode)
{
    if (mode == m_nViewMode)
        return;
    // Must happen while m_nViewMode still says ReportMode and before the columns are rearranged,
    // otherwise the list layout would be saved as the report's.
    if (m_nViewMode == ReportMode)
        saveReportViewState();
    changeShowViewMode(mode);
    m_nViewMode = mode;
    // Row heights differ between the modes, and the tree keeps the old ones until it is laid out
    // again.
    relayoutRows();
}

void FfVideoView::changeShowViewMode(ViewMode mode)
{
    using Item = FfVideoModelItem;
    if (mode == ListMode) {
        {
            FlagOff off(m_bRecordColumnResizes);
            setHeaderHidden(true);
        }
        if (m_pModel) {
            {
                // Hiding and showing sections makes the header report resizes. When leaving report
                // mode m_nViewMode still has the old value here, so without the guard those sizes
                // would replace the saved ones.
                FlagOff off(m_bRecordColumnResizes);
                setColumnHidden(columnOf(Item::ffvideo_column_duration), true);
                setColumnHidden(columnOf(Item::ffvideo_column_3dflags), !m_b3DTypeColumn);
                setColumnHidden(columnOf(Item::ffvideo_column_trimmed_length), true);
                setColumnHidden(columnOf(Item::ffvideo_column_operation), false);
                QList<const char*> order = {Item::ffvideo_column_name, Item::ffvideo_column_output};
                if (m_b3DTypeColumn)
                    order << Item::ffvideo_column_3dflags;
                order << Item::ffvideo_column_profile << Item::ffvideo_column_operation;
                // Works from left to right: a column still to be placed stands at or after its
                // target, so moving it does not disturb those already placed. Hidden columns drift
                // behind the shown ones.
                for (int target = 0; target < order.size(); ++target) {
                    const int column = columnOf(order[target]);
                    if (column >= 0 && m_pHeader->visualIndex(column) != target)
                        m_pHeader->moveSection(m_pHeader->visualIndex(column), target);
                }
            }
            resizeListView();
        }
    } else if (mode == ReportMode) {
        {
            FlagOff off(m_bRecordColumnResizes);
            setHeaderHidden(false);
        }
        if (m_pModel) {
            {
                FlagOff off(m_bRecordColumnResizes);
                // Duration and 3D type take turns in the report: with the 3D column the duration
                // is hidden, without it the reverse.
                if (m_b3DTypeColumn) {
                    setColumnHidden(columnOf(Item::ffvideo_column_duration), true);
                    setColumnHidden(columnOf(Item::ffvideo_column_3dflags), false);
                } else {
                    setColumnHidden(columnOf(Item::ffvideo_column_duration), false);
                    setColumnHidden(columnOf(Item::ffvideo_column_3dflags), true);
                }
                setColumnHidden(columnOf(Item::ffvideo_column_trimmed_length), false);
                setColumnHidden(columnOf(Item::ffvideo_column_operation), true);
            }
            restoreReportViewState();
        }
    }
    update();
}

void FfVideoView::resizeListView()
{
    FlagOff off(m_bRecordColumnResizes);
    // List columns are always computed afresh from the viewport width, the indentation and the
    // zoom; unlike the report's, their widths are not remembered.
    const FfVideoViewLayout::ListWidths w = FfVideoViewLayout::listModeWidths(
        viewport()->width(), indentation(), uxSrcMgr::getZoomDPI(), m_b3DTypeColumn);
    if (!m_pModel)
        return;
    setColumnWidth(columnOf(FfVideoModelItem::ffvideo_column_name), w.fileName);
    setColumnWidth(columnOf(FfVideoModelItem::ffvideo_column_output), w.outputName);
    if (m_b3DTypeColumn)
        setColumnWidth(columnOf(FfVideoModelItem::ffvideo_column_3dflags), w.type);
    setColumnWidth(columnOf(FfVideoModelItem::ffvideo_column_profile), w.profile);
    setColumnWidth(columnOf(FfVideoModelItem::ffvideo_column_operation), w.operation);
}

void FfVideoView::initReportViewState()
{
    using Item = FfVideoModelItem;
    // Appends to the list, so it must be empty, and needs a model, or the pairs would carry column
    // -1. Without the 3D column the weights add up to 60, so the name with 20 holds a third; with
    // it they are 20, 6, 16, 12 and 3, together 57.
    m_reportViewState << qMakePair(columnOf(Item::ffvideo_column_name), 20);
    if (!m_b3DTypeColumn)
        m_reportViewState << qMakePair(columnOf(Item::ffvideo_column_duration), 6);
    m_reportViewState << qMakePair(columnOf(Item::ffvideo_column_trimmed_length), 6)
                      << qMakePair(columnOf(Item::ffvideo_column_profile), 16)
                      << qMakePair(columnOf(Item::ffvideo_column_output), 12);
    if (m_b3DTypeColumn)
        m_reportViewState << qMakePair(columnOf(Item::ffvideo_column_3dflags), kSmallestReportWeight);
}

void FfVideoView::saveReportViewState()
{
    if (m_nViewMode != ReportMode)
        return;
    // From here on the second number of a pair is a width in pixels instead of a starting weight.
    // Both work alike, since only the proportions between the columns matter to the next restore.
    m_reportViewState.clear();
    // Hidden sections stand after the shown ones: the restore puts them there.
    const int shown = m_pHeader->count() - m_pHeader->hiddenSectionCount();
    // Goes by visual position, which records the order of the columns along with their widths.
    // With seven sections of which two are hidden, positions 0 to 4 are saved.
    for (int i = 0; i < shown; ++i) {
        const int column = m_pHeader->logicalIndex(i);
        m_reportViewState << qMakePair(column, m_pHeader->sectionSize(column));
    }
}

void FfVideoView::restoreReportViewState()
{
    if (m_reportViewState.isEmpty())
        initReportViewState();
    // resizeSection() reports back at once through onHeaderSectionResized(). Unguarded, that would
    // clear m_reportViewState while the loop below walks it. It also keeps the user's proportions
    // as the fixed base, so repeated window resizes do not pile up rounding.
    FlagOff off(m_bRecordColumnResizes);
    QVector<int> headerRoom;
    // Built in the order of the saved pairs, as the widths are: entry j of each belongs to the
    // same column.
    for (const auto& entry : m_reportViewState)
        headerRoom << m_pHeader->labelRoom(entry.first);
    const QVector<int> widths =
        FfVideoViewLayout::reportModeWidths(m_reportViewState, viewport()->width(), headerRoom);
    for (int j = 0; j < m_reportViewState.size(); ++j) {
        const int column = m_reportViewState[j].first;
        if (column < 0)
            continue;
        if (m_pHeader->visualIndex(column) != j)
            m_pHeader->moveSection(m_pHeader->visualIndex(column), j);
        m_pHeader->resizeSection(column, widths[j]);
    }
}

void FfVideoView::onHeaderSectionResized(int, int, int)
{
    // Reached for each section whose size changes; with the flag on and the report showing, it
    // takes the user's drag as the new proportions.
    if (m_bRecordColumnResizes && m_nViewMode == ReportMode)
        saveReportViewState();
}

void FfVideoView::resizeEvent(QResizeEvent* event)
{
    {
        // The base class may resize header sections itself while it handles the event, which must
        // not count as the user's doing.
        FlagOff off(m_bRecordColumnResizes);
        QTreeView::resizeEvent(event);
    }
    // The viewport, not the view: a vertical scroll bar that comes or goes
    // changes the room for the columns while the view keeps its size.
    const bool changed = viewport()->width() != m_nLastWidth || viewport()->height() != m_nLastHeight;
    m_nLastWidth = viewport()->width();
    m_nLastHeight = viewport()->height();
    if (m_nViewMode == ListMode)
        resizeListView();
    else if (m_nViewMode == ReportMode && changed && m_pModel)
        restoreReportViewState();
}

void FfVideoView::onHeaderCheckStateChanged(int state)
{
    if (!m_pModel)
        return;
    // A partly checked header changes nothing: it only mirrors a mixed list.
    if (state == Qt::Checked)
        m_pModel->checkAll();
    else if (state == Qt::Unchecked)
        m_pModel->uncheckAll();
}

void FfVideoView::onModelDataChangedImpl()
{
    if (!m_pModel)
        return;
    // An empty list is settled first, so that its header shows unchecked whatever the model says
    // of its root.
    if (m_pModel->rowCount(QModelIndex()) == 0) {
        m_pHeader->setCheckState(Qt::Unchecked);
        return;
    }
    if (m_pModel->isVirtualRootChecked())
        m_pHeader->setCheckState(Qt::Checked);
    else if (m_pModel->isVirtualRootUnchecked())
        m_pHeader->setCheckState(Qt::Unchecked);
    else
        m_pHeader->setCheckState(Qt::PartiallyChecked);
    // Repainted whole, never hidden and shown: while hidden, its room goes
    // to the rows, and a list at its bottom keeps the row it scrolled to, so
    // the rows would move by one under the pointer.
    if (m_nViewMode == ReportMode)
        m_pHeader->viewport()->update();
}

void FfVideoView::onModelDataChanged(const QModelIndex& topLeft, const QModelIndex&)
{
    // Changes to ordinary rows are left to the base class; only one that starts at the virtual
    // root can alter the header's check box.
    if (m_pModel && m_pModel->isItemVirtualRootItem(topLeft))
        onModelDataChangedImpl();
}

void FfVideoView::onModelRowsInserted(const QModelIndex&, int, int)
{
    // A new row can change which row ends its group, and in list mode that decides heights. Report
    // rows need no such pass.
    if (m_nViewMode == ListMode)
        relayoutRows();
    onModelDataChangedImpl();
}

void FfVideoView::onModelRowsRemoved(const QModelIndex&, int, int)
{
    if (m_nViewMode == ListMode)
        relayoutRows();
    onModelDataChangedImpl();
}

void FfVideoView::onItemCollapsed(const QModelIndex& index)
{
    // Only the last child of a group matters here: opening or closing it changes which visible row
    // ends the group. Entries of the first level are left out.
    if (m_pModel && m_nViewMode == ListMode && !m_pModel->isItemFirstLevelItem(index) &&
        m_pModel->isItemLastChild(index))
        relayoutRows();
}

void FfVideoView::onItemExpanded(const QModelIndex& index)
{
    // The same rows are affected in both directions, so the test is shared.
    onItemCollapsed(index);
}

void FfVideoView::relayoutRows()
{
    scheduleDelayedItemsLayout();
}

int FfVideoView::levelForIndex(const QModelIndex& index) const
{
    if (!m_pModel || index.row() < 0 || index.column() < 0 || index.model() != m_pModel)
        return -1;
    // With the decorated root set in the constructor, a top-level entry is level 1 and its child
    // level 2. An invalid index or one of another model gives -1.
    int level = rootIsDecorated() ? 1 : 0;
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        ++level;
    return level;
}

bool FfVideoView::areIndicesOfSameRow(const QModelIndex& a, const QModelIndex& b) const
{
    // Compares the entries behind the indexes, so that two columns of one row count as the same.
    return m_pModel && m_pModel->itemByModelIndex(a) == m_pModel->itemByModelIndex(b);
}

void FfVideoView::paintEvent(QPaintEvent* event)
{
    // The painter lives only in this block, because the base class opens its own on the same
    // viewport below and two may not be active at once. The tile goes over the stretched picture
    // where both are set.
    if (m_nViewMode != ReportMode) {
        QPainter painter(viewport());
        if (!m_viewBgPicture.isNull())
            painter.drawImage(viewport()->rect(), m_viewBgPicture);
        if (!m_viewBgTile.isNull())
            painter.fillRect(viewport()->rect(), QBrush(m_viewBgTile));
    }
    event->accept();
    if (!m_pModel || m_pModel->rowCount(QModelIndex()) == 0)
        return;
    // A row under the bottom left pixel means that the rows fill the viewport, so the event can
    // pass unchanged.
    if (indexAt(QPoint(0, viewport()->height() - 1)).isValid()) {
        QTreeView::paintEvent(event);
        return;
    }
    // Fewer rows than fit: keep the tree off the empty part below them.
    int rowsHeight = 0;
    for (QModelIndex i = indexAt(QPoint(0, 0)); i.isValid(); i = indexBelow(i))
        rowsHeight += indexRowSizeHint(i);
    // Covers just the summed heights from the top: three rows of 40 pixels give a region 120 high,
    // and the base class leaves the background below it alone.
    QPaintEvent rowsOnly(QRect(0, 0, viewport()->width(), rowsHeight));
    QTreeView::paintEvent(&rowsOnly);
}
