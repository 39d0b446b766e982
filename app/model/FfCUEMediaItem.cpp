/*
 * Represents a CUE track as a media entry that shows its own name and tick in the name column and
 * leaves other cells and roles to FfMediaItem.
 */
#include "FfCUEMediaItem.h"

#include "FfMediaInputItem.h"
#include "FfMediaOutputItem.h"

FfCUEMediaItem::FfCUEMediaItem(FfVideoModel* model, QObject* parent) : FfMediaItem(model, parent)
{
}

int FfCUEMediaItem::itemType() const
{
    return TypeCUEMedia;
}

QVariant FfCUEMediaItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(ffvideo_column_name)) {
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return name();
        if (role == Qt::CheckStateRole)
            return int(checkState());
    }
    return FfMediaItem::data(key, role);
}

bool FfCUEMediaItem::initFromFileInfo(const QString& name, const QString& path, const QModelIndex& profile,
                                      AVFileMediaInfo* info, QImage thumbnail, bool hasThumbnail)
{
    setName(name);
    // The input comes first: if it fails, the output stays uninitialised, though the new name is
    // already set. Its name also serves the output when the given one is empty.
    if (!m_inputItem->initFromFileInfo(path, info, thumbnail, hasThumbnail))
        return false;
    outputItem(0)->init(profile, name.isEmpty() ? m_inputItem->name() : name);
    m_inputItem->onSetProfileIndex(profile, nullptr);
    return true;
}
