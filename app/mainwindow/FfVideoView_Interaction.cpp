/*
 * Turns mouse, context menu and drop input on the list into selection changes, editing and
 * signals. Row actions first ask the model or the item whether they apply, then go through one
 * helper that makes the row current and sends the request after a delay. Two flags link the mouse
 * handlers to the Profile editor: a right-button release blocks its opening, and an opened popup
 * makes the next mouse move close it.
 */
#include "FfVideoView.h"

#include "DroppedFiles.h"
#include "FfProfileBox.h"
#include "FfVideoModel.h"
#include "FfVideoModelItem.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>

// Reads the live cursor position, not an event's, and maps it because indexAt expects viewport
// coordinates.
QModelIndex FfVideoView::hoverIndex() const
{
    return indexAt(viewport()->mapFromGlobal(QCursor::pos()));
}

// Climbs from the row towards its first-level ancestor, and each row passed on the way must be the
// last child of its parent. For A > B > C with A at first level, C qualifies if it is last in B
// and B is last in A. A row without a parent never qualifies.
bool FfVideoView::isItemVisibleGroupLastItem(const QModelIndex& index) const
{
    if (!m_pModel || !index.isValid())
        return false;
    QModelIndex row = index.sibling(index.row(), 0);
    // An expanded row has its children shown below it, so it cannot be the last visible one.
    if (isExpanded(row))
        return false;
    for (;;) {
        if (!m_pModel->isItemLastChild(row))
            return false;
        row = row.parent();
        if (!row.isValid())
            return false;
        if (m_pModel->isItemFirstLevelItem(row))
            return true;
    }
}

QModelIndexList FfVideoView::selectedItems() const
{
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

// Works from the selection, not from Qt's current index: with no row or several rows selected the
// result is invalid.
QModelIndex FfVideoView::currentItem() const
{
    const QModelIndexList rows = selectedItems();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}

bool FfVideoView::isItemSelected(const QModelIndex& index) const
{
    if (!m_pModel)
        return false;
    // Items are compared instead of indexes because selectedRows(0) yields column 0 only, while
    // the caller's index may lie in another column.
    FfVideoModelItem* item = m_pModel->itemByModelIndex(index);
    for (const QModelIndex& row : selectedItems()) {
        if (m_pModel->itemByModelIndex(row) == item)
            return true;
    }
    return false;
}

// Replaces the selection with the whole row but leaves the current index where it was;
// setCurrentItem moves both.
void FfVideoView::selectItem(const QModelIndex& index)
{
    if (!selectionModel() || !m_pModel)
        return;
    const QModelIndex first = index.sibling(index.row(), 0);
    const QModelIndex last = index.sibling(index.row(), m_pModel->columnCount(QModelIndex()) - 1);
    selectionModel()->select(QItemSelection(first, last),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FfVideoView::setCurrentItem(const QModelIndex& index)
{
    scrollTo(index, QAbstractItemView::EnsureVisible);
    // The keys (arrows, Space on the tick) start from the current row: left
    // on the row clicked before, they would jump back to it, far off.
    if (selectionModel())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // NoUpdate above left the selection untouched, so it is set separately here.
    selectItem(index);
}

bool FfVideoView::isSoleSelection(const QModelIndex& index) const
{
    if (!m_pModel || !selectionModel())
        return false;
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    return rows.size() == 1 && m_pModel->itemByModelIndex(rows.first()) == m_pModel->itemByModelIndex(index);
}

// The request carries no index, so the row has to be the selected one by the time it is sent. A
// row that is already the sole selection is left as it is.
void FfVideoView::requestForRow(const QModelIndex& index, void (FfVideoView::*request)())
{
    if (!isSoleSelection(index))
        setCurrentIndex(index);
    // The selection reaches the form first; the request follows from the
    // event loop.
    QTimer::singleShot(200, this, request);
}

FfVideoModelItem* FfVideoView::itemOf(const QModelIndex& index) const
{
    return m_pModel ? m_pModel->itemByModelIndex(index) : nullptr;
}

void FfVideoView::triggerItemPlayEvent(const QModelIndex& index)
{
    FfVideoModelItem* item = itemOf(index);
    if (!item || !item->input())
        return;
    // Starting playback goes through the delayed request, but a pause is emitted at once and only
    // when the playing row is the sole selection; otherwise nothing happens.
    if (item->playState() != FfVideoModelItem::PlayPlaying)
        requestForRow(index, &FfVideoView::triggerCurItemPlay);
    else if (isSoleSelection(index))
        emit triggerCurItemPause();
}

void FfVideoView::triggerItemProfileSetting(const QModelIndex& index)
{
    FfVideoModelItem* item = itemOf(index);
    // The item's own flags for the Profile column decide, so a row whose profile is not editable
    // sends no request.
    if (item && (item->flags(QLatin1String(FfVideoModelItem::ffvideo_column_profile)) & Qt::ItemIsEditable))
        requestForRow(index, &FfVideoView::triggerCurItemProfileSetting);
}

void FfVideoView::triggerItemDelete(const QModelIndex& index)
{
    if (m_pModel && m_pModel->isRemoveCanPerformed({index}))
        requestForRow(index, &FfVideoView::triggerCurItemDelete);
}

void FfVideoView::triggerItemMoveUp(const QModelIndex& index)
{
    // The first child has nowhere to go up, so it is ignored; triggerItemMoveDown does the same
    // for the last child.
    if (m_pModel && m_pModel->isMoveCanPerformed(index) && !m_pModel->isItemFirstChild(index))
        requestForRow(index, &FfVideoView::triggerCurItemMoveUp);
}

void FfVideoView::triggerItemMoveDown(const QModelIndex& index)
{
    if (m_pModel && m_pModel->isMoveCanPerformed(index) && !m_pModel->isItemLastChild(index))
        requestForRow(index, &FfVideoView::triggerCurItemMoveDown);
}

bool FfVideoView::isPressInBranchBand(QMouseEvent* event) const
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QModelIndex index = indexAt(event->pos());
    const int nameColumn = columnOf(FfVideoModelItem::ffvideo_column_name);
    if (!index.isValid() || index.column() != nameColumn)
        return false;
    const int level = levelForIndex(index);
    const int indent = indentation();
    // Measured from the Name column's left edge, so horizontal scrolling and column order do not
    // matter. With an indentation of 20, a level 2 row answers to x from 20 to 40, both ends
    // included.
    const int x = event->pos().x() - columnViewportPosition(nameColumn);
    return x >= indent * level - indent && x <= indent * level;
}

void FfVideoView::mousePressEvent(QMouseEvent* event)
{
    const int expandOn = style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this);
    // The style names either press or release as the expanding event, and mouseReleaseEvent tests
    // for the other one, so a click toggles the branch once. Returning early keeps this press from
    // QTreeView, which would otherwise handle it as a press on the row.
    if (expandOn == QEvent::MouseButtonPress && isPressInBranchBand(event)) {
        const QModelIndex index = indexAt(event->pos());
        event->accept();
        setExpanded(index, !isExpanded(index));
        return;
    }
    // Qt brings a pressed row that is only partly in sight into view once
    // the double-click time has passed. The rows would then move by one
    // under the pointer, or under the picker a press on the Profile cell
    // opens, and the next click would land on another row. Dragging past an
    // edge still scrolls: that starts on a move, after the press.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    QTreeView::mousePressEvent(event);
    // Restores the setting found before, which may have been off.
    setAutoScroll(scrolls);
}

void FfVideoView::mouseReleaseEvent(QMouseEvent* event)
{
    // Stored before any return, so it is up to date on both paths when profileItemEdit reads it.
    m_bLastReleaseRightButton = event->button() & Qt::RightButton;
    const int expandOn = style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this);
    if (expandOn == QEvent::MouseButtonRelease && isPressInBranchBand(event)) {
        const QModelIndex index = indexAt(event->pos());
        event->accept();
        setExpanded(index, !isExpanded(index));
        return;
    }
    QTreeView::mouseReleaseEvent(event);
}

void FfVideoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
}

void FfVideoView::mouseMoveEvent(QMouseEvent* event)
{
    // Repaints just the cell under the cursor, and only in the three columns listed.
    const QModelIndex index = hoverIndex();
    if (m_pModel && index.isValid() &&
        (index.column() == columnOf(FfVideoModelItem::ffvideo_column_profile) ||
         index.column() == columnOf(FfVideoModelItem::ffvideo_column_name) ||
         index.column() == columnOf(FfVideoModelItem::ffvideo_column_operation)))
        update(index);
    if (m_bProfilePopupOpened) {
        // Taking the focus closes the open Profile editor.
        setFocus(Qt::OtherFocusReason);
        // Cleared so that only the first move after the popup opened is swallowed; later ones
        // reach QTreeView again.
        m_bProfilePopupOpened = false;
        event->accept();
        return;
    }
    QTreeView::mouseMoveEvent(event);
}

void FfVideoView::profileItemEdit(const QModelIndex& idxItem)
{
    // The index must come from m_pModel itself; one from another model, such as a proxy, is
    // refused.
    if (!m_pModel || idxItem.row() < 0 || idxItem.column() < 0 || idxItem.model() != m_pModel)
        return;
    if (m_bLastReleaseRightButton || idxItem.column() != columnOf(FfVideoModelItem::ffvideo_column_profile))
        return;
    // An editor still open on the current cell loses the focus, and so closes, before the next one
    // is opened.
    if (indexWidget(currentIndex()))
        setFocus(Qt::OtherFocusReason);
    edit(idxItem);
    // edit() may open no editor, and the widget found may be of another kind, so the popup and its
    // flag depend on this cast.
    if (auto* box = qobject_cast<FfProfileBox*>(indexWidget(idxItem))) {
        box->showPopup();
        m_bProfilePopupOpened = true;
    }
}

bool FfVideoView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        const QModelIndex index = indexAt(static_cast<QContextMenuEvent*>(event)->pos());
        // Runs before the base class passes the event on, so the menu meets the updated selection.
        // A click on an already selected row keeps a multiple selection intact.
        if (!isItemSelected(index))
            selectItem(index);
    }
    return QTreeView::viewportEvent(event);
}

void FfVideoView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    // Listeners get the complete selection, not the difference Qt reports, and only after the base
    // class has processed the change.
    emit selectedItemsChanged(selectedItems());
}

void FfVideoView::dragEnterEvent(QDragEnterEvent* event)
{
    DroppedFiles::acceptAddresses(event);
}

void FfVideoView::dragMoveEvent(QDragMoveEvent* event)
{
    // Answered on each move as well as on entry, without QTreeView's own check of the position
    // under the pointer.
    DroppedFiles::acceptAddresses(event);
}

void FfVideoView::dragLeaveEvent(QDragLeaveEvent*)
{
}

void FfVideoView::dropEvent(QDropEvent* event)
{
    const QStringList files = DroppedFiles::takeLocalFiles(event);
    // A drop that yields no local files emits nothing.
    if (!files.isEmpty())
        emit fileDropped(files);
}
