/*
 * Represents a loaded disc as a node whose rows can be ordered by length or by title number.
 * Display, edits and flags are answered by the shared DiscEntries functions, with the stored disc
 * path passed along for display. The sorts only rearrange the pointers in m_items.
 */
#include "FfDVDItem.h"

#include "DiscEntries.h"

#include <algorithm>

FfDVDItem::FfDVDItem(FfVideoModel* model, QObject* parent) : FfVideoModelItemContainer(model, parent)
{
}

void FfDVDItem::sortByTimeLength()
{
    // Titles of equal length keep the order they had, because the sort is stable.
    std::stable_sort(m_items.begin(), m_items.end(), &FfDVDItem::CompareTimeLength);
}

void FfDVDItem::sortByTitleId()
{
    std::stable_sort(m_items.begin(), m_items.end(), &FfDVDItem::CompareTitle);
}

bool FfDVDItem::CompareTimeLength(FfVideoModelItem* a, FfVideoModelItem* b)
{
    return DiscEntries::itemSeconds(a) > DiscEntries::itemSeconds(b);
}

bool FfDVDItem::CompareTitle(FfVideoModelItem* a, FfVideoModelItem* b)
{
    return DiscEntries::itemAddressNumber(a) < DiscEntries::itemAddressNumber(b);
}

int FfDVDItem::itemType() const
{
    return TypeDVD;
}

QVariant FfDVDItem::data(const QString& key, int role) const
{
    return DiscEntries::nodeData(this, m_dvdPath, key, role);
}

bool FfDVDItem::setData(const QString& key, const QVariant& value, int role)
{
    return DiscEntries::setNodeData(this, key, value, role);
}

Qt::ItemFlags FfDVDItem::flags(const QString& key) const
{
    return DiscEntries::nodeFlags(key);
}

bool FfDVDItem::isContainDVDItem()
{
    return true;
}
