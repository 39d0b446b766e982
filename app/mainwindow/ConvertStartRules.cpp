/*
 * Pure calculations for the start of a conversion: a notice, a size estimate and a comparison of
 * disk space.
 */
#include "ConvertStartRules.h"

#include <QCoreApplication>

namespace ConvertStartRules {

QString nothingToConvertNotice(int topLevelEntries)
{
    return topLevelEntries != 0
               ? QCoreApplication::translate("MainWindow", "Please check file(s) to convert.")
               : QCoreApplication::translate("MainWindow", "Please add file(s).");
}

qint64 entryNeededBytes(const double* trimLengths, int count, int audioBitRate, int videoBitRate)
{
    qint64 seconds = 0;
    // Each addition drops the fraction: 1.6 and 1.6 give 1, then 2, not 3.
    for (int i = 0; i < count; ++i)
        seconds = qint64(double(seconds) + trimLengths[i]);
    return seconds * qint64((qint64(audioBitRate) + qint64(videoBitRate)) / 8);
}

bool isDiskSpaceShort(quint64 freeBytes, qint64 neededBytes)
{
    const qint64 freeMB = qint64(freeBytes >> 20);
    const qint64 neededMB = neededBytes >> 20;
    // Both sides are rounded down first: with 10 needed, 11 free is short and 12 is enough.
    return freeMB <= neededMB + 1;
}

} // namespace ConvertStartRules
