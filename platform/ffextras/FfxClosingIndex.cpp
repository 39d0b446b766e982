#include "FfxClosingIndex.h"

#include <cstring>

namespace {

const char kNutId[] = "nut/multimedia container"; // with its NUL
const uint64_t kNutIndex = 0x4E58DD672F23E64EULL;

uint64_t be64(const unsigned char* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

bool FfxClosingIndex::Lost(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    unsigned char id[sizeof kNutId];
    if (read(0, id, sizeof id) != sizeof id || memcmp(id, kNutId, sizeof id) != 0)
        return false;
    // The index pointer and the index's checksum end the file; the pointer
    // counts back from the file's end to the index's start code.
    unsigned char tail[12];
    if (fileSize < sizeof id + sizeof tail || read(fileSize - sizeof tail, tail, sizeof tail) != sizeof tail)
        return true;
    const uint64_t back = be64(tail);
    unsigned char code[8];
    return back < sizeof tail + sizeof code || back > fileSize - sizeof id ||
           read(fileSize - back, code, sizeof code) != sizeof code || be64(code) != kNutIndex;
}
