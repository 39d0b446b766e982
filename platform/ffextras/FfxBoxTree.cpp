#include "FfxBoxTree.h"

#include <algorithm>
#include <iterator>

namespace {

// Boxes that hold boxes sit a few levels deep (moov, trak, mdia, minf,
// stbl); a file nested deeper is read no further.
const int kDeepestBox = 16;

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
    if (tree.mp4)
        tree.walk(read, 0, fileSize, 0, &tree.top);
    return tree;
}

void FfxBoxTree::walk(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, int depth,
                      std::vector<size_t>* level)
{
    FfxBox::Each(read, from, to, [&](const FfxBox& box) {
        const size_t i = m_nodes.size();
        level->push_back(i);
        Node n;
        n.box = box;
        n.whole = box.end <= to;
        if (n.whole && bodyAskedFor(box))
            n.body = box.Body(read);
        m_nodes.push_back(std::move(n));
        if (box.HoldsBoxes() && depth + 1 < kDeepestBox) {
            std::vector<size_t> children;
            walk(read, box.body, std::min(box.end, to), depth + 1, &children);
            m_nodes[i].children = std::move(children);
        }
    });
}

const FfxBoxTree::Node* FfxBoxTree::At(uint64_t at) const
{
    const auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), at,
                                     [](const Node& n, uint64_t a) { return n.box.at < a; });
    return it != m_nodes.end() && it->box.at == at ? &*it : nullptr;
}
