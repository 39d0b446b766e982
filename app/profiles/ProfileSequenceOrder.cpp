#include "ProfileSequenceOrder.h"

#include <climits>

namespace ProfileSequenceOrder {

QVector<Pick> order(const QVector<int>& groupSequences, const QVector<int>& itemSequences)
{
    QVector<Pick> picks;
    int g = 0;
    int p = 0;
    const int groups = groupSequences.size();
    const int items = itemSequences.size();
    long long counter = 0;
    while (g < groups || p < items) {
        // The next number at or after the counter that a head of either list
        // carries; when none does, the counter wraps to the smallest head.
        long long next = LLONG_MAX;
        if (g < groups && groupSequences[g] >= counter)
            next = groupSequences[g];
        if (p < items && itemSequences[p] >= counter && itemSequences[p] < next)
            next = itemSequences[p];
        if (next == LLONG_MAX) {
            next = LLONG_MAX;
            if (g < groups)
                next = groupSequences[g];
            if (p < items && itemSequences[p] < next)
                next = itemSequences[p];
        }
        counter = next;
        if (g < groups && groupSequences[g] == counter)
            picks.append({true, g++});
        else
            picks.append({false, p++});
        ++counter;
    }
    return picks;
}

} // namespace ProfileSequenceOrder
