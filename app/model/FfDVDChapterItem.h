#pragma once

#include "FfMediaItem.h"

// One chapter of a DVD title.
class FfDVDChapterItem : public FfMediaItem
{
    Q_OBJECT
public:
    FfDVDChapterItem(FfVideoModel* model, QObject* parent = nullptr);

    int itemType() const override;
    bool isContainDVDItem() override;

    // False when the address does not fit the input record.
    bool initFromFileInfo(const QString& prefix, const QString& address, const QModelIndex& profileIndex,
                          AVFileMediaInfo* info, QImage thumbnail, bool useThumbnail);
};
