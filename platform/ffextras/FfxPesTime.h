#pragma once

#include <cstdint>

// The 33-bit times (90 kHz) of MPEG pack and PES headers, five bytes each:
// a 4-bit prefix, the time in three parts, each part ending in a marker bit.
namespace FfxPesTime {

const int64_t kWrap = int64_t(1) << 33;

inline int64_t Wrapped(int64_t t)
{
    return (t % kWrap + kWrap) % kWrap;
}

inline int64_t Read(const unsigned char* p)
{
    return (int64_t(p[0] & 0x0e) << 29) | (int64_t(p[1]) << 22) | (int64_t(p[2] & 0xfe) << 14) |
           (int64_t(p[3]) << 7) | (p[4] >> 1);
}

inline bool Marked(const unsigned char* p)
{
    return (p[0] & 1) && (p[2] & 1) && (p[4] & 1);
}

// The time t, wrapped into 33 bits; the field's prefix and markers stay.
inline void Write(unsigned char* p, int64_t t)
{
    t = Wrapped(t);
    p[0] = static_cast<unsigned char>((p[0] & 0xf1) | ((t >> 29) & 0x0e));
    p[1] = static_cast<unsigned char>(t >> 22);
    p[2] = static_cast<unsigned char>((p[2] & 0x01) | ((t >> 14) & 0xfe));
    p[3] = static_cast<unsigned char>(t >> 7);
    p[4] = static_cast<unsigned char>((p[4] & 0x01) | ((t << 1) & 0xfe));
}

} // namespace FfxPesTime
