/*
 * Checks the arithmetic behind the seek bar, the slider and the trim bar with plain numbers,
 * without creating a widget. Values are mapped to pixels and back, clicks and trim moves are
 * accepted or refused, and rectangles are computed for the trim layout and for stretching a
 * picture. Much of it concerns the limits: empty ranges, grooves without room, reversed bounds and
 * margins wider than their target.
 */
#include "SeekBarGeometry.h"

#include <gtest/gtest.h>

using namespace SeekBarGeometry;

namespace {

// One row holds the arguments of seekValueToPixel and the pixel expected. The groove names its
// first and last pixel, both included, so {0, 199} is 200 pixels long and {0, -1} is empty.
struct SeekCase
{
    int minimum, maximum, value;
    Groove groove;
    int minOuter, maxOuter;
    bool upsideDown;
    int pixel;
};

} // namespace

TEST(SeekBarGeometry, MapsValuesIntoTheUsablePartOfTheGroove)
{
    // The outer spaces come off the groove first and the value is then scaled over the rest. The
    // groove 20..219 without spaces gives 20 + half of 200 = 120. Upside down, the minimum lands
    // where the maximum would be, at 190.
    const SeekCase cases[] = {
        {0, 100, 50, {0, 199}, 10, 10, false, 100}, // 10 + half of 180
        {0, 100, 0, {0, 199}, 10, 10, false, 10},    {0, 100, 100, {0, 199}, 10, 10, false, 190},
        {0, 100, 0, {0, 199}, 10, 10, true, 190},    {0, 100, 50, {20, 219}, 0, 0, false, 120},
        {0, 100, 150, {0, 199}, 10, 10, false, 190}, // beyond the maximum stays at the end
        {0, 0, 0, {0, 199}, 10, 10, false, 10},      // an empty range
        {0, 100, 50, {0, 9}, 10, 10, false, 10},     // outer spaces wider than the groove
        {0, 100, 50, {0, -1}, 0, 0, false, 0},       // no groove at all
    };
    for (const SeekCase& c : cases) {
        EXPECT_EQ(
            seekValueToPixel(c.minimum, c.maximum, c.value, c.groove, c.minOuter, c.maxOuter, c.upsideDown),
            c.pixel)
            << "value " << c.value << " groove " << c.groove.start << ".." << c.groove.end;
    }
}

TEST(SeekBarGeometry, MapsPixelsBackAndClampsToTheRange)
{
    const Groove g{0, 199};
    // Pixel 100 is 90 past the start at 10, and 90 of 180 is half the range. Pixels 3 and 250 lie
    // in or beyond the outer spaces and give the nearest end of the range.
    EXPECT_EQ(seekPixelToValue(0, 100, 100, g, 10, 10, false), 50);
    EXPECT_EQ(seekPixelToValue(0, 100, 10, g, 10, 10, false), 0);
    EXPECT_EQ(seekPixelToValue(0, 100, 3, g, 10, 10, false), 0);
    EXPECT_EQ(seekPixelToValue(0, 100, 190, g, 10, 10, false), 100);
    EXPECT_EQ(seekPixelToValue(0, 100, 250, g, 10, 10, false), 100);
    EXPECT_EQ(seekPixelToValue(0, 100, 190, g, 10, 10, true), 0);
    // With 180 pixels for 100 steps, neighbouring values are 1.8 pixels apart, so rounding in both
    // directions must still lead back to the same value.
    for (int v = 0; v <= 100; ++v)
        EXPECT_EQ(seekPixelToValue(0, 100, seekValueToPixel(0, 100, v, g, 10, 10, false), g, 10, 10, false),
                  v);
    // Spaces of 10 + 10 on a groove of 10 pixels leave nothing to scale over. The length is held
    // at 0 instead of becoming -10, and the pixel maps to the minimum.
    EXPECT_EQ(seekPixelToValue(0, 100, 5, Groove{0, 9}, 10, 10, false), 0);
    EXPECT_EQ(usableLength(Groove{0, 9}, 10, 10), 0);
}

