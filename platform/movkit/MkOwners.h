#pragma once

#include "FfOwners.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
}

// Owners of the other FFmpeg objects of the movie layer.
struct MkFifoCloser
{
    void operator()(AVAudioFifo* p) const { av_audio_fifo_free(p); }
};
struct MkParamsCloser
{
    void operator()(AVCodecParameters* p) const { avcodec_parameters_free(&p); }
};
// An input opened by avformat_open_input.
struct MkInputCloser
{
    void operator()(AVFormatContext* p) const { avformat_close_input(&p); }
};
// An output with its file, opened by mkOpenMovOutput.
struct MkOutputCloser
{
    void operator()(AVFormatContext* p) const
    {
        avio_closep(&p->pb);
        avformat_free_context(p);
    }
};

typedef std::unique_ptr<AVAudioFifo, MkFifoCloser> MkFifoPtr;
typedef std::unique_ptr<AVCodecParameters, MkParamsCloser> MkParamsPtr;
typedef std::unique_ptr<AVFormatContext, MkInputCloser> MkInputPtr;
typedef std::unique_ptr<AVFormatContext, MkOutputCloser> MkOutputPtr;
