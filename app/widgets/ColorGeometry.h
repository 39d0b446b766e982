#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Pixel arithmetic of the colour dialog's wells, field and value strip, kept
// apart from the widgets so that it can be checked with plain numbers. Every
// function stays defined however small the widget is laid out.
namespace ColorGeometry {

// A cell of a well grid; row and column are -1 for a point outside the grid.
struct Cell
{
    int row = -1;
    int column = -1;
    bool isValid() const { return row >= 0 && column >= 0; }
};

bool inGrid(int row, int column, int rows, int columns);

// The cell under a point of a well of rows x columns cells of cellSize; a
// point beyond the last row or column (a well laid out larger than its cells)
// gives an invalid cell. Columns run from the right in a right-to-left layout.
Cell cellAt(const QPoint& pos, const QSize& cellSize, int rows, int columns, bool rightToLeft);
QRect cellRect(int row, int column, const QSize& cellSize, int columns, bool rightToLeft);

// The colour table entry of a cell: the tables run down the columns.
int tableIndex(int row, int column, int rows);

// Hue and saturation field: a point of the contents and back.
int hueAt(int x, int contentsWidth);
int saturationAt(int y, int contentsHeight);
QPoint pointOf(int hue, int saturation, const QSize& contents);

// Value strip: the colour runs between kStripColourOffset and the height less it.
constexpr int kStripFrameOffset = 3;
constexpr int kStripColourOffset = 4;
int valueAt(int y, int stripHeight);
int yOfValue(int value, int stripHeight);

} // namespace ColorGeometry
