#pragma once

#include "ff_records.h"

#include <string>
#include <vector>

// The engine command line of one task, built from the task's records. Pure:
// no files, no engine. Addresses and paths go between double quotes in the
// form of ff_quoting.h. Other outside text that would change the shape of the
// line (a double quote, a control character, an unterminated field) is
// refused with a message in *error instead of being inserted.
class FfCommandLine
{
public:
    // The preset folder of ctx ends in '/'.
    static bool BuildTask(const CI_Context& ctx, const COOutput& out, const CIInput& in, std::string* line,
                          std::string* error);
    static bool BuildMergeTask(const CI_Context& ctx, const COOutput& out, const CIInput* inputs, int count,
                               std::string* line, std::string* error);

    // Whether the engine is told the trim length: the piece ends before its
    // file, whose length is the record's duration.
    static bool CutsLength(const CIInput& in);

    // Blank-separated arguments; one that starts with a double quote runs to
    // the next double quote. Empty arguments are dropped.
    static std::vector<std::string> Split(const std::string& line);
};
