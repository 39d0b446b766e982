#include "FfxHeaderLength.h"

#include "FfxWalk.h"

extern "C" {
#include <libavformat/avio.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The first bytes tell the kind of file and hold an FLV's metadata.
const size_t kHead = 256 * 1024;

struct Bytes
{
    std::vector<unsigned char> data;

    bool has(uint64_t at, size_t n) const { return at <= data.size() && n <= data.size() - at; }
    uint32_t le32(uint64_t at) const
    {
        const unsigned char* p = &data[at];
        return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
    }
    uint16_t le16(uint64_t at) const { return uint16_t(data[at] | data[at + 1] << 8); }
    uint32_t be32(uint64_t at) const
    {
        const unsigned char* p = &data[at];
        return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }
    uint32_t be24(uint64_t at) const { return data[at] << 16 | data[at + 1] << 8 | data[at + 2]; }
    uint16_t be16(uint64_t at) const { return uint16_t(data[at] << 8 | data[at + 1]); }
    bool is(uint64_t at, const char* text) const
    {
        const size_t n = strlen(text);
        return has(at, n) && memcmp(&data[at], text, n) == 0;
    }
};

Bytes readAt(const FfxHeaderLength::Reader& read, uint64_t offset, size_t n)
{
    Bytes b;
    b.data.resize(n);
    b.data.resize(read(offset, b.data.data(), n));
    return b;
}

// A size a writer that could not go back to fill it leaves in a header: all
// ones, or a round "as large as can be" value (SoX's 0x7FFFF000 and
// 0x7F000000, GStreamer's 0x7FFF0000).
bool placeholder(uint32_t size)
{
    return size == 0xFFFFFFFF || size == 0x7FFFFFFF ||
           (size % 0x1000 == 0 && size >= 0x7F000000 && size <= 0x80000000);
}

// dataBytes over bytesPerSecond: what the file holds, where its frames tell
// it (samples of a fixed size, pictures counted); 0 where they do not.
FfxHeaderLength streamed(double dataBytes = 0, double bytesPerSecond = 0)
{
    FfxHeaderLength h;
    h.streamed = true;
    if (dataBytes > 0 && bytesPerSecond > 0)
        h.dataSeconds = dataBytes / bytesPerSecond;
    return h;
}

FfxHeaderLength stated(double seconds, char stream)
{
    FfxHeaderLength h;
    if (seconds > 0 && seconds < 1e7) {
        h.seconds = seconds;
        h.stream = stream;
    }
    return h;
}

// A length stated by a header whose sizes run past the file's end; held:
// where its media stops, 0 where its structure does not tell.
FfxHeaderLength statedCut(double seconds, char stream, double held = 0)
{
    FfxHeaderLength h = stated(seconds, stream);
    h.cut = h.seconds > 0;
    h.heldSeconds = h.cut ? std::min(held, h.seconds) : 0;
    return h;
}

// A chunk's body, as much of it as the walk kept.
Bytes bodyOf(const FfxRiffChunks::Node& chunk)
{
    Bytes b;
    b.data = chunk.body;
    return b;
}

// Where a RIFF file's chunks say it ends against where it ends: the chain of
// RIFF chunks (an AVI over 1 GiB has several) runs past a cut file's end.
bool riffRunsPast(const FfxRiffChunks& chunks, uint64_t fileSize)
{
    uint64_t end = 0;
    for (size_t n = 0; n < chunks.top.size() && n < 4096; ++n) {
        const FfxRiffChunk& chunk = chunks[chunks.top[n]].item;
        if (chunk.at + 12 > fileSize)
            break;
        if (!chunk.Is("RIFF"))
            return false;
        end = chunk.end;
    }
    // A writer may leave out the pad byte after an odd-sized last chunk.
    return end > fileSize + 1;
}

FfxHeaderLength wav(const FfxRiffChunks& chunks, uint64_t fileSize)
{
    const FfxRiffChunks::Node* riff = chunks.First();
    if (!riff)
        return FfxHeaderLength();
    const bool unsized = placeholder(uint32_t(riff->item.size));
    const bool cut = riffRunsPast(chunks, fileSize);
    double bytesPerSecond = 0, rate = 0, samples = 0;
    for (size_t i : riff->children) {
        const FfxRiffChunk& chunk = chunks[i].item;
        const Bytes b = bodyOf(chunks[i]);
        const uint32_t size = uint32_t(chunk.size);
        if (chunk.Is("fmt ") && size >= 16 && b.has(0, 16)) {
            uint16_t format = b.le16(0);
            if (format == 0xFFFE && size >= 40 && b.has(0, 40))
                format = b.le16(24);
            rate = b.le32(4);
            const uint16_t align = b.le16(12);
            // Sample frames of a fixed size: PCM, float, A-law, mu-law.
            if ((format == 1 || format == 3 || format == 6 || format == 7) && rate > 0 && align > 0)
                bytesPerSecond = rate * align;
        } else if (chunk.Is("fact") && size >= 4 && b.has(0, 4)) {
            // Compressed sound (MP3, ADPCM) counts its samples here.
            samples = b.le32(0);
        } else if (chunk.Is("data")) {
            const uint64_t held = fileSize > chunk.body ? fileSize - chunk.body : 0;
            if (size == 0 || placeholder(size))
                return streamed(double(held), bytesPerSecond);
            if (unsized)
                return streamed(double(std::min<uint64_t>(size, held)), bytesPerSecond);
            if (!cut)
                return FfxHeaderLength();
            // Its samples themselves run past the end, not only a chunk after them.
            if (held >= size)
                return bytesPerSecond > 0 ? stated(size / bytesPerSecond, 'a')
                       : rate > 0         ? stated(samples / rate, 'a')
                                          : FfxHeaderLength();
            if (bytesPerSecond > 0)
                return statedCut(size / bytesPerSecond, 'a', std::floor(held * rate / bytesPerSecond) / rate);
            return rate > 0 ? statedCut(samples / rate, 'a') : FfxHeaderLength();
        }
    }
    return unsized ? streamed() : FfxHeaderLength();
}

// The whole picture chunks of stream `stream` in an AVI's movi lists (one
// in each RIFF chunk past 1 GiB), to the file's end. Not walked with the
// rest of the chunks: only a cut or streamed file asks.
uint64_t pictureChunks(const FfxHeaderLength::Reader& read, const FfxRiffChunks& chunks, uint64_t fileSize,
                       int stream)
{
    const char tens = char('0' + stream / 10), ones = char('0' + stream % 10);
    uint64_t frames = 0;
    const auto count = [&](const FfxRiffChunk& list, const auto& self) -> void {
        FfxRiffChunks::Each(read, list.body, std::min(list.end, fileSize), [&](const FfxRiffChunk& chunk) {
            if (chunk.Is("LIST") && chunk.IsA("rec "))
                self(chunk, self);
            else if (chunk.body + chunk.size <= fileSize && chunk.id[0] == tens && chunk.id[1] == ones &&
                     chunk.id[2] == 'd' && (chunk.id[3] == 'c' || chunk.id[3] == 'b'))
                ++frames;
        });
    };
    for (size_t riff : chunks.top) {
        for (size_t i : chunks[riff].children) {
            if (chunks[i].item.Is("LIST") && chunks[i].item.IsA("movi"))
                count(chunks[i].item, count);
        }
    }
    return frames;
}

// hdrl: avih, then a strl list per stream with its strh, then odml's dmlh.
FfxHeaderLength avi(const FfxHeaderLength::Reader& read, const FfxRiffChunks& chunks, uint64_t fileSize)
{
    const FfxRiffChunks::Node* riff = chunks.First();
    if (!riff)
        return FfxHeaderLength();
    const bool unsized = placeholder(uint32_t(riff->item.size));
    const bool cut = riffRunsPast(chunks, fileSize);
    const FfxRiffChunks::Node* hdrl = riff->children.empty() ? nullptr : &chunks[riff->children[0]];
    if ((!cut && !unsized) || !hdrl || !hdrl->item.Is("LIST") || !hdrl->item.IsA("hdrl"))
        return unsized ? streamed() : FfxHeaderLength();
    double microseconds = 0, frames = 0, video = 0, sound = 0;
    int streams = 0, picture = -1;
    uint32_t pictureScale = 0, pictureRate = 0;
    const auto walk = [&](const FfxRiffChunks::Node& list, const auto& self, int depth) -> void {
        for (size_t i : list.children) {
            const FfxRiffChunk& chunk = chunks[i].item;
            const Bytes b = bodyOf(chunks[i]);
            const uint32_t size = uint32_t(chunk.size);
            if (chunk.Is("LIST") && depth < 2) {
                self(chunks[i], self, depth + 1);
            } else if (chunk.Is("avih") && size >= 20 && b.has(0, 20)) {
                microseconds = b.le32(0);
                frames = std::max(frames, double(b.le32(16)));
            } else if (chunk.Is("dmlh") && size >= 4 && b.has(0, 4)) {
                frames = std::max(frames, double(b.le32(0)));
            } else if (chunk.Is("strh") && size >= 36 && b.has(0, 36)) {
                // The first picture's and the first sound's: length by scale over rate.
                double* first = b.is(0, "vids") ? &video : b.is(0, "auds") ? &sound : nullptr;
                const uint32_t scale = b.le32(20), rate = b.le32(24);
                if (first && *first <= 0 && scale > 0 && rate > 0)
                    *first = double(b.le32(32)) * scale / rate;
                if (first == &video && picture < 0) {
                    picture = streams;
                    pictureScale = scale;
                    pictureRate = rate;
                }
                ++streams;
            }
        }
    };
    walk(*hdrl, walk, 0);
    // The stream lengths of a writer that could not fill in the file's size
    // are its placeholders too: its picture chunks tell its length.
    if (unsized) {
        const uint64_t chunksHeld =
            picture >= 0 && picture < 100 ? pictureChunks(read, chunks, fileSize, picture) : 0;
        return streamed(double(chunksHeld) * pictureScale, pictureRate);
    }
    FfxHeaderLength h = stated(video > 0 ? video : frames * microseconds / 1e6, 'v');
    // A file cut in its index alone holds all its pictures.
    if (h.seconds > 0 && picture >= 0 && picture < 100 && pictureScale > 0 && pictureRate > 0) {
        const uint64_t chunksHeld = pictureChunks(read, chunks, fileSize, picture);
        const double held = double(chunksHeld) * pictureScale / pictureRate;
        h.cut = held < h.seconds - 0.5 * pictureScale / pictureRate;
        h.heldSeconds = h.cut ? held : 0;
    }
    if (sound > 0 && sound < 1e7)
        h.soundSeconds = sound;
    return h;
}

// The sample rate as AIFF stores it: an 80-bit extended float.
double extended(const Bytes& b, uint64_t at)
{
    const int exponent = (b.be16(at) & 0x7FFF) - 16383 - 63;
    const uint64_t mantissa = uint64_t(b.be32(at + 2)) << 32 | b.be32(at + 6);
    return exponent < -64 || exponent > 64 ? 0 : std::ldexp(double(mantissa), exponent);
}

// AIFF and AIFF-C: the sound's length is COMM's frame count, which its
// reader states itself; a writer to a pipe leaves placeholders in it.
FfxHeaderLength aiff(const FfxRiffChunks& chunks, uint64_t fileSize)
{
    const FfxRiffChunks::Node* form = chunks.First();
    if (!form)
        return FfxHeaderLength();
    const bool unsized = placeholder(uint32_t(form->item.size));
    double bytesPerSecond = 0;
    for (size_t i : form->children) {
        const FfxRiffChunk& chunk = chunks[i].item;
        const Bytes b = bodyOf(chunks[i]);
        const uint32_t size = uint32_t(chunk.size);
        if (chunk.Is("COMM") && size >= 18 && b.has(0, 18)) {
            // Samples stored as they are: AIFF, and AIFF-C's uncompressed kinds.
            const bool plain =
                form->item.IsA("AIFF") ||
                (size >= 22 && b.has(0, 22) && (b.is(18, "NONE") || b.is(18, "sowt") || b.is(18, "twos")));
            const double bytes = b.be16(0) * ((b.be16(6) + 7) / 8);
            if (plain)
                bytesPerSecond = bytes * extended(b, 8);
        } else if (chunk.Is("SSND")) {
            // Its body starts with an offset and a block size.
            const uint64_t held = fileSize > chunk.body + 8 ? fileSize - (chunk.body + 8) : 0;
            if (size == 0 || (size >= 8 && placeholder(size - 8)))
                return streamed(double(held), bytesPerSecond);
            if (unsized)
                return streamed(double(std::min<uint64_t>(size >= 8 ? size - 8 : 0, held)), bytesPerSecond);
            // Its reader states the length COMM counts; the samples run past the end.
            FfxHeaderLength h;
            h.cut = size >= 8 && held < size - 8;
            if (h.cut && bytesPerSecond > 0)
                h.heldSeconds = double(held) / bytesPerSecond;
            return h;
        }
    }
    return unsized ? streamed() : FfxHeaderLength();
}

uint64_t afterId3(const FfxHeaderLength::Reader& read)
{
    const Bytes h = readAt(read, 0, 10);
    if (!h.is(0, "ID3") || !h.has(0, 10))
        return 0;
    const uint64_t size = uint64_t(h.data[6] & 0x7F) << 21 | (h.data[7] & 0x7F) << 14 |
                          (h.data[8] & 0x7F) << 7 | (h.data[9] & 0x7F);
    return 10 + size + (h.data[5] & 0x10 ? 10 : 0);
}

// A frame's header takes up to 16 bytes.
const uint64_t kFlacFrameHeader = 16;

struct FlacFrame
{
    uint64_t first = 0, samples = 0; // the samples it holds, from the stream's start
};

// The frame header at p (up to kFlacFrameHeader bytes), checked by its CRC-8;
// a fixed-size stream numbers its frames of blockSize samples.
bool flacFrameAt(const unsigned char* p, size_t n, uint32_t blockSize, FlacFrame* frame)
{
    if (n < 6 || p[0] != 0xFF || (p[1] & 0xFE) != 0xF8 || (p[3] & 1) || (p[3] >> 4) > 10 ||
        ((p[3] >> 1) & 7) == 3 || (p[2] >> 4) == 0 || (p[2] & 0x0F) == 15)
        return false;
    // The frame's or the first sample's number, coded as UTF-8 is.
    size_t at = 4;
    int more = 0;
    uint64_t number = p[at];
    if (number >= 0x80) {
        for (unsigned char mask = 0x40; more < 6 && (p[at] & mask); mask >>= 1)
            ++more;
        if (more == 0 || more == 6)
            return false;
        number = p[at] & (0x3F >> more);
    }
    for (++at; more > 0; --more, ++at) {
        if (at >= n || (p[at] & 0xC0) != 0x80)
            return false;
        number = number << 6 | (p[at] & 0x3F);
    }
    const int sizeCode = p[2] >> 4, rateCode = p[2] & 0x0F;
    // Codes 6 and 7 give the size in the bytes that follow.
    uint64_t samples = sizeCode == 1   ? 192
                       : sizeCode <= 5 ? 576u << (sizeCode - 2)
                       : sizeCode >= 8 ? 256u << (sizeCode - 8)
                                       : 0;
    if (sizeCode == 6 || sizeCode == 7) {
        const size_t bytes = sizeCode == 6 ? 1 : 2;
        if (at + bytes > n)
            return false;
        samples = (bytes == 1 ? p[at] : (uint64_t(p[at]) << 8 | p[at + 1])) + 1;
        at += bytes;
    }
    at += rateCode == 12 ? 1 : rateCode == 13 || rateCode == 14 ? 2 : 0;
    if (at >= n)
        return false;
    unsigned char crc = 0;
    for (size_t i = 0; i < at; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<unsigned char>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    if (crc != p[at])
        return false;
    const bool variable = p[1] & 1;
    frame->first = variable ? number : number * blockSize;
    frame->samples = samples;
    return true;
}

// Whether the frame from p to end is whole: it ends in the CRC-16 of all
// its bytes before it.
bool flacFrameWhole(const unsigned char* p, const unsigned char* end)
{
    if (end - p < 2)
        return false;
    unsigned crc = 0;
    for (const unsigned char* q = p; q < end - 2; ++q) {
        crc ^= unsigned(*q) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1) & 0xFFFF;
    }
    return crc == (unsigned(end[-2]) << 8 | end[-1]);
}

// The samples the stream's whole frames hold, to the end of its last whole
// frame: the last two frame headers in its tail, one right after the other,
// so that bytes of a frame that happen to look like a header count for
// nothing. The last frame runs to the file's end, or to an ID3v1 tag after
// it, and is whole where it ends in the CRC-16 of its bytes. total where the
// tail shows no two frames.
uint64_t flacSamplesHeld(const FfxHeaderLength::Reader& read, uint64_t framesAt, uint64_t fileSize,
                         uint32_t blockSize, uint64_t total)
{
    const uint64_t kTail = 256 * 1024;
    const uint64_t from = std::max(framesAt, fileSize > kTail ? fileSize - kTail : 0);
    const Bytes b = readAt(read, from, size_t(fileSize - from));
    FlacFrame last, before;
    uint64_t lastAt = 0;
    int found = 0;
    for (uint64_t at = b.data.size(); at-- > 0 && found < 2;) {
        FlacFrame f;
        if (b.data[at] != 0xFF ||
            !flacFrameAt(&b.data[at], std::min<size_t>(kFlacFrameHeader, b.data.size() - at), blockSize, &f))
            continue;
        if (found == 1 && f.first + f.samples != last.first)
            continue;
        if (found == 0)
            lastAt = at;
        (found == 0 ? last : before) = f;
        ++found;
    }
    if (found < 2)
        return total;
    const unsigned char* frame = &b.data[lastAt];
    const unsigned char* end = b.data.data() + b.data.size();
    const bool tagged = end - frame > 128 && b.is(b.data.size() - 128, "TAG");
    const bool whole = flacFrameWhole(frame, end) || (tagged && flacFrameWhole(frame, end - 128));
    return whole ? last.first + last.samples : last.first;
}

FfxHeaderLength flac(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t fileSize)
{
    const Bytes b = readAt(read, at, 4 + 4 + 34);
    if (!b.is(0, "fLaC") || !b.has(0, 42) || (b.data[4] & 0x7F) != 0)
        return FfxHeaderLength();
    const uint64_t s = 8;
    const uint32_t rate = uint32_t(b.data[s + 10]) << 12 | b.data[s + 11] << 4 | b.data[s + 12] >> 4;
    const uint64_t samples = uint64_t(b.data[s + 13] & 0x0F) << 32 | b.be32(s + 14);
    FfxHeaderLength h = rate > 0 ? stated(double(samples) / rate, 'a') : FfxHeaderLength();
    // Its frames follow the last of its metadata blocks (padding among them).
    bool last = false;
    at += 4;
    for (int n = 0; n < 1024 && !last && at < fileSize; ++n) {
        const Bytes block = readAt(read, at, 4);
        if (!block.has(0, 4))
            break;
        last = block.data[0] & 0x80;
        at += 4 + block.be24(1);
    }
    h.endsInHeaders = samples > 0 && (!last || at + kFlacFrameHeader > fileSize);
    const uint32_t blockSize = b.be16(s); // the smallest, which a fixed-size stream keeps
    if (h.seconds > 0 && !h.endsInHeaders) {
        const uint64_t held = flacSamplesHeld(read, at, fileSize, blockSize, samples);
        h.cut = held < samples;
        h.heldSeconds = h.cut ? double(held) / rate : 0;
    }
    return h;
}

bool zeros(const FfxHeaderLength::Reader& read, uint64_t from, uint64_t to)
{
    // An empty range: a caller's end may lie before its start.
    if (to <= from)
        return true;
    const Bytes b = readAt(read, from, size_t(to - from));
    return b.data.size() == to - from &&
           std::none_of(b.data.begin(), b.data.end(), [](unsigned char c) { return c; });
}

// MPEG audio's sample rates by version (MPEG-2.5, none, MPEG-2, MPEG-1) and
// rate index.
const int kRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// An MPEG audio frame's header: its kind, its sound and its length.
struct MpegAudioFrame
{
    int version = 0; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    int layer = 0;   // 1: III, 2: II, 3: I
    int rate = 0;
    int samples = 0; // a frame's, of each channel
    bool mono = false;
    uint64_t length = 0; // in bytes, the header's own among them
};

// The header in the four bytes at h; false where they hold none.
bool mpegAudioFrame(const unsigned char* h, MpegAudioFrame* f)
{
    static const int kKbits[2][3][15] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0)
        return false;
    const int version = (h[1] >> 3) & 3, layer = (h[1] >> 1) & 3, rateIndex = (h[2] >> 2) & 3;
    const int bitrate = h[2] >> 4;
    if (version == 1 || layer == 0 || rateIndex == 3 || bitrate == 0 || bitrate == 15)
        return false;
    f->version = version;
    f->layer = layer;
    f->rate = kRates[version][rateIndex];
    f->samples = layer == 3 ? 384 : layer == 2 || version == 3 ? 1152 : 576;
    f->mono = (h[3] >> 6) == 3;
    const uint64_t bits = uint64_t(kKbits[version == 3 ? 0 : 1][3 - layer][bitrate]) * 1000;
    const uint64_t padding = (h[2] >> 1) & 1;
    f->length = layer == 3 ? (12 * bits / f->rate + padding) * 4
                           : (layer == 1 && version != 3 ? 72 : 144) * bits / f->rate + padding;
    return true;
}

