#include "RunArithmetic.h"

#include <QTime>

namespace RunArithmetic {

int durationSeconds(const QString& text)
{
    const int first = text.indexOf(QLatin1Char(':'));
    const int second = first < 0 ? -1 : text.indexOf(QLatin1Char(':'), first + 1);
    const QString hours = first < 0 ? text : text.left(first);
    const QString minutes = first < 0 ? QString() : text.mid(first + 1, second < 0 ? -1 : second - first - 1);
    const QString seconds = second < 0 ? QString() : text.mid(second + 1, minutes.size());
    return hours.toInt() * 3600 + minutes.toInt() * 60 + seconds.toInt();
}

int outputPercent(int progress, int start, int length)
{
    return (progress - start) * 100 / (length == 0 ? 1 : length);
}

int totalPercent(int finish, int progress, int start, double total)
{
    return int((finish + progress - start) * 100.0 / total);
}

double remainingSeconds(double total, double converted, double elapsed)
{
    if (total - converted > 0 && converted > 0)
        return (total - converted) * elapsed / converted;
    return 0;
}

QString timeText(double seconds)
{
    return QTime(0, 0).addSecs(int(seconds)).toString(QStringLiteral("hh:mm:ss"));
}

int convertLength(double trimSum)
{
    if (trimSum > 0 && trimSum < 1.0)
        return 1;
    return int(trimSum);
}

Layout3D layout3D(int outputType)
{
    Layout3D l;
    if (outputType >= 1 && outputType <= 4) {
        l.is3D = true;
        l.topBottom = outputType >= 3;
        l.halfSize = outputType == 2 || outputType == 4;
    }
    return l;
}

} // namespace RunArithmetic
