/*
 * Turns raw interleaved sound into encoded packets. convert brings the input to a native sample
 * format, resamples it into a FIFO, and encodes as many full frames as the FIFO holds; the rest
 * waits for the next call. flush empties the resampler, the FIFO and the encoder in that order, as
 * each feeds the next. open must succeed first, and nothing can be converted after flush.
 */
#include "MkSoundEncoder.h"

#include "MkErrors.h"

#include <climits>
#include <new>

namespace {

// Sound of encoders that take any number of samples goes in blocks of this size.
const int kPcmFrameSize = 4096;

} // namespace

int MkSoundEncoder::open(const MkSoundFormat& in, const MkSoundFormat& out)
{
    // m_ctx is set as the last step of open, so it is non-null only after a complete open, and the
    // other methods test it for that.
    if (m_ctx)
        return MK_ERR_STATE;
    if (in.channels < 1 || out.channels < 1 || in.sampleRate < 1 || out.sampleRate < 1)
        return MK_ERR_PARAM;
    if (!MkPcmLayout::forType(in.type, in.bits, &m_in))
        return MK_ERR_FORMAT;
    const char* name = mkSoundEncoderName(out.type, out.bits);
    if (!name)
        return MK_ERR_FORMAT;
    const AVCodec* enc = avcodec_find_encoder_by_name(name);
    if (!enc)
        return MK_ERR_NO_CODEC;
    CodecPtr ctx(avcodec_alloc_context3(enc));
    m_frame.reset(av_frame_alloc());
    m_converted.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!ctx || !m_frame || !m_converted || !m_packet)
        return MK_ERR_MEMORY;
    // The encoder's first listed sample format is taken, or 16-bit when it lists none; the
    // resampler converts to whichever it is.
    ctx->sample_fmt = enc->sample_fmts ? enc->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    ctx->sample_rate = out.sampleRate;
    av_channel_layout_default(&ctx->ch_layout, out.channels);
    // One tick is one output sample, which is what m_next counts.
    ctx->time_base = {1, out.sampleRate};
    ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int rc = avcodec_open2(ctx.get(), enc, nullptr);
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_CODEC);

    AVChannelLayout inLayout;
    av_channel_layout_default(&inLayout, in.channels);
    SwrContext* swr = nullptr;
    rc = swr_alloc_set_opts2(&swr, &ctx->ch_layout, ctx->sample_fmt, out.sampleRate, &inLayout,
                             m_in.nativeFormat, in.sampleRate, 0, nullptr);
    av_channel_layout_uninit(&inLayout);
    // Owned before the check, so that a context that fails to initialize is freed too.
    m_swr.reset(swr);
    if (rc < 0 || (rc = swr_init(swr)) < 0)
        return mkErrorFromAv(rc, MK_ERR_FORMAT);
    // PCM encoders report a frame size of 0, meaning any; AAC needs its own fixed size.
    m_frameSize = ctx->frame_size > 0 ? ctx->frame_size : kPcmFrameSize;
    m_fifo.reset(av_audio_fifo_alloc(ctx->sample_fmt, out.channels, m_frameSize));
    if (!m_fifo)
        return MK_ERR_MEMORY;
    m_inChannels = in.channels;
    m_ctx = std::move(ctx);
    return MK_NO_ERR;
}

int MkSoundEncoder::convert(const uint8_t* data, size_t frames, const MkPacketSink& sink)
{
    if (!m_ctx || m_flushed)
        return MK_ERR_STATE;
    if (!data)
        return MK_ERR_PARAM;
    // 8 is the size of the widest native sample, so the byte count of the buffer stays within
    // INT_MAX and frames fits an int. For stereo the limit is 268435455 / 2 = 134217727 frames.
    if (frames > size_t(INT_MAX / 8) / m_inChannels)
        return MK_ERR_TOO_LARGE;
    if (frames == 0)
        return MK_NO_ERR;
    const size_t samples = frames * m_inChannels;
    try {
        m_native.resize(samples * m_in.nativeBytes);
    } catch (const std::bad_alloc&) {
        return MK_ERR_MEMORY;
    }
    m_in.toNative(data, samples, m_native.data());
    const int rc = resample(m_native.data(), int(frames));
    return rc != MK_NO_ERR ? rc : encodeFifo(false, sink);
}

