/*
 * Keeps no profile list of its own but asks the model's cache; without a model it acts as an empty
 * group.
 */
#include "FfProfileAllGroup.h"

#include "FfProfileModel.h"

int FfProfileAllGroup::itemCount() const
{
    return model() ? model()->cachedItemCount() : 0;
}

int FfProfileAllGroup::itemIndex(FfProfileItem* profile) const
{
    return model() ? model()->cachedItemIndex(profile) : -1;
}

FfProfileItem* FfProfileAllGroup::item(int index) const
{
    return model() ? model()->cachedItemByIndex(index) : nullptr;
}
