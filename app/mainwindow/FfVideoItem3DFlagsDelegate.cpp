/*
 * Draws one picture in the middle of the cell, picked by the kind of output and by the view mode.
 * The model supplies the two flags, the view the picture, and rows that are not outputs get none.
 */
#include "FfVideoItem3DFlagsDelegate.h"

#include "FfVideoModel.h"
#include "FfVideoView.h"
#include "ListPaintRules.h"
#include "uxSrcMgr.h"

#include <QPainter>

FfVideoItem3DFlagsDelegate::FfVideoItem3DFlagsDelegate(QObject* parent) : FfVideoItemDelegate(parent)
{
}

void FfVideoItem3DFlagsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    FfVideoView* view = ffVideoView();
    FfVideoModelItem* item = itemDelegated(index);
    if (!view || !viewModel() || !item)
        return;
    const bool list = isListMode();
    // Only report mode draws the standard cell underneath, and it must come first or it would
    // cover the picture.
    if (!list)
        QStyledItemDelegate::paint(painter, option, index);
    bool hasVideo = false;
    bool is3D = false;
    if (!viewModel()->isOutputItem(index, hasVideo, is3D))
        return;
    QImage picture;
    if (hasVideo && is3D)
        picture = list ? view->imgThumbOutput3DImage() : view->imgThumbOutput3DImageSmall();
    else if (hasVideo)
        picture = list ? view->imgThumbOutput2DImage() : view->imgThumbOutput2DImageSmall();
    else
        picture = list ? view->imgThumbOutputAudioImage() : view->imgThumbOutputAudioImageSmall();
    if (picture.isNull())
        return;
    const double z = uxSrcMgr::getZoomDPI();
    // Base sizes are 32 by 32 in list mode and 21 by 18 in report mode, before the screen zoom.
    // The picture is stretched to exactly this size, whatever its proportions.
    const QSize size = list ? QSize(ListPaintRules::zoomed(32, z), ListPaintRules::zoomed(32, z))
                            : QSize(ListPaintRules::zoomed(21, z), ListPaintRules::zoomed(18, z));
    const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QRect at(QPoint(0, 0), scaled.size());
    at.moveCenter(option.rect.center());
    painter->drawImage(at, scaled);
}