int MkSoundEncoder::flush(const MkPacketSink& sink)
{
    if (!m_ctx || m_flushed)
        return MK_NO_ERR;
    // Set before the work, so a flush that fails is not run again: a second call returns MK_NO_ERR
    // and does nothing.
    m_flushed = true;
    // Null input makes the resampler give up the samples it still holds back.
    int rc = resample(nullptr, 0);
    if (rc == MK_NO_ERR)
        rc = encodeFifo(true, sink);
    if (rc != MK_NO_ERR)
        return rc;
    // A null frame tells the encoder that no more input comes, so that it releases its delayed
    // packets.
    const int av = avcodec_send_frame(m_ctx.get(), nullptr);
    if (av < 0)
        return mkErrorFromAv(av, MK_ERR_CODEC);
    return mkDrainPackets(m_ctx.get(), m_packet.get(), sink);
}

int MkSoundEncoder::resample(const uint8_t* native, int frames)
{
    // An upper bound that includes samples kept from earlier calls; swr_convert returns the real
    // count.
    const int room = swr_get_out_samples(m_swr.get(), frames);
    if (room < 0)
        return MK_ERR_FORMAT;
    if (room == 0)
        return MK_NO_ERR;
    // nb_samples serves as the capacity of m_converted, not as a count of valid samples. The
    // buffer is replaced only when it is too small.
    if (room > m_converted->nb_samples) {
        av_frame_unref(m_converted.get());
        m_converted->format = m_ctx->sample_fmt;
        m_converted->nb_samples = room;
        if (av_channel_layout_copy(&m_converted->ch_layout, &m_ctx->ch_layout) < 0 ||
            av_frame_get_buffer(m_converted.get(), 0) < 0)
            return MK_ERR_MEMORY;
    }
    // One plane is enough, as the native formats are packed.
    const uint8_t* in[1] = {native};
    const int got = swr_convert(m_swr.get(), m_converted->extended_data, room, native ? in : nullptr, frames);
    if (got < 0)
        return mkErrorFromAv(got, MK_ERR_FORMAT);
    if (got > 0 &&
        av_audio_fifo_write(m_fifo.get(), reinterpret_cast<void**>(m_converted->extended_data), got) < got)
        return MK_ERR_MEMORY;
    return MK_NO_ERR;
}

// Encodes queued samples a frame at a time. With a frame size of 1024 and 2500 samples queued, two
// frames go out and 452 samples stay; with all set, those go as a last short frame.
int MkSoundEncoder::encodeFifo(bool all, const MkPacketSink& sink)
{
    for (;;) {
        const int queued = av_audio_fifo_size(m_fifo.get());
        if (queued == 0 || (!all && queued < m_frameSize))
            return MK_NO_ERR;
        const int take = queued < m_frameSize ? queued : m_frameSize;
        // Each frame gets new buffers, because the encoder may still hold references to the
        // previous ones.
        av_frame_unref(m_frame.get());
        m_frame->format = m_ctx->sample_fmt;
        m_frame->nb_samples = take;
        m_frame->sample_rate = m_ctx->sample_rate;
        if (av_channel_layout_copy(&m_frame->ch_layout, &m_ctx->ch_layout) < 0 ||
            av_frame_get_buffer(m_frame.get(), 0) < 0)
            return MK_ERR_MEMORY;
        if (av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(m_frame->extended_data), take) < take)
            return MK_ERR_MEMORY;
        // The timestamp is the number of samples sent before this frame: 0, 1024, 2048 for frames
        // of 1024.
        m_frame->pts = m_next;
        m_next += take;
        const int av = avcodec_send_frame(m_ctx.get(), m_frame.get());
        if (av < 0)
            return mkErrorFromAv(av, MK_ERR_CODEC);
        const int rc = mkDrainPackets(m_ctx.get(), m_packet.get(), sink);
        if (rc != MK_NO_ERR)
            return rc;
    }
}
