/*
 * Formats lengths and frame sizes as short texts.
 */
#include "ColumnText.h"

#include <cmath>

namespace ColumnText {

QString duration(double seconds)
{
    // The upper bound also keeps the cast to qint64 in range.
    if (!std::isfinite(seconds) || seconds < 0 || seconds > 1e9)
        seconds = 0;
    // Fractions are cut off: 3725.9 shows as 01:02:05.
    const qint64 whole = qint64(seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
}

QString resolution(int width, int height)
{
    if (width == 0 || height == 0)
        return QString();
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

} // namespace ColumnText
