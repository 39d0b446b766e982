#pragma once

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/rational.h>
}

#include "MkFourcc.h"

#include <cstdint>

// How one QuickTime codec type is written with FFmpeg: the encoder, its
// picture format and profile, and the size and rate the codec is usually
// used at, which the codec test opens the encoder with.
struct MkVideoCodec
{
    uint32_t type;
    const char* encoder; // null: FFmpeg has no encoder for it
    AVPixelFormat pixFmt;
    int profile; // the encoder's "profile" option, -1 for none
    int width;
    int height;
    AVRational rate;

    // The row of a codec type; null for a type we do not know.
    static const MkVideoCodec* find(uint32_t type);
};
