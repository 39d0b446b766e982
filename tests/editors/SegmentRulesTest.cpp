/*
 * Pins down the arithmetic behind the segment editor: what a typed time does to a row, which range
 * a loaded cut becomes, which buttons are on, when a frame or an output can serve again, and
 * whether a clip counts as changed. The rules take plain values and return plain results, so no
 * widget is needed and a table row can be read by itself. The literal 1 given to the edit, load
 * and create calls is the shortest length of a row in seconds.
 */
#include "FfTrimRules.h"

#include <gtest/gtest.h>

using namespace FfTrimRules;

// What value means depends on the kind. With Accept it is the typed time, with SetField the
// corrected content of the same field, and with SetEnd a new end. Duration 5 from start 10 gives
// SetEnd 15, but duration 30 from start 50 in a 60 s source gives SetField 10, which is a length
// and not an end.
TEST(SegmentRules, RowEditsTakeTheValueOrPutTheFieldBack)
{
    struct Case
    {
        const char* what;
        char field; // 's' start, 'e' end, 'd' duration
        int typed, start, end, total;
        Edit::Kind kind;
        int value;
    };
    // The limits themselves are allowed: with the row at 10-20, start 19 and end 11 are accepted,
    // while 25 and 5 are put back to exactly those two values.
    const Case cases[] = {
        {"start past end - 1 goes back", 's', 25, 10, 20, 60, Edit::SetField, 19},
        {"start at end - 1 is taken", 's', 19, 10, 20, 60, Edit::Accept, 19},
        {"start earlier is taken", 's', 3, 10, 20, 60, Edit::Accept, 3},
        {"same start does nothing", 's', 10, 10, 20, 60, Edit::Ignore, 0},
        {"end before start + 1 goes forward", 'e', 5, 10, 20, 60, Edit::SetField, 11},
        {"end at start + 1 is taken", 'e', 11, 10, 20, 60, Edit::Accept, 11},
        {"same end does nothing", 'e', 20, 10, 20, 60, Edit::Ignore, 0},
        {"zero duration becomes the minimum", 'd', 0, 10, 20, 60, Edit::SetField, 1},
        {"duration moves the end", 'd', 5, 10, 20, 60, Edit::SetEnd, 15},
        {"duration to the very end", 'd', 10, 50, 55, 60, Edit::SetEnd, 60},
        {"duration past the source is cut to it", 'd', 30, 50, 55, 60, Edit::SetField, 10},
        {"same duration does nothing", 'd', 10, 10, 20, 60, Edit::Ignore, 0},
    };
    for (const Case& c : cases) {
        // Only a duration is checked against the total. The other two look at the opposite end of
        // the row, so keeping an end inside the source is left to the range of its field.
        const Edit e = c.field == 's'   ? startEdited(c.typed, c.start, c.end, 1)
                       : c.field == 'e' ? endEdited(c.typed, c.start, c.end, 1)
                                        : durationEdited(c.typed, c.start, c.end, 1, c.total);
        EXPECT_EQ(e.kind, c.kind) << c.what;
        // An ignored edit has no value to use; the 0 in those table rows is filler and is not
        // compared.
        if (c.kind != Edit::Ignore) {
            EXPECT_EQ(e.value, c.value) << c.what;
        }
    }
}

