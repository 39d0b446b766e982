#pragma once

#include <string>
#include <vector>

// The options of the program that a profile (its extra options or its preset
// file) may add: only those that shape the one output file, each with a value
// of its kind. Everything else is refused by name, so that no option the
// program reads differently can slip a path through as another output.
class TcExtraOptions
{
public:
    static bool Check(const std::vector<std::string>& args, std::string* error);

    // A value of an output option that the engine reads itself (-f, -r,
    // -aspect, -codec:v ...); the same rules as for an extra option.
    static bool CheckValue(const std::string& option, const std::string& value, std::string* error);

    // An ordinary muxer that writes one file through the output address;
    // false for those that write several files, a device or the network.
    static bool SingleFileFormat(const std::string& name);
};
