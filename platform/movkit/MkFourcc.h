#pragma once

#include <cstdint>

// A QuickTime four-character code, first character most significant.
#define MK_FOURCC(a, b, c, d)                                                                                \
    ((uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |             \
     uint32_t(uint8_t(d)))

// FFmpeg keeps the same four characters first character least significant.
inline uint32_t mkAvTag(uint32_t type)
{
    return (type >> 24) | ((type >> 8) & 0xff00u) | ((type << 8) & 0xff0000u) | (type << 24);
}
