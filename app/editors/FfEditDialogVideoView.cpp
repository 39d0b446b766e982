/*
 * Shows the list model as a tree and itself opens and closes rows on clicks in the name column's
 * branch area. Press and release both can ask toggleBranch, but the style's hint lets just one of
 * them do so, and one click toggles once. What toggleBranch refuses goes on to QTreeView.
 */
#include "FfEditDialogVideoView.h"

#include "FfVideoModel.h"
#include "FfVideoModelItem.h"

#include <QMouseEvent>
#include <QStyle>

FfEditDialogVideoView::FfEditDialogVideoView(QWidget* parent) : QTreeView(parent)
{
}

void FfEditDialogVideoView::setModel(QAbstractItemModel* model)
{
    auto* list = qobject_cast<FfVideoModel*>(model);
    // A null model, or one of another class, is ignored and the current one stays, so m_model and
    // the base class's model agree.
    if (!list || list == m_model)
        return;
    m_model = list;
    QTreeView::setModel(model);
}

int FfEditDialogVideoView::levelForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || !index.model())
        return -1;
    int level = 0;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++level;
    return rootIsDecorated() ? level + 1 : level;
}

bool FfEditDialogVideoView::toggleBranch(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_model)
        return false;
    const QPoint at = viewport()->mapFromGlobal(event->globalPos());
    const QModelIndex index = indexAt(at);
    if (!index.isValid() || index.column() != m_model->keyColumn(FfVideoModelItem::ffvideo_column_name))
        return false;
    const int level = levelForIndex(index);
    const int indent = indentation();
    const int x = at.x() - columnViewportPosition(index.column());
    // The branch area is the last indent step of the row's level: with an indentation of 20, a row
    // at level 2 answers to x from 20 to 40.
    if (x < (level - 1) * indent || x > level * indent)
        return false;
    event->accept();
    // The tree keeps its open rows by their first column.
    const QModelIndex row = index.sibling(index.row(), 0);
    setExpanded(row, !isExpanded(row));
    return true;
}

void FfEditDialogVideoView::mousePressEvent(QMouseEvent* event)
{
    if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
            QEvent::MouseButtonPress &&
        toggleBranch(event))
        return;
    QTreeView::mousePressEvent(event);
}

void FfEditDialogVideoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (style()->styleHint(QStyle::SH_ListViewExpand_SelectMouseType, nullptr, this) ==
            QEvent::MouseButtonRelease &&
        toggleBranch(event))
        return;
    QTreeView::mouseReleaseEvent(event);
}
