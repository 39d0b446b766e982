/*
 * Encodes UYVY pictures of one fixed size. open sets up the encoder, a scaler and one frame that
 * is used again for each picture; encode converts the picture into that frame, sends it and hands
 * the ready packets to the sink. flush then brings out the pictures the encoder held back, after
 * which encode is refused. Timestamps count frames, one tick each.
 */
#include "MkVideoEncoder.h"

#include "MkErrors.h"

#include <climits>

extern "C" {
#include <libavutil/opt.h>
}

namespace {

// MPEG-1/2 accept only their own frame rates: the nearest one stands in
// for the encoder, while the track keeps its exact time scale.
AVRational encoderTimeBase(const AVCodec* codec, AVRational frameDuration)
{
    // No list means that the encoder sets no limit on rates.
    if (!codec->supported_framerates)
        return frameDuration;
    const AVRational rate = av_inv_q(frameDuration);
    // The list ends with a zero rate. An exact match keeps the duration as it is; if the list had
    // 24 and 25 but not 26, a duration of 1/26 would become 1/25.
    for (const AVRational* r = codec->supported_framerates; r->num; ++r) {
        if (!av_cmp_q(*r, rate))
            return frameDuration;
    }
    return av_inv_q(codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)]);
}

} // namespace

int MkVideoEncoder::open(const MkVideoCodec& codec, int width, int height, AVRational frameDuration,
                         int64_t bitRate, bool globalHeader)
{
    if (m_ctx)
        return MK_ERR_STATE;
    if (width < 1 || height < 1 || frameDuration.num < 1 || frameDuration.den < 1 || bitRate < 0)
        return MK_ERR_PARAM;
    const AVCodec* enc = codec.encoder ? avcodec_find_encoder_by_name(codec.encoder) : nullptr;
    if (!enc)
        return MK_ERR_NO_CODEC;
    CodecPtr ctx(avcodec_alloc_context3(enc));
    m_frame.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    if (!ctx || !m_frame || !m_packet)
        return MK_ERR_MEMORY;
    ctx->width = width;
    ctx->height = height;
    ctx->pix_fmt = codec.pixFmt;
    AVRational reduced;
    // Brings the duration to lowest terms: 100/2500 becomes 1/25.
    av_reduce(&reduced.num, &reduced.den, frameDuration.num, frameDuration.den, INT_MAX);
    ctx->time_base = encoderTimeBase(enc, reduced);
    ctx->framerate = av_inv_q(ctx->time_base);
    ctx->bit_rate = bitRate;
    // Types such as hdv2 and xdv2 share the same encoder settings, and the tag tells them apart.
    ctx->codec_tag = mkAvTag(codec.type);
    if (globalHeader)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The profile is a private option of the encoder and must be set before it is opened.
    if (codec.profile >= 0)
        av_opt_set_int(ctx->priv_data, "profile", codec.profile, 0);
    int rc = avcodec_open2(ctx.get(), enc, nullptr);
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_CODEC);

    // Source and target have the same size, so only the pixel format changes.
    m_sws.reset(sws_getContext(width, height, AV_PIX_FMT_UYVY422, width, height, codec.pixFmt, SWS_BICUBIC,
                               nullptr, nullptr, nullptr));
    if (!m_sws)
        return MK_ERR_CODEC;
    m_frame->format = codec.pixFmt;
    m_frame->width = width;
    m_frame->height = height;
    if (av_frame_get_buffer(m_frame.get(), 0) < 0)
        return MK_ERR_MEMORY;
    // Set only now that nothing more can fail, so a failed open leaves the encoder unopened.
    m_ctx = std::move(ctx);
    m_width = width;
    m_height = height;
    return MK_NO_ERR;
}

// Tries the row's usual size and rate on a temporary encoder, which is discarded; no picture is
// encoded.
int MkVideoEncoder::test(const MkVideoCodec& codec)
{
    MkVideoEncoder e;
    return e.open(codec, codec.width, codec.height, av_inv_q(codec.rate), 0, false);
}

int MkVideoEncoder::encode(const uint8_t* uyvy, const MkPacketSink& sink)
{
    if (!m_ctx || m_flushed)
        return MK_ERR_STATE;
    if (!uyvy)
        return MK_ERR_PARAM;
    // The encoder may still refer to the buffers of the last picture. This gives the frame its own
    // again, or the scaler would write over a picture waiting to be encoded.
    int rc = av_frame_make_writable(m_frame.get());
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_MEMORY);
    const uint8_t* src[4] = {uyvy, nullptr, nullptr, nullptr};
    // UYVY takes two bytes a pixel and rows must follow without padding: a width of 1920 means
    // 3840 bytes a row.
    const int srcStride[4] = {m_width * 2, 0, 0, 0};
    sws_scale(m_sws.get(), src, srcStride, 0, m_height, m_frame->data, m_frame->linesize);
    m_frame->pts = m_next++;
    rc = avcodec_send_frame(m_ctx.get(), m_frame.get());
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_CODEC);
    return mkDrainPackets(m_ctx.get(), m_packet.get(), sink);
}

int MkVideoEncoder::flush(const MkPacketSink& sink)
{
    if (!m_ctx || m_flushed)
        return MK_NO_ERR;
    // Set first, so that a later flush does nothing, even after a failure.
    m_flushed = true;
    int rc = avcodec_send_frame(m_ctx.get(), nullptr);
    if (rc < 0)
        return mkErrorFromAv(rc, MK_ERR_CODEC);
    return mkDrainPackets(m_ctx.get(), m_packet.get(), sink);
}
