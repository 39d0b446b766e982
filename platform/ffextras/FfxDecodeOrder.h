#pragma once

#include "FfxHeaderLength.h"

#include <cstdint>

// An MPEG transport or program stream whose pictures carry decode times that
// run backwards: some writers stamp each picture's decode time a fixed delay
// before its presentation time, so that where pictures are stored ahead of
// the ones shown before them, the decode times go back by a frame or more.
// The ffmpeg program takes each step back in an MPEG stream for a jump in the
// times and moves the whole file on by it: the picture then gains frames
// where the sound only gains a gap it plays through, and the two drift apart.
// Decode times that merely repeat the presentation times the reader mends
// itself; only those it keeps are judged. Steps back of a second or more are
// a real restart (a DVD cell, a spliced recording), not a disorder.
class FfxDecodeOrder
{
public:
    // Reads the file's first megabytes; false for any other container.
    static bool Disordered(const FfxHeaderLength::Reader& read, uint64_t fileSize);
};
