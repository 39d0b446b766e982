#include "FfVideoViewLayout.h"

namespace FfVideoViewLayout {

ListWidths listModeWidths(int viewportWidth, int indentation, double zoom, bool typeColumn)
{
    ListWidths w;
    w.type = typeColumn ? int(40 * zoom + 10) : 0;
    w.profile = int(72 * zoom + 10);
    w.operation = int(16 * zoom + 20);
    const int fixed = w.type + w.profile + w.operation;
    w.outputName = (viewportWidth - int(indentation + 125 * zoom) - fixed) / 2;
    w.fileName = viewportWidth - w.outputName - fixed;
    return w;
}

QVector<int> reportModeWidths(const QList<QPair<int, int>>& state, int viewportWidth)
{
    int sum = 0;
    for (const auto& entry : state)
        sum += entry.second;
    QVector<int> widths;
    int used = 0;
    for (int j = 0; j < state.size(); ++j) {
        const int weight = state[j].second;
        int width = 0;
        if (j == state.size() - 1)
            width = viewportWidth - used;
        else if (sum > 0)
            width = int(double(viewportWidth) * weight / sum);
        if (width < weight)
            width = weight;
        widths << width;
        used += width;
    }
    return widths;
}

} // namespace FfVideoViewLayout
