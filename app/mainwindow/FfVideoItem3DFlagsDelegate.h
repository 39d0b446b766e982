#pragma once

#include "FfVideoItemDelegate.h"

// The Type column: a small mark telling whether an entry's first output is
// 2D video, 3D video or audio only.
class FfVideoItem3DFlagsDelegate : public FfVideoItemDelegate
{
    Q_OBJECT
public:
    explicit FfVideoItem3DFlagsDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
