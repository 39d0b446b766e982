#pragma once

#include "FfxTree.h"

#include <cstdint>

// A chunk of a RIFF (WAV, AVI) or AIFF file: four printable characters, a
// 32-bit size in the file's byte order, and its body, padded to an even
// length. A RIFF, FORM or LIST chunk names its type before its chunks.
struct FfxRiffChunk
{
    bool bigEndian = false; // AIFF's FORM; RIFF's are little-endian
    char id[5] = {};
    char form[5] = {}; // a RIFF, FORM or LIST chunk's type
    uint64_t at = 0;
    uint64_t size = 0; // its body's, as its header states
    uint64_t body = 0; // where its contents start: a list's after its type
    uint64_t end = 0;  // after its pad byte; it may lie past its parent's end and the file's

    bool Is(const char* fourCC) const;
    // A RIFF, FORM or LIST chunk of this type.
    bool IsA(const char* type) const;
    // Whether it holds chunks: a RIFF, FORM or LIST, but for an AVI's movi
    // list and its rec lists, which hold the media.
    bool HoldsChunks() const;

    // The chunk whose header lies at `at`, in a file of this one's byte
    // order; false where fewer than its header's bytes or no four printable
    // characters lie there.
    static bool At(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end, FfxRiffChunk* chunk);
};

// The chunks of a RIFF or AIFF file, walked once for every question asked of
// them (the length its header states, where a tail of zeros lies), with the
// start of the bodies the questions read (fmt, fact, COMM, avih, strh, dmlh).
// The media of an AVI's movi lists is not walked. Empty for a file of
// another kind.
class FfxRiffChunks : public FfxTree<FfxRiffChunk>
{
public:
    static FfxRiffChunks Of(const FfxHeaderLength::Reader& read, uint64_t fileSize);

    // The first chunk of the file: its RIFF or FORM; null where none.
    const Node* First() const { return top.empty() ? nullptr : &(*this)[top[0]]; }
};
