#pragma once

extern "C" {
#include <libavutil/samplefmt.h>
}

#include <cstddef>
#include <cstdint>

// A sound format as a QuickTime sound description gives it.
struct MkSoundFormat
{
    uint32_t type = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// How the samples of an uncompressed type lie in memory, and the packed
// sample format of this machine they are read into.
struct MkPcmLayout
{
    int bytes = 0;
    bool bigEndian = false;
    bool toggleSign = false; // signed 8-bit, read as unsigned
    AVSampleFormat nativeFormat = AV_SAMPLE_FMT_NONE;
    int nativeBytes = 0;

    // false for a type or sample size that is not read.
    static bool forType(uint32_t type, int bits, MkPcmLayout* out);
    // Turns samples of this layout into the native format.
    void toNative(const uint8_t* in, size_t samples, uint8_t* out) const;
};

// The FFmpeg encoder that writes a type, null when none does.
const char* mkSoundEncoderName(uint32_t type, int bits);