TEST(SeekBarGeometry, SliderHandleCentreTravelsInsideTheGroove)
{
    // Half the handle is kept free at both ends. A handle of 20 on 200 pixels gives its centre a
    // path of 180, from 10 to 190; pixels outside that path give the minimum or the maximum.
    const Groove g{0, 199};
    EXPECT_EQ(sliderValueToPixel(0, 100, 0, g, 20, false), 10);
    EXPECT_EQ(sliderValueToPixel(0, 100, 50, g, 20, false), 100);
    EXPECT_EQ(sliderValueToPixel(0, 100, 100, g, 20, false), 190);
    EXPECT_EQ(sliderPixelToValue(0, 100, 100, g, 20, false), 50);
    EXPECT_EQ(sliderPixelToValue(0, 100, 0, g, 20, false), 0);
    EXPECT_EQ(sliderPixelToValue(0, 100, 199, g, 20, false), 100);
    EXPECT_EQ(sliderPixelToValue(0, 100, 50, g, 500, false), 0); // handle longer than the groove
}

TEST(SeekBarGeometry, ClickJumpsOnlyInsideTheUsableRangeUnlessOuterClicksAllowed)
{
    // v is the clicked value and a and b bound the usable range, both included: 80 jumps and 81
    // does not, unless outer is set. A range of 0 to 0 still contains 0, which is why the second
    // row jumps. The last row shows that even outer clicks do not matter when the value is already
    // current.
    struct Case
    {
        int v, current;
        bool outer;
        int a, b;
        bool jumps;
    } cases[] = {
        {5, 0, false, 0, 0, false}, // fresh bar: range 0 to 0
        {0, 5, false, 0, 0, true},    {5, 0, true, 0, 0, true},      {50, 0, false, 20, 80, true},
        {50, 0, false, 80, 20, true}, // bounds in either order
        {20, 0, false, 80, 20, true}, {80, 0, false, 80, 20, true},  {81, 0, false, 20, 80, false},
        {81, 0, true, 20, 80, true},  {50, 50, true, 20, 80, false}, // the current value never jumps
    };
    for (const Case& c : cases)
        EXPECT_EQ(seekClickJumps(c.v, c.current, c.outer, c.a, c.b), c.jumps)
            << c.v << " in " << c.a << ".." << c.b;
}

TEST(SeekBarGeometry, TrimHandlesKeepTheMinimumLength)
{
    // The same v is tried as a new start and as a new end. With a minimum of 50, start 30 leaves
    // 80 - 30 = 50 and is accepted, while 31 leaves 49. End 70 leaves 70 - 20 = 50 and is
    // accepted, while 69 is not. A v equal to the present start or end is refused as no change, as
    // the rows for 20 and 80 show.
    struct Case
    {
        int v, start, end, minLength;
        bool startOk, endOk;
    } cases[] = {
        {30, 20, 80, 50, true, false},  {31, 20, 80, 50, false, false}, {70, 20, 80, 50, false, true},
        {69, 20, 80, 50, false, false}, {20, 20, 80, 0, false, true},   {80, 20, 80, 0, true, false},
        {10, 20, 80, 0, true, false}, // the end may not pass the start
        {0, 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trimStartAccepts(c.v, c.start, c.end, c.minLength), c.startOk) << c.v;
        EXPECT_EQ(trimEndAccepts(c.v, c.start, c.end, c.minLength), c.endOk) << c.v;
    }
}

