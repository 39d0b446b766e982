#include "FfxIncomplete.h"

#include "FfxHeaderLength.h"
#include "ffxinput.h"

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

uint32_t bigEndian32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// An index (moov box, from `at` to `boxEnd`) that runs past the file's end
// at `end` lost more than its tags: a box in it that describes the media is
// cut, the cut fell between its boxes, or a track that lost its tags had
// more boxes after it.
bool indexCutShort(int fd, long long at, long long boxEnd, long long end, int depth = 0)
{
    for (int boxes = 0; boxes < 4096 && at < end; ++boxes) {
        unsigned char head[8] = {};
        if (at + 8 > end || pread(fd, head, sizeof head, at) < 8)
            return true;
        const long long length = bigEndian32(head);
        if (length < 8)
            return true;
        if (length > end - at) {
            if (std::memcmp(head + 4, "trak", 4) == 0 && depth == 0)
                return at + length < boxEnd || indexCutShort(fd, at + 8, at + length, end, depth + 1);
            return std::memcmp(head + 4, "udta", 4) != 0 && std::memcmp(head + 4, "meta", 4) != 0;
        }
        at += length;
    }
    return true;
}

} // namespace

// An MP4, MOV or M4A written with its index (the moov box) last and cut
// before it (its top-level boxes hold the media data and no index) or inside
// it; a file that ends before its media begins (FLAC in its headers).
const char* FfxIncomplete::TextOf(const char* url)
{
    if (!url)
        return nullptr;
    if (std::strncmp(url, "file:", 5) == 0)
        url += 5;
    if (url[0] != '/')
        return nullptr;
    const int fd = open(url, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat st;
    bool data = false, index = false, indexCut = false, known = false;
    const char* text = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        long long at = 0;
        for (int boxes = 0; boxes < 64 && at + 8 <= st.st_size; ++boxes) {
            unsigned char head[16] = {};
            if (pread(fd, head, sizeof head, at) < 8)
                break;
            const std::string type(reinterpret_cast<const char*>(head + 4), 4);
            if (boxes == 0)
                known = FfxHeaderLength::QuickTimeBox(head + 4);
            if (!known)
                break;
            data = data || type == "mdat";
            index = index || type == "moov" || type == "moof";
            long long length = bigEndian32(head);
            if (length == 1)
                length =
                    static_cast<long long>(uint64_t(bigEndian32(head + 8)) << 32 | bigEndian32(head + 12));
            // A box that runs to or past the file's end ends the walk.
            if (length < 8 || length > st.st_size - at) {
                indexCut = type == "moov" && length > st.st_size - at &&
                           indexCutShort(fd, at + 8, at + length, st.st_size);
                break;
            }
            at += length;
        }
        const FfxHeaderLength::Reader read = [fd](uint64_t offset, unsigned char* buffer, size_t n) {
            const ssize_t got = pread(fd, buffer, n, off_t(offset));
            return got > 0 ? size_t(got) : 0;
        };
        if (known && indexCut)
            text = FFX_INDEX_CUT_TEXT;
        else if (known && data && !index)
            text = FFX_INCOMPLETE_TEXT;
        else if (!known && FfxHeaderLength::Parse(read, uint64_t(st.st_size)).endsInHeaders)
            text = FFX_HEADERS_CUT_TEXT;
    }
    close(fd);
    return text;
}
