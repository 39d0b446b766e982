/*
 * Picks the start view mode and builds the getting-started style from plain values, without
 * touching a widget or a setting.
 */
#include "FfVideoFormRules.h"

#include <QStringList>

namespace FfVideoFormRules {

int initialViewMode(int savedMode, int switchVideoShowMode, int defaultVideoShowMode)
{
    // A saved 3 becomes 2; a saved 0 or 4 goes on to the default.
    if (savedMode >= 1 && savedMode <= 3 && switchVideoShowMode == 1)
        return savedMode == 1 ? 1 : 2;
    return defaultVideoShowMode == 1 ? 1 : 2;
}

QString gettingStartedStyleSheet(const QString& borderParam, const QString& resourceRoot)
{
    int widths[4] = {3, 220, 130, 3};
    if (!borderParam.isEmpty()) {
        // Empty parts are kept, so a doubled blank makes five parts of four numbers and the stock
        // widths stay.
        const QStringList parts = borderParam.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (parts.size() == 4) {
            for (int i = 0; i < 4; ++i)
                widths[i] = parts[i].toInt();
        }
    }
    // Each width marker occurs three times, and one arg() call fills all three.
    return QStringLiteral("QFrame#frmGettingStarted {border-image: url(%1/getting_start_bg.png) %2 %3 %4 %5; "
                          "border-width: %2px %3px %4px %5px; padding: -%2px -%3px -%4px -%5px;}")
        .arg(resourceRoot)
        .arg(widths[0])
        .arg(widths[1])
        .arg(widths[2])
        .arg(widths[3]);
}

} // namespace FfVideoFormRules