TEST(SeekBarGeometry, TrimLayoutPutsTheUsableGrooveBetweenTheButtons)
{
    // The bar reaches under the buttons by its outer spaces, so that the usable groove begins and
    // ends at their inner edges: left 10 - 5 = 5 and right 288 + 5 = 293. The buttons rest on the
    // bottom edge, at 40 - 16 = 24 and 40 - 14 = 26.
    TrimLayout l = trimLayout(QSize(300, 40), 20, QSize(10, 16), QSize(12, 14), 5, 5);
    EXPECT_EQ(l.bar, QRect(QPoint(5, 0), QPoint(293, 19)));
    EXPECT_EQ(l.startButton, QRect(0, 24, 10, 16));
    EXPECT_EQ(l.endButton, QRect(288, 26, 12, 14));

    // Outer spaces of 12 are at least as wide as both buttons, so the bar takes the full width and
    // does not extend past it.
    l = trimLayout(QSize(300, 40), 20, QSize(10, 16), QSize(12, 14), 12, 12);
    EXPECT_EQ(l.bar, QRect(QPoint(0, 0), QPoint(299, 19)));

    // The width adds what the buttons need beyond the outer spaces: 100 + (10 - 5) + (12 - 5) =
    // 112. The height is 20 plus the taller button, 16. Larger outer spaces do not make the width
    // shrink below the bar's 100.
    EXPECT_EQ(trimSizeHint(QSize(100, 20), QSize(10, 16), QSize(12, 14), 5, 5), QSize(112, 36));
    EXPECT_EQ(trimSizeHint(QSize(100, 20), QSize(10, 16), QSize(12, 14), 40, 40), QSize(100, 36));
}

TEST(SeekBarGeometry, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // Pieces 0, 1 and 3 are corners and keep their size; piece 8 is the middle. It grows from 30 -
    // 10 = 20 to 100 - 10 = 90 pixels in width, and keeps 10 - 4 = 6 in height. Callers of the
    // list may rely on this order.
    const QVector<Slice> s = nineSlice(QSize(30, 10), QSize(100, 10), 5, 2, 5, 2);
    ASSERT_EQ(s.size(), 9);
    EXPECT_EQ(s[0].target, QRect(0, 0, 5, 2));
    EXPECT_EQ(s[1].source, QRect(25, 0, 5, 2));
    EXPECT_EQ(s[1].target, QRect(95, 0, 5, 2));
    EXPECT_EQ(s[3].target, QRect(95, 8, 5, 2));
    EXPECT_EQ(s[8].source, QRect(5, 2, 20, 6));
    EXPECT_EQ(s[8].target, QRect(5, 2, 90, 6));

    // Without margins the empty edge pieces are left out, and the whole picture is one stretched
    // piece.
    const QVector<Slice> plain = nineSlice(QSize(30, 10), QSize(100, 10), 0, 0, 0, 0);
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].target, QRect(0, 0, 100, 10));

    // Margins wider than the target leave no middle, and nothing negative.
    for (const Slice& piece : nineSlice(QSize(30, 10), QSize(6, 10), 5, 2, 5, 2)) {
        EXPECT_GT(piece.target.width(), 0);
        EXPECT_GT(piece.source.width(), 0);
    }
    EXPECT_TRUE(nineSlice(QSize(30, 10), QSize(0, 0), 5, 2, 5, 2).isEmpty());
}

TEST(SeekBarGeometry, ReadsIntegerListsOfExactlyTheirCount)
{
    // A wrong number of fields gives an empty list, which is how the caller learns of a refusal. A
    // field that is blank or not a number still counts and reads as 0, and a space after the comma
    // is allowed.
    EXPECT_EQ(parseIntList("2,4,6,8", 4), QVector<int>({2, 4, 6, 8}));
    EXPECT_EQ(parseIntList("a,2,,4", 4), QVector<int>({0, 2, 0, 4}));
    EXPECT_TRUE(parseIntList("1,2,3", 4).isEmpty());
    EXPECT_TRUE(parseIntList("", 4).isEmpty());
    EXPECT_EQ(parseIntList("3, 7", 2), QVector<int>({3, 7}));
    EXPECT_EQ(joinIntList({2, 4, 6, 8}), QString("2,4,6,8"));
}
