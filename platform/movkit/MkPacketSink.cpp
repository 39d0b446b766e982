/*
 * Takes packets from an encoder until it wants more input or has ended. Each packet is
 * unreferenced after the sink returns, even on failure.
 */
#include "MkPacketSink.h"

#include "MkErrors.h"

int mkDrainPackets(AVCodecContext* encoder, AVPacket* packet, const MkPacketSink& sink)
{
    for (;;) {
        int rc = avcodec_receive_packet(encoder, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return MK_NO_ERR;
        if (rc < 0)
            return mkErrorFromAv(rc, MK_ERR_CODEC);
        rc = sink(packet);
        av_packet_unref(packet);
        if (rc != MK_NO_ERR)
            return rc;
    }
}
