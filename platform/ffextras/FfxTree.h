#pragma once

#include "FfxHeaderLength.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

// How many levels below a file's own elements its structure is read, by the
// walk of it and by every question asked of the walk: a parser of stored
// files bounds its depth, and real files nest a few levels (moov, trak,
// mdia, minf, stbl).
constexpr int kFfxDeepestLevel = 8;

// The elements of a file's container (an MP4's boxes, a Matroska file's
// elements, a RIFF or AIFF file's chunks), walked once for every question
// asked of them, as a demuxer walks a file once: every element within its
// parent and the file, down into the elements that hold elements, and the
// bodies of the few small ones the questions read. Item is the container's
// element: its At(read, at, end, &item) reads the one whose header lies at
// `at` in a parent that ends at `end` (false where none does), and gives its
// `at`, its `body` (where its contents start) and its `end` as its header
// states it, which may lie past its parent's end and the file's.
template <typename Item> class FfxTree
{
public:
    struct Node
    {
        Item item;
        // It ends within its parent and the file.
        bool whole = false;
        std::vector<size_t> children;
        // The start of its body where the questions read it; empty else.
        std::vector<unsigned char> body;
    };

    static const int kMostAtALevel = 1 << 22;

    // Visits the elements of a parent from `from` to `to` in order; a visit
    // that returns false stops the walk. An element that runs past `to` is
    // the last one visited. Returns where the walk stopped: at or past `to`
    // once the parent is walked, else where no element could be read. Each
    // element is read into a copy of `like`, which carries what the file's
    // first bytes tell of them all (the byte order of a RIFF or AIFF file).
    template <typename Visit>
    static uint64_t Each(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, const Visit& visit,
                         const Item& like = Item())
    {
        Item item = like;
        for (int n = 0; n < kMostAtALevel && from < to; ++n) {
            if (!Item::At(read, from, to, &item))
                return from;
            from = item.end;
            if constexpr (std::is_same_v<decltype(visit(item)), bool>) {
                if (!visit(item))
                    return from;
            } else {
                visit(item);
            }
        }
        return from;
    }

    // The file's own elements, in their order.
    std::vector<size_t> top;

    const Node& operator[](size_t i) const { return m_nodes[i]; }
    // The element whose header lies at `at`, as the walk read it; null
    // where none does.
    const Node* At(uint64_t at) const
    {
        const auto it = std::lower_bound(m_nodes.begin(), m_nodes.end(), at,
                                         [](const Node& n, uint64_t a) { return n.item.at < a; });
        return it != m_nodes.end() && it->item.at == at ? &*it : nullptr;
    }

    // Visits the whole elements among `level`, in order.
    template <typename Visit> void EachWhole(const std::vector<size_t>& level, const Visit& visit) const
    {
        for (size_t i : level) {
            if (m_nodes[i].whole)
                visit(m_nodes[i]);
        }
    }

protected:
    // Walks the elements from `from` to `to` into `level`, and into the
    // children of each that holds(item) says holds elements. kept(item,
    // whole): how many bytes of its body the questions read, 0 for none.
    // last(item): its level's walk ends after it.
    template <typename Holds, typename Kept, typename Last>
    void walk(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, int depth,
              std::vector<size_t>* level, const Holds& holds, const Kept& kept, const Last& last,
              const Item& like = Item())
    {
        Each(
            read, from, to,
            [&](const Item& item) {
                const size_t i = m_nodes.size();
                level->push_back(i);
                Node n;
                n.item = item;
                n.whole = item.end <= to;
                const uint64_t keep = std::min<uint64_t>(kept(item, n.whole), item.end - item.body);
                if (keep > 0) {
                    n.body.resize(size_t(keep));
                    n.body.resize(read(item.body, n.body.data(), n.body.size()));
                }
                m_nodes.push_back(std::move(n));
                if (holds(item) && depth < kFfxDeepestLevel) {
                    std::vector<size_t> children;
                    walk(read, item.body, std::min(item.end, to), depth + 1, &children, holds, kept, last,
                         like);
                    m_nodes[i].children = std::move(children);
                }
                return !last(item);
            },
            like);
    }

    // In the order of their headers in the file.
    std::vector<Node> m_nodes;
};
