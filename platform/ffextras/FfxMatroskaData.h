#pragma once

#include "FfxTree.h"

#include <cstdint>

// An element of a Matroska or WebM file: an ID and a size, each a
// variable-length number; a size of all ones is unknown, and such an
// element runs to its parent's end.
struct FfxMatroskaElement
{
    uint32_t id = 0;
    uint64_t at = 0;
    uint64_t body = 0; // where its content starts
    uint64_t size = 0;
    bool unknownSize = false;
    uint64_t end = 0; // in a parent that ends at the end At is given

    // Whether the walk goes into it: a segment, its info, its tracks.
    bool HoldsElements() const;

    // The element header at `at`; false where the bytes there start none.
    static bool Header(const FfxHeaderLength::Reader& read, uint64_t at, FfxMatroskaElement* e);
    // The same, in a parent that ends at `end`.
    static bool At(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end, FfxMatroskaElement* e);
};

// Matroska's elements, as its own reader walks them, walked once for every
// question asked of them: the file's own, the segment's and those of its
// info and tracks, with the values the questions read. The segment's
// elements past its first cluster are walked only for a question about
// where its data ends: a long file has thousands of clusters.
//
// For a file that states no length: a muxer writing to a pipe leaves the
// segment's size unknown, writes no duration and no index, and its clusters
// may be of unknown size too. Its length is that of its blocks, from the
// first cluster's to the end of the last cluster's, found back from the
// file's end. A block that runs past the end of a cut file is not counted.
class FfxMatroskaData : public FfxTree<FfxMatroskaElement>
{
public:
    using Element = FfxMatroskaElement;

    // Empty for a file of another kind.
    static FfxMatroskaData Of(const FfxHeaderLength::Reader& read, uint64_t fileSize, bool toTheEnd);

    // Seconds from the first block to the end of the last; 0 where the file
    // states its length, is no Matroska file, or its blocks cannot be found.
    double Seconds(const FfxHeaderLength::Reader& read, uint64_t fileSize) const;
};
