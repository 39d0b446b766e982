#pragma once

#include <string>
#include <vector>

// Why a conversion failed, told in one line that stands beside the output's
// name. The program's error lines are read here and nowhere else.
class TcFailure
{
public:
    // errors: the program's last error lines, oldest first; output: the file
    // it was writing; status: its wait status.
    static std::string Reason(const std::vector<std::string>& errors, const std::string& output, int status);
    // A line that says the output could not be written to its end, which the
    // program prints and still ends well.
    static bool IsOutputError(const std::string& line);
    // A line in which the reader of a source says the file ends before its
    // data does: the source is cut short.
    static bool IsSourceCut(const std::string& line);
    // A run that reached seconds of the expected length (0 when unknown)
    // ended early. Measured on good files (frames of varying length, late
    // starts, sound shorter than the picture, codec delay, every profile),
    // their outputs fell short of the length the converted streams state by
    // 0.17 s at most: the last frame of a 5 fps picture. Long good sources
    // (bench/shortfall) fall short by no more than short ones: 0.097 s at
    // most over 84 conversions of ten-minute files, 0.103 s over eight of
    // two-hour ones. Allowed: 0.5 s, or 0.1 % of a long file (7.2 s of two
    // hours).
    static bool CameShort(double seconds, double expected);
    // A source that ended before the length its probe promised.
    static std::string EndedEarly(double seconds, double expected);
};
