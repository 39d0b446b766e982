/*
 * Tests a file for a tail of zero bytes, then hands the same reader to the box, Matroska and RIFF
 * walks in turn.
 */
#include "FfxWalk.h"

#include <algorithm>
#include <vector>

FfxWalk FfxWalk::Of(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    FfxWalk walk;
    if (fileSize > FfxHeaderLength::kZeroTail) {
        std::vector<unsigned char> tail(FfxHeaderLength::kZeroTail);
        walk.zeroTail = read(fileSize - tail.size(), tail.data(), tail.size()) == tail.size() &&
                        std::none_of(tail.begin(), tail.end(), [](unsigned char c) { return c; });
    }
    walk.boxes = FfxBoxTree::Of(read, fileSize);
    // Takes zeroTail, so the tail is read before this walk.
    walk.elements = FfxMatroskaData::Of(read, fileSize, walk.zeroTail);
    walk.chunks = FfxRiffChunks::Of(read, fileSize);
    return walk;
}
