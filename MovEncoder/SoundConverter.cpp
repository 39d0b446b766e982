/*
 * Turns raw sound into packets of the movie's sound track. Both formats must be set before start,
 * which opens the track and the encoder and fixes how many frames one buffer may hold. convert
 * passes sound to the encoder, whose packets go through addPacket to the track, and stop drains
 * what is left before closing it. The AudConv_ functions are thin wrappers that check the handle
 * for null.
 */
#include "SoundConverter.h"

#include "MovieCreater.h"
#include "movenc.h"

#include <new>

int SoundConverter::setFormat(MkSoundFormat* format, uint16_t channels, uint32_t sampleRate, uint16_t bits,
                              uint32_t type)
{
    // Rates are whole hertz in 16.16 fixed point in a sound description.
    if (channels < 1 || sampleRate < 1 || sampleRate > 65535)
        return MK_ERR_PARAM;
    format->type = type;
    format->channels = channels;
    format->sampleRate = int(sampleRate);
    format->bits = bits;
    return MK_NO_ERR;
}

int SoundConverter::setInput(uint16_t channels, uint32_t sampleRate, uint16_t bits, uint32_t format)
{
    // Frozen once started, because the encoder and the track were set up from these formats.
    return m_started ? MK_ERR_STATE : setFormat(&m_input, channels, sampleRate, bits, format);
}

int SoundConverter::setOutput(uint16_t channels, uint32_t sampleRate, uint16_t bits, uint32_t format)
{
    return m_started ? MK_ERR_STATE : setFormat(&m_output, channels, sampleRate, bits, format);
}

int SoundConverter::start(uint32_t* bytes)
{
    if (!bytes)
        return MK_ERR_PARAM;
    // stop clears m_started, so the encoder's context is tested too, which refuses a new start on
    // an encoder that is still open.
    if (m_started || m_encoder.context())
        return MK_ERR_STATE;
    // setFormat never stores zero channels, so zero here means that format was not set.
    if (m_input.channels == 0 || m_output.channels == 0)
        return MK_ERR_PARAM;
    // The track's time scale is the output rate, so one tick is one output frame: at 48000, 48000
    // ticks make a second.
    int rc = m_movie->startAudio(m_output.sampleRate);
    if (rc != MK_NO_ERR)
        return rc;
    // Set before the encoder opens, so stop closes the track even if the rest of start fails.
    m_started = true;
    if ((rc = m_encoder.open(m_input, m_output)) != MK_NO_ERR)
        return rc;
    // Rounds down to whole input frames, whose size is known only once the encoder is open. With
    // 4-byte frames, 32770 wanted bytes give 8192 frames, and 32768 is handed back. Less than one
    // frame is refused.
    m_framesPerBuffer = uint32_t(*bytes / m_encoder.inputFrameBytes());
    if (m_framesPerBuffer == 0)
        return MK_ERR_PARAM;
    *bytes = uint32_t(m_framesPerBuffer * m_encoder.inputFrameBytes());
    return m_movie->audioTrack()->begin(m_encoder.context(), {1, m_output.sampleRate}, {0, 1});
}

int SoundConverter::convert(const void* sound, uint32_t frames)
{
    MkTrackFile* track = m_started ? m_movie->audioTrack() : nullptr;
    if (!track || !track->begun())
        return MK_ERR_STATE;
    if (!sound)
        return MK_ERR_PARAM;
    // Counted in frames, not bytes, against the limit that start set.
    if (frames > m_framesPerBuffer)
        return MK_ERR_TOO_LARGE;
    return m_encoder.convert(static_cast<const uint8_t*>(sound), frames,
                             [this](AVPacket* p) { return addPacket(p); });
}

int SoundConverter::addPacket(AVPacket* packet)
{
    // Times are passed on unchanged, unlike those of video packets, which are scaled from frame
    // counts first.
    return m_movie->audioTrack()->write(packet);
}

int SoundConverter::stop()
{
    if (!m_started)
        return MK_NO_ERR;
    m_started = false;
    int rc = MK_NO_ERR;
    // Without begin the track can take no packets, so the encoder is not drained.
    if (m_movie->audioTrack() && m_movie->audioTrack()->begun())
        rc = m_encoder.flush([this](AVPacket* p) { return addPacket(p); });
    const int stopped = m_movie->stopAudio();
    // The first failure is the one reported, but the track has been closed either way.
    return rc != MK_NO_ERR ? rc : stopped;
}

extern "C" AudConv* AudConv_Create(MvCreater* movie)
{
    if (!movie)
        return nullptr;
    // The handle is the converter's own address, which the other AudConv_ functions cast back.
    return reinterpret_cast<AudConv*>(new (std::nothrow)
                                          SoundConverter(reinterpret_cast<MovieCreater*>(movie)));
}

extern "C" int AudConv_Set_Input(AudConv* conv, uint16_t channels, uint32_t sampleRate, uint16_t bits,
                                 uint32_t format)
{
    return conv ? reinterpret_cast<SoundConverter*>(conv)->setInput(channels, sampleRate, bits, format)
                : MK_ERR_PARAM;
}

extern "C" int AudConv_Set_Output(AudConv* conv, uint16_t channels, uint32_t sampleRate, uint16_t bits,
                                  uint32_t format)
{
    return conv ? reinterpret_cast<SoundConverter*>(conv)->setOutput(channels, sampleRate, bits, format)
                : MK_ERR_PARAM;
}

extern "C" int AudConv_Start(AudConv* conv, uint32_t* bytes)
{
    return conv ? reinterpret_cast<SoundConverter*>(conv)->start(bytes) : MK_ERR_PARAM;
}

extern "C" int AudConv_Convert(AudConv* conv, const void* sound, uint32_t frames)
{
    return conv ? reinterpret_cast<SoundConverter*>(conv)->convert(sound, frames) : MK_ERR_PARAM;
}

extern "C" int AudConv_Stop(AudConv* conv)
{
    return conv ? reinterpret_cast<SoundConverter*>(conv)->stop() : MK_ERR_PARAM;
}

extern "C" void AudConv_Destroy(AudConv* conv)
{
    if (!conv)
        return;
    SoundConverter* c = reinterpret_cast<SoundConverter*>(conv);
    // Draining writes into the movie's track, so the movie must still exist here.
    c->stop();
    delete c;
}
