/*
 * Steps a time by whole units and tells whether one more step fits, computing in 64 bits so that a
 * large count cannot overflow before the bounds are applied.
 */
#include "TimeStepping.h"

namespace TimeStepping {

int stepTime(int currentMs, int minimumMs, int maximumMs, int unitMs, int count)
{
    if (unitMs <= 0)
        return currentMs;
    const long long cur = currentMs;
    const long long unit = unitMs;
    long long t = cur + static_cast<long long>(count) * unit;
    // Past a bound, only the whole units that fit are taken: 2500 stepped down by five units of
    // 1000 with a minimum of 1000 gives 1500. A time already beyond that bound stays as it is.
    if (count <= 0 && t < minimumMs)
        t = cur >= minimumMs ? cur - (cur - minimumMs) / unit * unit : cur;
    else if (count > 0 && t > maximumMs)
        t = cur <= maximumMs ? cur + (maximumMs - cur) / unit * unit : cur;
    return static_cast<int>(t);
}

bool canStepUp(int currentMs, int maximumMs, int unitMs)
{
    return unitMs > 0 && static_cast<long long>(currentMs) + unitMs <= maximumMs;
}

bool canStepDown(int currentMs, int minimumMs, int unitMs)
{
    // The second test keeps a step from going below zero even when the minimum is negative.
    return unitMs > 0 && currentMs >= unitMs && static_cast<long long>(currentMs) - unitMs >= minimumMs;
}

} // namespace TimeStepping
