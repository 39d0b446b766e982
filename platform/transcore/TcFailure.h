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
    // A source that ended before the length its probe promised.
    static std::string EndedEarly(double seconds, double expected);
};
