/*
 * Supplies no column delegate: whatever name is passed, the result is null.
 */
#include "FfVideoView.h"

#include <QAbstractItemDelegate>

QAbstractItemDelegate* FfVideoView::createColumnDelegate(const QString&)
{
    return nullptr;
}
