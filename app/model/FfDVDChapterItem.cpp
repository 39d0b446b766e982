/*
 * A media entry that marks itself as DVD content, by type and by isContainDVDItem, and leaves its
 * set-up to DiscEntries::init.
 */
#include "FfDVDChapterItem.h"

#include "DiscEntries.h"

FfDVDChapterItem::FfDVDChapterItem(FfVideoModel* model, QObject* parent) : FfMediaItem(model, parent)
{
}

int FfDVDChapterItem::itemType() const
{
    return TypeDVDChapter;
}

bool FfDVDChapterItem::isContainDVDItem()
{
    return true;
}

bool FfDVDChapterItem::initFromFileInfo(const QString& prefix, const QString& address,
                                        const QModelIndex& profileIndex, AVFileMediaInfo* info,
                                        QImage thumbnail, bool useThumbnail)
{
    // useThumbnail is passed as init's hasThumbnail, and init's result goes back unchanged.
    return DiscEntries::init(this, prefix, address, profileIndex, info, thumbnail, useThumbnail);
}
