#pragma once

#include "MkOwners.h"
#include "MkPacketSink.h"
#include "MkVideoCodec.h"

#include <cstdint>

// Compresses "2vuy" (UYVY 4:2:2, rows of width x 2 bytes) pictures with the
// encoder of a codec row. Packets come out with timestamps counted in frames.
class MkVideoEncoder
{
public:
    // frameDuration: the time of one frame in seconds, as a fraction.
    // bitRate 0 leaves the encoder's own. Returns 0 or an MK_ERR_ code.
    int open(const MkVideoCodec& codec, int width, int height, AVRational frameDuration, int64_t bitRate,
             bool globalHeader);
    // Opens the codec's encoder at its usual size and rate: whether this
    // FFmpeg can write the codec. 0 or an MK_ERR_ code.
    static int test(const MkVideoCodec& codec);

    size_t frameBytes() const { return size_t(m_width) * m_height * 2; }
    int encode(const uint8_t* uyvy, const MkPacketSink& sink);
    // Drains what the encoder still holds; encode is refused afterwards.
    int flush(const MkPacketSink& sink);
    const AVCodecContext* context() const { return m_ctx.get(); }

private:
    CodecPtr m_ctx;
    SwsPtr m_sws;
    FramePtr m_frame;
    PacketPtr m_packet;
    int m_width = 0;
    int m_height = 0;
    int64_t m_next = 0;
    bool m_flushed = false;
};