// A walk over an MPEG audio stream's frames of the kind of `first` (a
// frame's header), from `at` on to `end`: how many lie whole before `end`,
// and where the walk stopped, at or past `end` or where no frame of that
// kind starts (a frame of another kind is no frame of the stream).
struct MpegAudioRun
{
    uint64_t whole = 0;
    uint64_t stop = 0;
};

MpegAudioRun mpegAudioFrames(const FfxHeaderLength::Reader& read, const unsigned char* first, uint64_t at,
                             uint64_t end)
{
    MpegAudioRun run;
    for (int n = 0; n < (1 << 24) && at < end; ++n) {
        const Bytes h = readAt(read, at, 4);
        MpegAudioFrame frame;
        if (!h.has(0, 4) || (h.data[1] & 0x1E) != (first[1] & 0x1E) ||
            (h.data[2] & 0x0C) != (first[2] & 0x0C) || !mpegAudioFrame(h.data.data(), &frame))
            break;
        run.whole += at + frame.length <= end ? 1 : 0;
        at += frame.length;
    }
    run.stop = at;
    return run;
}

// Whether the frames from `at` on stop before `end` where zeros begin: a
// frame's header never is zeros, so there the stream's data is missing.
bool framesStopInZeros(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t end)
{
    const Bytes first = readAt(read, at, 4);
    // A stream whose last bytes are not zeros has them; no frame is walked.
    if (!first.has(0, 4) || end < at + 4 || !zeros(read, end - 4, end))
        return false;
    const uint64_t stop = mpegAudioFrames(read, first.data.data(), at, end).stop;
    // The cut may fall inside the header.
    return stop < end && zeros(read, stop + 4, std::min(end, stop + 68));
}

