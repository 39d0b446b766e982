#pragma once

#include "FfxHeaderLength.h"

struct AVFormatContext;
struct FfxWalk;

// Whether a local file's own structure says it is incomplete in a way its
// reader may not tell: an MP4, MOV or M4A cut before its index or inside it,
// a file that ends before its media begins (FLAC in its headers).
class FfxIncomplete
{
public:
    // The text that says how (one of ffxinput.h's), null for a file that is
    // whole so far as this tells, or that is not a local file.
    static const char* TextOf(const char* url);
    // The same, asked of the walk of a file and the length its header
    // states, which the file's other questions share.
    static const char* TextOf(const FfxWalk& walk, const FfxHeaderLength& header);

    // Whether the reader that opened a file may take it for whole where
    // its structure says it is not: MP4, QuickTime and FLAC's.
    static bool ReaderMayMiss(const AVFormatContext* ctx);
};
