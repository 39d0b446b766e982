#pragma once

#include "TcJob.h"

// Reads the engine command line into a job. Options the engine does not know
// are kept for the program when they are placed before the output address and
// pass the allow-list of TcExtraOptions; so do the values of the output options
// the engine reads itself, since the extra options may repeat them. Addresses
// and paths are decoded from the form of ff_quoting.h.
class TcParser
{
public:
    static bool Parse(int argc, const char* const* argv, TcJob* job, std::string* error);

    // Options of the program, placed among the output options.
    static bool CheckExtraOptions(const std::vector<std::string>& args, std::string* error);
};