// The first MPEG audio frame and its Xing, Info or VBRI header.
FfxHeaderLength mp3(const FfxHeaderLength::Reader& read, uint64_t start, uint64_t fileSize)
{
    const Bytes b = readAt(read, start, 4096 + 64);
    for (uint64_t at = 0; b.has(at, 4) && at < 4096; ++at) {
        MpegAudioFrame frame;
        if (!mpegAudioFrame(&b.data[at], &frame))
            continue;
        const int rate = frame.rate, perFrame = frame.samples;
        const uint64_t xing = at + 4 + (frame.version == 3 ? (frame.mono ? 17 : 32) : (frame.mono ? 9 : 17));
        double frames = 0, bytes = 0;
        if ((b.is(xing, "Xing") || b.is(xing, "Info")) && b.has(xing, 16)) {
            const uint32_t flags = b.be32(xing + 4);
            uint64_t field = xing + 8;
            if (flags & 1) {
                frames = b.be32(field);
                field += 4;
            }
            if ((flags & 2) && b.has(field, 4))
                bytes = b.be32(field);
        } else if (b.is(at + 36, "VBRI") && b.has(at + 36, 18)) {
            bytes = b.be32(at + 36 + 10);
            frames = b.be32(at + 36 + 14);
        }
        // Its stream size says whether the file holds all of it: the stream
        // ends there, before any tags. A download into a file made at its
        // full size that stopped holds zeros where frames should start,
        // however few zeros follow the stream.
        const uint64_t end = start + at + uint64_t(bytes);
        if (frames <= 0)
            return FfxHeaderLength();
        if (bytes > 0 && end <= fileSize && !framesStopInZeros(read, start + at, end)) {
            // Whole: as long as its frames, where a reader would guess.
            FfxHeaderLength h;
            h.dataSeconds = frames * perFrame / rate;
            return h;
        }
        if (bytes <= 0)
            return stated(frames * perFrame / rate, 'a');
        // Its count leaves out the frame that holds it and takes the
        // encoder's delay and padding for sound; so does that of the whole
        // frames held.
        const uint64_t held =
            mpegAudioFrames(read, &b.data[at], start + at + frame.length, std::min(end, fileSize)).whole;
        return statedCut(frames * perFrame / rate, 'a', double(held) * perFrame / rate);
    }
    return FfxHeaderLength();
}

