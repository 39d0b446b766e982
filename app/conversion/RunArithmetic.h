#pragma once

#include <QString>

// The numbers of a conversion run: progress, times and lengths.
namespace RunArithmetic {

// "hh:mm:ss" to seconds; a part that is no number counts 0.
int durationSeconds(const QString& text);

// Percent of the current output; a length of 0 counts as 1.
int outputPercent(int progress, int start, int length);

// Percent of the whole run, truncated; total must not be 0.
int totalPercent(int finish, int progress, int start, double total);

// Seconds left at the rate so far; 0 while nothing is converted or left.
double remainingSeconds(double total, double converted, double elapsed);

// Seconds shown as a time of day, "hh:mm:ss" (wrapping after 24 hours).
QString timeText(double seconds);

// Whole seconds an output converts from the summed trim lengths of its
// inputs; a short but non-empty output counts 1.
int convertLength(double trimSum);

struct Layout3D
{
    bool is3D = false;
    bool topBottom = false;
    bool halfSize = false;
};
// The viewer's layout for an output 3D type (when the input's 3D flag is set).
Layout3D layout3D(int outputType);

} // namespace RunArithmetic
