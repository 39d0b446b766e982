/*
 * Maps QuickTime sound types to FFmpeg encoders and unpacks raw samples into formats the resampler
 * reads. One table serves both directions: a row gives the layout in memory, the native format and
 * the encoder name. A type and sample size without a row is refused, except that AAC has an
 * encoder but no raw layout, so it can only be an output.
 */
#include "MkSoundFormat.h"

#include "MkFourcc.h"

#include <cstring>

namespace {

struct PcmRow
{
    uint32_t type;
    int bits;
    bool bigEndian;
    bool toggleSign;
    AVSampleFormat nativeFormat;
    const char* encoder;
};

const PcmRow kPcm[] = {
    {MK_FOURCC('t', 'w', 'o', 's'), 8, true, true, AV_SAMPLE_FMT_U8, "pcm_s8"},
    {MK_FOURCC('t', 'w', 'o', 's'), 16, true, false, AV_SAMPLE_FMT_S16, "pcm_s16be"},
    {MK_FOURCC('s', 'o', 'w', 't'), 16, false, false, AV_SAMPLE_FMT_S16, "pcm_s16le"},
    {MK_FOURCC('r', 'a', 'w', ' '), 8, false, false, AV_SAMPLE_FMT_U8, "pcm_u8"},
    {MK_FOURCC('i', 'n', '2', '4'), 24, true, false, AV_SAMPLE_FMT_S32, "pcm_s24be"},
    {MK_FOURCC('i', 'n', '3', '2'), 32, true, false, AV_SAMPLE_FMT_S32, "pcm_s32be"},
    {MK_FOURCC('f', 'l', '3', '2'), 32, true, false, AV_SAMPLE_FMT_FLT, "pcm_f32be"},
    {MK_FOURCC('f', 'l', '6', '4'), 64, true, false, AV_SAMPLE_FMT_DBL, "pcm_f64be"},
};

const PcmRow* pcmRow(uint32_t type, int bits)
{
    for (const PcmRow& r : kPcm) {
        if (r.type == type && r.bits == bits)
            return &r;
    }
    return nullptr;
}

// Cuts v to the sample width and copies its bits, so float samples pass through unchanged. memcpy
// is used because out need not be aligned for T.
template <typename T> void putNative(uint64_t v, uint8_t* out)
{
    const T t = T(v);
    memcpy(out, &t, sizeof t);
}

} // namespace

bool MkPcmLayout::forType(uint32_t type, int bits, MkPcmLayout* out)
{
    const PcmRow* r = pcmRow(type, bits);
    if (!r)
        return false;
    out->bytes = bits / 8;
    out->bigEndian = r->bigEndian;
    out->toggleSign = r->toggleSign;
    out->nativeFormat = r->nativeFormat;
    out->nativeBytes = av_get_bytes_per_sample(r->nativeFormat);
    return true;
}

void MkPcmLayout::toNative(const uint8_t* in, size_t samples, uint8_t* out) const
{
    // Moves a narrow sample to the top of a wider native one; 24 bits in 32 gives a shift of 8,
    // otherwise it is 0.
    const int shift = (nativeBytes - bytes) * 8;
    for (size_t i = 0; i < samples; ++i, in += bytes, out += nativeBytes) {
        uint64_t v = 0;
        // Builds the value from its most significant byte down, whatever the byte order of the
        // machine. The in24 bytes 12 34 56 give 0x123456, and after the shift 0x12345600.
        for (int b = 0; b < bytes; ++b)
            v |= uint64_t(in[bigEndian ? b : bytes - 1 - b]) << (8 * (bytes - 1 - b));
        v <<= shift;
        // Flipping the top bit turns signed 8-bit into unsigned: -128 (0x80) becomes 0, and 0
        // becomes 128. The constant fits 8-bit rows only.
        if (toggleSign)
            v ^= 0x80;
        switch (nativeBytes) {
        case 1:
            putNative<uint8_t>(v, out);
            break;
        case 2:
            putNative<uint16_t>(v, out);
            break;
        case 4:
            putNative<uint32_t>(v, out);
            break;
        default:
            putNative<uint64_t>(v, out);
            break;
        }
    }
}

const char* mkSoundEncoderName(uint32_t type, int bits)
{
    if (type == MK_FOURCC('a', 'a', 'c', ' '))
        return "aac";
    const PcmRow* r = pcmRow(type, bits);
    return r ? r->encoder : nullptr;
}