// AMF0 values of the onMetaData tag; skip returns the offset after a value,
// or 0 when it runs out of the tag.
uint64_t skipAmf(const Bytes& b, uint64_t at, uint64_t end, int depth);

uint64_t skipEntries(const Bytes& b, uint64_t at, uint64_t end, int depth)
{
    while (at + 3 <= end && b.has(at, 3)) {
        if (b.be16(at) == 0 && b.data[at + 2] == 9)
            return at + 3;
        at = skipAmf(b, at + 2 + b.be16(at), end, depth + 1);
        if (at == 0)
            return 0;
    }
    return 0;
}

uint64_t skipAmf(const Bytes& b, uint64_t at, uint64_t end, int depth)
{
    if (depth > 16 || at >= end || !b.has(at, 1))
        return 0;
    const unsigned char type = b.data[at++];
    uint64_t next = 0;
    switch (type) {
    case 0: // number
        next = at + 8;
        break;
    case 1: // boolean
        next = at + 1;
        break;
    case 2: // string
        next = b.has(at, 2) ? at + 2 + b.be16(at) : 0;
        break;
    case 3: // object
        return skipEntries(b, at, end, depth);
    case 5: // null
    case 6: // undefined
        next = at;
        break;
    case 7: // reference
        next = at + 2;
        break;
    case 8: // ECMA array: a count, then entries as in an object
        return skipEntries(b, at + 4, end, depth);
    case 10: { // strict array
        if (!b.has(at, 4))
            return 0;
        const uint32_t count = b.be32(at);
        at += 4;
        for (uint32_t i = 0; i < count; ++i) {
            at = skipAmf(b, at, end, depth + 1);
            if (at == 0)
                return 0;
        }
        return at;
    }
    case 11: // date
        next = at + 10;
        break;
    case 12: // long string
        next = b.has(at, 4) ? at + 4 + b.be32(at) : 0;
        break;
    default:
        return 0;
    }
    return next != 0 && next <= end ? next : 0;
}