TEST(SegmentRules, LoadedRangesAreWholeSecondsOfAtLeastTheMinimum)
{
    struct Case
    {
        const char* what;
        double trimStart, trimLength;
        int total;
        int start, end;
    };
    // The end is truncated from the sum and not from the length: 10.7 + 20.6 = 31.3 gives 31,
    // where 10 + 20 would give 30. The length is judged by itself, though: 0.9 truncates to 0, so
    // 10.2 to 11.1 falls back to the whole source. A negative start is raised to 0 only after the
    // sum, so -3 and 8 end at 5 and not at 8.
    const Case cases[] = {
        {"a fresh entry is its whole length", 0, 59.9, 59, 0, 59},
        {"a cut is truncated", 10.7, 20.6, 59, 10, 31},
        {"a cut under a second is the whole source", 0, 0.6, 59, 0, 59},
        {"no length is the whole source", 12, 0, 59, 0, 59},
        {"a cut that truncates to nothing is the whole source", 10.2, 0.9, 59, 0, 59},
        {"a cut running past the source ends with it", 50, 30, 59, 50, 59},
        {"a start past the source is the whole source", 70, 5, 59, 0, 59},
        {"a negative start counts from 0", -3, 8, 59, 0, 5},
    };
    for (const Case& c : cases) {
        const Range r = loadedRange(c.trimStart, c.trimLength, c.total, 1);
        EXPECT_EQ(r.start, c.start) << c.what;
        EXPECT_EQ(r.end, c.end) << c.what;
    }
    EXPECT_EQ(totalSeconds(59.9), 59);
    EXPECT_EQ(totalSeconds(-1), 0);
    // Converting a double that does not fit an int is undefined in C++, so a length that large has
    // to be caught first; it counts as 0.
    EXPECT_EQ(totalSeconds(1e300), 0);
}

TEST(SegmentRules, ANewRowNeedsRoomBeforeTheEndOfTheSource)
{
    EXPECT_TRUE(canCreateAt(0, 59, 1));
    // The last second that works: 58 + 1 = 59 just reaches the end of the source.
    EXPECT_TRUE(canCreateAt(58, 59, 1));
    EXPECT_FALSE(canCreateAt(59, 59, 1)) << "a row from the end of the source would be empty";
    EXPECT_FALSE(canCreateAt(-1, 59, 1));
}

TEST(SegmentRules, RangeButtonsFollowThePositionInTheCurrentRow)
{
    struct Case
    {
        int start, end, position;
        bool sectionPlay;
        bool split, setStart, setEnd;
    };
    // Splitting needs a position strictly inside the row, as both halves would otherwise not have
    // a length. The start can move to a position before the end, even one outside the row such as
    // 5, and the end to one after the start, such as 55. On either edge all three are off, since
    // one end would not change and the other would empty the row. Section play turns off splitting
    // alone.
    const Case cases[] = {
        {10, 50, 30, false, true, true, true},    {10, 50, 10, false, false, false, false},
        {10, 50, 50, false, false, false, false}, {10, 50, 5, false, false, true, false},
        {10, 50, 55, false, false, false, true},  {10, 50, 30, true, false, true, true},
    };
    for (const Case& c : cases) {
        const RangeButtons b = rangeButtons(c.start, c.end, c.position, c.sectionPlay);
        EXPECT_EQ(b.split, c.split) << c.position << " play " << c.sectionPlay;
        EXPECT_EQ(b.setStart, c.setStart) << c.position;
        EXPECT_EQ(b.setEnd, c.setEnd) << c.position;
    }
}

