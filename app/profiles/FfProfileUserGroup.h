#pragma once

#include "FfProfileGroup.h"

// "User Defined": the profiles the user saved, numbered from 10000 up.
class FfProfileUserGroup : public FfProfileGroup
{
    Q_OBJECT
public:
    enum
    {
        FirstUserProfileID = 10000,
        // Indexes carry 16 bits of a profile id, and 0xFFFF marks a group row.
        LastUserProfileID = 0xFFFE
    };

    using FfProfileGroup::FfProfileGroup;

    bool buildDescendantItemList() override { return true; }
    int itemCount() const override { return directItemCount(); }
    int itemIndex(FfProfileItem* profile) const override;
    FfProfileItem* item(int index) const override { return directItem(index); }

    // The id for a newly saved profile; -1 once the user range is used up.
    int getNextUserProfileID();
    void updateNextUserProfileID(int id);

    static bool isUserProfileID(int id) { return id >= FirstUserProfileID && id <= LastUserProfileID; }

private:
    int m_nextUserProfileID = FirstUserProfileID;
};
