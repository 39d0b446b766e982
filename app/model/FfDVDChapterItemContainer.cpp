/*
 * Puts a fixed, translated heading row over a title's chapters: it answers with text for the name
 * column alone, and ticks or other edits go to the disc node code it shares with the other rows.
 */
#include "FfDVDChapterItemContainer.h"

#include "DiscEntries.h"

FfDVDChapterItemContainer::FfDVDChapterItemContainer(FfVideoModel* model, QObject* parent)
    : FfVideoModelItemContainer(model, parent)
{
}

QString FfDVDChapterItemContainer::name() const
{
    return tr("Chapters");
}

int FfDVDChapterItemContainer::itemType() const
{
    return TypeDVDChapterContainer;
}

QVariant FfDVDChapterItemContainer::data(const QString& key, int role) const
{
    if (key == QLatin1String(ffvideo_column_name) && role == Qt::DisplayRole)
        return name();
    return QVariant();
}

bool FfDVDChapterItemContainer::setData(const QString& key, const QVariant& value, int role)
{
    return DiscEntries::setNodeData(this, key, value, role);
}

Qt::ItemFlags FfDVDChapterItemContainer::flags(const QString&) const
{
    // Without flags, a view can neither select this row nor let the user tick it directly.
    return Qt::NoItemFlags;
}

bool FfDVDChapterItemContainer::isContainDVDItem()
{
    return true;
}
