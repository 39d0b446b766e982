#pragma once

#include "ff_records.h"

#include <string>
#include <vector>

// The preview engine's command line for one playback run, and its splitting
// into the argument list that fp_start takes.
class PreviewCommandLine
{
public:
    enum
    {
        MaxArguments = 2048,
        OptionBufferSize = 1024
    };

    // Builds the line from a start record; addresses and paths go between
    // double quotes in the form of ff_quoting.h. False, with a reason in
    // *error, when a text of the record would change the shape of the line (a
    // double quote, a control character or a blank in an unquoted text, a text
    // too long for its option, an external audio entry that does not exist).
    static bool build(const FfPreviewContext& context, std::string* line, std::string* error);

    // Splits on blanks; a double quote starts an argument that runs to the
    // next double quote. At most MaxArguments arguments.
    static std::vector<std::string> split(const std::string& line);

    // A text field read with its size as the limit.
    static std::string field(const char* text, size_t size);
};
