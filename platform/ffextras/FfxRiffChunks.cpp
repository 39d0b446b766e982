/*
 * Builds the chunk tree of a RIFF or FORM file from chunk headers and the first bytes of the few
 * bodies whose values are used. The file's first letter settles the byte order for the whole walk,
 * HoldsChunks decides where it goes down a level, and At turns the bytes at an offset into a chunk
 * or reports that none starts there.
 */
#include "FfxRiffChunks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

uint32_t word32(const unsigned char* p, bool bigEndian)
{
    return bigEndian ? uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                     : p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// The questions read no more of a chunk's body.
const uint64_t kBodyRead = 64;

bool bodyAskedFor(const FfxRiffChunk& chunk)
{
    static const char* const kRead[] = {"fmt ", "fact", "COMM", "avih", "strh", "dmlh"};
    return std::any_of(std::begin(kRead), std::end(kRead), [&](const char* t) { return chunk.Is(t); });
}

} // namespace

bool FfxRiffChunk::Is(const char* fourCC) const
{
    return std::memcmp(id, fourCC, 4) == 0;
}

bool FfxRiffChunk::IsA(const char* type) const
{
    return (Is("RIFF") || Is("FORM") || Is("LIST")) && std::memcmp(form, type, 4) == 0;
}

// The movi and rec lists carry an AVI's media data, so going into them would list its frames one
// by one.
bool FfxRiffChunk::HoldsChunks() const
{
    return Is("RIFF") || Is("FORM") || (Is("LIST") && !IsA("movi") && !IsA("rec "));
}

bool FfxRiffChunk::At(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t, FfxRiffChunk* chunk)
{
    unsigned char h[12] = {};
    const size_t got = read(at, h, sizeof h);
    if (got < 8 || !std::all_of(h, h + 4, [](unsigned char c) { return c >= 0x20 && c <= 0x7E; }))
        return false;
    const uint32_t size = word32(h + 4, chunk->bigEndian);
    std::memcpy(chunk->id, h, 4);
    std::memset(chunk->form, 0, sizeof chunk->form);
    chunk->at = at;
    chunk->size = size;
    chunk->body = at + 8;
    // An odd-sized chunk is followed by a pad byte its size leaves out: size 5 at offset 100 gives
    // body 108 and end 114.
    chunk->end = at + 8 + uint64_t(size) + (size & 1);
    if (chunk->Is("RIFF") || chunk->Is("FORM") || chunk->Is("LIST")) {
        if (got >= 12)
            std::memcpy(chunk->form, h + 8, 4);
        // The size already counts the type word, so the body moves on by four while the end stays.
        chunk->body += 4;
    }
    return true;
}

FfxRiffChunks FfxRiffChunks::Of(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    FfxRiffChunks chunks;
    unsigned char first[4] = {};
    if (read(0, first, 4) < 4 || (std::memcmp(first, "RIFF", 4) != 0 && std::memcmp(first, "FORM", 4) != 0))
        return chunks;
    FfxRiffChunk like;
    like.bigEndian = first[0] == 'F';
    chunks.walk(
        read, 0, fileSize, 0, &chunks.top, [](const FfxRiffChunk& c) { return c.HoldsChunks(); },
        // As much of a header's body as the file holds, whatever its size
        // says: a size damaged past its parent's end leaves its values.
        [](const FfxRiffChunk& c, bool) { return bodyAskedFor(c) ? kBodyRead : 0; },
        [](const FfxRiffChunk&) { return false; }, like);
    return chunks;
}
