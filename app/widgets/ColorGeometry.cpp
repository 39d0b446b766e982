/*
 * Maps widget pixels to well cells and colour values and back, with no state of its own. The
 * mappings for a point or a height come in pairs that undo each other up to integer rounding.
 * Divisors taken from a widget's size are held at 1 or more, so a collapsed widget cannot divide
 * by zero.
 */
#include "ColorGeometry.h"

#include <QtGlobal>

namespace ColorGeometry {

namespace {
// The last pixel of a span of n pixels, at least 1 so that it can divide.
int lastPixel(int n)
{
    return qMax(1, n - 1);
}
} // namespace

bool inGrid(int row, int column, int rows, int columns)
{
    return row >= 0 && column >= 0 && row < rows && column < columns;
}

Cell cellAt(const QPoint& pos, const QSize& cellSize, int rows, int columns, bool rightToLeft)
{
    // Division truncates toward zero, so x = -5 with cells 20 wide would land in column 0;
    // negative points are turned away first.
    if (pos.x() < 0 || pos.y() < 0 || cellSize.width() <= 0 || cellSize.height() <= 0)
        return Cell();
    const int row = pos.y() / cellSize.height();
    int column = pos.x() / cellSize.width();
    if (!inGrid(row, column, rows, columns))
        return Cell();
    if (rightToLeft)
        column = columns - 1 - column;
    return Cell{row, column};
}

QRect cellRect(int row, int column, const QSize& cellSize, int columns, bool rightToLeft)
{
    const int shown = rightToLeft ? columns - 1 - column : column;
    return QRect(QPoint(shown * cellSize.width(), row * cellSize.height()), cellSize);
}

int tableIndex(int row, int column, int rows)
{
    return row + column * rows;
}

int hueAt(int x, int contentsWidth)
{
    return 360 - x * 360 / lastPixel(contentsWidth);
}

int saturationAt(int y, int contentsHeight)
{
    return 255 - y * 255 / lastPixel(contentsHeight);
}

QPoint pointOf(int hue, int saturation, const QSize& contents)
{
    return QPoint((360 - hue) * qMax(0, contents.width() - 1) / 360,
                  (255 - saturation) * qMax(0, contents.height() - 1) / 255);
}

int valueAt(int y, int stripHeight)
{
    // A strip 108 high has span 99: y = 4 gives 255 and y = 103 gives 0.
    const int span = qMax(1, stripHeight - 2 * kStripColourOffset - 1);
    return 255 - (y - kStripColourOffset) * 255 / span;
}

int yOfValue(int value, int stripHeight)
{
    const int span = qMax(0, stripHeight - 2 * kStripColourOffset - 1);
    return span * (255 - value) / 255 + kStripColourOffset;
}

} // namespace ColorGeometry