double amfNumber(const Bytes& b, uint64_t at)
{
    uint64_t bits = uint64_t(b.be32(at)) << 32 | b.be32(at + 4);
    double value;
    memcpy(&value, &bits, sizeof value);
    return value == value ? value : 0;
}

// Where an FLV file's media stops, from its first tag at `at` on: the latest
// time a whole sound or picture tag's frame is shown, plus a frame's length
// (the least step between two frames of its stream, which pictures shown out
// of their order keep), from the earliest time any frame is shown.
double flvHeldSeconds(const FfxHeaderLength::Reader& read, uint64_t at, uint64_t fileSize)
{
    struct Stream
    {
        double last = -1, latest = -1, step = 0;
    } streams[2];
    double earliest = -1;
    for (int n = 0; n < (1 << 24) && at + 11 <= fileSize; ++n) {
        const Bytes h = readAt(read, at, 16);
        if (!h.has(0, 11))
            break;
        const unsigned type = h.data[0] & 0x1F;
        const uint64_t size = h.be24(1);
        if ((type != 8 && type != 9 && type != 18) || at + 11 + size > fileSize)
            break;
        double shown = double(uint32_t(h.data[7]) << 24 | h.be24(4)) / 1000;
        bool frame = type != 18 && h.has(11, 2) && size >= 2;
        if (frame && type == 9) {
            // Frame type 5 is a command, no picture; an AVC picture is
            // shown its composition offset after it is decoded.
            const unsigned codec = h.data[11] & 0x0F;
            frame = h.data[11] >> 4 != 5 && (codec != 7 || (h.has(12, 4) && h.data[12] == 1));
            if (frame && codec == 7)
                shown += double(int32_t(uint32_t(h.be24(13)) << 8) >> 8) / 1000;
        } else if (frame) {
            // An AAC sequence header holds no sound.
            frame = h.data[11] >> 4 != 10 || h.data[12] == 1;
        }
        if (frame) {
            Stream& s = streams[type == 9 ? 1 : 0];
            if (s.last >= 0 && shown > s.last)
                s.step = s.step > 0 ? std::min(s.step, shown - s.last) : shown - s.last;
            s.last = shown;
            s.latest = std::max(s.latest, shown);
            earliest = earliest < 0 ? shown : std::min(earliest, shown);
        }
        at += 11 + size + 4;
    }
    double stop = 0;
    for (const Stream& s : streams) {
        if (s.latest >= 0)
            stop = std::max(stop, s.latest + s.step - earliest);
    }
    return stop;
}

