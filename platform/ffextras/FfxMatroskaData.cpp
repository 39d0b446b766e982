#include "FfxMatroskaData.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

// Element IDs.
namespace id {
const uint32_t ebml = 0x1A45DFA3;
const uint32_t segment = 0x18538067;
const uint32_t info = 0x1549A966;
const uint32_t timestampScale = 0x2AD7B1;
const uint32_t duration = 0x4489;
const uint32_t tracks = 0x1654AE6B;
const uint32_t trackEntry = 0xAE;
const uint32_t trackNumber = 0xD7;
const uint32_t defaultDuration = 0x23E383;
const uint32_t cluster = 0x1F43B675;
const uint32_t timestamp = 0xE7;
const uint32_t simpleBlock = 0xA3;
const uint32_t blockGroup = 0xA0;
const uint32_t block = 0xA1;
const uint32_t blockDuration = 0x9B;
} // namespace id

// Elements a segment holds beside its clusters: one of them ends a cluster
// of unknown size.
bool topLevel(uint32_t id)
{
    static const uint32_t kIds[] = {id::cluster,
                                    id::info,
                                    id::tracks,
                                    0x1C53BB6B /* Cues */,
                                    0x1254C367 /* Tags */,
                                    0x1043A770 /* Chapters */,
                                    0x1941A469 /* Attachments */,
                                    0x114D9B74 /* SeekHead */,
                                    id::segment,
                                    id::ebml};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// Children of a cluster that hold no block: its position, the size of the
// one before, silent tracks, an encrypted block, a checksum, a Void.
bool clusterFiller(uint32_t id)
{
    static const uint32_t kIds[] = {0xA7, 0xAB, 0x5854, 0xAF, 0xBF, 0xEC};
    return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

// How many bytes a variable-length number takes, by the leading zero bits
// of its first byte; 0 for none.
int vintLength(unsigned char first)
{
    for (int n = 1; n <= 8; ++n) {
        if (first & (0x80 >> (n - 1)))
            return n;
    }
    return 0;
}

std::vector<unsigned char> bytesAt(const FfxHeaderLength::Reader& read, uint64_t at, size_t n)
{
    std::vector<unsigned char> b(n);
    b.resize(read(at, b.data(), n));
    return b;
}

// An unsigned integer element of up to 8 bytes, from its body's bytes.
bool unsignedIn(const std::vector<unsigned char>& b, uint64_t size, uint64_t* value)
{
    if (size == 0 || size > 8 || b.size() != size)
        return false;
    *value = 0;
    for (unsigned char c : b)
        *value = *value << 8 | c;
    return true;
}

bool unsignedOf(const FfxHeaderLength::Reader& read, const FfxMatroskaData::Element& e, uint64_t* value)
{
    return e.size <= 8 && unsignedIn(bytesAt(read, e.body, size_t(e.size)), e.size, value);
}

// Calls each child of [from, to) until `each` answers false or a child
// cannot be read; false in that case.
template <typename Each>
bool children(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to, Each each)
{
    const int kMost = 4096;
    for (int n = 0; n < kMost && from < to; ++n) {
        FfxMatroskaData::Element e;
        if (!FfxMatroskaElement::Header(read, from, &e) || e.unknownSize || e.body + e.size > to || !each(e))
            return false;
        from = e.body + e.size;
    }
    return from >= to;
}

struct Segment
{
    uint64_t scale = 1000000; // nanoseconds a timestamp counts
    bool statesLength = false;
    std::map<uint64_t, uint64_t> frameTimes; // default duration by track number, in nanoseconds
    uint64_t firstCluster = 0;
};

// The same, as the walk kept it.
bool unsignedOf(const FfxMatroskaData::Node& n, uint64_t* value)
{
    return unsignedIn(n.body, n.item.size, value);
}

// Calls each child of `parent` in order until `each` answers false or a
// child does not end within it.
template <typename Each>
void childrenOf(const FfxMatroskaData& elements, const FfxMatroskaData::Node& parent, Each each)
{
    for (size_t i : parent.children) {
        const FfxMatroskaData::Node& c = elements[i];
        if (!c.whole || c.item.unknownSize || !each(c))
            return;
    }
}

// The elements before the first cluster: the timestamp scale, whether a
// length is stated, and the tracks' frame times.
bool segmentBeforeClusters(const FfxMatroskaData& elements, Segment* s)
{
    if (elements.top.size() < 2)
        return false;
    const FfxMatroskaData::Element& ebml = elements[elements.top[0]].item;
    const FfxMatroskaData::Node& segment = elements[elements.top[1]];
    if (ebml.id != id::ebml || ebml.unknownSize || segment.item.id != id::segment)
        return false;
    for (size_t n = 0; n < 64 && n < segment.children.size(); ++n) {
        const FfxMatroskaData::Node& e = elements[segment.children[n]];
        if (e.item.id == id::cluster) {
            s->firstCluster = e.item.at;
            return true;
        }
        if (e.item.unknownSize)
            return false;
        if (e.item.id == id::info) {
            childrenOf(elements, e, [&](const FfxMatroskaData::Node& c) {
                uint64_t v = 0;
                if (c.item.id == id::timestampScale && unsignedOf(c, &v) && v > 0)
                    s->scale = v;
                s->statesLength = s->statesLength || (c.item.id == id::duration && c.item.size > 0);
                return true;
            });
        } else if (e.item.id == id::tracks) {
            childrenOf(elements, e, [&](const FfxMatroskaData::Node& entry) {
                if (entry.item.id != id::trackEntry)
                    return true;
                uint64_t number = 0, frame = 0;
                childrenOf(elements, entry, [&](const FfxMatroskaData::Node& c) {
                    if (c.item.id == id::trackNumber)
                        unsignedOf(c, &number);
                    else if (c.item.id == id::defaultDuration)
                        unsignedOf(c, &frame);
                    return true;
                });
                if (number > 0 && frame > 0)
                    s->frameTimes[number] = frame;
                return true;
            });
        }
    }
    return false;
}

// First and last nanosecond of the blocks of one cluster.
struct Span
{
    double first = 0, last = 0;
    int blocks = 0;

    void add(double start, double end)
    {
        first = blocks ? std::min(first, start) : start;
        last = blocks ? std::max(last, end) : end;
        ++blocks;
    }
};

// A block's track, its time against the cluster's and its frame count.
bool addBlock(const FfxHeaderLength::Reader& read, const FfxMatroskaData::Element& block, const Segment& s,
              int64_t cluster, uint64_t stated, Span* span)
{
    const std::vector<unsigned char> b = bytesAt(read, block.body, 12);
    const int trackLength = b.empty() ? 0 : vintLength(b[0]);
    if (trackLength == 0 || b.size() < size_t(trackLength) + 3 || block.size < uint64_t(trackLength) + 3)
        return false;
    uint64_t track = b[0] & (0xFF >> trackLength);
    for (int i = 1; i < trackLength; ++i)
        track = track << 8 | b[size_t(i)];
    const int16_t relative = int16_t(b[size_t(trackLength)] << 8 | b[size_t(trackLength) + 1]);
    const unsigned char flags = b[size_t(trackLength) + 2];
    const bool laced = flags & 0x06;
    const size_t countAt = size_t(trackLength) + 3;
    const int frames = laced ? (b.size() > countAt ? b[countAt] + 1 : 1) : 1;
    const double start = double(cluster + relative) * double(s.scale);
    double length = double(stated) * double(s.scale);
    if (!stated) {
        const auto frame = s.frameTimes.find(track);
        length = frame == s.frameTimes.end() ? 0 : double(frame->second) * frames;
    }
    span->add(start, start + length);
    return true;
}

// The blocks of the cluster at `at` that the file holds whole; false where
// the bytes there are no cluster, so that a cluster's ID met inside a block
// is not taken for one.
bool clusterSpan(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t fileSize, const Segment& s,
                 Span* span)
{
    FfxMatroskaData::Element cluster;
    if (!FfxMatroskaElement::Header(read, at, &cluster) || cluster.id != id::cluster)
        return false;
    const uint64_t end = cluster.unknownSize ? fileSize : std::min(fileSize, cluster.body + cluster.size);
    uint64_t pos = cluster.body;
    bool timed = false;
    int64_t time = 0;
    for (int n = 0; n < (1 << 20) && pos < end; ++n) {
        FfxMatroskaData::Element e;
        if (!FfxMatroskaElement::Header(read, pos, &e))
            return span->blocks > 0 && fileSize - pos < 12; // cut inside a header
        if (topLevel(e.id) && cluster.unknownSize)
            break;
        if (e.unknownSize)
            return false;
        if (e.body + e.size > fileSize)
            break; // cut inside it
        if (e.id == id::timestamp) {
            uint64_t v = 0;
            if (!unsignedOf(read, e, &v))
                return false;
            time = int64_t(v);
            timed = true;
        } else if (e.id == id::simpleBlock) {
            if (!timed || !addBlock(read, e, s, time, 0, span))
                return false;
        } else if (e.id == id::blockGroup) {
            FfxMatroskaData::Element block;
            uint64_t stated = 0;
            const bool whole =
                children(read, e.body, e.body + e.size, [&](const FfxMatroskaData::Element& c) {
                    if (c.id == id::block)
                        block = c;
                    else if (c.id == id::blockDuration)
                        unsignedOf(read, c, &stated);
                    return true;
                });
            if (!timed || !whole || block.id != id::block || !addBlock(read, block, s, time, stated, span))
                return false;
        } else if (!clusterFiller(e.id)) {
            return false;
        }
        pos = e.body + e.size;
    }
    return span->blocks > 0;
}

// How far back from the end a last cluster is looked for: its blocks hold
// a few seconds at most.
const uint64_t kMostBack = 64ull << 20;
const size_t kPiece = 1 << 20;

// The last cluster whose blocks can be read, looked for back from the end.
bool lastClusterSpan(const FfxHeaderLength::Reader& read, uint64_t fileSize, const Segment& s, Span* span)
{
    const unsigned char id[4] = {0x1F, 0x43, 0xB6, 0x75};
    uint64_t end = fileSize;
    while (end > s.firstCluster && fileSize - end < kMostBack) {
        const uint64_t begin = std::max<uint64_t>(s.firstCluster, end > kPiece ? end - kPiece : 0);
        // With the first bytes after it, for an ID that straddles the two.
        const std::vector<unsigned char> b =
            bytesAt(read, begin, size_t(std::min<uint64_t>(fileSize, end + sizeof id - 1) - begin));
        for (size_t i = size_t(end - begin); i-- > 0;) {
            if (i + sizeof id <= b.size() && memcmp(&b[i], id, sizeof id) == 0) {
                Span found;
                if (clusterSpan(read, begin + i, fileSize, s, &found)) {
                    *span = found;
                    return true;
                }
            }
        }
        end = begin;
    }
    return false;
}

} // namespace

bool FfxMatroskaElement::Header(const FfxHeaderLength::Reader& read, uint64_t at, FfxMatroskaElement* e)
{
    const std::vector<unsigned char> b = bytesAt(read, at, 12);
    if (b.empty())
        return false;
    const int idLength = vintLength(b[0]);
    if (idLength == 0 || idLength > 4 || b.size() < size_t(idLength) + 1)
        return false;
    uint32_t id = 0;
    for (int i = 0; i < idLength; ++i)
        id = id << 8 | b[size_t(i)];
    const int sizeLength = vintLength(b[size_t(idLength)]);
    if (sizeLength == 0 || b.size() < size_t(idLength + sizeLength))
        return false;
    uint64_t size = b[size_t(idLength)] & (0xFF >> sizeLength);
    bool unknown = size == (0xFFu >> sizeLength);
    for (int i = 1; i < sizeLength; ++i) {
        size = size << 8 | b[size_t(idLength + i)];
        unknown = unknown && b[size_t(idLength + i)] == 0xFF;
    }
    e->id = id;
    e->at = at;
    e->body = at + uint64_t(idLength + sizeLength);
    e->size = unknown ? 0 : size;
    e->unknownSize = unknown;
    e->end = e->body + e->size;
    return true;
}

bool FfxMatroskaElement::At(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end,
                            FfxMatroskaElement* e)
{
    if (!Header(read, at, e))
        return false;
    if (e->unknownSize)
        e->end = std::max(end, e->body);
    return true;
}

bool FfxMatroskaElement::HoldsElements() const
{
    return id == id::segment || id == id::info || id == id::tracks || id == id::trackEntry;
}

FfxMatroskaData FfxMatroskaData::Of(const FfxHeaderLength::Reader& read, uint64_t fileSize, bool toTheEnd)
{
    FfxMatroskaData elements;
    const unsigned char magic[4] = {0x1A, 0x45, 0xDF, 0xA3};
    unsigned char first[4] = {};
    if (read(0, first, 4) < 4 || memcmp(first, magic, 4) != 0)
        return elements;
    elements.walk(
        read, 0, fileSize, 0, &elements.top, [](const Element& e) { return e.HoldsElements(); },
        [](const Element& e, bool whole) {
            const bool asked =
                e.id == id::timestampScale || e.id == id::trackNumber || e.id == id::defaultDuration;
            return whole && asked ? 8 : 0;
        },
        [toTheEnd](const Element& e) { return !toTheEnd && e.id == id::cluster; });
    return elements;
}

double FfxMatroskaData::Seconds(const FfxHeaderLength::Reader& read, uint64_t fileSize) const
{
    Segment s;
    if (!segmentBeforeClusters(*this, &s) || s.statesLength)
        return 0;
    Span first, last;
    if (!clusterSpan(read, s.firstCluster, fileSize, s, &first) || !lastClusterSpan(read, fileSize, s, &last))
        return 0;
    const double seconds = (last.last - first.first) / 1e9;
    return seconds > 0 && seconds < 1e7 ? seconds : 0;
}
