#pragma once

#include <QString>
#include <QTime>

#include <vector>

// The segment editor's decisions, as values in and values out: the rows'
// edit rules, which buttons act at a position, when a cached frame can stand
// for a row's start and what carries over when a clip is rebuilt.
namespace FfTrimRules {

// Whole seconds read from a time field, and shown as one.
int secondsOf(const QTime& time);
QTime timeOf(int seconds);
// "hh:mm:ss" of that many seconds, the hours running past a day.
QString clockText(int seconds);

// What a row does with a value the user typed in one of its time fields:
// either take it (and announce it) or put the field back to `value`.
struct Edit
{
    enum Kind
    {
        Ignore,   // the value is the one already held
        Accept,   // store and announce `value`
        SetField, // put the edited field to `value`; its handler runs again
        SetEnd    // put the end field to `value` (a duration edit moves the end)
    };
    Kind kind = Ignore;
    int value = 0;
};
Edit startEdited(int typed, int start, int end, int minLength);
Edit endEdited(int typed, int start, int end, int minLength);
Edit durationEdited(int typed, int start, int end, int minLength, int total);

// A row's whole-second range as loaded from a record: start and end are
// truncated and kept inside 0..total; a range shorter than the minimum
// length covers the whole source instead.
struct Range
{
    int start = 0;
    int end = 0;
};
Range loadedRange(double trimStart, double trimLength, int total, int minLength);
// The source's whole-second length.
int totalSeconds(double duration);

// A new row runs from the position to the end of the source; there must be
// room for the minimum length.
bool canCreateAt(int position, int total, int minLength);

// The buttons that act on the current row [start, end] at a position.
struct RangeButtons
{
    bool split = false;
    bool setStart = false;
    bool setEnd = false;
};
RangeButtons rangeButtons(int start, int end, int position, bool sectionPlay);

// The buttons of the segment bar for n rows with row `current` current.
struct PieceButtons
{
    bool create = false;
    bool remove = false;
    bool moveUp = false;
    bool moveDown = false;
};
PieceButtons pieceButtons(int rows, int current, bool sectionPlay);

// A frame made at frameTime seconds serves a row starting at `wanted` when
// it is at most 0.2 s early; later frames always do.
bool frameServes(double frameTime, double wanted);

// The clip's own output is copied only from a merged clip to a merged one;
// a loaded segment keeps its output only between unmerged clips.
bool clipKeepsOutput(bool merged, bool wasMerged);
bool segmentKeepsOutput(bool merged, bool wasMerged);

// One row, or one segment of the clip that was opened, for the change test.
struct Cut
{
    const void* segment = nullptr; // the segment a row was loaded from
    int start = 0;
    int end = 0;
};
// Whether rows differ from the segments of the opened clip.
bool clipChanged(bool merged, bool wasMerged, const std::vector<Cut>& rows, const std::vector<Cut>& segments);
// Whether a new clip of a media entry counts as a change. Without
// compareRange (the caller building the result) it always does; with it,
// only a merge or rows other than the entry's own single range do.
bool mediaChanged(bool merged, bool compareRange, const std::vector<Cut>& rows, const Range& own);

} // namespace FfTrimRules
