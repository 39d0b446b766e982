#pragma once

#include "FfProfileGroup.h"

// "Recent Used": the last five profiles chosen, each with the group under
// which it was chosen, newest first.
class FfProfileRecentGroup : public FfProfileGroup
{
    Q_OBJECT
public:
    enum
    {
        MaxRecentItems = 5
    };

    using FfProfileGroup::FfProfileGroup;

    int itemCount() const override { return m_recentItems.size(); }
    int itemIndex(FfProfileItem* profile) const override;
    FfProfileItem* item(int index) const override;

    void pushItem(int groupID, int profileID);
    void popItem(int groupID, int profileID);
    bool IDsByIndex(int row, int& groupID, int& profileID) const;
    int RecentGroupIDByProfileID(int profileID) const;
    // Drops the entries whose profile the catalogue does not hold.
    void dropVanishedItems();

private:
    QList<QPair<int, int>> m_recentItems;
};
