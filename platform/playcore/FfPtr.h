#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <memory>
#include <string>

// Owners of FFmpeg's objects.
struct FormatCloser
{
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
struct CodecCloser
{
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
    void operator()(SwsContext* p) const { sws_freeContext(p); }
};
struct SwrCloser
{
    void operator()(SwrContext* p) const { swr_free(&p); }
};
struct GraphCloser
{
    void operator()(AVFilterGraph* p) const { avfilter_graph_free(&p); }
};

typedef std::unique_ptr<AVFormatContext, FormatCloser> FormatPtr;
typedef std::unique_ptr<AVCodecContext, CodecCloser> CodecPtr;
typedef std::unique_ptr<AVFrame, FrameCloser> FramePtr;
typedef std::unique_ptr<AVPacket, PacketCloser> PacketPtr;
typedef std::unique_ptr<SwsContext, SwsCloser> SwsPtr;
typedef std::unique_ptr<SwrContext, SwrCloser> SwrPtr;
typedef std::unique_ptr<AVFilterGraph, GraphCloser> GraphPtr;

// Opens a source by its URL ("file:" or "bluray:"), with the Blu-ray playlist
// when one is given.
inline int openSource(const std::string& url, int playlist, FormatPtr* out)
{
    AVFormatContext* fmt = nullptr;
    AVDictionary* options = nullptr;
    if (playlist >= 0)
        av_dict_set_int(&options, "playlist", playlist, 0);
    int rc = avformat_open_input(&fmt, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (rc < 0)
        return rc;
    out->reset(fmt);
    rc = avformat_find_stream_info(fmt, nullptr);
    return rc < 0 ? rc : 0;
}

// Opens a local file by path, never through another protocol.
inline int openFile(const std::string& path, FormatPtr* out)
{
    return openSource("file:" + path, -1, out);
}

// A decoder for one stream, opened; null on failure.
inline CodecPtr openDecoder(const AVStream* st, int threads = 1)
{
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return CodecPtr();
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), st->codecpar) < 0)
        return CodecPtr();
    ctx->pkt_timebase = st->time_base;
    ctx->thread_count = threads;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return CodecPtr();
    return ctx;
}
