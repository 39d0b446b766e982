/*
 * Finds a saved profile by pointer and hands out ids from a counter that never goes back.
 */
#include "FfProfileUserGroup.h"

int FfProfileUserGroup::itemIndex(FfProfileItem* profile) const
{
    for (int i = 0; i < directItemCount(); ++i) {
        if (directItem(i) == profile)
            return i;
    }
    return -1;
}

int FfProfileUserGroup::getNextUserProfileID()
{
    if (m_nextUserProfileID > LastUserProfileID)
        return -1;
    return m_nextUserProfileID++;
}

void FfProfileUserGroup::updateNextUserProfileID(int id)
{
    // After id 10004 the next is 10005; lower ids change nothing.
    if (id >= m_nextUserProfileID)
        m_nextUserProfileID = id + 1;
}
