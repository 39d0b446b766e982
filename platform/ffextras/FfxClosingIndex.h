#pragma once

#include "FfxHeaderLength.h"

#include <cstdint>

// NUT: a file whose writer could seek back ends with an index that its last
// bytes point back to; one written without it (a pipe, "-write_index 0")
// ends with its last packet whole. A file that ends neither way lost its
// end, though its reader finds a length in the packets that are left.
class FfxClosingIndex
{
public:
    static bool Lost(const FfxHeaderLength::Reader& read, uint64_t fileSize);
};
