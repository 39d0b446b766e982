#pragma once

#include <string>
#include <vector>

// The encoder presets a job names (-fpre): read only from the program's own
// preset folder, the ffpresets folder among the resources of the tree this
// engine is installed in (<tree>/lib beside <tree>/Resources), as the kernel
// resolves it. A file elsewhere, whatever its folder is called, or a link
// from there to elsewhere, is not read.
class TcPresets
{
public:
    // The program's own preset folder, resolved; empty where the tree has
    // none.
    static std::string Own();
    // The options of the preset file at path, into *args. A file that is not
    // there or not the program's own gives none, and *note says so; false
    // with *error when the program's own file cannot be taken.
    static bool Read(const std::string& path, std::vector<std::string>* args, std::string* note,
                     std::string* error);
};
