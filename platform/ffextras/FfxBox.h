#pragma once

#include "FfxHeaderLength.h"

#include <cstdint>

// A box of an MP4, MOV or M4A file, as the format's readers walk them: a
// 32-bit size, or a 64-bit one after the type where the 32 bits say 1, or 0
// for a box that runs to its parent's end. Every header is read within its
// parent and the file; a size is what the header states, never followed for
// bytes the file does not hold.
struct FfxBox
{
    char type[5] = {};
    uint64_t at = 0;
    uint64_t body = 0; // where its contents start: a full meta box's after its version and flags
    uint64_t end = 0;  // as its header states: it may lie past its parent's end and the file's

    bool Is(const char* fourCC) const;
    // Whether it holds boxes (moov, trak, moof, udta, ...).
    bool HoldsBoxes() const;

    // The box whose header lies at `at` in a parent that ends at `end`;
    // false where none does: fewer bytes than its header before `end` or in
    // the file, or a size smaller than its header.
    static bool At(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end, FfxBox* box);

    // Whether the file read is an MP4 or QuickTime file, by its first box,
    // for every question asked of their boxes.
    static bool Starts(const FfxHeaderLength::Reader& read);
};
