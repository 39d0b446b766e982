#pragma once

#include "TcJob.h"

// Reads the engine command line into a job. Options the engine does not know
// are kept for the program when they are placed before the output address;
// one that would add another input or output is refused.
class TcParser
{
public:
    static bool Parse(int argc, const char* const* argv, TcJob* job, std::string* error);

    // Options of the program, placed among the output options: refused when
    // they would name another file or graph, or leave a bare word.
    static bool CheckExtraOptions(const std::vector<std::string>& args, std::string* error);
};