FfxHeaderLength flv(const FfxHeaderLength::Reader& read, const Bytes& b, uint64_t fileSize)
{
    if (!b.has(0, 9))
        return FfxHeaderLength();
    const uint64_t tag = uint64_t(b.be32(5)) + 4;
    if (!b.has(tag, 11) || b.data[tag] != 18)
        return FfxHeaderLength();
    const uint64_t end = tag + 11 + b.be24(tag + 1);
    uint64_t at = tag + 11;
    if (!b.has(at, 13) || b.data[at] != 2 || b.be16(at + 1) != 10 || !b.is(at + 3, "onMetaData"))
        return FfxHeaderLength();
    at += 13;
    if (!b.has(at, 1) || (b.data[at] != 8 && b.data[at] != 3))
        return FfxHeaderLength();
    at += b.data[at] == 8 ? 5 : 1;
    double duration = 0, size = 0;
    while (at + 3 <= end && b.has(at, 3) && !(b.be16(at) == 0 && b.data[at + 2] == 9)) {
        const uint16_t keyLength = b.be16(at);
        const uint64_t value = at + 2 + keyLength;
        if (!b.has(value, 9))
            break;
        const std::string key(reinterpret_cast<const char*>(&b.data[at + 2]), keyLength);
        if (b.data[value] == 0 && key == "duration")
            duration = amfNumber(b, value + 1);
        else if (b.data[value] == 0 && key == "filesize")
            size = amfNumber(b, value + 1);
        at = skipAmf(b, value, end, 0);
        if (at == 0)
            break;
    }
    if (size > 0 && size <= double(fileSize))
        return FfxHeaderLength();
    return size > 0 ? statedCut(duration, 0, flvHeldSeconds(read, tag, fileSize)) : stated(duration, 0);
}

} // namespace

