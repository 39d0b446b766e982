#include "RunListRules.h"

#include "FfVideoModelItem.h"

namespace RunListRules {

Step step(int itemType, int tickedOutputs, int checkState)
{
    Step s;
    const bool title = itemType == FfVideoModelItem::TypeDVDTitle;
    if (tickedOutputs <= 0 || checkState == 0) {
        s.walkRows = !(title && checkState == 0);
        return s;
    }
    if (title && checkState == 1) {
        s.walkRows = true;
        return s;
    }
    s.prepare = true;
    const bool standsForRows = title || itemType == FfVideoModelItem::TypeDVDChapter;
    s.walkRows = !standsForRows;
    // Their rows are not walked, yet each of several outputs needs its own
    // path before the run converts it.
    s.prepareOutputRows = standsForRows && tickedOutputs > 1;
    return s;
}

bool isAsked(int tickedOutputs, int checkState)
{
    // A partially checked entry converts its ticked outputs all the same.
    return tickedOutputs > 0 && checkState != 0;
}

bool walksRowsWhenChecking(int itemType, int checkState)
{
    return itemType != FfVideoModelItem::TypeDVDTitle || checkState == 1;
}

} // namespace RunListRules
