/*
 * Joins finished one-track mov files into one movie by copying their packets, with no decoding or
 * encoding. Each input keeps one packet read ahead; the main loop writes the packet with the
 * earliest decode time and refills that input, until every input has reached its end. Each early
 * return leaves the cleanup to the owners of the output, the inputs and the packets.
 */
#include "MkMovieFile.h"

#include "MkErrors.h"
#include "MkTrackFile.h"

#include <cstdio>
#include <cstring>

namespace {

// One input of the merge. While done is false, pending holds the next packet not yet written; once
// done is true it holds nothing to compare.
struct Source
{
    MkInputPtr in;
    PacketPtr pending;
    bool done = false;
};

// Stores v big-endian, as QuickTime atoms need: 600 is 0x258 and becomes 00 00 02 58.
void put32(unsigned char* p, unsigned v)
{
    p[0] = v >> 24;
    p[1] = v >> 16;
    p[2] = v >> 8;
    p[3] = v;
}

// The mov muxer will not write a movie without streams; QuickTime's empty
// movie is a file type and a movie header of no duration.
int writeEmptyMovie(const std::string& path)
{
    // 20 bytes of file type, then 116 of moov: its own 8-byte header and a 108-byte mvhd. Zero
    // filling supplies the fields not set below, among them the duration.
    unsigned char movie[20 + 116] = {};
    unsigned char* p = movie;
    put32(p, 20);
    memcpy(p + 4, "ftypqt  ", 8);
    put32(p + 12, 0x200);
    memcpy(p + 16, "qt  ", 4);
    p += 20;
    put32(p, 116);
    memcpy(p + 4, "moov", 4);
    p += 8;
    put32(p, 108);
    memcpy(p + 4, "mvhd", 4);
    put32(p + 20, 600);     // time scale
    put32(p + 28, 0x10000); // rate 1.0
    p[32] = 1;              // volume 1.0
    put32(p + 44, 0x10000); // the identity matrix
    put32(p + 60, 0x10000);
    put32(p + 76, 0x40000000);
    put32(p + 104, 1); // next track id
    FILE* f = fopen(path.c_str(), "wbe");
    if (!f)
        return MK_ERR_IO;
    const bool written = fwrite(movie, sizeof movie, 1, f) == 1;
    return fclose(f) == 0 && written ? MK_NO_ERR : MK_ERR_IO;
}

// Replaces the pending packet. The end of the file is no error here: it sets done and returns
// MK_NO_ERR.
int readNext(Source* s)
{
    av_packet_unref(s->pending.get());
    const int rc = av_read_frame(s->in.get(), s->pending.get());
    if (rc == AVERROR_EOF) {
        s->done = true;
        return MK_NO_ERR;
    }
    return rc < 0 ? mkErrorFromAv(rc, MK_ERR_IO) : MK_NO_ERR;
}

} // namespace

int mkWriteMovie(const std::string& path, const std::vector<const MkTrackFile*>& tracks)
{
    if (tracks.empty())
        return writeEmptyMovie(path);

    MkOutputPtr out;
    int rc = mkOpenMovOutput(path, &out);
    if (rc != MK_NO_ERR)
        return rc;
    std::vector<Source> sources(tracks.size());
    for (size_t i = 0; i < tracks.size(); ++i) {
        AVFormatContext* in = nullptr;
        int av = avformat_open_input(&in, ("file:" + tracks[i]->path()).c_str(), av_find_input_format("mov"),
                                     nullptr);
        if (av < 0)
            return mkErrorFromAv(av, MK_ERR_IO);
        sources[i].in.reset(in);
        sources[i].pending.reset(av_packet_alloc());
        AVStream* st = avformat_new_stream(out.get(), nullptr);
        if (!sources[i].pending || !st || in->nb_streams != 1)
            return sources[i].pending && st ? MK_ERR_IO : MK_ERR_MEMORY;
        // The parameters come from the track object, since those carry the codec tag chosen when
        // its file was begun.
        av = avcodec_parameters_copy(st->codecpar, tracks[i]->params());
        if (av < 0)
            return mkErrorFromAv(av, MK_ERR_MEMORY);
        // This is only a request: writing the header may choose another time base, so packets are
        // rescaled below to whatever the output stream then has.
        st->time_base = in->streams[0]->time_base;
        st->avg_frame_rate = tracks[i]->frameRate();
        if ((rc = readNext(&sources[i])) != MK_NO_ERR)
            return rc;
    }
    int av = avformat_write_header(out.get(), nullptr);
    if (av < 0)
        return mkErrorFromAv(av, MK_ERR_IO);

    for (;;) {
        Source* next = nullptr;
        size_t index = 0;
        for (size_t i = 0; i < sources.size(); ++i) {
            Source& s = sources[i];
            if (s.done)
                continue;
            // Streams count in different units, so the comparison takes both time bases: 1001 at
            // 1/30000 is later than 1600 at 1/48000. On a tie the lower track index goes first.
            if (!next || av_compare_ts(s.pending->dts, s.in->streams[0]->time_base, next->pending->dts,
                                       next->in->streams[0]->time_base) < 0) {
                next = &s;
                index = i;
            }
        }
        if (!next)
            break;
        AVPacket* pkt = next->pending.get();
        pkt->stream_index = int(index);
        av_packet_rescale_ts(pkt, next->in->streams[0]->time_base, out->streams[index]->time_base);
        // The byte position was that of the track file and means nothing in the new one.
        pkt->pos = -1;
        // The packets are already in order, so the muxer's own interleaving queue is not needed.
        // The packet stays ours, and readNext releases it.
        av = av_write_frame(out.get(), pkt);
        if (av < 0)
            return mkErrorFromAv(av, MK_ERR_IO);
        if ((rc = readNext(next)) != MK_NO_ERR)
            return rc;
    }
    av = av_write_trailer(out.get());
    // Closed here and not left to the owner, which would drop an error from the last buffered
    // write. avio_closep nulls pb, so the owner does not close it again.
    if (av >= 0)
        av = avio_closep(&out->pb);
    return av < 0 ? mkErrorFromAv(av, MK_ERR_IO) : MK_NO_ERR;
}