FfxHeaderLength FfxHeaderLength::Parse(const Reader& read, uint64_t fileSize, const FfxWalk& walk)
{
    const Bytes head = readAt(read, 0, kHead);
    if (head.is(0, "RIFF") && head.is(8, "WAVE"))
        return wav(walk.chunks, fileSize);
    if (head.is(0, "RIFF") && head.is(8, "AVI "))
        return avi(read, walk.chunks, fileSize);
    if (head.is(0, "FORM") && (head.is(8, "AIFF") || head.is(8, "AIFC")))
        return aiff(walk.chunks, fileSize);
    if (head.is(0, "FLV\x01"))
        return flv(read, head, fileSize);
    if (head.is(0, "\x1A\x45\xDF\xA3")) {
        FfxHeaderLength h;
        h.dataSeconds = walk.elements.Seconds(read, fileSize);
        return h;
    }
    const uint64_t start = afterId3(read);
    const Bytes first = readAt(read, start, 4);
    if (first.is(0, "fLaC"))
        return flac(read, start, fileSize);
    return mp3(read, start, fileSize);
}

namespace {

// What an element holds, for where a tail of zeros may lie.
enum class Holds
{
    Data,     // the media: zeros in it are a cut
    Padding,  // space kept free
    Elements, // elements, each where the structure says
    Tags,     // tags, whose writers pad them with zeros
    TagBytes, // a tag in a format of its own (ID3), padded with zeros at its end
    Other     // anything else, complete once its bytes are there
};

struct Element
{
    uint64_t body = 0, end = 0; // end may lie past its parent's or the file's end
    Holds holds = Holds::Other;
    bool closes = false; // once complete, the structure ends after it
    bool opens = false;  // more may follow that nothing before announces
};

// The element the walk of the file read at `at`, which it read within the
// same parent as the walk for the zeros does; false where none starts
// (zeros, or bytes of something else).
using HeaderAt = std::function<bool(uint64_t at, Element*)>;

const int kMaxElements = 1 << 20;

bool mp4Box(const FfxBoxTree& boxes, uint64_t at, Element* e)
{
    const FfxBoxTree::Node* node = boxes.At(at);
    if (!node)
        return false;
    const FfxBox& box = node->item;
    // Zeros where a box's type should be are no box: they may be the cut.
    if (std::all_of(box.type, box.type + 4, [](char c) { return c == 0; }))
        return false;
    e->body = box.body;
    e->end = box.end;
    if (box.Is("mdat")) {
        e->holds = Holds::Data;
    } else if (box.Is("free") || box.Is("skip") || box.Is("wide")) {
        e->holds = Holds::Padding;
    } else if (box.Is("udta") || box.Is("ilst") || box.Is("meta")) {
        e->holds = Holds::Tags;
    } else if (box.HoldsBoxes()) {
        e->holds = Holds::Elements;
        e->closes = box.Is("moov");
        e->opens = box.Is("moof");
    }
    return true;
}

bool riffChunk(const FfxRiffChunks& chunks, uint64_t at, Element* e)
{
    const FfxRiffChunks::Node* node = chunks.At(at);
    if (!node)
        return false;
    const FfxRiffChunk& c = node->item;
    e->body = c.body;
    e->end = c.end;
    if (c.Is("RIFF") || c.Is("FORM")) {
        e->holds = Holds::Elements;
        e->closes = true;
    } else if (c.Is("LIST")) {
        e->holds = c.IsA("movi") || c.IsA("rec ") ? Holds::Data
                   : c.IsA("INFO")                ? Holds::Tags
                                                  : Holds::Elements;
    } else if (c.Is("data") || c.Is("SSND")) {
        e->holds = Holds::Data;
    } else if (c.Is("JUNK") || c.Is("junk") || c.Is("PAD ") || c.Is("FLLR")) {
        e->holds = Holds::Padding;
    } else if (c.Is("id3 ") || c.Is("ID3 ")) {
        e->holds = Holds::TagBytes;
    }
    return true;
}

bool ebmlElement(const FfxMatroskaData& elements, uint64_t at, Element* e)
{
    const FfxMatroskaData::Node* node = elements.At(at);
    if (!node)
        return false;
    const FfxMatroskaElement& m = node->item;
    e->body = m.body;
    e->end = m.end;
    if (m.id == 0x18538067) { // Segment
        e->holds = Holds::Elements;
        e->closes = !m.unknownSize;
    } else if (m.id == 0x1F43B675) { // Cluster
        e->holds = Holds::Data;
    } else if (m.id == 0xEC) { // Void
        e->holds = Holds::Padding;
    }
    return true;
}

// Whether zeros from tail to the end of [from, to) lie where the structure
// wants data: in a data element, in an element that runs past its parent,
// or where an element should start in one that is not complete yet.
bool wantsData(const FfxHeaderLength::Reader& read, const HeaderAt& header, uint64_t from, uint64_t to,
               uint64_t tail, int depth, Holds parent, bool* closed, bool* open)
{
    for (int n = 0; n < kMaxElements && from < to; ++n) {
        Element e;
        if (!header(from, &e)) {
            // Bytes of something else tell nothing; zeros among tags pad
            // them, and after a whole structure nothing more is due.
            const Bytes b = readAt(read, from, 16);
            if (b.data.empty() ||
                std::any_of(b.data.begin(), b.data.end(), [](unsigned char c) { return c; }))
                return true;
            return depth == 0 ? !*closed || *open : parent != Holds::Tags;
        }
        if (e.end > tail) {
            if (e.holds == Holds::Data || (e.end > to && e.holds != Holds::Elements &&
                                           e.holds != Holds::Padding && e.holds != Holds::TagBytes))
                return true;
            if ((e.holds == Holds::Elements || e.holds == Holds::Tags) &&
                (depth >= kFfxDeepestLevel || wantsData(read, header, e.body, std::min(e.end, to), tail,
                                                        depth + 1, e.holds, closed, open)))
                return true;
        }
        *open = *open || e.opens;
        *closed = *closed || (e.closes && e.end <= to);
        from = e.end;
    }
    return from < to;
}

} // namespace

