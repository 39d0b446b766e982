#include "FfxIncomplete.h"

#include "FfxWalk.h"
#include "ffxinput.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An index (moov box) that runs past the file's end lost more than its tags:
// a box in it that describes the media is cut, the cut fell between its
// boxes, or a track that lost its tags had more boxes after it.
bool indexCutShort(const FfxBoxTree& boxes, const FfxBoxTree::Node& index, int depth = 0)
{
    for (size_t i : index.children) {
        const FfxBoxTree::Node& node = boxes[i];
        if (node.whole)
            continue;
        if (node.item.Is("trak") && depth == 0)
            return node.item.end < index.item.end || indexCutShort(boxes, node, depth + 1);
        return !node.item.Is("udta") && !node.item.Is("meta");
    }
    return true;
}

} // namespace

// An MP4, MOV or M4A written with its index (the moov box) last and cut
// before it (its top-level boxes hold the media data and no index) or inside
// it; a file that ends before its media begins (FLAC in its headers).
const char* FfxIncomplete::TextOf(const FfxWalk& walk, const FfxHeaderLength& header)
{
    bool data = false, index = false, indexCut = false;
    // A box that runs past the file's end is the last one.
    for (size_t i : walk.boxes.top) {
        const FfxBoxTree::Node& node = walk.boxes[i];
        data = data || node.item.Is("mdat");
        index = index || node.item.Is("moov") || node.item.Is("moof");
        indexCut = node.item.Is("moov") && !node.whole && indexCutShort(walk.boxes, node);
    }
    if (walk.boxes.mp4 && indexCut)
        return FFX_INDEX_CUT_TEXT;
    if (walk.boxes.mp4 && data && !index)
        return FFX_INCOMPLETE_TEXT;
    return !walk.boxes.mp4 && header.endsInHeaders ? FFX_HEADERS_CUT_TEXT : nullptr;
}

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
        const FfxWalk walk = FfxWalk::Of(read, size);
        text = TextOf(walk, FfxHeaderLength::Parse(read, size, walk));
    }
    close(fd);
    return text;
}

bool FfxIncomplete::ReaderMayMiss(const AVFormatContext* ctx)
{
    if (!ctx || !ctx->iformat || !ctx->iformat->name)
        return false;
    const char* name = ctx->iformat->name;
    return std::strcmp(name, "flac") == 0 || std::strstr(name, "mp4") != nullptr;
}
