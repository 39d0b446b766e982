#include "FfxIncomplete.h"

#include "FfxBox.h"
#include "FfxHeaderLength.h"
#include "ffxinput.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An index (moov box) that runs past the file's end at `end` lost more than
// its tags: a box in it that describes the media is cut, the cut fell
// between its boxes, or a track that lost its tags had more boxes after it.
bool indexCutShort(const FfxHeaderLength::Reader& read, const FfxBox& index, uint64_t end, int depth = 0)
{
    bool cut = true;
    FfxBox::Each(read, index.body, end, [&](const FfxBox& box) {
        if (box.end <= end)
            return true;
        if (box.Is("trak") && depth == 0)
            cut = box.end < index.end || indexCutShort(read, box, end, depth + 1);
        else
            cut = !box.Is("udta") && !box.Is("meta");
        return false;
    });
    return cut;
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
    const char* text = nullptr;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        const FfxHeaderLength::Reader read = [fd](uint64_t offset, unsigned char* buffer, size_t n) {
            const ssize_t got = pread(fd, buffer, n, off_t(offset));
            return got > 0 ? size_t(got) : 0;
        };
        const uint64_t size = uint64_t(st.st_size);
        bool data = false, index = false, indexCut = false;
        const bool known = FfxBox::Starts(read);
        if (known) {
            // A box that runs past the file's end ends the walk.
            FfxBox::Each(read, 0, size, [&](const FfxBox& box) {
                data = data || box.Is("mdat");
                index = index || box.Is("moov") || box.Is("moof");
                indexCut = box.Is("moov") && box.end > size && indexCutShort(read, box, size);
            });
        }
        if (known && indexCut)
            text = FFX_INDEX_CUT_TEXT;
        else if (known && data && !index)
            text = FFX_INCOMPLETE_TEXT;
        else if (!known && FfxHeaderLength::Parse(read, size).endsInHeaders)
            text = FFX_HEADERS_CUT_TEXT;
    }
    close(fd);
    return text;
}
