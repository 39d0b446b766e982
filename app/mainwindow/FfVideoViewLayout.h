#pragma once

#include <QList>
#include <QPair>
#include <QVector>

// Column widths of the list view's two modes, apart from the widgets.
namespace FfVideoViewLayout {

struct ListWidths
{
    int fileName = 0;
    int outputName = 0;
    int type = 0; // 0 without the Type column
    int profile = 0;
    int operation = 0;
};

// List mode: fixed Type, Profile and Operation widths; File Name and Output
// Name share the rest, File Name taking the tree's indentation and the
// thumbnail on top.
ListWidths listModeWidths(int viewportWidth, int indentation, double zoom, bool typeColumn);

// Report mode: (column, weight) entries in visual order give each column its
// share of the width, never less than its weight nor than its entry in
// minimums (the room its header needs); a column held at its floor leaves the
// others to share what remains by weight, and the last takes what is left.
QVector<int> reportModeWidths(const QList<QPair<int, int>>& state, int viewportWidth,
                              const QVector<int>& minimums = {});

} // namespace FfVideoViewLayout
