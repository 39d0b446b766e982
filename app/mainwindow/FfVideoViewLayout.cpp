/*
 * Splits a viewport width into whole-pixel column widths by arithmetic alone. List mode starts
 * from sizes scaled by zoom, while report mode shares by weight and repeats until no further
 * column drops to its floor. Both leave the rounding remainder to a single column.
 */
#include "FfVideoViewLayout.h"

namespace FfVideoViewLayout {

ListWidths listModeWidths(int viewportWidth, int indentation, double zoom, bool typeColumn)
{
    ListWidths w;
    w.type = typeColumn ? int(40 * zoom + 10) : 0;
    w.profile = int(72 * zoom + 10);
    w.operation = int(16 * zoom + 20);
    const int fixed = w.type + w.profile + w.operation;
    // With width 1000, indentation 20, zoom 1 and a Type column, fixed is 50 + 82 + 36 = 168, so
    // Output Name gets (1000 - 145 - 168) / 2 = 343 and File Name the remaining 489.
    w.outputName = (viewportWidth - int(indentation + 125 * zoom) - fixed) / 2;
    w.fileName = viewportWidth - w.outputName - fixed;
    return w;
}

QVector<int> reportModeWidths(const QList<QPair<int, int>>& state, int viewportWidth,
                              const QVector<int>& minimums)
{
    const int n = state.size();
    QVector<int> floors(n);
    for (int j = 0; j < n; ++j)
        floors[j] = qMax(state[j].second, minimums.value(j, 0));
    // Columns whose share falls below their floor keep the floor; the others
    // share the rest, which may push more of them to their floor.
    QVector<bool> held(n, false);
    int freeWeight = 0;
    int room = viewportWidth;
    // Columns only ever go from free to held, so the loop must end.
    for (bool changed = true; changed;) {
        changed = false;
        freeWeight = 0;
        room = viewportWidth;
        for (int j = 0; j < n; ++j) {
            if (held[j])
                room -= floors[j];
            else
                freeWeight += state[j].second;
        }
        for (int j = 0; j < n && freeWeight > 0; ++j) {
            // Weights 50, 50, 100 in 400 with a first minimum of 130: the first share, 100, is too
            // small, so that column is held and the others split 270 into 90 and 180.
            if (!held[j] && int(double(room) * state[j].second / freeWeight) < floors[j]) {
                held[j] = true;
                changed = true;
            }
        }
    }
    QVector<int> widths;
    int used = 0;
    for (int j = 0; j < n; ++j) {
        int width = 0;
        if (j == n - 1)
            width = viewportWidth - used;
        else if (!held[j] && freeWeight > 0)
            width = int(double(room) * state[j].second / freeWeight);
        // Floors win over the viewport, so the total can exceed it.
        width = qMax(width, floors[j]);
        widths << width;
        used += width;
    }
    return widths;
}

} // namespace FfVideoViewLayout
