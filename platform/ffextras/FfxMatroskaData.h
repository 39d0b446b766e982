#pragma once

#include "FfxHeaderLength.h"

#include <cstdint>

// Matroska's elements, as its own reader walks them, for a file that states
// no length: a muxer writing to a pipe leaves the segment's size unknown,
// writes no duration and no index, and its clusters may be of unknown size
// too. Its length is that of its blocks, from the first cluster's to the end
// of the last cluster's, found back from the file's end. A block that runs
// past the end of a cut file is not counted.
class FfxMatroskaData
{
public:
    struct Element
    {
        uint32_t id = 0;
        uint64_t body = 0; // where its content starts
        uint64_t size = 0;
        bool unknownSize = false;
    };

    // The element header at `at`; false where the bytes there start none.
    static bool Header(const FfxHeaderLength::Reader& read, uint64_t at, Element* e);

    // Seconds from the first block to the end of the last; 0 where the file
    // states its length, is no Matroska file, or its blocks cannot be found.
    static double Seconds(const FfxHeaderLength::Reader& read, uint64_t fileSize);
};
