#pragma once

#include "FfxBoxTree.h"
#include "FfxMatroskaData.h"
#include "FfxRiffChunks.h"

#include <cstdint>

// A file's container structure, walked once for every question asked of it
// (the length its header states, where a tail of zeros lies, whether it is
// whole, its fragments), as a demuxer walks a file once. Only the walk of
// the file's own kind holds anything.
struct FfxWalk
{
    FfxBoxTree boxes;         // MP4, MOV, M4A
    FfxMatroskaData elements; // Matroska, WebM
    FfxRiffChunks chunks;     // WAV, AVI, AIFF
    // It ends in at least FfxHeaderLength::kZeroTail zero bytes, where its
    // structure is walked to its end.
    bool zeroTail = false;

    static FfxWalk Of(const FfxHeaderLength::Reader& read, uint64_t fileSize);
};
