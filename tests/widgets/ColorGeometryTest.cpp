/*
 * Pins the arithmetic between pixels and colours for a grid of cells, a hue and saturation field
 * and a value strip. The tests run literal cases through free functions, with no widget or shared
 * state. Positions outside the field or strip are not clamped, and sizes too small to divide by
 * still give defined numbers.
 */
#include "ColorGeometry.h"

#include <gtest/gtest.h>

using namespace ColorGeometry;

TEST(ColorGeometry, CellsOutsideTheGridAreInvalid)
{
    // A negative position needs a check of its own: -1 / 28 is 0 in integer division, which would
    // land in the first column.
    const QSize cell(28, 24);
    struct Case
    {
        QPoint pos;
        bool rightToLeft;
        int row;
        int column;
    } cases[] = {
        {{0, 0}, false, 0, 0},
        {{27, 23}, false, 0, 0},
        {{28, 24}, false, 1, 1},
        {{8 * 28 - 1, 6 * 24 - 1}, false, 5, 7},
        {{10, 6 * 24}, false, -1, -1}, // below the last row
        {{8 * 28, 10}, false, -1, -1}, // right of the last column
        {{-1, 10}, false, -1, -1},
        {{10, -1}, false, -1, -1},
        {{0, 0}, true, 0, 7},
        {{8 * 28 - 1, 0}, true, 0, 0},
        {{8 * 28 + 5, 0}, true, -1, -1},
    };
    for (const Case& c : cases) {
        const Cell got = cellAt(c.pos, cell, 6, 8, c.rightToLeft);
        EXPECT_EQ(got.row, c.row) << c.pos.x() << "," << c.pos.y() << " rtl " << c.rightToLeft;
        EXPECT_EQ(got.column, c.column) << c.pos.x() << "," << c.pos.y() << " rtl " << c.rightToLeft;
        EXPECT_EQ(got.isValid(), c.row >= 0);
    }
    EXPECT_FALSE(cellAt({5, 5}, QSize(0, 0), 6, 8, false).isValid());
}

TEST(ColorGeometry, CellRectanglesMirrorInRightToLeft)
{
    EXPECT_EQ(cellRect(1, 2, QSize(28, 24), 8, false), QRect(56, 24, 28, 24));
    EXPECT_EQ(cellRect(1, 2, QSize(28, 24), 8, true), QRect(5 * 28, 24, 28, 24));
    // Indices run down a column before moving right: with 6 rows, column 4 starts at 24 and row 5
    // makes 29.
    EXPECT_EQ(tableIndex(5, 4, 6), 29);
    EXPECT_EQ(tableIndex(1, 3, 2), 7);
}

TEST(ColorGeometry, FieldPointsAndColoursAgreeAndNeverDivideByZero)
{
    struct Case
    {
        int x;
        int extent;
        int hue;
    } hues[] = {{0, 220, 360}, {219, 220, 0}, {0, 1, 360}, {0, 0, 360}, {1, 2, 0}, {5, 0, -1440}};
    // The divisor is extent - 1 but at least 1, so x = 5 with extent 0 gives 360 - 5 * 360 =
    // -1440.
    for (const Case& c : hues)
        EXPECT_EQ(hueAt(c.x, c.extent), c.hue) << c.x << " of " << c.extent;

    EXPECT_EQ(saturationAt(0, 200), 255);
    EXPECT_EQ(saturationAt(199, 200), 0);
    EXPECT_EQ(saturationAt(0, 0), 255);
    EXPECT_EQ(saturationAt(3, 1), 255 - 3 * 255);

    EXPECT_EQ(pointOf(0, 255, QSize(220, 200)), QPoint(219, 0));
    // Hue 359 lies 219 / 360 of a pixel from the left, which is cut to column 0.
    EXPECT_EQ(pointOf(359, 0, QSize(220, 200)), QPoint(0, 199));
    EXPECT_EQ(pointOf(100, 100, QSize(0, 0)), QPoint(0, 0));
}

TEST(ColorGeometry, StripValuesAndPositionsStayDefinedWhenTiny)
{
    struct Case
    {
        int height;
        int y;
        int value;
    } values[] = {{200, 4, 255}, {200, 4 + 191, 0}, {9, 4, 255},
                  {9, 5, 0},     {0, 4, 255},       {3, 10, 255 - 6 * 255}};
    // The strip runs from y = 4 to height - 5, which is 191 steps at height 200; the divisor again
    // stays at least 1.
    for (const Case& c : values)
        EXPECT_EQ(valueAt(c.y, c.height), c.value) << "y " << c.y << " of " << c.height;

    EXPECT_EQ(yOfValue(255, 200), 4);
    EXPECT_EQ(yOfValue(0, 200), 4 + 191);
    for (int height : {0, 1, 8, 9})
        EXPECT_EQ(yOfValue(0, height), 4) << height;
}
