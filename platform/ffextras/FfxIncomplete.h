#pragma once

// Whether a local file's own structure says it is incomplete in a way its
// reader may not tell: an MP4, MOV or M4A cut before its index or inside it,
// a file that ends before its media begins (FLAC in its headers).
class FfxIncomplete
{
public:
    // The text that says how (one of ffxinput.h's), null for a file that is
    // whole so far as this tells, or that is not a local file.
    static const char* TextOf(const char* url);
};
