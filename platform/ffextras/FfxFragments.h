#pragma once

#include "FfxBoxTree.h"

#include <cstdint>

// A fragmented MP4 whose sound track's fragments time a sample at or before
// the one before it: FFmpeg's reader marks such samples to be dropped, so
// that less sound is read than the file holds (FFmpeg 5.1's own writer, one
// fragment a frame, gives some samples no duration and the next two). The
// decoder keeps them when it is told to skip nothing itself, which also
// keeps whatever an edit list would skip at the sound's start.
class FfxFragments
{
public:
    struct Sound
    {
        bool dropped = false; // samples the reader drops
        bool edited = false;  // an edit list starts the sound past its first sample
    };
    static Sound Of(const FfxBoxTree& boxes);
    // A fragmented file whose index gives no length of its fragments (no
    // mehd box): its reader's length is only what the fragments there are
    // add up to, which a cut file's are too.
    static bool StatesNoLength(const FfxBoxTree& boxes);
};
