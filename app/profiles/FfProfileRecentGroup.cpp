/*
 * Keeps a newest-first list of (group id, profile id) pairs and resolves them to profiles through
 * the model only when asked. Since just the ids are stored, a profile can vanish while its entry
 * stays: item() then returns null although itemCount() still counts the row, until
 * dropVanishedItems() runs.
 */
#include "FfProfileRecentGroup.h"

#include "FfProfileModel.h"

int FfProfileRecentGroup::itemIndex(FfProfileItem* profile) const
{
    if (!profile || !model())
        return -1;
    for (int i = 0; i < m_recentItems.size(); ++i) {
        if (model()->profileByID(m_recentItems.at(i).second) == profile)
            return i;
    }
    return -1;
}

FfProfileItem* FfProfileRecentGroup::item(int index) const
{
    if (index < 0 || index >= m_recentItems.size() || !model())
        return nullptr;
    return model()->profileByID(m_recentItems.at(index).second);
}

void FfProfileRecentGroup::pushItem(int groupID, int profileID)
{
    // Taking out the old entry first means that choosing a listed profile again evicts nothing:
    // with A B C D E, pushing C gives C A B D E.
    for (int i = m_recentItems.size() - 1; i >= 0; --i) {
        if (m_recentItems.at(i).second == profileID)
            m_recentItems.removeAt(i);
    }
    if (m_recentItems.size() >= MaxRecentItems)
        m_recentItems.removeLast();
    m_recentItems.prepend({groupID, profileID});
}

void FfProfileRecentGroup::popItem(int groupID, int profileID)
{
    m_recentItems.removeAll({groupID, profileID});
}

bool FfProfileRecentGroup::IDsByIndex(int row, int& groupID, int& profileID) const
{
    if (row < 0 || row >= m_recentItems.size())
        return false;
    groupID = m_recentItems.at(row).first;
    profileID = m_recentItems.at(row).second;
    return true;
}

int FfProfileRecentGroup::RecentGroupIDByProfileID(int profileID) const
{
    for (const auto& entry : m_recentItems) {
        if (entry.second == profileID)
            return entry.first;
    }
    return -1;
}

void FfProfileRecentGroup::dropVanishedItems()
{
    if (!model())
        return;
    // Runs backwards so that a removal shifts only rows already checked.
    for (int i = m_recentItems.size() - 1; i >= 0; --i) {
        const auto& entry = m_recentItems.at(i);
        if (!model()->profileByID(entry.second))
            m_recentItems.removeAt(i);
    }
}
