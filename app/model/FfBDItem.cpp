/*
 * Acts as the parent node of a disc's entries: it sorts its own child list and hands cell data,
 * ticks and flags to the DiscEntries functions, with the disc path as an extra for data. Both
 * sorts use the static comparators below.
 */
#include "FfBDItem.h"

#include "DiscEntries.h"

#include <algorithm>

FfBDItem::FfBDItem(FfVideoModel* model, QObject* parent) : FfVideoModelItemContainer(model, parent)
{
}

void FfBDItem::sortBDByTimeLength()
{
    std::stable_sort(m_items.begin(), m_items.end(), &FfBDItem::CompareBDTimeLength);
}

void FfBDItem::sortBDByTitleId()
{
    std::stable_sort(m_items.begin(), m_items.end(), &FfBDItem::CompareBDTitle);
}

bool FfBDItem::CompareBDTimeLength(FfVideoModelItem* a, FfVideoModelItem* b)
{
    // Longest first. The strict comparison treats equal lengths as ties, which the stable sort
    // leaves in their previous order.
    return DiscEntries::itemSeconds(a) > DiscEntries::itemSeconds(b);
}

bool FfBDItem::CompareBDTitle(FfVideoModelItem* a, FfVideoModelItem* b)
{
    // Lowest address number first.
    return DiscEntries::itemAddressNumber(a) < DiscEntries::itemAddressNumber(b);
}

int FfBDItem::itemType() const
{
    return TypeBD;
}

QVariant FfBDItem::data(const QString& key, int role) const
{
    return DiscEntries::nodeData(this, m_bdPath, key, role);
}

bool FfBDItem::setData(const QString& key, const QVariant& value, int role)
{
    return DiscEntries::setNodeData(this, key, value, role);
}

Qt::ItemFlags FfBDItem::flags(const QString& key) const
{
    return DiscEntries::nodeFlags(key);
}

bool FfBDItem::isContainBDItem()
{
    return true;
}
