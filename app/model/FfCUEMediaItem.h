#pragma once

#include "FfMediaItem.h"

// One track of a CUE sheet: the sheet's audio file cut from the track's
// start for the track's length.
class FfCUEMediaItem : public FfMediaItem
{
public:
    FfCUEMediaItem(FfVideoModel* model, QObject* parent = nullptr);

    int itemType() const override;
    QVariant data(const QString& key, int role) const override;

    // False when the file's address does not fit the input record.
    bool initFromFileInfo(const QString& name, const QString& path, const QModelIndex& profile,
                          AVFileMediaInfo* info, QImage thumbnail, bool hasThumbnail);
};
