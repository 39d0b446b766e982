#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <functional>

// Takes each packet an encoder gives; 0 or an MK_ERR_ code, which stops the encoding.
typedef std::function<int(AVPacket*)> MkPacketSink;

// Hands every packet the encoder has ready to sink. 0 or an MK_ERR_ code.
int mkDrainPackets(AVCodecContext* encoder, AVPacket* packet, const MkPacketSink& sink);
