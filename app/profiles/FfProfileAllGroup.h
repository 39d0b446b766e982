#pragma once

#include "FfProfileGroup.h"

// "All Profiles": every profile the catalogue holds, database profiles first.
class FfProfileAllGroup : public FfProfileGroup
{
    Q_OBJECT
public:
    using FfProfileGroup::FfProfileGroup;

    bool buildDescendantItemList() override { return true; }
    int itemCount() const override;
    int itemIndex(FfProfileItem* profile) const override;
    FfProfileItem* item(int index) const override;
};
