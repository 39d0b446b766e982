#pragma once

#include "FfxBox.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The boxes of an MP4, MOV or M4A file, walked once for every question asked
// of them (where a tail of zeros lies, its fragments, whether it states its
// length), as a demuxer walks a file once: every box within its parent and
// the file, down into the boxes that hold boxes, and the bodies of the few
// small ones the questions read. Empty for a file of another kind.
class FfxBoxTree
{
public:
    struct Node
    {
        FfxBox box;
        // It ends within its parent and the file.
        bool whole = false;
        std::vector<size_t> children;
        // Kept for the types the questions read (tkhd, hdlr, elst, mehd, trex,
        // tfhd, tfdt, trun) where the box is whole; empty else.
        std::vector<unsigned char> body;
    };

    static FfxBoxTree Of(const FfxHeaderLength::Reader& read, uint64_t fileSize);

    // Whether the file is an MP4 or QuickTime file, by its first box.
    bool mp4 = false;
    // The file's own boxes, in their order.
    std::vector<size_t> top;

    const Node& operator[](size_t i) const { return m_nodes[i]; }
    // The box whose header lies at `at`, as the walk read it; null where
    // none does.
    const Node* At(uint64_t at) const;

    // Visits the whole boxes among `level`, in order.
    template <typename Visit> void EachWhole(const std::vector<size_t>& level, const Visit& visit) const
    {
        for (size_t i : level) {
            if (m_nodes[i].whole)
                visit(m_nodes[i]);
        }
    }

private:
    void walk(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, int depth,
              std::vector<size_t>* level);

    // In the order of their headers in the file.
    std::vector<Node> m_nodes;
};
