/*
 * Builds the box tree of an MP4 or QuickTime file in one walk, steered by small callbacks.
 */
#include "FfxBoxTree.h"

#include <algorithm>
#include <iterator>

namespace {

// A body the questions read is kept where it is no larger.
const uint64_t kLargestBody = 1 << 24;

bool bodyAskedFor(const FfxBox& box)
{
    static const char* const kRead[] = {"tkhd", "hdlr", "elst", "mehd", "trex", "tfhd", "tfdt", "trun"};
    return std::any_of(std::begin(kRead), std::end(kRead), [&](const char* t) { return box.Is(t); });
}

} // namespace

FfxBoxTree FfxBoxTree::Of(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    FfxBoxTree tree;
    tree.mp4 = FfxBox::Starts(read);
    // Any other file is not walked, and its tree is returned empty.
    if (tree.mp4) {
        tree.walk(
            read, 0, fileSize, 0, &tree.top, [](const FfxBox& box) { return box.HoldsBoxes(); },
            [](const FfxBox& box, bool whole) {
                // Gives the 16 MiB limit, not the body's own length, for a whole box of a listed
                // type that fits it, and 0 otherwise, as for mdat.
                return whole && bodyAskedFor(box) && box.end - box.body <= kLargestBody ? kLargestBody : 0;
            },
            [](const FfxBox&) { return false; });
    }
    return tree;
}
