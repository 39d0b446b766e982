#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "FfOwners.h"
#include "bdclips.h"
#include "ffextras.h"
#include "ffxinput.h"

#include <cstring>
#include <memory>
#include <string>

// Owners of FFmpeg's objects; the others are in FfOwners.h.
struct FormatCloser
{
    void operator()(AVFormatContext* p) const { ffx_close_input(&p); }
};
struct GraphCloser
{
    void operator()(AVFilterGraph* p) const { avfilter_graph_free(&p); }
};

typedef std::unique_ptr<AVFormatContext, FormatCloser> FormatPtr;
typedef std::unique_ptr<AVFilterGraph, GraphCloser> GraphPtr;

// Streams of joined clips keep the ids (PIDs) they have in the first clip.
inline void copyClipStreamIds(const char* disc, int playlist, AVFormatContext* joined)
{
    std::string path(4096, '\0');
    if (ffx_bluray_first_clip(disc, playlist, &path[0], path.size()) < 0)
        return;
    AVFormatContext* clip = nullptr;
    if (avformat_open_input(&clip, ("file:" + std::string(path.c_str())).c_str(), nullptr, nullptr) < 0)
        return;
    if (avformat_find_stream_info(clip, nullptr) >= 0) {
        for (unsigned i = 0; i < joined->nb_streams && i < clip->nb_streams; ++i)
            joined->streams[i]->id = clip->streams[i]->id;
    }
    avformat_close_input(&clip);
}

// Opens a source by its URL ("file:", "bluray:" or a "udvd:" address), with
// the Blu-ray playlist when one is given.
inline int openSource(const std::string& url, int playlist, FormatPtr* out)
{
    AVFormatContext* fmt = nullptr;
    AVDictionary* options = nullptr;
    if (playlist >= 0)
        av_dict_set_int(&options, "playlist", playlist, 0);
    int rc = ffx_open_input(&fmt, url.c_str(), &options);
    av_dict_free(&options);
    if (rc < 0 && playlist >= 0 && url.compare(0, 7, "bluray:") == 0) {
        // The bluray protocol refuses discs without a long playlist: the
        // playlist's clips are joined instead.
        char* clips = nullptr;
        double seconds = 0;
        if (ffx_bluray_clips(url.c_str() + 7, playlist, &clips, &seconds) < 0)
            return rc;
        av_dict_set(&options, "safe", "0", 0);
        fmt = nullptr;
        rc = avformat_open_input(&fmt, clips, av_find_input_format("concat"), &options);
        av_dict_free(&options);
        av_free(clips);
    }
    if (rc < 0)
        return rc;
    out->reset(fmt);
    rc = avformat_find_stream_info(fmt, nullptr);
    if (rc >= 0 && playlist >= 0 && !strcmp(fmt->iformat->name, "concat"))
        copyClipStreamIds(url.c_str() + 7, playlist, fmt);
    return rc < 0 ? rc : 0;
}

// Opens a local file by path, never through another protocol.
inline int openFile(const std::string& path, FormatPtr* out)
{
    return openSource("file:" + path, -1, out);
}

// Seeks to the file's start. By time, an MPEG transport or program stream's
// seek can land past its first key frame (it has no index); its first byte is
// its start.
inline bool seekToStart(AVFormatContext* fmt)
{
    const int flags = fmt->iformat->flags;
    const int64_t start = fmt->start_time != AV_NOPTS_VALUE ? fmt->start_time : 0;
    return ((flags & AVFMT_TS_DISCONT) && !(flags & AVFMT_NO_BYTE_SEEK) &&
            avformat_seek_file(fmt, -1, 0, 0, 0, AVSEEK_FLAG_BYTE) >= 0) ||
           avformat_seek_file(fmt, -1, INT64_MIN, start, start, 0) >= 0;
}

// A decoder for one stream, opened; null on failure.
inline CodecPtr openDecoder(const AVStream* st, int threads = 1, int flags2 = 0)
{
    const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
    if (!codec)
        return CodecPtr();
    CodecPtr ctx(avcodec_alloc_context3(codec));
    if (!ctx || avcodec_parameters_to_context(ctx.get(), st->codecpar) < 0)
        return CodecPtr();
    ctx->pkt_timebase = st->time_base;
    ctx->thread_count = threads;
    ctx->flags2 |= flags2;
    if (avcodec_open2(ctx.get(), codec, nullptr) < 0)
        return CodecPtr();
    return ctx;
}
