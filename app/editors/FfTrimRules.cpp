/*
 * Holds the arithmetic and decisions of trim editing as functions without state: checking typed
 * times, cleaning loaded ranges, enabling buttons and detecting changes. Times are whole seconds
 * except where a double is taken in. The edit functions change nothing themselves but return what
 * the row should do.
 */
#include "FfTrimRules.h"

#include "uxLongTimeEdit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace FfTrimRules {

int secondsOf(const QTime& time)
{
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

// QTime wraps at midnight, so 90000 seconds come out as 01:00:00.
QTime timeOf(int seconds)
{
    return QTime(0, 0).addSecs(seconds);
}

QString clockText(int seconds)
{
    return uxLongTimeEdit::textOf(seconds);
}

Edit startEdited(int typed, int start, int end, int minLength)
{
    if (typed == start)
        return {};
    if (typed > end - minLength)
        return {Edit::SetField, end - minLength};
    return {Edit::Accept, typed};
}

Edit endEdited(int typed, int start, int end, int minLength)
{
    if (typed == end)
        return {};
    if (typed - minLength < start)
        return {Edit::SetField, start + minLength};
    return {Edit::Accept, typed};
}

// A duration that is too long is cut to what remains: start 30, total 60 and typed 50 give 30.
// Written to the field, that comes back and sets the end to 60.
Edit durationEdited(int typed, int start, int end, int minLength, int total)
{
    if (typed == end - start)
        return {};
    if (typed < minLength)
        return {Edit::SetField, minLength};
    if (start + typed <= total)
        return {Edit::SetEnd, start + typed};
    return {Edit::SetField, total - start};
}

int totalSeconds(double duration)
{
    // The negated test also catches NaN. Values too large for int give 0, since converting them
    // would be undefined.
    if (!(duration > 0) || duration >= double(std::numeric_limits<int>::max()))
        return 0;
    return int(duration);
}

Range loadedRange(double trimStart, double trimLength, int total, int minLength)
{
    const double from = std::isfinite(trimStart) ? trimStart : 0.0;
    const double length = std::isfinite(trimLength) ? trimLength : 0.0;
    Range r;
    r.start = int(std::min(std::max(from, 0.0), double(total)));
    r.end = int(std::min(std::max(from + length, 0.0), double(total)));
    // Both tests are needed: 9.5 with a length of 0.9 rounds down to 9 to 10, a full second,
    // although the length is below a minimum of 1. Such a range becomes the whole source.
    if (length < minLength || r.end - r.start < minLength)
        r = {0, total};
    return r;
}

bool canCreateAt(int position, int total, int minLength)
{
    return position >= 0 && position <= total - minLength;
}

// For 10 to 20, position 15 allows all three, 5 just setStart and 25 just setEnd.
RangeButtons rangeButtons(int start, int end, int position, bool sectionPlay)
{
    RangeButtons b;
    b.split = !sectionPlay && start < position && position < end;
    b.setStart = position < end && position != start;
    b.setEnd = position > start && position != end;
    return b;
}

PieceButtons pieceButtons(int rows, int current, bool sectionPlay)
{
    PieceButtons b;
    if (sectionPlay)
        return b;
    b.create = true;
    b.remove = rows > 1;
    b.moveUp = rows > 1 && current > 0;
    b.moveDown = rows > 1 && current >= 0 && current < rows - 1;
    return b;
}

bool frameServes(double frameTime, double wanted)
{
    return frameTime >= wanted - 0.2;
}

// Output is kept when the mode stays the same, by the clip if merged and by the segments if not.
// Switching modes keeps neither.
bool clipKeepsOutput(bool merged, bool wasMerged)
{
    return merged && wasMerged;
}

bool segmentKeepsOutput(bool merged, bool wasMerged)
{
    return !merged && !wasMerged;
}

bool clipChanged(bool merged, bool wasMerged, const std::vector<Cut>& rows, const std::vector<Cut>& segments)
{
    if (merged != wasMerged || rows.size() != segments.size())
        return true;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Cut& r = rows[i];
        const Cut& s = segments[i];
        // Rows are compared by place, so a mere reordering counts as a change, as does a row
        // without an old segment.
        if (!r.segment || r.segment != s.segment || r.start != s.start || r.end != s.end)
            return true;
    }
    return false;
}

bool mediaChanged(bool merged, bool compareRange, const std::vector<Cut>& rows, const Range& own)
{
    if (merged || !compareRange)
        return true;
    return rows.size() != 1 || rows.front().start != own.start || rows.front().end != own.end;
}

} // namespace FfTrimRules
