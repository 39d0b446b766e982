#pragma once

#include "FfMediaItem.h"

// One playlist or stream file of a Blu-ray disc.
class FfBDMediaItem : public FfMediaItem
{
    Q_OBJECT
public:
    FfBDMediaItem(FfVideoModel* model, QObject* parent = nullptr);

    int itemType() const override;
    bool isContainBDItem() override;

    // False when the address does not fit the input record.
    bool initFromFileInfo(const QString& prefix, const QString& address, const QModelIndex& profile,
                          AVFileMediaInfo* info, QImage thumbnail, bool hasThumbnail);
};
