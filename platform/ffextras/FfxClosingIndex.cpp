#include "FfxClosingIndex.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>

namespace {

const char kNutId[] = "nut/multimedia container"; // with its NUL
const uint64_t kNutIndex = 0x4E58DD672F23E64EULL;

uint64_t be64(const unsigned char* p)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

bool endsInIndex(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    // The index pointer and the index's checksum end the file; the pointer
    // counts back from the file's end to the index's start code.
    unsigned char tail[12];
    if (fileSize < sizeof kNutId + sizeof tail ||
        read(fileSize - sizeof tail, tail, sizeof tail) != sizeof tail)
        return false;
    const uint64_t back = be64(tail);
    unsigned char code[8];
    return back >= sizeof tail + sizeof code && back <= fileSize - sizeof kNutId &&
           read(fileSize - back, code, sizeof code) == sizeof code && be64(code) == kNutIndex;
}

// The file's bytes as libavformat reads them, and past its end bytes that
// start no packet ('N' starts only the start codes), so that a packet whose
// header states more than the file holds runs past its end.
const uint64_t kPastEnd = 1 << 20;

struct ReaderSource
{
    const FfxHeaderLength::Reader& read;
    uint64_t size;
    uint64_t at = 0;
};

int readBytes(void* opaque, uint8_t* buffer, int n)
{
    ReaderSource* s = static_cast<ReaderSource*>(opaque);
    if (n <= 0 || s->at >= s->size + kPastEnd)
        return AVERROR_EOF;
    size_t got = s->at < s->size ? s->read(s->at, buffer, std::min<uint64_t>(size_t(n), s->size - s->at)) : 0;
    if (s->at + got >= s->size) {
        const size_t past = size_t(std::min<uint64_t>(size_t(n) - got, s->size + kPastEnd - (s->at + got)));
        memset(buffer + got, 'N', past);
        got += past;
    }
    s->at += got;
    return got > 0 ? int(got) : AVERROR_EOF;
}

int64_t seekBytes(void* opaque, int64_t offset, int whence)
{
    ReaderSource* s = static_cast<ReaderSource*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
        return int64_t(s->size);
    case SEEK_SET:
        break;
    case SEEK_CUR:
        offset += int64_t(s->at);
        break;
    case SEEK_END:
        offset += int64_t(s->size);
        break;
    default:
        return AVERROR(EINVAL);
    }
    if (offset < 0)
        return AVERROR(EINVAL);
    s->at = uint64_t(offset);
    return offset;
}

// Read from near its end on, as its own reader reads it: the last packet
// ends exactly at the file's end. A file cut inside a packet has one that
// runs past it; one cut inside a packet's header has none that reaches it.
bool endsInWholePacket(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    const int kBuffer = 64 * 1024;
    ReaderSource source{read, fileSize};
    unsigned char* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
    AVIOContext* pb =
        buffer ? avio_alloc_context(buffer, kBuffer, 0, &source, readBytes, nullptr, seekBytes) : nullptr;
    if (!pb) {
        av_free(buffer);
        return false;
    }
    AVFormatContext* fmt = avformat_alloc_context();
    bool whole = false;
    if (fmt) {
        fmt->pb = pb;
        fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    if (fmt && avformat_open_input(&fmt, nullptr, av_find_input_format("nut"), nullptr) >= 0) {
        // The syncpoint at or before the last time; a file whose times the
        // reader cannot find is read from its start.
        if (fmt->duration > 0) {
            const int64_t last = fmt->duration + (fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0);
            avformat_seek_file(fmt, -1, INT64_MIN, last, last, 0);
        }
        AVPacket* pkt = av_packet_alloc();
        int64_t end = -1;
        while (pkt && av_read_frame(fmt, pkt) >= 0) {
            end = avio_tell(fmt->pb);
            av_packet_unref(pkt);
        }
        av_packet_free(&pkt);
        whole = end == int64_t(fileSize);
        avformat_close_input(&fmt);
    } else {
        avformat_free_context(fmt);
    }
    av_freep(&pb->buffer);
    avio_context_free(&pb);
    return whole;
}

} // namespace

bool FfxClosingIndex::Lost(const FfxHeaderLength::Reader& read, uint64_t fileSize)
{
    unsigned char id[sizeof kNutId];
    if (read(0, id, sizeof id) != sizeof id || memcmp(id, kNutId, sizeof id) != 0)
        return false;
    return !endsInIndex(read, fileSize) && !endsInWholePacket(read, fileSize);
}
