/*
 * Writes one encoded track to a temporary mov file that lives as long as its object. The order is
 * create, begin, write for each packet, then finish; only a begun and unfinished track accepts
 * packets. begin also keeps a copy of the stream's parameters and frame rate, which mkWriteMovie
 * reads when it merges the finished files.
 */
#include "MkTrackFile.h"

#include "MkErrors.h"
#include "MkTempFile.h"

#include <unistd.h>

int mkOpenMovOutput(const std::string& path, MkOutputPtr* out)
{
    AVFormatContext* ctx = nullptr;
    int rc = avformat_alloc_output_context2(&ctx, nullptr, "mov", nullptr);
    if (rc < 0 || !ctx)
        return mkErrorFromAv(rc, MK_ERR_MEMORY);
    MkOutputPtr owned(ctx);
    // "file:" so that no other protocol is ever read into the path.
    rc = avio_open(&ctx->pb, ("file:" + path).c_str(), AVIO_FLAG_WRITE);
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_IO);
    *out = std::move(owned);
    return MK_NO_ERR;
}

std::unique_ptr<MkTrackFile> MkTrackFile::create(const std::string& target, const char* tag, int* error)
{
    std::string path;
    *error = mkCreateFileBeside(target, tag, ".mov", &path);
    if (*error != MK_NO_ERR)
        return nullptr;
    return std::unique_ptr<MkTrackFile>(new MkTrackFile(path));
}

MkTrackFile::~MkTrackFile()
{
    // The output is closed before its file is removed. Without finish no trailer has been written,
    // which does not matter as the file goes.
    m_out.reset();
    ::unlink(m_path.c_str());
}

int MkTrackFile::begin(const AVCodecContext* encoder, AVRational timeBase, AVRational frameRate)
{
    if (begun())
        return MK_ERR_STATE;
    // Built in a local owner and moved to m_out at the very end, so a failed begin closes the file
    // and leaves begun() false.
    MkOutputPtr out;
    int rc = mkOpenMovOutput(m_path, &out);
    if (rc != MK_NO_ERR)
        return rc;
    AVStream* st = avformat_new_stream(out.get(), nullptr);
    m_params.reset(avcodec_parameters_alloc());
    if (!st || !m_params)
        return MK_ERR_MEMORY;
    int av = avcodec_parameters_from_context(st->codecpar, encoder);
    if (av < 0)
        return mkErrorFromAv(av, MK_ERR_MEMORY);
    st->time_base = timeBase;
    st->avg_frame_rate = frameRate;
    m_frameRate = frameRate;
    // The muxer may replace the stream's time base here, so m_timeBase keeps the caller's and
    // write converts from it.
    av = avformat_write_header(out.get(), nullptr);
    if (av < 0)
        return mkErrorFromAv(av, MK_ERR_CODEC);
    // The muxer's choices (the codec tag) travel on to the saved movie.
    av = avcodec_parameters_copy(m_params.get(), st->codecpar);
    if (av < 0)
        return mkErrorFromAv(av, MK_ERR_MEMORY);
    m_timeBase = timeBase;
    m_out = std::move(out);
    return MK_NO_ERR;
}

int MkTrackFile::write(AVPacket* packet)
{
    if (!m_out)
        return MK_ERR_STATE;
    packet->stream_index = 0;
    av_packet_rescale_ts(packet, m_timeBase, m_out->streams[0]->time_base);
    // The muxer takes over the packet's data and leaves the packet blank, so the unreference in
    // mkDrainPackets afterwards does no harm.
    const int rc = av_interleaved_write_frame(m_out.get(), packet);
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_IO);
    ++m_packets;
    return MK_NO_ERR;
}

int MkTrackFile::finish()
{
    if (!m_out)
        return MK_NO_ERR;
    // The trailer holds the index of the samples and must come before the close. If it fails, the
    // reset below still closes the file.
    int rc = av_write_trailer(m_out.get());
    if (rc >= 0)
        rc = avio_closep(&m_out->pb);
    m_out.reset();
    // Set even on failure: begun() stays true, so the track cannot be begun again over its file.
    m_finished = true;
    return rc < 0 ? mkErrorFromAv(rc, MK_ERR_IO) : MK_NO_ERR;
}
