#pragma once

#include "FfxHeaderLength.h"

#include <cstdint>

// Containers whose writers close every file with an index that its last bytes
// point back to (NUT): a file that ends without it lost its end, though its
// reader finds a length in the packets that are left.
class FfxClosingIndex
{
public:
    static bool Lost(const FfxHeaderLength::Reader& read, uint64_t fileSize);
};
