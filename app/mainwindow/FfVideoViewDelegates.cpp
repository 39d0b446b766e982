#include "FfVideoView.h"

#include "FfVideoItem3DFlagsDelegate.h"
#include "FfVideoItemInputDelegate.h"
#include "FfVideoItemOperationDelegate.h"
#include "FfVideoItemOutputDelegate.h"
#include "FfVideoItemProfileDelegate.h"
#include "FfVideoModelItem.h"

// The Status and Index delegates exist for views that show those columns;
// this view shows neither, so it installs neither.
QAbstractItemDelegate* FfVideoView::createColumnDelegate(const QString& key)
{
    FfVideoItemDelegate* delegate = nullptr;
    if (key == QLatin1String(FfVideoModelItem::ffvideo_column_name))
        delegate = new FfVideoItemInputDelegate(this);
    else if (key == QLatin1String(FfVideoModelItem::ffvideo_column_profile))
        delegate = new FfVideoItemProfileDelegate(this);
    else if (key == QLatin1String(FfVideoModelItem::ffvideo_column_output))
        delegate = new FfVideoItemOutputDelegate(this);
    else if (key == QLatin1String(FfVideoModelItem::ffvideo_column_3dflags))
        delegate = new FfVideoItem3DFlagsDelegate(this);
    else if (key == QLatin1String(FfVideoModelItem::ffvideo_column_operation))
        delegate = new FfVideoItemOperationDelegate(this);
    if (delegate)
        delegate->setFfVideoView(this);
    return delegate;
}
