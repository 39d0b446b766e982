#pragma once

// Carry-over stepping of a time of day in milliseconds: a step moves the whole
// time by whole units (so seconds carry into minutes), is shortened to the
// last whole unit inside [minimum, maximum], and never wraps at midnight.
namespace TimeStepping {

// The time after count steps of unitMs from current.
int stepTime(int currentMs, int minimumMs, int maximumMs, int unitMs, int count);

bool canStepUp(int currentMs, int maximumMs, int unitMs);
bool canStepDown(int currentMs, int minimumMs, int unitMs);

} // namespace TimeStepping
