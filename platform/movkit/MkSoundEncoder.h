#pragma once

#include "MkOwners.h"
#include "MkPacketSink.h"
#include "MkSoundFormat.h"

#include <vector>

// Converts raw sound to an output format through libswresample and a sample
// FIFO, and encodes it. Packets come out with timestamps in output samples.
class MkSoundEncoder
{
public:
    // 0 or an MK_ERR_ code.
    int open(const MkSoundFormat& in, const MkSoundFormat& out);
    size_t inputFrameBytes() const { return size_t(m_in.bytes) * m_inChannels; }
    int convert(const uint8_t* data, size_t frames, const MkPacketSink& sink);
    // Drains the resampler, the FIFO and the encoder; convert is refused afterwards.
    int flush(const MkPacketSink& sink);
    const AVCodecContext* context() const { return m_ctx.get(); }

private:
    int resample(const uint8_t* native, int frames);
    int encodeFifo(bool all, const MkPacketSink& sink);

    MkPcmLayout m_in;
    int m_inChannels = 0;
    CodecPtr m_ctx;
    SwrPtr m_swr;
    MkFifoPtr m_fifo;
    FramePtr m_converted;
    FramePtr m_frame;
    PacketPtr m_packet;
    std::vector<uint8_t> m_native;
    int m_frameSize = 0;
    int64_t m_next = 0;
    bool m_flushed = false;
};