TEST(SegmentRules, PieceButtonsFollowTheRowCountAndPlace)
{
    struct Case
    {
        int rows, current;
        bool sectionPlay;
        bool create, remove, up, down;
    };
    // Removing needs more than one row, so the last one cannot go. Without a current row (-1) both
    // moves are off while create and remove stay on; during section play all four are off.
    const Case cases[] = {
        {1, 0, false, true, false, false, false}, {3, 0, false, true, true, false, true},
        {3, 1, false, true, true, true, true},    {3, 2, false, true, true, true, false},
        {3, 1, true, false, false, false, false}, {3, -1, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        const PieceButtons b = pieceButtons(c.rows, c.current, c.sectionPlay);
        EXPECT_EQ(b.create, c.create) << c.rows << "/" << c.current;
        EXPECT_EQ(b.remove, c.remove) << c.rows << "/" << c.current;
        EXPECT_EQ(b.moveUp, c.up) << c.rows << "/" << c.current;
        EXPECT_EQ(b.moveDown, c.down) << c.rows << "/" << c.current;
    }
}

// The allowance is one-sided: 9.85 is 0.15 s early and serves 10, 9.75 is 0.25 s early and does
// not. A late frame serves however late it is, as 37.2 does for 10, so a caller that needs a near
// one must add its own upper limit, as seekTo() does.
TEST(SegmentRules, AFrameServesARowFromAFifthOfASecondBeforeItsStart)
{
    struct Case
    {
        double frame, wanted;
        bool serves;
    };
    const Case cases[] = {{9.85, 10, true}, {9.75, 10, false}, {10, 10, true}, {37.2, 10, true},
                          {0, 0, true},     {1.96, 2, true},   {1.5, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(frameServes(c.frame, c.wanted), c.serves) << c.frame << " for " << c.wanted;
}

TEST(SegmentRules, OutputsCarryOverOnlyBetweenClipsOfTheSameKind)
{
    struct Case
    {
        bool merged, wasMerged, clipKeeps, segmentKeeps;
    };
    // A switch between merged and separate keeps neither output. Without a switch, the clip's
    // output is kept when merged and the segment's when not.
    const Case cases[] = {{true, true, true, false},
                          {true, false, false, false},
                          {false, true, false, false},
                          {false, false, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(clipKeepsOutput(c.merged, c.wasMerged), c.clipKeeps) << c.merged << c.wasMerged;
        EXPECT_EQ(segmentKeepsOutput(c.merged, c.wasMerged), c.segmentKeeps) << c.merged << c.wasMerged;
    }
}

TEST(SegmentRules, AClipChangesWithItsMergeRowsAndCuts)
{
    // Only the addresses of a and b matter: they tell which loaded segment a row came from.
    int a = 0, b = 0;
    const std::vector<Cut> segments{{&a, 0, 2}, {&b, 2, 5}};
    struct Case
    {
        const char* what;
        bool merged;
        std::vector<Cut> rows;
        bool changed;
    };
    // Order and origin count as well as times. The last case has the very same times as loaded,
    // but null in place of &b makes it a change.
    const Case cases[] = {
        {"as loaded", false, {{&a, 0, 2}, {&b, 2, 5}}, false},
        {"merged now", true, {{&a, 0, 2}, {&b, 2, 5}}, true},
        {"one removed", false, {{&a, 0, 2}}, true},
        {"moved", false, {{&b, 2, 5}, {&a, 0, 2}}, true},
        {"an end moved", false, {{&a, 0, 2}, {&b, 2, 6}}, true},
        {"a row made here in the same place", false, {{&a, 0, 2}, {nullptr, 2, 5}}, true},
    };
    // The fixed false says the clip was not merged when loaded, so a merged of true is a change by
    // itself.
    for (const Case& c : cases)
        EXPECT_EQ(clipChanged(c.merged, false, c.rows, segments), c.changed) << c.what;
}

TEST(SegmentRules, ANewClipAlwaysCountsForTheCallerButNotForTheCloseQuestion)
{
    const Range own{0, 6};
    struct Case
    {
        const char* what;
        bool merged, compare;
        std::vector<Cut> rows;
        bool changed;
    };
    // With compare off, even an untouched clip counts as changed. With it on, one unmerged row
    // equal to the clip's own 0-6 is no change, while a second row, an end at 5 or merging is.
    const Case cases[] = {
        {"untouched, building", false, false, {{nullptr, 0, 6}}, true},
        {"untouched, closing", false, true, {{nullptr, 0, 6}}, false},
        {"merged, closing", true, true, {{nullptr, 0, 6}}, true},
        {"split, closing", false, true, {{nullptr, 0, 2}, {nullptr, 2, 6}}, true},
        {"end moved, closing", false, true, {{nullptr, 0, 5}}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mediaChanged(c.merged, c.compare, c.rows, own), c.changed) << c.what;
}

TEST(SegmentRules, TimesAreClockTextsOfWholeSeconds)
{
    EXPECT_EQ(clockText(0), "00:00:00");
    EXPECT_EQ(clockText(3725), "01:02:05");
    EXPECT_EQ(clockText(86400 + 5), "24:00:05") << "a long source's hours run past a day";
    EXPECT_EQ(clockText(100 * 3600 + 61), "100:01:01");
    EXPECT_EQ(secondsOf(QTime(1, 2, 5)), 3725);
    // The way through QTime and back must lose nothing. It is tried below a day, as a QTime holds
    // no more; clockText() takes plain seconds and has no such limit.
    EXPECT_EQ(secondsOf(timeOf(59)), 59);
}
