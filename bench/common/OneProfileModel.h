#pragma once

#include "FfProfileItem.h"
#include "FfVideoModel.h"

// A list whose every entry takes the one profile given, without a catalogue.
class OneProfileModel : public FfVideoModel
{
public:
    explicit OneProfileModel(FfProfileItem* profile) : m_profile(profile) {}
    FfProfileItem* profileByModelIndex(const QModelIndex& index) const override
    {
        return index.isValid() ? m_profile : nullptr;
    }

private:
    FfProfileItem* m_profile;
};
