/*
 * Feeds raw pictures through an encoder into the movie's video track. start checks the settings,
 * opens the track, then the encoder, then begins the track with the encoder's context. convert
 * copies a frame into m_picture and encodes it, and packets come back through addPacket, which
 * puts them in the track's time scale. stop drains the encoder before it closes the track. The
 * ImgConv_ functions keep the converter in the block's state field, and the movie must outlive it.
 */
#include "ImageConverter.h"

#include "MovieCreater.h"
#include "movenc.h"

#include <cstring>
#include <new>

int ImageConverter::start(const ImgConv& settings)
{
    if (m_started)
        return MK_ERR_STATE;
    const int width = settings.bounds.right - settings.bounds.left;
    const int height = settings.bounds.bottom - settings.bounds.top;
    // Sets m_timing as well: 23.976 gives time scale 23976 and duration 1000, 29.97 gives 2997 and
    // 100.
    if (width < 1 || height < 1 || settings.dataRate < 0 ||
        !VideoTiming::forFrameRate(settings.frameRate, &m_timing))
        return MK_ERR_PARAM;
    const MkVideoCodec* codec = MkVideoCodec::find(settings.codecType);
    if (!codec)
        return MK_ERR_NO_CODEC;
    int rc = m_movie->startVideo(width, height, m_timing.timeScale);
    if (rc != MK_NO_ERR)
        return rc;
    // Set as soon as the track is open, so that stop still closes it when a later step here fails.
    m_started = true;
    // The rate turns from bytes to bits per second, widened first because a large int32_t times 8
    // would overflow.
    rc = m_encoder.open(*codec, width, height, {m_timing.sampleDuration, m_timing.timeScale},
                        int64_t(settings.dataRate) * 8, true);
    if (rc != MK_NO_ERR)
        return rc;
    try {
        m_picture.assign(m_encoder.frameBytes(), 0);
    } catch (const std::bad_alloc&) {
        return MK_ERR_MEMORY;
    }
    return m_movie->videoTrack()->begin(m_encoder.context(), {1, m_timing.timeScale},
                                        {m_timing.timeScale, m_timing.sampleDuration});
}

int ImageConverter::convert(const void* frame, uint32_t size)
{
    MkTrackFile* track = m_started ? m_movie->videoTrack() : nullptr;
    if (!track || !track->begun())
        return MK_ERR_STATE;
    if (!frame)
        return MK_ERR_PARAM;
    if (size > m_picture.size())
        return MK_ERR_TOO_LARGE;
    // A short frame leaves the rest of the picture as it was.
    memcpy(m_picture.data(), frame, size);
    return m_encoder.encode(m_picture.data(), [this](AVPacket* p) { return addPacket(p); });
}

int ImageConverter::addPacket(AVPacket* packet)
{
    // The encoder counts in frames; the track in its time scale.
    packet->pts *= m_timing.sampleDuration;
    // At 23.976 frame 3 gets time 3 x 1000 = 3000 of 23976 per second, about 0.125 s.
    packet->dts *= m_timing.sampleDuration;
    packet->duration = m_timing.sampleDuration;
    return m_movie->videoTrack()->write(packet);
}

int ImageConverter::stop()
{
    if (!m_started)
        return MK_NO_ERR;
    m_started = false;
    int rc = MK_NO_ERR;
    // A start that failed before begin leaves a track that can take no packets, so it is only
    // closed.
    if (m_movie->videoTrack() && m_movie->videoTrack()->begun())
        rc = m_encoder.flush([this](AVPacket* p) { return addPacket(p); });
    const int stopped = m_movie->stopVideo();
    return rc != MK_NO_ERR ? rc : stopped;
}

extern "C" ImgConv* ImgConv_Create(MvCreater* movie)
{
    if (!movie)
        return nullptr;
    ImgConv* conv = new (std::nothrow) ImgConv();
    if (conv)
        conv->movie = movie;
    return conv;
}

extern "C" int ImgConv_Start(ImgConv* conv)
{
    if (!conv || !conv->movie)
        return MK_ERR_PARAM;
    if (conv->state)
        return MK_ERR_STATE;
    ImageConverter* c = new (std::nothrow) ImageConverter(reinterpret_cast<MovieCreater*>(conv->movie));
    if (!c)
        return MK_ERR_MEMORY;
    // Stored before start runs, so a failed start is still cleaned up by ImgConv_Destroy. It is
    // not cleared again, so a block starts once.
    conv->state = c;
    return c->start(*conv);
}

extern "C" int ImgConv_Convert(ImgConv* conv, const void* frame, uint32_t size)
{
    if (!conv)
        return MK_ERR_PARAM;
    return conv->state ? static_cast<ImageConverter*>(conv->state)->convert(frame, size) : MK_ERR_STATE;
}

extern "C" int ImgConv_Stop(ImgConv* conv)
{
    if (!conv)
        return MK_ERR_PARAM;
    return conv->state ? static_cast<ImageConverter*>(conv->state)->stop() : MK_NO_ERR;
}

extern "C" void ImgConv_Destroy(ImgConv* conv)
{
    if (!conv)
        return;
    ImgConv_Stop(conv);
    delete static_cast<ImageConverter*>(conv->state);
    delete conv;
}