bool FfxHeaderLength::EndsInZeros(const Reader& read, uint64_t fileSize, const FfxWalk& walk,
                                  bool* whateverTheMedia)
{
    if (whateverTheMedia)
        *whateverTheMedia = false;
    if (!walk.zeroTail)
        return false;
    const uint64_t tail = fileSize - kZeroTail;
    const Bytes head = readAt(read, 0, 96);
    // DV: 80-byte blocks, each naming its kind in bits that are never all
    // zeros, so zeros in place of blocks are a cut whatever the sound is.
    if (head.has(0, 96) && (head.data[0] & 0xF0) == 0x10 && head.data[1] == 0x07 && head.data[2] == 0 &&
        (head.data[80] & 0xF0) == 0x30 && (head.data[81] & 0x07) == 0x07) {
        if (whateverTheMedia)
            *whateverTheMedia = true;
        return true;
    }
    HeaderAt header;
    if (walk.boxes.mp4) {
        header = [&walk](uint64_t at, Element* e) { return mp4Box(walk.boxes, at, e); };
    } else if (head.is(0, "RIFF") || head.is(0, "FORM")) {
        header = [&walk](uint64_t at, Element* e) { return riffChunk(walk.chunks, at, e); };
    } else if (head.is(0, "\x1A\x45\xDF\xA3")) {
        header = [&walk](uint64_t at, Element* e) { return ebmlElement(walk.elements, at, e); };
    } else {
        // No structure to ask: the zeros are taken for a cut.
        return true;
    }
    bool closed = false, open = false;
    return wantsData(read, header, 0, fileSize, tail, 0, Holds::Elements, &closed, &open);
}

FfxHeaderLength::Reader FfxHeaderLength::ReaderOf(AVIOContext* pb)
{
    return [pb](uint64_t offset, unsigned char* buffer, size_t n) -> size_t {
        if (avio_seek(pb, int64_t(offset), SEEK_SET) < 0)
            return 0;
        size_t got = 0;
        while (got < n) {
            const int r = avio_read(pb, buffer + got, int(std::min<size_t>(n - got, 1 << 20)));
            if (r <= 0)
                break;
            got += size_t(r);
        }
        return got;
    };
}
