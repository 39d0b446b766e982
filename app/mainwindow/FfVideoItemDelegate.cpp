/*
 * Gives the list's cell delegates a common way to reach the entry behind an index and to ask the
 * view about mode, offsets, colours and the cursor. Most helpers have a fallback for a missing
 * view, but textColour needs one to be set.
 */
#include "FfVideoItemDelegate.h"

#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ListPaintRules.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>

FfVideoItemDelegate::FfVideoItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

FfVideoModelItem* FfVideoItemDelegate::itemDelegated(const QModelIndex& index) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model())
        return nullptr;
    // Only the list model is ever given to these delegates' views.
    const auto* model = qobject_cast<const FfVideoModel*>(index.model());
    return model ? model->itemByModelIndex(index) : nullptr;
}

FfVideoModel* FfVideoItemDelegate::viewModel() const
{
    return m_view ? m_view->ffVideoModel() : nullptr;
}

bool FfVideoItemDelegate::isListMode() const
{
    return m_view && m_view->viewMode() != FfVideoView::ReportMode;
}

QStyle* FfVideoItemDelegate::viewStyle() const
{
    return m_view ? m_view->style() : QApplication::style();
}

int FfVideoItemDelegate::rowOffsetY(const QModelIndex& index) const
{
    FfVideoModel* model = viewModel();
    if (!model)
        return 0;
    // A model can only have come from m_view, so the view is known to exist here.
    return model->isItemFirstLevelItem(index) ? m_view->itemOffsetY() : m_view->subItemOffsetY();
}

QRect FfVideoItemDelegate::paintedCellRect(const QRect& rect, const QModelIndex& index) const
{
    QRect cell = rect;
    // isListMode is false without a view, which guards the uses of m_view that follow. The last
    // visible row of a group gives up the strip at its bottom.
    if (isListMode() && m_view->isItemVisibleGroupLastItem(index))
        cell.setBottom(cell.bottom() - m_view->openItemBottomHeight());
    return cell;
}

QPoint FfVideoItemDelegate::cursorInViewport() const
{
    return m_view ? m_view->viewport()->mapFromGlobal(QCursor::pos()) : QPoint(-1, -1);
}

QColor FfVideoItemDelegate::textColour(const QStyleOptionViewItem& option, bool listMode) const
{
    // The order must match the numbers that ListPaintRules::textState returns, as its result is
    // used directly as the index.
    const QColor colours[] = {
        listMode ? m_view->itemFontColor() : m_view->reportItemFontColor(),
        listMode ? m_view->itemFontColorH() : m_view->reportItemFontColorH(),
        listMode ? m_view->itemFontColorS() : m_view->reportItemFontColorS(),
        listMode ? m_view->itemFontColorI() : m_view->reportItemFontColorI(),
    };
    return colours[ListPaintRules::textState(option.state & QStyle::State_Selected,
                                             option.state & QStyle::State_Active,
                                             option.state & QStyle::State_MouseOver)];
}

// Each text is shortened on its own to the width of the rectangle, losing its middle and keeping
// both ends. The font must be set on the painter beforehand, since the widths are measured with
// it.
void FfVideoItemDelegate::drawTextLines(QPainter* painter, const QRect& rect, const QStringList& texts)
{
    const QFontMetrics metrics = painter->fontMetrics();
    QStringList lines;
    for (const QString& text : texts)
        lines << metrics.elidedText(text, Qt::ElideMiddle, rect.width());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, ListPaintRules::joinedLines(lines));
}
