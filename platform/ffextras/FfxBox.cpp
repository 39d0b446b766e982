/*
 * Reads single box headers through the caller's reader and tells box types apart. At turns one
 * header into absolute offsets, refusing what cannot be a header, while Starts judges a whole file
 * by its first box. Nothing is kept between calls.
 */
#include "FfxBox.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

uint32_t boxWord(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

bool FfxBox::Is(const char* fourCC) const
{
    return std::memcmp(type, fourCC, 4) == 0;
}

bool FfxBox::HoldsBoxes() const
{
    static const char* const kHolders[] = {"moov", "trak", "mdia", "minf", "stbl", "edts", "dinf",
                                           "moof", "traf", "mvex", "udta", "meta", "ilst"};
    return std::any_of(std::begin(kHolders), std::end(kHolders), [this](const char* t) { return Is(t); });
}

bool FfxBox::At(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end, FfxBox* box)
{
    // Room for the longest case: a 16-byte header plus the 4 bytes of a meta box's version and
    // flags.
    unsigned char h[20] = {};
    if (at >= end || end - at < 8)
        return false;
    const size_t got = read(at, h, sizeof h);
    if (got < 8)
        return false;
    // A stated 24 gives an 8-byte header and 16 bytes of contents; 1 means the real size is in the
    // next 8 bytes.
    uint64_t size = boxWord(h), header = 8;
    if (size == 1) {
        if (end - at < 16 || got < 16)
            return false;
        size = uint64_t(boxWord(h + 8)) << 32 | boxWord(h + 12);
        header = 16;
    } else if (size == 0) {
        size = end - at;
    }
    // Otherwise end would lie before body, and a walk stepping from box to box might not advance.
    if (size < header)
        return false;
    std::memcpy(box->type, h + 4, 4);
    box->type[4] = 0;
    box->at = at;
    box->body = at + header;
    // Overflow-safe: a 64-bit size may be anything.
    box->end = size > UINT64_MAX - at ? UINT64_MAX : at + size;
    // An MP4 meta box has a version and flags before its boxes; a QuickTime
    // one has none.
    if (box->Is("meta") && size >= header + 4 && got >= header + 4 && boxWord(h + header) == 0)
        box->body += 4;
    return true;
}

bool FfxBox::Starts(const FfxHeaderLength::Reader& read)
{
    static const char* const kFirstBoxes[] = {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot", "uuid"};
    unsigned char first[8];
    // The type follows the 32-bit size, hence the offset of 4.
    return read(0, first, 8) >= 8 &&
           std::any_of(std::begin(kFirstBoxes), std::end(kFirstBoxes),
                       [&](const char* t) { return std::memcmp(first + 4, t, 4) == 0; });
}
