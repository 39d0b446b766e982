#pragma once

#include <QString>
#include <QtGlobal>

// The checks before a conversion run, apart from the window that asks.
namespace ConvertStartRules {

// Why Convert does nothing when no entry is ticked: an empty list needs
// files first, a list of unticked entries needs ticks.
QString nothingToConvertNotice(int topLevelEntries);

// Bytes one entry writes: its inputs' trim lengths, each counted in whole
// seconds of the running sum, at the output's audio and video bit rates.
qint64 entryNeededBytes(const double* trimLengths, int count, int audioBitRate, int videoBitRate);

// The disk may be too small when the free mebibytes are not at least two
// more than the needed ones.
bool isDiskSpaceShort(quint64 freeBytes, qint64 neededBytes);

} // namespace ConvertStartRules
