/*
 * Classifies the disc's stream codings and file names and looks for one extension entry in raw
 * playlist bytes. It keeps no state and makes no library calls, so any thread may use it without a
 * lock. The name functions share two small text checks, and the playlist scan reads big-endian
 * fields whose offsets it checks first.
 */
#include "BluscanFormat.h"

#include "bluscan.h"

#include <cctype>
#include <cstring>

namespace BluscanFormat {

int kindOf(uint8_t codingType)
{
    switch (codingType) {
    case 0x01: // MPEG-1 video
    case 0x02: // MPEG-2 video
    case 0x1b: // H.264
    case 0x20: // H.264 MVC dependent view
    case 0x24: // HEVC
    case 0xea: // VC-1
        return BLUSCAN_KIND_VIDEO;
    case 0x03:
    case 0x04:
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83:
    case 0x84:
    case 0x85:
    case 0x86:
    case 0xa1:
    case 0xa2:
        return BLUSCAN_KIND_AUDIO;
    case 0x90: // presentation graphics
    case 0x92: // text subtitles
        return BLUSCAN_KIND_SUBTITLE;
    default:
        return -1;
    }
}

int codecOf(uint8_t codingType)
{
    switch (codingType) {
    case 0x03:
    case 0x04:
        return BLUSCAN_CODEC_MP3;
    case 0x80:
        return BLUSCAN_CODEC_LPCM;
    case 0x81:
        return BLUSCAN_CODEC_AC3;
    case 0x82:
        return BLUSCAN_CODEC_DTS;
    case 0x83:
        return BLUSCAN_CODEC_TRUEHD;
    case 0x84:
    case 0xa1:
        return BLUSCAN_CODEC_AC3PLUS;
    case 0x85:
    case 0xa2:
        return BLUSCAN_CODEC_DTSHD;
    case 0x86:
        return BLUSCAN_CODEC_DTSHD_MASTER;
    default:
        return BLUSCAN_CODEC_NONE;
    }
}

static bool allDigits(const std::string& s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

static bool endsWithNoCase(const std::string& s, const char* suffix)
{
    // Only the text's side is lowered, so the suffix must be passed in lower case to match.
    const size_t n = std::strlen(suffix);
    if (s.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i])
            return false;
    return true;
}

long playlistNumber(const std::string& id)
{
    std::string digits = id;
    if (endsWithNoCase(id, ".mpls"))
        digits = id.substr(0, id.size() - 5);
    // The five-digit limit also keeps stol from throwing on overflow: "00800.mpls" gives 800,
    // "123456" gives -1.
    if (!allDigits(digits) || digits.size() > 5)
        return -1;
    return std::stol(digits);
}

std::string streamFileStem(const std::string& name)
{
    // Ten characters are five digits plus ".m2ts", so "12.m2ts" gives an empty stem.
    if (name.size() != 10 || !endsWithNoCase(name, ".m2ts"))
        return std::string();
    const std::string stem = name.substr(0, 5);
    return allDigits(stem) ? stem : std::string();
}

static uint32_t be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

static uint16_t be16(const uint8_t* p)
{
    return uint16_t(p[0] << 8 | p[1]);
}

bool playlistIs3D(const uint8_t* data, size_t size)
{
    if (!data || size < 40 || std::memcmp(data, "MPLS", 4) != 0)
        return false;
    const size_t ext = be32(data + 16);
    // Comparing ext with size first keeps size - ext from wrapping below zero.
    if (ext == 0 || ext > size || size - ext < 12)
        return false;
    // The count sits at byte 11 of the block and the 12-byte entries follow it: with ext 100, the
    // count is at 111 and entries start at 112, 124 and so on.
    const size_t entries = data[ext + 11];
    for (size_t i = 0; i < entries; ++i) {
        const size_t at = ext + 12 + i * 12;
        if (at > size || size - at < 12)
            return false;
        // ID1 2, ID2 2: the stream table of the stereoscopic views.
        if (be16(data + at) == 2 && be16(data + at + 2) == 2)
            return true;
    }
    return false;
}

} // namespace BluscanFormat
