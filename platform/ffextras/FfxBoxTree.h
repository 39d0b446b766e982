#pragma once

#include "FfxBox.h"
#include "FfxTree.h"

// The boxes of an MP4, MOV or M4A file, walked once for every question asked
// of them (whether it is whole, where a tail of zeros lies, its fragments,
// whether it states its length), with the bodies of the few small boxes the
// questions read (tkhd, hdlr, elst, mehd, trex, tfhd, tfdt, trun). Empty for
// a file of another kind.
class FfxBoxTree : public FfxTree<FfxBox>
{
public:
    static FfxBoxTree Of(const FfxHeaderLength::Reader& read, uint64_t fileSize);

    // Whether the file is an MP4 or QuickTime file, by its first box.
    bool mp4 = false;
};
