/*
 * A media entry that marks itself as Blu-ray content and leaves its set-up to DiscEntries::init.
 */
#include "FfBDMediaItem.h"

#include "DiscEntries.h"

FfBDMediaItem::FfBDMediaItem(FfVideoModel* model, QObject* parent) : FfMediaItem(model, parent)
{
}

int FfBDMediaItem::itemType() const
{
    return TypeBDMedia;
}

bool FfBDMediaItem::isContainBDItem()
{
    return true;
}

bool FfBDMediaItem::initFromFileInfo(const QString& prefix, const QString& address,
                                     const QModelIndex& profile, AVFileMediaInfo* info, QImage thumbnail,
                                     bool hasThumbnail)
{
    // The result is passed on as it is, so callers must check it for an address that did not fit.
    return DiscEntries::init(this, prefix, address, profile, info, thumbnail, hasThumbnail);
}
