/*
 * Ties each FFmpeg object to the call that frees it, so that a unique_ptr releases it however its
 * scope is left. A null owner never calls its closer.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>

// Owners of the FFmpeg objects that every engine layer makes.
struct CodecCloser
{
    // The free call nulls the pointer it is given the address of: here that is only the parameter,
    // this closer's own copy.
    void operator()(AVCodecContext* p) const { avcodec_free_context(&p); }
};
struct FrameCloser
{
    void operator()(AVFrame* p) const { av_frame_free(&p); }
};
struct PacketCloser
{
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsCloser
{
    // Unlike the other free calls here, this one takes the pointer itself, not its address.
    void operator()(SwsContext* p) const { sws_freeContext(p); }
};
struct SwrCloser
{
    void operator()(SwrContext* p) const { swr_free(&p); }
};

typedef std::unique_ptr<AVCodecContext, CodecCloser> CodecPtr;
typedef std::unique_ptr<AVFrame, FrameCloser> FramePtr;
typedef std::unique_ptr<AVPacket, PacketCloser> PacketPtr;
typedef std::unique_ptr<SwsContext, SwsCloser> SwsPtr;
typedef std::unique_ptr<SwrContext, SwrCloser> SwrPtr;
