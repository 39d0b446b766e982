#pragma once

#include "WorkFolder.h"

#include <string>

// The folder the conversion program works in, made for one run: private to
// the runner ("vc-transcore-XXXXXX" in the user's runtime folder, else the
// temporary folder), never the program's own working folder, where an
// encoder's files would land beside the user's. It goes with all the
// program left in it.
class TcWorkFolder : public WorkFolder
{
public:
    TcWorkFolder();

    // Where the folders are made: $XDG_RUNTIME_DIR when it is the runner's
    // own and closed to others, else $TMPDIR, else /tmp.
    static std::string Base();
};
